// Reference resolution: from a classified value to the part,
// element or item it names. Stateless apart from the value kind an item
// keeps; during a check, what a resolution found is kept by the check's
// lookup scope (model/LabelIndex.h).

#include "model/ReferenceResolution.h"

#include "model/KeptContent.h"
#include "model/LabelIndex.h"
#include "model/MemberColumns.h"
#include "model/NodeParents.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"

#include <algorithm>
#include <optional>
#include <utility>

using namespace ProfileInnerConst;

namespace {

// Keywords of item references of the own element, compared ignoring case.
struct KeywordRow {
    const char* keyword;
    quint32 itemType;
};
const KeywordRow kItemKeywords[] = {
    {"ASSIGN", ITEMTYPE_ASSIGN},
    {"DATA", ITEMTYPE_DATA},
    {"DATATYPE", ITEMTYPE_DATATYPE},
    {"ARGUMENT", ITEMTYPE_ARGUMENT},
};

// Sequence-step words, compared exactly.
struct SequenceStepRow {
    const char* word;
    quint32 code;
};
const SequenceStepRow kSequenceSteps[] = {
    {"PRE", SEQUENCECODE_PRE},
    {"POST", SEQUENCECODE_POST},
    {"SEQ", SEQUENCECODE_SEQ},
};

// Deletes temporary items however the scope is left.
struct SplitRefItems {
    CMSF_Profile_ItemArray items;
    SplitRefItems() = default;
    SplitRefItems(const SplitRefItems&) = delete;
    SplitRefItems& operator=(const SplitRefItems&) = delete;
    ~SplitRefItems() { DeleteItemInfoArray(items); }
};

// The accessor prologue: classify, then check the kind, then the value. A
// const item is classified without keeping the kind (a changeable
// resolver keeps it before it asks here).
void RequireKind(const CMSF_Profile_ItemInfo& item, quint32 kind)
{
    if (item.GetValueKind() != kind)
        throw CMSF_Profile_InvalidAPICallException();
    if (item.m_arrData.isEmpty())
        throw CMSF_Profile_InvalidDescException();
}

// The nodes a resolver reaches are the project's, whichever way the item
// was held: the non-const form of a resolver keeps the item's kind and
// hands its answer out to change.
template <class TNode>
TNode* Changeable(const TNode* pNode)
{
    return const_cast<TNode*>(pNode);
}

// The reference path the first value names.
QStringList FirstValuePath(const CMSF_Profile_ItemInfo& item)
{
    return ReferencePathOf(item.m_arrData.first());
}

// Part reference of one (own section) or two (section, part) components.
const CMSF_Profile_PartInfo* ResolvePartPath(const CMSF_Profile_ItemInfo& item, const QStringList& p)
{
    if (p.size() == 1) {
        return FindProfileFilePart(OwnSection(item), p[0]);
    }
    if (p.size() == 2)
        return FindProfileFilePart(FindProfileFileSection(OwnProfile(item), p[0]), p[1]);
    return nullptr;
}

// The part the item's first value names (ResolvePartPath of its path).
// During a run of finds by index the answer is kept by the text and the
// item's own part, which alone decide it: the rules ask the same
// references of every member again and again.
const CMSF_Profile_PartInfo* FirstValuePart(const CMSF_Profile_ItemInfo& item)
{
    CLabelIndexes* pIndexes = ActiveLabelIndexes();
    const CMSF_Profile_PartInfo* pOwnPart = OwnPart(item);
    if (!pIndexes || !pOwnPart)
        return ResolvePartPath(item, FirstValuePath(item));
    const CLabelIndexes::ST_RESOLVED_KEY key = ResolvedKey(item, RESOLVED_PART_PATH, item.m_arrData.first().strText);
    if (const CLabelIndexes::CResolvedNodes* pFound = pIndexes->Resolved(key))
        return static_cast<const CMSF_Profile_PartInfo*>(pFound->first());
    const CMSF_Profile_PartInfo* pPart = ResolvePartPath(item, FirstValuePath(item));
    pIndexes->KeepResolved(key, {pPart});
    return pPart;
}

// The element named by the REF item `pRef`. A list takes its
// first listed value; any other kind: with bStrict GetRefElem (which raises
// InvalidAPICall unless the kind is 15), else only kind 15 resolves.
const CMSF_Profile_ElemInfo* ResolveRefItem(const CMSF_Profile_ItemInfo* pRef, bool bStrict)
{
    const quint32 kind = pRef->GetValueKind();
    if (kind == VALUEKIND_LIST) {
        SplitRefItems split;
        pRef->SplitListValue(split.items);
        if (split.items.isEmpty())
            return nullptr;
        return split.items.first()->GetRefElem();
    }
    if (!bStrict && kind != VALUEKIND_ELEM_REF)
        return nullptr;
    return pRef->GetRefElem();
}

// The REF the element's REF column shows. A REF kept in a part without that
// column is written by no save, so following it would judge and resolve a
// member by what its saved file no longer says.
const CMSF_Profile_ItemInfo* ShownRef(const CMSF_Profile_ElemInfo* pElem)
{
    return pElem ? GetColumnItem(*pElem, ITEMTYPE_REF) : nullptr;
}

}  // namespace

namespace {

// The item's part, section and profile, with the constness the item is
// held with.
template <class TItem, class TPart = LikeConst<TItem, CMSF_Profile_PartInfo>>
TPart* PartOfItem(TItem& item)
{
    return item.m_pParentElem ? static_cast<TPart*>(item.m_pParentElem->m_pParentPart) : nullptr;
}

template <class TItem, class TSection = LikeConst<TItem, CMSF_Profile_SectionInfo>>
TSection* SectionOfItem(TItem& item)
{
    auto* pPart = PartOfItem(item);
    return pPart ? static_cast<TSection*>(pPart->m_pParentSection) : nullptr;
}

template <class TItem, class TProfile = LikeConst<TItem, CMSF_Profile_ProfileData>>
TProfile* ProfileOfItem(TItem& item)
{
    auto* pSection = SectionOfItem(item);
    return pSection ? static_cast<TProfile*>(pSection->m_pParentProfile) : nullptr;
}

}  // namespace

const CMSF_Profile_PartInfo* OwnPart(const CMSF_Profile_ItemInfo& item)
{
    return PartOfItem(item);
}

CMSF_Profile_PartInfo* OwnPart(CMSF_Profile_ItemInfo& item)
{
    return PartOfItem(item);
}

const CMSF_Profile_SectionInfo* OwnSection(const CMSF_Profile_ItemInfo& item)
{
    return SectionOfItem(item);
}

CMSF_Profile_SectionInfo* OwnSection(CMSF_Profile_ItemInfo& item)
{
    return SectionOfItem(item);
}

const CMSF_Profile_ProfileData* OwnProfile(const CMSF_Profile_ItemInfo& item)
{
    return ProfileOfItem(item);
}

CMSF_Profile_ProfileData* OwnProfile(CMSF_Profile_ItemInfo& item)
{
    return ProfileOfItem(item);
}

namespace {

// During a run of finds by index, a part of this many members or fewer is
// searched instead: its index would hold a table with room for dozens of
// labels, and a long chain of parts of a member or two, each asked once,
// would make one per part.
constexpr qsizetype SEARCHED_PART_SIZE = 8;

// FindProfileFileElem: the first member of the label (ignoring case, as the
// index compares) that the profile file holds.
const CMSF_Profile_ElemInfo* FindFileMember(const CMSF_Profile_PartInfo* pPart, const QString& label)
{
    if (!pPart || !ActiveLabelIndexes() || !pPart->EnsureElementsLoaded()
        || pPart->m_arrElems.size() > SEARCHED_PART_SIZE)
        return FindProfileFileElem(pPart, label);
    const ST_CASELESS_LABEL key{label};
    for (const CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
        if (pElem && ST_CASELESS_LABEL{pElem->m_strLabel} == key && !IsLeftOutInfoMember(*pElem))
            return pElem;
    }
    return nullptr;
}

}  // namespace

const CMSF_Profile_ElemInfo* ResolveElemPath(const CMSF_Profile_ItemInfo& item, const QStringList& p)
{
    const CMSF_Profile_PartInfo* pPart = nullptr;
    if (p.size() == 1) {
        pPart = OwnPart(item);
    } else if (p.size() == 2) {
        pPart = FindProfileFilePart(OwnSection(item), p[0]);
    } else if (p.size() == 3) {
        pPart = FindProfileFilePart(FindProfileFileSection(OwnProfile(item), p[0]), p[1]);
    } else {
        return nullptr;
    }
    // The part's members are built the first time anybody asks, a const
    // holder of the item too.
    return FindFileMember(pPart, p.last());
}

CMSF_Profile_ElemInfo* ResolveElemPath(CMSF_Profile_ItemInfo& item, const QStringList& p)
{
    // The item is the caller's to change, and so is the profile it is in.
    return Changeable(ResolveElemPath(std::as_const(item), p));
}

// ---------------------------------------------------------------- parsing

void ParseReferencePath(QStringList& path, const _ST_MSF_PROFILE_DATAINFO& record)
{
    path.clear();
    QStringView t = record.strText;
    if (t.contains(u'$')) {
        const qsizetype open = t.indexOf(u'(');
        if (open >= 0)
            t = t.sliced(open + 1);
        const qsizetype close = t.indexOf(u')');
        t = close >= 0 ? t.first(close) : QStringView();
    }
    if (t.isEmpty())
        return;
    // Each component between the dots; a "#" in one parts it in three.
    const auto add = [&path](QStringView piece) {
        const qsizetype hash = piece.indexOf(u'#');
        if (hash < 0) {
            path.append(piece.toString());
            return;
        }
        path.append(piece.first(hash).toString());
        path.append(QStringLiteral("#"));
        path.append(piece.sliced(hash + 1).toString());
    };
    qsizetype from = 0;
    for (qsizetype dot = t.indexOf(u'.'); dot >= 0; dot = t.indexOf(u'.', from)) {
        add(t.sliced(from, dot - from));
        from = dot + 1;
    }
    // A trailing "." adds no empty component.
    if (from < t.size())
        add(t.sliced(from));
}

void ParseReferencePath(const _ST_MSF_PROFILE_DATAINFO& record, QStringList& path)
{
    ParseReferencePath(path, record);
}

QStringList ReferencePathOf(const _ST_MSF_PROFILE_DATAINFO& record)
{
    QStringList path;
    CLabelIndexes* pIndexes = ActiveLabelIndexes();
    if (!pIndexes) {
        ParseReferencePath(path, record);
        return path;
    }
    const CLabelIndexes::ST_RESOLVED_KEY key{nullptr, 0, RESOLVED_REFERENCE_PATH, record.strText};
    if (const QStringList* pKept = pIndexes->Texts(key))
        return *pKept;
    ParseReferencePath(path, record);
    return pIndexes->KeepTexts(key, std::move(path));
}

std::pair<quint32, QString> ParseSequenceValue(const _ST_MSF_PROFILE_DATAINFO& record)
{
    const QString& t = record.strText;
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank < 0)
        throw CMSF_Profile_InvalidDescException();
    const QString word = t.left(blank);
    for (const SequenceStepRow& row : kSequenceSteps) {
        if (word == QLatin1String(row.word))
            return {row.code, t.mid(blank + 1)};
    }
    throw CMSF_Profile_InvalidDescException();
}

// ---------------------------------------------------------------- parts

CMSF_Profile_PartInfo* CMSF_Profile_ItemInfo::GetRefPart()
{
    GetValueKind();
    return Changeable(std::as_const(*this).GetRefPart());
}

const CMSF_Profile_PartInfo* CMSF_Profile_ItemInfo::GetRefPart() const
{
    RequireKind(*this, VALUEKIND_PART_REF);
    return FirstValuePart(*this);
}

CMSF_Profile_PartInfo* CMSF_Profile_ItemInfo::GetStructRefPart()
{
    GetValueKind();
    return Changeable(std::as_const(*this).GetStructRefPart());
}

const CMSF_Profile_PartInfo* CMSF_Profile_ItemInfo::GetStructRefPart() const
{
    RequireKind(*this, VALUEKIND_STRUCT_REF);
    // Cut an array suffix such as "[4]"; the kind stays 6.
    const QString text = m_arrData.first().strText;
    const qsizetype bracket = text.indexOf(QLatin1Char('['));
    QStringList path;
    ParseReferencePath(path, _ST_MSF_PROFILE_DATAINFO{m_dwItemType, bracket >= 0 ? text.left(bracket) : text});
    return ResolvePartPath(*this, path);
}

CMSF_Profile_PartInfo* CMSF_Profile_ItemInfo::GetNamedPart()
{
    GetValueKind();
    return Changeable(std::as_const(*this).GetNamedPart());
}

const CMSF_Profile_PartInfo* CMSF_Profile_ItemInfo::GetNamedPart() const
{
    RequireKind(*this, VALUEKIND_ENUM_REF);
    return FirstValuePart(*this);
}

// ---------------------------------------------------------------- elements

namespace {

// The element an element reference names, resolved from its text.
const CMSF_Profile_ElemInfo* ResolveRefElem(const CMSF_Profile_ItemInfo& item)
{
    // Parsed here, not kept: a run keeps what the text names instead
    // (GetRefElem), and element references mostly differ.
    QStringList p;
    ParseReferencePath(p, item.m_arrData.first());

    // 1. "element#member": remember the member, resolve the element.
    QString member;
    bool bMember = false;
    if (p.size() > 2 && p[p.size() - 2] == QLatin1String("#")) {
        member = p.last();
        bMember = true;
        p.removeLast();
        p.removeLast();
    }
    // 2.
    const CMSF_Profile_ElemInfo* pElem = ResolveElemPath(item, p);
    if (!pElem || !bMember)
        return pElem;
    // 3. The member of the structure the element is declared with.
    const CMSF_Profile_ItemInfo* pDataType = GetColumnItem(*pElem, ITEMTYPE_DATATYPE);
    if (!pDataType || pDataType->GetValueKind() != VALUEKIND_STRUCT_REF)
        return nullptr;
    const CMSF_Profile_PartInfo* pStruct = pDataType->GetStructRefPart();
    return pStruct ? pStruct->FindElem(member) : nullptr;
}

}  // namespace

namespace {

// A label that a reference path gives back as one step: not empty, and
// without the characters that split a path or make it a macro or a member.
bool IsPlainPathStep(const QString& label)
{
    return !label.isEmpty() && std::none_of(label.cbegin(), label.cend(), [](QChar c) {
        return c == QLatin1Char('.') || c == QLatin1Char('#') || c == QLatin1Char('$');
    });
}

}  // namespace

bool WildcardMembersKnown(const CMSF_Profile_PartInfo& part, const QString& partText)
{
    CLabelIndexes* pIndexes = ActiveLabelIndexes();
    return pIndexes && IsPlainPathStep(partText) && part.EnsureElementsLoaded()
        && pIndexes->LabelsUnique(&part, part.m_nSerial, ChangeableNodesOf(part.m_arrElems));
}

void KeepWildcardMember(CMSF_Profile_ItemInfo& made, const CMSF_Profile_ElemInfo& member)
{
    // Kept under the made text, in the made item's part: every message of
    // a group spells the same members out again, and a "*" is spelt out
    // over and over during a check, so an answer kept per made item would
    // grow with the spellings while the texts stay the same few.
    CLabelIndexes* pIndexes = ActiveLabelIndexes();
    if (!pIndexes || made.m_arrData.isEmpty() || !IsPlainPathStep(member.m_strLabel) || IsLeftOutInfoMember(member))
        return;
    const CLabelIndexes::ST_RESOLVED_KEY key = ResolvedKey(made, RESOLVED_REF_ELEM, made.m_arrData.first().strText);
    if (!pIndexes->Resolved(key))
        pIndexes->KeepResolved(key, {&member});
}

QString WildcardMemberText(const QString& partText, const QString& member)
{
    QString text(partText.size() + 1 + member.size(), Qt::Uninitialized);
    QChar* pOut = std::copy(partText.cbegin(), partText.cend(), text.data());
    *pOut++ = QLatin1Char('.');
    std::copy(member.cbegin(), member.cend(), pOut);
    return text;
}

namespace {

// The part's member texts, one per place of its list (an empty text for an
// empty place), made once during a run of finds by index and kept for the
// run; null outside a run.
const QStringList* WildcardMemberTexts(const CMSF_Profile_PartInfo& part, const QString& partText)
{
    CLabelIndexes* pIndexes = ActiveLabelIndexes();
    if (!pIndexes)
        return nullptr;
    const CLabelIndexes::ST_RESOLVED_KEY key{&part, part.m_nSerial, RESOLVED_WILDCARD_TEXTS, partText};
    if (const QStringList* pKept = pIndexes->Texts(key))
        return pKept;
    QStringList texts;
    texts.reserve(part.m_arrElems.size());
    for (const CMSF_Profile_ElemInfo* pElem : part.m_arrElems)
        texts.append(pElem ? WildcardMemberText(partText, pElem->m_strLabel) : QString());
    return &pIndexes->KeepTexts(key, std::move(texts));
}

}  // namespace

void MakeWildcardMembers(const CMSF_Profile_PartInfo& part, const QString& partText, CMSF_Profile_ItemArray& array,
                         const std::function<CMSF_Profile_ItemInfo&(const QString& text)>& make)
{
    const CConstNodeList<CMSF_Profile_ElemInfo> elems =
        part.EnsureElementsLoaded() ? part.Elems() : CConstNodeList<CMSF_Profile_ElemInfo>();
    const qsizetype count = qsizetype(elems.size());
    array.reserve(array.size() + count);
    const bool bKnown = WildcardMembersKnown(part, partText);
    const QStringList* pTexts = WildcardMemberTexts(part, partText);
    if (pTexts && pTexts->size() != count)
        pTexts = nullptr;
    // A "*" is spelt out over and over in the same part: once every
    // member's answer is kept under its text there, one find says so and
    // the members' finds are passed over.
    CLabelIndexes* pIndexes = bKnown ? ActiveLabelIndexes() : nullptr;
    std::optional<CLabelIndexes::ST_RESOLVED_KEY> spelt;
    bool bKeep = pIndexes != nullptr;
    for (qsizetype i = 0; i < count; ++i) {
        const CMSF_Profile_ElemInfo* pElem = elems[std::size_t(i)];
        if (!pElem)
            continue;
        CMSF_Profile_ItemInfo& made = make(pTexts ? pTexts->at(i) : WildcardMemberText(partText, pElem->m_strLabel));
        if (bKeep && !spelt) {
            spelt = ResolvedKey(made, RESOLVED_WILDCARD_SPELT, partText);
            const CLabelIndexes::CResolvedNodes* pSpelt = pIndexes->Resolved(*spelt);
            bKeep = !pSpelt || pSpelt->first() != &part;
        }
        if (bKeep)
            KeepWildcardMember(made, *pElem);
    }
    if (bKeep && spelt)
        pIndexes->KeepResolved(*spelt, {&part});
}

CLabelIndexes::ST_RESOLVED_KEY ResolvedKey(const CMSF_Profile_ItemInfo& item, quint32 nWhat, const QString& text)
{
    const CMSF_Profile_PartInfo* pPart = OwnPart(item);
    return CLabelIndexes::ST_RESOLVED_KEY{pPart, pPart ? pPart->m_nSerial : 0, nWhat, text};
}

QString ValuesKeyText(const CMSF_Profile_ItemInfo& item)
{
    QString values;
    for (const _ST_MSF_PROFILE_DATAINFO& value : item.m_arrData)
        values += QString::number(value.strText.size()) + u':' + value.strText;
    return values;
}

CMSF_Profile_ElemInfo* CMSF_Profile_ItemInfo::GetRefElem()
{
    GetValueKind();
    return Changeable(std::as_const(*this).GetRefElem());
}

const CMSF_Profile_ElemInfo* CMSF_Profile_ItemInfo::GetRefElem() const
{
    RequireKind(*this, VALUEKIND_ELEM_REF);
    CLabelIndexes* pIndexes = ActiveLabelIndexes();
    if (!pIndexes)
        return ResolveRefElem(*this);
    // The rules ask the same item again and again: the scope keeps its answer.
    if (const void* pKept = nullptr; pIndexes->NodeAnswer(this, pKept))
        return static_cast<const CMSF_Profile_ElemInfo*>(pKept);
    // A rule that follows every member's references meets the same texts
    // in the same parts many times over during a check.
    const CLabelIndexes::ST_RESOLVED_KEY key = ResolvedKey(*this, RESOLVED_REF_ELEM, m_arrData.first().strText);
    const CMSF_Profile_ElemInfo* pElem = nullptr;
    if (const CLabelIndexes::CResolvedNodes* pFound = pIndexes->Resolved(key)) {
        pElem = static_cast<const CMSF_Profile_ElemInfo*>(pFound->first());
    } else {
        pElem = ResolveRefElem(*this);
        pIndexes->KeepResolved(key, {pElem});
    }
    // An item of the profile keeps its answer under its address. A
    // temporary item (a value split from a list, a member a "*" stands for)
    // lives for one look of one rule and is made again for the next: an
    // answer kept per such item would stay with the run long after the
    // item, one for every split, while its text's answer is kept above
    // already.
    if (m_pParentElem && m_pParentElem->m_arrItems.contains(this))
        pIndexes->KeepNodeAnswer(this, pElem);
    return pElem;
}

CMSF_Profile_ElemInfo* CMSF_Profile_ItemInfo::GetValueElement(const CMSF_Profile_ElemInfo* pElem)
{
    GetValueKind();
    return Changeable(std::as_const(*this).GetValueElement(pElem));
}

const CMSF_Profile_ElemInfo* CMSF_Profile_ItemInfo::GetValueElement(const CMSF_Profile_ElemInfo* pElem) const
{
    RequireKind(*this, VALUEKIND_VALUE_ELEM);
    if (!pElem)
        throw CMSF_Profile_RangeException();
    const QStringList p = FirstValuePath(*this);
    if (p.size() == 1) {
        if (p[0] != QLatin1String("VALUE"))
            throw CMSF_Profile_InvalidDescException();
        return pElem;
    }
    if (p.size() != 3)
        throw CMSF_Profile_InvalidDescException();
    const CMSF_Profile_ItemInfo* pKey = GetItemByKeyword(pElem, p[0]);
    if (!pKey)
        return nullptr;
    const CMSF_Profile_PartInfo* pPart = pKey->GetRefPart();
    return pPart ? pPart->FindElem(p[1]) : nullptr;  // the third component is not looked at
}

CMSF_Profile_ElemInfo* CMSF_Profile_ElemInfo::GetRefTarget()
{
    return Changeable(std::as_const(*this).GetRefTarget());
}

const CMSF_Profile_ElemInfo* CMSF_Profile_ElemInfo::GetRefTarget() const
{
    const CMSF_Profile_ItemInfo* pRef = ShownRef(this);
    return pRef ? ResolveRefItem(pRef, true) : nullptr;
}

const CMSF_Profile_ElemInfo* FollowRefForFindItem(const CMSF_Profile_ElemInfo* pElem)
{
    const CMSF_Profile_ItemInfo* pRef = ShownRef(pElem);
    return pRef ? ResolveRefItem(pRef, false) : nullptr;
}

// ---------------------------------------------------------------- items

const CMSF_Profile_ItemInfo* FindItemByTypeName(const QString& name, const CMSF_Profile_ElemInfo* pElem)
{
    if (!pElem)
        return nullptr;
    for (const auto& row : MSF_PROFILE_ITEMTYPE_LIST) {
        if (name == QLatin1String(row.name))
            return row.id == 0 ? nullptr : GetProfileFileItem(*pElem, static_cast<quint32>(row.id));
    }
    return nullptr;
}

CMSF_Profile_ItemInfo* CMSF_Profile_ItemInfo::GetRefItem()
{
    GetValueKind();
    return Changeable(std::as_const(*this).GetRefItem());
}

const CMSF_Profile_ItemInfo* CMSF_Profile_ItemInfo::GetRefItem() const
{
    RequireKind(*this, VALUEKIND_ITEM_REF);
    QStringList p = FirstValuePath(*this);
    // 1.
    if (p.isEmpty())
        return nullptr;
    // 2. "element#member.ITEM": go through the element's DATATYPE.
    QString member;
    QString itemName;
    bool bMember = false;
    const qsizetype hash = p.indexOf(QStringLiteral("#"));
    if (hash >= 0) {
        if (p.size() - (hash + 1) < 2)
            return nullptr;
        member = p[hash + 1];
        itemName = p[hash + 2];
        bMember = true;
        p.erase(p.begin() + hash, p.end());
        p.append(QStringLiteral("DATATYPE"));
    }
    // 3.
    if (p.size() < 2 || p.size() > 4)
        return nullptr;
    const CMSF_Profile_ElemInfo* pElem = ResolveElemPath(*this, p.mid(0, p.size() - 1));
    const CMSF_Profile_ItemInfo* pItem = FindItemByTypeName(p.last(), pElem);
    if (!pItem || !bMember)
        return pItem;
    // 4. pItem is the element's DATATYPE item.
    const CMSF_Profile_PartInfo* pStruct = pItem->GetStructRefPart();
    if (!pStruct)
        return nullptr;
    return FindItemByTypeName(itemName, pStruct->FindElem(member));
}

quint32 KeywordItemType(const QString& keyword)
{
    for (const KeywordRow& row : kItemKeywords) {
        const QLatin1String word(row.keyword);
        if (keyword.size() == word.size() && keyword.compare(word, Qt::CaseInsensitive) == 0)
            return row.itemType;
    }
    throw CMSF_Profile_InvalidDescException();
}

const CMSF_Profile_ItemInfo* GetItemByKeyword(const CMSF_Profile_ElemInfo* pElem, const QString& keyword)
{
    const quint32 itemType = KeywordItemType(keyword);
    return GetItemOfKeywordType(pElem, itemType);
}

const CMSF_Profile_ItemInfo* GetItemOfKeywordType(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    if (!pElem)
        return nullptr;
    if (const CMSF_Profile_ItemInfo* pOwn = GetColumnItem(*pElem, itemType))
        return pOwn;
    const CMSF_Profile_ElemInfo* pTarget = pElem->GetRefTarget();
    return pTarget ? GetColumnItem(*pTarget, itemType) : nullptr;
}

const CMSF_Profile_ItemInfo* GetItemByKeyword(const QString& keyword, const CMSF_Profile_ElemInfo* pElem)
{
    return GetItemByKeyword(pElem, keyword);
}

const CMSF_Profile_ItemInfo* GetItemByItemRef(const CMSF_Profile_ElemInfo* pElem, const CMSF_Profile_ItemInfo* pItem)
{
    if (!pItem)
        throw CMSF_Profile_InvalidAPICallException();
    RequireKind(*pItem, VALUEKIND_ITEM_BY_KEYWORD);
    // 1.
    if (!pElem)
        throw CMSF_Profile_RangeException();
    const QStringList p = FirstValuePath(*pItem);
    // 2. "$(DATATYPE)", "$(ASSIGN)", ...
    if (p.size() == 1)
        return GetItemByKeyword(pElem, p[0]);
    // 3. "$(ARGUMENT.Arg.DATATYPE)": through the part the keyword's item names.
    if (p.size() == 3) {
        const CMSF_Profile_ItemInfo* pKey = GetItemByKeyword(pElem, p[0]);
        if (!pKey)
            return nullptr;
        const CMSF_Profile_PartInfo* pPart = pKey->GetRefPart();
        const CMSF_Profile_ElemInfo* pTarget = pPart ? pPart->FindElem(p[1]) : nullptr;
        return pTarget ? GetItemByKeyword(pTarget, p[2]) : nullptr;
    }
    // 4.
    throw CMSF_Profile_InvalidDescException();
}

// ---------------------------------------------------------------- sequences

std::pair<quint32, CMSF_Profile_ItemInfo*> CMSF_Profile_ItemInfo::GetSequenceTarget()
{
    GetValueKind();
    return std::as_const(*this).GetSequenceTarget();
}

std::pair<quint32, CMSF_Profile_ItemInfo*> CMSF_Profile_ItemInfo::GetSequenceTarget() const
{
    RequireKind(*this, VALUEKIND_SEQUENCE);
    const _ST_MSF_PROFILE_DATAINFO& first = m_arrData.first();
    const auto [code, target] = ParseSequenceValue(first);

    auto* pTarget = new (std::nothrow) CMSF_Profile_ItemInfo(m_dwItemType);
    if (!pTarget)
        throw CMSF_Profile_MemoryRequestException();
    pTarget->m_pParentElem = m_pParentElem;
    pTarget->AddData(first.dwDataKind, target);
    return {code, pTarget};
}

#include "paraminfo/ParamWriting.h"

#include "core/CommonUtility.h"
#include "core/DataType.h"
#include "core/HoldableText.h"
#include "core/TrialCheck.h"
#include "editor/CommandManager.h"
#include "editor/EditorFrame.h"
#include "model/LabelIndex.h"
#include "model/ProfileException.h"
#include "paraminfo/ParamGenerator.h"
#include "platform/DisplayText.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QString kAutoSettingType = QStringLiteral("AutoSettingType");
const QString kAutoSettingHeaderType = QStringLiteral("AutoSettingHeaderType");

QString FirstValue(CMSF_Profile_ElemInfo* pElem, quint32 dwItemType)
{
    CMSF_Profile_ItemInfo* pItem = pElem->FindItem(dwItemType, 0);
    return pItem && pItem->GetDataCount() > 0 ? pItem->GetValueText() : QString();
}

// Takes the element out of its part and destroys it.
void DestroyElem(CMSF_Profile_PartInfo* pPart, CMSF_Profile_ElemInfo* pElem)
{
    pPart->m_arrElems.removeAll(pElem);
    delete pElem;
}

// Writes one auto-setting element: the DATA value when the element has a
// DATA item; else the element is rebuilt at the end of the part with the
// value; else, when bCreate, a new one is appended.
void WriteAutoElement(CMSF_Profile_PartInfo* pInfo, const QString& label, const QString& dataType,
                      const QString& value, bool bCreate)
{
    CMSF_Profile_ElemInfo* pElem = pInfo->FindElem(label);
    if (pElem) {
        if (CMSF_Profile_ItemInfo* pData = pElem->FindItem(ITEMTYPE_DATA, 0)) {
            pData->SetValueText(value);
            return;
        }
    } else if (!bCreate) {
        return;
    }
    ST_AUTO_ELEM_TEMPLATE tmpl;
    if (pElem) {
        FillElemTemplate(tmpl, pElem, {ITEMTYPE_LABEL, ITEMTYPE_DATA, ITEMTYPE_DATATYPE});
        DestroyElem(pInfo, pElem);
    }
    tmpl.info.vecData = {value};
    tmpl.info.strLabel = label;
    tmpl.info.strDatatype = dataType;
    AppendElemFromTemplate(tmpl, pInfo);
}

QString ExceptionText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CMSF_Profile_ExceptionBase& e) {
        return QStringLiteral("the profile model reported error 0x%1").arg(e.GetCode(), 0, 16);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("the generation failed");
}

// The part of the copy that stands where pPart stands in the original.
CMSF_Profile_PartInfo* PartInCopy(const CMSF_Profile_SectionInfo* pOriginal, const CMSF_Profile_SectionInfo* pCopy,
                                  const CMSF_Profile_PartInfo* pPart)
{
    const int at = pPart ? pOriginal->IndexOfPart(pPart) : -1;
    return at >= 0 && at < pCopy->m_arrParts.size() ? ChangeableNodesOf(pCopy->m_arrParts)[at] : nullptr;
}

// Gives the original section the copy's parts; the copy is left with the
// original's old parts, for its owner to destroy.
void TakeParts(CMSF_Profile_SectionInfo* pOriginal, CMSF_Profile_SectionInfo* pCopy)
{
    std::swap(pOriginal->m_arrParts, pCopy->m_arrParts);
    for (CMSF_Profile_PartInfo* pPart : std::as_const(pOriginal->m_arrParts.List()))
        pPart->m_pParentSection = pOriginal;
    for (CMSF_Profile_PartInfo* pPart : std::as_const(pCopy->m_arrParts.List()))
        pPart->m_pParentSection = pCopy;
}

// A node of a list as it stood before OK's steps: which node it was, the
// key a node made anew in its place bears, and for a part what it holds
// besides its members.
struct ST_PLACE_BEFORE {
    quintptr nId = 0;
    QString strKey;
    QString strComment;
    QString strLabel2;
};

QString PartKey(const CMSF_Profile_PartInfo* pPart)
{
    return QString::number(pPart->m_dwPartType) + QLatin1Char(' ') + pPart->m_strLabel;
}

quintptr PartId(const CMSF_Profile_PartInfo* pPart)
{
    return static_cast<quintptr>(pPart->m_nSerial);
}

quintptr MemberId(const CMSF_Profile_ElemInfo* pElem)
{
    return reinterpret_cast<quintptr>(pElem);
}

QString MemberKey(const CMSF_Profile_ElemInfo* pElem)
{
    return pElem->m_strLabel;
}

// `now` in the order `before` gives: a node that stood there stays in its
// place; a node made anew takes the place of the first gone node of its key
// (fnTaken hears of it); a node made anew without such a place follows the
// new node made before it, and a first one goes before the first placed new
// node, or last. A node is taken for one that stood there only under its
// key too: an address reused by a new node takes the same place either way.
template <typename T, typename FnId, typename FnKey, typename FnTaken>
QList<T*> ArrangeAsBefore(const QList<ST_PLACE_BEFORE>& before, const QList<T*>& now, FnId fnId, FnKey fnKey,
                          FnTaken fnTaken)
{
    QHash<quintptr, T*> byId;
    byId.reserve(now.size());
    for (T* pNode : now)
        byId.insert(fnId(pNode), pNode);
    QList<T*> places(before.size(), nullptr);
    QSet<T*> stayed;
    QHash<QString, QList<qsizetype>> free;
    for (qsizetype i = 0; i < before.size(); ++i) {
        T* pNode = byId.value(before[i].nId, nullptr);
        if (pNode && !stayed.contains(pNode) && fnKey(pNode) == before[i].strKey) {
            places[i] = pNode;
            stayed.insert(pNode);
        } else {
            free[before[i].strKey].append(i);
        }
    }
    QSet<T*> placed;
    QHash<T*, QList<T*>> followers;
    QList<T*> front;
    T* pLastNew = nullptr;
    QHash<QString, qsizetype> nextFree;
    for (T* pNode : now) {
        if (stayed.contains(pNode))
            continue;
        const QString key = fnKey(pNode);
        const auto found = free.constFind(key);
        qsizetype& next = nextFree[key];
        if (found != free.cend() && next < found->size()) {
            const qsizetype at = found->at(next++);
            places[at] = pNode;
            placed.insert(pNode);
            fnTaken(pNode, before[at]);
            pLastNew = pNode;
        } else if (pLastNew) {
            followers[pLastNew].append(pNode);
        } else {
            front.append(pNode);
        }
    }
    QList<T*> arranged;
    arranged.reserve(now.size());
    bool bFrontPut = front.isEmpty();
    for (T* pNode : std::as_const(places)) {
        if (!pNode)
            continue;
        if (!bFrontPut && placed.contains(pNode)) {
            arranged += front;
            bFrontPut = true;
        }
        arranged.append(pNode);
        const auto after = followers.constFind(pNode);
        if (after != followers.cend())
            arranged += *after;
    }
    if (!bFrontPut)
        arranged += front;
    return arranged;
}

// The section's parts as they stand, for KeepPlaces.
QList<ST_PLACE_BEFORE> PartPlaces(const CMSF_Profile_SectionInfo* pSection)
{
    QList<ST_PLACE_BEFORE> places;
    places.reserve(pSection->m_arrParts.size());
    for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts)
        places.append({PartId(pPart), PartKey(pPart), pPart->m_strComment, pPart->m_strLabel2});
    return places;
}

QList<ST_PLACE_BEFORE> MemberPlaces(CMSF_Profile_PartInfo* pPart)
{
    QList<ST_PLACE_BEFORE> places;
    if (!pPart)
        return places;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    places.reserve(elems.size());
    for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems))
        places.append({MemberId(pElem), MemberKey(pElem), QString(), QString()});
    return places;
}

// A part OK made anew in place of one it removed holds what the editor does
// not make, the comment and second label, as the removed one held them.
void KeepPartPlaces(CMSF_Profile_SectionInfo* pSection, const QList<ST_PLACE_BEFORE>& before)
{
    pSection->m_arrParts = ArrangeAsBefore(before, pSection->m_arrParts.List(), PartId, PartKey,
                                           [](CMSF_Profile_PartInfo* pPart, const ST_PLACE_BEFORE& place) {
                                               if (pPart->m_strComment.isEmpty())
                                                   pPart->m_strComment = place.strComment;
                                               if (pPart->m_strLabel2.isEmpty())
                                                   pPart->m_strLabel2 = place.strLabel2;
                                           });
}

void KeepMemberPlaces(CMSF_Profile_PartInfo* pPart, const QList<ST_PLACE_BEFORE>& before)
{
    if (pPart)
        pPart->m_arrElems = ArrangeAsBefore(before, pPart->m_arrElems.List(), MemberId, MemberKey,
                                            [](CMSF_Profile_ElemInfo*, const ST_PLACE_BEFORE&) {});
}

CMSF_Profile_PartInfo* InfoPartToWrite(CMSF_Profile_SectionInfo* pSection)
{
    CMSF_Profile_PartArray infoParts;
    pSection->Get(PARTTYPE_COMM_IF_INFO, infoParts);
    return infoParts.isEmpty() ? nullptr : infoParts.first();
}

}  // namespace

void BuildCategoryList(CParamRowSet& rows)
{
    rows.m_arrGroups.clear();
    if (rows.m_arrRows.isEmpty())
        return;
    QString current = rows.m_arrRows.first().strCategory;
    // The groups of each category, for the count of a row to go to each.
    QHash<QString, QList<qsizetype>> groupsOf;
    const auto append = [&rows, &groupsOf](const QString& category, qint32 nFirstRow) {
        groupsOf[category].append(rows.m_arrGroups.size());
        rows.m_arrGroups.append({1, category, nFirstRow});
    };
    for (qsizetype i = 0; i < rows.m_arrRows.size(); ++i) {
        const QString& category = rows.m_arrRows[i].strCategory;
        const auto nFirstRow = static_cast<qint32>(i + 1);
        if (category == current) {
            if (rows.m_arrGroups.isEmpty()) {
                append(category, nFirstRow);
            } else {
                for (qsizetype g : groupsOf.value(category))
                    ++rows.m_arrGroups[g].nCount;
            }
        } else if (!category.isEmpty()) {
            current = category;
            append(category, nFirstRow);
        }
    }
    rows.m_arrGroups.removeIf([](const _ST_CATEGORY_INFO& group) { return group.strCategory.isEmpty(); });
}

// A command sequence and the messages its RELATED_MESSAGE names.
void AppendSequence(const CLabelIndex<CMSF_Profile_ElemInfo>& messages, CMSF_Profile_ElemInfo* pSequence,
                    CMSF_Profile_ElemArray& work)
{
    work.append(pSequence);
    CMSF_Profile_ItemInfo* pRelated = pSequence->FindItem(ITEMTYPE_RELATED_MESSAGE, 0);
    if (!pRelated)
        return;
    CMSF_Profile_ItemArray entries;
    try {
        pRelated->ExpandMacroValue(entries);
    } catch (const CMSF_Profile_ExceptionBase&) {
        // A sequence that names nothing readable still goes itself.
        return;
    }
    for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries)) {
        const QString label = pEntry->GetDataCount() > 0 ? pEntry->GetValueText().mid(4) : QString();
        if (CMSF_Profile_ElemInfo* pMessage = messages.Find(label))
            work.append(pMessage);
    }
    DeleteItemInfoArray(entries);
}

void FindParamCommands(CMSF_Profile_PartInfo* pMessagePart, CMSF_Profile_ElemArray& work)
{
    if (!pMessagePart)
        return;
    CMSF_Profile_ElemArray elems;
    pMessagePart->GetElems(elems);
    const CLabelIndex<CMSF_Profile_ElemInfo> messages(elems);
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (pElem->m_arrItems.isEmpty() && pElem->m_strLabel.isEmpty())
            continue;
        const QString type = FirstValue(pElem, ITEMTYPE_MESSAGE_TYPE);
        if (type == QLatin1String("PARAMETER") || type == QLatin1String("AUTO_PARAMETER"))
            AppendSequence(messages, pElem, work);
    }
}

void CollectParamCommands(CMSF_Profile_PartInfo* pMessagePart, CMSF_Profile_ElemArray& work)
{
    if (!pMessagePart)
        return;
    CMSF_Profile_ElemArray elems;
    pMessagePart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems))
        if (pElem->m_arrItems.isEmpty() && pElem->m_strLabel.isEmpty())
            DestroyElem(pMessagePart, pElem);
    FindParamCommands(pMessagePart, work);
}

CMSF_Profile_ElemArray ElemsOfCollectedLabels(CMSF_Profile_PartInfo* pMessagePart, const CMSF_Profile_ElemArray& work)
{
    CMSF_Profile_ElemArray found;
    if (!pMessagePart)
        return found;
    QSet<QString> labels;
    for (const CMSF_Profile_ElemInfo* pElem : work)
        labels.insert(pElem->m_strLabel);
    CMSF_Profile_ElemArray elems;
    pMessagePart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems))
        if (labels.contains(pElem->m_strLabel))
            found.append(pElem);
    return found;
}

void DeleteCollectedElements(CMSF_Profile_PartInfo* pMessagePart, const CMSF_Profile_ElemArray& work)
{
    for (CMSF_Profile_ElemInfo* pElem : ElemsOfCollectedLabels(pMessagePart, work))
        DestroyElem(pMessagePart, pElem);
}

QStringList AutoMembersNotWrittenBack(CMSF_Profile_PartInfo* pMessagePart, int bReadFromProfile, int bTicked)
{
    QStringList labels;
    if (!bReadFromProfile || bTicked || !pMessagePart)
        return labels;
    CMSF_Profile_ElemArray elems;
    pMessagePart->GetElems(elems);
    const CLabelIndex<CMSF_Profile_ElemInfo> messages(elems);
    CMSF_Profile_ElemArray work;
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems))
        if (FirstValue(pElem, ITEMTYPE_MESSAGE_TYPE) == QLatin1String("AUTO_PARAMETER"))
            AppendSequence(messages, pElem, work);
    for (const CMSF_Profile_ElemInfo* pElem : ElemsOfCollectedLabels(pMessagePart, work))
        if (!labels.contains(pElem->m_strLabel))
            labels.append(pElem->m_strLabel);
    return labels;
}

int RemoveGeneratedParts(CMSF_Profile_SectionInfo* pCommIf, CMSF_Profile_SectionInfo* pBlock)
{
    const struct {
        CMSF_Profile_SectionInfo* pSection;
        quint32 dwPartType;
        int nPattern;
    } kinds[] = {
        {pCommIf, PARTTYPE_COMM_IF_PARAMETER, 1},
        {pCommIf, PARTTYPE_STRUCT, 3},
        {pBlock, PARTTYPE_BLOCK_PARAMETER, 0},
    };
    int removed = 0;
    for (const auto& kind : kinds) {
        if (!kind.pSection)
            continue;
        CMSF_Profile_PartArray parts;
        kind.pSection->Get(kind.dwPartType, parts);
        for (CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
            if (!MatchPInfoPartName(pPart->m_strLabel, kind.nPattern))
                continue;
            kind.pSection->m_arrParts.removeAll(pPart);
            delete pPart;
            ++removed;
        }
    }
    return removed;
}

void FillElemTemplate(ST_AUTO_ELEM_TEMPLATE& tmpl, CMSF_Profile_ElemInfo* pElem, const QList<quint32>& excluded)
{
    const struct {
        quint32 dwItemType;
        QString* pField;
    } fields[] = {
        {ITEMTYPE_LABEL, &tmpl.info.strLabel},      {ITEMTYPE_LABEL2, &tmpl.info.strLabel2},
        {ITEMTYPE_CATEGORY, &tmpl.info.strCategory}, {ITEMTYPE_NAME, &tmpl.info.strName},
        {ITEMTYPE_DATATYPE, &tmpl.info.strDatatype}, {ITEMTYPE_DATA, nullptr},
        {ITEMTYPE_REMARK, &tmpl.strRemark},
    };
    for (const auto& field : fields) {
        if (excluded.contains(field.dwItemType))
            continue;
        CMSF_Profile_ItemInfo* pItem = pElem->FindItem(field.dwItemType, 0);
        if (field.pField) {
            *field.pField = pItem && pItem->GetDataCount() > 0 ? pItem->GetValueText() : QString();
        } else if (!pItem) {
            tmpl.info.vecData.push_back(QString());
        } else {
            for (const _ST_MSF_PROFILE_DATAINFO& value : std::as_const(pItem->m_arrData))
                tmpl.info.vecData.push_back(value.strText);
        }
    }
}

void AppendElemFromTemplate(const ST_AUTO_ELEM_TEMPLATE& tmpl, CMSF_Profile_PartInfo* pPart)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = tmpl.info.strLabel;
    pElem->m_pParentPart = pPart;
    AddTextItem(pElem, 5, ITEMTYPE_CATEGORY, tmpl.info.strCategory);
    AddTextItem(pElem, 0, ITEMTYPE_LABEL2, tmpl.info.strLabel2);
    AddTextItem(pElem, 0, ITEMTYPE_NAME, tmpl.info.strName);
    AddTextItem(pElem, 0, ITEMTYPE_DATATYPE, tmpl.info.strDatatype);
    if (tmpl.info.vecData.size() == 1)
        AddTextItem(pElem, 0, ITEMTYPE_DATA, tmpl.info.vecData.front());
    AddTextItem(pElem, 0, ITEMTYPE_REMARK, tmpl.strRemark);
    pPart->EnsureElementsLoaded();
    pPart->AddElem(pElem);
}

QString HeaderTypeValue(const QString& text)
{
    QString header = text.size() >= 2 ? text.right(2) : text;
    if (header.size() == 1)
        header.prepend(QLatin1Char('0'));
    return header.isEmpty() ? QString() : QStringLiteral("0x") + header.toUpper();
}

QString HeaderTypeShown(const QString& value)
{
    QString header = value;
    header.remove(QStringLiteral("0x"));
    while (header.startsWith(QLatin1Char('0')) && header.size() > 2)
        header.remove(0, 1);
    return header;
}

void WriteAutoSettingElements(CMSF_Profile_SectionInfo* pCommIf, const ST_AUTO_SETTING_INPUT& input)
{
    if (!pCommIf)
        return;
    CMSF_Profile_PartArray infoParts;
    pCommIf->Get(PARTTYPE_COMM_IF_INFO, infoParts);
    if (infoParts.isEmpty())
        return;
    CMSF_Profile_PartInfo* pInfo = infoParts.first();
    pInfo->EnsureElementsLoaded();
    // A value the dialog was opened on and left as it read it is written
    // back as the profile spelled it ("0x0005", a setting off as "0x0002"),
    // not respelled without a word.
    const auto reads = [pInfo](const QString& label, const std::function<bool(const QString&)>& fnSame) {
        CMSF_Profile_ElemInfo* pElem = pInfo->FindElem(label);
        CMSF_Profile_ItemInfo* pData = pElem ? pElem->FindItem(ITEMTYPE_DATA, 0) : nullptr;
        return pData && pData->GetDataCount() == 1 && fnSame(pData->GetValueText());
    };
    const QString on = QStringLiteral("0x0001");
    if (!reads(kAutoSettingType, [&](const QString& value) { return (value == on) == (input.bTicked != 0); }))
        WriteAutoElement(pInfo, kAutoSettingType, QStringLiteral("WORD"),
                         input.bTicked ? on : QStringLiteral("0x0000"), input.bTicked != 0);
    const QString header = HeaderTypeValue(input.strHeaderType);
    if (input.bTicked
        && !reads(kAutoSettingHeaderType,
                  [&](const QString& value) { return HeaderTypeValue(HeaderTypeShown(value)) == header; }))
        WriteAutoElement(pInfo, kAutoSettingHeaderType, QStringLiteral("BYTE"), header, true);
}

namespace {

// A part OK's steps may look at or change: an information part, or a part
// under one of the editor's labels in any letter case, of any type.
bool IsPartOkTouches(const CMSF_Profile_PartInfo* pPart)
{
    if (pPart->m_dwPartType == PARTTYPE_COMM_IF_INFO)
        return true;
    for (bool bCommIf : {true, false})
        for (int nPattern : PInfoOwnPatterns(bCommIf))
            if (MatchPInfoPartNameAnyCase(pPart->m_strLabel, nPattern))
                return true;
    return false;
}

// A part that OK removes before it writes anything and never reads: the
// generated group and structure parts of the COMM_IF section, the block
// data of the BLOCK section (RemoveGeneratedParts).
bool IsRemovedUnread(const CMSF_Profile_PartInfo* pPart, bool bCommIf, bool bBlock)
{
    return (bCommIf && pPart->m_dwPartType == PARTTYPE_COMM_IF_PARAMETER && MatchPInfoPartName(pPart->m_strLabel, 1))
           || (bCommIf && pPart->m_dwPartType == PARTTYPE_STRUCT && MatchPInfoPartName(pPart->m_strLabel, 3))
           || (bBlock && pPart->m_dwPartType == PARTTYPE_BLOCK_PARAMETER && MatchPInfoPartName(pPart->m_strLabel, 0));
}

// A copy of the section for OK's steps: a part they remove unread
// (bCommIf, bBlock: the section is the one whose generated parts they
// remove) is copied as an empty part of its label and type, in its place,
// so that the rows' generated members cost no copy; for a trial
// (bTrial), a part the steps do not touch as well, so that a user's own
// part of many members costs none either. The section is as before
// afterwards.
CMSF_Profile_SectionInfo* CopyForSteps(CMSF_Profile_SectionInfo& section, bool bCommIf, bool bBlock, bool bTrial)
{
    const CMSF_Profile_PartArray parts = section.m_arrParts;
    std::vector<std::unique_ptr<CMSF_Profile_PartInfo>> shells;
    struct CRestore {
        CMSF_Profile_SectionInfo& section;
        const CMSF_Profile_PartArray& parts;
        ~CRestore() { section.m_arrParts = parts; }
    } restore{section, parts};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const CMSF_Profile_PartInfo* pPart = parts[i];
        if (!pPart || !(IsRemovedUnread(pPart, bCommIf, bBlock) || (bTrial && !IsPartOkTouches(pPart))))
            continue;
        auto pShell = std::make_unique<CMSF_Profile_PartInfo>();
        pShell->m_strLabel = pPart->m_strLabel;
        pShell->m_dwPartType = pPart->m_dwPartType;
        pShell->m_strComment = pPart->m_strComment;
        pShell->m_strLabel2 = pPart->m_strLabel2;
        pShell->m_dwLoaded = 1;
        pShell->m_pParentSection = &section;
        section.m_arrParts[i] = pShell.get();
        shells.push_back(std::move(pShell));
    }
    return new CMSF_Profile_SectionInfo(section);
}

// OK's steps after the confirmation, on copies of the first COMM_IF and BLOCK
// section (pBlockCopy stays null when they are one section); a trial's
// copies hold only the parts OK's steps touch (CopyForSteps). The rows point
// at the copies while the steps run and at the originals afterwards,
// whatever happens; what the steps throw goes to the caller.
void WriteOnCopies(CParamRowSet& rows, CParamGenerator& generator, int bReadFromProfile,
                   const ST_AUTO_SETTING_INPUT& autoSetting, std::unique_ptr<CMSF_Profile_SectionInfo>& pCommIfCopy,
                   std::unique_ptr<CMSF_Profile_SectionInfo>& pBlockCopy, bool bTrial = false)
{
    CMSF_Profile_SectionInfo* pCommIf = rows.m_arrCommIfSections.first();
    CMSF_Profile_SectionInfo* pBlock = rows.m_arrBlockSections.first();
    CMSF_Profile_PartInfo* pMessageData = rows.m_pMessageDataPart;
    CMSF_Profile_PartInfo* pBlockData = rows.m_pBlockDataPart;

    // What OK removes unread is removed only where it reads the profile.
    const bool bRemoves = bReadFromProfile != 0;
    const auto copy = [bTrial, bRemoves](CMSF_Profile_SectionInfo* pSection, bool bCommIf, bool bBlock) {
        return CopyForSteps(*pSection, bRemoves && bCommIf, bRemoves && bBlock, bTrial);
    };
    pCommIfCopy.reset(copy(pCommIf, true, pBlock == pCommIf));
    pBlockCopy.reset(pBlock == pCommIf ? nullptr : copy(pBlock, false, true));
    CMSF_Profile_SectionInfo* pBlockTarget = pBlockCopy ? pBlockCopy.get() : pCommIfCopy.get();
    rows.m_arrCommIfSections.first() = pCommIfCopy.get();
    rows.m_arrBlockSections.first() = pBlockTarget;
    rows.m_pMessageDataPart = PartInCopy(pCommIf, pCommIfCopy.get(), pMessageData);
    rows.m_pBlockDataPart = PartInCopy(pBlock, pBlockTarget, pBlockData);
    const auto restoreRows = [&]() {
        rows.m_arrCommIfSections.first() = pCommIf;
        rows.m_arrBlockSections.first() = pBlock;
        rows.m_pMessageDataPart = pMessageData;
        rows.m_pBlockDataPart = pBlockData;
    };
    try {
        // What OK removes and writes anew goes where it stood, beside what
        // the editor does not make, which stays where it stood.
        const QList<ST_PLACE_BEFORE> commIfParts = PartPlaces(pCommIfCopy.get());
        const QList<ST_PLACE_BEFORE> blockParts = pBlockCopy ? PartPlaces(pBlockCopy.get()) : QList<ST_PLACE_BEFORE>();
        CMSF_Profile_PartInfo* pMessageCopy = rows.m_pMessageDataPart;
        CMSF_Profile_PartInfo* pInfoCopy = InfoPartToWrite(pCommIfCopy.get());
        const QList<ST_PLACE_BEFORE> messages = MemberPlaces(pMessageCopy);
        const QList<ST_PLACE_BEFORE> infos = MemberPlaces(pInfoCopy);
        if (bReadFromProfile) {
            RemoveGeneratedParts(pCommIfCopy.get(), pBlockTarget);
            CMSF_Profile_ElemArray work;
            CollectParamCommands(rows.m_pMessageDataPart, work);
            DeleteCollectedElements(rows.m_pMessageDataPart, work);
        }
        generator.WriteParamData();
        WriteAutoSettingElements(pCommIfCopy.get(), autoSetting);
        KeepPartPlaces(pCommIfCopy.get(), commIfParts);
        if (pBlockCopy)
            KeepPartPlaces(pBlockCopy.get(), blockParts);
        // The parts kept are the same objects: their members go back in place.
        if (pMessageCopy && pCommIfCopy->m_arrParts.contains(pMessageCopy))
            KeepMemberPlaces(pMessageCopy, messages);
        if (pInfoCopy && pCommIfCopy->m_arrParts.contains(pInfoCopy))
            KeepMemberPlaces(pInfoCopy, infos);
    } catch (...) {
        restoreRows();
        throw;
    }
    restoreRows();
}

}  // namespace

namespace {

// The parameter grid's detail column: what a row's detail holds is marked there.
constexpr int PINFO_DETAIL_COLUMN = 9;

// A column of one of the editor's grids: its number and caption.
struct ST_GRID_COLUMN {
    int nColumn;
    unsigned nCaption;
};

// The parameter grid's column that shows the item of a row's member.
ST_GRID_COLUMN RowColumn(quint32 itemType, int nKind)
{
    switch (itemType) {
    case ITEMTYPE_ASSIGN: return {1, 63080};
    case ITEMTYPE_DATATYPE: return {2, 63081};
    case ITEMTYPE_CATEGORY: return {3, 63082};
    case ITEMTYPE_NAME: return {4, 63083};
    case ITEMTYPE_COMMENT: return {5, 63084};
    case ITEMTYPE_MIN_INC: return {6, 63312};
    case ITEMTYPE_ENG_UNIT: return {7, 63085};
    case ITEMTYPE_DEFAULT: return {8, 63086};
    case ITEMTYPE_RANGE: return {9, 63153};
    default: break;
    }
    // A message the group made: its request holds the group's first
    // address; the rest comes of the group, its category.
    if (nKind == PARAM_MADE_MESSAGE)
        return itemType == ITEMTYPE_REQUEST_DATA ? ST_GRID_COLUMN{1, 63080} : ST_GRID_COLUMN{3, 63082};
    // What the generation makes of the row's place (its labels, access, reference).
    return {1, 63080};
}

// The structure grid's column that shows the item of a structure member.
ST_GRID_COLUMN MemberColumn(quint32 itemType)
{
    switch (itemType) {
    case ITEMTYPE_DATATYPE: return {2, 63096};
    case ITEMTYPE_OFFSET: return {3, 63097};
    case ITEMTYPE_COMMENT: return {4, 63099};
    case ITEMTYPE_MIN_INC: return {5, 63316};
    case ITEMTYPE_ENG_UNIT: return {6, 63317};
    case ITEMTYPE_DEFAULT: return {7, 63098};
    case ITEMTYPE_RANGE: return {8, 63154};
    default: return {1, 63095};
    }
}

// The enumeration grid's column that shows the item of an entry.
ST_GRID_COLUMN EntryColumn(quint32 itemType)
{
    return itemType == ITEMTYPE_NAME ? ST_GRID_COLUMN{2, 63101} : ST_GRID_COLUMN{1, 63100};
}

QString Caption(unsigned id)
{
    return LoadResourceString(id);
}

// The error led back to what made it; false for what the rows did not make.
bool LeadBack(const ST_TRIAL_FINDING& finding, const CParamMadeBy& madeBy, ST_PARAM_JUDGED& judged)
{
    const quint32 itemType = quint32(finding.message.nItemType);
    auto found = finding.pElem ? madeBy.constFind(finding.pElem) : madeBy.cend();
    if (found == madeBy.cend())
        found = madeBy.constFind(finding.pPart);
    if (found == madeBy.cend())
        return false;
    const ST_PARAM_MADE_BY& made = *found;
    judged.nRow = made.nRow;
    judged.nMember = made.nMember;
    judged.nEntry = made.nEntry;
    judged.strText = finding.message.strText;
    switch (made.nKind) {
    case PARAM_MADE_STRUCT_MEMBER:
    case PARAM_MADE_MEMBER_DATA:
        judged.nGridColumn = PINFO_DETAIL_COLUMN;
        judged.strColumn = Caption(MemberColumn(itemType).nCaption);
        break;
    case PARAM_MADE_ENUM_ENTRY:
        judged.nGridColumn = PINFO_DETAIL_COLUMN;
        judged.strColumn = Caption(EntryColumn(itemType).nCaption);
        break;
    case PARAM_MADE_PART:
        // A part of its own: the structure's or enumeration's is the
        // detail's; a group's is its category's.
        if (finding.pPart->m_dwPartType == PARTTYPE_COMM_IF_PARAMETER) {
            judged.nGridColumn = 3;
            judged.strColumn = Caption(63082);
        } else {
            judged.nGridColumn = PINFO_DETAIL_COLUMN;
            judged.strColumn = Caption(63153);
        }
        break;
    default: {
        const ST_GRID_COLUMN column = RowColumn(itemType, made.nKind);
        judged.nGridColumn = column.nColumn;
        judged.strColumn = Caption(column.nCaption);
        break;
    }
    }
    return true;
}

// An error OK would cause, where the user can see it: what the rows made
// at its row and column; a part OK writes as a whole at that part; any
// other at its part and member, with the member of the project it names
// that the rows no longer make.
ST_PARAM_JUDGED JudgedOf(const ST_TRIAL_FINDING& finding, const CParamMadeBy& madeBy)
{
    ST_PARAM_JUDGED one;
    const _ST_KVD_CHECK_MESSAGE& message = finding.message;
    const bool bWholePart = message.nItemType <= 0;
    if (finding.bWouldBe && finding.pPart) {
        ST_TRIAL_FINDING onPart = finding;
        // What the check says of a whole part is not a member's: the part
        // leads back alone, and a part the rows make as a whole (not a
        // group's, whose category makes it) is named as it is.
        if (bWholePart)
            onPart.pElem = nullptr;
        const auto made = madeBy.constFind(finding.pPart);
        const bool bGroupPart = made != madeBy.cend() && made->nKind == PARAM_MADE_PART;
        if ((!bWholePart || bGroupPart) && LeadBack(onPart, madeBy, one))
            return one;
    }
    one.strPart = finding.pPart ? finding.pPart->m_strLabel : message.strPart;
    one.strSection = message.strSection;
    one.strColumn = finding.pElem && !bWholePart ? finding.pElem->m_strLabel : QString();
    one.strText = message.strText;
    one.bWrittenWhole = finding.bWouldBe && bWholePart && finding.pPart
                        && (madeBy.contains(finding.pPart) || IsPartOkTouches(finding.pPart));
    one.strNamesGone = finding.strNamesGone;
    return one;
}

// The errors the project gives with the two sections' parts as the copies
// hold them that it does not give as it stands (core/TrialCheck.h): each
// on what the rows made at its row and column, any other at its part and
// member; 0 when there is any.
int JudgeParamWrite(CCommonUtility* pService, CMSF_Profile_SectionInfo* pCommIf, CMSF_Profile_SectionInfo* pCommIfCopy,
                    CMSF_Profile_SectionInfo* pBlock, CMSF_Profile_SectionInfo* pBlockCopy,
                    const CParamMadeBy& madeBy, QList<ST_PARAM_JUDGED>& judged)
{
    CMSF_Profile_ProfileData* pProject = pCommIf->m_pParentProfile;
    if (!pService || !pProject)
        return 1;
    CTrialProject trial(*pProject);
    trial.SetSectionParts(pCommIf, pCommIfCopy->m_arrParts);
    if (pBlockCopy)
        trial.SetSectionParts(pBlock, pBlockCopy->m_arrParts);
    ST_TRIAL_CHECK_RESULT result;
    if (trial.Check(*pService, result) != TRIAL_JUDGED)
        return 1;
    // The check says some things once per rule that reads them: a line
    // is told once.
    QSet<QString> told;
    for (const ST_TRIAL_FINDING& finding : std::as_const(result.findings)) {
        ST_PARAM_JUDGED one = JudgedOf(finding, madeBy);
        if (!told.contains(JudgedLine(one))) {
            told.insert(JudgedLine(one));
            judged.append(one);
        }
    }
    return judged.isEmpty() ? 1 : 0;
}

QString JudgedRefusal(const QList<ST_PARAM_JUDGED>& judged)
{
    QStringList lines;
    for (qsizetype i = 0; i < judged.size() && i < PINFO_JUDGED_LINES; ++i)
        lines.append(JudgedLine(judged[i]));
    if (judged.size() > PINFO_JUDGED_LINES)
        lines.append(FormatResourceMessage({QString::number(judged.size() - PINFO_JUDGED_LINES)},
                                           IDS_PINFO_JUDGED_MORE));
    return FormatResourceMessage({lines.join(u'\n')}, IDS_PINFO_CHECK_REFUSED);
}

}  // namespace

QString JudgedLine(const ST_PARAM_JUDGED& judged)
{
    if (judged.nRow < 0) {
        QString line;
        if (judged.bWrittenWhole)
            line = FormatResourceMessage({judged.strPart, judged.strText}, IDS_PINFO_JUDGED_WHOLE_PART);
        else if (!judged.strColumn.isEmpty())
            line = FormatResourceMessage({judged.strPart, judged.strColumn, judged.strText}, IDS_PINFO_JUDGED_INFO);
        else if (!judged.strPart.isEmpty())
            line = FormatResourceMessage({judged.strPart, judged.strText}, IDS_PINFO_JUDGED_PART);
        else if (!judged.strSection.isEmpty())
            line = FormatResourceMessage({judged.strSection, judged.strText}, IDS_PINFO_JUDGED_SECTION);
        else
            line = judged.strText;
        if (!judged.strNamesGone.isEmpty())
            line = FormatResourceMessage({line, judged.strNamesGone}, IDS_PINFO_JUDGED_NAMES_GONE);
        return line;
    }
    const QString row = QString::number(judged.nRow + 1);
    if (judged.nMember >= 0 && judged.nEntry >= 0)
        return FormatResourceMessage({row, QString::number(judged.nMember + 1), QString::number(judged.nEntry + 1),
                                      judged.strColumn, judged.strText},
                                     IDS_PINFO_JUDGED_MEMBER_ENTRY);
    if (judged.nMember >= 0)
        return FormatResourceMessage({row, QString::number(judged.nMember + 1), judged.strColumn, judged.strText},
                                     IDS_PINFO_JUDGED_MEMBER);
    if (judged.nEntry >= 0)
        return FormatResourceMessage({row, QString::number(judged.nEntry + 1), judged.strColumn, judged.strText},
                                     IDS_PINFO_JUDGED_ENTRY);
    return FormatResourceMessage({row, judged.strColumn, judged.strText}, IDS_PINFO_JUDGED_ROW);
}

int CheckSequenceLimit(const CParamRowSet& rows, int bAutoTicked, QStringList* pInserts)
{
    const qsizetype nGroups = rows.m_arrGroups.size();
    if (nGroups <= PINFO_SEQUENCE_LIMIT)
        return 1;
    if (pInserts) {
        // A message box shows each insert cut to a bounded length, and a
        // cut in the middle of the list would read as a name: as many names
        // as the insert shows whole, then how many more there are, outside
        // the quotes. A name too long for the insert alone is shown cut.
        constexpr qsizetype kMoreRoom = 24;
        QString categories;
        qsizetype nShown = 0;
        for (const _ST_CATEGORY_INFO& group : rows.m_arrGroups) {
            QString quoted = QLatin1Char('"') + group.strCategory + QLatin1Char('"');
            const QString separator = nShown ? QStringLiteral(", ") : QString();
            const qsizetype nRoom = DISPLAY_TEXT_LIMIT - kMoreRoom - categories.size() - separator.size();
            if (quoted.size() > nRoom) {
                if (nShown > 0)
                    break;
                quoted = quoted.left(nRoom - 3) + QStringLiteral("...");
            }
            categories += separator + quoted;
            ++nShown;
        }
        if (nShown < nGroups)
            categories += QStringLiteral(", and %1 more").arg(nGroups - nShown);
        QString sequences = QStringLiteral("QORDRead_PInfo, QORDWrite_PInfo");
        if (bAutoTicked)
            sequences += QStringLiteral(", AutoWrite_PInfo");
        *pInserts = {QString::number(nGroups), categories, sequences,
                     QString::number(PINFO_SEQUENCE_LIMIT)};
    }
    return 0;
}

int WriteParamInfo(CParamRowSet& rows, IEditorFrame* pFrame, int bReadFromProfile,
                   const ST_AUTO_SETTING_INPUT& autoSetting, QString* pError, QList<ST_PARAM_JUDGED>* pJudged)
{
    if (pJudged)
        pJudged->clear();
    if (rows.m_arrCommIfSections.isEmpty() || rows.m_arrBlockSections.isEmpty() || !pFrame) {
        if (pError)
            *pError = QStringLiteral("the profile needs a COMM_IF and a BLOCK section");
        return 0;
    }
    QStringList limit;
    if (!CheckSequenceLimit(rows, autoSetting.bTicked, &limit)) {
        if (pError)
            *pError = FormatResourceMessage(limit, IDS_PINFO_SEQUENCE_LIMIT);
        return 0;
    }
    CMSF_Profile_SectionInfo* pCommIf = rows.m_arrCommIfSections.first();
    CMSF_Profile_SectionInfo* pBlock = rows.m_arrBlockSections.first();
    // Every part goes in by a command of its own; the tree is built once.
    CTreeRebuildBatch treeBatch(pFrame);

    // Everything happens on copies; the profile sees the result only once
    // all of it has succeeded.
    std::unique_ptr<CMSF_Profile_SectionInfo> pCommIfCopy;
    std::unique_ptr<CMSF_Profile_SectionInfo> pBlockCopy;
    const int nAutoSetting = rows.m_bAutoSetting;
    rows.m_bAutoSetting = autoSetting.bTicked;
    // The attempt's commands report to a frame that leaves the main window
    // as it is: a refused OK leaves the tree, its open sections and its
    // selection as they were.
    CQuietEditorFrame quiet(pFrame);
    CParamGenerator generator(rows, &quiet);
    CParamMadeBy madeBy;
    generator.RecordMadeBy(&madeBy);
    const auto giveUp = [&](const QString& text) {
        // The parts commands of the attempt refer to the copies.
        CommandManager::GetInstance()->DiscardRecentCommands(generator.AddedPartCount());
        rows.m_bAutoSetting = nAutoSetting;
        if (pError)
            *pError = text;
        return 0;
    };
    try {
        WriteOnCopies(rows, generator, bReadFromProfile, autoSetting, pCommIfCopy, pBlockCopy);
    } catch (...) {
        return giveUp(ExceptionText(std::current_exception()));
    }

    // The rows' texts come from the grids, from parameter files and from
    // the generation's own names: what no profile file can hold stays out.
    CNonXmlCharDrop drop;
    drop.TakeInPlace(*pCommIfCopy);
    if (pBlockCopy)
        drop.TakeInPlace(*pBlockCopy);

    // What the check refuses is not written: judged as it would stand,
    // before the profile sees any of it.
    QList<ST_PARAM_JUDGED> judged;
    int bPassed = 0;
    try {
        bPassed = JudgeParamWrite(pFrame->GetCommonUtility(), pCommIf, pCommIfCopy.get(), pBlock, pBlockCopy.get(),
                                  madeBy, judged);
    } catch (...) {
        return giveUp(ExceptionText(std::current_exception()));
    }
    if (!bPassed) {
        if (pJudged)
            *pJudged = judged;
        return giveUp(JudgedRefusal(judged));
    }
    TakeParts(pCommIf, pCommIfCopy.get());
    if (pBlockCopy)
        TakeParts(pBlock, pBlockCopy.get());
    // The tree opens the sections and selects the part the write asked for.
    quiet.PassOn(
        [&](CMSF_Profile_SectionInfo* pSection) {
            if (pSection == pCommIfCopy.get())
                return pCommIf;
            return pSection == pBlockCopy.get() ? pBlock : pSection;
        },
        [&](const void* pNode) {
            auto* pPart = static_cast<CMSF_Profile_PartInfo*>(const_cast<void*>(pNode));
            return pCommIf->m_arrParts.contains(pPart) || pBlock->m_arrParts.contains(pPart);
        });
    rows.m_pMessageDataPart = nullptr;
    rows.m_pBlockDataPart = nullptr;
    // The parts commands refer to the copies, which go now: no way back.
    CommandManager::GetInstance()->Clear();
    pFrame->RebuildProfileTree();
    treeBatch.End();
    drop.Tell();
    return 1;
}

int TryParamWrite(CParamRowSet& rows, int bReadFromProfile, const ST_AUTO_SETTING_INPUT& autoSetting,
                  ST_PARAM_WRITE_TRIAL& trial, QString* pError)
{
    trial = ST_PARAM_WRITE_TRIAL();
    if (rows.m_arrCommIfSections.isEmpty() || rows.m_arrBlockSections.isEmpty()) {
        if (pError)
            *pError = QStringLiteral("the profile needs a COMM_IF and a BLOCK section");
        return 0;
    }
    // What the trial changes of the rows besides the profile copies: the
    // groups, the automatic setting and each structure's stored placement.
    const QList<_ST_CATEGORY_INFO> groups = rows.m_arrGroups;
    const int nAutoSetting = rows.m_bAutoSetting;
    QHash<const DialogStructSet*, MemberPlacement> placements;
    for (const _ST_PARAM_INFO& row : std::as_const(rows.m_arrRows))
        if (row.pStructDlg)
            placements.insert(row.pStructDlg.get(), row.pStructDlg->m_stPlacement);
    const auto restore = [&]() {
        rows.m_arrGroups = groups;
        rows.m_bAutoSetting = nAutoSetting;
        // The rows left: the trial takes trailing empty rows as OK does.
        for (_ST_PARAM_INFO& row : rows.m_arrRows)
            if (row.pStructDlg && placements.contains(row.pStructDlg.get()))
                row.pStructDlg->m_stPlacement = placements.value(row.pStructDlg.get());
    };

    BuildCategoryList(rows);
    rows.m_bAutoSetting = autoSetting.bTicked;
    CParamGenerator generator(rows, nullptr, true);
    try {
        WriteOnCopies(rows, generator, bReadFromProfile, autoSetting, trial.pCommIf, trial.pBlock, true);
    } catch (...) {
        if (pError)
            *pError = ExceptionText(std::current_exception());
        trial = ST_PARAM_WRITE_TRIAL();
        restore();
        return 0;
    }
    restore();
    CNonXmlCharDrop drop;
    drop.TakeInPlace(*trial.pCommIf);
    if (trial.pBlock)
        drop.TakeInPlace(*trial.pBlock);
    return 1;
}

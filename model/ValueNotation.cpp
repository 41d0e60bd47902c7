// Reading the notation of item values: classification into the value kinds
// 1..24, list splitting and macro expansion.

#include "model/ValueNotation.h"

#include "model/NodeParents.h"
#include "model/DeviceModelKind.h"
#include "model/ReferenceResolution.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"

using namespace ProfileInnerConst;
using namespace MsfValueNotation;

namespace {

// t holds a "<" and a ">" and the first ">" comes after the first "<".
bool HasBracketGroup(const QString& t)
{
    const qsizetype lt = t.indexOf(QLatin1Char('<'));
    const qsizetype gt = t.indexOf(QLatin1Char('>'));
    return lt >= 0 && gt > lt;
}

// t holds "$(" and a ")", the "$(" before the first ")".
bool HasRefBeforeClose(const QString& t)
{
    const qsizetype open = t.indexOf(u"$(");
    const qsizetype close = t.indexOf(QLatin1Char(')'));
    return open >= 0 && close >= 0 && open < close;
}

bool IsWholeRef(const QString& t)
{
    return t.startsWith(QLatin1String("$(")) && t.endsWith(QLatin1Char(')'));
}

// Classification by the text alone, after dropping the escapes; the first
// test that holds decides. Whether the item is of the old notation is asked
// only where it matters.
bool IsRange(const QString& u)
{
    return !u.isEmpty() && (u.front() == QLatin1Char('(') || u.front() == QLatin1Char('['))
           && (u.back() == QLatin1Char(')') || u.back() == QLatin1Char(']')) && u.contains(QLatin1Char(','));
}

// Neither an escape, nor a bracket group, nor a placeholder: what most
// values are, and all that the tests below but the range one look for.
bool HasNoNotation(const QString& t)
{
    for (const QChar c : t) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('<') || c == QLatin1Char('$'))
            return false;
    }
    return true;
}

quint32 ClassifyText(const QString& t, const CMSF_Profile_ItemInfo& item)
{
    if (HasNoNotation(t))
        return IsRange(t) ? VALUEKIND_RANGE : VALUEKIND_PLAIN;
    QString u = t;
    // Every escape starts with a backslash: most values hold none.
    if (u.contains(QLatin1Char('\\'))) {
        for (const char* escape : {"\\<", "\\>", "\\[", "\\]", "\\(", "\\)", "\\$"})
            u.remove(QLatin1String(escape));
    }

    // 1. Bracket group: templates or macro.
    if (HasBracketGroup(u)) {
        if (u == TPL_ANY_ASSIGN || u == TPL_ANY_DATATYPE)
            return VALUEKIND_ASSIGN_TEMPLATE;
        if (u == TPL_ANY_VALUE)
            return VALUEKIND_VALUE_TEMPLATE;
        if (u.startsWith(TPL_ARGUMENT_ANY_PREFIX) && u.indexOf(QLatin1Char('>')) == u.size() - 1)
            return u.endsWith(QLatin1String("VALUE)>")) ? VALUEKIND_VALUE_TEMPLATE : VALUEKIND_ASSIGN_TEMPLATE;
        return VALUEKIND_MACRO;
    }
    // 2. Range.
    if (IsRange(u))
        return VALUEKIND_RANGE;
    // 3. Data-type size.
    if (u.contains(PH_DATATYPE_WORDSIZE) || u.contains(PH_DATATYPE_BITSIZE))
        return VALUEKIND_DATATYPE_SIZE;
    // 4. Whole-text placeholders.
    if (u == PH_CRC32_F1922815)
        return VALUEKIND_CRC32_F1922815;
    if (u == PH_CRC32_04C11DB7)
        return VALUEKIND_CRC32_04C11DB7;
    if (u == PH_P_EXTNUM0)
        return VALUEKIND_P_EXTNUM0;
    // 5. Nothing to resolve.
    if (!u.contains(QLatin1Char('$')))
        return VALUEKIND_PLAIN;
    // 6.
    if (u.contains(PH_DUMMY))
        return VALUEKIND_DUMMY;
    // 7. Own element or argument element.
    if (u.contains(PH_ASSIGN) || u.contains(PH_DATATYPE) || u.contains(PH_VALUE) || u.startsWith(PH_ARGUMENT_PREFIX))
        return u.endsWith(QLatin1String("VALUE)")) ? VALUEKIND_VALUE_ELEM : VALUEKIND_ITEM_BY_KEYWORD;
    // 8. "$(DATA)" of the old notation.
    if (u.contains(PH_DATA) && item.IsLegacyNotation())
        return VALUEKIND_ITEM_BY_KEYWORD;
    // 9. Structure member.
    const qsizetype hash = u.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        const QString w = u.mid(hash + 1);
        if (!w.contains(QLatin1Char('.')))
            return VALUEKIND_ELEM_REF;
        if (w.endsWith(QLatin1String(".ASSIGN)")))
            return VALUEKIND_MEMBER_ASSIGN;
        return VALUEKIND_ITEM_REF;
    }
    // 10.
    if (u.contains(u".VALUE)"))
        return VALUEKIND_REF_ELEM_VALUE;
    return VALUEKIND_ITEM_REF;
}

bool HasComparisonAfterFirst(const QString& t)
{
    for (const char* op : {"==", "!=", "<", ">", "<=", ">=", "&&"}) {
        if (t.indexOf(QLatin1String(op), 1) >= 0)
            return true;
    }
    return false;
}

// DATA items are told apart by the labels of their element and part.
quint32 ClassifyData(const CMSF_Profile_ItemInfo& item, const QString& t)
{
    const QString elemLabel = item.m_pParentElem ? item.m_pParentElem->m_strLabel : QString();
    const CMSF_Profile_PartInfo* pPart = OwnPart(item);
    const QString partLabel = pPart ? pPart->m_strLabel : QString();
    const CMSF_Profile_ProfileData* pProfile = OwnProfile(item);

    if (elemLabel == QLatin1String("ReadVersionType") && HasRefBeforeClose(t))
        return VALUEKIND_ELEM_REF;
    if (pProfile && pProfile->m_dwDeviceModelKind == DEVICEMODELKIND_COMM_IF_PART_DATA && pPart && pPart->m_dwPartType == PARTTYPE_COMM_IF_INFO)
        return HasRefBeforeClose(t) ? VALUEKIND_PART_REF : VALUEKIND_PLAIN;
    if (partLabel == QLatin1String("P_SpecialToolInfo")) {
        for (const char* prefix : {"FunctionComment", "FunctionRunType", "FunctionRunWindow", "FunctionRunTarget",
                                   "FunctionArgument"}) {
            if (elemLabel.startsWith(QLatin1String(prefix)))
                return IsWholeRef(t) ? VALUEKIND_PART_REF : VALUEKIND_PLAIN;
        }
        return VALUEKIND_PLAIN;
    }
    if (elemLabel.startsWith(QLatin1String("CopyElement")))
        return VALUEKIND_ELEM_REF;
    if (elemLabel.startsWith(QLatin1String("PDOConfigPossibleMapping"), Qt::CaseInsensitive))
        return VALUEKIND_MACRO;
    return VALUEKIND_PLAIN;
}

// A new temporary item of the source's item type and parent element; on
// failure the items made so far are deleted and MemoryRequest is raised.
CMSF_Profile_ItemInfo* NewTempItem(const CMSF_Profile_ItemInfo& source, const _ST_MSF_PROFILE_DATAINFO& value,
                                   CMSF_Profile_ItemArray& made)
{
    auto* pItem = new (std::nothrow) CMSF_Profile_ItemInfo(source.m_dwItemType);
    if (!pItem) {
        DeleteItemInfoArray(made);
        throw CMSF_Profile_MemoryRequestException();
    }
    pItem->m_pParentElem = source.m_pParentElem;
    try {
        pItem->AddData(value);
        made.append(pItem);
    } catch (...) {
        delete pItem;
        DeleteItemInfoArray(made);
        throw CMSF_Profile_MemoryRequestException();
    }
    return pItem;
}

// The kind of the item's values, found from them alone.
quint32 ClassifyValues(const CMSF_Profile_ItemInfo& item)
{
    // 1., 2.
    if (item.m_arrData.isEmpty())
        throw CMSF_Profile_InvalidDescException();
    if (item.m_arrData.size() > 1)
        return VALUEKIND_LIST;
    // 3.
    const _ST_MSF_PROFILE_DATAINFO& v = item.m_arrData.first();
    const QString& t = v.strText;

    quint32 kind = VALUEKIND_NONE;
    // 4. By data kind.
    switch (v.dwDataKind) {
    case DATAKIND_ENUMREF: kind = VALUEKIND_ENUM_REF; break;
    case DATAKIND_STRUCTREF: kind = VALUEKIND_STRUCT_REF; break;
    case DATAKIND_CONDITIONREF: kind = VALUEKIND_CONDITION_REF; break;
    default: break;
    }
    // 5. By item type.
    if (kind == VALUEKIND_NONE) {
        switch (item.m_dwItemType) {
        case ITEMTYPE_CATEGORY:
        case ITEMTYPE_COMMENT:
        case ITEMTYPE_REMARK:
            kind = VALUEKIND_PLAIN;
            break;
        case ITEMTYPE_NAME: {
            const CMSF_Profile_PartInfo* pPart = OwnPart(item);
            kind = pPart && pPart->m_dwPartType == PARTTYPE_ENUM && IsWholeRef(t) ? VALUEKIND_REF_ELEM_VALUE
                                                                                  : VALUEKIND_PLAIN;
            break;
        }
        case ITEMTYPE_DATA:
            kind = ClassifyData(item, t);
            break;
        case ITEMTYPE_ARGUMENT:
        case ITEMTYPE_RELATED_ELE:
            kind = VALUEKIND_PART_REF;
            break;
        case ITEMTYPE_REF:
            kind = VALUEKIND_ELEM_REF;
            break;
        case ITEMTYPE_TARGET:
            kind = t.contains(QLatin1Char('*')) ? VALUEKIND_LIST : VALUEKIND_ELEM_REF;
            break;
        case ITEMTYPE_INTERLOCK:
        case ITEMTYPE_END_CONDITION:
        case ITEMTYPE_ERR_CONDITION:
            if (HasComparisonAfterFirst(t)
                || (item.m_dwItemType == ITEMTYPE_END_CONDITION && t.startsWith(QLatin1String("WAIT("))
                    && t.endsWith(QLatin1Char(')'))))
                kind = VALUEKIND_CONDITION_EXPR;
            break;
        case ITEMTYPE_REQ_FLAG:
            if (t.indexOf(QLatin1Char('='), 1) >= 0)
                kind = VALUEKIND_ASSIGN_EXPR;
            break;
        case ITEMTYPE_RELATED_METHOD:
        case ITEMTYPE_RELATED_MESSAGE:
            if (HasBracketGroup(t))
                kind = VALUEKIND_MACRO;
            else if (t.startsWith(PREFIX_PRE) || t.startsWith(PREFIX_SEQ) || t.startsWith(PREFIX_POST))
                kind = VALUEKIND_SEQUENCE;
            else
                kind = VALUEKIND_ELEM_REF;
            break;
        default:
            // CONDITIONXVARIABLE and the first CONDITIONn range (57..88).
            if (item.m_dwItemType == ITEMTYPE_CONDITIONXVARIABLE
                || (item.m_dwItemType > ITEMTYPE_CONDITIONVAR_BASE && item.m_dwItemType <= ITEMTYPE_CONDITION_BASE))
                kind = VALUEKIND_REF_ELEM_VALUE;
            break;
        }
    }
    if (kind == VALUEKIND_NONE)
        kind = ClassifyText(t, item);
    return kind;
}

}  // namespace

quint32 CMSF_Profile_ItemInfo::GetValueKind()
{
    // 6.
    if (m_dwValueKind == VALUEKIND_NONE)
        m_dwValueKind = ClassifyValues(*this);
    return m_dwValueKind;
}

quint32 CMSF_Profile_ItemInfo::GetValueKind() const
{
    return m_dwValueKind != VALUEKIND_NONE ? m_dwValueKind : ClassifyValues(*this);
}

void CMSF_Profile_ItemInfo::SplitListValue(CMSF_Profile_ItemArray& array)
{
    SplitListValue(array, 0);
}

void CMSF_Profile_ItemInfo::SplitListValue(CMSF_Profile_ItemArray& array) const
{
    SplitListValue(array, 0);
}

void CMSF_Profile_ItemInfo::SplitListValue(CMSF_Profile_ItemArray& array, int bStrict)
{
    GetValueKind();
    std::as_const(*this).SplitListValue(array, bStrict);
}

void CMSF_Profile_ItemInfo::SplitListValue(CMSF_Profile_ItemArray& array, int bStrict) const
{
    if (GetValueKind() != VALUEKIND_LIST)
        throw CMSF_Profile_InvalidAPICallException();
    if (m_arrData.isEmpty())
        throw CMSF_Profile_InvalidDescException();

    // The caller has deleted the items; only the storage is released.
    array = CMSF_Profile_ItemArray();
    for (const _ST_MSF_PROFILE_DATAINFO& value : std::as_const(m_arrData)) {
        if (!value.strText.contains(QLatin1Char('*'))) {
            NewTempItem(*this, value, array);
            continue;
        }
        // "part.*": one item per element of that part of the own section.
        const QString partLabel = value.strText.section(QLatin1Char('.'), 0, 0);
        // The part's members are built the first time anybody asks, the
        // holder of a const item too.
        const CMSF_Profile_PartInfo* pPart = FindProfileFilePart(OwnSection(*this), partLabel);
        if (!pPart) {
            if (bStrict) {
                DeleteItemInfoArray(array);
                return;
            }
            continue;
        }
        MakeWildcardMembers(*pPart, pPart->m_strLabel, array, [&](const QString& text) -> CMSF_Profile_ItemInfo& {
            return *NewTempItem(*this, {DATAKIND_WILDCARD, text}, array);
        });
    }
}

namespace {

constexpr bool OpensWithReference(QLatin1String tpl)
{
    return tpl.size() >= 3 && tpl.data()[0] == '<' && tpl.data()[1] == '$' && tpl.data()[2] == '(';
}
static_assert(OpensWithReference(TPL_ANY_ASSIGN) && OpensWithReference(TPL_ANY_DATATYPE)
              && OpensWithReference(TPL_ANY_VALUE) && OpensWithReference(TPL_ARGUMENT_ANY_PREFIX));

}  // namespace

namespace {

// Whether the kind of a piece's item follows from its item type, data kind
// and text alone: a NAME and a DATA item are classified by the members and
// parts around them too, and "$(DATA)" (an escape's removal may make one)
// by the profile's notation.
bool KindFollowsFromText(quint32 dwItemType, const QString& text)
{
    return dwItemType != ITEMTYPE_NAME && dwItemType != ITEMTYPE_DATA && !text.contains(QLatin1Char('\\'))
        && !text.contains(PH_DATA);
}

// Gives the pieces' items (one for each piece, in order, just made) the
// kinds kept for their item type and data kind; the first time, classifies
// them and keeps the kinds.
void GiveKeptPieceKinds(const CLabelIndexes::ST_MACRO_PIECES& pieces, quint32 dwItemType, quint32 dwDataKind,
                        const CMSF_Profile_ItemArray& items)
{
    using ST_KINDS = CLabelIndexes::ST_MACRO_PIECES::ST_KINDS;
    const ST_KINDS* pKept = nullptr;
    for (const ST_KINDS& kinds : std::as_const(pieces.kinds)) {
        if (kinds.dwItemType == dwItemType && kinds.dwDataKind == dwDataKind) {
            pKept = &kinds;
            break;
        }
    }
    if (!pKept) {
        ST_KINDS kinds{dwItemType, dwDataKind, {}};
        kinds.kinds.reserve(items.size());
        for (const CMSF_Profile_ItemInfo* pItem : items) {
            kinds.kinds.append(KindFollowsFromText(dwItemType, pItem->m_arrData.first().strText) ? ClassifyValues(*pItem)
                                                                                                  : VALUEKIND_NONE);
        }
        pieces.kinds.append(std::move(kinds));
        pKept = &pieces.kinds.constLast();
    }
    for (qsizetype n = 0; n < items.size() && n < pKept->kinds.size(); ++n) {
        if (pKept->kinds[n] != VALUEKIND_NONE)
            items[n]->m_dwValueKind = pKept->kinds[n];
    }
}

}  // namespace

void ExpandMacroText(const _ST_MSF_PROFILE_DATAINFO& record, QStringList& pieces)
{
    // The text not yet split is the tail of t from `at` on; positions below
    // count from there. Walking the one text, rather than copying each
    // tail, keeps a long chain of tokens linear.
    const QString& t = record.strText;
    qsizetype at = 0;
    qsizetype ltFrom = 0;
    qsizetype gtFrom = 0;
    const auto find = [&t, &at](QChar c, qsizetype from) {
        const qsizetype found = t.indexOf(c, at + from);
        return found < 0 ? found : found - at;
    };
    while (at < t.size()) {
        const qsizetype p = find(QLatin1Char('<'), ltFrom);
        if (p < 0) {
            pieces.append(t.mid(at));
            at = t.size();
        } else if (p > 0 && t.at(at + p - 1) == QLatin1Char('\\')) {
            ltFrom = p + 1;  // an escaped "<" stays part of the text
        } else if (p > 0) {
            pieces.append(t.mid(at, p));
            at += p;
            ltFrom = 0;
            gtFrom = 0;
        } else {
            const qsizetype q = find(QLatin1Char('>'), gtFrom);
            if (q < 0)
                throw CMSF_Profile_InvalidDescException();
            if (q > 0 && t.at(at + q - 1) == QLatin1Char('\\')) {
                gtFrom = q + 1;
                continue;
            }
            // A template begins before the ">": within the first q + its
            // length - 1 characters.
            // Every template opens with "<$(": a token without one there
            // holds none.
            bool bTemplate = false;
            const bool bMayHoldTemplate = q > 0 && QStringView(t).mid(at, q + 2).indexOf(u"<$(") >= 0;
            for (QLatin1String tpl : {TPL_ANY_ASSIGN, TPL_ANY_DATATYPE, TPL_ANY_VALUE, TPL_ARGUMENT_ANY_PREFIX}) {
                if (bMayHoldTemplate && QStringView(t).mid(at, q + tpl.size() - 1).indexOf(tpl) >= 0) {
                    bTemplate = true;
                    break;
                }
            }
            if (bTemplate)
                pieces.append(QLatin1Char('<') + t.mid(at, q + 1));  // the whole template with its brackets
            else
                pieces.append(QLatin1Char('<') + t.mid(at + 1, q - 1));  // the text between the brackets
            at += q + 1;
            gtFrom = 0;
        }
    }
}

void CMSF_Profile_ItemInfo::ExpandMacroValue(CMSF_Profile_ItemArray& array)
{
    GetValueKind();
    std::as_const(*this).ExpandMacroValue(array);
}

void CMSF_Profile_ItemInfo::ExpandMacroValue(CMSF_Profile_ItemArray& array) const
{
    if (GetValueKind() != VALUEKIND_MACRO)
        throw CMSF_Profile_InvalidAPICallException();
    if (m_arrData.isEmpty())
        throw CMSF_Profile_InvalidDescException();

    array = CMSF_Profile_ItemArray();
    const _ST_MSF_PROFILE_DATAINFO& first = m_arrData.first();
    // A check asks for the pieces of one text rule after rule: during a run
    // of finds by index they are split once (the split depends on the text
    // alone) and kept for the run, each piece's mark of a literal taken off
    // once. A text that does not split raises each time it is asked.
    CLabelIndexes::ST_MACRO_PIECES split;
    const CLabelIndexes::ST_MACRO_PIECES* pPieces = &split;
    CLabelIndexes* pIndexes = ActiveLabelIndexes();
    if (pIndexes)
        pPieces = pIndexes->MacroPieces(first.strText);
    if (!pPieces || pPieces == &split) {
        ExpandMacroText(first, split.texts);
        split.literals.reserve(split.texts.size());
        for (QString& piece : split.texts) {
            const bool bLiteral = piece.startsWith(QLatin1Char('<'));
            if (bLiteral)
                piece.remove(0, 1);
            split.literals.append(bLiteral ? 1 : 0);
        }
        pPieces = pIndexes ? &pIndexes->KeepMacroPieces(first.strText, std::move(split)) : &split;
    }

    array.reserve(pPieces->texts.size());
    for (qsizetype n = 0; n < pPieces->texts.size(); ++n) {
        CMSF_Profile_ItemInfo* pItem = NewTempItem(*this, {first.dwDataKind, pPieces->texts[n]}, array);
        pItem->m_dwLiteral = pPieces->literals[n];
    }
    // Kept with the pieces: each piece's kind, as its item of this type and
    // data kind is classified.
    if (pIndexes)
        GiveKeptPieceKinds(*pPieces, m_dwItemType, first.dwDataKind, array);
}

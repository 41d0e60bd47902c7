/*
 * Runs the rules of the item-value group over the entries of a profile, one rule at a time, so a
 * rule has seen all its items before the next one starts. A value rule picks the entries of its
 * own types in RunPass and hands them to Execute, while the required-items rule looks at whole
 * elements and reports directly. Check returns 1 for an accepted item and 0 for a failed one, and
 * leaves in members what SetMessage needs, so SetMessage is meaningful only after a failed Check
 * on the same item. What is required, allowed or compared comes from constant tables keyed by part
 * type.
 */
#include "plugins/profile_format/check/ItemValueRules.h"

#include "model/DataTypeCheck.h"
#include "model/RangeValue.h"
#include "model/RegexMatch.h"
#include "model/ValueExpression.h"
#include "platform/StringTable.h"
#include "plugins/profile_format/check/ItemRuleSupport.h"

#include <algorithm>
#include <iterator>
#include <span>

using namespace ItemRule;

namespace {

enum : qint32 {
    MSG_DOLLAR_IN_TEXT = 40009,
    MSG_OMITTED = 40011,
    MSG_ACCESS_VALUE = 40044,
    MSG_REF_VALUES_DIFFER = 40046,
    MSG_UI_ATTRIBUTE = 40047,
    MSG_WRITE_ORDER = 40048,
    MSG_ERR_CODE = 40059,
    MSG_OFFSET_FORM = 40063,
    MSG_OFFSET_OVERLAP = 40064,
    MSG_ENUM_CODE = 40065,
};

enum : unsigned {
    IDS_EMPTY_VALUE = 41012,
    IDS_OFFSET_SEPARATOR = 41013,
};

constexpr qint32 SEVERITY_WARNING = 1;
constexpr quint32 MAX_WINDOW_NUMBER = 255;
constexpr quint32 MAX_SEQUENCE_NUMBER = 65535;
constexpr quint32 MAX_WRITE_ORDER = 65535;
constexpr quint32 MAX_ERR_CODE = 0xFFFF;

const QLatin1String kHexPrefix{"0x"};
const char* const ERR_CODE_HEX_PATTERN =
    "0x[0-9a-fA-F]{1}|0x[0-9a-fA-F]{2}|0x[0-9a-fA-F]{3}|0x[0-9a-fA-F]{4}";
// One to four hexadecimal digits or exactly eight; no alternative is written for five to seven.
// Decimal codes never come to this pattern.
const char* const ENUM_CODE_HEX_PATTERN = "(0x[0-9a-fA-F]{1,4})|(0x[0-9a-fA-F]{8})";

// ---------------------------------------------------------------- required items

constexpr quint32 kDataType[] = {ITEMTYPE_DATATYPE};
constexpr quint32 kNameDataType[] = {ITEMTYPE_NAME, ITEMTYPE_DATATYPE};
constexpr quint32 kNameDataTypeAccess[] = {ITEMTYPE_NAME, ITEMTYPE_DATATYPE, ITEMTYPE_ACCESS};
constexpr quint32 kName[] = {ITEMTYPE_NAME};
constexpr quint32 kMethodRequired[] = {ITEMTYPE_NAME, ITEMTYPE_TARGET, ITEMTYPE_METHOD_TYPE};
constexpr quint32 kMessageRequired[] = {ITEMTYPE_NAME, ITEMTYPE_TARGET, ITEMTYPE_MESSAGE_TYPE};
constexpr quint32 kOffset[] = {ITEMTYPE_OFFSET};
constexpr quint32 kNameCode[] = {ITEMTYPE_NAME, ITEMTYPE_CODE};
constexpr quint32 kAccess[] = {ITEMTYPE_ACCESS};

// Items always required, and items required unless the element takes them
// from the element its REF names.
struct ST_REQUIRED_ITEMS {
    quint32 dwPartType;
    std::span<const quint32> always;
    std::span<const quint32> unlessRef;
};
// An item under always is demanded even when the element has a REF, such as OFFSET in a STRUCT
// part; NAME and DATATYPE there may come from the referred element. PARTTYPE_CONDITION has no row
// because CheckElement deals with it before the lookup.
constexpr ST_REQUIRED_ITEMS kRequiredItems[] = {
    {PARTTYPE_FILE_INFO, kDataType, {}},
    {PARTTYPE_DEVICE_INFO, kDataType, {}},
    {PARTTYPE_BLOCK_INFO, kDataType, {}},
    {PARTTYPE_COMM_IF_INFO, kDataType, {}},
    {PARTTYPE_BLOCK_INPUT, kNameDataType, {}},
    {PARTTYPE_BLOCK_OUTPUT, kNameDataType, {}},
    {PARTTYPE_BLOCK_PARAMETER, kNameDataTypeAccess, {}},
    {PARTTYPE_BLOCK_COMMAND, kName, {}},
    {PARTTYPE_COMM_IF_INPUT, {}, kNameDataType},
    {PARTTYPE_COMM_IF_OUTPUT, {}, kNameDataType},
    {PARTTYPE_COMM_IF_PARAMETER, {}, kNameDataTypeAccess},
    {PARTTYPE_COMM_IF_COMMAND, {}, kName},
    {PARTTYPE_METHOD, kMethodRequired, {}},
    {PARTTYPE_MESSAGE, kMessageRequired, {}},
    {PARTTYPE_STRUCT, kOffset, kNameDataType},
    {PARTTYPE_ENUM, kNameCode, {}},
    {PARTTYPE_COMMAND_ARGUMENT, kAccess, kNameDataType},
};

// ---------------------------------------------------------------- ACCESS values

constexpr const char* kAccessNa[] = {"NA"};
constexpr const char* kAccessReadWrite[] = {"R", "W", "RW", "NA"};
constexpr const char* kAccessRefresh[] = {"RF", "NA"};

struct ST_ACCESS_VALUES {
    quint32 dwPartType;
    std::span<const char* const> values;
};
// A part type without a row here allows no ACCESS value, so a new part type with that column needs
// a row or all its values are rejected.
constexpr ST_ACCESS_VALUES kAccessValues[] = {
    {PARTTYPE_BLOCK_INPUT, kAccessNa},
    {PARTTYPE_BLOCK_OUTPUT, kAccessNa},
    {PARTTYPE_BLOCK_PARAMETER, kAccessReadWrite},
    {PARTTYPE_COMM_IF_PARAMETER, kAccessReadWrite},
    {PARTTYPE_COMMAND_ARGUMENT, kAccessReadWrite},
    {PARTTYPE_COMM_IF_INPUT, kAccessRefresh},
    {PARTTYPE_COMM_IF_OUTPUT, kAccessRefresh},
};

// ---------------------------------------------------------------- REF lists

constexpr quint32 kRefCommIfInput[] = {ITEMTYPE_LABEL2,  ITEMTYPE_CATEGORY, ITEMTYPE_NAME,   ITEMTYPE_DATATYPE,
                                       ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,    ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT,
                                       ITEMTYPE_ACCESS,  ITEMTYPE_ASSIGN,   ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_COMMENT};
constexpr quint32 kRefCommIfOutput[] = {ITEMTYPE_LABEL2,   ITEMTYPE_CATEGORY,    ITEMTYPE_NAME,   ITEMTYPE_DATATYPE,
                                        ITEMTYPE_DEFAULT,  ITEMTYPE_RANGE,       ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT,
                                        ITEMTYPE_ACCESS,   ITEMTYPE_WRITE_ORDER, ITEMTYPE_ASSIGN, ITEMTYPE_UI_ATTRIBUTE,
                                        ITEMTYPE_COMMENT};
constexpr quint32 kRefCommIfCommand[] = {ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_ARGUMENT,
                                         ITEMTYPE_COMMENT};
constexpr quint32 kRefStruct[] = {ITEMTYPE_LABEL2,  ITEMTYPE_CATEGORY, ITEMTYPE_NAME,    ITEMTYPE_DATATYPE,
                                  ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,    ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT,
                                  ITEMTYPE_OFFSET,  ITEMTYPE_COMMENT};

// The item types compared between the elements of a REF list. Their order is the order of the
// reports, and the last differing one becomes the message of the REF entry itself.
struct ST_REF_COMPARED {
    quint32 dwPartType;
    std::span<const quint32> itemTypes;
};
constexpr ST_REF_COMPARED kRefCompared[] = {
    {PARTTYPE_COMM_IF_INPUT, kRefCommIfInput},
    {PARTTYPE_COMM_IF_OUTPUT, kRefCommIfOutput},
    {PARTTYPE_COMM_IF_PARAMETER, kRefCommIfOutput},
    {PARTTYPE_COMM_IF_COMMAND, kRefCommIfCommand},
    {PARTTYPE_STRUCT, kRefStruct},
};

// Returns the first row for the part type, or nullptr, which callers read differently: nothing
// more is required, no ACCESS value is allowed, or there is nothing to compare in a REF. Callers
// name Row explicitly because it cannot be deduced from a plain array. The pointer leads into the
// table passed in, so that table must outlive it.
template <class Row>
const Row* FindPartRow(std::span<const Row> rows, quint32 partType)
{
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.dwPartType == partType; });
    return it != rows.end() ? &*it : nullptr;
}

bool StartsWithHexPrefix(const QString& text)
{
    // Either case of the x selects hexadecimal reading, so "0X1F" is not treated as a decimal
    // text.
    return text.startsWith(kHexPrefix, Qt::CaseInsensitive);
}

bool IsErrCodeHex(const QString& text)
{
    return RegexMatch(text, QLatin1String(ERR_CODE_HEX_PATTERN)) == 1;
}

// A plain error code: hexadecimal with up to four digits, or decimal.
bool IsErrCodeNumber(const QString& text)
{
    // The prefix alone decides the form: a text starting with it must fit the hexadecimal pattern
    // and is not tried as decimal afterwards.
    if (StartsWithHexPrefix(text))
        return IsErrCodeHex(text);
    return IsWholeUnsignedAtMost(text, 10, MAX_ERR_CODE);
}

bool IsErrCodeRange(CMSF_Profile_ItemInfo* pValue)
{
    _ST_RANGE_INFO range;
    GetRangeBounds(pValue, range);
    // Named locals, so that they hold the two bound items until the function returns; the checks
    // below need only the texts.
    const CTempItem lowerRef(range.pLowerItem);
    const CTempItem upperRef(range.pUpperItem);
    // The lower bound sets the base for both. With "0x10" as lower bound the upper one must fit
    // the hexadecimal pattern too, so "20" is refused there.
    const bool bHex = StartsWithHexPrefix(range.strLower);
    if (bHex && (!IsErrCodeHex(range.strLower) || !IsErrCodeHex(range.strUpper)))
        return false;
    const int base = bHex ? 16 : 10;
    const ST_C_INTEGER lower = ReadCInteger(range.strLower, base);
    const ST_C_INTEGER upper = ReadCInteger(range.strUpper, base);
    // Both texts must be numbers to their end before their values count. Equal bounds form a valid
    // range of one code; a descending range such as 20 to 10 fails.
    return lower.bWhole && upper.bWhole && ToULong(lower) <= MAX_ERR_CODE && ToULong(upper) <= MAX_ERR_CODE
        && ToULong(upper) >= ToULong(lower);
}

// The CODE items of the ENUM part, read in the base the first one sets.
bool IsErrCodeEnum(CMSF_Profile_ItemInfo* pValue)
{
    // A value that leads to no part is invalid, whereas a part that has no CODE items passes,
    // since it holds no code that could be out of range.
    CMSF_Profile_PartInfo* pEnum = pValue->GetNamedPart();
    if (!pEnum)
        return false;
    CMSF_Profile_ItemArray codes;  // the profile's own items
    CollectColumnItems(codes, pEnum, ITEMTYPE_CODE);
    if (codes.isEmpty())
        return true;
    const QString first = FirstText(codes.first());
    const bool bHex = StartsWithHexPrefix(first);
    if (bHex && !IsErrCodeHex(first))
        return false;
    // Only the first code has to fit the hexadecimal pattern; the others need just be whole
    // numbers in the same base. After a first code of "0x10", a code written "20" is therefore
    // read as 32.
    return std::all_of(codes.cbegin(), codes.cend(), [&](const CMSF_Profile_ItemInfo* pCode) {
        return IsWholeUnsignedAtMost(FirstText(pCode), bHex ? 16 : 10, MAX_ERR_CODE);
    });
}

}  // namespace

// ---------------------------------------------------------------- the group

void RunItemValueGroup(CCheckGroup& group)
{
    for (const std::unique_ptr<CCheckMethodBase>& pRule : group.GetRules()) {
        // Value rules choose their entries themselves. A rule of another class gets every entry
        // through Execute, unfiltered.
        if (auto* pValueRule = dynamic_cast<CCheckItemValueRule*>(pRule.get())) {
            pValueRule->RunPass(group.GetItems());
            continue;
        }
        for (CCheckItemInfo* pEntry : group.GetItems())
            pRule->Execute(pEntry);
    }
}

void CCheckItemValueRule::RunPass(const CCheckItemInfoArray& items)
{
    // The entry's own copy of the type: the item is read only when it is one.
    for (CCheckItemInfo* pEntry : items) {
        // The Check methods use CurrentItem() without a null test and rely on this condition, as
        // well as on the item being of one of their types.
        if (pEntry && pEntry->m_pItem && IsOwnItemType(pEntry->m_dwItemType))
            Execute(pEntry);
    }
}

// ---------------------------------------------------------------- "$()" in free texts

bool CCheckProhibitionDollarItem::IsOwnItemType(quint32 itemType) const
{
    return itemType == ITEMTYPE_CATEGORY || itemType == ITEMTYPE_NAME || itemType == ITEMTYPE_COMMENT
        || itemType == ITEMTYPE_COMMENT1 || itemType == ITEMTYPE_COMMENT2 || itemType == ITEMTYPE_DATA;
}

int CCheckProhibitionDollarItem::Check()
{
    const CMSF_Profile_ItemInfo* pItem = CurrentItem();
    // There these are references indeed.
    if (pItem->m_dwItemType == ITEMTYPE_NAME && PartTypeOf(pItem) == PARTTYPE_ENUM)
        return 1;
    if (pItem->m_dwItemType == ITEMTYPE_DATA && PartTypeOf(pItem) == PARTTYPE_COMM_IF_INFO
        && pItem->m_pParentElem->m_strLabel == QLatin1String("ReadVersionType"))
        return 1;
    // Escaped characters are taken out before the search, so that only an unescaped "$(" counts.
    // In "a$(b)" the opening stands at 1 and the bracket at 4, which fails; "a$(b" has no closing
    // bracket and passes.
    static constexpr const char* kEscapes[] = {"\\(", "\\)", "\\$"};
    const QString text = WithoutEscapes(pItem->GetValueText(), kEscapes);
    const qsizetype open = text.indexOf(u"$(");
    return open >= 0 && text.indexOf(QLatin1Char(')')) > open ? 0 : 1;
}

void CCheckProhibitionDollarItem::SetMessage()
{
    SetMessageId(MSG_DOLLAR_IN_TEXT);
    // Set here because this rule only warns; the other rules in this group leave the severity as
    // it is.
    m_pCheckItem->Message().nSeverity = SEVERITY_WARNING;
}

// ---------------------------------------------------------------- required items

bool CCheckRequiredItems::IsOwnItemType(quint32 itemType) const
{
    return itemType == ITEMTYPE_LABEL;
}

void CCheckRequiredItems::RunPass(const CCheckItemInfoArray& items)
{
    // Not through Execute: every element is looked at, whatever the
    // earlier groups made of its label.
    for (CCheckItemInfo* pEntry : items) {
        if (!pEntry || !pEntry->m_pItem || !IsOwnItemType(pEntry->m_dwItemType))
            continue;
        // One look per element: a LABEL item stored in an element, should a
        // file hold one, does not count a second time.
        const CMSF_Profile_ElemInfo* pElem = pEntry->m_pItem->m_pParentElem;
        if (pElem && !pElem->m_arrItems.contains(pEntry->m_pItem))
            CheckElement(pEntry);
    }
}

// Reports the missing items of one element in a fixed order: its label, then the items always
// required, then those a REF could supply. Nothing is returned, and several messages may come from
// one call. An entry whose item has no element or part is passed over.
void CCheckRequiredItems::CheckElement(CCheckItemInfo* pLabelEntry)
{
    const CMSF_Profile_ElemInfo* pElem = pLabelEntry->m_pItem->m_pParentElem;
    const CMSF_Profile_PartInfo* pPart = pElem ? pElem->m_pParentPart : nullptr;
    if (!pPart)
        return;
    const quint32 partType = pPart->m_dwPartType;
    const QString partTypeName = GetPartTypeName(partType);
    auto report = [&](quint32 itemType) {
        AddElementMessageWithArgs(pElem, itemType, MSG_OMITTED, {partTypeName, GetItemTypeName(itemType)});
    };

    if (partType != PARTTYPE_CONDITION && FirstText(pLabelEntry->m_pItem).isEmpty()) {
        // Execute is bypassed for this rule, so the entry has to be marked as failed by hand.
        pLabelEntry->m_nValid = 0;
        report(ITEMTYPE_LABEL);
    }
    // Rows of a condition table need no label, and none of the table-driven requirements apply to
    // them.
    if (partType == PARTTYPE_CONDITION) {
        // The variables of a condition table stand in its first row.
        if (pLabelEntry->m_nElemPosition != 0)
            return;
        // Variables are numbered from 1 and at most 32 are looked at. A condition number of 3
        // checks ITEMTYPE_CONDITIONVAR_BASE + 1 to + 3, and one of 40 stops at + 32.
        const quint32 count = std::min<quint32>(pPart->m_dwConditionNumber, 32);
        for (quint32 n = 1; n <= count; ++n) {
            if (IsOmitted(FindColumnItem(pElem, ITEMTYPE_CONDITIONVAR_BASE + n)))
                report(ITEMTYPE_CONDITIONVAR_BASE + n);
        }
        return;
    }
    const ST_REQUIRED_ITEMS* pRow = FindPartRow<ST_REQUIRED_ITEMS>(kRequiredItems, partType);
    if (!pRow)
        return;
    for (quint32 itemType : pRow->always) {
        if (IsOmitted(FindColumnItem(pElem, itemType)))
            report(itemType);
    }
    // With a REF given, the remaining items may come from the referred element. A STRUCT element
    // with a REF but no OFFSET or NAME is thus reported for OFFSET alone; without the REF it is
    // reported for both.
    if (!IsOmitted(FindColumnItem(pElem, ITEMTYPE_REF)))
        return;
    for (quint32 itemType : pRow->unlessRef) {
        if (IsOmitted(FindColumnItem(pElem, itemType)))
            report(itemType);
    }
}

// ---------------------------------------------------------------- ACCESS

int CheckAccessValue(CMSF_Profile_ItemInfo* pItem, quint32 partType)
{
    const QString value = pItem->GetValueText();
    if (value.isEmpty())
        return 0;
    const ST_ACCESS_VALUES* pRow = FindPartRow<ST_ACCESS_VALUES>(kAccessValues, partType);
    if (!pRow)
        return 0;
    // The comparison is exact and respects case: in a block parameter "RW" passes, "rw" does not.
    return std::any_of(pRow->values.begin(), pRow->values.end(),
                       [&](const char* allowed) { return value == QLatin1String(allowed); })
               ? 1
               : 0;
}

bool CCheckAccessItem::IsOwnItemType(quint32 itemType) const
{
    return itemType == ITEMTYPE_ACCESS;
}

int CCheckAccessItem::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    // The rule object is reused for the next item, so a value from an earlier failure must not
    // reach this item's message.
    m_strValue.clear();
    const quint32 partType = PartTypeOf(pItem);
    if (pItem->GetValueKind() != VALUEKIND_CONDITION_REF) {
        if (CheckAccessValue(pItem, partType))
            return 1;
        m_strValue = pItem->GetValueText();
        return 0;
    }
    // Through a condition: every result the condition can give.
    _ST_MSF_PROFILE_CONDITION_RESULT_TABLE table;
    // The results are judged by the part type of the item that refers to the condition, not by
    // where the results are stored. Rows without a result are skipped, and the first result that
    // is not allowed ends the check and is the one named.
    pItem->GetConditionResultItems(table);
    for (const _ST_MSF_PROFILE_CONDITION_RESULT_DATA& row : std::as_const(table.arrRows)) {
        if (row.pResult && !CheckAccessValue(row.pResult, partType)) {
            m_strValue = row.pResult->GetValueText();
            return 0;
        }
    }
    return 1;
}

void CCheckAccessItem::SetMessage()
{
    SetMessageId(MSG_ACCESS_VALUE);
    AddArgument(GetPartTypeName(PartTypeOf(CurrentItem())));
    // An empty value would leave a gap in the message, so a text from the string table takes its
    // place.
    AddArgument(m_strValue.isEmpty() ? LoadResourceString(IDS_EMPTY_VALUE) : m_strValue);
}

// ---------------------------------------------------------------- REF

bool CCheckRefItem::IsOwnItemType(quint32 itemType) const
{
    return itemType == ITEMTYPE_REF;
}

int CCheckRefItem::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    m_arrItemTypes.clear();
    // Elements can disagree only if several are named, so a value that is not a list passes at
    // once.
    if (pItem->GetValueKind() != VALUEKIND_LIST)
        return 1;
    const ST_REF_COMPARED* pRow = FindPartRow<ST_REF_COMPARED>(kRefCompared, PartTypeOf(pItem));
    if (!pRow)
        return 1;

    // Holds the items made by splitting the list for the rest of the function. The elements
    // collected in referred belong to the profile and are not held here.
    CTempItems temps;
    pItem->SplitListValue(temps.m_arrItems);
    CMSF_Profile_ElemArray referred;
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(temps.m_arrItems)) {
        if (pValue->GetValueKind() != VALUEKIND_ELEM_REF)
            continue;
        // References that lead to no element are left out rather than failed; if none is left, the
        // item passes.
        if (CMSF_Profile_ElemInfo* pElem = pValue->GetRefElem())
            referred.append(pElem);
    }
    if (referred.isEmpty())
        return 1;

    const CMSF_Profile_ElemInfo* pOwnElem = pItem->m_pParentElem;
    for (quint32 itemType : pRow->itemTypes) {
        // The element's own value decides; the referred ones do not matter.
        if (!IsOmitted(FindColumnItem(pOwnElem, itemType)))
            continue;
        // Comparing with the first element is enough, since all agree exactly when each equals the
        // first. With a single referred element the range after it is empty and nothing differs.
        // Only the first text of each item is compared.
        const QString first = FirstText(FindColumnItem(referred.first(), itemType));
        const bool bDiffers = std::any_of(referred.cbegin() + 1, referred.cend(), [&](const CMSF_Profile_ElemInfo* p) {
            return FirstText(FindColumnItem(p, itemType)) != first;
        });
        if (bDiffers)
            m_arrItemTypes.append(itemType);
    }
    return m_arrItemTypes.isEmpty() ? 1 : 0;
}

void CCheckRefItem::SetMessage()
{
    SetMessageId(MSG_REF_VALUES_DIFFER);
    if (m_arrItemTypes.isEmpty())
        return;
    // One message per differing item, each pointing at that item; the last
    // is the message of this entry.
    const CMSF_Profile_ElemInfo* pElem = CurrentItem()->m_pParentElem;
    // Stops before the last type. With NAME, RANGE and COMMENT differing, NAME and RANGE get
    // messages of their own and COMMENT is set on the entry below.
    for (qsizetype i = 0; i + 1 < m_arrItemTypes.size(); ++i)
        AddElementMessage(pElem, m_arrItemTypes[i], MSG_REF_VALUES_DIFFER);
    m_pCheckItem->Message().nItemType = qint32(m_arrItemTypes.last());
}

// ---------------------------------------------------------------- UI_ATTRIBUTE, WRITE_ORDER

int CheckUIAttributeValue(CMSF_Profile_ItemInfo* pItem)
{
    const QString text = pItem->GetValueText();
    if (!text.startsWith(QLatin1Char('<')))
        return 0;
    const qsizetype close = text.indexOf(QLatin1Char('>'));
    // At least one character must stand between the brackets: in "<1>" the closing one is at 2, in
    // "<>" at 1.
    if (close < 2)
        return 0;
    if (close != text.size() - 1) {
        const QString rest = text.mid(close + 1);
        // The first closing bracket of the rest must also be its last character, which bars a
        // third group and trailing text. After "<1>", the rest "<2>" passes, but in "<2><3>" the
        // bracket is found at 2 instead of 5.
        if (!rest.startsWith(QLatin1Char('<')) || rest.indexOf(QLatin1Char('>')) != rest.size() - 1)
            return 0;
    }
    CTempItems parts;
    // The brackets have been checked on the raw text; the numbers are taken from the expanded
    // parts, the first as window number and the second, if there is one, as sequence.
    pItem->ExpandMacroValue(parts.m_arrItems);
    if (parts.m_arrItems.isEmpty() || parts.m_arrItems.size() > 2)
        return 0;
    if (!IsWholeUnsignedAtMost(FirstText(parts.m_arrItems[0]), 10, MAX_WINDOW_NUMBER))
        return 0;
    if (parts.m_arrItems.size() == 2) {
        const QString sequence = FirstText(parts.m_arrItems[1]);
        // The dash is accepted only as sequence; a window number has to be a number.
        if (sequence != QLatin1String("-") && !IsWholeUnsignedAtMost(sequence, 10, MAX_SEQUENCE_NUMBER))
            return 0;
    }
    return 1;
}

bool CCheckUIAttributeItem::IsOwnItemType(quint32 itemType) const
{
    return itemType == ITEMTYPE_UI_ATTRIBUTE;
}

int CCheckUIAttributeItem::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (pItem->GetValueKind() != VALUEKIND_LIST)
        return CheckUIAttributeValue(pItem);
    CTempItems temps;
    pItem->SplitListValue(temps.m_arrItems);
    // One bad value fails the whole list, and the message does not say which one it was.
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(temps.m_arrItems)) {
        if (!CheckUIAttributeValue(pValue))
            return 0;
    }
    return 1;
}

void CCheckUIAttributeItem::SetMessage()
{
    SetMessageId(MSG_UI_ATTRIBUTE);
}

bool CCheckWriteOrderItem::IsOwnItemType(quint32 itemType) const
{
    return itemType == ITEMTYPE_WRITE_ORDER;
}

int CCheckWriteOrderItem::Check()
{
    return IsWholeUnsignedAtMost(CurrentItem()->GetValueText(), 10, MAX_WRITE_ORDER) ? 1 : 0;
}

void CCheckWriteOrderItem::SetMessage()
{
    SetMessageId(MSG_WRITE_ORDER);
}

// ---------------------------------------------------------------- ERR_CODE_RANGE

bool CCheckErrCodeRangeItem::IsOwnItemType(quint32 itemType) const
{
    return itemType == ITEMTYPE_ERR_CODE_RANGE;
}

int CCheckErrCodeRangeItem::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    CTempItems temps;
    // Starts with the item itself so that single values and lists share one loop. Items go into
    // temps only in the list case, because pItem belongs to the profile and must not be held as a
    // temporary.
    CMSF_Profile_ItemArray values{pItem};
    if (pItem->GetValueKind() == VALUEKIND_LIST) {
        pItem->SplitListValue(values);
        temps.m_arrItems.append(values);
    }
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(values)) {
        bool bValid = false;
        switch (pValue->GetValueKind()) {
        case VALUEKIND_PLAIN:
            bValid = IsErrCodeNumber(pValue->GetPlainValue());
            break;
        case VALUEKIND_RANGE:
            bValid = IsErrCodeRange(pValue);
            break;
        case VALUEKIND_ENUM_REF:
            bValid = IsErrCodeEnum(pValue);
            break;
        // Any other kind of value leaves bValid false and so fails the item.
        default:
            break;
        }
        if (!bValid)
            return 0;
    }
    return 1;
}

void CCheckErrCodeRangeItem::SetMessage()
{
    SetMessageId(MSG_ERR_CODE);
}

// ---------------------------------------------------------------- OFFSET

bool CCheckStructOffsetItem::IsOwnItemType(quint32 itemType) const
{
    return itemType == ITEMTYPE_OFFSET;
}

// Turns the offset into a start bit, adds the size of the data type and compares the result with
// the members accepted so far. Those stay in m_arrOffsets from call to call, so the outcome
// depends on the order of the items, and checking the same member twice would make it collide with
// its own entry.
int CCheckStructOffsetItem::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    m_nMessageId = 0;
    const QString text = pItem->GetValueText();
    const QString separator = LoadResourceString(IDS_OFFSET_SEPARATOR);
    // An empty separator text would be found at any position, so it is treated as not found, and
    // the offset then fails for its form.
    const qsizetype dot = separator.isEmpty() ? -1 : text.indexOf(separator);
    // Something must stand on both sides of the separator: with ".", both ".3" and "1A." are
    // refused.
    if (dot < 1 || dot + separator.size() >= text.size()) {
        m_nMessageId = MSG_OFFSET_FORM;
        return 0;
    }
    // Bytes and the bit digit make one hexadecimal number of bits.
    QString digits = text;
    // With "." as separator, "1A.3" becomes "1A3", read as 0x1A3, which is 419. With one digit
    // after the separator, each step of the part before it therefore counts 16.
    digits.remove(separator);
    const ST_C_INTEGER start = ReadCInteger(digits, 16);
    if (!start.bWhole) {
        m_nMessageId = MSG_OFFSET_FORM;
        return 0;
    }

    const CMSF_Profile_ElemInfo* pElem = pItem->m_pParentElem;
    const CMSF_Profile_ItemInfo* pDataType = FindColumnItem(pElem, ITEMTYPE_DATATYPE);
    // A member that takes its data type from its REF is laid out with the type of the element
    // referred to.
    if (!pDataType) {
        const CMSF_Profile_ElemInfo* pBase = pElem->GetRefTarget();
        pDataType = FindColumnItem(pBase, ITEMTYPE_DATATYPE);
    }
    // Without a data type there is nothing to lay out; the missing item is
    // reported by the required-items check.
    if (!pDataType)
        return 1;
    // The bit size is looked up from a plain type name, so any other kind of value cannot be
    // placed and gets the overlap message.
    if (pDataType->GetValueKind() != VALUEKIND_PLAIN) {
        m_nMessageId = MSG_OFFSET_OVERLAP;
        return 0;
    }
    const quint64 startBit = ToULong(start);
    const quint64 endBit = startBit + GetDataTypeBitSize(pDataType->GetPlainValue());

    const CMSF_Profile_PartInfo* pPart = pElem->m_pParentPart;
    const bool bOverlaps = std::any_of(m_arrOffsets.cbegin(), m_arrOffsets.cend(), [&](const _ST_PART_OFFSET& o) {
        // The end bit is exclusive, so neighbours may touch. After a member covering 0 to 16, one
        // starting at 16 passes and one starting at 15 overlaps. Members of other parts are
        // ignored, as each part has its own layout.
        return o.pPart == pPart && o.qwStartBit < endBit && startBit < o.qwEndBit;
    });
    if (bOverlaps) {
        m_nMessageId = MSG_OFFSET_OVERLAP;
        return 0;
    }
    // Only accepted members are recorded, so a refused one does not make later members fail as
    // well.
    m_arrOffsets.append({pPart, startBit, endBit});
    return 1;
}

void CCheckStructOffsetItem::SetMessage()
{
    SetMessageId(m_nMessageId);
}

// ---------------------------------------------------------------- CODE

bool CCheckEnumCodeItem::IsOwnItemType(quint32 itemType) const
{
    return itemType == ITEMTYPE_CODE;
}

int CCheckEnumCodeItem::Check()
{
    const QString text = CurrentItem()->GetValueText();
    int base = 10;
    if (StartsWithHexPrefix(text)) {
        // The prefix commits the text to hexadecimal, so the number of digits is checked here,
        // before the value is read.
        if (!RegexMatch(text, QLatin1String(ENUM_CODE_HEX_PATTERN)))
            return 0;
        base = 16;
    }
    const ST_C_INTEGER number = ReadCInteger(text, base);
    if (!number.bWhole)
        return 0;
    qint32 value = 0;
    // Only the answer whether the number fits a signed 32-bit integer is used, not the value
    // itself.
    if (ToLong(number, value))
        return 1;
    // Above the signed range a code may still be an unsigned 32-bit one.
    return !number.bNegative && number.qwMagnitude <= 0xFFFFFFFFull ? 1 : 0;
}

void CCheckEnumCodeItem::SetMessage()
{
    SetMessageId(MSG_ENUM_CODE);
}

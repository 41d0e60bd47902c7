/*
 * Judges the references written in one profile item: whether what they name exists, whether its
 * kind is permitted, and whether it lies in a permitted part type and section. Most Check()
 * methods pass an item with 1 when their static table does not list it, then split its value and
 * test the pieces, returning 0 at the first failure. Where a message needs details, Check() clears
 * members on entry and fills them on failure, so SetMessage() must follow a failing Check() on the
 * same object. Splitting creates temporary items that a local CTempItems takes over, so pieces
 * must not be kept beyond that function.
 */
#include "plugins/profile_format/check/ReferenceRules.h"

#include "model/NodeParents.h"
#include "model/ProfileException.h"
#include "model/RangeValue.h"
#include "model/ReferenceResolution.h"
#include "model/RegexMatch.h"
#include "model/ValueExpression.h"
#include "platform/StringTable.h"
#include "plugins/profile_format/check/ItemRuleSupport.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

using namespace ItemRule;

namespace {

enum : qint32 {
    // Takes one argument, the word for what is missing. CCheckReferExist::SetMessage() and
    // ReportMissingResultEnum() both supply it, so a change to the message's arguments affects
    // both.
    MSG_REFERENCE_MISSING = 40001,
    MSG_DOLLAR_REFERENCE_MISSING = 40002,
    // Takes three arguments in a fixed order: the item's part type, the item type, and the
    // permitted part types.
    MSG_WRONG_TARGET_PART = 40003,
    MSG_WRONG_REFERENCE_KIND = 40004,
    MSG_METHOD_OTHER_SECTION = 40005,
    MSG_COMMON_OTHER_SECTION = 40006,
    MSG_ARGUMENT_REF_SET = 40066,
    MSG_SET_VALUE = 40110,
    MSG_PROHIBITED_REFERENCE = 40091,
    MSG_BAD_CONDITION_VARIABLE = 40105,
};

// What a missing reference is said to be.
enum : unsigned {
    // Resource ids, turned into text by LoadResourceString() when a failure is recorded; the text
    // becomes the argument of MSG_REFERENCE_MISSING.
    IDS_WHAT_ITEM = 41005,
    IDS_WHAT_ELEMENT = 41014,
    IDS_WHAT_PART = 41015,
};

// Placeholders that stand where an element reference is expected. The existence rule lets them
// through before it tries to resolve them, and the relation rule accepts them for methods and
// messages when no element is found.
const QLatin1String kSeqTarget{"SEQ_TARGET"};
const QLatin1String kParentTarget{"PARENT_TARGET"};

// An element label and VALUE, behind the label of a part, or of a section
// and a part.
const char* const CONDITION_VARIABLE_PATTERN = "^((([^.]{1,}\\.[^.]{1,}\\.)|[^.]{1,}\\.)[^.]{1,}\\.VALUE)$";

// Numbered columns are base + n with n from 1 to 32, so both limits are inclusive and the base
// itself is no column.
constexpr quint32 FIRST_CONDITION_VARIABLE = ITEMTYPE_CONDITIONVAR_BASE + 1;
constexpr quint32 LAST_CONDITION_VARIABLE = ITEMTYPE_CONDITIONVAR_BASE + 32;
// Start of a span in the "$(...)" table that ends at LAST_RESULT, so that row relies on condition
// cells being numbered below the results.
constexpr quint32 FIRST_CONDITION_CELL = ITEMTYPE_CONDITION_BASE + 1;
constexpr quint32 FIRST_RESULT = ITEMTYPE_RESULT_BASE + 1;
constexpr quint32 LAST_RESULT = ITEMTYPE_RESULT_BASE + 32;

// The kinds that CCheckAllItemRefMethod judges. Part and element references are not among them and
// pass that rule untouched.
bool IsReferenceKind(quint32 kind)
{
    return kind == VALUEKIND_ENUM_REF || kind == VALUEKIND_STRUCT_REF || kind == VALUEKIND_CONDITION_REF;
}

// ---------------------------------------------------------------- value helpers

// The part a part, structure or enumeration reference names; null for
// another kind or when it names nothing.
CMSF_Profile_PartInfo* ReferencedPart(CMSF_Profile_ItemInfo* pValue, quint32 kind)
{
    // Each kind has its own lookup. Since an unsupported kind gives the same null as a missing
    // part, callers filter the kind before they read null as "missing".
    switch (kind) {
    case VALUEKIND_PART_REF:
        return pValue->GetRefPart();
    case VALUEKIND_STRUCT_REF:
        return pValue->GetStructRefPart();
    case VALUEKIND_ENUM_REF:
        return pValue->GetNamedPart();
    default:
        return nullptr;
    }
}

// The CONDITION part of a condition reference, with the result number.
CMSF_Profile_PartInfo* ResultPart(CMSF_Profile_ItemInfo* pValue, quint32& number)
{
    // Zeroed first, so a lookup that finds nothing and leaves the number alone yields 0, which
    // HasResult() rejects.
    number = 0;
    return pValue->GetResultRefPart(number);
}

bool HasResult(const CMSF_Profile_PartInfo* pPart, quint32 number)
{
    // Results count from 1: a part with three results accepts 1, 2 and 3 and refuses 0 and 4. A
    // null part has none.
    return pPart && number >= 1 && number <= pPart->m_dwResultNumber;
}

// The element a sequence value's target names; null when there is no
// target or it is no element reference that resolves.
CMSF_Profile_ElemInfo* SequenceTargetElem(CMSF_Profile_ItemInfo* pValue)
{
    // The target item is held only until this function returns, while the element found through it
    // is handed out and has to outlive it.
    const CTempItem target(pValue->GetSequenceTarget().second);
    if (!target.Get() || target.Get()->GetValueKind() != VALUEKIND_ELEM_REF)
        return nullptr;
    return target.Get()->GetRefElem();
}

// The member element of a "#" reference; null when it cannot be resolved.
CMSF_Profile_ElemInfo* StructMember(CMSF_Profile_ItemInfo* pValue)
{
    // An exception while the address is worked out means the same to the callers as an unresolved
    // member, so it becomes null here instead of ending the whole check. The address text itself
    // is not used.
    try {
        QString address;
        CMSF_Profile_ElemInfo* pMember = nullptr;
        pValue->GetStructMemberAddress(address, pMember);
        return pMember;
    } catch (...) {
        return nullptr;
    }
}

// Bounds of a range that are value references, as temporary items.
void RangeReferenceBounds(CMSF_Profile_ItemInfo* pRange, CTempItems& temps, CMSF_Profile_ItemArray& bounds)
{
    // Each bound found goes into both lists: temps takes it over, bounds is what the caller
    // iterates. The pointers in bounds are therefore usable only as long as temps lives. A range
    // with a reference on one side only adds one item.
    _ST_RANGE_INFO range;
    GetRangeBounds(pRange, range);
    for (CMSF_Profile_ItemInfo* pBound : {range.pLowerItem, range.pUpperItem}) {
        if (pBound) {
            temps.m_arrItems.append(pBound);
            bounds.append(pBound);
        }
    }
}

// Needs only the count of reference bounds, so the temporary items can end with this call.
bool RangeHasVariableBound(CMSF_Profile_ItemInfo* pRange)
{
    CTempItems temps;
    CMSF_Profile_ItemArray bounds;
    RangeReferenceBounds(pRange, temps, bounds);
    return !bounds.isEmpty();
}

// Lists, macros, condition expressions and bit conditions taken apart into
// the values they are made of; other items stand for themselves.
CMSF_Profile_ItemArray ExpressionValues(CMSF_Profile_ItemInfo* pItem, quint32 kind, CTempItems& temps)
{
    CMSF_Profile_ItemArray values;
    // The first three kinds yield one item for each component, while a bit condition yields just
    // its name item. One level is taken apart: a range or bit condition inside a list comes back
    // whole, and the callers handle it themselves.
    switch (kind) {
    case VALUEKIND_LIST:
        pItem->SplitListValue(values);
        break;
    case VALUEKIND_MACRO:
        pItem->ExpandMacroValue(values);
        break;
    case VALUEKIND_CONDITION_EXPR:
        pItem->SplitWaitCondition(values);
        break;
    case VALUEKIND_ASSIGN_EXPR:
        // The name is released from the returned structure because that structure ends with this
        // statement and would take the item with it.
        values.append(pItem->GetBitCondition().pNameItem.release());
        break;
    default:
        // Returns early so that the profile's own item never enters temps, which is meant for
        // items created by the split.
        return {pItem};
    }
    temps.m_arrItems.append(values);
    return values;
}

// ---------------------------------------------------------------- tables

using S = ST_ITEM_SEEN;
constexpr quint32 CI = SECTION_COMM_IF;
constexpr quint32 CB = SECTION_COMM_IF_BLOCK;

// A row gives a section, a span of part types and a span of item types, so spans depend on the
// numeric order of the enumerators. CCheckReferExist passes whatever is not covered here, so a
// case added to ReferExistValue() has no effect until a row includes its item type.
constexpr S kReferExistRows[] = {
    {CB, PARTTYPE_BLOCK_INPUT, PARTTYPE_BLOCK_PARAMETER, ITEMTYPE_DATATYPE, ITEMTYPE_DATATYPE},
    {CB, PARTTYPE_BLOCK_INPUT, PARTTYPE_BLOCK_PARAMETER, ITEMTYPE_RANGE, ITEMTYPE_ACCESS},
    {CB, PARTTYPE_BLOCK_COMMAND, PARTTYPE_BLOCK_COMMAND, ITEMTYPE_ARGUMENT, ITEMTYPE_ARGUMENT},
    {CB, PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_PARAMETER, ITEMTYPE_DATATYPE, ITEMTYPE_DATATYPE},
    {CB, PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_PARAMETER, ITEMTYPE_RANGE, ITEMTYPE_RANGE},
    {CB, PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_PARAMETER, ITEMTYPE_REF, ITEMTYPE_REF},
    {CB, PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_COMMAND_ARGUMENT, ITEMTYPE_DATATYPE, ITEMTYPE_DATATYPE},
    {CB, PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_COMMAND_ARGUMENT, ITEMTYPE_RANGE, ITEMTYPE_RANGE},
    {CB, PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_COMMAND_ARGUMENT, ITEMTYPE_REF, ITEMTYPE_REF},
    {CB, PARTTYPE_COMM_IF_COMMAND, PARTTYPE_COMM_IF_COMMAND, ITEMTYPE_ARGUMENT, ITEMTYPE_ARGUMENT},
    {CB, PARTTYPE_COMM_IF_COMMAND, PARTTYPE_COMM_IF_COMMAND, ITEMTYPE_REF, ITEMTYPE_REF},
    {CB, PARTTYPE_METHOD, PARTTYPE_MESSAGE, ITEMTYPE_TARGET, ITEMTYPE_TARGET},
    {CB, PARTTYPE_METHOD, PARTTYPE_MESSAGE, ITEMTYPE_ERR_CODE_RANGE, ITEMTYPE_ERR_CODE_RANGE},
    {CB, PARTTYPE_METHOD, PARTTYPE_METHOD, ITEMTYPE_RELATED_METHOD, ITEMTYPE_RELATED_METHOD},
    {CB, PARTTYPE_MESSAGE, PARTTYPE_MESSAGE, ITEMTYPE_RELATED_MESSAGE, ITEMTYPE_RELATED_MESSAGE},
    {CB, PARTTYPE_STRUCT, PARTTYPE_STRUCT, ITEMTYPE_DATATYPE, ITEMTYPE_DATATYPE},
    {CB, PARTTYPE_STRUCT, PARTTYPE_STRUCT, ITEMTYPE_RANGE, ITEMTYPE_ACCESS},
    {CB, PARTTYPE_STRUCT, PARTTYPE_STRUCT, ITEMTYPE_REF, ITEMTYPE_REF},
    {CB, PARTTYPE_ENUM, PARTTYPE_ENUM, ITEMTYPE_RELATED_ELE, ITEMTYPE_RELATED_ELE},
    {CB, PARTTYPE_CONDITION, PARTTYPE_CONDITION, FIRST_CONDITION_VARIABLE, LAST_CONDITION_VARIABLE},
};
const CItemSeenTable kReferExistSeen(kReferExistRows);

// The COMM_IF_INFO rows mirror the METHOD to MESSAGE rows: DATA, the register span, and the
// request and response spans appear in both. An item added to one set is not judged in the other
// until it is added there too.
constexpr S kReferExistDollarRows[] = {
    {SECTION_ANY, PARTTYPE_BLOCK_PARAMETER, PARTTYPE_BLOCK_PARAMETER, ITEMTYPE_RANGE, ITEMTYPE_RANGE},
    {SECTION_ANY, PARTTYPE_STRUCT, PARTTYPE_STRUCT, ITEMTYPE_RANGE, ITEMTYPE_RANGE},
    {SECTION_ANY, PARTTYPE_COMM_IF_INFO, PARTTYPE_COMM_IF_INFO, ITEMTYPE_DATA, ITEMTYPE_DATA},
    {SECTION_ANY, PARTTYPE_METHOD, PARTTYPE_MESSAGE, ITEMTYPE_DATA, ITEMTYPE_DATA},
    {SECTION_ANY, PARTTYPE_COMM_IF_INFO, PARTTYPE_COMM_IF_INFO, ITEMTYPE_WRITE_REGISTER, ITEMTYPE_ERR_REGISTER},
    {SECTION_ANY, PARTTYPE_METHOD, PARTTYPE_MESSAGE, ITEMTYPE_WRITE_REGISTER, ITEMTYPE_ERR_REGISTER},
    {SECTION_ANY, PARTTYPE_COMM_IF_INFO, PARTTYPE_COMM_IF_INFO, ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE},
    {SECTION_ANY, PARTTYPE_METHOD, PARTTYPE_MESSAGE, ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE},
    {SECTION_ANY, PARTTYPE_COMM_IF_INFO, PARTTYPE_COMM_IF_INFO, ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RESPONSE_DATATYPE},
    {SECTION_ANY, PARTTYPE_METHOD, PARTTYPE_MESSAGE, ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RESPONSE_DATATYPE},
    {SECTION_ANY, PARTTYPE_CONDITION, PARTTYPE_CONDITION, FIRST_CONDITION_CELL, LAST_RESULT},
};
const CItemSeenTable kReferExistDollarSeen(kReferExistDollarRows);

// The part span is wider than kReferRelations: a STRUCT item is seen here, finds no relation row
// and passes.
constexpr S kProfileReferRelationRows[] = {
    {CI, PARTTYPE_COMM_IF_INPUT, PARTTYPE_STRUCT, ITEMTYPE_REF, ITEMTYPE_REF},
    {CI, PARTTYPE_COMM_IF_INPUT, PARTTYPE_STRUCT, ITEMTYPE_TARGET, ITEMTYPE_TARGET},
};
const CItemSeenTable kProfileReferRelationSeen(kProfileReferRelationRows);

// Stands in for an item span: the rows of kCommonReferRelationRows that use it give 0 and 0 as
// first and last item type.
constexpr quint32 kCommonReferItems[] = {
    ITEMTYPE_DATATYPE,       ITEMTYPE_RANGE,           ITEMTYPE_ARGUMENT,
    ITEMTYPE_RELATED_METHOD, ITEMTYPE_RELATED_MESSAGE, ITEMTYPE_ERR_CODE_RANGE,
};
// MIN_INC to ACCESS are judged for BLOCK_PARAMETER parts only, through a row of their own, because
// the shared item list does not hold them.
constexpr S kCommonReferRelationRows[] = {
    {CB, PARTTYPE_BLOCK_INPUT, PARTTYPE_BLOCK_COMMAND, 0, 0, kCommonReferItems},
    {CB, PARTTYPE_COMM_IF_INPUT, PARTTYPE_STRUCT, 0, 0, kCommonReferItems},
    {CB, PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_COMMAND_ARGUMENT, 0, 0, kCommonReferItems},
    {CB, PARTTYPE_BLOCK_PARAMETER, PARTTYPE_BLOCK_PARAMETER, ITEMTYPE_MIN_INC, ITEMTYPE_ACCESS},
    {CB, PARTTYPE_ENUM, PARTTYPE_ENUM, ITEMTYPE_RELATED_ELE, ITEMTYPE_RELATED_ELE},
};
const CItemSeenTable kCommonReferRelationSeen(kCommonReferRelationRows);

constexpr S kMetMesDifferentReferRows[] = {
    {CI, PARTTYPE_METHOD, PARTTYPE_MESSAGE, ITEMTYPE_TARGET, ITEMTYPE_TARGET},
    {CI, PARTTYPE_METHOD, PARTTYPE_MESSAGE, ITEMTYPE_WRITE_REGISTER, ITEMTYPE_ERR_REGISTER},
    {CI, PARTTYPE_METHOD, PARTTYPE_MESSAGE, ITEMTYPE_RELATED_METHOD, ITEMTYPE_RELATED_METHOD},
    {CI, PARTTYPE_METHOD, PARTTYPE_MESSAGE, ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE},
    {CI, PARTTYPE_METHOD, PARTTYPE_MESSAGE, ITEMTYPE_RESPONSE_DATA, ITEMTYPE_ERR_CODE_RANGE},
};
const CItemSeenTable kMetMesDifferentReferSeen(kMetMesDifferentReferRows);

constexpr S kDifferentSectionReferRows[] = {
    {CB, PARTTYPE_BLOCK_INPUT, PARTTYPE_BLOCK_COMMAND, ITEMTYPE_DATATYPE, ITEMTYPE_DATATYPE},
    {CB, PARTTYPE_BLOCK_INPUT, PARTTYPE_BLOCK_COMMAND, ITEMTYPE_RANGE, ITEMTYPE_RANGE},
    {CB, PARTTYPE_BLOCK_INPUT, PARTTYPE_BLOCK_COMMAND, ITEMTYPE_ARGUMENT, ITEMTYPE_ARGUMENT},
    {CB, PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_COMMAND, ITEMTYPE_DATATYPE, ITEMTYPE_DATATYPE},
    {CB, PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_COMMAND, ITEMTYPE_RANGE, ITEMTYPE_RANGE},
    {CB, PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_COMMAND, ITEMTYPE_ARGUMENT, ITEMTYPE_ARGUMENT},
    {CB, PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_COMMAND_ARGUMENT, ITEMTYPE_DATATYPE, ITEMTYPE_DATATYPE},
    {CB, PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_COMMAND_ARGUMENT, ITEMTYPE_RANGE, ITEMTYPE_RANGE},
    {CB, PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_COMMAND_ARGUMENT, ITEMTYPE_ARGUMENT, ITEMTYPE_ARGUMENT},
    {CB, PARTTYPE_ENUM, PARTTYPE_ENUM, ITEMTYPE_RELATED_ELE, ITEMTYPE_RELATED_ELE},
};
const CItemSeenTable kDifferentSectionReferSeen(kDifferentSectionReferRows);

constexpr S kArgumentRefRows[] = {
    {CB, PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_COMMAND_ARGUMENT, ITEMTYPE_REF, ITEMTYPE_REF},
};
const CItemSeenTable kArgumentRefSeen(kArgumentRefRows);

constexpr S kMultipleNotationRows[] = {
    {SECTION_ANY, PARTTYPE_BLOCK_PARAMETER, PARTTYPE_BLOCK_PARAMETER, ITEMTYPE_MIN_INC, ITEMTYPE_ACCESS},
};
const CItemSeenTable kMultipleNotationSeen(kMultipleNotationRows);

// Which reference kinds an item type may not hold at all.
enum class EConditionRef { Prohibited, OutsideBlockParameter, Allowed };
// One inclusive span of item types and what it refuses. Enumeration and structure references are a
// plain yes or no, while condition references can also depend on the type of the part that holds
// the item.
struct ST_PROHIBITED_KINDS {
    quint32 dwFirstItem;
    quint32 dwLastItem;
    bool bEnumProhibited;
    bool bStructProhibited;
    // OutsideBlockParameter means refused everywhere except in a BLOCK_PARAMETER part.
    EConditionRef eCondition;
};
// The search takes the first row that covers the item type, so with overlapping spans the later
// row would be ignored. By these rows a RANGE may hold an enumeration reference, may not hold a
// structure reference, and may hold a condition reference only in a BLOCK_PARAMETER part.
constexpr ST_PROHIBITED_KINDS kProhibitedKinds[] = {
    {ITEMTYPE_DATATYPE, ITEMTYPE_DATATYPE, true, false, EConditionRef::Prohibited},
    {ITEMTYPE_RANGE, ITEMTYPE_RANGE, false, true, EConditionRef::OutsideBlockParameter},
    {ITEMTYPE_MIN_INC, ITEMTYPE_ACCESS, true, true, EConditionRef::OutsideBlockParameter},
    {ITEMTYPE_ERR_CODE_RANGE, ITEMTYPE_ERR_CODE_RANGE, false, true, EConditionRef::Prohibited},
    {FIRST_RESULT, LAST_RESULT, false, true, EConditionRef::Prohibited},
};
// Used for item types without a row, which may hold none of the three kinds. Its zero span is not
// consulted.
constexpr ST_PROHIBITED_KINDS kProhibitedByDefault = {0, 0, true, true, EConditionRef::Prohibited};

// The part type a REF or TARGET element must lie in, by the item's part type.
struct ST_REFER_RELATION {
    quint32 dwPartType;
    quint32 dwTargetPartType;  // UNKNOW_PART: any communication-interface data part
};
// Inputs and outputs are crossed: an interface input must refer to a block output, and an
// interface output to a block input. Parameters and commands refer to their own counterpart.
constexpr ST_REFER_RELATION kReferRelations[] = {
    {PARTTYPE_COMM_IF_INPUT, PARTTYPE_BLOCK_OUTPUT},
    {PARTTYPE_COMM_IF_OUTPUT, PARTTYPE_BLOCK_INPUT},
    {PARTTYPE_COMM_IF_PARAMETER, PARTTYPE_BLOCK_PARAMETER},
    {PARTTYPE_COMM_IF_COMMAND, PARTTYPE_BLOCK_COMMAND},
    {PARTTYPE_METHOD, PARTTYPE_UNKNOW_PART},
    {PARTTYPE_MESSAGE, PARTTYPE_UNKNOW_PART},
};

// Relies on the interface data part types being numbered consecutively from input to command.
// CCheckProfileReferRelation::Check() walks the same span to name the permitted parts in its
// message.
bool IsCommIfDataPart(quint32 partType)
{
    return partType >= PARTTYPE_COMM_IF_INPUT && partType <= PARTTYPE_COMM_IF_COMMAND;
}

// False for a null element and for one without a parent part, so callers can pass the result of a
// lookup without testing it first.
bool LiesIn(const CMSF_Profile_ElemInfo* pElem, quint32 partType)
{
    return pElem && pElem->m_pParentPart && pElem->m_pParentPart->m_dwPartType == partType;
}

}  // namespace

// ---------------------------------------------------------------- helpers of other groups

namespace {

// Whether one of the values ExpressionValues lists for the item (of that
// kind) is written as a "$(...)" reference, or as a template "<$(...)>".
bool AnyDollarValue(CMSF_Profile_ItemInfo* pItem, quint32 kind, const CMSF_Profile_ItemArray& values)
{
    for (CMSF_Profile_ItemInfo* pValue : values) {
        QString text;
        // For the item itself the caller has already determined the kind, so only split-off values
        // are classified here.
        const quint32 valueKind = pValue == pItem ? kind : pValue->GetValueKind();
        // A range inside a list is judged by its bounds, as the text of a whole range is not
        // itself a reference. A range that is the item itself is dealt with by the callers
        // beforehand.
        if (pValue != pItem && valueKind == VALUEKIND_RANGE) {
            if (RangeHasVariableBound(pValue))
                return true;
            continue;
        }
        // For a bit condition inside an expression only its name can be the reference, so the
        // name's text is tested instead of the whole condition's. A condition that is the item
        // itself was already replaced by its name in ExpressionValues().
        if (pValue != pItem && valueKind == VALUEKIND_ASSIGN_EXPR) {
            // The name item ends with this block, but the text taken from it is a QString of its
            // own and stays valid for the test below.
            const CTempItem name(pValue->GetBitCondition().pNameItem.release());
            text = FirstText(name.Get());
        } else {
            text = FirstText(pValue);
        }
        if (IsWrittenAsReference(text)
            || (text.startsWith(QLatin1String("<$(")) && text.endsWith(QLatin1String(")>"))))
            return true;
    }
    return false;
}

}  // namespace

// Returns 1 or 0, with 0 for a null item. One matching value among many is enough.
int HasDollarReference(CMSF_Profile_ItemInfo* pItem)
{
    if (!pItem)
        return 0;
    const quint32 kind = pItem->GetValueKind();
    // Ranges must be handled before the split: ExpressionValues() would hand the range back whole
    // and its full text would be tested, which misses references in the bounds.
    if (kind == VALUEKIND_RANGE)
        return RangeHasVariableBound(pItem) ? 1 : 0;

    CTempItems temps;
    const CMSF_Profile_ItemArray values = ExpressionValues(pItem, kind, temps);
    return AnyDollarValue(pItem, kind, values) ? 1 : 0;
}

// Takes a list item apart into new single-value items and returns how many were made. A null or
// non-list item and a list without data each throw, both before the array is touched. The new
// items are allocated here and left to the caller to release.
int ResolveSingleReference(CMSF_Profile_ItemInfo* pItem, CMSF_Profile_ItemArray& array)
{
    if (!pItem || pItem->GetValueKind() != VALUEKIND_LIST)
        throw CMSF_Profile_InvalidAPICallException();
    if (pItem->m_arrData.isEmpty())
        throw CMSF_Profile_InvalidDescException();
    // Only empties the array of pointers. Items it still held are not deleted, so the caller must
    // have dealt with them before.
    array.clear();

    // The new item gets the original's item type and parent element, so lookups that start from
    // its element or section work as for the original. The parent is only pointed to and is not
    // told about the new item.
    auto append = [&](quint32 dataKind, const QString& text) {
        auto* pTemp = new CMSF_Profile_ItemInfo(pItem->m_dwItemType);
        pTemp->m_pParentElem = pItem->m_pParentElem;
        pTemp->AddData(dataKind, text);
        array.append(pTemp);
    };

    const QString first = pItem->m_arrData.first().strText;
    // Expansion happens only when the "*" value stands alone. With two or more values, a value
    // containing "*" is copied as written by the loop further down.
    if (pItem->m_arrData.size() == 1 && first.contains(QLatin1Char('*'))) {
        // "part.*": every element of that part, by the part label as written.
        const QString partLabel = first.section(QLatin1Char('.'), 0, 0);
        // For "P1.*" the label is "P1", the text before the first dot, and it is looked up
        // starting from the item's own section.
        const CMSF_Profile_SectionInfo* pSection = SectionOf(pItem);
        // The members a "*" stands for are made as the model makes them (it
        // builds the part's members first).
        const CMSF_Profile_PartInfo* pPart = FindProfileFilePart(pSection, partLabel);
        // A missing part is no exception here: the array stays empty and the count is 0, so
        // callers must tell that case from a successful split.
        if (!pPart)
            return 0;
        // The callback has to return the item it just created, which is the last one in the array
        // because append() adds exactly one at the end.
        MakeWildcardMembers(*pPart, partLabel, array, [&](const QString& text) -> CMSF_Profile_ItemInfo& {
            append(ProfileInnerConst::DATAKIND_WILDCARD, text);
            return *array.last();
        });
        return int(array.size());
    }
    // Each value keeps the data kind it had in the list; it is not worked out again from the text.
    for (const _ST_MSF_PROFILE_DATAINFO& value : std::as_const(pItem->m_arrData))
        append(value.dwDataKind, value.strText);
    return int(array.size());
}

// ---------------------------------------------------------------- all items

int CCheckAllItemRefMethod::Check()
{
    // Only the kind of the whole item is looked at. A reference inside a list or macro is not
    // judged here, since such an item's own kind is the list or macro.
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    const quint32 kind = pItem->GetValueKind();
    if (!IsReferenceKind(kind))
        return 1;
    const quint32 itemType = pItem->m_dwItemType;
    const auto it = std::find_if(std::begin(kProhibitedKinds), std::end(kProhibitedKinds), [&](const auto& row) {
        return itemType >= row.dwFirstItem && itemType <= row.dwLastItem;
    });
    const ST_PROHIBITED_KINDS& row = it != std::end(kProhibitedKinds) ? *it : kProhibitedByDefault;
    // A structure reference in a DATATYPE passes, because that row has bStructProhibited false,
    // while an enumeration reference there returns 0.
    switch (kind) {
    case VALUEKIND_ENUM_REF:
        return row.bEnumProhibited ? 0 : 1;
    case VALUEKIND_STRUCT_REF:
        return row.bStructProhibited ? 0 : 1;
    // Only condition references get here, as IsReferenceKind() let just three kinds through and
    // the other two are handled above. A new kind added there would land in this branch as well.
    default:
        if (row.eCondition == EConditionRef::Prohibited)
            return 0;
        if (row.eCondition == EConditionRef::OutsideBlockParameter)
            return PartTypeOf(pItem) == PARTTYPE_BLOCK_PARAMETER ? 1 : 0;
        return 1;
    }
}

void CCheckAllItemRefMethod::SetMessage()
{
    SetMessageId(MSG_PROHIBITED_REFERENCE);
}

int CCheckItemNotation::Check()
{
    const CMSF_Profile_ItemInfo* pItem = CurrentItem();
    // Items other than the 32 condition variable columns are not subject to this notation and
    // pass.
    if (pItem->m_dwItemType < FIRST_CONDITION_VARIABLE || pItem->m_dwItemType > LAST_CONDITION_VARIABLE)
        return 1;
    // The match result is the verdict itself. "PART.ELEM.VALUE" and "SEC.PART.ELEM.VALUE" match;
    // "ELEM.VALUE" has too few labels and "A.B.C.D.VALUE" too many. This tests the form only;
    // whether the element exists is decided by CCheckReferExist.
    return RegexMatch(pItem->GetValueText(), QLatin1String(CONDITION_VARIABLE_PATTERN));
}

void CCheckItemNotation::SetMessage()
{
    SetMessageId(MSG_BAD_CONDITION_VARIABLE);
}

// ---------------------------------------------------------------- existence

namespace {

// The outcome of one value: go on with the next, let the whole item pass,
// or fail it saying what is missing.
enum class EValueResult { Next, PassItem, Fail };

// nWhat is the resource id of the word for what is missing and carries meaning only together with
// Fail.
struct ST_VALUE_VERDICT {
    EValueResult eResult = EValueResult::Next;
    unsigned nWhat = 0;
};

constexpr ST_VALUE_VERDICT NEXT{EValueResult::Next, 0};
constexpr ST_VALUE_VERDICT PASS_ITEM{EValueResult::PassItem, 0};
constexpr ST_VALUE_VERDICT FailWith(unsigned what)
{
    return {EValueResult::Fail, what};
}

// Reports the first RESULTn cell of the CONDITION part that names an ENUM
// part that does not exist; true when there was one.
bool ReportMissingResultEnum(CMSF_Profile_PartInfo* pCondition, quint32 number)
{
    // The caller has already confirmed with HasResult() that the part is not null and the number
    // is within its results. Only the first missing part is reported, so further ones show up
    // after that one is corrected.
    CMSF_Profile_ElemArray elems;
    pCondition->GetElems(elems);
    // Result 3, for example, is the column ITEMTYPE_RESULT_BASE + 3, looked up in every element of
    // the part.
    const quint32 resultType = ITEMTYPE_RESULT_BASE + number;
    for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        const CMSF_Profile_ItemInfo* pResult = FindColumnItem(pElem, resultType);
        // An absent or empty cell is skipped before its kind is asked for, and cells that hold
        // anything but an enumeration reference cannot miss a part.
        if (!pResult || pResult->m_arrData.isEmpty() || pResult->GetValueKind() != VALUEKIND_ENUM_REF)
            continue;
        if (!pResult->GetNamedPart()) {
            // Attached to the result cell at fault and added directly, because SetMessage() would
            // speak for the item under check, which is a different one.
            AddElementMessageWithArgs(pElem, resultType, MSG_REFERENCE_MISSING,
                                      {LoadResourceString(IDS_WHAT_ITEM)});
            return true;
        }
    }
    return false;
}

// The item's type picks the rule and the value's kind picks the lookup. Kinds that a case does not
// mention go on as NEXT, so this says nothing about whether the kind is allowed there. Condition
// variables are the exception, as they accept a single kind.
ST_VALUE_VERDICT ReferExistValue(CMSF_Profile_ItemInfo* pItem, CMSF_Profile_ItemInfo* pValue)
{
    const quint32 kind = pValue->GetValueKind();
    switch (pItem->m_dwItemType) {
    case ITEMTYPE_DATATYPE:
    case ITEMTYPE_RANGE:
    case ITEMTYPE_ARGUMENT:
    case ITEMTYPE_ERR_CODE_RANGE:
    case ITEMTYPE_RELATED_ELE:
        if (kind == VALUEKIND_PART_REF || kind == VALUEKIND_STRUCT_REF || kind == VALUEKIND_ENUM_REF)
            return ReferencedPart(pValue, kind) ? NEXT : FailWith(IDS_WHAT_PART);
        // A condition reference in a RANGE of another part type is not looked up, because
        // CCheckAllItemRefMethod refuses it there anyway.
        if (kind == VALUEKIND_CONDITION_REF && pItem->m_dwItemType == ITEMTYPE_RANGE
            && PartTypeOf(pItem) == PARTTYPE_BLOCK_PARAMETER) {
            quint32 number = 0;
            CMSF_Profile_PartInfo* pCondition = ResultPart(pValue, number);
            // A missing CONDITION part and a result number out of range are both reported as a
            // missing item, since the reference names a result and not the part as a whole.
            if (!HasResult(pCondition, number))
                return FailWith(IDS_WHAT_ITEM);
            // A broken result is reported where it is written, once.
            if (ReportMissingResultEnum(pCondition, number))
                return PASS_ITEM;
        }
        return NEXT;
    case ITEMTYPE_MIN_INC:
    case ITEMTYPE_ENG_UNIT:
    case ITEMTYPE_ACCESS:
        // Here only the existence of the result is tested. The cells behind it are not searched
        // for missing enumeration parts, as they are for RANGE.
        if (kind == VALUEKIND_CONDITION_REF) {
            quint32 number = 0;
            CMSF_Profile_PartInfo* pCondition = ResultPart(pValue, number);
            return HasResult(pCondition, number) ? NEXT : FailWith(IDS_WHAT_ITEM);
        }
        return NEXT;
    case ITEMTYPE_REF:
    case ITEMTYPE_TARGET:
    case ITEMTYPE_RELATED_METHOD:
    case ITEMTYPE_RELATED_MESSAGE:
        if (kind == VALUEKIND_ELEM_REF) {
            // The placeholders name no element of the profile, so they must be let through before
            // GetRefElem(), which would otherwise make them look missing.
            const QString text = FirstText(pValue);
            if (text == kSeqTarget || text == kParentTarget)
                return NEXT;
            return pValue->GetRefElem() ? NEXT : FailWith(IDS_WHAT_ELEMENT);
        }
        // SequenceTargetElem() gives null also when the target is something other than an element
        // reference, so such a sequence is reported as a missing element too.
        if (kind == VALUEKIND_SEQUENCE)
            return SequenceTargetElem(pValue) ? NEXT : FailWith(IDS_WHAT_ELEMENT);
        if (kind == VALUEKIND_MEMBER_ASSIGN)
            return StructMember(pValue) ? NEXT : FailWith(IDS_WHAT_ELEMENT);
        return NEXT;
    default:
        // A condition variable must be the VALUE of an element that resolves. Any other kind,
        // plain text included, counts as a missing element.
        if (pItem->m_dwItemType >= FIRST_CONDITION_VARIABLE && pItem->m_dwItemType <= LAST_CONDITION_VARIABLE)
            return kind == VALUEKIND_REF_ELEM_VALUE && pValue->GetValueRefElem() ? NEXT
                                                                                 : FailWith(IDS_WHAT_ELEMENT);
        return NEXT;
    }
}

}  // namespace

int CCheckReferExist::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    // Cleared so that a failure on an earlier item cannot leave its word behind for this one.
    m_strWhat.clear();
    if (!IsSeen(kReferExistSeen, pItem))
        return 1;
    // Strict: a "part.*" of a missing part leaves nothing, and a TARGET
    // that designates nothing is itself the missing reference.
    CTempItems temps;
    const CMSF_Profile_ItemArray values = ListOrMacroValues(pItem, temps, 1);
    // Only TARGET fails on an empty result. For other item types the loop below runs zero times
    // and the item passes.
    if (values.isEmpty() && pItem->m_dwItemType == ITEMTYPE_TARGET) {
        m_strWhat = LoadResourceString(IDS_WHAT_ELEMENT);
        return 0;
    }
    for (CMSF_Profile_ItemInfo* pValue : values) {
        const ST_VALUE_VERDICT verdict = ReferExistValue(pItem, pValue);
        // Ends the check at once with a pass, leaving later values unexamined, because the fault
        // has already been reported on the CONDITION part and a second message would repeat it.
        if (verdict.eResult == EValueResult::PassItem)
            return 1;
        if (verdict.eResult == EValueResult::Fail) {
            m_strWhat = LoadResourceString(verdict.nWhat);
            return 0;
        }
    }
    return 1;
}

void CCheckReferExist::SetMessage()
{
    SetMessageId(MSG_REFERENCE_MISSING);
    AddArgument(m_strWhat);
}

// ---------------------------------------------------------------- "$()" references

int CCheckReferExistDollar::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    m_strFailedValue.clear();
    if (!IsSeen(kReferExistDollarSeen, pItem))
        return 1;
    CMSF_Profile_ElemInfo* pElem = pItem->m_pParentElem;

    // Only an item with a "$(...)" among its values is judged, on the very
    // values that told so: they are taken apart once.
    CTempItems temps;
    const quint32 kind = pItem->GetValueKind();
    CMSF_Profile_ItemArray values;
    // For a range the values judged are its reference bounds; a range of two literals has none and
    // passes.
    if (kind == VALUEKIND_RANGE) {
        RangeReferenceBounds(pItem, temps, values);
        if (values.isEmpty())
            return 1;
    } else {
        values = ExpressionValues(pItem, kind, temps);
        if (!AnyDollarValue(pItem, kind, values))
            return 1;
    }

    // Records the text for SetMessage() and yields the failing 0, so each failing branch can do
    // both in one return statement.
    auto fail = [&](const QString& text) {
        m_strFailedValue = text;
        return 0;
    };
    // A value not written "$(...)" ends the test: what follows it is not a
    // reference this rule answers for.
    // Bit conditions add their names at the end, so the list grows.
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Fetched by index because values can grow during the loop. An append may move the list's
        // storage, which would invalidate iterators.
        CMSF_Profile_ItemInfo* pValue = values[i];
        const QString text = FirstText(pValue);
        const bool bWritten = IsWrittenAsReference(text);
        CMSF_Profile_ElemArray targets;
        switch (pValue->GetValueKind()) {
        // A range inside a list fails if either reference bound does not resolve, and the text
        // recorded is that of the whole range, not of the bound.
        case VALUEKIND_RANGE: {
            CMSF_Profile_ItemArray bounds;
            RangeReferenceBounds(pValue, temps, bounds);
            for (CMSF_Profile_ItemInfo* pBound : std::as_const(bounds)) {
                if (!pBound->GetValueRefElem())
                    return fail(text);
            }
            break;
        }
        case VALUEKIND_ASSIGN_EXPR: {
            // The condition itself is not judged. Its name joins the end of the list and takes its
            // own turn in this switch, and temps takes it over because nothing else would hold it.
            CMSF_Profile_ItemInfo* pName = pValue->GetBitCondition().pNameItem.release();
            temps.m_arrItems.append(pName);
            values.append(pName);
            break;
        }
        case VALUEKIND_VALUE_ELEM:
            if (!bWritten)
                return 1;
            [[fallthrough]];
        // Reached directly by templates, which are not asked to be written as "$(...)", and by
        // fall-through from plain VALUE references, which are.
        case VALUEKIND_VALUE_TEMPLATE:
            // With a parent target the elements are not settled at this point, so the item passes
            // before GetTargetElems() is asked and could report a false failure.
            if (HasParentTarget(pElem))
                return 1;
            if (!CMSF_Profile_ElemInfo::GetTargetElems(pElem, targets, 0))
                return fail(text);
            break;
        case VALUEKIND_ITEM_BY_KEYWORD:
            if (!bWritten)
                return 1;
            // Tested before the parent target: a keyword reference picks an item of the target
            // element, so an element without any TARGET item fails here.
            if (!FindColumnItem(pElem, ITEMTYPE_TARGET))
                return fail(text);
            if (HasParentTarget(pElem))
                return 1;
            if (!CMSF_Profile_ElemInfo::GetTargetElems(pElem, targets, 0))
                return fail(text);
            // Every target must have the item that the keyword names. With three targets, one that
            // lacks it is enough to fail.
            for (const CMSF_Profile_ElemInfo* pTarget : std::as_const(targets)) {
                if (!GetItemByItemRef(pTarget, pValue))
                    return fail(text);
            }
            break;
        case VALUEKIND_MEMBER_ASSIGN:
            if (HasParentTarget(pElem) || !bWritten)
                return 1;
            if (!StructMember(pValue))
                return fail(text);
            break;
        case VALUEKIND_ELEM_REF:
            if (!bWritten)
                return 1;
            if (!pValue->GetRefElem())
                return fail(text);
            break;
        case VALUEKIND_ITEM_REF:
            if (!bWritten)
                return 1;
            if (!pValue->GetRefItem())
                return fail(text);
            break;
        // Targets and referenced items have to pair up one to one: three targets with only two
        // items found fails. GetTargetElems() is called with 1 here, unlike the 0 in the cases
        // above.
        case VALUEKIND_ASSIGN_TEMPLATE: {
            if (HasParentTarget(pElem))
                return 1;
            if (!CMSF_Profile_ElemInfo::GetTargetElems(pElem, targets, 1))
                return fail(text);
            CMSF_Profile_ItemArray referenced;  // the profile's own items
            pValue->GetReferencedItems(referenced);
            if (referenced.size() != targets.size())
                return fail(text);
            break;
        }
        // Needs no test of how it is written, since range bounds arrive here without passing
        // through AnyDollarValue().
        case VALUEKIND_REF_ELEM_VALUE:
            if (!pValue->GetValueRefElem())
                return fail(text);
            break;
        default:
            break;
        }
    }
    return 1;
}

void CCheckReferExistDollar::SetMessage()
{
    // For "$(P.E)" the argument is "P.E". The length test keeps chopped(1) from being applied to
    // an empty string, which is what mid(2) leaves of a text of two characters or fewer.
    SetMessageId(MSG_DOLLAR_REFERENCE_MISSING);
    // The reference without its "$(" and ")".
    AddArgument(m_strFailedValue.size() >= 3 ? m_strFailedValue.mid(2).chopped(1) : QString());
}

// ---------------------------------------------------------------- relations

int CCheckProfileReferRelation::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    m_strPartType.clear();
    m_strItemType.clear();
    m_strAllowedParts.clear();
    if (!IsSeen(kProfileReferRelationSeen, pItem))
        return 1;
    // The relation depends on the type of the part that holds the item, not on whether the item is
    // a REF or a TARGET.
    const quint32 partType = PartTypeOf(pItem);
    const auto it = std::find_if(std::begin(kReferRelations), std::end(kReferRelations),
                                 [&](const ST_REFER_RELATION& row) { return row.dwPartType == partType; });
    if (it == std::end(kReferRelations))
        return 1;
    // Methods and messages act on any data element of the interface.
    const bool bAnyCommIfPart = it->dwTargetPartType == PARTTYPE_UNKNOW_PART;

    CTempItems temps;
    for (CMSF_Profile_ItemInfo* pValue : ListOrMacroValues(pItem, temps)) {
        // Only element references can be placed in a part. Sequences, member references and other
        // kinds are passed over by this rule.
        if (pValue->GetValueKind() != VALUEKIND_ELEM_REF)
            continue;
        const CMSF_Profile_ElemInfo* pElem = pValue->GetRefElem();
        bool bFits = false;
        if (bAnyCommIfPart) {
            const QString text = FirstText(pValue);
            // An element that resolves is judged by its part alone. The two placeholders count
            // only when nothing was resolved, and any other unresolved text is a misfit.
            bFits = pElem ? pElem->m_pParentPart && IsCommIfDataPart(pElem->m_pParentPart->m_dwPartType)
                          : text == kSeqTarget || text == kParentTarget;
        } else {
            // A structure member stands for the element it is built on.
            if (LiesIn(pElem, PARTTYPE_STRUCT))
                pElem = pElem->GetRefTarget();
            // A REF in a COMM_IF_INPUT part that names a structure member fits if the member's own
            // target lies in a BLOCK_OUTPUT part. Only one step is followed. An unresolved
            // reference is null here and does not fit.
            bFits = LiesIn(pElem, it->dwTargetPartType);
        }
        if (bFits)
            continue;
        // Names are collected at the first misfit only, so the message describes the rule that was
        // broken and not how many values broke it.
        m_strPartType = GetPartTypeName(partType);
        m_strItemType = GetItemTypeName(pItem->m_dwItemType);
        if (bAnyCommIfPart) {
            QStringList names;
            for (quint32 type = PARTTYPE_COMM_IF_INPUT; type <= PARTTYPE_COMM_IF_COMMAND; ++type)
                names.append(GetPartTypeName(type));
            m_strAllowedParts = names.join(QLatin1Char(' '));
        } else {
            m_strAllowedParts = GetPartTypeName(it->dwTargetPartType);
        }
        return 0;
    }
    return 1;
}

void CCheckProfileReferRelation::SetMessage()
{
    SetMessageId(MSG_WRONG_TARGET_PART);
    AddArgument(m_strPartType);
    AddArgument(m_strItemType);
    AddArgument(m_strAllowedParts);
}

namespace {

// A variable reference of a RANGE in a BLOCK_PARAMETER or STRUCT part names
// another element of a part of the same type.
bool IsSiblingVariable(CMSF_Profile_ItemInfo* pItem, CMSF_Profile_ItemInfo* pVariable)
{
    // An unresolved variable gives a null element, which LiesIn() refuses. The comparison with the
    // item's own element keeps an element from limiting its range by its own value.
    const CMSF_Profile_ElemInfo* pElem = pVariable->GetValueRefElem();
    return LiesIn(pElem, PartTypeOf(pItem)) && pElem != pItem->m_pParentElem;
}

bool CommonReferenceAllowed(CMSF_Profile_ItemInfo* pItem, CMSF_Profile_ItemInfo* pValue, bool bSingle)
{
    const quint32 kind = pValue->GetValueKind();
    const quint32 partType = PartTypeOf(pItem);
    // Each case lists what the item type may hold. The value's own kind decides, so one wrong
    // value in a list fails the item even if the others are fine.
    switch (pItem->m_dwItemType) {
    case ITEMTYPE_DATATYPE:
        return kind == VALUEKIND_PLAIN || kind == VALUEKIND_STRUCT_REF;
    case ITEMTYPE_RANGE: {
        // A condition reference is accepted only as the entire RANGE. As one value of a list, or
        // as the outcome of a macro, bSingle is false and it fails.
        if (kind == VALUEKIND_CONDITION_REF)
            return bSingle && partType == PARTTYPE_BLOCK_PARAMETER;
        if (kind != VALUEKIND_ENUM_REF && kind != VALUEKIND_RANGE && kind != VALUEKIND_PLAIN
            && kind != VALUEKIND_REF_ELEM_VALUE)
            return false;
        // Outside these two part types any of the four kinds accepted above will do, and variables
        // are not traced to the element they name.
        if (partType != PARTTYPE_BLOCK_PARAMETER && partType != PARTTYPE_STRUCT)
            return true;
        if (kind == VALUEKIND_REF_ELEM_VALUE)
            return IsSiblingVariable(pItem, pValue);
        if (kind == VALUEKIND_RANGE) {
            CTempItems temps;
            CMSF_Profile_ItemArray bounds;
            RangeReferenceBounds(pValue, temps, bounds);
            // With no reference bounds all_of() is true, so a range of literals passes. If there
            // are two, both must be siblings.
            return std::all_of(bounds.cbegin(), bounds.cend(),
                               [&](CMSF_Profile_ItemInfo* pBound) { return IsSiblingVariable(pItem, pBound); });
        }
        return true;
    }
    case ITEMTYPE_ERR_CODE_RANGE:
        return kind == VALUEKIND_ENUM_REF || kind == VALUEKIND_RANGE || kind == VALUEKIND_PLAIN;
    case ITEMTYPE_MIN_INC:
    case ITEMTYPE_ENG_UNIT:
    case ITEMTYPE_ACCESS:
        return kind == VALUEKIND_PLAIN || kind == VALUEKIND_CONDITION_REF;
    case ITEMTYPE_ARGUMENT:
    case ITEMTYPE_RELATED_ELE: {
        // The two item types share the rest of this case, but only ARGUMENT refuses enumeration
        // and structure references.
        if (pItem->m_dwItemType == ITEMTYPE_ARGUMENT && (kind == VALUEKIND_ENUM_REF || kind == VALUEKIND_STRUCT_REF))
            return false;
        if (kind != VALUEKIND_PART_REF)
            return true;
        const CMSF_Profile_PartInfo* pPart = pValue->GetRefPart();
        // A part that does not exist passes here, so that CCheckReferExist alone reports it and
        // the user does not get a second message about the wrong kind.
        return !pPart || pPart->m_dwPartType == PARTTYPE_COMMAND_ARGUMENT;
    }
    case ITEMTYPE_RELATED_METHOD:
    case ITEMTYPE_RELATED_MESSAGE: {
        if (kind != VALUEKIND_SEQUENCE)
            return true;
        const CMSF_Profile_ElemInfo* pTarget = SequenceTargetElem(pValue);
        const quint32 wanted = pItem->m_dwItemType == ITEMTYPE_RELATED_METHOD ? PARTTYPE_METHOD : PARTTYPE_MESSAGE;
        // As above, an unresolved target is left to the existence rule. One that resolves must lie
        // in a METHOD part for RELATED_METHOD and in a MESSAGE part for RELATED_MESSAGE.
        return !pTarget || LiesIn(pTarget, wanted);
    }
    default:
        return true;
    }
}

}  // namespace

int CCheckCommonReferRelation::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (!IsSeen(kCommonReferRelationSeen, pItem))
        return 1;
    const quint32 kind = pItem->GetValueKind();
    const quint32 itemType = pItem->m_dwItemType;
    // A set of values is for the multiple-notation rule to report.
    if (kind == VALUEKIND_LIST && itemType >= ITEMTYPE_MIN_INC && itemType <= ITEMTYPE_ACCESS)
        return 1;
    CTempItems temps;
    const CMSF_Profile_ItemArray values = ListOrMacroValues(pItem, temps);
    // The pointer comparison tells an item that stands for itself from a lone value that was split
    // out of it, which is a different object.
    const bool bSingle = values.size() == 1 && values.first() == pItem;
    for (CMSF_Profile_ItemInfo* pValue : values) {
        if (!CommonReferenceAllowed(pItem, pValue, bSingle))
            return 0;
    }
    return 1;
}

void CCheckCommonReferRelation::SetMessage()
{
    SetMessageId(MSG_WRONG_REFERENCE_KIND);
}

// ---------------------------------------------------------------- sections

int CCheckMetMesDifferentRefer::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (!IsSeen(kMetMesDifferentReferSeen, pItem))
        return 1;
    // Sections are compared by pointer, so a reference stays inside only if it leads to the very
    // same section object, not to one that merely has the same label.
    const CMSF_Profile_SectionInfo* pOwnSection = SectionOf(pItem);
    CTempItems temps;
    CMSF_Profile_ItemArray values = ExpressionValues(pItem, pItem->GetValueKind(), temps);
    // Indexed because bit conditions append to the list while it is walked. A condition made of
    // two comparisons a and b grows from a, b to a, b, name of a, name of b, and the loop reaches
    // the names last.
    for (qsizetype i = 0; i < values.size(); ++i) {
        CMSF_Profile_ItemInfo* pValue = values[i];
        const quint32 kind = pValue->GetValueKind();
        switch (kind) {
        case VALUEKIND_PART_REF:
        case VALUEKIND_STRUCT_REF:
        case VALUEKIND_ENUM_REF:
            // ReferencedPart() covers these three kinds, each by its own lookup, so all can share
            // one section test.
            if (SectionOfPart(ReferencedPart(pValue, kind)) != pOwnSection)
                return 0;
            break;
        case VALUEKIND_ITEM_REF:
            if (SectionOf(pValue->GetRefItem()) != pOwnSection)
                return 0;
            break;
        case VALUEKIND_ELEM_REF:
            // One that does not resolve is the existence rule's to report.
            if (const CMSF_Profile_ElemInfo* pElem = pValue->GetRefElem(); pElem && SectionOfElem(pElem) != pOwnSection)
                return 0;
            break;
        case VALUEKIND_SEQUENCE:
            // A target that does not resolve is skipped, in the same way as an element reference,
            // so only a resolved element in another section fails.
            if (const CMSF_Profile_ElemInfo* pElem = SequenceTargetElem(pValue);
                pElem && SectionOfElem(pElem) != pOwnSection)
                return 0;
            break;
        case VALUEKIND_MEMBER_ASSIGN:
            if (SectionOfElem(StructMember(pValue)) != pOwnSection)
                return 0;
            break;
        case VALUEKIND_ASSIGN_EXPR:
            if (pValue != pItem) {
                CMSF_Profile_ItemInfo* pName = pValue->GetBitCondition().pNameItem.release();
                // The name was released from its structure, so temps must take it over before it
                // is used as a further value.
                temps.m_arrItems.append(pName);
                values.append(pName);
            }
            break;
        default:
            break;
        }
    }
    return 1;
}

void CCheckMetMesDifferentRefer::SetMessage()
{
    SetMessageId(MSG_METHOD_OTHER_SECTION);
}

int CCheckDifferentSectionRefer::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (!IsSeen(kDifferentSectionReferSeen, pItem))
        return 1;
    const CMSF_Profile_SectionInfo* pOwnSection = SectionOf(pItem);
    CTempItems temps;
    for (CMSF_Profile_ItemInfo* pValue : ListOrMacroValues(pItem, temps)) {
        const quint32 kind = pValue->GetValueKind();
        // Only references to whole parts are compared here. Element and item references are passed
        // over, unlike in CCheckMetMesDifferentRefer.
        if (kind != VALUEKIND_PART_REF && kind != VALUEKIND_STRUCT_REF && kind != VALUEKIND_ENUM_REF)
            continue;
        if (SectionOfPart(ReferencedPart(pValue, kind)) != pOwnSection)
            return 0;
    }
    return 1;
}

void CCheckDifferentSectionRefer::SetMessage()
{
    SetMessageId(MSG_COMMON_OTHER_SECTION);
}

// ---------------------------------------------------------------- single items

int CCheckArgumentRef::Check()
{
    const CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (!IsSeen(kArgumentRefSeen, pItem))
        return 1;
    // A REF in a COMMAND_ARGUMENT part has to stay empty: any text fails, whatever it refers to.
    return pItem->GetValueText().isEmpty() ? 1 : 0;
}

void CCheckArgumentRef::SetMessage()
{
    SetMessageId(MSG_ARGUMENT_REF_SET);
}

int CCheckMultipleNotation::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (!IsSeen(kMultipleNotationSeen, pItem))
        return 1;
    // A list written in the item itself fails at once. A condition reference is followed, because
    // the values then come from the cells of a CONDITION part, and other kinds hold a single
    // value.
    const quint32 kind = pItem->GetValueKind();
    if (kind == VALUEKIND_LIST)
        return 0;
    if (kind != VALUEKIND_CONDITION_REF)
        return 1;
    quint32 number = 0;
    CMSF_Profile_PartInfo* pCondition = ResultPart(pItem, number);
    // A reference that leads nowhere or a number outside the 32 result columns passes, as this
    // rule judges only values it can reach; existence is tested by CCheckReferExist.
    if (!pCondition || number < 1 || number > 32)
        return 1;
    CMSF_Profile_ElemArray elems;
    pCondition->GetElems(elems);
    // The result can come from any row of the CONDITION part, so one cell holding a list is enough
    // to fail the referring item. Absent and empty cells are skipped.
    for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        const CMSF_Profile_ItemInfo* pResult = FindColumnItem(pElem, ITEMTYPE_RESULT_BASE + number);
        if (pResult && !pResult->m_arrData.isEmpty() && pResult->GetValueKind() == VALUEKIND_LIST)
            return 0;
    }
    return 1;
}

void CCheckMultipleNotation::SetMessage()
{
    SetMessageId(MSG_SET_VALUE);
}

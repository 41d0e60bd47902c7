// The rules of each group, in run order. A new rule class joins its group
// here; the framework itself does not change.

#include "plugins/profile_format/check/CheckGroup.h"
#include "plugins/profile_format/check/ConditionRules.h"
#include "plugins/profile_format/check/DataTypeRules.h"
#include "plugins/profile_format/check/InformationRules.h"
#include "plugins/profile_format/check/ItemValueRules.h"
#include "plugins/profile_format/check/LabelRules.h"
#include "plugins/profile_format/check/MethodMessageRules.h"
#include "plugins/profile_format/check/ReferenceRules.h"
#include "plugins/profile_format/check/SequenceRules.h"
#include "plugins/profile_format/check/SyntaxRules.h"

#include <iterator>

namespace {

// The arrays live as long as the program, which the spans in kGroupDefs rely on: a span holds only
// a pointer and a length. Each element is a function, so rule objects come into being only when a
// CCheckGroup is constructed.
constexpr PFN_MakeCheckRule kAllItemReferenceRules[] = {
    MakeCheckRule<CCheckAllItemRefMethod>,
};

constexpr PFN_MakeCheckRule kNotationRules[] = {
    MakeCheckRule<CCheckItemNotation>,
};

// The order decides which message an item gets. Execute skips an entry whose m_nValid is no longer
// 1, so once CCheckReferExist has failed an item, the seven rules after it say nothing about that
// item.
constexpr PFN_MakeCheckRule kReferenceRules[] = {
    MakeCheckRule<CCheckReferExist>,
    MakeCheckRule<CCheckReferExistDollar>,
    MakeCheckRule<CCheckProfileReferRelation>,
    MakeCheckRule<CCheckCommonReferRelation>,
    MakeCheckRule<CCheckMetMesDifferentRefer>,
    MakeCheckRule<CCheckDifferentSectionRefer>,
    MakeCheckRule<CCheckArgumentRef>,
    MakeCheckRule<CCheckMultipleNotation>,
};

constexpr PFN_MakeCheckRule kSyntaxRules[] = {
    MakeCheckRule<CCheckProhibitionItem>,
    MakeCheckRule<CCheckBracketsItem>,
    MakeCheckRule<CCheckBracketsDescribe>,
    MakeCheckRule<CCheckSquareParentheses>,
};

// One pass per rule, each over its own item types (RunItemValueGroup).
constexpr PFN_MakeCheckRule kItemValueRules[] = {
    MakeCheckRule<CCheckProhibitionDollarItem>,
    MakeCheckRule<CCheckRequiredItems>,
    MakeCheckRule<CCheckAccessItem>,
    MakeCheckRule<CCheckRefItem>,
    MakeCheckRule<CCheckUIAttributeItem>,
    MakeCheckRule<CCheckWriteOrderItem>,
    MakeCheckRule<CCheckErrCodeRangeItem>,
    MakeCheckRule<CCheckStructOffsetItem>,
    MakeCheckRule<CCheckEnumCodeItem>,
};

// With CCheckDataTypeMethod first, a DATATYPE it fails is skipped by the rules after it, including
// their look at a DEFAULT, RANGE or MIN_INC the element reaches only through REF. An element's own
// DEFAULT or RANGE is a separate entry and is still judged.
constexpr PFN_MakeCheckRule kDataTypeRules[] = {
    MakeCheckRule<CCheckDataTypeMethod>,
    MakeCheckRule<CCheckSpaceItem>,
    MakeCheckRule<CCheckStructDataType>,
    MakeCheckRule<CCheckDefaultItem>,
    MakeCheckRule<CCheckRangeItem>,
    MakeCheckRule<CCheckMinIncItem>,
};

// The mandatory-member pass runs before these (RunInformationGroup).
constexpr PFN_MakeCheckRule kInformationRules[] = {
    MakeCheckRule<CCheckInfoDataType>,
    MakeCheckRule<CCheckInfoVersionFormat>,
    MakeCheckRule<CCheckInfoFormat>,
    MakeCheckRule<CCheckInfoDeviceModel>,
    MakeCheckRule<CCheckInfoVersionDisplay>,
    MakeCheckRule<CCheckInfoDataFromType>,
};

constexpr PFN_MakeCheckRule kLabelRules[] = {
    MakeCheckRule<CCheckRepetitionLabel>,
    MakeCheckRule<CCheckInvalidLabel>,
};

constexpr PFN_MakeCheckRule kMethodMessageRules[] = {
    MakeCheckRule<CCheckMetMesTypeItem>,
    MakeCheckRule<CCheckMetMesItem01>,
    MakeCheckRule<CCheckMetMesItem02>,
    MakeCheckRule<CCheckMetMesItem03>,
    MakeCheckRule<CCheckMetMesItem04>,
    MakeCheckRule<CCheckMetMesItem05>,
    MakeCheckRule<CCheckMetMesItem06>,
    MakeCheckRule<CCheckMetMesItem07>,
    MakeCheckRule<CCheckRelatedItem>,
    MakeCheckRule<CCheckAsteriskItem67>,
    MakeCheckRule<CCheckAsteriskItem68>,
    MakeCheckRule<CCheckAsteriskItem69>,
    MakeCheckRule<CCheckAsteriskItem70>,
    MakeCheckRule<CheckTargetRef>,
    MakeCheckRule<CheckSeqTarget>,
    MakeCheckRule<CheckAllItemAccessValue>,
};

constexpr PFN_MakeCheckRule kVariableReferenceRules[] = {
    MakeCheckRule<CCheckVariableRefOrigin>,
};

// CCheckConditionXInfo returns 1 on every path and posts its findings about rows directly, so this
// group leaves the m_nValid of its items as it was.
constexpr PFN_MakeCheckRule kConditionRules[] = {
    MakeCheckRule<CCheckConditionXInfo>,
};

// Indexed by ECHECK_GROUP.
constexpr ST_CHECK_GROUP_DEF kGroupDefs[] = {
    {CHECKGROUP_METHOD_MESSAGE, kMethodMessageRules, nullptr},
    {CHECKGROUP_REFERENCE, kReferenceRules, nullptr},
    {CHECKGROUP_SYNTAX, kSyntaxRules, nullptr},
    {CHECKGROUP_DATATYPE, kDataTypeRules, nullptr},
    {CHECKGROUP_INFORMATION, kInformationRules, RunInformationGroup},
    {CHECKGROUP_LABEL, kLabelRules, nullptr},
    {CHECKGROUP_ITEM_VALUE, kItemValueRules, RunItemValueGroup},
    {CHECKGROUP_NOTATION, kNotationRules, nullptr},
    {CHECKGROUP_ALL_ITEM_REFERENCE, kAllItemReferenceRules, nullptr},
    {CHECKGROUP_VARIABLE_REFERENCE, kVariableReferenceRules, nullptr},
    {CHECKGROUP_CONDITION, kConditionRules, nullptr},
};
// Eleven groups, numbered 0 to 10, need eleven rows. A new enumerator before CHECKGROUP_COUNT
// without a row here stops the build instead of leaving an index past the end.
static_assert(std::size(kGroupDefs) == CHECKGROUP_COUNT);

// The size check alone would let two swapped rows through. This compares each row's eGroup with
// its index at compile time: row 3, for example, must say CHECKGROUP_DATATYPE.
constexpr bool RowsInGroupOrder()
{
    for (int group = 0; group < CHECKGROUP_COUNT; ++group) {
        if (kGroupDefs[group].eGroup != group)
            return false;
    }
    return true;
}
static_assert(RowsInGroupOrder());

}  // namespace

// The group is used as the index as it stands, so it must be below CHECKGROUP_COUNT. The reference
// points into the constant table and stays valid for the whole run.
const ST_CHECK_GROUP_DEF& GetCheckGroupDef(ECHECK_GROUP group)
{
    return kGroupDefs[group];
}

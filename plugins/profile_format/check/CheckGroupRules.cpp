// The rules of each group, in run order. A new rule class joins its group
// here; the framework itself does not change.

#include "plugins/profile_format/check/CheckGroup.h"
#include "plugins/profile_format/check/LabelRules.h"

#include <iterator>

namespace {

constexpr PFN_MakeCheckRule kLabelRules[] = {
    MakeCheckRule<CCheckRepetitionLabel>,
    MakeCheckRule<CCheckInvalidLabel>,
};

// Indexed by ECHECK_GROUP.
constexpr ST_CHECK_GROUP_DEF kGroupDefs[] = {
    {CHECKGROUP_METHOD_MESSAGE, {}, nullptr},
    {CHECKGROUP_REFERENCE, {}, nullptr},
    {CHECKGROUP_SYNTAX, {}, nullptr},
    {CHECKGROUP_DATATYPE, {}, nullptr},
    {CHECKGROUP_INFORMATION, {}, nullptr},
    {CHECKGROUP_LABEL, kLabelRules, nullptr},
    {CHECKGROUP_ITEM_VALUE, {}, nullptr},
    {CHECKGROUP_NOTATION, {}, nullptr},
    {CHECKGROUP_ALL_ITEM_REFERENCE, {}, nullptr},
    {CHECKGROUP_VARIABLE_REFERENCE, {}, nullptr},
    {CHECKGROUP_CONDITION, {}, nullptr},
};
static_assert(std::size(kGroupDefs) == CHECKGROUP_COUNT);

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

const ST_CHECK_GROUP_DEF& GetCheckGroupDef(ECHECK_GROUP group)
{
    return kGroupDefs[group];
}

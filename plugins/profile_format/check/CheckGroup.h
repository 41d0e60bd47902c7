#pragma once
// A rule group: the items routed to it and its rules, run in the group's
// own order. Which rules a group holds and how it runs them is registered
// in one table (CheckGroupRules.cpp); the framework knows only the kinds.

#include "plugins/profile_format/check/CheckMethodBase.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

// The group kinds, in the order the check context holds them.
enum ECHECK_GROUP : int {
    CHECKGROUP_METHOD_MESSAGE = 0,
    CHECKGROUP_REFERENCE,
    CHECKGROUP_SYNTAX,
    CHECKGROUP_DATATYPE,
    CHECKGROUP_INFORMATION,
    CHECKGROUP_LABEL,
    CHECKGROUP_ITEM_VALUE,
    CHECKGROUP_NOTATION,
    CHECKGROUP_ALL_ITEM_REFERENCE,
    CHECKGROUP_VARIABLE_REFERENCE,
    CHECKGROUP_CONDITION,
    CHECKGROUP_COUNT,
};

class CCheckGroup;

using CCheckRuleList = std::vector<std::unique_ptr<CCheckMethodBase>>;
using PFN_MakeCheckRule = std::unique_ptr<CCheckMethodBase> (*)();
using PFN_RunCheckGroup = void (*)(CCheckGroup& group);

template <class TRule>
std::unique_ptr<CCheckMethodBase> MakeCheckRule()
{
    return std::make_unique<TRule>();
}

// A group's registration: its rules in run order and, for a group that
// does not run rule-major, its own run operation.
struct ST_CHECK_GROUP_DEF {
    ECHECK_GROUP eGroup;
    std::span<const PFN_MakeCheckRule> rules;
    PFN_RunCheckGroup pfnRun;  // null: rule-major
};

const ST_CHECK_GROUP_DEF& GetCheckGroupDef(ECHECK_GROUP group);

class CCheckGroup
{
public:
    // Makes the group's rules; throws when they cannot be made.
    explicit CCheckGroup(ECHECK_GROUP group);
    CCheckGroup(const CCheckGroup&) = delete;
    CCheckGroup& operator=(const CCheckGroup&) = delete;

    // Room for this many entries, all told.
    void Reserve(qsizetype nEntries) { m_arrItems.reserve(nEntries); }
    void AddItem(CCheckItemInfo* pEntry)
    {
        // Routed here twice at once: the same entry comes back to back.
        m_bRepeats = m_bRepeats || (!m_arrItems.isEmpty() && m_arrItems.last() == pEntry);
        m_arrItems.append(pEntry);
    }
    // Told, as a rule-major run goes, how many of its rule-and-item steps
    // are done of how many; null (the default) tells nobody.
    using CProgressFn = std::function<void(qsizetype nDone, qsizetype nTotal)>;
    void SetProgress(CProgressFn fnProgress) { m_fnProgress = std::move(fnProgress); }
    void Run();
    // Every rule over every item, one rule after the other, as far as any
    // rule or message can tell.
    void RunRuleMajor();

    const CCheckItemInfoArray& GetItems() const { return m_arrItems; }
    const CCheckRuleList& GetRules() const { return m_arrRules; }

private:
    CCheckItemInfoArray m_arrItems;  // not owned
    CCheckRuleList m_arrRules;
    PFN_RunCheckGroup m_pfnRun;
    CProgressFn m_fnProgress;
    bool m_bRepeats = false;  // an entry stands twice in m_arrItems
};

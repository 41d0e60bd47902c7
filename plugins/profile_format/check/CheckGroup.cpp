#include "plugins/profile_format/check/CheckGroup.h"

#include "plugins/profile_format/KVD_ja.h"

#include <algorithm>
#include <vector>

CCheckGroup::CCheckGroup(ECHECK_GROUP group)
{
    const ST_CHECK_GROUP_DEF& def = GetCheckGroupDef(group);
    for (PFN_MakeCheckRule pfnMake : def.rules)
        m_arrRules.push_back(pfnMake());
    m_pfnRun = def.pfnRun;
}

void CCheckGroup::Run()
{
    if (m_pfnRun)
        m_pfnRun(*this);
    else
        RunRuleMajor();
}

void CCheckGroup::RunRuleMajor()
{
    const qsizetype nTotal = qsizetype(m_arrRules.size()) * m_arrItems.size();
    qsizetype nDone = 0;
    if (m_bRepeats) {
        // An entry a rule meets twice may be failed between its visits:
        // one rule after the other, literally.
        for (const std::unique_ptr<CCheckMethodBase>& pRule : m_arrRules) {
            for (CCheckItemInfo* pEntry : m_arrItems) {
                pRule->Execute(pEntry);
                if (m_fnProgress)
                    m_fnProgress(++nDone, nTotal);
            }
        }
        return;
    }
    // Each item through every rule while its data is at hand, rather than
    // every item read again for each rule. Each rule still meets the items
    // in their order, and an entry only its own rules fail, so each rule
    // judges as it would one after the other; the messages are put in
    // that order too: by rule, then by item.
    CCheckMessageArray& messages = GetKvdApp().m_arrCheckMessage;
    const qsizetype nFirst = messages.size();
    struct ST_ADDED {
        qsizetype nRule;
        qsizetype nItem;
        qsizetype nBegin;
        qsizetype nEnd;
    };
    std::vector<ST_ADDED> added;
    for (qsizetype nItem = 0; nItem < m_arrItems.size(); ++nItem) {
        CCheckItemInfo* pEntry = m_arrItems[nItem];
        for (qsizetype nRule = 0; nRule < qsizetype(m_arrRules.size()); ++nRule) {
            const qsizetype nBefore = messages.size();
            m_arrRules[std::size_t(nRule)]->Execute(pEntry);
            if (messages.size() != nBefore)
                added.push_back({nRule, nItem, nBefore, messages.size()});
            if (m_fnProgress)
                m_fnProgress(++nDone, nTotal);
        }
    }
    if (added.size() < 2)
        return;
    std::stable_sort(added.begin(), added.end(), [](const ST_ADDED& a, const ST_ADDED& b) {
        return a.nRule != b.nRule ? a.nRule < b.nRule : a.nItem < b.nItem;
    });
    CCheckMessageArray ordered;
    ordered.reserve(messages.size() - nFirst);
    for (const ST_ADDED& span : added) {
        for (qsizetype i = span.nBegin; i < span.nEnd; ++i)
            ordered.append(std::move(messages[i]));
    }
    messages.resize(nFirst);
    messages.append(std::move(ordered));
}

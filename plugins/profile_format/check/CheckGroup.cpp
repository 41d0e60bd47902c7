#include "plugins/profile_format/check/CheckGroup.h"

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
    for (const std::unique_ptr<CCheckMethodBase>& pRule : m_arrRules) {
        for (CCheckItemInfo* pEntry : m_arrItems) {
            pRule->Execute(pEntry);
            if (m_fnProgress)
                m_fnProgress(++nDone, nTotal);
        }
    }
}

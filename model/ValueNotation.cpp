#include "model/ProfileModel.h"

#include "model/ProfileException.h"

using namespace ProfileInnerConst;

quint32 CMSF_Profile_ItemInfo::GetValueKind()
{
    if (m_dwValueKind != 0)
        return m_dwValueKind;
    if (m_arrData.isEmpty())
        throw CMSF_Profile_InvalidDescException();
    if (m_arrData.size() > 1) {
        m_dwValueKind = 2;
    } else {
        switch (m_arrData.first().dwDataKind) {
        case DATAKIND_ENUMREF: m_dwValueKind = 1; break;
        case DATAKIND_STRUCTREF: m_dwValueKind = 6; break;
        case DATAKIND_CONDITIONREF: m_dwValueKind = 20; break;
        default: m_dwValueKind = 5; break;
        }
    }
    return m_dwValueKind;
}

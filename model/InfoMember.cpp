#include "model/InfoMember.h"

#include "model/MemberColumns.h"
#include "model/ProfileModel.h"

#include <algorithm>

namespace {

bool DataHasText(const CMSF_Profile_ElemInfo& elem)
{
    const CMSF_Profile_ItemInfo* pData = GetColumnItem(elem, ITEMTYPE_DATA);
    return pData && std::any_of(pData->m_arrData.begin(), pData->m_arrData.end(),
                                [](const _ST_MSF_PROFILE_DATAINFO& value) { return !value.strText.isEmpty(); });
}

}  // namespace

CMSF_Profile_ElemInfo* FindInfoMember(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    if (!pPart || !pPart->EnsureElementsLoaded())
        return nullptr;
    CMSF_Profile_ElemInfo* pFirst = nullptr;
    for (CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
        if (!pElem || pElem->m_strLabel.compare(label, Qt::CaseInsensitive) != 0)
            continue;
        if (DataHasText(*pElem))
            return pElem;
        if (!pFirst)
            pFirst = pElem;
    }
    return pFirst;
}

QString InfoMemberText(const CMSF_Profile_ElemInfo* pElem)
{
    const CMSF_Profile_ItemInfo* pData = pElem ? GetColumnItem(*pElem, ITEMTYPE_DATA) : nullptr;
    return pData && !pData->m_arrData.isEmpty() ? pData->m_arrData.first().strText : QString();
}

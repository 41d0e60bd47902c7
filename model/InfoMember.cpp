#include "model/InfoMember.h"

#include "model/KeptContent.h"
#include "model/MemberColumns.h"
#include "model/ProfileModel.h"

CMSF_Profile_ElemInfo* FindInfoMember(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    if (!pPart || !pPart->EnsureElementsLoaded())
        return nullptr;
    if (CMSF_Profile_ElemInfo* pHeld = FindProfileFileElem(pPart, label))
        return pHeld;
    return pPart->FindElem(label);
}

QString InfoMemberText(const CMSF_Profile_ElemInfo* pElem)
{
    const CMSF_Profile_ItemInfo* pData = pElem ? GetColumnItem(*pElem, ITEMTYPE_DATA) : nullptr;
    return pData && !pData->m_arrData.isEmpty() ? pData->m_arrData.first().strText : QString();
}

#include "model/ProfileModel.h"

CMSF_Profile_ElemInfo::CMSF_Profile_ElemInfo(const CMSF_Profile_ElemInfo& src)
    : m_dwKind(src.m_dwKind),
      m_strLabel(src.m_strLabel),
      m_pParentPart(src.m_pParentPart),
      m_dwRowNumber(src.m_dwRowNumber)
{
    for (auto* pItem : src.m_arrItems) {
        if (!pItem)
            continue;
        CMSF_Profile_ItemInfo* pCopy = nullptr;
        if (const CMSF_Profile_ItemInfo_Indexed* pIndexed = AsIndexedItem(*pItem))
            pCopy = new CMSF_Profile_ItemInfo_Indexed(*pIndexed);
        else
            pCopy = new CMSF_Profile_ItemInfo(*pItem);
        pCopy->m_pParentElem = this;
        m_arrItems.append(pCopy);
    }
}

CMSF_Profile_ElemInfo::~CMSF_Profile_ElemInfo()
{
    qDeleteAll(m_arrItems);
}

void CMSF_Profile_ElemInfo::AddItem(CMSF_Profile_ItemInfo* pItem)
{
    if (!pItem)
        return;
    pItem->m_pParentElem = this;
    m_arrItems.append(pItem);
}

void CMSF_Profile_ElemInfo::SetItem(CMSF_Profile_ItemInfo* pItem, int deleteOld)
{
    if (!pItem)
        return;
    pItem->m_pParentElem = this;
    const int index = IndexOfItem(pItem->m_dwItemType);
    if (index < 0) {
        m_arrItems.append(pItem);
        return;
    }
    CMSF_Profile_ItemInfo* pOld = m_arrItems[index];
    m_arrItems[index] = pItem;
    if (deleteOld && pOld != pItem)
        delete pOld;
}

void CMSF_Profile_ElemInfo::RemoveItem(quint32 itemType)
{
    const int index = IndexOfItem(itemType);
    if (index >= 0)
        m_arrItems.removeAt(index);
}

int CMSF_Profile_ElemInfo::IndexOfItem(quint32 itemType) const
{
    for (qsizetype i = 0; i < m_arrItems.size(); ++i) {
        if (m_arrItems[i] && m_arrItems[i]->m_dwItemType == itemType)
            return static_cast<int>(i);
    }
    return -1;
}

CMSF_Profile_ItemInfo* CMSF_Profile_ElemInfo::FindItem(quint32 itemType, int depth) const
{
    const int index = IndexOfItem(itemType);
    if (index >= 0)
        return m_arrItems[index];
    if (depth <= 0)
        return nullptr;
    // One REF step: an element reference or the first value of a
    // list; a REF of any other kind leads nowhere. The depth bounds the walk;
    // a REF naming its own element is cut short, which finds nothing either.
    const CMSF_Profile_ElemInfo* pTarget = FollowRefForFindItem(this);
    if (!pTarget || pTarget == this)
        return nullptr;
    return pTarget->FindItem(itemType, depth - 1);
}

void CMSF_Profile_ElemInfo::GetItems(CMSF_Profile_ItemArray& array) const
{
    array = m_arrItems;
}

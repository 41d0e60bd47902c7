/*
 * Runs a single rule on a single entry and turns a failure into a message in the application's
 * list. Execute calls Check, marks the entry as failed and lets AddMessage fill in the location
 * before the rule's SetMessage adds its part. Because groups share entries, that mark also
 * silences the item in later rules. The free functions post messages about elements and parts
 * without touching any entry.
 */
#include "plugins/profile_format/check/CheckMethodBase.h"

#include "model/ProfileModel.h"
#include "plugins/profile_format/KVD_ja.h"

namespace {

void FillLocation(_ST_KVD_CHECK_MESSAGE& message, const CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return;
    message.strPart = pPart->m_strLabel;
    if (pPart->m_pParentSection)
        message.strSection = pPart->m_pParentSection->m_strLabel;
}

}  // namespace

int CCheckMethodBase::Check()
{
    return 1;
}

// Enough for a rule that already sets its message id inside Check.
void CCheckMethodBase::SetMessage()
{
}

void CCheckMethodBase::Execute(CCheckItemInfo* pEntry)
{
    m_pCheckItem = pEntry;
    if (!pEntry || pEntry->m_nValid != 1)
        return;
    int result = 1;
    try {
        result = Check();
    } catch (...) {
        // A rule that cannot judge an item (no value, a malformed text)
        // leaves it to the other rules.
        result = 1;
    }
    if (result == 1)
        return;
    pEntry->m_nValid = 0;
    AddMessage();
}

void CCheckMethodBase::AddMessage()
{
    _ST_KVD_CHECK_MESSAGE& message = m_pCheckItem->Message();
    const CMSF_Profile_ItemInfo* pItem = m_pCheckItem->m_pItem;
    const CMSF_Profile_ElemInfo* pElem = pItem ? pItem->m_pParentElem : nullptr;
    FillLocation(message, pElem ? pElem->m_pParentPart : nullptr);
    message.nItemType = pItem ? qint32(pItem->m_dwItemType) : 0;
    message.nRow = m_pCheckItem->m_nElemPosition;
    message.nSeverity = 0;
    // SetMessage runs after the defaults, so a rule can still replace the location, row or
    // severity. An id or arguments set during Check are kept, as they sit in the same message of
    // the entry.
    SetMessage();
    GetKvdApp().m_arrCheckMessage.append(message);
}

void CCheckMethodBase::AddArgument(const QString& text)
{
    if (m_pCheckItem)
        m_pCheckItem->Message().vecArgs.push_back(text);
}

void CCheckMethodBase::SetMessageId(qint32 id)
{
    if (m_pCheckItem)
        m_pCheckItem->Message().nMessageId = id;
}

CMSF_Profile_ItemInfo* CCheckMethodBase::CurrentItem() const
{
    return m_pCheckItem ? m_pCheckItem->m_pItem : nullptr;
}

void AddElementMessage(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, qint32 messageId)
{
    AddElementMessageWithArgs(pElem, itemType, messageId, {});
}

void AddElementMessageWithArgs(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, qint32 messageId,
                               const std::vector<QString>& args)
{
    if (!pElem)
        return;
    _ST_KVD_CHECK_MESSAGE message;
    FillLocation(message, pElem->m_pParentPart);
    message.nRow = qint32(pElem->m_dwRowNumber);
    message.nItemType = qint32(itemType);
    message.nMessageId = messageId;
    message.vecArgs = args;
    GetKvdApp().m_arrCheckMessage.append(message);
}

void AddEmptyPartMessage(const CMSF_Profile_PartInfo* pPart)
{
    // Row and item type keep their defaults, since there is no element to point at.
    _ST_KVD_CHECK_MESSAGE message;
    FillLocation(message, pPart);
    message.nMessageId = CHECKMSG_EMPTY_PART;
    GetKvdApp().m_arrCheckMessage.append(message);
}

#pragma once
// The rule framework of the format check: the entry every rule works on
// and the base class of every rule.

#include "plugin_api/PluginRecords.h"

#include <QList>
#include <QString>

#include <memory>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;
class CMSF_Profile_PartInfo;

// One item under check. The same entry stands in every group the item is
// routed to, so a failure in one group silences the item in all later ones.
class CCheckItemInfo
{
public:
    // The item's message, made when a rule first writes to it: most items
    // pass every rule and need none.
    _ST_KVD_CHECK_MESSAGE& Message()
    {
        if (!m_pMessage)
            m_pMessage = std::make_unique<_ST_KVD_CHECK_MESSAGE>();
        return *m_pMessage;
    }
    // Drops the inserts of the item's message; an item without a message
    // has none, and gets no message made for it here.
    void ClearArguments()
    {
        if (m_pMessage)
            m_pMessage->vecArgs.clear();
    }

    qint32 m_nValid = 1;  // 0 once a rule has failed the item
    qint32 m_nElemPosition = 0;
    CMSF_Profile_ItemInfo* m_pItem = nullptr;
    // Left unset by the dispatch: the location comes from the item.
    CMSF_Profile_ElemInfo* m_pElem = nullptr;
    quint32 m_dwItemType = 0;  // the item's type, as the dispatch found it

private:
    std::unique_ptr<_ST_KVD_CHECK_MESSAGE> m_pMessage;
};

using CCheckItemInfoArray = QList<CCheckItemInfo*>;

class CCheckMethodBase
{
public:
    virtual ~CCheckMethodBase() = default;

    // 1 when the current item passes; any other value fails it.
    virtual int Check();
    // After a failed Check: the message id, and where a rule needs them
    // the severity and arguments, of the current item's message.
    virtual void SetMessage();

    // Runs the rule on one entry. Only the first failing rule of an item
    // reports it; a rule that throws lets the item pass.
    void Execute(CCheckItemInfo* pEntry);

protected:
    void AddMessage();
    void AddArgument(const QString& text);
    void SetMessageId(qint32 id);

    CMSF_Profile_ItemInfo* CurrentItem() const;

    CCheckItemInfo* m_pCheckItem = nullptr;
};

// Messages about a whole element, appended directly: they fail no item.
void AddElementMessage(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, qint32 messageId);
void AddElementMessageWithArgs(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, qint32 messageId,
                               const std::vector<QString>& args);
// Message 40090 for a part without elements.
void AddEmptyPartMessage(const CMSF_Profile_PartInfo* pPart);

enum : qint32 {
    CHECKMSG_EMPTY_PART = 40090,
};

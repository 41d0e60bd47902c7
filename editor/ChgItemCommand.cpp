#include "editor/ChgItemCommand.h"

#include "editor/CellColumn.h"
#include "editor/CommandRegistry.h"
#include "editor/EditorFrame.h"
#include "editor/ReferenceKeyword.h"
#include "model/MemberColumns.h"
#include "model/ProfileModel.h"

#include <algorithm>
#include <utility>

using namespace ProfileInnerConst;

namespace {

// Elements whose DATA the profile node's caption shows.
struct KeyMember {
    quint32 dwPartType;
    QLatin1StringView elemLabel;
};
const KeyMember KEY_MEMBERS[] = {
    {PARTTYPE_DEVICE_INFO, QLatin1StringView("DeviceModel")},
    {PARTTYPE_DEVICE_INFO, QLatin1StringView("DisplayVersionValue")},
    {PARTTYPE_DEVICE_INFO, QLatin1StringView("Version")},
    {PARTTYPE_FILE_INFO, QLatin1StringView("Language")},
};

}  // namespace

CChgItemCommand::~CChgItemCommand() = default;

void CChgItemCommand::SetCommon(IEditorFrame* pFrame, quint32 itemType, CMSF_Profile_ElemInfo* pElem,
                                quint32 bRefill)
{
    m_pMainFrame = pFrame;
    m_pElemInfo = pElem;
    m_nItemType = itemType;
    m_bRefillView = bRefill;
    m_bRefreshRoot = IsKeyMember();
}

void CChgItemCommand::StoreOldItem()
{
    // The item the cell shows, as the model decides it.
    m_pOldItem = m_pElemInfo ? GetColumnItem(*m_pElemInfo, m_nItemType) : nullptr;
    m_nOldItemIndex = m_pOldItem ? int(m_pElemInfo->m_arrItems.indexOf(m_pOldItem)) : -1;
}

void CChgItemCommand::StoreNewItem(const QList<_ST_MSF_PROFILE_DATAINFO>& values)
{
    std::unique_ptr<CMSF_Profile_ItemInfo> pItem;
    if (!values.isEmpty()) {
        pItem = std::make_unique<CMSF_Profile_ItemInfo>(m_nItemType);
        pItem->m_pParentElem = m_pElemInfo;
        for (const _ST_MSF_PROFILE_DATAINFO& value : values)
            pItem->AddData(value);
    }
    m_pNewItem = pItem.get();
    m_pDetachedItem = std::move(pItem);
}

void CChgItemCommand::SetData(IEditorFrame* pFrame, quint32 itemType, CMSF_Profile_ElemInfo* pElem,
                              const QString& text)
{
    SetCommon(pFrame, itemType, pElem, 0);
    if (itemType == ITEMTYPE_LABEL) {
        m_strLabel = text;
        m_bRefreshRoot = IsKeyMember();
        return;
    }
    StoreOldItem();
    // A typed text makes the values its cell's rules read in it.
    const CCellColumn column(pElem, itemType);
    const QString committed = column.CommittedText(text);
    StoreNewItem(committed.isEmpty() ? CCellColumn::Values() : column.TextValues(committed));
}

void CChgItemCommand::SetTypedData(IEditorFrame* pFrame, quint32 itemType, CMSF_Profile_ElemInfo* pElem,
                                   const QString& typed)
{
    SetCommon(pFrame, itemType, pElem, 0);
    const CCellColumn column(pElem, itemType);
    if (itemType == ITEMTYPE_LABEL) {
        m_strLabel = column.TypedText(typed);
        m_bRefreshRoot = IsKeyMember();
        return;
    }
    StoreOldItem();
    StoreNewItem(column.EditedValues(typed, CCellColumn::EEdit::eTyped));
}

void CChgItemCommand::SetDataValues(IEditorFrame* pFrame, quint32 itemType, CMSF_Profile_ElemInfo* pElem,
                                    const QList<_ST_MSF_PROFILE_DATAINFO>& values)
{
    SetCommon(pFrame, itemType, pElem, 1);
    StoreOldItem();
    StoreNewItem(values);
}

bool CChgItemCommand::ChangesNothing() const
{
    if (!m_pElemInfo)
        return false;
    if (m_nItemType == ITEMTYPE_LABEL)
        return m_strLabel == m_pElemInfo->m_strLabel;
    if (!m_pOldItem || !m_pNewItem)
        return !m_pOldItem && !m_pNewItem;
    return ReferenceKeyword::SameValues(m_pOldItem->m_arrData, m_pNewItem->m_arrData);
}

quint32 CChgItemCommand::IsKeyMember() const
{
    if ((m_nItemType != ITEMTYPE_DATA && m_nItemType != ITEMTYPE_LABEL) || !m_pElemInfo
        || !m_pElemInfo->m_pParentPart)
        return 0;
    const quint32 dwPartType = m_pElemInfo->m_pParentPart->m_dwPartType;
    // Labels compare ignoring case, as the caption finds its members; a new
    // label makes or unmakes a member the caption may show.
    const auto isKey = [dwPartType](const QString& label) {
        return std::any_of(std::begin(KEY_MEMBERS), std::end(KEY_MEMBERS), [&](const KeyMember& member) {
            return member.dwPartType == dwPartType && label.compare(member.elemLabel, Qt::CaseInsensitive) == 0;
        });
    };
    const bool bKey = isKey(m_pElemInfo->m_strLabel) || (m_nItemType == ITEMTYPE_LABEL && isKey(m_strLabel));
    return bKey ? 1 : 0;
}

void CChgItemCommand::Detach(CMSF_Profile_ItemInfo* pItem)
{
    (void)m_pDetachedItem.release();
    m_pDetachedItem.reset(pItem);
}

bool CChgItemCommand::RefreshViews()
{
    if (!m_pMainFrame)
        return false;
    m_pMainFrame->ActivateDocumentView(m_pElemInfo->m_pParentPart, m_bRefillView);
    m_bRefillView = 1;
    if (m_bRefreshRoot)
        m_pMainFrame->RefreshProfileRoot();
    return true;
}

bool CChgItemCommand::Execute()
{
    if (!m_pElemInfo)
        return false;
    if (m_nItemType == ITEMTYPE_LABEL) {
        std::swap(m_pElemInfo->m_strLabel, m_strLabel);
        return RefreshViews();
    }
    const qsizetype at = m_pOldItem ? m_pElemInfo->m_arrItems.indexOf(m_pOldItem) : -1;
    // The item the command was made for is not the element's any more.
    if (m_pOldItem && at < 0)
        return false;
    m_arrItemsBefore = m_pElemInfo->m_arrItems;
    if (m_pNewItem && at >= 0) {
        // In the old item's place; a lone comment that the COMMENT1 cell
        // showed gives way to a COMMENT1 in that column's place instead,
        // where a reload of the saved member reads it.
        ReplaceColumnItem(*m_pElemInfo, m_pOldItem, m_pNewItem);
    } else if (m_pNewItem) {
        m_pElemInfo->AddItem(m_pNewItem);
    } else if (at >= 0) {
        TakeColumnItemAt(*m_pElemInfo, at);
    }
    Detach(m_pOldItem);
    return RefreshViews();
}

bool CChgItemCommand::Undo()
{
    if (!m_pElemInfo)
        return false;
    if (m_nItemType == ITEMTYPE_LABEL) {
        std::swap(m_pElemInfo->m_strLabel, m_strLabel);
        return RefreshViews();
    }
    CMSF_Profile_ItemArray held;
    if (m_pOldItem)
        held.append(m_pOldItem);
    CMSF_Profile_ItemArray made;
    if (m_pNewItem)
        made.append(m_pNewItem);
    CMSF_Profile_ItemArray dropped;
    CMSF_Profile_ItemInfo* pTakenBack = m_pNewItem;
    if (RestoreItemList(*m_pElemInfo, m_arrItemsBefore, held, &made, dropped)) {
        if (!dropped.contains(m_pNewItem))
            pTakenBack = nullptr;
    } else {
        // The element changed outside the undo history: the old item goes
        // back as the column's item, in the new one's place or the column's,
        // wherever the row's other items are now; a lone comment goes where
        // an item of its type is placed.
        const qsizetype at = m_pNewItem ? m_pElemInfo->m_arrItems.indexOf(m_pNewItem) : -1;
        if (at < 0)
            pTakenBack = nullptr;  // not the element's: not the command's to free either
        if (m_pOldItem && at >= 0)
            ReplaceColumnItem(*m_pElemInfo, m_pNewItem, m_pOldItem);
        else if (at >= 0)
            m_pElemInfo->m_arrItems.removeAt(at);
        else if (m_pOldItem)
            InsertColumnItem(*m_pElemInfo, m_pOldItem);
    }
    Detach(pTakenBack);
    return RefreshViews();
}

REGISTER_COMMAND(CChgItemCommand)

/*
 * Swaps a node's name, comment and type-dependent fields with the copies the command carries, so
 * one exchange both applies and reverts the change. SetData fills the command with the new values;
 * after Execute it holds the old ones, so Execute and Undo have to alternate. When a CONDITION
 * part loses columns, Execute also moves their items out of the elements, and Undo puts them back
 * by the order recorded before the removal. Both update the part's view and then have the frame
 * rebuild the tree.
 */
#include "editor/PropertyCommand.h"

#include "editor/CommandRegistry.h"
#include "editor/EditorFrame.h"
#include "model/MemberColumns.h"
#include "model/ProfileModel.h"

#include <utility>

using namespace ProfileInnerConst;

namespace {

// Moves every item of the element whose type is in [first, last] to the
// list, in the element's order: a column's item and any second one of its
// type, which no column would show once the column is gone.
void TakeItems(CMSF_Profile_ElemInfo* pElem, quint32 first, quint32 last, CChgProCommand::SavedItems& saved)
{
    // The index moves on only when nothing was taken, because takeAt shifts the next item into the
    // same place. Null entries stay in the list.
    for (qsizetype i = 0; i < pElem->m_arrItems.size();) {
        CMSF_Profile_ItemInfo* pItem = pElem->m_arrItems.at(i);
        if (pItem && pItem->m_dwItemType >= first && pItem->m_dwItemType <= last)
            saved.emplace_back(pElem->m_arrItems.takeAt(i));
        else
            ++i;
    }
}

}  // namespace

// Defined here, where the item type is complete, since the saved lists delete the items they still
// own.
CChgProCommand::~CChgProCommand() = default;

void CChgProCommand::SetData(IEditorFrame* pFrame, const CProfileNodeRef& node, const ST_NODE_PROPERTY& property)
{
    m_pMainFrame = pFrame;
    m_pNodeInfo = node;
    m_strName = property.strName;
    m_strComment = property.strComment;
    if (!node.IsPart())
        return;
    // Exchange tests the same part types, so fields left at their defaults here are never swapped
    // into a part.
    const quint32 dwPartType = node.Part()->m_dwPartType;
    if (dwPartType == PARTTYPE_CONDITION) {
        m_nConditionNumber = property.nConditionNumber;
        m_nResultNumber = property.nResultNumber;
    } else if (dwPartType == PARTTYPE_STRUCT) {
        m_strLabel2 = property.strLabel2;
    }
}

// Runs after Exchange: the part already has the new counts, and the old ones come in as arguments.
void CChgProCommand::SaveDroppedItems(CMSF_Profile_PartInfo* pPart, quint32 oldConditions, quint32 oldResults)
{
    m_arrSavedItems.clear();
    m_arrItemOrders.clear();
    // If the elements cannot be loaded the count is 0, and Undo then has no items to restore.
    m_nSavedElemCount = pPart->EnsureElementsLoaded() ? static_cast<qint32>(pPart->m_arrElems.size()) : 0;
    for (qint32 i = 0; i < m_nSavedElemCount; ++i) {
        CMSF_Profile_ElemInfo* pElem = pPart->m_arrElems.at(i);
        // The order is copied before anything is taken. It holds plain pointers and owns none of
        // the items; those taken belong to the saved list.
        m_arrItemOrders.push_back(pElem->m_arrItems);
        SavedItems saved;
        const quint32 newConditions = pPart->m_dwConditionNumber;
        if (newConditions < oldConditions) {
            // The first row holds the variables, whose condition items have their own types.
            const quint32 base = i == 0 ? ITEMTYPE_CONDITIONVAR_BASE : ITEMTYPE_CONDITION_BASE;
            // Column types count from base + 1. Going from 5 conditions to 3 takes types base + 4
            // to base + 5.
            TakeItems(pElem, newConditions + base + 1, oldConditions + base, saved);
        }
        if (pPart->m_dwResultNumber < oldResults)
            TakeItems(pElem, pPart->m_dwResultNumber + ITEMTYPE_RESULT_BASE + 1, oldResults + ITEMTYPE_RESULT_BASE,
                      saved);
        // Pushed even when empty, so that list i keeps belonging to element i.
        m_arrSavedItems.push_back(std::move(saved));
    }
}

void CChgProCommand::Exchange()
{
    if (CMSF_Profile_SectionInfo* pSection = m_pNodeInfo.Section()) {
        std::swap(pSection->m_strLabel, m_strName);
        std::swap(pSection->m_strComment, m_strComment);
    } else {
        // A node that is no section is taken to be a part without a further test; Execute and Undo
        // return early for an empty reference.
        CMSF_Profile_PartInfo* pPart = m_pNodeInfo.Part();
        if (pPart->m_dwPartType == PARTTYPE_CONDITION) {
            std::swap(pPart->m_dwConditionNumber, m_nConditionNumber);
            std::swap(pPart->m_dwResultNumber, m_nResultNumber);
        } else if (pPart->m_dwPartType == PARTTYPE_STRUCT) {
            std::swap(pPart->m_strLabel2, m_strLabel2);
        }
        if (pPart->m_dwPartType == PARTTYPE_CONDITION) {
            // Compared after the swap, which gives the same answer in both directions, so the flag
            // is right for Undo too.
            m_bNumberChanged =
                pPart->m_dwConditionNumber != m_nConditionNumber || pPart->m_dwResultNumber != m_nResultNumber;
        } else {
            m_bNumberChanged = 0;
        }
        std::swap(pPart->m_strLabel, m_strName);
        std::swap(pPart->m_strComment, m_strComment);
    }
    // Comes after the swap, when the node already has the name the rebuilt tree will show.
    if (m_pMainFrame)
        m_pMainFrame->RememberSelection(m_pNodeInfo.Node());
}

void CChgProCommand::UpdatePartView()
{
    CMSF_Profile_PartInfo* pPart = m_pNodeInfo.Part();
    if (!m_pMainFrame || !pPart)
        return;
    // Different counts mean different columns, so the view is reopened; otherwise a new title is
    // enough. The flag comes from the latest Exchange.
    if (pPart->m_dwPartType == PARTTYPE_CONDITION && m_bNumberChanged)
        m_pMainFrame->ReopenPartView(pPart);
    else
        m_pMainFrame->RetitlePartView(pPart->m_pParentSection ? pPart->m_pParentSection->m_strLabel : QString(),
                                      pPart->m_strLabel);
}

bool CChgProCommand::Execute()
{
    if (!m_pNodeInfo)
        return true;
    Exchange();
    // Only the execution takes items; Undo gives them back, whichever count
    // it lowers again.
    CMSF_Profile_PartInfo* pPart = m_pNodeInfo.Part();
    // The command now holds the old counts. Lowering 5 conditions to 3 leaves 3 in the part and 5
    // here, so items are saved; raising a count saves nothing.
    if (pPart && pPart->m_dwPartType == PARTTYPE_CONDITION
        && (pPart->m_dwConditionNumber < m_nConditionNumber || pPart->m_dwResultNumber < m_nResultNumber))
        SaveDroppedItems(pPart, m_nConditionNumber, m_nResultNumber);
    // Follows the removal, so a reopened view is filled without the dropped items.
    UpdatePartView();
    if (m_pMainFrame)
        m_pMainFrame->RebuildProfileTree();
    return true;
}

bool CChgProCommand::Undo()
{
    if (!m_pNodeInfo)
        return true;
    Exchange();
    if (CMSF_Profile_PartInfo* pPart = m_pNodeInfo.Part()) {
        // Items go back where they stood, each in its column's place; any
        // list without an element (none should be) is freed with the
        // command's lists.
        for (qint32 i = 0; i < m_nSavedElemCount && i < static_cast<qint32>(m_arrSavedItems.size()); ++i) {
            if (i >= pPart->m_arrElems.size())
                break;
            CMSF_Profile_ElemInfo* pElem = pPart->m_arrElems.at(i);
            SavedItems& saved = m_arrSavedItems[i];
            QList<CMSF_Profile_ItemInfo*> held;
            // Ownership stays with the saved list until the restore has succeeded; these are only
            // borrowed pointers.
            for (const auto& pItem : saved)
                held << pItem.get();
            const QList<CMSF_Profile_ItemInfo*> none;
            QList<CMSF_Profile_ItemInfo*> dropped;
            if (i < static_cast<qint32>(m_arrItemOrders.size())
                && RestoreItemList(*pElem, m_arrItemOrders[i], held, &none, dropped)) {
                // The element owns the items now, so the command lets go of them without deleting
                // them.
                for (auto& pItem : saved)
                    (void)pItem.release();
                continue;
            }
            // The element changed outside the undo history.
            for (auto& pItem : saved)
                pElem->AddItem(pItem.release());
        }
    }
    // Cleared so that a repeated Execute starts afresh and records the orders again if it lowers a
    // count.
    m_arrItemOrders.clear();
    m_arrSavedItems.clear();
    m_nSavedElemCount = 0;
    UpdatePartView();
    if (m_pMainFrame)
        m_pMainFrame->RebuildProfileTree();
    return true;
}

REGISTER_COMMAND(CChgProCommand)

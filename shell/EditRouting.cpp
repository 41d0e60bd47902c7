/*
 * Answers whether an edit or reference command is available and carries it out on the tree pane or
 * the active work view. IsRoutedEditCommand tells which ids belong here, IsEditCommandEnabled
 * holds the rule for each, and RunEditCommand does the work; the last two resolve pane, focus and
 * view anew on each call. The only state they work on beyond the views is the command manager's
 * history and the application's reference clipboard.
 */
#include "shell/EditRouting.h"

#include "core/CommonUtility.h"
#include "editor/CommandManager.h"
#include "editor/ProfileView.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"
#include "shell/MainFrame.h"
#include "shell/TalliskerApp.h"
#include "shell/resource/ResourceIds.h"

#include <QApplication>

namespace {

// May be null; callers test it or rely on IsTreeFocused, which is false without a pane.
CProfileView* Pane(const CMainFrame& frame)
{
    return frame.m_wndProfileView;
}

// A cell being edited in place keeps the history still.
bool IsCellEditing(const CMainFrame& frame)
{
    // Without an active view nothing is being edited, so undo and redo depend on the history
    // alone.
    const CWorkView* pView = GetActiveWorkView(frame);
    return pView && pView->m_grid.IsEditing();
}

}  // namespace

CWorkView* GetActiveWorkView(const CMainFrame& frame)
{
    return frame.m_pWorkDocManager ? frame.m_pWorkDocManager->GetActiveView() : nullptr;
}

int HasActiveWorkView(const CMainFrame& frame)
{
    return GetActiveWorkView(frame) ? 1 : 0;
}

int CanPasteCells(const CMainFrame& frame)
{
    CWorkView* pView = GetActiveWorkView(frame);
    // The state refresh asks this every 250 ms: the view asks whether text
    // is offered, never for the text.
    return pView && pView->HasClipboardText() ? 1 : 0;
}

bool IsTreeFocused(const CMainFrame& frame)
{
    // Only the tree control itself counts. While a child widget of it holds the focus, this is
    // false and commands go to the work view.
    const CProfileView* pPane = Pane(frame);
    return pPane && QApplication::focusWidget() == &pPane->m_wndProfileTree;
}

// A new command needs its id here and a case in both switches below; their default branches treat
// an unknown id as disabled and do nothing.
bool IsRoutedEditCommand(int id)
{
    switch (id) {
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
    case ID_EDIT_DELETE:
    case ID_EDIT_CUT:
    case ID_GO_TO_REFERENCE:
    case ID_COPY_REFERENCE:
    case ID_PASTE_REFERENCE:
        return true;
    default:
        return false;
    }
}

bool IsEditCommandEnabled(const CMainFrame& frame, int id)
{
    CProfileView* pPane = Pane(frame);
    // True only when the pane exists, so the calls on pPane guarded by bTree need no null test of
    // their own.
    const bool bTree = IsTreeFocused(frame);
    CWorkView* pView = GetActiveWorkView(frame);
    switch (id) {
    case ID_EDIT_UNDO:
        return CommandManager::GetInstance()->CanUndo() && !IsCellEditing(frame);
    case ID_EDIT_REDO:
        return CommandManager::GetInstance()->CanRedo() && !IsCellEditing(frame);
    case ID_EDIT_COPY:
        // A node that cannot be copied leaves the command to the view's state.
        return (bTree && pPane->CanCopyNode() == 1) || pView;
    case ID_EDIT_PASTE:
        return (bTree && pPane->CanPasteNode() == 1) || CanPasteCells(frame) == 1;
    case ID_EDIT_DELETE:
        // Focus alone decides: a node that cannot be deleted disables the command instead of
        // passing it on to the cells.
        if (bTree)
            return pPane->CanDeleteNode() == 1;
        return pView && pView->HasCurrentCell();
    case ID_EDIT_CUT:
        return pView && pView->HasCurrentCell();
    case ID_GO_TO_REFERENCE:
        return pView && pView->CanGoToReference();
    case ID_COPY_REFERENCE:
        if (bTree)
            return pPane->CanCopyTypeReference() == 1;
        return pView && pView->CanCopyReference();
    // The focus plays no part: references are pasted into the active view, even from the tree.
    case ID_PASTE_REFERENCE:
        return pView && !frame.App().m_clsCommonUtility.m_arrReferenceClipboard.isEmpty()
               && pView->CanPasteReference();
    default:
        return false;
    }
}

// Undo, redo and delete are not checked again here, so callers should ask IsEditCommandEnabled
// first.
void RunEditCommand(CMainFrame& frame, int id)
{
    CProfileView* pPane = Pane(frame);
    const bool bTree = IsTreeFocused(frame);
    CWorkView* pView = GetActiveWorkView(frame);
    switch (id) {
    case ID_EDIT_UNDO:
        CommandManager::GetInstance()->Undo();
        break;
    case ID_EDIT_REDO:
        CommandManager::GetInstance()->Redo();
        break;
    case ID_EDIT_COPY:
        if (bTree) {
            if (pPane->CanCopyNode() == 1)
                pPane->CopyNode();
        } else if (pView) {
            pView->CopyCells();
        }
        break;
    case ID_EDIT_PASTE:
        // Unlike Delete, Paste falls through to the view. With the focus on a tree node that takes
        // no paste, an active view and text on the clipboard, the text goes into the cells. pView
        // is not null there, since CanPasteCells gives 1 only with an active view.
        if (bTree && pPane->CanPasteNode() == 1)
            pPane->PasteNode();
        else if (CanPasteCells(frame) == 1)
            pView->PasteCells();
        break;
    case ID_EDIT_DELETE:
        if (bTree)
            pPane->DeleteNode();
        else if (pView)
            pView->ClearCells();
        break;
    case ID_EDIT_CUT:
        // The cells of the active view, wherever the focus is (the menu
        // greys it while the tree has the focus: a node has no Cut).
        if (pView) {
            // Copying comes first, as clearing would leave nothing to copy.
            pView->CopyCells();
            pView->ClearCells();
        }
        break;
    case ID_GO_TO_REFERENCE:
        if (pView)
            pView->OnGoToReference();
        break;
    case ID_COPY_REFERENCE:
        // Emptied before the copy is tried, so when nothing can be copied, Paste Reference is
        // disabled rather than offering the previous reference.
        frame.App().m_clsCommonUtility.m_arrReferenceClipboard.clear();
        if (bTree) {
            if (pPane->CanCopyTypeReference() == 1)
                pPane->CopyTypeReference();
        } else if (pView) {
            pView->CopyReference();
        }
        break;
    case ID_PASTE_REFERENCE:
        // Repeats the full enabling rule, so a call made after the state has changed does nothing.
        if (pView && !frame.App().m_clsCommonUtility.m_arrReferenceClipboard.isEmpty() && pView->CanPasteReference())
            pView->PasteReference();
        break;
    default:
        break;
    }
}

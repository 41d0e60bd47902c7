#include "paraminfo/ParamGridKeys.h"

#include "editor/CommandManager.h"
#include "platform/Grid.h"

#include <QKeyEvent>

#include <utility>

char LastKeyChar(const QKeyEvent& key)
{
    const bool bEnter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return static_cast<char>(bEnter ? '\r' : (key.key() & 0xFF));
}

bool HandleParamGridKey(IParamGridKeys& window, const QKeyEvent& key)
{
    const bool bCtrl = key.modifiers().testFlag(Qt::ControlModifier);
    const bool bShift = key.modifiers().testFlag(Qt::ShiftModifier);
    CommandManager* pManager = CommandManager::GetInstance();
    switch (key.key()) {
    case Qt::Key_Escape:
        if (!window.IsEditingCell()) {
            window.OnCancel();
            return true;
        }
        return false;
    case Qt::Key_Z:
        // Inside an open cell editor undo and redo are the editor's own:
        // they act on its typing, never on the window's commands.
        if (!bCtrl || window.IsEditingCell())
            return false;
        if (window.PendingCommandCount() > 0) {
            const int nBefore = window.PendingCommandCount();
            window.BeforeHistoryKey();
            pManager->Undo();
            // A history cleared under the count undoes nothing.
            if (window.PendingCommandCount() < nBefore)
                ++window.m_nUndoneByKey;
            window.AfterUndoKey();
        }
        return true;
    case Qt::Key_Y:
        if (!bCtrl || window.IsEditingCell())
            return false;
        // A new command or a closed sub-dialog empties the redo stack, and
        // with it what this window undid.
        if (!pManager->CanRedo())
            window.m_nUndoneByKey = 0;
        if (window.m_nUndoneByKey > 0) {
            --window.m_nUndoneByKey;
            window.BeforeHistoryKey();
            pManager->Redo();
            window.AfterRedoKey();
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In an open cell Shift+Enter and Ctrl+Enter are the editor's: a new
        // line in a cell of several, nothing in a cell of one.
        if (window.IsInDataArea() && (!window.IsEditingCell() || !(bShift || bCtrl)))
            return window.OnEnterKey();
        return false;
    case Qt::Key_Delete:
        if (window.IsEditingCell() || bCtrl || !window.IsInDataArea())
            return false;
        window.ClearCells(1);
        return true;
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
        // Cut inside an open cell editor is the editor's own, and so are its
        // paste keys, which the editor hands to the window's paste.
        if (!bCtrl || !window.IsInDataArea() || (key.key() != Qt::Key_C && window.IsEditingCell()))
            return false;
        if (key.key() == Qt::Key_V) {
            window.PasteCells();
        } else {
            window.CopyCells();
            if (key.key() == Qt::Key_X)
                window.ClearCells(0);
        }
        return true;
    default:
        return false;
    }
}

void TakeEditorPastes(CGrid& grid, QObject& context, std::function<void(const QString&)> fnPaste)
{
    QObject::connect(&grid, &CGrid::PasteEdit, &context,
                     [fnPaste = std::move(fnPaste)](int, int, const QString& strText) { fnPaste(strText); });
}

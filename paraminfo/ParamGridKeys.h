#pragma once
// The key table of the parameter and structure grids: the keys their
// windows take before the grid or an open cell editor sees them (Escape,
// Ctrl+Z, Ctrl+Y, Enter, Delete, Ctrl+C, Ctrl+V, Ctrl+X; an open editor
// keeps its own undo and redo). Each window says when the table applies and
// what its own steps are; the table is the same.

#include <functional>
#include <optional>

class CGrid;
class QKeyEvent;
class QObject;

class IParamGridKeys
{
public:
    virtual ~IParamGridKeys() = default;

    // The grid's cell editor is open; the window asks its grid, which alone
    // knows, whatever way the last edit ended.
    virtual bool IsEditingCell() const = 0;
    // The selection lies wholly in the data rows and columns.
    virtual bool IsInDataArea() const = 0;
    // The window's commands on the undo stack.
    virtual int PendingCommandCount() const = 0;
    virtual void OnCancel() = 0;
    // Just before an undo or a redo by key, for what the window compares
    // after it.
    virtual void BeforeHistoryKey() {}
    // After an undo or a redo by key: rows renumbered and refreshed, rows
    // a redo added made.
    virtual void AfterUndoKey() = 0;
    virtual void AfterRedoKey() = 0;
    // Enter or Return in the data area; true when the key is used up.
    virtual bool OnEnterKey() = 0;
    virtual void CopyCells() = 0;
    // Delete (bDeleting 1) or the clearing half of Cut (0).
    virtual void ClearCells(int bDeleting) = 0;
    // The clipboard's text into the selection or the open cell editor;
    // editorText, the text the user pastes into the open editor.
    virtual void PasteCells(const std::optional<QString>& editorText = std::nullopt) = 0;

private:
    // The window's commands that its undo key moved onto the redo stack and
    // no redo has taken back: its redo key reaches only these, as its undo
    // key reaches only the commands it counts.
    int m_nUndoneByKey = 0;

    friend bool HandleParamGridKey(IParamGridKeys& window, const QKeyEvent& key);
};

// The key as the windows remember the last one: '\r' for Enter and Return,
// else the low byte of the key code.
char LastKeyChar(const QKeyEvent& key);

// Runs the table; true when the key was used up here.
bool HandleParamGridKey(IParamGridKeys& window, const QKeyEvent& key);

// Every paste into the grid's open cell editor (its paste keys, its own
// menu, a drop, the middle button) is the window's: fnPaste pastes the
// text the user pastes, for as long as context lives.
void TakeEditorPastes(CGrid& grid, QObject& context, std::function<void(const QString&)> fnPaste);

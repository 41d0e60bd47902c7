#pragma once
// The command manager: executes commands and keeps the undo and redo history.

#include "editor/Subject.h"

#include <QtGlobal>

#include <deque>

class BaseCommand;

class BaseCommandManager
{
public:
    virtual ~BaseCommandManager() = default;
    // Runs the command and takes it over whatever the result.
    virtual bool Execute(BaseCommand* pCommand) = 0;
    virtual void Clear() = 0;
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual bool CanUndo() = 0;
    virtual bool CanRedo() = 0;
};

// The single command manager. It owns every command in its queues and deletes
// each exactly once: when it fails, when it is discarded from a queue, or
// when the manager goes. Save slots park the redo history while modal
// editors run: the outer one the main window's under the parameter
// editor, the other two that editor's own under its sub-dialogs and theirs.
// Execute, Clear, Undo and Redo notify the Subject part when CanUndo or
// CanRedo changes.
class CommandManager : public BaseCommandManager, public Subject
{
public:
    static CommandManager* GetInstance();

    ~CommandManager() override;

    bool Execute(BaseCommand* pCommand) override;
    void Clear() override;
    void Undo() override;
    void Redo() override;
    bool CanUndo() override;
    bool CanRedo() override;

    void ClearUndo();
    void ClearRedo();
    // Deletes the n newest executed commands without undoing them, then ClearRedo.
    void DiscardRecentCommands(qint32 n);

    void SaveRedoHistory();
    void RestoreRedoHistory();
    void ClearSavedRedo();
    void SaveRedoHistoryNested();
    void RestoreRedoHistoryNested();
    void ClearSavedRedoNested();
    void SaveRedoHistoryOuter();
    void RestoreRedoHistoryOuter();
    void ClearSavedRedoOuter();

protected:
    // The program uses GetInstance; tests derive to get fresh managers.
    CommandManager() = default;

private:
    using CommandQueue = std::deque<BaseCommand*>;  // back = newest

    // Records CanUndo and CanRedo and notifies at scope end if either changed.
    class NotifyIfStateChanged
    {
    public:
        explicit NotifyIfStateChanged(CommandManager& manager);
        ~NotifyIfStateChanged();

    private:
        CommandManager& m_manager;
        bool m_bCanUndo;
        bool m_bCanRedo;
    };

    static void DeleteAll(CommandQueue& queue);
    static void MoveBackToBack(CommandQueue& from, CommandQueue& to);

    CommandQueue m_undoStack;
    CommandQueue m_redoStack;
    CommandQueue m_savedRedo;
    CommandQueue m_savedRedoNested;
    CommandQueue m_savedRedoOuter;
};

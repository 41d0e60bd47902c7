/*
 * Keeps executed commands on an undo stack and undone ones on a redo stack, the newest at the
 * back. A command enters by Execute, moves between the stacks by Undo and Redo, and leaves by
 * being deleted. The queues hold raw pointers, so those three methods keep the command in a
 * unique_ptr that frees it when a step fails or throws. The save slots take over the redo stack as
 * a whole and give it back in the same order.
 */
#include "editor/CommandManager.h"

#include "editor/Command.h"

#include <memory>

CommandManager::NotifyIfStateChanged::NotifyIfStateChanged(CommandManager& manager)
    : m_manager(manager), m_bCanUndo(manager.CanUndo()), m_bCanRedo(manager.CanRedo())
{
}

CommandManager::NotifyIfStateChanged::~NotifyIfStateChanged()
{
    const bool bCanUndo = m_manager.CanUndo();
    const bool bCanRedo = m_manager.CanRedo();
    if (bCanUndo == m_bCanUndo && bCanRedo == m_bCanRedo)
        return;
    // Observers get the two states as text, undo first: 1, a newline and 0 mean that undo is
    // possible and redo is not.
    std::stringstream stream;
    stream << int(bCanUndo) << '\n' << int(bCanRedo);
    m_manager.Notify(&m_manager, stream);
}

CommandManager* CommandManager::GetInstance()
{
    static CommandManager s_instance;
    return &s_instance;
}

CommandManager::~CommandManager()
{
    Clear();
    // Parked histories are empty unless a modal editor was left open; free
    // them too so that nothing outlives the manager.
    ClearSavedRedo();
    ClearSavedRedoNested();
    ClearSavedRedoOuter();
}

bool CommandManager::Execute(BaseCommand* pCommand)
{
    NotifyIfStateChanged guard(*this);
    std::unique_ptr<BaseCommand> pOwned(pCommand);
    // A command that fails is deleted here and the redo history stays, since ClearRedo is reached
    // only after success.
    if (!pOwned || !pOwned->Execute())
        return false;
    m_undoStack.push_back(pOwned.get());
    pOwned.release();
    ClearRedo();
    return true;
}

void CommandManager::Clear()
{
    NotifyIfStateChanged guard(*this);
    ClearUndo();
    ClearRedo();
}

void CommandManager::Undo()
{
    NotifyIfStateChanged guard(*this);
    if (m_undoStack.empty())
        return;
    std::unique_ptr<BaseCommand> pCommand(m_undoStack.back());
    m_undoStack.pop_back();
    // A command whose Undo fails is already off the undo stack and goes to neither stack, so it is
    // deleted at the end of the scope.
    if (pCommand && pCommand->Undo()) {
        m_redoStack.push_back(pCommand.get());
        pCommand.release();
    }
}

void CommandManager::Redo()
{
    NotifyIfStateChanged guard(*this);
    if (m_redoStack.empty())
        return;
    std::unique_ptr<BaseCommand> pCommand(m_redoStack.back());
    m_redoStack.pop_back();
    if (pCommand && pCommand->Execute()) {
        m_undoStack.push_back(pCommand.get());
        pCommand.release();
    }
}

bool CommandManager::CanUndo()
{
    return !m_undoStack.empty();
}

bool CommandManager::CanRedo()
{
    return !m_redoStack.empty();
}

void CommandManager::DeleteAll(CommandQueue& queue)
{
    while (!queue.empty()) {
        BaseCommand* pCommand = queue.back();
        queue.pop_back();
        delete pCommand;
    }
}

void CommandManager::ClearUndo()
{
    DeleteAll(m_undoStack);
}

void CommandManager::ClearRedo()
{
    DeleteAll(m_redoStack);
}

void CommandManager::DiscardRecentCommands(qint32 n)
{
    for (qint32 i = 0; i < n && !m_undoStack.empty(); ++i) {
        BaseCommand* pCommand = m_undoStack.back();
        m_undoStack.pop_back();
        delete pCommand;
    }
    ClearRedo();
}

// Moving one by one from back to back reverses the order, so parking and
// restoring together keep it: the command next to redo comes back on top.
void CommandManager::MoveBackToBack(CommandQueue& from, CommandQueue& to)
{
    // With A, B, C in the redo stack and C next, the slot receives C, B, A, and the restore gives
    // A, B, C again.
    while (!from.empty()) {
        to.push_back(from.back());
        from.pop_back();
    }
}

void CommandManager::SaveRedoHistory()
{
    MoveBackToBack(m_redoStack, m_savedRedo);
}

void CommandManager::RestoreRedoHistory()
{
    MoveBackToBack(m_savedRedo, m_redoStack);
}

void CommandManager::ClearSavedRedo()
{
    DeleteAll(m_savedRedo);
}

void CommandManager::SaveRedoHistoryNested()
{
    MoveBackToBack(m_redoStack, m_savedRedoNested);
}

void CommandManager::RestoreRedoHistoryNested()
{
    MoveBackToBack(m_savedRedoNested, m_redoStack);
}

void CommandManager::ClearSavedRedoNested()
{
    DeleteAll(m_savedRedoNested);
}

void CommandManager::SaveRedoHistoryOuter()
{
    MoveBackToBack(m_redoStack, m_savedRedoOuter);
}

void CommandManager::RestoreRedoHistoryOuter()
{
    MoveBackToBack(m_savedRedoOuter, m_redoStack);
}

void CommandManager::ClearSavedRedoOuter()
{
    DeleteAll(m_savedRedoOuter);
}

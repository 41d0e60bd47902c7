/*
 * Implements the forwarding command and the composite one, and registers both by name so that
 * CreateCommand can make them. Execute and Undo of the forwarding command share one target call
 * that differs in its flag, and a command without a target reports failure.
 */
#include "editor/Command.h"

#include "editor/CommandRegistry.h"

#include <memory>

Command::~Command()
{
    if (m_bOwnsTarget && m_pTarget)
        delete m_pTarget;
    m_pTarget = nullptr;
}

bool Command::Execute()
{
    return m_pTarget && m_pTarget->Perform(false) != 0;
}

bool Command::Undo()
{
    return m_pTarget && m_pTarget->Perform(true) != 0;
}

void Command::SetTarget(CommandTarget* pTarget, qint32 bOwnsTarget)
{
    // Setting the current target again deletes nothing and can change only the ownership flag.
    if (m_bOwnsTarget && m_pTarget && m_pTarget != pTarget)
        delete m_pTarget;
    m_pTarget = pTarget;
    m_bOwnsTarget = bOwnsTarget;
}

MacroCommand::~MacroCommand()
{
    for (BaseCommand* pCommand : m_arrCommands)
        delete pCommand;
}

bool MacroCommand::Execute()
{
    for (BaseCommand* pCommand : m_arrCommands) {
        if (!pCommand->Execute())
            return false;
    }
    return true;
}

bool MacroCommand::Undo()
{
    for (auto it = m_arrCommands.rbegin(); it != m_arrCommands.rend(); ++it) {
        if (!(*it)->Undo())
            return false;
    }
    return true;
}

void MacroCommand::AddCommand(BaseCommand* pCommand)
{
    // Holds the child so that it is freed if push_back throws.
    std::unique_ptr<BaseCommand> pOwned(pCommand);
    if (pOwned) {
        m_arrCommands.push_back(pOwned.get());
        pOwned.release();
    }
}

REGISTER_COMMAND(Command)
REGISTER_COMMAND(MacroCommand)

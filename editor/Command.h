#pragma once
// Undoable edits: the abstract command and the two general-purpose ones.
//
// Every change to a profile is a command object, executed, owned and undone
// by the one command manager. Commands are created empty by the command
// registry and filled by their own class's setters before they are executed.

#include <QtGlobal>

#include <vector>

class BaseCommand
{
public:
    virtual ~BaseCommand() = default;
    // Performs the edit, or performs it again after an undo; true when done.
    virtual bool Execute() = 0;
    // Reverts the edit; true when reverted.
    virtual bool Undo() = 0;

protected:
    BaseCommand() = default;
    BaseCommand(const BaseCommand&) = delete;
    BaseCommand& operator=(const BaseCommand&) = delete;
};

// What a Command forwards to: one operation that runs (false) or reverts (true).
class CommandTarget
{
public:
    virtual ~CommandTarget() = default;
    virtual qint32 Perform(bool bUndo) = 0;
};

// Adapter command: forwards Execute and Undo to a target object.
class Command : public BaseCommand
{
public:
    Command() = default;
    ~Command() override;

    bool Execute() override;
    bool Undo() override;

    // Sets the target; with bOwnsTarget the command deletes it.
    void SetTarget(CommandTarget* pTarget, qint32 bOwnsTarget = 1);

    CommandTarget* m_pTarget = nullptr;
    qint32 m_bOwnsTarget = 1;
};

// Composite command: runs its children in order and undoes them in reverse.
// A failing child stops the run; the children run before it stay as they are.
class MacroCommand : public BaseCommand
{
public:
    MacroCommand() = default;
    ~MacroCommand() override;

    bool Execute() override;
    bool Undo() override;

    // Appends a child; the macro owns it from then on. A null child is ignored.
    void AddCommand(BaseCommand* pCommand);

    std::vector<BaseCommand*> m_arrCommands;
};

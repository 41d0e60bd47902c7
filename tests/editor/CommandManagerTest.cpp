/*
 * Checks an undo/redo history and the commands it holds, mostly by comparing exact, ordered text
 * logs. Fakes append to one shared Log when they are run, notified or deleted, so a single list of
 * strings covers results, call order and ownership together. The table-driven test builds small
 * functions that act on a Context, runs them against a fresh manager, destroys that manager and
 * only then compares. The other tests cover a detached observer, a target the command does not
 * own, a macro used directly and the shared instance.
 */
#include "editor/Command.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Everything the commands, targets and observers of one case did, in order.
struct Log {
    std::vector<std::string> entries;
    int nLive = 0;  // commands and targets not yet destroyed

    void Add(std::string entry) { entries.push_back(std::move(entry)); }
};

// Which call returns false. The manager redoes a command by running Execute again, so Redo stands
// for the runs after the first.
enum class Fails { Never, Execute, Undo, Redo };

// A command that logs its runs and its destruction; fails where told.
class FakeCommand : public BaseCommand
{
public:
    FakeCommand(Log& log, std::string name, Fails fails) : m_log(log), m_name(std::move(name)), m_fails(fails)
    {
        ++m_log.nLive;
    }
    ~FakeCommand() override
    {
        m_log.Add("~" + m_name);
        --m_log.nLive;
    }
    bool Execute() override
    {
        m_log.Add(m_name + ".exec");
        ++m_nExecutes;
        // m_nExecutes already counts this run. With Fails::Redo the first run tests 1 > 1 and
        // succeeds; the second tests 2 > 1 and fails.
        return !(m_fails == Fails::Execute || (m_fails == Fails::Redo && m_nExecutes > 1));
    }
    bool Undo() override
    {
        m_log.Add(m_name + ".undo");
        return m_fails != Fails::Undo;
    }

private:
    Log& m_log;
    std::string m_name;
    Fails m_fails;
    int m_nExecutes = 0;
};

class FakeTarget : public CommandTarget
{
public:
    FakeTarget(Log& log, qint32 nResult) : m_log(log), m_nResult(nResult) { ++m_log.nLive; }
    ~FakeTarget() override
    {
        m_log.Add("~T");
        --m_log.nLive;
    }
    qint32 Perform(bool bUndo) override
    {
        m_log.Add(bUndo ? "T.perform(1)" : "T.perform(0)");
        return m_nResult;
    }

private:
    Log& m_log;
    qint32 m_nResult;
};

// Logs notifications as "N:<CanUndo>,<CanRedo>".
class LogObserver : public Observer
{
public:
    LogObserver(Log& log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}
    void Update(Subject* pSubject, qint32 nHint, qint32 nEvent, std::stringstream& stream) override
    {
        EXPECT_EQ(nHint, 0);
        EXPECT_EQ(nEvent, 1);
        EXPECT_NE(pSubject, nullptr);
        const std::string text = stream.str();
        EXPECT_TRUE(text == "0\n0" || text == "0\n1" || text == "1\n0" || text == "1\n1") << text;
        // Position 0 holds the undo flag, 1 the newline and 2 the redo flag, so "1\n0" under the
        // tag N becomes "N:1,0".
        m_log.Add(m_tag + ":" + text.substr(0, 1) + "," + text.substr(2));
    }
    // Expected when the manager is destroyed with the observer still attached; one that detached
    // earlier must not get this call.
    void OnSubjectDetached(Subject*) override { m_log.Add(m_tag + " detached"); }

private:
    Log& m_log;
    std::string m_tag;
};

// A fresh manager per case; the program itself only uses GetInstance.
class FreshCommandManager : public CommandManager
{
};

struct Context {
    // The member order matters: the observers keep a reference to the log, and the manager,
    // declared last, is destroyed first, while the observers it still calls exist.
    Log log;
    LogObserver observer{log, "N"};
    LogObserver otherKeyObserver{log, "K2"};
    std::unique_ptr<FreshCommandManager> pManager = std::make_unique<FreshCommandManager>();

    Context()
    {
        pManager->Attach(Subject::EVENT_STATE_CHANGED, &observer);
        // Attaching, detaching and attaching again must leave one registration, so the expected
        // logs hold a single "K2 detached". They hold no "K2:" entry, because a state change must
        // not reach an observer under key 2.
        pManager->Attach(2, &otherKeyObserver);
        pManager->Detach(2, &otherKeyObserver);
        pManager->Attach(2, &otherKeyObserver);
    }
    // The command is handed over whatever the result, and a failing one is deleted inside the
    // call. The result is logged last: a success reads A.exec, N:1,0, ->1 and a failure B.exec,
    // ~B, ->0.
    void Execute(BaseCommand* pCommand) { log.Add(pManager->Execute(pCommand) ? "->1" : "->0"); }
};

using Step = std::function<void(Context&)>;

struct Child {
    const char* name;
    Fails fails = Fails::Never;
};

Step Exec(const char* name, Fails fails = Fails::Never)
{
    // Captures by value because the step runs after Exec has returned. Only the pointer in name is
    // copied, so its text must still exist then, as a string literal does.
    return [=](Context& c) { c.Execute(new FakeCommand(c.log, name, fails)); };
}
Step ExecNull()
{
    return [](Context& c) { c.Execute(nullptr); };
}
Step ExecMacro(std::vector<Child> children)
{
    return [=](Context& c) {
        // The macro owns its children and the manager owns the macro, so nothing is deleted here
        // even when a child fails. Children go in the order they were added: ~A, ~B, ~C.
        auto* pMacro = new MacroCommand;
        for (const auto& child : children)
            pMacro->AddCommand(new FakeCommand(c.log, child.name, child.fails));
        c.Execute(pMacro);
    };
}
// A Command adapter; nResult < 0 leaves it without a target.
Step ExecAdapter(qint32 nResult)
{
    return [=](Context& c) {
        // With 1 the command succeeds and stays in the history. With 0 it fails and takes its
        // target with it, which logs ~T. With -1 it has no target, must fail and logs just ->0.
        auto* pCommand = new Command;
        if (nResult >= 0)
            pCommand->SetTarget(new FakeTarget(c.log, nResult));
        c.Execute(pCommand);
    };
}
Step Call(void (CommandManager::*operation)())
{
    return [=](Context& c) { (c.pManager.get()->*operation)(); };
}
// A count above the size of the undo stack removes what is there, and zero or less removes no undo
// entry. The redo stack is expected to be emptied either way.
Step Discard(qint32 n)
{
    return [=](Context& c) { c.pManager->DiscardRecentCommands(n); };
}
// Logs "S:<CanUndo>,<CanRedo>".
Step State()
{
    return [](Context& c) {
        // Asks the manager directly, which reveals changes that send no notification, such as
        // those made by Discard or Save.
        c.log.Add("S:" + std::to_string(c.pManager->CanUndo()) + "," + std::to_string(c.pManager->CanRedo()));
    };
}

const Step Undo = Call(&CommandManager::Undo);
const Step Redo = Call(&CommandManager::Redo);
const Step Clear = Call(&CommandManager::Clear);
const Step ClearUndo = Call(&CommandManager::ClearUndo);
const Step ClearRedo = Call(&CommandManager::ClearRedo);
// Parks the redo stack in a slot and leaves the stack itself empty; the undo stack stays as it is.
const Step Save = Call(&CommandManager::SaveRedoHistory);
// Puts the parked commands on top of the current redo stack. With X, Y, Z executed, undone and
// parked, then D executed and undone, four redos after the restore run X, Y, Z and D.
const Step Restore = Call(&CommandManager::RestoreRedoHistory);
// Deletes what is parked and leaves both stacks alone. The order is that of undoing: with C undone
// before B, the log reads ~C, ~B.
const Step ClearSaved = Call(&CommandManager::ClearSavedRedo);
const Step SaveNested = Call(&CommandManager::SaveRedoHistoryNested);
const Step RestoreNested = Call(&CommandManager::RestoreRedoHistoryNested);
const Step ClearSavedNested = Call(&CommandManager::ClearSavedRedoNested);
// Independent of the other two slots, so three redo histories can be parked at once. Destroying
// the manager frees the first slot, then the nested one, then this one.
const Step SaveOuter = Call(&CommandManager::SaveRedoHistoryOuter);
const Step RestoreOuter = Call(&CommandManager::RestoreRedoHistoryOuter);
const Step ClearSavedOuter = Call(&CommandManager::ClearSavedRedoOuter);

struct ManagerCase {
    const char* name;
    std::vector<Step> steps;
    // The log of the steps, "|", then what destroying the manager did.
    std::vector<std::string> expected;
};

}  // namespace

// A notification is due when an operation changes the CanUndo/CanRedo pair from what it was just
// before, not from what was last sent. In the nested slot case N:1,0 was sent last, Restore
// silently makes the pair 1,1, and the next Redo sends N:1,0 again. Discard, ClearUndo, ClearRedo
// and the save and restore steps change the pair without sending.
TEST(CommandManager, EdgeCases)
{
    // The lists are exact, so reordering deletions, notifications or results in the manager breaks
    // them. Both stacks are deleted from the top: after A, B, C and one undo, destruction logs ~B,
    // ~A for the undo stack, then ~C for the redo stack. N:0,0 follows only if a stack held
    // something. A new command runs before the old redo stack is dropped, and observers hear of it
    // after that: C.exec, ~A, ~B, N:1,0.
    const ManagerCase cases[] = {
        {"a new execute after two undos drops the redo history, newest first",
         {Exec("A"), Exec("B"), Undo, Undo, Exec("C"), State()},
         {"A.exec", "N:1,0", "->1", "B.exec", "->1", "B.undo", "N:1,1", "A.undo", "N:0,1",
          "C.exec", "~A", "~B", "N:1,0", "->1", "S:1,0", "|", "~C", "N:0,0", "N detached", "K2 detached"}},
        {"an undo that fails deletes the command and leaves the redo stack alone",
         {Exec("A"), Exec("B", Fails::Undo), Undo, State(), Undo, State(), Redo},
         {"A.exec", "N:1,0", "->1", "B.exec", "->1", "B.undo", "~B", "S:1,0", "A.undo", "N:0,1", "S:0,1",
          "A.exec", "N:1,0", "|", "~A", "N:0,0", "N detached", "K2 detached"}},
        {"a redo that fails deletes the command and keeps the rest",
         {Exec("A"), Exec("B", Fails::Redo), Undo, Undo, Redo, State(), Redo, State()},
         {"A.exec", "N:1,0", "->1", "B.exec", "->1", "B.undo", "N:1,1", "A.undo", "N:0,1", "A.exec", "N:1,1",
          "S:1,1", "B.exec", "~B", "N:1,0", "S:1,0", "|", "~A", "N:0,0", "N detached", "K2 detached"}},
        {"an execute that fails deletes the command; the redo stack stays",
         {Exec("A"), Undo, Exec("B", Fails::Execute), State()},
         {"A.exec", "N:1,0", "->1", "A.undo", "N:0,1", "B.exec", "~B", "->0", "S:0,1", "|", "~A", "N:0,0",
          "N detached", "K2 detached"}},
        {"a null command fails and changes nothing",
         {ExecNull(), State()},
         {"->0", "S:0,0", "|", "N detached", "K2 detached"}},
        {"undo and redo on empty stacks do nothing",
         {Undo, Redo, State()},
         {"S:0,0", "|", "N detached", "K2 detached"}},
        {"discarding three of two commands deletes both and the redo stack, silently",
         {Exec("A"), Exec("B"), Exec("C"), Undo, Discard(3), State()},
         {"A.exec", "N:1,0", "->1", "B.exec", "->1", "C.exec", "->1", "C.undo", "N:1,1", "~B", "~A", "~C",
          "S:0,0", "|", "N detached", "K2 detached"}},
        {"discarding none still empties the redo stack",
         {Exec("A"), Exec("B"), Undo, Discard(0), State()},
         {"A.exec", "N:1,0", "->1", "B.exec", "->1", "B.undo", "N:1,1", "~B", "S:1,0", "|", "~A", "N:0,0",
          "N detached", "K2 detached"}},
        {"discarding a negative count is discarding none",
         {Exec("A"), Exec("B"), Exec("C"), Undo, Discard(-1), State(), Discard(1), State()},
         {"A.exec", "N:1,0", "->1", "B.exec", "->1", "C.exec", "->1", "C.undo", "N:1,1", "~C", "S:1,0", "~B",
          "S:1,0", "|", "~A", "N:0,0", "N detached", "K2 detached"}},
        {"three parked commands come back on top of the redo stack in their order",
         {Exec("X"), Exec("Y"), Exec("Z"), Undo, Undo, Undo, Save, State(), Exec("D"), Undo, Restore, State(),
          Redo, Redo, Redo, Redo},
         {"X.exec", "N:1,0", "->1", "Y.exec", "->1", "Z.exec", "->1", "Z.undo", "N:1,1", "Y.undo", "X.undo",
          "N:0,1", "S:0,0", "D.exec", "N:1,0", "->1", "D.undo", "N:0,1", "S:0,1", "X.exec", "N:1,1", "Y.exec",
          "Z.exec", "D.exec", "N:1,0", "|", "~D", "~Z", "~Y", "~X", "N:0,0", "N detached", "K2 detached"}},
        {"a sub-dialog ended with OK drops the whole history and the parked part",
         {Exec("A"), Exec("B"), Exec("C"), Undo, Undo, Save, Exec("D"), ClearUndo, ClearRedo, ClearSaved, State()},
         {"A.exec", "N:1,0", "->1", "B.exec", "->1", "C.exec", "->1", "C.undo", "N:1,1", "B.undo", "D.exec",
          "->1", "~D", "~A", "~C", "~B", "S:0,0", "|", "N detached", "K2 detached"}},
        {"the nested slot parks and restores independently of the first",
         {Exec("A"), Undo, Save, State(), Exec("B"), Undo, SaveNested, Exec("C"), Discard(1), State(),
          RestoreNested, State(), Redo, Restore, State(), Redo},
         {"A.exec", "N:1,0", "->1", "A.undo", "N:0,1", "S:0,0", "B.exec", "N:1,0", "->1", "B.undo", "N:0,1",
          "C.exec", "N:1,0", "->1", "~C", "S:0,0", "S:0,1", "B.exec", "N:1,0", "S:1,1", "A.exec", "N:1,0",
          "|", "~A", "~B", "N:0,0", "N detached", "K2 detached"}},
        {"the outer slot keeps its commands under both others and gives back only its own",
         {Exec("A"), Undo, SaveOuter, State(), Exec("B"), Undo, Save, Exec("C"), Undo, SaveNested, State(),
          RestoreNested, Redo, Restore, Redo, State(), ClearUndo, ClearRedo, RestoreOuter, State(), Redo},
         {"A.exec", "N:1,0", "->1", "A.undo", "N:0,1", "S:0,0", "B.exec", "N:1,0", "->1", "B.undo", "N:0,1",
          "C.exec", "N:1,0", "->1", "C.undo", "N:0,1", "S:0,0", "C.exec", "N:1,0", "B.exec", "N:1,0", "S:1,0",
          "~B", "~C", "S:0,1", "A.exec", "N:1,0", "|", "~A", "N:0,0", "N detached", "K2 detached"}},
        {"an editor ended with OK drops the outer slot with the history",
         {Exec("A"), Undo, SaveOuter, Exec("B"), Clear, ClearSavedOuter, RestoreOuter, State()},
         {"A.exec", "N:1,0", "->1", "A.undo", "N:0,1", "B.exec", "N:1,0", "->1", "~B", "N:0,0", "~A", "S:0,0",
          "|", "N detached", "K2 detached"}},
        {"restoring an empty slot changes nothing",
         {Exec("A"), Undo, Restore, RestoreNested, ClearSaved, ClearSavedNested, State()},
         {"A.exec", "N:1,0", "->1", "A.undo", "N:0,1", "S:0,1", "|", "~A", "N:0,0", "N detached",
          "K2 detached"}},
        {"destroying the manager with every slot parked frees them",
         {Exec("A"), Undo, Save, Exec("B"), Undo, SaveNested, Exec("C"), Undo, SaveOuter, State()},
         {"A.exec", "N:1,0", "->1", "A.undo", "N:0,1", "B.exec", "N:1,0", "->1", "B.undo", "N:0,1", "C.exec",
          "N:1,0", "->1", "C.undo", "N:0,1", "S:0,0", "|", "~A", "~B", "~C", "N detached", "K2 detached"}},
        {"destroying the manager frees the undo stack, then the redo stack",
         {Exec("A"), Exec("B"), Exec("C"), Undo},
         {"A.exec", "N:1,0", "->1", "B.exec", "->1", "C.exec", "->1", "C.undo", "N:1,1", "|", "~B", "~A", "~C",
          "N:0,0", "N detached", "K2 detached"}},
        {"clear empties both stacks and notifies once",
         {Exec("A"), Exec("B"), Undo, Clear, State(), Clear},
         {"A.exec", "N:1,0", "->1", "B.exec", "->1", "B.undo", "N:1,1", "~A", "~B", "N:0,0", "S:0,0", "|",
          "N detached", "K2 detached"}},
        {"clearing one stack on its own does not notify",
         {Exec("A"), Exec("B"), Undo, ClearRedo, State(), ClearUndo, State()},
         {"A.exec", "N:1,0", "->1", "B.exec", "->1", "B.undo", "N:1,1", "~B", "S:1,0", "~A", "S:0,0", "|",
          "N detached", "K2 detached"}},
        {"a macro stops at its failing child and is deleted whole",
         {ExecMacro({{"A"}, {"B", Fails::Execute}, {"C"}}), State()},
         {"A.exec", "B.exec", "~A", "~B", "~C", "->0", "S:0,0", "|", "N detached", "K2 detached"}},
        {"a macro undoes backwards and stops at its failing child",
         {ExecMacro({{"A"}, {"B", Fails::Undo}, {"C"}}), Undo, State()},
         {"A.exec", "B.exec", "C.exec", "N:1,0", "->1", "C.undo", "B.undo", "~A", "~B", "~C", "N:0,0", "S:0,0",
          "|", "N detached", "K2 detached"}},
        {"an empty macro succeeds both ways",
         {ExecMacro({}), Undo, Redo},
         {"N:1,0", "->1", "N:0,1", "N:1,0", "|", "N:0,0", "N detached", "K2 detached"}},
        {"the adapter forwards to its target and deletes it",
         {ExecAdapter(1), Undo, ExecAdapter(0), ExecAdapter(-1), State()},
         {"T.perform(0)", "N:1,0", "->1", "T.perform(1)", "N:0,1", "T.perform(0)", "~T", "->0", "->0", "S:0,1",
          "|", "~T", "N:0,0", "N detached", "K2 detached"}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Context context;
        for (const auto& step : c.steps)
            step(context);
        context.log.Add("|");
        // Done by hand before the checks; left to the destructor of Context, the entries after the
        // bar would come too late to be compared.
        context.pManager.reset();
        EXPECT_EQ(context.log.entries, c.expected);
        EXPECT_EQ(context.log.nLive, 0);
    }
}

TEST(CommandManager, AnObserverThatLeavesHearsNothingMore)
{
    Log log;
    LogObserver observer(log, "N");
    {
        FreshCommandManager manager;
        manager.Attach(Subject::EVENT_STATE_CHANGED, &observer);
        // An empty macro succeeds and logs nothing itself, so the one expected entry is the
        // observer seeing the pair go from 0,0 to 1,0.
        manager.Execute(new MacroCommand);
        manager.Detach(Subject::EVENT_STATE_CHANGED, &observer);
        manager.Undo();
    }
    EXPECT_EQ(log.entries, std::vector<std::string>{"N:1,0"});
}

TEST(Command, ATargetItDoesNotOwnSurvivesIt)
{
    Log log;
    // Lives on the stack, so the command must not delete it. The result 7 checks that a nonzero
    // value other than 1 also counts as success.
    FakeTarget target(log, 7);
    {
        Command command;
        // The 0 leaves ownership with the caller. ExecAdapter omits this argument, and there the
        // command deletes its target.
        command.SetTarget(&target, 0);
        EXPECT_TRUE(command.Execute());
        EXPECT_TRUE(command.Undo());
    }
    // Compared after the command is gone but while the target still exists, so a ~T in the log
    // could only come from the command.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"T.perform(0)", "T.perform(1)"}));
}

TEST(MacroCommand, RunsChildrenForwardAndUndoesThemBackward)
{
    Log log;
    {
        MacroCommand macro;
        macro.AddCommand(new FakeCommand(log, "A", Fails::Never));
        macro.AddCommand(new FakeCommand(log, "B", Fails::Never));
        // A null child must neither stop the macro nor make it fail: both calls below still return
        // true, and C runs after B.
        macro.AddCommand(nullptr);
        macro.AddCommand(new FakeCommand(log, "C", Fails::Never));
        EXPECT_TRUE(macro.Execute());
        EXPECT_TRUE(macro.Undo());
    }
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"A.exec", "B.exec", "C.exec", "C.undo", "B.undo", "A.undo", "~A", "~B", "~C"}));
    EXPECT_EQ(log.nLive, 0);
}

TEST(CommandManager, TheSingleInstanceLivesUntilExit)
{
    CommandManager* pManager = CommandManager::GetInstance();
    ASSERT_NE(pManager, nullptr);
    EXPECT_EQ(CommandManager::GetInstance(), pManager);
    // The instance is shared by the whole process, so the checks start by dropping whatever
    // history it may hold.
    pManager->Clear();
    // Left in the history on purpose: the manager frees it at exit, which the
    // leak check at exit sees.
    EXPECT_TRUE(pManager->Execute(CreateCommand(GetCommandRegistry(), "MacroCommand")));
    // An empty macro still takes a place in the history, so undo is available although there is
    // nothing to reverse.
    EXPECT_TRUE(pManager->CanUndo());
    EXPECT_FALSE(pManager->CanRedo());
}

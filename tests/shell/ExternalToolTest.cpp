// The external tools, the import command and the commands that depend on
// the device-model kind.
#include "WindowTestSupport.h"

#include "editor/WorkDocManager.h"
#include "platform/FileDialog.h"
#include "platform/UserProcesses.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/ExternalTool.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMdiArea>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/types.h>

using namespace window_test;

namespace {

// SHELL_FIXTURE_DIR has to be a string literal, as QStringLiteral takes nothing else. The tools
// and the plugins are copied from here into a test's own program folder, so a test may remove or
// change its copy.
const QString kToolFixtures = QStringLiteral(SHELL_FIXTURE_DIR);

// The process running the program file; 0 when none does.
qint64 FindProcess(const QString& program)
{
    // The folders of /proc with a number for a name are the processes, and the exe link of each
    // names the file it runs. The kernel gives that path with symbolic links resolved, so the
    // program has to be passed in the same form. A link that cannot be read yields an empty text,
    // which is why the program must not be empty.
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool bPid = false;
        const qint64 pid = entry.toLongLong(&bPid);
        if (bPid && QFile::symLinkTarget("/proc/" + entry + "/exe") == program)
            return pid;
    }
    return 0;
}

// Waits (a few seconds at most) until the program runs or has ended.
qint64 WaitForProcess(const QString& program, bool bRunning)
{
    // The limit is ten seconds; the loop ends as soon as the state is the wanted one, so only a
    // failing wait takes that long.
    QDeadlineTimer deadline(10000);
    qint64 pid = FindProcess(program);
    while ((pid != 0) != bRunning && !deadline.hasExpired()) {
        QTest::qWait(50);
        pid = FindProcess(program);
    }
    // After a timeout this is the last finding, not an error: 0 when the program never showed up,
    // its pid when it did not end. Callers therefore have to check the result.
    return pid;
}

// Ends the processes a test started, whichever way the test ends.
struct CStartedProcesses {
    // A pid of 0 must not get in here: kill() with 0 signals the whole process group of the
    // caller, which would end the test program itself. The tests add a searched pid only after
    // checking it.
    QList<qint64> pids;
    ~CStartedProcesses()
    {
        // A failed ASSERT returns from the test, which still runs this destructor. For a process
        // that has ended already, kill() merely fails, and the result is ignored.
        for (const qint64 pid : pids)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
};

// A tool that is a shell script running until it is killed.
void WriteScriptTool(const QString& path, const QString& shell = QStringLiteral("/bin/sh"))
{
    QFile script(path);
    // An ASSERT in a helper leaves the helper only; the test that called it goes on and fails at
    // its own checks.
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The loop keeps the shell itself alive as the process, with sleep as its child, so that /proc
    // shows the interpreter as the image and the script as its argument.
    script.write("#!" + QFile::encodeName(shell) + "\nwhile :; do sleep 1; done\n");
    // The file has to be closed before anybody starts it: Linux refuses to execute a file that is
    // still open for writing.
    script.close();
    // A newly written file has no execute permission, and without it a launch could not run the
    // script.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

// Takes one tool through its states in order: started without a message, refused with 10062 while
// it runs, 10063 once its file is gone. A second tool then shows 10064 for a file without execute
// permission. Each step relies on the state the one before it left.
TEST(ExternalToolTest, StartedOnceReportedWhileRunningAndWhenMissing)
{
    CProgramFolder folder;
    const QString tool = folder.Path() + "/PrivatePlugin/Caskwell";
    ASSERT_TRUE(CopyFile(kToolFixtures + "/Caskwell", tool));
    CTalliskerApp app(folder.Path());
    ASSERT_TRUE(app.LoadResourceLibrary(folder.Program()));
    // The path lies in a folder made for this test, so a process found here would make the later
    // waits meaningless.
    ASSERT_EQ(FindProcess(tool), 0);

    CMessageRecorder messages;
    app.LaunchExternalTool(1604);
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    // The launch may return before the process shows its final image. The second launch below
    // tests something only once the tool can be found running.
    const qint64 pid = WaitForProcess(tool, true);
    ASSERT_NE(pid, 0);

    app.LaunchExternalTool(1604);
    ASSERT_EQ(Ids(messages), QList<unsigned>{10062});
    EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{"Caskwell"});
    EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_ICONERROR));
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    // The tool has to be gone before its file is removed, or the next launch could still find it
    // running and report 10062 in place of 10063. A killed process that nobody has collected yet
    // counts as ended, since its exe link can no longer be read.
    EXPECT_EQ(WaitForProcess(tool, false), 0);

    messages.m_arrMessages.clear();
    ASSERT_TRUE(QFile::remove(tool));
    app.LaunchExternalTool(1604);
    ASSERT_EQ(Ids(messages), QList<unsigned>{10063});
    // The size is asserted first because the next lines index both inserts: the tool's name and
    // the folder searched, with its closing slash.
    ASSERT_EQ(messages.m_arrMessages[0].inserts.size(), 2);
    EXPECT_EQ(messages.m_arrMessages[0].inserts[0], "Caskwell");
    EXPECT_TRUE(messages.m_arrMessages[0].inserts[1].endsWith("/PrivatePlugin/"));
    EXPECT_EQ(messages.m_arrMessages[0].inserts[1], folder.Path() + "/PrivatePlugin/");

    // A file that is there but cannot be run.
    messages.m_arrMessages.clear();
    Touch(folder.Path() + "/PrivatePlugin/Ulvorex");
    // With no execute bit set for anybody, even root may not run the file, so the result does not
    // depend on who runs the tests.
    QFile::setPermissions(folder.Path() + "/PrivatePlugin/Ulvorex", QFile::ReadOwner | QFile::WriteOwner);
    app.LaunchExternalTool(1605);
    EXPECT_EQ(Ids(messages), QList<unsigned>{10064});
    // Unset here so that the tests that follow do not find this test's string table still current.
    SetCurrentStringTable(nullptr);
}

// The pid of a process whose command line holds the text; 0 when none does.
qint64 FindCommandLine(const QByteArray& text)
{
    // The kernel keeps a NUL between the arguments, so a text with a NUL inside can ask for two
    // neighbouring arguments. The match is on any part of the command line, and an empty text
    // would match the first process that can be read.
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool bPid = false;
        const qint64 pid = entry.toLongLong(&bPid);
        QFile file("/proc/" + entry + "/cmdline");
        // A process may end between the listing and the opening; the open then fails and the
        // search goes on.
        if (bPid && file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            return pid;
    }
    return 0;
}

// A tool that is a script runs as its interpreter; it still counts as running,
// and a program that only has the script open does not.
TEST(ExternalToolTest, AScriptToolIsStartedOnce)
{
    CProgramFolder folder;
    const QString tool = folder.Path() + "/PrivatePlugin/Ulvorex";
    WriteScriptTool(tool);
    CTalliskerApp app(folder.Path());
    ASSERT_TRUE(app.LoadResourceLibrary(folder.Program()));
    // /bin/sh is often a link, for example to dash, while a process's image is the resolved file.
    // The identity therefore has to hold the canonical path to be comparable.
    EXPECT_TRUE(GetToolIdentity(tool).arrInterpreters.contains(QFileInfo("/bin/sh").canonicalFilePath()));

    CStartedProcesses started;
    qint64 watcher = 0;
    // The watcher has the script's path among its arguments but is no interpreter. It is started
    // before the tool, so a check that looked at command lines alone would report 10062 at the
    // first launch.
    ASSERT_TRUE(QProcess::startDetached("tail", {"-f", tool}, QString(), &watcher));
    started.pids.append(watcher);
    CMessageRecorder messages;
    app.LaunchExternalTool(1605);
    EXPECT_TRUE(messages.m_arrMessages.isEmpty()) << "a tail on the script counted as the tool";
    QDeadlineTimer deadline(10000);
    qint64 pid = 0;
    // The length of 8 keeps the NUL after the seven characters of "/bin/sh"; without it the
    // constructor would stop there. The searched text is the interpreter directly followed by the
    // script, which the command line "tail", "-f", script does not contain.
    while ((pid = FindCommandLine(QByteArray("/bin/sh\0", 8) + tool.toLocal8Bit())) == 0 && !deadline.hasExpired())
        QTest::qWait(50);
    ASSERT_NE(pid, 0);
    started.pids.append(pid);
    app.LaunchExternalTool(1605);
    EXPECT_EQ(Ids(messages), QList<unsigned>{10062});
    SetCurrentStringTable(nullptr);
}

// The arguments are written here with "|" for the NUL the system keeps between them.
TEST(ExternalToolTest, WhichProcessesRunTheTool)
{
    // The list holds the resolved programs that can run the tool as a script. It is empty for a
    // tool that is a program itself, so there only the image can match and an argument naming the
    // tool counts for nothing.
    const ST_TOOL_IDENTITY script{"/opt/t/PrivatePlugin/Caskwell", {"/usr/bin/dash", "/usr/bin/bash"}};
    const ST_TOOL_IDENTITY python{"/opt/t/PrivatePlugin/Caskwell",
                                  {"/usr/bin/python3.11", "/usr/bin/perl", "/usr/bin/dash"}};
    const ST_TOOL_IDENTITY program{"/opt/t/PrivatePlugin/Caskwell", {}};
    // The user on whose behalf is asked. The number is arbitrary; it only has to differ from the 0
    // that the rows of another user carry.
    const uint me = 1000;
    // A row is one process: its owner, image, working folder and command line. The file name
    // decides, not the folder: with /home/u as working folder, "sh|Caskwell|" still counts. Only
    // the argument the interpreter takes as its script is compared, so option values are passed
    // over: in "bash|-oO|pipefail|extglob|/opt/t/PrivatePlugin/Caskwell|" the cluster takes two
    // values and the fourth argument is the script, whereas in "bash|-o|Caskwell|/opt/other|" the
    // name is a value and the script is another one.
    const struct {
        const char* name;
        // Held by reference, so the three identities above have to outlive the table.
        const ST_TOOL_IDENTITY& tool;
        uint owner;
        const char* image;
        const char* cwd;
        const char* commandLine;
        bool bRuns;
    } cases[] = {
        {"the program itself", program, me, "/opt/t/PrivatePlugin/Caskwell", "/", "Caskwell|", true},
        {"the program of another user", program, 0, "/opt/t/PrivatePlugin/Caskwell", "/", "Caskwell|", false},
        {"a program of that name elsewhere", program, me, "/home/u/PrivatePlugin/Caskwell", "/", "Caskwell|", true},
        {"a program whose path contains the name", program, me, "/opt/Caskwell/bin/x", "/", "/opt/Caskwell/bin/x|",
         false},
        {"a command line alone", program, me, "/usr/bin/vi", "/", "/opt/t/PrivatePlugin/Caskwell|", false},
        {"the interpreter on the script", script, me, "/usr/bin/dash", "/", "/bin/sh|/opt/t/PrivatePlugin/Caskwell|",
         true},
        {"after the interpreter's options", script, me, "/usr/bin/dash", "/",
         "/bin/sh|-e|/opt/t/PrivatePlugin/Caskwell|--x|", true},
        {"relative to the working folder", script, me, "/usr/bin/dash", "/opt/t/PrivatePlugin", "sh|./Caskwell|", true},
        {"through a roundabout path", script, me, "/usr/bin/dash", "/opt/t", "sh|x/../PrivatePlugin/Caskwell|", true},
        {"a script of that name elsewhere", script, me, "/usr/bin/dash", "/home/u", "sh|Caskwell|", true},
        {"a script of another name", script, me, "/usr/bin/dash", "/opt/t/PrivatePlugin", "sh|Caskwell2|", false},
        {"another shell on the script", script, me, "/usr/bin/bash", "/", "bash|/opt/t/PrivatePlugin/Caskwell|", true},
        {"after an option's value", script, me, "/usr/bin/bash", "/",
         "bash|-eo|pipefail|/opt/t/PrivatePlugin/Caskwell|", true},
        {"an option's value named like the tool", script, me, "/usr/bin/bash", "/opt/t/PrivatePlugin",
         "bash|-o|Caskwell|/opt/other|", false},
        {"after the end of the options", script, me, "/usr/bin/bash", "/",
         "bash|--norc|--|/opt/t/PrivatePlugin/Caskwell|", true},
        {"a command text naming the script", script, me, "/usr/bin/dash", "/",
         "sh|-c|tail -f /opt/t/PrivatePlugin/Caskwell|", false},
        {"a command text after other options", script, me, "/usr/bin/dash", "/",
         "sh|-ec|cat /opt/t/PrivatePlugin/Caskwell|", false},
        {"a lone dash ends a shell's options", script, me, "/usr/bin/dash", "/",
         "sh|-|/opt/t/PrivatePlugin/Caskwell|", true},
        {"a shell reading its standard input", script, me, "/usr/bin/dash", "/",
         "sh|-s|/opt/t/PrivatePlugin/Caskwell|", false},
        {"after a shell option of dash turned off", script, me, "/usr/bin/dash", "/",
         "sh|+o|nounset|/opt/t/PrivatePlugin/Caskwell|", true},
        {"a bash command text running the script", script, me, "/usr/bin/bash", "/",
         "bash|-c|/opt/t/PrivatePlugin/Caskwell|", false},
        {"bash reading its standard input", script, me, "/usr/bin/bash", "/",
         "bash|-s|/opt/t/PrivatePlugin/Caskwell|", false},
        {"after a shell option of bash", script, me, "/usr/bin/bash", "/",
         "bash|-O|extglob|/opt/t/PrivatePlugin/Caskwell|", true},
        {"after a shell option turned off", script, me, "/usr/bin/bash", "/",
         "bash|+O|extglob|-e|/opt/t/PrivatePlugin/Caskwell|", true},
        {"after two option values of one cluster", script, me, "/usr/bin/bash", "/",
         "bash|-oO|pipefail|extglob|/opt/t/PrivatePlugin/Caskwell|", true},
        {"after a start-up file", script, me, "/usr/bin/bash", "/",
         "bash|--rcfile|/opt/x|/opt/t/PrivatePlugin/Caskwell|", true},
        {"after another start-up file", script, me, "/usr/bin/bash", "/",
         "bash|--init-file|/opt/x|/opt/t/PrivatePlugin/Caskwell|", true},
        {"a start-up file named like the tool", script, me, "/usr/bin/bash", "/opt/t/PrivatePlugin",
         "bash|--rcfile|Caskwell|/opt/other|", false},
        {"after a warning filter", python, me, "/usr/bin/python3.11", "/",
         "python3|-W|ignore|/opt/t/PrivatePlugin/Caskwell|", true},
        {"after a development option", python, me, "/usr/bin/python3.11", "/",
         "python3|-X|dev|/opt/t/PrivatePlugin/Caskwell|", true},
        {"after a value in the option's argument", python, me, "/usr/bin/python3.11", "/",
         "python3|-Wignore|-bXdev|/opt/t/PrivatePlugin/Caskwell|", true},
        {"after a value following a cluster", python, me, "/usr/bin/python3.11", "/",
         "python3|-uW|ignore|/opt/t/PrivatePlugin/Caskwell|", true},
        {"after Python's options that stand alone", python, me, "/usr/bin/python3.11", "/",
         "python3|-s|-E|/opt/t/PrivatePlugin/Caskwell|", true},
        {"after a long option with a value", python, me, "/usr/bin/python3.11", "/",
         "python3|--check-hash-based-pycs|never|/opt/t/PrivatePlugin/Caskwell|", true},
        {"a warning filter named like the tool", python, me, "/usr/bin/python3.11", "/opt/t/PrivatePlugin",
         "python3|-W|Caskwell|/opt/other|", false},
        {"a Python command text", python, me, "/usr/bin/python3.11", "/",
         "python3|-c|pass|/opt/t/PrivatePlugin/Caskwell|", false},
        {"a Python module given the tool", python, me, "/usr/bin/python3.11", "/",
         "python3|-m|trace|/opt/t/PrivatePlugin/Caskwell|", false},
        {"Python reading its standard input", python, me, "/usr/bin/python3.11", "/",
         "python3|-|/opt/t/PrivatePlugin/Caskwell|", false},
        {"an interpreter of options unknown", python, me, "/usr/bin/perl", "/",
         "perl|-w|/opt/t/PrivatePlugin/Caskwell|", true},
        {"its first argument that is no option", python, me, "/usr/bin/perl", "/",
         "perl|/opt/other|/opt/t/PrivatePlugin/Caskwell|", false},
        {"a program that can run no script", script, me, "/usr/bin/python3", "/",
         "python3|/opt/t/PrivatePlugin/Caskwell|", false},
        {"the interpreter of another user", script, 0, "/usr/bin/dash", "/", "/bin/sh|/opt/t/PrivatePlugin/Caskwell|",
         false},
        {"tail on the script", script, me, "/usr/bin/tail", "/", "tail|-f|/opt/t/PrivatePlugin/Caskwell|", false},
        {"another script given the tool", script, me, "/usr/bin/dash", "/",
         "/bin/sh|/opt/other|/opt/t/PrivatePlugin/Caskwell|", false},
        {"a file named like the tool", script, me, "/usr/bin/dash", "/", "/bin/sh|/opt/t/PrivatePlugin/Caskwell.log|",
         false},
        {"the name in another case", script, me, "/usr/bin/dash", "/", "/bin/sh|/opt/t/PrivatePlugin/caskwell|", false},
        {"the tool is no script", program, me, "/usr/bin/dash", "/", "/bin/sh|/opt/t/PrivatePlugin/Caskwell|", false},
        {"no image to read", script, me, "", "/", "/opt/t/PrivatePlugin/Caskwell|", false},
    };
    for (const auto& c : cases) {
        // Each argument ends with "|", the last one too, just as the system ends each with a NUL.
        // No argument in the table may contain a "|" of its own, since it would be split there.
        const ST_TOOL_PROCESS process{c.owner, c.image, c.cwd, QByteArray(c.commandLine).replace('|', '\0')};
        // EXPECT lets the remaining rows run after a failure, and the row's name tells which one
        // it was.
        EXPECT_EQ(ProcessRunsTool(process, c.tool, me), c.bRuns) << c.name;
    }
}

// Adds nothing of its own; it gives the tests below a suite name, while the application, the frame
// and the program folder come through FrameTest.
class OtherCommandsTest : public FrameTest
{
};

TEST_F(OtherCommandsTest, TheDeviceInfoCommandsFollowTheFirstDeviceModelsKind)
{
    CCommonUtility& utility = m_app->m_clsCommonUtility;
    // With no profile open all four commands are disabled, as the end of the test shows, so the
    // plugins' influence can be seen only with this set.
    utility.m_bProfileOpen = 1;
    struct Case {
        QStringList plugins;
        bool bEnabled;
    };
    // The same two commands are expected disabled without any device model, enabled for kind 9 and
    // disabled again for kind 16.
    const Case cases[] = {
        {{}, false},
        {{"rXM.so", "QZ7.so"}, true},          // kind 9
        {{"KVD+_4.3.so", "TsnModel.so"}, false},  // kind 16
    };
    for (const Case& c : cases) {
        for (const QString& plugin : c.plugins)
            ASSERT_TRUE(CopyFile(kToolFixtures + '/' + plugin, m_folder.Path() + "/PublicPlugin/" + plugin));
        utility.LoadPlugins();
        for (const int id : {32836, 32837})
            EXPECT_EQ(m_pFrame->IsCommandEnabled(id), c.bEnabled) << id << " " << c.plugins.join(' ').toStdString();
        // These two need an open profile only, so they stay enabled in every case, whatever the
        // plugins are.
        EXPECT_TRUE(m_pFrame->IsCommandEnabled(32827));
        EXPECT_TRUE(m_pFrame->IsCommandEnabled(32828));
        // Unloaded before the files are removed, so that the next case starts with neither models
        // nor plugin files of this one.
        utility.UnloadPlugins();
        for (const QString& plugin : c.plugins)
            QFile::remove(m_folder.Path() + "/PublicPlugin/" + plugin);
    }
    utility.m_bProfileOpen = 0;
    for (const int id : {32827, 32828, 32836, 32837})
        EXPECT_FALSE(m_pFrame->IsCommandEnabled(id)) << id;
    // The import does not need an open profile.
    EXPECT_TRUE(m_pFrame->IsCommandEnabled(1408));
}

// The program file a process runs; empty once it has ended.
QString ProcessImage(qint64 pid)
{
    // The link names the resolved file, so the result is to be compared with canonical paths. It
    // is empty as well for a killed process that has not been collected yet.
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
}

// Two different programs among the system's shells that run a POSIX
// script; fewer where the system has fewer.
QStringList TwoPosixShells()
{
    // The names are compared after links are resolved. An ash that links to busybox is left out,
    // since the file is then called busybox; "sh" matches only where sh is a file of its own.
    const QStringList posix{"sh", "dash", "bash", "ksh", "mksh", "zsh", "ash", "yash", "posh"};
    QStringList shells;
    for (const QString& shell : SystemShells()) {
        const QString program = QFileInfo(shell).canonicalFilePath();
        // Comparing the resolved programs keeps one shell from being counted twice. With /bin/sh
        // linked to /usr/bin/dash, the entries /bin/sh, /usr/bin/dash and /usr/bin/bash give dash
        // and bash.
        if (shells.size() < 2 && !program.isEmpty() && posix.contains(QFileInfo(program).fileName())
            && !shells.contains(program))
            shells.append(program);
    }
    return shells;
}

// A script started by another shell than the one its first line names
// ("bash Ulvorex" of a "#!/usr/bin/dash" script) is the tool running: the
// Tools menu's item says so each time it is chosen, and starts the tool
// once that shell has ended.
TEST_F(OtherCommandsTest, AScriptRunByAnotherShellIsTheToolRunning)
{
    const QStringList shells = TwoPosixShells();
    if (shells.size() < 2)
        GTEST_SKIP() << "the system offers one shell only (" << shells.join(' ').toStdString()
                     << "): no script can be run by another shell than its own";
    const QString ownShell = shells[0];
    const QString otherShell = shells[1];
    const QString tool = GetExternalToolPath(1605, m_folder.Path());
    WriteScriptTool(tool, ownShell);
    MakeFrame();  // the menu offers the tools that are there when it is made
    ShowPopup(ToolsMenu());
    QMenu* pTools = ShownSubmenu(ToolsMenu(), LoadResourceString(63565));
    ASSERT_NE(pTools, nullptr);
    QAction* pItem = nullptr;
    for (QAction* pAction : pTools->actions()) {
        // An item's data holds its command id, so the tool is found without relying on its text or
        // place in the menu.
        if (pAction->data().toInt() == 1605)
            pItem = pAction;
    }
    ASSERT_NE(pItem, nullptr);

    CStartedProcesses started;
    qint64 shell = 0;
    ASSERT_TRUE(QProcess::startDetached(otherShell, {tool}, QString(), &shell));
    started.pids.append(shell);
    QDeadlineTimer deadline(10000);
    // Until the new process has loaded the shell, its image is still that of the program that
    // started it. Choosing the menu item at that moment would not find the tool running.
    while (ProcessImage(shell) != otherShell && !deadline.hasExpired())
        QTest::qWait(20);
    ASSERT_EQ(ProcessImage(shell), otherShell);

    CMessageRecorder messages;
    // Chosen twice because the notice has to come each time, not just the first.
    pItem->trigger();
    pItem->trigger();
    EXPECT_EQ(Ids(messages), (QList<unsigned>{10062, 10062}));
    // Gives a copy started by mistake the time to appear; the search below would otherwise pass
    // too early.
    QTest::qWait(200);
    // The command line the kernel builds for a script started directly: the interpreter of its
    // first line, then the script. The process already running has the other shell in front and
    // does not match.
    const QByteArray ownShellRun = QFile::encodeName(ownShell) + '\0' + QFile::encodeName(tool);
    // The pid is noted before the failure is reported, so that an unwanted copy is ended with the
    // others.
    if (const qint64 copy = FindCommandLine(ownShellRun)) {
        started.pids.append(copy);
        ADD_FAILURE() << "a second copy started";
    }

    ::kill(static_cast<pid_t>(shell), SIGKILL);
    deadline.setRemainingTime(10000);
    // Only when the old shell is gone can the next choice start the tool instead of reporting it.
    while (!ProcessImage(shell).isEmpty() && !deadline.hasExpired())
        QTest::qWait(20);
    messages.m_arrMessages.clear();
    pItem->trigger();
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    deadline.setRemainingTime(10000);
    qint64 copy = 0;
    while ((copy = FindCommandLine(ownShellRun)) == 0 && !deadline.hasExpired())
        QTest::qWait(50);
    EXPECT_NE(copy, 0) << "the tool did not start after the shell ended";
    // The EXPECT above does not leave the test, so a pid of 0 can reach this line and has to be
    // kept out of the list.
    if (copy)
        started.pids.append(copy);
}

TEST_F(OtherCommandsTest, TheImportOffersDeviceDescriptionsAndCancelChangesNothing)
{
    QString offered;
    // Takes the place of the file dialog. The empty path it returns stands for a cancelled choice,
    // and the filter is kept for the check below.
    m_app->m_fnChooseOpenFile = [&](const QString& title, const QString& filter, const QString&) {
        EXPECT_EQ(title, LoadResourceString(131));
        offered = filter;
        return QString();
    };
    m_app->OnImport();
    EXPECT_TRUE(offered.contains("(*.gs?; *.eds)|*.gs?; *.eds|")) << offered.toStdString();
}

// The import's file dialog names each pattern once and filters by them;
// so does every dialog whose filter text names its own patterns.
TEST_F(OtherCommandsTest, AFileDialogShowsItsPatternsOnceAndFiltersByThem)
{
    QStringList shown, filtering;
    // The first function blocks in the modal dialog while the second answers it. If no such dialog
    // comes up, both lists stay empty and the comparisons below fail.
    AnswerModal<QFileDialog>([this] { m_pFrame->OnCommand(1408); }, [&](QFileDialog& dialog) {
        // The program's dialog, which opens no file to show a folder.
        EXPECT_NE(qobject_cast<CFileDialog*>(&dialog), nullptr);
        // The name is the one Qt's own dialog gives its type box. A native dialog has no such
        // child.
        if (auto* pTypes = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < pTypes->count(); ++i)
                shown.append(pTypes->itemText(i));
        // The model holds the patterns of the selected entry, here the first, which shows that
        // they are applied and not just displayed.
        if (auto* pModel = dialog.findChild<QFileSystemModel*>())
            filtering = pModel->nameFilters();
        // Ends the dialog without a file; until then the command does not return.
        dialog.reject();
    });
    // Device descriptions are no profile files: the entry names neither kind.
    EXPECT_EQ(shown.join(u'|').toStdString(), "Supported files (*.gs? *.eds)|All files (*.*)");
    EXPECT_EQ(filtering.join(u'|').toStdString(), "*.gs?|*.eds");

    // The input alternates description and patterns, with "|" between them. Patterns are added in
    // parentheses unless the description already names them: "Image files|*.png;*.bmp||" becomes
    // "Image files (*.png *.bmp)", while "(v4)" is no pattern list, stays as it is and gets
    // "(*.kvdp)" after it.
    const struct {
        const char* filter;
        const char* shown;  // the dialog's entries, joined by "|"
    } cases[] = {
        {"Profile files (*.kvdp;*.kvdproj)|*.kvdp;*.kvdproj||", "Profile files (*.kvdp *.kvdproj)"},
        {"Profile files (*.kvdp)|*.kvdp|All files (*.*)|*.*||", "Profile files (*.kvdp)|All files (*.*)"},
        {"Image files|*.png;*.bmp||", "Image files (*.png *.bmp)"},
        {"Profile (v4)|*.kvdp||", "Profile (v4) (*.kvdp)"},
    };
    for (const auto& c : cases) {
        const QStringList filters = CDialogSelectFilePath::MakeNameFilters(QString::fromLatin1(c.filter));
        EXPECT_EQ(filters.join(u'|').toStdString(), c.shown) << c.filter;
    }
}

TEST_F(OtherCommandsTest, TheInfoEditorsRunOnlyOnceTheOpenViewsMayClose)
{
    CMSF_Profile_ProfileData profile;
    auto* pSection = new CMSF_Profile_SectionInfo;
    pSection->m_strLabel = "S";
    pSection->m_dwSectionType = SECTIONTYPE_BLOCK;
    profile.AddSection(pSection);
    for (const char* label : {"P1", "P2"}) {
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = QString::fromLatin1(label);
        pPart->m_dwPartType = PARTTYPE_CONDITION;
        pPart->m_dwConditionNumber = 1;
        pPart->m_dwResultNumber = 1;
        pPart->m_dwLoaded = 1;
        pSection->AddPart(pPart);
        m_pFrame->ActivateDocumentView(pPart, 0);
    }
    m_app->m_clsCommonUtility.m_bProfileOpen = 1;
    // Both parts need a view of their own, otherwise the count after the refused question would
    // prove nothing.
    ASSERT_EQ(m_pFrame->m_pMdiArea->subWindowList().size(), 2);
    for (const int id : {32827, 32828}) {
        CMessageRecorder messages;
        // The answer No to question 10061 keeps the views open, so both windows must still be
        // there after the command. The recorder is new for each command and holds only that one's
        // question.
        messages.m_arrAnswers = {IDNO};
        m_pFrame->OnCommand(id);
        EXPECT_EQ(Ids(messages), QList<unsigned>{10061}) << id;
        EXPECT_EQ(m_pFrame->m_pMdiArea->subWindowList().size(), 2) << id;
    }
    // The views show parts of the profile, which is a local of this test. They are closed while it
    // still exists, because the frame outlives it.
    m_pFrame->m_pWorkDocManager->CloseAllDocuments();
    m_app->m_clsCommonUtility.m_bProfileOpen = 0;
}

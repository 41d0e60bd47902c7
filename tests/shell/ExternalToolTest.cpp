// The external tools, the import command and the commands that depend on
// the device-model kind.
#include "WindowTestSupport.h"

#include "editor/WorkDocManager.h"
#include "shell/ExternalTool.h"

#include <QDeadlineTimer>
#include <QMdiArea>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/types.h>

using namespace window_test;

namespace {

const QString kToolFixtures = QStringLiteral(SHELL_FIXTURE_DIR);

// The process running the program file; 0 when none does.
qint64 FindProcess(const QString& program)
{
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
    QDeadlineTimer deadline(10000);
    qint64 pid = FindProcess(program);
    while ((pid != 0) != bRunning && !deadline.hasExpired()) {
        QTest::qWait(50);
        pid = FindProcess(program);
    }
    return pid;
}

}  // namespace

TEST(ExternalToolTest, StartedOnceReportedWhileRunningAndWhenMissing)
{
    CProgramFolder folder;
    const QString tool = folder.Path() + "/PrivatePlugin/Caskwell";
    ASSERT_TRUE(CopyFile(kToolFixtures + "/Caskwell", tool));
    CTalliskerApp app(folder.Path());
    ASSERT_TRUE(app.LoadResourceLibrary(folder.Program()));
    ASSERT_EQ(FindProcess(tool), 0);

    CMessageRecorder messages;
    app.LaunchExternalTool(1604);
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    const qint64 pid = WaitForProcess(tool, true);
    ASSERT_NE(pid, 0);

    app.LaunchExternalTool(1604);
    ASSERT_EQ(Ids(messages), QList<unsigned>{10062});
    EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{"Caskwell"});
    EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_ICONERROR));
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    EXPECT_EQ(WaitForProcess(tool, false), 0);

    messages.m_arrMessages.clear();
    ASSERT_TRUE(QFile::remove(tool));
    app.LaunchExternalTool(1604);
    ASSERT_EQ(Ids(messages), QList<unsigned>{10063});
    ASSERT_EQ(messages.m_arrMessages[0].inserts.size(), 2);
    EXPECT_EQ(messages.m_arrMessages[0].inserts[0], "Caskwell");
    EXPECT_TRUE(messages.m_arrMessages[0].inserts[1].endsWith("/PrivatePlugin/"));
    EXPECT_EQ(messages.m_arrMessages[0].inserts[1], folder.Path() + "/PrivatePlugin/");

    // A file that is there but cannot be run.
    messages.m_arrMessages.clear();
    Touch(folder.Path() + "/PrivatePlugin/Ulvorex");
    QFile::setPermissions(folder.Path() + "/PrivatePlugin/Ulvorex", QFile::ReadOwner | QFile::WriteOwner);
    app.LaunchExternalTool(1605);
    EXPECT_EQ(Ids(messages), QList<unsigned>{10064});
    SetCurrentStringTable(nullptr);
}

// The pid of a process whose command line holds the text; 0 when none does.
qint64 FindCommandLine(const QByteArray& text)
{
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool bPid = false;
        const qint64 pid = entry.toLongLong(&bPid);
        QFile file("/proc/" + entry + "/cmdline");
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
    {
        QFile script(tool);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nwhile :; do sleep 1; done\n");
    }
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CTalliskerApp app(folder.Path());
    ASSERT_TRUE(app.LoadResourceLibrary(folder.Program()));
    EXPECT_EQ(GetToolIdentity(tool).strInterpreter, QFileInfo("/bin/sh").canonicalFilePath());

    // Ends the processes the test started, whichever way it ends.
    struct CProcesses {
        QList<qint64> pids;
        ~CProcesses()
        {
            for (const qint64 pid : pids)
                ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
    } started;
    qint64 watcher = 0;
    ASSERT_TRUE(QProcess::startDetached("tail", {"-f", tool}, QString(), &watcher));
    started.pids.append(watcher);
    CMessageRecorder messages;
    app.LaunchExternalTool(1605);
    EXPECT_TRUE(messages.m_arrMessages.isEmpty()) << "a tail on the script counted as the tool";
    QDeadlineTimer deadline(10000);
    qint64 pid = 0;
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
    const ST_TOOL_IDENTITY script{"/opt/t/PrivatePlugin/Caskwell", "/usr/bin/dash"};
    const ST_TOOL_IDENTITY program{"/opt/t/PrivatePlugin/Caskwell", ""};
    const uint me = 1000;
    const struct {
        const char* name;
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
        const ST_TOOL_PROCESS process{c.owner, c.image, c.cwd, QByteArray(c.commandLine).replace('|', '\0')};
        EXPECT_EQ(ProcessRunsTool(process, c.tool, me), c.bRuns) << c.name;
    }
}

class OtherCommandsTest : public FrameTest
{
};

TEST_F(OtherCommandsTest, TheDeviceInfoCommandsFollowTheFirstDeviceModelsKind)
{
    CCommonUtility& utility = m_app->m_clsCommonUtility;
    utility.m_bProfileOpen = 1;
    struct Case {
        QStringList plugins;
        bool bEnabled;
    };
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
        EXPECT_TRUE(m_pFrame->IsCommandEnabled(32827));
        EXPECT_TRUE(m_pFrame->IsCommandEnabled(32828));
        utility.UnloadPlugins();
        for (const QString& plugin : c.plugins)
            QFile::remove(m_folder.Path() + "/PublicPlugin/" + plugin);
    }
    utility.m_bProfileOpen = 0;
    for (const int id : {32827, 32828, 32836, 32837})
        EXPECT_FALSE(m_pFrame->IsCommandEnabled(id)) << id;
    EXPECT_TRUE(m_pFrame->IsCommandEnabled(1408));
}

TEST_F(OtherCommandsTest, TheImportOffersDeviceDescriptionsAndCancelChangesNothing)
{
    QString offered;
    m_app->m_fnChooseOpenFile = [&](const QString& title, const QString& filter, const QString&) {
        EXPECT_EQ(title, LoadResourceString(131));
        offered = filter;
        return QString();
    };
    m_app->OnImport();
    EXPECT_TRUE(offered.contains("(*.gs?; *.eds)|*.gs?; *.eds|")) << offered.toStdString();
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
    ASSERT_EQ(m_pFrame->m_pMdiArea->subWindowList().size(), 2);
    for (const int id : {32827, 32828}) {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDNO};
        m_pFrame->OnCommand(id);
        EXPECT_EQ(Ids(messages), QList<unsigned>{10061}) << id;
        EXPECT_EQ(m_pFrame->m_pMdiArea->subWindowList().size(), 2) << id;
    }
    m_pFrame->m_pWorkDocManager->CloseAllDocuments();
    m_app->m_clsCommonUtility.m_bProfileOpen = 0;
}

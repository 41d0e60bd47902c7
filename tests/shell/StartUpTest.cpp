// The start-up of the editor window: the real program for the ways it ends
// early, the start-up routine in this process for the window it brings up.
#include "WindowTestSupport.h"

#include "shell/AboutDlg.h"
#include "shell/DialogSystemSetting.h"
#include "shell/OutputWnd.h"
#include "paraminfo/ParamOpening.h"
#include "platform/ResourceModule.h"
#include "tests/ChildProgram.h"

#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QLibrary>
#include <QSet>
#include <QLabel>
#include <QMdiArea>
#include <QProcess>
#include <QStatusBar>
#include <QTest>
#include <QTemporaryDir>
#include <QToolBar>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace window_test;

namespace {

struct ST_RUN {
    int exitCode = -1;
    QString errors;
    QString output;
};

ST_RUN RunProgram(const QString& program, const QStringList& arguments = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    child_program::FinishChild(process, {0, 1});
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError()),
            QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed()};
}

// The start-up routine run in this process in a program folder of its own.
class StartUpTest : public ::testing::Test
{
protected:
    StartUpTest() : m_folder(true) {}

    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        SetCurrentStringTable(nullptr);
        m_app.reset();
    }

    // The system-setting dialog, when the start-up runs it, is left with Cancel.
    int Start(const QStringList& more = {})
    {
        m_app = std::make_unique<CTalliskerApp>(m_folder.Path());
        m_app->m_fnRunSystemSettingDialog = [this](CDialogSystemSetting& dialog) {
            ++m_nSettingDialogs;
            dialog.OnClickedCancel();
            return 0;
        };
        return m_app->InitInstance(QStringList{m_folder.Program()} + more);
    }

    int m_nSettingDialogs = 0;

    CProgramFolder m_folder;
    std::unique_ptr<CTalliskerApp> m_app;
};

}  // namespace

// Without a usable resource module the window (its box goes to the error
// output offscreen) and the batch mode both name the file the program looked
// for, by its full path, and why it did not serve; never another file name
// the system might have tried.
TEST(StartUpProgram, WithoutItsResourceModuleTheProgramNamesTheFileAndEndsWithStatusOne)
{
    const struct {
        const char* what;
        const char* content;  // null: no file; else the file's text, or the built file to copy
        bool bCopy;
        const char* reason;
    } cases[] = {
        {"no file", nullptr, false, "(No such file or directory)"},
        {"a text file", "not a module, only some text in a file of the module's name\n", false, "(invalid ELF header)"},
        {"a plug-in in its place", "PublicPlugin/VXNEOrrery.so", true,
         "(not a resource module of this program: it exports no TalliskerResourceStrings)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CProgramFolder folder;
        const QString module = folder.Path() + "/Tallisker_RC.so";
        ASSERT_TRUE(QFile::remove(module));
        if (c.bCopy) {
            ASSERT_TRUE(CopyFile(kBuiltProgram + '/' + c.content, module));
        } else if (c.content) {
            QFile file(module);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_GT(file.write(QByteArray(c.content).repeated(20)), 0);  // longer than any file header
        }
        const ST_RUN window = RunProgram(folder.Program());
        EXPECT_EQ(window.exitCode, 1);
        EXPECT_TRUE(window.errors.contains("The resource module " + module + " cannot be loaded ("))
            << window.errors.toStdString();
        const ST_RUN batch = RunProgram(folder.Program(), {"-C", "EXPORT", "-T", "a.kvdp", "-O", "/tmp"});
        EXPECT_EQ(batch.exitCode, 1);
        EXPECT_TRUE(batch.errors.contains("Error: the resource module " + module + " cannot be loaded ("))
            << batch.errors.toStdString();
        for (const ST_RUN& run : {window, batch}) {
            EXPECT_TRUE(run.errors.contains(c.reason)) << run.errors.toStdString();
            EXPECT_FALSE(run.errors.contains("libTallisker_RC")) << run.errors.toStdString();
            // The path is said once: the reason does not repeat it.
            EXPECT_EQ(run.errors.count(module), 1) << run.errors.toStdString();
        }
    }
}

// The batch mode runs without the window's module: an EXPORT writes its
// profile file and says so. The window says which file it misses.
TEST(StartUpProgram, WithoutItsWindowModuleOnlyTheWindowFails)
{
    CProgramFolder folder(true);
    folder.ConfigureShippedType();
    ASSERT_TRUE(QFile::remove(folder.Path() + "/TalliskerWindow.so"));
    const ST_RUN window = RunProgram(folder.Program());
    EXPECT_EQ(window.exitCode, 1);
    EXPECT_TRUE(window.errors.contains("TalliskerWindow.so")) << window.errors.toStdString();

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const ST_RUN batch = RunProgram(
        folder.Program(), {"-C", "EXPORT", "-T", TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj", "-O", out.path()});
    const auto resources = CResourceModule::Load(folder.Path() + "/Tallisker_RC.so");
    ASSERT_NE(resources, nullptr);
    const CModuleStateGuard texts(resources->Strings());
    EXPECT_EQ(batch.output, LoadResourceString(CONSOLE_EXPORT_WRITTEN)) << batch.errors.toStdString();
    EXPECT_EQ(batch.exitCode, 0);
    EXPECT_GT(QFileInfo(out.filePath("0x1234_Maker_DM1_1_en.kvdp")).size(), 0);
}

// An upgrade in place removes the running program's file, or puts another
// file at its name; the system then names the running file with
// " (deleted)" after its path. A program started from such a file still
// finds its modules beside that path: the window module, and the resource
// module, which the window and the batch mode name when it is missing.
TEST(StartUpProgram, AfterAnUpgradeInPlaceTheModulesAreFoundBesideTheProgram)
{
    const struct {
        const char* what;
        bool bReplaced;
    } cases[] = {{"the file removed", false}, {"another file at its name", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CProgramFolder folder;
        const QString program = folder.Program();
        const QString resources = folder.Path() + "/Tallisker_RC.so";
        ASSERT_TRUE(QFile::rename(resources, resources + ".kept"));
        // Started through a descriptor of the file, after its name is gone.
        const int fd = ::open(QFile::encodeName(program).constData(), O_RDONLY);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(QFile::remove(program));
        if (c.bReplaced) {
            ASSERT_TRUE(CopyFile(kBuiltProgram + "/Tallisker", program));
        }
        const QString started = QStringLiteral("/proc/self/fd/%1").arg(fd);

        const ST_RUN window = RunProgram(started);
        EXPECT_EQ(window.exitCode, 1);
        EXPECT_TRUE(window.errors.contains(resources + " cannot be loaded (No such file or directory)"))
            << window.errors.toStdString();
        EXPECT_FALSE(window.errors.contains("TalliskerWindow")) << window.errors.toStdString();
        const QStringList batchArguments{"-C", "EXPORT", "-T", "a.kvdp", "-O", "/tmp"};
        const ST_RUN batch = RunProgram(started, batchArguments);
        EXPECT_EQ(batch.exitCode, 1);
        EXPECT_TRUE(batch.errors.contains(resources + " cannot be loaded (No such file or directory)"))
            << batch.errors.toStdString();

        // With the module back, the batch mode finds it beside the program:
        // it reports the missing -T file with the module's usage line.
        ASSERT_TRUE(QFile::rename(resources + ".kept", resources));
        const ST_RUN found = RunProgram(started, batchArguments);
        {
            const auto module = CResourceModule::Load(resources);
            ASSERT_NE(module, nullptr);
            const CModuleStateGuard texts(module->Strings());
            EXPECT_EQ(found.output, LoadResourceString(CONSOLE_BAD_ARGUMENTS)) << found.errors.toStdString();
        }
        EXPECT_EQ(found.exitCode, 1);
        EXPECT_FALSE(found.errors.contains("_RC.so")) << found.errors.toStdString();
        ::close(fd);
    }
}

// Without a display, or on a frame buffer that is not there, no window can
// open: every command line that asks for the window ends with one line on
// the error output that says so and why, and status 1, never with an abort;
// the batch mode needs no display.
TEST(StartUpProgram, WithoutADisplayTheWindowSaysSoAndTheBatchModeRuns)
{
    CProgramFolder folder(true);
    folder.ConfigureShippedType();
    const auto resources = CResourceModule::Load(folder.Path() + "/Tallisker_RC.so");
    ASSERT_NE(resources, nullptr);
    const CModuleStateGuard texts(resources->Strings());
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString profile = TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj";
    const QStringList batch{"-C", "EXPORT", "-T", profile, "-O", out.path()};

    const struct {
        const char* what;
        QStringList arguments;
        int exitCode;
        QString output;  // empty: the window's line on the error output
    } runs[] = {
        {"no argument", {}, 1, {}},
        {"--help", {"--help"}, 1, {}},
        {"-C", {"-C"}, 1, {}},
        {"a profile file", {profile}, 1, {}},
        {"two arguments", {"-C", "EXPORT"}, 1, LoadResourceString(CONSOLE_BAD_ARGUMENTS)},
        {"an export", batch, 0, LoadResourceString(CONSOLE_EXPORT_WRITTEN)},
    };
    const struct {
        const char* name;
        const char* reason;  // null: whichever Qt gives
    } platforms[] = {
        {"", nullptr},
        {"xcb", "could not connect to display"},
        {"linuxfb:fb=/nonexistent/fb0", "the platform linuxfb has no screen"},
    };
    for (const auto& platform : platforms) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        if (*platform.name)
            environment.insert("QT_QPA_PLATFORM", platform.name);
        for (const auto& run : runs) {
            SCOPED_TRACE(std::string(run.what) + ", platform \"" + platform.name + '"');
            QProcess process;
            process.setProcessEnvironment(environment);
            process.setChildProcessModifier([] {
                const rlimit noCore{0, 0};
                ::setrlimit(RLIMIT_CORE, &noCore);
            });
            process.start(folder.Program(), run.arguments);
            child_program::FinishChild(process, {run.exitCode});
            const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
            const QString output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
            EXPECT_EQ(output, run.output);
            if (run.output.isEmpty()) {
                EXPECT_TRUE(errors.startsWith("Error: no window can be opened (")) << errors.toStdString();
                if (platform.reason) {
                    EXPECT_TRUE(errors.contains(QString("(%1).").arg(platform.reason))) << errors.toStdString();
                }
                EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
                EXPECT_TRUE(errors.endsWith('\n')) << errors.toStdString();
            } else {
                EXPECT_EQ(errors, QString());
            }
        }
        EXPECT_TRUE(QFile::remove(out.filePath("0x1234_Maker_DM1_1_en.kvdp")));
    }
}

TEST_F(StartUpTest, WithoutAUsableTypeTheProgramEndsAfterSayingWhy)
{
    struct Case {
        const char* name;
        QString language;
        QString formatFile;
        unsigned message;
    };
    // The system-setting dialog runs and is left with Cancel.
    const Case cases[] = {
        {"no type named", "ja", "", 10001},
        {"a type whose files are missing", "ja", "KVD+_9.9.so", 10002},
    };
    for (const Case& c : cases) {
        m_folder.ConfigureShippedType(c.language, c.formatFile);
        m_nSettingDialogs = 0;
        CMessageRecorder messages;
        EXPECT_EQ(Start(), 0) << c.name;
        EXPECT_EQ(Ids(messages), QList<unsigned>{c.message}) << c.name;
        EXPECT_EQ(m_nSettingDialogs, 1) << c.name;
        m_app->ExitInstance();
        m_app.reset();
        QFile::remove(m_folder.Path() + "/Config/SystemSetting.xml");
    }
}

TEST_F(StartUpTest, TheConfiguredTypeBringsUpTheMainWindow)
{
    m_folder.ConfigureShippedType();
    CMessageRecorder messages;
    ASSERT_EQ(Start(), 1);
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    CMainFrame* pFrame = m_app->m_pMainWnd;
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pFrame));
    EXPECT_EQ(pFrame->windowTitle(), LoadResourceString(57344));
    EXPECT_EQ(GetDeviceModelKind(), 16u);
    EXPECT_EQ(m_app->m_clsCommonUtility.m_strProjectExt, "kvdproj");

    // Every part of the window has its place in a picture of it.
    const QImage picture = pFrame->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const QRect frameRect(QPoint(0, 0), picture.size());
    for (QWidget* pPart : QList<QWidget*>{pFrame->m_wndMenuBar, pFrame->m_wndToolBar, pFrame->m_wndStatusBar,
                                          pFrame->m_wndProfileView, pFrame->m_wndOutput, pFrame->m_pMdiArea}) {
        EXPECT_TRUE(pPart->isVisible()) << pPart->metaObject()->className();
        const QRect place(pPart->mapTo(pFrame, QPoint(0, 0)), pPart->size());
        EXPECT_TRUE(frameRect.contains(place)) << pPart->metaObject()->className();
        EXPECT_FALSE(place.isEmpty()) << pPart->metaObject()->className();
    }
    if (qEnvironmentVariableIsSet("TALLISKER_GRAB_DIR"))
        picture.save(qEnvironmentVariable("TALLISKER_GRAB_DIR") + "/main-frame.png");

    // The TSN type's add-on entries: a submenu after 1601 with 32827, 32828 and a separator.
    QMenu* pTools = nullptr;
    for (QAction* pTop : pFrame->m_wndMenuBar->actions()) {
        if (pTop->text() == LoadResourceString(63564))
            pTools = pTop->menu();
    }
    ASSERT_NE(pTools, nullptr);
    pTools->popup(QPoint(10, 10));
    const QList<QAction*> items = pTools->actions();
    const qsizetype anchor = items.indexOf(pFrame->GetCommandAction(1601));
    ASSERT_GE(anchor, 0);
    ASSERT_LT(anchor + 1, items.size());
    QMenu* pBatch = items[anchor + 1]->menu();
    ASSERT_NE(pBatch, nullptr);
    EXPECT_EQ(items[anchor + 1]->text(), "Part/element batch creation (&P)");
    QList<int> batchItems;
    for (const QAction* pAction : pBatch->actions())
        batchItems.append(pAction->isSeparator() ? 0 : pAction->data().toInt());
    EXPECT_EQ(batchItems, (QList<int>{32827, 32828, 0}));
    if (qEnvironmentVariableIsSet("TALLISKER_GRAB_DIR")) {
        pBatch->popup(QPoint(300, 10));
        pTools->grab().save(qEnvironmentVariable("TALLISKER_GRAB_DIR") + "/tools-menu.png");
        pBatch->grab().save(qEnvironmentVariable("TALLISKER_GRAB_DIR") + "/batch-menu.png");
        pBatch->hide();
    }
    pTools->hide();

    // The About box names the type and its device models.
    CAboutDlg about(m_app->m_clsCommonUtility.m_pSystemSetting->pProfileType, m_app->m_pResourceModule.get());
    EXPECT_EQ(about.m_pProfileType->text(), "KVD+[4.3]");
    EXPECT_EQ(about.m_pDeviceModels->text(), "Vortan IE TSN\n");

    // Closing the window releases the settings and the plug-ins.
    EXPECT_TRUE(pFrame->close());
    EXPECT_EQ(m_app->m_clsCommonUtility.m_pSystemSetting, nullptr);
    EXPECT_TRUE(m_app->m_clsCommonUtility.m_arrProfilePlugin.isEmpty());
    EXPECT_TRUE(m_app->m_clsCommonUtility.m_arrDeviceModelPlugin.isEmpty());
}

TEST_F(StartUpTest, TheCommandLineFile)
{
    m_folder.ConfigureShippedType();
    struct Case {
        QString argument;
        bool bRefused;
        QString named;  // the file name message 10024 shows
    };
    const Case cases[] = {
        {"/tmp/profile.txt", true, "/tmp/profile.txt"},
        {"/tmp/noextension", true, "/tmp/noextension"},
        {"\"/tmp/with blank/P.KVDPROJ\"", false, {}},
        {"/tmp/P.kvdp", false, {}},
    };
    for (const Case& c : cases) {
        CMessageRecorder messages;
        ASSERT_EQ(Start({c.argument}), 1) << c.argument.toStdString();
        if (c.bRefused) {
            ASSERT_EQ(Ids(messages), QList<unsigned>{10024}) << c.argument.toStdString();
            EXPECT_EQ(messages.m_arrMessages[0].inserts.value(0), c.named);
            EXPECT_TRUE(messages.m_arrMessages[0].text.endsWith(QLatin1String("the current profile type.")))
                << messages.m_arrMessages[0].text.toStdString();
            EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_ICONWARNING));
        } else {
            // Taken by its extension: the file itself is not there, so reading it fails.
            EXPECT_EQ(Ids(messages), QList<unsigned>{10023}) << c.argument.toStdString();
        }
        m_app->ExitInstance();
        m_app.reset();
    }
}

TEST_F(StartUpTest, AnEmptyLanguageSaysNoTypeIsChosen)
{
    m_folder.ConfigureShippedType("");
    CMessageRecorder messages;
    // The system-setting dialog, left with Cancel, keeps the type the settings name.
    EXPECT_EQ(Start(), 1);
    EXPECT_EQ(Ids(messages), QList<unsigned>{10001});
    EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_ICONINFORMATION));
    EXPECT_EQ(GetDeviceModelKind(), 16u);
}

TEST(StartUpProgram, TheParameterEditorsFullSectionCodeIsTheProgramsOwn)
{
    CProgramFolder folder;
    const CTalliskerApp app(folder.Path());
    FillParamErrorCodeMap();  // as the parameter editor does when it opens
    EXPECT_EQ(GetParamErrorCodeMap().at(66), 63560);
}

TEST(ResourceModuleTest, EveryStringIdHasOneText)
{
    // A second row of an id would silently stand in for the first.
    QLibrary library(kBuiltProgram + "/Tallisker_RC.so");
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    const auto pfnStrings = reinterpret_cast<PFN_ResourceStrings>(library.resolve(RESOURCE_STRINGS_EXPORT));
    ASSERT_NE(pfnStrings, nullptr);
    size_t count = 0;
    const ST_STRING_ROW* rows = pfnStrings(&count);
    QSet<unsigned> seen;
    QList<unsigned> repeated;
    for (size_t i = 0; i < count; ++i)
        if (seen.contains(rows[i].id))
            repeated.append(rows[i].id);
        else
            seen.insert(rows[i].id);
    EXPECT_EQ(repeated, QList<unsigned>{});
}

TEST(AboutDlgTest, ProfileTypeAndDeviceModels)
{
    struct Case {
        const char* display;
        const char* shown;
    };
    const Case cases[] = {{"rXM [2.0]", "KVD+[2.2]"}, {"rXM [1.1]", "KVD+[1.1]"}, {"KVD+[4.3]", "KVD+[4.3]"}};
    for (const Case& c : cases) {
        _PROFILE_TYPE type;
        type.DisplayValue = c.display;
        EXPECT_EQ(CAboutDlg::ProfileTypeText(&type), c.shown) << c.display;
    }
    _PROFILE_TYPE type;
    for (const char* name : {"first", "second", "third"})
        type.Contents.append(new _PROFILE_CONTENT{{}, "x.so", name, 0});
    EXPECT_EQ(CAboutDlg::DeviceModelsText(&type), "third\nsecond\nfirst\n");
    qDeleteAll(type.Contents);
}

// The file association in a user's data and configuration folders of the
// test's own, read back in the order the start-up asks, and the start-up
// that asks.
#include "WindowTestSupport.h"
#include "tests/core/FileSizeLimit.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace window_test;

namespace {

// XDG_DATA_HOME and XDG_CONFIG_HOME in a folder of their own while it lives.
class CUserFolders
{
public:
    // The old values are read before the body replaces them. The environment belongs to the whole
    // process, so two of these must not overlap unless the later one ends first.
    CUserFolders() : m_oldData(qgetenv("XDG_DATA_HOME")), m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_DATA_HOME", (m_dir.path() + "/data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toLocal8Bit());
    }
    ~CUserFolders()
    {
        // A variable that was not set before comes back empty, which the XDG rules treat like one
        // that is not set.
        qputenv("XDG_DATA_HOME", m_oldData);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    // Every file below the two folders with its content.
    QMap<QString, QByteArray> Snapshot() const
    {
        // The full path is the key, so comparing two snapshots shows an added, removed or changed
        // file. Hidden files and empty folders are not listed.
        QMap<QString, QByteArray> files;
        QDirIterator it(m_dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            file.open(QIODevice::ReadOnly);
            files.insert(file.fileName(), file.readAll());
        }
        return files;
    }

private:
    // Destroyed after the destructor's body, so the variables no longer point here when the folder
    // and its files are deleted.
    QTemporaryDir m_dir;
    QByteArray m_oldData;
    QByteArray m_oldConfig;
};

QString ReadText(const QString& path)
{
    // A file that is missing or cannot be opened reads as an empty text without a failure of its
    // own; the caller's comparison has to notice it.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

void WriteText(const QString& path, const QString& text)
{
    // The user's folders start out empty, so the ones above the file have to be made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

void ReplaceInFile(const QString& path, const QString& pattern, const QString& replacement)
{
    QString text = ReadText(path);
    // The pattern is a regular expression in which "." does not match a line end, so "Exec=.*"
    // replaces just that line. A pattern that matches nothing leaves the text as it was, without
    // any failure.
    text.replace(QRegularExpression(pattern), replacement);
    WriteText(path, text);
}

}  // namespace

TEST(FileAssociationTest, TheAssociationIsReadBackInTheStartUpsOrder)
{
    // The space makes the path need quotes in the entry's command, which the case of the unclosed
    // quote relies on.
    const QString folder = "/opt/Tools Dir/bin";
    struct Case {
        const char* name;
        std::function<void(const CFileAssociation&)> change;  // applied after a complete association
        unsigned question;                                    // 0: valid
    };
    // The question tells two states apart: 62073 when a piece of the association is missing, 62074
    // when it is there but leads to another entry or program.
    const Case cases[] = {
        {"complete", [](const CFileAssociation&) {}, 0},
        {"nothing written", [](const CFileAssociation& a) { QFile::remove(a.MimePackagePath()); }, 62073},
        {"the profile type leads to an entry of its own",
         [](const CFileAssociation&) {
             // The "=" right after the name keeps the pattern off the line of
             // application/x-kvdproj.
             ReplaceInFile(CFileAssociation::MimeAppsPath(), "application/x-kvdp=.*", "application/x-kvdp=kvdp_auto_file.desktop;");
         },
         62074},
        {"the project type has no default application",
         [](const CFileAssociation&) {
             // The line end belongs to the pattern, so the whole line goes and no empty one stays
             // behind.
             ReplaceInFile(CFileAssociation::MimeAppsPath(), "application/x-kvdproj=.*\n", "");
         },
         62073},
        {"the program moved",
         [](const CFileAssociation& a) { ReplaceInFile(a.DesktopEntryPath(), "/opt/Tools Dir/bin/", "/opt/Other/"); }, 62074},
        {"the command's only quote opens the path",
         [](const CFileAssociation& a) {
             ReplaceInFile(a.DesktopEntryPath(), "Exec=.*", "Exec=\"/opt/Tools Dir/bin/Tallisker %f");
         },
         62074},
        {"the path in other letter case",
         [](const CFileAssociation& a) {
             // A path that differs only in letter case still counts as this program.
             ReplaceInFile(a.DesktopEntryPath(), "Exec=.*", "Exec=\"/OPT/tools dir/BIN/tallisker\" %f");
         },
         0},
    };
    for (const Case& c : cases) {
        // New folders for each case, so that no case sees the files another one wrote or changed.
        CUserFolders user;
        const CFileAssociation association(folder, "kvdproj", "kvdp");
        unsigned question = 0;
        EXPECT_EQ(association.IsFileAssociationValid(question), 0);
        EXPECT_EQ(question, 62073u);
        ASSERT_EQ(association.WriteFileAssociation(), 1) << c.name;
        c.change(association);
        EXPECT_EQ(association.IsFileAssociationValid(question), c.question == 0 ? 1 : 0) << c.name;
        // The variable still holds 62073 from the first call, so the 0 expected for a valid
        // association also proves that the call sets it in that case.
        EXPECT_EQ(question, c.question) << c.name;
        // Writing again always mends it.
        ASSERT_EQ(association.WriteFileAssociation(), 1) << c.name;
        EXPECT_EQ(association.IsFileAssociationValid(question), 1) << c.name;
    }
}

TEST(FileAssociationTest, TheFilesAreTheDesktopsOwnAndKeepWhatTheUserHad)
{
    CUserFolders user;
    // The user already has a default for one of the two types and none for the other, so the write
    // has to replace a line and add one.
    WriteText(CFileAssociation::MimeAppsPath(),
              "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
              "text/plain=editor.desktop\napplication/x-kvdp=other.desktop\n");
    // A folder name that needs every kind of quoting of a desktop entry.
    const QString folder = R"(/tmp/a "b" $c `d` 100%\e)";
    const CFileAssociation association(folder, "kvdproj", "kvdp");
    unsigned question = 0;
    EXPECT_EQ(association.IsFileAssociationValid(question), 0);
    EXPECT_EQ(question, 62073u);
    ASSERT_EQ(association.WriteFileAssociation(), 1);
    EXPECT_EQ(association.IsFileAssociationValid(question), 1);
    // Reading back has to undo all the quoting and give the path as it was passed in.
    EXPECT_EQ(association.ReadClassesRootValue("kvdproj_auto_file/shell/open/command"), folder + "/Tallisker");

    // Replaced in its place and appended at the end of its section; the lines of other types and
    // the other section are unchanged.
    EXPECT_EQ(ReadText(CFileAssociation::MimeAppsPath()),
              "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
              "text/plain=editor.desktop\napplication/x-kvdp=kvdproj_auto_file.desktop;\n"
              "application/x-kvdproj=kvdproj_auto_file.desktop;\n");
    const QString entry = ReadText(CFileAssociation::DataHome() + "/applications/kvdproj_auto_file.desktop");
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n")) << entry.toStdString();
    // Two layers of escaping: a quoted argument puts a backslash before a quote, dollar, backtick
    // or backslash, and the entry's text then doubles each backslash. So a quote ends up with two
    // backslashes before it and a single backslash becomes four. A percent sign is doubled, as it
    // would otherwise start a field code like %f.
    EXPECT_TRUE(entry.contains(R"(Exec="/tmp/a \\"b\\" \\$c \\`d\\` 100%%\\\\e/Tallisker" %f)")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("MimeType=application/x-kvdproj;application/x-kvdp;\n")) << entry.toStdString();
    const QString package = ReadText(CFileAssociation::DataHome() + "/mime/packages/kvdproj_auto_file.xml");
    EXPECT_TRUE(package.contains(R"(<mime-type type="application/x-kvdproj">)")) << package.toStdString();
    EXPECT_TRUE(package.contains(R"(<glob pattern="*.kvdp"/>)")) << package.toStdString();
    // The desktop's own tool accepts the package where it is installed.
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        // globs2 is generated by that tool from the packages, so finding the pattern there shows
        // that the write also ran it.
        const QString globs = ReadText(CFileAssociation::DataHome() + "/mime/globs2");
        EXPECT_TRUE(globs.contains("application/x-kvdproj:*.kvdproj")) << globs.toStdString();
    }
}

// A disk that fills up while the association is written leaves the user's
// own files as they were.
TEST(FileAssociationTest, AFullDiskKeepsTheUsersFiles)
{
    CUserFolders user;
    const QString userDefaults = "[Default Applications]\ntext/plain=editor.desktop\n";
    WriteText(CFileAssociation::MimeAppsPath(), userDefaults);
    const CFileAssociation association("/opt/tallisker", "kvdproj", "kvdp");
    {
        // The limit lives in this block only, so reading the file back is not affected by it.
        CFileSizeLimit fullDisk(8);
        EXPECT_NE(association.WriteFileAssociation(), 1);
    }
    EXPECT_EQ(ReadText(CFileAssociation::MimeAppsPath()), userDefaults);
}

// The user's mimeapps.list kept elsewhere and linked in, written by an
// administrator: the link stays a link and the file stays the user's, with
// its group and mode, so that the user can still read and change it.
TEST(FileAssociationTest, TheUsersFileKeepsItsLinkOwnerGroupAndMode)
{
    CUserFolders user;
    const QString real = CFileAssociation::ConfigHome() + "/dotfiles/mimeapps.list";
    WriteText(real, "[Default Applications]\ntext/plain=editor.desktop\n");
    // A relative target is resolved from the folder of the link, so it leads to the file written
    // above. That write has also made the configuration folder the link is put in.
    ASSERT_TRUE(QFile::link("dotfiles/mimeapps.list", CFileAssociation::MimeAppsPath()));
    const QByteArray encoded = QFile::encodeName(real);
    // A mode other than the 0644 a new file commonly gets, so a file made anew in its place would
    // be noticed.
    ASSERT_EQ(::chmod(encoded.constData(), 0640), 0);
    const bool bRoot = ::geteuid() == 0;
    if (bRoot) {
        // Only root may give a file away. For other users the file stays their own, and the owner
        // checks below compare with that.
        ASSERT_EQ(::chown(encoded.constData(), 65534, 65534), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(encoded.constData(), &before), 0);

    const CFileAssociation association("/opt/tallisker", "kvdproj", "kvdp");
    ASSERT_EQ(association.WriteFileAssociation(), 1);
    struct stat after {};
    ASSERT_EQ(::stat(encoded.constData(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // The mask drops the file type, which st_mode holds as well, and keeps the permission bits.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_TRUE(QFileInfo(CFileAssociation::MimeAppsPath()).isSymLink());
    EXPECT_TRUE(ReadText(real).contains("application/x-kvdp=kvdproj_auto_file.desktop;"));
    unsigned question = 0;
    EXPECT_EQ(association.IsFileAssociationValid(question), 1);
    if (!bRoot) {
        // All checks above have run by now; the skip only reports that the file could not be given
        // to another user.
        GTEST_SKIP() << "another user's file needs root to make";
    }
}

// The start-up asks once, and asks again when the program has moved.
TEST(FileAssociationTest, TheStartUpAsksUntilTheTypesLeadHere)
{
    CProgramFolder folder(true);
    CProgramFolder moved(true);
    for (const CProgramFolder* pFolder : {&folder, &moved}) {
        pFolder->ConfigureShippedType();
        // No notice before the profile opens.
        const auto resources = CResourceModule::Load(pFolder->Path() + "/Tallisker_RC.so");
        ASSERT_NE(resources, nullptr);
        // Makes the texts of this folder's resource library current for this round, as the
        // settings are handled without an application that would load them.
        const CModuleStateGuard texts(resources->Strings());
        CCommonUtility utility(pFolder->Path());
        utility.LoadSettings(utility.GetSettingsFilePath());
        utility.m_pSystemSetting->ShowOpenMessage = "0";
        utility.SaveSettings();
        utility.FreeSettings();
    }
    QTemporaryDir files;
    const QString project = files.path() + "/P.kvdproj";
    ASSERT_TRUE(CopyFile(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj", project));
    CUserFolders user;

    struct Run {
        const CProgramFolder* pFolder;
        QStringList arguments;
        QList<int> answers;
        QList<unsigned> questions;
        bool bWrites;
    };
    // The runs share one set of user folders, so their order matters. The first finds no
    // association, asks 62073 and writes on Yes. The second finds it valid and asks nothing. The
    // third starts from the other folder, finds the entry leading to the first, asks 62074 and on
    // No changes nothing.
    const Run runs[] = {
        {&folder, {}, {IDYES}, {62073}, true},
        {&folder, {project}, {}, {}, false},
        {&moved, {}, {IDNO}, {62074}, false},
    };
    for (const Run& run : runs) {
        const QMap<QString, QByteArray> before = user.Snapshot();
        CMessageRecorder messages;
        messages.m_arrAnswers = run.answers;
        auto app = std::make_unique<CTalliskerApp>(run.pFolder->Path());
        const int started = app->InitInstance(QStringList{run.pFolder->Program()} + run.arguments);
        // However the run ends, the program's texts go with it.
        const std::unique_ptr<CTalliskerApp, void (*)(CTalliskerApp*)> exit(app.get(), [](CTalliskerApp* pApp) {
            // The guard is declared after the application and therefore runs before it is
            // destroyed. It does not delete the object, which its own pointer still owns.
            pApp->ExitInstance();
            SetCurrentStringTable(nullptr);
        });
        // Asserted only after the guard exists, so that a failed start is cleaned up too.
        ASSERT_EQ(started, 1);
        EXPECT_EQ(Ids(messages), run.questions) << run.arguments.join(' ').toStdString();
        EXPECT_EQ(user.Snapshot() != before, run.bWrites);
        if (!run.arguments.isEmpty()) {
            // Straight to a usable window with the profile open.
            CMainFrame* pFrame = app->m_pMainWnd;
            // The rest needs the window on screen; the wait handles events until it is shown or
            // gives up.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(pFrame));
            EXPECT_EQ(app->m_clsCommonUtility.m_bProfileOpen, 1);
            EXPECT_TRUE(pFrame->windowTitle().contains(project)) << pFrame->windowTitle().toStdString();
            EXPECT_TRUE(pFrame->IsCommandEnabled(1406));
            // An optional picture for looking at by eye; no check depends on it.
            if (qEnvironmentVariableIsSet("TALLISKER_GRAB_DIR"))
                pFrame->grab().save(qEnvironmentVariable("TALLISKER_GRAB_DIR") + "/start-with-project.png");
        }
    }
}

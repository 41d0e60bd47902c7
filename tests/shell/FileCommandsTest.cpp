// The file and check commands as the user meets them: the program started
// in a program folder of its own with the shipped format and TSN plug-ins,
// files opened, saved, checked and exported. File dialogs are answered by
// the test; the progress dialog and its worker run for real.
#include "FileDialogTestSupport.h"
#include "WindowTestSupport.h"

#include "core/ProfileFileRoad.h"
#include "core/ProfileQueries.h"
#include "editor/CommandManager.h"
#include "editor/ProfileView.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"
#include "model/ProfileException.h"
#include "model/ProfileReader.h"
#include "platform/AtomicFile.h"
#include "platform/DisplayText.h"
#include "shell/ArchiveBuild.h"
#include "shell/DialogOpenMessage.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/OutputWnd.h"
#include "platform/MessageFormat.h"
#include "shell/ProfileProgressDlg.h"
#include "shell/WindowManagerDlg.h"
#include "shell/resource/ResourceIds.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/plugin_api/StubPlugins.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDate>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

using namespace window_test;

namespace {

const QString kFixture = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj");

// A device-model plug-in of the test's own that serves nothing and finds one
// warning about the DATA of the third member of FileSection/FileInfo.
class CWarningPlugin final : public CStubDeviceModelPlugin
{
public:
    void CheckProfile(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData*) override
    {
        pMessages->clear();
        _ST_KVD_CHECK_MESSAGE message;
        message.strText = QStringLiteral("**Warning** FileSection section, FileInfo part, [No.3, DATA item]: test");
        message.strSection = QStringLiteral("FileSection");
        message.strPart = QStringLiteral("FileInfo");
        message.nRow = 2;
        message.nItemType = ITEMTYPE_DATA;
        message.nFlags = 0x10000;
        message.nSeverity = 1;
        pMessages->append(message);
    }
};

// A profile-format plug-in of the test's own whose check throws what it is
// given part-way through, after one finding of its own.
class CThrowingCheckPlugin final : public CStubProfilePlugin
{
public:
    explicit CThrowingCheckPlugin(std::function<void()> fnThrow) : m_fnThrow(std::move(fnThrow)) {}
    void RunCheck(QObject*, CMSF_Profile_ProfileData*, CCheckMessageArray* pMessages) override
    {
        pMessages->clear();
        _ST_KVD_CHECK_MESSAGE warning;
        warning.strText = QStringLiteral("**Warning** before the failure");
        warning.nSeverity = 1;
        pMessages->append(warning);
        m_fnThrow();
    }

private:
    std::function<void()> m_fnThrow;
};

class FileCommandsTest : public ::testing::Test
{
protected:
    FileCommandsTest() : m_folder(true) {}

    void SetUp() override
    {
        m_folder.ConfigureShippedType();
        SetShowOpenMessageInFile("0");
        ASSERT_TRUE(m_files.isValid());
    }

    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        CommandManager::GetInstance()->Clear();
        SetCurrentStringTable(nullptr);
        m_app.reset();
    }

    int Start(const QStringList& more = {})
    {
        m_app = std::make_unique<CTalliskerApp>(m_folder.Path());
        // The check dialog's closing pause is there for a person watching.
        m_app->m_optCheckEndDelayMs = 0;
        const int started = m_app->InitInstance(QStringList{m_folder.Program()} + more);
        if (started)
            m_app->m_fnRunFilePathDialog = [this](CDialogSelectFilePath& dialog) { return AnswerFileDialog(dialog); };
        return started;
    }

    QString SettingsFile() const { return m_folder.Path() + "/Config/SystemSetting.xml"; }

    QString ShowOpenMessageInFile() const
    {
        QFile file(SettingsFile());
        file.open(QIODevice::ReadOnly);
        const QRegularExpressionMatch match =
            QRegularExpression("label=\"ShowOpenMessage\">\\s*<Value>([^<]*)<").match(QString::fromUtf8(file.readAll()));
        return match.captured(1);
    }

    void SetShowOpenMessageInFile(const QString& value) const
    {
        QFile file(SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        text.replace(QRegularExpression("(label=\"ShowOpenMessage\">\\s*<Value>)[^<]*(<)"), "\\1" + value + "\\2");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    // A copy of the fixture project in the test's folder.
    QString CopyFixture(const QString& name) const
    {
        const QString path = m_files.path() + '/' + name;
        EXPECT_TRUE(CopyFile(kFixture, path));
        return path;
    }

    QString WriteFile(const QString& name, const QByteArray& content) const
    {
        const QString path = m_files.path() + '/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    CCommonUtility& Utility() const { return m_app->m_clsCommonUtility; }
    CMainFrame* Frame() const { return m_app->m_pMainWnd; }

    // The DATA text of a member of FileSection/FileInfo of a profile.
    static QString FileInfoData(CMSF_Profile_ProfileData* pProfile, const QString& member)
    {
        CMSF_Profile_PartInfo* pPart = pProfile->FindSection("FileSection")->FindPart("FileInfo");
        return pPart->FindElem(member)->FindItem(ITEMTYPE_DATA)->GetValueText();
    }
    static void SetFileInfoData(CMSF_Profile_ProfileData* pProfile, const QString& member, const QString& text)
    {
        CMSF_Profile_PartInfo* pPart = pProfile->FindSection("FileSection")->FindPart("FileInfo");
        pPart->FindElem(member)->FindItem(ITEMTYPE_DATA)->SetValueText(text);
    }
    static QString FileDate(const QString& path, const QString& member)
    {
        CMSF_Profile_ProfileData profile(path, 16);
        return FileInfoData(&profile, member);
    }
    static void SetCommIfType(CMSF_Profile_ProfileData* pProfile, const QString& type)
    {
        pProfile->FindSection("CommIfSection")
            ->FindPart("CommIfInfo")
            ->FindElem("CommIFTypeID")
            ->FindItem(ITEMTYPE_DATA)
            ->SetValueText(type);
    }

    // The answer the file dialog gets: the next path of m_arrChosenPaths, or
    // Cancel when there is none.
    int AnswerFileDialog(CDialogSelectFilePath& dialog)
    {
        m_arrDialogs.append({dialog.windowTitle(), dialog.m_strCompleteProposedName, dialog.m_nProposedNameMode});
        if (m_arrChosenPaths.isEmpty())
            return IDCANCEL;
        dialog.m_strPathName = m_arrChosenPaths.takeFirst();
        return IDOK;
    }

    // A valid profile file written by the format plug-in from the fixture,
    // with the given communication-interface type.
    QString MakeProfileFile(const QString& name, const QString& commIfType)
    {
        CMSF_Profile_ProfileData profile(kFixture, 16);
        SetCommIfType(&profile, commIfType);
        const QString path = m_files.path() + '/' + name;
        Utility().m_arrProfilePlugin.first().pPlugin->SaveProfileXml(path, &profile);
        EXPECT_TRUE(QFileInfo::exists(path));
        return path;
    }

    QStringList OutputLines() const
    {
        QStringList lines;
        const QListWidget* pList = Frame()->m_wndOutput->m_wndOutputList;
        for (int i = 0; i < pList->count(); ++i)
            lines.append(pList->item(i)->text());
        return lines;
    }

    struct ST_DIALOG_SEEN {
        QString title;
        QString proposal;
        int mode;
    };

    CProgramFolder m_folder;
    QTemporaryDir m_files;
    std::unique_ptr<CTalliskerApp> m_app;
    QStringList m_arrChosenPaths;
    QList<ST_DIALOG_SEEN> m_arrDialogs;
    CWarningPlugin m_warningPlugin;
};

QTreeWidgetItem* FindItem(QTreeWidgetItem* pItem, const QString& start)
{
    if (!pItem)
        return nullptr;
    if (pItem->text(0).startsWith(start))
        return pItem;
    for (int i = 0; i < pItem->childCount(); ++i) {
        if (QTreeWidgetItem* pFound = FindItem(pItem->child(i), start))
            return pFound;
    }
    return nullptr;
}

}  // namespace

TEST_F(FileCommandsTest, TheCommandLineProjectOpensWithTreeTitleAndWorkView)
{
    const QString path = CopyFixture("P.kvdproj");
    CMessageRecorder messages;
    ASSERT_EQ(Start({path}), 1);
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    CMainFrame* pFrame = Frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pFrame));
    EXPECT_EQ(pFrame->windowTitle(), LoadResourceString(57344) + LoadResourceString(62049) + path);
    EXPECT_EQ(Utility().m_bProfileOpen, 1);

    // Every section and part has its node.
    CProfileTree& tree = pFrame->GetProfileView()->GetTree();
    for (const QString& node : QStringList{"FileSection", "FileInfo", "DeviceSection", "DeviceInfo", "CommIfSection",
                                            "CommIfInfo", "BlockSection", "BlockInfo"})
        EXPECT_NE(FindItem(tree.GetRootItem(), node), nullptr) << node.toStdString();

    // Return on a part opens its work view.
    QTreeWidgetItem* pPart = FindItem(tree.GetRootItem(), "CommIfInfo");
    ASSERT_NE(pPart, nullptr);
    tree.setCurrentItem(pPart);
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Return);
    CWorkView* pView = pFrame->m_pWorkDocManager->FindDocumentView("CommIfSection", "CommIfInfo");
    ASSERT_NE(pView, nullptr);
    EXPECT_GT(pView->m_grid.Rows(), 1);
    if (qEnvironmentVariableIsSet("TALLISKER_GRAB_DIR"))
        pFrame->grab().save(qEnvironmentVariable("TALLISKER_GRAB_DIR") + "/profile-open.png");

    // Closing empties the tree and the title, and clears the parameter flag.
    m_app->m_bParamModified = 1;
    CMessageRecorder closing;
    closing.m_arrAnswers = {IDNO};
    m_app->OnFileClose();
    EXPECT_EQ(Ids(closing), QList<unsigned>{10007});
    EXPECT_EQ(Utility().m_pProfile, nullptr);
    EXPECT_EQ(pFrame->windowTitle(), LoadResourceString(57344));
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(m_app->m_bParamModified, 0);
}

// A part label far longer than any window can show: the work view's window,
// its tab, the tab's tool tip, the list of windows and the frame's title
// show it cut, while the profile keeps it whole and a save writes it whole.
TEST_F(FileCommandsTest, AHugePartLabelShowsCutAndIsSavedWhole)
{
    QFile fixture(kFixture);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray project = fixture.readAll();
    const QString huge = QString(256 * 1024, u'L') + QStringLiteral("End");
    const QByteArray opening = "<p:blockInfo label=\"BlockInfo\">";
    ASSERT_TRUE(project.contains(opening));
    project.replace(opening, "<p:blockInfo label=\"" + huge.toUtf8() + "\">");
    const QString path = WriteFile("Huge.kvdproj", project);
    CMessageRecorder messages;
    ASSERT_EQ(Start({path}), 1);
    ASSERT_EQ(Utility().m_bProfileOpen, 1);
    CMainFrame* pFrame = Frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pFrame));

    CProfileTree& tree = pFrame->GetProfileView()->GetTree();
    QTreeWidgetItem* pItem = FindItem(tree.GetRootItem(), QString(DISPLAY_TEXT_LIMIT, u'L'));
    ASSERT_NE(pItem, nullptr);
    tree.setCurrentItem(pItem);
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Return);
    ASSERT_NE(pFrame->m_pWorkDocManager->FindDocumentView("BlockSection", huge), nullptr);
    QMdiSubWindow* pWindow = pFrame->m_pMdiArea->currentSubWindow();
    ASSERT_NE(pWindow, nullptr);

    // Compared without printing: a failure would print the megabytes.
    auto same = [](const QString& text, const QString& expected) {
        if (text == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << text.size() << " characters: " << text.left(40).toStdString() << "...";
    };
    const QString shown = BoundedDisplayText(huge);
    EXPECT_TRUE(same(pWindow->windowTitle(), shown));
    EXPECT_LT(pFrame->windowTitle().size(), path.size() + 2 * DISPLAY_TEXT_LIMIT);
    auto* pTabs = pFrame->m_pMdiArea->findChild<QTabBar*>();
    ASSERT_NE(pTabs, nullptr);
    ASSERT_EQ(pTabs->count(), 1);
    EXPECT_TRUE(same(pTabs->tabText(0), shown));
    QString tip;
    EXPECT_EQ(pFrame->OnGetTabToolTip(pWindow, tip), 0);
    EXPECT_TRUE(same(tip, "BlockSection::" + shown));
    CWindowManagerDlg windows(pFrame->m_pMdiArea, m_app->m_pResourceModule.get(), pFrame);
    ASSERT_EQ(windows.m_pList->count(), 1);
    EXPECT_TRUE(same(windows.m_pList->item(0)->text(), shown));

    CMSF_Profile_SectionInfo* pSection = Utility().m_pProfile->FindSection("BlockSection");
    ASSERT_NE(pSection, nullptr);
    EXPECT_NE(pSection->FindPart(huge), nullptr);
    m_app->m_bModified = 1;
    m_app->OnFileSave();
    EXPECT_EQ(m_app->IsDocumentModified(), 0);
    CMSF_Profile_ProfileData saved(path, 16);
    ASSERT_NE(saved.FindSection("BlockSection"), nullptr);
    EXPECT_NE(saved.FindSection("BlockSection")->FindPart(huge), nullptr);
}

TEST_F(FileCommandsTest, RefusedFilesLeaveNoProfileOpen)
{
    ASSERT_EQ(Start(), 1);
    QByteArray project;
    {
        QFile file(kFixture);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        project = file.readAll();
    }
    const auto without = [&project](const char* open, const char* close) {
        QByteArray text = project;
        const qsizetype start = text.indexOf(open);
        text.remove(start, text.indexOf(close) + qsizetype(qstrlen(close)) - start);
        return text;
    };
    struct Case {
        QString path;
        unsigned id;
        QString said;  // what the message names that the user can act on
    };
    const Case cases[] = {
        {WriteFile("invalid.kvdp", "<?xml version=\"1.0\"?>\n<p:profile xmlns:p=\"http://tallisker.example/kvdplus/ver4/\">\n"
                                   "<p:nothing/></p:profile>"),
         10029, "nothing"},
        {WriteFile("nodevice.kvdproj", without("<p:device ", "</p:device>")), 10026, " DEVICE section"},
        {WriteFile("nofile.kvdproj", without("<p:file ", "</p:file>")), 10026, " FILE section"},
        {MakeProfileFile("unserved.kvdp", "NoSuchNetwork"), 10024, "\"NoSuchNetwork\""},
        {WriteFile("x.txt", project), 10030, {}},
        {WriteFile("broken.kvdproj", "<p:profile"), 10023, {}},
    };
    const QString good = CopyFixture("good.kvdproj");
    for (const Case& c : cases) {
        m_app->OpenProfileFile(good);
        ASSERT_EQ(Utility().m_bProfileOpen, 1);
        CMessageRecorder messages;
        // File > Open, the file chosen in its dialog.
        m_app->m_fnChooseOpenFile = [&c](const QString&, const QString&, const QString&) { return c.path; };
        Frame()->UpdateCommandUI();
        Frame()->GetCommandAction(ID_FILE_OPEN)->trigger();
        ASSERT_EQ(Ids(messages), QList<unsigned>{c.id}) << c.path.toStdString();
        EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_ICONERROR));
        EXPECT_TRUE(messages.m_arrMessages[0].text.contains(c.said)) << messages.m_arrMessages[0].text.toStdString();
        const QString name = QFileInfo(c.path).fileName();
        if (c.id == 10029) {
            // The schema's refusal names the file by its path and says where
            // and why the validator stopped.
            EXPECT_EQ(messages.m_arrMessages[0].inserts.value(0), c.path);
            const QString reason = messages.m_arrMessages[0].inserts.value(1);
            EXPECT_TRUE(reason.startsWith("At line 3: ")) << reason.toStdString();
            EXPECT_TRUE(reason.contains("nothing")) << reason.toStdString();
        } else {
            EXPECT_EQ(messages.m_arrMessages[0].inserts.value(0),
                      name + LoadResourceString(62033) + m_files.path() + "/" + LoadResourceString(62034));
        }
        EXPECT_EQ(Utility().m_pProfile, nullptr) << c.path.toStdString();
        EXPECT_EQ(Utility().m_bProfileOpen, 0);
        EXPECT_EQ(Frame()->windowTitle(), LoadResourceString(57344));
        if (c.id == 10030) {
            EXPECT_TRUE(Utility().m_strFilePath.isEmpty());
        }
    }

    // The same profile file with a served type opens.
    CMessageRecorder messages;
    m_app->OpenProfileFile(MakeProfileFile("served.kvdp", "VortanIETSN"));
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    EXPECT_EQ(Utility().m_bProfileOpen, 1);
}

// A file the XML parser refuses, broken or hostile, is refused with the
// parser's own reason and the line where it stopped, as a project file and
// as a profile file; the profile that was open is closed, nothing else.
TEST_F(FileCommandsTest, AnUnreadableFileIsRefusedWithTheParsersReasonAndLine)
{
    ASSERT_EQ(Start(), 1);
    const struct {
        const char* name;
        QByteArray text;
        int line;
        const char* reason;  // a piece of the parser's words
    } cases[] = {
        {"cut.kvdproj", "<?xml version=\"1.0\"?>\n<p:profile xmlns:p=\"urn:x\">\n<p:file>\n", 4, "end of data"},
        {"mismatch.kvdp", "<?xml version=\"1.0\"?>\n<p:profile xmlns:p=\"urn:x\">\n<p:file></p:device>\n</p:profile>\n",
         3, "mismatch"},
        {"entity.kvdproj",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE p [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n<p>\n&e;\n</p>\n", 4,
         "entity"},
    };
    const QString good = CopyFixture("good.kvdproj");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_app->OpenProfileFile(good);
        ASSERT_EQ(Utility().m_bProfileOpen, 1);
        CMessageRecorder messages;
        m_app->OpenProfileFile(WriteFile(c.name, c.text));
        ASSERT_EQ(Ids(messages), QList<unsigned>{10023});
        const QStringList inserts = messages.m_arrMessages[0].inserts;
        ASSERT_EQ(inserts.size(), 2);
        EXPECT_TRUE(inserts[1].startsWith(FormatResourceMessage({QString::number(c.line), ""}, 62124)))
            << inserts[1].toStdString();
        EXPECT_TRUE(inserts[1].contains(QLatin1String(c.reason), Qt::CaseInsensitive)) << inserts[1].toStdString();
        EXPECT_EQ(Utility().m_pProfile, nullptr);
    }
}

TEST_F(FileCommandsTest, TheOpenNoticeFollowsAnOpenUntilItsBoxStopsIt)
{
    ASSERT_EQ(Start(), 1);
    const QString path = CopyFixture("P.kvdproj");
    struct Case {
        bool bTick;
        bool bEscape;
        QString stored;
    };
    const Case cases[] = {{false, false, "1"}, {true, true, "1"}, {true, false, "0"}};
    for (const Case& c : cases) {
        SetShowOpenMessageInFile("1");
        Utility().m_pSystemSetting->ShowOpenMessage = "1";
        AnswerModal<CDialogOpenMessage>([&] { m_app->OpenProfileFile(path); }, [&](CDialogOpenMessage& dialog) {
            EXPECT_EQ(dialog.m_pMessage->text(), CDialogOpenMessage::BuildMessageText());
            EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
            if (qEnvironmentVariableIsSet("TALLISKER_GRAB_DIR"))
                dialog.grab().save(qEnvironmentVariable("TALLISKER_GRAB_DIR") + "/open-message.png");
            dialog.m_pDontShow->setChecked(c.bTick);
            if (c.bEscape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        EXPECT_EQ(Utility().m_bProfileOpen, 1);
        EXPECT_EQ(Utility().m_pSystemSetting->ShowOpenMessage, c.stored);
        EXPECT_EQ(ShowOpenMessageInFile(), c.stored);
    }
    // Stopped: the next open shows nothing.
    m_app->OpenProfileFile(path);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FileCommandsTest, SavingAProfileFileAsksForAProjectName)
{
    ASSERT_EQ(Start(), 1);
    m_app->OpenProfileFile(MakeProfileFile("Device.kvdp", "VortanIETSN"));
    ASSERT_EQ(Utility().m_bProfileOpen, 1);
    m_app->m_bModified = 1;
    const QString target = m_files.path() + "/Device.kvdproj";
    m_arrChosenPaths = {target};
    CMessageRecorder messages;
    m_app->OnFileSave();
    ASSERT_EQ(m_arrDialogs.size(), 1);
    EXPECT_EQ(m_arrDialogs[0].proposal, "Device.kvdproj");
    EXPECT_EQ(m_arrDialogs[0].mode, 0);
    EXPECT_EQ(m_arrDialogs[0].title, LoadResourceString(62044));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(Utility().m_strFilePath, target);
    EXPECT_EQ(m_app->IsDocumentModified(), 0);
    EXPECT_EQ(Ids(messages), QList<unsigned>{10031});
    EXPECT_EQ(Frame()->windowTitle(), LoadResourceString(57344) + LoadResourceString(62049) + target);

    // Cancelling the name writes nothing and keeps the document modified.
    m_app->OpenProfileFile(MakeProfileFile("Other.kvdp", "VortanIETSN"));
    m_app->m_bModified = 1;
    CMessageRecorder cancelled;
    m_app->OnFileSave();
    EXPECT_TRUE(cancelled.m_arrMessages.isEmpty());
    EXPECT_EQ(m_app->IsDocumentModified(), 1);
    EXPECT_FALSE(QFileInfo::exists(m_files.path() + "/Other.kvdproj"));
}

// The words of a save: the question names a profile that has no file yet
// as the title does, and the notice after it says which command wrote the
// file, for a first save (Save As) and a save in place alike.
TEST_F(FileCommandsTest, TheSaveQuestionAndNoticeSayWhatTheWindowShows)
{
    ASSERT_EQ(Start(), 1);
    m_app->OpenProfileFile(MakeProfileFile("Device.kvdp", "VortanIETSN"));
    ASSERT_EQ(Utility().m_bProfileOpen, 1);
    // A profile made by New or an import has no file yet.
    Utility().m_strFilePath.clear();
    m_app->UpdateMainTitle();
    EXPECT_EQ(Frame()->windowTitle().toStdString(), "Tallisker - (new profile)");
    m_app->m_bModified = 1;
    {
        CMessageRecorder asked;
        asked.m_arrAnswers = {IDCANCEL};
        EXPECT_EQ(m_app->SaveModifiedPrompt(), 1);
        ASSERT_EQ(Ids(asked), QList<unsigned>{10007});
        EXPECT_EQ(asked.m_arrMessages[0].text.toStdString(), "Save the changes to the new profile?");
    }

    const QString target = m_files.path() + "/Device.kvdproj";
    m_arrChosenPaths = {target};
    CMessageRecorder first;
    m_app->OnFileSave();
    ASSERT_EQ(Ids(first), QList<unsigned>{10031});
    EXPECT_EQ(first.m_arrMessages[0].text.toStdString(), "Save as finished: the file was written.");
    m_app->m_bModified = 1;
    CMessageRecorder again;
    m_app->OnFileSave();
    ASSERT_EQ(Ids(again), QList<unsigned>{10031});
    EXPECT_EQ(again.m_arrMessages[0].text.toStdString(), "Save finished: the file was written.");
}

TEST_F(FileCommandsTest, AnUnmodifiedProjectWritesNothing)
{
    const QString path = CopyFixture("P.kvdproj");
    ASSERT_EQ(Start({path}), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    CMessageRecorder messages;
    m_app->OnFileSave();
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    EXPECT_TRUE(m_arrDialogs.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(FileCommandsTest, SaveAsStampsFourDatesSavingInPlaceTwo)
{
    const QString path = CopyFixture("P.kvdproj");
    ASSERT_EQ(Start({path}), 1);
    const QStringList members{"CreateDate", "CreateTime", "ModDate", "ModTime"};
    const QStringList old{"2000/01/01", "00:00:01", "2000/01/02", "00:00:02"};
    auto setOld = [&] {
        for (int i = 0; i < members.size(); ++i)
            SetFileInfoData(Utility().m_pProfile, members[i], old[i]);
    };
    const QString today = QDate::currentDate().toString("yyyy/MM/dd");

    setOld();
    const QString target = m_files.path() + "/Renamed.kvdproj";
    m_arrChosenPaths = {target};
    CMessageRecorder messages;
    m_app->OnFileSaveAs();
    EXPECT_EQ(Ids(messages), QList<unsigned>{10031});
    EXPECT_EQ(Utility().m_strFilePath, target);
    EXPECT_EQ(FileDate(target, "CreateDate"), today);
    EXPECT_EQ(FileDate(target, "ModDate"), today);
    EXPECT_NE(FileDate(target, "CreateTime"), old[1]);
    EXPECT_NE(FileDate(target, "ModTime"), old[3]);

    setOld();
    m_app->m_bModified = 1;
    m_app->OnFileSave();
    EXPECT_EQ(FileDate(target, "CreateDate"), old[0]);
    EXPECT_EQ(FileDate(target, "CreateTime"), old[1]);
    EXPECT_EQ(FileDate(target, "ModDate"), today);
    EXPECT_NE(FileDate(target, "ModTime"), old[3]);
    EXPECT_EQ(m_app->IsDocumentModified(), 0);
}

TEST_F(FileCommandsTest, AFailedWriteSaysWhyAndKeepsTheDocumentModified)
{
    const QString path = CopyFixture("P.kvdproj");
    ASSERT_EQ(Start({path}), 1);
    // The folder goes away under the open project, or a folder stands where
    // the file was: the cause as the system words it, without the code.
    ASSERT_TRUE(QDir(m_files.path()).mkdir("folder.kvdproj"));
    const struct {
        QString path;
        int error;
    } cases[] = {{m_files.path() + "/gone/P.kvdproj", ENOENT}, {m_files.path() + "/folder.kvdproj", EISDIR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Utility().m_strFilePath = c.path;
        m_app->m_bModified = 1;
        CMessageRecorder messages;
        m_app->OnFileSave();
        ASSERT_EQ(Ids(messages), QList<unsigned>{10008});
        EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_ICONERROR));
        ASSERT_EQ(messages.m_arrMessages[0].inserts.size(), 2);
        EXPECT_EQ(messages.m_arrMessages[0].inserts[0], LoadResourceString(62043));
        EXPECT_EQ(messages.m_arrMessages[0].inserts[1], CAtomicFile::ErrorText(c.error));
        EXPECT_EQ(m_app->IsDocumentModified(), 1);
    }
    Utility().m_strFilePath = m_files.path() + "/gone/P.kvdproj";

    // The save-modified prompt's Yes that fails stops the caller.
    CMessageRecorder prompt;
    prompt.m_arrAnswers = {IDYES};
    EXPECT_EQ(m_app->SaveModifiedPrompt(), 1);
    EXPECT_EQ(Ids(prompt), (QList<unsigned>{10007, 10008}));
    EXPECT_EQ(Utility().m_bProfileOpen, 1);
}

// An export that cannot write its file says why as the system words it and
// which file, as Save As does: a folder that went away, a folder standing
// where the file goes. Nothing is written.
TEST_F(FileCommandsTest, AFailedExportSaysWhyAndWhichFileAsSaveAsDoes)
{
    const QString path = CopyFixture("P.kvdproj");
    ASSERT_EQ(Start({path}), 1);
    ASSERT_TRUE(QDir(m_files.path()).mkdir("folder.kvdp"));
    ASSERT_TRUE(QDir(m_files.path()).mkdir("folder.kvdproj"));
    const struct {
        QString target;  // without its extension
        int error;
    } cases[] = {{m_files.path() + "/gone/out", ENOENT}, {m_files.path() + "/folder", EISDIR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const struct {
            const char* command;
            std::function<void()> run;
            QString path;
            unsigned word;
        } commands[] = {
            {"Save As", [&] { m_app->OnFileSaveAs(); }, c.target + ".kvdproj", 62044},
            {"Export Without Check", [&] { m_app->OnExportWithoutCheck(); }, c.target + ".kvdp", 62045},
        };
        for (const auto& command : commands) {
            SCOPED_TRACE(command.command);
            m_arrChosenPaths = {command.path};
            CMessageRecorder messages;
            messages.m_arrAnswers = {IDYES};
            command.run();
            ASSERT_FALSE(messages.m_arrMessages.isEmpty());
            const auto& failure = messages.m_arrMessages.last();
            EXPECT_EQ(failure.id, 10008u);
            EXPECT_EQ(failure.style, unsigned(MB_ICONERROR));
            ASSERT_EQ(failure.inserts.size(), 2);
            EXPECT_EQ(failure.inserts[0], LoadResourceString(command.word));
            // The file and the reason; the library's code is no part of it.
            EXPECT_EQ(failure.inserts[1],
                      QDir::toNativeSeparators(command.path) + ": " + CAtomicFile::ErrorText(c.error));
            EXPECT_FALSE(QFileInfo(command.path).isFile());
        }
    }
}

TEST_F(FileCommandsTest, ACleanCheckCountsZeroAndSaysSo)
{
    const QString path = CopyFixture("P.kvdproj");
    ASSERT_EQ(Start({path}), 1);
    CMessageRecorder messages;
    m_app->OnProfileCheck();
    EXPECT_EQ(OutputLines(), QStringList{FormatResourceMessage({"0", "0"}, 40000)});
    EXPECT_EQ(Ids(messages), QList<unsigned>{10009});
    EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_ICONINFORMATION));
}

TEST_F(FileCommandsTest, AnUnservedCommIfTypeIsOneErrorLineAndNoDeviceModelMessages)
{
    const QString path = CopyFixture("P.kvdproj");
    ASSERT_EQ(Start({path}), 1);
    SetCommIfType(Utility().m_pProfile, "NoSuchNetwork");
    CMessageRecorder messages;
    m_app->OnProfileCheck();
    ASSERT_EQ(m_app->m_arrCheckMessage.size(), 1);
    EXPECT_EQ(m_app->m_arrCheckMessage[0].nMessageId, 62078);
    EXPECT_EQ(OutputLines(),
              (QStringList{FormatResourceMessage({"1", "0"}, 40000), m_app->m_arrCheckMessage[0].strText}));
    EXPECT_EQ(Ids(messages), QList<unsigned>{10011});

    // Export stops at the error: no name is asked for.
    CMessageRecorder exporting;
    m_app->OnFileExport();
    EXPECT_TRUE(m_arrDialogs.isEmpty());
}

TEST_F(FileCommandsTest, WarningsOnlyExportOnlyOnYesAndTheLineLeadsToItsCell)
{
    const QString path = CopyFixture("P.kvdproj");
    ASSERT_EQ(Start({path}), 1);
    _ST_DLL_DEVICE_MODEL model;
    model.pPlugin = &m_warningPlugin;
    model.nKind = 16;
    Utility().m_arrDeviceModelPlugin.append(model);

    CMessageRecorder checked;
    m_app->OnProfileCheck();
    EXPECT_EQ(Ids(checked), QList<unsigned>{10012});
    EXPECT_EQ(checked.m_arrMessages[0].style, unsigned(MB_ICONERROR));
    EXPECT_EQ(OutputLines().value(0), FormatResourceMessage({"0", "1"}, 40000));

    QString proposal;
    ASSERT_TRUE(Utility().MakeDefaultFileName(Utility().m_pProfile, &proposal));
    const QString target = m_files.path() + '/' + proposal + ".kvdp";
    m_arrChosenPaths = {target};
    CMessageRecorder declined;
    declined.m_arrAnswers = {IDNO};
    m_app->OnFileExport();
    EXPECT_EQ(Ids(declined), QList<unsigned>{10048});
    EXPECT_TRUE(m_arrDialogs.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));

    CMessageRecorder accepted;
    accepted.m_arrAnswers = {IDYES};
    m_app->OnFileExport();
    EXPECT_EQ(Ids(accepted), (QList<unsigned>{10048, 10031}));
    ASSERT_EQ(m_arrDialogs.size(), 1);
    EXPECT_EQ(m_arrDialogs[0].mode, 1);
    EXPECT_EQ(m_arrDialogs[0].proposal, proposal + ".kvdp");
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(Utility().m_strFilePath, path);  // an export keeps the current file

    // A double-click on the message's line selects its part, row and column.
    Frame()->resize(1000, 700);
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    QListWidget* pList = Frame()->m_wndOutput->m_wndOutputList;
    ASSERT_EQ(pList->count(), 2);
    QTest::mouseDClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier,
                       pList->visualItemRect(pList->item(1)).center());
    CWorkView* pView = Frame()->m_pWorkDocManager->FindDocumentView("FileSection", "FileInfo");
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->m_grid.Row(), 3);
    EXPECT_EQ(pView->m_grid.Col(), pView->GetItemColumn(ITEMTYPE_DATA));
    const QTreeWidgetItem* pCurrent = Frame()->GetProfileView()->GetTree().currentItem();
    ASSERT_NE(pCurrent, nullptr);
    EXPECT_TRUE(pCurrent->text(0).startsWith("FileInfo")) << pCurrent->text(0).toStdString();
    if (qEnvironmentVariableIsSet("TALLISKER_GRAB_DIR"))
        Frame()->grab().save(qEnvironmentVariable("TALLISKER_GRAB_DIR") + "/check-line-jump.png");
}

TEST_F(FileCommandsTest, ACheckThatThrowsFailsAndExportWritesNothing)
{
    const QString path = CopyFixture("P.kvdproj");
    ASSERT_EQ(Start({path}), 1);
    const QString incomplete = LoadResourceString(63488);
    const struct {
        const char* name;
        std::function<void()> fnThrow;
        QString line;
    } cases[] = {
        {"std::exception", [] { throw std::runtime_error("rule table unreadable"); },
         FormatMessageText(LoadResourceString(63489), QStringList{"rule table unreadable"})},
        {"profile exception", [] { throw CMSF_Profile_InvalidDescException(); },
         FormatMessageText(LoadResourceString(63489), QStringList{"0xf305e006"})},
        // The call into the plug-in gives anything else the program's own text.
        {"anything else", [] { throw 42; },
         FormatMessageText(LoadResourceString(63489), QStringList{"the plug-in failed without a message"})},
    };
    ASSERT_TRUE(incomplete.startsWith("**Error**"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CThrowingCheckPlugin thrower(c.fnThrow);
        // The shipped plug-in is back in its place before the program ends.
        const struct ST_SWAP {
            IProfilePlugin*& slot;
            IProfilePlugin* pShipped;
            ~ST_SWAP() { slot = pShipped; }
        } swap{Utility().m_arrProfilePlugin.first().pPlugin,
               std::exchange(Utility().m_arrProfilePlugin.first().pPlugin, &thrower)};

        CMessageRecorder checked;
        m_app->OnProfileCheck();
        EXPECT_EQ(OutputLines(), (QStringList{FormatResourceMessage({"1", "1"}, 40000),
                                               "**Warning** before the failure", c.line}));
        EXPECT_EQ(Ids(checked), QList<unsigned>{10010});

        CMessageRecorder exporting;
        m_app->OnFileExport();
        EXPECT_EQ(Ids(exporting), QList<unsigned>{10010});
        EXPECT_TRUE(m_arrDialogs.isEmpty());  // no name asked for, nothing written
    }
}

TEST_F(FileCommandsTest, ThePerPartExportStampsTheFilesItWrites)
{
    const QString path = CopyFixture("P.kvdproj");
    ASSERT_EQ(Start({path}), 1);
    CMSF_Profile_ProfileData* pProfile = Utility().m_pProfile;
    SetFileInfoData(pProfile, "CreateDate", "2000/01/01");
    CMSF_Profile_SectionInfo* pDevice = pProfile->FindSection("DeviceSection");
    for (const QString& label : QStringList{"Replace1", "Replace2", "Replace3"}) {
        auto* pPart = new CMSF_Profile_PartInfo(*pDevice->FindPart("DeviceInfo"));
        pPart->m_strLabel = label;
        pPart->m_dwPartType = PARTTYPE_DEVICE_INFO_REPLACE;
        pDevice->AddPart(pPart);
    }
    // The first and the third are chosen.
    m_app->m_arrReplaceDeviceInfo = {0, -1, 2};
    QString proposal;
    ASSERT_TRUE(Utility().MakeDefaultFileName(pProfile, &proposal));
    m_arrChosenPaths = {m_files.path() + '/' + proposal + "_01_x.kvdp"};
    CMessageRecorder messages;
    m_app->OnFileExport();
    ASSERT_EQ(m_arrDialogs.size(), 1);
    EXPECT_EQ(m_arrDialogs[0].proposal, proposal + "_01.kvdp");
    ASSERT_EQ(Ids(messages), QList<unsigned>{63562});
    EXPECT_EQ(messages.m_arrMessages[0].inserts.value(1), proposal + LoadResourceString(63563) + "_x.kvdp");
    const QString today = QDate::currentDate().toString("yyyy/MM/dd");
    for (const QString& number : QStringList{"01", "02"}) {
        const QString written = m_files.path() + '/' + proposal + "_" + number + "_x.kvdp";
        ASSERT_TRUE(QFileInfo::exists(written)) << written.toStdString();
        EXPECT_EQ(FileDate(written, "CreateDate"), today);
        CMSF_Profile_ProfileData profile(written, 16);
        CMSF_Profile_PartArray parts;
        profile.FindSection("DeviceSection")->GetParts(parts);
        ASSERT_EQ(parts.size(), 1);
        EXPECT_EQ(parts[0]->m_strLabel, number == "01" ? "Replace1" : "Replace3");
    }
    EXPECT_FALSE(QFileInfo::exists(m_files.path() + '/' + proposal + "_03_x.kvdp"));
    EXPECT_TRUE(m_app->m_arrReplaceDeviceInfo.isEmpty());
    // The project carries the files' stamp, as after the export of one file.
    EXPECT_EQ(FileInfoData(pProfile, "CreateDate"), today);
}

// Every export stamps the project with the stamp of the file it wrote and
// leaves it otherwise as it was: an unchanged project stays unchanged.
TEST_F(FileCommandsTest, EveryExportStampsTheProjectAsItsFileAndLeavesItUnchanged)
{
    const struct {
        const char* command;
        QList<int> choice;
        std::function<void(CTalliskerApp&)> run;
        const char* written;  // after the proposal
        unsigned said;        // the export's last message
    } cases[] = {
        {"Export", {}, [](CTalliskerApp& app) { app.OnFileExport(); }, ".kvdp", 10031},
        {"Export Without Check", {}, [](CTalliskerApp& app) { app.OnExportWithoutCheck(); }, ".kvdp", 10031},
        // One chosen part is still an export of chosen parts, with its summary.
        {"Export of chosen parts", {0}, [](CTalliskerApp& app) { app.OnFileExport(); }, "_01.kvdp", 63562},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        if (m_app) {
            m_app->ExitInstance();
            m_app.reset();
        }
        const QString path = CopyFixture("P.kvdproj");
        ASSERT_EQ(Start({path}), 1);
        CMSF_Profile_ProfileData* pProfile = Utility().m_pProfile;
        CMSF_Profile_SectionInfo* pDevice = pProfile->FindSection("DeviceSection");
        auto* pReplace = new CMSF_Profile_PartInfo(*pDevice->FindPart("DeviceInfo"));
        pReplace->m_strLabel = "Replace1";
        pReplace->m_dwPartType = PARTTYPE_DEVICE_INFO_REPLACE;
        pDevice->AddPart(pReplace);
        SetFileInfoData(pProfile, "CreateDate", "2000/01/01");
        SetFileInfoData(pProfile, "CreateTime", "00:00:00");
        m_app->MarkUnmodified();
        m_app->m_arrReplaceDeviceInfo = c.choice;
        QString proposal;
        ASSERT_TRUE(Utility().MakeDefaultFileName(pProfile, &proposal));
        const QString written = m_files.path() + '/' + proposal + QLatin1String(c.written);
        m_arrChosenPaths = {written};
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        c.run(*m_app);
        ASSERT_TRUE(QFileInfo::exists(written)) << written.toStdString();
        ASSERT_FALSE(messages.m_arrMessages.isEmpty());
        EXPECT_EQ(messages.m_arrMessages.last().id, c.said);
        // The dialog proposed the name written.
        ASSERT_FALSE(m_arrDialogs.isEmpty());
        EXPECT_EQ(m_arrDialogs.last().proposal, proposal + QLatin1String(c.written));
        for (const QString& member : {QStringLiteral("CreateDate"), QStringLiteral("CreateTime")})
            EXPECT_EQ(FileInfoData(pProfile, member), FileDate(written, member)) << member.toStdString();
        EXPECT_EQ(m_app->IsDocumentModified(), 0);
        QFile::remove(written);
    }
}

// Export Without Check writes the device information as it stands and
// leaves a replacement choice for the next export, which takes it.
TEST_F(FileCommandsTest, ExportWithoutCheckLeavesTheReplacementChoiceAsItStands)
{
    ASSERT_EQ(Start({CopyFixture("P.kvdproj")}), 1);
    CMSF_Profile_ProfileData* pProfile = Utility().m_pProfile;
    CMSF_Profile_SectionInfo* pDevice = pProfile->FindSection("DeviceSection");
    for (const QString& label : QStringList{"Replace1", "Replace2"}) {
        auto* pReplace = new CMSF_Profile_PartInfo(*pDevice->FindPart("DeviceInfo"));
        pReplace->m_strLabel = label;
        pReplace->m_dwPartType = PARTTYPE_DEVICE_INFO_REPLACE;
        pDevice->AddPart(pReplace);
    }
    const QList<int> choice{-1, 1};
    m_app->m_arrReplaceDeviceInfo = choice;
    QString proposal;
    ASSERT_TRUE(Utility().MakeDefaultFileName(pProfile, &proposal));
    const auto deviceParts = [](const QString& path) {
        CMSF_Profile_ProfileData profile(path, 16);
        CMSF_Profile_PartArray parts;
        profile.FindSection("DeviceSection")->GetParts(parts);
        QStringList labels;
        for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts))
            labels << pPart->m_strLabel;
        return labels;
    };

    const QString whole = m_files.path() + '/' + proposal + ".kvdp";
    m_arrChosenPaths = {whole};
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        m_app->OnExportWithoutCheck();
        EXPECT_EQ(Ids(messages), (QList<unsigned>{10059, 10031}));
    }
    ASSERT_TRUE(QFileInfo::exists(whole));
    EXPECT_EQ(deviceParts(whole), QStringList{"DeviceInfo"});
    EXPECT_EQ(m_app->m_arrReplaceDeviceInfo, choice);
    EXPECT_EQ(m_arrDialogs.last().proposal, proposal + ".kvdp");

    // The next export writes the chosen part and the choice is done.
    const QString chosen = m_files.path() + '/' + proposal + "_01.kvdp";
    m_arrChosenPaths = {chosen};
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        m_app->OnFileExport();
    }
    ASSERT_TRUE(QFileInfo::exists(chosen));
    EXPECT_EQ(deviceParts(chosen), QStringList{"Replace2"});
    EXPECT_FALSE(QFileInfo::exists(m_files.path() + '/' + proposal + "_02.kvdp"));
    EXPECT_TRUE(m_app->m_arrReplaceDeviceInfo.isEmpty());
}

// A project without a FILE or a DEVICE section: F7 and Export say which
// section it lacks, and nothing is asked for or written.
TEST_F(FileCommandsTest, CheckAndExportNameTheSectionAProjectLacks)
{
    const struct {
        const char* section;
        quint32 type;
    } cases[] = {{"FILE", SECTIONTYPE_FILE}, {"DEVICE", SECTIONTYPE_DEVICE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        if (m_app) {
            m_app->ExitInstance();
            m_app.reset();
        }
        ASSERT_EQ(Start({CopyFixture("P.kvdproj")}), 1);
        CMSF_Profile_ProfileData* pProfile = Utility().m_pProfile;
        pProfile->m_arrSections.removeIf([&](CMSF_Profile_SectionInfo* pSection) {
            if (pSection->m_dwSectionType != c.type)
                return false;
            delete pSection;
            return true;
        });
        const struct {
            unsigned word;
            std::function<void()> run;
        } commands[] = {{62046, [&] { m_app->OnProfileCheck(); }}, {62045, [&] { m_app->OnFileExport(); }}};
        for (const auto& command : commands) {
            CMessageRecorder messages;
            command.run();
            ASSERT_EQ(Ids(messages), QList<unsigned>{10066});
            EXPECT_EQ(messages.m_arrMessages[0].inserts,
                      (QStringList{LoadResourceString(command.word), QString::fromLatin1(c.section)}));
            EXPECT_TRUE(m_arrDialogs.isEmpty());
        }
    }
}

// Every file of a per-part export is named from the first chosen part: the
// output pane says which file an archive refuses and under which name it
// takes it, and the archive's refusal names that name too.
TEST_F(FileCommandsTest, APerPartFileAnArchiveRefusesIsSaidWithTheNameItTakes)
{
    ASSERT_EQ(Start({CopyFixture("P.kvdproj")}), 1);
    CMSF_Profile_ProfileData* pProfile = Utility().m_pProfile;
    QString mainName;
    ASSERT_TRUE(Utility().MakeDefaultFileName(pProfile, &mainName));
    ASSERT_TRUE(mainName.contains("_DM1_")) << mainName.toStdString();
    const auto nameOf = [&mainName](const QString& model) {
        return QString(mainName).replace("_DM1_", '_' + model + '_');
    };
    CMSF_Profile_SectionInfo* pDevice = pProfile->FindSection("DeviceSection");
    for (const QString& model : QStringList{"DM1R", "DM2R"}) {
        auto* pPart = new CMSF_Profile_PartInfo(*pDevice->FindPart("DeviceInfo"));
        pPart->m_strLabel = "Replace" + model;
        pPart->m_dwPartType = PARTTYPE_DEVICE_INFO_REPLACE;
        pPart->FindElem("DeviceModel")->FindItem(ITEMTYPE_DATA)->SetValueText(model);
        pDevice->AddPart(pPart);
    }
    m_app->m_arrReplaceDeviceInfo = {0, 1};
    const QString first = m_files.path() + '/' + nameOf("DM1R") + "_01.kvdp";
    const QString second = m_files.path() + '/' + nameOf("DM1R") + "_02.kvdp";
    m_arrChosenPaths = {first};
    CMessageRecorder messages;
    messages.m_arrAnswers = {IDYES};
    m_app->OnFileExport();
    ASSERT_TRUE(QFileInfo::exists(first));
    ASSERT_TRUE(QFileInfo::exists(second));
    ASSERT_FALSE(messages.m_arrMessages.isEmpty());
    EXPECT_EQ(messages.m_arrMessages.last().id, 63562u);
    // The output pane names the file an archive refuses, and the name it takes.
    const QString taken = nameOf("DM2R") + ".kvdp";
    QStringList notes;
    for (const QString& line : OutputLines()) {
        if (line.contains("an archive takes"))
            notes.append(line);
    }
    ASSERT_EQ(notes.size(), 1) << notes.join('\n').toStdString();
    EXPECT_TRUE(notes[0].startsWith(QFileInfo(second).fileName() + ": an archive takes this file only under the name "
                                    + taken + ","))
        << notes[0].toStdString();

    // The archive takes the first file and refuses the second, naming the
    // name it would take.
    const QString icon = WriteFile("dm1.ico", "icon");
    const QString picture = WriteFile("dm1.png", "picture");
    CArchiveBuild build(Utility());
    for (const QString& file : {first, second}) {
        ST_ARCHIVE_SELECTION selection;
        QString blame;
        CMessageRecorder archiving;
        const int checked = build.CheckArchiveFiles({file}, {icon, picture}, selection, blame, 0);
        if (file == first) {
            EXPECT_EQ(checked, 1);
            EXPECT_TRUE(archiving.m_arrMessages.isEmpty());
            continue;
        }
        EXPECT_EQ(checked, 0);
        ASSERT_EQ(Ids(archiving), QList<unsigned>{10040});
        EXPECT_EQ(archiving.m_arrMessages[0].inserts.value(2), taken);
        EXPECT_TRUE(archiving.m_arrMessages[0].text.contains(taken)) << archiving.m_arrMessages[0].text.toStdString();
    }
}

// The dialog asks about the first file of a per-part export; a later number
// that stands already is asked about before anything is written.
TEST_F(FileCommandsTest, ThePerPartExportAsksBeforeReplacingALaterNumber)
{
    const QString path = CopyFixture("P.kvdproj");
    ASSERT_EQ(Start({path}), 1);
    CMSF_Profile_ProfileData* pProfile = Utility().m_pProfile;
    CMSF_Profile_SectionInfo* pDevice = pProfile->FindSection("DeviceSection");
    for (const QString& label : QStringList{"Replace1", "Replace2"}) {
        auto* pPart = new CMSF_Profile_PartInfo(*pDevice->FindPart("DeviceInfo"));
        pPart->m_strLabel = label;
        pPart->m_dwPartType = PARTTYPE_DEVICE_INFO_REPLACE;
        pDevice->AddPart(pPart);
    }
    QString proposal;
    ASSERT_TRUE(Utility().MakeDefaultFileName(pProfile, &proposal));
    const QString first = m_files.path() + '/' + proposal + "_01.kvdp";
    const QString second = WriteFile(proposal + "_02.kvdp", "earlier export");
    const auto contents = [](const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };

    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDNO ? "No" : "Yes");
        m_app->m_arrReplaceDeviceInfo = {0, 1};
        m_arrDialogs.clear();
        m_arrChosenPaths = {first};
        CMessageRecorder messages;
        messages.m_arrAnswers = {answer};
        m_app->OnFileExport();
        // The question, and the summary once written.
        ASSERT_EQ(messages.m_arrMessages.size(), answer == IDNO ? 1 : 2);
        EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{QFileInfo(second).fileName()});
        EXPECT_EQ(QFileInfo::exists(first), answer == IDYES);
        if (answer == IDNO)
            EXPECT_EQ(contents(second), "earlier export");
        else
            EXPECT_NO_THROW(CMSF_Profile_ProfileData(second, 16));
        EXPECT_TRUE(m_app->m_arrReplaceDeviceInfo.isEmpty());
    }
}

TEST_F(FileCommandsTest, TheCheckCopyPreparesTheDeviceSection)
{
    const QString path = CopyFixture("P.kvdproj");
    ASSERT_EQ(Start({path}), 1);
    CMSF_Profile_SectionInfo* pDevice = Utility().m_pProfile->FindSection("DeviceSection");
    auto* pReplace = new CMSF_Profile_PartInfo(*pDevice->FindPart("DeviceInfo"));
    pReplace->m_strLabel = "Replace1";
    pReplace->m_dwPartType = PARTTYPE_DEVICE_INFO_REPLACE;
    pDevice->AddPart(pReplace);

    struct Case {
        int mode;
        QList<int> choice;
        QStringList deviceInfoParts;  // the files' DEVICE_INFO parts
    };
    const Case cases[] = {
        {0, {}, {"DeviceInfo", "Replace1"}},
        {1, {}, {"DeviceInfo"}},
        {1, {0}, {"Replace1"}},
    };
    for (const Case& c : cases) {
        CProfileFileRoad road(*Utility().m_pProfile, c.mode, c.choice, QDateTime::currentDateTime());
        EXPECT_EQ(road.DevicePartLabels(), c.deviceInfoParts) << c.mode;
        EXPECT_EQ(road.FileCount(), 1);
    }
    // The current profile is untouched.
    EXPECT_EQ(pReplace->m_dwPartType, unsigned(PARTTYPE_DEVICE_INFO_REPLACE));

    int errors = -1;
    int warnings = -1;
    CCheckMessageArray messages(4);
    messages[1].nSeverity = 1;
    messages[2].nSeverity = 1;
    messages[3].nSeverity = 2;
    CTalliskerApp::CountCheckMessages(messages, errors, warnings);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(warnings, 2);
}

TEST(ProfileProgressDlgTest, OnlyTheWorkerEndsTheDialog)
{
    CProgramFolder folder;
    const auto resources = CResourceModule::Load(folder.Path() + "/Tallisker_RC.so");
    ASSERT_NE(resources, nullptr);
    const CModuleStateGuard texts(resources->Strings());
    // Without a format plug-in the check runs nothing; the worker still
    // shows, ranges, fills and ends the dialog.
    CCommonUtility utility(folder.Path());
    CMSF_Profile_ProfileData profile(16);
    CProfileFileRoad road(profile, ROAD_CHECK, {}, QDateTime::currentDateTime());
    CCheckMessageArray messages(2);
    // A pause long enough that the user's keys always come before the
    // worker ends the dialog, however slow the machine.
    constexpr unsigned long kPauseMs = 2000;
    CProfileProgressDlg dialog(utility, road, messages, nullptr, kPauseMs);
    bool bTried = false;
    bool bStillOpen = false;
    QTimer tryToEnd;
    tryToEnd.setInterval(10);
    QObject::connect(&tryToEnd, &QTimer::timeout, &dialog, [&] {
        if (bTried || !dialog.isVisible())
            return;
        bTried = true;
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTest::keyClick(&dialog, Qt::Key_Return);
        dialog.close();
        bStillOpen = dialog.isVisible();
    });
    tryToEnd.start();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    tryToEnd.stop();
    ASSERT_TRUE(bTried) << "the dialog never showed";
    EXPECT_TRUE(bStillOpen);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_wndProgress->maximum(), CProfileProgressDlg::kProgressRange);
    EXPECT_EQ(dialog.m_wndProgress->value(), CProfileProgressDlg::kProgressRange);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(CProfileProgressDlg::CheckThreadProc(nullptr), 0);
    utility.FreeSettings();
}

TEST_F(FileCommandsTest, NewChoosesTheTsnDialogByTheFirstDeviceModelFile)
{
    ASSERT_EQ(Start(), 1);
    _PROFILE_TYPE* pType = Utility().m_pSystemSetting->pProfileType;
    ASSERT_FALSE(pType->Contents.isEmpty());
    const struct {
        const char* file;
        int bTsn;
    } cases[] = {{"VXNEOrrery.so", 1},          {"vxneorrery_private.so", 1}, {"VXNEOrrery_EX.so", 1},
                 {"VXNEORRERY_EX_Integrated.so", 1}, {"VXNEOrrery_EX_5.0.so", 0}, {"Vortan.so", 0},
                 {"VXNEOrrery.dll", 0}};
    for (const auto& c : cases) {
        pType->Contents.first()->Value = c.file;
        EXPECT_EQ(m_app->IsTsnProfileType(), c.bTsn) << c.file;
    }
}

// Opened and saved-as files enter the File menu's list of four, newest
// first; the list outlives the program; a file gone since is taken out
// with a message when chosen.
TEST_F(FileCommandsTest, TheRecentFileList)
{
    ClearStoredValues();
    ASSERT_EQ(Start(), 1);
    QStringList opened;
    for (const char* name : {"A.kvdproj", "B.kvdproj", "C.kvdproj", "D.kvdproj", "E.kvdproj"}) {
        opened.prepend(CopyFixture(name));
        m_app->OpenProfileFile(opened.first());
    }
    // Reopening a listed file moves it to the top instead of repeating it.
    m_app->OpenProfileFile(opened[2]);
    EXPECT_EQ(m_app->GetRecentFileList(), (QStringList{opened[2], opened[0], opened[1], opened[3]}));

    const QString target = m_files.path() + "/Saved.kvdproj";
    m_arrChosenPaths = {target};
    {
        CMessageRecorder messages;
        m_app->OnFileSaveAs();
    }
    EXPECT_EQ(m_app->GetRecentFileList(), (QStringList{target, opened[2], opened[0], opened[1]}));

    // The File menu shows them numbered, in that order, after a new start.
    m_app->ExitInstance();
    m_app.reset();
    ASSERT_EQ(Start(), 1);
    QMenu* pFile = nullptr;
    for (QAction* pTop : Frame()->m_wndMenuBar->actions()) {
        if (pTop->text() == "&File")
            pFile = pTop->menu();
    }
    ASSERT_NE(pFile, nullptr);
    pFile->popup(QPoint(10, 10));
    QStringList shown;
    for (QAction* pItem : pFile->actions()) {
        const int id = pItem->data().toInt();
        if (pItem->isVisible() && id >= 57616 && id < 57620)
            shown.append(pItem->text());
    }
    pFile->hide();
    EXPECT_EQ(shown, (QStringList{"&1 " + target, "&2 " + opened[2], "&3 " + opened[0], "&4 " + opened[1]}));

    // Choosing an entry opens it; a file that is gone is dropped with a message.
    ASSERT_TRUE(QFile::remove(opened[0]));
    CMessageRecorder messages;
    m_app->OnOpenRecentFile(2);
    EXPECT_EQ(Ids(messages), QList<unsigned>{31030});
    EXPECT_EQ(messages.m_arrMessages.value(0).inserts, QStringList{opened[0]});
    EXPECT_EQ(m_app->GetRecentFileList(), (QStringList{target, opened[2], opened[1]}));
    m_app->OnOpenRecentFile(2);
    EXPECT_EQ(Utility().m_strFilePath, opened[1]);
    EXPECT_EQ(Utility().m_bProfileOpen, 1);
    EXPECT_EQ(m_app->GetRecentFileList(), (QStringList{opened[1], target, opened[2]}));
    ClearStoredValues();
}

// On a full disk the notice's box and the recent-file list cannot be
// stored: each failure is told, naming its file, and the notice stays on.
// With room again, the same open and tick store both without a word.
TEST_F(FileCommandsTest, SettingsThatCannotBeStoredAfterAnOpenAreTold)
{
    ASSERT_EQ(Start(), 1);
    ClearStoredValues();
    const QString path = CopyFixture("P.kvdproj");
    for (const bool bFull : {true, false}) {
        SCOPED_TRACE(bFull ? "full disk" : "room again");
        SetShowOpenMessageInFile("1");
        Utility().m_pSystemSetting->ShowOpenMessage = "1";
        CMessageRecorder messages;
        {
            std::optional<CFileSizeLimit> fullDisk;
            if (bFull)
                fullDisk.emplace(16);
            AnswerModal<CDialogOpenMessage>([&] { m_app->OpenProfileFile(path); }, [](CDialogOpenMessage& dialog) {
                dialog.m_pDontShow->setChecked(true);
                dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
        }
        EXPECT_EQ(Utility().m_bProfileOpen, 1);
        if (bFull) {
            ASSERT_EQ(Ids(messages), (QList<unsigned>{10008, 10008}));
            EXPECT_EQ(messages.m_arrMessages[0].inserts,
                      (QStringList{"Save", SettingsFile() + ": " + CAtomicFile::ErrorText(EFBIG)}));
            EXPECT_EQ(messages.m_arrMessages[1].inserts.size(), 2);
            EXPECT_TRUE(messages.m_arrMessages[1].inserts.value(1).endsWith(".conf"))
                << messages.m_arrMessages[1].inserts.join(' ').toStdString();
            EXPECT_EQ(Utility().m_pSystemSetting->ShowOpenMessage, "1");
            EXPECT_EQ(ShowOpenMessageInFile(), "1");
        } else {
            EXPECT_EQ(Ids(messages), QList<unsigned>{});
            EXPECT_EQ(Utility().m_pSystemSetting->ShowOpenMessage, "0");
            EXPECT_EQ(ShowOpenMessageInFile(), "0");
            EXPECT_EQ(m_app->GetRecentFileList().value(0), path);
        }
    }
    ClearStoredValues();
}

// A version with a dot, as every imported device description has, gives a
// proposal that already holds a dot: pressing Return on it exports under
// that name with the extension, the second time after the overwrite question.
TEST_F(FileCommandsTest, TheExportTakesADottedProposalAsItStands)
{
    const QString path = CopyFixture("P.kvdproj");
    ASSERT_EQ(Start({path}), 1);
    CMSF_Profile_SectionArray devices;
    Utility().m_pProfile->Get(SECTIONTYPE_DEVICE, devices);
    ASSERT_FALSE(devices.isEmpty());
    CMSF_Profile_PartArray parts;
    devices.first()->Get(PARTTYPE_DEVICE_INFO, parts);
    ASSERT_FALSE(parts.isEmpty());
    parts.first()->FindElem("DisplayVersionValue")->FindItem(ITEMTYPE_DATA)->SetValueText("1.8");
    QString proposal;
    ASSERT_TRUE(Utility().MakeDefaultFileName(Utility().m_pProfile, &proposal));
    ASSERT_TRUE(proposal.contains("1.8")) << proposal.toStdString();
    const QString target = m_files.path() + '/' + proposal + ".kvdp";

    // The real dialog, confirmed with Enter in its name field as it opens.
    file_dialog_test::ST_ENTER_SEEN seen;
    m_app->m_fnRunFilePathDialog = [&seen](CDialogSelectFilePath& dialog) {
        int answer = IDCANCEL;
        AnswerModal<CDialogSelectFilePath>([&] { answer = dialog.DoModal(); }, [&seen](CDialogSelectFilePath& shown) {
            file_dialog_test::EnterInNameField(shown, seen);
        });
        return answer;
    };
    const struct {
        const char* what;
        QList<int> answers;  // to the export question, then to the overwrite question
        QList<unsigned> ids;
        bool bWritten;
    } passes[] = {
        {"a new file", {IDYES}, {10059, 10031}, true},
        {"onto it, No", {IDYES, IDNO}, {10059, IDS_REPLACE_EXISTING}, false},
        {"onto it, Yes", {IDYES, IDYES}, {10059, IDS_REPLACE_EXISTING, 10031}, true},
    };
    QByteArray before;
    for (const auto& pass : passes) {
        SCOPED_TRACE(pass.what);
        const QDateTime stamp(QDate(2001, 2, 3), QTime(4, 5, 6));
        if (QFileInfo::exists(target)) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            before = file.readAll();
            ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        CMessageRecorder messages;
        messages.m_arrAnswers = pass.answers;
        seen = {};
        m_app->OnExportWithoutCheck();
        EXPECT_TRUE(seen.bFocused);
        EXPECT_TRUE(seen.arrOwnQuestions.isEmpty()) << seen.arrOwnQuestions.join('\n').toStdString();
        EXPECT_EQ(Ids(messages), pass.ids);
        // The question names the file written, with its extension; No
        // keeps the dialog open and the file as it was.
        if (pass.ids.contains(IDS_REPLACE_EXISTING)) {
            EXPECT_EQ(messages.m_arrMessages[1].inserts, QStringList{proposal + ".kvdp"});
            EXPECT_EQ(seen.bStayedOpen, !pass.bWritten);
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.fileTime(QFileDevice::FileModificationTime) == stamp, !pass.bWritten);
            if (!pass.bWritten) {
                EXPECT_EQ(file.readAll(), before);
            }
        }
        EXPECT_TRUE(QFileInfo::exists(target));
    }
    EXPECT_EQ(QDir(m_files.path()).entryList({"*.kvdp"}), QStringList{proposal + ".kvdp"});
}

// Save As onto an existing project under a name with a dot: the question
// names the file with its extension; No writes nothing, Yes replaces it.
TEST_F(FileCommandsTest, SaveAsUnderADottedNameAsksBeforeReplacingAFile)
{
    const QString path = CopyFixture("P.kvdproj");
    const QByteArray kept = "not a project, kept as it is";
    const QString existing = WriteFile("dot_1.8.kvdproj", kept);
    ASSERT_EQ(Start({path}), 1);
    file_dialog_test::ST_ENTER_SEEN seen;
    m_app->m_fnRunFilePathDialog = [&seen](CDialogSelectFilePath& dialog) {
        int answer = IDCANCEL;
        AnswerModal<CDialogSelectFilePath>([&] { answer = dialog.DoModal(); }, [&seen](CDialogSelectFilePath& shown) {
            file_dialog_test::EnterInNameField(shown, seen, "dot_1.8");
        });
        return answer;
    };
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        CMessageRecorder messages;
        messages.m_arrAnswers = {answer};
        seen = {};
        m_app->OnFileSaveAs();
        EXPECT_TRUE(seen.bFocused);
        EXPECT_TRUE(seen.arrOwnQuestions.isEmpty()) << seen.arrOwnQuestions.join('\n').toStdString();
        ASSERT_FALSE(messages.m_arrMessages.isEmpty());
        EXPECT_EQ(messages.m_arrMessages[0].id, unsigned(IDS_REPLACE_EXISTING));
        EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{"dot_1.8.kvdproj"});
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        if (answer == IDNO) {
            EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_REPLACE_EXISTING});
            EXPECT_TRUE(seen.bStayedOpen);
            EXPECT_EQ(file.readAll(), kept);
            EXPECT_EQ(Utility().m_strFilePath, path);
        } else {
            EXPECT_EQ(Ids(messages), (QList<unsigned>{IDS_REPLACE_EXISTING, 10031}));
            EXPECT_EQ(Utility().m_strFilePath, existing);
            file.close();
            // What was written reads back as the project.
            CMSF_Profile_ProfileData reread(existing, 16);
            EXPECT_EQ(FileInfoData(&reread, "ModDate"), FileInfoData(Utility().m_pProfile, "ModDate"));
        }
    }
    EXPECT_FALSE(QFileInfo::exists(m_files.path() + "/dot_1.8"));
}

// A name pasted with a TAB or a line break of any kind into the name field
// of Save As or Export is refused as any name the dialog cannot use: it says why and
// stays open, and nothing is written, made current or listed.
TEST_F(FileCommandsTest, ANameWithAControlCharacterIsRefusedAndNothingIsWritten)
{
    const QString path = CopyFixture("P.kvdproj");
    ASSERT_EQ(Start({path}), 1);
    QString proposal;
    ASSERT_TRUE(Utility().MakeDefaultFileName(Utility().m_pProfile, &proposal));
    file_dialog_test::ST_ENTER_SEEN seen;
    QString typed;
    m_app->m_fnRunFilePathDialog = [&](CDialogSelectFilePath& dialog) {
        int answer = IDCANCEL;
        AnswerModal<CDialogSelectFilePath>([&] { answer = dialog.DoModal(); }, [&](CDialogSelectFilePath& shown) {
            file_dialog_test::EnterInNameField(shown, seen, typed);
        });
        return answer;
    };
    const struct {
        const char* what;
        bool bExport;
        QString name;
    } cases[] = {
        {"Save As, a TAB", false, "Saved\tcopy"},
        {"Save As, a line feed", false, "Saved\ncopy"},
        {"Save As, a carriage return", false, "Saved\r"},
        {"Save As, a line separator", false, QStringLiteral("ls\u2028x")},
        {"Save As, a paragraph separator", false, QStringLiteral("ls\u2029x")},
        {"Save As, next line", false, QStringLiteral("ls\u0085x")},
        {"Export, a TAB in the suffix", true, proposal + "_\t2"},
        {"Export, a line feed in the suffix", true, proposal + "_2\n"},
        {"Export, a line separator in the suffix", true, proposal + QStringLiteral("_2\u2028")},
    };
    const QStringList recent = m_app->GetRecentFileList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};  // Export without a check: yes
        typed = c.name;
        seen = {};
        if (c.bExport)
            m_app->OnExportWithoutCheck();
        else
            m_app->OnFileSaveAs();
        EXPECT_TRUE(seen.bFocused);
        EXPECT_TRUE(seen.bStayedOpen);
        EXPECT_EQ(Ids(messages), c.bExport ? (QList<unsigned>{10059, IDS_NAME_CONTROL_CHAR})
                                           : QList<unsigned>{IDS_NAME_CONTROL_CHAR});
        EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"P.kvdproj"});
        EXPECT_EQ(Utility().m_strFilePath, path);
        EXPECT_EQ(m_app->GetRecentFileList(), recent);
    }
}

// The file dialogs open beside the current file; with none, where a file
// was last chosen in one; before any, in the home folder, never in the
// program's working folder.
TEST_F(FileCommandsTest, FileDialogsOpenBesideTheCurrentFileOrWhereTheLastChoiceWas)
{
    const QString home = QDir::homePath();
    ASSERT_EQ(Start(), 1);
    QStringList folders;
    QStringList chosen;  // the next answer of the open dialogs; empty cancels
    m_app->m_fnChooseOpenFile = [&](const QString&, const QString&, const QString& folder) {
        folders.append(folder);
        return chosen.isEmpty() ? QString() : chosen.takeFirst();
    };
    m_app->m_fnRunFilePathDialog = [&](CDialogSelectFilePath& dialog) {
        folders.append(dialog.directory().absolutePath());
        return AnswerFileDialog(dialog);
    };
    CMessageRecorder messages;

    m_app->OnFileOpen();
    m_app->OnImport();
    EXPECT_EQ(folders, (QStringList{home, home}));

    QDir(m_files.path()).mkpath("a");
    QDir(m_files.path()).mkpath("b");
    const QString project = CopyFixture("a/P.kvdproj");
    folders.clear();
    chosen = {project};
    m_app->OnFileOpen();
    ASSERT_EQ(Utility().m_strFilePath, project);
    m_app->OnFileSaveAs();
    messages.m_arrAnswers = {IDYES};
    m_app->OnExportWithoutCheck();
    m_app->OnImport();
    m_app->OnFileOpen();
    const QString a = m_files.path() + "/a";
    EXPECT_EQ(folders, (QStringList{home, a, a, a, a}));

    // A cancelled dialog leaves the last folder as it was; a confirmed one moves it.
    m_app->OnFileClose();
    folders.clear();
    chosen = {m_files.path() + "/b/missing.eds"};
    m_app->OnImport();
    m_app->OnFileOpen();
    m_app->OnFileOpen();
    EXPECT_EQ(folders, (QStringList{a, m_files.path() + "/b", m_files.path() + "/b"}));
}

// A project with a part and a section of kinds the program does not know:
// opening it names both in the output pane, since no save keeps them.
TEST_F(FileCommandsTest, OpeningAProjectNamesThePartsAndSectionsNoSaveKeeps)
{
    QFile fixture(kFixture);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray xml = fixture.readAll();
    const QByteArray blockStart = "<p:block label=\"BlockSection\">";
    ASSERT_EQ(xml.count(blockStart), 1);
    xml.replace(blockStart, "<p:gadget label=\"Gadgets\"/>" + blockStart
                                + "<p:widget label=\"Widgets\"><p:widgetMember label=\"w\"/></p:widget>");
    const QString path = WriteFile("unknown.kvdproj", xml);
    ASSERT_EQ(Start({path}), 1);
    ASSERT_EQ(Utility().m_bProfileOpen, 1);
    QListWidget* pList = Frame()->m_wndOutput->m_wndOutputList;
    QStringList lines;
    for (int row = 0; row < pList->count(); ++row)
        lines << pList->item(row)->text();
    const QString tail = QStringLiteral(": not a kind of section or part this program knows; a save leaves it out.");
    EXPECT_EQ(lines, (QStringList{"section \"Gadgets\", tag \"gadget\"" + tail,
                                  "section \"BlockSection\", part \"Widgets\", tag \"widget\"" + tail}));
}

// A second DEVICE section at the end of a project, behind the BLOCK and
// COMM_IF sections: the open names it, as a save writes it behind the
// first; the first save counts it among what it did not keep as it stood,
// and the file it wrote opens without a line.
TEST_F(FileCommandsTest, OpeningAProjectNamesASectionASaveMovesAhead)
{
    QFile fixture(kFixture);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray xml = fixture.readAll();
    const qsizetype start = xml.indexOf("<p:device label=\"DeviceSection\">");
    const qsizetype end = xml.indexOf("</p:device>", start) + qsizetype(sizeof "</p:device>") - 1;
    ASSERT_GE(start, 0);
    QByteArray second = xml.mid(start, end - start);
    second.replace("label=\"DeviceSection\"", "label=\"Device2\"");
    xml.insert(xml.lastIndexOf("</p:profile>"), second);
    const QString path = WriteFile("moved.kvdproj", xml);
    ASSERT_EQ(Start({path}), 1);
    ASSERT_EQ(Utility().m_bProfileOpen, 1);
    const QStringList opened{
        "section \"Device2\": stands behind a section of a type a save writes after its own; a save writes every "
        "FILE, then every DEVICE, BLOCK and COMM_IF section, and so moves it ahead."};
    EXPECT_EQ(OutputLines(), opened);

    const QString target = m_files.path() + "/Saved.kvdproj";
    m_arrChosenPaths = {target};
    m_app->OnFileSaveAs();
    EXPECT_EQ(OutputLines(), opened + QStringList{FormatResourceMessage({QStringLiteral("1")}, IDS_SAVE_LEFT_OUT_UNREAD)});
    CMSF_Profile_ProfileData saved(target, 0);
    EXPECT_TRUE(DescribeUnreadContent(saved).isEmpty());
    QStringList labels;
    for (const CMSF_Profile_SectionInfo* pSection : saved.m_arrSections)
        labels.append(pSection->m_strLabel);
    EXPECT_EQ(labels, (QStringList{"FileSection", "DeviceSection", "Device2", "BlockSection", "CommIfSection"}));
}

// XML comments between the sections, in a part and in a member, in a
// project file and in a profile file: the open names each at its place,
// as no save writes them, and the first save counts them.
TEST_F(FileCommandsTest, OpeningAFileNamesItsXmlCommentsAndTheFirstSaveCountsThem)
{
    ASSERT_EQ(Start(), 1);
    QFile fixture(kFixture);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QString profileFile = MakeProfileFile("written.kvdp", "VortanIETSN");
    QFile written(profileFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const struct {
        const char* name;
        QByteArray xml;
    } cases[] = {
        {"commented.kvdproj", fixture.readAll()},
        {"commented.kvdp", written.readAll()},
    };
    const QString tail = QStringLiteral(": an XML comment, which this program does not read; a save leaves it out.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString xml = QString::fromUtf8(c.xml);
        const QRegularExpression part(QStringLiteral(R"re(<p:device label="([^"]*)">\s*<p:deviceInfo label="([^"]*)">)re"));
        const QRegularExpressionMatch partAt = part.match(xml);
        ASSERT_TRUE(partAt.hasMatch());
        const QRegularExpression member(QStringLiteral(R"re(<p:deviceInfoMember label="([^"]*)">)re"));
        const QRegularExpressionMatch memberAt = member.match(xml, partAt.capturedEnd());
        ASSERT_TRUE(memberAt.hasMatch());
        const QString where =
            QStringLiteral("section \"%1\", part \"%2\"").arg(partAt.captured(1), partAt.captured(2));
        xml.insert(memberAt.capturedEnd(), QStringLiteral("<!-- in a member -->"));
        xml.insert(partAt.capturedEnd(), QStringLiteral("<!-- in a part -->"));
        xml.insert(partAt.capturedStart(), QStringLiteral("<!-- between sections -->"));
        m_app->OpenProfileFile(WriteFile(c.name, xml.toUtf8()));
        ASSERT_EQ(Utility().m_bProfileOpen, 1);
        const QStringList opened{
            "profile, XML comment \"between sections\"" + tail,
            where + ", XML comment \"in a part\"" + tail,
            where + ", member \"" + memberAt.captured(1) + "\", XML comment \"in a member\"" + tail};
        EXPECT_EQ(OutputLines(), opened);

        m_arrChosenPaths = {m_files.path() + "/Saved.kvdproj"};
        m_app->OnFileSaveAs();
        EXPECT_EQ(OutputLines(), opened + QStringList{FormatResourceMessage({QStringLiteral("3")}, IDS_SAVE_LEFT_OUT_UNREAD)});
        m_app->CloseCurrentProfile();
    }
}

// File > Open of a project whose parts hold what their loading does not
// read: an unknown element in a member, an unknown member, an unknown
// element in an item, text straight in an item. The output pane names each
// with its place, the last two in the interface part that the open itself
// loads to learn the interfaces; the rows read show the emptied cells.
TEST_F(FileCommandsTest, OpeningAProjectNamesWhatItsPartsHoldThatNoSaveKeeps)
{
    const QString path = m_files.path() + "/unread.kvdproj";
    ASSERT_TRUE(CopyFile(QStringLiteral(TALLISKER_TEST_DATA_DIR "/reader/unread-content.kvdproj"), path));
    ASSERT_EQ(Start(), 1);
    CMessageRecorder messages;
    m_app->m_fnChooseOpenFile = [path](const QString&, const QString&, const QString&) { return path; };
    Frame()->GetCommandAction(ID_FILE_OPEN)->trigger();
    EXPECT_EQ(Ids(messages), QList<unsigned>{});
    ASSERT_EQ(Utility().m_bProfileOpen, 1);

    QListWidget* pList = Frame()->m_wndOutput->m_wndOutputList;
    QStringList lines;
    for (int row = 0; row < pList->count(); ++row)
        lines << pList->item(row)->text();
    const QString block = QStringLiteral(R"(section "BlockSection", part "BlockInfo")");
    const QString commIf = QStringLiteral(R"(section "CommIfSection", part "CommIfInfo")");
    const QStringList expected{
        FormatResourceMessage({block + R"(, member "Version", tag "futureItem")"}, IDS_UNREAD_TAG_DROPPED),
        FormatResourceMessage({block + R"(, member "Version", column "label2", attribute "futureFlag")"},
                              IDS_UNREAD_ATTRIBUTE_DROPPED),
        FormatResourceMessage({block + R"(, tag "futureMember", label "Fut")"}, IDS_UNREAD_TAG_DROPPED),
        FormatResourceMessage({commIf + R"(, member "VendorName", column "name")"}, IDS_UNREAD_TEXT_DROPPED),
        FormatResourceMessage({commIf + R"(, member "VendorCode", column "comment", tag "futureRef")"},
                              IDS_UNREAD_TAG_DROPPED),
    };
    EXPECT_EQ(lines.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_TRUE(lines.value(0).endsWith(QStringLiteral("; a save leaves it out with all it holds.")))
        << lines.value(0).toStdString();

    CMSF_Profile_SectionInfo* pCommIf = Utility().m_pProfile->FindSection("CommIfSection");
    ASSERT_NE(pCommIf, nullptr);
    CMSF_Profile_PartInfo* pInfo = pCommIf->FindPart("CommIfInfo");
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->m_dwLoaded, 1u);  // the open read it before the lines were shown
    CMSF_Profile_ItemInfo* pName = pInfo->FindElem("VendorName")->FindItem(ITEMTYPE_NAME);
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->GetValueText(), QString());
}

// The open's lines lead where they name, as a check line does: a line in a
// member to the member's row (its column, when it names one), a line of a
// part to the part. The first save of the project says in one line what it
// left out and leads back to those lines; the file it wrote holds none of
// it, and a later save says nothing more.
TEST_F(FileCommandsTest, TheOpensLinesLeadToTheirPlacesAndTheFirstSaveSaysWhatItLeftOut)
{
    const QString path = m_files.path() + "/unread.kvdproj";
    ASSERT_TRUE(CopyFile(QStringLiteral(TALLISKER_TEST_DATA_DIR "/reader/unread-content.kvdproj"), path));
    ASSERT_EQ(Start(), 1);
    m_app->m_fnChooseOpenFile = [path](const QString&, const QString&, const QString&) { return path; };
    Frame()->GetCommandAction(ID_FILE_OPEN)->trigger();
    ASSERT_EQ(Utility().m_bProfileOpen, 1);
    Frame()->resize(1000, 700);
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));

    QListWidget* pList = Frame()->m_wndOutput->m_wndOutputList;
    const QStringList opened = OutputLines();
    ASSERT_EQ(opened.size(), 5);
    const auto lineOf = [&opened](const char* words) {
        for (int i = 0; i < opened.size(); ++i) {
            if (opened[i].contains(QString::fromUtf8(words)))
                return i;
        }
        ADD_FAILURE() << "no line names " << words;
        return -1;
    };
    const auto doubleClick = [pList](int line) {
        pList->scrollToItem(pList->item(line));
        QTest::mouseDClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier,
                           pList->visualItemRect(pList->item(line)).center());
    };
    const auto rowOf = [this](const char* section, const char* part, const char* member) {
        CMSF_Profile_PartInfo* pPart = Utility().m_pProfile->FindSection(section)->FindPart(part);
        return pPart->m_arrElems.indexOf(pPart->FindElem(member)) + 1;
    };
    const auto currentPart = [this] {
        const QTreeWidgetItem* pCurrent = Frame()->GetProfileView()->GetTree().currentItem();
        return pCurrent ? pCurrent->text(0) : QString();
    };

    const struct {
        const char* words;  // what the line names
        const char* section;
        const char* part;
        const char* member;  // null: the part itself
        quint32 column;
    } jumps[] = {
        {R"(member "VendorName", column "name")", "CommIfSection", "CommIfInfo", "VendorName", ITEMTYPE_NAME},
        {R"(member "Version", tag "futureItem")", "BlockSection", "BlockInfo", "Version", ITEMTYPE_LABEL},
        // A column the part does not show: the member's label.
        {R"(member "VendorCode", column "comment")", "CommIfSection", "CommIfInfo", "VendorCode", ITEMTYPE_LABEL},
        {R"(tag "futureMember")", "BlockSection", "BlockInfo", nullptr, 0},
    };
    for (const auto& jump : jumps) {
        const int line = lineOf(jump.words);
        ASSERT_GE(line, 0);
        doubleClick(line);
        EXPECT_TRUE(currentPart().startsWith(QString::fromUtf8(jump.part))) << jump.words;
        CWorkView* pView = Frame()->m_pWorkDocManager->FindDocumentView(jump.section, jump.part);
        ASSERT_NE(pView, nullptr) << jump.words;
        if (jump.member) {
            EXPECT_EQ(pView->m_grid.Row(), rowOf(jump.section, jump.part, jump.member)) << jump.words;
            EXPECT_EQ(pView->m_grid.Col(), pView->GetItemColumn(jump.column)) << jump.words;
        } else {
            EXPECT_EQ(pView->m_grid.Row(), 0) << jump.words;
        }
    }
    if (qEnvironmentVariableIsSet("TALLISKER_GRAB_DIR"))
        Frame()->grab().save(qEnvironmentVariable("TALLISKER_GRAB_DIR") + "/unread-line-jump.png");

    // The first Save As: one line with the count, which leads to the open's lines.
    const QString target = m_files.path() + "/Saved.kvdproj";
    m_arrChosenPaths = {target};
    CMessageRecorder messages;
    m_app->OnFileSaveAs();
    EXPECT_EQ(Ids(messages), QList<unsigned>{10031});
    const QString said = FormatResourceMessage({QStringLiteral("5")}, IDS_SAVE_LEFT_OUT_UNREAD);
    EXPECT_EQ(OutputLines(), opened + QStringList{said});
    pList->clearSelection();
    doubleClick(opened.size());
    for (int i = 0; i < pList->count(); ++i)
        EXPECT_EQ(pList->item(i)->isSelected(), i < opened.size()) << i;
    CMSF_Profile_ProfileData saved(target, 0);
    EXPECT_TRUE(DescribeUnreadContent(saved).isEmpty());

    // What it left out is in no file a later save writes: nothing more is said.
    m_app->m_bModified = 1;
    m_app->OnFileSave();
    EXPECT_EQ(OutputLines(), opened + QStringList{said});
}

// A check, or the pane's Clear, takes the open's lines from the pane: the
// first save's line still leads to the places. Its double click writes the
// open's lines again below what the pane holds and selects them; each
// leads to its place as before, and a second double click selects the
// same lines, writing nothing more.
TEST_F(FileCommandsTest, TheFirstSavesLineLeadsToTheOpensPlacesAfterThePaneLostThem)
{
    const QString path = m_files.path() + "/unread.kvdproj";
    ASSERT_TRUE(CopyFile(QStringLiteral(TALLISKER_TEST_DATA_DIR "/reader/unread-content.kvdproj"), path));
    ASSERT_EQ(Start(), 1);
    Frame()->resize(1000, 700);
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    COutputList* pList = Frame()->m_wndOutput->m_wndOutputList;
    const auto doubleClick = [pList](int line) {
        pList->scrollToItem(pList->item(line));
        QTest::mouseDClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier,
                           pList->visualItemRect(pList->item(line)).center());
    };
    const struct {
        const char* how;
        std::function<void()> empty;
    } cases[] = {
        {"a check", [this] { Frame()->OnCommand(ID_PROFILE_CHECK); }},
        {"Clear", [pList] { pList->OnEditClear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        m_app->m_fnChooseOpenFile = [path](const QString&, const QString&, const QString&) { return path; };
        Frame()->GetCommandAction(ID_FILE_OPEN)->trigger();
        ASSERT_EQ(Utility().m_bProfileOpen, 1);
        const QStringList opened = OutputLines();
        ASSERT_EQ(opened.size(), 5);
        c.empty();
        const QStringList before = OutputLines();
        for (const QString& line : opened)
            ASSERT_FALSE(before.contains(line)) << line.toStdString();

        m_arrChosenPaths = {m_files.path() + "/Saved.kvdproj"};
        m_app->OnFileSaveAs();
        const QString said = FormatResourceMessage({QStringLiteral("5")}, IDS_SAVE_LEFT_OUT_UNREAD);
        ASSERT_EQ(OutputLines(), before + QStringList{said});
        for (int round = 0; round < 2; ++round) {
            doubleClick(int(before.size()));
            EXPECT_EQ(OutputLines(), before + QStringList{said} + opened) << round;
            for (int i = 0; i < pList->count(); ++i)
                EXPECT_EQ(pList->item(i)->isSelected(), i > before.size()) << round << ", line " << i;
        }

        // A line written again leads where the open's line led.
        int vendorName = -1;
        for (int i = 0; i < pList->count(); ++i) {
            if (pList->item(i)->text().contains(QStringLiteral(R"(member "VendorName", column "name")")))
                vendorName = i;
        }
        ASSERT_GT(vendorName, before.size());
        doubleClick(vendorName);
        CWorkView* pView = Frame()->m_pWorkDocManager->FindDocumentView("CommIfSection", "CommIfInfo");
        ASSERT_NE(pView, nullptr);
        CMSF_Profile_PartInfo* pInfo = Utility().m_pProfile->FindSection("CommIfSection")->FindPart("CommIfInfo");
        EXPECT_EQ(pView->m_grid.Row(), pInfo->m_arrElems.indexOf(pInfo->FindElem("VendorName")) + 1);
        EXPECT_EQ(pView->m_grid.Col(), pView->GetItemColumn(ITEMTYPE_NAME));
        if (qEnvironmentVariableIsSet("TALLISKER_GRAB_DIR"))
            Frame()->grab().save(qEnvironmentVariable("TALLISKER_GRAB_DIR") + "/save-line-after-" + c.how + ".png");
        m_app->CloseCurrentProfile();
    }
}

// A project that opens can be saved: an item element without a value, an
// ENUM comment 2 alone and a reference in a condition list are saved with
// Ctrl+S's command and come back as they were opened.
TEST_F(FileCommandsTest, AProjectWithStatesOnlyAStoredFileMakesSavesAndReopens)
{
    const QString path = m_files.path() + "/unusual.kvdproj";
    ASSERT_TRUE(CopyFile(QStringLiteral(TALLISKER_TEST_DATA_DIR "/writer/unusual-states.kvdproj"), path));
    ASSERT_EQ(Start({path}), 1);
    ASSERT_EQ(Utility().m_bProfileOpen, 1);
    m_app->m_bModified = 1;
    CMessageRecorder messages;
    m_app->OnFileSave();
    EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_WRITTEN});
    EXPECT_EQ(m_app->IsDocumentModified(), 0);

    CMSF_Profile_ProfileData reread(path, quint32(Utility().GetDeviceModelKind()));
    CMSF_Profile_SectionInfo* pBlock = reread.FindSection("Block");
    ASSERT_NE(pBlock, nullptr);
    CMSF_Profile_ElemArray elems;
    pBlock->FindPart("ModeEnum")->GetElems(elems);
    ASSERT_EQ(elems.size(), 1);
    const CMSF_Profile_ItemInfo* pComment = elems[0]->FindItem(ITEMTYPE_COMMENT2, 0);
    ASSERT_NE(pComment, nullptr);
    EXPECT_EQ(pComment->GetValueText(), "second only");
    pBlock->FindPart("Cond")->GetElems(elems);
    ASSERT_EQ(elems.size(), 2);
    const CMSF_Profile_ItemInfo* pResult = elems[1]->FindItem(ITEMTYPE_RESULT_BASE + 1, 0);
    ASSERT_NE(pResult, nullptr);
    ASSERT_EQ(pResult->GetDataCount(), 2);
    EXPECT_EQ(pResult->GetDataAt(1).dwDataKind, quint32(ProfileInnerConst::DATAKIND_ENUMREF));
    EXPECT_EQ(pResult->GetDataAt(1).strText, "ModeEnum");
}

// An export names each value with text that the profile file has no column
// for in the output pane: an ENUM comment without its number beside a
// comment 1 (alone, the COMMENT1 cell shows it, and the file gets it there),
// a condition column beyond the part's counts. Values of shown columns and REMARK give
// no line.
TEST_F(FileCommandsTest, AnExportNamesTheValuesItLeavesOut)
{
    const QString path = CopyFixture("P.kvdproj");
    ASSERT_EQ(Start({path}), 1);
    CMSF_Profile_ProfileData* pProfile = Utility().m_pProfile;
    CMSF_Profile_SectionInfo* pBlock = nullptr;
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(pProfile->m_arrSections.List())) {
        if (pSection->m_dwSectionType == SECTIONTYPE_BLOCK)
            pBlock = pSection;
    }
    ASSERT_NE(pBlock, nullptr);
    auto* pEnum = new CMSF_Profile_PartInfo;
    pEnum->m_dwPartType = PARTTYPE_ENUM;
    pEnum->m_strLabel = "Modes";
    pBlock->AddPart(pEnum);
    auto* pOn = new CMSF_Profile_ElemInfo;
    pOn->m_strLabel = "On";
    pEnum->AddElem(pOn);
    auto* pFirst = new CMSF_Profile_ItemInfo(ITEMTYPE_COMMENT1);
    pFirst->AddData(ProfileInnerConst::DATAKIND_ITEM, "first");
    pOn->AddItem(pFirst);
    auto* pLone = new CMSF_Profile_ItemInfo(ITEMTYPE_COMMENT);
    pLone->m_bIndexed = true;
    pLone->AddData(ProfileInnerConst::DATAKIND_ITEM, "no number");
    pOn->AddItem(pLone);
    auto* pCode = new CMSF_Profile_ItemInfo;
    pCode->m_dwItemType = ITEMTYPE_CODE;
    pCode->AddData(ProfileInnerConst::DATAKIND_ITEM, "1");
    pOn->AddItem(pCode);
    auto* pRemark = new CMSF_Profile_ItemInfo;
    pRemark->m_dwItemType = ITEMTYPE_REMARK;
    pRemark->AddData(ProfileInnerConst::DATAKIND_ITEM, "a note");
    pOn->AddItem(pRemark);

    m_arrChosenPaths = {m_files.path() + "/out.kvdp"};
    CMessageRecorder messages;
    messages.m_arrAnswers = {IDYES};
    Frame()->UpdateCommandUI();
    Frame()->GetCommandAction(ID_EXPORT_WITHOUT_CHECK)->trigger();
    ASSERT_TRUE(QFileInfo::exists(m_files.path() + "/out.kvdp"));
    QListWidget* pList = Frame()->m_wndOutput->m_wndOutputList;
    QStringList lines;
    for (int row = 0; row < pList->count(); ++row)
        lines << pList->item(row)->text();
    const QString place = QStringLiteral("section \"%1\", part \"Modes\", member \"On\", column \"comment\"")
                              .arg(pBlock->m_strLabel);
    EXPECT_EQ(lines, QStringList{place + ": left out of the profile file, which has no column for it."});
}

// The name field's list of completions closes with the File > Open
// dialog, which stays under the main window between opens: a name typed
// until the list offers it, then Return in the list, which opens the file,
// or the window's close button, leaves no list over the main window.
TEST_F(FileCommandsTest, TheNameCompletionsCloseWithTheOpenDialog)
{
    ASSERT_EQ(Start(), 1);
    Frame()->resize(900, 600);
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    for (const char* name : {"Alpha", "Alpine"})
        ASSERT_TRUE(CopyFile(kFixture, m_files.path() + '/' + name + ".kvdproj"));
    for (const bool bReturn : {true, false}) {
        SCOPED_TRACE(bReturn ? "Return in the list" : "the close button");
        m_app->m_strLastDialogFolder = m_files.path();
        QPointer<QAbstractItemView> pCompletions;
        CMessageRecorder messages;
        ASSERT_TRUE(AnswerModal<QFileDialog>([&] { Frame()->OnCommand(ID_FILE_OPEN); }, [&](QFileDialog& dialog) {
            auto* pName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(pName, nullptr);
            ASSERT_NE(pName->completer(), nullptr);
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            pName->setFocus();
            pCompletions = pName->completer()->popup();
            // The user types once the folder shows its files.
            auto* pFiles = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
            ASSERT_NE(pFiles, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([pFiles] { return pFiles->model()->rowCount(pFiles->rootIndex()) >= 2; },
                                        kModalBoundMs));
            QTest::keyClicks(pName, QStringLiteral("Alp"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return pCompletions && pCompletions->isVisible(); }, kModalBoundMs));
            if (bReturn) {
                QTest::keyClicks(pName, QStringLiteral("ha.kvdproj"));
                ASSERT_TRUE(pCompletions->isVisible());
                // The list has the keyboard, as it has when it stands open.
                QTest::keyClick(pCompletions, Qt::Key_Return);
            } else {
                dialog.close();
            }
            EXPECT_FALSE(dialog.isVisible());
        }));
        QApplication::processEvents();
        ASSERT_FALSE(pCompletions.isNull());
        EXPECT_FALSE(pCompletions->isVisible());
        EXPECT_EQ(Utility().m_bProfileOpen, bReturn ? 1 : 0);
        EXPECT_TRUE(messages.m_arrMessages.isEmpty());
        m_app->CloseCurrentProfile();
    }
}

// Every File > Open runs in the one dialog, kept under the main window
// between opens: a dialog made anew each time took a few hundred kilobytes
// an open into the style's pixmap cache, even when left with Esc. Each open
// still starts in the folder the file dialogs start in, with no name typed.
TEST_F(FileCommandsTest, EveryFileOpenRunsInTheOneDialogAndStartsAfresh)
{
    ASSERT_EQ(Start(), 1);
    ASSERT_TRUE(QDir(m_files.path()).mkpath("a"));
    ASSERT_TRUE(QDir(m_files.path()).mkpath("b"));
    Touch(m_files.path() + "/a/A.kvdproj");
    Touch(m_files.path() + "/b/B.kvdproj");
    QList<QFileDialog*> dialogs;
    QStringList folders;
    QStringList names;
    qsizetype selected = 0;
    const QStringList expected{m_files.path() + "/a", m_files.path() + "/b", m_files.path() + "/a"};
    for (const QString& folder : expected) {
        m_app->m_strLastDialogFolder = folder;
        AnswerModal<QFileDialog>([&] { m_app->OnFileOpen(); }, [&](QFileDialog& dialog) {
            dialogs << &dialog;
            folders << dialog.directory().absolutePath();
            auto* pName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(pName, nullptr);
            names << pName->text();
            for (QAbstractItemView* pView : dialog.findChildren<QAbstractItemView*>()) {
                if (pView->isVisible() && pView->model() && pView->selectionModel())
                    selected += pView->selectionModel()->selectedIndexes().size();
            }
            // What this user leaves behind: a name typed, a file chosen in the list.
            pName->setText(QStringLiteral("typed.kvdproj"));
            auto* pList = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
            ASSERT_NE(pList, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([pList] { return pList->model()->rowCount(pList->rootIndex()) > 0; }, kModalBoundMs));
            pList->setCurrentIndex(pList->model()->index(0, 0, pList->rootIndex()));
            ASSERT_FALSE(pList->selectionModel()->selectedIndexes().isEmpty());
            QWidget* pFocus = QApplication::focusWidget();
            QTest::keyClick(pFocus && pFocus->window() == &dialog ? pFocus : &dialog, Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible()) << "Esc left the dialog open";
        });
    }
    EXPECT_EQ(folders, expected);
    EXPECT_EQ(names, QStringList({QString(), QString(), QString()}));
    EXPECT_EQ(selected, 0) << "a file chosen in the last open is chosen again";
    ASSERT_EQ(dialogs.size(), 3);
    EXPECT_EQ(m_app->m_pMainWnd->findChildren<QFileDialog*>().size(), 1) << "a dialog made for each open";
    EXPECT_EQ(dialogs.count(dialogs.first()), 3);
    EXPECT_TRUE(Utility().m_strFilePath.isEmpty());
}

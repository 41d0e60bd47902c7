// Tools > System Settings loads every plug-in library again while a profile
// is open: afterwards only the configured type's libraries serve the profile,
// in its mode, whatever the reload met; and a profile is never written
// without the format plug-in that knows its namespace.
#include "WindowTestSupport.h"

#include "core/PluginCall.h"
#include "editor/CommandManager.h"
#include "editor/ProfileTree.h"
#include "editor/ProfileView.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"
#include "model/ProfileModel.h"
#include "model/ProfileNamespace.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/DialogSystemSetting.h"
#include "shell/OutputWnd.h"
#include "shell/resource/ResourceIds.h"

#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace window_test;

namespace {

const QString kFixture = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj");

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The shipped type configured and a valid TSN project open from the command line.
class PluginReloadTest : public ::testing::Test
{
protected:
    PluginReloadTest() : m_folder(true) {}

    void SetUp() override
    {
        m_folder.ConfigureShippedType("ja", "KVD+_4.0.so", false);
        ASSERT_TRUE(m_files.isValid());
        m_strProject = m_files.path() + "/P.kvdproj";
        ASSERT_TRUE(CopyFile(kFixture, m_strProject));
    }

    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        CommandManager::GetInstance()->Clear();
        SetCurrentStringTable(nullptr);
        m_app.reset();
        qunsetenv("FAKE_PLUGIN_THROW");
    }

    void Start()
    {
        m_app = std::make_unique<CTalliskerApp>(m_folder.Path());
        // The check dialog's closing pause is there for a person watching.
        m_app->m_optCheckEndDelayMs = 0;
        ASSERT_EQ(m_app->InitInstance({m_folder.Program(), m_strProject}), 1);
        ASSERT_EQ(Utility().m_bProfileOpen, 1);
    }

    void AddPlugin(const QString& from, const QString& name) const
    {
        ASSERT_TRUE(CopyFile(from, m_folder.Path() + "/PublicPlugin/" + name)) << name.toStdString();
    }

    // Tools > System Settings, with the dialog answered by `answer`; false
    // when the dialog never showed.
    bool OpenSystemSettings(const std::function<void(CDialogSystemSetting&)>& answer)
    {
        bool bShown = false;
        m_app->m_fnRunSystemSettingDialog = [&](CDialogSystemSetting& dialog) {
            bShown = true;
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            answer(dialog);
            return dialog.result();
        };
        m_app->m_pMainWnd->GetCommandAction(ID_SYSTEM_SETTING)->trigger();
        m_app->m_fnRunSystemSettingDialog = nullptr;
        return bShown;
    }

    int CheckErrors()
    {
        CMessageRecorder messages;
        m_app->OnProfileCheck();
        return static_cast<int>(std::count_if(m_app->m_arrCheckMessage.begin(), m_app->m_arrCheckMessage.end(),
                                              [](const _ST_KVD_CHECK_MESSAGE& message) { return message.IsError(); }));
    }

    QStringList DeviceModelNames() const
    {
        QStringList names;
        for (const auto& model : Utility().m_arrDeviceModelPlugin)
            names.append(model.strName);
        return names;
    }

    CCommonUtility& Utility() const { return m_app->m_clsCommonUtility; }

    CProgramFolder m_folder;
    QTemporaryDir m_files;
    QString m_strProject;
    std::unique_ptr<CTalliskerApp> m_app;
};

}  // namespace

// A device model that throws on the type question, and one of another type:
// however the dialog is left, the reload ends with the configured pairing
// and mode, and the valid profile checks clean again and again.
TEST_F(PluginReloadTest, AfterAReloadOnlyTheConfiguredTypeServesInItsMode)
{
    AddPlugin(kBuiltProgram + "/PublicPlugin/Vortan.so", "Vortan.so");
    AddPlugin(QStringLiteral(FAKE_PLUGIN_DIR "/fake_throwing.so"), "Thrower.so");
    qputenv("FAKE_PLUGIN_THROW", "IsTargetProfile");
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(CheckErrors(), 0);

    const struct {
        const char* name;
        std::function<void(CDialogSystemSetting&)> answer;
    } cases[] = {
        {"Cancel", [](CDialogSystemSetting& dialog) { QTest::mouseClick(dialog.m_pCancelButton, Qt::LeftButton); }},
        {"Escape", [](CDialogSystemSetting& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"left unanswered", [](CDialogSystemSetting&) {}},
        {"Cancel again", [](CDialogSystemSetting& dialog) { QTest::mouseClick(dialog.m_pCancelButton, Qt::LeftButton); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageRecorder messages;
        EXPECT_TRUE(OpenSystemSettings(c.answer));
        EXPECT_TRUE(messages.m_arrMessages.isEmpty()) << Ids(messages).value(0);
        EXPECT_EQ(DeviceModelNames(), QStringList{"VXNEORRERY"});
        ASSERT_EQ(Utility().m_arrProfilePlugin.size(), 1);
        EXPECT_EQ(GetDeviceModelKind(), 16u);
        EXPECT_EQ(Utility().m_strProfileExt, "kvdp");
        EXPECT_EQ(CheckErrors(), 0);
    }
}

// The format plug-in is gone when the reload comes: the program cannot go
// on, and Yes to the save question refuses the save instead of writing a
// file without namespace. So does File > Save afterwards, each with the one
// message of a command that needs the plug-ins. With the plug-in back, a
// reload serves the save again.
TEST_F(PluginReloadTest, WithoutTheFormatPluginTheSaveIsRefusedAndTheFileKept)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    m_app->m_bModified = 1;
    const QByteArray before = ReadBytes(m_strProject);
    const QString plugin = m_folder.Path() + "/PublicPlugin/KVD+_4.0.so";
    ASSERT_TRUE(QFile::rename(plugin, plugin + ".away"));

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDOK, IDYES, IDOK};
        EXPECT_FALSE(OpenSystemSettings([](CDialogSystemSetting&) {}));
        EXPECT_EQ(Ids(messages), (QList<unsigned>{10003, 10007, IDS_PLUGINS_NOT_LOADED}));
        EXPECT_EQ(ReadBytes(m_strProject), before);
        EXPECT_TRUE(m_app->m_pMainWnd->isVisible());
        EXPECT_EQ(m_app->IsDocumentModified(), 1);
    }
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(testing::Message() << "File > Save, attempt " << attempt);
        CMessageRecorder messages;
        m_app->m_pMainWnd->GetCommandAction(ID_FILE_SAVE)->trigger();
        EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_PLUGINS_NOT_LOADED});
        EXPECT_EQ(ReadBytes(m_strProject), before);
        EXPECT_EQ(m_app->IsDocumentModified(), 1);
    }

    ASSERT_TRUE(QFile::rename(plugin + ".away", plugin));
    {
        CMessageRecorder messages;
        EXPECT_TRUE(OpenSystemSettings(
            [](CDialogSystemSetting& dialog) { QTest::mouseClick(dialog.m_pCancelButton, Qt::LeftButton); }));
        m_app->m_pMainWnd->GetCommandAction(ID_FILE_SAVE)->trigger();
        EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_WRITTEN});
    }
    EXPECT_TRUE(ReadBytes(m_strProject).contains(PROFILE_NAMESPACE_MAIN));
    CMSF_Profile_ProfileData saved(m_strProject, 16);
    EXPECT_NE(saved.FindSection("FileSection"), nullptr);
}

// The format plug-in goes away while a profile is open and the save
// question at the reload's end is cancelled: the window lives on without
// the plug-ins. A check then never reads clean, Export and Export Without
// Check write nothing and ask for no name, and a double click on a cell
// does not start an edit: each says once that the plug-ins are not loaded.
TEST_F(PluginReloadTest, WithoutThePluginsACheckDoesNotReadCleanAndCommandsRefuse)
{
    constexpr unsigned IDS_SAVE_CHANGES = 10007;
    constexpr unsigned IDS_EXPORT_WITHOUT_CHECK = 10059;
    constexpr unsigned IDS_CHECK_NOT_RUN_LINE = 63490;
    ASSERT_NO_FATAL_FAILURE(Start());
    CMainFrame* pFrame = m_app->m_pMainWnd;
    pFrame->resize(1100, 800);
    pFrame->show();
    pFrame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pFrame));

    // A work view open on the file information, its NAME cell known while the plug-ins serve.
    CMSF_Profile_PartInfo* pPart = Utility().m_pProfile->FindSection("FileSection")->FindPart("FileInfo");
    ASSERT_NE(pPart, nullptr);
    pFrame->ActivateDocumentView(pPart, 0);
    CWorkView* pView = pFrame->m_pWorkDocManager->FindDocumentView("FileSection", "FileInfo");
    ASSERT_NE(pView, nullptr);
    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
    ASSERT_GT(nameCol, 0);

    m_app->m_bModified = 1;
    const QString plugin = m_folder.Path() + "/PublicPlugin/KVD+_4.0.so";
    ASSERT_TRUE(QFile::rename(plugin, plugin + ".away"));
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDOK, IDCANCEL};
        EXPECT_FALSE(OpenSystemSettings([](CDialogSystemSetting&) {}));
        ASSERT_EQ(Ids(messages), (QList<unsigned>{10003, IDS_SAVE_CHANGES}));
    }
    ASSERT_TRUE(pFrame->isVisible());
    ASSERT_EQ(Utility().m_bProfileOpen, 1);
    ASSERT_TRUE(Utility().m_arrProfilePlugin.isEmpty());

    int fileDialogs = 0;
    m_app->m_fnRunFilePathDialog = [&](CDialogSelectFilePath&) {
        ++fileDialogs;
        return IDCANCEL;
    };
    const QStringList before = QDir(m_files.path()).entryList(QDir::Files);
    QListWidget* pOutput = pFrame->m_wndOutput->m_wndOutputList;
    const auto outputLines = [pOutput] {
        QStringList lines;
        for (int i = 0; i < pOutput->count(); ++i)
            lines.append(pOutput->item(i)->text());
        return lines;
    };

    {
        SCOPED_TRACE("F7");
        CMessageRecorder messages;
        QTest::keyClick(pFrame, Qt::Key_F7);
        EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_PLUGINS_NOT_LOADED});
        EXPECT_EQ(outputLines(), QStringList{LoadResourceString(IDS_CHECK_NOT_RUN_LINE)});
    }
    {
        SCOPED_TRACE("Export");
        CMessageRecorder messages;
        pFrame->GetCommandAction(ID_FILE_EXPORT)->trigger();
        EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_PLUGINS_NOT_LOADED});
    }
    {
        SCOPED_TRACE("Export Without Check");
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        pFrame->GetCommandAction(ID_EXPORT_WITHOUT_CHECK)->trigger();
        EXPECT_EQ(Ids(messages), (QList<unsigned>{IDS_EXPORT_WITHOUT_CHECK, IDS_PLUGINS_NOT_LOADED}));
    }
    EXPECT_EQ(fileDialogs, 0);
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files), before);
    {
        SCOPED_TRACE("double click on a cell");
        CMessageRecorder messages;
        CGrid& grid = pView->m_grid;
        const QPoint at = grid.CellRect(1, nameCol).center();
        QWidget* pTarget = grid.childAt(at);
        ASSERT_NE(pTarget, nullptr);
        QTest::mouseClick(pTarget, Qt::LeftButton, {}, pTarget->mapFrom(&grid, at));
        QTest::mouseDClick(pTarget, Qt::LeftButton, {}, pTarget->mapFrom(&grid, at));
        QApplication::processEvents();
        EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_PLUGINS_NOT_LOADED});
        EXPECT_FALSE(pView->m_grid.IsEditing());
    }
    EXPECT_TRUE(pFrame->isVisible());
    EXPECT_EQ(Utility().m_bProfileOpen, 1);
    m_app->m_fnRunFilePathDialog = nullptr;

    // The plug-in back and the settings run again: the same check runs.
    ASSERT_TRUE(QFile::rename(plugin + ".away", plugin));
    {
        CMessageRecorder messages;
        EXPECT_TRUE(OpenSystemSettings(
            [](CDialogSystemSetting& dialog) { QTest::mouseClick(dialog.m_pCancelButton, Qt::LeftButton); }));
    }
    EXPECT_EQ(CheckErrors(), 0);
    EXPECT_EQ(pOutput->item(0)->text(), FormatResourceMessage({"0", "0"}, 40000));
}

// The format plug-in goes away while a profile is open and the window lives
// on without it. Every path that needs the plug-in or its kind refuses the
// same way, and again the second time: message 31001, no dialog shown, the
// profile left as it was. File > Open of a profile file, which needs the
// format's schema name, comes last, since opening closes the profile.
TEST_F(PluginReloadTest, WithoutTheFormatPluginEveryPathThatNeedsItRefusesWithOneMessage)
{
    constexpr unsigned IDS_SAVE_CHANGES = 10007;
    ASSERT_NO_FATAL_FAILURE(Start());
    CMainFrame* pFrame = m_app->m_pMainWnd;
    pFrame->resize(1100, 800);
    pFrame->show();
    pFrame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pFrame));

    m_app->m_bModified = 1;
    const QString plugin = m_folder.Path() + "/PublicPlugin/KVD+_4.0.so";
    ASSERT_TRUE(QFile::rename(plugin, plugin + ".away"));
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDOK, IDCANCEL};
        EXPECT_FALSE(OpenSystemSettings([](CDialogSystemSetting&) {}));
        ASSERT_EQ(Ids(messages), (QList<unsigned>{10003, IDS_SAVE_CHANGES}));
    }
    ASSERT_TRUE(Utility().m_arrProfilePlugin.isEmpty());
    ASSERT_EQ(Utility().m_bProfileOpen, 1);
    // File > New would ask about saving first, which is not what is tried here.
    m_app->m_bModified = 0;

    // A dialog that shows is noted and closed, so that nothing waits on it.
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown.append(QString::fromLatin1(pDialog->metaObject()->className()));
            pDialog->reject();
        }
    });
    closer.start(20);

    CProfileTree& tree = pFrame->GetProfileView()->GetTree();
    // The tree pane's context menu on the node, its entry chosen with the keys.
    const auto chooseFromTreeMenu = [&tree](const void* pNode, int id) {
        tree.expandAll();
        QTreeWidgetItem* pItem = tree.FindNodeItem(pNode);
        ASSERT_NE(pItem, nullptr);
        tree.setCurrentItem(pItem);
        tree.setFocus();
        bool bChosen = false;
        window_test::ChooseInNextPopupMenu([id](const QAction* pAction) { return pAction->data().toInt() == id; },
                                           &bChosen);
        const QPoint at = tree.visualItemRect(pItem).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree.viewport(), &event);
        EXPECT_TRUE(bChosen) << id;
    };
    const auto command = [pFrame](int id) { return [pFrame, id] { pFrame->GetCommandAction(id)->trigger(); }; };

    CMSF_Profile_SectionInfo* pBlock = Utility().m_pProfile->FindSection("BlockSection");
    ASSERT_NE(pBlock, nullptr);
    CMSF_Profile_PartInfo* pBlockInfo = pBlock->FindPart("BlockInfo");
    ASSERT_NE(pBlockInfo, nullptr);
    const QString kvdp = m_files.path() + "/P.kvdp";
    ASSERT_TRUE(CopyFile(kFixture, kvdp));
    m_app->m_fnChooseOpenFile = [kvdp](const QString&, const QString&, const QString&) { return kvdp; };

    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"File > New", command(ID_FILE_NEW)},
        {"File > Import", command(ID_IMPORT)},
        {"Tools > Copy Tool", command(ID_COPY_TOOL)},
        {"Tools > Archive", command(ID_ARCHIVE)},
        {"tree: New Section", [&] { chooseFromTreeMenu(pBlock, ID_NEW_SECTION); }},
        {"tree: New Part", [&] { chooseFromTreeMenu(pBlock, ID_NEW_PART); }},
        {"tree: Properties", [&] { chooseFromTreeMenu(pBlockInfo, ID_NODE_PROPERTIES); }},
        {"File > Open of a profile file", command(ID_FILE_OPEN)},
    };
    const qsizetype sections = Utility().m_pProfile->m_arrSections.size();
    const qsizetype blockParts = pBlock->m_arrParts.size();
    for (const auto& c : cases) {
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE(testing::Message() << c.name << ", attempt " << attempt);
            CMessageRecorder messages;
            messages.m_arrAnswers = {IDYES};
            shown.clear();
            c.run();
            QApplication::processEvents();
            EXPECT_EQ(Ids(messages), QList<unsigned>{IDS_PLUGINS_NOT_LOADED});
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QStringLiteral(", ")).toStdString();
            EXPECT_TRUE(pFrame->isVisible());
            if (Utility().m_pProfile == nullptr)
                continue;  // the open closed the profile before it asked for the schema
            EXPECT_EQ(Utility().m_pProfile->m_arrSections.size(), sections);
            EXPECT_EQ(pBlock->m_arrParts.size(), blockParts);
            EXPECT_EQ(m_app->IsDocumentModified(), 0);
        }
    }
    m_app->m_fnChooseOpenFile = nullptr;
}

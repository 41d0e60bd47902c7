// A plug-in that fails in a call: every window path that calls into one
// shows a message and the window goes on. The format plug-in's calls fail in
// a stand-in that serves every other call from the shipped plug-in; the
// device-model calls fail in the fixture plug-in that throws an exception
// type of its own library.
#include "OpenProfileTestSupport.h"

#include "core/EventGuard.h"
#include "editor/DialogNewProfile.h"
#include "editor/DialogNewSection.h"
#include "plugin_api/ProfilePlugin.h"
#include "shell/resource/ResourceIds.h"

#include <QLineEdit>
#include <QMenu>

#include <string>

using namespace window_test;

namespace {

// The test compares recorded message ids with these values. IDS_PLUGIN_FAILED also decides whether
// the message text is checked, so a row that moves to another id loses that check.
constexpr unsigned IDS_READ_FAILED = 10023;
constexpr unsigned IDS_PLUGIN_FAILED = 31002;
constexpr unsigned IDS_TEMPLATE_FAILED = 63365;
const QString kBlock = QStringLiteral("BlockSection");
const QString kStruct = QStringLiteral("CInfo_Arg_Gr001_001_St");
const QString kCleanEds = QStringLiteral(TALLISKER_TEST_DATA_DIR "/translate/clean.eds");

// What a plug-in may throw: a type of its own, of no family the program knows.
struct ST_FOREIGN_FAILURE {
    // Points to the string literal that was passed to Fail, so it stays valid while the exception
    // unwinds the stack.
    const char* call;
};

// The shipped format plug-in, except that the one call named fails.
class CFailingFormatPlugin final : public IProfilePlugin
{
public:
    // The real plug-in is held by reference and not owned; it must outlive this object. The
    // failing name is compared as a whole string with the name each override passes to Fail.
    CFailingFormatPlugin(IProfilePlugin& real, std::string failing) : m_real(real), m_failing(std::move(failing)) {}

    void GetPluginInfo(_ST_CT_PLUGININFO* pInfo) override
    {
        Fail("GetPluginInfo");
        m_real.GetPluginInfo(pInfo);
    }
    // Fail returns void and the comma runs it first, so the real plug-in is reached only if
    // nothing was thrown, and its result is what comes back. The other one-line overrides work the
    // same way.
    int IsEnabled() override { return Fail("IsEnabled"), m_real.IsEnabled(); }
    // Passed on without a Fail, so naming "Reserved" in a table row would make nothing fail.
    void Reserved() override { m_real.Reserved(); }
    void GetExtensions(QString* pair) override
    {
        Fail("GetExtensions");
        m_real.GetExtensions(pair);
    }
    QString GetSchemaFileName(QString extension) override
    {
        return Fail("GetSchemaFileName"), m_real.GetSchemaFileName(extension);
    }
    int SaveProfileXml(QString path, CMSF_Profile_ProfileData* pProfile, CLeftOutValueArray* pLeftOut) override
    {
        return Fail("SaveProfileXml"), m_real.SaveProfileXml(path, pProfile, pLeftOut);
    }
    int CreateArchive(QString archivePath, QStringList* pFiles, QString baseFolder) override
    {
        return Fail("CreateArchive"), m_real.CreateArchive(archivePath, pFiles, baseFolder);
    }
    void BuildNewProfileItems(CElemInfoArray* pFileInfo, CElemInfoArray* pDeviceInfo) override
    {
        Fail("BuildNewProfileItems");
        m_real.BuildNewProfileItems(pFileInfo, pDeviceInfo);
    }
    void GetBlockInfoElements(CElemInfoArray* pRows) override
    {
        Fail("GetBlockInfoElements");
        m_real.GetBlockInfoElements(pRows);
    }
    void GetCommIfInfoElements(CElemInfoArray* pRows) override
    {
        Fail("GetCommIfInfoElements");
        m_real.GetCommIfInfoElements(pRows);
    }
    QString GetNamespace() override { return Fail("GetNamespace"), m_real.GetNamespace(); }
    void RunCheck(QObject* pProgress, CMSF_Profile_ProfileData* pProfile, CCheckMessageArray* pMessages) override
    {
        // Throws before the real check starts, so the caller's message array gets nothing from
        // this call.
        Fail("RunCheck");
        m_real.RunCheck(pProgress, pProfile, pMessages);
    }
    void SetMode(int mode) override
    {
        Fail("SetMode");
        m_real.SetMode(mode);
    }
    void GetAddMenuInfo(CAddMenuInfoArray* pEntries) override
    {
        Fail("GetAddMenuInfo");
        m_real.GetAddMenuInfo(pEntries);
    }
    void GetPartMembers(int partType, QList<quint32>& itemTypes) override
    {
        Fail("GetPartMembers");
        m_real.GetPartMembers(partType, itemTypes);
    }
    void GetAddableParts(int sectionType, QList<quint32>& partTypes, quint8 flag) override
    {
        Fail("GetAddableParts");
        m_real.GetAddableParts(sectionType, partTypes, flag);
    }
    int IsElementDeletable(CMSF_Profile_ElemInfo* pElem) override
    {
        return Fail("IsElementDeletable"), m_real.IsElementDeletable(pElem);
    }
    int CheckLabelName(QString label, int kind) override
    {
        return Fail("CheckLabelName"), m_real.CheckLabelName(label, kind);
    }
    QString GetDatatypeList() override { return Fail("GetDatatypeList"), m_real.GetDatatypeList(); }
    void RunContentCheck(QObject* pProgress, const CProfileFileContent* pContent,
                         CCheckMessageArray* pMessages) override
    {
        Fail("RunContentCheck");
        m_real.RunContentCheck(pProgress, pContent, pMessages);
    }
    int SaveContentXml(QString path, const CProfileFileContent* pContent, CLeftOutValueArray* pLeftOut) override
    {
        return Fail("SaveContentXml"), m_real.SaveContentXml(path, pContent, pLeftOut);
    }

private:
    // Compares contents, not pointers. A name in the table that matches no override throws
    // nothing; the path then runs normally and the test sees no failure message.
    void Fail(const char* call) const
    {
        if (m_failing == call)
            throw ST_FOREIGN_FAILURE{call};
    }

    IProfilePlugin& m_real;
    std::string m_failing;
};

// Needed ahead of the struct: its function pointers take the fixture by reference, while the
// fixture's base class is a template over the struct.
class PluginFailureTest;

// One table row is one test. In each row exactly one of formatCall and modelCall is set, and the
// test body picks the text it expects by which one it is. The steps are plain function pointers,
// so a lambda used here cannot capture; what two steps share has to live in the fixture.
struct ST_FAILING_PATH {
    const char* name;
    const char* formatCall;  // the format plug-in's call that fails, or null
    const char* modelCall;   // the fixture device model's call that fails, or null
    // Runs before Arm, so what it opens is served by the real plug-ins and only the run step meets
    // the failure.
    void (*prepare)(PluginFailureTest& test);
    void (*run)(PluginFailureTest& test);
    unsigned message;  // what the path says about the failure
};

class PluginFailureTest : public OpenProfileTableTest<ST_FAILING_PATH>
{
public:

    void TearDown() override
    {
        m_closer.stop();
        if (m_pReal && !Utility().m_arrProfilePlugin.isEmpty())
            Utility().m_arrProfilePlugin.first().pPlugin = m_pReal;
        // The environment belongs to the whole process; left set, the variable would carry over
        // into later tests.
        qunsetenv("FAKE_PLUGIN_THROW");
        OpenProfileTest::TearDown();
    }

    // Puts the failure in place, after the profile is open and the row's prepare step is done. A
    // format call is failed by swapping the pointer in the first plug-in entry, a model call by
    // loading one more library and naming the call in the environment.
    void Arm(const ST_FAILING_PATH& path)
    {
        if (path.formatCall) {
            ASSERT_FALSE(Utility().m_arrProfilePlugin.isEmpty());
            m_pReal = Utility().m_arrProfilePlugin.first().pPlugin;
            m_pFailing = std::make_unique<CFailingFormatPlugin>(*m_pReal, path.formatCall);
            Utility().m_arrProfilePlugin.first().pPlugin = m_pFailing.get();
        }
        if (path.modelCall) {
            const QString folder = m_files.path() + QStringLiteral("/models");
            ASSERT_TRUE(CopyFile(QStringLiteral(FAKE_PLUGIN_DIR "/fake_throwing.so"), folder + "/Thrower.so"));
            Utility().ScanPluginFolder(folder);
            // The newly scanned plug-in is expected at the end of the list; if it is not there,
            // the test stops here instead of running a path in which nothing can fail.
            ASSERT_EQ(Utility().m_arrDeviceModelPlugin.last().strFileName, "Thrower.so");
            // Set only after the scan, so that loading the library is not itself run with the
            // variable this test sets.
            qputenv("FAKE_PLUGIN_THROW", path.modelCall);
        }
    }

    // A dialog the path leaves open is rejected, so that nothing waits on it.
    void StartClosing()
    {
        // A modal dialog runs its own event loop inside the path's call, and the timer keeps
        // firing there; code after the call could not close it. The progress dialog is left alone,
        // so that a running job is not cancelled. It is recognised by class name, which needs no
        // header.
        QObject::connect(&m_closer, &QTimer::timeout, [] {
            if (auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                if (!pDialog->inherits("CProfileProgressDlg"))
                    pDialog->reject();
            }
        });
        m_closer.start(50);
    }

    // A command of the tree pane's context menu, which runs it guarded.
    void RunTreeCommand(const void* pNode, int id)
    {
        // OnCommand is given only the id, so the node has to be focused first.
        FocusNode(pNode);
        RunGuarded([&] { Frame()->GetProfileView()->OnCommand(id); });
    }

    void NewSection(const QString& name)
    {
        // The same steps serve two rows, and the armed call decides where they fail. "Block2" is
        // entered as the section name and "Block2Info" as the info name. The expectation fails if
        // the dialog was not driven.
        EXPECT_TRUE(DriveModal<CDialogNewSection>(
            [&] { RunTreeCommand(Utility().m_pProfile->FindSection(kBlock), ID_NEW_SECTION); },
            [&](CDialogNewSection& dialog) {
                dialog.m_pSectionName->setText(name);
                dialog.m_pInfoName->setText(name + QStringLiteral("Info"));
                dialog.m_pCreate->click();
            }));
    }

    void NewProfile()
    {
        EXPECT_TRUE(DriveModal<CDialogNewProfileBase>([&] { Frame()->OnCommand(ID_FILE_NEW); },
                                                      [](CDialogNewProfileBase& dialog) {
                                                          // A failed ASSERT leaves only this lambda, so a
                                                          // disabled button is reported and not clicked.
                                                          ASSERT_TRUE(dialog.m_pCreate->isEnabled());
                                                          dialog.m_pCreate->click();
                                                      }));
    }

    void Import(const QString& path)
    {
        // The path is captured by value because the hook stays set after this method returns.
        m_app->m_fnChooseOpenFile = [path](const QString&, const QString&, const QString&) { return path; };
        Frame()->OnCommand(ID_IMPORT);
    }

    // The work view's own context-menu command on its current cell.
    void RunCellMenuCommand(int id)
    {
        // The menu is filled but not shown, and the entry is found by the id in its data, not by
        // its text. An id the menu lacks is reported as a failure, so a changed menu cannot pass
        // unnoticed.
        CWorkView* pView = Frame()->m_pWorkDocManager->GetActiveView();
        ASSERT_NE(pView, nullptr);
        QMenu menu;
        pView->BuildContextMenu(menu);
        for (QAction* pAction : menu.actions()) {
            if (!pAction->isSeparator() && pAction->data().toInt() == id) {
                pAction->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu entry " << id;
    }

    // Set by the prepare step of "OpenProfileFile" and read by its run step.
    QString m_strKvdp;

private:
    QTimer m_closer;
    // Null unless a format call was armed; TearDown takes null to mean there is nothing to
    // restore.
    IProfilePlugin* m_pReal = nullptr;
    std::unique_ptr<CFailingFormatPlugin> m_pFailing;
};

// Stands in for a missing prepare step, so the test can call the pointer without a null check.
void Nothing(PluginFailureTest&) {}

// As a prepare step it opens the work view while GetPartMembers and the rest still work, leaving
// just the edit or the delete to fail.
void OpenStructCell(PluginFailureTest& t)
{
    ASSERT_NE(t.FocusCell(kBlock, kStruct, 2, ITEMTYPE_NAME), nullptr);
}

const ST_FAILING_PATH kPaths[] = {
    {"NewPartTypes", "GetAddableParts", nullptr, Nothing,
     [](PluginFailureTest& t) { t.RunTreeCommand(t.Utility().m_pProfile->FindSection(kBlock), ID_NEW_PART); },
     IDS_PLUGIN_FAILED},
    {"OpenWorkView", "GetPartMembers", nullptr, Nothing,
     [](PluginFailureTest& t) {
         t.FocusNode(t.Part(kBlock, kStruct));
         QTest::keyClick(PluginFailureTest::Focus(), Qt::Key_Return);
     },
     IDS_PLUGIN_FAILED},
    {"EditCell", "GetDatatypeList", nullptr, OpenStructCell,
     [](PluginFailureTest&) { QTest::keyClick(PluginFailureTest::Focus(), Qt::Key_F2); }, IDS_PLUGIN_FAILED},
    {"DeleteElement", "IsElementDeletable", nullptr, OpenStructCell,
     [](PluginFailureTest& t) { t.RunCellMenuCommand(CWorkView::ID_ELEMENT_DELETE); }, IDS_PLUGIN_FAILED},
    {"NewSectionName", "CheckLabelName", nullptr, Nothing, [](PluginFailureTest& t) { t.NewSection("Block2"); },
     IDS_PLUGIN_FAILED},
    {"NewSectionMembers", "GetBlockInfoElements", nullptr, Nothing,
     [](PluginFailureTest& t) { t.NewSection("Block2"); }, IDS_PLUGIN_FAILED},
    {"OpenProfileFile", "GetSchemaFileName", nullptr,
     [](PluginFailureTest& t) {
         t.m_strKvdp = t.m_files.path() + QStringLiteral("/other.kvdp");
         // Opening a copy gives the command a path other than that of the profile already open.
         ASSERT_TRUE(CopyFile(t.m_strPath, t.m_strKvdp));
     },
     [](PluginFailureTest& t) {
         const QString path = t.m_strKvdp;
         t.m_app->m_fnChooseOpenFile = [path](const QString&, const QString&, const QString&) { return path; };
         t.Frame()->OnCommand(ID_FILE_OPEN);
     },
     IDS_READ_FAILED},
    {"NewProfileName", "CheckLabelName", nullptr, Nothing, [](PluginFailureTest& t) { t.NewProfile(); },
     IDS_PLUGIN_FAILED},
    {"NewProfileTemplate", "BuildNewProfileItems", nullptr, Nothing, [](PluginFailureTest& t) { t.NewProfile(); },
     IDS_TEMPLATE_FAILED},
    {"NewProfileTemplateOfTheModel", nullptr, "GetDeviceInfoElements", Nothing,
     [](PluginFailureTest& t) { t.NewProfile(); }, IDS_TEMPLATE_FAILED},
    {"NewProfileInterfaceMembers", "GetCommIfInfoElements", nullptr, Nothing,
     [](PluginFailureTest& t) { t.NewProfile(); }, IDS_PLUGIN_FAILED},
    {"NewProfileInterfaceMembersOfTheModel", nullptr, "GetCommIfElements", Nothing,
     [](PluginFailureTest& t) { t.NewProfile(); }, IDS_PLUGIN_FAILED},
    {"ImportMembers", "BuildNewProfileItems", nullptr, Nothing, [](PluginFailureTest& t) { t.Import(kCleanEds); },
     IDS_PLUGIN_FAILED},
    {"ImportInterfaceMembersOfTheModel", nullptr, "GetCommIfElements", Nothing,
     [](PluginFailureTest& t) { t.Import(kCleanEds); }, IDS_PLUGIN_FAILED},
};

}  // namespace

TEST_P(PluginFailureTest, TheFailureIsReportedAndTheWindowGoesOn)
{
    const ST_FAILING_PATH& path = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(path.prepare(*this));
    ASSERT_NO_FATAL_FAILURE(Arm(path));
    StartClosing();
    // Created after the setup steps, so it holds only what the path itself shows.
    CMessageRecorder shown;
    path.run(*this);
    // Lets events still queued run before the checks, so a message shown late is counted too.
    QApplication::processEvents();

    // Compares the whole list: no message, a second message or another id each fail.
    EXPECT_EQ(Ids(shown), QList<unsigned>{path.message})
        << (shown.m_arrMessages.isEmpty() ? std::string() : shown.m_arrMessages.first().text.toStdString());
    if (path.message == IDS_PLUGIN_FAILED && !shown.m_arrMessages.isEmpty()) {
        // For example, "EditCell" has a format call, so its text must contain "without a message";
        // "ImportInterfaceMembersOfTheModel" has none, so its text must contain
        // "GetCommIfElements".
        const char* call = path.formatCall ? path.formatCall : path.modelCall;
        // The fixture's own text comes through; the stand-in's type carries none.
        const QString expected = path.formatCall ? QStringLiteral("without a message") : QString::fromLatin1(call);
        EXPECT_TRUE(shown.m_arrMessages.first().text.contains(expected))
            << shown.m_arrMessages.first().text.toStdString();
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Frame()->isVisible());
    // Several paths may end with no active work view, which is fine; if there is one, its cell
    // editor must not have stayed open after the failure.
    if (CWorkView* pView = Frame()->m_pWorkDocManager->GetActiveView()) {
        EXPECT_FALSE(pView->m_grid.IsEditing());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCall, PluginFailureTest, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<ST_FAILING_PATH>& info) {
                             // The row's name becomes part of the test's name, so it must be
                             // unique in the table and made of letters, digits and underscores
                             // only.
                             return std::string(info.param.name);
                         });

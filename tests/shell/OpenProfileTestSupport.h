#pragma once
// The program as the user starts it on a profile: a program folder of its
// own with the shipped format and TSN plug-ins, a copy of a fixture project
// named on the command line, and the main window shown offscreen. Modal
// dialogs are driven by a handler that runs once the dialog is up.

#include "WindowTestSupport.h"

#include "editor/CommandManager.h"
#include "editor/ProfileView.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"
#include "model/ProfileModel.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>

namespace window_test {

// The save stamps the file information with the time it is made: those two
// values are all a save of the unchanged project may write otherwise.
inline QByteArray WithoutSaveStamps(QByteArray text)
{
    static const QRegularExpression stamp(
        QStringLiteral("(<p:fileInfoMember label=\"Mod(Date|Time)\">.*?<p:data>\\s*<p:item>)[^<]*"),
        QRegularExpression::DotMatchesEverythingOption);
    return QString::fromUtf8(text).replace(stamp, QStringLiteral("\\1(stamp)")).toUtf8();
}

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unread)");
}

inline const QString kEditorPathsFixture = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/editor-paths.kvdproj");

class OpenProfileTest : public ::testing::Test
{
protected:
    OpenProfileTest() : m_folder(true) {}

    void SetUp() override
    {
        m_folder.ConfigureShippedType("ja", "KVD+_4.0.so", false);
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

    // Starts the program on a copy of the fixture and shows its window.
    void Start(const QString& fixture = kEditorPathsFixture)
    {
        m_strPath = m_files.path() + QStringLiteral("/P.kvdproj");
        ASSERT_TRUE(CopyFile(fixture, m_strPath));
        m_app = std::make_unique<CTalliskerApp>(m_folder.Path());
        // The check dialog's closing pause is there for a person watching.
        m_app->m_optCheckEndDelayMs = 0;
        ASSERT_EQ(m_app->InitInstance({m_folder.Program(), m_strPath}), 1);
        ASSERT_TRUE(Utility().m_bProfileOpen);
        Frame()->resize(1100, 800);
        Frame()->show();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }

    CCommonUtility& Utility() const { return m_app->m_clsCommonUtility; }
    CMainFrame* Frame() const { return m_app->m_pMainWnd; }
    CProfileTree& Tree() const { return Frame()->GetProfileView()->GetTree(); }

    CMSF_Profile_PartInfo* Part(const QString& section, const QString& part) const
    {
        CMSF_Profile_SectionInfo* pSection = Utility().m_pProfile->FindSection(section);
        return pSection ? pSection->FindPart(part) : nullptr;
    }

    // Opens the part's work view, active, with the keyboard focus on the cell.
    CWorkView* FocusCell(const QString& section, const QString& part, int row, quint32 itemType)
    {
        CMSF_Profile_PartInfo* pPart = Part(section, part);
        if (!pPart)
            return nullptr;
        Frame()->ActivateDocumentView(pPart, 0);
        CWorkView* pView = Frame()->m_pWorkDocManager->FindDocumentView(section, part);
        if (!pView)
            return nullptr;
        // Keys go to the grid only once its window is active.
        if (!FocusForKeys(&pView->m_grid))
            ADD_FAILURE() << "the work view's grid took no focus";
        pView->m_grid.Select(row, itemType == ITEMTYPE_LABEL ? 1 : pView->GetItemColumn(itemType));
        return pView;
    }

    // A menu item of the frame, chosen once the menus are brought up to date.
    void Choose(int id)
    {
        Frame()->UpdateCommandUI();
        QAction* pItem = Frame()->GetCommandAction(id);
        ASSERT_NE(pItem, nullptr) << id;
        ASSERT_TRUE(pItem->isEnabled()) << id;
        pItem->trigger();
    }

    // Selects the node in the tree pane and gives the pane the focus.
    void FocusNode(const void* pNode) const
    {
        Tree().expandAll();
        QTreeWidgetItem* pItem = Tree().FindNodeItem(pNode);
        ASSERT_NE(pItem, nullptr);
        Tree().setCurrentItem(pItem);
        Tree().scrollToItem(pItem);
        if (!FocusForKeys(&Tree()))
            ADD_FAILURE() << "the tree pane took no focus";
    }

    // Runs open(), which shows a modal dialog of the type; drive() gets the
    // dialog once it is up. A dialog that never comes, or one of another
    // type, fails the test within a bound instead of hanging it.
    template <class TDialog>
    static bool DriveModal(const std::function<void()>& open, const std::function<void(TDialog&)>& drive)
    {
        return AnswerModal<TDialog>(open, drive);
    }

    static QWidget* Focus() { return QApplication::focusWidget(); }

    CProgramFolder m_folder;
    QTemporaryDir m_files;
    std::unique_ptr<CTalliskerApp> m_app;
    QString m_strPath;
};

// A table of paths over the opened profile: the steps are free functions
// of the table's rows, so what they drive is public here.
template <class Row>
class OpenProfileTableTest : public OpenProfileTest, public ::testing::WithParamInterface<Row>
{
public:
    using OpenProfileTest::Choose;
    using OpenProfileTest::DriveModal;
    using OpenProfileTest::Focus;
    using OpenProfileTest::FocusCell;
    using OpenProfileTest::FocusNode;
    using OpenProfileTest::Frame;
    using OpenProfileTest::Part;
    using OpenProfileTest::Tree;
    using OpenProfileTest::Utility;
    using OpenProfileTest::m_app;
    using OpenProfileTest::m_files;
    using OpenProfileTest::m_strPath;
};

}  // namespace window_test

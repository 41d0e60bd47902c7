// The main frame as the user meets it: its commands, its popups with the
// external tools and the plug-in's add-on entries, dropped files and looks.
#include "WindowTestSupport.h"

#include "editor/Command.h"
#include "editor/CommandManager.h"
#include "shell/AppLook.h"
#include "shell/CustomizeDlg.h"
#include "shell/ExternalTool.h"
#include "shell/OutputWnd.h"
#include "shell/resource/ResourceIds.h"
#include "tests/plugin_api/StubPlugins.h"

#include <QApplication>
#include <QDockWidget>
#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <functional>

using namespace window_test;

namespace {

// The command ids of the main program outside the profile editor.
const int kCommandTable[] = {
    1401, 1402, 1403, 1404, 1405, 1406, 1407, 32807, 1408, 1505, 1506, 1507, 1601, 1602, 1604, 1605,
    1701, 32799, 32827, 32828, 32836, 32837, 57643, 57644, 57634, 57637, 57635, 57638, 57665,
    57632, 32802, 149, 131, 158, 210, 211, 212, 213, 214, 215, 216, 217, 218,
};

// Drives the main frame through its actions, popups, drop events and closing, then reads the
// outcome from the application object, the widgets and the recorded messages. What a frame takes
// in only when it is created, such as the tool files and the stored look and size, has to be in
// place before MakeFrame(), so those tests set it up first and then build a new frame. What it
// takes in at each popup or refresh, such as add-on entries and the profile flag, is changed on
// the living frame.
class MainFrameTest : public FrameTest
{
};

}  // namespace

TEST_F(MainFrameTest, EveryCommandIsAnActionCarryingItsId)
{
    // The search goes through all descendants, so the check against this list proves that the
    // action hangs in the frame's object tree and is not merely returned by the lookup.
    const QList<QAction*> actions = m_pFrame->findChildren<QAction*>();
    for (int id : kCommandTable) {
        QAction* pAction = m_pFrame->GetCommandAction(id);
        ASSERT_NE(pAction, nullptr) << id;
        EXPECT_EQ(pAction->data().toInt(), id);
        EXPECT_TRUE(actions.contains(pAction)) << id;
    }
    // Triggering a look's action runs the command of that id.
    m_pFrame->GetCommandAction(216)->trigger();
    EXPECT_EQ(m_app->m_nAppLook, 216);
}

TEST_F(MainFrameTest, CommandsAreEnabledByTheirRules)
{
    // An id that stands in neither list of a row is not checked there. The row with kind 16, for
    // example, says nothing about the needWorkView commands.
    struct Case {
        int bProfileOpen;
        int kind;  // of the first device-model plug-in; 0 none
        QList<int> enabled;
        QList<int> disabled;
    };
    const QList<int> always{1401, 1402, 1408, 1601, 1602, 1604, 1605, 1701, 57665, 57632, 32802, 149, 131, 158, 214};
    const QList<int> needProfile{1403, 1404, 1405, 1406, 1407, 32807, 32799, 32827, 32828};
    // These stay disabled in the second and fourth rows although a profile is open: an open
    // profile alone does not enable them.
    const QList<int> needWorkView{57634, 57637, 57635, 57638, 1505, 1506, 1507};
    // 32836 and 32837 need two things at once. Kind 9 with an open profile enables them, while
    // kind 9 without a profile, kind 16, or no plug-in at all leaves them disabled.
    const Case cases[] = {
        {0, 0, always, needProfile + needWorkView + QList<int>{32836, 32837, 57643, 57644}},
        {1, 0, always + needProfile, needWorkView + QList<int>{32836, 32837}},
        {1, 16, always + needProfile, {32836, 32837}},
        {1, 9, always + needProfile + QList<int>{32836, 32837}, needWorkView},
        {0, 9, always, {32836, 32837}},
    };
    CCommonUtility& utility = m_app->m_clsCommonUtility;
    for (const Case& c : cases) {
        utility.m_bProfileOpen = c.bProfileOpen;
        // Emptied for each row, so that the list holds at most the one model of this row and that
        // model is the first.
        utility.m_arrDeviceModelPlugin.clear();
        if (c.kind) {
            _ST_DLL_DEVICE_MODEL model;
            model.nKind = c.kind;
            utility.m_arrDeviceModelPlugin.append(model);
        }
        // The fields above are written directly, which tells the frame nothing, so the refresh is
        // asked for by hand before the states are read.
        m_pFrame->UpdateCommandUI();
        for (int id : c.enabled)
            EXPECT_TRUE(m_pFrame->GetCommandAction(id)->isEnabled()) << id << " open " << c.bProfileOpen << " kind " << c.kind;
        for (int id : c.disabled)
            EXPECT_FALSE(m_pFrame->GetCommandAction(id)->isEnabled()) << id << " open " << c.bProfileOpen << " kind " << c.kind;
    }
    // Leaves the flag at closed whichever row ran last, since no profile was ever loaded behind
    // it.
    utility.m_bProfileOpen = 0;
}

// Undo and Redo follow the history at once after each operation that
// reports a change of state (a command done, undone, redone, the history
// cleared): no event is processed between a step and its check, so the
// window's idle refresh plays no part.
TEST_F(MainFrameTest, UndoAndRedoFollowTheReportedHistoryAtOnce)
{
    // One manager serves the whole process, so commands of an earlier test may still be in it. The
    // first step clears it for that reason.
    CommandManager& manager = *CommandManager::GetInstance();
    const QAction* pUndo = m_pFrame->GetCommandAction(ID_EDIT_UNDO);
    const QAction* pRedo = m_pFrame->GetCommandAction(ID_EDIT_REDO);
    ASSERT_NE(pUndo, nullptr);
    ASSERT_NE(pRedo, nullptr);
    struct Step {
        const char* name;
        std::function<void()> run;
        bool bUndo;
        bool bRedo;
    };
    // Each step builds on the history the one before left, so their order matters. After "redone"
    // one command can be undone; a second one done and undone leaves the first for Undo and the
    // second for Redo, hence true for both.
    const Step steps[] = {
        {"cleared", [&] { manager.Clear(); }, false, false},
        {"one done", [&] { manager.Execute(new MacroCommand); }, true, false},
        {"undone", [&] { manager.Undo(); }, false, true},
        {"redone", [&] { manager.Redo(); }, true, false},
        {"a second done, then undone", [&] { manager.Execute(new MacroCommand); manager.Undo(); }, true, true},
        {"cleared again", [&] { manager.Clear(); }, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_EQ(pUndo->isEnabled(), step.bUndo);
        EXPECT_EQ(pRedo->isEnabled(), step.bRedo);
    }
}

TEST_F(MainFrameTest, ExternalToolsFollowTheToolFiles)
{
    // The tool names are appended without a separator, so the folder must end in a slash, which
    // the check below confirms.
    const QString folder = GetExternalToolFolder(m_pFrame->App().m_clsCommonUtility.m_strAppPath);
    const QString caskwell = folder + "Caskwell";
    const QString ulvorex = folder + "Ulvorex";
    EXPECT_TRUE(folder.endsWith("/PrivatePlugin/"));
    const QString submenu = LoadResourceString(63565);

    // Neither tool at creation: the submenu is gone for good.
    ShowPopup(ToolsMenu());
    EXPECT_EQ(ShownSubmenu(ToolsMenu(), submenu), nullptr);
    // The file appears after the frame was created, so the next popup could find it. The submenu
    // must stay away all the same.
    Touch(caskwell);
    ShowPopup(ToolsMenu());
    EXPECT_EQ(ShownSubmenu(ToolsMenu(), submenu), nullptr);

    // Both at creation: 1604 then 1605; a removed file loses its item at the next popup.
    Touch(ulvorex);
    // A new frame is needed because the tools on offer are settled at creation; later popups only
    // take away items whose file has gone.
    MakeFrame();
    ShowPopup(ToolsMenu());
    QMenu* pTools = ShownSubmenu(ToolsMenu(), submenu);
    ASSERT_NE(pTools, nullptr);
    EXPECT_EQ(ShownItems(pTools), (QList<int>{1604, 1605}));
    // The captions are checked by position as well, which ties 63566 to 1604 and 63567 to 1605.
    EXPECT_EQ(pTools->actions()[0]->text(), LoadResourceString(63566));
    EXPECT_EQ(pTools->actions()[1]->text(), LoadResourceString(63567));

    QFile::remove(ulvorex);
    ShowPopup(ToolsMenu());
    // Looked up again after each popup, so the test does not rely on the submenu object staying
    // the same from one popup to the next.
    pTools = ShownSubmenu(ToolsMenu(), submenu);
    ASSERT_NE(pTools, nullptr);
    EXPECT_EQ(ShownItems(pTools), (QList<int>{1604}));
    // Only one submenu is shown however often the popup opens.
    ShowPopup(ToolsMenu());
    // ShownItems gives -1 for a submenu, so this counts the submenus in the whole Tools menu.
    EXPECT_EQ(ShownItems(ToolsMenu()).count(-1), 1);

    QFile::remove(caskwell);
    ShowPopup(ToolsMenu());
    EXPECT_EQ(ShownSubmenu(ToolsMenu(), submenu), nullptr);

    // Only the second tool at creation: the submenu holds 1605 alone.
    Touch(ulvorex);
    MakeFrame();
    ShowPopup(ToolsMenu());
    pTools = ShownSubmenu(ToolsMenu(), submenu);
    ASSERT_NE(pTools, nullptr);
    EXPECT_EQ(ShownItems(pTools), (QList<int>{1605}));
}

TEST_F(MainFrameTest, AddOnEntriesGoAfterTheirAnchor)
{
    // An entry holds the anchor's id, a command id and a text. Command id -1 opens a submenu
    // titled with the text, and 0 makes a separator.
    struct Case {
        const char* name;
        CAddMenuInfoArray entries;
        QList<int> after1601;          // items right after 1601: ids, -1 a submenu
        QString submenu;               // title of the submenu after 1601, if any
        QList<int> submenuItems;       // 0 a separator
    };
    // Plain entries each land directly behind the anchor: A goes after 1601, then B goes between
    // 1601 and A, which gives 32828, 32827. Inside a submenu the given order is kept. The expected
    // lists end in 1602, the item that normally follows, to show that nothing more was put in
    // between.
    const Case cases[] = {
        {"a titled submenu with a closing separator",
         {{1601, -1, "T"}, {1601, 32827, "A"}, {1601, 32828, "B"}, {1601, 0, "B"}},
         {-1, 1602},
         "T",
         {32827, 32828, 0}},
        {"plain entries of one anchor appear in reverse order",
         {{1601, 32827, "A"}, {1601, 32828, "B"}},
         {32828, 32827, 1602},
         {},
         {}},
        {"an anchor the popup does not hold", {{1406, 32827, "A"}}, {1602}, {}, {}},
    };
    for (const Case& c : cases) {
        // Setting the array is enough without a new frame, because the entries are put in when the
        // popup opens.
        m_app->m_arrAddMenuInfo = c.entries;
        // Twice: the entries of the last popup are replaced, not added again.
        ShowPopup(ToolsMenu());
        ShowPopup(ToolsMenu());
        const QList<int> shown = ShownItems(ToolsMenu());
        const qsizetype anchor = shown.indexOf(1601);
        ASSERT_GE(anchor, 0) << c.name;
        // mid() stops at the end of the list, so a menu with too few items fails the comparison
        // instead of reading past it.
        EXPECT_EQ(shown.mid(anchor + 1, c.after1601.size()), c.after1601) << c.name;
        if (!c.submenu.isEmpty()) {
            QMenu* pSubmenu = ShownSubmenu(ToolsMenu(), c.submenu);
            ASSERT_NE(pSubmenu, nullptr) << c.name;
            QList<int> items;
            for (const QAction* pAction : pSubmenu->actions())
                items.append(pAction->isSeparator() ? 0 : pAction->data().toInt());
            EXPECT_EQ(items, c.submenuItems) << c.name;
            EXPECT_EQ(pSubmenu->actions()[0]->text(), "A");
        }
    }
    // The inserted items run their commands and follow the commands' rules.
    m_app->m_arrAddMenuInfo = {{1601, 32827, "A"}};
    ShowPopup(ToolsMenu());
    const QList<QAction*> items = ToolsMenu()->actions();
    // The popup holds the frame's own action object for 1601, so the anchor can be found by
    // pointer.
    const qsizetype anchor = items.indexOf(m_pFrame->GetCommandAction(1601));
    ASSERT_GE(anchor, 0);
    EXPECT_EQ(items[anchor + 1]->data().toInt(), 32827);
    EXPECT_FALSE(items[anchor + 1]->isEnabled());  // no profile open
}

TEST_F(MainFrameTest, DroppedFiles)
{
    m_pFrame->show();
    CCommonUtility& utility = m_app->m_clsCommonUtility;
    utility.m_strProjectExt = "kvdproj";
    utility.m_strProfileExt = "kvdp";
    // A profile file is read against the schema the format plug-in names.
    CStubProfilePlugin format;
    // Registers the plug-in for the length of the test. It is declared after the plug-in, so it is
    // destroyed first and the list is empty before the plug-in it points to goes. This also holds
    // when a failed ASSERT leaves the test early. The destructor clears the whole list, not just
    // its own record.
    struct CFormat {
        CCommonUtility& utility;
        explicit CFormat(CCommonUtility& u, IProfilePlugin* pPlugin) : utility(u)
        {
            _ST_DLL_PROFILE record;
            record.pPlugin = pPlugin;
            utility.m_arrProfilePlugin.append(record);
        }
        ~CFormat() { utility.m_arrProfilePlugin.clear(); }
    } loaded(utility, &format);
    struct Case {
        QStringList paths;
        int kind;
        bool bAccepted;
    };
    // Letter case does not count, as x.KVDPROJ matches "kvdproj". A name that ends in a dot has an
    // empty extension and is refused.
    const Case cases[] = {
        {{"/tmp/x.KVDPROJ"}, 0, true},
        {{"/tmp/x.kvdp"}, 0, true},
        {{"/tmp/x.txt"}, 0, false},
        {{"/tmp/kvdproj"}, 0, false},  // no "." at all: the name is compared as a whole
        {{"/tmp/x."}, 0, false},
        {{"/tmp/x.hwlp"}, 0, false},
        {{"/tmp/x.HWLPROJ"}, 7, true},
        {{"/tmp/x.txt", "/tmp/y.kvdproj"}, 0, false},  // only the first counts
    };
    for (const Case& c : cases) {
        utility.m_arrDeviceModelPlugin.clear();
        if (c.kind) {
            _ST_DLL_DEVICE_MODEL model;
            model.nKind = c.kind;
            utility.m_arrDeviceModelPlugin.append(model);
        }
        // A new recorder for each case, so that the count of one below covers this drop alone.
        CMessageRecorder messages;
        auto* pData = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : c.paths)
            urls.append(QUrl::fromLocalFile(path));
        pData->setUrls(urls);
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, pData, Qt::LeftButton, Qt::NoModifier);
        // Cleared first, so that an accepted event afterwards can only be the frame's doing.
        enter.setAccepted(false);
        QApplication::sendEvent(m_pFrame, &enter);
        // The drag is accepted even for a file that will be refused; the extension is judged only
        // at the drop.
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, pData, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_pFrame, &drop);
        if (c.bAccepted) {
            // Taken and opened: the file is not there, so reading it fails.
            ASSERT_EQ(messages.m_arrMessages.size(), 1) << c.paths.first().toStdString();
            EXPECT_EQ(messages.m_arrMessages[0].id, 10023u) << c.paths.first().toStdString();
        } else {
            // Both outcomes give exactly one message, so the id tells them apart: 62080 is the
            // refusal, with the first path as its insert, and 10023 comes from trying to read an
            // accepted file.
            ASSERT_EQ(messages.m_arrMessages.size(), 1) << c.paths.first().toStdString();
            EXPECT_EQ(messages.m_arrMessages[0].id, 62080u);
            EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{c.paths.first()});
            EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_ICONINFORMATION));
        }
        // The events only point at the mime data and do not own it, so it has to live until both
        // have been sent.
        delete pData;
    }
}

TEST_F(MainFrameTest, TheLookChosenLastComesBack)
{
    // With nothing stored, the new frame must fall back to the default look, 214.
    ClearStoredValues();
    MakeFrame();
    EXPECT_EQ(m_app->m_nAppLook, 214);
    EXPECT_TRUE(m_pFrame->GetCommandAction(214)->isChecked());

    m_pFrame->GetCommandAction(217)->trigger();
    MakeFrame();
    EXPECT_EQ(m_app->m_nAppLook, 217);
    EXPECT_TRUE(m_pFrame->GetCommandAction(217)->isChecked());
    // Only one look may be checked, so the default must have lost its mark.
    EXPECT_FALSE(m_pFrame->GetCommandAction(214)->isChecked());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xDDE1E8));
    // Removes the stored 217, so that a frame made later does not start with it.
    ClearStoredValues();
}

TEST_F(MainFrameTest, TheFrameHoldsItsBarsAndPanes)
{
    // A child widget counts as visible only while its window is shown, so the visibility checks
    // below depend on this.
    m_pFrame->show();
    ASSERT_NE(m_pFrame->m_wndToolBar, nullptr);
    EXPECT_TRUE(m_pFrame->m_wndMenuBar->isVisible());
    EXPECT_TRUE(m_pFrame->m_wndToolBar->isVisible());
    EXPECT_TRUE(m_pFrame->m_wndStatusBar->isVisible());
    EXPECT_EQ(m_pFrame->m_wndProfileView->property("paneId").toInt(), 134);
    EXPECT_EQ(m_pFrame->dockWidgetArea(m_pFrame->m_wndProfileView), Qt::LeftDockWidgetArea);
    EXPECT_EQ(m_pFrame->m_wndProfileView->windowTitle(), LoadResourceString(156));
    EXPECT_EQ(m_pFrame->m_wndOutput->property("paneId").toInt(), 149);
    EXPECT_EQ(m_pFrame->dockWidgetArea(m_pFrame->m_wndOutput), Qt::BottomDockWidgetArea);
    EXPECT_EQ(m_pFrame->m_wndOutput->windowTitle(), LoadResourceString(157));
    EXPECT_EQ(m_pFrame->m_pMdiArea->viewMode(), QMdiArea::TabbedView);
    EXPECT_EQ(m_pFrame->windowTitle(), LoadResourceString(57344));

    // The tool bar's buttons can be taken off and put back in their place.
    CCustomizeDlg customize(m_pFrame->m_wndToolBar, m_app->m_pResourceModule.get(), m_pFrame);
    // Keeps the action pointers in order. Comparing with it at the end shows that the same button
    // came back to the same place, not just that the number is right again.
    const QList<QAction*> before = m_pFrame->m_wndToolBar->actions();
    ASSERT_GT(customize.m_pList->count(), 1);
    customize.SetButtonShown(1, false);
    EXPECT_EQ(m_pFrame->m_wndToolBar->actions().size(), before.size() - 1);
    customize.SetButtonShown(1, true);
    EXPECT_EQ(m_pFrame->m_wndToolBar->actions(), before);
}

// The tool bar ends in its customize button, which opens the customize
// dialog and is itself not offered there.
TEST_F(MainFrameTest, TheToolBarEndsInItsCustomizeButton)
{
    QAction* pButton = m_pFrame->m_wndToolBar->actions().last();
    EXPECT_EQ(pButton->data().toInt(), 158);
    EXPECT_EQ(pButton->text(), LoadResourceString(125));
    pButton->trigger();
    // The dialog is found as a child of the frame and is still open after trigger() has returned,
    // so it does not block the caller.
    auto* pDialog = m_pFrame->findChild<CCustomizeDlg*>();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pDialog->isVisible());
    ASSERT_GT(pDialog->m_pList->count(), 1);
    for (int i = 0; i < pDialog->m_pList->count(); ++i)
        EXPECT_NE(pDialog->m_pList->item(i)->text(), LoadResourceString(125));
    pDialog->close();
}

// A closed pane comes back from the View menu.
TEST_F(MainFrameTest, AClosedPaneIsReopenedFromTheViewMenu)
{
    m_pFrame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame));
    QMenu* pView = TopMenu("&View");
    ASSERT_NE(pView, nullptr);
    // The casts give both panes one pointer type, which the braced list needs for its element type
    // to be deduced.
    for (QDockWidget* pPane : {static_cast<QDockWidget*>(m_pFrame->m_wndProfileView),
                               static_cast<QDockWidget*>(m_pFrame->m_wndOutput)}) {
        SCOPED_TRACE(pPane->windowTitle().toStdString());
        pPane->close();
        ASSERT_FALSE(pPane->isVisible());
        QAction* pItem = nullptr;
        for (QAction* pTop : pView->actions()) {
            // A plain item is wrapped in a list of one, so that the same loop covers items in the
            // View menu itself and items one submenu below it.
            for (QAction* pAction : pTop->menu() ? pTop->menu()->actions() : QList<QAction*>{pTop}) {
                if (pAction->text() == pPane->windowTitle())
                    pItem = pAction;
            }
        }
        ASSERT_NE(pItem, nullptr);
        // The item must already have lost its mark through the closing. If it were still checked,
        // triggering it would switch the pane off instead of showing it.
        EXPECT_FALSE(pItem->isChecked());
        pItem->trigger();
        EXPECT_TRUE(pPane->isVisible());
        EXPECT_TRUE(pItem->isChecked());
    }
}

// The first size fits the screen's available area; a size kept from the
// last run comes back only when it fits there too.
TEST_F(MainFrameTest, TheWindowFitsTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QSize saved;
        bool bRestored;
    };
    // With an available area of 1920 by 1080, the kept sizes are 960 by 540, which fits, and 2120
    // by 1180, which does not. The default QSize is invalid, so nothing is stored for the first
    // row.
    const Case cases[] = {
        {"nothing kept", QSize(), false},
        {"a kept size that fits", QSize(area.width() / 2, area.height() / 2), true},
        {"a kept size larger than the screen", QSize(area.width() + 200, area.height() + 100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearStoredValues();
        if (c.saved.isValid()) {
            m_app->WriteProfileInt("WindowWidth", c.saved.width());
            m_app->WriteProfileInt("WindowHeight", c.saved.height());
        }
        MakeFrame();
        m_pFrame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame));
        // frameGeometry() includes the window's border and title bar, so the whole window has to
        // fit, whereas the size compared below is without them. For a rejected size only the fit
        // is checked, not which size was chosen instead.
        EXPECT_TRUE(area.contains(m_pFrame->frameGeometry())) << m_pFrame->frameGeometry().width() << "x"
                                                              << m_pFrame->frameGeometry().height();
        if (c.bRestored) {
            EXPECT_EQ(m_pFrame->size(), c.saved);
        }
    }
    // Closing keeps the size for the next start.
    m_pFrame->resize(area.width() / 3, area.height() / 3);
    // Read back instead of taken from the request, because a minimum size may have made the window
    // larger than a third of the area.
    const QSize closedAt = m_pFrame->size();
    m_pFrame->close();
    MakeFrame();
    EXPECT_EQ(m_pFrame->size(), closedAt);
    ClearStoredValues();
}

// The start-up registers the edit and sort menus under their names.
TEST_F(MainFrameTest, TheRegisteredContextMenusAreFoundByName)
{
    m_app->PreLoadState();
    struct Case {
        unsigned nameId;
        QList<int> items;
    };
    const Case cases[] = {
        {306, {57635, 57634, 57637}},
        {305, {145, 146, 147, 148}},
    };
    for (const Case& c : cases) {
        // The caller gets a new menu and deletes it here at the end of each round. Deleting it
        // also takes it off its parent, so the frame does not delete it a second time.
        std::unique_ptr<QMenu> pMenu(m_pFrame->LoadContextMenu(LoadResourceString(c.nameId), m_pFrame));
        ASSERT_NE(pMenu, nullptr) << c.nameId;
        EXPECT_EQ(ShownItems(pMenu.get()), c.items) << c.nameId;
    }
    // An unknown name gives null, not an empty menu, so callers must check the result.
    EXPECT_EQ(m_pFrame->LoadContextMenu("no such menu", m_pFrame), nullptr);
}

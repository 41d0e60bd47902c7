// The main window through a long day of use: its menus opened and closed
// again and again, and a seeded random walk of menus, keys and commands,
// on the real window with a profile open, offscreen.
#include "OpenProfileTestSupport.h"

#include "editor/CommandManager.h"
#include "platform/Grid.h"
#include "shell/resource/ResourceIds.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPointer>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <functional>
#include <random>

using namespace window_test;

namespace {

class MainWindowTest : public OpenProfileTest
{
protected:
    QMenuBar* MenuBar() const { return Frame()->m_wndMenuBar; }

    QList<QAction*> TopMenus() const
    {
        QList<QAction*> menus;
        for (QAction* pAction : MenuBar()->actions()) {
            if (pAction->menu() && pAction->isVisible())
                menus.append(pAction);
        }
        return menus;
    }

    // Clicks the menu's title in the menu bar; true once the popup is up.
    bool OpenMenu(QAction* pTop) const
    {
        QTest::mouseClick(MenuBar(), Qt::LeftButton, Qt::NoModifier, MenuBar()->actionGeometry(pTop).center());
        return QTest::qWaitFor([pTop] { return pTop->menu()->isVisible(); }, 2000);
    }

    // Closes the open popup with Escape, or with a click outside it; true
    // once it is gone.
    static bool CloseMenu(QMenu* pMenu, bool bEscape)
    {
        if (bEscape)
            QTest::keyClick(pMenu, Qt::Key_Escape);
        else
            QTest::mouseClick(pMenu, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
        return QTest::qWaitFor([pMenu] { return !pMenu->isVisible(); }, 2000);
    }

    // The File menu's shown recent-file entries and whether the place
    // holder shows.
    static QStringList RecentEntries(const QMenu* pFile, bool* pbPlaceHolder)
    {
        QStringList shown;
        *pbPlaceHolder = false;
        for (const QAction* pItem : pFile->actions()) {
            const int id = pItem->data().toInt();
            if (!pItem->isVisible() || pItem->menu() || id < ID_FILE_MRU_FILE1 || id >= ID_FILE_MRU_FILE1 + 4)
                continue;
            if (pItem->text() == QLatin1String("Recent File"))
                *pbPlaceHolder = true;
            else
                shown.append(pItem->text());
        }
        return shown;
    }
};

}  // namespace

// Every top-level menu three times in a row, closed by Escape and by a
// click elsewhere in turn, with an empty, a short and a full recent-file list.
TEST_F(MainWindowTest, EveryMenuOpensAndClosesAgainWhateverTheRecentFiles)
{
    Start();
    for (const int count : {0, 1, 4}) {
        SCOPED_TRACE(count);
        ClearStoredValues();
        QStringList expected;  // the newest first
        for (int i = count; i >= 1; --i)
            m_app->AddToRecentFileList(m_files.path() + QStringLiteral("/R%1.kvdproj").arg(i));
        for (int i = 1; i <= count; ++i)
            expected.append(QStringLiteral("&%1 %2/R%1.kvdproj").arg(i).arg(m_files.path()));
        for (QAction* pTop : TopMenus()) {
            SCOPED_TRACE(pTop->text().toStdString());
            for (int round = 0; round < 3; ++round) {
                ASSERT_TRUE(OpenMenu(pTop)) << round;
                if (pTop->text() == QLatin1String("&File")) {
                    bool bPlaceHolder = false;
                    EXPECT_EQ(RecentEntries(pTop->menu(), &bPlaceHolder).join('\n').toStdString(),
                              expected.join('\n').toStdString())
                        << round;
                    EXPECT_EQ(bPlaceHolder, count == 0) << round;
                }
                EXPECT_TRUE(CloseMenu(pTop->menu(), round % 2 == 0)) << round;
            }
        }
    }
    ClearStoredValues();
    EXPECT_EQ(m_app->IsDocumentModified(), 0);
}

namespace {

// The commands the walk may choose; leaving the program, the external
// tools (real processes) and the customize window (modeless) are left out.
const int kWalkCommands[] = {
    ID_FILE_NEW,        ID_FILE_OPEN,       ID_FILE_CLOSE,           ID_FILE_SAVE,     ID_FILE_SAVE_AS,
    ID_FILE_EXPORT,     ID_PROFILE_CHECK,   ID_EXPORT_WITHOUT_CHECK, ID_IMPORT,        ID_SYSTEM_SETTING,
    ID_ARCHIVE,         ID_APP_ABOUT,       ID_COPY_TOOL,            ID_PARAM_INFO_EDITOR, ID_CMD_INFO_EDITOR,
    ID_EDIT_UNDO,       ID_EDIT_REDO,       ID_EDIT_COPY,            ID_EDIT_PASTE,    ID_EDIT_CUT,
    ID_EDIT_DELETE,     ID_GO_TO_REFERENCE, ID_COPY_REFERENCE,       ID_PASTE_REFERENCE, ID_WINDOW_MANAGER,
};

const Qt::Key kWalkKeys[] = {
    Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Up,    Qt::Key_Down,     Qt::Key_Left,
    Qt::Key_Right,  Qt::Key_Tab,    Qt::Key_F2,     Qt::Key_Delete, Qt::Key_Home,    Qt::Key_End,
    Qt::Key_PageDown, Qt::Key_Space, Qt::Key_Backspace,
};

const char* const kWalkWords[] = {"a", "0", "-1", "0x1F", "65536", "INT16", "[0,10]", "x y", "1.5", "ABC_def"};

// The seed of the walk: TALLISKER_WALK_SEED when set, else a fixed one,
// so that a run can be repeated.
unsigned WalkSeed()
{
    bool bOk = false;
    const unsigned seed = qEnvironmentVariable("TALLISKER_WALK_SEED").toUInt(&bOk);
    return bOk ? seed : 20261213u;
}

int WalkSteps()
{
    bool bOk = false;
    const int steps = qEnvironmentVariable("TALLISKER_WALK_STEPS").toInt(&bOk);
    return bOk && steps > 0 ? steps : 3000;
}

// A user at random: every choice comes from one generator, so that a seed
// replays the walk. Dialogs that come up get a few keys and are then
// cancelled; message boxes get a random answer.
class CRandomWalk
{
public:
    CRandomWalk(CTalliskerApp& app, const QString& profile, unsigned seed)
        : m_app(app), m_strProfile(profile), m_random(seed)
    {
        QObject::connect(&m_dialogs, &QTimer::timeout, [this] { HandleModal(); });
        m_dialogs.start(5);
    }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    void Step(CMessageRecorder& messages)
    {
        const int answers[] = {IDYES, IDNO, IDOK, IDCANCEL};
        messages.m_arrAnswers = {answers[Pick(4)], answers[Pick(4)]};
        CMainFrame* pFrame = m_app.m_pMainWnd;
        if (!m_app.m_clsCommonUtility.m_bProfileOpen && Pick(4) == 0) {
            m_app.OpenProfileFile(m_strProfile);
            return;
        }
        switch (Pick(8)) {
        case 0: OpenAndCloseMenu(pFrame); break;
        case 1: pFrame->OnCommand(kWalkCommands[Pick(int(std::size(kWalkCommands)))]); break;
        case 2: FocusPart(pFrame); break;
        case 3: FocusTree(pFrame); break;
        case 4: TypeWord(); break;
        case 5:
            QTest::keyClick(Target(pFrame), Pick(2) ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
            break;
        default: QTest::keyClick(Target(pFrame), kWalkKeys[Pick(int(std::size(kWalkKeys)))]); break;
        }
        QCoreApplication::processEvents();
    }

private:
    static QWidget* Target(CMainFrame* pFrame)
    {
        QWidget* pFocus = QApplication::focusWidget();
        return pFocus ? pFocus : pFrame;
    }

    void OpenAndCloseMenu(CMainFrame* pFrame)
    {
        QMenuBar* pBar = pFrame->m_wndMenuBar;
        QList<QAction*> menus;
        for (QAction* pAction : pBar->actions()) {
            if (pAction->menu() && pAction->isVisible())
                menus.append(pAction);
        }
        if (menus.isEmpty())
            return;
        QAction* pTop = menus[Pick(int(menus.size()))];
        const int clicks = 1 + Pick(2);
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(pBar, Qt::LeftButton, Qt::NoModifier, pBar->actionGeometry(pTop).center());
        QMenu* pMenu = pTop->menu();
        if (!pMenu->isVisible())
            return;
        if (Pick(3) == 0) {
            // An item of it is chosen; submenus and disabled items only close it.
            QList<QAction*> items;
            for (QAction* pItem : pMenu->actions()) {
                const int id = pItem->data().toInt();
                if (pItem->isVisible() && pItem->isEnabled() && !pItem->isSeparator() && !pItem->menu()
                    && id != ID_APP_EXIT && id != ID_EXTERNAL_TOOL_1 && id != ID_EXTERNAL_TOOL_2
                    && id != ID_VIEW_CUSTOMIZE)
                    items.append(pItem);
            }
            if (!items.isEmpty()) {
                QAction* pItem = items[Pick(int(items.size()))];
                pMenu->hide();
                pItem->trigger();
                return;
            }
        }
        if (Pick(2))
            QTest::keyClick(pMenu, Qt::Key_Escape);
        else
            QTest::mouseClick(pMenu, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
        pMenu->hide();
    }

    void FocusPart(CMainFrame* pFrame)
    {
        CMSF_Profile_ProfileData* pProfile = m_app.m_clsCommonUtility.m_pProfile;
        if (!pProfile || pProfile->m_arrSections.isEmpty())
            return;
        CMSF_Profile_SectionInfo* pSection = pProfile->m_arrSections[Pick(int(pProfile->m_arrSections.size()))];
        if (pSection->m_arrParts.isEmpty())
            return;
        CMSF_Profile_PartInfo* pPart = pSection->m_arrParts[Pick(int(pSection->m_arrParts.size()))];
        pFrame->ActivateDocumentView(pPart, 0);
        CWorkView* pView = pFrame->m_pWorkDocManager->GetActiveView();
        if (!pView)
            return;
        pView->m_grid.setFocus();
        if (pView->m_grid.Rows() > 1 && pView->m_grid.Cols() > 1)
            pView->m_grid.Select(1 + Pick(pView->m_grid.Rows() - 1), 1 + Pick(pView->m_grid.Cols() - 1));
    }

    void FocusTree(CMainFrame* pFrame)
    {
        CProfileTree& tree = pFrame->GetProfileView()->GetTree();
        tree.expandAll();
        QList<QTreeWidgetItem*> items;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            items.append(*it);
        if (items.isEmpty())
            return;
        tree.setCurrentItem(items[Pick(int(items.size()))]);
        tree.setFocus();
    }

    void TypeWord()
    {
        QWidget* pTarget = Target(m_app.m_pMainWnd);
        if (Pick(2))
            QTest::keyClick(pTarget, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : pTarget,
                         QString::fromLatin1(kWalkWords[Pick(int(std::size(kWalkWords)))]));
        if (Pick(2))
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : pTarget,
                            Pick(2) ? Qt::Key_Return : Qt::Key_Escape);
    }

    // A dialog gets a few keys, as a user looks around in it, and is then
    // cancelled; one that stays after Escape is rejected. The check's
    // progress window ends by itself.
    void HandleModal()
    {
        if (QWidget* pPopup = QApplication::activePopupWidget()) {
            pPopup->close();
            return;
        }
        auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!pDialog || pDialog->inherits("CProfileProgressDlg"))
            return;
        if (m_pSeen != pDialog) {
            m_pSeen = pDialog;
            m_nKeys = Pick(4);
            m_nEscapes = 0;
        }
        QWidget* pFocus = QApplication::focusWidget();
        QWidget* pTarget = pFocus && pDialog->isAncestorOf(pFocus) ? pFocus : pDialog;
        Qt::Key key = Qt::Key_Escape;
        if (m_nKeys > 0) {
            --m_nKeys;
            const Qt::Key keys[] = {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Up, Qt::Key_Space, Qt::Key_A, Qt::Key_1};
            key = keys[Pick(int(std::size(keys)))];
        } else if (m_nEscapes++ > 0) {
            pDialog->reject();
            return;
        }
        // A key may open a dialog of its own: it is pressed from a timer of
        // its own, so that this one goes on firing inside the new dialog.
        QTimer::singleShot(0, pTarget, [pTarget, key] { QTest::keyClick(pTarget, key); });
    }

    CTalliskerApp& m_app;
    QString m_strProfile;
    std::mt19937 m_random;
    QTimer m_dialogs;
    QPointer<QDialog> m_pSeen;
    int m_nKeys = 0;
    int m_nEscapes = 0;
};

}  // namespace

// Thousands of random steps end with the window still there and no
// sanitizer report. The seed is printed; TALLISKER_WALK_SEED replays it and
// TALLISKER_WALK_STEPS sets the length.
TEST_F(MainWindowTest, ARandomWalkThroughTheWindow)
{
    Start();
    const unsigned seed = WalkSeed();
    const int steps = WalkSteps();
    std::printf("random walk: seed %u, %d steps (TALLISKER_WALK_SEED=%u replays it)\n", seed, steps, seed);
    std::fflush(stdout);
    RecordProperty("seed", std::to_string(seed));
    const QString profile = m_strPath;
    CMessageRecorder messages;
    CRandomWalk walk(*m_app, profile, seed);
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(step);
        walk.Step(messages);
        if (step % 200 == 0)
            messages.m_arrMessages.clear();
        ASSERT_NE(m_app->m_pMainWnd, nullptr);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(m_app->m_pMainWnd->isVisible());
}

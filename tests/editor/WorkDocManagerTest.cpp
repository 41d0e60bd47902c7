// The work-document manager: one window per part, found by the labels of the
// part and its section, refilled, retitled, reopened and closed on request.
#include "WorkViewTestSupport.h"

#include <QMdiSubWindow>
#include <QTabBar>

using namespace view_test;

namespace {

// Compares two views of the same state: what the manager finds by labels, and which windows and
// tabs the area itself holds. Closed windows may linger until their deferred deletion runs, so the
// tests call Settle between a close and a count.
class WorkDocManagerTest : public WorkViewTest
{
protected:
    int Windows() const { return int(m_area.subWindowList().size()); }

    // QMdiArea offers no accessor for its tab bar, so it is looked up as a child widget; without
    // one the list comes back empty.
    QStringList TabTitles() const
    {
        QStringList titles;
        if (const QTabBar* pTabs = m_area.findChild<QTabBar*>())
            for (int i = 0; i < pTabs->count(); ++i)
                titles << pTabs->tabText(i);
        return titles;
    }

    // Lets the windows closed so far go.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

}  // namespace

TEST_F(WorkDocManagerTest, APartHasOneWindowRefilledOnRequest)
{
    auto* pPart = AddPart(QStringLiteral("P1"), PARTTYPE_ENUM);
    editor_test::AddElem(pPart, QStringLiteral("E1"));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->m_pPartInfo, pPart);
    EXPECT_EQ(pView->GetManager(), m_pManager.get());
    // The header takes row 0, so one element gives two rows.
    EXPECT_EQ(pView->m_grid.Rows(), 2);

    editor_test::AddElem(pPart, QStringLiteral("E2"));
    // With 0 the window is only brought forward: the part now has two elements, yet the grid stays
    // at two rows until the call with 1 refills it to three.
    m_pManager->ActivateDocumentView(pPart, 0);
    EXPECT_EQ(Windows(), 1);
    EXPECT_EQ(pView->m_grid.Rows(), 2);
    m_pManager->ActivateDocumentView(pPart, 1);
    EXPECT_EQ(Windows(), 1);
    EXPECT_EQ(pView->m_grid.Rows(), 3);
    EXPECT_EQ(pView->m_grid.TextMatrix(2, 1), "E2");
    EXPECT_EQ(TabTitles(), QStringList{"P1"});

    // Finding a window activates it.
    auto* pOther = AddPart(QStringLiteral("P2"), PARTTYPE_ENUM);
    m_pManager->ActivateDocumentView(pOther, 0);
    EXPECT_EQ(Windows(), 2);
    // Confirms that P2 is in front first; otherwise the activation check after the lookup would
    // pass without the lookup doing anything.
    EXPECT_NE(m_area.activeSubWindow(), pView->parentWidget());
    EXPECT_EQ(m_pManager->FindDocumentView(QStringLiteral("S"), QStringLiteral("P1")), pView);
    EXPECT_EQ(m_area.activeSubWindow(), pView->parentWidget());
}

TEST_F(WorkDocManagerTest, WindowsAreFoundByExactLabels)
{
    auto* pUpper = editor_test::AddSection(m_profile, QStringLiteral("A"), SECTIONTYPE_BLOCK);
    auto* pLower = editor_test::AddSection(m_profile, QStringLiteral("B"), SECTIONTYPE_BLOCK);
    // Both parts are labelled P, so only the section label tells their windows apart.
    auto* pFirst = AddPart(QStringLiteral("P"), PARTTYPE_ENUM, pUpper);
    auto* pSecond = AddPart(QStringLiteral("P"), PARTTYPE_ENUM, pLower);
    CWorkView* pFirstView = Open(pFirst);
    CWorkView* pSecondView = Open(pSecond);
    ASSERT_NE(pFirstView, nullptr);
    EXPECT_NE(pFirstView, pSecondView);
    EXPECT_EQ(Windows(), 2);

    EXPECT_EQ(m_pManager->FindDocumentView(QStringLiteral("A"), QStringLiteral("P")), pFirstView);
    EXPECT_EQ(m_pManager->FindDocumentView(QStringLiteral("a"), QStringLiteral("P")), nullptr);
    EXPECT_EQ(m_pManager->FindDocumentView(QStringLiteral("A"), QStringLiteral("p")), nullptr);

    EXPECT_EQ(m_pManager->GetPartOfFrame(pFirstView->parentWidget()), pFirst);
    EXPECT_EQ(m_pManager->GetPartOfFrame(pSecondView->parentWidget()), pSecond);
    QMdiSubWindow* pForeign = m_area.addSubWindow(new QWidget);
    EXPECT_EQ(m_pManager->GetPartOfFrame(pForeign), nullptr);
    // The argument has to be the subwindow around a view; the view itself, like a foreign window
    // or null, yields no part.
    EXPECT_EQ(m_pManager->GetPartOfFrame(pFirstView), nullptr);
    EXPECT_EQ(m_pManager->GetPartOfFrame(nullptr), nullptr);
}

TEST_F(WorkDocManagerTest, RetitleFollowsTheNewLabelsOnly)
{
    auto* pPart = AddPart(QStringLiteral("P1"), PARTTYPE_ENUM);
    ASSERT_NE(Open(pPart), nullptr);
    // The label is changed straight in the model, so no command has retitled the tab. The old
    // label then matches no part and the tab keeps P1; only the call with P9 reaches the window.
    pPart->m_strLabel = QStringLiteral("P9");
    m_pManager->RetitlePartView(QStringLiteral("S"), QStringLiteral("P1"));
    EXPECT_EQ(TabTitles(), QStringList{"P1"});
    m_pManager->RetitlePartView(QStringLiteral("S"), QStringLiteral("P9"));
    EXPECT_EQ(TabTitles(), QStringList{"P9"});
}

TEST_F(WorkDocManagerTest, ReopenLaysTheColumnsOutAnew)
{
    auto* pPart = AddPart(QStringLiteral("Cond"), PARTTYPE_CONDITION);
    pPart->m_dwConditionNumber = 1;
    pPart->m_dwResultNumber = 1;
    auto* pShut = AddPart(QStringLiteral("Shut"), PARTTYPE_CONDITION);
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    // Row number, one condition, one result and the remark make 4 columns; with three conditions
    // the same sum is 1 + 3 + 1 + 1 = 6.
    EXPECT_EQ(pView->m_grid.Cols(), 4);

    pPart->m_dwConditionNumber = 3;
    m_pManager->ReopenPartView(pPart);
    // This part was never opened, and reopening it must not create a window: the count stays at 1
    // and the lookup of Shut finds nothing.
    m_pManager->ReopenPartView(pShut);
    Settle();
    EXPECT_EQ(Windows(), 1);
    // Fetched again because the reopen may have replaced the view, in which case Settle has
    // already freed the one pView points to.
    CWorkView* pReopened = m_pManager->FindDocumentView(QStringLiteral("S"), QStringLiteral("Cond"));
    ASSERT_NE(pReopened, nullptr);
    EXPECT_EQ(pReopened->m_grid.Cols(), 6);
    EXPECT_EQ(m_pManager->FindDocumentView(QStringLiteral("S"), QStringLiteral("Shut")), nullptr);
}

TEST_F(WorkDocManagerTest, ClosingTakesExactlyThePartsWindows)
{
    CMSF_Profile_PartInfo* parts[3];
    for (int i = 0; i < 3; ++i)
        parts[i] = AddPart(QStringLiteral("P%1").arg(i + 1), PARTTYPE_ENUM);
    auto* pOtherSection = editor_test::AddSection(m_profile, QStringLiteral("T"), SECTIONTYPE_BLOCK);
    // Shares the label P2 with parts[1] but lies in section T, so a close that matched part labels
    // alone would take this window too.
    auto* pElsewhere = AddPart(QStringLiteral("P2"), PARTTYPE_ENUM, pOtherSection);
    ASSERT_NE(Open(parts[1]), nullptr);
    ASSERT_NE(Open(pElsewhere), nullptr);

    // Only parts[1] of this section has a window, so the call also has to pass over two parts that
    // have none.
    m_pManager->CloseSectionViews(m_pSection);
    Settle();
    EXPECT_EQ(Windows(), 1);
    EXPECT_EQ(m_pManager->FindDocumentView(QStringLiteral("S"), QStringLiteral("P2")), nullptr);
    EXPECT_NE(m_pManager->FindDocumentView(QStringLiteral("T"), QStringLiteral("P2")), nullptr);

    // Closing a part without a window changes nothing.
    m_pManager->CloseDocumentView(parts[0]);
    EXPECT_EQ(Windows(), 1);

    // A window the user closes is forgotten at once.
    ASSERT_NE(Open(parts[2]), nullptr);
    m_pManager->FindDocumentView(QStringLiteral("S"), QStringLiteral("P3"))->parentWidget()->close();
    // Checked before Settle on purpose: the manager has to drop its entry when the window closes,
    // not when the widget is destroyed, or a lookup could return a view about to be deleted.
    EXPECT_EQ(m_pManager->FindDocumentView(QStringLiteral("S"), QStringLiteral("P3")), nullptr);
    Settle();
    EXPECT_EQ(Windows(), 1);

    m_pManager->CloseAllDocuments();
    Settle();
    EXPECT_EQ(Windows(), 0);
    EXPECT_EQ(m_pManager->FindDocumentView(QStringLiteral("T"), QStringLiteral("P2")), nullptr);
}

// A command that closes the view whose grid event runs it leaves no window
// behind and nothing dangling.
TEST_F(WorkDocManagerTest, AViewMayBeClosedFromItsOwnEvent)
{
    auto* pPart = AddPart(QStringLiteral("P1"), PARTTYPE_ENUM);
    editor_test::AddElem(pPart, QStringLiteral("E1"));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    // The close runs inside the grid's own signal, so the grid must outlive the handler; deletion
    // has to wait until the event has unwound, which Settle then completes. The handler compares
    // with 'X' although 'x' is typed, as it receives a key code rather than a character.
    QObject::connect(&pView->m_grid, &CGrid::KeyDown, [this, pPart](short* pnKey, short) {
        if (*pnKey == 'X')
            m_pManager->CloseDocumentView(pPart);
    });
    QTest::keyClick(Focus(), 'x');
    Settle();
    EXPECT_EQ(Windows(), 0);
    EXPECT_EQ(m_pManager->FindDocumentView(QStringLiteral("S"), QStringLiteral("P1")), nullptr);
}

// A window keeps the text being typed in it as Return would, whoever
// closes it; only a window closed because its part has left the profile
// turns that text into nothing, as there is nowhere left to write it.
TEST_F(WorkDocManagerTest, ACellBeingEditedWhenTheWindowCloses)
{
    auto* pPart = AddPart(QStringLiteral("P1"), PARTTYPE_ENUM);
    auto* pElem = editor_test::AddElem(pPart, QStringLiteral("E1"));
    enum class EHow { eUser, eManager, ePartGone };
    const struct {
        const char* name;
        EHow how;
        bool bKept;
    } cases[] = {
        {"closed by the user", EHow::eUser, true},
        {"closed by the manager", EHow::eManager, true},
        {"closed as its part leaves the profile", EHow::ePartGone, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty undo history lets CanUndo below speak for this case alone.
        CommandManager::GetInstance()->Clear();
        CWorkView* pView = Open(pPart);
        ASSERT_NE(pView, nullptr);
        pView->m_grid.Select(1, pView->GetItemColumn(ITEMTYPE_NAME));
        Type("typed");
        ASSERT_TRUE(pView->m_grid.IsEditing());
        if (c.how == EHow::eUser) {
            pView->parentWidget()->close();
        } else if (c.how == EHow::eManager) {
            m_pManager->CloseDocumentView(pPart);
        } else {
            CMSF_Profile_SectionInfo* pSection = pPart->m_pParentSection;
            // The index is taken before the removal, since afterwards indexOf would give -1. The
            // part leaves its section before the close, which is what makes the typed text
            // homeless, and returns to the same place so that the next steps find the model
            // intact.
            const qsizetype at = pSection->m_arrParts.indexOf(pPart);
            pSection->m_arrParts.removeAt(at);
            m_pManager->CloseDocumentView(pPart);
            pSection->m_arrParts.insert(at, pPart);
        }
        Settle();
        EXPECT_EQ(Windows(), 0);
        // Kept text is written as a command that can be undone; discarded text must leave no step
        // behind.
        EXPECT_EQ(CommandManager::GetInstance()->CanUndo(), c.bKept);
        const CMSF_Profile_ItemInfo* pName = pElem->FindItem(ITEMTYPE_NAME, 0);
        // E1 starts without a NAME item, so a missing item counts as empty text.
        EXPECT_EQ(pName ? pName->m_arrData.first().strText : QString(), c.bKept ? "typed" : "");
        // Takes the typed name back out, so the next case starts from an element without one.
        UndoAll();
        Settle();
    }
}

// The area shows its windows as tabs, each filling the area: closing one
// window, the active one or another, by any of the ways the program closes
// them, leaves the others as they were.
TEST_F(WorkDocManagerTest, ClosingOneViewKeepsTheOthersTabbedAndMaximised)
{
    struct Case {
        const char* name;
        int closed;     // index of the part whose window goes
        bool bReopen;   // reopened (a property change) rather than closed
    };
    const Case cases[] = {
        {"the active window closed", 2, false},
        {"another window closed", 0, false},
        {"the active window reopened", 2, true},
        {"another window reopened", 1, true},
    };
    CMSF_Profile_PartInfo* parts[3];
    for (int i = 0; i < 3; ++i)
        parts[i] = AddPart(QStringLiteral("P%1").arg(i + 1), PARTTYPE_ENUM);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CMSF_Profile_PartInfo* pPart : parts)
            ASSERT_NE(Open(pPart), nullptr);
        // Called for its side effect: finding P3 activates it, which makes index 2 the active
        // window the case names refer to.
        m_pManager->FindDocumentView(QStringLiteral("S"), QStringLiteral("P3"));
        if (c.bReopen)
            m_pManager->ReopenPartView(parts[c.closed]);
        else
            m_pManager->CloseDocumentView(parts[c.closed]);
        Settle();
        // Lets pending activation and layout events run before the geometry is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(m_area.viewMode(), QMdiArea::TabbedView);
        // Three windows were open: a close leaves 2, while a reopen has to bring the count back to
        // 3.
        EXPECT_EQ(Windows(), c.bReopen ? 3 : 2);
        EXPECT_EQ(TabTitles().size(), Windows());
        // The window in front fills the area, as every tab's window does
        // when it comes to the front.
        QMdiSubWindow* pFront = m_area.activeSubWindow();
        ASSERT_NE(pFront, nullptr);
        EXPECT_TRUE(pFront->isMaximized());
        EXPECT_EQ(pFront->geometry(), m_area.viewport()->rect());
        // The list is a copy, so activating windows inside the loop, which changes the activation
        // order, does not disturb the iteration.
        for (QMdiSubWindow* pWindow : m_area.subWindowList(QMdiArea::ActivationHistoryOrder)) {
            m_area.setActiveSubWindow(pWindow);
            ASSERT_EQ(m_area.activeSubWindow(), pWindow);
            EXPECT_TRUE(pWindow->isMaximized()) << pWindow->windowTitle().toStdString();
            EXPECT_EQ(pWindow->geometry(), m_area.viewport()->rect()) << pWindow->windowTitle().toStdString();
        }
        // Each case opens all three parts afresh, so no window or tab order carries over from the
        // one before.
        m_pManager->CloseAllDocuments();
        Settle();
    }
}

// The work views in the main window: the document tabs' tool tips and the
// keyboard focus among the panes and the views.
#include "WindowTestSupport.h"

#include "editor/CommandManager.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"
#include "model/ProfileModel.h"
#include "shell/OutputWnd.h"
#include "shell/resource/ResourceIds.h"

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <QToolTip>

using namespace window_test;
using namespace ProfileInnerConst;

namespace {

// Section S with the CONDITION parts P1 and P2, which lay out without a
// format plug-in.
class WorkViewFrameTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        auto* pSection = new CMSF_Profile_SectionInfo;
        pSection->m_strLabel = QStringLiteral("S");
        pSection->m_dwSectionType = SECTIONTYPE_BLOCK;
        m_profile.AddSection(pSection);
        for (const char* label : {"P1", "P2"}) {
            auto* pPart = new CMSF_Profile_PartInfo;
            pPart->m_strLabel = QString::fromLatin1(label);
            pPart->m_dwPartType = PARTTYPE_CONDITION;
            pPart->m_dwConditionNumber = 1;
            pPart->m_dwResultNumber = 1;
            pPart->m_dwLoaded = 1;
            pSection->AddPart(pPart);
        }
        m_pSection = pSection;
    }
    void TearDown() override
    {
        CommandManager::GetInstance()->Clear();
        m_pFrame->m_pWorkDocManager->CloseAllDocuments();
        FrameTest::TearDown();
    }

    CMSF_Profile_ProfileData m_profile;
    CMSF_Profile_SectionInfo* m_pSection = nullptr;
};

}  // namespace

TEST_F(WorkViewFrameTest, TheTabToolTipNamesSectionAndPart)
{
    m_pFrame->resize(900, 600);
    m_pFrame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame));
    m_pFrame->ActivateDocumentView(m_pSection->m_arrParts[0], 0);
    m_pFrame->ActivateDocumentView(m_pSection->m_arrParts[1], 0);
    QMdiArea* pArea = m_pFrame->m_pMdiArea;
    ASSERT_EQ(pArea->subWindowList().size(), 2);

    QString text;
    EXPECT_EQ(m_pFrame->OnGetTabToolTip(pArea->subWindowList()[0], text), 0);
    EXPECT_EQ(text, "S::P1");
    QMdiSubWindow* pForeign = pArea->addSubWindow(new QWidget);
    text.clear();
    EXPECT_EQ(m_pFrame->OnGetTabToolTip(pForeign, text), 1);
    EXPECT_EQ(m_pFrame->OnGetTabToolTip(nullptr, text), 1);
    EXPECT_EQ(text, "");

    // As the user sees it: hovering over the second tab.
    auto* pTabs = pArea->findChild<QTabBar*>();
    ASSERT_NE(pTabs, nullptr);
    ASSERT_EQ(pTabs->count(), 3);
    const QPoint at = pTabs->tabRect(1).center();
    QHelpEvent help(QEvent::ToolTip, at, pTabs->mapToGlobal(at));
    QCoreApplication::sendEvent(pTabs, &help);
    EXPECT_EQ(QToolTip::text(), "S::P2");
    QToolTip::hideText();
}

namespace {

// The frame shown and active with the views of P1 and P2, P2's in front.
class WorkViewFocusTest : public WorkViewFrameTest
{
protected:
    void SetUp() override
    {
        WorkViewFrameTest::SetUp();
        m_pFrame->resize(900, 600);
        m_pFrame->show();
        m_pFrame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pFrame));
        m_pFrame->ActivateDocumentView(m_pSection->m_arrParts[0], 0);
        m_pFrame->ActivateDocumentView(m_pSection->m_arrParts[1], 0);
        m_pFront = m_pFrame->m_pWorkDocManager->GetActiveView();
        ASSERT_NE(m_pFront, nullptr);
        ASSERT_EQ(m_pFront->m_pPartInfo, m_pSection->m_arrParts[1]);
    }

    enum EStop { TREE, GRID, OUTPUT };
    QWidget* Stop(EStop stop) const
    {
        switch (stop) {
        case TREE: return &m_pFrame->m_wndProfileView->GetTree();
        case GRID: return &m_pFront->m_grid;
        case OUTPUT: return m_pFrame->m_wndOutput->m_wndOutputList;
        }
        return nullptr;
    }
    QWidget* Grid() const { return Stop(GRID); }
    // The stop itself or a widget inside it has the keyboard focus.
    static bool HasFocus(const QWidget* pStop)
    {
        const QWidget* pFocus = QApplication::focusWidget();
        return pFocus && (pFocus == pStop || pStop->isAncestorOf(pFocus));
    }
    static const char* FocusClass()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing";
    }

    CWorkView* m_pFront = nullptr;
};

}  // namespace

// Tab and Shift+Tab go round the tree, the view in front and the output
// list, and never bring another view to the front.
TEST_F(WorkViewFocusTest, TabGoesRoundThePanesAndTheViewInFront)
{
    QMdiSubWindow* pFrontWindow = m_pFrame->m_pMdiArea->activeSubWindow();
    struct Step {
        EStop from;
        bool bBack;
        EStop to;
    };
    const Step steps[] = {
        {TREE, false, GRID},
        {OUTPUT, false, TREE},
        {TREE, true, OUTPUT},
        {OUTPUT, true, GRID},
    };
    for (const Step& step : steps) {
        QWidget* pFrom = Stop(step.from);
        pFrom->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(HasFocus(pFrom));
        QTest::keyClick(QApplication::focusWidget(), step.bBack ? Qt::Key_Backtab : Qt::Key_Tab,
                        step.bBack ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_TRUE(HasFocus(Stop(step.to)))
            << pFrom->metaObject()->className() << (step.bBack ? " backwards" : " forwards") << ": " << FocusClass();
        EXPECT_EQ(m_pFrame->m_pMdiArea->activeSubWindow(), pFrontWindow);
    }
}

// When a dialog closes, the keyboard focus is back in the grid it came from,
// so that the grid's commands are at hand at once.
TEST_F(WorkViewFocusTest, AfterADialogTheFocusIsBackInTheGrid)
{
    Grid()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(HasFocus(Grid()));
    QDialog dialog(m_pFrame);
    dialog.setModal(true);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.accept();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), m_pFrame);
    EXPECT_TRUE(HasFocus(Grid())) << FocusClass();
}

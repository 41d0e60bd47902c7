// The editors' grids in the window: a row that holds data, deleted from a
// grid's context menu or cleared with Delete, is asked about in a real
// message box; once the user answers Yes the keyboard is the grid's again,
// so the very next Ctrl+Z, sent where the window system sends keys, takes
// the step back. The parameter grid, an enumeration's, a structure's and
// the command list.
#include "OpenProfileTestSupport.h"

#include "cmdinfo/DlgCmdInfo.h"
#include "paraminfo/DialogEnumSet.h"
#include "paraminfo/DialogStructSet.h"
#include "paraminfo/DialogVXNETParam.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/MessageBoxSink.h"
#include "shell/resource/ResourceIds.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QWindow>

#include <functional>
#include <ostream>

using namespace window_test;

namespace {

const QString kParamsWithDetails = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/generated-params.kvdproj");

// Questions shown in message boxes, as in the running program, while the
// object lives; the offscreen platform shows them as any other.
class CBoxedQuestions
{
public:
    CBoxedQuestions() : m_previous(SetMessageSink(&ExecMessageBox)) {}
    ~CBoxedQuestions() { SetMessageSink(m_previous); }
    CBoxedQuestions(const CBoxedQuestions&) = delete;
    CBoxedQuestions& operator=(const CBoxedQuestions&) = delete;

private:
    MessageSink m_previous;
};

// Where the window system sends the next key once the events of the closed
// box have settled: the focus window, or none.
QWindow* KeyWindow(QWindow* pExpected)
{
    QElapsedTimer clock;
    clock.start();
    while (QGuiApplication::focusWindow() != pExpected && clock.elapsed() < 1000)
        QTest::qWait(10);
    return QGuiApplication::focusWindow();
}

// A right click on the grid's point, then Delete Rows in the context menu,
// chosen by key, whether the menu runs its own loop or pops up and returns.
void DeleteRowsFromMenu(CGrid* pGrid, QPoint at)
{
    const QString entry = LoadResourceString(IDS_PINFO_DELETE_ROWS_ITEM);
    bool bChosen = false;
    ChooseInNextPopupMenu([entry](const QAction* pAction) { return pAction->text() == entry; }, &bChosen);
    QWidget* pTarget = pGrid->childAt(at);
    ASSERT_NE(pTarget, nullptr);
    const QPoint local = pTarget->mapFrom(pGrid, at);
    QTest::mousePress(pTarget, Qt::RightButton, {}, local);
    QTest::mouseRelease(pTarget, Qt::RightButton, {}, local);
    QContextMenuEvent request(QContextMenuEvent::Mouse, local, pTarget->mapToGlobal(local));
    QApplication::sendEvent(pTarget, &request);
    QElapsedTimer clock;
    clock.start();
    while (!bChosen && clock.elapsed() < 1000)
        QTest::qWait(10);
    ASSERT_TRUE(bChosen) << "no Delete Rows in the context menu";
}

// How the question is raised: Delete Rows from the context menu, or the
// Delete key over the whole of row 1.
enum class EAsk { eMenu, eDeleteKey };

// Row 1 of the grid deleted or cleared, Yes on the box's question, then
// Ctrl+Z to the window that has the keyboard.
void AnswerYesThenUndo(CGrid* pGrid, EAsk ask, int col, int lastCol)
{
    QWidget* pWindow = pGrid->window();
    ASSERT_TRUE(FocusForKeys(pGrid));
    const int nRows = pGrid->Rows();
    const QString first = pGrid->TextMatrix(1, col);
    ASSERT_FALSE(first.isEmpty());
    pGrid->Select(1, col, 1, lastCol);

    QString asked;
    const bool bAsked = AnswerModal<QMessageBox>(
        [&] {
            if (ask == EAsk::eMenu)
                DeleteRowsFromMenu(pGrid, pGrid->CellRect(1, col).center());
            else
                QTest::keyClick(pWindow->windowHandle(), Qt::Key_Delete);
        },
        [&](QMessageBox& box) {
            asked = box.text();
            box.button(QMessageBox::Yes)->click();
        });
    ASSERT_TRUE(bAsked) << "nothing was asked";
    if (ask == EAsk::eMenu)
        ASSERT_EQ(pGrid->Rows(), nRows - 1) << asked.toStdString();
    else
        ASSERT_TRUE(pGrid->TextMatrix(1, col).isEmpty()) << asked.toStdString();

    QWindow* pKeys = KeyWindow(pWindow->windowHandle());
    ASSERT_EQ(pKeys, pWindow->windowHandle()) << "the keys go to no window of the dialog after " << asked.toStdString();
    QWidget* pFocus = QApplication::focusWidget();
    EXPECT_TRUE(pFocus && (pFocus == pGrid || pGrid->isAncestorOf(pFocus)));
    QTest::keyClick(pKeys, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pGrid->Rows(), nRows);
    EXPECT_EQ(pGrid->TextMatrix(1, col), first);
}

enum class EGrid { eParameters, eEnumeration, eStructure, eCommands };

struct ST_GRID_CASE {
    const char* name;
    EGrid grid;
    EAsk ask;
    int col;      // the first column of row 1 the action covers, one with text
    int lastCol;  // the last
};

void PrintTo(const ST_GRID_CASE& c, std::ostream* pOut)
{
    *pOut << c.name;
}

class QuestionFocusTest : public OpenProfileTest, public ::testing::WithParamInterface<ST_GRID_CASE>
{
protected:
    // The row's detail window, opened by Return on its detail button, driven.
    template <class TWindow>
    static void DriveDetail(CGrid* pParams, unsigned detail, const std::function<void(QDialog&)>& drive)
    {
        int row = 1;
        while (row < pParams->Rows() && pParams->TextMatrix(row, PINFO_COL_DETAIL) != ParamInfoText(detail))
            ++row;
        ASSERT_LT(row, pParams->Rows());
        pParams->Select(row, PINFO_COL_BUTTON);
        ASSERT_TRUE(FocusForKeys(pParams));
        const bool bOpened = AnswerModal<TWindow>([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
                                                  [&](TWindow& window) { drive(window); });
        EXPECT_TRUE(bOpened);
    }
};

}  // namespace

TEST_P(QuestionFocusTest, CtrlZRightAfterAnAnsweredQuestionUndoes)
{
    const ST_GRID_CASE& c = GetParam();
    Start(c.grid == EGrid::eCommands ? kEditorPathsFixture : kParamsWithDetails);
    // What the dialogs ask on closing is answered No by the recorder.
    CMessageRecorder closing;
    bool bDriven = false;
    auto drive = [&](QDialog& window) {
        bDriven = true;
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        CGrid* pGrid = window.findChild<CGrid*>();
        ASSERT_NE(pGrid, nullptr);
        const CBoxedQuestions boxes;
        AnswerYesThenUndo(pGrid, c.ask, c.col, c.lastCol);
    };
    if (c.grid == EGrid::eCommands) {
        EXPECT_TRUE(DriveModal<CDlgCmdInfo>([&] { Frame()->OnCommand(ID_CMD_INFO_EDITOR); },
                                            [&](CDlgCmdInfo& dialog) { drive(dialog); }));
    } else {
        Frame()->UpdateCommandUI();
        QAction* pItem = Frame()->GetCommandAction(ID_PARAM_INFO_EDITOR);
        ASSERT_TRUE(pItem && pItem->isEnabled());
        EXPECT_TRUE(DriveModal<DialogVXNETParam>([pItem] { pItem->trigger(); }, [&](DialogVXNETParam& dialog) {
            if (c.grid == EGrid::eParameters)
                drive(dialog);
            else if (c.grid == EGrid::eEnumeration)
                DriveDetail<DialogEnumSetWindow>(dialog.GetGrid(), IDS_DETAIL_ENUM, drive);
            else
                DriveDetail<DialogStructSetWindow>(dialog.GetGrid(), IDS_DETAIL_STRUCT, drive);
        }));
    }
    EXPECT_TRUE(bDriven);
}

INSTANTIATE_TEST_SUITE_P(
    Grids, QuestionFocusTest,
    ::testing::Values(ST_GRID_CASE{"ParametersDeleteRows", EGrid::eParameters, EAsk::eMenu, PINFO_COL_ADDRESS,
                                   PINFO_COL_ADDRESS},
                      ST_GRID_CASE{"EnumerationDeleteRows", EGrid::eEnumeration, EAsk::eMenu, 1, 1},
                      ST_GRID_CASE{"EnumerationDeleteKey", EGrid::eEnumeration, EAsk::eDeleteKey, 1, 2},
                      ST_GRID_CASE{"StructureDeleteRows", EGrid::eStructure, EAsk::eMenu, STRUCT_COL_NAME,
                                   STRUCT_COL_NAME},
                      ST_GRID_CASE{"CommandsDeleteRows", EGrid::eCommands, EAsk::eMenu, 2, 2}),
    [](const ::testing::TestParamInfo<ST_GRID_CASE>& info) { return std::string(info.param.name); });

// The four grids of the parameter editor after a cell edit ended with
// Escape: the keys that depend on whether an editor is open (Delete, Enter,
// Ctrl+V) must find none, whichever way the last edit ended; while one is
// open, its undo and redo keys are its own. Also what a
// copy of their cells gives back to a paste, and the keys of a cell's list.

#include "paraminfo/DialogEnumSet.h"
#include "paraminfo/DialogRangeSet.h"
#include "paraminfo/DialogStructSet.h"
#include "paraminfo/DialogVXNETParam.h"

#include "ParamTestSupport.h"
#include "core/CellClipboardText.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "tests/platform/EditorPasteWays.h"
#include "tests/platform/EditorTextInput.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace param_test;

namespace {

// One of the grids, shown and active, with what the holders it edits need.
struct COpenGrid {
    std::unique_ptr<DialogEnumSet> pEnum;
    std::unique_ptr<DialogRangeSet> pRange;
    std::unique_ptr<DialogStructSet> pStruct;
    std::unique_ptr<QDialog> pDialog;
    CGrid* pGrid = nullptr;
    std::function<int()> commandCount;
};

class GridEditState;

// A grid with a text column a user types into.
struct ST_TEXT_GRID {
    const char* name;
    COpenGrid (GridEditState::*open)();
    int nCol;
};

class GridEditState : public CProgramTextsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CProgramTextsTest::SetUp());
        QGuiApplication::clipboard()->clear();
        m_frame.pProfile = &m_profile.profile;
    }
    static void Show(COpenGrid& open)
    {
        open.pDialog->show();
        open.pDialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(open.pDialog.get()));
        open.pGrid->setFocus();
    }

public:
    COpenGrid OpenParam()
    {
        COpenGrid open;
        auto pDialog = std::make_unique<DialogVXNETParam>(16, &m_frame, &m_bParamModified);
        pDialog->OnInitDialog();
        open.pGrid = pDialog->GetGrid();
        DialogVXNETParam* p = pDialog.get();
        open.commandCount = [p] { return p->m_nCommandCount; };
        open.pDialog = std::move(pDialog);
        Show(open);
        return open;
    }

    COpenGrid OpenStruct()
    {
        COpenGrid open;
        open.pStruct = std::make_unique<DialogStructSet>();
        auto pWindow = std::make_unique<DialogStructSetWindow>(*open.pStruct);
        pWindow->OnInitDialog();
        open.pGrid = pWindow->GetGrid();
        DialogStructSetWindow* p = pWindow.get();
        open.commandCount = [p] { return p->m_nCommandCount; };
        open.pDialog = std::move(pWindow);
        Show(open);
        return open;
    }

    COpenGrid OpenEnum()
    {
        COpenGrid open;
        open.pEnum = std::make_unique<DialogEnumSet>();
        auto pWindow = std::make_unique<DialogEnumSetWindow>(open.pEnum.get(), nullptr);
        pWindow->OnInitDialog();
        open.pGrid = pWindow->GetGrid();
        DialogEnumSetWindow* p = pWindow.get();
        open.commandCount = [p] { return p->m_nCommandCount; };
        open.pDialog = std::move(pWindow);
        Show(open);
        return open;
    }

    COpenGrid OpenRange()
    {
        COpenGrid open;
        open.pRange = std::make_unique<DialogRangeSet>();
        auto pWindow = std::make_unique<DialogRangeSetWindow>(open.pRange.get(), nullptr);
        pWindow->OnInitDialog();
        open.pGrid = pWindow->GetGrid();
        DialogRangeSetWindow* p = pWindow.get();
        open.commandCount = [p] { return p->m_nCommandCount; };
        open.pDialog = std::move(pWindow);
        Show(open);
        return open;
    }

    // The grid opened afresh, with "ab" typed into the text cell of row 1:
    // the cell editor is open unless typing failed to open it.
    COpenGrid OpenTyping(const ST_TEXT_GRID& grid)
    {
        CommandManager::GetInstance()->Clear();
        COpenGrid open = (this->*grid.open)();
        open.pGrid->Select(1, grid.nCol);
        Key(Qt::Key_A);
        Key(Qt::Key_B);
        return open;
    }

    // Shift+Enter and Ctrl+Enter after "ab" typed into each cell leave the
    // edit open on `afterBreak`; then "c" and Enter write `written`.
    template <std::size_t N>
    void ExpectModifiedEnter(const ST_TEXT_GRID (&cells)[N], const QString& afterBreak, const QString& written)
    {
        for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier}) {
            for (const ST_TEXT_GRID& g : cells) {
                SCOPED_TRACE(std::string(g.name) + (modifier == Qt::ShiftModifier ? " Shift" : " Ctrl"));
                COpenGrid open = OpenTyping(g);
                CGrid* pGrid = open.pGrid;
                ASSERT_TRUE(pGrid->IsEditing());
                Key(Qt::Key_Return, modifier);
                EXPECT_TRUE(pGrid->IsEditing());
                EXPECT_EQ(pGrid->EditText(), afterBreak);
                Key(Qt::Key_C);
                Key(Qt::Key_Return);
                EXPECT_FALSE(pGrid->IsEditing());
                EXPECT_EQ(pGrid->TextMatrix(1, g.nCol), written);
            }
        }
    }

protected:
    // A key to whatever has the focus: the grid, or its open cell editor.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* pFocus = QApplication::focusWidget();
        ASSERT_NE(pFocus, nullptr);
        QTest::keyClick(pFocus, key, modifiers);
    }

    CParamProfile m_profile;
    CTestFrame m_frame;
    int m_bParamModified = 0;
};

const ST_TEXT_GRID kTextGrids[] = {
    {"parameter", &GridEditState::OpenParam, 4},
    {"structure", &GridEditState::OpenStruct, STRUCT_COL_NAME},
    {"enumeration", &GridEditState::OpenEnum, 2},
};

enum class EAfterEscape { eDelete, eEnterInColumn2, ePasteBlock };

}  // namespace

TEST_F(GridEditState, KeysAfterAnEditEndedWithEscapeFindNoEditorOpen)
{
    const struct {
        const char* name;
        COpenGrid (GridEditState::*open)();
        int nTextCol;          // a text column typed into
        int nEnterRow;         // where Enter in column 2 of row 1 leaves the cursor
        bool bEnterOpensList;  // column 2 is a drop-down list
        int nPasteCol;         // left column of the 2x2 block, in row 1
        int nPasteRows;        // rows of the grid the block reaches
    } grids[] = {
        {"parameter", &GridEditState::OpenParam, 4, 1, true, 3, 2},
        {"structure", &GridEditState::OpenStruct, STRUCT_COL_NAME, 1, true, STRUCT_COL_OFFSET, 2},
        {"enumeration", &GridEditState::OpenEnum, 2, 2, false, 1, 2},
        {"range", &GridEditState::OpenRange, 1, 1, false, 1, 1},  // one data row
    };
    const EAfterEscape actions[] = {EAfterEscape::eDelete, EAfterEscape::eEnterInColumn2, EAfterEscape::ePasteBlock};
    const QString block[2][2] = {{QStringLiteral("N1"), QStringLiteral("C1")},
                                 {QStringLiteral("N2"), QStringLiteral("C2")}};

    for (const auto& g : grids) {
        for (const EAfterEscape action : actions) {
            SCOPED_TRACE(::testing::Message() << g.name << " grid, action " << static_cast<int>(action));
            CommandManager::GetInstance()->Clear();
            COpenGrid open = (this->*g.open)();
            CGrid* pGrid = open.pGrid;

            // A confirmed edit first, then one given up with Escape.
            pGrid->Select(1, g.nTextCol);
            Key(Qt::Key_A);
            Key(Qt::Key_B);
            ASSERT_TRUE(pGrid->IsEditing());
            Key(Qt::Key_Tab);
            ASSERT_FALSE(pGrid->IsEditing());
            ASSERT_EQ(pGrid->TextMatrix(1, g.nTextCol), QStringLiteral("ab"));
            const int nCommands = open.commandCount();
            pGrid->setFocus();
            pGrid->Select(1, g.nTextCol);
            Key(Qt::Key_Z);
            ASSERT_TRUE(pGrid->IsEditing());
            Key(Qt::Key_Escape);
            ASSERT_FALSE(pGrid->IsEditing());
            ASSERT_TRUE(open.pDialog->isVisible()) << "Escape ended the edit, not the dialog";
            EXPECT_EQ(pGrid->TextMatrix(1, g.nTextCol), QStringLiteral("ab"));
            EXPECT_EQ(open.commandCount(), nCommands);

            switch (action) {
            case EAfterEscape::eDelete:
                Key(Qt::Key_Delete);
                EXPECT_EQ(pGrid->TextMatrix(1, g.nTextCol), QString());
                EXPECT_EQ(open.commandCount(), nCommands + 1);
                break;
            case EAfterEscape::eEnterInColumn2:
                pGrid->Select(1, 2);
                Key(Qt::Key_Return);
                EXPECT_EQ(pGrid->Row(), g.nEnterRow);
                EXPECT_EQ(pGrid->Col(), 2);
                EXPECT_EQ(pGrid->IsEditing(), g.bEnterOpensList);
                if (pGrid->IsEditing())
                    pGrid->CommitEdit();
                EXPECT_EQ(open.commandCount(), nCommands);
                break;
            case EAfterEscape::ePasteBlock: {
                auto* pData = new QMimeData;
                pData->setText(QStringLiteral("N1\tC1\r\nN2\tC2\r\n"));
                QGuiApplication::clipboard()->setMimeData(pData);
                pGrid->Select(1, g.nPasteCol);
                Key(Qt::Key_V, Qt::ControlModifier);
                for (int r = 0; r < g.nPasteRows; ++r)
                    for (int c = 0; c < 2; ++c)
                        EXPECT_EQ(pGrid->TextMatrix(1 + r, g.nPasteCol + c), block[r][c]) << r << "," << c;
                EXPECT_EQ(open.commandCount(), nCommands + 1);
                break;
            }
            }
            EXPECT_FALSE(pGrid->IsEditing());
        }
    }
}


// Ctrl+Z and Ctrl+Y (and Ctrl+Shift+Z) in an open cell editor are the
// editor's: they undo and redo its typing, the edit stays open, and no step
// of the dialog is undone or redone, though one waits on either side. Once
// the edit is given up they are the dialog's keys again.
TEST_F(GridEditState, UndoAndRedoInAnOpenEditorAreTheEditorsOwn)
{
    const struct {
        const char* name;
        COpenGrid (GridEditState::*open)();
        int nOtherRow;  // a cell with a step to undo and one to redo
        int nOtherCol;
        int nCol;  // the cell edited, in row 1
    } grids[] = {
        {"parameter", &GridEditState::OpenParam, 2, 4, 4},
        {"structure", &GridEditState::OpenStruct, 2, STRUCT_COL_NAME, STRUCT_COL_NAME},
        {"enumeration", &GridEditState::OpenEnum, 2, 2, 2},
        {"range", &GridEditState::OpenRange, 1, 2, 1},
    };
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } redoKeys[] = {
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier},
        {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const auto& g : grids) {
        for (const auto& redo : redoKeys) {
            SCOPED_TRACE(::testing::Message() << g.name << " grid, " << redo.name);
            CommandManager* pManager = CommandManager::GetInstance();
            pManager->Clear();
            COpenGrid open = (this->*g.open)();
            CGrid* pGrid = open.pGrid;
            const auto other = [&] { return pGrid->TextMatrix(g.nOtherRow, g.nOtherCol); };

            // Two steps in the other cell, the second undone.
            pGrid->Select(g.nOtherRow, g.nOtherCol);
            Key(Qt::Key_1);
            Key(Qt::Key_Return);
            pGrid->Select(g.nOtherRow, g.nOtherCol);
            Key(Qt::Key_F2);
            Key(Qt::Key_End);
            Key(Qt::Key_2);
            Key(Qt::Key_Return);
            ASSERT_FALSE(pGrid->IsEditing());
            ASSERT_EQ(other(), QStringLiteral("12"));
            Key(Qt::Key_Z, Qt::ControlModifier);
            ASSERT_EQ(other(), QStringLiteral("1"));
            ASSERT_TRUE(pManager->CanRedo());
            const int nCommands = open.commandCount();

            pGrid->setTextMatrix(1, g.nCol, QStringLiteral("name"));
            pGrid->Select(1, g.nCol);
            Key(Qt::Key_F2);
            Key(Qt::Key_End);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Q"));
            ASSERT_TRUE(pGrid->IsEditing());
            ASSERT_EQ(pGrid->EditText(), QStringLiteral("nameQ"));

            Key(Qt::Key_Z, Qt::ControlModifier);
            ASSERT_TRUE(pGrid->IsEditing());
            EXPECT_EQ(other(), QStringLiteral("1"));
            EXPECT_EQ(open.commandCount(), nCommands);
            EXPECT_TRUE(pManager->CanRedo());
            EXPECT_EQ(pGrid->EditText(), QStringLiteral("name")) << "the editor undoes its own typing";

            Key(redo.key, redo.modifiers);
            ASSERT_TRUE(pGrid->IsEditing());
            EXPECT_EQ(other(), QStringLiteral("1"));
            EXPECT_EQ(open.commandCount(), nCommands);
            EXPECT_EQ(pGrid->EditText(), QStringLiteral("nameQ")) << "the editor redoes its own typing";

            Key(Qt::Key_Escape);
            ASSERT_FALSE(pGrid->IsEditing());
            EXPECT_EQ(pGrid->TextMatrix(1, g.nCol), QStringLiteral("name"));
            Key(Qt::Key_Y, Qt::ControlModifier);
            EXPECT_EQ(other(), QStringLiteral("12"));
            EXPECT_EQ(open.commandCount(), nCommands + 1);
            Key(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(other(), QStringLiteral("1"));
            EXPECT_EQ(open.commandCount(), nCommands);
        }
    }
}

// Ctrl+X in an open cell editor cuts its selected characters and no more,
// in every grid: the cell keeps its text until the edit ends, and no
// command is recorded.
TEST_F(GridEditState, CtrlXInAnOpenEditorCutsOnlyItsSelection)
{
    const struct {
        const char* name;
        COpenGrid (GridEditState::*open)();
        int nCol;
    } grids[] = {
        {"parameter", &GridEditState::OpenParam, 4},
        {"structure", &GridEditState::OpenStruct, STRUCT_COL_NAME},
        {"enumeration", &GridEditState::OpenEnum, 2},
        {"range", &GridEditState::OpenRange, 1},
    };
    for (const auto& g : grids) {
        SCOPED_TRACE(g.name);
        CommandManager::GetInstance()->Clear();
        COpenGrid open = (this->*g.open)();
        CGrid* pGrid = open.pGrid;
        pGrid->setTextMatrix(1, g.nCol, QStringLiteral("name"));
        pGrid->Select(1, g.nCol);
        Key(Qt::Key_F2);
        Key(Qt::Key_End);
        Key(Qt::Key_Left, Qt::ShiftModifier);
        Key(Qt::Key_Left, Qt::ShiftModifier);
        Key(Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("me\r\n"));
        EXPECT_TRUE(pGrid->IsEditing());
        EXPECT_EQ(pGrid->EditText(), QStringLiteral("na"));
        EXPECT_EQ(pGrid->TextMatrix(1, g.nCol), QStringLiteral("name"));
        EXPECT_EQ(open.commandCount(), 0);
        Key(Qt::Key_Escape);
    }
}

// In a name or a comment Shift+Enter and Ctrl+Enter each start a new line,
// as in every grid: the edit stays open with the line break in it, and
// Enter writes the cell's two lines.
TEST_F(GridEditState, ShiftAndCtrlEnterStartANewLineInANameOrComment)
{
    ExpectModifiedEnter(kTextGrids, QStringLiteral("ab\r\n"), QStringLiteral("ab\r\nc"));
}

// The category and the units hold one line: Shift+Enter and Ctrl+Enter,
// which start a new line in a name or a comment, add no line break there.
// The edit stays open on the text typed, and Enter writes it on one line.
TEST_F(GridEditState, ShiftEnterAddsNoLineToACategoryOrUnit)
{
    const ST_TEXT_GRID cells[] = {
        {"parameter category", &GridEditState::OpenParam, PINFO_COL_CATEGORY},
        {"parameter unit", &GridEditState::OpenParam, PINFO_COL_ENG_UNIT},
        {"member unit", &GridEditState::OpenStruct, STRUCT_COL_ENG_UNIT},
    };
    ExpectModifiedEnter(cells, QStringLiteral("ab"), QStringLiteral("abc"));
}

// A block copied and pasted back comes back cell for cell, whatever its
// cells hold: a TAB, quotes, a line break. (The blocks are names and
// comments: a one-line column takes no TAB.)
TEST_F(GridEditState, CopiedCellsComeBackFromAPasteAsTheyWere)
{
    const QString texts[] = {QStringLiteral("a\t\"b\""), QStringLiteral("l1\r\nl2\tc"), QStringLiteral("say \"hi\""),
                             QStringLiteral("x")};
    const struct {
        const char* name;
        COpenGrid (GridEditState::*open)();
        int nRows;       // the block, from row 1
        int nCol;
        int nCols;
        bool bPasteBack;  // its columns take any text
    } grids[] = {
        {"parameter", &GridEditState::OpenParam, 2, 4, 2, true},
        {"structure", &GridEditState::OpenStruct, 2, STRUCT_COL_COMMENT, 1, true},
        {"enumeration", &GridEditState::OpenEnum, 2, 2, 1, true},
        {"range", &GridEditState::OpenRange, 1, 1, 2, false},  // a bound takes no such text
    };
    for (const auto& g : grids) {
        SCOPED_TRACE(g.name);
        CommandManager::GetInstance()->Clear();
        COpenGrid open = (this->*g.open)();
        CGrid* pGrid = open.pGrid;
        // The cells as the dialog shows values it was opened on.
        CellRows cells;
        for (int r = 0; r < g.nRows; ++r) {
            QStringList row;
            for (int c = 0; c < g.nCols; ++c) {
                row << texts[(r * g.nCols + c) % 4];
                pGrid->setTextMatrix(1 + r, g.nCol + c, row.last());
            }
            cells << row;
        }
        const auto gridCells = [&] {
            CellRows shown;
            for (int r = 0; r < g.nRows; ++r) {
                QStringList row;
                for (int c = 0; c < g.nCols; ++c)
                    row << pGrid->TextMatrix(1 + r, g.nCol + c);
                shown << row;
            }
            return shown;
        };
        pGrid->setFocus();
        pGrid->Select(1, g.nCol, g.nRows, g.nCol + g.nCols - 1);
        Key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(ClipboardTextToCells(QGuiApplication::clipboard()->text()), cells);
        if (!g.bPasteBack)
            continue;

        Key(Qt::Key_Delete);
        ASSERT_NE(gridCells(), cells);
        pGrid->Select(1, g.nCol);
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(gridCells(), cells);
    }
}

// A data type clicked in the open list is confirmed by one Return, which
// ends the edit as one command and moves on, as after a typed text.
TEST_F(GridEditState, ADataTypeClickedInTheListTakesOneReturn)
{
    const struct {
        const char* name;
        COpenGrid (GridEditState::*open)();
    } grids[] = {{"parameter", &GridEditState::OpenParam}, {"structure", &GridEditState::OpenStruct}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.name);
        CommandManager::GetInstance()->Clear();
        COpenGrid open = (this->*g.open)();
        CGrid* pGrid = open.pGrid;
        pGrid->Select(1, 2);
        Key(Qt::Key_Return);
        ASSERT_TRUE(pGrid->IsEditing());
        QComboBox* pCombo = nullptr;
        for (QComboBox* pChild : pGrid->findChildren<QComboBox*>())
            pCombo = pChild->isVisible() ? pChild : pCombo;
        ASSERT_NE(pCombo, nullptr);
        QAbstractItemView* pList = pCombo->view();
        ASSERT_TRUE(pList->isVisible());
        const QRect rc = pList->visualRect(pCombo->model()->index(pCombo->findText(QStringLiteral("WORD")), 0));
        QTest::mouseMove(pList->viewport(), rc.center());
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
        ASSERT_FALSE(pList->isVisible());

        Key(Qt::Key_Return);
        EXPECT_FALSE(pGrid->IsEditing());
        EXPECT_EQ(pGrid->TextMatrix(1, 2), QStringLiteral("WORD"));
        EXPECT_EQ(pGrid->Row(), 2);
        EXPECT_EQ(open.commandCount(), 1);
    }
}

// Return in the open data-type or detail list takes the entry the list marks
// and moves on, as Return after a typed text does; Shift+Return, once the
// list is closed, takes nothing and leaves the cell open.
TEST_F(GridEditState, ReturnInTheOpenListTakesTheMarkedEntryAndMovesOn)
{
    const struct {
        const char* name;
        COpenGrid (GridEditState::*open)();
        int nCol;
    } lists[] = {
        {"parameter data type", &GridEditState::OpenParam, PINFO_COL_DATATYPE},
        {"parameter detail", &GridEditState::OpenParam, PINFO_COL_DETAIL},
        {"member data type", &GridEditState::OpenStruct, STRUCT_COL_DATATYPE},
        {"member detail", &GridEditState::OpenStruct, STRUCT_COL_DETAIL},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        CommandManager::GetInstance()->Clear();
        COpenGrid open = (this->*l.open)();
        CGrid* pGrid = open.pGrid;
        auto openList = [&]() -> QComboBox* {
            Key(Qt::Key_Return);
            if (!pGrid->IsEditing())
                return nullptr;
            for (QComboBox* pChild : pGrid->findChildren<QComboBox*>())
                if (pChild->isVisible())
                    return pChild;
            return nullptr;
        };
        pGrid->Select(1, l.nCol);
        QComboBox* pCombo = openList();
        ASSERT_NE(pCombo, nullptr);
        QAbstractItemView* pList = pCombo->view();
        ASSERT_TRUE(pList->isVisible());
        QTest::keyClick(pList, Qt::Key_Down);
        const QString marked = pList->currentIndex().data().toString();
        ASSERT_FALSE(marked.trimmed().isEmpty());
        QTest::keyClick(pList, Qt::Key_Return);
        EXPECT_FALSE(pGrid->IsEditing());
        EXPECT_FALSE(pList->isVisible());
        EXPECT_EQ(pGrid->TextMatrix(1, l.nCol), marked);
        EXPECT_EQ(pGrid->Row(), 2);
        EXPECT_EQ(open.commandCount(), 1);

        // Row 2: the list closed with Escape, the editor still open.
        pCombo = openList();
        ASSERT_NE(pCombo, nullptr);
        QTest::keyClick(pCombo->view(), Qt::Key_Escape);
        ASSERT_TRUE(pGrid->IsEditing());
        Key(Qt::Key_Down);
        // Shift+Return, a new line in a text box, chooses nothing in a line
        // or a list: the cell stays open and nothing is written.
        Key(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_TRUE(pGrid->IsEditing());
        EXPECT_EQ(pGrid->Row(), 2);
        EXPECT_EQ(open.commandCount(), 1);
        Key(Qt::Key_Escape);
        EXPECT_FALSE(pGrid->IsEditing());
    }
}

// With a cell's list open, Ctrl+C copies the whole entry the list holds and
// Ctrl+V puts the clipboard's text in its place: the list's entry counts as
// selected whole, also once the list was closed with Escape. A text that is
// no entry of the list changes nothing, so it is no step of the dialog and
// Escape then closes without a question; the clipboard keeps what it held.
// An entry pasted is one step.
TEST_F(GridEditState, CopyAndPasteInAListActOnTheWholeEntry)
{
    const struct {
        const char* name;
        COpenGrid (GridEditState::*open)();
        int nCol;
        QString shown;  // as the dialog was opened on it
        QString pastedEntry;
    } lists[] = {
        {"parameter data type", &GridEditState::OpenParam, PINFO_COL_DATATYPE, QStringLiteral("WORD"),
         QStringLiteral("INT16")},
        {"parameter detail", &GridEditState::OpenParam, PINFO_COL_DETAIL, QStringLiteral(" "),
         ParamInfoText(IDS_DETAIL_RANGE)},
        {"member data type", &GridEditState::OpenStruct, STRUCT_COL_DATATYPE, QStringLiteral("WORD"),
         QStringLiteral("INT16")},
        {"member detail", &GridEditState::OpenStruct, STRUCT_COL_DETAIL, QStringLiteral(" "),
         ParamInfoText(IDS_MEMBER_DETAIL_RANGE)},
    };
    const struct {
        const char* name;
        bool bListShown;  // else closed with Escape, its editor still open
        bool bPasteAnEntry;
    } ways[] = {
        {"list open, no entry pasted", true, false},
        {"list open, an entry pasted", true, true},
        {"list closed, no entry pasted", false, false},
    };
    const auto setClipboard = [](const QString& text) {
        auto* pData = new QMimeData;
        pData->setText(text);
        QGuiApplication::clipboard()->setMimeData(pData);
    };
    for (const auto& l : lists) {
        for (const auto& w : ways) {
            SCOPED_TRACE(::testing::Message() << l.name << ", " << w.name);
            CMessageRecorder asked;
            CommandManager::GetInstance()->Clear();
            COpenGrid open = (this->*l.open)();
            CGrid* pGrid = open.pGrid;
            pGrid->setTextMatrix(1, l.nCol, l.shown);
            pGrid->Select(1, l.nCol);
            Key(Qt::Key_Return);
            ASSERT_TRUE(pGrid->IsEditing());
            QComboBox* pCombo = nullptr;
            for (QComboBox* pChild : pGrid->findChildren<QComboBox*>())
                pCombo = pChild->isVisible() ? pChild : pCombo;
            ASSERT_NE(pCombo, nullptr);
            QAbstractItemView* pList = pCombo->view();
            ASSERT_TRUE(pList->isVisible());
            QString marked;
            for (int i = 0; i < 3 && marked.trimmed().isEmpty(); ++i) {
                QTest::keyClick(pList, Qt::Key_Down);
                marked = pList->currentIndex().data().toString();
            }
            ASSERT_FALSE(marked.trimmed().isEmpty());
            QWidget* pKeys = pList;
            if (!w.bListShown) {
                QTest::keyClick(pList, Qt::Key_Escape);
                ASSERT_TRUE(pGrid->IsEditing());
                pKeys = QApplication::focusWidget();
                ASSERT_NE(pKeys, nullptr);
                marked = l.shown;
            }

            setClipboard(QStringLiteral("kept"));
            QTest::keyClick(pKeys, Qt::Key_C, Qt::ControlModifier);
            // The cell's own entry, never one the user has only moved to.
            EXPECT_EQ(ClipboardTextToCells(QGuiApplication::clipboard()->text()), CellRows{QStringList{l.shown}});
            ASSERT_TRUE(pGrid->IsEditing()) << "a copy leaves the list as it was";
            EXPECT_EQ(pList->isVisible(), w.bListShown);

            const QString pasted = w.bPasteAnEntry ? l.pastedEntry : QStringLiteral("no entry");
            setClipboard(pasted);
            QTest::keyClick(pKeys, Qt::Key_V, Qt::ControlModifier);
            EXPECT_FALSE(pGrid->IsEditing());
            EXPECT_FALSE(pList->isVisible());
            EXPECT_EQ(QGuiApplication::clipboard()->text(), pasted);
            if (w.bPasteAnEntry) {
                EXPECT_EQ(pGrid->TextMatrix(1, l.nCol), l.pastedEntry);
                EXPECT_EQ(open.commandCount(), 1);
                asked.m_arrAnswers = {IDNO};
            } else {
                EXPECT_EQ(pGrid->TextMatrix(1, l.nCol), l.shown);
                EXPECT_EQ(open.commandCount(), 0);
                EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
            }

            QWidget* pFocus = QApplication::focusWidget();
            QTest::keyClick(pFocus ? pFocus : open.pDialog.get(), Qt::Key_Escape);
            EXPECT_EQ(asked.m_arrMessages.size(), w.bPasteAnEntry ? 1 : 0);
            EXPECT_EQ(open.pDialog->isVisible(), w.bPasteAnEntry);
        }
    }
}

// A cell opened and left without a key keeps exactly what it held, however
// awkward, and the dialog records no command: a text column of each grid
// and the lists, F2 then Return.
TEST_F(GridEditState, ACellOpenedAndLeftKeepsItsTextAndRecordsNothing)
{
    const QString texts[] = {
        QString::fromUtf16(u"p\u00A0q\u2028w"),       QString::fromUtf16(u"Ver\u00A0A\nB\u2029C"),
        QString::fromUtf16(u"a\u00AD\uFEFF\uFFFCb"),  QString::fromUtf16(u"e\u0301 \U0001F600"),
        QStringLiteral("lone\nLF, CR LF\r\nand\tTAB"),
    };
    const struct {
        const char* name;
        COpenGrid (GridEditState::*open)();
        int nCol;
        bool bList;
    } cells[] = {
        {"parameter category", &GridEditState::OpenParam, 3, false},
        {"parameter name", &GridEditState::OpenParam, 4, false},
        {"parameter data type", &GridEditState::OpenParam, PINFO_COL_DATATYPE, true},
        {"member name", &GridEditState::OpenStruct, STRUCT_COL_NAME, false},
        {"member comment", &GridEditState::OpenStruct, STRUCT_COL_COMMENT, false},
        {"enumeration name", &GridEditState::OpenEnum, 2, false},
    };
    for (const auto& cell : cells) {
        CommandManager::GetInstance()->Clear();
        COpenGrid open = (this->*cell.open)();
        CGrid* pGrid = open.pGrid;
        for (const QString& text : cell.bList ? QList<QString>{QStringLiteral("WORD")} : QList<QString>(std::begin(texts), std::end(texts))) {
            SCOPED_TRACE(::testing::Message() << cell.name << ": " << text.toStdString());
            pGrid->setTextMatrix(2, cell.nCol, text);
            pGrid->Select(2, cell.nCol);
            Key(Qt::Key_F2);
            ASSERT_TRUE(pGrid->IsEditing());
            Key(Qt::Key_Return);
            EXPECT_FALSE(pGrid->IsEditing());
            EXPECT_EQ(pGrid->TextMatrix(2, cell.nCol), text);
            EXPECT_EQ(open.commandCount(), 0);
        }
    }
}

// Every way a user pastes into an open cell editor of the dialogs takes the
// dialog's paste of the text it brings: its TAB and FORM FEED go, the
// VERTICAL TAB is the line break it stands for, as in the work view, and
// the paste is one command, whether by the paste keys, Paste in the
// editor's own menu, a drop or the middle button.
TEST_F(GridEditState, EveryPasteIntoAnOpenEditorIsTheDialogsPaste)
{
    for (const ST_TEXT_GRID& g : kTextGrids) {
        for (const editor_paste::ST_WAY& w : editor_paste::kWays) {
            SCOPED_TRACE(::testing::Message() << g.name << ", " << w.name);
            COpenGrid open = OpenTyping(g);
            CGrid* pGrid = open.pGrid;
            ASSERT_TRUE(pGrid->IsEditing());
            auto* pData = new QMimeData;
            pData->setText(QStringLiteral("n1\tn2\fn3\vn4"));
            QGuiApplication::clipboard()->setMimeData(pData);
            CMessageRecorder messages;
            ASSERT_NO_FATAL_FAILURE(editor_paste::PasteIntoOpenEditor(*pGrid, w.way));
            // Written, and open again for typing to go on.
            EXPECT_TRUE(pGrid->IsEditing());
            EXPECT_EQ(pGrid->EditText(), QStringLiteral("abn1n2n3\r\nn4"));
            pGrid->CancelEdit();
            EXPECT_EQ(pGrid->TextMatrix(1, g.nCol), QStringLiteral("abn1n2n3\r\nn4"));
            EXPECT_EQ(open.commandCount(), 1);  // the typed text goes with the paste
            EXPECT_TRUE(messages.m_arrMessages.isEmpty());
        }
    }
    QGuiApplication::clipboard()->clear();
}

// A clipboard of nothing but VERTICAL TABs, or of VTs beside characters no
// file can hold, is line breaks to paste, as in the work view and the
// command editor: into an open editor and onto a closed cell each VT is CR
// LF, and only those characters are named as left out.
TEST_F(GridEditState, AClipboardOfVerticalTabsPastesItsLineBreaks)
{
    const struct {
        const char* clip;
        QStringList said;
    } clips[] = {{"\v", {}}, {"\v\x1b\v", {"1 U+001B"}}};
    const auto said = [](const CMessageRecorder& messages) {
        QStringList lines;
        for (const ST_SHOWN_MESSAGE& m : messages.m_arrMessages)
            lines << (m.id == IDS_NON_XML_CHARS_DROPPED ? m.inserts.join(u' ') : QString::number(m.id));
        return lines;
    };
    for (const ST_TEXT_GRID& g : kTextGrids) {
        for (const auto& c : clips) {
            SCOPED_TRACE(::testing::Message() << g.name << ", " << c.said.size());
            const QString clip = QString::fromLatin1(c.clip);
            const QString breaks = QString(clip).remove(u'\x1b').replace(u'\v', QStringLiteral("\r\n"));
            COpenGrid open = OpenTyping(g);
            CGrid* pGrid = open.pGrid;
            ASSERT_TRUE(pGrid->IsEditing());
            QGuiApplication::clipboard()->setText(clip);
            {
                CMessageRecorder messages;
                Key(Qt::Key_V, Qt::ControlModifier);
                EXPECT_EQ(said(messages), c.said);
            }
            EXPECT_TRUE(pGrid->IsEditing());
            Key(Qt::Key_Escape);
            EXPECT_EQ(pGrid->TextMatrix(1, g.nCol), "ab" + breaks);
            EXPECT_EQ(open.commandCount(), 1);
            pGrid->Select(1, g.nCol);
            CMessageRecorder messages;
            Key(Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(said(messages), c.said);
            EXPECT_EQ(pGrid->TextMatrix(1, g.nCol), breaks);
            EXPECT_EQ(open.commandCount(), 2);
        }
    }
    QGuiApplication::clipboard()->clear();
}

// A paste into an open cell editor reads the clipboard as one cell of these
// grids, whose cells hold CR LF only: a lone CR, a bare LF and a CR LF all
// come as CR LF. An empty clipboard text pastes nothing: the edit goes on as
// it was, selection and all, and the dialog records nothing until it ends.
TEST_F(GridEditState, APasteIntoAnOpenEditorTakesTheGridsLineBreaksAndNeedsText)
{
    const auto setClipboard = [](const QString& text) {
        auto* pData = new QMimeData;
        pData->setText(text);
        QGuiApplication::clipboard()->setMimeData(pData);
    };
    for (const ST_TEXT_GRID& g : kTextGrids) {
        SCOPED_TRACE(g.name);
        {
            COpenGrid open = OpenTyping(g);
            CGrid* pGrid = open.pGrid;
            ASSERT_TRUE(pGrid->IsEditing());
            setClipboard(QStringLiteral("1\r2\n3\r\n4\r\n"));
            Key(Qt::Key_V, Qt::ControlModifier);
            EXPECT_TRUE(pGrid->IsEditing());  // open again for typing
            pGrid->CancelEdit();
            EXPECT_EQ(pGrid->TextMatrix(1, g.nCol), QStringLiteral("ab1\r\n2\r\n3\r\n4"));
            EXPECT_EQ(open.commandCount(), 1);
        }
        COpenGrid open = OpenTyping(g);
        CGrid* pGrid = open.pGrid;
        ASSERT_TRUE(pGrid->IsEditing());
        Key(Qt::Key_Left, Qt::ShiftModifier);
        ASSERT_EQ(pGrid->EditSelLength(), 1);
        setClipboard(QString());
        ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasText());
        Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(pGrid->IsEditing());
        EXPECT_EQ(pGrid->EditText(), QStringLiteral("ab"));
        EXPECT_EQ(pGrid->EditSelStart(), 1);
        EXPECT_EQ(pGrid->EditSelLength(), 1);
        EXPECT_EQ(open.commandCount(), 0);
        Key(Qt::Key_Return);
        EXPECT_FALSE(pGrid->IsEditing());
        EXPECT_EQ(pGrid->TextMatrix(1, g.nCol), QStringLiteral("ab"));
        EXPECT_EQ(open.commandCount(), 1);
    }
    QGuiApplication::clipboard()->clear();
}

// Ctrl+C in an open cell editor with nothing selected copies nothing: the
// clipboard keeps its text for the next paste. A selection is copied.
TEST_F(GridEditState, CopyInAnOpenEditorWithNothingSelectedLeavesTheClipboard)
{
    for (const ST_TEXT_GRID& g : kTextGrids) {
        SCOPED_TRACE(g.name);
        COpenGrid open = OpenTyping(g);
        CGrid* pGrid = open.pGrid;
        ASSERT_TRUE(pGrid->IsEditing());
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        Key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(pGrid->IsEditing());
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        Key(Qt::Key_Home, Qt::ShiftModifier);
        Key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ab\r\n"));
        Key(Qt::Key_Escape);
    }
    QGuiApplication::clipboard()->clear();
}

namespace {

using editor_input::CommitText;
using editor_input::SendTextKey;

void AltKey(char letter)
{
    SendTextKey(Qt::Key(Qt::Key_A + (letter - 'a')), Qt::AltModifier, QString(QLatin1Char(letter)));
}

}  // namespace

// Whatever way a text comes into a cell of the four grids (Alt+letter,
// AltGr, an input method's commit, a character outside the BMP, a format
// character, the paragraph separator key), the column's own filter sees
// it character by character, as it sees a typed key: the address takes
// hexadecimal digits only, raises a to f and holds eight; a bound and an
// enumeration code take letters, digits and '-'; a default refuses '.'
// where a minimum increment takes it; a free text column takes all.
TEST_F(GridEditState, EveryTextTypedIntoACellPassesItsColumnsFilterAndLimit)
{
    const QString emoji = QStringLiteral("\U0001F600");
    const auto key = [](const char16_t* text) {
        return [text] { SendTextKey(Qt::Key_unknown, Qt::NoModifier, QString::fromUtf16(text)); };
    };
    const auto commit = [](const char16_t* text) { return [text] { CommitText(QString::fromUtf16(text)); }; };
    const struct {
        const char* name;
        COpenGrid (GridEditState::*open)();
        int nCol;
        const char16_t* cell;
        std::function<void()> input;  // at the end of the open cell
        const char16_t* text;         // the editor's, and the cell's after Return
    } cases[] = {
        {"address, Alt+letters at the limit", &GridEditState::OpenParam, PINFO_COL_ADDRESS, u"1234567",
         [] {
             AltKey('g');
             AltKey('z');
             AltKey('c');
             AltKey('d');
         },
         u"1234567C"},
        {"address, Alt+letters raised", &GridEditState::OpenParam, PINFO_COL_ADDRESS, u"1",
         [] {
             AltKey('a');
             AltKey('b');
         },
         u"1AB"},
        {"address, a commit filtered, then cut at the limit", &GridEditState::OpenParam, PINFO_COL_ADDRESS, u"12345",
         commit(u"gz1ab2"), u"123451AB"},
        {"address, AltGr, outside the BMP, a soft hyphen", &GridEditState::OpenParam, PINFO_COL_ADDRESS, u"12",
         [&] {
             SendTextKey(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
             SendTextKey(Qt::Key_unknown, Qt::NoModifier, emoji);
             CommitText(emoji);
             SendTextKey(Qt::Key_unknown, Qt::NoModifier, QString::fromUtf16(u"\u00AD"));
         },
         u"12"},
        {"address, the paragraph separator key with one place left", &GridEditState::OpenParam, PINFO_COL_ADDRESS,
         u"1234567", key(u"\u2029"), u"1234567"},
        {"parameter default, a commit with '.'", &GridEditState::OpenParam, PINFO_COL_DEFAULT, u"-1",
         [] {
             AltKey('e');
             CommitText(QStringLiteral("2.5"));
         },
         u"-1e25"},
        {"parameter minimum increment, a commit with '.'", &GridEditState::OpenParam, PINFO_COL_MIN_INC, u"1",
         commit(u".5\u00AD"), u"1.5"},
        {"member offset, a commit", &GridEditState::OpenStruct, STRUCT_COL_OFFSET, u"", commit(u"+4.x\u00AD"),
         u"4.x"},
        {"lower bound, Alt+letter and a commit with '.'", &GridEditState::OpenRange, 1, u"-1",
         [] {
             AltKey('x');
             CommitText(QStringLiteral("2.5"));
         },
         u"-1x25"},
        {"upper bound, AltGr, Alt+'.', outside the BMP, a soft hyphen", &GridEditState::OpenRange, 2, u"10",
         [&] {
             SendTextKey(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
             SendTextKey(Qt::Key_Period, Qt::AltModifier, QStringLiteral("."));
             SendTextKey(Qt::Key_unknown, Qt::NoModifier, emoji);
             SendTextKey(Qt::Key_unknown, Qt::NoModifier, QString::fromUtf16(u"\u00AD"));
         },
         u"10"},
        {"enumeration code, Alt+letter, Alt+'-' and Alt+'.'", &GridEditState::OpenEnum, 1, u"A",
         [] {
             AltKey('b');
             SendTextKey(Qt::Key_Minus, Qt::AltModifier, QStringLiteral("-"));
             SendTextKey(Qt::Key_Period, Qt::AltModifier, QStringLiteral("."));
         },
         u"Ab-"},
        {"enumeration code, a commit with '.' and a soft hyphen", &GridEditState::OpenEnum, 1, u"1",
         commit(u"2.3-x\u00AD"), u"123-x"},
        {"enumeration code, outside the BMP", &GridEditState::OpenEnum, 1, u"C",
         [&] {
             SendTextKey(Qt::Key_unknown, Qt::NoModifier, emoji);
             CommitText(emoji);
         },
         u"C"},
        // The same keys in the name beside it: no filter there.
        {"enumeration name, every way", &GridEditState::OpenEnum, 2, u"n",
         [&] {
             CommitText(QStringLiteral("a.b"));
             SendTextKey(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
             SendTextKey(Qt::Key_unknown, Qt::NoModifier, QString::fromUtf16(u"\u00AD"));
             SendTextKey(Qt::Key_unknown, Qt::NoModifier, emoji);
         },
         u"na.b@\u00AD\U0001F600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommandManager::GetInstance()->Clear();
        COpenGrid open = (this->*c.open)();
        CGrid* pGrid = open.pGrid;
        const QString cell = QString::fromUtf16(c.cell);
        pGrid->setTextMatrix(1, c.nCol, cell);
        pGrid->Select(1, c.nCol);
        Key(Qt::Key_F2);
        ASSERT_TRUE(pGrid->IsEditing());
        Key(Qt::Key_End);
        c.input();
        ASSERT_TRUE(pGrid->IsEditing());
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(pGrid->EditText(), text);
        Key(Qt::Key_Return);
        EXPECT_FALSE(pGrid->IsEditing());
        EXPECT_EQ(pGrid->TextMatrix(1, c.nCol), text);
        EXPECT_EQ(open.commandCount(), text == cell ? 0 : 1);
    }
}

// A paste into the open address keeps to the address's limit, as typing
// does: what fits of the pasted text goes in, and a paste into a full
// address adds nothing and records nothing.
TEST_F(GridEditState, APasteIntoAnOpenAddressKeepsToItsLimit)
{
    CommandManager::GetInstance()->Clear();
    COpenGrid open = OpenParam();
    CGrid* pGrid = open.pGrid;
    pGrid->setTextMatrix(1, PINFO_COL_ADDRESS, QStringLiteral("1234567"));
    pGrid->Select(1, PINFO_COL_ADDRESS);
    Key(Qt::Key_F2);
    Key(Qt::Key_End);
    QGuiApplication::clipboard()->setText(QStringLiteral("89AB"));
    editor_paste::PasteIntoOpenEditor(*pGrid, editor_paste::EWay::eCtrlV);
    if (pGrid->IsEditing())
        Key(Qt::Key_Return);
    EXPECT_EQ(pGrid->TextMatrix(1, PINFO_COL_ADDRESS), QStringLiteral("12345678"));
    EXPECT_EQ(open.commandCount(), 1);

    pGrid->Select(1, PINFO_COL_ADDRESS);
    Key(Qt::Key_F2);
    Key(Qt::Key_End);
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    editor_paste::PasteIntoOpenEditor(*pGrid, editor_paste::EWay::eCtrlV);
    EXPECT_TRUE(pGrid->IsEditing());
    Key(Qt::Key_Return);
    EXPECT_EQ(pGrid->TextMatrix(1, PINFO_COL_ADDRESS), QStringLiteral("12345678"));
    EXPECT_EQ(open.commandCount(), 1);
    QGuiApplication::clipboard()->clear();
}

// Each open cell keeps to its own column's limit, never to the one an
// earlier cell's editor had: after the address's editor (eight
// characters) was open, a paste into every other column of the parameter
// grid goes in whole, the name of a list's entry included.
TEST_F(GridEditState, APasteAfterTheAddressKeepsToItsOwnColumnsLimit)
{
    QString longestDetail;
    for (const unsigned id : {IDS_DETAIL_RANGE, IDS_DETAIL_STRUCT, IDS_DETAIL_ENUM})
        longestDetail = std::max(longestDetail, ParamInfoText(id), [](const QString& a, const QString& b) {
            return a.size() < b.size();
        });
    const struct {
        int nCol;
        QString pasted;
    } cases[] = {
        {PINFO_COL_DATATYPE, QStringLiteral("BIT_STRING4")},
        {3, QStringLiteral("COMMON_SETTINGS")},
        {4, QStringLiteral("Speed of the motor")},
        {5, QStringLiteral("Read and written")},
        {PINFO_COL_MIN_INC, QStringLiteral("0.0000001")},
        {PINFO_COL_ENG_UNIT, QStringLiteral("revolutions")},
        {PINFO_COL_DEFAULT, QStringLiteral("123456789")},
        {PINFO_COL_DETAIL, longestDetail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << c.nCol);
        CommandManager::GetInstance()->Clear();
        COpenGrid open = OpenParam();
        CGrid* pGrid = open.pGrid;
        pGrid->Select(1, PINFO_COL_ADDRESS);
        Key(Qt::Key_F2);
        ASSERT_TRUE(pGrid->IsEditing());
        Key(Qt::Key_Escape);
        pGrid->Select(1, c.nCol);
        Key(Qt::Key_F2);
        ASSERT_TRUE(pGrid->IsEditing());
        QGuiApplication::clipboard()->setText(c.pasted);
        editor_paste::PasteIntoOpenEditor(*pGrid, editor_paste::EWay::eCtrlV);
        if (pGrid->IsEditing())
            Key(Qt::Key_Return);
        EXPECT_EQ(pGrid->TextMatrix(1, c.nCol), c.pasted);
        EXPECT_EQ(open.commandCount(), 1);
    }
    QGuiApplication::clipboard()->clear();
}

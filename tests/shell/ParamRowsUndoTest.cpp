// Tools > Part/element batch creation > Parameter information in the
// window: a row the user typed, deleted from the grid's context menu and
// taken back with Ctrl+Z, comes back with what it showed; Ctrl+Y deletes it
// again and the next Ctrl+Z brings it back once more.
#include "OpenProfileTestSupport.h"

#include "paraminfo/DialogVXNETParam.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/resource/ResourceIds.h"

#include <QMenu>

using namespace window_test;

namespace {

class ParamRowsUndoTest : public OpenProfileTest
{
protected:
    // Where the user's keys go: to the grid, or to its open cell editor,
    // which has the focus then; the dialog's window is the active one.
    static QWidget* Input(CGrid* pGrid)
    {
        if (!pGrid->isActiveWindow()) {
            pGrid->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(pGrid->window())) << "the dialog's window is not active";
        }
        if (!pGrid->IsEditing()) {
            EXPECT_TRUE(FocusForKeys(pGrid)) << "the grid took no keyboard focus";
        }
        QWidget* pFocus = Focus();
        EXPECT_TRUE(pFocus && (pFocus == pGrid || pGrid->isAncestorOf(pFocus))) << "the keys would go elsewhere";
        return pFocus ? pFocus : pGrid;
    }
    static void Key(CGrid* pGrid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Input(pGrid), key, modifiers);
    }

    static void TypeIntoCell(CGrid* pGrid, int row, int col, const QString& text)
    {
        pGrid->Select(row, col);
        for (QChar ch : text)
            QTest::keyClick(Input(pGrid), ch.toLatin1());
        ASSERT_TRUE(pGrid->IsEditing()) << row << "," << col;
        Key(pGrid, Qt::Key_Return);
        ASSERT_EQ(pGrid->TextMatrix(row, col), text);
    }

    // A click on the cell, a right click on it, then the menu's delete item,
    // chosen by key.
    static void DeleteRowsFromMenu(CGrid* pGrid, int row, int col)
    {
        const QPoint at = pGrid->CellRect(row, col).center();
        QWidget* pTarget = pGrid->childAt(at);
        ASSERT_NE(pTarget, nullptr);
        QTest::mouseClick(pTarget, Qt::LeftButton, {}, pTarget->mapFrom(pGrid, at));
        ChooseInContextMenu(pGrid, at, LoadResourceString(IDS_PINFO_DELETE_ROWS_ITEM));
    }
};

}  // namespace

TEST_F(ParamRowsUndoTest, UndoOfDeleteRowsBringsBackTheTypedRow)
{
    Start();
    Frame()->UpdateCommandUI();
    QAction* pItem = Frame()->GetCommandAction(ID_PARAM_INFO_EDITOR);
    ASSERT_TRUE(pItem && pItem->isEnabled());
    CMessageRecorder messages;
    messages.m_arrAnswers = {IDYES};
    AnswerModal<DialogVXNETParam>([pItem] { pItem->trigger(); }, [&](DialogVXNETParam& dialog) {
        CGrid* pGrid = dialog.GetGrid();
        ASSERT_NO_FATAL_FAILURE(TypeIntoCell(pGrid, 1, 1, QStringLiteral("1A2B")));
        ASSERT_NO_FATAL_FAILURE(TypeIntoCell(pGrid, 1, 4, QStringLiteral("Speed")));
        const int nRows = pGrid->Rows();

        ASSERT_NO_FATAL_FAILURE(DeleteRowsFromMenu(pGrid, 1, 4));
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, IDS_PINFO_DELETE_ROWS);
        ASSERT_EQ(pGrid->Rows(), nRows - 1);
        EXPECT_TRUE(pGrid->TextMatrix(1, 4).isEmpty());

        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "undo" : "undo after redo");
            Key(pGrid, Qt::Key_Z, Qt::ControlModifier);
            ASSERT_EQ(pGrid->Rows(), nRows);
            EXPECT_EQ(pGrid->TextMatrix(1, 1), QStringLiteral("1A2B"));
            EXPECT_EQ(pGrid->TextMatrix(1, 4), QStringLiteral("Speed"));
            EXPECT_EQ(dialog.GetParamRow(0).strName, QStringLiteral("Speed"));
            if (round == 0) {
                Key(pGrid, Qt::Key_Y, Qt::ControlModifier);
                ASSERT_EQ(pGrid->Rows(), nRows - 1);
                EXPECT_TRUE(pGrid->TextMatrix(1, 4).isEmpty());
            }
        }
        // Only the two typed cells are left to take back.
        EXPECT_EQ(dialog.m_nCommandCount, 2);
        messages.m_arrAnswers = {IDYES};
        dialog.reject();
    });
}

// Three typed rows, the current cell on row 2: a right click on row 3 (on a
// cell or on its number), Delete Rows and Yes delete row 3, and the
// question names it; with all three selected it names the three.
TEST_F(ParamRowsUndoTest, DeleteRowsFromTheMenuDeletesTheRowRightClicked)
{
    Start();
    Frame()->UpdateCommandUI();
    QAction* pItem = Frame()->GetCommandAction(ID_PARAM_INFO_EDITOR);
    ASSERT_TRUE(pItem && pItem->isEnabled());
    CMessageRecorder messages;
    AnswerModal<DialogVXNETParam>([pItem] { pItem->trigger(); }, [&](DialogVXNETParam& dialog) {
        CGrid* pGrid = dialog.GetGrid();
        const QStringList names{"Speed", "Mode", "Offset"};
        for (int row = 1; row <= 3; ++row) {
            ASSERT_NO_FATAL_FAILURE(TypeIntoCell(pGrid, row, 1, QStringLiteral("1A2%1").arg(row)));
            ASSERT_NO_FATAL_FAILURE(TypeIntoCell(pGrid, row, 4, names[row - 1]));
        }
        for (const int col : {4, 0}) {
            SCOPED_TRACE(col == 0 ? "on the row's number" : "on a cell");
            const int nRows = pGrid->Rows();
            pGrid->Select(2, 4);
            messages.m_arrMessages.clear();
            messages.m_arrAnswers = {IDYES};
            ASSERT_NO_FATAL_FAILURE(ChooseInContextMenu(pGrid, pGrid->CellRect(3, col).center(),
                                                        LoadResourceString(IDS_PINFO_DELETE_ROWS_ITEM)));
            ASSERT_EQ(messages.m_arrMessages.size(), 1);
            EXPECT_EQ(messages.m_arrMessages[0].id, IDS_PINFO_DELETE_ROWS);
            EXPECT_EQ(FormatResourceMessage(messages.m_arrMessages[0].inserts, messages.m_arrMessages[0].id).toStdString(),
                      "The selected rows hold data (row 3). Delete them?");
            ASSERT_EQ(pGrid->Rows(), nRows - 1);
            EXPECT_EQ(pGrid->TextMatrix(1, 4), names[0]);
            EXPECT_EQ(pGrid->TextMatrix(2, 4), names[1]);
            EXPECT_NE(pGrid->TextMatrix(3, 4), names[2]);
            // Taken back for the second way.
            Key(pGrid, Qt::Key_Z, Qt::ControlModifier);
            ASSERT_EQ(pGrid->TextMatrix(3, 4), names[2]);
        }
        // Rows 1 to 3 selected, a right click inside: the question names
        // them all; No keeps them.
        pGrid->Select(1, 1, 3, 4);
        messages.m_arrMessages.clear();
        messages.m_arrAnswers = {IDNO};
        ASSERT_NO_FATAL_FAILURE(ChooseInContextMenu(pGrid, pGrid->CellRect(2, 4).center(),
                                                    LoadResourceString(IDS_PINFO_DELETE_ROWS_ITEM)));
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(FormatResourceMessage(messages.m_arrMessages[0].inserts, messages.m_arrMessages[0].id).toStdString(),
                  "The selected rows hold data (rows 1-3). Delete them?");
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(pGrid->TextMatrix(row, 4), names[row - 1]);
        messages.m_arrAnswers = {IDYES};
        dialog.reject();
    });
}

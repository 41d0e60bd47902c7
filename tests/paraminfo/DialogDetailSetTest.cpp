// The enumeration and range dialogs over their holders: opening, OK with
// its checks, Cancel, the typed-key rules, copy and paste through the
// clipboard, and the command history they leave to the parameter dialog.

#include "paraminfo/DialogEnumSet.h"
#include "paraminfo/DialogRangeSet.h"
#include "paraminfo/DialogVXNETParam.h"

#include "ParamMenuSupport.h"
#include "ParamTestSupport.h"
#include "editor/Command.h"
#include "paraminfo/ParamValidation.h"
#include "platform/Grid.h"
#include "platform/Message.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace param_test;

namespace {

// A command made before the sub-dialog opened; tells when it is undone.
class CEarlierCommand : public BaseCommand
{
public:
    explicit CEarlierCommand(int* pUndone) : m_pUndone(pUndone) {}
    bool Execute() override { return true; }
    bool Undo() override
    {
        ++*m_pUndone;
        return true;
    }

private:
    int* m_pUndone;
};

// The history as a count of commands on each stack, learnt by undoing and
// redoing on a manager that is left as it was.
struct CHistory {
    int nUndo = 0;
    int nRedo = 0;
};

class DetailDialogs : public CProgramTextsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CProgramTextsTest::SetUp());
        FillParamErrorCodeMap();
    }
    template <class D>
    static void Show(D& dialog)
    {
        dialog.OnInitDialog();
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // The user's edit of one cell, as the grid reports it.
    template <class D>
    static void Edit(D& dialog, int nRow, int nCol, const QString& text)
    {
        bool bCancel = false;
        dialog.BeforeEdit(nRow, nCol, &bCancel);
        ASSERT_FALSE(bCancel) << nRow << "," << nCol;
        dialog.GetGrid()->setTextMatrix(nRow, nCol, text);
        dialog.AfterEdit(nRow, nCol);
    }

    static void Key(CDetailSetDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* pInput = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.GetGrid();
        QTest::keyClick(pInput, key, modifiers);
    }

    // Types text into cell (nRow, nCol) of a shown dialog and confirms it.
    static void Type(CDetailSetDialog& dialog, int nRow, int nCol, const QString& text)
    {
        CGrid* pGrid = dialog.GetGrid();
        pGrid->Select(nRow, nCol);
        pGrid->setFocus();
        QWidget* pGridInput = QApplication::focusWidget() ? QApplication::focusWidget() : pGrid;
        QTest::keyClicks(pGridInput, text.left(1));
        QWidget* pEditor = QApplication::focusWidget();
        ASSERT_TRUE(pGrid->IsEditing());
        QTest::keyClicks(pEditor, text.mid(1));
        QTest::keyClick(pEditor, Qt::Key_Return);
    }

    static void SetClipboardText(const QString& text)
    {
        auto* pData = new QMimeData;
        pData->setText(text);
        QGuiApplication::clipboard()->setMimeData(pData);
    }

    static CHistory History()
    {
        CommandManager* pManager = CommandManager::GetInstance();
        CHistory history;
        while (pManager->CanUndo()) {
            pManager->Undo();
            ++history.nUndo;
        }
        for (int i = 0; i < history.nUndo; ++i)
            pManager->Redo();
        return history;
    }

    static int RedoCount()
    {
        CommandManager* pManager = CommandManager::GetInstance();
        int n = 0;
        while (pManager->CanRedo()) {
            pManager->Redo();
            ++n;
        }
        for (int i = 0; i < n; ++i)
            pManager->Undo();
        return n;
    }

    static QString Text(unsigned id, const QStringList& inserts = {}) { return FormatParamCheckText(id, inserts); }

};

QString S(const char* text)
{
    return QString::fromUtf8(text);
}

}  // namespace

// ---- enumeration --------------------------------------------------------------

TEST_F(DetailDialogs, EmptyEnumerationOpensWithTwoRowsAndKeepsTwoEntriesAfterCancel)
{
    DialogEnumSet holder;
    DialogEnumSetWindow dialog(&holder, nullptr);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetGrid()->Rows(), 3);
    EXPECT_EQ(dialog.windowTitle(), LoadResourceString(IDS_ENUM_TITLE));
    EXPECT_EQ(dialog.GetGrid()->TextMatrix(2, 0), S("2"));
    CMessageRecorder messages;
    dialog.OnCancel();
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(holder.m_arrEntries.size(), 2);
    for (const _ST_ENUM_INFO& entry : holder.m_arrEntries)
        EXPECT_TRUE(entry.strCode.isEmpty() && entry.strName.isEmpty());
}

TEST_F(DetailDialogs, EnumerationOkChecksTheGridAndDropsTrailingBlankEntries)
{
    const struct {
        std::vector<std::pair<const char*, const char*>> rows;
        unsigned nMessage;  // 0: accepted
        QStringList inserts;
        std::vector<std::pair<const char*, const char*>> entries;  // after an accepted OK
    } cases[] = {
        {{{"1", "a"}, {"", ""}, {"2", "b"}}, 63141, {"3"}, {}},
        {{{"1", "a"}, {"2", ""}}, 63325, {"2"}, {}},
        {{{"1", "a"}, {"2", "b"}, {"", ""}, {"", ""}}, 0, {}, {{"1", "a"}, {"2", "b"}}},
        {{{"", ""}, {"", ""}}, 63324, {}, {}},
    };
    for (const auto& c : cases) {
        CommandManager::GetInstance()->Clear();
        DialogEnumSet holder;
        holder.m_arrEntries = {{S("9"), S("old")}};
        DialogEnumSetWindow dialog(&holder, nullptr);
        dialog.OnInitDialog();
        CGrid* pGrid = dialog.GetGrid();
        pGrid->setRows(static_cast<int>(c.rows.size()) + 1);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            Edit(dialog, static_cast<int>(i + 1), 1, S(c.rows[i].first));
            Edit(dialog, static_cast<int>(i + 1), 2, S(c.rows[i].second));
        }
        CMessageRecorder messages;
        dialog.OnBnClickedOk();
        if (c.nMessage != 0) {
            ASSERT_EQ(messages.m_arrMessages.size(), 1);
            EXPECT_EQ(messages.m_arrMessages[0].text, Text(c.nMessage, c.inserts));
            if (c.nMessage != 63324) {  // the only failure that marks no cell
                EXPECT_EQ(pGrid->Col(), 0) << c.nMessage;
            }
            // Still open, with the entries as they were before OK.
            EXPECT_EQ(dialog.result(), 0);
            ASSERT_EQ(holder.m_arrEntries.size(), 1);
            EXPECT_EQ(holder.m_arrEntries[0].strName, S("old"));
            EXPECT_GT(dialog.m_nCommandCount, 0);
            continue;
        }
        EXPECT_TRUE(messages.m_arrMessages.isEmpty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(holder.m_arrEntries.size(), static_cast<qsizetype>(c.entries.size()));
        for (size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(holder.m_arrEntries[i].strCode, S(c.entries[i].first));
            EXPECT_EQ(holder.m_arrEntries[i].strName, S(c.entries[i].second));
        }
        // The dialog's commands left the history with it.
        EXPECT_EQ(dialog.m_nCommandCount, 0);
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    }
}

// The check refuses a filled entry after a blank one, so OK never meets a
// blank entry between filled ones; the trimming keeps such entries all the same.
TEST(DetailDialogRules, OnlyTrailingBlankEntriesAreDropped)
{
    QList<_ST_ENUM_INFO> entries = {{S("1"), S("a")}, {}, {S("2"), S("b")}, {}, {}};
    DialogEnumSetWindow::DropTrailingBlankEntries(entries);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[2].strName, S("b"));
    EXPECT_TRUE(entries[1].strCode.isEmpty() && entries[1].strName.isEmpty());
    entries = {{}, {}};
    DialogEnumSetWindow::DropTrailingBlankEntries(entries);
    EXPECT_TRUE(entries.isEmpty());
}

TEST_F(DetailDialogs, CodeColumnTakesOnlyCodeCharacters)
{
    DialogEnumSet holder;
    DialogEnumSetWindow dialog(&holder, nullptr);
    Show(dialog);
    const struct {
        const char* typed;
        const char* cell;
    } cases[] = {{"1.5", "15"}, {"1 2", "12"}, {"+3", "3"}, {"0x1F", "0x1F"}};
    for (const auto& c : cases) {
        Type(dialog, 1, 1, S(c.typed));
        EXPECT_EQ(dialog.GetGrid()->TextMatrix(1, 1), S(c.cell)) << c.typed;
    }
    // The name column takes every key.
    Type(dialog, 1, 2, S("a.b +"));
    EXPECT_EQ(dialog.GetGrid()->TextMatrix(1, 2), S("a.b +"));

    // A pasted code must pass the same characters.
    SetClipboardText(S("1.5"));
    dialog.GetGrid()->Select(1, 1);
    Key(dialog, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.GetGrid()->TextMatrix(1, 1), S("0x1F"));
}

TEST_F(DetailDialogs, EnumerationPasteFillsTheSelectionAndStopsAtTheLastRow)
{
    DialogEnumSet holder;
    holder.m_arrEntries = {{S("1"), S("a")}, {S("2"), S("b")}, {S("3"), S("c")}, {S("4"), S("d")}};
    DialogEnumSetWindow dialog(&holder, nullptr);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();

    // One copied value over 3 × 2 cells: all six, one command.
    pGrid->Select(1, 1);
    Key(dialog, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), S("1\r\n"));
    pGrid->Select(2, 1, 4, 2);
    Key(dialog, Qt::Key_V, Qt::ControlModifier);
    for (int r = 2; r <= 4; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(pGrid->TextMatrix(r, c), S("1")) << r << "," << c;
    EXPECT_EQ(dialog.m_nCommandCount, 1);
    Key(dialog, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pGrid->TextMatrix(3, 2), S("c"));

    // Five lines at the second-to-last row write the two rows there are.
    SetClipboardText(S("v\r\nw\r\nx\r\ny\r\nz\r\n"));
    pGrid->Select(3, 2);
    Key(dialog, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pGrid->Rows(), 5);
    EXPECT_EQ(pGrid->TextMatrix(2, 2), S("b"));
    EXPECT_EQ(pGrid->TextMatrix(3, 2), S("v"));
    EXPECT_EQ(pGrid->TextMatrix(4, 2), S("w"));
}

// A name of two lines has a row tall enough for both as drawn, from the
// opening on and when pasted into a row of one line; a one-line row keeps
// one line, and the pasted row is one line again after Undo.
TEST_F(DetailDialogs, EnumerationRowsAreAsTallAsTheirNames)
{
    DialogEnumSet holder;
    holder.m_arrEntries = {{S("1"), S("first\r\nsecond")}, {S("2"), S("one")}, {S("3"), S("c")}};
    DialogEnumSetWindow dialog(&holder, nullptr);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    const int lineSpacing = QFontMetrics(pGrid->font()).lineSpacing();
    EXPECT_GE(pGrid->RowHeight(1), pGrid->TextRowHeight(2));
    EXPECT_GE(pGrid->CellRect(1, 2).height(), 2 * lineSpacing);
    EXPECT_LT(pGrid->RowHeight(2), pGrid->TextRowHeight(2));

    SetClipboardText(S("\"a\r\nb\"\r\n"));
    pGrid->Select(3, 2);
    Key(dialog, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(pGrid->TextMatrix(3, 2), S("a\r\nb"));
    EXPECT_GE(pGrid->RowHeight(3), pGrid->TextRowHeight(2));
    EXPECT_GE(pGrid->CellRect(3, 2).height(), 2 * lineSpacing);

    Key(dialog, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(pGrid->TextMatrix(3, 2), S("c"));
    EXPECT_EQ(pGrid->RowHeight(3), pGrid->RowHeight(2));
    EXPECT_LT(pGrid->CellRect(3, 2).height(), 2 * lineSpacing);
}

TEST_F(DetailDialogs, NamesSurviveCopyAndPaste)
{
    DialogEnumSet holder;
    holder.m_arrEntries = {{S("1"), S("x\r\ny")}, {S("2"), S("\"\"")}, {S("3"), S("c")}, {S("4"), S("d")}};
    DialogEnumSetWindow dialog(&holder, nullptr);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();

    pGrid->Select(1, 2);
    Key(dialog, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), S("\"x\r\ny\"\r\n"));
    pGrid->Select(3, 2);
    Key(dialog, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pGrid->TextMatrix(3, 2), S("x\r\ny"));

    pGrid->Select(2, 2);
    Key(dialog, Qt::Key_C, Qt::ControlModifier);
    pGrid->Select(4, 2);
    Key(dialog, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pGrid->TextMatrix(4, 2), S("\"\""));

    // Whole rows travel as one block.
    pGrid->Select(1, 1, 2, 2);
    Key(dialog, Qt::Key_C, Qt::ControlModifier);
    pGrid->Select(3, 1);
    Key(dialog, Qt::Key_V, Qt::ControlModifier);
    for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(pGrid->TextMatrix(3, c), pGrid->TextMatrix(1, c));
        EXPECT_EQ(pGrid->TextMatrix(4, c), pGrid->TextMatrix(2, c));
    }
}

TEST_F(DetailDialogs, PasteWithoutTextDoesNothingAndAnEmptyTextClears)
{
    DialogEnumSet holder;
    holder.m_arrEntries = {{S("1"), S("a")}, {S("2"), S("b")}};
    DialogEnumSetWindow dialog(&holder, nullptr);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    pGrid->Select(1, 1, 2, 2);

    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    Key(dialog, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pGrid->TextMatrix(1, 2), S("a"));
    EXPECT_EQ(dialog.m_nCommandCount, 0);

    SetClipboardText(QString());
    Key(dialog, Qt::Key_V, Qt::ControlModifier);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_TRUE(pGrid->TextMatrix(r, c).isEmpty()) << r << "," << c;
    EXPECT_EQ(dialog.m_nCommandCount, 1);
}

TEST_F(DetailDialogs, EnumerationRowsAndClearing)
{
    DialogEnumSet holder;
    holder.m_arrEntries = {{S("1"), S("a")}, {S("2"), S("b")}};
    DialogEnumSetWindow dialog(&holder, nullptr);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    CMessageRecorder messages;

    // Delete on one cell: one command; on a cell already empty, none.
    pGrid->Select(1, 2);
    Key(dialog, Qt::Key_Delete);
    EXPECT_TRUE(pGrid->TextMatrix(1, 2).isEmpty());
    pGrid->Select(1, 2);
    Key(dialog, Qt::Key_Delete);
    EXPECT_EQ(dialog.m_nCommandCount, 1);

    // Whole rows ask first; No keeps them.
    messages.m_arrAnswers = {IDNO, IDYES};
    pGrid->Select(2, 1, 2, 2);
    Key(dialog, Qt::Key_Delete);
    EXPECT_EQ(pGrid->TextMatrix(2, 2), S("b"));
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    EXPECT_EQ(messages.m_arrMessages[0].id, IDS_ENUM_CLEAR_ROW);
    EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{S("2")});
    Key(dialog, Qt::Key_Delete);
    EXPECT_TRUE(pGrid->TextMatrix(2, 1).isEmpty() && pGrid->TextMatrix(2, 2).isEmpty());
    EXPECT_EQ(pGrid->Rows(), 3);

    // Rows from the context menu's commands: appended with no cell under
    // the mouse, deleted with a question when they hold text.
    dialog.m_nMouseRow = dialog.m_nMouseCol = -1;
    dialog.InsertRows();
    EXPECT_EQ(pGrid->Rows(), 4);
    EXPECT_EQ(pGrid->TextMatrix(3, 0), S("3"));
    messages.m_arrAnswers = {IDYES};
    pGrid->Select(1, 1, 3, 1);
    const int nAsked = static_cast<int>(messages.m_arrMessages.size());
    dialog.DeleteRows();
    EXPECT_EQ(messages.m_arrMessages.size(), nAsked + 1);
    EXPECT_EQ(pGrid->Rows(), 1);
    Key(dialog, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pGrid->Rows(), 4);
    EXPECT_EQ(pGrid->TextMatrix(1, 1), S("1"));
}

TEST_F(DetailDialogs, RightClickMenuInsertsARowAtTheRowUnderTheMouse)
{
    DialogEnumSet holder;
    holder.m_arrEntries = {{S("1"), S("a")}, {S("2"), S("b")}};
    DialogEnumSetWindow dialog(&holder, nullptr);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    pGrid->Select(2, 1);
    const QPoint point = pGrid->CellRect(2, 1).center();
    QWidget* pTarget = pGrid->childAt(point);
    ASSERT_NE(pTarget, nullptr);

    QStringList texts;
    QList<bool> enabled;
    QTimer::singleShot(100, [&]() {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        for (QAction* pAction : pMenu->actions()) {
            texts << pAction->text();
            enabled << pAction->isEnabled();
        }
        QTest::keyClick(pMenu, Qt::Key_Down);
        QTest::keyClick(pMenu, Qt::Key_Return);
    });
    // Through the dialog's window, as the platform delivers a click: only
    // then does the press bring the context-menu event that opens the menu
    // (a click sent to the widget itself brings none). The menu runs its own
    // loop, so the row is in when the click returns.
    QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, pGrid->mapTo(&dialog, point));
    EXPECT_EQ(pGrid->Rows(), 4);
    EXPECT_EQ(texts, (QStringList{LoadResourceString(IDS_ENUM_INSERT_ROWS), LoadResourceString(IDS_ENUM_DELETE_ROWS)}));
    EXPECT_EQ(enabled, (QList<bool>{true, true}));
    EXPECT_EQ(dialog.m_nMouseRow, 2);
    EXPECT_TRUE(pGrid->TextMatrix(2, 1).isEmpty());
    EXPECT_EQ(pGrid->TextMatrix(3, 2), S("b"));
    EXPECT_EQ(pGrid->TextMatrix(3, 0), S("3"));
    EXPECT_EQ(dialog.m_nCommandCount, 1);
}

// The rows a right click's Delete Rows deletes are those where the click
// was made: with the current cell on entry 2, a right click on entry 3 (on
// a cell or on its number) and Yes delete entry 3, and the question names it.
TEST_F(DetailDialogs, DeleteRowsFromTheMenuDeletesTheRowRightClicked)
{
    for (const int col : {1, 0}) {
        SCOPED_TRACE(col == 0 ? "on the row's number" : "on a cell");
        DialogEnumSet holder;
        holder.m_arrEntries = {{S("1"), S("a")}, {S("2"), S("b")}, {S("3"), S("c")}};
        DialogEnumSetWindow dialog(&holder, nullptr);
        Show(dialog);
        CGrid* pGrid = dialog.GetGrid();
        ASSERT_EQ(pGrid->Rows(), 4);
        pGrid->Select(2, 2);
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        ASSERT_TRUE(ChooseInContextMenu(pGrid, pGrid->CellRect(3, col).center(),
                                        LoadResourceString(IDS_ENUM_DELETE_ROWS)));
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, IDS_ENUM_DELETE_QUESTION);
        EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{S("row 3")});
        ASSERT_EQ(pGrid->Rows(), 3);
        EXPECT_EQ(pGrid->TextMatrix(1, 2), S("a"));
        EXPECT_EQ(pGrid->TextMatrix(2, 2), S("b"));
    }
}

// ---- history with the parameter dialog -----------------------------------------

TEST_F(DetailDialogs, CtrlZInsideReachesOnlyTheDialogsOwnCommands)
{
    int nUndone = 0;
    CommandManager::GetInstance()->Execute(new CEarlierCommand(&nUndone));
    DialogEnumSet holder;
    DialogEnumSetWindow dialog(&holder, nullptr);
    Show(dialog);
    Key(dialog, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(nUndone, 0);

    Edit(dialog, 1, 2, S("n"));
    Key(dialog, Qt::Key_Z, Qt::ControlModifier);
    Key(dialog, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(nUndone, 0);
    EXPECT_TRUE(dialog.GetGrid()->TextMatrix(1, 2).isEmpty());
    Key(dialog, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(dialog.GetGrid()->TextMatrix(1, 2), S("n"));

    // Everything undone: Cancel asks nothing and empties the redo stack.
    Key(dialog, Qt::Key_Z, Qt::ControlModifier);
    CMessageRecorder messages;
    Key(dialog, Qt::Key_Escape);
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(CommandManager::GetInstance()->CanRedo());
    EXPECT_EQ(History().nUndo, 1);
}

// A command undone outside waits on the redo stack: Ctrl+Y inside redoes
// only what the dialog's own Ctrl+Z took back, in both dialogs.
TEST_F(DetailDialogs, CtrlYInsideReachesOnlyTheDialogsOwnCommands)
{
    const auto check = [](CDetailSetDialog& dialog, int nCol) {
        CommandManager* pManager = CommandManager::GetInstance();
        pManager->Clear();
        int nUndone = 0;
        pManager->Execute(new CEarlierCommand(&nUndone));
        pManager->Undo();
        Show(dialog);
        Key(dialog, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_FALSE(pManager->CanUndo());
        EXPECT_TRUE(pManager->CanRedo());
        EXPECT_EQ(dialog.m_nCommandCount, 0);

        // Its own typing still comes back, once.
        Type(dialog, 1, nCol, S("7"));
        Key(dialog, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(dialog.GetGrid()->TextMatrix(1, nCol).isEmpty());
        Key(dialog, Qt::Key_Y, Qt::ControlModifier);
        Key(dialog, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(dialog.GetGrid()->TextMatrix(1, nCol), S("7"));
        EXPECT_EQ(dialog.m_nCommandCount, 1);
        EXPECT_EQ(History().nUndo, 1);
    };
    {
        SCOPED_TRACE("enumeration");
        DialogEnumSet holder;
        DialogEnumSetWindow dialog(&holder, nullptr);
        check(dialog, 1);
    }
    {
        SCOPED_TRACE("range");
        DialogRangeSet holder;
        DialogRangeSetWindow dialog(&holder, nullptr);
        check(dialog, 1);
    }
}

TEST_F(DetailDialogs, ParameterCellButtonRunsTheDialogsAndCancelLeavesItsHistory)
{
    CParamProfile p;
    CTestFrame frame;
    frame.pProfile = &p.profile;
    DialogVXNETParam param(16, &frame);
    param.OnInitDialog();
    param.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&param));
    auto editParam = [&](int nRow, int nCol, const QString& text) {
        bool bCancel = false;
        param.OnBeforeEdit(nRow, nCol, &bCancel);
        param.GetGrid()->setTextMatrix(nRow, nCol, text);
        param.OnAfterEdit(nRow, nCol);
    };
    editParam(1, 4, S("Speed"));
    editParam(1, 9, ParamInfoText(IDS_DETAIL_ENUM));
    editParam(1, 5, S("comment"));
    CommandManager::GetInstance()->Undo();  // the comment waits on the redo stack
    ASSERT_NE(param.m_rows.m_arrRows[0].pEnumDlg, nullptr);
    const CHistory before = History();
    const int nRedoBefore = RedoCount();

    // Cancel with Yes after two edits.
    bool bRan = false;
    CMessageRecorder messages;
    messages.m_arrAnswers = {IDYES};
    QTimer::singleShot(0, [&]() {
        auto* pDialog = qobject_cast<DialogEnumSetWindow*>(QApplication::activeModalWidget());
        if (!pDialog)
            return;
        bRan = true;
        // Neither this dialog nor the parameter dialog below undoes here.
        QTest::keyClick(pDialog->GetGrid(), Qt::Key_Z, Qt::ControlModifier);
        Edit(*pDialog, 1, 1, S("1"));
        Edit(*pDialog, 1, 2, S("one"));
        pDialog->GetCancelButton()->click();
    });
    param.OnCellButtonClick(1, PINFO_COL_BUTTON);
    ASSERT_TRUE(bRan);
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    EXPECT_EQ(messages.m_arrMessages[0].id, IDS_DETAIL_CANCEL_QUESTION);
    EXPECT_EQ(History().nUndo, before.nUndo);
    EXPECT_EQ(RedoCount(), nRedoBefore);
    EXPECT_EQ(param.m_rows.m_arrRows[0].pEnumDlg->m_arrEntries.size(), 2);

    // OK takes the entries; the whole history goes.
    bRan = false;
    QTimer::singleShot(0, [&]() {
        auto* pDialog = qobject_cast<DialogEnumSetWindow*>(QApplication::activeModalWidget());
        if (!pDialog)
            return;
        bRan = true;
        Edit(*pDialog, 1, 1, S("1"));
        Edit(*pDialog, 1, 2, S("one"));
        pDialog->GetOkButton()->click();
    });
    param.OnCellButtonClick(1, PINFO_COL_BUTTON);
    ASSERT_TRUE(bRan);
    const QList<_ST_ENUM_INFO>& entries = param.m_rows.m_arrRows[0].pEnumDlg->m_arrEntries;
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].strName, S("one"));
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    EXPECT_FALSE(CommandManager::GetInstance()->CanRedo());

    // The range dialog opens from a range row.
    editParam(2, 9, ParamInfoText(IDS_DETAIL_RANGE));
    bRan = false;
    QTimer::singleShot(0, [&]() {
        auto* pDialog = qobject_cast<DialogRangeSetWindow*>(QApplication::activeModalWidget());
        if (!pDialog)
            return;
        bRan = true;
        Edit(*pDialog, 1, 1, S("0"));
        Edit(*pDialog, 1, 2, S("7"));
        pDialog->GetOkButton()->click();
    });
    param.OnCellButtonClick(2, PINFO_COL_BUTTON);
    ASSERT_TRUE(bRan);
    EXPECT_EQ(param.m_rows.m_arrRows[1].pRangeDlg->GetLowerBound(), S("0"));
    EXPECT_EQ(param.m_rows.m_arrRows[1].pRangeDlg->GetUpperBound(), S("7"));
}

// ---- range ------------------------------------------------------------------------

TEST_F(DetailDialogs, RangeOkChecksTheBoundsAndCancelKeepsTheOwnersRange)
{
    const struct {
        const char* lower;
        const char* upper;
        unsigned nMessage;
        QStringList inserts;
        std::vector<std::pair<int, int>> marked;
    } cases[] = {
        {"10", "", 63222, {}, {{1, 2}}},
        {"", "10", 63222, {}, {{1, 1}}},
        {"10", "5", 63352, {"1"}, {{1, 1}, {1, 2}}},
        {"5", "10", 0, {}, {}},
        {"", "", 0, {}, {}},
    };
    for (const auto& c : cases) {
        CommandManager::GetInstance()->Clear();
        DialogRangeSet holder;
        holder.SetLowerBound(S("1"));
        holder.SetUpperBound(S("2"));
        DialogRangeSetWindow dialog(&holder, nullptr);
        dialog.OnInitDialog();
        Edit(dialog, 1, 1, S(c.lower));
        Edit(dialog, 1, 2, S(c.upper));
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDOK, IDYES};
        dialog.OnBnClickedOk();
        if (c.nMessage == 0) {
            EXPECT_TRUE(messages.m_arrMessages.isEmpty()) << c.lower << "/" << c.upper;
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(holder.GetLowerBound(), S(c.lower));
            EXPECT_EQ(holder.GetUpperBound(), S(c.upper));
            EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
            continue;
        }
        ASSERT_EQ(messages.m_arrMessages.size(), 1) << c.lower << "/" << c.upper;
        EXPECT_EQ(messages.m_arrMessages[0].text, Text(c.nMessage, c.inserts));
        EXPECT_EQ(dialog.GetGrid()->Col(), 0) << c.lower << "/" << c.upper;
        for (const auto& [r, col] : c.marked)
            EXPECT_EQ(dialog.GetCellBackColor(r, col), DETAIL_CELL_RED) << c.lower << "/" << c.upper;
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(holder.GetLowerBound(), S("1"));
        // Cancel after the refused OK: asked, and the owner's range is as
        // it was before the dialog opened.
        dialog.OnCancel();
        EXPECT_EQ(messages.m_arrMessages.size(), 2);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(holder.GetLowerBound(), S("1"));
        EXPECT_EQ(holder.GetUpperBound(), S("2"));
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    }
}

TEST_F(DetailDialogs, RangeColumnThreeFollowsTypingAndUndo)
{
    DialogRangeSet holder;
    DialogRangeSetWindow dialog(&holder, nullptr);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    EXPECT_TRUE(pGrid->TextMatrix(1, 3).isEmpty());
    EXPECT_EQ(dialog.GetCellBackColor(1, 3), DETAIL_CELL_GREY);
    const QString between = LoadResourceString(IDS_RANGE_BETWEEN);

    Type(dialog, 1, 1, S("0"));
    EXPECT_EQ(pGrid->TextMatrix(1, 3), S("0") + between);
    // Enter neither opened an editor nor left the one data row.
    EXPECT_FALSE(pGrid->IsEditing());
    EXPECT_EQ(pGrid->Row(), 1);
    Type(dialog, 1, 2, S("1.5"));
    EXPECT_EQ(pGrid->TextMatrix(1, 2), S("15"));
    EXPECT_EQ(pGrid->TextMatrix(1, 3), S("0") + between + S("15"));

    Key(dialog, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pGrid->TextMatrix(1, 1), S("0"));
    EXPECT_TRUE(pGrid->TextMatrix(1, 2).isEmpty());
    EXPECT_EQ(pGrid->TextMatrix(1, 3), S("0") + between);
    EXPECT_EQ(pGrid->TextMatrix(1, 0), S("1"));

    // Column 3 takes no edit.
    bool bCancel = false;
    dialog.BeforeEdit(1, 3, &bCancel);
    EXPECT_TRUE(bCancel);
}

// Showing the bounds is no edit: the opening records nothing, Escape asks
// nothing, and undo never reaches below what the user typed.
TEST_F(DetailDialogs, RangeOpenedOnABoundedRowRecordsNothing)
{
    DialogRangeSet holder;
    holder.SetLowerBound(S("0"));
    holder.SetUpperBound(S("100"));
    const QString between = LoadResourceString(IDS_RANGE_BETWEEN);
    for (const bool bTyping : {false, true}) {
        SCOPED_TRACE(bTyping ? "typed and undone" : "opened and left");
        CommandManager::GetInstance()->Clear();
        DialogRangeSetWindow dialog(&holder, nullptr);
        Show(dialog);
        CGrid* pGrid = dialog.GetGrid();
        EXPECT_EQ(pGrid->TextMatrix(1, 3), S("0") + between + S("100"));
        EXPECT_EQ(dialog.m_nCommandCount, 0);
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
        if (bTyping) {
            Type(dialog, 1, 1, S("7"));
            EXPECT_EQ(dialog.m_nCommandCount, 1);
            Key(dialog, Qt::Key_Z, Qt::ControlModifier);
            Key(dialog, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(pGrid->TextMatrix(1, 1), S("0"));
            EXPECT_EQ(pGrid->TextMatrix(1, 3), S("0") + between + S("100"));
            EXPECT_EQ(dialog.m_nCommandCount, 0);
        }
        CMessageRecorder messages;
        Key(dialog, Qt::Key_Escape);
        EXPECT_TRUE(messages.m_arrMessages.isEmpty());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(holder.GetLowerBound(), S("0"));
        EXPECT_EQ(holder.GetUpperBound(), S("100"));
    }
}

TEST_F(DetailDialogs, RangePasteWritesOnlyBoundsThatPass)
{
    DialogRangeSet holder;
    DialogRangeSetWindow dialog(&holder, nullptr);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    const QString between = LoadResourceString(IDS_RANGE_BETWEEN);

    SetClipboardText(S("10\t20\r\n"));
    pGrid->Select(1, 1);
    Key(dialog, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pGrid->TextMatrix(1, 1), S("10"));
    EXPECT_EQ(pGrid->TextMatrix(1, 2), S("20"));
    EXPECT_EQ(pGrid->TextMatrix(1, 3), S("10") + between + S("20"));
    EXPECT_EQ(dialog.m_nCommandCount, 1);

    SetClipboardText(S("7"));
    pGrid->Select(1, 1, 1, 3);
    Key(dialog, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pGrid->TextMatrix(1, 1), S("7"));
    EXPECT_EQ(pGrid->TextMatrix(1, 2), S("7"));
    EXPECT_EQ(pGrid->TextMatrix(1, 3), S("7") + between + S("7"));

    for (const char* refused : {"1.5", "1 5"}) {
        SetClipboardText(S(refused));
        pGrid->Select(1, 2);
        Key(dialog, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(pGrid->TextMatrix(1, 2), S("7")) << refused;
    }

    // Cut empties the bounds and column 3 with them.
    pGrid->Select(1, 1, 1, 2);
    Key(dialog, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), S("7\t7\r\n"));
    EXPECT_TRUE(pGrid->TextMatrix(1, 1).isEmpty() && pGrid->TextMatrix(1, 2).isEmpty());
    EXPECT_TRUE(pGrid->TextMatrix(1, 3).isEmpty());
}

// ---- what no profile file can hold ----------------------------------------------

// Ctrl+V into an open cell editor that holds such a character already (as
// an input method or a drop puts it): the cell takes the editor's text with
// the clipboard's, both without the characters, and one message counts
// what was left out of the cell.
TEST_F(DetailDialogs, APasteIntoAnOpenEditorLeavesOutWhatNoFileCanHoldAndSaysItOnce)
{
    DialogEnumSet enumHolder;
    DialogEnumSetWindow enumDialog(&enumHolder, nullptr);
    DialogRangeSet rangeHolder;
    DialogRangeSetWindow rangeDialog(&rangeHolder, nullptr);
    const struct {
        CDetailSetDialog* pDialog;
        int nCol;
    } grids[] = {{&enumDialog, 2}, {&rangeDialog, 1}};
    for (const auto& g : grids) {
        CDetailSetDialog& dialog = *g.pDialog;
        SCOPED_TRACE(g.nCol);
        Show(dialog);
        CGrid* pGrid = dialog.GetGrid();
        pGrid->Select(1, g.nCol);
        pGrid->setFocus();
        Key(dialog, Qt::Key_F2);
        auto* pEditor = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
        ASSERT_NE(pEditor, nullptr);
        pEditor->selectAll();
        pEditor->insertPlainText(S("1\x0b" "2"));
        SetClipboardText(S("3\x01" "4"));
        CMessageRecorder messages;
        Key(dialog, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(pGrid->IsEditing());  // open again for typing
        EXPECT_EQ(pGrid->TextMatrix(1, g.nCol), S("1234"));
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].inserts, (QStringList{S("2"), S("U+0001")}));
        pGrid->CancelEdit();
        dialog.hide();
    }
}

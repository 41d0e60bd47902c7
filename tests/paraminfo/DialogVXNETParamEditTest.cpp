// Editing the parameter grid, OK and Cancel, driven offscreen: typed keys,
// cell states, detail kinds with their question and undo, the command
// history the dialog leaves behind, and what OK writes into the profile.

#include "paraminfo/DialogVXNETParam.h"

#include "ParamTestSupport.h"
#include "editor/Command.h"
#include "paraminfo/ParamWriting.h"
#include "paraminfo/DialogEnumSet.h"
#include "paraminfo/DialogStructSet.h"
#include "platform/Grid.h"
#include "platform/Message.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

using namespace param_test;

namespace {

// A command of the main window: tells when it is undone or deleted.
class CMainWindowCommand : public BaseCommand
{
public:
    // The two counters are only borrowed. They must outlive the command, which the manager may
    // hold on its undo or redo side long after the test handed it over.
    CMainWindowCommand(int* pUndone, int* pDeleted) : m_pUndone(pUndone), m_pDeleted(pDeleted) {}
    // Deletion is counted apart from undoing, so a test can tell a command that was taken back
    // from one that was thrown out of the history without being undone.
    ~CMainWindowCommand() override { ++*m_pDeleted; }
    bool Execute() override { return true; }
    bool Undo() override
    {
        ++*m_pUndone;
        return true;
    }

private:
    int* m_pUndone;
    int* m_pDeleted;
};

// A range holder whose window the user confirms.
class CConfirmedRange : public DialogRangeSet
{
public:
    using DialogRangeSet::DialogRangeSet;
    // No window opens here. The answer is IDOK at once, so OnCellButtonClick runs straight through
    // its OK path without a nested event loop, and nRuns shows how often the window was asked for.
    int DoModal() override
    {
        ++nRuns;
        return IDOK;
    }
    int nRuns = 0;
};

// A frame whose tree refuses the n-th new part: the generation fails midway.
// Fails the nFailAt-th question OK asks of the frame while its write stands
// on copies (the service its check needs).
class CFailingFrame : public CTestFrame
{
public:
    CCommonUtility* GetCommonUtility() override
    {
        // The count is raised before it is compared, so nFailAt = 1 fails the very first question.
        // As the count only grows from 0, nFailAt = -1 turns the refusal off.
        if (++nAsked == nFailAt)
            throw std::runtime_error("the frame refused the service");
        return CTestFrame::GetCommonUtility();
    }
    int nAsked = 0;
    int nFailAt = 1;
};

// The dialog keeps pointers to the frame and to m_bParamModified, so both live in the fixture and
// outlast the dialog a test opens. Grid rows count from 1, because row 0 holds the captions, while
// m_arrRows counts from 0: grid row 1 is m_arrRows[0].
class ParamEditing : public CProgramTextsTest
{
protected:
    // Opens and shows the dialog over the profile.
    std::unique_ptr<DialogVXNETParam> Open(CParamProfile& p, CTestFrame* pFrame = nullptr)
    {
        CTestFrame* pUsed = pFrame ? pFrame : &m_frame;
        // The profile has to hang in the frame before OnInitDialog runs, as the dialog reads its
        // rows from there while it opens. A frame passed in must stay alive as long as the
        // returned dialog.
        pUsed->pProfile = &p.profile;
        auto pDialog = std::make_unique<DialogVXNETParam>(16, pUsed, &m_bParamModified);
        // The initialisation is called by hand and the window shown without a modal loop, so
        // control comes back to the test with the dialog open.
        pDialog->OnInitDialog();
        pDialog->show();
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and this function
        // has to return the dialog.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pDialog.get()));
        return pDialog;
    }

    // The user's edit of one cell, as the grid reports it.
    static void Edit(DialogVXNETParam& dialog, int nRow, int nCol, const QString& text)
    {
        // The three steps keep the grid's order: the dialog may refuse first, then the text
        // changes, then OnAfterEdit works with the new text already in the cell. A failing ASSERT
        // leaves only this helper, not the test that called it, so the following edits would still
        // run.
        bool bCancel = false;
        dialog.OnBeforeEdit(nRow, nCol, &bCancel);
        ASSERT_FALSE(bCancel) << nRow << "," << nCol;
        dialog.GetGrid()->setTextMatrix(nRow, nCol, text);
        dialog.OnAfterEdit(nRow, nCol);
    }

    // The cells are filled one after the other through Edit, so each change goes through the
    // dialog's own checks and enters its command history just as a user's typing would.
    static void TypeRow(DialogVXNETParam& dialog, int nRow, const char* address, const char* type,
                        const char* category, const char* name)
    {
        Edit(dialog, nRow, 1, QString::fromLatin1(address));
        Edit(dialog, nRow, 2, QString::fromLatin1(type));
        Edit(dialog, nRow, 3, QString::fromLatin1(category));
        Edit(dialog, nRow, 4, QString::fromLatin1(name));
    }

    static void Key(DialogVXNETParam& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        dialog.GetGrid()->setFocus();
        // The grid may pass its focus on to an inner widget, and a key sent to the grid itself
        // would then miss the one that handles input. The key therefore goes to whatever holds the
        // focus after setFocus, and to the grid only if nothing does.
        QWidget* pInput = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.GetGrid();
        QTest::keyClick(pInput, key, modifiers);
    }

    // The detail column holds texts from the resources, so the tests enter and compare the loaded
    // text of an id instead of a fixed wording.
    static QString Caption(unsigned id) { return ParamInfoText(id); }

    CTestFrame m_frame;
    // Written by the dialog through the pointer given in Open. It stays 0 while OK is declined or
    // fails, and becomes 1 once OK has written or a sub-dialog's OK has cleared the main window's
    // commands.
    int m_bParamModified = 0;
};

}  // namespace

TEST_F(ParamEditing, TypedKeysFollowTheColumnRules)
{
    CParamProfile p;
    auto pDialog = Open(p);
    CGrid* pGrid = pDialog->GetGrid();
    pGrid->Select(1, 1);
    pGrid->setFocus();
    QWidget* pGridInput = QApplication::focusWidget() ? QApplication::focusWidget() : pGrid;
    // The first key opens the cell's editor and is also its first character. The editor is another
    // widget, so the focus has to be read again before the next key is sent.
    QTest::keyClick(pGridInput, Qt::Key_A);
    QWidget* pEditor = QApplication::focusWidget();
    ASSERT_NE(pEditor, pGrid);
    QTest::keyClick(pEditor, Qt::Key_1);
    // G is no hexadecimal digit and is swallowed: the keys A, 1, G leave A1 in the address cell.
    // Return then takes the text over and moves on to row 2.
    QTest::keyClick(pEditor, Qt::Key_G);
    QTest::keyClick(pEditor, Qt::Key_Return);
    EXPECT_EQ(pGrid->TextMatrix(1, 1), QStringLiteral("A1"));
    EXPECT_EQ(pGrid->Row(), 2);
    // The whole typed text is one command, not one for each key, so a single Ctrl+Z takes it back.
    EXPECT_EQ(pDialog->m_nCommandCount, 1);

    // OnKeyPressEdit changes the key through its pointer, and 0 means the key is swallowed. In
    // column 1 an f becomes F and a z becomes 0. A point is taken in column 6 but not in column 8,
    // which does take a minus sign.
    const struct {
        int col;
        char key;
        short expected;
    } keys[] = {{1, 'f', 'F'}, {1, 'z', 0}, {6, '.', '.'}, {8, '.', 0}, {8, '-', '-'}, {4, '.', '.'},
                // A TAB (an input method's) stays out of the one-line category
                // and unit, as in the work view; the name and comment are
                // free text.
                {3, '\t', 0}, {7, '\t', 0}, {4, '\t', '\t'}, {5, '\t', '\t'}};
    for (const auto& k : keys) {
        // A copy for each case, since the call overwrites the key and the table is const.
        short key = k.key;
        pDialog->OnKeyPressEdit(1, k.col, &key);
        EXPECT_EQ(key, k.expected) << k.col << " " << k.key;
    }
}

TEST_F(ParamEditing, DataTypeAndDetailKindSetTheCellStates)
{
    CParamProfile p;
    auto pDialog = Open(p);
    CGrid* pGrid = pDialog->GetGrid();
    Edit(*pDialog, 1, 2, QStringLiteral("WORD"));
    EXPECT_EQ(pDialog->GetCellBackColor(1, 6), PINFO_CELL_GREY);
    Edit(*pDialog, 1, 2, QStringLiteral("INT16"));
    EXPECT_EQ(pDialog->GetCellBackColor(1, 6), PINFO_CELL_WHITE);
    // The row goes back to WORD on purpose: column 6 is grey again for the refusal below, and WORD
    // is the type the row must get back once it stops being a structure.
    Edit(*pDialog, 1, 2, QStringLiteral("WORD"));

    // A grey cell refuses its edit.
    bool bCancel = false;
    // Called directly, because Edit treats a refused cell as a failure of the test.
    pDialog->OnBeforeEdit(1, 6, &bCancel);
    EXPECT_TRUE(bCancel);

    CMessageRecorder messages;
    // Going from no detail to a structure loses nothing, so no question comes. The choice creates
    // the structure object and replaces the data type in the cell by STRUCT.
    Edit(*pDialog, 1, 9, Caption(IDS_DETAIL_STRUCT));
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    EXPECT_EQ(pGrid->TextMatrix(1, 2), QStringLiteral("STRUCT"));
    for (int c : {2, 6, 7, 8})
        EXPECT_EQ(pDialog->GetCellBackColor(1, c), PINFO_CELL_GREY) << c;
    EXPECT_NE(pDialog->m_rows.m_arrRows[0].pStructDlg, nullptr);

    // Leaving the structure asks; Yes gives the data type back.
    messages.m_arrAnswers = {IDYES};
    // A single blank, not an empty text, stands for no detail in this column.
    Edit(*pDialog, 1, 9, QStringLiteral(" "));
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    EXPECT_EQ(messages.m_arrMessages[0].id, IDS_PINFO_DETAIL_CHANGE);
    EXPECT_EQ(pGrid->TextMatrix(1, 2), QStringLiteral("WORD"));
    // Column 6 is missing from this list because it stays grey: the row is a WORD again, and a
    // WORD row greys that cell whatever its detail is.
    for (int c : {2, 7, 8})
        EXPECT_EQ(pDialog->GetCellBackColor(1, c), PINFO_CELL_WHITE) << c;
    EXPECT_EQ(pDialog->GetCellBackColor(1, 6), PINFO_CELL_GREY);
}

TEST_F(ParamEditing, RangeToEnumerationAsksAndUndoBringsTheRangeBack)
{
    CParamProfile p;
    auto pDialog = Open(p);
    CGrid* pGrid = pDialog->GetGrid();
    Edit(*pDialog, 1, 2, QStringLiteral("INT16"));
    Edit(*pDialog, 1, 9, Caption(IDS_DETAIL_RANGE));
    ASSERT_NE(pDialog->m_rows.m_arrRows[0].pRangeDlg, nullptr);
    // The bounds go straight into the range object and not through a cell, so they can only come
    // back later if undo restores that object's content along with the cell text.
    pDialog->m_rows.m_arrRows[0].pRangeDlg->SetLowerBound(QStringLiteral("-5"));
    pDialog->m_rows.m_arrRows[0].pRangeDlg->SetUpperBound(QStringLiteral("5"));

    // No keeps everything as it was.
    CMessageRecorder messages;
    // The recorder hands out its answers in order and keeps the messages it has seen. After the
    // second question the list therefore holds two, and the newer one is at index 1.
    messages.m_arrAnswers = {IDNO};
    Edit(*pDialog, 1, 9, Caption(IDS_DETAIL_ENUM));
    EXPECT_EQ(pGrid->TextMatrix(1, 9), Caption(IDS_DETAIL_RANGE));
    EXPECT_NE(pDialog->m_rows.m_arrRows[0].pRangeDlg, nullptr);
    // Taken after the declined change, so the checks below measure only the accepted one: it must
    // add exactly one command, and a single undo must bring the count back to this value.
    const int nCount = pDialog->m_nCommandCount;

    messages.m_arrAnswers = {IDYES};
    Edit(*pDialog, 1, 9, Caption(IDS_DETAIL_ENUM));
    ASSERT_EQ(messages.m_arrMessages.size(), 2);
    EXPECT_EQ(messages.m_arrMessages[1].id, IDS_PINFO_DETAIL_CHANGE);
    EXPECT_EQ(pDialog->m_nCommandCount, nCount + 1);
    EXPECT_EQ(pDialog->m_rows.m_arrRows[0].pRangeDlg, nullptr);
    EXPECT_NE(pDialog->m_rows.m_arrRows[0].pEnumDlg, nullptr);

    Key(*pDialog, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pGrid->TextMatrix(1, 9), Caption(IDS_DETAIL_RANGE));
    // The pointer is read from the row again, because the row held no range object between the
    // change and its undo.
    const DialogRangeSet* pRange = pDialog->m_rows.m_arrRows[0].pRangeDlg.get();
    ASSERT_NE(pRange, nullptr);
    EXPECT_EQ(pRange->GetLowerBound(), QStringLiteral("-5"));
    EXPECT_EQ(pRange->GetUpperBound(), QStringLiteral("5"));
    EXPECT_EQ(pDialog->m_nCommandCount, nCount);
}

TEST_F(ParamEditing, RowsAreAddedDeletedAndRedone)
{
    CParamProfile p;
    auto pDialog = Open(p);
    CGrid* pGrid = pDialog->GetGrid();
    // Below the last row: one row appended.
    pDialog->m_nContextRow = -1;
    // With -1 for both row and column, the menu counts as opened below the last row, where adding
    // means appending one row at the end.
    pDialog->m_nContextCol = -1;
    pDialog->OnAddRows();
    // The grid has one row more than m_arrRows for its captions: a fresh dialog starts with 16
    // rows, so one more gives 17 data rows and 18 grid rows. The two counts have to move together
    // through every step below.
    EXPECT_EQ(pGrid->Rows(), 18);
    EXPECT_EQ(pDialog->m_rows.m_arrRows.size(), 17);
    EXPECT_EQ(pDialog->m_rows.m_arrRows[16].strDataType, QStringLiteral(" "));
    EXPECT_EQ(pGrid->TextMatrix(17, 0), QStringLiteral("17"));

    // Three rows selected: three new rows before them.
    TypeRow(*pDialog, 2, "10", "WORD", "A", "x");
    pDialog->m_nContextRow = 2;
    pDialog->m_nContextCol = 1;
    // The number of selected rows is the number of rows inserted. Rows 2 to 4 are three, so the
    // row typed at 2 moves to 2 + 3 = 5 and the grid grows from 18 to 21.
    pGrid->Select(2, 1, 4, 1);
    pDialog->OnAddRows();
    EXPECT_EQ(pGrid->Rows(), 21);
    EXPECT_EQ(pGrid->TextMatrix(5, 1), QStringLiteral("10"));
    EXPECT_EQ(pDialog->m_rows.m_arrRows.size(), 20);

    // Undo and redo of the insertion keep rows and grid in step.
    Key(*pDialog, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pGrid->Rows(), 18);
    EXPECT_EQ(pDialog->m_rows.m_arrRows.size(), 17);
    Key(*pDialog, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(pGrid->Rows(), 21);
    EXPECT_EQ(pDialog->m_rows.m_arrRows.size(), 20);
    EXPECT_EQ(pDialog->m_nAddedFirstRow, -1);

    // Deleting empty rows asks nothing; rows with data ask first.
    CMessageRecorder messages;
    // Rows 2 and 3 are two of the three rows just inserted and still empty. Without them the typed
    // row moves up from 5 to 3, where the next deletion finds it.
    pGrid->Select(2, 1, 3, 1);
    pDialog->OnDeleteRows();
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    EXPECT_EQ(pGrid->Rows(), 19);
    EXPECT_EQ(pDialog->m_rows.m_arrRows.size(), 18);
    pGrid->Select(3, 1, 3, 1);
    ASSERT_EQ(pGrid->TextMatrix(3, 1), QStringLiteral("10"));
    // No answer is queued, and the recorder then answers No, so the row with data stays and the
    // grid keeps its 19 rows.
    pDialog->OnDeleteRows();
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    EXPECT_EQ(messages.m_arrMessages[0].id, IDS_PINFO_DELETE_ROWS);
    EXPECT_EQ(pGrid->Rows(), 19);  // answered No
}

TEST_F(ParamEditing, CancelDiscardsExactlyTheDialogsCommands)
{
    int nUndone = 0;
    int nDeleted = 0;
    CommandManager* pManager = CommandManager::GetInstance();
    // This command lies in the shared history below whatever the dialog adds. The test follows it
    // to see that the dialog takes back its own commands and goes no deeper.
    pManager->Execute(new CMainWindowCommand(&nUndone, &nDeleted));
    {
        // Right after opening: no question.
        CParamProfile p;
        auto pDialog = Open(p);
        CMessageRecorder messages;
        pDialog->GetCancelButton()->click();
        EXPECT_TRUE(messages.m_arrMessages.isEmpty());
        EXPECT_FALSE(pDialog->isVisible());
        EXPECT_EQ(pDialog->result(), int(QDialog::Rejected));
    }
    CParamProfile p;
    auto pDialog = Open(p);
    // Ctrl+Z with the count at 0 leaves the main window's command alone.
    Key(*pDialog, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(nUndone, 0);
    // Five edits and two undos leave 5 - 2 = 3 commands to take back and two to redo, so the
    // Cancel below has to deal with both sides of the history.
    for (int r = 1; r <= 5; ++r)
        Edit(*pDialog, r, 4, QStringLiteral("name%1").arg(r));
    Key(*pDialog, Qt::Key_Z, Qt::ControlModifier);
    Key(*pDialog, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pDialog->m_nCommandCount, 3);
    EXPECT_TRUE(pManager->CanRedo());

    CMessageRecorder messages;
    // No keeps the dialog open with its edits, and the second click with Yes closes it. The
    // answers serve the two clicks in this order.
    messages.m_arrAnswers = {IDNO, IDYES};
    pDialog->GetCancelButton()->click();
    EXPECT_TRUE(pDialog->isVisible());
    pDialog->GetCancelButton()->click();
    ASSERT_EQ(messages.m_arrMessages.size(), 2);
    EXPECT_EQ(messages.m_arrMessages[1].id, IDS_PINFO_CANCEL_QUESTION);
    EXPECT_FALSE(pDialog->isVisible());
    EXPECT_EQ(pDialog->m_nCommandCount, 0);
    EXPECT_FALSE(pManager->CanRedo());
    EXPECT_TRUE(pManager->CanUndo());
    // The main window's command was neither deleted nor undone by Cancel. One more Undo reaches
    // it, and after that nothing is left, which shows that none of the dialog's commands stayed
    // behind.
    EXPECT_EQ(nDeleted, 0);
    pManager->Undo();
    EXPECT_EQ(nUndone, 1);
    EXPECT_FALSE(pManager->CanUndo());
}

TEST_F(ParamEditing, SubDialogOkClearingTheMainWindowsCommandsMarksTheDocumentModified)
{
    int nUndone = 0;
    int nDeleted = 0;
    CommandManager* pManager = CommandManager::GetInstance();
    pManager->Execute(new CMainWindowCommand(&nUndone, &nDeleted));
    CParamProfile p;
    auto pDialog = Open(p);
    Edit(*pDialog, 1, 2, QStringLiteral("INT16"));
    Edit(*pDialog, 1, 9, Caption(IDS_DETAIL_RANGE));
    _ST_PARAM_INFO& row = pDialog->m_rows.m_arrRows[0];
    // The row takes ownership through reset, which also destroys the range object the detail edit
    // had made. The raw pointer is kept only to read nRuns and is valid as long as the row holds
    // this object.
    auto* pRange = new CConfirmedRange(pDialog.get(), 0);
    row.pRangeDlg.reset(pRange);

    // OK in the sub-dialog clears the whole shared history, the main window's command included.
    // That change can no longer be undone, so the document is marked modified here, before the
    // dialog's own OK.
    pDialog->OnCellButtonClick(1, PINFO_COL_BUTTON);
    EXPECT_EQ(pRange->nRuns, 1);
    EXPECT_EQ(nDeleted, 1);
    EXPECT_FALSE(pManager->CanUndo());
    EXPECT_EQ(m_bParamModified, 1);
    EXPECT_EQ(pDialog->m_bSubDialogOpened, 1);

    // Ctrl+Z no longer reaches anything made before the sub-dialog.
    Key(*pDialog, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pDialog->GetGrid()->TextMatrix(1, 9), Caption(IDS_DETAIL_RANGE));

    CMessageRecorder messages;
    // Cancel still asks although the history is empty by now, since the sub-dialog was opened and
    // confirmed.
    messages.m_arrAnswers = {IDYES};
    pDialog->GetCancelButton()->click();
    EXPECT_EQ(messages.m_arrMessages.size(), 1);
    EXPECT_FALSE(pDialog->isVisible());
    // Cancel does not take the mark back: the main window's commands are gone whichever way the
    // dialog closes.
    EXPECT_EQ(m_bParamModified, 1);
}

// Unticking automatic setting makes OK remove the automatic-write sequence
// and its messages without writing them again: the question names them.
TEST_F(ParamEditing, TheQuestionBeforeOkNamesWhatUntickedAutomaticSettingRemoves)
{
    CParamProfile p;
    p.Generate(16, 1);
    auto pDialog = Open(p);
    ASSERT_EQ(pDialog->m_rows.m_arrRows.size(), 4);
    QCheckBox* pBox = pDialog->GetAutoSettingBox();
    ASSERT_TRUE(pBox->isChecked());
    // Looked up anew on each call, because OK removes and writes generated parts, and a pointer
    // kept from before could point to a deleted one.
    const auto messagePart = [&p] { return p.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data")); };
    const QStringList removed{"Auto_PInfo_Gr01_CommIf_Data_W", "Auto_PInfo_Gr02_CommIf_Data_W", "AutoWrite_PInfo"};

    CMessageRecorder messages;
    // With the box still ticked the question must be the plain text with nothing named after it.
    // Declining it also leaves the profile as it was for the second half.
    messages.m_arrAnswers = {IDCANCEL};
    pDialog->GetOkButton()->click();
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    EXPECT_EQ(messages.m_arrMessages[0].text, DialogVXNETParam::BuildConfirmationText());

    pBox->click();
    ASSERT_FALSE(pBox->isChecked());
    messages.m_arrMessages.clear();
    messages.m_arrAnswers = {IDOK};
    pDialog->GetOkButton()->click();
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    const QString question = messages.m_arrMessages[0].text;
    EXPECT_EQ(question,
              DialogVXNETParam::BuildConfirmationText()
                  + QStringLiteral("\n\n")
                  + FormatResourceMessage({QStringLiteral("\"PInfo_Message_Data\""),
                                           QStringLiteral("\"Auto_PInfo_Gr01_CommIf_Data_W\", "
                                                          "\"Auto_PInfo_Gr02_CommIf_Data_W\", \"AutoWrite_PInfo\"")},
                                          63395));
    EXPECT_FALSE(pDialog->isVisible());
    for (const QString& label : removed)
        EXPECT_EQ(messagePart()->FindElem(label), nullptr) << label.toStdString();
    // Only the automatic writing goes. The read message is generated in either case and must still
    // be there.
    EXPECT_NE(messagePart()->FindElem(QStringLiteral("QORDRead_PInfo")), nullptr);
}

TEST_F(ParamEditing, OkOnAFreshProfileGeneratesTheTypedRows)
{
    CParamProfile p;
    auto pDialog = Open(p);
    TypeRow(*pDialog, 1, "10", "WORD", "Setup", "speed");
    TypeRow(*pDialog, 2, "11", "INT16", "Setup", "offset");
    TypeRow(*pDialog, 3, "20", "DWORD", "Tuning", "gain");

    // The question is the same whether or not the rows were read.
    CMessageRecorder messages;
    // Declining the question must leave the dialog open and the modified mark at 0. The rows stay
    // as typed for the second click.
    messages.m_arrAnswers = {IDCANCEL};
    pDialog->GetOkButton()->click();
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    EXPECT_EQ(messages.m_arrMessages[0].text, DialogVXNETParam::BuildConfirmationText(1, nullptr, {}, {}));
    for (unsigned id : {63347u, 63115u, 63342u, 63346u})
        EXPECT_TRUE(messages.m_arrMessages[0].text.contains(LoadResourceString(id))) << id;
    EXPECT_TRUE(pDialog->isVisible());
    EXPECT_EQ(m_bParamModified, 0);

    messages.m_arrAnswers = {IDOK};
    pDialog->GetOkButton()->click();
    EXPECT_FALSE(pDialog->isVisible());
    EXPECT_EQ(pDialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(m_bParamModified, 1);
    // OK empties the history on both sides, so no command made before the writing can be undone or
    // redone over the new profile. The dialog's rows are released as well.
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    EXPECT_FALSE(CommandManager::GetInstance()->CanRedo());
    EXPECT_TRUE(pDialog->m_rows.m_arrRows.isEmpty());

    // The same rows generated directly give the same project.
    CParamProfile expected;
    CParamRowSet rows;
    rows.m_arrCommIfSections = {expected.pCommIf};
    rows.m_arrBlockSections = {expected.pBlock};
    // The same type code that Open gives the dialog, so both ways start from the same settings.
    rows.m_dwTypeCode = 16;
    const char* const typed[][4] = {
        {"10", "WORD", "Setup", "speed"}, {"11", "INT16", "Setup", "offset"}, {"20", "DWORD", "Tuning", "gain"}};
    for (const auto& t : typed) {
        _ST_PARAM_INFO row;
        row.strAddress = QString::fromLatin1(t[0]);
        row.strDataType = QString::fromLatin1(t[1]);
        row.strCategory = QString::fromLatin1(t[2]);
        row.strName = QString::fromLatin1(t[3]);
        rows.m_arrRows.append(row);
    }
    // The categories are gathered from the rows, so this comes after the last append and before
    // the generator runs. Here the three rows give two categories, Setup and Tuning.
    BuildCategoryList(rows);
    CParamGenerator(rows, TestFrame()).WriteParamData();
    CommandManager::GetInstance()->Clear();
    EXPECT_EQ(ProjectText(&p.profile), ProjectText(&expected.profile));
}

// A structure row keeps no increment, unit or default of its own: what was
// typed there before the row became a structure stays in its grey cells,
// and OK names it in its question, on a profile without generated
// information as well, before it writes without it.
TEST_F(ParamEditing, OkNamesTheValuesOfAStructureRowItDoesNotWrite)
{
    CParamProfile p;
    auto pDialog = Open(p);
    // INT16 and not WORD, because a WORD row greys its increment cell and the edit of 0.5 below
    // would be refused.
    TypeRow(*pDialog, 1, "10", "INT16", "Setup", "gains");
    Edit(*pDialog, 1, PINFO_COL_MIN_INC, QStringLiteral("0.5"));
    Edit(*pDialog, 1, PINFO_COL_ENG_UNIT, QStringLiteral("mm"));
    Edit(*pDialog, 1, PINFO_COL_DEFAULT, QStringLiteral("7"));
    TypeRow(*pDialog, 2, "20", "WORD", "Setup", "plain");
    Edit(*pDialog, 2, PINFO_COL_ENG_UNIT, QStringLiteral("rpm"));
    // The detail comes last: as soon as the row is a structure, the cells for increment, unit and
    // default are grey and take no more edits.
    Edit(*pDialog, 1, PINFO_COL_DETAIL, Caption(IDS_DETAIL_STRUCT));
    DialogStructSet* pStruct = pDialog->m_rows.m_arrRows[0].pStructDlg.get();
    ASSERT_NE(pStruct, nullptr);
    pStruct->m_arrMembers.resize(1);
    pStruct->SetMemberName(0, QStringLiteral("kp"));
    pStruct->SetMemberDataType(0, QStringLiteral("WORD"));
    pStruct->SetMemberOffset(0, QStringLiteral("0"));

    CMessageRecorder messages;
    messages.m_arrAnswers = {IDCANCEL};
    pDialog->GetOkButton()->click();
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    const QString question = messages.m_arrMessages[0].text;
    // The question names the columns by their captions, so the expected text is built from the
    // grid's row 0.
    const auto caption = [&](int c) { return pDialog->GetGrid()->TextMatrix(0, c); };
    // The question as ever, and the values it does not write named after it.
    EXPECT_TRUE(question.startsWith(DialogVXNETParam::BuildConfirmationText(1, nullptr, {}, {})))
        << question.toStdString();
    EXPECT_TRUE(question.endsWith(FormatResourceMessage({QStringLiteral("row 1: %1 \"0.5\", %2 \"mm\", %3 \"7\"")
                                                             .arg(caption(PINFO_COL_MIN_INC), caption(PINFO_COL_ENG_UNIT),
                                                                  caption(PINFO_COL_DEFAULT))},
                                                        63399)))
        << question.toStdString();
    EXPECT_TRUE(pDialog->isVisible());
    EXPECT_EQ(m_bParamModified, 0);

    messages.m_arrMessages.clear();
    messages.m_arrAnswers = {IDOK};
    pDialog->GetOkButton()->click();
    // value(1) gives an empty message when there was no second one, so the failure text can be
    // built without reaching past the end of the list.
    ASSERT_FALSE(pDialog->isVisible()) << messages.m_arrMessages.value(1).text.toStdString();
    const QByteArray project = ProjectText(&p.profile);
    // The unit of the plain row shows that units are written as such. For the structure row the
    // search includes the angle brackets, because mm alone also occurs inside names such as
    // CommIf.
    EXPECT_TRUE(project.contains("rpm"));
    EXPECT_FALSE(project.contains(">mm<")) << project.constData();
}

TEST_F(ParamEditing, OkOnGeneratedInformationKeepsWhatWasMadeByHand)
{
    CParamProfile p;
    p.Generate();
    CParamProfile::AddPart(p.pCommIf, QStringLiteral("MyStruct"), PARTTYPE_STRUCT);
    // The name is close to the generated ones but has one digit in its group, Gr1 against Gr01. OK
    // must not take it for a part of its own and remove it.
    CParamProfile::AddPart(p.pCommIf, QStringLiteral("PInfo_Gr1_CommIf_Data"), PARTTYPE_COMM_IF_PARAMETER);
    CMSF_Profile_PartInfo* pMessages = p.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data"));
    ASSERT_NE(pMessages, nullptr);
    auto* pOwn = new CMSF_Profile_ElemInfo;
    pOwn->m_strLabel = QStringLiteral("MyMessage");
    AddTextItem(pOwn, 0, ITEMTYPE_MESSAGE_TYPE, QStringLiteral("OTHER"));
    pMessages->AddElem(pOwn);
    CMSF_Profile_ElemInfo* pOldRead = pMessages->FindElem(QStringLiteral("QORDRead_PInfo"));
    ASSERT_NE(pOldRead, nullptr);
    const QString oldReadText = ProfileDump(&p.profile);

    auto pDialog = Open(p);
    ASSERT_EQ(pDialog->m_bReadFromProfile, 1);
    Edit(*pDialog, 1, 4, QStringLiteral("velocity"));
    CMessageRecorder messages;
    messages.m_arrAnswers = {IDOK};
    pDialog->GetOkButton()->click();
    ASSERT_FALSE(pDialog->isVisible()) << (messages.m_arrMessages.isEmpty() ? QString()
                                                                            : messages.m_arrMessages.last().text)
                                              .toStdString();

    EXPECT_NE(p.pCommIf->FindPart(QStringLiteral("MyStruct")), nullptr);
    EXPECT_NE(p.pCommIf->FindPart(QStringLiteral("PInfo_Gr1_CommIf_Data")), nullptr);
    pMessages = p.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data"));
    ASSERT_NE(pMessages, nullptr);
    EXPECT_NE(pMessages->FindElem(QStringLiteral("MyMessage")), nullptr);
    CMSF_Profile_ElemArray elems;
    pMessages->GetElems(elems);
    // Exactly one: none would mean the read message was removed and not written again, two that
    // the new one was added beside the old.
    EXPECT_EQ(std::count_if(elems.begin(), elems.end(),
                            [](const CMSF_Profile_ElemInfo* e) { return e->m_strLabel == "QORDRead_PInfo"; }),
              1);
    CMSF_Profile_PartArray structs;
    p.pCommIf->Get(PARTTYPE_STRUCT, structs);
    EXPECT_EQ(structs.size(), 2);  // the generated one, made anew, and the hand-made one
    const QString dump = ProfileDump(&p.profile);
    EXPECT_TRUE(dump.contains(QLatin1String("velocity")));
    EXPECT_NE(dump, oldReadText);
    EXPECT_EQ(m_bParamModified, 1);
}

TEST_F(ParamEditing, FailedGenerationLeavesTheProfileAndKeepsTheDialogOpen)
{
    CParamProfile p;
    p.Generate();
    const QByteArray before = ProjectText(&p.profile);
    CFailingFrame frame;
    auto pDialog = Open(p, &frame);
    ASSERT_EQ(pDialog->m_bReadFromProfile, 1);
    CMessageRecorder messages;
    messages.m_arrAnswers = {IDOK};
    pDialog->GetOkButton()->click();
    // The first message is the question, the second the failure with the text of the exception.
    // Nothing may be left behind: no mark, no command, and a project text equal to the one before.
    ASSERT_EQ(messages.m_arrMessages.size(), 2);
    EXPECT_TRUE(messages.m_arrMessages[1].text.contains(QLatin1String("the frame refused the service")));
    EXPECT_TRUE(pDialog->isVisible());
    EXPECT_EQ(m_bParamModified, 0);
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    EXPECT_EQ(ProjectText(&p.profile), before);

    // A second try with a frame that works succeeds on the same rows.
    frame.nFailAt = -1;
    // The dialog still holds its rows after the failure, so OK can simply be pressed again without
    // any typing.
    messages.m_arrAnswers = {IDOK};
    pDialog->GetOkButton()->click();
    EXPECT_FALSE(pDialog->isVisible());
    EXPECT_EQ(m_bParamModified, 1);
}

// A row is as tall as the lines its cells draw: a comment of two lines
// pasted shows both, Undo makes the row one line again, Redo two lines, and
// Delete of the comment one line again.
TEST_F(ParamEditing, RowsFollowTheLinesOfTheirCells)
{
    CParamProfile p;
    auto pDialog = Open(p);
    CGrid* pGrid = pDialog->GetGrid();
    const int nOneLine = pGrid->RowHeight(2);
    // The quotes keep the inner line break within one cell. Without them the text would read as
    // two rows, and the last line break only ends the row.
    QGuiApplication::clipboard()->setText(QStringLiteral("\"two\r\nlines\"\r\n"));
    pGrid->Select(2, 5);
    Key(*pDialog, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(pGrid->TextMatrix(2, 5), QStringLiteral("two\r\nlines"));
    EXPECT_EQ(pGrid->RowHeight(2), pGrid->TextRowHeight(2));
    EXPECT_GT(pGrid->RowHeight(2), nOneLine);

    Key(*pDialog, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(pGrid->TextMatrix(2, 5), QString());
    EXPECT_EQ(pGrid->RowHeight(2), nOneLine);
    Key(*pDialog, Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(pGrid->TextMatrix(2, 5), QStringLiteral("two\r\nlines"));
    EXPECT_EQ(pGrid->RowHeight(2), pGrid->TextRowHeight(2));
    // The comment cell is selected afresh, so that Delete works on this cell alone wherever paste,
    // undo and redo left the selection.
    pGrid->Select(2, 5);
    Key(*pDialog, Qt::Key_Delete);
    ASSERT_EQ(pGrid->TextMatrix(2, 5), QString());
    EXPECT_EQ(pGrid->RowHeight(2), nOneLine);
    // The clipboard is shared by the whole program, so the text is removed before another test can
    // paste it.
    QGuiApplication::clipboard()->clear();
}

// OK takes a row's bounds from its range object, their one holder: a range
// of -5 to 77 set there is the range the generation writes.
TEST_F(ParamEditing, OkTakesTheBoundsOfTheRangeObject)
{
    CParamProfile p;
    auto pDialog = Open(p);
    TypeRow(*pDialog, 1, "10", "INT16", "Setup", "offset");
    Edit(*pDialog, 1, PINFO_COL_DETAIL, Caption(IDS_DETAIL_RANGE));
    ASSERT_TRUE(pDialog->m_rows.m_arrRows[0].pRangeDlg);
    pDialog->m_rows.m_arrRows[0].pRangeDlg->SetLowerBound(QStringLiteral("-5"));
    pDialog->m_rows.m_arrRows[0].pRangeDlg->SetUpperBound(QStringLiteral("77"));

    CMessageRecorder messages;
    messages.m_arrAnswers = {IDOK};
    pDialog->GetOkButton()->click();
    ASSERT_FALSE(pDialog->isVisible());
    const QByteArray project = ProjectText(&p.profile);
    EXPECT_TRUE(project.contains("[-5,77]"));
    // Empty brackets would show that the range was written without the bounds held by the object.
    EXPECT_FALSE(project.contains("[,]"));
}

// A structure window confirmed without a change hands its members back as
// the profile holds them: the parameter dialog's OK then writes the very
// project file it was opened on, whatever each member column held.
TEST_F(ParamEditing, AStructureConfirmedUnchangedGivesBackTheFile)
{
    using Adjust = std::function<void(DialogStructSet&)>;
    const struct {
        const char* what;
        Adjust adjust;
    } cases[] = {
        {"the members as the sample has them", [](DialogStructSet&) {}},
        {"an increment of a WORD member", [](DialogStructSet& s) { s.SetMemberMinInc(0, QStringLiteral("1")); }},
        {"an increment of a BOOL member with its unit",
         [](DialogStructSet& s) {
             s.SetMemberDataType(0, QStringLiteral("BOOL"));
             s.SetMemberMinInc(0, QStringLiteral("0.5"));
             s.SetMemberEngUnit(0, QStringLiteral("mm"));
         }},
        {"an increment of an INT16 member with its unit",
         [](DialogStructSet& s) {
             s.SetMemberMinInc(1, QStringLiteral("0.1"));
             s.SetMemberEngUnit(1, QStringLiteral("mm"));
         }},
        {"a unit alone", [](DialogStructSet& s) { s.SetMemberEngUnit(0, QStringLiteral("rpm")); }},
        {"a comment", [](DialogStructSet& s) { s.SetMemberComment(1, QStringLiteral("integral gain")); }},
        {"a comment of two lines", [](DialogStructSet& s) { s.SetMemberComment(1, QStringLiteral("one\ntwo")); }},
        {"a comment between blanks", [](DialogStructSet& s) { s.SetMemberComment(1, QStringLiteral(" gain ")); }},
        {"a name with a trailing blank", [](DialogStructSet& s) { s.SetMemberName(1, QStringLiteral("ki ")); }},
        {"a default", [](DialogStructSet& s) { s.SetMemberDefault(1, QStringLiteral("-3")); }},
        {"a default in small hexadecimal letters",
         [](DialogStructSet& s) { s.SetMemberDefault(0, QStringLiteral("0x00ff")); }},
        {"a range",
         [](DialogStructSet& s) {
             s.m_arrMembers[1].nRangeFlag = 1;
             s.SetMemberRangeLower(1, QStringLiteral("0"));
             s.SetMemberRangeUpper(1, QStringLiteral("9"));
         }},
        {"a range of a WORD member in hexadecimal",
         [](DialogStructSet& s) {
             s.m_arrMembers[0].nRangeFlag = 1;
             s.SetMemberRangeLower(0, QStringLiteral("0x0001"));
             s.SetMemberRangeUpper(0, QStringLiteral("0x00ff"));
         }},
        {"an enumeration",
         [](DialogStructSet& s) {
             s.m_arrMembers[1].nEnumFlag = 1;
             // The object has to be created before its entries are set, since pEnumDlg is used
             // without a check on the next line.
             s.CreateMemberEnumDialog(1);
             s.m_arrMembers[1].pEnumDlg->m_arrEntries = {{"0", "off"}, {"1", "on"}};
         }},
        {"an enumeration with a name of two words and a negative code",
         [](DialogStructSet& s) {
             s.m_arrMembers[1].nEnumFlag = 1;
             s.CreateMemberEnumDialog(1);
             s.m_arrMembers[1].pEnumDlg->m_arrEntries = {{"-1", "far off"}, {"1", "on"}};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CParamProfile p;
        // The members are changed before the profile is written, so each case starts from a file
        // that already contains its special value. The dialog then has to read it and write it
        // back unchanged.
        p.Generate(16, 1, [&c](CParamRowSet& rows) {
            for (_ST_PARAM_INFO& row : rows.m_arrRows) {
                if (!row.pStructDlg)
                    continue;
                // A blank member default comes back as none by design.
                row.pStructDlg->SetMemberDefault(0, QString());
                c.adjust(*row.pStructDlg);
            }
        });
        const QByteArray before = ProjectText(&p.profile);
        // A text with this beginning is no project file. Two of them could be equal and let the
        // comparison at the end pass without having compared anything.
        ASSERT_FALSE(before.startsWith("unsaved"));

        auto pDialog = Open(p);
        ASSERT_EQ(pDialog->m_bReadFromProfile, 1);
        int nStructRow = 0;
        // The index is raised by one for the caption row of the grid, so 0 is free to mean that no
        // structure was found.
        for (qsizetype i = 0; i < pDialog->m_rows.m_arrRows.size(); ++i)
            if (pDialog->m_rows.m_arrRows[i].pStructDlg)
                nStructRow = static_cast<int>(i + 1);
        ASSERT_GT(nStructRow, 0);
        QStringList refusals;
        bool bConfirmed = false;
        // OnCellButtonClick does not return until the structure window closes, so the work inside
        // that window is queued beforehand and runs in its modal loop. The locals captured by
        // reference are still alive then.
        QTimer::singleShot(0, [&]() {
            auto* pWindow = qobject_cast<DialogStructSetWindow*>(QApplication::activeModalWidget());
            if (!pWindow)
                return;
            // A member's range or enumeration window confirmed unchanged, too.
            for (int r = 1; r < pWindow->GetGrid()->Rows(); ++r) {
                if (pWindow->GetGrid()->TextMatrix(r, STRUCT_COL_DETAIL).trimmed().isEmpty())
                    continue;
                // The same arrangement one level deeper: the member's window blocks in
                // OpenMemberSubDialog, so its confirmation has to be queued before that call.
                QTimer::singleShot(0, [&refusals]() {
                    auto* pDetail = qobject_cast<CDetailSetDialog*>(QApplication::activeModalWidget());
                    if (!pDetail)
                        return;
                    CMessageRecorder recorder;
                    pDetail->GetOkButton()->click();
                    for (const ST_SHOWN_MESSAGE& message : recorder.m_arrMessages)
                        refusals << message.text;
                    // A window that refused its OK is closed here, since its modal loop would
                    // otherwise never end and the test would hang. Its messages were collected
                    // first and appear in the failure text.
                    if (pDetail->isVisible())
                        pDetail->reject();
                });
                pWindow->OpenMemberSubDialog(r, STRUCT_COL_BUTTON);
            }
            CMessageRecorder recorder;
            recorder.m_arrAnswers = {IDYES, IDYES};
            pWindow->GetOkButton()->click();
            // Both conditions are needed: a window that stayed open was not confirmed, and one
            // that closed may have been cancelled.
            bConfirmed = pWindow->result() == IDOK && !pWindow->isVisible();
            for (const ST_SHOWN_MESSAGE& message : recorder.m_arrMessages)
                refusals << message.text;
            if (pWindow->isVisible())
                pWindow->OnCancel();
        });
        pDialog->OnCellButtonClick(nStructRow, PINFO_COL_BUTTON);
        EXPECT_TRUE(bConfirmed) << refusals.join(u'\n').toStdString();

        CMessageRecorder messages;
        messages.m_arrAnswers = {IDOK};
        pDialog->GetOkButton()->click();
        ASSERT_FALSE(pDialog->isVisible()) << (messages.m_arrMessages.isEmpty() ? QString()
                                                                                : messages.m_arrMessages.last().text)
                                                  .toStdString();
        const QByteArray after = ProjectText(&p.profile);
        qsizetype nAt = 0;
        while (nAt < before.size() && nAt < after.size() && before[nAt] == after[nAt])
            ++nAt;
        // Where the texts part, as a short line either side.
        const qsizetype nFrom = std::max<qsizetype>(0, nAt - 120);
        EXPECT_EQ(after.mid(nFrom, 240).toStdString(), before.mid(nFrom, 240).toStdString());
    }
}

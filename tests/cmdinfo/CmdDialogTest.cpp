// The grid dialog framework of the command-information editor, driven on a
// small test dialog: set-up and filling, the check on OK, undo and redo,
// the clipboard, and the keys, mouse and context menu of a shown dialog.
#include "cmdinfo/ChkBaseCmd.h"
#include "cmdinfo/CmdAdapter.h"
#include "cmdinfo/CmdValueType.h"
#include "cmdinfo/DlgBaseCmd.h"
#include "cmdinfo/DlgCmdReadWrite.h"
#include "core/HoldableText.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/Picture.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/platform/EditorPasteWays.h"
#include "tests/platform/EditorTextInput.h"
#include "tests/QtApplicationEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Initialised at namespace scope, so the call runs before the first test builds a dialog. Qt needs
// a live application object before a widget is constructed; the call matters for its effect, not
// for the pointer.
const auto* g_pDialogEnvironment = QtTestEnvironment("cmdinfo_dialog_tests");

// A checker that reports the findings it is given.
class CTestChecker : public CChkBaseCmd
{
public:
    explicit CTestChecker(QList<CChkCmdResult> findings) : m_findings(std::move(findings)) {}
    // Ignores the rows and the number it is given, so a test decides the outcome whatever the grid
    // holds. It returns 1 with nothing to report and 0 with at least one finding, the same 0 that
    // the tests expect from RunCheck.
    int Check(const CDataCmdOperator*, int) override
    {
        for (const CChkCmdResult& finding : m_findings)
            AddResult(finding);
        return m_findings.isEmpty() ? 1 : 0;
    }

private:
    QList<CChkCmdResult> m_findings;
};

CChkCmdResult Finding(int code, int row, int column)
{
    CChkCmdResult result;
    result.Set(code, row, column);
    return result;
}

// Grid columns count the line number column as 0, so this is the last of the six.
constexpr int GREY_COLUMN = 5;

// Command rows in six columns: line number, kind, name, comment, one
// column without a field and one grey column.
class CTestDlg : public CDlgBaseCmd
{
public:
    // The template id matters to the clipboard: whole rows keep their sub-rows only when pasted
    // into a dialog with the same id. Tests that need a foreign dialog pass another one, such as
    // 400. Without rows of its own the dialog starts with eight empty ones.
    explicit CTestDlg(int templateId = 360) : CDlgBaseCmd(templateId, 1, 8, 6, 63408)
    {
        resize(600, 400);
        // The grid and the buttons are children of the dialog, so Qt deletes them with it and no
        // destructor is needed.
        m_pGridWidget = new CGrid(this);
        m_pGridWidget->setGeometry(10, 10, 480, 340);
        auto* pOK = new QPushButton(QStringLiteral("OK"), this);
        pOK->setGeometry(500, 360, 40, 24);
        auto* pCancel = new QPushButton(QStringLiteral("Cancel"), this);
        pCancel->setGeometry(550, 360, 40, 24);
        // The framework finds the buttons by these ids. Without the registration GetControl(IDOK)
        // could not hand the button to the resize test.
        RegisterControl(IDOK, pOK);
        RegisterControl(IDCANCEL, pCancel);
    }

    void SetupGrid() override
    {
        // The grid has to be attached first, because the calls below work through the framework on
        // the grid it was given. The whole method may run twice on one dialog: the drop-down test
        // calls it again after OnInitDialog.
        SetGrid(m_pGridWidget);
        InitGridSize();
        m_pGridWidget->setEditable(CGrid::eEditKeyboardMouse);
        SetColumnWidths(QStringLiteral("500,1200,1500,1500,800,800"));
        SetupColumnStyles();
        // The three pictures have consecutive resource ids, so the loop index serves both as the
        // slot and as the offset from the first id. The flag is off by default, and most tests do
        // without the pictures.
        if (m_bWithPictures)
            for (int i = 0; i < 3; ++i)
                SetPicture(i, GetPictureFromBitmap(IDB_CELL_BUTTON_ACTIVE + i));
    }
    // Decides the type of the rows the dialog makes itself, such as the eight default ones. A
    // sub-dialog on other data has to override it.
    CDataBaseCmd* NewRow() const override { return new CDataCmdInfo; }
    // Without a factory the result is null, which the framework answers with the "no sub-dialog"
    // message.
    CDlgBaseCmd* CreateSubDialog(int kind) override { return m_subFactory ? m_subFactory(kind) : nullptr; }
    int GetSubDataState(int) const override { return 0; }
    CChkBaseCmd* CreateChecker() const override
    {
        // A new checker is made for a check, with a copy of the findings as they are at that
        // moment. A test can therefore change m_findings between two checks of one dialog. With
        // m_bChecker off there is no checker at all.
        return m_bChecker ? new CTestChecker(m_findings) : nullptr;
    }
    // The grey of this column survives the clearing of error marks, which puts a red cell back to
    // its own shade instead of plain white.
    void SetupColumnStyles() override { ShadeColumn(GREY_COLUMN); }
    // Returning 0 keeps this dialog from asking before a cell changes. It does not silence the
    // framework: deleting a filled row over its whole width still asks, as the Ctrl+X test shows.
    int NeedsConfirmation(const ST_CMD_SELECTION&, int) override { return 0; }
    QString GetConfirmationText(const ST_CMD_SELECTION&, int) override { return QStringLiteral("Delete?"); }
    // A test can set m_modalAnswer to answer in place of the user, so that no event loop has to
    // run. Without it the framework's modal loop runs as usual.
    int DoModal() override { return m_modalAnswer ? m_modalAnswer(this) : CDlgBaseCmd::DoModal(); }

    CGrid* m_pGridWidget;
    bool m_bWithPictures = false;
    bool m_bChecker = false;
    QList<CChkCmdResult> m_findings;
    std::function<CDlgBaseCmd*(int)> m_subFactory;
    std::function<int(CTestDlg*)> m_modalAnswer;
};

class CmdDialogTest : public editor_test::CProgramTextsTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up returns here, before the clipboard is touched. The
        // clipboard belongs to the whole process, so text from an earlier test would otherwise
        // reach the next paste.
        ASSERT_NO_FATAL_FAILURE(CProgramTextsTest::SetUp());
        QGuiApplication::clipboard()->clear();
    }

    // A dialog on the given command rows (name, comment), set up but not shown.
    static void Start(CTestDlg& dialog, CDataCmdOperator& holder, const QList<QPair<QString, QString>>& rows)
    {
        // The rows are added before the dialog starts, so the grid takes their number: one row
        // gives two grid lines with the header, not the nine of an empty array. The dialog works
        // on the holder itself, so tests read its edits back through the holder.
        for (const auto& row : rows)
            holder.GetRows().Add(new CDataCmdInfo(CMDKIND_READ, row.first, row.second, nullptr));
        dialog.SetRows(&holder);
        dialog.OnInitDialog();
    }

    static QString Name(const CDataCmdOperator& holder, int index)
    {
        // Row fields run one behind the grid columns, because column 0 shows the line number:
        // field 0 is the kind in column 1, field 1 the name in column 2 and field 2 the comment in
        // column 3.
        return holder.GetRows().GetAt(index)->GetText(1);
    }
    static QString ClipboardText() { return QGuiApplication::clipboard()->text(); }
    static void SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
};

// ---------------------------------------------------------------- set-up

TEST_F(CmdDialogTest, EmptyArrayShowsDefaultRowsNumberedAndTheDataTypeList)
{
    // No SetRows here, so the dialog works on rows of its own.
    CTestDlg dialog;
    dialog.OnInitDialog();
    CGrid* pGrid = dialog.GetGrid();
    // One header line and the eight default rows.
    ASSERT_EQ(pGrid->Rows(), 9);
    EXPECT_EQ(pGrid->FixedRows(), 1);
    EXPECT_EQ(pGrid->FixedCols(), 1);
    for (int line = 1; line <= 8; ++line)
        EXPECT_EQ(pGrid->TextMatrix(line, 0), QString::number(line));
    EXPECT_EQ(dialog.GetRows()->GetRows().GetSize(), 8);
    // The first entry is a single blank, ahead of the types. The order of the entries is part of
    // what is checked.
    EXPECT_EQ(dialog.GetDataTypeList(),
              " |BOOL|BIT_STRING4|INT4|UINT4|BCD4|BYTE|INT8|UINT8|BCD8|WORD|INT16|UINT16|BCD16|DWORD|INT32|UINT32|BCD32");
    // The third value of the width list in SetupGrid, since the list starts with column 0. The
    // smallest width checked below is not set by the test dialog; it comes from the framework.
    EXPECT_EQ(pGrid->ColWidth(2), 1500);
    EXPECT_EQ(pGrid->ColWidthMin(), 240);
}

TEST_F(CmdDialogTest, LinesShowTheRowsThroughTheirAdaptersAndTheCaptionPath)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    // Set before the start, because the start already writes the title from it.
    dialog.SetCaptionPath({QStringLiteral("Read1")});
    Start(dialog, holder, {{QStringLiteral("Cmd1"), QStringLiteral("First")}});
    EXPECT_EQ(dialog.GetGrid()->Rows(), 2);
    EXPECT_EQ(dialog.GetGrid()->TextMatrix(1, 1), QStringLiteral("Read"));
    EXPECT_EQ(dialog.GetGrid()->TextMatrix(1, 2), QStringLiteral("Cmd1"));
    EXPECT_EQ(dialog.GetGrid()->TextMatrix(1, 3), QStringLiteral("First"));
    EXPECT_TRUE(dialog.windowTitle().endsWith(QStringLiteral("[Read1]")));
    dialog.PushCaptionPart(1, 2);
    dialog.UpdateCaption();
    EXPECT_TRUE(dialog.windowTitle().endsWith(QStringLiteral("[Read1 - Cmd1]")));
}

TEST_F(CmdDialogTest, NumberListsAndKeyClassesFollowTheirRules)
{
    CTestDlg dialog;
    QList<quint32> numbers;
    // A part that is no number takes the fallback, here 7, instead of being skipped, so the
    // numbers after it keep their places: "12,x,16" gives 12, 7, 16.
    dialog.ParseNumberList(QStringLiteral("12,x,16"), QStringLiteral(","), &numbers, 7);
    EXPECT_EQ(numbers, (QList<quint32>{12, 7, 16}));
    // The key goes in by pointer because the test may change it. With the flags 1, 0 a 'c' matches
    // and is turned into 'C'. With 0, 1 a 'c' does not match, while 'E' does and is set to 0.
    int c = 'c';
    EXPECT_TRUE(CDlgBaseCmd::IsHexLetterKey(&c, 1, 0));
    EXPECT_EQ(c, 'C');
    c = 'c';
    EXPECT_FALSE(CDlgBaseCmd::IsHexLetterKey(&c, 0, 1));
    c = 'E';
    EXPECT_TRUE(CDlgBaseCmd::IsHexLetterKey(&c, 0, 1));
    EXPECT_EQ(c, 0);
    // Enter is 13. It matches with the first flag set and is then set to 0 like the 'E' above;
    // with that flag at 0 it does not match, so the same c can be used for the second call.
    c = 13;
    EXPECT_FALSE(CDlgBaseCmd::IsEnterKey(&c, 0, 1));
    EXPECT_TRUE(CDlgBaseCmd::IsEnterKey(&c, 1, 1));
    EXPECT_EQ(c, 0);
}

TEST_F(CmdDialogTest, DataTypeColumnGetsTheListAndTheDropDownMarker)
{
    CTestDlg dialog;
    dialog.OnInitDialog();
    // The first set-up ran without pictures, so it is repeated with the flag on; the drop-down
    // marker needs one of them.
    dialog.m_bWithPictures = true;
    dialog.SetupGrid();
    dialog.SetDataTypeColumn(4);
    CGrid* pGrid = dialog.GetGrid();
    EXPECT_EQ(pGrid->ColPickList(4), dialog.GetDataTypeList());
    pGrid->Select(8, 4);
    EXPECT_FALSE(pGrid->CellPicture().isNull());
    EXPECT_EQ(pGrid->CellPictureAlignment(), CGrid::eAlignRightCenter);
}

TEST_F(CmdDialogTest, EditFilterKeepsAllowedCharactersAndTheCaret)
{
    CTestDlg dialog;
    auto* pEdit = new QLineEdit(&dialog);
    dialog.RegisterControl(IDC_CMD_FIRST_ADDRESS, pEdit);
    pEdit->setText(QStringLiteral("1g2h3"));
    // The caret stands behind the 'h'. The filter drops 'g' and 'h', both in front of it, so it
    // has to move from 4 to 2 and still stand before the '3'. Keeping the plain number would put
    // it past the end of "123".
    pEdit->setCursorPosition(4);
    QString bound;
    dialog.FilterEditText(IDC_CMD_FIRST_ADDRESS, &bound, QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(bound, QStringLiteral("123"));
    EXPECT_EQ(pEdit->text(), QStringLiteral("123"));
    EXPECT_EQ(pEdit->cursorPosition(), 2);
}

// ---------------------------------------------------------------- check on OK

TEST_F(CmdDialogTest, AddressFindingHighlightsTheControlAndPaintsNoCell)
{
    CTestDlg dialog;
    dialog.OnInitDialog();
    dialog.m_bChecker = true;
    // For this code the row and column are not used as a cell: the finding is about the first
    // address, which is a control beside the grid.
    dialog.m_findings = {Finding(0x1008, 0, 1)};
    QString message;
    EXPECT_EQ(dialog.RunCheck(&message), 0);
    EXPECT_EQ(dialog.GetHighlightState(), 1);
    // Starts at 1 in both directions to leave out the header line and the line numbers.
    for (int line = 1; line < dialog.GetGrid()->Rows(); ++line)
        for (int column = 1; column < dialog.GetGrid()->Cols(); ++column)
            EXPECT_NE(dialog.GetCellBackColor(line, column), CMDCELL_RED);
    // The colours come back through the pointers. The second call reuses the variable that holds
    // red, so the white it reports is really written and not left over.
    quint32 back = 0, text = 0;
    dialog.OnCtlColor(IDC_CMD_FIRST_ADDRESS, &back, &text);
    EXPECT_EQ(back, CMDCELL_RED);
    dialog.OnCtlColor(IDC_CMD_ADDRESS_COUNT, &back, &text);
    EXPECT_EQ(back, CMDCELL_WHITE);
}

TEST_F(CmdDialogTest, CellFindingPaintsRedUntilClearedAndRedCellsStayEditable)
{
    CTestDlg dialog;
    dialog.OnInitDialog();
    dialog.m_bChecker = true;
    dialog.m_findings = {Finding(0x1003, 0, 3)};
    QString message;
    EXPECT_EQ(dialog.RunCheck(&message), 0);
    EXPECT_EQ(dialog.GetHighlightState(), 0);
    EXPECT_FALSE(message.isEmpty());
    CGrid* pGrid = dialog.GetGrid();
    EXPECT_EQ(pGrid->Col(), -1) << "no column stays current after the painting";
    EXPECT_EQ(dialog.GetCellBackColor(1, 4), CMDCELL_RED);
    // The text colour is read from the current cell, so the red cell is selected first. The
    // painting left no column current.
    pGrid->Select(1, 4);
    EXPECT_EQ(pGrid->CellForeColor(), CMDCELL_WHITE);
    EXPECT_NE(dialog.GetCellBackColor(1, 3), CMDCELL_RED);

    // OnBeforeEdit refuses an edit by setting the flag to true. The flag is put back to false
    // between the calls, because a value left from the grey cell would hide a missing refusal on
    // the header line.
    bool bCancel = false;
    dialog.OnBeforeEdit(1, 4, &bCancel);
    EXPECT_FALSE(bCancel) << "a red cell takes the editor";
    dialog.OnBeforeEdit(1, GREY_COLUMN, &bCancel);
    EXPECT_TRUE(bCancel) << "a grey cell refuses it";
    bCancel = false;
    dialog.OnBeforeEdit(0, 2, &bCancel);
    EXPECT_TRUE(bCancel);

    // Shading again keeps the red mark; only ClearErrorMarks takes it.
    dialog.ShadeCellByValue(1, 1, 4, {QStringLiteral("Read")});
    EXPECT_EQ(dialog.GetCellBackColor(1, 4), CMDCELL_RED);
    // The red mark is kept apart from the shading. Once it is cleared, column 4 is white again and
    // the grey column is grey, so clearing does not simply whiten the grid.
    dialog.ClearErrorMarks();
    EXPECT_EQ(dialog.GetCellBackColor(1, 4), CMDCELL_WHITE);
    EXPECT_EQ(dialog.GetCellBackColor(1, GREY_COLUMN), CMDCELL_GREY);
}

TEST_F(CmdDialogTest, TwoFindingsPaintEveryRowColumnPair)
{
    CTestDlg dialog;
    dialog.OnInitDialog();
    dialog.m_bChecker = true;
    // The findings name the cells (0, 2) and (3, 1) only. The framework paints the marked rows
    // crossed with the marked columns, so rows 0 and 3 with columns 1 and 2 give four red cells.
    dialog.m_findings = {Finding(0x1003, 0, 2), Finding(0x1003, 3, 1)};
    QString message;
    dialog.RunCheck(&message);
    for (int r : {0, 3})
        for (int c : {1, 2})
            EXPECT_EQ(dialog.GetCellBackColor(r + 1, c + 1), CMDCELL_RED) << r << "," << c;
    EXPECT_NE(dialog.GetCellBackColor(2, 2), CMDCELL_RED);
}

TEST_F(CmdDialogTest, OkWithoutFindingsAcceptsAndWithFindingsStaysOpen)
{
    // Takes the messages the dialog would show, so that none waits for a user, and keeps them for
    // the checks.
    CMessageRecorder recorder;
    CTestDlg dialog;
    dialog.OnInitDialog();
    dialog.m_bChecker = true;
    dialog.m_findings = {Finding(0x1003, 0, 1)};
    dialog.OnOK();
    // Rejected is also the result of a QDialog that was not closed yet, so this says that OnOK did
    // not accept. The second OnOK on the same dialog can then succeed.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(recorder.m_arrMessages.size(), 1);
    EXPECT_EQ(recorder.m_arrMessages[0].style & MB_ICONMASK, MB_ICONINFORMATION);
    // The next check gets a new checker with a copy of the now empty list.
    dialog.m_findings.clear();
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// ---------------------------------------------------------------- undo and redo

TEST_F(CmdDialogTest, AddedRowsLeaveOnUndoAndComeBackWithTheirHeights)
{
    CTestDlg dialog;
    dialog.OnInitDialog();
    CGrid* pGrid = dialog.GetGrid();
    // Written straight into the rows, past the event history, so these texts are no steps to undo.
    // The grid does not know them until FillGrid.
    dialog.GetRows()->GetRows().GetAt(0)->SetText(1, QStringLiteral("first"));
    dialog.GetRows()->GetRows().GetAt(1)->SetText(1, QStringLiteral("second"));
    dialog.FillGrid();
    ASSERT_EQ(dialog.AddRows(2, 3), 1);
    ASSERT_EQ(pGrid->Rows(), 12);
    EXPECT_EQ(pGrid->TextMatrix(1, 2), QStringLiteral("first"));
    EXPECT_EQ(pGrid->TextMatrix(5, 2), QStringLiteral("second"));
    // Kept for the redo, which has to give the lines it brings back the height they had.
    const int height = pGrid->RowHeight(3);

    ASSERT_TRUE(dialog.Undo());
    EXPECT_EQ(pGrid->Rows(), 9);
    EXPECT_EQ(dialog.GetRows()->GetRows().GetSize(), 8);
    EXPECT_EQ(pGrid->TextMatrix(2, 2), QStringLiteral("second"));
    // The lines are numbered anew when rows leave; without that the last line would still show 11.
    EXPECT_EQ(pGrid->TextMatrix(8, 0), QStringLiteral("8"));

    ASSERT_TRUE(dialog.Redo());
    EXPECT_EQ(pGrid->Rows(), 12);
    for (int line = 2; line <= 4; ++line)
        EXPECT_EQ(pGrid->RowHeight(line), height);
    EXPECT_EQ(pGrid->TextMatrix(5, 2), QStringLiteral("second"));
    // One step was undone and one was redone, so nothing is left.
    EXPECT_FALSE(dialog.Redo());
}

TEST_F(CmdDialogTest, DeletedRowsComeBackInPlaceWithTheirHeights)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    Start(dialog, holder, {{"a", ""}, {"b", ""}, {"c", ""}});
    CGrid* pGrid = dialog.GetGrid();
    // A height that a line of one text line does not get by itself, so that it can only come back
    // from the undo.
    pGrid->setRowHeight(3, 900);
    ASSERT_EQ(dialog.DeleteRows(2, 2), 1);
    EXPECT_EQ(pGrid->Rows(), 2);
    EXPECT_EQ(dialog.DeleteRows(2, 1), 0) << "no row there";
    ASSERT_TRUE(dialog.Undo());
    ASSERT_EQ(pGrid->Rows(), 4);
    EXPECT_EQ(pGrid->TextMatrix(3, 2), QStringLiteral("c"));
    EXPECT_EQ(pGrid->RowHeight(3), 900);
}

// Every dialog of the framework: a line is as tall as the lines its cells
// draw, after an undo too, lower again when it takes lines away; a line
// given more room keeps it while its lines stay as many.
TEST_F(CmdDialogTest, LinesFollowTheLinesTheyDraw)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    Start(dialog, holder, {{"a", "one"}, {"b", "first\r\nsecond"}, {"c", "one"}});
    CGrid* pGrid = dialog.GetGrid();
    // The height of a line with one text line, measured instead of written as a number because it
    // depends on the font.
    const int nOneLine = pGrid->RowHeight(1);
    EXPECT_EQ(pGrid->RowHeight(2), pGrid->TextRowHeight(2));
    EXPECT_LT(nOneLine, pGrid->TextRowHeight(2));

    // Three text lines in the comment. After the undo the line has to shrink to its old height and
    // not keep the room it was given for them.
    ASSERT_EQ(dialog.ChangeCell(1, 3, QStringLiteral("x\r\ny\r\nz")), 1);
    EXPECT_EQ(pGrid->RowHeight(1), pGrid->TextRowHeight(3));
    ASSERT_TRUE(dialog.Undo());
    ASSERT_EQ(pGrid->TextMatrix(1, 3), QStringLiteral("one"));
    EXPECT_EQ(pGrid->RowHeight(1), nOneLine);

    ASSERT_EQ(dialog.DeleteRows(2, 1), 1);
    EXPECT_EQ(pGrid->TextMatrix(2, 2), QStringLiteral("c"));
    EXPECT_LT(pGrid->RowHeight(2), pGrid->TextRowHeight(2));
    ASSERT_TRUE(dialog.Undo());
    EXPECT_EQ(pGrid->TextMatrix(2, 3), QStringLiteral("first\r\nsecond"));
    EXPECT_GE(pGrid->RowHeight(2), pGrid->TextRowHeight(2));

    // A line given the room of four lines keeps it when its texts are
    // filled again and when one of its cells is edited, whether it draws
    // one line or two.
    for (const int line : {3, 2}) {
        SCOPED_TRACE(line);
        pGrid->setRowHeight(line, pGrid->TextRowHeight(4));
        dialog.FillGrid();
        EXPECT_EQ(pGrid->RowHeight(line), pGrid->TextRowHeight(4));
        // The edit is in the name, so the comment keeps its one or two lines and the number of
        // drawn lines does not change. That is why the extra room has to stay.
        ASSERT_EQ(dialog.ChangeCell(line, 2, QStringLiteral("renamed")), 1);
        EXPECT_EQ(pGrid->TextMatrix(line, 2), QStringLiteral("renamed"));
        EXPECT_EQ(pGrid->RowHeight(line), pGrid->TextRowHeight(4));
    }
}

TEST_F(CmdDialogTest, ANewEditAfterUndoEmptiesRedoAndOnlyAChangeIsAStep)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    // The second row has an empty name, for the change below that writes an empty text over an
    // empty one.
    Start(dialog, holder, {{"a", ""}, {"", ""}});
    EXPECT_FALSE(dialog.Undo()) << "nothing to undo yet";
    EXPECT_EQ(dialog.ChangeCell(1, 2, QStringLiteral("x")), 1);
    ASSERT_TRUE(dialog.Undo());
    EXPECT_EQ(Name(holder, 0), QStringLiteral("a"));
    // After the undo the "x" waits for a redo. Recording this edit drops it, since it was made on
    // a state that is no longer there.
    EXPECT_EQ(dialog.ChangeCell(1, 3, QStringLiteral("note")), 1);
    EXPECT_FALSE(dialog.Redo());

    // A null string counts as the empty text the cell holds, so this is no step. The history still
    // holds just the "note".
    EXPECT_EQ(dialog.ChangeCell(2, 2, QString()), 0);
    EXPECT_EQ(dialog.GetEventManager().UndoList().size(), 1u);
    EXPECT_EQ(dialog.ChangeCell(1, 2, QStringLiteral("a")), 0) << "the text the cell holds is no step";
    EXPECT_EQ(dialog.ChangeCell(1, 1, QStringLiteral("garbage")), 0) << "nor is a text the row refuses";
    // The comparison comes after the cleaning: "a" with the control character becomes "a", which
    // is what the cell holds. Comparing the raw text would record a step that changes nothing.
    EXPECT_EQ(dialog.ChangeCell(1, 2, QStringLiteral("a\x01")), 0) << "nor one cleaned down to the cell's text";
    EXPECT_EQ(dialog.GetEventManager().UndoList().size(), 1u);
    // The TAB and the control character both go, which leaves "noted". It differs from "note", so
    // this one counts.
    EXPECT_EQ(dialog.ChangeCell(1, 3, QStringLiteral("n\to\x01ted")), 1) << "a changed text is cleaned";
    EXPECT_EQ(holder.GetRows().GetAt(0)->GetText(2), QStringLiteral("noted"));
}

TEST_F(CmdDialogTest, EditControlValueIsAStepOnlyWhenItDiffers)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    Start(dialog, holder, {{"a", ""}});
    // The event is run directly and not through the manager, with the row counted from 0 and the
    // column as on the grid. A failed Execute leaves nothing to undo, so its Undo returns false.
    CEvntCmdChgEdit same(&dialog.GetOriginator(), &dialog, &holder.GetRows(), 0, 2, QStringLiteral("a"));
    EXPECT_EQ(same.Execute(), 0);
    EXPECT_FALSE(same.Undo()) << "a failed event keeps no snapshot";
    CEvntCmdChgEdit other(&dialog.GetOriginator(), &dialog, &holder.GetRows(), 0, 2, QStringLiteral("b"));
    EXPECT_EQ(other.Execute(), 1);
    EXPECT_EQ(Name(holder, 0), QStringLiteral("b"));
    EXPECT_TRUE(other.Undo());
    EXPECT_EQ(Name(holder, 0), QStringLiteral("a"));
}

// A sub-dialog on the data rows of a command that renames its first row.
class CSubDlg : public CTestDlg
{
public:
    CSubDlg() : CTestDlg(361) {}
    CDataBaseCmd* NewRow() const override { return new CDataCmdData; }
    int DoModal() override
    {
        // There is no event loop here, so the set-up that showing would bring is done by hand. The
        // rows are the parent's sub-rows, or a working set of them, until IDOK is returned.
        OnInitDialog();
        // Changed directly in the row, so the sub-dialog itself records no step. What makes the
        // parent take the row is the accepted result.
        GetRows()->GetRows().GetAt(0)->SetText(1, QStringLiteral("10"));
        return IDOK;
    }
};

TEST_F(CmdDialogTest, AcceptedSubDialogTakesItsRowsClearsUndoAndMarksTheDialogChanged)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    CDataCmdArray data;
    data.Add(new CDataCmdData);
    holder.GetRows().Add(new CDataCmdInfo(CMDKIND_WRITE, QStringLiteral("w"), QString(), &data));
    dialog.SetRows(&holder);
    dialog.OnInitDialog();
    dialog.m_subFactory = [](int) { return new CSubDlg; };
    // Makes a step before the sub-dialog opens, so that the test can see the history being
    // emptied.
    dialog.ChangeCell(1, 3, QStringLiteral("note"));

    EXPECT_EQ(dialog.OpenSubDialog(1, 0, 1, nullptr), 1);
    // Follows the taken row from the command down to its data rows, where field 1 now holds the
    // text the sub-dialog wrote.
    EXPECT_EQ(holder.GetRows().GetAt(0)->GetSubRows(0)->GetAt(0)->GetText(1), QStringLiteral("10"));
    EXPECT_TRUE(dialog.GetEventManager().UndoList().empty());
    EXPECT_EQ(dialog.GetSubDataFlag(), 1);
    // Accepting the sub-dialog empties the history, so the earlier comment can no longer be taken
    // back. It stays in the row as "note".
    EXPECT_FALSE(dialog.Undo());
    EXPECT_EQ(holder.GetRows().GetAt(0)->GetText(2), QStringLiteral("note"));

    CMessageRecorder recorder;
    // The history is empty but the sub-data flag is set, and that alone makes Cancel ask. The
    // answer No is queued first, because the question comes up inside OnCancel.
    recorder.m_arrAnswers = {IDNO};
    dialog.OnCancel();
    ASSERT_EQ(recorder.m_arrMessages.size(), 1);
    EXPECT_EQ(recorder.m_arrMessages[0].text, LoadResourceString(IDS_CMD_DISCARD_CHANGES));
}

// The range of a detail row, edited in a sub-dialog of kind 7.
class CDetailDlg : public CTestDlg
{
public:
    CDetailDlg() : CTestDlg(362) {}
    CDataBaseCmd* NewRow() const override { return new CDataCmdDetail; }
};

// Plays the range dialog: it changes one bound and accepts at once. Unlike the sub-dialog on data
// rows it goes through ChangeCell, because the mapping of columns to range fields is part of what
// is tested.
class CRangeDlg : public CTestDlg
{
public:
    CRangeDlg() : CTestDlg(363) {}
    CDataBaseCmd* NewRow() const override { return new CDataCmdDetail; }
    int DoModal() override
    {
        OnInitDialog();
        // The adapter of a row in range editing maps column 1 to the lower bound.
        ChangeCell(1, 1, QStringLiteral("-5"));
        return IDOK;
    }
};

TEST_F(CmdDialogTest, RangeSubDialogEditsACloneAndStillCountsAsAChange)
{
    CDetailDlg dialog;
    CDataCmdOperator holder;
    auto* pDetail = new CDataCmdDetail;
    pDetail->SetDialogVariant(1);
    pDetail->SetText(0, QStringLiteral("INT16"));
    pDetail->SetFlag(5, 1);
    holder.GetRows().Add(pDetail);
    dialog.SetRows(&holder);
    dialog.OnInitDialog();
    dialog.m_subFactory = [](int) { return new CRangeDlg; };
    // The call returns 0 although the sub-dialog was accepted and the bound arrived in the row. A
    // caller can therefore not tell a change from this result alone; the sub-data flag, checked
    // below, says it.
    EXPECT_EQ(dialog.OpenSubDialog(1, 0, CMD_SUBDLG_RANGE, nullptr), 0);
    const CDataBaseCmd* pRow = holder.GetRows().GetAt(0);
    EXPECT_EQ(pRow->GetText(7), QStringLiteral("-5"));
    // Range editing was switched on for the clone the sub-dialog worked on. The row of the parent
    // takes over the new bound without that mode, so its columns keep their normal meaning.
    EXPECT_EQ(pRow->IsRangeEditing(), 0);
    EXPECT_EQ(dialog.GetSubDataFlag(), 1);
}

TEST_F(CmdDialogTest, MissingSubDialogShowsTheMessageAndChangesNothing)
{
    CMessageRecorder recorder;
    CTestDlg dialog;
    dialog.OnInitDialog();
    // No factory was set, so CreateSubDialog gives null. The message is the one visible result,
    // and the dialog does not count as changed.
    EXPECT_EQ(dialog.OpenSubDialog(1, 0, 3, nullptr), 0);
    ASSERT_EQ(recorder.m_arrMessages.size(), 1);
    EXPECT_EQ(recorder.m_arrMessages[0].id, IDS_CMD_NO_SUB_DIALOG);
    EXPECT_EQ(dialog.GetSubDataFlag(), 0);
}

// ---------------------------------------------------------------- clipboard

TEST_F(CmdDialogTest, LineBreaksAndQuotedCellsSurviveCopyAndPaste)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    Start(dialog, holder, {{QStringLiteral("a\r\nb"), QStringLiteral("\"q\"")}, {"", ""}});
    ASSERT_EQ(dialog.CopyCells({1, 2, 1, 2}, 360), 1);
    // A cell with a line break goes out in quotes, with the break as a bare LF, since the CR LF
    // outside the quotes ends the table line. Without the quotes the paste would take it for two
    // lines.
    EXPECT_EQ(ClipboardText(), QStringLiteral("\"a\nb\"\r\n"));
    EXPECT_TRUE(dialog.GetEventManager().UndoList().empty()) << "copying is never recorded";
    ASSERT_EQ(dialog.PasteCells({2, 2, 2, 2}, 360), 1);
    // The break comes back as it stood on the clipboard, as LF; the CR that the copy left out is
    // not added again.
    EXPECT_EQ(Name(holder, 1), QStringLiteral("a\nb"));

    ASSERT_EQ(dialog.CopyCells({1, 3, 1, 3}, 360), 1);
    // The quotes of the text itself are not doubled; one more pair goes around the whole cell. The
    // paste takes off that outer pair and leaves "q" with its own quotes.
    EXPECT_EQ(ClipboardText(), QStringLiteral("\"\"q\"\"\r\n"));
    ASSERT_EQ(dialog.PasteCells({2, 3, 2, 3}, 360), 1);
    EXPECT_EQ(holder.GetRows().GetAt(1)->GetText(2), QStringLiteral("\"q\""));
    EXPECT_EQ(dialog.GetEditFlag(), 1);
}

TEST_F(CmdDialogTest, TablePasteStartsAtTheTopLeftCellAndDropsLinesBeyondTheRows)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    Start(dialog, holder, {{"a", ""}, {"b", ""}, {"c", ""}});
    SetClipboardText(QStringLiteral("Write\tn2\r\nError clear\tn3\r\n"));
    ASSERT_EQ(dialog.PasteCells({2, 1, 2, 1}, 360), 1);
    EXPECT_EQ(holder.GetRows().GetAt(1)->GetText(0), QStringLiteral("Write"));
    EXPECT_EQ(Name(holder, 1), QStringLiteral("n2"));
    EXPECT_EQ(holder.GetRows().GetAt(2)->GetText(0), QStringLiteral("Error clear"));
    EXPECT_EQ(Name(holder, 2), QStringLiteral("n3"));
    EXPECT_EQ(Name(holder, 0), QStringLiteral("a"));

    // A larger selection does not limit the table either.
    SetClipboardText(QStringLiteral("x\r\ny\r\nz\r\n"));
    // The paste starts on the last line, so just "x" finds a row. "y" and "z" are dropped and the
    // list does not grow: three rows, four grid lines.
    ASSERT_EQ(dialog.PasteCells({3, 2, 3, 4}, 360), 1);
    EXPECT_EQ(Name(holder, 2), QStringLiteral("x"));
    EXPECT_EQ(holder.GetRows().GetSize(), 3);
    EXPECT_EQ(dialog.GetGrid()->Rows(), 4);
}

TEST_F(CmdDialogTest, OneValueFillsEverySelectedCell)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    Start(dialog, holder, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    // The line end behind the text does not make a second, empty line; this still counts as one
    // value. The word is also a valid kind, so column 1 can take it like the two text columns.
    SetClipboardText(QStringLiteral("Read\r\n"));
    ASSERT_EQ(dialog.PasteCells({1, 1, 2, 3}, 360), 1);
    for (int index : {0, 1})
        for (int field : {0, 1, 2})
            EXPECT_EQ(holder.GetRows().GetAt(index)->GetText(field), QStringLiteral("Read")) << index << field;
    EXPECT_EQ(Name(holder, 2), QStringLiteral("c"));
}

TEST_F(CmdDialogTest, PasteWithoutTextKeepsTheCellsAndRecordsNothing)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    Start(dialog, holder, {{"a", "1"}});
    // An empty clipboard is not the same as an empty text to paste: the cells keep what they hold
    // and the dialog does not count as changed.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(dialog.PasteCells({1, 1, 1, 3}, 360), 0);
    EXPECT_EQ(Name(holder, 0), QStringLiteral("a"));
    EXPECT_TRUE(dialog.GetEventManager().UndoList().empty());
    EXPECT_EQ(dialog.GetEditFlag(), 0);
}

TEST_F(CmdDialogTest, WholeRowsCarryTheirSubRowsOnlyToADialogOfTheSameTemplate)
{
    CDataCmdArray data;
    data.Add(new CDataCmdData(CMDKIND_READ, QStringLiteral("1000"), QStringLiteral("1"), nullptr, nullptr));
    CTestDlg source;
    CDataCmdOperator sourceRows;
    sourceRows.GetRows().Add(new CDataCmdInfo(CMDKIND_READ, QStringLiteral("r"), QString(), &data));
    source.SetRows(&sourceRows);
    source.OnInitDialog();
    // Columns 1 to 5 are the full width, which makes this a copy of whole rows. Besides the text
    // it puts the rows with their sub-rows on the clipboard, in the program's own format.
    ASSERT_EQ(source.CopyCells({1, 1, 1, 5}, source.GetTemplateId()), 1);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(CmdInfoClipboardMimeType()));

    CTestDlg same;
    CDataCmdOperator sameRows;
    Start(same, sameRows, {{"", ""}});
    ASSERT_EQ(same.PasteCells({1, 1, 1, 5}, same.GetTemplateId()), 1);
    EXPECT_EQ(Name(sameRows, 0), QStringLiteral("r"));
    // The text part could not have brought this: no column of the grid shows the sub-rows, so they
    // came with the private format.
    ASSERT_EQ(sameRows.GetRows().GetAt(0)->GetSubRows(0)->GetSize(), 1);
    EXPECT_EQ(sameRows.GetRows().GetAt(0)->GetSubRows(0)->GetAt(0)->GetText(1), QStringLiteral("1000"));

    // A dialog with another template id still takes the text, so the name arrives, but leaves the
    // private part alone and its row gets no sub-rows.
    CTestDlg other(400);
    CDataCmdOperator otherRows;
    Start(other, otherRows, {{"", ""}});
    ASSERT_EQ(other.PasteCells({1, 1, 1, 5}, other.GetTemplateId()), 1);
    EXPECT_EQ(Name(otherRows, 0), QStringLiteral("r"));
    EXPECT_EQ(otherRows.GetRows().GetAt(0)->GetSubRows(0)->GetSize(), 0);
}

// A paste and a cell's change keep what they took and what they left out
// as their own results, read once they ran; they hold nothing of their
// caller's, so they can be run anywhere and live on in the history.
TEST_F(CmdDialogTest, EventsKeepWhatTheyTookAndLeftOutAsTheirOwnResults)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    Start(dialog, holder, {{"a", "b"}});
    // Makes a new event on row 0, column 2. The paste and its results belong to one event, so the
    // second clipboard text needs a second one.
    auto makePaste = [&] {
        return std::make_unique<CEvntCmdPaste>(&dialog.GetOriginator(), &dialog, &holder.GetRows(), 0, 2, 1, 1, 0,
                                               360);
    };
    // The literal is split after the first escape, because C++ would read the following 'a' as
    // another hex digit. The text is n, U+0002, a, U+001B, m, e; two characters are left out and
    // "name" is written.
    SetClipboardText(QStringLiteral("n\x02" "a\x1bme"));
    std::unique_ptr<CEvntCmdPaste> pPaste = makePaste();
    ASSERT_EQ(pPaste->Execute(), 1);
    EXPECT_EQ(pPaste->GetLeftOut().Count(), 2);
    EXPECT_EQ(pPaste->GetLeftOut().First(), U'\x02');
    EXPECT_EQ(Name(holder, 0), QStringLiteral("name"));
    SetClipboardText(QStringLiteral("\x02"));
    std::unique_ptr<CEvntCmdPaste> pNothing = makePaste();
    EXPECT_EQ(pNothing->Execute(), 0);
    EXPECT_EQ(pNothing->GetLeftOut().Count(), 1) << "a paste of nothing a file can hold still says what went";

    // The order matters: the first change writes "c" into the comment, so the second finds the
    // same text there and is not taken. The last one fails because the kind column refuses a text
    // that is no kind.
    const struct {
        int column;
        const char* text;
        int result;
        bool bTaken;
    } changes[] = {{3, "c", 1, true}, {3, "c", 0, false}, {1, "garbage", 0, false}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.text);
        CEvntCmdChgCell change(&dialog.GetOriginator(), &dialog, &holder.GetRows(), 0, c.column,
                               QString::fromUtf8(c.text));
        EXPECT_EQ(change.Execute(), c.result);
        EXPECT_EQ(change.IsTaken(), c.bTaken);
    }

    // Once read, the paste goes into the history like any step.
    dialog.GetEventManager().Push(pPaste.release());
    // The event was executed before it went into the history, so it has to carry what its undo
    // needs from that first run.
    ASSERT_TRUE(dialog.Undo());
    EXPECT_EQ(Name(holder, 0), QStringLiteral("a"));
    // The clipboard has held nothing but U+0002 since the second paste. That "name" still comes
    // back shows that a redo does not read the clipboard again.
    ASSERT_TRUE(dialog.Redo());
    EXPECT_EQ(Name(holder, 0), QStringLiteral("name"));
}

// A cell in quotes is one cell whatever TABs it holds: the paste writes it
// whole, without them, and counts the block's columns by its cells, so a
// block whose last cell is empty, or empty in quotes, fills one column
// less than it has.
TEST_F(CmdDialogTest, AQuotedCellWithTabsIsOneCellOfThePaste)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    Start(dialog, holder, {{"a", "b"}});
    // The holder has one row, so the name comes from the first line of the block while the column
    // counts cover all its lines. In the second case the first line has one cell and "z" with its
    // TAB has two, which makes two columns. In the last case two empty columns at the end are left
    // out: 3 columns, 1 filled.
    const struct {
        const char* clip;
        const char* name;
        int nCols;
        int nFilled;
    } cases[] = {
        {"\"x\ty\"\t\r\n", "xy", 2, 1},
        {"\"x\t\ty\"\r\nz\t\r\n", "xy", 2, 1},
        {"x\ty\r\n", "x", 2, 2},
        {"x\t\"\"\r\n", "x", 2, 1},
        {"\"x\"\t\"\"\t\"\"\r\n\"\"\r\n", "x", 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        SetClipboardText(QString::fromUtf8(c.clip));
        CEvntCmdPaste paste(&dialog.GetOriginator(), &dialog, &holder.GetRows(), 0, 2, 1, 1, 0, 360);
        ASSERT_EQ(paste.Execute(), 1);
        EXPECT_EQ(Name(holder, 0), QString::fromUtf8(c.name));
        EXPECT_EQ(paste.TableCols(), c.nCols);
        EXPECT_EQ(paste.FilledTableCols(), c.nFilled);
    }
}

TEST_F(CmdDialogTest, DamagedPrivateDataLeavesTheTextPart)
{
    CEvntCmdClipBoard clipboard;
    CDataCmdArray rows;
    rows.Add(new CDataCmdInfo(CMDKIND_READ, QStringLiteral("r"), QString(), nullptr));
    CDataCmdArray data;
    data.Add(new CDataCmdData);
    CDataCmdArray source;
    source.Add(new CDataCmdInfo(CMDKIND_READ, QStringLiteral("s"), QString(), &data));
    // The sub-rows of the command "s" in the private format, for template id 360. The reading
    // calls below pass the same id, so a refusal there can only come from the damage.
    QByteArray bytes = clipboard.SerializeRows(&source, 360, 0, 1);
    ASSERT_FALSE(bytes.isEmpty());
    // One byte near the end is overwritten. The text part of the clipboard would still be usable,
    // so damaged data has to leave the rows as they are, without sub-rows read halfway.
    QByteArray noMark = bytes;
    noMark[noMark.size() - 4] = 0;
    CNonXmlCharDrop drop;
    clipboard.DeserializeRows(&rows, 360, 0, noMark, drop);
    EXPECT_EQ(rows.GetAt(0)->GetSubRows(0)->GetSize(), 0);
    // The same bytes cut short by six, as a clipboard that lost its end.
    clipboard.DeserializeRows(&rows, 360, 0, bytes.left(bytes.size() - 6), drop);
    EXPECT_EQ(rows.GetAt(0)->GetSubRows(0)->GetSize(), 0);
    // The undamaged bytes do bring the sub-row, which shows that the two refusals above were due
    // to the damage and not to the other arguments.
    clipboard.DeserializeRows(&rows, 360, 0, bytes, drop);
    EXPECT_EQ(rows.GetAt(0)->GetSubRows(0)->GetSize(), 1);
    EXPECT_EQ(rows.GetAt(0)->GetText(1), QStringLiteral("r")) << "mode 0 takes sub-rows only";
}

// ---------------------------------------------------------------- keys, mouse and menu

class CmdDialogWidgetTest : public CmdDialogTest
{
protected:
    // Shown and active, as on a desktop, where the focus goes to the
    // active window only.
    void Show(CTestDlg& dialog)
    {
        // The tests of this fixture do not call OnInitDialog themselves; the grid is set up when
        // the dialog is shown. The rows must therefore be set before this call.
        dialog.show();
        dialog.activateWindow();
        // The keys below go to QApplication::focusWidget(), which is null as long as no window of
        // the program is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // A mouse press on a grid cell, or below the last line for row -1.
    static void PressOn(CGrid* pGrid, int row, int column, Qt::MouseButton button)
    {
        QPoint point;
        if (row >= 0) {
            point = pGrid->CellRect(row, column).center();
        } else {
            // Takes the last line's rectangle and goes 20 pixels below it, into the part of the
            // grid without rows. The dialog reports a press there as mouse row -1.
            const QRect last = pGrid->CellRect(pGrid->Rows() - 1, column);
            point = QPoint(last.center().x(), last.bottom() + 20);
        }
        // The press has to go to the child widget under the point, as a real one does, so the
        // position is mapped from the grid to that child.
        QWidget* pTarget = pGrid->childAt(point);
        ASSERT_NE(pTarget, nullptr);
        QTest::mousePress(pTarget, button, Qt::NoModifier, pTarget->mapFrom(pGrid, point));
        QTest::mouseRelease(pTarget, button, Qt::NoModifier, pTarget->mapFrom(pGrid, point));
    }
    static QAction* Command(CDlgBaseCmd& dialog, int id)
    {
        // Finds a menu entry by the command id kept in its data, since the texts depend on the
        // string table. The menu must have been opened before; an id it does not have gives null.
        for (QAction* pAction : dialog.GetContextMenu()->actions())
            if (pAction->data().toInt() == id)
                return pAction;
        return nullptr;
    }
};

TEST_F(CmdDialogWidgetTest, EscapeAfterAChangeAsksAndNoKeepsTheDialogOpen)
{
    CMessageRecorder recorder;
    recorder.m_arrAnswers = {IDNO};
    CTestDlg dialog;
    CDataCmdOperator holder;
    dialog.SetRows(&holder);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    pGrid->setFocus();
    pGrid->Select(1, 2);
    // The focus widget is looked up again for each key: the first letter opens the cell editor,
    // which then has the focus, and the next letters must go there.
    for (const char c : {'a', 'b', 'c'})
        QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Name(*dialog.GetRows(), 0), QStringLiteral("abc"));
    EXPECT_EQ(dialog.GetEditFlag(), 1);

    // Return has closed the editor, so this Escape reaches the dialog and means Cancel. In an open
    // editor it would end the edit instead.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(recorder.m_arrMessages.size(), 1);
    EXPECT_EQ(recorder.m_arrMessages[0].text, LoadResourceString(IDS_CMD_DISCARD_CHANGES));
    EXPECT_TRUE(dialog.isVisible());

    // Ctrl+Z in the grid undoes the cell change.
    QTest::keyClick(pGrid->focusWidget() ? pGrid->focusWidget() : pGrid, Qt::Key_Z, Qt::ControlModifier);
    // The three letters and Return were one cell change, so one Ctrl+Z takes the name back to
    // empty.
    EXPECT_EQ(Name(*dialog.GetRows(), 0), QString());
}

TEST_F(CmdDialogWidgetTest, EnterConfirmsTheEditorAndMovesToTheNextCell)
{
    CTestDlg dialog;
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    pGrid->setFocus();
    pGrid->Select(1, 2);
    // No editor is open, so Enter moves from column 2 to column 3 without changing anything.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(pGrid->IsEditing()) << "Enter outside the editor moves on";
    EXPECT_EQ(pGrid->Col(), 3);
    // A letter opens the editor on the current cell. Enter then does two things in one press: it
    // writes the cell and moves on to column 4 of the same line.
    QTest::keyClick(QApplication::focusWidget(), 'n');
    ASSERT_TRUE(pGrid->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(pGrid->IsEditing());
    EXPECT_EQ(dialog.GetRows()->GetRows().GetAt(0)->GetText(2), QStringLiteral("n"));
    EXPECT_EQ(pGrid->Col(), 4);
    EXPECT_EQ(pGrid->Row(), 1);
}

TEST_F(CmdDialogWidgetTest, CtrlXCopiesAndNoToTheQuestionKeepsTheCells)
{
    CMessageRecorder recorder;
    recorder.m_arrAnswers = {IDNO};
    CTestDlg dialog;
    CDataCmdOperator holder;
    holder.GetRows().Add(new CDataCmdInfo(CMDKIND_READ, QStringLiteral("a"), QStringLiteral("b"), nullptr));
    dialog.SetRows(&holder);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    pGrid->setFocus();
    pGrid->Select(1, 1, 1, 5);
    // The copy is made before the question. After No the cells are still there, but the clipboard
    // already has their text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(ClipboardText().startsWith(QStringLiteral("Read\ta\tb")));
    ASSERT_EQ(recorder.m_arrMessages.size(), 1) << "deleting whole rows asks";
    EXPECT_EQ(Name(holder, 0), QStringLiteral("a"));
    // A new answer list for Delete, since the No from before was meant for Ctrl+X.
    recorder.m_arrAnswers = {IDYES};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(Name(holder, 0), QString());
    EXPECT_EQ(holder.GetRows().GetSize(), 1) << "whole rows stay as empty rows";
}

// Delete and Ctrl+X over cells that are empty already change nothing: no
// step, and Cancel asks nothing. A block holding one filled cell is one step.
TEST_F(CmdDialogWidgetTest, DeleteOverCellsEmptyAlreadyIsNoEdit)
{
    CMessageRecorder recorder;
    CTestDlg dialog;
    CDataCmdOperator holder;
    // One row with a name and two without anything. The comment of the first row is empty too,
    // which gives an empty cell beside a filled one.
    holder.GetRows().Add(new CDataCmdInfo(CMDKIND_READ, QStringLiteral("a"), QString(), nullptr));
    holder.GetRows().Add(new CDataCmdInfo);
    holder.GetRows().Add(new CDataCmdInfo);
    dialog.SetRows(&holder);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    pGrid->setFocus();
    // A reference to the live list, not a copy, so the checks below see what the keys add.
    const auto& undo = dialog.GetEventManager().UndoList();

    pGrid->Select(1, 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    // A block over two empty rows. Together with the two keys above, none of the three deletions
    // may leave a step or set the edit flag.
    pGrid->Select(2, 1, 3, 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_TRUE(undo.empty());
    EXPECT_EQ(dialog.GetEditFlag(), 0);

    // The name is filled and the comment is empty. The block is recorded as one step, not one for
    // each cell, and since it does not cover the whole row no question is asked.
    pGrid->Select(1, 2, 1, 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(Name(*dialog.GetRows(), 0), QString());
    EXPECT_EQ(undo.size(), 1U);
    EXPECT_EQ(dialog.GetEditFlag(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Name(*dialog.GetRows(), 0), QStringLiteral("a"));
    EXPECT_TRUE(recorder.m_arrMessages.isEmpty());
}

// A typed edit that the row's cleaning takes back to the cell's text (a
// name past the most characters a cell keeps, a control character an input
// method handed over) is no edit: no step, no edit flag, the cell shows its
// text again and Escape closes the dialog without a question. A text the
// cleaning leaves changed is still a step.
TEST_F(CmdDialogWidgetTest, AnEditCleanedBackToTheCellsTextIsNoEdit)
{
    // As long as a cell can keep, so one more character at the end goes past the limit and is cut
    // off again.
    const QString longName(MAX_CELL_TEXT, u'n');
    const auto typeX = [] { QTest::keyClick(QApplication::focusWidget(), 'x'); };
    // Sends text the way an input method does, without a key press, so no key handling can stop it
    // before it is in the editor. The text is captured by value because the returned function runs
    // later, in the loop.
    const auto commit = [](const QString& text) {
        return [text] {
            QInputMethodEvent event;
            event.setCommitString(text);
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        };
    };
    const struct {
        const char* name;
        int column;
        std::function<void()> type;  // at the end of the open cell
        const char* changed;         // the cell's text when the edit is a step, or null
    } cases[] = {
        {"a character past the name's length", 2, typeX, nullptr},
        {"a TAB after the comment", 3, commit(QStringLiteral("\t")), nullptr},
        {"a DEL and a C1 control after the comment", 3, commit(QString::fromUtf16(u"\x7F\x85")), nullptr},
        {"a character after the comment", 3, typeX, "notex"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageRecorder recorder;
        CTestDlg dialog;
        CDataCmdOperator holder;
        holder.GetRows().Add(new CDataCmdInfo(CMDKIND_READ, longName, QStringLiteral("note"), nullptr));
        dialog.SetRows(&holder);
        Show(dialog);
        CGrid* pGrid = dialog.GetGrid();
        pGrid->setFocus();
        // The text before the edit. When the cleaning takes the edit back, the cell has to show
        // exactly this again.
        const QString held = pGrid->TextMatrix(1, c.column);
        pGrid->Select(1, c.column);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        ASSERT_TRUE(pGrid->IsEditing());
        // F2 opens the editor with its text selected. Without moving to the end, the next
        // character would replace the whole text instead of following it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        c.type();
        // Makes sure the editor did take the character. Otherwise the unchanged cell below would
        // prove nothing about the cleaning.
        ASSERT_NE(pGrid->EditText(), held) << "nothing was typed";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_FALSE(pGrid->IsEditing());

        const bool bStep = c.changed != nullptr;
        EXPECT_EQ(pGrid->TextMatrix(1, c.column), bStep ? QString::fromLatin1(c.changed) : held);
        EXPECT_EQ(holder.GetRows().GetAt(0)->GetText(c.column - 1), pGrid->TextMatrix(1, c.column));
        EXPECT_EQ(dialog.GetEventManager().UndoList().size(), bStep ? 1U : 0U);
        EXPECT_EQ(dialog.GetEditFlag(), bStep ? 1 : 0);
        // In the cases without a step no question comes and the answer stays unused. In the last
        // case it lets Escape close the dialog, so the visibility check holds for both kinds.
        recorder.m_arrAnswers = {IDYES};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(recorder.m_arrMessages.size(), bStep ? 1 : 0);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(CmdDialogWidgetTest, RightClickOnTheGridOpensTheMenu)
{
    CTestDlg dialog;
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    // The press tells the dialog which line the mouse is on; the menu depends on it.
    PressOn(pGrid, 2, 2, Qt::RightButton);
    const QPoint point = pGrid->CellRect(2, 2).center();
    QWidget* pTarget = pGrid->childAt(point);
    // The context menu event is sent by hand, to the same child and the same point as the press.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pTarget->mapFrom(pGrid, point),
                            pGrid->mapToGlobal(point));
    QApplication::sendEvent(pTarget, &event);
    ASSERT_NE(dialog.GetContextMenu(), nullptr);
    EXPECT_EQ(dialog.GetMouseRow(), 2);
    EXPECT_TRUE(Command(dialog, ID_CMD_DELETE_ROWS)->isEnabled());
    // The menu is a window of its own that stays open while the test goes on, so it is closed
    // before the dialog is destroyed.
    dialog.GetContextMenu()->hide();
}

TEST_F(CmdDialogWidgetTest, KeyboardContextMenuShowsNothing)
{
    CTestDlg dialog;
    Show(dialog);
    // The reason is what makes the difference: an event from the menu key carries no mouse line,
    // and the dialog does not even build a menu for it.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), dialog.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&dialog, &event);
    EXPECT_EQ(dialog.GetContextMenu(), nullptr);
}

TEST_F(CmdDialogWidgetTest, InsertIsGreyOnTheHeaderRow)
{
    CTestDlg dialog;
    Show(dialog);
    PressOn(dialog.GetGrid(), 0, 2, Qt::RightButton);
    dialog.OnContextMenu(dialog.mapToGlobal(QPoint(50, 50)));
    ASSERT_NE(dialog.GetContextMenu(), nullptr);
    EXPECT_FALSE(Command(dialog, ID_CMD_INSERT_ROWS)->isEnabled());
    EXPECT_EQ(Command(dialog, ID_CMD_INSERT_ROWS)->text(), LoadResourceString(IDS_CMD_INSERT_ROWS));
    dialog.GetContextMenu()->hide();
}

TEST_F(CmdDialogWidgetTest, BelowTheLastLineInsertAppendsOneRowAndDeleteIsGrey)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    holder.GetRows().Add(new CDataCmdInfo(CMDKIND_READ, QStringLiteral("a"), QString(), nullptr));
    holder.GetRows().Add(new CDataCmdInfo(CMDKIND_READ, QStringLiteral("b"), QString(), nullptr));
    dialog.SetRows(&holder);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    // Below the last line there is no row to delete, but there is a place for a new one, so just
    // one of the two commands is enabled.
    PressOn(pGrid, -1, 2, Qt::RightButton);
    dialog.OnContextMenu(dialog.mapToGlobal(QPoint(50, 50)));
    EXPECT_EQ(dialog.GetMouseRow(), -1);
    EXPECT_TRUE(Command(dialog, ID_CMD_INSERT_ROWS)->isEnabled());
    EXPECT_FALSE(Command(dialog, ID_CMD_DELETE_ROWS)->isEnabled());
    // Adds a single row behind "b": the holder grows from 2 to 3, the grid to 4 lines with the
    // header, and the new line gets the number 3.
    Command(dialog, ID_CMD_INSERT_ROWS)->trigger();
    EXPECT_EQ(holder.GetRows().GetSize(), 3);
    EXPECT_EQ(pGrid->Rows(), 4);
    EXPECT_EQ(pGrid->TextMatrix(3, 0), QStringLiteral("3"));
    EXPECT_EQ(Name(holder, 1), QStringLiteral("b"));
    dialog.GetContextMenu()->hide();
}

// With the current cell on line 2, a right click on line 3 (on a cell or
// on its number), Delete Rows and Yes delete line 3.
TEST_F(CmdDialogWidgetTest, DeleteRowsFromTheMenuDeletesTheLineRightClicked)
{
    for (const int column : {2, 0}) {
        SCOPED_TRACE(column == 0 ? "on the line's number" : "on a cell");
        CMessageRecorder recorder;
        recorder.m_arrAnswers = {IDYES};
        CTestDlg dialog;
        CDataCmdOperator holder;
        for (const char* name : {"a", "b", "c"})
            holder.GetRows().Add(new CDataCmdInfo(CMDKIND_READ, QString::fromLatin1(name), QString(), nullptr));
        dialog.SetRows(&holder);
        Show(dialog);
        CGrid* pGrid = dialog.GetGrid();
        // The current cell is put on another line on purpose. If the command went by the current
        // cell, "b" would go instead of "c".
        pGrid->Select(2, 2);
        PressOn(pGrid, 3, column, Qt::RightButton);
        dialog.OnContextMenu(dialog.mapToGlobal(QPoint(50, 50)));
        ASSERT_TRUE(Command(dialog, ID_CMD_DELETE_ROWS)->isEnabled());
        Command(dialog, ID_CMD_DELETE_ROWS)->trigger();
        dialog.GetContextMenu()->hide();
        // The row has a name, so one question is asked, and the queued Yes lets the deletion go
        // on.
        EXPECT_EQ(recorder.m_arrMessages.size(), 1);
        ASSERT_EQ(holder.GetRows().GetSize(), 2);
        EXPECT_EQ(Name(holder, 0), QStringLiteral("a"));
        EXPECT_EQ(Name(holder, 1), QStringLiteral("b"));
    }
}

TEST_F(CmdDialogWidgetTest, DeletingEmptyRowsAsksNothingAndCancelThenClosesWithoutAQuestion)
{
    CMessageRecorder recorder;
    CTestDlg dialog;
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    pGrid->Select(2, 1, 3, 5);
    PressOn(pGrid, 2, 0, Qt::RightButton);
    int r1, c1, r2, c2;
    pGrid->GetSelection(r1, c1, r2, c2);
    EXPECT_EQ(r2, 3) << "a right click in the selection keeps it";
    dialog.OnContextMenu(dialog.mapToGlobal(QPoint(50, 50)));
    ASSERT_TRUE(Command(dialog, ID_CMD_DELETE_ROWS)->isEnabled());
    Command(dialog, ID_CMD_DELETE_ROWS)->trigger();
    // Eight default rows less the two selected. Unlike the Delete key, which leaves whole rows in
    // place as empty ones, this command takes the rows out.
    EXPECT_EQ(dialog.GetRows()->GetRows().GetSize(), 6);
    EXPECT_TRUE(recorder.m_arrMessages.isEmpty());
    // The list got shorter, but no content was lost, so it does not count as an edit and Cancel
    // has no reason to ask.
    EXPECT_EQ(dialog.GetEditFlag(), 0);
    dialog.GetContextMenu()->hide();
    dialog.OnCancel();
    EXPECT_TRUE(recorder.m_arrMessages.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(CmdDialogWidgetTest, DialogKeepsItsMinimumSizeAndMovesTheButtonsWithTheCorner)
{
    CTestDlg dialog;
    Show(dialog);
    QSize minimum;
    ASSERT_TRUE(dialog.OnGetMinMaxInfo(&minimum));
    EXPECT_EQ(dialog.minimumSize(), minimum);
    // Far below the minimum, so Qt holds the dialog at its minimum size. The distances are
    // measured from this state.
    dialog.resize(100, 100);
    EXPECT_GE(dialog.width(), minimum.width());
    EXPECT_GE(dialog.height(), minimum.height());
    QWidget* pOK = dialog.GetControl(IDOK);
    // The distances to the lower right corner, and from the grid's right edge to the dialog's.
    // They have to stay the same at 800 by 600: the button moves and the grid grows.
    const QPoint fromCorner = QPoint(dialog.width(), dialog.height()) - pOK->pos();
    const int gridRight = dialog.width() - dialog.GetGrid()->geometry().right();
    dialog.resize(800, 600);
    // Lets events that are still waiting after the resize be handled before the positions are
    // read.
    QApplication::processEvents();
    EXPECT_EQ(QPoint(dialog.width(), dialog.height()) - pOK->pos(), fromCorner);
    EXPECT_EQ(dialog.width() - dialog.GetGrid()->geometry().right(), gridRight);
}

// ---------------------------------------------------------------- what a paste leaves out

// Whether a message names the rows and columns a paste did not take.
bool IsCutMessage(const ST_SHOWN_MESSAGE& message)
{
    return message.id == IDS_PASTE_ROWS_CUT || message.id == IDS_PASTE_COLS_CUT
        || message.id == IDS_PASTE_ROWS_COLS_CUT;
}

// The messages a step shows, and what the one message of a paste says was
// left out (a note when there is not exactly one), the message of the
// rows and columns it did not take aside.
QStringList LeftOutSaid(const CMessageRecorder& recorder)
{
    // Works on a copy, because removing messages from the recorder's own list would take them from
    // CutSaid and RefusedSaid.
    QList<ST_SHOWN_MESSAGE> messages = recorder.m_arrMessages;
    messages.removeIf(IsCutMessage);
    messages.removeIf([](const ST_SHOWN_MESSAGE& m) { return m.id == IDS_PASTE_CELLS_REFUSED; });
    // What remains must be exactly one message, the one about dropped characters. Otherwise the
    // number of messages is returned as text, so "0 messages" in a table means that nothing was
    // said, and a surprise shows up readably in the failure.
    if (messages.size() != 1 || messages[0].id != IDS_NON_XML_CHARS_DROPPED)
        return {QStringLiteral("%1 messages").arg(messages.size())};
    return messages[0].inserts;
}

// The message of the rows and columns a paste did not take, as its id and
// inserts, one line each.
QStringList CutSaid(const CMessageRecorder& recorder)
{
    QStringList said;
    for (const ST_SHOWN_MESSAGE& m : recorder.m_arrMessages) {
        if (IsCutMessage(m))
            said << QString::number(m.id) + u' ' + m.inserts.join(u' ');
    }
    return said;
}

// The message of the cells a paste's rows refused, as its count, the first
// one's row and column and the text it was given.
QStringList RefusedSaid(const CMessageRecorder& recorder)
{
    QStringList said;
    for (const ST_SHOWN_MESSAGE& m : recorder.m_arrMessages) {
        // value() gives an empty string for an insert that is not there, so a message with too few
        // inserts fails the comparison instead of stopping the program. The insert at index 3 is
        // left out.
        if (m.id == IDS_PASTE_CELLS_REFUSED)
            said << QStringList{m.inserts.value(0), m.inserts.value(1), m.inserts.value(2), m.inserts.value(4)}.join(u' ');
    }
    return said;
}

// Ctrl+V on the grid: every text that reaches a row leaves out what no
// profile file can hold, and one message counts what the cells the rows
// took lost; cells beyond the rows or the row's columns, and a list that
// refuses its text, count nothing. The refused text is said on its own.
TEST_F(CmdDialogWidgetTest, APasteSaysWhatTheCellsItWroteLeftOut)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    holder.GetRows().Add(new CDataCmdInfo(CMDKIND_READ, QStringLiteral("a"), QStringLiteral("b"), nullptr));
    dialog.SetRows(&holder);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    // Taken from the data type object and not written out, because the column accepts the kind in
    // the wording of the loaded string table.
    const QString write = CCmdInfoDataType::GetInstance().KindText(CMDKIND_WRITE);
    // The cases run one after another on the same row, so a name can come from an earlier case:
    // "x" from the second stays through the third and fourth, and the last one empties it because
    // a new kind resets the row. In the third case "b" and "q" find no field; both are refused,
    // and their dropped characters are not counted.
    const struct {
        const char* what;
        ST_CMD_SELECTION selection;
        QString clipboard;
        QStringList said;
        const char* name;
        QStringList cut;
        QStringList refused = {};
    } cases[] = {
        {"one value", {1, 2, 1, 2}, QStringLiteral("n\x02" "a\x1bme"), {"2", "U+0002"}, "name", {}},
        {"a second row that does not exist", {1, 2, 1, 2}, QStringLiteral("x\x02\ty\x1b\r\nz\x02\r\n"),
         {"2", "U+0002"}, "x", {"62161 1 2 1 1"}},
        {"columns without a field", {1, 3, 1, 3}, QStringLiteral("c\tb\x02\tq\x02\r\n"), {"0 messages"}, "x", {},
         {"2 1 4 b"}},
        {"a kind the list refuses", {1, 1, 1, 1}, QStringLiteral("garbage\x02"), {"0 messages"}, "x", {},
         {"1 1 1 garbage"}},
        {"a kind the list takes", {1, 1, 1, 1}, write + u'\x02', {"1", "U+0002"}, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetClipboardText(c.clipboard);
        const ST_CMD_SELECTION& s = c.selection;
        pGrid->Select(s.nRow1, s.nCol1, s.nRow2, s.nCol2);
        pGrid->setFocus();
        // A new recorder for each case, created after the selection, so that it holds the messages
        // of this one paste.
        CMessageRecorder recorder;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(LeftOutSaid(recorder), c.said);
        EXPECT_EQ(CutSaid(recorder), c.cut);
        EXPECT_EQ(RefusedSaid(recorder), c.refused);
        EXPECT_EQ(Name(holder, 0), QString::fromUtf8(c.name));
        EXPECT_EQ(holder.GetRows().GetSize(), 1);
    }
    EXPECT_EQ(holder.GetRows().GetAt(0)->GetText(0), write);
    EXPECT_EQ(holder.GetRows().GetAt(0)->GetText(2), QString()) << "a new kind starts the row afresh";

    // Nothing but such characters: nothing changes and nothing is recorded.
    const size_t steps = dialog.GetEventManager().UndoList().size();
    SetClipboardText(QStringLiteral("\x02\x1b"));
    // Three cells are selected, but the message counts the two characters once, as they stand on
    // the clipboard, and not once per cell.
    pGrid->Select(1, 1, 1, 3);
    CMessageRecorder recorder;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(LeftOutSaid(recorder), (QStringList{"2", "U+0002"}));
    EXPECT_EQ(holder.GetRows().GetAt(0)->GetText(0), write);
    EXPECT_EQ(dialog.GetEventManager().UndoList().size(), steps);
}

// A paste into the open cell editor, by any of the ways a user pastes there
// (the paste keys, the editor's own menu, a drop, the middle button), takes
// the paste rule with the text it brings: that text read as one cell at the
// cursor, its line breaks as they come, the lone halves of a pair left out
// where they stand, one message, and the cell's change as one step. A
// clipboard of nothing but such characters leaves the edit as it is.
TEST_F(CmdDialogWidgetTest, APasteIntoAnOpenEditorTakesThePasteRule)
{
    CTestDlg dialog;
    CDataCmdOperator holder;
    holder.GetRows().Add(new CDataCmdInfo(CMDKIND_READ, QString(), QString(), nullptr));
    dialog.SetRows(&holder);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    // An 'x' is typed before each paste, so the expected texts start with it. A TAB goes without a
    // message, as "xpq" shows. In the last case the TAB stands between two surrogate halves: were
    // it taken out first, they would join to a valid character, so the halves are dropped first
    // and both are counted.
    const struct {
        int column;
        QString clipboard;
        QStringList said;
        const char* text;
    } cases[] = {
        {2, QStringLiteral("n\x02" "a\x1bme"), {"2", "U+0002"}, "xname"},
        {3, QStringLiteral("\"p\tq\"\r\n"), {"0 messages"}, "xpq"},
        {3, QStringLiteral("l\nm\r\nn\ro"), {"0 messages"}, "xl\nm\r\nn\ro"},
        {2, QString::fromUtf16(u"\xD800\t\xDC00"), {"2", "U+D800"}, "x"},
    };
    for (const editor_paste::ST_WAY& way : editor_paste::kWays) {
        // Each way starts from empty cells, so that each paste is a change.
        for (const int field : {1, 2})
            holder.GetRows().GetAt(0)->SetText(field, QString());
        // The rows were emptied behind the grid's back, so the grid has to read them again before
        // the cells are compared.
        dialog.FillGrid();
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << way.name << ", " << c.text);
            SetClipboardText(c.clipboard);
            pGrid->Select(1, c.column);
            pGrid->setFocus();
            // Typing on a closed cell opens the editor and replaces the old text, so what the
            // previous case left in the column does not mix in.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
            ASSERT_TRUE(pGrid->IsEditing());
            const size_t steps = dialog.GetEventManager().UndoList().size();
            CMessageRecorder recorder;
            editor_paste::PasteIntoOpenEditor(*pGrid, way.way);
            // Written, and open again for typing to go on.
            EXPECT_TRUE(pGrid->IsEditing());
            // Cancels the editor that opened again. The pasted text is still in the row below,
            // which shows that the paste had written it already and did not wait for Return.
            pGrid->CancelEdit();
            EXPECT_EQ(holder.GetRows().GetAt(0)->GetText(c.column - 1), QString::fromUtf8(c.text));
            EXPECT_EQ(pGrid->TextMatrix(1, c.column), QString::fromUtf8(c.text));
            EXPECT_EQ(LeftOutSaid(recorder), c.said);
            // The typed 'x' and the pasted text are one step together, so one undo takes back
            // both.
            EXPECT_EQ(dialog.GetEventManager().UndoList().size(), steps + 1);
            EXPECT_EQ(dialog.GetEditFlag(), 1);
        }
    }

    SetClipboardText(QStringLiteral("\x02"));
    pGrid->Select(1, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);
    ASSERT_TRUE(pGrid->IsEditing());
    CMessageRecorder recorder;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(LeftOutSaid(recorder), (QStringList{"1", "U+0002"}));
    ASSERT_TRUE(pGrid->IsEditing());
    // The paste brought nothing that can be kept. The editor stays open with the typed 'z', and
    // Escape then leaves the "x" of the last case in the row.
    EXPECT_EQ(pGrid->EditText(), QStringLiteral("z"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(Name(holder, 0), QStringLiteral("x"));
}

// A dialog that asks before any cell changes, as the command list asks
// before a new kind starts a row afresh.
class CAskingDlg : public CTestDlg
{
public:
    // Asks whatever the change is. If a paste that changes nothing reached this point, the
    // recorder would hold a question.
    int NeedsConfirmation(const ST_CMD_SELECTION&, int) override { return 1; }
    QString GetConfirmationText(const ST_CMD_SELECTION&, int) override { return QStringLiteral("Change?"); }
};

// A paste into the open editor that leaves the cell as it holds it (its
// own text pasted over the whole of it, or a text that is the same once
// what no file can hold is left out) is no edit: nothing asked, said or
// recorded, the dialog not changed. A paste that changes the cell asks.
TEST_F(CmdDialogWidgetTest, APasteThatLeavesTheCellAsItHoldsItIsNoEdit)
{
    CAskingDlg dialog;
    CDataCmdOperator holder;
    holder.GetRows().Add(new CDataCmdInfo(CMDKIND_READ, QStringLiteral("name"), QStringLiteral("l1\r\nl2"), nullptr));
    dialog.SetRows(&holder);
    Show(dialog);
    CGrid* pGrid = dialog.GetGrid();
    const QString read = CCmdInfoDataType::GetInstance().KindText(CMDKIND_READ);
    // Each text equals what the cell holds, in the second case only after U+001B and U+0002 are
    // left out. Column 1 is a list and not a free text, but follows the same rule.
    const struct {
        const char* what;
        int column;
        QString pasted;
    } cases[] = {
        {"the name over all of it", 2, QStringLiteral("name")},
        {"the name with characters no file can hold", 2, QStringLiteral("\x1bna\x02me")},
        {"the comment with its line break", 3, QStringLiteral("l1\r\nl2")},
        {"the kind's entry over the list's", 1, read},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString held = pGrid->TextMatrix(1, c.column);
        SetClipboardText(c.pasted);
        pGrid->Select(1, c.column);
        pGrid->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        ASSERT_TRUE(pGrid->IsEditing());
        // With the whole text selected the paste replaces it. At a caret the same clipboard would
        // double the text, and that would be a real change.
        ASSERT_EQ(pGrid->EditSelLength(), held.size()) << "the editor opens with its text selected";
        CMessageRecorder recorder;
        editor_paste::PasteIntoOpenEditor(*pGrid, editor_paste::EWay::eCtrlV);
        // A cell that takes typing opens again; ended, it records nothing.
        pGrid->CancelEdit();
        // Stricter than in the other paste tests: even the message about dropped characters stays
        // away, since the cell ends up as it was.
        EXPECT_EQ(recorder.m_arrMessages.size(), 0);
        EXPECT_EQ(pGrid->TextMatrix(1, c.column), held);
        EXPECT_EQ(holder.GetRows().GetAt(0)->GetText(c.column - 1), held);
        EXPECT_TRUE(dialog.GetEventManager().UndoList().empty());
        EXPECT_EQ(dialog.GetEditFlag(), 0);
    }

    SetClipboardText(QStringLiteral("other"));
    pGrid->Select(1, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_TRUE(pGrid->IsEditing());
    CMessageRecorder recorder;
    // The counterpart with a text that differs: one question, and after Yes one step and the edit
    // flag. Without it the loop above would also pass if pastes did nothing.
    recorder.m_arrAnswers = {IDYES};
    editor_paste::PasteIntoOpenEditor(*pGrid, editor_paste::EWay::eCtrlV);
    ASSERT_EQ(recorder.m_arrMessages.size(), 1);
    EXPECT_EQ(recorder.m_arrMessages[0].text, QStringLiteral("Change?"));
    EXPECT_EQ(Name(holder, 0), QStringLiteral("other"));
    EXPECT_EQ(dialog.GetEventManager().UndoList().size(), 1u);
    EXPECT_EQ(dialog.GetEditFlag(), 1);
}

using editor_input::CommitText;
using editor_input::SendTextKey;

// The read/write dialog on one argument whose cell in `column` (2 name, 3
// comment, 4 minimum increment, 5 unit) holds `cell`.
struct CReadWriteDialog {
    // Members are destroyed in reverse order, so the dialog goes first, while the rows it works on
    // still exist. It has to stay behind the holder.
    CDataCmdArray details;
    CDataCmdOperator holder;
    CDlgCmdReadWrite dialog;
    int nColumn;

    CReadWriteDialog(int column, const QString& cell) : nColumn(column)
    {
        details.SetKind(CMDROW_DETAIL);
        // The cell text goes into the one field that matches the column; the others stay empty,
        // except that the name becomes "arg" when another column is tested.
        details.Add(new CDataCmdDetail(QStringLiteral("INT16"), column == 2 ? cell : QStringLiteral("arg"),
                                       column == 3 ? cell : QString(), column == 4 ? cell : QString(),
                                       column == 5 ? cell : QString(), 0, QString(), QString(), 0, nullptr, 0,
                                       nullptr, QString()));
        holder.GetRows().Add(
            new CDataCmdData(CMDKIND_READ, QStringLiteral("10"), QStringLiteral("1"), &details, nullptr));
        dialog.SetCommandKind(1);
        dialog.SetRows(&holder);
    }
    // Shows the dialog and opens the cell's editor at its end, as F2 and
    // End do.
    void EditAtEnd()
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        CGrid* pGrid = dialog.GetGrid();
        pGrid->setFocus();
        pGrid->Select(2, nColumn);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        ASSERT_TRUE(pGrid->IsEditing());
        // The editor opens with its text selected; End drops the selection, so the input is added
        // to the text and does not replace it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    }
};

// In the read/write dialog's grid every text the user adds to a cell,
// however it comes, meets the dialog's own rules as a typed key does: the
// minimum increment takes '0', '1' and '.' only and no line break (Alt,
// AltGr, a commit, a character outside the BMP, the paragraph separator
// key alike); the name, the comment and the unit hold MAX_CELL_TEXT
// characters, a line break counted as its CR LF, so a break or a pair of
// surrogates that finds one place left stays out. The unit takes no line
// break either.
TEST_F(CmdDialogWidgetTest, EveryTextAddedToAReadWriteCellMeetsTheColumnsRules)
{
    // Outside the BMP, so it takes two UTF-16 units and needs two places in a cell.
    const QString emoji = QStringLiteral("\U0001F600");
    const QString paragraph = QString::fromUtf16(u"\u2029");
    // One place is left: enough for a letter, too little for a CR LF or a surrogate pair.
    const QString full1023(MAX_CELL_TEXT - 1, u'n');
    // Two places are left, so a line break or a pair just fits and uses up the cell.
    const QString full1022(MAX_CELL_TEXT - 2, u'n');
    const struct {
        const char* name;
        int column;
        QString cell;
        std::function<void()> input;  // at the end of the open cell
        QString text;                 // the editor's, and the cell's after Return
    } cases[] = {
        {"increment, Alt and AltGr", 4, QStringLiteral("1"),
         [] {
             // Of these keys '0' and '.' are allowed in the increment, 'a' and '@' are not: "1"
             // becomes "10.". The modifiers must not carry a character past the rule.
             SendTextKey(Qt::Key_A, Qt::AltModifier, QStringLiteral("a"));
             SendTextKey(Qt::Key_0, Qt::AltModifier, QStringLiteral("0"));
             SendTextKey(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
             SendTextKey(Qt::Key_Period, Qt::AltModifier, QStringLiteral("."));
         },
         QStringLiteral("10.")},
        {"increment, a commit", 4, QString(), [] { CommitText(QString::fromUtf16(u"0.5a1\u00AD2")); },
         QStringLiteral("0.1")},
        {"increment, no line break", 4, QStringLiteral("1"),
         [&] {
             // Three ways to bring a line break. All are refused here, but the '0' that follows
             // the last one in the same commit is still taken, so "1" becomes "10".
             SendTextKey(Qt::Key_unknown, Qt::NoModifier, paragraph);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
             CommitText(QStringLiteral("\r\n0"));
         },
         QStringLiteral("10")},
        {"increment, outside the BMP", 4, QStringLiteral("1"),
         [&] {
             // Once as a key and once as a commit. Neither half of the pair is an allowed
             // character, so nothing may be left in the cell.
             SendTextKey(Qt::Key_unknown, Qt::NoModifier, emoji);
             CommitText(emoji);
         },
         QStringLiteral("1")},
        {"name, a commit past the limit", 2, full1023, [] { CommitText(QStringLiteral("ab")); },
         full1023 + u'a'},
        {"name, Alt+letters past the limit", 2, full1022,
         [] {
             // Two places for three letters: 'x' and 'y' go in and 'z' stays out.
             for (const char c : {'x', 'y', 'z'})
                 SendTextKey(Qt::Key(Qt::Key_A + (c - 'a')), Qt::AltModifier, QString(QLatin1Char(c)));
         },
         full1022 + QStringLiteral("xy")},
        {"name, a line break with one place left", 2, full1023,
         [&] {
             // A break counts as two characters whatever form it comes in, so with one place left
             // none of the three goes in, not even as a lone CR or LF.
             SendTextKey(Qt::Key_unknown, Qt::NoModifier, paragraph);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
             CommitText(QStringLiteral("\r\n"));
         },
         full1023},
        {"name, a committed line break with two places left", 2, full1022, [] { CommitText(QStringLiteral("\nx")); },
         full1022 + QStringLiteral("\r\n")},
        {"comment, the paragraph separator key with two places left", 3, full1022,
         [&] { SendTextKey(Qt::Key_unknown, Qt::NoModifier, paragraph); }, full1022 + QStringLiteral("\r\n")},
        {"comment, outside the BMP with one place left", 3, full1023,
         [&] { SendTextKey(Qt::Key_unknown, Qt::NoModifier, emoji); }, full1023},
        {"unit, no line break with room for it", 5, full1022,
         [&] {
             // There is room for a break here, so it is the unit's own rule that refuses it. The
             // 'u' from the same commit is then taken.
             SendTextKey(Qt::Key_unknown, Qt::NoModifier, paragraph);
             CommitText(QStringLiteral("\r\nu"));
         },
         full1022 + u'u'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so the edit flag tells about this input alone.
        CReadWriteDialog open(c.column, c.cell);
        CDlgCmdReadWrite& dialog = open.dialog;
        ASSERT_NO_FATAL_FAILURE(open.EditAtEnd());
        CGrid* pGrid = dialog.GetGrid();
        ASSERT_EQ(pGrid->TextMatrix(2, c.column), c.cell);
        c.input();
        // Some inputs are a Shift+Return or a bare line break. They must not close the editor,
        // whether the break is taken or not.
        ASSERT_TRUE(pGrid->IsEditing());
        EXPECT_EQ(pGrid->EditText(), c.text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(pGrid->IsEditing());
        EXPECT_EQ(pGrid->TextMatrix(2, c.column), c.text);
        // A refused input leaves the text as it was, and closing the editor with Return then does
        // not count as a change.
        EXPECT_EQ(dialog.GetEditFlag(), c.text == c.cell ? 0 : 1);
    }
}

// A paste into an open cell keeps to its column's limit as typing does:
// what fits goes in, never half of a line break.
TEST_F(CmdDialogWidgetTest, APasteIntoAnOpenCellKeepsToItsColumnsLimit)
{
    const QString full1022(MAX_CELL_TEXT - 2, u'n');
    // With two places left, "xyz" gives "xy". In the other case 'x' takes one place and the CR LF
    // no longer fits. The 'y' behind it would fit but stays out too: the paste ends at the first
    // thing that finds no room.
    const struct {
        const char* name;
        int column;
        QString pasted;
        QString text;
    } cases[] = {
        {"name", 2, QStringLiteral("xyz"), full1022 + QStringLiteral("xy")},
        {"comment, a line break that does not fit", 3, QStringLiteral("x\r\ny"), full1022 + u'x'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CReadWriteDialog open(c.column, full1022);
        ASSERT_NO_FATAL_FAILURE(open.EditAtEnd());
        CGrid* pGrid = open.dialog.GetGrid();
        QGuiApplication::clipboard()->setText(c.pasted);
        editor_paste::PasteIntoOpenEditor(*pGrid, editor_paste::EWay::eCtrlV);
        // Return is sent only to an open editor, to write the cell. On a closed one it would just
        // move to the next cell.
        if (pGrid->IsEditing())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(pGrid->TextMatrix(2, c.column), c.text);
        EXPECT_EQ(open.dialog.GetEditFlag(), 1);
    }
    // Leaves nothing of this test on the clipboard for tests outside this fixture, which may not
    // clear it first.
    QGuiApplication::clipboard()->clear();
}

}  // namespace

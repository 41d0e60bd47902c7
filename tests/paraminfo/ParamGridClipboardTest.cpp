// Copy, cut, paste, Delete and Enter in the parameter grid, driven offscreen
// through the dialog's keys: whole rows carry their details through the
// private block, clears ask and undo as one command, and a paste into the
// open cell editor or past the last row stays inside what exists.

#include "paraminfo/DialogVXNETParam.h"

#include "ParamDialogTestSupport.h"
#include "paraminfo/DialogEnumSet.h"
#include "paraminfo/DialogRangeSet.h"
#include "paraminfo/DialogStructSet.h"
#include "paraminfo/ParamClipboard.h"
#include "paraminfo/ParamGridClipboard.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "tests/QtApplicationEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace param_test;

namespace {

const auto* g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CQtEnvironment("paraminfo_clipboard_tests"));

QString Caption(unsigned id)
{
    return ParamInfoText(id);
}

QString MimeType()
{
    return ClipboardFormatMimeType(ParamClipBoard);
}

const QMimeData* Clipboard()
{
    return QGuiApplication::clipboard()->mimeData();
}

// A null text puts no text on the clipboard at all.
void PutOnClipboard(const QString& text, const QByteArray& block = QByteArray())
{
    auto* pData = new QMimeData;
    if (!text.isNull())
        pData->setText(text);
    if (!block.isNull())
        pData->setData(MimeType(), block);
    QGuiApplication::clipboard()->setMimeData(pData);
}

// A range holder whose window the user cancels; counts its runs.
class CCountedRange : public DialogRangeSet
{
public:
    using DialogRangeSet::DialogRangeSet;
    int DoModal() override
    {
        ++nRuns;
        return 0;
    }
    int nRuns = 0;
};

class ParamClipboard : public CParamDialogTest
{
protected:

    static std::unique_ptr<DialogStructSetWindow> OpenStruct(DialogStructSet& set)
    {
        auto pWindow = std::make_unique<DialogStructSetWindow>(set);
        pWindow->OnInitDialog();
        pWindow->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pWindow.get()));
        return pWindow;
    }
    static void EditMember(DialogStructSetWindow& window, int nRow, int nCol, const QString& text)
    {
        bool bCancel = false;
        window.OnBeforeEditGrid(nRow, nCol, &bCancel);
        ASSERT_FALSE(bCancel) << nRow << "," << nCol;
        window.GetGrid()->setTextMatrix(nRow, nCol, text);
        window.OnAfterEditGrid(nRow, nCol);
    }

    _ST_PARAM_INFO& Row(int nRow) { return m_pDialog->m_rows.m_arrRows[nRow - 1]; }

    // Row 1: a range 0 to 10; row 2: an enumeration; row 3: a structure.
    void FillDetailRows()
    {
        Edit(1, 1, QStringLiteral("10"));
        Edit(1, 2, QStringLiteral("INT16"));
        Edit(1, 4, QStringLiteral("speed"));
        Edit(1, 9, Caption(IDS_DETAIL_RANGE));
        Row(1).pRangeDlg->SetLowerBound(QStringLiteral("0"));
        Row(1).pRangeDlg->SetUpperBound(QStringLiteral("10"));
        Edit(2, 1, QStringLiteral("11"));
        Edit(2, 2, QStringLiteral("WORD"));
        Edit(2, 9, Caption(IDS_DETAIL_ENUM));
        Row(2).pEnumDlg->m_arrEntries = {{QStringLiteral("0"), QStringLiteral("Off")},
                                         {QStringLiteral("1"), QStringLiteral("On")}};
        Edit(3, 1, QStringLiteral("12"));
        Edit(3, 9, Caption(IDS_DETAIL_STRUCT));
        DialogStructSet* pStruct = Row(3).pStructDlg.get();
        pStruct->m_arrMembers.resize(1);
        pStruct->m_arrMembers[0].strName = QStringLiteral("flag");
        pStruct->m_arrMembers[0].strDataType = QStringLiteral("BOOL");
    }
};

}  // namespace

TEST_F(ParamClipboard, WholeRowsGiveOtherRowsCopiesOfTheirDetails)
{
    FillDetailRows();
    m_pGrid->Select(1, 1, 3, PINFO_COL_BUTTON);
    Key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(Clipboard()->hasFormat(MimeType()));
    EXPECT_EQ(m_pDialog->m_nCopyState, 1);

    const int nCount = m_pDialog->m_nCommandCount;
    m_pGrid->Select(6, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount + 1);
    EXPECT_EQ(m_pGrid->TextMatrix(6, 4), QStringLiteral("speed"));
    EXPECT_EQ(m_pGrid->TextMatrix(6, 9), Caption(IDS_DETAIL_RANGE));
    EXPECT_EQ(m_pGrid->TextMatrix(8, 2), QStringLiteral("STRUCT"));
    ASSERT_NE(Row(6).pRangeDlg, nullptr);
    EXPECT_NE(Row(6).pRangeDlg, Row(1).pRangeDlg);
    EXPECT_EQ(Row(6).pRangeDlg->GetUpperBound(), QStringLiteral("10"));
    ASSERT_NE(Row(7).pEnumDlg, nullptr);
    EXPECT_EQ(Row(7).pEnumDlg->m_arrEntries.size(), 2);
    EXPECT_EQ(Row(7).pEnumDlg->GetEntryName(1), QStringLiteral("On"));
    ASSERT_NE(Row(8).pStructDlg, nullptr);
    ASSERT_EQ(Row(8).pStructDlg->m_arrMembers.size(), 1);
    EXPECT_EQ(Row(8).pStructDlg->m_arrMembers[0].strName, QStringLiteral("flag"));

    // Deleting the source rows leaves the copies whole.
    CMessageRecorder messages;
    messages.m_arrAnswers = {IDYES};
    m_pGrid->Select(1, 1, 3, PINFO_COL_BUTTON);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Row(1).pRangeDlg, nullptr);
    EXPECT_EQ(Row(2).pEnumDlg, nullptr);
    EXPECT_EQ(Row(6).pRangeDlg->GetLowerBound(), QStringLiteral("0"));
    EXPECT_EQ(Row(7).pEnumDlg->GetEntryCode(0), QStringLiteral("0"));
    EXPECT_EQ(Row(8).pStructDlg->m_arrMembers[0].strDataType, QStringLiteral("BOOL"));

    // Undo of the clear, then of the paste: the sources and the targets'
    // former state are back.
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(Row(1).pRangeDlg, nullptr);
    EXPECT_EQ(Row(1).pRangeDlg->GetUpperBound(), QStringLiteral("10"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->TextMatrix(6, 4), QString());
    ASSERT_NE(Row(6).pRangeDlg, nullptr);
    EXPECT_EQ(Row(6).pRangeDlg->GetUpperBound(), QString());
    ASSERT_NE(Row(8).pStructDlg, nullptr);
    EXPECT_TRUE(Row(8).pStructDlg->m_arrMembers.isEmpty());
}

TEST_F(ParamClipboard, OnlyTextsArriveAwayFromColumnOneOrWithoutWholeRows)
{
    FillDetailRows();
    m_pGrid->Select(2, 1, 2, PINFO_COL_BUTTON);
    Key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(Clipboard()->hasFormat(MimeType()));

    // From column 2 on the block is not read: the texts shift one column,
    // and no entries travel.
    m_pGrid->Select(9, 2);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->TextMatrix(9, 3), QStringLiteral("WORD"));
    ASSERT_NE(Row(9).pEnumDlg, nullptr);
    EXPECT_TRUE(Row(9).pEnumDlg->m_arrEntries.isEmpty());

    // A copy of part of a row leaves no block, even where one was.
    m_pGrid->Select(1, 1, 1, 5);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(Clipboard()->hasFormat(MimeType()));
    EXPECT_EQ(m_pDialog->m_nCopyState, 0);
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("10\tINT16\t\tspeed\t\r\n"));

    // A selection starting in the button column copies nothing.
    m_pGrid->Select(1, PINFO_COL_BUTTON);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("10\tINT16\t\tspeed\t\r\n"));

    // One cell pasted over 3 rows and 2 columns fills all six.
    m_pGrid->Select(1, 4);
    Key(Qt::Key_C, Qt::ControlModifier);
    m_pGrid->Select(10, 4, 12, 5);
    Key(Qt::Key_V, Qt::ControlModifier);
    for (int r = 10; r <= 12; ++r)
        for (int c = 4; c <= 5; ++c)
            EXPECT_EQ(m_pGrid->TextMatrix(r, c), QStringLiteral("speed")) << r << "," << c;
}

TEST_F(ParamClipboard, RefusedBlocksPasteTheTextAlone)
{
    FillDetailRows();
    m_pGrid->Select(1, 1, 1, PINFO_COL_BUTTON);
    Key(Qt::Key_C, Qt::ControlModifier);
    const QString text = Clipboard()->text();
    const QByteArray block = Clipboard()->data(MimeType());
    // One row whose detail is the range 0 to 10.
    ASSERT_EQ(block.toHex(), QByteArray("000000000100000001000000fffeff013000fffeff02310030000a0d0000"));

    QByteArray wrongEnd = block;
    wrongEnd[wrongEnd.size() - 4] = 0x0D;
    QByteArray hugeCount = block;
    hugeCount.replace(4, 4, QByteArray::fromHex("FFFFFF7F"));
    QByteArray structGrid = block;
    structGrid[0] = 1;
    const QByteArray refused[] = {block.left(block.size() - 1), block.left(9), wrongEnd, hugeCount, structGrid,
                                  QByteArray("")};
    int nRow = 5;
    for (const QByteArray& bad : refused) {
        PutOnClipboard(text, bad);
        m_pGrid->Select(nRow, 1);
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(m_pGrid->TextMatrix(nRow, 4), QStringLiteral("speed")) << nRow;
        EXPECT_EQ(m_pGrid->TextMatrix(nRow, 9), Caption(IDS_DETAIL_RANGE)) << nRow;
        // The row has a range, but a new one, not the copied bounds.
        ASSERT_NE(Row(nRow).pRangeDlg, nullptr) << nRow;
        EXPECT_EQ(Row(nRow).pRangeDlg->GetUpperBound(), QString()) << nRow;
        ++nRow;
    }

    // No text on the clipboard: no paste, even with a good block.
    PutOnClipboard(QString(), block);
    const int nCount = m_pDialog->m_nCommandCount;
    m_pGrid->Select(14, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount);
    EXPECT_EQ(m_pGrid->TextMatrix(14, 4), QString());
}

TEST_F(ParamClipboard, DeleteOnOneCellFollowsItsColumn)
{
    FillDetailRows();
    CMessageRecorder messages;
    auto deleteCell = [&](int nRow, int nCol) {
        m_pGrid->Select(nRow, nCol);
        Key(Qt::Key_Delete);
    };

    // The structure row keeps its data type; nothing is executed.
    int nCount = m_pDialog->m_nCommandCount;
    deleteCell(3, 2);
    EXPECT_EQ(m_pGrid->TextMatrix(3, 2), QStringLiteral("STRUCT"));
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount);

    deleteCell(2, 2);
    EXPECT_EQ(m_pGrid->TextMatrix(2, 2), QStringLiteral(" "));
    deleteCell(1, 1);
    EXPECT_EQ(m_pGrid->TextMatrix(1, 1), QString());
    // An empty cell, or a blank data type, has nothing to clear: no step.
    nCount = m_pDialog->m_nCommandCount;
    deleteCell(1, 1);
    deleteCell(2, 2);
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount);
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());

    // A detail cell asks first; No keeps everything.
    messages.m_arrAnswers = {IDNO, IDYES};
    deleteCell(1, 9);
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    EXPECT_EQ(messages.m_arrMessages[0].id, IDS_CLIP_DETAIL_DISCARD);
    EXPECT_EQ(messages.m_arrMessages[0].style, MB_YESNO | MB_ICONWARNING);
    EXPECT_EQ(m_pGrid->TextMatrix(1, 9), Caption(IDS_DETAIL_RANGE));
    ASSERT_NE(Row(1).pRangeDlg, nullptr);

    nCount = m_pDialog->m_nCommandCount;
    deleteCell(1, 9);
    EXPECT_EQ(m_pGrid->TextMatrix(1, 9), QStringLiteral(" "));
    EXPECT_EQ(Row(1).pRangeDlg, nullptr);
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount + 1);

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->TextMatrix(1, 9), Caption(IDS_DETAIL_RANGE));
    ASSERT_NE(Row(1).pRangeDlg, nullptr);
    EXPECT_EQ(Row(1).pRangeDlg->GetUpperBound(), QStringLiteral("10"));

    // A detail cell that shows no kind asks nothing and changes nothing.
    nCount = m_pDialog->m_nCommandCount;
    deleteCell(5, 9);
    EXPECT_EQ(messages.m_arrMessages.size(), 2);
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount);
}

TEST_F(ParamClipboard, DeleteAndCutOfWholeRows)
{
    FillDetailRows();
    CMessageRecorder messages;
    messages.m_arrAnswers = {IDNO, IDYES};

    m_pGrid->Select(2, 1, 2, PINFO_COL_BUTTON);
    Key(Qt::Key_Delete);
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    EXPECT_EQ(messages.m_arrMessages[0].id, IDS_PINFO_CLEAR_ROW);
    EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{QStringLiteral("2")});
    EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_YESNO));
    EXPECT_EQ(m_pGrid->TextMatrix(2, 1), QStringLiteral("11"));  // answered No

    m_pGrid->Select(1, 1, 2, PINFO_COL_BUTTON);
    Key(Qt::Key_Delete);
    ASSERT_EQ(messages.m_arrMessages.size(), 2);
    EXPECT_EQ(messages.m_arrMessages[1].id, IDS_PINFO_CLEAR_ROWS);
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= PINFO_COL_DETAIL; ++c) {
            const bool bBlank = c == PINFO_COL_DATATYPE || c == PINFO_COL_DETAIL;
            EXPECT_EQ(m_pGrid->TextMatrix(r, c), bBlank ? QStringLiteral(" ") : QString()) << r << "," << c;
        }
    }
    EXPECT_EQ(Row(1).pRangeDlg, nullptr);
    EXPECT_EQ(Row(2).pEnumDlg, nullptr);

    // Cut asks nothing; the row loses texts and structure, undo gives them back.
    m_pGrid->Select(3, 1, 3, PINFO_COL_BUTTON);
    const int nCount = m_pDialog->m_nCommandCount;
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(messages.m_arrMessages.size(), 2);
    EXPECT_TRUE(Clipboard()->hasFormat(MimeType()));
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount + 1);
    EXPECT_EQ(m_pGrid->TextMatrix(3, 1), QString());
    EXPECT_NE(m_pGrid->TextMatrix(3, 2), QStringLiteral("STRUCT"));
    EXPECT_EQ(Row(3).pStructDlg, nullptr);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->TextMatrix(3, 1), QStringLiteral("12"));
    ASSERT_NE(Row(3).pStructDlg, nullptr);
    EXPECT_EQ(Row(3).pStructDlg->m_arrMembers.size(), 1);

    // The cut rows paste back with their structure.
    m_pGrid->Select(12, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_NE(Row(12).pStructDlg, nullptr);
    EXPECT_EQ(Row(12).pStructDlg->m_arrMembers.value(0).strName, QStringLiteral("flag"));
}

// Ctrl+C writes the selected cells as a spreadsheet reads them: a cell with
// a line break, a TAB or quotes in quotes, its quotes doubled. With a cell
// editor open it writes the editor's selected characters, typing not yet
// ended included, and leaves the edit open.
TEST_F(ParamClipboard, CopyWritesSpreadsheetText)
{
    m_pGrid->setTextMatrix(1, 3, QStringLiteral("l1\r\nl2"));
    m_pGrid->setTextMatrix(1, 4, QStringLiteral("say \"hi\""));
    m_pGrid->setTextMatrix(2, 3, QStringLiteral("a\tb"));
    m_pGrid->setTextMatrix(2, 4, QStringLiteral("plain"));
    m_pGrid->setFocus();
    m_pGrid->Select(1, 3, 2, 4);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("\"l1\r\nl2\"\t\"say \"\"hi\"\"\"\r\n\"a\tb\"\tplain\r\n"));

    // Typing opens the editor over "plain"; Shift+Home selects what it shows.
    m_pGrid->Select(2, 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    ASSERT_TRUE(m_pGrid->IsEditing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("\"q"));
    Key(Qt::Key_Home, Qt::ShiftModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("\"a\"\"q\"\r\n"));
    EXPECT_TRUE(m_pGrid->IsEditing());
    // Escape drops the edit; the copy stays.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(m_pGrid->IsEditing());
    EXPECT_EQ(m_pGrid->TextMatrix(2, 4), QStringLiteral("plain"));
    EXPECT_EQ(Clipboard()->text(), QStringLiteral("\"a\"\"q\"\r\n"));
}

TEST_F(ParamClipboard, PasteIntoTheOpenEditorAndPastTheLastRow)
{
    // Typing opens the editor; Shift+Left selects the last character.
    m_pGrid->Select(1, 4);
    m_pGrid->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    ASSERT_TRUE(m_pGrid->IsEditing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
    PutOnClipboard(QStringLiteral("\"x\ty\fz\"\r\n"));
    const int nCount = m_pDialog->m_nCommandCount;
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->TextMatrix(1, 4), QStringLiteral("abxyz"));
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount + 1);
    // The cell stays open after the paste, the caret after it: typing goes
    // on, a step of its own.
    ASSERT_TRUE(m_pGrid->IsEditing());
    EXPECT_EQ(m_pGrid->EditText(), QStringLiteral("abxyz"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("w"));
    Key(Qt::Key_Return);
    EXPECT_FALSE(m_pGrid->IsEditing());
    EXPECT_EQ(m_pGrid->TextMatrix(1, 4), QStringLiteral("abxyzw"));
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount + 2);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->TextMatrix(1, 4), QStringLiteral("abxyz"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->TextMatrix(1, 4), QString());

    // "STRUCT" is no entry of the data-type list.
    Edit(2, 2, QStringLiteral("WORD"));
    PutOnClipboard(QStringLiteral("STRUCT"));
    m_pGrid->Select(2, 2);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->TextMatrix(2, 2), QStringLiteral("WORD"));

    // Five lines at the second-to-last row: the two rows there are written
    // and only they are handed on; their ranges go and come back with undo.
    const int nLast = m_pGrid->Rows() - 1;
    for (int r = nLast - 1; r <= nLast; ++r) {
        Edit(r, 9, Caption(IDS_DETAIL_RANGE));
        Row(r).pRangeDlg->SetLowerBound(QStringLiteral("1"));
    }
    QString five;
    for (int i = 0; i < 5; ++i)
        five += QStringLiteral("%1\tBOOL\tc\tn%1\t\t\t\t\t \r\n").arg(i);
    PutOnClipboard(five);
    m_pGrid->Select(nLast - 1, 1);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->Rows(), nLast + 1);
    EXPECT_EQ(m_pGrid->TextMatrix(nLast - 1, 4), QStringLiteral("n0"));
    EXPECT_EQ(m_pGrid->TextMatrix(nLast, 4), QStringLiteral("n1"));
    EXPECT_EQ(Row(nLast).pRangeDlg, nullptr);
    Key(Qt::Key_Z, Qt::ControlModifier);
    for (int r = nLast - 1; r <= nLast; ++r) {
        ASSERT_NE(Row(r).pRangeDlg, nullptr) << r;
        EXPECT_EQ(Row(r).pRangeDlg->GetLowerBound(), QStringLiteral("1")) << r;
    }
}

// F2 on a cell, then Ctrl+V of what the cell holds (in the address column
// also in lower case, which the column turns to upper case): the paste ends
// the edit and records nothing in any grid of the dialogs. No step for
// Ctrl+Z, and the dialog's count of changes, about which Cancel asks, stays.
TEST_F(ParamClipboard, APasteThatGivesAnOpenCellBackItsTextRecordsNothing)
{
    DialogStructSet set;
    auto pStruct = OpenStruct(set);
    DialogEnumSet enumHolder;
    DialogEnumSetWindow enumWindow(&enumHolder, nullptr);
    DialogRangeSet rangeHolder;
    DialogRangeSetWindow rangeWindow(&rangeHolder, nullptr);
    for (CDetailSetDialog* pDetail : std::initializer_list<CDetailSetDialog*>{&enumWindow, &rangeWindow}) {
        pDetail->OnInitDialog();
        pDetail->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pDetail));
    }
    qint32* const pParamCount = &m_pDialog->m_nCommandCount;
    const struct {
        const char* name;
        CGrid* pGrid;
        const qint32* pCount;
        int col;
        const char* text;  // what the cell holds
        const char* clipboard;
    } cases[] = {
        {"address", m_pGrid, pParamCount, PINFO_COL_ADDRESS, "1A", "1A"},
        {"address in lower case", m_pGrid, pParamCount, PINFO_COL_ADDRESS, "1A", "1a"},
        {"data type list", m_pGrid, pParamCount, PINFO_COL_DATATYPE, "WORD", "WORD"},
        {"name", m_pGrid, pParamCount, 4, "speed", "speed"},
        {"member name", pStruct->GetGrid(), pStruct->GetCommandCountAddress(), STRUCT_COL_NAME, "lo", "lo"},
        {"enumeration name", enumWindow.GetGrid(), &enumWindow.m_nCommandCount, 2, "On", "On"},
        {"range bound", rangeWindow.GetGrid(), &rangeWindow.m_nCommandCount, 1, "0", "0"},
        {"name, again", m_pGrid, pParamCount, 4, "speed", "speed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromLatin1(c.text);
        c.pGrid->setTextMatrix(1, c.col, text);
        CommandManager::GetInstance()->Clear();
        const qint32 nCount = *c.pCount;
        c.pGrid->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.pGrid->window()));
        c.pGrid->Select(1, c.col);
        c.pGrid->setFocus();
        PutOnClipboard(QString::fromLatin1(c.clipboard));
        GridKey(c.pGrid, Qt::Key_F2);
        ASSERT_TRUE(c.pGrid->IsEditing());
        GridKey(c.pGrid, Qt::Key_V, Qt::ControlModifier);
        if (c.pGrid->IsEditing())
            GridKey(c.pGrid, Qt::Key_Return);
        EXPECT_FALSE(c.pGrid->IsEditing());
        EXPECT_EQ(c.pGrid->TextMatrix(1, c.col), text);
        EXPECT_EQ(*c.pCount, nCount);
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    }
}

TEST_F(ParamClipboard, EnterMovesDownOutsideTheListColumns)
{
    // In the data-type and detail columns Enter opens the drop-down list in
    // place; in the button column it opens the row's detail dialog, and a
    // row without a detail has none.
    const struct {
        int col;
        int expectedRow;
        bool bListOpens;
    } cases[] = {{1, 3, false},
                 {4, 3, false},
                 {PINFO_COL_DATATYPE, 2, true},
                 {PINFO_COL_DETAIL, 2, true},
                 {PINFO_COL_BUTTON, 2, false}};
    for (const auto& c : cases) {
        m_pGrid->Select(2, c.col);
        Key(Qt::Key_Return);
        EXPECT_EQ(m_pGrid->Row(), c.expectedRow) << c.col;
        EXPECT_EQ(m_pGrid->IsEditing(), c.bListOpens) << c.col;
        if (m_pGrid->IsEditing()) {
            EXPECT_EQ(m_pGrid->Col(), c.col);
            m_pGrid->CommitEdit();
        }
        EXPECT_EQ(m_pDialog->m_nCommandCount, 0) << c.col;
    }
    // The grid used the key up: the next edit to start is not taken for one
    // that Enter began.
    m_pGrid->Select(2, 4);
    Key(Qt::Key_Return);
    bool bCancel = false;
    m_pDialog->OnBeforeEdit(3, 4, &bCancel);
    EXPECT_FALSE(bCancel);

    Edit(2, PINFO_COL_DETAIL, Caption(IDS_DETAIL_RANGE));
    auto* pRange = new CCountedRange(m_pDialog.get(), 1);
    Row(2).pRangeDlg.reset(pRange);
    m_pGrid->Select(2, PINFO_COL_BUTTON);
    Key(Qt::Key_Return);
    EXPECT_EQ(pRange->nRuns, 1);
    EXPECT_EQ(m_pGrid->Row(), 2);
    EXPECT_FALSE(m_pGrid->IsEditing());

    const int nLast = m_pGrid->Rows() - 1;
    m_pGrid->Select(nLast, 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(m_pGrid->Row(), nLast);
    // There Enter still ends a typed edit, as one command.
    m_pGrid->Select(nLast, 4);
    Key(Qt::Key_Q);
    ASSERT_TRUE(m_pGrid->IsEditing());
    const int nCount = m_pDialog->m_nCommandCount;
    Key(Qt::Key_Return);
    EXPECT_FALSE(m_pGrid->IsEditing());
    EXPECT_EQ(m_pGrid->TextMatrix(nLast, 4), QStringLiteral("q"));
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount + 1);

    // Out of an open editor the move ends the edit as one command.
    m_pGrid->Select(4, 4);
    Key(Qt::Key_W);
    ASSERT_TRUE(m_pGrid->IsEditing());
    m_pDialog->MoveToNextRow();
    EXPECT_EQ(m_pGrid->Row(), 5);
    EXPECT_FALSE(m_pGrid->IsEditing());
    EXPECT_EQ(m_pGrid->TextMatrix(4, 4), QStringLiteral("w"));
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount + 2);
}

TEST_F(ParamClipboard, StructureGridCarriesMemberDetailsAndKeepsToItsOwnBlocks)
{
    DialogStructSet set;
    auto pWindow = OpenStruct(set);
    CGrid* pMembers = pWindow->GetGrid();
    QList<_ST_STRUCT_INFO>& members = pWindow->GetMembers();
    EditMember(*pWindow, 1, STRUCT_COL_NAME, QStringLiteral("lo"));
    EditMember(*pWindow, 1, STRUCT_COL_DATATYPE, QStringLiteral("INT16"));
    EditMember(*pWindow, 1, STRUCT_COL_DETAIL, ParamInfoText(IDS_MEMBER_DETAIL_RANGE));
    ASSERT_NE(members[0].pRangeDlg, nullptr);
    members[0].pRangeDlg->SetLowerBound(QStringLiteral("-3"));
    EditMember(*pWindow, 2, STRUCT_COL_NAME, QStringLiteral("mode"));
    EditMember(*pWindow, 2, STRUCT_COL_DETAIL, ParamInfoText(IDS_MEMBER_DETAIL_ENUM));
    ASSERT_NE(members[1].pEnumDlg, nullptr);
    members[1].pEnumDlg->m_arrEntries = {{QStringLiteral("1"), QStringLiteral("Fast")}};

    pMembers->Select(1, 1, 2, STRUCT_COL_BUTTON);
    GridKey(pMembers, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(Clipboard()->hasFormat(MimeType()));
    EXPECT_EQ(Clipboard()->data(MimeType()).left(4), QByteArray::fromHex("01000000"));
    const QString memberText = Clipboard()->text();
    const QByteArray memberBlock = Clipboard()->data(MimeType());

    pMembers->Select(5, 1);
    GridKey(pMembers, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pMembers->TextMatrix(5, STRUCT_COL_NAME), QStringLiteral("lo"));
    ASSERT_NE(members[4].pRangeDlg, nullptr);
    EXPECT_NE(members[4].pRangeDlg, members[0].pRangeDlg);
    EXPECT_EQ(members[4].pRangeDlg->GetLowerBound(), QStringLiteral("-3"));
    ASSERT_NE(members[5].pEnumDlg, nullptr);
    EXPECT_EQ(members[5].pEnumDlg->GetEntryName(0), QStringLiteral("Fast"));

    // Delete of one member's detail asks, whole members ask by their number.
    CMessageRecorder messages;
    messages.m_arrAnswers = {IDYES, IDYES, IDYES};
    pMembers->Select(5, STRUCT_COL_DETAIL);
    GridKey(pMembers, Qt::Key_Delete);
    EXPECT_EQ(pMembers->TextMatrix(5, STRUCT_COL_DETAIL), QStringLiteral(" "));
    EXPECT_EQ(members[4].pRangeDlg, nullptr);
    pMembers->Select(6, 1, 6, STRUCT_COL_BUTTON);
    GridKey(pMembers, Qt::Key_Delete);
    pMembers->Select(1, 1, 2, STRUCT_COL_BUTTON);
    GridKey(pMembers, Qt::Key_Delete);
    ASSERT_EQ(messages.m_arrMessages.size(), 3);
    EXPECT_EQ(messages.m_arrMessages[0].id, IDS_CLIP_DETAIL_DISCARD);
    EXPECT_EQ(messages.m_arrMessages[1].id, IDS_STRUCT_CLEAR_ROW);
    EXPECT_EQ(messages.m_arrMessages[1].inserts, QStringList{QStringLiteral("6")});
    EXPECT_EQ(messages.m_arrMessages[2].id, IDS_STRUCT_CLEAR_ROWS);
    EXPECT_EQ(pMembers->TextMatrix(6, STRUCT_COL_NAME), QString());
    EXPECT_EQ(pMembers->TextMatrix(1, STRUCT_COL_DATATYPE), QStringLiteral(" "));
    EXPECT_EQ(pMembers->TextMatrix(1, STRUCT_COL_DETAIL), QStringLiteral(" "));

    // The member rows pasted into the parameter grid bring texts only.
    m_pGrid->Select(4, 1);
    PutOnClipboard(memberText, memberBlock);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->TextMatrix(4, 1), QString());  // "lo" is no address
    EXPECT_EQ(m_pGrid->TextMatrix(4, 2), QStringLiteral("INT16"));
    EXPECT_NE(m_pGrid->TextMatrix(4, PINFO_COL_DETAIL), ParamInfoText(IDS_DETAIL_RANGE));
    EXPECT_EQ(Row(4).pRangeDlg->GetLowerBound(), QString());

    // And parameter rows pasted into the member grid too.
    FillDetailRows();
    m_pGrid->Select(1, 1, 1, PINFO_COL_BUTTON);
    Key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(Clipboard()->hasFormat(MimeType()));
    const int nCount = pWindow->m_nCommandCount;
    pMembers->Select(8, 1);
    GridKey(pMembers, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pWindow->m_nCommandCount, nCount + 1);
    EXPECT_EQ(pMembers->TextMatrix(8, STRUCT_COL_NAME), QStringLiteral("10"));
    EXPECT_EQ(pMembers->TextMatrix(8, STRUCT_COL_DATATYPE), QStringLiteral("INT16"));
    const DialogRangeSet* pRange = members[7].pRangeDlg.get();
    EXPECT_TRUE(!pRange || pRange->GetUpperBound().isEmpty());
}

// What a paste in the parameter dialog's grids says it left out of the
// clipboard's text, as the user pastes with Ctrl+V: only the cells a column
// took count, the message comes once those cells show the paste, and a
// clipboard of nothing but characters no profile file can hold pastes
// nothing, an open edit included. Rows and columns beyond a grid's last are
// counted and named once per paste.

#include "paraminfo/DialogRangeSet.h"
#include "paraminfo/DialogVXNETParam.h"

#include "ParamDialogTestSupport.h"
#include "core/HoldableText.h"
#include "paraminfo/ParamClipboard.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "tests/platform/PastedBlock.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace param_test;

namespace {

void PutTextOnClipboard(const QString& text)
{
    auto* pData = new QMimeData;
    pData->setText(text);
    QGuiApplication::clipboard()->setMimeData(pData);
}

// Each message as its id and inserts on one line.
QStringList Said(const QList<ST_SHOWN_MESSAGE>& messages)
{
    QStringList said;
    for (const ST_SHOWN_MESSAGE& m : messages)
        said << QString::number(m.id) + u' ' + m.inserts.join(u' ');
    return said;
}

// What the one message of a paste says was left out; a note otherwise.
QStringList LeftOutSaid(const QList<ST_SHOWN_MESSAGE>& messages)
{
    if (messages.size() != 1 || messages[0].id != IDS_NON_XML_CHARS_DROPPED)
        return {QStringLiteral("%1 messages").arg(messages.size())};
    return messages[0].inserts;
}

// A range dialog of a holder of its own, shown, the cursor on the lower
// bound of its one row.
struct CShownRange {
    CShownRange()
    {
        window.OnInitDialog();
        window.show();
        bExposed = QTest::qWaitForWindowExposed(&window);
        window.GetGrid()->Select(1, 1);
        window.GetGrid()->setFocus();
    }
    DialogRangeSet holder;
    DialogRangeSetWindow window{&holder, nullptr};
    bool bExposed = false;
};

class ParamPasteLeftOut : public CParamDialogTest
{
protected:
    // Ctrl+V; the messages it shows, each with the text the cell (nRow,
    // nCol) showed when it came.
    QList<ST_SHOWN_MESSAGE> Paste(CGrid* pGrid, int nRow, int nCol, QStringList* pShown = nullptr)
    {
        QList<ST_SHOWN_MESSAGE> messages;
        const MessageSink previous = SetMessageSink([&](const ST_SHOWN_MESSAGE& message) {
            messages << message;
            if (pShown)
                *pShown << pGrid->TextMatrix(nRow, nCol);
            return DefaultAnswer(message.style);
        });
        GridKey(pGrid, Qt::Key_V, Qt::ControlModifier);
        SetMessageSink(previous);
        return messages;
    }
};

}  // namespace

// The data-type list of a row, open: an entry it refuses changes nothing
// and says nothing; an entry it takes shows first, then the message.
TEST_F(ParamPasteLeftOut, AnOpenListSaysWhatItLeftOutOnlyOfAnEntryItTook)
{
    const int nCount = m_pDialog->m_nCommandCount;
    const QString before = m_pGrid->TextMatrix(2, PINFO_COL_DATATYPE);
    for (int round = 0; round < 2; ++round) {
        m_pGrid->Select(2, PINFO_COL_DATATYPE);
        m_pGrid->setFocus();
        Key(Qt::Key_Return);
        ASSERT_TRUE(m_pGrid->IsEditing());
        PutTextOnClipboard(QStringLiteral("garbage\x01"));
        EXPECT_EQ(LeftOutSaid(Paste(m_pGrid, 2, PINFO_COL_DATATYPE)), QStringList{"0 messages"});
        EXPECT_EQ(m_pGrid->TextMatrix(2, PINFO_COL_DATATYPE), before);
        EXPECT_EQ(m_pDialog->m_nCommandCount, nCount);
        if (m_pGrid->IsEditing())
            Key(Qt::Key_Escape);
    }

    m_pGrid->Select(2, PINFO_COL_DATATYPE);
    Key(Qt::Key_Return);
    ASSERT_TRUE(m_pGrid->IsEditing());
    PutTextOnClipboard(QStringLiteral("INT8\x01"));
    QStringList shown;
    EXPECT_EQ(LeftOutSaid(Paste(m_pGrid, 2, PINFO_COL_DATATYPE, &shown)), (QStringList{"1", "U+0001"}));
    EXPECT_EQ(shown, QStringList{"INT8"});
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount + 1);
}

// A block cut at the last row, and a cell its column refuses: what those
// cells lost is not counted.
TEST_F(ParamPasteLeftOut, ABlockCountsOnlyTheCellsItsColumnsTook)
{
    const int nLast = m_pGrid->Rows() - 1;
    QString five;
    for (int i = 0; i < 5; ++i)
        five += QStringLiteral("n\x01%1\r\n").arg(i);
    PutTextOnClipboard(five);
    m_pGrid->Select(nLast - 1, 4);
    m_pGrid->setFocus();
    const QList<ST_SHOWN_MESSAGE> cut = Paste(m_pGrid, nLast, 4);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_EQ(LeftOutSaid({cut[0]}), (QStringList{"2", "U+0001"}));
    EXPECT_EQ(cut[1].id, 62161u) << "the three rows beyond the last are named too";
    EXPECT_EQ(m_pGrid->TextMatrix(nLast, 4), QStringLiteral("n1"));

    // The identifier column takes hexadecimal digits only; the cell it
    // refused is named on its own.
    PutTextOnClipboard(QStringLiteral("1a\x1b\r\n1g\x01\r\n"));
    m_pGrid->Select(1, 1);
    const QList<ST_SHOWN_MESSAGE> refused = Paste(m_pGrid, 1, 1);
    ASSERT_EQ(refused.size(), 2);
    EXPECT_EQ(LeftOutSaid({refused[0]}), (QStringList{"1", "U+001B"}));
    EXPECT_EQ(refused[1].id, IDS_PASTE_CELLS_REFUSED);
    EXPECT_EQ(m_pGrid->TextMatrix(1, 1), QStringLiteral("1A"));
    EXPECT_EQ(m_pGrid->TextMatrix(2, 1), QString());

    // The range dialog's bounds take name characters only.
    CShownRange range;
    ASSERT_TRUE(range.bExposed);
    CGrid* pRange = range.window.GetGrid();
    PutTextOnClipboard(QStringLiteral("1.5\x01\t7\x01\r\n"));
    const QList<ST_SHOWN_MESSAGE> bounds = Paste(pRange, 1, 2);
    ASSERT_EQ(bounds.size(), 2);
    EXPECT_EQ(LeftOutSaid({bounds[0]}), (QStringList{"1", "U+0001"}));
    EXPECT_EQ(bounds[1].id, IDS_PASTE_CELLS_REFUSED);
    EXPECT_EQ(pRange->TextMatrix(1, 1), QString());
    EXPECT_EQ(pRange->TextMatrix(1, 2), QStringLiteral("7"));
}

// Cells whose column refuses the text pasted keep what they held, and the
// paste says how many and where once the cells show what it took: an
// address that is not hexadecimal and a data type the list does not hold,
// in the parameter grid and the structure grid, a paste whose every cell
// was refused included. Its undo says nothing again.
TEST_F(ParamPasteLeftOut, CellsTheirColumnRefusedAreSaid)
{
    // The one message of every grid: how many, then the first cell by its
    // row, its column and the column's heading, and the text it refused.
    const auto refused = [](int nCount, CGrid* pGrid, int nRow, int nCol, const QString& text) {
        return QStringLiteral("62182 %1 %2 %3 %4 %5")
            .arg(nCount)
            .arg(nRow)
            .arg(nCol)
            .arg(pGrid->TextMatrix(0, nCol).simplified(), text);
    };
    const QString type = m_pGrid->TextMatrix(1, PINFO_COL_DATATYPE);
    const int nCount = m_pDialog->m_nCommandCount;
    PutTextOnClipboard(QStringLiteral("1g\tWORDX\r\n2x\tWORD\r\n1a\tBYTE\r\n"));
    m_pGrid->Select(1, 1);
    m_pGrid->setFocus();
    QStringList shown;
    EXPECT_EQ(Said(Paste(m_pGrid, 3, 1, &shown)),
              QStringList{refused(3, m_pGrid, 1, 1, "1g")});
    EXPECT_EQ(shown, QStringList{"1A"});
    EXPECT_EQ(m_pGrid->TextMatrix(1, 1), QString());
    EXPECT_EQ(m_pGrid->TextMatrix(1, PINFO_COL_DATATYPE), type);
    EXPECT_EQ(m_pGrid->TextMatrix(2, 1), QString());
    EXPECT_EQ(m_pGrid->TextMatrix(2, PINFO_COL_DATATYPE), QStringLiteral("WORD"));
    EXPECT_EQ(m_pGrid->TextMatrix(3, PINFO_COL_DATATYPE), QStringLiteral("BYTE"));
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount + 1);

    QList<ST_SHOWN_MESSAGE> undone;
    const MessageSink previous = SetMessageSink([&](const ST_SHOWN_MESSAGE& message) {
        undone << message;
        return DefaultAnswer(message.style);
    });
    GridKey(m_pGrid, Qt::Key_Z, Qt::ControlModifier);
    SetMessageSink(previous);
    EXPECT_EQ(Said(undone), QStringList{});
    EXPECT_EQ(m_pGrid->TextMatrix(3, 1), QString());

    // Nothing taken: no step, and still said.
    PutTextOnClipboard(QStringLiteral("zz"));
    m_pGrid->Select(5, 1);
    EXPECT_EQ(Said(Paste(m_pGrid, 5, 1)), QStringList{refused(1, m_pGrid, 5, 1, "zz")});
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount);

    // Many scattered cells: all counted, the first named.
    QString alternate;
    for (int i = 0; i < 8; ++i)
        alternate += QStringLiteral("zz\r\n1a\r\n");
    PutTextOnClipboard(alternate);
    m_pGrid->Select(1, 1);
    EXPECT_EQ(Said(Paste(m_pGrid, 1, 1)),
              QStringList{refused(8, m_pGrid, 1, 1, "zz")});

    DialogStructSet set;
    std::unique_ptr<DialogStructSetWindow> pStructWindow;
    CGrid* pMembers = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowStructWindow(set, pStructWindow, pMembers));
    PutTextOnClipboard(QStringLiteral("m\tFOO\r\n"));
    pMembers->Select(2, 1);
    EXPECT_EQ(Said(Paste(pMembers, 2, 1)), QStringList{refused(1, pMembers, 2, 2, "FOO")});
    EXPECT_EQ(pMembers->TextMatrix(2, 1), QStringLiteral("m"));
}

// As an empty clipboard, one of nothing but such characters pastes nothing:
// the selected cells and an open edit stay as they are, no command is made,
// and the message says what was left out.
TEST_F(ParamPasteLeftOut, NothingButLeftOutCharactersPastesNothing)
{
    PutTextOnClipboard(QStringLiteral("\x01\x1b"));
    m_pGrid->Select(1, 4);
    m_pGrid->setFocus();
    Key(Qt::Key_A);
    ASSERT_TRUE(m_pGrid->IsEditing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
    const int nCount = m_pDialog->m_nCommandCount;
    EXPECT_EQ(LeftOutSaid(Paste(m_pGrid, 1, 4)), (QStringList{"2", "U+0001"}));
    ASSERT_TRUE(m_pGrid->IsEditing());
    EXPECT_EQ(m_pGrid->EditText(), QStringLiteral("ab"));
    Key(Qt::Key_Return);
    EXPECT_EQ(m_pGrid->TextMatrix(1, 4), QStringLiteral("ab"));
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount + 1);

    m_pGrid->Select(1, 4, 3, 5);
    EXPECT_EQ(LeftOutSaid(Paste(m_pGrid, 1, 4)), (QStringList{"2", "U+0001"}));
    EXPECT_EQ(m_pGrid->TextMatrix(1, 4), QStringLiteral("ab"));
    EXPECT_EQ(m_pDialog->m_nCommandCount, nCount + 1);

    // The range dialog's open edit keeps its text too.
    CShownRange range;
    ASSERT_TRUE(range.bExposed);
    CGrid* pRange = range.window.GetGrid();
    GridKey(pRange, Qt::Key_F2);
    ASSERT_TRUE(pRange->IsEditing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    EXPECT_EQ(LeftOutSaid(Paste(pRange, 1, 1)), (QStringList{"2", "U+0001"}));
    ASSERT_TRUE(pRange->IsEditing());
    EXPECT_EQ(pRange->EditText(), QStringLiteral("9"));
    EXPECT_EQ(range.window.m_nCommandCount, 0);
}

// Whole rows from the clipboard whose private block holds such characters
// (an enumeration entry, a structure member's name): they are left out of
// the rows' details and the paste says so once, as of its text.
TEST_F(ParamPasteLeftOut, WholeRowsSayWhatTheirDetailsLeftOut)
{
    QList<_ST_PARAM_INFO> rows(2);
    rows[0].pEnumDlg = std::make_unique<DialogEnumSet>();
    rows[0].pEnumDlg->m_arrEntries = {{QStringLiteral("0"), QStringLiteral("o\x01n")}};
    rows[1].pStructDlg = std::make_unique<DialogStructSet>();
    rows[1].pStructDlg->m_arrMembers.resize(1);
    rows[1].pStructDlg->m_arrMembers[0].strName = QString(1, QChar(0xD800)) + QChar(0xFFFE) + QStringLiteral("m");
    const QStringList details = {ParamInfoText(IDS_DETAIL_ENUM), ParamInfoText(IDS_DETAIL_STRUCT)};
    auto* pData = new QMimeData;
    pData->setText(QStringLiteral("1\tWORD\tc\tn1\t\t\t\t\t%1\t\r\n2\tSTRUCT\tc\tn2\t\t\t\t\t%2\t\r\n")
                       .arg(details[0], details[1]));
    pData->setData(m_pDialog->m_strClipboardFormat,
                   WriteClipboardRows(rows, [&details](qsizetype i) { return details.value(i); }, 0, 2));
    QGuiApplication::clipboard()->setMimeData(pData);

    m_pGrid->Select(1, 1);
    m_pGrid->setFocus();
    EXPECT_EQ(LeftOutSaid(Paste(m_pGrid, 1, 1)), (QStringList{"3", "U+0001"}));
    const _ST_PARAM_INFO& enumRow = m_pDialog->m_rows.m_arrRows[0];
    ASSERT_TRUE(enumRow.pEnumDlg);
    EXPECT_EQ(enumRow.pEnumDlg->GetEntryName(0), QStringLiteral("on"));
    const _ST_PARAM_INFO& structRow = m_pDialog->m_rows.m_arrRows[1];
    ASSERT_TRUE(structRow.pStructDlg);
    EXPECT_EQ(structRow.pStructDlg->GetMemberName(0), QStringLiteral("m"));
}

// Each grid keeps a block's cut at its last row and column and says once
// how many of the clipboard's rows and columns it did not take, and how
// many it has from where the paste began: the parameter grid as it opens
// and after rows were added, the structure grid and the range dialog's
// grid. A block that fits says nothing.
TEST_F(ParamPasteLeftOut, ABlockBeyondAGridsEndSaysWhatItDidNotTake)
{
    DialogStructSet set;
    std::unique_ptr<DialogStructSetWindow> pStructWindow;
    CGrid* pMembers = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowStructWindow(set, pStructWindow, pMembers));
    CShownRange range;
    ASSERT_TRUE(range.bExposed);
    CGrid* pRange = range.window.GetGrid();
    const QString memberRows = QString::number(pMembers->Rows() - 1);
    const QString paramLast = QString::number(m_pGrid->Cols() - 1);

    const ST_GRID_PASTE_CASE cases[] = {
        {"a thousand rows into the parameter grid", m_pGrid, 1, 4, TabSeparatedBlock(1000, 1), {"62161 984 1000 1 16"}},
        {"three columns from the parameter grid's detail button", m_pGrid, 2, m_pGrid->Cols() - 1,
         TabSeparatedBlock(1, 3), {"62162 3 3 " + paramLast + " 0"}},
        {"forty columns from the structure grid's third", pMembers, 1, 3, TabSeparatedBlock(1, 40),
         {"62162 34 40 3 6",
          QStringLiteral("62182 1 1 8 %1 r0").arg(pMembers->TextMatrix(0, STRUCT_COL_DETAIL).simplified())}},
        {"rows that fit", m_pGrid, 15, 4, TabSeparatedBlock(2, 1), {}},
        {"a thousand rows into the structure grid", pMembers, 1, 1, TabSeparatedBlock(1000, 1),
         {QStringLiteral("62161 %1 1000 1 %2").arg(1000 - memberRows.toInt()).arg(memberRows)}},
        {"two rows, one cell too wide, into the range", pRange, 1, 1, TabSeparatedBlock(2, pRange->Cols()),
         {QStringLiteral("62163 1 2 2 %1 1 1 1 2").arg(pRange->Cols())}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutTextOnClipboard(c.text);
        c.pGrid->Select(c.row, c.col);
        c.pGrid->setFocus();
        QStringList said;
        for (const ST_SHOWN_MESSAGE& m : Paste(c.pGrid, c.row, c.col))
            said << QString::number(m.id) + u' ' + m.inserts.join(u' ');
        EXPECT_EQ(said, c.said) << said.join(u'|').toStdString();
    }

    // Rows added before the first, as many as are selected: the grid takes
    // as many more.
    m_pGrid->Select(1, 1, 16, 1);
    m_pDialog->m_nContextRow = 1;
    m_pDialog->m_nContextCol = 1;
    m_pDialog->OnAddRows();
    ASSERT_EQ(m_pGrid->Rows(), 33);
    PutTextOnClipboard(TabSeparatedBlock(1000, 1));
    m_pGrid->Select(1, 4);
    m_pGrid->setFocus();
    const QList<ST_SHOWN_MESSAGE> messages = Paste(m_pGrid, 1, 4);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].id, 62161u);
    EXPECT_EQ(messages[0].inserts, (QStringList{"968", "1000", "1", "32"}));
    EXPECT_EQ(m_pGrid->TextMatrix(32, 4), QStringLiteral("r31"));
}

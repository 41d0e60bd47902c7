// The cell clipboard's texts: what a copy writes for a spreadsheet, what a
// paste reads back, and the block form the paste commands walk. A copy
// followed by a paste gives every cell text back as it was.
#include "core/CellClipboardText.h"
#include "core/HoldableText.h"
#include "core/RefusedCells.h"

#include "platform/Message.h"
#include "platform/XmlText.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// What a paste of the clipboard text over a one-cell selection hands to the
// paste command, read back as the command reads it.
CellRows PastedCells(const QString& clipboard, int selRows = 1, int selCols = 1)
{
    return BlockTextToCells(ClipboardTextToPasteBlock(clipboard, selRows, selCols).strText);
}

std::string Shown(const CellRows& rows)
{
    QStringList out;
    for (const QStringList& row : rows)
        out << "[" + row.join(QStringLiteral("|")) + "]";
    return out.join(QString()).toStdString();
}

}  // namespace

// A cell's own line breaks, CRs, tabs, quotes and the block form's own
// marks, each with what goes on the clipboard for it.
TEST(CellClipboardText, EveryCellComesBackFromTheClipboard)
{
    const struct {
        const char* what;
        const char* cell;
        const char* clipboard;
        const char* pasted = nullptr;  // what a paste gives the cell, where it is not the cell
    } cases[] = {
        {"a bare LF, as every multi-line value read from a file", "a\nb", "\"a\nb\"\r\n"},
        {"a CR-LF", "a\r\nb", "\"a\r\nb\"\r\n"},
        {"a CR right before a line break", "a\r\r\nb", "\"a\r\r\nb\"\r\n"},
        {"a lone CR", "a\rb", "\"a\rb\"\r\n"},
        {"a vertical tab", "a\vb", "a\vb\r\n", "ab"},
        // A FORM FEED ends a row where it stands outside quotes.
        {"a form feed and an escape", "a\f\x1b" "b", "\"a\f\x1b" "b\"\r\n", "ab"},
        {"a line break first", "\nlead", "\"\nlead\"\r\n"},
        {"a CR-LF last", "tail\r\n", "\"tail\r\n\"\r\n"},
        {"a tab", "a\tb", "\"a\tb\"\r\n"},
        {"quotes", "say \"hi\"", "\"say \"\"hi\"\"\"\r\n"},
        {"a quoted text", "\"x\"", "\"\"\"x\"\"\"\r\n"},
        {"a lone quote", "\"", "\"\"\"\"\r\n"},
        {"quotes around a line break", "\"a\r\nb\"", "\"\"\"a\r\nb\"\"\"\r\n"},
        {"empty", "", "\r\n"},
        {"plain", "plain text", "plain text\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString cell = QString::fromUtf8(c.cell);
        const QString clipboard = CellsToClipboardText({{cell}});
        EXPECT_EQ(clipboard, QString::fromUtf8(c.clipboard));

        // Alone it fills the selection; inside a block it stays in its own
        // cell and leaves the row below alone. A paste leaves out what no
        // profile file can hold (the VT, FF and ESC here) and says so.
        CMessageRecorder messages;
        const QString pasted = c.pasted ? QString::fromUtf8(c.pasted) : cell;
        EXPECT_EQ(PastedCells(clipboard, 2, 2), CellRows(2, QStringList{pasted, pasted}));
        const CellRows block{{cell, QStringLiteral("b")}, {QStringLiteral("c"), cell}};
        const CellRows pastedBlock{{pasted, QStringLiteral("b")}, {QStringLiteral("c"), pasted}};
        EXPECT_EQ(PastedCells(CellsToClipboardText(block)), pastedBlock);
        EXPECT_EQ(messages.m_arrMessages.size(), pasted == cell ? 0 : 2);
    }
}

// Text another program put on the clipboard: tab-separated cells, CR-LF
// rows, quoted cells.
TEST(CellClipboardText, SpreadsheetTextIsReadCellByCell)
{
    const struct {
        const char* clipboard;
        CellRows cells;
    } cases[] = {
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\tb", {{"a", "b"}}},  // no final line break
        {"a\t", {{"a", ""}}},
        {"\r\n", {{""}}},
        {"a\r\n\r\n", {{"a"}, {""}}},
        {"", {}},
        {"\"l1\nl2\"\tx\r\ny\r\n", {{"l1\nl2", "x"}, {"y"}}},
        {"\"a\tb\"\tc", {{"a\tb", "c"}}},
        {"\"\"\tq\r\n", {{"", "q"}}},
        // Not enclosed in quotes: taken as it stands up to the next TAB or
        // CR-LF, a doubled quote read as one.
        {"\"a\"b\tc\r\n", {{"\"a\"b", "c"}}},
        {"\"open\tx\r\n", {{"\"open", "x"}}},
        {"\"open\r\nx\r\n", {{"\"open"}, {"x"}}},
        {"a\"\"b\r\n", {{"a\"b"}}},
        {"x\ny\tz\r\n", {{"x\ny", "z"}}},  // a lone LF stays inside its cell
        {"\"a\"\nb\r\n", {{"\"a\"\nb"}}},
    };
    for (const auto& c : cases) {
        const QString clipboard = QString::fromUtf8(c.clipboard);
        EXPECT_EQ(ClipboardTextToCells(clipboard), c.cells) << Shown(ClipboardTextToCells(clipboard));
        const ST_CELL_PASTE_BLOCK block = ClipboardTextToPasteBlock(clipboard, 1, 1);
        EXPECT_EQ(block.nRows, int(c.cells.size())) << c.clipboard;
        EXPECT_EQ(BlockTextToCells(block.strText), c.cells) << c.clipboard;
    }
    // Rows of different widths: the widest counts.
    const ST_CELL_PASTE_BLOCK ragged = ClipboardTextToPasteBlock(QStringLiteral("a\r\nb\tc\td\r\n"), 1, 1);
    EXPECT_EQ(ragged.nRows, 2);
    EXPECT_EQ(ragged.nCols, 3);
}

// Random blocks of texts made of the characters that mean something to a
// spreadsheet or to the block form.
TEST(CellClipboardText, GeneratedBlocksSurviveCopyAndPaste)
{
    const QString alphabet = QStringLiteral("ab \"\t\r\n\v\f\x1b\u00e9");
    std::mt19937 random(20261213);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int i = 0; i < 3000; ++i) {
        CellRows cells(1 + pick(3), QStringList());
        const int cols = 1 + pick(3);
        for (QStringList& row : cells) {
            for (int c = 0; c < cols; ++c) {
                QString text;
                for (int n = pick(7); n > 0; --n)
                    text += alphabet.at(pick(int(alphabet.size())));
                row << text;
            }
        }
        const QString clipboard = CellsToClipboardText(cells);
        ASSERT_EQ(ClipboardTextToCells(clipboard), cells) << Shown(cells);
        // A paste leaves out what no profile file can hold (VT, FF, ESC
        // here), tells it once, and keeps every other character and the
        // block's shape.
        CellRows holdable = cells;
        qsizetype dropped = 0;
        for (QStringList& row : holdable) {
            for (QString& cell : row) {
                const qsizetype length = cell.size();
                cell.remove(u'\v').remove(u'\f').remove(u'\x1b');
                dropped += length - cell.size();
            }
        }
        CMessageRecorder messages;
        const ST_CELL_PASTE_BLOCK block = ClipboardTextToPasteBlock(clipboard, 1, 1);
        ASSERT_EQ(block.nRows, int(cells.size()));
        ASSERT_EQ(block.nCols, cols);
        ASSERT_EQ(BlockTextToCells(block.strText), holdable) << Shown(cells);
        if (dropped == 0) {
            ASSERT_TRUE(messages.m_arrMessages.isEmpty());
        } else {
            ASSERT_EQ(messages.m_arrMessages.size(), 1);
            EXPECT_EQ(messages.m_arrMessages[0].id, IDS_NON_XML_CHARS_DROPPED);
            EXPECT_EQ(messages.m_arrMessages[0].inserts.value(0), QString::number(dropped));
        }
    }
}

// The spreadsheet text of the clipboard with control characters in its
// cells, pasted as a block and into an open cell editor: the cells get the
// texts without them, line breaks and TABs inside quotes stay, and the user
// is told once per paste, naming the first character left out.
TEST(CellClipboardText, APasteLeavesOutWhatNoProfileFileCanHold)
{
    {
        CMessageRecorder messages;
        const QString clipboard = QStringLiteral("\"v\vt\"\r\n\"f\ff\"\r\n\"e\x1b" "e\"\r\n");
        EXPECT_EQ(PastedCells(clipboard), (CellRows{{"vt"}, {"ff"}, {"ee"}}));
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].inserts, (QStringList{"3", "U+000B"}));
    }
    {
        CMessageRecorder messages;
        const QString clipboard = QString(QStringLiteral("\"a\tb\nc\r\nd")) + QChar(0)
                                  + QString::fromUtf16(u"\xD800\U0001F600\uFFFF\"\te\r\n");
        EXPECT_EQ(PastedCells(clipboard),
                  (CellRows{{QStringLiteral("a\tb\nc\r\nd") + QString::fromUtf16(u"\U0001F600"), "e"}}));
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].inserts, (QStringList{"3", "U+0000"}));
    }
    {
        CMessageRecorder messages;
        CNonXmlCharDrop drop;
        EXPECT_EQ(ClipboardTextAsOneCell(QStringLiteral("\"x\x07y\r\nz\"\r\n"), drop), QStringLiteral("xy\r\nz"));
        drop.Tell();
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].inserts, (QStringList{"1", "U+0007"}));
    }
    CMessageRecorder none;
    EXPECT_EQ(PastedCells(QStringLiteral("plain\ttext\r\n")), (CellRows{{"plain", "text"}}));
    EXPECT_TRUE(none.m_arrMessages.isEmpty());
}

// The block form the paste commands keep for undo: every cell text, as it
// stands, and the line breaks of a block made inside the program.
TEST(CellClipboardText, BlockFormKeepsEveryCell)
{
    const CellRows cells{{"a\tb", "\v", "\f\x1b", "x\r\ny"}, {"", "\x1b", "\n\r", "\x1b\x1b\t"}};
    QStringList rows;
    for (const QStringList& row : cells) {
        QStringList texts;
        for (const QString& cell : row)
            texts << CellToBlockText(cell);
        rows << texts.join(CellClip::CELL_SEP);
    }
    EXPECT_EQ(BlockTextToCells(rows.join(CellClip::ROW_SEP)), cells);
    EXPECT_EQ(BlockTextToCells(CellsToBlockText(cells)), cells);
    // A VERTICAL TAB not escaped is a line break inside the cell.
    EXPECT_EQ(BlockTextToCells(QStringLiteral("l1\vl2\tx\f")), (CellRows{{"l1\r\nl2", "x"}}));
    EXPECT_EQ(BlockTextToCells(QString()), CellRows());
    EXPECT_EQ(BlockTextToCells(QStringLiteral("\f")), (CellRows{{""}}));
}

// The clipboard text is read into cells first and only then loses what no
// profile file can hold: a left-out character between CR and LF makes no
// row, one between two quotes makes no quoted cell, and the count covers
// every cell, told once.
TEST(CellClipboardText, WhatIsLeftOutLeavesTheCellsAsTheyWereRead)
{
    const struct {
        const char16_t* clipboard;
        CellRows cells;
        const char* dropped;
    } cases[] = {
        {u"a\r\v\nb", {{QStringLiteral("a\r\nb")}}, "1"},
        {u"\"a\"\v\"b\"", {{QStringLiteral("\"a\"\"b\"")}}, "1"},
        {u"\"a\vb\"\tc\x1b\r\nd\r\n", {{"ab", "c"}, {"d"}}, "2"},
    };
    for (const auto& c : cases) {
        CMessageRecorder messages;
        EXPECT_EQ(PastedCells(QString::fromUtf16(c.clipboard)), c.cells) << Shown(c.cells);
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].inserts.value(0), QString::fromLatin1(c.dropped));
    }
    // The caller's count, told by the caller.
    CMessageRecorder messages;
    CNonXmlCharDrop drop;
    EXPECT_EQ(ClipboardTextAsOneCell(QStringLiteral("x\vy"), drop), QStringLiteral("xy"));
    EXPECT_EQ(BlockTextToCells(ClipboardTextToPasteBlock(QStringLiteral("p\x01q\r\n"), 1, 1, drop).strText),
              (CellRows{{"pq"}}));
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    EXPECT_EQ(drop.Count(), 2);
}

// The parameter editor's grids hold every line break as CR LF: a paste onto
// closed cells there makes each lone LF and lone CR of a cell one, as the
// cell was read (a character left out between CR and LF joins no two
// breaks into one), while the other grids keep the breaks as they came.
TEST(CellClipboardText, AParameterGridTakesEveryPastedLineBreakAsCrLf)
{
    // A text of LF line ends (no CR-LF anywhere) gives a row for each line
    // there, and a VERTICAL TAB is the line break it stands for; as pasted,
    // both stay inside their cell, or are left out.
    const struct {
        const char16_t* clipboard;
        int selRows;
        CellRows crLf;
        CellRows asPasted;
        qsizetype nCrLfLeftOut = 0;
        qsizetype nAsPastedLeftOut = 0;
    } cases[] = {
        {u"two\nlines", 1, {{"two"}, {"lines"}}, {{"two\nlines"}}},
        {u"two\rlines\r\n", 1, {{"two\r\nlines"}}, {{"two\rlines"}}},
        {u"\"a\nb\"\t\"c\r\rd\"\r\ne\n\r", 1, {{"a\r\nb", "c\r\n\r\nd"}, {"e\r\n\r\n"}},
         {{"a\nb", "c\r\rd"}, {"e\n\r"}}},
        {u"\"x\r\ny\"", 1, {{"x\r\ny"}}, {{"x\r\ny"}}},
        {u"a\r\v\nb", 1, {{"a\r\n\r\n"}, {"b"}}, {{"a\r\nb"}}, 0, 1},
        {u"a\vb\r\n", 1, {{"a\r\nb"}}, {{"ab"}}, 0, 1},
        {u"x\ny", 2, {{"x"}, {"y"}}, {{"x\ny"}, {"x\ny"}}},
        {u"p\tq\nr\ts\n", 1, {{"p", "q"}, {"r", "s"}}, {{"p", "q\nr", "s\n"}}},
        // A quoted cell keeps its LF however the rows end.
        {u"\"p\nq\"\tr\ns\n", 1, {{"p\r\nq", "r"}, {"s"}}, {{"p\nq", "r\ns\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.clipboard).toStdString());
        const QString clipboard = QString::fromUtf16(c.clipboard);
        CPastedCellsLeftOut crLf;
        EXPECT_EQ(BlockTextToCells(
                      ClipboardTextToPasteBlock(clipboard, c.selRows, 1, crLf, EPastedLineBreaks::eCrLf).strText),
                  c.crLf)
            << Shown(c.crLf);
        CPastedCellsLeftOut asPasted;
        EXPECT_EQ(BlockTextToCells(ClipboardTextToPasteBlock(clipboard, c.selRows, 1, asPasted).strText), c.asPasted)
            << Shown(c.asPasted);
        crLf.CountWritten({});
        asPasted.CountWritten({});
        EXPECT_EQ(crLf.Drop().Count(), c.nCrLfLeftOut);
        EXPECT_EQ(asPasted.Drop().Count(), c.nAsPastedLeftOut);
    }
}

// The message counts what the cells a paste writes lost: the block is cut
// at the grid's last row and column, or a column refuses a text, after the
// clipboard text was read. One value repeated over the selection counts
// once, however many cells take it.
TEST(CellClipboardText, TheCountCoversOnlyTheCellsAPasteWrites)
{
    QString rows;
    for (int r = 0; r < 1000; ++r)
        rows += QStringLiteral("a\v\tb\x1b\r\n");
    const struct {
        const char* what;
        QString clipboard;
        int selRows;
        int selCols;
        std::function<bool(int, int)> fnWritten;
        qsizetype counted;
    } cases[] = {
        {"a block cut after 28 rows", rows, 1, 1, [](int row, int) { return row < 28; }, 56},
        {"the last column", QString(QStringLiteral("m\tn")) + QChar(0) + u'o', 1, 1, [](int, int col) { return col < 1; }, 0},
        {"every cell", rows, 1, 1, {}, 2000},
        {"one value, one cell of it written", QStringLiteral("v\v\r\n"), 3, 3,
         [](int row, int col) { return row == 2 && col == 2; }, 1},
        {"one value, no cell written", QStringLiteral("v\v\r\n"), 3, 3, [](int, int) { return false; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CNonXmlCharDrop drop;
        const ST_CELL_PASTE_BLOCK block = ClipboardTextToPasteBlock(c.clipboard, c.selRows, c.selCols, drop, c.fnWritten);
        EXPECT_GT(block.nRows, 0);
        EXPECT_EQ(drop.Count(), c.counted);
    }

    // A paste that reports its cells one by one: a cell written twice (by a
    // redo, or one value in many places) counts once, in the order written.
    CPastedCellsLeftOut leftOut;
    ClipboardTextToPasteBlock(QStringLiteral("x\ty\v\r\n\x1bz\tw\r\n"), 1, 1, leftOut);
    leftOut.CellWritten(1, 1);
    EXPECT_EQ(leftOut.Drop().Count(), 0);
    leftOut.CellWritten(1, 0);
    leftOut.CellWritten(0, 1);
    leftOut.CellWritten(1, 0);
    EXPECT_EQ(leftOut.Drop().Count(), 2);
    EXPECT_EQ(leftOut.Drop().First(), char32_t(0x1b));
    CPastedCellsLeftOut oneValue;
    ClipboardTextToPasteBlock(QStringLiteral("\vv\r\n"), 2, 2, oneValue);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            oneValue.CellWritten(r, c);
    EXPECT_EQ(oneValue.Drop().Count(), 1);
}

// A clipboard of nothing but what no profile file can hold pastes nothing,
// as an empty one does, and still says what it left out.
TEST(CellClipboardText, AClipboardOfNothingButLeftOutCharactersPastesNothing)
{
    for (const QString& clipboard : {QStringLiteral("\v"), QStringLiteral("\x1b\v"), QString(QChar(0)),
                                     QString::fromUtf16(u"\xDC00\xD800")}) {
        CNonXmlCharDrop drop;
        const ST_CELL_PASTE_BLOCK block = ClipboardTextToPasteBlock(clipboard, 3, 3, drop);
        EXPECT_EQ(block.nRows, 0);
        EXPECT_TRUE(block.strText.isEmpty());
        EXPECT_EQ(drop.Count(), clipboard.size());
        CNonXmlCharDrop asked;
        EXPECT_TRUE(LeavesNothingToPaste(clipboard, asked));
        EXPECT_EQ(asked.Count(), clipboard.size());
    }
    // An empty text, and one with anything else, is no such text.
    for (const QString& clipboard : {QString(), QStringLiteral("\v\r\n"), QStringLiteral("\v\t"), QStringLiteral("a\v")}) {
        CNonXmlCharDrop drop;
        EXPECT_FALSE(LeavesNothingToPaste(clipboard, drop));
        EXPECT_EQ(drop.Count(), 0);
    }
}

// A lone half of a pair is left out where it stands: two halves with a TAB
// or a FORM FEED between them never meet when the paste into an open editor
// takes the separators out, and the editor's paste counts them as a block
// paste does (where a FORM FEED ends a row).
TEST(CellClipboardText, LoneHalvesOfAPairNeverMeet)
{
    const struct {
        const char16_t* clipboard;
        const char16_t* cell;
        qsizetype counted;
        qsizetype countedInABlock;
    } cases[] = {
        {u"\xD800\t\xDC00", u"", 2, 2},
        {u"\xD800\f\xDC00", u"", 2, 2},
        {u"a\xD800\t\t\xDC00z", u"az", 2, 2},
        {u"\"\xD800\"\t\"\xDC00\"\r\n", u"\"", 2, 2},
        {u"x\xD800\ty\xDC00", u"xy", 2, 2},
        {u"\U0001F600\t\U0001F600", u"\U0001F600\U0001F600", 0, 0},
    };
    for (const auto& c : cases) {
        const QString clipboard = QString::fromUtf16(c.clipboard);
        SCOPED_TRACE(clipboard.toStdString());
        CNonXmlCharDrop drop;
        EXPECT_EQ(ClipboardTextAsOneCell(clipboard, drop), QString::fromUtf16(c.cell));
        EXPECT_EQ(drop.Count(), c.counted);
        if (c.counted > 0) {
            EXPECT_EQ(drop.First(), char32_t(0xD800));
        }
        CNonXmlCharDrop block;
        ClipboardTextToPasteBlock(clipboard, 1, 1, block);
        EXPECT_EQ(block.Count(), c.countedInABlock);
    }
}

// Every paste into an open cell editor: the clipboard read as one cell, its
// line breaks as the grid takes them, in place of the editor's selection.
// The editor's own text keeps its TABs and FORM FEEDs; what no file can
// hold goes from both sides of the selection, each half of a pair where it
// stands, so a selection between two lone halves never makes them one.
TEST(CellClipboardText, PasteIntoAnOpenEditor)
{
    const auto asPasted = EPastedLineBreaks::eAsPasted;
    const auto crLf = EPastedLineBreaks::eCrLf;
    const struct {
        const char16_t* edit;
        int selStart;
        int selLength;
        const char16_t* clipboard;
        EPastedLineBreaks lineBreaks;
        bool pastes;
        const char16_t* cell;
        qsizetype leftOut;
        char32_t first;
        int maxLength = 0;
    } cases[] = {
        {u"hello world", 5, 0, u"S\tT\fR\vI", asPasted, true, u"helloSTRI world", 1, 0x0B},
        {u"abc", 0, 3, u"x\ny\r\nz\rw\r\n", asPasted, true, u"x\ny\r\nz\rw", 0, 0},
        {u"abc", 0, 3, u"x\ny\r\nz\rw\r\n", crLf, true, u"x\r\ny\r\nz\r\nw", 0, 0},
        {u"a\tb\fc", 1, 1, u"\"q\"\"r\"", asPasted, true, u"aq\"rbc", 1, 0x0C},
        {u"keep", 2, 0, u"", asPasted, false, u"", 0, 0},
        {u"keep", 2, 0, u"\x01\x02", asPasted, false, u"", 2, 0x01},
        {u"a\xD800X\xDC00z", 2, 1, u"", asPasted, false, u"", 0, 0},
        {u"a\xD800X\xDC00z", 2, 1, u"-", asPasted, true, u"a-z", 2, 0xD800},
        // A VERTICAL TAB is a line break where the grid takes one.
        {u"a\xD800X\xDC00z", 2, 1, u"\x0B", crLf, true, u"a\r\nz", 2, 0xD800},
        {u"a\xD800X\xDC00z", 2, 1, u"\x0B", asPasted, false, u"", 1, 0x0B},
        {u"abc", 7, 9, u"d", asPasted, true, u"abcd", 0, 0},
        {u"ab\U0001F600", 2, 2, u"\U0001F600", asPasted, true, u"ab\U0001F600", 0, 0},
        // Within the editor's limit: the pasted part keeps what fits.
        {u"1234567", 7, 0, u"89AB", asPasted, true, u"12345678", 0, 0, 8},
        {u"1234567", 0, 7, u"89AB", asPasted, true, u"89AB", 0, 0, 8},
        {u"12345678", 8, 0, u"9", asPasted, false, u"", 0, 0, 8},
        {u"a\r\nb", 4, 0, u"x\r\ny", asPasted, true, u"a\r\nbx", 0, 0, 6},
        {u"abcd", 4, 0, u"\U0001F600", asPasted, false, u"", 0, 0, 5},
        {u"abcd", 1, 2, u"\U0001F600z", asPasted, true, u"a\U0001F600d", 0, 0, 4},
        // What the limit cuts off says nothing: a left-out character counts
        // before the last character kept, or anywhere when all of it fits.
        {u"", 0, 0, u"ab\x01", asPasted, true, u"a", 0, 0, 1},
        {u"x", 1, 0, u"ab\x01", asPasted, false, u"", 0, 0, 1},
        {u"", 0, 0, u"ab\x01", asPasted, true, u"ab", 1, 0x01, 3},
        {u"", 0, 0, u"\x01" u"ab", asPasted, true, u"a", 1, 0x01, 1},
        {u"", 0, 0, u"a\x02" u"b\x01" u"c", asPasted, true, u"ab", 1, 0x02, 2},
        // A lone LF before the cut takes two of the room as CR-LF.
        {u"", 0, 0, u"a\nb\x01" u"c\x02" u"d", crLf, true, u"a\r\nbc", 1, 0x01, 5},
        {u"", 0, 0, u"a\n\x01" u"b", crLf, true, u"a\r\n", 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.edit).toStdString() + " <- " + QString::fromUtf16(c.clipboard).toStdString());
        const ST_EDITOR_PASTE paste = PasteIntoEditorText(QString::fromUtf16(c.edit), c.selStart, c.selLength,
                                                          QString::fromUtf16(c.clipboard), c.lineBreaks, c.maxLength);
        EXPECT_EQ(paste.bPastes, c.pastes);
        if (c.pastes) {
            EXPECT_EQ(paste.strText, QString::fromUtf16(c.cell));
        }
        EXPECT_EQ(paste.leftOut.Count(), c.leftOut);
        if (c.leftOut > 0) {
            EXPECT_EQ(paste.leftOut.First(), c.first);
        }
    }
}

// A cut or clear of an open editor's selection: what no file can hold goes
// from each side where it stands, so two lone halves around the selection
// are left out, never joined into one character.
TEST(CellClipboardText, ASelectionRemovedBetweenLoneHalvesLeavesBothOut)
{
    CNonXmlCharDrop drop;
    EXPECT_EQ(TextWithSelectionReplaced(QString::fromUtf16(u"a\xD800X\xDC00z"), 2, 1, {}, drop), QStringLiteral("az"));
    EXPECT_EQ(drop.Count(), 2);
    EXPECT_EQ(drop.First(), char32_t(0xD800));
}

// A FORM FEED, the row separator of a block, ends a row as a CR-LF does in
// every grid; a VERTICAL TAB is a line break in the work view's and the
// parameter editor's grids, alone as beside other text. Neither is named as
// left out there.
TEST(CellClipboardText, AFormFeedEndsARowAndAVerticalTabBreaksTheLine)
{
    const struct {
        const char16_t* clipboard;
        EPastedLineBreaks lineBreaks;
        CellRows rows;  // over a selection of 2 x 1 cells
    } cases[] = {
        {u"a\fb\tc", EPastedLineBreaks::eVerticalTabBreaks, {{"a"}, {"b", "c"}}},
        {u"a\fb\tc\f", EPastedLineBreaks::eCrLf, {{"a"}, {"b", "c"}}},
        {u"\"q\"\f\"r\ts\"\f", EPastedLineBreaks::eAsPasted, {{"q"}, {"r\ts"}}},
        {u"a\r\nb\fc", EPastedLineBreaks::eVerticalTabBreaks, {{"a"}, {"b"}, {"c"}}},
        // A FORM FEED alone is one empty row, as a CR-LF alone: one value.
        {u"\f", EPastedLineBreaks::eVerticalTabBreaks, {{""}, {""}}},
        {u"\r\n", EPastedLineBreaks::eVerticalTabBreaks, {{""}, {""}}},
        // VERTICAL TABs alone are line breaks, as beside other text.
        {u"\v", EPastedLineBreaks::eVerticalTabBreaks, {{"\r\n"}, {"\r\n"}}},
        {u"\v\v", EPastedLineBreaks::eCrLf, {{"\r\n\r\n"}, {"\r\n\r\n"}}},
        {u"x\vy", EPastedLineBreaks::eVerticalTabBreaks, {{"x\r\ny"}, {"x\r\ny"}}},
        {u"x\vy", EPastedLineBreaks::eCrLf, {{"x\r\ny"}, {"x\r\ny"}}},
    };
    for (const auto& c : cases) {
        const QString clipboard = QString::fromUtf16(c.clipboard);
        SCOPED_TRACE(clipboard.toStdString());
        CMessageRecorder messages;
        CNonXmlCharDrop drop;
        const ST_CELL_PASTE_BLOCK block = ClipboardTextToPasteBlock(clipboard, 2, 1, drop, {}, c.lineBreaks);
        drop.Tell();
        EXPECT_EQ(BlockTextToCells(block.strText), c.rows) << Shown(BlockTextToCells(block.strText));
        EXPECT_EQ(drop.Count(), 0);
        EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    }
    // Into an open editor as well: the line break where the VERTICAL TABs
    // stood, alone or not; the command editor's cells leave them out.
    for (const EPastedLineBreaks lineBreaks : {EPastedLineBreaks::eVerticalTabBreaks, EPastedLineBreaks::eCrLf}) {
        const ST_EDITOR_PASTE alone = PasteIntoEditorText(QStringLiteral("ab"), 1, 0, QStringLiteral("\v"), lineBreaks);
        EXPECT_TRUE(alone.bPastes);
        EXPECT_EQ(alone.strText, QStringLiteral("a\r\nb"));
        EXPECT_EQ(alone.leftOut.Count(), 0);
        const ST_EDITOR_PASTE beside = PasteIntoEditorText(QString(), 0, 0, QStringLiteral("x\vy"), lineBreaks);
        EXPECT_EQ(beside.strText, QStringLiteral("x\r\ny"));
    }
    const ST_EDITOR_PASTE command =
        PasteIntoEditorText(QString(), 0, 0, QStringLiteral("x\vy"), EPastedLineBreaks::eAsPasted);
    EXPECT_EQ(command.strText, QStringLiteral("xy"));
    EXPECT_EQ(command.leftOut.Count(), 1);
}

// The refused cells' message quotes the text refused: a line break or a TAB
// in it shows as its code, so the quotes hold one visible line.
TEST(CellClipboardText, ARefusedTextShowsItsLineBreaksByTheirCodes)
{
    CMessageRecorder messages;
    CRefusedCells refused;
    refused.Add(2, 1, QStringLiteral("Address"), QStringLiteral("1g\nx\ty"));
    refused.Add(3, 1, QStringLiteral("Address"), QStringLiteral("other"));
    refused.Tell();
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    const QStringList& inserts = messages.m_arrMessages[0].inserts;
    ASSERT_EQ(inserts.size(), 5);
    EXPECT_EQ(inserts[0], QStringLiteral("2"));
    EXPECT_EQ(inserts[4], QStringLiteral("1g<U+000A>x<U+0009>y"));
    EXPECT_FALSE(messages.m_arrMessages[0].text.contains(u'\n'));
}

// The work view's cell clipboard texts: what a copy puts on the clipboard,
// what a paste makes of it, and how a block text is counted.
#include "editor/WorkView.h"

#include <gtest/gtest.h>

namespace {

struct CountCase
{
    const char* text;
    int rows;
    int cols;
};

TEST(WorkViewClipboardTest, CountClipboardCells)
{
    const CountCase cases[] = {
        {"", 0, 0},
        {"a", 1, 1},
        {"a\f", 1, 1},               // a final row separator adds no row
        {"a\tb\fc\td\f", 2, 2},
        {"a\tb", 1, 2},              // no final separator
        {"a\fb\tc\td\fe", 3, 3},     // the widest row counts
        {"\f\f", 2, 1},              // empty rows still count
        {"a\t\t", 1, 3},
    };
    for (const CountCase& c : cases) {
        int rows = -1, cols = -1;
        CountClipboardCells(QString::fromUtf8(c.text), rows, cols);
        EXPECT_EQ(rows, c.rows) << c.text;
        EXPECT_EQ(cols, c.cols) << c.text;
    }
}

struct TextCase
{
    const char* in;
    const char* out;
};

TEST(WorkViewClipboardTest, CopyTextQuotesCellsWithBreaksTabsOrQuotes)
{
    const TextCase cases[] = {
        // The grid's block text: TAB between cells, FORM FEED between rows.
        {"a\tl1\r\nl2\fc\td", "a\t\"l1\r\nl2\"\r\nc\td\r\n"},
        {"x", "x\r\n"},
        {"a\tb", "a\tb\r\n"},
        {"\r\nx\tb", "\"\r\nx\"\tb\r\n"},      // a break as first character is quoted too
        {"say \"hi\"\tb", "\"say \"\"hi\"\"\"\tb\r\n"},  // a cell with quotes is quoted, its quotes doubled
        {"a\t\tc", "a\t\tc\r\n"},
        {"l1\r\nl2", "\"l1\r\nl2\"\r\n"},
        {"l1\nl2\tv\vw", "\"l1\nl2\"\tv\vw\r\n"},  // line breaks inside quotes stand as they are
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(CWorkView::MakeClipboardText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

struct PasteCase
{
    const char* clip;
    int selRows;
    int selCols;
    const char* block;
    int rows;
    int cols;
};

TEST(WorkViewClipboardTest, PasteBlockFromClipboardText)
{
    const PasteCase cases[] = {
        {"a\tb\r\nc\td\r\n", 1, 1, "a\tb\fc\td\f", 2, 2},
        {"a\tb", 1, 1, "a\tb\f", 1, 2},                      // no final line break: both cells
        {"x\r\n", 3, 2, "x\tx\fx\tx\fx\tx\f", 3, 2},          // one cell fills the selection
        {"\"l1\nl2\"\r\n", 1, 2, "l1\nl2\tl1\nl2\f", 1, 2},   // a quoted single cell loses its quotes
        {"a\t\"l1\r\nl2\"\r\nc\td\r\n", 1, 1, "a\tl1\vl2\fc\td\f", 2, 2},
        {"\"a\"\"b\"\tc\r\n", 1, 1, "a\"b\tc\f", 1, 2},       // doubled quotes become one
        {"a\tb\r\nc\r\n", 1, 1, "a\tb\fc\f", 2, 2},
    };
    for (const PasteCase& c : cases) {
        QString block;
        int rows = -1, cols = -1;
        ASSERT_TRUE(CWorkView::MakePasteBlock(QString::fromUtf8(c.clip), c.selRows, c.selCols, block, rows, cols))
            << c.clip;
        EXPECT_EQ(block, QString::fromUtf8(c.block)) << c.clip;
        EXPECT_EQ(rows, c.rows) << c.clip;
        EXPECT_EQ(cols, c.cols) << c.clip;
    }
    QString block;
    int rows, cols;
    EXPECT_FALSE(CWorkView::MakePasteBlock(QString(), 2, 2, block, rows, cols));
}

TEST(WorkViewClipboardTest, InCellPasteTextIsOneCell)
{
    const TextCase cases[] = {
        {"abc\r\n", "abc"},
        {"a\tb\r\n", "ab"},
        {"\"l1\nl2\"\r\n", "l1\nl2"},
        {"a\r\n\r\n", "a\r\n"},  // only one final line break goes
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(CWorkView::MakeInCellPasteText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Whatever a cell holds, a copy and a paste give it back: over a block, as
// a single cell filling the selection, and into an open cell editor.
TEST(WorkViewClipboardTest, CopyAndPasteKeepEveryText)
{
    const char* const texts[] = {
        "\"x\"", "a\"\"b", "\"\"y\"\"", "\"", "\"\"", "x\"", "\"a\"b", "say \"hi\"", "l1\r\nl2", "\"l1\r\nl2\"", "\r\nlead", "",
    };
    // The grid's block form holds a line break as CR-LF, the pasted one as
    // VERTICAL TAB: the same text.
    auto asBlock = [](QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\v")); };
    for (const char* raw : texts) {
        const QString cell = QString::fromUtf8(raw);
        SCOPED_TRACE(raw);
        QString block;
        int rows = 0, cols = 0;
        const QString twoByTwo = cell + "\tb\fc\t" + cell;
        ASSERT_TRUE(CWorkView::MakePasteBlock(CWorkView::MakeClipboardText(twoByTwo), 1, 1, block, rows, cols));
        EXPECT_EQ(block, asBlock(twoByTwo) + "\f");
        ASSERT_TRUE(CWorkView::MakePasteBlock(CWorkView::MakeClipboardText(cell), 2, 1, block, rows, cols));
        EXPECT_EQ(block, asBlock(cell) + "\f" + asBlock(cell) + "\f");
        if (!cell.contains(u'\n')) {
            EXPECT_EQ(CWorkView::MakeInCellPasteText(CWorkView::MakeClipboardText(cell)), cell);
        }
    }
}

}  // namespace

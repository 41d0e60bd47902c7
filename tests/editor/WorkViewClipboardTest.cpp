// The work view's cell clipboard texts: what a paste makes of the text a
// copy puts on the clipboard.
#include "editor/WorkView.h"

#include "core/CellClipboardText.h"

#include <gtest/gtest.h>

namespace {

// The clipboard as a paste into an empty open editor of the work view takes it.
QString PastedIntoEditor(const QString& clip)
{
    return PasteIntoEditorText(QString(), 0, 0, clip, EPastedLineBreaks::eAsPasted).strText;
}

struct TextCase
{
    const char* in;
    const char* out;
};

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
        EXPECT_EQ(PastedIntoEditor(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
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
        const CellRows twoByTwo{{cell, QStringLiteral("b")}, {QStringLiteral("c"), cell}};
        ASSERT_TRUE(CWorkView::MakePasteBlock(CellsToClipboardText(twoByTwo), 1, 1, block, rows, cols));
        EXPECT_EQ(block, asBlock(cell + "\tb\fc\t" + cell) + "\f");
        ASSERT_TRUE(CWorkView::MakePasteBlock(CellsToClipboardText({{cell}}), 2, 1, block, rows, cols));
        EXPECT_EQ(block, asBlock(cell) + "\f" + asBlock(cell) + "\f");
        if (!cell.contains(u'\n')) {
            EXPECT_EQ(PastedIntoEditor(CellsToClipboardText({{cell}})), cell);
        }
    }
}

}  // namespace

// The text rules of the dialog grids' clipboard: measuring a block, the
// clipboard form a copy writes, and what a paste makes of it again.

#include "paraminfo/ParamClipboardText.h"

#include <gtest/gtest.h>

namespace {

// A cell as the paste command receives it: line breaks as VERTICAL TAB.
QString Internal(QString cell)
{
    return cell.replace(QStringLiteral("\r\n"), QStringLiteral("\v"));
}

}  // namespace

TEST(ParamClipboardText, CountClipboardCellsMeasuresAndTerminates)
{
    const struct {
        const char* text;
        int lines;
        int cells;
        const char* after;
    } cases[] = {
        {"", 1, 1, "\f"},
        {"a\tb\fc\f", 2, 2, "a\tb\fc\f"},
        {"a\fb\tc\td", 2, 3, "a\fb\tc\td\f"},
        {"\f\f", 2, 1, "\f\f"},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.text);
        int cells = -1, lines = -1;
        EXPECT_EQ(CountClipboardCells(&text, &cells, &lines), 1) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_EQ(cells, c.cells) << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.after)) << c.text;
    }
    QString text;
    int n = 0;
    EXPECT_EQ(CountClipboardCells(nullptr, &n, &n), 0);
    EXPECT_EQ(CountClipboardCells(&text, nullptr, &n), 0);
    EXPECT_EQ(CountClipboardCells(&text, &n, nullptr), 0);
    EXPECT_TRUE(text.isEmpty());
}

TEST(ParamClipboardText, CopyWritesSpreadsheetText)
{
    const struct {
        const char* internal;
        const char* clipboard;
    } cases[] = {
        {"a\tb\fc\td", "a\tb\r\nc\td\r\n"},
        {"", "\r\n"},
        // A line break inside a cell: quoted, the break as it stands.
        {"x\ta\r\nb", "x\t\"a\r\nb\"\r\n"},
        // A cell that begins with a line break is quoted too.
        {"\r\nb\r\nc", "\"\r\nb\r\nc\"\r\n"},
        // Quotes inside a cell are doubled and the cell quoted.
        {"\"\"", "\"\"\"\"\"\"\r\n"},
        {"say \"hi\"\tz", "\"say \"\"hi\"\"\"\tz\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InternalToClipboardText(QString::fromUtf8(c.internal)), QString::fromUtf8(c.clipboard))
            << c.internal;
}

// Every cell text survives a copy and a paste, alone and inside a block.
TEST(ParamClipboardText, CopyAndPasteGiveTheCellsBack)
{
    const char* const cells[] = {"plain", "a\r\nb", "\"\"", "\"x\"", "\"", "say \"hi\"", "\r\nlead",
                                 "", "a\"\"b", "\"a\r\nb\""};
    for (const char* cell : cells) {
        const QString text = QString::fromUtf8(cell);
        const ParamPasteBlock single = BuildPasteBlock(InternalToClipboardText(text), 1, 1);
        EXPECT_EQ(single.nLineCount, 1) << cell;
        EXPECT_EQ(single.nCellCount, 1) << cell;
        EXPECT_EQ(single.strText, Internal(text) + u'\f') << cell;

        const QString block = text + u'\t' + text + u'\f' + QStringLiteral("z\t") + text;
        const ParamPasteBlock pasted = BuildPasteBlock(InternalToClipboardText(block), 1, 1);
        EXPECT_EQ(pasted.nLineCount, 2) << cell;
        EXPECT_EQ(pasted.nCellCount, 2) << cell;
        EXPECT_EQ(pasted.strText, Internal(block) + u'\f') << cell;
    }
}

TEST(ParamClipboardText, OneValueFillsTheSelection)
{
    const ParamPasteBlock block = BuildPasteBlock(QStringLiteral("7\r\n"), 3, 2);
    EXPECT_EQ(block.nLineCount, 3);
    EXPECT_EQ(block.nCellCount, 2);
    EXPECT_EQ(block.strText, QStringLiteral("7\t7\f7\t7\f7\t7\f"));

    // A quoted value keeps its own quotes in every cell.
    EXPECT_EQ(BuildPasteBlock(QStringLiteral("\"\"\"x\"\"\"\r\n"), 1, 2).strText, QStringLiteral("\"x\"\t\"x\"\f"));

    // A block larger than the selection keeps its own size; the paste
    // command cuts it at the grid's edge.
    const ParamPasteBlock lines = BuildPasteBlock(QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n"), 1, 1);
    EXPECT_EQ(lines.nLineCount, 5);
    EXPECT_EQ(lines.nCellCount, 1);
    EXPECT_EQ(lines.strText, QStringLiteral("1\f2\f3\f4\f5\f"));
}

TEST(ParamClipboardText, PasteReadsQuotesCellByCell)
{
    const struct {
        const char* clipboard;
        const char* result;
    } cases[] = {
        {"\"abc\"\r\n", "abc\f"},
        {"\"a\"b\r\n", "\"a\"b\f"},  // the last quote is not at the cell's end
        {"\"\"\"\"\tq\"\"q\r\n", "\"\tq\"q\f"},
        {"\"\r\n", "\"\f"},          // a lone quote encloses nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildPasteBlock(QString::fromUtf8(c.clipboard), 1, 1).strText, QString::fromUtf8(c.result))
            << c.clipboard;
}

TEST(ParamClipboardText, EditorPasteReplacesTheSelectedCharacters)
{
    const struct {
        const char* edit;
        int start;
        int length;
        const char* clip;
        const char* result;
    } cases[] = {
        {"abcd", 1, 2, "x\ty\r\n", "axyd\f"},
        {"abcd", 4, 0, "\"x\"\"y\"\r\n", "abcdx\"y\f"},
        // The cell's own quotes stay as they are.
        {"\"a\"\"b\"", 6, 0, "x", "\"a\"\"b\"x\f"},
        {"ab", 1, 0, "\"1\n2\"\r\n", "a1\v2b\f"},
        {"ab", 7, 3, "z", "abz\f"},
    };
    for (const auto& c : cases) {
        const ParamPasteBlock block = BuildEditorPasteBlock(QString::fromUtf8(c.edit), c.start, c.length,
                                                            QString::fromUtf8(c.clip), 1, 1);
        EXPECT_EQ(block.strText, QString::fromUtf8(c.result)) << c.edit << " + " << c.clip;
        EXPECT_EQ(block.nLineCount, 1);
        EXPECT_EQ(block.nCellCount, 1);
    }
}

TEST(ParamClipboardText, ClearBlockBlanksTheNamedColumns)
{
    const ParamPasteBlock block = BuildClearBlock(2, 3, 1, {2, 9});
    EXPECT_EQ(block.strText, QStringLiteral("\t \t\f\t \t\f"));
    EXPECT_EQ(block.nLineCount, 2);
    EXPECT_EQ(block.nCellCount, 3);
    // Without blank columns it is what a paste makes of an empty text.
    EXPECT_EQ(BuildClearBlock(3, 2, 1).strText, BuildPasteBlock(QString(), 3, 2).strText);
}

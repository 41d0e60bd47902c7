// The text rules of the dialog grids' clipboard: what a paste makes of the
// clipboard's text. What a copy writes is core's rule (CellClipboardTextTest)
// and the grids' keys (ParamGridClipboardTest).

#include "paraminfo/ParamClipboardText.h"

#include <gtest/gtest.h>

namespace {

// The block of a paste whose cells' losses nobody counts.
ParamPasteBlock Pasted(const QString& clipText, int selRows, int selCols)
{
    CPastedCellsLeftOut leftOut;
    return BuildPasteBlock(clipText, selRows, selCols, leftOut);
}

}  // namespace

// Every cell text survives a copy and a paste, alone and inside a block.
TEST(ParamClipboardText, CopyAndPasteGiveTheCellsBack)
{
    const char* const cells[] = {"plain", "a\r\nb", "\"\"", "\"x\"", "\"", "say \"hi\"", "\r\nlead",
                                 "", "a\"\"b", "\"a\r\nb\"", "a\tb"};
    for (const char* cell : cells) {
        const QString text = QString::fromUtf8(cell);
        const ParamPasteBlock single = Pasted(CellsToClipboardText({{text}}), 1, 1);
        EXPECT_EQ(single.nLineCount, 1) << cell;
        EXPECT_EQ(single.nCellCount, 1) << cell;
        EXPECT_EQ(single.strText, CellToBlockText(text) + u'\f') << cell;

        const CellRows block{{text, text}, {QStringLiteral("z"), text}};
        const ParamPasteBlock pasted = Pasted(CellsToClipboardText(block), 1, 1);
        EXPECT_EQ(pasted.nLineCount, 2) << cell;
        EXPECT_EQ(pasted.nCellCount, 2) << cell;
        EXPECT_EQ(BlockTextToCells(pasted.strText), block) << cell;
    }
}

TEST(ParamClipboardText, OneValueFillsTheSelection)
{
    const ParamPasteBlock block = Pasted(QStringLiteral("7\r\n"), 3, 2);
    EXPECT_EQ(block.nLineCount, 3);
    EXPECT_EQ(block.nCellCount, 2);
    EXPECT_EQ(block.strText, QStringLiteral("7\t7\f7\t7\f7\t7\f"));

    // A quoted value keeps its own quotes in every cell.
    EXPECT_EQ(Pasted(QStringLiteral("\"\"\"x\"\"\"\r\n"), 1, 2).strText, QStringLiteral("\"x\"\t\"x\"\f"));

    // A block larger than the selection keeps its own size; the paste
    // command cuts it at the grid's edge.
    const ParamPasteBlock lines = Pasted(QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n"), 1, 1);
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
        EXPECT_EQ(Pasted(QString::fromUtf8(c.clipboard), 1, 1).strText, QString::fromUtf8(c.result))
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
        // Every line break pasted, a lone CR too, is the cells' CR-LF.
        {"ab", 1, 0, "1\r2\n3\r\n4", "a1\v2\v3\v4b\f"},
        {"ab", 7, 3, "z", "abz\f"},
        // The cell's own TAB stays; the pasted text's TAB and FORM FEED go as
        // separators, and the cell's own FORM FEED as a character no profile
        // file can hold.
        {"a\tb\fc", 5, 0, "x\ty\f\r\n", "a\x1b\tbcxy\f"},
    };
    for (const auto& c : cases) {
        CPastedCellsLeftOut leftOut;
        const ParamPasteBlock block = BuildEditorPasteBlock(QString::fromUtf8(c.edit), c.start, c.length,
                                                            QString::fromUtf8(c.clip), 1, 1, leftOut);
        EXPECT_EQ(block.strText, QString::fromUtf8(c.result)) << c.edit << " + " << c.clip;
        EXPECT_EQ(block.nLineCount, 1);
        EXPECT_EQ(block.nCellCount, 1);
    }
    // An empty clipboard text has nothing to paste: no lines.
    CPastedCellsLeftOut leftOut;
    EXPECT_EQ(BuildEditorPasteBlock(QStringLiteral("ab"), 0, 1, QString(), 1, 1, leftOut).nLineCount, 0);
}

TEST(ParamClipboardText, ClearBlockBlanksTheNamedColumns)
{
    const ParamPasteBlock block = BuildClearBlock(2, 3, 1, {2, 9});
    EXPECT_EQ(block.strText, QStringLiteral("\t \t\f\t \t\f"));
    EXPECT_EQ(block.nLineCount, 2);
    EXPECT_EQ(block.nCellCount, 3);
    // Without blank columns it is what a paste makes of an empty text.
    EXPECT_EQ(BuildClearBlock(3, 2, 1).strText, Pasted(QString(), 3, 2).strText);
}

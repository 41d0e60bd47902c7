/*
 * Builds the blocks the dialog grids paste: text with a FORM FEED after every line, together with
 * its line and cell counts. Parsing and escaping are left to the shared cell clipboard functions,
 * and what they drop is passed on through leftOut. The clear builder and the test for a clear
 * without effect take the same list of blank columns and must be given the same one to agree.
 */
#include "paraminfo/ParamClipboardText.h"

#include "editor/CommandGrid.h"

#include <algorithm>

using namespace ParamClip;

QString OneLineValue(QString text)
{
    // Characters are removed, not replaced by a blank, so "a", CR-LF, "b" becomes "ab".
    text.remove(CELL_SEP);
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

QString FillSingleValue(const QString& text, int rows, int cols)
{
    return FillWithOneCell(text, rows, cols);
}

ParamPasteBlock BuildPasteBlock(const QString& clipText, int selRows, int selCols, CPastedCellsLeftOut& leftOut)
{
    // An empty clipboard text is one empty value.
    const QString text = clipText.isEmpty() ? QStringLiteral("\r\n") : clipText;
    const ST_CELL_PASTE_BLOCK pasted =
        ClipboardTextToPasteBlock(text, selRows, selCols, leftOut, EPastedLineBreaks::eCrLf);
    ParamPasteBlock block;
    block.strText = pasted.strText;
    block.nLineCount = pasted.nRows;
    block.nCellCount = pasted.nCols;
    return block;
}

ParamPasteBlock BuildEditorPasteBlock(const QString& editText, int selStart, int selLength, const QString& clipText,
                                      int selRows, int selCols, CPastedCellsLeftOut& leftOut, int nMaxLength)
{
    ParamPasteBlock block;
    const ST_EDITOR_PASTE paste =
        PasteIntoEditorText(editText, selStart, selLength, clipText, EPastedLineBreaks::eCrLf, nMaxLength);
    // With nothing to paste no cell will be written that could count the loss later, so it goes
    // straight to the drop, and the block goes back with zero lines.
    if (!paste.bPastes) {
        leftOut.Drop().Add(paste.leftOut.Count(), paste.leftOut.First());
        return block;
    }
    // The cell's own TABs and FORM FEEDs stay: the block form escapes them,
    // so the text counts as one cell whatever it holds. What the paste left
    // out counts once the cell takes the text.
    block.nLineCount = std::max(1, selRows);
    block.nCellCount = std::max(1, selCols);
    block.strText = FillSingleValue(CellToBlockText(paste.strText), block.nLineCount, block.nCellCount);
    leftOut.Add(0, 0, paste.leftOut.Count(), paste.leftOut.First());
    leftOut.SetOneValue(block.nLineCount, block.nCellCount);
    return block;
}

ParamPasteBlock BuildClearBlock(int selRows, int selCols, int firstCol, std::initializer_list<int> blankCols)
{
    ParamPasteBlock block;
    QString line;
    for (int c = 0; c < selCols; ++c) {
        if (c > 0)
            line += CELL_SEP;
        // blankCols holds grid columns while c counts from the selection's edge. With firstCol 2
        // and blankCols {3}, a line of two cells is TAB, blank, FORM FEED.
        if (std::find(blankCols.begin(), blankCols.end(), firstCol + c) != blankCols.end())
            line += u' ';
    }
    line += LINE_SEP;
    for (int r = 0; r < selRows; ++r)
        block.strText += line;
    block.nLineCount = selRows;
    block.nCellCount = selCols;
    return block;
}

bool ClearChangesNothing(const ICommandGrid& grid, int firstRow, int firstCol, int selRows, int selCols,
                         std::initializer_list<int> blankCols)
{
    // Cut to the grid's size, so a selection reaching past the edge tests existing cells only; if
    // none are left, the answer is true.
    const int lastRow = std::min(firstRow + selRows, grid.Rows()) - 1;
    const int lastCol = std::min(firstCol + selCols, grid.Cols()) - 1;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            const QString text = grid.TextMatrix(r, c);
            const bool bBlankCol = std::find(blankCols.begin(), blankCols.end(), c) != blankCols.end();
            if (!text.isEmpty() && !(bBlankCol && text == QLatin1String(" ")))
                return false;
        }
    }
    return true;
}

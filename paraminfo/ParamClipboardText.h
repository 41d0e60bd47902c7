#pragma once
// The text rules the parameter-information dialog grids share when they copy
// cells to the clipboard and paste them back: the editor's cell clipboard
// rule (core/CellClipboardText.h) with the dialogs' own pasting steps. Inside
// a dialog a block of cells is held with TAB between cells, FORM FEED after
// every line and VERTICAL TAB for a line break inside a cell.

#include "core/CellClipboardText.h"

#include <QString>

#include <initializer_list>

class ICommandGrid;

namespace ParamClip {
inline constexpr QChar CELL_SEP = CellClip::CELL_SEP;
inline constexpr QChar LINE_SEP = CellClip::ROW_SEP;
inline constexpr QChar CELL_BREAK = CellClip::CELL_BREAK;
}  // namespace ParamClip

// A column whose text the profile holds as a one-line value (every text
// column but the names and comments) holds no TAB and no line break, on
// whatever road a text comes in: typed, pasted onto a closed or into an
// open cell, or carried in the private block. A TAB would stay inside the
// value, and a line break would be written as a character reference the
// next reading changes, as the work view's one-line values hold neither:
// they go, as there.
QString OneLineValue(QString text);
// Whether a typed character is refused in such a column: a TAB, and the
// line feed Ctrl+Enter types.
inline bool IsOneLineRefusedKey(short key)
{
    return key == '\t' || key == '\n';
}

// One value repeated over a selection of rows × cols cells, as an internal
// block of rows FORM-FEED-ended lines. text is one cell in internal form.
QString FillSingleValue(const QString& text, int rows, int cols);

// A block ready for the dialog-grid paste command.
struct ParamPasteBlock {
    QString strText;     // internal form, every line ended by FORM FEED
    int nLineCount = 0;
    int nCellCount = 0;
};

// Clipboard text pasted over a selection of selRows × selCols cells with no
// cell being edited: quotes read, one single value (the empty text too)
// spread over the whole selection, in internal form, every line break of a
// cell as CR-LF, as the cells hold them. A text of nothing but
// characters no profile file can hold gives no lines. What each cell lost
// of such characters waits in leftOut for the paste to write its cells.
ParamPasteBlock BuildPasteBlock(const QString& clipText, int selRows, int selCols, CPastedCellsLeftOut& leftOut);

// Clipboard text pasted into the open cell editor of a cell whose editor
// text is editText, replacing the editor's selected characters (selStart,
// selLength; a line break counts two), one value over the selection: the
// grids' one rule of such a paste (PasteIntoEditorText), every line break
// of the pasted part as CR-LF. What it left out waits in leftOut as above.
// A clipboard with nothing to paste gives no lines: the edit stays as it is,
// and leftOut's drop says what went.
ParamPasteBlock BuildEditorPasteBlock(const QString& editText, int selStart, int selLength,
                                      const QString& clipText, int selRows, int selCols,
                                      CPastedCellsLeftOut& leftOut, int nMaxLength = 0);

// The block that clears selRows × selCols cells from column firstCol on:
// every cell empty except those in blankCols, which get a single blank.
ParamPasteBlock BuildClearBlock(int selRows, int selCols, int firstCol, std::initializer_list<int> blankCols = {});

// Whether the clear of selRows × selCols cells from (firstRow, firstCol)
// would leave every one of them as it shows: each already empty, or, in
// blankCols, empty or a single blank (both say "none chosen"). Such a clear
// is no step, as in the work view.
bool ClearChangesNothing(const ICommandGrid& grid, int firstRow, int firstCol, int selRows, int selCols,
                         std::initializer_list<int> blankCols = {});

#pragma once
// The text rules the parameter-information dialog grids share when they copy
// cells to the clipboard and paste them back: the editor's cell clipboard
// rule (core/CellClipboardText.h) with the dialogs' own pasting steps. Inside
// a dialog a block of cells is held with TAB between cells, FORM FEED after
// every line and VERTICAL TAB for a line break inside a cell.

#include "core/CellClipboardText.h"

#include <QString>

#include <initializer_list>

namespace ParamClip {
inline constexpr QChar CELL_SEP = CellClip::CELL_SEP;
inline constexpr QChar LINE_SEP = CellClip::ROW_SEP;
inline constexpr QChar CELL_BREAK = CellClip::CELL_BREAK;
}  // namespace ParamClip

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
// spread over the whole selection, in internal form. A text of nothing but
// characters no profile file can hold gives no lines. What each cell lost
// of such characters waits in leftOut for the paste to write its cells.
ParamPasteBlock BuildPasteBlock(const QString& clipText, int selRows, int selCols, CPastedCellsLeftOut& leftOut);

// Clipboard text pasted into the open cell editor of a cell whose editor
// text is editText, replacing the editor's selected characters (selStart,
// selLength; a line break counts two), one value over the selection. The
// cell's own text is taken as it stands; only the pasted part is read as a
// clipboard cell: without TAB, FORM FEED and one final CR-LF, enclosing
// quotes taken off, doubled quotes as one, a line break as CR-LF. What no
// profile file can hold goes from both and waits in leftOut as above.
ParamPasteBlock BuildEditorPasteBlock(const QString& editText, int selStart, int selLength,
                                      const QString& clipText, int selRows, int selCols,
                                      CPastedCellsLeftOut& leftOut);

// The block that clears selRows × selCols cells from column firstCol on:
// every cell empty except those in blankCols, which get a single blank.
ParamPasteBlock BuildClearBlock(int selRows, int selCols, int firstCol, std::initializer_list<int> blankCols = {});

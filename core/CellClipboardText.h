#pragma once
// The text rule every grid of the editor shares when it copies cells to the
// clipboard and pastes them back, so that a copy and a paste give back every
// text as it was. A block of cells is held with TAB between cells, FORM FEED
// after every row and VERTICAL TAB for a line break inside a cell; on the
// clipboard it is plain tab- and line-separated text that spreadsheet
// programs read: CR-LF after every row, LF for a line break inside a cell,
// and a cell in double quotes (its own quotes doubled) when it holds such a
// break or a quote.

#include <QString>

namespace CellClip {
inline constexpr QChar CELL_SEP = u'\t';
inline constexpr QChar ROW_SEP = u'\f';
inline constexpr QChar CELL_BREAK = u'\v';
}  // namespace CellClip

// Block text (cells by TAB, rows by FORM FEED, no separator after the last
// row, a line break inside a cell as CR-LF, as the grid's clip text gives
// it) to clipboard text. A cell is quoted when it holds a line break after
// its first character or a double quote; a cell that only begins with a
// line break stays unquoted.
QString CellBlockToClipboardText(const QString& block);

// Clipboard text to block text: CR-LF ends a row, a lone LF is a line break
// inside a cell. Quotes are left for UnquoteBlockCells.
QString ClipboardToCellBlockText(const QString& text);

// One value repeated over rows × cols cells, each row ended by FORM FEED.
// text is one row of one cell (a final FORM FEED is dropped); enclosing
// quotes stay for UnquoteBlockCells, so they are read once only.
QString FillWithOneCell(const QString& text, int rows, int cols);

// Cuts the block into cells, drops the quotes enclosing a cell (the last
// cell too when no separator follows it), and turns every doubled quote
// into one.
QString UnquoteBlockCells(const QString& block);

// Clipboard text read as the text of one cell, as a paste into an open cell
// editor takes it: without TAB, FORM FEED and one final CR-LF; a text in
// enclosing quotes loses them; doubled quotes become one. Line breaks stay
// as they are.
QString ClipboardTextAsOneCell(const QString& text);

#pragma once
// The values of copied work-view cells, carried on the clipboard beside
// their text in a format of the program's own. A cell's text cannot always
// say its values (a reference among a function's arguments, several values
// of a one-value item, a plain value that reads like a keyword, an empty
// value): a paste of the text the copy wrote takes the values instead.

#include "model/ProfileModel.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace CellValueClip {

// The clipboard format.
inline constexpr char MIME_TYPE[] = "application/x-tallisker-cell-values";

// One cell's values: none for a cell whose text is all it holds (a label,
// a cell without an item type); an empty list for a cell without its item.
using CellValues = std::optional<QList<_ST_MSF_PROFILE_DATAINFO>>;
// Rows of cells, as the block was copied.
using ValueRows = QList<QList<CellValues>>;

// The data for the clipboard: the rows, and the text put beside them.
QByteArray Write(const QString& text, const ValueRows& rows);
// The rows written with exactly this text; none when the data is another
// program's, damaged, was written with another text, or is not the block
// the text stands for: its rows and cells, each cell's values those the
// cell shows as its text. Reading costs what the text does, whatever the
// size of the data.
std::optional<ValueRows> Read(const QByteArray& data, const QString& text);

// The values a paste writes into the cell (row, col) of a block of the
// copied rows: a single copied cell fills every cell, a block its own
// place; none outside the copied rows.
CellValues ValuesAt(const ValueRows& rows, int row, int col);

}  // namespace CellValueClip

#pragma once
// The Copy of every grid of the editor: what the grid says a copy takes
// (CGrid::CopiedCells), on the clipboard as clipboard text. One function,
// so that no grid's Copy empties the clipboard when it has nothing to copy.

#include <functional>

class CGrid;
class QMimeData;
class QString;

// Puts the grid's copied cells on the clipboard in place of all it held;
// addMore may add a grid's own form of the same cells to the data. Returns
// false, and leaves the clipboard alone, when there is nothing to copy (an
// open editor with nothing selected, no selection). pText, when given,
// gets the text put on the clipboard.
bool CopyGridCells(const CGrid& grid, QString* pText = nullptr,
                   const std::function<void(QMimeData& data)>& addMore = {});

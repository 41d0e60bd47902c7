#pragma once
// A block of cells as a spreadsheet puts it on the clipboard, for the tests
// of what a paste onto a grid takes: nRows rows of nCols cells, each cell
// "r" and its row's number from 0, TAB between cells, CR-LF after a row.

#include <QString>
#include <QStringList>

class CGrid;

inline QString TabSeparatedBlock(int nRows, int nCols)
{
    QString text;
    for (int r = 0; r < nRows; ++r) {
        const QStringList cells(nCols, QStringLiteral("r%1").arg(r));
        text += cells.join(u'\t') + QStringLiteral("\r\n");
    }
    return text;
}

// One paste of a table of cases over several grids: the grid, the cell the
// paste begins at, the clipboard's text, and the messages expected, each
// as its id and inserts on one line.
struct ST_GRID_PASTE_CASE {
    const char* what;
    CGrid* pGrid;
    int row;
    int col;
    QString text;
    QStringList said;
};

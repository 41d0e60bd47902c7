#pragma once
// A block of cells as a spreadsheet puts it on the clipboard, for the tests
// of what a paste onto a grid takes: nRows rows of nCols cells, each cell
// "r" and its row's number from 0, TAB between cells, CR-LF after a row.

#include <QString>
#include <QStringList>

inline QString TabSeparatedBlock(int nRows, int nCols)
{
    QString text;
    for (int r = 0; r < nRows; ++r) {
        const QStringList cells(nCols, QStringLiteral("r%1").arg(r));
        text += cells.join(u'\t') + QStringLiteral("\r\n");
    }
    return text;
}

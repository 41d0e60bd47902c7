#pragma once
// Cells of a paste that their columns refused and that keep what they
// held: every grid of the editors collects them here and tells them in one
// message, once the paste is done.

#include <QString>

// %1 how many cells, %2 and %3 the first one's row and column as the user
// counts them (from 1 below the headers and right of the row numbers), %4
// the column's heading, %5 the text the cell refused.
inline constexpr unsigned IDS_PASTE_CELLS_REFUSED = 62182;

class CRefusedCells
{
public:
    // One more refused cell; the first added is the one the message names.
    void Add(int nRow, int nColumn, const QString& heading, const QString& text);
    int Count() const { return m_nCount; }
    // The message, once; nothing when no cell was refused.
    void Tell();

private:
    int m_nCount = 0;
    int m_nRow = 0;
    int m_nColumn = 0;
    QString m_strHeading;
    QString m_strText;
    bool m_bTold = false;
};

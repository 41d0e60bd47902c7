#pragma once
// How the ways text enters a profile (paste, typing, the property and
// creation dialogs, the imports, the information editors) keep out the
// characters no profile file can hold (platform/XmlText.h): they are left
// out, and the user is told once for each action. The writers refuse what
// still gets through, so a value never makes a file that cannot be read.

#include "core/RefusedCells.h"

#include <QString>

class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;
class CMSF_Profile_ElemInfo;

// The message a way in shows when it left such characters out: %1 how many,
// %2 the first of them ("U+000B").
inline constexpr unsigned IDS_NON_XML_CHARS_DROPPED = 62110;
// The import's line in the output pane: %1 how many, %2 the first of them.
inline constexpr unsigned IDS_IMPORT_NON_XML_CHARS = 62112;

// A paste cut at the end of its grid: %1 how many of the clipboard's %2
// rows (columns) were not taken, %3 the row (column) the paste began at,
// %4 the rows (columns) the grid has from there. Both: %1, %2 the rows,
// %3, %4 the columns, %5, %6 the cell it began at, %7, %8 the room.
inline constexpr unsigned IDS_PASTE_ROWS_CUT = 62161;
inline constexpr unsigned IDS_PASTE_COLS_CUT = 62162;
inline constexpr unsigned IDS_PASTE_ROWS_COLS_CUT = 62163;

// The one place that tells the user characters were left out: count of
// them and the first. Nothing when the count is 0.
void TellNonXmlCharsDropped(qsizetype nCount, char32_t first);

// The same for a grid's report of what its editor left out
// (CGrid::CharsLeftOut), for an owner whose edits are actions of their own.
void TellCharsLeftOut(int nCount, uint nFirst);

// Where a paste laid a block of the clipboard over a grid: the block's
// size, the cell it began at, and the grid's size, its header rows and
// columns included.
struct ST_GRID_PASTE {
    int nBlockRows = 0;
    int nBlockCols = 0;
    int nStartRow = 0;
    int nStartCol = 0;
    int nGridRows = 0;
    int nGridCols = 0;
    int nFixedRows = 0;
    int nFixedCols = 0;
};

// Collects what one action left out, to tell it once: characters no
// profile file can hold, the rows and columns of a paste that lay beyond
// its grid, and the cells its columns refused.
class CNonXmlCharDrop
{
public:
    // The text without the characters.
    QString Take(const QString& text);
    void TakeInPlace(QString& text);
    // Every label, comment and value of the profile; what it left out counts.
    void TakeInPlace(CMSF_Profile_ProfileData& profile);
    void TakeInPlace(CMSF_Profile_SectionInfo& section);
    // An element's label and the values of its items.
    void TakeInPlace(CMSF_Profile_ElemInfo& elem);

    // What another way in left out of the same action.
    void Add(qsizetype nCount, char32_t first);

    // A paste laid its block over a grid: the rows and columns beyond the
    // grid's last are not taken, and are counted here.
    void CutAtGrid(const ST_GRID_PASTE& paste);

    qsizetype Count() const { return m_nCount; }
    char32_t First() const { return m_first; }
    // TellNonXmlCharsDropped and TellCut, each once, when anything was left
    // out; later calls show nothing.
    void Tell();
    // What the grid's end cut off, once: the message says how many rows
    // and columns, and how many the grid has from where the paste began.
    void TellCut();
    // Cells of the paste that their columns refused and that keep what
    // they held; told by Tell after the cut.
    CRefusedCells& Refused() { return m_refused; }

private:
    int RowsCut() const { return m_cut.nBlockRows - m_nRowsTaken; }
    int ColsCut() const { return m_cut.nBlockCols - m_nColsTaken; }

    qsizetype m_nCount = 0;
    char32_t m_first = 0;
    bool m_bTold = false;
    ST_GRID_PASTE m_cut;
    int m_nRowsTaken = 0;
    int m_nColsTaken = 0;
    bool m_bCutTold = false;
    CRefusedCells m_refused;
};

// One text of one action: left out and told at once.
QString DropNonXmlChars(const QString& text);

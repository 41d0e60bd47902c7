#pragma once
// The text rule every grid of the editor shares when it copies cells to the
// clipboard and pastes them back, so that a copy and a paste give back every
// text as it was.
//
// On the clipboard a block is plain text as spreadsheet programs exchange
// it: TAB between cells, CR-LF after every row, and a cell in double quotes
// (its own quotes doubled) when it holds a TAB, a line break, a lone CR or a
// quote. Inside quotes a cell's characters stand as they are, so a bare LF
// and a CR-LF come back as they went.
//
// Inside the editor a block is held as block text: TAB between cells, FORM
// FEED after every row, VERTICAL TAB for a CR-LF inside a cell. A TAB, FORM
// FEED, VERTICAL TAB or ESCAPE that belongs to a cell's own text is written
// with an ESCAPE before it, so no text a cell can hold is read as a
// separator.

#include "core/HoldableText.h"
#include "platform/GridClipText.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace CellClip {
inline constexpr QChar CELL_SEP = u'\t';
inline constexpr QChar ROW_SEP = u'\f';
inline constexpr QChar CELL_BREAK = u'\v';
inline constexpr QChar ESCAPE = u'\x1b';
}  // namespace CellClip

// Rows of cell texts, as the grid shows them.
using CellRows = QList<QStringList>;

// Cells to clipboard text: CellsToClipboardText (platform/GridClipText.h).

// Whether a lone LF of a pasted text ends a row: never (it is a line break
// inside its cell), or where the text holds no CR-LF at all, as a text
// written with LF line ends does.
enum class ELoneLineFeeds { eInCell, eEndRowsWithoutCrLf };

// Clipboard text to cells. CR-LF ends a row (a final one adds none), and
// so does a FORM FEED, the row separator of a block, which no cell holds; a
// cell that begins with a quote and whose closing quote stands right
// before a TAB, a row end or the end is read up to that quote, line breaks
// and TABs included, with doubled quotes as one. Any other cell runs to the
// next TAB or row end; a lone LF in it is a line break inside the cell
// (unless loneLf makes it a row end) and a doubled quote is one quote. The
// empty text has no rows.
CellRows ClipboardTextToCells(const QString& text, ELoneLineFeeds loneLf = ELoneLineFeeds::eInCell);

// One cell's text in block form (separators and ESCAPE escaped).
QString CellToBlockText(const QString& cell);
// Cells in block form, every row ended by FORM FEED.
QString CellsToBlockText(const CellRows& rows);
// Block text to cells: rows at FORM FEED (a final one adds none), cells at
// TAB, a VERTICAL TAB as CR-LF, an escaped character as itself.
CellRows BlockTextToCells(const QString& block);

// A clipboard paste ready for a paste command: the block text, every row
// ended by FORM FEED, and its size.
struct ST_CELL_PASTE_BLOCK {
    QString strText;
    int nRows = 0;
    int nCols = 0;
};

// What a paste left out of each cell of the clipboard text (characters no
// profile file can hold, platform/XmlText.h), kept until the paste has
// written its cells: the message counts only what the written cells lost.
// A cell is named by its place in the block, row and column from the
// block's top-left cell.
class CPastedCellsLeftOut
{
public:
    // The block's cell (row, col) lost nCount characters, first the first.
    void Add(int row, int col, qsizetype nCount, char32_t first);
    // One clipboard cell fills every place of a rows x cols block.
    void SetOneValue(int rows, int cols);
    // The paste wrote the block's cell (row, col): what its clipboard cell
    // lost counts, once however many places that cell fills.
    void CellWritten(int row, int col);
    // The same for every cell the rule says a paste writes (every cell
    // without a rule).
    void CountWritten(const std::function<bool(int row, int col)>& fnWritten);
    // What was counted, and whatever else the same action left out.
    CNonXmlCharDrop& Drop() { return m_drop; }

private:
    struct ST_LEFT_OUT {
        qsizetype nCount = 0;
        char32_t first = 0;
        int nRow = 0;
        int nCol = 0;
        bool bCounted = false;
    };
    static qint64 Key(int row, int col) { return (qint64(row) << 32) | quint32(col); }

    std::vector<ST_LEFT_OUT> m_arrCells;  // in the clipboard's order
    QHash<qint64, size_t> m_mapIndex;
    int m_nOneValueRows = 0;
    int m_nOneValueCols = 0;
    CNonXmlCharDrop m_drop;
};

// Whether the clipboard text holds nothing but characters no profile file
// can hold: a paste of it pastes nothing, as an empty clipboard does, and
// only says what it left out, which drop then counts.
bool LeavesNothingToPaste(const QString& text, CNonXmlCharDrop& drop);

// How a grid's cells take the line breaks of a pasted text, into an open
// editor or onto closed cells: the command editor keeps them as they come
// (a bare LF stays a bare LF); the work view does too; the parameter
// editor's cells hold CR-LF only, so a lone LF and a lone CR become CR-LF
// there, and a text without any CR-LF takes its lone LFs as row ends.
// Every grid takes a VERTICAL TAB, which a word processor copies for a
// break inside a line of text, as the line break it stands for in a cell
// (CR-LF), as the block text carries one; eAsPasted leaves it out.
enum class EPastedLineBreaks { eAsPasted, eVerticalTabBreaks, eCrLf };

// LeavesNothingToPaste for a grid's paste, to which a FORM FEED ends a row
// and, where lineBreaks takes them, a VERTICAL TAB is a line break: a text
// that holds one of these still pastes it, as it would a CR-LF, and says
// nothing of it as left out.
bool LeavesNothingToPaste(const QString& text, CNonXmlCharDrop& drop, EPastedLineBreaks lineBreaks);

// Clipboard text pasted over a selection of selRows x selCols cells: a text
// of exactly one cell is repeated over the whole selection; any other block
// keeps its own size. The empty text, and a text of nothing but characters
// no profile file can hold, give no rows. Those characters are left out of
// each cell once the text is split into cells, so that one neither makes
// nor hides a quote, a TAB or a line break; leftOut keeps what each cell
// lost for the paste to count the cells it writes. Each cell's line breaks
// are taken as lineBreaks says, as the cell was read, before anything is
// left out of it.
ST_CELL_PASTE_BLOCK ClipboardTextToPasteBlock(const QString& text, int selRows, int selCols,
                                              CPastedCellsLeftOut& leftOut,
                                              EPastedLineBreaks lineBreaks = EPastedLineBreaks::eAsPasted);
// The same, counting in drop what the cells the rule says a paste writes
// lost (every cell without a rule); without a drop of the caller's, the
// user is told at once.
ST_CELL_PASTE_BLOCK ClipboardTextToPasteBlock(const QString& text, int selRows, int selCols, CNonXmlCharDrop& drop,
                                              const std::function<bool(int row, int col)>& fnWritten = {},
                                              EPastedLineBreaks lineBreaks = EPastedLineBreaks::eAsPasted);
ST_CELL_PASTE_BLOCK ClipboardTextToPasteBlock(const QString& text, int selRows, int selCols);

// One value, a cell in block form, repeated over rows × cols cells, each
// row ended by FORM FEED.
QString FillWithOneCell(const QString& value, int rows, int cols);

// Clipboard text read as the text of one cell, as a paste into an open cell
// editor takes it: without TAB, FORM FEED and one final CR-LF; a text in
// enclosing quotes loses them; doubled quotes become one. Line breaks stay
// as they are. Characters no profile file can hold are left out of the
// cell so read, counted in drop: they are found in the text as it came, so
// that the two lone halves of a pair never meet once a TAB between them
// goes, and a left-out character never makes a line break or a quote.
QString ClipboardTextAsOneCell(const QString& text, CNonXmlCharDrop& drop);

// The text of an open cell editor with its selection (selStart,
// selLength, clamped to the text) replaced: the editor's own text, which
// is no clipboard text, keeps its TABs and FORM FEEDs, yet loses what no
// profile file can hold, counted in drop. The replacement is taken as it is.
QString TextWithSelectionReplaced(const QString& text, int selStart, int selLength, const QString& replacement,
                                  CNonXmlCharDrop& drop);

// How a paste into an open editor takes a TAB inside a clipboard text that
// is one cell in quotes (as a copy of a cell holding one writes it): the
// work view, whose columns decide on a TAB as on a line break, keeps it;
// the other grids drop it with the clipboard's separators.
enum class EQuotedTabs { eDropped, eKept };

// What a paste into an open cell editor makes of the cell.
struct ST_EDITOR_PASTE {
    // False when the clipboard holds nothing, or nothing a file can hold:
    // the editor stays as it is (leftOut still says what went).
    bool bPastes = false;
    // The editor's text with its selection replaced by the clipboard text
    // read as one cell.
    QString strText;
    // What the paste left out, of the clipboard's text and of the editor's.
    CNonXmlCharDrop leftOut;
};

// The one rule of every paste into an open cell editor: the clipboard text
// read as one cell (ClipboardTextAsOneCell), its line breaks as the grid
// takes them, put in place of the editor's selection (selStart, selLength,
// clamped to the text; a list that takes no typing passes its whole text).
// With nMaxLength (0: none) the pasted part keeps what the editor's limit
// leaves room for, never half a line break or of a pair of surrogates; a
// paste that then adds nothing and replaces nothing pastes nothing. A
// character of the clipboard that no file can hold counts as left out only
// within the part kept: before its last character, or anywhere when the
// whole text fits.
ST_EDITOR_PASTE PasteIntoEditorText(const QString& editText, int selStart, int selLength, const QString& clip,
                                    EPastedLineBreaks lineBreaks, int nMaxLength = 0,
                                    EQuotedTabs quotedTabs = EQuotedTabs::eDropped);

#include "core/CellClipboardText.h"

#include "platform/XmlText.h"

#include <algorithm>
#include <utility>

using namespace CellClip;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr QChar kQuote = u'"';
constexpr QChar kCr = u'\r';
constexpr QChar kLf = u'\n';
const QString kDoubleQuote = QStringLiteral("\"\"");
// Stands for a character no file can hold while a text is read as one
// cell; being one itself, any in the text is marked and left out too.
constexpr QChar kLeftOutMark = QChar(0xFFFF);

// How a text's rows end: at CR-LF and at FORM FEED, the row separator of
// a block, which no cell can hold; with bLoneLf, at a lone LF as well.
struct ST_ROW_ENDS {
    bool bLoneLf = false;
};

// The length of the row end at i, 0 where none stands.
qsizetype RowEndAt(const QString& text, qsizetype i, ST_ROW_ENDS ends = {})
{
    const QChar c = text.at(i);
    if (c == kCr && i + 1 < text.size() && text.at(i + 1) == kLf)
        return 2;
    return c == ROW_SEP || (ends.bLoneLf && c == kLf) ? 1 : 0;
}

// Where the cell that starts at `start` would end when read in quotes: the
// index of its closing quote, or -1 when it has none followed by a TAB, a
// row end or the end of the text.
qsizetype ClosingQuote(const QString& text, qsizetype start, qsizetype lastQuote, ST_ROW_ENDS ends)
{
    // Without a quote further on there is nothing to close; this also keeps
    // a text of many cells that open a quote from being read again and again.
    if (lastQuote <= start)
        return -1;
    qsizetype i = start + 1;
    while (i < text.size()) {
        if (text.at(i) != kQuote) {
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == kQuote) {
            i += 2;
            continue;
        }
        const qsizetype after = i + 1;
        if (after == text.size() || text.at(after) == CELL_SEP || RowEndAt(text, after, ends) > 0)
            return i;
        return -1;
    }
    return -1;
}
}  // namespace

CellRows ClipboardTextToCells(const QString& text, ELoneLineFeeds loneLf)
{
    CellRows rows;
    QStringList row;
    // A text of no CR-LF at all was written with the line ends of another
    // system: each of its lone LFs ends a row, where a grid takes them so.
    ST_ROW_ENDS ends;
    ends.bLoneLf = loneLf == ELoneLineFeeds::eEndRowsWithoutCrLf && text.contains(kLf) && !text.contains(kCrLf);
    const qsizetype lastQuote = text.lastIndexOf(kQuote);
    qsizetype i = 0;
    while (i < text.size()) {
        QString cell;
        const qsizetype closing = text.at(i) == kQuote ? ClosingQuote(text, i, lastQuote, ends) : -1;
        if (closing >= 0) {
            cell = text.mid(i + 1, closing - i - 1);
            i = closing + 1;
        } else {
            qsizetype end = i;
            while (end < text.size() && text.at(end) != CELL_SEP && RowEndAt(text, end, ends) == 0)
                ++end;
            cell = text.mid(i, end - i);
            i = end;
        }
        row.append(cell.replace(kDoubleQuote, QString(kQuote)));
        if (i == text.size())
            break;
        if (text.at(i) == CELL_SEP) {
            ++i;
            // A TAB at the very end still opens an (empty) last cell.
            if (i == text.size())
                row.append(QString());
            continue;
        }
        i += RowEndAt(text, i, ends);
        rows.append(row);
        row.clear();
    }
    if (!row.isEmpty())
        rows.append(row);
    return rows;
}

QString CellToBlockText(const QString& cell)
{
    QString out;
    out.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell.at(i);
        if (c == kCr && i + 1 < cell.size() && cell.at(i + 1) == kLf) {
            out += CELL_BREAK;
            ++i;
            continue;
        }
        if (c == CELL_SEP || c == ROW_SEP || c == CELL_BREAK || c == ESCAPE)
            out += ESCAPE;
        out += c;
    }
    return out;
}

QString CellsToBlockText(const CellRows& rows)
{
    QString out;
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += CELL_SEP;
            out += CellToBlockText(row.at(c));
        }
        out += ROW_SEP;
    }
    return out;
}

CellRows BlockTextToCells(const QString& block)
{
    CellRows rows;
    QStringList row;
    QString cell;
    bool bOpen = false;  // something of the current row has been read
    for (qsizetype i = 0; i < block.size(); ++i) {
        const QChar c = block.at(i);
        bOpen = true;
        if (c == ESCAPE && i + 1 < block.size()) {
            cell += block.at(++i);
        } else if (c == CELL_BREAK) {
            cell += kCrLf;
        } else if (c == CELL_SEP) {
            row.append(cell);
            cell.clear();
        } else if (c == ROW_SEP) {
            row.append(cell);
            cell.clear();
            rows.append(row);
            row.clear();
            bOpen = false;
        } else {
            cell += c;
        }
    }
    if (bOpen) {
        row.append(cell);
        rows.append(row);
    }
    return rows;
}

void CPastedCellsLeftOut::Add(int row, int col, qsizetype nCount, char32_t first)
{
    if (nCount <= 0)
        return;
    m_mapIndex.insert(Key(row, col), m_arrCells.size());
    m_arrCells.push_back({nCount, first, row, col, false});
}

void CPastedCellsLeftOut::SetOneValue(int rows, int cols)
{
    m_nOneValueRows = rows;
    m_nOneValueCols = cols;
}

void CPastedCellsLeftOut::CellWritten(int row, int col)
{
    const bool bOneValue = m_nOneValueRows > 0;
    const auto it = m_mapIndex.constFind(bOneValue ? Key(0, 0) : Key(row, col));
    if (it == m_mapIndex.constEnd())
        return;
    ST_LEFT_OUT& cell = m_arrCells[*it];
    if (cell.bCounted)
        return;
    cell.bCounted = true;
    m_drop.Add(cell.nCount, cell.first);
}

void CPastedCellsLeftOut::CountWritten(const std::function<bool(int row, int col)>& fnWritten)
{
    if (m_nOneValueRows > 0) {
        // The one value counts when any place of the selection takes it.
        for (int r = 0; r < m_nOneValueRows; ++r) {
            for (int c = 0; c < m_nOneValueCols; ++c) {
                if (!fnWritten || fnWritten(r, c)) {
                    CellWritten(0, 0);
                    return;
                }
            }
        }
        return;
    }
    // Only the cells that lost something are asked about: a long block
    // costs nothing more than its losses.
    for (const ST_LEFT_OUT& cell : m_arrCells) {
        if (!fnWritten || fnWritten(cell.nRow, cell.nCol))
            CellWritten(cell.nRow, cell.nCol);
    }
}

namespace {

// Whether a VERTICAL TAB of a pasted text is the line break it stands for.
bool TakesVerticalTabs(EPastedLineBreaks lineBreaks)
{
    return lineBreaks != EPastedLineBreaks::eAsPasted;
}

}  // namespace

bool LeavesNothingToPaste(const QString& text, CNonXmlCharDrop& drop, EPastedLineBreaks lineBreaks)
{
    if (text.contains(ROW_SEP) || (TakesVerticalTabs(lineBreaks) && text.contains(CELL_BREAK)))
        return false;
    return LeavesNothingToPaste(text, drop);
}

bool LeavesNothingToPaste(const QString& text, CNonXmlCharDrop& drop)
{
    if (text.isEmpty() || FindNonXmlChar(text) < 0)
        return false;
    QString kept = text;
    char32_t first = 0;
    const qsizetype nCount = RemoveNonXmlChars(kept, &first);
    if (!kept.isEmpty())
        return false;
    drop.Add(nCount, first);
    return true;
}

ST_CELL_PASTE_BLOCK ClipboardTextToPasteBlock(const QString& text, int selRows, int selCols)
{
    CNonXmlCharDrop drop;
    const ST_CELL_PASTE_BLOCK block = ClipboardTextToPasteBlock(text, selRows, selCols, drop);
    drop.Tell();
    return block;
}

ST_CELL_PASTE_BLOCK ClipboardTextToPasteBlock(const QString& text, int selRows, int selCols, CNonXmlCharDrop& drop,
                                              const std::function<bool(int row, int col)>& fnWritten,
                                              EPastedLineBreaks lineBreaks)
{
    CPastedCellsLeftOut leftOut;
    const ST_CELL_PASTE_BLOCK block = ClipboardTextToPasteBlock(text, selRows, selCols, leftOut, lineBreaks);
    leftOut.CountWritten(fnWritten);
    drop.Add(leftOut.Drop().Count(), leftOut.Drop().First());
    return block;
}

namespace {

// The text with every line break (CR-LF, a lone CR, a lone LF) as CR-LF.
QString WithCrLfLineBreaks(const QString& text)
{
    if (!text.contains(kCr) && !text.contains(kLf))
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != kCr && c != kLf) {
            out += c;
            continue;
        }
        out += kCrLf;
        if (c == kCr && i + 1 < text.size() && text.at(i + 1) == kLf)
            ++i;
    }
    return out;
}

}  // namespace

ST_CELL_PASTE_BLOCK ClipboardTextToPasteBlock(const QString& text, int selRows, int selCols,
                                              CPastedCellsLeftOut& leftOut, EPastedLineBreaks lineBreaks)
{
    ST_CELL_PASTE_BLOCK block;
    if (LeavesNothingToPaste(text, leftOut.Drop(), lineBreaks))
        return block;
    // The cells are read as the clipboard gives them; only then are the
    // characters left out, so a left-out character neither makes nor
    // hides a quote, a TAB or a line break. The cells that hold CR-LF line
    // breaks only take a text of LF line ends as rows.
    CellRows rows = ClipboardTextToCells(text, lineBreaks == EPastedLineBreaks::eCrLf
                                                   ? ELoneLineFeeds::eEndRowsWithoutCrLf
                                                   : ELoneLineFeeds::eInCell);
    for (int r = 0; r < rows.size(); ++r) {
        QStringList& row = rows[r];
        for (int c = 0; c < row.size(); ++c) {
            if (TakesVerticalTabs(lineBreaks))
                row[c].replace(CELL_BREAK, kCrLf);
            if (lineBreaks == EPastedLineBreaks::eCrLf)
                row[c] = WithCrLfLineBreaks(row[c]);
            char32_t first = 0;
            const qsizetype nCount = RemoveNonXmlChars(row[c], &first);
            leftOut.Add(r, c, nCount, first);
        }
    }
    if (rows.isEmpty())
        return block;
    if (rows.size() == 1 && rows.first().size() == 1) {
        const QString value = rows.first().first();
        const int nRows = std::max(selRows, 1);
        const int nCols = std::max(selCols, 1);
        rows = CellRows(nRows, QStringList(nCols, value));
        leftOut.SetOneValue(nRows, nCols);
    }
    block.nRows = int(rows.size());
    for (const QStringList& row : std::as_const(rows))
        block.nCols = std::max(block.nCols, int(row.size()));
    block.strText = CellsToBlockText(rows);
    return block;
}

QString FillWithOneCell(const QString& value, int rows, int cols)
{
    QString row;
    for (int c = 0; c < cols; ++c) {
        if (c > 0)
            row += CELL_SEP;
        row += value;
    }
    row += ROW_SEP;
    return row.repeated(rows);
}

namespace {

// The clipboard text read as one cell with every character no file can
// hold still standing as a mark where it stood, so that a cut of the cell
// can tell which of them lay within what is kept.
struct ST_MARKED_CELL {
    QString strText;
    qsizetype nLeftOut = 0;
    char32_t first = 0;
};

// Whether the text, less one final CR-LF, is one cell in quotes, its own
// quotes doubled.
bool IsOneQuotedCell(const QString& text)
{
    QStringView body(text);
    if (body.endsWith(kCrLf))
        body.chop(2);
    if (body.size() < 2 || !body.startsWith(kQuote) || !body.endsWith(kQuote))
        return false;
    return !body.mid(1, body.size() - 2).toString().remove(kDoubleQuote).contains(kQuote);
}

// bBreaks: a VERTICAL TAB is the line break it stands for, as a grid's
// cells take it; else it is a character left out.
ST_MARKED_CELL MarkedOneCell(const QString& text, EQuotedTabs quotedTabs = EQuotedTabs::eDropped,
                             bool bBreaks = false)
{
    const bool bKeepTabs = quotedTabs == EQuotedTabs::eKept && IsOneQuotedCell(text);
    // What no file can hold stands as a mark while the clipboard's TABs
    // and FORM FEEDs go: two lone halves of a pair around one stay two, and
    // a left-out character between CR and LF makes no line break. A FORM
    // FEED is a separator here, not a character left out.
    ST_MARKED_CELL cell;
    QString& work = cell.strText;
    work = text;
    for (qsizetype at = 0;;) {
        char32_t code = 0;
        const qsizetype i = FindNonXmlChar(QStringView(work).mid(at), &code);
        if (i < 0)
            break;
        if (work.at(at + i) != ROW_SEP && !(bBreaks && work.at(at + i) == CELL_BREAK)) {
            if (cell.nLeftOut++ == 0)
                cell.first = code;
            work[at + i] = kLeftOutMark;
        }
        at += i + 1;
    }
    if (!bKeepTabs)
        work.remove(CELL_SEP);
    work.remove(ROW_SEP);
    if (work.endsWith(kCrLf))
        work.chop(2);
    if (work.size() >= 2 && work.startsWith(kQuote) && work.endsWith(kQuote))
        work = work.mid(1, work.size() - 2);
    work.replace(kDoubleQuote, QString(kQuote));
    if (bBreaks)
        work.replace(CELL_BREAK, kCrLf);
    return cell;
}

// How many marks stand before the nKept-th character that is no mark: the
// left-out characters among (and before) the characters a cut keeps.
qsizetype MarksWithin(const QString& marked, qsizetype nKept)
{
    qsizetype nMarks = 0;
    qsizetype nPending = 0;
    for (qsizetype i = 0, nSeen = 0; i < marked.size() && nSeen < nKept; ++i) {
        if (marked.at(i) == kLeftOutMark) {
            ++nPending;
        } else {
            ++nSeen;
            nMarks += std::exchange(nPending, 0);
        }
    }
    return nMarks;
}

}  // namespace

QString ClipboardTextAsOneCell(const QString& text, CNonXmlCharDrop& drop)
{
    ST_MARKED_CELL cell = MarkedOneCell(text);
    cell.strText.remove(kLeftOutMark);
    drop.Add(cell.nLeftOut, cell.first);
    return cell.strText;
}

QString TextWithSelectionReplaced(const QString& text, int selStart, int selLength, const QString& replacement,
                                  CNonXmlCharDrop& drop)
{
    const qsizetype start = std::clamp<qsizetype>(selStart, 0, text.size());
    const qsizetype length = std::clamp<qsizetype>(selLength, 0, text.size() - start);
    QString before = text.left(start);
    QString after = text.mid(start + length);
    drop.TakeInPlace(before);
    drop.TakeInPlace(after);
    return before + replacement + after;
}

namespace {

// How much of a pasted text fits nRoom characters, cut before a line break
// or a pair of surrogates that would not fit whole.
qsizetype FittingLength(const QString& text, qsizetype nRoom)
{
    if (text.size() <= nRoom)
        return text.size();
    qsizetype n = std::max<qsizetype>(nRoom, 0);
    if (n > 0 && text.at(n - 1) == u'\r' && text.at(n) == u'\n')
        --n;
    if (n > 0 && text.at(n - 1).isHighSurrogate() && text.at(n).isLowSurrogate())
        --n;
    return n;
}

// How many characters of a pasted text give the first nConverted
// characters of it once every line break is CR-LF: a CR-LF, a lone CR and
// a lone LF each become one CR-LF.
qsizetype LengthBeforeCrLf(const QString& text, qsizetype nConverted)
{
    qsizetype i = 0;
    for (qsizetype n = 0; i < text.size() && n < nConverted; ++i) {
        const QChar c = text.at(i);
        if (c == kCr && i + 1 < text.size() && text.at(i + 1) == kLf) {
            ++i;
            n += 2;
        } else {
            n += c == kCr || c == kLf ? 2 : 1;
        }
    }
    return i;
}

}  // namespace

ST_EDITOR_PASTE PasteIntoEditorText(const QString& editText, int selStart, int selLength, const QString& clip,
                                    EPastedLineBreaks lineBreaks, int nMaxLength, EQuotedTabs quotedTabs)
{
    ST_EDITOR_PASTE paste;
    if (clip.isEmpty() || LeavesNothingToPaste(clip, paste.leftOut, lineBreaks))
        return paste;
    const ST_MARKED_CELL cell = MarkedOneCell(clip, quotedTabs, TakesVerticalTabs(lineBreaks));
    const QString oneCell = QString(cell.strText).remove(kLeftOutMark);
    QString pasted = oneCell;
    if (lineBreaks == EPastedLineBreaks::eCrLf)
        pasted = WithCrLfLineBreaks(pasted);
    // A left-out character counts when the paste took the text around it:
    // all of them when the whole text fits, otherwise those before the
    // last character kept.
    qsizetype nLeftOut = cell.nLeftOut;
    qsizetype length = 0;
    if (nMaxLength > 0) {
        const qsizetype start = std::clamp<qsizetype>(selStart, 0, editText.size());
        length = std::clamp<qsizetype>(selLength, 0, editText.size() - start);
        const qsizetype nFits = FittingLength(pasted, nMaxLength - (editText.size() - length));
        if (nFits < pasted.size()) {
            const qsizetype nKept = lineBreaks == EPastedLineBreaks::eCrLf ? LengthBeforeCrLf(oneCell, nFits) : nFits;
            nLeftOut = MarksWithin(cell.strText, nKept);
            pasted.truncate(nFits);
        }
    }
    paste.leftOut.Add(nLeftOut, cell.first);
    if (nMaxLength > 0 && pasted.isEmpty() && length == 0)
        return paste;
    paste.strText = TextWithSelectionReplaced(editText, selStart, selLength, pasted, paste.leftOut);
    paste.bPastes = true;
    return paste;
}

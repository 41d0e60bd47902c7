#include "core/CellClipboardText.h"

#include "core/HoldableText.h"

#include <algorithm>

using namespace CellClip;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr QChar kQuote = u'"';
constexpr QChar kCr = u'\r';
constexpr QChar kLf = u'\n';
const QString kDoubleQuote = QStringLiteral("\"\"");

// Whether a cell must go in quotes: a spreadsheet would cut it at a TAB or
// a line break, and the paste reads quotes.
bool NeedsQuotes(const QString& cell)
{
    return std::any_of(cell.begin(), cell.end(),
                       [](QChar c) { return c == CELL_SEP || c == kCr || c == kLf || c == kQuote; });
}

bool IsRowEnd(const QString& text, qsizetype i)
{
    return text.at(i) == kCr && i + 1 < text.size() && text.at(i + 1) == kLf;
}

// Where the cell that starts at `start` would end when read in quotes: the
// index of its closing quote, or -1 when it has none followed by a TAB, a
// CR-LF or the end of the text.
qsizetype ClosingQuote(const QString& text, qsizetype start, qsizetype lastQuote)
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
        if (after == text.size() || text.at(after) == CELL_SEP || IsRowEnd(text, after))
            return i;
        return -1;
    }
    return -1;
}
}  // namespace

QString CellsToClipboardText(const CellRows& rows)
{
    QString out;
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += CELL_SEP;
            const QString& cell = row.at(c);
            if (NeedsQuotes(cell))
                out += kQuote + QString(cell).replace(kQuote, kDoubleQuote) + kQuote;
            else
                out += cell;
        }
        out += kCrLf;
    }
    return out;
}

CellRows ClipboardTextToCells(const QString& text)
{
    CellRows rows;
    QStringList row;
    const qsizetype lastQuote = text.lastIndexOf(kQuote);
    qsizetype i = 0;
    while (i < text.size()) {
        QString cell;
        const qsizetype closing = text.at(i) == kQuote ? ClosingQuote(text, i, lastQuote) : -1;
        if (closing >= 0) {
            cell = text.mid(i + 1, closing - i - 1);
            i = closing + 1;
        } else {
            qsizetype end = i;
            while (end < text.size() && text.at(end) != CELL_SEP && !IsRowEnd(text, end))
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
        i += 2;  // CR-LF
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

ST_CELL_PASTE_BLOCK ClipboardTextToPasteBlock(const QString& text, int selRows, int selCols)
{
    CNonXmlCharDrop drop;
    const ST_CELL_PASTE_BLOCK block = ClipboardTextToPasteBlock(text, selRows, selCols, drop);
    drop.Tell();
    return block;
}

ST_CELL_PASTE_BLOCK ClipboardTextToPasteBlock(const QString& text, int selRows, int selCols, CNonXmlCharDrop& drop)
{
    // The cells are read as the clipboard gives them; only then are the
    // characters left out, so a left-out character neither makes nor
    // hides a quote, a TAB or a line break.
    CellRows rows = ClipboardTextToCells(text);
    for (QStringList& row : rows) {
        for (QString& cell : row)
            drop.TakeInPlace(cell);
    }
    ST_CELL_PASTE_BLOCK block;
    if (rows.isEmpty())
        return block;
    if (rows.size() == 1 && rows.first().size() == 1) {
        const QString value = rows.first().first();
        const int nRows = std::max(selRows, 1);
        const int nCols = std::max(selCols, 1);
        rows = CellRows(nRows, QStringList(nCols, value));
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

QString ClipboardTextAsOneCell(const QString& text)
{
    CNonXmlCharDrop drop;
    QString cell = ClipboardTextAsOneCell(text, drop);
    drop.Tell();
    return cell;
}

QString ClipboardTextAsOneCell(const QString& text, CNonXmlCharDrop& drop)
{
    QString work = text;
    work.remove(CELL_SEP);
    work.remove(ROW_SEP);
    if (work.endsWith(kCrLf))
        work.chop(2);
    if (work.size() >= 2 && work.startsWith(kQuote) && work.endsWith(kQuote))
        work = work.mid(1, work.size() - 2);
    work.replace(kDoubleQuote, QString(kQuote));
    drop.TakeInPlace(work);
    return work;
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

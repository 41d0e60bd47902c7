#include "core/CellClipboardText.h"

using namespace CellClip;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr QChar kQuote = u'"';
const QString kDoubleQuote = QStringLiteral("\"\"");

// A cell that begins with a quote and has its last quote at its end.
bool IsEnclosed(const QString& cell)
{
    return cell.startsWith(kQuote) && cell.lastIndexOf(kQuote) == cell.size() - 1;
}
}  // namespace

QString CellBlockToClipboardText(const QString& block)
{
    QString work = block + ROW_SEP;
    work.replace(kCrLf, QString(CELL_BREAK));
    work.replace(ROW_SEP, kCrLf);

    // Cell by cell, each with the separator that ends it.
    QString out;
    qsizetype start = 0;
    while (start < work.size()) {
        const qsizetype tab = work.indexOf(CELL_SEP, start);
        const qsizetype crlf = work.indexOf(kCrLf, start);
        qsizetype end = work.size();
        qsizetype sepLength = 0;
        if (tab >= 0 && (crlf < 0 || tab < crlf)) {
            end = tab;
            sepLength = 1;
        } else if (crlf >= 0) {
            end = crlf;
            sepLength = 2;
        }
        QString cell = work.mid(start, end - start);
        // A quote anywhere must be quoted too (and doubled), or the paste,
        // which reads quotes, would change the text.
        if (cell.indexOf(CELL_BREAK) > 0 || cell.contains(kQuote)) {
            cell.replace(kQuote, kDoubleQuote);
            cell = kQuote + cell + kQuote;
        }
        out += cell + work.mid(end, sepLength);
        start = end + sepLength;
    }
    out.replace(CELL_BREAK, u'\n');
    return out;
}

QString ClipboardToCellBlockText(const QString& text)
{
    QString work = text;
    work.replace(kCrLf, QString(ROW_SEP));
    work.replace(u'\n', CELL_BREAK);
    return work;
}

QString FillWithOneCell(const QString& text, int rows, int cols)
{
    QString value = text;
    if (value.endsWith(ROW_SEP))
        value.chop(1);
    QString row;
    for (int c = 0; c < cols; ++c) {
        if (c > 0)
            row += CELL_SEP;
        row += value;
    }
    row += ROW_SEP;
    return row.repeated(rows);
}

QString UnquoteBlockCells(const QString& block)
{
    QString out;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= block.size(); ++i) {
        const bool bEnd = i == block.size();
        if (!bEnd && block.at(i) != CELL_SEP && block.at(i) != ROW_SEP)
            continue;
        if (bEnd && start == i)
            break;
        QString cell = block.mid(start, i - start);
        // A lone quote is both the opening and the closing one.
        if (IsEnclosed(cell))
            cell = cell.size() >= 2 ? cell.mid(1, cell.size() - 2) : QString();
        out += cell;
        if (!bEnd)
            out += block.at(i);
        start = i + 1;
    }
    out.replace(kDoubleQuote, QString(kQuote));
    return out;
}

QString ClipboardTextAsOneCell(const QString& text)
{
    QString work = text;
    work.remove(CELL_SEP);
    work.remove(ROW_SEP);
    if (work.endsWith(kCrLf))
        work.chop(2);
    if (work.size() >= 2 && work.startsWith(kQuote) && work.endsWith(kQuote))
        work = work.mid(1, work.size() - 2);
    work.replace(kDoubleQuote, QString(kQuote));
    return work;
}

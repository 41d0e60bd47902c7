#include "paraminfo/ParamClipboardText.h"

#include <algorithm>

using namespace ParamClip;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QChar kQuote = u'"';
const QString kDoubleQuote = QStringLiteral("\"\"");
}  // namespace

QString ParamClipSeparators()
{
    return QString(CELL_SEP) + LINE_SEP;
}

QString InternalToClipboardText(const QString& text)
{
    QString work = text + LINE_SEP;
    work.replace(kCrLf, QString(CELL_BREAK));
    work.replace(LINE_SEP, kCrLf);
    if (!work.endsWith(kCrLf))
        work += kCrLf;

    QString out;
    qsizetype start = 0;
    while (start < work.size()) {
        const qsizetype tab = work.indexOf(CELL_SEP, start);
        const qsizetype crlf = work.indexOf(kCrLf, start);
        qsizetype end = work.size();
        qsizetype sepLen = 0;
        if (tab >= 0 && (crlf < 0 || tab < crlf)) {
            end = tab;
            sepLen = 1;
        } else if (crlf >= 0) {
            end = crlf;
            sepLen = 2;
        }
        QString cell = work.mid(start, end - start);
        // A quote anywhere must be quoted too (and doubled), or the paste,
        // which reads quotes, would change the text.
        if (cell.indexOf(CELL_BREAK) > 0 || cell.contains(kQuote)) {
            cell.replace(kQuote, kDoubleQuote);
            cell = kQuote + cell + kQuote;
        }
        out += cell + work.mid(end, sepLen);
        start = end + sepLen;
    }
    out.replace(CELL_BREAK, u'\n');
    return out;
}

QString ClipboardToInternalText(const QString& text)
{
    QString work = text;
    work.replace(kCrLf, QString(LINE_SEP));
    work.replace(u'\n', CELL_BREAK);
    return work;
}

int CountClipboardCells(QString* pText, int* pCellCount, int* pLineCount)
{
    if (pText == nullptr || pCellCount == nullptr || pLineCount == nullptr)
        return 0;
    if (!pText->endsWith(LINE_SEP))
        *pText += LINE_SEP;
    int lines = 0;
    int mostTabs = 0;
    int tabs = 0;
    for (const QChar c : std::as_const(*pText)) {
        if (c == CELL_SEP) {
            ++tabs;
        } else if (c == LINE_SEP) {
            ++lines;
            mostTabs = std::max(mostTabs, tabs);
            tabs = 0;
        }
    }
    *pLineCount = lines;
    *pCellCount = mostTabs + 1;
    return 1;
}

QString FillSingleValue(const QString& text, int rows, int cols)
{
    QString value = text;
    if (value.endsWith(LINE_SEP))
        value.chop(1);
    // The enclosing quotes stay: stripping them here and again in the
    // unquoting of every cell would eat a quoted value's own quotes.
    QString line;
    for (int c = 0; c < cols; ++c) {
        if (c > 0)
            line += CELL_SEP;
        line += value;
    }
    line += LINE_SEP;
    QString block;
    for (int r = 0; r < rows; ++r)
        block += line;
    return block;
}

QString UnquoteClipboardCells(const QString& block)
{
    QString out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < block.size(); ++i) {
        const QChar c = block.at(i);
        if (c != CELL_SEP && c != LINE_SEP)
            continue;
        QString cell = block.mid(start, i - start);
        if (cell.startsWith(kQuote) && cell.lastIndexOf(kQuote) == cell.size() - 1) {
            // A lone quote is both the opening and the closing one.
            cell = cell.size() >= 2 ? cell.mid(1, cell.size() - 2) : QString();
        }
        out += cell + c;
        start = i + 1;
    }
    out.replace(kDoubleQuote, QString(kQuote));
    return out;
}

QString EditorPasteText(const QString& text)
{
    QString work = text;
    work.remove(CELL_SEP);
    work.remove(LINE_SEP);
    if (work.endsWith(kCrLf))
        work.chop(2);
    if (work.size() >= 2 && work.startsWith(kQuote) && work.endsWith(kQuote))
        work = work.mid(1, work.size() - 2);
    work.replace(kDoubleQuote, QString(kQuote));
    // A line break inside a clipboard cell is a bare LF; the grid's cells
    // hold CR-LF.
    work.replace(kCrLf, QStringLiteral("\n"));
    work.replace(u'\n', kCrLf);
    return work;
}

ParamPasteBlock BuildPasteBlock(const QString& clipText, int selRows, int selCols)
{
    ParamPasteBlock block;
    block.strText = ClipboardToInternalText(clipText);
    CountClipboardCells(&block.strText, &block.nCellCount, &block.nLineCount);
    if (block.nLineCount == 0)
        return block;
    if (block.nLineCount == 1 && block.nCellCount == 1) {
        block.strText = FillSingleValue(block.strText, selRows, selCols);
        block.nLineCount = selRows;
        block.nCellCount = selCols;
    }
    block.strText = UnquoteClipboardCells(block.strText);
    return block;
}

ParamPasteBlock BuildEditorPasteBlock(const QString& editText, int selStart, int selLength, const QString& clipText,
                                      int selRows, int selCols)
{
    const qsizetype start = std::clamp<qsizetype>(selStart, 0, editText.size());
    const qsizetype length = std::clamp<qsizetype>(selLength, 0, editText.size() - start);
    ParamPasteBlock block;
    block.strText = editText.left(start) + EditorPasteText(clipText) + editText.mid(start + length);
    // The cell text may hold TABs or FORM FEEDs of its own; they would cut
    // it into cells, so it counts as one cell whatever it holds.
    block.strText.remove(CELL_SEP);
    block.strText.remove(LINE_SEP);
    block.strText = FillSingleValue(block.strText, std::max(1, selRows), std::max(1, selCols));
    block.nLineCount = std::max(1, selRows);
    block.nCellCount = std::max(1, selCols);
    return block;
}

ParamPasteBlock BuildClearBlock(int selRows, int selCols, int firstCol, std::initializer_list<int> blankCols)
{
    ParamPasteBlock block;
    QString line;
    for (int c = 0; c < selCols; ++c) {
        if (c > 0)
            line += CELL_SEP;
        if (std::find(blankCols.begin(), blankCols.end(), firstCol + c) != blankCols.end())
            line += u' ';
    }
    line += LINE_SEP;
    for (int r = 0; r < selRows; ++r)
        block.strText += line;
    block.nLineCount = selRows;
    block.nCellCount = selCols;
    return block;
}

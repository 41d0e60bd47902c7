#include "platform/GridClipText.h"

#include <algorithm>

namespace {

constexpr QChar kQuote = u'"';

// Whether a cell must go in quotes: a spreadsheet would cut it at a TAB or
// a line break, the paste ends a row at a FORM FEED, and it reads quotes.
bool NeedsQuotes(const QString& cell)
{
    return std::any_of(cell.begin(), cell.end(),
                       [](QChar c) { return c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == kQuote; });
}

}  // namespace

QString CellsToClipboardText(const QList<QStringList>& rows)
{
    QString out;
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += u'\t';
            const QString& cell = row.at(c);
            if (NeedsQuotes(cell))
                out += kQuote + QString(cell).replace(kQuote, QStringLiteral("\"\"")) + kQuote;
            else
                out += cell;
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

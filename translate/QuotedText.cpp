#include "translate/QuotedText.h"

#include <algorithm>

namespace {

// Inside quotes a backslash takes the quote or backslash after it into the
// text; this is the one place that says so.
bool IsEscapeAt(const QString& text, qsizetype position, qsizetype end)
{
    return text[position] == u'\\' && position + 1 < end && (text[position + 1] == u'"' || text[position + 1] == u'\\');
}

// One way of reading from the position on: with escapes or without.
ST_QUOTE_READING ScanQuotes(const QString& text, qsizetype from, bool bEscapes, const ST_QUOTE_SYNTAX& syntax)
{
    ST_QUOTE_READING reading;
    reading.bEscapes = bEscapes;
    qsizetype open = -1;
    const qsizetype size = text.size();
    for (qsizetype i = std::max<qsizetype>(from, 0); i < size; ++i) {
        const QChar c = text[i];
        if (open < 0) {
            // Outside quotes a backslash means nothing.
            if (c == u'"') {
                open = i;
            } else if (syntax.comment != 0 && c == syntax.comment) {
                reading.nComment = i;
                break;
            }
            continue;
        }
        if (IsEscapeAt(text, i, size)) {
            if (text[i + 1] == u'"')
                reading.bEscapeSeen = true;
            if (bEscapes) {
                ++i;
                continue;
            }
        }
        if (c != u'"')
            continue;
        if (syntax.bDoubledQuotes && i + 1 < size && text[i + 1] == u'"') {
            ++i;
            continue;
        }
        reading.pairs.append({open, i});
        open = -1;
    }
    reading.nUnpaired = open;
    return reading;
}

}  // namespace

ST_QUOTE_READING ReadQuotes(const QString& text, qsizetype from, const ST_QUOTE_SYNTAX& syntax)
{
    ST_QUOTE_READING escaped = ScanQuotes(text, from, true, syntax);
    if (escaped.nUnpaired < 0 || !escaped.bEscapeSeen)
        return escaped;
    ST_QUOTE_READING plain = ScanQuotes(text, from, false, syntax);
    if (plain.nUnpaired >= 0)
        return escaped;
    plain.bPlainFallback = true;
    return plain;
}

bool IsDelimitingQuote(const ST_QUOTE_READING& reading, qsizetype position)
{
    if (position == reading.nUnpaired)
        return true;
    const auto found = std::lower_bound(reading.pairs.begin(), reading.pairs.end(), position,
                                        [](const QPair<qsizetype, qsizetype>& pair, qsizetype pos) {
                                            return pair.second < pos;
                                        });
    return found != reading.pairs.end() && (found->first == position || found->second == position);
}

QString ResolveQuotedText(const QString& text, qsizetype begin, qsizetype end, const ST_QUOTE_READING& reading)
{
    begin = std::clamp<qsizetype>(begin, 0, text.size());
    end = std::clamp<qsizetype>(end, begin, text.size());
    if (!reading.bEscapes)
        return text.mid(begin, end - begin);
    QString resolved;
    resolved.reserve(end - begin);
    for (qsizetype i = begin; i < end; ++i) {
        if (IsEscapeAt(text, i, end)) {
            // "\\" stays as the file writes it: a doubled backslash may be
            // meant as two (a network path).
            if (text[i + 1] == u'\\')
                resolved.append(text[i]);
            resolved.append(text[i + 1]);
            ++i;
            continue;
        }
        resolved.append(text[i]);
    }
    return resolved;
}

QString UnquoteText(const QString& text)
{
    if (!text.contains(u'"'))
        return text;
    const ST_QUOTE_READING reading = ReadQuotes(text);
    if (!reading.bEscapes || !reading.bEscapeSeen) {
        QString plain = text;
        plain.remove(u'"');
        return plain;
    }
    QString result;
    result.reserve(text.size());
    qsizetype position = 0;
    for (const auto& pair : reading.pairs) {
        result += text.mid(position, pair.first - position);
        result += ResolveQuotedText(text, pair.first + 1, pair.second, reading);
        position = pair.second + 1;
    }
    if (reading.nUnpaired >= 0) {
        result += text.mid(position, reading.nUnpaired - position);
        result += ResolveQuotedText(text, reading.nUnpaired + 1, text.size(), reading);
    } else {
        result += text.mid(position);
    }
    return result;
}

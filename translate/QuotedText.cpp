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

// What may stand right after a closing quote and right before an opening
// one: a value ends and starts at a blank, a list's comma or parenthesis,
// or the comment.
bool EndsValue(QChar c, const ST_QUOTE_SYNTAX& syntax)
{
    return c.isSpace() || c == u',' || c == u')' || c == u';' || (syntax.comment != 0 && c == syntax.comment);
}

bool StartsValue(QChar c)
{
    return c.isSpace() || c == u'=' || c == u'(' || c == u',';
}

// The first pair whose closing quote is glued to the next word, or whose
// next opening quote is glued to the word before it: the writer meant a
// quote inside the text there. -1 when every quote stands clear.
qsizetype FirstGluedPair(const QString& text, const ST_QUOTE_READING& reading, const ST_QUOTE_SYNTAX& syntax)
{
    const qsizetype end = reading.nComment >= 0 ? reading.nComment : text.size();
    for (qsizetype k = 0; k < reading.pairs.size(); ++k) {
        const qsizetype close = reading.pairs[k].second;
        if (close + 1 < end && !EndsValue(text[close + 1], syntax))
            return k;
        const qsizetype open = k + 1 < reading.pairs.size() ? reading.pairs[k + 1].first : reading.nUnpaired;
        if (open > close + 1 && !StartsValue(text[open - 1]))
            return k;
    }
    return -1;
}

// The first quote after the position that ends a value and after which no
// quote stands before the comment or the end: the closing quote that the
// end of the line makes clear. -1 when there is none.
qsizetype ClearClosingQuote(const QString& text, qsizetype after, const ST_QUOTE_SYNTAX& syntax)
{
    const qsizetype size = text.size();
    qsizetype nextQuote = size;
    qsizetype nextComment = size;
    qsizetype found = -1;
    for (qsizetype i = size - 1; i > after; --i) {
        const QChar c = text[i];
        if (syntax.comment != 0 && c == syntax.comment) {
            nextComment = i;
        } else if (c == u'"') {
            if ((i + 1 == size || EndsValue(text[i + 1], syntax)) && (nextQuote == size || nextComment < nextQuote))
                found = i;
            nextQuote = i;
        }
    }
    return found;
}

// Two quotes with only blanks between them inside the span look like the
// end of one text and the start of another: which of the quotes are the
// text's cannot be told.
bool HoldsTwoTexts(const QString& text, qsizetype open, qsizetype close)
{
    for (qsizetype i = open + 1; i < close; ++i) {
        if (text[i] != u'"')
            continue;
        qsizetype j = i + 1;
        while (j < close && text[j].isSpace())
            ++j;
        if (j > i + 1 && text[j] == u'"')
            return true;
    }
    return false;
}

// A text with a stray quote runs from its opening quote to its clear
// closing quote; the quotes between are part of it. Without a clear one
// the text stays cut and the reading says where.
void ReadStrayQuotes(const QString& text, ST_QUOTE_READING& reading, const ST_QUOTE_SYNTAX& syntax)
{
    const qsizetype k = FirstGluedPair(text, reading, syntax);
    if (k < 0)
        return;
    const qsizetype open = reading.pairs[k].first;
    const qsizetype close = ClearClosingQuote(text, reading.pairs[k].second, syntax);
    if (close < 0 || HoldsTwoTexts(text, open, close)) {
        reading.nStrayQuote = reading.pairs[k].second;
        return;
    }
    reading.pairs.resize(k);
    reading.pairs.append({open, close});
    reading.nUnpaired = -1;
    reading.nComment = syntax.comment != 0 ? text.indexOf(QChar(syntax.comment), close + 1) : -1;
}

ST_QUOTE_READING ChooseEscapes(const QString& text, qsizetype from, const ST_QUOTE_SYNTAX& syntax)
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

}  // namespace

ST_QUOTE_READING ReadQuotes(const QString& text, qsizetype from, const ST_QUOTE_SYNTAX& syntax)
{
    ST_QUOTE_READING reading = ChooseEscapes(text, from, syntax);
    if (syntax.bStrayQuotes)
        ReadStrayQuotes(text, reading, syntax);
    return reading;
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

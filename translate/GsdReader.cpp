#include "translate/GsdReader.h"

#include "translate/QuotedText.h"
#include "translate/TranslateGSDFile.h"

#include <QRegularExpression>

#include <iterator>
#include <vector>

namespace {

const char* const kTypeWords[] = {
    "Unsigned8", "Unsigned16", "Unsigned32", "Signed8", "Signed16", "Signed32", "Bit", "BitArea",
};

const char* const kReferenceKeywords[] = {
    "Ext_User_Prm_Data_Ref",
    "F_Ext_User_Prm_Data_Ref",
    "X_Ext_User_Prm_Data_Ref",
};

bool IsOneOf(const QString& word, const char* const* table, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        if (word.compare(QLatin1String(table[i]), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Blanks that a writer put between a keyword and its parenthesised argument,
// inside the parentheses around the argument, or around the "-" of a range
// there are layout, not part of the value: "Bit ( 4 - 6 )" reads as
// "Bit(4-6)". Quoted text is left as it stands.
QString TrimParenthesisedArguments(const QString& line)
{
    if (!line.contains(u'('))
        return line;
    QString text = line;
    // Between the keyword and its "(".
    qsizetype keywordEnd = 0;
    while (keywordEnd < text.size() && text[keywordEnd].isSpace())
        ++keywordEnd;
    while (keywordEnd < text.size() && !text[keywordEnd].isSpace() && text[keywordEnd] != u'='
           && text[keywordEnd] != u'(' && text[keywordEnd] != u'"')
        ++keywordEnd;
    qsizetype open = keywordEnd;
    while (open < text.size() && text[open].isSpace())
        ++open;
    if (keywordEnd > 0 && open > keywordEnd && open < text.size() && text[open] == u'(')
        text.remove(keywordEnd, open - keywordEnd);

    // The next ")" and the next quote from every position, so that a line
    // of any length and shape is read in one go.
    const qsizetype n = text.size();
    std::vector<qsizetype> nextClose(n + 1, n);
    std::vector<qsizetype> nextQuote(n + 1, n);
    for (qsizetype i = n - 1; i >= 0; --i) {
        nextClose[i] = text[i] == u')' ? i : nextClose[i + 1];
        nextQuote[i] = text[i] == u'"' ? i : nextQuote[i + 1];
    }
    static const QRegularExpression blanksAroundDash(QStringLiteral("\\s*-\\s*"));
    const ST_QUOTE_READING quotes = ReadQuotes(text, 0, kGsdTextQuotes);
    QString result;
    result.reserve(n);
    bool bQuoted = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'"' && IsDelimitingQuote(quotes, i))
            bQuoted = !bQuoted;
        const qsizetype close = !bQuoted && c == u'(' ? nextClose[i + 1] : n;
        // An argument without its ")", or with a quote in it, stays as written.
        if (close == n || nextQuote[i + 1] < close) {
            result += c;
            continue;
        }
        result += u'(' + text.mid(i + 1, close - i - 1).trimmed().replace(blanksAroundDash, QStringLiteral("-")) + u')';
        i = close;
    }
    return result;
}

}  // namespace

QString ReadLogicalLine(CTranslateGSDFile& translator)
{
    QString result;
    translator.BeginLogicalLine();
    if (translator.IsInputGood()) {
        QString line;
        while (translator.ReadTextLine(line)) {
            result += line.trimmed();
            // A trailing "\" joins the next line without a separator; it is
            // looked for before the comment goes, so one in a comment counts too.
            if (!result.endsWith(u'\\'))
                break;
            result.chop(1);
            if (!translator.IsInputGood())
                break;
        }
    }
    return StripGsdComment(result);
}

QString StripGsdComment(const QString& text)
{
    // A ";" inside a quoted string is text; the quotes pair as every GSD
    // text's do (QuotedText.h), so the cut and the value split agree.
    const qsizetype comment = ReadQuotes(text, 0, kGsdLineQuotes).nComment;
    return (comment < 0 ? text : text.left(comment)).trimmed();
}

QString GetGsdKeyword(const QString& line)
{
    // Every line of every pass comes here: find the first token without
    // splitting the whole line.
    auto isDelimiter = [](QChar c) { return c == u'=' || c == u' ' || c == u'(' || c == u'\t'; };
    const QString text = line.trimmed();
    qsizetype start = 0;
    while (start < text.size() && isDelimiter(text[start]))
        ++start;
    qsizetype end = start;
    while (end < text.size() && !isDelimiter(text[end]))
        ++end;
    return text.mid(start, end - start);
}

int SplitGsdValues(const QString& rawLine, QStringList& values)
{
    const QString line = TrimParenthesisedArguments(rawLine);
    // Only the quotes that open or close a value separate; an escaped or a
    // doubled one is part of its value, as the file writes it.
    const ST_QUOTE_READING quotes = ReadQuotes(line, 0, kGsdTextQuotes);
    // The rules split a text into a part before a separator and a rest, and
    // split both again. Done on ranges of the line with the next position
    // of each separator looked up in a table, a line of any length splits
    // in linear time and without deep recursion.
    enum { QUOTE, EQUALS, BLANK, OPEN, CLOSE, TAB, SEPARATORS };
    static constexpr char16_t kSeparators[SEPARATORS] = {u'"', u'=', u' ', u'(', u')', u'\t'};
    const qsizetype n = line.size();
    std::vector<qsizetype> next[SEPARATORS];
    for (int s = 0; s < SEPARATORS; ++s) {
        next[s].resize(n + 1);
        next[s][n] = n;
        for (qsizetype i = n - 1; i >= 0; --i) {
            const bool bSeparator = line[i] == kSeparators[s] && (s != QUOTE || IsDelimitingQuote(quotes, i));
            next[s][i] = bSeparator ? i : next[s][i + 1];
        }
    }

    // A range still to split or, with bValue set, a finished value;
    // bQuoted marks a value that stood in quotes.
    struct ST_PENDING {
        bool bValue;
        qsizetype begin;
        qsizetype end;
        bool bQuoted = false;
    };
    std::vector<ST_PENDING> stack;
    stack.push_back({false, 0, n});
    std::vector<ST_PENDING> pieces;
    while (!stack.empty()) {
        const ST_PENDING entry = stack.back();
        stack.pop_back();
        qsizetype b = entry.begin;
        qsizetype e = entry.end;
        if (entry.bValue) {
            values.append(entry.bQuoted ? ResolveQuotedText(line, b, e, quotes) : line.mid(b, e - b));
            continue;
        }
        while (b < e && line[b].isSpace())
            ++b;
        while (e > b && line[e - 1].isSpace())
            --e;
        if (b == e || line[b] == u';')
            continue;

        // Pieces in text order; pushed in reverse so that the first comes next.
        pieces.clear();
        const auto find = [&](int separator, qsizetype from) { return from < e ? next[separator][from] : e; };
        if (const qsizetype quote = find(QUOTE, b); quote < e) {
            if (quote > b)
                pieces.push_back({false, b, quote});
            const qsizetype closing = find(QUOTE, quote + 1);
            if (closing < e) {
                pieces.push_back({true, quote + 1, closing, true});
                pieces.push_back({false, closing + 1, e});
            } else {
                pieces.push_back({true, quote + 1, e, true});
            }
        } else if (const qsizetype equals = find(EQUALS, b + 1); equals < e) {
            pieces.push_back({false, b, equals});
            pieces.push_back({false, equals + 1, e});
        } else if (const qsizetype blank = find(BLANK, b); blank < e) {
            pieces.push_back({false, b, blank});
            pieces.push_back({false, blank + 1, e});
        } else if (const qsizetype open = find(OPEN, b); open < e) {
            if (open > b)
                pieces.push_back({false, b, open});
            const qsizetype closing = find(CLOSE, open + 1);
            if (closing < e) {
                pieces.push_back({true, open + 1, closing});
                pieces.push_back({false, closing + 1, e});
            } else {
                pieces.push_back({true, open + 1, e});
            }
        } else if (const qsizetype tab = find(TAB, b); tab < e) {
            if (tab > b)
                pieces.push_back({true, b, tab});
            pieces.push_back({false, tab + 1, e});
        } else {
            pieces.push_back({true, b, e});
        }
        stack.insert(stack.end(), pieces.rbegin(), pieces.rend());
    }
    return (quotes.bPlainFallback ? GSD_SPLIT_PLAIN_QUOTES : 0) | (quotes.nStrayQuote >= 0 ? GSD_SPLIT_STRAY_QUOTE : 0);
}

QString GetValueAt(const QStringList& values, qsizetype index)
{
    return index >= 0 && index < values.size() ? values[index] : QString();
}

void ParseGsdValueList(const QString& text, QStringList& values, int& kind)
{
    if (text.contains(u',')) {
        kind = GSD_VALUES_LIST;
        // Commas in a row separate once; a blank piece ends the list.
        for (const QString& piece : text.split(u',', Qt::SkipEmptyParts)) {
            const QString value = piece.trimmed();
            if (value.isEmpty())
                break;
            values.append(value);
        }
        return;
    }
    // A leading "-" is the lower bound's sign, not the range's dash.
    qsizetype dash = text.indexOf(u'-');
    if (dash == 0)
        dash = text.indexOf(u'-', 1);
    if (dash < 0) {
        kind = GSD_VALUES_LIST;
        values.append(text);
        return;
    }
    kind = GSD_VALUES_RANGE;
    values.append(text.left(dash));
    values.append(text.mid(dash + 1));
}

int ParseTypeLine(const QString& line, QStringList& values)
{
    if (!IsOneOf(GetGsdKeyword(line), kTypeWords, std::size(kTypeWords)))
        return 0;

    // Type word, default, and the allowed values as they stand after them.
    const QString text = TrimParenthesisedArguments(line.trimmed());
    qsizetype pos = 0;
    auto skipBlanks = [&]() {
        while (pos < text.size() && text[pos] == u' ')
            ++pos;
    };
    auto nextToken = [&]() {
        skipBlanks();
        const qsizetype start = pos;
        while (pos < text.size() && text[pos] != u' ')
            ++pos;
        return text.mid(start, pos - start);
    };
    values.append(nextToken());
    const QString defaultValue = nextToken();
    if (!defaultValue.isEmpty()) {
        values.append(defaultValue);
        skipBlanks();
        if (pos < text.size())
            values.append(text.mid(pos));
    }

    const qsizetype open = text.indexOf(u'(');
    if (open >= 0) {
        const QString word = text.left(open).trimmed();
        const qsizetype close = text.indexOf(u')', open);
        const QString inside = close >= 0 ? text.mid(open, close - open + 1) : text.mid(open);
        static const QRegularExpression bitDelimiters(QStringLiteral("[ ()\\-]"));
        const QStringList bits = inside.split(bitDelimiters, Qt::SkipEmptyParts);
        if (word.compare(QLatin1String("BitArea"), Qt::CaseInsensitive) == 0) {
            values[0] = word;
            values.append(bits);
        } else if (word.compare(QLatin1String("Bit"), Qt::CaseInsensitive) == 0) {
            values[0] = word;
            if (!bits.isEmpty())
                values.append(bits.first());
        }
    }
    return 1;
}

int HasParameterReferences(CTranslateGSDFile& translator)
{
    translator.BeginPass();
    while (translator.IsInputGood()) {
        if (IsOneOf(GetGsdKeyword(ReadLogicalLine(translator)), kReferenceKeywords, std::size(kReferenceKeywords)))
            return 1;
    }
    return 0;
}

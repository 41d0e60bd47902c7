/*
 * Reads numbers strictly, cleans up field texts for profile items, and searches or splits text
 * without touching quoted parts. NormalizeFieldValue picks one clean-up by its kind and turns the
 * outcome into a result code. The splitting helpers work in two steps: FindQuotePairs records
 * where quotes open and close, and IsInsidePairs then tests each match against those positions.
 * The functions keep no state between calls; several change the text passed to them in place.
 */
#include "translate/EdsText.h"

#include "model/ProfileModel.h"
#include "platform/NumberScan.h"
#include "translate/QuotedText.h"

// Eighteen digits always fit a signed 64-bit value, so the reader needs
// no overflow test; longer texts are refused outright.
int ParseDecimalInt64(const QString& text, qint64& value)
{
    value = 0;
    const bool bNegative = text.startsWith(u'-');
    // The sign does not count as a digit, so a negative text may be one character longer.
    if (text.size() > (bNegative ? 19 : 18))
        return 0;
    qint64 result = 0;
    for (qsizetype i = bNegative ? 1 : 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            value = -1;
            return 0;
        }
        result = result * 10 + (c - u'0');
    }
    value = bNegative ? -result : result;
    return 1;
}

// The prefix must be a lower-case "0x"; alone it reads as 0. With nine digits at most, the value
// stays below 16^9 and cannot overflow. "0x12" gives 1 * 16 + 2 = 18.
int ParseHexInt64(const QString& text, qint64& value)
{
    value = -1;
    if (!text.startsWith(QLatin1String("0x")) || text.size() > 11)
        return 0;
    qint64 result = 0;
    for (qsizetype i = 2; i < text.size(); ++i) {
        const int digit = DigitValue(text[i]);
        if (digit >= 16)
            return 0;
        result = result * 16 + digit;
    }
    value = result;
    return 1;
}

int ParseEdsNumber(const QString& text, qint64& value)
{
    // The order matters for the value left on failure: the hexadecimal reader runs last and sets
    // -1, even where the decimal reader had left 0 for a long text.
    return ParseDecimalInt64(text, value) || ParseHexInt64(text, value) ? 1 : 0;
}

int FormatInt64(qint64 value, QString& text, int& nDataKind)
{
    text = QString::number(value);
    nDataKind = ProfileInnerConst::DATAKIND_ITEM;
    return EDS_RESULT_OK;
}

int NormalizeFieldValue(QString& text, int nKind)
{
    switch (nKind) {
    case 0:
        text = UnquoteText(text);
        return EDS_RESULT_OK;
    case 1:
        // The result is dropped on purpose of the kind: a text without braces is accepted as it
        // stands, whereas kinds 2 and 3 pass their failure codes on.
        StripBraces(text);
        return EDS_RESULT_OK;
    case 2:
        return DataSizeToUnsignedType(text);
    case 3:
        return StripHexPrefix(text);
    case 4:
        TrimTrailingZeros(text);
        return EDS_RESULT_OK;
    default:
        return EDS_RESULT_OK;
    }
}

// Compares the text exactly, so "2" becomes UINT16 while "02" or "8" clears the text and returns
// 44.
int DataSizeToUnsignedType(QString& text)
{
    static const struct {
        const char* size;
        const char* type;
    } kTypes[] = {{"1", "UINT8"}, {"2", "UINT16"}, {"4", "UINT32"}};
    for (const auto& row : kTypes) {
        if (text == QLatin1String(row.size)) {
            text = QString::fromLatin1(row.type);
            return EDS_RESULT_OK;
        }
    }
    text.clear();
    return EDS_RESULT_NO_VALUE;
}

int StripHexPrefix(QString& text)
{
    if (!text.startsWith(QLatin1String("0x")))
        return EDS_RESULT_MALFORMED;
    text.remove(0, 2);
    return EDS_RESULT_OK;
}

// Removes one outer pair only: "{{1}}" becomes "{1}". Returns 1 or 0 for whether it did, not a
// result code.
int StripBraces(QString& text)
{
    if (text.size() > 1 && text.front() == u'{' && text.back() == u'}') {
        text = text.mid(1, text.size() - 2);
        return 1;
    }
    return 0;
}

// The zeros go first, which may expose the decimal point: "2.000" becomes "2." and then "2".
void TrimTrailingZeros(QString& text)
{
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
}

void StripLeadingZeros(QString& text)
{
    // A "0x" prefix is stepped over and kept, so "0x0012" becomes "0x12".
    const qsizetype start = text.startsWith(QLatin1String("0x")) ? 2 : 0;
    qsizetype end = start;
    while (end < text.size() && text[end] == u'0')
        ++end;
    text.remove(start, end - start);
}

qsizetype FindQuotePairs(CEdsPositionPairs& pairs, const QString& text)
{
    const ST_QUOTE_READING reading = ReadQuotes(text);
    pairs = reading.pairs;
    return reading.nUnpaired;
}

int IsInsidePairs(qsizetype position, const CEdsPositionPairs& pairs)
{
    for (const CEdsPositionPair& pair : pairs) {
        // Strict on both sides, so the quote characters themselves count as outside.
        if (pair.first < position && position < pair.second)
            return 1;
    }
    return 0;
}

// Only the start of a match is tested against the pairs. The position is -1 when nothing is found.
int FindOutsideQuotesInText(const QString& text, const QString& searched, qsizetype start,
                            const CEdsPositionPairs& quotePairs, qsizetype& position)
{
    qsizetype found = text.indexOf(searched, start);
    while (found >= 0 && IsInsidePairs(found, quotePairs))
        found = text.indexOf(searched, found + 1);
    position = found;
    return found >= 0 ? 1 : 0;
}

// Member lists are split with this: a quoted value may hold the
// delimiter itself.
int SplitOutsideQuotes(const QString& text, const QString& delimiter, QStringList& pieces)
{
    pieces.clear();
    if (text.isEmpty()) {
        pieces.append(QString());
        return 0;
    }
    CEdsPositionPairs quotes;
    if (FindQuotePairs(quotes, text) >= 0)
        return 0;
    qsizetype pieceStart = 0;
    // An empty delimiter would match everywhere without moving on.
    if (!delimiter.isEmpty()) {
        qsizetype found = text.indexOf(delimiter);
        while (found >= 0) {
            if (!IsInsidePairs(found, quotes)) {
                pieces.append(text.mid(pieceStart, found - pieceStart));
                pieceStart = found + delimiter.size();
                found = text.indexOf(delimiter, pieceStart);
            } else {
                found = text.indexOf(delimiter, found + 1);
            }
        }
    }
    if (pieceStart < text.size())
        pieces.append(text.mid(pieceStart));
    return 1;
}

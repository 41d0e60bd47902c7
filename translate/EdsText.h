#pragma once
// Number and text helpers of the EDS reader and the EDS conversion: strict
// number readers, clean-ups of field texts for profile items, and searching
// and splitting that step over quoted strings.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// (opening position, closing position) of a quote pair or a brace group,
// counted in characters from 0; lists are in text order.
using CEdsPositionPair = QPair<qsizetype, qsizetype>;
using CEdsPositionPairs = QList<CEdsPositionPair>;

// Result codes of the conversion that these helpers share.
inline constexpr int EDS_RESULT_OK = 1;
inline constexpr int EDS_RESULT_NO_VALUE = 44;
inline constexpr int EDS_RESULT_MALFORMED = 45;

// Optional "-" and at most 18 digits; an empty text and "-" give 0. On
// failure the value is 0 for a text that is too long, else -1.
int ParseDecimalInt64(const QString& text, qint64& value);
// "0x" and at most 9 hexadecimal digits; the value is -1 on failure.
int ParseHexInt64(const QString& text, qint64& value);
// Decimal, else hexadecimal.
int ParseEdsNumber(const QString& text, qint64& value);
int FormatInt64(qint64 value, QString& text, int& nDataKind);

// Kind 0 drops the delimiting double quotes (UnquoteText), 1 strips braces, 2 turns a byte size into an
// unsigned type, 3 strips "0x", 4 trims trailing zeros.
int NormalizeFieldValue(QString& text, int nKind);
int DataSizeToUnsignedType(QString& text);
int StripHexPrefix(QString& text);
int StripBraces(QString& text);
void TrimTrailingZeros(QString& text);
void StripLeadingZeros(QString& text);

// Pairs the double quotes of the text in order, a backslash-quote inside
// quotes being part of the text where that pairs every quote (ReadQuotes);
// the position of a last quote without a partner, or -1.
qsizetype FindQuotePairs(CEdsPositionPairs& pairs, const QString& text);
// Strictly between the two positions of some pair.
int IsInsidePairs(qsizetype position, const CEdsPositionPairs& pairs);
int FindOutsideQuotesInText(const QString& text, const QString& searched, qsizetype start,
                            const CEdsPositionPairs& quotePairs, qsizetype& position);
// Pieces between the delimiters that lie outside quotes. A trailing
// delimiter adds no empty piece; an unpaired quote gives no pieces.
int SplitOutsideQuotes(const QString& text, const QString& delimiter, QStringList& pieces);

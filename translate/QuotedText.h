#pragma once
// How the double quotes of a device-description text pair up. Writers of
// such files put a double quote inside a quoted text as a backslash and a
// quote (and a backslash before a closing quote as two backslashes); a
// text is read that way whenever that pairs every quote it holds. A text
// that only pairs up when a backslash-quote is taken as a closing quote is
// read with plain quotes, as a file without escapes always is, and the
// reading says so, so that the import can warn about it.

#include <QList>
#include <QPair>
#include <QString>

// (opening position, closing position), counted in characters from 0.
using CQuotePairs = QList<QPair<qsizetype, qsizetype>>;

struct ST_QUOTE_READING {
    CQuotePairs pairs;           // in text order
    qsizetype nUnpaired = -1;    // a last quote without a partner, or -1
    bool bEscapes = false;       // backslash escapes honoured inside quotes
    bool bEscapeSeen = false;    // a quote inside quotes stood after a backslash
    bool bPlainFallback = false; // only plain quotes paired up: the escape was not read
};

// One way of reading from the position on: with escapes or without.
ST_QUOTE_READING ScanQuotes(const QString& text, qsizetype from, bool bEscapes);
// With escapes, unless only the plain reading pairs every quote.
ST_QUOTE_READING ReadQuotes(const QString& text, qsizetype from = 0);

// Whether the quote at the position delimits a quoted text in the reading
// (an escaped quote is part of the text instead).
bool IsDelimitingQuote(const ST_QUOTE_READING& reading, qsizetype position);

// The text of the positions [begin, end), which the reading puts inside
// one quoted text, with its escaped quotes turned into quotes; the
// doubled backslashes stay as written.
QString ResolveQuotedText(const QString& text, qsizetype begin, qsizetype end, const ST_QUOTE_READING& reading);

// The text without its delimiting quotes and with its escaped quotes
// resolved; without escapes, the text without any double quote.
QString UnquoteText(const QString& text);

#pragma once
// How the double quotes of a device-description text pair up. Writers of
// such files put a double quote inside a quoted text as a backslash and a
// quote (and a backslash before a closing quote as two backslashes); a
// text is read that way whenever that pairs every quote before its
// comment. A text that only pairs up when a backslash-quote is taken as a
// closing quote is read with plain quotes, as a file without escapes
// always is, and the reading says so, so that the import can warn about
// it. EDS and GSD lines both go through ReadQuotes; they differ only in
// the syntax they hand it.

#include <QList>
#include <QPair>
#include <QString>

// (opening position, closing position), counted in characters from 0.
using CQuotePairs = QList<QPair<qsizetype, qsizetype>>;

// What a format makes of a line's characters around its quotes.
struct ST_QUOTE_SYNTAX {
    // Outside quotes this starts the comment, which ends the reading: its
    // quotes pair with nothing. 0 for a text without a comment.
    char16_t comment = 0;
    // Two quotes in a row inside a quoted text are part of it, as written,
    // rather than the end of one text and the start of the next.
    bool bDoubledQuotes = false;
    // A quote inside a quoted text written as a plain quote: a text whose
    // closing quote runs into the next word (or whose next opening quote
    // stands right after one) goes on to the quote that the end of the
    // line makes clear, where there is one.
    bool bStrayQuotes = false;
};

// An EDS line: "$" comments; adjacent quoted strings are pieces of one text.
inline constexpr ST_QUOTE_SYNTAX kEdsLineQuotes{u'$', false, false};
// A GSD line: ";" comments; a quoted text is one value, a doubled or a
// stray quote in it included.
inline constexpr ST_QUOTE_SYNTAX kGsdLineQuotes{u';', true, true};
// A GSD line once its comment is gone.
inline constexpr ST_QUOTE_SYNTAX kGsdTextQuotes{0, true, true};

struct ST_QUOTE_READING {
    CQuotePairs pairs;           // in text order, up to the comment
    qsizetype nUnpaired = -1;    // a last quote without a partner before the comment, or -1
    qsizetype nComment = -1;     // where the comment starts, or -1
    bool bEscapes = false;       // backslash escapes honoured inside quotes
    bool bEscapeSeen = false;    // a quote inside quotes stood after a backslash
    bool bPlainFallback = false; // only plain quotes paired up: the escape was not read
    // A closing quote that runs into the text after it where no later quote
    // could be told to be the text's end: the text ends there, cut. -1 when
    // every text reads cleanly or was read on to its clear end.
    qsizetype nStrayQuote = -1;
};

// With escapes, unless only the plain reading pairs every quote before the
// comment. Reads from the position on.
ST_QUOTE_READING ReadQuotes(const QString& text, qsizetype from = 0, const ST_QUOTE_SYNTAX& syntax = {});

// Whether the quote at the position delimits a quoted text in the reading
// (an escaped or doubled quote is part of the text instead).
bool IsDelimitingQuote(const ST_QUOTE_READING& reading, qsizetype position);

// The text of the positions [begin, end), which the reading puts inside
// one quoted text, with its escaped quotes turned into quotes; doubled
// backslashes and doubled quotes stay as written.
QString ResolveQuotedText(const QString& text, qsizetype begin, qsizetype end, const ST_QUOTE_READING& reading);

// The text without its delimiting quotes and with its escaped quotes
// resolved; without escapes, the text without any double quote.
QString UnquoteText(const QString& text);

#pragma once
// How much of a user's text the window shows. Labels, values and comments
// are read from files without a length limit; a text of megabytes would be
// laid out, measured and drawn whole by every title, tab, menu, tool tip,
// message box, list line and grid cell that shows it, each time it is
// shown. What is shown is cut; the data itself always stays whole.

#include <QString>
#include <QStringList>
#include <QStringView>

// The most characters of one line of a user's text that are shown.
inline constexpr int DISPLAY_TEXT_LIMIT = 250;

// The most characters of a report line that is kept to be read whole (an
// import's output line, its copy and its tool tip). A list of a thousand
// names of sixty characters fits; a value of megabytes quoted whole would
// be carried by every copy and tool tip of the line, and a hostile file can
// quote thousands of them.
inline constexpr int KEPT_TEXT_LIMIT = 1 << 16;

// A text longer than DISPLAY_TEXT_LIMIT characters cut there, ending in
// "..."; a shorter one as it stands.
QString BoundedDisplayText(QStringView text);

// The same bound, cut in the middle: the beginning and the end are shown
// with "..." between them, for texts whose end says most (a path, whose
// last step names what it leads to).
QString BoundedDisplayMiddle(QStringView text);

// A text longer than KEPT_TEXT_LIMIT characters cut there, ending in "...".
QString BoundedKeptText(QStringView text);

// A report line: the message pattern (platform/MessageFormat.h) with each
// insert cut to KEPT_TEXT_LIMIT. Whoever shows the line bounds it again.
QString FormatKeptLine(const QString& pattern, const QStringList& inserts);

// The first nMaxLines lines of a text (line breaks CR LF, CR or LF, shown
// as LF), each bounded as above. Only what is kept is copied, so a cell of
// megabytes costs a scan for its line breaks, not a copy of it.
QString BoundedDisplayLines(QStringView text, int nMaxLines);

// A character a user can neither see nor type as it stands: a space other
// than the plain one, a line or paragraph separator, a control or format
// character (a soft hyphen, a zero-width or direction mark), a private-use
// or unassigned code, half a surrogate pair, and what fonts draw as
// nothing or as an empty box (a filler of the Hangul script, a variation
// selector, the blank Braille pattern).
bool IsHiddenChar(char32_t c);

// What a character is, readable: its code and its name
// ("U+00A0 NO-BREAK SPACE"), or its kind where it has no name
// ("U+0085 control character").
QString HiddenCharName(char32_t c);

// The characters of a text as a user counts them: a letter with the marks
// and selectors that go with it is one.
QList<QStringView> UserChars(QStringView text);

// One such character written so that a user can tell it from the other it
// is set against (none where it is empty): in quotes where each is one
// plain code point that shows and the two do not look alike; else by the
// code and name of each of its code points, after its look in quotes
// where anything of it shows.
QString DistinctCharText(QStringView character, QStringView other);

// The text with each hidden character written as its code in angle
// brackets ("<U+00A0>"), and the names of those characters, each once, in
// the order they first stand.
struct ST_SHOWN_HIDDEN_CHARS {
    QString strText;
    QStringList arrNames;
};
ST_SHOWN_HIDDEN_CHARS ShowHiddenChars(QStringView text);

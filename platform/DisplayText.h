#pragma once
// How much of a user's text the window shows. Labels, values and comments
// are read from files without a length limit; a text of megabytes would be
// laid out, measured and drawn whole by every title, tab, menu, tool tip,
// message box, list line and grid cell that shows it, each time it is
// shown. What is shown is cut; the data itself always stays whole.

#include <QString>
#include <QStringView>

// The most characters of one line of a user's text that are shown.
inline constexpr int DISPLAY_TEXT_LIMIT = 250;

// A text longer than DISPLAY_TEXT_LIMIT characters cut there, ending in
// "..."; a shorter one as it stands.
QString BoundedDisplayText(QStringView text);

// The first nMaxLines lines of a text (line breaks CR LF, CR or LF, shown
// as LF), each bounded as above. Only what is kept is copied, so a cell of
// megabytes costs a scan for its line breaks, not a copy of it.
QString BoundedDisplayLines(QStringView text, int nMaxLines);

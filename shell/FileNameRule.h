#pragma once
// The one rule for the name of a file the program writes under a name the
// user gave: Save As, the exports, the archive, and the output paths of the
// batch mode. A name that breaks a line would be written as such and split
// every list that shows it in two, the recent-file menu first.

#include <QString>
#include <QStringView>

// Whether the text holds a character that no one-line list can show: a
// control character (TAB, CR, LF, NEL and the other C0 and C1 controls,
// DEL) or a line or paragraph separator.
bool HoldsControlOrLineBreak(QStringView text);

// 1 after saying why (message 10073) when the path holds such a character,
// 0 when the path may be written.
int RefuseControlCharacters(const QString& path);

#pragma once
// The message formatting of the system's texts: numbered inserts "%1" to
// "%99", optionally with a printf-style format between '!' ("%1!s!",
// "%3!d!", "%2!04X!"), "%n" a line break, "%%" a percent sign, "%0" ends
// the text. An insert's own text is never expanded again.

#include <QString>
#include <QStringList>
#include <QVariant>

// Inserts are strings or integers; an integer format applied to a text
// that is not a number leaves the text as it stands.
QString FormatMessageText(const QString& pattern, const QVariantList& inserts);
QString FormatMessageText(const QString& pattern, const QStringList& inserts);

// The printf-style texts of dialogs (file filters and the like): each "%s"
// takes the next insert (nothing when they run out), "%%" is a percent sign.
QString FormatPrintf(const QString& pattern, const QStringList& inserts);

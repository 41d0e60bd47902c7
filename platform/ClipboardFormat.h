#pragma once
// A registered clipboard format travels as a MIME type of the program's
// own, so data of one editor is never mistaken for another program's.

#include <QString>

inline QString ClipboardFormatMimeType(const QString& formatName)
{
    return QStringLiteral("application/x-tallisker-") + formatName;
}

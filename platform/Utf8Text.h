#pragma once
// UTF-8 bytes as text with every character kept. QString::fromUtf8 drops a
// U+FEFF at the start of the bytes, as a byte-order mark; that is right
// only at the start of a whole file, and the readers of files take that
// mark away themselves, so a U+FEFF here is a character of the text.

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

inline QString Utf8Text(QByteArrayView bytes)
{
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

#pragma once
// The 8-bit code page the checks measure text in: code page 932 (Shift_JIS
// with the Windows extensions), through glibc's iconv. Every 8-bit conversion of the
// checks goes through here, so this is the one place that knows it.

#include <QByteArray>
#include <QString>

namespace Platform {

// UTF-16 to code page 932. A character the code page lacks becomes "?", so
// lengths stay one byte per such character; a double-byte character becomes
// two bytes.
QByteArray ToAnsiCodePage(const QString& text);

// Code page 932 to UTF-16. A byte sequence that is not valid code page 932
// becomes U+FFFD.
QString FromAnsiCodePage(const QByteArray& bytes);

}  // namespace Platform

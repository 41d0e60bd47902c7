#pragma once
// strtoul as the Windows program had it: 32-bit unsigned long, never the
// user's locale. Base 0 takes the base from the form ("0x" hexadecimal,
// a leading "0" octal, else decimal). Leading white space and a sign are
// accepted, reading stops at the first character that is no digit, no
// digit at all gives 0, and a value beyond 32 bits gives 0xFFFFFFFF.

#include <QString>

inline quint32 StrToUL32(const QString& text, int base = 0)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isSpace = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
    };
    while (i < n && isSpace(text[i]))
        ++i;
    bool bNegative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        bNegative = text[i] == u'-';
        ++i;
    }
    auto digitOf = [](QChar c) -> int {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return u - u'0';
        if (u >= u'a' && u <= u'z')
            return u - u'a' + 10;
        if (u >= u'A' && u <= u'Z')
            return u - u'A' + 10;
        return 99;
    };
    const bool bHexPrefix = i + 2 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')
                            && digitOf(text[i + 2]) < 16;
    if (base == 0) {
        if (bHexPrefix) {
            base = 16;
            i += 2;
        } else if (i < n && text[i] == u'0') {
            base = 8;
        } else {
            base = 10;
        }
    } else if (base == 16 && bHexPrefix) {
        i += 2;
    }
    if (base < 2 || base > 36)
        return 0;
    quint64 value = 0;
    bool bOverflow = false;
    for (; i < n; ++i) {
        const int digit = digitOf(text[i]);
        if (digit >= base)
            break;
        value = value * static_cast<quint64>(base) + static_cast<quint64>(digit);
        if (value > 0xFFFFFFFFull) {
            bOverflow = true;
            value = 0xFFFFFFFFull;
        }
    }
    if (bOverflow)
        return 0xFFFFFFFFu;
    const quint32 result = static_cast<quint32>(value);
    return bNegative ? static_cast<quint32>(0u - result) : result;
}

#pragma once
// The one reader of C-style integers in the program: what strtoul and strtol
// make of a text where long has 32 bits, never through the user's locale.
// Leading white space and one sign are taken. Base 0 takes the base from the
// form ("0x" or "0X" before a hexadecimal digit: hexadecimal; a leading "0":
// octal; else decimal), and base 16 skips such a "0x" too. Reading stops at
// the first character that is no digit of the base.

#include <QString>
#include <QStringView>

#include <algorithm>
#include <limits>

struct ST_NUMBER_SCAN {
    quint32 value = 0;       // strtoul's answer: 0xFFFFFFFF beyond 32 bits; a minus sign negates modulo 2^32
    qsizetype end = 0;       // where reading stopped; 0 when no digit was read, as nothing was converted
    bool bOverflow = false;  // the digits' value is beyond 32 bits
    bool bNegative = false;  // a minus sign stood before the digits

    // strtol's answer: the value within the signed 32-bit range, clamped at its limits.
    qint32 Signed() const
    {
        const qint64 magnitude = bOverflow ? qint64(1) << 32 : qint64(bNegative ? 0u - value : value);
        if (bNegative)
            return magnitude > qint64(0x80000000u) ? std::numeric_limits<qint32>::min() : qint32(-magnitude);
        return magnitude > qint64(0x7FFFFFFF) ? std::numeric_limits<qint32>::max() : qint32(magnitude);
    }
};

// Value of an ASCII digit or letter as a digit of bases up to 36 (either
// letter case); 99, beyond every base, for anything else.
inline int DigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
    return 99;
}

inline ST_NUMBER_SCAN ScanNumber(QStringView text, int base = 0)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool bNegative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        bNegative = text[i++] == u'-';
    const bool bHexPrefix =
        i + 2 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') && DigitValue(text[i + 2]) < 16;
    if (base == 0)
        base = bHexPrefix ? 16 : (i < n && text[i] == u'0' ? 8 : 10);
    if (base == 16 && bHexPrefix)
        i += 2;
    if (base < 2 || base > 36)
        return {};

    ST_NUMBER_SCAN scan;
    const qsizetype firstDigit = i;
    quint64 magnitude = 0;
    for (; i < n && DigitValue(text[i]) < base; ++i) {
        // Held just past 32 bits, so more digits can never wrap it.
        magnitude = std::min<quint64>(magnitude * quint64(base) + quint64(DigitValue(text[i])), quint64(1) << 32);
    }
    if (i == firstDigit)
        return {};
    scan.end = i;
    scan.bNegative = bNegative;
    scan.bOverflow = magnitude > 0xFFFFFFFFull;
    if (scan.bOverflow)
        scan.value = 0xFFFFFFFFu;
    else
        scan.value = bNegative ? 0u - quint32(magnitude) : quint32(magnitude);
    return scan;
}

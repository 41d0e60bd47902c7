// Number conversion, device addresses and the system version of the
// service object's text helpers.
#include "core/CommonUtility.h"

#include "core/DeviceName.h"
#include "model/ProfileConst.h"
#include "platform/NumberScan.h"

namespace {

bool IsCSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}


// The C library's unsigned conversion for a 32-bit unsigned long, in the
// "C" locale: white space, a sign, the base prefix, then digits. *pEnd is
// where it stopped (0 when nothing was converted); an overflowing number
// gives 4294967295 and sets *pOverflow.
quint32 ConvertULong32(const QString& text, int radix, qsizetype* pEnd, bool* pOverflow)
{
    *pEnd = 0;
    *pOverflow = false;
    if (radix != 0 && (radix < 2 || radix > 36))
        return 0;

    const qsizetype size = text.size();
    auto at = [&](qsizetype i) -> char16_t { return i < size ? text[i].unicode() : u'\0'; };
    qsizetype i = 0;
    while (i < size && IsCSpace(at(i)))
        ++i;
    bool negative = false;
    if (at(i) == u'+' || at(i) == u'-') {
        negative = at(i) == u'-';
        ++i;
    }
    if ((radix == 0 || radix == 16) && at(i) == u'0' && (at(i + 1) == u'x' || at(i + 1) == u'X')
        && DigitValue(at(i + 2)) < 16) {
        i += 2;
        radix = 16;
    }
    if (radix == 0)
        radix = at(i) == u'0' ? 8 : 10;

    const qsizetype firstDigit = i;
    quint64 value = 0;
    for (; i < size; ++i) {
        const int digit = DigitValue(at(i));
        if (digit >= radix)
            break;
        value = value * static_cast<quint64>(radix) + static_cast<quint64>(digit);
        if (value > 0xFFFFFFFFull) {
            *pOverflow = true;
            value = 0xFFFFFFFFull;  // stays saturated; later digits only move the end
        }
    }
    if (i == firstDigit)
        return 0;
    *pEnd = i;
    if (*pOverflow)
        return 0xFFFFFFFFu;
    const quint32 result = static_cast<quint32>(value);
    return negative ? 0u - result : result;
}

}  // namespace

int CCommonUtility::StringToULong(QString text, quint32* out, int radix)
{
    while (!text.isEmpty() && text.front() == u'0')
        text.remove(0, 1);
    qsizetype end = 0;
    bool overflow = false;
    const quint32 value = ConvertULong32(text, radix, &end, &overflow);
    if (out)
        *out = value;
    // A number too large for 32 bits is no conversion of the whole text.
    return end == text.size() && !overflow ? 1 : 0;
}

void CCommonUtility::ParseDeviceAddress(QString text, int mode, QString* name, QString* number,
                                        int* group, int* hasDot) const
{
    if (mode == ITEMTYPE_OFFSET) {
        name->clear();
        *number = text;
        *group = 1;
    } else {
        bool found = false;
        // Longest name first, so "SD10" is SD 10 and not S D10.
        for (qsizetype n = 3; n >= 1 && !found; --n) {
            const QString key = text.left(n);
            const auto it = m_mapDeviceName.constFind(key);
            if (it != m_mapDeviceName.constEnd()) {
                *name = key;
                *number = text.mid(key.size());
                *group = DEVICE_NAME_TABLE[*it].group;
                found = true;
            }
        }
        if (!found) {
            name->clear();
            *number = text;
            *group = mode == ITEMTYPE_ASSIGN ? 8 : 0;
        }
    }
    *hasDot = number->contains(u'.') ? 1 : 0;
}

int GetOsVersionKind()
{
    // There is no NT version to ask on this platform. The answer is the one
    // a current desktop system gives (version 6.2): a failed file
    // association is reported to the user, and no per-user choice is deleted.
    return 3;
}

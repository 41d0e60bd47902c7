#pragma once
// strtoul with a 32-bit unsigned long, never the user's locale, so the same
// text gives the same number on every machine (ScanNumber tells how the text is read). No digit at all
// gives 0, a value beyond 32 bits gives 0xFFFFFFFF.

#include "platform/NumberScan.h"

inline quint32 StrToUL32(const QString& text, int base = 0)
{
    return ScanNumber(text, base).value;
}

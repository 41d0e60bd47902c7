// Small readers the rules of this plug-in share.

#include "plugins/device_model/VXNEOrrery_EX_5.0/ModuleRules.h"

#include <algorithm>
#include <limits>

int HasDataValue(CMSF_Profile_ElemInfo* pElem)
{
    const CMSF_Profile_ItemInfo* pData = pElem ? pElem->FindItem(ITEMTYPE_DATA, 0) : nullptr;
    return pData && !pData->GetValueText().isEmpty() ? 1 : 0;
}

QString OwnItemText(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    const CMSF_Profile_ItemInfo* pItem = pElem ? pElem->FindItem(itemType, 0) : nullptr;
    return pItem ? pItem->GetValueText() : QString();
}

// The C library's signed conversion in base 10 with a 32-bit long, as the
// counts and priorities were written for: leading blanks and a sign are
// accepted, a value beyond the range is clamped, and success means the
// conversion used the whole text. Never the user's locale.
bool ParseInt(const QString& text, qint32* pValue)
{
    auto isSpace = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
    };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isSpace(text[i]))
        ++i;
    bool bNegative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        bNegative = text[i] == u'-';
        ++i;
    }
    const qsizetype firstDigit = i;
    qint64 magnitude = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (magnitude <= qint64(std::numeric_limits<qint32>::max()) + 1)
            magnitude = magnitude * 10 + (text[i].unicode() - u'0');
    }
    if (i == firstDigit) {
        // No digits: nothing was converted, so only the empty text counts as whole.
        if (pValue)
            *pValue = 0;
        return n == 0;
    }
    qint64 value = bNegative ? -magnitude : magnitude;
    value = std::clamp<qint64>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    if (pValue)
        *pValue = qint32(value);
    return i == n;
}

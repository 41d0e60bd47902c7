// Small readers the rules of this plug-in share.

#include "plugins/device_model/VXNEOrrery_EX_5.0/ModuleRules.h"

#include "platform/NumberScan.h"
#include "plugins/device_model/common/MemberRules.h"

int HasDataValue(CMSF_Profile_ElemInfo* pElem)
{
    const CMSF_Profile_ItemInfo* pData = pElem ? FindColumnItem(pElem, ITEMTYPE_DATA) : nullptr;
    return pData && !pData->GetValueText().isEmpty() ? 1 : 0;
}

QString OwnItemText(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    const CMSF_Profile_ItemInfo* pItem = pElem ? FindColumnItem(pElem, itemType) : nullptr;
    return pItem ? pItem->GetValueText() : QString();
}

// The C library's signed conversion in base 10 with a 32-bit long, as the
// counts and priorities were written for: leading blanks and a sign are
// accepted, a value beyond the range is clamped, and success means the
// conversion used the whole text. Never the user's locale.
bool ParseInt(const QString& text, qint32* pValue)
{
    const ST_NUMBER_SCAN scan = ScanNumber(text, 10);
    if (pValue)
        *pValue = scan.Signed();
    return scan.end == text.size();
}

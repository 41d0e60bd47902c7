/*
 * Looks up the section and part labels that message texts name and sorts device texts by prefix. A
 * null node or missing parent gives an empty label, so callers need no checks of their own.
 */
#include "plugins/device_model/Vortan/RuleSupport.h"

namespace VortanRules {

QString SectionLabelOf(const CMSF_Profile_PartInfo* pPart)
{
    return pPart && pPart->m_pParentSection ? pPart->m_pParentSection->m_strLabel : QString();
}

QString SectionLabelOf(const CMSF_Profile_ElemInfo* pElem)
{
    return pElem ? SectionLabelOf(pElem->m_pParentPart) : QString();
}

QString PartLabelOf(const CMSF_Profile_ElemInfo* pElem)
{
    return pElem && pElem->m_pParentPart ? pElem->m_pParentPart->m_strLabel : QString();
}

bool IsBitDevice(const QString& text)
{
    return text.startsWith(QLatin1String("RX")) || text.startsWith(QLatin1String("RY"));
}

bool IsWordDevice(const QString& text)
{
    return text.startsWith(QLatin1String("RWr")) || text.startsWith(QLatin1String("RWw"));
}

QString DevicePrefix(const QString& text)
{
    // The cut length matches the prefix found: "RX1A" gives "RX", "RWr10" gives "RWr".
    if (IsBitDevice(text))
        return text.left(2);
    if (IsWordDevice(text))
        return text.left(3);
    return QString();
}

}  // namespace VortanRules

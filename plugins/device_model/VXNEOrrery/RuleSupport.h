#pragma once
// Small pieces the section rules of this plug-in share: the three ways of
// placing an error at a profile object, lookups of a member's own items and
// the number readers of the C library as the device rules use them.

#include "model/ProfileModel.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/VXNEOrrery/DeviceModelPlugin.h"
#include "plugins/device_model/common/MemberRules.h"

#include <QVariantList>

namespace BaseRules {

inline QString SectionLabelOf(const CMSF_Profile_PartInfo* pPart)
{
    return pPart && pPart->m_pParentSection ? pPart->m_pParentSection->m_strLabel : QString();
}

// Section and part label followed by the rule's own inserts.
inline QVariantList PartInserts(const CMSF_Profile_PartInfo* pPart, const QVariantList& more = {})
{
    QVariantList inserts{SectionLabelOf(pPart), pPart ? pPart->m_strLabel : QString()};
    inserts.append(more);
    return inserts;
}

// Section, part, position from 1 and item-type name, then the rule's own.
inline QVariantList ItemInserts(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, const QVariantList& more = {})
{
    QVariantList inserts = ElemInserts(pElem, itemType);
    inserts.append(more);
    return inserts;
}

inline void AddPartError(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart, unsigned id,
                         const QVariantList& inserts)
{
    AddPartMessage(pPart, plugin.m_arrErrMessage, FormatCheckMessage(id, inserts), DEVICE_MODEL_MESSAGE_FLAG,
                   SEVERITY_ERROR);
}

inline void AddElemError(CDeviceModelPlugin& plugin, const CMSF_Profile_ElemInfo* pElem, quint32 itemType,
                         unsigned id, const QVariantList& inserts)
{
    AddElemMessage(pElem, plugin.m_arrErrMessage, FormatCheckMessage(id, inserts), DEVICE_MODEL_MESSAGE_FLAG,
                   SEVERITY_ERROR, itemType);
}

inline void AddItemError(CDeviceModelPlugin& plugin, const CMSF_Profile_ItemInfo* pItem, unsigned id,
                         const QVariantList& inserts)
{
    AddItemMessage(pItem, plugin.m_arrErrMessage, FormatCheckMessage(id, inserts), DEVICE_MODEL_MESSAGE_FLAG,
                   SEVERITY_ERROR);
}

// A member the rule requires with DATA that the checked part lacks: the
// message for a member without DATA at its project row where the project
// holds it without DATA text, else the message for a missing one at the part.
inline void AddMissingMemberError(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart,
                                  const QString& label, unsigned missingId, unsigned noDataId,
                                  const QVariantList& inserts, quint32 noDataItemType = ITEMTYPE_DATA)
{
    AddRequiredMemberError(plugin.m_pCheckContent, plugin.m_arrErrMessage, pPart, label,
                           FormatCheckMessage(missingId, inserts), FormatCheckMessage(noDataId, inserts),
                           noDataItemType);
}

// The member's own item of the type, no REF followed.
inline const CMSF_Profile_ItemInfo* OwnItem(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    return pElem ? FindColumnItem(pElem, itemType) : nullptr;
}
inline CMSF_Profile_ItemInfo* OwnItem(CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    return AsChangeable(OwnItem(static_cast<const CMSF_Profile_ElemInfo*>(pElem), itemType));
}

// The member has its own DATA item with a non-empty value text.
inline bool HasDataValue(const CMSF_Profile_ElemInfo* pElem)
{
    const CMSF_Profile_ItemInfo* pData = OwnItem(pElem, ITEMTYPE_DATA);
    return pData && !pData->GetValueText().isEmpty();
}

// The leading number of a text as the C library's strtoul reads it with
// 32-bit unsigned long: base from the form, stops at the first other character.
inline quint32 LeadingNumber(const QString& text)
{
    return StrToUL32(text, 0);
}

// The leading number as strtol reads it with 32-bit long: the same digits,
// saturating at the limits of a signed 32-bit number.
inline qint32 SignedLeadingNumber(const QString& text, int base)
{
    return ScanNumber(text, base).Signed();
}

}  // namespace BaseRules

#pragma once
// The walker that applies one member rule to chosen items of every member of
// a set of parts, with this plug-in's rule codes, and the small pieces that
// the QORD message rules of a COMM_IF section share.

#include "model/ProfileModel.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <initializer_list>

class CDeviceModelPlugin;

// Rule codes of ApplyElementRule; the codes without a rule skip every item.
enum : int {
    ELEMENT_RULE_ERROR_LOG_DATES = 0,
    ELEMENT_RULE_DEVICE_BITS = 1,
    ELEMENT_RULE_MESSAGE_TYPE_VALUES = 6,
    ELEMENT_RULE_RESPONSE_TYPE = 7,
    ELEMENT_RULE_METHOD_DEVICES = 9,
};

// Runs the member rule of the code on every own item of the listed types of
// every member of the parts; false when any run reported a fault.
bool ApplyElementRule(CDeviceModelPlugin& plugin, int code, const CMSF_Profile_PartArray& parts,
                      const QList<quint32>& itemTypes);

// The device operands of a METHOD member's handshake items.
bool CheckMethodDeviceAddresses(CMSF_Profile_ElemInfo* pElem, CDeviceModelPlugin& plugin,
                                CMSF_Profile_ItemInfo* pItem);

namespace QordMessage {

inline const QLatin1String kAutoParameter("AUTO_PARAMETER");
inline const QLatin1String kParameter("PARAMETER");
inline const QLatin1String kSeqTarget("SEQ_TARGET");

// Temporary items of the profile library's splitters, freed on every way out.
struct CTempItems {
    CMSF_Profile_ItemArray items;
    CTempItems() = default;
    CTempItems(const CTempItems&) = delete;
    CTempItems& operator=(const CTempItems&) = delete;
    ~CTempItems() { DeleteItemInfoArray(items); }
};

// The parts of the section under check of one part type, in section order.
CMSF_Profile_PartArray SectionParts(const CDeviceModelPlugin& plugin, quint32 partType);

// The members of the parts, part after part.
CMSF_Profile_ElemArray MembersOf(const CMSF_Profile_PartArray& parts);

// The value kind the format check left in the item; 0 for no item.
inline quint32 KeptValueKind(const CMSF_Profile_ItemInfo* pItem)
{
    return pItem ? pItem->m_dwValueKind : quint32(VALUEKIND_NONE);
}

// The member's own item of the type has exactly this value text.
bool OwnItemIs(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, const QString& text);

// The member of a sequence entry ("SEQ part.member"), null when it names none.
CMSF_Profile_ElemInfo* RelatedMessageOf(CMSF_Profile_ItemInfo* pEntry);

// The member a list entry names; null for an entry of another kind.
CMSF_Profile_ElemInfo* EntryMember(CMSF_Profile_ItemInfo* pEntry);

// Adds the message with the member's standard inserts and the item type,
// followed by the extra inserts.
void ReportElem(CDeviceModelPlugin& plugin, unsigned id, const CMSF_Profile_ElemInfo* pElem, quint32 itemType,
                const QVariantList& extra = {});
void ReportItem(CDeviceModelPlugin& plugin, unsigned id, const CMSF_Profile_ItemInfo* pItem);

// Every own item of the member outside the allowed types must be empty; the
// others get the message at the item. False when one did.
bool CheckAllowedItems(CDeviceModelPlugin& plugin, unsigned id, const CMSF_Profile_ElemInfo* pElem,
                       std::initializer_list<quint32> allowed);

}  // namespace QordMessage

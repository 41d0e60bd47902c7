#pragma once
// Pieces the plain-network rules share: temporary items of the profile
// library's splitters, item lookup through a member's REF, device prefixes
// and the labels that message texts name.

#include "model/ProfileModel.h"
#include "plugins/device_model/common/MemberRules.h"

#include <QString>

namespace VortanRules {

// Temporary items of a splitter, freed on every way out.
struct CTempItems {
    CMSF_Profile_ItemArray items;
    CTempItems() = default;
    CTempItems(const CTempItems&) = delete;
    CTempItems& operator=(const CTempItems&) = delete;
    ~CTempItems() { DeleteItemInfoArray(items); }
};

// The member's own item of the type; else that of the member its REF names
// (an element reference, or the first entry of a list). A REF list without
// entry raises; a REF of another kind finds nothing.
inline const CMSF_Profile_ItemInfo* FindItemThroughRef(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    return FindMemberItem(pElem, itemType);
}
inline CMSF_Profile_ItemInfo* FindItemThroughRef(CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    return FindMemberItem(pElem, itemType);
}

QString SectionLabelOf(const CMSF_Profile_PartInfo* pPart);
QString SectionLabelOf(const CMSF_Profile_ElemInfo* pElem);
QString PartLabelOf(const CMSF_Profile_ElemInfo* pElem);

// Device prefixes compare exactly: "rx10" is no device.
bool IsBitDevice(const QString& text);   // "RX", "RY"
bool IsWordDevice(const QString& text);  // "RWr", "RWw"
// "RX", "RY", "RWr" or "RWw" of the text, empty for anything else.
QString DevicePrefix(const QString& text);

}  // namespace VortanRules

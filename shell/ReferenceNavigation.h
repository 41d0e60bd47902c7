#pragma once
// Where a reference item leads: the resolution behind the main frame's
// reference jumps and the reference texts, kept apart from the windows so
// that it can be asked without any.

#include <QString>
#include <QtGlobal>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;
class CMSF_Profile_PartInfo;
class CMSF_Profile_SectionInfo;

// The outcome of a resolution.
enum EREFERENCE_STATUS : int {
    REFERENCE_FOUND = 0,
    REFERENCE_NOT_NAVIGABLE = 1,  // a notation that names nothing to go to
    REFERENCE_NOT_FOUND = 2,      // a reference that leads nowhere
};

struct ST_REFERENCE_TARGET {
    quint32 dwValueKind = 0;
    CMSF_Profile_SectionInfo* pSection = nullptr;
    CMSF_Profile_PartInfo* pPart = nullptr;
    CMSF_Profile_ElemInfo* pElem = nullptr;  // null for the kinds that name a part
    // The designated item of kinds 12 and 16; it belongs to the profile.
    CMSF_Profile_ItemInfo* pItem = nullptr;
};

// Resolves the item's reference by its value kind. Exceptions on the way
// count as "not found".
int ResolveReferenceTarget(CMSF_Profile_ItemInfo* pItem, ST_REFERENCE_TARGET& target);

// Value kinds that name a part rather than an element.
bool IsPartReferenceKind(quint32 kind);
// Value kinds whose jump selects one cell rather than the whole row.
bool IsItemReferenceKind(quint32 kind);

// The text of the item's first value; empty when it has none.
QString GetItemValueText(const CMSF_Profile_ItemInfo* pItem);

#pragma once
// Where an item stands in the profile tree, and the element a label path
// names from there. The value and reference operations of the profile
// library share these; each answers null where a parent is missing.

#include "model/KeptContent.h"

#include <QString>
#include <QStringList>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;
class CMSF_Profile_PartInfo;
class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;

// Const from a const item.
const CMSF_Profile_PartInfo* OwnPart(const CMSF_Profile_ItemInfo& item);
CMSF_Profile_PartInfo* OwnPart(CMSF_Profile_ItemInfo& item);
const CMSF_Profile_SectionInfo* OwnSection(const CMSF_Profile_ItemInfo& item);
CMSF_Profile_SectionInfo* OwnSection(CMSF_Profile_ItemInfo& item);
const CMSF_Profile_ProfileData* OwnProfile(const CMSF_Profile_ItemInfo& item);
CMSF_Profile_ProfileData* OwnProfile(CMSF_Profile_ItemInfo& item);

// The element `labels` names: the last label in the part the labels before
// it name (none: the item's own part; one: a part of its own section; two:
// section and part), among what the profile file keeps. Null when anything
// is missing or there are more labels. Const from a const item.
const CMSF_Profile_ElemInfo* ResolveElemPath(const CMSF_Profile_ItemInfo& item, const QStringList& labels);
CMSF_Profile_ElemInfo* ResolveElemPath(CMSF_Profile_ItemInfo& item, const QStringList& labels);

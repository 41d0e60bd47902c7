#pragma once
// Where an item stands in the profile tree, and the element a label path
// names from there. The value and reference operations of the profile
// library share these; each answers null where a parent is missing.

#include <QString>
#include <QStringList>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;
class CMSF_Profile_PartInfo;
class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;

CMSF_Profile_PartInfo* OwnPart(const CMSF_Profile_ItemInfo& item);
CMSF_Profile_SectionInfo* OwnSection(const CMSF_Profile_ItemInfo& item);
CMSF_Profile_ProfileData* OwnProfile(const CMSF_Profile_ItemInfo& item);

// A section or part of a type this program does not know is named when its
// file is opened and left out by every save, and with it everything it holds.
// A reference leads only into what a save keeps: one that leads into such a
// place would not hold in the saved file. The check, too, judges only what
// these keep.
bool IsKeptSection(const CMSF_Profile_SectionInfo& section);
// The part's own type and its section's.
bool IsKeptPart(const CMSF_Profile_PartInfo& part);
// FindSection and FindPart among what a save keeps; null for a null parent
// and, for FindKeptPart, a section a save leaves out.
CMSF_Profile_SectionInfo* FindKeptSection(const CMSF_Profile_ProfileData* pProfile, const QString& label);
CMSF_Profile_PartInfo* FindKeptPart(const CMSF_Profile_SectionInfo* pSection, const QString& label);

// The element `labels` names: the last label in the part the labels before
// it name (none: the item's own part; one: a part of its own section; two:
// section and part), among what a save keeps. Null when anything is missing
// or there are more labels.
CMSF_Profile_ElemInfo* ResolveElemPath(const CMSF_Profile_ItemInfo& item, const QStringList& labels);

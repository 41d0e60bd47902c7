#pragma once
// What each kind of save keeps, decided here alone.
//
// The project file is the working document: it keeps every section and part
// of a type this program knows, wherever it stands, with every item. The
// profile file is the delivered form: a section holds only the part types of
// its own section type (no METHOD part in a BLOCK section, no CONDITION part
// in a COMM_IF section, never a SELECT or a replacement part), and a member
// only the items of the columns that file writes (no REMARK, a working note,
// and no LABEL item: the label is the member's attribute). The profile writer
// writes by these tables; the check judges only what the profile file keeps,
// and every reference resolves only into it. So a project that the check
// passes writes a file that passes its own check, and what the file leaves
// out gives no message.

#include <QString>
#include <QtGlobal>

#include <span>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;
class CMSF_Profile_PartInfo;
class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;

// ---- the project file

// Of a type this program knows. A section or part of another type is named
// when its file is opened and left out by every save, with all it holds.
bool IsKeptSection(const CMSF_Profile_SectionInfo& section);
// The part's own type and its section's.
bool IsKeptPart(const CMSF_Profile_PartInfo& part);

// ---- the profile file

// Section types in the order the profile file holds them.
std::span<const quint32> GetProfileFileSectionTypes();
// The part types the profile file holds in a section of the type, in the
// order it writes them; none for a type it does not hold.
std::span<const quint32> GetProfileFilePartTypes(quint32 sectionType);
// The item types written for each member of a part of the type, in the
// order they are written; none for CONDITION (its numbered columns, within
// the part's counts) and for a type the file does not hold.
std::span<const quint32> GetProfileFileItemTypes(quint32 partType);

bool IsInProfileFile(const CMSF_Profile_SectionInfo& section);
// Its type is one its section's file holds, in a section the file holds.
bool IsInProfileFile(const CMSF_Profile_PartInfo& part);
// The item goes out with its member: the item its column shows, of a column
// the file writes, in a part the file holds. (Whether it has text to write
// is the writer's concern; an empty item gives no message either way.)
bool IsInProfileFile(const CMSF_Profile_ElemInfo& elem, const CMSF_Profile_ItemInfo& item);
// The item the column of `itemType` shows (GetColumnItem), where the profile
// file writes that column for the element's part; else null.
CMSF_Profile_ItemInfo* GetProfileFileItem(const CMSF_Profile_ElemInfo& elem, quint32 itemType);

// The section or part of the label (compared ignoring case) among what the
// profile file holds, as a reader of that file finds it: the file groups the
// sections and a section's parts by type, so of two of one label the one of
// the type written first is found, and of one type the first. Null for a
// null parent and, for FindKeptPart, a section the file does not hold.
CMSF_Profile_SectionInfo* FindKeptSection(const CMSF_Profile_ProfileData* pProfile, const QString& label);
CMSF_Profile_PartInfo* FindKeptPart(const CMSF_Profile_SectionInfo* pSection, const QString& label);

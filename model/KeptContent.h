#pragma once
// What each kind of save keeps, decided here alone.
//
// The project file is the working document: it keeps every section and part
// of a type this program knows, wherever it stands, with every item. The
// profile file is the delivered form: a section holds only the part types of
// its own section type (no METHOD part in a BLOCK section, no CONDITION part
// in a COMM_IF section, never a SELECT or a replacement part), a member only
// the items of the columns that file writes (no REMARK, a working note, and
// no LABEL item: the label is the member's attribute), an item only its
// values with text, and an information part only its members whose DATA has
// text. CProfileFileContent makes that content from a project; the profile
// writer writes it, and the checks (the format's and every device model's)
// judge it, so every lookup a rule makes finds only what the file holds.
// An export that passes writes a file that passes its own check, and a file
// that passes its own check is never refused at export.

#include "model/ProfileModel.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <span>
#include <utility>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;
class CMSF_Profile_PartInfo;
class CMSF_Profile_SectionInfo;
class CContentNodes;

// ---- the project file

// Of a type this program knows. A section or part of another type is named
// when its file is opened and left out by every save, with all it holds.
bool IsInProjectFile(const CMSF_Profile_SectionInfo& section);
// The part's own type and its section's.
bool IsInProjectFile(const CMSF_Profile_PartInfo& part);
// Every part of the section that a project save keeps under the label
// (compared ignoring case), of any type, in section order; none for a
// section no save keeps. A const section's parts come const.
template <class TSection>
    requires std::same_as<std::remove_const_t<TSection>, CMSF_Profile_SectionInfo>
QList<LikeConst<TSection, CMSF_Profile_PartInfo>*> FindProjectFilePartsOfLabel(TSection* pSection, const QString& label);
// The first of them of the type; null when there is none.
const CMSF_Profile_PartInfo* FindProjectFilePart(const CMSF_Profile_SectionInfo* pSection, const QString& label,
                                                 quint32 dwPartType);
template <ChangeableNodeOf<CMSF_Profile_SectionInfo> TSection>
CMSF_Profile_PartInfo* FindProjectFilePart(TSection* pSection, const QString& label, quint32 dwPartType)
{
    return AsChangeable(FindProjectFilePart(static_cast<const TSection*>(pSection), label, dwPartType));
}
// Section types in the order the project file holds them (the profile
// file's order): a section read behind one of a type written after its own
// is moved ahead by a save, and the open names it.
std::span<const quint32> GetProjectFileSectionTypes();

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
const CMSF_Profile_ItemInfo* GetProfileFileItem(const CMSF_Profile_ElemInfo& elem, quint32 itemType);
CMSF_Profile_ItemInfo* GetProfileFileItem(CMSF_Profile_ElemInfo& elem, quint32 itemType);
// FILE, DEVICE, BLOCK or COMM_IF information.
bool IsInfoPartType(quint32 partType);
// A member of an information part whose DATA has no text: the profile file
// leaves it out with all it holds.
bool IsLeftOutInfoMember(const CMSF_Profile_ElemInfo& elem);

// The section or part of the label (compared ignoring case) among what the
// profile file holds, as a reader of that file finds it: the file groups the
// sections and a section's parts by type, so of two of one label the one of
// the type written first is found, and of one type the first. Null for a
// null parent and, for FindProfileFilePart, a section the file does not hold.
// A const parent's section or part comes const.
const CMSF_Profile_SectionInfo* FindProfileFileSection(const CMSF_Profile_ProfileData* pProfile, const QString& label);
template <ChangeableNodeOf<CMSF_Profile_ProfileData> TProfile>
CMSF_Profile_SectionInfo* FindProfileFileSection(TProfile* pProfile, const QString& label)
{
    return AsChangeable(FindProfileFileSection(static_cast<const TProfile*>(pProfile), label));
}
const CMSF_Profile_PartInfo* FindProfileFilePart(const CMSF_Profile_SectionInfo* pSection, const QString& label);
template <ChangeableNodeOf<CMSF_Profile_SectionInfo> TSection>
CMSF_Profile_PartInfo* FindProfileFilePart(TSection* pSection, const QString& label)
{
    return AsChangeable(FindProfileFilePart(static_cast<const TSection*>(pSection), label));
}
// The member of the label (compared ignoring case) that a reader of the
// profile file finds in the part: of an information part, only one whose
// DATA has text, since the file leaves the others out. Null for a null part.
// A const part's member comes const; a part not built yet is built first.
const CMSF_Profile_ElemInfo* FindProfileFileElem(const CMSF_Profile_PartInfo* pPart, const QString& label);
template <ChangeableNodeOf<CMSF_Profile_PartInfo> TPart>
CMSF_Profile_ElemInfo* FindProfileFileElem(TPart* pPart, const QString& label)
{
    return AsChangeable(FindProfileFileElem(static_cast<const TPart*>(pPart), label));
}

// ---- the profile file's content, made here alone

// The header fields of source (every field but the section list and what
// the reader did not read) into target.
void CopyProfileHeader(const CMSF_Profile_ProfileData& source, CMSF_Profile_ProfileData& target);

// A profile that lists parts it does not own: its sections are its own,
// every part in them belongs to another profile, or to whoever made this
// one, and outlives it. Its type says so, so that no part is told apart by
// its parent: a road's profile of the files it writes (core/ProfileFileRoad.h)
// lists the project's parts in their places beside its own retyped copies,
// and deletes none of them.
class CPartsListingProfile final : public CMSF_Profile_ProfileData
{
public:
    using CMSF_Profile_ProfileData::CMSF_Profile_ProfileData;
    ~CPartsListingProfile();
    CPartsListingProfile(const CPartsListingProfile&) = delete;
    CPartsListingProfile& operator=(const CPartsListingProfile&) = delete;
};


// What the profile file leaves out that has text: a whole part of a type its
// section's file does not hold (bWholePart), or an item of a member the file
// writes that no written column takes (bColumnTaken: a second item of a
// column, whose first is written). Told in words, never by a pointer into
// the project, since whoever is handed the content sees this.
struct ST_PROFILE_FILE_LEFT_OUT {
    // `section "S", part "P"` for a part; for an item as DescribeItemPlace
    // (model/ProfileXmlWriter.h) tells it.
    QString strPlace;
    bool bWholePart = false;
    bool bColumnTaken = false;
    // The part's second label, not the part (bWholePart).
    bool bPartLabel2 = false;
};

// The profile a content holds: what the file holds, never a project. Its own
// type, so that a check's state that holds a content's profile cannot be
// given the project, nor the project taken for it.
class CProfileFileProfile final : public CMSF_Profile_ProfileData
{
public:
    using CMSF_Profile_ProfileData::CMSF_Profile_ProfileData;
};

// Whether infoParts holds madeFrom's information parts themselves and
// nothing else: a section for each of madeFrom's, in its order, of its
// label, comment and type, under the same header, each holding the very
// parts of an information type madeFrom's section lists, in their order.
bool HoldsInfoPartsOf(const CMSF_Profile_ProfileData& infoParts, const CMSF_Profile_ProfileData& madeFrom);

// The profile file's content, made from a project exactly as the file will
// hold it: its sections and their parts in the file's order, the members it
// writes (no member of an information part whose DATA has no text), and in
// each member only the items of written columns that have text, each with
// only its values that have text, named as the file names them. The writer
// writes this and nothing else; the checks judge this and nothing else, so
// that what the file leaves out gives no message, and every lookup a rule
// makes finds only what the file holds. Each member keeps its project row in
// m_dwRowNumber, so a message leads to the project's row; labels, part types
// and item types are the project's. The maker writes what the checks read:
// every item's value kind is classified (the device-model rules read the
// kind an item holds) and each member MadeFrom() holds that the file leaves
// out is numbered with its row in its part, so that no check writes either
// into the content it is handed. (An item's value methods still keep their
// working value in the item: GetValueKind, ExpandMacroValue and the
// reference resolvers are not const yet.)
class CProfileFileContent
{
public:
    // pLeftOut, when given, receives LeftOut(). madeFrom is the project, or
    // the profile a road made of it for one file (core/ProfileFileRoad.h),
    // a CPartsListingProfile: the road's own copies of the information
    // parts, retyped and stamped as the file holds them, beside the
    // project's other parts, which it only lists. madeFrom must outlive the
    // content. Nothing the content hands out leads to the project: its own
    // profile and MadeFrom() are copies, or the road's own parts, so that
    // whoever is handed the content (every plug-in is, read-only) cannot
    // reach the project through it.
    //
    // pInfoParts, when given, is a profile of madeFrom's information parts
    // themselves, not copies: the road's own retyped and stamped parts,
    // each in a section like its own and leading nowhere else. When it
    // holds exactly the information parts madeFrom lists (HoldsInfoPartsOf),
    // the content takes it as MadeFrom() instead of copying those parts a
    // second time; it must then outlive the content. Otherwise they are
    // copied, as without it.
    explicit CProfileFileContent(const CMSF_Profile_ProfileData& madeFrom,
                                 QList<ST_PROFILE_FILE_LEFT_OUT>* pLeftOut = nullptr,
                                 CMSF_Profile_ProfileData* pInfoParts = nullptr);
    ~CProfileFileContent();
    CProfileFileContent(const CProfileFileContent&) = delete;
    CProfileFileContent& operator=(const CProfileFileContent&) = delete;

    // The content's own profile. Only its maker changes it (the stamps); a
    // plug-in is handed the content const, and reads it through the
    // model's const accessors (Sections(), Parts(), Elems(), Items()).
    CProfileFileProfile& Profile() { return *m_pProfile; }
    const CProfileFileProfile& Profile() const { return *m_pProfile; }
    // What the file leaves out that has text, in the order the writer meets
    // it (pLeftOut of the constructor receives the same).
    const QList<ST_PROFILE_FILE_LEFT_OUT>& LeftOut() const { return m_arrLeftOut; }
    // The information parts of the profile the content was made from,
    // whole, each in a section like its own: the members the file leaves
    // out among them (they are judged there). Under a road, the road's
    // retyped and stamped parts: the road's own profile of them where it
    // gave one, else a copy of the content's own (the other parts are not
    // copied: a check would hold the project twice); only the content's
    // maker changes it (the stamps).
    CMSF_Profile_ProfileData& MadeFrom() { return *m_pMadeFrom; }
    const CMSF_Profile_ProfileData& MadeFrom() const { return *m_pMadeFrom; }
    // A profile of its own for a plug-in that takes no content: MadeFrom()
    // whole, every section and part copied, loaded, its parents its own.
    // What a plug-in does to it, it does to the copy alone.
    std::unique_ptr<CMSF_Profile_ProfileData> CopyMadeFrom() const;
    // The information part of MadeFrom() a part of the content was made
    // from; null for a part of another type or of another profile.
    const CMSF_Profile_PartInfo* ProjectPart(const CMSF_Profile_PartInfo* pContentPart) const;
    // The member of the label (ignoring case) in the part the content part
    // was made from, which the profile file leaves out (an information
    // member whose DATA has no text); null when that part holds none.
    const CMSF_Profile_ElemInfo* LeftOutMember(const CMSF_Profile_PartInfo* pContentPart, const QString& label) const;

private:
    const CMSF_Profile_ProfileData& m_madeFrom;
    // The copies of the information parts, when the content made them.
    std::unique_ptr<CMSF_Profile_ProfileData> m_pOwnMadeFrom;
    // m_pOwnMadeFrom, or the profile of them the content was given.
    CMSF_Profile_ProfileData* m_pMadeFrom = nullptr;
    std::unique_ptr<CProfileFileProfile> m_pProfile;
    // The members and items of m_pProfile, made in blocks: its parts list
    // them and own none (nobody adds one to the content, nor deletes one).
    // Declared after the profile, so gone before it.
    std::unique_ptr<CContentNodes> m_pNodes;
    QList<ST_PROFILE_FILE_LEFT_OUT> m_arrLeftOut;
    // Content information part, the part of MadeFrom() it was made from; in
    // the content's order.
    QList<std::pair<const CMSF_Profile_PartInfo*, CMSF_Profile_PartInfo*>> m_arrPartOrigins;

    // The part of m_pMadeFrom the content part was made from; null for none.
    CMSF_Profile_PartInfo* OriginOf(const CMSF_Profile_PartInfo* pContentPart) const;
};

#pragma once
// Which member and which value of an information part stand for a header
// member wherever one is asked for: the header, the tree's caption, the
// proposed file name, the date stamps and the archive's names all take them
// from here, so that none of them shows a value the profile file does not
// hold or another place reads otherwise.

#include "model/NodeList.h"

#include <QString>
#include <QtGlobal>

class CMSF_Profile_ProfileData;
class CMSF_Profile_PartInfo;
class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;

// The label of the extra DEVICE_INFO parts that stand beside the main one
// (the program's string 62068 reads the same); no header member is read
// from them.
inline constexpr char kExtraDeviceInfoLabel[] = "DeviceInfoReplace";

// Of the part's members of the label (any letter case), the first whose
// DATA has text, as the profile file holds only those; where none has, the
// first of the label. Null for a null part and where the part holds no
// member of the label.
CMSF_Profile_ElemInfo* FindInfoMember(CMSF_Profile_PartInfo* pPart, const QString& label);

// The header member of the label, the one the profile file holds: of the
// parts of the type in every section of the type, in the file's order
// (extra DEVICE_INFO parts left out), the first member of the label whose
// DATA has text (FindProfileFileElem); where none has, the first member of
// the label in that order, so that a stamp has a place to go. Null where no
// part holds one. A const profile's member comes const.
const CMSF_Profile_ElemInfo* FindHeaderMember(const CMSF_Profile_ProfileData* pProfile, quint32 dwSectionType,
                                              quint32 dwPartType, const QString& label);
template <ChangeableNodeOf<CMSF_Profile_ProfileData> TProfile>
CMSF_Profile_ElemInfo* FindHeaderMember(TProfile* pProfile, quint32 dwSectionType, quint32 dwPartType,
                                        const QString& label)
{
    return AsChangeable(FindHeaderMember(static_cast<const TProfile*>(pProfile), dwSectionType, dwPartType, label));
}

// The first part header members are read from: of the type, in a section
// of the type, in the file's order (extra DEVICE_INFO parts left out). Null
// where no section of the type holds one: the header has no such part.
// A const profile's part comes const.
const CMSF_Profile_PartInfo* FindHeaderPart(const CMSF_Profile_ProfileData* pProfile, quint32 dwSectionType,
                                            quint32 dwPartType);
template <ChangeableNodeOf<CMSF_Profile_ProfileData> TProfile>
CMSF_Profile_PartInfo* FindHeaderPart(TProfile* pProfile, quint32 dwSectionType, quint32 dwPartType)
{
    return AsChangeable(FindHeaderPart(static_cast<const TProfile*>(pProfile), dwSectionType, dwPartType));
}

// The value of a member's DATA that counts: the first with text, as the
// profile file holds only those; where none has text, the first. -1 for a
// null item and one without values.
qsizetype InfoValueIndex(const CMSF_Profile_ItemInfo* pData);

// The text of that value of the member's DATA; empty for a null member,
// one without DATA and one whose values are all empty.
QString InfoMemberText(const CMSF_Profile_ElemInfo* pElem);

// The text of the header member of the label (FindHeaderMember, then
// InfoMemberText); empty where none is held.
QString HeaderMemberText(const CMSF_Profile_ProfileData* pProfile, quint32 dwSectionType, quint32 dwPartType,
                         const QString& label);

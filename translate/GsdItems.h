#pragma once
// Small edits of the new profile that every GSD conversion pass makes.

#include <QString>
#include <QStringList>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;
class CMSF_Profile_PartInfo;
class CMSF_Profile_SectionInfo;
class CTranslateGSDFile;

// Adds an item with the values "in place": it takes the position of the
// element's item of the same type, which is deleted, or is appended.
CMSF_Profile_ItemInfo* SetGsdItem(CMSF_Profile_ElemInfo* pElem, quint32 dwItemType, const QStringList& values,
                                  quint32 dwDataKind = 0);
// Removes and deletes the element's first item of the type, if any.
void DeleteGsdItem(CMSF_Profile_ElemInfo* pElem, quint32 dwItemType);

// A new empty part in the section, appended, or inserted at nPosition when
// that is not negative. Without a section the conversion cannot place the
// part: status 2 and null.
CMSF_Profile_PartInfo* AddGsdPart(CTranslateGSDFile& translator, CMSF_Profile_SectionInfo* pSection,
                                  const QString& label, quint32 dwPartType, int nPosition = -1);
// A new element appended to the part.
CMSF_Profile_ElemInfo* AddGsdElem(CMSF_Profile_PartInfo* pPart, const QString& label);
// The part's element with the label (without regard to case), or a new one.
CMSF_Profile_ElemInfo* FindOrAddGsdElem(CMSF_Profile_PartInfo* pPart, const QString& label);

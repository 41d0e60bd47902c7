#pragma once
// The frame of the EDS conversion: the order in which the new profile's
// sections and parts are filled, how parts, elements and items are made and
// attached, and which value maker serves an item.

#include "translate/EdsConvertContext.h"

#include <QString>

#include <span>

class CEDSFileReader;
class CMSF_Profile_ElemInfo;
class CMSF_Profile_PartInfo;
class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;

struct ST_EDS_ELEM_KIND;

// Builds the element(s) of one EDS entry number into the part.
using PFN_EdsElementBuilder = int (*)(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart,
                                      const ST_EDS_ELEM_KIND& kind, qint64 llNumber);
// Adds the elements of a new part.
using PFN_EdsPartFiller = int (*)(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart);

// One element kind of a converted part: its name prefix (also the key the
// value makers go by), the EDS entries it is made from and its items.
struct ST_EDS_ELEM_KIND {
    EEDS_ELEM_TYPE eKind;
    const char* keywordText;
    EEDS_SECTION_ALL eSection;
    EEDS_ENTRY_ALL eEntry;
    std::span<const quint32> items;
    PFN_EdsElementBuilder pfnBuilder;  // null: the common element builder
};

int ConvertEdsToProfile(CMSF_Profile_ProfileData* pProfile, CEDSFileReader* pReader, CEDSConvertContext* pContext);
int ConvertDeviceSection(CEDSConvertContext* pContext);
int ConvertCommIfSection(CEDSConvertContext* pContext);
int ConvertBlockSection(CEDSConvertContext* pContext);

int FillInfoElement(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pInfoPart, EEDS_ELEM_TYPE eKind);
int AddConvertedPart(CEDSConvertContext* pContext, CMSF_Profile_SectionInfo* pSection, const QString& label,
                     quint32 dwPartType, PFN_EdsPartFiller pfnFiller);
// Runs the entry loop of each kind in order; 53 when no kind found anything.
int FillPartByKinds(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart,
                    std::span<const ST_EDS_ELEM_KIND> kinds);
int RunEntryLoop(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart, const ST_EDS_ELEM_KIND& kind);
int BuildConvertedElement(CEDSConvertContext* pContext, CMSF_Profile_PartInfo* pPart, const ST_EDS_ELEM_KIND& kind,
                          qint64 llNumber);

int AddConvertedItem(CEDSConvertContext* pContext, CMSF_Profile_ElemInfo* pElem, quint32 dwItemType,
                     quint32 dwSectionType, quint32 dwPartType, const QString& text, qint64 llNumber);
// Stores a value the caller composed, as it stands: field texts go in
// through UnquoteText once, since a second pass would take a quote that
// the file escaped for a delimiter. Always 1.
int AddPlainItem(CEDSConvertContext* pContext, CMSF_Profile_ElemInfo* pElem, quint32 dwItemType,
                 const QString& value);
int MakeItemValue(CEDSConvertContext* pContext, quint32 dwItemType, quint32 dwSectionType, quint32 dwPartType,
                  const QString& text, qint64 llNumber, int& nDataKind, QString& value);

// "<keyword text><number>", the name of an element made from an entry.
QString MakeEdsElementName(const QString& keywordText, qint64 llNumber);

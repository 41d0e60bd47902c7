#pragma once
// The translator of GSD device descriptions. It keeps no parse tree: Parse
// only checks the mandatory keywords, and each conversion pass reads the
// file again from its first line.

#include "translate/Translate.h"

#include <QMap>
#include <QString>
#include <QStringList>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_PartInfo;
class CMSF_Profile_SectionInfo;

// A parameter definition ("ExtUserPrmData" block) as the reference pass needs it.
struct _ST_BLOCKPARA_ELEM_INFO {
    QString strBit;                             // first bit of a Bit/BitArea type, else empty
    CMSF_Profile_ElemInfo* pElem = nullptr;     // owned by the profile
};

// A text list of diagnosis bits: the radix its codes are written in.
struct _ST_ENUMPART_INFO {
    int nRadix = 10;
    CMSF_Profile_PartInfo* pPart = nullptr;     // owned by the profile
};

// The reference line that created a "CommIfParameter" element.
struct _ST_ELEM_BASIC_INFO {
    QString strOffset;
    QString strReference;
};

class CTranslateGSDFile final : public CTranslate
{
public:
    CTranslateGSDFile();
    ~CTranslateGSDFile() override;

    int Parse() override;
    int Convert(CMSF_Profile_ProfileData* pProfile) override;

    // A pass over the file: BeginPass, then ReadLogicalLine while IsInputGood.
    void BeginPass();
    bool IsInputGood();
    // One physical line, decoded; false when nothing is left.
    bool ReadTextLine(QString& line);

    // The passes report a conversion problem here.
    void SetStatus(int status) { m_nStatus = status; }

    // What the conversion collects; the passes read and fill these directly.
    QString m_strVendorName;
    QString m_strModelName;
    QString m_strBitmapFile;
    QStringList m_arrInfoTexts;
    // Keyed by the reference number as written: 1 and 0x01 are different.
    QMap<QString, _ST_BLOCKPARA_ELEM_INFO> m_mapParameters;
    // Keyed by the diagnosis-bit keyword without its "_Help" ending.
    QMap<QString, _ST_ENUMPART_INFO> m_mapDiagnosisLists;
    // Keyed by the "CommIfParameter" element's label.
    QMap<QString, _ST_ELEM_BASIC_INFO> m_mapCommIfParameters;
    CMSF_Profile_SectionInfo* m_pCommIfSection = nullptr;
    CMSF_Profile_SectionInfo* m_pBlockSection = nullptr;

private:
    void DecideTextEncoding();

    int m_nTextEncoding = 0;  // decided at the first pass
};

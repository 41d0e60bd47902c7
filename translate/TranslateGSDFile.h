#pragma once
// The translator of GSD device descriptions. It keeps no parse tree: Parse
// only checks the mandatory keywords, and each conversion pass reads the
// file again from its first line.

#include "translate/Translate.h"

#include <QList>
#include <QMap>
#include <QPair>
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

// Kinds of what the file holds and the conversion leaves out; each kind
// (and keyword) gets one line in the output pane.
enum : int {
    GSD_LEFT_OUT_DIAGNOSIS_TEXT = 1,  // diagnosis texts of a keyword that is not converted
    GSD_LEFT_OUT_MODULE_PARAMETER = 2,  // definitions that only references inside modules place
    // lines whose quoted text could only be read with plain quotes: a
    // backslash before a quote had to end it, and the text keeps the backslash
    GSD_LEFT_OUT_QUOTED_TEXT = 3,
    // lines whose quoted text holds a plain quote after which no quote
    // clearly ends it: the text was cut at that quote
    GSD_LEFT_OUT_STRAY_QUOTE = 4,
    // lines whose keyword takes one text but that read as more values: the
    // first was kept
    GSD_LEFT_OUT_VALUES_PAST_TEXT = 5,
    // modules; items: their names, quoted. The passes read some lines
    // inside modules as they read them outside (arrTaken names their keywords).
    GSD_LEFT_OUT_MODULE = 6,
    GSD_LEFT_OUT_KEYWORD = 7,  // lines of a keyword that no pass reads
};

struct ST_GSD_LEFT_OUT {
    int nKind = 0;
    QString strKeyword;     // as the keyword table spells it; empty where the kind has none
    QStringList arrItems;   // what was left out, where the kind names each one
    QStringList arrTaken;   // modules: the keywords of lines inside them that were converted
    int nCount = 0;
    int nFirstLine = 0;     // where the first one stands in the file, counted from 1
    // Where the output pane's line leads: an element, or else a part. They
    // belong to the profile being filled.
    CMSF_Profile_PartInfo* pPart = nullptr;
    CMSF_Profile_ElemInfo* pElem = nullptr;
};

class ITranslateOutput;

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
    // The number of the physical line where the logical line read last
    // began, counted from 1 in every pass.
    int GetLineNumber() const { return m_nLogicalLine; }
    void BeginLogicalLine() { m_nLogicalLine = m_nLinesRead + 1; }

    // The passes report a conversion problem here.
    void SetStatus(int status) { m_nStatus = status; }
    // Something the file holds that the conversion leaves out, or reads in
    // a way the file may not mean: the output pane says what. Only a text
    // the conversion takes but had to cut ends the import with the warning;
    // what it does not take at all leaves a complete conversion complete.
    void NoteLeftOut(const ST_GSD_LEFT_OUT& what);
    // SplitGsdValues on the logical line read last; a line that must be
    // read with plain quotes, whose quoted text was cut at a stray quote,
    // or whose one text came apart into several values, is noted. Each
    // pass splits the lines of its own keywords only, so no line is split
    // twice.
    void SplitValues(const QString& line, QStringList& values);
    // Where the lines of noted quoted texts lead: the element made from
    // the logical line read last; or, with a keyword, the element that the
    // lines of that keyword fill (an information member).
    void PlaceQuotedText(CMSF_Profile_ElemInfo* pElem);
    void PlaceQuotedText(const QString& keyword, CMSF_Profile_ElemInfo* pElem);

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
    // The reference numbers that lines inside modules name, with the line
    // of the first such reference, in file order.
    QList<QPair<QString, int>> m_arrModuleReferences;
    CMSF_Profile_SectionInfo* m_pCommIfSection = nullptr;
    CMSF_Profile_SectionInfo* m_pBlockSection = nullptr;

private:
    void DecideTextEncoding();
    void NoteQuotedText(int nKind, const QString& line);
    void ReportLeftOut();

    int m_nTextEncoding = 0;  // decided at the first pass
    int m_nLinesRead = 0;     // physical lines of the current pass
    int m_nLogicalLine = 0;
    QList<ST_GSD_LEFT_OUT> m_arrLeftOut;
    ITranslateOutput* m_pOutput = nullptr;
};

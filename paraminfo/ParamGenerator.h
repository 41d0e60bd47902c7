#pragma once
// Turns the parameter rows into the generated parameter-information parts:
// group parts, the block-parameter part, structure and enumeration parts.

#include "model/AddPartInfo.h"
#include "paraminfo/LabelIndex.h"
#include "paraminfo/ParamRecords.h"

#include <QSet>

#include <functional>

class IEditorFrame;

// Appends an item with one value; an empty text adds nothing.
void AddTextItem(CMSF_Profile_ElemInfo* pElem, quint32 dwDataKind, quint32 dwItemType, QString text);

// Where the numbering of a part's blanks stands: the first number its
// blanks may lack, the members looked at and the blank numbers among them.
struct ST_BLANK_NUMBERING {
    int nFirstFree = 1;
    qsizetype nSeen = 0;
    QSet<int> numbers;
};

// Fills the words between one parameter's end and the next address with
// blank elements, numbered from the first number no member of the part
// bears as a blank's label. With pNumbering, for a part that only gained
// members at its end since the numbering was last given, only the new
// members are looked at.
void AddBlankElements(CMSF_Profile_PartInfo* pPart, quint32 dwAddress, quint32 dwNextAddress, qint32 nWords,
                      QString strCategory, ST_BLANK_NUMBERING* pNumbering = nullptr);

// 16-bit words the elements occupy; -1 for an unknown data type. A
// structure's part is found by findStruct (its label), given, or else by
// FindTypedPart in the section.
qint32 CountGroupWords(const CMSF_Profile_ElemArray& elems, CMSF_Profile_SectionInfo* pSection,
                       const std::function<CMSF_Profile_PartInfo*(const QString&)>& findStruct = {});

// A hexadecimal word address: blanks, optional "0x", digits; saturates at 32 bits.
quint32 ReadHexAddress(const QString& text);

// The texts the generation writes for a range's bounds and for a row's
// address: "[lower,upper]" and "0x" with eight upper-case digits.
QString RangeText(const QString& lower, const QString& upper);
QString AssignText(const QString& address);

class CParamGenerator
{
public:
    // The parts are added through commands that report to the frame; with
    // bDirect they are appended to their sections without a command or a
    // frame, for a trial run on copies that nobody sees.
    CParamGenerator(CParamRowSet& rows, IEditorFrame* pFrame, bool bDirect = false);

    // Generates everything from the rows; throws CInvalidArgException when
    // either section list is empty, when there is no frame, or when a part
    // could not be added.
    void WriteParamData();
    // Parts added through commands so far.
    int AddedPartCount() const { return m_nAddedParts; }

private:
    CMSF_Profile_PartInfo* CreatePart(CMSF_Profile_SectionInfo* pSection, const QString& name, quint32 dwPartType);
    CMSF_Profile_PartInfo* PrepareEnumPart(const QString& name);
    CMSF_Profile_PartInfo* UsePart(CMSF_Profile_SectionInfo* pSection, quint32 dwPartType, int nPattern,
                                   const QString& name, bool* pStop);
    void AppendEnumEntries(CMSF_Profile_PartInfo* pPart, const DialogEnumSet* pEnum, const QString& prefix);
    void AppendBlockElement(const QString& name, const QString& strName, const QString& strDataType,
                            const QString& strDefault, quint32 dwRangeKind, const QString& strRange,
                            const QString& strMinInc, const QString& strEngUnit, const QString& strComment);
    quint32 RowWords(_ST_PARAM_INFO& row);

    CParamRowSet& m_rows;
    IEditorFrame* m_pFrame;
    bool m_bDirect;
    CMSF_Profile_SectionInfo* m_pCommIf = nullptr;
    CMSF_Profile_SectionInfo* m_pBlock = nullptr;
    CMSF_Profile_PartInfo* m_pBlockData = nullptr;
    int m_nAddedParts = 0;
    // The enumeration parts of the BLOCK section while WriteParamData runs.
    CFirstByLabel<CMSF_Profile_PartInfo> m_enumParts;
};

#pragma once
// Turns the parameter rows into the generated parameter-information parts:
// group parts, the block-parameter part, structure and enumeration parts.

#include "model/AddPartInfo.h"
#include "model/LabelIndex.h"
#include "paraminfo/ParamRecords.h"

#include <QHash>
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

// What a generated part or member was made from, so that what the check
// says of it leads back to the grid: the row (an index in the rows) and,
// within it, the structure member and the enumeration entry.
enum : int {
    PARAM_MADE_ROW = 0,            // a row's group member (the interface parameter)
    PARAM_MADE_ROW_DATA = 1,       // a row's block member
    PARAM_MADE_BLANK = 2,          // a blank member filling the words after the row
    PARAM_MADE_MESSAGE = 3,        // a message or sequence of the row's group (nRow: its first row)
    PARAM_MADE_STRUCT_MEMBER = 4,  // a member of the row's structure part
    PARAM_MADE_MEMBER_DATA = 5,    // the block member of a structure member
    PARAM_MADE_ENUM_ENTRY = 6,     // an entry of the row's, or its structure member's, enumeration
    PARAM_MADE_PART = 7,           // a part made for the row (group, structure, enumeration)
};
struct ST_PARAM_MADE_BY {
    int nKind = PARAM_MADE_ROW;
    qsizetype nRow = -1;
    qsizetype nMember = -1;  // the structure member; -1 for the row's own
    qsizetype nEntry = -1;   // the enumeration entry; -1 for none
};
// By the part's or member's address.
using CParamMadeBy = QHash<const void*, ST_PARAM_MADE_BY>;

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
    // Where given, WriteParamData records there what made each part and
    // member it writes (the parts and members of later calls included).
    void RecordMadeBy(CParamMadeBy* pMadeBy) { m_pMadeBy = pMadeBy; }

private:
    CMSF_Profile_PartInfo* CreatePart(CMSF_Profile_SectionInfo* pSection, const QString& name, quint32 dwPartType);
    CMSF_Profile_PartInfo* PrepareEnumPart(const QString& name);
    CMSF_Profile_PartInfo* UsePart(CMSF_Profile_SectionInfo* pSection, quint32 dwPartType, int nPattern,
                                   const QString& name, bool* pStop);
    void AppendEnumEntries(CMSF_Profile_PartInfo* pPart, const DialogEnumSet* pEnum, const QString& prefix,
                           const ST_PARAM_MADE_BY& madeBy);
    void Made(const void* pNode, int nKind, qsizetype nRow, qsizetype nMember = -1, qsizetype nEntry = -1);
    CMSF_Profile_ElemInfo* AppendBlockElement(const QString& name, const QString& strName, const QString& strDataType,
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
    CParamMadeBy* m_pMadeBy = nullptr;
    // The enumeration parts of the BLOCK section while WriteParamData runs.
    CLabelIndex<CMSF_Profile_PartInfo> m_enumParts;
};

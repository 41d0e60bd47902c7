#pragma once
// The rows the parameter-information editor keeps while its dialogs are open,
// the holders of a row's range, structure and enumeration details, and the
// set of rows that generation and reading work on.

#include "core/DataType.h"
#include "model/ProfileModel.h"
#include "platform/ClipboardFormat.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

class DialogRangeSet;
class DialogStructSet;
class DialogEnumSet;
class IParamOwnerGrid;

// One enumeration entry.
struct _ST_ENUM_INFO {
    QString strCode;
    QString strName;
};

// One parameter. The row owns its detail objects: a copy of the row is a
// copy of its details too, and dropping the row drops them.
struct _ST_PARAM_INFO {
    _ST_PARAM_INFO();
    ~_ST_PARAM_INFO();
    _ST_PARAM_INFO(const _ST_PARAM_INFO& other);
    _ST_PARAM_INFO& operator=(const _ST_PARAM_INFO& other);
    _ST_PARAM_INFO(_ST_PARAM_INFO&& other) noexcept;
    _ST_PARAM_INFO& operator=(_ST_PARAM_INFO&& other) noexcept;

    QString strAddress;
    QString strDataType;
    QString strCategory;
    QString strName;
    QString strComment;
    QString strMinInc;
    QString strEngUnit;
    QString strDefault;
    qint32 nRangeFlag = 0;
    std::unique_ptr<DialogRangeSet> pRangeDlg;
    QString strRangeLower;
    QString strRangeUpper;
    qint32 nStructFlag = 0;
    std::unique_ptr<DialogStructSet> pStructDlg;
    qint32 nEnumFlag = 0;
    std::unique_ptr<DialogEnumSet> pEnumDlg;
    // The data type the row has apart from a structure: the one it shows,
    // and while it is a structure the one it gets back when it stops being
    // one. A command that keeps the row keeps it with the rest.
    QString strPlainDataType;
};

// One member of a structure parameter; owns its detail objects as a
// parameter row does. The range bounds and the enumeration entries are
// those objects' alone: the member keeps no copy of them to be kept in step.
struct _ST_STRUCT_INFO {
    _ST_STRUCT_INFO();
    ~_ST_STRUCT_INFO();
    _ST_STRUCT_INFO(const _ST_STRUCT_INFO& other);
    _ST_STRUCT_INFO& operator=(const _ST_STRUCT_INFO& other);
    _ST_STRUCT_INFO(_ST_STRUCT_INFO&& other) noexcept;
    _ST_STRUCT_INFO& operator=(_ST_STRUCT_INFO&& other) noexcept;

    QString strName;
    QString strDataType;
    QString strOffset;
    QString strDefault;
    QString strMinInc;
    QString strEngUnit;
    QString strComment;
    qint32 nRangeFlag = 0;
    std::unique_ptr<DialogRangeSet> pRangeDlg;
    qint32 nEnumFlag = 0;
    std::unique_ptr<DialogEnumSet> pEnumDlg;
    // The type and increment the member showed when its structure window
    // last opened. OK keeps an increment of a type that takes none only
    // while the member still shows both as it came: what the profile gave
    // the member is written back as it was, what an edit left behind goes.
    QString strOpenedDataType;
    QString strOpenedMinInc;
};

// One parameter group: consecutive rows of one category.
struct _ST_CATEGORY_INFO {
    qint32 nCount = 0;
    QString strCategory;
    qint32 nFirstRow = 0;  // grid row, i.e. row index + 1
};

// Detail kinds as stored numbers, and their caption texts in the grids.
enum : qint32 { DETAIL_NONE = 0, DETAIL_RANGE = 1, DETAIL_STRUCT = 2, DETAIL_ENUM = 3 };
inline constexpr unsigned IDS_DETAIL_RANGE = 63087;
inline constexpr unsigned IDS_DETAIL_STRUCT = 63093;
inline constexpr unsigned IDS_DETAIL_ENUM = 63094;
inline constexpr unsigned IDS_MEMBER_DETAIL_RANGE = 63104;
inline constexpr unsigned IDS_MEMBER_DETAIL_ENUM = 63111;
// Gives up a row's object of the detail kind, its flag with it; a member
// row has no structure.
template <class TRow>
void DropDetailObject(TRow& row, qint32 nKind)
{
    const auto drop = [](qint32& nFlag, auto& pObject) {
        pObject.reset();
        nFlag = 0;
    };
    if (nKind == DETAIL_RANGE) {
        drop(row.nRangeFlag, row.pRangeDlg);
    } else if (nKind == DETAIL_ENUM) {
        drop(row.nEnumFlag, row.pEnumDlg);
    } else if constexpr (requires { row.pStructDlg; }) {
        if (nKind == DETAIL_STRUCT)
            drop(row.nStructFlag, row.pStructDlg);
    }
}
// The row without its detail objects, its flags 0: what a row keeps of
// itself when a paste changes its detail kind.
template <class TRow>
void DropDetailObjects(TRow& row)
{
    for (qint32 nKind : {DETAIL_RANGE, DETAIL_STRUCT, DETAIL_ENUM})
        DropDetailObject(row, nKind);
}


// Texts of generated information (blank name, command sequences).
inline constexpr unsigned IDS_PINFO_BLANK_NAME = 63116;
inline constexpr unsigned IDS_PINFO_READ_COMMENT = 63117;
inline constexpr unsigned IDS_PINFO_READ_NAME = 63118;
inline constexpr unsigned IDS_PINFO_WRITE_COMMENT = 63119;
inline constexpr unsigned IDS_PINFO_WRITE_NAME = 63120;
inline constexpr unsigned IDS_PINFO_AUTO_NAME = 63121;
inline constexpr unsigned IDS_PINFO_AUTO_COMMENT = 63123;

// The text of one of the ids above: the resource module's when it has one,
// else the program's built-in text, so generation and reading always agree.
QString ParamInfoText(unsigned id);

// Detail kind (DETAIL_*) of a parameter-grid detail cell, by exact caption.
qint32 ParamDetailKind(const QString& cellText);
// The same for the structure grid's detail cell (none, range, enumeration).
qint32 MemberDetailKind(const QString& cellText);

// The clipboard format of the parameter and structure grids: both dialogs
// register the one name.
extern const QString ParamClipBoard;
extern const QString StructClipBoard;

// The 18 entries of the data-type columns, filled on first use.
extern std::vector<QString> g_vecDataTypeComboItemParam;
const std::vector<QString>& DataTypeComboItems();

// Where a check marks the cells it refuses: each dialog grid implements it
// (red background, white text), tests record it. Rows and columns count as
// the grid counts them, the header row and the number column included.
class IParamCellMarks
{
public:
    virtual ~IParamCellMarks() = default;
    virtual void MarkCell(int nRow, int nCol) = 0;
    // Back to white with black text, only where the cell is marked.
    virtual void ClearMark(int nRow, int nCol) = 0;
};

// What shows the data type of the rows whose details the holders below
// keep: the parameter dialog, or a structure holder (through its window
// while that is open). A holder refers to it as its parent.
class IParamOwnerGrid
{
public:
    virtual ~IParamOwnerGrid() = default;
    // Column 2 of grid row index + 1; empty when no grid shows the rows.
    virtual QString GetGridDataTypeText(qint32 index) const = 0;
    // Grid row index + 1 as a structure member shows it: its texts and
    // detail flags into member, whose objects stay as they are. False when
    // the grid shows no such member.
    virtual bool ReadShownMember(qint32 /*index*/, _ST_STRUCT_INFO& /*member*/) const { return false; }
};
// The data type the parent shows for row index; empty without a parent.
QString GetGridDataTypeText(const IParamOwnerGrid* pParent, qint32 index);

// Report modes of the holders' checks.
enum : int {
    PARAM_CHECK_INTERACTIVE = 0,  // marks and shows the message itself
    PARAM_CHECK_SILENT = 1,       // only hands the message back
};

// The range bounds of one row.
class DialogRangeSet
{
public:
    // A holder made with its parent alone stands for row 0.
    explicit DialogRangeSet(const IParamOwnerGrid* pParent = nullptr, qint32 nOwnerRow = 0);
    virtual ~DialogRangeSet() = default;
    // A copy has the same parent and values and is shown in no window.
    DialogRangeSet(const DialogRangeSet& other);
    DialogRangeSet& operator=(const DialogRangeSet&) = delete;

    // The modal run: 1 after OK, 0 after Cancel. The holder alone has no
    // window and answers 0.
    virtual int DoModal() { return 0; }
    // 1 when the bounds pass, else 0 with the message (shown in the
    // interactive form, handed back in the silent one). *pId gets the
    // message id of a failure when given.
    int CheckRange(int nReportMode, QString& message, unsigned* pId = nullptr);
    QString GetOwnerDataType() const;

    void SetLowerBound(const QString& text) { m_strLower = text; }
    void SetUpperBound(const QString& text) { m_strUpper = text; }
    QString GetLowerBound() const { return m_strLower; }
    QString GetUpperBound() const { return m_strUpper; }
    // Takes the bounds and the owning row number; the saved bounds stay.
    void CopyRange(const DialogRangeSet* pSource);
    // Remembers the bounds as they are when the range dialog opens, and
    // puts them back when it is cancelled.
    void SaveBounds();
    void RestoreBounds();

    const IParamOwnerGrid* m_pParent;
    qint32 m_nOwnerRow;
    QString m_strLower;
    QString m_strUpper;
    QString m_strSavedLower;
    QString m_strSavedUpper;
    // Row 1 of the range grid while the window is open.
    IParamCellMarks* m_pMarks = nullptr;
};

// The enumeration entries of one row or member.
class DialogEnumSet
{
public:
    // A holder made with its parent alone stands for row 0.
    explicit DialogEnumSet(const IParamOwnerGrid* pParent = nullptr, qint32 nOwnerRow = 0);
    virtual ~DialogEnumSet() = default;
    // A copy has the same parent and entries and is shown in no window.
    DialogEnumSet(const DialogEnumSet& other);
    DialogEnumSet& operator=(const DialogEnumSet&) = delete;

    virtual int DoModal() { return 0; }
    int CheckEnumList(int nReportMode, QString& message, unsigned* pId = nullptr);
    QString GetOwnerDataType() const;

    // Index checks throw CInvalidArgException.
    QString GetEntryName(qsizetype i) const;
    QString GetEntryCode(qsizetype i) const;
    void SetEntryName(qsizetype i, const QString& text);
    void SetEntryCode(qsizetype i, const QString& text);

    const IParamOwnerGrid* m_pParent;
    qint32 m_nOwnerRow;
    QList<_ST_ENUM_INFO> m_arrEntries;
    // The enumeration grid while the window is open.
    IParamCellMarks* m_pMarks = nullptr;
};

// The member rows of one structure parameter. It is the parent of its
// members' range and enumeration objects. While the structure window shows
// the members, their texts and detail kinds are its grid's and a member row
// keeps only its objects: the getters below read through the window then.
class DialogStructSet : public IParamOwnerGrid
{
public:
    explicit DialogStructSet(const IParamOwnerGrid* pParent = nullptr, qint32 nOwnerRow = -1);
    ~DialogStructSet() override = default;
    // A copy's members are copies whose details have the copy as parent
    // where they had the source; the copy is shown in no window.
    DialogStructSet(const DialogStructSet& other);
    DialogStructSet& operator=(const DialogStructSet&) = delete;

    virtual int DoModal() { return 0; }
    int CheckMemberRows(int nReportMode, QString& message, unsigned* pId = nullptr);
    QString GetGridDataTypeText(qint32 index) const override;

    QString GetMemberName(qsizetype i) const;
    QString GetMemberDataType(qsizetype i) const;
    QString GetMemberOffset(qsizetype i) const;
    QString GetMemberDefault(qsizetype i) const;
    QString GetMemberComment(qsizetype i) const;
    QString GetMemberMinInc(qsizetype i) const;
    QString GetMemberEngUnit(qsizetype i) const;
    // The bounds of the range the member has: its range object's while it
    // shows a range, else empty.
    QString GetMemberRangeLower(qsizetype i) const;
    QString GetMemberRangeUpper(qsizetype i) const;
    QString GetMemberEnumName(qsizetype i, qsizetype j) const;
    QString GetMemberEnumCode(qsizetype i, qsizetype j) const;

    void SetMemberName(qsizetype i, const QString& text);
    void SetMemberDataType(qsizetype i, const QString& text);
    void SetMemberOffset(qsizetype i, const QString& text);
    void SetMemberDefault(qsizetype i, const QString& text);
    void SetMemberMinInc(qsizetype i, const QString& text);
    void SetMemberEngUnit(qsizetype i, const QString& text);
    // The setters of texts are for a structure no window shows.
    void SetMemberComment(qsizetype i, const QString& text);
    // Into the member's range object, which it gets when it has none.
    void SetMemberRangeLower(qsizetype i, const QString& text);
    void SetMemberRangeUpper(qsizetype i, const QString& text);
    void CreateMemberEnumDialog(qsizetype i);
    void SetMemberEnumName(qsizetype i, qsizetype j, const QString& text);
    void SetMemberEnumCode(qsizetype i, qsizetype j, const QString& text);
    // The member's range object, made when it has none.
    DialogRangeSet& EnsureMemberRangeDialog(qsizetype i);

    // The last-lying member; computed once, then the stored copy.
    MemberPlacement GetLastMemberPlacement();
    // Member i's texts and detail flags without its objects, as the window
    // shows them while it is open.
    _ST_STRUCT_INFO GetMemberTexts(qsizetype i) const;

    const IParamOwnerGrid* m_pParent;
    qint32 m_nOwnerRow;
    QList<_ST_STRUCT_INFO> m_arrMembers;
    MemberPlacement m_stPlacement;
    // The structure grid while the window is open.
    IParamCellMarks* m_pMarks = nullptr;
    const IParamOwnerGrid* m_pShownGrid = nullptr;
};

// True when the row carries nothing: blank data type, no texts, no flags.
bool IsEmptyParamRow(const _ST_PARAM_INFO& row);

// The parameter rows with what generating and reading them needs: the
// dialog wraps one of these.
class CParamRowSet
{
public:
    CParamRowSet() = default;
    CParamRowSet(const CParamRowSet&) = delete;
    CParamRowSet& operator=(const CParamRowSet&) = delete;

    void DeleteParamRow(qsizetype i);
    // Rebuilds the groups from consecutive categories of the rows.
    void RebuildGroups();

    QList<_ST_PARAM_INFO> m_arrRows;
    QList<_ST_CATEGORY_INFO> m_arrGroups;
    QStringList m_arrEnumPartNames;   // enumeration parts read back
    QStringList m_arrGroupPartNames;  // group parts named by the messages
    CMSF_Profile_SectionArray m_arrCommIfSections;
    CMSF_Profile_SectionArray m_arrBlockSections;
    CMSF_Profile_PartInfo* m_pBlockDataPart = nullptr;
    CMSF_Profile_PartInfo* m_pMessageDataPart = nullptr;
    quint32 m_dwTypeCode = 0;
    int m_bAutoSetting = 0;
};

// 1 when a part of the first COMM_IF or BLOCK section bears a generated
// name that its part type may not carry.
// pLabel, when given, receives the label of the first such part, pPartType
// its type and pnPattern the part-name pattern it matches.
int HasMisplacedPInfoPart(const CMSF_Profile_SectionArray& commIfSections,
                          const CMSF_Profile_SectionArray& blockSections, QString* pLabel = nullptr,
                          quint32* pPartType = nullptr, int* pnPattern = nullptr);

// The first part of the section of that type whose label is the name, letter
// case ignored as the model's find ignores it: how the editor finds the parts
// it writes, so that a user's part of another type is never taken for one.
CMSF_Profile_PartInfo* FindTypedPart(const CMSF_Profile_SectionInfo* pSection, const QString& label,
                                     quint32 dwPartType);
// 1 when the name matches the part-name or generated-name pattern in any
// letter case: a label the model's finds cannot tell from a generated one.
int MatchPInfoPartNameAnyCase(const QString& name, int index);
int MatchPInfoAutoNameAnyCase(const QString& name, int index);
// A label that matches part-name pattern index in some letter case, spelled
// as the editor writes it ("pinfo_struct_p04" gives "PInfo_Struct_P04");
// the label itself when it does not match.
QString PInfoPartSpelling(const QString& label, int index);
// The part type the editor gives a part of part-name pattern index.
quint32 PInfoPartType(int index);
// The part-name patterns of the parts the editor writes into the first
// COMM_IF section (bCommIf) or the first BLOCK section.
std::span<const int> PInfoOwnPatterns(bool bCommIf);

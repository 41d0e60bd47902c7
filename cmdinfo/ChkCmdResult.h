#pragma once
// One finding of a command-information check and the table that gives every
// finding code its message string.

#include <QList>
#include <QString>
#include <QStringList>

// The code of a new record: no finding. A rule that cannot look at its rows
// leaves it as the check's status.
inline constexpr int CHKCMD_NO_FINDING = 0x10;
// The check's status once the list of findings is full.
inline constexpr int CHKCMD_LIST_FULL = 0x11;
inline constexpr int CHKCMD_MAX_RESULTS = 1000;

// Finding codes; what each stands for is the rule of the same name.
enum : int {
    CHKCMD_NO_COMMAND = 0x1002,
    CHKCMD_NO_REQUEST_DATA = 0x1003,
    CHKCMD_NO_MEMBERS = 0x1004,
    CHKCMD_NO_ENUM_ENTRIES = 0x1005,
    CHKCMD_ADDRESS_INCOMPLETE = 0x1006,
    CHKCMD_COMMAND_INCOMPLETE = 0x1007,
    CHKCMD_NO_FIRST_ADDRESS = 0x1008,
    CHKCMD_NO_FIXED_VALUE = 0x1009,
    CHKCMD_ARGUMENT_INCOMPLETE = 0x100A,
    CHKCMD_DATA_TOO_LONG = 0x100B,
    CHKCMD_MININC_WITHOUT_UNIT = 0x100C,
    CHKCMD_MININC_NOT_STEP = 0x100D,
    CHKCMD_NO_ARGUMENT = 0x100E,
    CHKCMD_NO_MEMBER = 0x100F,
    CHKCMD_NO_ENTRY = 0x1010,
    CHKCMD_BOUND_BOOL = 0x1012,
    CHKCMD_BOUND_HEX_PREFIX = 0x1013,
    CHKCMD_BOUND_HEX_FORM = 0x1014,
    CHKCMD_BOUND_DEC_PREFIX = 0x1015,
    CHKCMD_BOUND_DEC_FORM = 0x1016,
    CHKCMD_BOUND_RANGE = 0x1017,
    CHKCMD_BOUND_ORDER = 0x1018,
    CHKCMD_ADDRESS_COUNT = 0x101A,
    CHKCMD_MEMBER_INCOMPLETE = 0x101B,
    CHKCMD_OFFSET_FORM = 0x101C,
    CHKCMD_OFFSET_OVERLAP = 0x101D,
    CHKCMD_ENUM_CODE_BOOL = 0x1020,
    CHKCMD_ENUM_CODE_HEX_PREFIX = 0x1021,
    CHKCMD_ENUM_CODE_HEX_FORM = 0x1022,
    CHKCMD_ENUM_CODE_DEC_PREFIX = 0x1023,
    CHKCMD_ENUM_CODE_DEC_FORM = 0x1024,
    CHKCMD_ENUM_CODE_RANGE = 0x1025,
    CHKCMD_ADDRSET_INCOMPLETE = 0x1026,
    CHKCMD_ENTRY_INCOMPLETE = 0x102D,
    CHKCMD_ENTRY_CODE_BOOL = 0x102E,
    CHKCMD_ENTRY_CODE_HEX_PREFIX = 0x102F,
    CHKCMD_ENTRY_CODE_HEX_FORM = 0x1030,
    CHKCMD_ENTRY_CODE_DEC_PREFIX = 0x1031,
    CHKCMD_ENTRY_CODE_DEC_FORM = 0x1032,
    CHKCMD_ENTRY_CODE_RANGE = 0x1033,
    CHKCMD_BOUND_MISSING = 0x1035,
    CHKCMD_RANGESET_BOUND_MISSING = 0x1036,
    CHKCMD_ENTRY_CODE_TWICE = 0x1037,
};

// Texts in the program's string table besides the finding messages: the
// message of "no finding" and the two inserts of CHKCMD_ADDRESS_COUNT, which
// the read/write dialog's address-count field gives as well.
inline constexpr unsigned IDS_CHKCMD_NO_FINDING = 63459;
inline constexpr unsigned IDS_CHKCMD_ADDRESS_COUNT_RANGE = 63464;
inline constexpr unsigned IDS_CHKCMD_ADDRESS_COUNT_MISSING = 63465;

// The messages of a command row that lacks some of its fields, by the
// fields it lacks; 63506 names all three.
inline constexpr unsigned IDS_CHKCMD_COMMAND_NO_KIND = 62281;
inline constexpr unsigned IDS_CHKCMD_COMMAND_NO_NAME = 62282;
inline constexpr unsigned IDS_CHKCMD_COMMAND_NO_COMMENT = 62283;
inline constexpr unsigned IDS_CHKCMD_COMMAND_NO_KIND_NAME = 62284;
inline constexpr unsigned IDS_CHKCMD_COMMAND_NO_KIND_COMMENT = 62285;
inline constexpr unsigned IDS_CHKCMD_COMMAND_NO_NAME_COMMENT = 62286;
// Likewise for an argument, a structure member, an enumeration entry and an
// address row; the table's message names every field.
inline constexpr unsigned IDS_CHKCMD_ARGUMENT_NO_TYPE = 62289;
inline constexpr unsigned IDS_CHKCMD_ARGUMENT_NO_NAME = 62290;
inline constexpr unsigned IDS_CHKCMD_MEMBER_NO_TYPE = 62291;
inline constexpr unsigned IDS_CHKCMD_MEMBER_NO_NAME = 62292;
inline constexpr unsigned IDS_CHKCMD_MEMBER_NO_TYPE_NAME = 62293;
inline constexpr unsigned IDS_CHKCMD_MEMBER_NO_OFFSET = 62294;
inline constexpr unsigned IDS_CHKCMD_MEMBER_NO_TYPE_OFFSET = 62295;
inline constexpr unsigned IDS_CHKCMD_MEMBER_NO_NAME_OFFSET = 62296;
inline constexpr unsigned IDS_CHKCMD_ENTRY_NO_CODE = 62297;
inline constexpr unsigned IDS_CHKCMD_ENTRY_NO_NAME = 62298;
inline constexpr unsigned IDS_CHKCMD_ADDRSET_NO_LABEL = 62299;
inline constexpr unsigned IDS_CHKCMD_ADDRSET_NO_ADDRESS = 62300;

// One entry of the result table.
struct ST_CHKCMD_RESULT_ENTRY {
    qint32 nCode;
    quint32 dwStringId;
    quint8 byRowNumber;    // the row number is the message's first argument
    quint8 byInsertCount;  // inserts that follow it
};

// The result table, ended by the entry of CHKCMD_NO_FINDING.
const ST_CHKCMD_RESULT_ENTRY* GetChkCmdResultTable();
// The entry of a code; the end entry for a code the table does not hold.
const ST_CHKCMD_RESULT_ENTRY& FindChkCmdResultEntry(int code);

class CChkCmdResult
{
public:
    CChkCmdResult() = default;
    CChkCmdResult(const CChkCmdResult& other) = default;
    virtual ~CChkCmdResult();
    virtual CChkCmdResult& operator=(const CChkCmdResult& other);

    // Fills the record for a finding; 0 when the record is reset instead
    // (code CHKCMD_NO_FINDING, or inserts that do not match the table).
    // Without inserts (null) the record is kept whatever the table says.
    int Set(int code, int row, int column, const QStringList* pInserts = nullptr);
    // The finding's message: its string, formatted with the row number
    // (1-based) and the inserts where the table says so.
    QString GetText() const;
    // The message of a finding among others of its code and row: a row
    // that lacks some of its required fields (a command's kind, name and
    // comment; an argument's data type and name; a member's data type,
    // name and OFFSET; an entry's code and name; an address row's label
    // and address) has a finding for each, and the message names only
    // those. Any other finding's message is GetText().
    QString GetText(const QList<int>& rowColumns) const;
    QString GetFirstArgument() const;

    int GetCode() const { return m_nCode; }
    int GetRow() const { return m_nRow; }
    int GetColumn() const { return m_nColumn; }
    const QStringList& GetInserts() const { return m_arrInserts; }

private:
    void Reset();

    int m_nCode = CHKCMD_NO_FINDING;
    int m_nRow = -1;
    int m_nColumn = -1;
    QStringList m_arrInserts;
};

/*
 * Keeps one finding as a record and turns it into message text. Set looks the code up in a
 * constant table that says how many inserts the finding must carry, and GetText looks it up again
 * to choose the string and its arguments. A second table serves the GetText overload that words
 * the message by the exact set of fields a row lacks. Set has to run before either GetText, or the
 * text is that of no finding.
 */
#include "cmdinfo/ChkCmdResult.h"

#include "platform/MessageFormat.h"
#include "platform/StringTable.h"

#include <QVariantList>

namespace {

// The lookup stops at CHKCMD_NO_FINDING, so that entry must stay last and new codes go above it.
// The last number must equal the count of inserts the rule hands to Set, which otherwise drops the
// finding.
constexpr ST_CHKCMD_RESULT_ENTRY RESULT_TABLE[] = {
    {CHKCMD_NO_COMMAND, 63501, 0, 0},
    {CHKCMD_NO_REQUEST_DATA, 63502, 1, 0},
    {CHKCMD_NO_MEMBERS, 63503, 1, 0},
    {CHKCMD_NO_ENUM_ENTRIES, 63504, 1, 0},
    {CHKCMD_ADDRESS_INCOMPLETE, 63505, 0, 0},
    {CHKCMD_COMMAND_INCOMPLETE, 63506, 1, 0},
    {CHKCMD_NO_FIRST_ADDRESS, 63507, 0, 0},
    {CHKCMD_NO_FIXED_VALUE, 63508, 1, 0},
    {CHKCMD_ARGUMENT_INCOMPLETE, 63509, 1, 0},
    {CHKCMD_DATA_TOO_LONG, 63510, 0, 1},
    {CHKCMD_MININC_WITHOUT_UNIT, 63511, 1, 0},
    {CHKCMD_MININC_NOT_STEP, 63512, 1, 0},
    {CHKCMD_NO_ARGUMENT, 63513, 0, 0},
    {CHKCMD_NO_MEMBER, 63514, 0, 0},
    {CHKCMD_NO_ENTRY, 63515, 0, 0},
    {CHKCMD_BOUND_BOOL, 63516, 1, 0},
    {CHKCMD_BOUND_HEX_PREFIX, 63517, 1, 0},
    {CHKCMD_BOUND_HEX_FORM, 63518, 1, 0},
    {CHKCMD_BOUND_DEC_PREFIX, 63519, 1, 0},
    {CHKCMD_BOUND_DEC_FORM, 63520, 1, 0},
    {CHKCMD_BOUND_RANGE, 63521, 1, 2},
    {CHKCMD_BOUND_ORDER, 63522, 1, 0},
    {CHKCMD_ADDRESS_COUNT, 63523, 0, 1},
    {CHKCMD_MEMBER_INCOMPLETE, 63524, 1, 0},
    {CHKCMD_OFFSET_FORM, 63525, 1, 0},
    {CHKCMD_OFFSET_OVERLAP, 63526, 1, 1},
    {CHKCMD_ENUM_CODE_BOOL, 63528, 1, 1},
    {CHKCMD_ENUM_CODE_HEX_PREFIX, 63529, 1, 1},
    {CHKCMD_ENUM_CODE_HEX_FORM, 63530, 1, 1},
    {CHKCMD_ENUM_CODE_DEC_PREFIX, 63531, 1, 1},
    {CHKCMD_ENUM_CODE_DEC_FORM, 63532, 1, 1},
    {CHKCMD_ENUM_CODE_RANGE, 63533, 1, 3},
    {CHKCMD_ADDRSET_INCOMPLETE, 63534, 1, 0},
    {CHKCMD_ENTRY_INCOMPLETE, 63535, 1, 0},
    {CHKCMD_ENTRY_CODE_BOOL, 63536, 1, 0},
    {CHKCMD_ENTRY_CODE_HEX_PREFIX, 63537, 1, 0},
    {CHKCMD_ENTRY_CODE_HEX_FORM, 63538, 1, 0},
    {CHKCMD_ENTRY_CODE_DEC_PREFIX, 63539, 1, 0},
    {CHKCMD_ENTRY_CODE_DEC_FORM, 63540, 1, 0},
    {CHKCMD_ENTRY_CODE_RANGE, 63541, 1, 2},
    {CHKCMD_BOUND_MISSING, 63542, 1, 0},
    {CHKCMD_RANGESET_BOUND_MISSING, 63543, 0, 0},
    {CHKCMD_ENTRY_CODE_TWICE, 62354, 1, 1},
    {CHKCMD_NO_FINDING, IDS_CHKCMD_NO_FINDING, 0, 0},
};

}  // namespace

const ST_CHKCMD_RESULT_ENTRY* GetChkCmdResultTable()
{
    return RESULT_TABLE;
}

const ST_CHKCMD_RESULT_ENTRY& FindChkCmdResultEntry(int code)
{
    const ST_CHKCMD_RESULT_ENTRY* pEntry = RESULT_TABLE;
    // The end entry's code is tested first, so the walk cannot leave the table: 0x1011, which has
    // no entry, ends on CHKCMD_NO_FINDING.
    while (pEntry->nCode != CHKCMD_NO_FINDING && pEntry->nCode != code)
        ++pEntry;
    return *pEntry;
}

CChkCmdResult::~CChkCmdResult() = default;

CChkCmdResult& CChkCmdResult::operator=(const CChkCmdResult& other)
{
    m_nCode = other.m_nCode;
    m_nRow = other.m_nRow;
    m_nColumn = other.m_nColumn;
    m_arrInserts = other.m_arrInserts;
    return *this;
}

void CChkCmdResult::Reset()
{
    m_nCode = CHKCMD_NO_FINDING;
    m_nRow = -1;
    m_nColumn = -1;
    m_arrInserts.clear();
}

int CChkCmdResult::Set(int code, int row, int column, const QStringList* pInserts)
{
    m_nCode = code;
    m_nRow = row;
    m_nColumn = column;
    const ST_CHKCMD_RESULT_ENTRY& entry = FindChkCmdResultEntry(code);
    if (code == CHKCMD_NO_FINDING) {
        Reset();
        return 0;
    }
    if (entry.byInsertCount == 0 || !pInserts)
        return 1;
    m_arrInserts = *pInserts;
    // CHKCMD_ENUM_CODE_RANGE needs 3 inserts, so a list of 1 resets the record and gives 0.
    if (m_arrInserts.size() == entry.byInsertCount)
        return 1;
    // The rules that append a data type's limits rely on this: a value that
    // does not read gets no limits and so no finding.
    Reset();
    return 0;
}

QString CChkCmdResult::GetText() const
{
    const ST_CHKCMD_RESULT_ENTRY& entry = FindChkCmdResultEntry(m_nCode);
    const QString pattern = LoadResourceString(entry.dwStringId);
    if (!entry.byRowNumber && entry.byInsertCount == 0)
        return pattern;
    QVariantList arguments;
    // The row number goes in front and shifts the inserts: CHKCMD_OFFSET_OVERLAP at row 2 passes 3
    // and then its insert, while CHKCMD_DATA_TOO_LONG passes its insert first.
    if (entry.byRowNumber)
        arguments.append(m_nRow + 1);
    for (const QString& insert : m_arrInserts)
        arguments.append(insert);
    return FormatMessageText(pattern, arguments);
}

namespace {

// A row's required fields, by the code of the finding that names them, and
// the message for each set of them left empty: bit i stands for fields[i];
// 0 where the set is every field (the table's own message).
struct ST_REQUIRED_FIELDS {
    int nCode;
    // Column numbers as findings carry them; -1 marks an unused slot.
    int fields[3];
    // Indexed by the mask, so index 3 (the first two fields) comes before index 4 (the third
    // alone). Rows with two fields use only 0 to 3.
    unsigned ids[8];
};

constexpr ST_REQUIRED_FIELDS REQUIRED_FIELDS[] = {
    {CHKCMD_COMMAND_INCOMPLETE,
     {0, 1, 2},
     {0, IDS_CHKCMD_COMMAND_NO_KIND, IDS_CHKCMD_COMMAND_NO_NAME, IDS_CHKCMD_COMMAND_NO_KIND_NAME,
      IDS_CHKCMD_COMMAND_NO_COMMENT, IDS_CHKCMD_COMMAND_NO_KIND_COMMENT, IDS_CHKCMD_COMMAND_NO_NAME_COMMENT, 0}},
    {CHKCMD_ARGUMENT_INCOMPLETE, {0, 1, -1}, {0, IDS_CHKCMD_ARGUMENT_NO_TYPE, IDS_CHKCMD_ARGUMENT_NO_NAME, 0}},
    {CHKCMD_MEMBER_INCOMPLETE,
     {0, 1, 3},
     {0, IDS_CHKCMD_MEMBER_NO_TYPE, IDS_CHKCMD_MEMBER_NO_NAME, IDS_CHKCMD_MEMBER_NO_TYPE_NAME,
      IDS_CHKCMD_MEMBER_NO_OFFSET, IDS_CHKCMD_MEMBER_NO_TYPE_OFFSET, IDS_CHKCMD_MEMBER_NO_NAME_OFFSET, 0}},
    {CHKCMD_ENTRY_INCOMPLETE, {0, 1, -1}, {0, IDS_CHKCMD_ENTRY_NO_CODE, IDS_CHKCMD_ENTRY_NO_NAME, 0}},
    {CHKCMD_ADDRSET_INCOMPLETE, {0, 1, -1}, {0, IDS_CHKCMD_ADDRSET_NO_LABEL, IDS_CHKCMD_ADDRSET_NO_ADDRESS, 0}},
};

}  // namespace

QString CChkCmdResult::GetText(const QList<int>& rowColumns) const
{
    for (const ST_REQUIRED_FIELDS& required : REQUIRED_FIELDS) {
        if (required.nCode != m_nCode)
            continue;
        unsigned mask = 0;
        for (int i = 0; i < 3; ++i) {
            // Without the test for -1, a finding with no column would match an unused slot and set
            // its bit.
            if (required.fields[i] >= 0 && rowColumns.contains(required.fields[i]))
                mask |= 1u << i;
        }
        // For a member lacking columns 1 and 3, bits 1 and 2 give mask 6, the name and OFFSET
        // message. Mask 0, where no listed column belongs to the row's fields, also falls back to
        // the general text.
        if (required.ids[mask] == 0)
            return GetText();
        return FormatMessageText(LoadResourceString(required.ids[mask]), QVariantList{m_nRow + 1});
    }
    return GetText();
}

QString CChkCmdResult::GetFirstArgument() const
{
    // The row number is not counted here; first() needs a list that is not empty.
    return m_arrInserts.isEmpty() ? QString() : m_arrInserts.first();
}

/*
 * Holds the single rules that the checkers run over cells, rows and whole arrays. A rule gives 1
 * when it passes and 0 when it fails; on failure it has also written *pStatus, with what the
 * checker's AddResult() gave or, when nothing could be judged, with CHKCMD_NO_FINDING or the
 * status of the size computation. The rules keep no state between calls; CheckOffsetOverlap()
 * works on a list its caller owns. The type tests of bounds, enumeration codes and dialog entries
 * meet in FailsValueTest(), and their callers differ in the cell they mark and the inserts they
 * give.
 */
#include "cmdinfo/ChkCmdCommon.h"

#include <QHash>

#include "cmdinfo/ChkBaseCmd.h"
#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CmdValueType.h"
#include "core/DataType.h"
#include "platform/NumberScan.h"
#include "platform/StringTable.h"

#include <initializer_list>

namespace {

// KeepsTo() compares exactly, so "0x1F" keeps to this set while "0x1f" and "0X1F" do not. Both of
// those fail the form test for a hex type although they pass the prefix test.
const QString HEX_CHARACTERS = QStringLiteral("x0123456789ABCDEF");
// The set says nothing about where a minus may stand: "1-2" keeps to it, and whether such a text
// is a number is left to Reads().
const QString DECIMAL_CHARACTERS = QStringLiteral("-0123456789");
const QString WORD_TYPE = QStringLiteral("WORD");

// Column of the enumeration codes of a detail or member in their findings.
constexpr int ENUM_CODE_COLUMN = 13;

CCmdInfoDataType& Types()
{
    return CCmdInfoDataType::GetInstance();
}

// Where MIN_INC, ENG_UNIT and the range sit in a detail and in a member.
struct ST_VALUE_FIELDS {
    // The range column is read with GetFlag(), the other four as text. While the flag is off, the
    // bound rules pass whatever the bound cells hold.
    int nMinInc;
    int nEngUnit;
    int nRange;
    int nUpper;
    int nLower;
};

// A member has its OFFSET in column 3, so each of these columns lies one further right than in a
// detail. If the columns of either row kind move, these tables must follow, or the rules read and
// mark the wrong cells.
constexpr ST_VALUE_FIELDS DETAIL_FIELDS = {3, 4, 5, 6, 7};
constexpr ST_VALUE_FIELDS MEMBER_FIELDS = {4, 5, 6, 7, 8};

// Null for a row that is neither a detail nor a member.
const ST_VALUE_FIELDS* ValueFields(const CDataBaseCmd* pRow)
{
    // The row is used without a null test, so callers must turn null away first. On a null return
    // CheckRangeSetBounds() fails, while the other callers let the row pass.
    switch (pRow->GetKind()) {
    case CMDROW_DETAIL: return &DETAIL_FIELDS;
    case CMDROW_STRUCT_SET: return &MEMBER_FIELDS;
    default: return nullptr;
    }
}

// For input a rule cannot judge, such as a null checker or a row of the wrong kind. The rule
// fails, so the check cannot end in success, yet nothing enters the list. The status pointer
// itself must not be null.
int CannotLook(int* pStatus)
{
    *pStatus = CHKCMD_NO_FINDING;
    return 0;
}

bool IsRowOf(const CDataBaseCmd* pRow, int kind)
{
    return pRow && pRow->GetKind() == kind;
}

// Hands one finding to the checker; false when the record was refused.
bool Report(CChkBaseCmd* pChecker, int* pStatus, int code, int row, int column, const QStringList* pInserts = nullptr)
{
    CChkCmdResult result;
    // A refused record adds nothing and leaves *pStatus alone. Through Outcome() the rule then
    // counts as passed, unless it has another finding.
    if (!result.Set(code, row, column, pInserts))
        return false;
    *pStatus = pChecker->AddResult(result);
    // True even when AddResult() answered CHKCMD_LIST_FULL: the rule did find something and must
    // fail, and CCheckRun then reads the full list from the status.
    return true;
}

int Outcome(bool bFound)
{
    return bFound ? 0 : 1;
}

// One finding for each of the fields whose text is empty, in the order given.
int RequireFields(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int row, int code,
                  std::initializer_list<int> fields)
{
    bool bFound = false;
    // The loop goes on after an empty field. A row with columns 0 and 2 empty gives two findings
    // of one code, which GetMessage() joins into one text.
    for (int field : fields) {
        if (pRow->GetText(field).isEmpty())
            bFound |= Report(pChecker, pStatus, code, row, field);
    }
    return Outcome(bFound);
}

// An exact comparison: the empty text keeps to every set.
bool KeepsTo(const QString& text, const QString& characters)
{
    for (const QChar c : text) {
        if (!characters.contains(c))
            return false;
    }
    return true;
}

// Case is ignored, so "0X" counts as a hex prefix both where one is required and where one is
// refused.
bool StartsWithHexPrefix(const QString& text)
{
    return text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
}

bool Reads(const QString& dataType, const QString& text)
{
    qint64 value = 0;
    return Types().ParseValue64(dataType, text, &value) != 0;
}

// Whether a bound or code fails one of the shared value tests. The range
// test appends the type's limits to *pInserts when the text reads.
bool FailsValueTest(CChkCmdCommon::EValueTest test, const QString& dataType, const QString& text,
                    QStringList* pInserts)
{
    // The bool, hex and decimal tests hold back for other types, which lets callers run all six
    // tests on any type. The range test has no such condition and goes to CheckValueRange() for
    // each type.
    switch (test) {
    case CChkCmdCommon::TEST_BOOL:
        return Types().IsBoolType(dataType) && !Reads(dataType, text);
    case CChkCmdCommon::TEST_HEX_PREFIX:
        // An empty text has no prefix and fails here for a hex type. The code rules turn empty
        // codes away beforehand; CheckBounds() does not, so an empty bound can give this finding
        // beside the one for the missing bound.
        return Types().IsHexType(dataType) && !StartsWithHexPrefix(text);
    case CChkCmdCommon::TEST_HEX_FORM:
        return Types().IsHexType(dataType) && (!KeepsTo(text, HEX_CHARACTERS) || !Reads(dataType, text));
    case CChkCmdCommon::TEST_DEC_PREFIX:
        // For a decimal type "0x10" fails this test and the next one too, as x is not in the
        // decimal set. When the check runs on, both are reported.
        return Types().IsDecimalType(dataType) && StartsWithHexPrefix(text);
    case CChkCmdCommon::TEST_DEC_FORM:
        return Types().IsDecimalType(dataType) && (!KeepsTo(text, DECIMAL_CHARACTERS) || !Reads(dataType, text));
    case CChkCmdCommon::TEST_RANGE:
        return !Types().CheckValueRange(dataType, text, pInserts);
    }
    return false;
}

// strtoll in automatic base: white space, a sign, "0x" for base 16, a
// leading 0 for base 8, else base 10; stops at the first character that does
// not fit, gives 0 without digits and the nearest limit on overflow.
qint64 ReadAutomaticBase(const QString& text)
{
    const qsizetype size = text.size();
    // Gives a null character past the end, so looking one or two places ahead needs no length
    // test.
    auto at = [&](qsizetype i) -> char16_t { return i < size ? text[i].unicode() : u'\0'; };
    qsizetype i = 0;
    while (at(i) == u' ' || (at(i) >= u'\t' && at(i) <= u'\r'))
        ++i;
    bool bNegative = false;
    // The increment inside the comparison steps over the sign as it is read. Just one sign is
    // taken; in "--5" the second stops the digit loop at once and the result is 0.
    if (at(i) == u'+' || at(i) == u'-')
        bNegative = at(i++) == u'-';
    int base = 10;
    // Base 16 needs a hex digit after the x. A bare "0x" falls to the octal branch, reads its 0,
    // stops at the x and gives 0.
    if (at(i) == u'0' && (at(i + 1) == u'x' || at(i + 1) == u'X') && DigitValue(at(i + 2)) < 16) {
        base = 16;
        i += 2;
    } else if (at(i) == u'0') {
        // The leading 0 is not stepped over; it is read as a digit and adds nothing. "010" is thus
        // read as 0, 1, 0 in base 8, which makes 8.
        base = 8;
    }
    // The negative side reaches one further than the positive, as in a signed 64-bit number.
    const quint64 limit = bNegative ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull;
    quint64 magnitude = 0;
    for (; i < size && DigitValue(at(i)) < base; ++i) {
        const quint64 digit = static_cast<quint64>(DigitValue(at(i)));
        // Tested before the multiplication, so the product cannot wrap. In base 10 with magnitude
        // 922337203685477580, a next digit 7 still fits, since (limit - 7) / 10 is that same
        // number; for 8 the quotient is one less and the magnitude goes to the limit. Further
        // digits keep it there.
        if (magnitude > (limit - digit) / static_cast<quint64>(base))
            magnitude = limit;
        else
            magnitude = magnitude * static_cast<quint64>(base) + digit;
    }
    // The negation is done unsigned because the lowest value has no positive counterpart in
    // qint64: 0 minus 0x8000000000000000 keeps its bit pattern, which is the minimum once cast.
    return bNegative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude);
}

}  // namespace

// ---------------------------------------------------------------- presence of rows

int CChkCmdCommon::CheckCommandPresent(CChkBaseCmd* pChecker, int* pStatus, const CDataCmdArray* pRows) const
{
    if (!pChecker || !pRows)
        return CannotLook(pStatus);
    for (int i = 0; i < pRows->GetSize(); ++i) {
        const CDataBaseCmd* pRow = pRows->GetAt(i);
        // One filled command is enough. Null rows and rows of another kind are passed over here;
        // the rules for single rows refuse them.
        if (IsRowOf(pRow, CMDROW_INFO) && !pRow->IsEmpty())
            return 1;
    }
    // There is no particular row to mark, so the finding goes to the first cell.
    return Outcome(Report(pChecker, pStatus, CHKCMD_NO_COMMAND, 0, 0));
}

int CChkCmdCommon::CheckArgumentPresent(CChkBaseCmd* pChecker, int* pStatus, const CDataCmdArray* pRows) const
{
    if (!pChecker || !pRows)
        return CannotLook(pStatus);
    for (int i = 0; i < pRows->GetSize(); ++i) {
        const CDataBaseCmd* pRow = pRows->GetAt(i);
        // A detail with text in column 0 counts as filled even if IsEmpty() says otherwise, so
        // both are asked. CheckArgumentFields() uses the same test; if the two differed, a row
        // could count as an argument here and be skipped as blank there.
        const bool bBlank = !IsRowOf(pRow, CMDROW_DETAIL) || (pRow->GetText(0).isEmpty() && pRow->IsEmpty());
        if (!bBlank)
            return 1;
    }
    return Outcome(Report(pChecker, pStatus, CHKCMD_NO_ARGUMENT, 0, 0));
}

namespace {

// An array without rows counts as all empty, and so does a null row. Row kinds are not looked at;
// CheckMemberFields() and CheckEntryFields() refuse a wrong kind later.
bool AllEmpty(const CDataCmdArray* pRows)
{
    for (int i = 0; i < pRows->GetSize(); ++i) {
        const CDataBaseCmd* pRow = pRows->GetAt(i);
        if (pRow && !pRow->IsEmpty())
            return false;
    }
    return true;
}

}  // namespace

int CChkCmdCommon::CheckMemberPresent(CChkBaseCmd* pChecker, int* pStatus, const CDataCmdArray* pRows) const
{
    if (!pChecker || !pRows)
        return CannotLook(pStatus);
    return AllEmpty(pRows) ? Outcome(Report(pChecker, pStatus, CHKCMD_NO_MEMBER, 0, 0)) : 1;
}

int CChkCmdCommon::CheckEntryPresent(CChkBaseCmd* pChecker, int* pStatus, const CDataCmdArray* pRows) const
{
    if (!pChecker || !pRows)
        return CannotLook(pStatus);
    return AllEmpty(pRows) ? Outcome(Report(pChecker, pStatus, CHKCMD_NO_ENTRY, 0, 0)) : 1;
}

// ---------------------------------------------------------------- required fields

int CChkCmdCommon::CheckRequestData(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    // The cast gives null for a null row and for a row of another class alike, so the test below
    // covers both before GetCmdKind() is called.
    const auto* pCommand = dynamic_cast<const CDataCmdInfo*>(pRow);
    if (!pChecker || !pCommand)
        return CannotLook(pStatus);
    const int kind = pCommand->GetCmdKind();
    const bool bNeedsData = kind == CMDKIND_READ || kind == CMDKIND_FIXED_WRITE || kind == CMDKIND_WRITE;
    const CDataCmdArray* pData = pCommand->GetSubRows(0);
    // A missing array and an array without rows count the same. Commands of other kinds pass with
    // or without data.
    if (bNeedsData && (!pData || pData->GetSize() == 0))
        return Outcome(Report(pChecker, pStatus, CHKCMD_NO_REQUEST_DATA, index, 3));
    return 1;
}

int CChkCmdCommon::CheckCommandFields(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    if (!pChecker || !IsRowOf(pRow, CMDROW_INFO))
        return CannotLook(pStatus);
    // A blank line between commands is allowed; whether there is a command at all is the question
    // of CheckCommandPresent().
    if (pRow->IsEmpty())
        return 1;
    // The kind's text is empty exactly when the command has no kind.
    return RequireFields(pChecker, pStatus, pRow, index, CHKCMD_COMMAND_INCOMPLETE, {0, 1, 2});
}

int CChkCmdCommon::CheckFirstAddress(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pData) const
{
    if (!pChecker || !IsRowOf(pData, CMDROW_DATA))
        return CannotLook(pStatus);
    return RequireFields(pChecker, pStatus, pData, 0, CHKCMD_NO_FIRST_ADDRESS, {1});
}

int CChkCmdCommon::CheckFixedValue(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    if (!pChecker || !IsRowOf(pRow, CMDROW_DETAIL))
        return CannotLook(pStatus);
    // Column 12 is wanted in each detail. Unlike CheckArgumentFields(), this rule makes no
    // exception for a blank row.
    return RequireFields(pChecker, pStatus, pRow, index, CHKCMD_NO_FIXED_VALUE, {12});
}

int CChkCmdCommon::CheckArgumentFields(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    if (!pChecker || !pRow)
        return CannotLook(pStatus);
    // Anything that is not a detail counts as a blank row.
    if (pRow->GetKind() != CMDROW_DETAIL || (pRow->GetText(0).isEmpty() && pRow->IsEmpty()))
        return 1;
    return RequireFields(pChecker, pStatus, pRow, index, CHKCMD_ARGUMENT_INCOMPLETE, {0, 1});
}

int CChkCmdCommon::CheckMemberFields(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    if (!pChecker || !IsRowOf(pRow, CMDROW_STRUCT_SET))
        return CannotLook(pStatus);
    if (pRow->IsEmpty())
        return 1;
    // Column 2 may stay empty. Column 3 is the OFFSET, which the two offset rules read after this
    // one.
    return RequireFields(pChecker, pStatus, pRow, index, CHKCMD_MEMBER_INCOMPLETE, {0, 1, 3});
}

int CChkCmdCommon::CheckEntryFields(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    if (!pChecker || !IsRowOf(pRow, CMDROW_ENUM_SET))
        return CannotLook(pStatus);
    if (pRow->IsEmpty())
        return 1;
    return RequireFields(pChecker, pStatus, pRow, index, CHKCMD_ENTRY_INCOMPLETE, {0, 1});
}

int CChkCmdCommon::CheckAddrSetFields(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    if (!pChecker || !IsRowOf(pRow, CMDROW_ADDR_SET))
        return CannotLook(pStatus);
    // Blank rows are not excused here as they are for members and entries: one gives two findings,
    // for columns 0 and 1.
    return RequireFields(pChecker, pStatus, pRow, index, CHKCMD_ADDRSET_INCOMPLETE, {0, 1});
}

int CChkCmdCommon::CheckAddressRows(CChkBaseCmd* pChecker, int* pStatus, const CDataCmdArray* pRows) const
{
    if (!pChecker || !pRows)
        return CannotLook(pStatus);
    for (int i = 0; i < pRows->GetSize(); ++i) {
        const CDataBaseCmd* pRow = pRows->GetAt(i);
        // A row of the wrong kind ends the rule as a failure without a finding, and the rows after
        // it are not looked at.
        if (!IsRowOf(pRow, CMDROW_ADDR_SET))
            return CannotLook(pStatus);
        // Only the first incomplete row is reported.
        if (pRow->GetText(0).isEmpty())
            return Outcome(Report(pChecker, pStatus, CHKCMD_ADDRESS_INCOMPLETE, i, 0));
        // Reached only when column 0 is filled, so a wholly blank row is marked at column 0 alone.
        if (pRow->GetText(1).isEmpty())
            return Outcome(Report(pChecker, pStatus, CHKCMD_ADDRESS_INCOMPLETE, i, 1));
    }
    return 1;
}

// ---------------------------------------------------------------- sub-rows behind a flag

int CChkCmdCommon::CheckStructureMembers(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow,
                                         int index) const
{
    if (!pChecker || !IsRowOf(pRow, CMDROW_DETAIL))
        return CannotLook(pStatus);
    const CDataCmdArray* pMembers = pRow->GetSubRows(0);
    // With the flag in column 8 set, the detail needs at least one member. With the flag off, the
    // members are not looked at. The finding marks column 9, next to the flag.
    if (pRow->GetFlag(8) && (!pMembers || pMembers->GetSize() == 0))
        return Outcome(Report(pChecker, pStatus, CHKCMD_NO_MEMBERS, index, 9));
    return 1;
}

int CChkCmdCommon::CheckEnumerationEntries(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow,
                                           int index) const
{
    if (!pChecker || !pRow)
        return CannotLook(pStatus);
    // Enumeration flag, sub-row array of the entries and the cell reported.
    struct ST_ENUM_FIELDS {
        int nFlag;
        int nEntries;
        int nCell;
    };
    static constexpr ST_ENUM_FIELDS DETAIL_ENUM = {10, 1, 11};
    static constexpr ST_ENUM_FIELDS MEMBER_ENUM = {9, 0, 10};
    // The two kinds need separate tables because array 0 holds the entries of a member but the
    // members of a detail. With the wrong table, a detail's members would be taken for its
    // enumeration entries.
    const ST_ENUM_FIELDS* pFields = pRow->GetKind() == CMDROW_DETAIL      ? &DETAIL_ENUM
                                    : pRow->GetKind() == CMDROW_STRUCT_SET ? &MEMBER_ENUM
                                                                           : nullptr;
    // A row of another kind passes here, whereas a null row has already failed above.
    if (!pFields)
        return 1;
    const CDataCmdArray* pEntries = pRow->GetSubRows(pFields->nEntries);
    if (pRow->GetFlag(pFields->nFlag) && (!pEntries || pEntries->GetSize() == 0))
        return Outcome(Report(pChecker, pStatus, CHKCMD_NO_ENUM_ENTRIES, index, pFields->nCell));
    return 1;
}

// ---------------------------------------------------------------- size of the data, addresses

int CChkCmdCommon::CheckDataSize(CChkBaseCmd* pChecker, int* pStatus, const CDataCmdArray* pRows) const
{
    if (!pChecker || !pRows)
        return CannotLook(pStatus);
    int words = 0;
    int index = -1;
    int status = CMDSTATUS_OK;
    // The kind of the array picks the computation, which lets one rule serve both the read/write
    // check and the structure dialog.
    switch (pRows->GetKind()) {
    case CMDROW_DETAIL:
        status = Types().ComputeWordCount(pRows, &words, &index);
        break;
    case CMDROW_STRUCT_SET:
        status = Types().ComputeStructWordCount(pRows, &words, &index);
        break;
    default:
        return CannotLook(pStatus);
    }
    // A failed computation hands out its own status in place of CHKCMD_NO_FINDING, and nothing is
    // added to the list.
    if (status != CMDSTATUS_OK) {
        *pStatus = status;
        return 0;
    }
    // The limit itself is allowed: 480 words pass, 481 are reported.
    if (words <= CMD_MAX_DATA_WORDS)
        return 1;
    const QStringList inserts{Types().FormatValue(QStringLiteral("UINT32"), static_cast<quint32>(words), 0)};
    return Outcome(Report(pChecker, pStatus, CHKCMD_DATA_TOO_LONG, index, 0, &inserts));
}

int CChkCmdCommon::CheckAddressCount(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pData) const
{
    if (!pChecker || !IsRowOf(pData, CMDROW_DATA))
        return CannotLook(pStatus);
    const QString text = pData->GetText(2);
    // Zero means nothing to report. Otherwise this is the string to insert: a missing and an
    // out-of-range count share one finding code and are told apart by that text.
    unsigned reason = 0;
    if (text.isEmpty()) {
        reason = IDS_CHKCMD_ADDRESS_COUNT_MISSING;
    } else {
        // Compared without sign: "-1" and an unreadable text lie above 480.
        const quint32 count = Types().ParseValue(QStringLiteral("INT16"), text);
        // The limit is cast so that both sides compare unsigned. "0" falls to the lower test,
        // while 1 and 480 pass.
        if (count < 1 || count > static_cast<quint32>(CMD_MAX_DATA_WORDS))
            reason = IDS_CHKCMD_ADDRESS_COUNT_RANGE;
    }
    if (!reason)
        return 1;
    const QStringList inserts{LoadResourceString(reason)};
    return Outcome(Report(pChecker, pStatus, CHKCMD_ADDRESS_COUNT, 0, 2, &inserts));
}

// ---------------------------------------------------------------- MIN_INC

int CChkCmdCommon::CheckMinIncUnit(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    if (!pChecker || !pRow)
        return CannotLook(pStatus);
    const ST_VALUE_FIELDS* pFields = ValueFields(pRow);
    // Passes when MIN_INC is empty or has its ENG_UNIT beside it, which leaves a filled MIN_INC
    // without a unit for the finding.
    if (!pFields || pRow->GetText(pFields->nMinInc).isEmpty() || !pRow->GetText(pFields->nEngUnit).isEmpty())
        return 1;
    return Outcome(Report(pChecker, pStatus, CHKCMD_MININC_WITHOUT_UNIT, index, pFields->nMinInc));
}

int CChkCmdCommon::CheckMinIncStep(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    if (!pChecker || !pRow)
        return CannotLook(pStatus);
    const ST_VALUE_FIELDS* pFields = ValueFields(pRow);
    if (!pFields)
        return 1;
    const QString minInc = pRow->GetText(pFields->nMinInc);
    // The form of a step is asked for only when the row's type is decimal; for other types any
    // MIN_INC passes here.
    if (minInc.isEmpty() || !Types().IsDecimalType(pRow->GetText(0)) || IsDecimalStep(minInc))
        return 1;
    return Outcome(Report(pChecker, pStatus, CHKCMD_MININC_NOT_STEP, index, pFields->nMinInc));
}

// ---------------------------------------------------------------- range bounds

int CChkCmdCommon::CheckBoundsPresent(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    if (!pChecker || !pRow)
        return CannotLook(pStatus);
    const ST_VALUE_FIELDS* pFields = ValueFields(pRow);
    if (!pFields || !pRow->GetFlag(pFields->nRange))
        return 1;
    // Gives one finding at the range flag, even when both bounds are empty. CheckRangeSetBounds()
    // marks the empty bound cells themselves.
    if (pRow->GetText(pFields->nUpper).isEmpty() || pRow->GetText(pFields->nLower).isEmpty())
        return Outcome(Report(pChecker, pStatus, CHKCMD_BOUND_MISSING, index, pFields->nRange));
    return 1;
}

int CChkCmdCommon::CheckBounds(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index,
                               EValueTest test, int code) const
{
    if (!pChecker || !pRow)
        return CannotLook(pStatus);
    const ST_VALUE_FIELDS* pFields = ValueFields(pRow);
    if (!pFields || !pRow->GetFlag(pFields->nRange))
        return 1;
    const QString dataType = pRow->GetText(0);
    bool bFound = false;
    // The lower bound goes first although its column lies to the right of the upper one, so its
    // finding comes first in the list.
    for (int column : {pFields->nLower, pFields->nUpper}) {
        // A new list for each bound: with a shared one, an upper bound out of range would also
        // carry the limits appended for the lower.
        QStringList inserts;
        if (FailsValueTest(test, dataType, pRow->GetText(column), &inserts))
            bFound |= Report(pChecker, pStatus, code, index, column, test == TEST_RANGE ? &inserts : nullptr);
    }
    return Outcome(bFound);
}

int CChkCmdCommon::CheckBoundBool(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    // This wrapper and the ones like it tie one test to its finding code, because the rule tables
    // hold functions without room for those two arguments.
    return CheckBounds(pChecker, pStatus, pRow, index, TEST_BOOL, CHKCMD_BOUND_BOOL);
}

int CChkCmdCommon::CheckBoundHexPrefix(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow,
                                       int index) const
{
    return CheckBounds(pChecker, pStatus, pRow, index, TEST_HEX_PREFIX, CHKCMD_BOUND_HEX_PREFIX);
}

int CChkCmdCommon::CheckBoundHexForm(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    return CheckBounds(pChecker, pStatus, pRow, index, TEST_HEX_FORM, CHKCMD_BOUND_HEX_FORM);
}

int CChkCmdCommon::CheckBoundDecPrefix(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow,
                                       int index) const
{
    return CheckBounds(pChecker, pStatus, pRow, index, TEST_DEC_PREFIX, CHKCMD_BOUND_DEC_PREFIX);
}

int CChkCmdCommon::CheckBoundDecForm(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    return CheckBounds(pChecker, pStatus, pRow, index, TEST_DEC_FORM, CHKCMD_BOUND_DEC_FORM);
}

int CChkCmdCommon::CheckBoundRange(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    return CheckBounds(pChecker, pStatus, pRow, index, TEST_RANGE, CHKCMD_BOUND_RANGE);
}

int CChkCmdCommon::CheckBoundOrder(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    if (!pChecker || !pRow)
        return CannotLook(pStatus);
    const ST_VALUE_FIELDS* pFields = ValueFields(pRow);
    if (!pFields || !pRow->GetFlag(pFields->nRange))
        return 1;
    const QString dataType = pRow->GetText(0);
    qint64 lower = 0;
    qint64 upper = 0;
    // Order is judged only when both bounds read as the row's type; a bound that does not read is
    // left to the form rules. Equal bounds pass.
    if (Types().ParseValue64(dataType, pRow->GetText(pFields->nLower), &lower)
        && Types().ParseValue64(dataType, pRow->GetText(pFields->nUpper), &upper) && lower > upper)
        return Outcome(Report(pChecker, pStatus, CHKCMD_BOUND_ORDER, index, pFields->nLower));
    return 1;
}

int CChkCmdCommon::CheckRangeSetBounds(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow,
                                       int index) const
{
    if (!pChecker || !pRow)
        return CannotLook(pStatus);
    const ST_VALUE_FIELDS* pFields = ValueFields(pRow);
    if (!pFields)
        return CannotLook(pStatus);
    if (!pRow->GetFlag(pFields->nRange))
        return 1;
    bool bFound = false;
    for (int column : {pFields->nLower, pFields->nUpper}) {
        if (pRow->GetText(column).isEmpty())
            bFound |= Report(pChecker, pStatus, CHKCMD_RANGESET_BOUND_MISSING, index, column);
    }
    return Outcome(bFound);
}

int CChkCmdCommon::CheckRangeSetBoundOrder(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow,
                                           int index) const
{
    if (!pChecker || !pRow)
        return CannotLook(pStatus);
    const ST_VALUE_FIELDS* pFields = ValueFields(pRow);
    if (!pFields || !pRow->GetFlag(pFields->nRange))
        return 1;
    // The range dialog reads numbers as the rest of the system does: "010" is 8.
    if (ReadAutomaticBase(pRow->GetText(pFields->nLower)) <= ReadAutomaticBase(pRow->GetText(pFields->nUpper)))
        return 1;
    // Both bounds are marked, where CheckBoundOrder() marks the lower one alone. As an empty bound
    // reads as 0, a lower bound of 5 with an empty upper one also lands here when the check runs
    // on after the missing bound.
    bool bFound = Report(pChecker, pStatus, CHKCMD_BOUND_ORDER, index, pFields->nLower);
    bFound |= Report(pChecker, pStatus, CHKCMD_BOUND_ORDER, index, pFields->nUpper);
    return Outcome(bFound);
}

// ---------------------------------------------------------------- OFFSET

int CChkCmdCommon::CheckOffsetForm(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index) const
{
    if (!pChecker || !IsRowOf(pRow, CMDROW_STRUCT_SET))
        return CannotLook(pStatus);
    return Types().IsOffsetForm(pRow->GetText(3)) ? 1 : Outcome(Report(pChecker, pStatus, CHKCMD_OFFSET_FORM, index, 3));
}

int CChkCmdCommon::CheckOffsetOverlap(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index,
                                      QList<_st_Offset>* pOffsets) const
{
    // The list must live through all calls of one check and start empty for the next, as in
    // CChkCmdStructSet::Check(). Ranges left from another check would be taken for members of this
    // structure.
    if (!pChecker || !pOffsets || !IsRowOf(pRow, CMDROW_STRUCT_SET))
        return CannotLook(pStatus);
    if (pRow->IsEmpty())
        return 1;
    // An OFFSET that does not split into a word and a bit that both read
    // (met only when the check goes on after 0x101C) is neither recorded
    // nor taken for an overlap.
    QStringList parts;
    CCmdInfoDataType::SplitText(&parts, pRow->GetText(3), u'.', 0);
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty())
        return 1;
    const quint32 word = Types().ParseValue(WORD_TYPE, parts[0]);
    const quint32 bit = Types().ParseValue(WORD_TYPE, parts[1]);
    if (word == CMD_PARSE_FAILED || bit == CMD_PARSE_FAILED)
        return 1;
    // Position in bits with 16 bits to a word: "2.3" gives 2 * 16 + 3 = 35.
    const quint32 start = word * 16u + bit;
    // The end is one past the last bit, so a type of 16 bits starting at 35 ends at 51.
    const quint32 end = start + static_cast<quint32>(Types().GetBitSize(pRow->GetText(0)));
    for (const _st_Offset& recorded : *pOffsets) {
        // Two such ranges overlap when each starts before the other ends. 32 to 48 and 35 to 51
        // do; 16 to 32 and 32 to 48 only touch and pass.
        if (recorded.dwStart < end && recorded.dwEnd > start) {
            const QStringList inserts{
                Types().FormatValue(QStringLiteral("INT16"), static_cast<quint32>(index + 1), 0)};
            // The finding marks the member recorded earlier and inserts the number of the current
            // one, counted from 1. The current member is not recorded then, so later members are
            // not compared with it.
            return Outcome(Report(pChecker, pStatus, CHKCMD_OFFSET_OVERLAP, recorded.nIndex, 3, &inserts));
        }
    }
    pOffsets->append(_st_Offset{start, end, index});
    return 1;
}

// ---------------------------------------------------------------- enumeration codes of a detail or member

int CChkCmdCommon::CheckEnumCode(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                                 const QString& dataType, int row, int entry, EValueTest test, int code) const
{
    if (!pChecker || !IsRowOf(pEntry, CMDROW_ENUM_SET))
        return CannotLook(pStatus);
    const QString text = pEntry->GetText(0);
    // An empty code passes all six tests, so blank enumeration rows of a detail or member bring no
    // finding here.
    if (text.isEmpty())
        return 1;
    // The entry's number, counted from 1, is put in first and the range test appends the type's
    // limits behind it. The message relies on that order of inserts.
    QStringList inserts{QString::number(entry + 1)};
    if (!FailsValueTest(test, dataType, text, &inserts))
        return 1;
    // The row is that of the owning detail or member and the column is fixed, so the marked cell
    // is the same for each of its entries; only the insert tells which entry is meant.
    return Outcome(Report(pChecker, pStatus, code, row, ENUM_CODE_COLUMN, &inserts));
}

int CChkCmdCommon::CheckEnumCodeBool(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                                     const QString& dataType, int row, int entry) const
{
    return CheckEnumCode(pChecker, pStatus, pEntry, dataType, row, entry, TEST_BOOL, CHKCMD_ENUM_CODE_BOOL);
}

int CChkCmdCommon::CheckEnumCodeHexPrefix(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                                          const QString& dataType, int row, int entry) const
{
    return CheckEnumCode(pChecker, pStatus, pEntry, dataType, row, entry, TEST_HEX_PREFIX,
                         CHKCMD_ENUM_CODE_HEX_PREFIX);
}

int CChkCmdCommon::CheckEnumCodeHexForm(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                                        const QString& dataType, int row, int entry) const
{
    return CheckEnumCode(pChecker, pStatus, pEntry, dataType, row, entry, TEST_HEX_FORM, CHKCMD_ENUM_CODE_HEX_FORM);
}

int CChkCmdCommon::CheckEnumCodeDecPrefix(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                                          const QString& dataType, int row, int entry) const
{
    return CheckEnumCode(pChecker, pStatus, pEntry, dataType, row, entry, TEST_DEC_PREFIX,
                         CHKCMD_ENUM_CODE_DEC_PREFIX);
}

int CChkCmdCommon::CheckEnumCodeDecForm(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                                        const QString& dataType, int row, int entry) const
{
    return CheckEnumCode(pChecker, pStatus, pEntry, dataType, row, entry, TEST_DEC_FORM, CHKCMD_ENUM_CODE_DEC_FORM);
}

int CChkCmdCommon::CheckEnumCodeRange(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                                      const QString& dataType, int row, int entry) const
{
    return CheckEnumCode(pChecker, pStatus, pEntry, dataType, row, entry, TEST_RANGE, CHKCMD_ENUM_CODE_RANGE);
}

// ---------------------------------------------------------------- codes in the enumeration dialog

int CChkCmdCommon::CheckEntryCode(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry, int index,
                                  const QString& dataType, EValueTest test, int code) const
{
    if (!pChecker || !IsRowOf(pEntry, CMDROW_ENUM_SET))
        return CannotLook(pStatus);
    // Column 0 of an entry is its code, not a type as in a detail or member, so the type has to
    // come from the caller.
    const QString text = pEntry->GetText(0);
    if (text.isEmpty())
        return 1;
    QStringList inserts;
    if (!FailsValueTest(test, dataType, text, &inserts))
        return 1;
    // The entry has a row of its own in this dialog, so the finding marks its code cell directly
    // and needs no entry number among the inserts.
    return Outcome(Report(pChecker, pStatus, code, index, 0, test == TEST_RANGE ? &inserts : nullptr));
}

int CChkCmdCommon::CheckEntryCodeBool(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry, int index,
                                      const QString& dataType) const
{
    return CheckEntryCode(pChecker, pStatus, pEntry, index, dataType, TEST_BOOL, CHKCMD_ENTRY_CODE_BOOL);
}

int CChkCmdCommon::CheckEntryCodeHexPrefix(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                                           int index, const QString& dataType) const
{
    return CheckEntryCode(pChecker, pStatus, pEntry, index, dataType, TEST_HEX_PREFIX, CHKCMD_ENTRY_CODE_HEX_PREFIX);
}

int CChkCmdCommon::CheckEntryCodeHexForm(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                                         int index, const QString& dataType) const
{
    return CheckEntryCode(pChecker, pStatus, pEntry, index, dataType, TEST_HEX_FORM, CHKCMD_ENTRY_CODE_HEX_FORM);
}

int CChkCmdCommon::CheckEntryCodeDecPrefix(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                                           int index, const QString& dataType) const
{
    return CheckEntryCode(pChecker, pStatus, pEntry, index, dataType, TEST_DEC_PREFIX, CHKCMD_ENTRY_CODE_DEC_PREFIX);
}

int CChkCmdCommon::CheckEntryCodeDecForm(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                                         int index, const QString& dataType) const
{
    return CheckEntryCode(pChecker, pStatus, pEntry, index, dataType, TEST_DEC_FORM, CHKCMD_ENTRY_CODE_DEC_FORM);
}

int CChkCmdCommon::CheckEntryCodeRange(CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry, int index,
                                       const QString& dataType) const
{
    return CheckEntryCode(pChecker, pStatus, pEntry, index, dataType, TEST_RANGE, CHKCMD_ENTRY_CODE_RANGE);
}

int CChkCmdCommon::CheckEntryCodesOwn(CChkBaseCmd* pChecker, int* pStatus, const CDataCmdArray* pEntries,
                                      const QString& dataType) const
{
    if (!pChecker || !pEntries)
        return CannotLook(pStatus);
    // Two entries of one code say two things of one value: the opening of
    // what OK wrote would refuse them.
    QHash<qint64, int> lineOf;
    for (int i = 0; i < pEntries->GetSize(); ++i) {
        const CDataBaseCmd* pEntry = pEntries->GetAt(i);
        qint64 value = 0;
        // Entries are compared by value, not by text, so two spellings of one number count as the
        // same code. A code that does not read has no value to compare and is left to the other
        // code rules.
        if (!IsRowOf(pEntry, CMDROW_ENUM_SET) || !Types().ParseValue64(dataType, pEntry->GetText(0), &value))
            continue;
        const auto first = lineOf.constFind(value);
        if (first == lineOf.cend()) {
            // The row stored for a value is the first that has it, and later entries are measured
            // against that row.
            lineOf.insert(value, i);
            continue;
        }
        // With codes 1, 2, 1 the third entry meets the stored row 0: row 2 is marked and the
        // insert is "1", the earlier entry's line counted from 1.
        const QStringList inserts{QString::number(*first + 1)};
        // The rule ends at the first repeated code, so one call adds at most one finding, however
        // many repeats follow.
        return Outcome(Report(pChecker, pStatus, CHKCMD_ENTRY_CODE_TWICE, i, 0, &inserts));
    }
    return 1;
}

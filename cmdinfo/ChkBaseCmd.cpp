/*
 * Runs the rule sequences behind the command-information dialogs and keeps what they find. Each
 * Check() builds a CCheckRun, hands the rules of CChkCmdCommon the checker itself and the run's
 * status, and passes their returns to Went(), which remembers a failure and says whether to go on.
 * The rules add their findings through AddResult() on the same checker, so the order of the rules
 * is the order of the list, and GetMessage() speaks for the first finding. Nothing here empties
 * the list: a second Check() on one checker adds to the findings of the earlier one.
 */
#include "cmdinfo/ChkBaseCmd.h"

#include "cmdinfo/ChkCmdCommon.h"
#include "cmdinfo/CmdRow.h"

#include <initializer_list>

namespace {

// One check's result and status, and the stop rule between its rules.
class CCheckRun
{
public:
    explicit CCheckRun(int bContinue) : m_bContinue(bContinue) {}

    // The rules write here: what AddResult() gave after a finding, or another code when they could
    // not look. A passing rule leaves the value as it was, which is why Went() reads it only after
    // a failure.
    int* Status() { return &m_nStatus; }
    int Result() const { return m_nResult; }

    // Takes a rule's return; false when the check must end now (the rule
    // failed and either the list is full or the check stops at a failure).
    bool Went(int ruleResult)
    {
        if (ruleResult)
            return true;
        // The failure sticks. No later pass sets the result back to 1, so a check that runs on
        // after a failure still ends with 0.
        m_nResult = 0;
        return m_nStatus != CHKCMD_LIST_FULL && m_bContinue;
    }

private:
    int m_nResult = 1;
    int m_nStatus = 0;
    int m_bContinue;
};

// The rules as plain functions: a table of member pointers would make every
// call test for a virtual function that an empty class cannot have.
template <auto Rule>
int RowRuleOf(const CChkCmdCommon& common, CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pRow, int index)
{
    // Each rule given as Rule yields a plain function of its own, whose address fits RowRule, so
    // rules of one signature can stand together in a table.
    return (common.*Rule)(pChecker, pStatus, pRow, index);
}

template <auto Rule>
int EnumCodeRuleOf(const CChkCmdCommon& common, CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                   const QString& dataType, int row, int entry)
{
    return (common.*Rule)(pChecker, pStatus, pEntry, dataType, row, entry);
}

template <auto Rule>
int EntryCodeRuleOf(const CChkCmdCommon& common, CChkBaseCmd* pChecker, int* pStatus, const CDataBaseCmd* pEntry,
                    int index, const QString& dataType)
{
    return (common.*Rule)(pChecker, pStatus, pEntry, index, dataType);
}

using RowRule = int (*)(const CChkCmdCommon&, CChkBaseCmd*, int*, const CDataBaseCmd*, int);
using EnumCodeRule = int (*)(const CChkCmdCommon&, CChkBaseCmd*, int*, const CDataBaseCmd*, const QString&, int, int);
using EntryCodeRule = int (*)(const CChkCmdCommon&, CChkBaseCmd*, int*, const CDataBaseCmd*, int, const QString&);

// MIN_INC, range and enumeration of a detail or member, in the order they run.
const RowRule VALUE_RULES[] = {
    RowRuleOf<&CChkCmdCommon::CheckMinIncUnit>,     RowRuleOf<&CChkCmdCommon::CheckMinIncStep>,
    RowRuleOf<&CChkCmdCommon::CheckBoundsPresent>,  RowRuleOf<&CChkCmdCommon::CheckBoundBool>,
    RowRuleOf<&CChkCmdCommon::CheckBoundHexPrefix>, RowRuleOf<&CChkCmdCommon::CheckBoundHexForm>,
    RowRuleOf<&CChkCmdCommon::CheckBoundDecPrefix>, RowRuleOf<&CChkCmdCommon::CheckBoundDecForm>,
    RowRuleOf<&CChkCmdCommon::CheckBoundRange>,     RowRuleOf<&CChkCmdCommon::CheckBoundOrder>,
    RowRuleOf<&CChkCmdCommon::CheckEnumerationEntries>,
};

// The bool, hex and decimal tests ask for the data type before they judge, so the whole table can
// run on a code of any type and the tests for other types pass.
const EnumCodeRule ENUM_CODE_RULES[] = {
    EnumCodeRuleOf<&CChkCmdCommon::CheckEnumCodeBool>,    EnumCodeRuleOf<&CChkCmdCommon::CheckEnumCodeHexPrefix>,
    EnumCodeRuleOf<&CChkCmdCommon::CheckEnumCodeHexForm>, EnumCodeRuleOf<&CChkCmdCommon::CheckEnumCodeDecPrefix>,
    EnumCodeRuleOf<&CChkCmdCommon::CheckEnumCodeDecForm>, EnumCodeRuleOf<&CChkCmdCommon::CheckEnumCodeRange>,
};

// The same six tests for the enumeration dialog, where a finding marks the entry's own row instead
// of the detail or member that owns it.
const EntryCodeRule ENTRY_CODE_RULES[] = {
    EntryCodeRuleOf<&CChkCmdCommon::CheckEntryCodeBool>,    EntryCodeRuleOf<&CChkCmdCommon::CheckEntryCodeHexPrefix>,
    EntryCodeRuleOf<&CChkCmdCommon::CheckEntryCodeHexForm>, EntryCodeRuleOf<&CChkCmdCommon::CheckEntryCodeDecPrefix>,
    EntryCodeRuleOf<&CChkCmdCommon::CheckEntryCodeDecForm>, EntryCodeRuleOf<&CChkCmdCommon::CheckEntryCodeRange>,
};

// The table comes in by reference with its array size, so tables of different lengths share this
// loop. False means the whole check must end, not merely that a rule failed: with bContinue set, a
// row can fail several rules and still give true.
template <typename Rules>
bool RunRowRules(CCheckRun& run, CChkBaseCmd* pChecker, const CChkCmdCommon& common, const Rules& rules,
                 const CDataBaseCmd* pRow, int index)
{
    for (RowRule rule : rules) {
        if (!run.Went(rule(common, pChecker, run.Status(), pRow, index)))
            return false;
    }
    return true;
}

// The value rules of a detail or member, then the code rules of each of its
// enumeration rows (sub-row array `entryArray`), found at the row's index.
bool RunValueRules(CCheckRun& run, CChkBaseCmd* pChecker, const CChkCmdCommon& common, const CDataBaseCmd* pRow,
                   int index, int entryArray)
{
    if (!RunRowRules(run, pChecker, common, VALUE_RULES, pRow, index))
        return false;
    // A null row gets this far when the check runs on after its failures; it has no entries to go
    // through.
    const CDataCmdArray* pEntries = pRow ? pRow->GetSubRows(entryArray) : nullptr;
    if (!pEntries)
        return true;
    const QString dataType = pRow->GetText(0);
    for (int e = 0; e < pEntries->GetSize(); ++e) {
        // The index stays that of the owning row while e counts its entries: the finding marks the
        // owner, and the entry is named by its number in the inserts.
        for (EnumCodeRule rule : ENUM_CODE_RULES) {
            if (!run.Went(rule(common, pChecker, run.Status(), pEntries->GetAt(e), dataType, index, e)))
                return false;
        }
    }
    return true;
}

// The data row of a read/write or fixed-write holder; null unless the holder
// holds exactly one row in an array of data rows.
const CDataBaseCmd* TheDataRow(const CDataCmdOperator* pHolder)
{
    if (!pHolder)
        return nullptr;
    const CDataCmdArray& rows = pHolder->GetRows();
    // Two rows are refused just like none. The rules for the data row report it as row 0, which
    // holds only while it is the single row.
    return rows.GetKind() == CMDROW_DATA && rows.GetSize() == 1 ? rows.GetAt(0) : nullptr;
}

// Lets a loop over a missing array run zero times, so the loops need no null test of their own.
int SizeOf(const CDataCmdArray* pRows)
{
    return pRows ? pRows->GetSize() : 0;
}

}  // namespace

// ---------------------------------------------------------------- base

CChkBaseCmd::~CChkBaseCmd() = default;

void CChkBaseCmd::GetMessage(QString* pText) const
{
    // A check can fail with an empty list, when a rule could not look at its rows. A caller asking
    // for the message after a result of 0 can therefore end up here.
    if (m_listResults.isEmpty()) {
        *pText = CChkCmdResult().GetText();
        return;
    }
    // The first finding, with the columns of its row's findings of its code.
    const CChkCmdResult& first = m_listResults.first();
    // One code for columns 0 and 1 of row 2 becomes one message naming both columns; the same code
    // in row 3 stays out of it.
    QList<int> columns;
    for (const CChkCmdResult& result : m_listResults) {
        if (result.GetCode() == first.GetCode() && result.GetRow() == first.GetRow())
            columns.append(result.GetColumn());
    }
    *pText = first.GetText(columns);
}

int CChkBaseCmd::AddResult(const CChkCmdResult& result)
{
    // The finding that takes the last place still gets 0 and the next one is refused. A check thus
    // stops at the first finding that does not fit, not at the moment the list becomes full.
    if (m_listResults.size() >= CHKCMD_MAX_RESULTS)
        return CHKCMD_LIST_FULL;
    m_listResults.append(result);
    return 0;
}

QList<int> CChkBaseCmd::GetResultCodes() const
{
    // Codes, rows and columns come out in list order, so the same position in the three lists
    // belongs to the same finding.
    QList<int> codes;
    for (const CChkCmdResult& result : m_listResults)
        codes.append(result.GetCode());
    return codes;
}

QList<int> CChkBaseCmd::GetResultRows() const
{
    QList<int> rows;
    for (const CChkCmdResult& result : m_listResults)
        rows.append(result.GetRow());
    return rows;
}

QList<int> CChkBaseCmd::GetResultColumns() const
{
    QList<int> columns;
    for (const CChkCmdResult& result : m_listResults)
        columns.append(result.GetColumn());
    return columns;
}

QString CChkBaseCmd::GetLastFirstArgument() const
{
    return m_listResults.isEmpty() ? QString() : m_listResults.last().GetFirstArgument();
}

// ---------------------------------------------------------------- command list

int CChkCmdInfo::Check(const CDataCmdOperator* pHolder, int bContinue)
{
    // A missing holder is a failure without a finding, so the caller gets 0 and no row to mark.
    if (!pHolder)
        return 0;
    const CDataCmdArray& rows = pHolder->GetRows();
    CCheckRun run(bContinue);
    const CChkCmdCommon common{};
    if (!run.Went(common.CheckCommandPresent(this, run.Status(), &rows)))
        return run.Result();
    // For a command lacking both its request data and a required field, the missing data is
    // reported first and so becomes the message.
    const RowRule commandRules[] = {RowRuleOf<&CChkCmdCommon::CheckRequestData>,
                                    RowRuleOf<&CChkCmdCommon::CheckCommandFields>};
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (!RunRowRules(run, this, common, commandRules, rows.GetAt(i), i))
            return run.Result();
    }
    return run.Result();
}

// ---------------------------------------------------------------- read/write data

int CChkCmdReadWrite::Check(const CDataCmdOperator* pHolder, int bContinue)
{
    const CDataBaseCmd* pData = TheDataRow(pHolder);
    if (!pData)
        return 0;
    // In a data row, sub-row array 0 holds the details and array 1 the addresses. Inside a detail,
    // array 0 holds the members and array 1 the enumeration rows.
    const CDataCmdArray* pDetails = pData->GetSubRows(0);
    CCheckRun run(bContinue);
    const CChkCmdCommon common{};
    if (!run.Went(common.CheckArgumentPresent(this, run.Status(), pDetails)))
        return run.Result();
    const RowRule detailRules[] = {RowRuleOf<&CChkCmdCommon::CheckArgumentFields>,
                                   RowRuleOf<&CChkCmdCommon::CheckStructureMembers>};
    // The details are walked twice: here for what is missing, and after the size and address rules
    // for what the values look like. With bContinue 0, an empty required field in the last row is
    // therefore reported before a bad bound in the first.
    for (int i = 0; i < SizeOf(pDetails); ++i) {
        if (!RunRowRules(run, this, common, detailRules, pDetails->GetAt(i), i))
            return run.Result();
    }
    // The chain stops at the first Went() that gives false, so a later rule runs only while the
    // check may go on.
    if (!run.Went(common.CheckDataSize(this, run.Status(), pDetails))
        || !run.Went(common.CheckFirstAddress(this, run.Status(), pData))
        || !run.Went(common.CheckAddressCount(this, run.Status(), pData))
        || !run.Went(common.CheckAddressRows(this, run.Status(), pData->GetSubRows(1))))
        return run.Result();
    for (int i = 0; i < SizeOf(pDetails); ++i) {
        if (!RunValueRules(run, this, common, pDetails->GetAt(i), i, 1))
            return run.Result();
    }
    return run.Result();
}

int CChkCmdReadWrite::CheckAddressFields(const CDataCmdOperator* pHolder, int bContinue)
{
    const CDataBaseCmd* pData = TheDataRow(pHolder);
    if (!pData)
        return 1;
    CCheckRun run(bContinue);
    const CChkCmdCommon common{};
    if (!run.Went(common.CheckFirstAddress(this, run.Status(), pData)))
        return run.Result();
    // No rule follows, so the answer of Went() is not needed, but the call is: without it a
    // failure would not reach Result().
    run.Went(common.CheckAddressCount(this, run.Status(), pData));
    return run.Result();
}

// ---------------------------------------------------------------- fixed-write data

int CChkCmdFixedWrite::Check(const CDataCmdOperator* pHolder, int bContinue)
{
    const CDataBaseCmd* pData = TheDataRow(pHolder);
    if (!pData)
        return 0;
    CCheckRun run(bContinue);
    const CChkCmdCommon common{};
    // The address goes first here. Neither the number of addresses nor the presence of details is
    // asked for, so a data row with a first address and no details passes.
    if (!run.Went(common.CheckFirstAddress(this, run.Status(), pData)))
        return run.Result();
    const CDataCmdArray* pDetails = pData->GetSubRows(0);
    const RowRule valueRules[] = {RowRuleOf<&CChkCmdCommon::CheckFixedValue>};
    for (int i = 0; i < SizeOf(pDetails); ++i) {
        if (!RunRowRules(run, this, common, valueRules, pDetails->GetAt(i), i))
            return run.Result();
    }
    return run.Result();
}

// ---------------------------------------------------------------- structure members

int CChkCmdStructSet::Check(const CDataCmdOperator* pHolder, int bContinue)
{
    if (!pHolder)
        return 0;
    const CDataCmdArray& members = pHolder->GetRows();
    // The bit ranges of the members seen so far, for this one check.
    QList<_st_Offset> offsets;
    CCheckRun run(bContinue);
    const CChkCmdCommon common{};
    if (!run.Went(common.CheckMemberPresent(this, run.Status(), &members)))
        return run.Result();
    const RowRule memberRules[] = {RowRuleOf<&CChkCmdCommon::CheckMemberFields>,
                                   RowRuleOf<&CChkCmdCommon::CheckOffsetForm>};
    // Members go in row order, and the form of an OFFSET is tested before its overlap, because the
    // overlap rule compares a member with the ones recorded before it.
    for (int i = 0; i < members.GetSize(); ++i) {
        if (!RunRowRules(run, this, common, memberRules, members.GetAt(i), i)
            || !run.Went(common.CheckOffsetOverlap(this, run.Status(), members.GetAt(i), i, &offsets)))
            return run.Result();
    }
    // The size takes in all members together, so it waits until each has been through its field
    // and offset rules.
    if (!run.Went(common.CheckDataSize(this, run.Status(), &members)))
        return run.Result();
    for (int i = 0; i < members.GetSize(); ++i) {
        // A member keeps its enumeration rows in sub-row array 0, where a detail has them in array
        // 1.
        if (!RunValueRules(run, this, common, members.GetAt(i), i, 0))
            return run.Result();
    }
    return run.Result();
}

// ---------------------------------------------------------------- enumeration entries

int CChkCmdEnumSet::Check(const CDataCmdOperator* pHolder, int bContinue)
{
    if (!pHolder)
        return 0;
    const CDataCmdArray& entries = pHolder->GetRows();
    CCheckRun run(bContinue);
    const CChkCmdCommon common{};
    if (!run.Went(common.CheckEntryPresent(this, run.Status(), &entries)))
        return run.Result();
    for (int i = 0; i < entries.GetSize(); ++i) {
        const CDataBaseCmd* pEntry = entries.GetAt(i);
        // An empty code is reported here as a missing field. The code rules below pass an empty
        // code, so it is not reported a second time.
        if (!run.Went(common.CheckEntryFields(this, run.Status(), pEntry, i)))
            return run.Result();
        for (EntryCodeRule rule : ENTRY_CODE_RULES) {
            if (!run.Went(rule(common, this, run.Status(), pEntry, i, m_strDataType)))
                return run.Result();
        }
    }
    // This rule compares the entries with each other and so runs once, after the loop. Went() is
    // called to record a failure in the result.
    run.Went(common.CheckEntryCodesOwn(this, run.Status(), &entries, m_strDataType));
    return run.Result();
}

// ---------------------------------------------------------------- range

int CChkCmdRangeSet::Check(const CDataCmdOperator* pHolder, int bContinue)
{
    if (!pHolder)
        return 0;
    const CDataCmdArray& rows = pHolder->GetRows();
    CCheckRun run(bContinue);
    const CChkCmdCommon common{};
    // Presence goes before order. With bContinue set, an empty bound still reaches the order rule,
    // which reads it as 0.
    const RowRule rangeRules[] = {RowRuleOf<&CChkCmdCommon::CheckRangeSetBounds>,
                                  RowRuleOf<&CChkCmdCommon::CheckRangeSetBoundOrder>};
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (!RunRowRules(run, this, common, rangeRules, rows.GetAt(i), i))
            return run.Result();
    }
    return run.Result();
}

// ---------------------------------------------------------------- address set

int CChkCmdAddrSet::Check(const CDataCmdOperator* pHolder, int bContinue)
{
    if (!pHolder)
        return 0;
    const CDataCmdArray& rows = pHolder->GetRows();
    CCheckRun run(bContinue);
    const CChkCmdCommon common{};
    const RowRule addressRules[] = {RowRuleOf<&CChkCmdCommon::CheckAddrSetFields>};
    // An address set without rows passes, as no rule asks for one. A blank row does not, because
    // the rule wants both columns filled in each row.
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (!RunRowRules(run, this, common, addressRules, rows.GetAt(i), i))
            return run.Result();
    }
    return run.Result();
}

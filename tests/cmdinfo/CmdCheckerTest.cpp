// The checkers as the dialogs use them: the stop rule, the full list, the
// services the dialogs read and the message of a check.
#include "CmdCheckTestSupport.h"

#include "cmdinfo/ChkCmdCommon.h"
#include "platform/MessageFormat.h"
#include "platform/StringTable.h"

#include <functional>

namespace {

using namespace cmdcheck;
using CmdChecker = CCmdCheckTest;

// Row 0 lacks name and comment; row 1 is a read command without data.
std::unique_ptr<CDataCmdOperator> TwoFaultyCommands()
{
    // Both commands can share this data array. Row 0 needs it so that its only findings are the
    // empty name and comment. Row 1 gets nullptr instead, so its only finding is the missing data,
    // 0x1003 at column 3.
    const CDataCmdArray data = Rows({Data({Arg("WORD")})}, CMDROW_DATA);
    return Holder({new CDataCmdInfo(CMDKIND_READ, "", "", &data), new CDataCmdInfo(CMDKIND_READ, "Read", "C", nullptr)},
                  CMDROW_INFO);
}

TEST_F(CmdChecker, CleanCheckPassesWithTheNoFindingText)
{
    // The helper's defaults fill in a first address, a count of 1 and one complete address row, so
    // a single WORD argument is enough for a row that passes.
    const auto pRows = Holder({Data({Arg("WORD")})}, CMDROW_DATA);
    CChkCmdReadWrite checker;
    // A check returns 0 on failure and nonzero on success. Comparing with 0 leaves the exact
    // success value open.
    EXPECT_NE(checker.Check(pRows.get(), 0), 0);
    EXPECT_TRUE(checker.GetResultCodes().isEmpty());
    QString message;
    checker.GetMessage(&message);
    EXPECT_EQ(message, LoadResourceString(IDS_CHKCMD_NO_FINDING));
    // If the resource string failed to load, both sides of the comparison above would be empty and
    // still match. This line rules that out.
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(checker.GetLastFirstArgument(), QString());
}

TEST_F(CmdChecker, StopRuleKeepsEveryFindingOfTheFailedRule)
{
    const auto pRows = TwoFaultyCommands();

    // With the continue flag at 0, the check ends after the first rule that fails, but not after
    // its first finding. Row 0 lacks two fields, so both 0x1007 findings stay and the rule behind
    // 0x1003 adds nothing.
    CChkCmdInfo stopping;
    EXPECT_EQ(stopping.Check(pRows.get(), 0), 0);
    // Codes, rows and columns are parallel lists: the same index in each describes one finding.
    // Here index 1 is code 0x1007 at row 0, column 2.
    EXPECT_EQ(stopping.GetResultCodes(), (QList<int>{0x1007, 0x1007}));
    EXPECT_EQ(stopping.GetResultRows(), (QList<int>{0, 0}));
    EXPECT_EQ(stopping.GetResultColumns(), (QList<int>{1, 2}));

    // The same rows with the flag at 1 go on to the next rule, which adds row 1's finding after
    // the earlier two. The result is still 0, because going on does not turn a failure into a
    // pass.
    CChkCmdInfo going;
    EXPECT_EQ(going.Check(pRows.get(), 1), 0);
    EXPECT_EQ(going.GetResultCodes(), (QList<int>{0x1007, 0x1007, 0x1003}));
    EXPECT_EQ(going.GetResultRows(), (QList<int>{0, 0, 1}));
    EXPECT_EQ(going.GetResultColumns(), (QList<int>{1, 2, 3}));

    // The message is the first finding's, naming what its row lacks.
    QString message;
    going.GetMessage(&message);
    // Rows are stored from 0 but shown from 1, so row 0 appears as 1 in the text. The two 0x1007
    // findings share one message that names both fields.
    EXPECT_EQ(message, FormatMessageText(LoadResourceString(IDS_CHKCMD_COMMAND_NO_NAME_COMMENT), QVariantList{1}));
}

// A command row that lacks some of its kind, name and comment is told to
// enter those, and only those, on its own line.
TEST_F(CmdChecker, AnIncompleteCommandIsToldWhatItLacks)
{
    // Both commands of each case get this data, so missing data cannot add a finding and the
    // message depends on kind, name and comment alone.
    const CDataCmdArray data = Rows({Data({Arg("WORD")})}, CMDROW_DATA);
    const struct {
        const char* what;
        int kind;
        const char* name;
        const char* comment;
        unsigned id;
    } cases[] = {
        {"the kind", CMDKIND_NONE, "Read", "C", IDS_CHKCMD_COMMAND_NO_KIND},
        {"the name", CMDKIND_READ, "", "C", IDS_CHKCMD_COMMAND_NO_NAME},
        {"the comment", CMDKIND_READ, "Read", "", IDS_CHKCMD_COMMAND_NO_COMMENT},
        {"the kind and the name", CMDKIND_NONE, "", "C", IDS_CHKCMD_COMMAND_NO_KIND_NAME},
        {"the kind and the comment", CMDKIND_NONE, "Read", "", IDS_CHKCMD_COMMAND_NO_KIND_COMMENT},
        {"the name and the comment", CMDKIND_READ, "", "", IDS_CHKCMD_COMMAND_NO_NAME_COMMENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A whole command comes first, so the faulty one is at index 1 and the text must say 2. A
        // message that ignored the finding's row would fail here.
        const auto pRows = Holder({new CDataCmdInfo(CMDKIND_READ, "Whole", "C", &data),
                                   new CDataCmdInfo(c.kind, c.name, c.comment, &data)},
                                  CMDROW_INFO);
        CChkCmdInfo checker;
        EXPECT_EQ(checker.Check(pRows.get(), 0), 0);
        QString message;
        checker.GetMessage(&message);
        EXPECT_EQ(message, FormatMessageText(LoadResourceString(c.id), QVariantList{2}));
        EXPECT_FALSE(LoadResourceString(c.id).isEmpty());
    }
}

// The other rows with required fields: the message of a row's findings
// names the fields they were made for and no other.
TEST_F(CmdChecker, AnIncompleteRowIsToldWhatItLacks)
{
    // Columns are the field positions within a row, from 0. For a member, 0 is the data type, 1
    // the name and 3 the OFFSET, so {0, 3} must select the text for data type and OFFSET.
    const struct {
        const char* what;
        int code;
        QList<int> columns;
        unsigned id;
    } cases[] = {
        {"an argument's data type", CHKCMD_ARGUMENT_INCOMPLETE, {0}, IDS_CHKCMD_ARGUMENT_NO_TYPE},
        {"an argument's name", CHKCMD_ARGUMENT_INCOMPLETE, {1}, IDS_CHKCMD_ARGUMENT_NO_NAME},
        {"an argument's data type and name", CHKCMD_ARGUMENT_INCOMPLETE, {0, 1}, 63509},
        {"a member's data type", CHKCMD_MEMBER_INCOMPLETE, {0}, IDS_CHKCMD_MEMBER_NO_TYPE},
        {"a member's name", CHKCMD_MEMBER_INCOMPLETE, {1}, IDS_CHKCMD_MEMBER_NO_NAME},
        {"a member's OFFSET", CHKCMD_MEMBER_INCOMPLETE, {3}, IDS_CHKCMD_MEMBER_NO_OFFSET},
        {"a member's data type and name", CHKCMD_MEMBER_INCOMPLETE, {0, 1}, IDS_CHKCMD_MEMBER_NO_TYPE_NAME},
        {"a member's data type and OFFSET", CHKCMD_MEMBER_INCOMPLETE, {0, 3}, IDS_CHKCMD_MEMBER_NO_TYPE_OFFSET},
        {"a member's name and OFFSET", CHKCMD_MEMBER_INCOMPLETE, {1, 3}, IDS_CHKCMD_MEMBER_NO_NAME_OFFSET},
        {"every field of a member", CHKCMD_MEMBER_INCOMPLETE, {0, 1, 3}, 63524},
        {"an entry's code", CHKCMD_ENTRY_INCOMPLETE, {0}, IDS_CHKCMD_ENTRY_NO_CODE},
        {"an entry's name", CHKCMD_ENTRY_INCOMPLETE, {1}, IDS_CHKCMD_ENTRY_NO_NAME},
        {"an entry's code and name", CHKCMD_ENTRY_INCOMPLETE, {0, 1}, 63535},
        {"an address row's label", CHKCMD_ADDRSET_INCOMPLETE, {0}, IDS_CHKCMD_ADDRSET_NO_LABEL},
        {"an address row's address", CHKCMD_ADDRSET_INCOMPLETE, {1}, IDS_CHKCMD_ADDRSET_NO_ADDRESS},
        {"an address row's label and address", CHKCMD_ADDRSET_INCOMPLETE, {0, 1}, 63534},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No rule runs in this test. The findings are put straight into the list, so one checker
        // class can serve the codes of arguments, members, entries and address rows alike.
        CChkCmdAddrSet checker;
        for (int column : c.columns) {
            CChkCmdResult finding;
            ASSERT_TRUE(finding.Set(c.code, 4, column));
            ASSERT_EQ(checker.AddResult(finding), 0);
        }
        // A finding of the next row is not this row's.
        CChkCmdResult next;
        // This finding has the same code but sits on row 5. If the message gathered fields by code
        // alone, the case with only column 1 would also pick up column 0 and name two fields.
        ASSERT_TRUE(next.Set(c.code, 5, 0));
        ASSERT_EQ(checker.AddResult(next), 0);
        QString message;
        checker.GetMessage(&message);
        EXPECT_FALSE(LoadResourceString(c.id).isEmpty());
        EXPECT_EQ(message, FormatMessageText(LoadResourceString(c.id), QVariantList{5}));
    }
}

TEST_F(CmdChecker, ListHoldsAtMostAThousandFindings)
{
    CChkCmdAddrSet checker;
    CChkCmdResult finding;
    ASSERT_TRUE(finding.Set(CHKCMD_ADDRSET_INCOMPLETE, 0, 0));
    // The same finding is added each time and every call must return 0, so the list counts
    // duplicates rather than merging them.
    for (int i = 0; i < CHKCMD_MAX_RESULTS; ++i)
        ASSERT_EQ(checker.AddResult(finding), 0);
    // One finding more is refused through the return value, and the list keeps its size.
    EXPECT_EQ(checker.AddResult(finding), CHKCMD_LIST_FULL);
    EXPECT_EQ(checker.GetResults().size(), CHKCMD_MAX_RESULTS);
}

TEST_F(CmdChecker, FullListEndsTheCheckWhateverTheContinueFlag)
{
    // 600 empty address rows make 1200 findings; the list takes 1000 and
    // the check ends at the row whose findings no longer fit.
    auto pRows = std::make_unique<CDataCmdOperator>();
    // Each row lacks label and address, which makes two findings.
    for (int i = 0; i < 600; ++i)
        pRows->GetRows().Add(new CDataCmdAddrSet("", "", "", 1));
    CChkCmdAddrSet checker;
    EXPECT_EQ(checker.Check(pRows.get(), 1), 0);
    EXPECT_EQ(checker.GetResults().size(), CHKCMD_MAX_RESULTS);
    // Row r fills places 2r and 2r + 1, so row 499 takes places 998 and 999, the last two of the
    // thousand. Row 500 finds no room.
    EXPECT_EQ(checker.GetResultRows().last(), 499);
}

TEST_F(CmdChecker, ARuleThatCannotLookFailsWithoutFinding)
{
    // An address row among the arguments: 0x100A takes it for blank, 0x1004
    // cannot look at it.
    const auto pRows = Holder({Data({Arg("WORD"), new CDataCmdAddrSet("A", "0x10", "1", 1)})}, CMDROW_DATA);
    CChkCmdReadWrite checker;
    // The result is 0 although the list stays empty, so a caller must go by the return value and
    // not take an empty list for a pass.
    EXPECT_EQ(checker.Check(pRows.get(), 0), 0);
    EXPECT_TRUE(checker.GetResultCodes().isEmpty());
    QString message;
    checker.GetMessage(&message);
    EXPECT_EQ(message, LoadResourceString(IDS_CHKCMD_NO_FINDING));

    // Calling the rules directly shows the status that the check above keeps to itself.
    CChkCmdCommon common;
    int status = 0;
    EXPECT_EQ(common.CheckStructureMembers(&checker, &status, pRows->GetRows().GetAt(0), 0), 0);
    EXPECT_EQ(status, CHKCMD_NO_FINDING);
    // The status is cleared so that the next call has to set it again, this time without a checker
    // to take a finding.
    status = 0;
    EXPECT_EQ(common.CheckCommandPresent(nullptr, &status, &pRows->GetRows()), 0);
    EXPECT_EQ(status, CHKCMD_NO_FINDING);
}

TEST_F(CmdChecker, WordCountStatusesReachTheCheck)
{
    CChkCmdStructSet checker;
    CChkCmdCommon common;
    // ZZ is no number, so the member's place cannot be worked out and the size rule has nothing to
    // measure.
    const CDataCmdArray badOffset = Rows({Member("WORD", "ZZ.1")}, CMDROW_STRUCT_SET);
    int status = 0;
    EXPECT_EQ(common.CheckDataSize(&checker, &status, &badOffset), 0);
    EXPECT_EQ(status, CMDSTATUS_BAD_OFFSET);

    // An array whose kind was never set fails too, but with the plain no-finding status rather
    // than the offset one.
    CDataCmdArray noKind;
    status = 0;
    EXPECT_EQ(common.CheckDataSize(&checker, &status, &noKind), 0);
    EXPECT_EQ(status, CHKCMD_NO_FINDING);
    // Both calls used this checker, so neither failure has left a finding.
    EXPECT_TRUE(checker.GetResultCodes().isEmpty());
}

TEST_F(CmdChecker, RuleOnAFullListLeavesTheStatusFull)
{
    CChkCmdInfo checker;
    CChkCmdResult finding;
    ASSERT_TRUE(finding.Set(CHKCMD_NO_COMMAND, 0, 0));
    for (int i = 0; i < CHKCMD_MAX_RESULTS; ++i)
        checker.AddResult(finding);
    CChkCmdCommon common;
    int status = 0;
    // An array without commands gives the rule something to report, but the list has no room. The
    // status must then say full.
    const CDataCmdArray none;
    EXPECT_EQ(common.CheckCommandPresent(&checker, &status, &none), 0);
    EXPECT_EQ(status, CHKCMD_LIST_FULL);
}

TEST_F(CmdChecker, OverlapServicesNameBothMembers)
{
    // A BYTE takes eight bits, so the one at 1.0 runs over 1.4, where the third starts. The member
    // at 0.0 is clear of both and shows that the reported row is really looked up.
    const auto pRows = Holder({Member("BYTE", "0.0"), Member("BYTE", "1.0"), Member("BYTE", "1.4")},
                              CMDROW_STRUCT_SET);
    CChkCmdStructSet checker;
    EXPECT_EQ(checker.Check(pRows.get(), 0), 0);
    EXPECT_EQ(checker.GetResultCodes(), QList<int>{0x101D});
    EXPECT_EQ(checker.GetResultRows(), QList<int>{1});  // the earlier member
    EXPECT_EQ(checker.GetResultColumns(), QList<int>{3});
    EXPECT_EQ(checker.GetLastFirstArgument(), QString("3"));  // the later one, 1-based
}

TEST_F(CmdChecker, AddressFieldsAlone)
{
    struct ST_CASE {
        const char* name;
        // Rows are built by a function, so each case makes its own holder only when its turn
        // comes.
        std::function<std::unique_ptr<CDataCmdOperator>()> rows;
        int bContinue;
        int result;
        QList<int> codes;
    };
    // Anything but exactly one data row passes with 1, as there are no address fields to judge. In
    // the last case the default first address is present, so the count 481 alone brings 0x101A.
    const ST_CASE cases[] = {
        {"two data rows", [] { return Holder({Data({}), Data({})}, CMDROW_DATA); }, 0, 1, {}},
        {"no data row", [] { return Holder({}, CMDROW_DATA); }, 0, 1, {}},
        {"other rows", [] { return Holder({Arg("WORD")}, CMDROW_DETAIL); }, 0, 1, {}},
        // The arguments are not looked at.
        {"complete", [] { return Holder({Data({})}, CMDROW_DATA); }, 0, 1, {}},
        {"both missing, stop", [] { return Holder({Data({}, "", "")}, CMDROW_DATA); }, 0, 0, {0x1008}},
        {"both missing, go on", [] { return Holder({Data({}, "", "")}, CMDROW_DATA); }, 1, 0, {0x1008, 0x101A}},
        {"count only", [] { return Holder({Data({}, "481")}, CMDROW_DATA); }, 0, 0, {0x101A}},
    };
    for (const ST_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pRows = c.rows();
        CChkCmdReadWrite checker;
        EXPECT_EQ(checker.CheckAddressFields(pRows.get(), c.bContinue), c.result);
        EXPECT_EQ(checker.GetResultCodes(), c.codes);
    }
    CChkCmdReadWrite checker;
    EXPECT_EQ(checker.CheckAddressFields(nullptr, 0), 1);
}

TEST_F(CmdChecker, DataTypeNamesStartEmpty)
{
    CChkCmdEnumSet enumSet;
    CChkCmdRangeSet rangeSet;
    EXPECT_TRUE(enumSet.GetDataTypeName().isEmpty());
    EXPECT_TRUE(rangeSet.GetDataTypeName().isEmpty());
    // The range rules do not read it.
    rangeSet.SetDataTypeName("BOOL");
    // The bounds 5 and 7 pass although both the checker and the row say BOOL.
    const auto pRows = Holder({RangeArg("BOOL", "5", "7")}, CMDROW_DETAIL);
    EXPECT_NE(rangeSet.Check(pRows.get(), 1), 0);
}

// Two entries of one code, however written, are refused at the second,
// naming the first's line: each entry takes a code of its own.
TEST_F(CmdChecker, AnEntryOfTheCodeOfAnEarlierOneIsRefused)
{
    const struct {
        const char* type;
        std::vector<const char*> codes;
        QList<int> rows;  // the line refused, from 0; none passes
    } cases[] = {
        {"BOOL", {"0", "1"}, {}},
        {"BOOL", {"1", "0", "1"}, {2}},
        {"UINT8", {"1", "2", "3"}, {}},
        {"UINT8", {"1", "2", "2"}, {2}},
        {"WORD", {"0x0001", "0x0002", "0x0001"}, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<CDataBaseCmd*> rows;
        for (const char* code : c.codes)
            rows.push_back(new CDataCmdEnumSet(QString::fromLatin1(code), "n", "", ""));
        // The holder is filled by hand because the number of codes varies by case, while the
        // Holder helper takes a fixed list.
        CDataCmdOperator holder;
        holder.GetRows().SetKind(CMDROW_ENUM_SET);
        for (CDataBaseCmd* pRow : rows)
            holder.GetRows().Add(pRow);
        CChkCmdEnumSet checker;
        // Entry rows carry no data type of their own, so it is set here before the check.
        checker.SetDataTypeName(QString::fromLatin1(c.type));
        // The flag is 1, so later rules would still add their findings, yet exactly one is
        // expected. For 1, 0, 1 that is row 2, and row 0, which used the code first, is not
        // reported.
        EXPECT_EQ(checker.Check(&holder, 1), c.rows.isEmpty() ? 1 : 0);
        EXPECT_EQ(checker.GetResultCodes(), c.rows.isEmpty() ? QList<int>{} : QList<int>{CHKCMD_ENTRY_CODE_TWICE});
        EXPECT_EQ(checker.GetResultRows(), c.rows);
    }
}

}  // namespace

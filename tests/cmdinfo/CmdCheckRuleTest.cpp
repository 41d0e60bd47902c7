// Every rule of the command-information checks, driven through the checker
// of the dialog that runs it: the rows, the continue flag and the findings
// expected in list order.
#include "CmdCheckTestSupport.h"

#include "platform/StringTable.h"

#include <functional>
#include <ostream>
#include <vector>

namespace {

using namespace cmdcheck;

// One finding as a case expects it. Row and column count from 0, and the column is the number of
// the field in its row, which differs between row classes: an argument has its range flag at 5,
// the upper bound at 6 and the lower at 7, a structure member at 6, 7 and 8. Column 13 marks an
// enumeration code of either.
struct ST_FINDING {
    // insertId: a string of the program's table that stands as the only insert.
    ST_FINDING(int code, int row, int column, QStringList inserts = {}, unsigned insertId = 0)
        : code(code), row(row), column(column), inserts(std::move(inserts)), insertId(insertId)
    {
    }

    int code;
    int row;
    int column;
    QStringList inserts;
    // Looked up only in the test body, because the case table is built before the first fixture
    // exists. 0 means that the inserts stand as written.
    unsigned insertId;

    bool operator==(const ST_FINDING& other) const
    {
        // insertId is left out: findings read from a checker have none, and the test has already
        // turned it into an insert before it compares.
        return code == other.code && row == other.row && column == other.column && inserts == other.inserts;
    }
};

// GoogleTest finds this overload by the argument's type and uses it when a comparison fails. The
// stream goes back to decimal after the code, or row and column would come out in hexadecimal.
void PrintTo(const ST_FINDING& f, std::ostream* os)
{
    *os << "{0x" << std::hex << f.code << std::dec << ", row " << f.row << ", column " << f.column << ", ["
        << f.inserts.join(", ").toStdString() << "]}";
}

using CheckerFactory = std::function<std::unique_ptr<CChkBaseCmd>()>;
using RowsFactory = std::function<std::unique_ptr<CDataCmdOperator>()>;

// A case holds factories instead of rows and a checker, because GoogleTest copies the cases and
// each run needs fresh objects that it may own.
struct ST_RULE_CASE {
    const char* name;
    CheckerFactory checker;
    RowsFactory rows;
    // With 0 the check stops at the step that first fails, with 1 it goes on. A MIN_INC of "0.5"
    // without a unit gives 0x100C alone with 0, and 0x100C and 0x100D with 1. One step can still
    // give several findings, such as one for each missing field of a row.
    int bContinue;
    std::vector<ST_FINDING> findings;
    // -1: 1 without findings, 0 with.
    int result = -1;
};

// Prints the name alone in place of the bytes of the whole case.
void PrintTo(const ST_RULE_CASE& c, std::ostream* os)
{
    *os << c.name;
}

// Each instance is a plain function and so fits CheckerFactory without a lambda.
template <typename T>
std::unique_ptr<CChkBaseCmd> Make()
{
    return std::make_unique<T>();
}

// Entries have no data type of their own, so this checker has to be told one before Check:
// "0x10000" is a finding for WORD because its largest value is 0xFFFF. The lambda keeps only the
// pointer, so dataType must be a literal or live as long as the case table.
CheckerFactory EnumSet(const char* dataType)
{
    return [dataType] {
        auto pChecker = std::make_unique<CChkCmdEnumSet>();
        pChecker->SetDataTypeName(QString::fromLatin1(dataType));
        return std::unique_ptr<CChkBaseCmd>(std::move(pChecker));
    };
}

// These constants stand above Cases(), which copies them into its table, so they are initialised
// before the registration at the end can use them.
const CheckerFactory READ_WRITE = Make<CChkCmdReadWrite>;
const CheckerFactory FIXED_WRITE = Make<CChkCmdFixedWrite>;
const CheckerFactory COMMANDS = Make<CChkCmdInfo>;
const CheckerFactory STRUCTURE = Make<CChkCmdStructSet>;
const CheckerFactory RANGE = Make<CChkCmdRangeSet>;
const CheckerFactory ADDRESSES = Make<CChkCmdAddrSet>;

// The read/write holder of one data row with these arguments.
template <typename... More>
RowsFactory Args(std::function<CDataBaseCmd*()> first, More... more)
{
    // Holds makers, not rows: the factory can then run more than once and build new rows each
    // time.
    std::vector<std::function<CDataBaseCmd*()>> makers{first, more...};
    return [makers] {
        CDataCmdArray args;
        args.SetKind(CMDROW_DETAIL);
        for (const auto& make : makers)
            args.Add(make());
        auto pHolder = std::make_unique<CDataCmdOperator>();
        pHolder->GetRows().SetKind(CMDROW_DATA);
        // The data row starts without arguments and gets the finished list as its sub rows of
        // index 0.
        std::unique_ptr<CDataCmdData> pData(Data({}));
        pData->SetSubRows(&args, 0);
        // release() hands the row over to the holder's list; until then the unique_ptr frees it
        // should something throw.
        pHolder->GetRows().Add(pData.release());
        return pHolder;
    };
}

// Takes the lower bound first, although its column number, 7, is the higher one. A range of 0
// clears the range flag, and the bounds are then not looked at, however unreadable they are. Only
// the pointers are captured, so the texts have to be literals.
std::function<CDataBaseCmd*()> Range(const char* type, const char* lower, const char* upper, int range = 1)
{
    return [=] { return RangeArg(type, lower, upper, range); };
}

// With both texts empty the argument counts as not there, and a list of only such rows gives
// 0x100E. With one of the two filled, the missing one gives 0x100A at its column.
std::function<CDataBaseCmd*()> Plain(const char* type, const char* name = "Arg")
{
    return [=] { return Arg(type, name); };
}

// A holder of rows of one kind, made afresh for each run.
RowsFactory Of(int kind, std::function<std::vector<CDataBaseCmd*>()> make)
{
    // make is called inside the lambda, so every run gets new rows, and the holder takes each of
    // them over.
    return [kind, make] {
        auto pHolder = std::make_unique<CDataCmdOperator>();
        pHolder->GetRows().SetKind(kind);
        for (CDataBaseCmd* pRow : make())
            pHolder->GetRows().Add(pRow);
        return pHolder;
    };
}

// An OFFSET is a hexadecimal word, a point and a bit. A BYTE at "0.0" takes bits 0 to 7 and one at
// "0.4" bits 4 to 11, so they share four bits; at "0.8" they would lie side by side. The finding
// stands at the row of the earlier member, and its insert names the later one by its line, counted
// from 1.
RowsFactory RuleMembers(std::initializer_list<std::pair<const char*, const char*>> typeAndOffset)
{
    // The array behind an initializer_list ends with the expression that made it, while the lambda
    // runs much later, so the pairs are copied first.
    std::vector<std::pair<const char*, const char*>> members(typeAndOffset);
    return Of(CMDROW_STRUCT_SET, [members] {
        std::vector<CDataBaseCmd*> rows;
        for (const auto& [type, offset] : members)
            rows.push_back(Member(type, offset));
        return rows;
    });
}

// Gives the rows of the enumeration dialog, where a finding stands at the entry's own row and
// column 0 or 1. For the entries of an argument or member it stands at the owner's row instead,
// with the entry number as an insert.
RowsFactory RuleEntries(std::initializer_list<std::pair<const char*, const char*>> codeAndName)
{
    // Copied for the same reason as the members above: the lambda outlives the list.
    std::vector<std::pair<const char*, const char*>> entries(codeAndName);
    return Of(CMDROW_ENUM_SET, [entries] {
        std::vector<CDataBaseCmd*> rows;
        for (const auto& [code, name] : entries)
            rows.push_back(Entry(code, name));
        return rows;
    });
}

// The read/write holder with n WORD arguments.
RowsFactory WordArgs(int n)
{
    // A WORD fills one word, so n is also the size of the data. With 481 the finding stands at row
    // 480, the last argument, and its insert is the total. Members reach the same limit by
    // position: a WORD at "1DF.1" starts in word 479 and runs one bit into the next, which makes
    // 481 words.
    return [n] {
        CDataCmdArray args;
        args.SetKind(CMDROW_DETAIL);
        for (int i = 0; i < n; ++i)
            args.Add(Arg("WORD"));
        std::unique_ptr<CDataCmdData> pData(Data({}));
        pData->SetSubRows(&args, 0);
        return Holder({pData.release()}, CMDROW_DATA);
    };
}

// The count is passed as text, so that empty and unreadable entries can be tried. "0", "481", "-1"
// and "1x" lead to the insert 63464, the empty text to 63465, all under the one code 0x101A.
RowsFactory AddressCount(const char* count)
{
    return [count] { return Holder({Data({Arg("WORD")}, count)}, CMDROW_DATA); };
}

// Without data the row gets a null pointer. A read or write command then gives 0x1003, an error
// clear passes, and a command without a kind is reported only for its missing fields.
RowsFactory RuleCommand(int kind, const char* name, const char* comment, bool withData)
{
    return Of(CMDROW_INFO, [=] {
        const CDataCmdArray data = Rows({Data({Arg("WORD")})}, CMDROW_DATA);
        return std::vector<CDataBaseCmd*>{new CDataCmdInfo(kind, name, comment, withData ? &data : nullptr)};
    });
}

const std::vector<ST_RULE_CASE>& Cases()
{
    // Built at the first call and kept for the rest of the program. The findings of a case must
    // stand in the order in which the checker reports them: for the range of an argument the lower
    // bound, column 7, comes before the upper, column 6. To add a case, give it a name not yet
    // used and set the last member only where the result does not follow from the findings.
    static const std::vector<ST_RULE_CASE> cases = {
        // Range bounds of an argument, lower bound first.
        {"HexBoundWithPrefixPasses", READ_WRITE, Args(Range("WORD", "0x1A", "0x1B")), 0, {}},
        {"HexBoundSmallLetter", READ_WRITE, Args(Range("WORD", "0x1a", "0x1B")), 0, {{0x1014, 0, 7}}},
        {"HexBoundWithSuffix", READ_WRITE, Args(Range("WORD", "1Ah", "0x1B")), 0, {{0x1013, 0, 7}}},
        {"HexBoundCapitalX", READ_WRITE, Args(Range("WORD", "0x1", "0X1B")), 0, {{0x1014, 0, 6}}},
        {"EmptyHexBound", READ_WRITE, Args(Range("WORD", "", "0x1B")), 1,
         {{0x1035, 0, 5}, {0x1013, 0, 7}, {0x1014, 0, 7}}},
        {"DecimalBoundNegativePasses", READ_WRITE, Args(Range("INT16", "-5", "5")), 0, {}},
        {"DecimalBoundWithPrefix", READ_WRITE, Args(Range("INT16", "0x10", "20")), 0, {{0x1015, 0, 7}}},
        {"DecimalBoundUnreadable", READ_WRITE, Args(Range("INT16", "5-", "9")), 0, {{0x1016, 0, 7}}},
        {"DecimalUpperBoundLetters", READ_WRITE, Args(Range("INT16", "1", "1e3")), 0, {{0x1016, 0, 6}}},
        {"BoolBoundNotZeroOrOne", READ_WRITE, Args(Range("BOOL", "0", "2")), 0, {{0x1012, 0, 6}}},
        {"BoundOutsideType", READ_WRITE, Args(Range("INT8", "-128", "128")), 0,
         {{0x1017, 0, 6, {"127", "-128"}}}},
        {"BothBoundsOutsideType", READ_WRITE, Args(Range("UINT8", "-1", "256")), 1,
         {{0x1017, 0, 7, {"255", "0"}}, {0x1017, 0, 6, {"255", "0"}}}},
        {"UnreadableBoundOutsideNoRange", READ_WRITE, Args(Range("INT16", "x", "1")), 1, {{0x1016, 0, 7}}},
        {"LowerAboveUpper", READ_WRITE, Args(Range("INT16", "5", "-5")), 0, {{0x1018, 0, 7}}},
        {"RangeFlagZeroLooksAtNoBound", READ_WRITE, Args(Range("INT16", "0x1a", "zz", 0)), 1, {}},
        {"RangeFlagZeroEmptyBounds", READ_WRITE, Args(Range("WORD", "", "", 0)), 1, {}},
        {"MemberBoundWithPrefix", STRUCTURE, Of(CMDROW_STRUCT_SET, [] {
             // INT16 takes decimal bounds in this checker, so "0x10" is refused for its prefix
             // before its value, 16, is compared with 9.
             return std::vector<CDataBaseCmd*>{RangeMember("INT16", "0x10", "9")};
         }), 0, {{0x1015, 0, 8}}},
        {"MemberRangeWithoutUpper", STRUCTURE, Of(CMDROW_STRUCT_SET, [] {
             // A missing bound is reported at the range flag, column 6 of a member, and not at the
             // column of the bound that is empty.
             return std::vector<CDataBaseCmd*>{RangeMember("INT16", "1", "")};
         }), 0, {{0x1035, 0, 6}}},

        // OFFSET of a member.
        {"OffsetLastWordPasses", STRUCTURE, RuleMembers({{"BOOL", "1DF.F"}}), 0, {}},
        {"OffsetSmallLettersPass", STRUCTURE, RuleMembers({{"BOOL", "1df.f"}}), 0, {}},
        {"OffsetWordTooLarge", STRUCTURE, RuleMembers({{"BOOL", "1E0.0"}}), 0, {{0x101C, 0, 3}}},
        {"OffsetWithoutPoint", STRUCTURE, RuleMembers({{"BOOL", "12"}}), 0, {{0x101C, 0, 3}}},
        {"OffsetWithoutBit", STRUCTURE, RuleMembers({{"BOOL", "1."}}), 0, {{0x101C, 0, 3}}},
        {"OffsetWithoutWord", STRUCTURE, RuleMembers({{"BOOL", ".5"}}), 0, {{0x101C, 0, 3}}},
        {"OffsetBitTwoDigits", STRUCTURE, RuleMembers({{"BOOL", "1.10"}}), 0, {{0x101C, 0, 3}}},
        {"OffsetWordFourDigits", STRUCTURE, RuleMembers({{"BOOL", "001.0"}, {"BOOL", "0001.0"}}), 0,
         {{0x101C, 1, 3}}},
        {"OffsetOtherCharacters", STRUCTURE, RuleMembers({{"BOOL", "1.G"}}), 0, {{0x101C, 0, 3}}},
        {"OffsetEmptyIsAMissingField", STRUCTURE, RuleMembers({{"BOOL", ""}}), 1, {{0x101B, 0, 3}}},

        // Overlap of members.
        {"MembersOverlap", STRUCTURE, RuleMembers({{"BYTE", "0.0"}, {"BYTE", "0.4"}}), 0, {{0x101D, 0, 3, {"2"}}}},
        {"MembersSideBySide", STRUCTURE, RuleMembers({{"BYTE", "0.0"}, {"BYTE", "0.8"}}), 0, {}},
        {"OverlapNamesTheFirstRecorded", STRUCTURE,
         RuleMembers({{"WORD", "0.0"}, {"WORD", "1.0"}, {"DWORD", "0.8"}}), 0, {{0x101D, 0, 3, {"3"}}}},
        {"OverlappingMemberIsNotRecorded", STRUCTURE,
         RuleMembers({{"BYTE", "0.0"}, {"BYTE", "0.4"}, {"BYTE", "0.A"}}), 1, {{0x101D, 0, 3, {"2"}}}},
        // The open point: an OFFSET that does not split into word and bit is
        // not recorded and passes; a later member at its naive place is clean.
        {"OffsetThatDoesNotSplitIsNotRecorded", STRUCTURE,
         RuleMembers({{"BYTE", "1.0"}, {"BYTE", "0"}, {"BYTE", "0.0"}}), 1, {{0x101C, 1, 3}}},
        {"OffsetWithoutWordIsNotRecorded", STRUCTURE,
         RuleMembers({{"BYTE", "0.0"}, {"BYTE", ".5"}, {"BYTE", "0.4"}}), 1,
         {{0x101C, 1, 3}, {0x101D, 0, 3, {"3"}}}},

        // Number and first address.
        {"AddressCount480Passes", READ_WRITE, AddressCount("480"), 0, {}},
        {"AddressCount0", READ_WRITE, AddressCount("0"), 0, {{0x101A, 0, 2, {}, 63464}}},
        {"AddressCount481", READ_WRITE, AddressCount("481"), 0, {{0x101A, 0, 2, {}, 63464}}},
        {"AddressCountMinus1", READ_WRITE, AddressCount("-1"), 0, {{0x101A, 0, 2, {}, 63464}}},
        {"AddressCountEmpty", READ_WRITE, AddressCount(""), 0, {{0x101A, 0, 2, {}, 63465}}},
        {"AddressCountUnreadable", READ_WRITE, AddressCount("1x"), 0, {{0x101A, 0, 2, {}, 63464}}},
        {"FirstAddressMissing", READ_WRITE, [] { return Holder({Data({Arg("WORD")}, "1", "")}, CMDROW_DATA); }, 1,
         {{0x1008, 0, 1}}},

        // Size of the data.
        {"Words481", READ_WRITE, WordArgs(481), 0, {{0x100B, 480, 0, {"481"}}}},
        {"Words480Pass", READ_WRITE, WordArgs(480), 0, {}},
        {"MembersBeyond480Words", STRUCTURE, RuleMembers({{"BOOL", "0.0"}, {"WORD", "1DF.1"}}), 0,
         {{0x100B, 1, 0, {"481"}}}},

        // The command list.
        {"CommandWithoutNameAndComment", COMMANDS, RuleCommand(CMDKIND_READ, "", "", true), 0,
         {{0x1007, 0, 1}, {0x1007, 0, 2}}},
        {"ErrorClearWithoutData", COMMANDS, RuleCommand(CMDKIND_ERROR_CLEAR, "Clear", "Comment", false), 0, {}},
        {"ReadWithoutData", COMMANDS, RuleCommand(CMDKIND_READ, "Read", "Comment", false), 0, {{0x1003, 0, 3}}},
        {"WriteWithoutData", COMMANDS, RuleCommand(CMDKIND_WRITE, "Write", "Comment", false), 0, {{0x1003, 0, 3}}},
        {"CommandWithoutKind", COMMANDS, RuleCommand(CMDKIND_NONE, "Name", "", false), 1,
         {{0x1007, 0, 0}, {0x1007, 0, 2}}},
        {"OnlyEmptyCommands", COMMANDS,
         Of(CMDROW_INFO, [] { return std::vector<CDataBaseCmd*>{new CDataCmdInfo, new CDataCmdInfo}; }), 1,
         {{0x1002, 0, 0}}},
        {"NoCommandRow", COMMANDS, Of(CMDROW_INFO, [] { return std::vector<CDataBaseCmd*>{}; }), 0,
         {{0x1002, 0, 0}}},

        // Arguments.
        {"NoArgument", READ_WRITE, [] { return Holder({Data({})}, CMDROW_DATA); }, 0, {{0x100E, 0, 0}}},
        {"OnlyBlankArgument", READ_WRITE, Args(Plain("", "")), 0, {{0x100E, 0, 0}}},
        {"ArgumentWithoutName", READ_WRITE, Args(Plain("INT16"), Plain("WORD", "")), 0, {{0x100A, 1, 1}}},
        {"ArgumentWithoutType", READ_WRITE, Args(Plain("", "Name")), 0, {{0x100A, 0, 0}}},
        {"StructureWithoutMembers", READ_WRITE, Args([] {
             // The structure flag is 1 but the member list is null; the finding points to the
             // list, column 9, not to the flag before it.
             return new CDataCmdDetail("STRUCT", "Arg", "", "", "", 0, "", "", 1, nullptr, 0, nullptr, "");
         }), 0, {{0x1004, 0, 9}}},
        {"EnumerationWithoutEntries", READ_WRITE, Args([] { return EnumArg("INT16", {}); }), 0, {{0x1005, 0, 11}}},
        {"MemberEnumerationWithoutEntries", STRUCTURE, Of(CMDROW_STRUCT_SET, [] {
             // The same for a member's enumeration: flag 1 at column 9, no entries at column 10.
             return std::vector<CDataBaseCmd*>{
                 new CDataCmdStructSet("INT16", "M", "", "0.0", "", "", 0, "", "", 1, nullptr)};
         }), 0, {{0x1005, 0, 10}}},

        // MIN_INC.
        {"MinIncNotAStep", READ_WRITE, Args([] { return MinIncArg("INT16", "0.5", "mm"); }), 0, {{0x100D, 0, 3}}},
        {"MinIncStepPasses", READ_WRITE, Args([] { return MinIncArg("INT16", "0.01", "mm"); }), 0, {}},
        {"MinIncWithoutUnitFirst", READ_WRITE, Args([] { return MinIncArg("INT16", "0.5", ""); }), 0,
         {{0x100C, 0, 3}}},
        {"MinIncWithoutUnitGoesOn", READ_WRITE, Args([] { return MinIncArg("INT16", "0.5", ""); }), 1,
         {{0x100C, 0, 3}, {0x100D, 0, 3}}},

        // Enumeration codes of an argument: row of the argument, column 13,
        // the entry number first.
        {"BoolCodeOfFourthArgument", READ_WRITE,
         Args(Plain("WORD"), Plain("WORD"), Plain("WORD"), [] { return EnumArg("BOOL", {"0", "2"}); }), 0,
         {{0x1020, 3, 13, {"2"}}}},
        {"HexCodeWithoutPrefix", READ_WRITE, Args([] { return EnumArg("WORD", {"0x1", "1"}); }), 0,
         {{0x1021, 0, 13, {"2"}}}},
        {"HexCodeSmallLetter", READ_WRITE, Args([] { return EnumArg("WORD", {"0xa"}); }), 0,
         {{0x1022, 0, 13, {"1"}}}},
        {"DecimalCodeWithPrefix", READ_WRITE, Args([] { return EnumArg("INT16", {"0x1"}); }), 0,
         {{0x1023, 0, 13, {"1"}}}},
        {"DecimalCodeUnreadable", READ_WRITE, Args([] { return EnumArg("INT8", {"zz"}); }), 1,
         {{0x1024, 0, 13, {"1"}}}},
        {"CodeOutsideType", READ_WRITE, Args([] { return EnumArg("INT8", {"1", "200"}); }), 0,
         {{0x1025, 0, 13, {"2", "127", "-128"}}}},
        {"EmptyCodePasses", READ_WRITE, Args([] { return EnumArg("INT8", {""}); }), 1, {}},
        {"MemberCodeOutsideType", STRUCTURE, Of(CMDROW_STRUCT_SET, [] {
             // The second entry, "2", is no BOOL code. The row in the finding is that of the
             // member, 1, and the insert is the entry's number, which happens to be "2" as well.
             const CDataCmdArray entries = Rows({Entry("0"), Entry("2")}, CMDROW_ENUM_SET);
             return std::vector<CDataBaseCmd*>{
                 Member("WORD", "0.0"), new CDataCmdStructSet("BOOL", "M", "", "1.0", "", "", 0, "", "", 1, &entries)};
         }), 0, {{0x1020, 1, 13, {"2"}}}},

        // Address rows of the data row: only the first incomplete one.
        {"AddressRowsFirstIncomplete", READ_WRITE, [] {
             const CDataCmdArray args = Rows({Arg("WORD")}, CMDROW_DETAIL);
             // Rows 1 and 2 are both incomplete, yet only row 1 is reported, even with the
             // continue flag set.
             const CDataCmdArray addresses = Rows({new CDataCmdAddrSet("Command1", "0x10", "1", 1),
                                                   new CDataCmdAddrSet("Command2", "", "1", 1),
                                                   new CDataCmdAddrSet("", "", "1", 1)},
                                                  CMDROW_ADDR_SET);
             return Holder({new CDataCmdData(CMDKIND_READ, "0x10", "3", &args, &addresses)}, CMDROW_DATA);
         }, 1, {{0x1006, 1, 1}}},

        // Fixed-write data.
        {"FixedValueMissing", FIXED_WRITE, Args(Plain("INT16")), 1, {{0x1009, 0, 12}}},
        {"FixedValuePasses", FIXED_WRITE, Args([] {
             // The last argument is the value to write, column 12, whose absence the case before
             // this one reports.
             return new CDataCmdDetail("INT16", "Arg", "", "", "", 0, "", "", 0, nullptr, 0, nullptr, "5");
         }), 0, {}},
        {"FixedWriteFirstAddressMissing", FIXED_WRITE,
         [] { return Holder({Data({Arg("WORD")}, "1", "")}, CMDROW_DATA); }, 0, {{0x1008, 0, 1}}},

        // Structure members.
        {"NoMember", STRUCTURE, RuleMembers({}), 1, {{0x100F, 0, 0}}},
        {"MemberWithNameOnly", STRUCTURE, Of(CMDROW_STRUCT_SET, [] {
             // The name alone makes the row count as begun, so type and OFFSET are both missing;
             // they are reported together although the continue flag is 0.
             return std::vector<CDataBaseCmd*>{Member("", "", "Name")};
         }), 0, {{0x101B, 0, 0}, {0x101B, 0, 3}}},
        {"MemberWithTheBlankDataTypeEntry", STRUCTURE, Of(CMDROW_STRUCT_SET, [] {
             CDataCmdStructSet* pMember = Member("", "0.0");
             // A single blank is the empty choice of the data type column and has to count as no
             // type, like the empty text.
             pMember->SetText(0, " ");
             return std::vector<CDataBaseCmd*>{pMember};
         }), 0, {{0x101B, 0, 0}}},
        {"EmptyMemberPasses", STRUCTURE, Of(CMDROW_STRUCT_SET, [] {
             // A row with nothing in it is passed over, provided another row holds a member.
             return std::vector<CDataBaseCmd*>{Member("BYTE", "0.0"), new CDataCmdStructSet};
         }), 1, {}},

        // The enumeration dialog: row of the entry, column 0, no entry number.
        {"EntryBoolCode", EnumSet("BOOL"), RuleEntries({{"1", "On"}, {"2", "Off"}}), 0, {{0x102E, 1, 0}}},
        {"EntryHexWithoutPrefix", EnumSet("WORD"), RuleEntries({{"1", "One"}}), 0, {{0x102F, 0, 0}}},
        {"EntryHexOtherCharacters", EnumSet("WORD"), RuleEntries({{"0x1g", "One"}}), 0, {{0x1030, 0, 0}}},
        {"EntryDecimalWithPrefix", EnumSet("INT16"), RuleEntries({{"0x1", "One"}}), 0, {{0x1031, 0, 0}}},
        {"EntryDecimalUnreadable", EnumSet("INT16"), RuleEntries({{"5-", "Five"}}), 0, {{0x1032, 0, 0}}},
        {"EntryOutsideType", EnumSet("WORD"), RuleEntries({{"0x10000", "Big"}}), 0,
         {{0x1033, 0, 0, {"0xFFFF", "0x0000"}}}},
        {"EntryWithoutName", EnumSet("INT16"), RuleEntries({{"1", ""}}), 0, {{0x102D, 0, 1}}},
        {"EntryEmptyCodeHasOnlyTheMissingField", EnumSet("INT16"), RuleEntries({{"", "Name"}}), 1, {{0x102D, 0, 0}}},
        {"NoEntry", EnumSet("INT16"), RuleEntries({{"", ""}}), 0, {{0x1010, 0, 0}}},
        {"EntryOfUnknownTypePasses", EnumSet("FLOAT"), RuleEntries({{"zz", "Name"}}), 1, {}},

        // The range dialog: bounds in automatic base, both columns reported.
        {"RangeSetLowerAboveUpper", RANGE, Of(CMDROW_DETAIL, [] {
             // This checker reads the base from the prefix, so "0x10" is 16 even for INT16, and 16
             // is above 9. Both columns are marked.
             return std::vector<CDataBaseCmd*>{RangeArg("INT16", "0x10", "9")};
         }), 1, {{0x1018, 0, 7}, {0x1018, 0, 6}}},
        {"RangeSetOctalPasses", RANGE, Of(CMDROW_DETAIL, [] {
             // The leading 0 makes "010" octal, which is 8 and lies below 9; read as decimal, 10
             // would be a finding.
             return std::vector<CDataBaseCmd*>{RangeArg("INT16", "010", "9")};
         }), 1, {}},
        {"RangeSetEqualBoundsInTwoBasesPass", RANGE, Of(CMDROW_DETAIL, [] {
             // Both texts mean 9, one in hexadecimal and one in octal: the values are compared,
             // not the texts, and equal bounds are allowed.
             return std::vector<CDataBaseCmd*>{RangeArg("INT16", "0x9", "011")};
         }), 1, {}},
        {"RangeSetMemberColumns", RANGE, Of(CMDROW_STRUCT_SET, [] {
             return std::vector<CDataBaseCmd*>{RangeMember("WORD", "0x10", "9")};
         }), 0, {{0x1018, 0, 8}, {0x1018, 0, 7}}},
        {"RangeSetBoundsMissing", RANGE, Of(CMDROW_DETAIL, [] {
             // Here each empty bound is marked in its own column, under another code than the
             // 0x1035 of the read/write checker.
             return std::vector<CDataBaseCmd*>{RangeArg("INT16", "", "")};
         }), 0, {{0x1036, 0, 7}, {0x1036, 0, 6}}},
        {"RangeSetOtherRow", RANGE, Of(CMDROW_ENUM_SET, [] { return std::vector<CDataBaseCmd*>{Entry("1")}; }), 1, {},
         0},

        // The address-set dialog.
        {"AddressSetFields", ADDRESSES, Of(CMDROW_ADDR_SET, [] {
             // Unlike the address rows checked with a data row, the dialog marks both missing
             // fields of the row.
             return std::vector<CDataBaseCmd*>{new CDataCmdAddrSet("Command1", "0x10", "1", 1),
                                               new CDataCmdAddrSet("", "", "1", 1)};
         }), 0, {{0x1026, 1, 0}, {0x1026, 1, 1}}},

        // Holders the read/write checks cannot look at.
        {"ReadWriteTwoDataRows", READ_WRITE,
         [] { return Holder({Data({Arg("WORD")}), Data({Arg("WORD")})}, CMDROW_DATA); }, 1, {}, 0},
        {"ReadWriteNoDataRow", READ_WRITE, [] { return Holder({}, CMDROW_DATA); }, 1, {}, 0},
    };
    return cases;
}

// Joins the fixture shared by the checks with the case as parameter, so that each case is a test
// of its own and gets a fresh fixture.
class CmdCheckRule : public CCmdCheckTest, public ::testing::WithParamInterface<ST_RULE_CASE>
{
};

TEST_P(CmdCheckRule, GivesItsFindings)
{
    const ST_RULE_CASE& c = GetParam();
    // The rows are declared before the checker and so outlive it.
    const std::unique_ptr<CDataCmdOperator> pRows = c.rows();
    const std::unique_ptr<CChkBaseCmd> pChecker = c.checker();

    const int result = pChecker->Check(pRows.get(), c.bContinue);

    // The parameter is constant, so the inserts named by id are filled into a copy.
    std::vector<ST_FINDING> expected = c.findings;
    for (ST_FINDING& f : expected) {
        if (f.insertId)
            f.inserts = QStringList{LoadResourceString(f.insertId)};
    }
    std::vector<ST_FINDING> actual;
    for (const CChkCmdResult& r : pChecker->GetResults())
        actual.push_back({r.GetCode(), r.GetRow(), r.GetColumn(), r.GetInserts()});
    // Compares whole lists: a missing, an extra or a wrongly placed finding fails the case.
    EXPECT_EQ(actual, expected);
    // A result given in the case goes first. It is needed where Check returns 0 without a finding,
    // as for a holder with two data rows or none.
    EXPECT_EQ(result, c.result >= 0 ? c.result : (expected.empty() ? 1 : 0));
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, CmdCheckRule, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ST_RULE_CASE>& info) { return info.param.name; });

}  // namespace

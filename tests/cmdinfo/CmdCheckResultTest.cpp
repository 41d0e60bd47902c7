// The finding record, the result table and the message texts of the
// command-information checks.
#include "CmdCheckTestSupport.h"

#include "platform/MessageFormat.h"
#include "platform/StringTable.h"

#include <QRegularExpression>
#include <QSet>

namespace {

using CmdCheckResult = CCmdCheckTest;

// The highest insert number a message text uses ("%3!s!" is 3).
int HighestInsert(const QString& text)
{
    // A text without inserts gives 0, which is what a code with neither row number nor inserts
    // needs.
    int highest = 0;
    // The first digit must be 1 to 9, so "%n" and "%0" are not taken for inserts; one more digit
    // may follow, up to 99.
    const QRegularExpression insert(QStringLiteral("%([1-9][0-9]?)"));
    for (auto it = insert.globalMatch(text); it.hasNext();)
        highest = std::max(highest, it.next().captured(1).toInt());
    return highest;
}

TEST_F(CmdCheckResult, EveryCodeHasATextWithItsArguments)
{
    QSet<int> codes;
    const ST_CHKCMD_RESULT_ENTRY* pEntry = GetChkCmdResultTable();
    // The loop has no bound of its own: it relies on the table closing with CHKCMD_NO_FINDING.
    // That last entry is checked like the others before the break, and pEntry still points to it
    // afterwards.
    for (;; ++pEntry) {
        SCOPED_TRACE(pEntry->dwStringId);
        EXPECT_FALSE(codes.contains(pEntry->nCode));
        codes.insert(pEntry->nCode);
        const QString text = LoadResourceString(pEntry->dwStringId);
        EXPECT_FALSE(text.isEmpty());
        // The row number, where a text has one, is insert 1 and the finding's own inserts follow.
        // For 63521 that is 1 + 2 = 3, for 63510, which names no line, 0 + 1 = 1. A text reworded
        // with more or fewer inserts fails here.
        EXPECT_EQ(HighestInsert(text), pEntry->byRowNumber + pEntry->byInsertCount);
        EXPECT_LE(pEntry->byInsertCount, 3);
        if (pEntry->nCode == CHKCMD_NO_FINDING)
            break;
    }
    // Counts the closing entry too, so a new code in the table means a new number here.
    EXPECT_EQ(codes.size(), 44);
    EXPECT_EQ(pEntry->dwStringId, IDS_CHKCMD_NO_FINDING);
    EXPECT_EQ(&FindChkCmdResultEntry(0x1011), pEntry);  // a code without an entry finds the end
    EXPECT_EQ(FindChkCmdResultEntry(CHKCMD_BOUND_RANGE).dwStringId, 63521u);
    EXPECT_FALSE(LoadResourceString(IDS_CHKCMD_ADDRESS_COUNT_RANGE).isEmpty());
    EXPECT_FALSE(LoadResourceString(IDS_CHKCMD_ADDRESS_COUNT_MISSING).isEmpty());
}

TEST_F(CmdCheckResult, NewRecordIsNoFinding)
{
    const CChkCmdResult record;
    EXPECT_EQ(record.GetCode(), CHKCMD_NO_FINDING);
    EXPECT_EQ(record.GetRow(), -1);
    EXPECT_EQ(record.GetColumn(), -1);
    EXPECT_TRUE(record.GetInserts().isEmpty());
    // Even an empty record has a text: that of string 63459.
    EXPECT_EQ(record.GetText(), LoadResourceString(63459));
}

TEST_F(CmdCheckResult, SetKeepsOrDropsTheRecord)
{
    struct ST_CASE {
        const char* name;
        int code;
        QStringList inserts;
        // False passes a null pointer, which Set treats differently from an empty list: for a code
        // with two inserts, null is stored and the empty list is refused.
        bool withInserts;
        int result;
        int storedCode;
        QStringList storedInserts;
    };
    const ST_CASE cases[] = {
        {"two inserts for two", CHKCMD_BOUND_RANGE, {"127", "-128"}, true, 1, CHKCMD_BOUND_RANGE, {"127", "-128"}},
        {"one insert for two", CHKCMD_BOUND_RANGE, {"127"}, true, 0, CHKCMD_NO_FINDING, {}},
        {"no insert for two", CHKCMD_BOUND_RANGE, {}, true, 0, CHKCMD_NO_FINDING, {}},
        {"inserts not given", CHKCMD_BOUND_RANGE, {}, false, 1, CHKCMD_BOUND_RANGE, {}},
        {"inserts for none", CHKCMD_COMMAND_INCOMPLETE, {"x"}, true, 1, CHKCMD_COMMAND_INCOMPLETE, {}},
        {"no finding", CHKCMD_NO_FINDING, {"x"}, true, 0, CHKCMD_NO_FINDING, {}},
    };
    for (const ST_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CChkCmdResult record;
        EXPECT_EQ(record.Set(c.code, 4, 6, c.withInserts ? &c.inserts : nullptr), c.result);
        EXPECT_EQ(record.GetCode(), c.storedCode);
        // A refused Set leaves the record as new, with no row and no column, not half filled.
        EXPECT_EQ(record.GetRow(), c.result ? 4 : -1);
        EXPECT_EQ(record.GetColumn(), c.result ? 6 : -1);
        EXPECT_EQ(record.GetInserts(), c.storedInserts);
    }
}

TEST_F(CmdCheckResult, TextIsTheStringFormattedWithRowNumberAndInserts)
{
    // These short texts stand in for the program's own, so that the expected results show just the
    // arguments and their order.
    const ST_STRING_ROW rows[] = {
        {63521, "%1!d!|%2!s!|%3!s!"},
        {63510, "%1!s! words"},
        {63501, "100%% %1 as it stands"},
        {63506, "line %1!d!"},
    };
    const CStringTable table(rows, std::size(rows));
    // While the guard lives, the texts are looked up in this table. It is declared after the table
    // and so is undone before the table goes.
    const CModuleStateGuard guard(table);

    CChkCmdResult range;
    const QStringList limits{"127", "-128"};
    ASSERT_TRUE(range.Set(CHKCMD_BOUND_RANGE, 4, 7, &limits));
    // Rows count from 0 in the record and from 1 in the text: row 4 is shown as 5.
    EXPECT_EQ(range.GetText(), QString("5|127|-128"));

    CChkCmdResult size;
    const QStringList words{"481"};
    ASSERT_TRUE(size.Set(CHKCMD_DATA_TOO_LONG, 480, 0, &words));
    // Row 480 does not appear, because this code's text takes no row number; the insert moves up
    // to place 1.
    EXPECT_EQ(size.GetText(), QString("481 words"));

    // Neither a row number nor inserts: the text unchanged.
    CChkCmdResult none;
    ASSERT_TRUE(none.Set(CHKCMD_NO_COMMAND, 0, 0));
    // The doubled percent sign would have become a single one, had the text gone through the
    // formatter.
    EXPECT_EQ(none.GetText(), QString("100%% %1 as it stands"));

    CChkCmdResult fields;
    ASSERT_TRUE(fields.Set(CHKCMD_COMMAND_INCOMPLETE, 0, 1));
    EXPECT_EQ(fields.GetText(), QString("line 1"));
}

TEST_F(CmdCheckResult, ProgramTextsTakeTheArguments)
{
    CChkCmdResult range;
    const QStringList limits{"127", "-128"};
    ASSERT_TRUE(range.Set(CHKCMD_BOUND_RANGE, 4, 7, &limits));
    // The row number goes in as an integer for "%1!d!", the limits as texts for "%2!s!" and
    // "%3!s!".
    EXPECT_EQ(range.GetText(), FormatMessageText(LoadResourceString(63521), QVariantList{5, "127", "-128"}));
    EXPECT_TRUE(range.GetText().contains("5")) << range.GetText().toStdString();
    EXPECT_TRUE(range.GetText().contains("127"));
    EXPECT_TRUE(range.GetText().contains("-128"));

    CChkCmdResult size;
    const QStringList words{"481"};
    ASSERT_TRUE(size.Set(CHKCMD_DATA_TOO_LONG, 480, 0, &words));
    EXPECT_EQ(size.GetText(), FormatMessageText(LoadResourceString(63510), QVariantList{"481"}));
    EXPECT_TRUE(size.GetText().contains("481"));
    EXPECT_FALSE(size.GetText().contains("%"));
}

TEST_F(CmdCheckResult, CopiesCarryEverything)
{
    CChkCmdResult record;
    // The entry number comes first, then the largest and the smallest value; with the row number
    // before them they fill the four inserts of such a text.
    const QStringList inserts{"2", "255", "0"};
    ASSERT_TRUE(record.Set(CHKCMD_ENUM_CODE_RANGE, 3, 13, &inserts));
    CChkCmdResult copy;
    // Assigned to an existing record on purpose, so that the assignment is tested and not the copy
    // constructor.
    copy = record;
    EXPECT_EQ(copy.GetCode(), CHKCMD_ENUM_CODE_RANGE);
    EXPECT_EQ(copy.GetRow(), 3);
    EXPECT_EQ(copy.GetColumn(), 13);
    EXPECT_EQ(copy.GetInserts(), inserts);
    EXPECT_EQ(copy.GetFirstArgument(), QString("2"));
    // Without inserts the first argument is an empty string, not an access beyond the list.
    EXPECT_EQ(CChkCmdResult().GetFirstArgument(), QString());
}

}  // namespace

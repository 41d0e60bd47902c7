// The checks of confirmed parameter rows, structure members, enumerations
// and ranges: which message each failure reports, with which inserts, and
// which cells it marks.

#include "paraminfo/ParamValidation.h"

#include "ParamTestSupport.h"
#include "paraminfo/ParamOpening.h"
#include "paraminfo/ParamWriting.h"
#include "platform/DisplayText.h"
#include "platform/Message.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// Runs the checks on rows and dialog objects built in memory and compares what they report: the
// result, the message number, its inserts and the marked cells. The table-driven row tests fill a
// CParamRowSet, let BuildCategoryList derive the groups from the rows, and only then call
// CheckParamRowData, which takes both and can empty the groups. The structure, enumeration and
// range objects are also checked directly, where an interactive run and a silent one accept
// different input. Marks go to a recorder of (row, column) pairs counted from 1.
class CRecordedMarks : public IParamCellMarks
{
public:
    void MarkCell(int nRow, int nCol) override { marked.insert({nRow, nCol}); }
    void ClearMark(int nRow, int nCol) override { marked.erase({nRow, nCol}); }
    // Being a set, it counts a cell marked twice once, and clearing a cell that was not marked
    // changes nothing.
    std::set<std::pair<int, int>> marked;
};

class ParamValidation : public param_test::CProgramTextsTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base's set-up returns from here, so the error code map is not
        // filled on top of a broken set-up.
        ASSERT_NO_FATAL_FAILURE(CProgramTextsTest::SetUp());
        FillParamErrorCodeMap();
    }
};

// The defaults put rows into one category "A" and give them a name, so a case spells out only the
// fields its rule is about.
_ST_PARAM_INFO Row(const char* address, const char* type, const char* category = "A", const char* name = "n")
{
    _ST_PARAM_INFO row;
    row.strAddress = QString::fromLatin1(address);
    row.strDataType = QString::fromLatin1(type);
    row.strCategory = QString::fromLatin1(category);
    row.strName = QString::fromLatin1(name);
    return row;
}

// A blank row as the dialog keeps it.
_ST_PARAM_INFO EmptyRow() { return Row("", " ", "", ""); }

struct ValidationCase {
    const char* name;
    std::function<void(CParamRowSet&, ST_PARAM_CHECK_INPUT&)> build;
    // 0 stands for a check that passes; the loop then expects nResult 1 and no message number.
    unsigned nMessageId;
    QStringList inserts;
    // Compared in order with arrMarked, so the cells must stand here in the order the check lists
    // them.
    QList<QPair<int, int>> marked;
};

}  // namespace

TEST_F(ParamValidation, EachRuleReportsItsMessageInsertsAndCells)
{
    const ValidationCase cases[] = {
        {"rows after the last filled one are not examined",
         [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             s.m_arrRows = {Row("10", "WORD"), EmptyRow(), EmptyRow()};
         },
         0, {}, {}},
        {"an empty row between filled rows", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             // The same blank row that passes at the end of the table fails here because a filled
             // row follows it. Its first four columns are marked.
             s.m_arrRows = {Row("10", "WORD"), EmptyRow(), Row("20", "WORD")};
         },
         63110, {"2"}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {"every row empty", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) { s.m_arrRows = {EmptyRow()}; },
         63108, {}, {}},
        {"address 1g", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) { s.m_arrRows = {Row("1g", "WORD")}; },
         63144, {"1"}, {{1, 1}}},
        {"a later row at a smaller address", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             // 1F lies below both 20 and 30. The message names the first row that is larger, row 1
             // and not row 2, and only the later row's address is marked.
             s.m_arrRows = {Row("20", "WORD"), Row("30", "WORD"), Row("1F", "WORD")};
         },
         63129, {"1", "3"}, {{3, 1}}},
        {"WORD rows at the same address", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             s.m_arrRows = {Row("10", "WORD"), Row("10", "WORD")};
         },
         63130, {"1", "2"}, {{2, 1}}},
        {"a DWORD overlapped by the next word", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             // A DWORD takes two words, here 10 and 11, so a row at 11 overlaps it. The next case
             // starts at 12, the first free word, and passes.
             s.m_arrRows = {Row("10", "DWORD"), Row("11", "WORD")};
         },
         63130, {"1", "2"}, {{2, 1}}},
        {"a DWORD followed two words later", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             s.m_arrRows = {Row("10", "DWORD"), Row("12", "WORD")};
         },
         0, {}, {}},
        {"default 0x1G for WORD", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             s.m_arrRows = {Row("10", "WORD")};
             s.m_arrRows[0].strDefault = QStringLiteral("0x1G");
         },
         63145, {"1"}, {{1, 8}}},
        {"default 0x10 for INT16", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             // This default is well-formed hexadecimal and still fails, with another number than
             // 0x1G on the WORD row: the form asked of a default depends on the row's type.
             s.m_arrRows = {Row("10", "INT16")};
             s.m_arrRows[0].strDefault = QStringLiteral("0x10");
         },
         63126, {"1"}, {{1, 8}}},
        {"default beyond INT16", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             s.m_arrRows = {Row("10", "INT16")};
             // 40000 exceeds 32767. The inserts after the row number are the limits of the type.
             s.m_arrRows[0].strDefault = QStringLiteral("40000");
         },
         63224, {"1", "-32768", "32767"}, {{1, 8}}},
        {"minimum increment without a unit", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             s.m_arrRows = {Row("10", "INT16")};
             s.m_arrRows[0].strMinInc = QStringLiteral("0.01");
         },
         63351, {"1"}, {{1, 6}}},
        {"minimum increment 0.5", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             // With the unit given, a missing unit cannot be the cause as in the case before: the
             // value 0.5 itself is refused.
             s.m_arrRows = {Row("10", "INT16")};
             s.m_arrRows[0].strMinInc = QStringLiteral("0.5");
             s.m_arrRows[0].strEngUnit = QStringLiteral("mm");
         },
         63313, {"1"}, {{1, 6}}},
        {"categories A, A, B, A", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             // Row 4 goes back to A after B has begun, which splits A into two runs. The mark
             // falls on the row where the category comes back, in column 3.
             s.m_arrRows = {Row("10", "WORD", "A"), Row("11", "WORD", "A"), Row("12", "WORD", "B"),
                            Row("13", "WORD", "A")};
         },
         63122, {}, {{4, 3}}},
        {"a WORD group from 0 to 1E0", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             // 1E0 is 480, so with both ends counted the group spans 481 words. The message names
             // the category and marks no cell.
             s.m_arrRows = {Row("0", "WORD", "G"), Row("1E0", "WORD", "G")};
         },
         63109, {"G"}, {}},
        {"header type 100", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT& input) {
             s.m_arrRows = {Row("10", "WORD")};
             input.bHeaderTypeEnabled = true;
             // 100 is 256, one more than the FF that passes in the next case.
             input.strHeaderType = QStringLiteral("100");
         },
         63336, {}, {}},
        {"header type FF", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT& input) {
             s.m_arrRows = {Row("10", "WORD")};
             input.bHeaderTypeEnabled = true;
             input.strHeaderType = QStringLiteral("FF");
         },
         0, {}, {}},
        {"header type G1 while the box is unticked", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT& input) {
             s.m_arrRows = {Row("10", "WORD")};
             // G1 is no hexadecimal number, but bHeaderTypeEnabled keeps its default here, and the
             // text is then not looked at.
             input.strHeaderType = QStringLiteral("G1");
         },
         0, {}, {}},
        {"enumeration code 1 on a WORD row", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             s.m_arrRows = {Row("10", "WORD")};
             s.m_arrRows[0].nEnumFlag = 1;
             // This object has no parent to ask for the data type, yet the code is refused: the
             // row check judges it by the row's own WORD.
             s.m_arrRows[0].pEnumDlg = std::make_unique<DialogEnumSet>(nullptr, 0);
             s.m_arrRows[0].pEnumDlg->m_arrEntries = {{"1", "one"}};
         },
         63326, {"1", "1"}, {{1, 9}}},
        {"a range without bounds", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             s.m_arrRows = {Row("10", "INT16")};
             s.m_arrRows[0].nRangeFlag = 1;
             // Both bounds are empty. CheckRange accepts that in an interactive run; the row check
             // reports it, as the silent run does.
             s.m_arrRows[0].pRangeDlg = std::make_unique<DialogRangeSet>(nullptr, 0);
         },
         63223, {"1"}, {{1, 9}}},
        {"a structure of empty members", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             s.m_arrRows = {Row("10", "STRUCT")};
             s.m_arrRows[0].nStructFlag = 1;
             s.m_arrRows[0].pStructDlg = std::make_unique<DialogStructSet>(nullptr, 0);
             s.m_arrRows[0].pStructDlg->m_arrMembers.resize(2);
             // A type of one blank counts as no type, so both members are empty although the
             // structure exists and its flag is set.
             s.m_arrRows[0].pStructDlg->m_arrMembers[0].strDataType = QStringLiteral(" ");
             s.m_arrRows[0].pStructDlg->m_arrMembers[1].strDataType = QStringLiteral(" ");
         },
         63112, {"1"}, {{1, 9}}},
        {"a structure sized by its last member", [](CParamRowSet& s, ST_PARAM_CHECK_INPUT&) {
             s.m_arrRows = {Row("10", "STRUCT"), Row("12", "WORD")};
             s.m_arrRows[0].nStructFlag = 1;
             s.m_arrRows[0].pStructDlg = std::make_unique<DialogStructSet>(nullptr, 0);
             DialogStructSet* pStruct = s.m_arrRows[0].pStructDlg.get();
             pStruct->m_arrMembers.resize(2);
             pStruct->SetMemberName(0, QStringLiteral("a"));
             pStruct->SetMemberDataType(0, QStringLiteral("WORD"));
             pStruct->SetMemberOffset(0, QStringLiteral("0.0"));
             pStruct->SetMemberName(1, QStringLiteral("b"));
             pStruct->SetMemberDataType(1, QStringLiteral("DWORD"));
             // The DWORD at word offset 1 ends before offset 3, so the structure covers 10, 11 and
             // 12, and the WORD row at 12 overlaps it.
             pStruct->SetMemberOffset(1, QStringLiteral("1.0"));
         },
         63130, {"1", "2"}, {{2, 1}}},
    };
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.name);
        CParamRowSet rows;
        ST_PARAM_CHECK_INPUT input;
        c.build(rows, input);
        // The groups must be built from the finished rows before the check, which takes them as an
        // argument of their own.
        BuildCategoryList(rows);
        CRecordedMarks marks;
        const ST_PARAM_CHECK_RESULT result = CheckParamRowData(rows.m_arrRows, rows.m_arrGroups, input, &marks);
        EXPECT_EQ(result.nResult, c.nMessageId == 0 ? 1 : 0);
        EXPECT_EQ(result.nMessageId, c.nMessageId);
        EXPECT_EQ(result.inserts, c.inserts);
        EXPECT_EQ(result.arrMarked, c.marked);
        // Only the number is compared here: the recorder must have received as many different
        // cells as the result lists.
        EXPECT_EQ(marks.marked.size(), static_cast<size_t>(c.marked.size()));
        if (c.nMessageId != 0) {
            EXPECT_FALSE(result.strMessage.isEmpty());
        }
        // BuildCategoryList itself makes a group for each run, even of a repeated category, so it
        // is the check that empties the list. A caller who needs groups after this failure has to
        // build them again.
        if (c.nMessageId == 63122) {
            EXPECT_TRUE(rows.m_arrGroups.isEmpty());
        }
    }
}

// The address check of many rows compares a pair of rows only where one
// reaches a later row: a table of rows in order costs no pair at all, so the
// check of the rows grows with their number, not with its square. A row
// that does reach a later one still finds the first such, as every pair
// would.
TEST_F(ParamValidation, TheAddressCheckComparesOnlyRowsThatReachALaterRow)
{
    // Comparing every pair would take 2000 * 1999 / 2 = 1999000 comparisons, far above the bound
    // the test sets at the end.
    constexpr int kRows = 2000;
    struct SCase {
        const char* name;
        // The address of row r (from 0); rows hold one word each.
        std::function<quint64(int)> address;
        unsigned nMessageId;
        QStringList inserts;
    };
    // In the third case r = 1000 moves from 3F8 to 3F9, where r = 1001 already stands, so rows
    // 1001 and 1002 collide. In the last, address 0 lies below all the others, and the row named
    // with it is the first, row 1.
    const SCase cases[] = {
        {"every row after the one before", [](int r) { return quint64(0x10 + r); }, 0, {}},
        {"gaps between the rows", [](int r) { return quint64(0x100 + 7 * r); }, 0, {}},
        {"a row in the middle at the next row's address",
         [](int r) { return quint64(0x10 + (r == kRows / 2 ? r + 1 : r)); }, 63130,
         {QString::number(kRows / 2 + 1), QString::number(kRows / 2 + 2)}},
        {"the last row below every other",
         [](int r) { return r == kRows - 1 ? quint64(0) : quint64(0x10 + r); }, 63129,
         {QStringLiteral("1"), QString::number(kRows)}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CParamRowSet rows;
        for (int r = 0; r < kRows; ++r) {
            // The byte array lives until the end of this statement and Row copies its characters
            // into a QString, so the pointer is not used after it.
            rows.m_arrRows.append(Row(QByteArray::number(c.address(r), 16).constData(), "WORD"));
            // Within the words a category may span.
            rows.m_arrRows.back().strCategory = QStringLiteral("C%1").arg(r / 50);
        }
        // The rows form 40 runs of 50, C0 to C39, and none comes back. With a step of 7 a run
        // spans 7 * 49 + 1 = 344 words.
        BuildCategoryList(rows);
        const ST_PARAM_CHECK_RESULT result =
            CheckParamRowData(rows.m_arrRows, rows.m_arrGroups, ST_PARAM_CHECK_INPUT(), nullptr);
        EXPECT_EQ(result.nMessageId, c.nMessageId);
        EXPECT_EQ(result.inserts, c.inserts);
        EXPECT_LT(result.nAddressPairsCompared, kRows);
    }
}

TEST_F(ParamValidation, MessagesFillRowNumbersAndInsertsInOrder)
{
    EXPECT_EQ(GetErrorMessage(99, 1), QString());
    unsigned id = 0;
    // The first argument is an internal code, not the message number: 56 leads to 63225, handed
    // back through the last argument. The row number fills the first place in the text and the
    // inserts follow in order.
    const QString text = GetErrorMessage(56, 3, {QStringLiteral("0"), QStringLiteral("65535"), QStringLiteral("2")}, &id);
    EXPECT_EQ(id, 63225u);
    EXPECT_EQ(text, QStringLiteral("Row 3: the code value must lie between 0 and 65535; entry 2."));
    // Row -1 leaves the text as it stands.
    EXPECT_TRUE(GetErrorMessage(11, -1).contains(QLatin1String("%d")));
    // A value of megabytes is quoted cut.
    const QString huge(1024 * 1024, u'9');
    // The expected text is built with BoundedDisplayText too, so the test holds whatever length
    // that function cuts to.
    EXPECT_TRUE(GetErrorMessage(56, 3, {QStringLiteral("0"), huge, QStringLiteral("2")})
                == "Row 3: the code value must lie between 0 and " + BoundedDisplayText(huge) + "; entry 2.");
}

TEST_F(ParamValidation, RowWordCountFollowsTypeOrLastMember)
{
    // A row without a type takes up no words at all.
    _ST_PARAM_INFO row = Row("0", " ");
    EXPECT_EQ(GetRowWordCount(row), 0u);
    row.strDataType = QStringLiteral("DWORD");
    EXPECT_EQ(GetRowWordCount(row), 2u);
    row.strDataType = QStringLiteral("BOOL");
    EXPECT_EQ(GetRowWordCount(row), 1u);
    row.strDataType = QStringLiteral("STRUCT");
    row.pStructDlg = std::make_unique<DialogStructSet>();
    DialogStructSet& structSet = *row.pStructDlg;
    structSet.m_arrMembers.resize(2);
    structSet.SetMemberDataType(0, QStringLiteral("WORD"));
    structSet.SetMemberOffset(0, QStringLiteral("3.0"));
    structSet.SetMemberDataType(1, QStringLiteral("BYTE"));
    structSet.SetMemberOffset(1, QStringLiteral("0.0"));
    // The WORD at 3.0 takes the fourth word, which gives 4. The BYTE comes later in the list but
    // lies at 0.0, so the furthest end decides and not the order of the members.
    EXPECT_EQ(GetRowWordCount(row), 4u);
}

TEST_F(ParamValidation, MemberCheckMarksTheLaterOfTwoOverlappingMembers)
{
    DialogStructSet structSet(nullptr, 0);
    CRecordedMarks marks;
    structSet.m_pMarks = &marks;
    structSet.m_arrMembers.resize(2);
    for (int m : {0, 1}) {
        structSet.SetMemberName(m, QStringLiteral("m%1").arg(m));
        structSet.SetMemberDataType(m, QStringLiteral("WORD"));
    }
    structSet.SetMemberOffset(0, QStringLiteral("0.0"));
    // A WORD at 0.0 fills all 16 bits of word 0, so a member that starts at bit 8 of that word
    // lies inside it.
    structSet.SetMemberOffset(1, QStringLiteral("0.8"));
    // Has to exist before the interactive check, whose one message it records.
    CMessageRecorder messages;
    QString message;
    unsigned id = 0;
    EXPECT_EQ(structSet.CheckMemberRows(PARAM_CHECK_INTERACTIVE, message, &id), 0);
    EXPECT_EQ(id, 63321u);
    EXPECT_EQ(message, FormatParamCheckText(63321, {QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(marks.marked, (std::set<std::pair<int, int>>{{2, 3}}));
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    // dwId reads 0xFFFFFFFF after a failed run and 1 after the passing one below.
    EXPECT_EQ(structSet.m_stPlacement.dwId, 0xFFFFFFFFu);

    // 0.0 and 1.0 do not overlap; the marks of the last run go.
    structSet.SetMemberOffset(1, QStringLiteral("1.0"));
    EXPECT_EQ(structSet.CheckMemberRows(PARAM_CHECK_INTERACTIVE, message), 1);
    EXPECT_TRUE(marks.marked.empty());
    EXPECT_EQ(structSet.m_stPlacement.dwId, 1u);

    // None of these has the accepted form: 0.10 has two digits after the point, 1234.0 has four
    // before it, and 5 has no point.
    const struct {
        const char* offset;
        unsigned id;
    } offsets[] = {{"0.10", 63320}, {"1234.0", 63320}, {"5", 63320}};
    for (const auto& c : offsets) {
        structSet.SetMemberOffset(1, QString::fromLatin1(c.offset));
        EXPECT_EQ(structSet.CheckMemberRows(PARAM_CHECK_INTERACTIVE, message, &id), 0) << c.offset;
        EXPECT_EQ(id, c.id) << c.offset;
    }
}

TEST_F(ParamValidation, EnumerationAndRangeDialogsCheckTheirOwnForm)
{
    CMessageRecorder messages;
    QString message;
    unsigned id = 0;
    // The index counts from 0, so messages about this object's row name row 5, as the last
    // enumeration check shows.
    DialogEnumSet enumSet(nullptr, 4);
    CRecordedMarks marks;
    enumSet.m_pMarks = &marks;
    enumSet.m_arrEntries = {{"1", "a"}, {"", ""}, {"2", "b"}};
    EXPECT_EQ(enumSet.CheckEnumList(PARAM_CHECK_INTERACTIVE, message, &id), 0);
    EXPECT_EQ(id, 63141u);
    // The gap is entry 2, but the marks fall on both cells of entry 3, the filled one after it.
    // Parameter rows do the opposite and mark the blank row.
    EXPECT_EQ(marks.marked, (std::set<std::pair<int, int>>{{3, 1}, {3, 2}}));
    // Entry 2 has a code but no name. The blank entry at the end is ignored, and the two marks of
    // the run before must be gone.
    enumSet.m_arrEntries = {{"1", "a"}, {"2", ""}, {"", ""}};
    EXPECT_EQ(enumSet.CheckEnumList(PARAM_CHECK_INTERACTIVE, message, &id), 0);
    EXPECT_EQ(id, 63325u);
    EXPECT_EQ(marks.marked, (std::set<std::pair<int, int>>{{2, 2}}));
    // Without a parent the owner's type is empty, which every code passes.
    EXPECT_EQ(enumSet.CheckEnumList(PARAM_CHECK_SILENT, message, &id), 1);
    // The silent run has just accepted the nameless entry that stopped the interactive one, but it
    // does not accept an empty list.
    enumSet.m_arrEntries.clear();
    EXPECT_EQ(enumSet.CheckEnumList(PARAM_CHECK_SILENT, message, &id), 0);
    EXPECT_EQ(id, 63113u);
    EXPECT_EQ(message, FormatParamCheckText(63113, {QStringLiteral("5")}));

    DialogRangeSet range(nullptr, 0);
    range.m_pMarks = &marks;
    // 010 with 9 passes although decimal 10 would exceed 9, as 10 exceeds 5 one line earlier. This
    // fits a leading zero read as octal, 8.
    const struct {
        const char* lower;
        const char* upper;
        unsigned id;
    } bounds[] = {{"10", "", 63222}, {"10", "5", 63352}, {"010", "9", 0}, {"", "", 0}};
    for (const auto& c : bounds) {
        range.SetLowerBound(QString::fromLatin1(c.lower));
        range.SetUpperBound(QString::fromLatin1(c.upper));
        // Reset for each pair, since a passing check is expected to leave the number at 0.
        id = 0;
        EXPECT_EQ(range.CheckRange(PARAM_CHECK_INTERACTIVE, message, &id), c.id == 0 ? 1 : 0) << c.lower;
        EXPECT_EQ(id, c.id) << c.lower;
    }
    // The last pair left both bounds empty. The interactive run accepted them; the silent one
    // refuses them with the number the row check reports.
    EXPECT_EQ(range.CheckRange(PARAM_CHECK_SILENT, message, &id), 0);
    EXPECT_EQ(id, 63223u);
}

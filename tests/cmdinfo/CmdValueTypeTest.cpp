/*
 * Checks the rules for command data types: how type names are classified, how values are
 * formatted, parsed and held to a range, and how rows add up to a number of words. Most calls go
 * through one shared CCmdInfoDataType object, reached by T(). Type names are plain text, so the
 * tests also pin down what happens to names that are not simple types, such as STRUCT. Only the
 * tests on the CmdKindText fixture have the command kind names selected.
 */
#include "CmdTestSupport.h"
#include "cmdinfo/CmdRow.h"

namespace {

CCmdInfoDataType& T()
{
    return CCmdInfoDataType::GetInstance();
}

TEST(CmdValueType, ClassifiesOnlyTheSeventeenTypes)
{
    EXPECT_TRUE(T().IsHexType("DWORD"));
    EXPECT_TRUE(T().IsDecimalType("BCD8"));
    EXPECT_TRUE(T().IsBoolType("BOOL"));
    EXPECT_FALSE(T().IsDecimalType("STRUCT"));
    EXPECT_FALSE(T().IsHexType("word"));  // names are case-sensitive
    EXPECT_EQ(T().GetBitSize("BIT_STRING4"), 4);
    // STRUCT is shown as a type in the rows but has no size of its own; its words come from its
    // members.
    EXPECT_EQ(T().GetBitSize("STRUCT"), 0);
}

TEST(CmdValueType, FormatValue)
{
    // Hexadecimal types are padded to their width: 26 is 1A, so a WORD gives 001A, while
    // BIT_STRING4 needs one digit. The third column asks for the 0x prefix. INT8 reads the 32-bit
    // pattern as signed, so 0xFFFFFFFF is -1, and a BOOL turns any non-zero value, such as 7, into
    // 1.
    const struct { const char* type; quint32 value; int prefix; const char* text; } cases[] = {
        {"WORD", 26, 1, "0x001A"}, {"WORD", 26, 0, "001A"}, {"BYTE", 5, 0, "05"},
        {"DWORD", 0xABCDEF, 1, "0x00ABCDEF"}, {"BIT_STRING4", 10, 0, "A"},
        {"INT8", 0xFFFFFFFF, 0, "-1"}, {"UINT8", 255, 0, "255"}, {"UINT32", 0xFFFFFFFF, 0, "4294967295"},
        {"BOOL", 7, 0, "1"}, {"BOOL", 0, 0, "0"}, {"STRUCT", 1, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(T().FormatValue(c.type, c.value, c.prefix), QString(c.text)) << c.type << " " << c.value;
}

TEST(CmdValueType, ParseValue)
{
    // Hexadecimal types take 0x, 0X, a trailing h or bare digits. 1FFFFFFFF needs 33 bits and
    // fails, as does 4294967296, one above the largest UINT32. An unknown type gives 0 and not
    // CMD_PARSE_FAILED, so a result of 0 does not prove that the type was valid.
    const struct { const char* type; const char* text; quint32 value; } cases[] = {
        {"BYTE", "1Ah", 26}, {"BYTE", "0x1a", 26}, {"BYTE", "1A", 26}, {"BYTE", "0X1A", 26},
        {"BYTE", "1G", CMD_PARSE_FAILED}, {"BYTE", "1FFFFFFFF", CMD_PARSE_FAILED},
        {"BOOL", "TRUE", 1}, {"BOOL", "FALSE", 0}, {"BOOL", "0", 0}, {"BOOL", "", 1},
        {"UINT32", "4294967295", 0xFFFFFFFF}, {"UINT32", "4294967296", CMD_PARSE_FAILED},
        {"INT16", "-1", 0xFFFFFFFF}, {"UINT16", "12x", CMD_PARSE_FAILED},
        {"UINT16", "", 0},  // nothing to convert uses up the whole text
        {"NOTATYPE", "12", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(T().ParseValue(c.type, c.text), c.value) << c.type << " '" << c.text << "'";
}

TEST(CmdValueType, ParseValue64)
{
    qint64 value = 0;
    // Stricter than ParseValue: the word TRUE is refused for a BOOL, and an empty number further
    // down fails instead of giving 0. Failure is the return value, so no number has to be reserved
    // for it.
    EXPECT_FALSE(T().ParseValue64("BOOL", "TRUE", &value));
    EXPECT_TRUE(T().ParseValue64("BOOL", "1", &value));
    EXPECT_EQ(value, 1);
    // One below the smallest INT32, and still accepted: parsing does not apply the range of the
    // type, which is left to CheckValueRange.
    EXPECT_TRUE(T().ParseValue64("INT32", "-2147483649", &value));
    EXPECT_EQ(value, -2147483649LL);
    EXPECT_TRUE(T().ParseValue64("DWORD", "FFh", &value));
    EXPECT_EQ(value, 255);
    EXPECT_FALSE(T().ParseValue64("DWORD", "0x", &value));
    EXPECT_FALSE(T().ParseValue64("INT8", "", &value));
    EXPECT_FALSE(T().ParseValue64("INT8", "99999999999999999999", &value));
    EXPECT_FALSE(T().ParseValue64("STRUCT", "1", &value));
}

TEST(CmdValueType, CheckValueRangeAppendsBoundsForTheMessage)
{
    QStringList inserts;
    EXPECT_FALSE(T().CheckValueRange("INT8", "128", &inserts));
    // The upper bound comes first, then the lower. They are added for a value in range as well, so
    // the list has to be cleared between calls.
    EXPECT_EQ(inserts, (QStringList{"127", "-128"}));
    inserts.clear();
    EXPECT_TRUE(T().CheckValueRange("INT8", "-128", &inserts));
    EXPECT_EQ(inserts.size(), 2);
    inserts.clear();
    EXPECT_FALSE(T().CheckValueRange("INT8", "abc", &inserts));
    // Text that is not a number fails without adding bounds, which lets a caller tell it from a
    // number out of range.
    EXPECT_TRUE(inserts.isEmpty());
    EXPECT_FALSE(T().CheckValueRange("WORD", "0x10000", &inserts));
    // The bounds are written in the notation of the type: 0x10000 is one above the largest WORD,
    // and the limits appear as four hexadecimal digits with the prefix.
    EXPECT_EQ(inserts, (QStringList{"0xFFFF", "0x0000"}));
}

using CmdKindText = CCmdKindNames;

TEST_F(CmdKindText, RoundTripsTheFourKinds)
{
    // The names come from the fixture's string table. Going from kind to text and back only works
    // while the four names differ from one another.
    for (int kind : {CMDKIND_READ, CMDKIND_FIXED_WRITE, CMDKIND_WRITE, CMDKIND_ERROR_CLEAR})
        EXPECT_EQ(T().KindFromText(T().KindText(kind)), kind);
    EXPECT_EQ(T().KindText(CMDKIND_WRITE), QString("Write"));
    EXPECT_EQ(T().KindFromText("read"), CMDKIND_NONE);
    EXPECT_EQ(T().KindFromText(""), CMDKIND_NONE);
    EXPECT_EQ(T().KindText(0), QString());
}

TEST(CmdKindTextWithoutTable, EmptyTextIsNoCommand)
{
    // This test does not use the fixture, so it selects no kind names. Empty input must not be
    // matched to a kind whose name is empty for lack of a table.
    EXPECT_EQ(T().KindFromText(""), CMDKIND_NONE);
}

// Builds one detail row for each type, in the given order, with the other fields blank and no
// sub-rows.
CDataCmdArray Details(std::initializer_list<const char*> types)
{
    CDataCmdArray rows;
    for (const char* type : types)
        rows.Add(new CDataCmdDetail(type, "", "", "", "", 0, "", "", 0, nullptr, 0, nullptr, ""));
    return rows;
}

// Builds structure members from pairs of type and offset, the two fields that the word count tests
// vary.
CDataCmdArray Members(std::initializer_list<std::pair<const char*, const char*>> members)
{
    CDataCmdArray rows;
    for (const auto& [type, offset] : members)
        rows.Add(new CDataCmdStructSet(type, "", "", offset, "", "", 0, "", "", 0, nullptr));
    return rows;
}

TEST(CmdWordCount, DetailRows)
{
    int words = -1;
    int index = 0;
    EXPECT_EQ(T().ComputeWordCount(nullptr, &words), CMDSTATUS_NO_ROWS);
    const CDataCmdArray none;
    EXPECT_EQ(T().ComputeWordCount(&none, &words), CMDSTATUS_NO_ROWS);
    // An empty array reports CMDSTATUS_NO_ROWS but still sets the count to 0.
    EXPECT_EQ(words, 0);
    EXPECT_EQ(T().ComputeStructWordCount(&none, &words), CMDSTATUS_NO_ROWS);
    const CDataCmdArray rows = Details({"BOOL", "WORD", "BOOL"});
    EXPECT_EQ(T().ComputeWordCount(&rows, &words, &index), CMDSTATUS_OK);
    // The two BOOLs share one word although a WORD stands between them. Rounding each row up by
    // itself would give 3.
    EXPECT_EQ(words, 2);
    EXPECT_EQ(index, -1);

    CDataCmdArray many;
    for (int i = 0; i < 481; ++i)
        many.Add(new CDataCmdDetail("WORD", "", "", "", "", 0, "", "", 0, nullptr, 0, nullptr, ""));
    EXPECT_EQ(T().ComputeWordCount(&many, &words, &index), CMDSTATUS_OK);
    EXPECT_EQ(words, 481);
    // The status stays CMDSTATUS_OK for 481 words; the index alone tells the caller about the row,
    // counted from 0, that takes the total from 480 to 481. It is -1 for the short list above.
    EXPECT_EQ(index, 480);
}

TEST(CmdWordCount, StructureDetailCountsItsMembers)
{
    // The size follows from the offsets: 1.8 is bit 8 of word 1, the upper byte, and the last
    // member lies in word 2, so words 0 to 2 make 3.
    const CDataCmdArray members = Members({{"BYTE", "0"}, {"BYTE", "1.8"}, {"BYTE", "2"}});
    int words = 0;
    EXPECT_EQ(T().ComputeStructWordCount(&members, &words), CMDSTATUS_OK);
    EXPECT_EQ(words, 3);

    CDataCmdArray rows = Details({"BOOL"});
    rows.Add(new CDataCmdDetail("", "", "", "", "", 0, "", "", 0, &members, 0, nullptr, ""));
    rows.GetAt(1)->SetFlag(8, 1);
    EXPECT_EQ(T().ComputeWordCount(&rows, &words), CMDSTATUS_OK);
    EXPECT_EQ(words, 4);  // 1 bit + 3 whole words

    const CDataCmdArray bad = Members({{"BYTE", "1.G"}});
    EXPECT_EQ(T().ComputeStructWordCount(&bad, &words), CMDSTATUS_BAD_OFFSET);
    // A bad offset inside a structure has to come up through the count of the detail rows and not
    // be passed over as a size of 0.
    rows.GetAt(1)->SetSubRows(&bad, 0);
    EXPECT_EQ(T().ComputeWordCount(&rows, &words), CMDSTATUS_BAD_OFFSET);
}

TEST(CmdParseOffset, WordAndBit)
{
    // Both outputs start at 7 to show which are written: a part that is absent or does not parse
    // leaves its output alone. The bit is a hexadecimal digit, so F is 15. For 1.G the word is
    // already set to 1 when the bit fails, so a caller must not use the outputs after an error.
    const struct { const char* text; quint32 word; quint32 bit; int status; } cases[] = {
        {"", 7, 7, 0}, {"1.8", 1, 8, 0}, {"2", 2, 7, 0}, {".3", 7, 3, 0},
        {"10h.F", 16, 15, 0}, {"0x10.1", 16, 1, 0}, {"Z.1", 7, 7, 5}, {"1.G", 1, 7, 5},
    };
    for (const auto& c : cases) {
        quint32 word = 7;
        quint32 bit = 7;
        EXPECT_EQ(T().ParseOffset(c.text, &word, &bit), c.status) << c.text;
        EXPECT_EQ(word, c.word) << c.text;
        EXPECT_EQ(bit, c.bit) << c.text;
    }
}

TEST(CmdSplitText, KeepsEmptyTokensAndTheOptionalTrailingOne)
{
    // The flag matters where the text ends in a separator or is empty: with 1 the empty last token
    // is kept, with 0 it is dropped. Empty tokens at the start or in the middle stay either way.
    const struct { const char* text; int flag; QStringList tokens; } cases[] = {
        {"a,b,", 0, {"a", "b"}}, {"a,b,", 1, {"a", "b", ""}}, {",a", 0, {"", "a"}},
        {"a,,b", 0, {"a", "", "b"}}, {"", 0, {}}, {"", 1, {""}}, {"ab", 1, {"ab"}},
    };
    for (const auto& c : cases) {
        // The list starts with an entry of its own to show that SplitText appends and does not
        // clear what is there.
        QStringList tokens{"kept"};
        CCmdInfoDataType::SplitText(&tokens, c.text, u',', c.flag);
        EXPECT_EQ(tokens, QStringList{"kept"} + c.tokens) << c.text << " " << c.flag;
    }
}

}  // namespace

/*
 * Tests the data-type table and the functions built on it: type classes, limit texts, value
 * parsing, rule checks, address overlap and the matching of generated names. The tests are mostly
 * tables of cases run through one loop, with the failing input streamed into the message. Parsing
 * and checking are kept apart: parsing turns text into a number without looking at the type's
 * range, and the rule check then reports the first rule code that fails, or 0. The last test
 * compares the name matchers with the regular expressions they stand for, over listed and
 * pseudo-random names.
 */
#include "core/DataType.h"
#include "model/RegexMatch.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <random>

namespace {

class DataType : public ::testing::Test
{
protected:
    void SetUp() override { m_pTable = &GetDataTypeTable(); }
    const CDataTypeTable& Table() const { return *m_pTable; }

    // Points at the shared table and does not own it. Keeping the address lets a test check that a
    // later request returns the same object, not an equal copy.
    const CDataTypeTable* m_pTable = nullptr;
};

}  // namespace

TEST_F(DataType, TableHoldsTheSeventeenTypes)
{
    EXPECT_EQ(Table().size(), 17);
    EXPECT_FALSE(Table().contains("STRUCT"));
    const _DateTypeCnv int32 = Table().value("INT32");
    EXPECT_EQ(int32.dwBitSize, 32u);
    EXPECT_EQ(int32.dwRadix, 10u);
    EXPECT_EQ(int32.dwSigned, 1u);
    EXPECT_EQ(int32.llMin, -2147483648LL);
    const _DateTypeCnv word = Table().value("WORD");
    EXPECT_EQ(word.dwRadix, 16u);
    EXPECT_EQ(word.dwHexDigits, 4u);
    EXPECT_EQ(word.llMax, 65535);
    // BCD holds one decimal digit in four bits, so 32 bits give eight digits and a maximum of
    // 99999999.
    EXPECT_EQ(Table().value("BCD32").llMax, 99999999);
    EXPECT_EQ(&GetDataTypeTable(), m_pTable);
}

TEST_F(DataType, TypeClasses)
{
    struct Case {
        const char* name;
        quint32 hex;
        quint32 numeric;
        quint32 bits;
    };
    // STRUCT is not in the table, yet it answers with marker values, 2147483647 for hexadecimal
    // and all ones for the width, while an unknown name such as REAL gives 0. Code that tests the
    // hexadecimal answer for non-zero therefore treats STRUCT as hexadecimal. Names are
    // case-sensitive: "int8" is unknown.
    const Case cases[] = {
        {"BOOL", 0, 0, 1},    {"BIT_STRING4", 1, 0, 4}, {"BCD4", 0, 1, 4},
        {"BYTE", 1, 0, 8},    {"UINT8", 0, 1, 8},       {"WORD", 1, 0, 16},
        {"INT16", 0, 1, 16},  {"DWORD", 1, 0, 32},      {"UINT32", 0, 1, 32},
        {"STRUCT", 2147483647u, 0, 0xFFFFFFFFu},        {"REAL", 0, 0, 0},
        {"int8", 0, 0, 0},    {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsHexDataType(c.name), c.hex) << c.name;
        EXPECT_EQ(IsNumericDataType(c.name), c.numeric) << c.name;
        EXPECT_EQ(LookupDataTypeBits(c.name), c.bits) << c.name;
    }
}

TEST_F(DataType, MinimumAndMaximumTexts)
{
    // Hexadecimal limits are padded to the type's width, one digit for four bits: BIT_STRING4 ends
    // at 0xF, BYTE at 0xFF and WORD at 0xFFFF. Decimal limits are not padded.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"BOOL", "0", "1"},
        {"BIT_STRING4", "0x0", "0xF"},
        {"INT4", "-8", "7"},
        {"BYTE", "0x00", "0xFF"},
        {"WORD", "0x0000", "0xFFFF"},
        {"DWORD", "0x00000000", "0xFFFFFFFF"},
        {"INT32", "-2147483648", "2147483647"},
        {"UINT32", "0", "4294967295"},
        {"BCD16", "0", "9999"},
    };
    for (const auto& [name, min, max] : cases) {
        EXPECT_EQ(FormatDataTypeMin(Table().value(name)), min) << name;
        EXPECT_EQ(FormatDataTypeMax(Table().value(name)), max) << name;
        // The overload taking a name must agree with the one taking the table record. For a name
        // outside the table, such as STRUCT below, it gives an empty text.
        EXPECT_EQ(FormatDataTypeMin(QString::fromLatin1(name)), min) << name;
        EXPECT_EQ(FormatDataTypeMax(QString::fromLatin1(name)), max) << name;
    }
    EXPECT_EQ(FormatDataTypeMax(QStringLiteral("STRUCT")), "");
}

TEST_F(DataType, ParseValueByDataType)
{
    struct Case {
        const char* type;
        const char* text;
        int ok;
        qint64 value;
    };
    // A value outside the type's range still parses: -129 is accepted for INT8 and 65536 for
    // UINT16, which leaves the refusal to the range rule. Hexadecimal types accept an optional 0x
    // in either case and a trailing h, so "0X1fH" and "1f" both give 31. A prefix without digits,
    // or a number too large for 64 bits, fails.
    const Case cases[] = {
        {"BOOL", "1", 1, 1},
        {"BOOL", "2", 0, 0},
        {"INT8", "-129", 1, -129},
        {"UINT16", "65536", 1, 65536},
        {"DWORD", "0xFFFFFFFFh", 1, 4294967295LL},
        {"WORD", "0X1fH", 1, 31},
        {"WORD", "1f", 1, 31},
        {"BYTE", "0xZZ", 0, 0},
        {"BYTE", "0x", 0, 0},
        {"INT8", "", 0, 0},
        {"INT8", "12x", 0, 0},
        {"INT8", "99999999999999999999", 0, 0},
        {"STRUCT", "1", 0, 0},
    };
    for (const Case& c : cases) {
        qint64 value = 0;
        EXPECT_EQ(ParseValueByDataType(Table(), c.type, c.text, &value), c.ok) << c.type << ' ' << c.text;
        // Failing rows carry 0 only as a filler, so the output value is compared on success alone.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.type << ' ' << c.text;
        }
    }
}

TEST_F(DataType, CheckValueByDataTypeRules)
{
    struct Case {
        QList<int> codes;
        const char* type;
        const char* text;
        int result;
    };
    // Each row gives the rule codes to try, the type, the text and the expected answer. Several
    // codes share a rule: 11 and 16 both refuse a hexadecimal value without its 0x prefix. A rule
    // passes when it does not concern the type, so 23 accepts "12" for INT8. In the last group,
    // "0x5" as INT8 gets past 11 and 12, which concern hexadecimal types, and stops at 13, which
    // forbids the prefix.
    const Case cases[] = {
        // hexadecimal prefix, then form
        {{11}, "WORD", "0x12", 0},
        {{11}, "WORD", "0X12", 11},
        {{16}, "DWORD", "12", 16},
        {{23}, "INT8", "12", 0},  // not a hexadecimal type
        {{11}, "STRUCT", "12", 11},
        {{12}, "WORD", "0x", 12},
        {{17}, "BYTE", "0x1G", 17},
        {{24}, "BYTE", "0xfF", 0},
        // decimals take no prefix and have the decimal form
        {{13}, "INT8", "0x1", 13},
        {{18}, "WORD", "0x1", 0},
        {{14}, "INT16", "-12", 0},
        {{14}, "INT16", "007", 0},
        {{19}, "UINT8", "1-", 19},
        {{26}, "INT8", "--1", 26},
        {{14}, "INT8", "-", 14},
        {{14}, "INT8", "", 14},
        {{14}, "INT8", "+1", 14},
        {{14}, "BOOL", "x", 0},
        // BOOL form
        {{15}, "BOOL", "1", 0},
        {{20}, "BOOL", "2", 20},
        {{27}, "INT8", "2", 0},
        // step
        {{21}, "INT8", "100", 0},
        {{21}, "INT8", "0.5", 21},
        // no rule, and the first failing code of a list
        {{22, 28, 54, 10, 58}, "BOOL", "x", 0},
        {{11, 12, 13, 14, 15, 55}, "INT8", "0x5", 13},
        {{11, 12, 13, 14, 15, 55}, "INT8", "5", 0},
    };
    for (const Case& c : cases) {
        QStringList texts;
        EXPECT_EQ(CheckValueByDataType(Table(), c.codes, c.type, c.text, &texts), c.result)
            << c.type << " \"" << c.text << "\" first code " << c.codes.first();
    }
}

TEST_F(DataType, RangeRuleGivesMinimumAndMaximum)
{
    struct Case {
        int code;
        const char* type;
        const char* text;
        int result;
        const char* min;
        const char* max;
    };
    // The limits themselves are allowed: 127 passes for INT8 and 0xFFFFFFFFh, which is 4294967295,
    // for DWORD. One step beyond fails, as 0x100 is 256 against a BYTE maximum of 255. Codes 55,
    // 56 and 57 all run this rule and return their own number.
    const Case cases[] = {
        {55, "INT8", "-129", 55, "-128", "127"},
        {56, "INT8", "127", 0, "", ""},
        {57, "BYTE", "0x100", 57, "0x00", "0xFF"},
        {55, "UINT16", "65536", 55, "0", "65535"},
        {55, "DWORD", "0xFFFFFFFFh", 0, "", ""},
        {55, "DWORD", "0x100000000", 55, "0x00000000", "0xFFFFFFFF"},
        {55, "INT32", "-2147483649", 55, "-2147483648", "2147483647"},
        {55, "BOOL", "2", 0, "", ""},        // does not parse; the BOOL form rule refuses it
        {55, "BYTE", "0xZZ", 0, "", ""},     // does not parse
        {55, "STRUCT", "99999", 0, "", ""},  // not in the table
    };
    for (const Case& c : cases) {
        // The old entry shows how the list is treated: a refusal replaces it with minimum and
        // maximum, and a pass leaves it alone.
        QStringList texts{"old"};
        EXPECT_EQ(CheckValueByDataType(Table(), {c.code}, c.type, c.text, &texts), c.result)
            << c.type << ' ' << c.text;
        const QStringList expected = c.result ? QStringList{c.min, c.max} : QStringList{"old"};
        EXPECT_EQ(texts, expected) << c.type << ' ' << c.text;
    }
}

TEST_F(DataType, RangeRuleRefusesWellFormedNumbersBeyond64Bits)
{
    // These texts have the form of numbers but do not fit 64 bits, so parsing fails on them. The
    // range rule must not take that failure for text that is no number, which it lets through; it
    // has to report the value as out of range.
    for (auto it = Table().cbegin(); it != Table().cend(); ++it) {
        // BOOL is left out because its own form rule, not the range rule, refuses anything but 0
        // and 1.
        if (it.key() == u"BOOL")
            continue;
        for (const char* text : {"99999999999999999999", "-99999999999999999999", "0x99999999999999999999"}) {
            // Only the third text has an x in second place. For a decimal type it is not a
            // well-formed number, so the range rule has nothing to refuse.
            if (it->dwRadix == 10 && text[1] == 'x')
                continue;
            QStringList texts;
            EXPECT_EQ(CheckValueByDataType(Table(), {55}, it.key(), text, &texts), 55) << qPrintable(it.key()) << ' ' << text;
            EXPECT_EQ(texts, (QStringList{FormatDataTypeMin(*it), FormatDataTypeMax(*it)})) << qPrintable(it.key());
        }
    }
    // Text that is no number at all still passes the range rule.
    QStringList texts;
    EXPECT_EQ(CheckValueByDataType(Table(), {55}, "INT8", "99999999999999999999x", &texts), 0);
}

TEST_F(DataType, DecimalStepAndKnownTypes)
{
    // A step is a power of ten in its shortest form. 20 and 0.5 are not powers of ten, while "01"
    // and "0.10" carry a needless zero and ".1" lacks its leading one.
    for (const char* text : {"1", "10", "1000", "0.1", "0.001"})
        EXPECT_EQ(IsDecimalStep(text), 1) << text;
    for (const char* text : {"20", "0.5", ".1", "01", "", "0.10"})
        EXPECT_EQ(IsDecimalStep(text), 0) << text;

    // Starts at -1, which is neither answer, so the check fails if the function leaves the flag
    // unwritten.
    int structure = -1;
    EXPECT_EQ(IsKnownDataType("PInfo_Struct_P01", &structure), 1);
    EXPECT_EQ(structure, 1);
    EXPECT_EQ(IsKnownDataType("UINT16", &structure), 1);
    EXPECT_EQ(structure, 0);
    EXPECT_EQ(IsKnownDataType("STRUCT", &structure), 1);
    // A structure name needs at least two digits after the P, so P01 is known and P1 is not. The
    // flag pointer may be null.
    EXPECT_EQ(IsKnownDataType("PInfo_Struct_P1", nullptr), 0);
    EXPECT_EQ(IsKnownDataType("REAL", nullptr), 0);
}

TEST_F(DataType, ParseNumberText)
{
    // The text is hexadecimal digits, a point and one more hexadecimal digit, read as the number
    // before the point times 16 plus the last digit. "1a.f" gives 26 * 16 + 15 = 431, and "FFF.F"
    // gives 4095 * 16 + 15 = 65535.
    const std::pair<const char*, quint32> good[] = {{"1a.f", 431}, {"1A.F", 431}, {"0.0", 0}, {"FFF.F", 0xFFFF}};
    for (const auto& [text, value] : good) {
        int ok = 0;
        EXPECT_EQ(ParseNumberText(text, &ok), value) << text;
        EXPECT_EQ(ok, 1) << text;
    }
    // "1000.0" would be 4096 * 16 = 65536, one above the largest accepted value. The others break
    // the form, by a missing or extra digit, a second point, a sign or a space.
    for (const char* text : {"1000.0", "1.10", ".1", "1.", "1.2.3", "12", "", "1G.0", "-1.0", " 1.0"}) {
        // Starts at 1, the opposite of the expected answer, so a failure must be written and not
        // just left unset.
        int ok = 1;
        EXPECT_EQ(ParseNumberText(text, &ok), 0u) << text;
        EXPECT_EQ(ok, 0) << text;
    }
}

TEST_F(DataType, CheckAddressOverlap)
{
    const auto record = [](quint32 id, quint32 offset, const wchar_t* type) {
        return MemberPlacement{id, offset, type};
    };
    QList<quint32> ids;
    MemberPlacement highest;

    // The WORD covers bits 0 to 15 and the BYTE bits 8 to 15, so they overlap and both ids are
    // reported.
    CheckAddressOverlap({record(1, 0, L"WORD"), record(2, 8, L"BYTE")}, &ids, &highest);
    EXPECT_EQ(ids, (QList<quint32>{1, 2}));

    // A call that finds no overlap leaves the list as it was, so the ids of the first call have to
    // be removed here.
    ids.clear();
    // The BYTE starts at bit 16, right after the WORD's last bit 15, and touching is not
    // overlapping. The records come in descending order to show that the highest is chosen by bit
    // offset, not by position in the list.
    CheckAddressOverlap({record(2, 16, L"BYTE"), record(1, 0, L"WORD")}, &ids, &highest);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_EQ(highest.dwId, 2u);
    EXPECT_EQ(highest.dwBitOffset, 16u);
    EXPECT_EQ(highest.strDataType, L"BYTE");

    // The same address always overlaps, whatever the width.
    CheckAddressOverlap({record(5, 3, L"BOOL"), record(6, 3, L"UNKNOWN")}, &highest, &ids);
    // This overload takes the same two outputs in the other order.
    EXPECT_EQ(ids, (QList<quint32>{5, 6}));

    // One record or none: no overlap; the highest is the only one.
    ids = {9};
    CheckAddressOverlap({record(7, 32, L"DWORD")}, &ids, &highest);
    // The 9 put in beforehand is still there, so an empty list after a call means no overlap only
    // if the caller emptied it first.
    EXPECT_EQ(ids, QList<quint32>{9});
    EXPECT_EQ(highest.dwId, 7u);
    // The pointer for the highest record may be null.
    CheckAddressOverlap({}, &ids, nullptr);
    EXPECT_EQ(ids, QList<quint32>{9});
}

TEST_F(DataType, GeneratedNamePatterns)
{
    // The second argument is the index of a pattern. Part pattern 6 accepts several kinds of name:
    // the group name here, and the structure and enumeration parts at the end of this test. Group
    // numbers need two digits or more, so Gr01 and Gr123 match and Gr1 does not.
    EXPECT_EQ(MatchPInfoPartName("PInfo_Gr01_CommIf_Data", 1), 1);
    EXPECT_EQ(MatchPInfoPartName("PInfo_Gr01_CommIf_Data", 6), 1);
    EXPECT_EQ(MatchPInfoPartName("PInfo_Gr123_CommIf_Data", 1), 1);
    EXPECT_EQ(MatchPInfoPartName("PInfo_Gr1_CommIf_Data", 1), 0);
    EXPECT_EQ(MatchPInfoPartName("PInfo_Gr1_CommIf_Data", 6), 0);
    EXPECT_EQ(MatchPInfoPartName("xPInfo_Block_Data", 0), 0);
    EXPECT_EQ(MatchPInfoPartName("pinfo_block_data", 0), 0);
    EXPECT_EQ(MatchPInfoPartName("PInfo_Enum_St_P01_02", 5), 1);
    EXPECT_EQ(MatchPInfoPartName("PInfo_Enum_St_P01_02", 4), 0);
    EXPECT_EQ(MatchPInfoPartName("PInfo_Block_Data", 7), 0);

    // Member pattern 6 matches the empty name and not "x".
    EXPECT_EQ(MatchPInfoAutoName("", 6), 1);
    EXPECT_EQ(MatchPInfoAutoName("x", 6), 0);
    EXPECT_EQ(MatchPInfoAutoName("QORD_PInfo_Gr10_CommIf_Data_W", 5), 1);
    EXPECT_EQ(MatchPInfoAutoName("PInfo_En_St_P01_02_03", 13), 1);
    EXPECT_EQ(MatchPInfoAutoName("PInfo_St_P01_02", 11), 1);
    EXPECT_EQ(MatchPInfoAutoName("PInfo_St_P01_02", 14), 0);

    std::unique_ptr<CMSF_Profile_PartInfo> parts[3];
    const char* labels[] = {"PInfo_Struct_P01", "PInfo_Enum_P01", "PInfo_Struct_P02"};
    CMSF_Profile_PartArray list;
    for (int i = 0; i < 3; ++i) {
        parts[i] = std::make_unique<CMSF_Profile_PartInfo>();
        parts[i]->m_strLabel = labels[i];
        list.append(parts[i].get());
    }
    // The list already holds one part. Matches are appended behind it, and the returned count
    // covers the new ones only: 2, although the list ends with 3 entries.
    CMSF_Profile_PartArray matches{parts[1].get()};
    EXPECT_EQ(CountPInfoParts(3, list, &matches), 2);
    EXPECT_EQ(matches, (CMSF_Profile_PartArray{parts[1].get(), parts[0].get(), parts[2].get()}));
    EXPECT_EQ(CountPInfoParts(6, list, nullptr), 3);
}

// The generated-name matches walk the name where they can; whatever the
// name, they answer as the regular expression of the pattern does.
TEST_F(DataType, GeneratedNameMatchesAnswerAsTheirPatterns)
{
    // Random names are built from real fragments and near misses. The lower-case prefix and the
    // Kelvin sign, which case folding turns into k, test exact case; the Arabic-Indic and
    // full-width digits are digits to Unicode but lie outside [0-9]; ".*" must count as plain text
    // in a name.
    const QStringList pieces = {QStringLiteral("PInfo_"), QStringLiteral("pinfo_"), QStringLiteral("Gr"),
                                QStringLiteral("_CommIf_Data"), QStringLiteral("_R"), QStringLiteral("_W"),
                                QStringLiteral("Block_Data"), QStringLiteral("Struct_P"), QStringLiteral("Enum_"),
                                QStringLiteral("St_P"), QStringLiteral("En_"), QStringLiteral("C_Blank"),
                                QStringLiteral("B_Gr"), QStringLiteral("C_Gr"), QStringLiteral("QORD"),
                                QStringLiteral("Auto"), QStringLiteral("Read"), QStringLiteral("Write"),
                                QStringLiteral("_"), QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("12"),
                                QStringLiteral("345"), QStringLiteral("x"), QStringLiteral(" "),
                                QStringLiteral("\u0660\u0661"),  // Arabic-Indic digits
                                QStringLiteral("\uFF10\uFF11"),  // full-width digits
                                QStringLiteral("\u00E9"), QStringLiteral("\u212A"), QStringLiteral(".*")};
    // A fixed seed makes a failing name come up again on the next run.
    std::mt19937 rng(0x5eed0421u);
    QStringList names;
    // Turns each pattern into a sample name by putting digits where the pattern has its digit
    // class; this QString::replace takes the class as literal text. These samples and the member
    // ones below must stay at the front of the list, because the loop that alters names finds them
    // by index.
    for (const char* pattern : PINFO_PART_NAME_PATTERNS)
        names << QString::fromLatin1(pattern).replace(QStringLiteral("[0-9]{2,}"), QStringLiteral("01"));
    for (const char* pattern : PINFO_AUTO_NAME_PATTERNS)
        names << QString::fromLatin1(pattern).replace(QStringLiteral("[0-9]{2,}"), QStringLiteral("123"));
    for (int n = 0; n < 4000; ++n) {
        QString name;
        // Joins none to seven pieces, so the empty name also occurs.
        for (int k = std::uniform_int_distribution<int>(0, 7)(rng); k > 0; --k)
            name += pieces[std::uniform_int_distribution<qsizetype>(0, pieces.size() - 1)(rng)];
        names << name;
    }
    // A generated name with one character changed, dropped or doubled.
    const qsizetype nWhole = names.size();
    for (qsizetype i = 0; i < 3 * (PINFO_PART_PATTERN_COUNT + PINFO_AUTO_PATTERN_COUNT); ++i) {
        QString name = names[i % (PINFO_PART_PATTERN_COUNT + PINFO_AUTO_PATTERN_COUNT)];
        // An empty name has no character to change, and the distribution below would get an upper
        // bound of -1, under its lower bound 0.
        if (name.isEmpty())
            continue;
        const qsizetype at = std::uniform_int_distribution<qsizetype>(0, name.size() - 1)(rng);
        switch (i % 3) {
        // A digit becomes x and anything else becomes 1, so the character differs from the old one
        // in both cases.
        case 0: name[at] = name[at].isDigit() ? QChar(u'x') : QChar(u'1'); break;
        case 1: name.remove(at, 1); break;
        default: name.insert(at, name[at]); break;
        }
        names << name;
    }
    ASSERT_GT(names.size(), nWhole);
    // Counts the matches the regular expressions find. Two matchers that refused every name would
    // agree as well, so the closing check asks for more matches than there are patterns.
    int nMatched = 0;
    for (const QString& name : std::as_const(names)) {
        for (int i = 0; i < PINFO_PART_PATTERN_COUNT; ++i) {
            // The regular expression gives the expected answer, and every name is tried against
            // every pattern, not just the one it was made from.
            const int expected = RegexMatch(name, QString::fromLatin1(PINFO_PART_NAME_PATTERNS[i]));
            nMatched += expected;
            EXPECT_EQ(MatchPInfoPartName(name, i), expected) << qPrintable(name) << " part pattern " << i;
        }
        for (int i = 0; i < PINFO_AUTO_PATTERN_COUNT; ++i) {
            const int expected = RegexMatch(name, QString::fromLatin1(PINFO_AUTO_NAME_PATTERNS[i]));
            nMatched += expected;
            EXPECT_EQ(MatchPInfoAutoName(name, i), expected) << qPrintable(name) << " member pattern " << i;
        }
    }
    // The names reach both answers.
    EXPECT_GT(nMatched, PINFO_PART_PATTERN_COUNT + PINFO_AUTO_PATTERN_COUNT);
}

// The rule toolkit on small profiles built in code.

#include "plugins/device_model/common/RuleToolkit.h"

#include "model/ProfileException.h"
#include "platform/CheckedIndex.h"
#include "tests/model/ValueTestProfile.h"

#include <gtest/gtest.h>

namespace {

using namespace ValueTest;

// The item type decides which form is allowed: 10.3 is valid as an OFFSET but not as an ASSIGN,
// whereas DUMMY is valid for both.
TEST(RuleToolkit, DeviceAddressSyntax)
{
    // Numbers are hexadecimal in capitals. A leading zero is accepted before a letter, as in RX0A,
    // but not before another digit, as in RX01. The bit after the point is a single digit, so
    // RWw10.F passes and RWw10.10 does not. An OFFSET needs both word and bit, so 10 and .3 fail.
    // A reference in $( ) needs its closing bracket.
    const struct {
        const char* text;
        quint32 itemType;
        bool valid;
    } cases[] = {
        {"RX0", ITEMTYPE_ASSIGN, true},       {"RX1F", ITEMTYPE_ASSIGN, true},
        {"RX0A", ITEMTYPE_ASSIGN, true},      {"RY10", ITEMTYPE_ASSIGN, true},
        {"RX01", ITEMTYPE_ASSIGN, false},     {"RX", ITEMTYPE_ASSIGN, false},
        {"RX1f", ITEMTYPE_ASSIGN, false},     {"rx10", ITEMTYPE_ASSIGN, false},
        {"RX1G", ITEMTYPE_ASSIGN, false},     {"RWw10.F", ITEMTYPE_ASSIGN, true},
        {"RWr0A", ITEMTYPE_ASSIGN, true},     {"RWw0A.1", ITEMTYPE_ASSIGN, true},
        {"RWw10.10", ITEMTYPE_ASSIGN, false}, {"RWw01.1", ITEMTYPE_ASSIGN, false},
        {"RWw", ITEMTYPE_ASSIGN, false},      {"RWw1.", ITEMTYPE_ASSIGN, false},
        {"$(Part.Elem)", ITEMTYPE_ASSIGN, true}, {"$(Part.Elem", ITEMTYPE_ASSIGN, false},
        {"DUMMY", ITEMTYPE_ASSIGN, true},     {"DUMMY", ITEMTYPE_OFFSET, true},
        {"dummy", ITEMTYPE_ASSIGN, false},    {"10.3", ITEMTYPE_OFFSET, true},
        {"10.3", ITEMTYPE_ASSIGN, false},     {".3", ITEMTYPE_OFFSET, false},
        {"10", ITEMTYPE_OFFSET, false},       {"01.3", ITEMTYPE_OFFSET, false},
        {"", ITEMTYPE_OFFSET, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidDeviceAddress(QString::fromLatin1(c.text), c.itemType), c.valid) << c.text << " " << c.itemType;
}

// A COMM_IF section with a parameter part and a method part whose members
// refer to the parameters.
class RuleToolkitProfile : public ::testing::Test
{
protected:
    // P1 has an address and P2 only a data type, so the tests can name two different parameters.
    // GoogleTest builds a new fixture for each test, so methods added in one are not seen in
    // another.
    void SetUp() override
    {
        m_pSection = m_t.AddSection("CommIf1", SECTIONTYPE_COMM_IF);
        m_pParams = CTestProfile::AddPart(m_pSection, "Params", PARTTYPE_COMM_IF_PARAMETER);
        CTestProfile::AddElem(m_pParams, "P1", {NewItem(ITEMTYPE_ASSIGN, {"RWw10"})});
        CTestProfile::AddElem(m_pParams, "P2", {NewItem(ITEMTYPE_DATATYPE, {"WORD"})});
        m_pMethods = CTestProfile::AddPart(m_pSection, "Methods", PARTTYPE_METHOD);
    }

    // Adds a member to the Methods part. Its items then belong to a COMM_IF section, which lets a
    // short path such as Params.P1 be completed to CommIf1.Params.P1.
    CMSF_Profile_ElemInfo* Method(const QString& label, std::initializer_list<CMSF_Profile_ItemInfo*> items)
    {
        return CTestProfile::AddElem(m_pMethods, label, items);
    }

    CTestProfile m_t;
    CMSF_Profile_SectionInfo* m_pSection = nullptr;
    CMSF_Profile_PartInfo* m_pParams = nullptr;
    CMSF_Profile_PartInfo* m_pMethods = nullptr;
};

// The expression of an item is broken into a flat list of texts, which is appended to what the
// caller already has.
TEST_F(RuleToolkitProfile, EvaluateExpressionFlattensValues)
{
    CMSF_Profile_ItemInfo* pTarget = NewItem(ITEMTYPE_TARGET, {"Params.P1", "Params.P2"});
    CMSF_Profile_ItemInfo* pFlag = NewItem(ITEMTYPE_REQ_FLAG, {"RX10 = ON"});
    CMSF_Profile_ItemInfo* pWait = NewItem(ITEMTYPE_END_CONDITION, {"WAIT(100),RX10==1"});
    CMSF_Profile_ItemInfo* pData = NewItem(ITEMTYPE_WRITE_DATA, {"12"});
    CMSF_Profile_ItemInfo* pDummy = NewItem(ITEMTYPE_WRITE_DATA, {"$(DUMMY)"});
    CMSF_Profile_ElemInfo* pElem = Method("m1", {pTarget, pFlag, pWait, pData, pDummy});

    // The order of the parts depends on the item. For RX10 = ON the operator follows the address,
    // then come an empty text and the value, with ON turned into 1. For WAIT(100),RX10==1 the time
    // comes first and the operator last. Paths are completed with the section name, and $(DUMMY)
    // loses its brackets.
    const struct {
        CMSF_Profile_ItemInfo* pItem;
        QStringList expected;
    } cases[] = {
        {pTarget, {"CommIf1.Params.P1", ",", "CommIf1.Params.P2"}},
        {pFlag, {"RX10", "  =  ", "", "1"}},
        {pWait, {"100", "RX10", "1", "=="}},
        {pData, {"12"}},
        {pDummy, {"DUMMY"}},
        {nullptr, {"-"}},
    };
    for (const auto& c : cases) {
        // The first entry must survive each call, including the one with a null item, which adds a
        // single dash.
        QStringList out{"kept"};
        EvaluateExpression(pElem, c.pItem, out);
        EXPECT_EQ(out, QStringList{"kept"} + c.expected);
    }
    QStringList out;
    // Without an element nothing is added, not even the dash, although the item itself is valid.
    EvaluateExpression(nullptr, pData, out);
    EXPECT_TRUE(out.isEmpty());
}

// The result is 1 when the TARGET resolves and 0 when it does not. What happens to the output on
// failure depends on the kind of TARGET, so callers must not rely on its contents after a 0.
TEST_F(RuleToolkitProfile, TargetElements)
{
    CMSF_Profile_ElemInfo* pSingle = Method("single", {NewItem(ITEMTYPE_TARGET, {"Params.P2"})});
    // One path is short and the other starts with the section; both must lead to parameters of the
    // same part.
    CMSF_Profile_ElemInfo* pList = Method("list", {NewItem(ITEMTYPE_TARGET, {"Params.P1", "CommIf1.Params.P2"})});
    // The first value resolves and the second does not, which tests that no half-filled result
    // remains.
    CMSF_Profile_ElemInfo* pBroken = Method("broken", {NewItem(ITEMTYPE_TARGET, {"Params.P1", "nowhere"})});
    CMSF_Profile_ElemInfo* pMissing = Method("missing", {NewItem(ITEMTYPE_TARGET, {"nowhere"})});
    // The wildcard asks for the members of a part that does not exist. This counts as an empty
    // result and not as a failure.
    CMSF_Profile_ElemInfo* pNoPart = Method("nopart", {NewItem(ITEMTYPE_TARGET, {"NoSuchPart.*"})});
    CMSF_Profile_ElemInfo* pNone = Method("none", {});
    CMSF_Profile_ElemInfo* pEmpty = Method("empty", {NewItem(ITEMTYPE_TARGET, {})});

    // The output starts with an unrelated element, so the comparison shows that results are
    // appended behind it.
    CMSF_Profile_ElemArray out{pNone};
    EXPECT_EQ(GetTargetElements(pSingle, out), 1);
    EXPECT_EQ(Where(out), (QStringList{"CommIf1.Methods.none", "CommIf1.Params.P2"}));

    out = {pNone};
    EXPECT_EQ(GetTargetElements(pList, out), 1);
    EXPECT_EQ(Where(out), (QStringList{"CommIf1.Methods.none", "CommIf1.Params.P1", "CommIf1.Params.P2"}));

    // A value that does not resolve empties the output, earlier contents included.
    out = {pNone};
    EXPECT_EQ(GetTargetElements(pBroken, out), 0);
    EXPECT_TRUE(out.isEmpty());

    // A single value that does not resolve returns 0 like the broken list above, but here the
    // earlier contents stay. An element without a TARGET item behaves the same way.
    out = {pNone};
    EXPECT_EQ(GetTargetElements(pMissing, out), 0);
    EXPECT_EQ(out.size(), 1);
    EXPECT_EQ(GetTargetElements(pNone, out), 0);
    EXPECT_EQ(out.size(), 1);
    // A list that names nothing resolves completely.
    EXPECT_EQ(GetTargetElements(pNoPart, out), 1);
    EXPECT_EQ(out.size(), 1);
    // A TARGET item that exists but has no value is not treated as a missing one: it throws.
    EXPECT_EQ(CodeOf([&] { GetTargetElements(pEmpty, out); }), CMSF_Profile_InvalidDescException::Code);
}

TEST_F(RuleToolkitProfile, ItemValueTests)
{
    // The CRC word is found inside a longer text as well as alone, but only in capitals; the
    // lower-case twin below must not match.
    CMSF_Profile_ItemInfo* pMacro = NewItem(ITEMTYPE_REQUEST_DATA, {"AB<$(CRC32_04C11DB7)>"});
    CMSF_Profile_ItemInfo* pLower = NewItem(ITEMTYPE_REQUEST_DATA, {"AB<$(crc32_04c11db7)>"});
    CMSF_Profile_ItemInfo* pWhole = NewItem(ITEMTYPE_WRITE_DATA, {"$(CRC32_F1922815)"});
    CMSF_Profile_ItemInfo* pPlain = NewItem(ITEMTYPE_WRITE_DATA, {"AUTO"});
    CMSF_Profile_ItemInfo* pList = NewItem(ITEMTYPE_WRITE_DATA, {"AUTO", "B"});
    Method("m", {pMacro, pLower, pWhole, pPlain, pList});

    EXPECT_TRUE(HasCrc32Word(pMacro));
    EXPECT_FALSE(HasCrc32Word(pLower));
    EXPECT_TRUE(HasCrc32Word(pWhole));
    EXPECT_FALSE(HasCrc32Word(pPlain));
    EXPECT_FALSE(HasCrc32Word(nullptr));

    EXPECT_TRUE(IsItemValue(pPlain, "AUTO"));
    EXPECT_FALSE(IsItemValue(pPlain, "auto"));
    // The first value is AUTO, but a list of two values does not count as that value.
    EXPECT_FALSE(IsItemValue(pList, "AUTO"));
    EXPECT_FALSE(IsItemValue(nullptr, "AUTO"));

    // Unlike EvaluateExpression and GetTargetElements, GetListTexts replaces what the caller
    // passes in, so the old entry must be gone.
    QStringList texts{"old"};
    GetListTexts(pList, texts);
    EXPECT_EQ(texts, (QStringList{"AUTO", "B"}));
    // Reading an item with a single value as a list is a wrong call and throws, so callers must
    // know which kind they have.
    EXPECT_EQ(CodeOf([&] { GetListTexts(pPlain, texts); }), CMSF_Profile_InvalidAPICallException::Code);
}

TEST(RuleToolkit, NumberReading)
{
    // The prefix selects the base: 017 is read as octal, which is why 08 is refused. The upper
    // limit is 4294967295, and one more is out of range. An empty text is accepted, a blank is
    // not.
    const struct {
        const char* text;
        bool inRange;
    } ranges[] = {
        {"4294967295", true}, {"0xFFFFFFFF", true}, {"0XFF", true},    {"017", true},
        {"", true},           {"4294967296", false}, {"12a", false},   {"-1", false},
        {"99999999999999999999999", false},          {"08", false},    {" ", false},
    };
    for (const auto& c : ranges)
        EXPECT_EQ(IsUInt32Range(QString::fromLatin1(c.text)), c.inRange) << c.text;

    // The result only says whether the whole text was used, not whether the number fits. So
    // 4294967296 gives true with the value held at 0xFFFFFFFF, and -1 gives true and wraps to the
    // same value, although IsUInt32Range refuses both. With base 0 the prefix decides, so 010 is
    // 8.
    const struct {
        const char* text;
        int base;
        bool whole;
        quint32 value;
    } parses[] = {
        {"123", 10, true, 123},          {"12x", 10, false, 12},        {"", 10, true, 0},
        {"0x1F", 0, true, 0x1F},         {"0x1F", 16, true, 0x1F},      {"1F", 16, true, 0x1F},
        {"010", 0, true, 8},             {"4294967296", 10, true, 0xFFFFFFFF},
        {"-1", 10, true, 0xFFFFFFFF},    {"0x", 0, false, 0},           {"abc", 10, false, 0},
    };
    for (const auto& c : parses) {
        // The start value 77 is expected in no case, so a call that failed to write its output
        // would show. Even when false is returned a value is stored: 12 for 12x, and 0 for abc.
        quint32 value = 77;
        EXPECT_EQ(ParseUInt(QString::fromLatin1(c.text), &value, c.base), c.whole) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(RuleToolkit, HalfWidthKana)
{
    EXPECT_TRUE(HasHalfWidthKana(QStringLiteral(u"ab\uFF71")));   // half-width A
    EXPECT_FALSE(HasHalfWidthKana(QStringLiteral(u"ab\u30A2")));  // full-width A
    // A half-width character alone is not enough: as soon as a full-width one stands in the same
    // text, the answer is false.
    EXPECT_FALSE(HasHalfWidthKana(QStringLiteral(u"\uFF71\u30A2")));
    EXPECT_FALSE(HasHalfWidthKana(QStringLiteral("plain")));
}

// Sizes are counted in words of 16 bits and rounded up. A structure's size follows from the
// offsets of its members and not from the sum of their sizes.
TEST(RuleToolkit, DataTypeWordSize)
{
    CTestProfile t;
    CMSF_Profile_SectionInfo* pSection = t.AddSection("CommIf1", SECTIONTYPE_COMM_IF);
    CMSF_Profile_PartInfo* pStruct = CTestProfile::AddPart(pSection, "S1", PARTTYPE_STRUCT);
    // The DWORD covers bits 0 to 31 and the WORD at 1.0 bits 16 to 31, so the two overlap. Adding
    // them up would give 3 words instead of the expected 2.
    CTestProfile::AddElem(pStruct, "m0", {NewItem(ITEMTYPE_DATATYPE, {"DWORD"}), NewItem(ITEMTYPE_OFFSET, {"0.0"})});
    CTestProfile::AddElem(pStruct, "m1", {NewItem(ITEMTYPE_DATATYPE, {"WORD"}), NewItem(ITEMTYPE_OFFSET, {"1.0"})});
    // This member has no OFFSET and is left out of the size; counting its 64 bits would make the
    // structure larger than 2 words.
    CTestProfile::AddElem(pStruct, "free", {NewItem(ITEMTYPE_DATATYPE, {"LREAL"})});
    CMSF_Profile_PartInfo* pBadStruct = CTestProfile::AddPart(pSection, "S2", PARTTYPE_STRUCT);
    // The offset .3 has no word number, the same form that IsValidDeviceAddress refuses, and here
    // it makes the size calculation throw.
    CTestProfile::AddElem(pBadStruct, "m0", {NewItem(ITEMTYPE_DATATYPE, {"WORD"}), NewItem(ITEMTYPE_OFFSET, {".3"})});
    // A member without a DATATYPE of its own takes the one its REF names.
    CMSF_Profile_PartInfo* pRefStruct = CTestProfile::AddPart(pSection, "S4", PARTTYPE_STRUCT);
    // OFFSET 2.0 is bit 32, and the WORD taken from S1.m1 ends at bit 48, so S4 needs 3 words.
    CTestProfile::AddElem(pRefStruct, "m0", {NewItem(ITEMTYPE_OFFSET, {"2.0"}), NewItem(ITEMTYPE_REF, {"S1.m1"})});
    CMSF_Profile_PartInfo* pEmptyStruct = CTestProfile::AddPart(pSection, "S3", PARTTYPE_STRUCT);
    CTestProfile::AddElem(pEmptyStruct, "m0", {NewItem(ITEMTYPE_DATATYPE, {"WORD"})});

    CMSF_Profile_PartInfo* pParams = CTestProfile::AddPart(pSection, "Params", PARTTYPE_COMM_IF_PARAMETER);
    // Puts each item into an element of its own in the Params part and returns the item. It has to
    // be in the profile because a structure type is only a name that must be looked up there.
    auto param = [&](const QString& label, CMSF_Profile_ItemInfo* pItem) {
        CTestProfile::AddElem(pParams, label, {pItem});
        return pItem;
    };
    using ProfileInnerConst::DATAKIND_STRUCTREF;
    CMSF_Profile_ItemInfo* pWord = param("w", NewItem(ITEMTYPE_DATATYPE, {"WORD"}));
    CMSF_Profile_ItemInfo* pBits17 = param("b", NewItem(ITEMTYPE_DATATYPE, {"BOOL[17]"}));
    CMSF_Profile_ItemInfo* pString = param("s", NewItem(ITEMTYPE_DATATYPE, {"STRING(3)"}));
    CMSF_Profile_ItemInfo* pStructType = param("st", NewItem(ITEMTYPE_DATATYPE, {"S1"}, DATAKIND_STRUCTREF));
    CMSF_Profile_ItemInfo* pBadType = param("bad", NewItem(ITEMTYPE_DATATYPE, {"S2"}, DATAKIND_STRUCTREF));
    CMSF_Profile_ItemInfo* pRefType = param("ref", NewItem(ITEMTYPE_DATATYPE, {"S4"}, DATAKIND_STRUCTREF));
    CMSF_Profile_ItemInfo* pNoOffsets = param("none", NewItem(ITEMTYPE_DATATYPE, {"S3"}, DATAKIND_STRUCTREF));
    CMSF_Profile_ItemInfo* pNoValue = param("novalue", NewItem(ITEMTYPE_DATATYPE, {}));
    CMSF_Profile_ItemInfo* pNotType = param("data", NewItem(ITEMTYPE_DATA, {"WORD"}));

    EXPECT_EQ(GetDataTypeWordSize(pWord), 1u);
    // 17 single bits need one bit more than a word holds, hence 2.
    EXPECT_EQ(GetDataTypeWordSize(pBits17), 2u);
    EXPECT_EQ(GetDataTypeWordSize(pString), 2u);
    // The member at OFFSET 1.0 (bit 0x10) is a WORD: 32 bits in all.
    EXPECT_EQ(GetDataTypeWordSize(pStructType), 2u);
    EXPECT_EQ(GetDataTypeWordSize(pRefType), 3u);
    // No member of S3 has an OFFSET, so nothing counts and the size is 0 without an exception.
    EXPECT_EQ(GetDataTypeWordSize(pNoOffsets), 0u);
    EXPECT_EQ(CodeOf([&] { GetDataTypeWordSize(pBadType); }), CMSF_Profile_InvalidDescException::Code);
    // Three faults lead to three different exceptions: a bad offset in the profile, an item that
    // is not a DATATYPE, and a DATATYPE without a value.
    EXPECT_EQ(CodeOf([&] { GetDataTypeWordSize(pNotType); }), CMSF_Profile_InvalidAPICallException::Code);
    EXPECT_THROW(GetDataTypeWordSize(pNoValue), CInvalidArgException);
}

}  // namespace

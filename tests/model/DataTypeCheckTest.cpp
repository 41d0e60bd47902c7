// Value checks by data type, array counts, bit sizes and TARGET elements.

#include "model/DataTypeCheck.h"

#include "ValueTestProfile.h"

#include <gtest/gtest.h>

using namespace ProfileInnerConst;
using namespace ValueTest;

namespace {

struct ValueCase {
    int line;
    const char* type;
    const char* value;
    int valid;
};

const QString k309Digits = QStringLiteral("1") + QString(308, QLatin1Char('0'));  // 1E+308
const QString kOverDouble = QStringLiteral("2") + QString(308, QLatin1Char('0'));

const ValueCase kValueCases[] = {
    {__LINE__, "BOOL", "0", 1},
    {__LINE__, "BOOL", "1", 1},
    {__LINE__, "BOOL", "2", 0},
    {__LINE__, "BOOL", "01", 0},
    {__LINE__, "CONST BOOL[4]()", "1", 1},
    {__LINE__, "CONST BOOL[4]()", "2", 0},
    // Bit containers take hexadecimal only.
    {__LINE__, "BYTE", "0x7F", 1},
    {__LINE__, "BYTE", "0xff", 1},
    {__LINE__, "BYTE", "0x100", 0},
    {__LINE__, "BYTE", "127", 0},
    {__LINE__, "BYTE", "0X7F", 0},
    {__LINE__, "BYTE", "0x", 0},
    {__LINE__, "WORD", "0xFFFF", 1},
    {__LINE__, "WORD", "0x10000", 0},
    {__LINE__, "DWORD", "0xFFFFFFFF", 1},
    {__LINE__, "DWORD", "0x100000000", 0},
    {__LINE__, "WORD[8]", "0x1", 1},
    {__LINE__, "BIT_STRING4", "0xF", 1},
    {__LINE__, "BIT_STRING4", "0x10", 0},
    {__LINE__, "BIT_STRING4", "15", 0},
    {__LINE__, "BIT_STRING15", "0x7FFF", 1},
    {__LINE__, "BIT_STRING15", "0x8000", 0},
    // Signed.
    {__LINE__, "INT8", "-128", 1},
    {__LINE__, "INT8", "127", 1},
    {__LINE__, "INT8", "128", 0},
    {__LINE__, "INT8", "-129", 0},
    {__LINE__, "INT8", "0", 1},
    {__LINE__, "INT8", "-0", 0},
    {__LINE__, "INT8", "007", 0},
    {__LINE__, "INT8", "0x10", 0},
    {__LINE__, "INT8", "1.0", 0},
    {__LINE__, "INT4", "-8", 1},
    {__LINE__, "INT4", "8", 0},
    {__LINE__, "INT32", "-2147483648", 1},
    {__LINE__, "INT32", "2147483648", 0},
    {__LINE__, "INT16", "99999999999999999999", 0},
    {__LINE__, "CONST INT8", "128", 0},
    // Unsigned: never negative, however long the number.
    {__LINE__, "UINT16", "-1", 0},
    {__LINE__, "UINT16", "65535", 1},
    {__LINE__, "UINT16", "65536", 0},
    {__LINE__, "UINT32", "4294967295", 1},
    {__LINE__, "UINT8", "-18446744073709551615", 0},
    {__LINE__, "UINT8", "18446744073709551616", 0},
    // BCD: n/4 decimal digits.
    {__LINE__, "BCD16", "9999", 1},
    {__LINE__, "BCD16", "10000", 0},
    {__LINE__, "BCD4", "9", 1},
    {__LINE__, "BCD4", "10", 0},
    {__LINE__, "BCD12", "999", 1},
    {__LINE__, "BCD12", "1000", 0},
    {__LINE__, "BCD32", "99999999", 1},
    {__LINE__, "BCD32", "100000000", 0},
    {__LINE__, "BCD16", "-4294967295", 0},
    // Floating point: no exponents, magnitudes between the type's bounds.
    {__LINE__, "REAL", "1.5", 1},
    {__LINE__, "REAL", "-2.5", 1},
    {__LINE__, "REAL", "0.5", 1},
    {__LINE__, "REAL", "0", 1},
    {__LINE__, "REAL", "0.0", 1},
    {__LINE__, "REAL", "1e5", 0},
    {__LINE__, "REAL", "1.0E+3", 0},
    {__LINE__, "REAL", ".5", 0},
    {__LINE__, "REAL", "1.", 0},
    {__LINE__, "REAL", "00", 0},
    {__LINE__, "REAL", "340282300000000000000000000000000000000", 1},
    {__LINE__, "REAL", "340282400000000000000000000000000000000", 0},
    {__LINE__, "REAL", "0.00000000000000000000000000000000000001", 0},
    {__LINE__, "REAL", "0.00000000000000000000000000000000000002", 1},
    {__LINE__, "LREAL", "0.00000000000000000000000000000000000001", 1},
    {__LINE__, "LREAL", "1,5", 0},
    // Strings: a number of characters.
    {__LINE__, "STRING(8)", "12345678", 1},
    {__LINE__, "STRING(8)", "1234567890", 0},
    {__LINE__, "STRING(8)", "", 1},
    {__LINE__, "STRING_U(3)", "あいう", 1},
    {__LINE__, "STRING_U(3)", "あいうえ", 0},
    // Types it does not know.
    {__LINE__, "StructPart", "anything", 1},
    {__LINE__, "INT64", "x", 1},
    {__LINE__, "BIT_STRING16", "x", 1},
    {__LINE__, "STRING(0)", "x", 1},
};

}  // namespace

TEST(DataTypeCheck, ValueAgainstDataTypeTable)
{
    for (const ValueCase& c : kValueCases) {
        EXPECT_EQ(CheckValueAgainstDataType(QString::fromUtf8(c.value), QString::fromUtf8(c.type)), c.valid)
            << "line " << c.line << ": " << c.type << " " << c.value;
    }
}

TEST(DataTypeCheck, LongRealBoundsAndOverflow)
{
    EXPECT_EQ(CheckValueAgainstDataType(k309Digits, "LREAL"), 1);
    EXPECT_EQ(CheckValueAgainstDataType(kOverDouble, "LREAL"), 0);
    EXPECT_EQ(CheckValueAgainstDataType(k309Digits, "REAL"), 0);
    EXPECT_EQ(CheckValueAgainstDataType("-" + k309Digits + ".5", "LREAL"), 1);
}

TEST(DataTypeCheck, ArrayCountLimits)
{
    struct Case {
        int line;
        const char* type;
        quint64 limit;  // 0: no limit
    };
    const Case cases[] = {
        {__LINE__, "DWORD", 1ull << 30},   {__LINE__, "BIN32", 1ull << 30},  {__LINE__, "INT32", 1ull << 30},
        {__LINE__, "UINT32", 1ull << 30},  {__LINE__, "BCD32", 1ull << 30},  {__LINE__, "REAL", 1ull << 30},
        {__LINE__, "LREAL", 1ull << 29},   {__LINE__, "BOOL", 1ull << 31},   {__LINE__, "BYTE", 1ull << 31},
        {__LINE__, "WORD", 1ull << 31},    {__LINE__, "BIT_STRING4", 1ull << 31},
        {__LINE__, "INT16", 1ull << 31},   {__LINE__, "UINT3", 1ull << 31},  {__LINE__, "BCD12", 1ull << 31},
        {__LINE__, "BIN1", 1ull << 31},    {__LINE__, "BIN15", 1ull << 31},
        {__LINE__, "CONST DWORD()", 1ull << 30},
        {__LINE__, "STRING(10)", (1ull << 31) / 10},
        {__LINE__, "STRING_U(10)", (1ull << 30) / 10},
        {__LINE__, "STRING(1)", 1ull << 31},
        {__LINE__, "StructPart", 0},       {__LINE__, "INT64", 0},
    };
    for (const Case& c : cases) {
        const QString type = QString::fromUtf8(c.type);
        if (c.limit == 0) {
            EXPECT_EQ(CheckDataTypeArrayCount(type, ~0ull), 1) << "line " << c.line;
            continue;
        }
        EXPECT_EQ(CheckDataTypeArrayCount(type, c.limit), 1) << "line " << c.line;
        EXPECT_EQ(CheckDataTypeArrayCount(type, c.limit + 1), 0) << "line " << c.line;
    }
}

TEST(DataTypeCheck, BitSizeTable)
{
    struct Case {
        int line;
        const char* type;
        quint32 bits;  // 0: raises `code`
        quint32 code;
    };
    const quint32 kDesc = CMSF_Profile_InvalidDescException::Code;
    const quint32 kRange = CMSF_Profile_RangeException::Code;
    const Case cases[] = {
        {__LINE__, "WORD", 16, 0},          {__LINE__, "WORD[3]", 48, 0},       {__LINE__, "BCD12", 12, 0},
        {__LINE__, "STRING(10)", 80, 0},    {__LINE__, "STRING_U(10)", 160, 0}, {__LINE__, "BOOL", 1, 0},
        {__LINE__, "BOOL[0x10]", 16, 0},    {__LINE__, "WORD[010]", 128, 0},    {__LINE__, "BYTE", 8, 0},
        {__LINE__, "DWORD", 32, 0},         {__LINE__, "REAL", 32, 0},          {__LINE__, "LREAL[2]", 128, 0},
        {__LINE__, "CONST INT16", 16, 0},   {__LINE__, "INT2", 2, 0},           {__LINE__, "INT32", 32, 0},
        {__LINE__, "UINT32[2]", 64, 0},     {__LINE__, "UINT16", 16, 0},        {__LINE__, "BIT_STRING15", 15, 0},
        {__LINE__, "BIN1", 1, 0},           {__LINE__, "BIN32", 32, 0},         {__LINE__, "BCD4", 4, 0},
        {__LINE__, "STRING(0x10)", 128, 0}, {__LINE__, "STRING(2)[3]", 48, 0},
        {__LINE__, "INT64", 0, kRange},     {__LINE__, "INT1", 0, kRange},      {__LINE__, "INT17", 0, kRange},
        {__LINE__, "UINT64", 0, kRange},    {__LINE__, "BIT_STRING16", 0, kRange},
        {__LINE__, "BIT_STRING1", 0, kRange}, {__LINE__, "BCD6", 0, kRange},  {__LINE__, "BIN33", 0, kRange},
        {__LINE__, "StructPart", 0, kRange}, {__LINE__, "[3]", 0, kRange},    {__LINE__, "WORD()", 0, kRange},
        {__LINE__, "WORD[x]", 0, kDesc},    {__LINE__, "WORD[]", 0, kDesc},     {__LINE__, "WORD[08]", 0, kDesc},
        {__LINE__, "INTx", 0, kDesc},       {__LINE__, "INT", 0, kDesc},        {__LINE__, "STRING(0)", 0, kDesc},
        {__LINE__, "STRING(a)", 0, kDesc},
        // Sizes beyond 32 bits are refused, never wrapped.
        {__LINE__, "LREAL[0x4000000]", 0, kRange},
        {__LINE__, "STRING(10)[0x10000000]", 0, kRange},
        {__LINE__, "WORD[-1]", 0, kRange},
    };
    for (const Case& c : cases) {
        quint32 bits = 0;
        const quint32 code = CodeOf([&] { bits = GetDataTypeBitSize(QString::fromUtf8(c.type)); });
        EXPECT_EQ(code, c.code) << "line " << c.line << ": " << c.type;
        EXPECT_EQ(bits, c.bits) << "line " << c.line << ": " << c.type;
    }
}

// Blk.Vars: A, B. Blk.Cmds (commands with a REF column): C1 (ARGUMENT Args),
// C2 (REF C1), C3.
// Blk.Args: X, Y. Blk.Methods: one method per TARGET form.
class TargetElemsTest : public ::testing::Test
{
protected:
    CTestProfile p;
    CMSF_Profile_SectionInfo* pBlk = p.AddSection("Blk");
    CMSF_Profile_PartInfo* pVars = CTestProfile::AddPart(pBlk, "Vars", PARTTYPE_COMM_IF_PARAMETER);
    CMSF_Profile_PartInfo* pCmds = CTestProfile::AddPart(pBlk, "Cmds", PARTTYPE_COMM_IF_COMMAND);
    CMSF_Profile_PartInfo* pArgs = CTestProfile::AddPart(pBlk, "Args", PARTTYPE_COMMAND_ARGUMENT);
    CMSF_Profile_PartInfo* pMethods = CTestProfile::AddPart(pBlk, "Methods", PARTTYPE_METHOD);
    CMSF_Profile_PartInfo* pStructs = CTestProfile::AddPart(pBlk, "Structs", PARTTYPE_STRUCT);

    TargetElemsTest()
    {
        CTestProfile::AddElem(pVars, "A", {});
        CTestProfile::AddElem(pVars, "B", {});
        CTestProfile::AddElem(pCmds, "C1", {NewItem(ITEMTYPE_ARGUMENT, {"Args"})});
        CTestProfile::AddElem(pCmds, "C2", {NewItem(ITEMTYPE_REF, {"C1"})});
        CTestProfile::AddElem(pCmds, "C3", {});
        CTestProfile::AddElem(pArgs, "X", {});
        CTestProfile::AddElem(pArgs, "Y", {});
        Method("MList", {"Vars.A", "Vars.B"});
        Method("MOne", {"Vars.A"});
        Method("MCmd", {"Cmds.C1"});
        Method("MCmdRef", {"Cmds.C2"});
        Method("MCmdNone", {"Cmds.C3"});
        Method("MBad", {"Vars.A", "Vars.Missing"});
        Method("MStar", {"Vars.*"});
        Method("MStarMissing", {"Nope.*"});
        Method("MMissing", {"Vars.Missing"});
        CTestProfile::AddElem(pMethods, "MEnum", {NewItem(ITEMTYPE_TARGET, {"Vars.A"}, DATAKIND_ENUMREF)});
        CTestProfile::AddElem(pMethods, "MNone", {});
        // A structure member keeps a TARGET that no column of its part shows.
        CTestProfile::AddElem(pStructs, "SKept", {NewItem(ITEMTYPE_TARGET, {"Vars.A"})});
    }

    void Method(const QString& label, const QStringList& targets)
    {
        CTestProfile::AddElem(pMethods, label, {NewItem(ITEMTYPE_TARGET, targets)});
    }
};

TEST_F(TargetElemsTest, TargetFormsTable)
{
    struct Case {
        int line;
        const char* method;
        int bExpand;
        int result;
        QStringList elems;
    };
    const Case cases[] = {
        {__LINE__, "MList", 0, 1, {"Blk.Vars.A", "Blk.Vars.B"}},
        {__LINE__, "MOne", 0, 1, {"Blk.Vars.A"}},
        {__LINE__, "MOne", 1, 1, {"Blk.Vars.A"}},
        {__LINE__, "MCmd", 0, 1, {"Blk.Cmds.C1"}},
        {__LINE__, "MCmd", 1, 1, {"Blk.Args.X", "Blk.Args.Y"}},
        {__LINE__, "MCmdRef", 1, 1, {"Blk.Args.X", "Blk.Args.Y"}},
        {__LINE__, "MCmdNone", 1, 0, {}},
        {__LINE__, "MCmdNone", 0, 1, {"Blk.Cmds.C3"}},
        {__LINE__, "MBad", 0, 0, {}},
        {__LINE__, "MStar", 0, 1, {"Blk.Vars.A", "Blk.Vars.B"}},
        {__LINE__, "MStarMissing", 0, 1, {}},
        {__LINE__, "MMissing", 0, 0, {}},
        {__LINE__, "MEnum", 0, 0, {}},
        {__LINE__, "MNone", 0, 0, {}},
    };
    for (const Case& c : cases) {
        CMSF_Profile_ElemArray elems;
        EXPECT_EQ(CMSF_Profile_ElemInfo::GetTargetElems(pMethods->FindElem(c.method), elems, c.bExpand), c.result)
            << "line " << c.line;
        EXPECT_EQ(Where(elems), c.elems) << "line " << c.line;
    }
    CMSF_Profile_ElemArray none;
    EXPECT_EQ(CMSF_Profile_ElemInfo::GetTargetElems(nullptr, none, 1), 0);
    EXPECT_EQ(CMSF_Profile_ElemInfo::GetTargetElems(pStructs->FindElem("SKept"), none, 0), 0);
    EXPECT_TRUE(none.isEmpty());
}

// A command whose own ARGUMENT column is empty stands for the argument part
// that the ARGUMENT column of its REF's member names: an ARGUMENT kept in a
// parameter, whose part has no such column, names none.
TEST_F(TargetElemsTest, ACommandsReferredArgumentsAreReadWhereAColumnShowsThem)
{
    CTestProfile::AddElem(pVars, "K", {NewItem(ITEMTYPE_ARGUMENT, {"Args"})});
    CTestProfile::AddElem(pCmds, "C4", {NewItem(ITEMTYPE_REF, {"Vars.K"})});
    Method("MCmdKept", {"Cmds.C4"});
    CMSF_Profile_ElemArray elems;
    EXPECT_EQ(CMSF_Profile_ElemInfo::GetTargetElems(pMethods->FindElem("MCmdKept"), elems, 1), 0);
    EXPECT_EQ(Where(elems), QStringList());
}

TEST_F(TargetElemsTest, AFailingListEmptiesTheOutput)
{
    CMSF_Profile_ElemArray elems{pVars->FindElem("B")};
    EXPECT_EQ(CMSF_Profile_ElemInfo::GetTargetElems(pMethods->FindElem("MBad"), elems, 0), 0);
    EXPECT_TRUE(elems.isEmpty());
}

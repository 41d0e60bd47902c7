// Range values and part-type names.

#include "model/RangeValue.h"

#include "ValueTestProfile.h"

#include <gtest/gtest.h>

using namespace ProfileInnerConst;
using namespace ValueTest;

namespace {

// One row of the parse table: the text, then the text and bracket code wanted for each bound. Rows
// carry __LINE__, so a failure names the row and not the loop that checks it.
struct RangeCase {
    int line;
    const char* text;
    const char* lower;
    quint32 lowerCode;
    const char* upper;
    quint32 upperCode;
};

// The codes come from the bracket beside each bound: 4 for "[" and 2 for "(" below, 3 for "]" and
// 1 for ")" above, 0 when the bound is empty or the bracket is neither. The split is at the first
// comma, so "[1,2,3]" gives "1" and "2,3". "1,2" loses its outer characters, which leaves "," and
// two empty bounds; "{1,2}" keeps its bounds but gets code 0 for both.
const RangeCase kRangeCases[] = {
    {__LINE__, "[0,100]", "0", 4, "100", 3},
    {__LINE__, "(0,100)", "0", 2, "100", 1},
    {__LINE__, "[ 0 , 100 ]", "0", 4, "100", 3},
    {__LINE__, "( 1 , 5 )", "1", 2, "5", 1},
    {__LINE__, "[,10)", "", 0, "10", 1},
    {__LINE__, "(,100]", "", 0, "100", 3},
    {__LINE__, "[5,]", "5", 4, "", 0},
    {__LINE__, "[1,2,3]", "1", 4, "2,3", 3},
    // Without brackets the first and last characters are lost all the same.
    {__LINE__, "1,2", "", 0, "", 0},
    {__LINE__, "{1,2}", "1", 0, "2", 0},
    {__LINE__, "[-1.5,0x10)", "-1.5", 4, "0x10", 1},
};

}  // namespace

TEST(RangeValue, ParseRangeTextTable)
{
    for (const RangeCase& c : kRangeCases) {
        _ST_RANGE_INFO range;
        // Stale values stand in the range before the call, so a bound the text leaves empty must
        // be written too: for "[5,]" the 9 has to become 0.
        range.strLower = QStringLiteral("stale");
        range.nUpperBracket = 9;
        ParseRangeText({DATAKIND_ITEM, QString::fromUtf8(c.text)}, range);
        EXPECT_EQ(range.strLower, QString::fromUtf8(c.lower)) << "line " << c.line;
        EXPECT_EQ(range.nLowerBracket, c.lowerCode) << "line " << c.line;
        EXPECT_EQ(range.strUpper, QString::fromUtf8(c.upper)) << "line " << c.line;
        EXPECT_EQ(range.nUpperBracket, c.upperCode) << "line " << c.line;
        EXPECT_EQ(range.pLowerItem, nullptr);
        EXPECT_EQ(range.pUpperItem, nullptr);
    }
}

TEST(RangeValue, TextWithoutCommaIsInvalid)
{
    // "" and "[" are too short to lose both a first and a last character; they must give the same
    // error as the longer texts and not read past their end.
    for (const char* text : {"[0;100]", "", "[", "[]", "[0]"}) {
        _ST_RANGE_INFO range;
        EXPECT_EQ(CodeOf([&] { ParseRangeText({DATAKIND_ITEM, QString::fromUtf8(text)}, range); }),
                  CMSF_Profile_InvalidDescException::Code)
            << text;
    }
}

// Params: E (DATA 7), Here (the range items' element). Other.Ps: F.
class RangeBoundsTest : public ::testing::Test
{
protected:
    // The members are built in the order they stand, so each pointer can use the ones above it.
    // The profile has to come first.
    CTestProfile p;
    CMSF_Profile_SectionInfo* pBlk = p.AddSection("Blk", SECTIONTYPE_BLOCK);
    CMSF_Profile_PartInfo* pParams = CTestProfile::AddPart(pBlk, "Params", PARTTYPE_BLOCK_PARAMETER);
    CMSF_Profile_ElemInfo* pE = CTestProfile::AddElem(pParams, "E", {NewItem(ITEMTYPE_DATA, {"7"})});
    CMSF_Profile_ElemInfo* pHere = CTestProfile::AddElem(pParams, "Here", {});
};

TEST_F(RangeBoundsTest, ReferenceBoundsBecomeTemporaryItems)
{
    // The two ways to write the reference, with and without the part's name, are both taken as
    // references to an element's value.
    ItemPtr pRange = CTestProfile::Temp(pHere, ITEMTYPE_RANGE, "[$(E.VALUE), $(Params.E.VALUE))");
    _ST_RANGE_INFO range;
    _ST_RANGE_INFO& result = GetRangeBounds(pRange.get(), range);
    EXPECT_EQ(&result, &range);
    // The caller owns the bound items. They go into smart pointers before the first ASSERT, which
    // could leave the test early and leak them.
    std::unique_ptr<CMSF_Profile_ItemInfo> pLower(range.pLowerItem);
    std::unique_ptr<CMSF_Profile_ItemInfo> pUpper(range.pUpperItem);
    ASSERT_TRUE(pLower && pUpper);
    EXPECT_TRUE(range.strLower.isEmpty());
    EXPECT_TRUE(range.strUpper.isEmpty());
    EXPECT_EQ(range.nLowerBracket, 4u);
    EXPECT_EQ(range.nUpperBracket, 1u);
    // The temporary item holds the bare reference under DATAKIND_NONE. The blank after the comma
    // is gone from the upper one.
    EXPECT_EQ(pLower->m_arrData.value(0), (_ST_MSF_PROFILE_DATAINFO{DATAKIND_NONE, "$(E.VALUE)"}));
    EXPECT_EQ(pUpper->GetValueText(), "$(Params.E.VALUE)");
    EXPECT_EQ(pLower->m_dwItemType, static_cast<quint32>(ITEMTYPE_RANGE));
    EXPECT_EQ(pLower->m_pParentElem, pHere);
    EXPECT_EQ(pLower->m_dwValueKind, static_cast<quint32>(VALUEKIND_REF_ELEM_VALUE));
    EXPECT_EQ(pUpper->m_dwValueKind, static_cast<quint32>(VALUEKIND_REF_ELEM_VALUE));
    EXPECT_EQ(pHere->m_arrItems.size(), 0);  // not entered in the element
}

TEST_F(RangeBoundsTest, PlainBoundsStayText)
{
    ItemPtr pRange = CTestProfile::Temp(pHere, ITEMTYPE_RANGE, "(0,$(E.VALUE)]");
    _ST_RANGE_INFO range;
    GetRangeBounds(pRange.get(), range);
    std::unique_ptr<CMSF_Profile_ItemInfo> pUpper(range.pUpperItem);
    EXPECT_EQ(range.strLower, "0");
    EXPECT_EQ(range.pLowerItem, nullptr);
    ASSERT_TRUE(pUpper);
    EXPECT_EQ(range.nUpperBracket, 3u);

    // A missing bound is not looked at.
    ItemPtr pOpen = CTestProfile::Temp(pHere, ITEMTYPE_RANGE, "[,5]");
    // The range is used a second time, so what the first call left for the lower bound, "0" with
    // code 2, must be replaced.
    GetRangeBounds(pOpen.get(), range);
    EXPECT_EQ(range.pLowerItem, nullptr);
    EXPECT_EQ(range.nLowerBracket, 0u);
    EXPECT_EQ(range.strUpper, "5");
}

TEST_F(RangeBoundsTest, ErrorsByKindAndValue)
{
    _ST_RANGE_INFO range;
    ItemPtr pPlain = CTestProfile::Temp(pHere, ITEMTYPE_RANGE, "100");
    // A value that is no range is a wrong call; a range item with no value at all is a wrong
    // description. A null item counts as a wrong call.
    EXPECT_EQ(CodeOf([&] { GetRangeBounds(pPlain.get(), range); }), CMSF_Profile_InvalidAPICallException::Code);
    ItemPtr pEmpty(NewItem(ITEMTYPE_RANGE, {}));
    EXPECT_EQ(CodeOf([&] { GetRangeBounds(pEmpty.get(), range); }), CMSF_Profile_InvalidDescException::Code);
    // Classified as a range before its value went away.
    ItemPtr pGone = CTestProfile::Temp(pHere, ITEMTYPE_RANGE, "[0,1]");
    // The kind has to be asked for before the data is cleared. The item then still counts as a
    // range and fails for its lack of a value, as pEmpty does.
    ASSERT_EQ(pGone->GetValueKind(), static_cast<quint32>(VALUEKIND_RANGE));
    pGone->m_arrData.clear();
    EXPECT_EQ(CodeOf([&] { GetRangeBounds(pGone.get(), range); }), CMSF_Profile_InvalidDescException::Code);
    EXPECT_EQ(CodeOf([&] { GetRangeBounds(nullptr, range); }), CMSF_Profile_InvalidAPICallException::Code);
}

TEST(RangeValue, CopiesShareTheBoundItems)
{
    // The bound lives on the stack, which works only because neither range deletes its items when
    // it goes out of scope.
    CMSF_Profile_ItemInfo bound;
    _ST_RANGE_INFO a;
    a.strLower = "1";
    a.nLowerBracket = 4;
    a.strUpper = "2";
    a.nUpperBracket = 1;
    a.pUpperItem = &bound;
    _ST_RANGE_INFO b;
    b = a;
    EXPECT_EQ(b.strLower, "1");
    EXPECT_EQ(b.nLowerBracket, 4u);
    EXPECT_EQ(b.strUpper, "2");
    EXPECT_EQ(b.nUpperBracket, 1u);
    EXPECT_EQ(b.pUpperItem, &bound);
}

TEST(RangeValue, PartTypeNames)
{
    EXPECT_EQ(GetPartTypeName(15), "STRUCT");
    EXPECT_EQ(GetPartTypeName(0), "UNKNOW_PART");
    // The last type with a name is 20. The next number and the largest one, 4294967295, both give
    // an empty text instead of reading outside the names.
    EXPECT_EQ(GetPartTypeName(19), "CONDITION");
    EXPECT_EQ(GetPartTypeName(20), QStringLiteral(u"DEVICE_INFO(差し替え用パート)"));
    EXPECT_EQ(GetPartTypeName(21), QString());
    EXPECT_EQ(GetPartTypeName(static_cast<quint32>(-1)), QString());
}

// The column adapters: what each column of a command dialog makes of the
// texts typed or pasted into it, and what it shows.
#include "cmdinfo/CmdAdapter.h"
#include "cmdinfo/CmdRow.h"
#include "platform/Message.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

// Writes texts into single cells of command rows and checks what the row keeps and what the cell
// then shows. A test makes a row, sets the dialog variant or the range editing that decides its
// adapter, gets that adapter from GetAdapter and writes through SetCell by column number. The
// outcome is read from the row by field or flag number, or back through GetCell. Column and field
// numbers are separate counts: column 2 of an address row fills field 1.
class CmdAdapterTest : public editor_test::CProgramTextsTest
{
};

struct ST_CELL_CASE {
    int rowKind;  // CMDROW_*, or -2 for a fixed-write detail
    int column;
    const char* typed;
    int field;
    const char* stored;
};

// The caller owns the new row. Kinds other than the two details come straight from CreateRow.
CDataBaseCmd* MakeRow(int kind)
{
    // Both details are the same row class; the variant set here, 2 or 1, is what leads GetAdapter
    // to the fixed-write or the read/write adapter.
    if (kind == -2) {
        auto* pDetail = new CDataCmdDetail;
        pDetail->SetDialogVariant(2);
        return pDetail;
    }
    if (kind == CMDROW_DETAIL) {
        auto* pDetail = new CDataCmdDetail;
        pDetail->SetDialogVariant(1);
        return pDetail;
    }
    return CDataCmdArray::CreateRow(kind);
}

TEST_F(CmdAdapterTest, EachColumnCleansWhatIsTypedIntoIt)
{
    const QString longText(2000, u'x');
    // Too long an address or value keeps its last characters: "12345" becomes "2345" in a field of
    // four. The line break survives in column 3 of a detail but not in column 5, and "INT16 " with
    // its trailing blank matches no data type, so the field stays empty.
    const ST_CELL_CASE cases[] = {
        {CMDROW_ADDR_SET, 2, "0x1a", 1, "01A"},
        {CMDROW_ADDR_SET, 2, "123456789", 1, "23456789"},
        {-2, 2, "ab cd", 12, "ABCD"},
        {-2, 2, "12345", 12, "2345"},
        {CMDROW_ENUM_SET, 1, "0X1F", 0, "0x1F"},
        {CMDROW_ENUM_SET, 1, "12-3", 0, "12-3"},
        {CMDROW_DETAIL, 3, "a\tb\r\nc", 2, "ab\r\nc"},
        {CMDROW_DETAIL, 5, "k\r\nm", 4, "km"},
        {CMDROW_DETAIL, 1, "INT16 ", 0, ""},
        {CMDROW_DETAIL, 1, "INT16", 0, "INT16"},
        {CMDROW_STRUCT_SET, 4, "1a.f", 3, "1A.F"},
    };
    for (const ST_CELL_CASE& c : cases) {
        std::unique_ptr<CDataBaseCmd> pRow(MakeRow(c.rowKind));
        CAdptBaseCmd* pAdapter = GetAdapter(pRow.get());
        ASSERT_NE(pAdapter, nullptr);
        pAdapter->SetCell(c.column, QString::fromUtf8(c.typed));
        EXPECT_EQ(pRow->GetText(c.field), QString::fromUtf8(c.stored)) << c.typed;
    }
    // Unlike the numbers above, the name of an entry is cut to a length of 1024 characters.
    std::unique_ptr<CDataBaseCmd> pEnum(MakeRow(CMDROW_ENUM_SET));
    GetAdapter(pEnum.get())->SetCell(4, longText);
    EXPECT_EQ(pEnum->GetText(3).size(), 1024);
}

TEST_F(CmdAdapterTest, ChoiceColumnSetsOneFlagAndShowsIt)
{
    CDataCmdDetail row;
    row.SetDialogVariant(1);
    CAdptBaseCmd* pAdapter = GetAdapter(&row);
    // The text that chooses the enumeration and the text the cell shows afterwards are two
    // different strings.
    pAdapter->SetCell(6, LoadResourceString(IDS_CHOICE_ENUM_ENTRY));
    EXPECT_EQ(row.GetFlag(10), 1);
    EXPECT_EQ(pAdapter->GetCell(6), LoadResourceString(IDS_CHOICE_ENUM_SHOWN));
    EXPECT_EQ(pAdapter->GetChoiceFlag(6, 0, 1, 0), 1);
    // A text that is none of the choices leaves the flag alone; only the blank choice below clears
    // it.
    pAdapter->SetCell(6, QStringLiteral("nonsense"));
    EXPECT_EQ(row.GetFlag(10), 1);
    pAdapter->SetCell(6, QStringLiteral(" "));
    EXPECT_EQ(row.GetFlag(10), 0);
    EXPECT_EQ(pAdapter->GetCell(6), QStringLiteral(" "));
}

TEST_F(CmdAdapterTest, FixedWriteTypeIsNeverEmptyAndRangeColumnShowsTheBounds)
{
    CDataCmdDetail word;
    word.SetDialogVariant(2);
    GetAdapter(&word)->ClearCell(1);
    EXPECT_EQ(GetAdapter(&word)->GetCell(1), QStringLiteral("WORD"));

    CDataCmdDetail detail;
    detail.SetFlag(5, 1);
    // Range editing swaps the adapter, so it has to be set before GetAdapter is called.
    detail.SetRangeEditing(1);
    CAdptBaseCmd* pRange = GetAdapter(&detail);
    EXPECT_EQ(pRange->GetCell(3), QString());
    pRange->SetCell(2, QStringLiteral("0x7f"));
    EXPECT_EQ(detail.GetText(6), QStringLiteral("0x7F"));
    // With only one bound entered the cell still shows the range, with an empty text in the place
    // of the other bound.
    EXPECT_EQ(pRange->GetCell(3), FormatResourceMessage({QString(), QStringLiteral("0x7F")}, IDS_RANGE_FORMAT));
}

TEST_F(CmdAdapterTest, DetailRowAdapterFollowsItsDialogVariant)
{
    // Variants other than 1, 2 and 3 fall back to the data adapter, and range editing wins over
    // the variant, as the last case shows with variant 2.
    const struct {
        int variant;
        int rangeEditing;
        // A reference, because std::type_info cannot be copied; the objects that typeid names live
        // until the program ends.
        const std::type_info& adapter;
    } cases[] = {
        {0, 0, typeid(CAdptCmdData)},      {1, 0, typeid(CAdptCmdReadWrite)}, {2, 0, typeid(CAdptCmdFixedWrite)},
        {3, 0, typeid(CAdptCmdReadWrite)}, {4, 0, typeid(CAdptCmdData)},      {-1, 0, typeid(CAdptCmdData)},
        {2, 1, typeid(CAdptCmdRangeSet)},
    };
    for (const auto& c : cases) {
        CDataCmdDetail detail;
        detail.SetDialogVariant(c.variant);
        detail.SetRangeEditing(c.rangeEditing);
        const CAdptBaseCmd* pAdapter = GetAdapter(&detail);
        ASSERT_NE(pAdapter, nullptr);
        // typeid gives the class of the object only for an expression of the class type; applied
        // to the pointer it would give the pointer type for every case.
        const CAdptBaseCmd& adapter = *pAdapter;
        EXPECT_EQ(typeid(adapter), c.adapter) << c.variant << " " << c.rangeEditing;
    }
}

}  // namespace

/*
 * Checks the rows behind the command editor as a tree: a command holds data rows, a data row holds
 * details as sub-rows 0 and addresses as sub-rows 1, and a detail holds structure members as
 * sub-rows 0 and enumeration entries as sub-rows 1. Edits arrive as text or flags by field number,
 * and the tests follow how one edit clears, resizes or recomputes other fields and sub-rows. The
 * later tests write whole trees to an archive, read them back, and feed the reader damaged or too
 * deeply nested data. Tests on the CmdRow fixture run with the four command kind names selected as
 * the string table.
 */
#include "CmdTestSupport.h"
#include "cmdinfo/CmdRow.h"

#include <memory>

namespace {

using CmdRow = CCmdKindNames;

TEST_F(CmdRow, ChangingTheCommandKindStartsTheCommandAfresh)
{
    CDataCmdArray data;
    data.Add(new CDataCmdData);
    CDataCmdInfo row(CMDKIND_READ, "Name", "Comment", &data);
    row.SetText(0, "Read");  // same kind: nothing changes
    EXPECT_EQ(row.GetText(1), QString("Name"));
    EXPECT_EQ(row.GetSubRows(0)->GetSize(), 1);

    // A different kind discards what was entered for the old one: name, comment and data rows all
    // go, so that nothing meant for a read survives in a write.
    row.SetText(0, "Write");
    EXPECT_EQ(row.GetCmdKind(), CMDKIND_WRITE);
    EXPECT_EQ(row.GetText(0), QString("Write"));
    EXPECT_TRUE(row.GetText(1).isEmpty());
    EXPECT_TRUE(row.GetText(2).isEmpty());
    EXPECT_EQ(row.GetSubRows(0)->GetSize(), 0);

    // Text that matches no kind name is not ignored; it sets CMDKIND_NONE. With the name, comment
    // and data rows already cleared above, the row then counts as empty.
    row.SetText(0, "no such kind");
    EXPECT_EQ(row.GetCmdKind(), CMDKIND_NONE);
    EXPECT_TRUE(row.IsEmpty());
}

TEST_F(CmdRow, CommandSubRowsTakeTheCommandKind)
{
    CDataCmdArray data;
    data.Add(new CDataCmdData);
    CDataCmdInfo row(CMDKIND_FIXED_WRITE, "", "", nullptr);
    // A missing source array is refused with CMDROW_FAILED, while success returns 0. The second
    // argument is the index of the sub-row array, not a count.
    EXPECT_EQ(row.SetSubRows(nullptr, 0), CMDROW_FAILED);
    EXPECT_EQ(row.SetSubRows(&data, 0), 0);
    // SetSubRows stamps the command's kind on its own copies of the data rows, so a data row made
    // without a kind comes out as CMDKIND_FIXED_WRITE here.
    EXPECT_EQ(static_cast<CDataCmdData*>(row.GetSubRows(0)->GetAt(0))->GetCmdKind(), CMDKIND_FIXED_WRITE);
    EXPECT_EQ(static_cast<CDataCmdData*>(data.GetAt(0))->GetCmdKind(), 0);  // the source is untouched
}

// Gathers one field from the rows in row order, so a single comparison checks the texts, their
// order and the number of rows.
QStringList Column(const CDataCmdArray& rows, int field)
{
    QStringList texts;
    for (int i = 0; i < rows.GetSize(); ++i)
        texts << rows.GetAt(i)->GetText(field);
    return texts;
}

TEST_F(CmdRow, NumberOfAddressesGrowsAndShrinksTheAddressRows)
{
    CDataCmdData row;
    // The address goes in before the count because new address rows take the address that the data
    // row holds at that moment. All three get 0x100, written with eight hexadecimal digits; they
    // are not spaced apart.
    row.SetText(1, "0x100");
    row.SetText(2, "3");
    // A reference to the row's own array, not a copy, so the checks below see each later change of
    // the count.
    const CDataCmdArray& addresses = *row.GetSubRows(1);
    EXPECT_EQ(Column(addresses, 0), (QStringList{"Command1", "Command2", "Command3"}));
    EXPECT_EQ(Column(addresses, 1), (QStringList{"0x00000100", "0x00000100", "0x00000100"}));

    // Shrinking drops rows from the end, which leaves Command1 in place.
    row.SetText(2, "1");
    EXPECT_EQ(Column(addresses, 0), QStringList{"Command1"});
    row.SetText(2, "x");  // unparsable: unchanged
    EXPECT_EQ(addresses.GetSize(), 1);
    // Empty text counts as zero addresses, unlike unparsable text, which leaves the rows as they
    // are.
    row.SetText(2, "");
    EXPECT_EQ(addresses.GetSize(), 0);
    row.SetText(2, "2");
    // Clearing the count field leaves the text "0" rather than an empty one, and removes the two
    // address rows just made.
    row.ClearField(2);
    EXPECT_EQ(row.GetText(2), QString("0"));
    EXPECT_EQ(addresses.GetSize(), 0);
}

TEST_F(CmdRow, FirstAddressMovesEveryAddress)
{
    CDataCmdArray addresses;
    addresses.Add(new CDataCmdAddrSet("Command1", "0x10", "0", 1));
    addresses.Add(new CDataCmdAddrSet("Command2", "0x18", "0", 1));
    CDataCmdData row(CMDKIND_READ, "0x10", "2", nullptr, &addresses);

    // The move keeps the distance between addresses. The first goes from 0x10 to 0x20, a step of
    // 0x10, so the second goes from 0x18 to 0x28.
    row.SetText(1, "0x20");
    EXPECT_EQ(Column(*row.GetSubRows(1), 1), (QStringList{"0x00000020", "0x00000028"}));
    // The h suffix also marks hexadecimal. Moving down works the same way: 0x20 to 0x08 takes 0x18
    // off, so 0x28 becomes 0x10.
    row.SetText(1, "8h");
    EXPECT_EQ(Column(*row.GetSubRows(1), 1), (QStringList{"0x00000008", "0x00000010"}));

    // One address that does not parse stops the whole move.
    row.GetSubRows(1)->GetAt(1)->SetText(1, "zz");
    // The move is all or nothing: the first address would parse, yet it stays at 0x00000008
    // because its neighbour holds "zz".
    row.SetText(1, "0x100");
    EXPECT_EQ(Column(*row.GetSubRows(1), 1), (QStringList{"0x00000008", "zz"}));
    row.SetText(1, "not an address");
    EXPECT_EQ(row.GetSubRows(1)->GetAt(0)->GetText(1), QString("0x00000008"));
}

TEST_F(CmdRow, DetailsSetTheDataSizeOfEveryAddress)
{
    CDataCmdData row;
    row.SetText(2, "2");
    CDataCmdArray details;
    details.Add(new CDataCmdDetail("DWORD", "a", "", "", "", 0, "", "", 0, nullptr, 0, nullptr, ""));
    details.Add(new CDataCmdDetail("BOOL", "b", "", "", "", 0, "", "", 0, nullptr, 0, nullptr, ""));
    EXPECT_EQ(row.SetSubRows(&details, 0), 0);
    // Setting the details also refreshes field 2 of the address rows. A DWORD takes two words and
    // the single BOOL bit rounds up to a third, hence "3" for both addresses.
    EXPECT_EQ(Column(*row.GetSubRows(1), 2), (QStringList{"3", "3"}));
    EXPECT_EQ(row.UpdateDataSize(nullptr), CMDROW_FAILED);
    // Deleting every detail leaves the addresses without data words.
    const CDataCmdArray none;
    // CMDSTATUS_NO_ROWS does not mean that nothing was done: an empty array still writes a size of
    // 0 to the addresses, whereas a null array is refused.
    EXPECT_EQ(row.UpdateDataSize(&none), CMDSTATUS_NO_ROWS);
    EXPECT_EQ(Column(*row.GetSubRows(1), 2), (QStringList{"0", "0"}));
    // Brings the size back to 3, so that the check below can tell an ignored "99" from a size left
    // at 0.
    EXPECT_EQ(row.SetSubRows(&details, 0), 0);
    // The address row's size is not typed in.
    row.GetSubRows(1)->GetAt(0)->SetText(2, "99");
    EXPECT_EQ(row.GetSubRows(1)->GetAt(0)->GetText(2), QString("3"));
}

TEST(CmdDetailRow, StructureFlagShowsStructAndRestoresTheType)
{
    CDataCmdDetail row;
    row.SetText(0, "INT16");
    // Flag 8 marks the row as a structure. The type field then reads STRUCT while INT16 is kept
    // aside for the return.
    row.SetFlag(8, 1);
    EXPECT_EQ(row.GetText(0), QString("STRUCT"));
    row.SetText(0, "WORD");  // ignored while a structure
    EXPECT_EQ(row.GetText(0), QString("STRUCT"));
    row.GetSubRows(0)->Add(new CDataCmdStructSet);
    // Leaving the structure brings back INT16, not the WORD typed in the meantime, and deletes the
    // member rows, which have no meaning for a plain type.
    row.SetFlag(8, 0);
    EXPECT_EQ(row.GetText(0), QString("INT16"));
    EXPECT_EQ(row.GetSubRows(0)->GetSize(), 0);
}

TEST(CmdDetailRow, TextRules)
{
    CDataCmdDetail row;
    row.SetText(0, "WORD");
    // Field 3 is refused for WORD but taken for INT16 below, so the data type has to be set before
    // it.
    row.SetText(3, "1");
    EXPECT_TRUE(row.GetText(3).isEmpty());  // hexadecimal types have no MIN_INC
    row.SetText(0, "INT16");
    row.SetText(3, "0.1");
    EXPECT_EQ(row.GetText(3), QString("0.1"));

    row.SetText(6, "10");
    EXPECT_TRUE(row.GetText(6).isEmpty());  // no range yet
    // Flag 5 switches the range on, and fields 6 and 7 hold its two bounds. Bounds typed before
    // the flag is set are dropped, not remembered, so the 10 has to be entered again.
    row.SetFlag(5, 1);
    row.SetText(6, "10");
    row.SetText(7, "-10");
    EXPECT_EQ(row.GetText(7), QString("-10"));
    row.SetFlag(5, 0);
    EXPECT_TRUE(row.GetText(6).isEmpty() && row.GetText(7).isEmpty());

    // A single space is the blank choice of the type list and empties the type. The type is then
    // locked, so the BYTE below has no effect and the field stays empty.
    row.SetText(0, " ");
    EXPECT_TRUE(row.GetText(0).isEmpty());
    row.SetDataTypeEditable(0);
    row.SetText(0, "BYTE");
    EXPECT_TRUE(row.GetText(0).isEmpty());

    row.SetFlag(8, 1);
    row.SetText(4, "mm");
    EXPECT_TRUE(row.GetText(4).isEmpty());
    // Texts and flags share one numbering of fields. Asking for a field in the wrong form gives an
    // empty text or 0 instead of failing.
    EXPECT_EQ(row.GetText(5), QString());  // a flag has no text
    EXPECT_EQ(row.GetFlag(1), 0);          // a text has no flag
}

TEST(CmdDetailRow, ClearingTheEnumerationCellDeletesTheEntries)
{
    CDataCmdDetail row;
    row.SetFlag(10, 1);
    row.GetSubRows(1)->Add(new CDataCmdEnumSet("0", "Off", "", ""));
    // Field 11 stands for the entries themselves: clearing it deletes them but leaves flag 10,
    // which marks the row as an enumeration, switched on. Clearing field 10 further down deletes
    // the entries as well.
    row.ClearField(11);
    EXPECT_EQ(row.GetSubRows(1)->GetSize(), 0);
    EXPECT_EQ(row.GetFlag(10), 1);
    row.GetSubRows(1)->Add(new CDataCmdEnumSet("0", "Off", "", ""));
    row.ClearField(10);
    EXPECT_EQ(row.GetSubRows(1)->GetSize(), 0);
}

TEST(CmdDetailRow, EmptinessDependsOnTheDialogVariant)
{
    CDataCmdDetail row;
    EXPECT_TRUE(row.IsEmpty());
    row.SetText(1, "arg");
    EXPECT_FALSE(row.IsEmpty());
    // Variant 2 does not count the name in field 1, so the same row turns empty without losing its
    // text. Field 12 is what makes it non-empty in that variant.
    row.SetDialogVariant(2);
    EXPECT_TRUE(row.IsEmpty());
    row.SetText(12, "5");
    EXPECT_FALSE(row.IsEmpty());
}

TEST(CmdStructSetRow, TextAndFlagRules)
{
    CDataCmdStructSet row;
    row.SetText(0, "BYTE");
    // The field numbers differ from those of a detail row: here field 3 is the offset and field 4
    // is refused for a hexadecimal type such as BYTE.
    row.SetText(4, "1");
    EXPECT_TRUE(row.GetText(4).isEmpty());
    row.SetText(3, "1.8");
    EXPECT_EQ(row.GetText(3), QString("1.8"));
    row.SetFlag(6, 1);
    row.SetText(7, "1");
    EXPECT_FALSE(row.IsEmpty());
    // Switching the range off clears the bound in field 7, as it does in a detail row, though
    // there the flag is 5 and here it is 6.
    row.SetFlag(6, 0);
    EXPECT_TRUE(row.GetText(7).isEmpty());
    row.SetFlag(9, 1);
    row.GetSubRows(0)->Add(new CDataCmdEnumSet);
    // Switching the enumeration flag off deletes the entries. They are sub-rows 0 here, whereas a
    // detail row keeps them as sub-rows 1.
    row.SetFlag(9, 0);
    EXPECT_EQ(row.GetSubRows(0)->GetSize(), 0);

    // The blank entry of the data-type list chooses no data type.
    CDataCmdStructSet blank;
    blank.SetText(0, " ");
    EXPECT_TRUE(blank.GetText(0).isEmpty());
    EXPECT_TRUE(blank.IsEmpty());
}

TEST(CmdAddrSetRow, AddressEditableOnlyWhenAllowed)
{
    // The last argument is the editable flag; with 0 the typed address is dropped. Once editing is
    // allowed, the text is kept as typed and not padded to eight digits, unlike addresses moved
    // through their data row.
    CDataCmdAddrSet row("Command1", "0x00000010", "2", 0);
    row.SetText(1, "0x20");
    EXPECT_EQ(row.GetText(1), QString("0x00000010"));
    row.SetAddressEditable(1);
    row.SetText(1, "0x20");
    EXPECT_EQ(row.GetText(1), QString("0x20"));
}

TEST(CmdRowTree, CloneIsDeep)
{
    CDataCmdArray members;
    members.Add(new CDataCmdStructSet("BYTE", "m", "", "0", "", "", 0, "", "", 0, nullptr));
    CDataCmdDetail original("", "d", "", "", "", 0, "", "", 1, &members, 0, nullptr, "");
    std::unique_ptr<CDataBaseCmd> copy(original.Clone());
    // Changes the original after cloning: if the two shared their member rows, the copy would read
    // "changed" as well.
    original.GetSubRows(0)->GetAt(0)->SetText(1, "changed");
    EXPECT_EQ(copy->GetSubRows(0)->GetAt(0)->GetText(1), QString("m"));
    EXPECT_EQ(copy->GetSubRowArrayCount(), 3);
    // A detail has three sub-row arrays, so 3 is the first index past the end and gives null.
    EXPECT_EQ(copy->GetSubRows(3), nullptr);

    CDataCmdArray array;
    array.Add(original.Clone());
    // Copying an array onto itself must not empty it before reading from it; the row and its
    // member have to survive.
    array.CopyFrom(array);  // onto itself
    EXPECT_EQ(array.GetSize(), 1);
    EXPECT_EQ(array.GetAt(0)->GetSubRows(0)->GetSize(), 1);
}

TEST_F(CmdRow, ClipboardFormRoundTripsAWholeCommand)
{
    CDataCmdArray enums;
    // A text of 300 characters does not fit a length stored in one byte, so it takes the longer
    // length form through the archive; the accent adds a character outside ASCII.
    enums.Add(new CDataCmdEnumSet("1", "On", "cat", QString(300, u'é')));
    CDataCmdArray members;
    members.Add(new CDataCmdStructSet("BYTE", "m", "c", "1.8", "", "u", 1, "10", "0", 1, &enums));
    auto* pDetail = new CDataCmdDetail("STRUCT", "d", "", "", "", 0, "", "", 1, &members, 1, &enums, "v");
    pDetail->SetDialogVariant(3);
    CDataCmdArray details;
    details.Add(pDetail);
    CDataCmdArray addresses;
    addresses.Add(new CDataCmdAddrSet("Command1", "0x00000010", "1", 0));
    CDataCmdArray data;
    data.Add(new CDataCmdData(CMDKIND_WRITE, "0x10", "1", &details, &addresses));
    CDataCmdArray commands;
    commands.SetKind(CMDROW_INFO);
    commands.Add(new CDataCmdInfo(CMDKIND_WRITE, "Cmd", "", &data));

    CArchive out;
    commands.Serialize(out);
    CArchive in(out.GetData());
    CDataCmdArray loaded;
    loaded.Serialize(in);
    // Writing the loaded tree again and comparing the bytes covers what the archive holds without
    // naming each field.
    CArchive again;
    loaded.Serialize(again);
    EXPECT_EQ(again.GetData(), out.GetData());

    const CDataBaseCmd* pData = loaded.GetAt(0)->GetSubRows(0)->GetAt(0);
    const auto* pLoadedDetail = static_cast<const CDataCmdDetail*>(pData->GetSubRows(0)->GetAt(0));
    // The byte comparison would also pass for a value that is never written at all, so the
    // variant, the texts deep in the tree and the editable flag are read back directly.
    EXPECT_EQ(pLoadedDetail->GetDialogVariant(), 3);
    EXPECT_EQ(pLoadedDetail->GetText(0), QString("STRUCT"));
    EXPECT_EQ(pLoadedDetail->GetSubRows(0)->GetAt(0)->GetSubRows(0)->GetAt(0)->GetText(3), QString(300, u'é'));
    EXPECT_EQ(static_cast<const CDataCmdAddrSet*>(pData->GetSubRows(1)->GetAt(0))->IsAddressEditable(), 0);
}

TEST(CmdArchive, DamagedDataThrowsAndLeavesTheArrayAlone)
{
    CDataCmdArray rows;
    rows.Add(new CDataCmdEnumSet("1", "a", "", ""));
    CArchive out;
    rows.Serialize(out);
    const QByteArray whole = out.GetData();

    // An array starts with its row count and its kind, each four bytes with the low byte first.
    // The second case thus announces one row of kind 9, and the third 0x7FFFFFFF rows with nothing
    // behind them.
    const QByteArray damaged[] = {
        whole.left(whole.size() - 1),                            // ends early
        QByteArray::fromHex("01000000") + QByteArray::fromHex("09000000"),  // unknown kind
        QByteArray::fromHex("ffffff7f04000000"),                 // count far beyond the data
    };
    for (const QByteArray& bytes : damaged) {
        CDataCmdArray target;
        // The target already holds a row, so a load that empties or partly fills it before
        // throwing would be noticed.
        target.Add(new CDataCmdEnumSet("keep", "", "", ""));
        CArchive in(bytes);
        EXPECT_THROW(target.Serialize(in), CArchiveException);
        ASSERT_EQ(target.GetSize(), 1);
        EXPECT_EQ(target.GetAt(0)->GetText(0), QString("keep"));
    }
}

// Rows archived by another writer may carry 8-bit texts: they are in the
// ANSI code page, not Latin-1.
TEST(CmdArchive, EightBitTextsAreReadInTheAnsiCodePage)
{
    // The first text is a length byte of 2 and two bytes that form one character. The second has
    // ff in place of the length, followed by a 16-bit length of 3 with the low byte first.
    CArchive in(QByteArray::fromHex("0282a0") + QByteArray::fromHex("ff0300616263"));
    EXPECT_EQ(in.ReadString(), QString::fromUtf8("\xE3\x81\x82"));
    EXPECT_EQ(in.ReadString(), QStringLiteral("abc"));
}

// A block whose command rows each hold a row array of commands again,
// levels deep: the kinds come from the block itself.
QByteArray NestedCommands(int levels)
{
    // Written by hand in the order the reader expects: count, kind, the fields of the row, then
    // its sub-row array, which is where the next pass of the loop carries on.
    CArchive out;
    for (int level = 0; level < levels; ++level) {
        out.WriteInt(1);  // one row
        out.WriteInt(CMDROW_INFO);
        out.WriteInt(0);  // its command kind and two texts
        out.WriteString(QString());
        out.WriteString(QString());
    }
    // The innermost array is empty and ends the nesting. It is an array too, so the block holds
    // levels + 1 arrays, one inside the other.
    out.WriteInt(0);
    out.WriteInt(CMDROW_INFO);
    return out.GetData();
}

TEST(CmdArchive, NestingDeeperThanAnyCommandIsRefusedWhole)
{
    const struct {
        int levels;
        bool bLoads;
    } cases[] = {{CArchive::MAX_ARRAY_NESTING - 1, true}, {CArchive::MAX_ARRAY_NESTING, false}, {200000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        CDataCmdArray target;
        target.Add(new CDataCmdEnumSet("keep", "", "", ""));
        CArchive in(NestedCommands(c.levels));
        if (c.bLoads) {
            EXPECT_NO_THROW(target.Serialize(in));
            // A successful load replaces the kind of the array along with its rows: the target
            // held an enumeration entry before.
            EXPECT_EQ(target.GetKind(), CMDROW_INFO);
        } else {
            EXPECT_THROW(target.Serialize(in), CArchiveException);
            EXPECT_EQ(target.GetAt(0)->GetText(0), QString("keep"));
        }
    }
}

TEST(CmdOperator, RowServices)
{
    CDataCmdOperator holder;
    EXPECT_EQ(holder.AddRow(nullptr), CMDROW_FAILED);
    CDataCmdDetail detail;
    detail.GetSubRows(1)->Add(new CDataCmdEnumSet("1", "", "", ""));
    // The same local object is added here and inserted again below, so the holder has to work with
    // copies and never own what it is given.
    EXPECT_EQ(holder.AddRow(&detail), 0);
    EXPECT_EQ(holder.GetRows().GetKind(), CMDROW_DETAIL);
    EXPECT_EQ(holder.InsertRow(0, &detail), 0);
    // The holder has two rows at this point, so inserting at 5 and deleting at 2 both lie past the
    // end and must leave it unchanged.
    EXPECT_EQ(holder.InsertRow(5, &detail), CMDROW_FAILED);
    EXPECT_EQ(holder.DeleteRow(2), CMDROW_FAILED);
    EXPECT_EQ(holder.DeleteRow(1), 0);
    EXPECT_EQ(holder.GetRows().GetSize(), 1);

    // The arguments are the row and the index of its sub-row array: row 0, array 1, which holds
    // the one enumeration entry added above.
    std::unique_ptr<CDataCmdOperator> sub(holder.CreateSubOperator(0, 1));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetRows().GetSize(), 1);
    EXPECT_EQ(sub->GetRows().GetKind(), CMDROW_ENUM_SET);
    // Row 1 was deleted above, and array 3 is past the three that a detail has; both give null
    // rather than an empty operator.
    EXPECT_EQ(holder.CreateSubOperator(1, 0), nullptr);
    EXPECT_EQ(holder.CreateSubOperator(0, 3), nullptr);
    EXPECT_EQ(CDataCmdArray::CreateRow(6), nullptr);
}

}  // namespace

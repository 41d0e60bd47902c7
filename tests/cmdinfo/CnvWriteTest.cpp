// What the command nodes write: COMMAND elements and their messages, the
// command-information and block elements, the argument parts.

#include "CnvTestSupport.h"

#include <array>

using namespace cnv_test;

namespace {

// Adds nothing to the shared fixture and only gives these tests a suite name of their own.
class CnvWrite : public CCnvFixture
{
};

// The three details of the request-template cases.
CDataCmdArray WordDwordBool()
{
    // Together they take four words, one for the WORD, two for the DWORD and one for the BOOL.
    // That is the 0x0004 in the requests below.
    return Rows(CMDROW_DETAIL, {Detail("WORD", "w"), Detail("DWORD", "d"), Detail("BOOL", "b")});
}

}  // namespace

TEST_F(CnvWrite, ReadCommandSendsOneMessagePerAddressRow)
{
    // The two error clears come first so that the read becomes group 3, which shows that the
    // number follows the row position and not the command kind.
    ASSERT_EQ(Save({ErrorClear("c1"), ErrorClear("c2"),
                    Command(CMDKIND_READ, "Read3", "", "1000", WordDwordBool(),
                            Rows(CMDROW_ADDR_SET, {Address("A", "1000"), Address("B", "2000")}))}),
              CNVSTATUS_OK);
    // Within a command the messages are written before the COMMAND element that lists them, and
    // the commands keep the order of their rows.
    EXPECT_EQ(Labels(Messages()),
              (QStringList{"QORDClearError_CInfo_Gr001", "QORDClearError_CInfo_Gr002", "QORDRead_CInfo_Gr003_Msg001",
                           "QORDRead_CInfo_Gr003_Msg002", "QORDRead_CInfo_Gr003"}));
    // The names come from the labels of the address rows, while the command keeps its own name,
    // Read3.
    EXPECT_EQ(Text(Messages(), "QORDRead_CInfo_Gr003_Msg001", ITEMTYPE_NAME), "A");
    EXPECT_EQ(Text(Messages(), "QORDRead_CInfo_Gr003_Msg002", ITEMTYPE_NAME), "B");
    // The messages differ only in their name and first address.
    EXPECT_EQ(Text(Messages(), "QORDRead_CInfo_Gr003_Msg002", ITEMTYPE_REQUEST_DATA),
              "<0x0613><0x0000><0x00002000><0x0004>");
    // All messages of a command point at the one command-information element of its group.
    EXPECT_EQ(Text(Messages(), "QORDRead_CInfo_Gr003_Msg002", ITEMTYPE_TARGET), "CInfo_CommIf_Data.CInfo_C_Gr003");
    // An empty comment writes no COMMENT item.
    EXPECT_EQ(Items(Messages(), "QORDRead_CInfo_Gr003"),
              (QStringList{"NAME=Read3/5", "TARGET=SEQ_TARGET/0", "MESSAGE_TYPE=COMMAND/0",
                           "RELATED_MESSAGE=<SEQ QORDRead_CInfo_Gr003_Msg001><SEQ QORDRead_CInfo_Gr003_Msg002>/0"}));
}

TEST_F(CnvWrite, WithoutAddressRowsTheMessageTakesTheCommandsName)
{
    // The command has no address rows, so the first address of its data row has to serve.
    ASSERT_EQ(Save({Command(CMDKIND_WRITE, "Solo", "note", "10", WordDwordBool())}), CNVSTATUS_OK);
    EXPECT_EQ(Labels(Messages()), (QStringList{"QORDWrite_CInfo_Gr001_Msg001", "QORDWrite_CInfo_Gr001"}));
    // With no address label to use, the message falls back on the name of the command.
    EXPECT_EQ(Text(Messages(), "QORDWrite_CInfo_Gr001_Msg001", ITEMTYPE_NAME), "Solo");
    // Skips the two header tokens of eight characters each and takes the twelve of the address.
    // The text 10 is read as hexadecimal and padded to eight digits.
    EXPECT_EQ(Text(Messages(), "QORDWrite_CInfo_Gr001_Msg001", ITEMTYPE_REQUEST_DATA).mid(16, 12), "<0x00000010>");
    // A single message is still linked through RELATED_MESSAGE, just as several would be.
    EXPECT_EQ(Text(Messages(), "QORDWrite_CInfo_Gr001", ITEMTYPE_RELATED_MESSAGE),
              "<SEQ QORDWrite_CInfo_Gr001_Msg001>");
}

TEST_F(CnvWrite, RequestTemplatesOfTheThreeMessageKinds)
{
    // One address row for all four commands, so the items differ by command kind and details
    // alone.
    const CDataCmdArray addressM = Rows(CMDROW_ADDR_SET, {Address("M", "1000")});
    // The values of the fixed write are hexadecimal texts. 12 is sent as 0x0012 and abcd as
    // 0xABCD, in the order of the details.
    ASSERT_EQ(Save({Command(CMDKIND_READ, "R", "why", "1000", WordDwordBool(), addressM),
                    Command(CMDKIND_WRITE, "W", "why", "1000", WordDwordBool(), addressM),
                    Command(CMDKIND_FIXED_WRITE, "F", "why", "1000",
                            Rows(CMDROW_DETAIL, {Detail("WORD", "", "12"), Detail("WORD", "", "abcd")}), addressM),
                    // No detail rows at all: a read of 0 words.
                    Command(CMDKIND_READ, "E", "why", "1000", Rows(CMDROW_DETAIL, {}), addressM)}),
              CNVSTATUS_OK);
    // The read takes its arguments from the response, so the placeholders stand there. The write
    // sends them and has them at the end of the request. The fixed write has literal values in
    // that place, with one WORD type for each, and a count of 0x0002. The read without details
    // asks for 0x0000 words but keeps its response placeholders.
    const struct {
        const char* label;
        QStringList items;
    } cases[] = {
        {"QORDRead_CInfo_Gr001_Msg001",
         {"NAME=M/5", "TARGET=CInfo_CommIf_Data.CInfo_C_Gr001/0", "MESSAGE_TYPE=OTHER/0", "REQUEST_TYPE=rdReqMT_Binary/0",
          "REQUEST_DATA=<0x0613><0x0000><0x00001000><0x0004>/0", "REQUEST_DATATYPE=<WORD><WORD><DWORD><WORD>/0",
          "RESPONSE_TYPE=rdResMT_Binary/0", "RESPONSE_DATA=<$(ARGUMENT.*.VALUE)>/0",
          "RESPONSE_DATATYPE=<$(ARGUMENT.*.DATATYPE)>/0", "COMMENT=why/5"}},
        {"QORDWrite_CInfo_Gr002_Msg001",
         {"NAME=M/5", "TARGET=CInfo_CommIf_Data.CInfo_C_Gr002/0", "MESSAGE_TYPE=OTHER/0", "REQUEST_TYPE=wrReqMT_Binary/0",
          "REQUEST_DATA=<0x1613><0x0000><0x00001000><0x0004><$(ARGUMENT.*.VALUE)>/0",
          "REQUEST_DATATYPE=<WORD><WORD><DWORD><WORD><$(ARGUMENT.*.DATATYPE)>/0", "RESPONSE_TYPE=wrResMT_Binary/0",
          "COMMENT=why/5"}},
        {"QORDWrite_CInfo_Gr003_Msg001",
         {"NAME=M/5", "TARGET=CInfo_CommIf_Data.CInfo_C_Gr003/0", "MESSAGE_TYPE=OTHER/0", "REQUEST_TYPE=wrReqMT_Binary/0",
          "REQUEST_DATA=<0x1613><0x0000><0x00001000><0x0002><0x0012><0xABCD>/0",
          "REQUEST_DATATYPE=<WORD><WORD><DWORD><WORD><WORD><WORD>/0", "RESPONSE_TYPE=wrResMT_Binary/0",
          "COMMENT=why/5"}},
        {"QORDRead_CInfo_Gr004_Msg001",
         {"NAME=M/5", "TARGET=CInfo_CommIf_Data.CInfo_C_Gr004/0", "MESSAGE_TYPE=OTHER/0", "REQUEST_TYPE=rdReqMT_Binary/0",
          "REQUEST_DATA=<0x0613><0x0000><0x00001000><0x0000>/0", "REQUEST_DATATYPE=<WORD><WORD><DWORD><WORD>/0",
          "RESPONSE_TYPE=rdResMT_Binary/0", "RESPONSE_DATA=<$(ARGUMENT.*.VALUE)>/0",
          "RESPONSE_DATATYPE=<$(ARGUMENT.*.DATATYPE)>/0", "COMMENT=why/5"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Items(Messages(), c.label), c.items) << c.label;
    // Fixed writes and reads without details have no arguments.
    EXPECT_EQ(Text(BlockData(), "CInfo_B_Gr003", ITEMTYPE_ARGUMENT), "<absent>");
    EXPECT_EQ(Text(BlockData(), "CInfo_B_Gr004", ITEMTYPE_ARGUMENT), "<absent>");
    // There is no argument part for groups 3 and 4, so nothing empty is left behind in the block
    // section.
    EXPECT_EQ(PartLabels(m_pBlock), (QStringList{"CInfo_Block_Data", "CInfo_Arg_Gr001", "CInfo_Arg_Gr002"}));
}

TEST_F(CnvWrite, ErrorClearCarriesItsRequestItself)
{
    // Three other commands first, so the error clear is group 4 and its labels can be told from
    // theirs.
    ASSERT_EQ(Save({Command(CMDKIND_READ, "R", "", "0", WordDwordBool()),
                    Command(CMDKIND_WRITE, "W", "", "0", WordDwordBool()),
                    Command(CMDKIND_FIXED_WRITE, "F", "", "0", Rows(CMDROW_DETAIL, {Detail("WORD", "", "1")})),
                    ErrorClear("Clear", "resets")}),
              CNVSTATUS_OK);
    // The COMMAND element holds the request and response types itself, so it has no
    // RELATED_MESSAGE item.
    EXPECT_EQ(Items(Messages(), "QORDClearError_CInfo_Gr004"),
              (QStringList{"NAME=Clear/5", "TARGET=CInfo_CommIf_Data.CInfo_C_Gr004/0", "MESSAGE_TYPE=COMMAND/0",
                           "REQUEST_TYPE=wrReqMT_Binary/0", "REQUEST_DATA=<0x1617><0x0000>/0",
                           "REQUEST_DATATYPE=<WORD><WORD>/0", "RESPONSE_TYPE=wrResMT_Binary/0", "COMMENT=resets/5"}));
    EXPECT_EQ(Items(CommIfData(), "CInfo_C_Gr004"),
              (QStringList{"NAME=Clear/5", "REF=Block1.CInfo_Block_Data.CInfo_B_Gr004/0", "COMMENT=resets/5"}));
    // The block element exists although the command has no arguments, because the REF checked
    // above points at it.
    EXPECT_EQ(Items(BlockData(), "CInfo_B_Gr004"), (QStringList{"NAME=Clear/5", "COMMENT=resets/5"}));
    // Exactly one label of the group, so no separate message was written beside the command.
    EXPECT_EQ(Labels(Messages()).filter("Gr004"), QStringList{"QORDClearError_CInfo_Gr004"});
    // Each of the four kinds gets one command-information element, numbered by its row.
    EXPECT_EQ(Labels(CommIfData()), (QStringList{"CInfo_C_Gr001", "CInfo_C_Gr002", "CInfo_C_Gr003", "CInfo_C_Gr004"}));
}

TEST_F(CnvWrite, ArgumentPartBlockAndCommandInformationOfAReadCommand)
{
    // Group 2, two messages: the shared elements are written once.
    ASSERT_EQ(Save({ErrorClear("first"),
                    Command(CMDKIND_READ, "Read2", "doc", "100", WordDwordBool(),
                            Rows(CMDROW_ADDR_SET, {Address("A", "100"), Address("B", "200")}))}),
              CNVSTATUS_OK);
    CMSF_Profile_PartInfo* pArguments = Part(m_pBlock, "CInfo_Arg_Gr002");
    // Fatal on purpose, since the next check reads through the pointer.
    ASSERT_NE(pArguments, nullptr);
    EXPECT_EQ(pArguments->m_dwPartType, quint32(PARTTYPE_COMMAND_ARGUMENT));
    // One element for each detail row, numbered from 001 under the label of the part.
    EXPECT_EQ(Labels(pArguments), (QStringList{"CInfo_Arg_Gr002_001", "CInfo_Arg_Gr002_002", "CInfo_Arg_Gr002_003"}));
    // The block element names the argument part as a whole and not its single arguments.
    EXPECT_EQ(Items(BlockData(), "CInfo_B_Gr002"),
              (QStringList{"NAME=Read2/5", "ARGUMENT=CInfo_Arg_Gr002/0", "COMMENT=doc/5"}));
    EXPECT_EQ(Items(CommIfData(), "CInfo_C_Gr002"),
              (QStringList{"NAME=Read2/5", "REF=Block1.CInfo_Block_Data.CInfo_B_Gr002/0", "COMMENT=doc/5"}));
    // One element per group, although the read sent two messages that both lead to it.
    EXPECT_EQ(Labels(CommIfData()), (QStringList{"CInfo_C_Gr001", "CInfo_C_Gr002"}));
    EXPECT_EQ(Labels(BlockData()), (QStringList{"CInfo_B_Gr001", "CInfo_B_Gr002"}));
    // The second message points at the same element as the first would, which is why one is
    // enough.
    EXPECT_EQ(Text(Messages(), "QORDRead_CInfo_Gr002_Msg002", ITEMTYPE_TARGET), "CInfo_CommIf_Data.CInfo_C_Gr002");
}

TEST_F(CnvWrite, ArgumentsTakeTheAccessOfTheirCommand)
{
    // The same detail goes under both commands, so the only item that may differ is ACCESS. It
    // comes from the command and is not stored in the row.
    ASSERT_EQ(Save({Command(CMDKIND_READ, "R", "", "0", Rows(CMDROW_DETAIL, {Detail("INT16", "x")})),
                    Command(CMDKIND_WRITE, "W", "", "0", Rows(CMDROW_DETAIL, {Detail("INT16", "x")}))}),
              CNVSTATUS_OK);
    EXPECT_EQ(Items(Part(m_pBlock, "CInfo_Arg_Gr001"), "CInfo_Arg_Gr001_001"),
              (QStringList{"NAME=x/5", "DATATYPE=INT16/5", "ACCESS=R/0"}));
    EXPECT_EQ(Items(Part(m_pBlock, "CInfo_Arg_Gr002"), "CInfo_Arg_Gr002_001"),
              (QStringList{"NAME=x/5", "DATATYPE=INT16/5", "ACCESS=W/0"}));
}

TEST_F(CnvWrite, ArgumentValuesRangesAndEmptyRows)
{
    // The upper bound stands before the lower one in the row, while RANGE is written with the
    // lower first. For a WORD both are read as hexadecimal, so ffh and 10 give [0x0010,0x00FF].
    auto* pRanged = new CDataCmdDetail("WORD", "ranged", "c", "5", "mm", 1, "ffh", "10", 0, nullptr, 0, nullptr, "");
    // For a signed type the bounds are decimal and the plus sign is dropped, so +100 and -5 give
    // [-5,100].
    auto* pSigned = new CDataCmdDetail("INT16", "signed", "", "0.1", "V", 1, "+100", "-5", 0, nullptr, 0, nullptr, "");
    // A range flag of 0 keeps stale bounds out of the element.
    auto* pPlain = new CDataCmdDetail("UINT8", "plain", "", "", "", 0, "3", "1", 0, nullptr, 0, nullptr, "");
    // The empty detail is put second, between filled rows, to show that numbering closes the gap:
    // the signed argument gets 002 and not 003.
    ASSERT_EQ(Save({Command(CMDKIND_READ, "R", "", "0",
                            Rows(CMDROW_DETAIL, {pRanged, new CDataCmdDetail, pSigned, pPlain}))}),
              CNVSTATUS_OK);
    CMSF_Profile_PartInfo* pArguments = Part(m_pBlock, "CInfo_Arg_Gr001");
    // The empty detail row takes no number.
    EXPECT_EQ(Labels(pArguments), (QStringList{"CInfo_Arg_Gr001_001", "CInfo_Arg_Gr001_002", "CInfo_Arg_Gr001_003"}));
    // MIN_INC only for decimal types.
    EXPECT_EQ(Items(pArguments, "CInfo_Arg_Gr001_001"),
              (QStringList{"NAME=ranged/5", "DATATYPE=WORD/5", "RANGE=[0x0010,0x00FF]/5", "ENG_UNIT=mm/0",
                           "ACCESS=R/0", "COMMENT=c/5"}));
    // INT16 is a decimal type, so its increment of 0.1 is written, while the 5 given for the WORD
    // above is left out.
    EXPECT_EQ(Items(pArguments, "CInfo_Arg_Gr001_002"),
              (QStringList{"NAME=signed/5", "DATATYPE=INT16/5", "RANGE=[-5,100]/5", "MIN_INC=0.1/0", "ENG_UNIT=V/0",
                           "ACCESS=R/0"}));
    // The row holds the bounds 3 and 1, but its range flag is 0 and no RANGE item appears. The
    // empty unit and comment add no item either.
    EXPECT_EQ(Items(pArguments, "CInfo_Arg_Gr001_003"),
              (QStringList{"NAME=plain/5", "DATATYPE=UINT8/5", "ACCESS=R/0"}));
}

namespace {

// Each entry is given as code, name, category and comment, in the order the row takes them.
CDataCmdArray Entries(std::initializer_list<std::array<const char*, 4>> entries)
{
    CDataCmdArray rows = Rows(CMDROW_ENUM_SET, {});
    for (const auto& e : entries)
        rows.Add(new CDataCmdEnumSet(e[0], e[1], e[2], e[3]));
    return rows;
}

// An argument with three member rows (the second empty), an enumeration on
// the first member and an enumeration of its own.
CDataCmdInfo* StructureCommand()
{
    // The code 1a has no prefix and shows how codes are brought into the display form of the
    // member's type. The second entry leaves category and comment empty.
    const CDataCmdArray memberEntries = Entries({{"1a", "one", "cat", "first"}, {"2", "two", "", ""}});
    // The first member has entries and no range, the third has a range and no entries. That way
    // both sources of a RANGE item are covered.
    const CDataCmdArray members = Rows(
        CMDROW_STRUCT_SET,
        {new CDataCmdStructSet("WORD", "m1", "mc", "0.0", "", "", 0, "", "", 1, &memberEntries), new CDataCmdStructSet,
         new CDataCmdStructSet("INT8", "m3", "", "1.0", "2", "s", 1, "7", "-7", 0, nullptr)});
    // The empty entry comes first, so the one named five must still be numbered 001.
    const CDataCmdArray ownEntries = Entries({{"", "", "", ""}, {"5", "five", "", "own"}});
    // An increment and a unit are set on the structure itself to see whether they reach the
    // element.
    auto* pStruct = new CDataCmdDetail("STRUCT", "s", "sc", "1", "mm", 0, "", "", 1, &members, 1, &ownEntries, "");
    return Command(CMDKIND_WRITE, "W", "", "0", Rows(CMDROW_DETAIL, {pStruct}));
}

}  // namespace

TEST_F(CnvWrite, StructureArgumentWithMembersAndEntries)
{
    ASSERT_EQ(Save({StructureCommand()}), CNVSTATUS_OK);
    // Parts in the order they are written, each added by an add-part command.
    const QStringList parts{"CInfo_Block_Data",           "CInfo_Arg_Gr001", "CInfo_Arg_Gr001_001_St",
                            "CInfo_Arg_Gr001_001_St001_En", "CInfo_Arg_Gr001_001_En"};
    EXPECT_EQ(PartLabels(m_pBlock), parts);
    // The frame saw the shared parts of the communication section first and those of the block
    // section after them.
    EXPECT_EQ(m_frame.added, (QStringList{"CInfo_Message_Data", "CInfo_CommIf_Data"} + parts));
    // The parts were added by commands, yet once the save is done none of them can be undone one
    // by one.
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());

    CMSF_Profile_PartInfo* pArguments = Part(m_pBlock, "CInfo_Arg_Gr001");
    // DATATYPE and RANGE hold the labels of the structure and enumeration parts instead of a type
    // name and bounds, with data kinds 3 and 2 to mark them. The increment 1 and the unit mm of
    // the row are not written for a structure.
    EXPECT_EQ(Items(pArguments, "CInfo_Arg_Gr001_001"),
              (QStringList{"NAME=s/5", "DATATYPE=CInfo_Arg_Gr001_001_St/3", "RANGE=CInfo_Arg_Gr001_001_En/2",
                           "ACCESS=W/0", "COMMENT=sc/5"}));
    CMSF_Profile_PartInfo* pStruct = Part(m_pBlock, "CInfo_Arg_Gr001_001_St");
    EXPECT_EQ(pStruct->m_dwPartType, quint32(PARTTYPE_STRUCT));
    // The empty member row takes no number, so the third row becomes St002.
    EXPECT_EQ(Labels(pStruct), (QStringList{"CInfo_Arg_Gr001_001_St001", "CInfo_Arg_Gr001_001_St002"}));
    // The member has entries, so RANGE names its enumeration part. Members carry an OFFSET, and
    // they have no ACCESS item as the argument does.
    EXPECT_EQ(Items(pStruct, "CInfo_Arg_Gr001_001_St001"),
              (QStringList{"NAME=m1/5", "DATATYPE=WORD/0", "RANGE=CInfo_Arg_Gr001_001_St001_En/2", "OFFSET=0.0/5",
                           "COMMENT=mc/5"}));
    // INT8 is a decimal type, so bounds and increment are written as plain numbers: 7 and -7 give
    // [-7,7].
    EXPECT_EQ(Items(pStruct, "CInfo_Arg_Gr001_001_St002"),
              (QStringList{"NAME=m3/5", "DATATYPE=INT8/0", "RANGE=[-7,7]/5", "MIN_INC=2/0", "ENG_UNIT=s/0",
                           "OFFSET=1.0/5"}));
    // Codes in the owner's display form; the empty entry row takes no number.
    CMSF_Profile_PartInfo* pMemberEnum = Part(m_pBlock, "CInfo_Arg_Gr001_001_St001_En");
    EXPECT_EQ(pMemberEnum->m_dwPartType, quint32(PARTTYPE_ENUM));
    // The member is a WORD, so the code 1a is shown with four hexadecimal digits as 0x001A.
    EXPECT_EQ(Items(pMemberEnum, "CInfo_Arg_Gr001_001_St001_En001"),
              (QStringList{"CATEGORY=cat/5", "NAME=one/5", "CODE=0x001A/0", "COMMENT1=first/5"}));
    // The empty category and comment leave no items behind, only the name and the code.
    EXPECT_EQ(Items(pMemberEnum, "CInfo_Arg_Gr001_001_St001_En002"), (QStringList{"NAME=two/5", "CODE=0x0002/0"}));
    // The argument's own entries are read as its structure part name: no code.
    EXPECT_EQ(Items(Part(m_pBlock, "CInfo_Arg_Gr001_001_En"), "CInfo_Arg_Gr001_001_En001"),
              (QStringList{"NAME=five/5", "COMMENT1=own/5"}));
}

TEST(CnvWriteKinds, EntryCommentItemFollowsTheDeviceModelKind)
{
    // Of the kinds tried, only 5 writes the comment of an entry as COMMENT. The others, among them
    // the 16 that the fixture uses by default, write COMMENT1.
    const struct {
        quint32 kind;
        const char* item;
    } cases[] = {{5, "COMMENT=first/5"}, {16, "COMMENT1=first/5"}, {3, "COMMENT1=first/5"}, {19, "COMMENT1=first/5"}};
    for (const auto& c : cases) {
        // The fixture is used as a plain local object, because its device model kind has to change
        // with each round of the loop. It needs an empty TestBody to be a complete class, and the
        // using lines open the protected members to this test.
        struct CKindFixture : CCnvFixture {
            explicit CKindFixture(quint32 kind) : CCnvFixture(kind) {}
            void TestBody() override {}
            using CCnvFixture::Items;
            using CCnvFixture::Part;
            using CCnvFixture::Save;
            using CCnvFixture::m_pBlock;
        } fixture(c.kind);
        // Each round saves into a profile of its own, since the kind is given when the profile is
        // made.
        ASSERT_EQ(fixture.Save({StructureCommand()}), CNVSTATUS_OK);
        // The comment is the last item of an entry, so the check doesn't depend on the items
        // before it.
        EXPECT_EQ(fixture.Items(fixture.Part(fixture.m_pBlock, "CInfo_Arg_Gr001_001_St001_En"),
                                "CInfo_Arg_Gr001_001_St001_En001")
                      .last(),
                  c.item)
            << c.kind;
    }
}

/*
 * Checks how a set of parameter rows is turned into parts, elements and items of a profile's
 * COMM_IF and BLOCK sections, and into the request messages that go with them. A test adds rows to
 * a GenFixture, fills in their details, generates, and then finds the parts by label to compare
 * labels, item texts and data kinds. The groups of the row set must stand before the generator
 * runs, built by Generate or by the test itself. Parts are added as commands of the
 * CommandManager, a single object shared by the tests, so the test that asks about undo clears it
 * first.
 */
#include "paraminfo/ParamGenerator.h"
#include "paraminfo/QordGenerator.h"

#include "ParamTestSupport.h"
#include "platform/CheckedIndex.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A profile with one COMM_IF and one BLOCK section, and a row set on them.
struct GenFixture {
    CMSF_Profile_ProfileData profile;
    // The fixture keeps these pointers only to look into the sections after a run; both are handed
    // to the profile, and the fixture does not delete them.
    CMSF_Profile_SectionInfo* pCommIf = new CMSF_Profile_SectionInfo;
    CMSF_Profile_SectionInfo* pBlock = new CMSF_Profile_SectionInfo;
    // Declared after the profile, so it is destroyed first and its section pointers do not outlive
    // the profile.
    CParamRowSet rows;

    GenFixture()
    {
        pCommIf->m_strLabel = QStringLiteral("CommIf");
        pCommIf->m_dwSectionType = SECTIONTYPE_COMM_IF;
        pBlock->m_strLabel = QStringLiteral("Block1");
        pBlock->m_dwSectionType = SECTIONTYPE_BLOCK;
        profile.AddSection(pCommIf);
        profile.AddSection(pBlock);
        // The generator reaches its target sections through these two lists. A row set that names
        // no sections is refused with an exception.
        rows.m_arrCommIfSections = {pCommIf};
        rows.m_arrBlockSections = {pBlock};
    }

    // Appends a row and returns the stored one, so that a test can set its flags and details.
    // Appending again may move the rows, so finish with the reference before the next call.
    _ST_PARAM_INFO& Add(const char* address, const char* type, const char* category, const char* name)
    {
        _ST_PARAM_INFO row;
        row.strAddress = QString::fromLatin1(address);
        row.strDataType = QString::fromLatin1(type);
        row.strCategory = QString::fromLatin1(category);
        row.strName = QString::fromLatin1(name);
        rows.m_arrRows.append(row);
        return rows.m_arrRows.last();
    }

    void Generate()
    {
        // The generator works from the groups as it finds them, so they must be rebuilt after the
        // last Add and before it runs.
        rows.RebuildGroups();
        CParamGenerator(rows, param_test::TestFrame()).WriteParamData();
    }
};

// The element labels in the part's own order, so a comparison checks order and number as well as
// names. The part must not be null.
QStringList Labels(CMSF_Profile_PartInfo* pPart)
{
    QStringList labels;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : elems)
        labels << pElem->m_strLabel;
    return labels;
}

// Looks up the item with index 0 of the given type. A missing part, element or item gives
// "<absent>", which lets a test expect that something was not written; the three cases read the
// same.
QString Text(CMSF_Profile_PartInfo* pPart, const QString& elem, quint32 itemType)
{
    CMSF_Profile_ElemInfo* pElem = pPart ? pPart->FindElem(elem) : nullptr;
    CMSF_Profile_ItemInfo* pItem = pElem ? pElem->FindItem(itemType, 0) : nullptr;
    return pItem ? pItem->GetValueText() : QStringLiteral("<absent>");
}

// Unlike Text this has no fallback: the element and the item must exist and the item must hold
// data, of which the first entry is read.
quint32 Kind(CMSF_Profile_PartInfo* pPart, const QString& elem, quint32 itemType)
{
    return pPart->FindElem(elem)->FindItem(itemType, 0)->m_arrData.first().dwDataKind;
}

}  // namespace

// Two rows of one category share a group part, and the addresses left free between them are filled
// with blank elements, one for each word.
TEST(ParamGenerator, BlankElementsFillAddressGaps)
{
    // The end of the first row decides the gap. A WORD at 0x10 leaves 0x11 and 0x12 free before
    // 0x13, so two blanks; a DWORD covers 0x10 and 0x11, so none before 0x12. A next address below
    // the first, as 0x5, gives none either.
    struct Case {
        const char* type1;
        const char* next;
        QStringList expected;
    } cases[] = {
        {"WORD", "13", {"PInfo_C_Gr01_01", "PInfo_C_Blank01", "PInfo_C_Blank02", "PInfo_C_Gr01_02"}},
        {"DWORD", "12", {"PInfo_C_Gr01_01", "PInfo_C_Gr01_02"}},
        {"WORD", "5", {"PInfo_C_Gr01_01", "PInfo_C_Gr01_02"}},
    };
    for (const Case& c : cases) {
        GenFixture f;
        f.Add("10", c.type1, "Cat", "A");
        f.Add(c.next, "WORD", "Cat", "B");
        f.Generate();
        CMSF_Profile_PartInfo* pGroup = f.pCommIf->FindPart(QStringLiteral("PInfo_Gr01_CommIf_Data"));
        ASSERT_NE(pGroup, nullptr);
        EXPECT_EQ(Labels(pGroup), c.expected) << c.type1 << " " << c.next;
    }
    GenFixture f;
    f.Add("10", "WORD", "Cat", "A");
    f.Add("13", "WORD", "Cat", "B");
    f.Generate();
    CMSF_Profile_PartInfo* pGroup = f.pCommIf->FindPart(QStringLiteral("PInfo_Gr01_CommIf_Data"));
    // A blank carries the address it stands for: after 0x10 the second blank is 0x12. It also
    // takes the category of the rows around it.
    EXPECT_EQ(Text(pGroup, QStringLiteral("PInfo_C_Blank02"), ITEMTYPE_ASSIGN), QStringLiteral("0x00000012"));
    EXPECT_EQ(Text(pGroup, QStringLiteral("PInfo_C_Blank01"), ITEMTYPE_DATATYPE), QStringLiteral("CONST WORD"));
    EXPECT_EQ(Text(pGroup, QStringLiteral("PInfo_C_Blank01"), ITEMTYPE_CATEGORY), QStringLiteral("Cat"));
    // 2 parameter words + 2 blank words
    EXPECT_EQ(Text(pGroup, QStringLiteral("PInfo_C_Gr01_01"), ITEMTYPE_ASSIGN), QStringLiteral("0x00000010"));
    CMSF_Profile_ElemArray elems;
    pGroup->GetElems(elems);
    EXPECT_EQ(CountGroupWords(elems, f.pCommIf), 4);
}

// A row has two numbers. In the COMM_IF group part it is counted within its group, in the single
// block part over all rows: p4 is the second row of G3 and the fourth of all, so it is Gr03_02 in
// one and Gr03_04 in the other.
TEST(ParamGenerator, NumbersItemsAndDataKinds)
{
    GenFixture f;
    // Addresses are read as hexadecimal with or without the 0x prefix, and written with eight
    // upper-case digits.
    f.Add("1a", "WORD", "G1", "p1");
    f.Add("0x20", "WORD", "G2", "p2");
    f.Add("30", "WORD", "G3", "p3");
    f.Add("31", "WORD", "G3", "p4");
    f.Add("32", "WORD", "G3", "p5");
    f.Add("40", "WORD", "G4", "p6");
    _ST_PARAM_INFO& enumRow = f.Add("41", "UINT16", "G4", "p7");
    enumRow.nEnumFlag = 1;
    enumRow.pEnumDlg = std::make_unique<DialogEnumSet>();
    // The first entry has a code but no name, the second neither, the third both.
    enumRow.pEnumDlg->m_arrEntries = {{"1", ""}, {"", ""}, {"3", "three"}};
    _ST_PARAM_INFO& rangeRow = f.Add("42", "INT16", "G4", "p8");
    rangeRow.nRangeFlag = 1;
    rangeRow.strRangeLower = QStringLiteral("-5");
    rangeRow.strRangeUpper = QStringLiteral("5");
    f.Generate();

    CMSF_Profile_PartInfo* pBlockData = f.pBlock->FindPart(QStringLiteral("PInfo_Block_Data"));
    ASSERT_NE(pBlockData, nullptr);
    EXPECT_EQ(Text(f.pCommIf->FindPart(QStringLiteral("PInfo_Gr01_CommIf_Data")), QStringLiteral("PInfo_C_Gr01_01"),
                   ITEMTYPE_ASSIGN),
              QStringLiteral("0x0000001A"));
    EXPECT_EQ(Text(pBlockData, QStringLiteral("PInfo_B_Gr02_02"), ITEMTYPE_NAME), QStringLiteral("p2"));
    EXPECT_EQ(Kind(pBlockData, QStringLiteral("PInfo_B_Gr02_02"), ITEMTYPE_NAME), 5u);
    EXPECT_EQ(Text(pBlockData, QStringLiteral("PInfo_B_Gr03_04"), ITEMTYPE_ACCESS), QStringLiteral("RW"));
    CMSF_Profile_PartInfo* pG3 = f.pCommIf->FindPart(QStringLiteral("PInfo_Gr03_CommIf_Data"));
    // The reference ties the group element to its block element as section label, part label and
    // element label, joined by dots.
    EXPECT_EQ(Text(pG3, QStringLiteral("PInfo_C_Gr03_02"), ITEMTYPE_REF),
              QStringLiteral("Block1.PInfo_Block_Data.PInfo_B_Gr03_04"));
    // The RANGE item depends on the row's detail: the label of the enumeration part for p7, the
    // bounds in brackets for p8, and no item at all for p6, which has no detail.
    EXPECT_EQ(Text(pBlockData, QStringLiteral("PInfo_B_Gr04_07"), ITEMTYPE_RANGE), QStringLiteral("PInfo_Enum_P07"));
    EXPECT_EQ(Kind(pBlockData, QStringLiteral("PInfo_B_Gr04_07"), ITEMTYPE_RANGE), 2u);
    EXPECT_EQ(Text(pBlockData, QStringLiteral("PInfo_B_Gr04_08"), ITEMTYPE_RANGE), QStringLiteral("[-5,5]"));
    EXPECT_EQ(Text(pBlockData, QStringLiteral("PInfo_B_Gr04_06"), ITEMTYPE_RANGE), QStringLiteral("<absent>"));

    CMSF_Profile_PartInfo* pEnum = f.pBlock->FindPart(QStringLiteral("PInfo_Enum_P07"));
    ASSERT_NE(pEnum, nullptr);
    EXPECT_EQ(pEnum->m_dwPartType, quint32(PARTTYPE_ENUM));
    // The entry without a code is left out but keeps its number, so the labels go from 01 to 03.
    // An entry without a name is still written, only without a NAME item.
    EXPECT_EQ(Labels(pEnum), (QStringList{"PInfo_En_P07_01", "PInfo_En_P07_03"}));
    EXPECT_EQ(Text(pEnum, QStringLiteral("PInfo_En_P07_01"), ITEMTYPE_NAME), QStringLiteral("<absent>"));
}

// A structure row gets a part of its own in the COMM_IF section, while its members are listed
// directly in the block part.
TEST(ParamGenerator, StructureRowMembersAndWords)
{
    GenFixture f;
    _ST_PARAM_INFO& row = f.Add("100", "STRUCT", "S", "st");
    row.nStructFlag = 1;
    row.pStructDlg = std::make_unique<DialogStructSet>();
    // The middle member stays unset, to show that it is skipped without renumbering the third.
    row.pStructDlg->m_arrMembers.resize(3);
    row.pStructDlg->SetMemberName(0, QStringLiteral("m1"));
    row.pStructDlg->SetMemberDataType(0, QStringLiteral("WORD"));
    row.pStructDlg->SetMemberOffset(0, QStringLiteral("0.0"));
    row.pStructDlg->SetMemberDefault(0, QStringLiteral(" "));
    row.pStructDlg->SetMemberName(2, QStringLiteral("m3"));
    row.pStructDlg->SetMemberDataType(2, QStringLiteral("DWORD"));
    row.pStructDlg->SetMemberOffset(2, QStringLiteral("2.0"));
    row.pStructDlg->m_arrMembers[2].nEnumFlag = 1;
    // The member's enumeration holder has to be created before its entries can be set.
    row.pStructDlg->CreateMemberEnumDialog(2);
    row.pStructDlg->m_arrMembers[2].pEnumDlg->m_arrEntries = {{"0", "off"}};
    f.Add("105", "WORD", "S", "after");
    f.Generate();

    CMSF_Profile_PartInfo* pStruct = f.pCommIf->FindPart(QStringLiteral("PInfo_Struct_P01"));
    ASSERT_NE(pStruct, nullptr);
    EXPECT_EQ(Labels(pStruct), (QStringList{"PInfo_St_P01_01", "PInfo_St_P01_03"}));
    EXPECT_EQ(Text(pStruct, QStringLiteral("PInfo_St_P01_01"), ITEMTYPE_DEFAULT), QStringLiteral("<absent>"));
    CMSF_Profile_PartInfo* pBlockData = f.pBlock->FindPart(QStringLiteral("PInfo_Block_Data"));
    // A default of one blank is none on the block member too, as the
    // check asks.
    EXPECT_EQ(Text(pBlockData, QStringLiteral("PInfo_St_P01_01"), ITEMTYPE_DEFAULT), QStringLiteral("<absent>"));
    // A member's enumeration part carries the structure element's label, P01_03, so it cannot be
    // confused with the enumeration part of a row.
    EXPECT_EQ(Text(pBlockData, QStringLiteral("PInfo_St_P01_03"), ITEMTYPE_RANGE),
              QStringLiteral("PInfo_Enum_St_P01_03"));
    EXPECT_NE(f.pBlock->FindPart(QStringLiteral("PInfo_Enum_St_P01_03")), nullptr);

    CMSF_Profile_PartInfo* pGroup = f.pCommIf->FindPart(QStringLiteral("PInfo_Gr01_CommIf_Data"));
    // The group element names the structure part as its data type. It has no reference, since the
    // block part holds the members in place of one element for the row.
    EXPECT_EQ(Text(pGroup, QStringLiteral("PInfo_C_Gr01_01"), ITEMTYPE_DATATYPE), QStringLiteral("PInfo_Struct_P01"));
    EXPECT_EQ(Kind(pGroup, QStringLiteral("PInfo_C_Gr01_01"), ITEMTYPE_DATATYPE), 3u);
    EXPECT_EQ(Text(pGroup, QStringLiteral("PInfo_C_Gr01_01"), ITEMTYPE_REF), QStringLiteral("<absent>"));
    // The structure ends after its DWORD at word 2, so word 0x104 is a blank.
    EXPECT_EQ(Labels(pGroup), (QStringList{"PInfo_C_Gr01_01", "PInfo_C_Blank01", "PInfo_C_Gr01_02"}));
    CMSF_Profile_ElemArray elems;
    pGroup->GetElems(elems);
    // Four words of structure (a DWORD at offset 2 ends after word 3), one blank and one WORD.
    EXPECT_EQ(CountGroupWords(elems, f.pCommIf), 6);
}

// Covers which empty rows are kept, what happens to an enumeration part that already exists, and
// two cases in which generation does not go through.
TEST(ParamGenerator, TrailingEmptyRowsReusedEnumAndRefusals)
{
    GenFixture f;
    f.Add("10", "WORD", "C", "a");
    // An empty row between filled ones, which must keep its place; the three added below come
    // after the last filled row.
    f.Add("", " ", "", "");
    f.Add("11", "WORD", "C", "b");
    for (int i = 0; i < 3; ++i)
        f.Add("", " ", "", "");
    // A part under the very label the first row's enumeration will get, with an element that the
    // new entries must replace.
    auto* pOld = new CMSF_Profile_PartInfo;
    pOld->m_strLabel = QStringLiteral("PInfo_Enum_P01");
    pOld->m_dwPartType = PARTTYPE_ENUM;
    pOld->m_dwLoaded = 1;
    auto* pOldElem = new CMSF_Profile_ElemInfo;
    pOldElem->m_strLabel = QStringLiteral("stale");
    pOld->AddElem(pOldElem);
    f.pBlock->AddPart(pOld);
    f.rows.m_arrRows[0].nEnumFlag = 1;
    f.rows.m_arrRows[0].pEnumDlg = std::make_unique<DialogEnumSet>();
    f.rows.m_arrRows[0].pEnumDlg->m_arrEntries = {{"1", "one"}};
    // Groups as the confirmed dialog leaves them: the filled rows only.
    f.rows.m_arrGroups = {{1, "C", 1}, {1, "", 2}, {1, "C", 3}};
    CParamGenerator(f.rows, param_test::TestFrame()).WriteParamData();
    // Six rows went in. The three trailing empty ones are dropped, the one in the middle stays.
    EXPECT_EQ(f.rows.m_arrRows.size(), 3);
    // Reading through the old pointer shows that the existing part was refilled in place.
    EXPECT_EQ(Labels(pOld), QStringList{"PInfo_En_P01_01"});

    GenFixture twice;
    twice.Add("10", "WORD", "C", "a");
    // Two block parts under the same label leave no single target for the block data.
    for (int i = 0; i < 2; ++i) {
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = QStringLiteral("PInfo_Block_Data");
        pPart->m_dwPartType = PARTTYPE_BLOCK_PARAMETER;
        twice.pBlock->AddPart(pPart);
    }
    twice.Generate();
    // The run ends without an exception, but only after the message part was added; the group
    // part, which comes later, is not made.
    EXPECT_EQ(twice.pCommIf->FindPart(QStringLiteral("PInfo_Gr01_CommIf_Data")), nullptr);
    EXPECT_NE(twice.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data")), nullptr);

    CParamRowSet noSections;
    EXPECT_THROW(CParamGenerator(noSections, param_test::TestFrame()).WriteParamData(), CInvalidArgException);
}

// Each group gives a read and a write message, whose request data follow a template chosen by the
// type code and carry the group's start address and its size in words.
TEST(QordGenerator, TemplatesBySizeAndTypeCode)
{
    struct Case {
        quint32 typeCode;
        int bAuto;
        const char* readData;
        const char* writeData;
    } cases[] = {
        {19, 0, "<0x0613><0x0082><0x0000><0x00001000><0x0000><0xB4><$(P_EXTNUM0)><0xF8><0x0005>",
         "<0x1613><0x0082><0x0000><0x00001000><0x0000><0xB4><$(P_EXTNUM0)><0xF8><0x0005><$(*.VALUE)>"},
        {3, 1, "<0x0613><0x0000><0x00001000><0x0005>", "<0x1613><0x0000><0x00001000><0x0005><$(*.VALUE)>"},
    };
    for (const Case& c : cases) {
        GenFixture f;
        // Group A takes five words: the DWORD and the BCD32 two each and the BOOL one. That is the
        // 0x0005 after the address 0x00001000 in the expected data.
        f.Add("1000", "DWORD", "A", "first");
        f.Add("1002", "BCD32", "A", "x");
        f.Add("1004", "BOOL", "A", "y");
        f.Add("2000", "WORD", "B", "second");
        // These belong to the row set as a whole, so one setting governs the messages of both
        // groups.
        f.rows.m_dwTypeCode = c.typeCode;
        f.rows.m_bAutoSetting = c.bAuto;
        f.Generate();
        CMSF_Profile_PartInfo* pMsg = f.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data"));
        ASSERT_NE(pMsg, nullptr);
        const QString r1 = QStringLiteral("QORD_PInfo_Gr01_CommIf_Data_R");
        EXPECT_EQ(Text(pMsg, r1, ITEMTYPE_REQUEST_DATA), QString::fromLatin1(c.readData));
        EXPECT_EQ(Text(pMsg, QStringLiteral("QORD_PInfo_Gr01_CommIf_Data_W"), ITEMTYPE_REQUEST_DATA),
                  QString::fromLatin1(c.writeData));
        // A message is named after the first row of its group and targets all elements of the
        // group part.
        EXPECT_EQ(Text(pMsg, r1, ITEMTYPE_NAME), QStringLiteral("first"));
        EXPECT_EQ(Text(pMsg, QStringLiteral("QORD_PInfo_Gr02_CommIf_Data_R"), ITEMTYPE_TARGET),
                  QStringLiteral("PInfo_Gr02_CommIf_Data.*"));
        EXPECT_EQ(pMsg->FindElem(r1)->m_arrItems.size(), 9);
        EXPECT_EQ(pMsg->FindElem(QStringLiteral("QORD_PInfo_Gr01_CommIf_Data_W"))->m_arrItems.size(), 7);
        // One further message runs the read messages of all groups in group order.
        EXPECT_EQ(Text(pMsg, QStringLiteral("QORDRead_PInfo"), ITEMTYPE_RELATED_MESSAGE),
                  QStringLiteral("<SEQ QORD_PInfo_Gr01_CommIf_Data_R><SEQ QORD_PInfo_Gr02_CommIf_Data_R>"));
        QStringList expected{"QORD_PInfo_Gr01_CommIf_Data_R", "QORD_PInfo_Gr01_CommIf_Data_W",
                             "QORD_PInfo_Gr02_CommIf_Data_R", "QORD_PInfo_Gr02_CommIf_Data_W"};
        // With automatic setting each group gets another write message, and one more that runs
        // them in sequence. They stand after the messages of all groups and before the two closing
        // ones, so the expected list is built in that order.
        if (c.bAuto) {
            expected << "Auto_PInfo_Gr01_CommIf_Data_W" << "Auto_PInfo_Gr02_CommIf_Data_W" << "AutoWrite_PInfo";
            EXPECT_EQ(Text(pMsg, QStringLiteral("Auto_PInfo_Gr01_CommIf_Data_W"), ITEMTYPE_REQUEST_DATA),
                      QStringLiteral("<0x00001000><0x0005><$(*.VALUE)>"));
            EXPECT_EQ(pMsg->FindElem(QStringLiteral("Auto_PInfo_Gr01_CommIf_Data_W"))->m_arrItems.size(), 5);
            EXPECT_EQ(Text(pMsg, QStringLiteral("AutoWrite_PInfo"), ITEMTYPE_RELATED_MESSAGE),
                      QStringLiteral("<SEQ Auto_PInfo_Gr01_CommIf_Data_W><SEQ Auto_PInfo_Gr02_CommIf_Data_W>"));
        }
        expected << "QORDRead_PInfo" << "QORDWrite_PInfo";
        EXPECT_EQ(Labels(pMsg), expected);
    }
}

TEST(ParamGenerator, PartsAreAddedThroughTheCommandManager)
{
    CommandManager* pManager = CommandManager::GetInstance();
    // Commands left by an earlier test would otherwise answer CanUndo here.
    pManager->Clear();
    GenFixture f;
    f.Add("10", "WORD", "C", "a");
    f.rows.RebuildGroups();
    param_test::CTestFrame frame;
    CParamGenerator(f.rows, &frame).WriteParamData();
    // The frame records the parts as they are added: messages first, then the block data, then the
    // group that refers to it.
    EXPECT_EQ(frame.added, (QStringList{"PInfo_Message_Data", "PInfo_Block_Data", "PInfo_Gr01_CommIf_Data"}));
    // The newest part is the group part; undoing its command takes it out.
    ASSERT_TRUE(pManager->CanUndo());
    // One undo takes back one part, not the whole generation, so the message part is still there.
    pManager->Undo();
    EXPECT_EQ(f.pCommIf->FindPart(QStringLiteral("PInfo_Gr01_CommIf_Data")), nullptr);
    EXPECT_NE(f.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data")), nullptr);
    // Emptied again so that the last check of this test speaks of the run without a frame alone.
    pManager->Clear();

    // Without a frame the commands cannot run: nothing is generated.
    GenFixture noFrame;
    noFrame.Add("10", "WORD", "C", "a");
    noFrame.rows.RebuildGroups();
    EXPECT_THROW(CParamGenerator(noFrame.rows, nullptr).WriteParamData(), CInvalidArgException);
    // The refusal comes before anything is written, so both sections stay empty and no command is
    // left to undo.
    EXPECT_TRUE(noFrame.pCommIf->m_arrParts.isEmpty());
    EXPECT_TRUE(noFrame.pBlock->m_arrParts.isEmpty());
    EXPECT_FALSE(pManager->CanUndo());
}

// The group writer numbers its blanks as it goes on; the numbers are those
// a look over the whole part gives before each run of blanks, whatever the
// part held under blank labels in any letter case, and whatever came in
// between.
TEST(ParamGenerator, BlankNumbersGoingOnAreThoseOfALookOverThePart)
{
    // What the part holds at the start: nothing, numbers with a hole, other letter case and other
    // digit counts, and near misses such as a trailing letter or the Kelvin sign, which case
    // folding turns into k.
    const QStringList starts[] = {
        {},
        {QStringLiteral("PInfo_C_Blank01"), QStringLiteral("PInfo_C_Blank03")},
        {QStringLiteral("pinfo_c_BLANK01"), QStringLiteral("PInfo_C_Blank1"), QStringLiteral("PInfo_C_Blank002")},
        {QStringLiteral("PInfo_C_Blan\u212A01"), QStringLiteral("PInfo_C_Blank02x"), QStringLiteral("PInfo_C_Blank02")},
    };
    // A fixed seed gives the same rows on each run with one standard library; the distribution's
    // results may differ in another.
    std::mt19937 rng(0xb1a4cu);
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (const QStringList& start : starts) {
        for (int round = 0; round < 20; ++round) {
            CMSF_Profile_PartInfo looked;
            CMSF_Profile_PartInfo numbered;
            // The running state belongs to one part, so it starts afresh with each new pair of
            // parts.
            ST_BLANK_NUMBERING numbering;
            const auto add = [&](const QString& label) {
                // Both parts get the same label, but each an element of its own.
                for (CMSF_Profile_PartInfo* pPart : {&looked, &numbered}) {
                    auto* pElem = new CMSF_Profile_ElemInfo;
                    pElem->m_strLabel = label;
                    pPart->AddElem(pElem);
                }
            };
            for (const QString& label : start)
                add(label);
            quint32 dwAddress = 0x10;
            for (int row = 1; row <= 12; ++row) {
                add(QStringLiteral("PInfo_C_Gr01_%1").arg(row, 2, 10, QLatin1Char('0')));
                // Now and then a member under a blank's label comes in between.
                if (pick(4) == 0)
                    add(QStringLiteral("PInfo_C_BLANK%1").arg(1 + pick(8), 2, 10, QLatin1Char('0')));
                // The step is 1 to 3, so runs without any free address occur among those that need
                // one or two blanks.
                const quint32 dwNext = dwAddress + 1 + quint32(pick(3));
                AddBlankElements(&looked, dwAddress, dwNext, 1, QStringLiteral("Cat"));
                // The same call as for the other part but with the running state, which must take
                // account of the labels added since the last call.
                AddBlankElements(&numbered, dwAddress, dwNext, 1, QStringLiteral("Cat"), &numbering);
                dwAddress = dwNext;
            }
            // Compared after the last row: a number that differed in an earlier run still shows in
            // the labels.
            ASSERT_EQ(Labels(&numbered), Labels(&looked)) << qPrintable(start.join(u' '));
        }
    }
}

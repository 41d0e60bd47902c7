/*
 * Exercises the parameter rows, the range, enumeration and structure holders they own, and the
 * helpers that read grid captions, part names and clipboard formats. A row owns its holders
 * through unique pointers, while a holder refers back to its parent by a plain pointer, so the
 * copy tests look at both the new objects and where their parents point. Holders are filled
 * directly, without opening a window, and a small grid with one fixed data type stands in as the
 * parent. The string table is shared by the whole program, so the test that switches it also puts
 * it back.
 */
#include "paraminfo/ParamRecords.h"
#include "ParamTestSupport.h"

#include "platform/CheckedIndex.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <memory>

TEST(ParamRecords, DefaultsAndDeepCopies)
{
    _ST_PARAM_INFO row;
    EXPECT_TRUE(row.strDataType.isEmpty());
    EXPECT_EQ(row.pRangeDlg, nullptr);
    // A single blank counts as empty too; the other fields still have their defaults here.
    row.strDataType = QStringLiteral(" ");
    EXPECT_TRUE(IsEmptyParamRow(row));

    row.pEnumDlg = std::make_unique<DialogEnumSet>();
    const _ST_PARAM_INFO copy = row;
    ASSERT_NE(copy.pEnumDlg, nullptr);
    EXPECT_NE(copy.pEnumDlg, row.pEnumDlg);  // the copy owns its own

    MemberPlacement placement;
    // The id of an unset placement is the largest 32-bit value, so it cannot be taken for member
    // 0.
    EXPECT_EQ(placement.dwId, 0xFFFFFFFFu);
}

TEST(ParamRecords, DetailKindsAreDistinctCaptions)
{
    EXPECT_EQ(ParamDetailKind(ParamInfoText(IDS_DETAIL_RANGE)), DETAIL_RANGE);
    EXPECT_EQ(ParamDetailKind(ParamInfoText(IDS_DETAIL_STRUCT)), DETAIL_STRUCT);
    EXPECT_EQ(ParamDetailKind(ParamInfoText(IDS_DETAIL_ENUM)), DETAIL_ENUM);
    EXPECT_EQ(ParamDetailKind(QStringLiteral(" ")), DETAIL_NONE);
    // Captions are compared with their case: the lower-case text of a known caption gives no
    // detail.
    EXPECT_EQ(ParamDetailKind(ParamInfoText(IDS_DETAIL_RANGE).toLower()), DETAIL_NONE);
    EXPECT_EQ(MemberDetailKind(ParamInfoText(IDS_MEMBER_DETAIL_ENUM)), DETAIL_ENUM);
    // Pins the list's length and both ends, so a data type added to the combo box needs a new
    // number here.
    EXPECT_EQ(DataTypeComboItems().size(), 18u);
    EXPECT_EQ(DataTypeComboItems().front(), QStringLiteral(" "));
    EXPECT_EQ(DataTypeComboItems().back(), QStringLiteral("BCD32"));
}

// The grids tell a row's detail by its caption alone: the five captions must
// differ from each other and from the blank, in the program's own texts and
// in the resource module's.
TEST(ParamRecords, DetailCaptionsDifferInBothStringSources)
{
    const CResourceModule* pModule = editor_test::ProgramResources();
    ASSERT_NE(pModule, nullptr) << "Tallisker_RC.so is missing from " TALLISKER_PROGRAM_DIR;
    // The guard also runs when an assertion leaves the test early; otherwise later tests would
    // read the module's texts.
    const auto restore = qScopeGuard([] { SetCurrentStringTable(nullptr); });
    // The null table selects the program's own texts. The cast is needed because a braced list
    // must have one element type, which a bare nullptr would spoil.
    for (const CStringTable* pTable : {static_cast<const CStringTable*>(nullptr), &pModule->Strings()}) {
        SetCurrentStringTable(pTable);
        const QStringList captions = {ParamInfoText(IDS_DETAIL_RANGE), ParamInfoText(IDS_DETAIL_STRUCT),
                                      ParamInfoText(IDS_DETAIL_ENUM), ParamInfoText(IDS_MEMBER_DETAIL_RANGE),
                                      ParamInfoText(IDS_MEMBER_DETAIL_ENUM)};
        for (qsizetype i = 0; i < captions.size(); ++i) {
            EXPECT_FALSE(captions[i].trimmed().isEmpty()) << i;
            // Starting at i + 1 compares each pair once: five captions give ten comparisons.
            for (qsizetype j = i + 1; j < captions.size(); ++j)
                EXPECT_NE(captions[i], captions[j]) << i << " " << j;
        }
        // A caption of the other grid means no detail.
        EXPECT_EQ(MemberDetailKind(ParamInfoText(IDS_DETAIL_RANGE)), DETAIL_NONE);
        EXPECT_EQ(ParamDetailKind(ParamInfoText(IDS_MEMBER_DETAIL_ENUM)), DETAIL_NONE);
    }
}

// A copied row keeps its details when the source is gone; a copied
// structure's member details name the copy as their parent.
TEST(ParamRecords, CopiedRowOutlivesItsSource)
{
    param_test::CFixedOwnerGrid parent;
    parent.m_strDataType = QStringLiteral("INT16");
    auto pSource = std::make_unique<_ST_PARAM_INFO>();
    pSource->pRangeDlg = std::make_unique<DialogRangeSet>(&parent, 3);
    pSource->pRangeDlg->SetLowerBound(QStringLiteral("-1"));
    pSource->pStructDlg = std::make_unique<DialogStructSet>(&parent, 3);
    pSource->pStructDlg->m_arrMembers.resize(1);
    // Resizing leaves the new member without an enumeration object, so it has to be created before
    // its entries are set.
    pSource->pStructDlg->CreateMemberEnumDialog(0);
    pSource->pStructDlg->m_arrMembers[0].pEnumDlg->m_arrEntries = {{QStringLiteral("1"), QStringLiteral("On")}};

    // Built empty and then assigned, so that the assignment operator is tested; the first test
    // covers the copy constructor.
    _ST_PARAM_INFO copy;
    copy = *pSource;
    pSource.reset();
    ASSERT_NE(copy.pRangeDlg, nullptr);
    EXPECT_EQ(copy.pRangeDlg->GetLowerBound(), QStringLiteral("-1"));
    EXPECT_EQ(copy.pRangeDlg->GetOwnerDataType(), QStringLiteral("INT16"));
    ASSERT_NE(copy.pStructDlg, nullptr);
    EXPECT_EQ(copy.pStructDlg->m_pParent, &parent);
    const _ST_STRUCT_INFO& member = copy.pStructDlg->m_arrMembers.at(0);
    ASSERT_NE(member.pEnumDlg, nullptr);
    // Had the copy kept the source's pointer, it would now point to a destroyed structure.
    EXPECT_EQ(member.pEnumDlg->m_pParent, copy.pStructDlg.get());
    EXPECT_EQ(member.pEnumDlg->GetEntryName(0), QStringLiteral("On"));

    // Through its structure the member asks the structure window, which is
    // not open for the copy.
    EXPECT_TRUE(member.pEnumDlg->GetOwnerDataType().isEmpty());
    // With a shown grid set, the question goes from the enumeration to its structure and on to
    // that grid, which answers INT16 for any row.
    copy.pStructDlg->m_pShownGrid = &parent;
    EXPECT_EQ(member.pEnumDlg->GetOwnerDataType(), QStringLiteral("INT16"));
}

TEST(ParamRecords, HolderMadeWithItsParentAloneStandsForRowZero)
{
    param_test::CFixedOwnerGrid parent;
    DialogRangeSet range(&parent);
    DialogEnumSet enumSet(&parent);
    DialogStructSet structSet(&parent);
    EXPECT_EQ(range.m_nOwnerRow, 0);
    EXPECT_EQ(enumSet.m_nOwnerRow, 0);
    EXPECT_EQ(structSet.m_nOwnerRow, -1);  // a plain structure holder
}

TEST(ParamRecords, HolderIndexChecksThrow)
{
    DialogEnumSet enumSet;
    EXPECT_THROW(enumSet.GetEntryName(0), CInvalidArgException);
    DialogStructSet structSet;
    structSet.m_arrMembers.resize(1);
    // With one member only index 0 is valid, so 1 is the first index past the end.
    EXPECT_THROW(structSet.SetMemberName(1, QStringLiteral("x")), CInvalidArgException);
    EXPECT_THROW(structSet.GetMemberEnumName(0, 0), CInvalidArgException);  // no enumeration object
    structSet.CreateMemberEnumDialog(0);
    structSet.m_arrMembers[0].pEnumDlg->m_arrEntries.resize(1);
    structSet.SetMemberEnumCode(0, 0, QStringLiteral("7"));
    EXPECT_EQ(structSet.GetMemberEnumCode(0, 0), QStringLiteral("7"));
    // A member's bounds are its range object's: set into it, read from it
    // while the member has a range.
    structSet.SetMemberRangeLower(0, QStringLiteral("1"));
    // The setter creates the range object itself; no separate create call comes before it.
    ASSERT_TRUE(structSet.m_arrMembers[0].pRangeDlg);
    EXPECT_EQ(structSet.m_arrMembers[0].pRangeDlg->GetLowerBound(), QStringLiteral("1"));
    // The getter goes by nRangeFlag, still 0 here, so the stored 1 reads as empty until the flag
    // is set.
    EXPECT_EQ(structSet.GetMemberRangeLower(0), QString());
    structSet.m_arrMembers[0].nRangeFlag = 1;
    EXPECT_EQ(structSet.GetMemberRangeLower(0), QStringLiteral("1"));
}

TEST(ParamRecords, LastMemberPlacementIsComputedOnce)
{
    DialogStructSet structSet;
    structSet.m_arrMembers.resize(3);
    structSet.SetMemberOffset(0, QStringLiteral("2.0"));
    structSet.SetMemberDataType(0, QStringLiteral("WORD"));
    structSet.SetMemberOffset(1, QStringLiteral("bad"));
    structSet.SetMemberOffset(2, QStringLiteral("0.0"));
    // The last member is the one with the furthest offset, not the highest index: member 0 at 2.0
    // wins over member 2 at 0.0, and the unreadable offset of member 1 does not stop the search.
    MemberPlacement last = structSet.GetLastMemberPlacement();
    EXPECT_EQ(last.dwId, 0u);
    EXPECT_EQ(last.dwBitOffset, 32u);
    // Computed afresh, 9.0 would make member 2 the last one. The first call fixes the answer, so
    // offsets must be complete before it.
    structSet.SetMemberOffset(2, QStringLiteral("9.0"));
    EXPECT_EQ(structSet.GetLastMemberPlacement().dwId, 0u);  // stored, not recomputed
}

TEST(ParamRecords, MisplacedGeneratedPartNames)
{
    // A reserved name is misplaced when its part has another type: PInfo_Message_Data gives 0 on a
    // message part but 1 on the information part.
    struct Case {
        quint32 dwSectionType, dwPartType;
        const char* label;
        int expected;
    } cases[] = {
        {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO, "PInfo_Message_Data", 1},
        {SECTIONTYPE_COMM_IF, PARTTYPE_MESSAGE, "PInfo_Message_Data", 0},
        {SECTIONTYPE_COMM_IF, PARTTYPE_ENUM, "PInfo_Enum_P01", 0},
        {SECTIONTYPE_COMM_IF, PARTTYPE_STRUCT, "PInfo_Gr01_CommIf_Data", 1},
        {SECTIONTYPE_BLOCK, PARTTYPE_ENUM, "PInfo_Block_Data", 1},
        {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_PARAMETER, "PInfo_Block_Data", 0},
    };
    for (const Case& c : cases) {
        CMSF_Profile_SectionInfo section;
        section.m_dwSectionType = c.dwSectionType;
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = QString::fromLatin1(c.label);
        pPart->m_dwPartType = c.dwPartType;
        section.AddPart(pPart);
        // Communication sections go in the first argument and block sections in the second; the
        // other list stays empty, so the result comes from this one part.
        CMSF_Profile_SectionArray one{&section}, none;
        const int result = c.dwSectionType == SECTIONTYPE_BLOCK ? HasMisplacedPInfoPart(none, one)
                                                                : HasMisplacedPInfoPart(one, none);
        EXPECT_EQ(result, c.expected) << c.label << " type " << c.dwPartType;
    }
}

TEST(ParamRecords, RangeKeepsTheBoundsItOpenedWith)
{
    DialogRangeSet range(nullptr, 3);
    range.SetLowerBound(QStringLiteral("0"));
    range.SetUpperBound(QStringLiteral("10"));
    // Saving has to come before the edits below, since restoring brings back the pair held at this
    // moment.
    range.SaveBounds();
    range.SetLowerBound(QStringLiteral("-1"));
    range.SetUpperBound(QString());

    // A copy takes the bounds and the owner, never the saved bounds.
    DialogRangeSet copy;
    copy.CopyRange(&range);
    EXPECT_EQ(copy.GetLowerBound(), QStringLiteral("-1"));
    EXPECT_EQ(copy.GetUpperBound(), QString());
    EXPECT_EQ(copy.m_nOwnerRow, 3);
    EXPECT_TRUE(copy.m_strSavedLower.isEmpty());
    // A null source changes nothing: the lower bound stays -1.
    copy.CopyRange(nullptr);
    EXPECT_EQ(copy.GetLowerBound(), QStringLiteral("-1"));

    // Cancel puts back what the dialog opened with.
    range.RestoreBounds();
    // Both bounds return together: -1 becomes 0 again, and the emptied upper bound becomes 10.
    EXPECT_EQ(range.GetLowerBound(), QStringLiteral("0"));
    EXPECT_EQ(range.GetUpperBound(), QStringLiteral("10"));
}

TEST(ParamRecords, BothGridsShareOneClipboardFormat)
{
    EXPECT_EQ(ParamClipBoard, QStringLiteral("ParamInfo_ClipBoard_Data"));
    EXPECT_EQ(StructClipBoard, ParamClipBoard);
    // The MIME type is a fixed prefix followed by the format name, so renaming the format changes
    // it as well.
    EXPECT_EQ(ClipboardFormatMimeType(ParamClipBoard), QStringLiteral("application/x-tallisker-ParamInfo_ClipBoard_Data"));
}

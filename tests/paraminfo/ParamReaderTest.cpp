/*
 * Checks that what CParamGenerator writes into a profile, CParamReader accepts and reads back as
 * the same parameter rows. The fixture holds one profile with a communication and a block section;
 * Generate fills both from a source row set, and Prepare points a fresh row set at the same
 * sections for the reader. Tests then either compare the rows read with the source, or alter one
 * spot of the generated profile and expect the verifying to answer 0. The order is rows, Generate,
 * Prepare, VerifyParamData, ReadParamData, since each step uses what the one before left in the
 * profile or the row set.
 */
#include "paraminfo/ParamReader.h"

#include "model/ProfileException.h"
#include "paraminfo/ParamGenerator.h"
#include "ParamTestSupport.h"
#include "platform/CheckedIndex.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Members are destroyed in reverse order, so source, which points into the sections, goes before
// profile. Row sets a test declares after its fixture go before both; keep that order when adding
// a test.
struct ReaderFixture {
    CMSF_Profile_ProfileData profile;
    CMSF_Profile_SectionInfo* pCommIf = new CMSF_Profile_SectionInfo;
    CMSF_Profile_SectionInfo* pBlock = new CMSF_Profile_SectionInfo;
    CMSF_Profile_PartInfo* pInfo = new CMSF_Profile_PartInfo;
    CParamRowSet source;

    // Only the info part exists after this; the message, group and block-data parts come from
    // Generate. A lookup of them before that finds nothing.
    ReaderFixture()
    {
        pCommIf->m_strLabel = QStringLiteral("CommIf");
        pCommIf->m_dwSectionType = SECTIONTYPE_COMM_IF;
        pBlock->m_strLabel = QStringLiteral("Block1");
        pBlock->m_dwSectionType = SECTIONTYPE_BLOCK;
        pInfo->m_strLabel = QStringLiteral("CommIfInfo");
        pInfo->m_dwPartType = PARTTYPE_COMM_IF_INFO;
        pInfo->m_dwLoaded = 1;
        pCommIf->AddPart(pInfo);
        profile.AddSection(pCommIf);
        profile.AddSection(pBlock);
        source.m_arrCommIfSections = {pCommIf};
        source.m_arrBlockSections = {pBlock};
    }

    // Adds a new element on each call and does not look for one of the same label, so setting a
    // label twice leaves two elements in the info part.
    void SetInfo(const char* label, const char* data)
    {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = QString::fromLatin1(label);
        AddTextItem(pElem, 0, ITEMTYPE_DATA, QString::fromLatin1(data));
        pInfo->AddElem(pElem);
    }

    // The reference points into the row list, and a later Add may move the list's storage. Finish
    // filling a row before adding the next one, as AddSampleRows does.
    _ST_PARAM_INFO& Add(const char* address, const char* type, const char* category, const char* name)
    {
        _ST_PARAM_INFO row;
        row.strAddress = QString::fromLatin1(address);
        row.strDataType = QString::fromLatin1(type);
        row.strCategory = QString::fromLatin1(category);
        row.strName = QString::fromLatin1(name);
        source.m_arrRows.append(row);
        return source.m_arrRows.last();
    }

    // Rows of every kind: plain, enumeration, range, blank gap, structure
    // with plain, range and enumeration members, in two groups.
    void AddSampleRows()
    {
        // Addresses count words. Setup covers 0x10, 0x11 and 0x14, so 0x12 and 0x13 are the blank
        // gap. The structure at 0x20 has members of 1, 1 and 2 words and ends at 0x23, so limit at
        // 0x24 follows without a gap. The mutations below name elements by this layout: changing a
        // row's place, type or category changes their labels and word counts.
        _ST_PARAM_INFO& plain = Add("00000010", "WORD", "Setup", "speed");
        plain.strDefault = QStringLiteral("0x0001");
        plain.strMinInc = QStringLiteral("1");
        plain.strEngUnit = QStringLiteral("rpm");
        plain.strComment = QStringLiteral("motor speed");
        _ST_PARAM_INFO& en = Add("00000011", "UINT16", "Setup", "mode");
        en.nEnumFlag = 1;
        en.pEnumDlg = std::make_unique<DialogEnumSet>();
        en.pEnumDlg->m_arrEntries = {{"0", "off"}, {"1", "on"}};
        _ST_PARAM_INFO& range = Add("00000014", "INT16", "Setup", "offset");
        range.nRangeFlag = 1;
        // The bounds are kept twice, in the row and in its range object. ExpectSameRows compares
        // both, so they must be set alike.
        range.strRangeLower = QStringLiteral("-5");
        range.strRangeUpper = QStringLiteral("5");
        range.pRangeDlg = std::make_unique<DialogRangeSet>();
        range.pRangeDlg->SetLowerBound(range.strRangeLower);
        range.pRangeDlg->SetUpperBound(range.strRangeUpper);
        _ST_PARAM_INFO& st = Add("00000020", "STRUCT", "Tuning", "gains");
        st.strComment = QStringLiteral("pid");
        st.nStructFlag = 1;
        st.pStructDlg = std::make_unique<DialogStructSet>();
        DialogStructSet* s = st.pStructDlg.get();
        s->m_arrMembers.resize(3);
        s->SetMemberName(0, QStringLiteral("kp"));
        s->SetMemberDataType(0, QStringLiteral("WORD"));
        s->SetMemberOffset(0, QStringLiteral("0.0"));
        s->SetMemberDefault(0, QStringLiteral("0x0002"));
        s->SetMemberEngUnit(0, QStringLiteral("%"));
        s->SetMemberName(1, QStringLiteral("ki"));
        s->SetMemberDataType(1, QStringLiteral("INT16"));
        s->SetMemberOffset(1, QStringLiteral("1.0"));
        s->m_arrMembers[1].nRangeFlag = 1;
        s->SetMemberRangeLower(1, QStringLiteral("0"));
        s->SetMemberRangeUpper(1, QStringLiteral("100"));
        s->SetMemberName(2, QStringLiteral("kd"));
        s->SetMemberDataType(2, QStringLiteral("DWORD"));
        s->SetMemberOffset(2, QStringLiteral("2.0"));
        s->SetMemberComment(2, QStringLiteral("derivative"));
        s->m_arrMembers[2].nEnumFlag = 1;
        // The member's enumeration object has to exist before its entries can be assigned on the
        // next line.
        s->CreateMemberEnumDialog(2);
        s->m_arrMembers[2].pEnumDlg->m_arrEntries = {{"1", "slow"}, {"2", "fast"}};
        Add("00000024", "DWORD", "Tuning", "limit");
    }

    // Expects the rows to be in source already. The groups are rebuilt from them before the
    // generator runs, so rows added afterwards would not be in the profile.
    void Generate(quint32 dwTypeCode = 0, int bAuto = 1)
    {
        // With bAuto 0 the element is left out, which lets a test put its own AutoSettingType
        // value in first without getting a second element of that label.
        if (bAuto)
            SetInfo("AutoSettingType", "0x0001");
        SetInfo("AutoSettingHeaderType", "0x0005");
        source.m_dwTypeCode = dwTypeCode;
        source.m_bAutoSetting = bAuto;
        source.RebuildGroups();
        CParamGenerator(source, param_test::TestFrame()).WriteParamData();
    }

    // A fresh row set as the dialog prepares it before the reading.
    void Prepare(CParamRowSet& target, quint32 dwTypeCode = 0)
    {
        target.m_arrCommIfSections = {pCommIf};
        target.m_arrBlockSections = {pBlock};
        // These lookups need the parts Generate created, so a row set is prepared after it. The
        // type code must be the one generated with, as the message templates depend on it.
        target.m_pMessageDataPart = pCommIf->FindPart(QStringLiteral("PInfo_Message_Data"));
        target.m_pBlockDataPart = pBlock->FindPart(QStringLiteral("PInfo_Block_Data"));
        target.m_dwTypeCode = dwTypeCode;
    }

    // Uses a new row set on each call, so several verifications of one fixture don't influence
    // each other.
    int Verify(quint32 dwTypeCode = 0)
    {
        CParamRowSet target;
        Prepare(target, dwTypeCode);
        return CParamReader(target).VerifyParamData();
    }

    // Looks for the part in the communication section first, then in the block section, so callers
    // need not say which one holds it. Gives null when the part, the element or the item is
    // missing.
    CMSF_Profile_ItemInfo* Item(const char* part, const char* elem, quint32 itemType)
    {
        CMSF_Profile_PartInfo* pPart = pCommIf->FindPart(QString::fromLatin1(part));
        if (!pPart)
            pPart = pBlock->FindPart(QString::fromLatin1(part));
        CMSF_Profile_ElemInfo* pElem = pPart ? pPart->FindElem(QString::fromLatin1(elem)) : nullptr;
        return pElem ? pElem->FindItem(itemType, 0) : nullptr;
    }

    // RemoveItem only unlinks; the test owns and frees what it takes out.
    void DropItem(const char* part, const char* elem, quint32 itemType)
    {
        std::unique_ptr<CMSF_Profile_ItemInfo> pItem(Item(part, elem, itemType));
        ASSERT_NE(pItem, nullptr) << part << " " << elem;
        pItem->m_pParentElem->RemoveItem(itemType);
    }

    void SetText(const char* part, const char* elem, quint32 itemType, const QString& text)
    {
        // A failed ASSERT leaves only this helper, not the calling test. An item without values
        // must not come here, since first() needs at least one.
        CMSF_Profile_ItemInfo* pItem = Item(part, elem, itemType);
        ASSERT_NE(pItem, nullptr) << part << " " << elem;
        pItem->m_arrData.first().strText = text;
        pItem->m_dwValueKind = 0;
    }
};

void ExpectSameEnum(const DialogEnumSet* a, const DialogEnumSet* b, const QString& where)
{
    // Both must be null or both set; after this, testing a alone is enough to know that b can be
    // used too.
    ASSERT_EQ(a == nullptr, b == nullptr) << where.toStdString();
    if (!a)
        return;
    ASSERT_EQ(a->m_arrEntries.size(), b->m_arrEntries.size()) << where.toStdString();
    for (qsizetype e = 0; e < a->m_arrEntries.size(); ++e) {
        EXPECT_EQ(a->m_arrEntries[e].strCode, b->m_arrEntries[e].strCode) << where.toStdString();
        EXPECT_EQ(a->m_arrEntries[e].strName, b->m_arrEntries[e].strName) << where.toStdString();
    }
}

// Plain fields use EXPECT so that one run lists every difference in a row. ASSERT stands where
// going on would index or dereference something that may not exist on the other side.
void ExpectSameRows(const QList<_ST_PARAM_INFO>& expected, const QList<_ST_PARAM_INFO>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const _ST_PARAM_INFO& a = expected[i];
        const _ST_PARAM_INFO& b = actual[i];
        const std::string w = "row " + std::to_string(i);
        EXPECT_EQ(a.strAddress, b.strAddress) << w;
        EXPECT_EQ(a.strDataType, b.strDataType) << w;
        EXPECT_EQ(a.strCategory, b.strCategory) << w;
        EXPECT_EQ(a.strName, b.strName) << w;
        EXPECT_EQ(a.strComment, b.strComment) << w;
        EXPECT_EQ(a.strMinInc, b.strMinInc) << w;
        EXPECT_EQ(a.strEngUnit, b.strEngUnit) << w;
        EXPECT_EQ(a.strDefault, b.strDefault) << w;
        EXPECT_EQ(a.nRangeFlag, b.nRangeFlag) << w;
        EXPECT_EQ(a.strRangeLower, b.strRangeLower) << w;
        EXPECT_EQ(a.strRangeUpper, b.strRangeUpper) << w;
        EXPECT_EQ(a.pRangeDlg == nullptr, b.pRangeDlg == nullptr) << w;
        // A difference in presence was reported just above, so the bounds are compared only when
        // there are two objects to ask.
        if (a.pRangeDlg && b.pRangeDlg) {
            EXPECT_EQ(a.pRangeDlg->GetLowerBound(), b.pRangeDlg->GetLowerBound()) << w;
            EXPECT_EQ(a.pRangeDlg->GetUpperBound(), b.pRangeDlg->GetUpperBound()) << w;
        }
        EXPECT_EQ(a.nEnumFlag, b.nEnumFlag) << w;
        ExpectSameEnum(a.pEnumDlg.get(), b.pEnumDlg.get(), QString::fromStdString(w));
        EXPECT_EQ(a.nStructFlag, b.nStructFlag) << w;
        ASSERT_EQ(a.pStructDlg == nullptr, b.pStructDlg == nullptr) << w;
        if (!a.pStructDlg)
            continue;
        const auto& ma = a.pStructDlg->m_arrMembers;
        const auto& mb = b.pStructDlg->m_arrMembers;
        ASSERT_EQ(ma.size(), mb.size()) << w;
        for (qsizetype m = 0; m < ma.size(); ++m) {
            const std::string wm = w + " member " + std::to_string(m);
            EXPECT_EQ(ma[m].strName, mb[m].strName) << wm;
            EXPECT_EQ(ma[m].strDataType, mb[m].strDataType) << wm;
            EXPECT_EQ(ma[m].strOffset, mb[m].strOffset) << wm;
            EXPECT_EQ(ma[m].strDefault, mb[m].strDefault) << wm;
            EXPECT_EQ(ma[m].strMinInc, mb[m].strMinInc) << wm;
            EXPECT_EQ(ma[m].strEngUnit, mb[m].strEngUnit) << wm;
            EXPECT_EQ(ma[m].strComment, mb[m].strComment) << wm;
            EXPECT_EQ(ma[m].nRangeFlag, mb[m].nRangeFlag) << wm;
            EXPECT_EQ(a.pStructDlg->GetMemberRangeLower(m), b.pStructDlg->GetMemberRangeLower(m)) << wm;
            EXPECT_EQ(a.pStructDlg->GetMemberRangeUpper(m), b.pStructDlg->GetMemberRangeUpper(m)) << wm;
            EXPECT_EQ(ma[m].pRangeDlg == nullptr, mb[m].pRangeDlg == nullptr) << wm;
            EXPECT_EQ(ma[m].nEnumFlag, mb[m].nEnumFlag) << wm;
            ExpectSameEnum(ma[m].pEnumDlg.get(), mb[m].pEnumDlg.get(), QString::fromStdString(wm));
        }
    }
}

}  // namespace

// Runs both type codes with auto setting off and on, then generates from the rows just read and
// reads once more, so a loss that shows only on the second pass is found too.
TEST(ParamReader, RoundTripReadsTheGeneratedRows)
{
    for (quint32 dwTypeCode : {0u, 19u}) {
        for (int bAuto : {0, 1}) {
            ReaderFixture f;
            f.AddSampleRows();
            f.Generate(dwTypeCode, bAuto);

            CParamRowSet target;
            f.Prepare(target, dwTypeCode);
            CParamReader reader(target);
            ASSERT_EQ(reader.VerifyParamData(), 1) << dwTypeCode << " " << bAuto;
            // The group names are there after the verifying and before any row is read. Two
            // categories, Setup and Tuning, give two groups.
            EXPECT_EQ(target.m_arrGroupPartNames,
                      (QStringList{"PInfo_Gr01_CommIf_Data", "PInfo_Gr02_CommIf_Data"}));
            reader.ReadParamData();
            ExpectSameRows(f.source.m_arrRows, target.m_arrRows);
            // Here the numbers count rows across all groups: P02 is the second row, mode, and
            // P04_03 the third member of the fourth row, gains. Group elements count within their
            // group instead, so limit, the fifth row, is Gr02_02.
            EXPECT_EQ(target.m_arrEnumPartNames, (QStringList{"PInfo_Enum_P02", "PInfo_Enum_St_P04_03"}));
            EXPECT_EQ(reader.m_stAutoSetting.bChecked, bAuto);
            EXPECT_EQ(reader.m_stAutoSetting.bHeaderEnabled, bAuto);
            // Generate writes the header type 0x0005 in both runs, yet the reader gives it only
            // when auto setting is on.
            EXPECT_EQ(reader.m_stAutoSetting.strHeaderType, bAuto ? QStringLiteral("05") : QString());

            // Generating again from what was read reads back alike.
            ReaderFixture g;
            for (const _ST_PARAM_INFO& row : std::as_const(target.m_arrRows)) {
                g.source.m_arrRows.append(row);
            }
            // The rows now belong to g; target must not delete them too.
            target.m_arrRows.clear();
            g.Generate(dwTypeCode, bAuto);
            CParamRowSet again;
            g.Prepare(again, dwTypeCode);
            CParamReader second(again);
            ASSERT_EQ(second.VerifyParamData(), 1);
            second.ReadParamData();
            // Compared with the first fixture's rows rather than with target, whose list was
            // emptied above.
            ExpectSameRows(f.source.m_arrRows, again.m_arrRows);
        }
    }
}

// Each case changes one detail of a freshly generated profile, and the verifying must then refuse
// the whole. Add a case as a single change that leaves the rest as generated, or it no longer
// shows which detail was refused.
TEST(ParamReader, RefusesWhatTheGeneratorDoesNotWrite)
{
    using Mutation = std::function<void(ReaderFixture&)>;
    const struct Case {
        const char* what;
        Mutation mutate;
    } cases[] = {
        {"read sequence name",
         [](ReaderFixture& f) { f.SetText("PInfo_Message_Data", "QORDRead_PInfo", ITEMTYPE_NAME, "x"); }},
        {"write sequence comment",
         [](ReaderFixture& f) { f.SetText("PInfo_Message_Data", "QORDWrite_PInfo", ITEMTYPE_COMMENT, "x"); }},
        {"sequence target",
         [](ReaderFixture& f) { f.SetText("PInfo_Message_Data", "QORDRead_PInfo", ITEMTYPE_TARGET, "SEQ"); }},
        {"auto sequence message type",
         [](ReaderFixture& f) {
             f.SetText("PInfo_Message_Data", "AutoWrite_PInfo", ITEMTYPE_MESSAGE_TYPE, "PARAMETER");
         }},
        {"related message names a missing message",
         [](ReaderFixture& f) {
             // The sample rows make groups 1 and 2 only, so no message for group 9 exists.
             f.SetText("PInfo_Message_Data", "QORDRead_PInfo", ITEMTYPE_RELATED_MESSAGE,
                       "<SEQ QORD_PInfo_Gr09_CommIf_Data_R>");
         }},
        {"related message is no token sequence",
         [](ReaderFixture& f) {
             // The name is that of an existing message; just the angle brackets are missing.
             f.SetText("PInfo_Message_Data", "QORDRead_PInfo", ITEMTYPE_RELATED_MESSAGE,
                       "SEQ QORD_PInfo_Gr01_CommIf_Data_R");
         }},
        {"message type",
         [](ReaderFixture& f) {
             f.SetText("PInfo_Message_Data", "QORD_PInfo_Gr01_CommIf_Data_R", ITEMTYPE_MESSAGE_TYPE, "Other");
         }},
        {"request data type",
         [](ReaderFixture& f) {
             f.SetText("PInfo_Message_Data", "QORD_PInfo_Gr02_CommIf_Data_W", ITEMTYPE_REQUEST_DATATYPE, "<WORD>");
         }},
        {"item the write template lacks",
         [](ReaderFixture& f) {
             // An item too many is refused as well, not only a missing or a different one.
             CMSF_Profile_ElemInfo* pElem = f.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data"))
                                                ->FindElem(QStringLiteral("QORD_PInfo_Gr01_CommIf_Data_W"));
             AddTextItem(pElem, 0, ITEMTYPE_RESPONSE_DATA, QStringLiteral("<$(*.VALUE)>"));
         }},
        {"word count of a group",
         [](ReaderFixture& f) {
             // The first group runs from 0x10 to 0x14, five words with the blank gap. Three is the
             // number of its rows, not of its words.
             f.SetText("PInfo_Message_Data", "QORD_PInfo_Gr01_CommIf_Data_R", ITEMTYPE_REQUEST_DATA,
                       "<0x0613><0x0000><0x00000010><0x0003>");
         }},
        {"auto message word count",
         [](ReaderFixture& f) {
             // The second group runs from 0x20 to 0x25, six words: four of the structure and two
             // of the DWORD at 0x24.
             f.SetText("PInfo_Message_Data", "Auto_PInfo_Gr02_CommIf_Data_W", ITEMTYPE_REQUEST_DATA,
                       "<0x00000020><0x0001><$(*.VALUE)>");
         }},
        {"message target",
         [](ReaderFixture& f) {
             f.SetText("PInfo_Message_Data", "QORD_PInfo_Gr01_CommIf_Data_R", ITEMTYPE_TARGET, "Other.*");
         }},
        {"group element label",
         [](ReaderFixture& f) {
             f.pCommIf->FindPart(QStringLiteral("PInfo_Gr01_CommIf_Data"))
                 ->FindElem(QStringLiteral("PInfo_C_Gr01_01"))
                 ->m_strLabel = QStringLiteral("PInfo_X_Gr01_01");
         }},
        {"group element access",
         [](ReaderFixture& f) { f.SetText("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_02", ITEMTYPE_ACCESS, "R"); }},
        {"group element item type",
         [](ReaderFixture& f) {
             f.Item("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_02", ITEMTYPE_ACCESS)->m_dwItemType = ITEMTYPE_REMARK;
         }},
        {"assign prefix",
         [](ReaderFixture& f) {
             // The address is the right one for limit; only the capital X differs, so the prefix
             // is matched by case.
             f.SetText("PInfo_Gr02_CommIf_Data", "PInfo_C_Gr02_02", ITEMTYPE_ASSIGN, "0X00000024");
         }},
        {"assign digits",
         [](ReaderFixture& f) {
             f.SetText("PInfo_Gr02_CommIf_Data", "PInfo_C_Gr02_02", ITEMTYPE_ASSIGN, "0x0000002G");
         }},
        {"unknown data type",
         [](ReaderFixture& f) { f.SetText("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_01", ITEMTYPE_DATATYPE, "WORDX"); }},
        {"blank element data type",
         [](ReaderFixture& f) {
             // This element fills the gap at 0x12 and 0x13, which no row of the sample covers.
             f.SetText("PInfo_Gr01_CommIf_Data", "PInfo_C_Blank01", ITEMTYPE_DATATYPE, "WORD");
         }},
        {"reference section",
         [](ReaderFixture& f) {
             // Differs from the generated reference by the case of the section name alone; the
             // next case does the same for the element name.
             f.SetText("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_01", ITEMTYPE_REF,
                       "block1.PInfo_Block_Data.PInfo_B_Gr01_01");
         }},
        {"reference element",
         [](ReaderFixture& f) {
             f.SetText("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_01", ITEMTYPE_REF,
                       "Block1.PInfo_Block_Data.pinfo_b_gr01_01");
         }},
        {"foreign block-data element",
         [](ReaderFixture& f) {
             // Block data may hold no element beyond the generated ones. A stray group part in the
             // communication section, by contrast, is tolerated, as
             // ReadsOnlyNamedGroupsAndDecodesTexts shows.
             auto* pElem = new CMSF_Profile_ElemInfo;
             pElem->m_strLabel = QStringLiteral("Foreign");
             AddTextItem(pElem, 0, ITEMTYPE_ACCESS, QStringLiteral("RW"));
             f.pBlock->FindPart(QStringLiteral("PInfo_Block_Data"))->AddElem(pElem);
         }},
        {"block-data range",
         [](ReaderFixture& f) { f.SetText("PInfo_Block_Data", "PInfo_B_Gr01_03", ITEMTYPE_RANGE, "-5,5"); }},
        {"enumeration row without code",
         [](ReaderFixture& f) { f.DropItem("PInfo_Enum_P02", "PInfo_En_P02_01", ITEMTYPE_CODE); }},
        {"enumeration row label",
         [](ReaderFixture& f) {
             f.pBlock->FindPart(QStringLiteral("PInfo_Enum_P02"))->FindElem(QStringLiteral("PInfo_En_P02_01"))->m_strLabel =
                 QStringLiteral("Entry1");
         }},
        {"structure member without reference",
         [](ReaderFixture& f) { f.DropItem("PInfo_Struct_P04", "PInfo_St_P04_02", ITEMTYPE_REF); }},
        {"structure member access in block data",
         [](ReaderFixture& f) { f.SetText("PInfo_Block_Data", "PInfo_St_P04_01", ITEMTYPE_ACCESS, "RO"); }},
        {"member enumeration part type",
         [](ReaderFixture& f) {
             f.pBlock->FindPart(QStringLiteral("PInfo_Enum_St_P04_03"))->m_dwPartType = PARTTYPE_SELECT;
         }},
        {"item without any value",
         [](ReaderFixture& f) {
             // CompareItemText throws for an item without values, but the verifying has to answer
             // 0 here and let no exception out.
             f.Item("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_01", ITEMTYPE_ACCESS)->m_arrData.clear();
         }},
    };
    {
        // Shows that the unchanged profile passes, so a 0 in the cases below comes from their
        // mutation.
        ReaderFixture f;
        f.AddSampleRows();
        f.Generate();
        ASSERT_EQ(f.Verify(), 1);
        EXPECT_EQ(f.Verify(19), 0) << "templates of the other type code";
    }
    for (const Case& c : cases) {
        ReaderFixture f;
        f.AddSampleRows();
        f.Generate();
        c.mutate(f);
        EXPECT_EQ(f.Verify(), 0) << c.what;
    }
}

TEST(ParamReader, AutoSequenceIsExaminedOnlyWhenAutoSettingIsOn)
{
    // The setting is matched as text: 0X0001 and 1 are the same number as 0x0001 but leave it off.
    // The profile then verifies without an auto sequence.
    for (const char* value : {"0X0001", "1", "0x0002"}) {
        ReaderFixture f;
        f.AddSampleRows();
        f.SetInfo("AutoSettingType", value);
        f.Generate(0, 0);
        CParamRowSet target;
        f.Prepare(target);
        CParamReader reader(target);
        EXPECT_EQ(reader.IsAutoSettingOn(), 0) << value;
        EXPECT_EQ(reader.VerifyParamData(), 1) << value;
        reader.ReadParamData();
        EXPECT_EQ(reader.m_stAutoSetting.bChecked, 0);
        EXPECT_EQ(reader.m_stAutoSetting.bHeaderEnabled, 0);
    }
    // With the setting on, the auto sequence is required, and renaming its element makes the
    // verifying fail.
    ReaderFixture f;
    f.AddSampleRows();
    f.Generate(0, 1);
    f.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data"))->FindElem(QStringLiteral("AutoWrite_PInfo"))->m_strLabel =
        QStringLiteral("Renamed");
    EXPECT_EQ(f.Verify(), 0);
}

TEST(ParamReader, ReadsOnlyNamedGroupsAndDecodesTexts)
{
    ReaderFixture f;
    f.AddSampleRows();
    f.Generate(0, 1);
    // A group part that no message names yields no rows.
    auto* pStray = new CMSF_Profile_PartInfo;
    // The label and type are those of a real group part, so being named by a message is what
    // decides whether its rows are read.
    pStray->m_strLabel = QStringLiteral("PInfo_Gr07_CommIf_Data");
    pStray->m_dwPartType = PARTTYPE_COMM_IF_PARAMETER;
    pStray->m_dwLoaded = 1;
    f.pCommIf->AddPart(pStray);
    // The digits come back in capitals, without the prefix and not padded to eight: 0x1a2b is read
    // as 1A2B.
    f.SetText("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_01", ITEMTYPE_ASSIGN, "0x1a2b");
    // The text between the brackets is split at its first comma only, so the lower bound is 1 and
    // the upper bound 2,3.
    f.SetText("PInfo_Block_Data", "PInfo_B_Gr01_03", ITEMTYPE_RANGE, "[1,2,3]");

    CParamRowSet target;
    f.Prepare(target);
    CParamReader reader(target);
    ASSERT_EQ(reader.VerifyParamData(), 1);
    reader.ReadParamData();
    // The blank element in the first group yields no row, so the counts agree and index 2 is still
    // the offset row.
    ASSERT_EQ(target.m_arrRows.size(), f.source.m_arrRows.size());
    EXPECT_EQ(target.m_arrRows[0].strAddress, QStringLiteral("1A2B"));
    EXPECT_EQ(target.m_arrRows[2].strRangeLower, QStringLiteral("1"));
    EXPECT_EQ(target.m_arrRows[2].strRangeUpper, QStringLiteral("2,3"));

    f.SetText("PInfo_Block_Data", "PInfo_B_Gr01_03", ITEMTYPE_RANGE, "[,]");
    CParamRowSet empty;
    f.Prepare(empty);
    CParamReader emptyReader(empty);
    ASSERT_EQ(emptyReader.VerifyParamData(), 1);
    emptyReader.ReadParamData();
    // Empty bounds still count as a range: the flag stays set while both texts are empty.
    EXPECT_EQ(empty.m_arrRows[2].nRangeFlag, 1);
    EXPECT_TRUE(empty.m_arrRows[2].strRangeLower.isEmpty());
    EXPECT_TRUE(empty.m_arrRows[2].strRangeUpper.isEmpty());
}

TEST(ParamReader, HeaderTypeDropsPrefixAndLeadingZeros)
{
    const struct {
        const char* data;
        // After the prefix, leading zeros go until two digits are left: 0005 gives 05, 0100 gives
        // 100, and 00 stays as it is.
        const char* shown;
    } cases[] = {{"0x0005", "05"}, {"0x0100", "100"}, {"0x00", "00"}};
    for (const auto& c : cases) {
        ReaderFixture f;
        f.AddSampleRows();
        f.SetInfo("AutoSettingType", "0x0001");
        // Generate is not used here, because it would add a second AutoSettingHeaderType element
        // holding 0x0005. Its remaining steps are repeated below.
        f.SetInfo("AutoSettingHeaderType", c.data);
        f.source.m_bAutoSetting = 1;
        f.source.RebuildGroups();
        CParamGenerator(f.source, param_test::TestFrame()).WriteParamData();
        CParamRowSet target;
        f.Prepare(target);
        CParamReader reader(target);
        ASSERT_EQ(reader.VerifyParamData(), 1);
        reader.ReadParamData();
        EXPECT_EQ(reader.m_stAutoSetting.strHeaderType, QString::fromLatin1(c.shown));
    }
}

TEST(ParamReader, ReadingNeedsExactlyOneBlockDataPart)
{
    ReaderFixture f;
    f.AddSampleRows();
    f.Generate();
    CParamRowSet target;
    f.Prepare(target);
    CParamReader reader(target);
    ASSERT_EQ(reader.VerifyParamData(), 1);
    // Added after the verifying has passed, so it is the reading itself that meets two parts of
    // the same label.
    auto* pSecond = new CMSF_Profile_PartInfo;
    pSecond->m_strLabel = QStringLiteral("PInfo_Block_Data");
    pSecond->m_dwPartType = PARTTYPE_BLOCK_PARAMETER;
    pSecond->m_dwLoaded = 1;
    f.pBlock->AddPart(pSecond);
    reader.ReadParamData();
    EXPECT_TRUE(target.m_arrRows.isEmpty());
    // Auto setting was generated as on, so a 0 shows that the reading stopped before it took over
    // the settings as well as the rows.
    EXPECT_EQ(reader.m_stAutoSetting.bChecked, 0);

    // A row set that was never prepared has no sections; that is a caller's error and throws
    // instead of answering 0.
    CParamRowSet noSections;
    EXPECT_THROW(CParamReader(noSections).VerifyParamData(), CInvalidArgException);
}

TEST(ParamReader, TextHelpers)
{
    QStringList pieces;
    int n = 0;
    SplitText(QStringLiteral("a..b.c"), QStringLiteral("."), pieces, n);
    // The empty piece between the two dots is dropped, which leaves three pieces instead of four.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(pieces, (QStringList{"a", "b", "c"}));

    CMSF_Profile_ElemInfo elem;
    AddTextItem(&elem, 0, ITEMTYPE_NAME, QStringLiteral("Abc"));
    EXPECT_EQ(CompareItemText(&elem, ITEMTYPE_NAME, QStringLiteral("Abc")), 1);
    EXPECT_EQ(CompareItemText(&elem, ITEMTYPE_NAME, QStringLiteral("abc")), 0);
    // The answer has three values: 1 for equal, 0 for different, and -1 when the element has no
    // such item. A caller that tests it as a plain truth value would take a missing item for a
    // match.
    EXPECT_EQ(CompareItemText(&elem, ITEMTYPE_COMMENT, QString()), -1);
    // A missing item does not count as one with empty text.
    EXPECT_EQ(HasItemText(&elem, ITEMTYPE_COMMENT, QString()), 0);
    // The item stays but has no value left, which is not the same as a missing item: the
    // comparison throws instead of answering -1.
    elem.FindItem(ITEMTYPE_NAME, 0)->m_arrData.clear();
    EXPECT_THROW(CompareItemText(&elem, ITEMTYPE_NAME, QString()), CMSF_Profile_InvalidDescException);

    CMSF_Profile_PartInfo part;
    part.m_dwLoaded = 1;
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = QStringLiteral("Row1");
    part.AddElem(pElem);
    EXPECT_EQ(HasElementLabel(&part, QStringLiteral("Row1")), 1);
    EXPECT_EQ(HasElementLabel(&part, QStringLiteral("row1")), 0);
}

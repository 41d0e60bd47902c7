// What the parameter dialog's OK writes after its confirmation, without the
// window: the groups, the removal of earlier information, the
// automatic-setting elements, and a round trip of generated information.

#include "paraminfo/ParamWriting.h"

#include "ParamTestSupport.h"
#include "paraminfo/ParamOpening.h"

#include <gtest/gtest.h>

using namespace param_test;

namespace {

// Writes parameter information into profiles held in memory and reads the elements back to compare
// them. The smaller tests call single steps of the writing: grouping the rows, setting the
// AutoSetting elements, and collecting and then deleting earlier messages. The last test joins the
// steps: it generates information, saves and reopens the profile, reads the rows with
// OpenParamRows and writes them again with WriteParamInfo, after which the project text must be
// the same. The CommandManager is shared by the whole process, so that test clears it before it
// asks whether anything can be undone.
class ParamWriting : public CProgramTextsTest
{
};

// Gives a missing element and a missing DATA item texts of their own, so that neither can pass for
// a value that is present but empty.
QString Data(CMSF_Profile_PartInfo* pPart, const char* label)
{
    CMSF_Profile_ElemInfo* pElem = pPart->FindElem(QString::fromLatin1(label));
    if (!pElem)
        return QStringLiteral("<none>");
    CMSF_Profile_ItemInfo* pData = pElem->FindItem(ITEMTYPE_DATA, 0);
    return pData ? pData->GetValueText() : QStringLiteral("<no data>");
}

}  // namespace

TEST_F(ParamWriting, GroupsFollowRunsOfCategories)
{
    CParamRowSet rows;
    // Rows 1 and 4 have no category and belong to no group. The others form the runs A (rows 2 and
    // 3), B (row 5) and A (row 6).
    for (const char* category : {"", "A", "A", "", "B", "A"}) {
        _ST_PARAM_INFO row;
        row.strCategory = QString::fromLatin1(category);
        rows.m_arrRows.append(row);
    }
    BuildCategoryList(rows);
    ASSERT_EQ(rows.m_arrGroups.size(), 3);
    EXPECT_EQ(rows.m_arrGroups[0].strCategory, QStringLiteral("A"));
    EXPECT_EQ(rows.m_arrGroups[0].nFirstRow, 2);
    EXPECT_EQ(rows.m_arrGroups[0].nCount, 2);
    EXPECT_EQ(rows.m_arrGroups[1].nFirstRow, 5);
    // The second run of A is a group of its own and is not joined to the first. Refusing such a
    // table is left to CheckParamRowData.
    EXPECT_EQ(rows.m_arrGroups[2].strCategory, QStringLiteral("A"));
    EXPECT_EQ(rows.m_arrGroups[2].nFirstRow, 6);
}

TEST_F(ParamWriting, AutoSettingElements)
{
    // The value is written with two capital digits: 7 is padded to 07, and 00a loses a zero. An
    // empty text stays empty and does not become 0x00.
    EXPECT_EQ(HeaderTypeValue(QStringLiteral("7")), QStringLiteral("0x07"));
    EXPECT_EQ(HeaderTypeValue(QStringLiteral("00a")), QStringLiteral("0x0A"));
    EXPECT_EQ(HeaderTypeValue(QString()), QString());

    {
        // Unticked: an existing AutoSettingType becomes 0x0000, the header
        // type stays.
        CParamProfile p;
        p.SetInfo(QStringLiteral("AutoSettingType"), QStringLiteral("0x0001"));
        p.SetInfo(QStringLiteral("AutoSettingHeaderType"), QStringLiteral("0x05"));
        // The 7 is passed along but must not be written, because the setting is off.
        WriteAutoSettingElements(p.pCommIf, {0, QStringLiteral("7")});
        EXPECT_EQ(Data(p.pInfo, "AutoSettingType"), QStringLiteral("0x0000"));
        EXPECT_EQ(Data(p.pInfo, "AutoSettingHeaderType"), QStringLiteral("0x05"));
    }
    {
        // Unticked without elements: none is made. Ticked: both are made.
        CParamProfile p;
        WriteAutoSettingElements(p.pCommIf, {0, QString()});
        EXPECT_EQ(p.pInfo->GetElemCount(), 0);
        WriteAutoSettingElements(p.pCommIf, {1, QStringLiteral("00a")});
        EXPECT_EQ(Data(p.pInfo, "AutoSettingType"), QStringLiteral("0x0001"));
        EXPECT_EQ(Data(p.pInfo, "AutoSettingHeaderType"), QStringLiteral("0x0A"));
        // Ticked with an empty header type, the element stays and its DATA becomes empty; Data
        // would return another text if either were gone.
        WriteAutoSettingElements(p.pCommIf, {1, QString()});
        EXPECT_EQ(Data(p.pInfo, "AutoSettingHeaderType"), QString());
    }
    {
        // An element without DATA is rebuilt at the end with its texts.
        CParamProfile p;
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = QStringLiteral("AutoSettingType");
        AddTextItem(pElem, 0, ITEMTYPE_NAME, QStringLiteral("automatic"));
        AddTextItem(pElem, 0, ITEMTYPE_REMARK, QStringLiteral("kept"));
        p.pInfo->AddElem(pElem);
        // Stands behind AutoSettingType, so that a rebuilt element shows by its new place after
        // this one.
        p.SetInfo(QStringLiteral("Other"), QStringLiteral("1"));
        WriteAutoSettingElements(p.pCommIf, {1, QStringLiteral("7")});
        CMSF_Profile_ElemArray elems;
        // Fetched after the writing, because the rebuild may have replaced the element pElem
        // points to.
        p.pInfo->GetElems(elems);
        ASSERT_EQ(elems.size(), 3);
        EXPECT_EQ(elems[0]->m_strLabel, QStringLiteral("Other"));
        EXPECT_EQ(elems[1]->m_strLabel, QStringLiteral("AutoSettingType"));
        EXPECT_EQ(elems[1]->FindItem(ITEMTYPE_NAME, 0)->GetValueText(), QStringLiteral("automatic"));
        EXPECT_EQ(elems[1]->FindItem(ITEMTYPE_REMARK, 0)->GetValueText(), QStringLiteral("kept"));
        // The element had no data type before; the rebuild adds WORD beside the name and remark it
        // carries over.
        EXPECT_EQ(elems[1]->FindItem(ITEMTYPE_DATATYPE, 0)->GetValueText(), QStringLiteral("WORD"));
        EXPECT_EQ(Data(p.pInfo, "AutoSettingType"), QStringLiteral("0x0001"));
        EXPECT_EQ(elems[2]->m_strLabel, QStringLiteral("AutoSettingHeaderType"));
    }
}

// A value the dialog read and was left as it read it keeps the profile's
// spelling; one that reads otherwise is written as the dialog writes it.
TEST_F(ParamWriting, AutoSettingValuesReadAsWrittenKeepTheirSpelling)
{
    // 0x0002 counts as off: left off it keeps its spelling, and ticked it becomes 0x0001. Only a
    // setting that was on is written as 0x0000 when it is unticked.
    const struct {
        const char* what;
        const char* type;
        const char* header;
        int bTicked;
        const char* edit;  // null: the edit as the reading fills it
        const char* typeAfter;
        const char* headerAfter;
    } cases[] = {
        {"a header with four digits", "0x0001", "0x0005", 1, nullptr, "0x0001", "0x0005"},
        {"a header with one digit", "0x0001", "0x5", 1, nullptr, "0x0001", "0x5"},
        {"a header in small letters", "0x0001", "0x0a", 1, nullptr, "0x0001", "0x0a"},
        {"a header of three digits", "0x0001", "0x0123", 1, nullptr, "0x0001", "0x0123"},
        {"a header changed in the edit", "0x0001", "0x0005", 1, "06", "0x0001", "0x06"},
        {"a setting off as 0x0002 left off", "0x0002", "0x05", 0, nullptr, "0x0002", "0x05"},
        {"a setting off as 0x0002 ticked", "0x0002", "0x05", 1, nullptr, "0x0001", "0x05"},
        {"a setting on unticked", "0x0001", "0x05", 0, nullptr, "0x0000", "0x05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CParamProfile p;
        p.SetInfo(QStringLiteral("AutoSettingType"), QString::fromLatin1(c.type));
        p.SetInfo(QStringLiteral("AutoSettingHeaderType"), QString::fromLatin1(c.header));
        // An edit nobody touched holds what HeaderTypeShown makes of the stored text. Writing that
        // back must leave even 0x0123 alone, though HeaderTypeValue would spell a short value with
        // two digits.
        const QString edit = c.edit ? QString::fromLatin1(c.edit) : HeaderTypeShown(QString::fromLatin1(c.header));
        WriteAutoSettingElements(p.pCommIf, {c.bTicked, edit});
        EXPECT_EQ(Data(p.pInfo, "AutoSettingType"), QString::fromLatin1(c.typeAfter));
        EXPECT_EQ(Data(p.pInfo, "AutoSettingHeaderType"), QString::fromLatin1(c.headerAfter));
    }
}

TEST_F(ParamWriting, CollectedCommandsTakeTheirMessagesAndEmptyRowsGo)
{
    CParamProfile p;
    p.Generate();
    CMSF_Profile_PartInfo* pMessages = p.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data"));
    // Stops the test here if the part was not generated, since the lines below use the pointer.
    ASSERT_NE(pMessages, nullptr);
    pMessages->AddElem(new CMSF_Profile_ElemInfo);  // an empty row
    auto* pOwn = new CMSF_Profile_ElemInfo;
    pOwn->m_strLabel = QStringLiteral("MyMessage");
    // Neither this type nor this label comes from the generated commands, so the element has to
    // survive.
    AddTextItem(pOwn, 0, ITEMTYPE_MESSAGE_TYPE, QStringLiteral("OTHER"));
    pMessages->AddElem(pOwn);
    CMSF_Profile_ElemArray work;
    // Collecting only picks the elements that go with the commands; the next call takes them out
    // of the part. The blank element must go with them.
    CollectParamCommands(pMessages, work);
    DeleteCollectedElements(pMessages, work);
    CMSF_Profile_ElemArray left;
    pMessages->GetElems(left);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0]->m_strLabel, QStringLiteral("MyMessage"));
}

TEST_F(ParamWriting, RegeneratingReadInformationGivesBackItsParts)
{
    CParamProfile p;
    // Set before generating, so that the reopened profile has both values for OpenParamRows to
    // read.
    p.SetInfo(QStringLiteral("AutoSettingType"), QStringLiteral("0x0001"));
    p.SetInfo(QStringLiteral("AutoSettingHeaderType"), QStringLiteral("0x05"));
    CParamRowSet source;
    source.m_arrCommIfSections = {p.pCommIf};
    source.m_arrBlockSections = {p.pBlock};
    source.m_dwTypeCode = 16;
    source.m_bAutoSetting = 1;
    CParamProfile::AddSampleRows(source);
    // A member default of one blank does not come back; leave it out here.
    source.m_arrRows[3].pStructDlg->SetMemberDefault(0, QString());
    // The groups have to match the rows as they now stand before the generator runs.
    BuildCategoryList(source);
    CParamGenerator(source, TestFrame()).WriteParamData();
    // Empties the shared undo list, so that CanUndo at the end speaks of WriteParamInfo alone.
    CommandManager::GetInstance()->Clear();

    // Declared before the reopened profile and so destroyed after it: the directory is not removed
    // while the profile still exists.
    QTemporaryDir folder;
    std::unique_ptr<CMSF_Profile_ProfileData> pSaved = SaveAndReopen(&p.profile, folder);
    // Taken before the rows are read, so a change made by the reading would show in the comparison
    // as well.
    const QByteArray before = ProjectText(pSaved.get());
    CParamRowSet rows;
    // The same code as the source had, set before the rows are opened.
    rows.m_dwTypeCode = 16;
    const _ST_PARAM_OPENING opening = OpenParamRows(rows, pSaved.get(), nullptr);
    ASSERT_EQ(opening.nOutcome, PINFO_OPEN_READ);
    // The groups are derived again from the rows just read.
    BuildCategoryList(rows);
    QString error;
    ASSERT_EQ(WriteParamInfo(rows, TestFrame(), 1,
                             {opening.stAutoSetting.bChecked, opening.stAutoSetting.strHeaderType}, &error),
              1)
        << error.toStdString();
    // The writing must leave no step to undo, and the text must match to the byte, in order and
    // spelling too.
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    EXPECT_EQ(ProjectText(pSaved.get()), before);
}

// The copy tool as the user starts it: command 32799 of the main frame, with
// its lines in the output pane and its copies in the open profile.
#include "../shell/WindowTestSupport.h"

#include "editor/CommandManager.h"
#include "editor/CopyTool.h"
#include "shell/OutputWnd.h"
#include "tests/plugin_api/StubPlugins.h"

using namespace window_test;

namespace {

class CopyToolFrameTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The command manager is a singleton, so steps left by an earlier test would otherwise
        // still count as history here.
        CommandManager::GetInstance()->Clear();
        m_pProfile = new CMSF_Profile_ProfileData;
        CCommonUtility& utility = m_app->m_clsCommonUtility;
        utility.m_pProfile = m_pProfile;
        utility.m_bProfileOpen = 1;
        // The copy tool asks the format plug-in's kind for its offset rule.
        _ST_DLL_PROFILE format;
        // The utility's list stores a pointer to m_format, a member of this fixture. TearDown
        // therefore has to clear the list before the fixture is destroyed.
        format.pPlugin = &m_format;
        format.nKind = 18;
        utility.m_arrProfilePlugin.append(format);
        m_pDevInfo = AddPart(AddSection("Device", SECTIONTYPE_DEVICE), "DevInfo", PARTTYPE_DEVICE_INFO);
        AddPart(AddSection("COMM1", SECTIONTYPE_COMM_IF), "CommInfo", PARTTYPE_COMM_IF_INFO);
        // The action states are refreshed only now that a profile is open; the first test needs
        // command 32799 to be enabled before it triggers it.
        m_pFrame->UpdateCommandUI();
    }

    void TearDown() override
    {
        m_app->m_clsCommonUtility.CloseProfile();
        m_app->m_clsCommonUtility.m_arrProfilePlugin.clear();
        FrameTest::TearDown();
    }

    CMSF_Profile_SectionInfo* AddSection(const QString& label, quint32 type)
    {
        auto* pSection = new CMSF_Profile_SectionInfo;
        pSection->m_strLabel = label;
        pSection->m_dwSectionType = type;
        m_pProfile->AddSection(pSection);
        return pSection;
    }

    static CMSF_Profile_PartInfo* AddPart(CMSF_Profile_SectionInfo* pSection, const QString& label, quint32 type)
    {
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_strLabel = label;
        pPart->m_dwPartType = type;
        pPart->m_dwLoaded = 1;
        pSection->AddPart(pPart);
        return pPart;
    }

    // Builds a direction the way the tool reads it: the label carries the prefix and number, and a
    // DATA item carries the value. It always goes into the DevInfo part, so only section
    // directions make sense here.
    void AddDirection(const QString& label, const QString& value)
    {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = label;
        auto* pData = new CMSF_Profile_ItemInfo;
        pData->m_dwItemType = ITEMTYPE_DATA;
        pData->AddData(ProfileInnerConst::DATAKIND_ITEM, value);
        pElem->AddItem(pData);
        m_pDevInfo->AddElem(pElem);
    }

    QStringList Lines() const
    {
        QStringList lines;
        const COutputList* pList = m_pFrame->m_wndOutput->m_wndOutputList;
        for (int i = 0; i < pList->count(); ++i)
            lines << pList->item(i)->text();
        return lines;
    }

    CStubProfilePlugin m_format;
    CMSF_Profile_ProfileData* m_pProfile = nullptr;
    CMSF_Profile_PartInfo* m_pDevInfo = nullptr;
};

}  // namespace

// One direction causes two problems. A DEVICE section is no permitted target, which gives 329, and
// SecCopyNum1 is absent, which gives 328. With the count line in front that makes three lines but
// two stored messages. The element is in row 0 and is printed as 1.
TEST_F(CopyToolFrameTest, ProblemsAreListedInTheOutputPane)
{
    AddDirection("SecCopyTarget1", "Device");
    QAction* pAction = m_pFrame->GetCommandAction(32799);
    ASSERT_NE(pAction, nullptr);
    ASSERT_TRUE(pAction->isEnabled());
    CMessageRecorder recorder;
    pAction->trigger();

    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], FormatResourceMessage({"2"}, 326));
    EXPECT_EQ(lines[1], FormatResourceMessage({"Device", "DevInfo", "1", "DATA"}, 329));
    EXPECT_EQ(lines[2], FormatResourceMessage({"Device", "DevInfo", "SecCopyTarget1"}, 328));
    ASSERT_EQ(recorder.m_arrMessages.size(), 1);
    EXPECT_EQ(recorder.m_arrMessages[0].id, 330u);
    EXPECT_EQ(m_app->m_arrCheckMessage.size(), 2);
    EXPECT_EQ(m_pProfile->m_arrSections.size(), 2);
}

TEST_F(CopyToolFrameTest, ConfirmedRunCopiesAndMarksTheProfileModified)
{
    AddDirection("SecCopyTarget1", "COMM1");
    AddDirection("SecCopyNum1", "3");
    CMessageRecorder recorder;
    // The recorder answers the question with Yes; without a prepared answer it would count as No
    // and nothing would be copied.
    recorder.m_arrAnswers = {IDYES};
    m_pFrame->OnCommand(32799);

    EXPECT_EQ(Lines(), QStringList{FormatResourceMessage({"0"}, 326)});
    ASSERT_EQ(recorder.m_arrMessages.size(), 1);
    EXPECT_EQ(recorder.m_arrMessages[0].style, MB_YESNO | MB_ICONQUESTION);
    // A count of 3 includes the target itself, so COMM2 and COMM3 join the two sections from
    // SetUp, giving four, with COMM3 at index 3.
    ASSERT_EQ(m_pProfile->m_arrSections.size(), 4);
    EXPECT_EQ(m_pProfile->m_arrSections[3]->m_strLabel, "COMM3");
    EXPECT_EQ(m_app->m_bModified, 1);
    // The profile is marked modified although undo is off: the copy run cannot be undone as a
    // command.
    EXPECT_FALSE(m_pFrame->IsCommandEnabled(57643));  // undo
}

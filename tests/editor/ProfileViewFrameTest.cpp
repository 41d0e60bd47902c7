// The tree pane inside the main window: docked at the left, answering the
// frame's tree requests, and opening work views in the frame's tab area.
#include "../shell/WindowTestSupport.h"

#include "EditorTestSupport.h"

#include "editor/ChgItemCommand.h"
#include "editor/CommandManager.h"
#include "editor/ProfileView.h"
#include "editor/WorkDocManager.h"

#include <QMdiArea>
#include <QTest>

using namespace editor_test;
using namespace window_test;

namespace {

// Runs the tree pane inside the real main window over a small profile: a DEVICE section with one
// info part, whose DeviceModel element holds the value AB-100. The profile is handed to the
// application's service object, from which frame and pane work. The tests then act through the
// frame, through a command or by keys on the tree, and look at the tree or the tab area.
// Everything that points into the profile has to be gone before TearDown deletes it.
class ProfileViewFrameTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // The command history is one object for the whole program, so commands left by an earlier
        // test would still be in it.
        CommandManager::GetInstance()->Clear();
        m_pProfile = new CMSF_Profile_ProfileData;
        m_pDevice = AddSection(*m_pProfile, "Device", SECTIONTYPE_DEVICE);
        m_pDevice->m_bExpanded = 1;
        m_pInfo = AddPart(m_pDevice, "DeviceInfo", PARTTYPE_DEVICE_INFO);
        m_pModel = AddElem(m_pInfo, "DeviceModel");
        auto* pData = new CMSF_Profile_ItemInfo;
        pData->m_dwItemType = ITEMTYPE_DATA;
        pData->AddData(ProfileInnerConst::DATAKIND_ITEM, "AB-100");
        m_pModel->AddItem(pData);
        CCommonUtility& utility = m_app->m_clsCommonUtility;
        utility.m_pProfile = m_pProfile;
        utility.m_bProfileOpen = 1;
        // The work views take their columns from the format plug-in.
        utility.m_pSystemSetting->pProfileType->Value = QStringLiteral("KVD+_4.0.so");
        ASSERT_EQ(utility.LoadProfilePluginFromFolder(TALLISKER_PROGRAM_DIR "/PublicPlugin/"), 1);
    }
    void TearDown() override
    {
        CommandManager::GetInstance()->Clear();
        // Open work views show parts of the profile and take their columns from the plug-in, so
        // they close before either goes away. Processing events then lets what the closing has
        // posted run while the profile still exists.
        m_pFrame->m_pWorkDocManager->CloseAllDocuments();
        QApplication::processEvents();
        // The fixture owns the profile, so the service object must drop its pointer before the
        // delete.
        m_app->m_clsCommonUtility.m_pProfile = nullptr;
        delete m_pProfile;
        m_app->m_clsCommonUtility.UnloadPlugins();
        FrameTest::TearDown();
    }

    CProfileView* Pane() const { return m_pFrame->GetProfileView(); }

    CMSF_Profile_ProfileData* m_pProfile = nullptr;
    CMSF_Profile_SectionInfo* m_pDevice = nullptr;
    CMSF_Profile_PartInfo* m_pInfo = nullptr;
    CMSF_Profile_ElemInfo* m_pModel = nullptr;
};

TEST_F(ProfileViewFrameTest, ThePaneIsDockedAtTheLeftAndAnswersTheFramesTreeRequests)
{
    ASSERT_NE(Pane(), nullptr);
    EXPECT_EQ(m_pFrame->dockWidgetArea(Pane()), Qt::LeftDockWidgetArea);
    EXPECT_EQ(Pane()->property("paneId").toInt(), 134);

    m_pFrame->RebuildProfileTree();
    QTreeWidgetItem* pRoot = Pane()->GetTree().GetRootItem();
    ASSERT_NE(pRoot, nullptr);
    // The root's text begins with the value of the DeviceModel element.
    EXPECT_TRUE(pRoot->text(0).startsWith("AB-100"));
    ASSERT_NE(Pane()->GetTree().FindNodeItem(m_pInfo), nullptr);

    // A changed device model reaches the root through the frame.
    auto* pCommand = new CChgItemCommand;
    pCommand->SetData(m_pFrame, ITEMTYPE_DATA, m_pModel, "XY-7");
    ASSERT_TRUE(CommandManager::GetInstance()->Execute(pCommand));
    // The same root item is read as before the command: its text is refreshed in place, without
    // the test asking for a rebuild.
    EXPECT_TRUE(pRoot->text(0).startsWith("XY-7")) << pRoot->text(0).toStdString();
}

TEST_F(ProfileViewFrameTest, ReturnOnAPartOpensItsWorkViewOnceAndThenActivatesIt)
{
    m_pFrame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame));
    m_pFrame->RebuildProfileTree();
    CProfileTree& tree = Pane()->GetTree();
    tree.setCurrentItem(tree.FindNodeItem(m_pInfo));
    QTest::keyClick(&tree, Qt::Key_Return);
    EXPECT_EQ(m_pFrame->m_pMdiArea->subWindowList().size(), 1);
    // The active window has to lead back to the very part that was selected in the tree.
    EXPECT_EQ(m_pFrame->m_pWorkDocManager->GetPartOfFrame(m_pFrame->m_pMdiArea->activeSubWindow()), m_pInfo);
    QTest::keyClick(&tree, Qt::Key_Return);
    // The key goes straight to the tree, wherever the focus is now. The count stays at 1 because
    // the open view is used again.
    EXPECT_EQ(m_pFrame->m_pMdiArea->subWindowList().size(), 1);
}

}  // namespace

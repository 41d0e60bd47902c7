// The tree pane's commands: the node clipboard with its paste targets, the
// delete rules and question, copy type reference, and the menu states.
#include "ProfileTreeTestSupport.h"

#include "core/CommonUtility.h"
#include "editor/NodeCommands.h"
#include "editor/PropertyCommand.h"
#include "platform/Message.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

using namespace editor_test;
using namespace tree_test;

namespace {

// The menu test stores these numbers as the data of its actions and later finds an entry again by
// the same number.
enum : int {
    ID_NEW_PART = 1106,
    ID_NODE_PROPERTIES = 1107,
    ID_COPY_NODE = 32794,
    ID_PASTE_NODE = 32795,
    ID_DELETE_NODE = 32796,
};

// The pane with the service object that holds the shared clipboards.
class PaneCommandsTest : public TreePaneTest
{
protected:
    // Adds to PaneFrame the one thing the clipboard tests need: the pane asks its frame for the
    // service object, and here the frame has one to give. The pointer is borrowed from the fixture
    // and stays null until SetUp has made the object.
    class UtilityFrame : public PaneFrame
    {
    public:
        CCommonUtility* GetCommonUtility() override { return pUtility; }
        CCommonUtility* pUtility = nullptr;
    };

    // The base class has already built a pane over the plain frame. This builds the service
    // object, hands it to m_frame and then replaces the pane, so that the new pane finds a
    // complete frame from its constructor on.
    void SetUp() override
    {
        TreePaneTest::SetUp();
        m_pUtility = std::make_unique<CCommonUtility>(m_dir.path());
        // The profile is a member of the fixture; the service object just points at it, and
        // TearDown takes the pointer back.
        m_pUtility->m_pProfile = &profile;
        m_pUtility->m_bProfileOpen = 1;
        m_frame.pUtility = m_pUtility.get();
        m_frame.pProfile = &profile;
        // The pane reports to this frame instead of the plain one.
        pane = std::make_unique<CProfileView>(&m_frame, QStringLiteral("Profile"));
        m_frame.pView = pane.get();
        // The assignment to pane destroyed the pane that the base class had made, so the plain
        // frame must let go of its pointer to it.
        frame.pView = nullptr;
    }
    void TearDown() override
    {
        // Commands in the history point at m_frame and at nodes of the profile, so they go first,
        // while both still exist.
        CommandManager::GetInstance()->Clear();
        m_frame.pView = nullptr;
        // m_frame belongs to this derived class and would be destroyed before the pane of the base
        // class. Resetting the pane here keeps it from outliving the frame it reports to.
        pane.reset();
        // Parts the service object from the profile before it frees what it holds, because the
        // profile lives in the fixture.
        m_pUtility->m_pProfile = nullptr;
        m_pUtility->FreeSettings();
        m_pUtility.reset();
        TreePaneTest::TearDown();
    }

    // Selects through the tree's current item, as a click would. The node needs an item already,
    // so a test that adds nodes by hand rebuilds the tree first.
    void Select(const void* pNode) { Tree().setCurrentItem(Item(pNode)); }
    void SelectGroup(const QString& text) { Tree().setCurrentItem(Tree().FindGroupItem(text)); }
    // The kind in the shared edit clipboard: 1 after a node was copied, 0 when it was emptied, 2
    // when cells took it over.
    int Kind() const { return m_pUtility->m_nEditClipboardKind; }

    QTemporaryDir m_dir;
    std::unique_ptr<CCommonUtility> m_pUtility;
    UtilityFrame m_frame;
};

// Labels in the order of the profile's own array, not of the tree, which groups sections by type.
// This shows where a paste really put its section.
QStringList SectionLabels(const CMSF_Profile_ProfileData& profile)
{
    QStringList labels;
    for (const auto* pSection : profile.m_arrSections)
        labels << pSection->m_strLabel;
    return labels;
}

}  // namespace

// Each row names a part type and whether BLOCK, COMM_IF and DEVICE sections accept it.
// PARTTYPE_ENUM, for example, has 1, 1, 0: it goes into the first two and not into a DEVICE
// section. The last row is a bare number that no section type accepts.
TEST(PasteTargetTest, EachCopiedPartTypeGoesIntoItsSectionTypesOnly)
{
    struct Case {
        quint32 part;
        int block, commIf, device;
    };
    const Case cases[] = {
        {PARTTYPE_FILE_INFO, 0, 0, 0},        {PARTTYPE_DEVICE_INFO, 0, 0, 0},
        {PARTTYPE_BLOCK_INFO, 1, 0, 0},       {PARTTYPE_BLOCK_COMMAND, 1, 0, 0},
        {PARTTYPE_COMM_IF_INFO, 0, 1, 0},     {PARTTYPE_COMM_IF_COMMAND, 0, 1, 0},
        {PARTTYPE_METHOD, 0, 1, 0},           {PARTTYPE_MESSAGE, 0, 1, 0},
        {PARTTYPE_STRUCT, 1, 1, 0},           {PARTTYPE_ENUM, 1, 1, 0},
        {PARTTYPE_SELECT, 0, 0, 0},           {PARTTYPE_COMMAND_ARGUMENT, 1, 1, 1},
        {PARTTYPE_CONDITION, 1, 0, 0},        {PARTTYPE_DEVICE_INFO_REPLACE, 0, 0, 1},
        {21, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Names the row's part type in a failure, since all rows share the same expectations.
        SCOPED_TRACE(c.part);
        EXPECT_EQ(CanPastePartInto(c.part, SECTIONTYPE_BLOCK), c.block);
        EXPECT_EQ(CanPastePartInto(c.part, SECTIONTYPE_COMM_IF), c.commIf);
        EXPECT_EQ(CanPastePartInto(c.part, SECTIONTYPE_DEVICE), c.device);
        // A FILE section accepts none of the listed types, so the table has no column for it.
        EXPECT_EQ(CanPastePartInto(c.part, SECTIONTYPE_FILE), 0);
    }
}

TEST_F(PaneCommandsTest, ACopiedBlockSectionPastesOnlyOnTheBlockGroupBehindTheLastBlockSection)
{
    // The COMM_IF section stands between the two BLOCK sections on purpose: the paste has to go
    // behind B2, not directly behind the copied B1.
    CMSF_Profile_SectionInfo* pBlock1 = AddSection(profile, "B1", SECTIONTYPE_BLOCK);
    AddPart(pBlock1, "Info", PARTTYPE_BLOCK_INFO);
    AddSection(profile, "C1", SECTIONTYPE_COMM_IF);
    AddSection(profile, "B2", SECTIONTYPE_BLOCK);
    pane->RebuildProfileTree();

    Select(pBlock1);
    ASSERT_EQ(pane->CanCopyNode(), 1);
    pane->CopyNode();
    EXPECT_EQ(Kind(), 1);
    EXPECT_EQ(pane->CanPasteNode(), 0);  // a section is no target of a section
    SelectGroup("COMM_IF");
    EXPECT_EQ(pane->CanPasteNode(), 0);
    SelectGroup("BLOCK");
    ASSERT_EQ(pane->CanPasteNode(), 1);
    pane->PasteNode();
    // The copy lands at index 3, behind B2, and is called B3 because B1 and B2 are taken.
    EXPECT_EQ(SectionLabels(profile), QStringList({"B1", "C1", "B2", "B3"}));
    // The section was copied together with its one part.
    EXPECT_EQ(profile.m_arrSections[3]->m_arrParts.size(), 1);

    // The clipboard stays filled; a kind of cells since then stops the paste.
    SelectGroup("BLOCK");
    EXPECT_EQ(pane->CanPasteNode(), 1);
    // Sets by hand what a copy of cells would leave in the shared clipboard. The same group that
    // accepted the section a moment ago must now refuse it.
    m_pUtility->m_nEditClipboardKind = 2;
    EXPECT_EQ(pane->CanPasteNode(), 0);
}

TEST_F(PaneCommandsTest, DeletingTheSectionOfACopiedPartAsksFirstAndEmptiesTheClipboard)
{
    CMSF_Profile_SectionInfo* pBlock = AddSection(profile, "B1", SECTIONTYPE_BLOCK);
    CMSF_Profile_PartInfo* pPart = AddPart(pBlock, "Par");
    CMSF_Profile_SectionInfo* pOther = AddSection(profile, "B2", SECTIONTYPE_BLOCK);
    pBlock->m_bExpanded = 1;
    pane->RebuildProfileTree();
    Select(pPart);
    pane->CopyNode();
    Select(pOther);
    // Shows that B2 accepts the part before the deletion, so that the refusal at the end of the
    // test can come only from the emptied clipboard.
    ASSERT_EQ(pane->CanPasteNode(), 1);

    CMessageRecorder recorder;
    // The answers are used up in order: the first DeleteNode gets No, the second gets Yes.
    recorder.m_arrAnswers = {IDNO, IDYES};
    Select(pBlock);
    ASSERT_EQ(pane->CanDeleteNode(), 1);
    pane->DeleteNode();  // No: nothing happens
    EXPECT_EQ(SectionLabels(profile), QStringList({"B1", "B2"}));
    EXPECT_EQ(Kind(), 1);
    pane->DeleteNode();
    // Two messages mean that the question came up again on the second attempt; the earlier No was
    // not remembered.
    ASSERT_EQ(recorder.m_arrMessages.size(), 2);
    EXPECT_EQ(recorder.m_arrMessages[1].id, 10033u);
    // The question is filled with resource text 117 and the label of the section to be deleted,
    // not that of the copied part.
    EXPECT_EQ(recorder.m_arrMessages[1].inserts, QStringList({LoadResourceString(117), "B1"}));
    EXPECT_EQ(recorder.m_arrMessages[1].style, MB_YESNO | MB_ICONINFORMATION);
    EXPECT_EQ(SectionLabels(profile), QStringList({"B2"}));
    // The user deleted B1, not the copied part itself. The part goes with its section, so the
    // pane's pointer and the shared kind both have to be reset.
    EXPECT_EQ(pane->m_pCopyNode, nullptr);
    EXPECT_EQ(Kind(), 0);
    Select(pOther);
    EXPECT_EQ(pane->CanPasteNode(), 0);
}

// The paste's copy is freed once its undone command leaves the history; the
// pane must notice before it reads the node (AddressSanitizer watches).
TEST_F(PaneCommandsTest, ACopiedCopyWhosePasteWasUndoneAndDroppedIsNeverReadAgain)
{
    CMSF_Profile_SectionInfo* pBlock = AddSection(profile, "B1", SECTIONTYPE_BLOCK);
    pBlock->m_bExpanded = 1;
    CMSF_Profile_PartInfo* pPart = AddPart(pBlock, "Par");
    pane->RebuildProfileTree();
    Select(pPart);
    pane->CopyNode();
    pane->PasteNode();
    ASSERT_EQ(pBlock->m_arrParts.size(), 2);
    // Valid up to the rename below. After that the copy is gone, and the test itself no longer
    // uses this pointer.
    CMSF_Profile_PartInfo* pCopy = pBlock->m_arrParts[1];
    Select(pCopy);
    pane->CopyNode();
    ASSERT_EQ(pane->m_pCopyNode, pCopy);

    CommandManager* pManager = CommandManager::GetInstance();
    // Undo takes the copy out of the section, but the undone command still holds it for a redo, so
    // the node exists until that command is dropped.
    pManager->Undo();
    // Another command drops the undone paste, and the copy with it.
    auto* pRename = new CChgProCommand;
    pRename->SetData(&m_frame, pPart, {"Par2", "", "", 0, 0});
    ASSERT_TRUE(pManager->Execute(pRename));
    // Confirms that the undone paste really left the history; without that the copy would still
    // exist and the checks below would prove nothing.
    EXPECT_FALSE(pManager->CanRedo());

    pane->RebuildProfileTree();
    Select(pBlock);
    // B1 accepted a part of this type earlier in the test, so the refusal is due to the lost node
    // and not to its type.
    EXPECT_EQ(pane->CanPasteNode(), 0);
    EXPECT_EQ(pane->m_pCopyNode, nullptr);
    EXPECT_EQ(pane->m_hCopyItem, nullptr);
    EXPECT_EQ(Kind(), 0);
}

// The copied node stays the copied node whatever it is called and wherever
// it stands: renamed through its properties (and back by undo), dragged to
// another place, taken into another section.
TEST_F(PaneCommandsTest, TheCopiedNodeStaysCopiedThroughRenamesAndMoves)
{
    CMSF_Profile_SectionInfo* pFirst = AddSection(profile, "B1", SECTIONTYPE_BLOCK);
    CMSF_Profile_SectionInfo* pSecond = AddSection(profile, "B2", SECTIONTYPE_BLOCK);
    CMSF_Profile_PartInfo* pPart = AddPart(pFirst, "Par");
    AddPart(pFirst, "Next");
    pFirst->m_bExpanded = 1;
    pane->RebuildProfileTree();
    Select(pPart);
    pane->CopyNode();
    CommandManager* pManager = CommandManager::GetInstance();
    // Checks that the clipboard still points at the original part, pastes into B2 and looks at the
    // last part there: it must have the expected label and be a new object. Copies that are not
    // undone stay in B2 and influence the label of the next paste.
    auto pasteIntoSecond = [&](const QString& expectedLabel) {
        SCOPED_TRACE(expectedLabel.toStdString());
        EXPECT_EQ(pane->m_pCopyNode, pPart);
        EXPECT_EQ(Kind(), 1);
        Select(pSecond);
        ASSERT_EQ(pane->CanPasteNode(), 1);
        pane->PasteNode();
        ASSERT_FALSE(pSecond->m_arrParts.isEmpty());
        EXPECT_EQ(pSecond->m_arrParts.last()->m_strLabel, expectedLabel);
        EXPECT_NE(pSecond->m_arrParts.last(), pPart);
    };

    auto* pRename = new CChgProCommand;
    pRename->SetData(&m_frame, pPart, {"Renamed", "", "", 0, 0});
    ASSERT_TRUE(pManager->Execute(pRename));
    pasteIntoSecond("Renamed");
    // Undo runs backwards through the history, so the paste has to come off before the rename can.
    // B2 is empty again afterwards.
    pManager->Undo();  // the paste
    pManager->Undo();  // the rename
    ASSERT_EQ(pPart->m_strLabel, "Par");
    pane->RebuildProfileTree();
    pasteIntoSecond("Par");

    // Dragged behind its neighbour.
    auto* pMove = new CMoveNodeCommand;
    // The second node is the neighbour, at index 1 before the move, behind which the part is to
    // stand.
    pMove->SetMoveData(&m_frame, pPart, pFirst->m_arrParts[1]);
    ASSERT_TRUE(pManager->Execute(pMove));
    ASSERT_EQ(PartLabels(pFirst), QStringList({"Next", "Par"}));
    // B2 still holds the "Par" from the previous paste, so this copy becomes "Par1".
    pasteIntoSecond("Par1");

    // Taken into another section under another label.
    pFirst->m_arrParts.removeOne(pPart);
    pPart->m_strLabel = QStringLiteral("Moved");
    CMSF_Profile_SectionInfo* pThird = AddSection(profile, "B3", SECTIONTYPE_BLOCK);
    // The part changes sections without a command, so the pane hears nothing of it. The object
    // stays the same, and the rebuild that follows has to find its item under the new parent.
    pThird->AddPart(pPart);
    pane->RebuildProfileTree();
    EXPECT_NE(pane->m_hCopyItem, nullptr);
    pasteIntoSecond("Moved");

    // A section renamed through its properties stays copied too.
    pane->RebuildProfileTree();
    Select(pThird);
    pane->CopyNode();
    auto* pRenameSection = new CChgProCommand;
    pRenameSection->SetData(&m_frame, pThird, {"B9", "", "", 0, 0});
    ASSERT_TRUE(pManager->Execute(pRenameSection));
    EXPECT_EQ(pane->m_pCopyNode, pThird);
    // A copied section is pasted on the group of its type, so the group is selected here instead
    // of B2.
    SelectGroup("BLOCK");
    EXPECT_EQ(pane->CanPasteNode(), 1);
}

// A node made later at the copied node's freed address, with the same labels
// and in the same place, is another node: the clipboard neither pastes it nor
// reads the freed one.
TEST_F(PaneCommandsTest, ANodeMadeAtTheCopiedNodesFreedAddressIsNotTheCopiedNode)
{
    CMSF_Profile_SectionInfo* pFirst = AddSection(profile, "B1", SECTIONTYPE_BLOCK);
    CMSF_Profile_SectionInfo* pSecond = AddSection(profile, "B2", SECTIONTYPE_BLOCK);
    CMSF_Profile_PartInfo* pPart = AddPart(pFirst, "Par");
    pane->RebuildProfileTree();
    Select(pPart);
    pane->CopyNode();
    Select(pSecond);
    ASSERT_EQ(pane->CanPasteNode(), 1);

    // Freed and made again in the same storage, as an allocator may do.
    const quint32 dwType = pPart->m_dwPartType;
    pFirst->m_arrParts.removeOne(pPart);
    // Ends the old object without giving its memory back, so that the placement new below is
    // certain to build at the same address. A plain delete and new would leave that to the
    // allocator. The type was read beforehand because the old object can't be read any more.
    pPart->~CMSF_Profile_PartInfo();
    auto* pLater = new (pPart) CMSF_Profile_PartInfo;
    pLater->m_strLabel = QStringLiteral("Par");
    pLater->m_dwPartType = dwType;
    pLater->m_dwLoaded = 1;
    // The section had no other part, so the new one also takes the old place. Address, label, type
    // and position now all match those of the copied node, and none of them can serve to tell the
    // two apart.
    pFirst->AddPart(pLater);

    // Asked before any rebuild: the pane has to notice the loss by itself, not through a fresh
    // tree.
    EXPECT_EQ(pane->CanPasteNode(), 0);
    EXPECT_EQ(pane->m_pCopyNode, nullptr);
    EXPECT_EQ(Kind(), 0);
    pane->RebuildProfileTree();
    // A rebuild that looked for the copied node by address alone would attach the new part's item
    // here.
    EXPECT_EQ(pane->m_hCopyItem, nullptr);
    Select(pSecond);
    EXPECT_EQ(pane->CanPasteNode(), 0);
}

TEST_F(PaneCommandsTest, CopyAndDeleteFollowTheNodeTypes)
{
    CMSF_Profile_SectionInfo* pFile = AddSection(profile, "File", SECTIONTYPE_FILE);
    CMSF_Profile_PartInfo* pFileInfo = AddPart(pFile, "FileInfo", PARTTYPE_FILE_INFO);
    CMSF_Profile_SectionInfo* pDevice = AddSection(profile, "Dev", SECTIONTYPE_DEVICE);
    CMSF_Profile_PartInfo* pDeviceInfo = AddPart(pDevice, "DevInfo", PARTTYPE_DEVICE_INFO);
    // An additional DEVICE_INFO is known by its label, resource text 62068. It can be deleted as
    // long as it is not alone in its section, but not copied.
    CMSF_Profile_PartInfo* pExtra = AddPart(pDevice, LoadResourceString(62068), PARTTYPE_DEVICE_INFO);
    // The same text in upper case doesn't count, because the label is compared with regard to
    // case.
    CMSF_Profile_PartInfo* pExtraCase = AddPart(pDevice, LoadResourceString(62068).toUpper(), PARTTYPE_DEVICE_INFO);
    CMSF_Profile_PartInfo* pReplace = AddPart(pDevice, "Rep", PARTTYPE_DEVICE_INFO_REPLACE);
    // Dev2 holds nothing but the additional DEVICE_INFO, which makes it the last part of its
    // section and so not deletable.
    CMSF_Profile_SectionInfo* pLone = AddSection(profile, "Dev2", SECTIONTYPE_DEVICE);
    CMSF_Profile_PartInfo* pLoneExtra = AddPart(pLone, LoadResourceString(62068), PARTTYPE_DEVICE_INFO);
    CMSF_Profile_SectionInfo* pCommIf = AddSection(profile, "If", SECTIONTYPE_COMM_IF);
    CMSF_Profile_PartInfo* pCommIfInfo = AddPart(pCommIf, "IfInfo", PARTTYPE_COMM_IF_INFO);
    CMSF_Profile_PartInfo* pMethod = AddPart(pCommIf, "Met", PARTTYPE_METHOD);
    CMSF_Profile_SectionInfo* pBlock = AddSection(profile, "Blk", SECTIONTYPE_BLOCK);
    CMSF_Profile_PartInfo* pBlockInfo = AddPart(pBlock, "BlkInfo", PARTTYPE_BLOCK_INFO);
    pane->RebuildProfileTree();

    struct Case {
        const char* name;
        const void* node;
        int copy, remove;
    };
    const Case cases[] = {
        {"FILE section", pFile, 0, 0},
        {"DEVICE section", pDevice, 0, 0},
        {"COMM_IF section", pCommIf, 1, 1},
        {"BLOCK section", pBlock, 1, 1},
        {"FILE_INFO", pFileInfo, 0, 0},
        {"DEVICE_INFO", pDeviceInfo, 0, 0},
        {"additional DEVICE_INFO", pExtra, 0, 1},
        {"additional DEVICE_INFO in other case", pExtraCase, 0, 0},
        {"additional DEVICE_INFO alone in its section", pLoneExtra, 0, 0},
        {"replacement part", pReplace, 1, 1},
        {"COMM_IF_INFO", pCommIfInfo, 0, 0},
        {"METHOD", pMethod, 1, 1},
        {"BLOCK_INFO", pBlockInfo, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.node);
        // Makes sure the row's node is really the selected one; otherwise the answers could belong
        // to the row before.
        ASSERT_EQ(pane->GetSelectedNode(), c.node);
        EXPECT_EQ(pane->CanCopyNode(), c.copy);
        // A new QAction starts enabled, so in the rows with 0 the pane itself must have disabled
        // it. CanDeleteNode both returns its answer and writes it to the action.
        QAction update(nullptr);
        EXPECT_EQ(pane->CanDeleteNode(&update), c.remove);
        EXPECT_EQ(update.isEnabled(), c.remove == 1);
    }
    // Groups and the root are no nodes.
    SelectGroup("BLOCK");
    EXPECT_EQ(pane->CanCopyNode(), 0);
    EXPECT_EQ(pane->CanDeleteNode(), 0);
}

TEST_F(PaneCommandsTest, CopyTypeReferenceReplacesTheReferenceClipboard)
{
    CMSF_Profile_SectionInfo* pSection = AddSection(profile, "S", SECTIONTYPE_BLOCK);
    pSection->m_bExpanded = 1;
    CMSF_Profile_PartInfo* pArgument = AddPart(pSection, "P", PARTTYPE_COMMAND_ARGUMENT);
    CMSF_Profile_PartInfo* pEnum = AddPart(pSection, "E", PARTTYPE_ENUM);
    CMSF_Profile_PartInfo* pStruct = AddPart(pSection, "St", PARTTYPE_STRUCT);
    CMSF_Profile_PartInfo* pParameter = AddPart(pSection, "Par");
    pane->RebuildProfileTree();
    // Two old entries, so that a copy which appended instead of replacing would show in the
    // comparison.
    m_pUtility->m_arrReferenceClipboard = {"old1", "old2"};
    m_pUtility->m_nEditClipboardKind = 2;

    // The reference is section label, dot, part label, with the word ENUM or STRUCT in front for
    // those two types. Part E of section S gives "ENUM S.E", while the argument P gives plain
    // "S.P".
    const std::pair<const void*, QString> cases[] = {
        {pArgument, "S.P"}, {pEnum, "ENUM S.E"}, {pStruct, "STRUCT S.St"}};
    for (const auto& [pNode, text] : cases) {
        Select(pNode);
        ASSERT_EQ(pane->CanCopyTypeReference(), 1);
        pane->CopyTypeReference();
        EXPECT_EQ(m_pUtility->m_arrReferenceClipboard, QStringList{text});
    }
    // The reference clipboard is separate from the edit clipboard, so the kind set above has to
    // survive all three copies.
    EXPECT_EQ(Kind(), 2);
    Select(pParameter);
    EXPECT_EQ(pane->CanCopyTypeReference(), 0);
    Select(pSection);
    EXPECT_EQ(pane->CanCopyTypeReference(), 0);
}

TEST_F(PaneCommandsTest, MenuStatesSortMarksAndTheInformationEntries)
{
    CMSF_Profile_SectionInfo* pBlock = AddSection(profile, "B2", SECTIONTYPE_BLOCK);
    AddSection(profile, "B1", SECTIONTYPE_BLOCK);
    CMSF_Profile_SectionInfo* pDevice = AddSection(profile, "Dev", SECTIONTYPE_DEVICE);
    pane->RebuildProfileTree();
    // Kept to show at the end that choosing a sort entry leaves the items where they are.
    const QStringList before = ChildTexts(Tree().FindGroupItem("BLOCK"));

    QMenu menu;
    for (int id : {int(ID_NEW_PART), int(ID_NODE_PROPERTIES), int(ID_COPY_NODE), int(ID_PASTE_NODE),
                   int(ID_DELETE_NODE), 145, 146, 147, 148})
        menu.addAction(QString::number(id))->setData(id);
    // Refreshes the menu, then describes one entry: "E" for enabled or "-" for disabled, followed
    // by "C" if it is checked. "EC" is thus an enabled, checked entry, and "?" means that the menu
    // has no such id.
    auto state = [&](int id) {
        pane->UpdateMenuStates(&menu);
        for (QAction* pAction : menu.actions()) {
            if (pAction->data().toInt() == id)
                return std::string(pAction->isEnabled() ? "E" : "-") + (pAction->isChecked() ? "C" : "");
        }
        return std::string("?");
    };
    Select(pBlock);
    EXPECT_EQ(state(ID_NEW_PART), "E");
    EXPECT_EQ(state(ID_NODE_PROPERTIES), "E");
    // Nothing has been copied yet in this test.
    EXPECT_EQ(state(ID_PASTE_NODE), "-");
    EXPECT_EQ(state(145), "EC");
    // A DEVICE section takes new parts only under device models of kind 9 or 10.
    Select(pDevice);
    EXPECT_EQ(state(ID_NEW_PART), "-");
    _ST_DLL_DEVICE_MODEL model;
    // The selection stays the same and just the list of models changes, so the state has to be
    // worked out anew at each menu update.
    model.nKind = 9;
    m_pUtility->m_arrDeviceModelPlugin.append(model);
    EXPECT_EQ(state(ID_NEW_PART), "E");
    m_pUtility->m_arrDeviceModelPlugin.clear();
    SelectGroup("BLOCK");
    EXPECT_EQ(state(ID_NODE_PROPERTIES), "-");

    // A sort entry moves the check mark and nothing else.
    pane->OnCommand(147);
    EXPECT_EQ(pane->m_nCurrSort, 147);
    EXPECT_EQ(state(147), "EC");
    EXPECT_EQ(state(145), "E");
    EXPECT_EQ(ChildTexts(Tree().FindGroupItem("BLOCK")), before);

    CMessageRecorder recorder;
    // Five entries are triggered but just two messages appear, 114 and then 115; the other three
    // show none.
    for (int id : {139, 140, 141, 142, 143})
        pane->OnCommand(id);
    ASSERT_EQ(recorder.m_arrMessages.size(), 2);
    EXPECT_EQ(recorder.m_arrMessages[0].id, 114u);
    EXPECT_EQ(recorder.m_arrMessages[1].id, 115u);
    EXPECT_EQ(recorder.m_arrMessages[1].style, MB_OK);
}

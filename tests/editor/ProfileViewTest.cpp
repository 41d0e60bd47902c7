// The tree pane: what the tree shows of a profile, what survives a
// rebuild, opening parts, finding nodes for the jumps, the root text and the
// tool tips.
#include "ProfileTreeTestSupport.h"

#include "editor/ChgItemCommand.h"
#include "editor/NodeCommands.h"
#include "editor/RadioListBox.h"
#include "core/CommonUtility.h"
#include "model/RangeValue.h"
#include "platform/DisplayText.h"
#include "platform/Message.h"
#include "platform/MessageFormat.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QToolTip>

using namespace editor_test;
using namespace tree_test;

namespace {

// A member with a DATA item holding the value; no value at all when null.
CMSF_Profile_ElemInfo* AddMember(CMSF_Profile_PartInfo* pPart, const QString& label, const char* value)
{
    CMSF_Profile_ElemInfo* pElem = AddElem(pPart, label);
    auto* pData = new CMSF_Profile_ItemInfo;
    pData->m_dwItemType = ITEMTYPE_DATA;
    // An empty string still adds one entry, so a test can later write through m_arrData[0]. A null
    // leaves m_arrData empty, and that index would be out of range.
    if (value)
        pData->AddData(ProfileInnerConst::DATAKIND_ITEM, QString::fromUtf8(value));
    pElem->AddItem(pData);
    return pElem;
}

using ProfileViewTest = TreePaneTest;

// The groups come from the tree itself, not from the sections, so an empty profile still has all
// four, in this fixed order.
TEST_F(ProfileViewTest, AProfileWithoutSectionsShowsTheBoldRootAndTheFourGroups)
{
    pane->RebuildProfileTree();
    ASSERT_EQ(Tree().topLevelItemCount(), 1);
    EXPECT_TRUE(Root()->font(0).bold());
    EXPECT_EQ(Root()->text(0), pane->BuildRootText());
    EXPECT_EQ(ChildTexts(Root()), QStringList({"FILE", "DEVICE", "COMM_IF", "BLOCK"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Root()->child(i)->childCount(), 0);
    // With no node remembered from a right click, a rebuild makes the root the current item.
    EXPECT_EQ(Tree().currentItem(), Root());

    // No profile: an empty tree.
    frame.pProfile = nullptr;
    pane->RebuildProfileTree();
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
}

// The tree filters the parts of a DEVICE section. A STRUCT part stays in the profile but gets no
// node, and the parts that do show keep their profile order.
TEST_F(ProfileViewTest, ADeviceSectionShowsOnlyItsInformationAndArgumentParts)
{
    CMSF_Profile_SectionInfo* pDevice = AddSection(profile, "Dev", SECTIONTYPE_DEVICE);
    pDevice->m_bExpanded = 1;
    CMSF_Profile_PartInfo* pInfo = AddPart(pDevice, "Info", PARTTYPE_DEVICE_INFO);
    CMSF_Profile_PartInfo* pStruct = AddPart(pDevice, "St", PARTTYPE_STRUCT);
    CMSF_Profile_PartInfo* pReplace = AddPart(pDevice, "Rep", PARTTYPE_DEVICE_INFO_REPLACE);
    CMSF_Profile_PartInfo* pArgument = AddPart(pDevice, "Arg", PARTTYPE_COMMAND_ARGUMENT);
    pReplace->m_strComment = "spare";
    pane->RebuildProfileTree();

    // Item() gives null for a part without a node, so a part that may be hidden has to be checked
    // before its item is used.
    EXPECT_EQ(Item(pStruct), nullptr);
    EXPECT_EQ(ChildTexts(Item(pDevice)),
              QStringList({ProfileNodeLabel(pInfo), ProfileNodeLabel(pReplace), ProfileNodeLabel(pArgument)}));
    EXPECT_EQ(Item(pReplace)->text(0), QString::fromUtf8("Rep (spare) [DEVICE_INFO(差し替え用パート)]"));
    // An empty comment keeps its brackets, so a label always has the form "label (comment)
    // [type]".
    EXPECT_EQ(Item(pDevice)->text(0), "Dev () [DEVICE]");
}

// PartImageIndex needs both types, as the same part type can differ by section. STRUCT gives
// IMAGE_PART under FILE, IMAGE_OTHER_PART under COMM_IF and -1 under DEVICE, where the tree test
// above expects no node for it.
TEST(PartImageTest, ImagesFollowTheSectionType)
{
    struct ImageCase {
        quint32 section, part;
        int image;
    };
    const ImageCase cases[] = {
        {SECTIONTYPE_FILE, PARTTYPE_STRUCT, CProfileView::IMAGE_PART},
        {SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, CProfileView::IMAGE_PART},
        {SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO_REPLACE, CProfileView::IMAGE_PART},
        {SECTIONTYPE_DEVICE, PARTTYPE_COMMAND_ARGUMENT, CProfileView::IMAGE_OTHER_PART},
        {SECTIONTYPE_DEVICE, PARTTYPE_STRUCT, -1},
        {SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO, CProfileView::IMAGE_PART},
        {SECTIONTYPE_COMM_IF, PARTTYPE_MESSAGE, CProfileView::IMAGE_PART},
        {SECTIONTYPE_COMM_IF, PARTTYPE_STRUCT, CProfileView::IMAGE_OTHER_PART},
        {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO, CProfileView::IMAGE_PART},
        {SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_COMMAND, CProfileView::IMAGE_PART},
        {SECTIONTYPE_BLOCK, PARTTYPE_METHOD, CProfileView::IMAGE_OTHER_PART},
    };
    for (const ImageCase& c : cases)
        EXPECT_EQ(PartImageIndex(c.section, c.part), c.image) << c.section << "/" << c.part;
}

// Label, comment and type together may take 253 characters, not counting the brackets and spaces.
// 10 + 238 + 5 = 253 stays whole. With a comment of 239 the sum is 254, so the comment is cut to
// 250 - 5 - 10 = 235 characters and three dots, which makes 253 again.
TEST(ProfileNodeLabelTest, CutsTheCommentBeyond253Characters)
{
    struct LabelCase {
        int label, comment, type;
        QString expectedComment;  // what stands between " (" and ") ["
    };
    const QString L10(10, u'L');
    const QString T5(5, u'T');
    const LabelCase cases[] = {
        {10, 238, 5, QString(238, u'C')},                        // 253: whole
        {10, 239, 5, QString(250 - 5 - 10, u'C') + "..."},       // 254: cut
        {10, 400, 5, QString(235, u'C') + "..."},
        {0, 0, 0, QString()},
        {250, 10, 5, QStringLiteral("...")},                     // no room for the comment
    };
    // Only the comment gives way; label and type are never shortened here. With a label of 250 and
    // a type of 5, the room 250 - 5 - 250 is negative, so just the dots remain and the sum of 258
    // goes over the limit.
    for (const LabelCase& c : cases) {
        const QString label(c.label, u'L');
        const QString type(c.type, u'T');
        EXPECT_EQ(ProfileNodeLabel(label, QString(c.comment, u'C'), type),
                  label + " (" + c.expectedComment + ") [" + type + "]")
            << c.label << "+" << c.comment << "+" << c.type;
    }
    // The overload for a node takes the type name from m_dwPartType and builds the same form as
    // the overload for three texts.
    CMSF_Profile_PartInfo part;
    part.m_strLabel = "P";
    part.m_strComment = "c";
    part.m_dwPartType = PARTTYPE_ENUM;
    EXPECT_EQ(ProfileNodeLabel(&part), "P (c) [ENUM]");
}

// A rebuild replaces the tree items, so the open or closed state has to pass through the profile:
// m_bExpanded for the root and the sections, m_bGroupExpanded for the groups. Item() and
// FindGroupItem() are therefore called afresh after each rebuild instead of keeping an item
// pointer.
TEST_F(ProfileViewTest, ExpansionSurvivesARebuild)
{
    CMSF_Profile_SectionInfo* pOpen = AddSection(profile, "Open", SECTIONTYPE_BLOCK);
    CMSF_Profile_SectionInfo* pShut = AddSection(profile, "Shut", SECTIONTYPE_BLOCK);
    AddPart(pOpen, "A");
    AddPart(pShut, "B");
    pane->RebuildProfileTree();
    EXPECT_TRUE(Root()->isExpanded());
    EXPECT_FALSE(Item(pOpen)->isExpanded());  // a section starts closed

    Item(pOpen)->setExpanded(true);
    // FILE is closed while BLOCK stays open, which shows that each group keeps its own state.
    Tree().FindGroupItem("FILE")->setExpanded(false);
    pane->RebuildProfileTree();
    EXPECT_TRUE(Item(pOpen)->isExpanded());
    EXPECT_FALSE(Item(pShut)->isExpanded());
    EXPECT_FALSE(Tree().FindGroupItem("FILE")->isExpanded());
    EXPECT_TRUE(Tree().FindGroupItem("BLOCK")->isExpanded());
    EXPECT_EQ(pOpen->m_bExpanded, 1u);
    // Section types count from 1 and the array from 0, hence the - 1.
    EXPECT_EQ(profile.m_bGroupExpanded[SECTIONTYPE_FILE - 1], 0u);

    Root()->setExpanded(false);
    pane->RebuildProfileTree();
    EXPECT_FALSE(Root()->isExpanded());
    EXPECT_EQ(profile.m_bExpanded, 0u);

    // The paste and creation commands open the nodes they fill.
    pane->ExpandSectionNode(pShut, 1);
    pane->RebuildProfileTree();
    // The tree last showed this section closed. The rebuild must not put that state back over the
    // request made just before it.
    EXPECT_TRUE(Item(pShut)->isExpanded());
}

// The pane remembers a right-clicked node by its shown text and its parent's shown text, not by
// pointer. That memory survives a rebuild, but a node whose text has changed can no longer be
// matched.
TEST_F(ProfileViewTest, ARightClickedNodeIsSelectedAgainUnlessItsTextChanged)
{
    CMSF_Profile_SectionInfo* pSection = AddSection(profile, "Blk", SECTIONTYPE_BLOCK);
    // The section must be open, because visualItemRect gives no usable rectangle for an item below
    // a closed parent.
    pSection->m_bExpanded = 1;
    CMSF_Profile_PartInfo* pPart = AddPart(pSection, "Param");
    AddPart(pSection, "Other");
    pane->RebuildProfileTree();
    pane->show();
    // The click position is worked out from the layout of the rows, so the window has to be on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    QPoint shownAt;
    pane->m_fnShowContextMenu = [&](const QPoint& point) { shownAt = point; };

    const QPoint point = Tree().visualItemRect(Item(pPart)).center();
    // The event carries the point twice: relative to the viewport, to find the item, and in global
    // coordinates, which is what the hook is expected to receive.
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, Tree().viewport()->mapToGlobal(point));
    QApplication::sendEvent(Tree().viewport(), &event);
    EXPECT_EQ(shownAt, Tree().viewport()->mapToGlobal(point));
    EXPECT_EQ(pane->m_strSelText, ProfileNodeLabel(pPart));
    EXPECT_EQ(pane->m_strSelParentText, ProfileNodeLabel(pSection));

    Tree().setCurrentItem(Root());  // a left click changes nothing of the memory
    pane->RebuildProfileTree();
    // The current item was the root just before the rebuild, so this selection can only come from
    // the remembered texts.
    EXPECT_EQ(Tree().currentItem(), Item(pPart));

    pPart->m_strLabel = "Renamed";
    pane->RebuildProfileTree();
    // The memory still holds the text with "Param". No node shows that now, so the selection falls
    // back on the root.
    EXPECT_EQ(Tree().currentItem(), Root());
}

// Return depends on the node: the root and a section open or close, while a part is opened through
// the frame. The recording frame lists its calls in order, so the test also fixes that "activate"
// comes before "find".
TEST_F(ProfileViewTest, ReturnTogglesASectionAndOpensAPart)
{
    CMSF_Profile_SectionInfo* pSection = AddSection(profile, "Blk", SECTIONTYPE_BLOCK);
    CMSF_Profile_PartInfo* pPart = AddPart(pSection, "Param");
    pane->RebuildProfileTree();
    pane->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));

    Tree().setCurrentItem(Item(pSection));
    QTest::keyClick(&Tree(), Qt::Key_Return);
    EXPECT_TRUE(Item(pSection)->isExpanded());
    QTest::keyClick(&Tree(), Qt::Key_Return);
    EXPECT_FALSE(Item(pSection)->isExpanded());
    Tree().setCurrentItem(Root());
    QTest::keyClick(&Tree(), Qt::Key_Return);
    EXPECT_FALSE(Root()->isExpanded());
    // The root was closed by the key press above. It is opened again so that the section and the
    // part below it have visible rows for the double-click.
    Root()->setExpanded(true);

    Item(pSection)->setExpanded(true);
    Tree().setCurrentItem(Item(pPart));
    // Earlier steps may have left calls behind. Clearing them makes the comparison cover just this
    // key press.
    frame.calls.clear();
    QTest::keyClick(&Tree(), Qt::Key_Return);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"activate Param 0", "find Blk::Param"}));

    // A double-click opens the part and toggles nothing.
    frame.calls.clear();
    const QPoint point = Tree().visualItemRect(Item(pPart)).center();
    QTest::mouseDClick(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"activate Param 0", "find Blk::Param"}));
    EXPECT_TRUE(Item(pSection)->isExpanded());
}

// Each failed lookup has its own message: 111 for a section without a node, 120 for a part missing
// under a section that is found, and 151 when no profile is open.
TEST_F(ProfileViewTest, SelectPartNodeReportsWhatTheTreeDoesNotShow)
{
    CMSF_Profile_SectionInfo* pSection = AddSection(profile, "Blk", SECTIONTYPE_BLOCK);
    CMSF_Profile_PartInfo* pPart = AddPart(pSection, "Param");
    pane->RebuildProfileTree();

    pane->SelectPartNode(pSection, pPart);
    EXPECT_EQ(Tree().currentItem(), Item(pPart));
    pane->SelectPartNode(pSection, nullptr);
    EXPECT_EQ(Tree().currentItem(), Item(pSection));

    // This section and the part below are never added to the profile, so the tree cannot have a
    // node for them.
    CMSF_Profile_SectionInfo missing;
    missing.m_strLabel = "Missing";
    missing.m_dwSectionType = SECTIONTYPE_BLOCK;
    CMSF_Profile_PartInfo missingPart;
    missingPart.m_strLabel = "Gone";
    Tree().setCurrentItem(Root());
    {
        CMessageRecorder recorder;
        pane->SelectPartNode(&missing, nullptr);
        pane->SelectPartNode(pSection, &missingPart);
        pane->SelectPartNode(nullptr, pPart);  // nothing at all
        // Three calls give two messages, as a null section is ignored silently even when a part is
        // given.
        ASSERT_EQ(recorder.m_arrMessages.size(), 2);
        EXPECT_EQ(recorder.m_arrMessages[0].id, 111u);
        EXPECT_EQ(recorder.m_arrMessages[1].id, 120u);
    }
    // A failed lookup leaves the current item where it was.
    EXPECT_EQ(Tree().currentItem(), Root());

    // Only the frame's pointer is cleared. The profile and its nodes still exist, so pSection and
    // pPart remain valid arguments and the missing profile is the sole reason for the message.
    frame.pProfile = nullptr;
    pane->RebuildProfileTree();
    CMessageRecorder recorder;
    pane->SelectPartNode(pSection, pPart);
    ASSERT_EQ(recorder.m_arrMessages.size(), 1);
    EXPECT_EQ(recorder.m_arrMessages[0].id, 151u);
}

// There are two forms of text: 62079 takes kind, label, comment and type, and 62061 has the second
// label as well, between label and comment. The number passed to NodeToolTipText decides whether a
// STRUCT part's second label shows.
TEST_F(ProfileViewTest, ToolTipsNameTheNode)
{
    CMSF_Profile_SectionInfo* pSection = AddSection(profile, "Blk", SECTIONTYPE_BLOCK);
    pSection->m_bExpanded = 1;
    pSection->m_strComment = "block";
    CMSF_Profile_PartInfo* pPart = AddPart(pSection, "Param");
    pPart->m_strComment = "the parameters";
    CMSF_Profile_PartInfo* pStruct = AddPart(pSection, "St", PARTTYPE_STRUCT);
    pStruct->m_strLabel2 = "second";

    const QString partTip = FormatMessageText(
        LoadResourceString(62079), QStringList{LoadResourceString(62062), "Param", "the parameters", "BLOCK_PARAMETER"});
    EXPECT_EQ(NodeToolTipText(pPart, 0), partTip);
    EXPECT_EQ(NodeToolTipText(pSection, 0),
              FormatMessageText(LoadResourceString(62079),
                                QStringList{LoadResourceString(62063), "Blk", "block", "BLOCK"}));
    // Second labels show for the device models of kinds 9 and 10 only.
    const QString structTip = FormatMessageText(
        LoadResourceString(62061), QStringList{LoadResourceString(62062), "St", "second", "", "STRUCT"});
    // The part has no comment, so the expected text holds an empty fourth value rather than
    // leaving it out. Dropping it would move the type into the comment's place.
    EXPECT_EQ(NodeToolTipText(pStruct, 9), structTip);
    EXPECT_EQ(NodeToolTipText(pStruct, 10), structTip);
    EXPECT_NE(NodeToolTipText(pStruct, 16), structTip);
    // The profile node and a null node both give an empty text, so a caller needs no check of its
    // own before asking.
    EXPECT_TRUE(NodeToolTipText(&profile, 0).isEmpty());
    EXPECT_TRUE(NodeToolTipText(nullptr, 0).isEmpty());

    // Over the part's node the tree shows it.
    pane->RebuildProfileTree();
    pane->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    const QPoint point = Tree().visualItemRect(Item(pPart)).center();
    QHelpEvent help(QEvent::ToolTip, point, Tree().viewport()->mapToGlobal(point));
    QApplication::sendEvent(Tree().viewport(), &help);
    EXPECT_EQ(QToolTip::text(), partTip);
    // Qt keeps one tool tip for the whole application. It is taken down here because a later test
    // expects QToolTip::text() to be empty.
    QToolTip::hideText();
}

// The root text is built as "model [version](language)". BuildRootText reads the profile on each
// call, so the edits below show in its result at once, whereas the root item needs a rebuild or a
// command to follow.
TEST_F(ProfileViewTest, TheRootShowsTheDeviceModelVersionAndLanguage)
{
    EXPECT_EQ(pane->BuildRootText(), "()");  // no device section, no file section

    // Without a version (an import may have none, or leave it empty) no
    // brackets show.
    CMSF_Profile_SectionInfo* pDevice = AddSection(profile, "Dev", SECTIONTYPE_DEVICE);
    CMSF_Profile_PartInfo* pInfo = AddPart(pDevice, "DeviceInfo", PARTTYPE_DEVICE_INFO);
    CMSF_Profile_ElemInfo* pModel = AddMember(pInfo, "DeviceModel", "AB-100");
    CMSF_Profile_SectionInfo* pFile = AddSection(profile, "File", SECTIONTYPE_FILE);
    CMSF_Profile_PartInfo* pFileInfo = AddPart(pFile, "FileInfo", PARTTYPE_FILE_INFO);
    AddMember(pFileInfo, "Language", "ja");
    EXPECT_EQ(pane->BuildRootText(), "AB-100 (ja)");
    CMSF_Profile_ElemInfo* pVersion = AddMember(pInfo, "Version", "");
    EXPECT_EQ(pane->BuildRootText(), "AB-100 (ja)");
    // The version was added with an empty string, not null, so entry 0 exists and can be written
    // directly.
    pVersion->FindItem(ITEMTYPE_DATA)->m_arrData[0].strText = "1.0";
    EXPECT_EQ(pane->BuildRootText(), "AB-100 [1.0](ja)");

    // The display version wins when it has a value.
    CMSF_Profile_ElemInfo* pDisplay = AddMember(pInfo, "DisplayVersionValue", "");
    // An empty display version does not hide the ordinary one. It takes over only when it gets the
    // text "V1" below.
    EXPECT_EQ(pane->BuildRootText(), "AB-100 [1.0](ja)");
    pDisplay->FindItem(ITEMTYPE_DATA)->m_arrData[0].strText = "V1";
    EXPECT_EQ(pane->BuildRootText(), "AB-100 [V1](ja)");

    // A DATA item without any value shows as the empty text.
    CMSF_Profile_ItemInfo* pModelData = pModel->FindItem(ITEMTYPE_DATA);
    pModelData->m_arrData.clear();
    // The space behind the model stays even though the model itself is empty.
    EXPECT_EQ(pane->BuildRootText(), " [V1](ja)");
    // The value goes back in so that the undo below has "AB-100" to return to.
    pModelData->AddData(ProfileInnerConst::DATAKIND_ITEM, "AB-100");

    // Changing the model's DATA the way the work view commits a cell renews the root.
    pane->RebuildProfileTree();
    auto* pCommand = new CChgItemCommand;
    pCommand->SetData(&frame, ITEMTYPE_DATA, pModel, "AB-200");
    // No rebuild is called between here and the checks. Executing and undoing the command must
    // renew the root item by themselves.
    ASSERT_TRUE(CommandManager::GetInstance()->Execute(pCommand));
    EXPECT_EQ(Root()->text(0), "AB-200 [V1](ja)");
    CommandManager::GetInstance()->Undo();
    EXPECT_EQ(Root()->text(0), "AB-100 [V1](ja)");

    // Of members of one label in any letter case, the first whose DATA has
    // text shows, as the profile file holds only such a member and the
    // proposed file name takes it.
    pModel->FindItem(ITEMTYPE_DATA)->m_arrData[0].strText.clear();
    // The first DeviceModel is now empty, so the search goes on to this later member although its
    // label is in lower case. The language is handled the same way: "ja" is cleared and "de" takes
    // its place.
    AddMember(pInfo, "devicemodel", "DM3");
    AddMember(pFileInfo, "LANGUAGE", "de");
    pFileInfo->FindElem("Language")->FindItem(ITEMTYPE_DATA)->m_arrData[0].strText.clear();
    EXPECT_EQ(pane->BuildRootText(), "DM3 [V1](de)");
}

// The model and version show as the proposed file name holds them: a TAB,
// a line break or a mark that turns the text is no part of either.
TEST_F(ProfileViewTest, TheRootShowsTheModelAsTheProposedNameHoldsIt)
{
    CMSF_Profile_SectionInfo* pDevice = AddSection(profile, "Dev", SECTIONTYPE_DEVICE);
    CMSF_Profile_PartInfo* pInfo = AddPart(pDevice, "DeviceInfo", PARTTYPE_DEVICE_INFO);
    // The TAB, the line break and U+202E, which reverses the text direction, are removed and not
    // replaced by spaces, so the pieces close up to "AB100X".
    AddMember(pInfo, "DeviceModel", "AB\t100\r\nX\u202E");
    CMSF_Profile_ElemInfo* pVersion = AddMember(pInfo, "Version", "1.\t0");
    CMSF_Profile_SectionInfo* pFile = AddSection(profile, "File", SECTIONTYPE_FILE);
    AddMember(AddPart(pFile, "FileInfo", PARTTYPE_FILE_INFO), "Language", "ja");
    EXPECT_EQ(pane->BuildRootText(), "AB100X [1.0](ja)");
    pVersion->FindItem(ITEMTYPE_DATA)->m_arrData[0].strText.clear();
    // The display version goes through the same removal as the ordinary one, so "V", line break,
    // "2" shows as "V2".
    AddMember(pInfo, "DisplayVersionValue", "V\r\n2");
    EXPECT_EQ(pane->BuildRootText(), "AB100X [V2](ja)");
}

// A text of megabytes (a device model, a label, a comment) shows cut in the
// tree, its root label and its tool tips; the tree finds the node by what
// it shows all the same.
TEST_F(ProfileViewTest, HugeTextsShowCutInTheTree)
{
    // The same 9 MiB text serves as model, version, language, part label and part comment, so each
    // place that shows text meets it.
    const std::string huge(9 * 1024 * 1024, 'M');
    const QString shown = QString(DISPLAY_TEXT_LIMIT, u'M') + "...";
    CMSF_Profile_SectionInfo* pDevice = AddSection(profile, "Dev", SECTIONTYPE_DEVICE);
    CMSF_Profile_PartInfo* pInfo = AddPart(pDevice, "DeviceInfo", PARTTYPE_DEVICE_INFO);
    AddMember(pInfo, "DeviceModel", huge.c_str());
    AddMember(pInfo, "Version", huge.c_str());
    CMSF_Profile_SectionInfo* pFile = AddSection(profile, "File", SECTIONTYPE_FILE);
    AddMember(AddPart(pFile, "FileInfo", PARTTYPE_FILE_INFO), "Language", huge.c_str());
    CMSF_Profile_SectionInfo* pBlock = AddSection(profile, "Blk", SECTIONTYPE_BLOCK);
    CMSF_Profile_PartInfo* pPart = AddPart(pBlock, QString::fromStdString(huge));
    pPart->m_strComment = QString::fromStdString(huge);
    pane->RebuildProfileTree();

    // Model, version and language are each cut on their own. One huge value therefore cannot push
    // the others out of the root text.
    EXPECT_EQ(Root()->text(0), shown + " [" + shown + "](" + shown + ")");
    ASSERT_NE(Item(pPart), nullptr);
    // The cut label already uses up the room for the comment, so only the dots stand between the
    // brackets.
    EXPECT_TRUE(Item(pPart)->text(0).startsWith(shown + " (..."));
    // The exact length does not matter here. The bounds prove that the megabytes do not reach the
    // item or its tool tip.
    EXPECT_LT(Item(pPart)->text(0).size(), 2 * DISPLAY_TEXT_LIMIT);
    EXPECT_LT(NodeToolTipText(pPart, 0).size(), 4 * DISPLAY_TEXT_LIMIT);
    pane->SelectPartNode(pBlock, pPart);
    EXPECT_EQ(Tree().currentItem(), Item(pPart));
}

TEST_F(ProfileViewTest, DeletingAPartSelectsItsNextSiblingAndUndoSelectsItAgain)
{
    CMSF_Profile_SectionInfo* pSection = AddSection(profile, "Blk", SECTIONTYPE_BLOCK);
    CMSF_Profile_PartInfo* pFirst = AddPart(pSection, "A");
    CMSF_Profile_PartInfo* pMiddle = AddPart(pSection, "B");
    CMSF_Profile_PartInfo* pLast = AddPart(pSection, "C");
    pane->RebuildProfileTree();

    auto* pDelete = new CDeleteNodeCommand;
    // The command has to know its node and the frame before Execute runs.
    pDelete->m_pNode = pMiddle;
    pDelete->m_pMainFrame = &frame;
    ASSERT_TRUE(CommandManager::GetInstance()->Execute(pDelete));
    EXPECT_EQ(Tree().currentItem(), Item(pLast));
    // The pointer is still good as a key after the deletion. The command keeps the node instead of
    // destroying it, and the undo puts the same object back, so Item(pMiddle) finds it again.
    EXPECT_EQ(Item(pMiddle), nullptr);
    CommandManager::GetInstance()->Undo();
    EXPECT_EQ(Tree().currentItem(), Item(pMiddle));

    // The last part falls back on the previous one, a lone part on its section.
    pane->RememberNeighbourSelection(pLast);
    // Nothing is deleted this time. C is still in the profile, yet B becomes current, so the
    // choice was made when the neighbour was remembered and the rebuild merely applies it.
    pane->RebuildProfileTree();
    EXPECT_EQ(Tree().currentItem(), Item(pMiddle));
    (void)pFirst;
}

// Tree items outlive the profile they were built from until the next rebuild. In between, a key
// press, a drag or a tool tip must notice that the profile is gone before following an item's node
// pointer, which would then point to freed memory.
TEST_F(ProfileViewTest, TheItemsOfAClosedProfileAreNeverReadAgain)
{
    // This profile has its own owner so that it can be freed while the pane and the fixture's
    // profile live on.
    auto pClosed = std::make_unique<CMSF_Profile_ProfileData>();
    CMSF_Profile_SectionInfo* pSection = AddSection(*pClosed, "Blk", SECTIONTYPE_BLOCK);
    pSection->m_bExpanded = 1;
    AddPart(pSection, "Param");
    frame.pProfile = pClosed.get();
    pane->RebuildProfileTree();
    pane->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    QTreeWidgetItem* pPartItem = Tree().FindNodeItem(pSection->m_arrParts[0]);
    ASSERT_NE(pPartItem, nullptr);
    // A group starts open, so closing one leaves a trace that would show up in the next profile if
    // the old tree's state were carried over.
    Tree().FindGroupItem("FILE")->setExpanded(false);

    // The profile goes; the tree still shows its items until the next rebuild.
    frame.pProfile = nullptr;
    pClosed.reset();
    Tree().setCurrentItem(pPartItem);
    frame.calls.clear();
    QTest::keyClick(&Tree(), Qt::Key_Return);
    EXPECT_TRUE(frame.calls.empty());
    // A refused drag returns false, so no drag starts from an item whose node no longer exists.
    EXPECT_FALSE(Tree().BeginDrag(pPartItem));
    const QPoint point = Tree().visualItemRect(pPartItem).center();
    QHelpEvent help(QEvent::ToolTip, point, Tree().viewport()->mapToGlobal(point));
    QApplication::sendEvent(Tree().viewport(), &help);
    EXPECT_TRUE(QToolTip::text().isEmpty());

    // The next profile starts with its own expansion, not the old tree's.
    frame.pProfile = &profile;
    pane->RebuildProfileTree();
    EXPECT_TRUE(Tree().FindGroupItem("FILE")->isExpanded());
    // The fixture's profile has no sections, so the old "Blk" must be gone from the group.
    EXPECT_EQ(Tree().FindGroupItem("BLOCK")->childCount(), 0);
}

TEST(RadioListBoxTest, TextsTurnGreyWhileAProfileIsOpen)
{
    CCommonUtility utility(QDir::tempPath());
    CRadioListBox list;
    list.SetCommonUtility(&utility);
    list.addItems({"KVD+[4.3]", "KVD+[2.0]"});
    list.setCurrentRow(0);
    list.resize(200, 80);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // The darkest pixel of the first entry's text, right of its glyph.
    const auto darkest = [&] {
        // The viewport is drawn afresh on each grab, so the result reflects the present state
        // without waiting for a repaint. The scan starts one entry height from the left, which
        // leaves out the square with the glyph.
        const QRect entry = list.visualItemRect(list.item(0));
        const QImage image = list.viewport()->grab().toImage();
        int value = 255;
        for (int y = entry.top(); y <= entry.bottom(); ++y)
            for (int x = entry.left() + entry.height(); x <= entry.right(); ++x)
                value = std::min(value, qGray(image.pixel(x, y)));
        return value;
    };
    // Black text has at least some pixels close to 0. If even the darkest pixel is 100 or more,
    // the text was drawn in grey.
    const auto hasGrey = [&] { return darkest() >= 100; };
    EXPECT_FALSE(hasGrey());
    // Setting the flag is enough: the list looks at it while painting, and nothing has to be
    // called on the list itself.
    utility.m_bProfileOpen = 1;
    EXPECT_TRUE(hasGrey());
    utility.FreeSettings();
}

}  // namespace

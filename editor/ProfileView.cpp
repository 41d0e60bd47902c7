/*
 * Shows the current profile as a tree of section groups, sections and parts in a dock pane, and
 * runs the commands on its nodes. The frame supplies the profile; a rebuild throws the old items
 * away and makes new ones from the sections and parts. Items do not survive that, so open states
 * are written back to the profile, while the selection is kept as a pair of texts, node and
 * parent, and matched again as the new items appear. Rebuilds can be held by a counter and then
 * run once on release. Menu commands pass through one state check before they run, and pasting and
 * deleting go to the command manager as command objects.
 */
#include "editor/ProfileView.h"

#include "core/CommonUtility.h"
#include "model/DeviceModelKind.h"
#include "model/InfoMember.h"
#include "core/EventGuard.h"
#include "core/UnsafeNameChars.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/DialogEditProperty.h"
#include "editor/DialogNewPart.h"
#include "editor/DialogNewSection.h"
#include "editor/EditorFrame.h"
#include "editor/NodeCommands.h"
#include "editor/PasteCellCommand.h"
#include "editor/ReferenceKeyword.h"
#include "model/ProfileConst.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "model/RangeValue.h"
#include "platform/DisplayText.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <utility>

namespace {

// String-table ids. The IDS_MEMBER_ ones also serve as search keys: FindMemberData looks a header
// member up by the loaded text, so that text has to agree with the member labels in the profile.
enum : unsigned {
    IDS_SECTION_NOT_FOUND = 111,
    IDS_PART_NOT_FOUND = 120,
    IDS_SECTION_TYPE_NOT_FOUND = 151,
    IDS_MEMBER_DEVICE_MODEL = 62029,
    IDS_MEMBER_DISPLAY_VERSION = 62032,
    IDS_FILE_OPEN_BRACKET = 62033,
    IDS_FILE_CLOSE_BRACKET = 62034,
    IDS_MEMBER_VERSION = 62035,
    IDS_MEMBER_LANGUAGE = 62036,
    IDS_DEVICE_OPEN_BRACKET = 62041,
    IDS_DEVICE_CLOSE_BRACKET = 62042,
    IDS_TREE_OPEN_INFO = 114,
    IDS_TREE_PROPERTIES_INFO = 115,
    IDS_THE_SECTION = 117,
    IDS_THE_PART = 118,
    IDS_DELETE_NODE_QUESTION = 10033,
    IDS_ADDITIONAL_DEVICE_INFO = 62068,
};

// Commands of the pane's context menu.
enum : int {
    ID_TREE_OPEN = 139,
    // The ids from 140 to 142 and from 145 to 148 are tested as ranges, so a new command must not
    // take a number inside them.
    ID_TREE_NOTHING_FIRST = 140,
    ID_TREE_NOTHING_LAST = 142,
    ID_TREE_PROPERTIES_INFO = 143,
    ID_SORT_FIRST = 145,
    ID_SORT_LAST = 148,
    ID_NEW_SECTION = 1105,
    ID_NEW_PART = 1106,
    ID_NODE_PROPERTIES = 1107,
    ID_COPY_NODE = 32794,
    ID_PASTE_NODE = 32795,
    ID_DELETE_NODE = 32796,
    ID_COPY_TYPE_REFERENCE = 32806,
};

// Where a copied part may go: part types from first to last, and the
// section types that take them.
struct ST_PASTE_TARGET {
    // Both ends belong to the range, and the test is numeric, so the order of the PARTTYPE_ values
    // matters here.
    quint32 dwFirstPart;
    quint32 dwLastPart;
    bool bBlock;
    bool bCommIf;
    bool bDevice;
};
// CanPastePartInto stops at the first row whose range holds the part type. Ranges must therefore
// not overlap, or the flags of the later row would go unread.
constexpr ST_PASTE_TARGET kPasteTargets[] = {
    {PARTTYPE_BLOCK_INFO, PARTTYPE_BLOCK_COMMAND, true, false, false},
    {PARTTYPE_CONDITION, PARTTYPE_CONDITION, true, false, false},
    {PARTTYPE_COMM_IF_INFO, PARTTYPE_MESSAGE, false, true, false},
    {PARTTYPE_STRUCT, PARTTYPE_ENUM, true, true, false},
    {PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_COMMAND_ARGUMENT, true, true, true},
    {PARTTYPE_DEVICE_INFO_REPLACE, PARTTYPE_DEVICE_INFO_REPLACE, false, false, true},
};


// The section types the tree shows a group for, in the tree's order.
constexpr quint32 kGroupTypes[] = {SECTIONTYPE_FILE, SECTIONTYPE_DEVICE, SECTIONTYPE_COMM_IF, SECTIONTYPE_BLOCK};

// Beyond this many characters of label, comment and type the comment is cut.
constexpr int LABEL_FULL_LIMIT = 253;
// The limits count the three texts without the punctuation around them. An uncut label adds 6
// characters, so 253 gives at most 259; a cut one adds 9 with its dots, so 250 gives 259 as well.
// Change the two limits together.
constexpr int LABEL_CUT_BUDGET = 250;

// The DATA item of the header member labelled with string id, by the rule
// the header and the proposed name take (FindHeaderMember); null when no
// part holds the member or the member has no DATA item.
CMSF_Profile_ItemInfo* FindMemberData(CMSF_Profile_ProfileData* pProfile, quint32 dwSectionType,
                                      quint32 dwPartType, unsigned id)
{
    // The member is found by its label in the loaded string table, not by a fixed position or
    // number.
    CMSF_Profile_ElemInfo* pElem = FindHeaderMember(pProfile, dwSectionType, dwPartType, LoadResourceString(id));
    return pElem ? pElem->FindItem(ITEMTYPE_DATA) : nullptr;
}

// The value of a DATA item that counts (InfoValueIndex); a DATA item that
// holds no value shows as the empty text.
QString ValueOf(const CMSF_Profile_ItemInfo* pItem)
{
    const qsizetype index = InfoValueIndex(pItem);
    return index < 0 ? QString() : pItem->GetDataAt(index).strText;
}

// Looks at direct children and compares the whole text; the first of several equal ones wins. A
// null parent gives null, so a failed lookup can be passed straight in.
QTreeWidgetItem* ChildWithText(QTreeWidgetItem* pParent, const QString& text)
{
    for (int i = 0; pParent && i < pParent->childCount(); ++i) {
        if (pParent->child(i)->text(0) == text)
            return pParent->child(i);
    }
    return nullptr;
}

// Our own small pictures for the node images: a document for the root, a
// box for a section, a folder for a group, sheets for the parts.
QIcon MakeNodeImage(int index)
{
    // The coordinates below end in .5 because a pen one pixel wide is centred on its path: at a
    // half coordinate it fills one pixel row exactly, while a whole one would smear over two under
    // antialiasing.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen outline(QColor(60, 60, 70), 1);
    painter.setPen(outline);
    switch (index) {
    case CProfileView::IMAGE_ROOT: {
        painter.setBrush(QColor(250, 250, 245));
        QPainterPath page;
        page.moveTo(3.5, 1.5);
        page.lineTo(10.5, 1.5);
        page.lineTo(13.5, 4.5);
        page.lineTo(13.5, 14.5);
        page.lineTo(3.5, 14.5);
        page.closeSubpath();
        painter.drawPath(page);
        painter.setPen(QPen(QColor(40, 110, 190), 1));
        for (int y = 6; y <= 12; y += 3)
            painter.drawLine(QPointF(5.5, y + 0.5), QPointF(11.5, y + 0.5));
        break;
    }
    case CProfileView::IMAGE_SECTION:
        painter.setBrush(QColor(120, 170, 225));
        painter.drawRect(QRectF(2.5, 4.5, 11, 9));
        painter.setBrush(QColor(170, 205, 240));
        painter.drawRect(QRectF(2.5, 2.5, 11, 3));
        break;
    case CProfileView::IMAGE_GROUP: {
        painter.setBrush(QColor(235, 195, 90));
        QPainterPath folder;
        folder.moveTo(1.5, 3.5);
        folder.lineTo(6.5, 3.5);
        folder.lineTo(8.0, 5.0);
        folder.lineTo(14.5, 5.0);
        folder.lineTo(14.5, 13.5);
        folder.lineTo(1.5, 13.5);
        folder.closeSubpath();
        painter.drawPath(folder);
        break;
    }
    case CProfileView::IMAGE_PART:
    case CProfileView::IMAGE_OTHER_PART: {
        painter.setBrush(index == CProfileView::IMAGE_PART ? QColor(255, 255, 255) : QColor(225, 240, 215));
        painter.drawRect(QRectF(3.5, 1.5, 9, 13));
        painter.setPen(QPen(index == CProfileView::IMAGE_PART ? QColor(90, 90, 100) : QColor(60, 140, 60), 1));
        for (int y = 4; y <= 11; y += 2)
            painter.drawLine(QPointF(5.5, y + 0.5), QPointF(10.5, y + 0.5));
        break;
    }
    default:
        // An index without a picture gives an empty icon rather than an error, so the node is
        // still shown, just without an image.
        return QIcon();
    }
    return QIcon(pixmap);
}

}  // namespace

// ---------------------------------------------------------------- node texts

QString ProfileNodeLabel(const QString& fullLabel, const QString& comment, const QString& typeName)
{
    // The bounded label is what gets measured and shown. The comment and the type name go in as
    // they come.
    const QString label = BoundedDisplayText(fullLabel);
    if (label.size() + comment.size() + typeName.size() <= LABEL_FULL_LIMIT)
        return label + QStringLiteral(" (") + comment + QStringLiteral(") [") + typeName + QStringLiteral("]");
    // With a label of 20, a type of 5 and a comment of 229 the sum is 254, one over the limit, and
    // 250 - 5 - 20 = 225 characters of the comment stay before the dots. When label and type alone
    // pass 250 the number turns negative; it is raised to 0 below, so the comment vanishes but
    // label and type stay whole.
    const qsizetype nKeep = LABEL_CUT_BUDGET - typeName.size() - label.size();
    return label + QStringLiteral(" (") + comment.left(std::max<qsizetype>(0, nKeep)) + QStringLiteral("...) [")
           + typeName + QStringLiteral("]");
}

// These texts are more than display: ExpandSectionNode and SelectPartNode find items by them, and
// the selection memory compares them. Items and searches must both take their text from here or
// they stop matching.
QString ProfileNodeLabel(const CMSF_Profile_SectionInfo* pSection)
{
    return pSection ? ProfileNodeLabel(pSection->m_strLabel, pSection->m_strComment,
                                       SectionTypeName(pSection->m_dwSectionType))
                    : QString();
}

QString ProfileNodeLabel(const CMSF_Profile_PartInfo* pPart)
{
    return pPart ? ProfileNodeLabel(pPart->m_strLabel, pPart->m_strComment, GetPartTypeName(pPart->m_dwPartType))
                 : QString();
}

// Returns 1 or 0. A part type outside every row of the table can be pasted nowhere, and a FILE
// section takes no part at all because no row has a flag for it.
int CanPastePartInto(quint32 dwPartType, quint32 dwSectionType)
{
    for (const ST_PASTE_TARGET& target : kPasteTargets) {
        if (dwPartType < target.dwFirstPart || dwPartType > target.dwLastPart)
            continue;
        // The first row that holds the type decides, even when it says no; later rows are not
        // tried.
        return (dwSectionType == SECTIONTYPE_BLOCK && target.bBlock)
                       || (dwSectionType == SECTIONTYPE_COMM_IF && target.bCommIf)
                       || (dwSectionType == SECTIONTYPE_DEVICE && target.bDevice)
                   ? 1
                   : 0;
    }
    return 0;
}

// Gives the picture for a part, or -1 when the part gets no node. InsertPartNode relies on that
// value to leave the part out of the tree.
int PartImageIndex(quint32 dwSectionType, quint32 dwPartType)
{
    switch (dwSectionType) {
    case SECTIONTYPE_FILE:
        return CProfileView::IMAGE_PART;
    case SECTIONTYPE_DEVICE:
        if (dwPartType == PARTTYPE_DEVICE_INFO || dwPartType == PARTTYPE_DEVICE_INFO_REPLACE)
            return CProfileView::IMAGE_PART;
        // A DEVICE section shows its information and argument parts. Any other type there, a
        // struct part for example, yields -1 and stays out of the tree.
        return dwPartType == PARTTYPE_COMMAND_ARGUMENT ? CProfileView::IMAGE_OTHER_PART : -1;
    case SECTIONTYPE_COMM_IF:
        return dwPartType >= PARTTYPE_COMM_IF_INFO && dwPartType <= PARTTYPE_MESSAGE ? CProfileView::IMAGE_PART
                                                                                     : CProfileView::IMAGE_OTHER_PART;
    case SECTIONTYPE_BLOCK:
        return dwPartType >= PARTTYPE_BLOCK_INFO && dwPartType <= PARTTYPE_BLOCK_COMMAND
                   ? CProfileView::IMAGE_PART
                   : CProfileView::IMAGE_OTHER_PART;
    default:
        return CProfileView::IMAGE_OTHER_PART;
    }
}

// ---------------------------------------------------------------- the pane

CProfileView::CProfileView(IEditorFrame* pFrame, const QString& title, QWidget* pParent)
    : QDockWidget(title, pParent), m_pFrame(pFrame)
{
    // QMainWindow tells docks apart by object name when it saves and restores a layout, so
    // changing this name loses the saved place of the pane.
    setObjectName(QStringLiteral("ProfileView"));
    setProperty("paneId", PANE_ID);

    m_pTreeFrame = new QFrame(this);
    m_pTreeFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_pTreeFrame->setLineWidth(1);
    QPalette border = m_pTreeFrame->palette();
    // A plain frame is drawn in the WindowText colour, so replacing that palette entry is what
    // recolours the border.
    border.setColor(QPalette::WindowText, border.color(QPalette::Dark));
    m_pTreeFrame->setPalette(border);
    auto* pLayout = new QVBoxLayout(m_pTreeFrame);
    pLayout->setContentsMargins(1, 1, 1, 1);
    pLayout->setSpacing(0);
    // The layout makes the tree a child of the frame although the tree is a member of this class.
    // That works because members are destroyed before the QWidget base deletes its children: by
    // then the tree has taken itself off the frame's child list and is not deleted twice.
    pLayout->addWidget(&m_wndProfileTree);
    setWidget(m_pTreeFrame);

    m_wndProfileTree.setObjectName(QStringLiteral("ProfileTree"));
    m_wndProfileTree.setProperty("controlId", TREE_CONTROL_ID);
    m_wndProfileTree.setFrameShape(QFrame::NoFrame);
    m_wndProfileTree.setRootIsDecorated(true);
    m_wndProfileTree.setIconSize(QSize(16, 16));
    m_wndProfileTree.SetFrame(pFrame);
    // Two filters are needed because an item view receives its keys itself while mouse events go
    // to its viewport.
    m_wndProfileTree.installEventFilter(this);
    m_wndProfileTree.viewport()->installEventFilter(this);
    // Focus given to the pane lands on the tree; the setFocus call at the end of a rebuild depends
    // on it.
    setFocusProxy(&m_wndProfileTree);

    // The list position is the image index, so the IMAGE_ values must run from 0 to
    // IMAGE_OTHER_PART without gaps.
    for (int i = 0; i <= IMAGE_OTHER_PART; ++i)
        m_ProfileViewImages.append(MakeNodeImage(i));
}

CProfileView::~CProfileView()
{
    // The tree can still send events while it is being destroyed. With the filters off, they do
    // not come back to a pane whose members are already going.
    m_wndProfileTree.removeEventFilter(this);
    m_wndProfileTree.viewport()->removeEventFilter(this);
}

// The profile is asked for on each call and not kept, so a closed or exchanged profile is noticed
// at once. Callers must expect null.
CMSF_Profile_ProfileData* CProfileView::Profile() const
{
    return m_pFrame ? m_pFrame->GetCurrentProfile() : nullptr;
}

// With both texts empty the next rebuild normally finds no node to match and selects the root.
void CProfileView::ClearSelectionMemory()
{
    m_strSelText.clear();
    m_strSelParentText.clear();
}

// Only sections still in the profile take their node's state: an item may
// outlive its section when the profile was closed under the tree.
void CProfileView::SaveExpandState()
{
    // Reads the items as they stand, so it has to run before the tree is cleared and only while
    // the items belong to this profile; RebuildProfileTree checks both.
    CMSF_Profile_ProfileData* pProfile = Profile();
    QTreeWidgetItem* pRoot = m_wndProfileTree.GetRootItem();
    if (!pProfile || !pRoot)
        return;
    pProfile->m_bExpanded = pRoot->isExpanded() ? 1 : 0;
    for (int i = 0; i < pRoot->childCount(); ++i) {
        QTreeWidgetItem* pGroup = pRoot->child(i);
        for (quint32 dwType : kGroupTypes) {
            // Group items carry no node, so their text tells which type they stand for. The flag
            // array is indexed by type minus one, which needs section types counted from 1.
            if (pGroup->text(0) == SectionTypeName(dwType))
                pProfile->m_bGroupExpanded[dwType - 1] = pGroup->isExpanded() ? 1 : 0;
        }
        for (int j = 0; j < pGroup->childCount(); ++j) {
            QTreeWidgetItem* pItem = pGroup->child(j);
            CMSF_Profile_SectionInfo* pSection = CProfileTree::NodeOf(pItem).Section();
            if (pSection && pProfile->m_arrSections.contains(pSection))
                pSection->m_bExpanded = pItem->isExpanded() ? 1 : 0;
        }
    }
}

// Called for each new group, section and part once it hangs under its parent, since the parent's
// text is half of the key. Where several nodes share both texts, the last one built is taken. The
// root has no parent and cannot match; it is the fallback.
void CProfileView::MatchSelection(QTreeWidgetItem* pItem)
{
    if (pItem->parent() && pItem->parent()->text(0) == m_strSelParentText && pItem->text(0) == m_strSelText)
        m_hSelectAfterRebuild = pItem;
}

QTreeWidgetItem* CProfileView::InsertSectionNode(QTreeWidgetItem* pGroup, CMSF_Profile_SectionInfo* pSection)
{
    auto* pItem = new QTreeWidgetItem(pGroup, QStringList(ProfileNodeLabel(pSection)));
    pItem->setIcon(0, m_ProfileViewImages.value(IMAGE_SECTION));
    // The node must be set before the parts are inserted: InsertPartNode reads the section back
    // from this item to choose the picture.
    CProfileTree::SetNode(pItem, pSection);
    for (auto* pPart : pSection->m_arrParts) {
        if (pPart)
            InsertPartNode(pItem, pPart);
    }
    pItem->setExpanded(pSection->m_bExpanded != 0);
    MatchSelection(pItem);
    return pItem;
}

void CProfileView::InsertPartNode(QTreeWidgetItem* pSectionItem, CMSF_Profile_PartInfo* pPart)
{
    const CMSF_Profile_SectionInfo* pSection = CProfileTree::NodeOf(pSectionItem).Section();
    const int image = pSection ? PartImageIndex(pSection->m_dwSectionType, pPart->m_dwPartType) : -1;
    // Such a part stays in the profile but has no item, so SelectPartNode answers it with the
    // message that the part was not found.
    if (image < 0)
        return;
    auto* pItem = new QTreeWidgetItem(pSectionItem, QStringList(ProfileNodeLabel(pPart)));
    pItem->setIcon(0, m_ProfileViewImages.value(image));
    CProfileTree::SetNode(pItem, pPart);
    MatchSelection(pItem);
}

// Holds nest, and each one needs its own ReleaseRebuilds.
void CProfileView::HoldRebuilds()
{
    ++m_nRebuildHolds;
}

void CProfileView::ReleaseRebuilds()
{
    // With two holds and any number of rebuild requests between them, the first release takes the
    // count from 2 to 1 and does nothing; the second reaches 0 and rebuilds once, if a request
    // came in. A release without a hold is ignored, so the count cannot go below zero.
    if (m_nRebuildHolds > 0 && --m_nRebuildHolds == 0 && m_bRebuildPending)
        RebuildProfileTree();
}

void CProfileView::RebuildIfPending()
{
    if (!m_bRebuildPending)
        return;
    // RebuildProfileTree merely notes the request while the count is above zero, so the count is
    // set aside for this one call. Putting it back keeps the later releases in balance.
    const int nHolds = std::exchange(m_nRebuildHolds, 0);
    RebuildProfileTree();
    m_nRebuildHolds = nHolds;
}

void CProfileView::RebuildProfileTree()
{
    // A held request leaves everything as it is, including the list of sections to open, which the
    // real rebuild uses.
    if (m_nRebuildHolds > 0) {
        m_bRebuildPending = true;
        return;
    }
    m_bRebuildPending = false;
    // Both point at items that clear() is about to free, so they are dropped first.
    m_hSelectAfterRebuild = nullptr;
    m_hCopyItem = nullptr;
    // The list is emptied on every real rebuild, even if the profile has changed and its sections
    // are no longer used.
    const QList<CMSF_Profile_SectionInfo*> expand = std::exchange(m_expandAtRebuild, {});
    CProfileTree& tree = m_wndProfileTree;
    CMSF_Profile_ProfileData* pProfile = Profile();
    // The items of another (closed) profile keep nothing for this one.
    const bool bSameProfile = tree.ShowsCurrentProfile();
    // This comes after bSameProfile has been read, because it changes which profile the tree
    // counts as showing.
    tree.SetShownProfile(pProfile);
    if (!pProfile) {
        tree.clear();
        // Without a profile there is nothing the copied node could belong to.
        ClearCopyNode();
        return;
    }
    if (bSameProfile) {
        // The order matters: a section whose opening was held back still has a closed item, so
        // saving writes 0 for it, and the loop below then sets it to 1. The other way round the
        // request would be lost.
        SaveExpandState();
        for (CMSF_Profile_SectionInfo* pSection : expand) {
            // A section on the list may have been removed while rebuilds were held, so its pointer
            // is looked up in the profile before it is used.
            if (pProfile->m_arrSections.contains(pSection))
                pSection->m_bExpanded = 1;
        }
    }
    // Painting is off from here until the new selection is in place, so the half-built tree is not
    // drawn.
    tree.setUpdatesEnabled(false);
    tree.clear();

    auto* pRoot = new QTreeWidgetItem(QStringList(BuildRootText()));
    pRoot->setIcon(0, m_ProfileViewImages.value(IMAGE_ROOT));
    QFont bold = tree.font();
    bold.setBold(true);
    pRoot->setFont(0, bold);
    // The root joins the tree before any child is made, because QTreeWidgetItem::setExpanded has
    // no effect on an item that is in no tree. Added last, all the nodes below would stay closed.
    tree.addTopLevelItem(pRoot);

    for (quint32 dwType : kGroupTypes) {
        // Each group is made whether or not the profile has sections of its type, so there is
        // always a node to paste a section onto.
        auto* pGroup = new QTreeWidgetItem(pRoot, QStringList(SectionTypeName(dwType)));
        pGroup->setIcon(0, m_ProfileViewImages.value(IMAGE_GROUP));
        CMSF_Profile_SectionArray sections;
        pProfile->Get(dwType, sections);
        for (auto* pSection : sections) {
            if (pSection)
                InsertSectionNode(pGroup, pSection);
        }
        pGroup->setExpanded(pProfile->m_bGroupExpanded[dwType - 1] != 0);
        // A group's parent text is the root text. If the model, version or language in it has
        // changed since the group was remembered, the match fails and the root is selected.
        MatchSelection(pGroup);
    }
    pRoot->setExpanded(pProfile->m_bExpanded != 0);

    // Selecting a node shows it: its parents open.
    QTreeWidgetItem* pSelect = m_hSelectAfterRebuild ? m_hSelectAfterRebuild : pRoot;
    for (QTreeWidgetItem* pParent = pSelect->parent(); pParent; pParent = pParent->parent())
        pParent->setExpanded(true);
    tree.setCurrentItem(pSelect);
    tree.scrollToItem(pSelect);
    tree.setUpdatesEnabled(true);

    // The copied node may have left the profile since it was copied (the
    // paste that made it undone, the copy tool) and may be freed at any time
    // after: the clipboard then empties, before anything reads the node.
    const CProfileNodeRef copied = ValidCopyNode();
    // The old item was freed with the tree, so the copied node is looked up among the new ones.
    // CanPasteNode refuses while this is null.
    m_hCopyItem = copied ? tree.FindItemByData(pRoot, copied.Node()) : nullptr;
    setFocus();
}

// Stores the texts the node's item will have, for the next rebuild to match. Call it once labels
// and comments have their final values: a later change makes the match fail. A null node leaves
// the memory untouched, while a node of another kind empties it.
void CProfileView::RememberSelection(const void* pNode)
{
    if (!pNode)
        return;
    if (GetNodeKind(pNode) == MSF_KIND_SECTION) {
        const auto* pSection = static_cast<const CMSF_Profile_SectionInfo*>(pNode);
        m_strSelText = ProfileNodeLabel(pSection);
        m_strSelParentText = SectionTypeName(pSection->m_dwSectionType);
    } else if (GetNodeKind(pNode) == MSF_KIND_PART) {
        const auto* pPart = static_cast<const CMSF_Profile_PartInfo*>(pNode);
        m_strSelText = ProfileNodeLabel(pPart);
        // A part without a section gives an empty parent text here.
        m_strSelParentText = ProfileNodeLabel(pPart->m_pParentSection);
    } else {
        ClearSelectionMemory();
    }
}

// Meant to be called while the node still has an item, so that a node next to it is selected after
// it has gone. The choice is the next sibling, then the previous one, then the parent.
void CProfileView::RememberNeighbourSelection(const void* pNode)
{
    // The neighbour is read from the items, which must show the profile.
    RebuildIfPending();
    QTreeWidgetItem* pItem = m_wndProfileTree.FindNodeItem(pNode);
    if (!pItem)
        return;
    QTreeWidgetItem* pParent = pItem->parent();
    QTreeWidgetItem* pNeighbour = nullptr;
    if (pParent) {
        const int index = pParent->indexOfChild(pItem);
        // child() returns null past the end, so the last of three nodes (index 2) asks for 3, gets
        // null and falls back to 1. An only child falls back to its parent.
        pNeighbour = pParent->child(index + 1);
        if (!pNeighbour && index > 0)
            pNeighbour = pParent->child(index - 1);
        if (!pNeighbour)
            pNeighbour = pParent;
    }
    // A group carries no node. When the last section of a group goes, the neighbour is that group,
    // and the earlier selection memory stays as it was.
    if (const CProfileNodeRef neighbour = CProfileTree::NodeOf(pNeighbour))
        RememberSelection(neighbour.Node());
}

// With bSection zero the group alone is opened; otherwise the section's own item is, and the group
// is left as it is.
void CProfileView::ExpandSectionNode(CMSF_Profile_SectionInfo* pSection, int bSection)
{
    if (!pSection)
        return;
    QTreeWidgetItem* pGroup = m_wndProfileTree.FindGroupItem(SectionTypeName(pSection->m_dwSectionType));
    if (!pGroup)
        return;
    if (!bSection) {
        pGroup->setExpanded(true);
    } else if (QTreeWidgetItem* pItem = ChildWithText(pGroup, ProfileNodeLabel(pSection))) {
        // The item was found by text, so the section it stands for is read back from it and not
        // assumed to be pSection.
        CMSF_Profile_SectionInfo* pShown = CProfileTree::NodeOf(pItem).Section();
        if (pItem->isExpanded()) {
            // Open already: opening it again would lay the tree out again.
        } else if (m_nRebuildHolds > 0 && pShown) {
            // Opening an item lays out every item the tree shows, and the
            // held rebuild is to make them anew: it opens the section.
            m_expandAtRebuild.append(pShown);
            // Without this mark the last release would see no request, no rebuild would run and
            // the section would stay closed.
            m_bRebuildPending = true;
        } else {
            pItem->setExpanded(true);
        }
    } else if (m_bRebuildPending) {
        // A section added since the held rebuild has no item yet: it opens
        // when the tree is built.
        pSection->m_bExpanded = 1;
    }
}

// Walks by text from group to section to part, with a message of its own for each step that finds
// nothing; the current node then stays as it was. A null part selects the section itself.
void CProfileView::SelectPartNode(CMSF_Profile_SectionInfo* pSection, CMSF_Profile_PartInfo* pPart)
{
    if (!pSection)
        return;
    QTreeWidgetItem* pGroup = m_wndProfileTree.FindGroupItem(SectionTypeName(pSection->m_dwSectionType));
    if (!pGroup) {
        ShowMessage({}, IDS_SECTION_TYPE_NOT_FOUND, MB_OK);
        return;
    }
    QTreeWidgetItem* pSectionItem = ChildWithText(pGroup, ProfileNodeLabel(pSection));
    if (!pSectionItem) {
        ShowMessage({}, IDS_SECTION_NOT_FOUND, MB_OK);
        return;
    }
    QTreeWidgetItem* pSelect = pSectionItem;
    if (pPart) {
        pSelect = ChildWithText(pSectionItem, ProfileNodeLabel(pPart));
        if (!pSelect) {
            ShowMessage({}, IDS_PART_NOT_FOUND, MB_OK);
            return;
        }
    }
    for (QTreeWidgetItem* pParent = pSelect->parent(); pParent; pParent = pParent->parent())
        pParent->setExpanded(true);
    m_wndProfileTree.setCurrentItem(pSelect);
    m_wndProfileTree.scrollToItem(pSelect);
}

// With model "X1", version "2.0" and a language, the text is X1, the version in the device
// brackets, then the language in the file brackets. Without a version it is "X1", a blank and the
// file brackets; without model and version, the file brackets alone.
QString CProfileView::BuildRootText() const
{
    CMSF_Profile_ProfileData* pProfile = Profile();
    const QString deviceOpen = LoadResourceString(IDS_DEVICE_OPEN_BRACKET);
    const QString deviceClose = LoadResourceString(IDS_DEVICE_CLOSE_BRACKET);
    const QString fileOpen = LoadResourceString(IDS_FILE_OPEN_BRACKET);
    const QString fileClose = LoadResourceString(IDS_FILE_CLOSE_BRACKET);
    // Without a profile the empty file brackets still give the root a text.
    if (!pProfile)
        return fileOpen + fileClose;

    // The model, and its version in brackets where it has one: a profile
    // without a version (an import often has none) shows no empty brackets.
    QString devicePart;
    // The header's members, in whichever DEVICE section they stand.
    if (FindHeaderPart(pProfile, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO)) {
        const auto deviceData = [pProfile](unsigned id) {
            return FindMemberData(pProfile, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, id);
        };
        // The model and its version read here as the proposed file name
        // holds them: without the characters no name keeps (a TAB, a line
        // break, a mark that turns the text), so the two never differ.
        const auto nameShown = [](QString value) {
            // The characters are removed in place, so the lambda takes its text by value and the
            // profile keeps its own.
            RemoveUnsafeNameChars(value);
            return BoundedDisplayText(value);
        };
        const QString model = nameShown(ValueOf(deviceData(IDS_MEMBER_DEVICE_MODEL)));
        QString version = nameShown(ValueOf(deviceData(IDS_MEMBER_DISPLAY_VERSION)));
        // The test comes after the clean-up: a display version made up of nothing but removed
        // characters counts as empty, and the plain version is tried instead.
        if (version.isEmpty())
            version = nameShown(ValueOf(deviceData(IDS_MEMBER_VERSION)));
        if (!version.isEmpty())
            devicePart = model + deviceOpen + version + deviceClose;
        else if (!model.isEmpty())
            devicePart = model + QLatin1Char(' ');
    }

    // The empty brackets stay when the profile has no DATA item for the language.
    QString filePart = fileOpen + fileClose;
    if (const CMSF_Profile_ItemInfo* pLanguage =
            FindMemberData(pProfile, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, IDS_MEMBER_LANGUAGE))
        filePart = fileOpen + BoundedDisplayText(ValueOf(pLanguage)) + fileClose;
    return devicePart + filePart;
}

// Changes the root's text in place, without a rebuild, so it also takes effect while rebuilds are
// held. The result is 0 in every case.
int CProfileView::OnProfileRefreshRoot()
{
    if (QTreeWidgetItem* pRoot = m_wndProfileTree.GetRootItem())
        pRoot->setText(0, BuildRootText());
    return 0;
}

// Enter and a double click both end here. A part opens its document; the root, a group or a
// section opens or closes its branch.
void CProfileView::OpenSelectedNode()
{
    QTreeWidgetItem* pItem = m_wndProfileTree.currentItem();
    // The items of a profile that is no longer current may point at nodes that are gone, so
    // nothing is read from them.
    if (!pItem || !m_wndProfileTree.ShowsCurrentProfile())
        return;
    if (CMSF_Profile_PartInfo* pPart = CProfileTree::NodeOf(pItem).Part()) {
        if (!m_pFrame)
            return;
        m_pFrame->ActivateDocumentView(pPart, 0);
        const QString sectionLabel = pPart->m_pParentSection ? pPart->m_pParentSection->m_strLabel : QString();
        // The view is looked up after the activation, by section and part label. The cast yields
        // null when there is no view or it is not a widget, and the focus then stays where it is.
        if (auto* pView = dynamic_cast<QWidget*>(m_pFrame->FindDocumentView(sectionLabel, pPart->m_strLabel)))
            pView->setFocus();
        return;
    }
    pItem->setExpanded(!pItem->isExpanded());
}

void CProfileView::OnContextMenu(const QPoint& viewportPoint, bool bFromMouse)
{
    CProfileTree& tree = m_wndProfileTree;
    QPoint globalPoint;
    if (bFromMouse) {
        if (QTreeWidgetItem* pItem = tree.itemAt(viewportPoint)) {
            // The commands act on the current item, so a right click first makes the node under
            // the pointer current. A click on empty space keeps the old one.
            tree.setCurrentItem(pItem);
            // Remembered so that a rebuild caused by the chosen command comes back to this node.
            m_strSelText = pItem->text(0);
            m_strSelParentText = pItem->parent() ? pItem->parent()->text(0) : QString();
        }
        globalPoint = tree.viewport()->mapToGlobal(viewportPoint);
    } else {
        // Without the mouse the menu opens at the middle of the current item. If no valid
        // rectangle comes back, as with no current item, the viewport's top left corner is used.
        const QRect rect = tree.visualItemRect(tree.currentItem());
        globalPoint = tree.viewport()->mapToGlobal(rect.isValid() ? rect.center() : QPoint());
    }
    tree.setFocus();
    if (m_fnShowContextMenu)
        m_fnShowContextMenu(globalPoint);
}

// Returning true ends the event here; anything not handled goes on to the base class and then to
// the tree.
bool CProfileView::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const bool bTree = pWatched == &m_wndProfileTree;
    const bool bViewport = pWatched == m_wndProfileTree.viewport();
    if (bTree && pEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(pEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RunGuarded([this] { OpenSelectedNode(); });
            return true;
        }
    } else if (bViewport && pEvent->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(pEvent)->button() == Qt::LeftButton) {
            RunGuarded([this] { OpenSelectedNode(); });
            // Swallowing the double click matters: the tree would by default toggle the item
            // itself, and together with OpenSelectedNode the branch would end up as it began.
            return true;
        }
    } else if (bViewport && pEvent->type() == QEvent::ContextMenu) {
        auto* pMenuEvent = static_cast<QContextMenuEvent*>(pEvent);
        // The position is relative to the viewport, which received the event; OnContextMenu
        // expects it that way.
        RunGuarded([&] { OnContextMenu(pMenuEvent->pos(), pMenuEvent->reason() == QContextMenuEvent::Mouse); });
        return true;
    }
    return QDockWidget::eventFilter(pWatched, pEvent);
}

// ---------------------------------------------------------------- the pane's commands

CCommonUtility* CProfileView::Utility() const
{
    return m_pFrame ? m_pFrame->GetCommonUtility() : nullptr;
}

// The result is empty when nothing is current, when the root or a group is current, and when the
// items belong to another profile. Commands must test for that before they use the node.
CProfileNodeRef CProfileView::GetSelectedNode() const
{
    if (!m_wndProfileTree.ShowsCurrentProfile())
        return {};
    return CProfileTree::NodeOf(m_wndProfileTree.currentItem());
}

void CProfileView::ClearCopyNode()
{
    m_pCopyNode = {};
    m_hCopyItem = nullptr;
    // A copy of cells since then keeps its kind.
    if (CCommonUtility* pUtility = Utility(); pUtility && pUtility->m_nEditClipboardKind == 1)
        pUtility->m_nEditClipboardKind = 0;
}

// Use this instead of reading m_pCopyNode directly, which may refer to a node that has left the
// profile. A reference no longer found there empties the clipboard as a side effect, so even a
// mere query can change the state.
CProfileNodeRef CProfileView::ValidCopyNode()
{
    const CProfileNodeRef node = m_pCopyNode.Find(Profile());
    if (!node && !m_pCopyNode.IsNull())
        ClearCopyNode();
    return node;
}

int CProfileView::CanCopyNode()
{
    const CProfileNodeRef node = GetSelectedNode();
    if (!node)
        return 0;
    if (const CMSF_Profile_SectionInfo* pSection = node.Section()) {
        const quint32 dwType = pSection->m_dwSectionType;
        return dwType != SECTIONTYPE_FILE && dwType != SECTIONTYPE_DEVICE ? 1 : 0;
    }
    // A reference that is neither empty nor a section holds a part, so Part() is not null here.
    const quint32 dwType = node.Part()->m_dwPartType;
    return dwType != PARTTYPE_FILE_INFO && dwType != PARTTYPE_DEVICE_INFO && dwType != PARTTYPE_BLOCK_INFO
                   && dwType != PARTTYPE_COMM_IF_INFO
               ? 1
               : 0;
}

// Keeps a reference to the live node and makes no copy of it, hence the check in ValidCopyNode
// before later use. Which node types may be copied is not tested here; OnCommand does that through
// CanCopyNode.
void CProfileView::CopyNode()
{
    const CProfileNodeRef node = GetSelectedNode();
    if (!node)
        return;
    QTreeWidgetItem* pItem = m_wndProfileTree.currentItem();
    m_hCopyItem = pItem;
    m_pCopyNode = node;
    if (CCommonUtility* pUtility = Utility())
        pUtility->m_nEditClipboardKind = 1;
    // A pasted copy of a section opens the way the original is now.
    if (CMSF_Profile_SectionInfo* pSection = node.Section())
        pSection->m_bExpanded = pItem->isExpanded() ? 1 : 0;
}

int CProfileView::CanPasteNode()
{
    const CCommonUtility* pUtility = Utility();
    // Kind 1 means the last copy was a node. Copying cells changes the kind, so a node copied
    // earlier can no longer be pasted.
    if (!pUtility || pUtility->m_nEditClipboardKind != 1 || !m_hCopyItem || !CProfileTree::NodeOf(m_hCopyItem))
        return 0;
    const CProfileNodeRef copied = ValidCopyNode();
    QTreeWidgetItem* pTargetItem = m_wndProfileTree.currentItem();
    if (!copied || !pTargetItem || !m_wndProfileTree.ShowsCurrentProfile())
        return 0;
    const CProfileNodeRef target = CProfileTree::NodeOf(pTargetItem);
    if (const CMSF_Profile_SectionInfo* pCopiedSection = copied.Section()) {
        const quint32 dwType = pCopiedSection->m_dwSectionType;
        // A section goes onto the group of its own type, and a group is an item without a node, so
        // any target with a node is refused. The root has no node either, but fails the text
        // comparison below.
        if (target || (dwType != SECTIONTYPE_COMM_IF && dwType != SECTIONTYPE_BLOCK))
            return 0;
        return pTargetItem->text(0) == SectionTypeName(dwType) ? 1 : 0;
    }
    // The target may be the section or any part in it; both lead to the same section. A group or
    // the root gives null.
    const CMSF_Profile_SectionInfo* pSection = target.OwnSection();
    if (!pSection)
        return 0;
    return CanPastePartInto(copied.Part()->m_dwPartType, pSection->m_dwSectionType);
}

// The clipboard stays filled: the same node may be pasted again.
void CProfileView::PasteNode()
{
    if (!CanPasteNode())
        return;
    const CProfileNodeRef target = CProfileTree::NodeOf(m_wndProfileTree.currentItem());
    // The command is made by name, so its class is checked by the cast. If that fails the
    // unique_ptr frees the object; otherwise release() hands it over to Execute.
    std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), "CPasteNodeCommand"));
    auto* pPaste = dynamic_cast<CPasteNodeCommand*>(pCommand.get());
    if (!pPaste)
        return;
    // When a section is pasted the target reference is empty, because CanPasteNode accepts a group
    // alone in that case.
    pPaste->SetPasteData(m_pFrame, ValidCopyNode().Node(), target.Node());
    CommandManager::GetInstance()->Execute(pCommand.release());
}

// Answers 1 or 0 and, if an action is given, enables or disables it to match.
int CProfileView::CanDeleteNode(QAction* pUpdate)
{
    int bCan = 0;
    if (const CProfileNodeRef node = GetSelectedNode()) {
        if (const CMSF_Profile_SectionInfo* pSection = node.Section()) {
            const quint32 dwType = pSection->m_dwSectionType;
            bCan = dwType != SECTIONTYPE_FILE && dwType != SECTIONTYPE_DEVICE ? 1 : 0;
        } else {
            const CMSF_Profile_PartInfo* pPart = node.Part();
            const quint32 dwType = pPart->m_dwPartType;
            // Here the rule differs from CanCopyNode, which refuses this type outright. A part
            // with the additional label can go from a section with two parts, but not once it is
            // the only one left.
            if (dwType == PARTTYPE_DEVICE_INFO) {
                // Only the additional device-information part goes, and never the last part.
                bCan = pPart->m_pParentSection && pPart->m_pParentSection->m_arrParts.size() >= 2
                               && pPart->m_strLabel == LoadResourceString(IDS_ADDITIONAL_DEVICE_INFO)
                           ? 1
                           : 0;
            } else {
                bCan = dwType != PARTTYPE_FILE_INFO && dwType != PARTTYPE_BLOCK_INFO
                               && dwType != PARTTYPE_COMM_IF_INFO
                           ? 1
                           : 0;
            }
        }
    }
    if (pUpdate)
        pUpdate->setEnabled(bCan != 0);
    return bCan;
}

void CProfileView::DeleteNode()
{
    if (!CanDeleteNode())
        return;
    const CProfileNodeRef node = GetSelectedNode();
    const bool bSection = node.IsSection();
    const QString label = node.Label();
    const int answer = ShowQuestion({LoadResourceString(bSection ? IDS_THE_SECTION : IDS_THE_PART), label},
                                    IDS_DELETE_NODE_QUESTION, MB_YESNO | MB_ICONINFORMATION);
    // An explicit No returns the focus to the tree; any answer other than Yes leaves the profile
    // and the clipboard alone.
    if (answer == IDNO)
        m_wndProfileTree.setFocus();
    if (answer != IDYES)
        return;

    // The copied node goes with the node, or with the section that holds it.
    if (const CProfileNodeRef copied = ValidCopyNode()) {
        const bool bGoes = copied == node || (bSection && copied.IsPart() && copied.OwnSection() == node.Section());
        if (bGoes) {
            // The clipboard is emptied before the command runs, so that no reference to the
            // removed node is left behind.
            ClearCopyNode();
            if (CCommonUtility* pUtility = Utility())
                pUtility->m_nEditClipboardKind = 0;
        }
    }
    std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), "CDeleteNodeCommand"));
    auto* pDelete = dynamic_cast<CDeleteNodeCommand*>(pCommand.get());
    if (!pDelete)
        return;
    pDelete->m_pNode = node.Node();
    pDelete->m_pMainFrame = m_pFrame;
    CommandManager::GetInstance()->Execute(pCommand.release());
}

// The three types CopyTypeReference can write a reference for. A section, a group or the root has
// no part and gives 0.
int CProfileView::CanCopyTypeReference()
{
    const CMSF_Profile_PartInfo* pPart = GetSelectedNode().Part();
    if (!pPart)
        return 0;
    const quint32 dwType = pPart->m_dwPartType;
    return dwType == PARTTYPE_STRUCT || dwType == PARTTYPE_ENUM || dwType == PARTTYPE_COMMAND_ARGUMENT ? 1 : 0;
}

// "STRUCT S.P", "ENUM S.E" or, for an argument part, "S.A"; whatever the
// reference clipboard held goes.
void CProfileView::CopyTypeReference()
{
    CCommonUtility* pUtility = Utility();
    const CMSF_Profile_PartInfo* pPart = GetSelectedNode().Part();
    if (!pUtility || !pPart)
        return;
    // Cleared before the section is checked, so a part without one leaves the clipboard empty
    // instead of holding an old reference.
    pUtility->m_arrReferenceClipboard.clear();
    if (!pPart->m_pParentSection)
        return;
    // Stays empty for an argument part, which gives "S.A". No blank is added between prefix and
    // section label, so the one in "STRUCT S.P" has to come with the keyword.
    QString prefix;
    if (pPart->m_dwPartType == PARTTYPE_STRUCT)
        prefix = ReferenceKeyword::KeywordOf(ProfileInnerConst::DATAKIND_STRUCTREF);
    else if (pPart->m_dwPartType == PARTTYPE_ENUM)
        prefix = ReferenceKeyword::KeywordOf(ProfileInnerConst::DATAKIND_ENUMREF);
    pUtility->m_arrReferenceClipboard.append(prefix + pPart->m_pParentSection->m_strLabel + QLatin1Char('.')
                                             + pPart->m_strLabel);
}

// The one place that decides whether a command may run, used by the menu and again by OnCommand.
// An unknown id returns false and leaves both outputs untouched; either pointer may be null.
bool CProfileView::GetCommandState(int id, bool* pEnabled, bool* pChecked)
{
    bool bEnabled = true;
    bool bChecked = false;
    switch (id) {
    case ID_NEW_SECTION: {
        const CCommonUtility* pUtility = Utility();
        // The utility's open flag decides when there is a utility; without one, a profile being
        // present is enough.
        bEnabled = pUtility ? pUtility->m_bProfileOpen != 0 : Profile() != nullptr;
        break;
    }
    case ID_NEW_PART: {
        const CMSF_Profile_SectionInfo* pSection = GetSelectedNode().OwnSection();
        const CCommonUtility* pUtility = Utility();
        const int nKind = pUtility ? pUtility->GetDeviceModelKind() : DEVICEMODELKIND_NONE;
        // The new part goes into the section of the selected node, so a selected part counts as
        // well. A DEVICE section qualifies for tool file kinds only, and a FILE section not at
        // all.
        bEnabled = pSection
                   && (pSection->m_dwSectionType == SECTIONTYPE_COMM_IF || pSection->m_dwSectionType == SECTIONTYPE_BLOCK
                       || (pSection->m_dwSectionType == SECTIONTYPE_DEVICE && IsToolFileKind(nKind)));
        break;
    }
    case ID_NODE_PROPERTIES:
        bEnabled = !GetSelectedNode().IsNull();
        break;
    case ID_COPY_NODE:
        bEnabled = CanCopyNode() == 1;
        break;
    case ID_PASTE_NODE:
        bEnabled = CanPasteNode() == 1;
        break;
    case ID_DELETE_NODE:
        bEnabled = CanDeleteNode() == 1;
        break;
    case ID_COPY_TYPE_REFERENCE:
        bEnabled = CanCopyTypeReference() == 1;
        break;
    case ID_TREE_OPEN:
    case ID_TREE_PROPERTIES_INFO:
        break;
    default:
        // Sort commands are always enabled, and the one chosen last has the check mark. The ids
        // from 140 to 142 count as known and enabled, though OnCommand does nothing for them.
        if (id >= ID_SORT_FIRST && id <= ID_SORT_LAST)
            bChecked = id == m_nCurrSort;
        else if (id < ID_TREE_NOTHING_FIRST || id > ID_TREE_NOTHING_LAST)
            return false;
        break;
    }
    if (pEnabled)
        *pEnabled = bEnabled;
    if (pChecked)
        *pChecked = bChecked;
    return true;
}

// Covers the direct entries of this menu; separators and entries that open a submenu are passed
// over.
void CProfileView::UpdateMenuStates(QMenu* pMenu)
{
    if (!pMenu)
        return;
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator() || pAction->menu())
            continue;
        bool bEnabled = false;
        bool bChecked = false;
        // An action without data gives 0, which is no known id, so its state is left alone.
        const int id = pAction->data().toInt();
        if (!GetCommandState(id, &bEnabled, &bChecked))
            continue;
        pAction->setEnabled(bEnabled);
        if (id >= ID_SORT_FIRST && id <= ID_SORT_LAST) {
            // Set for sort entries only, so that no other entry can show a check mark.
            pAction->setCheckable(true);
            pAction->setChecked(bChecked);
        }
    }
}

// The dialogs return the focus to the tree; sorting is only remembered.
void CProfileView::OnCommand(int id)
{
    bool bEnabled = false;
    // The state is asked again and not taken from the menu, since the selection or clipboard may
    // have changed after the menu was filled.
    if (!GetCommandState(id, &bEnabled, nullptr) || !bEnabled)
        return;
    switch (id) {
    case ID_NEW_SECTION: {
        // On a group the selected node is empty, so the item's text is what tells the dialog which
        // group was current. Items of another profile supply no text.
        QTreeWidgetItem* pItem = m_wndProfileTree.ShowsCurrentProfile() ? m_wndProfileTree.currentItem() : nullptr;
        RunNewSectionDialog(window(), m_pFrame, GetSelectedNode().Node(), pItem ? pItem->text(0) : QString());
        m_wndProfileTree.setFocus();
        break;
    }
    case ID_NEW_PART:
        RunNewPartDialog(window(), m_pFrame, GetSelectedNode(), 0);
        m_wndProfileTree.setFocus();
        break;
    case ID_NODE_PROPERTIES:
        RunEditPropertyDialog(window(), m_pFrame, GetSelectedNode());
        m_wndProfileTree.setFocus();
        break;
    case ID_COPY_NODE:
        CopyNode();
        break;
    case ID_PASTE_NODE:
        PasteNode();
        break;
    case ID_DELETE_NODE:
        DeleteNode();
        break;
    case ID_COPY_TYPE_REFERENCE:
        CopyTypeReference();
        break;
    case ID_TREE_OPEN:
        ShowMessage({}, IDS_TREE_OPEN_INFO, MB_OK);
        break;
    case ID_TREE_PROPERTIES_INFO:
        ShowMessage({}, IDS_TREE_PROPERTIES_INFO, MB_OK);
        break;
    default:
        if (id >= ID_SORT_FIRST && id <= ID_SORT_LAST)
            m_nCurrSort = id;
        break;
    }
}

/*
 * Runs a profile tree whose nodes are moved by dragging, and supplies its tool tips and item
 * lookups. Mouse events start the drag and set a drop target and its half; two timers share the
 * last mouse position, one to scroll, one to open or close the item under a resting cursor.
 * Painting and dropping both ask DecideCurrentDrop, which reduces the items to kinds and texts for
 * DecideDrop. OnDrop then turns the answer into the item to land behind or under, and
 * MoveDraggedNode hands the nodes to a command that rebuilds the tree, so item pointers must be
 * dropped before it runs.
 */
#include "editor/ProfileTree.h"

#include "core/CommonUtility.h"
#include "model/DeviceModelKind.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/EditorFrame.h"
#include "editor/NodeCommands.h"
#include "model/ProfileConst.h"
#include "model/ProfileModel.h"
#include "model/RangeValue.h"
#include "platform/DisplayText.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimerEvent>
#include <QToolTip>

#include <algorithm>

namespace {

enum : unsigned {
    IDS_TIP_PART_STRUCT = 62061,
    IDS_TIP_TITLE_PART = 62062,
    IDS_TIP_TITLE_SECTION = 62063,
    IDS_TIP_NODE = 62079,
};

// Device-model kinds whose STRUCT parts show their second label in the tip.
bool ShowsLabel2(int nDeviceModelKind)
{
    return IsToolFileKind(nDeviceModelKind);
}

// The marker band: 6 pixels high, centred on the target's top or bottom edge.
constexpr int MARKER_HALF_HEIGHT = 3;
const QColor kRefusedColour(255, 48, 48);

// Looks only at which pointer the item's reference holds and does not read the node behind it.
int KindOf(const QTreeWidgetItem* hItem)
{
    const CProfileNodeRef node = CProfileTree::NodeOf(hItem);
    if (node.IsSection())
        return static_cast<int>(MSF_KIND_SECTION);
    return node.IsPart() ? static_cast<int>(MSF_KIND_PART) : static_cast<int>(DROP_NO_NODE);
}

QString TextOf(const QTreeWidgetItem* hItem)
{
    return hItem ? hItem->text(0) : QString();
}

// A top-level item has no parent item, so its place is asked of the tree. The first item, and one
// that belongs to no tree, have no previous sibling.
QTreeWidgetItem* PreviousSibling(const QTreeWidgetItem* hItem)
{
    if (!hItem)
        return nullptr;
    if (QTreeWidgetItem* pParent = hItem->parent()) {
        const int index = pParent->indexOfChild(const_cast<QTreeWidgetItem*>(hItem));
        return index > 0 ? pParent->child(index - 1) : nullptr;
    }
    QTreeWidget* pTree = hItem->treeWidget();
    const int index = pTree ? pTree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(hItem)) : -1;
    return index > 0 ? pTree->topLevelItem(index - 1) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- rules

EDROP_TARGET DecideDrop(const ST_DROP_QUERY& query)
{
    const bool bAfter = query.bInsertAbove == 0;
    // Before a node among its siblings: behind the previous sibling, or the
    // first place when the node is the first one.
    const auto before = [&](EDROP_TARGET firstPlace) {
        if (!query.bHasPrevious)
            return firstPlace;
        // A previous sibling without a node is nothing to land behind, so the drop is refused.
        return query.nPreviousKind == DROP_NO_NODE ? DROP_REFUSED : DROP_ON_PREVIOUS;
    };

    if (query.nDragKind == MSF_KIND_PART) {
        // Only the lower half of the part's own section is accepted. DropPointOf yields that half
        // for a closed or childless section; an open one with children gives its first part
        // instead, with the place before it. Either way the part lands first in its section.
        if (query.nTargetKind == MSF_KIND_SECTION)
            return query.strTarget == query.strDragParent && bAfter ? DROP_ON_DRAG_PARENT : DROP_REFUSED;
        if (query.nTargetKind == MSF_KIND_PART) {
            if (query.strTargetParent != query.strDragParent)
                return DROP_REFUSED;
            return bAfter ? DROP_ON_TARGET : before(DROP_ON_DRAG_PARENT);
        }
        return DROP_REFUSED;
    }
    if (query.nDragKind == MSF_KIND_SECTION) {
        // Here the target is the root or a group. Only the lower half of the section's own group
        // counts, and the group stays the target, which means the first place in it.
        if (query.nTargetKind == DROP_NO_NODE)
            return query.strTarget == query.strDragParent && bAfter ? DROP_ON_TARGET : DROP_REFUSED;
        if (query.nTargetKind == MSF_KIND_SECTION) {
            if (query.strTargetParent != query.strDragParent)
                return DROP_REFUSED;
            // Takes the target's parent for the first place, where the part branch takes the
            // dragged item's. The check above has found both texts equal.
            return bAfter ? DROP_ON_TARGET : before(DROP_ON_TARGET_PARENT);
        }
        return DROP_REFUSED;
    }
    // The root and the groups are never dragged.
    return DROP_REFUSED;
}

// With top 20 and bottom 40 the middle is 30: y 29 gives the place before the item, y 30 the lower
// half. For an open item with children the gap below it lies above its first child, so that child
// becomes the target.
ST_DROP_POINT DropPointOf(int y, int top, int bottom, int bExpandedWithChildren)
{
    const int middle = (top + bottom) / 2;
    if (y < middle)
        return {0, 1};
    if (bExpandedWithChildren)
        return {1, 1};
    return {0, 0};
}

// A type that is not in the list gives an empty string. FindGroupItem is given this same name, so
// the groups must be captioned with it.
QString SectionTypeName(quint32 dwSectionType)
{
    for (const auto& row : MSF_PROFILE_SECTIONTYPE_LIST) {
        if (static_cast<quint32>(row.id) == dwSectionType)
            return QString::fromLatin1(row.name);
    }
    return QString();
}

// Reads the kind and the texts out of the node itself, so the node must be live. The order of the
// values must match the placeholders of the message resource.
QString NodeToolTipText(const void* pNode, int nDeviceModelKind)
{
    if (!pNode)
        return QString();
    if (GetNodeKind(pNode) == MSF_KIND_SECTION) {
        const auto* pSection = static_cast<const CMSF_Profile_SectionInfo*>(pNode);
        return FormatResourceMessage({LoadResourceString(IDS_TIP_TITLE_SECTION),
                                      BoundedDisplayText(pSection->m_strLabel),
                                      BoundedDisplayText(pSection->m_strComment),
                                      SectionTypeName(pSection->m_dwSectionType)},
                                     IDS_TIP_NODE);
    }
    if (GetNodeKind(pNode) == MSF_KIND_PART) {
        const auto* pPart = static_cast<const CMSF_Profile_PartInfo*>(pNode);
        const QString title = LoadResourceString(IDS_TIP_TITLE_PART);
        const QString typeName = GetPartTypeName(pPart->m_dwPartType);
        // This message takes five values, the second label between label and comment; the other
        // takes four.
        if (pPart->m_dwPartType == PARTTYPE_STRUCT && ShowsLabel2(nDeviceModelKind))
            return FormatResourceMessage({title, BoundedDisplayText(pPart->m_strLabel),
                                          BoundedDisplayText(pPart->m_strLabel2),
                                          BoundedDisplayText(pPart->m_strComment), typeName},
                                         IDS_TIP_PART_STRUCT);
        return FormatResourceMessage(
            {title, BoundedDisplayText(pPart->m_strLabel), BoundedDisplayText(pPart->m_strComment), typeName},
            IDS_TIP_NODE);
    }
    return QString();
}

// ---------------------------------------------------------------- the control

CProfileTree::CProfileTree(QWidget* pParent) : QTreeWidget(pParent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // Long node texts scroll sideways rather than being cut short. The
    // width is that of the widest text seen in view: measured over a
    // thousand rows at every layout, a profile of thousands of parts took
    // longer to show than to build. A layout measures the rows in view;
    // so does every scroll, which widens the column to a wider text it
    // brings into view (an expand lays the rows out anew). A rebuild
    // starts again from the texts then in view.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Precision 0 makes Qt measure only the rows in the visible area.
    header()->setResizeContentsPrecision(0);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { GrowColumnToTextsInView(); });
    // Clearing the tree resets its model, which is where the width of the old texts is forgotten.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_nWidestSeen = 0; });
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The tree does its own dragging: a move is a command, never a change of the items.
    setDragEnabled(false);
    setAcceptDrops(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // A double-click opens a part (the pane decides); it never toggles a node.
    setExpandsOnDoubleClick(false);
    setMouseTracking(false);
}

CProfileTree::~CProfileTree()
{
    StopTimers();
    // The model and the scroll bar outlive this part of the tree: nothing
    // they report while the view takes them down may reach it.
    model()->disconnect(this);
    verticalScrollBar()->disconnect(this);
}

// Widths of 180, 240 and then 150 in view give 180, 240 and 240, so the column does not shrink
// while scrolling. A negative hint, which means nothing was measured, is passed on only while no
// width has been seen yet.
int CProfileTree::sizeHintForColumn(int column) const
{
    const int nInView = QTreeWidget::sizeHintForColumn(column);
    if (column != 0 || (nInView < 0 && m_nWidestSeen == 0))
        return nInView;
    m_nWidestSeen = std::max(m_nWidestSeen, nInView);
    return m_nWidestSeen;
}

void CProfileTree::GrowColumnToTextsInView()
{
    const int nWidth = sizeHintForColumn(0);
    if (nWidth <= header()->sectionSize(0))
        return;
    // A tree scrolled to its end (End, the wheel) stays there: the
    // horizontal scroll bar the column may now need takes its height from
    // the rows, and would hide the last one.
    QScrollBar* pVertical = verticalScrollBar();
    // Must be read before the column grows, since the new geometry can change the maximum.
    const bool bAtEnd = pVertical->value() == pVertical->maximum();
    header()->resizeSection(0, nWidth);
    // The horizontal scroll bar reaches the new end, and shows where it is
    // needed, at once, not at the next turn of the event loop.
    updateGeometries();
    QEvent layout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &layout);
    if (bAtEnd)
        pVertical->setValue(pVertical->maximum());
}

// An item without stored data gives a default reference, which is null. That is how the root and
// the groups are told from nodes.
CProfileNodeRef CProfileTree::NodeOf(const QTreeWidgetItem* hItem)
{
    return hItem ? hItem->data(0, Qt::UserRole).value<CProfileNodeRef>() : CProfileNodeRef();
}

void CProfileTree::SetNode(QTreeWidgetItem* hItem, const CProfileNodeRef& node)
{
    if (hItem)
        hItem->setData(0, Qt::UserRole, QVariant::fromValue(node));
}

QTreeWidgetItem* CProfileTree::FindGroupItem(const QString& sectionTypeName) const
{
    QTreeWidgetItem* pRoot = GetRootItem();
    for (int i = 0; pRoot && i < pRoot->childCount(); ++i) {
        if (pRoot->child(i)->text(0) == sectionTypeName)
            return pRoot->child(i);
    }
    return nullptr;
}

// Searches depth first below hStart, which is not itself compared. Nodes match by address, and a
// null pNode would match the first item that carries no node, so FindNodeItem turns null away
// beforehand.
QTreeWidgetItem* CProfileTree::FindItemByData(QTreeWidgetItem* hStart, const void* pNode) const
{
    for (int i = 0; hStart && i < hStart->childCount(); ++i) {
        QTreeWidgetItem* pChild = hStart->child(i);
        if (NodeOf(pChild) == pNode)
            return pChild;
        if (QTreeWidgetItem* pFound = FindItemByData(pChild, pNode))
            return pFound;
    }
    return nullptr;
}

// Goes from the node to its section, from the section's type to the group, and searches only that
// group. It reads the node for this, so the node must be live. It finds nothing if the type has no
// group in the tree.
QTreeWidgetItem* CProfileTree::FindNodeItem(const void* pNode) const
{
    if (!pNode)
        return nullptr;
    const CMSF_Profile_SectionInfo* pSection = nullptr;
    if (GetNodeKind(pNode) == MSF_KIND_SECTION)
        pSection = static_cast<const CMSF_Profile_SectionInfo*>(pNode);
    else if (GetNodeKind(pNode) == MSF_KIND_PART)
        pSection = static_cast<const CMSF_Profile_PartInfo*>(pNode)->m_pParentSection;
    if (!pSection)
        return nullptr;
    QTreeWidgetItem* pGroup = FindGroupItem(SectionTypeName(pSection->m_dwSectionType));
    return pGroup ? FindItemByData(pGroup, pNode) : nullptr;
}

QTreeWidgetItem* CProfileTree::GetDropTarget(QTreeWidgetItem* hItem, const QPoint& point, int& bInsertAbove) const
{
    if (!hItem)
        return nullptr;
    const QRect rect = visualItemRect(hItem);
    // The bottom is top plus height because QRect::bottom() is one less: a row at 20 of height 20
    // has bottom() 39, while the rule wants 40.
    const ST_DROP_POINT drop = DropPointOf(point.y(), rect.top(), rect.top() + rect.height(),
                                           hItem->isExpanded() && hItem->childCount() > 0);
    bInsertAbove = drop.bInsertAbove;
    return drop.bFirstChild ? hItem->child(0) : hItem;
}

// Changes nothing, so painting can ask as often as it likes. It must be asked before OnDrop
// replaces the target, because the rule is about the item under the marker.
EDROP_TARGET CProfileTree::DecideCurrentDrop() const
{
    if (!m_hDragItem || !m_hDropTarget)
        return DROP_REFUSED;
    ST_DROP_QUERY query;
    query.nDragKind = KindOf(m_hDragItem);
    query.strDragParent = TextOf(m_hDragItem->parent());
    query.nTargetKind = KindOf(m_hDropTarget);
    query.strTarget = TextOf(m_hDropTarget);
    query.strTargetParent = TextOf(m_hDropTarget->parent());
    query.bInsertAbove = m_bInsertAbove;
    const QTreeWidgetItem* pPrevious = PreviousSibling(m_hDropTarget);
    query.bHasPrevious = pPrevious != nullptr;
    query.nPreviousKind = KindOf(pPrevious);
    return DecideDrop(query);
}

// Compares addresses only, so it can be asked even when the shown profile has been freed.
bool CProfileTree::ShowsCurrentProfile() const
{
    return m_pFrame && m_pShownProfile && m_pFrame->GetCurrentProfile() == m_pShownProfile;
}

bool CProfileTree::BeginDrag(QTreeWidgetItem* hItem)
{
    if (!ShowsCurrentProfile() || KindOf(hItem) == DROP_NO_NODE)
        return false;
    m_hDragItem = hItem;
    m_bDragBegun = 1;
    setCurrentItem(hItem);
    m_bDragging = 1;
    viewport()->setCursor(Qt::BlankCursor);
    // The grab brings mouse moves outside the viewport to the tree, which OnScrollStep needs to
    // scroll at the edges. Qt lets only a visible widget grab the mouse.
    if (viewport()->isVisible())
        viewport()->grabMouse();
    // No target is known until a mouse move or a scroll step finds one; a release before that
    // moves nothing.
    m_hDropTarget = nullptr;
    m_nScrollTimer = startTimer(SCROLL_PERIOD_MS);
    return true;
}

// A zero id means that no timer runs, so the ids are cleared with the timers and a second call
// does nothing.
void CProfileTree::StopTimers()
{
    if (m_nScrollTimer) {
        killTimer(m_nScrollTimer);
        m_nScrollTimer = 0;
    }
    if (m_nHoverTimer) {
        killTimer(m_nHoverTimer);
        m_nHoverTimer = 0;
    }
}

// Takes back the timers, the mouse grab and the hidden cursor. The dragging flag and the items
// stay set, for the caller still needs them and clears them itself.
void CProfileTree::EndDrag()
{
    StopTimers();
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    viewport()->unsetCursor();
    viewport()->update();
}

// The timers and the grab go first, so that neither acts on items while the command rebuilds the
// tree. The dragging flag falls last. A refused drop scrolls back to the dragged item.
void CProfileTree::FinishDrop(bool bAccepted)
{
    EndDrag();
    if (bAccepted && m_hDropTarget) {
        MoveDraggedNode();
    } else if (!bAccepted) {
        scrollToItem(m_hDragItem);
        viewport()->update();
    }
    m_bDragging = 0;
}

int CProfileTree::MoveDraggedNode()
{
    // Dropping an item behind itself is no move. This also happens by way of the previous sibling:
    // with B dragged to the upper half of C in A, B, C, OnDrop makes B the target.
    if (!m_hDragItem || !m_hDropTarget || m_hDragItem == m_hDropTarget)
        return 0;
    // The nodes are taken out while the items still exist. A group carries no node, so a section
    // moved to the first place of its group gives a null pTarget.
    void* pNode = NodeOf(m_hDragItem).Node();
    void* pTarget = NodeOf(m_hDropTarget).Node();
    // The command rebuilds the tree: no item of the drag survives it.
    m_hDragItem = nullptr;
    m_hDropTarget = nullptr;
    // Holds back painting until the rebuilt tree is complete.
    setUpdatesEnabled(false);
    auto* pCommand = dynamic_cast<CMoveNodeCommand*>(CreateCommand(GetCommandRegistry(), "CMoveNodeCommand"));
    if (pCommand) {
        pCommand->SetMoveData(m_pFrame, pNode, pTarget);
        CommandManager::GetInstance()->Execute(pCommand);
    }
    setUpdatesEnabled(true);
    viewport()->update();
    // 1 says that a command was made and handed on, not that it moved anything.
    return pCommand ? 1 : 0;
}

// Stores target and half together, since painting and the drop rule read both. A null target
// removes the marker at the next paint.
void CProfileTree::UpdateDropTarget(QTreeWidgetItem* hTarget, int bInsertAbove)
{
    m_hDropTarget = hTarget;
    m_bInsertAbove = bInsertAbove;
    if (hTarget)
        scrollToItem(hTarget);
    viewport()->update();
}

void CProfileTree::OnHoverTimer()
{
    // Qt timers repeat, so this one is stopped at its first tick. Otherwise a resting cursor would
    // open and close the item every second.
    if (m_nHoverTimer) {
        killTimer(m_nHoverTimer);
        m_nHoverTimer = 0;
    }
    QTreeWidgetItem* pItem = itemAt(m_ptLastMouse);
    if (!pItem)
        return;
    pItem->setExpanded(!pItem->isExpanded());
    int bInsertAbove = 0;
    // Opening or closing the item moves the places around it. With the cursor in its lower half,
    // an item just opened gives its first child as the target, and one just closed gives itself.
    QTreeWidgetItem* pTarget = GetDropTarget(pItem, m_ptLastMouse, bInsertAbove);
    UpdateDropTarget(pTarget, bInsertAbove);
}

// Runs on every tick of the scroll timer with the last known mouse position. Over an item it only
// follows a change of target, as when the rows have moved under a resting cursor.
void CProfileTree::OnScrollStep(const QPoint& cursor)
{
    QTreeWidgetItem* pItem = viewport()->rect().contains(cursor) ? itemAt(cursor) : nullptr;
    if (pItem) {
        int bInsertAbove = 0;
        QTreeWidgetItem* pTarget = GetDropTarget(pItem, cursor, bInsertAbove);
        if (pTarget != m_hDropTarget)
            UpdateDropTarget(pTarget, bInsertAbove);
        return;
    }
    QScrollBar* pVertical = verticalScrollBar();
    QTreeWidgetItem* pFirst = itemAt(QPoint(1, 1));
    QTreeWidgetItem* pCandidate = nullptr;
    if (cursor.y() < -5 && pVertical->value() > 0) {
        pCandidate = pFirst ? itemAbove(pFirst) : nullptr;
    } else if (cursor.y() > viewport()->height() + 5 && pVertical->value() < pVertical->maximum() && pFirst) {
        // Rows are taken to be as high as the first one. A viewport of 200 with rows of 20 fits
        // 10, so ten steps down from the first visible row reach the first row below the view.
        // Bringing it into view scrolls by about one row. If the rows end earlier, the candidate
        // is null and nothing scrolls.
        const int rowHeight = visualItemRect(pFirst).height();
        const int nFit = rowHeight > 0 ? viewport()->height() / rowHeight : 0;
        pCandidate = nFit > 0 ? pFirst : nullptr;
        for (int i = 0; pCandidate && i < nFit; ++i)
            pCandidate = itemBelow(pCandidate);
    }
    if (pCandidate) {
        scrollToItem(pCandidate);
        int bInsertAbove = 0;
        // The cursor is outside the viewport here, so scrolling up gives the place before the
        // candidate, and scrolling down its lower half.
        QTreeWidgetItem* pTarget = GetDropTarget(pCandidate, cursor, bInsertAbove);
        UpdateDropTarget(pTarget, bInsertAbove);
    }
    // Sideways scrolling has no margin of 5 pixels, and can happen in the same step as scrolling
    // up or down.
    QScrollBar* pHorizontal = horizontalScrollBar();
    if (cursor.x() < 0 && pHorizontal->value() > 0)
        pHorizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (cursor.x() > viewport()->width() && pHorizontal->value() < pHorizontal->maximum())
        pHorizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void CProfileTree::OnDrop()
{
    if (!m_hDragItem || !m_hDropTarget) {
        EndDrag();
        scrollToItem(m_hDragItem);
        viewport()->update();
        m_bDragging = 0;
        return;
    }
    // The move takes one target node and no half, so a place before an item has to be restated.
    // With C dragged to the upper half of B in A, B, C, the target becomes A and C lands behind
    // it.
    const EDROP_TARGET decision = DecideCurrentDrop();
    switch (decision) {
    case DROP_ON_PREVIOUS:
        m_hDropTarget = PreviousSibling(m_hDropTarget);
        break;
    case DROP_ON_DRAG_PARENT:
        m_hDropTarget = m_hDragItem->parent();
        break;
    case DROP_ON_TARGET_PARENT:
        m_hDropTarget = m_hDropTarget->parent();
        break;
    case DROP_ON_TARGET:
    case DROP_REFUSED:
        break;
    }
    FinishDrop(decision != DROP_REFUSED);
}

void CProfileTree::mousePressEvent(QMouseEvent* pEvent)
{
    m_hPressItem = nullptr;
    if (pEvent->button() == Qt::LeftButton && !m_bDragging) {
        m_hPressItem = itemAt(pEvent->position().toPoint());
        m_ptPress = pEvent->position().toPoint();
    }
    QTreeWidget::mousePressEvent(pEvent);
}

void CProfileTree::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint point = pEvent->position().toPoint();
    if (m_nHoverTimer) {
        killTimer(m_nHoverTimer);
        m_nHoverTimer = 0;
    }
    // A small tremor during a click stays below the start distance and remains a click. The
    // remembered item is cleared at the first attempt, so one press tries to begin a drag only
    // once.
    if (!m_bDragging && m_hPressItem && (pEvent->buttons() & Qt::LeftButton)
        && (point - m_ptPress).manhattanLength() >= QApplication::startDragDistance()) {
        QTreeWidgetItem* pItem = m_hPressItem;
        m_hPressItem = nullptr;
        // The root and the groups stay where they are; pressing on them
        // starts nothing.
        if (!BeginDrag(pItem))
            return;
    }
    if (!m_bDragging) {
        QTreeWidget::mouseMoveEvent(pEvent);
        return;
    }
    // The hover timer was stopped above and starts anew with each move of a drag, so it fires only
    // after the mouse has rested for the whole delay.
    m_nHoverTimer = startTimer(HOVER_DELAY_MS);
    m_ptLastMouse = point;
    // Off the items the last target stays, with its marker, and a release there drops on it.
    if (QTreeWidgetItem* pItem = itemAt(point)) {
        int bInsertAbove = 0;
        QTreeWidgetItem* pTarget = GetDropTarget(pItem, point, bInsertAbove);
        if (pTarget != m_hDropTarget || bInsertAbove != m_bInsertAbove)
            UpdateDropTarget(pTarget, bInsertAbove);
    }
}

void CProfileTree::mouseReleaseEvent(QMouseEvent* pEvent)
{
    m_hPressItem = nullptr;
    // The release that ends a drag is kept from the base class, which would take it for the end of
    // a click.
    if (pEvent->button() == Qt::LeftButton && m_bDragging) {
        OnDrop();
        m_bDragBegun = 0;
        return;
    }
    m_bDragBegun = 0;
    QTreeWidget::mouseReleaseEvent(pEvent);
}

void CProfileTree::timerEvent(QTimerEvent* pEvent)
{
    if (m_nHoverTimer && pEvent->timerId() == m_nHoverTimer) {
        OnHoverTimer();
        return;
    }
    if (m_nScrollTimer && pEvent->timerId() == m_nScrollTimer) {
        if (m_bDragging)
            OnScrollStep(m_ptLastMouse);
        return;
    }
    // The base class runs timers of its own, so ids not known here must reach it.
    QTreeWidget::timerEvent(pEvent);
}

void CProfileTree::paintEvent(QPaintEvent* pEvent)
{
    QTreeWidget::paintEvent(pEvent);
    // The dragged item under the cursor gets no marker, as dropping it on itself moves nothing.
    if (!m_bDragging || !m_hDropTarget || m_hDropTarget == m_hDragItem)
        return;
    QPainter painter(viewport());
    const QRect rect = visualItemRect(m_hDropTarget);
    QColor highlight = palette().color(QPalette::Highlight);
    highlight.setAlpha(60);
    painter.fillRect(rect, highlight);
    DrawDropMarker(painter, rect, DecideCurrentDrop() != DROP_REFUSED);
}

void CProfileTree::DrawDropMarker(QPainter& painter, const QRect& rect, bool bPermitted) const
{
    // With the edge at 40 the band runs from 37 to 43. Its right end follows the viewport and not
    // the text, so short rows get a full-width marker too.
    const int edge = m_bInsertAbove ? rect.top() : rect.top() + rect.height();
    const int top = edge - MARKER_HALF_HEIGHT;
    const int bottom = edge + MARKER_HALF_HEIGHT;
    int left = rect.left();
    const int right = viewport()->width() - 3;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Draws two stepped posts joined by a double line. It captures left by reference, so the shift
    // by 6 for a refused drop moves the band clear of the cross.
    const auto posts = [&](const QPen& pen) {
        painter.setPen(pen);
        painter.drawLine(left, bottom, left, top);
        painter.drawLine(left + 1, bottom - 1, left + 1, top + 1);
        painter.drawLine(left + 2, bottom - 2, right - 1, bottom - 2);
        painter.drawLine(left + 2, bottom - 3, right - 1, bottom - 3);
        painter.drawLine(right - 1, bottom - 1, right - 1, top + 1);
        painter.drawLine(right, bottom, right, top);
    };
    if (bPermitted) {
        posts(QPen(Qt::black, 1, Qt::SolidLine));
    } else {
        // A cross at the left end, then the band dotted.
        painter.setPen(QPen(kRefusedColour, 2, Qt::SolidLine));
        painter.drawLine(left - 3, top - 3, left + 3, bottom + 3);
        painter.drawLine(left - 3, bottom + 3, left + 3, top - 3);
        left += 6;
        posts(QPen(kRefusedColour, 1, Qt::DotLine));
    }
    painter.restore();
}

bool CProfileTree::viewportEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::ToolTip) {
        auto* pHelp = static_cast<QHelpEvent*>(pEvent);
        // Without an item the reference is null and the text empty, which hides the tip. So pItem
        // is set whenever a tip is shown.
        QTreeWidgetItem* pItem = ShowsCurrentProfile() ? itemAt(pHelp->pos()) : nullptr;
        CCommonUtility* pUtility = m_pFrame ? m_pFrame->GetCommonUtility() : nullptr;
        m_strTipText = NodeToolTipText(NodeOf(pItem).Node(), pUtility ? pUtility->GetDeviceModelKind() : 0);
        if (m_strTipText.isEmpty()) {
            QToolTip::hideText();
            pEvent->ignore();
        } else {
            // Qt hides the tip once the mouse leaves the given rectangle, here the item's row.
            QToolTip::showText(pHelp->globalPos(), m_strTipText, viewport(), visualItemRect(pItem));
        }
        return true;
    }
    return QTreeWidget::viewportEvent(pEvent);
}

#pragma once
// The tree control of the profile pane: sections and parts are moved by
// dragging them, with a drop marker that shows where the node would land
// and whether it may, automatic scrolling at the edges and opening of nodes
// by hovering; the move itself is an undoable command. It also shows a
// node's label, comment and type as a tool tip and finds the items of
// groups and nodes for the pane and the commands.
//
// The pane builds the content: the root and the groups carry no data, a
// section's or part's item carries the model object (NodeOf).

#include "editor/ProfileNodeRef.h"

#include <QPoint>
#include <QString>
#include <QTreeWidget>

class IEditorFrame;
class QRect;
class QPainter;

// Where a dragged node lands for a given drop target; the same rule decides
// the drop and the colour of the marker, so a drop lands where a permitted
// marker showed it and nothing happens where a refused one showed.
enum EDROP_TARGET {
    DROP_REFUSED,
    DROP_ON_TARGET,         // behind the target item
    DROP_ON_PREVIOUS,       // behind the target's previous sibling
    DROP_ON_DRAG_PARENT,    // first place under the dragged item's parent
    DROP_ON_TARGET_PARENT,  // first place under the target's parent (a group)
};

// Kind of a tree item's node: MSF_KIND_SECTION, MSF_KIND_PART, or none for
// the root and the groups.
enum : int { DROP_NO_NODE = -1 };

// What the drop rule looks at. Texts compare exactly.
struct ST_DROP_QUERY {
    int nDragKind = DROP_NO_NODE;    // the dragged node (S)
    QString strDragParent;           // text of its parent item (P)
    int nTargetKind = DROP_NO_NODE;  // node of the drop target (D)
    QString strTarget;               // text of the target item (T)
    QString strTargetParent;         // text of the target's parent item (Q)
    int bInsertAbove = 0;            // before the target (upper half), else after it
    int bHasPrevious = 0;            // the target has a previous sibling
    int nPreviousKind = DROP_NO_NODE;
};

EDROP_TARGET DecideDrop(const ST_DROP_QUERY& query);

// The drop target under a point of an item's rectangle (top and bottom as
// exclusive bounds): the item itself before or after, or, for the lower half
// of an expanded item with children, its first child before.
struct ST_DROP_POINT {
    int bFirstChild = 0;
    int bInsertAbove = 0;
};
ST_DROP_POINT DropPointOf(int y, int top, int bottom, int bExpandedWithChildren);

// Texts of the profile model the tree shows.
QString SectionTypeName(quint32 dwSectionType);
// The tool tip of a section or part node; empty for anything else.
// nDeviceModelKind is the kind of the first loaded device-model plug-in.
QString NodeToolTipText(const void* pNode, int nDeviceModelKind);

class CProfileTree : public QTreeWidget
{
    Q_OBJECT

public:
    // Timer periods of a drag.
    static constexpr int SCROLL_PERIOD_MS = 25;
    static constexpr int HOVER_DELAY_MS = 1000;

    explicit CProfileTree(QWidget* pParent = nullptr);
    ~CProfileTree() override;

    // The frame the move command reports to and the plug-ins are read from.
    void SetFrame(IEditorFrame* pFrame) { m_pFrame = pFrame; }
    IEditorFrame* GetFrame() const { return m_pFrame; }
    // The profile the items were built from. Their nodes are read only while
    // it is still the frame's current profile: a closed profile's items
    // point at freed nodes until the next rebuild.
    void SetShownProfile(const void* pProfile) { m_pShownProfile = pProfile; }
    bool ShowsCurrentProfile() const;

    // The section or part of an item; null for the root, a group or no item.
    static CProfileNodeRef NodeOf(const QTreeWidgetItem* hItem);
    static void SetNode(QTreeWidgetItem* hItem, const CProfileNodeRef& node);

    QTreeWidgetItem* GetRootItem() const { return topLevelItem(0); }
    QTreeWidgetItem* FindGroupItem(const QString& sectionTypeName) const;
    QTreeWidgetItem* FindItemByData(QTreeWidgetItem* hStart, const void* pNode) const;
    QTreeWidgetItem* FindNodeItem(const void* pNode) const;

    // The drop target at a point of the viewport for an item, and its position.
    QTreeWidgetItem* GetDropTarget(QTreeWidgetItem* hItem, const QPoint& point, int& bInsertAbove) const;
    // The drop rule for the dragged item and the current drop target.
    EDROP_TARGET DecideCurrentDrop() const;

    bool IsDragging() const { return m_bDragging != 0; }
    QTreeWidgetItem* GetDragItem() const { return m_hDragItem; }
    QTreeWidgetItem* GetDropTargetItem() const { return m_hDropTarget; }
    int IsInsertAbove() const { return m_bInsertAbove; }
    int GetScrollTimer() const { return m_nScrollTimer; }
    int GetHoverTimer() const { return m_nHoverTimer; }

    // Begins dragging the item; false for the root, a group or no item.
    bool BeginDrag(QTreeWidgetItem* hItem);
    void EndDrag();
    void FinishDrop(bool bAccepted);
    int MoveDraggedNode();
    // The hover step of a drag: opens or closes the item under the last mouse position.
    void OnHoverTimer();
    // One auto-scroll step at the cursor position (viewport coordinates).
    void OnScrollStep(const QPoint& cursor);

    // The marker band around a target's rectangle, and its drawing.
    void DrawDropMarker(QPainter& painter, const QRect& rect, bool bPermitted) const;

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void timerEvent(QTimerEvent* pEvent) override;
    bool viewportEvent(QEvent* pEvent) override;
    // The width of the widest text seen in view since the items were last
    // built, never less than that of the texts in view now.
    int sizeHintForColumn(int column) const override;

private:
    // Widens the column to a text that scrolled into view wider than any
    // seen before; only the rows in view are measured.
    void GrowColumnToTextsInView();
    void UpdateDropTarget(QTreeWidgetItem* hTarget, int bInsertAbove);
    void StopTimers();
    void OnDrop();

    int m_bDragging = 0;
    QTreeWidgetItem* m_hDragItem = nullptr;
    int m_bInsertAbove = 0;
    QTreeWidgetItem* m_hDropTarget = nullptr;
    int m_nScrollTimer = 0;
    int m_nHoverTimer = 0;
    QPoint m_ptLastMouse;
    QString m_strTipText;
    int m_bDragBegun = 0;

    IEditorFrame* m_pFrame = nullptr;
    const void* m_pShownProfile = nullptr;
    // Where the left button went down on an item that may be dragged.
    QTreeWidgetItem* m_hPressItem = nullptr;
    QPoint m_ptPress;
    // The widest text seen in view since the items were last built.
    mutable int m_nWidestSeen = 0;
};

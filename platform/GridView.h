#pragma once
// The Qt item-view side of CGrid: a table model over the grid's scrolling
// cells, the table view that turns mouse and keys into grid events, and
// the two header strips and the corner that paint the fixed cells, so they
// stay in place while the cells scroll. Nothing here keeps state of its
// own beyond what painting and mouse tracking need; the cells live in CGrid.

#include "platform/Grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include <array>

class CGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit CGridModel(CGrid& grid, QObject* pParent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int nRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The grid changes its cells itself and announces it through these.
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    void BeginInsertRows(int nFirst, int nLast) { beginInsertRows(QModelIndex(), nFirst, nLast); }
    void EndInsertRows() { endInsertRows(); }
    void BeginRemoveRows(int nFirst, int nLast) { beginRemoveRows(QModelIndex(), nFirst, nLast); }
    void EndRemoveRows() { endRemoveRows(); }
    void BeginInsertColumns(int nFirst, int nLast) { beginInsertColumns(QModelIndex(), nFirst, nLast); }
    void EndInsertColumns() { endInsertColumns(); }
    void BeginRemoveColumns(int nFirst, int nLast) { beginRemoveColumns(QModelIndex(), nFirst, nLast); }
    void EndRemoveColumns() { endRemoveColumns(); }

private:
    CGrid& m_grid;
};

// Paints one scrolling cell through the grid's common cell painter.
class CGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    CGridDelegate(CGrid& grid, QObject* pParent);
    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CGrid& m_grid;
};

// A header strip: the fixed rows above the scrolling columns (horizontal)
// or the fixed columns left of the scrolling rows (vertical). Its sections
// are the scrolling columns or rows, so user resizing works on them.
class CGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    CGridHeader(CGrid& grid, Qt::Orientation orientation, QWidget* pParent);

protected:
    void paintSection(QPainter* pPainter, const QRect& rect, int nLogicalIndex) const override;

private:
    CGrid& m_grid;
};

// The fixed cells where the fixed rows and the fixed columns meet.
class CGridCorner : public QWidget
{
    Q_OBJECT

public:
    CGridCorner(CGrid& grid, QWidget* pParent);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;

private:
    CGrid& m_grid;
};

class CGridView : public QTableView
{
    Q_OBJECT

public:
    explicit CGridView(CGrid& grid);

    // Fixed-cell geometry: offsets inside the header strips and corner.
    int FixedRowTop(int nRow) const;
    int FixedColLeft(int nCol) const;
    int FixedHeight() const;
    int FixedWidth() const;

    // Rectangle of any cell (merged range for fixed cells) in the
    // coordinates of the widget that shows it; that widget is returned.
    QWidget* CellRectIn(int nRow, int nCol, QRect& rc) const;
    // Cell under a point of one of the widgets above.
    void CellAtPoint(const QWidget* pWidget, const QPoint& pt, int& nRow, int& nCol) const;

    // Paints one cell, fixed or scrolling; merged fixed cells get the
    // merged rectangle.
    void PaintCell(QPainter* pPainter, const QRect& rc, int nRow, int nCol, bool bSelected, bool bCurrent) const;
    QRect CellButtonRect(const QRect& rcCell) const;
    bool HasAlwaysButton(int nRow, int nCol) const;
    // The cell's button is a "..." button rather than a list's arrow.
    bool HasEllipsisButton(int nRow, int nCol) const;
    // Where the cell's picture is painted; empty when it has none.
    QRect PictureRect(const QRect& rcCell, int nRow, int nCol) const;

    void SyncSelection();
    void UpdateFixedGeometry();
    void RepaintFixed();
    void RepaintAll();
    void ScrollToCell(int nRow, int nCol);
    void PlaceEditor();
    void FixedMousePress(QMouseEvent* pEvent, QWidget* pFrom);
    void SetMouseCell(int nRow, int nCol);
    bool MoveFocus(bool bNext) { return focusNextPrevChild(bNext); }
    void RefreshGeometry() { updateGeometries(); }

    CGridHeader* m_pTopHeader = nullptr;
    CGridHeader* m_pLeftHeader = nullptr;
    CGridCorner* m_pCorner = nullptr;

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    bool focusNextPrevChild(bool bNext) override;
    void leaveEvent(QEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void updateGeometries() override;
    void updateEditorGeometries() override;

private:
    // The steps of PaintCell. A highlighted cell shows the selection's
    // colours over its own.
    void CellColours(const CGrid::SCellStyle& cell, bool bFixed, bool bHighlighted, QColor& back, QColor& fore) const;
    // Each returns the rectangle it painted in.
    QRect PaintCellButton(QPainter* pPainter, const QRect& rc, int nRow, int nCol) const;
    QRect PaintCheckBox(QPainter* pPainter, const QRect& rcContent, const CGrid::SCellStyle& cell, bool bAlone) const;
    static void PaintCellText(QPainter* pPainter, const QRect& rcContent, const QString& strText, int nAlignment,
                              const QColor& fore);
    static void PaintBorders(QPainter* pPainter, const QRect& rc, const CGrid::SCellStyle& cell);
    void PaintCurrentFrame(QPainter* pPainter, const QRect& rc) const;

    void EmitMouseDown(QMouseEvent* pEvent, const QWidget* pFrom);
    // The current cell and the far corner of the selected block.
    std::array<int, 4> Cursor() const;
    bool IsSelected(int nRow, int nCol) const;
    void MoveCursorBy(int nRows, int nCols, bool bExtend, bool bToEdge);
    void OnSectionResized(Qt::Orientation orientation, int nLogical, int nNewSize);

    CGrid& m_grid;
    bool m_bDragging = false;
};

// Windows virtual-key code and shift state of a key event; 0 for keys
// that have no code the owners look at.
short VirtualKeyOf(const QKeyEvent* pEvent);
short ShiftStateOf(Qt::KeyboardModifiers modifiers);

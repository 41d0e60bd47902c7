/*
 * Draws a CGrid through a QTableView and turns mouse and key input into calls on that grid. The
 * grid numbers fixed and scrolling cells together, while the Qt model, view and headers count just
 * the scrolling ones, so indexes shift by m_nFixedRows and m_nFixedCols wherever the two meet. The
 * headers and a corner widget draw the fixed cells, the delegate draws the scrolling ones, and all
 * of them end in PaintCell. For input, CellAtPoint finds the grid cell, and a press is reported to
 * the owner before the view moves the cursor or starts an edit. Cursor, selection, editor and the
 * cell under the mouse are the grid's state; SyncSelection copies cursor and selection into Qt's
 * selection model.
 */
#include "platform/GridView.h"

#include "platform/GridEditor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <utility>

namespace {

// PaintCell and PictureRect share this padding, so a change moves the drawn picture and its click
// area together.
constexpr int kTextPadding = 3;
// An upper limit: CellButtonRect narrows the button in a cell that is slimmer than this.
constexpr int kButtonWidth = 16;
constexpr int kCurrentFrameWidth = 2;

// Red sits in the lowest byte: 0x0000FF gives pure red and 0xFF0000 pure blue. The top byte is
// ignored.
QColor FromBgr(quint32 nBgr)
{
    return QColor(int(nBgr & 0xFF), int((nBgr >> 8) & 0xFF), int((nBgr >> 16) & 0xFF));
}

// Codes run through the three vertical positions before the horizontal one changes: code 5 gives 5
// / 3 = 1, centred across, and 5 % 3 = 2, at the bottom. A code outside the range means "by
// content": numbers to the right, other text to the left, both centred vertically.
Qt::Alignment AlignmentFlags(int nCode, bool bNumber)
{
    if (nCode < 0 || nCode > CGrid::eAlignRightBottom)
        return (bNumber ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[nCode / 3] | vertical[nCode % 3];
}

}  // namespace

// Returns 0 for a key without a code, such as punctuation, and keyPressEvent then does not report
// it to the owner. Return and Enter share a code, and so do Tab and Backtab, so the owner can tell
// the latter two apart by the shift state alone.
short VirtualKeyOf(const QKeyEvent* pEvent)
{
    static const struct {
        int nQtKey;
        short nCode;
    } table[] = {
        {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},     {Qt::Key_Backtab, 0x09}, {Qt::Key_Return, 0x0D},
        {Qt::Key_Enter, 0x0D},     {Qt::Key_Shift, 0x10},   {Qt::Key_Control, 0x11}, {Qt::Key_Alt, 0x12},
        {Qt::Key_Escape, 0x1B},    {Qt::Key_Space, 0x20},   {Qt::Key_PageUp, 0x21},  {Qt::Key_PageDown, 0x22},
        {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},    {Qt::Key_Left, 0x25},    {Qt::Key_Up, 0x26},
        {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},    {Qt::Key_Insert, 0x2D},  {Qt::Key_Delete, 0x2E},
    };
    const int nKey = pEvent->key();
    for (const auto& entry : table)
        if (entry.nQtKey == nKey)
            return entry.nCode;
    // Letters and digits share their codes with the key codes.
    if ((nKey >= Qt::Key_A && nKey <= Qt::Key_Z) || (nKey >= Qt::Key_0 && nKey <= Qt::Key_9))
        return short(nKey);
    // Relies on Qt numbering the function keys in sequence: F5 gives 0x70 + 4 = 0x74.
    if (nKey >= Qt::Key_F1 && nKey <= Qt::Key_F12)
        return short(0x70 + (nKey - Qt::Key_F1));
    return 0;
}

// The modifiers are separate bits that add up: Shift with Alt gives 1 + 4 = 5. Other modifiers,
// such as Meta, leave no trace.
short ShiftStateOf(Qt::KeyboardModifiers modifiers)
{
    short nShift = 0;
    if (modifiers & Qt::ShiftModifier)
        nShift |= 1;
    if (modifiers & Qt::ControlModifier)
        nShift |= 2;
    if (modifiers & Qt::AltModifier)
        nShift |= 4;
    return nShift;
}

// ---- model -----------------------------------------------------------------

CGridModel::CGridModel(CGrid& grid, QObject* pParent)
    : QAbstractTableModel(pParent)
    , m_grid(grid)
{
}

// Counts the scrolling rows: 10 rows with 2 fixed give 8. A valid parent gets 0 because cells of a
// table have no children, and the lower bound of 0 covers a grid with more fixed rows than rows.
int CGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_grid.Rows() - m_grid.m_nFixedRows);
}

int CGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_grid.Cols() - m_grid.m_nFixedCols);
}

// Shifts the model index to the grid's numbering first: with one fixed row, model row 0 is grid
// row 1. The delegate paints straight from the grid, so these values serve other users of the
// model.
QVariant CGridModel::data(const QModelIndex& index, int nRole) const
{
    const int nRow = index.row() + m_grid.m_nFixedRows;
    const int nCol = index.column() + m_grid.m_nFixedCols;
    if (!m_grid.IsCell(nRow, nCol))
        return QVariant();
    if (nRole == Qt::DisplayRole || nRole == Qt::EditRole)
        return m_grid.CellDisplayText(nRow, nCol);
    // Any state other than eChecked is reported as unchecked; there is no partial state.
    if (nRole == Qt::CheckStateRole && m_grid.IsCheckCell(nRow, nCol))
        return m_grid.CellStyle(nRow, nCol).nChecked == CGrid::eChecked ? Qt::Checked : Qt::Unchecked;
    return QVariant();
}

// Selectable is needed for the block that SyncSelection puts into the selection model to count as
// selected, and so to be highlighted by the delegate.
Qt::ItemFlags CGridModel::flags(const QModelIndex& index) const
{
    // The grid opens its own editor; the view must never open one.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---- delegate, headers, corner ---------------------------------------------------

CGridDelegate::CGridDelegate(CGrid& grid, QObject* pParent)
    : QStyledItemDelegate(pParent)
    , m_grid(grid)
{
}

// The two marks have different sources: selected comes from Qt's selection model, as SyncSelection
// last filled it, and current straight from the grid's cursor. The base class is not called, so
// nothing of the standard item look is drawn.
void CGridDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int nRow = index.row() + m_grid.m_nFixedRows;
    const int nCol = index.column() + m_grid.m_nFixedCols;
    m_grid.m_pView->PaintCell(pPainter, option.rect, nRow, nCol, option.state & QStyle::State_Selected,
                              nRow == m_grid.m_nRow && nCol == m_grid.m_nCol);
}

CGridHeader::CGridHeader(CGrid& grid, Qt::Orientation orientation, QWidget* pParent)
    : QHeaderView(orientation, pParent)
    , m_grid(grid)
{
    // Presses are taken from the header's viewport by the view's event filter, so the header's own
    // click handling stays off.
    setSectionsClickable(false);
    setHighlightSections(false);
    // The style's default minimum would otherwise keep narrow rows and columns wider than the grid
    // wants them.
    setMinimumSectionSize(1);
    setSectionResizeMode(QHeaderView::Fixed);
    // Moves without a pressed button must arrive too, or the grid's mouse cell would not follow
    // the pointer over the header.
    viewport()->setMouseTracking(true);
}

// One header section crosses all the fixed rows (or columns), so each call paints a strip of
// cells. With two fixed rows and one fixed column, section 3 of the top header paints cells (0, 4)
// and (1, 4).
void CGridHeader::paintSection(QPainter* pPainter, const QRect& rect, int nLogicalIndex) const
{
    const CGridView& view = *m_grid.m_pView;
    const bool bTop = orientation() == Qt::Horizontal;
    const int nCount = bTop ? m_grid.m_nFixedRows : m_grid.m_nFixedCols;
    for (int i = 0; i < nCount; ++i) {
        const int nRow = bTop ? i : nLogicalIndex + m_grid.m_nFixedRows;
        const int nCol = bTop ? nLogicalIndex + m_grid.m_nFixedCols : i;
        int nRow1, nCol1, nRow2, nCol2;
        m_grid.GetMergedRange(nRow, nCol, nRow1, nCol1, nRow2, nCol2);
        // A range that runs along this section is painted once; one that
        // runs across sections is painted by each, clipped to its part.
        if ((bTop && nRow != nRow1) || (!bTop && nCol != nCol1))
            continue;
        // CellRectIn returns the rectangle of the whole merged range, which can reach into
        // neighbouring sections; hence the clip to this section.
        QRect rc;
        view.CellRectIn(nRow, nCol, rc);
        pPainter->save();
        pPainter->setClipRect(rect, Qt::IntersectClip);
        // The range's first cell supplies the text and style, laid out over the full range. Each
        // section thus draws its own slice of the same image, and the slices fit together.
        view.PaintCell(pPainter, rc, nRow1, nCol1, false, false);
        pPainter->restore();
    }
}

CGridCorner::CGridCorner(CGrid& grid, QWidget* pParent)
    : QWidget(pParent)
    , m_grid(grid)
{
    setMouseTracking(true);
}

// A merged range is painted once, at its first cell, because CellRectIn already covers the whole
// range; painting from the other cells too would just repeat it.
void CGridCorner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int r = 0; r < m_grid.m_nFixedRows; ++r) {
        for (int c = 0; c < m_grid.m_nFixedCols; ++c) {
            int nRow1, nCol1, nRow2, nCol2;
            m_grid.GetMergedRange(r, c, nRow1, nCol1, nRow2, nCol2);
            if (r != nRow1 || c != nCol1)
                continue;
            QRect rc;
            m_grid.m_pView->CellRectIn(r, c, rc);
            m_grid.m_pView->PaintCell(&painter, rc, r, c, false, false);
        }
    }
}

// The corner is a widget of its own and gets its presses directly, while those on the headers come
// in through the view's eventFilter. Both end in FixedMousePress and so behave alike.
void CGridCorner::mousePressEvent(QMouseEvent* pEvent)
{
    m_grid.m_pView->FixedMousePress(pEvent, this);
}

void CGridCorner::mouseMoveEvent(QMouseEvent* pEvent)
{
    int nRow, nCol;
    m_grid.m_pView->CellAtPoint(this, pEvent->position().toPoint(), nRow, nCol);
    m_grid.m_pView->SetMouseCell(nRow, nCol);
}

void CGridCorner::leaveEvent(QEvent*)
{
    m_grid.m_pView->SetMouseCell(-1, -1);
}

// ---- view ------------------------------------------------------------------

CGridView::CGridView(CGrid& grid)
    : QTableView(&grid)
    , m_grid(grid)
{
    m_pTopHeader = new CGridHeader(grid, Qt::Horizontal, this);
    m_pLeftHeader = new CGridHeader(grid, Qt::Vertical, this);
    setHorizontalHeader(m_pTopHeader);
    setVerticalHeader(m_pLeftHeader);
    setItemDelegate(new CGridDelegate(grid, this));
    // Selection, editing and keys are the grid's own; the view only shows them.
    setSelectionMode(QAbstractItemView::NoSelection);
    // With no edit triggers, an edit starts just where the handlers below call the grid's
    // BeginEdit.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Cell stepping by Tab is done in focusNextPrevChild. With Qt's version off, the base class
    // call made there moves the focus to another widget instead of to another cell.
    setTabKeyNavigation(false);
    // Qt's own corner button would take up the place where m_pCorner is laid out.
    setCornerButtonEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    viewport()->setMouseTracking(true);
    // Installed after both headers exist, since eventFilter reads both pointers. Going from a
    // viewport to a header does not leave the view as a whole, so each viewport has to be watched
    // for its own leave event.
    viewport()->installEventFilter(this);
    m_pTopHeader->viewport()->installEventFilter(this);
    m_pLeftHeader->viewport()->installEventFilter(this);
    connect(m_pTopHeader, &QHeaderView::sectionResized, this,
            [this](int nLogical, int, int nNewSize) { OnSectionResized(Qt::Horizontal, nLogical, nNewSize); });
    connect(m_pLeftHeader, &QHeaderView::sectionResized, this,
            [this](int nLogical, int, int nNewSize) { OnSectionResized(Qt::Vertical, nLogical, nNewSize); });
    m_pCorner = new CGridCorner(grid, this);
}

// Sums the heights of the rows above nRow, so nRow may equal the number of fixed rows: the result
// is then the height of the whole fixed block, which is how FixedHeight uses it.
int CGridView::FixedRowTop(int nRow) const
{
    int nTop = 0;
    for (int r = 0; r < nRow; ++r)
        nTop += m_grid.RowPixels(r);
    return nTop;
}

int CGridView::FixedColLeft(int nCol) const
{
    int nLeft = 0;
    for (int c = 0; c < nCol; ++c)
        nLeft += m_grid.ColPixels(c);
    return nLeft;
}

int CGridView::FixedHeight() const
{
    return FixedRowTop(m_grid.m_nFixedRows);
}

int CGridView::FixedWidth() const
{
    return FixedColLeft(m_grid.m_nFixedCols);
}

// Gives the rectangle of the cell, or of its whole merged range, in the coordinates of the
// returned widget; the same numbers mean another place in another widget. With two fixed rows of
// 20 pixels and one fixed column, cell (1, 3), whose column starts at 50 and is 80 wide, gives x
// 50, y 20, 80 by 20 in the top header's viewport. Parts that scroll can have negative positions.
QWidget* CGridView::CellRectIn(int nRow, int nCol, QRect& rc) const
{
    int nRow1, nCol1, nRow2, nCol2;
    m_grid.GetMergedRange(nRow, nCol, nRow1, nCol1, nRow2, nCol2);
    const int nFixedRows = m_grid.m_nFixedRows;
    const int nFixedCols = m_grid.m_nFixedCols;
    // The widget is chosen by the cell asked for, not by the first cell of its range.
    const bool bFixedRow = nRow < nFixedRows;
    const bool bFixedCol = nCol < nFixedCols;
    int nTop, nBottom, nLeft, nRight;
    if (bFixedRow) {
        nTop = FixedRowTop(nRow1);
        nBottom = FixedRowTop(nRow2) + m_grid.RowPixels(nRow2);
    } else {
        nTop = rowViewportPosition(nRow1 - nFixedRows);
        // The far edge is the last row's start plus its height, so ranges over rows of different
        // heights come out right.
        nBottom = rowViewportPosition(nRow2 - nFixedRows) + rowHeight(nRow2 - nFixedRows);
    }
    if (bFixedCol) {
        nLeft = FixedColLeft(nCol1);
        nRight = FixedColLeft(nCol2) + m_grid.ColPixels(nCol2);
    } else {
        nLeft = columnViewportPosition(nCol1 - nFixedCols);
        nRight = columnViewportPosition(nCol2 - nFixedCols) + columnWidth(nCol2 - nFixedCols);
    }
    rc = QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop);
    if (bFixedRow && bFixedCol)
        return m_pCorner;
    if (bFixedRow)
        return m_pTopHeader->viewport();
    if (bFixedCol)
        return m_pLeftHeader->viewport();
    return viewport();
}

// Sets both results or leaves both at -1, so callers may test nRow alone. The point must be in
// pWidget's own coordinates; an unknown widget finds nothing. The answer is the cell under the
// point, even inside a merged range, not the first cell of that range.
void CGridView::CellAtPoint(const QWidget* pWidget, const QPoint& pt, int& nRow, int& nCol) const
{
    nRow = nCol = -1;
    // Walks the sizes until the running edge passes the position. With sizes 20 and 30, position
    // 25 fails against edge 20 and passes against 50, giving index 1, while position 50 gives -1.
    // An entry of size 0 cannot be hit.
    auto fixedAt = [](int nPos, int nCount, auto pixels) {
        for (int i = 0, nEdge = 0; i < nCount; ++i) {
            nEdge += pixels(i);
            if (nPos >= 0 && nPos < nEdge)
                return i;
        }
        return -1;
    };
    auto rowPixels = [this](int r) { return m_grid.RowPixels(r); };
    auto colPixels = [this](int c) { return m_grid.ColPixels(c); };
    int r = -1, c = -1;
    if (pWidget == viewport()) {
        r = rowAt(pt.y());
        c = columnAt(pt.x());
        // A miss must stay -1 through the shift: with two fixed rows, adding the offset blindly
        // would turn it into fixed row 1.
        r = r < 0 ? -1 : r + m_grid.m_nFixedRows;
        c = c < 0 ? -1 : c + m_grid.m_nFixedCols;
    } else if (pWidget == m_pTopHeader->viewport()) {
        r = fixedAt(pt.y(), m_grid.m_nFixedRows, rowPixels);
        c = m_pTopHeader->logicalIndexAt(pt.x());
        c = c < 0 ? -1 : c + m_grid.m_nFixedCols;
    } else if (pWidget == m_pLeftHeader->viewport()) {
        r = m_pLeftHeader->logicalIndexAt(pt.y());
        r = r < 0 ? -1 : r + m_grid.m_nFixedRows;
        c = fixedAt(pt.x(), m_grid.m_nFixedCols, colPixels);
    } else if (pWidget == m_pCorner) {
        r = fixedAt(pt.y(), m_grid.m_nFixedRows, rowPixels);
        c = fixedAt(pt.x(), m_grid.m_nFixedCols, colPixels);
    }
    if (r >= 0 && c >= 0) {
        nRow = r;
        nCol = c;
    }
}

// PaintCell and mousePressEvent both ask this, so a button that is drawn is also one that can be
// pressed. The owner's callback can give a button to a single cell; without it, the column needs a
// pick list and the grid the "always" setting.
bool CGridView::HasAlwaysButton(int nRow, int nCol) const
{
    if (m_grid.IsFixed(nRow, nCol))
        return false;
    if (m_grid.m_fnCellButton && m_grid.m_fnCellButton(nRow, nCol))
        return true;
    return m_grid.m_nShowComboButton == CGrid::eComboButtonAlways && !m_grid.ColPickList(nCol).isEmpty();
}

// Decides between the "..." button and the drop-down arrow. A cell the callback names gets the
// dots without a look at the column's pick list.
bool CGridView::HasEllipsisButton(int nRow, int nCol) const
{
    return (m_grid.m_fnCellButton && m_grid.m_fnCellButton(nRow, nCol))
           || CGrid::ParsePickList(m_grid.ColPickList(nCol)).bButton;
}

// Used for hit testing. Without a picture the result is a null rectangle, which contains no point,
// so callers need no check of their own.
QRect CGridView::PictureRect(const QRect& rcCell, int nRow, int nCol) const
{
    const CGrid::SCellStyle& cell = m_grid.CellStyle(nRow, nCol);
    if (cell.picture.isNull())
        return QRect();
    const QRect rcContent = rcCell.adjusted(kTextPadding, 0, -kTextPadding, 0);
    // A pixmap may hold more device pixels than it covers on screen: one 32 pixels wide with a
    // ratio of 2 takes up 16 here.
    return QStyle::alignedRect(layoutDirection(), AlignmentFlags(cell.nPictureAlignment, false),
                               cell.picture.deviceIndependentSize().toSize(), rcContent);
}

// QRect::right() is the last pixel inside the rectangle, hence the + 1. A cell at x 100 and 80
// wide ends at 179, so its button starts at 179 - 16 + 1 = 164.
QRect CGridView::CellButtonRect(const QRect& rcCell) const
{
    const int nWidth = std::min(kButtonWidth, rcCell.width());
    return QRect(rcCell.right() - nWidth + 1, rcCell.top(), nWidth, rcCell.height());
}

// Paints back to front: background, button, check box, picture, text, borders, then the fixed edge
// or the current frame. rcContent starts as the padded cell and shrinks as the button takes its
// right end and the check box its left, so the order of these steps decides the layout.
void CGridView::PaintCell(QPainter* pPainter, const QRect& rc, int nRow, int nCol, bool bSelected,
                          bool bCurrent) const
{
    if (!m_grid.IsCell(nRow, nCol))
        return;
    const CGrid::SCellStyle& cell = m_grid.CellStyle(nRow, nCol);
    const bool bFixed = m_grid.IsFixed(nRow, nCol);
    QColor back, fore;
    // The current cell keeps its own colours inside a selected block and is told apart by its
    // frame. Fixed cells do not take the highlight at all.
    CellColours(cell, bFixed, bSelected && !bCurrent && !bFixed, back, fore);
    pPainter->save();
    // Intersecting keeps the clip that paintSection has set; replacing it would let a merged range
    // paint over other sections.
    pPainter->setClipRect(rc, Qt::IntersectClip);
    pPainter->fillRect(rc, back);

    QRect rcContent = rc.adjusted(kTextPadding, 0, -kTextPadding, 0);
    // Leaves a gap before the button: if it starts at 164, the content ends at 162.
    if (HasAlwaysButton(nRow, nCol))
        rcContent.setRight(PaintCellButton(pPainter, rc, nRow, nCol).left() - 2);
    // Fetched before the check box is drawn, because an empty text centres the box in the cell.
    const QString strText = m_grid.CellDisplayText(nRow, nCol, rc.height());
    if (m_grid.IsCheckCell(nRow, nCol) || cell.nChecked != CGrid::eNoCheckbox)
        rcContent.setLeft(PaintCheckBox(pPainter, rcContent, cell, strText.isEmpty()).right() + 4);
    // Picture and text share what is left of the content area, each with its own alignment, and
    // the text goes on top where they meet.
    if (!cell.picture.isNull()) {
        const QSize size = cell.picture.deviceIndependentSize().toSize();
        pPainter->drawPixmap(
            QStyle::alignedRect(layoutDirection(), AlignmentFlags(cell.nPictureAlignment, false), size, rcContent),
            cell.picture);
    }
    if (!strText.isEmpty()) {
        // A negative alignment means the cell has none of its own and takes the column's. If that
        // is out of range as well, AlignmentFlags goes by the content.
        const int nAlignment = cell.nAlignment >= 0 ? cell.nAlignment : m_grid.ColAlignment(nCol);
        PaintCellText(pPainter, rcContent, strText, nAlignment, fore);
    }
    // Drawn after the content, so that neither text nor picture covers the borders.
    if (cell.HasBorder())
        PaintBorders(pPainter, rc, cell);
    if (bFixed) {
        // Fixed cells sit outside the view's own grid lines.
        pPainter->setPen(palette().color(QPalette::Mid));
        pPainter->drawLine(rc.topRight(), rc.bottomRight());
        pPainter->drawLine(rc.bottomLeft(), rc.bottomRight());
    } else if (bCurrent) {
        PaintCurrentFrame(pPainter, rc);
    }
    pPainter->restore();
}

// The highlight replaces every other colour, including the cell's own. Otherwise the cell's colour
// wins over the grid's background, and that over the palette; fixed cells skip the grid's
// background. In all three stored colours 0 means "not set", not black.
void CGridView::CellColours(const CGrid::SCellStyle& cell, bool bFixed, bool bHighlighted, QColor& back,
                            QColor& fore) const
{
    const QPalette& pal = palette();
    if (bHighlighted) {
        back = pal.color(QPalette::Highlight);
        fore = pal.color(QPalette::HighlightedText);
        return;
    }
    back = bFixed ? pal.color(QPalette::Button)
                  : (m_grid.m_nBackColor ? FromBgr(m_grid.m_nBackColor) : pal.color(QPalette::Base));
    fore = bFixed ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Text);
    if (cell.nBackColor)
        back = FromBgr(cell.nBackColor);
    if (cell.nForeColor)
        fore = FromBgr(cell.nForeColor);
}

// Returns the rectangle it painted so that PaintCell can keep the content clear of it. It comes
// from CellButtonRect, which also decides whether a press hits the button.
QRect CGridView::PaintCellButton(QPainter* pPainter, const QRect& rc, int nRow, int nCol) const
{
    const QRect rcButton = CellButtonRect(rc);
    const bool bEllipsis = HasEllipsisButton(nRow, nCol);
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.rect = rcButton;
    opt.text = bEllipsis ? QStringLiteral("...") : QString();
    style()->drawControl(QStyle::CE_PushButton, &opt, pPainter, this);
    if (!bEllipsis) {
        // The arrow goes over the button's face, 3 pixels in from each side: 10 wide in a 16 pixel
        // button.
        opt.rect = rcButton.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, pPainter, this);
    }
    return rcButton;
}

// The box is a square with sides of the style's indicator width. It sits at the leading edge, or
// in the middle when the cell has no text; the returned rectangle tells PaintCell where the
// remaining content may start.
QRect CGridView::PaintCheckBox(QPainter* pPainter, const QRect& rcContent, const CGrid::SCellStyle& cell,
                               bool bAlone) const
{
    const int nSize = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    QStyleOptionViewItem opt;
    opt.initFrom(this);
    opt.rect = QStyle::alignedRect(layoutDirection(), bAlone ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter,
                                   QSize(nSize, nSize), rcContent);
    // Replaces the state that initFrom took from the view; otherwise the box would look focused or
    // hovered along with the whole view.
    opt.state = QStyle::State_Enabled | (cell.nChecked == CGrid::eChecked ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &opt, pPainter, this);
    return opt.rect;
}

void CGridView::PaintCellText(QPainter* pPainter, const QRect& rcContent, const QString& strText, int nAlignment,
                              const QColor& fore)
{
    // The text counts as a number just when all of it parses: "12.5" does, "12 kg" does not. This
    // matters only where nAlignment leaves the choice to the content.
    bool bNumber = false;
    strText.toDouble(&bNumber);
    Qt::Alignment flags = AlignmentFlags(nAlignment, bNumber);
    // Lines taller than the cell are drawn from its top: centred, a
    // one-line row would show the halves of two lines and no line whole.
    const QFontMetrics metrics = pPainter->fontMetrics();
    // The text needs a full line spacing for each line but the last, and the font height for that
    // one. Three lines with spacing 16 and height 15 need 2 * 16 + 15 = 47 pixels, so a 40 pixel
    // cell shows them from the top. The product is taken in 64 bits so that a very long text
    // cannot overflow it.
    const int nLines = CGrid::TextLines(strText);
    if (nLines > 1 && qint64(nLines - 1) * metrics.lineSpacing() + metrics.height() > rcContent.height())
        flags = (flags & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    pPainter->setPen(fore);
    pPainter->drawText(rcContent, int(flags), strText);
}

// The borders lie inside the cell, so they take no room from its neighbours. In a cell from x 100
// to 179, a right border of 2 starts at 179 + 1 - 2 = 178. A width of 0 gives an empty rectangle
// and paints nothing.
void CGridView::PaintBorders(QPainter* pPainter, const QRect& rc, const CGrid::SCellStyle& cell)
{
    const QColor border = FromBgr(cell.nBorderColor);
    pPainter->fillRect(QRect(rc.left(), rc.top(), cell.nBorderLeft, rc.height()), border);
    pPainter->fillRect(QRect(rc.left(), rc.top(), rc.width(), cell.nBorderTop), border);
    pPainter->fillRect(QRect(rc.right() + 1 - cell.nBorderRight, rc.top(), cell.nBorderRight, rc.height()), border);
    pPainter->fillRect(QRect(rc.left(), rc.bottom() + 1 - cell.nBorderBottom, rc.width(), cell.nBorderBottom), border);
}

void CGridView::PaintCurrentFrame(QPainter* pPainter, const QRect& rc) const
{
    // The current cell is framed in the selection colour whatever the
    // style and however the cell was reached (keys, a jump, the mouse):
    // a style's focus frame shows only after keyboard navigation.
    const QColor frame = palette().color(QPalette::Highlight);
    // Half the cell is the limit, so opposite sides cannot overlap: a row 3 pixels high gets a
    // frame of 3 / 2 = 1.
    const int nWidth = std::min({kCurrentFrameWidth, rc.width() / 2, rc.height() / 2});
    pPainter->fillRect(QRect(rc.left(), rc.top(), rc.width(), nWidth), frame);
    pPainter->fillRect(QRect(rc.left(), rc.bottom() + 1 - nWidth, rc.width(), nWidth), frame);
    pPainter->fillRect(QRect(rc.left(), rc.top(), nWidth, rc.height()), frame);
    pPainter->fillRect(QRect(rc.right() + 1 - nWidth, rc.top(), nWidth, rc.height()), frame);
}

// Copies in one direction, from the grid to Qt. After the grid's cursor or selection changes, the
// view shows the old state until this runs.
void CGridView::SyncSelection()
{
    QItemSelectionModel* pSelection = selectionModel();
    if (!pSelection)
        return;
    const int nFixedRows = m_grid.m_nFixedRows;
    const int nFixedCols = m_grid.m_nFixedCols;
    int nRow1, nCol1, nRow2, nCol2;
    m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
    QItemSelection selection;
    if (nRow1 >= 0) {
        // Only the scrolling part of a block shows as selected.
        nRow1 = std::max(nRow1, nFixedRows) - nFixedRows;
        nCol1 = std::max(nCol1, nFixedCols) - nFixedCols;
        // The end of the block is shifted without a lower bound: with two fixed rows, a block over
        // rows 0 to 4 becomes 0 to 2. One over rows 0 to 1 becomes 0 to -1, fails the test below
        // and shows nothing as selected.
        nRow2 -= nFixedRows;
        nCol2 -= nFixedCols;
        if (nRow1 <= nRow2 && nCol1 <= nCol2)
            selection.select(model()->index(nRow1, nCol1), model()->index(nRow2, nCol2));
    }
    // Goes straight to the selection model, which the view's NoSelection mode does not restrict.
    // An empty selection clears the old one.
    pSelection->select(selection, QItemSelectionModel::ClearAndSelect);
    const bool bCurrent = m_grid.m_nRow >= nFixedRows && m_grid.m_nCol >= nFixedCols;
    // NoUpdate moves the current index and leaves the block just selected alone. A cursor in the
    // fixed cells has no model index, so the current index is cleared then.
    pSelection->setCurrentIndex(
        bCurrent ? model()->index(m_grid.m_nRow - nFixedRows, m_grid.m_nCol - nFixedCols) : QModelIndex(),
        QItemSelectionModel::NoUpdate);
    viewport()->update();
}

// Needed after the number or the size of the fixed rows or columns changes. The header sizes come
// first, because updateGeometries lays out the viewport from them and the corner from the
// viewport.
void CGridView::UpdateFixedGeometry()
{
    const int nHeight = FixedHeight();
    const int nWidth = FixedWidth();
    m_pTopHeader->setHidden(m_grid.m_nFixedRows == 0);
    m_pLeftHeader->setHidden(m_grid.m_nFixedCols == 0);
    m_pTopHeader->setFixedHeight(std::max(nHeight, 1));
    m_pLeftHeader->setFixedWidth(std::max(nWidth, 1));
    updateGeometries();
    RepaintFixed();
}

void CGridView::updateGeometries()
{
    // The base class goes first: it places the viewport, and the corner is positioned from that.
    QTableView::updateGeometries();
    // The constructor creates the corner last, so a layout made earlier has nothing to place.
    if (!m_pCorner)
        return;
    const bool bShow = m_grid.m_nFixedRows > 0 && m_grid.m_nFixedCols > 0;
    const int nWidth = bShow ? FixedWidth() : 0;
    const int nHeight = bShow ? FixedHeight() : 0;
    const QRect rcViewport = viewport()->geometry();
    // The corner fills the space above and to the left of the viewport: with the viewport at (51,
    // 41) and a fixed block 50 by 40, it sits at (1, 1).
    m_pCorner->setGeometry(rcViewport.left() - nWidth, rcViewport.top() - nHeight, nWidth, nHeight);
    m_pCorner->setVisible(bShow);
    m_pCorner->raise();
}

// Qt moves just the editors it opened itself. The grid's editor is unknown to it and has to be
// placed here by hand.
void CGridView::updateEditorGeometries()
{
    QTableView::updateEditorGeometries();
    PlaceEditor();
}

void CGridView::PlaceEditor()
{
    CGridEditor* pEditor = m_grid.m_pEditor;
    if (!pEditor)
        return;
    QRect rc;
    CellRectIn(m_grid.m_nEditRow, m_grid.m_nEditCol, rc);
    // The cell's last pixel row and column hold the table's grid lines; the editor leaves them
    // visible.
    if (showGrid())
        rc.adjust(0, 0, -1, -1);
    // A row lower than a line of text still gets an editor one can read.
    rc.setHeight(std::max(rc.height(), QFontMetrics(font()).height() + 2));
    pEditor->setGeometry(rc);
}

void CGridView::RepaintFixed()
{
    // A header is a scroll area that paints on its viewport, so that is what must be updated, not
    // the header widget.
    m_pTopHeader->viewport()->update();
    m_pLeftHeader->viewport()->update();
    m_pCorner->update();
}

void CGridView::RepaintAll()
{
    viewport()->update();
    RepaintFixed();
}

// Fixed cells do not scroll and have no model index, so they are ignored, as are positions outside
// the grid.
void CGridView::ScrollToCell(int nRow, int nCol)
{
    if (m_grid.IsCell(nRow, nCol) && !m_grid.IsFixed(nRow, nCol))
        scrollTo(model()->index(nRow - m_grid.m_nFixedRows, nCol - m_grid.m_nFixedCols));
}

// The pair -1, -1 means that the mouse is over no cell.
void CGridView::SetMouseCell(int nRow, int nCol)
{
    m_grid.m_nMouseRow = nRow;
    m_grid.m_nMouseCol = nCol;
}

// Presses from the viewport, the headers and the corner are all mapped to the grid's coordinates,
// so the owner gets one scale. pFrom must be a descendant of the grid for mapTo to work. Buttons
// other than the three below are still reported, with code 0.
void CGridView::EmitMouseDown(QMouseEvent* pEvent, const QWidget* pFrom)
{
    short nButton = 0;
    if (pEvent->button() == Qt::LeftButton)
        nButton = 1;
    else if (pEvent->button() == Qt::RightButton)
        nButton = 2;
    else if (pEvent->button() == Qt::MiddleButton)
        nButton = 4;
    const QPointF pt = pFrom->mapTo(&m_grid, pEvent->position());
    emit m_grid.MouseDown(nButton, ShiftStateOf(pEvent->modifiers()), pt.x(), pt.y());
}

// A snapshot for comparing before and after MouseDown. It shows whether the owner moved the
// selection; an owner that sets the very same cells again looks as if it did nothing.
std::array<int, 4> CGridView::Cursor() const
{
    return {m_grid.m_nRow, m_grid.m_nCol, m_grid.m_nRowSel, m_grid.m_nColSel};
}

// A negative first row from GetSelection means that nothing is selected.
bool CGridView::IsSelected(int nRow, int nCol) const
{
    int nRow1, nCol1, nRow2, nCol2;
    m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
    return nRow1 >= 0 && nRow >= nRow1 && nRow <= nRow2 && nCol >= nCol1 && nCol <= nCol2;
}

// The order matters: the edit is ended before the snapshot, so a cursor move caused by it is not
// taken for the owner's, and the mouse cell is set before the signal, so the owner's handler can
// read which cell was pressed.
void CGridView::FixedMousePress(QMouseEvent* pEvent, QWidget* pFrom)
{
    int nRow, nCol;
    CellAtPoint(pFrom, pEvent->position().toPoint(), nRow, nCol);
    m_grid.EndEdit(true);
    SetMouseCell(nRow, nCol);
    setFocus(Qt::MouseFocusReason);
    const std::array<int, 4> before = Cursor();
    EmitMouseDown(pEvent, pFrom);
    // A press on a row's number selects that row, so that what a row
    // command acts on is what the user pointed at; a right press inside
    // the selected rows keeps them for the menu. An owner that selected
    // something itself from the mouse-down event is left to its choice.
    const int nFirstCol = m_grid.m_nFixedCols;
    const int nLastCol = m_grid.Cols() - 1;
    // Needs a scrolling row and a fixed column. Column headings and the corner fail the row test,
    // and a press beside the cells fails with -1; these are reported to the owner and select
    // nothing.
    const bool bRowNumber = nRow >= m_grid.m_nFixedRows && nCol >= 0 && nCol < nFirstCol;
    if (!bRowNumber || nLastCol < nFirstCol || Cursor() != before)
        return;
    int nRow1, nCol1, nRow2, nCol2;
    m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
    if (pEvent->button() == Qt::LeftButton) {
        // The row selected as a whole already, by the owner too, stays so.
        const bool bExtend = (pEvent->modifiers() & Qt::ShiftModifier) && m_grid.m_nRow >= m_grid.m_nFixedRows;
        const bool bWholeRow = nRow1 == nRow && nRow2 == nRow && nCol1 <= nFirstCol && nCol2 == nLastCol;
        if (bExtend)
            m_grid.SetCursor(m_grid.m_nRow, nFirstCol, nRow, nLastCol);
        else if (!bWholeRow)
            m_grid.SetCursor(nRow, nFirstCol, nRow, nLastCol);
    } else if (pEvent->button() == Qt::RightButton) {
        if (nRow1 < 0 || nRow < nRow1 || nRow > nRow2)
            m_grid.SetCursor(nRow, nFirstCol, nRow, nLastCol);
    }
}

// Ends the edit, tells the owner, then picks one action: the cell button, a centred picture, a
// check box, an edit or the start of a drag. The first that fits ends the handling, so their order
// sets their priority.
void CGridView::mousePressEvent(QMouseEvent* pEvent)
{
    // A request to open the list belongs to the press that made it; one left over must not take
    // effect when this press is released.
    m_grid.m_bListOnRelease = false;
    m_grid.EndEdit(true);
    const QPoint pt = pEvent->position().toPoint();
    int nRow, nCol;
    CellAtPoint(viewport(), pt, nRow, nCol);
    SetMouseCell(nRow, nCol);
    setFocus(Qt::MouseFocusReason);
    const std::array<int, 4> before = Cursor();
    EmitMouseDown(pEvent, viewport());
    if (pEvent->button() == Qt::RightButton) {
        // The menu a right click opens acts where the click was made: a
        // cell outside the selected block becomes the current and only
        // selected cell first; inside the block the block stays. An owner
        // that moved the selection itself keeps what it chose.
        if (nRow >= 0 && nCol >= 0 && Cursor() == before && !IsSelected(nRow, nCol))
            m_grid.SetCursor(nRow, nCol, nRow, nCol);
        return;
    }
    if (pEvent->button() != Qt::LeftButton || nRow < 0)
        return;
    const bool bShift = pEvent->modifiers() & Qt::ShiftModifier;
    // Must be read before SetCursor below: afterwards the pressed cell is the current one, and any
    // plain click would seem to hit the current cell and start an edit. The first click on a cell
    // thus selects it, and the next one edits it.
    const bool bSoleCurrent = nRow == m_grid.m_nRow && nCol == m_grid.m_nCol && nRow == m_grid.m_nRowSel
                              && nCol == m_grid.m_nColSel;
    // Extending needs an anchor among the scrolling cells; without one, Shift acts like a plain
    // click.
    if (bShift && m_grid.m_nRow >= m_grid.m_nFixedRows && m_grid.m_nCol >= m_grid.m_nFixedCols)
        m_grid.SetCursor(m_grid.m_nRow, m_grid.m_nCol, nRow, nCol);
    else
        m_grid.SetCursor(nRow, nCol, nRow, nCol);
    QRect rcCell;
    CellRectIn(nRow, nCol, rcCell);
    if (HasAlwaysButton(nRow, nCol) && CellButtonRect(rcCell).contains(pt)) {
        m_grid.PressCellButton(nRow, nCol);
        return;
    }
    // A picture centred in its cell stands for the cell's button: the
    // first press on it starts the edit, as a press on the current cell does.
    const CGrid::SCellStyle& cell = m_grid.CellStyle(nRow, nCol);
    if (!bShift && cell.nPictureAlignment == CGrid::eAlignCenterCenter && !m_grid.IsCheckCell(nRow, nCol)
        && PictureRect(rcCell, nRow, nCol).contains(pt)) {
        m_grid.BeginEdit(nRow, nCol, CGrid::EEditTrigger::eMouse, nullptr);
        return;
    }
    if (m_grid.IsCheckCell(nRow, nCol)) {
        // The mouse toggles just in this edit mode. In the others the press still ends here, so no
        // edit or drag begins on a check cell.
        if (m_grid.m_nEditable == CGrid::eEditKeyboardMouse)
            m_grid.ToggleCheck(nRow, nCol);
        return;
    }
    if (bSoleCurrent && !bShift) {
        m_grid.BeginEdit(nRow, nCol, CGrid::EEditTrigger::eMouse, nullptr);
        return;
    }
    // Reached when the press has done nothing but move or extend the selection; mouseMoveEvent
    // then extends it from the cursor.
    m_bDragging = true;
}

void CGridView::mouseMoveEvent(QMouseEvent* pEvent)
{
    int nRow, nCol;
    CellAtPoint(viewport(), pEvent->position().toPoint(), nRow, nCol);
    SetMouseCell(nRow, nCol);
    if (!m_bDragging || !(pEvent->buttons() & Qt::LeftButton) || nRow < 0 || m_grid.m_nRow < 0)
        return;
    // The anchor stays and the far end follows the mouse. Without this test, each small move
    // inside one cell would set the same selection again.
    if (nRow != m_grid.m_nRowSel || nCol != m_grid.m_nColSel) {
        m_grid.SetCursor(m_grid.m_nRow, m_grid.m_nCol, nRow, nCol);
        ScrollToCell(nRow, nCol);
    }
}

void CGridView::mouseReleaseEvent(QMouseEvent*)
{
    m_bDragging = false;
    // Reads and clears the request in one step, even if no editor is open, so it cannot act on a
    // later release.
    if (std::exchange(m_grid.m_bListOnRelease, false) && m_grid.m_pEditor)
        m_grid.m_pEditor->OpenList();
}

// Qt sends this in place of the second press, so mousePressEvent does not see that one and the
// edit has to be started here.
void CGridView::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    int nRow, nCol;
    CellAtPoint(viewport(), pEvent->position().toPoint(), nRow, nCol);
    if (pEvent->button() == Qt::LeftButton && nRow >= 0 && !m_grid.IsCheckCell(nRow, nCol))
        m_grid.BeginEdit(nRow, nCol, CGrid::EEditTrigger::eMouse, nullptr);
}

// With bExtend the far end of the selection moves and the cursor stays as anchor; otherwise the
// cursor moves and the selection shrinks to it. With bToEdge only the sign of nRows and nCols
// counts, and 0 leaves that direction alone. Without a cursor among the scrolling cells, a plain
// step lands on the nearest scrolling cell instead of moving on from it.
void CGridView::MoveCursorBy(int nRows, int nCols, bool bExtend, bool bToEdge)
{
    const int nFirstRow = m_grid.m_nFixedRows;
    const int nFirstCol = m_grid.m_nFixedCols;
    const int nLastRow = m_grid.Rows() - 1;
    const int nLastCol = m_grid.Cols() - 1;
    if (nLastRow < nFirstRow || nLastCol < nFirstCol)
        return;
    const bool bHasCursor = m_grid.m_nRow >= nFirstRow && m_grid.m_nCol >= nFirstCol;
    bExtend = bExtend && bHasCursor;
    int nRow = bExtend ? m_grid.m_nRowSel : std::max(m_grid.m_nRow, nFirstRow);
    int nCol = bExtend ? m_grid.m_nColSel : std::max(m_grid.m_nCol, nFirstCol);
    if (bToEdge) {
        if (nRows != 0)
            nRow = nRows < 0 ? nFirstRow : nLastRow;
        if (nCols != 0)
            nCol = nCols < 0 ? nFirstCol : nLastCol;
    } else if (bHasCursor) {
        nRow += nRows;
        nCol += nCols;
    }
    // Steps past the end stop there: 20 rows down from row 95 in a grid of 100 rows gives 115, cut
    // to 99.
    nRow = std::clamp(nRow, nFirstRow, nLastRow);
    nCol = std::clamp(nCol, nFirstCol, nLastCol);
    if (bExtend)
        m_grid.SetCursor(m_grid.m_nRow, m_grid.m_nCol, nRow, nCol);
    else
        m_grid.SetCursor(nRow, nCol, nRow, nCol);
    ScrollToCell(nRow, nCol);
}

void CGridView::keyPressEvent(QKeyEvent* pEvent)
{
    // The owner sees every key first and may swallow it.
    short nKey = VirtualKeyOf(pEvent);
    // The code goes out by pointer, and the owner swallows the key by setting it to 0. Changing it
    // to another code has no effect, since the switch below goes by the event's own key.
    if (nKey != 0) {
        emit m_grid.KeyDown(&nKey, ShiftStateOf(pEvent->modifiers()));
        if (nKey == 0) {
            pEvent->accept();
            return;
        }
    }
    const bool bShift = pEvent->modifiers() & Qt::ShiftModifier;
    const bool bControl = pEvent->modifiers() & Qt::ControlModifier;
    // One row less than fits, so that a row of the old page stays in view: 300 pixels with rows of
    // 20 give 15 - 1 = 14. The inner limit prevents a division by zero, the outer one a page of no
    // rows.
    const int nPage = std::max(1, viewport()->height() / std::max(1, m_grid.DefaultRowPixels()) - 1);
    const int nRow = m_grid.m_nRow;
    const int nCol = m_grid.m_nCol;
    switch (pEvent->key()) {
    case Qt::Key_Up:
        MoveCursorBy(-1, 0, bShift, bControl);
        return;
    case Qt::Key_Down:
        MoveCursorBy(1, 0, bShift, bControl);
        return;
    case Qt::Key_Left:
        MoveCursorBy(0, -1, bShift, bControl);
        return;
    case Qt::Key_Right:
        MoveCursorBy(0, 1, bShift, bControl);
        return;
    case Qt::Key_PageUp:
        MoveCursorBy(-nPage, 0, bShift, false);
        return;
    case Qt::Key_PageDown:
        MoveCursorBy(nPage, 0, bShift, false);
        return;
    case Qt::Key_Home:
        // The column goes to the edge in any case, the row only with Control: Home alone stays in
        // its row, Control with Home goes to the first scrolling cell.
        MoveCursorBy(bControl ? -1 : 0, -1, bShift, true);
        return;
    case Qt::Key_End:
        MoveCursorBy(bControl ? 1 : 0, 1, bShift, true);
        return;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A read-only grid leaves Enter to the dialog's default button.
        if (m_grid.m_nEditable != CGrid::eEditNone && m_grid.IsCell(nRow, nCol) && !m_grid.IsFixed(nRow, nCol)) {
            // On a check cell the key is used up without opening an editor.
            if (!m_grid.IsCheckCell(nRow, nCol))
                m_grid.BeginEdit(nRow, nCol, CGrid::EEditTrigger::eKeyboard, nullptr);
            return;
        }
        break;
    // On a cell without a check box, Space goes on to the typing test below and can start an edit
    // like any other character.
    case Qt::Key_Space:
        if (m_grid.IsCheckCell(nRow, nCol)) {
            m_grid.ToggleCheck(nRow, nCol);
            return;
        }
        break;
    default:
        break;
    }
    const QString strText = pEvent->text();
    // Control, Alt and Meta are ruled out so that shortcuts do not start an edit. Shift is
    // allowed, as capitals need it.
    const bool bTyping = !strText.isEmpty() && strText.at(0).isPrint()
                         && !(pEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (bTyping && m_grid.IsCell(nRow, nCol) && !m_grid.IsFixed(nRow, nCol) && !m_grid.IsCheckCell(nRow, nCol)) {
        m_grid.BeginEdit(nRow, nCol, CGrid::EEditTrigger::eTyping, pEvent);
        return;
    }
    // Ignoring the event passes it on to the parent widget, which is how an unused Enter gets to
    // the dialog.
    pEvent->ignore();
}

// Returning true keeps the focus here. Tab walks the scrolling cells row by row: with columns 1 to
// 4, it goes from (2, 4) to (3, 1), and backwards the same way. Past the first or last row the
// base class moves the focus on, so the user can get out of the grid; it does the same while an
// editor is open.
bool CGridView::focusNextPrevChild(bool bNext)
{
    if (m_grid.m_nTabBehavior != CGrid::eTabCells || m_grid.m_pEditor)
        return QTableView::focusNextPrevChild(bNext);
    const int nFirstCol = m_grid.m_nFixedCols;
    const int nLastCol = m_grid.Cols() - 1;
    int nRow = m_grid.m_nRow;
    int nCol = m_grid.m_nCol + (bNext ? 1 : -1);
    if (nCol > nLastCol) {
        nCol = nFirstCol;
        ++nRow;
    } else if (nCol < nFirstCol) {
        nCol = nLastCol;
        --nRow;
    }
    if (nRow < m_grid.m_nFixedRows || nRow >= m_grid.Rows())
        return QTableView::focusNextPrevChild(bNext);
    m_grid.SetCursor(nRow, nCol, nRow, nCol);
    ScrollToCell(nRow, nCol);
    return true;
}

void CGridView::leaveEvent(QEvent* pEvent)
{
    SetMouseCell(-1, -1);
    QTableView::leaveEvent(pEvent);
}

// Only observes: each path hands the event to the base class, so the headers still get their moves
// and presses.
bool CGridView::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const bool bHeader = pWatched == m_pTopHeader->viewport() || pWatched == m_pLeftHeader->viewport();
    if (!bHeader && pWatched != viewport())
        return QTableView::eventFilter(pWatched, pEvent);
    switch (pEvent->type()) {
    case QEvent::Leave:
        SetMouseCell(-1, -1);
        break;
    case QEvent::MouseMove:
        // Moves over the main viewport are left to mouseMoveEvent, which also handles dragging.
        if (bHeader) {
            int nRow, nCol;
            CellAtPoint(static_cast<QWidget*>(pWatched), static_cast<QMouseEvent*>(pEvent)->position().toPoint(),
                        nRow, nCol);
            SetMouseCell(nRow, nCol);
        }
        break;
    case QEvent::MouseButtonPress:
        // Reported, then left to the header, which resizes at the edges.
        if (bHeader)
            FixedMousePress(static_cast<QMouseEvent*>(pEvent), static_cast<QWidget*>(pWatched));
        break;
    default:
        break;
    }
    return QTableView::eventFilter(pWatched, pEvent);
}

// Stores a section size changed in the view back into the grid, converted from pixels to twips.
// While m_bApplyingSizes is set the change is skipped; otherwise values converted back from pixels
// would overwrite the stored ones.
void CGridView::OnSectionResized(Qt::Orientation orientation, int nLogical, int nNewSize)
{
    if (m_grid.m_bApplyingSizes)
        return;
    if (orientation == Qt::Horizontal) {
        const size_t nCol = size_t(nLogical + m_grid.m_nFixedCols);
        // The section number lacks the fixed columns, so it is shifted before it indexes the
        // grid's own array, and an index past the end is dropped.
        if (nCol < m_grid.m_arrCols.size())
            m_grid.m_arrCols[nCol].nWidth = m_grid.PixelsToTwips(nNewSize);
    } else {
        const size_t nRow = size_t(nLogical + m_grid.m_nFixedRows);
        if (nRow < m_grid.m_arrRows.size())
            m_grid.m_arrRows[nRow].nHeight = m_grid.PixelsToTwips(nNewSize);
    }
}

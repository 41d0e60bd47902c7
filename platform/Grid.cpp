#include "platform/Grid.h"

#include "platform/DisplayText.h"
#include "platform/GridEditor.h"
#include "platform/GridView.h"
#include "platform/XmlText.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QHBoxLayout>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int kDefaultColPixels = 64;
constexpr int kTwipsPerInch = 1440;
// Horizontal room around a cell's content; the painter uses the same.
constexpr int kCellPadding = 3;
// Vertical room above and below a line of text in a cell.
constexpr int kCellVPadding = 2;

int SaturatedInt(qint64 nValue)
{
    return int(std::clamp<qint64>(nValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The length of the line break at i as a cell draws it (0: none). The cell's
// own breaks show as LF; the painter breaks at a line separator as well.
qsizetype DrawnBreakAt(QStringView text, qsizetype i)
{
    switch (text[i].unicode()) {
    case u'\r':
        return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
    case u'\n':
    case QChar::LineSeparator:
        return 1;
    default:
        return 0;
    }
}

// The lines of a text as a cell draws them.
QList<QStringView> DrawnLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype nBreak = DrawnBreakAt(text, i);
        if (nBreak == 0) {
            ++i;
            continue;
        }
        lines.append(text.mid(from, i - from));
        i += nBreak;
        from = i;
    }
    lines.append(text.mid(from));
    return lines;
}

}  // namespace

CGrid::CGrid(QWidget* pParent)
    : QWidget(pParent)
{
    m_arrCols.resize(2);
    m_arrRows.resize(2);
    for (SRow& row : m_arrRows)
        row.Resize(m_arrCols.size());

    m_pModel = new CGridModel(*this, this);
    m_pView = new CGridView(*this);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pView);
    m_pView->setModel(m_pModel);
    setFocusProxy(m_pView);
    RefreshMetrics();
    ApplySizes();
    m_pView->UpdateFixedGeometry();
    m_pView->SyncSelection();
}

CGrid::~CGrid()
{
    // The view and the editor call back into the grid while they are torn
    // down (focus changes); take them down while the grid is still whole.
    m_pEditor = nullptr;
    delete m_pView;
    m_pView = nullptr;
}

// ---- shape ---------------------------------------------------------------

int CGrid::Rows() const
{
    return int(m_arrRows.size());
}

void CGrid::setRows(int nRows)
{
    const int nOld = Rows();
    if (nRows < 0 || nRows == nOld)
        return;
    // Reshaping drops an open edit: the row it belongs to may be gone.
    EndEdit(false);
    auto resize = [&] {
        m_arrRows.resize(size_t(nRows));
        for (size_t r = size_t(nOld); r < m_arrRows.size(); ++r)
            m_arrRows[r].Resize(m_arrCols.size());
    };
    // The model shows only the scrolling rows; when the fixed rows shrink
    // too, every model row moves and the view starts afresh.
    // Rows that stay keep their sizes: only new rows are sized.
    if (nRows < m_nFixedRows) {
        m_pModel->BeginReset();
        resize();
        m_nFixedRows = nRows;
        m_pModel->EndReset();
        ApplySizes();
    } else if (nRows > nOld) {
        m_pModel->BeginInsertRows(nOld - m_nFixedRows, nRows - m_nFixedRows - 1);
        resize();
        m_pModel->EndInsertRows();
        ApplyRowSizes(nOld, nRows - 1);
    } else {
        m_pModel->BeginRemoveRows(nRows - m_nFixedRows, nOld - m_nFixedRows - 1);
        resize();
        m_pModel->EndRemoveRows();
    }
    ClampCursor();
    m_pView->UpdateFixedGeometry();
    ShowSelection();
}

int CGrid::Cols() const
{
    return int(m_arrCols.size());
}

void CGrid::setCols(int nCols)
{
    const int nOld = Cols();
    if (nCols < 0 || nCols == nOld)
        return;
    EndEdit(false);
    auto resize = [&] {
        m_arrCols.resize(size_t(nCols));
        for (SRow& row : m_arrRows)
            row.Resize(size_t(nCols));
    };
    if (nCols < m_nFixedCols) {
        m_pModel->BeginReset();
        resize();
        m_nFixedCols = nCols;
        m_pModel->EndReset();
    } else if (nCols > nOld) {
        m_pModel->BeginInsertColumns(nOld - m_nFixedCols, nCols - m_nFixedCols - 1);
        resize();
        m_pModel->EndInsertColumns();
    } else {
        m_pModel->BeginRemoveColumns(nCols - m_nFixedCols, nOld - m_nFixedCols - 1);
        resize();
        m_pModel->EndRemoveColumns();
    }
    ClampCursor();
    ApplySizes();
    m_pView->UpdateFixedGeometry();
    ShowSelection();
}

int CGrid::FixedRows() const
{
    return m_nFixedRows;
}

void CGrid::setFixedRows(int nRows)
{
    nRows = std::clamp(nRows, 0, Rows());
    if (nRows == m_nFixedRows)
        return;
    EndEdit(false);
    m_pModel->BeginReset();
    m_nFixedRows = nRows;
    m_pModel->EndReset();
    ApplySizes();
    m_pView->UpdateFixedGeometry();
    ShowSelection();
}

int CGrid::FixedCols() const
{
    return m_nFixedCols;
}

void CGrid::setFixedCols(int nCols)
{
    nCols = std::clamp(nCols, 0, Cols());
    if (nCols == m_nFixedCols)
        return;
    EndEdit(false);
    m_pModel->BeginReset();
    m_nFixedCols = nCols;
    m_pModel->EndReset();
    ApplySizes();
    m_pView->UpdateFixedGeometry();
    ShowSelection();
}

// ---- scrolling -----------------------------------------------------------

int CGrid::TopRow() const
{
    const int nRow = m_pView->rowAt(0);
    return nRow < 0 ? (Rows() > m_nFixedRows ? m_nFixedRows : -1) : nRow + m_nFixedRows;
}

void CGrid::setTopRow(int nRow)
{
    if (nRow < m_nFixedRows || nRow >= Rows())
        return;
    // The scroll range is laid out lazily; a jump right after a refill
    // needs it now. Scrolling is per row, so the value is the row.
    m_pView->RefreshGeometry();
    m_pView->verticalScrollBar()->setValue(nRow - m_nFixedRows);
}

int CGrid::LeftCol() const
{
    const int nCol = m_pView->columnAt(0);
    return nCol < 0 ? (Cols() > m_nFixedCols ? m_nFixedCols : -1) : nCol + m_nFixedCols;
}

void CGrid::setLeftCol(int nCol)
{
    if (nCol < 0 || nCol >= Cols())
        return;
    // A fixed column is always in view: asking for one scrolls all the way
    // back, so that the first scrolling column follows it.
    m_pView->RefreshGeometry();
    m_pView->horizontalScrollBar()->setValue(std::max(nCol - m_nFixedCols, 0));
}

// ---- current cell and selection ---------------------------------------------

int CGrid::Row() const
{
    return m_nRow;
}

void CGrid::setRow(int nRow)
{
    if (nRow < -1 || nRow >= Rows())
        return;
    // Moving on from a cell confirms what was typed into it.
    EndEdit(true);
    SetCursor(nRow, m_nCol, nRow, m_nCol);
}

int CGrid::Col() const
{
    return m_nCol;
}

void CGrid::setCol(int nCol)
{
    if (nCol < -1 || nCol >= Cols())
        return;
    EndEdit(true);
    SetCursor(m_nRow, nCol, m_nRow, nCol);
}

void CGrid::Select(int nRow1, int nCol1, int nRow2, int nCol2)
{
    if (Rows() == 0 || Cols() == 0)
        return;
    if (nRow2 < 0 && nCol2 < 0) {
        nRow2 = nRow1;
        nCol2 = nCol1;
    }
    const int nLastRow = Rows() - 1;
    const int nLastCol = Cols() - 1;
    EndEdit(true);
    SetCursor(std::clamp(nRow1, 0, nLastRow), std::clamp(nCol1, 0, nLastCol), std::clamp(nRow2, 0, nLastRow),
              std::clamp(nCol2, 0, nLastCol));
}

void CGrid::GetSelection(int& nRow1, int& nCol1, int& nRow2, int& nCol2) const
{
    if (m_nRow < 0 || m_nCol < 0 || Rows() == 0 || Cols() == 0) {
        nRow1 = nCol1 = nRow2 = nCol2 = -1;
        return;
    }
    const int nLastRow = Rows() - 1;
    const int nLastCol = Cols() - 1;
    nRow1 = std::clamp(std::min(m_nRow, m_nRowSel), 0, nLastRow);
    nRow2 = std::clamp(std::max(m_nRow, m_nRowSel), 0, nLastRow);
    nCol1 = std::clamp(std::min(m_nCol, m_nColSel), 0, nLastCol);
    nCol2 = std::clamp(std::max(m_nCol, m_nColSel), 0, nLastCol);
}

void CGrid::SetCursor(int nRow, int nCol, int nRowSel, int nColSel)
{
    m_nRow = nRow;
    m_nCol = nCol;
    m_nRowSel = nRow < 0 ? -1 : nRowSel;
    m_nColSel = nCol < 0 ? -1 : nColSel;
    ShowSelection();
}

void CGrid::ClampCursor()
{
    // A cursor that falls off the scrolling cells leaves no current cell
    // rather than landing on a header.
    auto clamp = [](int nValue, int nCount, int nFixed) {
        if (nValue < nCount)
            return nValue;
        return nCount - 1 >= nFixed ? nCount - 1 : -1;
    };
    m_nRow = clamp(m_nRow, Rows(), m_nFixedRows);
    m_nRowSel = clamp(m_nRowSel, Rows(), m_nFixedRows);
    m_nCol = clamp(m_nCol, Cols(), m_nFixedCols);
    m_nColSel = clamp(m_nColSel, Cols(), m_nFixedCols);
    if (m_nRow < 0 || m_nCol < 0 || m_nRowSel < 0 || m_nColSel < 0)
        m_nRow = m_nCol = m_nRowSel = m_nColSel = -1;
}

int CGrid::Redraw() const
{
    return m_nRedraw;
}

void CGrid::setRedraw(int nRedraw)
{
    m_nRedraw = nRedraw;
    m_pView->setUpdatesEnabled(nRedraw != 0);
    if (nRedraw == 0)
        return;
    if (m_bSizesPending) {
        ApplySizes();
        m_pView->UpdateFixedGeometry();
    }
    if (m_bSelectionPending)
        ShowSelection();
    m_pView->RepaintAll();
}

void CGrid::ShowSelection()
{
    // An owner that moves the cursor from cell to cell to format a whole
    // grid with painting suspended has its selection shown once, after.
    if (m_nRedraw == 0) {
        m_bSelectionPending = true;
        return;
    }
    m_bSelectionPending = false;
    m_pView->SyncSelection();
}

int CGrid::MouseRow() const
{
    return m_nMouseRow;
}

int CGrid::MouseCol() const
{
    return m_nMouseCol;
}

// ---- cell settings -----------------------------------------------------------

bool CGrid::IsCell(int nRow, int nCol) const
{
    return nRow >= 0 && nCol >= 0 && nRow < Rows() && nCol < Cols();
}

bool CGrid::IsFixed(int nRow, int nCol) const
{
    return nRow < m_nFixedRows || nCol < m_nFixedCols;
}

bool CGrid::IsCheckCell(int nRow, int nCol) const
{
    return IsCell(nRow, nCol) && !IsFixed(nRow, nCol) && m_arrCols[size_t(nCol)].nDataType == eDataTypeBoolean;
}

const CGrid::SCellStyle& CGrid::CellStyle(int nRow, int nCol) const
{
    static const SCellStyle s_plain;
    if (!IsCell(nRow, nCol))
        return s_plain;
    const auto& pStyles = m_arrRows[size_t(nRow)].pStyles;
    return pStyles ? (*pStyles)[size_t(nCol)] : s_plain;
}

CGrid::SCellStyle& CGrid::EditStyle(int nRow, int nCol)
{
    SRow& row = m_arrRows[size_t(nRow)];
    if (!row.pStyles)
        row.pStyles = std::make_unique<std::vector<SCellStyle>>(m_arrCols.size());
    return (*row.pStyles)[size_t(nCol)];
}

// Cell settings reach the whole selection only under the repeat fill
// style; otherwise just the current cell, wherever the selection is.
void CGrid::TargetBlock(int& nRow1, int& nCol1, int& nRow2, int& nCol2) const
{
    if (m_nFillStyle == eFillRepeat) {
        GetSelection(nRow1, nCol1, nRow2, nCol2);
        return;
    }
    const bool bValid = IsCell(m_nRow, m_nCol);
    nRow1 = nRow2 = bValid ? m_nRow : -1;
    nCol1 = nCol2 = bValid ? m_nCol : -1;
}

template <typename F>
void CGrid::ForTargetCells(F&& fn)
{
    int nRow1, nCol1, nRow2, nCol2;
    TargetBlock(nRow1, nCol1, nRow2, nCol2);
    if (nRow1 < 0)
        return;
    for (int r = nRow1; r <= nRow2; ++r)
        for (int c = nCol1; c <= nCol2; ++c)
            fn(EditStyle(r, c));
    m_pView->RepaintAll();
}

bool CGrid::ColFitsText(int nCol) const
{
    return nCol >= 0 && nCol < Cols() && m_arrCols[size_t(nCol)].bFitsText;
}

void CGrid::setColFitsText(int nCol, bool bFits)
{
    if (nCol < 0 || nCol >= Cols())
        return;
    SColumn& col = m_arrCols[size_t(nCol)];
    col.bFitsText = bFits;
    col.nTextPixels = 0;
    if (bFits)
        for (int r = 0; r < Rows(); ++r)
            FitColToCell(r, nCol);
    ApplySizes();
    m_pView->UpdateFixedGeometry();
}

void CGrid::FitColToCell(int nRow, int nCol)
{
    SColumn& col = m_arrCols[size_t(nCol)];
    if (!col.bFitsText)
        return;
    const QString& strText = CellText(nRow, nCol);
    // Most writes are of a text plainly narrower than the column: no
    // character is wider than the font's widest, so these need no measure.
    const QFontMetrics metrics(m_pView->font());
    const int nPadding = 2 * kCellPadding + 1;
    const int nShown = std::max(ColPixels(nCol), col.nTextPixels);
    if (qint64(strText.size()) * metrics.maxWidth() + nPadding <= nShown)
        return;
    int nText = 0;
    for (const QStringView line : DrawnLines(CellDisplayText(nRow, nCol)))
        nText = std::max(nText, metrics.horizontalAdvance(line.toString()));
    if (nText + nPadding <= col.nTextPixels)
        return;
    col.nTextPixels = nText + nPadding;
    if (m_nRedraw == 0) {
        m_bSizesPending = true;
        return;
    }
    ApplySizes();
    m_pView->UpdateFixedGeometry();
}

void CGrid::CellUpdated(int nRow, int nCol)
{
    // While the owner fills the grid with painting suspended, the whole
    // grid repaints once afterwards; no cell is announced on its own.
    if (m_nRedraw == 0)
        return;
    // One repaint of what is in view, which the event loop merges for many
    // writes; telling the view of each cell would have it look the cell's
    // place up anew after every row resize.
    if (IsFixed(nRow, nCol))
        m_pView->RepaintFixed();
    else
        m_pView->viewport()->update();
}

quint32 CGrid::CellBackColor() const
{
    return CellStyle(m_nRow, m_nCol).nBackColor;
}

void CGrid::setCellBackColor(quint32 nBgr)
{
    ForTargetCells([nBgr](SCellStyle& cell) { cell.nBackColor = nBgr; });
}

quint32 CGrid::CellForeColor() const
{
    return CellStyle(m_nRow, m_nCol).nForeColor;
}

void CGrid::setCellForeColor(quint32 nBgr)
{
    ForTargetCells([nBgr](SCellStyle& cell) { cell.nForeColor = nBgr; });
}

int CGrid::FillStyle() const
{
    return m_nFillStyle;
}

void CGrid::setFillStyle(int nStyle)
{
    m_nFillStyle = nStyle;
}

QPixmap CGrid::CellPicture() const
{
    return CellStyle(m_nRow, m_nCol).picture;
}

void CGrid::setCellPicture(const QPixmap& picture)
{
    ForTargetCells([&picture](SCellStyle& cell) { cell.picture = picture; });
}

int CGrid::CellPictureAlignment() const
{
    return CellStyle(m_nRow, m_nCol).nPictureAlignment;
}

void CGrid::setCellPictureAlignment(int nAlignment)
{
    ForTargetCells([nAlignment](SCellStyle& cell) { cell.nPictureAlignment = nAlignment; });
}

void CGrid::CellBorder(quint32 nBgr, int nLeft, int nTop, int nRight, int nBottom, int nVertical, int nHorizontal)
{
    int nRow1, nCol1, nRow2, nCol2;
    GetSelection(nRow1, nCol1, nRow2, nCol2);
    if (nRow1 < 0)
        return;
    auto set = [](signed char& nEdge, int nWidth) {
        if (nWidth >= 0)
            nEdge = static_cast<signed char>(std::min(nWidth, 100));
    };
    // Each cell keeps its four edges; an inner line is the facing edges of
    // two neighbours, so a later call on a part of the block can remove it.
    for (int r = nRow1; r <= nRow2; ++r) {
        for (int c = nCol1; c <= nCol2; ++c) {
            SCellStyle& cell = EditStyle(r, c);
            cell.nBorderColor = nBgr;
            set(cell.nBorderLeft, c == nCol1 ? nLeft : nVertical);
            set(cell.nBorderRight, c == nCol2 ? nRight : nVertical);
            set(cell.nBorderTop, r == nRow1 ? nTop : nHorizontal);
            set(cell.nBorderBottom, r == nRow2 ? nBottom : nHorizontal);
        }
    }
    m_pView->RepaintAll();
}

quint32 CGrid::BackColor() const
{
    return m_nBackColor;
}

void CGrid::setBackColor(quint32 nBgr)
{
    m_nBackColor = nBgr;
    m_pView->RepaintAll();
}

int CGrid::Appearance() const
{
    return m_nAppearance;
}

void CGrid::setAppearance(int nAppearance)
{
    m_nAppearance = nAppearance;
    m_pView->setFrameShape(nAppearance == 0 ? QFrame::Box : QFrame::StyledPanel);
}

double CGrid::FontSize() const
{
    const QFont font = m_pView->font();
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() * 72.0 / std::max(1, logicalDpiY());
}

// ---- texts ---------------------------------------------------------------

QString CGrid::Clip() const
{
    int nRow1, nCol1, nRow2, nCol2;
    GetSelection(nRow1, nCol1, nRow2, nCol2);
    if (nRow1 < 0)
        return QString();
    const QString strSeparators = ClipSeparators();
    QString strClip;
    for (int r = nRow1; r <= nRow2; ++r) {
        if (r > nRow1)
            strClip += strSeparators.at(1);
        for (int c = nCol1; c <= nCol2; ++c) {
            if (c > nCol1)
                strClip += strSeparators.at(0);
            strClip += CellText(r, c);
        }
    }
    return strClip;
}

QList<QStringList> CGrid::CopiedCells() const
{
    if (m_pEditor)
        return m_pEditor->CopiedCells();
    int nRow1, nCol1, nRow2, nCol2;
    GetSelection(nRow1, nCol1, nRow2, nCol2);
    QList<QStringList> arrRows;
    if (nRow1 < 0 || nCol1 < 0)
        return arrRows;
    for (int r = nRow1; r <= nRow2; ++r) {
        QStringList arrCells;
        for (int c = nCol1; c <= nCol2; ++c)
            arrCells.append(CellText(r, c));
        arrRows.append(arrCells);
    }
    return arrRows;
}

void CGrid::setClip(const QString& strText)
{
    int nRow1, nCol1, nRow2, nCol2;
    GetSelection(nRow1, nCol1, nRow2, nCol2);
    if (nRow1 < 0)
        return;
    const QString strSeparators = ClipSeparators();
    QStringList arrLines = strText.split(strSeparators.at(1));
    if (arrLines.size() > 1 && arrLines.last().isEmpty())
        arrLines.removeLast();
    for (int i = 0; i < arrLines.size() && nRow1 + i <= nRow2; ++i) {
        const QStringList arrCells = arrLines[i].split(strSeparators.at(0));
        for (int j = 0; j < arrCells.size() && nCol1 + j <= nCol2; ++j)
            setTextMatrix(nRow1 + i, nCol1 + j, arrCells[j]);
    }
}

QString CGrid::ClipSeparators() const
{
    // Both separators are always there for the clip text, the defaults
    // filling what the owner left out.
    QString str = m_strClipSeparators.left(2);
    if (str.size() < 1)
        str += QLatin1Char('\t');
    if (str.size() < 2)
        str += QLatin1Char('\r');
    return str;
}

void CGrid::setClipSeparators(const QString& strSeparators)
{
    m_strClipSeparators = strSeparators;
}

QString CGrid::TextMatrix(int nRow, int nCol) const
{
    if (!IsCell(nRow, nCol)) {
        qWarning("CGrid::TextMatrix: cell (%d, %d) outside the grid", nRow, nCol);
        return QString();
    }
    return CellText(nRow, nCol);
}

void CGrid::setTextMatrix(int nRow, int nCol, const QString& strText)
{
    if (!IsCell(nRow, nCol)) {
        qWarning("CGrid::setTextMatrix: cell (%d, %d) outside the grid", nRow, nCol);
        return;
    }
    // A write replaces whatever the user was typing: the writer (a command,
    // a paste) decides the cell's text, and no after-edit follows.
    EndEdit(false);
    m_arrRows[size_t(nRow)].arrTexts[size_t(nCol)] = strText;
    FitColToCell(nRow, nCol);
    CellUpdated(nRow, nCol);
    emit CellChanged(nRow, nCol);
}

void CGrid::AddItem(const QString& strItem, int nIndex)
{
    if (nIndex < 0 || nIndex > Rows())
        nIndex = Rows();
    nIndex = std::max(nIndex, m_nFixedRows);
    EndEdit(false);
    SRow row;
    row.Resize(m_arrCols.size());
    const QStringList arrTexts = strItem.split(QLatin1Char('\t'));
    for (int c = 0; c < arrTexts.size() && c < Cols(); ++c)
        row.arrTexts[size_t(c)] = arrTexts[c];
    m_pModel->BeginInsertRows(nIndex - m_nFixedRows, nIndex - m_nFixedRows);
    m_arrRows.insert(m_arrRows.begin() + nIndex, std::move(row));
    m_pModel->EndInsertRows();
    for (int c = 0; c < arrTexts.size() && c < Cols(); ++c)
        FitColToCell(nIndex, c);
    ApplyRowSizes(nIndex, nIndex);
    ShowSelection();
}

void CGrid::RemoveItem(int nIndex)
{
    if (nIndex < m_nFixedRows || nIndex >= Rows()) {
        qWarning("CGrid::RemoveItem: row %d is not a scrolling row", nIndex);
        return;
    }
    EndEdit(false);
    m_pModel->BeginRemoveRows(nIndex - m_nFixedRows, nIndex - m_nFixedRows);
    m_arrRows.erase(m_arrRows.begin() + nIndex);
    m_pModel->EndRemoveRows();
    ClampCursor();
    ShowSelection();
}

// ---- columns and rows --------------------------------------------------------

int CGrid::AllowUserResizing() const
{
    return m_nAllowUserResizing;
}

void CGrid::setAllowUserResizing(int nMode)
{
    m_nAllowUserResizing = nMode;
    m_pView->horizontalHeader()->setSectionResizeMode((nMode & eResizeColumns) ? QHeaderView::Interactive
                                                                               : QHeaderView::Fixed);
    m_pView->verticalHeader()->setSectionResizeMode((nMode & eResizeRows) ? QHeaderView::Interactive
                                                                          : QHeaderView::Fixed);
}

int CGrid::ColAlignment(int nCol) const
{
    return nCol >= 0 && nCol < Cols() ? m_arrCols[size_t(nCol)].nAlignment : eAlignGeneral;
}

void CGrid::setColAlignment(int nCol, int nAlignment)
{
    for (int c = 0; c < Cols(); ++c)
        if (nCol < 0 || c == nCol)
            m_arrCols[size_t(c)].nAlignment = nAlignment;
    m_pView->RepaintAll();
}

// A width that was set reads back as set; otherwise the width shown,
// converted from pixels.
int CGrid::ColWidth(int nCol) const
{
    if (nCol < 0 || nCol >= Cols())
        return 0;
    const int nWidth = m_arrCols[size_t(nCol)].nWidth;
    return nWidth >= 0 && nWidth >= m_nColWidthMin ? nWidth : PixelsToTwips(ColPixels(nCol));
}

void CGrid::setColWidth(int nCol, int nTwips)
{
    for (int c = 0; c < Cols(); ++c)
        if (nCol < 0 || c == nCol)
            m_arrCols[size_t(c)].nWidth = std::max(nTwips, -1);
    ApplySizes();
    m_pView->UpdateFixedGeometry();
}

int CGrid::ColWidthMin() const
{
    return m_nColWidthMin;
}

void CGrid::setColWidthMin(int nTwips)
{
    m_nColWidthMin = std::max(nTwips, 0);
    ApplySizes();
    m_pView->UpdateFixedGeometry();
}

int CGrid::RowHeight(int nRow) const
{
    if (nRow < 0 || nRow >= Rows())
        return 0;
    const int nHeight = m_arrRows[size_t(nRow)].nHeight;
    return nHeight >= 0 && nHeight >= m_nRowHeightMin ? nHeight : PixelsToTwips(RowPixels(nRow));
}

void CGrid::setRowHeight(int nRow, int nTwips)
{
    if (nRow >= Rows())
        return;
    // A row shows a bounded number of lines: a cell of more is drawn from
    // its top, and the user scrolls past it by one step.
    nTwips = std::clamp(nTwips, -1, MaxRowHeight());
    for (int r = nRow < 0 ? 0 : nRow; r < Rows() && (nRow < 0 || r == nRow); ++r)
        m_arrRows[size_t(r)].nHeight = nTwips;
    // A grid being filled sizes its rows once, when it paints again.
    if (m_nRedraw == 0) {
        m_bSizesPending = true;
        return;
    }
    if (nRow < 0)
        ApplySizes();
    else
        ApplyRowSizes(nRow, nRow);
    if (nRow < m_nFixedRows)
        m_pView->UpdateFixedGeometry();
}

int CGrid::RowHeightMin() const
{
    return m_nRowHeightMin;
}

void CGrid::setRowHeightMin(int nTwips)
{
    m_nRowHeightMin = std::max(nTwips, 0);
    ApplySizes();
    m_pView->UpdateFixedGeometry();
}

int CGrid::ColDataType(int nCol) const
{
    return nCol >= 0 && nCol < Cols() ? m_arrCols[size_t(nCol)].nDataType : 0;
}

void CGrid::setColDataType(int nCol, int nType)
{
    for (int c = 0; c < Cols(); ++c)
        if (nCol < 0 || c == nCol)
            m_arrCols[size_t(c)].nDataType = nType;
    m_pView->RepaintAll();
}

QString CGrid::ColPickList(int nCol) const
{
    return nCol >= 0 && nCol < Cols() ? m_arrCols[size_t(nCol)].strPickList : QString();
}

void CGrid::setColPickList(int nCol, const QString& strList)
{
    for (int c = 0; c < Cols(); ++c)
        if (nCol < 0 || c == nCol)
            m_arrCols[size_t(c)].strPickList = strList;
    m_pView->RepaintAll();
}

void CGrid::AutoSize(int nFirstCol, int nLastCol, bool bEqual, int nExtraTwips)
{
    if (nLastCol < 0)
        nLastCol = nFirstCol;
    nFirstCol = std::max(nFirstCol, 0);
    nLastCol = std::min(nLastCol, Cols() - 1);
    if (nFirstCol > nLastCol)
        return;
    const QFontMetrics metrics(m_pView->font());
    const int nCheckWidth = m_pView->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
    // A plain Latin text is measured by its characters' advances, summed:
    // shaping it changes that by a kerning pair at most (mostly narrowing
    // it, and the cell's padding takes the rest), and a column of thousands
    // of rows is sized without shaping each of them. Other texts (other
    // scripts, line breaks) are shaped, each distinct text once.
    const QFontMetricsF metricsF(m_pView->font());
    std::array<qreal, 0x250> arrAdvances;
    arrAdvances.fill(-1.0);
    QHash<QString, int> mapMeasured;
    auto TextWidth = [&](const QString& strText) {
        qreal dWidth = 0;
        for (const QChar ch : strText) {
            const char16_t nCode = ch.unicode();
            if (nCode < 0x20 || nCode >= arrAdvances.size()) {
                dWidth = -1;
                break;
            }
            qreal& dAdvance = arrAdvances[nCode];
            if (dAdvance < 0)
                dAdvance = metricsF.horizontalAdvance(ch);
            dWidth += dAdvance;
        }
        if (dWidth >= 0)
            return int(std::ceil(dWidth));
        if (const auto it = mapMeasured.constFind(strText); it != mapMeasured.cend())
            return *it;
        int nText = 0;
        for (const QStringView line : DrawnLines(strText))
            nText = std::max(nText, metrics.horizontalAdvance(line.toString()));
        mapMeasured.insert(strText, nText);
        return nText;
    };
    std::vector<int> arrWidths;
    for (int c = nFirstCol; c <= nLastCol; ++c) {
        int nWidth = 0;
        for (int r = 0; r < Rows(); ++r) {
            int nFrom, nTo;
            if (HorizontalRun(r, c, nFrom, nTo) > 1)
                continue;  // a caption shared with its neighbours sizes none of them
            const SCellStyle& cell = CellStyle(r, c);
            int nCell = 0;
            if (!CellText(r, c).isEmpty())
                nCell = TextWidth(CellDisplayText(r, c));
            if (!cell.picture.isNull())
                nCell += int(cell.picture.deviceIndependentSize().width()) + kCellPadding;
            if (IsCheckCell(r, c) || cell.nChecked != eNoCheckbox)
                nCell += nCheckWidth;
            nWidth = std::max(nWidth, nCell);
        }
        arrWidths.push_back(nWidth + 2 * kCellPadding + 1 + TwipsToPixels(nExtraTwips));
    }
    const int nEqual = *std::max_element(arrWidths.begin(), arrWidths.end());
    for (int c = nFirstCol; c <= nLastCol; ++c)
        m_arrCols[size_t(c)].nWidth = PixelsToTwips(bEqual ? nEqual : arrWidths[size_t(c - nFirstCol)]);
    ApplySizes();
    m_pView->UpdateFixedGeometry();
}

// Sizes come from files, pastes and the screen: worked out in 64 bits and
// kept within an int, so that no size, resolution or font overflows them.
int CGrid::TwipsToPixels(int nTwips) const
{
    return SaturatedInt((qint64(nTwips) * m_nDpi + kTwipsPerInch / 2) / kTwipsPerInch);
}

int CGrid::PixelsToTwips(int nPixels) const
{
    return SaturatedInt((qint64(nPixels) * kTwipsPerInch + m_nDpi / 2) / m_nDpi);
}

bool CGrid::RefreshMetrics()
{
    const int nDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    // A line of text with room above and below it: descenders and
    // underscores stay inside the cell.
    const QFontMetrics metrics(m_pView->font());
    const int nLine = std::max(metrics.height(), metrics.lineSpacing()) + 2 * kCellVPadding;
    const bool bChanged = nDpi != m_nDpi || nLine != m_nLinePixels || metrics.lineSpacing() != m_nLineSpacing;
    m_nDpi = nDpi;
    m_nLinePixels = nLine;
    m_nLineSpacing = metrics.lineSpacing();
    return bChanged;
}

int CGrid::TextRowHeight(int nLines) const
{
    // The lines stand at the font's line spacing, as the painter draws
    // them; the margins come once. Rounded up, so the height converted back
    // to pixels is not a pixel short.
    const qint64 nPixels = m_nLinePixels + qint64(std::clamp(nLines, 1, MAX_ROW_LINES) - 1) * m_nLineSpacing;
    return SaturatedInt((nPixels * kTwipsPerInch + m_nDpi - 1) / m_nDpi);
}

int CGrid::MaxRowHeight() const
{
    return TextRowHeight(MAX_ROW_LINES);
}

int CGrid::TextLines(QStringView strText)
{
    qsizetype nLines = 1;
    for (qsizetype i = 0; i < strText.size();) {
        const qsizetype nBreak = DrawnBreakAt(strText, i);
        nLines += nBreak > 0 ? 1 : 0;
        i += std::max<qsizetype>(nBreak, 1);
    }
    return SaturatedInt(nLines);
}

int CGrid::RowLines(int nRow) const
{
    int nLines = 1;
    for (int c = 0; nRow >= 0 && nRow < Rows() && c < Cols(); ++c)
        nLines = std::max(nLines, TextLines(CellText(nRow, c)));
    return nLines;
}

void CGrid::FitRowToLines(int nRow)
{
    if (nRow < 0 || nRow >= Rows())
        return;
    // Counted as the row shows them: beyond the bound, more lines are no
    // taller a row.
    const int nLines = std::min(RowLines(nRow), MAX_ROW_LINES);
    int& nFitted = m_arrRows[size_t(nRow)].nFittedLines;
    if (nLines == nFitted)
        return;
    nFitted = nLines;
    setRowHeight(nRow, TextRowHeight(nLines));
}

QString CGrid::CellDisplayText(int nRow, int nCol, int nPixels) const
{
    if (!IsCell(nRow, nCol))
        return QString();
    const QString& strText = CellText(nRow, nCol);
    if (strText.size() <= DISPLAY_TEXT_LIMIT && !strText.contains(u'\r') && !strText.contains(u'\n'))
        return strText;
    if (nPixels < 0)
        nPixels = RowPixels(nRow);
    // One line more than fit whole: a line cut by the cell's edge shows
    // there is more.
    const int nLineSpacing = std::max(1, QFontMetrics(m_pView->font()).lineSpacing());
    return BoundedDisplayLines(strText, nPixels / nLineSpacing + 1);
}

int CGrid::RowPixels(int nRow) const
{
    const int nHeight = m_arrRows[size_t(nRow)].nHeight;
    const int nPixels = nHeight >= 0 ? TwipsToPixels(nHeight) : m_nLinePixels;
    const int nShown = std::max({nPixels, TwipsToPixels(m_nRowHeightMin), m_nLinePixels, 1});
    return std::min(nShown, MaxRowPixels());
}

int CGrid::MaxRowPixels() const
{
    return std::max(TwipsToPixels(MaxRowHeight()), 1);
}

int CGrid::ColPixels(int nCol) const
{
    const int nWidth = m_arrCols[size_t(nCol)].nWidth;
    const int nPixels = nWidth >= 0 ? TwipsToPixels(nWidth) : kDefaultColPixels;
    return std::max({nPixels, TwipsToPixels(m_nColWidthMin), m_arrCols[size_t(nCol)].nTextPixels, 1});
}

void CGrid::ApplySizes()
{
    if (!m_pView)
        return;
    m_bSizesPending = false;
    RefreshMetrics();
    // The headers report every change as a user resize; ignore our own.
    QScopedValueRollback<bool> guard(m_bApplyingSizes, true);
    QHeaderView* pTop = m_pView->horizontalHeader();
    QHeaderView* pLeft = m_pView->verticalHeader();
    pTop->setMinimumSectionSize(std::max(1, TwipsToPixels(m_nColWidthMin)));
    // A row dragged taller stops at the bound as well.
    const int nMaxRow = MaxRowPixels();
    pLeft->setMinimumSectionSize(std::clamp(TwipsToPixels(m_nRowHeightMin), 1, nMaxRow));
    pLeft->setMaximumSectionSize(nMaxRow);
    const int nDefaultRow = std::min(std::max(DefaultRowPixels(), TwipsToPixels(m_nRowHeightMin)), nMaxRow);
    if (pLeft->defaultSectionSize() != nDefaultRow)
        pLeft->setDefaultSectionSize(nDefaultRow);
    const int nDefaultCol = std::max(kDefaultColPixels, TwipsToPixels(m_nColWidthMin));
    if (pTop->defaultSectionSize() != nDefaultCol)
        pTop->setDefaultSectionSize(nDefaultCol);
    // Setting a default size resizes every section; put back the ones set.
    ApplyRowSizes(m_nFixedRows, Rows() - 1);
    for (int c = m_nFixedCols; c < Cols(); ++c) {
        const int nPixels = ColPixels(c);
        if (pTop->sectionSize(c - m_nFixedCols) != nPixels)
            pTop->resizeSection(c - m_nFixedCols, nPixels);
    }
}

void CGrid::ApplyRowSizes(int nFirst, int nLast)
{
    if (!m_pView)
        return;
    QScopedValueRollback<bool> guard(m_bApplyingSizes, true);
    QHeaderView* pLeft = m_pView->verticalHeader();
    for (int r = std::max(nFirst, m_nFixedRows); r <= nLast && r < Rows(); ++r) {
        const int nPixels = RowPixels(r);
        if (pLeft->sectionSize(r - m_nFixedRows) != nPixels)
            pLeft->resizeSection(r - m_nFixedRows, nPixels);
    }
}

void CGrid::setCellButtonRule(std::function<bool(int, int)> fnRule)
{
    m_fnCellButton = std::move(fnRule);
    m_pView->RepaintAll();
}

void CGrid::changeEvent(QEvent* pEvent)
{
    QWidget::changeEvent(pEvent);
    if ((pEvent->type() == QEvent::FontChange || pEvent->type() == QEvent::StyleChange) && m_pView) {
        ApplySizes();
        m_pView->UpdateFixedGeometry();
    }
}

void CGrid::showEvent(QShowEvent* pEvent)
{
    QWidget::showEvent(pEvent);
    // The screen shown on may have another resolution than the one the
    // grid was laid out for.
    if (RefreshMetrics()) {
        ApplySizes();
        m_pView->UpdateFixedGeometry();
    }
}

// ---- merging -------------------------------------------------------------

int CGrid::MergeCells() const
{
    return m_nMergeCells;
}

void CGrid::setMergeCells(int nMode)
{
    m_nMergeCells = nMode;
    m_pView->RepaintFixed();
}

bool CGrid::MergeRow(int nRow) const
{
    return nRow >= 0 && nRow < Rows() && m_arrRows[size_t(nRow)].bMerge;
}

void CGrid::setMergeRow(int nRow, bool bMerge)
{
    for (int r = 0; r < Rows(); ++r)
        if (nRow < 0 || r == nRow)
            m_arrRows[size_t(r)].bMerge = bMerge;
    m_pView->RepaintFixed();
}

bool CGrid::MergeCol(int nCol) const
{
    return nCol >= 0 && nCol < Cols() && m_arrCols[size_t(nCol)].bMerge;
}

void CGrid::setMergeCol(int nCol, bool bMerge)
{
    for (int c = 0; c < Cols(); ++c)
        if (nCol < 0 || c == nCol)
            m_arrCols[size_t(c)].bMerge = bMerge;
    m_pView->RepaintFixed();
}

int CGrid::HorizontalRun(int nRow, int nCol, int& nCol1, int& nCol2) const
{
    nCol1 = nCol2 = nCol;
    // Only fixed cells merge, and never across the corner's edge, which
    // the scrolling columns move past.
    if (m_nMergeCells == eMergeNever || !IsCell(nRow, nCol) || !IsFixed(nRow, nCol) || !MergeRow(nRow))
        return 1;
    const QString& strText = CellText(nRow, nCol);
    const bool bCorner = nCol < m_nFixedCols;
    auto same = [&](int c) {
        return c >= 0 && c < Cols() && (c < m_nFixedCols) == bCorner && IsFixed(nRow, c)
               && CellText(nRow, c) == strText;
    };
    while (same(nCol1 - 1))
        --nCol1;
    while (same(nCol2 + 1))
        ++nCol2;
    return nCol2 - nCol1 + 1;
}

void CGrid::GetMergedRange(int nRow, int nCol, int& nRow1, int& nCol1, int& nRow2, int& nCol2) const
{
    nRow1 = nRow2 = nRow;
    nCol1 = nCol2 = nCol;
    if (HorizontalRun(nRow, nCol, nCol1, nCol2) > 1)
        return;
    if (m_nMergeCells == eMergeNever || !IsCell(nRow, nCol) || !IsFixed(nRow, nCol) || !MergeCol(nCol))
        return;
    // Along a column, cells that already merge along their row stay apart.
    const QString& strText = CellText(nRow, nCol);
    const bool bCorner = nRow < m_nFixedRows;
    auto same = [&](int r) {
        int nFrom, nTo;
        return r >= 0 && r < Rows() && (r < m_nFixedRows) == bCorner && IsFixed(r, nCol)
               && CellText(r, nCol) == strText
               && HorizontalRun(r, nCol, nFrom, nTo) == 1;
    };
    while (same(nRow1 - 1))
        --nRow1;
    while (same(nRow2 + 1))
        ++nRow2;
}

int CGrid::Cell(int nSetting, int nRow1, int nCol1) const
{
    if (!IsCell(nRow1, nCol1))
        return 0;
    const SCellStyle& cell = CellStyle(nRow1, nCol1);
    switch (nSetting) {
    case eCellAlignment:
        return cell.nAlignment >= 0 ? cell.nAlignment : ColAlignment(nCol1);
    case eCellChecked:
        return cell.nChecked == eNoCheckbox && IsCheckCell(nRow1, nCol1) ? int(eUnchecked) : cell.nChecked;
    default:
        qWarning("CGrid::Cell: setting %d is not kept", nSetting);
        return 0;
    }
}

void CGrid::setCell(int nSetting, int nRow1, int nCol1, int nRow2, int nCol2, int nValue)
{
    if (nRow2 < 0)
        nRow2 = nRow1;
    if (nCol2 < 0)
        nCol2 = nCol1;
    if (!IsCell(nRow1, nCol1) || !IsCell(nRow2, nCol2)) {
        qWarning("CGrid::setCell: range outside the grid");
        return;
    }
    for (int r = std::min(nRow1, nRow2); r <= std::max(nRow1, nRow2); ++r) {
        for (int c = std::min(nCol1, nCol2); c <= std::max(nCol1, nCol2); ++c) {
            if (nSetting == eCellAlignment)
                EditStyle(r, c).nAlignment = nValue;
            else if (nSetting == eCellChecked)
                EditStyle(r, c).nChecked = nValue;
            else
                qWarning("CGrid::setCell: setting %d is not kept", nSetting);
        }
    }
    m_pView->RepaintAll();
}

// ---- editing -------------------------------------------------------------

int CGrid::Editable() const
{
    return m_nEditable;
}

void CGrid::setEditable(int nMode)
{
    m_nEditable = nMode;
}

QString CGrid::PickList() const
{
    return m_strPickList;
}

void CGrid::setPickList(const QString& strList)
{
    m_strPickList = strList;
}

int CGrid::ShowComboButton() const
{
    return m_nShowComboButton;
}

void CGrid::setShowComboButton(int nMode)
{
    m_nShowComboButton = nMode;
    m_pView->RepaintAll();
}

int CGrid::EditMaxLength() const
{
    return m_nEditMaxLength;
}

void CGrid::setEditMaxLength(int nLength)
{
    m_nEditMaxLength = std::max(nLength, 0);
}

int CGrid::EditSelStart() const
{
    int nStart = 0, nLength = 0;
    if (m_pEditor)
        m_pEditor->GetSelection(nStart, nLength);
    return nStart;
}

int CGrid::EditSelLength() const
{
    int nStart = 0, nLength = 0;
    if (m_pEditor)
        m_pEditor->GetSelection(nStart, nLength);
    return nLength;
}

QString CGrid::EditText() const
{
    return m_pEditor ? m_pEditor->Text() : QString();
}

bool CGrid::IsEditing() const
{
    return m_pEditor != nullptr;
}

bool CGrid::IsEditorList(const QWidget* pWidget) const
{
    return m_pEditor && m_pEditor->IsListWidget(pWidget);
}

int CGrid::TabBehavior() const
{
    return m_nTabBehavior;
}

void CGrid::setTabBehavior(int nBehavior)
{
    m_nTabBehavior = nBehavior;
}

void CGrid::CommitEdit()
{
    EndEdit(true);
}

void CGrid::CancelEdit()
{
    EndEdit(false);
}

void CGrid::PasteIntoEditor(const QString& strText)
{
    if (m_pEditor)
        m_pEditor->Paste(strText);
}

void CGrid::ResumeEditAfterPaste(int nRow, int nCol, const QString& strAfter)
{
    // The owner kept the edit open (nothing to paste), or something else
    // opened or reshaped meanwhile: nothing to resume.
    if (m_pEditor || m_bOpeningEditor || !IsCell(nRow, nCol) || !isVisible())
        return;
    if (!BeginEdit(nRow, nCol, EEditTrigger::eResume, nullptr) || !m_pEditor)
        return;
    const QString strCell = m_pEditor->Text();
    m_pEditor->SetCaret(int(strCell.endsWith(strAfter) ? strCell.size() - strAfter.size() : strCell.size()));
}

QRect CGrid::CellRect(int nRow, int nCol) const
{
    if (!IsCell(nRow, nCol))
        return QRect();
    QRect rc;
    const QWidget* pWidget = m_pView->CellRectIn(nRow, nCol, rc);
    if (!pWidget || rc.isEmpty() || !pWidget->rect().intersects(rc))
        return QRect();
    return QRect(pWidget->mapTo(this, rc.topLeft()), rc.size());
}

CGrid::SPickList CGrid::ParsePickList(const QString& strList)
{
    SPickList list;
    if (strList.isEmpty())
        return list;
    list.bEditable = strList.startsWith(QLatin1Char('|'));
    const QString strBody = list.bEditable ? strList.mid(1) : strList;
    if (strBody == QLatin1String("...")) {
        list.bButton = true;
        return list;
    }
    for (const QString& strEntry : strBody.split(QLatin1Char('|')))
        if (!strEntry.isEmpty())
            list.arrEntries.append(strEntry);
    return list;
}

CGrid::SPickList CGrid::EffectivePickList(int nCol) const
{
    return ParsePickList(m_strPickList.isEmpty() ? ColPickList(nCol) : m_strPickList);
}

// The editor opens on the pick list and the limit the before-edit handler
// left: the cell's own list when set, else the column's.
bool CGrid::BeginEdit(int nRow, int nCol, EEditTrigger trigger, QKeyEvent* pKey)
{
    if (m_pEditor || m_bOpeningEditor)
        return false;
    if (m_nEditable == eEditNone || (trigger == EEditTrigger::eMouse && m_nEditable != eEditKeyboardMouse))
        return false;
    if (!IsCell(nRow, nCol) || IsFixed(nRow, nCol) || IsCheckCell(nRow, nCol))
        return false;
    // What an owner set for the last cell is that cell's: each cell starts
    // without a list or a limit of its own, whichever column opened before.
    m_strPickList.clear();
    m_nEditMaxLength = 0;
    {
        // The handlers may show dialogs; no second edit may start meanwhile.
        QScopedValueRollback<bool> guard(m_bOpeningEditor, true);
        bool bCancel = false;
        emit BeforeEdit(nRow, nCol, &bCancel);
        if (bCancel)
            return false;
        emit StartEdit(nRow, nCol, &bCancel);
        if (bCancel)
            return false;
    }
    if (m_pEditor || !IsCell(nRow, nCol) || IsFixed(nRow, nCol))
        return false;  // a handler reshaped the grid or edits already
    // The editor writes its own cell and no other: a block selected before
    // narrows to that cell, so no action of the owner's reads the block as
    // the editor's.
    SetCursor(nRow, nCol, nRow, nCol);
    m_pView->ScrollToCell(nRow, nCol);
    auto* pEditor =
        new CGridEditor(*this, nRow, nCol, EffectivePickList(nCol), TextMatrix(nRow, nCol), m_pView->viewport());
    m_pEditor = pEditor;
    m_nEditRow = nRow;
    m_nEditCol = nCol;
    m_pView->PlaceEditor();
    pEditor->show();
    pEditor->FocusInput();
    if (trigger == EEditTrigger::eResume)
        return true;
    pEditor->SelectAll();
    if (pKey)
        pEditor->TypeFirstKey(pKey);
    else if (trigger == EEditTrigger::eMouse)
        m_bListOnRelease = true;
    else
        pEditor->OpenList();
    return true;
}

void CGrid::EndEdit(bool bCommit)
{
    if (!m_pEditor)
        return;
    m_bListOnRelease = false;
    // The grid forgets the editor before any event goes out, so handlers
    // that write cells or move the cursor find no edit to end again.
    CGridEditor* pEditor = m_pEditor;
    const int nRow = m_nEditRow;
    const int nCol = m_nEditCol;
    QString strText = pEditor->CommittedText();
    // The list is a window of its own: hiding the editor leaves it open.
    pEditor->CloseList();
    const QWidget* pFocus = QApplication::focusWidget();
    const bool bHadFocus = pFocus && (pFocus == pEditor || pEditor->isAncestorOf(pFocus));
    m_pEditor = nullptr;
    m_nEditRow = m_nEditCol = -1;
    if (bHadFocus)
        m_pView->setFocus(Qt::OtherFocusReason);
    pEditor->hide();
    // Deleted later: the editor may be inside one of its own event handlers.
    pEditor->deleteLater();
    if (!bCommit || !IsCell(nRow, nCol))
        return;
    // Every cell text may become a value of a file, and the editor takes
    // whatever a drop or an input method hands it: characters no XML file
    // can hold stop here, for every grid at once. A cell left as it was
    // keeps its text exactly.
    QString& strCell = m_arrRows[size_t(nRow)].arrTexts[size_t(nCol)];
    char32_t firstDropped = 0;
    const qsizetype nDropped = strText == strCell ? 0 : RemoveNonXmlChars(strText, &firstDropped);
    if (strText != strCell) {
        strCell = strText;
        FitColToCell(nRow, nCol);
        CellUpdated(nRow, nCol);
        emit CellChanged(nRow, nCol);
    }
    const QPointer<CGrid> pSelf(this);
    emit AfterEdit(nRow, nCol);
    // Reported once the edit is complete, so no handler runs inside the
    // owner's message.
    if (nDropped > 0 && pSelf)
        emit CharsLeftOut(int(nDropped), uint(firstDropped));
}

// A check box has no editor; its toggle is an edit all the same, so the
// owner may refuse it and hears of it as of any other.
void CGrid::ToggleCheck(int nRow, int nCol)
{
    if (m_pEditor || m_bOpeningEditor || m_nEditable == eEditNone || !IsCheckCell(nRow, nCol))
        return;
    {
        QScopedValueRollback<bool> guard(m_bOpeningEditor, true);
        bool bCancel = false;
        emit BeforeEdit(nRow, nCol, &bCancel);
        if (bCancel)
            return;
        emit StartEdit(nRow, nCol, &bCancel);
        if (bCancel)
            return;
    }
    if (!IsCell(nRow, nCol))
        return;
    SCellStyle& cell = EditStyle(nRow, nCol);
    cell.nChecked = cell.nChecked == eChecked ? eUnchecked : eChecked;
    CellUpdated(nRow, nCol);
    emit CellChanged(nRow, nCol);
    emit AfterEdit(nRow, nCol);
}

void CGrid::PressCellButton(int nRow, int nCol)
{
    if (m_pEditor || m_bOpeningEditor || m_nEditable == eEditNone)
        return;
    const bool bRuleButton = m_fnCellButton && m_fnCellButton(nRow, nCol);
    if (!bRuleButton && !ParsePickList(ColPickList(nCol)).bButton) {
        BeginEdit(nRow, nCol, EEditTrigger::eMouse, nullptr);  // opens the drop-down list
        return;
    }
    bool bCancel = false;
    {
        QScopedValueRollback<bool> guard(m_bOpeningEditor, true);
        emit BeforeEdit(nRow, nCol, &bCancel);
    }
    if (!bCancel)
        emit CellButtonClick(nRow, nCol);
}

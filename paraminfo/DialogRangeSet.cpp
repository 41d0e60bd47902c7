/*
 * Runs a modal edit of one lower and one upper bound in a grid with a single data row. Opening
 * copies the holder's bounds into columns 1 and 2; column 3 is derived from those two cells and
 * rewritten after edits, clears, pastes and history keys. OK writes the cells to the holder and
 * has it check them, then either closes or puts the earlier bounds back and stays open. InitGrid
 * has to run before the cells are filled, because it sets the rows and columns.
 */
#include "paraminfo/DialogRangeSet.h"

#include "editor/CommandManager.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "platform/WaitCursor.h"

#include <QGuiApplication>
#include <QPushButton>

#include <algorithm>
#include <typeinfo>

namespace {

bool IsBoundKey(short key)
{
    // 8 is Backspace and 13 is Enter, needed for correcting and confirming. A point or a space
    // matches no range and is refused.
    return key == 8 || key == 13 || key == '-' || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')
        || (key >= 'a' && key <= 'z');
}

}  // namespace

DialogRangeSetWindow::DialogRangeSetWindow(DialogRangeSet* pHolder, QWidget* pParent)
    : CDetailSetDialog(IDD_RANGE_SET, IDC_RANGE_GRID, PasteCellCommandDialogVXNET::KIND_RANGE, pParent),
      m_pHolder(pHolder)
{
    // Template 350: the one-row grid above, OK and Cancel below it.
    resize(460, 112);
    m_pGrid->setGeometry(8, 8, 444, 56);
    m_pOk->setGeometry(280, 76, 80, 28);
    m_pCancel->setGeometry(372, 76, 80, 28);

    connect(m_pGrid, &CGrid::BeforeEdit, this,
            [this](int r, int c, bool* pbCancel) { Guarded([&]() { BeforeEdit(r, c, pbCancel); }); });
    connect(m_pGrid, &CGrid::AfterEdit, this, [this](int r, int c) { Guarded([&]() { AfterEdit(r, c); }); });
    connect(m_pGrid, &CGrid::KeyPressEdit, this,
            [this](int r, int c, short* pnKey) { Guarded([&]() { KeyPressEdit(r, c, pnKey); }); });
    if (m_pHolder)
        m_pHolder->m_pMarks = this;
}

DialogRangeSetWindow::~DialogRangeSetWindow()
{
    // Only this window's own registration is withdrawn; one that has replaced it in the meantime
    // stays.
    if (m_pHolder && m_pHolder->m_pMarks == this)
        m_pHolder->m_pMarks = nullptr;
}

QString DialogRangeSetWindow::RangeText(const QString& strLower, const QString& strUpper)
{
    if (strLower.isEmpty() && strUpper.isEmpty())
        return QString();
    // A single missing bound still gets the separator: an empty lower and an upper of 5 give the
    // separator followed by 5.
    return strLower + LoadResourceString(IDS_RANGE_BETWEEN) + strUpper;
}

int DialogRangeSetWindow::OnInitDialog()
{
    CWaitCursor wait;
    InitGrid();
    setWindowTitle(LoadResourceString(IDS_RANGE_TITLE));
    m_pGrid->setTextMatrix(1, 1, m_pHolder->GetLowerBound());
    m_pGrid->setTextMatrix(1, 2, m_pHolder->GetUpperBound());
    // Column 3 follows the bounds; showing them is no edit of the user's.
    WriteRangeText(1);
    m_pGrid->setRows(2);
    SetRowLabel();
    m_pGrid->Select(1, 1);
    m_pGrid->setFocus();
    m_pOk->setText(LoadResourceString(IDS_DETAIL_OK));
    m_pCancel->setText(LoadResourceString(IDS_DETAIL_CANCEL));
    // RestoreOnCancel goes back to this snapshot, so it is taken before OK can write to the
    // holder.
    m_pHolder->SaveBounds();
    return 1;
}

void DialogRangeSetWindow::InitGrid()
{
    CGrid* pGrid = m_pGrid;
    pGrid->setRedraw(0);
    pGrid->setRows(2);
    pGrid->setCols(4);
    pGrid->setTextMatrix(0, 1, LoadResourceString(IDS_RANGE_LOWER_CAPTION));
    pGrid->setTextMatrix(0, 2, LoadResourceString(IDS_RANGE_UPPER_CAPTION));
    pGrid->setTextMatrix(0, 3, LoadResourceString(IDS_RANGE_TEXT_CAPTION));
    pGrid->setFixedRows(1);
    pGrid->setFixedCols(1);
    pGrid->setColAlignment(1, CGrid::eAlignRightCenter);
    pGrid->setColAlignment(2, CGrid::eAlignRightCenter);
    pGrid->setColAlignment(0, CGrid::eAlignLeftCenter);
    pGrid->setColAlignment(3, CGrid::eAlignLeftCenter);
    pGrid->setEditable(CGrid::eEditKeyboardMouse);
    pGrid->setCell(CGrid::eCellAlignment, 0, 1, 0, 3, CGrid::eAlignCenterCenter);
    pGrid->setFillStyle(CGrid::eFillRepeat);
    ApplyColumnWidths(IDS_RANGE_COLUMN_WIDTHS);
    pGrid->setAllowUserResizing(CGrid::eResizeBoth);
    pGrid->setRowHeightMin(pGrid->RowHeight(0));
    pGrid->Select(1, 3);
    pGrid->setCellBackColor(DETAIL_CELL_GREY);
    pGrid->setRedraw(1);
}

void DialogRangeSetWindow::SetRowLabel()
{
    m_pGrid->setTextMatrix(1, 0, QStringLiteral("1"));
}

void DialogRangeSetWindow::WriteRangeText(int nRow)
{
    if (nRow < 1 || nRow >= m_pGrid->Rows())
        return;
    m_pGrid->setTextMatrix(nRow, 3, RangeText(m_pGrid->TextMatrix(nRow, 1), m_pGrid->TextMatrix(nRow, 2)));
}

void DialogRangeSetWindow::UpdateRangeText()
{
    WriteRangeText(m_pGrid->Row());
}

void DialogRangeSetWindow::BeforeEdit(int nRow, int nCol, bool* pbCancel)
{
    if (nRow < 1 || nCol < 1) {
        *pbCancel = true;
        m_chLastKey = '0';
    }
    m_strTextBeforeEdit = m_pGrid->TextMatrix(nRow, nCol);
    if (nCol == 1 || nCol == 2) {
        // A remembered Enter refuses one edit and is then cleared, so the next attempt can open
        // the cell.
        if (m_chLastKey == '\r') {
            *pbCancel = true;
            m_chLastKey = '0';
        }
    } else if (nCol == 3) {
        *pbCancel = true;
    }
}

void DialogRangeSetWindow::KeyPressEdit(int, int nCol, short* pnKeyAscii)
{
    if ((nCol == 1 || nCol == 2) && !IsBoundKey(*pnKeyAscii))
        *pnKeyAscii = 0;
}

void DialogRangeSetWindow::AfterEdit(int nRow, int nCol)
{
    const QString strNew = m_pGrid->TextMatrix(nRow, nCol);
    if (nCol == 1 || nCol == 2)
        WriteRangeText(nRow);
    // Confirming the text that BeforeEdit stored, unchanged, records no command.
    if (strNew != m_strTextBeforeEdit)
        ExecuteCellChange(nRow, nCol, m_strTextBeforeEdit, strNew);
}

void DialogRangeSetWindow::AfterHistoryKey()
{
    SetRowLabel();
    UpdateRangeText();
}

void DialogRangeSetWindow::AfterPaste()
{
    // The paste command holds the change; column 3 follows the new bounds.
    WriteRangeText(1);
}

void DialogRangeSetWindow::RestoreOnCancel()
{
    m_pHolder->RestoreBounds();
}

void DialogRangeSetWindow::ClearCells(int)
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    if (r1 < 1)
        return;
    // A single cell is cleared as an ordinary cell change; column 3 on its own is left alone.
    if (r1 == r2 && c1 == c2) {
        if (c1 == 1 || c1 == 2)
            ExecuteCellChange(r1, c1, m_pGrid->TextMatrix(r1, c1), QString());
    } else {
        r1 = std::max(r1, 1);
        // Leaves the label column out. Selecting columns 0 to 3 of row 1 gives c1 = 1: the test
        // looks at 2 columns (1 and 2), while the block built for the paste is 3 wide.
        c1 = std::max(c1, 1);
        // Only the bounds take a clear; the range text beside them follows.
        if (!ClearChangesNothing(*m_pGridAccess, r1, c1, r2 - r1 + 1, std::min(c2, 2) - c1 + 1))
            ExecutePaste(r1, c1, BuildClearBlock(r2 - r1 + 1, c2 - c1 + 1, c1), 1);
    }
    UpdateRangeText();
}

void DialogRangeSetWindow::OnBnClickedOk()
{
    // Text still in the open cell editor has to reach the grid before the cells are read below.
    if (m_pGrid->IsEditing())
        m_pGrid->CommitEdit();
    // CheckRange judges the holder's own bounds, so the new ones must be written first. These
    // copies undo that on refusal, while the grid keeps what the user typed.
    const QString strLower = m_pHolder->GetLowerBound();
    const QString strUpper = m_pHolder->GetUpperBound();
    m_pHolder->SetLowerBound(m_pGrid->TextMatrix(1, 1));
    m_pHolder->SetUpperBound(m_pGrid->TextMatrix(1, 2));
    QString message;
    if (m_pHolder->CheckRange(PARAM_CHECK_INTERACTIVE, message) == 0) {
        m_pHolder->SetLowerBound(strLower);
        m_pHolder->SetUpperBound(strUpper);
        return;
    }
    // Removes as many commands from the shared history as this window counted, then zeroes the
    // count to match.
    CommandManager::GetInstance()->DiscardRecentCommands(m_nCommandCount);
    m_nCommandCount = 0;
    EndDialog(IDOK);
}

int RunDetailDialog(DialogRangeSet* pHolder, QWidget* pParent)
{
    if (!pHolder)
        return 0;
    // Compares the exact class, so an object of a derived class takes the DoModal path. The null
    // test has to come first, since typeid of a dereferenced null pointer throws.
    if (typeid(*pHolder) != typeid(DialogRangeSet))
        return pHolder->DoModal();
    DialogRangeSetWindow dialog(pHolder, pParent);
    return dialog.DoModal();
}

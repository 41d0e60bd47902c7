// The clipboard of the structure window's member grid: the shared steps of
// ParamGridClipboard.cpp on the member rows.

#include "paraminfo/ParamGridClipboard.h"

#include "paraminfo/DialogStructSet.h"
#include "paraminfo/GridCommands.h"
#include "paraminfo/ParamClipboard.h"
#include "paraminfo/PasteCellCommandDialog.h"
#include "platform/Grid.h"

#include <utility>

// Supplies the member rows of a structure window to the copy, clear and paste steps that
// CGridClipboard runs. The window owns the members, the grid, the command count and the copy
// state; the adapter holds only references to them, so it must not outlive the window. The one
// thing it owns is the list of rows read from a clipboard block, which ReadRows fills and
// AddReadRows hands to the paste command.
const ST_CLIP_GRID_GEOMETRY CStructGridClipboard::s_geometry = {
    STRUCT_COL_BUTTON,    STRUCT_COL_DATATYPE,   STRUCT_COL_DETAIL, PasteCellCommandDialogVXNET::KIND_STRUCT,
    IDS_STRUCT_CLEAR_ROW, IDS_STRUCT_CLEAR_ROWS, false,
};

CStructGridClipboard::CStructGridClipboard(DialogStructSetWindow& window)
    : CGridClipboard(s_geometry, window.GetGrid(), window.GetGridAccess(), window.GetCommandCountAddress(),
                     &window.m_nCopyState, window.m_strClipboardFormat),
      m_window(window)
{
}

CStructGridClipboard::~CStructGridClipboard()
{
    // Within a destructor the call binds to this class's own override; the base destructor could
    // no longer reach it.
    DropReadRows();
}

qint32 CStructGridClipboard::DetailKind(int nRow) const
{
    // The kind comes from the text the grid shows, not from the member record.
    return MemberDetailKind(m_pGrid->TextMatrix(nRow, STRUCT_COL_DETAIL));
}

qsizetype CStructGridClipboard::RowCount() const
{
    return m_window.GetMembers().size();
}

bool CStructGridClipboard::HasDetailObject(qsizetype index, qint32 nKind) const
{
    const _ST_STRUCT_INFO& member = m_window.GetMembers().at(index);
    // Any kind other than range or enumeration gives false, even when the member holds objects.
    return (nKind == DETAIL_RANGE && member.pRangeDlg) || (nKind == DETAIL_ENUM && member.pEnumDlg);
}

void CStructGridClipboard::DropDetail(qsizetype index, qint32 nKind)
{
    DropDetailObject(m_window.GetMembers()[index], nKind);
}

void CStructGridClipboard::KeepRowForUndo(ChgCellCommand& command, int nRow)
{
    command.SetStructRow(m_pAccess, nRow, m_pCommandCount, &m_window, _ST_STRUCT_INFO());
}

void CStructGridClipboard::AddEmptyRow(PasteCellCommandDialogVXNET& command, qint32 nMark)
{
    command.AddStructRow(m_pAccess, &m_window, _ST_STRUCT_INFO(), m_pCommandCount, nMark);
}

void CStructGridClipboard::AddRowCopy(PasteCellCommandDialogVXNET& command, qsizetype index)
{
    command.AddStructRow(m_pAccess, &m_window, m_window.GetMemberRow(static_cast<int>(index)), m_pCommandCount, 0);
}

QByteArray CStructGridClipboard::WriteRows(int first, int count)
{
    const CGrid* pGrid = m_pGrid;
    // Member indexes start at 0 but their grid rows at 1, so member 0 takes its detail text from
    // grid row 1.
    return WriteClipboardRows(
        m_window.GetMembers(),
        [pGrid](qsizetype i) { return pGrid->TextMatrix(static_cast<int>(i + 1), STRUCT_COL_DETAIL); }, first,
        count);
}

bool CStructGridClipboard::ReadRows(const QByteArray& block, int nRows, CNonXmlCharDrop& leftOut)
{
    // Rows left from an earlier read must not mix with this block's.
    DropReadRows();
    return ReadClipboardRows(block, m_arrRead, &m_window.GetStructSet(), &leftOut, nRows) != 0;
}

void CStructGridClipboard::AddReadRows(PasteCellCommandDialogVXNET& command)
{
    // The exchange empties m_arrRead before the first row is moved out, so no moved-from rows stay
    // behind and a second call adds nothing.
    for (_ST_STRUCT_INFO& row : std::exchange(m_arrRead, {}))
        command.AddStructRow(m_pAccess, &m_window, std::move(row), m_pCommandCount, 1);
}

void CStructGridClipboard::DropReadRows() { m_arrRead.clear(); }

void CStructGridClipboard::RefreshAfterClear()
{
    m_window.RefreshMemberRows();
}

void CStructGridClipboard::RefreshAfterPaste()
{
    // Rows pasted in can shift the numbering, so the numbers are set before the rows are
    // refreshed.
    m_window.RenumberMemberRows();
    m_window.RefreshMemberRows();
}

// ---- the structure window's operations ---------------------------------------------
// The operations keep nothing between two keys, so each runs on its own
// adapter over the window.

void DialogStructSetWindow::CopyCells()
{
    CStructGridClipboard(*this).CopyCells();
}

void DialogStructSetWindow::ClearCells(int bDeleting)
{
    CStructGridClipboard(*this).ClearCells(bDeleting);
}

void DialogStructSetWindow::PasteCells(const std::optional<QString>& editorText)
{
    CStructGridClipboard(*this).PasteCells(editorText);
}

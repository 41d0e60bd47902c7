/*
 * Adapts the base dialog to a grid of message addresses, mostly by adding a step before or after
 * the base's own. The lock on the first address is a flag in the row data, not in the grid, so it
 * would outlive the dialog: it is set once the dialog has started and lifted on both ways out, an
 * accepted check and a confirmed cancel. The grey shading is separate from that flag.
 */
#include "cmdinfo/DlgCmdAddrSet.h"

#include "cmdinfo/ChkBaseCmd.h"
#include "cmdinfo/CmdAdapter.h"
#include "cmdinfo/DlgCmdFixedWrite.h"
#include "cmdinfo/DlgCmdInfo.h"
#include "core/EventGuard.h"
#include "platform/Grid.h"
#include "platform/StringTable.h"

namespace {
constexpr int ADDRESS_LENGTH = 8;
}  // namespace

CDlgCmdAddrSet::CDlgCmdAddrSet() : CDlgBaseCmd(365, 1, 2, 4, IDS_ADDR_CAPTION)
{
    // The grid becomes 500 by 304 pixels and ends at y 314, which leaves 46 pixels below it for
    // the buttons.
    const QSize size(520, 360);
    resize(size);
    m_pGridWidget = new CGrid(this);
    m_pGridWidget->setGeometry(10, 10, size.width() - 20, size.height() - 56);
    AddCmdDialogButtons(this, size);
}

int CDlgCmdAddrSet::OnInitDialog()
{
    const int result = CDlgBaseCmd::OnInitDialog();
    setSizeGripEnabled(true);
    SetAddressLocks(GetRows(), 0);
    return result;
}

// With flag 0 and three address rows the flags become 0, 1, 1. A row of another class is skipped
// but still counts as a position.
void CDlgCmdAddrSet::SetAddressLocks(CDataCmdOperator* pRows, int flag)
{
    if (!pRows)
        return;
    CDataCmdArray& rows = pRows->GetRows();
    for (int i = 0; i < rows.GetSize(); ++i)
        if (auto* pAddress = dynamic_cast<CDataCmdAddrSet*>(rows.GetAt(i)))
            pAddress->SetAddressEditable(i == 0 ? flag : 1);
}

void CDlgCmdAddrSet::SetupGrid()
{
    // The base needs the grid first: InitGridSize and the shading fetch it through GetGrid and
    // give up on null.
    SetGrid(m_pGridWidget);
    connect(m_pGridWidget, &CGrid::KeyPressEdit, this,
            [](int row, int column, short* pnKey) {
                RunGuarded([&] { CDlgCmdFixedWrite::OnKeyPressEdit(row, column, pnKey); });
            });
    connect(m_pGridWidget, &CGrid::KeyDownEdit, this, [](int row, int column, short* pnKey, short shift) {
        RunGuarded([&] { CDlgCmdFixedWrite::OnKeyDownEdit(row, column, pnKey, shift); });
    });
    InitGridSize();
    SetupColumnStyles();
    m_pGridWidget->setEditable(CGrid::eEditKeyboardMouse);
    SetColumnWidths(LoadResourceString(IDS_ADDR_WIDTHS));
    m_pGridWidget->setAllowUserResizing(CGrid::eResizeBoth);
    m_pGridWidget->setCol(1);
}

void CDlgCmdAddrSet::InitGridSize()
{
    CDlgBaseCmd::InitGridSize();
    CGrid* pGrid = GetGrid();
    if (!pGrid)
        return;
    pGrid->setTextMatrix(0, 0, QString());
    SetCmdHeaderRow(pGrid, 0, {IDS_ADDR_HEAD_LABEL, IDS_ADDR_HEAD_ADDRESS, IDS_ADDR_HEAD_WORDS});
    pGrid->setCell(CGrid::eCellAlignment, 0, 0, 0, pGrid->Cols() - 1, CGrid::eAlignCenterCenter);
    SetCmdColumnAlignments(pGrid, {CGrid::eAlignLeftCenter, CGrid::eAlignRightCenter, CGrid::eAlignRightCenter});
}

CDataBaseCmd* CDlgCmdAddrSet::NewRow() const
{
    return new CDataCmdAddrSet;
}

CChkBaseCmd* CDlgCmdAddrSet::CreateChecker() const
{
    return new CChkCmdAddrSet;
}

int CDlgCmdAddrSet::RunCheck(QString* pMessage)
{
    const int result = CDlgBaseCmd::RunCheck(pMessage);
    // Nonzero means accepted, so the rows leave the dialog unlocked; a refusal keeps the lock for
    // further editing.
    if (result != 0)
        SetAddressLocks(GetRows(), 1);
    return result;
}

int CDlgCmdAddrSet::ConfirmCancel()
{
    const int result = CDlgBaseCmd::ConfirmCancel();
    if (result)
        SetAddressLocks(GetRows(), 1);
    return result;
}

void CDlgCmdAddrSet::OnBeforeEdit(int gridRow, int column, bool* pbCancel)
{
    CDlgBaseCmd::OnBeforeEdit(gridRow, column, pbCancel);
    if (*pbCancel || !GetGrid())
        return;
    // The limit is set anew for each edit that goes ahead, so the eight characters of an address
    // do not carry over to a label.
    GetGrid()->setEditMaxLength(column == 1 ? MAX_CELL_TEXT : column == 2 ? ADDRESS_LENGTH : 0);
}

void CDlgCmdAddrSet::ShadeFirstAddress()
{
    CGrid* pGrid = GetGrid();
    // A grid with nothing but fixed rows has no first address to shade.
    if (pGrid && pGrid->Rows() > pGrid->FixedRows())
        SetCellColors(pGrid->FixedRows(), 2, CMDCELL_GREY, CMDCELL_BLACK);
}

void CDlgCmdAddrSet::ShadeWordCounts()
{
    ShadeColumn(3);
}

void CDlgCmdAddrSet::SetupColumnStyles()
{
    ShadeFirstAddress();
    ShadeWordCounts();
}

QString CDlgCmdAddrSet::GetConfirmationText(const ST_CMD_SELECTION&, int)
{
    return LoadResourceString(IDS_ADDR_DELETE_LINES);
}

void CDlgCmdAddrSet::OnSize()
{
    CDlgBaseCmd::OnSize();
    update();
}

/*
 * Drives a dialog whose one data line holds a lower and an upper bound, built on CDlgBaseCmd.
 * SetupGrid connects the key handlers and calls InitGridSize for the headings, while CreateChecker
 * supplies the check with the data type name that the opener left in m_strSubTitle. When the check
 * reports fields, AdjustErrorCells turns their numbers in the underlying row into cells of this
 * small grid.
 */
#include "cmdinfo/DlgCmdRangeSet.h"

#include "cmdinfo/ChkBaseCmd.h"
#include "cmdinfo/DlgCmdInfo.h"
#include "core/EventGuard.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

namespace {

// Field numbers of the bounds in the two row kinds the dialog shows.
constexpr int DETAIL_UPPER = 6;
constexpr int DETAIL_LOWER = 7;
constexpr int MEMBER_UPPER = 7;
constexpr int MEMBER_LOWER = 8;

}  // namespace

CDlgCmdRangeSet::CDlgCmdRangeSet() : CDlgBaseCmd(2602, 1, 1, 4, IDS_RANGE_CAPTION)
{
    const QSize size(520, 170);
    resize(size);
    m_pGridWidget = new CGrid(this);
    m_pGridWidget->setGeometry(10, 10, size.width() - 20, size.height() - 56);
    AddCmdDialogButtons(this, size);
}

int CDlgCmdRangeSet::OnInitDialog()
{
    const int result = CDlgBaseCmd::OnInitDialog();
    setSizeGripEnabled(true);
    return result;
}

void CDlgCmdRangeSet::SetupGrid()
{
    SetGrid(m_pGridWidget);
    connect(m_pGridWidget, &CGrid::KeyPressEdit, this,
            [this](int row, int column, short* pnKey) { RunGuarded([&] { OnKeyPressEdit(row, column, pnKey); }); });
    connect(m_pGridWidget, &CGrid::KeyDownEdit, this,
            [this](int row, int column, short* pnKey, short shift) {
                RunGuarded([&] { OnKeyDownEdit(row, column, pnKey, shift); });
            });
    InitGridSize();
    m_pGridWidget->setEditable(CGrid::eEditKeyboardMouse);
    SetupColumnStyles();
    SetColumnWidths(LoadResourceString(IDS_RANGE_WIDTHS));
    m_pGridWidget->setAllowUserResizing(CGrid::eResizeBoth);
    m_pGridWidget->setCol(1);
}

void CDlgCmdRangeSet::InitGridSize()
{
    CDlgBaseCmd::InitGridSize();
    CGrid* pGrid = GetGrid();
    if (!pGrid)
        return;
    pGrid->setTextMatrix(0, 0, QString());
    SetCmdHeaderRow(pGrid, 0, {IDS_RANGE_HEAD_LOWER, IDS_RANGE_HEAD_UPPER, IDS_RANGE_HEAD_RANGE});
    pGrid->setCell(CGrid::eCellAlignment, 0, 0, 0, pGrid->Cols() - 1, CGrid::eAlignCenterCenter);
    SetCmdColumnAlignments(pGrid, {CGrid::eAlignRightCenter, CGrid::eAlignRightCenter, CGrid::eAlignLeftCenter});
}

CChkBaseCmd* CDlgCmdRangeSet::CreateChecker() const
{
    // The subtitle does double duty: the text set through SetSubTitle is also the data type name
    // given to the checker, so it must be set before the checker is made.
    auto* pChecker = new CChkCmdRangeSet;
    pChecker->SetDataTypeName(m_strSubTitle);
    return pChecker;
}

// Field numbers come in and zero-based columns go out, 0 for the lower bound and 1 for the upper.
// The row kind has to be known first because 7 means the lower bound in a detail row but the upper
// bound in a structure member: a detail row's 7 becomes 0, a member's 7 becomes 1. Other numbers,
// and rows of another kind, keep their columns.
void CDlgCmdRangeSet::AdjustErrorCells(QList<int>* pRows, QList<int>* pColumns)
{
    const CDataCmdArray* pRowArray = GetRows() ? &GetRows()->GetRows() : nullptr;
    const int line = GetGrid() ? GridRowToIndex(GetGrid()->Row()) : 0;
    const CDataBaseCmd* pRow = pRowArray ? pRowArray->GetAt(std::max(line, 0)) : nullptr;
    const int kind = pRow ? pRow->GetKind() : -1;
    for (int& column : *pColumns) {
        if (kind == CMDROW_DETAIL)
            column = column == DETAIL_UPPER ? 1 : column == DETAIL_LOWER ? 0 : column;
        else if (kind == CMDROW_STRUCT_SET)
            column = column == MEMBER_UPPER ? 1 : column == MEMBER_LOWER ? 0 : column;
    }
    // The dialog has a single line, so every reported row becomes 0.
    for (int& row : *pRows)
        row = 0;
}

void CDlgCmdRangeSet::OnKeyPressEdit(int, int column, short* pnKey)
{
    if (column == 1 || column == 2)
        FilterCmdCodeKey(pnKey);
}

void CDlgCmdRangeSet::OnKeyDownEdit(int, int column, short* pnKey, short shift)
{
    int key = *pnKey;
    if ((column == 1 || column == 2) && CDlgBaseCmd::IsEnterKey(&key, shift, 1))
        *pnKey = 0;
}

QString CDlgCmdRangeSet::GetConfirmationText(const ST_CMD_SELECTION&, int)
{
    return FormatResourceMessage({LoadResourceString(IDS_CMD_LINES_WORD)}, IDS_RANGE_DELETE_LINES);
}

void CDlgCmdRangeSet::OnSize()
{
    CDlgBaseCmd::OnSize();
    update();
}

/*
 * Edits enumeration entries in a grid whose first data column is a code and whose other three are
 * free text. The base runs the dialog; the code here sets up the grid, limits text length as a
 * cell opens, and filters keys while its editor is open. The sub-title given by the caller is
 * passed on to the checker as the data type name.
 */
#include "cmdinfo/DlgCmdEnumSet.h"

#include "cmdinfo/ChkBaseCmd.h"
#include "cmdinfo/CmdAdapter.h"
#include "cmdinfo/DlgCmdInfo.h"
#include "core/EventGuard.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

CDlgCmdEnumSet::CDlgCmdEnumSet() : CDlgBaseCmd(364, 1, 8, 5, IDS_ENUM_CAPTION)
{
    // The grid becomes 620 by 344 pixels and ends at y 354, leaving 46 pixels below it for the
    // buttons.
    const QSize size(640, 400);
    resize(size);
    m_pGridWidget = new CGrid(this);
    m_pGridWidget->setGeometry(10, 10, size.width() - 20, size.height() - 56);
    AddCmdDialogButtons(this, size);
}

int CDlgCmdEnumSet::OnInitDialog()
{
    const int result = CDlgBaseCmd::OnInitDialog();
    setSizeGripEnabled(true);
    return result;
}

void CDlgCmdEnumSet::SetupGrid()
{
    // This has to precede InitGridSize, which works on the grid the base knows and returns early
    // without one.
    SetGrid(m_pGridWidget);
    connect(m_pGridWidget, &CGrid::KeyPressEdit, this,
            [this](int row, int column, short* pnKey) { RunGuarded([&] { OnKeyPressEdit(row, column, pnKey); }); });
    connect(m_pGridWidget, &CGrid::KeyDownEdit, this,
            [this](int row, int column, short* pnKey, short shift) {
                RunGuarded([&] { OnKeyDownEdit(row, column, pnKey, shift); });
            });
    InitGridSize();
    m_pGridWidget->setEditable(CGrid::eEditKeyboardMouse);
    SetColumnWidths(LoadResourceString(IDS_ENUM_WIDTHS));
    m_pGridWidget->setAllowUserResizing(CGrid::eResizeBoth);
    m_pGridWidget->setCol(1);
}

void CDlgCmdEnumSet::InitGridSize()
{
    CDlgBaseCmd::InitGridSize();
    CGrid* pGrid = GetGrid();
    if (!pGrid)
        return;
    pGrid->setTextMatrix(0, 0, QString());
    // The NAME column is headed with the comment header the other grids use.
    SetCmdHeaderRow(pGrid, 0,
                    {IDS_ENUM_HEAD_CODE, IDS_CMD_HEAD_COMMENT, IDS_ENUM_HEAD_CATEGORY, IDS_ENUM_HEAD_COMMENT1});
    pGrid->setCell(CGrid::eCellAlignment, 0, 0, 0, pGrid->Cols() - 1, CGrid::eAlignCenterCenter);
    SetCmdColumnAlignments(pGrid, {CGrid::eAlignRightCenter, CGrid::eAlignLeftCenter, CGrid::eAlignLeftCenter,
                                   CGrid::eAlignLeftCenter});
}

CDataBaseCmd* CDlgCmdEnumSet::NewRow() const
{
    return new CDataCmdEnumSet;
}

CChkBaseCmd* CDlgCmdEnumSet::CreateChecker() const
{
    auto* pChecker = new CChkCmdEnumSet;
    // The name is read when the checker is made, so a sub-title set afterwards does not reach that
    // checker.
    pChecker->SetDataTypeName(m_strSubTitle);
    return pChecker;
}

void CDlgCmdEnumSet::OnBeforeEdit(int gridRow, int column, bool* pbCancel)
{
    CDlgBaseCmd::OnBeforeEdit(gridRow, column, pbCancel);
    // Columns 2 to 4 take the common text limit. Column 1 sets 0 explicitly, so the limit of a
    // text cell edited before does not stay in force for a code.
    if (!*pbCancel && GetGrid())
        GetGrid()->setEditMaxLength(column >= 2 && column <= 4 ? MAX_CELL_TEXT : 0);
}

// Keys typed into columns 2 to 4 pass unchanged.
void CDlgCmdEnumSet::OnKeyPressEdit(int, int column, short* pnKey)
{
    if (column == 1)
        FilterCmdCodeKey(pnKey);
}

void CDlgCmdEnumSet::OnKeyDownEdit(int, int column, short* pnKey, short shift)
{
    // The Enter test works on an int while the grid passes a short, so the key is tested in a copy
    // and cleared in the grid's variable by hand. Enter is thus swallowed in columns 1 and 3,
    // while in 2 and 4 the test is not even made.
    int key = *pnKey;
    if ((column == 1 || column == 3) && CDlgBaseCmd::IsEnterKey(&key, shift, 1))
        *pnKey = 0;
}

QString CDlgCmdEnumSet::GetConfirmationText(const ST_CMD_SELECTION&, int)
{
    // The word for lines is a resource of its own, inserted into the question's text.
    return FormatResourceMessage({LoadResourceString(IDS_CMD_LINES_WORD)}, IDS_ENUM_DELETE_LINES);
}

void CDlgCmdEnumSet::OnSize()
{
    CDlgBaseCmd::OnSize();
    update();
}

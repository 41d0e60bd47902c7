/*
 * Runs the grid dialog that edits the members of a structure, one member per row. SetupGrid
 * attaches the grid and routes its signals through RunGuarded to the key filters and to
 * OnCellAction. The row's adapter is asked for two flags on column 7, one for an enumeration and
 * one for a range. The same two flags pick the button picture in column 8, decide which sub-dialog
 * opens and tell whether a change needs confirmation. Key handlers talk back through the key
 * pointer, where 0 drops the key.
 */
#include "cmdinfo/DlgCmdStructSet.h"

#include "cmdinfo/ChkBaseCmd.h"
#include "cmdinfo/CmdAdapter.h"
#include "cmdinfo/DlgCmdEnumSet.h"
#include "cmdinfo/DlgCmdInfo.h"
#include "cmdinfo/DlgCmdRangeSet.h"
#include "cmdinfo/DlgCmdReadWrite.h"
#include "core/EventGuard.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/Picture.h"
#include "platform/StringTable.h"

#include <QScopedValueRollback>

namespace {

constexpr int SUBDLG_ENUM = 5;

int IsOneCell(const ST_CMD_SELECTION& s)
{
    return s.nRow1 == s.nRow2 && s.nCol1 == s.nCol2;
}

}  // namespace

CDlgCmdStructSet::CDlgCmdStructSet() : CDlgBaseCmd(363, 2, 8, 9, IDS_STRUCT_CAPTION)
{
    const QSize size(860, 420);
    resize(size);
    m_pGridWidget = new CGrid(this);
    // With the 860 by 420 size the grid becomes 840 by 364 and ends at 374, which leaves 46 below
    // it for the dialog buttons.
    m_pGridWidget->setGeometry(10, 10, size.width() - 20, size.height() - 56);
    AddCmdDialogButtons(this, size);
}

int CDlgCmdStructSet::OnInitDialog()
{
    const int result = CDlgBaseCmd::OnInitDialog();
    setSizeGripEnabled(true);
    return result;
}

void CDlgCmdStructSet::SetupGrid()
{
    // SetGrid has to come first: InitGridSize and SetupSubDataKindColumn reach the grid through
    // GetGrid and return without doing anything when it is null.
    SetGrid(m_pGridWidget);
    connect(m_pGridWidget, &CGrid::CellButtonClick, this,
            [this](int row, int column) { RunGuarded([&] { OnCellAction(row, column); }); });
    connect(m_pGridWidget, &CGrid::KeyDown, this,
            [this](short* pnKey, short shift) { RunGuarded([&] { OnGridKey(pnKey, shift); }); });
    connect(m_pGridWidget, &CGrid::KeyPressEdit, this,
            [this](int row, int column, short* pnKey) { RunGuarded([&] { OnKeyPressEdit(row, column, pnKey); }); });
    connect(m_pGridWidget, &CGrid::KeyDownEdit, this,
            [this](int row, int column, short* pnKey, short shift) {
                RunGuarded([&] { OnKeyDownEdit(row, column, pnKey, shift); });
            });
    // These indices are the picture numbers that SetCellPictureAt gets later: 0 and 1 for the
    // button in column 8, 2 for the drop-down mark in column 7.
    SetPicture(0, GetPictureFromBitmap(IDB_CELL_BUTTON_ACTIVE));
    SetPicture(1, GetPictureFromBitmap(IDB_CELL_BUTTON_IDLE));
    SetPicture(2, GetPictureFromBitmap(IDB_CELL_DROPDOWN));
    InitGridSize();
    SetupColumnStyles();
    SetColumnWidths(LoadResourceString(IDS_STRUCT_WIDTHS));
    m_pGridWidget->setAllowUserResizing(CGrid::eResizeBoth);
    m_pGridWidget->setCol(1);
}

void CDlgCmdStructSet::InitGridSize()
{
    CDlgBaseCmd::InitGridSize();
    CGrid* pGrid = GetGrid();
    if (!pGrid)
        return;
    // Row 0 gets the same text in each column from 1 on, while row 1 below gets separate heads,
    // the last two of them equal. Column 0 is left out.
    for (int column = 1; column < pGrid->Cols(); ++column)
        pGrid->setTextMatrix(0, column, LoadResourceString(IDS_STRUCT_HEAD));
    SetCmdHeaderRow(pGrid, 1,
                    {IDS_CMD_HEAD_DATA_TYPE, IDS_STRUCT_HEAD_NAME, IDS_CMD_HEAD_COMMENT, IDS_STRUCT_HEAD_OFFSET,
                     IDS_CMD_HEAD_MIN_INC, IDS_CMD_HEAD_ENG_UNIT, IDS_CMD_SUBDATA_HEAD, IDS_CMD_SUBDATA_HEAD});
    SetupCmdTwoHeaderRows(pGrid);
    SetCmdColumnAlignments(pGrid, {CGrid::eAlignLeftCenter, CGrid::eAlignLeftCenter, CGrid::eAlignLeftCenter,
                                   CGrid::eAlignRightCenter, CGrid::eAlignRightCenter, CGrid::eAlignLeftCenter,
                                   CGrid::eAlignLeftCenter, CGrid::eAlignLeftCenter});
    pGrid->setEditable(CGrid::eEditKeyboardMouse);
}

void CDlgCmdStructSet::FillRow(int gridRow)
{
    // The base fills the row first; the shading and the button picture are then laid over the
    // finished cells.
    CDlgBaseCmd::FillRow(gridRow);
    DecorateRow(gridRow);
}

void CDlgCmdStructSet::DecorateRow(int gridRow)
{
    ShadeIfStruct(gridRow, 1);
    ShadeIfRawType(gridRow, 1, 5);
    ShadeIfStructType(gridRow, 1, 6);
    CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
    // The last two arguments select the question: 0, 1 asks for a range and 1, 0 for an
    // enumeration. A row without an adapter keeps the picture it has.
    if (pAdapter)
        SetSubDataPicture(gridRow, pAdapter->GetChoiceFlag(7, 0, 0, 1), pAdapter->GetChoiceFlag(7, 0, 1, 0));
}

void CDlgCmdStructSet::SetSubDataPicture(int gridRow, int bRange, int bEnum)
{
    SetCellPictureAt(gridRow, 8, bRange || bEnum ? 0 : 1, CGrid::eAlignCenterCenter);
}

void CDlgCmdStructSet::SetupSubDataKindColumn()
{
    // Built on the first call and reused by later ones. The list opens with a single blank, so a
    // member can also have neither kind.
    static const QString s_list = QStringLiteral(" |") + LoadResourceString(IDS_CHOICE_RANGE_ENTRY) + u'|'
                                  + LoadResourceString(IDS_CHOICE_ENUM_ENTRY);
    CGrid* pGrid = GetGrid();
    if (!pGrid)
        return;
    pGrid->setColPickList(7, s_list);
    // Only lines that exist now get the drop-down picture. Lines inserted later get theirs when
    // SetupColumnStyles runs again, as it does after adding rows and after undo or redo.
    for (int line = pGrid->FixedRows(); line < pGrid->Rows(); ++line)
        SetCellPictureAt(line, 7, 2, CGrid::eAlignRightCenter);
}

void CDlgCmdStructSet::SetupColumnStyles()
{
    SetDataTypeColumn(1);
    SetupSubDataKindColumn();
    SetButtonColumn(8);
}

// Filters typed characters by column. Column 5 takes 0, 1 and the point, column 4 takes hex
// letters, digits and the point, and the other columns take everything. A 7 typed in column 5 is
// therefore replaced by 0 and dropped.
void CDlgCmdStructSet::OnKeyPressEdit(int, int column, short* pnKey)
{
    int c = *pnKey;
    // Backspace leaves before the filters, which would otherwise drop it in columns 4 and 5.
    if (CDlgBaseCmd::IsBackspaceKey(c))
        return;
    if (column == 5) {
        if (!CDlgBaseCmd::IsPrintableKey(c) || (c != '0' && c != '1' && c != '.'))
            *pnKey = 0;
    } else if (column == 4) {
        // The helpers get c by address, so the key written back is whatever they left in it.
        if (CDlgBaseCmd::IsPrintableKey(c)
            && (CDlgBaseCmd::IsHexLetterKey(&c, 1, 0) || CDlgBaseCmd::IsDigitKey(&c, 0) || c == '.'))
            *pnKey = static_cast<short>(c);
        else
            *pnKey = 0;
    }
}

void CDlgCmdStructSet::OnKeyDownEdit(int, int column, short* pnKey, short shift)
{
    int key = *pnKey;
    if ((column == 4 || column == 5 || column == 6) && CDlgBaseCmd::IsEnterKey(&key, shift, 1))
        *pnKey = 0;
}

// Lets the space bar press the button in column 8. While a cell is being edited the space is left
// alone, since it belongs to the text.
void CDlgCmdStructSet::OnGridKey(short* pnKey, short)
{
    CGrid* pGrid = GetGrid();
    if (!pGrid || pGrid->IsEditing() || *pnKey != ' ')
        return;
    const ST_CMD_SELECTION s = GetGridSelection();
    if (s.nCol1 != 8)
        return;
    *pnKey = 0;
    OnCellAction(s.nRow1, 8);
}

// Gives 0 for a row without an adapter, so a caller that gets a nonzero answer may use the row's
// adapter without testing it.
int CDlgCmdStructSet::HasSubData(int gridRow) const
{
    CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
    return pAdapter && (pAdapter->GetChoiceFlag(7, 0, 1, 0) || pAdapter->GetChoiceFlag(7, 0, 0, 1));
}

int CDlgCmdStructSet::IsEnterPassThrough(const ST_CMD_SELECTION& selection) const
{
    return IsOneCell(selection) && (selection.nCol1 == 1 || selection.nCol1 == 7);
}

int CDlgCmdStructSet::IsActionCell(const ST_CMD_SELECTION& selection) const
{
    return IsOneCell(selection) && selection.nCol1 == 8 && HasSubData(selection.nRow1);
}

void CDlgCmdStructSet::OnCellAction(int gridRow, int column)
{
    if (m_bInAction || column != 8)
        return;
    // The rollback resets the flag on each way out, including an exception. Until then a second
    // call, such as a click while the sub-dialog is open, returns at once.
    QScopedValueRollback<int> guard(m_bInAction, 1);
    CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
    if (!pAdapter)
        return;
    int kind = 0;
    // The enumeration is tested first, so it wins if a row should report both kinds.
    if (pAdapter->GetChoiceFlag(7, 0, 1, 0))
        kind = SUBDLG_ENUM;
    else if (pAdapter->GetChoiceFlag(7, 0, 0, 1))
        kind = CMD_SUBDLG_RANGE;
    if (kind == 0)
        return;
    // The caption part is pushed for the time the sub-dialog runs and must be popped once for each
    // push.
    PushCaptionPart(gridRow, 2);
    // The framework's sub-data flag stays as the framework sets it.
    OpenSubDialog(gridRow, 0, kind, GetRows());
    PopCaptionPart();
}

// Accepts just the two kinds that OnCellAction passes to OpenSubDialog; any other kind gives null.
CDlgBaseCmd* CDlgCmdStructSet::CreateSubDialog(int kind)
{
    if (kind == SUBDLG_ENUM)
        return new CDlgCmdEnumSet;
    if (kind == CMD_SUBDLG_RANGE)
        return new CDlgCmdRangeSet;
    return nullptr;
}

void CDlgCmdStructSet::OnBeforeSubDialog(int gridRow, CDlgBaseCmd* pSubDialog)
{
    CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
    pSubDialog->SetSubTitle(pAdapter ? pAdapter->GetCell(1) : QString());
}

CDataBaseCmd* CDlgCmdStructSet::NewRow() const
{
    return new CDataCmdStructSet;
}

CChkBaseCmd* CDlgCmdStructSet::CreateChecker() const
{
    return new CChkCmdStructSet;
}

void CDlgCmdStructSet::OnBeforeEdit(int gridRow, int column, bool* pbCancel)
{
    CDlgBaseCmd::OnBeforeEdit(gridRow, column, pbCancel);
    // A cancel decided by the base class stands. Otherwise column 8 refuses editing because it is
    // only a button, and the text columns 2, 3 and 6 get the length limit.
    if (*pbCancel || !GetGrid())
        return;
    if (column == 8)
        *pbCancel = true;
    else
        GetGrid()->setEditMaxLength(column == 2 || column == 3 || column == 6 ? MAX_CELL_TEXT : 0);
}

void CDlgCmdStructSet::AdjustErrorCells(QList<int>*, QList<int>* pColumns)
{
    // Errors in column 7 or 8 are moved to column 6, while smaller numbers stay: 8 becomes 6 and 3
    // stays 3.
    for (int& column : *pColumns)
        column = std::min(column, 6);
}

// Asks only if the selection covers column 7 and one of its rows has an enumeration or a range.
// For an edit, the grid text must also differ from the stored choice, so picking the same entry
// again asks nothing.
int CDlgCmdStructSet::NeedsConfirmation(const ST_CMD_SELECTION& selection, int bDeletion)
{
    if (!IsColumnInSelection(7, selection) || !GetGrid())
        return 0;
    for (int line = selection.nRow1; line <= selection.nRow2; ++line) {
        if (!HasSubData(line))
            continue;
        CAdptBaseCmd* pAdapter = GetRowAdapter(line);
        if (bDeletion || GetGrid()->TextMatrix(line, 7) != pAdapter->GetCell(7))
            return 1;
    }
    return 0;
}

QString CDlgCmdStructSet::GetConfirmationText(const ST_CMD_SELECTION&, int bDeletion)
{
    if (bDeletion)
        return FormatResourceMessage({LoadResourceString(IDS_CMD_LINES_WORD)}, IDS_STRUCT_DELETE_LINES);
    return LoadResourceString(IDS_CMD_DELETE_CELLS);
}

void CDlgCmdStructSet::OnSize()
{
    CDlgBaseCmd::OnSize();
    update();
}

bool CDlgCmdStructSet::OnGetMinMaxInfo(QSize* pMinimum) const
{
    return GetCmdDialogMinSize(this, IDS_STRUCT_MIN_SIZE, pMinimum);
}

/*
 * Runs the command list, where each grid line is one command, and holds the helpers that the
 * command dialogs share. A cell edit goes through CommitCellText, and arguments are edited in a
 * dialog of their own opened by OnCellAction. OnOK first runs the checker, then lets the
 * controller judge the write, and asks the user only if nothing was refused. A refusal marks cells
 * in red; later edits take these marks away, directly for typed text and arguments, by comparing
 * snapshots of the grid for paste, delete, undo and redo. A judged write survives OnOK only when
 * the dialog is accepted.
 */
#include "cmdinfo/DlgCmdInfo.h"

#include "cmdinfo/CmdInfoJudge.h"

#include "cmdinfo/ChkBaseCmd.h"
#include "cmdinfo/CmdAdapter.h"
#include "cmdinfo/CmdValueType.h"
#include "cmdinfo/DlgCmdFixedWrite.h"
#include "cmdinfo/DlgCmdReadWrite.h"
#include "core/EventGuard.h"
#include "core/ShownRowsShift.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/Picture.h"
#include "platform/StringTable.h"

#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>
#include <memory>

namespace {

constexpr short VK_SPACE = 0x20;

int IsOneCell(const ST_CMD_SELECTION& s)
{
    return s.nRow1 == s.nRow2 && s.nCol1 == s.nCol2;
}

}  // namespace

// ---------------------------------------------------------------- shared helpers

void AddCmdDialogButtons(CDlgBaseCmd* pDialog, const QSize& size)
{
    // Neither button is a default one, so Enter in a grid cell or an edit does not close the
    // dialog. In a dialog of 720 by 420, OK stands at x 540 and Cancel at x 630, both at y 384.
    auto* pOK = new QPushButton(QStringLiteral("OK"), pDialog);
    pOK->setGeometry(size.width() - 180, size.height() - 36, 80, 26);
    pOK->setDefault(false);
    pOK->setAutoDefault(false);
    auto* pCancel = new QPushButton(QStringLiteral("Cancel"), pDialog);
    pCancel->setGeometry(size.width() - 90, size.height() - 36, 80, 26);
    pCancel->setAutoDefault(false);
    pDialog->RegisterControl(IDOK, pOK);
    pDialog->RegisterControl(IDCANCEL, pCancel);
}

bool GetCmdDialogMinSize(const CDlgBaseCmd* pDialog, unsigned id, QSize* pMinimum)
{
    QList<quint32> numbers;
    pDialog->ParseNumberList(LoadResourceString(id), LoadResourceString(IDS_CMD_NUMBER_DELIMITERS), &numbers, 0);
    // Two numbers are needed: 300 and 200 give a size of 300 by 200. With fewer, pMinimum keeps
    // its value and the caller learns it from the false.
    if (numbers.size() <= 1)
        return false;
    *pMinimum = QSize(static_cast<int>(numbers[0]), static_cast<int>(numbers[1]));
    return true;
}

void SetCmdHeaderRow(CGrid* pGrid, int row, const QList<unsigned>& ids)
{
    // Stops at the shorter of the two: a grid of 3 columns takes two ids, for columns 1 and 2, and
    // ignores the rest.
    for (int i = 0; i < ids.size() && i + 1 < pGrid->Cols(); ++i)
        pGrid->setTextMatrix(row, i + 1, LoadResourceString(ids[i]));
}

void SetCmdColumnAlignments(CGrid* pGrid, const QList<int>& codes)
{
    for (int i = 0; i < codes.size() && i + 1 < pGrid->Cols(); ++i)
        pGrid->setColAlignment(i + 1, codes[i]);
}

void SetupCmdTwoHeaderRows(CGrid* pGrid)
{
    pGrid->setMergeCells(CGrid::eMergeFixedOnly);
    pGrid->setMergeRow(0, true);
    pGrid->setMergeRow(1, true);
    pGrid->setMergeCol(-1, true);
    // The same blank in both rows gives column 0 equal texts, so its two header cells merge as
    // well.
    pGrid->setTextMatrix(0, 0, QStringLiteral(" "));
    pGrid->setTextMatrix(1, 0, QStringLiteral(" "));
    // Both header rows centred: the lower row's captions stand over their columns.
    pGrid->setCell(CGrid::eCellAlignment, 0, 1, 1, pGrid->Cols() - 1, CGrid::eAlignCenterCenter);
}

void FilterCmdCodeKey(short* pnKey)
{
    // Works on an int copy because IsHexLetterKey may change the letter through the pointer; the
    // result is then written back. Backspace is let through first, as it is a control character
    // and not printable. So "a" becomes "A", "X" becomes "x" and "g" becomes 0.
    int c = *pnKey;
    if (CDlgBaseCmd::IsBackspaceKey(c))
        return;
    if (c == 'X')
        c = 'x';
    if (CDlgBaseCmd::IsPrintableKey(c)
        && (CDlgBaseCmd::IsHexLetterKey(&c, 1, 0) || CDlgBaseCmd::IsDigitKey(&c, 0) || c == '-' || c == 'x')) {
        *pnKey = static_cast<short>(c);
        return;
    }
    *pnKey = 0;
}

void FilterCmdHexKey(short* pnKey)
{
    int c = *pnKey;
    if (CDlgBaseCmd::IsBackspaceKey(c))
        return;
    // As in FilterCmdCodeKey but without "-" and "x", so neither a sign nor a 0x prefix can be
    // typed.
    if (CDlgBaseCmd::IsPrintableKey(c) && (CDlgBaseCmd::IsHexLetterKey(&c, 1, 0) || CDlgBaseCmd::IsDigitKey(&c, 0))) {
        *pnKey = static_cast<short>(c);
        return;
    }
    *pnKey = 0;
}

// ---------------------------------------------------------------- command list

CDlgCmdInfo::CDlgCmdInfo() : CDlgBaseCmd(360, 1, 8, 5, IDS_CMDLIST_CAPTION)
{
    // The caption is the template's: the caption path never shows here.
    setWindowTitle(LoadResourceString(IDS_CMDLIST_CAPTION));
    const QSize size(720, 420);
    resize(size);
    m_pGridWidget = new CGrid(this);
    m_pGridWidget->setObjectName(QStringLiteral("grid%1").arg(IDC_CMDLIST_GRID));
    m_pGridWidget->setGeometry(10, 10, size.width() - 20, size.height() - 56);
    AddCmdDialogButtons(this, size);
}

int CDlgCmdInfo::DoModal(CDataCmdOperator& rows)
{
    SetRows(&rows);
    return DoModal();
}

int CDlgCmdInfo::OnInitDialog()
{
    const int result = CDlgBaseCmd::OnInitDialog();
    setSizeGripEnabled(true);
    return result;
}

void CDlgCmdInfo::OnOK()
{
    QString message;
    // Zero means that the checker found an error; the dialog stays open and the controller is not
    // asked.
    if (RunCheck(&message) == 0) {
        ShowMessageText(message, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The check judges what OK would write before the question: the rows
    // it refuses stay open to be mended, nothing written. The write it
    // judged is the one OK takes in.
    QStringList refusals;
    QStringList losses;
    QList<ST_CMD_JUDGED> places;
    // False without a controller or rows, or when the judging itself fails. The losses are then
    // not used and ConfirmOK looks for them itself.
    const bool bJudged = m_pController && GetRows()
                         && m_pController->JudgeWrite(*GetRows(), &refusals, &losses, &places) == CNVSTATUS_OK;
    // Only JudgeWrite fills this list, so the controller is not null in this branch. The judged
    // write is dropped because the user goes on to change the rows it was made from.
    if (!refusals.isEmpty()) {
        m_pController->DropJudgedWrite();
        ShowJudgedRefusal(refusals, places);
        return;
    }
    // Points to a local list, so it must be null again before this method returns. An empty list
    // is not the same as null: it says that the write was judged and loses nothing.
    m_pJudgedLosses = bJudged ? &losses : nullptr;
    const int bConfirmed = ConfirmOK();
    m_pJudgedLosses = nullptr;
    if (bConfirmed) {
        done(QDialog::Accepted);
        return;
    }
    // After Cancel the rows can still change, and a write judged before that would no longer match
    // them.
    if (m_pController)
        m_pController->DropJudgedWrite();
}

void CDlgCmdInfo::ShowJudgedRefusal(const QStringList& refusals, const QList<ST_CMD_JUDGED>& places)
{
    // The cells of each error marked; the first is where the user goes on.
    CGrid* pGrid = GetGrid();
    int nFirstRow = -1;
    int nFirstCol = -1;
    if (pGrid && GetRows()) {
        const CDataCmdArray& rows = GetRows()->GetRows();
        for (const ST_CMD_JUDGED& place : places) {
            int index = -1;
            for (int i = 0; i < rows.GetSize(); ++i) {
                // Rows are matched by address, not by content, so the places must come from a
                // judging of these same row objects. Two commands with equal texts are still told
                // apart.
                if (rows.GetAt(i) == place.pCommandRow) {
                    index = i;
                    break;
                }
            }
            const int gridRow = index + GetFixedRowCount();
            // A place whose row is not in the list, or that names no column, gets no mark; its
            // text still appears in the message. With one fixed row, index 2 is grid row 3.
            if (index < 0 || place.nListColumn < 0 || gridRow >= pGrid->Rows())
                continue;
            SetCellColors(gridRow, place.nListColumn, CMDCELL_RED, CMDCELL_WHITE);
            // The first in the order of the places, which need not be the topmost line.
            if (nFirstRow < 0) {
                nFirstRow = gridRow;
                nFirstCol = place.nListColumn;
            }
        }
    }
    ShowMessageText(LoadResourceString(IDS_CMDJUDGE_HEADING) + u'\n' + refusals.join(u'\n'), MB_OK | MB_ICONWARNING);
    // Done after the message is closed, since the message box takes the focus while it is open.
    if (pGrid && nFirstRow >= 0) {
        pGrid->setRow(nFirstRow);
        pGrid->setCol(nFirstCol);
        pGrid->setFocus();
    }
}

int CDlgCmdInfo::ConfirmOK()
{
    QString text = LoadResourceString(IDS_CMDLIST_CONFIRM_OK) + LoadResourceString(IDS_CMDINFO_GENERATED_PARTS)
                   + LoadResourceString(IDS_CMDINFO_DO_NOT_EDIT);
    // Cancel here writes nothing: the user can take back the rows that
    // reach these, or leave the editor and look at them first.
    QStringList losses;
    // A judged list is used even when empty; only without one is the controller asked to find the
    // losses.
    if (m_pJudgedLosses)
        losses = *m_pJudgedLosses;
    else if (m_pController && GetRows())
        m_pController->FindWriteLosses(*GetRows(), &losses);
    if (!losses.isEmpty())
        text += QStringLiteral("\n\n") + LoadResourceString(IDS_CMDINFO_WRITE_LOSSES) + u'\n' + losses.join(u'\n');
    return ShowMessageText(text, MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

void CDlgCmdInfo::OnSize()
{
    CDlgBaseCmd::OnSize();
    update();
}

void CDlgCmdInfo::InitGridSize()
{
    CDlgBaseCmd::InitGridSize();
    CGrid* pGrid = GetGrid();
    if (!pGrid)
        return;
    pGrid->setTextMatrix(0, 0, QString());
    SetCmdHeaderRow(pGrid, 0,
                    {IDS_CMDLIST_HEAD_KIND, IDS_CMDLIST_HEAD_NAME, IDS_CMD_HEAD_COMMENT, IDS_CMDLIST_HEAD_ARGUMENTS});
    pGrid->setCell(CGrid::eCellAlignment, 0, 0, 0, pGrid->Cols() - 1, CGrid::eAlignCenterCenter);
    pGrid->setColAlignment(0, CGrid::eAlignLeftCenter);
    SetCmdColumnAlignments(pGrid, {CGrid::eAlignLeftCenter, CGrid::eAlignLeftCenter, CGrid::eAlignLeftCenter,
                                   CGrid::eAlignCenterCenter});
}

void CDlgCmdInfo::SetupGrid()
{
    // InitGridSize and the column styles reach the grid through GetGrid(), so it must be known
    // before them.
    SetGrid(m_pGridWidget);
    connect(m_pGridWidget, &CGrid::CellButtonClick, this,
            [this](int row, int column) { RunGuarded([&] { OnCellAction(row, column); }); });
    connect(m_pGridWidget, &CGrid::KeyDown, this,
            [this](short* pnKey, short shift) { RunGuarded([&] { OnGridKey(pnKey, shift); }); });
    // FillRow uses pictures 0 and 1 for the argument button and SetupKindColumn uses 2 for the
    // drop-down, so they are loaded before the columns are styled.
    SetPicture(0, GetPictureFromBitmap(IDB_CELL_BUTTON_ACTIVE));
    SetPicture(1, GetPictureFromBitmap(IDB_CELL_BUTTON_IDLE));
    SetPicture(2, GetPictureFromBitmap(IDB_CELL_DROPDOWN));
    InitGridSize();
    m_pGridWidget->setEditable(CGrid::eEditKeyboardMouse);
    SetupColumnStyles();
    SetColumnWidths(LoadResourceString(IDS_CMDLIST_WIDTHS));
    m_pGridWidget->setAllowUserResizing(CGrid::eResizeBoth);
    m_pGridWidget->setCol(1);
}

void CDlgCmdInfo::FillRow(int gridRow)
{
    CDlgBaseCmd::FillRow(gridRow);
    CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
    // The kind comes from the row, not from the cell's text. A row without a known kind, or with
    // one that takes no arguments, shows the idle button.
    const int kind = pAdapter ? CCmdInfoDataType::GetInstance().KindFromText(pAdapter->GetCell(1)) : CMDKIND_NONE;
    const bool bHasArguments = kind == CMDKIND_READ || kind == CMDKIND_WRITE || kind == CMDKIND_FIXED_WRITE;
    SetCellPictureAt(gridRow, 4, bHasArguments ? 0 : 1, CGrid::eAlignCenterCenter);
}

CDataBaseCmd* CDlgCmdInfo::NewRow() const
{
    return new CDataCmdInfo;
}

// Takes a number from GetArgumentDialogKind, not a CMDKIND value: 1 is the read/write dialog, 2
// the fixed-write one, and others give null. The same number becomes the dialog's command kind, so
// a write command's dialog also runs with 1.
CDlgBaseCmd* CDlgCmdInfo::CreateSubDialog(int kind)
{
    CDlgBaseCmd* pDialog = nullptr;
    if (kind == 1)
        pDialog = new CDlgCmdReadWrite;
    else if (kind == 2)
        pDialog = new CDlgCmdFixedWrite;
    if (pDialog)
        pDialog->SetCommandKind(kind);
    return pDialog;
}

CChkBaseCmd* CDlgCmdInfo::CreateChecker() const
{
    return new CChkCmdInfo;
}

const QString& CDlgCmdInfo::GetKindList()
{
    static const QString s_list = [] {
        const CCmdInfoDataType& types = CCmdInfoDataType::GetInstance();
        return QStringLiteral(" |") + types.KindText(1) + u'|' + types.KindText(2) + u'|' + types.KindText(3) + u'|'
               + types.KindText(4);
    }();
    return s_list;
}

void CDlgCmdInfo::SetupKindColumn()
{
    CGrid* pGrid = GetGrid();
    if (!pGrid)
        return;
    pGrid->setColPickList(1, GetKindList());
    for (int line = pGrid->FixedRows(); line < pGrid->Rows(); ++line)
        SetCellPictureAt(line, 1, 2, CGrid::eAlignRightCenter);
}

void CDlgCmdInfo::SetupArgumentButtonColumn()
{
    SetButtonColumn(4);
}

void CDlgCmdInfo::SetupColumnStyles()
{
    SetupKindColumn();
    SetupArgumentButtonColumn();
}

int CDlgCmdInfo::HasArgumentDialog(int gridRow) const
{
    CGrid* pGrid = GetGrid();
    if (!pGrid)
        return 0;
    // Goes by the text shown in the grid, whereas GetArgumentDialogKind goes by the row itself.
    // The two can differ while a typed kind is not yet taken in.
    const int kind = CCmdInfoDataType::GetInstance().KindFromText(pGrid->TextMatrix(gridRow, 1));
    return kind == CMDKIND_READ || kind == CMDKIND_WRITE || kind == CMDKIND_FIXED_WRITE;
}

int CDlgCmdInfo::GetArgumentDialogKind(int gridRow) const
{
    CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
    if (!pAdapter)
        return 0;
    switch (CCmdInfoDataType::GetInstance().KindFromText(pAdapter->GetCell(1))) {
    case CMDKIND_READ:
    case CMDKIND_WRITE: return 1;
    case CMDKIND_FIXED_WRITE: return 2;
    default: return 0;
    }
}

int CDlgCmdInfo::IsEnterPassThrough(const ST_CMD_SELECTION& selection) const
{
    return IsOneCell(selection) && selection.nCol1 == 1;
}

int CDlgCmdInfo::IsActionCell(const ST_CMD_SELECTION& selection) const
{
    return IsOneCell(selection) && selection.nCol1 == 4 && HasArgumentDialog(selection.nRow1);
}

void CDlgCmdInfo::OnCellAction(int gridRow, int column)
{
    // The argument dialog is modal and runs its own event loop, so a second click or key could
    // arrive here before the first is finished. The guard puts the flag back on every way out.
    if (m_bInAction)
        return;
    QScopedValueRollback<int> guard(m_bInAction, 1);
    if (column != 4 || !HasArgumentDialog(gridRow))
        return;
    const int kind = GetArgumentDialogKind(gridRow);
    PushCaptionPart(gridRow, 2);
    // Arguments changed in their dialog are the edit of this cell.
    const auto rowAt = [this, gridRow]() -> const CDataBaseCmd* {
        return GetRows() ? GetRows()->GetRows().GetAt(GridRowToIndex(gridRow)) : nullptr;
    };
    // A copy to compare with, as the dialog can change the row in place. If the user closes it
    // with the arguments unchanged, the cell keeps its mark.
    const std::unique_ptr<CDataBaseCmd> pBefore(rowAt() ? rowAt()->Clone() : nullptr);
    OpenSubDialog(gridRow, 0, kind, GetRows());
    if (pBefore && rowAt() && !rowAt()->SameAs(*pBefore))
        ClearErrorMark(gridRow, column);
    PopCaptionPart();
}

void CDlgCmdInfo::OnGridKey(short* pnKey, short)
{
    CGrid* pGrid = GetGrid();
    // While a cell is being edited, a space is text and belongs to the editor.
    if (!pGrid || pGrid->IsEditing() || *pnKey != VK_SPACE)
        return;
    const ST_CMD_SELECTION s = GetGridSelection();
    if (s.nCol1 != 4)
        return;
    *pnKey = 0;
    // The key is already zeroed, so the grid does not handle it too. On a line whose kind has no
    // arguments OnCellAction returns at once and the space has no effect.
    OnCellAction(s.nRow1, 4);
}

void CDlgCmdInfo::OnBeforeEdit(int gridRow, int column, bool* pbCancel)
{
    CDlgBaseCmd::OnBeforeEdit(gridRow, column, pbCancel);
    if (*pbCancel || !GetGrid())
        return;
    // The button column is never typed into; its arguments change only through their dialog.
    if (column == 4)
        *pbCancel = true;
    else
        GetGrid()->setEditMaxLength(column == 2 || column == 3 ? MAX_CELL_TEXT : 0);
}

bool CDlgCmdInfo::CommitCellText(int gridRow, int column, const QString& text)
{
    CGrid* pGrid = GetGrid();
    if (!pGrid)
        return false;
    // Asked before the row is touched, as a new kind drops the arguments. On No the grid is
    // refilled from the rows, which brings the old kind back into the cell.
    if (column == 1 && !ConfirmKindChange(gridRow)) {
        FillGrid();
        pGrid->Select(gridRow, 1);
        return false;
    }
    bool bTaken = false;
    if (ChangeCell(gridRow, column, text, &bTaken) != 0) {
        m_bEditFlag = 1;
        // A cell a refused OK marked is the user's to mend: the edit takes
        // its mark away, and OK marks again what it still refuses.
        ClearErrorMark(gridRow, column);
    } else {
        // Nothing was changed, so the line is painted again from its row and the typed text goes.
        FillRow(gridRow);
    }
    pGrid->setCol(column);
    return bTaken;
}

QList<CDlgCmdInfo::ST_SHOWN_LINE> CDlgCmdInfo::ShownLines() const
{
    QList<ST_SHOWN_LINE> lines;
    const CGrid* pGrid = GetGrid();
    for (int line = pGrid ? pGrid->FixedRows() : 0; pGrid && line < pGrid->Rows(); ++line) {
        ST_SHOWN_LINE shown;
        // Not the line's number, which lines added above change.
        for (int column = pGrid->FixedCols(); column < pGrid->Cols(); ++column)
            shown.texts << pGrid->TextMatrix(line, column);
        const CAdptBaseCmd* pAdapter = GetRowAdapter(line);
        // A clone, because the live row can be changed in place and would then look the same
        // before and after. A line without a row keeps a null here.
        if (const CDataBaseCmd* pRow = pAdapter ? pAdapter->GetRow() : nullptr)
            shown.pRow.reset(pRow->Clone());
        lines << std::move(shown);
    }
    return lines;
}

namespace {

// The arguments (sub-rows) of two rows are the same.
bool SameArguments(const CDataBaseCmd* pOne, const CDataBaseCmd* pOther)
{
    // Two missing rows count as equal, a missing and a present one do not. The sub-row arrays
    // below are treated in the same way.
    if (!pOne || !pOther)
        return pOne == pOther;
    if (pOne->GetSubRowArrayCount() != pOther->GetSubRowArrayCount())
        return false;
    for (int which = 0; which < pOne->GetSubRowArrayCount(); ++which) {
        const CDataCmdArray* pRows = pOne->GetSubRows(which);
        const CDataCmdArray* pOtherRows = pOther->GetSubRows(which);
        if (pRows && pOtherRows ? !(*pRows == *pOtherRows) : pRows != pOtherRows)
            return false;
    }
    return true;
}

}  // namespace

void CDlgCmdInfo::ClearChangedMarks(const QList<ST_SHOWN_LINE>& before)
{
    const QList<ST_SHOWN_LINE> after = ShownLines();
    // Lines are equal only if both texts and rows agree, so a changed argument counts although no
    // text shows it. With lines A, B, C turned into A, X, B, C, a comparison by place would find B
    // and C changed and clear their marks; the test below sees one added line and leaves them.
    const auto same = [](const ST_SHOWN_LINE& one, const ST_SHOWN_LINE& other) {
        return one.texts == other.texts
               && (one.pRow && other.pRow ? one.pRow->SameAs(*other.pRow) : one.pRow == other.pRow);
    };
    // Lines added or taken out in one place (an undone or redone insertion
    // or deletion of rows) changed no cell.
    if (OnlyRowsAddedOrTakenOutInOnePlace(before, after, same))
        return;
    // Lines beyond the shorter list have no partner to compare with and are left as they are.
    const qsizetype nCommon = std::min(before.size(), after.size());
    // Otherwise each line is compared with the line that stood at its place.
    const int fixedRows = GetGrid() ? GetGrid()->FixedRows() : 0;
    const int fixedCols = GetGrid() ? GetGrid()->FixedCols() : 0;
    for (qsizetype i = 0; i < nCommon; ++i) {
        const ST_SHOWN_LINE& was = before[i];
        const ST_SHOWN_LINE& now = after[i];
        const int gridRow = static_cast<int>(i) + fixedRows;
        for (qsizetype column = 0; column < std::min(was.texts.size(), now.texts.size()); ++column) {
            if (was.texts[column] != now.texts[column])
                ClearErrorMark(gridRow, static_cast<int>(column) + fixedCols);
        }
        // The argument column shows a button and no text, so the comparison above cannot notice a
        // change there.
        if (!SameArguments(was.pRow.get(), now.pRow.get()))
            ClearErrorMark(gridRow, CMDLIST_COL_ARGUMENTS);
    }
}

int CDlgCmdInfo::PasteCells(const ST_CMD_SELECTION& selection, int dialogId)
{
    // Taken before the base class acts, since afterwards the old texts and rows can no longer be
    // read. The delete, undo and redo below follow the same order.
    const QList<ST_SHOWN_LINE> before = ShownLines();
    const int result = CDlgBaseCmd::PasteCells(selection, dialogId);
    ClearChangedMarks(before);
    return result;
}

int CDlgCmdInfo::DeleteCells(const ST_CMD_SELECTION& selection)
{
    const QList<ST_SHOWN_LINE> before = ShownLines();
    const int result = CDlgBaseCmd::DeleteCells(selection);
    ClearChangedMarks(before);
    return result;
}

int CDlgCmdInfo::Undo()
{
    const QList<ST_SHOWN_LINE> before = ShownLines();
    const int result = CDlgBaseCmd::Undo();
    ClearChangedMarks(before);
    return result;
}

int CDlgCmdInfo::Redo()
{
    const QList<ST_SHOWN_LINE> before = ShownLines();
    const int result = CDlgBaseCmd::Redo();
    ClearChangedMarks(before);
    return result;
}

int CDlgCmdInfo::ConfirmKindChange(int gridRow)
{
    // Nothing would be lost, so no question is put and the change counts as agreed. Otherwise the
    // answer decides, and the question names the line by its grid row.
    if (IsKindChangeHarmless(gridRow))
        return 1;
    return AskYesNo(FormatResourceMessage({QString::number(gridRow)}, IDS_CMDLIST_KIND_CHANGE));
}

int CDlgCmdInfo::IsKindChangeHarmless(int gridRow) const
{
    CGrid* pGrid = GetGrid();
    CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
    if (!pGrid || !pAdapter)
        return 1;
    // The grid already shows the new kind while the row still holds the old one. This works only
    // before ChangeCell writes the text into the row.
    const QString newText = pGrid->TextMatrix(gridRow, 1);
    QString dataKind;
    if (GetDataRowKindText(gridRow, &dataKind)) {
        // Any new kind drops the data rows. Data rows made in the argument
        // dialog carry that dialog's kind (read for a write command too),
        // so matching them alone is no sign that nothing is lost.
        pAdapter = GetRowAdapter(gridRow);
        return newText == dataKind && newText == pAdapter->GetCell(1);
    }
    pAdapter = GetRowAdapter(gridRow);
    if (newText == pAdapter->GetCell(1))
        return 1;
    // Without data rows a different kind is harmless only if both name and comment are empty.
    return pAdapter->GetCell(2).isEmpty() && pAdapter->GetCell(3).isEmpty();
}

int CDlgCmdInfo::GetDataRowKindText(int gridRow, QString* pText) const
{
    CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
    CDataBaseCmd* pRow = pAdapter ? pAdapter->GetRow() : nullptr;
    const CDataCmdArray* pData = pRow ? pRow->GetSubRows(0) : nullptr;
    if (!pData || pData->GetSize() == 0)
        return 0;
    CAdptBaseCmd* pDataAdapter = GetAdapter(pData->GetAt(0));
    *pText = pDataAdapter ? pDataAdapter->GetCell(1) : QString();
    // Tells that data rows exist, even if the text stayed empty for want of an adapter. With 0 the
    // caller's text is not touched.
    return 1;
}

int CDlgCmdInfo::NeedsConfirmation(const ST_CMD_SELECTION& selection, int)
{
    // Clearing other columns leaves the kind, and with it the arguments, in place.
    if (!IsColumnInSelection(1, selection))
        return 0;
    for (int line = selection.nRow1; line <= selection.nRow2; ++line) {
        CAdptBaseCmd* pAdapter = GetRowAdapter(line);
        const int kind = pAdapter ? CCmdInfoDataType::GetInstance().KindFromText(pAdapter->GetCell(1)) : 0;
        // One line with a kind is enough to ask. The test relies on the kinds from read to error
        // clear being numbered without a gap; a line of no kind falls outside.
        if (kind >= CMDKIND_READ && kind <= CMDKIND_ERROR_CLEAR)
            return 1;
    }
    return 0;
}

QString CDlgCmdInfo::GetConfirmationText(const ST_CMD_SELECTION&, int bDeletion)
{
    // Removing whole lines and emptying cells have questions of their own.
    return LoadResourceString(bDeletion ? IDS_CMDLIST_DELETE_LINES : IDS_CMD_DELETE_CELLS);
}

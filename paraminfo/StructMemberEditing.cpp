// Editing the member grid of the structure dialog: the cell events, the
// data-type and detail-kind rules, a member's range and enumeration dialog,
// the keys and the row commands of the context menu.

#include "paraminfo/DialogStructSet.h"

#include "core/DataType.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "paraminfo/ParamClipboardText.h"
#include "paraminfo/PasteCellCommandDialog.h"
#include "paraminfo/StructMemberRows.h"
#include "platform/CheckedIndex.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "paraminfo/ParamGridAccess.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Ids of the texts that the questions and the context menu load from the string table.
inline constexpr unsigned IDS_STRUCT_DETAIL_CHANGE = 63163;
inline constexpr unsigned IDS_STRUCT_DELETE_ROWS = 63114;
inline constexpr unsigned IDS_STRUCT_ADD_ROWS_ITEM = 63102;
inline constexpr unsigned IDS_STRUCT_DELETE_ROWS_ITEM = 63103;
inline constexpr unsigned IDS_STRUCT_DELETE_ROWS_NONE = 63328;
enum : int { IDR_STRUCT_POPUP = 346, ID_STRUCT_ADD_ROWS = 32831, ID_STRUCT_DELETE_ROWS = 32832 };

// The red value has its bits in the lowest byte, so these colours hold red low and blue high.
inline constexpr quint32 kWhite = 0xFFFFFF;
inline constexpr quint32 kGrey = 0xC3C3C3;
inline constexpr quint32 kRed = 0x0000FF;
inline constexpr quint32 kBlack = 0x000000;

// An empty member holds a single space as its data type, so a space counts as no type just as an
// empty text does.
bool IsNoType(const QString& type) { return type.isEmpty() || type == QLatin1String(" "); }

// The range test comes first: strchr would also match key 0 against the terminator of the set, and
// a key of 128 or more is no character of these sets.
bool IsOneOf(short key, const char* set) { return key > 0 && key < 128 && std::strchr(set, key) != nullptr; }

}  // namespace

// ---- cells -------------------------------------------------------------------

int DialogStructSetWindow::GetMemberDetailState(int nRow, int nKind) const
{
    // The kind is read from the text of the detail cell, not from the member's objects, so it
    // follows an edit before any object is made or dropped.
    return MemberDetailKind(m_pGrid->TextMatrix(nRow, STRUCT_COL_DETAIL)) == nKind ? STRUCT_DETAIL_SHOWN
                                                                                    : STRUCT_DETAIL_NOT_SHOWN;
}

quint32 DialogStructSetWindow::GetCellBackColor(int nRow, int nCol) const
{
    return m_pGridAccess->CellBackColor(nRow, nCol);
}

// The grid gives the text colour of the current cell only, so the cell is selected for the reading
// and the old selection is put back.
quint32 DialogStructSetWindow::GetCellForeColor(int nRow, int nCol) const
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    m_pGrid->Select(nRow, nCol);
    const quint32 colour = m_pGrid->CellForeColor();
    m_pGrid->Select(r1, c1, r2, c2);
    return colour;
}

// Leaves the cursor on the coloured cell; ApplyCellEdit and RefreshMemberRows put the cursor back
// after using it.
void DialogStructSetWindow::SetCellColors(int nRow, int nCol, quint32 nBack, quint32 nFore)
{
    m_pGrid->Select(nRow, nCol);
    m_pGrid->setCellBackColor(nBack);
    m_pGrid->setCellForeColor(nFore);
}

// A red cell keeps both its colours, so a refresh of the rows does not wipe the mark.
void DialogStructSetWindow::SetCellWhite(int nRow, int nCol)
{
    if (GetCellBackColor(nRow, nCol) != kRed)
        SetCellColors(nRow, nCol, kWhite, kBlack);
}

// Grey is the mark of a locked cell: OnBeforeEditGrid cancels an edit wherever this holds.
bool DialogStructSetWindow::IsGrey(int nRow, int nCol) const { return GetCellBackColor(nRow, nCol) == kGrey; }

// Moves the cursor to the button column, as SetCellColors does to its cell.
void DialogStructSetWindow::SetButtonPicture(int nRow, const QPixmap& picture)
{
    m_pGrid->Select(nRow, STRUCT_COL_BUTTON);
    m_pGrid->setCellPicture(picture);
    m_pGrid->setCellPictureAlignment(CGrid::eAlignCenterCenter);
}

// ---- grid events ---------------------------------------------------------------

void DialogStructSetWindow::OnBeforeEditGrid(int nRow, int nCol, bool* pbCancel)
{
    // Row 0 and column 0 are headers. The key is reset so that an Enter pressed there does not
    // count for the next edit.
    if (nRow < 1 || nCol < 1) {
        *pbCancel = true;
        m_chLastKey = '0';
        return;
    }
    // Kept as the old text of the undo command and as the text ApplyDetailKind restores when the
    // user answers No.
    m_strTextBeforeEdit = m_pGrid->TextMatrix(nRow, nCol);
    if (IsGrey(nRow, nCol)) {
        *pbCancel = true;
        return;
    }
    // PreTranslateMessage stored this key before the grid saw it.
    const bool bEnter = m_chLastKey == '\r';
    switch (nCol) {
    // Enter may open the type list; it is only used up here, so the next edit does not see it
    // again.
    case STRUCT_COL_DATATYPE:
        if (bEnter)
            m_chLastKey = '0';
        break;
    case STRUCT_COL_DETAIL:
        // The kind shown before the edit, which ApplyDetailKind compares with the kind shown after
        // it.
        m_nPrevDetailKind = GetMemberDetailState(nRow, DETAIL_RANGE) == STRUCT_DETAIL_SHOWN  ? STRUCT_PREV_RANGE
                          : GetMemberDetailState(nRow, DETAIL_ENUM) == STRUCT_DETAIL_SHOWN ? STRUCT_PREV_ENUM
                                                                                           : STRUCT_PREV_NONE;
        break;
    // The button cell has no text to edit: the attempt opens the dialog and the edit itself is
    // cancelled.
    case STRUCT_COL_BUTTON:
        OpenMemberSubDialog(nRow, nCol);
        *pbCancel = true;
        break;
    default:  // the text columns: Enter moves the cursor instead
        if (bEnter) {
            *pbCancel = true;
            m_chLastKey = '0';
        }
        break;
    }
}

// Filters typed characters by column; setting the key to 0 drops it. Backspace (8) and Enter (13)
// pass the filters of the offset, increment and default columns.
void DialogStructSetWindow::OnKeyPressEditGrid(int /*nRow*/, int nCol, short* pnKey)
{
    const short key = *pnKey;
    switch (nCol) {
    case STRUCT_COL_DATATYPE:
        if (key == 13)
            MoveToNextRow();
        break;
    case STRUCT_COL_OFFSET:
    case STRUCT_COL_MIN_INC:
        if (key != 8 && key != 13 && !IsOneOf(key, "-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
            *pnKey = 0;
        break;
    // The same characters as above without the point.
    case STRUCT_COL_DEFAULT:
        if (key != 8 && key != 13 && !IsOneOf(key, "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
            *pnKey = 0;
        break;
    case STRUCT_COL_ENG_UNIT:
        // A one-line value: a TAB an input method brings stays out.
        if (IsOneLineRefusedKey(key))
            *pnKey = 0;
        break;
    default:
        break;
    }
}

// Column 8 after an edit: the question when a kind is dropped, the object of
// the new kind and the button picture.
void DialogStructSetWindow::ApplyDetailKind(int nRow, qint32* pnDropped, QString* pstrNew)
{
    // Grid rows count from 1 and members from 0, so row 3 is member 2.
    _ST_STRUCT_INFO& member = CheckedAt(m_set.m_arrMembers, nRow - 1);
    const bool bRangeShown = GetMemberDetailState(nRow, DETAIL_RANGE) == STRUCT_DETAIL_SHOWN;
    const bool bEnumShown = GetMemberDetailState(nRow, DETAIL_ENUM) == STRUCT_DETAIL_SHOWN;
    bool bKeepObjects = false;
    // True when the edit took the earlier kind away. Changing a range cell to an enumeration, for
    // example, leaves the previous kind at range while bRangeShown is false.
    if ((m_nPrevDetailKind == STRUCT_PREV_RANGE && !bRangeShown)
        || (m_nPrevDetailKind == STRUCT_PREV_ENUM && !bEnumShown)) {
        if (ShowQuestion({}, IDS_STRUCT_DETAIL_CHANGE, MB_YESNO | MB_ICONWARNING) == IDYES) {
            // The command keeps the member with the dropped object for its undo.
            if (m_nPrevDetailKind == STRUCT_PREV_RANGE && member.pRangeDlg)
                *pnDropped = DETAIL_RANGE;
            else if (m_nPrevDetailKind == STRUCT_PREV_ENUM && member.pEnumDlg)
                *pnDropped = DETAIL_ENUM;
        } else {
            // The old text goes back to the grid and to the caller, whose comparison with the text
            // before the edit then finds no change and runs no command.
            m_pGrid->setTextMatrix(nRow, STRUCT_COL_DETAIL, m_strTextBeforeEdit);
            *pstrNew = m_strTextBeforeEdit;
            bKeepObjects = true;
        }
    }
    // Read again, because the answer No may have restored the earlier text.
    const bool bRange = GetMemberDetailState(nRow, DETAIL_RANGE) == STRUCT_DETAIL_SHOWN;
    const bool bEnum = GetMemberDetailState(nRow, DETAIL_ENUM) == STRUCT_DETAIL_SHOWN;
    if (!bKeepObjects) {
        const auto nOwner = static_cast<qint32>(nRow - 1);
        // An object is made only where none exists, so one that already holds data is kept.
        if (bEnum && !member.pEnumDlg)
            member.pEnumDlg = std::make_unique<DialogEnumSet>(&m_set, nOwner);
        else if (bRange && !member.pRangeDlg)
            member.pRangeDlg = std::make_unique<DialogRangeSet>(&m_set, nOwner);
    }
    SetButtonPicture(nRow, bRange || bEnum ? m_picActive : m_picIdle);
}

// Column 2 decides whether the minimum increment can be edited.
void DialogStructSetWindow::ApplyDataType(int nRow, const QString& strType)
{
    // A member without a type is treated like a numeric one, so its increment stays open until a
    // type that is not numeric is chosen.
    if (IsNoType(strType) || IsNumericDataType(strType))
        SetCellWhite(nRow, STRUCT_COL_MIN_INC);
    else
        SetCellColors(nRow, STRUCT_COL_MIN_INC, kGrey, kBlack);
}

// Puts one cell change into the undo history. nDropped names the detail kind whose object the edit
// removes, or is DETAIL_NONE for a plain text change.
void DialogStructSetWindow::RunCellCommand(int nRow, int nCol, const QString& strNew, qint32 nDropped)
{
    std::unique_ptr<ChgCellCommand> pCommand = MakeCommand<ChgCellCommand>("ChgCellCommand");
    if (!pCommand)
        return;
    pCommand->SetCellText(m_pGridAccess, nRow, nCol, &m_nCommandCount, strNew, m_strTextBeforeEdit);
    // Only a dropped kind needs the whole member row in the command; otherwise the two cell texts
    // are enough.
    if (nDropped != DETAIL_NONE)
        pCommand->SetStructRow(m_pGridAccess, nRow, &m_nCommandCount, this, _ST_STRUCT_INFO());
    // release() gives up ownership, so pCommand must not be used after this call. If Execute
    // fails, the object of the dropped kind stays with the member.
    if (!CommandManager::GetInstance()->Execute(pCommand.release()) || nDropped == DETAIL_NONE)
        return;
    // The object of the dropped kind goes now that the command keeps a copy.
    DropDetailObject(CheckedAt(m_set.m_arrMembers, nRow - 1), nDropped);
}

void DialogStructSetWindow::OnAfterEditGrid(int nRow, int nCol)
{
    ApplyCellEdit(nRow, nCol, true);
}

// Applies the effects of a cell's text and, with bCommand, records the change. User edits come
// with true; RefreshMemberRows passes false, so repainting adds nothing to the history.
void DialogStructSetWindow::ApplyCellEdit(int nRow, int nCol, bool bCommand)
{
    QString strNew = m_pGrid->TextMatrix(nRow, nCol);
    qint32 nDropped = DETAIL_NONE;
    // A grid row may have no member yet, for instance while a redone insertion is pending; such a
    // row gets no effects and no command.
    const bool bMember = nRow >= 1 && nRow - 1 < m_set.m_arrMembers.size();
    if (bMember && nCol == STRUCT_COL_DETAIL)
        ApplyDetailKind(nRow, &nDropped, &strNew);
    if (bMember && nCol == STRUCT_COL_DATATYPE)
        ApplyDataType(nRow, strNew);
    // Cleared so that a later pass over the detail column finds no earlier kind and asks no
    // question.
    m_nPrevDetailKind = STRUCT_PREV_NONE;
    // The colour and picture helpers have moved the cursor to other columns of the row.
    m_pGrid->setCol(nCol);
    if (bCommand && bMember && strNew != m_strTextBeforeEdit)
        RunCellCommand(nRow, nCol, strNew, nDropped);
}

// Runs the enumeration or range dialog of the member, whichever the detail cell shows. The redo
// history is set aside meanwhile and comes back unless the dialog ends with OK.
void DialogStructSetWindow::OpenMemberSubDialog(int nRow, int nCol)
{
    if (nCol != STRUCT_COL_BUTTON || nRow < 1 || nRow - 1 >= m_set.m_arrMembers.size())
        return;
    const qsizetype i = nRow - 1;
    const auto nOwner = static_cast<qint32>(i);
    CommandManager* pManager = CommandManager::GetInstance();
    int nResult = 0;
    if (GetMemberDetailState(nRow, DETAIL_ENUM) == STRUCT_DETAIL_SHOWN) {
        _ST_STRUCT_INFO& member = m_set.m_arrMembers[i];
        // The object is made on demand, because a member can show a kind without having its
        // object.
        if (!member.pEnumDlg)
            member.pEnumDlg = std::make_unique<DialogEnumSet>(&m_set, nOwner);
        pManager->SaveRedoHistoryNested();
        nResult = m_fnRunEnumDialog(*member.pEnumDlg);
    } else if (GetMemberDetailState(nRow, DETAIL_RANGE) == STRUCT_DETAIL_SHOWN) {
        _ST_STRUCT_INFO& member = m_set.m_arrMembers[i];
        if (!member.pRangeDlg)
            member.pRangeDlg = std::make_unique<DialogRangeSet>(&m_set, nOwner);
        pManager->SaveRedoHistoryNested();
        nResult = m_fnRunRangeDialog(*member.pRangeDlg);
    } else {
        // No kind is shown, so no dialog runs and the history and m_bSubDialogOpened stay as they
        // are.
        return;
    }
    if (nResult == IDOK) {
        // The hook must run before the clearing, while the history still exists.
        if (m_fnBeforeHistoryClear)
            m_fnBeforeHistoryClear();
        // After OK both directions are emptied, together with the redo history saved above, so
        // edits made before the dialog can no longer be undone.
        pManager->ClearUndo();
        pManager->ClearRedo();
        pManager->ClearSavedRedoNested();
    } else {
        pManager->RestoreRedoHistoryNested();
    }
    m_bSubDialogOpened = 1;
}

// Brings colours, button pictures and objects in line with the cell texts. It is needed after rows
// were added, undone or redone.
void DialogStructSetWindow::RefreshMemberRows()
{
    int nRow = m_pGrid->Row();
    int nCol = m_pGrid->Col();
    // A cursor on a header moves to the first data cell, if there is one.
    if (nRow < 1 && m_pGrid->Rows() > 1)
        nRow = 1;
    if (nCol < 1 && m_pGrid->Cols() > 1)
        nCol = 1;
    // Only the effects of the two columns; never a command.
    for (int r = 1; r < m_pGrid->Rows(); ++r) {
        // The data-type pass goes first and also clears m_nPrevDetailKind, so the detail pass
        // cannot raise the question about a dropped kind.
        ApplyCellEdit(r, STRUCT_COL_DATATYPE, false);
        ApplyCellEdit(r, STRUCT_COL_DETAIL, false);
    }
    m_pGrid->Select(nRow, nCol);
}

// Restores the two things that depend on row order: the numbers in column 0 and the owner index
// inside each detail object. When row 2 of 4 is deleted, the old member 2 becomes member 1 and its
// objects must say 1.
void DialogStructSetWindow::RenumberMemberRows()
{
    for (int r = 1; r < m_pGrid->Rows(); ++r)
        m_pGrid->setTextMatrix(r, 0, QString::asprintf("%d", r));
    for (qsizetype i = 0; i < m_set.m_arrMembers.size(); ++i) {
        _ST_STRUCT_INFO& member = m_set.m_arrMembers[i];
        if (member.pEnumDlg)
            member.pEnumDlg->m_nOwnerRow = static_cast<qint32>(i);
        if (member.pRangeDlg)
            member.pRangeDlg->m_nOwnerRow = static_cast<qint32>(i);
    }
}

// ---- keys ----------------------------------------------------------------------

bool DialogStructSetWindow::IsInDataArea() const
{
    // Both corners must lie outside the headers, so a selection that touches row 0 or column 0
    // does not count.
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    return r1 >= 1 && c1 >= 1 && r2 >= 1 && c2 >= 1;
}

// Returns true when the key is dealt with and false when the grid or its editor should still get
// it.
bool DialogStructSetWindow::MoveToNextRow()
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    const bool bOpen = m_pGrid->IsEditing();
    // Rows() counts the header: with 4 rows the last data row is 3, and 3 + 1 > 3 holds there.
    if (r1 + 1 > m_pGrid->Rows() - 1) {
        // The last data row: a text cell stays as it is; an open editor and
        // the list and button columns get the key.
        return !bOpen && c1 != STRUCT_COL_DATATYPE && c1 != STRUCT_COL_DETAIL && c1 != STRUCT_COL_BUTTON;
    }
    if (bOpen) {
        // The text must be committed before the selection leaves the cell.
        m_pGrid->CommitEdit();
        m_pGrid->Select(r1 + 1, c1);
        return true;
    }
    // With no editor open, these columns need the key themselves to open their list or dialog.
    if (c1 == STRUCT_COL_DATATYPE || c1 == STRUCT_COL_DETAIL || c1 == STRUCT_COL_BUTTON)
        return false;
    m_pGrid->Select(r1 + 1, c1);
    // The Enter is used up; left in place, it would make OnBeforeEditGrid cancel the next edit of
    // a text cell.
    m_chLastKey = '0';
    return true;
}

bool DialogStructSetWindow::IsEditingCell() const
{
    return m_pGrid->IsEditing();
}

bool DialogStructSetWindow::PreTranslateMessage(QKeyEvent* pKey)
{
    QWidget* pFocus = QApplication::focusWidget();
    // OK and Cancel handle their own keys, so Enter on a button is not taken as a grid key.
    if (!pFocus || !pFocus->parentWidget() || pFocus == m_pOk || pFocus == m_pCancel)
        return false;
    // Stored before the key is handled, since OnBeforeEditGrid uses it to recognise an edit
    // started by Enter.
    m_chLastKey = LastKeyChar(*pKey);
    return HandleParamGridKey(*this, *pKey);
}

// Undo can change the number and order of rows, so numbers, owner indexes and cell effects are all
// rebuilt.
void DialogStructSetWindow::AfterUndoKey()
{
    RenumberMemberRows();
    RefreshMemberRows();
}

void DialogStructSetWindow::AfterRedoKey()
{
    // Any value but -1 marks grid rows that still lack members; they must get them before the rows
    // are numbered and refreshed.
    if (m_nAddedFirstRow != -1)
        InsertPendingMemberRows();
    RenumberMemberRows();
    RefreshMemberRows();
}

// ---- rows ----------------------------------------------------------------------

void DialogStructSetWindow::PrepareContextMenu(QMenu& menu, int nMouseRow, int nMouseCol, QAction** ppAdd,
                                               QAction** ppDelete)
{
    menu.setObjectName(QString::number(IDR_STRUCT_POPUP));
    QAction* pAdd = menu.addAction(LoadResourceString(IDS_STRUCT_ADD_ROWS_ITEM));
    pAdd->setData(ID_STRUCT_ADD_ROWS);
    // OnAddRow reads this position later to choose between appending and inserting.
    m_nContextRow = nMouseRow;
    m_nContextCol = nMouseCol;
    QAction* pDelete = nullptr;
    // Deleting needs a data row under the mouse; otherwise a disabled entry with its own text
    // takes the place.
    if (m_pGrid->Rows() > 1 && m_nContextRow != 0 && m_nContextRow != -1 && m_nContextCol != -1) {
        pDelete = menu.addAction(LoadResourceString(IDS_STRUCT_DELETE_ROWS_ITEM));
    } else {
        pDelete = menu.addAction(LoadResourceString(IDS_STRUCT_DELETE_ROWS_NONE));
        pDelete->setEnabled(false);
    }
    pDelete->setData(ID_STRUCT_DELETE_ROWS);
    // Nothing can be inserted above the header. Row -1 leaves the entry enabled, and OnAddRow then
    // appends.
    if (m_nContextRow == 0)
        pAdd->setEnabled(false);
    *ppAdd = pAdd;
    *ppDelete = pDelete;
}

void DialogStructSetWindow::OnContextMenu(const QPoint& globalPoint)
{
    // This point carries no mouse position, and the menu works on the cell under the mouse.
    if (globalPoint == QPoint(-1, -1))
        return;
    QMenu menu(this);
    QAction* pAdd = nullptr;
    QAction* pDelete = nullptr;
    PrepareContextMenu(menu, m_pGrid->MouseRow(), m_pGrid->MouseCol(), &pAdd, &pDelete);
    QAction* pChosen = menu.exec(globalPoint);
    if (pChosen && pChosen == pAdd)
        OnAddRow();
    else if (pChosen && pChosen == pDelete)
        OnDeleteRow();
}

// Inserts nCount empty members from index nIndex on. With 3 members, index 1 and count 2, the new
// ones become 1 and 2, and the old 1 and 2 become 3 and 4. The moved members' objects keep their
// old owner index until RenumberMemberRows runs.
void DialogStructSetWindow::AppendEmptyMembers(int nIndex, int nCount)
{
    for (int k = 0; k < nCount; ++k) {
        // The clamp turns an index past the end into an append instead of an invalid insertion.
        const qsizetype index = std::clamp<qsizetype>(nIndex + k, 0, m_set.m_arrMembers.size());
        m_set.m_arrMembers.insert(index, _ST_STRUCT_INFO());
        StructMembers::ResetMemberRow(m_set, index);
    }
}

// Adds one row at the end for a click outside the cells, as many rows as are selected for a
// selection of several, or one row at the cursor. A selection of rows 2 to 4 gives three new rows
// starting at row 2.
void DialogStructSetWindow::OnAddRow()
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    const int n = r2 - r1 + 1;
    int nGridRow = -1;
    int nCount = 1;
    if (m_nContextRow == -1 || m_nContextCol == -1) {
        nGridRow = m_pGrid->Rows();
    } else if (n > 1) {
        nGridRow = r1;
        nCount = n;
    } else if (m_pGrid->Row() >= 1) {
        nGridRow = m_pGrid->Row();
    }
    // Stays -1 when the cursor is on the header, and then nothing is added.
    if (nGridRow >= 1) {
        std::unique_ptr<AddRowCommand> pCommand = MakeCommand<AddRowCommand>("AddRowCommand");
        if (pCommand) {
            pCommand->m_pGrid = m_pGridAccess;
            pCommand->m_nFirstRow = nGridRow;
            pCommand->m_nRowCount = nCount;
            pCommand->m_pCommandCount = &m_nCommandCount;
            pCommand->m_pStructDlg = this;
            // Members follow only when the command succeeded, which keeps grid rows and members in
            // step.
            if (CommandManager::GetInstance()->Execute(pCommand.release()))
                AppendEmptyMembers(nGridRow - 1, nCount);
        }
    }
    // Set before the refresh, which returns to the column it finds.
    if (m_nContextCol > 0)
        m_pGrid->setCol(m_nContextCol);
    RefreshMemberRows();
    RenumberMemberRows();
    // The members are in place; a first row left here would make AfterRedoKey insert them a second
    // time.
    m_nAddedFirstRow = -1;
}

// Gives the grid rows of a redone insertion their empty members, then clears the mark so that it
// happens once.
void DialogStructSetWindow::InsertPendingMemberRows()
{
    AppendEmptyMembers(m_nAddedFirstRow - 1, m_nAddedRowCount);
    RefreshMemberRows();
    RenumberMemberRows();
    m_nAddedFirstRow = -1;
}

bool DialogStructSetWindow::RowHasContent(int nRow) const
{
    for (int c : {int(STRUCT_COL_NAME), int(STRUCT_COL_OFFSET), int(STRUCT_COL_COMMENT), int(STRUCT_COL_DEFAULT),
                  int(STRUCT_COL_MIN_INC), int(STRUCT_COL_ENG_UNIT)})
        if (!m_pGrid->TextMatrix(nRow, c).isEmpty())
            return true;
    // The blank type is a space, so a plain test for empty text would take every new row for a
    // filled one.
    return !IsNoType(m_pGrid->TextMatrix(nRow, STRUCT_COL_DATATYPE))
        || MemberDetailKind(m_pGrid->TextMatrix(nRow, STRUCT_COL_DETAIL)) != DETAIL_NONE;
}

void DialogStructSetWindow::OnDeleteRow()
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    if (r1 < 1)
        return;
    // Row r holds member r - 1, so the member count is also the last row that has a member.
    // Selecting rows 2 to 6 with 6 grid rows and 4 members gives min(6, 5, 4) = 4.
    r2 = std::min<int>({r2, m_pGrid->Rows() - 1, static_cast<int>(m_set.m_arrMembers.size())});
    if (r2 < r1)
        return;
    bool bContent = false;
    for (int r = r2; r >= r1 && !bContent; --r)
        bContent = RowHasContent(r);
    // Rows without content go without a question.
    if (bContent && ShowQuestion({RowSpanText(r1, r2)}, IDS_STRUCT_DELETE_ROWS, MB_YESNO) != IDYES)
        return;
    std::unique_ptr<DelRowCommand> pCommand = MakeCommand<DelRowCommand>("DelRowCommand");
    if (pCommand) {
        pCommand->m_pGrid = m_pGridAccess;
        pCommand->m_nFirstRow = r1;
        pCommand->m_nLastRow = r2;
        pCommand->m_pCommandCount = &m_nCommandCount;
        pCommand->m_pStructDlg = this;
        CommandManager::GetInstance()->Execute(pCommand.release());
    }
    m_pGrid->setCol(c1);
    // The rows below the gap have moved up, so their numbers and owner indexes must follow.
    RenumberMemberRows();
}

/*
 * Runs a modal grid in which the user edits the code/name entries of a holder. The base dialog
 * puts the grid, its command history, key handling and clipboard together; the derived window adds
 * the rows, the menu, the deleting and the final check. Keys and menu requests arrive through an
 * application-wide event filter, and changes to cells or rows become commands that hold pointers
 * to the dialog's grid access and command counter. These commands therefore have to leave the
 * command manager before the dialog is destroyed. OK copies the grid into the holder's entries and
 * keeps them only if the holder's check passes.
 */
#include "paraminfo/DialogEnumSet.h"

#include "core/HoldableText.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/GridCopy.h"
#include "paraminfo/GridCommands.h"
#include "paraminfo/ParamGridKeys.h"
#include "paraminfo/ParamOpening.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "paraminfo/ParamGridAccess.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <utility>

namespace {

// %1 takes the exception's own text, or a fixed phrase when something other than a std::exception
// was thrown.
const char* const kHandlerFailedText = "The dialog could not complete the operation (%1).";

// Besides the printable code characters, backspace (8) and carriage return (13) must pass, because
// they reach KeyPressEdit as characters too. For example '-' and 'a' give true, while '_' and a
// space give false.
bool IsCodeKey(short key)
{
    return key == 8 || key == 13 || key == '-' || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')
        || (key >= 'a' && key <= 'z');
}

}  // namespace

// ---- CDetailSetDialog --------------------------------------------------------

CDetailSetDialog::CDetailSetDialog(int nTemplate, int nGridId, qint32 nGridKind, QWidget* pParent)
    : QDialog(pParent), m_nGridKind(nGridKind)
{
    setObjectName(QString::number(nTemplate));
    m_pGrid = new CGrid(this);
    m_pGrid->setObjectName(QStringLiteral("grid"));
    connect(m_pGrid, &CGrid::CharsLeftOut, this, &TellCharsLeftOut);
    // The lambda may capture locals by reference because Guarded runs its handler before it
    // returns.
    TakeEditorPastes(*m_pGrid, *this, [this](const QString& strText) { Guarded([&]() { PasteCells(strText); }); });
    m_pGrid->setProperty("id", nGridId);
    m_pOk = new QPushButton(this);
    m_pOk->setProperty("id", IDOK);
    m_pCancel = new QPushButton(this);
    m_pCancel->setProperty("id", IDCANCEL);
    // An auto-default button of a QDialog is pressed by Enter from other widgets as well; here
    // Enter has to move down the grid instead.
    m_pOk->setAutoDefault(false);
    m_pCancel->setAutoDefault(false);
    // OK needs the guard here, while Cancel goes straight to reject, which has a guard of its own.
    connect(m_pOk, &QPushButton::clicked, this, [this]() { Guarded([this]() { OnBnClickedOk(); }); });
    connect(m_pCancel, &QPushButton::clicked, this, &CDetailSetDialog::reject);
    // Owned by this dialog and lent to each command it creates, so it has to outlive them on the
    // history.
    m_pGridAccess = new CParamGridAccess(m_pGrid);
    // The key table sees every key of the dialog's windows first.
    qApp->installEventFilter(this);
}

CDetailSetDialog::~CDetailSetDialog()
{
    // qApp is null once the application object is gone, and then there is nothing to unhook from.
    if (qApp)
        qApp->removeEventFilter(this);
    // A dialog that goes without OK or Cancel must not leave commands that
    // write into its grid.
    if (!m_bHistoryLeft && m_nCommandCount > 0)
        CommandManager::GetInstance()->DiscardRecentCommands(m_nCommandCount);
    // Comes after the discard above, since the commands hold this pointer.
    delete m_pGridAccess;
}

int CDetailSetDialog::DoModal()
{
    // The set-up is virtual, so it cannot run from the base constructor; it runs here, when the
    // derived window is complete.
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : 0;
}

// Callers take their commands off the history first. The flag then tells the destructor to leave
// the history alone, so it cannot remove commands that belong to someone else.
void CDetailSetDialog::EndDialog(int nResult)
{
    m_bHistoryLeft = true;
    done(nResult == IDOK ? QDialog::Accepted : QDialog::Rejected);
}

// Qt does not support exceptions passing through its event dispatch, so slots and filtered events
// run their work through here. After a failure the dialog stays open and whatever the handler had
// already done remains.
void CDetailSetDialog::Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        ShowMessageText(QString::fromUtf8(kHandlerFailedText).arg(QString::fromUtf8(e.what())), MB_OK | MB_ICONERROR);
    } catch (...) {
        ShowMessageText(QString::fromUtf8(kHandlerFailedText).arg(QStringLiteral("unknown failure")),
                        MB_OK | MB_ICONERROR);
    }
}

void CDetailSetDialog::ApplyColumnWidths(unsigned nWidthsId)
{
    // The grid needs its final column count before this call, as the count is handed to the
    // parser.
    const QList<int> widths = ParseColumnWidths(LoadResourceString(nWidthsId),
                                                LoadResourceString(IDS_DETAIL_WIDTH_SEPARATORS), m_pGrid->Cols(),
                                                DETAIL_DEFAULT_COLUMN_WIDTH);
    for (qsizetype k = 0; k < widths.size(); ++k)
        m_pGrid->setColWidth(static_cast<int>(k), widths[k]);
    // min_element on an empty list gives the end iterator, which must not be dereferenced.
    if (!widths.isEmpty())
        m_pGrid->setColWidthMin(*std::min_element(widths.begin(), widths.end()));
}

// Row 0 holds the captions and column 0 the row numbers, so one corner there is enough for false:
// (0,1) to (3,2) fails, (1,1) to (3,2) passes.
bool CDetailSetDialog::IsInDataArea() const
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    return r1 >= 1 && c1 >= 1 && r2 >= 1 && c2 >= 1;
}

// PasteCells uses this before it writes, so that half-typed text does not become a cell change of
// its own on the history.
void CDetailSetDialog::DropOpenEdit()
{
    if (!m_pGrid->IsEditing())
        return;
    // A write ends the edit without an after-edit; the cell keeps its text.
    const int r = m_pGrid->Row();
    const int c = m_pGrid->Col();
    m_pGrid->setTextMatrix(r, c, m_pGrid->TextMatrix(r, c));
}

// The old text comes from the caller because after an edit the grid already shows the new one, and
// undo needs the earlier text.
void CDetailSetDialog::ExecuteCellChange(int nRow, int nCol, const QString& strOld, const QString& strNew)
{
    // A cell given the text it holds (Delete on an empty one) is no step.
    if (strOld == strNew)
        return;
    std::unique_ptr<ChgCellCommand> pCommand = MakeCommand<ChgCellCommand>("ChgCellCommand");
    if (!pCommand)
        return;
    pCommand->SetCellText(m_pGridAccess, nRow, nCol, &m_nCommandCount, strNew, strOld);
    // release hands the command over to the manager, so the pointer must not be used or deleted
    // here afterwards.
    CommandManager::GetInstance()->Execute(pCommand.release());
}

// If no command can be made, nothing is written and the caller gets its own leftOut back, so the
// user is still told about the characters lost while the block was built.
CPastedCellsLeftOut CDetailSetDialog::ExecutePaste(int nRow, int nCol, const ParamPasteBlock& block, qint32 bClear,
                                                   CPastedCellsLeftOut leftOut, EPasteInto into)
{
    std::unique_ptr<PasteCellCommandDialogVXNET> pCommand =
        MakeCommand<PasteCellCommandDialogVXNET>("PasteCellCommandDialogVXNET");
    if (!pCommand)
        return leftOut;
    pCommand->SetPasteTarget(m_pGridAccess, nRow, nCol, block.nLineCount, block.nCellCount, block.strText, bClear,
                             m_nGridKind, &m_nCommandCount);
    pCommand->SetLeftOut(std::move(leftOut));
    if (into == EPasteInto::eOpenEditor)
        pCommand->SetIntoOpenEditor();
    return RunPasteCommand(std::move(pCommand));
}

// The colour setters take no cell and work on the selection, so Select has to come first. The
// user's earlier selection is not put back.
void CDetailSetDialog::MarkCell(int nRow, int nCol)
{
    m_pGrid->Select(nRow, nCol);
    m_pGrid->setCellBackColor(DETAIL_CELL_RED);
    m_pGrid->setCellForeColor(DETAIL_CELL_WHITE);
    // The check's message follows with the row's number column current, so
    // the marked cell shows red rather than as the selected cell.
    m_pGrid->setCol(0);
}

// Sets plain black on white rather than the colours the cell had before, and leaves the cell
// selected.
void CDetailSetDialog::ClearMark(int nRow, int nCol)
{
    m_pGrid->Select(nRow, nCol);
    m_pGrid->setCellBackColor(DETAIL_CELL_WHITE);
    m_pGrid->setCellForeColor(DETAIL_CELL_BLACK);
}

quint32 CDetailSetDialog::GetCellBackColor(int nRow, int nCol) const
{
    return m_pGridAccess->CellBackColor(nRow, nCol);
}

// The grid gives the text colour without taking a cell, so the selection moves to the asked cell
// for the reading and then returns to its full former range.
quint32 CDetailSetDialog::GetCellForeColor(int nRow, int nCol) const
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    m_pGrid->Select(nRow, nCol);
    const quint32 colour = m_pGrid->CellForeColor();
    m_pGrid->Select(r1, c1, r2, c2);
    return colour;
}

void CDetailSetDialog::MoveToNextRow()
{
    // Enter ends an open edit as the grid would.
    if (m_pGrid->IsEditing())
        m_pGrid->CommitEdit();
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    // On the last row the selection stays put. With Rows() at 3, row 1 moves to row 2 and row 2
    // stays; a range shrinks to one cell in its first column.
    if (r1 + 1 <= m_pGrid->Rows() - 1)
        m_pGrid->Select(r1 + 1, c1);
}

void CDetailSetDialog::CopyCells()
{
    // An open editor keeps its selection: no change of the grid's selection
    // may end the edit first.
    if (!m_pGrid->IsEditing()) {
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        m_pGrid->GetSelection(r1, c1, r2, c2);
        // Leaves captions and row numbers out of the copy: (0,0) to (3,2) becomes (1,1) to (3,2),
        // and the grid keeps that smaller selection.
        if (r1 == 0 || c1 == 0)
            m_pGrid->Select(std::max(r1, 1), std::max(c1, 1), r2, c2);
    }
    // Replaces whatever was there, a private block included.
    CopyGridCells(*m_pGrid);
}

// Collects the text, builds a block from it, then writes the block as one command. With an open
// editor the block is the editor's text with the paste worked in; otherwise it is laid over the
// selected cells.
void CDetailSetDialog::PasteCells(const std::optional<QString>& editorText)
{
    const bool bEditing = m_pGrid->IsEditing();
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    // No text at all is no paste; an empty text clears as a paste of it does.
    // An open editor takes the text the user pastes into it.
    if (!bEditing && (!pData || !pData->hasText()))
        return;
    // Text handed over by the editor wins while an edit is open; otherwise the clipboard is read,
    // and missing clipboard data counts as empty text.
    const QString clipText = bEditing && editorText ? *editorText : pData ? pData->text() : QString();
    // A text of nothing but what no file can hold pastes nothing, and an
    // open edit stays as it is; a VERTICAL TAB is the line break it stands
    // for, no such character.
    CPastedCellsLeftOut leftOut;
    if (LeavesNothingToPaste(clipText, leftOut.Drop(), EPastedLineBreaks::eCrLf)) {
        leftOut.Drop().Tell();
        return;
    }

    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    r1 = std::max(r1, 1);
    c1 = std::max(c1, 1);
    // The lower bound of 1 matters after the clamping above: a selection of row 0 alone has r1
    // raised to 1 while r2 stays 0, which would give 0 rows.
    const int nRows = std::max(1, r2 - r1 + 1);
    const int nCols = std::max(1, c2 - c1 + 1);
    const ParamPasteBlock block =
        bEditing ? BuildEditorPasteBlock(m_pGrid->EditText(), m_pGrid->EditSelStart(), m_pGrid->EditSelLength(),
                                         clipText, nRows, nCols, leftOut, m_pGrid->EditMaxLength())
                 : BuildPasteBlock(clipText, nRows, nCols, leftOut);
    // A paste of nothing leaves an open edit as it is.
    if (block.nLineCount == 0) {
        leftOut.Drop().Tell();
        return;
    }
    if (!bEditing) {
        // The grid's columns as far as they take text: the range's text
        // column takes none of a block laid over it.
        leftOut.Drop().CutAtGrid({block.nLineCount, block.nCellCount, r1, c1, m_pGrid->Rows(),
                                  PasteCutColumns(m_nGridKind, m_pGrid->Cols(), c1, block), m_pGrid->FixedRows(),
                                  m_pGrid->FixedCols()});
    }
    // Must come after the block is built, because the block reads the editor's text, selection and
    // length limit, and before the write, so that the command meets a closed editor.
    DropOpenEdit();
    CPastedCellsLeftOut pasted =
        ExecutePaste(r1, c1, block, 0, std::move(leftOut), bEditing ? EPasteInto::eOpenEditor : EPasteInto::eCells);
    AfterPaste();
    // Told once the cells show what they took.
    pasted.Drop().Tell();
}

void CDetailSetDialog::OnCancel()
{
    CommandManager* pManager = CommandManager::GetInstance();
    if (m_nCommandCount > 0) {
        // Any answer but Yes returns with the grid, the count and the history untouched, and the
        // dialog stays open.
        if (ShowQuestion({}, IDS_DETAIL_CANCEL_QUESTION, MB_YESNO) != IDYES)
            return;
        pManager->DiscardRecentCommands(m_nCommandCount);
        m_nCommandCount = 0;
        RestoreOnCancel();
        EndDialog(0);
        return;
    }
    // With no executed commands left, undone ones may still wait for a redo. They point to this
    // dialog's grid access and counter, so they have to go before the dialog does.
    if (pManager->CanRedo())
        pManager->ClearRedo();
    RestoreOnCancel();
    EndDialog(0);
}

// QDialog also calls this for Escape and for closing the window, so those ask the same question as
// the Cancel button. The base version is not called; the dialog ends only if OnCancel reaches
// EndDialog.
void CDetailSetDialog::reject()
{
    Guarded([this]() { OnCancel(); });
}

bool CDetailSetDialog::PreTranslateMessage(QKeyEvent* pKey)
{
    QWidget* pFocus = QApplication::focusWidget();
    // The two buttons keep their normal keys, such as Space to press them.
    if (!pFocus || pFocus == m_pOk || pFocus == m_pCancel)
        return false;
    // Stored before the key table runs, because the key may open a cell edit and BeforeEdit then
    // looks at what opened it.
    m_chLastKey = LastKeyChar(*pKey);
    return HandleParamGridKey(*this, *pKey);
}

bool CDetailSetDialog::IsEditingCell() const
{
    return m_pGrid->IsEditing();
}

bool CDetailSetDialog::OnEnterKey()
{
    MoveToNextRow();
    // The key is used up here; it must not cancel the next edit.
    m_chLastKey = '0';
    return true;
}

// Being installed on the application, this sees events of every widget, so it first narrows them
// to this visible dialog and its children. isAncestorOf is false across windows, which leaves
// message boxes and popup menus to handle their own keys.
bool CDetailSetDialog::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    if ((type == QEvent::KeyPress || type == QEvent::ContextMenu) && pWatched->isWidgetType() && isVisible()) {
        auto* pWidget = static_cast<QWidget*>(pWatched);
        if (pWidget == this || isAncestorOf(pWidget)) {
            if (type == QEvent::KeyPress) {
                bool bHandled = false;
                // If the handler throws, bHandled stays false and the key goes on to its widget
                // after the message.
                Guarded([&]() { bHandled = PreTranslateMessage(static_cast<QKeyEvent*>(pEvent)); });
                if (bHandled)
                    return true;
            } else if (m_pGrid->IsEditing() && m_pGrid->isAncestorOf(pWidget)) {
                // Inside the open cell editor its own menu shows.
            } else if (pWidget == m_pGrid || m_pGrid->isAncestorOf(pWidget)) {
                auto* pMenuEvent = static_cast<QContextMenuEvent*>(pEvent);
                // A menu asked for from the keyboard opens nothing.
                if (pMenuEvent->reason() != QContextMenuEvent::Keyboard) {
                    const QPoint point = pMenuEvent->globalPos();
                    Guarded([&]() { OnContextMenu(point); });
                }
                return true;
            }
        }
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

// ---- DialogEnumSetWindow -----------------------------------------------------

DialogEnumSetWindow::DialogEnumSetWindow(DialogEnumSet* pHolder, QWidget* pParent)
    : CDetailSetDialog(IDD_ENUM_SET, IDC_ENUM_GRID, PasteCellCommandDialogVXNET::KIND_ENUM, pParent),
      m_pHolder(pHolder)
{
    // Template 348: the grid above, OK and Cancel bottom right.
    resize(420, 320);
    // The grid has a margin of 8 on both sides (8 + 404 + 8 = 420), and Cancel ends at its right
    // edge: 332 + 80 = 412 = 8 + 404.
    m_pGrid->setGeometry(8, 8, 404, 264);
    m_pOk->setGeometry(240, 284, 80, 28);
    m_pCancel->setGeometry(332, 284, 80, 28);

    connect(m_pGrid, &CGrid::BeforeEdit, this,
            [this](int r, int c, bool* pbCancel) { Guarded([&]() { BeforeEdit(r, c, pbCancel); }); });
    connect(m_pGrid, &CGrid::AfterEdit, this, [this](int r, int c) { Guarded([&]() { AfterEdit(r, c); }); });
    connect(m_pGrid, &CGrid::KeyPressEdit, this,
            [this](int r, int c, short* pnKey) { Guarded([&]() { KeyPressEdit(r, c, pnKey); }); });
    // A row is as tall as the lines of its name, however they came
    // (opening, typing, a paste, an undo): lower again for fewer.
    connect(m_pGrid, &CGrid::CellChanged, this, [this](int r, int) { m_pGrid->FitRowToLines(r); });
    // Lets the holder reach this window's MarkCell and ClearMark through its marks pointer.
    if (m_pHolder)
        m_pHolder->m_pMarks = this;
}

DialogEnumSetWindow::~DialogEnumSetWindow()
{
    // Clears the pointer only while it is still this window's, so marks registered by another
    // object survive.
    if (m_pHolder && m_pHolder->m_pMarks == this)
        m_pHolder->m_pMarks = nullptr;
}

int DialogEnumSetWindow::OnInitDialog()
{
    CWaitCursor wait;
    // Has to run before the empty list is resized below, since it looks at whether the holder has
    // entries.
    InitGrid();
    setWindowTitle(LoadResourceString(IDS_ENUM_TITLE));
    QList<_ST_ENUM_INFO>& entries = m_pHolder->m_arrEntries;
    if (entries.isEmpty()) {
        // The owner's list holds the two blank entries from now on; OK
        // drops trailing blank entries again.
        m_pGrid->setRows(3);
        entries.resize(2);
    } else {
        for (const _ST_ENUM_INFO& entry : std::as_const(entries)) {
            // The row count before AddItem is the index of the row it appends: with only the
            // caption row it is 1.
            const int n = m_pGrid->Rows();
            m_pGrid->AddItem(QString());
            m_pGrid->setTextMatrix(n, 2, entry.strName);
            m_pGrid->setTextMatrix(n, 1, entry.strCode);
        }
    }
    RenumberRows();
    m_pGrid->Select(1, 1);
    m_pGrid->setFocus();
    m_pOk->setText(LoadResourceString(IDS_DETAIL_OK));
    m_pCancel->setText(LoadResourceString(IDS_DETAIL_CANCEL));
    return 1;
}

void DialogEnumSetWindow::InitGrid()
{
    CGrid* pGrid = m_pGrid;
    pGrid->setRedraw(0);
    // Three rows are the caption and two blank entries; one row is the caption alone, to which
    // OnInitDialog appends the entries.
    pGrid->setRows(m_pHolder->m_arrEntries.isEmpty() ? 3 : 1);
    pGrid->setCols(3);
    pGrid->setTextMatrix(0, 1, LoadResourceString(IDS_ENUM_CODE_CAPTION));
    pGrid->setTextMatrix(0, 2, LoadResourceString(IDS_ENUM_NAME_CAPTION));
    pGrid->setFixedRows(1);
    pGrid->setFixedCols(1);
    pGrid->setColAlignment(1, CGrid::eAlignRightCenter);
    pGrid->setColAlignment(0, CGrid::eAlignLeftCenter);
    pGrid->setColAlignment(2, CGrid::eAlignLeftCenter);
    pGrid->setEditable(CGrid::eEditKeyboardMouse);
    pGrid->setCell(CGrid::eCellAlignment, 0, 1, 0, 2, CGrid::eAlignCenterCenter);
    pGrid->setFillStyle(CGrid::eFillRepeat);
    ApplyColumnWidths(IDS_ENUM_COLUMN_WIDTHS);
    pGrid->setAllowUserResizing(CGrid::eResizeBoth);
    pGrid->setRowHeightMin(pGrid->RowHeight(0));
    pGrid->setRedraw(1);
}

// The numbers are plain text in column 0 and do not follow their rows, so inserting, deleting,
// undo and redo each call this afterwards.
void DialogEnumSetWindow::RenumberRows()
{
    for (int r = 1; r < m_pGrid->Rows(); ++r)
        m_pGrid->setTextMatrix(r, 0, QString::number(r));
}

void DialogEnumSetWindow::BeforeEdit(int nRow, int nCol, bool* pbCancel)
{
    if (nRow < 1 || nCol < 1) {
        *pbCancel = true;
        m_chLastKey = '0';
    }
    // Kept for AfterEdit, which finds only the new text in the grid.
    m_strTextBeforeEdit = m_pGrid->TextMatrix(nRow, nCol);
    // An edit opened by Enter is refused. Setting the key back to '0' lets the next edit, for
    // instance one begun with the mouse, go through.
    if ((nCol == 1 || nCol == 2) && m_chLastKey == '\r') {
        *pbCancel = true;
        m_chLastKey = '0';
    }
}

void DialogEnumSetWindow::KeyPressEdit(int, int nCol, short* pnKeyAscii)
{
    // The key is handed back as 0 through the pointer; the name column takes characters without
    // this filter.
    if (nCol == 1 && !IsCodeKey(*pnKeyAscii))
        *pnKeyAscii = 0;
}

void DialogEnumSetWindow::AfterEdit(int nRow, int nCol)
{
    const QString strNew = m_pGrid->TextMatrix(nRow, nCol);
    if (strNew != m_strTextBeforeEdit)
        ExecuteCellChange(nRow, nCol, m_strTextBeforeEdit, strNew);
}

void DialogEnumSetWindow::OnContextMenu(const QPoint& point)
{
    if (point == QPoint(-1, -1))
        return;
    QMenu menu(this);
    menu.setObjectName(QString::number(IDR_ENUM_POPUP));
    QAction* pInsert = menu.addAction(LoadResourceString(IDS_ENUM_INSERT_ROWS));
    pInsert->setData(ID_ENUM_INSERT_ROWS);
    // Read before the menu opens, because the mouse moves while the user chooses; InsertRows works
    // from these stored values.
    m_nMouseCol = m_pGrid->MouseCol();
    m_nMouseRow = m_pGrid->MouseRow();
    QAction* pDelete = nullptr;
    // Deleting needs a cell below the captions under the mouse. Otherwise the item shows its other
    // text, greyed out.
    if (m_pGrid->Rows() > 1 && m_nMouseRow != 0 && m_nMouseRow != -1 && m_nMouseCol != -1) {
        pDelete = menu.addAction(LoadResourceString(IDS_ENUM_DELETE_ROWS));
    } else {
        pDelete = menu.addAction(LoadResourceString(IDS_ENUM_DELETE_ROWS_NONE));
        pDelete->setEnabled(false);
    }
    pDelete->setData(ID_ENUM_DELETE_ROWS);
    if (m_nMouseRow == 0)
        pInsert->setEnabled(false);
    QAction* pChosen = menu.exec(point);
    // A dismissed menu gives null, which matches neither action.
    if (pChosen == pInsert)
        InsertRows();
    else if (pChosen && pChosen == pDelete)
        DeleteRows();
}

// The place depends on the click and the selection. Below the rows, one row is appended: with
// Rows() at 3 it becomes row 3. With rows 2 to 4 selected, three rows go in from row 2. Otherwise
// one row goes in at the current row.
void DialogEnumSetWindow::InsertRows()
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    int nFirst = 0;
    int nCount = 1;
    if (m_nMouseRow == -1 || m_nMouseCol == -1) {
        nFirst = m_pGrid->Rows();
    } else if (r2 - r1 + 1 >= 2) {
        nFirst = r1;
        nCount = r2 - r1 + 1;
    } else {
        nFirst = m_pGrid->Row();
        if (nFirst < 1)
            return;
    }
    std::unique_ptr<AddRowCommand> pCommand = MakeCommand<AddRowCommand>("AddRowCommand");
    if (!pCommand)
        return;
    pCommand->m_pGrid = m_pGridAccess;
    pCommand->m_nFirstRow = nFirst;
    pCommand->m_nRowCount = nCount;
    pCommand->m_pCommandCount = &m_nCommandCount;
    CommandManager::GetInstance()->Execute(pCommand.release());
    if (m_nMouseCol == 1 || m_nMouseCol == 2)
        m_pGrid->Select(nFirst, m_nMouseCol);
    RenumberRows();
}

// Works on the selected rows, not on the row under the mouse. The user is asked only if at least
// one of them holds a code or a name; blank rows go without a question.
void DialogEnumSetWindow::DeleteRows()
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    auto hasText = [this](int r) {
        return !m_pGrid->TextMatrix(r, 1).isEmpty() || !m_pGrid->TextMatrix(r, 2).isEmpty();
    };
    bool bRun = false;
    if (r2 - r1 + 1 > 1) {
        bool bText = false;
        for (int r = r2; r >= r1 && !bText; --r)
            bText = hasText(r);
        bRun = !bText || ShowQuestion({RowSpanText(r1, r2)}, IDS_ENUM_DELETE_QUESTION, MB_YESNO) == IDYES;
    } else {
        const bool bYes = !hasText(r1) || ShowQuestion({RowSpanText(r1, r1)}, IDS_ENUM_DELETE_QUESTION, MB_YESNO) == IDYES;
        // The caption row cannot be deleted, so a single row has to be 1 or higher.
        bRun = bYes && m_pGrid->Rows() > 1 && r1 >= 1;
        r2 = r1;
    }
    if (bRun && r1 >= 1) {
        std::unique_ptr<DelRowCommand> pCommand = MakeCommand<DelRowCommand>("DelRowCommand");
        if (pCommand) {
            pCommand->m_pGrid = m_pGridAccess;
            pCommand->m_nFirstRow = r1;
            pCommand->m_nLastRow = r2;
            pCommand->m_pCommandCount = &m_nCommandCount;
            pCommand->m_pEnumDlg = this;
            CommandManager::GetInstance()->Execute(pCommand.release());
        }
    }
    RenumberRows();
}

// A single cell becomes a plain cell change, a larger range one paste command with the clear flag
// set. A selection that starts in the caption row is left alone.
void DialogEnumSetWindow::ClearCells(int bDeleting)
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    if (r1 < 1)
        return;
    if (r1 == r2 && c1 == c2) {
        if (c1 == 1 || c1 == 2)
            ExecuteCellChange(r1, c1, m_pGrid->TextMatrix(r1, c1), QString());
        return;
    }
    // Nothing to clear asks nothing and is no step.
    if (ClearChangesNothing(*m_pGridAccess, r1, std::max(c1, 1), r2 - r1 + 1, c2 - std::max(c1, 1) + 1))
        return;
    // Only Delete over both the code and the name column asks; the clearing half of a cut does
    // not.
    if (bDeleting == 1 && c1 == 1 && c2 == 2) {
        const int nAnswer = r1 == r2 ? ShowQuestion({QString::number(r1)}, IDS_ENUM_CLEAR_ROW, MB_YESNO)
                                     : ShowQuestion({}, IDS_ENUM_CLEAR_ROWS, MB_YESNO);
        if (nAnswer != IDYES)
            return;
    }
    // Read again after the question and clamped past the row numbers: (1,0) to (3,2) becomes a
    // block of 3 rows by 2 columns from (1,1).
    m_pGrid->GetSelection(r1, c1, r2, c2);
    r1 = std::max(r1, 1);
    c1 = std::max(c1, 1);
    ExecutePaste(r1, c1, BuildClearBlock(r2 - r1 + 1, c2 - c1 + 1, c1), 1);
}

void DialogEnumSetWindow::OnBnClickedOk()
{
    // Text still in the editor has to reach the grid before the rows are read.
    if (m_pGrid->IsEditing())
        m_pGrid->CommitEdit();
    QList<_ST_ENUM_INFO>& entries = m_pHolder->m_arrEntries;
    // The check is a method of the holder and gets no list, so the new entries go in first; the
    // copy brings the former ones back when it returns 0.
    const QList<_ST_ENUM_INFO> kept = entries;
    entries.clear();
    for (int r = 1; r < m_pGrid->Rows(); ++r)
        entries.append({m_pGrid->TextMatrix(r, 1), m_pGrid->TextMatrix(r, 2)});
    QString message;
    if (m_pHolder->CheckEnumList(PARAM_CHECK_INTERACTIVE, message) == 0) {
        entries = kept;
        return;
    }
    // Done after the check, so the check sees one entry for each grid row, blank ones included.
    DropTrailingBlankEntries(entries);
    // The entries are in the holder now and the grid is about to go, so its commands leave the
    // history before the dialog ends.
    CommandManager::GetInstance()->DiscardRecentCommands(m_nCommandCount);
    m_nCommandCount = 0;
    EndDialog(IDOK);
}

// Stops at the first entry from the end with a code or a name: A, blank, B, blank, blank becomes
// A, blank, B.
void DialogEnumSetWindow::DropTrailingBlankEntries(QList<_ST_ENUM_INFO>& entries)
{
    while (!entries.isEmpty() && entries.last().strCode.isEmpty() && entries.last().strName.isEmpty())
        entries.removeLast();
}

int RunDetailDialog(DialogEnumSet* pHolder, QWidget* pParent)
{
    if (!pHolder)
        return 0;
    // typeid compares the exact class, where a dynamic_cast would also accept derived holders. The
    // null test comes first because typeid on a dereferenced null pointer throws.
    if (typeid(*pHolder) != typeid(DialogEnumSet))
        return pHolder->DoModal();
    DialogEnumSetWindow dialog(pHolder, pParent);
    return dialog.DoModal();
}

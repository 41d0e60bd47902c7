#include "paraminfo/ParamGridClipboard.h"

#include "core/HoldableText.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/GridCopy.h"
#include "paraminfo/DialogVXNETParam.h"
#include "paraminfo/GridCommands.h"
#include "paraminfo/ParamClipboard.h"
#include "paraminfo/ParamClipboardText.h"
#include "paraminfo/PasteCellCommandDialog.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "paraminfo/ParamGridAccess.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalBlocker>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The system clipboard, or null where there is none (no GUI application):
// the stand-in for a clipboard that cannot be opened.
QClipboard* OpenClipboard()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

// Beside the text of a copy that takes data-type cells: the types those
// rows give back as structures, tied to the copy's text. Another program's
// text has none that holds, so a structure row pasted from there gives back
// none.
QString CarriedTypesMimeType()
{
    return ClipboardFormatMimeType(QStringLiteral("ParamInfo_ClipBoard_StructTypes"));
}

}  // namespace

// ---- the shared steps ------------------------------------------------------------

CGridClipboard::CGridClipboard(const ST_CLIP_GRID_GEOMETRY& geometry, CGrid* pGrid, IDialogPasteGrid* pAccess,
                               qint32* pCommandCount, int* pCopyState, QString strMimeType)
    : m_pGrid(pGrid),
      m_pAccess(pAccess),
      m_pCommandCount(pCommandCount),
      m_geometry(geometry),
      m_pCopyState(pCopyState),
      m_strMimeType(std::move(strMimeType))
{
}

void CGridClipboard::MoveToNextRow()
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    const bool bOpen = m_pGrid->IsEditing();
    if (r1 + 1 > m_pGrid->Rows() - 1) {
        // On the last row the key still ends an open edit, as the editor
        // itself would.
        if (bOpen)
            m_pGrid->CommitEdit();
        return;
    }
    if (bOpen) {
        // Moving ends the edit, which records its change as usual.
        m_pGrid->Select(r1 + 1, c1);
        return;
    }
    if (c1 == m_geometry.nDataTypeCol || c1 == m_geometry.nDetailCol || c1 == m_geometry.nLastCol)
        return;
    m_pGrid->Select(r1 + 1, c1);
}

void CGridClipboard::CopyCells()
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    *m_pCopyState = (c1 == 0 || c1 == 1) && c2 == m_geometry.nLastCol ? 1 : 0;
    if (c1 == m_geometry.nLastCol)
        return;
    if (r1 == 0 || c1 == 0) {
        m_pGrid->Select(std::max(r1, 1), std::max(c1, 1), r2, c2);
        m_pGrid->GetSelection(r1, c1, r2, c2);
    }

    // With a cell editor open, what it shows (typing not yet ended
    // included). A whole-row copy carries the rows in the grid's own form
    // beside the text; replacing the clipboard drops a block an earlier copy
    // left.
    if (!OpenClipboard())
        return;
    CopyGridCells(*m_pGrid, nullptr, [&](QMimeData& data) {
        const QStringList carried =
            c1 <= m_geometry.nDataTypeCol && m_geometry.nDataTypeCol <= c2 ? CarriedTypes(r1, r2) : QStringList();
        if (!carried.isEmpty())
            data.setData(CarriedTypesMimeType(), WriteCarriedTypes(data.text(), carried));
        if (*m_pCopyState != 1)
            return;
        const QByteArray block = WriteRows(r1 - 1, r2 - r1 + 1);
        if (!block.isEmpty())
            data.setData(m_strMimeType, block);
    });
}

void CGridClipboard::ClearCells(int bDeleting)
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    if (r1 < 1)
        return;
    if (r1 == r2 && c1 == c2)
        ClearOneCell(r1, c1);
    else
        ClearSeveralCells(bDeleting, r1, c1, r2, c2);
}

void CGridClipboard::ClearOneCell(int nRow, int nCol)
{
    std::unique_ptr<ChgCellCommand> pCommand = MakeCommand<ChgCellCommand>("ChgCellCommand");
    const qsizetype index = nRow - 1;
    qint32 nDropped = DETAIL_NONE;
    QString strNew;
    if (!pCommand || nCol < 1 || nCol > m_geometry.nDetailCol) {
        RefreshAfterClear();
        return;
    }
    // A cell that shows nothing has nothing to clear: no step, so an
    // untouched dialog stays untouched.
    if (ClearChangesNothing(*m_pAccess, nRow, nCol, 1, 1, {m_geometry.nDataTypeCol, m_geometry.nDetailCol})) {
        RefreshAfterClear();
        return;
    }
    const QString strOld = m_pGrid->TextMatrix(nRow, nCol);
    if (nCol == m_geometry.nDataTypeCol) {
        // A structure row keeps its data type.
        if (m_geometry.bStructTypeStays && strOld == QLatin1String("STRUCT")) {
            RefreshAfterClear();
            return;
        }
        strNew = QStringLiteral(" ");
    } else if (nCol == m_geometry.nDetailCol) {
        const qint32 nKind = DetailKind(nRow);
        if (nKind == DETAIL_NONE
            || ShowQuestion({}, IDS_CLIP_DETAIL_DISCARD, MB_YESNO | MB_ICONWARNING) != IDYES) {
            RefreshAfterClear();
            return;
        }
        // The command keeps the row as it is; the object goes after it.
        if (index < RowCount() && HasDetailObject(index, nKind)) {
            KeepRowForUndo(*pCommand, nRow);
            nDropped = nKind;
        }
        strNew = QStringLiteral(" ");
    }
    pCommand->SetCellText(m_pAccess, nRow, nCol, m_pCommandCount, strNew, strOld);
    if (CommandManager::GetInstance()->Execute(pCommand.release()) && nDropped != DETAIL_NONE
        && index < RowCount())
        DropDetail(index, nDropped);
    RefreshAfterClear();
}

void CGridClipboard::ClearSeveralCells(int bDeleting, int r1, int c1, int r2, int c2)
{
    std::unique_ptr<PasteCellCommandDialogVXNET> pCommand =
        MakeCommand<PasteCellCommandDialogVXNET>("PasteCellCommandDialogVXNET");
    if (!pCommand)
        return;
    const ST_CLIP_GRID_GEOMETRY& g = m_geometry;
    // Cells that show nothing have nothing to clear: no step, whatever
    // detail objects no cell shows the rows hold (every new row holds empty
    // ones).
    if (ClearChangesNothing(*m_pAccess, std::max(r1, 1), std::max(c1, 1), r2 - std::max(r1, 1) + 1,
                            c2 - std::max(c1, 1) + 1, {g.nDataTypeCol, g.nDetailCol}))
        return;
    const bool bCoversDetail = c1 <= g.nDetailCol && g.nDetailCol <= c2;
    // The rows stand for the selected rows: a row whose detail cell the
    // clear empties gives the command its objects, kept for the undo.
    auto keepRows = [&]() {
        for (int r = r1; r <= r2; ++r)
            AddEmptyRow(*pCommand, 0);
    };
    if (c1 == 1 && c2 == g.nLastCol) {
        if (bDeleting) {
            const int nAnswer = r1 == r2 ? ShowQuestion({QString::number(r1)}, g.idClearRow, MB_YESNO)
                                         : ShowQuestion({}, g.idClearRows, MB_YESNO);
            if (nAnswer != IDYES)
                return;
            keepRows();
        }
    } else if (bCoversDetail) {
        bool bAnyKind = false;
        for (int r = r1; r <= r2 && !bAnyKind; ++r)
            bAnyKind = DetailKind(r) != DETAIL_NONE;
        if (bAnyKind && ShowQuestion({}, IDS_CLIP_DETAIL_DISCARD, MB_YESNO | MB_ICONWARNING) != IDYES)
            return;
        keepRows();
    }

    m_pGrid->GetSelection(r1, c1, r2, c2);
    r1 = std::max(r1, 1);
    c1 = std::max(c1, 1);
    const ParamPasteBlock block =
        BuildClearBlock(r2 - r1 + 1, c2 - c1 + 1, c1, {g.nDataTypeCol, g.nDetailCol});
    if (!bDeleting && c1 <= 1 && c2 >= g.nLastCol) {
        // Cut rows lose their detail objects too.
        for (int r = r1; r <= r2; ++r)
            AddEmptyRow(*pCommand, 1);
    }
    pCommand->SetPasteTarget(m_pAccess, r1, c1, block.nLineCount, block.nCellCount, block.strText, 1,
                             g.nGridKind, m_pCommandCount);
    CommandManager::GetInstance()->Execute(pCommand.release());
    RefreshAfterClear();
}

void CGridClipboard::DropOpenEdit(int nRow, int nCol)
{
    if (m_pGrid->IsEditing()) {
        // The grid's events stay silent: the edit must make no command of
        // its own, the paste is the one change.
        const QString strBefore = m_pGrid->TextMatrix(nRow, nCol);
        const QSignalBlocker silence(m_pGrid);
        m_pGrid->CommitEdit();
        m_pGrid->setTextMatrix(nRow, nCol, strBefore);
    }
}

void CGridClipboard::PasteCells(const std::optional<QString>& editorText)
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    r1 = std::max(r1, 1);
    c1 = std::max(c1, 1);
    const int nSelRows = std::max(1, r2 - r1 + 1);
    const int nSelCols = std::max(1, c2 - c1 + 1);

    const bool bEditing = m_pGrid->IsEditing();
    QClipboard* pClipboard = OpenClipboard();
    const QMimeData* pData = pClipboard ? pClipboard->mimeData() : nullptr;
    // Without text on the clipboard there is nothing to paste; an empty text
    // is pasted like any other and empties the selected cells. An open
    // editor takes the text the user pastes into it.
    if (!bEditing && (!pData || !pData->hasText()))
        return;
    const QString clipText = bEditing && editorText ? *editorText : pData ? pData->text() : QString();
    // A text of nothing but what no file can hold pastes nothing, and an
    // open edit stays as it is; a VERTICAL TAB is the line break it stands
    // for, no such character.
    CPastedCellsLeftOut leftOut;
    if (LeavesNothingToPaste(clipText, leftOut.Drop(), EPastedLineBreaks::eCrLf)) {
        leftOut.Drop().Tell();
        return;
    }

    ParamPasteBlock block;
    if (bEditing) {
        // The data-type and detail lists take no typing: the grid gives their
        // whole entry as the selection, which the paste replaces.
        block = BuildEditorPasteBlock(m_pGrid->EditText(), m_pGrid->EditSelStart(), m_pGrid->EditSelLength(),
                                      clipText, 1, 1, leftOut, m_pGrid->EditMaxLength());
        // A paste of nothing leaves the open edit as it is.
        if (block.nLineCount == 0) {
            leftOut.Drop().Tell();
            return;
        }
        DropOpenEdit(r1, c1);
    } else {
        block = BuildPasteBlock(clipText, nSelRows, nSelCols, leftOut);
        // The grid's columns as far as they take text: the detail button
        // takes none of a block laid over it.
        leftOut.Drop().CutAtGrid({block.nLineCount, block.nCellCount, r1, c1, m_pGrid->Rows(),
                                  PasteCutColumns(m_geometry.nGridKind, m_pGrid->Cols(), c1, block),
                                  m_pGrid->FixedRows(), m_pGrid->FixedCols()});
    }
    if (block.nLineCount == 0)
        return;
    // The rows of the private block travel with the text they were copied
    // with: a block that does not match the text line for line is left
    // aside unread. What its texts lost counts only when its rows are taken.
    CNonXmlCharDrop blockLeftOut;
    const bool bRowsAccepted = !bEditing && c1 <= 1 && pData->hasFormat(m_strMimeType)
                            && ReadRows(pData->data(m_strMimeType), block.nLineCount, blockLeftOut);

    std::unique_ptr<PasteCellCommandDialogVXNET> pCommand =
        MakeCommand<PasteCellCommandDialogVXNET>("PasteCellCommandDialogVXNET");
    if (!pCommand) {
        DropReadRows();
        return;
    }
    pCommand->SetPasteTarget(m_pAccess, r1, c1, block.nLineCount, block.nCellCount, block.strText, 0,
                             m_geometry.nGridKind, m_pCommandCount);
    pCommand->SetLeftOut(std::move(leftOut));
    if (bEditing)
        pCommand->SetIntoOpenEditor();
    else if (pData->hasFormat(CarriedTypesMimeType()))
        pCommand->m_arrCarriedTypes = ReadCarriedTypes(pData->data(CarriedTypesMimeType()), clipText, block.nLineCount);
    if (bRowsAccepted) {
        AddReadRows(*pCommand);
    } else if (c1 <= m_geometry.nDetailCol && m_geometry.nDetailCol <= c1 + block.nCellCount - 1) {
        for (int i = 0; i < block.nLineCount && r1 - 1 + i < RowCount(); ++i)
            AddRowCopy(*pCommand, r1 - 1 + i);
    }
    const qint32 nCountBefore = *m_pCommandCount;
    CPastedCellsLeftOut pasted = RunPasteCommand(std::move(pCommand));
    RefreshAfterPaste();
    if (bRowsAccepted && *m_pCommandCount != nCountBefore)
        pasted.Drop().Add(blockLeftOut.Count(), blockLeftOut.First());
    // Told once the cells show what they took.
    pasted.Drop().Tell();
}

// ---- the parameter grid ----------------------------------------------------------

const ST_CLIP_GRID_GEOMETRY CParamGridClipboard::s_geometry = {
    PINFO_COL_BUTTON,    PINFO_COL_DATATYPE,  PINFO_COL_DETAIL, PasteCellCommandDialogVXNET::KIND_PARAM,
    IDS_PINFO_CLEAR_ROW, IDS_PINFO_CLEAR_ROWS, true,
};

CParamGridClipboard::CParamGridClipboard(DialogVXNETParam& dialog, IDialogPasteGrid* pAccess)
    : CGridClipboard(s_geometry, dialog.GetGrid(), pAccess, &dialog.m_nCommandCount,
                     &dialog.m_nCopyState, dialog.m_strClipboardFormat),
      m_dialog(dialog)
{
}

CParamGridClipboard::~CParamGridClipboard()
{
    DropReadRows();
}

qint32 CParamGridClipboard::DetailKind(int nRow) const
{
    return ParamDetailKind(m_pGrid->TextMatrix(nRow, PINFO_COL_DETAIL));
}

qsizetype CParamGridClipboard::RowCount() const
{
    return m_dialog.m_rows.m_arrRows.size();
}

bool CParamGridClipboard::HasDetailObject(qsizetype index, qint32 nKind) const
{
    const _ST_PARAM_INFO& row = m_dialog.m_rows.m_arrRows.at(index);
    return (nKind == DETAIL_RANGE && row.pRangeDlg) || (nKind == DETAIL_STRUCT && row.pStructDlg)
        || (nKind == DETAIL_ENUM && row.pEnumDlg);
}

void CParamGridClipboard::DropDetail(qsizetype index, qint32 nKind)
{
    DropDetailObject(m_dialog.m_rows.m_arrRows[index], nKind);
}

void CParamGridClipboard::KeepRowForUndo(ChgCellCommand& command, int nRow)
{
    command.SetParamRow(m_pAccess, nRow, m_pCommandCount, &m_dialog, _ST_PARAM_INFO());
}

void CParamGridClipboard::AddEmptyRow(PasteCellCommandDialogVXNET& command, qint32 nMark)
{
    command.AddParamRow(m_pAccess, &m_dialog, _ST_PARAM_INFO(), m_pCommandCount, nMark);
}

void CParamGridClipboard::AddRowCopy(PasteCellCommandDialogVXNET& command, qsizetype index)
{
    command.AddParamRow(m_pAccess, &m_dialog, m_dialog.GetParamRow(static_cast<int>(index)), m_pCommandCount, 0);
}

QByteArray CParamGridClipboard::WriteRows(int first, int count)
{
    const CGrid* pGrid = m_pGrid;
    return WriteClipboardRows(
        m_dialog.m_rows.m_arrRows,
        [pGrid](qsizetype i) { return pGrid->TextMatrix(static_cast<int>(i + 1), PINFO_COL_DETAIL); }, first,
        count);
}

bool CParamGridClipboard::ReadRows(const QByteArray& block, int nRows, CNonXmlCharDrop& leftOut)
{
    DropReadRows();
    return ReadClipboardRows(block, m_arrRead, &m_dialog, &leftOut, nRows) != 0;
}

void CParamGridClipboard::AddReadRows(PasteCellCommandDialogVXNET& command)
{
    for (_ST_PARAM_INFO& row : std::exchange(m_arrRead, {}))
        command.AddParamRow(m_pAccess, &m_dialog, std::move(row), m_pCommandCount, 1);
}

void CParamGridClipboard::DropReadRows() { m_arrRead.clear(); }

void CParamGridClipboard::RefreshAfterClear()
{
    m_dialog.RefreshRows();
}

void CParamGridClipboard::RefreshAfterPaste()
{
    m_dialog.RenumberRows();
    m_dialog.RefreshRows();
}

QStringList CParamGridClipboard::CarriedTypes(int nFirst, int nLast) const
{
    QStringList types;
    for (int r = nFirst; r <= nLast; ++r) {
        const bool bStruct = m_pGrid->TextMatrix(r, PINFO_COL_DATATYPE) == QLatin1String("STRUCT")
                          && r - 1 < m_dialog.m_rows.m_arrRows.size();
        types << (bStruct ? m_dialog.m_rows.m_arrRows[r - 1].strPlainDataType.trimmed() : QString());
    }
    return types;
}

// ---- the parameter dialog's operations --------------------------------------------

void DialogVXNETParam::CopyCells()
{
    m_pClipboard->CopyCells();
}

void DialogVXNETParam::ClearCells(int bDeleting)
{
    const QList<ST_SHOWN_ROW> before = ShownRows();
    m_pClipboard->ClearCells(bDeleting);
    ClearEditedMarks(before);
}

void DialogVXNETParam::PasteCells(const std::optional<QString>& editorText)
{
    const QList<ST_SHOWN_ROW> before = ShownRows();
    m_pClipboard->PasteCells(editorText);
    ClearEditedMarks(before);
}

#include "paraminfo/PasteCellCommandDialog.h"

#include "core/CellClipboardText.h"
#include "core/DataType.h"
#include "core/DialogDataTypes.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/PasteCellCommand.h"
#include "paraminfo/GridCommands.h"
#include "paraminfo/ParamClipboardText.h"

#include <algorithm>
#include <utility>

namespace {

const QLatin1StringView HEX_CHARS("0123456789ABCDEF");
const QLatin1StringView NAME_CHARS("-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
const QLatin1StringView VALUE_CHARS("-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

const int PARAM_TYPE_COL = 2;
const int PARAM_MARKER_COL = 9;
const int MEMBER_MARKER_COL = 8;
// The range grid's column that shows the range as text, read-only.
const int RANGE_TEXT_COL = 3;

bool PassesSet(const QString& text, QLatin1StringView set)
{
    return std::all_of(text.begin(), text.end(), [set](QChar ch) { return set.contains(ch); });
}

void FillDataTypes(std::vector<QString>& list)
{
    if (list.empty())
        for (const char* name : kDialogDataTypes)
            list.emplace_back(QString::fromLatin1(name));
}

bool IsListed(const std::vector<QString>& list, const QString& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

bool IsBlankMarker(const QString& text)
{
    return text.isEmpty() || text == QStringLiteral(" ");
}

}  // namespace

std::vector<QString> PasteCellCommandDialogVXNET::s_arrParamDataType;
std::vector<QString> PasteCellCommandDialogVXNET::s_arrMemberDataType;

int PastedTextColumnsEnd(qint32 nGridKind, int nGridCols)
{
    switch (nGridKind) {
    case PasteCellCommandDialogVXNET::KIND_PARAM: return std::min(nGridCols, PARAM_MARKER_COL + 1);
    case PasteCellCommandDialogVXNET::KIND_STRUCT: return std::min(nGridCols, MEMBER_MARKER_COL + 1);
    case PasteCellCommandDialogVXNET::KIND_RANGE: return std::min(nGridCols, RANGE_TEXT_COL);
    default: return nGridCols;
    }
}

int PasteCutColumns(qint32 nGridKind, int nGridCols, int nStartCol, const ParamPasteBlock& block)
{
    const int nTextEnd = PastedTextColumnsEnd(nGridKind, nGridCols);
    const qsizetype nTaking = std::max(0, nTextEnd - nStartCol);
    // The block's own cells: a TAB or FORM FEED a cell holds stands
    // escaped in the block and separates nothing.
    for (const QStringList& cells : BlockTextToCells(block.strText)) {
        for (qsizetype k = nTaking; k < cells.size(); ++k)
            if (!cells[k].isEmpty())
                return nTextEnd;
    }
    return std::max(nTextEnd, nStartCol + block.nCellCount);
}

CPastedCellsLeftOut RunPasteCommand(std::unique_ptr<PasteCellCommandDialogVXNET> pCommand)
{
    if (!pCommand)
        return {};
    CPastedCellsLeftOut given = pCommand->LeftOut();
    std::vector<PasteCellCommandDialogVXNET::ST_REFUSED_CELL> refused;
    pCommand->m_pRefused = &refused;
    const ICommandGrid* pGrid = pCommand->m_pGrid;
    // Once the manager has taken the command, only a run that put it on the
    // history leaves it there to be asked.
    PasteCellCommandDialogVXNET* pRun = pCommand.get();
    const bool bRun = CommandManager::GetInstance()->Execute(pCommand.release());
    CPastedCellsLeftOut result = bRun ? pRun->LeftOut() : given;
    // The runs after the first record nothing.
    if (bRun)
        pRun->m_pRefused = nullptr;
    // The dialog grids have one header row and the row numbers' column.
    if (pGrid) {
        for (const auto& cell : refused)
            result.Drop().Refused().Add(cell.nRow, cell.nCol, pGrid->TextMatrix(0, cell.nCol), cell.strText);
    }
    return result;
}

bool IsEmptyStructRow(const _ST_STRUCT_INFO& row)
{
    // Bounds belong to a range the member has, which its flag tells.
    return row.strName.isEmpty() && IsBlankMarker(row.strDataType) && row.strOffset.isEmpty() &&
           row.strDefault.isEmpty() && row.strMinInc.isEmpty() && row.strEngUnit.isEmpty() &&
           row.nRangeFlag == 0 && row.nEnumFlag == 0;
}

PasteCellCommandDialogVXNET::PasteCellCommandDialogVXNET()
{
    FillDataTypes(s_arrParamDataType);
    FillDataTypes(s_arrMemberDataType);
}

void PasteCellCommandDialogVXNET::SetPasteTarget(IDialogPasteGrid* pGrid, int startRow, int startCol, int rowCount,
                                                 int colCount, const QString& text, qint32 bClear,
                                                 qint32 dialogKind, qint32* pCommandCount)
{
    if (!pGrid)
        return;
    m_nRowCount = rowCount;
    m_nColCount = colCount;
    m_nStartRow = startRow;
    m_nStartCol = startCol;
    m_bClear = bClear;
    m_nDialogKind = dialogKind;
    m_strPasteText = text;
    m_pGrid = pGrid;
    m_pCommandCount = pCommandCount;
}

void PasteCellCommandDialogVXNET::AddParamRow(IDialogPasteGrid* pGrid, IParamGridDialog* pDlg, _ST_PARAM_INFO row,
                                              qint32* pCommandCount, qint32 bInstall)
{
    // Without a grid the row is not taken: its objects stay the caller's.
    if (!pGrid)
        return;
    m_pParamDlg = pDlg;
    m_pCommandCount = pCommandCount;
    m_arrParamRow.push_back(std::move(row));
    m_bInstallRows = bInstall;
}

void PasteCellCommandDialogVXNET::AddStructRow(IDialogPasteGrid* pGrid, IMemberGridDialog* pDlg,
                                               _ST_STRUCT_INFO row, qint32* pCommandCount, qint32 bInstall)
{
    if (!pGrid)
        return;
    m_pStructDlg = pDlg;
    m_pCommandCount = pCommandCount;
    m_arrStructRow.push_back(std::move(row));
    m_bInstallRows = bInstall;
}

bool PasteCellCommandDialogVXNET::Execute()
{
    if (m_pCommandCount)
        ++*m_pCommandCount;
    m_nCellsWritten = 0;
    bool bDone = true;
    switch (m_nDialogKind) {
    case KIND_PARAM: bDone = PasteParamGrid(true); break;
    case KIND_STRUCT: bDone = PasteStructGrid(true); break;
    case KIND_ENUM: bDone = PasteEnumGrid(true); break;
    default: bDone = PasteRangeGrid(); break;
    }
    // A paste whose every cell was refused, or given back its own text in
    // an open editor, changed nothing: it is no step to undo, and no change
    // a Cancel has to ask about.
    if (!m_bExecuted && m_nCellsWritten == 0) {
        if (m_pCommandCount)
            --*m_pCommandCount;
        return false;
    }
    m_bExecuted = true;
    return bDone;
}

bool PasteCellCommandDialogVXNET::Undo()
{
    if (m_pCommandCount)
        --*m_pCommandCount;
    switch (m_nDialogKind) {
    case KIND_PARAM: return PasteParamGrid(false);
    case KIND_STRUCT: return PasteStructGrid(false);
    case KIND_ENUM: return PasteEnumGrid(false);
    default: return PasteRangeGrid();
    }
}

bool PasteCellCommandDialogVXNET::PasteParamGrid(bool bExecute)
{
    return PasteBlock(bExecute, &PasteCellCommandDialogVXNET::ParamRule, PARAM_MARKER_COL);
}

bool PasteCellCommandDialogVXNET::PasteStructGrid(bool bExecute)
{
    return PasteBlock(bExecute, &PasteCellCommandDialogVXNET::StructRule, MEMBER_MARKER_COL);
}

bool PasteCellCommandDialogVXNET::PasteEnumGrid(bool bExecute)
{
    return PasteBlock(bExecute, &PasteCellCommandDialogVXNET::EnumRule, -1);
}

bool PasteCellCommandDialogVXNET::PasteRangeGrid()
{
    return PasteBlock(true, &PasteCellCommandDialogVXNET::RangeRule, -1);
}

bool PasteCellCommandDialogVXNET::PasteBlock(bool bExecute, CellRule rule, int markerCol)
{
    if (!m_pGrid)
        return true;
    IDialogPasteGrid* pGrid = m_pGrid;
    CPasteBlockText block(*pGrid, m_nStartRow, m_nStartCol, m_nRowCount, m_nColCount, m_strPasteText);
    for (int r = m_nStartRow; r <= block.LastRow(); ++r) {
        block.NextRow();
        MarkerFlags flags;
        if (markerCol > 0)
            LookAhead(r, block, markerCol, flags);
        for (int c = m_nStartCol; c <= block.LastCol(); ++c) {
            pGrid->Select(r, c, r, c);
            QString cell = block.NextCell();
            // As pasted: a rule may change the text it takes.
            const QString pasted = cell;
            if (!(this->*rule)(r, c, cell, bExecute, flags)) {
                // A column that takes text refused it: the cell keeps what
                // it held, which the paste says where it differs.
                if (m_pRefused && !m_bExecuted && !m_bIntoOpenEditor && IsPasteRun(bExecute)
                    && c < PastedTextColumnsEnd(m_nDialogKind, pGrid->Cols())
                    && pGrid->TextMatrix(r, c) != cell)
                    m_pRefused->push_back({r, c, pasted});
                continue;
            }
            const bool bUnchanged = m_bIntoOpenEditor && pGrid->TextMatrix(r, c) == cell;
            pGrid->SetTextMatrix(r, c, cell);
            if (!bUnchanged)
                ++m_nCellsWritten;
            if (!m_bExecuted)
                m_leftOut.CellWritten(r - m_nStartRow, c - m_nStartCol);
            if (c == markerCol && m_nDialogKind == KIND_PARAM)
                SwapParamRow(r);
            else if (c == markerCol && m_nDialogKind == KIND_STRUCT)
                SwapStructRow(r);
        }
    }
    // Only the first run may start a swap or empty kept rows: a later run
    // that started one would, for instance, let the undo of a member clear
    // (which swapped nothing) strip the member of its objects.
    if (m_nDialogKind == KIND_PARAM)
        m_bParamSwapDone = 1;
    if (m_nDialogKind == KIND_STRUCT)
        m_bStructSwapDone = 1;
    m_strPasteText = block.OldText();
    return true;
}

void PasteCellCommandDialogVXNET::LookAhead(int row, const CPasteBlockText& block, int markerCol, MarkerFlags& flags)
{
    const bool bParam = m_nDialogKind == KIND_PARAM;
    const QString cellNow = m_pGrid->TextMatrix(row, markerCol);
    const QString rangeText = ParamInfoText(bParam ? IDS_DETAIL_RANGE : IDS_MEMBER_DETAIL_RANGE);
    const QString structText = bParam ? ParamInfoText(IDS_DETAIL_STRUCT) : QString();
    const QString enumText = ParamInfoText(bParam ? IDS_DETAIL_ENUM : IDS_MEMBER_DETAIL_ENUM);
    flags.nRange = cellNow == rangeText ? 1 : 2;
    flags.nStruct = bParam && cellNow == structText ? 1 : 2;
    flags.nEnum = cellNow == enumText ? 1 : 2;

    const int lastCol = m_nStartCol + std::min(m_nColCount, m_pGrid->Cols() - m_nStartCol) - 1;
    if (markerCol < m_nStartCol || markerCol > lastCol)
        return;
    const QString cell = block.CellAhead(markerCol - m_nStartCol);

    // Which flag the text sets, if it is a marker at all.
    qint32* pSet = nullptr;
    if (cell == rangeText)
        pSet = &flags.nRange;
    else if (bParam && cell == structText)
        pSet = &flags.nStruct;
    else if (cell == enumText)
        pSet = &flags.nEnum;
    else if (!IsBlankMarker(cell))
        return;

    // Only a row whose own marker changes loses its objects; an earlier
    // row's change says nothing about this one.
    bool bRowChanged = false;
    if (pSet) {
        bRowChanged = *pSet != 1;
        flags = MarkerFlags();
        *pSet = 1;
        flags.bPastedStruct = bParam && pSet == &flags.nStruct;
    } else {
        bRowChanged = flags.nRange == 1 || flags.nStruct == 1 || flags.nEnum == 1;
        flags = MarkerFlags();
    }
    qint32& bSwap = bParam ? m_bParamSwap : m_bStructSwap;
    if (bParam ? m_bParamSwapDone : m_bStructSwapDone)
        return;
    const size_t index = static_cast<size_t>(row - m_nStartRow);
    if (m_bInstallRows) {
        bSwap = 1;
    } else if (bRowChanged) {
        // The row loses its objects and keeps the rest: the dialog is given
        // the row without them, the command keeps the whole row.
        if (bParam && index < m_arrParamRow.size())
            DropDetailObjects(m_arrParamRow[index]);
        else if (!bParam && index < m_arrStructRow.size())
            DropDetailObjects(m_arrStructRow[index]);
        bSwap = 1;
    }
    // A structure row pasted whole brings the type it gives back: the one
    // its copy carried, else none. The type the overwritten row showed
    // belongs to that row, not to this one.
    if (flags.bPastedStruct && m_nStartCol <= PARAM_TYPE_COL && PARAM_TYPE_COL <= lastCol
        && block.CellAhead(PARAM_TYPE_COL - m_nStartCol) == QLatin1String("STRUCT")
        && index < m_arrParamRow.size()) {
        const QString carried = m_arrCarriedTypes.value(static_cast<qsizetype>(index));
        m_arrParamRow[index].strPlainDataType = carried.isEmpty() ? QStringLiteral(" ") : carried;
        bSwap = 1;
    }
}

void PasteCellCommandDialogVXNET::SwapParamRow(int row)
{
    const size_t index = static_cast<size_t>(row - m_nStartRow);
    // Without a kept row for this grid row there is nothing to hand over.
    if (!m_pParamDlg || !m_bParamSwap || index >= m_arrParamRow.size())
        return;
    // The dialog's row and the kept one change places: the detail objects
    // and the type a structure gives back, what the cells cannot hold.
    _ST_PARAM_INFO previous = m_pParamDlg->GetParamRow(row - 1);
    if (previous.pStructDlg) {
        // Kept here, the structure belongs to no row of the dialog; it
        // keeps its parent for the row it returns to.
        previous.pStructDlg->m_nOwnerRow = -1;
    }
    _ST_PARAM_INFO& kept = m_arrParamRow[index];
    m_pParamDlg->SetParamRow(row - 1, std::move(kept));
    kept = std::move(previous);
}

void PasteCellCommandDialogVXNET::SwapStructRow(int row)
{
    const size_t index = static_cast<size_t>(row - m_nStartRow);
    if (!m_pStructDlg || !m_bStructSwap || index >= m_arrStructRow.size())
        return;
    _ST_STRUCT_INFO previous = m_pStructDlg->GetMemberRow(row - 1);
    _ST_STRUCT_INFO& kept = m_arrStructRow[index];
    m_pStructDlg->SetMemberRow(row - 1, std::move(kept));
    kept = std::move(previous);
}

bool PasteCellCommandDialogVXNET::IsGrey(int row, int col) const
{
    return (m_pGrid->CellBackColor(row, col) & 0xFFFFFF) == GREY_CELL;
}

bool PasteCellCommandDialogVXNET::IsNumericRowType(int row) const
{
    const QString type = m_pGrid->TextMatrix(row, 2);
    return IsBlankMarker(type) || IsNumericDataType(type) != 0;
}

bool PasteCellCommandDialogVXNET::ParamRule(int row, int col, QString& text, bool bExecute,
                                            const MarkerFlags& flags)
{
    const bool bStructRow = flags.nStruct == 1;
    switch (col) {
    case 1:
        if (text.isEmpty())
            return true;
        text = text.toUpper();
        return text.size() <= 8 && PassesSet(text, HEX_CHARS);
    case PARAM_TYPE_COL:
        return !bExecute || text.isEmpty() || IsListed(s_arrParamDataType, text)
            || (flags.bPastedStruct && text == QLatin1String("STRUCT"));
    case 3:
        // The category is a one-line value: a pasted TAB goes.
        if (IsPasteRun(bExecute))
            text = OneLineValue(text);
        return !(bExecute && IsGrey(row, col));
    case 4:
    case 5: return !(bExecute && IsGrey(row, col));
    case 6:
        if (!IsPasteRun(bExecute))
            return true;
        return IsNumericRowType(row) && !bStructRow && PassesSet(text, VALUE_CHARS);
    case 7:
        // So is the engineering unit.
        if (!IsPasteRun(bExecute))
            return true;
        text = OneLineValue(text);
        return !bStructRow;
    case 8: return !IsPasteRun(bExecute) || (!bStructRow && PassesSet(text, NAME_CHARS));
    case PARAM_MARKER_COL:
        return IsBlankMarker(text) || text == ParamInfoText(IDS_DETAIL_RANGE) ||
               text == ParamInfoText(IDS_DETAIL_STRUCT) || text == ParamInfoText(IDS_DETAIL_ENUM);
    default: return false;
    }
}

bool PasteCellCommandDialogVXNET::StructRule(int row, int col, QString& text, bool bExecute, const MarkerFlags&)
{
    switch (col) {
    case 6:
        // The member's engineering unit is a one-line value: a pasted TAB goes.
        if (IsPasteRun(bExecute))
            text = OneLineValue(text);
        return !(bExecute && IsGrey(row, col));
    case 1:
    case 4: return !(bExecute && IsGrey(row, col));
    case 2: return !bExecute || text.isEmpty() || IsListed(s_arrMemberDataType, text);
    case 3: return PassesSet(text, VALUE_CHARS);
    case 5: return !IsPasteRun(bExecute) || (IsNumericRowType(row) && PassesSet(text, VALUE_CHARS));
    case 7: return PassesSet(text, NAME_CHARS);
    case MEMBER_MARKER_COL:
        return IsBlankMarker(text) || text == ParamInfoText(IDS_MEMBER_DETAIL_RANGE) ||
               text == ParamInfoText(IDS_MEMBER_DETAIL_ENUM);
    default: return false;
    }
}

bool PasteCellCommandDialogVXNET::EnumRule(int row, int col, QString& text, bool bExecute, const MarkerFlags&)
{
    if (col == 1)
        return PassesSet(text, NAME_CHARS);
    return !(bExecute && IsGrey(row, col));
}

bool PasteCellCommandDialogVXNET::RangeRule(int, int col, QString& text, bool, const MarkerFlags&)
{
    return (col == 1 || col == 2) && PassesSet(text, NAME_CHARS);
}

REGISTER_COMMAND(PasteCellCommandDialogVXNET)

/*
 * Carries out, reverses and redoes grid edits while keeping the dialog's own rows in step with
 * what the grid shows. Execute raises the shared command count and changes the grid, and Undo
 * lowers the count and reverses the change. The parameter or structure dialog, whichever pointer
 * is set, supplies the row data and takes it back. Deleted and replaced rows live in the command
 * between the two calls, so Undo relies on a preceding Execute having saved them.
 */
#include "paraminfo/GridCommands.h"

#include "editor/CommandGrid.h"
#include "editor/CommandRegistry.h"
#include "platform/Message.h"

#include <utility>

namespace {

// A null counter is allowed, and the command then runs uncounted.
void AddToCount(qint32* pCount, qint32 delta)
{
    if (pCount)
        *pCount += delta;
}

}  // namespace

// The checks run from weakest to strongest and each match overwrites the last, so enumeration
// beats structure and structure beats range. A row with both the range and enumeration flags at 1
// shows the enumeration marker; with no flag at 1 the marker is empty.
QString ParamRowMarker(const _ST_PARAM_INFO& row)
{
    QString marker;
    if (row.nRangeFlag == 1)
        marker = ParamInfoText(IDS_DETAIL_RANGE);
    if (row.nStructFlag == 1)
        marker = ParamInfoText(IDS_DETAIL_STRUCT);
    if (row.nEnumFlag == 1)
        marker = ParamInfoText(IDS_DETAIL_ENUM);
    return marker;
}

QString MemberRowMarker(const _ST_STRUCT_INFO& row)
{
    QString marker;
    if (row.nRangeFlag == 1)
        marker = ParamInfoText(IDS_MEMBER_DETAIL_RANGE);
    if (row.nEnumFlag == 1)
        marker = ParamInfoText(IDS_MEMBER_DETAIL_ENUM);
    return marker;
}

// The order of the array is the column order: texts[0] goes to column 1 and texts[7] to column 8.
// Column 0 is left alone, and column 9 takes a marker worked out from the flags, not from the
// detail objects.
void WriteParamRow(ICommandGrid* pGrid, int gridRow, const _ST_PARAM_INFO& row)
{
    const QString* texts[] = {&row.strAddress, &row.strDataType, &row.strCategory, &row.strName,
                              &row.strComment, &row.strMinInc,   &row.strEngUnit,  &row.strDefault};
    for (int col = 1; col <= 8; ++col)
        pGrid->SetTextMatrix(gridRow, col, *texts[col - 1]);
    pGrid->SetTextMatrix(gridRow, 9, QString());
    pGrid->SetTextMatrix(gridRow, 9, ParamRowMarker(row));
}

void WriteMemberRow(ICommandGrid* pGrid, int gridRow, const _ST_STRUCT_INFO& row)
{
    // The comment is shown before the increment, unit and default columns.
    const QString* texts[] = {&row.strName,   &row.strDataType, &row.strOffset, &row.strComment,
                              &row.strMinInc, &row.strEngUnit,  &row.strDefault};
    for (int col = 1; col <= 7; ++col)
        pGrid->SetTextMatrix(gridRow, col, *texts[col - 1]);
    pGrid->SetTextMatrix(gridRow, 8, QString());
    pGrid->SetTextMatrix(gridRow, 8, MemberRowMarker(row));
}

// --- AddRowCommand

bool AddRowCommand::Execute()
{
    // The count moves by one per command, however many rows it inserts.
    AddToCount(m_pCommandCount, 1);
    for (qint32 i = 0; i < m_nRowCount; ++i)
        m_pGrid->AddItem(QString(), m_nFirstRow + i);
    // The dialog makes the data rows for the new grid rows itself.
    if (m_pParamDlg) {
        m_pParamDlg->m_nAddedRowCount = m_nRowCount;
        m_pParamDlg->m_nAddedFirstRow = m_nFirstRow;
    } else if (m_pStructDlg) {
        m_pStructDlg->m_nAddedRowCount = m_nRowCount;
        m_pStructDlg->m_nAddedFirstRow = m_nFirstRow;
    }
    return true;
}

bool AddRowCommand::Undo()
{
    AddToCount(m_pCommandCount, -1);
    for (qint32 i = 0; i < m_nRowCount; ++i) {
        // The same index is removed each time because the rows below move up. With first row 3 and
        // count 2, grid row 3 and data row 2 are each deleted twice, which takes out the former
        // grid rows 3 and 4.
        m_pGrid->RemoveItem(m_nFirstRow);
        if (m_pParamDlg)
            m_pParamDlg->DeleteParamRow(m_nFirstRow - 1);
        else if (m_pStructDlg)
            m_pStructDlg->DeleteMemberRow(m_nFirstRow - 1);
    }
    return true;
}

// --- DelRowCommand

bool DelRowCommand::Execute()
{
    AddToCount(m_pCommandCount, 1);
    // Going from the bottom up keeps the numbers of the rows still to be deleted valid. For rows 2
    // to 4 the saved order is 4, 3, 2, so the topmost row ends up at the back of the vector.
    for (qint32 r = m_nLastRow; r >= m_nFirstRow; --r) {
        if (m_pParamDlg) {
            m_arrParamInfo.push_back(m_pParamDlg->GetParamRow(r - 1));
            ++m_nSavedParamCount;
            m_pParamDlg->DeleteParamRow(r - 1);
        } else if (m_pStructDlg) {
            m_arrStructInfo.push_back(m_pStructDlg->GetMemberRow(r - 1));
            ++m_nSavedStructCount;
            m_pStructDlg->DeleteMemberRow(r - 1);
        } else if (m_pEnumDlg) {
            // The texts exist only in the grid, so they must be read before RemoveItem below.
            m_arrEnumInfo.push_back({m_pGrid->TextMatrix(r, 1), m_pGrid->TextMatrix(r, 2)});
            ++m_nSavedEnumCount;
        }
        m_pGrid->RemoveItem(r);
    }
    return true;
}

bool DelRowCommand::Undo()
{
    AddToCount(m_pCommandCount, -1);
    // Runs top down and takes from the back, the reverse of Execute: rows 2, 3, 4 meet the saved
    // rows 2, 3, 4, and each insertion lands at its final index.
    for (qint32 r = m_nFirstRow; r <= m_nLastRow; ++r) {
        m_pGrid->AddItem(QString(), r);
        if (m_pParamDlg && !m_arrParamInfo.empty()) {
            _ST_PARAM_INFO& saved = m_arrParamInfo.back();
            // The grid is written first because the next call moves the saved row's contents away;
            // the emptied element is popped only after that.
            WriteParamRow(m_pGrid, r, saved);
            m_pParamDlg->InsertParamRow(r - 1, std::move(saved));
            m_arrParamInfo.pop_back();
            --m_nSavedParamCount;
        } else if (m_pStructDlg && !m_arrStructInfo.empty()) {
            _ST_STRUCT_INFO& saved = m_arrStructInfo.back();
            WriteMemberRow(m_pGrid, r, saved);
            m_pStructDlg->InsertMemberRow(r - 1, std::move(saved));
            m_arrStructInfo.pop_back();
            --m_nSavedStructCount;
        } else if (m_pEnumDlg && !m_arrEnumInfo.empty()) {
            const _ST_ENUM_INFO& saved = m_arrEnumInfo.back();
            m_pGrid->SetTextMatrix(r, 1, saved.strCode);
            m_pGrid->SetTextMatrix(r, 2, saved.strName);
            m_arrEnumInfo.pop_back();
            --m_nSavedEnumCount;
        }
    }
    return true;
}

// --- ChgCellCommand

void ChgCellCommand::SetCellText(ICommandGrid* pGrid, int row, int col, qint32* pCommandCount,
                                 const QString& newText, const QString& oldText)
{
    m_pGrid = pGrid;
    m_nRow = row;
    m_nCol = col;
    m_pCommandCount = pCommandCount;
    m_strNewText = newText;
    m_strOldText = oldText;
}

void ChgCellCommand::SetParamRow(ICommandGrid* pGrid, int row, qint32* pCommandCount, IParamGridDialog* pDlg,
                                 _ST_PARAM_INFO newRow)
{
    m_pGrid = pGrid;
    m_nRow = row;
    m_pCommandCount = pCommandCount;
    m_pParamDlg = pDlg;
    m_stNewParam = std::move(newRow);
}

void ChgCellCommand::SetStructRow(ICommandGrid* pGrid, int row, qint32* pCommandCount, IMemberGridDialog* pDlg,
                                  _ST_STRUCT_INFO newRow)
{
    m_pGrid = pGrid;
    m_nRow = row;
    m_pCommandCount = pCommandCount;
    m_pStructDlg = pDlg;
    m_stNewStruct = std::move(newRow);
}

void ChgCellCommand::TakeSnapshot()
{
    // With neither dialog set, nothing is saved, and GiveSnapshotBack likewise does nothing.
    if (m_pParamDlg) {
        m_stOldParam = m_pParamDlg->GetParamRow(m_nRow - 1);
    } else if (m_pStructDlg) {
        m_stOldStruct = m_pStructDlg->GetMemberRow(m_nRow - 1);
    }
}

void ChgCellCommand::GiveSnapshotBack()
{
    if (m_pParamDlg) {
        m_pParamDlg->SetParamRow(m_nRow - 1, std::move(m_stOldParam));
        // The snapshot was moved out, so it is reset to a fresh row until the next Execute fills
        // it again.
        m_stOldParam = _ST_PARAM_INFO();
    } else if (m_pStructDlg) {
        m_pStructDlg->SetMemberRow(m_nRow - 1, std::move(m_stOldStruct));
        m_stOldStruct = _ST_STRUCT_INFO();
    }
}

bool ChgCellCommand::Execute()
{
    AddToCount(m_pCommandCount, 1);
    if (IsTextMode()) {
        m_pGrid->SetTextMatrix(m_nRow, m_nCol, m_strNewText);
        TakeSnapshot();
    } else if (m_pParamDlg) {
        WriteParamRow(m_pGrid, m_nRow, m_stNewParam);
        // The snapshot comes from the dialog, not the grid, so it still gets the old row here. It
        // has to precede the SetParamRow of a redo, which replaces that row. The redo passes
        // m_stNewParam without moving it, so the command keeps it for later redos.
        TakeSnapshot();
        // The dialog fills its row itself only the first time; a redo would
        // leave the grid showing a row the dialog no longer holds.
        if (m_bUndone)
            m_pParamDlg->SetParamRow(m_nRow - 1, m_stNewParam);
    } else if (m_pStructDlg) {
        WriteMemberRow(m_pGrid, m_nRow, m_stNewStruct);
        TakeSnapshot();
        if (m_bUndone)
            m_pStructDlg->SetMemberRow(m_nRow - 1, m_stNewStruct);
    }
    return true;
}

bool ChgCellCommand::Undo()
{
    AddToCount(m_pCommandCount, -1);
    if (IsTextMode())
        m_pGrid->SetTextMatrix(m_nRow, m_nCol, m_strOldText);
    else if (m_pParamDlg)
        WriteParamRow(m_pGrid, m_nRow, m_stOldParam);
    else if (m_pStructDlg)
        WriteMemberRow(m_pGrid, m_nRow, m_stOldStruct);
    // Must follow the grid writes above, since it moves the snapshot they read from into the
    // dialog.
    GiveSnapshotBack();
    m_bUndone = true;
    return true;
}

REGISTER_COMMAND(AddRowCommand)
REGISTER_COMMAND(DelRowCommand)
REGISTER_COMMAND(ChgCellCommand)

QString RowSpanText(int nFirstRow, int nLastRow)
{
    // A single row passes one number to its message; a span passes the first and then the last.
    if (nFirstRow == nLastRow)
        return FormatResourceMessage({QString::number(nFirstRow)}, IDS_GRID_ROW);
    return FormatResourceMessage({QString::number(nFirstRow), QString::number(nLastRow)}, IDS_GRID_ROWS);
}

#pragma once
// Undoable row and cell changes of the parameter-information dialogs' grids:
// inserting empty rows, deleting a block of rows and changing one cell or one
// whole row, together with the dialogs' row data. Grid row r shows data row
// r - 1; row 0 is the header. Each command counts itself in its dialog's
// command count while it is on the undo stack.

#include "editor/Command.h"
#include "paraminfo/ParamRecords.h"

#include <vector>

class ICommandGrid;

// Grid rows first to last by the numbers the row-number column shows ("row
// 3", "rows 2-5"), so that the question asked before they are deleted names
// them.
QString RowSpanText(int nFirstRow, int nLastRow);
inline constexpr unsigned IDS_GRID_ROW = 63393;
inline constexpr unsigned IDS_GRID_ROWS = 63394;

// What the commands ask of the parameter dialog's rows. Rows carry their
// range, structure and enumeration objects: a row handed in brings its own,
// a row handed out is a copy with copies of them.
class IParamGridDialog
{
public:
    virtual ~IParamGridDialog() = default;
    virtual _ST_PARAM_INFO GetParamRow(int index) = 0;
    virtual void SetParamRow(int index, _ST_PARAM_INFO row) = 0;
    virtual void InsertParamRow(int index, _ST_PARAM_INFO row) = 0;
    virtual void DeleteParamRow(int index) = 0;

    // Grid rows that a command inserted and the dialog has still to fill;
    // the dialog sets the first row back to -1 when it has made them.
    qint32 m_nAddedFirstRow = -1;
    qint32 m_nAddedRowCount = 0;
};

// The same for the structure dialog's member rows; a member's range and
// enumeration travel in its objects.
class IMemberGridDialog
{
public:
    virtual ~IMemberGridDialog() = default;
    virtual _ST_STRUCT_INFO GetMemberRow(int index) = 0;
    virtual void SetMemberRow(int index, _ST_STRUCT_INFO row) = 0;
    virtual void InsertMemberRow(int index, _ST_STRUCT_INFO row) = 0;
    virtual void DeleteMemberRow(int index) = 0;

    qint32 m_nAddedFirstRow = -1;
    qint32 m_nAddedRowCount = 0;
};

// The detail marker cell of a parameter row and of a member row.
QString ParamRowMarker(const _ST_PARAM_INFO& row);
QString MemberRowMarker(const _ST_STRUCT_INFO& row);
// Writes the row's texts and marker into grid row gridRow.
void WriteParamRow(ICommandGrid* pGrid, int gridRow, const _ST_PARAM_INFO& row);
void WriteMemberRow(ICommandGrid* pGrid, int gridRow, const _ST_STRUCT_INFO& row);

// Inserts m_nRowCount empty rows at grid row m_nFirstRow.
class AddRowCommand : public BaseCommand
{
public:
    AddRowCommand() = default;
    bool Execute() override;
    bool Undo() override;

    ICommandGrid* m_pGrid = nullptr;
    qint32 m_nFirstRow = 0;
    qint32 m_nRowCount = 0;
    qint32* m_pCommandCount = nullptr;
    IParamGridDialog* m_pParamDlg = nullptr;
    IMemberGridDialog* m_pStructDlg = nullptr;
};

// Deletes grid rows m_nFirstRow to m_nLastRow and keeps them, with copies of
// their objects, until it is undone.
class DelRowCommand : public BaseCommand
{
public:
    DelRowCommand() = default;
    bool Execute() override;
    bool Undo() override;

    ICommandGrid* m_pGrid = nullptr;
    qint32 m_nFirstRow = 0;
    qint32 m_nLastRow = 0;
    qint32* m_pCommandCount = nullptr;
    qint32 m_nSavedParamCount = 0;
    qint32 m_nSavedStructCount = 0;
    qint32 m_nSavedEnumCount = 0;
    IParamGridDialog* m_pParamDlg = nullptr;
    IMemberGridDialog* m_pStructDlg = nullptr;
    // The enumeration dialog; only tells the kind of rows, its grid holds them.
    const IParamCellMarks* m_pEnumDlg = nullptr;
    // Saved rows, the last grid row of the block first.
    std::vector<_ST_PARAM_INFO> m_arrParamInfo;
    std::vector<_ST_STRUCT_INFO> m_arrStructInfo;
    std::vector<_ST_ENUM_INFO> m_arrEnumInfo;
};

// Changes one cell (text mode) or one whole row (row mode: both texts empty)
// and keeps a snapshot of the dialog's row to give back on undo.
class ChgCellCommand : public BaseCommand
{
public:
    ChgCellCommand() = default;
    bool Execute() override;
    bool Undo() override;

    void SetCellText(ICommandGrid* pGrid, int row, int col, qint32* pCommandCount, const QString& newText,
                     const QString& oldText);
    // The row and its objects become the command's.
    void SetParamRow(ICommandGrid* pGrid, int row, qint32* pCommandCount, IParamGridDialog* pDlg,
                     _ST_PARAM_INFO newRow);
    void SetStructRow(ICommandGrid* pGrid, int row, qint32* pCommandCount, IMemberGridDialog* pDlg,
                      _ST_STRUCT_INFO newRow);

    ICommandGrid* m_pGrid = nullptr;
    qint32 m_nRow = 0;
    qint32 m_nCol = 0;
    qint32* m_pCommandCount = nullptr;
    QString m_strNewText;
    QString m_strOldText;
    IParamGridDialog* m_pParamDlg = nullptr;
    _ST_PARAM_INFO m_stOldParam;
    _ST_PARAM_INFO m_stNewParam;
    IMemberGridDialog* m_pStructDlg = nullptr;
    _ST_STRUCT_INFO m_stOldStruct;
    _ST_STRUCT_INFO m_stNewStruct;
    // Set by Undo: the next Execute is a redo and gives the dialog the new row.
    bool m_bUndone = false;

private:
    bool IsTextMode() const { return !m_strNewText.isEmpty() || !m_strOldText.isEmpty(); }
    void TakeSnapshot();
    void GiveSnapshotBack();
};

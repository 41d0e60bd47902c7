#pragma once
// Copy, cut, paste, Delete and the Enter movement of the parameter grid and
// the structure grid. Both grids run the same steps on their own geometry;
// what differs with the row type (the row's detail objects, the rows handed
// to the commands, the private block) is a small set of hooks. Every change
// of a grid is exactly one command of the shared command manager.

#include "paraminfo/ParamRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class CGrid;
class CNonXmlCharDrop;
class ChgCellCommand;
class DialogStructSetWindow;
class DialogVXNETParam;
class IDialogPasteGrid;
class PasteCellCommandDialogVXNET;

// Questions of the whole-row Delete: one row (the grid row number as insert)
// and several rows, per grid.
inline constexpr unsigned IDS_PINFO_CLEAR_ROW = 63137;
inline constexpr unsigned IDS_PINFO_CLEAR_ROWS = 63138;
inline constexpr unsigned IDS_STRUCT_CLEAR_ROW = 63214;
inline constexpr unsigned IDS_STRUCT_CLEAR_ROWS = 63219;
// Asked before a clear discards a row's details.
inline constexpr unsigned IDS_CLIP_DETAIL_DISCARD = 63163;

// Where a grid keeps what the operations treat specially.
struct ST_CLIP_GRID_GEOMETRY {
    int nLastCol;        // the detail button column
    int nDataTypeCol;
    int nDetailCol;      // shows the detail kind
    qint32 nGridKind;    // of the paste command
    unsigned idClearRow;
    unsigned idClearRows;
    bool bStructTypeStays;  // a data-type cell showing "STRUCT" is not cleared
};

class CGridClipboard
{
public:
    virtual ~CGridClipboard() = default;
    CGridClipboard(const CGridClipboard&) = delete;
    CGridClipboard& operator=(const CGridClipboard&) = delete;

    // Enter: one row down, also out of an open cell editor.
    void MoveToNextRow();
    // The selection as clipboard text; a selection of whole rows also
    // writes the private block.
    void CopyCells();
    // Delete (bDeleting 1) or the second half of Cut (0).
    void ClearCells(int bDeleting);
    // The clipboard text into the selection, or into the open cell editor;
    // editorText, the text the user pastes into the open editor.
    void PasteCells(const std::optional<QString>& editorText = std::nullopt);

    const ST_CLIP_GRID_GEOMETRY& Geometry() const { return m_geometry; }

protected:
    CGridClipboard(const ST_CLIP_GRID_GEOMETRY& geometry, CGrid* pGrid, IDialogPasteGrid* pAccess,
                   qint32* pCommandCount, int* pCopyState, QString strMimeType);

    // Detail kind (DETAIL_*) that the detail cell of grid row nRow shows.
    virtual qint32 DetailKind(int nRow) const = 0;
    virtual qsizetype RowCount() const = 0;
    virtual bool HasDetailObject(qsizetype index, qint32 nKind) const = 0;
    // Deletes the row's object of that kind, given up by the user.
    virtual void DropDetail(qsizetype index, qint32 nKind) = 0;
    // Lets the command keep grid row nRow as it is, objects included.
    virtual void KeepRowForUndo(ChgCellCommand& command, int nRow) = 0;
    virtual void AddEmptyRow(PasteCellCommandDialogVXNET& command, qint32 nMark) = 0;
    // A copy of row index with copies of its objects, standing for the row.
    virtual void AddRowCopy(PasteCellCommandDialogVXNET& command, qsizetype index) = 0;
    virtual QByteArray WriteRows(int first, int count) = 0;
    // Reads a block of nRows rows into the pending rows; false when
    // refused. leftOut counts what the block's texts lost.
    virtual bool ReadRows(const QByteArray& block, int nRows, CNonXmlCharDrop& leftOut) = 0;
    // Hands the pending rows, with their objects, to the command.
    virtual void AddReadRows(PasteCellCommandDialogVXNET& command) = 0;
    virtual void DropReadRows() = 0;
    virtual void RefreshAfterClear() = 0;
    virtual void RefreshAfterPaste() = 0;
    // Per grid row from nFirst to nLast, the type a structure row gives back
    // when it stops being one (empty for other rows); none in grids whose
    // rows are never structures.
    virtual QStringList CarriedTypes(int /*nFirst*/, int /*nLast*/) const { return {}; }

    CGrid* m_pGrid;
    IDialogPasteGrid* m_pAccess;
    qint32* m_pCommandCount;

private:
    void ClearOneCell(int nRow, int nCol);
    void ClearSeveralCells(int bDeleting, int r1, int c1, int r2, int c2);
    // Ends the open cell editor without a command; the cell keeps its text.
    void DropOpenEdit(int nRow, int nCol);

    ST_CLIP_GRID_GEOMETRY m_geometry;
    int* m_pCopyState;
    QString m_strMimeType;
};

// The parameter grid of DialogVXNETParam.
class CParamGridClipboard final : public CGridClipboard
{
public:
    static const ST_CLIP_GRID_GEOMETRY s_geometry;

    CParamGridClipboard(DialogVXNETParam& dialog, IDialogPasteGrid* pAccess);
    ~CParamGridClipboard() override;

protected:
    qint32 DetailKind(int nRow) const override;
    qsizetype RowCount() const override;
    bool HasDetailObject(qsizetype index, qint32 nKind) const override;
    void DropDetail(qsizetype index, qint32 nKind) override;
    void KeepRowForUndo(ChgCellCommand& command, int nRow) override;
    void AddEmptyRow(PasteCellCommandDialogVXNET& command, qint32 nMark) override;
    void AddRowCopy(PasteCellCommandDialogVXNET& command, qsizetype index) override;
    QByteArray WriteRows(int first, int count) override;
    bool ReadRows(const QByteArray& block, int nRows, CNonXmlCharDrop& leftOut) override;
    void AddReadRows(PasteCellCommandDialogVXNET& command) override;
    void DropReadRows() override;
    void RefreshAfterClear() override;
    void RefreshAfterPaste() override;
    QStringList CarriedTypes(int nFirst, int nLast) const override;

private:
    DialogVXNETParam& m_dialog;
    QList<_ST_PARAM_INFO> m_arrRead;
};

// The member grid of the structure window.
class CStructGridClipboard final : public CGridClipboard
{
public:
    static const ST_CLIP_GRID_GEOMETRY s_geometry;

    explicit CStructGridClipboard(DialogStructSetWindow& window);
    ~CStructGridClipboard() override;

protected:
    qint32 DetailKind(int nRow) const override;
    qsizetype RowCount() const override;
    bool HasDetailObject(qsizetype index, qint32 nKind) const override;
    void DropDetail(qsizetype index, qint32 nKind) override;
    void KeepRowForUndo(ChgCellCommand& command, int nRow) override;
    void AddEmptyRow(PasteCellCommandDialogVXNET& command, qint32 nMark) override;
    void AddRowCopy(PasteCellCommandDialogVXNET& command, qsizetype index) override;
    QByteArray WriteRows(int first, int count) override;
    bool ReadRows(const QByteArray& block, int nRows, CNonXmlCharDrop& leftOut) override;
    void AddReadRows(PasteCellCommandDialogVXNET& command) override;
    void DropReadRows() override;
    void RefreshAfterClear() override;
    void RefreshAfterPaste() override;

private:
    DialogStructSetWindow& m_window;
    QList<_ST_STRUCT_INFO> m_arrRead;
};

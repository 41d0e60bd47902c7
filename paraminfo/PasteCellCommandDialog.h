#pragma once
// The cell paste and cell clear of the parameter-information dialogs' grids:
// writes a block of texts into the parameter, structure, enumeration or range
// grid, letting each cell through only when its column's rule accepts it. In
// the parameter and structure grids a written marker cell also swaps the
// row's range, structure and enumeration objects with the dialog, so that
// Execute, Undo and redo are the same swap.

#include "core/CellClipboardText.h"
#include "editor/Command.h"
#include "editor/CommandGrid.h"
#include "paraminfo/ParamRecords.h"

#include <memory>
#include <utility>
#include <vector>

class CPasteBlockText;
struct ParamPasteBlock;
class PasteCellCommandDialogVXNET;
class IParamGridDialog;
class IMemberGridDialog;

// A dialog grid that can also tell a cell's background colour, by which the
// dialogs mark the cells that cannot be edited.
class IDialogPasteGrid : public ICommandGrid
{
public:
    virtual quint32 CellBackColor(int row, int col) const = 0;
};

// Executes the paste through the one command manager and gives back what
// it left out of the cells it wrote, for the caller to tell once the cells
// show the paste. A paste that wrote no cell is no step: it is gone, and
// what it was given comes back as it was.
CPastedCellsLeftOut RunPasteCommand(std::unique_ptr<PasteCellCommandDialogVXNET> pCommand);

// The columns of a grid of that kind (PasteCellCommandDialogVXNET::KIND_*)
// from 1 up to, not including, this one take pasted text; those from it on
// (the detail button, a read-only column) take none.
int PastedTextColumnsEnd(qint32 nGridKind, int nGridCols);
// The grid's columns as a cut at its end counts them for a block pasted
// from nStartCol on: up to the end of those that take text, or, where the
// block holds no text beyond them, as far as the block reaches, since
// empty cells over the detail button or a read-only column lose nothing.
int PasteCutColumns(qint32 nGridKind, int nGridCols, int nStartCol, const ParamPasteBlock& block);

// True when the member row counts as empty for the structure dialog's checks.
bool IsEmptyStructRow(const _ST_STRUCT_INFO& row);

class PasteCellCommandDialogVXNET : public BaseCommand
{
public:
    enum : qint32 { KIND_PARAM = 0, KIND_STRUCT = 1, KIND_ENUM = 2, KIND_RANGE = 3 };
    static constexpr quint32 GREY_CELL = 0xC3C3C3;

    PasteCellCommandDialogVXNET();
    PasteCellCommandDialogVXNET(const PasteCellCommandDialogVXNET&) = delete;
    PasteCellCommandDialogVXNET& operator=(const PasteCellCommandDialogVXNET&) = delete;

    bool Execute() override;
    bool Undo() override;

    void SetPasteTarget(IDialogPasteGrid* pGrid, int startRow, int startCol, int rowCount, int colCount,
                        const QString& text, qint32 bClear, qint32 dialogKind, qint32* pCommandCount);
    // One row per grid row of the block, with its objects.
    void AddParamRow(IDialogPasteGrid* pGrid, IParamGridDialog* pDlg, _ST_PARAM_INFO row, qint32* pCommandCount,
                     qint32 bInstall);
    void AddStructRow(IDialogPasteGrid* pGrid, IMemberGridDialog* pDlg, _ST_STRUCT_INFO row,
                      qint32* pCommandCount, qint32 bInstall);
    // What each cell of the block lost of the clipboard's text, as the
    // paste read it. The first run counts the cells it writes; the runs
    // after it write what the grid held and count nothing.
    void SetLeftOut(CPastedCellsLeftOut leftOut) { m_leftOut = std::move(leftOut); }
    // The command's result: what it left out of the cells it wrote.
    const CPastedCellsLeftOut& LeftOut() const { return m_leftOut; }
    // The paste goes into an open cell editor: a cell given back the text
    // it holds is no change, so such a paste records nothing, as an edit
    // left as it was does.
    void SetIntoOpenEditor() { m_bIntoOpenEditor = true; }

    bool PasteParamGrid(bool bExecute);
    bool PasteStructGrid(bool bExecute);
    bool PasteEnumGrid(bool bExecute);
    bool PasteRangeGrid();

    qint32 m_nRowCount = 0;
    qint32 m_nColCount = 0;
    qint32 m_nStartRow = 0;
    qint32 m_nStartCol = 0;
    qint32 m_bClear = 0;
    qint32 m_nDialogKind = 0;
    QString m_strPasteText;
    IDialogPasteGrid* m_pGrid = nullptr;
    qint32* m_pCommandCount = nullptr;
    IParamGridDialog* m_pParamDlg = nullptr;
    std::vector<_ST_PARAM_INFO> m_arrParamRow;
    IMemberGridDialog* m_pStructDlg = nullptr;
    std::vector<_ST_STRUCT_INFO> m_arrStructRow;
    qint32 m_bParamSwap = 0;
    qint32 m_bStructSwap = 0;
    qint32 m_bParamSwapDone = 0;
    qint32 m_bStructSwapDone = 0;
    qint32 m_bInstallRows = 0;
    // Per line of the block, the data type a copied structure row gives
    // back when it stops being one; empty where the copy carried none.
    QStringList m_arrCarriedTypes;
    // Cells the last run wrote (into an open editor: changed); a first run
    // that wrote none is not recorded.
    qint32 m_nCellsWritten = 0;
    bool m_bIntoOpenEditor = false;
    bool m_bExecuted = false;
    // Where the first run puts the cells of columns that take text whose
    // rule refused a text other than the cell's own, in the paste's order.
    struct ST_REFUSED_CELL {
        int nRow = 0;  // grid row and column
        int nCol = 0;
        QString strText;
    };
    std::vector<ST_REFUSED_CELL>* m_pRefused = nullptr;
    CPastedCellsLeftOut m_leftOut;

    static std::vector<QString> s_arrParamDataType;
    static std::vector<QString> s_arrMemberDataType;

private:
    // Marker flags of the row being written: 1 set, 2 not set.
    struct MarkerFlags {
        qint32 nRange = 2;
        qint32 nStruct = 2;
        qint32 nEnum = 2;
        // The block's own detail cell makes the row a structure: its
        // data-type cell may then take the "STRUCT" such a row shows.
        bool bPastedStruct = false;
    };

    // Whether the cell may take text; may change text (upper case).
    using CellRule = bool (PasteCellCommandDialogVXNET::*)(int row, int col, QString& text, bool bExecute,
                                                           const MarkerFlags& flags);
    // The shared block write; the lookahead and the swap only for marked grids.
    bool PasteBlock(bool bExecute, CellRule rule, int markerCol);
    void LookAhead(int row, const CPasteBlockText& block, int markerCol, MarkerFlags& flags);
    void SwapParamRow(int row);
    void SwapStructRow(int row);

    bool ParamRule(int row, int col, QString& text, bool bExecute, const MarkerFlags& flags);
    bool StructRule(int row, int col, QString& text, bool bExecute, const MarkerFlags& flags);
    bool EnumRule(int row, int col, QString& text, bool bExecute, const MarkerFlags& flags);
    bool RangeRule(int row, int col, QString& text, bool bExecute, const MarkerFlags& flags);

    bool IsGrey(int row, int col) const;
    bool IsPasteRun(bool bExecute) const { return bExecute && m_bClear == 0; }
    // Empty, a single space, or a numeric data type.
    bool IsNumericRowType(int row) const;
};

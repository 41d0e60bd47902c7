#pragma once
// The cell paste of the work view: writes a block of texts, or a column of
// reference texts, into the grid's cells, and each written text into the
// model by the cell rules (CWorkViewRules::CommitCellText), so Execute and
// Undo are plain writes of cell texts.

#include "editor/CellColumn.h"
#include "editor/CellValueClip.h"
#include "editor/Command.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CMSF_Profile_ItemInfo;
class CMSF_Profile_PartInfo;
class ICommandGrid;
class IEditorFrame;

// What the command needs of a work view.
class ICellPasteView
{
public:
    virtual ~ICellPasteView() = default;
    virtual CMSF_Profile_PartInfo* GetPartInfo() = 0;
    virtual ICommandGrid* GetGrid() = 0;
    // The item type the cell's text is committed to (ITEMTYPE_LABEL for the
    // element's label); 0 when the cell carries nothing, or the view cannot tell.
    virtual quint32 GetCellItemType(int /*row*/, int /*col*/) { return 0; }
    // Shows the row's element anew after its items were put back.
    virtual void RefillRow(int /*row*/) {}
    // Gives the row the height its texts need after values were written.
    virtual void FitRowHeight(int /*row*/) {}
};

// The block text of a cell paste laid over a grid: the block clipped to the
// grid and selected, its text read row by row and cell by cell, and the
// texts it replaces kept in the same form for the swap back. A row of the
// text shorter than the block gives its remaining cells empty texts; rows
// and cells beyond the block are dropped.
class CPasteBlockText
{
public:
    CPasteBlockText(ICommandGrid& grid, int startRow, int startCol, int rowCount, int colCount,
                    const QString& text);

    int LastRow() const { return m_nLastRow; }
    int LastCol() const { return m_nLastCol; }
    // Moves to the start of the next row of the text.
    void NextRow();
    // The next cell of the current row.
    QString NextCell() { return m_arrRows.value(m_nRow).value(m_nCell++); }
    // The cell `offset` places after the next one, without moving.
    QString CellAhead(int offset) const { return m_arrRows.value(m_nRow).value(m_nCell + offset); }
    // The grid's texts of the block as they were, in block form.
    const QString& OldText() const { return m_strOldText; }

private:
    int m_nLastRow = 0;
    int m_nLastCol = 0;
    QList<QStringList> m_arrRows;
    int m_nRow = -1;
    int m_nCell = 0;
    QString m_strOldText;
};

class CPasteCellCommand : public BaseCommand
{
public:
    // Block text separators: cells, rows, and a line break inside a cell.
    static constexpr QChar CELL_SEP = u'\t';
    static constexpr QChar ROW_SEP = u'\f';
    static constexpr QChar CELL_BREAK = u'\v';

    CPasteCellCommand();
    ~CPasteCellCommand() override;

    bool Execute() override;
    bool Undo() override;

    // A block paste at (startRow, startCol) of the view's grid.
    void SetData(IEditorFrame* pFrame, ICellPasteView* pView, int startRow, int startCol, int rowCount,
                 int colCount, const QString& text);
    // The values of the copied cells the block text was copied with: each
    // cell the paste writes takes its copied values where it can hold them
    // exactly as they are (CCellColumn::CanHold), its text otherwise. Undo
    // gives back what was there, a redo the values again.
    void SetCellValues(const CellValueClip::ValueRows& rows) { m_arrCellValues = rows; }
    // The values are the cell's own after an edit of its text in the open
    // cell (CCellColumn::EditedValues): taken as they are, as a typed edit
    // takes them, though a copy could not bring them into this column.
    void SetEditedValues() { m_bEditedValues = true; }
    // The block clears its cells (Delete, Clear, Cut): each cell's item
    // goes whatever it holds, and a label is emptied.
    void SetClearing() { m_bClear = true; }
    // A reference paste of the first count texts into the column startCol.
    void SetReferenceData(IEditorFrame* pFrame, ICellPasteView* pView, int startRow, int startCol,
                          quint32 itemType, const QStringList& texts, int count);
    // Whether Execute, as configured, would leave every cell it writes and
    // its element as they are (the cell rules' judgement, cell by cell):
    // such a paste is no step.
    bool ChangesNothing(ICellPasteView* pView) const;
    // Swaps the block's cells with m_strPasteText; shared by Execute and Undo.
    bool PasteBlock(ICellPasteView* pView);
    // Whether a block paste at (startRow, startCol) writes the cell that
    // stands (row, col) from the block's top-left cell: the block is cut at
    // the grid's last row and column, and in the variable row of a
    // condition part the first result column ends the row.
    static bool WritesBlockCell(const ICommandGrid& grid, CMSF_Profile_PartInfo* pPart, int startRow, int startCol,
                                int row, int col);

    CMSF_Profile_PartInfo* m_pPartInfo = nullptr;
    qint32 m_nPasteMode = 0;
    qint32 m_nRowCount = 0;
    qint32 m_nColCount = 0;
    qint32 m_nStartRow = 0;
    qint32 m_nStartCol = 0;
    QString m_strPasteText;
    quint32 m_nItemType = 0;
    QStringList m_arrNewText;
    QStringList m_arrOldText;
    IEditorFrame* m_pMainFrame = nullptr;

private:
    // What a written cell showed of the model before the write: the
    // element's item of the cell's type, taken out of the element and owned
    // here until Undo puts it back (null when it had none), and its place
    // among the element's items, or the element's label.
    struct ST_CELL_ITEM_COPY {
        int nRow = 0;
        quint32 dwItemType = 0;
        int nIndex = -1;
        QString strLabel;
        std::unique_ptr<CMSF_Profile_ItemInfo> pItem;
        // The item the write left in the cell's column (compared, never
        // read): what Undo takes back when the row changed meanwhile, if
        // the paste made it.
        CMSF_Profile_ItemInfo* pLeft = nullptr;
    };

    // Writes one cell into the grid and into the model, keeping its item
    // first while Execute writes; a block paste's Execute writes the
    // cell's copied values where the cell can hold them.
    void WriteCell(ICellPasteView* pView, int row, int col, const QString& text);
    // The copied values a block paste writes into cell (row, col) of the
    // element, or none when it writes the text.
    CellValueClip::CellValues ValuesFor(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, int row, int col) const;
    // Notes what the writes put into each written row's element.
    void KeepMadeItems();
    // Puts the kept items back, last written first, and refills their rows.
    void RestoreItems(ICellPasteView* pView);
    // The part's work view, opened when it is not; null when there is none.
    ICellPasteView* FindView();
    void SelectColumn(ICommandGrid* pGrid);

    // The items of a written row's element as they stood before the
    // paste's first write into the row.
    struct ST_ROW_ITEMS {
        int nRow = 0;
        QList<CMSF_Profile_ItemInfo*> arrItems;
        // What the paste put into the element: its copies and new items
        // still there when Execute ended. Undo frees these and nothing else.
        QList<CMSF_Profile_ItemInfo*> arrMade;
    };

    // A text commit does not give back every item it replaced (several
    // values of a one-value DATA item, a plain value that reads like a
    // keyword, an item of one empty value), so Undo puts back the items
    // themselves, in the order they stood: a second item of a column, which
    // no cell shows, is never written, and stays where it is.
    std::vector<ST_CELL_ITEM_COPY> m_arrItemCopies;
    std::vector<ST_ROW_ITEMS> m_arrRowItems;
    bool m_bKeepItems = false;
    // Undo writes the old texts into the grid only: the items go back as objects.
    bool m_bRestoring = false;
    bool m_bClear = false;
    CellValueClip::ValueRows m_arrCellValues;
    bool m_bEditedValues = false;

    // How a cell's text is read: as typed onto a closed cell, unless the
    // text is an open editor's, whose edit goes on.
    CCellColumn::EEdit PastedEdit() const
    {
        return m_bEditedValues ? CCellColumn::EEdit::ePasted : CCellColumn::EEdit::eTyped;
    }
};

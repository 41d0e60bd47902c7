#pragma once
// The cell paste of the work view: writes a block of texts, or a column of
// reference texts, into the grid's cells. It never touches the model itself:
// each write goes through the work view's cell commit, exactly as typing
// would, so Execute and Undo are plain writes of grid texts.

#include "editor/Command.h"

#include <QString>
#include <QStringList>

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
    // Marks the next cell write as the paste's; the view's commit clears it.
    virtual void SetPasteWrite(int bPasteWrite) = 0;
};

class CPasteCellCommand : public BaseCommand
{
public:
    // Block text separators: cells, rows, and a line break inside a cell.
    static constexpr QChar CELL_SEP = u'\t';
    static constexpr QChar ROW_SEP = u'\f';
    static constexpr QChar CELL_BREAK = u'\v';

    CPasteCellCommand() = default;

    bool Execute() override;
    bool Undo() override;

    // A block paste at (startRow, startCol) of the view's grid.
    void SetData(IEditorFrame* pFrame, ICellPasteView* pView, int startRow, int startCol, int rowCount,
                 int colCount, const QString& text);
    // A reference paste of the first count texts into the column startCol.
    void SetReferenceData(IEditorFrame* pFrame, ICellPasteView* pView, int startRow, int startCol,
                          quint32 itemType, const QStringList& texts, int count);
    // Swaps the block's cells with m_strPasteText; shared by Execute and Undo.
    bool PasteBlock(ICellPasteView* pView);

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
    // The part's work view, opened when it is not; null when there is none.
    ICellPasteView* FindView();
    // The reference text i as the target cell of row i shows it.
    QString ConvertReference(int i) const;
    void SelectColumn(ICommandGrid* pGrid);
};

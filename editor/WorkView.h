#pragma once
// The work view: one part of the profile shown in a grid, its elements as
// rows and their items as columns, edited cell by cell. The layout and the
// texts are plain methods a test can call without showing the view; every
// change the user makes goes out as a command. What a cell shows and takes
// is decided by the cell rules (editor/WorkViewRules.h), which the view and
// the commands that write cells both call.

#include "editor/CommandGrid.h"
#include "editor/PasteCellCommand.h"
#include "platform/Grid.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;
class CMSF_Profile_PartInfo;
class CMSF_Profile_SectionInfo;
class CNonXmlCharDrop;
class CWorkDocManager;
class CWorkViewRules;
class IEditorFrame;
class IProfilePlugin;
class QMenu;

// What the work view asks of the program's shell for references. The main
// window installs it; without it a jump goes nowhere and reports 0.
struct ST_WORKVIEW_SHELL {
    // Goes to the item's target; 1 when it went there, 0 after a message.
    std::function<int(IEditorFrame* pFrame, CMSF_Profile_ItemInfo* pItem)> jumpToReferencedElement;
    // The one-line text of the item's target.
    std::function<QString(CMSF_Profile_ItemInfo* pItem)> getReferenceText;
    // Gives the profile tree pane the keyboard focus.
    std::function<void(IEditorFrame* pFrame)> focusProfileTree;
    // Where the application keeps the section the last cell reference was
    // copied from; null: the view keeps it itself.
    std::function<CMSF_Profile_SectionInfo**(IEditorFrame* pFrame)> refCopySection;
};

class CWorkView : public QWidget, public ICellPasteView
{
    Q_OBJECT

public:
    // What the list-value editor is handed: the element and the cell's item
    // type, whose values it lists. It changes the model through its own
    // commands and returns when its dialog has closed.
    using ListValueEditor = std::function<void(CWorkView& view, CMSF_Profile_ElemInfo* pElem, quint32 itemType)>;

    explicit CWorkView(QWidget* pParent = nullptr);
    ~CWorkView() override;

    // Set by the document when it binds the view to a part.
    void SetPart(CWorkDocManager* pManager, quint32 nDocId, CMSF_Profile_PartInfo* pPart);
    CWorkDocManager* GetManager() const { return m_pManager; }

    // ---- layout and contents ---------------------------------------------
    void SetupGrid();
    void FillGrid();
    void FillRow(CMSF_Profile_ElemInfo* pElem, int row);
    static QString GetItemCellText(CMSF_Profile_ElemInfo* pElem, quint32 itemType);
    int CalcRowHeight(int row) const;
    void NumberRows();
    // 0 when the cell shows no item; a column beyond the part's member list
    // throws CInvalidArgException, and so does a missing format plug-in.
    quint32 GetColumnItemType(int col, int row) const;
    int GetItemColumn(quint32 itemType) const;
    // position counts the part's elements from 0.
    void SelectElementRow(int position, quint32 itemType);

    // ---- grid events -----------------------------------------------------
    void OnBeforeEdit(int row, int col, bool* pbCancel);
    void OnStartEdit(int row, int col, bool* pbCancel);
    void OnAfterEdit(int row, int col);
    void OpenListValueEditor(int row, int col);
    void OnGridKeyDown(short* pnKeyCode, short nShift);
    void OnKeyPressEdit(int row, int col, short* pnKeyAscii);

    // The list-value editor's dialog comes with its own part of the
    // program; until it registers here, list-type cells open nothing.
    static void SetListValueEditor(ListValueEditor editor);

    // ---- commands on the part ---------------------------------------------
    // Ids of the context menu's entries.
    enum : int {
        ID_CELL_COPY = 32780,
        ID_CELL_PASTE = 32781,
        ID_CELL_CLEAR = 32801,
        ID_CELL_CUT = 32803,
        ID_ELEMENT_ADD = 32788,
        ID_ELEMENT_DELETE = 32786,
        ID_GO_TO_REFERENCE = 32789,
        ID_COPY_REFERENCE = 32798,
        ID_PASTE_REFERENCE = 32800,
    };
    // Runs the command of a context-menu id; false for an id it does not know.
    bool OnCommand(int id);

    void OnAddElement();
    void OnDeleteElement();
    void OnGoToReference();
    void CopyCells();
    void PasteCells();
    void ClearCells();
    void CopyReference();
    void PasteReference();
    void OnCopy();
    void OnClear();
    void OnCut();

    // Whether a command is available now (the context menu and the Edit
    // menu ask them). HasClipboardText asks whether the clipboard offers
    // text, never for the text.
    bool HasClipboardText() const;
    static QString GetClipboardText();
    bool HasCurrentCell() const;
    bool CanGoToReference() const;
    bool CanCopyReference() const;
    bool CanPasteReference() const;

    // The grid's mouse-down: the selection modes and the context menu.
    void OnGridMouseDown(short nButton, short nShift, double x, double y);
    // Appends the nine entries with their first states.
    void BuildContextMenu(QMenu& menu);
    // The states the mouse-down handler gives the entries after that.
    void AdjustContextMenu(QMenu& menu);
    // The context menu shown last; null once it is gone.
    QPointer<QMenu> m_pContextMenu;

    static void SetShell(ST_WORKVIEW_SHELL shell);
    static const ST_WORKVIEW_SHELL& Shell();

    // ---- the cell clipboard's texts ---------------------------------------
    // The clipboard text as the block paste takes it, for a selection of
    // selRows × selCols cells; a single cell is repeated over the selection.
    // False when there is nothing to paste.
    // What no profile file can hold is left out of every cell and what the
    // cells the paste writes (fnWritten, by their place in the block; all
    // without it) lost is counted in *pDrop; without one, the user is told
    // at once.
    static bool MakePasteBlock(const QString& strClip, int nSelRows, int nSelCols, QString& strBlock, int& nRows,
                               int& nCols, CNonXmlCharDrop* pDrop = nullptr,
                               const std::function<bool(int row, int col)>& fnWritten = {});

    // ---- what the cell paste needs ---------------------------------------
    CMSF_Profile_PartInfo* GetPartInfo() override { return m_pPartInfo; }
    ICommandGrid* GetGrid() override;
    quint32 GetCellItemType(int row, int col) override;
    void RefillRow(int row) override;
    void FitRowHeight(int row) override;

    quint32 m_nDocId = 0;
    CMSF_Profile_PartInfo* m_pPartInfo = nullptr;
    CGrid m_grid;
    QString m_strEditOldText;
    int m_nSelectMode = 1;
    int m_nPrevSelectMode = 1;
    QString m_strCopyText;

private:
    // The grid as the edit commands drive it.
    class CGridAccess : public ICommandGrid
    {
    public:
        explicit CGridAccess(CGrid& grid) : m_grid(grid) {}
        int Rows() const override { return m_grid.Rows(); }
        int Cols() const override { return m_grid.Cols(); }
        QString TextMatrix(int row, int col) const override { return m_grid.TextMatrix(row, col); }
        void SetTextMatrix(int row, int col, const QString& text) override { m_grid.setTextMatrix(row, col, text); }
        void AddItem(const QString& text, int index) override { m_grid.AddItem(text, index); }
        void RemoveItem(int index) override { m_grid.RemoveItem(index); }
        void Select(int row1, int col1, int row2, int col2) override { m_grid.Select(row1, col1, row2, col2); }
        void SetFocus() override { m_grid.setFocus(Qt::OtherFocusReason); }
        void CancelEdit() override { m_grid.CancelEdit(); }

    private:
        CGrid& m_grid;
    };

    IEditorFrame* GetFrame() const;
    // The cell rules for the part, with the plug-in's member list.
    CWorkViewRules Rules() const;
    IProfilePlugin* GetProfilePlugin() const;
    // The part's member item types as the format plug-in lists them.
    QList<quint32> GetPartMembers() const;
    bool IsConditionPart() const;
    // The element of grid row `row`; throws CInvalidArgException outside the list.
    CMSF_Profile_ElemInfo* ElementOfRow(int row) const;
    // The element of grid row `row`; null outside the list.
    CMSF_Profile_ElemInfo* ElementAt(int row) const;
    // A cell edited in the list-value editor rather than in place.
    bool IsListCell(int row, quint32 itemType) const;
    void ConnectGridEvents();
    bool GridHasFocus() const;
    // The selected block; false when there is none.
    bool GetSelectedBlock(int& nRow1, int& nCol1, int& nRow2, int& nCol2) const;
    // The cell of the open editor; false when none is open.
    bool GetEditorCell(int& row, int& col) const;
    // The paste while a cell editor is open: the text pasted in place of
    // the editor's selection, written into the editor's cell only, as one
    // step with what was typed before it (the grid then opens the cell
    // again for typing to go on).
    void PasteIntoEditor(const QString& strPasted);
    // Whether the part holds no element (its grid only a header).
    bool IsEmptyPart() const;
    // The paste into a part without elements: the block's rows become its
    // first elements, written from column nCol1 on; one cell fills nSelCols.
    void PasteIntoEmptyPart(int nCol1, int nSelCols);
    // The size of the last copied or pasted block, for the Edit menu.
    void SetClipCounts(int nRows, int nCols);
    // The part's section as the last cell reference was copied from.
    CMSF_Profile_SectionInfo*& RefCopySection() const;
    // Runs a command through the registry and the command manager.
    void ExecuteCommand(BaseCommand* pCommand);
    // The one way the view's cell commands (paste, clear, cut) write cells:
    // a CPasteCellCommand over the block, then the message of what the
    // action left out (drop), once.
    // bClear: the block clears its cells (CPasteCellCommand::SetClearing);
    // bEdited: the values are an open cell's own after an edit
    // (CPasteCellCommand::SetEditedValues).
    void ExecuteBlockPaste(int nRow1, int nCol1, int nRows, int nCols, const QString& block, CNonXmlCharDrop& drop,
                           const CellValueClip::ValueRows& values = {}, bool bClear = false, bool bEdited = false);
    // Whether a block paste of the text (and the copied or edited values)
    // at (nRow1, nCol1) would change nothing.
    bool PasteChangesNothing(int nRow1, int nCol1, int nRows, int nCols, const QString& block,
                             const CellValueClip::ValueRows& values = {}, bool bEdited = false);
    // The values of the selected cells, for the clipboard beside their text.
    CellValueClip::ValueRows CopiedCellValues();
    // The values the clipboard carries beside its text clip, when this
    // program's copy put both there; none otherwise.
    static CellValueClip::ValueRows PastedCellValues(const QString& clip);
    // The grid's commit left characters out; an edit of its own is an
    // action, one inside a cell command is that command's.
    void OnGridCharsLeftOut(int nCount, uint nFirst);
    // A paste in the open cell editor.
    void OnEditorPaste(const QString& strPasted);

    CWorkDocManager* m_pManager = nullptr;
    CGridAccess m_gridAccess{m_grid};
    // A cell command is running: what the grid leaves out is the command's.
    bool m_bCellAction = false;
};

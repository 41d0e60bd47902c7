#pragma once
// The work view: one part of the profile shown in a grid, its elements as
// rows and their items as columns, edited cell by cell. The layout and the
// texts are plain methods a test can call without showing the view; every
// change the user makes goes out as a command, and a cell text a command
// writes into the grid comes back into the model through OnCellChanged.

#include "editor/CommandGrid.h"
#include "editor/PasteCellCommand.h"
#include "platform/Grid.h"

#include <QString>
#include <QWidget>

#include <functional>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_PartInfo;
class CWorkDocManager;
class IEditorFrame;
class IProfilePlugin;

class CWorkView : public QWidget, public ICellPasteView
{
    Q_OBJECT

public:
    // What the list-value editor is handed: the element, the cell's item
    // type and the cell's text. It changes the model through its own
    // commands and returns when its dialog has closed.
    using ListValueEditor = std::function<void(CWorkView& view, CMSF_Profile_ElemInfo* pElem, quint32 itemType,
                                               const QString& text)>;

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
    void OnCellChanged(int row, int col);
    void OnGridKeyDown(short* pnKeyCode, short nShift);

    // Item types whose cells are edited in the list-value editor only, and
    // those whose texts keep their line breaks.
    static bool IsListItemType(quint32 itemType);
    static bool IsFreeTextItemType(quint32 itemType);

    // The list-value editor's dialog comes with its own part of the
    // program; until it registers here, list-type cells open nothing.
    static void SetListValueEditor(ListValueEditor editor);

    // ---- what the cell paste needs ---------------------------------------
    CMSF_Profile_PartInfo* GetPartInfo() override { return m_pPartInfo; }
    ICommandGrid* GetGrid() override;
    void SetPasteWrite(int bPasteWrite) override { m_bPasteWrite = bPasteWrite; }

    quint32 m_nDocId = 0;
    CMSF_Profile_PartInfo* m_pPartInfo = nullptr;
    CGrid m_grid;
    QString m_strEditOldText;
    int m_nSelectMode = 1;
    int m_nPrevSelectMode = 1;
    QString m_strCopyText;
    int m_bPasteWrite = 0;
    int m_bEditing = 0;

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

    private:
        CGrid& m_grid;
    };

    IEditorFrame* GetFrame() const;
    IProfilePlugin* GetProfilePlugin() const;
    bool IsConditionPart() const;
    // The element of grid row `row`; throws CInvalidArgException outside the list.
    CMSF_Profile_ElemInfo* ElementOfRow(int row) const;
    // A cell edited in the list-value editor rather than in place.
    bool IsListCell(int row, int col, quint32 itemType) const;
    void ConnectGridEvents();

    CWorkDocManager* m_pManager = nullptr;
    CGridAccess m_gridAccess{m_grid};
};

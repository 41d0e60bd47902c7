#pragma once
// The common base of the command-information dialogs. Each dialog shows one
// array of command rows as one grid line per row and edits it: the base
// owns the grid set-up and filling, the keyboard map, the context menu that
// inserts and deletes rows, the cell-editing flow, sub-dialogs on the
// sub-rows of a row, in-dialog undo and redo, the check on OK with its red
// marks, the caption, and keeping OK, Cancel and the grid in place on
// resizing. A derived dialog supplies its grid layout, row kind, checker,
// sub-dialogs and questions. The rules are plain methods, so tests drive
// them on a dialog that is never shown.

#include "cmdinfo/EvntCmd.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QStringList>

class CAdptBaseCmd;
class CChkBaseCmd;
class CRefusedCells;
class CGrid;
class QMenu;

// Cell colours (BGR values, as the grid keeps them).
inline constexpr quint32 CMDCELL_WHITE = 0xFFFFFF;
inline constexpr quint32 CMDCELL_BLACK = 0x000000;
inline constexpr quint32 CMDCELL_GREY = 0xC3C3C3;
inline constexpr quint32 CMDCELL_RED = 0x0000FF;

// Controls the highlight states paint red.
inline constexpr int IDC_CMD_FIRST_ADDRESS = 1174;
inline constexpr int IDC_CMD_ADDRESS_COUNT = 1176;

// Context-menu commands and their labels.
inline constexpr int ID_CMD_INSERT_ROWS = 32833;
inline constexpr int ID_CMD_DELETE_ROWS = 32834;
inline constexpr unsigned IDR_CMD_GRID_POPUP = 366;
inline constexpr unsigned IDS_CMD_INSERT_ROWS = 63406;
inline constexpr unsigned IDS_CMD_DELETE_ROWS = 63407;
inline constexpr unsigned IDS_CMD_DISCARD_CHANGES = 63200;
inline constexpr unsigned IDS_CMD_NUMBER_DELIMITERS = 63340;
inline constexpr unsigned IDS_CMD_MIN_DIALOG_SIZE = 63420;
inline constexpr unsigned IDS_CMD_NO_SUB_DIALOG = 63459;

// Sub-dialog kind that edits the range of the row itself.
inline constexpr int CMD_SUBDLG_RANGE = 7;

class CDlgBaseCmd : public QDialog
{
    Q_OBJECT

public:
    CDlgBaseCmd(int templateId, int fixedRows, int defaultRows, int columns, unsigned captionId);
    ~CDlgBaseCmd() override;

    // Dialog start: grid set-up, caption, layout, lines and numbers. Runs
    // once, when the dialog is first shown or when a test calls it.
    virtual int OnInitDialog();

    virtual void InitGridSize();
    virtual void CreateDefaultRows();
    virtual void SaveLayout();
    virtual void SetColumnWidths(const QString& widths);
    virtual void NumberRows();
    virtual void SetDataTypeColumn(int column);
    virtual void ShadeColumn(int column);
    virtual void SetButtonColumn(int column);
    virtual void OnBeforeSubDialog(int /*gridRow*/, CDlgBaseCmd* /*pSubDialog*/) {}
    virtual void UpdateCaption();
    virtual void SetCaptionPath(const QStringList& path);
    virtual void PushCaptionPart(int gridRow, int column);
    virtual void PopCaptionPart();
    virtual void FillGrid();
    virtual void FillRow(int gridRow);
    virtual void RefreshAndSelect(const ST_CMD_SELECTION& selection);
    virtual void RefreshAndGoTo(int gridRow, int column);
    virtual void FilterEditText(int controlId, QString* pBound, const QString& allowed);
    virtual void ShadeCellByValue(int gridRow, int keyColumn, int cellColumn, const QStringList& values);
    virtual void ShadeIfStruct(int gridRow, int column);
    virtual void ShadeIfRawType(int gridRow, int keyColumn, int cellColumn);
    virtual void ShadeIfStructType(int gridRow, int keyColumn, int cellColumn);
    virtual ST_CMD_SELECTION GetEditSelection() const;
    virtual CAdptBaseCmd* GetRowAdapter(int gridRow) const;
    virtual int GridRowToIndex(int gridRow) const;
    virtual QString GetDataTypeList() const;
    virtual void ParseNumberList(const QString& text, const QString& delimiters, QList<quint32>* pNumbers,
                                 quint32 defaultValue) const;
    virtual void SetupGrid() = 0;
    virtual CDataBaseCmd* NewRow() const = 0;
    virtual CDlgBaseCmd* CreateSubDialog(int kind) = 0;
    virtual int GetSubDataState(int kind) const = 0;
    virtual CChkBaseCmd* CreateChecker() const = 0;
    virtual int RunCheck(QString* pMessage);
    virtual int AddRows(int gridRow, int count);
    virtual int DeleteRows(int gridRow, int count);
    virtual int Undo();
    virtual int Redo();
    virtual int CopyCells(const ST_CMD_SELECTION& selection, int dialogId);
    virtual int PasteCells(const ST_CMD_SELECTION& selection, int dialogId);
    // Says once how many cells of a paste their rows did not take, and
    // which was the first; nothing when there were none.
    // The cells of a paste that their rows did not take, as the user counts
    // them, into what the paste tells.
    void AddRefusedCells(const std::vector<ST_CMD_REFUSED_CELL>& refused, CRefusedCells& cells) const;
    virtual int DeleteCells(const ST_CMD_SELECTION& selection);
    virtual int ConfirmDelete(const ST_CMD_SELECTION& selection);
    virtual int ConfirmCancel();
    virtual int ClassifyDeletion(const ST_CMD_SELECTION& selection, int* pWholeRows);
    virtual int IsWholeRowSelection(const ST_CMD_SELECTION& selection) const;
    virtual void MoveToNextCell();
    virtual int OpenSubDialog(int gridRow, int subArray, int kind, CDataCmdOperator* pHolder);
    virtual int ApplySubData(const CDataCmdOperator* pEdited, CDataCmdOperator* pHolder, int index, int subArray);
    // *pbTaken, when given, learns whether the row took the text.
    virtual int ChangeCell(int gridRow, int column, const QString& text, bool* pbTaken = nullptr);
    // The text the user gave a cell, as a confirmed edit commits it: the
    // question where the dialog asks one, then the cell's change. True
    // when the row took the text.
    virtual bool CommitCellText(int gridRow, int column, const QString& text);
    // Whether the row shows text in the column already.
    bool HoldsCellText(int gridRow, int column, const QString& text) const;
    static int IsPrintableKey(int character);
    static int IsBackspaceKey(int character);
    static int IsHexLetterKey(int* pCharacter, int bRaise, int bSwallow);
    static int IsDigitKey(int* pCharacter, int bSwallow);
    static int IsEnterKey(int* pCharacter, int flag, int bSwallow);
    static int IsColumnInSelection(int column, const ST_CMD_SELECTION& selection);
    virtual int IsEnterPassThrough(const ST_CMD_SELECTION& /*selection*/) const { return 0; }
    virtual int IsActionCell(const ST_CMD_SELECTION& /*selection*/) const { return 0; }
    virtual void OnUndo();
    virtual void OnRedo();
    virtual void OnCopy();
    virtual void OnPaste();
    virtual void OnDelete();
    virtual int OnEnterKey();
    virtual void OnCellAction(int /*gridRow*/, int /*column*/) {}
    virtual void OnBeforeEdit(int gridRow, int column, bool* pbCancel);
    virtual void OnAfterEdit(int gridRow, int column);
    // A paste into the open cell editor, however it was asked for: the
    // clipboard text read as one cell replaces the editor's selection (a
    // list's whole entry), and the cell takes the text as a confirmed edit
    // does. What no profile file can hold is left out and, when the cell
    // took the text, said once.
    virtual void OnEditorPaste(int gridRow, int column, const QString& pasted);
    virtual void OnGridMouseDown(short button, short shift, double x, double y);
    virtual void SetupColumnStyles() = 0;
    virtual void SetRows(CDataCmdOperator* pRows);
    virtual void SetSubTitle(const QString& /*text*/) {}
    virtual ST_CMD_SELECTION GetGridSelection() const;
    virtual void SelectRange(const ST_CMD_SELECTION& selection);
    virtual void SetCommandKind(int /*kind*/) {}
    virtual void RemoveGridRow(int gridRow);
    virtual void InsertGridRow(int gridRow, int height = -1);
    virtual int GetFixedRowCount() const;
    virtual int GetRowHeight(int gridRow) const;
    virtual int GetMinRowHeight() const;
    virtual void ClearErrorMarks();
    // The one cell's error mark, where it holds one.
    void ClearErrorMark(int gridRow, int column);
    // The first address or the count, changed by the user, loses the mark a
    // refused OK gave it.
    void ClearFieldMark(int controlId);
    virtual void AdjustErrorCells(QList<int>* /*pRows*/, QList<int>* /*pColumns*/) {}
    virtual int NeedsConfirmation(const ST_CMD_SELECTION& selection, int bDeletion) = 0;
    virtual int AskYesNo(const QString& text);
    virtual QString GetConfirmationText(const ST_CMD_SELECTION& selection, int bDeletion) = 0;

    // Message handlers of the dialogs.
    virtual void OnSize();
    // The smallest size string 63420 allows; false when it names none.
    virtual bool OnGetMinMaxInfo(QSize* pMinimum) const;
    virtual void OnContextMenu(const QPoint& globalPoint);
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnInsertRows();
    virtual void OnDeleteRows();
    // Background and text colour of a control under the highlight state.
    virtual void OnCtlColor(int controlId, quint32* pBack, quint32* pText) const;

    // Shows the dialog modally: IDOK or IDCANCEL.
    virtual int DoModal();

    // Cell colours by value, without disturbing the selection.
    quint32 GetCellBackColor(int gridRow, int column) const;
    void SetCellColors(int gridRow, int column, quint32 back, quint32 text);

    // Controls of the dialog by their ids: 1 is OK, 2 Cancel.
    void RegisterControl(int controlId, QWidget* pControl);
    QWidget* GetControl(int controlId) const { return m_mapControls.value(controlId); }

    CGrid* GetGrid() const { return m_pGrid; }
    CDataCmdOperator* GetRows() const { return m_pRows; }
    const QStringList& GetCaptionPath() const { return m_listCaptionPath; }
    int GetTemplateId() const { return m_nTemplateId; }
    int GetHighlightState() const { return m_nHighlight; }
    int GetSubDataFlag() const { return m_bSubDataFlag; }
    int GetEditFlag() const { return m_bEditFlag; }
    CEvntCmdManager& GetEventManager() { return m_manager; }
    CEvntCmdOriginator& GetOriginator() { return m_originator; }
    int GetMouseRow() const { return m_nMouseRow; }
    int GetMouseCol() const { return m_nMouseCol; }
    QMenu* GetContextMenu() const { return m_pContextMenu; }

protected:
    void SetGrid(CGrid* pGrid);
    void SetPicture(int index, const QPixmap& picture);
    // Puts picture `index` (0 to 2) into one cell, without disturbing the selection.
    void SetCellPictureAt(int gridRow, int column, int index, int alignment);
    const QPixmap& GetPicture(int index) const { return m_pictures[index]; }
    // Executes the event and records it when its result is 1; discards it
    // otherwise.
    int Record(CEvntBaseCmd* pEvent);
    // The same for an event the caller executed, to read its results first.
    int Record(std::unique_ptr<CEvntBaseCmd> pEvent, int result);
    CDataCmdArray* RowArray() const { return m_pRows ? &m_pRows->GetRows() : nullptr; }

    void keyPressEvent(QKeyEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void reject() override;

    int m_bSubDataFlag = 0;
    int m_bEditFlag = 0;

private:
    void OnGridKeyDown(short* pnKey, short shift);
    void OnGridKeyDownEdit(int row, int column, short* pnKey, short shift);
    void ApplyControlColors();

    CGrid* m_pGrid = nullptr;
    struct ST_PLACE {
        QRect rect;
        QPoint distance;  // of the right/bottom (grid) or left/top (buttons) edges from the client's corner
        bool bValid = false;
    };
    ST_PLACE m_placeGrid, m_placeOK, m_placeCancel;
    QPixmap m_pictures[3];
    int m_nTemplateId;
    int m_nFixedRows;
    int m_nFixedCols = 1;
    // The column of the "..." buttons that open a row's own dialog, which
    // takes no text; -1 for none.
    int m_nButtonColumn = -1;
    int m_nDefaultRows;
    int m_nColumns;
    unsigned m_nCaptionId;
    int m_nMouseRow = 0;
    int m_nMouseCol = 0;
    QStringList m_listCaptionPath;
    CDataCmdOperator* m_pRows = nullptr;
    bool m_bOwnsRows = false;
    CEvntCmdManager m_manager;
    CEvntCmdOriginator m_originator;
    int m_nHighlight = 3;
    bool m_bInitialized = false;
    bool m_bFilling = false;
    QHash<int, QWidget*> m_mapControls;
    QMenu* m_pContextMenu = nullptr;
};

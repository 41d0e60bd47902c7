#pragma once
// The structure dialog: the modal window in which the user edits the member
// rows of one structure parameter. It works on the structure's holder
// (DialogStructSet, ParamRecords.h), which keeps the members before, while
// and after the window is open; grid row r shows member r - 1. Every edit is
// a command of the shared command manager, counted in the window's own
// count so that undo and Cancel take back only this window's edits.
// The grid rules live in plain methods that tests call without showing the
// window; DialogStructSet.cpp holds opening, OK, Cancel and the row
// accessors, StructMemberEditing.cpp the cell edits, keys and row commands,
// ParamGridClipboardStruct.cpp the clipboard.

#include "paraminfo/GridCommands.h"
#include "paraminfo/ParamGridKeys.h"
#include "paraminfo/ParamRecords.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class CGrid;
class IDialogPasteGrid;
class QMenu;
class QAction;
class QKeyEvent;
class QPushButton;

// Ids of dialog template 347 and its texts.
enum : int {
    IDD_STRUCT_SET = 347,
    IDC_STRUCT_GRID = 1128,
};
inline constexpr unsigned IDS_STRUCT_TITLE = 63139;
inline constexpr unsigned IDS_STRUCT_DETAIL_CAPTION = 63154;
inline constexpr unsigned IDS_STRUCT_COLUMN_WIDTHS = 63338;
inline constexpr unsigned IDS_STRUCT_MIN_INC = 63316;
inline constexpr unsigned IDS_STRUCT_ENG_UNIT = 63317;
inline constexpr unsigned IDS_STRUCT_WIDTH_SEPARATORS = 63340;

// Columns of the member grid.
enum : int {
    STRUCT_COL_NAME = 1,
    STRUCT_COL_DATATYPE = 2,
    STRUCT_COL_OFFSET = 3,
    STRUCT_COL_COMMENT = 4,
    STRUCT_COL_MIN_INC = 5,
    STRUCT_COL_ENG_UNIT = 6,
    STRUCT_COL_DEFAULT = 7,
    STRUCT_COL_DETAIL = 8,
    STRUCT_COL_BUTTON = 9,
    STRUCT_GRID_COLS = 10,
};
inline constexpr int STRUCT_DEFAULT_MEMBERS = 16;
inline constexpr int STRUCT_DEFAULT_COLUMN_WIDTH = 3000;

// Detail kind shown in column 8 when an edit of that cell began.
enum : int { STRUCT_PREV_NONE = 0, STRUCT_PREV_RANGE = 1, STRUCT_PREV_ENUM = 2 };
// Answers of GetMemberDetailState.
enum : int { STRUCT_DETAIL_SHOWN = 1, STRUCT_DETAIL_NOT_SHOWN = 2 };

class DialogStructSetWindow : public QDialog,
                              public IMemberGridDialog,
                              public IParamOwnerGrid,
                              public IParamCellMarks,
                              public IParamGridKeys
{
    Q_OBJECT

public:
    // set: the structure whose members the window edits; it must outlive
    // the window.
    explicit DialogStructSetWindow(DialogStructSet& set, QWidget* pParent = nullptr);
    ~DialogStructSetWindow() override;

    // OnInitDialog and the modal run: IDOK after OK, 0 after Cancel.
    int DoModal();
    int OnInitDialog();
    void SetupGrid();
    void OnOKButton();
    void OnCancel() override;
    void OnSize();

    // Member grid editing (StructMemberEditing.cpp).
    void OnBeforeEditGrid(int nRow, int nCol, bool* pbCancel);
    void OnKeyPressEditGrid(int nRow, int nCol, short* pnKey);
    // The grid raises it only for an edit the user confirmed (never after
    // Escape), so a changed member text here is always one command.
    void OnAfterEditGrid(int nRow, int nCol);
    void OpenMemberSubDialog(int nRow, int nCol);
    void RefreshMemberRows();
    void RenumberMemberRows();
    void InsertPendingMemberRows();
    // The dialog's key table; true when the key was consumed here.
    bool PreTranslateMessage(QKeyEvent* pKey);
    // The Enter movement; true when it consumed the key.
    bool MoveToNextRow();
    // The clipboard operations of the member grid (ParamGridClipboardStruct.cpp):
    // copy, Delete (bDeleting 1) or the clearing half of Cut (0), paste.
    void CopyCells() override;
    void ClearCells(int bDeleting) override;
    void PasteCells(const std::optional<QString>& editorText = std::nullopt) override;
    // Fills the popup menu for the cell under the mouse (nMouseRow and
    // nMouseCol -1 outside the cells); *ppAdd and *ppDelete get its items.
    void PrepareContextMenu(QMenu& menu, int nMouseRow, int nMouseCol, QAction** ppAdd, QAction** ppDelete);
    void OnContextMenu(const QPoint& globalPoint);
    void OnAddRow();
    void OnDeleteRow();
    void SetButtonPicture(int nRow, const QPixmap& picture);
    // STRUCT_DETAIL_SHOWN when column 8 of the row shows that kind
    // (DETAIL_RANGE or DETAIL_ENUM), else STRUCT_DETAIL_NOT_SHOWN.
    int GetMemberDetailState(int nRow, int nKind) const;
    // IMemberGridDialog: the row operations the commands call. The grid
    // row holds a member's texts and detail kind, the member row only the
    // details behind them: a row handed out is what its grid row shows over
    // those details, a row handed in leaves its texts to the grid.
    _ST_STRUCT_INFO GetMemberRow(int index) override;
    void SetMemberRow(int index, _ST_STRUCT_INFO row) override;
    void InsertMemberRow(int index, _ST_STRUCT_INFO row) override;
    void DeleteMemberRow(int index) override;
    // IParamOwnerGrid: column 2 of grid row index + 1, and the whole row
    // as a member shows it.
    QString GetGridDataTypeText(qint32 index) const override;
    bool ReadShownMember(qint32 index, _ST_STRUCT_INFO& member) const override;
    // IParamCellMarks: red with white text; back to white and black.
    void MarkCell(int nRow, int nCol) override;
    void ClearMark(int nRow, int nCol) override;

    quint32 GetCellBackColor(int nRow, int nCol) const;
    quint32 GetCellForeColor(int nRow, int nCol) const;

    // What the clipboard operations and tests work with.
    CGrid* GetGrid() const { return m_pGrid; }
    IDialogPasteGrid* GetGridAccess() const { return m_pGridAccess; }
    DialogStructSet& GetStructSet() const { return m_set; }
    QList<_ST_STRUCT_INFO>& GetMembers() const { return m_set.m_arrMembers; }
    qint32* GetCommandCountAddress() { return &m_nCommandCount; }
    QPushButton* GetOkButton() const { return m_pOk; }
    QPushButton* GetCancelButton() const { return m_pCancel; }
    const QPixmap& GetActivePicture() const { return m_picActive; }
    const QPixmap& GetIdlePicture() const { return m_picIdle; }
    bool IsInDataArea() const override;

    // How a member's range and enumeration objects are shown modally: their
    // windows unless replaced.
    std::function<int(DialogEnumSet&)> m_fnRunEnumDialog;
    std::function<int(DialogRangeSet&)> m_fnRunRangeDialog;
    // Called just before the history is cleared after a member's dialog
    // was confirmed, so the owner can keep its document modified.
    std::function<void()> m_fnBeforeHistoryClear;

    QString m_strTextBeforeEdit;
    char m_chLastKey = '0';
    qint32 m_nCommandCount = 0;
    int m_bSubDialogOpened = 0;
    int m_nContextCol = -1;
    int m_nContextRow = -1;
    int m_nPrevDetailKind = STRUCT_PREV_NONE;
    // Set by copying: 1 when the copied selection spans whole member rows.
    int m_nCopyState = 0;
    QString m_strClipboardFormat;

    void reject() override;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    // The key table's questions and steps.
    bool IsEditingCell() const override;
    int PendingCommandCount() const override { return m_nCommandCount; }
    void AfterUndoKey() override;
    void AfterRedoKey() override;
    bool OnEnterKey() override { return MoveToNextRow(); }
    template <class F> void Guarded(F&& handler);
    void RecordLayout();
    void FillGridFromMembers();
    // Makes the member count match the grid's data rows.
    void MatchMembersToGrid();
    void RestoreOpeningMembers();
    void DropOpeningMembers();
    void SetCellColors(int nRow, int nCol, quint32 nBack, quint32 nFore);
    void SetCellWhite(int nRow, int nCol);
    bool IsGrey(int nRow, int nCol) const;
    // Grid row nRow as a member: its texts (a blank type as the list's blank
    // entry) and detail flags. Every reading of a row goes through it
    // (commands, clipboard, OK, Cancel).
    void ReadGridRow(int nRow, _ST_STRUCT_INFO& member) const;
    // Every grid row into its member's record, for the structure to hold
    // once the window no longer shows them.
    void ReadMembersFromGrid();
    // *pnDropped: the kind whose object goes once the change has executed.
    void ApplyDetailKind(int nRow, qint32* pnDropped, QString* pstrNew);
    void ApplyDataType(int nRow, const QString& strType);
    // What a confirmed edit of the cell does; a refresh (bCommand false)
    // applies the column's effects without recording a change.
    void ApplyCellEdit(int nRow, int nCol, bool bCommand);
    void RunCellCommand(int nRow, int nCol, const QString& strNew, qint32 nDropped);
    void AppendEmptyMembers(int nIndex, int nCount);
    bool RowHasContent(int nRow) const;

    DialogStructSet& m_set;
    CGrid* m_pGrid = nullptr;
    IDialogPasteGrid* m_pGridAccess = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    QPixmap m_picActive;
    QPixmap m_picIdle;
    // Member rows as the window opened, with copies of their objects: what
    // a confirmed Cancel gives back, the details a member's own window
    // changed included, whether or not the history still holds the steps.
    std::vector<_ST_STRUCT_INFO> m_arrOpeningMembers;

    QSize m_sizeClient;
    QRect m_rcGrid, m_rcOk, m_rcCancel;
};

// Opens the structure window over the holder modally; IDOK after OK, 0
// after Cancel. fnBeforeHistoryClear: see m_fnBeforeHistoryClear.
int RunStructSetDialog(DialogStructSet& set, QWidget* pParent, std::function<void()> fnBeforeHistoryClear = {});

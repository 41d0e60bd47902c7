#pragma once
// The parameter editor dialog: one grid row per parameter of the device the
// current profile describes, with the automatic-setting controls below.
// It works on the profile's first COMM_IF and first BLOCK section. What it
// decides when it opens lives in OpenParamRows (ParamOpening.h); the dialog
// shows the outcome and fills its grid from the rows.

#include "paraminfo/GridCommands.h"
#include "paraminfo/ParamGridKeys.h"
#include "paraminfo/ParamOpening.h"
#include "paraminfo/ParamValidation.h"
#include "paraminfo/ParamWriting.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class CGrid;
class CParamGridClipboard;
class IEditorFrame;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class IDialogPasteGrid;

// Control ids of dialog template 344.
enum : int {
    IDD_PARAM_EDITOR = 344,
    IDC_PARAM_GRID = 1126,
    IDC_PARAM_AUTO_SETTING = 990,
    IDC_PARAM_HEADER_TYPE = 1170,
    IDC_PARAM_HEADER_TYPE_LABEL = 1171,
};

// Texts of the dialog.
inline constexpr unsigned IDS_PINFO_TITLE = 63201;
inline constexpr unsigned IDS_PINFO_OK = 63198;
inline constexpr unsigned IDS_PINFO_CANCEL = 63199;
inline constexpr unsigned IDS_PINFO_DETAIL_CAPTION = 63153;
inline constexpr unsigned IDS_PINFO_COLUMN_WIDTHS = 63337;
inline constexpr unsigned IDS_PINFO_WIDTH_SEPARATORS = 63340;

// Grid shape and the columns the dialog treats specially.
inline constexpr int PINFO_GRID_ROWS = 17;
inline constexpr int PINFO_GRID_COLS = 11;
inline constexpr int PINFO_DEFAULT_COLUMN_WIDTH = 3000;
enum : int {
    PINFO_COL_ADDRESS = 1,
    PINFO_COL_DATATYPE = 2,
    PINFO_COL_CATEGORY = 3,
    PINFO_COL_MIN_INC = 6,
    PINFO_COL_ENG_UNIT = 7,
    PINFO_COL_DEFAULT = 8,
    PINFO_COL_DETAIL = 9,
    PINFO_COL_BUTTON = 10,
};

// Cell colours (Windows BGR values, as the grid keeps them).
inline constexpr quint32 PINFO_CELL_WHITE = 0xFFFFFF;
inline constexpr quint32 PINFO_CELL_GREY = 0xC3C3C3;
inline constexpr quint32 PINFO_CELL_RED = 0x0000FF;
inline constexpr quint32 PINFO_CELL_BLACK = 0x000000;

// Messages and menu texts of the editing, OK and Cancel.
inline constexpr unsigned IDS_PINFO_DETAIL_CHANGE = 63163;
inline constexpr unsigned IDS_PINFO_DELETE_ROWS = 63114;
inline constexpr unsigned IDS_PINFO_CANCEL_QUESTION = 63200;
inline constexpr unsigned IDS_PINFO_CONFIRM = 63347;
inline constexpr unsigned IDS_PINFO_CONFIRM_REPLACE = 63115;
inline constexpr unsigned IDS_PINFO_CONFIRM_AUTO_REMOVED = 63395;
// The values typed in structure rows' own cells, which OK does not write.
inline constexpr unsigned IDS_PINFO_CONFIRM_STRUCT_LEFT_OUT = 63399;
inline constexpr unsigned IDS_PINFO_ADD_ROWS = 63102;
inline constexpr unsigned IDS_PINFO_DELETE_ROWS_ITEM = 63103;
inline constexpr unsigned IDS_PINFO_DELETE_ROWS_NONE = 63328;
enum : int {
    IDR_PINFO_POPUP = 346,
    ID_PINFO_ADD_ROWS = 32831,
    ID_PINFO_DELETE_ROWS = 32832,
};

// Device-model kind that hides the automatic-setting controls.
inline constexpr quint32 PINFO_TYPE_CODE_NO_AUTO_SETTING = 5;

class DialogVXNETParam : public QDialog,
                         public IParamGridDialog,
                         public IParamOwnerGrid,
                         public IParamCellMarks,
                         public IParamGridKeys
{
    Q_OBJECT

public:
    // dwTypeCode: the kind number of the first device-model plug-in, 0 when
    // none is loaded. The frame supplies the current profile and receives
    // the part commands of the generation. pbParamModified is the program's
    // parameter-modified flag, which OK sets; may be null.
    explicit DialogVXNETParam(quint32 dwTypeCode, IEditorFrame* pFrame = nullptr, int* pbParamModified = nullptr);
    ~DialogVXNETParam() override;

    // Initialises and runs the dialog; -1 when the initialisation refused
    // to open it (the window was never shown).
    int DoModal();
    // The initialisation; returns 1. A refusal shows its message and ends
    // the dialog with -1.
    int OnInitDialog();
    void InitGrid();

    // Row operations used while the dialog opens.
    void InitParamRow(qsizetype i);
    void RenumberRows();
    // Applies the data-type and detail-kind rules of every row to its cells
    // and pictures, without commands or questions.
    void RefreshRows();

    void OnAutoSettingClicked();
    void OnHeaderTypeChanged();

    // Row operations of the edit commands (row index from 0; an index
    // outside the rows throws CInvalidArgException). The grid row holds a
    // row's texts and detail kind, its record the details behind them: a
    // row handed out is what its grid row shows over those details.
    _ST_PARAM_INFO GetParamRow(int index) override;
    void SetParamRow(int index, _ST_PARAM_INFO row) override;
    void InsertParamRow(int index, _ST_PARAM_INFO row) override;
    void DeleteParamRow(int index) override;
    QString GetGridDataTypeText(qint32 index) const override;
    // Red background and white text; back to white and black.
    void MarkCell(int nRow, int nCol) override;
    void ClearMark(int nRow, int nCol) override;

    // 1 when column 9 of the grid row shows that detail kind, else 2.
    int TestDetailKind(int nRow, int nKind) const;
    void SetCellBackColor(int nRow1, int nCol1, int nRow2, int nCol2, quint32 nColour);
    void SetCellForeColor(int nRow1, int nCol1, int nRow2, int nCol2, quint32 nColour);
    quint32 GetCellBackColor(int nRow, int nCol);
    quint32 GetCellForeColor(int nRow, int nCol);

    // Grid events.
    void OnBeforeEdit(int nRow, int nCol, bool* pbCancel);
    // The grid raises it only for an edit the user confirmed (never after
    // Escape), so a changed text here is always one command.
    void OnAfterEdit(int nRow, int nCol);
    void OnKeyPressEdit(int nRow, int nCol, short* pnKeyAscii);
    void OnCellButtonClick(int nRow, int nCol);
    // The context menu at a global point, and its two commands.
    void OnContextMenu(const QPoint& point);
    void OnAddRows();
    void OnDeleteRows();
    void FinishRedoInsert();
    void MoveToNextRow();
    // The clipboard of the grid (ParamGridClipboard.cpp): Ctrl+C, Delete and
    // the second half of Ctrl+X (bDeleting 0), Ctrl+V.
    void CopyCells() override;
    void ClearCells(int bDeleting) override;
    void PasteCells(const std::optional<QString>& editorText = std::nullopt) override;
    // The dialog's key table; true when the key was handled here.
    bool PreTranslateMessage(QKeyEvent* pKey);

    // OK and Cancel.
    void OnBnClickedOk();
    // OK refused for what the profile check refuses: the cells marked, the
    // refusal shown, the first cell current.
    void ShowJudgedRefusal(const QList<ST_PARAM_JUDGED>& judged, const QString& text);
    void OnCancel() override;
    // Takes every grid row into its record by OK's rules.
    void ReadRowsFromGrid();
    int CheckParamRows();
    // The question OK asks before it writes; empty where it has nothing to
    // ask. With bReplacing (the rows were read from the profile, whose
    // generated information OK removes) it says so and names the parts;
    // below it, the labels of the members of the message-data part that
    // automatic setting unticked removes, and the values of structure rows
    // OK leaves out (StructRowValuesLeftOut).
    static QString BuildConfirmationText(int bReplacing = 1, const CMSF_Profile_PartInfo* pMessagePart = nullptr,
                                         const QStringList& removed = {}, const QStringList& leftOut = {});
    // A structure row keeps no minimum increment, unit or default value of
    // its own (its members keep theirs), so OK writes none; a value typed in
    // one of these cells before the row became a structure stays in its grey
    // cell. Each such row as "row N: Caption "value", ...", in row order.
    QStringList StructRowValuesLeftOut() const;

    CGrid* GetGrid() const { return m_pGrid; }
    QCheckBox* GetAutoSettingBox() const { return m_pAutoSetting; }
    QLineEdit* GetHeaderTypeEdit() const { return m_pHeaderType; }
    QLabel* GetHeaderTypeLabel() const { return m_pHeaderTypeLabel; }
    QPushButton* GetOkButton() const { return m_pOk; }
    QPushButton* GetCancelButton() const { return m_pCancel; }
    const _ST_PARAM_OPENING& GetOpening() const { return m_stOpening; }
    const QPixmap& GetActivePicture() const { return m_picActive; }
    const QPixmap& GetIdlePicture() const { return m_picIdle; }

    CParamRowSet m_rows;
    int m_bReadFromProfile = 0;
    qint32 m_nCommandCount = 0;
    int m_bSubDialogOpened = 0;
    char m_chLastKey = '0';
    int m_bAutoSettingChanged = 0;
    QString m_strTextBeforeEdit;
    int m_nPrevDetailKind = DETAIL_NONE;
    int m_nContextCol = -1;
    int m_nContextRow = -1;
    int m_bShown = 0;
    QString m_strClipboardFormat;
    // 1 when the last copy spanned whole rows.
    int m_nCopyState = 0;

    void reject() override;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    // Ends the dialog; before it is shown, DoModal returns the result.
    void EndDialog(int nResult);
    void OnSize();
    void RecordLayout();
    void FillGridFromRows();
    // Runs a handler; whatever it throws ends as a message, never beyond.
    template <class F> void Guarded(F&& handler);
    // Grid row nRow as a whole row: its texts and detail kind, the bounds
    // of its range object and the type it gives back as a structure. Every
    // reading of a row goes through it (commands, clipboard, OK).
    void ReadGridRow(int nRow, _ST_PARAM_INFO& row) const;
    // The type the row has apart from a structure: the shown one, or while
    // it shows STRUCT the one its record keeps.
    QString ReadPlainDataType(int nRow, const _ST_PARAM_INFO& row) const;
    // *pnDropped: the kind whose object goes once the change has executed.
    void AfterDetailEdit(int nRow, const QString& strNew, qint32* pnDropped, QString* pstrNew);
    // The key table's questions and steps.
    bool IsEditingCell() const override;
    bool IsInDataArea() const override;
    int PendingCommandCount() const override { return m_nCommandCount; }
    void BeforeHistoryKey() override;
    void AfterUndoKey() override;
    void AfterRedoKey() override;
    bool OnEnterKey() override;
    // What a grid row shows, for the refusal marks an edit takes away: the
    // texts of its columns up to the detail, and the detail objects behind
    // it (an object another replaced is another).
    struct ST_SHOWN_ROW {
        QStringList texts;
        const void* pDetails[3] = {};
    };
    ST_SHOWN_ROW ShownRow(int nRow) const;
    QList<ST_SHOWN_ROW> ShownRows() const;
    // The mark of each cell whose showing differs from before goes (the
    // user edited it); the others stay. Rows added or taken out in one
    // place, and nothing else changed, take no mark away: the marks of the
    // rows around them stay with their rows.
    void ClearEditedMarks(const QList<ST_SHOWN_ROW>& before);
    // The marks of the cells (row, column) go, each row's rules then
    // deciding the cell's colour; the current cell and the selection stay.
    void ClearEditedMarks(const QList<std::pair<int, int>>& cells);
    // What the detail grid row nRow shows holds (kind, members, entries,
    // bounds), read without a change.
    QStringList DetailContents(int nRow) const;
    // Back colour white unless the cell is marked red; fore colour black.
    void SetCellWhite(int nRow, int nCol);
    void SetCellGrey(int nRow, int nCol);
    void ApplyDataTypeRule(int nRow);
    void ApplyStateTable(int nRow);
    void ApplyDetailRule(int nRow);
    // The cells of a row that is a structure, or that is none; pRow, the
    // row's record, keeps the type to give back (may be null).
    void ShowStructure(int nRow, _ST_PARAM_INFO* pRow);
    void ShowPlainRow(int nRow, const _ST_PARAM_INFO* pRow);
    void SetButtonPicture(int nRow, bool bActive);

    quint32 m_dwTypeCode;
    IEditorFrame* m_pFrame;
    int* m_pbParamModified;
    // The history held commands of the main window when the dialog opened
    // and nothing has removed them yet.
    bool m_bForeignHistory = false;
    IDialogPasteGrid* m_pGridAccess = nullptr;
    std::unique_ptr<CParamGridClipboard> m_pClipboard;
    _ST_PARAM_OPENING m_stOpening;
    bool m_bEnded = false;
    int m_nEndResult = 0;
    // The rows as they showed before an undo or a redo by key: a cell it
    // changes loses its mark, as an edit's does.
    QList<ST_SHOWN_ROW> m_historyBefore;

    CGrid* m_pGrid = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    QCheckBox* m_pAutoSetting = nullptr;
    QLineEdit* m_pHeaderType = nullptr;
    QLabel* m_pHeaderTypeLabel = nullptr;
    QPixmap m_picActive;
    QPixmap m_picIdle;

    // Places at initialisation and the distances that resizing keeps.
    QSize m_sizeClient;
    QRect m_rcGrid, m_rcOk, m_rcCancel, m_rcAutoSetting, m_rcHeaderType, m_rcHeaderTypeLabel;
};

// Opens the parameter editor modally over the frame's current profile and
// destroys it afterwards; the result of the modal run. The main frame's
// command calls this once the user agreed to close the open work views.
// pbParamModified: the program's parameter-modified flag (may be null).
int RunParamInfoEditor(quint32 dwTypeCode, IEditorFrame* pFrame, int* pbParamModified = nullptr);

#pragma once
// The enumeration dialog: the code/name entries of one parameter row or
// structure member in a grid, edited through undoable commands and written
// back into the row's holder (DialogEnumSet of ParamRecords.h) only on OK.
// CDetailSetDialog carries what it shares with the range dialog: the grid,
// the dialog's command count, the key table, the clipboard and Cancel.

#include "paraminfo/ParamClipboardText.h"
#include "paraminfo/ParamGridKeys.h"
#include "paraminfo/ParamRecords.h"
#include "paraminfo/PasteCellCommandDialog.h"

#include <QDialog>
#include <QString>

#include <functional>

class CGrid;
class QKeyEvent;
class QPushButton;

// Control ids, menu and command ids of template 348.
enum : int {
    IDD_ENUM_SET = 348,
    IDC_ENUM_GRID = 1129,
    IDR_ENUM_POPUP = 346,
    ID_ENUM_INSERT_ROWS = 32831,
    ID_ENUM_DELETE_ROWS = 32832,
};

inline constexpr unsigned IDS_ENUM_CODE_CAPTION = 63100;
inline constexpr unsigned IDS_ENUM_NAME_CAPTION = 63101;
inline constexpr unsigned IDS_ENUM_INSERT_ROWS = 63102;
inline constexpr unsigned IDS_ENUM_DELETE_ROWS = 63103;
inline constexpr unsigned IDS_ENUM_DELETE_ROWS_NONE = 63328;
inline constexpr unsigned IDS_ENUM_DELETE_QUESTION = 63114;
inline constexpr unsigned IDS_ENUM_TITLE = 63140;
inline constexpr unsigned IDS_ENUM_CLEAR_ROW = 63216;
inline constexpr unsigned IDS_ENUM_CLEAR_ROWS = 63221;
inline constexpr unsigned IDS_ENUM_COLUMN_WIDTHS = 63339;
inline constexpr unsigned IDS_DETAIL_OK = 63198;
inline constexpr unsigned IDS_DETAIL_CANCEL = 63199;
inline constexpr unsigned IDS_DETAIL_CANCEL_QUESTION = 63200;
inline constexpr unsigned IDS_DETAIL_WIDTH_SEPARATORS = 63340;
inline constexpr int DETAIL_DEFAULT_COLUMN_WIDTH = 2000;
inline constexpr quint32 DETAIL_CELL_WHITE = 0xFFFFFF;
inline constexpr quint32 DETAIL_CELL_GREY = 0xC3C3C3;
inline constexpr quint32 DETAIL_CELL_RED = 0x0000FF;
inline constexpr quint32 DETAIL_CELL_BLACK = 0x000000;

// A modal grid dialog over one holder. Every change of the grid runs as a
// command of the one command manager and counts in m_nCommandCount; OK and
// a confirmed Cancel take exactly these commands off the history without
// undoing them (the grid goes with the dialog). The owner parks its redo
// history before the run, so the redo stack holds only this dialog's undone
// commands meanwhile.
class CDetailSetDialog : public QDialog, public IParamCellMarks, public IParamGridKeys
{
    Q_OBJECT

public:
    ~CDetailSetDialog() override;

    // Initialises and runs the dialog: 1 after OK, 0 after Cancel.
    int DoModal();
    virtual int OnInitDialog() = 0;

    // Keys of the dialog's windows, by the parameter grids' key table;
    // true when the key was handled here.
    bool PreTranslateMessage(QKeyEvent* pKey);
    // Enter: one row down, never opening the cell editor.
    void MoveToNextRow();
    void CopyCells() override;
    void PasteCells(const std::optional<QString>& editorText = std::nullopt) override;
    // bDeleting: 1 for Delete, 0 for the second half of Ctrl+X.
    void ClearCells(int bDeleting) override = 0;
    virtual void OnBnClickedOk() = 0;
    void OnCancel() override;

    // The cell marks of the checks: red with white text, back to white.
    void MarkCell(int nRow, int nCol) override;
    void ClearMark(int nRow, int nCol) override;
    quint32 GetCellBackColor(int nRow, int nCol) const;
    quint32 GetCellForeColor(int nRow, int nCol) const;

    CGrid* GetGrid() const { return m_pGrid; }
    QPushButton* GetOkButton() const { return m_pOk; }
    QPushButton* GetCancelButton() const { return m_pCancel; }

    QString m_strTextBeforeEdit;
    char m_chLastKey = '0';
    qint32 m_nCommandCount = 0;

    void reject() override;

protected:
    CDetailSetDialog(int nTemplate, int nGridId, qint32 nGridKind, QWidget* pParent);

    // What the dialogs add after an undo or a redo, and after a paste.
    virtual void AfterHistoryKey() = 0;
    virtual void AfterPaste() {}
    // Puts the holder back as it was when the dialog opened.
    virtual void RestoreOnCancel() {}

    // Column widths from the resource string; the smallest is the minimum.
    void ApplyColumnWidths(unsigned nWidthsId);
    // True when the whole selection lies in the data cells.
    bool IsInDataArea() const override;
    // The key table's questions and steps.
    bool IsEditingCell() const override;
    int PendingCommandCount() const override { return m_nCommandCount; }
    void AfterUndoKey() override { AfterHistoryKey(); }
    void AfterRedoKey() override { AfterHistoryKey(); }
    bool OnEnterKey() override;
    // Ends an open cell edit without taking the typed text.
    void DropOpenEdit();
    // Executes a cell change through the command manager.
    void ExecuteCellChange(int nRow, int nCol, const QString& strOld, const QString& strNew);
    // What a paste goes into: the selected cells, or the open cell editor's
    // text.
    enum class EPasteInto { eCells, eOpenEditor };
    // Executes one paste command over the block from (nRow, nCol), whose
    // cells lost what leftOut says; gives back what the cells it wrote lost.
    CPastedCellsLeftOut ExecutePaste(int nRow, int nCol, const ParamPasteBlock& block, qint32 bClear,
                                     CPastedCellsLeftOut leftOut = {}, EPasteInto into = EPasteInto::eCells);
    void EndDialog(int nResult);
    // Runs a handler; whatever it throws ends as a message, never beyond.
    void Guarded(const std::function<void()>& handler);

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    virtual void OnContextMenu(const QPoint&) {}

    CGrid* m_pGrid = nullptr;
    IDialogPasteGrid* m_pGridAccess = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    qint32 m_nGridKind;
    // OK or a confirmed Cancel took the commands off the history.
    bool m_bHistoryLeft = false;
};

// The enumeration dialog over the holder's entries.
class DialogEnumSetWindow : public CDetailSetDialog
{
    Q_OBJECT

public:
    DialogEnumSetWindow(DialogEnumSet* pHolder, QWidget* pParent);
    ~DialogEnumSetWindow() override;

    int OnInitDialog() override;
    void InitGrid();
    void RenumberRows();

    // Grid events.
    void BeforeEdit(int nRow, int nCol, bool* pbCancel);
    void KeyPressEdit(int nRow, int nCol, short* pnKeyAscii);
    // Raised by the grid only for an edit the user confirmed.
    void AfterEdit(int nRow, int nCol);

    // The context menu at a global point, and its two commands. The mouse
    // row and column are those under the mouse when the menu opened.
    void OnContextMenu(const QPoint& point) override;
    void InsertRows();
    void DeleteRows();

    void ClearCells(int bDeleting) override;
    void OnBnClickedOk() override;
    // Removes the blank entries at the end; blank ones between filled
    // entries stay.
    static void DropTrailingBlankEntries(QList<_ST_ENUM_INFO>& entries);

    DialogEnumSet* GetHolder() const { return m_pHolder; }

    int m_nMouseCol = -1;
    int m_nMouseRow = -1;

protected:
    void AfterHistoryKey() override { RenumberRows(); }

private:
    DialogEnumSet* m_pHolder;
};

// Runs the enumeration dialog over a holder; 1 after OK, 0 after Cancel. A
// holder of a class of its own (a stand-in) answers through its DoModal.
int RunDetailDialog(DialogEnumSet* pHolder, QWidget* pParent);

#pragma once
// The one grid control of the program: every work view and every grid
// dialog drives it by the property, method and event names below. It shows
// fixed header rows and fixed leading columns that stay in place while the
// cells scroll, keeps per-cell colours, pictures, check states and borders,
// selects one block of cells, and edits one cell at a time in an in-cell
// editor that may carry a pick list or a cell button.
//
// Units and values follow what the owners store: widths and heights are
// twips, colours are Windows BGR values (0x0000FF is red) kept raw per cell
// and read back by value (0 means "the default colour"), alignments use
// the codes 0..9 below. Rows and columns count from 0 and include the fixed
// ones.
//
// Events are signals with the same arguments; a "by reference" argument is
// a pointer the handler may change (set *pbCancel, zero a key code). The
// order of one edit is BeforeEdit, StartEdit, the editor's key events,
// CellChanged (when the text changed), AfterEdit. A programmatic
// setTextMatrix raises CellChanged before it returns. KeyDown is the
// owner's key hook: it comes before the grid acts on a key (moves, opens
// the editor), and a key zeroed there is not acted on.
//
// An edit's commit leaves out the characters no XML file can hold and
// reports them in CharsLeftOut; saying so is the owner's.
//
// In a text cell Shift+Enter and Ctrl+Enter start a new line, which the
// cell text holds as CR LF; an owner that wants single lines refuses key 13
// in KeyDownEdit (shift state 1 or 2). Ctrl+Enter reaches KeyPressEdit as
// character 10, the other Enter keys as 13. A line or a closed list holds
// no line break: there the two keys do nothing, and the edit stays open;
// in an open list they choose as Enter does.
//
// KeyPressEdit is the owner's say over every character the user adds,
// however it comes: a key (with Alt or AltGr too), an input method's
// commit, a copy dragged inside the text box. Each UTF-16 unit is asked on
// its own (a pair of surrogates is kept only as it came); a line break the
// text brings is asked as Shift+Enter is (KeyDownEdit 13, shift state 1,
// then KeyPressEdit 13) and goes in as CR LF. What the owner lets through
// is cut to EditMaxLength in the cell's characters. A paste is the owner's
// (PasteEdit); a move inside the text box adds nothing and is not asked.
// The line of a list or of a cell with a button starts no drag.

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CGridView;
class CGridModel;
class CGridHeader;
class CGridCorner;
class CGridEditor;
class CGridDelegate;
class QKeyEvent;

class CGrid : public QWidget
{
    Q_OBJECT

public:
    // Alignment codes: horizontal part = code / 3, vertical part = code % 3.
    enum : int {
        eAlignLeftTop = 0,
        eAlignLeftCenter = 1,
        eAlignLeftBottom = 2,
        eAlignCenterTop = 3,
        eAlignCenterCenter = 4,
        eAlignCenterBottom = 5,
        eAlignRightTop = 6,
        eAlignRightCenter = 7,
        eAlignRightBottom = 8,
        eAlignGeneral = 9,  // numbers right, other text left
    };
    enum : int { eEditNone = 0, eEditKeyboard = 1, eEditKeyboardMouse = 2 };
    enum : int { eResizeNone = 0, eResizeColumns = 1, eResizeRows = 2, eResizeBoth = 3 };
    enum : int { eFillSingle = 0, eFillRepeat = 1 };  // cell settings: current cell or whole selection
    enum : int { eMergeNever = 0, eMergeFixedOnly = 5 };
    enum : int { eComboButtonEditing = 1, eComboButtonAlways = 2 };
    enum : int { eTabControls = 0, eTabCells = 1 };
    enum : int { eDataTypeBoolean = 11 };
    // Settings of Cell()/setCell().
    enum : int { eCellAlignment = 2, eCellChecked = 5 };
    enum : int { eNoCheckbox = 0, eChecked = 1, eUnchecked = 2 };

    explicit CGrid(QWidget* pParent = nullptr);
    ~CGrid() override;

    // Shape. Shrinking Rows below FixedRows lowers FixedRows with it.
    int Rows() const;
    void setRows(int nRows);
    int Cols() const;
    void setCols(int nCols);
    int FixedRows() const;
    void setFixedRows(int nRows);
    int FixedCols() const;
    void setFixedCols(int nCols);

    // Scrolling: the first scrolling row and column in view.
    int TopRow() const;
    void setTopRow(int nRow);
    int LeftCol() const;
    void setLeftCol(int nCol);

    // Current cell, -1 for none. Setting either collapses the selection to
    // the current cell and commits an open edit.
    int Row() const;
    void setRow(int nRow);
    int Col() const;
    void setCol(int nCol);

    // 0 suspends painting while the owner fills the grid, 1 resumes it.
    int Redraw() const;
    void setRedraw(int nRedraw);

    // Cell under the mouse at the last mouse event; -1 outside the cells.
    int MouseRow() const;
    int MouseCol() const;

    // Cell colours of the current cell; setting follows FillStyle.
    quint32 CellBackColor() const;
    void setCellBackColor(quint32 nBgr);
    quint32 CellForeColor() const;
    void setCellForeColor(quint32 nBgr);
    int FillStyle() const;
    void setFillStyle(int nStyle);

    // Pictures of the current cell; setting follows FillStyle.
    QPixmap CellPicture() const;
    void setCellPicture(const QPixmap& picture);
    int CellPictureAlignment() const;
    void setCellPictureAlignment(int nAlignment);

    // Borders of the selected block: widths in pixels, -1 leaves an edge
    // as it is; vertical and horizontal are the lines inside the block.
    void CellBorder(quint32 nBgr, int nLeft, int nTop, int nRight, int nBottom, int nVertical, int nHorizontal);

    quint32 BackColor() const;
    void setBackColor(quint32 nBgr);
    int Appearance() const;
    void setAppearance(int nAppearance);
    double FontSize() const;

    // Text of the selected block, cells split by the first character of
    // ClipSeparators and rows by the second (TAB and CR when empty).
    // Setting it writes the text into the selected block from its top-left
    // cell; each written cell raises CellChanged.
    QString Clip() const;
    void setClip(const QString& strText);
    QString ClipSeparators() const;
    void setClipSeparators(const QString& strSeparators);
    // What a copy takes, cell by cell: with a cell editor open, the
    // characters it has selected as one cell (a list that takes no typing:
    // its whole entry; nothing selected: no cell at all, and the copy
    // leaves the clipboard alone); otherwise the texts of the selected
    // block, row by row. Unlike the clip text it keeps apart cells whose own
    // text holds a separator.
    QList<QStringList> CopiedCells() const;

    // Every cell, fixed ones included.
    QString TextMatrix(int nRow, int nCol) const;
    void setTextMatrix(int nRow, int nCol, const QString& strText);
    // What a cell shows and measures of its text: the lines that a height
    // of nPixels (the row's height for -1) can show, each cut to a bounded
    // length, line breaks as LF. The cell keeps its whole text for the
    // editor, Clip and TextMatrix.
    QString CellDisplayText(int nRow, int nCol, int nPixels = -1) const;

    // Selection: Select(r, c) selects one cell, Select(r1, c1, r2, c2) a
    // block whose first corner becomes the current cell. GetSelection
    // returns it normalised and clamped to the grid (all -1 when empty).
    void Select(int nRow1, int nCol1, int nRow2 = -1, int nCol2 = -1);
    void GetSelection(int& nRow1, int& nCol1, int& nRow2, int& nCol2) const;

    int AllowUserResizing() const;
    void setAllowUserResizing(int nMode);

    // Per column; nCol -1 sets every column.
    int ColAlignment(int nCol) const;
    void setColAlignment(int nCol, int nAlignment);
    int ColWidth(int nCol) const;
    void setColWidth(int nCol, int nTwips);
    int ColWidthMin() const;
    void setColWidthMin(int nTwips);
    int RowHeight(int nRow) const;
    void setRowHeight(int nRow, int nTwips);
    int RowHeightMin() const;
    void setRowHeightMin(int nTwips);
    int ColDataType(int nCol) const;
    void setColDataType(int nCol, int nType);
    // Drop-down list of a column, used when PickList is empty.
    QString ColPickList(int nCol) const;
    void setColPickList(int nCol, const QString& strList);

    // Widens (or narrows) columns nFirst..nLast to their widest text.
    void AutoSize(int nFirstCol, int nLastCol = -1, bool bEqual = false, int nExtraTwips = 0);

    // A column that grows with what is written into it: it is never shown
    // narrower than the widest text written into it since (bounded to one
    // displayed line), whatever width was set. It does not shrink again
    // when that text goes: a column that jumps as rows are deleted is
    // harder to read than one a little wide.
    bool ColFitsText(int nCol) const;
    void setColFitsText(int nCol, bool bFits);

    // Inserts a row before nIndex (appends for -1); the text fills its
    // cells from column 0, split at TAB.
    void AddItem(const QString& strItem, int nIndex = -1);
    void RemoveItem(int nIndex);

    // Captions of fixed cells with equal text merge along rows flagged by
    // MergeRow and columns flagged by MergeCol (nCol -1: all columns).
    int MergeCells() const;
    void setMergeCells(int nMode);
    bool MergeRow(int nRow) const;
    void setMergeRow(int nRow, bool bMerge);
    bool MergeCol(int nCol) const;
    void setMergeCol(int nCol, bool bMerge);
    void GetMergedRange(int nRow, int nCol, int& nRow1, int& nCol1, int& nRow2, int& nCol2) const;

    // Cell settings of a range (nRow2/nCol2 -1: the single cell).
    int Cell(int nSetting, int nRow1, int nCol1) const;
    void setCell(int nSetting, int nRow1, int nCol1, int nRow2, int nCol2, int nValue);

    // Editing.
    int Editable() const;
    void setEditable(int nMode);
    // Pick list of the cell about to be edited: entries joined by "|"; a
    // leading "|" lets the user type as well; "..." (or "|...") asks for
    // a cell button that raises CellButtonClick instead.
    // It and EditMaxLength are the cell's: every editor that opens starts
    // without either, before BeforeEdit, where an owner sets them.
    QString PickList() const;
    void setPickList(const QString& strList);
    int ShowComboButton() const;
    void setShowComboButton(int nMode);
    // The open cell's limit on what the user adds, in its characters (0: no
    // limit); a longer text the cell holds or a list entry is never cut.
    int EditMaxLength() const;
    void setEditMaxLength(int nLength);
    // The open editor's text and its selection in that text. The text is
    // the cell's own where nothing was typed (left as it was, the editor
    // changes nothing); typed line breaks are CR LF. An entry the open list
    // only marks is none of it until the user chooses it.
    int EditSelStart() const;
    int EditSelLength() const;
    QString EditText() const;
    // The cell of the open editor, -1 without one.
    int EditRow() const { return m_nEditRow; }
    int EditCol() const { return m_nEditCol; }
    bool IsEditing() const;
    // A widget of the open editor's drop-down list, which shows in a window
    // of its own: an owner that takes the editor's keys takes its keys too.
    bool IsEditorList(const QWidget* pWidget) const;
    int TabBehavior() const;
    void setTabBehavior(int nBehavior);
    // Ends an open edit as if the user had confirmed it.
    void CommitEdit();
    // Pastes strText into the open editor as the editor's own paste keys
    // do (PasteEdit, then the cell open again); nothing without an editor.
    void PasteIntoEditor(const QString& strText);
    // Ends an open edit as Esc does: the cell keeps its text, no AfterEdit.
    void CancelEdit();

    // Rectangle of a cell in this widget's coordinates (empty when the
    // cell is out of range or scrolled out of view).
    QRect CellRect(int nRow, int nCol) const;

    // The most lines of text a row is made tall enough for: a cell of more
    // lines shows its first ones, and its editor holds them all.
    static constexpr int MAX_ROW_LINES = 40;
    // Twips a row needs for nLines lines of text in the grid's font: the
    // lines one below the other with the cell's margins above and below
    // them, nLines taken as 1 to MAX_ROW_LINES. No row shows lower than one
    // such line, whatever height it was given (the height set still reads
    // back).
    int TextRowHeight(int nLines) const;
    // The tallest a row is: MAX_ROW_LINES lines. A taller height set or
    // dragged is cut to it.
    int MaxRowHeight() const;
    // The lines a text is drawn in, by the breaks the grid's painting
    // honours: CR LF, a lone CR or LF, and a line separator (U+2028); a
    // paragraph separator and the other breaks of Unicode draw as none.
    static int TextLines(QStringView strText);
    // The most lines one of row nRow's cells draws.
    int RowLines(int nRow) const;
    // Makes row nRow as tall as the most lines one of its cells draws (up
    // to MAX_ROW_LINES), taller or lower, whenever that count differs from
    // the one the row was last fitted to: a row follows its text both ways,
    // through an undo too, and a row the user sized keeps its height while
    // its lines stay as they were.
    void FitRowToLines(int nRow);

    // Cells for which the rule holds show a cell button at all times; a
    // press on it raises BeforeEdit and then, unless cancelled,
    // CellButtonClick. The rule is asked while painting: keep it cheap.
    void setCellButtonRule(std::function<bool(int nRow, int nCol)> fnRule);

signals:
    void BeforeEdit(int nRow, int nCol, bool* pbCancel);
    void StartEdit(int nRow, int nCol, bool* pbCancel);
    void AfterEdit(int nRow, int nCol);
    void KeyPressEdit(int nRow, int nCol, short* pnKeyAscii);
    void KeyDownEdit(int nRow, int nCol, short* pnKeyCode, short nShift);
    void CellButtonClick(int nRow, int nCol);
    void CellChanged(int nRow, int nCol);
    void KeyDown(short* pnKeyCode, short nShift);
    void MouseDown(short nButton, short nShift, double x, double y);
    // After AfterEdit: the editor's text held nCount characters no XML file
    // can hold (platform/XmlText.h), nFirst the first of them; the cell
    // took the text without them. The owner tells the user.
    void CharsLeftOut(int nCount, uint nFirst);
    // The user pastes strText into the open editor of (nRow, nCol),
    // whatever the editor's kind and however: Ctrl+V, Shift+Insert, Paste
    // in the editor's own context menu (right click inside the text, the
    // menu key), a drop from elsewhere, the selection's middle-button
    // paste, or the owner's PasteIntoEditor. The owner pastes by its rule
    // (the editor is still open; the rule may end the edit, and a rule that
    // writes the cell does); a grid whose owner takes no paste pastes
    // nothing. A cell the user types into opens again after a rule ended
    // its edit, on the text the cell then holds, the caret after what was
    // pasted (before what followed the editor's selection), so that typing
    // goes on. A move inside the editor does not come here.
    void PasteEdit(int nRow, int nCol, const QString& strText);

protected:
    void changeEvent(QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private:
    friend class CGridView;
    friend class CGridModel;
    friend class CGridHeader;
    friend class CGridCorner;
    friend class CGridEditor;
    friend class CGridDelegate;

    // What a cell holds besides its text. Most cells have none of it, so a
    // row keeps these only once one of its cells gets one.
    struct SCellStyle {
        quint32 nBackColor = 0;
        quint32 nForeColor = 0;
        int nAlignment = -1;  // -1: the column's
        int nChecked = eNoCheckbox;
        QPixmap picture;
        int nPictureAlignment = eAlignCenterCenter;
        quint32 nBorderColor = 0;
        signed char nBorderLeft = 0, nBorderTop = 0, nBorderRight = 0, nBorderBottom = 0;
        bool HasBorder() const { return nBorderLeft > 0 || nBorderTop > 0 || nBorderRight > 0 || nBorderBottom > 0; }
    };
    struct SRow {
        std::vector<QString> arrTexts;
        std::unique_ptr<std::vector<SCellStyle>> pStyles;  // null: every cell plain
        int nHeight = -1;  // twips, -1: default
        int nFittedLines = 1;  // the lines FitRowToLines last sized the row for
        bool bMerge = false;
        void Resize(size_t nCols)
        {
            arrTexts.resize(nCols);
            if (pStyles)
                pStyles->resize(nCols);
        }
    };
    struct SColumn {
        int nWidth = -1;  // twips, -1: default
        int nAlignment = eAlignGeneral;
        int nDataType = 0;
        QString strPickList;
        bool bMerge = false;
        bool bFitsText = false;
        int nTextPixels = 0;  // the widest text written since, with its padding
    };
    // A pick list read: its entries, whether the user may type as well, or
    // a cell button in place of the entries.
    struct SPickList {
        bool bEditable = true;
        bool bButton = false;
        QStringList arrEntries;
        bool IsEmpty() const { return !bButton && arrEntries.isEmpty(); }
    };
    // eResume: the cell opens again after a paste wrote it, its caret
    // placed by the caller and its list closed.
    enum class EEditTrigger { eKeyboard, eTyping, eMouse, eResume };

    bool IsCell(int nRow, int nCol) const;
    bool IsFixed(int nRow, int nCol) const;
    bool IsCheckCell(int nRow, int nCol) const;
    // Text and style of a cell inside the grid; CellStyle gives the plain
    // style for a cell that has none, EditStyle makes room for one.
    const QString& CellText(int nRow, int nCol) const { return m_arrRows[size_t(nRow)].arrTexts[size_t(nCol)]; }
    const SCellStyle& CellStyle(int nRow, int nCol) const;
    SCellStyle& EditStyle(int nRow, int nCol);
    // Cells a cell setting applies to under FillStyle.
    void TargetBlock(int& nRow1, int& nCol1, int& nRow2, int& nCol2) const;
    template <typename F> void ForTargetCells(F&& fn);
    void CellUpdated(int nRow, int nCol);
    // Widens a column that fits its text to the cell's text, where needed.
    void FitColToCell(int nRow, int nCol);
    void ClampCursor();
    void SetCursor(int nRow, int nCol, int nRowSel, int nColSel);
    // Shows the cursor and block in the view, or once painting resumes.
    void ShowSelection();
    static SPickList ParsePickList(const QString& strList);
    SPickList EffectivePickList(int nCol) const;
    int HorizontalRun(int nRow, int nCol, int& nCol1, int& nCol2) const;

    int TwipsToPixels(int nTwips) const;
    int PixelsToTwips(int nPixels) const;
    int DefaultRowPixels() const { return m_nLinePixels; }
    int RowPixels(int nRow) const;
    int MaxRowPixels() const;
    int ColPixels(int nCol) const;
    // Screen resolution and font height, looked up once per layout rather
    // than per row.
    bool RefreshMetrics();
    // Sizes every row and column; ApplyRowSizes only rows nFirst..nLast.
    void ApplySizes();
    void ApplyRowSizes(int nFirst, int nLast);

    // Editing flow.
    bool BeginEdit(int nRow, int nCol, EEditTrigger trigger, QKeyEvent* pKey);
    void EndEdit(bool bCommit);
    // After a paste into the open editor of (nRow, nCol): when the owner's
    // rule wrote the cell and so ended the edit, the cell opens again on its
    // new text, the caret before strAfter (what stood after the editor's
    // selection) where the text still ends with it, else at its end.
    void ResumeEditAfterPaste(int nRow, int nCol, const QString& strAfter);
    void ToggleCheck(int nRow, int nCol);
    void PressCellButton(int nRow, int nCol);
    bool IsActiveEditor(const CGridEditor* pEditor) const { return m_pEditor == pEditor; }

    std::vector<SRow> m_arrRows;
    std::vector<SColumn> m_arrCols;
    int m_nFixedRows = 1;
    int m_nFixedCols = 1;
    int m_nRow = 1, m_nCol = 1, m_nRowSel = 1, m_nColSel = 1;
    int m_nMouseRow = -1, m_nMouseCol = -1;
    int m_nRedraw = 1;
    int m_nFillStyle = eFillSingle;
    int m_nAllowUserResizing = eResizeNone;
    int m_nEditable = eEditNone;
    int m_nEditMaxLength = 0;
    int m_nRowHeightMin = 0;
    int m_nColWidthMin = 0;
    int m_nMergeCells = eMergeNever;
    int m_nShowComboButton = eComboButtonEditing;
    int m_nTabBehavior = eTabControls;
    int m_nAppearance = 1;
    quint32 m_nBackColor = 0;
    QString m_strClipSeparators;
    QString m_strPickList;

    CGridView* m_pView = nullptr;
    CGridModel* m_pModel = nullptr;
    CGridEditor* m_pEditor = nullptr;
    int m_nEditRow = -1, m_nEditCol = -1;
    bool m_bOpeningEditor = false;
    // An editor opened by a press shows its list once the button is up:
    // shown at once, the list would take the release and close again.
    bool m_bListOnRelease = false;
    bool m_bApplyingSizes = false;
    bool m_bSizesPending = false;  // row heights set while Redraw was 0
    bool m_bSelectionPending = false;  // the cursor moved while Redraw was 0
    int m_nDpi = 96;
    int m_nLinePixels = 0;
    int m_nLineSpacing = 0;  // pixels from one line of a cell to the next
    std::function<bool(int, int)> m_fnCellButton;
};

/*
 * Runs a modal dialog in which the rows of a CDataCmdOperator are edited through a grid. Grid
 * signals arrive in guarded handlers, which turn a change into an event object, execute it on the
 * row array and keep it for undo when it reports 1. The grid is only a view: FillGrid and FillRow
 * copy the cell texts from the row adapters into it, and a grid line is a row index plus the
 * number of header lines. The grid, controls, rows and caption path must be set before the first
 * show, which does the set-up once. OK closes only after the checker passes, and Cancel asks first
 * when changes were noted.
 */
#include "cmdinfo/DlgBaseCmd.h"

#include "cmdinfo/ChkBaseCmd.h"
#include "cmdinfo/CmdAdapter.h"
#include "cmdinfo/CmdValueType.h"
#include "core/CellClipboardText.h"
#include "core/DialogDataTypes.h"
#include "core/EventGuard.h"
#include "core/HoldableText.h"
#include "platform/DisplayText.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>

namespace {

constexpr int MIN_COLUMN_WIDTH = 240;
// Given to a column whose width text cannot be parsed, so that the column still shows.
constexpr int UNREADABLE_WIDTH = 3000;

// Virtual-key codes of the grid's key hook.
constexpr short VK_RETURN = 0x0D;
constexpr short VK_ESCAPE = 0x1B;
constexpr short VK_DELETE = 0x2E;
constexpr short SHIFT_SHIFT = 1;
constexpr short SHIFT_CONTROL = 2;

int RowCount(const ST_CMD_SELECTION& s)
{
    return s.nRow2 - s.nRow1 + 1;
}

int ColumnCount(const ST_CMD_SELECTION& s)
{
    return s.nCol2 - s.nCol1 + 1;
}

}  // namespace

CDlgBaseCmd::CDlgBaseCmd(int templateId, int fixedRows, int defaultRows, int columns, unsigned captionId)
    : QDialog(nullptr), m_nTemplateId(templateId), m_nFixedRows(fixedRows), m_nDefaultRows(defaultRows),
      m_nColumns(columns), m_nCaptionId(captionId)
{
}

// Only rows made by CreateDefaultRows belong to the dialog; rows handed in through SetRows stay
// with their caller.
CDlgBaseCmd::~CDlgBaseCmd()
{
    if (m_bOwnsRows)
        delete m_pRows;
}

// Called on each show, but does its work only on the first. The flag is raised before the set-up,
// so a show that happens during it does not start it again.
int CDlgBaseCmd::OnInitDialog()
{
    if (m_bInitialized)
        return 1;
    m_bInitialized = true;
    SetupGrid();
    UpdateCaption();
    // The distances are noted while the controls still stand in the size they were laid out for;
    // the minimum size set further down may already resize the dialog.
    SaveLayout();
    FillGrid();
    NumberRows();
    if (m_pGrid) {
        m_pGrid->setRow(m_pGrid->FixedRows());
        // Column 0 holds the line numbers, so the cursor starts in column 1 of the first line
        // below the headers.
        m_pGrid->setCol(1);
        m_pGrid->setFocus();
        m_pGrid->setTabBehavior(CGrid::eTabControls);
    }
    QSize minimum;
    if (OnGetMinMaxInfo(&minimum))
        setMinimumSize(minimum);
    // Bound after the set-up, because that may still create the rows. SetRows does not bind again,
    // so the rows have to be handed in before the first show.
    m_originator.Bind(RowArray(), nullptr, this);
    return 1;
}

void CDlgBaseCmd::SetGrid(CGrid* pGrid)
{
    // Call this once per grid: the connections add up, and a second call would run each handler
    // twice for one key or click. The handlers run guarded, since an exception must not travel
    // through Qt's signal delivery.
    m_pGrid = pGrid;
    connect(pGrid, &CGrid::CharsLeftOut, this, &TellCharsLeftOut);
    connect(pGrid, &CGrid::KeyDown, this,
            [this](short* pnKey, short shift) { RunGuarded([&] { OnGridKeyDown(pnKey, shift); }); });
    connect(pGrid, &CGrid::KeyDownEdit, this, [this](int row, int column, short* pnKey, short shift) {
        RunGuarded([&] { OnGridKeyDownEdit(row, column, pnKey, shift); });
    });
    // A handler that failed leaves no edit open behind it.
    connect(pGrid, &CGrid::BeforeEdit, this, [this](int row, int column, bool* pbCancel) {
        if (!RunGuarded([&] { OnBeforeEdit(row, column, pbCancel); }))
            *pbCancel = true;
    });
    connect(pGrid, &CGrid::AfterEdit, this,
            [this](int row, int column) { RunGuarded([&] { OnAfterEdit(row, column); }); });
    connect(pGrid, &CGrid::PasteEdit, this, [this](int row, int column, const QString& text) {
        RunGuarded([&] { OnEditorPaste(row, column, text); });
    });
    connect(pGrid, &CGrid::MouseDown, this, [this](short button, short shift, double x, double y) {
        RunGuarded([&] { OnGridMouseDown(button, shift, x, y); });
    });
}

void CDlgBaseCmd::SetPicture(int index, const QPixmap& picture)
{
    // There are three picture slots and any other index is ignored. SetDataTypeColumn draws the
    // one in slot 2.
    if (index >= 0 && index < 3)
        m_pictures[index] = picture;
}

void CDlgBaseCmd::SetCellPictureAt(int gridRow, int column, int index, int alignment)
{
    if (!m_pGrid || index < 0 || index >= 3 || gridRow < 0 || gridRow >= m_pGrid->Rows() || column < 0
        || column >= m_pGrid->Cols())
        return;
    // The picture setters work on the selected cell, so the selection and the fill style are
    // borrowed and put back. Single fill keeps the change to this one cell.
    const ST_CMD_SELECTION saved = GetGridSelection();
    const int fillStyle = m_pGrid->FillStyle();
    m_pGrid->setFillStyle(CGrid::eFillSingle);
    m_pGrid->Select(gridRow, column);
    m_pGrid->setCellPicture(m_pictures[index]);
    m_pGrid->setCellPictureAlignment(alignment);
    m_pGrid->setFillStyle(fillStyle);
    m_pGrid->Select(saved.nRow1, saved.nCol1, saved.nRow2, saved.nCol2);
}

void CDlgBaseCmd::RegisterControl(int controlId, QWidget* pControl)
{
    // Any control can be found again by its number, but only buttons registered as OK or Cancel
    // are connected. Registering the same button twice would connect it twice.
    m_mapControls.insert(controlId, pControl);
    auto* pButton = qobject_cast<QAbstractButton*>(pControl);
    if (pButton && controlId == IDOK)
        connect(pButton, &QAbstractButton::clicked, this, [this] { RunGuarded([this] { OnOK(); }); });
    else if (pButton && controlId == IDCANCEL)
        connect(pButton, &QAbstractButton::clicked, this, [this] { RunGuarded([this] { OnCancel(); }); });
}

// ---------------------------------------------------------------- grid set-up

void CDlgBaseCmd::InitGridSize()
{
    // An operator that was handed in without rows is treated like a missing one and gets the
    // default rows, which then stand in the caller's object.
    if (!m_pRows || m_pRows->GetRows().GetSize() == 0)
        CreateDefaultRows();
    if (!m_pGrid)
        return;
    // The headers count as grid lines: 20 rows and 1 header line make 21.
    const int rows = m_pRows->GetRows().GetSize() + m_nFixedRows;
    if (rows != 0)
        m_pGrid->setRows(rows);
    m_pGrid->setCols(m_nColumns);
    m_pGrid->setFixedRows(m_nFixedRows);
    m_pGrid->setFixedCols(m_nFixedCols);
}

void CDlgBaseCmd::CreateDefaultRows()
{
    if (!m_pRows) {
        m_pRows = new CDataCmdOperator;
        m_bOwnsRows = true;
    }
    std::unique_ptr<CDataBaseCmd> pPrototype(NewRow());
    CDataCmdArray& rows = m_pRows->GetRows();
    // The old rows go before the prototype is tested, so a dialog that supplies no row ends up
    // with an empty array.
    rows.DeleteAll();
    if (!pPrototype)
        return;
    for (int i = 0; i < m_nDefaultRows; ++i)
        rows.Add(pPrototype->Clone());
}

// Buttons are noted by the distance of their top left corner from the dialog's bottom right
// corner, the grid by that of its own bottom right corner. OnSize uses the first to move the
// buttons and the second to stretch the grid.
void CDlgBaseCmd::SaveLayout()
{
    const QRect client = rect();
    auto note = [&client](QWidget* pControl, ST_PLACE* pPlace, bool bStretch) {
        if (!pControl)
            return;
        pPlace->rect = pControl->geometry();
        pPlace->distance = bStretch ? QPoint(client.right() - pPlace->rect.right(),
                                             client.bottom() - pPlace->rect.bottom())
                                    : QPoint(client.right() - pPlace->rect.left(),
                                             client.bottom() - pPlace->rect.top());
        pPlace->bValid = true;
    };
    note(GetControl(IDOK), &m_placeOK, false);
    note(GetControl(IDCANCEL), &m_placeCancel, false);
    note(m_pGrid, &m_placeGrid, true);
}

void CDlgBaseCmd::SetColumnWidths(const QString& widths)
{
    if (!m_pGrid)
        return;
    const QString delimiters = LoadResourceString(IDS_CMD_NUMBER_DELIMITERS);
    QStringList tokens;
    QString token;
    // Each delimiter ends a token, even an empty one, so two delimiters in a row still use up a
    // column and the later widths stay with theirs. The last token needs no delimiter after it,
    // and tokens beyond the last column are ignored.
    for (const QChar c : widths) {
        if (delimiters.contains(c)) {
            tokens.append(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.isEmpty())
        tokens.append(token);
    const CCmdInfoDataType& types = CCmdInfoDataType::GetInstance();
    for (int i = 0; i < tokens.size() && i < m_pGrid->Cols(); ++i) {
        const quint32 width = types.ParseValue(QStringLiteral("UINT32"), tokens[i]);
        m_pGrid->setColWidth(i, width == CMD_PARSE_FAILED ? UNREADABLE_WIDTH : static_cast<int>(width));
    }
    if (!tokens.isEmpty())
        m_pGrid->setColWidthMin(MIN_COLUMN_WIDTH);
    m_pGrid->setRowHeightMin(m_pGrid->RowHeight(0));
}

void CDlgBaseCmd::NumberRows()
{
    if (!m_pGrid)
        return;
    // The flag makes OnAfterEdit ignore these writes, which are not edits of the user.
    QScopedValueRollback<bool> guard(m_bFilling, true);
    for (int line = m_pGrid->FixedRows(); line < m_pGrid->Rows(); ++line)
        m_pGrid->setTextMatrix(line, 0, QString::number(line - m_pGrid->FixedRows() + 1));
}

// Works by moving the current cell down the column and leaves it on the last line, so a caller
// that needs a certain cell current must set it afterwards, as OnInitDialog does.
void CDlgBaseCmd::SetDataTypeColumn(int column)
{
    if (!m_pGrid)
        return;
    m_pGrid->setColPickList(column, GetDataTypeList());
    for (int line = m_pGrid->FixedRows(); line < m_pGrid->Rows(); ++line) {
        m_pGrid->setRow(line);
        m_pGrid->setCol(column);
        m_pGrid->setCellPicture(m_pictures[2]);
        m_pGrid->setCellPictureAlignment(CGrid::eAlignRightCenter);
    }
}

// Grey is more than a colour: OnBeforeEdit refuses to open a grey cell. Only the lines present now
// are shaded, so lines added later need it again.
void CDlgBaseCmd::ShadeColumn(int column)
{
    if (!m_pGrid)
        return;
    for (int line = m_pGrid->FixedRows(); line < m_pGrid->Rows(); ++line)
        SetCellColors(line, column, CMDCELL_GREY, CMDCELL_BLACK);
}

void CDlgBaseCmd::SetButtonColumn(int column)
{
    // The number is kept even without a grid, because PasteCells uses it to end the text columns
    // before the button.
    m_nButtonColumn = column;
    if (m_pGrid)
        m_pGrid->setColPickList(column, QStringLiteral("..."));
}

QString CDlgBaseCmd::GetDataTypeList() const
{
    // Joined once on the first call and shared by all dialogs after that; the bar separates the
    // entries of a pick list.
    static const QString s_list = [] {
        QStringList entries;
        for (const char* name : kDialogDataTypes)
            entries.append(QString::fromLatin1(name));
        return entries.join(u'|');
    }();
    return s_list;
}

// Splits like SetColumnWidths and puts the default in place of a token that cannot be parsed, so
// the positions of the other numbers hold. With a comma as delimiter and default 0, "12,x,7" gives
// 12, 0 and 7. The failure value itself cannot be told from a failure and also becomes the
// default.
void CDlgBaseCmd::ParseNumberList(const QString& text, const QString& delimiters, QList<quint32>* pNumbers,
                                  quint32 defaultValue) const
{
    const CCmdInfoDataType& types = CCmdInfoDataType::GetInstance();
    QString token;
    auto flush = [&] {
        const quint32 value = types.ParseValue(QStringLiteral("UINT32"), token);
        pNumbers->append(value == CMD_PARSE_FAILED ? defaultValue : value);
        token.clear();
    };
    for (const QChar c : text) {
        if (delimiters.contains(c))
            flush();
        else
            token += c;
    }
    if (!token.isEmpty())
        flush();
}

// ---------------------------------------------------------------- caption

void CDlgBaseCmd::UpdateCaption()
{
    // The steps "A" and "B" give the caption text followed by "[A - B]"; an empty path leaves
    // "[]".
    QStringList shown;
    for (const QString& step : m_listCaptionPath)
        shown.append(BoundedDisplayText(step));
    setWindowTitle(LoadResourceString(m_nCaptionId) + u'[' + shown.join(QStringLiteral(" - ")) + u']');
}

void CDlgBaseCmd::SetCaptionPath(const QStringList& path)
{
    // Only stores the path. The title follows with the next UpdateCaption, which the first show
    // calls, so a sub-dialog gets its path before DoModal.
    m_listCaptionPath = path;
}

void CDlgBaseCmd::PushCaptionPart(int gridRow, int column)
{
    // A line without an adapter still adds an empty step, so that each push can be matched by one
    // PopCaptionPart.
    CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
    m_listCaptionPath.append(pAdapter ? pAdapter->GetCell(column) : QString());
}

void CDlgBaseCmd::PopCaptionPart()
{
    if (!m_listCaptionPath.isEmpty())
        m_listCaptionPath.removeLast();
}

// ---------------------------------------------------------------- filling

void CDlgBaseCmd::FillGrid()
{
    if (!m_pGrid || !m_pRows)
        return;
    // Adding lines and writing cells must not count as user edits, so the flag covers the whole
    // refill.
    QScopedValueRollback<bool> guard(m_bFilling, true);
    const int wanted = m_pRows->GetRows().GetSize() + m_pGrid->FixedRows();
    while (m_pGrid->Rows() < wanted)
        m_pGrid->AddItem(QString());
    // Lines are taken from the end, and the second test keeps the header lines even if no rows are
    // left.
    while (m_pGrid->Rows() > wanted && m_pGrid->Rows() > m_pGrid->FixedRows())
        m_pGrid->RemoveItem(m_pGrid->Rows() - 1);
    // Redrawing stays off until all lines are written. The catch inside the loop also makes sure
    // that a row which throws a standard exception does not leave the grid without redrawing.
    m_pGrid->setRedraw(0);
    for (int line = m_pGrid->FixedRows(); line < m_pGrid->Rows(); ++line) {
        try {
            FillRow(line);
        } catch (const std::exception&) {
            // The line stays as far as it got; the others are filled.
        }
    }
    m_pGrid->setRedraw(1);
}

void CDlgBaseCmd::FillRow(int gridRow)
{
    if (!m_pGrid)
        return;
    // The rollback restores the earlier value and not simply false, so a call from FillGrid leaves
    // the flag raised for the lines still to come.
    QScopedValueRollback<bool> guard(m_bFilling, true);
    // Column 0 is left out because NumberRows writes it. A line without an adapter is cleared, so
    // no text of an earlier row stays behind.
    for (int column = 1; column < m_pGrid->Cols(); ++column) {
        CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
        m_pGrid->setTextMatrix(gridRow, column, pAdapter ? pAdapter->GetCell(column) : QString());
    }
    // A comment's line breaks show: the row is as tall as its lines, and
    // lower again when an edit or an undo takes lines away.
    m_pGrid->FitRowToLines(gridRow);
}

void CDlgBaseCmd::RefreshAndGoTo(int gridRow, int column)
{
    FillGrid();
    NumberRows();
    if (!m_pGrid)
        return;
    // The rows may have become fewer, so the line is held to the last one. The column is used as
    // given and must exist.
    gridRow = std::min(gridRow, m_pGrid->Rows() - 1);
    m_pGrid->setRow(gridRow);
    m_pGrid->setCol(column);
    m_pGrid->setFocus();
}

void CDlgBaseCmd::RefreshAndSelect(const ST_CMD_SELECTION& selection)
{
    // A single cell takes the path that also moves the focus to the grid; a range is only
    // selected.
    if (selection.nRow1 == selection.nRow2 && selection.nCol1 == selection.nCol2) {
        RefreshAndGoTo(selection.nRow1, selection.nCol1);
        return;
    }
    FillGrid();
    NumberRows();
    if (!m_pGrid)
        return;
    ST_CMD_SELECTION s = selection;
    const int last = m_pGrid->Rows() - 1;
    if (s.nRow1 > last)
        s.nRow1 = s.nRow2 = last;
    else if (s.nRow2 > last)
        s.nRow2 = last;
    SelectRange(s);
}

// Drops the characters that are not allowed and keeps the caret or selection on the same text.
// With digits allowed, "1x2y" and the caret at 3, the text becomes "12" and the caret 2: the x
// before the caret moves it, the y behind it does not.
void CDlgBaseCmd::FilterEditText(int controlId, QString* pBound, const QString& allowed)
{
    auto* pEdit = qobject_cast<QLineEdit*>(GetControl(controlId));
    if (!pEdit)
        return;
    const QString text = pEdit->text();
    const int oldStart = pEdit->hasSelectedText() ? pEdit->selectionStart() : pEdit->cursorPosition();
    const int oldEnd = pEdit->hasSelectedText() ? oldStart + static_cast<int>(pEdit->selectedText().size()) : oldStart;
    int start = oldStart;
    int end = oldEnd;
    QString kept;
    for (int i = 0; i < text.size(); ++i) {
        if (allowed.contains(text[i])) {
            kept += text[i];
        } else {
            // Each dropped character before the caret moves it one place left.
            if (i < oldStart)
                --start;
            if (i < oldEnd)
                --end;
        }
    }
    *pBound = kept;
    // The text is set only when it changed. Setting it signals a change, and if that leads back
    // here, the second pass finds nothing to drop and the chain ends.
    if (kept != text)
        pEdit->setText(kept);
    pEdit->setSelection(std::max(0, start), std::max(0, end - start));
}

// ---------------------------------------------------------------- shading

quint32 CDlgBaseCmd::GetCellBackColor(int gridRow, int column) const
{
    // The bounds include the header lines. A cell outside the grid reports 0 and leaves the
    // selection alone.
    if (!m_pGrid || gridRow < 0 || gridRow >= m_pGrid->Rows() || column < 0 || column >= m_pGrid->Cols())
        return 0;
    // The grid reads colours of its current cell; the selection is put back.
    const ST_CMD_SELECTION saved = GetGridSelection();
    m_pGrid->Select(gridRow, column);
    const quint32 color = m_pGrid->CellBackColor();
    m_pGrid->Select(saved.nRow1, saved.nCol1, saved.nRow2, saved.nCol2);
    return color;
}

void CDlgBaseCmd::SetCellColors(int gridRow, int column, quint32 back, quint32 text)
{
    // Cells outside the grid are passed over, so RunCheck can mark the positions a checker reports
    // without testing them against the grid's size.
    if (!m_pGrid || gridRow < 0 || gridRow >= m_pGrid->Rows() || column < 0 || column >= m_pGrid->Cols())
        return;
    const ST_CMD_SELECTION saved = GetGridSelection();
    const int fillStyle = m_pGrid->FillStyle();
    m_pGrid->setFillStyle(CGrid::eFillSingle);
    m_pGrid->Select(gridRow, column);
    m_pGrid->setCellBackColor(back);
    m_pGrid->setCellForeColor(text);
    m_pGrid->setFillStyle(fillStyle);
    m_pGrid->Select(saved.nRow1, saved.nCol1, saved.nRow2, saved.nCol2);
}

// Shades one cell by the text of another cell in the same line: grey, and so closed to editing,
// when the text is in the list, otherwise white. A line without an adapter counts as having an
// empty text.
void CDlgBaseCmd::ShadeCellByValue(int gridRow, int keyColumn, int cellColumn, const QStringList& values)
{
    CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
    const QString key = pAdapter ? pAdapter->GetCell(keyColumn) : QString();
    // A red error mark outranks the shading and stays until ClearErrorMark removes it.
    if (GetCellBackColor(gridRow, cellColumn) == CMDCELL_RED)
        return;
    SetCellColors(gridRow, cellColumn, values.contains(key) ? CMDCELL_GREY : CMDCELL_WHITE, CMDCELL_BLACK);
}

void CDlgBaseCmd::ShadeIfStruct(int gridRow, int column)
{
    ShadeCellByValue(gridRow, column, column, {QStringLiteral("STRUCT")});
}

void CDlgBaseCmd::ShadeIfRawType(int gridRow, int keyColumn, int cellColumn)
{
    ShadeCellByValue(gridRow, keyColumn, cellColumn,
                     {QStringLiteral("BOOL"), QStringLiteral("BIT_STRING4"), QStringLiteral("BYTE"),
                      QStringLiteral("WORD"), QStringLiteral("DWORD"), QStringLiteral("STRUCT")});
}

void CDlgBaseCmd::ShadeIfStructType(int gridRow, int keyColumn, int cellColumn)
{
    ShadeCellByValue(gridRow, keyColumn, cellColumn, {QStringLiteral("STRUCT")});
}

void CDlgBaseCmd::ClearErrorMarks()
{
    if (m_pGrid) {
        for (int line = m_pGrid->FixedRows(); line < m_pGrid->Rows(); ++line)
            for (int column = m_pGrid->FixedCols(); column < m_pGrid->Cols(); ++column)
                ClearErrorMark(line, column);
    }
    ApplyControlColors();
    repaint();
}

void CDlgBaseCmd::ClearErrorMark(int gridRow, int column)
{
    // Only red cells are reset, so clearing the marks of the whole grid leaves the grey, locked
    // cells as they are.
    if (GetCellBackColor(gridRow, column) == CMDCELL_RED)
        SetCellColors(gridRow, column, CMDCELL_WHITE, CMDCELL_BLACK);
}

void CDlgBaseCmd::ClearFieldMark(int controlId)
{
    // A highlight of 1 marks the first address field, 2 the address count field and 3 neither.
    // Typing in one field must not remove the mark of the other, so the control has to match the
    // mark.
    if ((controlId == IDC_CMD_FIRST_ADDRESS && m_nHighlight == 1)
        || (controlId == IDC_CMD_ADDRESS_COUNT && m_nHighlight == 2)) {
        m_nHighlight = 3;
        ApplyControlColors();
    }
}

// ---------------------------------------------------------------- grid access

ST_CMD_SELECTION CDlgBaseCmd::GetGridSelection() const
{
    ST_CMD_SELECTION s;
    if (m_pGrid)
        m_pGrid->GetSelection(s.nRow1, s.nCol1, s.nRow2, s.nCol2);
    return s;
}

ST_CMD_SELECTION CDlgBaseCmd::GetEditSelection() const
{
    ST_CMD_SELECTION s = GetGridSelection();
    s.nRow1 = std::max(s.nRow1, GetFixedRowCount());
    s.nCol1 = std::max(s.nCol1, m_nFixedCols);
    return s;
}

void CDlgBaseCmd::SelectRange(const ST_CMD_SELECTION& selection)
{
    if (m_pGrid)
        m_pGrid->Select(selection.nRow1, selection.nCol1, selection.nRow2, selection.nCol2);
}

CAdptBaseCmd* CDlgBaseCmd::GetRowAdapter(int gridRow) const
{
    CDataCmdArray* pRows = RowArray();
    return pRows ? GetAdapter(pRows->GetAt(GridRowToIndex(gridRow))) : nullptr;
}

int CDlgBaseCmd::GridRowToIndex(int gridRow) const
{
    return gridRow - GetFixedRowCount();
}

int CDlgBaseCmd::GetFixedRowCount() const
{
    return m_pGrid ? m_pGrid->FixedRows() : m_nFixedRows;
}

int CDlgBaseCmd::GetRowHeight(int gridRow) const
{
    return m_pGrid ? m_pGrid->RowHeight(gridRow) : 0;
}

int CDlgBaseCmd::GetMinRowHeight() const
{
    return m_pGrid ? m_pGrid->RowHeightMin() : 0;
}

void CDlgBaseCmd::RemoveGridRow(int gridRow)
{
    if (m_pGrid && gridRow >= m_pGrid->FixedRows() && gridRow < m_pGrid->Rows())
        m_pGrid->RemoveItem(gridRow);
}

void CDlgBaseCmd::InsertGridRow(int gridRow, int height)
{
    if (!m_pGrid)
        return;
    // A line number equal to the number of lines is allowed and appends. Smaller numbers are held
    // below the headers, and a negative height keeps the height the grid gives a new line.
    const int line = std::clamp(gridRow, m_pGrid->FixedRows(), m_pGrid->Rows());
    m_pGrid->AddItem(QString(), line);
    if (height >= 0)
        m_pGrid->setRowHeight(line, height);
}

// A selection counts as whole rows when it runs from the first data column, or further left, to
// the last column. With 8 columns of which 1 is fixed, columns 1 to 7 and 0 to 7 both do.
int CDlgBaseCmd::IsWholeRowSelection(const ST_CMD_SELECTION& selection) const
{
    const int last = m_pGrid ? m_pGrid->Cols() - 1 : m_nColumns - 1;
    return selection.nCol1 <= m_nFixedCols && selection.nCol2 >= last;
}

// ---------------------------------------------------------------- events

int CDlgBaseCmd::Record(CEvntBaseCmd* pEvent)
{
    // The event is owned from here on, so it is freed even when Execute throws.
    std::unique_ptr<CEvntBaseCmd> pOwned(pEvent);
    const int result = pOwned->Execute();
    return Record(std::move(pOwned), result);
}

int CDlgBaseCmd::Record(std::unique_ptr<CEvntBaseCmd> pEvent, int result)
{
    // Only a result of exactly 1 is kept for undo, and the manager then takes the event over; with
    // any other result it is destroyed on return. A new change empties the redo list, since its
    // steps belong to a state that no longer exists.
    if (result == 1) {
        m_manager.Push(pEvent.release());
        m_manager.ClearList(m_manager.RedoList());
    }
    return result;
}

int CDlgBaseCmd::AddRows(int gridRow, int count)
{
    std::unique_ptr<CDataBaseCmd> pPrototype(NewRow());
    if (!pPrototype)
        return 0;
    // The event gets a copy of its own, and the prototype goes away with this call. A grid line
    // just past the last one gives an index equal to the row count.
    return Record(new CEvntCmdAddRow(&m_originator, this, RowArray(), GridRowToIndex(gridRow), count,
                                     pPrototype->Clone()));
}

int CDlgBaseCmd::DeleteRows(int gridRow, int count)
{
    return Record(new CEvntCmdDelRow(&m_originator, this, RowArray(), GridRowToIndex(gridRow), count));
}

int CDlgBaseCmd::Undo()
{
    return m_manager.Undo();
}

int CDlgBaseCmd::Redo()
{
    return m_manager.Redo();
}

int CDlgBaseCmd::CopyCells(const ST_CMD_SELECTION& s, int dialogId)
{
    // Copying is executed but not recorded, so it leaves the undo and redo lists alone.
    CEvntCmdCopy event(&m_originator, this, RowArray(), GridRowToIndex(s.nRow1), s.nCol1, RowCount(s),
                       ColumnCount(s), IsWholeRowSelection(s) ? 1 : 0, dialogId);
    return event.Execute();
}

int CDlgBaseCmd::PasteCells(const ST_CMD_SELECTION& s, int dialogId)
{
    auto pPaste = std::make_unique<CEvntCmdPaste>(&m_originator, this, RowArray(), GridRowToIndex(s.nRow1), s.nCol1,
                                                  RowCount(s), ColumnCount(s), IsWholeRowSelection(s) ? 1 : 0,
                                                  dialogId);
    // Executed here and not by the short form of Record, because the dropped characters and
    // refused cells must be read from the event before Record may destroy it.
    const int result = pPaste->Execute();
    CNonXmlCharDrop leftOut = pPaste->GetLeftOut();
    std::vector<ST_CMD_REFUSED_CELL> refused = pPaste->GetRefused();
    if (m_pGrid) {
        // A button column at the grid's end takes no text: the text columns
        // end before it, and what lies beyond them is the cut's to tell;
        // empty cells there (a copy of whole rows ends in one) lose nothing.
        const int nCols = m_nButtonColumn >= 0 && m_nButtonColumn == m_pGrid->Cols() - 1 ? m_nButtonColumn
                                                                                         : m_pGrid->Cols();
        // With 8 columns and the button in column 7, the text columns end at 7. Pasted at column
        // 1, 6 filled columns end at 7 and lose nothing, while 7 filled columns end at 8 and do.
        // Only in the second case is the table cut at the button; otherwise the limit is set wide
        // enough for the whole table.
        const bool bLosesText = s.nCol1 + pPaste->FilledTableCols() > nCols;
        leftOut.CutAtGrid({pPaste->TableRows(), pPaste->TableCols(), s.nRow1, s.nCol1, m_pGrid->Rows(),
                           bLosesText ? nCols : std::max(m_pGrid->Cols(), s.nCol1 + pPaste->TableCols()),
                           m_pGrid->FixedRows(), m_pGrid->FixedCols()});
        std::erase_if(refused, [nCols](const ST_CMD_REFUSED_CELL& cell) { return cell.nColumn >= nCols; });
    }
    Record(std::move(pPaste), result);
    // Any result other than 0 makes Cancel ask, while only a result of 1 can be undone.
    if (result != 0)
        m_bEditFlag = 1;
    AddRefusedCells(refused, leftOut.Refused());
    // Told once the grid shows the rows as the paste left them.
    leftOut.Tell();
    return result;
}

void CDlgBaseCmd::AddRefusedCells(const std::vector<ST_CMD_REFUSED_CELL>& refused, CRefusedCells& cells) const
{
    // Rows and columns from 1 below the headers and right of the row
    // numbers, with the column's heading.
    const int nFixedCols = m_pGrid ? m_pGrid->FixedCols() : m_nFixedCols;
    // The row index already starts at 0 below the headers, so it needs only 1 added, while the
    // column still counts the fixed ones. With 1 fixed column, index 0 and column 1 are told as
    // row 1, column 1. The heading comes from the lowest header line.
    for (const ST_CMD_REFUSED_CELL& cell : refused) {
        const QString heading = m_pGrid && m_pGrid->FixedRows() > 0
                                    ? m_pGrid->TextMatrix(m_pGrid->FixedRows() - 1, cell.nColumn)
                                    : QString();
        cells.Add(cell.nIndex + 1, cell.nColumn - nFixedCols + 1, heading, cell.strText);
    }
}

int CDlgBaseCmd::DeleteCells(const ST_CMD_SELECTION& s)
{
    const int result = Record(new CEvntCmdDelCell(&m_originator, this, RowArray(), GridRowToIndex(s.nRow1),
                                                  s.nCol1, RowCount(s), ColumnCount(s)));
    if (result != 0)
        m_bEditFlag = 1;
    return result;
}

int CDlgBaseCmd::ChangeCell(int gridRow, int column, const QString& text, bool* pbTaken)
{
    // Executed before it is recorded, so that the caller can learn whether the text was taken
    // while the event still exists. That answer is separate from the result, which decides about
    // undo.
    auto pChange =
        std::make_unique<CEvntCmdChgCell>(&m_originator, this, RowArray(), GridRowToIndex(gridRow), column, text);
    const int result = pChange->Execute();
    if (pbTaken)
        *pbTaken = pChange->IsTaken();
    return Record(std::move(pChange), result);
}

int CDlgBaseCmd::ApplySubData(const CDataCmdOperator* pEdited, CDataCmdOperator* pHolder, int index, int subArray)
{
    return Record(new CEvntCmdEditSubDataOK(&m_originator, this, index, subArray, pEdited, pHolder));
}

// ---------------------------------------------------------------- questions

int CDlgBaseCmd::AskYesNo(const QString& text)
{
    return ShowMessageText(text, MB_YESNO | MB_ICONWARNING) == IDYES;
}

// Returns whether the user has to be asked, and tells through the second value which question
// fits. Deleting whole rows asks in any case; for a part of a row NeedsConfirmation decides.
int CDlgBaseCmd::ClassifyDeletion(const ST_CMD_SELECTION& selection, int* pWholeRows)
{
    if (IsWholeRowSelection(selection)) {
        *pWholeRows = 1;
        return 1;
    }
    *pWholeRows = 0;
    return NeedsConfirmation(selection, 1) ? 1 : 0;
}

int CDlgBaseCmd::ConfirmDelete(const ST_CMD_SELECTION& selection)
{
    int wholeRows = 0;
    if (!ClassifyDeletion(selection, &wholeRows))
        return 1;
    return AskYesNo(GetConfirmationText(selection, wholeRows));
}

int CDlgBaseCmd::ConfirmCancel()
{
    // One flag stands for accepted sub-dialogs, the other for edits in this grid; either is enough
    // to ask. Without both the dialog may close at once.
    if (m_bSubDataFlag == 1 || m_bEditFlag == 1)
        return AskYesNo(LoadResourceString(IDS_CMD_DISCARD_CHANGES));
    return 1;
}

// ---------------------------------------------------------------- keys

int CDlgBaseCmd::IsPrintableKey(int character)
{
    return character >= 0x20 && character <= 0x7E;
}

int CDlgBaseCmd::IsBackspaceKey(int character)
{
    return character == 8;
}

int CDlgBaseCmd::IsHexLetterKey(int* pCharacter, int bRaise, int bSwallow)
{
    // The character is raised in place, so the caller goes on with the capital: "c" becomes "C".
    // Without raising, small letters are not recognised. Swallowing sets the key to 0 after it was
    // recognised, and the result still says so.
    if (bRaise && *pCharacter >= 'a' && *pCharacter <= 'f')
        *pCharacter -= 'a' - 'A';
    if (*pCharacter < 'A' || *pCharacter > 'F')
        return 0;
    if (bSwallow)
        *pCharacter = 0;
    return 1;
}

int CDlgBaseCmd::IsDigitKey(int* pCharacter, int bSwallow)
{
    if (*pCharacter < '0' || *pCharacter > '9')
        return 0;
    if (bSwallow)
        *pCharacter = 0;
    return 1;
}

int CDlgBaseCmd::IsEnterKey(int* pCharacter, int flag, int bSwallow)
{
    if (*pCharacter != 13 || flag != 1)
        return 0;
    if (bSwallow)
        *pCharacter = 0;
    return 1;
}

int CDlgBaseCmd::IsColumnInSelection(int column, const ST_CMD_SELECTION& selection)
{
    return selection.nCol1 <= column && column <= selection.nCol2;
}

void CDlgBaseCmd::OnUndo()
{
    Undo();
}

void CDlgBaseCmd::OnRedo()
{
    Redo();
}

void CDlgBaseCmd::OnCopy()
{
    CopyCells(GetEditSelection(), m_nTemplateId);
}

void CDlgBaseCmd::OnPaste()
{
    PasteCells(GetEditSelection(), m_nTemplateId);
}

void CDlgBaseCmd::OnDelete()
{
    // The same selection is used for the question and for the deletion, so what was confirmed is
    // what goes.
    const ST_CMD_SELECTION selection = GetEditSelection();
    if (ConfirmDelete(selection))
        DeleteCells(selection);
}

// Tries the cell's own action first, then lets cells that want Enter for themselves have it, and
// otherwise moves on. A result of 0 tells the key handler to leave the key to the grid.
int CDlgBaseCmd::OnEnterKey()
{
    const ST_CMD_SELECTION selection = GetGridSelection();
    if (IsActionCell(selection)) {
        OnCellAction(selection.nRow1, selection.nCol1);
        return 1;
    }
    if (IsEnterPassThrough(selection))
        return 0;
    MoveToNextCell();
    return 1;
}

void CDlgBaseCmd::MoveToNextCell()
{
    if (!m_pGrid)
        return;
    const ST_CMD_SELECTION s = GetGridSelection();
    // Moves the whole selection one column right. With 8 columns, columns 3 to 3 become 4 to 4,
    // while 5 to 7 become 6 to 7 because the end cannot go further. From the last column it goes
    // to the first data column of the next line, and on the last line it stays.
    if (s.nCol1 + 1 < m_pGrid->Cols()) {
        const int lastCol = s.nCol2 + 1 < m_pGrid->Cols() ? s.nCol2 + 1 : s.nCol2;
        SelectRange({s.nRow1, s.nCol1 + 1, s.nRow2, lastCol});
    } else if (s.nRow1 + 1 < m_pGrid->Rows()) {
        m_pGrid->Select(s.nRow1 + 1, m_nFixedCols);
    } else {
        m_pGrid->Select(s.nRow1, s.nCol1);
    }
}

void CDlgBaseCmd::OnGridKeyDown(short* pnKey, short shift)
{
    // While a cell is being edited the keys belong to its editor; Enter there comes through
    // OnGridKeyDownEdit.
    if (!m_pGrid || m_pGrid->IsEditing())
        return;
    const bool bControl = shift & SHIFT_CONTROL;
    const short key = *pnKey;
    bool bHandled = true;
    // The codes are virtual-key codes, which for letters equal the capital letter, so the
    // comparison works whether or not Shift is held.
    if (bControl && key == 'Z')
        OnUndo();
    else if (bControl && key == 'Y')
        OnRedo();
    else if (bControl && key == 'C')
        OnCopy();
    else if (bControl && key == 'V')
        OnPaste();
    else if (bControl && key == 'X') {
        // The copy comes first, since afterwards the cells are empty. Answering No to the deletion
        // leaves the cells in place but already copied.
        OnCopy();
        OnDelete();
    } else if (key == VK_DELETE)
        OnDelete();
    else if (key == VK_ESCAPE)
        OnCancel();
    else if (key == VK_RETURN && !(shift & SHIFT_SHIFT && m_pGrid->IsEditing()))
        bHandled = OnEnterKey() != 0;
    else
        bHandled = false;
    // Setting the key to 0 takes it from the grid, which would otherwise act on it as well.
    if (bHandled)
        *pnKey = 0;
}

// Enter in an open cell editor, its list included, confirms the text and
// then acts as Enter in the grid; Shift+Enter (and Ctrl+Enter) stay in the
// editor for a new line. A cell that leaves Enter to the grid does so to
// open its list: once the list's editor was open, the entry is chosen and
// Enter moves on, as it does from a text cell.
void CDlgBaseCmd::OnGridKeyDownEdit(int, int, short* pnKey, short shift)
{
    if (!m_pGrid || *pnKey != VK_RETURN || shift != 0)
        return;
    // The editor is closed before the selection is read or moved, so the text is settled in its
    // own cell first.
    m_pGrid->CommitEdit();
    if (IsEnterPassThrough(GetGridSelection())) {
        MoveToNextCell();
        *pnKey = 0;
    } else if (OnEnterKey()) {
        *pnKey = 0;
    }
}

void CDlgBaseCmd::keyPressEvent(QKeyEvent* pEvent)
{
    // Escape reaches the dialog from its other controls; it asks like Cancel.
    if (pEvent->key() == Qt::Key_Escape && pEvent->modifiers() == Qt::NoModifier) {
        RunGuarded([this] { OnCancel(); });
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

// ---------------------------------------------------------------- editing

void CDlgBaseCmd::OnBeforeEdit(int gridRow, int column, bool* pbCancel)
{
    if (!m_pGrid)
        return;
    // The grid reports the colour of its current cell only, so the cell is selected before it is
    // tested. Headers, fixed columns and grey cells do not open.
    m_pGrid->Select(gridRow, column);
    if (gridRow < m_pGrid->FixedRows() || column < m_pGrid->FixedCols()
        || m_pGrid->CellBackColor() == CMDCELL_GREY)
        *pbCancel = true;
}

void CDlgBaseCmd::OnAfterEdit(int gridRow, int column)
{
    // Lines written while the grid is refilled are no edits of the user.
    if (!m_pGrid || m_bFilling)
        return;
    // The grid already shows the new text while the row still holds the old one, and comparing the
    // two tells a real edit from an editor that was only opened and closed.
    const QString text = m_pGrid->TextMatrix(gridRow, column);
    // A cell left as it was is no edit: nothing to ask, record or clean.
    if (HoldsCellText(gridRow, column, text)) {
        m_pGrid->setCol(column);
        return;
    }
    CommitCellText(gridRow, column, text);
}

// A line without an adapter holds no text, so anything typed there goes on to CommitCellText as a
// change.
bool CDlgBaseCmd::HoldsCellText(int gridRow, int column, const QString& text) const
{
    const CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
    return pAdapter && pAdapter->GetCell(column) == text;
}

// Returns whether the row took the text, not whether the row array changed; OnEditorPaste needs
// that answer to decide if it should report dropped characters.
bool CDlgBaseCmd::CommitCellText(int gridRow, int column, const QString& text)
{
    if (!m_pGrid)
        return false;
    const ST_CMD_SELECTION cell{gridRow, column, gridRow, column};
    if (NeedsConfirmation(cell, 0) && !AskYesNo(GetConfirmationText(cell, 0))) {
        // After a No the grid still shows the typed text, so it is filled again from the rows and
        // the cell is selected once more.
        FillGrid();
        m_pGrid->Select(gridRow, column);
        return false;
    }
    bool bTaken = false;
    if (ChangeCell(gridRow, column, text, &bTaken) != 0) {
        m_bEditFlag = 1;
        // A cell a refused OK marked is the user's to mend: the edit takes
        // its mark away, and OK marks again what it still refuses.
        ClearErrorMark(gridRow, column);
    } else {
        // Nothing changed in the rows, so the line is written back from its row and the typed text
        // disappears.
        FillRow(gridRow);
    }
    m_pGrid->setCol(column);
    return bTaken;
}

void CDlgBaseCmd::OnEditorPaste(int gridRow, int column, const QString& pasted)
{
    if (!m_pGrid || !m_pGrid->IsEditing())
        return;
    // A list that takes no typing gives its whole entry as the selection,
    // which the paste replaces. Line breaks stay as they come, but for a
    // VERTICAL TAB, which is the CR LF it stands for, as in the other grids.
    ST_EDITOR_PASTE paste = PasteIntoEditorText(m_pGrid->EditText(), m_pGrid->EditSelStart(), m_pGrid->EditSelLength(),
                                                pasted, EPastedLineBreaks::eVerticalTabBreaks, m_pGrid->EditMaxLength());
    // Nothing to paste, or nothing a file can hold: the editor stays as it
    // is.
    if (!paste.bPastes) {
        paste.leftOut.Tell();
        return;
    }
    // The write ends the edit without an after-edit of its own: the commit
    // below is the one change.
    m_pGrid->setTextMatrix(gridRow, column, paste.strText);
    // The row is compared first, so a paste that leaves the cell as it was makes no event. The
    // dropped characters are told only when the text was really taken.
    if (!HoldsCellText(gridRow, column, paste.strText) && CommitCellText(gridRow, column, paste.strText))
        paste.leftOut.Tell();
}

void CDlgBaseCmd::OnGridMouseDown(short button, short, double, double)
{
    if (!m_pGrid)
        return;
    m_pGrid->setFocus();
    const int mouseRow = m_pGrid->MouseRow();
    const int mouseCol = m_pGrid->MouseCol();
    // Clicks on a header line do nothing beyond moving the focus to the grid.
    if (mouseRow >= 0 && mouseRow < m_pGrid->FixedRows())
        return;
    if (button == 1 && mouseRow >= 0 && mouseCol >= 0) {
        OnCellAction(mouseRow, mouseCol);
    } else if (button == 2) {
        // A right click inside the selection keeps it, so the menu can act on several lines;
        // outside, the clicked cell is selected first. A selection starting in column 1 is taken
        // to include the line number, so a right click on the number of a selected line keeps it
        // too.
        ST_CMD_SELECTION s = GetGridSelection();
        if (s.nCol1 == 1)
            s.nCol1 = 0;
        if (mouseRow < s.nRow1 || mouseRow > s.nRow2 || mouseCol < s.nCol1 || mouseCol > s.nCol2)
            if (mouseRow >= 0 && mouseCol >= 0)
                m_pGrid->Select(mouseRow, mouseCol);
    }
}

// ---------------------------------------------------------------- context menu

void CDlgBaseCmd::contextMenuEvent(QContextMenuEvent* pEvent)
{
    // A menu asked for by the keyboard has no mouse cell to act on; the point (-1, -1) tells
    // OnContextMenu to show none.
    const QPoint point = pEvent->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : pEvent->globalPos();
    RunGuarded([&] { OnContextMenu(point); });
}

void CDlgBaseCmd::OnContextMenu(const QPoint& globalPoint)
{
    if (globalPoint == QPoint(-1, -1) || !m_pGrid)
        return;
    // popup returns at once, so the menu has to outlive this call; it is kept in a member and
    // replaced the next time.
    delete m_pContextMenu;
    m_pContextMenu = new QMenu(this);
    QAction* pInsert = m_pContextMenu->addAction(LoadResourceString(IDS_CMD_INSERT_ROWS));
    pInsert->setData(ID_CMD_INSERT_ROWS);
    QAction* pDelete = m_pContextMenu->addAction(LoadResourceString(IDS_CMD_DELETE_ROWS));
    pDelete->setData(ID_CMD_DELETE_ROWS);
    connect(pInsert, &QAction::triggered, this, [this] { RunGuarded([this] { OnInsertRows(); }); });
    connect(pDelete, &QAction::triggered, this, [this] { RunGuarded([this] { OnDeleteRows(); }); });

    // The cell is noted now because the pointer has moved on to the menu by the time an entry is
    // chosen.
    m_nMouseRow = m_pGrid->MouseRow();
    m_nMouseCol = m_pGrid->MouseCol();
    const bool bValid = m_nMouseRow >= 0 && m_nMouseCol >= 0;
    const bool bHasLines = m_pGrid->Rows() > m_pGrid->FixedRows();
    pDelete->setEnabled(bHasLines && bValid && m_nMouseRow >= m_pGrid->FixedRows());
    // Inserting stays possible in the empty area below the lines, where the mouse line is negative
    // and OnInsertRows appends. Only a header line rules it out, while deleting needs a real line
    // under the mouse.
    pInsert->setEnabled(!(m_nMouseRow >= 0 && m_nMouseRow < m_pGrid->FixedRows()));
    m_pContextMenu->popup(globalPoint);
}

void CDlgBaseCmd::OnInsertRows()
{
    if (!m_pGrid)
        return;
    if (m_nMouseRow >= 0 && m_nMouseCol >= 0) {
        const ST_CMD_SELECTION s = GetEditSelection();
        AddRows(s.nRow1, RowCount(s));
    } else {
        AddRows(m_pGrid->Rows(), 1);
    }
}

void CDlgBaseCmd::OnDeleteRows()
{
    if (m_nMouseRow < 0 || m_nMouseCol < 0)
        return;
    const ST_CMD_SELECTION s = GetEditSelection();
    bool bAsked = false;
    // One question covers the whole selection and is asked at the first row with content. If all
    // rows are empty they go without a question.
    for (int line = s.nRow1; line <= s.nRow2; ++line) {
        CAdptBaseCmd* pAdapter = GetRowAdapter(line);
        if (pAdapter && !pAdapter->IsRowEmpty()) {
            if (!AskYesNo(GetConfirmationText(s, 1)))
                return;
            bAsked = true;
            break;
        }
    }
    if (DeleteRows(s.nRow1, RowCount(s)) == 1) {
        RefreshAndSelect(s);
        // Removing only empty rows is not noted as a change, so it does not by itself make Cancel
        // ask.
        if (bAsked)
            m_bEditFlag = 1;
    }
}

// ---------------------------------------------------------------- sub-dialogs

int CDlgBaseCmd::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CDlgBaseCmd::SetRows(CDataCmdOperator* pRows)
{
    // Default rows made earlier are freed. The new rows stay the caller's and must live as long as
    // the dialog uses them.
    if (m_bOwnsRows)
        delete m_pRows;
    m_pRows = pRows;
    m_bOwnsRows = false;
}

int CDlgBaseCmd::OpenSubDialog(int gridRow, int subArray, int kind, CDataCmdOperator* pHolder)
{
    std::unique_ptr<CDlgBaseCmd> pSub(CreateSubDialog(kind));
    if (!pSub) {
        ShowMessage({}, IDS_CMD_NO_SUB_DIALOG, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    int result = 0;
    // The range dialog edits the line itself and not one of its sub arrays, so it gets an operator
    // holding just this row and its result is put back by hand.
    if (kind == CMD_SUBDLG_RANGE) {
        const int index = gridRow - (m_pGrid ? m_pGrid->FixedRows() : m_nFixedRows);
        CDataCmdArray* pRows = RowArray();
        CDataBaseCmd* pRow = pRows ? pRows->GetAt(index) : nullptr;
        if (!pRow)
            return 0;
        CDataCmdOperator edited;
        edited.AddRow(pRow);
        CAdptBaseCmd* pAdapter = GetAdapter(edited.GetRows().GetAt(0));
        if (!pAdapter)
            return 0;
        // The adapter is in range mode only while the sub-dialog is open. It is switched back
        // before the row returns to the list, and after Cancel it goes away with the temporary
        // operator.
        pAdapter->SetRangeEditing(1);
        pSub->SetCaptionPath(m_listCaptionPath);
        OnBeforeSubDialog(gridRow, pSub.get());
        pSub->SetRows(&edited);
        if (pSub->DoModal() == IDOK) {
            GetAdapter(edited.GetRows().GetAt(0))->SetRangeEditing(0);
            m_pRows->DeleteRow(index);
            m_pRows->InsertRow(index, edited.GetRows().GetAt(0));
            // The row was replaced without an event, so the recorded steps no longer fit the rows
            // and both lists are emptied.
            m_manager.ClearList(m_manager.UndoList());
            m_manager.ClearList(m_manager.RedoList());
            // The range changed under the line: show it.
            FillRow(gridRow);
            m_bSubDataFlag = 1;
        }
        // This is 0 even after OK; that the range was changed shows only in the flag Cancel looks
        // at.
        return 0;
    }
    CDataCmdOperator* pSource = pHolder ? pHolder : m_pRows;
    const int index = GridRowToIndex(gridRow);
    // The sub-dialog works on an operator of its own, so Cancel needs no undoing: it is simply
    // dropped. A holder, when given, takes the place of this dialog's rows as the source.
    std::unique_ptr<CDataCmdOperator> pCopy(pSource ? pSource->CreateSubOperator(index, subArray) : nullptr);
    if (!pCopy)
        return 0;
    pSub->SetRows(pCopy.get());
    pSub->SetCaptionPath(m_listCaptionPath);
    OnBeforeSubDialog(gridRow, pSub.get());
    if (pSub->DoModal() == IDOK) {
        result = ApplySubData(pCopy.get(), pSource, index, subArray);
        // This also removes the event ApplySubData has just recorded, so an accepted sub-dialog
        // cannot be undone from here.
        m_manager.ClearList(m_manager.UndoList());
        // Whatever the sub-dialog reports, its accepted edits count as a
        // change Cancel must ask about.
        m_bSubDataFlag = 1;
    }
    // The sub-dialog is destroyed while the rows it points to still exist; left to the end of the
    // function, the rows would go first.
    pSub.reset();
    return result;
}

// ---------------------------------------------------------------- check on OK

int CDlgBaseCmd::RunCheck(QString* pMessage)
{
    // Returns 0 with a message when the check fails and another value when the dialog may close. A
    // dialog without a checker passes.
    std::unique_ptr<CChkBaseCmd> pChecker(CreateChecker());
    if (!pChecker)
        return 1;
    const int result = pChecker->Check(m_pRows, 0);
    // Reset before the marks are cleared, because ClearErrorMarks colours the two fields by this
    // value. Marks of an earlier refused OK thus go even when the check now passes.
    m_nHighlight = 3;
    ClearErrorMarks();
    if (result != 0)
        return result;
    const QList<int> codes = pChecker->GetResultCodes();
    // Only the first code decides what is marked; without a code the default branch is taken.
    const int first = codes.isEmpty() ? 0 : codes.first();
    switch (first) {
    // These codes mark neither a field nor a cell, so the message alone tells the user.
    case 0x1002:
    case 0x100B:
    case 0x100E:
    case 0x100F:
    case 0x1010:
    case 0x101A:
        m_nHighlight = 3;
        break;
    case 0x1006:
        m_nHighlight = 2;
        ApplyControlColors();
        repaint();
        break;
    case 0x1008:
        m_nHighlight = 1;
        ApplyControlColors();
        repaint();
        break;
    default: {
        m_nHighlight = 0;
        QList<int> rows;
        // For this code the row comes from the checker's argument text, which counts from 1: "3"
        // gives index 2. A number left at 0 gives -1, which the marking loop passes over.
        if (first == 0x101D) {
            qint64 line = 0;
            CCmdInfoDataType::GetInstance().ParseValue64(QStringLiteral("UINT16"), pChecker->GetLastFirstArgument(),
                                                        &line);
            rows.append(static_cast<int>(line) - 1);
        } else {
            rows = pChecker->GetResultRows();
        }
        QList<int> columns = pChecker->GetResultColumns();
        AdjustErrorCells(&rows, &columns);
        // Each reported row is combined with each reported column. Rows 0 and 2 with column 1 mark
        // the grid cells (1, 2) and (3, 2) when there is 1 header line and 1 fixed column.
        if (m_pGrid && !rows.isEmpty() && !columns.isEmpty()) {
            const int fixedRows = m_pGrid->FixedRows();
            const int fixedCols = m_pGrid->FixedCols();
            for (int r : rows)
                for (int c : columns)
                    if (r > -1 && c > -1)
                        SetCellColors(r + fixedRows, c + fixedCols, CMDCELL_RED, CMDCELL_WHITE);
        }
        // No column stays current, so the red cells show as painted.
        if (m_pGrid)
            m_pGrid->setCol(-1);
        break;
    }
    }
    pChecker->GetMessage(pMessage);
    return 0;
}

void CDlgBaseCmd::OnOK()
{
    QString message;
    // A failed check shows its message and leaves the dialog open with the marks in place.
    if (RunCheck(&message) == 0) {
        ShowMessageText(message, MB_OK | MB_ICONINFORMATION);
        return;
    }
    done(QDialog::Accepted);
}

void CDlgBaseCmd::OnCancel()
{
    if (ConfirmCancel())
        done(QDialog::Rejected);
}

void CDlgBaseCmd::reject()
{
    // Qt calls this for Escape and for the window's close button, so both ask like Cancel.
    // OnCancel ends the dialog through done and never through reject, which would lead back here.
    OnCancel();
}

// ---------------------------------------------------------------- layout and colours

void CDlgBaseCmd::showEvent(QShowEvent* pEvent)
{
    OnInitDialog();
    QDialog::showEvent(pEvent);
}

void CDlgBaseCmd::resizeEvent(QResizeEvent* pEvent)
{
    QDialog::resizeEvent(pEvent);
    // Sizes set before the dialog is visible are passed over, since the places have not been noted
    // yet.
    if (isVisible())
        OnSize();
}

void CDlgBaseCmd::OnSize()
{
    const QRect client = rect();
    // A button whose left edge was 99 from the right edge in a dialog 400 wide (399 - 300) moves
    // to 499 - 99 = 400 when the width becomes 500. Its size stays as noted.
    auto moveButton = [&client](QWidget* pControl, const ST_PLACE& place) {
        if (pControl && place.bValid)
            pControl->setGeometry(QRect(QPoint(client.right() - place.distance.x(),
                                               client.bottom() - place.distance.y()),
                                        place.rect.size()));
    };
    moveButton(GetControl(IDOK), m_placeOK);
    moveButton(GetControl(IDCANCEL), m_placeCancel);
    // The top left corner stays and the bottom right corner follows the dialog, so the grid takes
    // up the space gained.
    if (m_pGrid && m_placeGrid.bValid)
        m_pGrid->setGeometry(QRect(m_placeGrid.rect.topLeft(), QPoint(client.right() - m_placeGrid.distance.x(),
                                                                      client.bottom() - m_placeGrid.distance.y())));
}

bool CDlgBaseCmd::OnGetMinMaxInfo(QSize* pMinimum) const
{
    QList<quint32> numbers;
    ParseNumberList(LoadResourceString(IDS_CMD_MIN_DIALOG_SIZE), LoadResourceString(IDS_CMD_NUMBER_DELIMITERS),
                    &numbers, 0);
    // Width and height are both needed; with fewer numbers no minimum is set. Numbers after the
    // second are ignored, and an unreadable one counts as 0.
    if (numbers.size() <= 1)
        return false;
    *pMinimum = QSize(static_cast<int>(numbers[0]), static_cast<int>(numbers[1]));
    return true;
}

void CDlgBaseCmd::OnCtlColor(int controlId, quint32* pBack, quint32* pText) const
{
    if ((controlId == IDC_CMD_FIRST_ADDRESS && m_nHighlight == 1)
        || (controlId == IDC_CMD_ADDRESS_COUNT && m_nHighlight == 2)) {
        *pBack = CMDCELL_RED;
        *pText = CMDCELL_WHITE;
        return;
    }
    *pBack = CMDCELL_WHITE;
    *pText = CMDCELL_BLACK;
}

void CDlgBaseCmd::ApplyControlColors()
{
    for (int id : {IDC_CMD_FIRST_ADDRESS, IDC_CMD_ADDRESS_COUNT}) {
        QWidget* pControl = GetControl(id);
        if (!pControl)
            continue;
        quint32 back = 0;
        quint32 text = 0;
        OnCtlColor(id, &back, &text);
        // The colour values hold red in the lowest byte, the reverse of the usual RGB number:
        // 0x0000FF gives red 255, green 0 and blue 0.
        auto toColor = [](quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); };
        QPalette palette = pControl->palette();
        palette.setColor(QPalette::Base, toColor(back));
        palette.setColor(QPalette::Text, toColor(text));
        pControl->setPalette(palette);
    }
}

/*
 * Runs the modal grid editor in which the parameter rows of a profile are opened, edited, checked
 * and written back. The cell texts live in the grid while a parallel list of records holds each
 * row's detail objects, so grid row r belongs to record r - 1 and the two must grow and shrink
 * together. Opening moves the texts from the records into the grid, edits run as undoable
 * commands, and OK reads the grid back, checks it, asks and writes. The command history is shared
 * with the main window, so its redo part is set aside and the dialog counts its own commands. Cell
 * colours carry state as well: grey refuses editing and red marks a refused value.
 */
#include "paraminfo/DialogVXNETParam.h"

#include "core/DataType.h"
#include "core/HoldableText.h"
#include "core/ShownRowsShift.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/EditorFrame.h"
#include "paraminfo/DialogStructSet.h"
#include "paraminfo/GridCommands.h"
#include "paraminfo/ParamClipboardText.h"
#include "paraminfo/ParamGridClipboard.h"
#include "paraminfo/ParamWriting.h"
#include "paraminfo/DialogEnumSet.h"
#include "paraminfo/DialogRangeSet.h"
#include "paraminfo/PasteCellCommandDialog.h"
#include "model/ProfileException.h"
#include "platform/CheckedIndex.h"
#include "platform/DisplayText.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/Picture.h"
#include "platform/StringTable.h"
#include "paraminfo/ParamGridAccess.h"
#include "paraminfo/ParamGridKeys.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>

#include <algorithm>
#include <utility>
#include <cstring>
#include <memory>

namespace {

// Header captions of columns 1 to 8.
const unsigned s_columnCaptions[] = {63080, 63081, 63082, 63083, 63084, 63312, 63085, 63086};

// Texts of template 344's own controls.
const char* const kAutoSettingText = "Automatic setting";
const char* const kHeaderTypeText = "Header type (hex):";

// One space is the form in which a row without a data type is shown and recorded; IsNoType takes
// it and the empty text alike.
QString Blank() { return QStringLiteral(" "); }

// What the user reads when the generation failed after the confirmation.
const char* const kWriteFailedText =
    "The parameter information could not be generated (%1). The profile has not been changed.";
const char* const kHandlerFailedText = "The parameter editor could not complete the operation (%1).";

bool IsNoType(const QString& type) { return type.isEmpty() || type == QLatin1String(" "); }

// While a row is in the grid its texts and detail kind are the grid's and
// its bounds the range object's: the record keeps only what no cell shows
// (the detail objects, the type a structure gives back).
void KeepHiddenParts(_ST_PARAM_INFO& row)
{
    // A text field added to the record and shown in a cell must be listed here too, or a stale
    // copy would stay beside the grid's. strPlainDataType is left out on purpose: no cell shows it
    // while the row is a structure, and ShowPlainRow needs it to give the type back.
    for (QString* pText : {&row.strAddress, &row.strDataType, &row.strCategory, &row.strName, &row.strComment,
                           &row.strMinInc, &row.strEngUnit, &row.strDefault, &row.strRangeLower, &row.strRangeUpper})
        pText->clear();
    // Zero flags in a stored record do not mean that the row has no detail. ReadGridRow works the
    // flags out again from the detail column whenever a complete row is needed.
    row.nRangeFlag = 0;
    row.nStructFlag = 0;
    row.nEnumFlag = 0;
}

}  // namespace

// A holder without a window of its own answers through its DoModal; the
// enumeration and range dialogs bring their own overloads.
template <class T>
int RunDetailDialog(T* pHolder, QWidget*)
{
    // The parent widget is not used here; it is in the signature so that the generic lambda in
    // OnCellButtonClick can call each kind of holder in the same way.
    return pHolder->DoModal();
}

// The constructor builds and connects the controls but reads no profile; that waits for
// OnInitDialog, which DoModal calls. pbParamModified may be null, so each write through it is
// preceded by a test.
DialogVXNETParam::DialogVXNETParam(quint32 dwTypeCode, IEditorFrame* pFrame, int* pbParamModified)
    : QDialog(nullptr), m_dwTypeCode(dwTypeCode), m_pFrame(pFrame), m_pbParamModified(pbParamModified)
{
    // Must be read before the dialog runs a command of its own: it then tells whether the main
    // window had something to undo. OnCellButtonClick needs this when it clears the shared
    // history.
    m_bForeignHistory = CommandManager::GetInstance()->CanUndo();
    FillParamErrorCodeMap();
    m_strClipboardFormat = ClipboardFormatMimeType(ParamClipBoard);
    m_rows.m_dwTypeCode = dwTypeCode;

    // Template 344: the grid over the whole width, the automatic-setting
    // controls bottom left, OK and Cancel bottom right.
    resize(1010, 440);
    m_pGrid = new CGrid(this);
    m_pGrid->setObjectName(QStringLiteral("grid"));
    connect(m_pGrid, &CGrid::CharsLeftOut, this, &TellCharsLeftOut);
    // A row is as tall as the lines of its cells (a comment's above all),
    // however the text came (opening, typing, a paste, an undo): taller for
    // more lines, lower again for fewer.
    connect(m_pGrid, &CGrid::CellChanged, this, [this](int r, int) { m_pGrid->FitRowToLines(r); });
    TakeEditorPastes(*m_pGrid, *this, [this](const QString& strText) { Guarded([&]() { PasteCells(strText); }); });
    m_pGrid->setGeometry(8, 8, 994, 384);
    m_pAutoSetting = new QCheckBox(QString::fromUtf8(kAutoSettingText), this);
    m_pAutoSetting->setGeometry(8, 404, 150, 24);
    m_pHeaderTypeLabel = new QLabel(QString::fromUtf8(kHeaderTypeText), this);
    m_pHeaderTypeLabel->setGeometry(170, 404, 120, 24);
    m_pHeaderType = new QLineEdit(this);
    m_pHeaderType->setGeometry(294, 404, 70, 24);
    m_pOk = new QPushButton(this);
    m_pOk->setGeometry(832, 402, 80, 28);
    m_pCancel = new QPushButton(this);
    m_pCancel->setGeometry(922, 402, 80, 28);
    const std::pair<QWidget*, int> ids[] = {
        {m_pGrid, IDC_PARAM_GRID},          {m_pAutoSetting, IDC_PARAM_AUTO_SETTING},
        {m_pHeaderType, IDC_PARAM_HEADER_TYPE}, {m_pHeaderTypeLabel, IDC_PARAM_HEADER_TYPE_LABEL},
        {m_pOk, IDOK},                      {m_pCancel, IDCANCEL},
    };
    for (const auto& [pWidget, id] : ids)
        pWidget->setProperty("id", id);

    // Push buttons in a QDialog are auto-default otherwise, and Enter would press one of them.
    // Here Enter belongs to the grid, where it moves to the next row.
    m_pOk->setAutoDefault(false);
    m_pCancel->setAutoDefault(false);
    connect(m_pOk, &QPushButton::clicked, this, [this]() { Guarded([this]() { OnBnClickedOk(); }); });
    connect(m_pCancel, &QPushButton::clicked, this, &DialogVXNETParam::reject);
    // The clicked signal comes only from the user, so the setChecked calls in OnInitDialog do not
    // count as a change. textChanged below also fires for setText, which is why
    // OnHeaderTypeChanged tests m_bShown.
    connect(m_pAutoSetting, &QCheckBox::clicked, this, [this]() { OnAutoSettingClicked(); });
    connect(m_pHeaderType, &QLineEdit::textChanged, this, [this]() { OnHeaderTypeChanged(); });
    connect(m_pGrid, &CGrid::BeforeEdit, this,
            [this](int r, int c, bool* pbCancel) { Guarded([&]() { OnBeforeEdit(r, c, pbCancel); }); });
    connect(m_pGrid, &CGrid::AfterEdit, this, [this](int r, int c) { Guarded([&]() { OnAfterEdit(r, c); }); });
    connect(m_pGrid, &CGrid::KeyPressEdit, this,
            [this](int r, int c, short* pnKey) { Guarded([&]() { OnKeyPressEdit(r, c, pnKey); }); });
    // Shift+Enter would start a second line of a one-line value.
    connect(m_pGrid, &CGrid::KeyDownEdit, this, [](int, int c, short* pnKey, short nShift) {
        // Key 13 is Enter, and a key code set to zero is dropped. Plain Enter has nShift 0 and
        // passes.
        if ((c == PINFO_COL_CATEGORY || c == PINFO_COL_ENG_UNIT) && *pnKey == 13 && nShift != 0)
            *pnKey = 0;
    });
    connect(m_pGrid, &CGrid::CellButtonClick, this,
            [this](int r, int c) { Guarded([&]() { OnCellButtonClick(r, c); }); });
    m_pGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { Guarded([&]() { OnContextMenu(m_pGrid->mapToGlobal(pos)); }); });

    // Has to exist before the clipboard object, which is given the same pointer. The commands
    // receive it too.
    m_pGridAccess = new CParamGridAccess(m_pGrid);
    m_pClipboard = std::make_unique<CParamGridClipboard>(*this, m_pGridAccess);
    // The key table sees every key of the dialog's windows first.
    qApp->installEventFilter(this);
}

// The commands hold the grid access, the address of m_nCommandCount and this dialog, so none of
// them may stay in the shared history once the dialog is gone. OK clears the whole history, and
// Cancel discards the counted commands and the redo part.
DialogVXNETParam::~DialogVXNETParam()
{
    // The filter goes first, so that no key event reaches a dialog already being taken apart. qApp
    // is null when the application object has ended before the dialog.
    if (qApp)
        qApp->removeEventFilter(this);
    // m_pClipboard was given this pointer and is destroyed after this body has run, so its
    // destructor must not use it.
    delete m_pGridAccess;
}

// Returns IDOK after a written generation, 0 after a cancel, and the opening's own result when the
// rows could not be opened.
int DialogVXNETParam::DoModal()
{
    // The main window's redo history waits outside while the dialog runs,
    // so that the dialog's redo finds only its own commands. A confirmed
    // generation drops it with the rest of the history; every other ending
    // gives it back to the main window, over nothing of the dialog's.
    CommandManager* pManager = CommandManager::GetInstance();
    pManager->SaveRedoHistoryOuter();
    int nResult = 0;
    {
        // The guard also runs when OnInitDialog or exec throws. nResult is still 0 then, so the
        // main window gets its redo history back as after a cancel.
        const auto giveBack = qScopeGuard([&]() {
            if (nResult == IDOK) {
                pManager->ClearSavedRedoOuter();
            } else {
                pManager->ClearRedo();
                pManager->RestoreRedoHistoryOuter();
            }
        });
        m_bEnded = false;
        m_nEndResult = 0;
        OnInitDialog();
        nResult = m_bEnded ? m_nEndResult : exec();
    }
    return nResult;
}

void DialogVXNETParam::EndDialog(int nResult)
{
    // Before exec has shown the window, done() would not keep the following exec() from opening
    // it. The result is stored instead, and DoModal returns it without showing the window; a
    // failed opening ends this way.
    if (isVisible()) {
        done(nResult);
        return;
    }
    m_bEnded = true;
    m_nEndResult = nResult;
}

// The order counts: InitGrid sets up columns and lists before texts arrive, RecordLayout takes the
// untouched geometry, and RefreshRows needs both the cell texts and the records. DoModal does not
// look at the return value; it looks at m_bEnded.
int DialogVXNETParam::OnInitDialog()
{
    CWaitCursor wait;
    setWindowTitle(LoadResourceString(IDS_PINFO_TITLE));
    InitGrid();

    // For this type code the header type stays hidden for the whole run, and CheckParamRows relies
    // on that to leave it out of the check. For other codes the field starts disabled until the
    // profile or the check box enables it.
    if (m_dwTypeCode == PINFO_TYPE_CODE_NO_AUTO_SETTING) {
        m_pAutoSetting->hide();
        m_pHeaderType->hide();
        m_pHeaderTypeLabel->hide();
    } else {
        m_pHeaderType->setEnabled(false);
        m_pHeaderTypeLabel->setEnabled(false);
        m_pAutoSetting->setChecked(false);
    }
    RecordLayout();

    CMSF_Profile_ProfileData* pProfile = m_pFrame ? m_pFrame->GetCurrentProfile() : nullptr;
    try {
        m_stOpening = OpenParamRows(m_rows, pProfile, this);
    } catch (...) {
        // Information the verification let through but the reading could
        // not take: refused like information that fails the verification.
        while (!m_rows.m_arrRows.isEmpty())
            m_rows.DeleteParamRow(m_rows.m_arrRows.size() - 1);
        m_stOpening = _ST_PARAM_OPENING();
        m_stOpening.nOutcome = PINFO_OPEN_UNREADABLE;
        // A result other than zero takes the branch below: the message is shown and the dialog
        // ends before its window has opened.
        m_stOpening.nResult = -1;
        m_stOpening.strMessage = BuildLayoutMessage();
        m_stOpening.nStyle = MB_OK | MB_ICONINFORMATION;
    }
    if (m_stOpening.nResult != 0) {
        // Message id 0 means that the opening supplied a ready-made text instead of a resource.
        if (m_stOpening.nMessageId != 0)
            ShowMessage({}, m_stOpening.nMessageId, m_stOpening.nStyle);
        else
            ShowMessageText(m_stOpening.strMessage, m_stOpening.nStyle);
        EndDialog(m_stOpening.nResult);
        return 1;
    }

    // Kept beyond the opening because OK passes it on, both to find the members that would be
    // removed and to the write itself.
    m_bReadFromProfile = m_stOpening.nOutcome == PINFO_OPEN_READ ? 1 : 0;
    if (m_bReadFromProfile) {
        const _ST_AUTO_SETTING_STATE& autoSetting = m_stOpening.stAutoSetting;
        m_pAutoSetting->setChecked(autoSetting.bChecked != 0);
        m_pHeaderType->setEnabled(autoSetting.bHeaderEnabled != 0);
        m_pHeaderTypeLabel->setEnabled(autoSetting.bHeaderEnabled != 0);
        if (autoSetting.bHeaderTypeSet)
            m_pHeaderType->setText(autoSetting.strHeaderType);
        FillGridFromRows();
    }
    RefreshRows();
    m_pGrid->setFocus();
    m_pOk->setText(LoadResourceString(IDS_PINFO_OK));
    m_pCancel->setText(LoadResourceString(IDS_PINFO_CANCEL));
    RenumberRows();
    return 1;
}

void DialogVXNETParam::InitGrid()
{
    CGrid* pGrid = m_pGrid;
    pGrid->setRedraw(0);
    pGrid->setRows(PINFO_GRID_ROWS);
    pGrid->setCols(PINFO_GRID_COLS);
    pGrid->setFixedRows(1);
    pGrid->setFixedCols(1);
    pGrid->setMergeCells(CGrid::eMergeFixedOnly);
    pGrid->setMergeRow(0, true);
    pGrid->setMergeCol(-1, true);

    // Columns count from 1 and the caption table from 0, so column 1 takes entry 0 and column 8
    // takes entry 7.
    for (int c = 1; c <= 8; ++c)
        pGrid->setTextMatrix(0, c, LoadResourceString(s_columnCaptions[c - 1]));
    // Detail and button column get the same caption, so that the merged header row can show them
    // under one heading.
    pGrid->setTextMatrix(0, PINFO_COL_DETAIL, LoadResourceString(IDS_PINFO_DETAIL_CAPTION));
    pGrid->setTextMatrix(0, PINFO_COL_BUTTON, LoadResourceString(IDS_PINFO_DETAIL_CAPTION));
    pGrid->setCell(CGrid::eCellAlignment, 0, 0, 0, PINFO_GRID_COLS - 1, CGrid::eAlignCenterCenter);

    for (int c : {1, 6, 8})
        pGrid->setColAlignment(c, CGrid::eAlignRightCenter);
    for (int c : {0, 2, 3, 4, 5, 7})
        pGrid->setColAlignment(c, CGrid::eAlignLeftCenter);
    pGrid->setEditable(CGrid::eEditKeyboardMouse);

    QStringList dataTypes;
    for (const QString& type : DataTypeComboItems())
        dataTypes << type;
    // The list is passed as one string divided by '|', so a data type name must not contain that
    // character.
    pGrid->setColPickList(PINFO_COL_DATATYPE, dataTypes.join(QLatin1Char('|')));
    // The blank first entry lets the user take a detail away again. The other texts must be the
    // ones FillGridFromRows writes, because ParamDetailKind works out the kind from the cell text
    // alone.
    pGrid->setColPickList(PINFO_COL_DETAIL, QStringLiteral(" |")
                                                + QStringList{ParamInfoText(IDS_DETAIL_RANGE),
                                                              ParamInfoText(IDS_DETAIL_STRUCT),
                                                              ParamInfoText(IDS_DETAIL_ENUM)}
                                                      .join(QLatin1Char('|')));

    m_picActive = GetPictureFromBitmap(IDB_CELL_BUTTON_ACTIVE);
    m_picIdle = GetPictureFromBitmap(IDB_CELL_BUTTON_IDLE);
    pGrid->setFillStyle(CGrid::eFillRepeat);
    pGrid->setShowComboButton(CGrid::eComboButtonAlways);

    const QList<int> widths = ParseColumnWidths(LoadResourceString(IDS_PINFO_COLUMN_WIDTHS),
                                                LoadResourceString(IDS_PINFO_WIDTH_SEPARATORS), PINFO_GRID_COLS,
                                                PINFO_DEFAULT_COLUMN_WIDTH);
    for (qsizetype k = 0; k < widths.size(); ++k)
        pGrid->setColWidth(static_cast<int>(k), widths[k]);
    // The narrowest listed width becomes the lower limit for the columns: widths of 40, 80 and 120
    // would give 40. For an empty list min_element returns end(), which must not be dereferenced,
    // hence the test.
    if (!widths.isEmpty())
        pGrid->setColWidthMin(*std::min_element(widths.begin(), widths.end()));
    // The width list is made for short numbers: a row number of thousands
    // and an address of eight digits widen their columns rather than show
    // cut.
    pGrid->setColFitsText(0, true);
    pGrid->setColFitsText(PINFO_COL_ADDRESS, true);

    pGrid->setRowHeightMin(pGrid->RowHeight(0));
    pGrid->setAllowUserResizing(CGrid::eResizeBoth);
    pGrid->setCol(1);
    pGrid->setRedraw(1);
}

// The member hides the free function of the same name, so the leading scope operator is needed to
// reach it.
void DialogVXNETParam::InitParamRow(qsizetype i)
{
    ::InitParamRow(m_rows, i, this);
}

// The grid gets one row more than there are records, for the header: five records make six rows,
// and record 0 lands in row 1. The records are blanked in a second loop, after their texts have
// been copied; from then on the grid is the only place that holds them.
void DialogVXNETParam::FillGridFromRows()
{
    m_pGrid->setRows(static_cast<int>(m_rows.m_arrRows.size()) + 1);
    for (qsizetype i = 0; i < m_rows.m_arrRows.size(); ++i) {
        const _ST_PARAM_INFO& row = m_rows.m_arrRows[i];
        const int r = static_cast<int>(i + 1);
        const QString texts[] = {row.strAddress, row.strDataType, row.strCategory, row.strName,
                                 row.strComment, row.strMinInc,   row.strEngUnit,  row.strDefault};
        for (int c = 1; c <= 8; ++c)
            m_pGrid->setTextMatrix(r, c, texts[c - 1]);
        // The three tests run one after another and a later one overwrites an earlier one. A
        // record with both the range and the enumeration flag set would show the enumeration.
        QString detail;
        if (row.nRangeFlag == 1)
            detail = ParamInfoText(IDS_DETAIL_RANGE);
        if (row.nStructFlag == 1)
            detail = ParamInfoText(IDS_DETAIL_STRUCT);
        if (row.nEnumFlag == 1)
            detail = ParamInfoText(IDS_DETAIL_ENUM);
        if (!detail.isEmpty())
            m_pGrid->setTextMatrix(r, PINFO_COL_DETAIL, detail);
    }
    for (_ST_PARAM_INFO& row : m_rows.m_arrRows)
        KeepHiddenParts(row);
}

// Must run after each change of the row order. The detail objects find their row through
// m_nOwnerRow, a record index: when grid row 2 is deleted, the record of row 3 moves from index 2
// to index 1, and its objects would otherwise still say 2.
void DialogVXNETParam::RenumberRows()
{
    for (int r = 1; r < m_pGrid->Rows(); ++r)
        m_pGrid->setTextMatrix(r, 0, QString::asprintf("%d", r));
    for (qsizetype i = 0; i < m_rows.m_arrRows.size(); ++i) {
        _ST_PARAM_INFO& row = m_rows.m_arrRows[i];
        const auto nOwner = static_cast<qint32>(i);
        if (row.pStructDlg)
            row.pStructDlg->m_nOwnerRow = nOwner;
        if (row.pEnumDlg)
            row.pEnumDlg->m_nOwnerRow = nOwner;
        if (row.pRangeDlg)
            row.pRangeDlg->m_nOwnerRow = nOwner;
    }
}

// Works out colours, button pictures and missing detail objects again from the cell texts, so it
// can be called after any change of text. It puts back the cursor cell only; a caller that needs a
// selected block kept must save it, as ClearEditedMarks does.
void DialogVXNETParam::RefreshRows()
{
    int nRow = m_pGrid->Row();
    int nCol = m_pGrid->Col();
    // Row 0 and column 0 are headers. A cursor found there goes to the first data cell, provided
    // the grid has one.
    if (nRow < 1 && m_pGrid->Rows() > 1)
        nRow = 1;
    if (nCol < 1 && m_pGrid->Cols() > 1)
        nCol = 1;
    // Each rule moves the cursor to the cell it formats: the grid shows
    // the cursor once, where it is put back.
    const int nRedraw = m_pGrid->Redraw();
    m_pGrid->setRedraw(0);
    for (int r = 1; r < m_pGrid->Rows(); ++r) {
        ApplyDataTypeRule(r);
        ApplyDetailRule(r);
    }
    m_pGrid->Select(nRow, nCol);
    // The earlier state is put back rather than 1, so that drawing stays off for a caller that had
    // switched it off.
    m_pGrid->setRedraw(nRedraw);
}

// Red takes precedence over white: the colour rules run often and must not wipe a refusal mark.
// Only ClearMark turns a red cell white.
void DialogVXNETParam::SetCellWhite(int nRow, int nCol)
{
    if (GetCellBackColor(nRow, nCol) == PINFO_CELL_RED)
        return;
    SetCellBackColor(nRow, nCol, nRow, nCol, PINFO_CELL_WHITE);
    // Acts on the selected cell, which SetCellBackColor has just made this one.
    m_pGrid->setCellForeColor(PINFO_CELL_BLACK);
}

// Unlike SetCellWhite this does not look for red, so a marked cell that can no longer take a value
// loses its mark. Grey is also what makes OnBeforeEdit refuse the editor.
void DialogVXNETParam::SetCellGrey(int nRow, int nCol)
{
    SetCellBackColor(nRow, nCol, nRow, nCol, PINFO_CELL_GREY);
    m_pGrid->setCellForeColor(PINFO_CELL_BLACK);
}

// The data-type column decides whether the minimum increment may be set.
void DialogVXNETParam::ApplyDataTypeRule(int nRow)
{
    const QString type = m_pGrid->TextMatrix(nRow, PINFO_COL_DATATYPE);
    const bool bMinIncRed = GetCellBackColor(nRow, PINFO_COL_MIN_INC) == PINFO_CELL_RED;
    // Three outcomes: a type that is not numeric greys the increment, even a red one; a numeric
    // type whitens it unless it is red; with no type at all both increment and unit turn white.
    // With a type set the unit is left alone here, and ApplyStateTable looks after it.
    if (!type.isEmpty() && type != Blank()) {
        if (!IsNumericDataType(type))
            SetCellGrey(nRow, PINFO_COL_MIN_INC);
        else if (!bMinIncRed)
            SetCellWhite(nRow, PINFO_COL_MIN_INC);
        return;
    }
    // A red minimum increment keeps the unit as it is too.
    if (bMinIncRed)
        return;
    SetCellWhite(nRow, PINFO_COL_MIN_INC);
    SetCellWhite(nRow, PINFO_COL_ENG_UNIT);
}

// Columns 6 and 7 of a row that is no structure: the minimum increment by
// the data type, the unit always editable (both kept while column 6 is red).
void DialogVXNETParam::ApplyStateTable(int nRow)
{
    ApplyDataTypeRule(nRow);
    // The colour is read again because the rule above may have changed it: a red increment beside
    // a type that is not numeric is grey by now, so the unit turns white.
    if (GetCellBackColor(nRow, PINFO_COL_MIN_INC) != PINFO_CELL_RED)
        SetCellWhite(nRow, PINFO_COL_ENG_UNIT);
}

// The detail kind decides the structure cells and the button picture.
void DialogVXNETParam::ApplyDetailRule(int nRow)
{
    // The grid can have more rows than there are records for a moment, as in OnAddRows between the
    // command and the insert loop. pRow is null for such a row, and only its cells are formatted.
    // An object that exists is kept with its contents; only a missing one is made.
    const qsizetype i = nRow - 1;
    const qint32 nKind = ParamDetailKind(m_pGrid->TextMatrix(nRow, PINFO_COL_DETAIL));
    _ST_PARAM_INFO* pRow = i < m_rows.m_arrRows.size() ? &m_rows.m_arrRows[i] : nullptr;
    if (nKind == DETAIL_STRUCT) {
        if (pRow && !pRow->pStructDlg)
            pRow->pStructDlg = std::make_unique<DialogStructSet>(this, static_cast<qint32>(i));
        ShowStructure(nRow, pRow);
    } else {
        if (pRow && nKind == DETAIL_ENUM && !pRow->pEnumDlg)
            pRow->pEnumDlg = std::make_unique<DialogEnumSet>(this, static_cast<qint32>(i));
        if (pRow && nKind == DETAIL_RANGE && !pRow->pRangeDlg)
            pRow->pRangeDlg = std::make_unique<DialogRangeSet>(this, static_cast<qint32>(i));
        ShowPlainRow(nRow, pRow);
    }
    SetButtonPicture(nRow, nKind != DETAIL_NONE);
}

// The plain type has to be saved before the cell is overwritten with STRUCT. On a second call the
// cell already reads STRUCT and ReadPlainDataType returns the saved type, so calling this again
// loses nothing.
void DialogVXNETParam::ShowStructure(int nRow, _ST_PARAM_INFO* pRow)
{
    // A row that becomes a structure keeps the type it showed; a row that
    // is one already keeps the type it keeps.
    if (pRow)
        pRow->strPlainDataType = ReadPlainDataType(nRow, *pRow);
    m_pGrid->setTextMatrix(nRow, PINFO_COL_DATATYPE, QStringLiteral("STRUCT"));
    // The cells only turn grey; the texts of increment, unit and default stay in them.
    // StructRowValuesLeftOut later names these values in the question before OK writes.
    for (int c : {PINFO_COL_DATATYPE, PINFO_COL_MIN_INC, PINFO_COL_ENG_UNIT, PINFO_COL_DEFAULT})
        SetCellGrey(nRow, c);
}

void DialogVXNETParam::ShowPlainRow(int nRow, const _ST_PARAM_INFO* pRow)
{
    // Gives back the type the row had before it became a structure. Without a record, without a
    // kept type, or if the kept type is itself STRUCT, the cell becomes blank, as a plain row must
    // not read STRUCT.
    if (m_pGrid->TextMatrix(nRow, PINFO_COL_DATATYPE) == QLatin1String("STRUCT")) {
        const QString type = pRow ? ReadPlainDataType(nRow, *pRow) : QString();
        m_pGrid->setTextMatrix(nRow, PINFO_COL_DATATYPE,
                               IsNoType(type) || type == QLatin1String("STRUCT") ? Blank() : type);
    }
    // Has to follow the change of the type cell, since the rules read that text to decide whether
    // the increment is editable.
    ApplyStateTable(nRow);
    SetCellWhite(nRow, PINFO_COL_DATATYPE);
    SetCellWhite(nRow, PINFO_COL_DEFAULT);
}

// The picture goes to the current cell, so the cursor is left in the button column. RefreshRows
// and OnAfterEdit put it back afterwards.
void DialogVXNETParam::SetButtonPicture(int nRow, bool bActive)
{
    m_pGrid->Select(nRow, PINFO_COL_BUTTON);
    m_pGrid->setCellPicture(bActive ? m_picActive : m_picIdle);
    m_pGrid->setCellPictureAlignment(CGrid::eAlignCenterCenter);
}

// Turns an exception into a message, because Qt does not support exceptions that leave a slot or
// an event handler. What the handler did before it threw stays done; nothing is rolled back here.
template <class F>
void DialogVXNETParam::Guarded(F&& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        ShowMessageText(QString::fromUtf8(kHandlerFailedText).arg(QString::fromUtf8(e.what())), MB_OK | MB_ICONERROR);
    } catch (...) {
        ShowMessageText(QString::fromUtf8(kHandlerFailedText).arg(QStringLiteral("unknown failure")),
                        MB_OK | MB_ICONERROR);
    }
}

// ---- row operations of the commands ----------------------------------------

_ST_PARAM_INFO DialogVXNETParam::GetParamRow(int index)
{
    // Returns a copy completed with the texts of grid row index + 1, since the stored record has
    // blank texts. If the grid has no such row, the copy carries only what the record itself
    // holds.
    _ST_PARAM_INFO row = CheckedAt(m_rows.m_arrRows, index);
    if (index + 1 < m_pGrid->Rows())
        ReadGridRow(index + 1, row);
    return row;
}

// The texts of the given row are dropped before it is stored. A caller that restores a row must
// therefore write the cells itself; this puts back only the hidden parts.
void DialogVXNETParam::SetParamRow(int index, _ST_PARAM_INFO row)
{
    KeepHiddenParts(row);
    CheckedAt(m_rows.m_arrRows, index) = std::move(row);
}

void DialogVXNETParam::InsertParamRow(int index, _ST_PARAM_INFO row)
{
    // An index equal to the size is allowed and appends: with three records, 0 to 3 are valid. The
    // caller inserts the matching grid row.
    if (index < 0 || index > m_rows.m_arrRows.size())
        throw CInvalidArgException();
    KeepHiddenParts(row);
    m_rows.m_arrRows.insert(index, std::move(row));
}

void DialogVXNETParam::DeleteParamRow(int index)
{
    m_rows.DeleteParamRow(index);
}

QString DialogVXNETParam::GetGridDataTypeText(qint32 index) const
{
    // The index is a record's, so record 0 reads grid row 1. An index outside the grid gives an
    // empty text instead of an error.
    if (index < 0 || index + 1 >= m_pGrid->Rows())
        return QString();
    return m_pGrid->TextMatrix(index + 1, PINFO_COL_DATATYPE);
}

// The red background is itself the mark, with no separate list of refused cells. ClearMark and the
// colour rules recognise a mark by this colour alone.
void DialogVXNETParam::MarkCell(int nRow, int nCol)
{
    SetCellBackColor(nRow, nCol, nRow, nCol, PINFO_CELL_RED);
    SetCellForeColor(nRow, nCol, nRow, nCol, PINFO_CELL_WHITE);
}

void DialogVXNETParam::ClearMark(int nRow, int nCol)
{
    // A cell that is not red is left as it is, so a grey one stays grey. The white set below is
    // provisional: callers run the row rules afterwards, which may turn it grey.
    if (GetCellBackColor(nRow, nCol) != PINFO_CELL_RED)
        return;
    SetCellBackColor(nRow, nCol, nRow, nCol, PINFO_CELL_WHITE);
    SetCellForeColor(nRow, nCol, nRow, nCol, PINFO_CELL_BLACK);
}

// ---- refusal marks ----------------------------------------------------------
//
// A refused OK marks the cells it refuses; the mark of a cell goes as soon
// as the user edits that cell (typing, paste, Delete, the detail's dialog),
// the marks of the others stay until the next OK checks again.

DialogVXNETParam::ST_SHOWN_ROW DialogVXNETParam::ShownRow(int nRow) const
{
    // Takes a snapshot for later comparison; the text of column c is at position c - 1. The detail
    // pointers serve only to tell one object from another: an undo may have deleted what they
    // point to, so they must not be dereferenced.
    ST_SHOWN_ROW shown;
    for (int c = 1; c <= PINFO_COL_DETAIL; ++c)
        shown.texts << m_pGrid->TextMatrix(nRow, c);
    if (nRow >= 1 && nRow - 1 < m_rows.m_arrRows.size()) {
        const _ST_PARAM_INFO& row = m_rows.m_arrRows[nRow - 1];
        shown.pDetails[0] = row.pStructDlg.get();
        shown.pDetails[1] = row.pEnumDlg.get();
        shown.pDetails[2] = row.pRangeDlg.get();
    }
    return shown;
}

QList<DialogVXNETParam::ST_SHOWN_ROW> DialogVXNETParam::ShownRows() const
{
    QList<ST_SHOWN_ROW> rows;
    for (int r = 1; r < m_pGrid->Rows(); ++r)
        rows << ShownRow(r);
    return rows;
}

namespace {

// The number of entries goes first, so that a list that got longer or shorter differs at once from
// the old one. A missing object adds nothing, not even a zero.
void AddEntries(QStringList& texts, const DialogEnumSet* pEnum)
{
    if (!pEnum)
        return;
    texts << QString::number(pEnum->m_arrEntries.size());
    for (const _ST_ENUM_INFO& entry : pEnum->m_arrEntries)
        texts << entry.strCode << entry.strName;
}

void AddBounds(QStringList& texts, const DialogRangeSet* pRange)
{
    if (pRange)
        texts << pRange->GetLowerBound() << pRange->GetUpperBound();
}

}  // namespace

// Flattens the detail of a row into a list of texts, so that OnCellButtonClick can tell by a plain
// comparison whether a dialog changed anything. The dialogs edit the objects in place, so
// comparing pointers would show no difference. A field missing here could change without the red
// mark of the detail cell being cleared.
QStringList DialogVXNETParam::DetailContents(int nRow) const
{
    QStringList texts;
    if (nRow < 1 || nRow - 1 >= m_rows.m_arrRows.size())
        return texts;
    const _ST_PARAM_INFO& row = m_rows.m_arrRows[nRow - 1];
    const qint32 nKind = ParamDetailKind(m_pGrid->TextMatrix(nRow, PINFO_COL_DETAIL));
    texts << QString::number(nKind);
    if (nKind == DETAIL_STRUCT && row.pStructDlg) {
        const DialogStructSet& structSet = *row.pStructDlg;
        texts << QString::number(structSet.m_arrMembers.size());
        for (qsizetype i = 0; i < structSet.m_arrMembers.size(); ++i) {
            const _ST_STRUCT_INFO member = structSet.GetMemberTexts(i);
            texts << member.strName << member.strDataType << member.strOffset << member.strDefault << member.strMinInc
                  << member.strEngUnit << member.strComment << QString::number(member.nRangeFlag)
                  << QString::number(member.nEnumFlag);
            // Bounds and enumeration entries sit in the member's own objects, not in its texts, so
            // they are read from the held member.
            const _ST_STRUCT_INFO& held = structSet.m_arrMembers[i];
            AddBounds(texts, held.pRangeDlg.get());
            AddEntries(texts, held.pEnumDlg.get());
        }
    } else if (nKind == DETAIL_ENUM) {
        AddEntries(texts, row.pEnumDlg.get());
    } else if (nKind == DETAIL_RANGE) {
        AddBounds(texts, row.pRangeDlg.get());
    }
    return texts;
}

void DialogVXNETParam::ClearEditedMarks(const QList<ST_SHOWN_ROW>& before)
{
    // Compares the rows as they are now with a snapshot taken before the history step, and passes
    // on the cells that differ.
    const QList<ST_SHOWN_ROW> after = ShownRows();
    const auto same = [](const ST_SHOWN_ROW& one, const ST_SHOWN_ROW& other) {
        return one.texts == other.texts
               && std::equal(std::begin(one.pDetails), std::end(one.pDetails), other.pDetails);
    };
    // Rows added or taken out in one place (an undone or redone insertion
    // or deletion of rows) changed no cell.
    if (OnlyRowsAddedOrTakenOutInOnePlace(before, after, same))
        return;
    const qsizetype nCommon = std::min(before.size(), after.size());
    // Otherwise the rows keep their places, as a paste and an edit leave
    // them: each row is compared with the row that stood at its place.
    QList<std::pair<int, int>> edited;
    for (int r = 1; r <= static_cast<int>(nCommon); ++r) {
        const ST_SHOWN_ROW& now = after[r - 1];
        const ST_SHOWN_ROW& was = before[r - 1];
        for (int c = 1; c <= PINFO_COL_DETAIL; ++c) {
            bool bEdited = now.texts.value(c - 1) != was.texts.value(c - 1);
            // The detail cell also counts as edited when its text is the same but the row now
            // holds another object.
            if (c == PINFO_COL_DETAIL)
                bEdited = bEdited || !std::equal(std::begin(now.pDetails), std::end(now.pDetails), was.pDetails);
            if (bEdited)
                edited.append({r, c});
        }
    }
    ClearEditedMarks(edited);
}

void DialogVXNETParam::ClearEditedMarks(const QList<std::pair<int, int>>& cells)
{
    if (cells.isEmpty())
        return;
    // Reading a cell's colour moves the cursor: it goes back where it was,
    // the selection with it.
    const int nRow = m_pGrid->Row();
    const int nCol = m_pGrid->Col();
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    const int nRedraw = m_pGrid->Redraw();
    m_pGrid->setRedraw(0);
    for (const auto& [r, c] : cells) {
        // A cell whose row has gone, or which is not red, has no mark to lose. The range is tested
        // first because reading the colour selects the cell.
        if (r < 1 || r >= m_pGrid->Rows() || GetCellBackColor(r, c) != PINFO_CELL_RED)
            continue;
        ClearMark(r, c);
        // Unmarked, the cell takes the colour its row's rules give it: an
        // increment of a type that takes none goes grey.
        ApplyDataTypeRule(r);
        ApplyDetailRule(r);
    }
    if (nRow >= 0 && nCol >= 0) {
        // Select takes the cursor cell first and the opposite corner second. For rows 2 to 5 and
        // columns 3 to 4 with the cursor at (5, 3) it is called with (5, 3, 2, 4), which restores
        // both the block and the end where the cursor stood.
        const bool bBlock = r1 >= 0 && nRow >= r1 && nRow <= r2 && nCol >= c1 && nCol <= c2;
        if (bBlock)
            m_pGrid->Select(nRow, nCol, nRow == r1 ? r2 : r1, nCol == c1 ? c2 : c1);
        else
            m_pGrid->Select(nRow, nCol);
    }
    m_pGrid->setRedraw(nRedraw);
}

// ---- cells --------------------------------------------------------------

int DialogVXNETParam::TestDetailKind(int nRow, int nKind) const
{
    // The answer is 1 for a match and 2 for none, so it must be compared with 1; used as a
    // condition by itself it would hold in both cases.
    return ParamDetailKind(m_pGrid->TextMatrix(nRow, PINFO_COL_DETAIL)) == nKind ? 1 : 2;
}

void DialogVXNETParam::SetCellBackColor(int nRow1, int nCol1, int nRow2, int nCol2, quint32 nColour)
{
    m_pGrid->Select(nRow1, nCol1, nRow2, nCol2);
    m_pGrid->setCellBackColor(nColour);
}

void DialogVXNETParam::SetCellForeColor(int nRow1, int nCol1, int nRow2, int nCol2, quint32 nColour)
{
    m_pGrid->Select(nRow1, nCol1, nRow2, nCol2);
    m_pGrid->setCellForeColor(nColour);
}

// Even reading a colour moves the cursor and drops a selected block. A caller that must keep them
// saves them first and usually turns redraw off meanwhile.
quint32 DialogVXNETParam::GetCellBackColor(int nRow, int nCol)
{
    m_pGrid->Select(nRow, nCol);
    return m_pGrid->CellBackColor();
}

quint32 DialogVXNETParam::GetCellForeColor(int nRow, int nCol)
{
    m_pGrid->Select(nRow, nCol);
    return m_pGrid->CellForeColor();
}

// ---- grid events -----------------------------------------------------------

void DialogVXNETParam::OnBeforeEdit(int nRow, int nCol, bool* pbCancel)
{
    if (nRow < 1 || nCol < 1) {
        *pbCancel = true;
        m_chLastKey = '0';
        return;
    }
    // OnAfterEdit compares the new text with this one and gives it to the command as the value to
    // undo to, so it is taken before the editor can change the cell.
    m_strTextBeforeEdit = m_pGrid->TextMatrix(nRow, nCol);
    const bool bStruct = TestDetailKind(nRow, DETAIL_STRUCT) == 1;
    if (GetCellBackColor(nRow, nCol) == PINFO_CELL_GREY)
        *pbCancel = true;
    // PreTranslateMessage stores the last key before the grid acts on it, so a carriage return
    // here means that Enter is opening the editor. Setting it to '0' uses the key up; otherwise a
    // later edit started with the mouse would be taken for Enter again.
    const bool bEnter = m_chLastKey == '\r';
    switch (nCol) {
    case PINFO_COL_ADDRESS:
        // Eight characters hold the longest address, FFFFFFFF, as the key filter admits
        // hexadecimal digits only.
        m_pGrid->setEditMaxLength(8);
        if (bEnter) {
            *pbCancel = true;
            m_chLastKey = '0';
        }
        break;
    case PINFO_COL_DATATYPE:
        if (bStruct) {
            *pbCancel = true;
            return;
        }
        // Enter is used up but not refused here: the drop-down list is meant to open.
        if (bEnter)
            m_chLastKey = '0';
        break;
    case PINFO_COL_DEFAULT:
        if (bStruct) {
            *pbCancel = true;
            return;
        }
        if (bEnter) {
            *pbCancel = true;
            m_chLastKey = '0';
        }
        break;
    case PINFO_COL_DETAIL:
        // The list will overwrite the cell, and AfterDetailEdit has to know which kind the row
        // gives up.
        m_nPrevDetailKind = ParamDetailKind(m_strTextBeforeEdit);
        break;
    case PINFO_COL_BUTTON:
        // The click does its work here, and the edit is then cancelled so that no editor opens in
        // the button cell.
        OnCellButtonClick(nRow, nCol);
        *pbCancel = true;
        break;
    default:  // columns 3 to 7
        if (bEnter) {
            *pbCancel = true;
            m_chLastKey = '0';
        }
        break;
    }
}

void DialogVXNETParam::OnKeyPressEdit(int /*nRow*/, int nCol, short* pnKeyAscii)
{
    const short key = *pnKeyAscii;
    // A confirmed data type moves on, as a text column's Enter does.
    if (key == 13 && nCol == PINFO_COL_DATATYPE)
        MoveToNextRow();
    // Backspace and Enter pass before the filters below, which know only printable characters and
    // would swallow them.
    if (key == 8 || key == 13)
        return;
    // strchr also finds the terminating zero of the set, so key 0 has to be ruled out first. The
    // upper bound keeps characters beyond ASCII from being cut down to a char that happens to
    // match.
    auto accepts = [key](const char* set) { return key > 0 && key < 128 && std::strchr(set, key) != nullptr; };
    switch (nCol) {
    case PINFO_COL_ADDRESS:
        // A typed c reaches the cell as C. The test below still looks at the original key, which
        // is why it has to admit a to f as well.
        if (key >= 'a' && key <= 'f')
            *pnKeyAscii = static_cast<short>(key - 'a' + 'A');
        if (!accepts("0123456789ABCDEF") && !(key >= 'a' && key <= 'f'))
            *pnKeyAscii = 0;
        break;
    case PINFO_COL_DATATYPE:
        break;
    case PINFO_COL_CATEGORY:
    case PINFO_COL_ENG_UNIT:
        // One-line values: a TAB an input method brings stays out.
        if (IsOneLineRefusedKey(key))
            *pnKeyAscii = 0;
        break;
    case PINFO_COL_MIN_INC:
        if (!accepts("-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
            *pnKeyAscii = 0;
        break;
    case PINFO_COL_DEFAULT:
        // The same set as for the increment but without the point: 1.5 can be typed as an
        // increment and not as a default.
        if (!accepts("-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
            *pnKeyAscii = 0;
        break;
    default:
        break;
    }
}

// Column 9: the questions and the row's objects; *pnDropped when the command
// must keep the row as it was, with the object it gives up.
void DialogVXNETParam::AfterDetailEdit(int nRow, const QString& strNew, qint32* pnDropped, QString* pstrNew)
{
    const qsizetype i = nRow - 1;
    _ST_PARAM_INFO& row = CheckedAt(m_rows.m_arrRows, i);
    const int k0 = m_nPrevDetailKind;
    const int kNew = ParamDetailKind(strNew);
    // The question comes only when a range, enumeration or structure is given up for something
    // else. Range to enumeration asks, and so does structure to blank; blank to range does not,
    // nor does choosing the same kind again.
    const bool bAsk = kNew == DETAIL_STRUCT ? (k0 == DETAIL_RANGE || k0 == DETAIL_ENUM)
                                           : ((k0 == DETAIL_RANGE && kNew != DETAIL_RANGE)
                                              || (k0 == DETAIL_ENUM && kNew != DETAIL_ENUM) || k0 == DETAIL_STRUCT);
    if (bAsk) {
        if (ShowQuestion({}, IDS_PINFO_DETAIL_CHANGE, MB_YESNO | MB_ICONWARNING) != IDYES) {
            // After a No the old text goes back into the cell and into *pstrNew. OnAfterEdit then
            // sees no difference and puts no command into the history.
            m_pGrid->setTextMatrix(nRow, PINFO_COL_DETAIL, m_strTextBeforeEdit);
            *pstrNew = m_strTextBeforeEdit;
            return;
        }
        // The old kind's object goes once the change has executed; the
        // command keeps the row as it was for its undo.
        const bool bHasOld = (k0 == DETAIL_RANGE && row.pRangeDlg) || (k0 == DETAIL_STRUCT && row.pStructDlg)
                          || (k0 == DETAIL_ENUM && row.pEnumDlg);
        if (bHasOld)
            *pnDropped = k0;
    }
    if (kNew == DETAIL_STRUCT) {
        if (!row.pStructDlg)
            row.pStructDlg = std::make_unique<DialogStructSet>(this, static_cast<qint32>(i));
        ShowStructure(nRow, &row);
        return;
    }
    if (kNew == DETAIL_ENUM && !row.pEnumDlg)
        row.pEnumDlg = std::make_unique<DialogEnumSet>(this, static_cast<qint32>(i));
    if (kNew == DETAIL_RANGE && !row.pRangeDlg)
        row.pRangeDlg = std::make_unique<DialogRangeSet>(this, static_cast<qint32>(i));
    ShowPlainRow(nRow, &row);
}

void DialogVXNETParam::OnAfterEdit(int nRow, int nCol)
{
    // The new text is already in the cell when this runs. The rules for the row come first, then
    // the command that makes the edit undoable, and last the cell's refusal mark goes.
    QString strNew = m_pGrid->TextMatrix(nRow, nCol);
    qint32 nDropped = DETAIL_NONE;
    if (nRow >= 1 && nRow - 1 < m_rows.m_arrRows.size()) {
        if (nCol == PINFO_COL_DATATYPE) {
            ApplyDataTypeRule(nRow);
        } else if (nCol == PINFO_COL_DETAIL) {
            AfterDetailEdit(nRow, strNew, &nDropped, &strNew);
            SetButtonPicture(nRow, ParamDetailKind(m_pGrid->TextMatrix(nRow, PINFO_COL_DETAIL)) != DETAIL_NONE);
        }
    }
    // The rules above have moved the cursor, so it returns to the edited column.
    m_pGrid->setCol(nCol);
    m_nPrevDetailKind = DETAIL_NONE;
    // An edit that leaves the text as it was makes no command, so undo has no empty steps.
    if (strNew != m_strTextBeforeEdit) {
        std::unique_ptr<ChgCellCommand> pCommand = MakeCommand<ChgCellCommand>("ChgCellCommand");
        if (pCommand) {
            // The command is given the address of m_nCommandCount, the number OnCancel later uses
            // to discard the dialog's own commands.
            pCommand->SetCellText(m_pGridAccess, nRow, nCol, &m_nCommandCount, strNew, m_strTextBeforeEdit);
            if (nDropped != DETAIL_NONE)
                pCommand->SetParamRow(m_pGridAccess, nRow, &m_nCommandCount, this, _ST_PARAM_INFO());
            // The object of the given-up kind goes now that the command keeps a copy.
            if (CommandManager::GetInstance()->Execute(pCommand.release()) && nDropped != DETAIL_NONE)
                DropDetailObject(CheckedAt(m_rows.m_arrRows, nRow - 1), nDropped);
        }
        ClearEditedMarks(QList<std::pair<int, int>>{{nRow, nCol}});
    }
}

void DialogVXNETParam::OnCellButtonClick(int nRow, int nCol)
{
    if (nCol != PINFO_COL_BUTTON || nRow < 1 || nRow - 1 >= m_rows.m_arrRows.size())
        return;
    _ST_PARAM_INFO& row = m_rows.m_arrRows[nRow - 1];
    // Taken before a dialog runs, since the detail objects are changed in place and their old
    // contents would be gone afterwards.
    const QStringList detailBefore = DetailContents(nRow);
    int nResult = 0;
    CommandManager* pManager = CommandManager::GetInstance();
    // A missing object returns false before the redo history is saved. The method leaves early in
    // that case, and nothing would take the saved history back.
    auto run = [&](auto* pHolder) {
        if (!pHolder)
            return false;
        pManager->SaveRedoHistory();
        nResult = RunDetailDialog(pHolder, this);
        return true;
    };
    bool bRan = false;
    if (TestDetailKind(nRow, DETAIL_STRUCT) == 1 && row.pStructDlg) {
        // The structure window; a member's confirmed dialog inside it clears
        // the history as a confirmed sub-dialog here does.
        pManager->SaveRedoHistory();
        // The callback runs while the structure window is still open. It resets m_bForeignHistory,
        // so the branch for a confirmed result below does not report the main window's changes a
        // second time.
        nResult = RunStructSetDialog(*row.pStructDlg, this, [this, pManager]() {
            if (m_bForeignHistory && pManager->CanUndo() && m_pbParamModified)
                *m_pbParamModified = 1;
            m_bForeignHistory = false;
        });
        bRan = true;
    } else if (TestDetailKind(nRow, DETAIL_ENUM) == 1)
        bRan = run(row.pEnumDlg.get());
    else if (TestDetailKind(nRow, DETAIL_RANGE) == 1)
        bRan = run(row.pRangeDlg.get());
    if (!bRan)
        return;
    if (nResult == IDOK) {
        // The clearing takes the main window's commands too: the document
        // must then count as modified, or their changes could be lost
        // without the save question.
        if (m_bForeignHistory && pManager->CanUndo() && m_pbParamModified)
            *m_pbParamModified = 1;
        m_bForeignHistory = false;
        pManager->ClearUndo();
        pManager->ClearRedo();
        pManager->ClearSavedRedo();
    } else {
        // A cancelled detail dialog gives back the redo steps set aside before it ran.
        pManager->RestoreRedoHistory();
    }
    // Set even if the detail dialog was cancelled. OnCancel then asks before closing, although
    // m_nCommandCount may be zero.
    m_bSubDialogOpened = 1;
    RefreshRows();
    // The detail changed in its dialog is the edit of the detail cell.
    if (DetailContents(nRow) != detailBefore)
        ClearEditedMarks(QList<std::pair<int, int>>{{nRow, PINFO_COL_DETAIL}});
}

// ---- rows ----------------------------------------------------------------

void DialogVXNETParam::OnContextMenu(const QPoint& point)
{
    if (point == QPoint(-1, -1))
        return;
    QMenu menu(this);
    menu.setObjectName(QString::number(IDR_PINFO_POPUP));
    QAction* pAdd = menu.addAction(LoadResourceString(IDS_PINFO_ADD_ROWS));
    // Read before the menu opens, as the mouse moves while the user chooses. OnAddRows looks at
    // these members to tell a click on a row from one beside the rows.
    m_nContextRow = m_pGrid->MouseRow();
    m_nContextCol = m_pGrid->MouseCol();
    const int nRows = m_pGrid->Rows();
    QAction* pDelete = nullptr;
    // Deleting is shown disabled when the grid has only its header, or when the click hit the
    // header row or no cell at all, which gives -1.
    if (nRows < 2 || m_nContextRow == 0 || m_nContextRow == -1 || m_nContextCol == -1) {
        pDelete = menu.addAction(LoadResourceString(IDS_PINFO_DELETE_ROWS_NONE));
        pDelete->setEnabled(false);
    } else {
        pDelete = menu.addAction(LoadResourceString(IDS_PINFO_DELETE_ROWS_ITEM));
    }
    if (m_nContextRow == 0)
        pAdd->setEnabled(false);
    QAction* pChosen = menu.exec(point);
    if (pChosen == pAdd)
        OnAddRows();
    else if (pChosen && pChosen == pDelete)
        OnDeleteRows();
}

void DialogVXNETParam::OnAddRows()
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    // Three cases follow. A click outside the cells appends one row at Rows(). With one row
    // selected, one row is inserted at the cursor's row. With several selected, as many are
    // inserted at the first of them: rows 3 to 5 give three new rows starting at row 3.
    const int nSelected = std::max(r1, r2) - std::min(r1, r2) + 1;
    int nPosition = 0;
    int nCount = 1;
    if (m_nContextCol == -1 || m_nContextRow == -1) {
        nPosition = m_pGrid->Rows();
    } else if (nSelected <= 1) {
        nPosition = m_pGrid->Row();
        if (nPosition <= 0)
            return;
    } else {
        nPosition = std::min(r1, r2);
        nCount = nSelected;
    }
    std::unique_ptr<AddRowCommand> pCommand = MakeCommand<AddRowCommand>("AddRowCommand");
    if (!pCommand)
        return;
    pCommand->m_pGrid = m_pGridAccess;
    pCommand->m_nFirstRow = nPosition;
    pCommand->m_nRowCount = nCount;
    pCommand->m_pCommandCount = &m_nCommandCount;
    pCommand->m_pParamDlg = this;
    CommandManager::GetInstance()->Execute(pCommand.release());
    // The command brings in the grid rows and the records follow here, one for each. Position 3
    // with a count of 2 inserts records 2 and 3. The limit to the current size turns a position
    // past the end into an append.
    for (int k = 0; k < nCount; ++k) {
        const int index = std::min<int>(nPosition - 1 + k, static_cast<int>(m_rows.m_arrRows.size()));
        m_rows.m_arrRows.insert(index, _ST_PARAM_INFO());
        InitParamRow(index);
    }
    if (m_nContextCol > 0)
        m_pGrid->setCol(m_nContextCol);
    RefreshRows();
    RenumberRows();
    // -1 means that no records are waiting to be inserted. Were the row number left here,
    // AfterRedoKey would insert records for the same rows once more.
    m_nAddedFirstRow = -1;
}

void DialogVXNETParam::OnDeleteRows()
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    // Keeps the header out of the range: a selection of rows 0 to 3 deletes rows 1 to 3. With only
    // a header left nLast is 0 and the method returns.
    const int nFirst = std::max(1, std::min(r1, r2));
    const int nLast = std::min(std::max(r1, r2), m_pGrid->Rows() - 1);
    if (nLast <= 0 || nFirst > nLast)
        return;
    // The user is asked only if something would be lost. A row counts as empty when its text
    // columns are empty, it has no data type and no detail. The type is tested apart from the
    // texts because its blank form is a space, which isEmpty() would take for data.
    bool bData = false;
    for (int r = nFirst; r <= nLast && !bData; ++r) {
        for (int c : {1, 3, 4, 5, 6, 7, 8})
            bData = bData || !m_pGrid->TextMatrix(r, c).isEmpty();
        bData = bData || !IsNoType(m_pGrid->TextMatrix(r, PINFO_COL_DATATYPE))
             || ParamDetailKind(m_pGrid->TextMatrix(r, PINFO_COL_DETAIL)) != DETAIL_NONE;
    }
    if (bData && ShowQuestion({RowSpanText(nFirst, nLast)}, IDS_PINFO_DELETE_ROWS, MB_YESNO) != IDYES)
        return;
    const int nCol = m_pGrid->Col();
    std::unique_ptr<DelRowCommand> pCommand = MakeCommand<DelRowCommand>("DelRowCommand");
    if (!pCommand)
        return;
    pCommand->m_pGrid = m_pGridAccess;
    pCommand->m_nFirstRow = nFirst;
    pCommand->m_nLastRow = nLast;
    pCommand->m_pCommandCount = &m_nCommandCount;
    // No record is erased in this method, unlike the insertion in OnAddRows: that is left to the
    // command, which is given the dialog for it.
    pCommand->m_pParamDlg = this;
    CommandManager::GetInstance()->Execute(pCommand.release());
    m_pGrid->setCol(nCol);
    RenumberRows();
}

// The counterpart of the insert loop in OnAddRows for a redone insertion. First row and count come
// from the members here, because selection and mouse position no longer say where the rows belong.
void DialogVXNETParam::FinishRedoInsert()
{
    for (int k = 0; k < m_nAddedRowCount; ++k) {
        const int index = std::min<int>(m_nAddedFirstRow - 1 + k, static_cast<int>(m_rows.m_arrRows.size()));
        m_rows.m_arrRows.insert(index, _ST_PARAM_INFO());
        InitParamRow(index);
    }
    RefreshRows();
    RenumberRows();
    m_nAddedFirstRow = -1;
}

void DialogVXNETParam::MoveToNextRow()
{
    m_pClipboard->MoveToNextRow();
}

bool DialogVXNETParam::IsInDataArea() const
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    // A selection that touches the header row or the number column is not in the data area, even
    // if part of it is.
    return r1 >= 1 && c1 >= 1 && r2 >= 1 && c2 >= 1;
}

bool DialogVXNETParam::PreTranslateMessage(QKeyEvent* pKey)
{
    QWidget* pFocus = QApplication::focusWidget();
    // While the header type, the check box or a button has the focus, keys go on untouched and the
    // grid's last key is not changed.
    for (QWidget* pControl : {static_cast<QWidget*>(m_pHeaderType), static_cast<QWidget*>(m_pAutoSetting),
                              static_cast<QWidget*>(m_pOk), static_cast<QWidget*>(m_pCancel)})
        if (pFocus == pControl)
            return false;
    // Has to be stored before the key is handled, since handling it may open an editor and
    // OnBeforeEdit asks for this key.
    m_chLastKey = LastKeyChar(*pKey);
    return HandleParamGridKey(*this, *pKey);
}

bool DialogVXNETParam::IsEditingCell() const
{
    return m_pGrid->IsEditing();
}

void DialogVXNETParam::BeforeHistoryKey()
{
    // Has to be taken before the undo or redo runs. AfterUndoKey and AfterRedoKey compare it with
    // the rows they find, and empty it.
    m_historyBefore = ShownRows();
}

void DialogVXNETParam::AfterUndoKey()
{
    // The owner rows and the rules come before the comparison. The snapshot was taken from
    // refreshed rows, so the new state must be refreshed too, or cells the rules fill, such as
    // STRUCT, could look edited.
    RenumberRows();
    RefreshRows();
    // A cell the undo changed loses its mark, as an edit's does.
    ClearEditedMarks(std::exchange(m_historyBefore, {}));
}

void DialogVXNETParam::AfterRedoKey()
{
    // The records of redone rows must exist before the rows are renumbered and refreshed;
    // otherwise each later record would be matched with the wrong grid row.
    if (m_nAddedFirstRow != -1)
        FinishRedoInsert();
    RenumberRows();
    RefreshRows();
    ClearEditedMarks(std::exchange(m_historyBefore, {}));
}

bool DialogVXNETParam::OnEnterKey()
{
    // Moving ends an open edit, and the key with it. Otherwise the key goes
    // on to the grid, whose before-edit answer uses it up: the text columns
    // (the cell has moved already) refuse the editor, the data-type and
    // detail columns open their drop-down list and the button column opens
    // the row's detail dialog.
    const bool bWasEditing = m_pGrid->IsEditing();
    // Follows the reading of bWasEditing because it ends the edit, after which IsEditing() would
    // no longer tell.
    MoveToNextRow();
    return bWasEditing;
}

bool DialogVXNETParam::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The filter sits on the application and sees the events of its other windows too.
    // isAncestorOf answers only within one window, so keys typed in a detail dialog opened from
    // here are not taken.
    if (pEvent->type() == QEvent::KeyPress && pWatched->isWidgetType() && isVisible()) {
        auto* pWidget = static_cast<QWidget*>(pWatched);
        // The open list of a cell is a window of its own, yet its keys are the grid's.
        if (pWidget == this || isAncestorOf(pWidget) || m_pGrid->IsEditorList(pWidget)) {
            bool bHandled = false;
            // If the handler throws, bHandled stays false and the key goes on to its widget in the
            // ordinary way.
            Guarded([&]() { bHandled = PreTranslateMessage(static_cast<QKeyEvent*>(pEvent)); });
            if (bHandled)
                return true;
        }
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

// ---- OK and Cancel ----------------------------------------------------------

QString DialogVXNETParam::ReadPlainDataType(int nRow, const _ST_PARAM_INFO& row) const
{
    // Returns the type the row has apart from being a structure: the cell's own text, or the kept
    // type if the cell reads STRUCT.
    const QString type = m_pGrid->TextMatrix(nRow, PINFO_COL_DATATYPE);
    return type == QLatin1String("STRUCT") ? row.strPlainDataType : type;
}

void DialogVXNETParam::ReadGridRow(int nRow, _ST_PARAM_INFO& row) const
{
    // The reverse of KeepHiddenParts: texts and flags are filled from the cells, while the detail
    // objects stay untouched. The flags come from a single kind, so at most one of them is 1.
    row.strPlainDataType = ReadPlainDataType(nRow, row);
    const QString type = m_pGrid->TextMatrix(nRow, PINFO_COL_DATATYPE);
    row.strAddress = m_pGrid->TextMatrix(nRow, PINFO_COL_ADDRESS);
    row.strDataType = IsNoType(type) ? Blank() : type;
    row.strCategory = m_pGrid->TextMatrix(nRow, 3);
    row.strName = m_pGrid->TextMatrix(nRow, 4);
    row.strComment = m_pGrid->TextMatrix(nRow, 5);
    row.strMinInc = m_pGrid->TextMatrix(nRow, PINFO_COL_MIN_INC);
    row.strEngUnit = m_pGrid->TextMatrix(nRow, PINFO_COL_ENG_UNIT);
    row.strDefault = m_pGrid->TextMatrix(nRow, PINFO_COL_DEFAULT);
    const qint32 nKind = ParamDetailKind(m_pGrid->TextMatrix(nRow, PINFO_COL_DETAIL));
    row.nRangeFlag = nKind == DETAIL_RANGE ? 1 : 0;
    row.nStructFlag = nKind == DETAIL_STRUCT ? 1 : 0;
    row.nEnumFlag = nKind == DETAIL_ENUM ? 1 : 0;
    // The bounds are the range object's; the record shows them only to
    // what takes the row away from the grid (a command, the generation).
    const bool bRange = row.nRangeFlag == 1 && row.pRangeDlg;
    // Without a range object, or with another kind chosen, both bounds are emptied so that no old
    // values travel with the row.
    row.strRangeLower = bRange ? row.pRangeDlg->GetLowerBound() : QString();
    row.strRangeUpper = bRange ? row.pRangeDlg->GetUpperBound() : QString();
}

void DialogVXNETParam::ReadRowsFromGrid()
{
    // The list is brought to the grid's length before it is read: six grid rows including the
    // header leave five records. Surplus records go from the end, and missing ones are appended
    // empty.
    const qsizetype nRows = std::max(0, m_pGrid->Rows() - 1);
    while (m_rows.m_arrRows.size() > nRows)
        m_rows.DeleteParamRow(m_rows.m_arrRows.size() - 1);
    while (m_rows.m_arrRows.size() < nRows)
        m_rows.m_arrRows.append(_ST_PARAM_INFO());
    // Only the record's increment is emptied for a type that takes none. The cell keeps its text,
    // so the value is there again if the user goes back to a numeric type.
    for (qsizetype i = 0; i < nRows; ++i) {
        _ST_PARAM_INFO& row = m_rows.m_arrRows[i];
        ReadGridRow(static_cast<int>(i + 1), row);
        // What the generation takes: an increment only for a numeric type.
        if (IsNoType(row.strDataType) || !IsNumericDataType(row.strDataType))
            row.strMinInc.clear();
    }
}

int DialogVXNETParam::CheckParamRows()
{
    const int nRedraw = m_pGrid->Redraw();
    m_pGrid->setRedraw(0);
    // Marks of an earlier refusal go first, so that only those of this check remain. ClearMark
    // leaves white cells behind, and the RefreshRows below greys those that take no value.
    for (int r = 1; r < m_pGrid->Rows(); ++r)
        for (int c = 1; c <= PINFO_COL_DETAIL; ++c)
            ClearMark(r, c);
    m_pGrid->setRedraw(nRedraw);
    RefreshRows();
    ST_PARAM_CHECK_INPUT input;
    // The header type is checked only if the user can set it. isHidden() is asked because
    // OnInitDialog hides the field for the type code without automatic setting.
    input.bHeaderTypeEnabled = m_pHeaderType->isEnabled() && !m_pHeaderType->isHidden();
    input.strHeaderType = m_pHeaderType->text();
    input.fnGridDataType = [this](qint32 index) { return GetGridDataTypeText(index); };
    const ST_PARAM_CHECK_RESULT result = CheckParamRowData(m_rows.m_arrRows, m_rows.m_arrGroups, input, this);
    // Any result other than zero is a pass here, and the method returns 1 for it. On a refusal it
    // returns 0 and OnBnClickedOk stops.
    if (result.nResult != 0) {
        m_pOk->setFocus();
        return 1;
    }
    RefreshRows();
    m_pGrid->setCol(PINFO_COL_BUTTON);
    if (!result.strMessage.isEmpty())
        ShowMessageText(result.strMessage, MB_OK);
    m_pOk->setFocus();
    return 0;
}

// Collects up to three paragraphs: the replacement notice, the automatic members that would go,
// and the structure values left out. If none applies the text is empty, and the caller then skips
// the question.
QString DialogVXNETParam::BuildConfirmationText(int bReplacing, const CMSF_Profile_PartInfo* pMessagePart,
                                                const QStringList& removed, const QStringList& leftOut)
{
    QStringList paragraphs;
    if (bReplacing) {
        QStringList lines;
        // Takes each id from first to last, so the string ids of these lines must stay
        // consecutive.
        for (unsigned id = IDS_PINFO_LAYOUT_LINE_FIRST; id <= IDS_PINFO_LAYOUT_LINE_LAST; ++id)
            lines << LoadResourceString(id);
        paragraphs << LoadResourceString(IDS_PINFO_CONFIRM) + QLatin1Char('\n')
                          + LoadResourceString(IDS_PINFO_CONFIRM_REPLACE) + QStringLiteral("\n\n")
                          + lines.join(QLatin1Char('\n'));
    }
    if (pMessagePart && !removed.isEmpty()) {
        QStringList names;
        for (const QString& label : removed)
            names << QLatin1Char('"') + label + QLatin1Char('"');
        paragraphs << FormatResourceMessage({QLatin1Char('"') + pMessagePart->m_strLabel + QLatin1Char('"'),
                                             names.join(QStringLiteral(", "))},
                                            IDS_PINFO_CONFIRM_AUTO_REMOVED);
    }
    if (!leftOut.isEmpty())
        paragraphs << FormatResourceMessage({leftOut.join(QStringLiteral("; "))}, IDS_PINFO_CONFIRM_STRUCT_LEFT_OUT);
    return paragraphs.join(QStringLiteral("\n\n"));
}

// Lists, for each structure row, the texts still standing in its grey cells, each after its column
// caption. A row with a unit and a default gives one entry with two values divided by a comma; a
// row with none gives no entry.
QStringList DialogVXNETParam::StructRowValuesLeftOut() const
{
    QStringList rows;
    for (int r = 1; r < m_pGrid->Rows(); ++r) {
        if (ParamDetailKind(m_pGrid->TextMatrix(r, PINFO_COL_DETAIL)) != DETAIL_STRUCT)
            continue;
        QStringList values;
        for (const int c : {PINFO_COL_MIN_INC, PINFO_COL_ENG_UNIT, PINFO_COL_DEFAULT}) {
            const QString text = m_pGrid->TextMatrix(r, c);
            if (!text.isEmpty())
                values << m_pGrid->TextMatrix(0, c) + QStringLiteral(" \"") + BoundedDisplayText(text)
                              + QLatin1Char('"');
        }
        if (!values.isEmpty())
            rows << FormatResourceMessage({QString::number(r)}, IDS_GRID_ROW) + QStringLiteral(": ")
                        + values.join(QStringLiteral(", "));
    }
    return rows;
}

// Runs in a fixed order: end the open edit, read the rows, group them, check, test the sequence
// limit, ask, write. Nothing is written before the last step, and each early return leaves the
// dialog open with its rows.
void DialogVXNETParam::OnBnClickedOk()
{
    // The text in an open editor is not yet in its cell. Without this step the last typed value
    // would be missing from what is read and written.
    if (m_pGrid->IsEditing())
        m_pGrid->CommitEdit();
    if (m_pGrid->Rows() <= 1) {
        ShowMessage({}, IDS_PCHK_ALL_EMPTY, MB_OK);
        m_pGrid->setFocus();
        return;
    }
    ReadRowsFromGrid();
    // Groups the rows just read, so it must follow the reading; both the check and the sequence
    // limit use the groups.
    BuildCategoryList(m_rows);
    if (!CheckParamRows())
        return;
    ST_AUTO_SETTING_INPUT autoSetting;
    autoSetting.bTicked = m_pAutoSetting->isChecked() ? 1 : 0;
    // More groups than a command sequence chains: the check would refuse
    // what OK writes, so OK writes nothing and the rows stay to be regrouped.
    QStringList limit;
    if (!CheckSequenceLimit(m_rows, autoSetting.bTicked, &limit)) {
        ShowMessage(limit, IDS_PINFO_SEQUENCE_LIMIT, MB_OK | MB_ICONWARNING);
        // The user regroups the rows next: the grid takes the keys again,
        // at the first row of the first category past the limit.
        const _ST_CATEGORY_INFO& firstOver = m_rows.m_arrGroups.at(PINFO_SEQUENCE_LIMIT);
        // The groups count from 0, so the entry at the limit is the first that does not fit. Its
        // nFirstRow is used directly as a grid row, without adding 1.
        m_pGrid->Select(firstOver.nFirstRow, PINFO_COL_CATEGORY);
        m_pGrid->setFocus();
        return;
    }
    // Unticking automatic setting is the one choice here that removes
    // members the generation does not write again: the question names them,
    // as it names the values of structure rows OK does not write. The
    // question is the same whether or not the rows were read.
    const QStringList removed =
        AutoMembersNotWrittenBack(m_rows.m_pMessageDataPart, m_bReadFromProfile, autoSetting.bTicked);
    const QString question =
        BuildConfirmationText(1, m_rows.m_pMessageDataPart, removed, StructRowValuesLeftOut());
    if (!question.isEmpty() && ShowMessageText(question, MB_OKCANCEL) != IDOK)
        return;

    autoSetting.strHeaderType = m_pHeaderType->text();
    QString error;
    QList<ST_PARAM_JUDGED> judged;
    // The write's attempt runs commands of its own, dropped again when OK
    // is refused, and with them would go what the user may redo: it waits
    // aside meanwhile.
    CommandManager* pManager = CommandManager::GetInstance();
    pManager->SaveRedoHistory();
    if (!WriteParamInfo(m_rows, m_pFrame, m_bReadFromProfile, autoSetting, &error, &judged)) {
        pManager->RestoreRedoHistory();
        // Without judged rows the failure belongs to no cell, so only its text is shown. Otherwise
        // the cells concerned are marked as well. The dialog stays open in both cases.
        if (judged.isEmpty()) {
            ShowMessageText(QString::fromUtf8(kWriteFailedText).arg(error), MB_OK | MB_ICONERROR);
            return;
        }
        ShowJudgedRefusal(judged, error);
        return;
    }
    pManager->ClearSavedRedo();
    while (!m_rows.m_arrRows.isEmpty())
        DeleteParamRow(static_cast<int>(m_rows.m_arrRows.size() - 1));
    if (m_pbParamModified)
        *m_pbParamModified = 1;
    // The commands refer to this dialog and its grid, which are about to go, so none may remain in
    // the history. The main window's own steps go with them.
    CommandManager::GetInstance()->Clear();
    EndDialog(IDOK);
}

void DialogVXNETParam::ShowJudgedRefusal(const QList<ST_PARAM_JUDGED>& judged, const QString& text)
{
    // The cells of each error marked; the first is where the user goes on.
    int nFirstRow = 0;
    int nFirstCol = 0;
    for (const ST_PARAM_JUDGED& one : judged) {
        // Judged rows count from 0 and grid rows from 1. An error without a row or a column cannot
        // be marked and appears in the message only.
        const int nRow = static_cast<int>(one.nRow + 1);
        if (one.nRow < 0 || nRow >= m_pGrid->Rows() || one.nGridColumn < 1)
            continue;
        MarkCell(nRow, one.nGridColumn);
        // Row 0 is the header, so 0 can stand for "no marked cell yet".
        if (nFirstRow == 0) {
            nFirstRow = nRow;
            nFirstCol = one.nGridColumn;
        }
    }
    ShowMessageText(text, MB_OK | MB_ICONWARNING);
    if (nFirstRow > 0) {
        // MarkCell has left the cursor on the last marked cell; it is moved to the first one, so
        // that the user can start there.
        m_pGrid->setRow(nFirstRow);
        m_pGrid->setCol(nFirstCol);
        m_pGrid->setFocus();
    } else {
        m_pOk->setFocus();
    }
}

void DialogVXNETParam::OnCancel()
{
    CommandManager* pManager = CommandManager::GetInstance();
    // With no counted command, no detail dialog opened and no automatic setting touched, there is
    // nothing to lose and the question is skipped. Undone commands may still wait for a redo and
    // are cleared, because they refer to this dialog.
    if (m_nCommandCount == 0 && m_bSubDialogOpened == 0 && m_bAutoSettingChanged == 0) {
        if (pManager->CanRedo())
            pManager->ClearRedo();
        EndDialog(0);
        return;
    }
    if (ShowQuestion({}, IDS_PINFO_CANCEL_QUESTION, MB_YESNO) != IDYES)
        return;
    // Takes back only as many commands as the dialog has counted, so the main window's older steps
    // stay in the history.
    pManager->DiscardRecentCommands(m_nCommandCount);
    m_nCommandCount = 0;
    EndDialog(0);
}

// QDialog calls this for Escape and for the window's close button too, so these ask the same
// question as the Cancel button.
void DialogVXNETParam::reject()
{
    Guarded([this]() { OnCancel(); });
}

// Unticking also empties the header type, and ticking again does not bring it back. The changed
// flag is set either way, so Cancel asks even if the box ends up as it was.
void DialogVXNETParam::OnAutoSettingClicked()
{
    const bool bTicked = m_pAutoSetting->isChecked();
    if (!bTicked)
        m_pHeaderType->clear();
    m_pHeaderType->setEnabled(bTicked);
    m_pHeaderTypeLabel->setEnabled(bTicked);
    m_bAutoSettingChanged = 1;
    update();
}

void DialogVXNETParam::OnHeaderTypeChanged()
{
    // While the dialog is opening, OnInitDialog fills in the profile's header type and this signal
    // fires. The window is not shown yet, so that does not count as a change by the user.
    if (m_bShown)
        m_bAutoSettingChanged = 1;
}

// Keeps the geometry of the first layout. OnSize works from these values each time instead of from
// the last positions, so repeated resizing adds up no error.
void DialogVXNETParam::RecordLayout()
{
    m_sizeClient = size();
    m_rcGrid = m_pGrid->geometry();
    m_rcOk = m_pOk->geometry();
    m_rcCancel = m_pCancel->geometry();
    m_rcAutoSetting = m_pAutoSetting->geometry();
    m_rcHeaderType = m_pHeaderType->geometry();
    m_rcHeaderTypeLabel = m_pHeaderTypeLabel->geometry();
}

void DialogVXNETParam::OnSize()
{
    if (!isVisible() || m_sizeClient.isEmpty())
        return;
    // A window enlarged from 1010 by 440 to 1110 by 490 gives dx 100 and dy 50. OK then moves from
    // (832, 402) to (932, 452), and the grid grows from 994 by 384 to 1094 by 434. For a very
    // small window the grid size stops at 0 instead of going negative.
    const int dx = width() - m_sizeClient.width();
    const int dy = height() - m_sizeClient.height();
    // OK and Cancel keep their distance to the right and bottom edges.
    m_pOk->move(m_rcOk.topLeft() + QPoint(dx, dy));
    m_pCancel->move(m_rcCancel.topLeft() + QPoint(dx, dy));
    // The automatic-setting controls keep their left place and their
    // distance to the bottom edge.
    m_pAutoSetting->move(m_rcAutoSetting.topLeft() + QPoint(0, dy));
    m_pHeaderType->move(m_rcHeaderType.topLeft() + QPoint(0, dy));
    m_pHeaderTypeLabel->move(m_rcHeaderTypeLabel.topLeft() + QPoint(0, dy));
    // The grid keeps its corner and its right and bottom margins.
    m_pGrid->resize(std::max(0, m_rcGrid.width() + dx), std::max(0, m_rcGrid.height() + dy));
    update();
}

void DialogVXNETParam::resizeEvent(QResizeEvent* pEvent)
{
    QDialog::resizeEvent(pEvent);
    OnSize();
}

void DialogVXNETParam::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    // From here on a change of the header type counts as the user's.
    m_bShown = 1;
}

void DialogVXNETParam::hideEvent(QHideEvent* pEvent)
{
    QDialog::hideEvent(pEvent);
    m_bShown = 0;
}

// The entry point for callers: the dialog lives on the stack for exactly one modal run. The result
// is DoModal's, so IDOK means that the profile was written; pbParamModified may also be set when
// the run ends otherwise.
int RunParamInfoEditor(quint32 dwTypeCode, IEditorFrame* pFrame, int* pbParamModified)
{
    DialogVXNETParam dialog(dwTypeCode, pFrame, pbParamModified);
    return dialog.DoModal();
}

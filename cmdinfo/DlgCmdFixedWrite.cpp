/*
 * Edits one fixed-write command: its data words in a grid, its first address in a line edit above
 * the grid. The address belongs to the first data row, so FillGrid loads it from there and
 * ChangeEditValue writes it back as a recorded event. Typing passes through OnChangeFirstAddress,
 * while Enter or leaving the field runs OnKillFocusFirstAddress, which records a changed text. Two
 * strings steer this: m_strFirstAddr follows the field, m_strLastFirstAddr holds the text last
 * loaded or recorded, and only a difference between them leads to a new event.
 */
#include "cmdinfo/DlgCmdFixedWrite.h"

#include "cmdinfo/ChkBaseCmd.h"
#include "cmdinfo/CmdAdapter.h"
#include "cmdinfo/DlgCmdInfo.h"
#include "cmdinfo/DlgCmdReadWrite.h"
#include "core/EventGuard.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

constexpr int DEFAULT_WORDS = 8;
constexpr int VALUE_LENGTH = 4;
constexpr int FIRST_ADDRESS_LENGTH = 8;
constexpr int COLUMN_FIRST_ADDRESS = 2;
// The value field of a detail row, painted in grid column 2.
constexpr int DETAIL_VALUE_FIELD = 12;

}  // namespace

CDlgCmdFixedWrite::CDlgCmdFixedWrite()
    : CDlgCmdDataRows(362, 2, DEFAULT_WORDS, 3, IDS_FW_CAPTION, QStringLiteral("0"))
{
    const QSize size(420, 420);
    resize(size);
    m_pGridWidget = new CGrid(this);
    m_pGridWidget->setGeometry(10, 44, size.width() - 20, size.height() - 90);
    auto* pLabel = new QLabel(QStringLiteral("First address:"), this);
    pLabel->setGeometry(10, 10, 90, 24);
    m_pFirstAddr = new CEditFirstAddr(this);
    m_pFirstAddr->setGeometry(100, 10, 90, 24);
    RegisterControl(IDC_CMD_FIRST_ADDRESS, m_pFirstAddr);
    AddCmdDialogButtons(this, size);
    m_pFirstAddr->installEventFilter(this);
    connect(m_pFirstAddr, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { OnChangeFirstAddress(); }); });
}

CDlgCmdFixedWrite::~CDlgCmdFixedWrite()
{
    // The edit is a child widget, destroyed by the Qt base class after this body has run. Without
    // the filter its late focus events no longer come to this dialog.
    m_pFirstAddr->removeEventFilter(this);
    CDlgBaseCmd::SetRows(nullptr);
}

int CDlgCmdFixedWrite::OnInitDialog()
{
    const int result = CDlgBaseCmd::OnInitDialog();
    setSizeGripEnabled(true);
    // The data row is part of every snapshot, so undo brings the first
    // address back as in the read/write dialog.
    if (m_pHolder)
        GetOriginator().Bind(RowArray(), &m_pHolder->GetRows(), this);
    m_pFirstAddr->setMaxLength(FIRST_ADDRESS_LENGTH);
    // The baseline for OnKillFocusFirstAddress: a field left untouched compares equal and records
    // nothing.
    m_strLastFirstAddr = m_strFirstAddr;
    return result;
}

void CDlgCmdFixedWrite::InitNewDetail(CDataCmdDetail* pDetail) const
{
    pDetail->SetDialogVariant(m_nCmdKind);
    pDetail->SetText(0, QStringLiteral("WORD"));
    pDetail->SetDataTypeEditable(0);
}

// The row comes back already set up by InitNewDetail, so an added line starts as WORD with its
// type locked, not blank.
CDataBaseCmd* CDlgCmdFixedWrite::NewRow() const
{
    auto* pDetail = new CDataCmdDetail;
    InitNewDetail(pDetail);
    return pDetail;
}

void CDlgCmdFixedWrite::SetupGrid()
{
    // Must come first: InitGridSize and SetupColumnStyles work through GetGrid() and do nothing
    // while it is null.
    SetGrid(m_pGridWidget);
    connect(m_pGridWidget, &CGrid::KeyPressEdit, this,
            [](int row, int column, short* pnKey) { RunGuarded([&] { OnKeyPressEdit(row, column, pnKey); }); });
    connect(m_pGridWidget, &CGrid::KeyDownEdit, this,
            [](int row, int column, short* pnKey, short shift) {
                RunGuarded([&] { OnKeyDownEdit(row, column, pnKey, shift); });
            });
    InitGridSize();
    m_pGridWidget->setEditable(CGrid::eEditKeyboardMouse);
    SetupColumnStyles();
    SetColumnWidths(LoadResourceString(IDS_FW_WIDTHS));
    m_pGridWidget->setAllowUserResizing(CGrid::eResizeBoth);
    m_pGridWidget->setCol(1);
}

void CDlgCmdFixedWrite::InitGridSize()
{
    CDlgBaseCmd::InitGridSize();
    CGrid* pGrid = GetGrid();
    if (!pGrid)
        return;
    // Every column gets the same text in row 0, so that the merging set up below shows it as one
    // heading over the captions of row 1.
    for (int column = 1; column < pGrid->Cols(); ++column)
        pGrid->setTextMatrix(0, column, LoadResourceString(IDS_CMD_ARGUMENTS_HEAD));
    SetCmdHeaderRow(pGrid, 1, {IDS_CMD_HEAD_DATA_TYPE, IDS_FW_HEAD_VALUE});
    SetupCmdTwoHeaderRows(pGrid);
    SetCmdColumnAlignments(pGrid, {CGrid::eAlignLeftCenter, CGrid::eAlignRightCenter});
}

void CDlgCmdFixedWrite::FillGrid()
{
    CDlgBaseCmd::FillGrid();
    CDataBaseCmd* pData = FirstDataRow();
    // Both strings are set before the field, because setText emits textChanged when the text
    // differs and the handler then finds them current. Without a data row the address is empty.
    m_strFirstAddr = m_strLastFirstAddr = pData ? pData->GetText(1) : QString();
    m_pFirstAddr->setText(m_strFirstAddr);
}

void CDlgCmdFixedWrite::SetupDataTypeColumn()
{
    CGrid* pGrid = GetGrid();
    if (!pGrid)
        return;
    pGrid->setColPickList(1, GetDataTypeList());
    ShadeColumn(1);
}

void CDlgCmdFixedWrite::SetupColumnStyles()
{
    SetupDataTypeColumn();
}

void CDlgCmdFixedWrite::OnBeforeEdit(int gridRow, int column, bool* pbCancel)
{
    CDlgBaseCmd::OnBeforeEdit(gridRow, column, pbCancel);
    // Set at the start of each edit, since the limit belongs to the grid and not to the cell. Four
    // hexadecimal digits hold one word, up to FFFF.
    if (!*pbCancel && GetGrid())
        GetGrid()->setEditMaxLength(column == 2 ? VALUE_LENGTH : 0);
}

void CDlgCmdFixedWrite::OnKeyPressEdit(int, int column, short* pnKey)
{
    if (column == 2)
        FilterCmdHexKey(pnKey);
}

void CDlgCmdFixedWrite::OnKeyDownEdit(int, int column, short* pnKey, short shift)
{
    // IsEnterKey gets a copy, so whatever it writes there does not reach the grid; only the zero
    // below does.
    int key = *pnKey;
    if (column == 2 && CDlgBaseCmd::IsEnterKey(&key, shift, 1))
        *pnKey = 0;
}

QString CDlgCmdFixedWrite::GetConfirmationText(const ST_CMD_SELECTION&, int)
{
    return FormatResourceMessage({LoadResourceString(IDS_CMD_LINES_WORD)}, IDS_RW_DELETE_LINES);
}

CChkBaseCmd* CDlgCmdFixedWrite::CreateChecker() const
{
    return new CChkCmdFixedWrite;
}

// Changes the columns in place and leaves the rows alone: columns 12 and 0 become 1 and 0.
void CDlgCmdFixedWrite::AdjustErrorCells(QList<int>*, QList<int>* pColumns)
{
    // Only the value field has a column here.
    for (int& column : *pColumns)
        if (column == DETAIL_VALUE_FIELD)
            column = 1;
}

int CDlgCmdFixedWrite::ChangeEditValue(const QString& text, int column)
{
    if (!m_pHolder)
        return 0;
    return Record(new CEvntCmdChgEdit(&GetOriginator(), this, &m_pHolder->GetRows(), 0, column, text));
}

void CDlgCmdFixedWrite::OnChangeFirstAddress()
{
    FilterEditText(IDC_CMD_FIRST_ADDRESS, &m_strFirstAddr, CMD_FIRST_ADDRESS_CHARS);
}

void CDlgCmdFixedWrite::OnKillFocusFirstAddress()
{
    m_strFirstAddr = m_pFirstAddr->text();
    if (m_strFirstAddr != m_strLastFirstAddr) {
        // A copy, so that the text remembered below is the one passed on, even if recording
        // changes m_strFirstAddr. When recording fails, the last text stays as it was and the next
        // leave tries again.
        const QString text = m_strFirstAddr;
        if (ChangeEditValue(text, COLUMN_FIRST_ADDRESS) == 1) {
            m_bEditFlag = 1;
            m_strLastFirstAddr = text;
            ClearFieldMark(IDC_CMD_FIRST_ADDRESS);
        }
    }
    // After Enter this takes the focus from the edit, whose FocusOut runs this method again. The
    // last text is already updated by then, so a change from 100 to 200 is recorded once.
    m_pGridWidget->setFocus();
}

bool CDlgCmdFixedWrite::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched != m_pFirstAddr)
        return CDlgBaseCmd::eventFilter(pWatched, pEvent);
    if (pEvent->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(pEvent)->reason();
        // Switching to another window or opening a popup menu does not end the edit, as the focus
        // comes back to the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            RunGuarded([this] { OnKillFocusFirstAddress(); });
    } else if (pEvent->type() == QEvent::KeyPress) {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter) {
            RunGuarded([this] { OnKillFocusFirstAddress(); });
            // Enter is used up here, so neither the edit nor the dialog acts on it.
            return true;
        }
    }
    return CDlgBaseCmd::eventFilter(pWatched, pEvent);
}

void CDlgCmdFixedWrite::OnSize()
{
    CDlgBaseCmd::OnSize();
    update();
}

bool CDlgCmdFixedWrite::OnGetMinMaxInfo(QSize* pMinimum) const
{
    return GetCmdDialogMinSize(this, IDS_FW_MIN_SIZE, pMinimum);
}

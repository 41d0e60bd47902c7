/*
 * Runs the dialog that edits a command's address fields and its grid of argument details. Typing
 * in the two edit boxes only filters characters; a value is recorded when focus leaves the box or
 * Enter is pressed, through ChangeEditValue, and the m_strLast... strings keep the last accepted
 * text to compare with. In the grid, column 6 chooses the kind of sub-data and column 7 opens the
 * dialog for it through OnCellAction. The flag m_bInAction is shared by OnCellAction and the
 * address count handler, so neither runs inside the other.
 */
#include "cmdinfo/DlgCmdReadWrite.h"

#include "cmdinfo/CmdInfoJudge.h"

#include "cmdinfo/ChkBaseCmd.h"
#include "cmdinfo/CmdAdapter.h"
#include "cmdinfo/CmdValueType.h"
#include "cmdinfo/DlgCmdAddrSet.h"
#include "cmdinfo/DlgCmdEnumSet.h"
#include "cmdinfo/DlgCmdInfo.h"
#include "cmdinfo/DlgCmdRangeSet.h"
#include "cmdinfo/DlgCmdStructSet.h"
#include "core/EventGuard.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/Picture.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

const QString CMD_FIRST_ADDRESS_CHARS = QStringLiteral("0123456789ABCDEF");
const QString CMD_ADDRESS_COUNT_CHARS = QStringLiteral("0123456789");

namespace {

constexpr int DEFAULT_DETAILS = 8;
constexpr int FIRST_ADDRESS_LENGTH = 8;
constexpr int ADDRESS_COUNT_LENGTH = 3;
// One more than the largest UINT16 value, 65535, so that no count that parses can equal it.
constexpr quint32 ABOVE_MAX_COUNT = 0x10000;

// Sub-data kinds of the argument grid.
constexpr int SUBDLG_ADDRESSES = 4;
constexpr int SUBDLG_ENUM = 5;
constexpr int SUBDLG_STRUCT = 6;

// The edit-box columns of the data row.
constexpr int COLUMN_FIRST_ADDRESS = 2;
constexpr int COLUMN_ADDRESS_COUNT = 3;

int IsOneCell(const ST_CMD_SELECTION& s)
{
    return s.nRow1 == s.nRow2 && s.nCol1 == s.nCol2;
}

}  // namespace

void CEditFirstAddr::contextMenuEvent(QContextMenuEvent* pEvent)
{
    // Accepting the event without calling QLineEdit shows no menu and keeps Qt from passing the
    // event on to the parent.
    pEvent->accept();
}

void CEditAddrCount::contextMenuEvent(QContextMenuEvent* pEvent)
{
    pEvent->accept();
}

CDlgCmdReadWrite::CDlgCmdReadWrite()
    : CDlgCmdDataRows(361, 2, DEFAULT_DETAILS, 8, IDS_RW_CAPTION, QStringLiteral("1"))
{
    const QSize size(820, 460);
    resize(size);
    m_pGridWidget = new CGrid(this);
    m_pGridWidget->setGeometry(10, 10, size.width() - 20, size.height() - 96);
    const int y = size.height() - 76;
    auto* pFirstLabel = new QLabel(QStringLiteral("First address:"), this);
    pFirstLabel->setGeometry(10, y, 90, 24);
    m_pFirstAddr = new CEditFirstAddr(this);
    m_pFirstAddr->setGeometry(100, y, 90, 24);
    auto* pCountLabel = new QLabel(QStringLiteral("Number of addresses:"), this);
    pCountLabel->setGeometry(210, y, 135, 24);
    m_pAddrCount = new CEditAddrCount(this);
    m_pAddrCount->setGeometry(345, y, 50, 24);
    auto* pHint = new QLabel(QStringLiteral("(1 to 480)"), this);
    pHint->setGeometry(400, y, 70, 24);
    m_pAddressSet = new QPushButton(QStringLiteral("Addresses..."), this);
    m_pAddressSet->setGeometry(480, y - 1, 110, 26);
    m_pAddressSet->setAutoDefault(false);
    // SaveLayout and OnSize find these widgets by number through GetControl, so a control left
    // unregistered would not move with the window.
    RegisterControl(IDC_RW_FIRST_ADDRESS_LABEL, pFirstLabel);
    RegisterControl(IDC_CMD_FIRST_ADDRESS, m_pFirstAddr);
    RegisterControl(IDC_RW_ADDRESS_COUNT_LABEL, pCountLabel);
    RegisterControl(IDC_CMD_ADDRESS_COUNT, m_pAddrCount);
    RegisterControl(IDC_RW_ADDRESS_SET, m_pAddressSet);
    RegisterControl(IDC_RW_ADDRESS_COUNT_HINT, pHint);
    // This has to come before the GetControl calls for IDOK and IDCANCEL below, which use the
    // returned buttons at once.
    AddCmdDialogButtons(this, size);
    setTabOrder(m_pFirstAddr, m_pAddrCount);
    setTabOrder(m_pAddrCount, m_pAddressSet);

    // The filters bring focus loss and key presses of the boxes and buttons to eventFilter, where
    // edited values are applied and the arrow keys are handled.
    m_pFirstAddr->installEventFilter(this);
    m_pAddrCount->installEventFilter(this);
    connect(m_pFirstAddr, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { OnChangeFirstAddress(); }); });
    connect(m_pAddrCount, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { OnChangeAddressCount(); }); });
    connect(m_pAddressSet, &QPushButton::clicked, this, [this] { RunGuarded([this] { OnAddressSet(); }); });
    m_pAddressSet->installEventFilter(this);
    GetControl(IDOK)->installEventFilter(this);
    GetControl(IDCANCEL)->installEventFilter(this);
}

CDlgCmdReadWrite::~CDlgCmdReadWrite()
{
    // Nothing of the dialog may run while its controls go; the base must
    // not reach the grid copy once it is gone.
    m_pFirstAddr->removeEventFilter(this);
    m_pAddrCount->removeEventFilter(this);
    for (QWidget* pButton : {static_cast<QWidget*>(m_pAddressSet), GetControl(IDOK), GetControl(IDCANCEL)})
        pButton->removeEventFilter(this);
    CDlgBaseCmd::SetRows(nullptr);
}

int CDlgCmdReadWrite::OnInitDialog()
{
    const int result = CDlgBaseCmd::OnInitDialog();
    setSizeGripEnabled(true);
    // Every snapshot holds the data row too, so undo brings the address
    // fields back with the grid.
    if (m_pHolder)
        GetOriginator().Bind(RowArray(), &m_pHolder->GetRows(), this);
    // Length alone does not keep the count in range: three digits reach 999, so
    // OnKillFocusAddressCount still tests the value.
    m_pFirstAddr->setMaxLength(FIRST_ADDRESS_LENGTH);
    m_pAddrCount->setMaxLength(ADDRESS_COUNT_LENGTH);
    UpdateAddressSetButton();
    m_strLastFirstAddr = m_strFirstAddr;
    m_strLastAddrCount = m_strAddrCount;
    return result;
}

CDataBaseCmd* CDlgCmdReadWrite::NewRow() const
{
    // A new row carries the command kind of this dialog from the start.
    auto* pDetail = new CDataCmdDetail;
    pDetail->SetDialogVariant(m_nCmdKind);
    return pDetail;
}

// ---------------------------------------------------------------- grid

void CDlgCmdReadWrite::SetupGrid()
{
    SetGrid(m_pGridWidget);
    connect(m_pGridWidget, &CGrid::CellButtonClick, this,
            [this](int row, int column) { RunGuarded([&] { OnCellAction(row, column); }); });
    connect(m_pGridWidget, &CGrid::KeyDown, this,
            [this](short* pnKey, short shift) { RunGuarded([&] { OnGridKey(pnKey, shift); }); });
    connect(m_pGridWidget, &CGrid::KeyPressEdit, this,
            [this](int row, int column, short* pnKey) { RunGuarded([&] { OnKeyPressEdit(row, column, pnKey); }); });
    connect(m_pGridWidget, &CGrid::KeyDownEdit, this,
            [this](int row, int column, short* pnKey, short shift) {
                RunGuarded([&] { OnKeyDownEdit(row, column, pnKey, shift); });
            });
    // Picture 0 marks a button cell with sub-data to open, 1 a button cell without, and 2 the
    // drop-down cells. They are set before SetupColumnStyles, which already places picture 2.
    SetPicture(0, GetPictureFromBitmap(IDB_CELL_BUTTON_ACTIVE));
    SetPicture(1, GetPictureFromBitmap(IDB_CELL_BUTTON_IDLE));
    SetPicture(2, GetPictureFromBitmap(IDB_CELL_DROPDOWN));
    InitGridSize();
    SetupColumnStyles();
    m_pGridWidget->setEditable(CGrid::eEditKeyboardMouse);
    SetColumnWidths(LoadResourceString(IDS_RW_WIDTHS));
    m_pGridWidget->setAllowUserResizing(CGrid::eResizeBoth);
    m_pGridWidget->setCol(1);
}

void CDlgCmdReadWrite::InitGridSize()
{
    CDlgBaseCmd::InitGridSize();
    CGrid* pGrid = GetGrid();
    if (!pGrid)
        return;
    for (int column = 1; column < pGrid->Cols(); ++column)
        pGrid->setTextMatrix(0, column, LoadResourceString(IDS_CMD_ARGUMENTS_HEAD));
    // Headings start at column 1, so the data type is column 1 and the minimum increment column 4.
    // Columns 6 and 7 share one heading because the choice of sub-data and its button belong
    // together.
    SetCmdHeaderRow(pGrid, 1,
                    {IDS_CMD_HEAD_DATA_TYPE, IDS_RW_HEAD_NAME, IDS_CMD_HEAD_COMMENT, IDS_CMD_HEAD_MIN_INC,
                     IDS_CMD_HEAD_ENG_UNIT, IDS_CMD_SUBDATA_HEAD, IDS_CMD_SUBDATA_HEAD});
    SetupCmdTwoHeaderRows(pGrid);
    SetCmdColumnAlignments(pGrid, {CGrid::eAlignLeftCenter, CGrid::eAlignLeftCenter, CGrid::eAlignLeftCenter,
                                   CGrid::eAlignRightCenter, CGrid::eAlignLeftCenter, CGrid::eAlignLeftCenter,
                                   CGrid::eAlignLeftCenter});
}

// The text and its last accepted copy are set together and before setText, which fires textChanged
// when the text differs. A later focus loss then finds nothing to record. Without a data row the
// address is empty and the count is "0".
void CDlgCmdReadWrite::FillGrid()
{
    CDlgBaseCmd::FillGrid();
    if (CDataBaseCmd* pData = FirstDataRow()) {
        m_strFirstAddr = m_strLastFirstAddr = pData->GetText(1);
        m_strAddrCount = m_strLastAddrCount = pData->GetText(2);
    } else {
        m_strFirstAddr = m_strLastFirstAddr = QString();
        m_strAddrCount = m_strLastAddrCount = QStringLiteral("0");
    }
    m_pFirstAddr->setText(m_strFirstAddr);
    m_pAddrCount->setText(m_strAddrCount);
    UpdateAddressSetButton();
}

void CDlgCmdReadWrite::FillRow(int gridRow)
{
    CDlgBaseCmd::FillRow(gridRow);
    DecorateRow(gridRow);
}

void CDlgCmdReadWrite::DecorateRow(int gridRow)
{
    ShadeIfStruct(gridRow, 1);
    ShadeIfRawType(gridRow, 1, 4);
    ShadeIfStructType(gridRow, 1, 5);
    CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
    if (!pAdapter)
        return;
    // The position of the 1 among the last three arguments picks the choice asked for: first
    // structure, second enumeration, third range. The same pattern is used wherever column 6 is
    // tested.
    const int bRange = pAdapter->GetChoiceFlag(6, 0, 0, 1);
    const int bStruct = pAdapter->GetChoiceFlag(6, 1, 0, 0);
    const int bEnum = pAdapter->GetChoiceFlag(6, 0, 1, 0);
    SetSubDataPicture(gridRow, bRange, bStruct, bEnum);
}

void CDlgCmdReadWrite::SetSubDataPicture(int gridRow, int bRange, int bStruct, int bEnum)
{
    SetCellPictureAt(gridRow, 7, bRange || bStruct || bEnum ? 0 : 1, CGrid::eAlignCenterCenter);
}

void CDlgCmdReadWrite::SetupSubDataKindColumn()
{
    // Built once, on the first call, and reused by later dialogs. The leading blank entry lets the
    // user choose no sub-data.
    static const QString s_list = QStringLiteral(" |") + LoadResourceString(IDS_CHOICE_RANGE_ENTRY) + u'|'
                                  + LoadResourceString(IDS_CHOICE_STRUCT_ENTRY) + u'|'
                                  + LoadResourceString(IDS_CHOICE_ENUM_ENTRY);
    CGrid* pGrid = GetGrid();
    if (!pGrid)
        return;
    pGrid->setColPickList(6, s_list);
    for (int line = pGrid->FixedRows(); line < pGrid->Rows(); ++line)
        SetCellPictureAt(line, 6, 2, CGrid::eAlignRightCenter);
}

void CDlgCmdReadWrite::SetupColumnStyles()
{
    SetDataTypeColumn(1);
    SetupSubDataKindColumn();
    SetButtonColumn(7);
}

void CDlgCmdReadWrite::OnBeforeEdit(int gridRow, int column, bool* pbCancel)
{
    CDlgBaseCmd::OnBeforeEdit(gridRow, column, pbCancel);
    if (*pbCancel || !GetGrid())
        return;
    // Column 7 is a button, so typing into it is refused. The free text columns 2, 3 and 5 get the
    // cell text limit, the others pass 0.
    if (column == 7)
        *pbCancel = true;
    else
        GetGrid()->setEditMaxLength(column == 2 || column == 3 || column == 5 ? MAX_CELL_TEXT : 0);
}

void CDlgCmdReadWrite::OnKeyPressEdit(int, int column, short* pnKey)
{
    if (column != 4 || CDlgBaseCmd::IsBackspaceKey(*pnKey))
        return;
    // Column 4 takes only the digits 0 and 1 and the point, so "0.01" can be typed while a 5 is
    // dropped by zeroing the key.
    const int c = *pnKey;
    if (!CDlgBaseCmd::IsPrintableKey(c) || (c != '0' && c != '1' && c != '.'))
        *pnKey = 0;
}

void CDlgCmdReadWrite::OnKeyDownEdit(int, int column, short* pnKey, short shift)
{
    if (column != 4 && column != 5)
        return;
    int key = *pnKey;
    if (CDlgBaseCmd::IsEnterKey(&key, shift, 1))
        *pnKey = 0;
}

void CDlgCmdReadWrite::OnGridKey(short* pnKey, short)
{
    CGrid* pGrid = GetGrid();
    if (!pGrid || pGrid->IsEditing() || *pnKey != ' ')
        return;
    // Space on the button column does what a click on the button does. While a cell is being
    // edited the test above leaves the key alone, so that a blank can be typed.
    const ST_CMD_SELECTION s = GetGridSelection();
    if (s.nCol1 != 7)
        return;
    *pnKey = 0;
    OnCellAction(s.nRow1, 7);
}

// ---------------------------------------------------------------- sub-data

int CDlgCmdReadWrite::IsEnterPassThrough(const ST_CMD_SELECTION& selection) const
{
    if (!IsOneCell(selection))
        return 0;
    if (selection.nCol1 == 6)
        return 1;
    if (selection.nCol1 != 1)
        return 0;
    CAdptBaseCmd* pAdapter = GetRowAdapter(selection.nRow1);
    // In the data type column only a row with the structure choice answers 0; a row without an
    // adapter counts as having no structure.
    return !pAdapter || !pAdapter->GetChoiceFlag(6, 1, 0, 0);
}

int CDlgCmdReadWrite::IsActionCell(const ST_CMD_SELECTION& selection) const
{
    if (!IsOneCell(selection) || selection.nCol1 != 7)
        return 0;
    CAdptBaseCmd* pAdapter = GetRowAdapter(selection.nRow1);
    return pAdapter
           && (pAdapter->GetChoiceFlag(6, 0, 0, 1) || pAdapter->GetChoiceFlag(6, 1, 0, 0)
               || pAdapter->GetChoiceFlag(6, 0, 1, 0));
}

void CDlgCmdReadWrite::OnCellAction(int gridRow, int column)
{
    // The flag stops a second action from starting while a sub-dialog is open. It also makes
    // OnKillFocusAddressCount return at once if the count box loses focus meanwhile. The rollback
    // object resets it on every way out.
    if (m_bInAction || column != 7)
        return;
    QScopedValueRollback<int> guard(m_bInAction, 1);
    CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
    if (!pAdapter)
        return;
    // Kind 0 means that no sub-data is chosen, and then no dialog opens.
    int kind = 0;
    if (pAdapter->GetChoiceFlag(6, 1, 0, 0))
        kind = SUBDLG_STRUCT;
    else if (pAdapter->GetChoiceFlag(6, 0, 1, 0))
        kind = SUBDLG_ENUM;
    else if (pAdapter->GetChoiceFlag(6, 0, 0, 1))
        kind = CMD_SUBDLG_RANGE;
    if (kind == 0)
        return;
    // The caption part is needed only while the sub-dialog is open, so each push must be matched
    // by the pop below.
    PushCaptionPart(gridRow, 2);
    // The framework keeps its own sub-data flag: any accepted sub-dialog
    // counts as a change, whatever the take-over reports.
    OpenSubDialog(gridRow, GetSubDataState(kind), kind, GetRows());
    PopCaptionPart();
}

int CDlgCmdReadWrite::GetSubDataState(int kind) const
{
    return kind == SUBDLG_ENUM || kind == SUBDLG_ADDRESSES ? 1 : 0;
}

CDlgBaseCmd* CDlgCmdReadWrite::CreateSubDialog(int kind)
{
    // Each call makes a new dialog, and an unknown kind gives null. The kinds are the ones set in
    // OnCellAction, plus the address list opened by OnAddressSet.
    switch (kind) {
    case SUBDLG_STRUCT: return new CDlgCmdStructSet;
    case SUBDLG_ENUM: return new CDlgCmdEnumSet;
    case CMD_SUBDLG_RANGE: return new CDlgCmdRangeSet;
    case SUBDLG_ADDRESSES: return new CDlgCmdAddrSet;
    default: return nullptr;
    }
}

void CDlgCmdReadWrite::OnBeforeSubDialog(int gridRow, CDlgBaseCmd* pSubDialog)
{
    CAdptBaseCmd* pAdapter = GetRowAdapter(gridRow);
    // Cell 1 is the data type. The range dialog hands this text on to its checker, so it must be
    // set before that dialog checks its bounds.
    pSubDialog->SetSubTitle(pAdapter ? pAdapter->GetCell(1) : QString());
}

// ---------------------------------------------------------------- questions and check

int CDlgCmdReadWrite::NeedsConfirmation(const ST_CMD_SELECTION& selection, int bDeletion)
{
    // Only column 6 decides whether sub-data is lost, so a selection that leaves it out needs no
    // question.
    if (!IsColumnInSelection(6, selection) || !GetGrid())
        return 0;
    for (int line = selection.nRow1; line <= selection.nRow2; ++line) {
        CAdptBaseCmd* pAdapter = GetRowAdapter(line);
        if (!pAdapter)
            continue;
        const bool bSubData = pAdapter->GetChoiceFlag(6, 0, 0, 1) || pAdapter->GetChoiceFlag(6, 1, 0, 0)
                              || pAdapter->GetChoiceFlag(6, 0, 1, 0);
        if (!bSubData)
            continue;
        // The grid may already show the new choice while the adapter still holds the old one.
        // Changing a row from structure to range therefore asks, and choosing structure again does
        // not. A deletion asks for any row with sub-data.
        if (bDeletion || GetGrid()->TextMatrix(line, 6) != pAdapter->GetCell(6))
            return 1;
    }
    return 0;
}

QString CDlgCmdReadWrite::GetConfirmationText(const ST_CMD_SELECTION&, int bDeletion)
{
    if (bDeletion)
        return FormatResourceMessage({LoadResourceString(IDS_CMD_LINES_WORD)}, IDS_RW_DELETE_LINES);
    return LoadResourceString(IDS_CMD_DELETE_CELLS);
}

CChkBaseCmd* CDlgCmdReadWrite::CreateChecker() const
{
    return new CChkCmdReadWrite;
}

void CDlgCmdReadWrite::AdjustErrorCells(QList<int>*, QList<int>* pColumns)
{
    // Higher field numbers have no column of their own here. The bounds of a range, fields 6 and 7
    // of a detail row, both become 5.
    for (int& column : *pColumns)
        column = std::min(column, 5);
}

// Returns 1 when the fields pass. The check reads the data row in m_pHolder and not the edit
// boxes, so typed text counts only once it has been recorded.
int CDlgCmdReadWrite::CheckAddressFields()
{
    CChkCmdReadWrite checker;
    if (checker.CheckAddressFields(m_pHolder, 0))
        return 1;
    QString message;
    checker.GetMessage(&message);
    ShowMessageText(message, MB_OK | MB_ICONINFORMATION);
    return 0;
}

// ---------------------------------------------------------------- edit boxes

void CDlgCmdReadWrite::UpdateAddressSetButton()
{
    m_pAddressSet->setEnabled(CCmdInfoDataType::GetInstance().ParseValue(QStringLiteral("UINT8"), m_strAddrCount) != 0);
}

void CDlgCmdReadWrite::UpdateDataSize()
{
    // If there is no data row, or it is of another type, the cast gives null and nothing is
    // updated.
    if (auto* pData = dynamic_cast<CDataCmdData*>(FirstDataRow()))
        pData->UpdateDataSize(RowArray());
}

int CDlgCmdReadWrite::ChangeEditValue(const QString& text, int column)
{
    // Without a holder there is no data row to edit, and 0 tells the callers that nothing was
    // changed; they take a value as accepted only on 1.
    if (!m_pHolder)
        return 0;
    return Record(new CEvntCmdChgEdit(&GetOriginator(), this, &m_pHolder->GetRows(), 0, column, text));
}

void CDlgCmdReadWrite::OnChangeFirstAddress()
{
    // This runs on every change of the text, including setText, so it must not record anything;
    // that waits for the focus loss or Enter.
    FilterEditText(IDC_CMD_FIRST_ADDRESS, &m_strFirstAddr, CMD_FIRST_ADDRESS_CHARS);
}

void CDlgCmdReadWrite::OnChangeAddressCount()
{
    FilterEditText(IDC_CMD_ADDRESS_COUNT, &m_strAddrCount, CMD_ADDRESS_COUNT_CHARS);
}

void CDlgCmdReadWrite::OnKillFocusFirstAddress()
{
    m_strFirstAddr = m_pFirstAddr->text();
    // Comparing with the last accepted text keeps a mere visit to the box from becoming an undo
    // step.
    if (m_strFirstAddr != m_strLastFirstAddr) {
        const QString text = m_strFirstAddr;
        if (ChangeEditValue(text, COLUMN_FIRST_ADDRESS) == 1) {
            m_bEditFlag = 1;
            m_strLastFirstAddr = text;
            ClearFieldMark(IDC_CMD_FIRST_ADDRESS);
        }
    }
    // With Shift held, as for Shift+Tab, the focus is left where Qt puts it instead of being sent
    // to the grid.
    if (!(QApplication::keyboardModifiers() & Qt::ShiftModifier))
        m_pGridWidget->setFocus();
}

void CDlgCmdReadWrite::OnKillFocusAddressCount()
{
    // Message boxes and the setFocus calls below can take the focus from the box and bring its
    // focus loss here again. The flag ends that nested call before it can ask or record twice.
    if (m_bInAction)
        return;
    QScopedValueRollback<int> guard(m_bInAction, 1);
    const CCmdInfoDataType& types = CCmdInfoDataType::GetInstance();
    const QString text = m_pAddrCount->text();
    m_strAddrCount = text;
    // Text that does not parse is read as 65536, so it compares as larger than each UINT16 value.
    auto parse = [&types](const QString& value) {
        const quint32 number = types.ParseValue(QStringLiteral("UINT16"), value);
        return number == CMD_PARSE_FAILED ? ABOVE_MAX_COUNT : number;
    };
    QWidget* pAfter = m_pAddressSet->isEnabled() ? static_cast<QWidget*>(m_pAddressSet) : GetControl(IDOK);
    // An unchanged count only moves the focus: back to the grid with Shift held, otherwise on to
    // the address button, or to OK while that button is disabled.
    if (text == m_strLastAddrCount) {
        if (QApplication::keyboardModifiers() & Qt::ShiftModifier)
            m_pGridWidget->setFocus();
        else if (pAfter)
            pAfter->setFocus();
        return;
    }
    const quint32 newCount = parse(text);
    const quint32 oldCount = parse(m_strLastAddrCount);
    // Puts the last accepted count back in the box and in m_strAddrCount and returns the focus
    // there, so the user can try again with nothing recorded.
    auto restore = [this] {
        m_pAddrCount->setText(m_strLastAddrCount);
        m_strAddrCount = m_strLastAddrCount;
        m_pAddrCount->setFocus();
    };
    // This comes before the question about lowering the count, so an invalid count is never
    // offered for confirmation. Empty text gets its own message.
    if (newCount == 0 || newCount > CMD_MAX_DATA_WORDS) {
        ShowMessage({LoadResourceString(text.isEmpty() ? IDS_CHKCMD_ADDRESS_COUNT_MISSING : IDS_CHKCMD_ADDRESS_COUNT_RANGE)},
                    IDS_RW_COUNT_INVALID, MB_OK | MB_ICONINFORMATION);
        restore();
        return;
    }
    // Lowering the count drops addresses, so the user is asked first. Going from 10 to 7 shows 10,
    // 7 and the 3 that would go; a No restores 10.
    if (newCount < oldCount) {
        const QString removed = types.FormatValue(QStringLiteral("UINT16"), oldCount - newCount, 0);
        if (!AskYesNo(FormatResourceMessage({m_strLastAddrCount, text, removed}, IDS_RW_LOWER_COUNT))) {
            restore();
            return;
        }
    }
    // The button state is refreshed after the change and before the focus moves, since the choice
    // of the next control below reads isEnabled. Going from 0 to 5 enables the button, and the
    // focus then goes to it instead of OK.
    const int result = ChangeEditValue(text, COLUMN_ADDRESS_COUNT);
    UpdateAddressSetButton();
    if (result == 1) {
        m_bEditFlag = 1;
        m_strLastAddrCount = text;
        ClearFieldMark(IDC_CMD_ADDRESS_COUNT);
        // Each address is a message of the command's one sequence, which
        // the check takes only up to its limit: said where the count is
        // typed, not first at OK.
        if (newCount > quint32(CMDINFO_SEQUENCE_LIMIT) && oldCount <= quint32(CMDINFO_SEQUENCE_LIMIT))
            ShowMessage({text, QString::number(CMDINFO_SEQUENCE_LIMIT)}, IDS_RW_COUNT_PAST_SEQUENCE,
                        MB_OK | MB_ICONINFORMATION);
        if (m_pAddressSet->isEnabled())
            m_pAddressSet->setFocus();
        else if (QWidget* pOK = GetControl(IDOK))
            pOK->setFocus();
    }
}

void CDlgCmdReadWrite::OnAddressSet()
{
    // The size is brought up to date first because the check that follows reads the same data row.
    // The address dialog then works on m_pHolder, while the dialogs opened from the grid get
    // GetRows().
    UpdateDataSize();
    if (!CheckAddressFields())
        return;
    OpenSubDialog(GetFixedRowCount(), GetSubDataState(SUBDLG_ADDRESSES), SUBDLG_ADDRESSES, m_pHolder);
}

bool CDlgCmdReadWrite::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const bool bFirst = pWatched == m_pFirstAddr;
    // What is left besides the two boxes are the address button, OK and Cancel, for which only key
    // presses matter here.
    if (!bFirst && pWatched != m_pAddrCount) {
        bool bHandled = false;
        if (pEvent->type() == QEvent::KeyPress)
            RunGuarded([&] { bHandled = OnButtonKey(pWatched, static_cast<QKeyEvent*>(pEvent)); });
        if (bHandled)
            return true;
        return CDlgBaseCmd::eventFilter(pWatched, pEvent);
    }
    if (pEvent->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(pEvent)->reason();
        // Switching to another window or opening a popup is not leaving the box, so the text stays
        // unapplied and no message appears at that moment.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            RunGuarded([&] {
                if (bFirst)
                    OnKillFocusFirstAddress();
                else
                    OnKillFocusAddressCount();
            });
        }
    } else if (pEvent->type() == QEvent::KeyPress) {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter) {
            // Enter applies the value as leaving the box does.
            RunGuarded([&] {
                if (bFirst)
                    OnKillFocusFirstAddress();
                else
                    OnKillFocusAddressCount();
            });
            // Enter ends here; passed on, it could also press the dialog's default button.
            return true;
        }
    }
    return CDlgBaseCmd::eventFilter(pWatched, pEvent);
}

// The arrow keys walk between the address-set button, OK and Cancel.
bool CDlgCmdReadWrite::OnButtonKey(QObject* pButton, QKeyEvent* pKey)
{
    QWidget* pOK = GetControl(IDOK);
    QWidget* pCancel = GetControl(IDCANCEL);
    const int key = pKey->key();
    const bool bForward = key == Qt::Key_Right || key == Qt::Key_Down;
    const bool bBack = key == Qt::Key_Left || key == Qt::Key_Up;
    QWidget* pNext = nullptr;
    // From the address button, Right, Down or Tab leads to OK, and Left, Up or Shift+Tab back to
    // the count box. OK and Cancel handle just the arrows between them; any other key returns
    // false and takes its normal way.
    if (pButton == m_pAddressSet) {
        if (bForward || (key == Qt::Key_Tab && !(pKey->modifiers() & Qt::ShiftModifier)))
            pNext = pOK;
        else if (bBack || key == Qt::Key_Backtab)
            pNext = m_pAddrCount;
    } else if (pButton == pOK && bForward) {
        pNext = pCancel;
    } else if (pButton == pCancel && bBack) {
        pNext = pOK;
    }
    if (!pNext)
        return false;
    pNext->setFocus(Qt::TabFocusReason);
    return true;
}

// ---------------------------------------------------------------- layout

void CDlgCmdReadWrite::SaveLayout()
{
    CDlgBaseCmd::SaveLayout();
    // Entry i of m_anchors belongs to ids[i], and OnSize repeats this list, so both must keep the
    // same order.
    const int ids[6] = {IDC_RW_FIRST_ADDRESS_LABEL, IDC_CMD_FIRST_ADDRESS, IDC_RW_ADDRESS_COUNT_LABEL,
                        IDC_CMD_ADDRESS_COUNT, IDC_RW_ADDRESS_SET, IDC_RW_ADDRESS_COUNT_HINT};
    for (int i = 0; i < 6; ++i) {
        if (QWidget* pControl = GetControl(ids[i])) {
            m_anchors[i].rect = pControl->geometry();
            m_anchors[i].nLeft = m_anchors[i].rect.left();
            // The distance is measured from the bottom edge. In the 460 high window the bottom is
            // 459 and the first label's top 384, which saves 75; at a height of 600 OnSize puts it
            // at 599 - 75 = 524.
            m_anchors[i].nFromBottom = rect().bottom() - m_anchors[i].rect.top();
        }
    }
}

void CDlgCmdReadWrite::OnSize()
{
    CDlgBaseCmd::OnSize();
    if (!isVisible())
        return;
    // The address fields stay under the grid, their first-address box with
    // its label.
    const int ids[6] = {IDC_RW_FIRST_ADDRESS_LABEL, IDC_CMD_FIRST_ADDRESS, IDC_RW_ADDRESS_COUNT_LABEL,
                        IDC_CMD_ADDRESS_COUNT, IDC_RW_ADDRESS_SET, IDC_RW_ADDRESS_COUNT_HINT};
    // A null rectangle means that SaveLayout has not stored this control yet; moving it would send
    // it to the bottom left corner.
    for (int i = 0; i < 6; ++i)
        if (QWidget* pControl = GetControl(ids[i]); pControl && !m_anchors[i].rect.isNull())
            pControl->move(m_anchors[i].nLeft, rect().bottom() - m_anchors[i].nFromBottom);
    update();
}

bool CDlgCmdReadWrite::OnGetMinMaxInfo(QSize* pMinimum) const
{
    return GetCmdDialogMinSize(this, IDS_RW_MIN_SIZE, pMinimum);
}

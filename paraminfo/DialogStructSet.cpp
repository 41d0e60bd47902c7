#include "paraminfo/DialogStructSet.h"

#include "core/DataType.h"
#include "core/HoldableText.h"
#include "editor/CommandManager.h"
#include "paraminfo/DialogRangeSet.h"
#include "paraminfo/ParamOpening.h"
#include "paraminfo/PasteCellCommandDialog.h"
#include "paraminfo/StructMemberRows.h"
#include "platform/CheckedIndex.h"
#include "platform/ClipboardFormat.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/Picture.h"
#include "platform/StringTable.h"
#include "paraminfo/ParamGridAccess.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace {

// Header captions of columns 1 to 7.
const unsigned s_memberCaptions[] = {63095, 63096, 63097, 63099, IDS_STRUCT_MIN_INC, IDS_STRUCT_ENG_UNIT, 63098};

inline constexpr unsigned IDS_STRUCT_OK = 63198;
inline constexpr unsigned IDS_STRUCT_CANCEL = 63199;
inline constexpr unsigned IDS_STRUCT_CANCEL_QUESTION = 63200;

const char* const kHandlerFailedText = "The structure editor could not complete the operation (%1).";

bool IsNoType(const QString& type) { return type.isEmpty() || type == QLatin1String(" "); }

// While a member is in the grid its texts and detail kind are the grid's:
// the record keeps only what no cell shows, its range and enumeration.
void KeepDetailsOnly(_ST_STRUCT_INFO& member)
{
    for (QString* pText : {&member.strName, &member.strDataType, &member.strOffset, &member.strDefault,
                           &member.strMinInc, &member.strEngUnit, &member.strComment})
        pText->clear();
    member.nRangeFlag = 0;
    member.nEnumFlag = 0;
}

}  // namespace

DialogStructSetWindow::DialogStructSetWindow(DialogStructSet& set, QWidget* pParent)
    : QDialog(pParent), m_set(set)
{
    // The member check reports value faults through the code map.
    FillParamErrorCodeMap();
    GetDataTypeTable();  // the type rules of the cells read it
    m_strClipboardFormat = ClipboardFormatMimeType(StructClipBoard);
    m_fnRunEnumDialog = [this](DialogEnumSet& enumSet) { return RunDetailDialog(&enumSet, this); };
    m_fnRunRangeDialog = [this](DialogRangeSet& rangeSet) { return RunDetailDialog(&rangeSet, this); };

    // Template 347: the grid over the dialog, OK and Cancel bottom right.
    resize(900, 420);
    m_pGrid = new CGrid(this);
    m_pGrid->setObjectName(QStringLiteral("grid"));
    connect(m_pGrid, &CGrid::CharsLeftOut, this, &TellCharsLeftOut);
    // A row is as tall as the lines of its cells (a comment's above all),
    // however the text came (opening, typing, a paste, an undo): taller for
    // more lines, lower again for fewer.
    connect(m_pGrid, &CGrid::CellChanged, this, [this](int r, int) { m_pGrid->FitRowToLines(r); });
    TakeEditorPastes(*m_pGrid, *this, [this](const QString& strText) { Guarded([&]() { PasteCells(strText); }); });
    m_pGrid->setGeometry(8, 8, 884, 364);
    m_pOk = new QPushButton(this);
    m_pOk->setGeometry(722, 382, 80, 28);
    m_pCancel = new QPushButton(this);
    m_pCancel->setGeometry(812, 382, 80, 28);
    m_pGrid->setProperty("id", IDC_STRUCT_GRID);
    m_pOk->setProperty("id", IDOK);
    m_pCancel->setProperty("id", IDCANCEL);
    m_pOk->setAutoDefault(false);
    m_pCancel->setAutoDefault(false);

    connect(m_pOk, &QPushButton::clicked, this, [this]() { Guarded([this]() { OnOKButton(); }); });
    connect(m_pCancel, &QPushButton::clicked, this, &DialogStructSetWindow::reject);
    connect(m_pGrid, &CGrid::BeforeEdit, this,
            [this](int r, int c, bool* pbCancel) { Guarded([&]() { OnBeforeEditGrid(r, c, pbCancel); }); });
    connect(m_pGrid, &CGrid::AfterEdit, this, [this](int r, int c) { Guarded([&]() { OnAfterEditGrid(r, c); }); });
    connect(m_pGrid, &CGrid::KeyPressEdit, this,
            [this](int r, int c, short* pnKey) { Guarded([&]() { OnKeyPressEditGrid(r, c, pnKey); }); });
    // Shift+Enter would start a second line of the one-line unit.
    connect(m_pGrid, &CGrid::KeyDownEdit, this, [](int, int c, short* pnKey, short nShift) {
        if (c == STRUCT_COL_ENG_UNIT && *pnKey == 13 && nShift != 0)
            *pnKey = 0;
    });
    connect(m_pGrid, &CGrid::CellButtonClick, this,
            [this](int r, int c) { Guarded([&]() { OpenMemberSubDialog(r, c); }); });
    // A click is no Enter: the text cells open again after an Enter.
    connect(m_pGrid, &CGrid::MouseDown, this, [this](short, short, double, double) { m_chLastKey = '0'; });
    m_pGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { Guarded([&]() { OnContextMenu(m_pGrid->mapToGlobal(pos)); }); });

    m_pGridAccess = new CParamGridAccess(m_pGrid);
    // The members' range and enumeration objects name the holder as their
    // parent; their checks read the member's data type from this grid once
    // it shows the members.
    m_set.m_pMarks = this;
    qApp->installEventFilter(this);
}

DialogStructSetWindow::~DialogStructSetWindow()
{
    if (qApp)
        qApp->removeEventFilter(this);
    if (m_set.m_pMarks == this)
        m_set.m_pMarks = nullptr;
    if (m_set.m_pShownGrid == this) {
        // Closed without OK or Cancel, the window still hands the members'
        // texts back to the structure, which outlives it.
        Guarded([this]() { ReadMembersFromGrid(); });
        m_set.m_pShownGrid = nullptr;
    }
    DropOpeningMembers();
    delete m_pGridAccess;
}

template <class F>
void DialogStructSetWindow::Guarded(F&& handler)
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

int DialogStructSetWindow::DoModal()
{
    OnInitDialog();
    return exec() == IDOK ? IDOK : 0;
}

int DialogStructSetWindow::OnInitDialog()
{
    CWaitCursor wait;
    m_bSubDialogOpened = 0;
    setWindowTitle(LoadResourceString(IDS_STRUCT_TITLE));
    SetupGrid();
    if (m_set.m_arrMembers.isEmpty())
        for (int k = 0; k < STRUCT_DEFAULT_MEMBERS; ++k)
            m_set.m_arrMembers.append(_ST_STRUCT_INFO());
    RecordLayout();
    for (_ST_STRUCT_INFO& member : m_set.m_arrMembers) {
        member.strOpenedDataType = member.strDataType;
        member.strOpenedMinInc = member.strMinInc;
    }
    // What a confirmed Cancel puts back, texts and objects included.
    m_arrOpeningMembers.assign(m_set.m_arrMembers.cbegin(), m_set.m_arrMembers.cend());
    FillGridFromMembers();
    m_set.m_pShownGrid = this;
    RefreshMemberRows();
    m_pGrid->setFocus();
    m_pOk->setText(LoadResourceString(IDS_STRUCT_OK));
    m_pCancel->setText(LoadResourceString(IDS_STRUCT_CANCEL));
    RenumberMemberRows();
    return 1;
}

void DialogStructSetWindow::SetupGrid()
{
    CGrid* pGrid = m_pGrid;
    pGrid->setRedraw(0);
    pGrid->setRows(m_set.m_arrMembers.isEmpty() ? STRUCT_DEFAULT_MEMBERS + 1
                                                : static_cast<int>(m_set.m_arrMembers.size()) + 1);
    pGrid->setCols(STRUCT_GRID_COLS);
    pGrid->setFixedRows(1);
    pGrid->setFixedCols(1);
    pGrid->setMergeCells(CGrid::eMergeFixedOnly);
    pGrid->setMergeRow(0, true);
    for (int c = 0; c < STRUCT_GRID_COLS; ++c)
        pGrid->setMergeCol(c, true);

    for (int c = 1; c <= 7; ++c)
        pGrid->setTextMatrix(0, c, LoadResourceString(s_memberCaptions[c - 1]));
    pGrid->setTextMatrix(0, STRUCT_COL_DETAIL, LoadResourceString(IDS_STRUCT_DETAIL_CAPTION));
    pGrid->setTextMatrix(0, STRUCT_COL_BUTTON, LoadResourceString(IDS_STRUCT_DETAIL_CAPTION));
    pGrid->setEditable(CGrid::eEditKeyboardMouse);
    pGrid->setCell(CGrid::eCellAlignment, 0, 0, 0, STRUCT_GRID_COLS - 1, CGrid::eAlignCenterCenter);
    for (int c : {int(STRUCT_COL_OFFSET), int(STRUCT_COL_MIN_INC), int(STRUCT_COL_DEFAULT)})
        pGrid->setColAlignment(c, CGrid::eAlignRightCenter);
    for (int c : {0, int(STRUCT_COL_NAME), int(STRUCT_COL_DATATYPE), int(STRUCT_COL_COMMENT), int(STRUCT_COL_ENG_UNIT)})
        pGrid->setColAlignment(c, CGrid::eAlignLeftCenter);

    pGrid->setColPickList(STRUCT_COL_DETAIL, QStringLiteral(" |") + ParamInfoText(IDS_MEMBER_DETAIL_RANGE)
                                                 + QLatin1Char('|') + ParamInfoText(IDS_MEMBER_DETAIL_ENUM));
    m_picActive = GetPictureFromBitmap(IDB_CELL_BUTTON_ACTIVE);
    m_picIdle = GetPictureFromBitmap(IDB_CELL_BUTTON_IDLE);
    pGrid->setFillStyle(CGrid::eFillRepeat);
    pGrid->setShowComboButton(CGrid::eComboButtonAlways);

    QStringList dataTypes;
    for (const QString& type : DataTypeComboItems())
        dataTypes << type;
    pGrid->setColPickList(STRUCT_COL_DATATYPE, dataTypes.join(QLatin1Char('|')));

    const QList<int> widths = ParseColumnWidths(LoadResourceString(IDS_STRUCT_COLUMN_WIDTHS),
                                                LoadResourceString(IDS_STRUCT_WIDTH_SEPARATORS),
                                                STRUCT_GRID_COLS, STRUCT_DEFAULT_COLUMN_WIDTH);
    for (qsizetype k = 0; k < widths.size(); ++k)
        pGrid->setColWidth(static_cast<int>(k), widths[k]);
    if (!widths.isEmpty())
        pGrid->setColWidthMin(*std::min_element(widths.begin(), widths.end()));

    pGrid->setRowHeightMin(pGrid->RowHeight(0));
    pGrid->setAllowUserResizing(CGrid::eResizeBoth);
    pGrid->setCol(1);
    pGrid->setRedraw(1);
}

void DialogStructSetWindow::FillGridFromMembers()
{
    for (qsizetype i = 0; i < m_set.m_arrMembers.size(); ++i) {
        const _ST_STRUCT_INFO& member = m_set.m_arrMembers[i];
        const int r = static_cast<int>(i + 1);
        m_pGrid->setTextMatrix(r, STRUCT_COL_NAME, member.strName);
        m_pGrid->setTextMatrix(r, STRUCT_COL_DATATYPE, member.strDataType);
        m_pGrid->setTextMatrix(r, STRUCT_COL_OFFSET, member.strOffset);
        m_pGrid->setTextMatrix(r, STRUCT_COL_DEFAULT, member.strDefault);
        m_pGrid->setTextMatrix(r, STRUCT_COL_ENG_UNIT, member.strEngUnit);
        m_pGrid->setTextMatrix(r, STRUCT_COL_MIN_INC, member.strMinInc);
        m_pGrid->setTextMatrix(r, STRUCT_COL_COMMENT, member.strComment);
        if (member.nRangeFlag == 1)
            m_pGrid->setTextMatrix(r, STRUCT_COL_DETAIL, ParamInfoText(IDS_MEMBER_DETAIL_RANGE));
        if (member.nEnumFlag == 1)
            m_pGrid->setTextMatrix(r, STRUCT_COL_DETAIL, ParamInfoText(IDS_MEMBER_DETAIL_ENUM));
    }
    for (_ST_STRUCT_INFO& member : m_set.m_arrMembers)
        KeepDetailsOnly(member);
}

void DialogStructSetWindow::RecordLayout()
{
    m_sizeClient = size();
    m_rcGrid = m_pGrid->geometry();
    m_rcOk = m_pOk->geometry();
    m_rcCancel = m_pCancel->geometry();
}

void DialogStructSetWindow::OnSize()
{
    if (!isVisible() || m_sizeClient.isEmpty())
        return;
    const int dx = width() - m_sizeClient.width();
    const int dy = height() - m_sizeClient.height();
    m_pOk->move(m_rcOk.topLeft() + QPoint(dx, dy));
    m_pCancel->move(m_rcCancel.topLeft() + QPoint(dx, dy));
    m_pGrid->resize(std::max(0, m_rcGrid.width() + dx), std::max(0, m_rcGrid.height() + dy));
    update();
}

void DialogStructSetWindow::resizeEvent(QResizeEvent* pEvent)
{
    QDialog::resizeEvent(pEvent);
    OnSize();
}

bool DialogStructSetWindow::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress && pWatched->isWidgetType() && isVisible()) {
        auto* pWidget = static_cast<QWidget*>(pWatched);
        // The open list of a cell is a window of its own, yet its keys are the grid's.
        if (pWidget->window() == this || m_pGrid->IsEditorList(pWidget)) {
            bool bHandled = false;
            Guarded([&]() { bHandled = PreTranslateMessage(static_cast<QKeyEvent*>(pEvent)); });
            if (bHandled)
                return true;
        }
    }
    // The menu asked for from the keyboard has no cell under the mouse.
    if (pEvent->type() == QEvent::ContextMenu && pWatched == m_pGrid
        && static_cast<QContextMenuEvent*>(pEvent)->reason() == QContextMenuEvent::Keyboard)
        return true;
    return QDialog::eventFilter(pWatched, pEvent);
}

// ---- row operations of the commands ----------------------------------------

_ST_STRUCT_INFO DialogStructSetWindow::GetMemberRow(int index)
{
    _ST_STRUCT_INFO member = StructMembers::GetMemberRow(m_set, index);
    if (index + 1 < m_pGrid->Rows())
        ReadGridRow(index + 1, member);
    return member;
}

void DialogStructSetWindow::SetMemberRow(int index, _ST_STRUCT_INFO row)
{
    KeepDetailsOnly(row);
    StructMembers::SetMemberRow(m_set, index, std::move(row));
}

void DialogStructSetWindow::InsertMemberRow(int index, _ST_STRUCT_INFO row)
{
    KeepDetailsOnly(row);
    StructMembers::InsertMemberRow(m_set, index, std::move(row));
}

void DialogStructSetWindow::DeleteMemberRow(int index) { StructMembers::DeleteMemberRow(m_set, index); }

QString DialogStructSetWindow::GetGridDataTypeText(qint32 index) const
{
    if (index < 0 || index + 1 >= m_pGrid->Rows())
        return QString();
    return m_pGrid->TextMatrix(index + 1, STRUCT_COL_DATATYPE);
}

bool DialogStructSetWindow::ReadShownMember(qint32 index, _ST_STRUCT_INFO& member) const
{
    if (index < 0 || index + 1 >= m_pGrid->Rows())
        return false;
    ReadGridRow(index + 1, member);
    return true;
}

void DialogStructSetWindow::MarkCell(int nRow, int nCol) { SetCellColors(nRow, nCol, 0x0000FF, 0xFFFFFF); }

void DialogStructSetWindow::ClearMark(int nRow, int nCol)
{
    if (nRow < m_pGrid->Rows() && GetCellBackColor(nRow, nCol) == 0x0000FF)
        SetCellColors(nRow, nCol, 0xFFFFFF, 0x000000);
}

// ---- OK and Cancel ------------------------------------------------------------

void DialogStructSetWindow::ReadGridRow(int nRow, _ST_STRUCT_INFO& member) const
{
    // A member without a data type keeps the blank entry of the list.
    const QString type = m_pGrid->TextMatrix(nRow, STRUCT_COL_DATATYPE);
    member.strName = m_pGrid->TextMatrix(nRow, STRUCT_COL_NAME);
    member.strDataType = IsNoType(type) ? QStringLiteral(" ") : type;
    member.strOffset = m_pGrid->TextMatrix(nRow, STRUCT_COL_OFFSET);
    member.strComment = m_pGrid->TextMatrix(nRow, STRUCT_COL_COMMENT);
    member.strMinInc = m_pGrid->TextMatrix(nRow, STRUCT_COL_MIN_INC);
    member.strEngUnit = m_pGrid->TextMatrix(nRow, STRUCT_COL_ENG_UNIT);
    member.strDefault = m_pGrid->TextMatrix(nRow, STRUCT_COL_DEFAULT);
    member.nRangeFlag = GetMemberDetailState(nRow, DETAIL_RANGE) == STRUCT_DETAIL_SHOWN ? 1 : 0;
    member.nEnumFlag = GetMemberDetailState(nRow, DETAIL_ENUM) == STRUCT_DETAIL_SHOWN ? 1 : 0;
}

void DialogStructSetWindow::MatchMembersToGrid()
{
    const qsizetype nRows = std::max(0, m_pGrid->Rows() - 1);
    while (m_set.m_arrMembers.size() > nRows)
        StructMembers::DeleteMemberRow(m_set, m_set.m_arrMembers.size() - 1);
    while (m_set.m_arrMembers.size() < nRows)
        m_set.m_arrMembers.append(_ST_STRUCT_INFO());
}

void DialogStructSetWindow::ReadMembersFromGrid()
{
    MatchMembersToGrid();
    for (int r = 1; r < m_pGrid->Rows(); ++r)
        ReadGridRow(r, m_set.m_arrMembers[r - 1]);
}

void DialogStructSetWindow::OnOKButton()
{
    if (m_pGrid->IsEditing())
        m_pGrid->CommitEdit();
    MatchMembersToGrid();
    const QList<_ST_STRUCT_INFO> kept = m_set.m_arrMembers;
    // The check and the generation read the members' records, which take
    // the texts back from the grid here.
    ReadMembersFromGrid();
    for (_ST_STRUCT_INFO& member : m_set.m_arrMembers) {
        // What the check and the generation take: an increment only for a
        // numeric type, unless the member came with it and still shows it
        // with the type it came with (the profile's text is written back as
        // it was, as the parameter dialog's OK does, and is not judged); a
        // range object the member no longer shows keeps no bounds (the range
        // shown keeps its own).
        const bool bTypeAsOpened = member.strDataType == member.strOpenedDataType
                                   || (IsNoType(member.strDataType) && IsNoType(member.strOpenedDataType));
        if ((IsNoType(member.strDataType) || !IsNumericDataType(member.strDataType))
            && !(bTypeAsOpened && member.strMinInc == member.strOpenedMinInc))
            member.strMinInc.clear();
        if (member.strDefault == QLatin1String(" "))
            member.strDefault.clear();
        if (member.nRangeFlag != 1 && member.pRangeDlg) {
            member.pRangeDlg->SetLowerBound(QString());
            member.pRangeDlg->SetUpperBound(QString());
        }
    }

    QString message;
    if (!m_set.CheckMemberRows(PARAM_CHECK_INTERACTIVE, message)) {
        // Refused, the window stays open: the grid keeps the texts.
        m_set.m_arrMembers = kept;
        // The check may have placed the last member by the refused rows.
        m_set.m_stPlacement = MemberPlacement();
        RefreshMemberRows();
        m_pGrid->setCol(STRUCT_COL_BUTTON);
        m_pOk->setFocus();
        return;
    }
    CommandManager::GetInstance()->DiscardRecentCommands(m_nCommandCount);
    m_nCommandCount = 0;
    DropOpeningMembers();
    m_set.m_pShownGrid = nullptr;
    done(IDOK);
}

void DialogStructSetWindow::OnCancel()
{
    CommandManager* pManager = CommandManager::GetInstance();
    const bool bAsk = m_nCommandCount > 0 || m_bSubDialogOpened == 1;
    if (bAsk && ShowQuestion({}, IDS_STRUCT_CANCEL_QUESTION, MB_YESNO) != IDYES)
        return;
    const bool bHadCommands = m_nCommandCount > 0;
    if (bHadCommands) {
        const qint32 nCount = m_nCommandCount;
        for (qint32 k = 0; k < nCount; ++k)
            pManager->Undo();
    }
    // A member's confirmed dialog cleared the history, so the undo above
    // may have missed edits: the rows go back to what the window opened
    // with, their range and enumeration objects as they were then. Without
    // the question nothing was changed that the history did not take back.
    if (bAsk)
        RestoreOpeningMembers();
    ReadMembersFromGrid();
    m_set.m_pShownGrid = nullptr;
    for (_ST_STRUCT_INFO& member : m_set.m_arrMembers) {
        if (member.nEnumFlag == 0)
            member.pEnumDlg.reset();
        if (member.nRangeFlag == 0)
            member.pRangeDlg.reset();
    }
    // Placement computed from rows that are now gone must not outlive them.
    m_set.m_stPlacement = MemberPlacement();
    if (bHadCommands) {
        pManager->DiscardRecentCommands(m_nCommandCount);
        m_nCommandCount = 0;
    } else if (pManager->CanRedo()) {
        pManager->ClearRedo();
    }
    DropOpeningMembers();
    done(0);
}

void DialogStructSetWindow::reject()
{
    Guarded([this]() { OnCancel(); });
}

void DialogStructSetWindow::RestoreOpeningMembers()
{
    if (m_arrOpeningMembers.empty() && m_set.m_arrMembers.isEmpty())
        return;
    m_set.m_arrMembers.clear();
    m_pGrid->setRows(static_cast<int>(m_arrOpeningMembers.size()) + 1);
    for (const _ST_STRUCT_INFO& member : m_arrOpeningMembers) {
        WriteMemberRow(m_pGridAccess, static_cast<int>(m_set.m_arrMembers.size() + 1), member);
        KeepDetailsOnly(m_set.m_arrMembers.emplace_back(member));
    }
}

void DialogStructSetWindow::DropOpeningMembers() { m_arrOpeningMembers.clear(); }

int RunStructSetDialog(DialogStructSet& set, QWidget* pParent, std::function<void()> fnBeforeHistoryClear)
{
    DialogStructSetWindow window(set, pParent);
    window.m_fnBeforeHistoryClear = std::move(fnBeforeHistoryClear);
    return window.DoModal();
}

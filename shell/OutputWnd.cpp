#include "shell/OutputWnd.h"

#include "platform/DisplayText.h"
#include "platform/StringTable.h"
#include "core/EventGuard.h"
#include "shell/MainFrame.h"
#include "shell/TalliskerApp.h"
#include "shell/resource/ResourceIds.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

constexpr int IDC_OUTPUT_LIST = 3001;

// The characters of one row of a line's tool tip: a line of thousands of
// characters is read in rows, not in one row wider than the screen.
constexpr qsizetype TIP_ROW_LENGTH = 120;

// The lines hold their whole texts (a copy gives them whole); what the pane
// shows of a line is bounded like every other text of the window.
class COutputLineDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& /*locale*/) const override
    {
        return BoundedDisplayText(value.toString());
    }
};

// pfnShown: what the list shows of a line's text.
int WidestLine(const QListWidget* pList, const QFont& font, QString (*pfnShown)(QStringView))
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int i = 0; i < pList->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(pfnShown(pList->item(i)->text())));
    return widest;
}

QString WholeText(QStringView text)
{
    return text.toString();
}

// The whole text in rows of about TIP_ROW_LENGTH characters, broken after
// a space where there is one: only line breaks are added, so the rows read
// as the line does.
QString ToolTipRows(QStringView text)
{
    QString rows;
    rows.reserve(text.size() + text.size() / TIP_ROW_LENGTH + 1);
    while (text.size() > TIP_ROW_LENGTH) {
        qsizetype cut = text.left(TIP_ROW_LENGTH).lastIndexOf(u' ') + 1;
        if (cut <= 0)
            cut = text[TIP_ROW_LENGTH - 1].isHighSurrogate() ? TIP_ROW_LENGTH - 1 : TIP_ROW_LENGTH;
        rows += text.left(cut);
        rows += u'\n';
        text = text.mid(cut);
    }
    rows += text;
    return rows;
}

// The list scrolls sideways at least as far as its extent reaches; a list
// that lays its lines out wider keeps its own range.
void ApplyHorizontalExtent(QListWidget* pList, int extent)
{
    pList->setProperty("horizontalExtent", extent);
    QScrollBar* pBar = pList->horizontalScrollBar();
    const int needed = extent - pList->viewport()->width();
    if (needed > pBar->maximum())
        pBar->setRange(0, needed);
}

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The keys the list handles before any command of the window sees them.
bool IsListKey(const QKeyEvent* pEvent)
{
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers() & ~Qt::KeypadModifier;
    if (IsEnterKey(pEvent->key()))
        return modifiers == Qt::NoModifier;
    return modifiers == Qt::ControlModifier && (pEvent->key() == Qt::Key_A || pEvent->key() == Qt::Key_C);
}

}  // namespace

// ---- the list ------------------------------------------------------------------

// Selection is the list's own business (see the mouse handlers); the view
// only needs to allow several selected lines.
COutputList::COutputList(QWidget* pParent) : QListWidget(pParent)
{
    setProperty("id", IDC_OUTPUT_LIST);
    setSelectionMode(QAbstractItemView::MultiSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setDragEnabled(false);
    setItemDelegate(new COutputLineDelegate(this));
}

// Every new layout of the lines sets the scroll range afresh; the extent is
// laid over it again while there are lines to scroll.
void COutputList::updateGeometries()
{
    QListWidget::updateGeometries();
    if (count() > 0)
        ApplyHorizontalExtent(this, property("horizontalExtent").toInt());
}

CMainFrame* COutputList::Frame() const
{
    for (QWidget* pWidget = parentWidget(); pWidget; pWidget = pWidget->parentWidget()) {
        if (auto* pPane = qobject_cast<COutputWnd*>(pWidget))
            return pPane->Frame();
    }
    return nullptr;
}

int COutputList::LineAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

void COutputList::SetLineSelected(int line, bool bSelected)
{
    if (QListWidgetItem* pItem = item(line))
        pItem->setSelected(bSelected);
}

void COutputList::ToggleLine(int line)
{
    QListWidgetItem* pItem = item(line);
    if (!pItem)
        return;
    pItem->setSelected(!pItem->isSelected());
    selectionModel()->setCurrentIndex(model()->index(line, 0), QItemSelectionModel::NoUpdate);
}

// Like a file list: a click selects one line, Shift+click the range from
// the anchor, Ctrl+click adds or removes a line and moves the anchor there.
void COutputList::OnLButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    const int line = LineAt(point);
    if (line < 0)
        return;
    setFocus(Qt::MouseFocusReason);
    m_nLastHover = line;
    if ((modifiers & Qt::ControlModifier) || selectedItems().isEmpty()) {
        ToggleLine(line);
        m_nAnchor = line;
        return;
    }
    clearSelection();
    ToggleLine(line);
    if ((modifiers & Qt::ShiftModifier) && m_nAnchor != -1) {
        for (int i = std::min(m_nAnchor, line); i <= std::max(m_nAnchor, line); ++i)
            SetLineSelected(i, true);
    } else {
        m_nAnchor = line;
    }
}

// Dragging with the button held selects from the anchor to the line under
// the mouse.
void COutputList::OnMouseMove(Qt::MouseButtons buttons, const QPoint& point)
{
    if (!(buttons & Qt::LeftButton))
        return;
    const int line = LineAt(point);
    if (m_nAnchor == -1 || line == -1 || line == m_nLastHover)
        return;
    int lo = std::min(m_nAnchor, line);
    int hi = std::max(m_nAnchor, line);
    // Lines the drag has left behind are cleared again.
    if (m_nLastHover != -1) {
        lo = std::min(lo, m_nLastHover);
        hi = std::max(hi, m_nLastHover);
    }
    const int from = std::min(m_nAnchor, line);
    const int to = std::max(m_nAnchor, line);
    for (int i = lo; i <= hi; ++i)
        SetLineSelected(i, i >= from && i <= to);
    m_nLastHover = line;
}

void COutputList::mousePressEvent(QMouseEvent* pEvent)
{
    RunGuarded([&] {
        if (pEvent->button() == Qt::LeftButton)
            OnLButtonDown(pEvent->modifiers(), pEvent->position().toPoint());
        else
            setFocus(Qt::MouseFocusReason);
    });
}

void COutputList::mouseMoveEvent(QMouseEvent* pEvent)
{
    RunGuarded([&] { OnMouseMove(pEvent->buttons(), pEvent->position().toPoint()); });
}

void COutputList::mouseReleaseEvent(QMouseEvent* /*pEvent*/)
{
    // Selection is settled on press and move; the release only ends the drag.
}

// The press before it has made the line current; the double click only
// asks for the jump, through the tab control as the pane's other tabs would.
void COutputList::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    RunGuarded([&] {
        const int line = LineAt(pEvent->position().toPoint());
        if (pEvent->button() != Qt::LeftButton || line < 0)
            return;
        selectionModel()->setCurrentIndex(model()->index(line, 0), QItemSelectionModel::NoUpdate);
        emit lineDoubleClicked();
    });
}

// A line cut for the pane shows its whole text as its tool tip.
bool COutputList::viewportEvent(QEvent* pEvent)
{
    if (pEvent->type() != QEvent::ToolTip)
        return QListWidget::viewportEvent(pEvent);
    auto* pHelp = static_cast<QHelpEvent*>(pEvent);
    const QListWidgetItem* pItem = itemAt(pHelp->pos());
    const QString text = pItem ? pItem->text() : QString();
    if (text.size() > DISPLAY_TEXT_LIMIT)
        QToolTip::showText(pHelp->globalPos(), ToolTipRows(text), viewport(), visualItemRect(pItem));
    else
        QToolTip::hideText();
    return true;
}

// Ctrl+C, Ctrl+A and Enter belong to the list while it has the focus, even
// where the window's commands bind the same keys.
bool COutputList::event(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::ShortcutOverride && IsListKey(static_cast<QKeyEvent*>(pEvent))) {
        pEvent->accept();
        return true;
    }
    return QListWidget::event(pEvent);
}

void COutputList::keyPressEvent(QKeyEvent* pEvent)
{
    bool bConsumed = false;
    RunGuarded([&] {
        if (!IsListKey(pEvent))
            return;
        if (IsEnterKey(pEvent->key())) {
            JumpToCurrentLine();  // the key then goes on to the list
        } else if (pEvent->key() == Qt::Key_A) {
            for (int i = 0; i < count(); ++i)
                SetLineSelected(i, true);
            bConsumed = true;
        } else {
            CopyOutputLinesToClipboard();
            bConsumed = true;
        }
    });
    if (bConsumed)
        pEvent->accept();
    else
        QListWidget::keyPressEvent(pEvent);
}

void COutputList::contextMenuEvent(QContextMenuEvent* pEvent)
{
    RunGuarded([&] { OnContextMenu(pEvent->globalPos()); });
}

// Line 0 is the count line; lines past the message list have no message.
void COutputList::JumpToCurrentLine()
{
    CMainFrame* pFrame = Frame();
    const int line = currentRow();
    if (!pFrame || line < 1)
        return;
    const CCheckMessageArray& messages = pFrame->App().m_arrCheckMessage;
    if (line > messages.size())
        return;
    const _ST_KVD_CHECK_MESSAGE& message = messages[line - 1];
    CMainFrame::JumpToMessageLocation(pFrame, message.strSection, message.strPart, message.nRow, message.nItemType);
}

// Every selected line ends in CR LF, the last one too, so the text pastes
// as lines into any editor; nothing selected leaves an empty text.
void COutputList::CopyOutputLinesToClipboard()
{
    QString text;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->isSelected())
            text += item(i)->text() + QStringLiteral("\r\n");
    }
    if (QClipboard* pClipboard = QGuiApplication::clipboard())
        pClipboard->setText(text);
}

void COutputList::OnEditClear()
{
    clear();
}

void COutputList::OnViewOutput()
{
    COutputWnd* pPane = nullptr;
    for (QWidget* pWidget = parentWidget(); pWidget && !pPane; pWidget = pWidget->parentWidget())
        pPane = qobject_cast<COutputWnd*>(pWidget);
    if (!pPane || !pPane->Frame())
        return;
    pPane->Frame()->setFocus();
    pPane->hide();
}

// The pane's menu is a popup of the frame: it passes the frame's popup hook.
void COutputList::OnContextMenu(const QPoint& globalPos)
{
    CMainFrame* pFrame = Frame();
    if (!pFrame) {
        setFocus();
        return;
    }
    QMenu* pMenu = pFrame->LoadPopupMenu(IDR_OUTPUT_POPUP, this, [this](int id) {
        if (id == ID_OUTPUT_COPY)
            CopyOutputLinesToClipboard();
        else if (id == ID_EDIT_CLEAR)
            OnEditClear();
        else if (id == ID_VIEW_OUTPUTWND)
            OnViewOutput();
    });
    connect(pMenu, &QMenu::aboutToHide, pMenu, &QObject::deleteLater);
    pMenu->popup(globalPos);
    setFocus();
}

// ---- the tab control and the pane --------------------------------------------------

COutputTab::COutputTab(QWidget* pParent) : QTabWidget(pParent)
{
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
}

void COutputTab::OnListDoubleClick()
{
    if (auto* pList = qobject_cast<COutputList*>(currentWidget()))
        pList->JumpToCurrentLine();
}

COutputWnd::COutputWnd(CMainFrame* pFrame, QWidget* pParent) : QDockWidget(pParent), m_pFrame(pFrame)
{
}

int COutputWnd::OnCreate()
{
    m_Font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    m_wndTabs = new COutputTab(this);
    m_wndOutputList = new COutputList(m_wndTabs);
    m_wndOutputList->setFont(m_Font);
    m_wndTabs->addTab(m_wndOutputList, LoadResourceString(IDS_OUTPUT_TAB));
    setWidget(m_wndTabs);
    connect(m_wndOutputList, &COutputList::lineDoubleClicked, m_wndTabs, &COutputTab::OnListDoubleClick);
    return 0;
}

// The list scrolls sideways over its widest line; the extent is kept on the
// list for whoever lays out beside it.
int COutputWnd::AdjustListHorizontalExtent(QListWidget* pList)
{
    if (!pList)
        return 0;
    const int extent = WidestLine(pList, m_Font, &BoundedDisplayText);
    ApplyHorizontalExtent(pList, extent);
    return extent;
}

int SetListBoxHorizontalExtent(QListWidget* pList)
{
    if (!pList)
        return 0;
    const int extent = WidestLine(pList, pList->font(), &WholeText);
    ApplyHorizontalExtent(pList, extent);
    return extent;
}

// ---- the translators' output -------------------------------------------------------

COutputPaneTranslateOutput::COutputPaneTranslateOutput(COutputWnd* pPane, CCheckMessageArray& messages)
    : m_pPane(pPane), m_messages(messages), m_pPrevious(SetTranslateOutput(this))
{
}

// The extent is fitted once at the end: a large file writes hundreds of lines.
COutputPaneTranslateOutput::~COutputPaneTranslateOutput()
{
    SetTranslateOutput(m_pPrevious);
    if (QListWidget* pList = List())
        m_pPane->AdjustListHorizontalExtent(pList);
}

QListWidget* COutputPaneTranslateOutput::List() const
{
    return m_pPane ? m_pPane->m_wndOutputList : nullptr;
}

void COutputPaneTranslateOutput::ResetOutputList()
{
    if (QListWidget* pList = List())
        pList->clear();
}

void COutputPaneTranslateOutput::AddOutputLine(const QString& line)
{
    if (QListWidget* pList = List())
        pList->addItem(line);
}

void COutputPaneTranslateOutput::ClearCheckMessages()
{
    m_messages.clear();
}

void COutputPaneTranslateOutput::AddCheckMessage(const _ST_KVD_CHECK_MESSAGE& message)
{
    m_messages.append(message);
}

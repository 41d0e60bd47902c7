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
#include <QPainter>
#include <QScreen>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

namespace {

constexpr int IDC_OUTPUT_LIST = 3001;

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

// The rows of a text laid out in the font no wider than width pixels,
// broken after a space where there is one and anywhere else where there is
// none; only the breaks are added, so the rows read as the text does.
QStringList TextRows(const QString& text, const QFont& font, int width)
{
    QStringList rows;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            rows.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            rows.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return rows;
}

// A line's tool tip for the mouse at a point of a screen: the text in rows
// that fit the screen's width; where there are more rows than the screen
// holds above or below the mouse, the first and the last of them with a row
// "..." between, so that both the start and the end of the line can be read
// (the copy gives the whole line). A line that looks like markup is shown
// as the text it is.
QString ToolTipText(const QString& text, const QScreen* pScreen, const QPoint& mouse)
{
    QSize room(600, 450);
    if (pScreen) {
        // Qt puts the tip below the mouse, past the cursor, or else above it.
        const QRect screen = pScreen->availableGeometry();
        const int above = mouse.y() - screen.top() - 12;
        const int below = screen.bottom() - mouse.y() - 40;
        room = QSize(screen.width() * 3 / 4, std::min(screen.height() * 3 / 4, std::max(above, below)));
    }
    // The tip's frame and margins.
    constexpr int FRAME = 16;
    const QFont font = QToolTip::font();
    const QStringList rows = TextRows(text, font, std::max(FRAME, room.width() - FRAME));
    const int maxRows = std::max(3, (room.height() - FRAME) / QFontMetrics(font).lineSpacing());
    QString tip;
    if (rows.size() <= maxRows) {
        tip = rows.join(QLatin1Char('\n'));
    } else {
        const qsizetype head = (maxRows - 1) / 2;
        const qsizetype tail = maxRows - 1 - head;
        tip = rows.mid(0, head).join(QLatin1Char('\n')) + QStringLiteral("\n...\n")
            + rows.mid(rows.size() - tail).join(QLatin1Char('\n'));
    }
    return Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip, Qt::WhiteSpacePre) : tip;
}

// Qt's Fusion look draws a scroll bar's handle lighter than its track. When
// a line is a little wider than the pane, the handle fills most of the bar
// and the short stretch of track beside it reads as the handle: the bar
// seems to stand at the far end while the line's start is shown, and to
// run the wrong way. The handle is drawn again in a tone between the
// buttons' and the text's colours: darker than the track in a light look,
// lighter in a dark one.
class COutputScrollBar final : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

private:
    // The handle's colour; a handle under the mouse or held is stronger.
    static QColor HandleColor(const QPalette& palette, bool bActive)
    {
        const QColor button = palette.color(QPalette::Button);
        const QColor text = palette.color(QPalette::WindowText);
        const float share = bActive ? 0.45f : 0.3f;
        return QColor::fromRgbF(button.redF() + (text.redF() - button.redF()) * share,
                                button.greenF() + (text.greenF() - button.greenF()) * share,
                                button.blueF() + (text.blueF() - button.blueF()) * share);
    }

protected:
    void paintEvent(QPaintEvent* pEvent) override
    {
        QScrollBar::paintEvent(pEvent);
        if (!isEnabled() || style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
            return;
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
        if (handle.isEmpty())
            return;
        const bool bActive = isSliderDown() || (option.activeSubControls & QStyle::SC_ScrollBarSlider);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(HandleColor(palette(), bActive));
        painter.drawRoundedRect(QRectF(handle).adjusted(1.5, 1.5, -1.5, -1.5), 3.0, 3.0);
    }
};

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
    setVerticalScrollBar(new COutputScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new COutputScrollBar(Qt::Horizontal, this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setDragEnabled(false);
    setItemDelegate(new COutputLineDelegate(this));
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

// A line cut for the pane shows its text as its tool tip, as much of it as
// the screen holds.
bool COutputList::viewportEvent(QEvent* pEvent)
{
    if (pEvent->type() != QEvent::ToolTip)
        return QListWidget::viewportEvent(pEvent);
    auto* pHelp = static_cast<QHelpEvent*>(pEvent);
    const QListWidgetItem* pItem = itemAt(pHelp->pos());
    const QString text = pItem ? pItem->text() : QString();
    if (text.size() > DISPLAY_TEXT_LIMIT) {
        const QScreen* pScreen = QGuiApplication::screenAt(pHelp->globalPos());
        QToolTip::showText(pHelp->globalPos(), ToolTipText(text, pScreen ? pScreen : screen(), pHelp->globalPos()),
                           viewport(), visualItemRect(pItem));
    } else {
        QToolTip::hideText();
    }
    return true;
}

// Lines written into an emptied list start at its top; lines added below
// others are brought into view when the writer has finished.
void COutputList::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QListWidget::rowsInserted(parent, start, end);
    if (m_nFirstAdded < 0 || start < m_nFirstAdded)
        m_nFirstAdded = start;
}

void COutputList::reset()
{
    QListWidget::reset();
    m_nFirstAdded = -1;
}

void COutputList::ShowAddedLines()
{
    const int first = m_nFirstAdded;
    m_nFirstAdded = -1;
    if (first < 0 || first >= count())
        return;
    // The lines are laid out first: scrolling lays them out otherwise, from
    // inside the scroll, against a range taken from the lines before.
    executeDelayedItemsLayout();
    // The last added line, then the first: when they do not all fit, the
    // first of them stands at the top.
    scrollToItem(item(count() - 1), QAbstractItemView::EnsureVisible);
    scrollToItem(item(first), QAbstractItemView::EnsureVisible);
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
    if (!pFrame || line < 0)
        return;
    // The open's lines stand for no check message, whatever their number.
    const QListWidgetItem* pLine = item(line);
    const QVariant place = pLine ? pLine->data(PLACE_ROLE) : QVariant();
    if (place.isValid()) {
        const QStringList words = place.toStringList();
        if (words.size() == 4)
            CMainFrame::JumpToMessageLocation(pFrame, words[0], words[1], words[2].toInt(), words[3].toInt());
        return;
    }
    if (pLine && pLine->data(OPEN_LINES_ROLE).isValid()) {
        SelectOpenLines(*pLine);
        return;
    }
    if (line < 1)
        return;
    const CCheckMessageArray& messages = pFrame->App().m_arrCheckMessage;
    if (line > messages.size())
        return;
    const _ST_KVD_CHECK_MESSAGE& message = messages[line - 1];
    CMainFrame::JumpToMessageLocation(pFrame, message.strSection, message.strPart, message.nRow, message.nItemType);
}

void COutputList::AddPlaceLines(const QList<ST_PLACE_LINE>& lines)
{
    for (const ST_PLACE_LINE& line : lines) {
        auto* pLine = new QListWidgetItem(line.strText);
        pLine->setData(PLACE_ROLE, line.arrWhere);
        addItem(pLine);
    }
}

void COutputList::AddOpenLinesLine(const QString& text, const QList<ST_PLACE_LINE>& lines)
{
    QVariantList carried;
    for (const ST_PLACE_LINE& line : lines)
        carried.append(QStringList{line.strText} + line.arrWhere);
    auto* pLine = new QListWidgetItem(text);
    pLine->setData(OPEN_LINES_ROLE, carried);
    addItem(pLine);
}

void COutputList::SelectOpenLines(const QListWidgetItem& line)
{
    QList<ST_PLACE_LINE> carried;
    for (const QVariant& entry : line.data(OPEN_LINES_ROLE).toList()) {
        const QStringList words = entry.toStringList();
        if (!words.isEmpty())
            carried.append({words.first(), words.mid(1)});
    }
    // Each carried line is looked for once among the pane's place lines:
    // a line the pane lost, to a check or a Clear, brings them all back.
    QList<int> found;
    int from = 0;
    for (const ST_PLACE_LINE& wanted : std::as_const(carried)) {
        int at = from;
        while (at < count()
               && !(item(at)->data(PLACE_ROLE).isValid() && item(at)->text() == wanted.strText
                    && item(at)->data(PLACE_ROLE).toStringList() == wanted.arrWhere))
            ++at;
        if (at >= count()) {
            found.clear();
            break;
        }
        found.append(at);
        from = at + 1;
    }
    if (found.isEmpty() && !carried.isEmpty()) {
        const int first = count();
        AddPlaceLines(carried);
        if (COutputWnd* pPane = Frame() ? Frame()->m_wndOutput : nullptr)
            pPane->AdjustListHorizontalExtent(this);
        for (int i = first; i < count(); ++i)
            found.append(i);
    }
    for (int i = 0; i < count(); ++i)
        SetLineSelected(i, found.contains(i));
    if (!found.isEmpty())
        scrollToItem(item(found.first()), QAbstractItemView::PositionAtTop);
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
// list for whoever lays out beside it. Every writer of the pane ends with
// this call, so the lines it added are brought into view here.
int COutputWnd::AdjustListHorizontalExtent(QListWidget* pList)
{
    if (!pList)
        return 0;
    const int extent = WidestLine(pList, m_Font, &BoundedDisplayText);
    ApplyHorizontalExtent(pList, extent);
    if (auto* pOutputList = qobject_cast<COutputList*>(pList))
        pOutputList->ShowAddedLines();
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

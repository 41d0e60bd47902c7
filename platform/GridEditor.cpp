#include "platform/GridEditor.h"

#include "platform/GridView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QToolButton>

#include <utility>

namespace {

bool IsEnterKey(int nKey)
{
    return nKey == Qt::Key_Return || nKey == Qt::Key_Enter;
}

// Length of a text as the cell holds it: each line break is CR LF.
int CellLength(const QString& strPlain)
{
    return int(strPlain.size() + strPlain.count(QLatin1Char('\n')));
}

}  // namespace

CGridTextEdit::CGridTextEdit(QWidget* pParent)
    : QPlainTextEdit(pParent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
}

void CGridTextEdit::InsertLimited(const QString& strText)
{
    QString str = strText;
    if (m_nMaxLength > 0) {
        const QTextCursor cursor = textCursor();
        const QString strPlain = toPlainText();
        const int nStart = cursor.selectionStart();
        const int nKept = CellLength(strPlain) - CellLength(strPlain.mid(nStart, cursor.selectionEnd() - nStart));
        int nRoom = m_nMaxLength - nKept;
        qsizetype nFits = 0;
        for (; nFits < str.size(); ++nFits) {
            nRoom -= str.at(nFits) == QLatin1Char('\n') ? 2 : 1;
            if (nRoom < 0)
                break;
        }
        str.truncate(nFits);
        if (str.isEmpty())
            return;
    }
    insertPlainText(str);
}

void CGridTextEdit::insertFromMimeData(const QMimeData* pSource)
{
    if (!pSource || !pSource->hasText())
        return;
    // A paste of the clipboard is the owner's to make; a drop or the
    // selection's middle-button paste inserts its text as it is.
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    if (m_fnOwnerPaste && pClipboard && pSource == pClipboard->mimeData(QClipboard::Clipboard) && m_fnOwnerPaste())
        return;
    QString str = pSource->text();
    str.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    str.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    InsertLimited(str);
}

void CGridComboBox::hidePopup()
{
    m_bPopupClosed = true;
    QComboBox::hidePopup();
}

void CGridComboBox::keyPressEvent(QKeyEvent* pEvent)
{
    m_bPopupClosed = false;
    QComboBox::keyPressEvent(pEvent);
}

void CGridComboBox::mousePressEvent(QMouseEvent* pEvent)
{
    m_bPopupClosed = false;
    QComboBox::mousePressEvent(pEvent);
}

CGridEditor::CGridEditor(CGrid& grid, int nRow, int nCol, const CGrid::SPickList& pickList, const QString& strText,
                         int nMaxLength, QWidget* pParent)
    : QWidget(pParent)
    , m_grid(grid)
    , m_nRow(nRow)
    , m_nCol(nCol)
    , m_strOriginal(strText)
{
    setAutoFillBackground(true);
    if (pickList.bButton) {
        m_pLine = new QLineEdit(this);
        m_pLine->setFrame(false);
        m_pLine->setReadOnly(!pickList.bEditable);
        if (nMaxLength > 0)
            m_pLine->setMaxLength(nMaxLength);
        m_pLine->setText(strText);
        m_pLine->installEventFilter(this);
        m_pButton = new QToolButton(this);
        m_pButton->setText(QStringLiteral("..."));
        m_pButton->setFocusPolicy(Qt::NoFocus);
        connect(m_pButton, &QToolButton::clicked, this, [this] {
            if (IsActive())
                emit m_grid.CellButtonClick(m_nRow, m_nCol);
        });
    } else if (!pickList.arrEntries.isEmpty()) {
        m_pCombo = new CGridComboBox(this);
        m_pCombo->setEditable(pickList.bEditable);
        m_pCombo->addItems(pickList.arrEntries);
        m_pCombo->setCurrentIndex(int(pickList.arrEntries.indexOf(strText)));
        if (pickList.bEditable) {
            // What the user types stays as typed: no completion, no new entries.
            m_pCombo->setInsertPolicy(QComboBox::NoInsert);
            m_pCombo->setCompleter(nullptr);
            if (nMaxLength > 0)
                m_pCombo->lineEdit()->setMaxLength(nMaxLength);
            m_pCombo->setEditText(strText);
        }
        m_pCombo->installEventFilter(this);
        // The open list is as wide as its longest entry, however narrow
        // the column: entries are never cut short.
        QAbstractItemView* pList = m_pCombo->view();
        const int nScrollBar = m_pCombo->count() > m_pCombo->maxVisibleItems()
                                   ? pList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pList)
                                   : 0;
        pList->setMinimumWidth(pList->sizeHintForColumn(0) + 2 * pList->frameWidth() + nScrollBar);
        // A choice made with the keys in the open list ends the edit; one
        // made with the mouse stands in the editor like a typed text until
        // Return or leaving the cell confirms it, so that the Return the
        // user gives it ends the edit instead of opening the list again.
        m_pListView = pList;
        m_pListViewport = pList->viewport();
        pList->installEventFilter(this);
        pList->viewport()->installEventFilter(this);
        connect(m_pCombo, &QComboBox::activated, this, [this] {
            const bool bMouse = std::exchange(m_bMouseChoice, false);
            if (!IsActive() || !m_pCombo->m_bPopupClosed)
                return;
            if (bMouse)
                FocusInput();
            else
                m_grid.EndEdit(true);
        });
    } else {
        m_pText = new CGridTextEdit(this);
        m_pText->m_nMaxLength = nMaxLength;
        QString strPlain = strText;
        strPlain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        m_pText->setPlainText(strPlain);
        m_pText->installEventFilter(this);
        m_pText->m_fnOwnerPaste = [this] { return OwnerPastes(); };
    }
    setFocusProxy(Input());
}

QWidget* CGridEditor::Input() const
{
    if (m_pText)
        return m_pText;
    if (m_pCombo)
        return m_pCombo;
    return m_pLine;
}

bool CGridEditor::IsActive() const
{
    return m_grid.IsActiveEditor(this);
}

QString CGridEditor::Text() const
{
    if (m_pText) {
        QString str = m_pText->toPlainText();
        str.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return str;
    }
    if (m_pCombo) {
        const QAbstractItemView* pList = m_pCombo->view();
        if (m_bListMarked && pList->isVisible() && pList->currentIndex().isValid())
            return pList->currentIndex().data().toString();
        return m_pCombo->isEditable() || m_pCombo->currentIndex() >= 0 ? m_pCombo->currentText() : m_strOriginal;
    }
    return m_pLine->text();
}

void CGridEditor::GetSelection(int& nStart, int& nLength) const
{
    nStart = nLength = 0;
    if (m_pText) {
        const QTextCursor cursor = m_pText->textCursor();
        const QString strPlain = m_pText->toPlainText();
        const int nFrom = cursor.selectionStart();
        nStart = CellLength(strPlain.left(nFrom));
        nLength = CellLength(strPlain.mid(nFrom, cursor.selectionEnd() - nFrom));
        return;
    }
    const QLineEdit* pLine = m_pCombo ? m_pCombo->lineEdit() : m_pLine;
    if (!pLine)
        return;
    if (pLine->hasSelectedText()) {
        nStart = pLine->selectionStart();
        nLength = int(pLine->selectedText().size());
    } else {
        nStart = pLine->cursorPosition();
    }
}

void CGridEditor::SelectAll()
{
    if (m_pText)
        m_pText->selectAll();
    else if (m_pLine)
        m_pLine->selectAll();
    else if (m_pCombo->isEditable())
        m_pCombo->lineEdit()->selectAll();
}

void CGridEditor::OpenList()
{
    if (m_pCombo)
        m_pCombo->showPopup();
}

void CGridEditor::ChooseMarked()
{
    const QModelIndex index = m_pCombo->view()->currentIndex();
    m_pCombo->hidePopup();
    if (index.isValid() && index.flags().testFlag(Qt::ItemIsEnabled))
        m_pCombo->setCurrentIndex(index.row());
    m_grid.EndEdit(true);
}

void CGridEditor::CloseList()
{
    if (m_pCombo && m_pCombo->view()->isVisible())
        m_pCombo->hidePopup();
}

bool CGridEditor::IsListWidget(const QWidget* pWidget) const
{
    if (!m_pCombo || !pWidget)
        return false;
    const QWidget* pListWindow = m_pCombo->view()->window();
    return pListWindow != m_pCombo->window() && pWidget->window() == pListWindow;
}

bool CGridEditor::IsFixedList() const
{
    return m_pCombo && !m_pCombo->isEditable();
}

void CGridEditor::FocusInput()
{
    Input()->setFocus(Qt::OtherFocusReason);
}

void CGridEditor::TypeFirstKey(QKeyEvent* pEvent)
{
    // The grid has reported this key as a key-down already.
    QWidget* pInput = Input();
    if (HandleKey(pInput, pEvent, false))
        return;
    m_bForwarding = true;
    QCoreApplication::sendEvent(pInput, pEvent);
    m_bForwarding = false;
}

bool CGridEditor::OwnerPastes()
{
    if (!IsActive())
        return false;
    bool bHandled = false;
    emit m_grid.PasteEdit(m_nRow, m_nCol, &bHandled);
    return bHandled;
}

void CGridEditor::InsertTyped(const QString& strText)
{
    if (m_pText)
        m_pText->InsertLimited(strText);
    else if (m_pCombo && m_pCombo->isEditable())
        m_pCombo->lineEdit()->insert(strText);
    else if (m_pLine && !m_pLine->isReadOnly())
        m_pLine->insert(strText);
}

bool CGridEditor::HandleKey(QObject* pTarget, QKeyEvent* pEvent, bool bReportKeyDown)
{
    // Any handler below may end the edit (by moving the cursor, writing a
    // cell); from then on the key belongs to nobody.
    QPointer<CGridEditor> self(this);
    auto ended = [&] { return !self || !IsActive(); };
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers();
    if (bReportKeyDown) {
        short nKey = VirtualKeyOf(pEvent);
        if (nKey != 0) {
            emit m_grid.KeyDownEdit(m_nRow, m_nCol, &nKey, ShiftStateOf(modifiers));
            if (ended() || nKey == 0)
                return true;
        }
    }
    // The text box hands its paste over in insertFromMimeData, which its
    // context menu reaches too; a line's paste keys are handed over here.
    if (!m_pText && pEvent->matches(QKeySequence::Paste))
        return OwnerPastes();
    CGrid& grid = m_grid;
    switch (pEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Ctrl+Enter types a line feed, as it does in a text box; it and
        // Shift+Enter start a new line of a multi-line cell.
        const bool bControl = modifiers & Qt::ControlModifier;
        short nChar = bControl ? 10 : 13;
        emit grid.KeyPressEdit(m_nRow, m_nCol, &nChar);
        if (ended() || nChar == 0)
            return true;
        if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) && m_pText)
            m_pText->InsertLimited(QStringLiteral("\n"));
        else
            grid.EndEdit(true);
        return true;
    }
    case Qt::Key_Escape:
        grid.EndEdit(false);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool bNext = pEvent->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
        grid.EndEdit(true);
        grid.m_pView->MoveFocus(bNext);
        return true;
    }
    case Qt::Key_Backspace: {
        short nChar = 8;
        emit grid.KeyPressEdit(m_nRow, m_nCol, &nChar);
        return ended() || nChar == 0;
    }
    default:
        break;
    }
    const QString strText = pEvent->text();
    if (strText.isEmpty() || !strText.at(0).isPrint()
        || (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const short nTyped = short(strText.at(0).unicode());
    short nChar = nTyped;
    emit grid.KeyPressEdit(m_nRow, m_nCol, &nChar);
    if (ended() || nChar == 0)
        return true;
    const QString strChar = QChar(char16_t(nChar));
    if (m_pCombo && !m_pCombo->isEditable()) {
        // A fixed list looks the character up among its entries.
        if (nChar == nTyped)
            return false;
        QKeyEvent changed(pEvent->type(), pEvent->key(), modifiers, strChar);
        m_bForwarding = true;
        QCoreApplication::sendEvent(pTarget, &changed);
        m_bForwarding = false;
        return true;
    }
    InsertTyped(strChar);
    return true;
}

bool CGridEditor::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched && (pWatched == m_pListView || pWatched == m_pListViewport)) {
        // Seen before the list acts on the event: how the next choice is made.
        const QEvent::Type type = pEvent->type();
        const bool bEnter = (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)
                         && IsEnterKey(static_cast<QKeyEvent*>(pEvent)->key());
        if (type == QEvent::ShortcutOverride && bEnter) {
            // The list would choose on the shortcut check already; as a key
            // press Return reaches the owner's key hook first, as it does
            // in the editor.
            pEvent->accept();
            return true;
        }
        if (type == QEvent::KeyPress && bEnter && IsActive()) {
            // The owner hears of Return as of a key in the editor and may
            // take it; otherwise the list chooses.
            QPointer<CGridEditor> self(this);
            auto* pKey = static_cast<QKeyEvent*>(pEvent);
            short nKey = VirtualKeyOf(pKey);
            emit m_grid.KeyDownEdit(m_nRow, m_nCol, &nKey, ShiftStateOf(pKey->modifiers()));
            if (self && IsActive() && nKey != 0)
                ChooseMarked();
            return true;
        }
        if (type == QEvent::KeyPress) {
            m_bMouseChoice = false;
            m_bListMarked = true;
        } else if (type == QEvent::MouseButtonRelease) {
            m_bMouseChoice = true;
        } else if (type == QEvent::MouseMove) {
            m_bListMarked = true;
        }
        return QWidget::eventFilter(pWatched, pEvent);
    }
    if (m_bForwarding || !IsActive())
        return QWidget::eventFilter(pWatched, pEvent);
    if (pEvent->type() == QEvent::KeyPress)
        return HandleKey(pWatched, static_cast<QKeyEvent*>(pEvent), true);
    if (pEvent->type() == QEvent::FocusOut) {
        // Leaving the cell commits; a popup of our own or another window
        // coming to the front does not.
        const auto reason = static_cast<QFocusEvent*>(pEvent)->reason();
        const QWidget* pFocus = QApplication::focusWidget();
        const bool bInside = pFocus && (pFocus == this || isAncestorOf(pFocus));
        const bool bPopup = m_pCombo && m_pCombo->view()->isVisible();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !bInside && !bPopup)
            m_grid.EndEdit(true);
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CGridEditor::resizeEvent(QResizeEvent*)
{
    if (m_pButton) {
        const int nButton = std::min(height(), width() / 2);
        m_pLine->setGeometry(0, 0, width() - nButton, height());
        m_pButton->setGeometry(width() - nButton, 0, nButton, height());
        return;
    }
    Input()->setGeometry(rect());
}

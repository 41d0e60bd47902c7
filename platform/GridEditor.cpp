#include "platform/GridEditor.h"

#include "platform/GridView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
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

// What a text document makes a paragraph of when a text is put into it
// (QTextCursor::insertText), besides CR LF, which the editor gives it as one.
bool StartsParagraph(QChar ch)
{
    switch (ch.unicode()) {
    case u'\n':
    case u'\r':
    case QChar::ParagraphSeparator:
    case 0xFDD0:  // a frame's start and end, to a text document
    case 0xFDD1:
        return true;
    default:
        return false;
    }
}

// Where each position of the text box's raw text lies in the cell's text,
// one more for the end; empty when the two do not match up.
QList<int> AlignToCell(const QString& strCell, const QString& strRaw)
{
    QList<int> arrAt;
    arrAt.reserve(strRaw.size() + 1);
    qsizetype i = 0;
    for (const QChar ch : strRaw) {
        arrAt.append(int(i));
        if (ch == QChar::ParagraphSeparator && i < strCell.size() && StartsParagraph(strCell.at(i)))
            i += strCell.mid(i, 2) == QLatin1String("\r\n") ? 2 : 1;
        else if (i < strCell.size() && strCell.at(i) == ch)
            ++i;
        else
            return {};
    }
    if (i != strCell.size())
        return {};
    arrAt.append(int(i));
    return arrAt;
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

QString CGridTextEdit::RawText() const
{
    return document()->toRawText();
}

void CGridTextEdit::insertFromMimeData(const QMimeData* pSource)
{
    if (!pSource || !pSource->hasText())
        return;
    // A paste of the clipboard goes through the editor's one door; a drop
    // or the selection's middle-button paste inserts its text as it is.
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    if (m_fnPaste && pClipboard && pSource == pClipboard->mimeData(QClipboard::Clipboard)) {
        m_fnPaste();
        return;
    }
    InsertClipboardText(pSource->text());
}

void CGridTextEdit::InsertClipboardText(QString strText)
{
    strText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    strText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    InsertLimited(strText);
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
        m_strShown = m_pLine->text();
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
            m_strShown = m_pCombo->lineEdit()->text();
            m_pCombo->lineEdit()->installEventFilter(this);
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
        m_strShown = m_pText->RawText();
        m_arrOriginalAt = AlignToCell(strText, m_strShown);
        m_pText->installEventFilter(this);
        m_pText->m_fnPaste = [this] { Paste(); };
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

QString CGridEditor::CellTextOf(const QString& strRaw, QList<int>* pPositions) const
{
    const QList<int>& at = m_arrOriginalAt;
    // What was typed lies between the longest start and the longest end
    // that the text shares with what was shown; those keep the cell's own
    // characters and line breaks.
    qsizetype nHead = 0;
    qsizetype nTail = 0;
    if (!at.isEmpty()) {
        const qsizetype nCommon = std::min(strRaw.size(), m_strShown.size());
        while (nHead < nCommon && strRaw.at(nHead) == m_strShown.at(nHead))
            ++nHead;
        while (nTail < nCommon - nHead
               && strRaw.at(strRaw.size() - 1 - nTail) == m_strShown.at(m_strShown.size() - 1 - nTail))
            ++nTail;
    }
    QString strCell;
    QList<int> arrAt;
    arrAt.reserve(strRaw.size() + 1);
    if (!at.isEmpty()) {
        strCell = m_strOriginal.left(at[nHead]);
        arrAt = at.first(nHead);
    }
    for (qsizetype i = nHead; i < strRaw.size() - nTail; ++i) {
        arrAt.append(int(strCell.size()));
        if (strRaw.at(i) == QChar::ParagraphSeparator)
            strCell += QLatin1String("\r\n");
        else
            strCell += strRaw.at(i);
    }
    if (at.isEmpty()) {
        arrAt.append(int(strCell.size()));
    } else {
        const qsizetype nTailFrom = m_strShown.size() - nTail;
        const int nShift = int(strCell.size()) - at[nTailFrom];
        for (qsizetype i = nTailFrom; i < at.size(); ++i)
            arrAt.append(at[i] + nShift);
        strCell += m_strOriginal.mid(at[nTailFrom]);
    }
    if (at.isEmpty() && strRaw == m_strShown) {
        // Not typed into: the cell's text, whatever the box made of it.
        strCell = m_strOriginal;
        for (int& nAt : arrAt)
            nAt = std::min(nAt, int(strCell.size()));
    }
    if (pPositions)
        *pPositions = std::move(arrAt);
    return strCell;
}

QString CGridEditor::Text() const
{
    if (m_pText)
        return CellTextOf(m_pText->RawText(), nullptr);
    if (m_pCombo) {
        const QAbstractItemView* pList = m_pCombo->view();
        if (m_bListMarked && pList->isVisible() && pList->currentIndex().isValid())
            return pList->currentIndex().data().toString();
        if (!m_pCombo->isEditable())
            return m_pCombo->currentIndex() >= 0 ? m_pCombo->currentText() : m_strOriginal;
    }
    // A line holds the text as it is; only one that cut it at its limit
    // differs, and that while nothing is typed stands for the whole text.
    const QString strLine = m_pCombo ? m_pCombo->currentText() : m_pLine->text();
    return strLine == m_strShown ? m_strOriginal : strLine;
}

void CGridEditor::GetSelection(int& nStart, int& nLength) const
{
    nStart = nLength = 0;
    if (m_pText) {
        const QTextCursor cursor = m_pText->textCursor();
        QList<int> arrAt;
        CellTextOf(m_pText->RawText(), &arrAt);
        const int nFrom = std::clamp(cursor.selectionStart(), 0, int(arrAt.size()) - 1);
        const int nTo = std::clamp(cursor.selectionEnd(), nFrom, int(arrAt.size()) - 1);
        nStart = arrAt[nFrom];
        nLength = arrAt[nTo] - nStart;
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
    // A list opened on a text that is none of its entries marks one all
    // the same; only a mark the user moved is a choice.
    const QModelIndex index = m_pCombo->view()->currentIndex();
    m_pCombo->hidePopup();
    if (m_bListMarked && index.isValid() && index.flags().testFlag(Qt::ItemIsEnabled))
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

void CGridEditor::Paste()
{
    if (!IsActive())
        return;
    bool bHandled = false;
    QPointer<CGridEditor> self(this);
    emit m_grid.PasteEdit(m_nRow, m_nCol, &bHandled);
    if (bHandled || !self || !IsActive())
        return;
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    QString str = pClipboard ? pClipboard->text() : QString();
    if (str.isEmpty())
        return;
    if (m_pText)
        m_pText->InsertClipboardText(str);
    else
        InsertTyped(str);
}

void CGridEditor::ShowLineMenu(QLineEdit* pLine, const QPoint& globalPos)
{
    QMenu* pMenu = pLine->createStandardContextMenu();
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    // The line names its actions by their texts only (its own translations).
    const QString strPaste = QLineEdit::tr("&Paste");
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->objectName() != QLatin1String("edit-paste") && pAction->text().section(u'\t', 0, 0) != strPaste)
            continue;
        disconnect(pAction, &QAction::triggered, pLine, nullptr);
        connect(pAction, &QAction::triggered, this, [this] { Paste(); });
    }
    pMenu->popup(globalPos);
}

void CGridEditor::mousePressEvent(QMouseEvent* pEvent)
{
    pEvent->accept();
}

void CGridEditor::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    pEvent->accept();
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
    if (pEvent->matches(QKeySequence::Paste)) {
        Paste();
        return true;
    }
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
        if (type == QEvent::KeyPress && IsActive() && static_cast<QKeyEvent*>(pEvent)->matches(QKeySequence::Paste)) {
            // A paste with the list open is the editor's all the same.
            Paste();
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
    if (pEvent->type() == QEvent::ContextMenu && !m_pText) {
        // A line's own menu pastes past the editor; this one's Paste is the
        // editor's. An editable list hands the menu key to its line itself.
        QLineEdit* pLine = m_pCombo ? m_pCombo->lineEdit() : m_pLine;
        if (pLine) {
            ShowLineMenu(pLine, static_cast<QContextMenuEvent*>(pEvent)->globalPos());
            return true;
        }
    }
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

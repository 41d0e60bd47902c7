#include "platform/GridEditor.h"

#include "platform/GridClipText.h"
#include "platform/GridView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

bool IsEnterKey(int nKey)
{
    return nKey == Qt::Key_Return || nKey == Qt::Key_Enter;
}

// The property of a line break's format that holds the cell's own
// characters for it; a line break without it was typed (CR LF).
constexpr int kCellBreakProperty = QTextFormat::UserProperty + 1;
const QString kTypedBreak = QStringLiteral("\r\n");
// A selection of the box dragged inside it carries the cell's characters
// under this type, UTF-16 as they are.
const QString kCellTextMime = QStringLiteral("application/x-tallisker-cell-text");
// And the number of the box it comes from.
const QString kCellTextBoxMime = QStringLiteral("application/x-tallisker-cell-text-box");

// What a text document makes a line break of when a text is put into it,
// besides CR LF, which the box takes as one.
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

// The length of the line break that starts at i (0: none).
qsizetype BreakLength(const QString& str, qsizetype i)
{
    if (!StartsParagraph(str.at(i)))
        return 0;
    return str.mid(i, 2) == kTypedBreak ? 2 : 1;
}

// How many characters of the cell's text a piece of it may keep within
// nRoom, never cutting a line break or a pair of surrogates apart.
qsizetype FittingLength(const QString& str, qsizetype nRoom)
{
    if (str.size() <= nRoom)
        return str.size();
    qsizetype n = std::max<qsizetype>(nRoom, 0);
    if (n > 0 && str.at(n - 1) == u'\r' && str.at(n) == u'\n')
        --n;
    if (n > 0 && str.at(n - 1).isHighSurrogate() && str.at(n).isLowSurrogate())
        --n;
    return n;
}

QByteArray Utf16Bytes(const QString& str)
{
    return QByteArray(reinterpret_cast<const char*>(str.utf16()), str.size() * qsizetype(sizeof(char16_t)));
}

QString FromUtf16Bytes(const QByteArray& bytes)
{
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / qsizetype(sizeof(char16_t)));
}

// A key that moves the open list's mark, which makes its entry a choice:
// the arrows, the page keys, Home and End, a letter that finds an entry.
// A modifier alone, F2, a paste key or Escape moves nothing.
bool MovesListMark(const QKeyEvent* pEvent)
{
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    switch (pEvent->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return !(modifiers & (Qt::AltModifier | Qt::MetaModifier));
    default:
        break;
    }
    const QString strText = pEvent->text();
    return modifiers == Qt::NoModifier && !strText.isEmpty() && strText.at(0).isPrint();
}

}  // namespace

CGridTextEdit::CGridTextEdit(QWidget* pParent)
    : QPlainTextEdit(pParent)
{
    static quint64 s_nLastId = 0;
    m_nId = ++s_nLastId;
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
}

void CGridTextEdit::SetCellText(const QString& strCell)
{
    QTextDocument* pDocument = document();
    pDocument->setUndoRedoEnabled(false);
    pDocument->clear();
    QTextCursor cursor(pDocument);
    InsertCellTextAt(cursor, strCell, false);
    pDocument->setUndoRedoEnabled(true);
    pDocument->setModified(false);
    setTextCursor(QTextCursor(pDocument));
}

void CGridTextEdit::InsertCellTextAt(QTextCursor& cursor, const QString& strCell, bool bTyped)
{
    const QTextCharFormat plain;
    qsizetype nRun = 0;
    for (qsizetype i = 0; i <= strCell.size();) {
        const qsizetype nBreak = i < strCell.size() ? BreakLength(strCell, i) : 0;
        if (i < strCell.size() && nBreak == 0) {
            ++i;
            continue;
        }
        if (i > nRun)
            cursor.insertText(strCell.mid(nRun, i - nRun), plain);
        if (i == strCell.size())
            break;
        QTextCharFormat breakFormat;
        if (!bTyped)
            breakFormat.setProperty(kCellBreakProperty, strCell.mid(i, nBreak));
        cursor.insertBlock(QTextBlockFormat(), breakFormat);
        i += nBreak;
        nRun = i;
    }
}

QString CGridTextEdit::CellText(QList<int>* pPositions) const
{
    QString strCell;
    QList<int> arrAt;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin()) {
            // The line break before this block: its format is the block's.
            arrAt.append(int(strCell.size()));
            const QVariant own = block.charFormat().property(kCellBreakProperty);
            strCell += own.isValid() ? own.toString() : kTypedBreak;
        }
        const QString strLine = block.text();
        for (qsizetype i = 0; i < strLine.size(); ++i)
            arrAt.append(int(strCell.size() + i));
        strCell += strLine;
    }
    arrAt.append(int(strCell.size()));
    if (pPositions)
        *pPositions = std::move(arrAt);
    return strCell;
}

void CGridTextEdit::InsertLimited(const QString& strText)
{
    QString strCell = strText;
    strCell.replace(kTypedBreak, QStringLiteral("\n"));
    strCell.replace(u'\r', u'\n');
    strCell.replace(u'\n', kTypedBreak);
    InsertCellText(strCell, true);
}

void CGridTextEdit::InsertCellText(const QString& strCell, bool bTyped)
{
    QString str = strCell;
    if (m_nMaxLength > 0) {
        QList<int> arrAt;
        const qsizetype nLength = CellText(&arrAt).size();
        const QTextCursor cursor = textCursor();
        const int nSelected = arrAt.at(cursor.selectionEnd()) - arrAt.at(cursor.selectionStart());
        str.truncate(FittingLength(str, m_nMaxLength - (nLength - nSelected)));
        if (str.isEmpty())
            return;
    }
    QTextCursor cursor = textCursor();
    // A run typed without a selection stays one step of the box's undo, as
    // its own typing is.
    const bool bOneStep = cursor.hasSelection() || str.size() > 1;
    if (bOneStep)
        cursor.beginEditBlock();
    cursor.removeSelectedText();
    InsertCellTextAt(cursor, str, bTyped);
    if (bOneStep)
        cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* CGridTextEdit::createMimeDataFromSelection() const
{
    // The cell's characters, as every other copy of the grid gives them:
    // the box's own conversion would turn a no-break space into a space
    // and every line break into LF.
    const QTextCursor cursor = textCursor();
    QList<int> arrAt;
    const QString strCell = CellText(&arrAt);
    const int nFrom = arrAt.at(cursor.selectionStart());
    const QString strSelected = strCell.mid(nFrom, arrAt.at(cursor.selectionEnd()) - nFrom);
    auto* pData = new QMimeData;
    pData->setText(CellsToClipboardText({{strSelected}}));
    pData->setData(kCellTextMime, Utf16Bytes(strSelected));
    pData->setData(kCellTextBoxMime, QByteArray::number(m_nId));
    return pData;
}

void CGridTextEdit::insertFromMimeData(const QMimeData* pSource)
{
    if (!pSource)
        return;
    // What the clipboard brings, or the selection's middle button, is a
    // paste whoever put it there; a drop of this box's own selection is not.
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    const bool bClipboard = pClipboard
                         && (pSource == pClipboard->mimeData(QClipboard::Clipboard)
                             || (pClipboard->supportsSelection() && pSource == pClipboard->mimeData(QClipboard::Selection)));
    if (!bClipboard && pSource->data(kCellTextBoxMime) == QByteArray::number(m_nId)
        && pSource->hasFormat(kCellTextMime)) {
        // Moved or copied inside the box: what moves keeps its characters.
        InsertCellText(FromUtf16Bytes(pSource->data(kCellTextMime)), false);
        return;
    }
    if (pSource->hasText() && m_fnPaste)
        m_fnPaste(pSource->text());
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
        m_pText->SetCellText(strText);
        m_pText->installEventFilter(this);
        m_pText->m_fnPaste = [this](const QString& strPasted) { Paste(strPasted); };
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
    if (m_pText)
        return m_pText->CellText();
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
        m_pText->CellText(&arrAt);
        const int nFrom = std::clamp(cursor.selectionStart(), 0, int(arrAt.size()) - 1);
        const int nTo = std::clamp(cursor.selectionEnd(), nFrom, int(arrAt.size()) - 1);
        nStart = arrAt[nFrom];
        nLength = arrAt[nTo] - nStart;
        return;
    }
    const QLineEdit* pLine = m_pCombo ? m_pCombo->lineEdit() : m_pLine;
    if (!pLine) {
        // A list that takes no typing holds its entry whole: a paste or a
        // cut replaces all of it, as a copy takes all of it.
        nLength = int(Text().size());
        return;
    }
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

void CGridEditor::PasteClipboard()
{
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    Paste(pClipboard ? pClipboard->text() : QString());
}

void CGridEditor::Paste(const QString& strText)
{
    if (!IsActive())
        return;
    // A list open over the editor closes first, its mark no choice: the
    // text goes where the editor's own text has its caret.
    if (m_pCombo && m_pCombo->view()->isVisible()) {
        m_bListMarked = false;
        m_pCombo->hidePopup();
    }
    // The owner pastes by its rule; a grid whose owner has none pastes
    // nothing rather than a rule of its own.
    QScopedValueRollback<std::optional<QString>> text(m_grid.m_strEditPasteText, strText);
    emit m_grid.PasteEdit(m_nRow, m_nCol);
}

void CGridEditor::CopyOwn(bool bCut)
{
    // What the grid's Copy takes of the open editor: a line's selected
    // characters, a fixed list's whole entry; nothing selected, nothing.
    const QList<QStringList> cells = m_grid.CopiedCells();
    QClipboard* pClipboard = QGuiApplication::clipboard();
    if (cells.isEmpty() || !pClipboard)
        return;
    pClipboard->setText(CellsToClipboardText(cells));
    QLineEdit* pLine = m_pCombo ? m_pCombo->lineEdit() : m_pLine;
    if (bCut && pLine && !pLine->isReadOnly())
        pLine->del();
}

bool CGridEditor::UndoRedo(QKeyEvent* pEvent)
{
    // Ctrl+Y redoes as the program's menus have it; in an open editor these
    // keys act on what was typed there, never on the owner's history.
    const bool bUndo = pEvent->matches(QKeySequence::Undo);
    const bool bRedo = !bUndo
                    && (pEvent->matches(QKeySequence::Redo)
                        || (pEvent->key() == Qt::Key_Y
                            && (pEvent->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier));
    if (!bUndo && !bRedo)
        return false;
    if (pEvent->type() != QEvent::KeyPress)
        return true;
    if (m_pText) {
        if (bUndo)
            m_pText->undo();
        else
            m_pText->redo();
        return true;
    }
    QLineEdit* pLine = m_pCombo ? m_pCombo->lineEdit() : m_pLine;
    if (pLine && !pLine->isReadOnly()) {
        if (bUndo)
            pLine->undo();
        else
            pLine->redo();
    }
    return true;
}

bool CGridEditor::PastesIntoLine(QObject* pWatched, QEvent* pEvent)
{
    // A line inserts a drop or the selection's middle-button paste itself;
    // here they are pastes like any other. A move inside the line is its own.
    QLineEdit* pLine = m_pCombo ? m_pCombo->lineEdit() : m_pLine;
    if (!pLine || pWatched != pLine || pLine->isReadOnly())
        return false;
    QString strText;
    QPointF ptAt;
    if (pEvent->type() == QEvent::Drop) {
        auto* pDrop = static_cast<QDropEvent*>(pEvent);
        if (pDrop->source() == pLine || !pDrop->mimeData() || !pDrop->mimeData()->hasText())
            return false;
        strText = pDrop->mimeData()->text();
        ptAt = pDrop->position();
        pDrop->acceptProposedAction();
    } else {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        const QClipboard* pClipboard = QGuiApplication::clipboard();
        if (pMouse->button() != Qt::MiddleButton || !pClipboard || !pClipboard->supportsSelection())
            return false;
        strText = pClipboard->text(QClipboard::Selection);
        ptAt = pMouse->position();
        pMouse->accept();
    }
    pLine->setCursorPosition(pLine->cursorPositionAt(ptAt.toPoint()));
    Paste(strText);
    return true;
}

void CGridEditor::ShowLineMenu(QLineEdit* pLine, const QPoint& globalPos)
{
    QMenu* pMenu = pLine->createStandardContextMenu();
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    // The line names its actions by their texts only (its own translations).
    const auto isAction = [](const QAction* pAction, const char* pszName, const QString& strText) {
        return pAction->objectName() == QLatin1String(pszName) || pAction->text().section(u'\t', 0, 0) == strText;
    };
    const QString strPaste = QLineEdit::tr("&Paste");
    const QString strCopy = QLineEdit::tr("&Copy");
    const QString strCut = QLineEdit::tr("Cu&t");
    for (QAction* pAction : pMenu->actions()) {
        std::function<void()> fnOwn;
        if (isAction(pAction, "edit-paste", strPaste))
            fnOwn = [this] { PasteClipboard(); };
        else if (isAction(pAction, "edit-copy", strCopy))
            fnOwn = [this] { CopyOwn(false); };
        else if (isAction(pAction, "edit-cut", strCut))
            fnOwn = [this] { CopyOwn(true); };
        else
            continue;
        disconnect(pAction, &QAction::triggered, pLine, nullptr);
        connect(pAction, &QAction::triggered, this, [this, fnOwn] {
            if (IsActive())
                fnOwn();
        });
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
        PasteClipboard();
        return true;
    }
    if (UndoRedo(pEvent))
        return true;
    if (!m_pText && (pEvent->matches(QKeySequence::Copy) || pEvent->matches(QKeySequence::Cut))) {
        CopyOwn(pEvent->matches(QKeySequence::Cut));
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
            PasteClipboard();
            return true;
        }
        if (type == QEvent::KeyPress) {
            m_bMouseChoice = false;
            if (MovesListMark(static_cast<QKeyEvent*>(pEvent)))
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
    if (pEvent->type() == QEvent::ShortcutOverride && UndoRedo(static_cast<QKeyEvent*>(pEvent))) {
        // Undo and redo keys come to the editor as keys, before any menu's.
        pEvent->accept();
        return true;
    }
    if (!m_pText && (pEvent->type() == QEvent::Drop || pEvent->type() == QEvent::MouseButtonRelease)
        && PastesIntoLine(pWatched, pEvent))
        return true;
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

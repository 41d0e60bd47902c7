#include "platform/GridEditor.h"

#include "platform/GridClipText.h"
#include "platform/GridView.h"
#include "platform/XmlText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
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
#include <limits>
#include <utility>

namespace {

bool IsEnterKey(int nKey)
{
    return nKey == Qt::Key_Return || nKey == Qt::Key_Enter;
}

// The property of a line break's format that holds the cell's own
// characters for it.
constexpr int kCellBreakProperty = QTextFormat::UserProperty + 1;
const QString kTypedBreak = QStringLiteral("\r\n");
// A selection of the box dragged inside it carries the cell's characters
// under this type, UTF-16 as they are.
const QString kCellTextMime = QStringLiteral("application/x-tallisker-cell-text");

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

// A line break the user types, whatever character brings it: CR LF in
// the cell. A frame mark stays the character it is.
bool IsTypedBreak(QChar ch)
{
    return ch == u'\n' || ch == u'\r' || ch == QChar::ParagraphSeparator;
}

// The length of the line break that starts at i (0: none).
qsizetype BreakLength(const QString& str, qsizetype i)
{
    if (!StartsParagraph(str.at(i)))
        return 0;
    return str.mid(i, 2) == kTypedBreak ? 2 : 1;
}

// The length of the character that starts at i: a pair of surrogates is
// one.
qsizetype CharLength(const QString& str, qsizetype i)
{
    return str.at(i).isHighSurrogate() && i + 1 < str.size() && str.at(i + 1).isLowSurrogate() ? 2 : 1;
}

// No limit: room for any text.
constexpr qsizetype kNoLimit = std::numeric_limits<int>::max();

// The way of a text in place of the selection nSelFrom..nSelTo of an input
// whose positions run to nEnd, and then of nReplaced characters from
// nReplaceStart past the caret, which the selection leaves at its start.
// The range is measured once the selection has gone and cut to the text
// there is: the commit is handed on so, so that what counts as room is
// what goes. cellAt(p) is where position p lies in the cell's text.
template <typename CellAt>
SEditWay MakeWay(int nSelFrom, int nSelTo, int nEnd, CellAt cellAt, int nReplaceStart, int nReplaced)
{
    const int nSelected = nSelTo - nSelFrom;
    const int nLength = nEnd - nSelected;
    // Wide enough for any range an input method names.
    const qsizetype nStart = qsizetype(nSelFrom) + nReplaceStart;
    const int nFrom = int(std::clamp<qsizetype>(nStart, 0, nLength));
    const int nTo = int(std::clamp<qsizetype>(nStart + std::max(nReplaced, 0), nFrom, nLength));
    // Of the input as it is, the part after the caret lies behind the
    // selection.
    qsizetype nGone = cellAt(nSelTo) - cellAt(nSelFrom);
    if (nFrom < nSelFrom)
        nGone += cellAt(std::min(nTo, nSelFrom)) - cellAt(nFrom);
    if (nTo > nSelFrom)
        nGone += cellAt(nTo + nSelected) - cellAt(std::max(nFrom, nSelFrom) + nSelected);
    return {nSelFrom, nFrom, nTo, cellAt(nEnd) - nGone};
}

// An editor's standard menu offers, where the platform asks for it, a
// submenu of control characters that inserts them past the owner: the
// menus of the box and the line go without any submenu.
void RemoveSubmenus(QMenu* pMenu)
{
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->menu())
            pMenu->removeAction(pAction);
    }
}

QByteArray Utf16Bytes(const QString& str)
{
    return QByteArray(reinterpret_cast<const char*>(str.utf16()), str.size() * qsizetype(sizeof(char16_t)));
}

QString FromUtf16Bytes(const QByteArray& bytes)
{
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / qsizetype(sizeof(char16_t)));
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

void CGridTextEdit::SetCellText(const QString& strCell)
{
    QTextDocument* pDocument = document();
    pDocument->setUndoRedoEnabled(false);
    pDocument->clear();
    QTextCursor cursor(pDocument);
    // One edit, laid out once: line by line, a cell of many thousand lines
    // would be laid out as often.
    cursor.beginEditBlock();
    InsertCellTextAt(cursor, strCell);
    cursor.endEditBlock();
    pDocument->setUndoRedoEnabled(true);
    pDocument->setModified(false);
    setTextCursor(QTextCursor(pDocument));
}

void CGridTextEdit::InsertCellTextAt(QTextCursor& cursor, const QString& strCell)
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

SEditWay CGridTextEdit::Way(int nReplaceStart, int nReplaced) const
{
    QList<int> arrAt;
    CellText(&arrAt);
    const QTextCursor cursor = textCursor();
    return MakeWay(cursor.selectionStart(), cursor.selectionEnd(), int(arrAt.size()) - 1,
                   [&arrAt](int nAt) { return qsizetype(arrAt.at(nAt)); }, nReplaceStart, nReplaced);
}

qsizetype CGridTextEdit::KeptLength() const
{
    return Way(0, 0).nKept;
}

void CGridTextEdit::TakeText(const QString& strText, ETextFrom from, int nReplaceStart, int nReplaced)
{
    if (!m_fnLetIn)
        return;
    const SEditWay way = Way(nReplaceStart, nReplaced);
    QPointer<CGridTextEdit> self(this);
    const std::optional<QString> strIn = m_fnLetIn(strText, way.nKept, from);
    if (!self || !strIn || strIn->isEmpty())
        return;
    if (way.nTo == way.nFrom && way.nFrom == way.nCaret) {
        InsertCellText(*strIn);
        return;
    }
    // As a line takes a commit: the selection goes first, then the text
    // goes in place of the range, which may be empty and lie off the caret;
    // one step of the box's undo.
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.setPosition(way.nFrom);
    cursor.setPosition(way.nTo, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    InsertCellText(*strIn);
    cursor.endEditBlock();
}

void CGridTextEdit::InsertCellText(const QString& strCell)
{
    QTextCursor cursor = textCursor();
    // A run typed without a selection stays one step of the box's undo, as
    // its own typing is.
    const bool bOneStep = cursor.hasSelection() || strCell.size() > 1;
    if (bOneStep)
        cursor.beginEditBlock();
    cursor.removeSelectedText();
    InsertCellTextAt(cursor, strCell);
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
    return pData;
}

void CGridTextEdit::dropEvent(QDropEvent* pEvent)
{
    // The box drags from its viewport; only a drag of its own is not a
    // paste, whatever the data says of itself.
    const QObject* pSource = pEvent->source();
    const bool bOwn = pSource && (pSource == this || pSource == viewport());
    const EOwnDrop own = !bOwn                                    ? EOwnDrop::eNone
                         : pEvent->dropAction() == Qt::MoveAction ? EOwnDrop::eMove
                                                                  : EOwnDrop::eCopy;
    QScopedValueRollback<EOwnDrop> drop(m_ownDrop, own);
    QPlainTextEdit::dropEvent(pEvent);
}

void CGridTextEdit::insertFromMimeData(const QMimeData* pSource)
{
    if (!pSource)
        return;
    if (m_ownDrop != EOwnDrop::eNone && pSource->hasFormat(kCellTextMime)) {
        const QString strCell = FromUtf16Bytes(pSource->data(kCellTextMime));
        // A move has taken its characters out already and puts them back:
        // the cell gains nothing, so nothing is asked or cut. A copy adds
        // them, as typing would.
        if (m_ownDrop == EOwnDrop::eMove)
            InsertCellText(strCell);
        else
            TakeText(strCell, ETextFrom::eOwnCopy);
        return;
    }
    // What the clipboard brings, the selection's middle button or a drop
    // from elsewhere is a paste, whoever put it there.
    if (pSource->hasText() && m_fnPaste)
        m_fnPaste(pSource->text());
}

void CGridTextEdit::inputMethodEvent(QInputMethodEvent* pEvent)
{
    if (pEvent->commitString().isEmpty() || isReadOnly()) {
        QPlainTextEdit::inputMethodEvent(pEvent);
        return;
    }
    // The commit is what the user adds, as a key's text is; the text still
    // being composed stays the box's.
    QPointer<CGridTextEdit> self(this);
    TakeText(pEvent->commitString(), ETextFrom::eUser, pEvent->replacementStart(), pEvent->replacementLength());
    if (!self)
        return;
    QInputMethodEvent composing(pEvent->preeditString(), pEvent->attributes());
    QPlainTextEdit::inputMethodEvent(&composing);
    pEvent->accept();
}

void CGridTextEdit::contextMenuEvent(QContextMenuEvent* pEvent)
{
    // The box's own menu, less its submenu of control characters, which
    // would insert them past the owner.
    QMenu* pMenu = createStandardContextMenu(pEvent->pos());
    RemoveSubmenus(pMenu);
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    pMenu->popup(pEvent->globalPos());
}

void CGridComboBox::showPopup()
{
    const QLineEdit* pLine = lineEdit();
    if (pLine) {
        m_strLineAtOpen = pLine->text();
        m_nSelStart = pLine->hasSelectedText() ? pLine->selectionStart() : pLine->cursorPosition();
        m_nSelLength = pLine->hasSelectedText() ? int(pLine->selectedText().size()) : 0;
    }
    QScopedValueRollback<bool> opening(m_bOpening, true);
    QComboBox::showPopup();
}

bool CGridComboBox::LineAsAtOpen() const
{
    const QLineEdit* pLine = lineEdit();
    return pLine && m_nSelStart >= 0 && pLine->text() == m_strLineAtOpen;
}

bool CGridComboBox::SelectionAtOpen(int& nStart, int& nLength) const
{
    if (!view()->isVisible() || !LineAsAtOpen())
        return false;
    nStart = m_nSelStart;
    nLength = m_nSelLength;
    return true;
}

void CGridComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Closed with its line as it was, the list leaves the line's selection
    // as it was too: what a key or a paste then replaces.
    if (LineAsAtOpen()) {
        if (m_nSelLength > 0)
            lineEdit()->setSelection(m_nSelStart, m_nSelLength);
        else
            lineEdit()->setCursorPosition(m_nSelStart);
    }
}

void CGridComboBox::wheelEvent(QWheelEvent* pEvent)
{
    // A closed list would step to the next entry and report it chosen:
    // the wheel goes on to the grid instead, as over any other cell.
    if (view()->isVisible())
        QComboBox::wheelEvent(pEvent);
    else
        pEvent->ignore();
}

CGridEditor::CGridEditor(CGrid& grid, int nRow, int nCol, const CGrid::SPickList& pickList, const QString& strText,
                         QWidget* pParent)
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
        // Return on an entry the user moved to in the open list ends the
        // edit (ChooseMarked); a click on an entry stands in the editor like
        // a typed text until Return or leaving the cell confirms it, so that
        // the Return the user gives it ends the edit instead of opening the
        // list again. Nothing else the list reports as chosen (a key or a
        // commit that looks an entry up in the closed list) ends the edit.
        m_pListView = pList;
        m_pListViewport = pList->viewport();
        pList->installEventFilter(this);
        pList->viewport()->installEventFilter(this);
        // The list's own record of its current entry says when the user
        // moved it; the entry it marks on opening is no choice.
        connect(pList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            if (!m_pCombo->m_bOpening && m_pCombo->view()->isVisible())
                m_bListMarked = true;
        });
        connect(m_pCombo, &QComboBox::activated, this, [this] {
            if (std::exchange(m_bMouseChoice, false) && IsActive() && !m_pCombo->view()->isVisible())
                FocusInput();
        });
    } else {
        m_pText = new CGridTextEdit(this);
        m_pText->SetCellText(strText);
        m_pText->installEventFilter(this);
        m_pText->m_fnPaste = [this](const QString& strPasted) { Paste(strPasted); };
        m_pText->m_fnLetIn = [this](const QString& strText, qsizetype nKept, ETextFrom from) {
            return LetIn(strText, Room(nKept), ETakeInto::eBox, from);
        };
    }
    setFocusProxy(Input());
}

QLineEdit* CGridEditor::Line() const
{
    return m_pCombo ? m_pCombo->lineEdit() : m_pLine;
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

QString CGridEditor::CommittedText() const
{
    if (ListChooses())
        return m_pCombo->view()->currentIndex().data().toString();
    return Text();
}

bool CGridEditor::ListChooses() const
{
    if (!m_pCombo || !m_bListMarked)
        return false;
    const QAbstractItemView* pList = m_pCombo->view();
    return pList->isVisible() && pList->currentIndex().isValid();
}

QString CGridEditor::Text() const
{
    if (m_pText)
        return m_pText->CellText();
    if (IsFixedList())
        return m_pCombo->currentIndex() >= 0 ? m_pCombo->currentText() : m_strOriginal;
    // A line holds the text as it is; only one that cut a text too long
    // for it differs, and that while nothing is typed stands for the whole
    // text.
    const QString strLine = m_pCombo ? m_pCombo->currentText() : m_pLine->text();
    return strLine == m_strShown ? m_strOriginal : strLine;
}

QList<QStringList> CGridEditor::CopiedCells() const
{
    // A list that takes no typing selects no part of its entry: the entry
    // is what it holds, and a copy of nothing would only empty the
    // clipboard. An entry marked in the open list is not the cell's yet.
    if (IsFixedList())
        return {QStringList{Text()}};
    int nStart = 0, nLength = 0;
    GetSelection(nStart, nLength);
    if (nLength == 0)
        return {};
    return {QStringList{Text().mid(nStart, nLength)}};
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
    const QLineEdit* pLine = Line();
    if (!pLine) {
        // A list that takes no typing holds its entry whole: a paste or a
        // cut replaces all of it, as a copy takes all of it.
        nLength = int(Text().size());
        return;
    }
    if (m_pCombo && m_pCombo->SelectionAtOpen(nStart, nLength))
        return;  // the open list holds the focus, and the line forgets it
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

void CGridEditor::SetCaret(int nAt)
{
    if (m_pText) {
        // The box's place whose cell position is the first at or past nAt: a
        // line break of two characters is one place of the box.
        QList<int> arrAt;
        m_pText->CellText(&arrAt);
        const auto it = std::lower_bound(arrAt.cbegin(), arrAt.cend(), nAt);
        const int nBox = it == arrAt.cend() ? int(arrAt.size()) - 1 : int(it - arrAt.cbegin());
        QTextCursor cursor = m_pText->textCursor();
        cursor.setPosition(std::max(nBox, 0));
        m_pText->setTextCursor(cursor);
        return;
    }
    if (QLineEdit* pLine = Line())
        pLine->setCursorPosition(std::clamp(nAt, 0, int(pLine->text().size())));
}

bool CGridEditor::TakesTyping() const
{
    if (m_pText)
        return true;
    const QLineEdit* pLine = Line();
    return pLine && !pLine->isReadOnly();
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
    if (!HandleKey(pInput, pEvent, false))
        Forward(pInput, pEvent);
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
    // nothing rather than a rule of its own. A rule that writes the cell
    // ends the edit: the user, who only pasted a piece, goes on typing in
    // the cell opened again, after what was pasted. Kept here, as this
    // editor is on its way out once the owner has written the cell.
    const int nRow = m_nRow;
    const int nCol = m_nCol;
    int nStart = 0, nLength = 0;
    GetSelection(nStart, nLength);
    const QString strAfter = TakesTyping() ? Text().mid(nStart + nLength) : QString();
    const bool bResume = TakesTyping();
    const QPointer<CGrid> pGrid(&m_grid);
    emit m_grid.PasteEdit(nRow, nCol, strText);
    if (pGrid && bResume)
        pGrid->ResumeEditAfterPaste(nRow, nCol, strAfter);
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
    QLineEdit* pLine = Line();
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
    QLineEdit* pLine = Line();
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
    // here they are pastes like any other.
    QLineEdit* pLine = Line();
    if (!pLine || pWatched != pLine || pLine->isReadOnly())
        return false;
    QString strText;
    QPointF ptAt;
    if (pEvent->type() == QEvent::Drop) {
        auto* pDrop = static_cast<QDropEvent*>(pEvent);
        if (!pDrop->mimeData() || !pDrop->mimeData()->hasText())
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
    RemoveSubmenus(pMenu);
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

bool CGridEditor::TypesText(const QKeyEvent* pEvent)
{
    // What the text box and the line would take as typed, and no less, so
    // that no key's text reaches them past the owner: a format character
    // with any modifiers, else anything printable, a private character or
    // a pair of surrogates, but not with Ctrl alone (AltGr, which comes as
    // Ctrl+Alt, types).
    const QString strText = pEvent->text();
    if (strText.isEmpty())
        return false;
    const QChar ch = strText.at(0);
    if (ch.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return ch.isPrint() || ch.category() == QChar::Other_PrivateUse || ch == u'\t'
        || (ch.isHighSurrogate() && strText.size() > 1 && strText.at(1).isLowSurrogate());
}

std::optional<bool> CGridEditor::AskLineBreak()
{
    // Asked as the keys that start a new line are.
    QPointer<CGridEditor> self(this);
    short nKey = 13;
    emit m_grid.KeyDownEdit(m_nRow, m_nCol, &nKey, ShiftStateOf(Qt::ShiftModifier));
    if (!self || !IsActive())
        return std::nullopt;
    if (nKey == 0)
        return false;
    short nChar = 13;
    emit m_grid.KeyPressEdit(m_nRow, m_nCol, &nChar);
    if (!self || !IsActive())
        return std::nullopt;
    return nChar != 0;
}

std::optional<QString> CGridEditor::AskCharacter(const QString& strChar)
{
    QPointer<CGridEditor> self(this);
    QString strLet;
    for (const QChar unit : strChar) {
        short nUnit = short(unit.unicode());
        emit m_grid.KeyPressEdit(m_nRow, m_nCol, &nUnit);
        if (!self || !IsActive())
            return std::nullopt;
        if (nUnit == 0)
            return QString();
        strLet += QChar(char16_t(nUnit));
    }
    // The halves of a pair mean something only together, as they came.
    if (strChar.size() > 1 && strLet != strChar)
        return QString();
    return strLet;
}

std::optional<QString> CGridEditor::LetIn(const QString& strText, qsizetype nRoom, ETakeInto into, ETextFrom from)
{
    // Any handler may end the edit (by moving the cursor, writing a cell);
    // from then on the text belongs to nobody.
    if (!IsActive())
        return std::nullopt;
    const bool bOneLine = into != ETakeInto::eBox;
    QString strIn;
    for (qsizetype i = 0; i < strText.size();) {
        const qsizetype nBreak = BreakLength(strText, i);
        const qsizetype nLength = nBreak > 0 ? nBreak : CharLength(strText, i);
        QString strOne = strText.mid(i, nLength);
        i += nLength;
        // A line holds one line and no TAB, as it would refuse one typed;
        // a list finds no entry by a space.
        if (bOneLine && (nBreak > 0 || strOne == u"\t"))
            continue;
        if (into == ETakeInto::eSearch && strOne == u" ")
            continue;
        if (nBreak > 0 && from == ETextFrom::eUser && IsTypedBreak(strOne.front()))
            strOne = kTypedBreak;
        // The text is cut where the first character finds no room.
        if (strIn.size() + strOne.size() > nRoom)
            break;
        if (nBreak > 0) {
            const std::optional<bool> bLet = AskLineBreak();
            if (!bLet)
                return std::nullopt;
            if (*bLet)
                strIn += strOne;
        } else {
            const std::optional<QString> strLet = AskCharacter(strOne);
            if (!strLet)
                return std::nullopt;
            strIn += *strLet;
        }
    }
    return strIn;
}

qsizetype CGridEditor::Room(qsizetype nKept) const
{
    // Without a limit of its own a cell holds as much as a value may.
    const qsizetype nLimit = m_grid.EditMaxLength() > 0 ? m_grid.EditMaxLength() : XmlTextLengthBound();
    return std::max<qsizetype>(nLimit - nKept, 0);
}

SEditWay CGridEditor::LineWay(int nReplaceStart, int nReplaced) const
{
    const QLineEdit* pLine = Line();
    const int nSelFrom = pLine->hasSelectedText() ? pLine->selectionStart() : pLine->cursorPosition();
    const int nSelTo = pLine->hasSelectedText() ? pLine->selectionEnd() : nSelFrom;
    return MakeWay(nSelFrom, nSelTo, int(pLine->text().size()), [](int nAt) { return qsizetype(nAt); },
                   nReplaceStart, nReplaced);
}

void CGridEditor::Forward(QObject* pTarget, QEvent* pEvent)
{
    QScopedValueRollback<bool> forwarding(m_bForwarding, true);
    QCoreApplication::sendEvent(pTarget, pEvent);
}

bool CGridEditor::SearchList(QObject* pTarget, QEvent* pEvent)
{
    // A key press or an input method's commit, each cast only as what it is.
    const bool bKey = pEvent->type() == QEvent::KeyPress;
    const QString strText = bKey ? static_cast<QKeyEvent*>(pEvent)->text()
                                 : static_cast<QInputMethodEvent*>(pEvent)->commitString();
    if (strText.isEmpty())
        return false;
    pEvent->accept();
    const std::optional<QString> strLet = LetIn(strText, kNoLimit, ETakeInto::eSearch);
    if (!strLet || strLet->isEmpty())
        return true;
    if (bKey) {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        QKeyEvent let(pKey->type(), pKey->key(), pKey->modifiers(), *strLet);
        Forward(pTarget, &let);
    } else {
        QInputMethodEvent let;
        let.setCommitString(*strLet);
        Forward(pTarget, &let);
    }
    return true;
}

bool CGridEditor::TypeKeyText(QObject* pTarget, QKeyEvent* pEvent)
{
    if (IsFixedList())
        return SearchList(pTarget, pEvent);
    if (m_pText) {
        m_pText->TakeText(pEvent->text());
        return true;
    }
    QLineEdit* pLine = Line();
    if (pLine && !pLine->isReadOnly()) {
        const std::optional<QString> strIn = LetIn(pEvent->text(), Room(LineWay().nKept), ETakeInto::eLine);
        if (strIn && !strIn->isEmpty())
            pLine->insert(*strIn);
    }
    return true;
}

bool CGridEditor::CommitIntoLine(QInputMethodEvent* pEvent)
{
    if (pEvent->commitString().isEmpty())
        return false;
    const SEditWay way = LineWay(pEvent->replacementStart(), pEvent->replacementLength());
    const std::optional<QString> strIn = LetIn(pEvent->commitString(), Room(way.nKept), ETakeInto::eLine);
    pEvent->accept();
    if (!strIn)
        return true;
    // What replaces nothing leaves the characters it would have replaced,
    // as in the text box; what does replaces the range as it was counted,
    // never one past the line's end, which the line would leave standing.
    QInputMethodEvent let(pEvent->preeditString(), pEvent->attributes());
    if (!strIn->isEmpty())
        let.setCommitString(*strIn, way.nFrom - way.nCaret, way.nTo - way.nFrom);
    Forward(Line(), &let);
    return true;
}

std::optional<bool> CGridEditor::HandleEditKey(QKeyEvent* pEvent)
{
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
    QPointer<CGridEditor> self(this);
    auto ended = [&] { return !self || !IsActive(); };
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers();
    CGrid& grid = m_grid;
    switch (pEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Ctrl+Enter types a line feed, as it does in a text box; it and
        // Shift+Enter start a new line of a multi-line cell. A line, or a
        // closed list, holds no line break: there they do nothing, rather
        // than end the edit on a value typed half-way. (In the open list
        // they choose the entry it marks, as Return does.)
        const bool bControl = modifiers & Qt::ControlModifier;
        if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) && !m_pText)
            return true;
        short nChar = bControl ? 10 : 13;
        emit grid.KeyPressEdit(m_nRow, m_nCol, &nChar);
        if (ended() || nChar == 0)
            return true;
        if ((modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) && m_pText) {
            // Asked already; whole where the limit leaves room, else not at all.
            if (kTypedBreak.size() <= Room(m_pText->KeptLength()))
                m_pText->InsertCellText(kTypedBreak);
        } else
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
        return std::nullopt;
    }
}

bool CGridEditor::HandleKey(QObject* pTarget, QKeyEvent* pEvent, bool bReportKeyDown)
{
    if (bReportKeyDown) {
        QPointer<CGridEditor> self(this);
        short nKey = VirtualKeyOf(pEvent);
        if (nKey != 0) {
            emit m_grid.KeyDownEdit(m_nRow, m_nCol, &nKey, ShiftStateOf(pEvent->modifiers()));
            if (!self || !IsActive() || nKey == 0)
                return true;
        }
    }
    if (const std::optional<bool> bTaken = HandleEditKey(pEvent))
        return *bTaken;
    return TypesText(pEvent) && TypeKeyText(pTarget, pEvent);
}

bool CGridEditor::FilterListEvent(QEvent* pEvent)
{
    // Seen before the list acts on the event.
    const QEvent::Type type = pEvent->type();
    if (type == QEvent::Show) {
        // Each time the list opens its mark starts as no choice.
        m_bListMarked = false;
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        m_bMouseChoice = true;
        return false;
    }
    if (m_bForwarding)
        return false;
    if (type == QEvent::InputMethod)
        return IsActive() && SearchList(m_pCombo->view(), pEvent);
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto* pKey = static_cast<QKeyEvent*>(pEvent);
    if (IsEnterKey(pKey->key())) {
        // The list would choose on the shortcut check already; as a key
        // press Return reaches the owner's key hook first, as it does in
        // the editor, and the owner may take it; otherwise the list chooses.
        if (type == QEvent::KeyPress && IsActive()) {
            QPointer<CGridEditor> self(this);
            short nKey = VirtualKeyOf(pKey);
            emit m_grid.KeyDownEdit(m_nRow, m_nCol, &nKey, ShiftStateOf(pKey->modifiers()));
            if (self && IsActive() && nKey != 0)
                ChooseMarked();
        }
        pEvent->accept();
        return true;
    }
    if (type != QEvent::KeyPress || !IsActive())
        return false;
    m_bMouseChoice = false;
    // Tab and Shift+Tab leave the cell as they do from the editor: the list
    // closes, the entry it marks no choice, and the edit commits.
    if (pKey->key() == Qt::Key_Tab || pKey->key() == Qt::Key_Backtab) {
        m_bListMarked = false;
        m_pCombo->hidePopup();
        HandleKey(m_pCombo, pKey, true);
        return true;
    }
    // A paste, a copy or a cut with the list open acts on the cell's own
    // text, as in the editor, never on an entry not yet chosen: the list
    // would copy the entry it marks.
    if (pKey->matches(QKeySequence::Paste)) {
        PasteClipboard();
        return true;
    }
    if (pKey->matches(QKeySequence::Copy) || pKey->matches(QKeySequence::Cut)) {
        const bool bCut = pKey->matches(QKeySequence::Cut);
        // A cut of the line's own text closes the list over it, no choice
        // made, as a paste does.
        if (bCut && Line()) {
            m_bListMarked = false;
            m_pCombo->hidePopup();
        }
        CopyOwn(bCut);
        return true;
    }
    // What the list looks an entry up by passes the owner, and a space
    // finds no blank entry.
    if (TypesText(pKey))
        return SearchList(m_pCombo->view(), pKey);
    return false;
}

void CGridEditor::CommitOnLeaving(const QFocusEvent* pEvent)
{
    // Leaving the cell commits; a popup of our own or another window coming
    // to the front does not.
    const auto reason = pEvent->reason();
    const QWidget* pFocus = QApplication::focusWidget();
    const bool bInside = pFocus && (pFocus == this || isAncestorOf(pFocus));
    const bool bPopup = m_pCombo && m_pCombo->view()->isVisible();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !bInside && !bPopup)
        m_grid.EndEdit(true);
}

bool CGridEditor::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched && (pWatched == m_pListView || pWatched == m_pListViewport))
        return FilterListEvent(pEvent) || QWidget::eventFilter(pWatched, pEvent);
    if (m_bForwarding || !IsActive())
        return QWidget::eventFilter(pWatched, pEvent);
    QLineEdit* pLine = m_pText ? nullptr : Line();
    switch (pEvent->type()) {
    case QEvent::ShortcutOverride:
        // Undo and redo keys come to the editor as keys, before any menu's.
        if (UndoRedo(static_cast<QKeyEvent*>(pEvent))) {
            pEvent->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        return HandleKey(pWatched, static_cast<QKeyEvent*>(pEvent), true);
    case QEvent::InputMethod: {
        // An editable list hands its line the commit itself, past the
        // line's filters; a fixed list looks up what the owner lets through.
        auto* pInput = static_cast<QInputMethodEvent*>(pEvent);
        if (pLine && (pWatched == pLine || pWatched == m_pCombo))
            return !pLine->isReadOnly() && CommitIntoLine(pInput);
        if (IsFixedList() && pWatched == m_pCombo)
            return SearchList(m_pCombo, pInput);
        break;
    }
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
        if (pLine && PastesIntoLine(pWatched, pEvent))
            return true;
        break;
    case QEvent::ContextMenu:
        // A line's own menu pastes past the editor; this one's Paste is the
        // editor's. An editable list hands the menu key to its line itself.
        if (pLine) {
            ShowLineMenu(pLine, static_cast<QContextMenuEvent*>(pEvent)->globalPos());
            return true;
        }
        break;
    case QEvent::FocusOut:
        CommitOnLeaving(static_cast<QFocusEvent*>(pEvent));
        break;
    default:
        break;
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

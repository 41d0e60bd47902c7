#include "editor/DialogEditDataEX.h"

#include "core/CellClipboardText.h"
#include "core/HoldableText.h"
#include "editor/CellColumn.h"
#include "editor/ChgItemCommand.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"
#include "model/MemberColumns.h"
#include "model/ProfileConst.h"
#include "model/ProfileModel.h"
#include "platform/DisplayText.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Client size the dialog opens with, and its fixed controls.
constexpr int kClientWidth = 510;
constexpr int kClientHeight = 350;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 22;

// A paste longer than the entry box holds: %1 how many characters were left
// out, %2 of how many, %3 how many the box holds after it. All are counted
// as the user counts characters; the box's own bound is in code units,
// which a user cannot count, so the message says what it came to.
constexpr unsigned IDS_ENTRY_PASTE_CUT = 62197;

// A value of the list is one line: what would bring a TAB or a line break
// into the entry leaves them out, as a one-line cell of the work view does.
QString OneLineEntry(QString text)
{
    text.remove(CellClip::CELL_SEP);
    return CCellColumn::OneLine(text);
}

bool BreaksTheLine(const QString& text)
{
    return OneLineEntry(text) != text;
}

// The entry box. Every way text comes in is held to one line; a paste reads
// the clipboard as a paste into an open cell does, so a copied cell comes
// in as its value, without the grid's quotes.
class CEntryEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

    // What Return does while the box can be typed into.
    std::function<void()> m_fnReturn;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        if (pEvent->matches(QKeySequence::Paste)) {
            PasteClipboard(QClipboard::Clipboard);
            pEvent->accept();
            return;
        }
        // Tab and Return do their own work and never type into the line.
        // Return takes the typed entry in; it ends the dialog only from a
        // box that takes no typing.
        switch (pEvent->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!isReadOnly() && m_fnReturn) {
                m_fnReturn();
                pEvent->accept();
                return;
            }
            QLineEdit::keyPressEvent(pEvent);
            return;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            QLineEdit::keyPressEvent(pEvent);
            return;
        default:
            break;
        }
        if (!BreaksTheLine(pEvent->text())) {
            QLineEdit::keyPressEvent(pEvent);
            return;
        }
        pEvent->accept();
        const QString kept = OneLineEntry(pEvent->text());
        if (kept.isEmpty())
            return;
        QKeyEvent let(pEvent->type(), pEvent->key(), pEvent->modifiers(), kept, pEvent->isAutoRepeat(),
                      ushort(pEvent->count()));
        QLineEdit::keyPressEvent(&let);
    }

    void inputMethodEvent(QInputMethodEvent* pEvent) override
    {
        if (!BreaksTheLine(pEvent->commitString())) {
            QLineEdit::inputMethodEvent(pEvent);
            return;
        }
        // What keeps nothing of the commit replaces nothing either.
        QInputMethodEvent let(pEvent->preeditString(), pEvent->attributes());
        const QString kept = OneLineEntry(pEvent->commitString());
        if (!kept.isEmpty())
            let.setCommitString(kept, pEvent->replacementStart(), pEvent->replacementLength());
        QLineEdit::inputMethodEvent(&let);
        pEvent->accept();
    }

    void contextMenuEvent(QContextMenuEvent* pEvent) override
    {
        QMenu* pMenu = createStandardContextMenu();
        pMenu->setAttribute(Qt::WA_DeleteOnClose);
        // The line names its actions by their texts only.
        const QString paste = QLineEdit::tr("&Paste");
        for (QAction* pAction : pMenu->actions()) {
            if (pAction->text().section(u'\t', 0, 0) != paste)
                continue;
            disconnect(pAction, &QAction::triggered, this, nullptr);
            connect(pAction, &QAction::triggered, this, [this] { PasteClipboard(QClipboard::Clipboard); });
        }
        pMenu->popup(pEvent->globalPos());
        pEvent->accept();
    }

    void mouseReleaseEvent(QMouseEvent* pEvent) override
    {
        const QClipboard* pClipboard = QGuiApplication::clipboard();
        if (pEvent->button() != Qt::MiddleButton || !pClipboard || !pClipboard->supportsSelection()) {
            QLineEdit::mouseReleaseEvent(pEvent);
            return;
        }
        setCursorPosition(cursorPositionAt(pEvent->position().toPoint()));
        PasteClipboard(QClipboard::Selection);
        pEvent->accept();
    }

    void dropEvent(QDropEvent* pEvent) override
    {
        // A move of the line's own text brings nothing new in.
        if (pEvent->source() == this || !pEvent->mimeData() || !pEvent->mimeData()->hasText()) {
            QLineEdit::dropEvent(pEvent);
            return;
        }
        CNonXmlCharDrop leftOut;
        QMimeData oneLine;
        // A drop goes in beside the selection, which it leaves.
        const QString dropped = PastedText(pEvent->mimeData()->text(), leftOut);
        const ST_ROOM room = CutToRoom(dropped, text().size());
        oneLine.setText(dropped.left(room.nKeptUnits));
        QDropEvent let(pEvent->position(), pEvent->possibleActions(), &oneLine, pEvent->buttons(),
                       pEvent->modifiers(), pEvent->type());
        QLineEdit::dropEvent(&let);
        pEvent->setDropAction(let.dropAction());
        pEvent->setAccepted(let.isAccepted());
        leftOut.Tell();
        TellCut(room);
    }

private:
    // A clipboard text as the box takes it: one cell's value on one line;
    // null when the text holds nothing a file can hold.
    static QString PastedText(const QString& clip, CNonXmlCharDrop& leftOut)
    {
        if (clip.isEmpty() || LeavesNothingToPaste(clip, leftOut))
            return QString();
        return OneLineEntry(ClipboardTextAsOneCell(clip, leftOut));
    }

    // What of a text put in fits beside the kept characters: the box holds
    // maxLength() code units, and would cut the rest without a word. Never
    // half of a character as a user sees it (a pair, a letter and its
    // marks); the counts are of such characters, as the user counts them.
    struct ST_ROOM {
        qsizetype nKeptUnits = 0;  // of the text, that fit
        qsizetype nPut = 0;        // characters put in
        qsizetype nCut = 0;        // characters that do not fit
    };
    ST_ROOM CutToRoom(const QString& put, qsizetype nKept) const
    {
        const qsizetype room = std::max<qsizetype>(0, maxLength() - nKept);
        ST_ROOM result;
        result.nKeptUnits = put.size();
        if (put.size() <= room)
            return result;
        const QList<QStringView> chars = UserChars(put);
        result.nPut = chars.size();
        qsizetype units = 0;
        qsizetype nFit = 0;
        while (nFit < chars.size() && units + chars[nFit].size() <= room)
            units += chars[nFit++].size();
        result.nKeptUnits = units;
        result.nCut = chars.size() - nFit;
        return result;
    }

    // Told once the text went in, with the characters the box then holds.
    void TellCut(const ST_ROOM& room) const
    {
        if (room.nCut > 0)
            ShowMessage({QString::number(room.nCut), QString::number(room.nPut),
                         QString::number(UserChars(text()).size())},
                        IDS_ENTRY_PASTE_CUT, MB_ICONWARNING);
    }

    void PasteClipboard(QClipboard::Mode mode)
    {
        if (isReadOnly())
            return;
        const QClipboard* pClipboard = QGuiApplication::clipboard();
        CNonXmlCharDrop leftOut;
        const QString pasted = PastedText(pClipboard ? pClipboard->text(mode) : QString(), leftOut);
        // The paste takes the selection's place.
        const ST_ROOM room = CutToRoom(pasted, text().size() - selectedText().size());
        if (!pasted.isNull())
            insert(pasted.left(room.nKeptUnits));
        leftOut.Tell();
        TellCut(room);
    }
};

}  // namespace

CDialogEditDataEX::CDialogEditDataEX(QWidget* pParent) : QDialog(pParent)
{
    m_pListBox = new QGroupBox(this);
    m_pListBox->move(12, 8);
    m_pList = new QListWidget(this);
    m_pList->move(24, 30);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The entries stand on the dialog's face colour.
    QPalette palette = m_pList->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    m_pList->setPalette(palette);
    m_pEntryCaption = new QLabel(this);
    m_pEntryCaption->setGeometry(12, 166, 300, 18);
    auto* pEntry = new CEntryEdit(this);
    pEntry->m_fnReturn = [this] { OnEntryReturn(); };
    m_editValue = pEntry;
    m_editValue->setGeometry(12, 186, 330, 24);
    m_pPosition = new QComboBox(this);
    m_pPosition->setGeometry(354, 186, 80, 24);
    // The positions box says what it is, and its mnemonic reaches it.
    m_pPositionCaption = new QLabel(this);
    m_pPositionCaption->setGeometry(354, 166, 80, 18);
    m_pPositionCaption->setBuddy(m_pPosition);
    m_pNew = new QPushButton(this);
    m_pNew->setGeometry(12, 226, kButtonWidth, kButtonHeight + 4);
    m_pSet = new QPushButton(this);
    m_pSet->setGeometry(124, 226, kButtonWidth, kButtonHeight + 4);
    m_pDelete = new QPushButton(this);
    m_pDelete->setGeometry(236, 226, kButtonWidth, kButtonHeight + 4);
    m_pOK = new QPushButton(this);
    m_pOK->resize(kButtonWidth, kButtonHeight);
    m_pOK->setDefault(true);
    m_pCancel = new QPushButton(this);
    m_pCancel->resize(kButtonWidth, kButtonHeight);
    setSizeGripEnabled(true);
    resize(kClientWidth, kClientHeight);
    OnSize(kClientWidth, kClientHeight);

    connect(m_pNew, &QPushButton::clicked, this, [this] { OnNewEntry(); });
    connect(m_pSet, &QPushButton::clicked, this, [this] { OnSetEntry(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDeleteEntry(); });
    // The selection, not the current row: the list makes its first row
    // current when it first takes the focus, and that chooses no entry.
    connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] { OnEntrySelChange(); });
    connect(m_pPosition, &QComboBox::activated, this, [this] { OnPositionSelChange(); });
    connect(m_editValue, &QLineEdit::textChanged, this, [this] { OnEntryTextChange(); });
    connect(m_editValue, &QLineEdit::textEdited, this, [this] { m_bEntryTyped = true; });
    connect(m_pOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDialogEditDataEX::~CDialogEditDataEX() = default;

void CDialogEditDataEX::SetData(quint32 itemType, CMSF_Profile_ElemInfo* pElem, IEditorFrame* pFrame)
{
    m_pElemInfo = pElem;
    m_nItemType = itemType;
    m_pFrame = pFrame;
    const CMSF_Profile_ItemInfo* pItem = pElem ? GetColumnItem(*pElem, itemType) : nullptr;
    m_arrOrgValues = pItem ? pItem->m_arrData : QList<_ST_MSF_PROFILE_DATAINFO>();
}

int CDialogEditDataEX::OnInitDialog()
{
    setWindowTitle(LoadResourceString(IDD));
    m_pEntryCaption->setText(LoadResourceString(IDC_ENTRY_CAPTION));
    m_pPositionCaption->setText(LoadResourceString(IDC_POSITION_CAPTION));
    m_pListBox->setTitle(LoadResourceString(IDC_LIST_BOX));
    m_pNew->setText(LoadResourceString(IDC_NEW));
    m_pSet->setText(LoadResourceString(IDC_SET));
    m_pDelete->setText(LoadResourceString(IDC_DELETE));
    m_pOK->setText(LoadResourceString(IDC_OK));
    m_pCancel->setText(LoadResourceString(IDC_CANCEL));
    m_pSet->setEnabled(false);
    m_pDelete->setEnabled(false);
    SetEntryEditable(false);

    const QSignalBlocker block(m_pList);
    m_pList->clear();
    // Each entry knows the value it opened with, wherever it moves.
    for (int i = 0; i < m_arrOrgValues.size(); ++i) {
        m_pList->addItem(EntryText(i + 1, CCellColumn::ValueText(m_arrOrgValues[i])));
        m_pList->item(i)->setData(Qt::UserRole, i);
    }
    m_pList->setCurrentRow(-1);
    FillPositions(static_cast<int>(m_arrOrgValues.size()));
    return 1;
}

int CDialogEditDataEX::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? 1 : 2;
}

QString CDialogEditDataEX::EntryText(int number, const QString& value)
{
    return QStringLiteral("[%1]").arg(number) + value;
}

QString CDialogEditDataEX::StripEntryNumber(const QString& entry)
{
    const qsizetype at = entry.indexOf(u']');
    return at < 0 ? QString() : entry.mid(at + 1);
}

QList<_ST_MSF_PROFILE_DATAINFO> CDialogEditDataEX::GetListValues() const
{
    QList<_ST_MSF_PROFILE_DATAINFO> values;
    for (int i = 0; i < m_pList->count(); ++i) {
        const QListWidgetItem* pEntry = m_pList->item(i);
        const QString text = StripEntryNumber(pEntry->text());
        bool bOpenedWith = false;
        const int origin = pEntry->data(Qt::UserRole).toInt(&bOpenedWith);
        // An entry left as it was keeps its value: its text cannot always
        // say it (a plain value that reads like a keyword).
        if (bOpenedWith && origin >= 0 && origin < m_arrOrgValues.size()
            && CCellColumn::ValueText(m_arrOrgValues.at(origin)) == text)
            values.append(m_arrOrgValues.at(origin));
        else
            values.append(CCellColumn(m_pElemInfo, m_nItemType).EntryValue(text));
    }
    return values;
}

void CDialogEditDataEX::FillPositions(int nCount)
{
    m_pPosition->clear();
    for (int i = 1; i <= nCount; ++i)
        m_pPosition->addItem(QString::number(i));
    m_pPosition->setCurrentIndex(-1);
}

int CDialogEditDataEX::SelectedEntry() const
{
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    return selected.isEmpty() ? -1 : m_pList->row(selected.first());
}

void CDialogEditDataEX::SelectEntry(int index)
{
    const QSignalBlocker block(m_pList);
    m_pList->setCurrentRow(index);
    if (index < 0)
        m_pList->clearSelection();
}

void CDialogEditDataEX::OnEntrySelChange()
{
    const int k = SelectedEntry();
    if (k < 0)
        return;
    SetEntryEditable(true);
    m_editValue->setText(StripEntryNumber(m_pList->item(k)->text()));
    m_bEntryTyped = false;
    m_pPosition->setCurrentIndex(k);
    // An entry without text is a value of the list all the same, and Delete
    // is the only way to take it out.
    m_pDelete->setEnabled(true);
}

void CDialogEditDataEX::OnPositionSelChange()
{
    SetEntryEditable(true);
    const int k = m_pPosition->currentIndex();
    if (k < 0)
        return;
    m_bEntryTyped = false;
    if (k >= m_pList->count()) {
        SelectEntry(-1);
        m_editValue->clear();
        return;
    }
    SelectEntry(k);
    m_editValue->setText(StripEntryNumber(m_pList->item(k)->text()));
    m_pDelete->setEnabled(true);
}

void CDialogEditDataEX::OnNewEntry()
{
    SetEntryEditable(true);
    // A text typed and not yet set is an entry the user meant: it is set as
    // Set would, at its chosen position, before the box is emptied for the
    // next one, so that nothing typed is lost or run into the next entry.
    if (m_bEntryTyped && m_pSet->isEnabled())
        OnSetEntry();
    m_editValue->clear();
    m_bEntryTyped = false;
    SelectEntry(-1);
    const int n = m_pList->count();
    FillPositions(n + 1);
    m_pPosition->setCurrentIndex(n);
    // The new entry is typed next.
    m_editValue->setFocus(Qt::OtherFocusReason);
}

void CDialogEditDataEX::OnEntryTextChange()
{
    const QString text = m_editValue->text();
    if (text.isEmpty()) {
        m_pSet->setEnabled(false);
        // A chosen entry stays deletable, empty or emptied.
        m_pDelete->setEnabled(SelectedEntry() >= 0);
    } else if (!text.trimmed().isEmpty()) {
        m_pSet->setEnabled(true);
        m_pDelete->setEnabled(true);
    }
}

void CDialogEditDataEX::OnSetEntry()
{
    // An entry becomes a value: what no profile file can hold stays out.
    const QString text = DropNonXmlChars(m_editValue->text()).trimmed();
    const int k = m_pPosition->findText(m_pPosition->currentText(), Qt::MatchExactly);
    if (k >= 0)
        m_pPosition->setCurrentIndex(k);
    if (text.isEmpty() || k < 0)
        return;
    const QSignalBlocker block(m_pList);
    m_bEntryTyped = false;
    const QString entry = EntryText(k + 1, text);
    if (k < m_pList->count()) {
        // The entry keeps the value it opened with, for a text set back.
        const QVariant origin = m_pList->item(k)->data(Qt::UserRole);
        delete m_pList->takeItem(k);
        m_pList->insertItem(k, entry);
        m_pList->item(k)->setData(Qt::UserRole, origin);
        m_pList->setCurrentRow(k);
    } else {
        m_pList->addItem(entry);
        m_pList->setCurrentRow(m_pList->count() - 1);
    }
}

void CDialogEditDataEX::OnEntryReturn()
{
    if (m_pSet->isEnabled())
        OnSetEntry();
}

void CDialogEditDataEX::OnDeleteEntry()
{
    SetEntryEditable(false);
    m_editValue->clear();
    m_bEntryTyped = false;
    const int chosen = m_pPosition->currentIndex();
    if (chosen >= 0 && chosen >= m_pList->count())
        m_pPosition->removeItem(chosen);
    const int k = SelectedEntry();
    if (k < 0)
        return;
    {
        const QSignalBlocker block(m_pList);
        delete m_pList->takeItem(k);
        for (int j = k; j < m_pList->count(); ++j)
            m_pList->item(j)->setText(EntryText(j + 1, StripEntryNumber(m_pList->item(j)->text())));
        m_pList->setCurrentRow(-1);
        m_pList->clearSelection();
    }
    m_editValue->clear();
    FillPositions(m_pList->count());
    m_pDelete->setEnabled(false);
}

void CDialogEditDataEX::SetEntryEditable(bool bEditable)
{
    // A box that takes no text looks so: greyed, not only read-only.
    m_editValue->setReadOnly(!bEditable);
    m_editValue->setEnabled(bEditable);
}

void CDialogEditDataEX::OnOK()
{
    // A text typed and not yet set is what the user meant to add: OK sets
    // it first, as Set would, rather than dropping it without a word.
    if (m_bEntryTyped && m_pSet->isEnabled())
        OnSetEntry();
    // The list is compared with the item's own values, never with the
    // cell's text, which joins them all and so stands for no one entry.
    const QList<_ST_MSF_PROFILE_DATAINFO> values = GetListValues();
    if (values != m_arrOrgValues) {
        std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), "CChgItemCommand"));
        if (auto* pChange = dynamic_cast<CChgItemCommand*>(pCommand.get())) {
            pChange->SetDataValues(m_pFrame, m_nItemType, m_pElemInfo, values);
            if (!pChange->ChangesNothing())
                CommandManager::GetInstance()->Execute(pCommand.release());
        }
    }
    accept();
}

void CDialogEditDataEX::OnSize(int w, int h)
{
    const int w5 = w / 5;
    const int h5 = h / 5;
    const int w12 = w / 12;
    const int h7 = h / 7;
    m_pListBox->resize(static_cast<int>(4.5 * w5), 2 * h5);
    m_pList->resize(static_cast<int>(4.1 * w5), static_cast<int>(1.5 * h5));
    m_pOK->move(4 * w12, static_cast<int>(6.5 * h7));
    m_pCancel->move(7 * w12, static_cast<int>(6.5 * h7));
}

void CDialogEditDataEX::resizeEvent(QResizeEvent* pEvent)
{
    QDialog::resizeEvent(pEvent);
    if (isVisible())
        OnSize(pEvent->size().width(), pEvent->size().height());
}

void InstallListValueEditor()
{
    CWorkView::SetListValueEditor(
        [](CWorkView& view, CMSF_Profile_ElemInfo* pElem, quint32 itemType) {
            CDialogEditDataEX dialog(&view);
            dialog.SetData(itemType, pElem, view.GetManager() ? view.GetManager()->GetOwner() : nullptr);
            dialog.DoModal();
        });
}

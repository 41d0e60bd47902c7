/*
 * Turns one reference item into a list of the places it can lead to and jumps to the one picked.
 * DoModal calls OnInitDialog, which unpacks the item by its value kind into m_arrCandidate and
 * adds one line for each candidate, so a row number doubles as an index into that array. OnOK
 * relies on this match to find the target and hands it to the shell's jump callback. The
 * candidates belong to the dialog and live until the next OnInitDialog or the destructor.
 * m_pRefItem must be set before the run and stay valid through it.
 */
#include "editor/DialogSelectReference.h"

#include "editor/WorkView.h"
#include "model/RangeValue.h"
#include "model/ValueNotation.h"
#include "platform/DisplayText.h"
#include "platform/StringTable.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ProfileInnerConst;

namespace {

constexpr unsigned IDS_TITLE = 2401;
constexpr unsigned IDS_TOP_TEXT = 2402;
constexpr unsigned IDS_LIST_TEXT = 2403;
constexpr unsigned IDS_OK = 9001;
constexpr unsigned IDS_CANCEL = 9002;

// Temporary items freed on every way out unless taken over.
struct CSelectTemporaryItems {
    // An item is taken over by leaving null in its slot, so the destructor frees just what
    // remains.
    CMSF_Profile_ItemArray items;
    ~CSelectTemporaryItems() { DeleteItemInfoArray(items); }
};

}  // namespace

CDialogSelectReference::CDialogSelectReference(IEditorFrame* pFrame, QWidget* pParent)
    : QDialog(pParent)
    , m_pFrame(pFrame)
{
    m_pTopText = new QLabel(this);
    m_pListText = new QLabel(this);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("930"));
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* pButtons = new QDialogButtonBox(this);
    m_pOK = pButtons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_pCancel = pButtons->addButton(QString(), QDialogButtonBox::RejectRole);
    m_pOK->setDefault(true);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTopText);
    pLayout->addWidget(m_pListText);
    pLayout->addWidget(m_pList, 1);
    pLayout->addWidget(pButtons);
    resize(420, 260);

    connect(m_pList, &QListWidget::itemSelectionChanged, this, &CDialogSelectReference::OnSelChangeList);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_pOK->isEnabled())
            OnOK();
    });
    // The button box's own accepted signal is not connected, so a click on OK closes the dialog
    // only through OnOK, after a successful jump.
    connect(m_pOK, &QPushButton::clicked, this, &CDialogSelectReference::OnOK);
    connect(m_pCancel, &QPushButton::clicked, this, &CDialogSelectReference::OnCancel);
}

CDialogSelectReference::~CDialogSelectReference()
{
    DeleteItemInfoArray(m_arrCandidate);
}

int CDialogSelectReference::DoModal()
{
    OnInitDialog();
    return exec();
}

void CDialogSelectReference::AddLine(CMSF_Profile_ItemInfo* pItem)
{
    const ST_WORKVIEW_SHELL& shell = CWorkView::Shell();
    QString text;
    // Without a shell callback the line shows the item's first data text, or stays empty when
    // there is none.
    if (shell.getReferenceText)
        text = shell.getReferenceText(pItem);
    else if (pItem && !pItem->m_arrData.isEmpty())
        text = pItem->m_arrData.first().strText;
    // The choice is read by its row, so the line may show the text cut.
    m_pList->addItem(BoundedDisplayText(text));
}

void CDialogSelectReference::OnInitDialog()
{
    DeleteItemInfoArray(m_arrCandidate);
    m_pList->clear();
    setWindowTitle(LoadResourceString(IDS_TITLE));
    m_pTopText->setText(LoadResourceString(IDS_TOP_TEXT));
    m_pListText->setText(LoadResourceString(IDS_LIST_TEXT));
    m_pOK->setText(LoadResourceString(IDS_OK));
    m_pCancel->setText(LoadResourceString(IDS_CANCEL));
    m_pOK->setEnabled(false);
    if (!m_pRefItem)
        return;

    const quint32 kind = m_pRefItem->GetValueKind();
    CSelectTemporaryItems local;
    if (kind == VALUEKIND_LIST)
        m_pRefItem->GetListItems(local.items);
    else if (kind == VALUEKIND_MACRO)
        m_pRefItem->ExpandMacroValue(local.items);

    if (kind == VALUEKIND_RANGE) {
        _ST_RANGE_INFO range;
        GetRangeBounds(m_pRefItem, range);
        // A missing bound gives no line: a range with just an upper bound gets one row, and one
        // with neither leaves the list empty and OK disabled.
        for (CMSF_Profile_ItemInfo* pBound : {range.pLowerItem, range.pUpperItem}) {
            if (pBound)
                m_arrCandidate << pBound;
        }
    } else if (local.items.isEmpty()) {
        // m_arrCandidate stays empty here, which tells OnOK to jump to the reference item itself.
        AddLine(m_pRefItem);
    } else {
        // A list inside the list stands for its own entries, one level deep.
        for (qsizetype i = 0; i < local.items.size(); ++i) {
            CMSF_Profile_ItemInfo* pItem = local.items[i];
            if (!pItem)
                continue;
            // For A, (B, C), D the lines are A, B, C, D, and the inner list item stays in local to
            // be freed. An inner list without entries falls through and gets a line of its own.
            if (pItem->GetValueKind() == VALUEKIND_LIST) {
                CSelectTemporaryItems entries;
                pItem->GetListItems(entries.items);
                bool bAny = false;
                for (qsizetype j = 0; j < entries.items.size(); ++j) {
                    if (CMSF_Profile_ItemInfo* pEntry = std::exchange(entries.items[j], nullptr)) {
                        m_arrCandidate << pEntry;
                        bAny = true;
                    }
                }
                if (bAny)
                    continue;
            }
            m_arrCandidate << std::exchange(local.items[i], nullptr);
        }
    }
    for (CMSF_Profile_ItemInfo* pCandidate : std::as_const(m_arrCandidate))
        AddLine(pCandidate);
    m_pList->setCurrentRow(-1);
    m_pList->clearSelection();
    m_pOK->setEnabled(false);
}

void CDialogSelectReference::OnSelChangeList()
{
    m_pOK->setEnabled(!m_pList->selectedItems().isEmpty());
}

void CDialogSelectReference::OnOK()
{
    CMSF_Profile_ItemInfo* pTarget = m_pRefItem;
    if (!m_arrCandidate.isEmpty()) {
        const int index = m_pList->currentRow();
        // The current row can outlive the selection, for example after Ctrl+click on the chosen
        // line, so both are tested.
        if (index < 0 || index >= m_arrCandidate.size() || m_pList->selectedItems().isEmpty())
            return;
        pTarget = m_arrCandidate[index];
    }
    const ST_WORKVIEW_SHELL& shell = CWorkView::Shell();
    if (shell.jumpToReferencedElement && shell.jumpToReferencedElement(m_pFrame, pTarget) == 1)
        done(QDialog::Accepted);
}

void CDialogSelectReference::OnCancel()
{
    done(QDialog::Rejected);
}

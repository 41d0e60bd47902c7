/*
 * Lists the sub windows of an MDI area so that the user can activate one or close several. The
 * list keeps titles only. A row is tied to its window by position alone, so each method reads the
 * area's windows again in creation order, the order in which FillList added the rows. Activating a
 * window ends the dialog, while closing windows keeps it open and refills the list.
 */
#include "shell/WindowManagerDlg.h"

#include "platform/ResourceModule.h"
#include "shell/resource/ResourceIds.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString WindowText(const CResourceModule* pResources, int control)
{
    // Without a resource module the dialog still works, but its title and buttons have empty
    // texts.
    return pResources ? pResources->DialogText(IDD_WINDOW_MANAGER, control) : QString();
}
}  // namespace

CWindowManagerDlg::CWindowManagerDlg(QMdiArea* pArea, const CResourceModule* pResources, QWidget* pParent)
    : QDialog(pParent), m_pArea(pArea)
{
    setWindowTitle(WindowText(pResources, 0));
    m_pList = new QListWidget(this);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* pActivate = new QPushButton(WindowText(pResources, IDC_WINDOWS_ACTIVATE), this);
    auto* pClose = new QPushButton(WindowText(pResources, IDC_WINDOWS_CLOSE), this);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    if (QPushButton* pDone = pButtons->button(QDialogButtonBox::Close))
        pDone->setText(WindowText(pResources, IDC_WINDOWS_DONE));
    auto* pSide = new QVBoxLayout;
    pSide->addWidget(pActivate);
    pSide->addWidget(pClose);
    pSide->addStretch();
    auto* pRow = new QHBoxLayout;
    pRow->addWidget(m_pList, 1);
    pRow->addLayout(pSide);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pRow);
    pLayout->addWidget(pButtons);
    connect(pActivate, &QPushButton::clicked, this, &CWindowManagerDlg::OnActivate);
    connect(pClose, &QPushButton::clicked, this, &CWindowManagerDlg::OnCloseWindows);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CWindowManagerDlg::OnActivate);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    FillList();
}

void CWindowManagerDlg::FillList()
{
    m_pList->clear();
    if (!m_pArea)
        return;
    for (QMdiSubWindow* pWindow : m_pArea->subWindowList(QMdiArea::CreationOrder))
        m_pList->addItem(pWindow->windowTitle());
    // The active window's index in creation order is also its row. With no active window no row is
    // made current here.
    if (QMdiSubWindow* pActive = m_pArea->activeSubWindow())
        m_pList->setCurrentRow(static_cast<int>(m_pArea->subWindowList(QMdiArea::CreationOrder).indexOf(pActive)));
}

void CWindowManagerDlg::OnActivate()
{
    const QList<QMdiSubWindow*> windows = m_pArea ? m_pArea->subWindowList(QMdiArea::CreationOrder) : QList<QMdiSubWindow*>();
    const int row = m_pList->currentRow();
    // The current row is -1 when there is none, as in an empty list. Only the current row counts
    // here, even when several are selected.
    if (row >= 0 && row < windows.size()) {
        m_pArea->setActiveSubWindow(windows[row]);
        accept();
    }
}

// Closing a window asks its own close handling; the list is read again
// afterwards because a window may refuse.
void CWindowManagerDlg::OnCloseWindows()
{
    if (!m_pArea)
        return;
    // This copy fixes which window each row means before the first one closes. With rows 0 and 2
    // of three chosen, a list read after window 0 was gone would hold the third window at index 1.
    const QList<QMdiSubWindow*> windows = m_pArea->subWindowList(QMdiArea::CreationOrder);
    QList<QMdiSubWindow*> chosen;
    for (const QModelIndex& index : m_pList->selectionModel()->selectedRows()) {
        if (index.row() < windows.size())
            chosen.append(windows[index.row()]);
    }
    for (QMdiSubWindow* pWindow : chosen)
        pWindow->close();
    FillList();
}

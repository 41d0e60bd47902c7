/*
 * Lists a tool bar's actions with check boxes and applies each tick to the bar at once. The
 * constructor takes the button order from the bar's "buttonOrder" property, or from the bar's
 * actions when that is empty, and SetButtonShown uses it to put a returning button back in its
 * place. Each list row carries its action as item data, which ties the two together.
 */
#include "shell/CustomizeDlg.h"

#include "platform/ResourceModule.h"
#include "shell/resource/ResourceIds.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QString Text(const CResourceModule* pResources, int control)
{
    return pResources ? pResources->DialogText(IDD_CUSTOMIZE, control) : QString();
}
}  // namespace

CCustomizeDlg::CCustomizeDlg(QToolBar* pToolBar, const CResourceModule* pResources, QWidget* pParent)
    : QDialog(pParent), m_pToolBar(pToolBar)
{
    setWindowTitle(Text(pResources, 0));
    m_pList = new QListWidget(this);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    if (QPushButton* pDone = pButtons->button(QDialogButtonBox::Close))
        pDone->setText(Text(pResources, IDC_CUSTOMIZE_DONE));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(Text(pResources, IDC_CUSTOMIZE_CAPTION), this));
    pLayout->addWidget(m_pList, 1);
    pLayout->addWidget(pButtons);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::close);

    if (m_pToolBar) {
        // Hidden buttons are missing from the bar's actions, so the order stored by SetButtonShown
        // comes first; without it a button hidden in an earlier run could not be listed again.
        m_arrOrder = m_pToolBar->property("buttonOrder").value<QList<QAction*>>();
        if (m_arrOrder.isEmpty())
            m_arrOrder = m_pToolBar->actions();
        const QList<QAction*> shown = m_pToolBar->actions();
        for (QAction* pAction : std::as_const(m_arrOrder)) {
            if (pAction->property("customizeButton").toBool())
                m_pCustomizeButton = pAction;
            // Separators and the customize button get no row, so a row number is not an index into
            // m_arrOrder.
            if (pAction->isSeparator() || pAction == m_pCustomizeButton)
                continue;
            auto* pItem = new QListWidgetItem(pAction->icon(), pAction->toolTip(), m_pList);
            pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            pItem->setCheckState(shown.contains(pAction) ? Qt::Checked : Qt::Unchecked);
            // Stored as a QObject pointer, the type SetButtonShown asks for before it casts back
            // to QAction.
            pItem->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(pAction)));
        }
    }
    // Connected only after the list is filled, or setting the first check states would already
    // call SetButtonShown.
    connect(m_pList, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* pItem) { SetButtonShown(m_pList->row(pItem), pItem->checkState() == Qt::Checked); });
}

void CCustomizeDlg::SetButtonShown(int row, bool bShown)
{
    QListWidgetItem* pItem = m_pList->item(row);
    if (!pItem || !m_pToolBar)
        return;
    auto* pAction = qobject_cast<QAction*>(pItem->data(Qt::UserRole).value<QObject*>());
    if (!pAction)
        return;
    // The action also serves the menus: only its place on the bar changes.
    const QList<QAction*> shown = m_pToolBar->actions();
    if (!bShown) {
        m_pToolBar->removeAction(pAction);
    } else if (!shown.contains(pAction)) {
        // A button goes before the next one shown in the bar's order; the
        // customize button stays last.
        QAction* pBefore = nullptr;
        // With the order A, B, C, D and both B and C hidden, showing B skips C and stops at D, so
        // B goes before D. When no later action is shown, pBefore stays null and insertAction
        // appends.
        for (qsizetype i = m_arrOrder.indexOf(pAction) + 1; i < m_arrOrder.size() && !pBefore; ++i) {
            if (shown.contains(m_arrOrder[i]))
                pBefore = m_arrOrder[i];
        }
        m_pToolBar->insertAction(pBefore, pAction);
    }
    // The bar keeps its order for the next run of the dialog.
    m_pToolBar->setProperty("buttonOrder", QVariant::fromValue(m_arrOrder));
    // Setting the check state emits itemChanged, which would call this method again. The state is
    // set here so that the box also follows the bar when the call did not come from a tick.
    const QSignalBlocker blocker(m_pList);
    pItem->setCheckState(bShown ? Qt::Checked : Qt::Unchecked);
}

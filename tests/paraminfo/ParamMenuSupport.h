#pragma once
// The context menu of a dialog's grid, as a user opens and uses it.

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace param_test {

// A right click on the point of the widget, on whichever child shows it
// there, as the window system delivers it (press, release, the menu
// request), then the context menu's entry of the text, chosen by key;
// false when the menu offered no such enabled entry.
inline bool ChooseInContextMenu(QWidget* pWidget, QPoint at, const QString& entry)
{
    bool bChosen = false;
    QTimer::singleShot(0, [entry, &bChosen] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        for (QAction* pAction : pMenu->actions()) {
            if (pAction->isEnabled() && pAction->text() == entry) {
                pMenu->setActiveAction(pAction);
                bChosen = true;
                QTest::keyClick(pMenu, Qt::Key_Return);
                return;
            }
        }
        pMenu->close();
    });
    QWidget* pTarget = pWidget->childAt(at);
    if (!pTarget)
        return false;
    const QPoint local = pTarget->mapFrom(pWidget, at);
    QTest::mousePress(pTarget, Qt::RightButton, {}, local);
    QTest::mouseRelease(pTarget, Qt::RightButton, {}, local);
    QContextMenuEvent request(QContextMenuEvent::Mouse, local, pTarget->mapToGlobal(local));
    QApplication::sendEvent(pTarget, &request);
    return bChosen;
}

}  // namespace param_test

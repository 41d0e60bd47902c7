#pragma once
// The ways a user pastes into an open cell editor of a grid, driven as the
// window system brings them about: the paste keys, and Paste in the
// editor's own menu, opened by a right click inside the text or by the
// menu key. Every grid's tests take the same ways, so a way added here is
// tried in all of them.

#include "platform/Grid.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace editor_paste {

enum class EWay { eCtrlV, eShiftInsert, eRightClickMenu, eMenuKey };

struct ST_WAY {
    const char* name;
    EWay way;
};

inline constexpr ST_WAY kWays[] = {
    {"Ctrl+V", EWay::eCtrlV},
    {"Shift+Insert", EWay::eShiftInsert},
    {"right click, Paste", EWay::eRightClickMenu},
    {"menu key, Paste", EWay::eMenuKey},
};

// The open editor's own menu as the window system brings it up: for a
// right click inside the text (near the left of the current cell), the
// press and the menu event to the widget under the mouse; for the menu
// key, the menu event to the focus. The editor stays open while the menu
// is up; its Paste, enabled, is chosen.
inline void ChooseEditorMenuPaste(CGrid& grid, bool bRightClick)
{
    QWidget* pTarget = QApplication::focusWidget();
    ASSERT_NE(pTarget, nullptr);
    QPoint pt = pTarget->rect().center();
    if (bRightClick) {
        const QRect rc = grid.CellRect(grid.Row(), grid.Col());
        const QPoint ptGrid(rc.left() + 4, rc.center().y());
        pTarget = grid.childAt(ptGrid);
        ASSERT_NE(pTarget, nullptr);
        pt = pTarget->mapFrom(&grid, ptGrid);
        QTest::mousePress(pTarget, Qt::RightButton, Qt::NoModifier, pt);
    }
    QContextMenuEvent event(bRightClick ? QContextMenuEvent::Mouse : QContextMenuEvent::Keyboard, pt,
                            pTarget->mapToGlobal(pt));
    QApplication::sendEvent(pTarget, &event);
    if (bRightClick)
        QTest::mouseRelease(pTarget, Qt::RightButton, Qt::NoModifier, pt);
    auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(grid.IsEditing());
    QAction* pPaste = nullptr;
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->objectName() == QLatin1String("edit-paste")
            || pAction->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
            pPaste = pAction;
    }
    ASSERT_NE(pPaste, nullptr);
    ASSERT_TRUE(pPaste->isEnabled());
    pPaste->trigger();
    pMenu->close();
}

// A paste into the grid's open cell editor, the way given.
inline void PasteIntoOpenEditor(CGrid& grid, EWay way)
{
    QWidget* pFocus = QApplication::focusWidget();
    ASSERT_NE(pFocus, nullptr);
    switch (way) {
    case EWay::eCtrlV:
        QTest::keyClick(pFocus, Qt::Key_V, Qt::ControlModifier);
        return;
    case EWay::eShiftInsert:
        QTest::keyClick(pFocus, Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case EWay::eRightClickMenu:
    case EWay::eMenuKey:
        ChooseEditorMenuPaste(grid, way == EWay::eRightClickMenu);
        return;
    }
}

}  // namespace editor_paste

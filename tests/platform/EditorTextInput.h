#pragma once
// Input a user gives an open cell editor without a plain key: a key that
// types a text of its own (Alt+letter, AltGr, a character no key names),
// an input method's commit, each to whatever has the focus as the window
// system sends it; and a notch of the mouse wheel over the editor.

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QString>
#include <QWheelEvent>
#include <QWidget>

namespace editor_input {

inline void SendTextKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
}

// A commit in place of nReplaced characters from nReplaceStart after the
// caret (negative: before it), as an input method replaces what it typed.
inline void CommitText(const QString& text, int nReplaceStart = 0, int nReplaced = 0)
{
    QInputMethodEvent event;
    event.setCommitString(text, nReplaceStart, nReplaced);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}

// One notch of the wheel (nDelta -120: towards the user) over the middle of
// pOver, as the window system delivers it: to the widget there, then,
// while none takes it, to each parent up to the window (a sent wheel would
// stop at the first). The widget that took it; null: none did.
inline QWidget* Wheel(QWidget* pOver, int nDelta)
{
    const QPoint ptAt = pOver->rect().center();
    QWidget* pTarget = pOver->childAt(ptAt) ? pOver->childAt(ptAt) : pOver;
    for (QWidget* pWidget = pTarget; pWidget; pWidget = pWidget->parentWidget()) {
        const QPointF pt = pWidget->mapFromGlobal(pOver->mapToGlobal(QPointF(ptAt)));
        QWheelEvent wheel(pt, pWidget->mapToGlobal(pt), QPoint(), QPoint(0, nDelta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        wheel.setAccepted(false);
        QApplication::sendEvent(pWidget, &wheel);
        if (wheel.isAccepted())
            return pWidget;
        if (pWidget->isWindow())
            break;
    }
    return nullptr;
}

}  // namespace editor_input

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
// pOver, sent to the widget there; whether it or a parent up to pOver took
// it. What none of them takes the window system passes on to the
// widgets below (the grid scrolls); a sent wheel would stop there.
inline bool Wheel(QWidget* pOver, int nDelta)
{
    const QPoint ptAt = pOver->rect().center();
    QWidget* pTarget = pOver->childAt(ptAt) ? pOver->childAt(ptAt) : pOver;
    for (QWidget* pWidget = pTarget;; pWidget = pWidget->parentWidget()) {
        const QPointF pt = pWidget->mapFrom(pOver, QPointF(ptAt));
        QWheelEvent wheel(pt, pWidget->mapToGlobal(pt), QPoint(), QPoint(0, nDelta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        wheel.setAccepted(false);
        QApplication::sendEvent(pWidget, &wheel);
        if (wheel.isAccepted())
            return true;
        if (pWidget == pOver)
            return false;
    }
}

}  // namespace editor_input

#pragma once
// Texts a user adds to an open cell editor without a plain key: a key that
// types a text of its own (Alt+letter, AltGr, a character no key names),
// and an input method's commit. Each goes to whatever has the focus, as
// the window system sends it.

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QString>

namespace editor_input {

inline void SendTextKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
}

inline void CommitText(const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
}

}  // namespace editor_input

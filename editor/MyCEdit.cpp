#include "editor/MyCEdit.h"

#include <QKeyEvent>

namespace {
bool IsSelectAll(const QKeyEvent* pEvent)
{
    return pEvent->key() == Qt::Key_A && (pEvent->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}
}  // namespace

MyCEdit::MyCEdit(QWidget* pParent) : QLineEdit(pParent)
{
}

bool MyCEdit::event(QEvent* pEvent)
{
    // Ctrl+A belongs to the field even where the window binds it to a command.
    if (pEvent->type() == QEvent::ShortcutOverride && IsSelectAll(static_cast<QKeyEvent*>(pEvent))) {
        pEvent->accept();
        return true;
    }
    return QLineEdit::event(pEvent);
}

void MyCEdit::keyPressEvent(QKeyEvent* pEvent)
{
    if (!IsSelectAll(pEvent)) {
        QLineEdit::keyPressEvent(pEvent);
        return;
    }
    // The selection ends at the text's end, so the caret shows the end.
    setSelection(0, static_cast<int>(text().size()));
    pEvent->accept();
}

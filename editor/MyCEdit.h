#pragma once
// The text field of the creation and property dialogs: Ctrl+A selects the
// whole text and types nothing.

#include <QLineEdit>

class MyCEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit MyCEdit(QWidget* pParent = nullptr);

protected:
    bool event(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
};

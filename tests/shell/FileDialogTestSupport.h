#pragma once
// A user's Enter in the name field of a save dialog. The field has the
// focus as it has when the user types in it: that is when the dialog leaves
// the field's text as typed, so the name it checks is the typed one.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace file_dialog_test {

struct ST_ENTER_SEEN {
    bool bRan = false;        // a file dialog came up
    bool bFocused = false;    // its name field had the focus when Enter was pressed
    bool bStayedOpen = false; // it was still open after Enter (it is cancelled then)
    QStringList arrOwnQuestions;  // questions the file dialog asked in its own box, answered Yes
};

// In the file dialog that is up: activates it, puts the focus in its name
// field, sets the field's text unless `text` is null, and presses Enter.
inline void EnterInNameField(QFileDialog& dialog, ST_ENTER_SEEN& seen, const QString& text = QString())
{
    seen.bRan = true;
    auto* pEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!pEdit) {
        dialog.reject();
        return;
    }
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    pEdit->setFocus();
    if (!text.isNull())
        pEdit->setText(text);
    seen.bFocused = pEdit->hasFocus();
    // The file dialog's own question is a box of its own.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen.arrOwnQuestions.append(pBox->text());
            pBox->button(QMessageBox::Yes)->click();
        }
    });
    watch.start(10);
    QTest::keyClick(pEdit, Qt::Key_Return);
    watch.stop();
    seen.bStayedOpen = dialog.isVisible();
    if (seen.bStayedOpen)
        dialog.reject();
}

}  // namespace file_dialog_test

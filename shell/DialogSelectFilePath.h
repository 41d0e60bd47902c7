#pragma once
// The save dialog of Save As and the exports: a proposed file name, a forced
// default extension, a limit on the path length and, in proposed-name mode,
// the rule that the chosen name is the proposal or the proposal with an
// underscore suffix. A non-native file dialog, so that the program sees the
// user's choices before the dialog accepts them; the program asks the
// overwrite question itself, about the name with its extension.

#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QList>
#include <QString>

class CDialogSelectFilePath : public CFileDialog
{
    Q_OBJECT

public:
    // filter: description and pattern pairs separated by "|".
    CDialogSelectFilePath(const QString& defaultExt, const QString& proposedName, const QString& title,
                          const QString& filter, int proposedNameMode, QWidget* pParent = nullptr);

    // Opens the dialog in the folder with the proposal still in the name field.
    void SetFolder(const QString& folder);

    // IDOK with the chosen path in GetPathName, or IDCANCEL.
    int DoModal();
    QString GetPathName() const { return m_strPathName; }

    // The selection in the file list changed.
    void OnFileNameChange();
    // The user confirmed `fileName` in `folder`: 0 accepts, nonzero keeps the
    // dialog open after saying why.
    int OnFileNameOK(const QString& folder, const QString& fileName);

    // The name as it is written: the default extension is appended unless
    // the name already ends in it (ignoring case).
    QString WithDefaultExtension(const QString& fileName) const;

    // The dialog's choice (the folder and the name field as the dialog
    // joined them) made into the path that is written, then checked: 0
    // accepts with that path in GetPathName, nonzero keeps the dialog open.
    int OnChoice(const QString& chosen);

    // 1 when a file may be written at path: nothing stands there, or the
    // user answered Yes to replacing it. The question names the file that
    // is written, never the name as it was typed.
    static int ConfirmReplace(const QString& path);

    // Whether a save dialog's Return closes it: a chosen folder opens as
    // the dialog would open it; a chosen file only when take agrees.
    template <class Take>
    static bool ClosesOnChoice(const QString& chosen, Take&& take)
    {
        if (chosen.isEmpty())
            return false;
        return QFileInfo(chosen).isDir() || take(chosen);
    }

    // The filter text as the dialog lists it: "|"-separated pairs made
    // into Qt's name filters.
    static QStringList MakeNameFilters(const QString& filter);

    // The name field's list of completions is a window of its own, which
    // a Return that closes the dialog leaves standing over the main
    // window: it is closed whenever the dialog ends.
    static void CloseCompletionsWithDialog(QFileDialog& dialog);

    int m_nProposedNameMode = 0;
    QString m_strDefaultExt;
    QString m_strCompleteProposedName;
    QString m_strFileName;  // the proposal without extension, then the choice
    QString m_strFilter;    // each "|" a NUL, as the filter was kept
    QString m_strPathName;  // the chosen full path
    // The replacement choice whose size lengthens the path; the
    // application's table when the dialog is made.
    const QList<int>* m_pReplaceDeviceInfo = nullptr;

protected:
    void accept() override;

private:
    bool m_bResetting = false;
};

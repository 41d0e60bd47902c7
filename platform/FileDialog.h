#pragma once
// The program's file dialogs. A folder is shown by the names and kinds of its
// entries only: no entry is opened to tell its type or to pick its icon, so a
// file that blocks its reader (a kernel file such as /proc/kmsg) can hold up
// neither the list, nor the completion of what the user types into the name
// field, nor the window. A dialog kept for the next use watches the folders
// it shows only while it is shown.

#include <QFileDialog>
#include <QString>

class QFileSystemModel;
class QHideEvent;
class QShowEvent;
class QWidget;

class CFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit CFileDialog(QWidget* pParent = nullptr, const QString& caption = QString(),
                         const QString& directory = QString());

protected:
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    QFileSystemModel* FileModel() const;
    // Lists the folder shown anew, now watched.
    void ListShownFolderAgain();

    // Whether the watching stopped when the dialog was last hidden.
    bool m_bWatchingStopped = false;
    // Waits, while shown, for the end of the listings asked for before.
    QMetaObject::Connection m_pendingListing;
    // How many of those may still be ahead of the folder's own listing.
    static constexpr int kListingsAhead = 3;
    int m_nListingsAhead = 0;
};

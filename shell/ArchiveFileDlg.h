#pragma once
// The archive command's two dialogs. The collecting dialog gathers profile
// files and the files they name (pictures, object-dictionary CSV files, tool
// files) by file dialogs and by dropping; its create button checks the
// selection and opens the confirming dialog, which shows what goes into the
// archive, asks for the archive path and writes it. Both run the archive
// build that the console ARCHIVE runs.

#include "shell/ArchiveBuild.h"

#include <QDialog>
#include <QFile>
#include <QStringList>

#include <memory>
#include <vector>

class CCommonUtility;
class COutputWnd;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Control ids of the two dialogs; each widget carries its id as object name.
enum : int {
    IDC_ARCHIVE_PROFILE_LIST = 939,
    IDC_ARCHIVE_ATTACHMENT_LIST = 940,
    IDC_ARCHIVE_PATH = 1052,
    IDC_ARCHIVE_FILE_LIST = 1064,
    IDC_ARCHIVE_CANCEL = 9002,
    IDC_ARCHIVE_WRITE = 9003,
    IDC_ARCHIVE_ADD_ATTACHMENTS = 9004,
    IDC_ARCHIVE_CREATE = 9005,
    IDC_ARCHIVE_BROWSE = 9006,
    IDC_ARCHIVE_ADD_PROFILES = 9007,
};

// The collecting dialog.
class CDialogCreateArchiveFile : public QDialog
{
    Q_OBJECT

public:
    // pOutput receives the list of unused attachments after a written
    // archive; it may be null.
    CDialogCreateArchiveFile(CCommonUtility& utility, COutputWnd* pOutput, QWidget* pParent = nullptr);

    // File types, by the text after the last "." (not a leading one), case ignored.
    static int IsProfileFile(const QString& path, const QString& currentProfileExt);
    static int IsAttachmentFile(const QString& path, int kind);
    static int IsToolFile(const QString& path);
    // Removes the node of `path` below `root`, then every folder node this
    // leaves without children (never the root). 1 when a node was removed.
    static int RemoveToolPath(CToolPathData& root, const QString& path);

    void OnAddProfileFiles();
    void OnAddAttachmentFiles();
    // Checks the lists; a failure selects the file to blame, a pass opens the
    // confirming dialog. The dialog ends with OK once the archive is written.
    void OnCreateArchive();
    void BuildArchive();

    // The steps behind the buttons and drops.
    void AddProfileFiles(const QStringList& paths);
    // 0 when the user declined to add the files not listed yet.
    int AddAttachmentFiles(const QStringList& paths);
    // The list a drop at `pos` (dialog coordinates) goes to; null for none.
    QListWidget* DropTargetAt(const QPoint& pos) const;
    void OnDropFiles(const QStringList& paths, QListWidget* pTarget);
    // The Delete key in a list: its entry at the caret goes, with its tool node.
    void DeleteListEntry(QListWidget* pList);
    void UpdateCreateButton();
    QStringList ProfileFiles() const;
    QStringList AttachmentFiles() const;

    QListWidget* m_pProfileList = nullptr;
    QListWidget* m_pAttachmentList = nullptr;
    CToolPathData m_toolRoot{QStringLiteral("Tools"), QString(), 2, {}};
    QLabel* m_pAttachmentCaption = nullptr;
    QLabel* m_pToolNote = nullptr;
    QPushButton* m_pCreateButton = nullptr;

protected:
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    int Kind() const;
    // Paths chosen in a multi-selection open dialog; empty when cancelled.
    QStringList ChooseFiles(const QString& filter);
    // 1 to go on; asks whether to add the others when some are listed already.
    static int ConfirmListedFiles(const QStringList& listed);
    void AddToolFolder(CToolPathData& node, const QString& folder, const QStringList& listed) const;
    // Selects the entry of the path (a whole entry, case ignored) in the
    // profile list, or else in the attachment list.
    void SelectListEntry(const QString& path);

    CCommonUtility& m_utility;
    COutputWnd* m_pOutput;
};

// The confirming dialog: the files of a passed check, held open for reading
// while it is shown so that they stay what was checked.
class CDialogSelectArchiveFile : public QDialog
{
    Q_OBJECT

public:
    CDialogSelectArchiveFile(CCommonUtility& utility, const ST_ARCHIVE_SELECTION& selection,
                             const CToolPathData* pToolRoot, COutputWnd* pOutput, QWidget* pParent = nullptr);
    ~CDialogSelectArchiveFile() override;

    // The file name Browse proposes.
    QString ProposeArchiveName() const;
    // A chosen path with the archive extension appended where it lacks it.
    static QString CompleteArchivePath(const QString& chosen);
    void OnBrowse();
    void OnChangeArchivePath();
    void OnCreateArchive();
    // Nonzero when written. Interactive (batch 0) takes the path box's text
    // and, on success, lists the unused attachments and ends the dialog.
    int WriteArchive(const QString& archivePath, int batch);

    ST_ARCHIVE_SELECTION m_selection;
    const CToolPathData* m_pToolRoot;
    std::vector<std::unique_ptr<QFile>> m_arrOpenFiles;
    // Size and modification time of each file as it was opened here.
    QHash<QString, ST_FILE_STAMP> m_confirmedStamps;
    // The first file that could not be opened; empty when all are open.
    QString m_strUnopenedFile;
    QListWidget* m_pFileList = nullptr;
    QLineEdit* m_pPathEdit = nullptr;
    QPushButton* m_pCreateButton = nullptr;

private:
    void OpenArchiveFiles();

    CCommonUtility& m_utility;
    COutputWnd* m_pOutput;
};

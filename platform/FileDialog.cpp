#include "platform/FileDialog.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QSignalBlocker>

namespace {

// Icons and types by an entry's kind and name. Qt's own provider asks the
// MIME database for the type by content, which opens and reads the file:
// a read of a kernel file such as /proc/kmsg waits for data, and the
// database's lock holds every other caller meanwhile.
class CNameOnlyIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }

    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QCoreApplication::translate("QAbstractFileIconProvider", "Drive");
        if (info.isDir())
            return QCoreApplication::translate("QAbstractFileIconProvider", "Folder");
        const QMimeType mimeType = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        if (!mimeType.isDefault())
            return mimeType.comment().isEmpty() ? mimeType.name() : mimeType.comment();
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QCoreApplication::translate("QAbstractFileIconProvider", "File")
                                : QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg(suffix);
    }
};

// The dialogs' file models ask the provider from their own threads until
// they are gone: it lives as long as the program.
QAbstractFileIconProvider* NameOnlyIconProvider()
{
    static QAbstractFileIconProvider* const s_pProvider = new CNameOnlyIconProvider;
    return s_pProvider;
}

}  // namespace

CFileDialog::CFileDialog(QWidget* pParent, const QString& caption, const QString& directory)
    : QFileDialog(pParent, caption, directory)
{
    // The desktop's own dialog would read what it likes; ours is the one
    // whose list this program decides.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setIconProvider(NameOnlyIconProvider());
}

QFileSystemModel* CFileDialog::FileModel() const
{
    return findChild<QFileSystemModel*>(QString(), Qt::FindDirectChildrenOnly);
}

void CFileDialog::hideEvent(QHideEvent* pEvent)
{
    QFileDialog::hideEvent(pEvent);
    disconnect(m_pendingListing);
    // Hidden, a dialog kept for the next use would go on listing again every
    // folder it showed whenever one changes. Its folder stays what it was,
    // for the caller that asks for the chosen files and for the next show.
    if (QFileSystemModel* pModel = FileModel()) {
        pModel->setOption(QFileSystemModel::DontWatchForChanges, true);
        m_bWatchingStopped = true;
    }
}

void CFileDialog::ListShownFolderAgain()
{
    // The model lists a folder again only after its root moved away, so
    // the root goes and comes back unseen by the dialog, whose folder and
    // history stay as they are.
    QFileSystemModel* pModel = FileModel();
    const QString folder = pModel ? pModel->rootPath() : QString();
    if (folder.isEmpty())
        return;
    const QSignalBlocker blocker(pModel);
    pModel->setRootPath(QString());
    pModel->setRootPath(folder);
}

void CFileDialog::showEvent(QShowEvent* pEvent)
{
    QFileSystemModel* pModel = FileModel();
    if (pModel && m_bWatchingStopped) {
        m_bWatchingStopped = false;
        pModel->setOption(QFileSystemModel::DontWatchForChanges, false);
        // The folder shown is listed again, now watched: what changed in it
        // while the dialog was hidden shows.
        ListShownFolderAgain();
        // The folder given while hidden was listed unwatched; while such a
        // listing still waits its turn, the model takes the one just asked
        // for as the same and watches nothing, and so it does with an
        // asking that comes while a listing of the folder asked for
        // earlier still waits. At most three listings of one folder are
        // ahead (the one under way, the first waiting and one further
        // back), each ending with directoryLoaded: the folder shown is
        // listed once more after each of them, and the asking after the
        // last of them is taken, and so watched.
        disconnect(m_pendingListing);
        m_nListingsAhead = kListingsAhead;
        m_pendingListing = connect(pModel, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
            QFileSystemModel* pShown = FileModel();
            if (!pShown || path != pShown->rootPath())
                return;
            if (--m_nListingsAhead <= 0)
                disconnect(m_pendingListing);
            ListShownFolderAgain();
        });
    }
    QFileDialog::showEvent(pEvent);
}

#include "platform/FileDialog.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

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

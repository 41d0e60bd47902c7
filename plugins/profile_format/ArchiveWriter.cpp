#include "plugins/profile_format/ArchiveWriter.h"

#include "platform/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 READ_CHUNK = 1 << 20;

// The folder without trailing separators; the root stays the root.
QString TrimBaseFolder(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// The path relative to the base with every leading "." and "/" removed:
// "a/name" for a file in sub-folder a, and a path outside the base loses
// its parent-folder steps.
QString EntryName(const QDir& base, const QString& absolutePath)
{
    const QString relative = base.relativeFilePath(absolutePath);
    qsizetype start = 0;
    while (start < relative.size() && (relative[start] == u'.' || relative[start] == u'/'))
        ++start;
    return relative.mid(start);
}

bool StoreFile(CZipWriter& writer, const QDir& base, const QString& path, QByteArray& buffer)
{
    const QFileInfo info(path);
    // Only regular files: a folder fails, and so does anything that could
    // block the read (a pipe, a device).
    if (!info.exists() || !info.isFile())
        return false;
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (!CZipWriter::FitsEntry(file.size()))
        return false;

    const quint32 dosTime = CZipWriter::DosDateTime(info.lastModified());
    if (!writer.OpenEntry(EntryName(base, info.absoluteFilePath()), dosTime))
        return false;
    for (;;) {
        const qint64 got = file.read(buffer.data(), READ_CHUNK);
        if (got <= 0)
            break;
        if (!writer.Write(buffer.constData(), got))
            return false;
    }
    if (file.error() != QFileDevice::NoError)
        return false;
    return writer.CloseEntry();
}

}  // namespace

int WriteZipArchive(const QString& archivePath, const QStringList& files, const QString& baseFolder)
{
    const QString absoluteArchive = QFileInfo(archivePath).absoluteFilePath();
    const QDir base(QFileInfo(TrimBaseFolder(baseFolder)).absoluteFilePath());

    std::unique_ptr<CZipWriter> pWriter = CZipWriter::Create(absoluteArchive);
    if (!pWriter)
        return 0;
    // One read buffer for every file.
    QByteArray buffer(READ_CHUNK, Qt::Uninitialized);
    for (const QString& path : files) {
        // Dropping the writer discards the unfinished archive.
        if (!StoreFile(*pWriter, base, path, buffer))
            return 0;
    }
    return pWriter->Commit() ? 1 : 0;
}

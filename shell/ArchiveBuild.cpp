#include "shell/ArchiveBuild.h"

#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "model/DeviceModelKind.h"
#include "core/ProfileQueries.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "plugin_api/ProfilePlugin.h"
#include "shell/resource/ResourceIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest archive path the writer takes.
constexpr qsizetype MAX_ARCHIVE_PATH = 259;

bool IsToolFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("dll"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
}

QString IndexKey(const QString& path)
{
    return QFileInfo(path).fileName().toUpper();
}

// Copies a file into the staging folder, as a new file there with the
// source's permission bits and times: the archive entry takes its time from
// the staged file. The copy is read once, by the archive writer, and removed
// with the staging folder, so it is never synced to the disk. The buffer is
// the caller's, reused file after file. With a confirmed stamp, a source
// whose size or modification time differs from it (before or while it is
// read) is not staged and gives STAGE_CHANGED.
enum { STAGE_FAILED, STAGE_COPIED, STAGE_CHANGED };
int StageCopy(const QString& from, const QString& to, QByteArray& buffer, const ST_FILE_STAMP* pConfirmed)
{
    constexpr qsizetype BUFFER_SIZE = 1 << 20;
    if (buffer.size() != BUFFER_SIZE)
        buffer.resize(BUFFER_SIZE);
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return STAGE_FAILED;
    const QByteArray target = QFile::encodeName(to);
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0)
        return STAGE_FAILED;
    bool bCopied = true;
    for (;;) {
        const qint64 got = source.read(buffer.data(), BUFFER_SIZE);
        if (got <= 0) {
            bCopied = got == 0;
            break;
        }
        for (const char* p = buffer.constData(); p < buffer.constData() + got;) {
            const ssize_t put = ::write(out, p, size_t(buffer.constData() + got - p));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                bCopied = false;
                break;
            }
            p += put;
        }
        if (!bCopied)
            break;
    }
    // Taken after the read, so that a change while reading shows too.
    struct stat status {};
    bCopied = bCopied && ::fstat(source.handle(), &status) == 0;
    const bool bChanged = bCopied && pConfirmed && !(ST_FILE_STAMP::Of(status) == *pConfirmed);
    bCopied = bCopied && !bChanged && ::fchmod(out, status.st_mode & 0777) == 0;
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    bCopied = bCopied && ::futimens(out, times) == 0;
    bCopied = ::close(out) == 0 && bCopied;
    if (!bCopied)
        ::unlink(target.constData());
    return bChanged ? STAGE_CHANGED : bCopied ? STAGE_COPIED : STAGE_FAILED;
}

QString JoinPath(const QString& folder, const QString& name)
{
    QString path = folder + name;
    while (path.contains(QLatin1String("//")))
        path.replace(QLatin1String("//"), QLatin1String("/"));
    return path;
}

}  // namespace

ST_FILE_STAMP ST_FILE_STAMP::Of(const struct stat& status)
{
    return {qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

int ST_FILE_STAMP::Take(int fd, ST_FILE_STAMP& stamp)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return 0;
    stamp = Of(status);
    return 1;
}

CArchiveBuild::CArchiveBuild(CCommonUtility& utility)
    : m_utility(utility)
{
}

int CArchiveBuild::DeviceModelKind() const
{
    return m_utility.GetDeviceModelKind();
}

int CArchiveBuild::CheckArchiveFiles(const QStringList& profiles, const QStringList& attachments,
                                     ST_ARCHIVE_SELECTION& selection, QString& blame, int batch) const
{
    const int kind = DeviceModelKind();
    auto fail = [&](unsigned id, const QStringList& inserts, const QString& path) {
        if (!batch)
            ShowMessage(inserts, id, MB_ICONERROR);
        blame = path;
        return 0;
    };
    const QString profileListLabel = LoadResourceString(IDS_PROFILE_LIST);

    selection = ST_ARCHIVE_SELECTION();
    QMap<QString, QString> index;  // upper-cased file name -> full path
    for (const QString& path : profiles) {
        if (!QFileInfo::exists(path))
            return fail(IDS_FILE_MISSING, {path}, path);
        const QString key = IndexKey(path);
        if (index.contains(key))
            return fail(IDS_PROFILE_NAME_TWICE, {profileListLabel, QFileInfo(path).fileName()}, index.value(key));
        index.insert(key, path);
    }
    for (const QString& path : attachments) {
        if (!QFileInfo::exists(path))
            return fail(IDS_FILE_MISSING, {path}, path);
        const QString key = IndexKey(path);
        if (index.contains(key))
            return fail(IsTsnKind(kind) ? IDS_TSN_ATTACHMENT_NAME_TWICE : IDS_ATTACHMENT_NAME_TWICE, {QFileInfo(path).fileName()}, index.value(key));
        index.insert(key, path);
        if (IsToolFile(path)) {
            if (!IsToolFileKind(kind))
                return fail(IDS_TOOL_FILE_REFUSED, {path}, path);
            selection.arrTools.append(path);
        } else {
            selection.arrUnreferenced.append(path);
        }
    }

    quint32 dwFirstVendorCode = 0;
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        const QString& path = profiles[i];
        const QString fileName = QFileInfo(path).fileName();
        _ST_ATTACHED_FILE_INFO info;
        QString error;
        if (!m_utility.GetAttachedFileNames(path, &info, &error))
            return fail(IDS_NAMED_FILES_UNREADABLE, {profileListLabel, fileName, error}, path);

        QStringList named{info.strIconFile, info.strGraphicsFile};
        named.append(info.arrObjectDictionaryFiles);
        QString missing;
        QStringList found;
        for (const QString& name : named) {
            if (name.isEmpty())
                continue;
            const auto it = index.constFind(name.toUpper());
            if (it == index.constEnd())
                missing += FormatResourceMessage({name, fileName}, IDS_NAMED_BY);
            else
                found.append(it.value());
        }
        if (!missing.isEmpty())
            return fail(IsTsnKind(kind) ? IDS_TSN_NAMED_NOT_CHOSEN : IDS_NAMED_NOT_CHOSEN, {missing}, path);
        selection.arrReferenced.append(found);

        if (!CCommonUtility::IsSameBaseFileName(fileName, info.strDefaultFileName))
            return fail(IDS_NAME_NOT_PROPOSED, {profileListLabel, fileName}, path);

        if (i == 0) {
            dwFirstVendorCode = info.dwVendorCode;
            selection.strVendorCode = info.strVendorCode;
            selection.strVendorCodeType = info.strVendorCodeType;
        } else if (info.dwVendorCode != dwFirstVendorCode) {
            return fail(IDS_VENDOR_CODES_DIFFER, {selection.strVendorCode + LoadResourceString(IDS_LIST_SEPARATOR) + info.strVendorCode}, path);
        }
    }

    const QSet<QString> referenced(selection.arrReferenced.cbegin(), selection.arrReferenced.cend());
    selection.arrUnreferenced.removeIf([&referenced](const QString& path) { return referenced.contains(path); });
    selection.arrProfiles = profiles;
    return 1;
}

QString CArchiveBuild::VendorFolderName(const QString& vendorCode, const QString& vendorCodeType)
{
    QString name = vendorCodeType.isEmpty() || vendorCodeType.compare(QLatin1String("0x00"), Qt::CaseInsensitive) == 0
                       ? vendorCode
                       : vendorCodeType + QLatin1Char('_') + vendorCode;
    // The codes come from the profile, and the name becomes a folder of the
    // archive: no control or display-changing character in it.
    RemoveUnsafeNameChars(name);
    return name;
}

int CArchiveBuild::IsUsableFolderName(const QString& name)
{
    // The codes come from the profile: they must name one folder inside the
    // staging folder, never a path out of it or the staging folder itself.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return 0;
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ? 0 : 1;
}

int CArchiveBuild::IsAlreadyListed(const QStringList& list, const QString& path)
{
    return list.contains(path, Qt::CaseInsensitive) ? 1 : 0;
}

int CArchiveBuild::PrepareToolFolders(const QString& folder, const CToolPathData& node,
                                      QMap<QString, QString>& destinations)
{
    for (const CToolPathData& child : node.arrChildren) {
        const QString target = JoinPath(folder, child.strName);
        if (child.dwKind == 1) {
            destinations.insert(child.strPath, target);
        } else if (child.dwKind == 2) {
            if (!QDir().mkpath(target))
                return 0;
            if (!PrepareToolFolders(target + QLatin1Char('/'), child, destinations)) {
                QDir(folder).removeRecursively();
                return 0;
            }
        }
    }
    return 1;
}

int CArchiveBuild::WriteArchive(const ST_ARCHIVE_SELECTION& selection, const QString& archivePath, int batch)
{
    auto fail = [&](quint32 code) {
        m_dwLastError = code;
        if (!batch)
            ShowMessage({LoadResourceString(IDS_ARCHIVE), QStringLiteral("0x%1").arg(code, 0, 16)}, IDS_WRITE_FAILED,
                        MB_ICONERROR);
        return 0;
    };

    // The staging folder is private and goes away with this object.
    QTemporaryDir work;
    if (!work.isValid())
        return fail(ARCHIVE_ERR_WORK_FOLDER);
    const QString top = work.path() + QLatin1Char('/');
    const QString vendorName = VendorFolderName(selection.strVendorCode, selection.strVendorCodeType);
    if (!IsUsableFolderName(vendorName))
        return fail(ARCHIVE_ERR_WORK_FOLDER);
    const QString vendor = top + vendorName + QLatin1Char('/');
    const QString tools = vendor + QStringLiteral("Tools/");
    QMap<QString, QString> toolDestinations;
    if (!QDir().mkpath(vendor) || !QDir().mkpath(tools) || !PrepareToolFolders(tools, m_toolRoot, toolDestinations))
        return fail(ARCHIVE_ERR_WORK_FOLDER);

    QStringList files;
    QByteArray buffer;
    // A file that changed since it was confirmed is named with the message of
    // a file that cannot be read.
    auto stage = [&](const QString& from, const QString& to, quint32 code) {
        const auto confirmed = m_confirmedStamps.constFind(from);
        const int staged =
            StageCopy(from, to, buffer, confirmed == m_confirmedStamps.constEnd() ? nullptr : &confirmed.value());
        if (staged == STAGE_CHANGED) {
            m_dwLastError = code;
            if (!batch)
                ShowMessage({from}, IDS_FILE_NOT_READABLE, MB_ICONERROR);
        } else if (staged == STAGE_FAILED) {
            fail(code);
        }
        return staged == STAGE_COPIED;
    };
    for (const QString& path : selection.arrProfiles) {
        const QString target = top + QFileInfo(path).fileName();
        QFile::remove(target);
        if (!stage(path, target, ARCHIVE_ERR_COPY_PROFILE))
            return 0;
        files.append(target);
    }
    for (const QString& path : selection.arrTools) {
        const auto it = toolDestinations.constFind(path);
        if (it == toolDestinations.constEnd())
            return fail(ARCHIVE_ERR_COPY_TOOL);
        QFile::remove(it.value());
        if (!stage(path, it.value(), ARCHIVE_ERR_COPY_TOOL))
            return 0;
        files.append(it.value());
    }
    for (const QString& path : selection.arrReferenced) {
        const QString target = vendor + QFileInfo(path).fileName();
        // An attachment named by several profiles is copied once.
        if (QFileInfo::exists(target))
            continue;
        if (!stage(path, target, ARCHIVE_ERR_COPY_ATTACHMENT))
            return 0;
        files.append(target);
    }

    if (archivePath.size() > MAX_ARCHIVE_PATH) {
        if (!batch)
            ShowMessage({}, IDS_PATH_TOO_LONG, MB_ICONINFORMATION);
        return 0;
    }
    if (m_utility.m_arrProfilePlugin.isEmpty())
        return fail(ARCHIVE_ERR_CREATE);
    IProfilePlugin* pFormat = m_utility.m_arrProfilePlugin.first().pPlugin;
    const int written = CallIntoPlugin([&] { return pFormat->CreateArchive(archivePath, &files, top); });
    if (!written && !batch)
        return fail(ARCHIVE_ERR_CREATE);
    return written;
}

int CArchiveBuild::BuildArchiveBatch(const QStringList& profiles, const QStringList& attachments,
                                     const QString& archivePath)
{
    ST_ARCHIVE_SELECTION selection;
    QString blame;
    if (!CheckArchiveFiles(profiles, attachments, selection, blame, 1))
        return 1;
    // The console has no tool tree: its tool files go to the top of Tools.
    for (const QString& path : selection.arrTools)
        m_toolRoot.arrChildren.append({u'/' + QFileInfo(path).fileName(), path, 1, {}});
    return WriteArchive(selection, archivePath, 1) ? 3 : 2;
}

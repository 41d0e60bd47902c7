#include "shell/ArchiveBuild.h"

#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "model/DeviceModelKind.h"
#include "core/ProfileQueries.h"
#include "platform/AtomicFile.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "plugin_api/ProfilePlugin.h"
#include "shell/resource/ResourceIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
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

// Whether a path leads, through any links, to a plain file: a device or a
// FIFO named as a picture would be read for ever or block the build.
bool IsRegularFile(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// Copies a file into the staging folder, as a new file there with the
// source's permission bits and times: the archive entry takes its time from
// the staged file. The copy is read once, by the archive writer, and removed
// with the staging folder, so it is never synced to the disk. The buffer is
// the caller's, reused file after file. Only a plain file is staged, and no
// more of it than its size when it was confirmed (or else opened): a source
// that is no plain file by now, or whose size or modification time differs
// from a confirmed stamp (before or while it is read), gives STAGE_REFUSED.
enum { STAGE_FAILED, STAGE_COPIED, STAGE_REFUSED };
int StageCopy(const QString& from, const QString& to, QByteArray& buffer, const ST_FILE_STAMP* pConfirmed)
{
    constexpr qsizetype BUFFER_SIZE = 1 << 20;
    if (buffer.size() != BUFFER_SIZE)
        buffer.resize(BUFFER_SIZE);
    // Never waits: a FIFO put in the file's place opens at once and is
    // refused below.
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (in < 0)
        return STAGE_FAILED;
    struct stat status {};
    if (::fstat(in, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(in);
        return STAGE_REFUSED;
    }
    const QByteArray target = QFile::encodeName(to);
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return STAGE_FAILED;
    }
    bool bCopied = true;
    for (qint64 left = pConfirmed ? pConfirmed->nSize : qint64(status.st_size); left > 0 && bCopied;) {
        const ssize_t got = ::read(in, buffer.data(), size_t(qMin<qint64>(left, BUFFER_SIZE)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Shorter than it was: the stamp below tells, or it is staged as it is.
            bCopied = got == 0;
            break;
        }
        left -= got;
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
    }
    // Taken after the read, so that a change while reading shows too.
    bCopied = bCopied && ::fstat(in, &status) == 0;
    const bool bChanged = bCopied && pConfirmed && !(ST_FILE_STAMP::Of(status) == *pConfirmed);
    bCopied = bCopied && !bChanged && ::fchmod(out, status.st_mode & 0777) == 0;
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    bCopied = bCopied && ::futimens(out, times) == 0;
    bCopied = ::close(out) == 0 && bCopied;
    ::close(in);
    if (!bCopied)
        ::unlink(target.constData());
    return bChanged ? STAGE_REFUSED : bCopied ? STAGE_COPIED : STAGE_FAILED;
}

// Staging folders are "Tallisker-archive-" and six characters in the
// temporary folder.
const char STAGING_PREFIX[] = "Tallisker-archive-";
constexpr size_t STAGING_RANDOM_LENGTH = 6;

struct timespec Now()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// When this program started: a staging folder last changed before then
// belongs to no build of this run.
const struct timespec g_programStart = Now();

bool IsBefore(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The folder the files are staged in, in the layout of the archive. The
// build holds a lock on it while it lives, and it is removed when the build
// ends. A build that is killed cannot remove it; a later build does, once it
// is this user's, older than the program and no longer locked (a lock dies
// with its process; another instance's build that still runs keeps its own).
class CStagingFolder
{
public:
    CStagingFolder()
    {
        const QByteArray temp = QFile::encodeName(QDir::tempPath());
        RemoveLeftovers(temp);
        QByteArray pattern = temp + '/' + STAGING_PREFIX + QByteArray(STAGING_RANDOM_LENGTH, 'X');
        if (!::mkdtemp(pattern.data()))
            return;
        m_lockFd = ::open(pattern.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (m_lockFd < 0 || ::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
            QDir(QFile::decodeName(pattern)).removeRecursively();
            return;
        }
        m_path = QFile::decodeName(pattern);
    }
    ~CStagingFolder()
    {
        if (!m_path.isEmpty())
            QDir(m_path).removeRecursively();
        if (m_lockFd >= 0)
            ::close(m_lockFd);
    }
    CStagingFolder(const CStagingFolder&) = delete;
    CStagingFolder& operator=(const CStagingFolder&) = delete;

    bool IsValid() const { return !m_path.isEmpty(); }
    const QString& Path() const { return m_path; }

private:
    static void RemoveLeftovers(const QByteArray& temp)
    {
        const uid_t self = ::geteuid();
        ForEachFolderEntry(temp, [&](int dirFd, const char* name) {
            if (std::strncmp(name, STAGING_PREFIX, sizeof STAGING_PREFIX - 1) != 0
                || std::strlen(name) != sizeof STAGING_PREFIX - 1 + STAGING_RANDOM_LENGTH)
                return;
            struct stat status {};
            if (::fstatat(dirFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(status.st_mode)
                || status.st_uid != self || !IsBefore(status.st_mtim, g_programStart))
                return;
            const int folderFd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (folderFd < 0)
                return;
            if (::flock(folderFd, LOCK_EX | LOCK_NB) == 0)
                QDir(QFile::decodeName(temp + '/' + name)).removeRecursively();
            ::close(folderFd);
        });
    }

    QString m_path;
    int m_lockFd = -1;
};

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
        if (!IsRegularFile(path))
            return fail(IDS_FILE_NOT_READABLE, {path}, path);
        const QString key = IndexKey(path);
        if (index.contains(key))
            return fail(IDS_PROFILE_NAME_TWICE, {profileListLabel, QFileInfo(path).fileName()}, index.value(key));
        index.insert(key, path);
    }
    for (const QString& path : attachments) {
        if (!QFileInfo::exists(path))
            return fail(IDS_FILE_MISSING, {path}, path);
        if (!IsRegularFile(path))
            return fail(IDS_FILE_NOT_READABLE, {path}, path);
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
    CStagingFolder work;
    if (!work.IsValid())
        return fail(ARCHIVE_ERR_WORK_FOLDER);
    const QString top = work.Path() + QLatin1Char('/');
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
    // A file that changed since it was confirmed, or is no plain file by now,
    // is named with the message of a file that cannot be read.
    auto stage = [&](const QString& from, const QString& to, quint32 code) {
        const auto confirmed = m_confirmedStamps.constFind(from);
        const int staged =
            StageCopy(from, to, buffer, confirmed == m_confirmedStamps.constEnd() ? nullptr : &confirmed.value());
        if (staged == STAGE_REFUSED) {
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
    // The files as they were when listed are what the archive holds: one
    // that changes before it is staged is refused, none is read past its
    // size then.
    for (const QStringList* pFiles : {&selection.arrProfiles, &selection.arrReferenced, &selection.arrTools}) {
        for (const QString& path : *pFiles) {
            struct stat status {};
            if (!m_confirmedStamps.contains(path) && ::stat(QFile::encodeName(path).constData(), &status) == 0)
                m_confirmedStamps.insert(path, ST_FILE_STAMP::Of(status));
        }
    }
    // The console has no tool tree: its tool files go to the top of Tools.
    for (const QString& path : selection.arrTools)
        m_toolRoot.arrChildren.append({u'/' + QFileInfo(path).fileName(), path, 1, {}});
    return WriteArchive(selection, archivePath, 1) ? 3 : 2;
}

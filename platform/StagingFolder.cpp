/*
 * Makes a uniquely named folder, keeps an exclusive lock on it for the object's lifetime and
 * deletes it at the end. The constructor first sweeps older folders of the same prefix, and the
 * lock tells one in use from one left behind. The path is set only once both folder and lock are
 * held, so an empty path marks failure.
 */
#include "platform/StagingFolder.h"

#include "platform/FolderEntries.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct timespec Now()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// When this program started: a staging folder last changed before then
// belongs to no object of this run.
const struct timespec g_programStart = Now();

bool IsBefore(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

CStagingFolder::CStagingFolder(const QByteArray& prefix, const QString& tempFolder)
{
    const QByteArray temp = QFile::encodeName(tempFolder);
    RemoveLeftovers(temp, prefix);
    QByteArray pattern = temp + '/' + prefix + QByteArray(RANDOM_LENGTH, 'X');
    if (!::mkdtemp(pattern.data()))
        return;
    m_lockFd = ::open(pattern.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_lockFd < 0 || ::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        QDir(QFile::decodeName(pattern)).removeRecursively();
        return;
    }
    m_path = QFile::decodeName(pattern);
}

CStagingFolder::~CStagingFolder()
{
    // Removed while still locked, so no other sweep can take the folder up in between.
    if (!m_path.isEmpty())
        QDir(m_path).removeRecursively();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

void CStagingFolder::RemoveLeftovers(const QByteArray& temp, const QByteArray& prefix)
{
    const uid_t self = ::geteuid();
    ForEachFolderEntry(temp, [&](int dirFd, const char* name) {
        // The exact length spares longer prefixes: for "ab-" a name must have 9 bytes, so a folder
        // of "ab-cd-", with 12, is passed over.
        if (std::strncmp(name, prefix.constData(), size_t(prefix.size())) != 0
            || std::strlen(name) != size_t(prefix.size()) + RANDOM_LENGTH)
            return;
        struct stat status {};
        if (::fstatat(dirFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(status.st_mode)
            || status.st_uid != self || !IsBefore(status.st_mtim, g_programStart))
            return;
        const int folderFd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folderFd < 0)
            return;
        // The attempt does not wait and fails while an owner holds the lock; once taken, the lock
        // is kept until the removal is done.
        if (::flock(folderFd, LOCK_EX | LOCK_NB) == 0)
            QDir(QFile::decodeName(temp + '/' + name)).removeRecursively();
        ::close(folderFd);
    });
}

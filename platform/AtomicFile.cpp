#include "platform/AtomicFile.h"

#include "platform/FolderEntries.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel itself follows before it calls a chain a loop.
constexpr int MAX_LINK_HOPS = 40;
// Written out in pieces of about this size.
constexpr qsizetype BUFFER_SIZE = 64 * 1024;

const char TEMP_MARK[] = ".save-";
constexpr int TEMP_RANDOM_LENGTH = 6;

// When this copy of the code was loaded: a temporary last changed before
// then belongs to no save that is still running in this program.
const std::time_t g_loadTime = std::time(nullptr);

// Whether a folder entry is a temporary of the file named `target`: ".",
// that name, the mark and a random part as RandomPart makes them.
bool IsTemporaryOf(const char* entry, const QByteArray& target)
{
    const size_t length = std::strlen(entry);
    const size_t stem = 1 + size_t(target.size()) + sizeof TEMP_MARK - 1;
    if (length != stem + TEMP_RANDOM_LENGTH || entry[0] != '.'
        || std::strncmp(entry + 1, target.constData(), size_t(target.size())) != 0
        || std::strncmp(entry + 1 + target.size(), TEMP_MARK, sizeof TEMP_MARK - 1) != 0)
        return false;
    bool bDigit = false;
    for (const char* p = entry + stem; *p; ++p) {
        if (!((*p >= '0' && *p <= '9') || (*p >= 'a' && *p <= 'z')))
            return false;
        bDigit = bDigit || (*p >= '0' && *p <= '9');
    }
    return bDigit;
}

// Six of [0-9a-z] with at least one digit, so that a user's own file such
// as ".notes.save-backup" never looks like a temporary.
QByteArray RandomPart()
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QByteArray text(TEMP_RANDOM_LENGTH, '0');
    for (char& c : text)
        c = digits[QRandomGenerator::global()->bounded(36)];
    if (std::none_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; }))
        text[QRandomGenerator::global()->bounded(TEMP_RANDOM_LENGTH)] = digits[QRandomGenerator::global()->bounded(10)];
    return text;
}

// The part of a temporary's name that stands for the target's name: the
// name itself, or, where ".", the name, the mark and the random part would
// pass the longest name a folder entry may have, its start and a digest of
// the whole name, so that every valid name can be saved.
QByteArray TempStemName(const QByteArray& name)
{
    constexpr qsizetype room = NAME_MAX - 1 - qsizetype(sizeof TEMP_MARK - 1) - TEMP_RANDOM_LENGTH;
    if (name.size() <= room)
        return name;
    const QByteArray digest = QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(8);
    return name.left(room - digest.size() - 1) + '~' + digest;
}

// The process's own link to an open file: the path through which a file
// without a name is opened again and given a name.
QByteArray DescriptorPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// The real path of a folder; empty with errno set when it has none.
QByteArray RealFolder(const QByteArray& folder)
{
    std::unique_ptr<char, decltype(&std::free)> pReal(::realpath(folder.constData(), nullptr), &std::free);
    return pReal ? QByteArray(pReal.get()) : QByteArray();
}

}  // namespace

QString CAtomicFile::ResolveTarget(const QString& path, int* pError)
{
    int error = 0;
    QByteArray current = QFile::encodeName(path);
    for (int hop = 0; hop <= MAX_LINK_HOPS; ++hop) {
        const qsizetype slash = current.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : current.left(slash);
        const QByteArray name = current.mid(slash + 1);
        if (name.isEmpty() || name == "." || name == "..") {
            error = EISDIR;
            break;
        }
        QByteArray real = RealFolder(folder);
        if (real.isEmpty()) {
            error = errno;
            break;
        }
        if (!real.endsWith('/'))
            real += '/';
        const QByteArray full = real + name;
        struct stat status {};
        if (::lstat(full.constData(), &status) != 0) {
            if (errno == ENOENT)
                return QFile::decodeName(full);  // a new file, or the end of a dangling link
            error = errno;
            break;
        }
        if (!S_ISLNK(status.st_mode))
            return QFile::decodeName(full);
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(full.constData(), target.data(), size_t(target.size()));
        if (length < 0 || length >= target.size()) {
            error = length < 0 ? errno : ENAMETOOLONG;
            break;
        }
        target.truncate(length);
        current = target.startsWith('/') ? target : QByteArray(real + target);
        error = ELOOP;
    }
    if (pError)
        *pError = error;
    return QString();
}

CAtomicFile::CAtomicFile(const QString& path)
{
    int error = 0;
    m_strTargetPath = ResolveTarget(path, &error);
    if (m_strTargetPath.isEmpty()) {
        m_nError = error;
        // A folder on the way that is missing or closed is a file that
        // cannot be created; anything else names no file.
        m_bNoFileTarget = error != ENOENT && error != ENOTDIR && error != EACCES;
        if (!m_bNoFileTarget)
            m_strTargetPath = path;
        return;
    }
    const QByteArray target = QFile::encodeName(m_strTargetPath);
    struct stat oldStatus {};
    m_bExists = ::stat(target.constData(), &oldStatus) == 0;
    if (m_bExists && !S_ISREG(oldStatus.st_mode)) {
        m_nError = S_ISDIR(oldStatus.st_mode) ? EISDIR : EINVAL;
        m_bNoFileTarget = true;
        return;
    }
    m_keptMode = m_bExists ? unsigned(oldStatus.st_mode & 07777) : 0;
    m_keptOwner = m_bExists ? unsigned(oldStatus.st_uid) : 0;
    m_keptGroup = m_bExists ? unsigned(oldStatus.st_gid) : 0;

    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray name = target.mid(slash + 1);
    const QByteArray stemName = TempStemName(name);
    RemoveStaleTemporaries(folder, stemName);
    m_tempStem = folder + '.' + stemName + TEMP_MARK;
    // Only the owner may read it until it gets the old file's mode; a new
    // file gets the usual bits less the umask from the start.
    const mode_t createMode = m_bExists ? 0600 : 0666;
    if (!OpenUnnamed(folder, createMode) && !OpenNamed(createMode))
        m_nError = errno;
}

bool CAtomicFile::OpenUnnamed(const QByteArray& folder, mode_t mode)
{
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    // The name is given through the process's link to the file; where that
    // link does not lead to it (no /proc), the file could never be named.
    struct stat viaLink {};
    struct stat opened {};
    const QByteArray link = DescriptorPath(fd);
    if (::stat(link.constData(), &viaLink) != 0 || ::fstat(fd, &opened) != 0 || viaLink.st_ino != opened.st_ino
        || viaLink.st_dev != opened.st_dev) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_bUnnamed = true;
    m_strTempPath = QFile::decodeName(link);
    return true;
}

bool CAtomicFile::OpenNamed(mode_t mode)
{
    for (int attempt = 0; attempt < 32; ++attempt) {
        const QByteArray candidate = m_tempStem + RandomPart();
        m_fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd >= 0) {
            m_strTempPath = QFile::decodeName(candidate);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Gives the file without a name a temporary's name beside the target, to be
// renamed over it: a link cannot replace an existing name.
bool CAtomicFile::NameUnnamed(QByteArray& named)
{
    const QByteArray link = DescriptorPath(m_fd);
    for (int attempt = 0; attempt < 32; ++attempt) {
        named = m_tempStem + RandomPart();
        if (::linkat(AT_FDCWD, link.constData(), AT_FDCWD, named.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return Fail(errno);
    }
    return Fail(EEXIST);
}

CAtomicFile::~CAtomicFile()
{
    Abandon();
}

bool CAtomicFile::Fail(int error)
{
    if (m_nError == 0)
        m_nError = error != 0 ? error : EIO;
    return false;
}

bool CAtomicFile::WriteAll(const char* pData, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(m_fd, pData, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Fail(errno);
        }
        pData += written;
        size -= written;
    }
    return true;
}

bool CAtomicFile::FlushBuffer()
{
    if (!WriteAll(m_buffer.constData(), m_buffer.size()))
        return false;
    // The buffer keeps its memory: freeing and growing it again at every
    // flush has the allocator give the top of the heap back to the system
    // and take it again, flush after flush.
    m_buffer.resize(0);
    return true;
}

bool CAtomicFile::Write(const char* pData, qint64 size)
{
    if (!IsOpen() || m_nError != 0 || size < 0)
        return Fail(EBADF);
    // A whole buffer's worth goes out as it is, without a copy.
    if (m_buffer.isEmpty() && size >= BUFFER_SIZE)
        return WriteAll(pData, qsizetype(size));
    if (m_buffer.capacity() < BUFFER_SIZE)
        m_buffer.reserve(BUFFER_SIZE);
    m_buffer.append(pData, qsizetype(size));
    return m_buffer.size() < BUFFER_SIZE || FlushBuffer();
}

bool CAtomicFile::Flush()
{
    if (!IsOpen() || m_nError != 0)
        return m_nError == 0 && Fail(EBADF);
    if (!FlushBuffer())
        return false;
    return ::fsync(m_fd) == 0 || Fail(errno);
}

bool CAtomicFile::Commit()
{
    if (!IsOpen())
        return Fail(EBADF);
    bool bDone = m_nError == 0 && FlushBuffer();
    // On disk before the target's name points at it: a crash after the
    // rename must not leave an empty file behind.
    if (bDone && ::fsync(m_fd) != 0)
        bDone = Fail(errno);
    // Set on the open file: no other name of it exists that a change of the
    // folder in between could swap. The owner first: a change of owner
    // clears the set-user and set-group bits.
    if (bDone && m_bExists) {
        mode_t mode = m_keptMode;
        if (::fchown(m_fd, m_keptOwner, m_keptGroup) != 0 && ::fchown(m_fd, uid_t(-1), m_keptGroup) != 0)
            mode &= ~mode_t(S_ISGID | S_IRWXG);  // a group of our own gets nothing the old one had
        if (::fchmod(m_fd, mode) != 0)
            bDone = Fail(errno);
    }
    // A file without a name gets one while it is still open; from here the
    // temporary is an ordinary named one.
    QByteArray named = m_bUnnamed ? QByteArray() : QFile::encodeName(m_strTempPath);
    if (bDone && m_bUnnamed) {
        bDone = NameUnnamed(named);
        m_strTempPath = bDone ? QFile::decodeName(named) : QString();
        m_bUnnamed = false;
    }
    if (::close(m_fd) != 0 && bDone)
        bDone = Fail(errno);
    m_fd = -1;
    // Renaming over a file needs no write permission on the file itself, so
    // a failure anywhere up to here has left the old one exactly as it was.
    if (bDone && std::rename(named.constData(), QFile::encodeName(m_strTargetPath).constData()) != 0)
        bDone = Fail(errno);
    if (bDone)
        m_strTempPath.clear();
    else
        Abandon();
    return bDone;
}

void CAtomicFile::Abandon()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    // A file without a name went with its descriptor.
    if (!m_strTempPath.isEmpty() && !m_bUnnamed)
        ::unlink(QFile::encodeName(m_strTempPath).constData());
    m_strTempPath.clear();
    m_bUnnamed = false;
    m_buffer.clear();
}

QString CAtomicFile::ErrorText() const
{
    return ErrorText(m_nError);
}

QString CAtomicFile::ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void CAtomicFile::RemoveStaleTemporaries(const QByteArray& folder, const QByteArray& name) const
{
    const uid_t self = ::geteuid();
    ForEachFolderEntry(folder, [&](int dirFd, const char* entry) {
        // Another file's temporary may belong to a save still running in
        // another instance of the program.
        if (!IsTemporaryOf(entry, name))
            return;
        // Only plain files of this user that no running save can still be
        // writing: the entry itself, never what a link points at.
        struct stat status {};
        if (::fstatat(dirFd, entry, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)
            && status.st_uid == self && status.st_mtime < g_loadTime)
            ::unlinkat(dirFd, entry, 0);
    });
}

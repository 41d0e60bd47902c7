#include "platform/PlainFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ST_FILE_STAMP ST_FILE_STAMP::Of(const struct stat& status)
{
    return {qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

int ST_FILE_STAMP::OfPath(const QString& path, ST_FILE_STAMP& stamp)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    stamp = Of(status);
    return 1;
}

bool IsPlainFile(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

int OpenPlainFile(const QString& path, int& fd, ST_FILE_STAMP* pStamp)
{
    fd = -1;
    const int opened = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0)
        return PLAIN_FILE_UNOPENED;
    struct stat status {};
    if (::fstat(opened, &status) != 0) {
        ::close(opened);
        return PLAIN_FILE_UNOPENED;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(opened);
        return PLAIN_FILE_NOT_PLAIN;
    }
    if (pStamp)
        *pStamp = ST_FILE_STAMP::Of(status);
    fd = opened;
    return PLAIN_FILE_OPEN;
}

std::unique_ptr<QFile> OpenPlainFileForReading(const QString& path, ST_FILE_STAMP* pStamp)
{
    int fd = -1;
    if (OpenPlainFile(path, fd, pStamp) != PLAIN_FILE_OPEN)
        return nullptr;
    auto pFile = std::make_unique<QFile>(path);
    if (!pFile->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return pFile;
}

namespace {

// Writes all of the bytes; false on a failure.
bool WriteAll(int out, const char* p, qint64 size)
{
    while (size > 0) {
        const ssize_t put = ::write(out, p, size_t(size));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        p += put;
        size -= put;
    }
    return true;
}

// Copies up to `left` bytes from the file positions of in and out; false on
// a failure. A source that ends early is copied as far as it goes.
bool CopyBytes(int in, int out, qint64 left, QByteArray& buffer)
{
    constexpr qsizetype BUFFER_SIZE = 1 << 20;
    constexpr qint64 KERNEL_CHUNK = qint64(1) << 30;
    // The kernel copies between the files itself where it can (sharing the
    // blocks on file systems that allow it); across file systems it may
    // refuse, and the bytes then pass through the buffer.
    bool bKernel = true;
    while (left > 0 && bKernel) {
        const ssize_t got = ::copy_file_range(in, nullptr, out, nullptr, size_t(qMin(left, KERNEL_CHUNK)), 0);
        if (got < 0 && errno == EINTR)
            continue;
        // Nothing copied is no proof of the end on every file system: the
        // plain reads tell.
        if (got <= 0)
            bKernel = false;
        else
            left -= got;
    }
    if (left > 0 && buffer.size() != BUFFER_SIZE)
        buffer.resize(BUFFER_SIZE);
    while (left > 0) {
        const ssize_t got = ::read(in, buffer.data(), size_t(qMin<qint64>(left, BUFFER_SIZE)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;  // shorter than it was: the caller's stamp tells
        left -= got;
        if (!WriteAll(out, buffer.constData(), got))
            return false;
    }
    return true;
}

}  // namespace

int CopyPlainFile(const QString& from, const QString& to, QByteArray& buffer, const ST_FILE_STAMP* pConfirmed)
{
    int in = -1;
    ST_FILE_STAMP opened;
    const int state = OpenPlainFile(from, in, &opened);
    if (state != PLAIN_FILE_OPEN)
        return state == PLAIN_FILE_NOT_PLAIN ? COPY_REFUSED : COPY_FAILED;
    const QByteArray target = QFile::encodeName(to);
    const int out = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return COPY_FAILED;
    }
    bool bCopied = CopyBytes(in, out, pConfirmed ? pConfirmed->nSize : opened.nSize, buffer);
    // Taken after the copy, so that a change while reading shows too.
    struct stat status {};
    bCopied = bCopied && ::fstat(in, &status) == 0;
    const bool bChanged = bCopied && pConfirmed && !(ST_FILE_STAMP::Of(status) == *pConfirmed);
    bCopied = bCopied && !bChanged && ::fchmod(out, status.st_mode & 0777) == 0;
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    bCopied = bCopied && ::futimens(out, times) == 0;
    bCopied = ::close(out) == 0 && bCopied;
    ::close(in);
    if (!bCopied)
        ::unlink(target.constData());
    return bChanged ? COPY_REFUSED : bCopied ? COPY_DONE : COPY_FAILED;
}

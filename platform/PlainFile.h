#pragma once
// Plain files read without waiting. A file is opened non-blocking, so that
// a FIFO or a device put in its place opens at once and is refused instead
// of being waited for or read without end; only a plain file is kept.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

class QFile;

struct stat;

// A file's size and modification time (nanoseconds since the epoch).
struct ST_FILE_STAMP {
    qint64 nSize = -1;
    qint64 nModified = 0;
    bool operator==(const ST_FILE_STAMP&) const = default;

    static ST_FILE_STAMP Of(const struct stat& status);
    // The stamp of the file a path leads to through any links; 0 when it
    // cannot be read.
    static int OfPath(const QString& path, ST_FILE_STAMP& stamp);
};

// Whether a path leads, through any links, to a plain file.
bool IsPlainFile(const QString& path);

// Opens a file for reading without waiting (close-on-exec). PLAIN_FILE_OPEN
// hands out the descriptor, which the caller closes, and the file's stamp
// when asked; otherwise no descriptor stays open.
enum { PLAIN_FILE_OPEN, PLAIN_FILE_UNOPENED, PLAIN_FILE_NOT_PLAIN };
int OpenPlainFile(const QString& path, int& fd, ST_FILE_STAMP* pStamp = nullptr);
// The same as a file open for reading that owns its descriptor; null for
// anything but a plain file that could be opened.
std::unique_ptr<QFile> OpenPlainFileForReading(const QString& path, ST_FILE_STAMP* pStamp = nullptr);

// Copies a plain file to a new file at `to` (never an existing one) with
// the source's permission bits and times, for a copy that is read once and
// removed, so never synced to the disk. The bytes are copied by the kernel
// where the file systems allow it, else through the caller's buffer, which
// may be reused file after file. No more of the source is copied than its
// size when it was confirmed (or else opened): a source that is no plain
// file, or whose size or modification time differs from a confirmed stamp
// (before or while it is read), gives COPY_REFUSED and leaves no copy.
enum { COPY_FAILED, COPY_DONE, COPY_REFUSED };
int CopyPlainFile(const QString& from, const QString& to, QByteArray& buffer, const ST_FILE_STAMP* pConfirmed);

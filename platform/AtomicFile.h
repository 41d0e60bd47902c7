#pragma once
// A file replaced in one step. The new contents go to a temporary file
// beside the file being replaced; only when they are complete and on disk is
// the temporary renamed over it, so a failed or interrupted save leaves the
// old file as it was.
//
// - The file replaced is the one the kernel would open for the path: the
//   folder's real path, then each symbolic link followed hop by hop, a
//   relative link relative to the folder the link itself lies in. Links keep
//   pointing where they did.
// - The replacement keeps the old file's mode bits exactly and, where the
//   process may, its owner and group; a group it cannot keep gets no
//   permissions. It is never readable by more than the old file was while it
//   is written. A new file gets the usual bits less the umask.
// - A file with several hard links is replaced under this one name: the
//   other names keep the old contents.
// - Where the file system allows it, the new contents go into a file
//   without a name, which gets one only when it is committed: a save that
//   is killed leaves nothing behind. Elsewhere, and for the moment between
//   naming and renaming, temporaries are named ".<name>.save-XXXXXX" (at
//   least one digit among the X). One left behind by a killed save is
//   removed by the next save of the same file, once it is older than the
//   running program; temporaries of other files are never touched.
// - A failure keeps the system's error number, so messages can say why.

#include <QString>
#include <QtGlobal>

#include <sys/types.h>

class CAtomicFile
{
public:
    // Resolves the target and creates the temporary beside it; IsOpen()
    // tells whether that worked.
    explicit CAtomicFile(const QString& path);
    // Removes the temporary unless Commit renamed it.
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // Not open because the path names no file that could be replaced (a
    // folder or another kind of entry, a chain of links without end), as
    // opposed to a temporary that could not be created.
    bool IsNoFileTarget() const { return m_bNoFileTarget; }
    // The file that Commit replaces; empty when no target could be found.
    const QString& TargetPath() const { return m_strTargetPath; }
    // A path that opens the temporary while this object holds it (for a
    // file without a name, the process's link to the open file); empty once
    // it is committed or abandoned.
    const QString& TempPath() const { return m_strTempPath; }

    // Appends to the temporary; false (and the error kept) on the first failure.
    bool Write(const char* pData, qint64 size);
    // Writes what is buffered and puts it on disk; the target is not
    // touched. Whoever replaces several files at once writes them all out
    // first, so that a full disk is met before any of them is replaced.
    bool Flush();
    // Writes what is buffered, puts it on disk, gives the temporary the old
    // file's mode and owner, and renames it over the target. False when
    // anything failed; the target is then untouched.
    bool Commit();
    // Removes the temporary without touching the target.
    void Abandon();

    // The error number of the first failure (0: none), and its text as the
    // system gives it.
    int Error() const { return m_nError; }
    QString ErrorText() const;
    static QString ErrorText(int error);

    // The file a save of path replaces, resolved as the kernel resolves it;
    // empty, with *pError set, when the chain of links never ends or a
    // folder on the way is missing.
    static QString ResolveTarget(const QString& path, int* pError = nullptr);

private:
    bool Fail(int error);
    bool FlushBuffer();
    bool WriteAll(const char* pData, qsizetype size);
    bool OpenUnnamed(const QByteArray& folder, mode_t mode);
    bool OpenNamed(mode_t mode);
    bool NameUnnamed(QByteArray& named);
    void RemoveStaleTemporaries(const QByteArray& folder, const QByteArray& name) const;

    QString m_strTargetPath;
    QString m_strTempPath;
    QByteArray m_tempStem;  // folder, ".", the target's name and the mark
    int m_fd = -1;
    bool m_bUnnamed = false;
    int m_nError = 0;
    bool m_bExists = false;
    bool m_bNoFileTarget = false;
    unsigned m_keptMode = 0;
    unsigned m_keptOwner = 0;
    unsigned m_keptGroup = 0;
    QByteArray m_buffer;
};

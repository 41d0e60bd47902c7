// The platform's file pieces: plain files opened and copied without
// waiting, the staging folder with its sweep of what killed processes left,
// and the walk over a folder's entries.
#include "platform/FolderEntries.h"
#include "platform/PlainFile.h"
#include "platform/StagingFolder.h"
#include "tests/platform/FifoBait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Sets a folder's modification time to an hour before now.
void MakeOld(const QString& path)
{
    struct timespec times[2] {};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

}  // namespace

// Only a plain file is opened, and nothing that could block is waited for.
TEST(PlainFile, OnlyPlainFilesOpenAndNothingIsWaitedFor)
{
    QTemporaryDir dir;
    const QString plain = Write(dir.filePath("plain.png"), "bytes");
    CFifoBait fifo(dir.filePath("pipe.png"), "secret");
    ASSERT_TRUE(fifo.IsMade());
    const QString zero = dir.filePath("zero.png");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString linked = dir.filePath("linked.png");
    ASSERT_TRUE(QFile::link(plain, linked));
    const struct {
        QString path;
        int state;
    } cases[] = {
        {plain, PLAIN_FILE_OPEN},
        {linked, PLAIN_FILE_OPEN},
        {fifo.Path(), PLAIN_FILE_NOT_PLAIN},
        {zero, PLAIN_FILE_NOT_PLAIN},
        {dir.path(), PLAIN_FILE_NOT_PLAIN},
        {dir.filePath("missing.png"), PLAIN_FILE_UNOPENED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        int fd = -1;
        ST_FILE_STAMP stamp;
        EXPECT_EQ(OpenPlainFile(c.path, fd, &stamp), c.state);
        EXPECT_EQ(fd >= 0, c.state == PLAIN_FILE_OPEN);
        EXPECT_EQ(IsPlainFile(c.path), c.state == PLAIN_FILE_OPEN);
        if (fd >= 0) {
            EXPECT_EQ(stamp.nSize, 5);
            EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
            ::close(fd);
        }
        const std::unique_ptr<QFile> pFile = OpenPlainFileForReading(c.path);
        EXPECT_EQ(pFile != nullptr, c.state == PLAIN_FILE_OPEN);
        if (pFile) {
            EXPECT_EQ(pFile->readAll(), "bytes");
        }
    }
    fifo.Release();
}

// A copy holds the bytes, the mode and the time of the source, up to the
// confirmed size; a source changed since it was confirmed or no plain file
// leaves no copy, and an existing target is never written.
TEST(PlainFile, CopiesAreExactAndChangedSourcesLeaveNone)
{
    QTemporaryDir dir;
    QByteArray large;
    for (int i = 0; i < (3 << 20) + 17; ++i)
        large.append(char(i * 7));
    const QString source = Write(dir.filePath("large.bin"), large);
    ASSERT_TRUE(QFile::setPermissions(source, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup));
    ST_FILE_STAMP confirmed;
    ASSERT_EQ(ST_FILE_STAMP::OfPath(source, confirmed), 1);
    QByteArray buffer;

    EXPECT_EQ(CopyPlainFile(source, dir.filePath("copy.bin"), buffer, &confirmed), COPY_DONE);
    EXPECT_EQ(Read(dir.filePath("copy.bin")), large);
    EXPECT_EQ(QFileInfo(dir.filePath("copy.bin")).permissions(), QFileInfo(source).permissions());
    ST_FILE_STAMP copied;
    ASSERT_EQ(ST_FILE_STAMP::OfPath(dir.filePath("copy.bin"), copied), 1);
    EXPECT_EQ(copied, confirmed);
    // Never over an existing file.
    EXPECT_EQ(CopyPlainFile(source, dir.filePath("copy.bin"), buffer, nullptr), COPY_FAILED);

    // Confirmed at another size or time: refused, without a copy.
    for (const ST_FILE_STAMP& stamp : {ST_FILE_STAMP{confirmed.nSize - 1, confirmed.nModified},
                                       ST_FILE_STAMP{confirmed.nSize, confirmed.nModified + 1}}) {
        EXPECT_EQ(CopyPlainFile(source, dir.filePath("changed.bin"), buffer, &stamp), COPY_REFUSED);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("changed.bin")));
    }

    CFifoBait fifo(dir.filePath("pipe.bin"), "secret");
    ASSERT_TRUE(fifo.IsMade());
    EXPECT_EQ(CopyPlainFile(fifo.Path(), dir.filePath("fifo.bin"), buffer, nullptr), COPY_REFUSED);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("fifo.bin")));
    EXPECT_EQ(CopyPlainFile(dir.filePath("missing"), dir.filePath("missing.bin"), buffer, nullptr), COPY_FAILED);
    fifo.Release();
}

// The staging folder is made fresh under its prefix, locked while it lives
// and removed with it. What a killed process left is swept: only folders of
// this prefix, older than the program and not locked.
TEST(StagingFolder, IsPrivateLockedAndSweepsOnlyUnlockedLeftovers)
{
    QTemporaryDir temp;
    const QByteArray prefix = "Test-staging-";
    const QString leftover = temp.filePath("Test-staging-a1b2c3");
    const QString running = temp.filePath("Test-staging-d4e5f6");
    const QString otherName = temp.filePath("Test-staging-long-name");
    const QString otherPrefix = temp.filePath("Other-staging-a1b2c3");
    const QString young = temp.filePath("Test-staging-g7h8i9");
    for (const QString& folder : {leftover, running, otherName, otherPrefix, young}) {
        ASSERT_TRUE(QDir().mkpath(folder + "/inner"));
        Write(folder + "/inner/file", "x");
        if (folder != young)
            MakeOld(folder);
    }
    // Another build that still runs holds its lock.
    const int lockFd = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(::flock(lockFd, LOCK_EX | LOCK_NB), 0);

    QString made;
    {
        CStagingFolder staging(prefix, temp.path());
        ASSERT_TRUE(staging.IsValid());
        made = staging.Path();
        const QString name = QFileInfo(made).fileName();
        EXPECT_TRUE(name.startsWith(QString::fromLatin1(prefix)));
        EXPECT_EQ(name.size(), prefix.size() + CStagingFolder::RANDOM_LENGTH);
        EXPECT_EQ(QFileInfo(made).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
        EXPECT_EQ((QFileInfo(made).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther)).toInt(),
                  0);
        // Locked: a sweep of another instance leaves it alone.
        const int probe = ::open(QFile::encodeName(made).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(probe, 0);
        EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
        ::close(probe);

        EXPECT_FALSE(QFileInfo::exists(leftover));
        for (const QString& kept : {running, otherName, otherPrefix, young})
            EXPECT_TRUE(QFileInfo::exists(kept + "/inner/file")) << kept.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(made));
    ::close(lockFd);
}

TEST(FolderEntries, EveryEntryWithTheFoldersDescriptorAndNoneOfAMissingFolder)
{
    QTemporaryDir dir;
    Write(dir.filePath("a"), "1");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("b")));
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("c")));
    QSet<QString> names;
    ForEachFolderEntry(QFile::encodeName(dir.path()), [&](int dirFd, const char* name) {
        names.insert(QString::fromUtf8(name));
        struct stat status {};
        EXPECT_EQ(::fstatat(dirFd, name, &status, AT_SYMLINK_NOFOLLOW), 0) << name;
    });
    EXPECT_EQ(names, (QSet<QString>{".", "..", "a", "b", "c"}));
    int count = 0;
    ForEachFolderEntry(QFile::encodeName(dir.filePath("missing")), [&](int, const char*) { ++count; });
    EXPECT_EQ(count, 0);
}

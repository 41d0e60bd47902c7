// How a save replaces its target: the new contents under the old name, with
// the old file's mode bits and owner, through any chain of links, and
// nothing else in the folder changed but stale temporaries of killed saves.

#include "model/ProfileXmlWriter.h"
#include "platform/AtomicFile.h"
#include "tests/core/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

mode_t ModeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

// A document that is recognisably new.
int SaveNewDocument(const QString& path)
{
    CProfileXmlWriter writer;
    writer.CreateRoot({{QStringLiteral("xmlns:p"), QStringLiteral("urn:new")}});
    return writer.Save(path);
}

struct ST_SAVE_CASE {
    const char* what;
    mode_t mode;        // of the file at the end
    QStringList links;  // saved through links[0] -> links[1] -> ... -> "file"
};

}  // namespace

TEST(SaveReplace, TheFileAtTheEndOfAnyLinkChainIsReplacedWithItsModeBits)
{
    const ST_SAVE_CASE cases[] = {
        {"read-only file", 0444, {}},
        {"group-readable file", 0640, {}},
        {"executable file", 0750, {}},
        {"one link", 0644, {"link"}},
        {"link to a link", 0644, {"outer", "inner"}},
        {"link to a link to a read-only file", 0444, {"outer", "middle", "inner"}},
    };
    for (const ST_SAVE_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("file.kvdp"));
        WriteBytes(file, "old");
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.mode), 0);
        // Relative targets, as links are usually made.
        QString next = QStringLiteral("file.kvdp");
        for (qsizetype i = c.links.size() - 1; i >= 0; --i) {
            ASSERT_TRUE(QFile::link(next, dir.filePath(c.links[i])));
            next = c.links[i];
        }
        const QString savedThrough = dir.filePath(next);

        ASSERT_EQ(SaveNewDocument(savedThrough), XML_S_OK);
        EXPECT_TRUE(ReadBytes(file).contains("urn:new"));
        EXPECT_TRUE(S_ISREG(ModeOf(file)));
        EXPECT_EQ(ModeOf(file) & 07777, c.mode);
        // Every link stays a link to where it pointed.
        for (qsizetype i = 0; i < c.links.size(); ++i) {
            const QString link = dir.filePath(c.links[i]);
            EXPECT_TRUE(QFileInfo(link).isSymLink()) << c.links[i].toStdString();
            const QString expected = i + 1 < c.links.size() ? c.links[i + 1] : QStringLiteral("file.kvdp");
            EXPECT_EQ(QFile::encodeName(QFileInfo(link).symLinkTarget()),
                      QFile::encodeName(dir.filePath(expected)));
        }
        // No temporary file is left beside the target.
        QStringList expectedEntries = c.links;
        expectedEntries << QStringLiteral("file.kvdp");
        expectedEntries.sort();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                             QDir::Name),
                  expectedEntries);
    }
}

TEST(SaveReplace, NewFilesAndLinksThatLeadNowhere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // A link to a file that does not exist yet creates that file.
    ASSERT_TRUE(QFile::link(QStringLiteral("later.kvdp"), dir.filePath(QStringLiteral("dangling"))));
    ASSERT_EQ(SaveNewDocument(dir.filePath(QStringLiteral("dangling"))), XML_S_OK);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("dangling"))).isSymLink());
    EXPECT_TRUE(ReadBytes(dir.filePath(QStringLiteral("later.kvdp"))).contains("urn:new"));

    // A loop of links is no file: nothing is written, nothing replaced.
    ASSERT_TRUE(QFile::link(QStringLiteral("loop-b"), dir.filePath(QStringLiteral("loop-a"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop-a"), dir.filePath(QStringLiteral("loop-b"))));
    EXPECT_EQ(SaveNewDocument(dir.filePath(QStringLiteral("loop-a"))), XML_S_FALSE);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("loop-a"))).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("loop-b"))).isSymLink());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name),
              (QStringList{"dangling", "later.kvdp", "loop-a", "loop-b"}));
}

// A folder reached through a link, where the file is a relative link: the
// link is read relative to the folder it really lies in, as the kernel
// reads it, never relative to the path as written.
TEST(SaveReplace, ARelativeLinkInALinkedFolderLeadsWhereTheKernelSays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir base(dir.path());
    ASSERT_TRUE(base.mkpath(QStringLiteral("real/sub")) && base.mkpath(QStringLiteral("real/data"))
                && base.mkpath(QStringLiteral("data")));
    const QString target = dir.filePath(QStringLiteral("real/data/x.kvdp"));
    const QString decoy = dir.filePath(QStringLiteral("data/x.kvdp"));  // where the written path would lead
    WriteBytes(target, "old target");
    WriteBytes(decoy, "unrelated");
    ASSERT_TRUE(QFile::link(QStringLiteral("real/sub"), dir.filePath(QStringLiteral("linked"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("../data/x.kvdp"), dir.filePath(QStringLiteral("real/sub/out.kvdp"))));

    ASSERT_EQ(SaveNewDocument(dir.filePath(QStringLiteral("linked/out.kvdp"))), XML_S_OK);
    EXPECT_TRUE(ReadBytes(target).contains("urn:new"));
    EXPECT_EQ(ReadBytes(decoy), "unrelated");
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("real/sub/out.kvdp"))).isSymLink());
    EXPECT_EQ(CAtomicFile::ResolveTarget(dir.filePath(QStringLiteral("linked/out.kvdp"))),
              QFileInfo(target).canonicalFilePath());
}

// Saving as root over another user's file keeps its owner and group; a file
// with a second hard link is replaced under the saved name only.
TEST(SaveReplace, OwnerAndGroupStayAndAHardLinkKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("file.kvdp"));
    const QString other = dir.filePath(QStringLiteral("other.kvdp"));
    WriteBytes(file, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    const bool bRoot = ::geteuid() == 0;
    if (bRoot) {
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);

    ASSERT_EQ(SaveNewDocument(file), XML_S_OK);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_TRUE(ReadBytes(file).contains("urn:new"));
    EXPECT_EQ(ReadBytes(other), "old");
    if (!bRoot) {
        GTEST_SKIP() << "another user's file needs root to make";
    }
}

// A temporary of a save of this file that was killed is removed by the next
// save of the file once it is older than the program; nothing else is
// touched: other files' temporaries may belong to a save still running in
// another instance, and a user's file may merely look like a temporary.
TEST(SaveReplace, StaleTemporariesOfKilledSavesGo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        bool bOld;
        bool bStays;
    } entries[] = {
        {".file.kvdp.save-a1b2c3", true, false},   // a killed save of this file
        {".other.kvdp.save-zz0000", true, true},   // of another file in the folder
        {".file.kvdp.save-backup", true, true},    // a user's file: no temporary lacks a digit
        {".file.kvdp.save-a1b2c3d", true, true},   // not the pattern
        {".file.kvdp.save-a1b2c4", false, true},   // a save that may still run
        {".file.kvdp.save-A1B2C3", true, true},    // not the pattern
        {".file.kvdp.bak", true, true},
        {"file.kvdp.save-a1b2c3", true, true},
    };
    const QString aside = dir.filePath(QStringLiteral("aside.txt"));
    WriteBytes(aside, "kept");
    for (const auto& entry : entries) {
        const QString path = dir.filePath(QLatin1String(entry.name));
        WriteBytes(path, "partial");
        if (entry.bOld) {
            const struct timespec times[2] = {{1000, 0}, {1000, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        }
    }
    // A link of the pattern is not followed: what it points at stays.
    ASSERT_TRUE(QFile::link(aside, dir.filePath(QStringLiteral(".x.save-lnk000"))));
    const struct timespec old[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dir.filePath(QStringLiteral(".x.save-lnk000"))).constData(), old,
                          AT_SYMLINK_NOFOLLOW),
              0);

    ASSERT_EQ(SaveNewDocument(dir.filePath(QStringLiteral("file.kvdp"))), XML_S_OK);
    for (const auto& entry : entries)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(QLatin1String(entry.name))), entry.bStays) << entry.name;
    EXPECT_EQ(ReadBytes(aside), "kept");
}

// Every name a folder entry may have can be saved, however little room it
// leaves for a temporary's mark, and a new save of it clears what a killed
// one left.
TEST(SaveReplace, NamesUpToTheLongestAFolderTakesAreSaved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& name : {QString(242, u'a'), QString(243, u'b'), QString(255, u'c'),
                                QString(127, QChar(0x00E9)) + u'd' /* two bytes a character */, QString(250, u'e') + QStringLiteral(".kvdp")}) {
        SCOPED_TRACE(name.size());
        ASSERT_LE(QFile::encodeName(name).size(), NAME_MAX);
        const QString file = dir.filePath(name);
        for (int round = 0; round < 2; ++round) {
            WriteBytes(file, "old");
            ASSERT_EQ(SaveNewDocument(file), XML_S_OK);
            EXPECT_TRUE(ReadBytes(file).contains("urn:new"));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{name});
        }
        QFile::remove(file);
    }
}

// Whether files without a name can be made in the folder.
bool TakesUnnamedFiles(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// A save run to its end replaces the file and leaves nothing beside it; the
// same save killed while it writes leaves the old file whole and, where the
// file system takes files without a name, nothing beside it either.
TEST(SaveReplace, AKilledSaveLeavesTheOldFileAndNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("file.kvdp"));
    const QByteArray contents(256 * 1024, 'n');  // more than one buffer: part of it is on disk

    for (const bool bKilled : {false, true}) {
        SCOPED_TRACE(bKilled ? "killed" : "finished");
        WriteBytes(file, "old");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            CAtomicFile save(file);
            if (!save.Write(contents.constData(), contents.size()) || ::write(ready[1], "w", 1) != 1)
                ::_exit(2);
            if (bKilled)
                ::pause();
            ::_exit(save.Commit() ? 0 : 3);
        }
        ::close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        char written = 0;
        const bool bWritten = ::poll(&wait, 1, 20000) == 1 && ::read(ready[0], &written, 1) == 1;
        ::close(ready[0]);
        if (bKilled)
            ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(bWritten);

        const QStringList entries =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (bKilled) {
            EXPECT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(ReadBytes(file), "old");
            if (TakesUnnamedFiles(dir.path())) {
                EXPECT_EQ(entries, QStringList{"file.kvdp"});
            }
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            EXPECT_EQ(ReadBytes(file), contents);
            EXPECT_EQ(entries, QStringList{"file.kvdp"});
        }
    }
}

// A save that fails keeps the system's reason for the message.
TEST(SaveReplace, AFailureKeepsTheSystemsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.kvdp")));
    {
        CProfileFileReplacement file(dir.filePath(QStringLiteral("folder.kvdp")));
        EXPECT_EQ(file.Commit(), XML_S_FALSE);
        EXPECT_EQ(file.SystemError(), EISDIR);
    }
    try {
        CProfileFileReplacement file(dir.filePath(QStringLiteral("missing/out.kvdp")));
        file.Commit();
        ADD_FAILURE() << "no error";
    } catch (const CXmlError& error) {
        EXPECT_EQ(error.SystemError(), ENOENT);
        EXPECT_TRUE(QString::fromStdString(error.what()).endsWith(CAtomicFile::ErrorText(ENOENT)));
    }
}

// Whoever replaces several files writes them all out first: Flush puts the
// whole contents on disk, buffered and all, without touching the target,
// which keeps its old contents until Commit.
TEST(SaveReplace, FlushWritesEverythingOutAndLeavesTheTargetAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("file.kvdp"));
    WriteBytes(file, "old");
    const QByteArray written(100 * 1024, 'n');  // more than a buffer: written out at once
    const QByteArray buffered("end");
    const QByteArray contents = written + buffered;

    CAtomicFile save(file);
    ASSERT_TRUE(save.IsOpen());
    ASSERT_TRUE(save.Write(written.constData(), written.size()));
    ASSERT_TRUE(save.Write(buffered.constData(), buffered.size()));
    EXPECT_TRUE(save.Flush());
    EXPECT_EQ(ReadBytes(save.TempPath()), contents);
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_TRUE(save.Commit());
    EXPECT_EQ(ReadBytes(file), contents);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"file.kvdp"});
}

// Contents that do not fit fail at Flush, while every write before it
// succeeded in the buffer: the target keeps its old contents, Commit then
// refuses, and no temporary is left behind.
TEST(SaveReplace, FlushMeetsAFullDiskBeforeTheTargetIsTouched)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("file.kvdp"));
    WriteBytes(file, "old");
    const QByteArray contents(8 * 1024, 'n');
    {
        CFileSizeLimit limit(4 * 1024);
        CAtomicFile save(file);
        ASSERT_TRUE(save.IsOpen());
        ASSERT_TRUE(save.Write(contents.constData(), contents.size()));
        EXPECT_FALSE(save.Flush());
        EXPECT_EQ(save.Error(), EFBIG);
        EXPECT_EQ(ReadBytes(file), "old");
        EXPECT_FALSE(save.Commit());
        EXPECT_EQ(save.Error(), EFBIG);
    }
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"file.kvdp"});
}

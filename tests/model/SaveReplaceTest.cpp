// How a save replaces its target: the new contents under the old name, with
// the old file's mode bits, through any chain of links, and nothing else in
// the folder changed.

#include "model/ProfileXmlWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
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

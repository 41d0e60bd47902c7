// The archive's staging step on its own: what the format plug-in is handed
// to pack, and how a file that cannot be staged, or changed since it was
// confirmed, ends it.
#include "core/CommonUtility.h"
#include "platform/Message.h"
#include "platform/PlainFile.h"
#include "shell/ArchiveBuild.h"
#include "shell/resource/ResourceIds.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/core/WriterFakes.h"
#include "tests/platform/FifoBait.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Packs nothing: keeps the staged files' names, bytes and permissions as
// they are when the plug-in is called (the staging folder goes afterwards).
class CStagingProbe final : public CStubProfilePlugin
{
public:
    void GetPluginInfo(_ST_CT_PLUGININFO* pInfo) override { m_fake.GetPluginInfo(pInfo); }
    void GetExtensions(QString* pair) override { m_fake.GetExtensions(pair); }
    QString GetSchemaFileName(QString extension) override { return m_fake.GetSchemaFileName(extension); }
    int CreateArchive(QString, QStringList* pFiles, QString baseFolder) override
    {
        m_base = baseFolder;
        for (const QString& path : *pFiles) {
            QFile file(path);
            const QFileInfo info(path);
            m_staged.append({path.mid(baseFolder.size()),
                             file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"),
                             info.permissions(), info.lastModified()});
        }
        return 1;
    }
    QString GetNamespace() override { return m_fake.GetNamespace(); }

    struct ST_STAGED {
        QString name;  // below the staging folder
        QByteArray bytes;
        QFile::Permissions permissions;
        QDateTime modified;
    };
    QString m_base;
    QList<ST_STAGED> m_staged;

private:
    CFakeFormatPlugin m_fake;
};

const QDateTime kDefaultTime(QDate(2019, 5, 6), QTime(7, 8, 10));

class ArchiveStaging : public ::testing::Test
{
protected:
    ArchiveStaging() : m_utility(m_dir.path())
    {
        _ST_DLL_PROFILE record;
        record.pPlugin = &m_plugin;
        m_utility.m_arrProfilePlugin.append(record);
    }
    ~ArchiveStaging() override { m_utility.FreeSettings(); }

    // A source file with its modification time set to `modified`.
    QString Source(const QString& name, const QByteArray& bytes, QFile::Permissions permissions,
                   const QDateTime& modified = kDefaultTime)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.flush();
        EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        file.close();
        QFile::setPermissions(path, permissions);
        return path;
    }

    QTemporaryDir m_dir;
    CStagingProbe m_plugin;
    CCommonUtility m_utility;
};

const QFile::Permissions kReadWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                    | QFileDevice::WriteUser | QFileDevice::ReadGroup;
const QFile::Permissions kReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadOther;

}  // namespace

TEST_F(ArchiveStaging, TheProfilesAndAttachmentsAreStagedAsExactCopiesOnceEach)
{
    // Larger than the copy buffer, with every byte value, and empty.
    QByteArray large;
    for (int n = 0; n < (3 << 20) + 17; ++n)
        large.append(char(n * 7 + n / 251));
    const QDateTime older(QDate(2001, 2, 3), QTime(4, 5, 6, 789));
    ST_ARCHIVE_SELECTION selection;
    selection.arrProfiles = {Source("in/a.kvdp", "<a/>", kReadWrite, older), Source("other/b.kvdp", large, kReadOnly)};
    const QString icon = Source("att/dm1.ico", QByteArray(), kReadOnly);
    // Named by both profiles: staged once.
    selection.arrReferenced = {icon, Source("att/dm1.png", "png", kReadWrite, older), icon};
    selection.strVendorCode = QStringLiteral("0x1234");

    CArchiveBuild build(m_utility);
    ASSERT_EQ(build.WriteArchive(selection, m_dir.filePath("out.zip"), 1), 1);

    ASSERT_EQ(m_plugin.m_staged.size(), 4);
    const struct {
        const char* name;
        QByteArray bytes;
        QFile::Permissions permissions;
        QDateTime modified;
    } expected[] = {
        {"a.kvdp", "<a/>", kReadWrite, older},
        {"b.kvdp", large, kReadOnly, kDefaultTime},
        {"0x1234/dm1.ico", QByteArray(), kReadOnly, kDefaultTime},
        {"0x1234/dm1.png", "png", kReadWrite, older},
    };
    for (qsizetype i = 0; i < m_plugin.m_staged.size(); ++i) {
        EXPECT_EQ(m_plugin.m_staged[i].name, QString::fromLatin1(expected[i].name)) << i;
        EXPECT_TRUE(m_plugin.m_staged[i].bytes == expected[i].bytes) << expected[i].name;
        // The mode bits (owner, group, other); the user flags say what this process may do.
        EXPECT_EQ(m_plugin.m_staged[i].permissions & 0x7077, expected[i].permissions & 0x7077) << expected[i].name;
        // The copy keeps the source's modification time, which its zip entry takes.
        EXPECT_EQ(m_plugin.m_staged[i].modified, expected[i].modified) << expected[i].name;
    }
    // The staging folder is gone with the build.
    EXPECT_FALSE(QFileInfo::exists(m_plugin.m_base));
}

TEST_F(ArchiveStaging, AFileThatCannotBeStagedEndsTheArchiveWithItsCode)
{
    const QString profile = Source("a.kvdp", "<a/>", kReadWrite);
    const QString folder = m_dir.filePath("folder.kvdp");
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QStringList profiles;
        QStringList referenced;
        quint32 code;
    } cases[] = {
        {{folder}, {}, ARCHIVE_ERR_COPY_PROFILE},
        {{m_dir.filePath("gone.kvdp")}, {}, ARCHIVE_ERR_COPY_PROFILE},
        {{profile}, {m_dir.filePath("gone.ico")}, ARCHIVE_ERR_COPY_ATTACHMENT},
        {{profile}, {m_dir.path()}, ARCHIVE_ERR_COPY_ATTACHMENT},
    };
    for (const auto& c : cases) {
        ST_ARCHIVE_SELECTION selection;
        selection.arrProfiles = c.profiles;
        selection.arrReferenced = c.referenced;
        selection.strVendorCode = QStringLiteral("0x1234");
        CArchiveBuild build(m_utility);
        EXPECT_EQ(build.WriteArchive(selection, m_dir.filePath("out.zip"), 1), 0);
        EXPECT_EQ(build.m_dwLastError, c.code);
    }
    EXPECT_TRUE(m_plugin.m_staged.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("out.zip")));
}

TEST_F(ArchiveStaging, AFileChangedSinceItWasConfirmedIsNotArchived)
{
    const QDateTime confirmedTime = kDefaultTime;
    const struct {
        const char* what;
        QByteArray bytes;   // the file when staged; it held "<a/>" when confirmed
        QDateTime modified;
        int written;
    } cases[] = {
        {"unchanged", "<a/>", confirmedTime, 1},
        {"other bytes, other size", "<a></a>", confirmedTime, 0},
        {"same size, later time", "<b/>", confirmedTime.addSecs(1), 0},
        {"same size, a time a millisecond later", "<b/>", confirmedTime.addMSecs(1), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_plugin.m_staged.clear();
        const QString icon = Source("att/dm1.ico", "ico", kReadWrite);
        const QString profile = Source("a.kvdp", "<a/>", kReadWrite, confirmedTime);
        CArchiveBuild build(m_utility);
        // Confirmed as the archive dialog confirms them: by opening each.
        for (const QString& path : {icon, profile}) {
            ST_FILE_STAMP stamp;
            ASSERT_NE(OpenPlainFileForReading(path, &stamp), nullptr);
            build.m_confirmedStamps.insert(path, stamp);
        }
        Source("a.kvdp", c.bytes, kReadWrite, c.modified);

        ST_ARCHIVE_SELECTION selection;
        selection.arrProfiles = {profile};
        selection.arrReferenced = {icon};
        selection.strVendorCode = QStringLiteral("0x1234");
        EXPECT_EQ(build.WriteArchive(selection, m_dir.filePath("out.zip"), 1), c.written);
        EXPECT_EQ(m_plugin.m_staged.size(), c.written ? 2 : 0);
        EXPECT_EQ(build.m_dwLastError, c.written ? 0u : quint32(ARCHIVE_ERR_COPY_PROFILE));
    }
}

// Only plain files are staged: a device or a FIFO put in an attachment's
// place since the check would be read for ever or block the build. Each is
// refused, naming the file, and the disk is never filled by trying.
TEST_F(ArchiveStaging, AnythingButAPlainFileIsRefusedWithoutReadingIt)
{
    const QString profile = Source("a.kvdp", "<a/>", kReadWrite);
    const QString zero = m_dir.filePath("zero.png");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    CFifoBait fifo(m_dir.filePath("pipe.png"), "secret");
    ASSERT_TRUE(fifo.IsMade());
    const QString fifoLink = m_dir.filePath("pipe-link.png");
    ASSERT_TRUE(QFile::link(fifo.Path(), fifoLink));

    for (const QString& path : {zero, fifo.Path(), fifoLink}) {
        SCOPED_TRACE(path.toStdString());
        ST_ARCHIVE_SELECTION selection;
        selection.arrProfiles = {profile};
        selection.arrReferenced = {path};
        selection.strVendorCode = QStringLiteral("0x1234");
        CArchiveBuild build(m_utility);
        CMessageRecorder messages;
        {
            CFileSizeLimit bounded(1 << 20);
            EXPECT_EQ(build.WriteArchive(selection, m_dir.filePath("out.zip"), 0), 0);
        }
        EXPECT_EQ(build.m_dwLastError, quint32(ARCHIVE_ERR_COPY_ATTACHMENT));
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, unsigned(IDS_FILE_NOT_READABLE));
        EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{path});
    }
    fifo.Release();
    EXPECT_TRUE(m_plugin.m_staged.isEmpty());
}

// The check refuses them before anything opens them: the profiles are read
// by the check itself, and the confirming dialog opens every file.
TEST_F(ArchiveStaging, TheCheckRefusesAnythingButPlainFiles)
{
    const QString profile = Source("a.kvdp", "<a/>", kReadWrite);
    const QString zero = m_dir.filePath("zero.png");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    CFifoBait fifo(m_dir.filePath("pipe.kvdp"), "<secret/>");
    ASSERT_TRUE(fifo.IsMade());
    const QString fifoLink = m_dir.filePath("pipe-link.png");
    ASSERT_TRUE(QFile::link(fifo.Path(), fifoLink));
    const struct {
        QStringList profiles;
        QStringList attachments;
        QString blamed;
    } cases[] = {
        {{profile}, {zero}, zero},
        {{profile}, {fifoLink}, fifoLink},
        {{fifo.Path()}, {}, fifo.Path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blamed.toStdString());
        CArchiveBuild build(m_utility);
        ST_ARCHIVE_SELECTION selection;
        QString blame;
        CMessageRecorder messages;
        EXPECT_EQ(build.CheckArchiveFiles(c.profiles, c.attachments, selection, blame, 0), 0);
        EXPECT_EQ(blame, c.blamed);
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, unsigned(IDS_FILE_NOT_READABLE));
        EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{c.blamed});
    }
}

// The writing step itself checks the sizes before it stages anything: by
// the confirmed stamp where there is one (a file that has shrunk since
// still counts as confirmed), else by the file's size now.
TEST_F(ArchiveStaging, AFileTheArchiveCannotHoldIsNamedBeforeAnythingIsStaged)
{
    constexpr qint64 GB = qint64(1) << 30;
    const QString profile = Source("a.kvdp", "<a/>", kReadWrite);
    const QString picture = Source("att/dm1.png", "", kReadWrite);
    const struct {
        const char* what;
        qint64 size;        // of the picture now, sparse
        qint64 confirmed;   // its confirmed size; -1: none confirmed
    } cases[] = {
        {"8 GB, unconfirmed", 8 * GB, -1},
        {"small now, confirmed at 5 GB", 4, 5 * GB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QFile::resize(picture, c.size));
        CArchiveBuild build(m_utility);
        if (c.confirmed >= 0)
            build.m_confirmedStamps.insert(picture, {c.confirmed, 0});
        ST_ARCHIVE_SELECTION selection;
        selection.arrProfiles = {profile};
        selection.arrReferenced = {picture};
        selection.strVendorCode = QStringLiteral("0x1234");
        CMessageRecorder messages;
        {
            CFileSizeLimit bounded(1 << 20);
            EXPECT_EQ(build.WriteArchive(selection, m_dir.filePath("out.zip"), 0), 0);
        }
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, unsigned(IDS_FILE_TOO_LARGE_TO_ARCHIVE));
        EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{picture});
        QString blame;
        EXPECT_EQ(build.CheckArchiveSizes(selection, blame), 0);
        EXPECT_EQ(blame, picture);
    }
    EXPECT_TRUE(m_plugin.m_staged.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("out.zip")));
}

// A plug-in that gives up before it writes anything leaves an archive that
// was there before as it was: only what a failed plug-in leaves where there
// was nothing is taken away.
TEST_F(ArchiveStaging, AFailedWriteLeavesAnEarlierArchiveAsItWas)
{
    CStubProfilePlugin givingUp;  // its CreateArchive returns 0
    m_utility.m_arrProfilePlugin.first().pPlugin = &givingUp;
    ST_ARCHIVE_SELECTION selection;
    selection.arrProfiles = {Source("a.kvdp", "<a/>", kReadWrite)};
    selection.strVendorCode = QStringLiteral("0x1234");
    const QString archive = Source("old.zip", "an earlier archive", kReadWrite);
    for (int batch : {1, 0}) {
        SCOPED_TRACE(batch);
        CMessageRecorder messages;
        CArchiveBuild build(m_utility);
        EXPECT_EQ(build.WriteArchive(selection, archive, batch), 0);
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "an earlier archive");
    }
}

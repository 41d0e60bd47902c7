// The archive's staging step on its own: what the format plug-in is handed
// to pack, and how a file that cannot be staged ends it.
#include "core/CommonUtility.h"
#include "shell/ArchiveBuild.h"
#include "tests/core/WriterFakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Packs nothing: keeps the staged files' names, bytes and permissions as
// they are when the plug-in is called (the staging folder goes afterwards).
class CStagingProbe final : public IProfilePlugin
{
public:
    void GetPluginInfo(_ST_CT_PLUGININFO* pInfo) override { m_fake.GetPluginInfo(pInfo); }
    int IsEnabled() override { return 1; }
    void Reserved() override {}
    void GetExtensions(QString* pair) override { m_fake.GetExtensions(pair); }
    QString GetSchemaFileName(QString extension) override { return m_fake.GetSchemaFileName(extension); }
    int SaveProfileXml(QString, CMSF_Profile_ProfileData*) override { return 0; }
    int CreateArchive(QString, QStringList* pFiles, QString baseFolder) override
    {
        m_base = baseFolder;
        for (const QString& path : *pFiles) {
            QFile file(path);
            m_staged.append({path.mid(baseFolder.size()),
                             file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"),
                             QFileInfo(path).permissions()});
        }
        return 1;
    }
    void BuildNewProfileItems(CElemInfoArray*, CElemInfoArray*) override {}
    void GetBlockInfoElements(CElemInfoArray*) override {}
    void GetCommIfInfoElements(CElemInfoArray*) override {}
    QString GetNamespace() override { return m_fake.GetNamespace(); }
    void RunCheck(QObject*, CMSF_Profile_ProfileData*, CCheckMessageArray*) override {}
    void SetMode(int) override {}
    void GetAddMenuInfo(CAddMenuInfoArray*) override {}
    void GetPartMembers(int, QList<quint32>&) override {}
    void GetAddableParts(int, QList<quint32>&, quint8) override {}
    int IsElementDeletable(CMSF_Profile_ElemInfo*) override { return 1; }
    int CheckLabelName(QString, int) override { return 0; }
    QString GetDatatypeList() override { return {}; }

    struct ST_STAGED {
        QString name;  // below the staging folder
        QByteArray bytes;
        QFile::Permissions permissions;
    };
    QString m_base;
    QList<ST_STAGED> m_staged;

private:
    CFakeFormatPlugin m_fake;
};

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

    QString Source(const QString& name, const QByteArray& bytes, QFile::Permissions permissions)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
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
    ST_ARCHIVE_SELECTION selection;
    selection.arrProfiles = {Source("in/a.kvdp", "<a/>", kReadWrite), Source("other/b.kvdp", large, kReadOnly)};
    const QString icon = Source("att/dm1.ico", QByteArray(), kReadOnly);
    // Named by both profiles: staged once.
    selection.arrReferenced = {icon, Source("att/dm1.png", "png", kReadWrite), icon};
    selection.strVendorCode = QStringLiteral("0x1234");

    CArchiveBuild build(m_utility);
    ASSERT_EQ(build.WriteArchive(selection, m_dir.filePath("out.zip"), 1), 1);

    ASSERT_EQ(m_plugin.m_staged.size(), 4);
    const struct {
        const char* name;
        QByteArray bytes;
        QFile::Permissions permissions;
    } expected[] = {
        {"a.kvdp", "<a/>", kReadWrite},
        {"b.kvdp", large, kReadOnly},
        {"0x1234/dm1.ico", QByteArray(), kReadOnly},
        {"0x1234/dm1.png", "png", kReadWrite},
    };
    for (qsizetype i = 0; i < m_plugin.m_staged.size(); ++i) {
        EXPECT_EQ(m_plugin.m_staged[i].name, QString::fromLatin1(expected[i].name)) << i;
        EXPECT_TRUE(m_plugin.m_staged[i].bytes == expected[i].bytes) << expected[i].name;
        // The mode bits (owner, group, other); the user flags say what this process may do.
        EXPECT_EQ(m_plugin.m_staged[i].permissions & 0x7077, expected[i].permissions & 0x7077) << expected[i].name;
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

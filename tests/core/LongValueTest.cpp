// Values of megabytes: whatever the writers write, the readers take back
// whole, in a project file and in a profile file through the schema check.

#include "core/CommonUtility.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "platform/PluginLibrary.h"
#include "plugin_api/PluginExports.h"
#include "plugin_api/ProfilePlugin.h"
#include "tests/core/WriterFakes.h"
#include "tools/probe/ProfileDump.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Named: the test program's files are compiled as one.
namespace long_values {

const QString kProjectFile = QStringLiteral(TALLISKER_TEST_DATA_DIR "/writer/project.kvdproj");
const QString kSchema = QStringLiteral(TALLISKER_PROGRAM_DIR "/Schema/%s/KVDPSchema.xsd");
// The DATA of DeviceInfo's first member: everything else of the file follows it.
const QByteArray kShortValue = "<p:item>Example &amp; Sons &lt;Ltd&gt;</p:item>";

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

qsizetype Members(const QString& dump)
{
    return dump.count(QLatin1String("element label="));
}

quint32 CodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CMSF_Profile_ExceptionBase& e) {
        return e.GetCode();
    }
    return 0;
}

class LongValues : public ::testing::Test
{
protected:
    LongValues() : m_service(m_dir.path())
    {
        _ST_DLL_PROFILE record;
        record.pPlugin = &m_plugin;
        m_service.m_arrProfilePlugin.append(record);
        m_service.m_strProjectExt = QStringLiteral("kvdproj");
        m_service.m_strProfileExt = QStringLiteral("kvdp");
    }
    ~LongValues() override
    {
        m_service.CloseProfile();
        m_service.FreeSettings();
    }

    QTemporaryDir m_dir;
    CFakeFormatPlugin m_plugin;
    CCommonUtility m_service;
};

// A value past libxml2's default bound on one text (10,000,000 bytes), as
// a paste of many lines or one long line makes it: the project file saves
// and reopens with every member and the value whole, and so does the
// profile file, schema check included.
TEST_F(LongValues, SaveAndReopenWithEveryMember)
{
    QByteArray lines;
    lines.reserve(16'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        lines += "line text &#13;\n";  // 12 bytes of value a line, CR LF as the writers write it
    const struct {
        const char* what;
        QByteArray value;  // as written in the file
        qsizetype nLength;  // in characters
    } cases[] = {
        {"1,000,000 CR LF lines, 12 MB", lines, 12'000'000},
        {"one line of 11 MB", QByteArray(11'000'000, 'v'), 11'000'000},
    };

    std::unique_ptr<CPluginLibrary> pLibrary =
        CPluginLibrary::Load(QStringLiteral(TALLISKER_PROGRAM_DIR "/PublicPlugin/KVD+_4.0.so"));
    ASSERT_NE(pLibrary, nullptr);
    auto pfnGetInstance = reinterpret_cast<PFN_GetInstance>(pLibrary->Resolve(2));
    auto pfnDeleteInstance = reinterpret_cast<PFN_DeleteInstance>(pLibrary->Resolve(3));
    ASSERT_TRUE(pfnGetInstance && pfnDeleteInstance);
    auto* pFormat = static_cast<IProfilePlugin*>(pfnGetInstance());
    ASSERT_NE(pFormat, nullptr);
    pFormat->SetMode(0);

    // The counts of the short file: what every read must give again.
    CMSF_Profile_ProfileData shortProject(kProjectFile, 0);
    const qsizetype nProjectMembers = Members(DumpProfile(shortProject));
    const QString shortProfile = m_dir.filePath(QStringLiteral("short.kvdp"));
    ASSERT_EQ(CodeOf([&] { pFormat->SaveProfileXml(shortProfile, &shortProject); }), 0u);
    CMSF_Profile_ProfileData shortDelivered(shortProfile, kSchema, 0);
    const qsizetype nProfileMembers = Members(DumpProfile(shortDelivered));
    ASSERT_GT(nProjectMembers, 10);
    ASSERT_GT(nProfileMembers, 5);

    const QString source = m_dir.filePath(QStringLiteral("long.kvdproj"));
    const QString project = m_dir.filePath(QStringLiteral("saved.kvdproj"));
    const QString profile = m_dir.filePath(QStringLiteral("saved.kvdp"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray text = ReadBytes(kProjectFile);
        ASSERT_EQ(text.count(kShortValue), 1);
        text.replace(kShortValue, "<p:item>" + c.value + "</p:item>");
        WriteBytes(source, text);

        m_service.CloseProfile();
        m_service.m_pProfile = new CMSF_Profile_ProfileData(source, 0);
        const QString before = DumpProfile(*m_service.m_pProfile);
        EXPECT_EQ(Members(before), nProjectMembers);
        EXPECT_GT(before.size(), c.nLength);

        ASSERT_EQ(m_service.SaveProfile(project), 0u);
        EXPECT_TRUE(ReadBytes(project) == text);
        CMSF_Profile_ProfileData reread(project, 0);
        EXPECT_EQ(DumpProfile(reread), before);

        ASSERT_EQ(CodeOf([&] { pFormat->SaveProfileXml(profile, m_service.m_pProfile); }), 0u);
        std::unique_ptr<CMSF_Profile_ProfileData> pDelivered;
        ASSERT_EQ(CodeOf([&] { pDelivered = std::make_unique<CMSF_Profile_ProfileData>(profile, kSchema, 0u); }), 0u);
        const QString delivered = DumpProfile(*pDelivered);
        EXPECT_EQ(Members(delivered), nProfileMembers);
        EXPECT_GT(delivered.size(), c.nLength);
    }
    m_service.CloseProfile();
    pfnDeleteInstance();
}

}  // namespace long_values

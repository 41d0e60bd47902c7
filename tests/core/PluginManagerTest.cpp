#include "core/CommIfTypes.h"
#include "core/CommonUtility.h"
#include "core/PluginCall.h"

#include "model/ProfileModel.h"
#include "platform/CheckedIndex.h"
#include "platform/Message.h"
#include "platform/ResourceModule.h"
#include "model/ProfileException.h"
#include "platform/PluginLibrary.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/PluginExports.h"
#include "plugin_api/ProfilePlugin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// A program folder of its own, with plug-in fixtures copied in under the
// file names a case needs.
class PluginManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath("PrivatePlugin");
        QDir(m_dir.path()).mkpath("PublicPlugin");
        m_resources = CResourceModule::Load(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so");
        ASSERT_NE(m_resources, nullptr);
        SetCurrentStringTable(&m_resources->Strings());
        m_pUtility = std::make_unique<CCommonUtility>(m_dir.path());
    }

    void TearDown() override
    {
        m_pUtility->UnloadPlugins();
        m_pUtility->CloseProfile();
        m_pUtility->FreeSettings();
        m_pUtility.reset();
        SetCurrentStringTable(nullptr);
    }

    // Copies fixture <fixture>.so into a plug-in folder as <name>.
    void Put(const char* folder, const char* fixture, const QString& name)
    {
        const QString target = m_dir.path() + '/' + folder + '/' + name;
        if (!fixture) {
            QFile junk(target);
            ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
            junk.write("not a library");
            return;
        }
        ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_PLUGIN_DIR "/%1.so").arg(fixture), target));
    }

    void ConfigureType(const QString& value, const QStringList& contents)
    {
        _PROFILE_TYPE* pType = m_pUtility->m_pSystemSetting->pProfileType;
        pType->Value = value;
        for (const QString& file : contents) {
            auto* pContent = new _PROFILE_CONTENT;
            pContent->Value = file;
            pType->Contents.append(pContent);
        }
    }

    QStringList DeviceModelNames() const
    {
        QStringList names;
        for (const auto& model : m_pUtility->m_arrDeviceModelPlugin)
            names.append(model.strName);
        return names;
    }

    QString LastMode(int profileIndex) const
    {
        return m_pUtility->m_arrProfilePlugin[profileIndex].pPlugin->GetDatatypeList();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CResourceModule> m_resources;
    std::unique_ptr<CCommonUtility> m_pUtility;
};

}  // namespace

TEST_F(PluginManagerTest, FullScanSkipsForeignLibrariesPairsAndOrders)
{
    Put("PrivatePlugin", "fake_tsn", "a_tsn.so");
    Put("PrivatePlugin", "fake_wrong_category", "b_other.so");
    Put("PrivatePlugin", "fake_no_exports", "c_noexports.so");
    Put("PrivatePlugin", nullptr, "d_junk.so");
    Put("PrivatePlugin", "fake_plain", "e_plain.txt");  // not a library name
    Put("PublicPlugin", "fake_format43", "KVD+_4.0.so");
    Put("PublicPlugin", "fake_plain", "z_plain.so");

    CMessageRecorder messages;
    ASSERT_EQ(m_pUtility->BuildProfileTypeList(), 1);
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    EXPECT_EQ(m_pUtility->m_arrProfilePlugin.size(), 1);
    // "Vortan" leads whatever the scan order; the file name is kept without folder.
    EXPECT_EQ(DeviceModelNames(), (QStringList{"Vortan", "VXNEORRERY"}));
    EXPECT_EQ(m_pUtility->m_arrDeviceModelPlugin[0].strFileName, "z_plain.so");

    // Only the device model that accepts the format plug-in joins its type;
    // the version tags come from the format plug-in being enabled.
    ASSERT_EQ(m_pUtility->m_pProfileTypeList->size(), 1);
    const _PROFILE_TYPE* pType = m_pUtility->m_pProfileTypeList->first();
    EXPECT_EQ(pType->Value, "KVD+_4.0.so");
    EXPECT_EQ(pType->DisplayValue, "KVD+[4.3]");
    ASSERT_EQ(pType->Contents.size(), 1);
    EXPECT_EQ(pType->Contents[0]->Value, "a_tsn.so");
    EXPECT_EQ(pType->Contents[0]->DisplayValue,
              "Vortan IE TSN (Base/Base extension integrated_Base section) [1.6]");
    EXPECT_EQ(pType->Contents[0]->Version, 0x10006u);

    EXPECT_EQ(m_pUtility->FindDeviceModelPlugin("Vortan [1.0]", 1), 0);
    EXPECT_EQ(m_pUtility->FindDeviceModelPlugin("Vortan [2.0]", 1), -1);
    EXPECT_EQ(m_pUtility->FindDeviceModelPlugin("Vortan [2.0]", 0), 0);  // one side untagged: tags ignored
    EXPECT_EQ(m_pUtility->FindDeviceModelPlugin("Vortan", 0), 0);
    int enabled = -1;
    EXPECT_EQ(m_pUtility->FindProfilePlugin("KVD+", enabled), 0);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(m_pUtility->FindProfilePlugin("KVD+[2.0]", enabled), -1);
    EXPECT_EQ(m_pUtility->GetDeviceModelKind(), 3);
}

TEST_F(PluginManagerTest, ADisabledFormatPluginsTypeShowsNoVersionTags)
{
    Put("PublicPlugin", "fake_format43_disabled", "KVD+_4.0.so");
    Put("PublicPlugin", "fake_tsn", "tsn.so");
    ASSERT_EQ(m_pUtility->BuildProfileTypeList(), 1);
    EXPECT_EQ(m_pUtility->m_pProfileTypeList->first()->Contents[0]->DisplayValue,
              "Vortan IE TSN (Base/Base extension integrated_Base section)");
}

TEST_F(PluginManagerTest, ReleaseDeletesEachObjectOnce)
{
    const QString log = m_dir.path() + "/delete.log";
    qputenv("FAKE_PLUGIN_LOG", log.toLocal8Bit());
    Put("PrivatePlugin", "fake_format43", "KVD+_4.0.so");
    Put("PublicPlugin", "fake_tsn", "tsn.so");
    Put("PublicPlugin", "fake_plain", "plain.so");
    ASSERT_EQ(m_pUtility->BuildProfileTypeList(), 1);

    // An exception thrown inside a plug-in is caught by its type here.
    EXPECT_THROW(m_pUtility->m_arrDeviceModelPlugin[0].pPlugin->CheckPluginSelection(nullptr),
                 CMSF_Profile_RangeException);

    m_pUtility->UnloadPlugins();
    qunsetenv("FAKE_PLUGIN_LOG");
    EXPECT_TRUE(m_pUtility->m_arrProfilePlugin.isEmpty());
    EXPECT_TRUE(m_pUtility->m_arrDeviceModelPlugin.isEmpty());
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"DeleteInstance KVD+[4.3]", "DeleteInstance VXNEORRERY", "DeleteInstance Vortan"}));
}

// The warnings the program logs while it lives.
class CWarningLog
{
public:
    CWarningLog() { s_pPrevious = qInstallMessageHandler(&CWarningLog::Take); }
    ~CWarningLog() { qInstallMessageHandler(s_pPrevious); }
    CWarningLog(const CWarningLog&) = delete;
    CWarningLog& operator=(const CWarningLog&) = delete;
    static inline QStringList s_lines;

private:
    static void Take(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            s_lines.append(text);
    }
    static inline QtMessageHandler s_pPrevious = nullptr;
};

// A library built from another interface declaration, or from one before
// the interface stated its version, is refused before its object is made,
// by the scan and by the load of a chosen type alike, with a line naming
// the library and both versions; the others load as before. So is one of
// the interface before the content was handed read-only whose plug-in says
// it takes content with no content entries of its own: never made, it is
// never asked or run, and no check of it passes a profile unread.
TEST_F(PluginManagerTest, ALibraryOfAnotherInterfaceVersionIsRefusedWithALine)
{
    const QString log = m_dir.path() + "/delete.log";
    qputenv("FAKE_PLUGIN_LOG", log.toLocal8Bit());
    Put("PublicPlugin", "fake_format43", "KVD+_4.0.so");
    Put("PublicPlugin", "fake_format43_next_interface", "KVD+_next.so");
    Put("PublicPlugin", "fake_format43_content_v1", "KVD+_content.so");
    Put("PublicPlugin", "fake_tsn", "tsn.so");
    Put("PublicPlugin", "fake_tsn_unversioned", "tsn_old.so");
    Put("PublicPlugin", "fake_tsn_content_v1", "tsn_content.so");
    CWarningLog::s_lines.clear();
    {
        CWarningLog warnings;
        ASSERT_EQ(m_pUtility->BuildProfileTypeList(), 1);
    }
    EXPECT_EQ(m_pUtility->m_arrProfilePlugin.size(), 1);
    EXPECT_EQ(m_pUtility->m_arrProfilePlugin.value(0).strFileName, "KVD+_4.0.so");
    EXPECT_EQ(m_pUtility->m_arrDeviceModelPlugin.size(), 1);
    EXPECT_EQ(m_pUtility->m_arrDeviceModelPlugin.value(0).strFileName, "tsn.so");
    const QString folder = m_dir.path() + "/PublicPlugin/";
    const QString takes = QStringLiteral(", the program takes version %1").arg(PLUGIN_INTERFACE_VERSION);
    QStringList warnings = CWarningLog::s_lines;
    warnings.sort();
    EXPECT_EQ(warnings,
              (QStringList{QStringLiteral("plug-in library %1KVD+_content.so refused: built for plug-in interface version 1")
                                   .arg(folder)
                               + takes,
                           QStringLiteral("plug-in library %1KVD+_next.so refused: built for plug-in interface version %2")
                                   .arg(folder)
                                   .arg(PLUGIN_INTERFACE_VERSION + 1)
                               + takes,
                           QStringLiteral("plug-in library %1tsn_content.so refused: built for plug-in interface version 1")
                                   .arg(folder)
                               + takes,
                           QStringLiteral("plug-in library %1tsn_old.so refused: built for plug-in interface version none")
                                   .arg(folder)
                               + takes}));

    // The load of a type whose files are of another version.
    for (const auto& [format, model] : {std::pair{"KVD+_next.so", "tsn.so"}, std::pair{"KVD+_4.0.so", "tsn_old.so"},
                                        std::pair{"KVD+_content.so", "tsn.so"},
                                        std::pair{"KVD+_4.0.so", "tsn_content.so"}}) {
        SCOPED_TRACE(std::string(format) + " with " + model);
        m_pUtility->UnloadPlugins();
        ConfigureType(QLatin1String(format), {QLatin1String(model)});
        CWarningLog::s_lines.clear();
        {
            CWarningLog warnings;
            EXPECT_EQ(m_pUtility->LoadPluginsForProfileType(), 0);
        }
        ASSERT_EQ(CWarningLog::s_lines.size(), 1);
        EXPECT_TRUE(CWarningLog::s_lines[0].contains(QLatin1String(format) + " refused")
                    || CWarningLog::s_lines[0].contains(QLatin1String(model) + " refused"))
            << CWarningLog::s_lines[0].toStdString();
        m_pUtility->ClearProfileTypeContents();
    }
    m_pUtility->UnloadPlugins();
    qunsetenv("FAKE_PLUGIN_LOG");

    // No object of a refused library was made, so none was deleted, nor
    // asked whether it takes content.
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    lines.sort();
    lines.removeDuplicates();
    EXPECT_EQ(lines, (QStringList{"DeleteInstance KVD+[4.3]", "DeleteInstance VXNEORRERY"}));
}

TEST_F(PluginManagerTest, OneServiceObjectPerLibrary)
{
    auto library = CPluginLibrary::Load(QStringLiteral(FAKE_PLUGIN_DIR "/fake_tsn.so"));
    ASSERT_NE(library, nullptr);
    auto pfnGetInstance = reinterpret_cast<PFN_GetInstance>(library->Resolve(2));
    auto pfnDeleteInstance = reinterpret_cast<PFN_DeleteInstance>(library->Resolve(3));
    ASSERT_TRUE(pfnGetInstance && pfnDeleteInstance);
    void* pFirst = pfnGetInstance();
    EXPECT_EQ(pfnGetInstance(), pFirst);
    pfnDeleteInstance();
    pfnDeleteInstance();  // nothing left to delete
}

TEST_F(PluginManagerTest, ALibraryInBothFoldersIsLoadedTwice)
{
    Put("PrivatePlugin", "fake_format43", "KVD+_4.0.so");
    Put("PublicPlugin", "fake_format43", "KVD+_4.0.so");
    Put("PublicPlugin", "fake_tsn", "tsn.so");
    ASSERT_EQ(m_pUtility->BuildProfileTypeList(), 1);
    EXPECT_EQ(m_pUtility->m_arrProfilePlugin.size(), 2);
    EXPECT_EQ(m_pUtility->m_pProfileTypeList->size(), 2);
}

TEST_F(PluginManagerTest, ScansThatFormNoTypeSayWhy)
{
    Put("PublicPlugin", "fake_format43", "KVD+_4.0.so");
    {
        CMessageRecorder messages;
        EXPECT_EQ(m_pUtility->BuildProfileTypeList(), 0);
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, 10003u);
        EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_ICONERROR));
    }
    Put("PublicPlugin", "fake_format20", "KVD+_2.0.so");
    QFile::remove(m_dir.path() + "/PublicPlugin/KVD+_4.0.so");
    Put("PublicPlugin", "fake_tsn", "tsn.so");
    {
        CMessageRecorder messages;
        EXPECT_EQ(m_pUtility->BuildProfileTypeList(), 0);
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, 10004u);
        EXPECT_EQ(messages.m_arrMessages[0].inserts, (QStringList{"KVD+[2.0]\n", "VXNEORRERY\n"}));
    }
}

TEST_F(PluginManagerTest, TargetedLoadGoesOnToTheNextFolderAndSetsTheMode)
{
    Put("PrivatePlugin", "fake_format43", "KVD+_4.0.so");
    Put("PublicPlugin", "fake_format43", "KVD+_4.0.so");
    Put("PublicPlugin", "fake_tsn", "tsn.so");
    ConfigureType("KVD+_4.0.so", {"tsn.so"});

    EXPECT_EQ(m_pUtility->ArePluginFilesPresent(m_pUtility->m_arrPluginFolder[0], "KVD+_4.0.so"), 1);
    ASSERT_EQ(m_pUtility->LoadPluginsForProfileType(), 1);
    // Found in the private folder, then again in the public one.
    EXPECT_EQ(m_pUtility->m_arrProfilePlugin.size(), 2);
    EXPECT_EQ(DeviceModelNames(), QStringList{"VXNEORRERY"});
    EXPECT_EQ(LastMode(0), "16");
    EXPECT_EQ(LastMode(1), "-1");  // only the first format plug-in is given the mode

    m_pUtility->GetFileExtensions();
    EXPECT_EQ(m_pUtility->m_strProjectExt, "kvdproj");
    EXPECT_EQ(m_pUtility->m_strProfileExt, "kvdp");
}

TEST_F(PluginManagerTest, TargetedLoadFailsWhenAFileDoesNotLoad)
{
    Put("PrivatePlugin", "fake_format43", "KVD+_4.0.so");
    Put("PrivatePlugin", nullptr, "tsn.so");
    ConfigureType("KVD+_4.0.so", {"tsn.so"});
    EXPECT_EQ(m_pUtility->LoadPluginsForProfileType(), 0);
    EXPECT_EQ(m_pUtility->m_arrProfilePlugin.size(), 1);  // kept for the caller to release
    EXPECT_TRUE(m_pUtility->m_arrDeviceModelPlugin.isEmpty());

    ConfigureType("KVD+_4.0.so", {"missing.so"});
    EXPECT_EQ(m_pUtility->ArePluginFilesPresent(m_pUtility->m_arrPluginFolder[0], "KVD+_4.0.so"), 0);
}

TEST_F(PluginManagerTest, ReleasingOtherTypesKeepsTheChosenOnes)
{
    Put("PublicPlugin", "fake_format20", "KVD+_2.0.so");
    Put("PublicPlugin", "fake_format43", "KVD+_4.0.so");
    Put("PublicPlugin", "fake_plain", "plain.so");
    Put("PublicPlugin", "fake_tsn", "tsn.so");
    ASSERT_EQ(m_pUtility->BuildProfileTypeList(), 1);
    _PROFILE_TYPE chosen;
    chosen.Value = "KVD+_4.0.so";
    chosen.Contents.append(new _PROFILE_CONTENT{{}, "tsn.so", {}, 0});
    m_pUtility->ReleasePluginsOfOtherTypes(chosen);
    qDeleteAll(chosen.Contents);
    ASSERT_EQ(m_pUtility->m_arrProfilePlugin.size(), 1);
    EXPECT_EQ(m_pUtility->m_arrProfilePlugin[0].strFileName, "KVD+_4.0.so");
    EXPECT_EQ(DeviceModelNames(), QStringList{"VXNEORRERY"});
}

// The open refuses a profile file by the first type FindCommIfTypeMembers
// lists that FirstUnservedCommIfType finds no device model serving.
TEST_F(PluginManagerTest, CommunicationInterfaceTypes)
{
    Put("PublicPlugin", "fake_format43", "KVD+_4.0.so");
    Put("PublicPlugin", "fake_tsn", "tsn.so");

    CMSF_Profile_ProfileData profile;
    // The types of every member found, and the first one no device model serves.
    const auto types = [&] {
        QStringList all;
        for (const ST_COMM_IF_TYPE_MEMBER& member : FindCommIfTypeMembers(profile))
            all.append(member.types);
        return all;
    };
    const auto firstUnserved = [&] {
        for (const ST_COMM_IF_TYPE_MEMBER& member : FindCommIfTypeMembers(profile)) {
            const QString type = FirstUnservedCommIfType(*m_pUtility, member);
            if (!type.isEmpty())
                return type;
        }
        return QString();
    };
    // Without a COMM_IF section nothing is unserved.
    EXPECT_TRUE(types().isEmpty());
    EXPECT_EQ(firstUnserved(), "");

    auto* pSection = new CMSF_Profile_SectionInfo;
    pSection->m_dwSectionType = SECTIONTYPE_COMM_IF;
    auto* pPart = new CMSF_Profile_PartInfo;
    pPart->m_dwPartType = PARTTYPE_COMM_IF_INFO;
    pSection->AddPart(pPart);
    profile.AddSection(pSection);
    // A member of the label at the end of the part, its DATA of the values.
    const auto addMember = [pPart](const QString& label, const QStringList& values) {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = label;
        auto* pData = new CMSF_Profile_ItemInfo;
        pData->m_dwItemType = ITEMTYPE_DATA;
        for (const QString& value : values)
            pData->AddData(1, value);
        pElem->AddItem(pData);
        pPart->AddElem(pElem);
        return pData;
    };
    CMSF_Profile_ItemInfo* pData = addMember("commiftypeid", {"VortanIETSN", "Other"});  // found ignoring case

    EXPECT_EQ(types(), (QStringList{"VortanIETSN", "Other"}));
    EXPECT_EQ(firstUnserved(), "VortanIETSN");  // nobody loaded yet

    ASSERT_EQ(m_pUtility->BuildProfileTypeList(), 1);
    EXPECT_EQ(firstUnserved(), "Other");  // served by nobody
    pData->m_arrData.removeLast();
    EXPECT_EQ(firstUnserved(), "");

    // The member a reader of the profile file finds is the first of the
    // label whose DATA has text, and an empty value names no type.
    pData->SetValues({{1, QString()}});
    addMember("CommIFTypeID", {"", "Other"});
    EXPECT_EQ(types(), QStringList{"Other"});
    EXPECT_EQ(firstUnserved(), "Other");
}

TEST_F(PluginManagerTest, DefaultCommunicationInterfaceType)
{
    EXPECT_EQ(m_pUtility->GetDefaultCommIfTypeText(), "");
    Put("PublicPlugin", "fake_format20", "KVD+_2.0.so");
    Put("PublicPlugin", "fake_plain", "plain.so");
    ASSERT_EQ(m_pUtility->BuildProfileTypeList(), 1);
    EXPECT_EQ(m_pUtility->GetDefaultCommIfTypeText(), "Vortan");
    EXPECT_EQ(m_pUtility->GetSchemaFolder(), m_dir.path() + "/Schema/%s/");
}

TEST_F(PluginManagerTest, LabelChecksAskSiblingsFirstThenThePlugin)
{
    Put("PublicPlugin", "fake_format43", "KVD+_4.0.so");
    Put("PublicPlugin", "fake_tsn", "tsn.so");
    // Before any plug-in is loaded, a check that reaches the plug-in says so.
    EXPECT_THROW(m_pUtility->CheckNodeName("A", nullptr, 0), CPluginsNotLoadedError);
    EXPECT_THROW(m_pUtility->IsLabel2Used(nullptr, "A"), CPluginsNotLoadedError);
    ASSERT_EQ(m_pUtility->BuildProfileTypeList(), 1);

    CMSF_Profile_ProfileData profile;
    auto* pSection = new CMSF_Profile_SectionInfo;
    pSection->m_strLabel = "Block1";
    profile.AddSection(pSection);
    auto* pPart = new CMSF_Profile_PartInfo;
    pPart->m_strLabel = "1Param";  // taken and malformed
    pPart->m_strLabel2 = "Second";
    pSection->AddPart(pPart);

    struct Case {
        QString label;
        const void* parent;
        int expected;
    };
    const Case cases[] = {
        {"BLOCK1", &profile, 1},   {"Block2", &profile, 0}, {"1Block", &profile, 3},
        {"1PARAM", pSection, 1},   {"1Other", pSection, 3}, {"1Param", nullptr, 3},
        {"second", pSection, 0},   // label2 does not count as a label
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_pUtility->CheckNodeName(c.label, c.parent, 0), c.expected) << c.label.toStdString();

    EXPECT_EQ(m_pUtility->IsLabel2Used(pSection, "SECOND"), 1);
    EXPECT_EQ(m_pUtility->IsLabel2Used(pSection, "1Param"), 0);  // labels do not count
    EXPECT_EQ(m_pUtility->IsLabel2Used(pSection, ""), 0);
    EXPECT_EQ(m_pUtility->IsLabel2Used(nullptr, "1x"), 3);
    EXPECT_EQ(m_pUtility->IsLabel2Used(nullptr, ""), 0);
}

// The shipped format plug-in, met the way the program meets it.
TEST_F(PluginManagerTest, TheShippedFormatPluginFormsATypeWithATsnDeviceModel)
{
    ASSERT_TRUE(QFile::copy(TALLISKER_PROGRAM_DIR "/PublicPlugin/KVD+_4.0.so",
                            m_dir.path() + "/PublicPlugin/KVD+_4.0.so"));
    Put("PublicPlugin", "fake_tsn", "tsn.so");
    ASSERT_EQ(m_pUtility->BuildProfileTypeList(), 1);
    const _ST_DLL_PROFILE& format = m_pUtility->m_arrProfilePlugin.first();
    EXPECT_EQ(format.strName, "KVD+[4.3]");
    EXPECT_EQ(format.nVersion, 0x40003);
    EXPECT_EQ(format.nKind, 18);

    ConfigureType("KVD+_4.0.so", {"tsn.so"});
    m_pUtility->UnloadPlugins();
    ASSERT_EQ(m_pUtility->LoadPluginsForProfileType(), 1);
    m_pUtility->GetFileExtensions();
    EXPECT_EQ(m_pUtility->m_strProfileExt, "kvdp");
    format.pPlugin->SetMode(4);
    m_pUtility->GetFileExtensions();
    EXPECT_EQ(m_pUtility->m_strProjectExt, "rxmproj");
    EXPECT_EQ(m_pUtility->m_strProfileExt, "rxm");
}

// A plug-in that throws an exception type of its own: whatever call it
// throws from, the library stays loaded until the exception is gone. While
// it is bound the library is skipped; when it fails on the type question it
// joins no type, the other types are still offered, and keeping the chosen
// type releases it.
TEST_F(PluginManagerTest, APluginThrowingItsOwnTypeIsSkippedOrReportedNeverUnloadedUnderIt)
{
    Put("PublicPlugin", "fake_format43", "KVD+_4.0.so");
    Put("PublicPlugin", "fake_tsn", "tsn.so");
    Put("PublicPlugin", "fake_throwing", "thrower.so");
    const struct {
        const char* call;
        bool bBound;  // false: skipped while it is bound
    } cases[] = {
        {"GetProfilePluginCategory", false}, {"GetInstance", false}, {"GetPluginInfo", false},
        {"IsTargetProfile", true},           {"DeleteInstance", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        qputenv("FAKE_PLUGIN_THROW", c.call);
        CMessageRecorder messages;
        ASSERT_EQ(m_pUtility->BuildProfileTypeList(), 1);
        EXPECT_EQ(DeviceModelNames().contains("Thrower"), c.bBound);
        const _PROFILE_TYPE* pType = m_pUtility->m_pProfileTypeList->first();
        QStringList typeFiles;
        for (const _PROFILE_CONTENT* pContent : pType->Contents)
            typeFiles.append(pContent->Value);
        const bool bPaired = std::string(c.call) == "DeleteInstance";
        EXPECT_EQ(typeFiles, bPaired ? QStringList({"tsn.so", "thrower.so"}) : QStringList{"tsn.so"});
        if (!bPaired) {
            ConfigureType("KVD+_4.0.so", {"tsn.so"});
            m_pUtility->ApplyProfileTypePlugins();
            EXPECT_EQ(DeviceModelNames(), QStringList{"VXNEORRERY"});
            EXPECT_EQ(LastMode(0), "16");
            m_pUtility->ClearProfileTypeContents();
        }
        if (!c.bBound) {
            // The same for the targeted load: a file that does not load.
            m_pUtility->UnloadPlugins();
            ConfigureType("KVD+_4.0.so", {"thrower.so"});
            EXPECT_EQ(m_pUtility->LoadPluginsForProfileType(), 0);
            EXPECT_TRUE(m_pUtility->m_arrDeviceModelPlugin.isEmpty());
            m_pUtility->ClearProfileTypeContents();
        }
        m_pUtility->UnloadPlugins();
        qunsetenv("FAKE_PLUGIN_THROW");
    }
    m_pUtility->UnloadPlugins();

    // Communication-interface questions during a check.
    ASSERT_EQ(m_pUtility->BuildProfileTypeList(), 1);
    qputenv("FAKE_PLUGIN_THROW", "IsTargetCommIF");
    EXPECT_THROW(m_pUtility->IsCommIfTypeServed("Other"), CPluginCallError);
    qunsetenv("FAKE_PLUGIN_THROW");
}

// What a plug-in throws of the profile library's family comes out as the
// program's own exception of the same type, so that the handlers that catch
// one type (the schema check's, a failed write's) still see it.
TEST(PluginCallTest, AProfileExceptionKeepsItsTypeCodeAndSystemError)
{
    const auto expectKept = [](auto thrown) {
        using Type = decltype(thrown);
        SCOPED_TRACE(Type::Code);
        thrown.m_nSystemError = ENOSPC;
        try {
            CallIntoPlugin([&] { throw thrown; });
            ADD_FAILURE() << "nothing thrown";
        } catch (const Type& kept) {
            EXPECT_EQ(kept.GetCode(), Type::Code);
            EXPECT_EQ(kept.GetSystemError(), ENOSPC);
        } catch (...) {
            ADD_FAILURE() << "not caught as its own type";
        }
    };
    expectKept(CMSF_Profile_FileNotFoundException());
    expectKept(CMSF_Profile_RangeException());
    expectKept(CMSF_Profile_MemoryRequestException());
    expectKept(CMSF_Profile_CreateRootException());
    expectKept(CMSF_Profile_InvalidDescException());
    expectKept(CMSF_Profile_InvalidAPICallException());
    expectKept(CMSF_Profile_NULL_Exception());
    expectKept(CMSF_Profile_InvalidXMLDocumentInstanceException());
    expectKept(CMSF_Profile_WriteFileException());
    expectKept(CMSF_Profile_SchemaCheckException());

    // A code of no known type keeps its code and system error on the family's base.
    try {
        CallIntoPlugin([] {
            CMSF_Profile_ExceptionBase unknown(0x1234u);
            unknown.m_nSystemError = EACCES;
            throw unknown;
        });
        ADD_FAILURE() << "nothing thrown";
    } catch (const CMSF_Profile_ExceptionBase& kept) {
        EXPECT_EQ(kept.GetCode(), 0x1234u);
        EXPECT_EQ(kept.GetSystemError(), EACCES);
    } catch (...) {
        ADD_FAILURE() << "not caught as the family's base";
    }
}

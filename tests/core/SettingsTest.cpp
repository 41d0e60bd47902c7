/*
 * Exercises the settings file of CCommonUtility from both ends: a test puts values into the record
 * m_pSystemSetting or XML text on disk, calls LoadSettings or SaveSettings, and compares the
 * record with the file. The fixture gives the service a temporary program folder and a current
 * string table, which has to stay set while the service works. Type and AddContent reach the
 * record, WriteSettings and ReadSettings handle raw bytes, and FileText parses the file again to
 * pick out one value. The last test needs no fixture, as it calls static functions that compare
 * and map plug-in names.
 */
#include "core/CommonUtility.h"
#include "model/ProfileException.h"
#include "platform/StringTable.h"
#include "platform/XmlDocument.h"
#include "tests/core/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program's texts the settings file is made from.
const ST_STRING_ROW kStrings[] = {
    {62001, "/Config/SystemSetting.xml"},
    {62015, "xml"},
    {62016, " version='1.0' encoding='utf-8'"},
};

class Settings : public ::testing::Test
{
protected:
    Settings() : m_table(kStrings, std::size(kStrings)), m_service(m_dir.path())
    {
        SetCurrentStringTable(&m_table);
    }
    ~Settings() override
    {
        // The settings are freed while the table is still current. The global pointer is then
        // cleared before m_table is destroyed, so it does not outlive the table it points to.
        m_service.FreeSettings();
        SetCurrentStringTable(nullptr);
    }

    QString SettingsPath() const { return m_dir.path() + QStringLiteral("/Config/SystemSetting.xml"); }

    // Replaces the whole file and makes the Config folder if needed, so a test may call it
    // repeatedly. It returns void because ASSERT_TRUE needs that; a failed open leaves this helper
    // but does not stop the calling test.
    void WriteSettings(const QByteArray& text)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Config"));
        QFile file(SettingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // An unreadable file and an empty one both give an empty array, so callers compare with text
    // that is not empty.
    QByteArray ReadSettings() const
    {
        QFile file(SettingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Looks the type up on each call, so a test holds no reference across a load that may change
    // pProfileType. The record must exist, as neither pointer is checked.
    _PROFILE_TYPE& Type() { return *m_service.m_pSystemSetting->pProfileType; }

    // Appends a new record at the end of the type's list. The list holds the raw pointer and the
    // test keeps none, so releasing it is left to the service.
    void AddContent(const QString& value, const QString& display)
    {
        auto* pContent = new _PROFILE_CONTENT;
        pContent->Value = value;
        pContent->DisplayValue = display;
        Type().Contents.append(pContent);
    }

    // The value text a path selects in the file on disk; "<none>" when missing.
    QString FileText(const QString& xpath) const
    {
        const CXmlDocument doc = CXmlDocument::LoadFile(SettingsPath());
        const CXmlNode node = doc ? doc.DocumentElement().SelectSingleNode(xpath) : CXmlNode();
        return node ? node.Text() : QStringLiteral("<none>");
    }

    // The order of these members matters: m_dir is built first because m_service takes its path,
    // and it is destroyed last, so the folder outlasts the service.
    QTemporaryDir m_dir;
    CStringTable m_table;
    CCommonUtility m_service;
};

// Laid out exactly as SaveSettings writes it, since the round-trip test compares bytes from the
// first line break on. Changing quotes, spacing or element order here breaks that test even if the
// XML means the same.
const QByteArray kTwoDeviceModels =
    "<?xml version='1.0' encoding='utf-8'?>\n"
    "<Config><Setting label=\"SystemSetting\">"
    "<SettingItem label=\"Language\"><Value>en</Value></SettingItem>"
    "<SettingItem label=\"ProfileType\"><Value>KVD+_4.0.so</Value><DisplayValue>KVD+[4.3]</DisplayValue>"
    "<SettingSubItem label=\"DescriptionType\"><Value>VXNEOrrery.so</Value>"
    "<DisplayValue>Vortan IE TSN [4.3]</DisplayValue></SettingSubItem>"
    "<SettingSubItem label=\"DescriptionType\"><Value>VXNEOrrery_EX_5.0.so</Value>"
    "<DisplayValue>Vortan IE TSN extension [5.0]</DisplayValue></SettingSubItem>"
    "</SettingItem>"
    "<SettingItem label=\"Option\"><SettingSubItem label=\"ShowOpenMessage\"><Value>0</Value>"
    "</SettingSubItem></SettingItem></Setting></Config>\n";

}  // namespace

TEST_F(Settings, AMissingFileIsCreatedWithTheDefaults)
{
    // Not even the folder exists yet, so the load has to make both Config and the file.
    ASSERT_FALSE(QFileInfo::exists(m_dir.path() + QStringLiteral("/Config")));
    EXPECT_EQ(m_service.GetSettingsFilePath(), SettingsPath());

    m_service.LoadSettings(SettingsPath());

    ASSERT_TRUE(QFileInfo::exists(SettingsPath()));
    const QByteArray text = ReadSettings();
    EXPECT_TRUE(text.startsWith("<?xml ")) << text.constData();
    EXPECT_TRUE(text.contains("encoding='utf-8'?>")) << text.constData();
    const QString item = QStringLiteral("/Config/Setting[@label='SystemSetting']/SettingItem");
    EXPECT_EQ(FileText(item + "[@label='Language']/Value"), "ja");
    // An expected "" means the element is there without text. The sub-item below must be absent
    // altogether, because the default type has no contents.
    EXPECT_EQ(FileText(item + "[@label='ProfileType']/Value"), "");
    EXPECT_EQ(FileText(item + "[@label='ProfileType']/DisplayValue"), "");
    EXPECT_EQ(FileText(item + "[@label='ProfileType']/SettingSubItem"), "<none>");
    EXPECT_EQ(FileText(item + "[@label='Option']/SettingSubItem[@label='ShowOpenMessage']/Value"), "1");

    // This reference is used again after the second load, so the test relies on LoadSettings
    // filling the same record instead of allocating another.
    const _ST_SYSTEM_SETTING& setting = *m_service.m_pSystemSetting;
    EXPECT_EQ(setting.Language, "ja");
    EXPECT_TRUE(setting.pProfileType->Value.isEmpty());
    EXPECT_TRUE(setting.pProfileType->DisplayValue.isEmpty());
    EXPECT_TRUE(setting.pProfileType->Contents.isEmpty());
    EXPECT_EQ(setting.ShowOpenMessage, "1");

    // Reading the file again gives the same record.
    m_service.LoadSettings(SettingsPath());
    EXPECT_EQ(setting.Language, "ja");
    EXPECT_TRUE(setting.pProfileType->Value.isEmpty());
    EXPECT_TRUE(setting.pProfileType->Contents.isEmpty());
    EXPECT_EQ(setting.ShowOpenMessage, "1");
    // Listing the folder catches a backup or temporary file left beside the settings.
    EXPECT_EQ(QDir(m_dir.path() + "/Config").entryList(QDir::Files), QStringList{"SystemSetting.xml"});
}

TEST_F(Settings, ContentRecordsRoundTripInFileOrder)
{
    WriteSettings(kTwoDeviceModels);
    m_service.LoadSettings(SettingsPath());

    EXPECT_EQ(m_service.m_pSystemSetting->Language, "en");
    EXPECT_EQ(Type().Value, "KVD+_4.0.so");
    EXPECT_EQ(Type().DisplayValue, "KVD+[4.3]");
    // Stops the test here on a wrong count, because the next lines index the list.
    ASSERT_EQ(Type().Contents.size(), 2);
    EXPECT_EQ(Type().Contents[0]->Value, "VXNEOrrery.so");
    EXPECT_EQ(Type().Contents[1]->DisplayValue, "Vortan IE TSN extension [5.0]");
    EXPECT_EQ(m_service.m_pSystemSetting->ShowOpenMessage, "0");

    // With the input file gone, the bytes read below can come from SaveSettings alone.
    QFile::remove(SettingsPath());
    EXPECT_EQ(m_service.SaveSettings(), 0);
    // The elements come back byte for byte after the declaration.
    const QByteArray written = ReadSettings();
    EXPECT_TRUE(written.startsWith("<?xml ")) << written.constData();
    // Both sides are cut at their first line break, so the wording of the XML declaration is left
    // out of the comparison.
    EXPECT_EQ(written.mid(written.indexOf('\n')), kTwoDeviceModels.mid(kTwoDeviceModels.indexOf('\n')));
}

TEST_F(Settings, ReadingReplacesTheTypeAndKeepsMissingFields)
{
    // Old values are put in first to show what a load clears. ShowOpenMessage gets "0" because the
    // default is "1": finding "0" afterwards proves that the value was kept and not reset.
    Type().Value = QStringLiteral("old.so");
    AddContent(QStringLiteral("old-dm.so"), QStringLiteral("Old"));
    m_service.m_pSystemSetting->ShowOpenMessage = QStringLiteral("0");
    // Another root name, no ProfileType item, no Option item; a sub-item
    // without exactly two children still gives a (empty) record.
    WriteSettings("<Settings><Setting label='SystemSetting'>"
                  "<SettingItem label='Language'><Value>de</Value></SettingItem>"
                  "</Setting></Settings>");
    m_service.LoadSettings(SettingsPath());
    EXPECT_EQ(m_service.m_pSystemSetting->Language, "de");
    EXPECT_TRUE(Type().Value.isEmpty());
    EXPECT_TRUE(Type().Contents.isEmpty());
    EXPECT_EQ(m_service.m_pSystemSetting->ShowOpenMessage, "0");

    // Both children after DisplayValue become content records. The first has one child instead of
    // two, so its record stays empty and even "b.so" is dropped. The second has two, and they are
    // taken by position: X gives the value "c.so" and Y the display name "C", whatever the
    // elements are called.
    WriteSettings("<Config><Setting label='SystemSetting'><SettingItem label='ProfileType'>"
                  "<Value>a.so</Value><DisplayValue>A</DisplayValue>"
                  "<SettingSubItem><Value>b.so</Value></SettingSubItem>"
                  "<Other><X>c.so</X><Y>C</Y></Other>"
                  "</SettingItem></Setting></Config>");
    m_service.LoadSettings(SettingsPath());
    ASSERT_EQ(Type().Contents.size(), 2);
    EXPECT_TRUE(Type().Contents[0]->Value.isEmpty());
    EXPECT_TRUE(Type().Contents[0]->DisplayValue.isEmpty());
    EXPECT_EQ(Type().Contents[1]->Value, "c.so");
    EXPECT_EQ(Type().Contents[1]->DisplayValue, "C");
}

// Covers mismatched tags, an empty file and plain text. All three must give the same error code,
// and a load that cleared the type before parsing had succeeded would lose "kept.so".
TEST_F(Settings, AMalformedFileThrowsAndLeavesTheRecord)
{
    Type().Value = QStringLiteral("kept.so");
    for (const QByteArray& text : {QByteArray("<Config><Setting></Config>"), QByteArray(""),
                                   QByteArray("not xml at all")}) {
        WriteSettings(text);
        try {
            m_service.LoadSettings(SettingsPath());
            // Records the failure without leaving the loop, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "no exception for " << text.constData();
        } catch (const CMSF_Profile_ExceptionBase& e) {
            EXPECT_EQ(e.GetCode(), 0xF305E005u);
        }
        EXPECT_EQ(Type().Value, "kept.so");
    }
}

TEST_F(Settings, SecondFamilyIsStoredUnderTheMainFamilysNames)
{
    const QString showOpen = QStringLiteral("/Config/Setting/SettingItem[@label='Option']/SettingSubItem/Value");
    const QString typeValue = QStringLiteral("/Config/Setting/SettingItem[@label='ProfileType']/Value");
    const QString typeDisplay = QStringLiteral("/Config/Setting/SettingItem[@label='ProfileType']/DisplayValue");

    Type().Value = QStringLiteral("rXM.so");
    Type().DisplayValue = QStringLiteral("rXM [2.0]");
    // This content is what lets the load below turn the names back. On disk the type is
    // KVD+_2.0.so with KVD+[2.2], and the special device model tells the reader that rXM.so with
    // rXM [2.0] was meant.
    AddContent(QStringLiteral("Pelvar.so"), QStringLiteral("Pelvar/III [2.0]"));
    m_service.m_pSystemSetting->ShowOpenMessage = QStringLiteral("0");
    m_service.SaveSettings();
    EXPECT_EQ(FileText(typeValue), "KVD+_2.0.so");
    EXPECT_EQ(FileText(typeDisplay), "KVD+[2.2]");
    EXPECT_EQ(FileText(showOpen), "0");

    m_service.LoadSettings(SettingsPath());
    EXPECT_EQ(Type().Value, "rXM.so");
    EXPECT_EQ(Type().DisplayValue, "rXM [2.0]");

    // The version 1.1 type comes back from a network name; the last
    // content that names a special model decides.
    m_service.ClearProfileTypeContents();
    Type().Value = QStringLiteral("rXM_1.1.so");
    Type().DisplayValue = QStringLiteral("rXM [1.1]");
    // The order of these two counts. The last test maps QZ7 to rXM [2.0] and TVKRadio to rXM
    // [1.1], so with TVKRadio last the type comes back as version 1.1.
    AddContent(QStringLiteral("q.so"), QStringLiteral("QZ7"));
    AddContent(QStringLiteral("t.so"), QStringLiteral("TVKRadio"));
    m_service.SaveSettings();
    EXPECT_EQ(FileText(typeValue), "KVD+_1.1.so");
    EXPECT_EQ(FileText(typeDisplay), "KVD+[1.1]");
    m_service.LoadSettings(SettingsPath());
    EXPECT_EQ(Type().Value, "rXM_1.1.so");
    EXPECT_EQ(Type().DisplayValue, "rXM [1.1]");

    // Without a special device model the stored names stay as read.
    m_service.ClearProfileTypeContents();
    Type().Value = QStringLiteral("rXM.so");
    Type().DisplayValue = QStringLiteral("rXM [2.0]");
    // The list was emptied first because a special content left from the step before would turn
    // the names back. With this ordinary model alone, rXM.so is saved as KVD+_2.0.so and read as
    // that, so the round trip does not restore the original type.
    AddContent(QStringLiteral("VXNEOrrery.so"), QStringLiteral("Vortan IE TSN"));
    // An empty ShowOpenMessage is written as the default "1", not as an empty element.
    m_service.m_pSystemSetting->ShowOpenMessage.clear();
    m_service.SaveSettings();
    EXPECT_EQ(FileText(showOpen), "1");
    m_service.LoadSettings(SettingsPath());
    EXPECT_EQ(Type().Value, "KVD+_2.0.so");
    EXPECT_EQ(Type().DisplayValue, "KVD+[2.2]");
}

TEST_F(Settings, AReadOnlyFileIsOverwritten)
{
    m_service.SaveSettings();
    // Takes away write permission for the owner. The save must get past this and also leave the
    // file writable.
    QFile::setPermissions(SettingsPath(), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    m_service.m_pSystemSetting->Language = QStringLiteral("en");
    m_service.SaveSettings();
    EXPECT_TRUE(QFileInfo(SettingsPath()).isWritable());
    // Cleared in memory so that the "en" checked below has to come from the file.
    m_service.m_pSystemSetting->Language.clear();
    m_service.LoadSettings(SettingsPath());
    EXPECT_EQ(m_service.m_pSystemSetting->Language, "en");
}

// An administrator saving another user's settings, reached through a link:
// the user keeps the file and can still read it, and the link stays a link.
TEST_F(Settings, ASavedFileKeepsItsOwnerGroupModeAndLink)
{
    const QString real = m_dir.path() + QStringLiteral("/shared/settings.xml");
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("shared")));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Config")));
    // The target is relative to the Config folder, where the link stands, and does not exist yet.
    // The first save therefore has to create the file through a dangling link, and the chmod below
    // would fail if it had not.
    ASSERT_TRUE(QFile::link(QStringLiteral("../shared/settings.xml"), SettingsPath()));
    m_service.SaveSettings();
    const QByteArray encoded = QFile::encodeName(real);
    ASSERT_EQ(::chmod(encoded.constData(), 0640), 0);
    // Giving a file to another owner needs root. For other users the ids compared below are simply
    // their own.
    const bool bRoot = ::geteuid() == 0;
    if (bRoot) {
        ASSERT_EQ(::chown(encoded.constData(), 65534, 65534), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(encoded.constData(), &before), 0);

    m_service.m_pSystemSetting->Language = QStringLiteral("en");
    m_service.SaveSettings();
    struct stat after {};
    ASSERT_EQ(::stat(encoded.constData(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // The mask drops the file type bits from st_mode and keeps the permission, set-id and sticky
    // bits.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_TRUE(QFileInfo(SettingsPath()).isSymLink());
    // The path starts at "./Setting" because FileText selects from the document element, which is
    // Config here.
    EXPECT_EQ(FileText(QStringLiteral("./Setting/SettingItem[@label='Language']/Value")), "en");
    const QDir shared(m_dir.path() + QStringLiteral("/shared"));
    // Hidden entries are listed too, so a temporary file with a leading dot beside the link's
    // target would also be noticed.
    EXPECT_EQ(shared.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("settings.xml")});
    if (!bRoot) {
        // Stands at the end so that the checks above run for any user; the skip reports that the
        // change of owner was not tried.
        GTEST_SKIP() << "another user's file needs root to make";
    }
}

TEST_F(Settings, AFailedSaveThrowsAndLeavesTheOldFile)
{
    // No settings folder can be made: the program folder is missing, or a
    // regular file stands in its place (which stops the super-user too).
    const QString missing = m_dir.path() + QStringLiteral("/missing");
    const QString plainFile = m_dir.path() + QStringLiteral("/plain");
    {
        QFile file(plainFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a folder");
    }
    // The program folder is fixed when a service is constructed, so each bad folder needs its own.
    // These services share the fixture's string table and are freed by hand, as the fixture does
    // for m_service.
    for (const QString& programFolder : {missing, plainFile}) {
        CCommonUtility elsewhere(programFolder);
        EXPECT_THROW(elsewhere.SaveSettings(), CXmlError) << programFolder.toStdString();
        elsewhere.FreeSettings();
    }
    // A failed save must not create the program folder itself.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(QFileInfo(plainFile).isFile());

    // The disk fills up while the new file is written: the old file stays
    // as it was and nothing half-written is left beside it.
    WriteSettings(kTwoDeviceModels);
    {
        // The inner scope ends the limit before the checks, so that it covers the save alone.
        CFileSizeLimit fullDisk(16);
        EXPECT_THROW(m_service.SaveSettings(), CXmlError);
    }
    // m_service has not loaded this file and holds other values, so equal bytes mean that the old
    // file was left alone.
    EXPECT_EQ(ReadSettings(), kTwoDeviceModels);
    EXPECT_EQ(QDir(m_dir.path() + QStringLiteral("/Config")).entryList(QDir::Files),
              QStringList{QStringLiteral("SystemSetting.xml")});
}

TEST(PluginNames, CompareWithoutTheVersionTagWhenOneLacksIt)
{
    // Each row holds two names and the expected result. If both carry a version tag, the tags
    // count: KVD+[4.3] and KVD+[2.0] differ. If one lacks it, the tag is ignored: KVD+[4.3]
    // matches KVD+. Outer blanks are ignored, but case is not.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"KVD+[4.3]", "KVD+", 1},
        {"KVD+", "KVD+[4.3]", 1},
        {"KVD+[4.3]", "KVD+[2.0]", 0},
        {"KVD+[4.3]", "KVD+[4.3]", 1},
        {"Vortan [1.6]", "Vortan", 1},
        {" Vortan ", "Vortan", 1},
        {"vortan", "Vortan", 0},
        {"rXM [2.0]", "rXM [1.1]", 0},
    };
    for (const auto& [a, b, same] : cases)
        EXPECT_EQ(CCommonUtility::IsSamePluginName(a, b), same) << a << " / " << b;

    EXPECT_EQ(CCommonUtility::IsSpecialDeviceModelName("K7T(P/PQ)/S/W [2.0]"), 1);
    EXPECT_EQ(CCommonUtility::IsSpecialNetworkName("Brindle QSNET"), 1);
    // QZ7 is not special here, yet GetProfileTypeForNetwork below maps it to a type, so one
    // function cannot stand in for the other.
    EXPECT_EQ(CCommonUtility::IsSpecialNetworkName("QZ7"), 0);

    // The starting text shows that a network without a mapping leaves the output argument
    // untouched; callers must set it beforehand.
    QString typeName = QStringLiteral("unchanged");
    CCommonUtility::GetProfileTypeForNetwork(QStringLiteral("Vortan"), typeName);
    EXPECT_EQ(typeName, "unchanged");
    CCommonUtility::GetProfileTypeForNetwork(QStringLiteral("QZ7"), typeName);
    EXPECT_EQ(typeName, "rXM [2.0]");
    CCommonUtility::GetProfileTypeForNetwork(QStringLiteral("TVKRadio"), typeName);
    EXPECT_EQ(typeName, "rXM [1.1]");

    // Names of the main family pass through both functions unchanged.
    EXPECT_EQ(CCommonUtility::GetSettingsPluginFileName("KVD+_4.0.so"), "KVD+_4.0.so");
    EXPECT_EQ(CCommonUtility::GetSettingsPluginDisplayName("KVD+[4.3]"), "KVD+[4.3]");
}

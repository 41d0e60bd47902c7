/*
 * Drives the import of a device description and the building of a new profile through
 * CCommonUtility, with a scripted translator and a device-model object that live in the test. Each
 * case loads plug-ins as needed, sets g_script, runs the import, and then checks the resulting
 * profile, the message and icon, and the calls logged in g_calls. The fixture installs the
 * translator factory and resets the globals before each test, because script and log are shared by
 * every translator the factory makes. The format plug-in and the string resources are the real
 * ones, so member counts and message texts come from them.
 */
#include "core/CommonUtility.h"
#include "core/NewProfile.h"
#include "core/PluginCall.h"

#include "model/ProfileModel.h"
#include "platform/Message.h"
#include "platform/ResourceModule.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/ProfilePlugin.h"
#include "translate/Translate.h"
#include "translate/TranslatorFactory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A device-model plug-in object living in the test: its COMM_IF_INFO rows
// are what the new profile must append after the format plug-in's.
class CTestDeviceModel final : public IDeviceModelPlugin
{
public:
    void GetPluginInfo(_ST_CT_PLUGININFO*) override {}
    // The integer answers are fixed at 1, so they do not vary with the network or selection a case
    // uses.
    int IsTargetProfile(QString, int) override { return 1; }
    int CheckPluginSelection(CPluginInfoArray*) override { return 1; }
    void CheckProfile(CCheckMessageArray*, CMSF_Profile_ProfileData*) override {}
    void GetCommIfElements(CElemInfoArray* pRows) override
    {
        // Thrown before the caller's array is touched; the plug-in failure case sets the flag to
        // see how an exception from a plug-in is passed on.
        if (m_bThrow)
            throw std::runtime_error("no interface members");
        // The array is emptied first, so after the call it holds exactly these two rows, whatever
        // it held before.
        pRows->clear();
        // The value "FromTemplate" is a marker: if it is still there after a new profile is made,
        // no default was applied; if the model's name stands there instead, one was.
        pRows->append({"CommIFTypeID", "CommIFTypeID", "COMMON", "Network type", "STRING(32)", {"FromTemplate"}});
        // Covers two edge cases in one row: an empty data type, which must still become one empty
        // value, and two data values, which must both survive in order.
        pRows->append({"Version", "Version", "COMMON", "Version", "", {"1", "2"}});
    }
    int IsTargetCommIF(QString) override { return 1; }
    void GetDeviceInfoElements(CElemInfoArray*) override {}
    void CheckContent(CCheckMessageArray*, const CProfileFileContent*) override {}

    bool m_bThrow = false;
};

// What the test translator does, set by each case before the import.
struct ST_SCRIPT {
    // The defaults describe a translator that succeeds at both steps, so a case sets just what it
    // wants to fail. Parse and Convert read the script when they run, so it must be set before the
    // import starts.
    int bParse = 1;
    int nParseStatus = TRANSLATE_STATUS_NONE;
    QStringList arrParseArguments;
    int bConvert = 1;
    int nConvertStatus = TRANSLATE_STATUS_NONE;
    QStringList arrConvertArguments;
};

ST_SCRIPT g_script;
// Global because the import creates and destroys the translator itself; the log has to outlive
// that object so that its destruction can be checked too.
QStringList g_calls;  // the operations the import called, in order
// -1 means that the factory has not been called since SetUp.
int g_nRequestedKind = -1;

// A translator that follows the script and fills one value into the new profile.
class CScriptedTranslate final : public CTranslate
{
public:
    // Logging the destructor lets the tests prove that the import releases its translator on
    // success, on failure and when an exception passes through.
    ~CScriptedTranslate() override { g_calls.append(QStringLiteral("destroyed")); }

    int Open(const QString& path) override
    {
        g_calls.append(QStringLiteral("Open"));
        return CTranslate::Open(path);
    }
    void Close() override
    {
        g_calls.append(QStringLiteral("Close"));
        CTranslate::Close();
    }
    int Parse() override
    {
        g_calls.append(QStringLiteral("Parse"));
        // Reached when a path exists but could not be opened, such as a folder named like a
        // description. The script is ignored then, and the import must report the file as not
        // readable.
        if (!IsInputOpen()) {
            m_nStatus = TRANSLATE_STATUS_NOT_READABLE;
            return 0;
        }
        m_nStatus = g_script.nParseStatus;
        m_arrArguments = g_script.arrParseArguments;
        return g_script.bParse;
    }
    // Writes into DeviceSection, DeviceInfo, VendorName without checking the lookups, so the
    // import must have built the new profile with these names before it calls this. A profile
    // without them would end in a null dereference.
    int Convert(CMSF_Profile_ProfileData* pProfile) override
    {
        g_calls.append(QStringLiteral("Convert"));
        CMSF_Profile_ElemInfo* pVendor =
            pProfile->FindSection("DeviceSection")->FindPart("DeviceInfo")->FindElem("VendorName");
        pVendor->FindItem(ITEMTYPE_DATA)->SetValueText(QStringLiteral("Converted"));
        // The value is written before the scripted result is returned, so even a failing
        // conversion has already changed the profile it was given.
        m_nStatus = g_script.nConvertStatus;
        m_arrArguments = g_script.arrConvertArguments;
        return g_script.bConvert;
    }
    void FillSectionNames(CSectionNameTable* pNames) override
    {
        g_calls.append(QStringLiteral("FillSectionNames"));
        CTranslate::FillSectionNames(pNames);
    }
    // Logged because the import asks for status and arguments after a failed Parse or Convert; the
    // log of a successful import has no such entry.
    void GetResult(int* pStatus, QStringList* pArguments) override
    {
        g_calls.append(QStringLiteral("GetResult"));
        CTranslate::GetResult(pStatus, pArguments);
    }
};

// Keeps the kind the import derived from the file's extension: 2 for ".eds", 1 for ".gsd". The
// object is handed over to the import, which has to delete it.
CTranslate* CreateScriptedTranslator(int kind)
{
    g_nRequestedKind = kind;
    return new CScriptedTranslate;
}

class NewProfileTest : public ::testing::Test
{
protected:
    // The string table is installed before the utility is made, and script, log and kind are put
    // back to their start values, since globals keep what the previous test left.
    void SetUp() override
    {
        m_resources = CResourceModule::Load(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so");
        ASSERT_NE(m_resources, nullptr);
        SetCurrentStringTable(&m_resources->Strings());
        m_pUtility = std::make_unique<CCommonUtility>(m_dir.path());
        g_script = ST_SCRIPT();
        g_calls.clear();
        g_nRequestedKind = -1;
        SetTranslatorFactory(CreateScriptedTranslator);

        m_strDescription = m_dir.path() + QStringLiteral("/device.eds");
        QFile file(m_strDescription);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content hardly matters, as the scripted Parse never reads it; the file has to exist
        // and open. It is flushed and closed when the local QFile goes out of scope.
        file.write("[Device]\n");
    }

    // The global factory is taken out first so that no later test gets scripted translators. The
    // utility lets go of plug-ins, profile and settings before it is destroyed, and the string
    // table pointer is cleared while m_resources still owns the table.
    void TearDown() override
    {
        SetTranslatorFactory(nullptr);
        m_pUtility->UnloadPlugins();
        m_pUtility->CloseProfile();
        m_pUtility->FreeSettings();
        m_pUtility.reset();
        SetCurrentStringTable(nullptr);
    }

    // The shipped format plug-in in the plain network's mode, and the test's
    // device-model object under the given self-name.
    void LoadPlugins(const QString& modelName)
    {
        // The profile type names the plug-in file and is set before the folder is searched; the
        // expected result of 1 guards the first() call below.
        m_pUtility->m_pSystemSetting->pProfileType->Value = QStringLiteral("KVD+_4.0.so");
        ASSERT_EQ(m_pUtility->LoadProfilePluginFromFolder(TALLISKER_PROGRAM_DIR "/PublicPlugin/"), 1);
        m_pUtility->m_arrProfilePlugin.first().pPlugin->SetMode(3);
        _ST_DLL_DEVICE_MODEL record;
        // Points at a fixture member, which is destroyed only after TearDown has finished with the
        // utility.
        record.pPlugin = &m_model;
        record.strName = modelName;
        // The import test expects this same 3 in the new profile's m_dwDeviceModelKind.
        record.nKind = 3;
        m_pUtility->m_arrDeviceModelPlugin.append(record);
    }

    // An open profile that a failing import must leave alone.
    CMSF_Profile_ProfileData* OpenSomeProfile()
    {
        // Overwrites the pointer without freeing what it held, so call this only when no profile
        // is open. The utility takes the new object over, and CloseProfile ends its life.
        m_pUtility->m_pProfile = new CMSF_Profile_ProfileData;
        m_pUtility->m_bProfileOpen = 1;
        return m_pUtility->m_pProfile;
    }

    QTemporaryDir m_dir;
    QString m_strDescription;
    CTestDeviceModel m_model;
    std::unique_ptr<CResourceModule> m_resources;
    std::unique_ptr<CCommonUtility> m_pUtility;
};

// Gives the member labels in the part's own order, so that a comparison checks order as well as
// presence.
QStringList Labels(CMSF_Profile_PartInfo* pPart)
{
    QStringList labels;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (const CMSF_Profile_ElemInfo* pElem : elems)
        labels.append(pElem->m_strLabel);
    return labels;
}

// Besides collecting the texts, expects each value to be of kind 0; a value of another kind fails
// the calling test even if its text matches.
QStringList Values(const CMSF_Profile_ItemInfo* pItem)
{
    QStringList values;
    for (const _ST_MSF_PROFILE_DATAINFO& value : pItem->m_arrData) {
        EXPECT_EQ(value.dwDataKind, 0u);
        values.append(value.strText);
    }
    return values;
}

}  // namespace

TEST_F(NewProfileTest, ImportBuildsTheFourSectionsWithTheirInfoParts)
{
    LoadPlugins(QStringLiteral("Vortan"));
    QString message = QStringLiteral("untouched");
    unsigned icon = 0;
    // The message starts as "untouched" to show that a successful import leaves the caller's text
    // alone.
    ASSERT_EQ(m_pUtility->ImportDeviceDescription(m_strDescription, message, icon), 1);
    EXPECT_EQ(message, "untouched");
    EXPECT_EQ(g_nRequestedKind, 2);
    // The order matters: section names are asked for after a good Parse, the profile is built from
    // them, and only then can Convert fill it. Close comes before the translator is deleted.
    EXPECT_EQ(g_calls, (QStringList{"Open", "Parse", "FillSectionNames", "Convert", "Close", "destroyed"}));

    CMSF_Profile_ProfileData* pProfile = m_pUtility->m_pProfile;
    ASSERT_NE(pProfile, nullptr);
    EXPECT_EQ(m_pUtility->m_bProfileOpen, 1);
    EXPECT_EQ(pProfile->m_dwDeviceModelKind, 3u);
    const struct {
        const char* section;
        quint32 sectionType;
        const char* part;
        quint32 partType;
    } expected[] = {
        {"FileSection", SECTIONTYPE_FILE, "FileInfo", PARTTYPE_FILE_INFO},
        {"DeviceSection", SECTIONTYPE_DEVICE, "DeviceInfo", PARTTYPE_DEVICE_INFO},
        {"CommIfSection", SECTIONTYPE_COMM_IF, "CommIfInfo", PARTTYPE_COMM_IF_INFO},
        {"BlockSection", SECTIONTYPE_BLOCK, "BlockInfo", PARTTYPE_BLOCK_INFO},
    };
    // Asserted, not just expected, because the loop below indexes four sections and would run past
    // the end of a shorter array.
    ASSERT_EQ(pProfile->m_arrSections.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const CMSF_Profile_SectionInfo* pSection = pProfile->m_arrSections[i];
        EXPECT_EQ(pSection->m_strLabel, expected[i].section);
        EXPECT_EQ(pSection->m_dwSectionType, expected[i].sectionType);
        EXPECT_EQ(pSection->m_strComment, "");
        // The back pointers must lead to this very profile, and below to this section and member,
        // or code walking upwards would end in a foreign or freed object.
        EXPECT_EQ(pSection->m_pParentProfile, pProfile);
        ASSERT_EQ(pSection->m_arrParts.size(), 1);
        EXPECT_EQ(pSection->m_arrParts[0]->m_strLabel, expected[i].part);
        EXPECT_EQ(pSection->m_arrParts[0]->m_dwPartType, expected[i].partType);
        EXPECT_EQ(pSection->m_arrParts[0]->m_pParentSection, pSection);
    }

    CMSF_Profile_PartInfo* pFileInfo = pProfile->m_arrSections[0]->m_arrParts[0];
    EXPECT_EQ(Labels(pFileInfo).size(), 7);
    EXPECT_EQ(Labels(pFileInfo).first(), "CreateDate");
    CMSF_Profile_PartInfo* pDeviceInfo = pProfile->m_arrSections[1]->m_arrParts[0];
    EXPECT_EQ(Labels(pDeviceInfo).size(), 28);
    // Exactly one value: the converted text replaces the template's empty or preset one and is not
    // added behind it.
    EXPECT_EQ(Values(pDeviceInfo->FindElem("VendorName")->FindItem(ITEMTYPE_DATA)), QStringList{"Converted"});
    CMSF_Profile_PartInfo* pCommIfInfo = pProfile->m_arrSections[2]->m_arrParts[0];
    // The first two labels come from the format plug-in and the last two from CTestDeviceModel,
    // which shows that the model's rows are appended and do not replace the others.
    EXPECT_EQ(Labels(pCommIfInfo), (QStringList{"VendorName", "VendorCode", "CommIFTypeID", "Version"}));
    EXPECT_EQ(Labels(pProfile->m_arrSections[3]->m_arrParts[0]), (QStringList{"VendorName", "VendorCode", "Version"}));

    // Each member: LABEL2, CATEGORY, NAME, DATATYPE, DATA, one value each
    // but DATA, which holds the template's list or one empty value.
    CMSF_Profile_ElemInfo* pVersion = pCommIfInfo->FindElem("Version");
    // The count guards the fixed indices used below, where 2 is the name, 3 the data type and 4
    // the data.
    ASSERT_EQ(pVersion->m_arrItems.size(), 5);
    const quint32 order[] = {ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_DATATYPE, ITEMTYPE_DATA};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pVersion->m_arrItems[i]->m_dwItemType, order[i]);
        EXPECT_EQ(pVersion->m_arrItems[i]->m_pParentElem, pVersion);
    }
    EXPECT_EQ(pVersion->m_pParentPart, pCommIfInfo);
    EXPECT_EQ(Values(pVersion->m_arrItems[2]), QStringList{"Version"});
    EXPECT_EQ(Values(pVersion->m_arrItems[3]), QStringList{""});
    EXPECT_EQ(Values(pVersion->m_arrItems[4]), (QStringList{"1", "2"}));
    EXPECT_EQ(Values(pCommIfInfo->FindElem("VendorCode")->FindItem(ITEMTYPE_DATA)), QStringList{""});
    EXPECT_EQ(Values(pCommIfInfo->FindElem("VendorCode")->FindItem(ITEMTYPE_CATEGORY)), QStringList{"COMMON"});

    // The plain network alone gives the interface type its default.
    CMSF_Profile_ElemInfo* pType = pCommIfInfo->FindElem("CommIFTypeID");
    ASSERT_EQ(pType->m_arrItems.size(), 5);
    EXPECT_EQ(pType->m_arrItems[4]->m_dwItemType, quint32(ITEMTYPE_DATA));
    // The row's "FromTemplate" has been replaced by the self-name given to LoadPlugins.
    EXPECT_EQ(Values(pType->m_arrItems[4]), QStringList{"Vortan"});
}

TEST_F(NewProfileTest, InterfaceTypeKeepsItsTemplateValueWithoutADefault)
{
    // With this self-name no default is applied: the import itself still succeeds, and the later
    // direct call returns 0.
    LoadPlugins(QStringLiteral("VortanIEField[2.0]"));
    QString message;
    unsigned icon = 0;
    ASSERT_EQ(m_pUtility->ImportDeviceDescription(m_strDescription, message, icon), 1);
    CMSF_Profile_ElemInfo* pType =
        m_pUtility->m_pProfile->FindSection("CommIfSection")->FindPart("CommIfInfo")->FindElem("CommIFTypeID");
    EXPECT_EQ(Values(pType->FindItem(ITEMTYPE_DATA)), QStringList{"FromTemplate"});
    EXPECT_EQ(m_pUtility->SetDefaultCommIfType("CommIfSection", "CommIfInfo"), 0);

    // Changing the name in the loaded record is enough; the next call uses it without a reload.
    // The lower and upper case arguments show that section and part are found regardless of case.
    m_pUtility->m_arrDeviceModelPlugin.first().strName = QStringLiteral("VortanIEField");
    EXPECT_EQ(m_pUtility->SetDefaultCommIfType("commifsection", "COMMIFINFO"), 1);
    EXPECT_EQ(Values(pType->FindItem(ITEMTYPE_DATA)), QStringList{"VortanIEField"});
    // An unknown part gives 0 even though the model's name would supply a default.
    EXPECT_EQ(m_pUtility->SetDefaultCommIfType("CommIfSection", "Nothing"), 0);
}

TEST_F(NewProfileTest, NamesRecordDecidesTheSections)
{
    LoadPlugins(QStringLiteral("Vortan"));
    // Entries go in groups of four per section: section name, section comment, part name, part
    // comment. Entries 0 to 3 describe the file section, 8 to 11 the interface section and 12 to
    // 15 the block section. Entries 4 to 7 stay empty, so no device section is made and the
    // interface section moves up to index 1.
    std::array<QString, 16> names;
    names[0] = "F";
    names[1] = "file comment";
    names[2] = "FI";
    names[3] = "file info comment";
    names[8] = "C";
    names[10] = "CI";
    names[12] = "B";
    names[14] = "BI";
    ASSERT_EQ(m_pUtility->CreateNewProfile(names), 1);
    CMSF_Profile_ProfileData* pProfile = m_pUtility->m_pProfile;
    ASSERT_EQ(pProfile->m_arrSections.size(), 3);
    EXPECT_EQ(pProfile->m_arrSections[0]->m_strComment, "file comment");
    EXPECT_EQ(pProfile->m_arrSections[0]->m_arrParts[0]->m_strComment, "file info comment");
    EXPECT_EQ(pProfile->m_arrSections[1]->m_dwSectionType, quint32(SECTIONTYPE_COMM_IF));
    // The interface type gets its default although the section and part are called "C" and "CI"
    // here, so the default does not depend on the usual names.
    EXPECT_EQ(Values(pProfile->m_arrSections[1]->m_arrParts[0]->FindElem("CommIFTypeID")->FindItem(ITEMTYPE_DATA)),
              QStringList{"Vortan"});

    // A new profile replaces the open one and forgets its file.
    m_pUtility->m_strFilePath = QStringLiteral("/old/profile.kvdproj");
    ASSERT_EQ(m_pUtility->CreateNewProfile(names), 1);
    EXPECT_NE(m_pUtility->m_pProfile, nullptr);
    EXPECT_EQ(m_pUtility->m_strFilePath, "");
}

TEST_F(NewProfileTest, ImportFailuresAndTheirMessages)
{
    // One row sets which step fails, with what status and arguments, and what the caller must see.
    // With bParse 0 the status goes to Parse, otherwise to Convert, which the loop picks with the
    // same condition.
    struct Case {
        const char* what;
        int bParse;
        int bConvert;
        int nStatus;
        QStringList arrArguments;
        unsigned messageId;
        unsigned icon;
        bool bProfileKept;  // the new profile stays open
    };
    const Case cases[] = {
        {"parse: missing item", 0, 1, TRANSLATE_STATUS_MISSING, {"dev.eds", "eds", "Device.ProdCode"}, 40101,
         MB_ICONERROR, false},
        {"parse: syntax", 0, 1, TRANSLATE_STATUS_SYNTAX, {"eds", "dev.eds", "10"}, 40105, MB_ICONERROR, false},
        {"parse: open quote", 0, 1, TRANSLATE_STATUS_UNTERMINATED, {"eds", "dev.eds", "4"}, 40106, MB_ICONERROR,
         false},
        {"convert: problems keep the profile", 1, 0, TRANSLATE_STATUS_CONVERT, {"eds", "DeviceNet"}, 40102,
         MB_ICONWARNING, true},
        {"convert: unreadable drops the profile", 1, 0, TRANSLATE_STATUS_NOT_READABLE, {}, 40103, MB_ICONERROR,
         false},
    };
    LoadPlugins(QStringLiteral("Vortan"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row where conversion problems keep the profile leaves one open; it is closed here so
        // the next row starts from none.
        m_pUtility->CloseProfile();
        // Rows that fail in Parse start with an open profile to prove it survives. Rows that fail
        // in Convert start with none, so a profile found afterwards can only be the new one.
        CMSF_Profile_ProfileData* pBefore = c.bParse ? nullptr : OpenSomeProfile();
        g_calls.clear();
        g_script = ST_SCRIPT();
        g_script.bParse = c.bParse;
        g_script.bConvert = c.bConvert;
        (c.bParse ? g_script.arrConvertArguments : g_script.arrParseArguments) = c.arrArguments;
        (c.bParse ? g_script.nConvertStatus : g_script.nParseStatus) = c.nStatus;

        QString message;
        unsigned icon = 0;
        // The result is 0 even in the row where the new profile stays open, so a caller cannot
        // take 0 to mean that nothing changed.
        EXPECT_EQ(m_pUtility->ImportDeviceDescription(m_strDescription, message, icon), 0);
        // The expected text comes from the function the import is compared with, so the checks
        // after it also demand a non-empty text that contains each argument. The icon pointer may
        // be null.
        EXPECT_EQ(message, CCommonUtility::GetTranslatorMessage(c.nStatus, c.arrArguments, nullptr));
        EXPECT_FALSE(message.isEmpty());
        for (const QString& argument : c.arrArguments)
            EXPECT_TRUE(message.contains(argument)) << argument.toStdString();
        EXPECT_EQ(icon, c.icon);
        // The result has to be fetched before the translator is closed and deleted, so these three
        // calls must end the log in this order.
        EXPECT_EQ(g_calls.mid(g_calls.size() - 3), (QStringList{"GetResult", "Close", "destroyed"}));
        if (!c.bParse) {
            // A description that cannot be read leaves the open profile alone.
            EXPECT_FALSE(g_calls.contains("FillSectionNames"));
            EXPECT_EQ(m_pUtility->m_pProfile, pBefore);
        } else if (c.bProfileKept) {
            // Both Convert rows return 0; the status alone decides whether the profile stays, as
            // TRANSLATE_STATUS_CONVERT keeps it with all four sections and
            // TRANSLATE_STATUS_NOT_READABLE drops it.
            ASSERT_NE(m_pUtility->m_pProfile, nullptr);
            EXPECT_EQ(m_pUtility->m_bProfileOpen, 1);
            EXPECT_EQ(m_pUtility->m_pProfile->m_arrSections.size(), 4);
        } else {
            EXPECT_EQ(m_pUtility->m_pProfile, nullptr);
            EXPECT_EQ(m_pUtility->m_bProfileOpen, 0);
        }
    }
}

TEST_F(NewProfileTest, ImportStopsEarlyWithoutAMessage)
{
    LoadPlugins(QStringLiteral("Vortan"));
    CMSF_Profile_ProfileData* pBefore = OpenSomeProfile();
    QString message = QStringLiteral("untouched");
    unsigned icon = 0;

    // An empty path and an extension no translator handles both stop before the factory is called,
    // hence the empty log and the kind still at -1.
    EXPECT_EQ(m_pUtility->ImportDeviceDescription(QString(), message, icon), 0);
    EXPECT_EQ(m_pUtility->ImportDeviceDescription(m_dir.path() + "/device.txt", message, icon), 0);
    EXPECT_TRUE(g_calls.isEmpty());
    EXPECT_EQ(g_nRequestedKind, -1);

    // A description that is not there is not a translator's failure.
    EXPECT_EQ(m_pUtility->ImportDeviceDescription(m_dir.path() + "/absent.gsd", message, icon), 0);
    EXPECT_EQ(g_nRequestedKind, 1);
    // Neither Parse nor Close follows the failed Open, but the translator is still deleted.
    EXPECT_EQ(g_calls, (QStringList{"Open", "destroyed"}));
    EXPECT_EQ(message, "untouched");
    EXPECT_EQ(m_pUtility->m_pProfile, pBefore);

    // A file that exists but cannot be read.
    QDir(m_dir.path()).mkdir("folder.eds");
    // A folder passes for an existing path but cannot be opened as a file, so unlike the absent
    // file it gets as far as Parse, which reports it as not readable.
    EXPECT_EQ(m_pUtility->ImportDeviceDescription(m_dir.path() + "/folder.eds", message, icon), 0);
    EXPECT_EQ(message, LoadResourceString(40103));
    EXPECT_EQ(icon, unsigned(MB_ICONERROR));
    EXPECT_EQ(m_pUtility->m_pProfile, pBefore);
}

// Without the format plug-in the import refuses as every command does,
// before the open profile is touched; a plug-in that fails half-way through
// a new profile leaves none open, never a half-built one.
TEST_F(NewProfileTest, NoFormatPluginMeansNoNewProfile)
{
    CMSF_Profile_ProfileData* pBefore = OpenSomeProfile();
    QString message = QStringLiteral("untouched");
    unsigned icon = 0;
    // The second round shows that a refusal leaves nothing behind: the same exception, message and
    // open profile come again.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        g_calls.clear();
        EXPECT_THROW(m_pUtility->ImportDeviceDescription(m_strDescription, message, icon), CPluginsNotLoadedError);
        EXPECT_EQ(message, "untouched");
        EXPECT_EQ(m_pUtility->m_pProfile, pBefore);
        EXPECT_EQ(m_pUtility->m_bProfileOpen, 1);
        EXPECT_FALSE(g_calls.contains("Convert"));
        // The exception must not skip the clean-up: the translator is closed and deleted on the
        // way out.
        EXPECT_EQ(g_calls.mid(g_calls.size() - 2), (QStringList{"Close", "destroyed"}));
    }
    // The refusal comes before the names are of any use, so even an entirely empty record throws
    // and keeps the open profile.
    EXPECT_THROW(m_pUtility->CreateNewProfile(std::array<QString, 16>()), CPluginsNotLoadedError);
    EXPECT_EQ(m_pUtility->m_pProfile, pBefore);

    LoadPlugins(QStringLiteral("Vortan"));
    // The interface section has to be named below, since its rows are what the device model is
    // asked for; the file section before it gives the builder something to have finished when the
    // exception comes.
    m_model.m_bThrow = true;
    std::array<QString, 16> names;
    names[0] = "F";
    names[2] = "FI";
    names[8] = "C";
    names[10] = "CI";
    // The std::runtime_error from the model reaches the caller as CPluginCallError. By then the
    // earlier profile is gone as well, so pBefore must not be used after this call.
    EXPECT_THROW(m_pUtility->CreateNewProfile(names), CPluginCallError);
    EXPECT_EQ(m_pUtility->m_pProfile, nullptr);
}

TEST_F(NewProfileTest, TranslatorMessages)
{
    unsigned icon = 0;
    // Statuses without a message, here 0 and 9, give an empty text and ignore the arguments; for 0
    // the icon is still set, to the error one.
    EXPECT_EQ(CCommonUtility::GetTranslatorMessage(0, {"x"}, &icon), "");
    EXPECT_EQ(icon, unsigned(MB_ICONERROR));
    EXPECT_EQ(CCommonUtility::GetTranslatorMessage(9, {}, &icon), "");
    CCommonUtility::GetTranslatorMessage(2, {}, &icon);
    EXPECT_EQ(icon, unsigned(MB_ICONWARNING));

    // Placeholders are replaced in argument order, so a first argument that
    // carries "%2" has that replaced as well.
    const QString text = LoadResourceString(40101);
    ASSERT_TRUE(text.contains("%1") && text.contains("%2") && text.contains("%3"));
    QString expected = text;
    // Traced: "%1" becomes "a%2b", then the "%2" inside it becomes "eds" and leaves "aedsb".
    // Replacing all placeholders in one pass would keep "a%2b" and fail the comparison.
    expected.replace("%1", "a%2b").replace("%2", "eds").replace("%3", "Device");
    EXPECT_EQ(CCommonUtility::GetTranslatorMessage(1, {"a%2b", "eds", "Device"}, &icon), expected);
    EXPECT_TRUE(expected.contains("aedsb"));
}

/*
 * Checks the queries of CCommonUtility that read a device profile without changing its stored
 * values: the proposed file name, lookup of information parts, file name comparison, and the
 * attached file names taken from a profile on disk. QueriesTest loads the string table and a
 * utility object, and its tests work on profiles built in memory through AddSection, AddPart and
 * AddMember, or on plain path strings. AttachedFilesTest adds a temporary folder into which
 * WriteFixture copies a stored profile; its tests edit that text, write it back and pass the path
 * to GetAttachedFileNames. Many tests run tables of cases and preset their output variables, so
 * that an output left alone can be told from one that was written.
 */
#include "core/CommonUtility.h"
#include "core/ProfileQueries.h"

#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "platform/ResourceModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// The program's texts (member labels, separator) come from its resource module.
class QueriesTest : public ::testing::Test
{
protected:
    // The current string table is a borrowed pointer into m_resources, so the module has to stay
    // loaded for as long as the table is set. Code under test that fetches texts, and
    // LoadResourceString in the tests themselves, depend on this having run.
    void SetUp() override
    {
        m_resources = CResourceModule::Load(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so");
        ASSERT_NE(m_resources, nullptr);
        SetCurrentStringTable(&m_resources->Strings());
        m_pUtility = std::make_unique<CCommonUtility>(QStringLiteral("/nowhere"));
    }

    // Plugins, profile and settings are released while the string table is still set, and the
    // table pointer is cleared last. The module itself goes later, when the fixture object is
    // destroyed, so the pointer never outlives the strings.
    void TearDown() override
    {
        m_pUtility->UnloadPlugins();
        m_pUtility->CloseProfile();
        m_pUtility->FreeSettings();
        m_pUtility.reset();
        SetCurrentStringTable(nullptr);
    }

    // A device-model record without a library: only its kind is asked for.
    void SetDeviceModelKind(int kind)
    {
        _ST_DLL_DEVICE_MODEL record;
        record.nKind = kind;
        // Appends to the list, so a test that tries several kinds in turn has to clear
        // m_arrDeviceModelPlugin between them, or the earlier kinds would still be present.
        m_pUtility->m_arrDeviceModelPlugin.append(record);
    }

    // Declared ahead of m_pUtility because members are destroyed in reverse order: should the
    // utility still exist at that point, it goes before the module whose strings it may use.
    std::unique_ptr<CResourceModule> m_resources;
    std::unique_ptr<CCommonUtility> m_pUtility;
};

// The new section is handed over to the profile and not deleted here. The returned pointer is for
// filling the section with parts while the profile lives.
CMSF_Profile_SectionInfo* AddSection(CMSF_Profile_ProfileData& profile, quint32 type, const QString& label)
{
    auto* pSection = new CMSF_Profile_SectionInfo;
    pSection->m_dwSectionType = type;
    pSection->m_strLabel = label;
    profile.AddSection(pSection);
    return pSection;
}

CMSF_Profile_PartInfo* AddPart(CMSF_Profile_SectionInfo* pSection, quint32 type, const QString& label)
{
    auto* pPart = new CMSF_Profile_PartInfo;
    pPart->m_dwPartType = type;
    pPart->m_strLabel = label;
    pSection->AddPart(pPart);
    return pPart;
}

// A member with a DATA item holding the value; no value at all when absent.
void AddMember(CMSF_Profile_PartInfo* pPart, const QString& label, std::optional<QString> value)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = label;
    auto* pItem = new CMSF_Profile_ItemInfo;
    pItem->m_dwItemType = ITEMTYPE_DATA;
    // An absent value and an empty one make different profiles: std::nullopt leaves the DATA item
    // without any value, while an empty string adds one value of length zero. The tests expect an
    // exception for the first and a fallback or an omission for the second.
    if (value)
        pItem->AddData(1, *value);
    pElem->AddItem(pItem);
    pPart->AddElem(pElem);
}

using CMembers = std::map<QString, QString>;

// The starting point from which the cases depart by one or two members. As the container is a
// std::map, MakeProfile adds the members sorted by label, DeviceConfigurationID first and Version
// last, not in the order written here.
const CMembers kFullDevice = {
    {"VendorCode", "0x1234"}, {"VendorName", "Acme"},          {"DeviceModel", "VX-1"},
    {"DeviceConfigurationID", "C1"}, {"DisplayVersionValue", "1.0"}, {"Version", "2"},
};

// A profile whose device information holds the members given, and whose
// file information holds "Language" = "en" unless bFile is false.
std::unique_ptr<CMSF_Profile_ProfileData> MakeProfile(const CMembers& device, bool bFile = true)
{
    auto pProfile = std::make_unique<CMSF_Profile_ProfileData>();
    // The file section comes first, so it has index 0 and the device section index 1; tests that
    // use m_arrSections[1] rely on that. With bFile false the device section moves to index 0.
    if (bFile) {
        CMSF_Profile_PartInfo* pFileInfo =
            AddPart(AddSection(*pProfile, SECTIONTYPE_FILE, "File"), PARTTYPE_FILE_INFO, "FileInfo");
        AddMember(pFileInfo, "Language", QStringLiteral("en"));
    }
    CMSF_Profile_SectionInfo* pDevice = AddSection(*pProfile, SECTIONTYPE_DEVICE, "Device");
    // A replacement part ahead of the main one must not be read.
    AddMember(AddPart(pDevice, PARTTYPE_DEVICE_INFO, "DeviceInfoReplace"), "VendorName", QStringLiteral("Wrong"));
    CMSF_Profile_PartInfo* pInfo = AddPart(pDevice, PARTTYPE_DEVICE_INFO, "DeviceInfo");
    for (const auto& [label, value] : device)
        AddMember(pInfo, label, value);
    return pProfile;
}

// Takes the members by value and returns the changed copy, so kFullDevice stays intact and calls
// can be nested to change two members. std::nullopt removes the member altogether; an empty string
// keeps it with an empty value.
CMembers With(CMembers members, const QString& label, const std::optional<QString>& value)
{
    if (value)
        members[label] = *value;
    else
        members.erase(label);
    return members;
}

}  // namespace

// The name is made of code, vendor, model with the configuration in brackets, version and
// language, joined by underscores. Code and brackets may drop out; vendor name, device model and a
// version are required. DisplayVersionValue wins when it has text, otherwise Version is used, even
// when empty, which gives the double underscore in "(C1)__en".
TEST_F(QueriesTest, ProposedFileNameFollowsTheDeviceInformation)
{
    struct Case {
        const char* what;
        CMembers device;
        const char* expected;  // null: no name
        // Defaults to an empty text, so a case that yields a name also checks that nothing is
        // reported as needed.
        const char* needed = "";  // member/part the name needs
    };
    // Worked example for the cleaned version: from 1/2:3*?|<>" the slash, colon, question mark,
    // bar, angle brackets and quote are dropped, the asterisk stays, and 123* remains.
    const Case cases[] = {
        {"all members", kFullDevice, "0x1234_Acme_VX-1(C1)_1.0_en"},
        {"code 0x00 left out", With(kFullDevice, "VendorCode", "0x00"), "Acme_VX-1(C1)_1.0_en"},
        {"code empty left out", With(kFullDevice, "VendorCode", ""), "Acme_VX-1(C1)_1.0_en"},
        {"no code member", With(kFullDevice, "VendorCode", std::nullopt), "Acme_VX-1(C1)_1.0_en"},
        {"no bracketed member", With(kFullDevice, "DeviceConfigurationID", std::nullopt), "0x1234_Acme_VX-1_1.0_en"},
        {"empty bracketed member", With(kFullDevice, "DeviceConfigurationID", ""), "0x1234_Acme_VX-1_1.0_en"},
        {"empty display version uses version", With(kFullDevice, "DisplayVersionValue", ""),
         "0x1234_Acme_VX-1(C1)_2_en"},
        {"display version without version member",
         With(kFullDevice, "Version", std::nullopt), "0x1234_Acme_VX-1(C1)_1.0_en"},
        {"empty version still appended",
         With(With(kFullDevice, "DisplayVersionValue", std::nullopt), "Version", ""), "0x1234_Acme_VX-1(C1)__en"},
        {"display version cleaned, asterisk kept", With(kFullDevice, "DisplayVersionValue", "1/2:3*?|<>\""),
         "0x1234_Acme_VX-1(C1)_123*_en"},
        {"no version at all", With(With(kFullDevice, "DisplayVersionValue", ""), "Version", std::nullopt), nullptr,
         "Version/DeviceInfo"},
        {"no vendor name", With(kFullDevice, "VendorName", std::nullopt), nullptr, "VendorName/DeviceInfo"},
        {"no device model", With(kFullDevice, "DeviceModel", std::nullopt), nullptr, "DeviceModel/DeviceInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pProfile = MakeProfile(c.device);
        QString name = QStringLiteral("untouched");
        QStringList needed;
        EXPECT_EQ(m_pUtility->MakeDefaultFileName(pProfile.get(), &name, &needed), c.expected ? 1 : 0);
        // On failure the output string must keep what the caller had in it, hence the preset
        // "untouched".
        EXPECT_EQ(name, c.expected ? QString::fromUtf8(c.expected) : QStringLiteral("untouched"));
        // What the name lacks is named: the member and the part it is looked for in.
        EXPECT_EQ(needed.join(u'/'), QString::fromUtf8(c.needed));
    }
}

// Covers what lies outside the member table: a missing section or part, null arguments and a
// member without a value. When the part itself is missing, its kind is reported, such as
// FILE_INFO, and not a part label such as DeviceInfo.
TEST_F(QueriesTest, ProposedFileNameNeedsSectionsAndPartsAndValues)
{
    QString name = QStringLiteral("untouched");
    auto pNoFile = MakeProfile(kFullDevice, false);
    QStringList needed;
    EXPECT_EQ(m_pUtility->MakeDefaultFileName(pNoFile.get(), &name, &needed), 0);
    EXPECT_EQ(needed, (QStringList{"Language", "FILE_INFO"}));
    // The list of needed members is an optional argument and is left out here. A null profile and
    // a null name pointer both give 0 and no name.
    EXPECT_EQ(m_pUtility->MakeDefaultFileName(nullptr, &name), 0);
    EXPECT_EQ(m_pUtility->MakeDefaultFileName(MakeProfile(kFullDevice).get(), nullptr), 0);
    EXPECT_EQ(name, "untouched");

    // Only replacement parts: there is no main device information.
    CMSF_Profile_ProfileData onlyReplace;
    CMSF_Profile_SectionInfo* pDevice = AddSection(onlyReplace, SECTIONTYPE_DEVICE, "Device");
    AddPart(pDevice, PARTTYPE_DEVICE_INFO, "DeviceInfoReplace");
    // The replacement part has the same part type as the main one, so the lookup has to tell them
    // apart by something other than the type; here that is the label.
    EXPECT_EQ(CCommonUtility::GetDeviceInfoPart(pDevice), nullptr);
    EXPECT_EQ(m_pUtility->MakeDefaultFileName(&onlyReplace, &name, &needed), 0);
    // The list still held the entries of the first call, so an exact match shows that they are
    // replaced and not added to. This profile has no file section either, yet VendorName is
    // reported: the device information is missed before the language.
    EXPECT_EQ(needed, (QStringList{"VendorName", "DEVICE_INFO"}));

    // A member whose DATA item holds no value at all is a broken profile.
    auto pNoValue = MakeProfile(With(kFullDevice, "VendorName", std::nullopt));
    // VendorName was removed from the members first, so the valueless one added here is the one
    // the lookup finds. Index 1 is the device section because MakeProfile put the file section in
    // front.
    AddMember(CCommonUtility::GetDeviceInfoPart(pNoValue->m_arrSections[1]), "VendorName", std::nullopt);
    EXPECT_THROW(m_pUtility->MakeDefaultFileName(pNoValue.get(), &name), CMSF_Profile_InvalidDescException);
}

// Path separators and parent references are placed in four different members, since any of them
// could carry the name out of the folder it is meant for. The version keeps its single dot, which
// shows that dots are not removed wholesale.
TEST_F(QueriesTest, ProposedFileNameNeverLeavesTheOutputFolder)
{
    CMembers device = kFullDevice;
    device["VendorCode"] = "../../..";
    device["VendorName"] = "..\\..\\etc";
    device["DeviceModel"] = "/tmp/x";
    device["DeviceConfigurationID"] = "a/../b";
    auto pProfile = MakeProfile(device);
    QString name;
    ASSERT_EQ(m_pUtility->MakeDefaultFileName(pProfile.get(), &name), 1);
    EXPECT_FALSE(name.contains(u'/'));
    EXPECT_FALSE(name.contains(u'\\'));
    EXPECT_FALSE(name.contains(QLatin1String("..")));
    // Other characters of the values stay as written, version dots included.
    EXPECT_TRUE(name.endsWith(QLatin1String("_1.0_en")));
    EXPECT_TRUE(name.contains(QLatin1String("etc")));

    QTemporaryDir dir;
    const QFileInfo target(dir.path() + u'/' + name + QStringLiteral(".kvdp"));
    // The folder part of the joined path equals the temporary folder only if the name holds no
    // separator; one slash left in it would make the target lie deeper or elsewhere.
    EXPECT_EQ(target.absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
}

TEST_F(QueriesTest, ProposedFileNameDropsControlCharacters)
{
    struct Case {
        const char* what;
        const char* label;
        QString value;
        const char* expected;
    };
    // In the "delete" case the literal is split in two because "\x7f1" would be read as a single
    // hex escape. In the case with dots, "a.", U+0001 and "./b" must give "a.b": were parent
    // references looked for before the control character is dropped, the two dots would meet
    // afterwards. U+0085 and U+009B are dropped as controls, while U+00A0, just past that range,
    // stays, as does U+00E9.
    const Case cases[] = {
        {"line feed in the model", "DeviceModel", QStringLiteral("VX\n-1"), "0x1234_Acme_VX-1(C1)_1.0_en"},
        {"carriage return and tab", "DeviceModel", QStringLiteral("\rVX\t-1\r\n"), "0x1234_Acme_VX-1(C1)_1.0_en"},
        {"escape and bell", "VendorName", QStringLiteral("\x1b[2JAc\ame"), "0x1234_[2JAcme_VX-1(C1)_1.0_en"},
        {"delete", "DeviceConfigurationID", QStringLiteral("C\x7f" "1"), "0x1234_Acme_VX-1(C1)_1.0_en"},
        {"NUL and unit separator", "DeviceModel", QStringLiteral("VX").append(QChar(0)).append(u'\x1f') + "-1",
         "0x1234_Acme_VX-1(C1)_1.0_en"},
        {"line break in the version", "DisplayVersionValue", QStringLiteral("1.\n0"), "0x1234_Acme_VX-1(C1)_1.0_en"},
        // Dropping a control character must not join dots into a parent reference.
        {"dots around a control character", "DeviceModel", QStringLiteral("a.\x01./b"), "0x1234_Acme_a.b(C1)_1.0_en"},
        {"C1 controls", "DeviceModel", QStringLiteral("VX\u0085-\u009b1"), "0x1234_Acme_VX-1(C1)_1.0_en"},
        {"right-to-left override", "DeviceModel", QStringLiteral("VX-\u202e1"), "0x1234_Acme_VX-1(C1)_1.0_en"},
        {"line separator and isolates", "VendorName", QStringLiteral("\u2066Ac\u2028me\u2069\u200f"),
         "0x1234_Acme_VX-1(C1)_1.0_en"},
        // Printable characters beyond ASCII stay.
        {"no control character", "DeviceModel", QStringLiteral("VX-1\u00e9\u00a0"), "0x1234_Acme_VX-1\u00e9\u00a0(C1)_1.0_en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pProfile = MakeProfile(With(kFullDevice, QString::fromLatin1(c.label), c.value));
        QString name;
        ASSERT_EQ(m_pUtility->MakeDefaultFileName(pProfile.get(), &name), 1);
        EXPECT_EQ(name, QString::fromUtf8(c.expected));
    }
}

// The title is the name between the last slash and the last dot, so "file.x.kvdp" gives "file.x"
// and dots in folder names do not count. A path without a slash gives an empty title, while
// GetFileName returns such a path whole.
TEST_F(QueriesTest, FileTitleAndFileName)
{
    const std::pair<const char*, const char*> titles[] = {
        {"/work/a.b/c.d/file.x.kvdp", "file.x"},
        {"/work/dir.v2/file", "file"},
        {"file.kvdp", ""},
        {"", ""},
    };
    for (const auto& [path, title] : titles) {
        m_pUtility->m_strFilePath = QString::fromUtf8(path);
        // Preset so that the cases expecting an empty title prove that the output is really
        // cleared.
        QString out = QStringLiteral("stale");
        m_pUtility->GetCurrentFileTitle(out);
        EXPECT_EQ(out, QString::fromUtf8(title)) << path;
    }

    QString out;
    CCommonUtility::GetFileName(QStringLiteral("/a/b.c/d.kvdp"), out);
    EXPECT_EQ(out, "d.kvdp");
    CCommonUtility::GetFileName(QStringLiteral("d.kvdp"), out);
    EXPECT_EQ(out, "d.kvdp");
}

// A name matches when its base equals the reference's base or continues it with an underscore and
// at least one more character: "P_x" fits "P", but "P_" and "Px" do not. The base is compared with
// regard to case, the extension without, and a trailing slash on the name is tolerated.
TEST_F(QueriesTest, SameBaseFileName)
{
    struct Case {
        const char* name;
        const char* reference;
        int expected;
    };
    // In the last case the reference's base is "a.c", three characters long, while the name's last
    // dot is at index 1. Its base is just "a", so it is too short to match although the texts
    // begin alike.
    const Case cases[] = {
        {"P_x.kvdp", "P.kvdp", 1},
        {"P.kvdp", "P.kvdp", 1},
        {"P.KVDP", "P.kvdp", 1},
        {"P_.kvdp", "P.kvdp", 0},
        {"Px.kvdp", "P.kvdp", 0},
        {"p_x.kvdp", "P.kvdp", 0},
        {"P_x.kvdpx", "P.kvdp", 0},
        {"P_01_02.kvdp", "P.kvdp", 1},
        {"/out/P_01.kvdp", "/out/P.kvdp", 1},
        {"P_01.kvdp/", "P.kvdp", 1},
        // The dot of a folder name is no extension.
        {"/a.b/P_1", "/a.b/P", 1},
        // The name's last dot lies inside the reference's base.
        {"a.c", "a.c.c", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCommonUtility::IsSameBaseFileName(c.name, c.reference), c.expected) << c.name << " / " << c.reference;
}

// The result is 1 for "gs" followed by a letter, in either case, so "gs1" and "gsdx" fail. It is 2
// for "eds" written wholly in lower or wholly in upper case, and mixed "Eds" gives 0. A bare "eds"
// without a dot still counts, but an extension on a folder does not.
TEST_F(QueriesTest, DeviceDescriptionKindByExtension)
{
    const std::pair<const char*, int> cases[] = {
        {"/x/dev.gsd", 1}, {"/x/dev.GSE", 1}, {"/x/dev.gsg", 1}, {"/x/dev.gs1", 0}, {"/x/dev.gsdx", 0},
        {"/x/dev.eds", 2}, {"/x/dev.EDS", 2}, {"/x/dev.Eds", 0}, {"/x/dev.txt", 0},
        {"/x.eds/dev", 0}, {"eds", 2}, {"", 0},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(CCommonUtility::GetDeviceDescriptionKind(QString::fromUtf8(path)), kind) << path;
}

TEST_F(QueriesTest, InfoPartsAndRowNumbers)
{
    auto pProfile = MakeProfile(kFullDevice);
    CMSF_Profile_SectionInfo* pCommIf = AddSection(*pProfile, SECTIONTYPE_COMM_IF, "IF");
    AddPart(pCommIf, PARTTYPE_COMM_IF_PARAMETER, "Params");
    CMSF_Profile_PartInfo* pFirstInfo = AddPart(pCommIf, PARTTYPE_COMM_IF_INFO, "Info1");
    AddPart(pCommIf, PARTTYPE_COMM_IF_INFO, "Info2");
    // The lookup passes over the parameter part that stands first and returns the first of the two
    // information parts. The file section holds no part of that type and gives null.
    EXPECT_EQ(CCommonUtility::GetCommIfInfoPart(pCommIf), pFirstInfo);
    EXPECT_EQ(CCommonUtility::GetCommIfInfoPart(pProfile->m_arrSections[0]), nullptr);
    EXPECT_EQ(CCommonUtility::GetDeviceInfoPart(pProfile->m_arrSections[1])->m_strLabel, "DeviceInfo");

    // Sets the rows to a value that numbering cannot produce here, so a row that is left out shows
    // up and does not pass by already being 0.
    for (CMSF_Profile_SectionInfo* pSection : pProfile->m_arrSections)
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts)
            for (CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems)
                pElem->m_dwRowNumber = 99;
    CCommonUtility::NumberElementRows(pProfile.get());
    // Part 0 is the replacement part and part 1 the main one. Numbering starts again at 0 in each
    // part: the main part runs from 0 to 5, and the single member of the replacement part is 0 as
    // well.
    const CMSF_Profile_PartInfo* pDeviceInfo = pProfile->m_arrSections[1]->m_arrParts[1];
    ASSERT_EQ(pDeviceInfo->m_arrElems.size(), 6);
    for (qsizetype i = 0; i < pDeviceInfo->m_arrElems.size(); ++i)
        EXPECT_EQ(pDeviceInfo->m_arrElems[i]->m_dwRowNumber, quint32(i));
    EXPECT_EQ(pProfile->m_arrSections[1]->m_arrParts[0]->m_arrElems[0]->m_dwRowNumber, 0u);
}

namespace {

// The fixture profile file with its VendorCode value replaced, in a folder of its own.
class AttachedFilesTest : public QueriesTest
{
protected:
    // Returns the path of the copy. A second call with the same file name overwrites the first
    // copy, which the table tests use to start every case from an unedited file. EXPECT is used
    // because the ASSERT macros need a function that returns void.
    QString WriteFixture(const QString& vendorCode, const QString& fileName = QStringLiteral("device.kvdp"))
    {
        QFile source(QStringLiteral(TALLISKER_TEST_DATA_DIR "/queries/attached.kvdp"));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(source.readAll());
        text.replace(QStringLiteral("<p:item>0x1234</p:item>"), QStringLiteral("<p:item>%1</p:item>").arg(vendorCode));
        const QString path = m_dir.path() + u'/' + fileName;
        QFile target(path);
        EXPECT_TRUE(target.open(QIODevice::WriteOnly));
        // The file is flushed and closed when target goes out of scope at the return, so the
        // caller can read it at once.
        target.write(text.toUtf8());
        return path;
    }

    // Google Test makes a new fixture object for each test, so every test gets an empty folder of
    // its own, removed together with the object.
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(AttachedFilesTest, ReadsTheDeviceInformationOfAProfileFile)
{
    // Without a device model of a suitable kind the object dictionary files would not be
    // collected, and the last check of this test would find an empty list.
    SetDeviceModelKind(16);
    _ST_ATTACHED_FILE_INFO record;
    record.arrObjectDictionaryFiles = {"stale"};
    QString message = QStringLiteral("before");
    ASSERT_EQ(m_pUtility->GetAttachedFileNames(WriteFixture("0x1234"), &record, &message), 1);
    EXPECT_EQ(message, "before");
    // The text is read as hexadecimal because of its prefix: 1*4096 + 2*256 + 3*16 + 4 = 4660. The
    // text itself is kept beside the number, as written.
    EXPECT_EQ(record.dwVendorCode, 4660u);
    EXPECT_EQ(record.strVendorCode, "0x1234");
    EXPECT_EQ(record.strVendorCodeType, "0x01");
    EXPECT_EQ(record.strIconFile, "vx1.ico");
    EXPECT_EQ(record.strGraphicsFile, "");
    // Here the proposed name carries the extension, unlike the result of MakeDefaultFileName,
    // which ends with the language.
    EXPECT_EQ(record.strDefaultFileName, "0x1234_Acme_VX-1_1.0_en.kvdp");
    // Empty values are skipped, labels are found ignoring case.
    EXPECT_EQ(record.arrObjectDictionaryFiles, (QList<QString>{"od1.xml", "od3.xml"}));
}

TEST_F(AttachedFilesTest, ObjectDictionaryFilesOnlyForTheTsnKinds)
{
    const std::pair<int, bool> kinds[] = {{0, false}, {3, false}, {5, false}, {16, true}, {17, true}, {19, true}};
    const QString path = WriteFixture("0x1234");
    for (const auto& [kind, collected] : kinds) {
        m_pUtility->m_arrDeviceModelPlugin.clear();
        // Kind 0 stands for no device model at all: no record is added and the list stays empty.
        if (kind)
            SetDeviceModelKind(kind);
        _ST_ATTACHED_FILE_INFO record;
        record.arrObjectDictionaryFiles = {"stale"};
        QString message;
        ASSERT_EQ(m_pUtility->GetAttachedFileNames(path, &record, &message), 1);
        // Where nothing is collected the list must still be emptied, so the stale entry has to
        // vanish for the other kinds too.
        EXPECT_EQ(record.arrObjectDictionaryFiles.size(), collected ? 2 : 0) << kind;
    }
}

TEST_F(AttachedFilesTest, VendorCodeMustBeAWholeNumber)
{
    const QString error = LoadResourceString(400);
    // The refused cases compare the message with this text, and the message starts out empty. If
    // the string were missing, that comparison would pass without proving anything.
    ASSERT_FALSE(error.isEmpty());
    struct Case {
        const char* text;
        int result;
        quint32 number;
    };
    // The prefix decides the base: "0x" means hexadecimal and a leading 0 octal, so "017" is 1*8 +
    // 7 = 15 and "08" is refused, as 8 is no octal digit. "12AB" lacks the prefix and "0x12G" has
    // a trailing character that does not belong, so neither is read in part.
    const Case cases[] = {
        {"0x1234", 1, 4660}, {"4660", 1, 4660}, {"017", 1, 15}, {"0", 1, 0},
        {"12AB", 0, 0}, {"0x", 0, 0}, {"08", 0, 0}, {"0x12G", 0, 0}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        _ST_ATTACHED_FILE_INFO record;
        record.dwVendorCode = 7;
        record.strVendorCode = QStringLiteral("kept");
        QString message;
        EXPECT_EQ(m_pUtility->GetAttachedFileNames(WriteFixture(c.text), &record, &message), c.result);
        if (c.result) {
            EXPECT_EQ(record.dwVendorCode, c.number);
            EXPECT_EQ(record.strVendorCode, QString::fromUtf8(c.text));
        } else {
            EXPECT_EQ(message, error);
            // A refused code leaves the number and the text of the record as the caller had them.
            EXPECT_EQ(record.dwVendorCode, 7u);
            EXPECT_EQ(record.strVendorCode, "kept");
        }
    }
}

TEST_F(AttachedFilesTest, FailuresAndTheirMessages)
{
    _ST_ATTACHED_FILE_INFO record;
    QString message = QStringLiteral("before");

    // Unreadable files leave the message to the caller.
    EXPECT_EQ(m_pUtility->GetAttachedFileNames(m_dir.path() + "/missing.kvdp", &record, &message), 0);
    EXPECT_EQ(message, "before");
    QFile broken(m_dir.path() + "/broken.kvdp");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<p:profile");
    // Closed before the query so that the unfinished tag is really on disk when it is read.
    broken.close();
    EXPECT_EQ(m_pUtility->GetAttachedFileNames(broken.fileName(), &record, &message), 0);
    EXPECT_EQ(message, "before");

    // A null record or a null message pointer gives 0 as well, even though the file itself can be
    // read.
    EXPECT_EQ(m_pUtility->GetAttachedFileNames(WriteFixture("0x1234"), nullptr, &message), 0);
    EXPECT_EQ(m_pUtility->GetAttachedFileNames(WriteFixture("0x1234"), &record, nullptr), 0);

    // Without its language the file information gives no proposed name.
    QString path = WriteFixture("0x1234");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    text.replace(QStringLiteral("label=\"Language\""), QStringLiteral("label=\"Other\""));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    EXPECT_EQ(m_pUtility->GetAttachedFileNames(path, &record, &message), 0);
    EXPECT_EQ(message, LoadResourceString(403));

    // Without a device section.
    text.replace(QStringLiteral("<p:device "), QStringLiteral("<p:block "));
    // Start and end tag are renamed together, since a mismatch would make the file malformed and
    // lead to the silent failure tested above. The space in the searched start tag keeps it from
    // matching the deviceInfo elements.
    text.replace(QStringLiteral("</p:device>"), QStringLiteral("</p:block>"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    message.clear();
    EXPECT_EQ(m_pUtility->GetAttachedFileNames(path, &record, &message), 0);
    // The language label is still renamed in this text, so the file lacks both the device section
    // and the language. The device information is therefore checked first, and its message is the
    // one given.
    EXPECT_EQ(message, LoadResourceString(400));
}

// The archive reads the members the header reads: of the main device
// information in every DEVICE section, the first of the label (any case)
// whose DATA has text, as the profile file holds only those.
TEST_F(AttachedFilesTest, TakesTheHeaderMembersOfEveryDeviceSection)
{
    // A member's start, to its DATA's first value.
    const auto head = [](const char* label) {
        // Left open on purpose: the replaced text is followed in the file by the closing tags of
        // the original member, which then close this one. An edit can thus put whole members in
        // front and end with an open one.
        return QStringLiteral("<p:deviceInfoMember label=\"%1\"><p:data>").arg(QLatin1String(label));
    };
    const QString codeMember = head("VendorCode") + QStringLiteral("<p:item>0x1234</p:item>");
    const QString iconMember = head("IconFileName") + QStringLiteral("<p:item>vx1.ico</p:item>");
    const QString typeMember = head("VendorCodeType") + QStringLiteral("<p:item>0x01</p:item>");
    const auto member = [](const char* label, const char* value) {
        return QStringLiteral("<p:deviceInfoMember label=\"%1\"><p:data><p:item>%2</p:item></p:data>"
                              "</p:deviceInfoMember>")
            .arg(QLatin1String(label), QLatin1String(value));
    };
    // The fixture's device section moved behind another one.
    const QString deviceStart = QStringLiteral("<p:device label=\"Device\">");
    struct Case {
        const char* what;
        QList<std::pair<QString, QString>> edits;
        const char* vendorCode;
        const char* icon;
        const char* graphics = "";
        const char* codeType = "0x01";
    };
    // In the third case the first VendorCode, VendorCodeType and IconFileName are empty, and the
    // twins that follow, spelled in another case, supply 0x4321, 0x02 and twin.ico. In the fourth
    // the second section supplies code, icon and graphics, while the code type stays 0x01 from the
    // first: each member is searched for on its own, not section by section.
    const Case cases[] = {
        {"an empty DEVICE section first",
         {{deviceStart, QStringLiteral("<p:device label=\"Empty\"/>") + deviceStart}}, "0x1234", "vx1.ico"},
        {"a DEVICE section with only a replacement part first",
         {{deviceStart, QStringLiteral("<p:device label=\"Spare\"><p:deviceInfo label=\"DeviceInfoReplace\">")
                            + member("VendorCode", "0x7777") + QStringLiteral("</p:deviceInfo></p:device>")
                            + deviceStart}},
         "0x1234", "vx1.ico"},
        {"empty first values, twins with text after them",
         {{codeMember, head("VendorCode") + QStringLiteral("<p:item/>")},
          {typeMember, head("VendorCodeType") + QStringLiteral("<p:item/>")},
          {iconMember, member("IconFileName", "") + member("vendorcode", "0x4321") + member("VENDORCODETYPE", "0x02")
                           + head("iconfilename") + QStringLiteral("<p:item>twin.ico</p:item>")}},
         "0x4321", "twin.ico", "", "0x02"},
        {"empty in the first DEVICE section, with text in a second",
         {{codeMember, head("VendorCode") + QStringLiteral("<p:item/>")},
          {iconMember, head("IconFileName") + QStringLiteral("<p:item/>")},
          {QStringLiteral("<p:commIf label=\"IF1\">"),
           QStringLiteral("<p:device label=\"Second\"><p:deviceInfo label=\"Info2\">") + member("VendorCode", "0x5678")
               + member("IconFileName", "second.ico") + member("GraphicsFileName", "second.png")
               + QStringLiteral("</p:deviceInfo></p:device>") + QStringLiteral("<p:commIf label=\"IF1\">")}},
         "0x5678", "second.ico", "second.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteFixture(QStringLiteral("0x1234"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        for (const auto& [from, to] : c.edits) {
            // Makes sure that an edit does exactly one replacement. If the stored profile were
            // reworded, the edit would otherwise do nothing and the case would test the unchanged
            // file.
            ASSERT_EQ(text.count(from), 1) << from.toStdString();
            text.replace(from, to);
        }
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();

        _ST_ATTACHED_FILE_INFO record;
        QString message = QStringLiteral("before");
        // Records the failure and goes on, so the remaining cases still run; an ASSERT would leave
        // the whole test.
        if (m_pUtility->GetAttachedFileNames(path, &record, &message) != 1) {
            ADD_FAILURE() << "refused: " << message.toStdString();
            continue;
        }
        EXPECT_EQ(record.strVendorCode, c.vendorCode);
        EXPECT_EQ(record.dwVendorCode, quint32(QString::fromLatin1(c.vendorCode).toUInt(nullptr, 0)));
        EXPECT_EQ(record.strVendorCodeType, c.codeType);
        EXPECT_EQ(record.strIconFile, c.icon);
        EXPECT_EQ(record.strGraphicsFile, c.graphics);
        // Only the code at the front varies. Vendor, model, version and language stay those of the
        // fixture, even where the code comes from a second device section.
        EXPECT_EQ(record.strDefaultFileName, QString::fromUtf8(c.vendorCode) + "_Acme_VX-1_1.0_en.kvdp");
    }
}

// The query reads only the file, device and interface information: what
// stands elsewhere in the file changes nothing, yet the file is still read
// to its end and refused when broken anywhere.
TEST_F(AttachedFilesTest, OnlyTheInformationPartsCount)
{
    SetDeviceModelKind(16);
    // Two members with the same label, one in the parameter part and one in the information part.
    // Of these only od9.xml may be collected; hidden.xml in the list would mean that the part type
    // is ignored.
    const QString ifBlock = QStringLiteral("<p:commIf label=\"IF9\"><p:commIfParameter label=\"P\">"
                                           "<p:commIfParameterMember label=\"ObjectDictionaryFileName\"><p:data>"
                                           "<p:item>hidden.xml</p:item></p:data></p:commIfParameterMember>"
                                           "</p:commIfParameter><p:commIfInfo label=\"IF9Info\">"
                                           "<p:commIfInfoMember label=\"ObjectDictionaryFileName\"><p:data>"
                                           "<p:item>od9.xml</p:item></p:data></p:commIfInfoMember></p:commIfInfo>"
                                           "</p:commIf>");
    struct Case {
        const char* what;
        QString from;
        QString to;
        int result;
        const char* vendorCode;
        QList<QString> dictionaries;
    };
    const QString end = QStringLiteral("</p:profile>");
    const QList<QString> usual{"od1.xml", "od3.xml"};
    // The broken case leaves two elements open before the closing root tag, behind everything the
    // query needs, and must still be refused. The entity case must yield the expanded text 0x4321,
    // not an empty value or the bare reference.
    const Case cases[] = {
        {"device information in a block section before the device",
         QStringLiteral("<p:device "),
         QStringLiteral("<p:block label=\"B\"><p:deviceInfo label=\"DeviceInfo\"><p:deviceInfoMember label=\"VendorCode\">"
                        "<p:data><p:item>0x5555</p:item></p:data></p:deviceInfoMember></p:deviceInfo></p:block>"
                        "<p:device "),
         1, "0x1234", usual},
        {"a member of another part before the information",
         QStringLiteral("<p:deviceInfo label=\"DeviceInfoReplace\">"),
         QStringLiteral("<p:blockParameter label=\"X\"><p:blockParameterMember label=\"VendorCode\"><p:data>"
                        "<p:item>0x7777</p:item></p:data></p:blockParameterMember></p:blockParameter>"
                        "<p:deviceInfo label=\"DeviceInfoReplace\">"),
         1, "0x1234", usual},
        {"an interface whose other part names a file", end, ifBlock + end, 1, "0x1234",
         {"od1.xml", "od3.xml", "od9.xml"}},
        {"broken after the last section", end, QStringLiteral("<p:block label=\"B\"><p:x>") + end, 0, "", {}},
        {"the vendor code from an entity", QStringLiteral("<p:item>0x1234</p:item>"),
         QStringLiteral("<p:item>&vc;</p:item>"), 1, "0x4321", usual},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = WriteFixture(QStringLiteral("0x1234"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        text.replace(c.from, c.to);
        // The entity has to be declared for the reference to resolve, and a document type
        // declaration must stand before the root element.
        if (text.contains(QLatin1String("&vc;")))
            text.replace(QStringLiteral("<p:profile "), QStringLiteral("<!DOCTYPE p:profile [<!ENTITY vc '0x4321'>]>"
                                                                      "<p:profile "));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();

        _ST_ATTACHED_FILE_INFO record;
        QString message = QStringLiteral("before");
        ASSERT_EQ(m_pUtility->GetAttachedFileNames(path, &record, &message), c.result);
        // Holds for both outcomes: success leaves the message alone, and so does a file that
        // cannot be parsed.
        EXPECT_EQ(message, "before");
        if (!c.result)
            continue;
        EXPECT_EQ(record.strVendorCode, c.vendorCode);
        EXPECT_EQ(record.strIconFile, "vx1.ico");
        EXPECT_EQ(record.strDefaultFileName, QString::fromUtf8(c.vendorCode) + "_Acme_VX-1_1.0_en.kvdp");
        EXPECT_EQ(record.arrObjectDictionaryFiles, c.dictionaries);
    }
}

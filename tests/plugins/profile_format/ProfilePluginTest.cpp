// The profile-format plug-in as the program meets it: the built KVD+_4.0
// library from the program folder, bound by its three ordinals.

#include "model/ProfileModel.h"
#include "model/ProfileNamespace.h"
#include "platform/PluginLibrary.h"
#include "plugin_api/PluginExports.h"
#include "plugin_api/ProfilePlugin.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>

#include <memory>
#include <ostream>
#include <vector>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The directory macro has to expand to a string literal, since the path is put together by joining
// adjacent literals at compile time.
constexpr const char* kPluginPath = TALLISKER_PROGRAM_DIR "/PublicPlugin/KVD+_4.0.so";

// Loads the plug-in for every test and drives it only through its three exports and the service
// object they hand out. The mode is state of the library rather than of that object, which is why
// each test has to start from a mode it knows.
class ProfilePluginTest : public ::testing::Test
{
protected:
    // As the program does after every load: a library released by an earlier
    // test may have stayed mapped with the mode that test gave it.
    void SetUp() override
    {
        // A failed ASSERT only leaves the function it stands in. Without this wrapper SetUp would
        // go on after a failed load and call SetMode through a null pointer.
        ASSERT_NO_FATAL_FAILURE(LoadLibrary());
        m_pPlugin->SetMode(0);
    }

    // gtest calls this even when SetUp failed, so either step may find nothing to release.
    void TearDown() override
    {
        // The service object has to go while the code that deletes it is still loaded, hence
        // before the library is released.
        if (m_pfnDeleteInstance)
            m_pfnDeleteInstance();
        // From here on the function pointers and m_pPlugin must not be used, as what they point to
        // belongs to the library.
        m_pLibrary.reset();
    }

    // Binds the exports by number: 1 gives the category, 2 the service object and 3 deletes it. It
    // stands apart from SetUp so that the first load test can use it without setting a mode.
    void LoadLibrary()
    {
        m_pLibrary = CPluginLibrary::Load(QString::fromUtf8(kPluginPath));
        ASSERT_NE(m_pLibrary, nullptr) << kPluginPath;
        // The casts take the signatures on trust, so the PFN types must match what the library
        // exports under these numbers; nothing checks this at run time.
        m_pfnCategory = reinterpret_cast<PFN_GetProfilePluginCategory>(m_pLibrary->Resolve(1));
        m_pfnGetInstance = reinterpret_cast<PFN_GetInstance>(m_pLibrary->Resolve(2));
        m_pfnDeleteInstance = reinterpret_cast<PFN_DeleteInstance>(m_pLibrary->Resolve(3));
        ASSERT_TRUE(m_pfnCategory && m_pfnGetInstance && m_pfnDeleteInstance);
        // The export returns an untyped pointer. The cast back is valid only because the library
        // hands out the address of its IProfilePlugin itself.
        m_pPlugin = static_cast<IProfilePlugin*>(m_pfnGetInstance());
        ASSERT_NE(m_pPlugin, nullptr);
    }

    // The plug-in fills an array of exactly two strings: the project extension first, then the
    // profile extension.
    QStringList Extensions()
    {
        QString pair[2];
        m_pPlugin->GetExtensions(pair);
        return {pair[0], pair[1]};
    }

    // The plug-in builds the file and device rows in one call, so both lists have to be passed
    // even when only one is wanted. The same goes for DeviceRows().
    CElemInfoArray FileRows()
    {
        CElemInfoArray fileRows, deviceRows;
        m_pPlugin->BuildNewProfileItems(&fileRows, &deviceRows);
        return fileRows;
    }

    CElemInfoArray DeviceRows()
    {
        CElemInfoArray fileRows, deviceRows;
        m_pPlugin->BuildNewProfileItems(&fileRows, &deviceRows);
        return deviceRows;
    }

    // Owns the loaded library. The pointers below lead into it and are not owned here.
    std::unique_ptr<CPluginLibrary> m_pLibrary;
    PFN_GetProfilePluginCategory m_pfnCategory = nullptr;
    PFN_GetInstance m_pfnGetInstance = nullptr;
    PFN_DeleteInstance m_pfnDeleteInstance = nullptr;
    // Valid until the delete export is called, after which it has to be fetched again.
    IProfilePlugin* m_pPlugin = nullptr;
};

// Names the element type, so that plain integers in the case tables become a quint32 list.
QList<quint32> Types(std::initializer_list<quint32> types)
{
    return QList<quint32>(types);
}

// A type list as a plain sequence to compare. Qt 6.4's QList == hands
// memcmp a null pointer when one of two empty lists kept its buffer (as
// clear() leaves the list the plug-in fills) and the other never had one.
std::vector<quint32> Sequence(const QList<quint32>& list)
{
    return {list.begin(), list.end()};
}

// ---- Library frame ---------------------------------------------------------

TEST_F(ProfilePluginTest, ExportsCategoryAndIdentity)
{
    // The category is what tells the program which kind of plug-in this is, and it comes back as
    // text, not as a number.
    EXPECT_EQ(m_pfnCategory(), "ProfilePlugin");

    _ST_CT_PLUGININFO info;
    // The structure is filled with old values first, to show that GetPluginInfo overwrites the
    // fields and empties the string list instead of adding to it.
    info.nVersion = 7;
    info.strName = "old";
    info.vecStrings = {"a", "b"};
    m_pPlugin->SetMode(16);
    m_pPlugin->GetPluginInfo(&info);
    // The version carries 4 in its high word and 3 in its low word, which agrees with the 4.3 in
    // the name. Both version fields and both names have to be changed together.
    EXPECT_EQ(info.nVersion, 0x40003);
    EXPECT_EQ(info.strName, "KVD+[4.3]");
    EXPECT_EQ(info.nVersion2, 0x40003);
    EXPECT_EQ(info.strDisplayName, "KVD+[4.3]");
    EXPECT_TRUE(info.vecStrings.empty());
    EXPECT_EQ(info.nKind, 18);
    EXPECT_EQ(m_pPlugin->IsEnabled(), 1);
}

// At most one service object exists at a time, and asking again returns the same one. Deleting it
// does not reset the mode.
TEST_F(ProfilePluginTest, OneServiceObjectAndTheModeOutlivesIt)
{
    EXPECT_EQ(m_pfnGetInstance(), static_cast<void*>(m_pPlugin));

    // Mode 4 is used because its extensions differ from those of mode 0, so a mode that was lost
    // would show in the answer below.
    m_pPlugin->SetMode(4);
    // m_pPlugin dangles from here until it is fetched again below.
    m_pfnDeleteInstance();
    m_pfnDeleteInstance();  // no object: nothing happens

    // Stored in the member, so that Extensions() and TearDown work with the new object.
    m_pPlugin = static_cast<IProfilePlugin*>(m_pfnGetInstance());
    ASSERT_NE(m_pPlugin, nullptr);
    EXPECT_EQ(Extensions(), QStringList({"rxmproj", "rxm"}));
    EXPECT_EQ(m_pfnGetInstance(), static_cast<void*>(m_pPlugin));
}

// The library as it comes, without the mode the other tests give it first.
class ProfilePluginFirstLoadTest : public ProfilePluginTest
{
protected:
    // Replaces the base SetUp on purpose without calling it, because that would set mode 0 and
    // hide the state in which the library arrives.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(LoadLibrary()); }
};

// In a process of its own (the test program run again for this test alone):
// a library that earlier tests used may stay mapped after its release, with
// the mode they gave it, so only a first load is known to be fresh.
TEST_F(ProfilePluginFirstLoadTest, AFirstLoadAnswersInModeZero)
{
    // In this style the child process starts the test program anew and loads the library itself.
    // The default style only forks, and the child would inherit whatever the parent has mapped.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs in the child, where a failed EXPECT would not reach the parent, so the outcome is
    // passed on as the exit code.
    const auto answerFirst = [this] {
        // The stale entry has to disappear: mode 0 has no menu entries, and the plug-in must still
        // clear the list.
        CAddMenuInfoArray menu{{1, 2, "stale"}};
        m_pPlugin->GetAddMenuInfo(&menu);
        const bool bFresh = Extensions() == QStringList({"kvdproj", "kvdp"}) && menu.isEmpty();
        // Ends the child at once, without destructors or exit handlers, so that nothing in a
        // shutdown can change the code.
        std::_Exit(bFresh ? 0 : 1);
    };
    // Only the child evaluates the call. The parent waits and compares the exit code, and its own
    // library plays no part in the result.
    EXPECT_EXIT(answerFirst(), ::testing::ExitedWithCode(0), "");
}

// ---- What each mode selects -----------------------------------------------

struct ModeCase {
    // Passed to SetMode before any of the answers below is asked for.
    int mode;
    const char* projectExt;
    const char* profileExt;
    const char* ns;
    // The three schema fields are the answers for the extensions kvdp, rxm and hwlp. An empty
    // string means that the mode has no schema for that extension.
    const char* schemaKvdp;
    const char* schemaRxm;
    const char* schemaHwlp;
    // Label and value of the last of the seven file rows, the only file row that depends on the
    // mode.
    const char* fileVersionLabel;
    const char* fileVersionData;
    // 28 rows are common to the modes; 17 and 19 add one, and 16 adds eleven, which gives 29 and
    // 39.
    int deviceRows;
    // Data type of the Version row of the device information. It is empty in most modes, which
    // leaves the type open.
    const char* deviceVersionType;
    int menuEntries;
};

// Modes 4 and 6 select the second family, with its own extensions, namespace, schema and version
// row. The other modes share the first family and differ in the hwlp schema, the device rows and
// the menu.
const ModeCase kModeCases[] = {
    {0, "kvdproj", "kvdp", PROFILE_NAMESPACE_MAIN, "KVDPSchema.xsd", "", "", "VortanFamilyProfileVersion", "4.0", 28, "", 0},
    {3, "kvdproj", "kvdp", PROFILE_NAMESPACE_MAIN, "KVDPSchema.xsd", "", "", "VortanFamilyProfileVersion", "4.0", 28, "", 1},
    {5, "kvdproj", "kvdp", PROFILE_NAMESPACE_MAIN, "KVDPSchema.xsd", "", "", "VortanFamilyProfileVersion", "4.0", 28, "", 1},
    {7, "kvdproj", "kvdp", PROFILE_NAMESPACE_MAIN, "KVDPSchema.xsd", "", "rXMSchema.xsd", "VortanFamilyProfileVersion", "4.0", 28, "WORD", 1},
    {4, "rxmproj", "rxm", PROFILE_NAMESPACE_SECOND, "", "rXMSchema.xsd", "", "ProfileSpecVersion", "2.2", 28, "", 1},
    {6, "rxmproj", "rxm", PROFILE_NAMESPACE_SECOND, "", "rXMSchema.xsd", "", "ProfileSpecVersion", "2.2", 28, "", 1},
    {16, "kvdproj", "kvdp", PROFILE_NAMESPACE_MAIN, "KVDPSchema.xsd", "", "", "VortanFamilyProfileVersion", "4.0", 39, "UINT16", 4},
    {17, "kvdproj", "kvdp", PROFILE_NAMESPACE_MAIN, "KVDPSchema.xsd", "", "", "VortanFamilyProfileVersion", "4.0", 29, "", 0},
    {19, "kvdproj", "kvdp", PROFILE_NAMESPACE_MAIN, "KVDPSchema.xsd", "", "", "VortanFamilyProfileVersion", "4.0", 29, "", 3},
    // Unlisted modes answer like 0.
    {1, "kvdproj", "kvdp", PROFILE_NAMESPACE_MAIN, "KVDPSchema.xsd", "", "", "VortanFamilyProfileVersion", "4.0", 28, "", 0},
    {18, "kvdproj", "kvdp", PROFILE_NAMESPACE_MAIN, "KVDPSchema.xsd", "", "", "VortanFamilyProfileVersion", "4.0", 28, "", 0},
    {-1, "kvdproj", "kvdp", PROFILE_NAMESPACE_MAIN, "KVDPSchema.xsd", "", "", "VortanFamilyProfileVersion", "4.0", 28, "", 0},
};

// Goes through the modes with one service object, so it also shows that SetMode leaves nothing
// behind: mode 0's unlisted twins come last, after modes that set much more.
TEST_F(ProfilePluginTest, EachModeSelectsItsAnswers)
{
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.mode);
        m_pPlugin->SetMode(c.mode);
        EXPECT_EQ(Extensions(), QStringList({c.projectExt, c.profileExt}));
        EXPECT_EQ(m_pPlugin->GetNamespace(), c.ns);
        EXPECT_EQ(m_pPlugin->GetSchemaFileName("kvdp"), c.schemaKvdp);
        EXPECT_EQ(m_pPlugin->GetSchemaFileName("rxm"), c.schemaRxm);
        EXPECT_EQ(m_pPlugin->GetSchemaFileName("hwlp"), c.schemaHwlp);
        // The project extension has no schema in any of these modes, unlike the profile extension.
        EXPECT_EQ(m_pPlugin->GetSchemaFileName("kvdproj"), "");

        const CElemInfoArray fileRows = FileRows();
        // The row at index 6 is read next, so a short list must stop the test. The same holds for
        // the device rows below.
        ASSERT_EQ(fileRows.size(), 7);
        EXPECT_EQ(fileRows[6].strLabel, c.fileVersionLabel);
        EXPECT_EQ(fileRows[6].vecData, std::vector<QString>{c.fileVersionData});

        const CElemInfoArray deviceRows = DeviceRows();
        ASSERT_EQ(deviceRows.size(), c.deviceRows);
        EXPECT_EQ(deviceRows[6].strLabel, "Version");
        EXPECT_EQ(deviceRows[6].strDatatype, c.deviceVersionType);

        CAddMenuInfoArray menu;
        m_pPlugin->GetAddMenuInfo(&menu);
        EXPECT_EQ(menu.size(), c.menuEntries);
        // The list of data types does not depend on the mode, so one literal is compared in every
        // round. It begins and ends with a separator.
        EXPECT_EQ(m_pPlugin->GetDatatypeList(),
                  "|BOOL|BYTE|WORD|DWORD|BIT_STRING?|INT8|INT16|INT32|INT?|UINT8|UINT16|UINT32|UINT?"
                  "|BCD8|BCD16|BCD32|BCD?|REAL|LREAL|STRING(?)|STRING_U(?)|STRUCT ?|");
    }
}

// The extension is compared without regard to case, but has to be given bare: a leading dot or an
// empty string finds no schema.
TEST_F(ProfilePluginTest, SchemaNamesIgnoreTheExtensionsCase)
{
    EXPECT_EQ(m_pPlugin->GetSchemaFileName("KVDP"), "KVDPSchema.xsd");
    EXPECT_EQ(m_pPlugin->GetSchemaFileName("kVdP"), "KVDPSchema.xsd");
    EXPECT_EQ(m_pPlugin->GetSchemaFileName(".kvdp"), "");
    EXPECT_EQ(m_pPlugin->GetSchemaFileName(""), "");
    // Mode 7 is the only listed mode that knows hwlp, and it answers with the same schema file
    // that modes 4 and 6 use for rxm.
    m_pPlugin->SetMode(7);
    EXPECT_EQ(m_pPlugin->GetSchemaFileName("HWLP"), "rXMSchema.xsd");
    m_pPlugin->SetMode(4);
    EXPECT_EQ(m_pPlugin->GetSchemaFileName("RXM"), "rXMSchema.xsd");
    // Sharing a schema file does not make the extensions interchangeable: mode 4 uses that file
    // for rxm and still has no answer for hwlp.
    EXPECT_EQ(m_pPlugin->GetSchemaFileName("hwlp"), "");
}

// Compares position, command and caption of each entry, in order.
TEST_F(ProfilePluginTest, AddOnMenusOfTheModes)
{
    auto menuOf = [&](int mode) {
        m_pPlugin->SetMode(mode);
        // A stale entry goes in each time. If the plug-in added to the list or left it alone, "9 9
        // stale" would show up in the result.
        CAddMenuInfoArray menu{{9, 9, "stale"}};
        m_pPlugin->GetAddMenuInfo(&menu);
        QStringList rows;
        for (const auto& entry : menu)
            rows << QString("%1 %2 %3").arg(entry.nMenuPos).arg(entry.nCommandId).arg(entry.strCaption);
        return rows;
    };
    EXPECT_EQ(menuOf(0), QStringList());
    EXPECT_EQ(menuOf(17), QStringList());
    EXPECT_EQ(menuOf(3), QStringList({"1407 1408 Import External Data (&D)"}));
    EXPECT_EQ(menuOf(7), QStringList({"1407 1408 Import External Data (&D)"}));
    EXPECT_EQ(menuOf(6), QStringList({"1406 32807 Export (No Check) (&P)"}));
    // The entry with command -1 comes first and the one with command 0 last, and the last repeats
    // the caption of the entry before it.
    EXPECT_EQ(menuOf(16), QStringList({"1601 -1 Part/element batch creation (&P)",
                                       "1601 32827 Parameter information (&P)",
                                       "1601 32828 Command information (&C)",
                                       "1601 0 Command information (&C)"}));
    // Mode 19 has no command entry, so the closing entry repeats the parameter caption here, where
    // mode 16 repeats the command caption.
    EXPECT_EQ(menuOf(19), QStringList({"1601 -1 Part/element batch creation (&P)",
                                       "1601 32827 Parameter information (&P)",
                                       "1601 0 Parameter information (&P)"}));
}

// ---- Member columns and addable parts -------------------------------------

TEST_F(ProfilePluginTest, MemberColumnsOfEachPartType)
{
    // The five information parts share one set of columns, so a column added to one of them has to
    // be added to the others too, or this list has to be split.
    const QList<quint32> info = Types({1, 2, 3, 4, 5, 6, 56});
    const struct {
        int partType;
        QList<quint32> members;
    } cases[] = {
        {PARTTYPE_FILE_INFO, info},
        {PARTTYPE_DEVICE_INFO, info},
        {PARTTYPE_BLOCK_INFO, info},
        {PARTTYPE_COMM_IF_INFO, info},
        {PARTTYPE_DEVICE_INFO_REPLACE, info},
        {PARTTYPE_BLOCK_INPUT, Types({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 14, 55, 56})},
        {PARTTYPE_BLOCK_OUTPUT, Types({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 14, 55, 56})},
        {PARTTYPE_BLOCK_PARAMETER, Types({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 14, 15, 55, 56})},
        {PARTTYPE_BLOCK_COMMAND, Types({1, 2, 3, 4, 16, 55, 56})},
        {PARTTYPE_COMM_IF_INPUT, Types({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 19, 55, 56})},
        {PARTTYPE_COMM_IF_OUTPUT, Types({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 19, 55, 56})},
        {PARTTYPE_COMM_IF_PARAMETER, Types({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 19, 55, 56})},
        {PARTTYPE_COMM_IF_COMMAND, Types({1, 2, 3, 4, 16, 19, 55, 56})},
        {PARTTYPE_METHOD, Types({1, 2, 3, 4, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 46, 36, 55, 56})},
        {PARTTYPE_MESSAGE, Types({1, 2, 3, 4, 21, 46, 37, 47, 40, 41, 48, 43, 44, 49, 45, 55, 56})},
        {PARTTYPE_STRUCT, Types({1, 2, 3, 4, 5, 7, 8, 9, 10, 17, 19, 55, 56})},
        {PARTTYPE_ENUM, Types({1, 2, 3, 4, 18, 51, 153, 154, 56})},
        {PARTTYPE_COMMAND_ARGUMENT, Types({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 19, 55, 56})},
        {PARTTYPE_SELECT, {}},
        {PARTTYPE_CONDITION, {}},
        {0, {}},
        {21, {}},
        {-1, {}},
    };
    // The columns do not depend on the mode, so the same table has to hold in the three modes
    // tried here.
    for (int mode : {0, 4, 16}) {
        m_pPlugin->SetMode(mode);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " part type " << c.partType);
            // Prefilled, so that an unknown part type must lead to an emptied list and not just to
            // an untouched one.
            QList<quint32> members = Types({99, 98});
            m_pPlugin->GetPartMembers(c.partType, members);
            // The order counts as well as the content. It is not numeric everywhere: for methods
            // 46 stands between 33 and 36.
            EXPECT_EQ(Sequence(members), Sequence(c.members));
        }
    }
}

TEST_F(ProfilePluginTest, AddablePartsOfEachSectionType)
{
    // Only the two section types with parts of their own offer any. The file and device sections,
    // and numbers that are no section type, offer none.
    const struct {
        int sectionType;
        QList<quint32> parts;
    } cases[] = {
        {SECTIONTYPE_COMM_IF, Types({9, 10, 11, 12, 13, 14, 15, 16, 18})},
        {SECTIONTYPE_BLOCK, Types({4, 5, 6, 7, 15, 16, 18, 19})},
        {SECTIONTYPE_FILE, {}},
        {SECTIONTYPE_DEVICE, {}},
        {0, {}},
        {5, {}},
        {-3, {}},
    };
    for (int mode : {0, 4, 19}) {
        m_pPlugin->SetMode(mode);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " section type " << c.sectionType);
            // Prefilled for the same reason as the member lists: the answer has to replace what
            // was there.
            QList<quint32> parts = Types({99});
            m_pPlugin->GetAddableParts(c.sectionType, parts, 1);
            EXPECT_EQ(Sequence(parts), Sequence(c.parts));
        }
    }
}

// ---- Deletable members ----------------------------------------------------

// A profile that grows one section, part and member per request.
struct MemberFactory {
    // Holds the sections made so far, so it has to outlive the members that were handed out.
    CMSF_Profile_ProfileData profile;

    // Returns a member that hangs in a part of the given type inside a section of the given type.
    // IsElementDeletable gets only the member and has to climb from there, so the links made by
    // the Add calls are what the test depends on.
    CMSF_Profile_ElemInfo* Member(quint32 sectionType, quint32 partType, const QString& label)
    {
        // A new section for every request, so members of different cases never share a part and
        // duplicate labels cannot meet.
        auto* pSection = new CMSF_Profile_SectionInfo;
        pSection->m_dwSectionType = sectionType;
        profile.AddSection(pSection);
        auto* pPart = new CMSF_Profile_PartInfo;
        pPart->m_dwPartType = partType;
        pSection->AddPart(pPart);
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = label;
        pPart->AddElem(pElem);
        return pElem;
    }
};

// A member is fixed only if section type, part type and label agree, and for the version member of
// the file information also the mode. Anything else may be deleted.
TEST_F(ProfilePluginTest, FixedMembersOfTheInfoPartsCannotBeDeleted)
{
    // The file version label that is fixed is ProfileSpecVersion in modes 0, 1 and 4, and
    // VortanFamilyProfileVersion in 3, 5, 7, 16, 17 and 19. The label that is not fixed in a mode
    // counts as an ordinary member there.
    const struct {
        int mode;
        quint32 sectionType;
        quint32 partType;
        const char* label;
        // 1 if the member may be deleted, 0 if it has to stay.
        int deletable;
    } cases[] = {
        {0, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "CreateDate", 0},
        {0, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "CREATETIME", 0},
        {0, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "moddate", 0},
        {0, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "ModTime", 0},
        {0, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "Language", 0},
        {0, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "FileVersion", 0},
        {0, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "Comment", 1},
        // The version member that is fixed depends on the mode.
        {0, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "profilespecversion", 0},
        {0, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "VortanFamilyProfileVersion", 1},
        {1, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "ProfileSpecVersion", 0},
        {4, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "ProfileSpecVersion", 0},
        {6, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "VortanFamilyProfileVersion", 1},
        {3, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "VortanFamilyProfileVersion", 0},
        {5, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "VortanFamilyProfileVersion", 0},
        {7, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "VortanFamilyProfileVersion", 0},
        {16, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "profilespecversion", 1},
        {16, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "vortanfamilyprofileversion", 0},
        {17, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "VortanFamilyProfileVersion", 0},
        {19, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, "ProfileSpecVersion", 1},
        {0, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "VendorName", 0},
        {0, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "vendorcode", 0},
        {0, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "DeviceModel", 0},
        {0, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "Version", 0},
        {0, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "VersionDisplayFlg", 0},
        {0, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "VersionPolicyType", 0},
        {0, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "ProductID", 1},
        {0, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "CreateDate", 1},
        {0, SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO, "VendorName", 0},
        {0, SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO, "VendorCode", 0},
        {0, SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO, "VERSION", 0},
        {0, SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO, "DeviceModel", 1},
        {0, SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO, "CommIFTypeID", 1},
        {0, SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO, "VendorName", 0},
        {0, SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO, "VendorCode", 0},
        {0, SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO, "commiftypeid", 0},
        {0, SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO, "Version", 0},
        {0, SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO, "DeviceModel", 1},
        // An info part in a section of another type holds no fixed members.
        {0, SECTIONTYPE_DEVICE, PARTTYPE_FILE_INFO, "CreateDate", 1},
        {0, SECTIONTYPE_BLOCK, PARTTYPE_COMM_IF_INFO, "VendorName", 1},
        {0, SECTIONTYPE_COMM_IF, PARTTYPE_BLOCK_INFO, "Version", 1},
        {0, SECTIONTYPE_FILE, PARTTYPE_DEVICE_INFO_REPLACE, "VendorName", 1},
        {0, SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_PARAMETER, "VendorName", 1},
        // Only ASCII letters fold: a long s is not an s.
        {0, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, "Ver\u017Fion", 1},
    };
    // Declared outside the loop, so the members stay valid while the cases run.
    MemberFactory factory;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " section " << c.sectionType << " part "
                                        << c.partType << " " << c.label);
        m_pPlugin->SetMode(c.mode);
        // The labels are UTF-8, which matters for the last case: its long s is one character
        // outside ASCII. Full Unicode folding would turn it into an s and make the label match
        // Version.
        EXPECT_EQ(m_pPlugin->IsElementDeletable(factory.Member(c.sectionType, c.partType, QString::fromUtf8(c.label))),
                  c.deletable);
    }
}

// Without the part or the section there is no telling that a member is a fixed one, so it may be
// deleted. Null is the exception and answers 0.
TEST_F(ProfilePluginTest, DeletableWithoutPartOrSectionAndNotForNull)
{
    EXPECT_EQ(m_pPlugin->IsElementDeletable(nullptr), 0);

    // VendorName is fixed in device information, yet here it has no part at all, so the label
    // alone must not decide.
    CMSF_Profile_ElemInfo loose;
    loose.m_strLabel = "VendorName";
    EXPECT_EQ(m_pPlugin->IsElementDeletable(&loose), 1);

    // One step further: the part has the right type but stands in no section, so the climb ends
    // there, and it must end without following a null pointer.
    CMSF_Profile_PartInfo part;
    part.m_dwPartType = PARTTYPE_DEVICE_INFO;
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = "VendorName";
    part.AddElem(pElem);
    EXPECT_EQ(m_pPlugin->IsElementDeletable(pElem), 1);
}

// ---- Label rules ----------------------------------------------------------

TEST_F(ProfilePluginTest, LabelRules)
{
    // Unusual but free labels stand beside the refused ones. RESULT alone is free, while CONDITION
    // and COMMENT are taken even without a number. A number counts only if it starts with 1 to 9,
    // so CONDITION0 and CONDITION01 are free.
    const struct {
        const char* label;  // UTF-8
        // 0 accepts the label, 2 means a forbidden character, 3 a leading digit and 4 a reserved
        // word. The first rule that fails decides: "1-A" breaks two rules and gives 2.
        int code;
    } cases[] = {
        {"", 0},
        {"A_1", 0},
        {"_", 0},
        {"A-1", 2},
        {"A B", 2},
        {"A\u3000B", 2},
        {"\u3000", 2},
        {"1A", 3},
        {"9", 3},
        {"\uFF11A", 0},  // a full-width digit is not a digit here
        {"label", 4},
        {"LABEL2", 4},
        {"Err_Type", 4},
        {"comm_if", 4},
        {"NA", 4},
        {"LABEL3", 0},
        {"FILES", 0},
        {"\uFF2C\uFF21\uFF22\uFF25\uFF2C", 0},  // full-width LABEL
        {"BLOC\u212A", 0},                        // Kelvin sign, not a K
        // Numbered item names.
        {"condition33", 4},
        {"CONDITION", 4},
        {"CONDITION1", 4},
        {"CONDITION99999999999999999999", 4},
        {"CONDITION0", 0},
        {"CONDITION01", 0},
        {"CONDITIONX", 0},
        {"CONDITION\uFF11", 0},
        {"result32", 4},
        {"RESULT", 0},
        {"RESULT-1", 2},
        {"Comment7", 4},
        {"COMMENT", 4},
        {"COMMENT0", 0},
        {"COMMENTX", 0},
        {"XCONDITION1", 0},
        // Rules are tested in order: forbidden character before digit before reserved word.
        {"1-A", 2},
        {"CONDITION 1", 2},
    };
    // The label with twenty nines is among these cases because its number does not fit into 64
    // bits. It must still be refused, so the digits cannot be judged by a conversion that fails on
    // overflow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The table holds UTF-8, so that full-width and other non-ASCII characters arrive as
        // single characters and not as bytes.
        const QString label = QString::fromUtf8(c.label);
        EXPECT_EQ(m_pPlugin->CheckLabelName(label, 0), c.code);
        // The second argument makes no difference to these results: 0 and 2 give the same code for
        // every label here.
        EXPECT_EQ(m_pPlugin->CheckLabelName(label, 2), c.code);
    }
}

TEST_F(ProfilePluginTest, EveryAsciiPunctuationButTheUnderscoreIsForbidden)
{
    // Covers the printable ASCII characters from the space to the tilde; 0x7F is a control
    // character and is left out.
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        // The four ranges are the gaps around the digits and the two letter blocks. The
        // underscore, 0x5F, falls into the range 0x5B to 0x60 and is taken out again in the
        // comparison below.
        const bool bPunctuation = c == u' ' || (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40)
            || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
        // The character stands in the middle, so that a digit is not caught by the leading digit
        // rule, and a code of 2 can only come from the character itself.
        const QString label = QStringLiteral("Ab") + QChar(c) + QStringLiteral("c");
        SCOPED_TRACE(label.toStdString());
        EXPECT_EQ(m_pPlugin->CheckLabelName(label, 0), bPunctuation && c != u'_' ? 2 : 0);
    }
}

// ---- Templates ------------------------------------------------------------

TEST_F(ProfilePluginTest, NewFileInfoMembers)
{
    // Stamps must not follow the user's locale, whose digits may not be ASCII.
    const QLocale previous;
    // This locale may write numbers with Arabic-Indic digits, so stamps formatted with the default
    // locale would fail the comparisons below.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    // The date is taken before and after the call, because midnight may pass in between; either
    // day is then accepted.
    const QDate before = QDate::currentDate();
    // The lists start with one and two blank rows. The exact sizes of 7 and 28 below show that
    // these are thrown away.
    CElemInfoArray fileRows{_ST_CT_ELEM_INFO{}};
    CElemInfoArray deviceRows{_ST_CT_ELEM_INFO{}, _ST_CT_ELEM_INFO{}};
    m_pPlugin->BuildNewProfileItems(&fileRows, &deviceRows);
    const QDate after = QDate::currentDate();
    // Put back before the first ASSERT, which could leave the test early and let the tests after
    // it run in the Arabic locale.
    QLocale::setDefault(previous);

    const struct {
        const char* label;
        const char* label2;
        const char* name;
        const char* datatype;
    } expected[] = {
        {"CreateDate", "CreateDate", "CreateDate", "STRING(10)"},
        {"CreateTime", "CreateTime", "CreateTime", "STRING(8)"},
        {"ModDate", "ModDate", "ModDate", "STRING(10)"},
        {"ModTime", "ModTime", "ModTime", "STRING(8)"},
        {"Language", "Language", "Language", "STRING(12)"},
        {"FileVersion", "FileVersion", "FileVersion", "STRING(32)"},
        {"VortanFamilyProfileVersion", "VortanFamilyProfileVersion", "KVD+ specification version", "STRING(32)"},
    };
    // The loop and the lines after it index all seven rows.
    ASSERT_EQ(fileRows.size(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fileRows[i].strLabel, expected[i].label);
        EXPECT_EQ(fileRows[i].strLabel2, expected[i].label2);
        EXPECT_EQ(fileRows[i].strName, expected[i].name);
        EXPECT_EQ(fileRows[i].strDatatype, expected[i].datatype);
        EXPECT_EQ(fileRows[i].strCategory, "COMMON");
        EXPECT_EQ(fileRows[i].vecData.size(), 1u);
    }
    // The size was only expected in the loop, which does not stop the test; here it must hold, as
    // the first element is read next.
    ASSERT_EQ(fileRows[0].vecData.size(), 1u);
    ASSERT_EQ(fileRows[1].vecData.size(), 1u);
    const QString date = fileRows[0].vecData[0];
    const QString time = fileRows[1].vecData[0];
    // The format has ten characters, as the data type STRING(10) of the row allows. The time below
    // has eight, for STRING(8).
    EXPECT_TRUE(date == before.toString("yyyy/MM/dd") || date == after.toString("yyyy/MM/dd")) << date.toStdString();
    // Checks form and digits only, since the exact second cannot be known. The class [0-9] matches
    // ASCII digits alone, which is what the Arabic locale puts to the test.
    EXPECT_TRUE(QRegularExpression("^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$").match(time).hasMatch()) << time.toStdString();
    // A new file carries the same stamp for creation and modification, so both have to come from
    // one reading of the clock; two readings could differ by a second.
    EXPECT_EQ(fileRows[2].vecData, fileRows[0].vecData);
    EXPECT_EQ(fileRows[3].vecData, fileRows[1].vecData);
    EXPECT_EQ(fileRows[4].vecData, std::vector<QString>{"en"});
    EXPECT_EQ(fileRows[5].vecData, std::vector<QString>{"1.0"});
    EXPECT_EQ(deviceRows.size(), 28);

    // The other family replaces the last row and keeps its place and data type, so the count stays
    // at 7.
    m_pPlugin->SetMode(4);
    const CElemInfoArray secondFamily = FileRows();
    ASSERT_EQ(secondFamily.size(), 7);
    EXPECT_EQ(secondFamily[6].strLabel2, "ProfileSpecVersion");
    EXPECT_EQ(secondFamily[6].strName, "Profile specification version");
    EXPECT_EQ(secondFamily[6].strDatatype, "STRING(32)");
}

TEST_F(ProfilePluginTest, NewDeviceInfoMembers)
{
    // Runs parallel to the data types below: the same index has to mean the same row, so a row
    // added to one array has to be added to the other at the same place.
    const char* const labels[] = {
        "VendorName", "VendorCode", "DeviceModel", "ProductID", "DeviceTypeID", "DeviceTypeDetail",
        "Version", "VersionDisplayFlg", "VersionPolicyType", "DisplayVersionValue", "VersionComment",
        "DeviceConfigurationID", "DeviceConfigurationComment", "ReferenceURL", "URLInfo", "Outline",
        "Feature", "SpecList", "PowerSupplyVoltage", "ConsumptionCurrent", "IconFileName",
        "GraphicsFileName", "Height", "Width", "Depth", "Weight", "Price", "UI_ATTRIBUTE_Window1",
    };
    // The empty entry at index 6 belongs to Version, whose type is left open in mode 0 and filled
    // in by some other modes.
    const char* const datatypes[] = {
        "STRING_U(64)", "WORD", "STRING(48)", "STRING(256)", "WORD", "STRING_U(256)", "",
        "BOOL", "UINT16", "STRING(32)", "STRING_U(256)", "STRING(32)", "STRING_U(64)",
        "STRING_U(1024)", "STRING_U(256)", "STRING_U(256)", "STRING_U(256)", "STRING_U(256)()",
        "REAL", "REAL", "STRING(52)", "STRING(52)", "STRING_U(256)", "STRING_U(256)",
        "STRING_U(256)", "STRING_U(256)", "STRING_U(256)", "STRING_U(256)",
    };
    // SetUp has chosen mode 0, the mode with the 28 common rows only.
    const CElemInfoArray rows = DeviceRows();
    ASSERT_EQ(rows.size(), 28);
    for (int i = 0; i < 28; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(rows[i].strLabel, labels[i]);
        EXPECT_EQ(rows[i].strDatatype, datatypes[i]);
        EXPECT_EQ(rows[i].strCategory, "COMMON");
        // The device rows are blank forms: unlike the file rows, they come with no value at all.
        EXPECT_TRUE(rows[i].vecData.empty());
        // Every member but the last is named after its label.
        const QString text = i < 27 ? QString(labels[i]) : QString("DisplayInformation1");
        // The last row is the exception, since its label UI_ATTRIBUTE_Window1 differs from its
        // text, DisplayInformation1.
        EXPECT_EQ(rows[i].strLabel2, text);
        EXPECT_EQ(rows[i].strName, text);
    }

    // Both modes append one row after the common 28, so it is found at index 28 and the indexes of
    // the others do not move.
    for (int mode : {17, 19}) {
        m_pPlugin->SetMode(mode);
        const CElemInfoArray cyclic = DeviceRows();
        ASSERT_EQ(cyclic.size(), 29);
        // This row has a category of its own, and its label differs from its text, so the label
        // cannot be derived from the name or the other way round.
        EXPECT_EQ(cyclic[28].strLabel, "CyclicPDUFlg");
        EXPECT_EQ(cyclic[28].strCategory, "COMMON_ExType");
        EXPECT_EQ(cyclic[28].strLabel2, "CyclicTransitionPDUAvailability");
        EXPECT_EQ(cyclic[28].strName, "CyclicTransitionPDUAvailability");
        EXPECT_EQ(cyclic[28].strDatatype, "BOOL");
    }
}

// Mode 16 appends eleven rows: six in the common category, then five in COMMON_ExType. The row
// that modes 17 and 19 append is not among them.
TEST_F(ProfilePluginTest, DedicatedToolAndExtensionMembersOfMode16)
{
    const struct {
        const char* label;
        const char* category;
        const char* text;  // second label and name
        const char* datatype;
    } expected[] = {
        {"DedicatedToolFlg", "COMMON", "DedicatedToolSupportFlag", "BOOL"},
        {"DedicatedToolName", "COMMON", "DedicatedToolName", "STRING_U(256)"},
        {"InstallRegistryKeyName", "COMMON", "InstallationRegistryKeyName", "STRING(255)"},
        {"InstallRegistryValueName", "COMMON", "InstallationRegistryValueName", "STRING(255)"},
        {"ExePathRegistryKeyName", "COMMON", "exePathRegistryKeyName", "STRING(255)"},
        {"ExePathRegistryValueName", "COMMON", "exePathRegistryValueName", "STRING(255)"},
        {"EXTExtensionIFTypeID", "COMMON_ExType", "ExtensionNetworkTypeID", "STRING(32)"},
        {"EXTExtensionMax", "COMMON_ExType", "MaximumNumberOfExtensions", "UINT16"},
        {"EXTBuiltInType", "COMMON_ExType", "IntegratedType", "BOOL"},
        {"EXTExtensionModuleType", "COMMON_ExType", "ExtendableModuleType", "STRING(32)()"},
        {"EXTCyclicPDUExtensionFlg", "COMMON_ExType", "CyclTrPDUExUnitConnectivityFlag", "BOOL"},
    };
    m_pPlugin->SetMode(16);
    const CElemInfoArray rows = DeviceRows();
    // 28 common rows and 11 more. The loop below reads up to index 38, so the count has to hold
    // first.
    ASSERT_EQ(rows.size(), 39);
    // The last common row still stands at index 27, which shows that the new rows were appended
    // and not mixed in.
    EXPECT_EQ(rows[27].strLabel, "UI_ATTRIBUTE_Window1");
    for (int i = 0; i < 11; ++i) {
        // The offset skips the common rows: entry 0 of the table is row 28 and entry 10 is row 38.
        const _ST_CT_ELEM_INFO& row = rows[28 + i];
        SCOPED_TRACE(expected[i].label);
        EXPECT_EQ(row.strLabel, expected[i].label);
        EXPECT_EQ(row.strCategory, expected[i].category);
        // One text serves as second label and as name, and for most of these rows it differs from
        // the label.
        EXPECT_EQ(row.strLabel2, expected[i].text);
        EXPECT_EQ(row.strName, expected[i].text);
        EXPECT_EQ(row.strDatatype, expected[i].datatype);
        EXPECT_TRUE(row.vecData.empty());
    }
}

// Blocks and communication interfaces start with far fewer rows than a device, and the rows are
// the same in the three modes tried.
TEST_F(ProfilePluginTest, BlockAndCommIfInfoMembers)
{
    // Turns a row into one line, so that a mismatch prints all its fields at once. A row with
    // values would end in "|data"; none is expected to.
    auto summary = [](const CElemInfoArray& rows) {
        QStringList lines;
        for (const auto& row : rows) {
            lines << QStringList{row.strLabel, row.strLabel2, row.strCategory, row.strName, row.strDatatype}.join('|')
                         + (row.vecData.empty() ? "" : "|data");
        }
        return lines;
    };
    // Mode 16 is included because it gives the device's Version row a type. The block's Version
    // row keeps its type empty there, which is why its line ends in "|".
    for (int mode : {0, 4, 16}) {
        SCOPED_TRACE(mode);
        m_pPlugin->SetMode(mode);
        // The blank row must be gone after the first call.
        CElemInfoArray rows{_ST_CT_ELEM_INFO{}};
        m_pPlugin->GetBlockInfoElements(&rows);
        EXPECT_EQ(summary(rows), QStringList({"VendorName|VendorName|COMMON|VendorName|STRING_U(64)",
                                              "VendorCode|VendorCode|COMMON|VendorCode|WORD",
                                              "Version|Version|COMMON|Version|"}));
        // Uses the list that still holds the three block rows. Two rows afterwards prove that this
        // call clears the list too.
        m_pPlugin->GetCommIfInfoElements(&rows);
        EXPECT_EQ(summary(rows), QStringList({"VendorName|VendorName|COMMON|VendorName|STRING_U(64)",
                                              "VendorCode|VendorCode|COMMON|VendorCode|WORD"}));
    }
}

}  // namespace

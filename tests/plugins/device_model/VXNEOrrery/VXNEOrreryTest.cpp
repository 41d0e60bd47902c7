// The TSN base-device plug-in as the program meets it: the built VXNEOrrery
// library from the program folder, bound by its three ordinals, checking
// profiles built in memory.

#include "model/ProfileModel.h"
#include "tests/model/ValueTestProfile.h"
#include "tests/plugins/device_model/DeviceModelFixture.h"

#include <gtest/gtest.h>

#include <QHash>

#include <memory>

namespace {

using namespace ValueTest;

// Drives the built library through its exported functions and the plug-in interface, and compares
// the messages of whole check runs with expected lines. Profiles put together with CCheckProfile
// go to CheckProfile in numbered form, and Summary flattens the resulting list into one line per
// message. The profile tests turn on two rules: a reserved label prefix, and values that must
// agree across the COMM_IF sections. Row numbers in the expected lines follow from the order in
// which members are added, so inserting a member into a test shifts the rows after it.
constexpr const char* kPluginPath = TALLISKER_PROGRAM_DIR "/PublicPlugin/VXNEOrrery.so";

// Hands the library path to the shared fixture, whose function pointers and m_pPlugin the tests
// use directly; no state of its own is kept here.
class VXNEOrreryTest : public DeviceModelTest::CDeviceModelFixture
{
protected:
    VXNEOrreryTest()
        : CDeviceModelFixture(kPluginPath)
    {
    }
};

// Follows the service object through its life: the exported getter returns the object the fixture
// already holds, deletion may be repeated, and a later get yields a usable object again.
TEST_F(VXNEOrreryTest, ExportsAndTheSingleServiceObject)
{
    EXPECT_EQ(m_pfnCategory(), "DeviceModelPlugin");
    EXPECT_EQ(m_pfnGetInstance(), static_cast<void*>(m_pPlugin));
    m_pfnDeleteInstance();
    m_pfnDeleteInstance();  // nothing left to delete
    void* pFresh = m_pfnGetInstance();
    ASSERT_NE(pFresh, nullptr);
    // The fixture's pointer went stale with the deletion, so it has to be replaced before the next
    // call through it.
    m_pPlugin = static_cast<IDeviceModelPlugin*>(pFresh);
    // The list starts with one blank message. Finding it empty afterwards shows both that an empty
    // profile raises nothing and that CheckProfile clears what the caller passes in.
    CCheckMessageArray messages(1);
    CTestProfile t;
    m_pPlugin->CheckProfile(&messages, &t.profile);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(VXNEOrreryTest, Description)
{
    _ST_CT_PLUGININFO info;
    // Leftover strings are put in first, because GetPluginInfo has to empty the list itself for a
    // reused structure to come out right.
    info.vecStrings = {"left", "over"};
    m_pPlugin->GetPluginInfo(&info);
    EXPECT_EQ(info.nVersion, 0x10006);
    EXPECT_EQ(info.strName, "VXNEORRERY");
    EXPECT_EQ(info.nVersion2, 0x10000);
    EXPECT_EQ(info.strDisplayName, "Vortan IE TSN (Base/Base extension integrated_Base section)");
    EXPECT_TRUE(info.vecStrings.empty());
    EXPECT_EQ(info.nKind, 16);
}

// The profile text and the number beside it must both match: the right text with 0x40002 is
// refused, and so is the right number with lower-case text. Interface names are compared just as
// strictly, so a trailing blank is enough for a refusal.
TEST_F(VXNEOrreryTest, TargetsAndSelection)
{
    EXPECT_EQ(m_pPlugin->IsTargetProfile("KVD+[4.3]", 0x40003), 1);
    EXPECT_EQ(m_pPlugin->IsTargetProfile("KVD+[4.3]", 0x40002), 0);
    EXPECT_EQ(m_pPlugin->IsTargetProfile("kvd+[4.3]", 0x40003), 0);
    EXPECT_EQ(m_pPlugin->IsTargetProfile("KVD+[2.0]", 0x20000), 0);

    EXPECT_EQ(m_pPlugin->IsTargetCommIF("VortanIETSN"), 1);
    EXPECT_EQ(m_pPlugin->IsTargetCommIF("vortanietsn"), 0);
    EXPECT_EQ(m_pPlugin->IsTargetCommIF("VortanIETSN "), 0);
    EXPECT_EQ(m_pPlugin->IsTargetCommIF(""), 0);

    // The selection check answers 1 for an empty selection and also for one holding a
    // default-built entry.
    CPluginInfoArray selection;
    EXPECT_EQ(m_pPlugin->CheckPluginSelection(&selection), 1);
    selection.append(_ST_CT_PLUGININFO{});
    EXPECT_EQ(m_pPlugin->CheckPluginSelection(&selection), 1);

    // One row goes in and one comes out: the call neither adds device elements nor clears the
    // caller's list, unlike GetCommIfElements, which replaces what it finds.
    CElemInfoArray rows(1);
    m_pPlugin->GetDeviceInfoElements(&rows);
    EXPECT_EQ(rows.size(), 1);
}

TEST_F(VXNEOrreryTest, PredefinedCommIfElements)
{
    // Three blank rows are passed in and 66 come back, so the list is replaced; appending would
    // give 69. The ASSERT ends the test before the indexing below could run past a shorter list.
    CElemInfoArray rows(3);
    m_pPlugin->GetCommIfElements(&rows);
    ASSERT_EQ(rows.size(), 66);

    const _ST_CT_ELEM_INFO& first = rows[0];
    EXPECT_EQ(first.strLabel, "CommIFTypeID");
    EXPECT_EQ(first.strLabel2, "CommunicationInterfaceTypeID");
    EXPECT_EQ(first.strCategory, "COMMON");
    EXPECT_EQ(first.strName, "CommunicationInterfaceTypeID");
    EXPECT_EQ(first.strDatatype, "STRING(32)");
    EXPECT_EQ(first.vecData, std::vector<QString>{"VortanIETSN"});

    // Label and long name are separate columns and may differ, as SupportFlg_IPAddressSet and
    // SupportFlag_IPAddressSet do, while for Version they are alike.
    const struct {
        int row;  // from 1
        const char* label;
        const char* name;
        const char* dataType;
    } samples[] = {
        {2, "Version", "Version", "UINT16"},
        {3, "StationMode", "StationModeSettingValue", "WORD"},
        {22, "SupportFlg_IPAddressSet", "SupportFlag_IPAddressSet", "BOOL"},
        {50, "PDOConfigPossibleMapping1", "PDOConfigMappingCandidate1", "WORD[]"},
        {66, "EXT1_TPDOConfigMemoryAddress", "ExtModule1TPDOConfigMemoryAddr", "DWORD"},
    };
    for (const auto& sample : samples) {
        // Sample rows count from 1, so row 66 reads rows[65], the last one.
        const _ST_CT_ELEM_INFO& row = rows[sample.row - 1];
        EXPECT_EQ(row.strLabel, sample.label);
        EXPECT_EQ(row.strLabel2, sample.name);
        EXPECT_EQ(row.strDatatype, sample.dataType);
    }
    // Category boundaries by index: 0 and 1, 2 to 51, 52 to 63, then 64 and 65, which gives 2 + 50
    // + 12 + 2 = 66 rows. The trace counts from 1 so that a failure names the same row number as
    // the sample table.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const char* category = i < 2 ? "COMMON" : i < 52 ? "COMMON_Vortan_IE_TSN"
                             : i < 64 ? "COMMON_Vortan_IE_TSN_Safety" : "COMMON_Extension";
        EXPECT_EQ(rows[i].strCategory, category);
        // Every name is in the table, and the comment repeats it.
        EXPECT_FALSE(rows[i].strLabel2.isEmpty());
        EXPECT_EQ(rows[i].strName, rows[i].strLabel2);
        // The first row is the only one with a preset value, and that value was compared above.
        if (i > 0) {
            EXPECT_TRUE(rows[i].vecData.empty());
        }
    }

    // A second call must yield the same labels in the same order, so filling one list may not use
    // up or alter the plug-in's own table.
    CElemInfoArray again;
    m_pPlugin->GetCommIfElements(&again);
    ASSERT_EQ(again.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(again[i].strLabel, rows[i].strLabel);
}

// A profile for the checks: the rows stored as the format check stores them.
class CCheckProfile : public DeviceModelTest::CDeviceModelProfile
{
public:
    // Adds bare labels without any item. In parameter parts that is enough for a label to be
    // examined; an information part needs DataMembers instead.
    static void Members(CMSF_Profile_PartInfo* pPart, const QStringList& labels)
    {
        for (const QString& label : labels)
            AddElem(pPart, label, {});
    }

    // Members with data: an information member without any is no member
    // of the profile file.
    static void DataMembers(CMSF_Profile_PartInfo* pPart, const QStringList& labels)
    {
        for (const QString& label : labels)
            AddElem(pPart, label, {NewItem(ITEMTYPE_DATA, {"1"})});
    }

    // A COMM_IF_INFO part with a DATA value per label, followed by the
    // labels every TSN base device must state that the list leaves out.
    CMSF_Profile_PartInfo* InfoPart(const QString& section, const QList<std::pair<QString, QString>>& values)
    {
        // VendorName, VendorCode and ModelCodeEx are not among these defaults, so a test that
        // omits one of them really leaves it out of the part.
        static const QList<std::pair<QString, QString>> kRequired{
            {"Version", "1"}, {"ModelCode", "1"}, {"DevModel", "DM1"}, {"IEEE802_1ASFunction", "1"},
            {"ReceiveFunction100M", "1"}, {"RelayFunction100M", "1"}, {"ReceiveFunction1G", "0"},
            {"RelayFunction1G", "0"}, {"MultiCastFunction", "0"}, {"CertificationClass", "A"},
            {"S_B_DefaultSize", "16"}, {"S_W_DefaultSize", "16"}, {"R_B_DefaultSize", "16"},
            {"R_W_DefaultSize", "16"}, {"S_B_MaxSize", "32"}, {"S_W_MaxSize", "32"}, {"R_B_MaxSize", "32"},
            {"R_W_MaxSize", "32"}, {"StsW_Address", "0x100"},
        };
        // A label not listed here falls back to BOOL in the lookup below, which suits function
        // flags such as MultiCastFunction. A new label of another type has to be entered, or its
        // DATATYPE item will say BOOL.
        static const QHash<QString, QString> kDataTypes{
            {"Version", "UINT16"}, {"ModelCode", "UINT32"}, {"ModelCodeEx", "UINT16"}, {"DevModel", "STRING(48)"},
            {"CertificationClass", "STRING_U(2)"}, {"S_B_DefaultSize", "UINT32"}, {"R_B_DefaultSize", "UINT32"},
            {"S_B_MaxSize", "UINT32"}, {"R_B_MaxSize", "UINT32"}, {"S_W_DefaultSize", "UINT16"},
            {"R_W_DefaultSize", "UINT16"}, {"S_W_MaxSize", "UINT16"}, {"R_W_MaxSize", "UINT16"},
            {"StsW_Address", "DWORD"}, {"VendorName", "STRING_U(64)"}, {"VendorCode", "WORD"},
            {"CommIFTypeID", "STRING(32)"},
        };
        CMSF_Profile_PartInfo* pPart = Part(section, SECTIONTYPE_COMM_IF, "CommIfInfo", PARTTYPE_COMM_IF_INFO);
        auto add = [&](const QString& label, const QString& value) {
            AddElem(pPart, label,
                    {NewItem(ITEMTYPE_DATATYPE, {kDataTypes.value(label, QStringLiteral("BOOL"))}),
                     NewItem(ITEMTYPE_DATA, {value})});
        };
        // The test's own values go in first, so their rows run from 0 in the order given and the
        // expected row numbers can be read off the test's list.
        for (const auto& [label, value] : values)
            add(label, value);
        for (const auto& [label, value] : kRequired) {
            // A label already given is skipped: a test that passes Version 2 keeps it, and no
            // second Version with the default 1 is added.
            if (!pPart->FindElem(label))
                add(label, value);
        }
        return pPart;
    }
};

using DeviceModelTest::Summary;

const QString kPrefixText = QStringLiteral(
    "The value is invalid. LABEL which starts with \"QORD_P_\" can be described only in MESSAGE part defined by "
    "specifications.");
const QString kSameValueText =
    QStringLiteral("The value is invalid. The same value must be described in all the COMM_IF sections.");

// The prefix is reported in file information, interface parameters and block parameters. The match
// ignores case, since qord_p_Foo and Qord_P_Bar are both caught.
TEST_F(VXNEOrreryTest, ReservedPrefixOutsideMessageParts)
{
    CCheckProfile t;
    CMSF_Profile_PartInfo* pFileInfo = t.Part("File", SECTIONTYPE_FILE, "FileInfo", PARTTYPE_FILE_INFO);
    // Two ordinary labels come first, which puts the reserved one in row 2; the message text
    // counts from 1 and calls it No.3.
    CCheckProfile::DataMembers(pFileInfo, {"CreateDate", "ModDate", "qord_p_Foo"});
    // What the profile file does not hold gives no message: a member of an
    // information part without data, a part of a type its section's file
    // does not hold, a part no profile file holds.
    CCheckProfile::Members(pFileInfo, {"QORD_P_Blank"});
    CCheckProfile::Members(t.Part("File", SECTIONTYPE_FILE, "FileMethods", PARTTYPE_METHOD), {"QORD_P_M"});
    CCheckProfile::Members(t.Part("Device", SECTIONTYPE_DEVICE, "DeviceStruct", PARTTYPE_STRUCT), {"QORD_P_S"});
    CMSF_Profile_PartInfo* pDeviceInfo = t.Part("Device", SECTIONTYPE_DEVICE, "DeviceInfo", PARTTYPE_DEVICE_INFO);
    CCheckProfile::Members(pDeviceInfo, {"QORD_P"});
    for (const char* label : {"ProductID", "DeviceTypeID"})  // the device identity every device states
        CTestProfile::AddElem(pDeviceInfo, label, {NewItem(ITEMTYPE_DATA, {"0x1"})});
    t.InfoPart("CommIf1", {{"CommIFTypeID", "VortanIETSN"}});
    // In a MESSAGE part the same prefix must pass without a message.
    CTestProfile::AddElem(t.Part("CommIf1", SECTIONTYPE_COMM_IF, "Messages", PARTTYPE_MESSAGE), "QORD_P_Read",
                          {NewItem(ITEMTYPE_REQUEST_TYPE, {"rdReqST_Binary"})});
    // The parameter p1 shows that an ordinary label passes, and it moves the reserved one to row
    // 1.
    CMSF_Profile_PartInfo* pParams = t.Part("CommIf1", SECTIONTYPE_COMM_IF, "Params", PARTTYPE_COMM_IF_PARAMETER);
    for (const char* label : {"p1", "Qord_P_Bar"})  // parameters need their device address
        CTestProfile::AddElem(pParams, label, {NewItem(ITEMTYPE_ASSIGN, {"RWw0"})});
    // A bare label is enough to be reported here, because block parameters are examined even
    // without data.
    CCheckProfile::Members(t.Part("Block1", SECTIONTYPE_BLOCK, "BlockParams", PARTTYPE_BLOCK_PARAMETER),
                           {"QORD_P_X"});
    CCheckProfile::Members(t.Part("Block1", SECTIONTYPE_BLOCK, "BlockMethods", PARTTYPE_METHOD), {"QORD_P_M"});
    CCheckProfile::Members(t.Part("Block1", SECTIONTYPE_BLOCK, "Choices", PARTTYPE_SELECT), {"QORD_P_C"});
    // This member does have data, so its silence comes from the part type, which is out of place
    // in a block section.
    CCheckProfile::DataMembers(t.Part("Block1", SECTIONTYPE_BLOCK, "Foreign", PARTTYPE_COMM_IF_INFO), {"QORD_P_I"});

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    EXPECT_EQ(Summary(messages),
              (QStringList{
                  "File|FileInfo|2|1|0|**Error** File section, FileInfo part, [No.3, LABEL item]: " + kPrefixText,
                  "CommIf1|Params|1|1|0|**Error** CommIf1 section, Params part, [No.2, LABEL item]: " + kPrefixText,
                  "Block1|BlockParams|0|1|0|**Error** Block1 section, BlockParams part, [No.1, LABEL item]: "
                      + kPrefixText,
              }));
}

// CommIf1 comes first and supplies the reference, and the later sections are compared with it. A
// differing or emptied value is reported at its DATA cell, an absent label at row 0 with item type
// 0.
TEST_F(VXNEOrreryTest, SameValuesInEveryCommIfSection)
{
    const QList<std::pair<QString, QString>> reference{{"CommIFTypeID", "VortanIETSN"}, {"Version", "1"},
                                                       {"ModelCode", "0x10"},        {"VendorName", "Maker"},
                                                       {"VendorCode", "0x1234"}};
    CCheckProfile t;
    t.InfoPart("CommIf1", reference);
    // Same values: nothing to say.
    t.InfoPart("CommIf2", reference);
    // Version differs, VendorCode is missing, VendorName differs only in case.
    t.InfoPart("CommIf3",
               {{"CommIFTypeID", "VortanIETSN"}, {"Version", "2"}, {"VendorName", "MAKER"}, {"ModelCode", "0x10"}});
    // ModelCodeEx is empty here and absent in the reference: both empty.
    t.InfoPart("CommIf4", reference + QList<std::pair<QString, QString>>{{"ModelCodeEx", ""}});
    // VendorCode stands without data: named at its cell.
    QList<std::pair<QString, QString>> emptyVendorCode = reference;
    // Index 4 is VendorCode, and only the copy is changed. InfoPart still writes a DATA item, now
    // with an empty text, which gives the message its cell in row 4.
    emptyVendorCode[4].second.clear();
    t.InfoPart("CommIf5", emptyVendorCode);

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    // The lines for CommIf3 come label by label and not by row: VendorName in row 2, the absent
    // VendorCode, then Version in row 1.
    EXPECT_EQ(Summary(messages),
              (QStringList{
                  "CommIf3|CommIfInfo|2|6|0|**Error** CommIf3 section, CommIfInfo part, [No.3, DATA item]: "
                      + kSameValueText,
                  "CommIf3|CommIfInfo|0|0|0|**Error** CommIf3 section, CommIfInfo part: LABEL VendorCode is not set. "
                  "The same value must be described in all the COMM_IF sections.",
                  "CommIf3|CommIfInfo|1|6|0|**Error** CommIf3 section, CommIfInfo part, [No.2, DATA item]: "
                      + kSameValueText,
                  "CommIf5|CommIfInfo|4|6|0|**Error** CommIf5 section, CommIfInfo part, [No.5, DATA item]: "
                      + kSameValueText,
              }));
}

TEST_F(VXNEOrreryTest, ReferenceValuesComeFromTheFirstInfoPartMet)
{
    CCheckProfile t;
    // The first COMM_IF section has no information part at all.
    CCheckProfile::Members(t.Part("CommIf1", SECTIONTYPE_COMM_IF, "Params", PARTTYPE_COMM_IF_PARAMETER), {"p1"});
    // CommIf2 sets the reference Version 1 and is not reported itself. CommIf3 differs with 2, and
    // as Version is its first value the message stands in row 0.
    t.InfoPart("CommIf2", {{"Version", "1"}});
    t.InfoPart("CommIf3", {{"Version", "2"}});
    CCheckProfile::Members(t.Part("Block1", SECTIONTYPE_BLOCK, "BlockParams", PARTTYPE_BLOCK_PARAMETER),
                           {"QORD_P_X"});

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    const QStringList lines = Summary(messages);
    // The member without ASSIGN is reported too; what matters is that the
    // reference values come from CommIf2 and the check goes on to the block.
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    // Only the leading fields are compared here. The bar after the item type matters: without it a
    // prefix ending in 1 would also accept 13.
    EXPECT_TRUE(lines[0].startsWith("CommIf1|Params|0|13|0|")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("CommIf3|CommIfInfo|0|6|0|")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("Block1|BlockParams|0|1|0|")) << lines[2].toStdString();
}

// A DATA item without any value, which no rule could read, is no DATA of the
// profile file: the member is left out and the check runs to its end. (A
// rule that throws still ends the run with an error of its own, as the
// shared check run shows.)
TEST_F(VXNEOrreryTest, AMemberTheFileLeavesOutStopsNoCheck)
{
    // Both interface sections agree on Version, so the only messages are for the two reserved
    // labels, one before and one after the unreadable member. The second shows that the run got
    // past CommIf2.
    CCheckProfile t;
    CCheckProfile::DataMembers(t.Part("File", SECTIONTYPE_FILE, "FileInfo", PARTTYPE_FILE_INFO), {"QORD_P_A"});
    t.InfoPart("CommIf1", {{"Version", "1"}});
    CMSF_Profile_PartInfo* pUnread = t.InfoPart("CommIf2", {{"Version", "1"}});
    // The value list itself is empty, which differs from a list holding one empty text: there is
    // no first value to take.
    CTestProfile::AddElem(pUnread, "ModelCodeEx", {NewItem(ITEMTYPE_DATA, {})});
    CCheckProfile::Members(t.Part("Block1", SECTIONTYPE_BLOCK, "BlockParams", PARTTYPE_BLOCK_PARAMETER),
                           {"QORD_P_X"});

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, t.Numbered());
    const QStringList lines = Summary(messages);
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith("File|FileInfo|0|1|0|")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Block1|BlockParams|0|1|0|")) << lines[1].toStdString();
}

// One message list and one plug-in object serve three runs, so messages kept from an earlier run
// would show up in the later counts.
TEST_F(VXNEOrreryTest, EachCheckStartsAfresh)
{
    CCheckProfile faulty;
    CCheckProfile::DataMembers(faulty.Part("File", SECTIONTYPE_FILE, "FileInfo", PARTTYPE_FILE_INFO), {"QORD_P_A"});
    // Together with the reserved label above, Version 1 against 2 makes two faults, hence two
    // messages per run.
    faulty.InfoPart("CommIf1", {{"Version", "1"}});
    faulty.InfoPart("CommIf2", {{"Version", "2"}});
    CCheckProfile clean;
    CCheckProfile::DataMembers(clean.Part("File", SECTIONTYPE_FILE, "FileInfo", PARTTYPE_FILE_INFO), {"CreateDate"});
    clean.InfoPart("CommIf1", {{"Version", "1"}});

    CCheckMessageArray messages;
    m_pPlugin->CheckProfile(&messages, faulty.Numbered());
    EXPECT_EQ(messages.size(), 2);
    // A request for the description between two runs must not disturb the next check.
    _ST_CT_PLUGININFO info;
    m_pPlugin->GetPluginInfo(&info);
    m_pPlugin->CheckProfile(&messages, faulty.Numbered());
    // Still two and not four: the second run replaces the messages of the first.
    EXPECT_EQ(messages.size(), 2);
    // Going from the faulty profile to the clean one is the order that exposes leftovers.
    m_pPlugin->CheckProfile(&messages, clean.Numbered());
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace

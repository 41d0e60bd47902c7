// The library's face: exports, identity, pairing, predefined elements, and
// the check driver with its section-level rules.

#include "tests/plugins/device_model/VXNEOrrery_EX_5.0/ExtensionPluginFixture.h"

namespace {

using namespace ExtensionTest;

// The text has no placeholder, so it is the same however the offending label is spelled;
// "qord_p_Foo" and "Qord_P_Arg" both get it with the prefix in capitals.
const QString kQordPrefixBody = QStringLiteral(
    "The value is invalid. LABEL which starts with \"QORD_P_\" can be described only in MESSAGE part defined by "
    "specifications.");

TEST_F(ExtensionPluginTest, ExportsAndTheSingleServiceObject)
{
    EXPECT_EQ(m_pfnCategory(), "DeviceModelPlugin");
    EXPECT_EQ(m_pfnGetInstance(), static_cast<void*>(m_pPlugin));
    // Deleting leaves the fixture's m_pPlugin pointing at a destroyed object, so it must be
    // fetched again before anything else uses it. The clean check at the end shows that the newly
    // created object works.
    m_pfnDeleteInstance();
    m_pfnDeleteInstance();  // nothing left to delete
    m_pPlugin = static_cast<IDeviceModelPlugin*>(m_pfnGetInstance());
    ASSERT_NE(m_pPlugin, nullptr);
    CModuleProfile t;
    t.AddSoundModule();
    EXPECT_TRUE(Check(t).isEmpty());
}

TEST_F(ExtensionPluginTest, DescriptionAndPairing)
{
    _ST_CT_PLUGININFO info;
    // The entries are there so that the empty list expected below proves the call clears old
    // content and does not merely add nothing.
    info.vecStrings = {"left", "over"};
    m_pPlugin->GetPluginInfo(&info);
    EXPECT_EQ(info.nVersion, 0x50001);
    EXPECT_EQ(info.strName, "VXNEORRERYEx");
    EXPECT_EQ(info.nVersion2, 0x50001);
    EXPECT_EQ(info.strDisplayName, "Vortan IE TSN (extension)");
    EXPECT_TRUE(info.vecStrings.empty());
    EXPECT_EQ(info.nKind, 19);

    // Name and version both count: 0x40003 is accepted while 0x40002 is not, and the name must
    // match in case.
    EXPECT_EQ(m_pPlugin->IsTargetProfile("KVD+[4.3]", 0x40003), 1);
    EXPECT_EQ(m_pPlugin->IsTargetProfile("KVD+[4.3]", 0x40002), 0);
    EXPECT_EQ(m_pPlugin->IsTargetProfile("kvd+[4.3]", 0x40003), 0);
    EXPECT_EQ(m_pPlugin->IsTargetProfile("KVD+[2.0]", 0x20000), 0);

    // Every communication-interface type is served, none left to the program's message.
    for (const char* type : {"", "VortanIETSN", "vortanietsn", "SomethingElse"})
        EXPECT_EQ(m_pPlugin->IsTargetCommIF(QString::fromUtf8(type)), 1) << type;

    // The selection is accepted both when it is empty and when it holds this plugin's own entry.
    CPluginInfoArray selection;
    EXPECT_EQ(m_pPlugin->CheckPluginSelection(&selection), 1);
    selection.append(info);
    EXPECT_EQ(m_pPlugin->CheckPluginSelection(&selection), 1);

    // Starting with one row lets the size show either mistake, a call that empties the array or
    // one that adds rows to it.
    CElemInfoArray rows(1);
    m_pPlugin->GetDeviceInfoElements(&rows);
    EXPECT_EQ(rows.size(), 1);
}

TEST_F(ExtensionPluginTest, PredefinedCommIfElements)
{
    // The three rows present beforehand must be gone afterwards. The table has 21 entries, so a
    // call that only appended would return 24 and fail the size test.
    CElemInfoArray rows(3);
    m_pPlugin->GetCommIfElements(&rows);
    const struct {
        const char* label;
        const char* name;
        const char* category;
        const char* dataType;
    } expected[] = {
        {"Version", "Version", "COMMON", ""},
        {"CommIFTypeID", "CommunicationInterfaceTypeID", "COMMON", "STRING(32)"},
        {"EXTExtensionModulePriority", "PriorityOfExtensionModule", "COMMON_ExType", "INT8"},
        {"EXTExtensionModuleType", "ExtensionModuleType", "COMMON_ExType", "STRING(32)"},
        {"EXTBuiltInType", "IntegratedType", "COMMON_ExType", "BOOL"},
        {"EXTBasicModuleCommIFTypeID", "MainModuleCommInterfaceID", "COMMON_ExType", "STRING(32)"},
        {"EXTNumOccupiedModule", "NumberOfOccupiedModules", "COMMON_ExType", "UINT16"},
        {"ModelCode", "TypeCode", "COMMON_ExType", "UINT32"},
        {"AutoSettingHeaderType", "AutomaticSettingHeaderType", "COMMON_ExType", "BYTE"},
        {"AutoSettingType", "AutomaticSettingType", "COMMON_ExType", "WORD"},
        {"CanProfileNum", "SupportedCiAStandardNumber", "COMMON_ExType", "STRING(32)"},
        {"ObjectDictionaryFileName", "ObjectDictionaryFileName", "COMMON_ExType", "STRING(52)"},
        {"S_W_DefaultSize", "SendWordDataDefaultSize", "COMMON_ExType", "UINT16"},
        {"R_W_DefaultSize", "ReceiveWordDataDefaultSize", "COMMON_ExType", "UINT16"},
        {"S_W_MaxSize", "MaximumSizeOfSendWordData", "COMMON_ExType", "UINT16"},
        {"R_W_MaxSize", "MaximumSizeOfReceiveWordData", "COMMON_ExType", "UINT16"},
        {"S_W_MinSize", "MinimumSizeOfSendWordData", "COMMON_ExType", "UINT16"},
        {"R_W_MinSize", "MinimumSizeOfReceiveWordData", "COMMON_ExType", "UINT16"},
        {"PDOConfigIndex1", "PDOConfigIndex1", "COMMON_ExType", "WORD"},
        {"PDOConfigPDOType1", "PDOConfigPDOType1", "COMMON_ExType", "BYTE"},
        {"PDOConfigPossibleMapping1", "PDOConfigPossibleMapping1", "COMMON_ExType", "WORD[1]"},
    };
    // This has to stop the test on a mismatch, because the loop below runs over rows and would
    // otherwise read past the end of the expected table.
    ASSERT_EQ(rows.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The trace counts from 1, so a failure in the row with index 6 is shown as 7.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(rows[i].strLabel, expected[i].label);
        EXPECT_EQ(rows[i].strLabel2, expected[i].name);
        // The comment repeats the name.
        EXPECT_EQ(rows[i].strName, expected[i].name);
        EXPECT_EQ(rows[i].strCategory, expected[i].category);
        EXPECT_EQ(rows[i].strDatatype, expected[i].dataType);
        // Index 6 is EXTNumOccupiedModule, the only row with a default value. Inserting or moving
        // a table entry before it means changing this index too.
        EXPECT_EQ(rows[i].vecData, i == 6 ? std::vector<QString>{"1"} : std::vector<QString>{});
    }
}

TEST_F(ExtensionPluginTest, SectionLevelRules)
{
    CModuleProfile t;
    t.AddSoundModule();
    // The reserved prefix in any case outside MESSAGE parts, in every section type.
    CModuleProfile::Info(t.m_pFileInfo, "qord_p_Foo", nullptr, "1");
    // A MESSAGE part may use the reserved prefix, so this member must give no message.
    CModuleProfile::Member(t.CommIfPart("Messages", PARTTYPE_MESSAGE), "QORD_P_Read", {});
    CMSF_Profile_PartInfo* pArgs = t.CommIfPart("Args", PARTTYPE_COMMAND_ARGUMENT);
    // An ordinary member in row 0 makes the offending one fall in row 1, which shows that the
    // message names the member's own row.
    CModuleProfile::Member(pArgs, "a1", {});
    CModuleProfile::Member(pArgs, "Qord_P_Arg", {});
    // A METHOD part cannot be created in the COMM_IF section, and only there.
    t.CommIfPart("Methods", PARTTYPE_METHOD);
    t.Part("Block", SECTIONTYPE_BLOCK, "BlockMethods", PARTTYPE_METHOD);
    CModuleProfile::Member(t.Part("Block", SECTIONTYPE_BLOCK, "BlockParams", PARTTYPE_BLOCK_PARAMETER), "QORD_P_X", {});

    // The order does not follow the order of creation. The METHOD message comes before the label
    // messages, and those run CommIf, Block, File, although the FileInfo member was added first.
    // FileInfo already has a row of its own, which puts the added member in row 1.
    EXPECT_EQ(Check(t), (QStringList{
        LabelLine("CommIf", "Methods", 0, 0,
                  "The part cannot be created. METHOD is not supported in Vortan IE TSN (extension)."),
        ItemLine("CommIf", "Args", 1, ITEMTYPE_LABEL, kQordPrefixBody),
        ItemLine("Block", "BlockParams", 0, ITEMTYPE_LABEL, kQordPrefixBody),
        ItemLine("File", "FileInfo", 1, ITEMTYPE_LABEL, kQordPrefixBody),
    }));
}

TEST_F(ExtensionPluginTest, OnlyTheFirstCommIfSectionIsChecked)
{
    CModuleProfile t;
    t.AddSoundModule();
    // The label would break the reserved prefix rule if this section were examined, so its absence
    // from the result shows that the rules skip it. The message names the second COMM_IF section
    // and no part, and the third section does not bring another one.
    CModuleProfile::Info(t.Part("CommIf2", SECTIONTYPE_COMM_IF, "Info2", PARTTYPE_COMM_IF_INFO), "QORD_P_A", nullptr,
                         "1");
    t.Part("CommIf3", SECTIONTYPE_COMM_IF, "Info3", PARTTYPE_COMM_IF_INFO);

    EXPECT_EQ(Check(t), (QStringList{
        Line("CommIf2", "", 0, 0,
             "**Error** Although two or more COMM_IF sections are set, multiple COMM_IF sections are not supported in "
             "the profile of the extension module."),
    }));
}

// A DATA item without any value, which no rule could read, is no DATA of the
// profile file: the member is left out and the check runs to its end. (A
// rule that throws still ends the run with an error of its own, as the
// shared check run shows.)
TEST_F(ExtensionPluginTest, AMemberTheFileLeavesOutStopsNoCheck)
{
    CModuleProfile t;
    t.AddSoundModule();
    // Offending labels are placed in the Device and File sections around the incomplete CommIf
    // member. File is checked after CommIf, so its message proves that the run got past that
    // member.
    CModuleProfile::Info(t.m_pDeviceInfo, "QORD_P_Dev", nullptr, "1");
    CModuleProfile::Member(t.m_pCommIfInfo, "CanProfileNum", {{ITEMTYPE_DATA, {}}});
    CModuleProfile::Info(t.m_pFileInfo, "QORD_P_File", nullptr, "1");

    // The check is called directly with a list that already has two entries. Two messages are
    // expected afterwards with Device first, so the old entries must have been replaced and not
    // added to.
    CCheckMessageArray messages(2);
    m_pPlugin->CheckProfile(&messages, t.Prepared());
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].strSection, "Device");
    EXPECT_EQ(messages[0].nRow, 2);
    EXPECT_EQ(messages[1].strSection, "File");

    // No profile: the caller's list stays as it is.
    m_pPlugin->CheckProfile(&messages, nullptr);
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(ExtensionPluginTest, EachCheckStartsAfresh)
{
    // A device model that exempts the parameters from the prefix rule must
    // not carry over into the check of a profile that names none.
    CModuleProfile exempt;
    // The order of the checks matters: the exempting profile has to go first through the same
    // plugin object, otherwise there would be no earlier state that could leak into the next
    // check.
    exempt.AddSoundModule();
    exempt.m_pDeviceInfo->FindElem("DeviceModel")->FindItem(ITEMTYPE_DATA)->SetValueText("TR-KP4-A");
    CModuleProfile::Member(exempt.CommIfPart("Params", PARTTYPE_COMM_IF_PARAMETER), "p1",
                           {{ITEMTYPE_ASSIGN, {"EXT1_RWw0"}}});
    EXPECT_TRUE(Check(exempt).isEmpty());

    CModuleProfile plain;
    plain.AddSoundModule();
    // The removal relies on DeviceModel being the first element of the device info. takeFirst only
    // detaches the pointer from the list, so the element has to be deleted here.
    delete plain.m_pDeviceInfo->m_arrElems.takeFirst();  // no DeviceModel at all
    CModuleProfile::Member(plain.CommIfPart("Params", PARTTYPE_COMM_IF_PARAMETER), "p1",
                           {{ITEMTYPE_ASSIGN, {"EXT1_RWw0"}}});
    // The same "EXT1_RWw0" that passed under the exempt model now gives one message. An empty
    // result would mean the exemption had been kept from the previous check.
    EXPECT_EQ(Check(plain).size(), 1);

    _ST_CT_PLUGININFO info;
    // Asking for the plugin info between two checks must not affect the next one, and the message
    // of the previous check must not turn up again for a clean profile.
    m_pPlugin->GetPluginInfo(&info);
    CModuleProfile clean;
    clean.AddSoundModule();
    EXPECT_TRUE(Check(clean).isEmpty());
}

}  // namespace

// The DATATYPE and DATA values of the known labels of the information parts,
// and the labels an extension module's profile must leave without a value.

#include "tests/plugins/device_model/VXNEOrrery_EX_5.0/ExtensionPluginFixture.h"

namespace {

using namespace ExtensionTest;

// Body puts the label in place of %1, so one text serves for each label whose DATATYPE is refused.
// The text names only the label, not the type that was expected.
const char* const kDataTypeBody =
    "The value is invalid. Set the value specified by specifications for DATATYPE item of LABEL %1.";
const char* const kDataBody =
    "The value is invalid. Refer to the specification and check the values which can be set for %1.";
// This is separate from kDataBody because a file name can break both rules at once. The last case
// of DataTypesAndOtherValueFaults expects both texts for the same row.
const char* const kOneByteBody =
    "The value is invalid. Other than one-byte alphabet, number, and symbol cannot be used for %1.";
const char* const kTableCannot = "LABEL %1 cannot be described.";
const char* const kTableSsCannot = "LABEL %1 cannot be described when SSFunction is a value other than \"1\".";

// Row of the first member that a case adds to the information part. Rows count from 0, and rows 0
// to 2 are already taken when the setup of a case runs, so a second added member is TABLE_FIRST +
// 1.
constexpr int TABLE_FIRST = 3;

// A CAN-compatible safety module with one PDO configuration, sound in every label.
void AddRichModule(CModuleProfile& t)
{
    t.Add("CanProfileNum", "STRING(32)", "401");
    t.Add("ObjectDictionaryFileName", "STRING(52)", "od.csv");
    t.Add("SafetyProtocolVersion", "BYTE", "1");
    t.Add("SafetyNodeType", "BYTE", "6");
    // The six safety sizes are added together and at 0. A size above 0 needs its maximum: a lone
    // R_Safe_DefaultSize of 4 is refused in a later test.
    for (const char* label : {"S_Safe_DefaultSize", "S_Safe_MaxSize", "S_Safe_MinSize", "R_Safe_DefaultSize",
                              "R_Safe_MaxSize", "R_Safe_MinSize"})
        t.Add(label, "UINT32", "0");
    // The three members share the suffix 1 and form one PDO group. A possible mapping that has a
    // value but no such group is refused as a label, so none of the three can be dropped alone.
    t.Add("PDOConfigIndex1", "WORD", "0x1C00");
    t.Add("PDOConfigPDOType1", "BYTE", "0");
    t.Add("PDOConfigPossibleMapping1", "WORD[1]", "0x6000");
    t.AddPdoWordSizes();
}

TEST_F(ExtensionPluginTest, DataValuesOfTheKnownLabels)
{
    {
        // The unchanged module has to pass first. Otherwise a message in the loop below could come
        // from the module instead of the value under test. ASSERT_TRUE leaves the test on failure,
        // and the messages are joined for output only then.
        CModuleProfile t;
        t.AddSoundModule();
        AddRichModule(t);
        ASSERT_TRUE(Check(t).isEmpty()) << Check(t).join('\n').toStdString();
    }

    // The rows show that labels read their text differently. The priority takes -128 and a leading
    // plus sign, but refuses 128, a trailing blank and hexadecimal. EXTNumOccupiedModule refuses
    // "01" and " 1". AutoSettingType accepts "2abc" and even "abc", while SafetyNodeType refuses
    // "abc".
    const struct {
        const char* label;
        // Null is only allowed when the label is already in the module, because the type is then
        // never read.
        const char* dataType;  // for a label the rich module lacks
        // Must not be null, since it is appended to a std::string for the trace. An empty text
        // stands for no value.
        const char* value;
        bool bValid;
    } cases[] = {
        {"EXTExtensionModulePriority", "INT8", "-128", true},
        {"EXTExtensionModulePriority", "INT8", "+5", true},
        {"EXTExtensionModulePriority", "INT8", "", true},
        {"EXTExtensionModulePriority", "INT8", "128", false},
        {"EXTExtensionModulePriority", "INT8", "5 ", false},
        {"EXTExtensionModulePriority", "INT8", "0x10", false},
        {"EXTBasicModuleCommIFTypeID", nullptr, "vortanietsn", false},
        {"EXTNumOccupiedModule", nullptr, "", true},
        {"EXTNumOccupiedModule", nullptr, "2", false},
        {"EXTNumOccupiedModule", nullptr, " 1", false},
        {"EXTNumOccupiedModule", nullptr, "01", false},
        {"CanProfileNum", nullptr, "402", true},
        {"CanProfileNum", nullptr, "403", false},
        {"ObjectDictionaryFileName", nullptr, "Module.CsV", true},
        {"ObjectDictionaryFileName", nullptr, "od.csv.bak", false},
        {"ObjectDictionaryFileName", nullptr, ".csv", false},
        {"AutoSettingType", "WORD", "0x0002", true},
        {"AutoSettingType", "WORD", "2abc", true},
        {"AutoSettingType", "WORD", "abc", true},
        {"AutoSettingType", "WORD", "3", false},
        {"SafetyNodeType", nullptr, "0x06", true},
        // A blank is a value; an empty DATA leaves the member out of the file.
        {"SafetyNodeType", nullptr, " ", false},
        {"SafetyNodeType", nullptr, "abc", false},
        {"PDOConfigIndex1", nullptr, "0x1c12", true},
        {"PDOConfigIndex1", nullptr, "0x1A00", false},
        {"PDOConfigIndex1", nullptr, "0X1C12", false},
        {"PDOConfigPDOType1", nullptr, "1", true},
        {"PDOConfigPDOType1", nullptr, "2", false},
        // A label without a value rule takes any value.
        {"EXTExtensionModuleType", "STRING(32)", "anything", true},
    };
    // The profile is built anew for each row, so a value set for one label cannot influence the
    // result of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " = '" + c.value + "'");
        CModuleProfile t;
        t.AddSoundModule();
        AddRichModule(t);
        CMSF_Profile_ElemInfo* pElem = t.m_pCommIfInfo->FindElem(c.label);
        // A label that is already there keeps its row and its DATATYPE and only has its text
        // exchanged, which requires that it has a DATA item. Adding it again would put a duplicate
        // into the part.
        if (pElem)
            pElem->FindItem(ITEMTYPE_DATA)->SetValueText(QString::fromUtf8(c.value));
        else
            pElem = t.Add(c.label, c.dataType, c.value);
        // The row is looked up because it differs between the two branches above: an existing
        // member stays in its place, a new one gets a place of its own.
        const int row = int(t.m_pCommIfInfo->m_arrElems.indexOf(pElem));
        // The whole list is compared, so a bad value must give exactly one message, and a second
        // message caused by the same value fails the row too.
        EXPECT_EQ(Check(t), c.bValid ? QStringList{}
                                     : QStringList{InfoItemLine(row, ITEMTYPE_DATA, Body(kDataBody, c.label))});
    }
}

TEST_F(ExtensionPluginTest, DataTypesAndOtherValueFaults)
{
    // A case consists of a name, a setup that changes the module and the lines expected
    // afterwards. An empty list means that the change must go unreported.
    RunCases({
        {"DATATYPE of the device information",
         [](CModuleProfile& t) {
             // The two labels differ only in case, and this first one lacks the closing "()" that
             // a list type needs. No line is expected, so both the label and the type of the
             // second one are matched without regard to case.
             CModuleProfile::Info(t.m_pDeviceInfo, "SpecList", "STRING_U(256)", nullptr);
             CModuleProfile::Info(t.m_pDeviceInfo, "specList", "string_u(256)()", nullptr);
             // The two new members stand in rows 2 and 3. The swap moves "specList" to row 2, so
             // that the search meets it before the faulty one.
             t.m_pDeviceInfo->m_arrElems.swapItemsAt(2, 3);  // the first one found is the sound one
         },
         {}},
        {"DATATYPE without the list parentheses, or missing",
         [](CModuleProfile& t) {
             // Here the type without "()" is the only SpecList, so it is the one examined and is
             // reported in row 2.
             CModuleProfile::Info(t.m_pDeviceInfo, "SpecList", "STRING_U(256)", "Spec A");
             t.Add("EXTBuiltInType", nullptr, "1");
         },
         {
             ItemLine("Device", "DeviceInfo", 2, ITEMTYPE_DATATYPE, Body(kDataTypeBody, "SpecList")),
             InfoItemLine(TABLE_FIRST, ITEMTYPE_DATATYPE, Body(kDataTypeBody, "EXTBuiltInType")),
         }},
        {"possible mappings",
         [](CModuleProfile& t) {
             // Without a DATA value the members make no PDO configuration.
             t.Add("PDOConfigPossibleMapping1", "WORD[512]", "0x6000");
             // A DATATYPE line is expected for 505 but not for the larger 512 above, so size alone
             // does not decide.
             t.Add("PDOConfigPossibleMapping2", "WORD[505]", "0x6000");
             t.Add("PDOConfigPossibleMapping3", "WORD[0]", "0x6000");
             // Lower case is refused here, unlike in the type of SpecList, where "string_u(256)()"
             // passes.
             t.Add("PDOConfigPossibleMapping4", "word[8]", "0x6000");
             // The safety label gets the SSFunction text instead of the plain one, and its type
             // with 499 entries draws no DATATYPE line.
             t.Add("PDOConfigPossibleMapping_SS1", "WORD[499]", "0x6000");
         },
         {
             // With data they are members of the file, each outside a PDO group.
             InfoLabelLine(TABLE_FIRST, 0, Body(kTableCannot, "PDOConfigPossibleMapping1")),
             InfoLabelLine(TABLE_FIRST + 1, 0, Body(kTableCannot, "PDOConfigPossibleMapping2")),
             InfoLabelLine(TABLE_FIRST + 2, 0, Body(kTableCannot, "PDOConfigPossibleMapping3")),
             InfoLabelLine(TABLE_FIRST + 3, 0, Body(kTableCannot, "PDOConfigPossibleMapping4")),
             InfoLabelLine(TABLE_FIRST + 4, ITEMTYPE_LABEL, Body(kTableSsCannot, "PDOConfigPossibleMapping_SS1")),
             InfoItemLine(TABLE_FIRST + 1, ITEMTYPE_DATATYPE, Body(kDataTypeBody, "PDOConfigPossibleMapping2")),
             InfoItemLine(TABLE_FIRST + 2, ITEMTYPE_DATATYPE, Body(kDataTypeBody, "PDOConfigPossibleMapping3")),
             InfoItemLine(TABLE_FIRST + 3, ITEMTYPE_DATATYPE, Body(kDataTypeBody, "PDOConfigPossibleMapping4")),
         }},
        {"which PDO labels are examined",
         [](CModuleProfile& t) {
             // The ending _SS0 draws no line at all, although WORD is not the BYTE that the rich
             // module uses for a PDO type. The ending X in the next row is reported twice, for its
             // label and for its type.
             t.Add("PDOConfigPDOType_SS0", "WORD", "1");
             t.Add("PDOConfigPDOTypeX", "WORD", "1");
         },
         {InfoLabelLine(TABLE_FIRST + 1, 0,
                        Body("An integer value of 1 or greater must be described at the end of LABEL %1.",
                             "PDOConfigPDOTypeX")),
          InfoItemLine(TABLE_FIRST + 1, ITEMTYPE_DATATYPE, Body(kDataTypeBody, "PDOConfigPDOTypeX"))}},
        {"each size of a group that does not fit",
         [](CModuleProfile& t) {
             // Only the minimum of 12 and the default of 10 contradict each other, and the maximum
             // of 20 would suit both. Still all three sizes of the group are reported, in the
             // order default, maximum, minimum.
             t.Add("S_W_MinSize", "UINT16", "12");
             t.Add("S_W_DefaultSize", "UINT16", "10");
             t.Add("S_W_MaxSize", "UINT16", "20");
             t.Add("R_W_DefaultSize", "UINT16", "10");  // no maximum: not compared
         },
         {
             InfoItemLine(TABLE_FIRST + 1, ITEMTYPE_DATA, Body(kDataBody, "S_W_DefaultSize")),
             InfoItemLine(TABLE_FIRST + 2, ITEMTYPE_DATA, Body(kDataBody, "S_W_MaxSize")),
             InfoItemLine(TABLE_FIRST, ITEMTYPE_DATA, Body(kDataBody, "S_W_MinSize")),
         }},
        {"a safety size above 0 without its maximum",
         [](CModuleProfile& t) { t.Add("R_Safe_DefaultSize", "UINT32", "4"); },
         {
             InfoLabelLine(TABLE_FIRST, ITEMTYPE_LABEL, Body(kTableCannot, "R_Safe_DefaultSize")),
             InfoItemLine(TABLE_FIRST, ITEMTYPE_DATA, Body(kDataBody, "R_Safe_DefaultSize")),
         }},
        {"safety word sizes are compared only with the function",
         [](CModuleProfile& t) {
             // A default of 30 above a maximum of 10 does not fit, yet only the two labels are
             // reported, because the module has no SSFunction of "1".
             t.Add("S_W_DefaultSize_SS", "UINT16", "30");
             t.Add("S_W_MaxSize_SS", "UINT16", "10");
         },
         {
             InfoLabelLine(TABLE_FIRST, ITEMTYPE_LABEL, Body(kTableSsCannot, "S_W_DefaultSize_SS")),
             InfoLabelLine(TABLE_FIRST + 1, ITEMTYPE_LABEL, Body(kTableSsCannot, "S_W_MaxSize_SS")),
         }},
        {"safety word sizes that do not fit, with the function",
         [](CModuleProfile& t) {
             // SSFunction takes row 3 and the helpers fill the rows after it, which puts the
             // default size in row 9 and the maximum in row 13. A helper that adds more or fewer
             // members shifts these rows.
             t.Add("SSFunction", "BOOL", "1");
             t.AddSafetyGroup("1");
             t.AddSafetyWordSizes();
             // This has to follow AddSafetyWordSizes, since the member looked up here must exist
             // before its text can be replaced.
             t.m_pCommIfInfo->FindElem("S_W_DefaultSize_SS")->FindItem(ITEMTYPE_DATA)->SetValueText("30");
         },
         {
             InfoItemLine(TABLE_FIRST + 6, ITEMTYPE_DATA, Body(kDataBody, "S_W_DefaultSize_SS")),
             InfoItemLine(TABLE_FIRST + 10, ITEMTYPE_DATA, Body(kDataBody, "S_W_MaxSize_SS")),
         }},
        {"a list with two bad values gives one message",
         [](CModuleProfile& t) {
             // Both 200 and 300 lie above the INT8 limit of 127, but the item is reported once,
             // not once for each entry.
             CModuleProfile::Member(t.m_pCommIfInfo, "EXTExtensionModulePriority",
                                    {{ITEMTYPE_DATATYPE, {"INT8"}}, {ITEMTYPE_DATA, {"200", "300"}}});
         },
         {InfoItemLine(TABLE_FIRST, ITEMTYPE_DATA, Body(kDataBody, "EXTExtensionModulePriority"))}},
        {"a dictionary file name with a double-byte character",
         [](CModuleProfile& t) {
             t.Add("CanProfileNum", "STRING(32)", "401");
             // The name still ends in .csv, so only the one-byte rule is broken. The dot also ends
             // the last hex escape; a hex digit directly after it would be read as part of the
             // escape.
             t.Add("ObjectDictionaryFileName", "STRING(52)", "\xe8\xbe\x9e\xe6\x9b\xb8.csv");
         },
         {InfoItemLine(TABLE_FIRST + 1, ITEMTYPE_DATA, Body(kOneByteBody, "ObjectDictionaryFileName"))}},
        {"a dictionary file name with half-width katakana and no .csv",
         [](CModuleProfile& t) {
             t.Add("CanProfileNum", "STRING(32)", "401");
             // With the ending .txt the name breaks the rule for the value as well, and both lines
             // are expected for the same row.
             t.Add("ObjectDictionaryFileName", "STRING(52)", "\xef\xbd\xb1.txt");
         },
         {
             InfoItemLine(TABLE_FIRST + 1, ITEMTYPE_DATA, Body(kDataBody, "ObjectDictionaryFileName")),
             InfoItemLine(TABLE_FIRST + 1, ITEMTYPE_DATA, Body(kOneByteBody, "ObjectDictionaryFileName")),
         }},
    });
}

TEST_F(ExtensionPluginTest, LabelsThatMustStayWithoutValue)
{
    RunCases({
        {"one label of each information part",
         [](CModuleProfile& t) {
             // The expected rows depend on what the sound module already holds: one member in the
             // file information, two in the device information and three in the communication
             // information.
             CModuleProfile::Info(t.m_pFileInfo, "ProfileSpecVersion", nullptr, "1.0");
             CModuleProfile::Info(t.m_pDeviceInfo, "DedicatedToolFlg", nullptr, "1");
             t.Add("ReadVersionType", nullptr, "1");
         },
         {
             LabelLine("Device", "DeviceInfo", 2, ITEMTYPE_LABEL, Body(kTableCannot, "DedicatedToolFlg")),
             InfoLabelLine(TABLE_FIRST, ITEMTYPE_LABEL, Body(kTableCannot, "ReadVersionType")),
             LabelLine("File", "FileInfo", 1, ITEMTYPE_LABEL, Body(kTableCannot, "ProfileSpecVersion")),
         }},
        {"without a value they may stand",
         [](CModuleProfile& t) {
             // An empty text and a null pointer both count as having no value, so neither label is
             // reported.
             t.Add("ReadVersionType", nullptr, "");
             t.Add("StationMode", nullptr, nullptr);
         },
         {}},
        {"plain communication types, not the safety ones",
         [](CModuleProfile& t) {
             // Both labels are refused, but for different reasons. The plain one cannot be
             // described at all, while the _SS one is refused because SSFunction is not "1" here.
             t.Add("PDOConfigCommunicationType2", "BYTE", "1");
             t.Add("PDOConfigCommunicationType_SS2", "BYTE()", "1");
         },
         {
             InfoLabelLine(TABLE_FIRST + 1, ITEMTYPE_LABEL, Body(kTableSsCannot, "PDOConfigCommunicationType_SS2")),
             InfoLabelLine(TABLE_FIRST, ITEMTYPE_LABEL, Body(kTableCannot, "PDOConfigCommunicationType2")),
         }},
    });
}

}  // namespace

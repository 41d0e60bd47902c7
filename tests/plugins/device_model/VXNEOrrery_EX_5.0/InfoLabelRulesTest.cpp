// Labels an extension module's information parts must, may or must not
// describe: the basic module's interface, CAN, safety, PDO configurations,
// the safety sending function, the cyclic PDU flag and parallel sections.

#include "tests/plugins/device_model/VXNEOrrery_EX_5.0/ExtensionPluginFixture.h"

namespace {

using namespace ExtensionTest;

// Runs tables of cases, each of which alters a sound extension module and lists the exact messages
// expected, in order; an empty list means the plug-in must stay silent. RunCases builds a fresh
// module for each case, so cases cannot influence one another. The patterns below are filled in by
// Body and placed by InfoLabelLine or, for the device part, by a local helper. An absent label is
// reported at row 0 with item type 0, a label that is present at its own row, so expected rows
// depend on the order in which a case adds its members.
const char* const kNotSet = "LABEL %1 is not set. %1 is required.";
// One arg call fills both places, since QString::arg replaces every occurrence of the
// lowest-numbered marker.
const char* const kNotSetCan = "LABEL %1 is not set. %1 is required for the CAN-compatible device.";
// Shared by several rules that place it differently: safety labels are reported with
// ITEMTYPE_LABEL, while the dictionary file, PDO members without an index and parallel section
// numbers carry item type 0.
const char* const kCannot = "LABEL %1 cannot be described.";
// The cases expect this text for the safety sizes; the two after it belong to the send and the
// receive address, each of which depends on the maximum size of its own direction.
const char* const kNotSetSafety = "LABEL %1 is not set. %1 is required for safety equipment.";
const char* const kNotSetSafetySend =
    "LABEL %1 is not set. %1 is required for equipment with the safety sending function.";
const char* const kNotSetSafetyReceive =
    "LABEL %1 is not set. %1 is required for equipment with the safety reception function.";
const char* const kNotSetPdo = "LABEL %1 is not set. %1 is required for the PDO communication-compatible device.";
// Applies when what follows the fixed part of the label is missing, is 0 or is no number, as in
// PDOConfigIndex, PDOConfigIndex0 and PDOConfigPDOTypeAB.
const char* const kNumber = "An integer value of 1 or greater must be described at the end of LABEL %1.";
const char* const kOrder =
    "The order of LABEL %1 is invalid. Refer to the specification and check the correct description order.";
// For labels that are absent altogether; one that is present without a value gets kSsDataNotSet at
// its DATA cell.
const char* const kSsNotDescribed = "LABEL %1 is not described. %1 is required when SSFunction is \"1\".";
// Also the text for a module that has no SSFunction member at all.
const char* const kSsCannot = "LABEL %1 cannot be described when SSFunction is a value other than \"1\".";
const char* const kParallelNotSet = "LABEL %1 is not set. %1 is required for the parallel section information.";
// A member held without DATA text is left out of the profile file; these
// stand at its DATA cell.
const char* const kDataNotSet = "DATA item of LABEL %1 is not set. DATA item is required.";
const char* const kDataNotSetCan = "DATA item of LABEL %1 is not set. DATA item is required for the CAN-compatible device.";
const char* const kDataNotSetPdo =
    "DATA item of LABEL %1 is not set. DATA item is required for the PDO communication-compatible device.";
const char* const kSsDataNotSet = "DATA item of LABEL %1 is not set. DATA item is required when SSFunction is \"1\".";
const char* const kParallelDataNotSet =
    "DATA item of LABEL %1 is not set. DATA item is required for the parallel section information.";

// The sound module's COMM_IF_INFO part holds three members; added ones start here.
constexpr int FIRST = 3;

// Covers labels whose presence depends on another value: the dictionary file on CanProfileNum, the
// safety sizes on the module being safety equipment, and the safety addresses on the maximum
// sizes.
TEST_F(ExtensionPluginTest, BasicModuleCanAndSafetyLabels)
{
    RunCases({
        {"basic module interface absent",
         [](CModuleProfile& t) { CModuleProfile::Remove(t.m_pCommIfInfo, "EXTBasicModuleCommIFTypeID"); },
         {InfoLabelLine(0, 0, Body(kNotSet, "EXTBasicModuleCommIFTypeID"))}},
        {"basic module interface without a value",
         [](CModuleProfile& t) {
             // The DATA item stays and only its text is emptied, so the message can point to the
             // member's own row, 1, instead of row 0 as in the case before.
             t.m_pCommIfInfo->FindElem("EXTBasicModuleCommIFTypeID")->FindItem(ITEMTYPE_DATA)->SetValueText("");
         },
         {InfoLabelLine(1, ITEMTYPE_DATA, Body(kDataNotSet, "EXTBasicModuleCommIFTypeID"))}},
        {"basic module interface found ignoring case",
         [](CModuleProfile& t) { t.m_pCommIfInfo->FindElem("EXTBasicModuleCommIFTypeID")->m_strLabel = "extbasicmodulecommiftypeid"; },
         {}},
        {"CAN without a dictionary file",
         [](CModuleProfile& t) { t.Add("CanProfileNum", "STRING(32)", "401"); },
         {InfoLabelLine(0, 0, Body(kNotSetCan, "ObjectDictionaryFileName"))}},
        {"CAN with an empty dictionary file",
         [](CModuleProfile& t) {
             // CanProfileNum takes row FIRST and the dictionary file FIRST + 1, where its empty
             // DATA cell is reported.
             t.Add("CanProfileNum", "STRING(32)", "401");
             t.Add("ObjectDictionaryFileName", "STRING(52)", "");
         },
         {InfoLabelLine(FIRST + 1, ITEMTYPE_DATA, Body(kDataNotSetCan, "ObjectDictionaryFileName"))}},
        {"a dictionary file without CAN",
         [](CModuleProfile& t) {
             // An empty CanProfileNum counts as no CAN, so the filled dictionary file becomes a
             // label that may not be described. The case further down with both conditions empty
             // gives no message.
             t.Add("CanProfileNum", "STRING(32)", "");
             t.Add("ObjectDictionaryFileName", "STRING(52)", "od.csv");
         },
         {InfoLabelLine(FIRST + 1, 0, Body(kCannot, "ObjectDictionaryFileName"))}},
        {"CAN with its dictionary file",
         [](CModuleProfile& t) {
             t.Add("CanProfileNum", "STRING(32)", "402");
             t.Add("ObjectDictionaryFileName", "STRING(52)", "od.csv");
         },
         {}},
        {"an empty dictionary file without CAN",
         [](CModuleProfile& t) { t.Add("ObjectDictionaryFileName", "STRING(52)", ""); },
         {}},
        {"safety equipment",
         [](CModuleProfile& t) {
             // Rows run from FIRST for SafetyProtocolVersion to FIRST + 7 for R_Safe_Address. The
             // expected lines are not in row order: for each direction the address comes before
             // the minimum size.
             t.Add("SafetyProtocolVersion", "BYTE", "1");
             t.Add("SafetyNodeType", "BYTE", "6");
             t.Add("S_Safe_DefaultSize", "UINT32", "0");
             // A send size above 0 makes S_Safe_Address necessary, and it is never added.
             // S_Safe_MinSize is absent as well, so both are reported at row 0.
             t.Add("S_Safe_MaxSize", "UINT32", "0x10");
             t.Add("R_Safe_DefaultSize", "UINT32", "0");
             // With a maximum receive size of 0 the receive address may not be described, although
             // it has a valid value further down.
             t.Add("R_Safe_MaxSize", "UINT32", "0");
             t.Add("R_Safe_MinSize", "UINT32", nullptr);  // no DATA item: not in the profile file
             t.Add("R_Safe_Address", "DWORD", "0x100");
         },
         {
             InfoLabelLine(0, 0, Body(kNotSetSafetySend, "S_Safe_Address")),
             InfoLabelLine(0, 0, Body(kNotSetSafety, "S_Safe_MinSize")),
             InfoLabelLine(FIRST + 7, ITEMTYPE_LABEL, Body(kCannot, "R_Safe_Address")),
             InfoLabelLine(FIRST + 6, ITEMTYPE_DATA, Body(kNotSetSafety, "R_Safe_MinSize")),
         }},
        {"safety equipment with the receive address its size needs",
         [](CModuleProfile& t) {
             // The node type is written in hexadecimal here and as a plain 6 in the case before;
             // the address rules apply in both.
             t.Add("SafetyProtocolVersion", "BYTE", "1");
             t.Add("SafetyNodeType", "BYTE", "0x06");
             for (const char* label : {"S_Safe_DefaultSize", "S_Safe_MaxSize", "S_Safe_MinSize",
                                       "R_Safe_DefaultSize", "R_Safe_MinSize"})
                 t.Add(label, "UINT32", "0");
             // The 4 makes the receive address necessary. The send sizes are all 0, so the equally
             // absent S_Safe_Address gives no message.
             t.Add("R_Safe_MaxSize", "UINT32", "4");
         },
         {InfoLabelLine(0, 0, Body(kNotSetSafetyReceive, "R_Safe_Address"))}},
        {"safety equipment with an empty receive address",
         [](CModuleProfile& t) {
             t.Add("SafetyProtocolVersion", "BYTE", "1");
             t.Add("SafetyNodeType", "BYTE", "0x06");
             for (const char* label : {"S_Safe_DefaultSize", "S_Safe_MaxSize", "S_Safe_MinSize",
                                       "R_Safe_DefaultSize", "R_Safe_MinSize"})
                 t.Add(label, "UINT32", "0");
             t.Add("R_Safe_MaxSize", "UINT32", "4");
             // Two members, five sizes and the maximum size fill FIRST to FIRST + 7, so the empty
             // address stands at FIRST + 8. It gets the same text as an absent one, but at its
             // DATA cell.
             t.Add("R_Safe_Address", "DWORD", "");
         },
         {InfoLabelLine(FIRST + 8, ITEMTYPE_DATA, Body(kNotSetSafetyReceive, "R_Safe_Address"))}},
        {"safety labels without safety equipment, in list order",
         [](CModuleProfile& t) {
             // Added in the reverse of the expected order, which shows that messages follow the
             // plug-in's own label list and not the rows. The value 0 still counts as described.
             t.Add("R_Safe_MaxSize", "UINT32", "0");
             t.Add("NumOfIESSLP", "UINT16", "1");
         },
         {
             InfoLabelLine(FIRST + 1, ITEMTYPE_LABEL, Body(kCannot, "NumOfIESSLP")),
             InfoLabelLine(FIRST, ITEMTYPE_LABEL, Body(kCannot, "R_Safe_MaxSize")),
         }},
    });
}

// An index label with a value opens a group and requires a PDO type, a possible mapping and the
// four word sizes. The members must stand in consecutive rows, and the numbering must start at 1.
TEST_F(ExtensionPluginTest, PdoConfigurationGroups)
{
    RunCases({
        {"a complete group with its word sizes",
         [](CModuleProfile& t) {
             // The four labels fill consecutive rows in the required order. The communication type
             // is optional in these groups: it is empty here, and other cases omit it without a
             // message.
             t.Add("PDOConfigIndex1", "WORD", "0x1C00");
             t.Add("PDOConfigPDOType1", "BYTE", "0");
             t.Add("PDOConfigPossibleMapping1", "WORD[1]", "0x6000");
             t.Add("PDOConfigCommunicationType1", "BYTE", "");
             t.AddPdoWordSizes();
         },
         {}},
        {"a missing word size",
         [](CModuleProfile& t) {
             t.Add("PDOConfigIndex1", "WORD", "0x1C00");
             t.Add("PDOConfigPDOType1", "BYTE", "0");
             t.Add("PDOConfigPossibleMapping1", "WORD[1]", "0x6000");
             t.AddPdoWordSizes();
             // Everything else is complete, so the one removed size is the only message.
             CModuleProfile::Remove(t.m_pCommIfInfo, "R_W_MaxSize");
         },
         {InfoLabelLine(0, 0, Body(kNotSetPdo, "R_W_MaxSize"))}},
        {"a word size without a value",
         [](CModuleProfile& t) {
             t.Add("PDOConfigIndex1", "WORD", "0x1C00");
             t.Add("PDOConfigPDOType1", "BYTE", "0");
             t.Add("PDOConfigPossibleMapping1", "WORD[1]", "0x6000");
             t.AddPdoWordSizes();
             // Removing the size and adding it again without DATA moves it behind the others: the
             // index, type and mapping hold FIRST to FIRST + 2, the remaining sizes FIRST + 3 to
             // FIRST + 5, and this one FIRST + 6.
             CModuleProfile::Remove(t.m_pCommIfInfo, "S_W_MaxSize");
             t.Add("S_W_MaxSize", "UINT16", nullptr);
         },
         {InfoLabelLine(FIRST + 6, ITEMTYPE_DATA, Body(kDataNotSetPdo, "S_W_MaxSize"))}},
        {"the only index numbered 2",
         [](CModuleProfile& t) {
             // The number 2 is valid in itself, so the group's members are demanded with the
             // suffix 2. The order message comes first, because no group 1 precedes it.
             t.Add("PDOConfigIndex2", "WORD", "0x1C00");
             t.AddPdoWordSizes();
         },
         {
             InfoLabelLine(FIRST, 0, Body(kOrder, "PDOConfigIndex2")),
             InfoLabelLine(0, 0, Body(kNotSetPdo, "PDOConfigPDOType2")),
             InfoLabelLine(0, 0, Body(kNotSetPdo, "PDOConfigPossibleMapping2")),
         }},
        {"a group member without its index",
         [](CModuleProfile& t) { t.Add("PDOConfigPDOType1", "BYTE", "1"); },
         {InfoLabelLine(FIRST, 0, Body(kCannot, "PDOConfigPDOType1"))}},
        {"an index that comes after its members",
         [](CModuleProfile& t) {
             // Only the first row is out of order. The mapping directly follows the PDO type and
             // passes, and the index raises nothing although it stands last.
             t.Add("PDOConfigPDOType1", "BYTE", "1");
             t.Add("PDOConfigPossibleMapping1", "WORD[1]", "0x6000");
             t.Add("PDOConfigIndex1", "WORD", "0x1C00");
             t.AddPdoWordSizes();
         },
         // Not orphans, but the first stands where no member precedes it.
         {InfoLabelLine(FIRST, 0, Body(kOrder, "PDOConfigPDOType1"))}},
        {"labels without a valid number",
         [](CModuleProfile& t) {
             // Each label is reported once at its own row. None of them opens a group, so neither
             // members nor word sizes are demanded, even though the case adds no sizes.
             t.Add("PDOConfigIndex", "WORD", "0x1C00");
             t.Add("PDOConfigIndex0", "WORD", "0x1C00");
             t.Add("PDOConfigPDOTypeAB", "BYTE", "1");
         },
         {
             InfoLabelLine(FIRST, 0, Body(kNumber, "PDOConfigIndex")),
             InfoLabelLine(FIRST + 1, 0, Body(kNumber, "PDOConfigIndex0")),
             InfoLabelLine(FIRST + 2, 0, Body(kNumber, "PDOConfigPDOTypeAB")),
         }},
        {"a hexadecimal group number reads as 0 in the order pass",
         [](CModuleProfile& t) {
             // The suffix passes as a valid number, so there is no number message, and the missing
             // members are named with the suffix exactly as written.
             t.Add("PDOConfigIndex0x1", "WORD", "0x1C00");
             t.AddPdoWordSizes();
         },
         {
             InfoLabelLine(FIRST, 0, Body(kOrder, "PDOConfigIndex0x1")),
             InfoLabelLine(0, 0, Body(kNotSetPdo, "PDOConfigPDOType0x1")),
             InfoLabelLine(0, 0, Body(kNotSetPdo, "PDOConfigPossibleMapping0x1")),
         }},
        {"a member two rows after the one before it",
         [](CModuleProfile& t) {
             // The index is at FIRST and the PDO type at FIRST + 1. The word sizes then take FIRST
             // + 2 to FIRST + 5, so the mapping lands at FIRST + 6 where the order needs FIRST +
             // 2.
             t.Add("PDOConfigIndex1", "WORD", "0x1C00");
             t.Add("PDOConfigPDOType1", "BYTE", "0");
             t.AddPdoWordSizes();
             t.Add("PDOConfigPossibleMapping1", "WORD[1]", "0x6000");
         },
         {InfoLabelLine(FIRST + 6, 0, Body(kOrder, "PDOConfigPossibleMapping1"))}},
        {"an index without a value requires nothing",
         [](CModuleProfile& t) { t.Add("PDOConfigIndex1", "WORD", ""); },
         {}},
    });
}

// With SSFunction at 1, four labels per safety group and eight word sizes are required. Unlike in
// the plain PDO groups, the communication type is not optional here.
TEST_F(ExtensionPluginTest, SafetySendingFunctionLabels)
{
    RunCases({
        {"the function without any safety PDO label",
         [](CModuleProfile& t) {
             // Without any safety PDO label there is no number to go by, so the labels of group 1
             // are demanded, each at row 0.
             t.Add("SSFunction", "BOOL", "1");
             t.AddSafetyWordSizes();
         },
         {
             InfoLabelLine(0, 0, Body(kSsNotDescribed, "PDOConfigIndex_SS1")),
             InfoLabelLine(0, 0, Body(kSsNotDescribed, "PDOConfigPDOType_SS1")),
             InfoLabelLine(0, 0, Body(kSsNotDescribed, "PDOConfigPossibleMapping_SS1")),
             InfoLabelLine(0, 0, Body(kSsNotDescribed, "PDOConfigCommunicationType_SS1")),
         }},
        {"a complete group in order",
         [](CModuleProfile& t) {
             // Two groups follow each other without a gap, filling FIRST + 1 to FIRST + 4 and
             // FIRST + 5 to FIRST + 8, so both the order within a group and the step from 1 to 2
             // are accepted.
             t.Add("SSFunction", "BOOL", "1");
             t.AddSafetyGroup("1");
             t.AddSafetyGroup("2");
             t.AddSafetyWordSizes();
             t.Add("S_W_MinSize_SM", "UINT16", "");  // optional with the function
         },
         {}},
        {"a member one row too late",
         [](CModuleProfile& t) {
             t.Add("SSFunction", "BOOL", "1");
             t.AddSafetyWordSizes();
             t.AddSafetyGroup("1");
             // Before the move the sizes hold FIRST + 1 to FIRST + 8 and the group starts at FIRST
             // + 9. Afterwards the index is at FIRST + 8, the PDO type at FIRST + 9, the size at
             // FIRST + 10 and the mapping at FIRST + 11. The communication type still directly
             // follows the mapping, so only the mapping is reported.
             t.m_pCommIfInfo->m_arrElems.move(FIRST + 8, FIRST + 10);  // R_W_MaxSize_SS into the group
         },
         {InfoLabelLine(FIRST + 11, ITEMTYPE_LABEL, Body(kOrder, "PDOConfigPossibleMapping_SS1"))}},
        {"a missing and an empty group member",
         [](CModuleProfile& t) {
             t.Add("SSFunction", "BOOL", "1");
             t.AddSafetyWordSizes();
             t.AddSafetyGroup("1");
             // The removed member was the last row, so the rows of the others stay as they were:
             // index FIRST + 9, PDO type FIRST + 10, mapping FIRST + 11. Messages about missing
             // labels and values come before those about order.
             CModuleProfile::Remove(t.m_pCommIfInfo, "PDOConfigCommunicationType_SS1");
             t.m_pCommIfInfo->FindElem("PDOConfigPDOType_SS1")->FindItem(ITEMTYPE_DATA)->SetValueText("");
         },
         {
             InfoLabelLine(FIRST + 10, ITEMTYPE_DATA, Body(kSsDataNotSet, "PDOConfigPDOType_SS1")),
             InfoLabelLine(0, 0, Body(kSsNotDescribed, "PDOConfigCommunicationType_SS1")),
             // Its predecessor in the group has no value, so it stands after the index.
             InfoLabelLine(FIRST + 11, ITEMTYPE_LABEL, Body(kOrder, "PDOConfigPossibleMapping_SS1")),
         }},
        {"a safety label without a valid number",
         [](CModuleProfile& t) {
             t.Add("SSFunction", "BOOL", "1");
             t.AddSafetyWordSizes();
             t.AddSafetyGroup("1");
             // Group 1 is complete and ends at FIRST + 12, so the two labels added here are the
             // only cause of messages. A suffix of 0 is refused just like one that is no number.
             t.Add("PDOConfigPDOType_SS0", "BYTE", "1");
             t.Add("PDOConfigIndex_SSx", "WORD", "0x1C10");
         },
         {
             InfoLabelLine(FIRST + 13, ITEMTYPE_LABEL, Body(kNumber, "PDOConfigPDOType_SS0")),
             InfoLabelLine(FIRST + 14, ITEMTYPE_LABEL, Body(kNumber, "PDOConfigIndex_SSx")),
         }},
        {"the first group numbered 2",
         [](CModuleProfile& t) {
             t.Add("SSFunction", "BOOL", "1");
             t.AddSafetyWordSizes();
             // The labels of group 1 are not demanded, because a safety group exists. Only its
             // index is out of order; the other three follow it directly.
             t.AddSafetyGroup("2");
         },
         {InfoLabelLine(FIRST + 9, ITEMTYPE_LABEL, Body(kOrder, "PDOConfigIndex_SS2"))}},
        {"word sizes the function needs",
         [](CModuleProfile& t) {
             t.Add("SSFunction", "BOOL", "1");
             t.AddSafetyGroup("1");
             t.AddSafetyWordSizes();
             // The last size goes first, then S_W_MaxSize_SM, which is added again without DATA.
             // With SSFunction, four group labels and six remaining sizes before it, that member
             // stands at FIRST + 11.
             CModuleProfile::Remove(t.m_pCommIfInfo, "R_W_MaxSize_SS");
             CModuleProfile::Remove(t.m_pCommIfInfo, "S_W_MaxSize_SM");
             t.Add("S_W_MaxSize_SM", "UINT16", nullptr);
         },
         {
             InfoLabelLine(FIRST + 11, ITEMTYPE_DATA, Body(kSsDataNotSet, "S_W_MaxSize_SM")),
             InfoLabelLine(0, 0, Body(kSsNotDescribed, "R_W_MaxSize_SS")),
         }},
        {"safety labels of a module without the function",
         [](CModuleProfile& t) {
             // Filled labels are refused at their own rows, even the minimum size that is optional
             // with the function. The empty R_W_MaxSize_SS counts as not described and gives no
             // message.
             t.Add("PDOConfigIndex_SS1", "WORD", "0x1C10");
             t.Add("S_W_MinSize_SM", "UINT16", "1");
             t.Add("R_W_MaxSize_SS", "UINT16", "");
         },
         {
             InfoLabelLine(FIRST, ITEMTYPE_LABEL, Body(kSsCannot, "PDOConfigIndex_SS1")),
             InfoLabelLine(FIRST + 1, ITEMTYPE_LABEL, Body(kSsCannot, "S_W_MinSize_SM")),
         }},
    });

    // Only the exact text "1" declares the function.
    for (const char* value : {" 1", "01", "0"}) {
        SCOPED_TRACE(value);
        CModuleProfile t;
        t.AddSoundModule();
        // SSFunction takes row FIRST and the safety label below FIRST + 1. A numeric reading of "
        // 1" or "01" would declare the function and demand the rest of the group and the word
        // sizes instead of refusing this label.
        t.Add("SSFunction", "BOOL", value);
        t.Add("PDOConfigPDOType_SS1", "BYTE", "1");
        EXPECT_EQ(Check(t), QStringList{InfoLabelLine(FIRST + 1, ITEMTYPE_LABEL, Body(kSsCannot, "PDOConfigPDOType_SS1"))});
    }
}

// These rules concern the device information part, where the sound module already has two members,
// so members added by a case start at row 2 and not at FIRST.
TEST_F(ExtensionPluginTest, CyclicPduFlagAndParallelSections)
{
    // Serves the purpose of InfoLabelLine for the Device section, to which that helper does not
    // apply.
    auto deviceLine = [](int row, quint32 itemType, const QString& body) {
        return LabelLine("Device", "DeviceInfo", row, itemType, body);
    };
    RunCases({
        {"no cyclic PDU flag",
         [](CModuleProfile& t) { CModuleProfile::Remove(t.m_pDeviceInfo, "CyclicPDUFlg"); },
         {deviceLine(0, 0, Body(kNotSet, "CyclicPDUFlg"))}},
        {"a cyclic PDU flag without a value",
         [](CModuleProfile& t) { t.m_pDeviceInfo->FindElem("CyclicPDUFlg")->FindItem(ITEMTYPE_DATA)->SetValueText(""); },
         {deviceLine(1, ITEMTYPE_DATA, Body(kDataNotSet, "CyclicPDUFlg"))}},
        {"a section without its number",
         [](CModuleProfile& t) {
             // Section 1 is satisfied although its number comes later, after section 2, so the
             // order of these labels does not matter. Only section 2 lacks its number.
             for (const char* label : {"ParallelSection1", "ParallelSection2", "ParallelSectionNum1"})
                 CModuleProfile::Info(t.m_pDeviceInfo, label, nullptr, "1");
         },
         {deviceLine(0, 0, Body(kParallelNotSet, "ParallelSectionNum2"))}},
        {"a number without its section",
         [](CModuleProfile& t) { CModuleProfile::Info(t.m_pDeviceInfo, "ParallelSectionNum3", nullptr, "2"); },
         {deviceLine(2, 0, Body(kCannot, "ParallelSectionNum3"))}},
        {"a number without a value",
         [](CModuleProfile& t) {
             // The numbers stand in rows 2 and 3, both empty. Number 1 is reported because its
             // section has a value; number 2 is not, since its section is absent and an empty
             // number counts as not described.
             CModuleProfile::Info(t.m_pDeviceInfo, "ParallelSectionNum1", nullptr, "");
             CModuleProfile::Info(t.m_pDeviceInfo, "ParallelSectionNum2", nullptr, "");
             CModuleProfile::Info(t.m_pDeviceInfo, "ParallelSection1", nullptr, "1");
         },
         {deviceLine(2, ITEMTYPE_DATA, Body(kParallelDataNotSet, "ParallelSectionNum1"))}},
        {"numbers with a 0 are ignored, 11 to 19 are not",
         [](CModuleProfile& t) {
             // Section 10 has no number and number 20 has no section, yet neither is reported.
             // Section 11 is the only pair looked at, so its missing number gives the single line.
             CModuleProfile::Info(t.m_pDeviceInfo, "ParallelSection10", nullptr, "1");
             CModuleProfile::Info(t.m_pDeviceInfo, "ParallelSectionNum20", nullptr, "1");
             CModuleProfile::Info(t.m_pDeviceInfo, "ParallelSection11", nullptr, "1");
         },
         {deviceLine(0, 0, Body(kParallelNotSet, "ParallelSectionNum11"))}},
        {"a section without a value requires nothing",
         [](CModuleProfile& t) { CModuleProfile::Info(t.m_pDeviceInfo, "ParallelSection1", nullptr, ""); },
         {}},
    });
}

}  // namespace

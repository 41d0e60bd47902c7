// The plain-network rules through CheckProfile: each case changes a
// correct section and names every message the whole check then gives.

#include "tests/plugins/device_model/Vortan/VortanFixture.h"

#include <functional>

namespace {

using namespace VortanTest;

// Drives the plug-in's CheckProfile with tables of cases and compares the full message list, so an
// unexpected extra message fails a case just as a missing one does. A case starts from the section
// that CleanSection builds, changes it through a callback and lists the messages it expects as
// text lines. Run() works through a table with a fresh plug-in object per case, and the small text
// functions and constants ahead of the tests assemble the expected lines. Rows in those lines
// count from zero, and members that a case adds take the rows after the existing ones.
struct ST_RULE_CASE {
    const char* name;
    std::function<void(CPlainProfile&)> change;
    QStringList expected;  // "section|part|row|itemType|severity|text"
};

// Takes the loaded library and its entry points from VortanPluginTest and adds the table runner
// that the tests below share.
class VortanRulesTest : public VortanPluginTest
{
protected:
    // Each case meets a fresh service object: station values survive a check.
    void Run(const std::vector<ST_RULE_CASE>& cases)
    {
        for (const ST_RULE_CASE& c : cases) {
            SCOPED_TRACE(c.name);
            // Deleting has to come first: asking for an instance without it could hand back the
            // object of the previous case.
            m_pfnDeleteInstance();
            m_pPlugin = static_cast<IDeviceModelPlugin*>(m_pfnGetInstance());
            // ASSERT_NE returns from Run, so a null object ends the whole table and not just this
            // case.
            ASSERT_NE(m_pPlugin, nullptr);
            CPlainProfile t;
            t.CleanSection("CommIf1");
            // The change must come before Numbered(), so that members it adds get their row too;
            // the expected lines name those rows.
            c.change(t);
            CCheckMessageArray messages;
            m_pPlugin->CheckProfile(&messages, t.Numbered());
            // Order counts as well as content: the messages must come in the sequence the case
            // lists.
            EXPECT_EQ(Summary(messages), c.expected);
        }
    }
};

// The line of a message about an item of a member of CommIf1.
QString Line(const QString& part, int row, quint32 itemType, const char* itemName, const QString& tail,
             int severity = 0)
{
    const QString head = severity == 0 ? QStringLiteral("**Error**") : QStringLiteral("**Warning**");
    // The fields between the bars hold raw values and the text holds what a user reads, hence both
    // row and row + 1: row 1 of Inputs gives "Inputs|1|" and later "[No.2". %1 stands in the text
    // twice, and the one arg(part) fills both.
    return QStringLiteral("CommIf1|%1|%2|%3|%4|%5 CommIf1 section, %1 part, [No.%6, %7 item]: %8")
        .arg(part)
        .arg(row)
        .arg(itemType)
        .arg(severity)
        .arg(head)
        .arg(row + 1)
        .arg(QLatin1String(itemName), tail);
}

// For an information member whose DATA is not one of its permitted values; label names that
// member.
QString InvalidFor(const QString& label)
{
    return "The value is invalid. Refer to the specification and check the values which can be set for " + label + ".";
}

// How much is quoted depends on the item: an END_CONDITION appears whole, a REQ_FLAG list by the
// single entry that failed.
QString BadAddress(const QString& value)
{
    return "The value ( " + value + " ) is invalid. Check the address format specifications of devices.";
}

// For a value of word size or more that does not start at bit 0, such as a WORD at 0.8 or a DWORD
// at RWr0.1.
QString WordBits(const QString& value)
{
    return "The value ( " + value
           + " ) is invalid. When two or more word devices are used, use all bits from the 1st bit to the 16th bit.";
}

// prefix is a device such as RX, or a part type such as COMM_IF_OUTPUT when IOType shuts out the
// whole part. range is a full sentence and goes into the middle of the text with its full stop.
QString OutOfRange(const QString& prefix, const QString& range)
{
    return "The value is invalid. " + prefix + " is " + range + " in the COMM_IF_INFO part setting of CommIf1 section.";
}

// Given on the LABEL item, as a warning: the label is a signal name but the address is not that
// signal's.
const QString kSystemAreaAssign = QStringLiteral(
    "Although the value is LABEL item which indicates the system area, the value in ASSIGN item does not match the "
    "specifications of the system area.");
// The reverse case, given on the ASSIGN item: a signal's address under a label that is not the
// signal's name.
const QString kSystemAreaLabel =
    QStringLiteral("The specified address is the system area, the value of LABEL item is not the system area.");
// For the items of a signal member: a wrong DATATYPE, or an item such as DEFAULT or MIN_INC that
// it must not carry.
const QString kSystemAreaItem =
    QStringLiteral("The value is invalid. Check the description specifications of system area.");
// Given when a part with refreshed members also has one whose ACCESS is missing or is neither RF
// nor NA.
const QString kMixed = QStringLiteral(
    "The value is invalid. The element to be refreshed and the element not to be refreshed cannot be mixed.");
// A refreshed member may not name a single bit of a word device, not even as a BOOL or a
// structure. Bits belong in the OFFSET of a STRUCT member, such as 1.F.
const QString kWordByBits =
    QStringLiteral("The value is invalid. Use STRUCT part to specify the word device by bits.");
// Shared by the checks on the form of ParamInitialize, so the item type in the line tells which of
// its items failed.
const QString kInitialSetting =
    QStringLiteral("The value is invalid. Check the description specifications of initial setting.");
// For a bit device set to or compared with a number. Word devices do take numbers, as RWr3==0 and
// RWw1=5 show.
const QString kOnOff = QStringLiteral(
    "The value is invalid. The value in the right side is operated with a bit device. Change it to ON or OFF.");

// prefix is the device that the address starts with: here RX refuses LREAL, and RWr and RWw refuse
// BOOL.
QString DataTypeFor(const QString& prefix)
{
    return "The value is invalid. The data type cannot be used when " + prefix + " is set in the item ASSIGN.";
}

using P = CPlainProfile;

// Checks the station settings. The information part already has rows 0 to 7, so members that a
// case adds start at row 8. Numbers follow the C prefixes: 0x4 is 4, and 010 is 8, which is no
// permitted station count.
TEST_F(VortanRulesTest, CommunicationInterfaceInformation)
{
    const QString info = QStringLiteral("CommIfInfo");
    Run({
        {"a correct section", [](P&) {}, {}},
        {"VortanVer 2.00 requires ExtCycle",
         [](P& t) { t.Set("CommIf1", "CommIfInfo", "VortanVer", ITEMTYPE_DATA, {"2.00"}); },
         {"CommIf1|CommIfInfo|0|0|0|**Error** CommIf1 section, CommIfInfo part: LABEL ExtCycle is not set. ExtCycle "
          "is required."}},
        {"VortanVer 2.00 with an empty ExtCycle",
         [](P& t) {
             // Version 2.00 is what makes ExtCycle required. A member that exists with empty DATA
             // gets a message of its own at row 8, while a missing member is reported at row 0 of
             // the part.
             t.Set("CommIf1", "CommIfInfo", "VortanVer", ITEMTYPE_DATA, {"2.00"});
             P::Info(t.Part("CommIf1", "CommIfInfo", PARTTYPE_COMM_IF_INFO), "ExtCycle", "UINT16", "");
         },
         {"CommIf1|CommIfInfo|8|6|0|**Error** CommIf1 section, CommIfInfo part: DATA item of LABEL ExtCycle is not "
          "set. DATA item is required."}},
        {"ExtCycle outside 1, 2, 4, 8",
         [](P& t) {
             // 3 lies between two permitted values, so a plain test for 1 to 8 would let it
             // through and fail this case.
             t.Set("CommIf1", "CommIfInfo", "VortanVer", ITEMTYPE_DATA, {"2.00"});
             P::Info(t.Part("CommIf1", "CommIfInfo", PARTTYPE_COMM_IF_INFO), "ExtCycle", "UINT16", "3");
         },
         {Line(info, 8, ITEMTYPE_DATA, "DATA", InvalidFor("ExtCycle"))}},
        {"ExtCycle 0x4 widens the station to RX3F",
         [](P& t) {
             t.Set("CommIf1", "CommIfInfo", "VortanVer", ITEMTYPE_DATA, {"2.00"});
             // The value must be read as hexadecimal. One station then reaches from RX0 to RX3F,
             // 64 bits in place of 32.
             P::Info(t.Part("CommIf1", "CommIfInfo", PARTTYPE_COMM_IF_INFO), "ExtCycle", "UINT16", "0x4");
             // The system area moves to station number 3.
             t.Set("CommIf1", "Inputs", "ErrorStatus", ITEMTYPE_ASSIGN, {"RX3A"});
             t.Set("CommIf1", "Outputs", "ErrorResetReq", ITEMTYPE_ASSIGN, {"RY3A"});
             // RX3F is the last bit of the widened range; without the extension a single station
             // ends at RX1F.
             t.Set("CommIf1", "Inputs", "In1", ITEMTYPE_ASSIGN, {"RX3F"});
         },
         {}},
        {"StationType of data type WORD",
         [](P& t) { t.Set("CommIf1", "CommIfInfo", "StationType", ITEMTYPE_DATATYPE, {"WORD"}); },
         {Line(info, 3, ITEMTYPE_DATATYPE, "DATATYPE",
               "The value is invalid. Set the value specified by specifications for DATATYPE item of LABEL "
               "StationType.")}},
        {"NumOccupiedStations 010 reads as octal 8",
         [](P& t) { t.Set("CommIf1", "CommIfInfo", "NumOccupiedStations", ITEMTYPE_DATA, {"010"}); },
         {Line(info, 7, ITEMTYPE_DATA, "DATA", InvalidFor("NumOccupiedStations"))}},
        {"IOType without DATA, DevModel without DATATYPE",
         [](P& t) {
             // An empty value list makes Set remove the item. The two gaps are answered
             // differently: missing DATA as not set, missing DATATYPE with the text for a wrong
             // data type.
             t.Set("CommIf1", "CommIfInfo", "IOType", ITEMTYPE_DATA, {});
             t.Set("CommIf1", "CommIfInfo", "DevModel", ITEMTYPE_DATATYPE, {});
         },
         {"CommIf1|CommIfInfo|4|6|0|**Error** CommIf1 section, CommIfInfo part: DATA item of LABEL IOType is not set. "
          "DATA item is required.",
          Line(info, 5, ITEMTYPE_DATATYPE, "DATATYPE",
               "The value is invalid. Set the value specified by specifications for DATATYPE item of LABEL "
               "DevModel.")}},
        {"optional members: an empty one passes, a wrong one does not",
         [](P& t) {
             CMSF_Profile_PartInfo* pInfo = t.Part("CommIf1", "CommIfInfo", PARTTYPE_COMM_IF_INFO);
             // The empty StationTypeDetail and the valid ErrReg take rows 8 and 9 without a
             // message, so the one line is for MasterFlg at row 10.
             P::Info(pInfo, "StationTypeDetail", "UINT16", "");
             P::Info(pInfo, "ErrReg", "STRING(7)", "RWw0");
             P::Info(pInfo, "MasterFlg", "UINT16", "2");
         },
         {Line(info, 10, ITEMTYPE_DATA, "DATA", InvalidFor("MasterFlg"))}},
        {"ErrReg prefixes are case-sensitive",
         [](P& t) { P::Info(t.Part("CommIf1", "CommIfInfo", PARTTYPE_COMM_IF_INFO), "ErrReg", "STRING(7)", "rx10"); },
         {Line(info, 8, ITEMTYPE_DATA, "DATA", BadAddress("rx10"))}},
        {"one message for several MESSAGE parts, and no duplicate check after it",
         [](P& t) {
             for (const char* label : {"Msg1", "Msg2", "Msg3"})
                 t.Part("CommIf1", label, PARTTYPE_MESSAGE);
             // In1 is already a refreshed label in Inputs, so a duplicate would be reported here
             // if the check went on after the MESSAGE parts.
             P::Refresh(t.Part("CommIf1", "Inputs2", PARTTYPE_COMM_IF_INPUT), "In1", "BOOL", "RX5");
         },
         {"CommIf1|Msg1|0|0|0|**Error** CommIf1 section, Msg1 part: (MESSAGE part) cannot be created. MESSAGE part "
          "is not supported in Vortan."}},
    });
}

// The warning is meant for sections that their settings do not tell apart. The second section
// copies the first, and the case picks its version and both comments: 1.10 equals the setting of
// CommIf1, 1.20 does not.
TEST_F(VortanRulesTest, SectionComments)
{
    // Begins after the section name, which lines() puts in front. The part is empty and row and
    // item type are 0 because the message concerns a section as a whole; the 1 is the severity of
    // a warning.
    const QString warning = QStringLiteral(
        "||0|0|1|**Warning** Although two or more COMM_IF sections are set, the comment of %1 section is omitted. "
        "Set the comment to distinguish the meaning of sections.");
    // Makes a change callback. The inner lambda has to capture by value: it runs later, inside
    // Run(), when the arguments given here are gone.
    const auto second = [](const QString& comment1, const QString& comment2, const QString& version) {
        return [=](P& t) {
            t.CleanSection("CommIf2");
            t.Set("CommIf2", "CommIfInfo", "VortanVer", ITEMTYPE_DATA, {version});
            t.Section("CommIf1")->m_strComment = comment1;
            t.Section("CommIf2")->m_strComment = comment2;
        };
    };
    // Builds one warning per named section in the given order; the name goes in as the first field
    // and again inside the text.
    auto lines = [&](std::initializer_list<const char*> sections) {
        QStringList out;
        for (const char* section : sections)
            out.append(QString::fromLatin1(section) + warning.arg(QLatin1String(section)));
        return out;
    };
    // The second section's rows would clash with the first one's only if
    // the refresh maps were kept across sections.
    Run({
        {"equal settings, no comments", second("", "", "1.10"), lines({"CommIf1", "CommIf2"})},
        {"equal settings, one comment", second("first", "", "1.10"), lines({"CommIf2"})},
        {"equal settings, both commented", second("first", "second", "1.10"), {}},
        {"different versions", second("", "", "1.20"), {}},
    });
}

// An address is judged together with its data type, which fixes the bits that the value needs. One
// item can break the address rule and a refresh rule at once and then gets two lines.
TEST_F(VortanRulesTest, DeviceAddressesAndBits)
{
    // "rx10" brings two lines because it is no device at all and so no input device either. In the
    // READ_REGISTER case two registers meet one data type; without pairs no size is compared,
    // although a WORD would not fit at bit 8.
    Run({
        {"a word value on bit 8 of a word",
         [](P& t) { t.Set("CommIf1", "S1", "s1", ITEMTYPE_OFFSET, {"0.8"}); },
         {Line("S1", 0, ITEMTYPE_OFFSET, "OFFSET", WordBits("0.8"))}},
        {"a double word off bit 0, refreshed by bits",
         [](P& t) {
             // A DWORD needs two whole words, so a start at bit 1 breaks the address rule, and
             // naming a bit of a refreshed word device breaks a second one. Both lines fall on the
             // same ASSIGN item.
             t.Set("CommIf1", "Inputs", "InW", ITEMTYPE_DATATYPE, {"DWORD"});
             t.Set("CommIf1", "Inputs", "InW", ITEMTYPE_ASSIGN, {"RWr0.1"});
         },
         {Line("Inputs", 2, ITEMTYPE_ASSIGN, "ASSIGN", WordBits("RWr0.1")),
          Line("Inputs", 2, ITEMTYPE_ASSIGN, "ASSIGN", kWordByBits)}},
        {"a bit on bit 8 fits, but not as a refreshed word device",
         [](P& t) {
             // A BOOL needs a single bit, so RWr0.8 gives no WordBits line. The refresh rules
             // still refuse both the data type and the bit address.
             t.Set("CommIf1", "Inputs", "InW", ITEMTYPE_DATATYPE, {"BOOL"});
             t.Set("CommIf1", "Inputs", "InW", ITEMTYPE_ASSIGN, {"RWr0.8"});
         },
         {Line("Inputs", 2, ITEMTYPE_DATATYPE, "DATATYPE", DataTypeFor("RWr")),
          Line("Inputs", 2, ITEMTYPE_ASSIGN, "ASSIGN", kWordByBits)}},
        {"a lower-case device is no device",
         [](P& t) { t.Set("CommIf1", "Inputs", "In1", ITEMTYPE_ASSIGN, {"rx10"}); },
         {Line("Inputs", 1, ITEMTYPE_ASSIGN, "ASSIGN", BadAddress("rx10")),
          Line("Inputs", 1, ITEMTYPE_ASSIGN, "ASSIGN",
               "The value is invalid. Set RX,RWr in COMM_IF_INPUT item.")}},
        {"registers and data types that expand differently are not paired",
         [](P& t) { t.Set("CommIf1", "Methods", "ReadStatus", ITEMTYPE_READ_REGISTER, {"RWr1.8", "RWr2.8"}); },
         {}},
        {"a method's write register through its targets",
         [](P& t) {
             // WRITE_REGISTER expands to RWw2 and RWw3.4, WRITE_DATATYPE to WORD and INT16. The
             // second pair fails, and the line falls on the method; the ASSIGN of P2 itself gets
             // none.
             t.Set("CommIf1", "Params", "P2", ITEMTYPE_ASSIGN, {"RWw3.4"});
             t.Set("CommIf1", "Params", "P2", ITEMTYPE_DATATYPE, {"INT16"});
         },
         {Line("Methods", 0, ITEMTYPE_WRITE_REGISTER, "WRITE_REGISTER", WordBits("RWw3.4"))}},
    });
}

// The permitted range follows from StationType, IOType, the station count, ExtCycle and
// TotalNumOfIO. It is applied to refresh parts and to READ_REGISTER: with StationType 0, the
// parameters at RWw2 and RWw3 and the ERR_REGISTER at RWr2 draw no message.
TEST_F(VortanRulesTest, IoTypeAndDeviceRanges)
{
    const QString above1F = QStringLiteral("The value more than 0x1F cannot be used.");
    Run({
        {"one station: RX1F is the last bit",
         [](P& t) {
             // RX20 is bit 32, the first one past the 32 bits of a single station.
             t.Set("CommIf1", "Inputs", "In1", ITEMTYPE_ASSIGN, {"RX20"});
             P::Refresh(t.Part("CommIf1", "Inputs", PARTTYPE_COMM_IF_INPUT), "InLast", "BOOL", "RX1F");
         },
         {Line("Inputs", 1, ITEMTYPE_ASSIGN, "ASSIGN", OutOfRange("RX", above1F))}},
        {"IOType 3 splits the bits into halves",
         [](P& t) {
             // Inputs keep bits 0 to F and outputs 10 to 1F. ErrorStatus at RX1A therefore fails
             // although the case does not touch it, while ErrorResetReq at RY1A lies in the upper
             // half and passes.
             t.Set("CommIf1", "CommIfInfo", "IOType", ITEMTYPE_DATA, {"3"});
             t.Set("CommIf1", "Inputs", "In1", ITEMTYPE_ASSIGN, {"RX10"});
             // RY0F is the last bit below the outputs' half and RY10 the first inside it, so row 2
             // fails and row 3 passes.
             P::Refresh(t.Part("CommIf1", "Outputs", PARTTYPE_COMM_IF_OUTPUT), "OutLow", "BOOL", "RY0F");
             P::Refresh(t.Part("CommIf1", "Outputs", PARTTYPE_COMM_IF_OUTPUT), "OutHigh", "BOOL", "RY10");
         },
         {Line("Inputs", 0, ITEMTYPE_ASSIGN, "ASSIGN",
               OutOfRange("RX", "Only the value between 0x0 and 0xF can be used.")),
          Line("Inputs", 1, ITEMTYPE_ASSIGN, "ASSIGN",
               OutOfRange("RX", "Only the value between 0x0 and 0xF can be used.")),
          Line("Outputs", 2, ITEMTYPE_ASSIGN, "ASSIGN",
               OutOfRange("RY", "Only the value between 0x10 and 0x1F can be used."))}},
        {"TotalNumOfIO 1 leaves eight bits whatever the stations",
         [](P& t) {
             // Eight bits are 0 to 7, so both signals at bit 1A fall outside the range, while In1
             // at RX0 still fits.
             P::Info(t.Part("CommIf1", "CommIfInfo", PARTTYPE_COMM_IF_INFO), "TotalNumOfIO", "UINT16", "1");
             t.Set("CommIf1", "CommIfInfo", "NumOccupiedStations", ITEMTYPE_DATA, {"4"});
         },
         // The system area stays at station number 1.
         {Line("Inputs", 0, ITEMTYPE_ASSIGN, "ASSIGN",
               OutOfRange("RX", "The value more than 0x7 cannot be used.")),
          Line("Outputs", 0, ITEMTYPE_ASSIGN, "ASSIGN",
               OutOfRange("RY", "The value more than 0x7 cannot be used."))}},
        {"StationType 0 has no word devices",
         [](P& t) { t.Set("CommIf1", "CommIfInfo", "StationType", ITEMTYPE_DATA, {"0"}); },
         {Line("Inputs", 2, ITEMTYPE_ASSIGN, "ASSIGN", OutOfRange("RWr", "Cannot be used.")),
          Line("Outputs", 1, ITEMTYPE_ASSIGN, "ASSIGN", OutOfRange("RWw", "Cannot be used.")),
          Line("Methods", 1, ITEMTYPE_READ_REGISTER, "READ_REGISTER", OutOfRange("RWr", "Cannot be used."))}},
        {"two stations at ExtCycle 2: 16 words, a double word counts one further",
         [](P& t) {
             t.Set("CommIf1", "CommIfInfo", "VortanVer", ITEMTYPE_DATA, {"2.00"});
             t.Set("CommIf1", "CommIfInfo", "NumOccupiedStations", ITEMTYPE_DATA, {"2"});
             P::Info(t.Part("CommIf1", "CommIfInfo", PARTTYPE_COMM_IF_INFO), "ExtCycle", "UINT16", "2");
             // These settings put the system area at station number 5. Both signals move with it,
             // or system area warnings would join the expected lines.
             t.Set("CommIf1", "Inputs", "ErrorStatus", ITEMTYPE_ASSIGN, {"RX5A"});
             t.Set("CommIf1", "Outputs", "ErrorResetReq", ITEMTYPE_ASSIGN, {"RY5A"});
             // A DWORD at RWrF needs words F and 10 and fails; OutW at RWwE needs E and F and just
             // fits.
             t.Set("CommIf1", "Inputs", "InW", ITEMTYPE_ASSIGN, {"RWrF"});
             t.Set("CommIf1", "Inputs", "InW", ITEMTYPE_DATATYPE, {"DWORD"});
             t.Set("CommIf1", "Outputs", "OutW", ITEMTYPE_ASSIGN, {"RWwE"});
             t.Set("CommIf1", "Outputs", "OutW", ITEMTYPE_DATATYPE, {"DWORD"});
             // 0x10 is word 16, one past the last of the sixteen, so here a single WORD is enough
             // to fail.
             t.Set("CommIf1", "Methods", "ReadStatus", ITEMTYPE_READ_REGISTER, {"RWr10"});
         },
         {Line("Inputs", 2, ITEMTYPE_ASSIGN, "ASSIGN", OutOfRange("RWr", "The value more than 0xF cannot be used.")),
          Line("Methods", 1, ITEMTYPE_READ_REGISTER, "READ_REGISTER",
               OutOfRange("RWr", "The value more than 0xF cannot be used."))}},
        {"IOType 1 refuses the first output part and ends the rule",
         [](P& t) {
             // The refusal is written out in full and not built with Line(), because its item type
             // field is 0 although the text names ASSIGN.
             t.Set("CommIf1", "CommIfInfo", "IOType", ITEMTYPE_DATA, {"1"});
             // Inputs comes before Outputs, so this address is still reported ahead of the
             // refusal.
             t.Set("CommIf1", "Inputs", "In1", ITEMTYPE_ASSIGN, {"RX20"});
             // RY40 and the RWr10 below are both out of range, yet neither is expected: the rule
             // stops at the refused Outputs part.
             P::Refresh(t.Part("CommIf1", "Outputs2", PARTTYPE_COMM_IF_OUTPUT), "Late", "BOOL", "RY40");
             t.Set("CommIf1", "Methods", "ReadStatus", ITEMTYPE_READ_REGISTER, {"RWr10"});
         },
         {Line("Inputs", 1, ITEMTYPE_ASSIGN, "ASSIGN", OutOfRange("RX", above1F)),
          "CommIf1|Outputs|0|0|0|**Error** CommIf1 section, Outputs part, [No.1, ASSIGN item]: "
              + OutOfRange("COMM_IF_OUTPUT", "Cannot be used.")}},
        {"IOType 2 refuses the first input part at once",
         [](P& t) {
             t.Set("CommIf1", "CommIfInfo", "IOType", ITEMTYPE_DATA, {"2"});
             // The words of one station end at 3, so RWw9 would fail, but the refusal of Inputs
             // ends the rule before it gets here.
             t.Set("CommIf1", "Outputs", "OutW", ITEMTYPE_ASSIGN, {"RWw9"});
         },
         {"CommIf1|Inputs|0|0|0|**Error** CommIf1 section, Inputs part, [No.1, ASSIGN item]: "
          + OutOfRange("COMM_IF_INPUT", "Cannot be used.")}},
    });
}

// A signal member such as ErrorStatus has a fixed label, a fixed address and a limited set of
// items. A mismatch of label and address is a warning, a wrong item an error. The station number
// shows as the digit before the A: 1 in RX1A, 3 in RX3A.
TEST_F(VortanRulesTest, SystemArea)
{
    // Two stations: the system area is at station number 3.
    const auto twoStations = [](const QString& errorStatus) {
        return [=](P& t) {
            t.Set("CommIf1", "CommIfInfo", "NumOccupiedStations", ITEMTYPE_DATA, {"2"});
            t.Set("CommIf1", "Inputs", "ErrorStatus", ITEMTYPE_ASSIGN, {errorStatus});
            // ErrorResetReq is moved to its right place in advance, so a case sees the effect of
            // errorStatus alone.
            t.Set("CommIf1", "Outputs", "ErrorResetReq", ITEMTYPE_ASSIGN, {"RY3A"});
        };
    };
    Run({
        {"no system area: only the member items are checked",
         [](P& t) {
             // With StationType 2 and StationTypeDetail 1, neither ErrorStatus at RX10 nor In1 at
             // RX1B draws a warning. The WORD data type is refused all the same, because that
             // check goes by the label and not by the address.
             t.Set("CommIf1", "CommIfInfo", "StationType", ITEMTYPE_DATA, {"2"});
             P::Info(t.Part("CommIf1", "CommIfInfo", PARTTYPE_COMM_IF_INFO), "StationTypeDetail", "UINT16", "1");
             t.Set("CommIf1", "Inputs", "ErrorStatus", ITEMTYPE_ASSIGN, {"RX10"});
             t.Set("CommIf1", "Inputs", "In1", ITEMTYPE_ASSIGN, {"RX1B"});
             t.Set("CommIf1", "Inputs", "ErrorStatus", ITEMTYPE_DATATYPE, {"WORD"});
         },
         {Line("Inputs", 0, ITEMTYPE_DATATYPE, "DATATYPE", kSystemAreaItem)}},
        {"two stations: ErrorStatus at RX3A", twoStations("RX3A"), {}},
        {"two stations: ErrorStatus at RX1A",
         twoStations("RX1A"),
         {Line("Inputs", 0, ITEMTYPE_LABEL, "LABEL", kSystemAreaAssign, 1)}},
        {"another member at a signal's address",
         [=](P& t) {
             twoStations("RX3A")(t);
             // RX3C is a signal's address, so a foreign label there draws a warning; RY3B on the
             // output side draws none.
             P::Refresh(t.Part("CommIf1", "Inputs", PARTTYPE_COMM_IF_INPUT), "Other", "BOOL", "RX3C");
             P::Refresh(t.Part("CommIf1", "Outputs", PARTTYPE_COMM_IF_OUTPUT), "Spare", "BOOL", "RY3B");
         },
         {Line("Inputs", 3, ITEMTYPE_ASSIGN, "ASSIGN", kSystemAreaLabel, 1)}},
        {"a signal name in lower case passes the label search only",
         [=](P& t) {
             twoStations("RX3A")(t);
             // The check of the address compares the label with its case and so no longer takes
             // this member for the signal. The Set() below still looks it up by the old spelling
             // and asserts that it is found, so that lookup has to ignore case.
             t.Elem("CommIf1", "Inputs", "ErrorStatus")->m_strLabel = "errorstatus";
             // Not looked at: the item rule does not run after the warning.
             t.Set("CommIf1", "Inputs", "ErrorStatus", ITEMTYPE_DATATYPE, {"WORD"});
         },
         {Line("Inputs", 0, ITEMTYPE_ASSIGN, "ASSIGN", kSystemAreaLabel, 1)}},
        {"ExtCycle 2 with one station keeps station number 1",
         [](P& t) {
             // RX1A stays right here, whereas ExtCycle 1 with two stations moves the signal to
             // RX3A. Stations times ExtCycle is 2 in both, so the product alone does not give the
             // station number.
             t.Set("CommIf1", "CommIfInfo", "VortanVer", ITEMTYPE_DATA, {"2.00"});
             P::Info(t.Part("CommIf1", "CommIfInfo", PARTTYPE_COMM_IF_INFO), "ExtCycle", "UINT16", "2");
         },
         {}},
        {"items a signal member must not have, own or referenced",
         [](P& t) {
             t.Set("CommIf1", "Inputs", "ErrorStatus", ITEMTYPE_DEFAULT, {"0"});
             t.Set("CommIf1", "Inputs", "ErrorStatus", ITEMTYPE_ENG_UNIT, {"ms"});
             // P1 is changed because ErrorResetReq refers to it below: items found through REF
             // count as the signal member's own, so this MIN_INC is reported at the output's row
             // 0.
             t.Set("CommIf1", "Params", "P1", ITEMTYPE_MIN_INC, {"1"});
             t.Set("CommIf1", "Params", "P1", ITEMTYPE_ACCESS, {"RW"});
             t.Set("CommIf1", "Outputs", "ErrorResetReq", ITEMTYPE_REF, {"Params.P1"});
             // Its own ACCESS has to go so that the RW of P1 is found through REF. That value
             // breaks the system area rule and the mixing rule, hence two lines for ACCESS.
             t.Set("CommIf1", "Outputs", "ErrorResetReq", ITEMTYPE_ACCESS, {});
         },
         {Line("Inputs", 0, ITEMTYPE_DEFAULT, "DEFAULT", kSystemAreaItem),
          Line("Inputs", 0, ITEMTYPE_ENG_UNIT, "ENG_UNIT", kSystemAreaItem),
          Line("Outputs", 0, ITEMTYPE_MIN_INC, "MIN_INC", kSystemAreaItem),
          Line("Outputs", 0, ITEMTYPE_ACCESS, "ACCESS", kSystemAreaItem),
          // The referenced ACCESS is not "RF" or "NA".
          Line("Outputs", 0, ITEMTYPE_ACCESS, "ACCESS", kMixed)}},
    });
}

// Covers members exchanged by refresh: unique labels, data types, direction, bit addresses and
// overlaps. ACCESS decides whether a part takes part in the label check, not its part type alone.
TEST_F(VortanRulesTest, RefreshMembers)
{
    // %1 is the row in the later part, %2 the item type, %3 the item name, which occurs twice, and
    // %4 the repeated value.
    const QString duplicated = QStringLiteral(
        "CommIf1|Inputs2|%1|%2|0|**Error** CommIf1 section, COMM_IF_INPUT item: %3 item %4 of the element is "
        "duplicated in multiple parts. The item %3 of an element used for refresh in the item COMM_IF_INPUT must be "
        "unique in a section.");
    Run({
        {"labels repeat across two refresh parts",
         [](P& t) {
             // LABEL2 is compared apart from LABEL, so the same pair of members gives two lines,
             // both at row 1 of Inputs2.
             t.Set("CommIf1", "Inputs", "In1", ITEMTYPE_LABEL2, {"Second"});
             CMSF_Profile_PartInfo* pInputs2 = t.Part("CommIf1", "Inputs2", PARTTYPE_COMM_IF_INPUT);
             // InNew is there to fill row 0, so the expected row 1 shows that the message really
             // names the repeated member.
             P::Refresh(pInputs2, "InNew", "BOOL", "RX5");
             P::Refresh(pInputs2, "In1", "BOOL", "RX6");
             t.Set("CommIf1", "Inputs2", "In1", ITEMTYPE_LABEL2, {"Second"});
             // A part without refreshed members is no refresh part.
             CMSF_Profile_PartInfo* pInputs3 = t.Part("CommIf1", "Inputs3", PARTTYPE_COMM_IF_INPUT);
             P::Member(pInputs3, "In1", {{ITEMTYPE_ACCESS, {"NA"}}});
         },
         {duplicated.arg(1).arg(ITEMTYPE_LABEL).arg("LABEL", "In1"),
          duplicated.arg(1).arg(ITEMTYPE_LABEL2).arg("LABEL2", "Second")}},
        {"labels repeat inside the only refresh part of a type",
         [](P& t) {
             // In1 now stands twice in Inputs, but labels are compared between refresh parts and
             // there is just one: the NA member does not make Inputs2 another.
             P::Refresh(t.Part("CommIf1", "Inputs", PARTTYPE_COMM_IF_INPUT), "In1", "BOOL", "RX7");
             P::Member(t.Part("CommIf1", "Inputs2", PARTTYPE_COMM_IF_INPUT), "In1", {{ITEMTYPE_ACCESS, {"NA"}}});
         },
         {}},
        {"data types by device",
         [](P& t) {
             t.Set("CommIf1", "Inputs", "In1", ITEMTYPE_DATATYPE, {"LREAL"});
             t.Set("CommIf1", "Inputs", "In1", ITEMTYPE_ASSIGN, {"RX10"});
             t.Set("CommIf1", "Outputs", "OutW", ITEMTYPE_DATATYPE, {"BOOL"});
             // A structure is accepted on RWw, so OutS at row 2 draws no message beside the
             // refused BOOL at row 1.
             P::Member(t.Part("CommIf1", "Outputs", PARTTYPE_COMM_IF_OUTPUT), "OutS",
                       {{ITEMTYPE_ACCESS, {"RF"}}, {ITEMTYPE_ASSIGN, {"RWw2"}}});
             // The pairs given to Member() hold a type and values but no data kind, so the
             // structure reference is set afterwards.
             t.Set("CommIf1", "Outputs", "OutS", ITEMTYPE_DATATYPE, {"S1"}, ProfileInnerConst::DATAKIND_STRUCTREF);
         },
         {Line("Inputs", 1, ITEMTYPE_DATATYPE, "DATATYPE", DataTypeFor("RX")),
          Line("Outputs", 1, ITEMTYPE_DATATYPE, "DATATYPE", DataTypeFor("RWw"))}},
        {"refreshed and other members mixed",
         [](P& t) {
             CMSF_Profile_PartInfo* pInputs = t.Part("CommIf1", "Inputs", PARTTYPE_COMM_IF_INPUT);
             // NA may stand beside refreshed members, so row 3 passes and Written at row 4 is the
             // first to be refused.
             P::Member(pInputs, "Kept", {{ITEMTYPE_ACCESS, {"NA"}}});
             P::Member(pInputs, "Written", {{ITEMTYPE_ACCESS, {"RW"}}});
             // A missing ACCESS is refused too, as NoAccess in Outputs shows, but Inputs gets a
             // single line, for Written before it.
             P::Member(pInputs, "Bare", {});
             P::Member(t.Part("CommIf1", "Outputs", PARTTYPE_COMM_IF_OUTPUT), "NoAccess", {});
         },
         {Line("Inputs", 4, ITEMTYPE_ACCESS, "ACCESS", kMixed),
          Line("Outputs", 2, ITEMTYPE_ACCESS, "ACCESS", kMixed)}},
        {"devices of the other direction",
         [](P& t) {
             // RX10 is within the range of the station; what is refused is an input device in an
             // output part, and for InW below the reverse.
             t.Set("CommIf1", "Outputs", "OutW", ITEMTYPE_ASSIGN, {"RX10"});
             t.Set("CommIf1", "Outputs", "OutW", ITEMTYPE_DATATYPE, {"BOOL"});
             t.Set("CommIf1", "Inputs", "InW", ITEMTYPE_ASSIGN, {"RWw0"});
         },
         {Line("Inputs", 2, ITEMTYPE_ASSIGN, "ASSIGN", "The value is invalid. Set RX,RWr in COMM_IF_INPUT item."),
          Line("Outputs", 1, ITEMTYPE_ASSIGN, "ASSIGN", "The value is invalid. Set RY,RWw in COMM_IF_OUTPUT item.")}},
        {"a word device by bits",
         [](P& t) {
             // The bit address alone is refused: a structure at bit 3 gives no WordBits line and
             // no data type line.
             t.Set("CommIf1", "Inputs", "InW", ITEMTYPE_ASSIGN, {"RWr2.3"});
             t.Set("CommIf1", "Inputs", "InW", ITEMTYPE_DATATYPE, {"S1"}, ProfileInnerConst::DATAKIND_STRUCTREF);
         },
         {Line("Inputs", 2, ITEMTYPE_ASSIGN, "ASSIGN", kWordByBits)}},
        {"devices overlap across parts by their data-type size",
         [](P& t) {
             // As a DWORD, InW takes RWr0 and RWr1, where InB starts. The line goes to the later
             // member, at its row in Inputs2, although InW is in Inputs.
             t.Set("CommIf1", "Inputs", "InW", ITEMTYPE_DATATYPE, {"DWORD"});
             P::Refresh(t.Part("CommIf1", "Inputs2", PARTTYPE_COMM_IF_INPUT), "InB", "WORD", "RWr1");
             // A bit device counts words: a double word at RX2 takes RX2 and RX3.
             P::Refresh(t.Part("CommIf1", "Inputs2", PARTTYPE_COMM_IF_INPUT), "InS", "DWORD", "RX2");
             // InC is row 2 of Inputs2, after InB and InS. In1, a WORD at RX0, counts one address
             // and so does not reach RX2.
             P::Refresh(t.Part("CommIf1", "Inputs2", PARTTYPE_COMM_IF_INPUT), "InC", "BOOL", "RX3");
         },
         {"CommIf1|Inputs2|0|13|0|**Error** CommIf1 section: The device address of InW and InB overlaps in "
          "COMM_IF_INPUT item. Check the setting.",
          "CommIf1|Inputs2|2|13|0|**Error** CommIf1 section: The device address of InS and InC overlaps in "
          "COMM_IF_INPUT item. Check the setting."}},
        {"items found through REF",
         [](P& t) {
             // Everything but the label comes from the parameter it refers to.
             t.Set("CommIf1", "Params", "P1", ITEMTYPE_ACCESS, {"RF"});
             // InW already holds RWr0, so the overlap at row 3 shows that ByRef took its ACCESS
             // and its ASSIGN from P1.
             t.Set("CommIf1", "Params", "P1", ITEMTYPE_ASSIGN, {"RWr0"});
             P::Member(t.Part("CommIf1", "Inputs", PARTTYPE_COMM_IF_INPUT), "ByRef", {{ITEMTYPE_REF, {"Params.P1"}}});
         },
         {"CommIf1|Inputs|3|13|0|**Error** CommIf1 section: The device address of InW and ByRef overlaps in "
          "COMM_IF_INPUT item. Check the setting."}},
    });
}

// Two groups of rules meet here: the fixed form of ParamInitialize, and the reading of registers,
// conditions and flags in a method. One item can break both, and then the line about the form
// comes first.
TEST_F(VortanRulesTest, MethodsAndConditions)
{
    // Makes a change to one item of one method. member is captured as a bare pointer, which suits
    // the string literals passed here but would dangle with a temporary buffer.
    const auto set = [](quint32 itemType, const QStringList& values, const char* member = "ParamInitialize") {
        return [=](P& t) { t.Set("CommIf1", "Methods", member, itemType, values); };
    };
    // An interlock of just RX18 breaks both groups, while RX18==1 has the right form and fails for
    // its number alone. In the flag list RY18=ON, RY19, ry1A=2 the check ends at RY19; if it went
    // on, ry1A would add a line about the address.
    Run({
        {"a method part without ParamInitialize",
         [](P& t) {
             // The next case refuses a single TARGET in ParamInitialize. That form is asked for by
             // the member's label, so Other passes with the same value.
             P::Member(t.Part("CommIf1", "Methods2", PARTTYPE_METHOD), "Other",
                       {{ITEMTYPE_TARGET, {"Params.P1"}}, {ITEMTYPE_READ_DATA, {"1"}}});
         },
         {}},
        {"a single TARGET is no list",
         set(ITEMTYPE_TARGET, {"Params.P1"}),
         {Line("Methods", 0, ITEMTYPE_TARGET, "TARGET", kInitialSetting)}},
        {"a TARGET outside the parameter parts",
         set(ITEMTYPE_TARGET, {"Params.P1", "Inputs.In1", "Params.P2"}),
         {Line("Methods", 0, ITEMTYPE_TARGET, "TARGET", kInitialSetting)}},
        {"fixed texts: missing and wrong",
         [](P& t) {
             // A required item that is missing gets the same text as a wrong one, under its own
             // item type.
             t.Set("CommIf1", "Methods", "ParamInitialize", ITEMTYPE_METHOD_TYPE, {});
             // The text must be the VALUE path that CleanSection sets; a path of the same shape
             // with DATA is refused.
             t.Set("CommIf1", "Methods", "ParamInitialize", ITEMTYPE_WRITE_DATA, {"<$(*.DATA)>"});
         },
         {Line("Methods", 0, ITEMTYPE_METHOD_TYPE, "METHOD_TYPE", kInitialSetting),
          Line("Methods", 0, ITEMTYPE_WRITE_DATA, "WRITE_DATA", kInitialSetting)}},
        {"a read register has no place in it",
         set(ITEMTYPE_READ_REGISTER, {"RWr1"}),
         {Line("Methods", 0, ITEMTYPE_READ_REGISTER, "READ_REGISTER", kInitialSetting)}},
        {"an end condition of one comparison",
         set(ITEMTYPE_END_CONDITION, {"WAIT(100),RX18==ON"}),
         {Line("Methods", 0, ITEMTYPE_END_CONDITION, "END_CONDITION", kInitialSetting)}},
        {"a request flag of three entries",
         set(ITEMTYPE_REQ_FLAG, {"RY18=ON", "RY19=OFF", "RY1B=ON"}),
         {Line("Methods", 0, ITEMTYPE_REQ_FLAG, "REQ_FLAG", kInitialSetting)}},
        {"an interlock that is no condition",
         set(ITEMTYPE_INTERLOCK, {"RX18"}),
         {Line("Methods", 0, ITEMTYPE_INTERLOCK, "INTERLOCK", kInitialSetting),
          Line("Methods", 0, ITEMTYPE_INTERLOCK, "INTERLOCK", BadAddress("RX18"))}},
        {"a bit device compared with a number",
         set(ITEMTYPE_INTERLOCK, {"RX18==1"}),
         {Line("Methods", 0, ITEMTYPE_INTERLOCK, "INTERLOCK", kOnOff)}},
        {"the second comparison of an end condition",
         set(ITEMTYPE_END_CONDITION, {"WAIT(100),RX18==ON&&rx19==ON"}),
         {Line("Methods", 0, ITEMTYPE_END_CONDITION, "END_CONDITION", BadAddress("WAIT(100),RX18==ON&&rx19==ON"))}},
        {"an error register in lower case",
         set(ITEMTYPE_ERR_REGISTER, {"rwr2"}, "ReadStatus"),
         {Line("Methods", 1, ITEMTYPE_ERR_REGISTER, "ERR_REGISTER", BadAddress("rwr2"))}},
        {"a request flag entry without \"=\" ends the item",
         set(ITEMTYPE_REQ_FLAG, {"RY18=ON", "RY19", "ry1A=2"}),
         {Line("Methods", 0, ITEMTYPE_REQ_FLAG, "REQ_FLAG", kInitialSetting),
          Line("Methods", 0, ITEMTYPE_REQ_FLAG, "REQ_FLAG", kOnOff)}},
        {"a request flag entry on no device",
         set(ITEMTYPE_REQ_FLAG, {"RY18=ON", "ry19=ON"}),
         {Line("Methods", 0, ITEMTYPE_REQ_FLAG, "REQ_FLAG", BadAddress("ry19=ON"))}},
        {"single request flags: blanks around ON, a number for a bit, a word device",
         [](P& t) {
             // The added members follow ParamInitialize and ReadStatus and take rows 2, 3 and 4,
             // so the one line at row 3 is for Number.
             CMSF_Profile_PartInfo* pMethods = t.Part("CommIf1", "Methods", PARTTYPE_METHOD);
             P::Member(pMethods, "Blanks", {{ITEMTYPE_REQ_FLAG, {"RY18 = ON"}}});
             P::Member(pMethods, "Number", {{ITEMTYPE_REQ_FLAG, {"RY18=1"}}});
             // A word device takes a number, where the same form on RY18 above needs ON or OFF.
             P::Member(pMethods, "Word", {{ITEMTYPE_REQ_FLAG, {"RWw1=5"}}});
         },
         {Line("Methods", 3, ITEMTYPE_REQ_FLAG, "REQ_FLAG", kOnOff)}},
    });
}

}  // namespace

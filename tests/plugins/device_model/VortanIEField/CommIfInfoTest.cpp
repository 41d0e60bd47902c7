// The fixed members of the COMM_IF_INFO part: presence, DATA, DATATYPE and
// value, the safety groups and the point limits of the station types.

#include "tests/plugins/device_model/VortanIEField/IEFieldTestSupport.h"

namespace {

using namespace IEFieldTest;

using CCommIfInfoTest = CPluginTest;

// The information part of section S with the changes, and the message
// positions of its members.
struct CInfo {
    // Keeps the part itself and not a position, so that At() and Part() can work out positions
    // after the profile has been filled.
    CMSF_Profile_PartInfo* pPart;
    QString At(const char* label, quint32 itemType) const
    {
        // The qualification is needed: inside this struct a plain At finds the member function,
        // which hides the free one and takes a label instead of an element.
        return IEFieldTest::At(pPart->FindElem(label), itemType);
    }
    // A member that is missing altogether has no position of its own, so its message is expected
    // at the part.
    QString Part() const { return AtPart(pPart); }
};

// The four members that a safety device needs together, with values that pass. The safety cases
// pick rows by index, 0 and 1 as one half and 2 as SafetyIn_XSize, so the order must stay.
const QList<ST_INFO_ROW> kSafetyBasic{
    {"SafetyProtocolVersion", "BYTE", "1"},
    {"SafetyNodeType", "BYTE", "3"},
    {"SafetyIn_XSize", "UINT16", "8"},
    {"SafetyOut_YSize", "UINT16", "8"},
};

TEST_F(CCommIfInfoTest, PresenceDataAndDataType)
{
    // Each case fills a profile and returns the messages it expects as pairs of position and text.
    // An empty CExpected means that the check must find nothing. Many texts are fragments,
    // shortened to the part that tells one message from another.
    RunCases(m_pPlugin,
             {
                 {"the required members alone pass", [](CIEFieldProfile& t) {
                      // Info without changes gives a part that passes by itself, so the other
                      // cases need to list just the members they alter.
                      t.Info("S");
                      return CExpected{};
                  }},
                 {"optional members may be empty", [](CIEFieldProfile& t) {
                      // Two ways of being empty: a DATA item with an empty value, and no DATA item
                      // at all through kNone.
                      t.Info("S", {{"VendorName2", "STRING(32)", ""},
                                   {"ModelName", "WORD", ""},
                                   {"VortanIEFieldProfileSpecVersion", "STRING(32)", kNone}});
                      return CExpected{};
                  }},
                 {"a missing required member", [](CIEFieldProfile& t) {
                      // kOmit leaves the member out completely, unlike kNone, which leaves out one
                      // of its items. The message therefore goes to the part.
                      const CInfo info{t.Info("S", {{"Ports", kOmit, ""}})};
                      return CExpected{{info.Part(), "**Error** S section, Info part: LABEL Ports is not set. "
                                                     "Ports is required."}};
                  }},
                 {"an empty DATA", [](CIEFieldProfile& t) {
                      // The member exists here, so the message moves from the part to the member's
                      // DATA item.
                      const CInfo info{t.Info("S", {{"Ports", "UINT8", ""}})};
                      return CExpected{{info.At("Ports", ITEMTYPE_DATA), "**Error** S section, Info part: DATA item "
                                                                         "of LABEL Ports is not set. DATA item is "
                                                                         "required."}};
                  }},
                 {"no DATA item and no DATATYPE item", [](CIEFieldProfile& t) {
                      // The two missing items are reported differently: no DATATYPE counts as an
                      // invalid value, no DATA as an item that is not set. Both positions name the
                      // item that is absent.
                      const CInfo info{t.Info("S", {{"Ports", "UINT8", kNone}, {"IOType", kNone, "0"}})};
                      return CExpected{
                          {info.At("IOType", ITEMTYPE_DATATYPE),
                           "[No.5, DATATYPE item]: The value is invalid. Set the value specified by specifications "
                           "for DATATYPE item of LABEL IOType."},
                          {info.At("Ports", ITEMTYPE_DATA), "DATA item of LABEL Ports is not set."},
                      };
                  }},
                 {"Version is UINT8 or STRING(4)", [](CIEFieldProfile& t) {
                      // Both information parts of the section are checked. STRING(4) passes in the
                      // first and UINT16 fails in Info2, so the one message has to point into the
                      // second part.
                      t.Info("S", {{"Version", "STRING(4)", "1.0"}});
                      const CInfo info{t.Info("S", {{"Version", "UINT16", "1"}}, "Info2")};
                      return CExpected{{info.At("Version", ITEMTYPE_DATATYPE), "DATATYPE item of LABEL Version."}};
                  }},
                 {"DATATYPE is compared with its case", [](CIEFieldProfile& t) {
                      // 99 lies outside the values allowed for nodeType, yet just the DATATYPE
                      // message is expected: a member with a wrong data type does not have its
                      // value checked as well.
                      const CInfo info{t.Info("S", {{"nodeType", "byte", "99"}})};
                      return CExpected{{info.At("nodeType", ITEMTYPE_DATATYPE), "LABEL nodeType."}};
                  }},
             });
}

TEST_F(CCommIfInfoTest, ValueRanges)
{
    // Each row: the member's DATATYPE and DATA, and whether the value passes.
    const struct {
        const char* label;
        const char* dataType;
        const char* data;
        bool bValid;
    } rows[] = {
        {"nodeType", "BYTE", "50", true},    {"nodeType", "BYTE", "0x35", true}, {"nodeType", "BYTE", "54", false},
        {"nodeType", "BYTE", "49", false},   {"IOType", "UINT16", "3", true},    {"IOType", "UINT16", "4", false},
        {"QORDReceptionFlg", "BOOL", "2", false}, {"NodeNumberSettingFlg", "BOOL", "1", true},
        {"TransientReceptionFlg", "BOOL", "0x2", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.label) + "=" + row.data);
        // A new profile for each row, so that one refused value cannot colour the result of the
        // next row.
        CIEFieldProfile t;
        const CInfo info{t.Info("S", {{row.label, row.dataType, row.data}})};
        CCheckMessageArray messages;
        m_pPlugin->CheckProfile(&messages, t.Numbered());
        CExpected expected;
        // A row that passes leaves the expected list empty, which also demands that the other
        // members of the part draw no message.
        if (!row.bValid)
            expected.append({info.At(row.label, ITEMTYPE_DATA),
                             QStringLiteral("[No.%1, DATA item]: The value is invalid. Refer to the specification and "
                                            "check the values which can be set for %2.")
                                 .arg(info.pPart->m_arrElems.indexOf(info.pPart->FindElem(row.label)) + 1)
                                 .arg(row.label)});
        // The number in the expected text comes from the member's real place in the part plus 1,
        // so the table does not depend on where Info puts a changed member. Index 4 gives No.5.
        ExpectMessages(messages, expected);
    }
}

TEST_F(CCommIfInfoTest, PointLimitsOfTheStationType)
{
    RunCases(m_pPlugin,
             {
                 {"remote device station", [](CIEFieldProfile& t) {
                      // 0x34 is 52, the remote device station. 129 is one above its RX limit of
                      // 128, while 64 word points for RWw are still accepted.
                      const CInfo info{t.Info("S", {{"nodeType", "BYTE", "0x34"},
                                                    {"RXSize", "UINT16", "129"},
                                                    {"RWwSize", "UINT16", "64"}})};
                      return CExpected{{info.At("RXSize", ITEMTYPE_DATA),
                                        "The value is invalid. When the station type is Remote device station, the "
                                        "maximum number of points which can be set is 128."}};
                  }},
                 {"remote I/O station has no word limits", [](CIEFieldProfile& t) {
                      // 53 is the remote I/O station. 100 points for RWr pass here because the
                      // word sizes of this type are not limited.
                      t.Info("S", {{"nodeType", "BYTE", "53"}, {"RWrSize", "UINT16", "100"}});
                      return CExpected{};
                  }},
                 {"the limit itself is allowed", [](CIEFieldProfile& t) {
                      // Without a change of nodeType the part describes a local station, as the
                      // expected text shows. 16384 passes in the first part and 16385 fails in the
                      // second, so the limit is inclusive.
                      t.Info("S", {{"RXSize", "UINT16", "16384"}});
                      const CInfo info{t.Info("S", {{"RXSize", "UINT16", "16385"}}, "Info2")};
                      return CExpected{{info.At("RXSize", ITEMTYPE_DATA),
                                        "station type is Local station, the maximum number of points which can be "
                                        "set is 16384."}};
                  }},
                 {"sizes in the order RX, RY, RWr, RWw", [](CIEFieldProfile& t) {
                      // The changes are given as RWw, RY, RWr on purpose out of order, while the
                      // messages are listed as RY, RWr, RWw. Each size is one above a limit: 1025
                      // against 1024 for the word devices, and 2049 for RY.
                      const CInfo info{t.Info("S", {{"nodeType", "BYTE", "51"},
                                                    {"RWwSize", "UINT16", "1025"},
                                                    {"RYSize", "UINT16", "2049"},
                                                    {"RWrSize", "UINT16", "1025"}})};
                      return CExpected{
                          {info.At("RYSize", ITEMTYPE_DATA), "Intelligent device station"},
                          {info.At("RWrSize", ITEMTYPE_DATA), "is 1024."},
                          {info.At("RWwSize", ITEMTYPE_DATA), "is 1024."},
                      };
                  }},
                 {"a size with a wrong DATATYPE takes no part", [](CIEFieldProfile& t) {
                      // 200 would break the limit of 128 for station type 52. The size is not
                      // looked at because WORD is already refused as its DATATYPE, so one fault
                      // gives one message.
                      const CInfo info{t.Info("S", {{"nodeType", "BYTE", "52"}, {"RXSize", "WORD", "200"}})};
                      return CExpected{{info.At("RXSize", ITEMTYPE_DATATYPE), "LABEL RXSize."}};
                  }},
                 {"an unknown station type has no limits", [](CIEFieldProfile& t) {
                      // 54 fails the value rule of nodeType and names no station type, so no limit
                      // can be picked and even 99999 passes without a message.
                      const CInfo info{t.Info("S", {{"nodeType", "BYTE", "54"}, {"RXSize", "UINT16", "99999"}})};
                      return CExpected{{info.At("nodeType", ITEMTYPE_DATA), "values which can be set for nodeType."}};
                  }},
             });
}

TEST_F(CCommIfInfoTest, SafetyMembers)
{
    RunCases(m_pPlugin,
             {
                 {"half the basic members", [](CIEFieldProfile& t) {
                      // Two of the four basic members are enough to make this a safety device, so
                      // each of the two missing ones is reported, at the part.
                      const CInfo info{t.Info("S", {kSafetyBasic[0], kSafetyBasic[1]})};
                      // The text ends with an ideographic space.
                      return CExpected{
                          {info.Part(), "**Error** S section, Info part: LABEL SafetyIn_XSize is not set. "
                                        "SafetyIn_XSize is required for safety devices.\u3000"},
                          {info.Part(), "LABEL SafetyOut_YSize is not set."},
                      };
                  }},
                 {"all basic members, no extension", [](CIEFieldProfile& t) {
                      t.Info("S", kSafetyBasic);
                      return CExpected{};
                  }},
                 {"a basic member with an empty DATA", [](CIEFieldProfile& t) {
                      // Works on a copy, since the shared list is used by the other cases. Row 2
                      // is SafetyIn_XSize; with an empty value it counts as not set, but the
                      // message goes to its DATA item because the member exists.
                      QList<ST_INFO_ROW> rows = kSafetyBasic;
                      rows[2].data = "";
                      const CInfo info{t.Info("S", rows)};
                      return CExpected{{info.At("SafetyIn_XSize", ITEMTYPE_DATA),
                                        "SafetyIn_XSize is required for safety devices."}};
                  }},
                 {"an extension member without safety device", [](CIEFieldProfile& t) {
                      // SubCIDPattern is just as much out of place as NumOfIESSLP, but its DATA is
                      // empty, so it does not count as described and draws no message.
                      const CInfo info{t.Info("S", {{"NumOfIESSLP", "UINT16", "2"}, {"SubCIDPattern", "UINT16", ""}})};
                      return CExpected{{info.At("NumOfIESSLP", ITEMTYPE_LABEL),
                                        "**Error** S section, Info part: LABEL NumOfIESSLP cannot be described."}};
                  }},
                 {"an extension member of no safety device is checked all the same", [](CIEFieldProfile& t) {
                      // The complaint about the label does not stop the value rule. 0 is refused
                      // for NumOfIESSLP, so this single member gives two messages at two items,
                      // whereas the 2 of the case above gave one.
                      const CInfo info{t.Info("S", {{"NumOfIESSLP", "UINT16", "0"}})};
                      return CExpected{
                          {info.At("NumOfIESSLP", ITEMTYPE_LABEL), "cannot be described."},
                          {info.At("NumOfIESSLP", ITEMTYPE_DATA), "values which can be set for NumOfIESSLP."},
                      };
                  }},
                 {"extension values", [](CIEFieldProfile& t) {
                      // Adding the lists makes a new one and leaves kSafetyBasic unchanged. The
                      // start addresses are compared with their case, so "rwr0" fails and "RWw10"
                      // passes. Of the sizes, 125 fails and 124 passes.
                      const CInfo info{t.Info("S", kSafetyBasic + QList<ST_INFO_ROW>{
                                                                     {"SafetyPduRWrStart", "STRING(16)", "rwr0"},
                                                                     {"SafetyPduRWwStart", "STRING(16)", "RWw10"},
                                                                     {"SafetyPduRWrSize", "UINT16", "125"},
                                                                     {"SafetyPduRWwSize", "UINT16", "124"},
                                                                 })};
                      return CExpected{
                          {info.At("SafetyPduRWrStart", ITEMTYPE_DATA), "set for SafetyPduRWrStart."},
                          {info.At("SafetyPduRWrSize", ITEMTYPE_DATA), "set for SafetyPduRWrSize."},
                      };
                  }},
                 {"the invoke function needs the communication service", [](CIEFieldProfile& t) {
                      // The missing companion is reported at the LABEL item. The value 3 itself is
                      // accepted, so there is no second message at DATA.
                      const CInfo info{
                          t.Info("S", kSafetyBasic + QList<ST_INFO_ROW>{{"SupportSafetyInvokeFunc", "DWORD", "3"}})};
                      return CExpected{{info.At("SupportSafetyInvokeFunc", ITEMTYPE_LABEL),
                                        "**Error** S section, Info part: LABEL SupportSafetyInvokeFunc can be "
                                        "described only when LABEL SupportSafetyCommService is described."}};
                  }},
                 {"the invoke function's range", [](CIEFieldProfile& t) {
                      // With the communication service described the label is allowed, and what
                      // remains is the value: 8 is out of range, while 3 passed above.
                      const CInfo info{t.Info("S", kSafetyBasic + QList<ST_INFO_ROW>{
                                                                     {"SupportSafetyCommService", "DWORD", "1"},
                                                                     {"SupportSafetyInvokeFunc", "DWORD", "8"},
                                                                 })};
                      return CExpected{{info.At("SupportSafetyInvokeFunc", ITEMTYPE_DATA),
                                        "set for SupportSafetyInvokeFunc."}};
                  }},
             });
}

TEST_F(CCommIfInfoTest, ProfileSpecVersion)
{
    const struct {
        const char* value;
        // The number of halves of the value, split at the dot, that are refused. "1.x" has one bad
        // half and "a.b" has two. A missing or empty second half is no fault, so "1" and "1." give
        // 0.
        int faults;
    } rows[] = {{"1.02", 0}, {"1", 0}, {"1.", 0}, {"0x10.4294967295", 0}, {"1.x", 1}, {"a.b", 2}, {"4294967296", 1}};
    // The numbers may be hexadecimal and must fit 32 bits: 4294967295 is the largest that passes,
    // and 4294967296 is refused instead of wrapping round to 0.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        CIEFieldProfile t;
        const CInfo info{t.Info("S", {{"VortanIEFieldProfileSpecVersion", "STRING(32)", row.value}})};
        CCheckMessageArray messages;
        m_pPlugin->CheckProfile(&messages, t.Numbered());
        CExpected expected;
        // The message does not say which half is wrong, so two bad halves are expected as two
        // equal entries with the same position.
        for (int i = 0; i < row.faults; ++i)
            expected.append({info.At("VortanIEFieldProfileSpecVersion", ITEMTYPE_DATA),
                             "set for VortanIEFieldProfileSpecVersion."});
        ExpectMessages(messages, expected);
    }
}

}  // namespace

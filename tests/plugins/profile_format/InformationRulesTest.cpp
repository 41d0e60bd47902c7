// The information group of the format check: mandatory members of the
// information parts, their data types, versions, dates, file names and
// values, by mode.

#include "RuleCheckFixture.h"

#include <functional>
#include <string>

namespace {

using namespace RuleCheck;

// Drives the format check with small profiles and compares what it reports about information
// parts. The baseline test and the mandatory-member cases start from a complete set of members and
// alter it through Remove, Put or append; the other tests fill one part through InfoPart with just
// the elements a rule needs. Check runs the rules in a given mode, and the result is narrowed by
// message id before it is compared, so complaints about a half-filled part do not disturb a test
// aimed at another rule. Tables of cases build a fresh profile per entry, and full message lines
// pin row, item type and wording.
const std::initializer_list<qint32> kInfoIds = {40027, 40028, 40029, 40030, 40031, 40032,
                                                40033, 40034, 40089, 40093, 41030, 41031};

// The baseline must be accepted in every mode listed here, so a mode added to the list also needs
// baseline members that satisfy it. Mode 17 is exercised by the baseline test alone; the case
// tables below pick single modes from the rest.
const QList<int> kAllModes = {0, 3, 4, 5, 6, 7, 16, 17, 19};

// An element with one DATATYPE value and any number of DATA values. A list holding one empty text
// and an empty list are different inputs: the first has a value without text, the second a DATA
// item without values. The mandatory-member cases use both and expect the same message.
ST_ELEM_DEF Member(const QString& label, const QString& dataType, const QStringList& data)
{
    return {label, {{ITEMTYPE_DATATYPE, {dataType}}, {ITEMTYPE_DATA, data}}};
}

// Has no DATA item at all, which makes it the third way to leave a member without data. It also
// suits the data type cases, where the DATATYPE text alone is under test.
ST_ELEM_DEF Typed(const QString& label, const QString& dataType)
{
    return {label, {{ITEMTYPE_DATATYPE, {dataType}}}};
}

// Leaves out DATATYPE, so a value is judged by the rule tied to its label and not by whether it
// fits a declared type.
ST_ELEM_DEF DataOnly(const QString& label, const QStringList& data)
{
    return {label, {{ITEMTYPE_DATA, data}}};
}

// Information parts that every mode accepts.
struct ST_INFO_PROFILE {
    // Both ProfileSpecVersion and VortanFamilyProfileVersion are present because modes differ in
    // which one they demand: mode 4 reports the first when it is missing, mode 16 the second. The
    // order counts as well, since messages carry the row from zero: Language is the fifth element
    // and appears as row 4 in the expected lines.
    QList<ST_ELEM_DEF> file = {
        Member("CreateDate", "STRING(10)", {"2024/02/29"}),
        Member("CreateTime", "STRING(8)", {"12:00:00"}),
        Member("ModDate", "STRING(10)", {"2024/03/01"}),
        Member("ModTime", "STRING(8)", {"23:59:59"}),
        Member("Language", "STRING(12)", {"en"}),
        Member("FileVersion", "STRING(32)", {"1.0"}),
        Member("VortanFamilyProfileVersion", "STRING(32)", {"2.1.0"}),
        Member("ProfileSpecVersion", "STRING(32)", {"1.0.0"}),
    };
    // DeviceTypeID stands last, on row 6. A case that removes it and appends DeviceTypeDetail
    // therefore gets row 6 again. VersionDisplayFlg is 1, which keeps the rule linking it to
    // VersionPolicyType quiet whatever policy a case sets.
    QList<ST_ELEM_DEF> device = {
        Member("VendorName", "STRING_U(64)", {"Vendor"}), Member("VendorCode", "WORD", {"0x1234"}),
        Member("DeviceModel", "STRING(48)", {"Model-1"}), Member("Version", "UINT16", {"1"}),
        Member("VersionDisplayFlg", "BOOL", {"1"}),       Member("VersionPolicyType", "UINT16", {"0"}),
        Member("DeviceTypeID", "WORD", {"0x0001"}),
    };
    QList<ST_ELEM_DEF> block = {
        Member("VendorName", "STRING_U(64)", {"Vendor"}),
        Member("VendorCode", "WORD", {"0x1234"}),
        Member("Version", "UINT16", {"1"}),
    };
    // A communication interface part is complete without a Version, unlike the device and block
    // parts, but needs its CommIFTypeID, as the "order" case shows by removing it.
    QList<ST_ELEM_DEF> commIf = {
        Member("VendorName", "STRING_U(64)", {"Vendor"}),
        Member("VendorCode", "WORD", {"0x1234"}),
        Member("CommIFTypeID", "STRING(32)", {"T1"}),
    };

    // Puts each list into a section of its own, in the order File, Device, Comm1, Block1. The
    // "order" case relies on this sequence, because its messages are expected section by section.
    // The lists themselves stay unchanged, so it can be called on a temporary.
    void Build(CRuleProfile& profile) const
    {
        profile.Elems(profile.Part("File", SECTIONTYPE_FILE, "FileInfo", PARTTYPE_FILE_INFO), file);
        profile.Elems(profile.Part("Device", SECTIONTYPE_DEVICE, "DeviceInfo", PARTTYPE_DEVICE_INFO), device);
        profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "CommIfInfo", PARTTYPE_COMM_IF_INFO), commIf);
        profile.Elems(profile.Part("Block1", SECTIONTYPE_BLOCK, "BlockInfo", PARTTYPE_BLOCK_INFO), block);
    }
};

// Matches the label exactly and drops each element that has it; a label that is absent leaves the
// list as it was. Elements behind the removed one move up a row, which the expected row numbers
// must take into account.
void Remove(QList<ST_ELEM_DEF>& elems, const QString& label)
{
    elems.removeIf([&](const ST_ELEM_DEF& def) { return def.strLabel == label; });
}

// Replaces the element of that label, or appends it.
void Put(QList<ST_ELEM_DEF>& elems, const ST_ELEM_DEF& def)
{
    // Replacing in place keeps the rows of all elements, so Language with empty DATA is still
    // reported on row 4. The search stops at the first match, and it respects case: an element
    // labelled LANGUAGE would be appended beside Language, not put in its stead.
    for (ST_ELEM_DEF& elem : elems) {
        if (elem.strLabel == def.strLabel) {
            elem = def;
            return;
        }
    }
    elems.append(def);
}

// The part of an information type in a section of the matching type.
CMSF_Profile_PartInfo* InfoPart(CRuleProfile& profile, quint32 partType)
{
    // Section and part names equal those used by Build, so expected texts read the same whichever
    // way a profile was made. A type that is none of the three named ones ends in the default
    // branch and yields the block part.
    switch (partType) {
        case PARTTYPE_FILE_INFO:
            return profile.Part("File", SECTIONTYPE_FILE, "FileInfo", PARTTYPE_FILE_INFO);
        case PARTTYPE_DEVICE_INFO:
            return profile.Part("Device", SECTIONTYPE_DEVICE, "DeviceInfo", PARTTYPE_DEVICE_INFO);
        case PARTTYPE_COMM_IF_INFO:
            return profile.Part("Comm1", SECTIONTYPE_COMM_IF, "CommIfInfo", PARTTYPE_COMM_IF_INFO);
        default:
            return profile.Part("Block1", SECTIONTYPE_BLOCK, "BlockInfo", PARTTYPE_BLOCK_INFO);
    }
}

// "id:argument|argument" of each message of the ids.
QStringList IdsAndArguments(const CCheckMessageArray& messages, std::initializer_list<qint32> ids)
{
    QStringList out;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        // Filters without sorting, so the strings keep the order in which the check reported. One
        // case depends on that: for a double-byte name followed by a wrong extension it expects
        // 41030 before 40030.
        if (std::find(ids.begin(), ids.end(), message.nMessageId) == ids.end())
            continue;
        // The arguments are joined with a bar, so a 40030 message holding ModDate and yyyy/mm/dd
        // becomes "40030:ModDate|yyyy/mm/dd". A message without arguments would end at the colon.
        QStringList args;
        for (const QString& arg : message.vecArgs)
            args.append(arg);
        out.append(QString::number(message.nMessageId) + u':' + args.join(u'|'));
    }
    return out;
}

using CInformationRulesTest = CRuleCheckTest;

// Gives the mandatory-member cases their footing: the unchanged set yields none of the listed ids
// in any listed mode, so whatever a case reports there stems from its own change.
TEST_F(CInformationRulesTest, CompleteInformationPartsPassInEveryMode)
{
    for (int mode : kAllModes) {
        SCOPED_TRACE(mode);
        CRuleProfile profile;
        ST_INFO_PROFILE().Build(profile);
        // A section without its information part is passed over.
        profile.Elems(profile.Part("Block2", SECTIONTYPE_BLOCK, "Param", PARTTYPE_BLOCK_PARAMETER),
                      {Typed("P1", "INT16")});
        // The text streamed after the assertion is evaluated only when the comparison fails, and
        // so after Check has run. That order matters, as the dump shows the messages of the latest
        // run.
        EXPECT_EQ(Summary(Check(profile, mode), kInfoIds), QStringList()) << Dump(m_arrLast);
    }
}

// A case alters the baseline and states the complete lines expected, so an empty list also shows
// that no other information rule reacts. Lines start with id, row and item type. A missing member
// has no cell to point at and gives "0 0", while a member without DATA is located, for example "4
// 6" for the DATA item of Language.
TEST_F(CInformationRulesTest, MandatoryMembers)
{
    const QString fileHead = "**Error** File section, FileInfo part: ";
    const QString deviceHead = "**Error** Device section, DeviceInfo part: ";
    // The marker occurs twice on purpose: one call of arg replaces both occurrences with the
    // label.
    const QString missing = "LABEL %1 is not set. %1 is required.";
    const QString noData = "DATA item of LABEL %1 is not set. DATA item is required.";
    // This text begins with a blank of its own, so the expected line has two blanks between item
    // type and "**Error**". Trimming it would make the 40093 cases fail.
    const QString noDeviceType =
        " **Error** Device section, DeviceInfo part: Either DeviceTypeID or DeviceTypeDetail must be set in an "
        "element.";

    struct {
        const char* pszName;
        int nMode;
        // Runs on a new copy of the baseline before the profile is built, so it may alter several
        // lists at once and leaves nothing behind for the next case.
        std::function<void(ST_INFO_PROFILE&)> change;
        QStringList expected;
    } const cases[] = {
        {"missing member",
         0,
         [](ST_INFO_PROFILE& p) { Remove(p.file, "Language"); },
         {"40027 0 0 " + fileHead + missing.arg("Language")}},
        {"empty DATA",
         0,
         [](ST_INFO_PROFILE& p) { Put(p.file, Member("Language", "STRING(12)", {""})); },
         {"40089 4 6 " + fileHead + noData.arg("Language")}},
        {"DATA without a value",
         0,
         [](ST_INFO_PROFILE& p) { Put(p.file, Member("Language", "STRING(12)", {})); },
         {"40089 4 6 " + fileHead + noData.arg("Language")}},
        {"no DATA",
         0,
         [](ST_INFO_PROFILE& p) { Put(p.file, Typed("Language", "STRING(12)")); },
         {"40089 4 6 " + fileHead + noData.arg("Language")}},
        // Found ignoring case, reported as written.
        {"label case",
         0,
         [](ST_INFO_PROFILE& p) {
             // Put would not find Language under the other spelling, hence the removal first.
             // Seven elements remain on rows 0 to 6, and the appended one lands on row 7, as the
             // expected line says.
             Remove(p.file, "Language");
             p.file.append(Member("LANGUAGE", "STRING(12)", {""}));
         },
         {"40089 7 6 " + fileHead + noData.arg("LANGUAGE")}},
        {"def version in mode 4",
         4,
         [](ST_INFO_PROFILE& p) { Remove(p.file, "ProfileSpecVersion"); },
         {"40027 0 0 " + fileHead + missing.arg("ProfileSpecVersion")}},
        {"def version in mode 16", 16, [](ST_INFO_PROFILE& p) { Remove(p.file, "ProfileSpecVersion"); }, {}},
        {"VortanFamilyProfileVersion in mode 16",
         16,
         [](ST_INFO_PROFILE& p) { Remove(p.file, "VortanFamilyProfileVersion"); },
         {"40027 0 0 " + fileHead + missing.arg("VortanFamilyProfileVersion")}},
        {"VortanFamilyProfileVersion in mode 6", 6, [](ST_INFO_PROFILE& p) { Remove(p.file, "VortanFamilyProfileVersion"); }, {}},
        // Sections in profile order, labels in their fixed order.
        {"order",
         0,
         [](ST_INFO_PROFILE& p) {
             // Once VendorName is gone, VendorCode moves up to row 0, which explains "40089 0 6".
             // The changes are made in a different order from the expected messages, to show that
             // the order of the report comes from the profile and the rule, not from the edits.
             Remove(p.device, "VendorName");
             Put(p.device, Member("VendorCode", "WORD", {""}));
             Remove(p.file, "CreateDate");
             Remove(p.commIf, "CommIFTypeID");
         },
         {"40027 0 0 " + fileHead + missing.arg("CreateDate"), "40027 0 0 " + deviceHead + missing.arg("VendorName"),
          "40089 0 6 " + deviceHead + noData.arg("VendorCode"),
          "40027 0 0 **Error** Comm1 section, CommIfInfo part: " + missing.arg("CommIFTypeID")}},
        {"no device type in mode 5",
         5,
         [](ST_INFO_PROFILE& p) { Remove(p.device, "DeviceTypeID"); },
         {"40093 0 0 " + noDeviceType}},
        // Where a device-type member is held without DATA, at its DATA cell.
        {"empty device type in mode 3",
         3,
         [](ST_INFO_PROFILE& p) { Put(p.device, Member("DeviceTypeID", "WORD", {""})); },
         {"40093 6 6 " + noDeviceType}},
        {"no device type id, its detail without DATA, in mode 5",
         5,
         [](ST_INFO_PROFILE& p) {
             // The detail takes over row 6. Because it exists but holds only an empty text, the
             // message points at its DATA cell "6 6" instead of the "0 0" used when neither member
             // is there.
             Remove(p.device, "DeviceTypeID");
             p.device.append(Member("DeviceTypeDetail", "STRING_U(256)", {""}));
         },
         {"40093 6 6 " + noDeviceType}},
        {"device type detail in mode 7",
         7,
         [](ST_INFO_PROFILE& p) {
             // With a text in it, the detail satisfies the either-or rule by itself, so nothing is
             // expected although DeviceTypeID is missing.
             Remove(p.device, "DeviceTypeID");
             p.device.append(Member("DeviceTypeDetail", "STRING_U(256)", {"Detail"}));
         },
         {}},
        {"no device type in mode 16", 16, [](ST_INFO_PROFILE& p) { Remove(p.device, "DeviceTypeID"); }, {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.pszName);
        ST_INFO_PROFILE info;
        entry.change(info);
        CRuleProfile profile;
        info.Build(profile);
        EXPECT_EQ(Summary(Check(profile, entry.nMode), kInfoIds), entry.expected) << Dump(m_arrLast);
    }
}

// The parts hold just the elements under test, and 40028 alone is read from the result. The
// expected type can depend on the mode: with STRING(16) on both version members, mode 4 reports
// ProfileSpecVersion and mode 0 reports VortanFamilyProfileVersion.
TEST_F(CInformationRulesTest, MemberDataTypes)
{
    struct {
        int nMode;
        quint32 dwPartType;
        // Whole lists are needed because a rule may look at a neighbour. DedicatedToolName with
        // STRING(1) is reported in mode 0 when DedicatedToolFlg is 1, but not when the flag is 0,
        // nor in mode 4. A label may also occur more than once: of the four Version elements in
        // one case two are reported, and the labels tell how many failed, not which.
        QList<ST_ELEM_DEF> elems;
        QStringList failing;  // labels reported, in order
    } const cases[] = {
        {0, PARTTYPE_FILE_INFO, {Typed("CreateDate", "STRING(10)")}, {}},
        // Types are compared exactly, labels ignoring case.
        {0, PARTTYPE_FILE_INFO, {Typed("CreateDate", "string(10)")}, {"CreateDate"}},
        {0, PARTTYPE_FILE_INFO, {Typed("createdate", "STRING(8)")}, {"createdate"}},
        {0, PARTTYPE_FILE_INFO, {Typed("V0000MODELVER", "STRING(31)")}, {"V0000MODELVER"}},
        {4,
         PARTTYPE_FILE_INFO,
         {Typed("ProfileSpecVersion", "STRING(16)"), Typed("VortanFamilyProfileVersion", "STRING(16)")},
         {"ProfileSpecVersion"}},
        {0,
         PARTTYPE_FILE_INFO,
         {Typed("ProfileSpecVersion", "STRING(16)"), Typed("VortanFamilyProfileVersion", "STRING(16)")},
         {"VortanFamilyProfileVersion"}},

        {16, PARTTYPE_DEVICE_INFO, {Typed("Version", "UINT16")}, {}},
        {16, PARTTYPE_DEVICE_INFO, {Typed("Version", "WORD")}, {"Version"}},
        {0,
         PARTTYPE_DEVICE_INFO,
         {Typed("Version", "WORD"), Typed("Version", "STRING(12)"), Typed("Version", "INT1"), Typed("Version", "REAL")},
         {"Version", "Version"}},
        {0,
         PARTTYPE_DEVICE_INFO,
         {Typed("UI_ATTRIBUTE_Window01", "STRING_U(256)"), Typed("UI_ATTRIBUTE_Window2", "STRING(256)"),
          Typed("UI_ATTRIBUTE_Window", "BOOL")},
         {"UI_ATTRIBUTE_Window2"}},
        {0,
         PARTTYPE_DEVICE_INFO,
         {Typed("ParallelSectionNum1", "UINT16"), Typed("ParallelSection2", "STRING(64)"),
          Typed("ParallelSection3", "UINT8"), Typed("ParallelSection0", "UINT8")},
         {"ParallelSectionNum1", "ParallelSection3"}},
        {0,
         PARTTYPE_DEVICE_INFO,
         {Typed("ProjectInfo1", "STRING_U(256)()"), Typed("ProjectInfo2", "STRING_U(256)"),
          Typed("ProjectInfo3", "STRING(256)")},
         {"ProjectInfo3"}},
        {0,
         PARTTYPE_DEVICE_INFO,
         {Member("DedicatedToolFlg", "BOOL", {"1"}), Typed("DedicatedToolName", "STRING(1)")},
         {"DedicatedToolName"}},
        {0,
         PARTTYPE_DEVICE_INFO,
         {Member("DedicatedToolFlg", "BOOL", {"0"}), Typed("DedicatedToolName", "STRING(1)")},
         {}},
        {4,
         PARTTYPE_DEVICE_INFO,
         {Member("DedicatedToolFlg", "BOOL", {"1"}), Typed("DedicatedToolName", "STRING(1)")},
         {}},
        {0, PARTTYPE_DEVICE_INFO, {Typed("DedicatedToolFlg", "INT8")}, {"DedicatedToolFlg"}},
        {6, PARTTYPE_DEVICE_INFO, {Typed("DedicatedToolFlg", "INT8")}, {}},
        // No column of an information part shows a REF: the flag's DATA
        // never comes through one, since a save would not keep it.
        {0,
         PARTTYPE_DEVICE_INFO,
         {{"DedicatedToolFlg", {{ITEMTYPE_DATATYPE, {"BOOL"}}, {ITEMTYPE_REF, {"ToolBase"}}}},
          DataOnly("ToolBase", {"1"}),
          Typed("ParamCooperateFlg", "UINT8")},
         {}},

        {16, PARTTYPE_BLOCK_INFO, {Typed("Version", "UINT16"), Typed("VendorCodeType", "WORD")}, {"VendorCodeType"}},
        {0, PARTTYPE_BLOCK_INFO, {Typed("Version", "REAL")}, {"Version"}},
        {0,
         PARTTYPE_COMM_IF_INFO,
         {Typed("CommIFTypeID", "STRING(16)"), Typed("VendorCodeType", "WORD")},
         {"CommIFTypeID"}},
    };
    for (const auto& entry : cases) {
        // The first label names the case in a failure, so each entry must have at least one
        // element; first() must not be called on an empty list.
        SCOPED_TRACE(entry.elems.first().strLabel.toStdString() + " mode " + std::to_string(entry.nMode));
        CRuleProfile profile;
        profile.Elems(InfoPart(profile, entry.dwPartType), entry.elems);
        QStringList failing;
        // Cuts off the id and keeps everything behind the colon, so "40028:Version" becomes
        // "Version" and can be compared with the list of labels.
        for (const QString& line : IdsAndArguments(Check(profile, entry.nMode), {40028}))
            failing.append(line.section(u':', 1));
        EXPECT_EQ(failing, entry.failing) << Dump(m_arrLast);
    }

    CRuleProfile profile;
    profile.Elems(InfoPart(profile, PARTTYPE_FILE_INFO), {Typed("CreateDate", "string(10)")});
    // Pins one message in full. Row 0 is shown to the user as No1, and item type 5 is the DATATYPE
    // cell, where the value rules further down point at the DATA cell, item type 6.
    EXPECT_EQ(
        Summary(Check(profile), {40028}),
        QStringList({"40028 0 5 **Error** File section, FileInfo part, [No1, DATATYPE item]: The value is "
                     "invalid. Set the value specified by specifications for DATATYPE item of LABEL CreateDate."}))
        << Dump(m_arrLast);
}

// The argument of 40029 names the form a value should have: m.n for FileVersion, x.y.z for the
// other two labels. Which of those two is judged depends on the mode. In mode 0
// VortanFamilyProfileVersion may hold "x" while ProfileSpecVersion may not, and in mode 16 it is
// the other way round.
TEST_F(CInformationRulesTest, VersionNumbers)
{
    struct {
        int nMode;
        const char* pszLabel;
        // Numbers must fit 32 unsigned bits and have no leading zero: 4294967295.0 passes,
        // 4294967296.1 and 01.0 fail. FileVersion may be a single number such as 7, but a trailing
        // point or a third number breaks the form.
        const char* pszValue;
        const char* pszFormat;  // empty: accepted
    } const cases[] = {
        {0, "FileVersion", "1.0", ""},
        {0, "FileVersion", "7", ""},
        {0, "FileVersion", "4294967295.0", ""},
        {0, "FileVersion", "01.0", "m.n"},
        {0, "FileVersion", "1.0.0", "m.n"},
        {0, "FileVersion", "1.", "m.n"},
        {0, "FileVersion", "4294967296.1", "m.n"},
        {0, "fileversion", "1.0.0", "m.n"},
        {16, "VortanFamilyProfileVersion", "1.2.3", ""},
        {16, "VortanFamilyProfileVersion", "1.2.3.4", "x.y.z"},
        {19, "VortanFamilyProfileVersion", "1.02", "x.y.z"},
        {0, "VortanFamilyProfileVersion", "x", ""},
        {0, "ProfileSpecVersion", "x", "x.y.z"},
        {4, "ProfileSpecVersion", "9999999999", "x.y.z"},
        {16, "ProfileSpecVersion", "x", ""},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.pszLabel) + " " + entry.pszValue + " mode " + std::to_string(entry.nMode));
        CRuleProfile profile;
        profile.Elems(InfoPart(profile, PARTTYPE_FILE_INFO), {DataOnly(entry.pszLabel, {entry.pszValue})});
        const QStringList found = IdsAndArguments(Check(profile, entry.nMode), {40029});
        // Looks at the first character, so an accepted case needs an empty string and not a null
        // pointer. The branches can do without braces because the assertion macros of GoogleTest
        // are built not to capture a following else.
        if (*entry.pszFormat)
            EXPECT_EQ(found, QStringList({QStringLiteral("40029:") + entry.pszFormat})) << Dump(m_arrLast);
        else
            EXPECT_EQ(found, QStringList()) << Dump(m_arrLast);
    }

    CRuleProfile profile;
    profile.Elems(InfoPart(profile, PARTTYPE_FILE_INFO), {DataOnly("FileVersion", {"1.0.0"})});
    EXPECT_EQ(Summary(Check(profile), {40029}),
              QStringList({"40029 0 6 **Error** File section, FileInfo part, [No1, DATA item]: The Version value is "
                           "invalid. Set the value with m.n format according to the specifications."}))
        << Dump(m_arrLast);
}

// The label selects the rule here, since the elements carry no data type. The table compares ids
// and arguments, and the profile after it pins the wording for one element per rule.
TEST_F(CInformationRulesTest, DatesTimesFileNamesAndPackageTypes)
{
    const QString icon = "File name with extension \"\"ico\"\".";
    // The doubled quotation marks are part of the message text. The extensions themselves are
    // compared without regard to case: dev.ICO and a.Png are accepted.
    const QString graphics = "File name with extension \"\"png\"\", \"\"bmp\"\", \"\"jpg\"\", or \"\"gif\"\".";
    // Its extension is a valid one, so the extension rule stays silent and 41030 about the
    // characters stands alone. With "x.bmp" behind it, it does the same for GraphicsFileName.
    const QString iconJapanese = QString::fromUtf8("アイコン.ico");
    struct {
        quint32 dwPartType;
        // Label and part type decide together: PackageType with 0xA004 is reported in a device
        // part and accepted in a file part.
        QString strLabel;
        // Leap years follow the Gregorian calendar: 2000/02/29 passes because 2000 is divisible by
        // 400, 1900/02/29 fails because 1900 is divisible by 100 only. Missing zeros fail too, as
        // in 2024/2/29 or 9:00:00, although such a day and time exist.
        QStringList values;
        // Accepted values add nothing: of "a.Png" and "b.tiff" only the second leads to a message.
        QStringList expected;
    } const cases[] = {
        {PARTTYPE_FILE_INFO, "CreateDate", {"2024/02/29"}, {}},
        {PARTTYPE_FILE_INFO, "CreateDate", {"2000/02/29"}, {}},
        {PARTTYPE_FILE_INFO, "ModDate", {"1900/02/29"}, {"40030:ModDate|yyyy/mm/dd"}},
        {PARTTYPE_FILE_INFO, "CreateDate", {"2023/02/29"}, {"40030:CreateDate|yyyy/mm/dd"}},
        {PARTTYPE_FILE_INFO, "CreateDate", {"2024/2/29"}, {"40030:CreateDate|yyyy/mm/dd"}},
        {PARTTYPE_FILE_INFO, "CreateDate", {"2024/04/31"}, {"40030:CreateDate|yyyy/mm/dd"}},
        {PARTTYPE_FILE_INFO, "CreateDate", {"0000/01/01"}, {"40030:CreateDate|yyyy/mm/dd"}},
        // These labels are compared exactly.
        {PARTTYPE_FILE_INFO, "createdate", {"junk"}, {}},
        {PARTTYPE_FILE_INFO, "CreateTime", {"24:00:00"}, {"40030:CreateTime|hh:mm:ss"}},
        {PARTTYPE_FILE_INFO, "ModTime", {"23:59:59"}, {}},
        {PARTTYPE_FILE_INFO, "ModTime", {"9:00:00"}, {"40030:ModTime|hh:mm:ss"}},
        {PARTTYPE_DEVICE_INFO, "IconFileName", {"dev.ICO"}, {}},
        {PARTTYPE_DEVICE_INFO, "IconFileName", {"dev.icon"}, {"40030:IconFileName|" + icon}},
        {PARTTYPE_DEVICE_INFO, "GraphicsFileName", {"a.Png", "b.tiff"}, {"40030:GraphicsFileName|" + graphics}},
        // A double-byte name is reported about the element; the item passes.
        {PARTTYPE_DEVICE_INFO, "IconFileName", {iconJapanese}, {"41030:IconFileName"}},
        {PARTTYPE_DEVICE_INFO,
         "GraphicsFileName",
         {QString::fromUtf8("図.gif"), "x.txt"},
         {"41030:GraphicsFileName", "40030:GraphicsFileName|" + graphics}},
        {PARTTYPE_DEVICE_INFO, "PackageType", {"0xA004"}, {"41031:PackageType"}},
        {PARTTYPE_DEVICE_INFO, "PackageType", {"0x0A04"}, {}},
        {PARTTYPE_DEVICE_INFO, "PackageType", {"40960"}, {}},
        {PARTTYPE_DEVICE_INFO, "PackageType", {"0xc001"}, {}},
        {PARTTYPE_FILE_INFO, "PackageType", {"0xA004"}, {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.strLabel.toStdString() + " " + entry.values.join(',').toStdString());
        CRuleProfile profile;
        profile.Elems(InfoPart(profile, entry.dwPartType), {DataOnly(entry.strLabel, entry.values)});
        EXPECT_EQ(IdsAndArguments(Check(profile), {40030, 41030, 41031}), entry.expected) << Dump(m_arrLast);
    }

    CRuleProfile profile;
    // Three rules meet in one part, one element each, so the messages must come in row order with
    // the matching numbers No1 to No3.
    CMSF_Profile_PartInfo* pPart = InfoPart(profile, PARTTYPE_DEVICE_INFO);
    profile.Elems(pPart, {DataOnly("IconFileName", {"dev.icon"}),
                          DataOnly("GraphicsFileName", {iconJapanese + "x.bmp"}), DataOnly("PackageType", {"0xA004"})});
    EXPECT_EQ(Summary(Check(profile), {40030, 41030, 41031}),
              QStringList({
                  "40030 0 6 **Error** Device section, DeviceInfo part, [No1, DATA item]: The value is invalid. Set "
                      + icon + " in IconFileName according to the specifications.",
                  "41030 1 6 **Error** Device section, DeviceInfo part, [No2, DATA item]: The value is invalid. Other "
                  "than half-byte alphabet, number, and symbol cannot be used in GraphicsFileName.",
                  "41031 2 6 **Error** Device section, DeviceInfo part, [No3, DATA item]: The value is invalid. Refer "
                  "to the specification and check the values which can be set for PackageType.",
              }))
        << Dump(m_arrLast);
}

// ProductID and the lower-case devicemodel hold forbidden characters as well but are not reported,
// so the rule covers chosen labels in their exact spelling. In the list "ok", "x:y" one bad value
// is enough for a message about the element.
TEST_F(CInformationRulesTest, FileNameCharactersInDeviceModel)
{
    CRuleProfile profile;
    profile.Elems(InfoPart(profile, PARTTYPE_DEVICE_INFO),
                  {
                      Member("DeviceModel", "STRING(48)", {"A/B"}),
                      DataOnly("DeviceConfigurationID", {"ok", "x:y"}),
                      DataOnly("ProductID", {"A/B"}),
                      DataOnly("devicemodel", {"A:B"}),
                      // The first failing rule alone reports: not also a value too long.
                      Member("DeviceModel", "STRING(2)", {"A?B"}),
                      Member("DeviceModel", "STRING(48)", {"Fine-Name_1"}),
                  });
    const QString tail =
        ": The value is invalid. Prohibited characters for a file name (\\ / : * ? \" < > |) cannot "
        "be used in %1.";
    // Asking for 40034 as well makes the "A?B" element meaningful: its three characters also
    // exceed STRING(2), yet just 40031 may appear for row 4.
    EXPECT_EQ(
        Summary(Check(profile), {40031, 40034}),
        QStringList({
            "40031 0 6 **Error** Device section, DeviceInfo part, [No1, DATA item]" + tail.arg("DeviceModel"),
            "40031 1 6 **Error** Device section, DeviceInfo part, [No2, DATA item]" + tail.arg("DeviceConfigurationID"),
            "40031 4 6 **Error** Device section, DeviceInfo part, [No5, DATA item]" + tail.arg("DeviceModel"),
        }))
        << Dump(m_arrLast);
}

// Here one element is judged by another. A policy of 1 fails when the display flag is 0, but
// passes when the flag is missing, so an absent flag is not treated as 0.
TEST_F(CInformationRulesTest, VersionDisplayAndPolicy)
{
    struct {
        QStringList display;  // empty: no VersionDisplayFlg element
        QString strPolicy;
        bool bFails;
    } const cases[] = {
        {{"0"}, "1", true},
        {{"0"}, "0", false},
        {{"1"}, "2", false},
        {{}, "1", false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.display.join(',').toStdString() + " " + entry.strPolicy.toStdString());
        CRuleProfile profile;
        CMSF_Profile_PartInfo* pPart = InfoPart(profile, PARTTYPE_DEVICE_INFO);
        // The flag is added first, which puts the policy on row 1; the expected "40032 1 6" and
        // No2 depend on it. Without the flag the policy moves to row 0, but that case expects no
        // message.
        if (!entry.display.isEmpty())
            profile.Elem(pPart, DataOnly("VersionDisplayFlg", entry.display));
        profile.Elem(pPart, DataOnly("VersionPolicyType", {entry.strPolicy}));
        const QStringList found = Summary(Check(profile), {40032});
        if (entry.bFails) {
            EXPECT_EQ(found, QStringList({"40032 1 6 **Error** Device section, DeviceInfo part, [No2, DATA item]: The "
                                          "value is invalid. When DATA item of VersionDisplayFlg is 0, set 0 as the "
                                          "value of VersionPolicyType."}))
                << Dump(m_arrLast);
        } else {
            EXPECT_EQ(found, QStringList()) << Dump(m_arrLast);
        }
    }
}

// Two ids share the work. 40033 stands for a value outside the set allowed for its label even
// though it fits the type, such as "EN" in STRING(12) or 3 in UINT16. 40034 stands for a value
// that does not fit the declared type, such as 1234 without 0x in WORD.
TEST_F(CInformationRulesTest, ValuesAgainstTheirDataTypes)
{
    struct {
        quint32 dwPartType;
        // Limits are crossed by a narrow margin: 65 characters for STRING_U(64), 33 for
        // STRING(32). INT8 ends at 127, so the second value of "1", "200" fails, and one message
        // covers the element. The label Custom shows that members without a rule of their own are
        // compared with their type too.
        ST_ELEM_DEF elem;
        // A data type that names the enumeration "En", which the profile does not hold, gives
        // 40034, whereas an empty data type is accepted.
        qint32 nExpected;  // 0: accepted
    } const cases[] = {
        {PARTTYPE_FILE_INFO, Member("Language", "STRING(12)", {"EN"}), 40033},
        {PARTTYPE_FILE_INFO, Member("language", "STRING(12)", {"jp"}), 40033},
        {PARTTYPE_FILE_INFO, Member("Language", "STRING(12)", {"zh-Hans"}), 0},
        {PARTTYPE_DEVICE_INFO, Member("VersionPolicyType", "UINT16", {"3"}), 40033},
        {PARTTYPE_DEVICE_INFO, Member("VersionPolicyType", "UINT16", {"2"}), 0},
        {PARTTYPE_DEVICE_INFO, Member("VendorCode", "WORD", {"1234"}), 40034},
        {PARTTYPE_DEVICE_INFO, Member("VendorCode", "WORD", {"0x04D2"}), 0},
        {PARTTYPE_DEVICE_INFO, Member("VendorName", "STRING_U(64)", {QString(65, u'v')}), 40034},
        {PARTTYPE_DEVICE_INFO, Member("Custom", "INT8", {"1", "200"}), 40034},
        {PARTTYPE_DEVICE_INFO,
         {"Custom", {{ITEMTYPE_DATATYPE, {"En"}, ProfileInnerConst::DATAKIND_ENUMREF}, {ITEMTYPE_DATA, {"1"}}}},
         40034},
        // Without a data type there is nothing to compare with.
        {PARTTYPE_DEVICE_INFO, Member("Custom", "", {"x"}), 0},
        {PARTTYPE_BLOCK_INFO, Member("VendorCode", "WORD", {"12"}), 40034},
        {PARTTYPE_COMM_IF_INFO, Member("CommIFTypeID", "STRING(32)", {QString(33, u't')}), 40034},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.elem.strLabel.toStdString());
        CRuleProfile profile;
        profile.Elems(InfoPart(profile, entry.dwPartType), {entry.elem});
        // Both ids are read in each case, so a failing entry also shows that the other rule keeps
        // quiet, and an accepted one that neither reports.
        const QStringList found = IdsAndArguments(Check(profile), {40033, 40034});
        if (entry.nExpected)
            EXPECT_EQ(found, QStringList({QString::number(entry.nExpected) + u':' + entry.elem.strLabel}))
                << Dump(m_arrLast);
        else
            EXPECT_EQ(found, QStringList()) << Dump(m_arrLast);
    }

    CRuleProfile profile;
    profile.Elems(InfoPart(profile, PARTTYPE_FILE_INFO), {Member("Language", "STRING(12)", {"EN"})});
    EXPECT_EQ(Summary(Check(profile), {40033}),
              QStringList({"40033 0 6 **Error** File section, FileInfo part, [No1, DATA item]: The value is invalid. "
                           "Refer to the specification and check the values which can be set for Language."}))
        << Dump(m_arrLast);
}

}  // namespace

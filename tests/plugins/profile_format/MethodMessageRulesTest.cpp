// The METHOD/MESSAGE rules on single items, run through the check of the
// KVD+_4.0 library: method and message types, data counts, data types and
// values, read destinations, where VALUE and size references may stand,
// the access of command arguments and the form of conditions.

#include "tests/plugins/profile_format/RuleCheckFixture.h"

#include <utility>

namespace {

using namespace RuleCheck;

// Message ids of this group's rules 1 to 8.
const std::initializer_list<qint32> kItemIds = {40049, 40052, 40053, 40054, 40055, 40056, 40057, 40058};

// A communication interface with parameters P1 and P2 (WORD), a command C1
// whose arguments A1, A2 and A3 are read-only, write-only and not
// accessible, and a METHOD part and a MESSAGE part for the elements under
// test.
class MethodMessageRulesTest : public CRuleCheckTest
{
protected:
    // Builds the profile that the tests of this class extend. gtest makes a new fixture object for
    // each test, so the rows of the Met and Msg parts start at zero again every time, and the
    // expected row numbers depend on that.
    void SetUp() override
    {
        // An override replaces the base version, so the base fixture has to be set up by an
        // explicit call, before anything here is built.
        CRuleCheckTest::SetUp();
        // P1 and P2 are the targets of most tests below. Their WORD type is what $(DATATYPE) leads
        // to, and the default 0x10 is what $(Param.P2.DEFAULT) leads to, so changing either value
        // changes the expected results of the data value test.
        CMSF_Profile_PartInfo* pParam = m_profile.Part("Comm", SECTIONTYPE_COMM_IF, "Param", PARTTYPE_COMM_IF_PARAMETER);
        for (const char* label : {"P1", "P2"}) {
            CRuleProfile::Elem(pParam, {label,
                                        {{ITEMTYPE_NAME, {label}},
                                         {ITEMTYPE_DATATYPE, {"WORD"}},
                                         {ITEMTYPE_DEFAULT, {"0x10"}},
                                         {ITEMTYPE_ACCESS, {"RW"}}}});
        }
        // The three arguments differ in their access only. With one type for them, a message in
        // the direction test can come from the access alone.
        CMSF_Profile_PartInfo* pArgs = m_profile.Part("Comm", SECTIONTYPE_COMM_IF, "Args", PARTTYPE_COMMAND_ARGUMENT);
        for (const auto& [label, access] : {std::pair{"A1", "R"}, std::pair{"A2", "W"}, std::pair{"A3", "NA"}}) {
            CRuleProfile::Elem(pArgs, {label,
                                       {{ITEMTYPE_NAME, {label}},
                                        {ITEMTYPE_DATATYPE, {"WORD"}},
                                        {ITEMTYPE_ACCESS, {access}}}});
        }
        // C1 names the part Args as its arguments. A method that targets Cmd.C1 reaches them
        // through this link when it writes $(ARGUMENT.A1.VALUE).
        CMSF_Profile_PartInfo* pCmd = m_profile.Part("Comm", SECTIONTYPE_COMM_IF, "Cmd", PARTTYPE_COMM_IF_COMMAND);
        CRuleProfile::Elem(pCmd, {"C1", {{ITEMTYPE_NAME, {"C1"}}, {ITEMTYPE_ARGUMENT, {"Args"}}}});
        // Both parts start empty, and their rows follow the order of the AddMethod calls.
        // Inserting a method in the middle of a test therefore shifts the row numbers expected for
        // the later ones.
        m_pMethods = m_profile.Part("Comm", SECTIONTYPE_COMM_IF, "Met", PARTTYPE_METHOD);
        m_pMessages = m_profile.Part("Comm", SECTIONTYPE_COMM_IF, "Msg", PARTTYPE_MESSAGE);
    }

    // A method (or message) with a name, a type and the given items.
    void AddMethod(const QString& label, const QList<ST_ITEM_DEF>& items, bool bMessage = false)
    {
        // PARAMETER is an accepted word for methods and messages alike, so elements built here
        // stay quiet under the type word rule and the tests list only the items they are about.
        QList<ST_ITEM_DEF> all = {{ITEMTYPE_NAME, {label}},
                                   {bMessage ? ITEMTYPE_MESSAGE_TYPE : ITEMTYPE_METHOD_TYPE, {"PARAMETER"}}};
        // The given items are added to the name and type and replace neither. A test that needs
        // another type word has to build its element through CRuleProfile::Elem, as the type word
        // test does.
        all.append(items);
        CRuleProfile::Elem(bMessage ? m_pMessages : m_pMethods, {label, all});
    }

    // The messages of this group's item rules, without their texts.
    QStringList Found()
    {
        // A summary line starts with the message id, the zero-based row of the element and the
        // number of the item type. Only these three are kept: "40052 1 24 **Error** Comm
        // section..." becomes "40052 1 24", the WRITE_DATA item of the second row.
        QStringList lines;
        // The id filter keeps out the messages of other rules, which the small test profiles may
        // well break.
        for (const QString& line : Summary(Check(m_profile), kItemIds))
            lines.append(line.section(u' ', 0, 2));
        // The order of the messages is kept, so a comparison with this list also checks the order
        // in which the check reports.
        return lines;
    }

    // Checked as a whole by Found(). The two pointers below lead to parts of this profile and are
    // of use only together with it.
    CRuleProfile m_profile;
    // Null until SetUp has run, so nothing may be added from a constructor.
    CMSF_Profile_PartInfo* m_pMethods = nullptr;
    CMSF_Profile_PartInfo* m_pMessages = nullptr;
};

// Type words are compared with their case, and one unknown word among several is enough to fail
// the item. The row count starts anew in each part.
TEST_F(MethodMessageRulesTest, TypeWordsAreTheKnownOnes)
{
    // Row 0, with the word PARAMETER that AddMethod sets. It must not appear in the result.
    AddMethod("M1", {{ITEMTYPE_TARGET, {"Param.P1"}}});
    CRuleProfile::Elem(m_pMethods, {"M2", {{ITEMTYPE_METHOD_TYPE, {"AUTO_PARAMETER"}}}});
    // Two values that are both known words, so a list as such is no error. M5 below has the same
    // shape with one unknown word and fails.
    CRuleProfile::Elem(m_pMethods, {"M3", {{ITEMTYPE_METHOD_TYPE, {"MONITOR", "OTHER"}}}});
    // Fails for its lower case only, as PARAMETER is accepted.
    CRuleProfile::Elem(m_pMethods, {"M4", {{ITEMTYPE_METHOD_TYPE, {"parameter"}}}});
    CRuleProfile::Elem(m_pMethods, {"M5", {{ITEMTYPE_METHOD_TYPE, {"MONITOR", "READ"}}}});
    CRuleProfile::Elem(m_pMessages, {"G1", {{ITEMTYPE_MESSAGE_TYPE, {"MAINTENANCE"}}}});
    CRuleProfile::Elem(m_pMessages, {"G2", {{ITEMTYPE_MESSAGE_TYPE, {"COMMANDS"}}}});

    // Filtered to one id, because most of these elements lack a name and a target. The rows count
    // from 0 and the texts from 1, so M4 is "40049 3" and No4 in the text; 22 and 37 are the
    // method and the message type items.
    EXPECT_EQ(Summary(Check(m_profile), {40049}),
              QStringList({
                  "40049 3 22 **Error** Comm section, Met part, [No4, METHOD_TYPE item]: The value is invalid. "
                  "Refer to the specification and check the values which can be set.",
                  "40049 4 22 **Error** Comm section, Met part, [No5, METHOD_TYPE item]: The value is invalid. "
                  "Refer to the specification and check the values which can be set.",
                  "40049 1 37 **Error** Comm section, Msg part, [No2, MESSAGE_TYPE item]: The value is invalid. "
                  "Refer to the specification and check the values which can be set.",
              }));
}

// The number of data and of data types is measured against the registers, or against the data
// where a message has no register item. A plain value counts as one, a macro by its pieces, and
// "*" by the targets it stands for.
TEST_F(MethodMessageRulesTest, DataCountsFollowTheirRegisters)
{
    // Each method's row, with its TARGET first.
    AddMethod("Same", {{ITEMTYPE_TARGET, {"Param.P1"}},
                       {ITEMTYPE_WRITE_REGISTER, {"D100"}},
                       {ITEMTYPE_WRITE_DATA, {"<$(*.VALUE)>"}},
                       {ITEMTYPE_WRITE_DATATYPE, {"$(DATATYPE)"}}});
    // "*" stands for two targets; a register list of several values is one.
    AddMethod("TwoTargets", {{ITEMTYPE_TARGET, {"Param.P1", "Param.P2"}},
                             {ITEMTYPE_WRITE_REGISTER, {"D100", "D101"}},
                             {ITEMTYPE_WRITE_DATA, {"<$(*.VALUE)>"}}});
    // With no register the count to match is zero, so the data and the data type are both
    // reported, although they match each other.
    AddMethod("NoRegister", {{ITEMTYPE_TARGET, {"Param.P1"}},
                             {ITEMTYPE_READ_DATA, {"$(VALUE)"}},
                             {ITEMTYPE_READ_DATATYPE, {"WORD"}}});
    // The register macro has two pieces, the "*" stands for P1 and P2, and the type macro has two
    // pieces: two against two throughout, so nothing is reported. TwoTargets differs in giving its
    // registers as a value list, which counts as one.
    AddMethod("Macro", {{ITEMTYPE_TARGET, {"Param.P1", "Param.P2"}},
                        {ITEMTYPE_WRITE_REGISTER, {"<D100><D101>"}},
                        {ITEMTYPE_WRITE_DATA, {"<$(*.VALUE)>"}},
                        {ITEMTYPE_WRITE_DATATYPE, {"<WORD><WORD>"}}});
    // Counted where the sequences that use it are, not here.
    AddMethod("Step", {{ITEMTYPE_TARGET, {"PARENT_TARGET"}},
                       {ITEMTYPE_WRITE_REGISTER, {"D100"}},
                       {ITEMTYPE_WRITE_DATA, {"<$(*.VALUE)>"}}});
    // A message has no register here, so its types are measured against its data: two types
    // against one value. The message text then names REQUEST_DATA as the item to match.
    AddMethod("Request", {{ITEMTYPE_TARGET, {"Param.P1"}},
                          {ITEMTYPE_REQUEST_DATA, {"0x1"}},
                          {ITEMTYPE_REQUEST_DATATYPE, {"<WORD><WORD>"}}},
              true);

    // The last two lines belong to the Msg part, where Request is row 0 again. Same, Macro and
    // Step have no line.
    EXPECT_EQ(Found(), QStringList({
                           "40052 1 24",  // WRITE_DATA of TwoTargets
                           "40052 2 27",  // READ_DATA without READ_REGISTER
                           "40052 2 28",  // and its data type
                           "40052 0 41",  // REQUEST_DATATYPE of two against one
                           "40054 0 40",  // and so its data do not fit it
                       }));
    const CCheckMessageArray messages = Check(m_profile);
    const QStringList texts = Summary(messages, {40052});
    // Stops the test here, as the next lines index into the list.
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts[0], "40052 1 24 **Error** Comm section, Met part, [No2, WRITE_DATA item]: The value is invalid. "
                        "The number of data must be same as WRITE_REGISTER item.");
    // The last count message is that of Request, since the Msg part is reported after the Met
    // part.
    EXPECT_TRUE(texts.last().endsWith("same as REQUEST_DATA item.")) << texts.last().toStdString();
}

// Runs each data type through a method of its own. The method has no WRITE_DATA, so even a good
// type leaves exactly one message, and the id of that message tells whether the type itself was
// accepted.
TEST_F(MethodMessageRulesTest, DataTypesAreWrittenDirectlyOrByReference)
{
    // The near misses mark the borders: CONST needs its space, a string length of 0 is refused,
    // and BIT_STRING goes up to 15 but not to 16.
    const struct {
        QString strDataType;
        bool bValid;
    } cases[] = {
        {"WORD", true},
        {"CONST INT16", true},
        {"BIT_STRING15", true},
        {"STRING_U(32)", true},
        {"$(DATATYPE)", true},
        {"<$(*.DATATYPE)>", true},
        {"INT64", false},
        {"CONSTINT16", false},
        {"STRING(0)", false},
        {"BIT_STRING16", false},
        // One bad type of a macro fails it, wherever it stands.
        {"<WORD><INT64>", false},
        {"<INT64><WORD>", false},
        {"<WORD><$(DATATYPE)>", true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.strDataType.toStdString());
        // A new profile for each case keeps the method at row 0 and the messages of one case out
        // of the next.
        CRuleProfile profile;
        CMSF_Profile_PartInfo* pParam = profile.Part("Comm", SECTIONTYPE_COMM_IF, "Param", PARTTYPE_COMM_IF_PARAMETER);
        CRuleProfile::Elem(pParam, {"P1", {{ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_ACCESS, {"RW"}}}});
        // The register count has to match the type count, or rule 40052 would add a message.
        // "<WORD><INT64>" holds two "<" and gets "<D1><D2>"; "<$(*.DATATYPE)>" holds one, stands
        // for the type of the single target, and gets "D1".
        const bool bTwo = entry.strDataType.count(u'<') == 2;
        CRuleProfile::Elem(profile.Part("Comm", SECTIONTYPE_COMM_IF, "Met", PARTTYPE_METHOD),
                           {"M",
                            {{ITEMTYPE_NAME, {"M"}},
                             {ITEMTYPE_TARGET, {"Param.P1"}},
                             {ITEMTYPE_METHOD_TYPE, {"PARAMETER"}},
                             {ITEMTYPE_WRITE_REGISTER, {bTwo ? "<D1><D2>" : "D1"}},
                             {ITEMTYPE_WRITE_DATATYPE, {entry.strDataType}}}});
        const QStringList found = Summary(Check(profile), kItemIds);
        if (entry.bValid) {
            // Without WRITE_DATA the data type still fails, as a pair.
            ASSERT_EQ(found.size(), 1) << found.join('\n').toStdString();
            // 25 is the WRITE_DATATYPE item. Reaching rule 40054 means that the type passed rule
            // 40053.
            EXPECT_TRUE(found[0].startsWith("40054 0 25")) << found[0].toStdString();
        } else {
            // The whole list is compared: a refused type gives only its own message, and the
            // missing data is not reported on top of it.
            EXPECT_EQ(found, QStringList({"40053 0 25 **Error** Comm section, Met part, [No1, WRITE_DATATYPE item]: The "
                                          "value is invalid. Set the data type directly (except STRUCT type), or set "
                                          "the reference to DATATYPE item in an element."}));
        }
    }
}

// A value has to be written in the form its data type asks for, lie in its range, and come
// together with a type. References are followed to the value or type they lead to before this is
// judged.
TEST_F(MethodMessageRulesTest, DataValuesFitTheirDataTypes)
{
    // A null data or dataType leaves the item out altogether, which is a different case from an
    // item with an empty value.
    auto method = [&](const char* label, const char* target, const char* data, const char* dataType) {
        QList<ST_ITEM_DEF> items = {{ITEMTYPE_TARGET, {target}}, {ITEMTYPE_WRITE_REGISTER, {"D100"}}};
        if (data)
            items.append({ITEMTYPE_WRITE_DATA, {data}});
        if (dataType)
            items.append({ITEMTYPE_WRITE_DATATYPE, {dataType}});
        AddMethod(label, items);
    };
    method("Hex", "Param.P1", "0x10", "WORD");                   // row 0
    method("Decimal", "Param.P1", "16", "WORD");                 // 1: WORD is written in hexadecimal
    // 300 is well formed as a decimal number but above 255, the largest value of eight bits.
    method("TooBig", "Param.P1", "300", "UINT8");                // 2
    method("TargetType", "Param.P1", "0x1", "$(DATATYPE)");      // 3: P1 is a WORD
    // Shows that the reference is really followed: "1" fails because P1 turns out to be a WORD,
    // which wants the 0x form used in the row above.
    method("TargetTypeBad", "Param.P1", "1", "$(DATATYPE)");     // 4
    method("Value", "Param.P1", "$(VALUE)", "WORD");             // 5: written from the target
    method("Reference", "Param.P1", "$(Param.P2.DEFAULT)", "WORD");  // 6: P2's 0x10
    // A value without a type is reported at the data item, 24. The row below has the type without
    // a value and is reported at the type item, 25.
    method("NoType", "Param.P1", "0x10", nullptr);               // 7
    method("NoData", "Param.P1", nullptr, "WORD");               // 8
    method("Parent", "PARENT_TARGET", "16", "WORD");             // 9: checked where it is used
    // The same reference stands in the message below, in a request, and is accepted there.
    method("Extension", "Param.P1", "$(P_EXTNUM0)", "WORD");     // 10: only a request may
    AddMethod("Request", {{ITEMTYPE_TARGET, {"Param.P1"}},
                          {ITEMTYPE_REQUEST_DATA, {"$(P_EXTNUM0)"}},
                          {ITEMTYPE_REQUEST_DATATYPE, {"WORD"}}},
              true);

    EXPECT_EQ(Found(), QStringList({"40054 1 24", "40054 2 24", "40054 4 24", "40054 7 24", "40054 8 25",
                                    "40054 10 24"}));
    const QStringList texts = Summary(Check(m_profile), {40054});
    // The texts are indexed below, so a wrong count has to end the test. Index 3 is row 7 and
    // index 4 is row 8: both halves of an incomplete pair get the same text, whichever item
    // carries the message.
    ASSERT_EQ(texts.size(), 6);
    EXPECT_TRUE(texts[3].endsWith("Describe the value according to the type specified in WRITE_DATATYPE item."));
    EXPECT_TRUE(texts[4].endsWith("Describe the value according to the type specified in WRITE_DATATYPE item."));
}

// What is read needs a place to go, so a read item must refer to a VALUE or to check information.
// A constant is refused even when it fits its type.
TEST_F(MethodMessageRulesTest, ReadDataNameWhereValuesGo)
{
    // All four items are given in matching numbers, so that the count and pair rules stay quiet
    // and only the destination is judged.
    auto method = [&](const char* label, const char* registers, const char* data, const char* dataType) {
        AddMethod(label, {{ITEMTYPE_TARGET, {"Param.P1"}},
                          {ITEMTYPE_READ_REGISTER, {registers}},
                          {ITEMTYPE_READ_DATA, {data}},
                          {ITEMTYPE_READ_DATATYPE, {dataType}}});
    };
    method("Value", "D1", "$(VALUE)", "WORD");
    method("Crc", "D1", "$(CRC32_F1922815)", "DWORD");
    method("Macro", "<D1><D2>", "<$(VALUE)><$(CRC32_04C11DB7)>", "<WORD><DWORD>");
    // 100 would be a good UINT16 to write; as a read destination it names nothing.
    method("Plain", "D1", "100", "UINT16");
    // One plain piece fails the whole macro, and the message is given once, at the item.
    method("MacroPlain", "<D1><D2>", "<$(VALUE)><5>", "<WORD><UINT8>");
    AddMethod("Response", {{ITEMTYPE_TARGET, {"Param.P1"}},
                           {ITEMTYPE_RESPONSE_DATA, {"0x1"}},
                           {ITEMTYPE_RESPONSE_DATATYPE, {"WORD"}}},
              true);

    // Rows 3 and 4 are Plain and MacroPlain. The last line is the Msg part, row 0, with 43 for the
    // response data.
    EXPECT_EQ(Found(), QStringList({"40055 3 27", "40055 4 27", "40055 0 43"}));
    EXPECT_EQ(Summary(Check(m_profile), {40055}).first(),
              "40055 3 27 **Error** Comm section, Met part, [No4, READ_DATA item]: The value is invalid. Describe the "
              "reference to VALUE item in an element (or the reference to \"Parameter consistency check information\").");
}

// References to VALUE or to a size belong to data items. Elsewhere they are refused with one
// message, even where the item has further rules of its own.
TEST_F(MethodMessageRulesTest, ValueAndSizeReferencesOnlyWhereAllowed)
{
    // The direct reference, and below it the "*" form inside a macro: both forms are recognised.
    AddMethod("Register", {{ITEMTYPE_TARGET, {"Param.P1"}}, {ITEMTYPE_READ_REGISTER, {"$(VALUE)"}}});
    AddMethod("All", {{ITEMTYPE_TARGET, {"Param.P1"}}, {ITEMTYPE_READ_REGISTER, {"<$(*.VALUE)>"}}});
    // Before its own form is looked at.
    AddMethod("Interlock", {{ITEMTYPE_TARGET, {"Param.P1"}}, {ITEMTYPE_INTERLOCK, {"$(VALUE)"}}});
    // The same kind of size reference that is refused here for a register is accepted as written
    // data below.
    AddMethod("Size", {{ITEMTYPE_TARGET, {"Param.P1"}}, {ITEMTYPE_WRITE_REGISTER, {"$(DATATYPE).WORDSIZE"}}});
    // Written data may carry the size.
    AddMethod("WriteSize", {{ITEMTYPE_TARGET, {"Param.P1"}},
                            {ITEMTYPE_WRITE_REGISTER, {"D1"}},
                            {ITEMTYPE_WRITE_DATA, {"$(DATATYPE).BITSIZE"}},
                            {ITEMTYPE_WRITE_DATATYPE, {"WORD"}}});
    AddMethod("RequestSize", {{ITEMTYPE_TARGET, {"Param.P1"}},
                              {ITEMTYPE_REQUEST_DATA, {"$(DATATYPE).WORDSIZE"}},
                              {ITEMTYPE_REQUEST_DATATYPE, {"WORD"}}},
              true);

    const QString value = "The value is invalid. Reference with VALUE can be set only in "
                          "WRITE_DATA,READ_DATA,RESPONSE_DATA,REQUEST_DATA item.";
    // Compared over the ids of this group, so the result also shows that WriteSize, WriteWORD type
    // and RequestSize draw no message from the other item rules.
    EXPECT_EQ(Summary(Check(m_profile), kItemIds),
              QStringList({
                  "40056 0 26 **Error** Comm section, Met part, [No1, READ_REGISTER item]: " + value,
                  "40056 1 26 **Error** Comm section, Met part, [No2, READ_REGISTER item]: " + value,
                  "40056 2 29 **Error** Comm section, Met part, [No3, INTERLOCK item]: " + value,
                  "40056 3 23 **Error** Comm section, Met part, [No4, WRITE_REGISTER item]: The value is invalid. "
                  "Reference with WORDSIZE,BITSIZE can be set only in WRITE_DATA,RESPONSE_DATA item.",
              }));
}

// A write needs an argument that can be written, a read one that can be read. A1 allows reading
// only, A2 writing only and A3 neither.
TEST_F(MethodMessageRulesTest, CommandArgumentsMustAllowTheirDirection)
{
    // The direction picks the register, data and type items together, as a mixed set would break
    // the count rule. One register and one WORD suit the single references; the last two calls
    // pass their own.
    auto method = [&](const char* label, bool bWrite, const char* data, const char* registers = "D1",
                      const char* dataTypes = "WORD") {
        AddMethod(label, {{ITEMTYPE_TARGET, {"Cmd.C1"}},
                          {bWrite ? ITEMTYPE_WRITE_REGISTER : ITEMTYPE_READ_REGISTER, {registers}},
                          {bWrite ? ITEMTYPE_WRITE_DATA : ITEMTYPE_READ_DATA, {data}},
                          {bWrite ? ITEMTYPE_WRITE_DATATYPE : ITEMTYPE_READ_DATATYPE, {dataTypes}}});
    };
    method("WriteReadOnly", true, "$(ARGUMENT.A1.VALUE)");
    // Row 1 and, further down, ReadReadOnly in row 4 are the allowed directions and have no line
    // in the result.
    method("WriteWriteOnly", true, "$(ARGUMENT.A2.VALUE)");
    method("ReadWriteOnly", false, "$(ARGUMENT.A2.VALUE)");
    method("ReadNone", false, "$(ARGUMENT.A3.VALUE)");
    method("ReadReadOnly", false, "$(ARGUMENT.A1.VALUE)");
    // Every argument: A1 cannot be written.
    method("WriteAll", true, "<$(ARGUMENT.*.VALUE)>", "<D1><D2><D3>", "<$(ARGUMENT.*.DATATYPE)>");
    // In a macro, the first value that fails decides.
    method("ReadMacro", false, "<$(ARGUMENT.A1.VALUE)><$(ARGUMENT.A3.VALUE)>", "<D1><D2>", "<WORD><WORD>");

    // The first arg() call fills %1 with the one-based number, and the second, with three
    // arguments, fills %2 to %4 in order. The text quotes the reference without its "$(" and ")".
    const QString tail = " **Error** Comm section, Met part, [No%1, %2 item]: The value is invalid. The element "
                         "referred to by %3 must be %4.";
    EXPECT_EQ(Summary(Check(m_profile), {40057}),
              QStringList({
                  "40057 0 24" + tail.arg(1).arg("WRITE_DATA", "ARGUMENT.A1.VALUE", "Cannot write"),
                  "40057 2 27" + tail.arg(3).arg("READ_DATA", "ARGUMENT.A2.VALUE", "Cannot read"),
                  "40057 3 27" + tail.arg(4).arg("READ_DATA", "ARGUMENT.A3.VALUE", "Cannot read"),
                  "40057 5 24" + tail.arg(6).arg("WRITE_DATA", "ARGUMENT.*.VALUE", "Cannot write"),
                  "40057 6 27" + tail.arg(7).arg("READ_DATA", "ARGUMENT.A1.VALUE", "Cannot read"),
              }));
}

// Checks the form of the four kinds of conditions. Where a condition fails, the message names the
// part at fault: the number inside WAIT, the whole expression, or the one bad value of a list.
TEST_F(MethodMessageRulesTest, ConditionsAreWellFormed)
{
    // WAIT takes 1 to 65535, also in hexadecimal: 1 and 65535 pass, 0 and 70000 fail. A request
    // flag is a name, a single "=" and a state, while the other conditions want "==" and refuse
    // "X=1".
    const struct {
        quint32 dwType;
        QStringList values;
        const char* text;    // first insert; null: accepted
        const char* reason;  // second insert
    } cases[] = {
        {ITEMTYPE_END_CONDITION, {"WAIT(1),X==1"}, nullptr, nullptr},
        {ITEMTYPE_END_CONDITION, {"WAIT(65535),X==1"}, nullptr, nullptr},
        {ITEMTYPE_END_CONDITION, {"WAIT(0x10),X==1"}, nullptr, nullptr},
        {ITEMTYPE_END_CONDITION, {"WAIT(0),X==1"}, "0", "Set the value in a range of 1 to 65535."},
        {ITEMTYPE_END_CONDITION, {"WAIT(70000),X==1"}, "70000", "Set the value in a range of 1 to 65535."},
        {ITEMTYPE_END_CONDITION, {"X=1"}, "X=1", "The format is invalid."},
        {ITEMTYPE_INTERLOCK, {"X<=1&&Y>2"}, nullptr, nullptr},
        {ITEMTYPE_INTERLOCK, {"X<=<1"}, "X<=<1", "The format is invalid."},
        {ITEMTYPE_INTERLOCK, {"X==1&&"}, "X==1&&", "The format is invalid."},
        {ITEMTYPE_ERR_CONDITION, {"X!=1&&Y==2==3"}, "X!=1&&Y==2==3", "The format is invalid."},
        {ITEMTYPE_REQ_FLAG, {"FLAG=ON"}, nullptr, nullptr},
        {ITEMTYPE_REQ_FLAG, {"=ON"}, "=ON", "The format is invalid."},
        {ITEMTYPE_REQ_FLAG, {"FLAG"}, "FLAG", "The format is invalid."},
        {ITEMTYPE_REQ_FLAG, {"FLAG==ON"}, "FLAG==ON", "The format is invalid."},
        {ITEMTYPE_REQ_FLAG, {"A=ON", "B=OFF"}, nullptr, nullptr},
        {ITEMTYPE_REQ_FLAG, {"A=ON", "B"}, "B", "The format is invalid."},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.values.join(',').toStdString());
        // A new profile for each case, so that the method is row 0 in every expected message.
        CRuleProfile profile;
        CMSF_Profile_PartInfo* pParam = profile.Part("Comm", SECTIONTYPE_COMM_IF, "Param", PARTTYPE_COMM_IF_PARAMETER);
        CRuleProfile::Elem(pParam, {"P1", {{ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_ACCESS, {"RW"}}}});
        CRuleProfile::Elem(profile.Part("Comm", SECTIONTYPE_COMM_IF, "Met", PARTTYPE_METHOD),
                           {"M",
                            {{ITEMTYPE_NAME, {"M"}},
                             {ITEMTYPE_TARGET, {"Param.P1"}},
                             {ITEMTYPE_METHOD_TYPE, {"PARAMETER"}},
                             {entry.dwType, entry.values}}});
        const QStringList found = Summary(Check(profile), kItemIds);
        if (!entry.text) {
            EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
            // An accepted case has no text to compare, and the remaining cases still have to run.
            continue;
        }
        // The item type number fills %1 and its name %2, so one pattern serves the four condition
        // types.
        EXPECT_EQ(found, QStringList({QStringLiteral("40058 0 %1 **Error** Comm section, Met part, [No1, %2 item]: The "
                                                     "value is invalid. %3 is %4.")
                                          .arg(entry.dwType)
                                          .arg(GetItemTypeName(entry.dwType), QString::fromLatin1(entry.text),
                                               QString::fromLatin1(entry.reason))}));
    }
}

// A register written as a macro whose piece is a macro again (the syntax
// rules report it); counting it for its data must still come to an end.
TEST_F(MethodMessageRulesTest, SelfNestingMacrosEndTheCheck)
{
    // Coming back from Check is the point of this test. The expectation at the end is kept loose,
    // as any message will do for a register written like this.
    CRuleProfile profile;
    CRuleProfile::Elem(profile.Part("Comm", SECTIONTYPE_COMM_IF, "Param", PARTTYPE_COMM_IF_PARAMETER),
                       {"P1", {{ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_ACCESS, {"RW"}}}});
    CRuleProfile::Elem(profile.Part("Comm", SECTIONTYPE_COMM_IF, "Met", PARTTYPE_METHOD),
                       {"M",
                        {{ITEMTYPE_NAME, {"M"}},
                         {ITEMTYPE_TARGET, {"Param.P1"}},
                         {ITEMTYPE_METHOD_TYPE, {"PARAMETER"}},
                         {ITEMTYPE_WRITE_REGISTER, {"<x<$(*.VALUE)>"}},
                         {ITEMTYPE_WRITE_DATA, {"0x1"}},
                         {ITEMTYPE_WRITE_DATATYPE, {"WORD"}}}});
    const CCheckMessageArray messages = Check(profile);
    EXPECT_FALSE(messages.isEmpty());
}

}  // namespace

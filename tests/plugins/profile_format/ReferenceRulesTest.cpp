// The reference groups of the format check: which reference kinds an item
// may hold, the notation of condition variables, and that references
// resolve into the parts and sections the format allows.

#include "RuleCheckFixture.h"

#include <string>

namespace {

using namespace RuleCheck;
using ProfileInnerConst::DATAKIND_CONDITIONREF;
using ProfileInnerConst::DATAKIND_ENUMREF;
using ProfileInnerConst::DATAKIND_STRUCTREF;

// Item types of numbered columns are the column's base plus its number, counted from 1. A
// CONDITION part uses two of these ranges for one condition column: CONDITION1 holds the variable
// in the first row, CONDITION1_CELL the value compared in the rows below.
constexpr quint32 CONDITION1 = ITEMTYPE_CONDITIONVAR_BASE + 1;
constexpr quint32 CONDITION2 = ITEMTYPE_CONDITIONVAR_BASE + 2;
constexpr quint32 CONDITION1_CELL = ITEMTYPE_CONDITION_BASE + 1;
constexpr quint32 RESULT1 = ITEMTYPE_RESULT_BASE + 1;
constexpr quint32 RESULT2 = ITEMTYPE_RESULT_BASE + 2;

// Builds an item with exactly one value, plain unless a reference kind is given. Items with
// several values cannot go through it, so the tests write them out as braces, such as
// {ITEMTYPE_ACCESS, {"R", "W"}}.
ST_ITEM_DEF Item(quint32 type, const QString& value, quint32 dataKind = ProfileInnerConst::DATAKIND_ITEM)
{
    return {type, {value}, dataKind};
}

// Serves as the filter for Summary and Ids: the small profiles here leave out much that a complete
// one holds, and messages with other ids must not disturb the comparison. 40091 and 40105 are not
// in the list; the tests for those pass the id themselves.
const std::initializer_list<qint32> kReferenceIds = {40001, 40002, 40003, 40004, 40005, 40006, 40066, 40110};

// Block1 with an output "Out" (O1), parameters "Param" (P1, P2) and a
// CONDITION part "Cond" of two results whose first result column of the
// last row names an ENUM part that does not exist. Returns "Param".
CMSF_Profile_PartInfo* AddBlock(CRuleProfile& profile)
{
    // O1 is what the tests name as the valid target of a REF item, written Block1.Out.O1.
    profile.Elem(profile.Part("Block1", SECTIONTYPE_BLOCK, "Out", PARTTYPE_BLOCK_OUTPUT),
                 {"O1", {Item(ITEMTYPE_NAME, "o1"), Item(ITEMTYPE_DATATYPE, "INT16")}});
    // P1 and P2 take positions 0 and 1, so the first element a test adds to the returned part is
    // reported as index 2 and "No3". Adding a parameter here shifts the numbers in the expected
    // messages of the callers.
    CMSF_Profile_PartInfo* pParam = profile.Part("Block1", SECTIONTYPE_BLOCK, "Param", PARTTYPE_BLOCK_PARAMETER);
    profile.Elems(pParam, {{"P1", {Item(ITEMTYPE_NAME, "p1")}}, {"P2", {Item(ITEMTYPE_NAME, "p2")}}});
    CMSF_Profile_PartInfo* pCond = profile.Part("Block1", SECTIONTYPE_BLOCK, "Cond", PARTTYPE_CONDITION);
    // The counts bound the columns that can be referred to: with two results, Cond.RESULT1 and
    // Cond.RESULT2 exist, while RESULT0 and RESULT3 do not.
    pCond->m_dwConditionNumber = 1;
    pCond->m_dwResultNumber = 2;
    // The missing NoEnum gives a message only when some item refers to Cond.RESULT1. Tests that
    // add this block without such an item expect no 40001 from it, so the block can be shared
    // without extra lines in their results.
    profile.Elems(pCond, {
                             {"Vars", {Item(CONDITION1, "Param.P2.VALUE")}},
                             {"R1", {Item(CONDITION1_CELL, "1"), Item(RESULT1, "R"), Item(RESULT2, "R")}},
                             {"R2",
                              {Item(CONDITION1_CELL, "DEFAULT"), Item(RESULT1, "NoEnum", DATAKIND_ENUMREF),
                               Item(RESULT2, "RW")}},
                         });
    return pParam;
}

using ReferenceRulesTest = CRuleCheckTest;

// Checks 40091, which depends on the part type, the item type and the reference kind together.
// RANGE shows why all three are needed: a condition reference is accepted in a BLOCK_PARAMETER
// part and prohibited in a BLOCK_INPUT part, where an ENUM reference is accepted.
TEST_F(ReferenceRulesTest, ReferenceKindsAnItemMayNotHold)
{
    struct {
        quint32 dwPartType;
        quint32 dwItemType;
        quint32 dwDataKind;
        bool bProhibited;
    } const cases[] = {
        {PARTTYPE_STRUCT, ITEMTYPE_DATATYPE, DATAKIND_ENUMREF, true},
        {PARTTYPE_BLOCK_INFO, ITEMTYPE_DATATYPE, DATAKIND_ENUMREF, true},
        {PARTTYPE_BLOCK_PARAMETER, ITEMTYPE_DATATYPE, DATAKIND_CONDITIONREF, true},
        {PARTTYPE_BLOCK_PARAMETER, ITEMTYPE_RANGE, DATAKIND_STRUCTREF, true},
        {PARTTYPE_BLOCK_PARAMETER, ITEMTYPE_RANGE, DATAKIND_CONDITIONREF, false},
        {PARTTYPE_BLOCK_INPUT, ITEMTYPE_RANGE, DATAKIND_CONDITIONREF, true},
        {PARTTYPE_BLOCK_INPUT, ITEMTYPE_RANGE, DATAKIND_ENUMREF, false},
        {PARTTYPE_BLOCK_PARAMETER, ITEMTYPE_ACCESS, DATAKIND_ENUMREF, true},
        {PARTTYPE_BLOCK_PARAMETER, ITEMTYPE_ACCESS, DATAKIND_CONDITIONREF, false},
        {PARTTYPE_METHOD, ITEMTYPE_ERR_CODE_RANGE, DATAKIND_ENUMREF, false},
        {PARTTYPE_METHOD, ITEMTYPE_ERR_CODE_RANGE, DATAKIND_CONDITIONREF, true},
        {PARTTYPE_CONDITION, RESULT1, DATAKIND_ENUMREF, false},
        {PARTTYPE_CONDITION, RESULT1, DATAKIND_STRUCTREF, true},
        {PARTTYPE_BLOCK_PARAMETER, ITEMTYPE_NAME, DATAKIND_ENUMREF, true},
        {PARTTYPE_BLOCK_PARAMETER, ITEMTYPE_DEFAULT, DATAKIND_CONDITIONREF, true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE("part " + std::to_string(entry.dwPartType) + " item " + std::to_string(entry.dwItemType)
                     + " kind " + std::to_string(entry.dwDataKind));
        // A new profile for each row keeps the messages of one combination out of the next.
        CRuleProfile profile;
        // A METHOD part stands where the profile file holds it.
        const bool bCommIf = entry.dwPartType == PARTTYPE_METHOD;
        CMSF_Profile_PartInfo* pPart = profile.Part(bCommIf ? "Comm1" : "Block1",
                                                    bCommIf ? SECTIONTYPE_COMM_IF : SECTIONTYPE_BLOCK, "Target",
                                                    entry.dwPartType);
        // A CONDITION part shows its RESULTn columns, within its count, from
        // the second row on.
        if (entry.dwPartType == PARTTYPE_CONDITION) {
            pPart->m_dwResultNumber = 1;
            profile.Elem(pPart, {"Vars", {}});
        }
        // An information member reaches the profile file with its data.
        ST_ELEM_DEF elem{"E1", {Item(entry.dwItemType, "Somewhere", entry.dwDataKind)}};
        if (entry.dwPartType == PARTTYPE_BLOCK_INFO)
            elem.items.append(Item(ITEMTYPE_DATA, "1"));
        profile.Elem(pPart, elem);
        const CCheckMessageArray messages = Check(profile);
        // A prohibited row must give the message exactly once; comparing whole lists also catches
        // a duplicate.
        const QList<qint32> expected = entry.bProhibited ? QList<qint32>{40091} : QList<qint32>();
        EXPECT_EQ(Ids(messages, {40091}), expected) << Dump(m_arrLast);
        // The first failing rule speaks for the item: nothing of the reference group follows.
        if (entry.bProhibited) {
            // Accepted rows are left out of this check, because their unresolved "Somewhere" may
            // still be reported by the reference group.
            EXPECT_EQ(Ids(messages, kReferenceIds), QList<qint32>()) << Dump(m_arrLast);
        }
    }

    // The table compares ids only. This last profile pins the full text and position, using a
    // combination the table does not have: an ENUM reference as DATATYPE of a block parameter.
    CRuleProfile profile;
    profile.Elem(profile.Part("Block1", SECTIONTYPE_BLOCK, "Param", PARTTYPE_BLOCK_PARAMETER),
                 {"P1", {Item(ITEMTYPE_DATATYPE, "En", DATAKIND_ENUMREF)}});
    EXPECT_EQ(Summary(Check(profile), {40091}),
              QStringList({"40091 0 5 **Error** Block1 section, Param part, [No1, DATATYPE item]: The value is "
                           "prohibited. Check the description specifications of reference to STRUCT, ENUM, and "
                           "CONDITION."}));
}

// A condition variable is written Part.Element.VALUE, with the section optionally in front. The
// rejected rows each break one point: no part, an empty element name, another word than VALUE, and
// the "$()" form that other items use.
TEST_F(ReferenceRulesTest, ConditionVariablesNameAnElementAndValue)
{
    struct {
        QString strValue;
        bool bValid;
    } const cases[] = {
        {"Param.P1.VALUE", true},
        {"Block1.Param.P1.VALUE", true},
        {"P1.VALUE", false},
        {"Param..VALUE", false},
        {"Param.P1.DATA", false},
        {"$(Param.P1.VALUE)", false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.strValue.toStdString());
        CRuleProfile profile;
        // Provides Param.P1, so the two valid spellings name an element that exists. The condition
        // variable of its own Cond part is well formed and adds no 40105.
        AddBlock(profile);
        // The spelling under test gets a part of its own, which puts it in the first row and fixes
        // the expected position at index 0, "No1".
        CMSF_Profile_PartInfo* pCond = profile.Part("Block1", SECTIONTYPE_BLOCK, "Cond2", PARTTYPE_CONDITION);
        pCond->m_dwConditionNumber = 1;
        profile.Elems(pCond, {{"Vars", {Item(CONDITION1, entry.strValue)}},
                              {"Last", {Item(CONDITION1_CELL, "DEFAULT")}}});
        // The numbers after the id are the element index from 0 and a number that goes with the
        // item: 57 for CONDITION1 here, 58 for CONDITION2 in another test. The text counts
        // elements from 1, so index 0 reads "No1".
        const QStringList expected =
            entry.bValid ? QStringList()
                         : QStringList({"40105 0 57 **Error** Block1 section, Cond2 part, [No1, CONDITION1 item]: "
                                        "Description is invalid. Check the description specifications."});
        EXPECT_EQ(Summary(Check(profile), {40105}), expected) << Dump(m_arrLast);
    }
}

// Mixes references that resolve with ones that do not, in one profile, so the expected list also
// proves that the good ones stay silent and that the messages keep their order.
TEST_F(ReferenceRulesTest, ReferencesMustResolve)
{
    CRuleProfile profile;
    // I1 is the valid counterpart. I2 fails at the element, and I3 names a STRUCT part that is not
    // there; the messages say "Element" and "Part" accordingly.
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "In", PARTTYPE_COMM_IF_INPUT),
                  {
                      {"I1", {Item(ITEMTYPE_REF, "Block1.Out.O1")}},
                      {"I2", {Item(ITEMTYPE_REF, "Block1.Out.Nope")}},
                      {"I3", {Item(ITEMTYPE_DATATYPE, "NoStruct", DATAKIND_STRUCTREF)}},
                  });
    // SEQ_TARGET and PARENT_TARGET are keywords and need no element of that name. RELATED_METHOD
    // holds a word and then a method name, and only the name is looked up: "SEQ M1" finds the
    // first row, "SEQ Missing" finds nothing.
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Meth", PARTTYPE_METHOD),
                  {
                      {"M1", {Item(ITEMTYPE_TARGET, "SEQ_TARGET")}},
                      {"M2", {Item(ITEMTYPE_TARGET, "PARENT_TARGET")}},
                      // "*" of a part that is not there leaves no target at all.
                      {"M3", {Item(ITEMTYPE_TARGET, "Nope.*")}},
                      {"M4", {Item(ITEMTYPE_TARGET, "In.I1"), Item(ITEMTYPE_RELATED_METHOD, "SEQ Missing")}},
                      {"M5", {Item(ITEMTYPE_TARGET, "In.I1"), Item(ITEMTYPE_RELATED_METHOD, "SEQ M1")}},
                  });
    // The new elements follow P1 and P2, so Q1 is No3 and Q4 is No6. Q1 and Q4 ask for results 3
    // and 0, just outside the two that Cond has, while Q3 uses the existing result 2 and passes.
    profile.Elems(AddBlock(profile),
                  {
                      {"Q1", {Item(ITEMTYPE_RANGE, "Cond.RESULT3", DATAKIND_CONDITIONREF)}},
                      // Result 1 of Cond names a missing ENUM part: reported where it is written.
                      {"Q2", {Item(ITEMTYPE_RANGE, "Cond.RESULT1", DATAKIND_CONDITIONREF)}},
                      {"Q3", {Item(ITEMTYPE_ACCESS, "Cond.RESULT2", DATAKIND_CONDITIONREF)}},
                      {"Q4", {Item(ITEMTYPE_ENG_UNIT, "Cond.RESULT0", DATAKIND_CONDITIONREF)}},
                  });
    CMSF_Profile_PartInfo* pCond = profile.Part("Block1", SECTIONTYPE_BLOCK, "Cond3", PARTTYPE_CONDITION);
    // Two condition columns are declared so that CONDITION2 lies within the count. Its variable is
    // well formed but names a missing element, which is 40001 and not the notation error 40105.
    pCond->m_dwConditionNumber = 2;
    profile.Elems(pCond, {{"Vars", {Item(CONDITION1, "Param.P1.VALUE"), Item(CONDITION2, "Param.Missing.VALUE")}}});

    // Filled in three steps: the two-string arg takes %1 and %2, the number takes %3, and the last
    // pair takes %4 and %5. The closing word does not always name the missing thing: "Nope.*"
    // lacks its part but reads "Element", and NoEnum reads "Item".
    const QString head = "**Error** %1 section, %2 part, [No%3, %4 item]: Reference to %5 does not exist.";
    // In the order the profile file holds them: the BLOCK section first.
    EXPECT_EQ(Summary(Check(profile), kReferenceIds),
              QStringList({
                  "40001 2 8 " + head.arg("Block1", "Param").arg(3).arg("RANGE", "Item"),
                  "40001 2 121 " + head.arg("Block1", "Cond").arg(3).arg("RESULT1", "Item"),
                  "40001 5 10 " + head.arg("Block1", "Param").arg(6).arg("ENG_UNIT", "Item"),
                  "40001 0 58 " + head.arg("Block1", "Cond3").arg(1).arg("CONDITION2", "Element"),
                  "40001 1 19 " + head.arg("Comm1", "In").arg(2).arg("REF", "Element"),
                  "40001 2 5 " + head.arg("Comm1", "In").arg(3).arg("DATATYPE", "Part"),
                  "40001 2 21 " + head.arg("Comm1", "Meth").arg(3).arg("TARGET", "Element"),
                  "40001 3 36 " + head.arg("Comm1", "Meth").arg(4).arg("RELATED_METHOD", "Element"),
              })) << Dump(m_arrLast);
}

// Covers the three lengths of a "$()" reference: an item of the method's target, $(ASSIGN); an
// element of the same part, $(P1.VALUE); and a part with its element, $(Prm.C2.VALUE). VALUE needs
// only the element to exist, since P1 and C2 hold nothing but a name.
TEST_F(ReferenceRulesTest, DollarReferencesMustResolve)
{
    CRuleProfile profile;
    // The reference is found inside a range, as the whole value, and in a later entry of a list.
    // Q4 has a plain first value, so its message shows that the check goes on past it.
    profile.Elems(AddBlock(profile),
                  {
                      {"Q1", {Item(ITEMTYPE_RANGE, "(0,$(P1.VALUE))")}},
                      {"Q2", {Item(ITEMTYPE_RANGE, "(0,$(Missing.VALUE))")}},
                      {"Q3", {Item(ITEMTYPE_RANGE, "$(P1.VALUE)")}},
                      {"Q4", {{ITEMTYPE_RANGE, {"(0,1)", "$(Gone.VALUE)"}}}},
                  });
    // C1 and C2 differ in the ASSIGN item alone, which decides whether $(ASSIGN) resolves for a
    // method aimed at them.
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Prm", PARTTYPE_COMM_IF_PARAMETER),
                  {{"C1", {Item(ITEMTYPE_NAME, "c1"), Item(ITEMTYPE_ASSIGN, "D100")}},
                   {"C2", {Item(ITEMTYPE_NAME, "c2")}}});
    // M1 finds D100 through its target C1; M2 fails because C2 has no ASSIGN. M3 is aimed at
    // PARENT_TARGET, which names no element to look in, and is not reported. In M4 and M5 the
    // comparison after the bracket is not part of the reference.
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Meth", PARTTYPE_METHOD),
                  {
                      {"M1", {Item(ITEMTYPE_TARGET, "Prm.C1"), Item(ITEMTYPE_WRITE_REGISTER, "$(ASSIGN)")}},
                      {"M2", {Item(ITEMTYPE_TARGET, "Prm.C2"), Item(ITEMTYPE_WRITE_REGISTER, "$(ASSIGN)")}},
                      {"M3", {Item(ITEMTYPE_TARGET, "PARENT_TARGET"), Item(ITEMTYPE_WRITE_REGISTER, "$(ASSIGN)")}},
                      {"M4", {Item(ITEMTYPE_TARGET, "Prm.C1"), Item(ITEMTYPE_REQ_FLAG, "$(Prm.Gone.VALUE)=ON")}},
                      {"M5", {Item(ITEMTYPE_TARGET, "Prm.C1"), Item(ITEMTYPE_INTERLOCK, "$(Prm.C2.VALUE)==1")}},
                  });

    // The message quotes only the text between the brackets, so "$(Prm.Gone.VALUE)=ON" appears as
    // Prm.Gone.VALUE.
    const QString tail = ": The reference ( %1 ) described with \"$()\" does not exist or the description is not "
                         "correct. Refer to the specification and check the description specifications.";
    EXPECT_EQ(Summary(Check(profile), kReferenceIds),
              QStringList({
                  "40002 3 8 **Error** Block1 section, Param part, [No4, RANGE item]" + tail.arg("Missing.VALUE"),
                  "40002 5 8 **Error** Block1 section, Param part, [No6, RANGE item]" + tail.arg("Gone.VALUE"),
                  "40002 1 23 **Error** Comm1 section, Meth part, [No2, WRITE_REGISTER item]" + tail.arg("ASSIGN"),
                  "40002 3 30 **Error** Comm1 section, Meth part, [No4, REQ_FLAG item]" + tail.arg("Prm.Gone.VALUE"),
              })) << Dump(m_arrLast);
}

// All references here lead to existing elements, so what is reported is 40003: the element lies in
// a type of part that the item may not refer to.
TEST_F(ReferenceRulesTest, ReferencesPointIntoThePartsTheFormatPairs)
{
    CRuleProfile profile;
    AddBlock(profile);
    profile.Elem(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "St", PARTTYPE_STRUCT),
                 {"S1", {Item(ITEMTYPE_REF, "Block1.Out.O1")}});
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "In", PARTTYPE_COMM_IF_INPUT),
                  {
                      {"I1", {Item(ITEMTYPE_REF, "Block1.Out.O1")}},
                      {"I2", {Item(ITEMTYPE_REF, "Block1.Param.P1")}},
                      // A structure member stands for the element it is built on.
                      {"I3", {Item(ITEMTYPE_REF, "St.S1")}},
                  });
    // The detour through a structure works for REF but not for TARGET: I3 may name St.S1, whereas
    // M3 is rejected for the same reference.
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Meth", PARTTYPE_METHOD),
                  {
                      {"M1", {Item(ITEMTYPE_TARGET, "In.I1")}},
                      {"M2", {Item(ITEMTYPE_TARGET, "SEQ_TARGET")}},
                      {"M3", {Item(ITEMTYPE_TARGET, "St.S1")}},
                  });
    EXPECT_EQ(Summary(Check(profile), kReferenceIds),
              QStringList({
                  "40003 1 19 **Error** Comm1 section, In part, [No2, REF item]: Reference is invalid. Only the "
                  "element BLOCK_OUTPUT can be referred to by REF item of COMM_IF_INPUT part.",
                  "40003 2 21 **Error** Comm1 section, Meth part, [No3, TARGET item]: Reference is invalid. Only the "
                  "element COMM_IF_INPUT COMM_IF_OUTPUT COMM_IF_PARAMETER COMM_IF_COMMAND can be referred to by "
                  "TARGET item of METHOD part.",
              })) << Dump(m_arrLast);
}

// Each row puts its items on element Q1 and expects one id or none. 40004 answers a form or kind
// the item does not take, 40006 a part of another section, 40110 several values where one is
// allowed, and 40066 a reference set on a command argument.
TEST_F(ReferenceRulesTest, ReferenceKindsEachItemAllows)
{
    struct {
        const char* pszName;
        quint32 dwPartType;
        QList<ST_ITEM_DEF> items;
        qint32 nExpected;  // 0: accepted
    } const cases[] = {
        {"variable of a structure", PARTTYPE_BLOCK_PARAMETER, {Item(ITEMTYPE_RANGE, "$(St.M1.VALUE)")}, 40004},
        {"variable of the element itself", PARTTYPE_BLOCK_PARAMETER, {Item(ITEMTYPE_RANGE, "$(Q1.VALUE)")}, 40004},
        {"bound of the element itself", PARTTYPE_BLOCK_PARAMETER, {Item(ITEMTYPE_RANGE, "[0,$(Q1.VALUE)]")}, 40004},
        {"variable of a sibling", PARTTYPE_BLOCK_PARAMETER, {Item(ITEMTYPE_RANGE, "[0,$(P1.VALUE)]")}, 0},
        {"condition in a list", PARTTYPE_BLOCK_PARAMETER,
         {{ITEMTYPE_RANGE, {"Cond.RESULT1", "Cond.RESULT2"}, DATAKIND_CONDITIONREF}}, 40004},
        {"range as data type", PARTTYPE_BLOCK_PARAMETER, {Item(ITEMTYPE_DATATYPE, "(1,2)")}, 40004},
        {"structure as data type", PARTTYPE_BLOCK_PARAMETER, {Item(ITEMTYPE_DATATYPE, "St", DATAKIND_STRUCTREF)}, 0},
        {"access list", PARTTYPE_BLOCK_PARAMETER, {{ITEMTYPE_ACCESS, {"R", "W"}}}, 40110},
        {"engineering unit from a listed result", PARTTYPE_BLOCK_PARAMETER,
         {Item(ITEMTYPE_MIN_INC, "Cond.RESULT2", DATAKIND_CONDITIONREF)}, 40110},
        {"argument of an ENUM part", PARTTYPE_BLOCK_COMMAND, {Item(ITEMTYPE_ARGUMENT, "En")}, 40004},
        {"argument part", PARTTYPE_BLOCK_COMMAND, {Item(ITEMTYPE_ARGUMENT, "Args")}, 0},
        {"argument of another section", PARTTYPE_BLOCK_COMMAND, {Item(ITEMTYPE_ARGUMENT, "Block2.Args")}, 40006},
        {"structure of another section", PARTTYPE_BLOCK_PARAMETER,
         {Item(ITEMTYPE_DATATYPE, "Block2.St", DATAKIND_STRUCTREF)}, 40006},
        {"argument reference set", PARTTYPE_COMMAND_ARGUMENT, {Item(ITEMTYPE_REF, "A1")}, 40066},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.pszName);
        CRuleProfile profile;
        // Both sections get the same parts, so Block2.Args and Block2.St do exist. Without them
        // those rows would test a missing part instead of the wrong section.
        for (const char* section : {"Block1", "Block2"}) {
            profile.Elem(profile.Part(section, SECTIONTYPE_BLOCK, "St", PARTTYPE_STRUCT),
                         {"M1", {Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_OFFSET, "0.0")}});
            profile.Elem(profile.Part(section, SECTIONTYPE_BLOCK, "En", PARTTYPE_ENUM),
                         {"One", {Item(ITEMTYPE_CODE, "1")}});
            profile.Elem(profile.Part(section, SECTIONTYPE_BLOCK, "Args", PARTTYPE_COMMAND_ARGUMENT),
                         {"A1", {Item(ITEMTYPE_ACCESS, "R")}});
        }
        // The condition variable points into Args because that part is there for every row; Param
        // is missing when the row uses a COMMAND_ARGUMENT part.
        CMSF_Profile_PartInfo* pCond = profile.Part("Block1", SECTIONTYPE_BLOCK, "Cond", PARTTYPE_CONDITION);
        pCond->m_dwConditionNumber = 1;
        pCond->m_dwResultNumber = 2;
        // RESULT1 has one value and RESULT2 a list of two. MIN_INC refers to RESULT2, so the list
        // reaches it through the reference and gives 40110, just as the directly written access
        // list does.
        profile.Elems(pCond, {{"Vars", {Item(CONDITION1, "Args.A1.VALUE")}},
                              {"Last", {Item(CONDITION1_CELL, "DEFAULT"), Item(RESULT1, "1"),
                                        {RESULT2, {"1", "10"}}}}});
        // Args is already taken in Block1, so a row about command arguments gets its own part,
        // Args2.
        CMSF_Profile_PartInfo* pTarget = entry.dwPartType == PARTTYPE_COMMAND_ARGUMENT
                                             ? profile.Part("Block1", SECTIONTYPE_BLOCK, "Args2", entry.dwPartType)
                                             : profile.Part("Block1", SECTIONTYPE_BLOCK, "Param", entry.dwPartType);
        // P1 is the sibling that "[0,$(P1.VALUE)]" refers to. Q1 must keep its name, because two
        // rows refer to it from within itself.
        profile.Elem(pTarget, {"P1", {}});
        profile.Elem(pTarget, {"Q1", entry.items});
        // The REF row names A1, so the element is added to the same part and the reference has
        // something to find.
        if (entry.dwPartType == PARTTYPE_COMMAND_ARGUMENT)
            profile.Elem(pTarget, {"A1", {}});
        // A row with 0 demands silence from the whole reference group, not just the absence of one
        // id.
        const QList<qint32> expected = entry.nExpected ? QList<qint32>{entry.nExpected} : QList<qint32>();
        EXPECT_EQ(Ids(Check(profile), kReferenceIds), expected) << Dump(m_arrLast);
    }
}

// The limit concerns the section reached, not the spelling: M4 writes its own section Comm1 in
// full and is accepted, while the same form with Comm2 gives 40005.
TEST_F(ReferenceRulesTest, MethodsReferOnlyIntoTheirOwnSection)
{
    CRuleProfile profile;
    // Prm.C1 exists in both sections, so the references into Comm2 would resolve and 40005 is the
    // only message left to give.
    for (const char* section : {"Comm1", "Comm2"}) {
        profile.Elem(profile.Part(section, SECTIONTYPE_COMM_IF, "Prm", PARTTYPE_COMM_IF_PARAMETER),
                     {"C1", {Item(ITEMTYPE_NAME, "c1")}});
    }
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Meth", PARTTYPE_METHOD),
                  {
                      {"M1", {Item(ITEMTYPE_TARGET, "Prm.C1")}},
                      {"M2", {Item(ITEMTYPE_TARGET, "Comm2.Prm.C1")}},
                      {"M3", {Item(ITEMTYPE_TARGET, "Prm.C1"), Item(ITEMTYPE_READ_DATA, "$(Comm2.Prm.C1.NAME)")}},
                      {"M4", {Item(ITEMTYPE_TARGET, "Prm.C1"), Item(ITEMTYPE_READ_DATA, "$(Comm1.Prm.C1.NAME)")}},
                  });
    EXPECT_EQ(Summary(Check(profile), kReferenceIds),
              QStringList({
                  "40005 1 21 **Error** Comm1 section, Meth part, [No2, TARGET item]: Reference is invalid. Only the "
                  "information in the same section can be referred to by the items in METHOD part or MESSAGE part.",
                  "40005 2 27 **Error** Comm1 section, Meth part, [No3, READ_DATA item]: Reference is invalid. Only "
                  "the information in the same section can be referred to by the items in METHOD part or MESSAGE "
                  "part.",
              })) << Dump(m_arrLast);
}

// A REF item that is present with an empty value counts as not set. The opposite case, REF naming
// A1 and giving 40066, is the last row of ReferenceKindsEachItemAllows.
TEST_F(ReferenceRulesTest, EmptyReferenceOfACommandArgumentIsNotReportedAsSet)
{
    CRuleProfile profile;
    profile.Elem(profile.Part("Block1", SECTIONTYPE_BLOCK, "Args", PARTTYPE_COMMAND_ARGUMENT),
                 {"A1", {Item(ITEMTYPE_ACCESS, "R"), Item(ITEMTYPE_REF, "")}});
    EXPECT_EQ(Ids(Check(profile), {40066}), QList<qint32>()) << Dump(m_arrLast);
}

}  // namespace

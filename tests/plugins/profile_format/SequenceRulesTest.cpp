// The METHOD/MESSAGE rules that look beyond one item, run through the check
// of the KVD+_4.0 library: related sequences and the elements they name,
// "*" in references, TARGETs naming commands, the "SEQ_TARGET" convention
// and the access of the elements "<$(*.VALUE)>" stands for.

#include "tests/plugins/profile_format/RuleCheckFixture.h"

#include <utility>

namespace {

using namespace RuleCheck;

// A communication interface with parameters P1 (read-only), P2 (read and
// write) and P3 (write-only), all WORD, a command C1 and a METHOD part.
CMSF_Profile_PartInfo* AddInterface(CRuleProfile& profile)
{
    // The first call creates the "Comm" section; the later calls with the same section label find
    // it and add their parts to it, so all four parts share one section.
    CMSF_Profile_PartInfo* pParam = profile.Part("Comm", SECTIONTYPE_COMM_IF, "Param", PARTTYPE_COMM_IF_PARAMETER);
    // The order fixes the rows of the Param part: P1 is row 0, P2 row 1 and P3 row 2. The ACCESS
    // messages expected further down name these rows, so a parameter added in front would shift
    // them.
    for (const auto& [label, access] : {std::pair{"P1", "R"}, std::pair{"P2", "RW"}, std::pair{"P3", "W"}}) {
        CRuleProfile::Elem(pParam, {label,
                                    {{ITEMTYPE_NAME, {label}},
                                     {ITEMTYPE_DATATYPE, {"WORD"}},
                                     {ITEMTYPE_DEFAULT, {"0x10"}},
                                     {ITEMTYPE_ACCESS, {access}}}});
    }
    // The part's label must stay the same as the ARGUMENT value of C1 below, which names it.
    CMSF_Profile_PartInfo* pArgs = profile.Part("Comm", SECTIONTYPE_COMM_IF, "Args", PARTTYPE_COMMAND_ARGUMENT);
    CRuleProfile::Elem(pArgs, {"A1", {{ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_ACCESS, {"RW"}}}});
    CMSF_Profile_PartInfo* pCmd = profile.Part("Comm", SECTIONTYPE_COMM_IF, "Cmd", PARTTYPE_COMM_IF_COMMAND);
    CRuleProfile::Elem(pCmd, {"C1", {{ITEMTYPE_NAME, {"C1"}}, {ITEMTYPE_ARGUMENT, {"Args"}}}});
    // The METHOD part is returned empty, so the first method a test adds is row 0, shown as "No1"
    // in the message text, and each later one takes the next row.
    return profile.Part("Comm", SECTIONTYPE_COMM_IF, "Met", PARTTYPE_METHOD);
}

// NAME, TARGET and METHOD_TYPE first, then the given items.
CMSF_Profile_ElemInfo* AddMethod(CMSF_Profile_PartInfo* pMethods, const QString& label, const QStringList& target,
                                 QList<ST_ITEM_DEF> items = {}, const QString& methodType = "PARAMETER")
{
    // Prepending reverses the order: METHOD_TYPE goes in first and ends up third, behind NAME at
    // index 0 and TARGET at index 1. One test checks that index. The list is taken by value, so
    // the caller's own list stays as it was.
    items.prepend({ITEMTYPE_METHOD_TYPE, {methodType}});
    items.prepend({ITEMTYPE_TARGET, target});
    items.prepend({ITEMTYPE_NAME, {label}});
    return CRuleProfile::Elem(pMethods, {label, items});
}

// Gives each test its own profile with the interface already in place. Tests add methods through
// m_pMethods and then hand m_profile to Check; GoogleTest builds a new fixture object per test, so
// rows start at 0 again each time.
class SequenceRulesTest : public CRuleCheckTest
{
protected:
    // The base loads the library and obtains the plugin. A failed ASSERT there leaves only the
    // base function, but GoogleTest then skips the test body, so no test calls Check without a
    // plugin.
    void SetUp() override
    {
        CRuleCheckTest::SetUp();
        m_pMethods = AddInterface(m_profile);
    }

    // Adds to the fixture's own METHOD part and returns the element, so that a test can look at
    // its items again after the check.
    CMSF_Profile_ElemInfo* AddMethod(const QString& label, const QStringList& target, QList<ST_ITEM_DEF> items = {},
                                     const QString& methodType = "PARAMETER")
    {
        // The "::" is needed: inside the class the plain name finds this member, which hides the
        // free function.
        return ::AddMethod(m_pMethods, label, target, std::move(items), methodType);
    }

    CRuleProfile m_profile;
    // Points at the METHOD part inside m_profile, so it is of use only for methods meant for that
    // profile.
    CMSF_Profile_PartInfo* m_pMethods = nullptr;
};

// Varies only method M, row 0, and gives each case the same set of steps to name. A sequence must
// be of one kind: no PRE with POST, no write with read, no parameter with command, and no step
// that is itself a list or a sequence.
TEST_F(SequenceRulesTest, RelatedMethodsFormOneKindOfSequence)
{
    // One step more than the longest sequence accepted. Both length cases repeat the same step, so
    // the sixteen-step case also shows that naming a PRE step again is no error in itself.
    const QString seventeen = QString("<PRE Pre1>").repeated(17);
    const struct {
        const char* name;
        QStringList target;      // of the method holding the sequence
        QString strMethodType;   // its METHOD_TYPE
        QString strRelated;
        bool bFails;
        bool bCategory = false;  // a CATEGORY item before its NAME
    } cases[] = {
        {"sixteen steps", {"Param.P2"}, "PARAMETER", QString("<PRE Pre1>").repeated(16), false},
        {"seventeen steps", {"Param.P2"}, "PARAMETER", seventeen, true},
        {"PRE and POST", {"Param.P2"}, "PARAMETER", "<PRE Pre1><POST Pre2>", true},
        {"two PRE", {"Param.P2"}, "PARAMETER", "<PRE Pre1><PRE Pre2>", false},
        {"a write and a read", {"SEQ_TARGET"}, "PARAMETER", "<SEQ WriteP2><SEQ ReadP3>", true},
        {"two writes", {"SEQ_TARGET"}, "PARAMETER", "<SEQ WriteP2><SEQ WriteP3>", false},
        {"one element written twice", {"SEQ_TARGET"}, "PARAMETER", "<SEQ WriteP2><SEQ AlsoP2>", true},
        {"twice for a command", {"SEQ_TARGET"}, "COMMAND", "<SEQ WriteP2><SEQ AlsoP2>", false},
        // The method's type is read from its column, wherever its item stands.
        {"twice for a command with a category", {"SEQ_TARGET"}, "COMMAND", "<SEQ WriteP2><SEQ AlsoP2>", false, true},
        {"parameters and commands", {"SEQ_TARGET"}, "PARAMETER", "<SEQ WriteP2><SEQ WriteC1>", true},
        {"step with a target list", {"SEQ_TARGET"}, "PARAMETER", "SEQ Listed", true},
        {"PRE step with a sequence", {"Param.P2"}, "PARAMETER", "PRE Nested", true},
        {"SEQ step with a sequence", {"SEQ_TARGET"}, "PARAMETER", "SEQ Nested", true},
        {"no step at all", {"Param.P2"}, "PARAMETER", "Pre1", false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // A fresh profile per case keeps M at row 0 and stops the methods of earlier cases from
        // piling up. The fixture's m_profile is not used in this test.
        CRuleProfile profile;
        CMSF_Profile_PartInfo* pMethods = AddInterface(profile);
        // Adds to the METHOD part of this case's profile. The fixture's AddMethod would put the
        // method into m_profile, which is not the one checked here.
        auto method = [&](const QString& label, const QStringList& target, QList<ST_ITEM_DEF> items = {},
                          const QString& methodType = "PARAMETER") {
            ::AddMethod(pMethods, label, target, std::move(items), methodType);
        };
        QList<ST_ITEM_DEF> items{{ITEMTYPE_RELATED_METHOD, {entry.strRelated}}};
        if (entry.bCategory)
            items.append({ITEMTYPE_CATEGORY, {"Setup"}});
        // M comes before the steps it names, so the check has to find them by name further down
        // the part. Being first also makes it "No1" in the expected text.
        method("M", entry.target, items, entry.strMethodType);
        method("Pre1", {"PARENT_TARGET"});
        method("Pre2", {"PARENT_TARGET"});
        // A complete single write: one register, one value and one data type, so the counts agree
        // and only the way M combines the steps is in question.
        auto writer = [&](const char* label, const char* target) {
            method(label, {target},
                      {{ITEMTYPE_WRITE_REGISTER, {"D1"}},
                       {ITEMTYPE_WRITE_DATA, {"$(VALUE)"}},
                       {ITEMTYPE_WRITE_DATATYPE, {"WORD"}}});
        };
        writer("WriteP2", "Param.P2");
        writer("WriteP3", "Param.P3");
        // Has the same target as WriteP2 under another name. The case that uses both therefore
        // shows that a repeated write is judged by the element written, not by the name of the
        // step.
        writer("AlsoP2", "Param.P2");
        writer("WriteC1", "Cmd.C1");
        method("ReadP3", {"Param.P3"},
               {{ITEMTYPE_READ_REGISTER, {"D1"}}, {ITEMTYPE_READ_DATA, {"$(VALUE)"}}, {ITEMTYPE_READ_DATATYPE, {"WORD"}}});
        // Two targets make this unfit as a SEQ step, although its target elements are also those
        // of the two writers that may follow each other.
        method("Listed", {"Param.P2", "Param.P3"},
               {{ITEMTYPE_WRITE_REGISTER, {"D1"}}, {ITEMTYPE_WRITE_DATA, {"$(VALUE)"}}, {ITEMTYPE_WRITE_DATATYPE, {"WORD"}}});
        // Carries a sequence of its own, which is valid as such; the fault arises only when M
        // names this method as a step.
        method("Nested", {"PARENT_TARGET"}, {{ITEMTYPE_RELATED_METHOD, {"PRE Pre1"}}});

        // 40061 is read as well, so that a complaint about a step's TARGET cannot go unnoticed.
        // The SEQ steps here name their own targets and raise none, whereas a PRE step has to say
        // "PARENT_TARGET".
        const QStringList found = Summary(Check(profile), {40060, 40061});
        if (entry.bFails) {
            // Comparing the whole list demands exactly one message, whatever the number of steps.
            // It reads as id 40060, row 0 and item type 36; the row counts from 0 while "No1" in
            // the text counts from 1.
            EXPECT_EQ(found, QStringList({"40060 0 36 **Error** Comm section, Met part, [No1, RELATED_METHOD item]: The "
                                          "value is invalid. Check the description specifications."}));
        } else {
            EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
        }
    }
}

// A PRE or POST step has no target of its own, so its references can be judged only together with
// the method that names it. The messages still appear at the step's row.
TEST_F(SequenceRulesTest, PreAndPostStepsWorkOnTheirReferrersTarget)
{
    // Two targets are needed here: with one, "*" in the first step would give a single value and
    // match its single register.
    CMSF_Profile_ElemInfo* pMain = AddMethod("M", {"Param.P2", "Param.P3"},
                                             {{ITEMTYPE_RELATED_METHOD, {"<PRE Counts><PRE Types><PRE NotParent>"}}});
    // "*" stands for the referrer's two targets: two values for one register.
    CMSF_Profile_ElemInfo* pCounts = AddMethod("Counts", {"PARENT_TARGET"},
                                               {{ITEMTYPE_WRITE_REGISTER, {"D100"}},
                                                {ITEMTYPE_WRITE_DATA, {"<$(*.VALUE)>"}},
                                                {ITEMTYPE_WRITE_DATATYPE, {"<$(*.DATATYPE)>"}}});
    // The type is the targets' WORD, which 16 does not fit.
    AddMethod("Types", {"PARENT_TARGET"},
              {{ITEMTYPE_WRITE_REGISTER, {"D100"}},
               {ITEMTYPE_WRITE_DATA, {"16"}},
               {ITEMTYPE_WRITE_DATATYPE, {"$(DATATYPE)"}}});
    // Named as a PRE step but with a target of its own, which is the one thing wrong with it.
    AddMethod("NotParent", {"Param.P2"});

    const QString count = " **Error** Comm section, Met part, [No2, %1 item]: The value is invalid. The number of data "
                          "must be same as WRITE_REGISTER item.";
    // The steps are rows 1 to 3 and M is row 0, so none of these messages falls on the referrer.
    // In the first step both the two values and the two types are compared with the one register,
    // which gives two messages.
    EXPECT_EQ(Summary(Check(m_profile), {40052, 40054, 40061}),
              QStringList({
                  "40052 1 24" + count.arg("WRITE_DATA"),
                  "40052 1 25" + count.arg("WRITE_DATATYPE"),
                  "40054 2 24 **Error** Comm section, Met part, [No3, WRITE_DATA item]: The value is invalid. Describe "
                  "the value according to the type specified in WRITE_DATATYPE item.",
                  // At the TARGET of the element that should be a step.
                  "40061 3 21 **Error** Comm section, Met part, [No4, TARGET item]: The value is invalid. Set "
                  "\"PARENT_TARGET\" for the element to be referred to by RELATED_METHOD item.",
              }));

    // The step's own TARGET is back in place and the referrer's is its own.
    CMSF_Profile_ItemInfo* pStepTarget = pCounts->FindItem(ITEMTYPE_TARGET, 0);
    // RunCheck works on this very profile, not on a copy, so an item it moved and did not return
    // would show up here. The ASSERT guards the two uses of the pointer below.
    ASSERT_NE(pStepTarget, nullptr);
    EXPECT_EQ(pStepTarget->GetValueText(), "PARENT_TARGET");
    EXPECT_EQ(pStepTarget->m_pParentElem, pCounts);
    // Index 1 is where the free AddMethod put it, between NAME and METHOD_TYPE; an item returned
    // at the end of the list would fail here.
    EXPECT_EQ(pCounts->IndexOfItem(ITEMTYPE_TARGET), 1);
    EXPECT_EQ(pMain->FindItem(ITEMTYPE_TARGET, 0)->m_pParentElem, pMain);
}

// The counterpart of the test above. One target makes "*" one value, which matches one register;
// for a message the count of types is held against the count of data, as there is no register
// beside them.
TEST_F(SequenceRulesTest, StepsOfASingleTargetMatchAndRequestsReportAtTheirTypes)
{
    AddMethod("M", {"Param.P2"}, {{ITEMTYPE_RELATED_METHOD, {"PRE Counts"}}});
    AddMethod("Counts", {"PARENT_TARGET"},
              {{ITEMTYPE_WRITE_REGISTER, {"D100"}},
               {ITEMTYPE_WRITE_DATA, {"<$(*.VALUE)>"}},
               {ITEMTYPE_WRITE_DATATYPE, {"$(DATATYPE)"}}});
    // G has two targets, so REQUEST_DATA of its POST step stands for two values against a single
    // "WORD". The step is row 1 of this part, and the message goes to REQUEST_DATATYPE.
    CMSF_Profile_PartInfo* pMessages = m_profile.Part("Comm", SECTIONTYPE_COMM_IF, "Msg", PARTTYPE_MESSAGE);
    CRuleProfile::Elem(pMessages, {"G",
                                   {{ITEMTYPE_NAME, {"G"}},
                                    {ITEMTYPE_TARGET, {"Param.P2", "Param.P3"}},
                                    {ITEMTYPE_MESSAGE_TYPE, {"PARAMETER"}},
                                    {ITEMTYPE_RELATED_MESSAGE, {"POST Step"}}}});
    CRuleProfile::Elem(pMessages, {"Step",
                                   {{ITEMTYPE_NAME, {"Step"}},
                                    {ITEMTYPE_TARGET, {"PARENT_TARGET"}},
                                    {ITEMTYPE_MESSAGE_TYPE, {"PARAMETER"}},
                                    {ITEMTYPE_REQUEST_DATA, {"<$(*.VALUE)>"}},
                                    {ITEMTYPE_REQUEST_DATATYPE, {"WORD"}}}});

    EXPECT_EQ(Summary(Check(m_profile), {40052, 40054, 40060, 40061}),
              QStringList({"40052 1 41 **Error** Comm section, Msg part, [No2, REQUEST_DATATYPE item]: The value is "
                           "invalid. The number of data must be same as REQUEST_DATA item."}));
}

TEST_F(SequenceRulesTest, AsteriskReferences)
{
    // Labelled "*" so that the references below resolve, and only the use
    // of "*" is left to judge.
    CRuleProfile::Elem(m_profile.Part("Comm", SECTIONTYPE_COMM_IF, "P", PARTTYPE_COMM_IF_PARAMETER),
                       {"*", {{ITEMTYPE_DATATYPE, {"WORD"}}}});
    CRuleProfile::Elem(m_profile.Part("Comm", SECTIONTYPE_COMM_IF, "Q", PARTTYPE_COMM_IF_PARAMETER),
                       {"*", {{ITEMTYPE_DATATYPE, {"WORD"}}}});
    // Each call adds one method, so the order of the three calls below gives the rows 0 to 2.
    // Register and type are the same throughout and only the reference differs.
    auto writeData = [&](const char* label, const char* data) {
        AddMethod(label, {"PARENT_TARGET"},
                  {{ITEMTYPE_WRITE_REGISTER, {"D1"}}, {ITEMTYPE_WRITE_DATA, {data}}, {ITEMTYPE_WRITE_DATATYPE, {"WORD"}}});
    };
    writeData("WholePart", "$(P.*.VALUE)");     // row 0: a part, but not in "$()"
    writeData("OtherCase", "$(p.*.VALUE)");     // row 1: no part is labelled "p"
    // Raises none of the three messages: "*" after ARGUMENT inside "<$()>" is accepted, although
    // no part here has that label.
    writeData("Arguments", "<$(ARGUMENT.*.VALUE)>");  // row 2
    // No column of a block parameter shows a TARGET: this one is kept, not
    // judged.
    CRuleProfile::Elem(m_profile.Part("Blk", SECTIONTYPE_BLOCK, "Par", PARTTYPE_BLOCK_PARAMETER),
                       {"Q1", {{ITEMTYPE_TARGET, {"$(Q.*.VALUE)"}}}});
    CMSF_Profile_PartInfo* pMessages = m_profile.Part("Comm", SECTIONTYPE_COMM_IF, "Msg", PARTTYPE_MESSAGE);
    int n = 0;
    // "*" is refused on either side of the dot, in rows 0 and 2, while the plain "Err" of row 1
    // passes and shows that the item itself is not the trouble.
    for (const char* errType : {"Err.*", "Err", "*.Err"}) {
        CRuleProfile::Elem(pMessages, {QStringLiteral("G%1").arg(++n),
                                       {{ITEMTYPE_NAME, {"G"}},
                                        {ITEMTYPE_TARGET, {"Param.P2"}},
                                        {ITEMTYPE_MESSAGE_TYPE, {"PARAMETER"}},
                                        {ITEMTYPE_ERR_TYPE, {errType}}}});
    }

    // The order of the list counts too. Messages are compared as the check raised them: those of
    // the Msg part come first, and 40068 for row 1 comes before 40069 for row 0.
    EXPECT_EQ(Summary(Check(m_profile), {40067, 40068, 40069}),
              QStringList({
                  "40067 0 49 **Error** Comm section, Msg part, [No1, ERR_TYPE item]: Reference with \"*\" cannot be "
                  "described.",
                  "40067 2 49 **Error** Comm section, Msg part, [No3, ERR_TYPE item]: Reference with \"*\" cannot be "
                  "described.",
                  "40068 1 24 **Error** Comm section, Met part, [No2, WRITE_DATA item]: Use of \"*\" is not correct. "
                  "\"*\" can be used only to refer all elements in a part.",
                  "40069 0 24 **Error** Comm section, Met part, [No1, WRITE_DATA item]: Use of \"*\" is not correct. "
                  "When \"*\" is used in $(), it must be used to indicate all elements set in TARGET item. Sections "
                  "and parts cannot be directly specified.",
              }));
}

TEST_F(SequenceRulesTest, ItemReferencesOnlyReachTheTargets)
{
    // SetUp has already made this section and part, so both lookups succeed. The element joins P1
    // to P3 but is in no method's TARGET.
    CRuleProfile::Elem(m_profile.profile.FindSection("Comm")->FindPart("Param"),
                       {"MAXVALUE", {{ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_DEFAULT, {"0x10"}}}});
    int n = 0;
    // Both methods target P2 and both references read a DEFAULT item; only the element differs. M1
    // reaches for MAXVALUE, outside its TARGET, and is reported at row 0, while M2 stays with P2
    // and passes.
    for (const char* data : {"$(Param.MAXVALUE.DEFAULT)", "$(Param.P2.DEFAULT)"}) {
        AddMethod(QStringLiteral("M%1").arg(++n), {"Param.P2"},
                  {{ITEMTYPE_WRITE_REGISTER, {"D1"}}, {ITEMTYPE_WRITE_DATA, {data}}, {ITEMTYPE_WRITE_DATATYPE, {"WORD"}}});
    }
    EXPECT_EQ(Summary(Check(m_profile), {40070}),
              QStringList({"40070 0 24 **Error** Comm section, Met part, [No1, WRITE_DATA item]: Reference to VALUE is "
                           "invalid. Reference of VALUE can be set only for the elements specified in TARGET item."}));
}

TEST_F(SequenceRulesTest, ATargetListNamesNoCommand)
{
    // The command is put first here and last in the next method, as its place in the list must not
    // matter. A command alone and a list of parameters alone are the two forms that pass.
    AddMethod("CommandFirst", {"Cmd.C1", "Param.P2"});
    AddMethod("CommandLast", {"Param.P2", "Cmd.C1"});
    AddMethod("CommandAlone", {"Cmd.C1"});
    AddMethod("Parameters", {"Param.P2", "Param.P3"});

    // "%1" takes the number shown in the text, one more than the row: row 0 goes with "No1" and
    // row 1 with "No2".
    const QString tail = " **Error** Comm section, Met part, [No%1, TARGET item]: The value is invalid. When TARGET "
                         "item refers to the element in a COMM_IF_COMMAND part, reference to two or more elements "
                         "cannot be set.";
    EXPECT_EQ(Summary(Check(m_profile), {40072}), QStringList({"40072 0 21" + tail.arg(1), "40072 1 21" + tail.arg(2)}));
}

// Checks the convention from both sides: SEQ steps require "SEQ_TARGET", and "SEQ_TARGET" rules
// out PRE and POST steps and a filled-in register.
TEST_F(SequenceRulesTest, SeqTargetHoldsOnlySeqStepsAndDashes)
{
    AddMethod("PreBeside", {"SEQ_TARGET"}, {{ITEMTYPE_RELATED_METHOD, {"PRE Step"}}});
    AddMethod("SeqWithout", {"Param.P2"}, {{ITEMTYPE_RELATED_METHOD, {"SEQ Writer"}}});
    AddMethod("SeqBeside", {"SEQ_TARGET"}, {{ITEMTYPE_RELATED_METHOD, {"SEQ Writer"}}});
    AddMethod("Register", {"SEQ_TARGET"}, {{ITEMTYPE_WRITE_REGISTER, {"D100"}}});
    // Differs from the method before it only in the value: "-" counts as not set, so row 4 passes
    // where "D100" in row 3 is reported.
    AddMethod("Dash", {"SEQ_TARGET"}, {{ITEMTYPE_WRITE_REGISTER, {"-"}}});
    AddMethod("Step", {"PARENT_TARGET"});
    AddMethod("Writer", {"Param.P2"},
              {{ITEMTYPE_WRITE_REGISTER, {"D1"}}, {ITEMTYPE_WRITE_DATA, {"$(VALUE)"}}, {ITEMTYPE_WRITE_DATATYPE, {"WORD"}}});
    // Only communication interfaces keep the convention.
    CRuleProfile::Elem(m_profile.Part("Blk", SECTIONTYPE_BLOCK, "BlockMethods", PARTTYPE_METHOD),
                       {"B1", {{ITEMTYPE_TARGET, {"SEQ_TARGET"}}, {ITEMTYPE_WRITE_REGISTER, {"1"}}}});

    // Rows 2 and 4 are the accepted forms and must be absent. The list follows the rows 0, 1 and
    // 3, not the ids, so sorting it by id would break the comparison.
    EXPECT_EQ(Summary(Check(m_profile), {40073, 40074, 40075}),
              QStringList({
                  "40074 0 36 **Error** Comm section, Met part, [No1, RELATED_METHOD item]: The value is invalid. PRE, "
                  "POST cannot be described in the element in which TARGET item is \"SEQ_TARGET\".",
                  "40075 1 36 **Error** Comm section, Met part, [No2, RELATED_METHOD item]: The value is invalid. When "
                  "SEQ is described, \"SEQ_TARGET\" must be described in TARGET item.",
                  "40073 3 23 **Error** Comm section, Met part, [No4, WRITE_REGISTER item]: The value is invalid. Some "
                  "items cannot be set in the element in which TARGET item is \"SEQ_TARGET\". Check the "
                  "specifications.",
              }));
}

// A method that moves the values of all its targets at once needs each of them to allow that
// direction. The message goes to the ACCESS item of the parameter that does not, not to the
// method.
TEST_F(SequenceRulesTest, AllValueTargetsMustAllowTheDirection)
{
    // P1 is "R" and cannot be written, while P2 is "RW" and can, so only row 0 of the Param part
    // is reported. Two registers match the two targets and keep the count rule quiet.
    AddMethod("Writes", {"Param.P1", "Param.P2"},
              {{ITEMTYPE_WRITE_REGISTER, {"<D1><D2>"}},
               {ITEMTYPE_WRITE_DATA, {"<$(*.VALUE)>"}},
               {ITEMTYPE_WRITE_DATATYPE, {"<$(*.DATATYPE)>"}}});
    // The reverse case: P1 may be read, but P3 is "W", which gives the message at row 2.
    AddMethod("Reads", {"Param.P1", "Param.P3"},
              {{ITEMTYPE_READ_REGISTER, {"<D1><D2>"}},
               {ITEMTYPE_READ_DATA, {"<$(*.VALUE)>"}},
               {ITEMTYPE_READ_DATATYPE, {"<$(*.DATATYPE)>"}}});

    const CCheckMessageArray messages = Check(m_profile);
    // The numbers are filled in two steps: arg(1) replaces "%1", then the call with two strings
    // replaces "%2", at both places, and "%3". For row 0 this gives "No1", "Write" twice and "W".
    const QString tail = "**Error** Comm section, Param part, [No%1, ACCESS item]: The value is invalid. When all "
                         "elements are %2, ACCESS item of all elements in %2 destination part must be set to \"RW\", "
                         "\"%3\".";
    EXPECT_EQ(Summary(messages, {40088}),
              QStringList({"40088 0 11 " + tail.arg(1).arg("Write", "W"), "40088 2 11 " + tail.arg(3).arg("Read", "R")}));
    // The data items themselves pass.
    EXPECT_TRUE(Summary(messages, {40052, 40054, 40055, 40056, 40057}).isEmpty());
}

}  // namespace

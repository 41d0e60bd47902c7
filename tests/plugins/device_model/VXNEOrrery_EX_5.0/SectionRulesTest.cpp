// Duplicate labels across the parts of one type in a section, and the
// extension prefixes of ASSIGN values against the occupied modules.

#include "tests/plugins/device_model/VXNEOrrery_EX_5.0/ExtensionPluginFixture.h"

namespace {

using namespace ExtensionTest;

// The label goes in exactly as the reported member spells it, so "A" and "a" from one clash give
// two different texts. Both placeholders are filled in a single arg call, so a label that itself
// held "%2" would not be expanded.
QString DuplicateBody(const QString& label, const char* partType)
{
    return QStringLiteral("LABEL item %1 of the element is duplicated. The same name cannot be set for LABEL item of all "
                          "the %2 elements that exist in the same section.")
        .arg(label, QLatin1String(partType));
}

QString AccessBody(const QString& label)
{
    return Body("The value is invalid. Refer to the specification and check the values which can be set for %1.", label);
}

// The count is passed as text because it is compared as part of the message. The tests pair "1"
// with the prefix "EXTx_" and a larger count such as "3" with "EXT_".
QString PrefixBody(const char* count, const char* prefix)
{
    return QStringLiteral("The value is invalid. When the number of occupied modules (EXTNumOccupiedModule) is %1, %2 "
                          "cannot be described in the prefix of ASSIGN.")
        .arg(QLatin1String(count), QLatin1String(prefix));
}

// Adds one member whose ACCESS is "RF" unless the caller says otherwise; that value draws no
// ACCESS message, so a case about labels or prefixes is not disturbed by one. Passing null leaves
// the ACCESS item out altogether, which is not the same as giving it an empty value.
CMSF_Profile_ElemInfo* Refreshed(CMSF_Profile_PartInfo* pPart, const char* label, const char* assign,
                                 const char* access = "RF")
{
    if (!access)
        return CModuleProfile::Member(pPart, label, {{ITEMTYPE_ASSIGN, {assign}}});
    return CModuleProfile::Member(pPart, label, {{ITEMTYPE_ASSIGN, {assign}}, {ITEMTYPE_ACCESS, {access}}});
}

TEST_F(ExtensionPluginTest, MembersOnExtensionDevices)
{
    RunCases({
        {"equal labels in two parts of a type",
         [](CModuleProfile& t) {
             // Labels are compared without regard to case, so "A" and "a" clash across the two
             // input parts. Each part gets its own message with its own spelling, while the output
             // part's "A" stays silent because its type is COMM_IF_OUTPUT.
             Refreshed(t.CommIfPart("In1", PARTTYPE_COMM_IF_INPUT), "A", "EXT_RX0");
             Refreshed(t.CommIfPart("In2", PARTTYPE_COMM_IF_INPUT), "a", "EXT_RX1");
             // The other type is collected on its own.
             Refreshed(t.CommIfPart("Out1", PARTTYPE_COMM_IF_OUTPUT), "A", "EXT_RY0");
         },
         {
             LabelLine("CommIf", "In1", 0, ITEMTYPE_LABEL, DuplicateBody("A", "COMM_IF_INPUT")),
             LabelLine("CommIf", "In2", 0, ITEMTYPE_LABEL, DuplicateBody("a", "COMM_IF_INPUT")),
         }},
        {"a partner without an extension ASSIGN is not reported itself",
         [](CModuleProfile& t) {
             CMSF_Profile_PartInfo* pOut = t.CommIfPart("Out1", PARTTYPE_COMM_IF_OUTPUT);
             // This member takes part in the clash but gets no message, as its ASSIGN has no
             // extension prefix. The message for "b" still carries row 0, the row of this "B", and
             // not row 2 where "b" stands. Its "RW" passes for the same reason: the ACCESS rule
             // covers extension members only.
             Refreshed(pOut, "B", "RY0", "RW");
             Refreshed(pOut, "C", "EXT_RY1");
             Refreshed(pOut, "b", "EXT_RY2");
         },
         {LabelLine("CommIf", "Out1", 0, ITEMTYPE_LABEL, DuplicateBody("b", "COMM_IF_OUTPUT"))}},
        {"two in one part point at the first",
         [](CModuleProfile& t) {
             CMSF_Profile_PartInfo* pIn = t.CommIfPart("In1", PARTTYPE_COMM_IF_INPUT);
             // An unrelated member in row 0 makes the row number telling. The two "D" members
             // stand in rows 1 and 2, yet both messages name row 1, the first match in the part.
             Refreshed(pIn, "X", "RX0");
             Refreshed(pIn, "D", "EXT_RX1");
             Refreshed(pIn, "D", "EXT_RX2");
         },
         {
             LabelLine("CommIf", "In1", 1, ITEMTYPE_LABEL, DuplicateBody("D", "COMM_IF_INPUT")),
             LabelLine("CommIf", "In1", 1, ITEMTYPE_LABEL, DuplicateBody("D", "COMM_IF_INPUT")),
         }},
        {"extension members are refreshed",
         [](CModuleProfile& t) {
             CMSF_Profile_PartInfo* pIn = t.CommIfPart("In1", PARTTYPE_COMM_IF_INPUT);
             // "rf" is refused although "RF" passes, so the ACCESS value is case-sensitive. A
             // missing ACCESS item, as in the next member, gets the same message as a wrong one.
             Refreshed(pIn, "E1", "EXT_RX0", "rf");
             Refreshed(pIn, "E2", "EXT_RX1", nullptr);
             Refreshed(pIn, "E3", "EXT_RX2");
         },
         {
             ItemLine("CommIf", "In1", 0, ITEMTYPE_ACCESS, AccessBody("E1")),
             ItemLine("CommIf", "In1", 1, ITEMTYPE_ACCESS, AccessBody("E2")),
         }},
        {"no extension prefix, no test",
         [](CModuleProfile& t) {
             CMSF_Profile_PartInfo* pIn = t.CommIfPart("In1", PARTTYPE_COMM_IF_INPUT);
             // All four members share the label "F" and have ACCESS "R", so any value taken for an
             // extension would bring duplicate and ACCESS messages at once. The empty result shows
             // that a letter after EXT, lower case, or a missing underscore keeps a value out of
             // these rules.
             for (const char* assign : {"EXTA_RX0", "ext_RX0", "RX0", "EXT"})
                 Refreshed(pIn, "F", assign, "R");
         },
         {}},
        {"a faulty prefix is still an extension member",
         [](CModuleProfile& t) {
             CMSF_Profile_PartInfo* pIn = t.CommIfPart("In1", PARTTYPE_COMM_IF_INPUT);
             // With one occupied module "EXT1_" is refused, but the member still goes through the
             // label and ACCESS rules. The expected order is ASSIGN, LABEL, ACCESS. The second "G"
             // has a plain ASSIGN and only serves as the partner of the clash.
             Refreshed(pIn, "G", "EXT1_RX0", "R");
             Refreshed(pIn, "G", "RX1");
         },
         {
             ItemLine("CommIf", "In1", 0, ITEMTYPE_ASSIGN, PrefixBody("1", "EXTx_")),
             LabelLine("CommIf", "In1", 0, ITEMTYPE_LABEL, DuplicateBody("G", "COMM_IF_INPUT")),
             ItemLine("CommIf", "In1", 0, ITEMTYPE_ACCESS, AccessBody("G")),
         }},
    });
}

// Command labels are compared without any ASSIGN, and only the repetitions are reported, not the
// first occurrence. This differs from the inputs above, where both sides of a clash get a message.
TEST_F(ExtensionPluginTest, CommandLabels)
{
    RunCases({
        {"repetitions across the parts of a type",
         [](CModuleProfile& t) {
             CMSF_Profile_PartInfo* pFirst = t.CommIfPart("Cmd1", PARTTYPE_COMM_IF_COMMAND);
             CModuleProfile::Member(pFirst, "X", {});
             CModuleProfile::Member(pFirst, "Y", {});
             CMSF_Profile_PartInfo* pSecond = t.CommIfPart("Cmd2", PARTTYPE_COMM_IF_COMMAND);
             CModuleProfile::Member(pSecond, "Z", {});
             // "x" in row 1 repeats the "X" of Cmd1. The "X" after it stands in row 2, but its
             // message names row 1 as well, the first match within Cmd2.
             CModuleProfile::Member(pSecond, "x", {});
             CModuleProfile::Member(pSecond, "X", {});
             CMSF_Profile_PartInfo* pBlock = t.Part("Block", SECTIONTYPE_BLOCK, "BCmd", PARTTYPE_BLOCK_COMMAND);
             CModuleProfile::Member(pBlock, "X", {});  // another section
             CModuleProfile::Member(pBlock, "W", {});
             // The part joins the same Block section, so "w" clashes with the "W" of BCmd. The "X"
             // in BCmd stays silent, since the equal labels are in CommIf.
             CModuleProfile::Member(t.Part("Block", SECTIONTYPE_BLOCK, "BCmd2", PARTTYPE_BLOCK_COMMAND), "w", {});
         },
         {
             LabelLine("CommIf", "Cmd2", 1, ITEMTYPE_LABEL, DuplicateBody("x", "COMM_IF_COMMAND")),
             LabelLine("CommIf", "Cmd2", 1, ITEMTYPE_LABEL, DuplicateBody("X", "COMM_IF_COMMAND")),
             LabelLine("Block", "BCmd2", 0, ITEMTYPE_LABEL, DuplicateBody("w", "BLOCK_COMMAND")),
         }},
    });
}

TEST_F(ExtensionPluginTest, ExtensionPrefixesFollowTheOccupiedModules)
{
    const struct {
        const char* value;  // of EXTNumOccupiedModule; null: no such member
        const char* count;  // as the messages give it; null: every prefix passes
    } cases[] = {
        {nullptr, "1"}, {"", "1"}, {"two", "1"}, {"3", "3"}, {" 3", "3"}, {"3 ", "1"}, {"0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        CModuleProfile t;
        t.AddSoundModule();
        // The sound module already has this member, so a value is set in place, and the case
        // without it has to remove it.
        CMSF_Profile_ElemInfo* pCount = t.m_pCommIfInfo->FindElem("EXTNumOccupiedModule");
        if (c.value)
            pCount->FindItem(ITEMTYPE_DATA)->SetValueText(QString::fromUtf8(c.value));
        else
            CModuleProfile::Remove(t.m_pCommIfInfo, "EXTNumOccupiedModule");
        CMSF_Profile_PartInfo* pParams = t.CommIfPart("Params", PARTTYPE_COMM_IF_PARAMETER);
        // The two parameters are opposites, so one of them fails for each count other than 0: with
        // 1, "EXT_" passes and "EXT2_" in row 1 is refused; with 3, "EXT_" in row 0 is refused and
        // "EXT2_" passes.
        CModuleProfile::Member(pParams, "p1", {{ITEMTYPE_ASSIGN, {"EXT_RWw0"}}});
        CModuleProfile::Member(pParams, "p2", {{ITEMTYPE_ASSIGN, {"EXT2_RWw0"}}});

        QStringList expected;
        // The count's own DATA rule is separate from the prefix rule and comes first in the list.
        // "3" therefore gives two messages, "0" only this one, and a missing or empty value only
        // the prefix message.
        if (c.value && *c.value && QByteArray(c.value) != "1")
            expected.append(InfoItemLine(2, ITEMTYPE_DATA,
                                         Body("The value is invalid. Refer to the specification and check the values "
                                              "which can be set for %1.",
                                              "EXTNumOccupiedModule")));
        if (c.count && QByteArray(c.count) == "1")
            expected.append(ItemLine("CommIf", "Params", 1, ITEMTYPE_ASSIGN, PrefixBody("1", "EXTx_")));
        else if (c.count)
            expected.append(ItemLine("CommIf", "Params", 0, ITEMTYPE_ASSIGN, PrefixBody(c.count, "EXT_")));
        EXPECT_EQ(Check(t), expected);
    }
}

TEST_F(ExtensionPluginTest, ParameterPrefixes)
{
    RunCases({
        {"a placeholder value is examined until its first fault",
         [](CModuleProfile& t) {
             // Both bracketed parts have a prefix that is refused with one occupied module, but
             // only one message is expected. The value starts with a plain "RWw0", so the prefixes
             // are looked for inside the brackets too.
             CModuleProfile::Member(t.CommIfPart("Params", PARTTYPE_COMM_IF_PARAMETER), "p1",
                                    {{ITEMTYPE_ASSIGN, {"RWw0<EXT1_RWw1><EXT2_RWw2>"}}});
         },
         {ItemLine("CommIf", "Params", 0, ITEMTYPE_ASSIGN, PrefixBody("1", "EXTx_"))}},
        {"an exempt device model leaves the parameters alone, not the inputs",
         [](CModuleProfile& t) {
             // This model name lifts the prefix rule for parameters only: "EXT1_RWw0" passes,
             // while the input's "EXT1_RX0" is still refused.
             t.m_pDeviceInfo->FindElem("DeviceModel")->FindItem(ITEMTYPE_DATA)->SetValueText("TR-KP5-07");
             CModuleProfile::Member(t.CommIfPart("Params", PARTTYPE_COMM_IF_PARAMETER), "p1",
                                    {{ITEMTYPE_ASSIGN, {"EXT1_RWw0"}}});
             Refreshed(t.CommIfPart("In", PARTTYPE_COMM_IF_INPUT), "i1", "EXT1_RX0");
         },
         {ItemLine("CommIf", "In", 0, ITEMTYPE_ASSIGN, PrefixBody("1", "EXTx_"))}},
    });
}

}  // namespace

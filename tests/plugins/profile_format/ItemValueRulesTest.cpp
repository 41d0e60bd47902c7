// The item-value group of the format check: required items, "$()" in free
// texts, and the fixed forms of ACCESS, REF lists, UI_ATTRIBUTE,
// WRITE_ORDER, ERR_CODE_RANGE, OFFSET and CODE.

#include "RuleCheckFixture.h"

#include "model/RangeValue.h"

#include <string>

namespace {

using namespace RuleCheck;
using ProfileInnerConst::DATAKIND_CONDITIONREF;
using ProfileInnerConst::DATAKIND_ENUMREF;
using ProfileInnerConst::DATAKIND_STRUCTREF;

// Builds small profiles and compares what the format check reports about single cells, which are
// addressed by row and item type. Item makes the cells, Check runs the rules, and a test narrows
// the messages to its own ids with Summary, Ids, IdsAt or a loop. Tables place one cell per case
// in a part named Target, while rules that compare several elements, such as reference lists and
// structure offsets, get one larger profile. Profiles are local to a test or a case, so nothing
// carries over between them.
constexpr quint32 CONDITION1 = ITEMTYPE_CONDITIONVAR_BASE + 1;
constexpr quint32 CONDITION2 = ITEMTYPE_CONDITIONVAR_BASE + 2;
constexpr quint32 CONDITION3 = ITEMTYPE_CONDITIONVAR_BASE + 3;
// Condition parts use two ranges of item types: the variable to compare stands in the first row
// under CONDITION1, and the values it is compared with stand in the rows below under this type.
constexpr quint32 CONDITION1_CELL = ITEMTYPE_CONDITION_BASE + 1;
constexpr quint32 RESULT1 = ITEMTYPE_RESULT_BASE + 1;

// Wraps one text into a value list; an empty text still gives a list with one empty value.
// References to conditions, enumerations or structures must name their kind, because the default
// marks a plain item. Cells with several values are written out in braces instead.
ST_ITEM_DEF Item(quint32 type, const QString& value, quint32 dataKind = ProfileInnerConst::DATAKIND_ITEM)
{
    return {type, {value}, dataKind};
}

// The ids of the messages about one element row and item type.
QList<qint32> IdsAt(const CCheckMessageArray& messages, qint32 row, quint32 itemType)
{
    QList<qint32> ids;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        // Row and item type alone decide, so the same cell position in another part matches as
        // well. A caller with more than one part has to make sure the others add nothing there.
        if (message.nRow == row && message.nItemType == qint32(itemType))
            ids.append(message.nMessageId);
    }
    return ids;
}

using ItemValueRulesTest = CRuleCheckTest;

// Seven ids are requested but 40011 is the only one expected, so the test also shows that the
// neighbouring rules stay silent.
TEST_F(ItemValueRulesTest, RequiredItems)
{
    CRuleProfile profile;
    profile.Elem(profile.Part("Block1", SECTIONTYPE_BLOCK, "Out", PARTTYPE_BLOCK_PARAMETER),
                 {"O1", {Item(ITEMTYPE_NAME, "o1"), Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_ACCESS, "R")}});
    // C1 takes its items from the element it refers to and needs none of its own. C2 has no REF
    // and lacks three items. C3 shows that "-" does not count as a reference and that an empty
    // NAME counts as omitted, so it gets the same three messages.
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Prm", PARTTYPE_COMM_IF_PARAMETER),
                  {
                      {"C1", {Item(ITEMTYPE_REF, "Block1.Out.O1")}},
                      {"C2", {Item(ITEMTYPE_CATEGORY, "COMMON")}},
                      {"C3", {Item(ITEMTYPE_REF, "-"), Item(ITEMTYPE_NAME, "")}},
                      // The label rules leave an empty label to this check.
                      {"", {Item(ITEMTYPE_NAME, "n"), Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_ACCESS, "R")}},
                  });
    CMSF_Profile_PartInfo* pCond = profile.Part("Block1", SECTIONTYPE_BLOCK, "Cond", PARTTYPE_CONDITION);
    // With three condition columns declared, the gap between CONDITION1 and CONDITION3 in the
    // first row is reported as CONDITION2. The row with DEFAULT in its first cell leaves the other
    // two empty without a message.
    pCond->m_dwConditionNumber = 3;
    profile.Elems(pCond, {
                             {"Vars", {Item(CONDITION1, "Out.O1.VALUE"), Item(CONDITION3, "Out.O1.VALUE")}},
                             {"Last", {Item(CONDITION1_CELL, "DEFAULT")}},
                         });

    // The markers are filled from the lowest number up: section and part, then the row as shown to
    // the user, then item and part type. One more arg call in between would shift the rest. The
    // visible number is one above the row in front, so row 0 reads No1.
    const QString head = "**Error** %1 section, %2 part, [No%3, %4 item]: The value is omitted. The item %4 of %5 "
                         "part cannot be omitted.";
    const QString prm = "COMM_IF_PARAMETER";
    // The Block1 message comes first although its condition part was added last, since the report
    // follows the sections.
    EXPECT_EQ(Summary(Check(profile), {40011, 40012, 40013, 40014, 40015, 40016, 40017}),
              QStringList({
                  "40011 0 58 " + head.arg("Block1", "Cond").arg(1).arg("CONDITION2", "CONDITION"),
                  "40011 1 4 " + head.arg("Comm1", "Prm").arg(2).arg("NAME", prm),
                  "40011 1 5 " + head.arg("Comm1", "Prm").arg(2).arg("DATATYPE", prm),
                  "40011 1 11 " + head.arg("Comm1", "Prm").arg(2).arg("ACCESS", prm),
                  "40011 2 4 " + head.arg("Comm1", "Prm").arg(3).arg("NAME", prm),
                  "40011 2 5 " + head.arg("Comm1", "Prm").arg(3).arg("DATATYPE", prm),
                  "40011 2 11 " + head.arg("Comm1", "Prm").arg(3).arg("ACCESS", prm),
                  "40011 3 1 " + head.arg("Comm1", "Prm").arg(4).arg("LABEL", prm),
              })) << Dump(m_arrLast);
}

TEST_F(ItemValueRulesTest, DollarReferencesInFreeTextsAreOnlyWarnedAbout)
{
    struct {
        // The same item can be judged differently by part: NAME with "$(X)" is warned about in a
        // block parameter but not in an ENUM, where COMMENT1 is.
        quint32 dwPartType;
        // The label matters in the information part: DATA of ReadVersionType may hold "$(Prm.C1)",
        // while the same text in VendorName is warned about.
        QString strElem;
        // Two texts look similar but pass: in one a backslash stands before the dollar sign, and
        // in "a)$(b" no bracket closes after the opening one.
        ST_ITEM_DEF item;
        bool bWarned;
    } const cases[] = {
        {PARTTYPE_BLOCK_PARAMETER, "E1", Item(ITEMTYPE_NAME, "Speed $(X)"), true},
        {PARTTYPE_BLOCK_PARAMETER, "E1", Item(ITEMTYPE_COMMENT, "Speed \\$(X)"), false},
        {PARTTYPE_BLOCK_PARAMETER, "E1", Item(ITEMTYPE_CATEGORY, "a)$(b"), false},
        {PARTTYPE_ENUM, "E1", Item(ITEMTYPE_NAME, "Speed $(X)"), false},
        {PARTTYPE_ENUM, "E1", Item(ITEMTYPE_COMMENT1, "Speed $(X)"), true},
        {PARTTYPE_COMM_IF_INFO, "ReadVersionType", Item(ITEMTYPE_DATA, "$(Prm.C1)"), false},
        {PARTTYPE_COMM_IF_INFO, "VendorName", Item(ITEMTYPE_DATA, "$(Prm.C1)"), true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.item.values.join('|').toStdString() + " part " + std::to_string(entry.dwPartType));
        CRuleProfile profile;
        const quint32 sectionType =
            entry.dwPartType == PARTTYPE_COMM_IF_INFO ? SECTIONTYPE_COMM_IF : SECTIONTYPE_BLOCK;
        profile.Elem(profile.Part("Sec1", sectionType, "Target", entry.dwPartType), {entry.strElem, {entry.item}});
        const QList<qint32> expected = entry.bWarned ? QList<qint32>{40009} : QList<qint32>();
        EXPECT_EQ(Ids(Check(profile), {40009}), expected) << Dump(m_arrLast);
    }

    CRuleProfile profile;
    profile.Elem(profile.Part("Block1", SECTIONTYPE_BLOCK, "Param", PARTTYPE_BLOCK_PARAMETER),
                 {"E1", {Item(ITEMTYPE_NAME, "Speed $(X)")}});
    const CCheckMessageArray messages = Check(profile);
    EXPECT_EQ(Summary(messages, {40009}),
              QStringList({"40009 0 4 **Warning** Block1 section, Param part, [No1, NAME item]: Although \"$()\" is "
                           "described, it is interpreted as a usual character string, not reference."}));
    // Goes through all messages of the run, not just the warning, so that severity 1 is shown to
    // belong to 40009 and any other message must have severity 0.
    for (const _ST_KVD_CHECK_MESSAGE& message : messages)
        EXPECT_EQ(message.nSeverity, message.nMessageId == 40009 ? 1 : 0) << message.nMessageId;
}

// The accepted values depend on the part type and on exact case: RF passes in COMM_IF_OUTPUT and
// fails in BLOCK_PARAMETER, where RW passes and rw does not. The argument of the message repeats
// the value as written.
TEST_F(ItemValueRulesTest, AccessValuesOfEachPartType)
{
    struct {
        quint32 dwPartType;
        QString strValue;
        QString strArgument;  // empty: accepted
    } const cases[] = {
        {PARTTYPE_COMM_IF_OUTPUT, "RF", {}},
        {PARTTYPE_BLOCK_PARAMETER, "RF", "RF"},
        {PARTTYPE_BLOCK_PARAMETER, "RW", {}},
        {PARTTYPE_BLOCK_PARAMETER, "rw", "rw"},
        {PARTTYPE_BLOCK_INPUT, "R", "R"},
        {PARTTYPE_BLOCK_INPUT, "NA", {}},
        {PARTTYPE_COMMAND_ARGUMENT, "W", {}},
        // No column of a STRUCT part shows an ACCESS: it is not judged.
        {PARTTYPE_STRUCT, "NA", {}},
        // An ACCESS without text is no ACCESS in the profile file: it is
        // omitted (where a part needs one, the required-item rule says so).
        {PARTTYPE_BLOCK_PARAMETER, "", {}},
        {PARTTYPE_BLOCK_INPUT, "", {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.strValue.toStdString() + " part " + std::to_string(entry.dwPartType));
        CRuleProfile profile;
        const quint32 sectionType = entry.dwPartType == PARTTYPE_COMM_IF_OUTPUT ? SECTIONTYPE_COMM_IF : SECTIONTYPE_BLOCK;
        profile.Elem(profile.Part("Sec1", sectionType, "Target", entry.dwPartType),
                     {"E1", {Item(ITEMTYPE_ACCESS, entry.strValue)}});
        const CCheckMessageArray messages = Check(profile);
        QStringList found;
        for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
            if (message.nMessageId == 40044)
                found.append(message.strText);
        }
        // Both markers are filled in a single arg call, so a percent sign inside the value could
        // not be mistaken for the next marker.
        const QStringList expected =
            entry.strArgument.isEmpty()
                ? QStringList()
                : QStringList{QStringLiteral("**Error** Sec1 section, Target part, [No1, ACCESS item]: The value is "
                                             "invalid. %1 cannot be set in %2 part.")
                                  .arg(entry.strArgument, GetPartTypeName(entry.dwPartType))};
        EXPECT_EQ(found, expected) << Dump(m_arrLast);
    }

    // Through a condition, every result it can give counts.
    CRuleProfile profile;
    // P1 supplies the variable of the condition, and P2 takes its ACCESS from the result column
    // instead of holding a value.
    CMSF_Profile_PartInfo* pParam = profile.Part("Block1", SECTIONTYPE_BLOCK, "Param", PARTTYPE_BLOCK_PARAMETER);
    profile.Elems(pParam, {{"P1", {Item(ITEMTYPE_NAME, "p1")}},
                           {"P2", {Item(ITEMTYPE_ACCESS, "Cond.RESULT1", DATAKIND_CONDITIONREF)}}});
    // The two rows below the variables give R and X. R is allowed in a block parameter and X is
    // not, so exactly one message is expected. It names X but points at the ACCESS cell of P2 on
    // row 1, not at the cell of the condition part.
    CMSF_Profile_PartInfo* pCond = profile.Part("Block1", SECTIONTYPE_BLOCK, "Cond", PARTTYPE_CONDITION);
    pCond->m_dwConditionNumber = 1;
    pCond->m_dwResultNumber = 1;
    profile.Elems(pCond, {
                             {"Vars", {Item(CONDITION1, "Param.P1.VALUE")}},
                             {"R1", {Item(CONDITION1_CELL, "1"), Item(RESULT1, "R")}},
                             {"R2", {Item(CONDITION1_CELL, "DEFAULT"), Item(RESULT1, "X")}},
                         });
    EXPECT_EQ(Summary(Check(profile), {40044}),
              QStringList({"40044 1 11 **Error** Block1 section, Param part, [No2, ACCESS item]: The value is "
                           "invalid. X cannot be set in BLOCK_PARAMETER part."}))
        << Dump(m_arrLast);
}

// O1 and O2 differ in NAME, O1 and O3 in NAME and DATATYPE. I1 therefore gets one message and I2
// two, one per differing item. I4 names the same element twice and has nothing to disagree about.
TEST_F(ItemValueRulesTest, ElementsOfAReferenceListAgree)
{
    CRuleProfile profile;
    profile.Elems(profile.Part("Block1", SECTIONTYPE_BLOCK, "Out", PARTTYPE_BLOCK_OUTPUT),
                  {
                      {"O1", {Item(ITEMTYPE_NAME, "a"), Item(ITEMTYPE_DATATYPE, "INT16")}},
                      {"O2", {Item(ITEMTYPE_NAME, "b"), Item(ITEMTYPE_DATATYPE, "INT16")}},
                      {"O3", {Item(ITEMTYPE_NAME, "c"), Item(ITEMTYPE_DATATYPE, "INT32")}},
                  });
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "In", PARTTYPE_COMM_IF_INPUT),
                  {
                      {"I1", {{ITEMTYPE_REF, {"Block1.Out.O1", "Block1.Out.O2"}}}},
                      {"I2", {{ITEMTYPE_REF, {"Block1.Out.O1", "Block1.Out.O3"}}}},
                      // Given on the element itself, the names need not agree.
                      {"I3", {{ITEMTYPE_REF, {"Block1.Out.O1", "Block1.Out.O2"}}, Item(ITEMTYPE_NAME, "own")}},
                      {"I4", {{ITEMTYPE_REF, {"Block1.Out.O1", "Block1.Out.O1"}}}},
                  });
    const QString text = "**Error** Comm1 section, In part, [No%1, %2 item]: The value is invalid. All the values "
                         "referred to by REF item must be the same.";
    EXPECT_EQ(Summary(Check(profile), {40046}),
              QStringList({
                  "40046 0 4 " + text.arg(1).arg("NAME"),
                  "40046 1 4 " + text.arg(2).arg("NAME"),
                  "40046 1 5 " + text.arg(2).arg("DATATYPE"),
              })) << Dump(m_arrLast);
}

TEST_F(ItemValueRulesTest, NumbersOfTheirFixedForms)
{
    struct {
        // Also selects the section below: block parameters go to Block1, methods and enumerations
        // to Comm1.
        quint32 dwPartType;
        // UI_ATTRIBUTE takes one or two numbers in angle brackets, the first up to 255, the second
        // up to 65535 or "-"; a third one or an empty pair fails. WRITE_ORDER takes 0 to 65535 and
        // may be empty. Where a cell holds several values, one bad value fails it, as "<300>" does
        // beside "<10>".
        ST_ITEM_DEF item;
        // ERR_CODE_RANGE ends at 65535 or 0xFFFF, and both ends of a range need the same notation,
        // so "(0x1,20)" fails. CODE accepts decimals from -2147483648 to 4294967295 and
        // hexadecimal values of four or eight digits, but not of five. An upper-case 0X is refused
        // by both.
        qint32 nExpected;  // 0: accepted
    } const cases[] = {
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_UI_ATTRIBUTE, "<255><65535>"), 0},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_UI_ATTRIBUTE, "<1><->"), 0},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_UI_ATTRIBUTE, "<256>"), 40047},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_UI_ATTRIBUTE, "<1><65536>"), 40047},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_UI_ATTRIBUTE, "<1><2><3>"), 40047},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_UI_ATTRIBUTE, "<a>"), 40047},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_UI_ATTRIBUTE, "<>"), 40047},
        {PARTTYPE_BLOCK_PARAMETER, {ITEMTYPE_UI_ATTRIBUTE, {"<10>", "<300>"}}, 40047},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_WRITE_ORDER, "65535"), 0},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_WRITE_ORDER, ""), 0},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_WRITE_ORDER, "65536"), 40048},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_WRITE_ORDER, "-1"), 40048},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_WRITE_ORDER, "1x"), 40048},
        {PARTTYPE_METHOD, Item(ITEMTYPE_ERR_CODE_RANGE, "0xFFFF"), 0},
        {PARTTYPE_METHOD, Item(ITEMTYPE_ERR_CODE_RANGE, "0x10000"), 40059},
        {PARTTYPE_METHOD, Item(ITEMTYPE_ERR_CODE_RANGE, "0X12"), 40059},
        {PARTTYPE_METHOD, Item(ITEMTYPE_ERR_CODE_RANGE, "65535"), 0},
        {PARTTYPE_METHOD, Item(ITEMTYPE_ERR_CODE_RANGE, "65536"), 40059},
        {PARTTYPE_METHOD, Item(ITEMTYPE_ERR_CODE_RANGE, "(1,5)"), 0},
        {PARTTYPE_METHOD, Item(ITEMTYPE_ERR_CODE_RANGE, "[0x1,0xFF]"), 0},
        {PARTTYPE_METHOD, Item(ITEMTYPE_ERR_CODE_RANGE, "(0x1,20)"), 40059},
        {PARTTYPE_METHOD, Item(ITEMTYPE_ERR_CODE_RANGE, "(1,70000)"), 40059},
        {PARTTYPE_METHOD, {ITEMTYPE_ERR_CODE_RANGE, {"1", "0x10000"}}, 40059},
        {PARTTYPE_METHOD, Item(ITEMTYPE_ERR_CODE_RANGE, "HexCodes", DATAKIND_ENUMREF), 0},
        {PARTTYPE_METHOD, Item(ITEMTYPE_ERR_CODE_RANGE, "MixedCodes", DATAKIND_ENUMREF), 40059},
        {PARTTYPE_ENUM, Item(ITEMTYPE_CODE, "0x1234"), 0},
        {PARTTYPE_ENUM, Item(ITEMTYPE_CODE, "0x12345678"), 0},
        {PARTTYPE_ENUM, Item(ITEMTYPE_CODE, "0xFFFFFFFF"), 0},
        {PARTTYPE_ENUM, Item(ITEMTYPE_CODE, "0x12345"), 40065},
        {PARTTYPE_ENUM, Item(ITEMTYPE_CODE, "0X1234"), 40065},
        {PARTTYPE_ENUM, Item(ITEMTYPE_CODE, "-2147483648"), 0},
        {PARTTYPE_ENUM, Item(ITEMTYPE_CODE, "-2147483649"), 40065},
        {PARTTYPE_ENUM, Item(ITEMTYPE_CODE, "4294967295"), 0},
        {PARTTYPE_ENUM, Item(ITEMTYPE_CODE, "4294967296"), 40065},
        {PARTTYPE_ENUM, Item(ITEMTYPE_CODE, "12a"), 40065},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.item.values.join('|').toStdString() + " item " + std::to_string(entry.item.dwType));
        CRuleProfile profile;
        // Both codes are hexadecimal, so an error range that refers to this part is accepted.
        // MixedCodes below has 1 beside 0x2, and a reference to it gives 40059, the same rule as
        // for mixed ends of a range.
        profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "HexCodes", PARTTYPE_ENUM),
                      {{"H1", {Item(ITEMTYPE_NAME, "h1"), Item(ITEMTYPE_CODE, "0x1")}},
                       {"H2", {Item(ITEMTYPE_NAME, "h2"), Item(ITEMTYPE_CODE, "0xFF")}}});
        profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "MixedCodes", PARTTYPE_ENUM),
                      {{"X1", {Item(ITEMTYPE_NAME, "x1"), Item(ITEMTYPE_CODE, "1")}},
                       {"X2", {Item(ITEMTYPE_NAME, "x2"), Item(ITEMTYPE_CODE, "0x2")}}});
        // The METHOD cases must be in Comm1 because they name the two ENUM parts without a
        // section, and that is where these parts lie.
        const quint32 sectionType = entry.dwPartType == PARTTYPE_BLOCK_PARAMETER ? SECTIONTYPE_BLOCK
                                                                                 : SECTIONTYPE_COMM_IF;
        profile.Elem(profile.Part(sectionType == SECTIONTYPE_BLOCK ? "Block1" : "Comm1", sectionType, "Target",
                                  entry.dwPartType),
                     {"E1", {entry.item}});
        const CCheckMessageArray messages = Check(profile);
        const QList<qint32> expected = entry.nExpected ? QList<qint32>{entry.nExpected} : QList<qint32>();
        // Only the target element counts: the ENUM parts beside it are fine on their own.
        QList<qint32> found;
        // The lookup does not compare parts, so in the CODE cases the first rows of HexCodes and
        // MixedCodes are read along with the target. Their codes 0x1 and 1 have to remain
        // acceptable.
        for (qint32 id : IdsAt(messages, 0, entry.item.dwType)) {
            if (id == 40047 || id == 40048 || id == 40059 || id == 40065)
                found.append(id);
        }
        EXPECT_EQ(found, expected) << Dump(m_arrLast);
    }
}

TEST_F(ItemValueRulesTest, StructureMembersDoNotOverlap)
{
    CRuleProfile profile;
    profile.Elem(profile.Part("Block1", SECTIONTYPE_BLOCK, "Inner", PARTTYPE_STRUCT),
                 {"I1", {Item(ITEMTYPE_NAME, "i1"), Item(ITEMTYPE_DATATYPE, "WORD"), Item(ITEMTYPE_OFFSET, "0.0")}});
    // The label serves as the name too, so a member is described by label, type and offset alone.
    auto member = [](const QString& label, const QString& dataType, const QString& offset) {
        return ST_ELEM_DEF{label, {Item(ITEMTYPE_NAME, label), Item(ITEMTYPE_DATATYPE, dataType),
                                   Item(ITEMTYPE_OFFSET, offset)}};
    };
    // An offset is a word number and a hexadecimal bit, so 0.F is bit 15 and 1.8 is bit 24. M1
    // fills bits 0 to 15, which M2 and M4 run into. M3 fills bits 16 to 23, and M5 on bit 24 is
    // free. M10 has its type through the REF to M3 and starts at bit 20, inside M3.
    profile.Elems(profile.Part("Block1", SECTIONTYPE_BLOCK, "St", PARTTYPE_STRUCT),
                  {
                      member("M1", "WORD", "0.0"),
                      member("M2", "BYTE", "0.0"),   // inside M1
                      member("M3", "BYTE", "1.0"),   // bit 16 on: after M1
                      member("M4", "BOOL", "0.F"),   // the last bit of M1
                      member("M5", "BOOL", "1.8"),   // right after M3
                      member("M6", "WORD", "1"),     // no bit part
                      member("M7", "WORD", ".5"),
                      member("M8", "WORD", "2.G"),
                      {"M9", {Item(ITEMTYPE_NAME, "m9"), Item(ITEMTYPE_DATATYPE, "Inner", DATAKIND_STRUCTREF),
                              Item(ITEMTYPE_OFFSET, "4.0")}},
                      {"M10", {Item(ITEMTYPE_NAME, "m10"), Item(ITEMTYPE_REF, "M3"), Item(ITEMTYPE_OFFSET, "1.4")}},
                  });
    CMSF_Profile_PartInfo* pOther = profile.Part("Block1", SECTIONTYPE_BLOCK, "St2", PARTTYPE_STRUCT);
    profile.Elem(pOther, member("N1", "WORD", "0.0"));  // other parts do not count
    const CCheckMessageArray messages = Check(profile);
    QStringList found;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        // 40063 marks an offset that is not in the word and bit form, 40064 an overlap. The part
        // name is kept in the result so that a message about St2 would show up. M1 is absent from
        // the expected list: of two members that collide, the later one is reported.
        if (message.nMessageId == 40063 || message.nMessageId == 40064)
            found.append(QStringLiteral("%1 %2 %3").arg(message.strPart).arg(message.nRow).arg(message.nMessageId));
    }
    EXPECT_EQ(found, QStringList({"St 1 40064", "St 3 40064", "St 5 40063", "St 6 40063", "St 7 40063",
                                  "St 8 40064", "St 9 40064"}))
        << Dump(m_arrLast);
}

}  // namespace

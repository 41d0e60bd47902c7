// The data-type group of the format check: how data types are written,
// stray blanks, structures, and DEFAULT, RANGE and MIN_INC against the
// element's data type.

#include "RuleCheckFixture.h"

#include <string>

namespace {

using namespace RuleCheck;
using ProfileInnerConst::DATAKIND_CONDITIONREF;
using ProfileInnerConst::DATAKIND_ENUMREF;
using ProfileInnerConst::DATAKIND_STRUCTREF;

// Handed to Ids and Summary where a test must show that nothing else from the data-type group
// turned up, not just that the expected id did. At namespace scope the array behind the
// initializer_list lives as long as the list itself, so passing it on by value is fine.
const std::initializer_list<qint32> kDataTypeIds = {40018, 40019, 40020, 40035, 40036, 40037,
                                                    40038, 40039, 40040, 40041, 40042, 40043};

// Also the item type that Summary prints for such a cell: the 121 in the expected text of the
// condition test below.
constexpr quint32 RESULT1 = ITEMTYPE_RESULT_BASE + 1;

// The part "Target" of the type in a section of a fitting type, with the
// ENUM part "En" (codes 1 and 2) and the STRUCT part "St" beside it in
// sections that hold such parts.
CMSF_Profile_PartInfo* TargetPart(CRuleProfile& profile, quint32 partType)
{
    // A type matched by none of the branches stays in Block1. That covers the block parameters,
    // inputs and commands as well as an ENUM part used as the target.
    QString section = "Block1";
    quint32 sectionType = SECTIONTYPE_BLOCK;
    if (partType == PARTTYPE_FILE_INFO) {
        section = "File";
        sectionType = SECTIONTYPE_FILE;
    } else if (partType == PARTTYPE_DEVICE_INFO) {
        section = "Device";
        sectionType = SECTIONTYPE_DEVICE;
    } else if ((partType >= PARTTYPE_COMM_IF_INFO && partType <= PARTTYPE_COMM_IF_COMMAND) || partType == PARTTYPE_METHOD
               || partType == PARTTYPE_MESSAGE) {
        section = "Comm1";
        sectionType = SECTIONTYPE_COMM_IF;
    }
    // En and St are added under the same section name and type as the target, so a reference by
    // bare name such as "St" or "En" can be resolved from the target's elements.
    CMSF_Profile_PartInfo* pTarget = profile.Part(section, sectionType, "Target", partType);
    // The file and device sections get neither En nor St, so a case that refers to a structure or
    // an enumeration has to use a block or communication part type.
    if (sectionType == SECTIONTYPE_BLOCK || sectionType == SECTIONTYPE_COMM_IF) {
        profile.Elems(profile.Part(section, sectionType, "En", PARTTYPE_ENUM),
                      {{"One", {{ITEMTYPE_CODE, {"1"}}}}, {"Two", {{ITEMTYPE_CODE, {"2"}}}}});
        profile.Elems(profile.Part(section, sectionType, "St", PARTTYPE_STRUCT),
                      {{"M1", {{ITEMTYPE_DATATYPE, {"INT16"}}, {ITEMTYPE_OFFSET, {"0"}}}}});
    }
    return pTarget;
}

// A CONDITION part "Cond" beside the target part "Target" of Block1, whose
// rows give RESULT1 the values given, one row each.
void AddConditionPart(CRuleProfile& profile, const QList<QStringList>& results)
{
    // The section is fixed to Block1, so this fits only a target whose type TargetPart places
    // there. A target in Comm1 would have no Cond beside it.
    CMSF_Profile_PartInfo* pCondition = profile.Part("Block1", SECTIONTYPE_BLOCK, "Cond", PARTTYPE_CONDITION);
    pCondition->m_dwConditionNumber = 1;
    pCondition->m_dwResultNumber = 1;
    // The variables take row 0 of the part, which puts RowN at row N. A message about Row2
    // therefore starts with row 2 and says No3 in its text.
    profile.Elem(pCondition, {"Vars", {{ITEMTYPE_CONDITIONVAR_BASE + 1, {"Target.P1.VALUE"}}}});
    int row = 0;
    for (const QStringList& result : results) {
        // The number serves both as the label and as the condition cell, so no two rows share a
        // condition. The last row holds a number rather than DEFAULT, which the rule behind 40109
        // looks at; the callers ask for data-type ids only. A result with several texts becomes
        // one RESULT1 item with several values.
        ++row;
        profile.Elem(pCondition, {QStringLiteral("Row%1").arg(row),
                                  {{ITEMTYPE_CONDITION_BASE + 1, {QString::number(row)}}, {RESULT1, result}}});
    }
}

// Builds an item of exactly one value. Items with several values are written out as braces in the
// tables, and one data kind applies to all values of a definition.
ST_ITEM_DEF Item(quint32 type, const QString& value, quint32 dataKind = ProfileInnerConst::DATAKIND_ITEM)
{
    return {type, {value}, dataKind};
}

using CDataTypeRulesTest = CRuleCheckTest;

// INTX and a bare BIN8 give 40018, while a wrong size or index, as in INT17, STRING(0) or
// INT16[-1], gives 40019. A well-formed type that the part or the mode does not admit gives 40020:
// STRING_U(10) in a block parameter is refused in mode 16 but accepted in mode 5, and a device
// information part accepts it in mode 16 too.
TEST_F(CDataTypeRulesTest, HowDataTypesAreWritten)
{
    // The DWORD pair marks the edge of the array size: 1073741824 elements pass and one more is
    // refused. The BOOL index of twenty nines does not fit in 64 bits, so it shows that an
    // overflowing number is reported and does not wrap round to a small, valid size.
    struct {
        int nMode;
        quint32 dwPartType;
        QString strType;
        quint32 dwDataKind;
        qint32 nExpected;  // 0: accepted
    } const cases[] = {
        {0, PARTTYPE_BLOCK_PARAMETER, "INT16[4]", 1, 0},
        // Not an array by the pattern, and fine as INT16.
        {0, PARTTYPE_BLOCK_PARAMETER, "INT16[0]", 1, 0},
        {0, PARTTYPE_BLOCK_PARAMETER, "INT16[-1]", 1, 40019},
        {0, PARTTYPE_BLOCK_PARAMETER, "INT16[1.5]", 1, 40019},
        {0, PARTTYPE_BLOCK_PARAMETER, "INT17", 1, 40019},
        {0, PARTTYPE_BLOCK_PARAMETER, "STRING(0)", 1, 40019},
        {0, PARTTYPE_BLOCK_PARAMETER, "INTX", 1, 40018},
        {0, PARTTYPE_BLOCK_PARAMETER, "BIN8", 1, 40018},
        {0, PARTTYPE_BLOCK_PARAMETER, "BIN8[2]", 1, 0},
        {0, PARTTYPE_BLOCK_PARAMETER, "TIME[3]", 1, 0},
        {0, PARTTYPE_BLOCK_PARAMETER, "DWORD[1073741824]", 1, 0},
        {0, PARTTYPE_BLOCK_PARAMETER, "DWORD[1073741825]", 1, 40019},
        {0, PARTTYPE_BLOCK_PARAMETER, "BOOL[99999999999999999999]", 1, 40019},
        {0, PARTTYPE_BLOCK_PARAMETER, "INT16()", 1, 0},
        {0, PARTTYPE_BLOCK_PARAMETER, "CONST INT16", 1, 0},
        {0, PARTTYPE_DEVICE_INFO, "CONST INT16", 1, 40020},
        {16, PARTTYPE_BLOCK_PARAMETER, "STRING_U(10)", 1, 40020},
        {16, PARTTYPE_DEVICE_INFO, "STRING_U(10)", 1, 0},
        {5, PARTTYPE_BLOCK_PARAMETER, "STRING_U(10)", 1, 0},
        {17, PARTTYPE_BLOCK_INPUT, "STRING(10)", 1, 40020},
        {19, PARTTYPE_BLOCK_PARAMETER, "STRING(10)", 1, 0},
        {16, PARTTYPE_COMMAND_ARGUMENT, "INT16[2]", 1, 40020},
        {16, PARTTYPE_COMMAND_ARGUMENT, "INT16()", 1, 40020},
        {16, PARTTYPE_COMMAND_ARGUMENT, "CONST INT16", 1, 40020},
        {0, PARTTYPE_COMMAND_ARGUMENT, "CONST INT16[2]()", 1, 0},
        {0, PARTTYPE_BLOCK_PARAMETER, "St", DATAKIND_STRUCTREF, 40020},
        {0, PARTTYPE_COMM_IF_PARAMETER, "St", DATAKIND_STRUCTREF, 0},
        {16, PARTTYPE_COMMAND_ARGUMENT, "St", DATAKIND_STRUCTREF, 0},
    };
    for (const auto& entry : cases) {
        // The same type text occurs with several modes and parts, so all three are needed to tell
        // which case failed.
        SCOPED_TRACE(entry.strType.toStdString() + " mode " + std::to_string(entry.nMode) + " part "
                     + std::to_string(entry.dwPartType));
        CRuleProfile profile;
        profile.Elem(TargetPart(profile, entry.dwPartType),
                     {"P1", {Item(ITEMTYPE_DATATYPE, entry.strType, entry.dwDataKind)}});
        // All three ids are asked for although a case expects one at most, so a type reported
        // under the wrong id, or under two of them, fails as well.
        const QList<qint32> found = Ids(Check(profile, entry.nMode), {40018, 40019, 40020});
        EXPECT_EQ(found, entry.nExpected ? QList<qint32>{entry.nExpected} : QList<qint32>()) << Dump(m_arrLast);
    }

    // The loop compares ids only. This profile pins the place and the wording: row 0 and item type
    // 5 in front, No1 in the text because that number counts from one, and the part named by its
    // label.
    CRuleProfile profile;
    profile.Elem(TargetPart(profile, PARTTYPE_BLOCK_PARAMETER),
                 {"P1", {Item(ITEMTYPE_DATATYPE, "St", DATAKIND_STRUCTREF)}});
    EXPECT_EQ(Summary(Check(profile), {40020}),
              QStringList({"40020 0 5 **Error** Block1 section, Target part, [No1, DATATYPE item]: The value cannot "
                           "be used in Target part."}))
        << Dump(m_arrLast);
}

// Whether a blank is extra depends on the item and the data type: the DEFAULT "a b" is accepted
// for a STRING, while a tab before the number of an INT16 is not. The blank inside CONST INT16
// belongs to the type, and a command's DEFAULT, which has no DATATYPE beside it, is left alone.
TEST_F(CDataTypeRulesTest, ExtraSpaces)
{
    struct {
        const char* pszName;
        quint32 dwPartType;
        QList<ST_ITEM_DEF> items;
        bool bFails;
    } const cases[] = {
        // A blank beside the comma is the syntax group's to report.
        {"range", PARTTYPE_BLOCK_PARAMETER, {Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_RANGE, "[ 0,100]")}, true},
        {"range", PARTTYPE_BLOCK_PARAMETER, {Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_RANGE, "[0,100]")}, false},
        {"string default",
         PARTTYPE_BLOCK_PARAMETER,
         {Item(ITEMTYPE_DATATYPE, "STRING(10)"), Item(ITEMTYPE_DEFAULT, "a b")},
         false},
        {"number default",
         PARTTYPE_BLOCK_PARAMETER,
         {Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_DEFAULT, "\t1")},
         true},
        {"constant", PARTTYPE_BLOCK_PARAMETER, {Item(ITEMTYPE_DATATYPE, "CONST INT16")}, false},
        {"code", PARTTYPE_ENUM, {Item(ITEMTYPE_CODE, QString::fromUtf8("1\u30002"))}, true},
        {"listed assign",
         PARTTYPE_COMMAND_ARGUMENT,
         {Item(ITEMTYPE_DATATYPE, "INT16"), {ITEMTYPE_ASSIGN, {"D100", "D 101"}}},
         true},
        {"default of a command", PARTTYPE_BLOCK_COMMAND, {Item(ITEMTYPE_DEFAULT, "1 2")}, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.pszName);
        CRuleProfile profile;
        profile.Elem(TargetPart(profile, entry.dwPartType), {"P1", entry.items});
        // Only the id for blanks is asked for, since a text such as "[ 0,100]" may also draw
        // messages from other rules.
        const QList<qint32> found = Ids(Check(profile), {40035});
        EXPECT_EQ(found, entry.bFails ? QList<qint32>{40035} : QList<qint32>()) << Dump(m_arrLast);
    }
}

// All elements share one part, so an element's position in the list is its row in the expected
// messages: inserting one shifts every row and No after it. The elements without a message matter
// as much: "-" is accepted for a structure, NA and -5 for an INT16.
TEST_F(CDataTypeRulesTest, StructuresAndDefaults)
{
    CRuleProfile profile;
    // R1 has no DEFAULT of its own and takes 200 from Base. That fits Base's INT16 but exceeds
    // 127, the largest INT8, so the error stands at R1, row 8. R2 has the same REF, but its own
    // DEFAULT of 1 takes precedence and nothing is reported.
    profile.Elems(
        TargetPart(profile, PARTTYPE_COMM_IF_PARAMETER),
        {
            {"S1", {Item(ITEMTYPE_DATATYPE, "St", DATAKIND_STRUCTREF), Item(ITEMTYPE_DEFAULT, "0")}},
            {"S2", {Item(ITEMTYPE_DATATYPE, "St", DATAKIND_STRUCTREF), Item(ITEMTYPE_DEFAULT, "-")}},
            {"S3", {Item(ITEMTYPE_DATATYPE, "St", DATAKIND_STRUCTREF), Item(ITEMTYPE_RANGE, "[0,1]")}},
            {"D1", {Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_DEFAULT, "70000")}},
            {"D2", {Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_DEFAULT, "NA")}},
            {"D3", {Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_DEFAULT, "-5")}},
            {"D4", {Item(ITEMTYPE_DATATYPE, "BOOL"), Item(ITEMTYPE_DEFAULT, "2")}},
            // A DEFAULT reached through REF is judged by the element's own type,
            // and reported about the element.
            {"Base", {Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_DEFAULT, "200")}},
            {"R1", {Item(ITEMTYPE_DATATYPE, "INT8"), Item(ITEMTYPE_REF, "Base")}},
            {"R2", {Item(ITEMTYPE_DATATYPE, "INT8"), Item(ITEMTYPE_DEFAULT, "1"), Item(ITEMTYPE_REF, "Base")}},
        });
    // Each arg call fills the lowest marker left, so the number has to come before the item name.
    // The number is the row plus one.
    const QString head = "**Error** Comm1 section, Target part, [No%1, %2 item]: ";
    const QString structure = "The item cannot be set because DATATYPE item of the element is STRUCT.";
    const QString wrongType = "The type of value is different from the type specified in DATATYPE item.";
    // S1 appears once, under 40036: its DEFAULT is refused for the structure and not judged a
    // second time as a value of the wrong type.
    EXPECT_EQ(Summary(Check(profile), kDataTypeIds), QStringList({
                                                         "40036 0 7 " + head.arg(1).arg("DEFAULT") + structure,
                                                         "40036 2 8 " + head.arg(3).arg("RANGE") + structure,
                                                         "40037 3 7 " + head.arg(4).arg("DEFAULT") + wrongType,
                                                         "40037 6 7 " + head.arg(7).arg("DEFAULT") + wrongType,
                                                         "40037 8 7 " + head.arg(9).arg("DEFAULT") + wrongType,
                                                     }))
        << Dump(m_arrLast);
}

// NA passes only when it is the whole RANGE; listed after 1 it counts as a wrong value. A bound
// must suit the type in size and in notation: 70000 is beyond INT16, 256 beyond UINT8, and 0x10 is
// refused for an INT16.
TEST_F(CDataTypeRulesTest, RangesAgainstTheDataType)
{
    struct {
        const char* pszName;
        QString strType;
        // A whole item definition rather than a text, so that a case can give several values or
        // refer to an enumeration.
        ST_ITEM_DEF range;
        qint32 nExpected;
    } const cases[] = {
        {"bounds", "INT16", Item(ITEMTYPE_RANGE, "[0,70000]"), 40039},
        {"bounds", "INT16", Item(ITEMTYPE_RANGE, "[-5,5)"), 0},
        {"hexadecimal bound", "INT16", Item(ITEMTYPE_RANGE, "[0x10,20]"), 40039},
        {"plain NA", "INT16", Item(ITEMTYPE_RANGE, "NA"), 0},
        {"listed NA", "INT16", {ITEMTYPE_RANGE, {"1", "NA"}}, 40039},
        {"list", "INT16", {ITEMTYPE_RANGE, {"1", "2"}}, 0},
        {"list", "UINT8", {ITEMTYPE_RANGE, {"1", "256"}}, 40039},
        {"enumeration", "INT16", Item(ITEMTYPE_RANGE, "En", DATAKIND_ENUMREF), 0},
        {"constant enumeration", "CONST INT16", Item(ITEMTYPE_RANGE, "En", DATAKIND_ENUMREF), 0},
        {"enumeration of a word", "WORD", Item(ITEMTYPE_RANGE, "En", DATAKIND_ENUMREF), 40039},
        {"enumeration of a real", "REAL", Item(ITEMTYPE_RANGE, "En", DATAKIND_ENUMREF), 40040},
        {"missing enumeration", "REAL", Item(ITEMTYPE_RANGE, "Missing", DATAKIND_ENUMREF), 0},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.pszName) + " " + entry.strType.toStdString());
        CRuleProfile profile;
        // The communication parameter puts the target into Comm1, where TargetPart also adds En,
        // so "En" resolves and "Missing" does not. REAL with En gives 40040, but REAL with Missing
        // gives none of these ids: without the part there are no codes to judge.
        profile.Elem(TargetPart(profile, PARTTYPE_COMM_IF_PARAMETER),
                     {"P1", {Item(ITEMTYPE_DATATYPE, entry.strType), entry.range}});
        const QList<qint32> found = Ids(Check(profile), kDataTypeIds);
        EXPECT_EQ(found, entry.nExpected ? QList<qint32>{entry.nExpected} : QList<qint32>()) << Dump(m_arrLast);
    }

    // An enumeration may not stand among other values.
    CRuleProfile listed;
    // The definition allows one data kind for all its values, so the mixed RANGE is made in two
    // steps: the plain 1 first, then the reference appended to the same item.
    CMSF_Profile_ElemInfo* pElem = listed.Elem(TargetPart(listed, PARTTYPE_COMM_IF_PARAMETER),
                                               {"P1", {Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_RANGE, "1")}});
    pElem->FindItem(ITEMTYPE_RANGE)->AddData(DATAKIND_ENUMREF, "En");
    EXPECT_EQ(Summary(Check(listed), kDataTypeIds),
              QStringList({"40038 0 8 **Error** Comm1 section, Target part, [No1, RANGE item]: The value is invalid. "
                           "When ENUM part is referred to, another value cannot be set."}))
        << Dump(m_arrLast);
}

// A RANGE is judged against the DATATYPE of the element that uses it, wherever the values come
// from. A wrong type in a condition result is reported at the referring element, whereas an
// enumeration mixed into a result is reported in the condition part.
TEST_F(CDataTypeRulesTest, RangesThroughRefAndConditions)
{
    CRuleProfile profile;
    CMSF_Profile_PartInfo* pTarget = TargetPart(profile, PARTTYPE_BLOCK_PARAMETER);
    profile.Elems(
        pTarget,
        {
            {"P1", {Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_RANGE, "Cond.RESULT1", DATAKIND_CONDITIONREF)}},
            {"Base", {Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_RANGE, "[0,200]")}},
            // A block parameter has no REF column: the REF it keeps lends nothing.
            {"Narrow", {Item(ITEMTYPE_DATATYPE, "INT8"), Item(ITEMTYPE_REF, "Base")}},
        });
    // A communication parameter does follow its REF, here with the section named because Base lies
    // in Block1. Base's upper bound of 200 fits INT16 but not this element's INT8, which gives the
    // second message.
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Via", PARTTYPE_COMM_IF_PARAMETER),
                  {{"Narrow", {Item(ITEMTYPE_DATATYPE, "INT8"), Item(ITEMTYPE_REF, "Block1.Target.Base")}}});
    // Only the middle result is wrong for P1's INT16, as 70000 exceeds 32767. The plain 5 and the
    // reference to Base's value pass, so P1 gets a single message.
    AddConditionPart(profile, {{"5"}, {"[0,70000]"}, {"$(Target.Base.VALUE)"}});
    EXPECT_EQ(Summary(Check(profile), kDataTypeIds),
              QStringList({
                  "40039 0 8 **Error** Block1 section, Target part, [No1, RANGE item]: The type of value is different "
                  "from the type specified in DATATYPE item.",
                  // The DATATYPE of the element is fine; its borrowed RANGE is not.
                  "40039 0 8 **Error** Comm1 section, Via part, [No1, RANGE item]: The type of value is different "
                  "from the type specified in DATATYPE item.",
              }))
        << Dump(m_arrLast);

    // An enumeration among the values of a result is reported on its row;
    // the rest of that row's values are not read.
    CRuleProfile conditions;
    conditions.Elem(
        TargetPart(conditions, PARTTYPE_BLOCK_PARAMETER),
        {"P1", {Item(ITEMTYPE_DATATYPE, "INT8"), Item(ITEMTYPE_RANGE, "Cond.RESULT1", DATAKIND_CONDITIONREF)}});
    // Row2 starts as the values 1 and 2, which both fit INT8, so the one error expected comes from
    // what is added to it below.
    AddConditionPart(conditions, {{"5"}, {"1", "2"}});
    CMSF_Profile_PartInfo* pCondition = conditions.profile.FindSection("Block1")->FindPart("Cond");
    CMSF_Profile_ItemInfo* pListed = pCondition->FindElem("Row2")->FindItem(RESULT1);
    // The values become 1, En, 2, 300. The reference stands in the middle, so it is not enough for
    // a check to look at the first or the last value.
    pListed->m_arrData.insert(1, {DATAKIND_ENUMREF, "En"});
    pListed->m_arrData.append({ProfileInnerConst::DATAKIND_ITEM, "300"});
    // 300 does not fit INT8 and would give 40039 at P1 if it were read. Its absence from the list
    // proves that reading stops at the enumeration. P1 itself gets no message.
    EXPECT_EQ(Summary(Check(conditions), kDataTypeIds),
              QStringList({"40038 2 121 **Error** Block1 section, Cond part, [No3, RESULT1 item]: The value is "
                           "invalid. When ENUM part is referred to, another value cannot be set."}))
        << Dump(m_arrLast);
}

// MIN_INC has three conditions, each with its own id: a unit beside it (40041), a power of ten as
// its value (40042), and an integer or BCD type (40043). NA asks for no unit. CONST INT16 is
// refused here although the same type may take an enumeration as its RANGE.
TEST_F(CDataTypeRulesTest, MinimumIncrements)
{
    struct {
        QString strType;
        QStringList unit;  // empty: no ENG_UNIT item
        QString strMinInc;
        qint32 nExpected;
    } const cases[] = {
        {"INT16", {"mm"}, "0.01", 0},   {"INT16", {"mm"}, "100", 0},         {"UINT8", {"mm"}, "1", 0},
        {"BCD16", {"mm"}, "10", 0},     {"INT16", {"mm"}, "0.02", 40042},    {"INT16", {"mm"}, "5", 40042},
        {"INT16", {}, "0.1", 40041},    {"INT16", {""}, "0.1", 40041},       {"INT16", {}, "NA", 0},
        {"REAL", {"mm"}, "0.1", 40043}, {"CONST INT16", {"mm"}, "1", 40043},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.strType.toStdString() + " " + entry.strMinInc.toStdString());
        CRuleProfile profile;
        QList<ST_ITEM_DEF> items = {Item(ITEMTYPE_DATATYPE, entry.strType)};
        // The list is tested, not its text: a list with one entry adds the ENG_UNIT item even when
        // that entry has no text.
        if (!entry.unit.isEmpty())
            items.append({ITEMTYPE_ENG_UNIT, entry.unit});
        items.append(Item(ITEMTYPE_MIN_INC, entry.strMinInc));
        profile.Elem(TargetPart(profile, PARTTYPE_COMM_IF_PARAMETER), {"P1", items});
        const QList<qint32> found = Ids(Check(profile), kDataTypeIds);
        EXPECT_EQ(found, entry.nExpected ? QList<qint32>{entry.nExpected} : QList<qint32>()) << Dump(m_arrLast);
    }

    // Through REF, and from the results of a condition.
    CRuleProfile profile;
    // P1 takes its increments from the condition results and Base passes by itself with 0.1. The
    // block's Real would be an error if its REF were followed, since a REAL may not have a
    // MIN_INC.
    profile.Elems(
        TargetPart(profile, PARTTYPE_BLOCK_PARAMETER),
        {
            {"P1",
             {Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_ENG_UNIT, "mm"),
              Item(ITEMTYPE_MIN_INC, "Cond.RESULT1", DATAKIND_CONDITIONREF)}},
            {"Base", {Item(ITEMTYPE_DATATYPE, "INT16"), Item(ITEMTYPE_ENG_UNIT, "mm"), Item(ITEMTYPE_MIN_INC, "0.1")}},
            // Kept without a REF column: not followed.
            {"Real", {Item(ITEMTYPE_DATATYPE, "REAL"), Item(ITEMTYPE_ENG_UNIT, "mm"), Item(ITEMTYPE_REF, "Base")}},
        });
    // The same REAL element in a part that does follow REF: it borrows 0.1 from Base, a valid
    // power of ten, and is refused for its type alone.
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Via", PARTTYPE_COMM_IF_PARAMETER),
                  {{"Real", {Item(ITEMTYPE_DATATYPE, "REAL"), Item(ITEMTYPE_ENG_UNIT, "mm"),
                             Item(ITEMTYPE_REF, "Block1.Target.Base")}}});
    // NA and 0.1 are accepted and 0.02 is not, so one bad row is enough for an error, which is
    // placed at P1's MIN_INC and not at the row of Cond.
    AddConditionPart(profile, {{"NA"}, {"0.1"}, {"0.02"}});
    // QString::replace changes the string it is called on, so the Comm1 message works on a copy of
    // this constant, and swaps the section before the markers are filled.
    const QString head = "**Error** Block1 section, %1 part, [No%2, MIN_INC item]: The value is invalid. ";
    EXPECT_EQ(Summary(Check(profile), kDataTypeIds),
              QStringList({
                  "40042 0 9 " + head.arg("Target").arg(1)
                      + "Only an exponent of 10 (..., 0.01, 0.1, 1, 10, 100, ...) can be used.",
                  "40043 0 9 " + QString(head).replace("Block1", "Comm1").arg("Via").arg(1)
                      + "MIN_INC item can be set only in the element in which DATATYPE item is INT, UINT or BCD.",
              }))
        << Dump(m_arrLast);
}

}  // namespace

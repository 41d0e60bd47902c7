// The syntax group of the format check: special characters where an item
// may not hold them, balanced brackets, ranges in brackets, and macro
// values made of enclosed groups.

#include "RuleCheckFixture.h"

#include <string>

namespace {

using namespace RuleCheck;

constexpr quint32 CONDITION1_CELL = ITEMTYPE_CONDITION_BASE + 1;
constexpr quint32 RESULT1 = ITEMTYPE_RESULT_BASE + 1;

ST_ITEM_DEF Item(quint32 type, const QString& value)
{
    return {type, {value}};
}

const QString kRangeNote =
    "In RANGE item in BLOCK_PARAMETER part and STRUCT part, $() cannot be described except for $(XXX.VALUE) "
    "reference.";
const QString kConditionNote = "In CONDITIONx item, $() cannot be described except for $(XXX.VALUE) reference.";

// A part "Target" of the type whose element "E1" holds the items, after an
// element "P1" that references may name. Block types and CONDITION go to
// Block1, the others to Comm1; Block1 also has "Param" with P1.
CMSF_Profile_ElemInfo* TargetElem(CRuleProfile& profile, quint32 partType, const QList<ST_ITEM_DEF>& items)
{
    profile.Elem(profile.Part("Block1", SECTIONTYPE_BLOCK, "Param", PARTTYPE_BLOCK_PARAMETER),
                 {"P1", {Item(ITEMTYPE_NAME, "p1"), Item(ITEMTYPE_DATATYPE, "INT16")}});
    const bool bBlock = (partType >= PARTTYPE_BLOCK_INPUT && partType <= PARTTYPE_BLOCK_COMMAND)
                     || partType == PARTTYPE_CONDITION;
    CMSF_Profile_PartInfo* pTarget = bBlock ? profile.Part("Block1", SECTIONTYPE_BLOCK, "Target", partType)
                                            : profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Target", partType);
    // A CONDITION part shows one condition and one result column.
    if (partType == PARTTYPE_CONDITION) {
        pTarget->m_dwConditionNumber = 1;
        pTarget->m_dwResultNumber = 1;
    }
    profile.Elem(pTarget, {"P1", {Item(ITEMTYPE_NAME, "p1"), Item(ITEMTYPE_DATATYPE, "INT16")}});
    return profile.Elem(pTarget, {"E1", items});
}

using SyntaxRulesTest = CRuleCheckTest;

TEST_F(SyntaxRulesTest, SpecialCharactersWhereTheyDoNotBelong)
{
    struct {
        quint32 dwPartType;
        ST_ITEM_DEF item;
        QString strMarked;  // empty: accepted
        QString strNote;
    } const cases[] = {
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_DEFAULT, "1\\("), {}, {}},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_DEFAULT, "1("), "\"(\"", {}},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_RANGE, "(0,$(P1.VALUE))"), {}, {}},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_RANGE, "(0,$(P1.DATATYPE))"), "\"$\",\"(\",\")\"", kRangeNote},
        // Outside the block sections the same value goes without the note.
        {PARTTYPE_COMM_IF_PARAMETER, Item(ITEMTYPE_DEFAULT, "$(P1.VALUE)"), "\"$\",\"(\",\")\"", {}},
        {PARTTYPE_COMM_IF_INPUT, Item(ITEMTYPE_DEFAULT, "$(A.VALUE)\\x"), "\"$\",\"(\",\")\",\"\\\"", {}},
        {PARTTYPE_COMM_IF_INPUT, Item(ITEMTYPE_MIN_INC, "<1>"), "\"<\",\">\"", {}},
        {PARTTYPE_COMM_IF_INPUT, {ITEMTYPE_ACCESS, {"RF", "R[1]"}}, "\"[\",\"]\"", {}},
        {PARTTYPE_METHOD, Item(ITEMTYPE_INTERLOCK, "A<1"), {}, {}},
        {PARTTYPE_METHOD, Item(ITEMTYPE_INTERLOCK, "<A>"), "\"<>\"", {}},
        {PARTTYPE_METHOD, Item(ITEMTYPE_END_CONDITION, "WAIT(10),A==1"), {}, {}},
        {PARTTYPE_METHOD, Item(ITEMTYPE_ERR_CONDITION, "(A==1)"), "\"(\",\")\"", {}},
        {PARTTYPE_CONDITION, Item(CONDITION1_CELL, "$(Param.P1.VALUE)"), {}, {}},
        {PARTTYPE_CONDITION, Item(CONDITION1_CELL, "$(Param.P1.NAME)"), "\"$\",\"(\",\")\"", kConditionNote},
        {PARTTYPE_CONDITION, Item(CONDITION1_CELL, "a\\b"), "\"\\\"", {}},
        {PARTTYPE_CONDITION, Item(RESULT1, "a\\b"), {}, {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.item.values.join('|').toStdString() + " part " + std::to_string(entry.dwPartType));
        CRuleProfile profile;
        TargetElem(profile, entry.dwPartType, {entry.item});
        const CCheckMessageArray messages = Check(profile);
        QStringList found;
        for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
            if (message.nMessageId == 40010)
                found.append(message.vecArgs.empty() ? QString() : message.vecArgs.front());
        }
        EXPECT_EQ(found, entry.strMarked.isEmpty() ? QStringList() : QStringList{entry.strMarked})
            << Dump(m_arrLast);
        if (!entry.strMarked.isEmpty()) {
            const _ST_KVD_CHECK_MESSAGE& message = *std::find_if(
                messages.begin(), messages.end(), [](const auto& m) { return m.nMessageId == 40010; });
            ASSERT_EQ(message.vecArgs.size(), 2u);
            EXPECT_EQ(message.vecArgs[1], entry.strNote);
        }
    }

    CRuleProfile profile;
    TargetElem(profile, PARTTYPE_BLOCK_PARAMETER, {Item(ITEMTYPE_DEFAULT, "1(")});
    EXPECT_EQ(Summary(Check(profile), {40010}),
              QStringList({"40010 1 7 **Error** Block1 section, Target part, [No2, DEFAULT item]: The value is "
                           "invalid. \"(\" cannot be used. "}));
}

TEST_F(SyntaxRulesTest, BracketsComeInPairs)
{
    struct {
        quint32 dwPartType;
        ST_ITEM_DEF item;
        bool bFails;
    } const cases[] = {
        {PARTTYPE_COMM_IF_INPUT, Item(ITEMTYPE_RANGE, "(1,2]"), false},
        {PARTTYPE_COMM_IF_INPUT, Item(ITEMTYPE_RANGE, "(1,2"), true},
        {PARTTYPE_COMM_IF_INPUT, Item(ITEMTYPE_RANGE, "1,2)"), true},
        {PARTTYPE_MESSAGE, Item(ITEMTYPE_RESPONSE_TYPE, "$(A)"), false},
        {PARTTYPE_MESSAGE, Item(ITEMTYPE_RESPONSE_TYPE, "$()"), true},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_UI_ATTRIBUTE, "<1>"), false},
        {PARTTYPE_BLOCK_PARAMETER, Item(ITEMTYPE_UI_ATTRIBUTE, "<1"), true},
        {PARTTYPE_COMM_IF_INPUT, {ITEMTYPE_RANGE, {"[1,2]", "(3,4"}}, true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.item.values.join('|').toStdString());
        CRuleProfile profile;
        TargetElem(profile, entry.dwPartType, {entry.item});
        const QList<qint32> expected = entry.bFails ? QList<qint32>{40021} : QList<qint32>();
        EXPECT_EQ(Ids(Check(profile), {40010, 40021}), expected) << Dump(m_arrLast);
    }
}

TEST_F(SyntaxRulesTest, RangesInBrackets)
{
    struct {
        QStringList values;
        qint32 nExpected;  // 0: accepted
    } const cases[] = {
        {{"(1,2)"}, 0},
        {{"(1, 2)"}, 40023},
        {{"(1 ,2)"}, 40023},
        {{"(1,2,3)"}, 40022},
        {{"(5,1)"}, 40024},
        {{"(0x10,16)"}, 0},
        {{"(a,2)"}, 40023},
        {{"(2.5,1.5)"}, 40024},
        {{"(1.5,0x2)"}, 0},
        {{"(1.5x,2)"}, 40023},
        // A leading zero reads octal.
        {{"(011,9)"}, 0},
        {{"(012,9)"}, 40024},
        {{"[0,$(P1.VALUE)]"}, 0},
        {{"2", "(5,1)"}, 40024},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.values.join('|').toStdString());
        CRuleProfile profile;
        TargetElem(profile, PARTTYPE_BLOCK_PARAMETER, {{ITEMTYPE_RANGE, entry.values}});
        const QList<qint32> expected = entry.nExpected ? QList<qint32>{entry.nExpected} : QList<qint32>();
        EXPECT_EQ(Ids(Check(profile), {40022, 40023, 40024}), expected) << Dump(m_arrLast);
    }
}

TEST_F(SyntaxRulesTest, MacroValuesAreEnclosedGroups)
{
    struct {
        QString strValue;
        qint32 nExpected;
    } const cases[] = {
        {"<1><2>", 0},
        {"x<1>", 40025},
        {"<1>x", 40025},
        // Where a column shows the item, the brackets are judged first.
        {"<1<2>", 40021},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.strValue.toStdString());
        CRuleProfile profile;
        profile.Elem(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Par", PARTTYPE_COMM_IF_PARAMETER),
                     {"M1", {Item(ITEMTYPE_UI_ATTRIBUTE, entry.strValue)}});
        const QList<qint32> expected = entry.nExpected ? QList<qint32>{entry.nExpected} : QList<qint32>();
        EXPECT_EQ(Ids(Check(profile), {40021, 40025, 40026}), expected) << Dump(m_arrLast);
    }
}

TEST_F(SyntaxRulesTest, MacroValuesAreJudgedAsRenderedForEachTarget)
{
    CRuleProfile profile;
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Prm", PARTTYPE_COMM_IF_PARAMETER),
                  {
                      {"C1", {Item(ITEMTYPE_NAME, "c1"), Item(ITEMTYPE_ASSIGN, "<a>b")}},
                      // Refers to itself: rendering it must come to an end.
                      {"C2", {Item(ITEMTYPE_NAME, "c2"), Item(ITEMTYPE_ASSIGN, "<$(ASSIGN)>")}},
                      {"C3", {Item(ITEMTYPE_NAME, "c3"), Item(ITEMTYPE_ASSIGN, "D100")}},
                  });
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Meth", PARTTYPE_METHOD),
                  {
                      {"M1", {Item(ITEMTYPE_TARGET, "Prm.C1"), Item(ITEMTYPE_WRITE_DATA, "<$(ASSIGN)>")}},
                      {"M2", {Item(ITEMTYPE_TARGET, "Prm.C2"), Item(ITEMTYPE_WRITE_DATA, "<$(ASSIGN)>")}},
                      {"M3", {Item(ITEMTYPE_TARGET, "Prm.C3"), Item(ITEMTYPE_WRITE_DATA, "<$(ASSIGN)>")}},
                  });
    const QString tail = "Use of \"<\" \">\" is not correct. When \"<\" \">\" is used, all values must be enclosed by "
                         "\"<\" \">\".";
    EXPECT_EQ(Summary(Check(profile), {40025, 40026}),
              QStringList({
                  "40025 0 13 **Error** Comm1 section, Prm part, [No1, ASSIGN item]: " + tail,
                  "40025 0 24 **Error** Comm1 section, Meth part, [No1, WRITE_DATA item]: " + tail,
              })) << Dump(m_arrLast);
}

// A method whose TARGET is every member of a part ("Prm.*") renders its
// value for each member where the value names a keyword of its target,
// itself or through an item it refers to, and only once where it names
// none, that text being the same for every member. Either way the verdict
// is what judging the value member by member gives: the message of the
// first member whose rendering fails, whichever member that is. Here the
// members' ASSIGNs render a group inside a group (C2, 40026), a text
// outside the groups (C4, 40025) or a sound group (C1).
TEST_F(SyntaxRulesTest, AValueOverAnAsteriskTargetIsJudgedAsMemberByMember)
{
    const QHash<QString, QString> assigns{{"C1", "D100"}, {"C2", "a<b"}, {"C4", "a>b"}};
    // The method's messages of the rule on its value, with Prm holding the
    // members in this order.
    const auto methodSays = [&](const QStringList& members, const QString& target, const QString& value) {
        CRuleProfile profile;
        CMSF_Profile_PartInfo* pPrm = profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Prm", PARTTYPE_COMM_IF_PARAMETER);
        for (const QString& member : members)
            profile.Elem(pPrm, {member, {Item(ITEMTYPE_NAME, member.toLower()), Item(ITEMTYPE_ASSIGN, assigns[member])}});
        profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Other", PARTTYPE_COMM_IF_PARAMETER),
                      {{"X", {Item(ITEMTYPE_NAME, "x"), Item(ITEMTYPE_ASSIGN, "a<b")}},
                       {"Y", {Item(ITEMTYPE_NAME, "y"), Item(ITEMTYPE_ASSIGN, "D100")}}});
        profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Meth", PARTTYPE_METHOD),
                      {
                          {"M1", {Item(ITEMTYPE_TARGET, target), Item(ITEMTYPE_WRITE_DATA, value)}},
                          // Names its target's ASSIGN: a value that refers to
                          // it renders it for the referrer's own target.
                          {"M2", {Item(ITEMTYPE_TARGET, "Other.Y"), Item(ITEMTYPE_WRITE_DATA, "<$(ASSIGN)>")}},
                      });
        QStringList said;
        for (const _ST_KVD_CHECK_MESSAGE& message : Check(profile)) {
            if (message.strPart == QLatin1String("Meth") && message.nRow == 0
                && (message.nMessageId == 40025 || message.nMessageId == 40026))
                said.append(QString::number(message.nMessageId));
        }
        return said;
    };
    const struct {
        const char* value;
        QStringList members;
        QStringList expected;
    } cases[] = {
        // Names its target's keyword: each member renders its own ASSIGN.
        {"<$(ASSIGN)>", {"C1", "C2", "C4"}, {"40026"}},
        {"<$(ASSIGN)>", {"C1", "C4", "C2"}, {"40025"}},
        {"<$(ASSIGN)>", {"C1"}, {}},
        // The same through the item it refers to.
        {"<$(Meth.M2.WRITE_DATA)>", {"C1", "C2"}, {"40026"}},
        // Names none: the same text for every member.
        {"<$(Other.X.ASSIGN)>", {"C1", "C4"}, {"40026"}},
        {"<$(Other.Y.ASSIGN)>", {"C2", "C4"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " over " + c.members.join(u',').toStdString());
        const QString value = QString::fromLatin1(c.value);
        const QStringList said = methodSays(c.members, QStringLiteral("Prm.*"), value);
        EXPECT_EQ(said, c.expected) << Dump(m_arrLast);
        // Member by member: the first member whose own method fails.
        QStringList first;
        for (const QString& member : c.members) {
            first = methodSays(c.members, QStringLiteral("Prm.") + member, value);
            if (!first.isEmpty())
                break;
        }
        EXPECT_EQ(said, first);
    }
}

// A rendered value may put a group inside a group, where the value as
// written does not: a target's ASSIGN "a<b" (itself refused for its
// brackets) rendered into "<$(ASSIGN)>" reads "<a<b>".
TEST_F(SyntaxRulesTest, AGroupInsideAGroupOfARenderedValue)
{
    CRuleProfile profile;
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Prm", PARTTYPE_COMM_IF_PARAMETER),
                  {{"C1", {Item(ITEMTYPE_NAME, "c1"), Item(ITEMTYPE_ASSIGN, "a<b")}}});
    profile.Elems(profile.Part("Comm1", SECTIONTYPE_COMM_IF, "Meth", PARTTYPE_METHOD),
                  {{"M1", {Item(ITEMTYPE_TARGET, "Prm.C1"), Item(ITEMTYPE_WRITE_DATA, "<$(ASSIGN)>")}}});
    EXPECT_EQ(Summary(Check(profile), {40026}),
              QStringList({"40026 0 24 **Error** Comm1 section, Meth part, [No1, WRITE_DATA item]: Use of \"<\" \">\" "
                           "is not correct. \"<\" \">\" cannot be used within \"<\" \">\"."}))
        << Dump(m_arrLast);
}

}  // namespace

// What the parameter dialog decides when it opens, without a window: the
// error-code map, the layout message, the width list, and the outcome of
// OpenParamRows for the profiles a user may bring.

#include "paraminfo/ParamOpening.h"
#include "paraminfo/ParamWriting.h"

#include "ParamTestSupport.h"
#include "platform/CheckedIndex.h"
#include "platform/Message.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace param_test;

namespace {

// Opens the profile's parameter rows: the outcome, the fault below the
// layout message, and the profile left as it was.
void ExpectRefusal(CParamProfile& p, int nOutcome, const QString& fault)
{
    // The dump is taken after the caller has made its edit and before the opening, so the last
    // check here compares the whole profile across OpenParamRows alone. Taken any later, it would
    // already hold whatever the opening had changed.
    const QByteArray before = ProfileDump(&p.profile);
    CParamRowSet rows;
    // This has to be the type code the profile was generated under. RefusalsLeaveTheProfileAsItWas
    // shows that information generated under 19 and opened under 16 is refused as unreadable, and
    // that refusal would take the place of the one a caller of this helper wants to see.
    rows.m_dwTypeCode = 16;
    const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
    EXPECT_EQ(opening.nOutcome, nOutcome);
    // The whole text is compared, not just its start: the layout message, one blank line, then the
    // fault. A caller therefore passes the fault alone. As std::string, a mismatch is printed by
    // the test library as readable text.
    EXPECT_EQ(opening.strMessage.toStdString(), (BuildLayoutMessage() + "\n\n" + fault).toStdString());
    EXPECT_EQ(ProfileDump(&p.profile), before);
}

// Text fetches a string resource by its number, so an expected message can be put together from
// the same resources the dialog uses and a test does not break when a text is reworded.
class ParamOpening : public CProgramTextsTest
{
protected:
    static QString Text(unsigned id) { return LoadResourceString(id); }
};

}  // namespace

// Checks that filling the map only adds keys that are not there yet. It does so three times: with
// a pair entered beforehand, with a second fill on top of the first, and with a value changed
// between two fills.
TEST_F(ParamOpening, ErrorCodeMapKeepsWhatTheProgramEnteredFirst)
{
    // The getter hands out a reference, and FillParamErrorCodeMap works on the same map, so what
    // is done here outlives this test. It is emptied first to get a known start, since the count
    // below would be off if pairs were left in it.
    std::map<int, int>& map = GetParamErrorCodeMap();
    map.clear();
    // The program's start-up enters its own pair before any dialog exists.
    map.insert({66, 63560});
    FillParamErrorCodeMap();
    // The count includes the pair entered by hand above: one entry was there, 22 are there now, so
    // the fill added 21 keys. Whoever adds a code to the fill has to raise this number.
    EXPECT_EQ(map.size(), 22u);
    // Key 66 still has the value inserted before the fill. Were the fill to run before the
    // program's own pair is entered, an insert of that pair could no longer replace what the key
    // holds by then.
    EXPECT_EQ(map.at(66), 63560);
    EXPECT_EQ(map.at(11), 63125);
    EXPECT_EQ(map.at(27), 63335);
    EXPECT_EQ(map.at(57), 63226);
    // A copy, not a reference: with a reference the comparison after the second fill would compare
    // the map with itself and could not fail.
    const std::map<int, int> first = map;
    FillParamErrorCodeMap();
    EXPECT_EQ(map, first);
    // A pair already there is never replaced.
    map[11] = 1;
    // Key 11 held 63125 after the first fill and holds 1 now. A fill that assigned its values
    // would bring 63125 back; the 1 that is expected shows that it leaves a present key alone.
    FillParamErrorCodeMap();
    EXPECT_EQ(map.at(11), 1);
    // The map is emptied again because it is shared beyond this test, and the made-up value under
    // 11 would otherwise reach whoever looks a code up next.
    map.clear();
}

// The layout message is a heading, a blank line and five lines under it. The other tests of this
// fixture build on it, as a composed refusal starts with this text and puts its fault below it.
TEST_F(ParamOpening, LayoutMessageLinesUp)
{
    // The blank line after the heading comes from the double line break, and the fifth line ends
    // without one. That is why the tests of refusals add two line breaks themselves before the
    // fault.
    const QString expected = Text(63106) + "\n\n" + Text(63342) + "\n" + Text(63343) + "\n" + Text(63344) + "\n"
                             + Text(63345) + "\n" + Text(63346);
    // Both sides of the comparison below are built from the same resources. Were the last string
    // absent, both could lack it and still be equal, so its presence is checked on its own.
    EXPECT_FALSE(Text(63346).isEmpty());
    EXPECT_EQ(BuildLayoutMessage(), expected);
}

// Covers how a text of widths becomes a list: it is split at the separator characters, at most as
// many tokens as there are columns are taken, and a token that is no plain number takes the
// default width in its place.
TEST_F(ParamOpening, ColumnWidthsFromTheWidthList)
{
    // The cases are read for three columns with 3000 as the default. In "500,abc,1200" the middle
    // token is no number, so the result is 500, 3000, 1200 and the third width stays in its
    // column. A sign or a blank before the digits is enough to disqualify a token: "-5", "+5" and
    // " 7" give 3000 each. A short text gives a short list, which is not filled up with defaults.
    const struct {
        const char* text;
        const char* separators;
        QList<int> widths;
    } cases[] = {
        {"500,abc,1200", ",", {500, 3000, 1200}},
        {"100", ",", {100}},                                   // fewer tokens than columns
        {"1,2,3,4,5", ",", {1, 2, 3}},                         // never more than the columns
        {"10;20 30", "; ", {10, 20, 30}},                      // any separator character
        {"10,,20", ",", {10, 20}},                             // no empty tokens
        {"-5,+5, 7,99999999999", ",", {3000, 3000, 3000}},     // digits only, within range
        {"", ",", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseColumnWidths(QString::fromLatin1(c.text), QString::fromLatin1(c.separators), 3, 3000), c.widths)
            << c.text;
    // With room for eleven columns and two tokens the list has two entries, so the column count is
    // a limit and not a length. The token "x" takes 2000 here, which shows that the default comes
    // from the caller.
    EXPECT_EQ(ParseColumnWidths(QStringLiteral("1,x"), QStringLiteral(","), 11, 2000), (QList<int>{1, 2000}));
}

// Walks through the grounds on which an opening is refused and checks the whole result for them:
// outcome, message box style, message by number or by text, no rows, and an unchanged profile. The
// exact wording of the fault is left to the tests that follow.
TEST_F(ParamOpening, RefusalsLeaveTheProfileAsItWas)
{
    using Setup = std::function<void(CParamProfile&)>;
    // bBlock decides whether the profile is built with a BLOCK section at all. setup then works on
    // that profile before it is opened, and where it does not call Generate, the profile holds no
    // generated parts except those the setup itself makes.
    const struct Case {
        const char* what;
        bool bBlock;
        Setup setup;
        int nOutcome;
        unsigned nStyle;
    } cases[] = {
        {"no BLOCK section", false, [](CParamProfile&) {}, PINFO_OPEN_NO_SECTION, MB_OK},
        {"no COMM_IF section", true,
         [](CParamProfile& p) {
             // The section is taken out of the profile's array before it is deleted, so the
             // profile keeps no pointer to freed memory for the opening to follow. Clearing
             // pCommIf does the same for the test's own pointer.
             p.profile.m_arrSections.removeOne(p.pCommIf);
             delete p.pCommIf;
             p.pCommIf = nullptr;
         },
         PINFO_OPEN_NO_SECTION, MB_OK},
        {"two message-data parts", true,
         [](CParamProfile& p) {
             // Generate has already written one part of this label, so the added one makes two.
             // That the sections and all other parts are in order does not help: the count alone
             // makes the outcome incomplete.
             p.Generate();
             CParamProfile::AddPart(p.pCommIf, QStringLiteral("PInfo_Message_Data"), PARTTYPE_MESSAGE);
         },
         PINFO_OPEN_INCOMPLETE, MB_OK},
        {"message-data label on an information part", true,
         [](CParamProfile& p) { p.pInfo->m_strLabel = QStringLiteral("PInfo_Message_Data"); }, PINFO_OPEN_MISPLACED,
         MB_OK},
        {"group parts without block data", true,
         [](CParamProfile& p) {
             p.Generate();
             // The pointer is fetched before the removal, since the part can no longer be looked
             // up afterwards and still has to be deleted by hand.
             CMSF_Profile_PartInfo* pBlockData = p.pBlock->FindPart(QStringLiteral("PInfo_Block_Data"));
             p.pBlock->RemovePart(pBlockData->m_strLabel);
             delete pBlockData;
         },
         PINFO_OPEN_INCOMPLETE, MB_OK},
        {"block data alone", true,
         [](CParamProfile& p) {
             // Nothing is generated in this case, so the block-data part stands without message
             // data and without group parts. It is the reverse of the case before it, and both
             // come out as incomplete.
             CParamProfile::AddPart(p.pBlock, QStringLiteral("PInfo_Block_Data"), PARTTYPE_BLOCK_PARAMETER);
         },
         PINFO_OPEN_INCOMPLETE, MB_OK},
        {"generated under type code 19", true, [](CParamProfile& p) { p.Generate(19); }, PINFO_OPEN_UNREADABLE,
         MB_OK | MB_ICONINFORMATION},
        {"foreign element in the block data", true,
         [](CParamProfile& p) {
             p.Generate();
             // The new member carries an ordinary ACCESS item with the value the generator writes,
             // so its label is what makes it foreign to the part.
             auto* pElem = new CMSF_Profile_ElemInfo;
             pElem->m_strLabel = QStringLiteral("Foreign");
             AddTextItem(pElem, 0, ITEMTYPE_ACCESS, QStringLiteral("RW"));
             p.pBlock->FindPart(QStringLiteral("PInfo_Block_Data"))->AddElem(pElem);
         },
         PINFO_OPEN_UNREADABLE, MB_OK | MB_ICONINFORMATION},
        {"item without a value", true,
         [](CParamProfile& p) {
             p.Generate();
             // The item stays in the member and only its data is emptied. A refusal tells the two
             // apart: here it reports "no value", while an item taken out altogether is reported
             // as "no such item".
             p.pCommIf->FindPart(QStringLiteral("PInfo_Gr01_CommIf_Data"))
                 ->FindElem(QStringLiteral("PInfo_C_Gr01_01"))
                 ->FindItem(ITEMTYPE_ACCESS, 0)
                 ->m_arrData.clear();
         },
         PINFO_OPEN_UNREADABLE, MB_OK | MB_ICONINFORMATION},
    };
    for (const Case& c : cases) {
        // A new profile for each case, because the setups delete sections, parts and data that the
        // next case needs.
        CParamProfile p(c.bBlock);
        c.setup(p);
        // Taken after the setup, so that the setup's own edit is not counted as a change made by
        // the opening.
        const QByteArray before = ProjectText(&p.profile);
        CParamRowSet rows;
        rows.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
        EXPECT_EQ(opening.nOutcome, c.nOutcome) << c.what;
        // A refusal gives -1, whatever its ground. An opening that goes on gives 0, both for an
        // empty start and for information that was read, so the result alone does not tell those
        // two apart; nOutcome does.
        EXPECT_EQ(opening.nResult, -1) << c.what;
        EXPECT_EQ(opening.nStyle, c.nStyle) << c.what;
        // Two ways of carrying a message: an absent section is told by the number of a fixed
        // resource text, the other refusals by a composed text with the number 0. Code that shows
        // the message has to look at the number first.
        if (c.nOutcome == PINFO_OPEN_NO_SECTION) {
            EXPECT_EQ(opening.nMessageId, 63107u) << c.what;
        } else {
            EXPECT_EQ(opening.nMessageId, 0u) << c.what;
            EXPECT_TRUE(opening.strMessage.startsWith(BuildLayoutMessage() + "\n\n")) << c.what;
        }
        // A fault may lie deep in the profile, as with the item without a value, yet no row read
        // before it is left in the set.
        EXPECT_TRUE(rows.m_arrRows.isEmpty()) << c.what;
        EXPECT_EQ(ProjectText(&p.profile), before) << c.what;
    }
}

// A refusal names, below the layout, the first place of the profile that
// leaves the form: the part, the member and the item, or what is missing,
// or how many of each part there are.
TEST_F(ParamOpening, ARefusalNamesWhereTheInformationLeavesTheForm)
{
    // Puts the plain quotes around a name that the fault texts carry. Item types, counts and
    // phrases such as "no value" are passed without them.
    const auto quoted = [](const char* text) { return QLatin1Char('"') + QLatin1String(text) + QLatin1Char('"'); };
    // Looks the group part up in the profile it is given. Call it only after Generate, which
    // writes the part; its result is used without a check.
    const auto group = [](CParamProfile& p) { return p.pCommIf->FindPart(QStringLiteral("PInfo_Gr01_CommIf_Data")); };
    // The values handed to FormatResourceMessage follow the text they fill: 63367 takes part,
    // member, item, what was found and what was expected; 63368 takes part, member and the label
    // forms allowed; 63369 takes the part and the member it lacks; 63372 takes counts of parts.
    const struct {
        const char* what;
        std::function<void(CParamProfile&)> setup;
        QString fault;
    } cases[] = {
        {"foreign member in the block data",
         [](CParamProfile& p) {
             p.Generate();
             auto* pElem = new CMSF_Profile_ElemInfo;
             pElem->m_strLabel = QStringLiteral("Foreign");
             AddTextItem(pElem, 0, ITEMTYPE_ACCESS, QStringLiteral("RW"));
             p.pBlock->FindPart(QStringLiteral("PInfo_Block_Data"))->AddElem(pElem);
         },
         FormatResourceMessage({quoted("PInfo_Block_Data"), quoted("Foreign"),
                                "a label PInfo_B_GrNN_NN or PInfo_St_PNN_NN"},
                               63368)},
        {"an item without a value",
         [&](CParamProfile& p) {
             p.Generate();
             group(p)->FindElem(QStringLiteral("PInfo_C_Gr01_01"))->FindItem(ITEMTYPE_ACCESS, 0)->m_arrData.clear();
         },
         FormatResourceMessage(
             {quoted("PInfo_Gr01_CommIf_Data"), quoted("PInfo_C_Gr01_01"), "ACCESS", "no value", "a value"}, 63367)},
        {"an access the generator does not write",
         [&](CParamProfile& p) {
             p.Generate();
             // "RO" is a value with a meaning of its own, but the generator writes "RW", and
             // reading accepts just that. The fault shows both, found first.
             group(p)->FindElem(QStringLiteral("PInfo_C_Gr01_01"))->FindItem(ITEMTYPE_ACCESS, 0)->SetValueText("RO");
         },
         FormatResourceMessage(
             {quoted("PInfo_Gr01_CommIf_Data"), quoted("PInfo_C_Gr01_01"), "ACCESS", quoted("RO"), quoted("RW")},
             63367)},
        {"a read command without its comment",
         [](CParamProfile& p) {
             p.Generate();
             CMSF_Profile_ElemInfo* pRead =
                 p.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data"))->FindElem(QStringLiteral("QORDRead_PInfo"));
             CMSF_Profile_ItemInfo* pComment = pRead->FindItem(ITEMTYPE_COMMENT, 0);
             // Out of the array first and deleted after, as the member would otherwise keep a
             // pointer to a freed item. The comment the fault expects is loaded from resource
             // 63117, not spelled out here.
             pRead->m_arrItems.removeOne(pComment);
             delete pComment;
         },
         FormatResourceMessage({quoted("PInfo_Message_Data"), quoted("QORDRead_PInfo"), "COMMENT", "no such item",
                                QuotedText(LoadResourceString(63117))},
                               63367)},
        {"the write command gone",
         [](CParamProfile& p) {
             p.Generate();
             // Renaming leaves as many members as before. The reading looks for the write command
             // by its label, so the refusal names the label it failed to find and not "Renamed".
             p.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data"))
                 ->FindElem(QStringLiteral("QORDWrite_PInfo"))
                 ->m_strLabel = QStringLiteral("Renamed");
         },
         FormatResourceMessage({quoted("PInfo_Message_Data"), quoted("QORDWrite_PInfo")}, 63369)},
        {"a generated name on an information part",
         [](CParamProfile& p) { p.pInfo->m_strLabel = QStringLiteral("PInfo_Message_Data"); },
         FormatResourceMessage({quoted("PInfo_Message_Data"), "COMM_IF_INFO", "MESSAGE"}, 63371)},
        {"block data alone",
         [](CParamProfile& p) {
             // The one part made here is the 1 in the counts "0", "1", "0"; the two zeros are the
             // kinds of part that go with it and are not there.
             CParamProfile::AddPart(p.pBlock, QStringLiteral("PInfo_Block_Data"), PARTTYPE_BLOCK_PARAMETER);
         },
         FormatResourceMessage({"0", "1", "0"}, 63372)},
    };
    for (const auto& c : cases) {
        // Adds the name of the case to a failure reported below it in the loop, including one from
        // a helper function, so the checks need not pass it on themselves.
        SCOPED_TRACE(c.what);
        CParamProfile p(true);
        c.setup(p);
        CParamRowSet rows;
        rows.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
        EXPECT_EQ(opening.nResult, -1);
        EXPECT_EQ(opening.strMessage, BuildLayoutMessage() + "\n\n" + c.fault);
    }
}

// Regenerating writes each generated member anew from the rows: an item the
// rows do not hold refuses the opening, naming the first such item, and
// leaves the profile as it was; an item they hold comes back through OK.
TEST_F(ParamOpening, AnItemTheRowsDoNotHoldRefusesTheOpening)
{
    // What the refusal gives as expected when the generation writes no item of that type into that
    // member.
    const char* const kNone = "no such item";
    // ADD puts a new item into the member, even beside one of the same type. SECOND_VALUE adds a
    // value to the item that is there. SET replaces that item's text. UPPER turns the text it has
    // into capitals, so the value of such a case is left empty.
    enum Change { ADD, SECOND_VALUE, SET, UPPER };
    // A text that reading understands is still refused unless it is spelled as writing spells it.
    // The address "0x1a" is read as 26, which OK writes as "0x0000001A", so the text would change
    // under the user. The range "[-5,5" loses its upper end in reading and would come back as
    // "[-5,]". Found and expected hold these two texts and stay null for a case that is not
    // refused.
    const struct {
        const char* what;
        const char* part;
        const char* member;
        quint32 type;
        Change change;
        const char* value;
        bool bRefused;
        // What the refusal says it found and expected there.
        const char* found = nullptr;
        const char* expected = nullptr;
    } cases[] = {
        {"a second NAME in a parameter", "PInfo_Block_Data", "PInfo_B_Gr01_01", ITEMTYPE_NAME, ADD, "again", true,
         "\"again\"", "one item of this type"},
        {"a TARGET in a parameter", "PInfo_Block_Data", "PInfo_B_Gr01_01", ITEMTYPE_TARGET, ADD, "t", true, "\"t\"",
         kNone},
        {"a REMARK in a parameter", "PInfo_Block_Data", "PInfo_B_Gr01_01", ITEMTYPE_REMARK, ADD, "r", true, "\"r\"",
         kNone},
        {"a LABEL2 in a parameter", "PInfo_Block_Data", "PInfo_B_Gr01_01", ITEMTYPE_LABEL2, ADD, "l", true, "\"l\"",
         kNone},
        {"a UI_ATTRIBUTE in a parameter", "PInfo_Block_Data", "PInfo_B_Gr01_01", ITEMTYPE_UI_ATTRIBUTE, ADD, "u",
         true, "\"u\"", kNone},
        {"a WRITE_ORDER in a parameter", "PInfo_Block_Data", "PInfo_B_Gr01_01", ITEMTYPE_WRITE_ORDER, ADD, "1", true,
         "\"1\"", kNone},
        {"a second value of a default", "PInfo_Block_Data", "PInfo_B_Gr01_01", ITEMTYPE_DEFAULT, SECOND_VALUE, "2",
         true, "\"0x0001\", \"2\"", "one value"},
        {"an empty comment", "PInfo_Block_Data", "PInfo_B_Gr01_02", ITEMTYPE_COMMENT, ADD, "", true, "no value",
         "a text, or no item"},
        {"a REMARK in a group member", "PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_02", ITEMTYPE_REMARK, ADD, "r", true,
         "\"r\"", kNone},
        {"a group member's name unlike its parameter's", "PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_01", ITEMTYPE_NAME,
         SET, "other", true, "\"other\"",
         "\"speed\", as its copy in part \"PInfo_Block_Data\", member \"PInfo_B_Gr01_01\" says"},
        {"a comment of a group member whose parameter has none", "PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_03",
         ITEMTYPE_COMMENT, ADD, "c", true, "\"c\"",
         "no such item, as its copy in part \"PInfo_Block_Data\", member \"PInfo_B_Gr01_03\" holds none"},
        {"a REMARK in a structure member", "PInfo_Struct_P04", "PInfo_St_P04_02", ITEMTYPE_REMARK, ADD, "r", true,
         "\"r\"", kNone},
        {"a structure member's parameter with another type", "PInfo_Block_Data", "PInfo_St_P04_02",
         ITEMTYPE_DATATYPE, SET, "WORD", true, "\"WORD\"",
         "\"INT16\", as its copy in part \"PInfo_Struct_P04\", member \"PInfo_St_P04_02\" says"},
        {"a COMMENT in an enumeration entry", "PInfo_Enum_P02", "PInfo_En_P02_01", ITEMTYPE_COMMENT, ADD, "c", true,
         "\"c\"", kNone},
        {"a REMARK in the read sequence", "PInfo_Message_Data", "QORDRead_PInfo", ITEMTYPE_REMARK, ADD, "r", true,
         "\"r\"", kNone},
        {"a COMMENT in a message", "PInfo_Message_Data", "QORD_PInfo_Gr01_CommIf_Data_R", ITEMTYPE_COMMENT, ADD, "c",
         true, "\"c\"", kNone},
        {"a message's name unlike its group's", "PInfo_Message_Data", "QORD_PInfo_Gr02_CommIf_Data_W", ITEMTYPE_NAME,
         SET, "other", true, "\"other\"",
         "\"gains\", as its copy in part \"PInfo_Gr02_CommIf_Data\", member \"PInfo_C_Gr02_01\" says"},
        // Texts the reading parses come back as the generation spells them.
        {"a range with a trailing blank", "PInfo_Block_Data", "PInfo_B_Gr01_03", ITEMTYPE_RANGE, SET, "[-5,5] ", true,
         "\"[-5,5] \"", "\"[-5,5]\", as OK writes it"},
        {"a range without its bracket", "PInfo_Block_Data", "PInfo_B_Gr01_03", ITEMTYPE_RANGE, SET, "[-5,5", true,
         "\"[-5,5\"", "\"[-5,]\", as OK writes it"},
        {"a structure member's range with a trailing blank", "PInfo_Block_Data", "PInfo_St_P04_02", ITEMTYPE_RANGE,
         ADD, "[0,9] ", true, "\"[0,9] \"", "\"[0,9]\", as OK writes it"},
        {"an address in small letters", "PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_01", ITEMTYPE_ASSIGN, SET, "0x1a",
         true, "\"0x1a\"", "\"0x0000001A\", as OK writes it"},
        {"a message's target without its wildcard", "PInfo_Message_Data", "QORD_PInfo_Gr01_CommIf_Data_R",
         ITEMTYPE_TARGET, SET, "PInfo_Gr01_CommIf_Data", true, "\"PInfo_Gr01_CommIf_Data\"",
         "\"PInfo_Gr01_CommIf_Data.*\", as OK writes it"},
        {"a request written in capitals", "PInfo_Message_Data", "QORD_PInfo_Gr02_CommIf_Data_W",
         ITEMTYPE_REQUEST_DATA, UPPER, "", true, "\"<0X1613><0X0000><0X00000020><0X0002><$(*.VALUE)>\"",
         "\"<0x1613><0x0000><0x00000020><0x0002><$(*.VALUE)>\", as OK writes it"},
        {"an automatic request written in capitals", "PInfo_Message_Data", "Auto_PInfo_Gr01_CommIf_Data_W",
         ITEMTYPE_REQUEST_DATA, UPPER, "", true, "\"<0X0000001A><0X0003><$(*.VALUE)>\"",
         "\"<0x0000001A><0x0003><$(*.VALUE)>\", as OK writes it"},
        // The dialog's OK takes no increment into a row of a type that is not numeric.
        {"an increment of a WORD parameter", "PInfo_Block_Data", "PInfo_B_Gr01_01", ITEMTYPE_MIN_INC, ADD, "1", true,
         "\"1\"", kNone},
        {"an increment of an INT16 parameter", "PInfo_Block_Data", "PInfo_B_Gr01_03", ITEMTYPE_MIN_INC, ADD, "1",
         false},
        {"a range as the generation writes it", "PInfo_Block_Data", "PInfo_B_Gr01_03", ITEMTYPE_RANGE, SET, "[-6,6]",
         false},
        {"a unit of a parameter", "PInfo_Block_Data", "PInfo_B_Gr01_01", ITEMTYPE_ENG_UNIT, ADD, "rpm", false},
        {"a range of a parameter", "PInfo_Block_Data", "PInfo_B_Gr01_01", ITEMTYPE_RANGE, ADD, "[0,9]", false},
        {"an increment of a structure member's parameter", "PInfo_Block_Data", "PInfo_St_P04_01", ITEMTYPE_MIN_INC,
         ADD, "1", false},
        {"a comment of a structure's group member", "PInfo_Gr02_CommIf_Data", "PInfo_C_Gr02_01", ITEMTYPE_COMMENT,
         ADD, "gains", false},
        {"a default of a structure member", "PInfo_Struct_P04", "PInfo_St_P04_02", ITEMTYPE_DEFAULT, ADD, "3", false},
    };
    const auto quoted = [](const char* text) { return QLatin1Char('"') + QLatin1String(text) + QLatin1Char('"'); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CParamProfile p(true);
        p.Generate();
        // Looks in the COMM_IF section first and in the BLOCK section after it, so a case need not
        // say where its part is. It is a function and not a pointer because it is called again
        // after the writing, when the earlier part may have been replaced.
        const auto part = [&p, &c] {
            CMSF_Profile_PartInfo* pPart = p.pCommIf->FindPart(QLatin1String(c.part));
            return pPart ? pPart : p.pBlock->FindPart(QLatin1String(c.part));
        };
        // Asserted, not merely expected: the next line goes through the pointer, so a misspelt
        // label in the table has to end the test here.
        ASSERT_NE(part(), nullptr);
        CMSF_Profile_ElemInfo* pElem = part()->FindElem(QLatin1String(c.member));
        ASSERT_NE(pElem, nullptr);
        const QString value = QString::fromLatin1(c.value);
        if (c.change == ADD) {
            auto* pItem = new CMSF_Profile_ItemInfo(c.type);
            // The value is added even when it is empty. The case "an empty comment" thus has a
            // COMMENT item whose text is empty, which the refusal reports as "no value".
            pItem->AddData(0, value);
            pElem->AddItem(pItem);
        } else if (c.change == SECOND_VALUE) {
            // The first value stays in front: a default of "0x0001" becomes "0x0001", "2", and the
            // refusal lists both in that order.
            pElem->FindItem(c.type, 0)->AddData(0, value);
        } else if (c.change == UPPER) {
            CMSF_Profile_ItemInfo* pItem = pElem->FindItem(c.type, 0);
            // Capitals reach the x of the prefix as well, so "<0x1613>" becomes "<0X1613>". The
            // number is the same, the spelling is not the one OK writes, and that is enough for a
            // refusal.
            pItem->m_arrData.first().strText = pItem->GetValueText().toUpper();
        } else {
            pElem->FindItem(c.type, 0)->SetValueText(value);
        }
        const QByteArray before = ProfileDump(&p.profile);

        CParamRowSet rows;
        rows.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
        if (c.bRefused) {
            // The information could be read, so this is neither unreadable nor incomplete: the
            // outcome says that writing the rows back would not keep what the profile holds.
            EXPECT_EQ(opening.nOutcome, PINFO_OPEN_UNKEPT);
            EXPECT_EQ(opening.nResult, -1);
            EXPECT_EQ(opening.strMessage,
                      BuildLayoutMessage() + "\n\n"
                          + FormatResourceMessage({quoted(c.part), quoted(c.member), GetItemTypeName(c.type),
                                                   QString::fromUtf8(c.found), QString::fromUtf8(c.expected)},
                                                  63384));
            EXPECT_TRUE(rows.m_arrRows.isEmpty());
            EXPECT_EQ(ProfileDump(&p.profile), before);
            // A refused case ends here, since there are no rows to write. What follows is for the
            // cases that were accepted.
            continue;
        }
        ASSERT_EQ(opening.nOutcome, PINFO_OPEN_READ);
        // The categories are gathered from the rows just read, after the opening and before the
        // writing. The other test that writes rows back keeps the same order.
        BuildCategoryList(rows);
        QString error;
        // The automatic setting found by the opening is handed on unchanged, so that the writing
        // does not turn it on or off by itself and the edited item is the only thing under test. A
        // result of 1 means written; otherwise the error text is printed.
        ASSERT_EQ(WriteParamInfo(rows, TestFrame(), 1,
                                 {opening.stAutoSetting.bChecked, opening.stAutoSetting.strHeaderType}, &error),
                  1)
            << error.toStdString();
        // Looked up again by label, because OK writes the generated members anew. The member
        // edited above may be gone by now, and pElem must not be used any more.
        CMSF_Profile_ElemInfo* pAfter = part()->FindElem(QLatin1String(c.member));
        ASSERT_NE(pAfter, nullptr);
        const CMSF_Profile_ItemInfo* pItem = pAfter->FindItem(c.type, 0);
        ASSERT_NE(pItem, nullptr);
        // The text has to be the same to the letter. "[-6,6]" was split into two limits in the row
        // and has been put together again on the way out.
        EXPECT_EQ(pItem->GetValueText(), value);
    }
}

namespace {

// Builds a member from a label and a list of item types with texts, links it to the part and adds
// it there. The items go in by the order of the list. No check is made for a label already in use,
// which the cases with a second member rely on.
CMSF_Profile_ElemInfo* AddMember(CMSF_Profile_PartInfo* pPart, const char* label,
                                 std::initializer_list<std::pair<quint32, const char*>> items)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_strLabel = QLatin1String(label);
    pElem->m_pParentPart = pPart;
    for (const auto& [dwType, text] : items)
        AddTextItem(pElem, 0, dwType, QString::fromLatin1(text));
    pPart->AddElem(pElem);
    return pElem;
}

// A part's label, type and members with their items, to tell whether OK
// left it as it was.
QStringList PartLines(CMSF_Profile_SectionInfo* pSection, const char* label)
{
    CMSF_Profile_PartInfo* pPart = pSection->FindPart(QLatin1String(label));
    // A part that is not in the section gives an empty list. The caller can therefore ask both
    // sections and join the answers without knowing which one holds the part.
    if (!pPart)
        return {};
    // The type and label of the part come first, so a part without members still gives one line
    // and is not mistaken for an absent one.
    QStringList lines{QStringLiteral("%1 %2").arg(pPart->m_dwPartType).arg(pPart->m_strLabel)};
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        lines << pElem->m_strLabel;
        // The items follow their member's label in the order they are stored, set in by a blank. A
        // changed order, an item more or less, or another text each show up as a difference
        // between two lists.
        for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems)
            lines << QStringLiteral(" %1 %2").arg(pItem->m_dwItemType).arg(pItem->GetValueText());
    }
    return lines;
}

// A sequence as a user might write it. Its MESSAGE_TYPE "PARAMETER" makes it one that OK would
// clear away, and its RELATED_MESSAGE draws MyMsg along. At namespace scope the array behind the
// list lives as long as the list itself, so it can be handed to AddMember from a test.
const std::initializer_list<std::pair<quint32, const char*>> kMyRead = {
    {ITEMTYPE_NAME, "My read"},
    {ITEMTYPE_TARGET, "SEQ_TARGET"},
    {ITEMTYPE_MESSAGE_TYPE, "PARAMETER"},
    {ITEMTYPE_RELATED_MESSAGE, "<SEQ MyMsg>"},
};
// The message MyRead names. Its own type is not "PARAMETER", so it is at risk only through a
// sequence that names it.
const std::initializer_list<std::pair<quint32, const char*>> kMyMsg = {
    {ITEMTYPE_NAME, "My message"},
    {ITEMTYPE_TARGET, "MyGroup.*"},
    {ITEMTYPE_MESSAGE_TYPE, "OTHER"},
};

}  // namespace

// OK removes the earlier command sequences with their messages, the group,
// structure and block-data parts and the enumeration parts of the names it
// writes. Whatever of that the rows do not write back refuses the opening,
// naming the first such member or part; what OK leaves alone stays as it is.
TEST_F(ParamOpening, AMemberOrPartOkWouldRemoveRefusesTheOpening)
{
    // The three texts are what the refusal says it found and expected for a member of the message
    // part: the sequence itself, a message such a sequence names, and the rule both of them break.
    const char* const kSequence = "a sequence of MESSAGE_TYPE \"PARAMETER\" that the editor did not write";
    const char* const kNamed = "a member that such a sequence names, or under the label of one";
    const char* const kOwnSequences = "only the editor's own sequences and the messages they name";
    const auto quoted = [](const char* text) { return QLatin1Char('"') + QLatin1String(text) + QLatin1Char('"'); };
    // A case names its fault in one of two ways. With found and expected, the text is put together
    // in the loop from 63391 or 63392. With fault, the whole text is given here, and the loop then
    // expects the outcome for something misplaced as well.
    const struct {
        const char* what;
        std::function<void(CParamProfile&)> change;
        const char* part;    // the part named, or that must stay
        const char* member;  // the member named; null: the part itself
        bool bRefused;
        QString fault = QString();  // what the refusal says, when not 63391 or 63392
        // What 63391 and 63392 say they found and expected.
        const char* found = nullptr;
        const char* expected = nullptr;
    } cases[] = {
        {"the user's parameter sequence and the message it names",
         [](CParamProfile& p) {
             CMSF_Profile_PartInfo* pMessages = p.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data"));
             // The sequence is added before the message. Both would be removed by OK, and the
             // refusal names the first of them in the part, which is MyRead.
             AddMember(pMessages, "MyRead", kMyRead);
             AddMember(pMessages, "MyMsg", kMyMsg);
         },
         "PInfo_Message_Data", "MyRead", true, {}, kSequence, kOwnSequences},
        {"the message before the sequence that names it",
         [](CParamProfile& p) {
             CMSF_Profile_PartInfo* pMessages = p.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data"));
             // The same two members the other way round. Now MyMsg stands first and is named, with
             // the text for a member that a sequence names, although the sequence is found only
             // after it.
             AddMember(pMessages, "MyMsg", kMyMsg);
             AddMember(pMessages, "MyRead", kMyRead);
         },
         "PInfo_Message_Data", "MyMsg", true, {}, kNamed, kOwnSequences},
        {"a second message under a generated label",
         [](CParamProfile& p) {
             // The label is already taken by a message the generation wrote. The new member comes
             // in at place 10, and the fault gives both places, 1 and 10, because the label alone
             // would not tell the two apart.
             AddMember(p.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data")), "QORD_PInfo_Gr01_CommIf_Data_R",
                       kMyMsg);
         },
         // The editor's finds take the first: the second is named by its
         // place, after the nine members the generation wrote.
         "PInfo_Message_Data", "QORD_PInfo_Gr01_CommIf_Data_R", true,
         FormatResourceMessage({quoted("PInfo_Message_Data"), quoted("QORD_PInfo_Gr01_CommIf_Data_R"), "1",
                                quoted("QORD_PInfo_Gr01_CommIf_Data_R"), "10"},
                               IDS_PINFO_SECOND_MEMBER)},
        {"a second block member under a generated label in other letters",
         [](CParamProfile& p) {
             // Labels are compared without regard to capitals here: "pinfo_b_gr01_02" counts as a
             // second PInfo_B_Gr01_02. The generated part has five members, so the new one is the
             // sixth, and the fault quotes both spellings with places 2 and 6.
             AddMember(p.pBlock->FindPart(QStringLiteral("PInfo_Block_Data")), "pinfo_b_gr01_02",
                       {{ITEMTYPE_NAME, "mode"}, {ITEMTYPE_DATATYPE, "UINT16"}, {ITEMTYPE_ACCESS, "RW"}});
         },
         "PInfo_Block_Data", "pinfo_b_gr01_02", true,
         FormatResourceMessage({quoted("PInfo_Block_Data"), quoted("PInfo_B_Gr01_02"), "2",
                                quoted("pinfo_b_gr01_02"), "6"},
                               IDS_PINFO_SECOND_MEMBER)},
        {"a group part that no message targets",
         [](CParamProfile& p) {
             // Groups 1 and 2 are the generated ones. The label of this part fits the editor's
             // pattern, but as no message targets it no row is read from it, and OK would remove
             // it without writing it again.
             AddMember(CParamProfile::AddPart(p.pCommIf, QStringLiteral("PInfo_Gr03_CommIf_Data"),
                                              PARTTYPE_COMM_IF_PARAMETER),
                       "PInfo_C_Gr03_01", {{ITEMTYPE_NAME, "spare"}});
         },
         "PInfo_Gr03_CommIf_Data", nullptr, true, {}, "a group part that no message of the editor targets",
         "only the group parts its messages target"},
        {"a second group part under a generated label",
         [](CParamProfile& p) {
             // Label and type are both those of the generated part, so a lookup by label would
             // give just one of the two. The refusal treats this as a misplaced part and not as
             // something the rows do not hold.
             AddMember(CParamProfile::AddPart(p.pCommIf, QStringLiteral("PInfo_Gr01_CommIf_Data"),
                                              PARTTYPE_COMM_IF_PARAMETER),
                       "PInfo_C_Gr01_01", {{ITEMTYPE_NAME, "speed"}, {ITEMTYPE_REMARK, "unverified"}});
         },
         "PInfo_Gr01_CommIf_Data", nullptr, true,
         FormatResourceMessage({"\"CommIf\"", "\"PInfo_Gr01_CommIf_Data\"", "COMM_IF_PARAMETER",
                                "\"PInfo_Gr01_CommIf_Data\"", "COMM_IF_PARAMETER", "COMM_IF_PARAMETER",
                                "\"PInfo_Gr01_CommIf_Data\""},
                               63385)},
        {"a structure part that no row uses",
         [](CParamProfile& p) {
             // The part needs no members: that no row's data type names it is enough for the
             // refusal.
             CParamProfile::AddPart(p.pCommIf, QStringLiteral("PInfo_Struct_P09"), PARTTYPE_STRUCT);
         },
         "PInfo_Struct_P09", nullptr, true, {}, "a structure part that no row's DATATYPE names",
         "only the structure parts of its rows"},
        {"an enumeration part that no row uses",
         [](CParamProfile& p) {
             AddMember(CParamProfile::AddPart(p.pBlock, QStringLiteral("PInfo_Enum_P09"), PARTTYPE_ENUM),
                       "PInfo_En_P09_01", {{ITEMTYPE_NAME, "off"}, {ITEMTYPE_CODE, "0"}});
         },
         "PInfo_Enum_P09", nullptr, true, {}, "an enumeration part that no row's RANGE names",
         "only the enumeration parts of its rows"},
        {"a block-data member that no group member names",
         [](CParamProfile& p) {
             // The member is well formed and its label fits the pattern. It is refused because
             // rows are reached through the REF of a group member or through a structure, and
             // neither leads to number 09.
             AddMember(p.pBlock->FindPart(QStringLiteral("PInfo_Block_Data")), "PInfo_B_Gr01_09",
                       {{ITEMTYPE_NAME, "spare"}, {ITEMTYPE_DATATYPE, "WORD"}, {ITEMTYPE_ACCESS, "RW"}});
         },
         "PInfo_Block_Data", "PInfo_B_Gr01_09", true, {},
         "a member that no group member's REF and no structure member leads to",
         "only the members that its rows are read from"},
        {"the user's message that no sequence names",
         [](CParamProfile& p) {
             // The two members of the first cases again, but here the sequence sits in a message
             // part of the user's own and only MyMsg in the editor's part. This is accepted, and
             // neither may be touched by the writing.
             AddMember(CParamProfile::AddPart(p.pCommIf, QStringLiteral("MyMessages"), PARTTYPE_MESSAGE), "MyRead",
                       kMyRead);
             AddMember(p.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data")), "MyMsg", kMyMsg);
         },
         "MyMessages", nullptr, false},
        {"the user's group part",
         [](CParamProfile& p) {
             // The type is the one the editor's group parts have; the label is not of their
             // pattern. The label is what keeps the part out of OK's reach, as with the structure
             // part and the block part after it.
             AddMember(CParamProfile::AddPart(p.pCommIf, QStringLiteral("MyGroup"), PARTTYPE_COMM_IF_PARAMETER),
                       "Mine", {{ITEMTYPE_NAME, "mine"}});
         },
         "MyGroup", nullptr, false},
        {"the user's structure part",
         [](CParamProfile& p) {
             AddMember(CParamProfile::AddPart(p.pCommIf, QStringLiteral("MyStruct"), PARTTYPE_STRUCT), "Mine",
                       {{ITEMTYPE_NAME, "mine"}});
         },
         "MyStruct", nullptr, false},
        {"the user's block part",
         [](CParamProfile& p) {
             AddMember(CParamProfile::AddPart(p.pBlock, QStringLiteral("MyBlock"), PARTTYPE_BLOCK_PARAMETER), "Mine",
                       {{ITEMTYPE_NAME, "mine"}, {ITEMTYPE_ACCESS, "RW"}});
         },
         "MyBlock", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CParamProfile p(true);
        p.Generate();
        c.change(p);
        const QByteArray before = ProfileDump(&p.profile);

        CParamRowSet rows;
        rows.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
        if (c.bRefused) {
            // A case with a fault text of its own stands for a thing in the wrong place, such as a
            // second member or part under one label. The others stand for something the rows would
            // not keep.
            EXPECT_EQ(opening.nOutcome, c.fault.isEmpty() ? PINFO_OPEN_UNKEPT : PINFO_OPEN_MISPLACED);
            EXPECT_EQ(opening.nResult, -1);
            // A null pointer gives an empty string here, so the cases that bring their own fault
            // can leave both fields out. Their empty texts are not used below.
            const QString found = QString::fromUtf8(c.found);
            const QString expected = QString::fromUtf8(c.expected);
            // The member decides which text applies: 63391 names part and member, 63392 the part
            // alone and takes one value less.
            const QString fault =
                !c.fault.isEmpty() ? c.fault
                : c.member         ? FormatResourceMessage({quoted(c.part), quoted(c.member), found, expected}, 63391)
                                   : FormatResourceMessage({quoted(c.part), found, expected}, 63392);
            EXPECT_EQ(opening.strMessage, BuildLayoutMessage() + "\n\n" + fault);
            EXPECT_TRUE(rows.m_arrRows.isEmpty());
            EXPECT_EQ(ProfileDump(&p.profile), before);
            continue;
        }
        // Taken before the writing, for comparison after it. The part is in one of the two
        // sections, and the other adds nothing to the list.
        const QStringList kept = PartLines(p.pCommIf, c.part) + PartLines(p.pBlock, c.part);
        // Without this check a misspelt label would give two empty lists, before and after, which
        // are equal and would let the case pass without having looked at anything.
        ASSERT_FALSE(kept.isEmpty());
        // Keeps the lines that contain MyMsg. In the case that adds this member to the editor's
        // part that is its label line; in the other accepted cases the list is empty and has to
        // stay so.
        const QStringList message = PartLines(p.pCommIf, "PInfo_Message_Data").filter(QStringLiteral("MyMsg"));
        ASSERT_EQ(opening.nOutcome, PINFO_OPEN_READ);
        BuildCategoryList(rows);
        QString error;
        ASSERT_EQ(WriteParamInfo(rows, TestFrame(), 1,
                                 {opening.stAutoSetting.bChecked, opening.stAutoSetting.strHeaderType}, &error),
                  1)
            << error.toStdString();
        // The parts are looked up again by label, since the writing replaces the editor's parts in
        // the same sections. Equal lists mean the same labels, items, texts and order.
        EXPECT_EQ(PartLines(p.pCommIf, c.part) + PartLines(p.pBlock, c.part), kept);
        EXPECT_EQ(PartLines(p.pCommIf, "PInfo_Message_Data").filter(QStringLiteral("MyMsg")), message);
    }
}

// A profile with both sections but without generated parts is not refused: the dialog starts with
// blank rows to be filled in. The sections are still noted in the row set.
TEST_F(ParamOpening, WithoutGeneratedPartsStartsWithSixteenRows)
{
    CParamProfile p;
    CParamRowSet rows;
    // The one opening here that is given an owner. The checks below find it as the parent of the
    // rows' structure dialogs; the other tests pass null, as they do not look at the dialogs.
    CFixedOwnerGrid dialog;
    const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, &dialog);
    EXPECT_EQ(opening.nOutcome, PINFO_OPEN_EMPTY);
    EXPECT_EQ(opening.nResult, 0);
    // Asserted, since the loop and the call at the end of the test both rely on there being rows 0
    // to 15.
    ASSERT_EQ(rows.m_arrRows.size(), 16);
    for (qsizetype i = 0; i < rows.m_arrRows.size(); ++i) {
        const _ST_PARAM_INFO& row = rows.m_arrRows[i];
        // The data type of a blank row is one blank, not an empty text. Code that asks whether a
        // row is in use has to go through IsEmptyParamRow, which takes such a row as empty.
        EXPECT_EQ(row.strDataType, QStringLiteral(" "));
        EXPECT_TRUE(IsEmptyParamRow(row));
        // The three dialogs exist from the start, before a row has a type that would need one.
        // Asserted because the lines after it go through the pointers.
        ASSERT_TRUE(row.pRangeDlg && row.pStructDlg && row.pEnumDlg);
        EXPECT_EQ(row.pStructDlg->m_pParent, &dialog);
        // The dialogs know their row by its number. Code that inserts, removes or moves rows has
        // to keep these numbers in step with the places in the array.
        EXPECT_EQ(row.pRangeDlg->m_nOwnerRow, i);
        EXPECT_EQ(row.pEnumDlg->m_nOwnerRow, i);
    }
    EXPECT_EQ(rows.m_arrCommIfSections, CMSF_Profile_SectionArray{p.pCommIf});
    EXPECT_EQ(rows.m_arrBlockSections, CMSF_Profile_SectionArray{p.pBlock});
    // Sixteen rows have the numbers 0 to 15, so 16 is the first number past the end. It is
    // answered with an exception and does not add a row.
    EXPECT_THROW(InitParamRow(rows, 16, nullptr), CInvalidArgException);
}

// A value the user edits that changes how the generated information reads
// is named itself, with the value found, not the member that then looks out
// of place: an automatic setting that no longer reads as on beside the
// automatic-write members, a member's category apart from its group's.
TEST_F(ParamOpening, ARefusalNamesTheSettingTheUserChanged)
{
    const auto Q = [](const char* text) { return QuotedText(QString::fromUtf8(text)); };
    // Returns a setup that puts the text into the DATA item of the setting. The pointer is
    // captured by value and points to a string literal, so it is still good when the loop calls
    // the setup later.
    const auto setAuto = [](const char* text) {
        return [text](CParamProfile& p) {
            p.pInfo->FindElem(QStringLiteral("AutoSettingType"))->FindItem(ITEMTYPE_DATA, 0)->SetValueText(
                QString::fromLatin1(text));
        };
    };
    // Only the text found differs between the cases. "0x1", "0X0001" and " 0x0001" stand for the
    // same number as "0x0001", yet each of them reads as off, and the generated automatic-write
    // members would then be dropped by OK.
    const auto autoFault = [&Q](const QString& found) {
        return FormatResourceMessage(
            {Q("CommIfInfo"), Q("AutoSettingType"), "DATA", found,
             Q("0x0001") + ", with which the editor reads its automatic-write members such as "
                 + Q("Auto_PInfo_Gr01_CommIf_Data_W") + " of part " + Q("PInfo_Message_Data")
                 + "; OK would remove them"},
            IDS_PINFO_UNKEPT_ITEM);
    };
    const auto setCategory = [](const char* member, const char* text) {
        return [member, text](CParamProfile& p) {
            p.pCommIf->FindPart(QStringLiteral("PInfo_Gr01_CommIf_Data"))
                ->FindElem(QLatin1String(member))
                ->FindItem(ITEMTYPE_CATEGORY, 0)
                ->SetValueText(QString::fromLatin1(text));
        };
    };
    // Fits the cases where two of the three members still hold "Setup": the one that differs is
    // named, and the category of the other two is given as expected.
    const auto categoryFault = [&Q](const char* member, const char* found) {
        return FormatResourceMessage(
            {Q("PInfo_Gr01_CommIf_Data"), Q(member), "CATEGORY", Q(found),
             Q("Setup") + ", the category of the group's other members; OK writes a group part of its own for each "
                          "category"},
            IDS_PINFO_UNKEPT_ITEM);
    };
    const struct {
        const char* what;
        std::function<void(CParamProfile&)> change;
        QString fault;
    } cases[] = {
        {"AutoSettingType 0x1", setAuto("0x1"), autoFault(Q("0x1"))},
        {"AutoSettingType 0X0001", setAuto("0X0001"), autoFault(Q("0X0001"))},
        {"AutoSettingType with a leading blank", setAuto(" 0x0001"), autoFault(Q(" 0x0001"))},
        {"AutoSettingType off", setAuto("0x0000"), autoFault(Q("0x0000"))},
        {"AutoSettingType without its DATA",
         [](CParamProfile& p) {
             // A setting without its DATA item reads as off too, so the fault is the same as for a
             // wrong value, with "no such item" in place of the text found.
             CMSF_Profile_ElemInfo* pSetting = p.pInfo->FindElem(QStringLiteral("AutoSettingType"));
             CMSF_Profile_ItemInfo* pData = pSetting->FindItem(ITEMTYPE_DATA, 0);
             pSetting->m_arrItems.removeOne(pData);
             delete pData;
         },
         autoFault("no such item")},
        {"a category with a trailing blank", setCategory("PInfo_C_Gr01_02", "Setup "),
         categoryFault("PInfo_C_Gr01_02", "Setup ")},
        {"the first member's category changed", setCategory("PInfo_C_Gr01_01", "Tuning"),
         categoryFault("PInfo_C_Gr01_01", "Tuning")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CParamProfile p(true);
        // Generated with the default setting, which writes the automatic-write members. They are
        // what makes the edits below a refusal: GeneratedInformationIsReadWithItsAutoSetting opens
        // a profile with "0x1" once these members are taken out.
        p.Generate();
        c.change(p);
        ExpectRefusal(p, PINFO_OPEN_UNKEPT, c.fault);
    }
}

// An automatic setting turned on by hand where the editor wrote none of its
// automatic-write members is named itself; the sequence alone gone, with
// its messages still there, is named as missing.
TEST_F(ParamOpening, ARefusalNamesTheSettingTurnedOnWithoutItsMembers)
{
    const auto Q = [](const char* text) { return QuotedText(QString::fromUtf8(text)); };
    const struct {
        const char* what;
        // Handed to Generate as the setting to write: 0 leaves the automatic-write members out, 1
        // writes them.
        int bAuto;  // of the generation
        std::function<void(CParamProfile&)> change;
        QString fault;
    } cases[] = {
        {"the setting turned on", 0,
         [](CParamProfile& p) {
             // The profile was generated with the setting off. The exact text "0x0001" now makes
             // the reading look for the members, and as none of them is there, the setting is
             // taken as the thing that was changed.
             p.pInfo->FindElem(QStringLiteral("AutoSettingType"))->FindItem(ITEMTYPE_DATA, 0)->SetValueText(
                 QStringLiteral("0x0001"));
         },
         FormatResourceMessage({Q("CommIfInfo"), Q("AutoSettingType"), "DATA", Q("0x0001"),
                                "a value other than " + Q("0x0001") + ", since part " + Q("PInfo_Message_Data")
                                    + " holds none of the editor's automatic-write members such as "
                                    + Q("AutoWrite_PInfo") + ", which the editor reads with " + Q("0x0001")},
                               IDS_PINFO_FAULT_ITEM)},
        {"the automatic-write sequence taken out", 1,
         [](CParamProfile& p) {
             CMSF_Profile_PartInfo* pMessages = p.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data"));
             CMSF_Profile_ElemInfo* pSequence = pMessages->FindElem(QStringLiteral("AutoWrite_PInfo"));
             // Only the sequence goes; the two messages it names stay. They show that the setting
             // was on when the editor wrote the part, so the refusal names the sequence and not
             // the setting.
             pMessages->m_arrElems.removeOne(pSequence);
             delete pSequence;
         },
         FormatResourceMessage({Q("PInfo_Message_Data"), Q("AutoWrite_PInfo")}, IDS_PINFO_FAULT_NO_MEMBER)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CParamProfile p(true);
        p.Generate(16, c.bAuto);
        c.change(p);
        ExpectRefusal(p, PINFO_OPEN_UNREADABLE, c.fault);
    }
}

// Where the members of a group disagree on their category, the refusal
// names the member whose category differs from the one OK would write for
// the group: the one most members hold in any form, of its forms the one a
// typed cell gives (no blank at an end). Where nothing tells which of two
// categories was changed, it names a member of each, with both categories.
TEST_F(ParamOpening, ARefusalNamesTheMemberWhoseCategoryDiffersFromTheGroups)
{
    const auto Q = [](const char* text) { return QuotedText(QString::fromUtf8(text)); };
    const QString written = QStringLiteral("OK writes a group part of its own for each category");
    // For a clear result: one member is off, and the category of the group is known.
    const auto differs = [&](const char* member, const char* found, const char* group) {
        return FormatResourceMessage({Q("PInfo_Gr01_CommIf_Data"), Q(member), "CATEGORY", Q(found),
                                      Q(group) + ", the category of the group's other members; " + written},
                                     IDS_PINFO_UNKEPT_ITEM);
    };
    // For an undecided result: the first member of either form or category is named, in the order
    // of the group, and the text quotes both without saying which one is right.
    const auto tie = [&](const char* member, const char* found, const char* other, const char* otherFound) {
        return FormatResourceMessage(
            {Q("PInfo_Gr01_CommIf_Data"), Q(member), "CATEGORY", Q(found),
             Q(otherFound) + " as member " + Q(other)
                 + " holds it: as many of the group's members hold the one as the other, so either may be the one "
                   "changed; "
                 + written},
            IDS_PINFO_UNKEPT_ITEM);
    };
    // For a member that has no CATEGORY item. The expected part is passed in, since it is the
    // group's category where another member holds one and merely "a category" where none does.
    const auto without = [&](const char* member, const QString& expected) {
        return FormatResourceMessage({Q("PInfo_Gr01_CommIf_Data"), Q(member), "CATEGORY", "no such item",
                                      expected + "; " + written},
                                     IDS_PINFO_UNKEPT_ITEM);
    };
    // With "Setup ", "Setup ", "Setup" all three count for one category, and its clean form wins
    // although two members hold the other; the first member is named. With "Setup ", "Setup",
    // "Drive" the category has two of three, and the first member that differs from "Setup" is
    // again the first one, not the one with "Drive". With "Setup " and " Setup" neither form is
    // clean, so it is a tie.
    const struct {
        const char* what;
        // Of the group's members, the sample's "Setup" each; null takes the item out.
        std::vector<const char*> categories;
        QString fault;
    } cases[] = {
        {"two members, the second without a category", {"Setup", nullptr},
         without("PInfo_C_Gr01_02", Q("Setup") + ", the category of the group's other members")},
        {"three members, the first without a category, one in another form", {nullptr, "Setup ", "Setup"},
         without("PInfo_C_Gr01_01", Q("Setup") + ", the category of the group's other members")},
        {"two members, neither with a category", {nullptr, nullptr}, without("PInfo_C_Gr01_01", "a category")},
        {"two members, the first with a trailing blank", {"Setup ", "Setup"},
         differs("PInfo_C_Gr01_01", "Setup ", "Setup")},
        {"two members, the second with a leading blank", {"Setup", " Setup"},
         differs("PInfo_C_Gr01_02", " Setup", "Setup")},
        {"two members, the first with a tab", {"Set\tup", "Setup"}, differs("PInfo_C_Gr01_01", "Set\tup", "Setup")},
        {"two members, each in another form", {"Setup ", " Setup"},
         tie("PInfo_C_Gr01_01", "Setup ", "PInfo_C_Gr01_02", " Setup")},
        {"two members, two categories", {"Setup", "Tuning"},
         tie("PInfo_C_Gr01_01", "Setup", "PInfo_C_Gr01_02", "Tuning")},
        {"two members, the first renamed", {"Drive", "Setup"},
         tie("PInfo_C_Gr01_01", "Drive", "PInfo_C_Gr01_02", "Setup")},
        {"three members, two with a trailing blank", {"Setup ", "Setup ", "Setup"},
         differs("PInfo_C_Gr01_01", "Setup ", "Setup")},
        {"three members, the second renamed", {"Setup", "Drive", "Setup"},
         differs("PInfo_C_Gr01_02", "Drive", "Setup")},
        {"three members, the first with a blank, the last renamed", {"Setup ", "Setup", "Drive"},
         differs("PInfo_C_Gr01_01", "Setup ", "Setup")},
        {"three members, each another category", {"Setup", "Drive", "Tuning"},
         tie("PInfo_C_Gr01_01", "Setup", "PInfo_C_Gr01_02", "Drive")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CParamProfile p(true);
        // The sample's first group holds three rows; two keep the first two.
        p.Generate(16, 1, [&c](CParamRowSet& rows) {
            if (c.categories.size() == 2)
                rows.m_arrRows.removeAt(2);
        });
        CMSF_Profile_PartInfo* pGroup = p.pCommIf->FindPart(QStringLiteral("PInfo_Gr01_CommIf_Data"));
        ASSERT_NE(pGroup, nullptr);
        // The number of entries in the case decides how many members are edited, and by the step
        // above it is also the size of the group.
        for (qsizetype i = 0; i < qsizetype(c.categories.size()); ++i) {
            CMSF_Profile_ElemInfo* pMember =
                pGroup->FindElem(QStringLiteral("PInfo_C_Gr01_%1").arg(i + 1, 2, 10, QChar(u'0')));
            ASSERT_NE(pMember, nullptr);
            CMSF_Profile_ItemInfo* pCategory = pMember->FindItem(ITEMTYPE_CATEGORY, 0);
            // A text replaces the category, even by the same "Setup"; a null pointer takes the
            // item out. An item with an empty text would be a third state, which another test
            // covers.
            if (c.categories[i]) {
                pCategory->SetValueText(QString::fromUtf8(c.categories[i]));
            } else {
                pMember->m_arrItems.removeOne(pCategory);
                delete pCategory;
            }
        }
        ExpectRefusal(p, PINFO_OPEN_UNKEPT, c.fault);
    }
}

// OK writes the members of a group one after another from the address the
// group's messages read from, filling gaps with members of its own: an
// address edited out of that run is named at the member that bears it, not
// at the message whose request would then change.
TEST_F(ParamOpening, ARefusalNamesTheMemberWhoseAddressLeavesTheGroupsRun)
{
    const auto Q = [](const char* text) { return QuotedText(QString::fromUtf8(text)); };
    const QString written = QStringLiteral(
        "; OK writes the members of a group one after another, a gap filled with members of its own");
    // The members before the ones named here are one word long, so the expected address is that of
    // the member before plus one: from 0x0000001A it is 0x0000001B. beforeAt is the address the
    // profile holds for that member.
    const auto after = [&](const char* group, const char* member, const char* found, const char* expected,
                           const char* before, const char* beforeAt) {
        return FormatResourceMessage({Q(group), Q(member), "ASSIGN", Q(found),
                                      Q(expected) + ", where member " + Q(before) + " before it ends (1 word(s) from "
                                          + Q(beforeAt) + ")" + written},
                                     IDS_PINFO_UNKEPT_ITEM);
    };
    // The first member has no member before it to count from. Its address is held against the one
    // in the group's messages, which the edit did not touch, and that address is quoted twice in
    // the text.
    const auto first = [&](const char* group, const char* member, const char* found, const char* expected) {
        return FormatResourceMessage({Q(group), Q(member), "ASSIGN", Q(found),
                                      Q(expected) + ", the address the group's messages read from, " + Q(expected)
                                          + written},
                                     IDS_PINFO_UNKEPT_ITEM);
    };
    // Where two members are moved, to 0x0000001C and 0x0000001D, the first one out of the run is
    // named. The second follows it without a gap and is not mentioned.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> assigns;  // member of group 1 or 2, its new ASSIGN
        QString fault;
    } cases[] = {
        {"the second member on the first's address", {{"PInfo_C_Gr01_02", "0x0000001A"}},
         after("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_02", "0x0000001A", "0x0000001B", "PInfo_C_Gr01_01",
               "0x0000001A")},
        {"the last member one word on", {{"PInfo_C_Gr01_03", "0x0000001D"}},
         after("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_03", "0x0000001D", "0x0000001C", "PInfo_C_Gr01_02",
               "0x0000001B")},
        {"the two later members one word on", {{"PInfo_C_Gr01_02", "0x0000001C"}, {"PInfo_C_Gr01_03", "0x0000001D"}},
         after("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_02", "0x0000001C", "0x0000001B", "PInfo_C_Gr01_01",
               "0x0000001A")},
        {"the first member one word before", {{"PInfo_C_Gr01_01", "0x00000019"}},
         first("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_01", "0x00000019", "0x0000001A")},
        {"the member alone in its group elsewhere", {{"PInfo_C_Gr02_01", "0x00000030"}},
         first("PInfo_Gr02_CommIf_Data", "PInfo_C_Gr02_01", "0x00000030", "0x00000020")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CParamProfile p(true);
        p.Generate();
        for (const auto& [member, assign] : c.assigns) {
            const QString label = QString::fromLatin1(member);
            // The two characters from index 10 of a label such as PInfo_C_Gr02_01 are the number
            // of its group, here "02", which leads to the part PInfo_Gr02_CommIf_Data. A label of
            // another form would not work here.
            CMSF_Profile_PartInfo* pGroup =
                p.pCommIf->FindPart(QStringLiteral("PInfo_Gr%1_CommIf_Data").arg(label.mid(10, 2)));
            ASSERT_NE(pGroup, nullptr);
            pGroup->FindElem(label)->FindItem(ITEMTYPE_ASSIGN, 0)->SetValueText(QString::fromLatin1(assign));
        }
        ExpectRefusal(p, PINFO_OPEN_UNKEPT, c.fault);
    }
}

// A group member moved out of the order OK writes is named itself, where
// the others still stand in their order; where nothing tells which of two
// moved (a swap), the one found after a member numbered higher.
TEST_F(ParamOpening, ARefusalNamesTheGroupMemberMovedOutOfOrder)
{
    const auto Q = [](const char* text) { return QuotedText(QString::fromUtf8(text)); };
    // In 3, 1, 2 the members 1 and 2 are still in order without 3, so 3 is named: found at place
    // 1, written at 3. In 2, 1, 3 either of the first two could have been moved. Member 1 comes
    // after a higher number, so it is named, found at 2 and written at 1.
    const struct {
        const char* what;
        std::vector<int> order;  // the group's three members, by number
        const char* member;
        int nFound;
        int nWritten;
    } cases[] = {
        {"the last moved to the front", {3, 1, 2}, "PInfo_C_Gr01_03", 1, 3},
        {"the first moved to the end", {2, 3, 1}, "PInfo_C_Gr01_01", 3, 1},
        {"the middle moved to the front", {2, 1, 3}, "PInfo_C_Gr01_01", 2, 1},
        {"the middle moved to the end", {1, 3, 2}, "PInfo_C_Gr01_02", 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CParamProfile p(true);
        p.Generate();
        CMSF_Profile_PartInfo* pGroup = p.pCommIf->FindPart(QStringLiteral("PInfo_Gr01_CommIf_Data"));
        ASSERT_NE(pGroup, nullptr);
        // The order below has three entries, and the loop reads and writes three places.
        ASSERT_EQ(pGroup->m_arrElems.size(), 3);
        // A copy is needed, as the loop overwrites the array it would otherwise read from. For 3,
        // 1, 2 the first place receives member 3, and member 1, which stood there, is needed for
        // the second.
        const CMSF_Profile_ElemArray members = pGroup->m_arrElems;
        for (qsizetype i = 0; i < 3; ++i)
            pGroup->m_arrElems[i] = members[c.order[size_t(i)] - 1];
        ExpectRefusal(p, PINFO_OPEN_UNKEPT,
                      FormatResourceMessage({Q("PInfo_Gr01_CommIf_Data"), Q(c.member), QString::number(c.nFound),
                                             QString::number(c.nWritten)},
                                            IDS_PINFO_MEMBER_ELSEWHERE));
    }
}

// One edit of a member the editor wrote is named at that member and item,
// with what it holds and what the editor reads and writes there, not at a
// message or member that only follows from it: a group member's data type,
// a structure member's offset, a group's category, a reference, a member's
// place in its part, a part placed before the one the editor keeps its
// automatic setting in, an empty category.
TEST_F(ParamOpening, ARefusalNamesTheMemberItemTheUserEdited)
{
    const auto Q = [](const char* text) { return QuotedText(QString::fromUtf8(text)); };
    // Finds a member by the labels of its part and itself, in whichever section has the part. The
    // cast on the last line gives both returns the same pointer type, which a lambda without a
    // stated return type requires.
    const auto member = [](CParamProfile& p, const char* part, const char* label) {
        for (CMSF_Profile_SectionInfo* pSection : {p.pCommIf, p.pBlock})
            if (CMSF_Profile_PartInfo* pPart = pSection->FindPart(QLatin1String(part)))
                return pPart->FindElem(QLatin1String(label));
        return static_cast<CMSF_Profile_ElemInfo*>(nullptr);
    };
    // Returns a setup that replaces the text of one item. It goes through the member and the item
    // without a check, so a case may only name what Generate writes.
    const auto setItem = [member](const char* part, const char* label, quint32 dwType, const char* text) {
        return [=](CParamProfile& p) {
            member(p, part, label)->FindItem(dwType, 0)->SetValueText(QString::fromLatin1(text));
        };
    };
    // Returns a setup that takes the item out of its member and deletes it. That is reported as
    // "no such item", unlike an item that setItem has left with an empty text.
    const auto removeItem = [member](const char* part, const char* label, quint32 dwType) {
        return [=](CParamProfile& p) {
            CMSF_Profile_ElemInfo* pElem = member(p, part, label);
            CMSF_Profile_ItemInfo* pItem = pElem->FindItem(dwType, 0);
            pElem->m_arrItems.removeOne(pItem);
            delete pItem;
        };
    };
    // Serves two cases. "uint16" and "UINT32" are refused in the same way: the type is compared as
    // text with the copy in the block data, so small letters differ just as another size does.
    const auto typeFault = [&Q](const char* found) {
        return FormatResourceMessage({Q("PInfo_Gr01_CommIf_Data"), Q("PInfo_C_Gr01_02"), "DATATYPE", Q(found),
                                      Q("UINT16") + ", as its copy in part " + Q("PInfo_Block_Data") + ", member "
                                          + Q("PInfo_B_Gr01_02") + " says"},
                                     IDS_PINFO_FAULT_ITEM);
    };
    // An offset is given as word and bit. The member is an INT16 of one word: from 1.0 it ends
    // with the second word, just within the two words the messages read. From 1.8 it would end in
    // the middle of the third word and from 2.0 at its end, so both get the same fault.
    const auto offsetFault = [&Q](const char* found) {
        return FormatResourceMessage({Q("PInfo_Struct_P04"), Q("PInfo_St_P04_02"), "OFFSET", Q(found),
                                      Q("1.0") + ", with which the structure " + Q("PInfo_Struct_P04")
                                          + " ends within the 2 word(s) that the messages of group part "
                                          + Q("PInfo_Gr02_CommIf_Data") + " read"},
                                     IDS_PINFO_FAULT_ITEM);
    };
    const struct {
        const char* what;
        std::function<void(CParamProfile&)> change;
        int nOutcome;
        QString fault;
    } cases[] = {
        {"a group member's data type in small letters",
         setItem("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_02", ITEMTYPE_DATATYPE, "uint16"), PINFO_OPEN_UNREADABLE,
         typeFault("uint16")},
        {"a group member's data type of another size",
         setItem("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_02", ITEMTYPE_DATATYPE, "UINT32"), PINFO_OPEN_UNREADABLE,
         typeFault("UINT32")},
        {"a structure member's offset within its word",
         setItem("PInfo_Struct_P04", "PInfo_St_P04_02", ITEMTYPE_OFFSET, "1.8"), PINFO_OPEN_UNREADABLE,
         offsetFault("1.8")},
        {"a structure member's offset a word on",
         setItem("PInfo_Struct_P04", "PInfo_St_P04_02", ITEMTYPE_OFFSET, "2.0"), PINFO_OPEN_UNREADABLE,
         offsetFault("2.0")},
        {"a structure member without its data type",
         removeItem("PInfo_Struct_P04", "PInfo_St_P04_02", ITEMTYPE_DATATYPE), PINFO_OPEN_UNREADABLE,
         FormatResourceMessage({Q("PInfo_Struct_P04"), Q("PInfo_St_P04_02"), "DATATYPE", "no such item",
                                Q("INT16") + ", as its copy in part " + Q("PInfo_Block_Data") + ", member "
                                    + Q("PInfo_St_P04_02") + " says"},
                               IDS_PINFO_FAULT_ITEM)},
        {"an enumerated block member without its range",
         removeItem("PInfo_Block_Data", "PInfo_B_Gr01_02", ITEMTYPE_RANGE), PINFO_OPEN_UNKEPT,
         FormatResourceMessage({Q("PInfo_Block_Data"), Q("PInfo_B_Gr01_02"), "RANGE", "no such item",
                                Q("PInfo_Enum_P02") + " as <enumRefItem>, the enumeration part of its row"},
                               IDS_PINFO_UNKEPT_ITEM)},
        {"the only member of a group given another group's category",
         setItem("PInfo_Gr02_CommIf_Data", "PInfo_C_Gr02_01", ITEMTYPE_CATEGORY, "Setup"), PINFO_OPEN_UNKEPT,
         FormatResourceMessage({Q("PInfo_Gr02_CommIf_Data"), Q("PInfo_C_Gr02_01"), "CATEGORY", Q("Setup"),
                                "a category other than " + Q("Setup") + ", the category of group part "
                                    + Q("PInfo_Gr01_CommIf_Data")
                                    + "; OK writes a group part of its own for each category"},
                               IDS_PINFO_UNKEPT_ITEM)},
        {"a block member moved to the end of its part",
         [](CParamProfile& p) {
             CMSF_Profile_PartInfo* pData = p.pBlock->FindPart(QStringLiteral("PInfo_Block_Data"));
             // The first of five members goes to the end, so it is found at place 5 and written at
             // place 1. The four others keep their order among themselves, which is how the moved
             // one can be told.
             pData->m_arrElems.move(0, pData->m_arrElems.size() - 1);
         },
         PINFO_OPEN_UNKEPT,
         FormatResourceMessage({Q("PInfo_Block_Data"), Q("PInfo_B_Gr01_01"), "5", "1"}, IDS_PINFO_MEMBER_ELSEWHERE)},
        {"a reference to another block member",
         setItem("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_01", ITEMTYPE_REF, "Block1.PInfo_Block_Data.PInfo_B_Gr01_02"),
         PINFO_OPEN_UNKEPT,
         FormatResourceMessage({Q("PInfo_Gr01_CommIf_Data"), Q("PInfo_C_Gr01_01"), "REF",
                                Q("Block1.PInfo_Block_Data.PInfo_B_Gr01_02"),
                                Q("Block1.PInfo_Block_Data.PInfo_B_Gr01_01") + ", as OK writes it"},
                               IDS_PINFO_UNKEPT_ITEM)},
        {"a user's information part before the editor's",
         [](CParamProfile& p) {
             // The part is put together by hand because it has to stand first in the section,
             // before CommIfInfo; prepend does that. Its link to the section is set here too, as
             // the array holds plain pointers and knows nothing of it. It has no AutoSettingType,
             // and the fault names both parts and the setting.
             auto* pMine = new CMSF_Profile_PartInfo;
             pMine->m_strLabel = QStringLiteral("Mine");
             pMine->m_dwPartType = PARTTYPE_COMM_IF_INFO;
             pMine->m_dwLoaded = 1;
             pMine->m_pParentSection = p.pCommIf;
             p.pCommIf->m_arrParts.prepend(pMine);
             auto* pElem = new CMSF_Profile_ElemInfo;
             pElem->m_strLabel = QStringLiteral("MyValue");
             AddTextItem(pElem, 0, ITEMTYPE_DATA, QStringLiteral("7"));
             pMine->AddElem(pElem);
         },
         PINFO_OPEN_UNKEPT,
         FormatResourceMessage({Q("Mine"), Q("CommIfInfo"), Q("AutoSettingType")}, IDS_PINFO_SETTING_PART_BEHIND)},
        {"a category present without its text",
         setItem("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_02", ITEMTYPE_CATEGORY, ""), PINFO_OPEN_UNKEPT,
         FormatResourceMessage({Q("PInfo_Gr01_CommIf_Data"), Q("PInfo_C_Gr01_02"), "CATEGORY", "no value",
                                Q("Setup") + ", the category of the group's other members; OK writes a group part "
                                             "of its own for each category"},
                               IDS_PINFO_UNKEPT_ITEM)},
        // The copy the group member is compared with is no data type: the
        // block member is named, with the type its copy holds.
        {"a block member's data type in other letters",
         setItem("PInfo_Block_Data", "PInfo_B_Gr01_02", ITEMTYPE_DATATYPE, "Uint16"), PINFO_OPEN_UNKEPT,
         FormatResourceMessage({Q("PInfo_Block_Data"), Q("PInfo_B_Gr01_02"), "DATATYPE", Q("Uint16"),
                                Q("UINT16") + ", a data type of the data-type list, as its copy in part "
                                    + Q("PInfo_Gr01_CommIf_Data") + ", member " + Q("PInfo_C_Gr01_02") + " says"},
                               IDS_PINFO_UNKEPT_ITEM)},
        {"a structure row's data type made a plain one",
         setItem("PInfo_Gr02_CommIf_Data", "PInfo_C_Gr02_01", ITEMTYPE_DATATYPE, "BOOL"), PINFO_OPEN_UNREADABLE,
         FormatResourceMessage({Q("PInfo_Gr02_CommIf_Data"), Q("PInfo_C_Gr02_01"), "DATATYPE", Q("BOOL"),
                                Q("PInfo_Struct_P04")
                                    + " as <structRefItem>, the structure part that no group member names: a member "
                                      "without REF is a structure row's"},
                               IDS_PINFO_FAULT_ITEM)},
        {"the size an automatic-write message reads",
         setItem("PInfo_Message_Data", "Auto_PInfo_Gr02_CommIf_Data_W", ITEMTYPE_REQUEST_DATA,
                 "<0x00000020><0x0003><$(*.VALUE)>"),
         PINFO_OPEN_UNREADABLE,
         FormatResourceMessage({Q("PInfo_Message_Data"), Q("Auto_PInfo_Gr02_CommIf_Data_W"), "REQUEST_DATA",
                                Q("<0x00000020><0x0003><$(*.VALUE)>"),
                                Q("<0x00000020><0x0002><$(*.VALUE)>") + ", with the size in words, 2, that the "
                                    "members of group part " + Q("PInfo_Gr02_CommIf_Data")
                                    + " give and its other messages read"},
                               IDS_PINFO_FAULT_ITEM)},
        {"a group member moved into another group part",
         [member](CParamProfile& p) {
             CMSF_Profile_ElemInfo* pMoved = member(p, "PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_03");
             // The member is removed through its parent pointer, so this has to come before the
             // pointer is changed. Afterwards the same line would search the new part and leave
             // the member in both.
             pMoved->m_pParentPart->m_arrElems.removeOne(pMoved);
             CMSF_Profile_PartInfo* pTo = p.pCommIf->FindPart(QStringLiteral("PInfo_Gr02_CommIf_Data"));
             pMoved->m_pParentPart = pTo;
             pTo->m_arrElems.append(pMoved);
         },
         PINFO_OPEN_UNREADABLE,
         FormatResourceMessage({Q("PInfo_Gr02_CommIf_Data"), Q("PInfo_C_Gr01_03"),
                                "it in part " + Q("PInfo_Gr01_CommIf_Data")
                                    + ", the group part its label numbers, whose messages read its words"},
                               IDS_PINFO_FAULT_MEMBER)},
        {"a reference as an enumeration reference",
         [member](CParamProfile& p) {
             CMSF_Profile_ItemInfo* pRef =
                 member(p, "PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_01")->FindItem(ITEMTYPE_REF, 0);
             // The text of the reference stays as it was and only its kind changes. The fault
             // therefore quotes the right reference and adds "as <enumRefItem>", as the text alone
             // would not show what is wrong.
             pRef->m_arrData.first().dwDataKind = ProfileInnerConst::DATAKIND_ENUMREF;
             pRef->m_dwValueKind = 0;
         },
         PINFO_OPEN_UNREADABLE,
         FormatResourceMessage({Q("PInfo_Gr01_CommIf_Data"), Q("PInfo_C_Gr01_01"), "REF",
                                Q("Block1.PInfo_Block_Data.PInfo_B_Gr01_01") + " as <enumRefItem>",
                                "one value as <item>, a reference " + Q("Block1.PInfo_Block_Data.<member>")
                                    + " to a member of the block data"},
                               IDS_PINFO_FAULT_ITEM)},
        // An edit of one item of what the editor wrote is named there, with
        // the value it had: not at what follows from it.
        {"a message's target made another group's",
         setItem("PInfo_Message_Data", "QORD_PInfo_Gr01_CommIf_Data_R", ITEMTYPE_TARGET, "PInfo_Gr02_CommIf_Data.*"),
         PINFO_OPEN_UNREADABLE,
         FormatResourceMessage({Q("PInfo_Message_Data"), Q("QORD_PInfo_Gr01_CommIf_Data_R"), "TARGET",
                                Q("PInfo_Gr02_CommIf_Data.*"),
                                Q("PInfo_Gr01_CommIf_Data.*") + ", the group part the message's label numbers"},
                               IDS_PINFO_FAULT_ITEM)},
        {"the read sequence without a group's message",
         setItem("PInfo_Message_Data", "QORDRead_PInfo", ITEMTYPE_RELATED_MESSAGE,
                 "<SEQ QORD_PInfo_Gr01_CommIf_Data_R>"),
         PINFO_OPEN_UNREADABLE,
         FormatResourceMessage({Q("PInfo_Message_Data"), Q("QORDRead_PInfo"), "RELATED_MESSAGE",
                                Q("<SEQ QORD_PInfo_Gr01_CommIf_Data_R>"),
                                Q("<SEQ QORD_PInfo_Gr01_CommIf_Data_R><SEQ QORD_PInfo_Gr02_CommIf_Data_R>")
                                    + ", the message of each group part in their order"},
                               IDS_PINFO_FAULT_ITEM)},
        {"the automatic-write sequence in another order",
         setItem("PInfo_Message_Data", "AutoWrite_PInfo", ITEMTYPE_RELATED_MESSAGE,
                 "<SEQ Auto_PInfo_Gr02_CommIf_Data_W><SEQ Auto_PInfo_Gr01_CommIf_Data_W>"),
         PINFO_OPEN_UNREADABLE,
         FormatResourceMessage({Q("PInfo_Message_Data"), Q("AutoWrite_PInfo"), "RELATED_MESSAGE",
                                Q("<SEQ Auto_PInfo_Gr02_CommIf_Data_W><SEQ Auto_PInfo_Gr01_CommIf_Data_W>"),
                                Q("<SEQ Auto_PInfo_Gr01_CommIf_Data_W><SEQ Auto_PInfo_Gr02_CommIf_Data_W>")
                                    + ", the message of each group part in their order"},
                               IDS_PINFO_FAULT_ITEM)},
        // The name a block member gives its group member and its group's
        // messages: named at the member edited, with every copy at once.
        {"a block member's name that four copies hold",
         setItem("PInfo_Block_Data", "PInfo_B_Gr01_01", ITEMTYPE_NAME, "velocity"), PINFO_OPEN_UNKEPT,
         FormatResourceMessage(
             {Q("PInfo_Block_Data"), Q("PInfo_B_Gr01_01"), "NAME", Q("velocity"),
              Q("speed") + ", as its copies say: part " + Q("PInfo_Message_Data") + ", member "
                  + Q("QORD_PInfo_Gr01_CommIf_Data_R") + "; part " + Q("PInfo_Message_Data") + ", member "
                  + Q("QORD_PInfo_Gr01_CommIf_Data_W") + "; part " + Q("PInfo_Message_Data") + ", member "
                  + Q("Auto_PInfo_Gr01_CommIf_Data_W") + "; part " + Q("PInfo_Gr01_CommIf_Data") + ", member "
                  + Q("PInfo_C_Gr01_01")},
             IDS_PINFO_UNKEPT_ITEM)},
        {"a range of one value",
         setItem("PInfo_Block_Data", "PInfo_B_Gr01_03", ITEMTYPE_RANGE, "[-5]"), PINFO_OPEN_UNKEPT,
         FormatResourceMessage({Q("PInfo_Block_Data"), Q("PInfo_B_Gr01_03"), "RANGE", Q("[-5]"),
                                Q("[-5,]") + ", as OK writes it"},
                               IDS_PINFO_UNKEPT_ITEM)},
        {"a reference with a second value",
         [member](CParamProfile& p) {
             CMSF_Profile_ItemInfo* pRef =
                 member(p, "PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_01")->FindItem(ITEMTYPE_REF, 0);
             // The first value is still the correct reference. What was found lists both values,
             // each with its kind, since the fault is that there is more than one.
             pRef->AddData(0, QStringLiteral("2"));
             pRef->m_dwValueKind = 0;
         },
         PINFO_OPEN_UNREADABLE,
         FormatResourceMessage({Q("PInfo_Gr01_CommIf_Data"), Q("PInfo_C_Gr01_01"), "REF",
                                Q("Block1.PInfo_Block_Data.PInfo_B_Gr01_01") + " as <item>, " + Q("2") + " as <item>",
                                "one value as <item>, a reference " + Q("Block1.PInfo_Block_Data.<member>")
                                    + " to a member of the block data"},
                               IDS_PINFO_FAULT_ITEM)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CParamProfile p(true);
        p.Generate();
        c.change(p);
        // The outcome comes from the case, unlike in the tests before this one, because the table
        // holds both unreadable and unkept information.
        ExpectRefusal(p, c.nOutcome, c.fault);
    }
}

// The counterpart of the refusals: generated information is read, and the automatic setting in the
// result follows the DATA text of AutoSettingType. It also checks what the row set notes about the
// profile.
TEST_F(ParamOpening, GeneratedInformationIsReadWithItsAutoSetting)
{
    // The third case generates with the setting on and then replaces the text by "0x1". That is
    // not the text which counts as on, so the setting comes out as off.
    const struct {
        int bAuto;
        const char* autoType;  // as found in the profile; null leaves the generated one
        int bChecked;
    } cases[] = {{1, nullptr, 1}, {0, nullptr, 0}, {1, "0x1", 0}};
    for (const auto& c : cases) {
        CParamProfile p;
        p.Generate(16, c.bAuto);
        if (c.autoType) {
            // "0x1" is not the exact "0x0001": the automatic-write sequence is
            // not required, so a profile without it is read.
            p.pInfo->FindElem(QStringLiteral("AutoSettingType"))->FindItem(ITEMTYPE_DATA, 0)->m_arrData.first().strText =
                QString::fromLatin1(c.autoType);
            CMSF_Profile_PartInfo* pMessages = p.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data"));
            // The sequence and both of its messages have to go. With the setting read as off, any
            // of them left behind would be something OK removes, and the opening would be refused
            // for that.
            for (const char* label :
                 {"AutoWrite_PInfo", "Auto_PInfo_Gr01_CommIf_Data_W", "Auto_PInfo_Gr02_CommIf_Data_W"}) {
                CMSF_Profile_ElemInfo* pElem = pMessages->FindElem(QLatin1String(label));
                ASSERT_NE(pElem, nullptr) << label;
                // Taken out of the array before the delete, so that the opening does not meet a
                // pointer to a freed member.
                pMessages->m_arrElems.removeAll(pElem);
                delete pElem;
            }
        }
        CParamRowSet rows;
        rows.m_dwTypeCode = 16;
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
        ASSERT_EQ(opening.nOutcome, PINFO_OPEN_READ) << c.bAuto << " " << (c.autoType ? c.autoType : "");
        EXPECT_EQ(opening.nResult, 0);
        EXPECT_EQ(opening.nGroupParts, 2);
        // Three rows come from the first group and one from the second. The structure of the
        // second group is a single row here; its two members belong to that row and are not
        // counted.
        EXPECT_EQ(rows.m_arrRows.size(), 4);
        // The row set points at the part inside the profile and not at a copy, so the profile has
        // to outlive the rows.
        EXPECT_EQ(rows.m_pMessageDataPart, p.pCommIf->FindPart(QStringLiteral("PInfo_Message_Data")));
        EXPECT_EQ(opening.stAutoSetting.bChecked, c.bChecked);
        EXPECT_EQ(opening.stAutoSetting.bHeaderEnabled, c.bChecked);
        // The header type is given only together with the setting. When it is off the text is
        // empty, even in the third case, whose profile was generated with the setting on.
        EXPECT_EQ(opening.stAutoSetting.strHeaderType, c.bChecked ? QStringLiteral("05") : QString());
    }
}

namespace {

// Joins the lines into one std::string, so that a mismatch is printed as readable text with one
// row to a line.
std::string RowLines(const CParamRowSet& rows)
{
    return FormatParamRows(rows).join(u'\n').toStdString();
}

}  // namespace

// Reads the same profile twice, once as generated and once after it was saved to a file and
// loaded, and compares the rows. Both type codes are run, each opened under the code it was
// generated with.
TEST_F(ParamOpening, SavedAndReopenedProfilesReadTheSameRows)
{
    for (quint32 dwTypeCode : {16u, 19u}) {
        CParamProfile p;
        p.Generate(dwTypeCode);
        CParamRowSet fresh;
        fresh.m_dwTypeCode = dwTypeCode;
        ASSERT_EQ(OpenParamRows(fresh, &p.profile, nullptr).nOutcome, PINFO_OPEN_READ) << dwTypeCode;

        // Declared before the reopened profile and so destroyed after it: the folder and its files
        // are removed only when that profile is gone.
        QTemporaryDir folder;
        std::unique_ptr<CMSF_Profile_ProfileData> pReopened = SaveAndReopen(&p.profile, folder);
        CParamRowSet reopened;
        reopened.m_dwTypeCode = dwTypeCode;
        ASSERT_EQ(OpenParamRows(reopened, pReopened.get(), nullptr).nOutcome, PINFO_OPEN_READ) << dwTypeCode;
        // This comparison shows that saving loses nothing, but a fault that both readings share
        // would pass it. The comparison with the fixed lines at the end is there for that.
        EXPECT_EQ(RowLines(reopened), RowLines(fresh)) << dwTypeCode;

        // The generated rows come back, addresses as eight upper-case digits
        // and the blank member default as none, which OK wrote.
        const QStringList expected = {
            "0000001A|WORD|Setup|speed|motor speed|||0x0001|0|||0|0",
            "0000001B|UINT16|Setup|mode|||||0|||0|1",
            "  entry 0|off",
            "  entry 1|on",
            "0000001C|INT16|Setup|offset|||||1|-5|5|0|0",
            "  range -5|5",
            "00000020|STRUCT|Tuning|gains|||||0|||1|0",
            "  member kp|WORD|0.0|||||0|0",
            "  member ki|INT16|1.0|||||0|0",
        };
        // The expected lines are the same for both type codes, so the code has no effect on the
        // rows. An indented line belongs to the row above it: enumeration entries, the limits of a
        // range, or the members of a structure.
        EXPECT_EQ(RowLines(reopened), expected.join(u'\n').toStdString()) << dwTypeCode;
    }
}

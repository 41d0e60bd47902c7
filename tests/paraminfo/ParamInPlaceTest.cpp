// What the parameter editor's OK gives back of a project file it opened:
// everything a part holds that the editor does not make (the part's comment
// and second label, the user's members, the form an item was read in) stays
// where it stood, or the opening refuses and names it.

#include "paraminfo/ParamOpening.h"
#include "paraminfo/ParamWriting.h"

#include "ParamTestSupport.h"
#include "model/ProfileXmlWriter.h"
#include "platform/Message.h"

#include <gtest/gtest.h>

using namespace param_test;

namespace {

// Runs the parameter editor's opening and OK over a generated project text with one edit made to
// it, and compares the profile before and after. The first three tests take the text through a
// temporary file into a loaded profile, while the last two build the profile in memory. OpenAndOk
// works on the very profile it is given, so a ProfileLines snapshot has to be taken before it
// runs. Where a refusal is expected, the test calls OpenParamRows alone and compares the whole
// message, built here from the same resource texts.
class ParamInPlace : public CProgramTextsTest
{
};

// The generated sample (CParamProfile::Generate) as the text
// of a project file.
QString GeneratedText()
{
    // The tests edit this text by exact string match, so they lean on its labels, on its order of
    // elements and on there being nothing between one element and the next.
    CParamProfile p(true);
    p.Generate();
    return QString::fromUtf8(ProjectText(&p.profile));
}

// Returns null when the file cannot be opened, which the callers stop at with ASSERT_TRUE. The
// callers declare the folder before the profile, so the profile is destroyed first and the folder
// is removed after it.
std::unique_ptr<CMSF_Profile_ProfileData> Load(const QString& text, const QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("edited.kvdproj"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    file.write(text.toUtf8());
    // Closing flushes the buffered text; the constructor below is given the path and not this file
    // object, so without it the constructor could find the file empty or cut short.
    file.close();
    return std::make_unique<CMSF_Profile_ProfileData>(path, 16);
}

// Every section, part, member and item in order, each part with its comment
// and second label, each item in the form a file holds it: type, number (and
// the number a lone comment was read with), value elements and texts.
QStringList ProfileLines(CMSF_Profile_ProfileData& profile)
{
    // The indentation and the leading letter give the level of a line, so a member that moves to
    // another part, or an item that moves to another member, shows up as a difference in order.
    QStringList lines;
    for (CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        // Label and comment go in through one arg call, which fills both places in a single pass.
        // With two calls, a label that holds "%3" would be taken for the place of the comment.
        lines << QStringLiteral("S %1 %2 [%3]").arg(pSection->m_dwSectionType).arg(pSection->m_strLabel,
                                                                                   pSection->m_strComment);
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            lines << QStringLiteral(" P %1 %2 [%3|%4]")
                         .arg(pPart->m_dwPartType)
                         .arg(pPart->m_strLabel, pPart->m_strComment, pPart->m_strLabel2);
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            for (CMSF_Profile_ElemInfo* pElem : elems) {
                lines << QStringLiteral("  E ") + pElem->m_strLabel;
                for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
                    // The numbers after "#" keep apart items of equal type and text that were read
                    // with different numbering, such as the lone comment with index="3" in the
                    // first test. Without them a lost number would go unseen in this comparison.
                    QString line = QStringLiteral("   I %1 #%2/%3/%4/%5")
                                       .arg(pItem->m_dwItemType)
                                       .arg(GetProfileItemIndex(*pItem))
                                       .arg(pItem->m_bIndexed)
                                       .arg(pItem->m_bReadAsComment1)
                                       .arg(pItem->m_dwReadIndex);
                    // The element's number is written before its text, so the same "WORD" held in
                    // a different value element gives a different line.
                    for (const ST_PROFILE_XML_VALUE& value :
                         GetProfileXmlValues(*pItem, XMLVALUE_CONDITION_REF | XMLVALUE_NAME_EACH))
                        line += QStringLiteral(" <%1>%2").arg(value.dwElement).arg(value.strText);
                    lines << line;
                }
            }
        }
    }
    return lines;
}

// When the opening gives something other than PINFO_OPEN_READ, nWritten stays 0 and strError stays
// empty. The reason is then in opening.strMessage, so a test looks at the opening first or prints
// both texts.
struct ST_OK_RUN {
    _ST_PARAM_OPENING opening;
    int nWritten = 0;
    QString strError;
};

// Opens the parameter editor on the profile and, when it read the rows,
// runs its OK on them unchanged.
ST_OK_RUN OpenAndOk(CMSF_Profile_ProfileData& profile)
{
    ST_OK_RUN run;
    CParamRowSet rows;
    rows.m_dwTypeCode = 16;
    run.opening = OpenParamRows(rows, &profile, nullptr);
    // A refused or empty opening leaves no rows for OK to write, so the run ends here with the
    // profile as the opening left it.
    if (run.opening.nOutcome != PINFO_OPEN_READ)
        return run;
    BuildCategoryList(rows);
    // The check mark and header type passed on are those the opening has just reported. Other
    // values would count as a change made in the editor, and a difference in the file would then
    // prove nothing.
    run.nWritten = WriteParamInfo(
        rows, TestFrame(), 1, {run.opening.stAutoSetting.bChecked, run.opening.stAutoSetting.strHeaderType},
        &run.strError);
    return run;
}

// The file text one element a line, for a short difference.
std::string Elements(const QByteArray& text)
{
    // Splits just where ">" meets "<", so a text stays beside its tags:
    // "<p:name><p:item>mine</p:item></p:name>" becomes the three lines "<p:name>",
    // "<p:item>mine</p:item>" and "</p:name>".
    return QString::fromUtf8(text).replace(QStringLiteral("><"), QStringLiteral(">\n<")).toStdString();
}

// Replaces all occurrences, so the searched text must be long enough to name the place meant. The
// expectation matters most for the cases that should change nothing: an edit that found no place
// would leave the generated text as it was, and such a case would pass without testing its
// subject.
QString Replaced(QString text, const QString& from, const QString& to)
{
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    return text.replace(from, to);
}

// The member element of that label, whole, as the generated text holds it.
QString MemberElement(const QString& text, const QString& tag, const QString& label)
{
    // The tag is part of the search because one label can stand under several tags:
    // PInfo_St_P04_02 is both a structMember and a blockParameterMember.
    const QString start = QStringLiteral("<p:%1 label=\"%2\">").arg(tag, label);
    const qsizetype from = text.indexOf(start);
    const QString end = QStringLiteral("</p:%1>").arg(tag);
    // The first closing tag after the start ends the element, which holds as long as an element of
    // this tag has none of the same tag inside it.
    const qsizetype to = text.indexOf(end, from);
    EXPECT_GE(from, 0) << label.toStdString();
    // The length includes the closing tag. With a start at 100 and "</p:structMember>" (17
    // characters) found at 160, it takes 160 + 17 - 100 = 77 characters.
    return text.mid(from, to + end.size() - from);
}

}  // namespace

// Each edit below adds something OK must keep where the edit put it: the
// editor opens, and unchanged rows written back give the file as it was,
// every element in its place.
TEST_F(ParamInPlace, OkWritesBackWhatThePartsHoldInTheirPlaces)
{
    const QString generated = GeneratedText();
    const QString note = QStringLiteral("<p:comment><p:item>hand note</p:item></p:comment>");
    // Puts the note directly behind the opening tag, which makes it the first child of the part,
    // ahead of the part's members.
    const auto commented = [&](const char* start) {
        const QString tag = QString::fromLatin1(start);
        return Replaced(generated, tag, tag + note);
    };
    const QString read = MemberElement(generated, QStringLiteral("messageMember"),
                                       QStringLiteral("QORD_PInfo_Gr01_CommIf_Data_R"));
    QString copy = read;
    // Changes the label attribute and nothing else, so name, type and the rest of the copy equal
    // those of the read message. OK must leave it as a member of its own, between the messages it
    // writes itself.
    copy.replace(QStringLiteral("label=\"QORD_PInfo_Gr01_CommIf_Data_R\""), QStringLiteral("label=\"CopyOfRead\""));
    const QString lastWrite = MemberElement(generated, QStringLiteral("messageMember"),
                                            QStringLiteral("QORD_PInfo_Gr02_CommIf_Data_W"));
    // The place %1 takes further children: an empty string for the plain message, a numbered
    // comment for the last case. The type OTHER is also that of the generated read message, so the
    // type alone does not mark this one as the user's.
    const QString mine = QStringLiteral("<p:messageMember label=\"MyMsg\"><p:name><p:item>mine</p:item></p:name>"
                                        "<p:messageType><p:item>OTHER</p:item></p:messageType>%1</p:messageMember>");
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"a comment on the block data", commented("<p:blockParameter label=\"PInfo_Block_Data\">")},
        {"a comment on an enumeration", commented("<p:enum label=\"PInfo_Enum_P02\">")},
        {"a comment on the first group", commented("<p:commIfParameter label=\"PInfo_Gr01_CommIf_Data\">")},
        {"a comment on the second group", commented("<p:commIfParameter label=\"PInfo_Gr02_CommIf_Data\">")},
        {"a comment on a structure", commented("<p:struct label=\"PInfo_Struct_P04\">")},
        {"a comment on the message data", commented("<p:message label=\"PInfo_Message_Data\">")},
        {"a user's message after the four read and write messages",
         Replaced(generated, lastWrite, lastWrite + mine.arg(QString()))},
        {"a copy of a read message after it", Replaced(generated, read, read + copy)},
        {"a user's message with a lone numbered comment",
         Replaced(generated, lastWrite,
                  lastWrite + mine.arg(QStringLiteral("<p:comment index=\"3\"><p:item>three</p:item></p:comment>")))},
    };
    // Each case has its own folder and profile, so nothing written by one reaches the next. A
    // failed ASSERT ends the whole test, and the cases after it do not run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        std::unique_ptr<CMSF_Profile_ProfileData> pProfile = Load(c.text, folder);
        ASSERT_TRUE(pProfile);
        const QStringList before = ProfileLines(*pProfile);
        // The text to compare with is a save of the loaded profile, not the case's own text. What
        // loading and saving change by themselves therefore does not count as a change by OK.
        const QByteArray file = ProjectText(pProfile.get());
        const ST_OK_RUN run = OpenAndOk(*pProfile);
        ASSERT_EQ(run.opening.nOutcome, PINFO_OPEN_READ) << run.opening.strMessage.toStdString();
        ASSERT_EQ(run.nWritten, 1) << run.strError.toStdString();
        // The model is compared as well as the text below, because the model can hold things that
        // a save leaves out.
        EXPECT_EQ(ProfileLines(*pProfile).join(u'\n').toStdString(), before.join(u'\n').toStdString());
        EXPECT_EQ(Elements(ProjectText(pProfile.get())), Elements(file));
    }
}

// A part's second label is read for every part; no save writes it for most,
// so the model is where OK must keep it.
TEST_F(ParamInPlace, OkKeepsTheSecondLabelOfAPartItWritesAnew)
{
    for (const char* label : {"PInfo_Block_Data", "PInfo_Enum_P02", "PInfo_Gr01_CommIf_Data",
                              "PInfo_Gr02_CommIf_Data", "PInfo_Struct_P04", "PInfo_Message_Data"}) {
        SCOPED_TRACE(label);
        QTemporaryDir folder;
        std::unique_ptr<CMSF_Profile_ProfileData> pProfile = Load(GeneratedText(), folder);
        ASSERT_TRUE(pProfile);
        // The label is set in the loaded model, in whichever section holds the part, and before
        // the snapshot is taken. The expected lines thus already show "Second" in the brackets of
        // that part.
        for (CMSF_Profile_SectionInfo* pSection : pProfile->m_arrSections)
            for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts)
                if (pPart->m_strLabel == QLatin1String(label))
                    pPart->m_strLabel2 = QStringLiteral("Second");
        const QStringList before = ProfileLines(*pProfile);
        const ST_OK_RUN run = OpenAndOk(*pProfile);
        // One check covers both steps, since a refused opening leaves nWritten at 0; the two
        // messages are printed together because either step may be the one that failed.
        ASSERT_EQ(run.nWritten, 1) << run.opening.strMessage.toStdString() << run.strError.toStdString();
        EXPECT_EQ(ProfileLines(*pProfile), before);
    }
}

// What OK cannot give back as it was read refuses the opening, naming the
// part, the member and what OK would write instead; the profile is as before.
TEST_F(ParamInPlace, WhatOkWouldNotGiveBackRefusesTheOpeningAndNamesIt)
{
    const QString generated = GeneratedText();
    // The same text in two different value elements. WORD alone does not say which member is
    // meant, so the cases search for it together with what follows: the access and assign elements
    // for the group member, the default starting with 0x0001 for the block member.
    const QString word = QStringLiteral("<p:datatype><p:item>WORD</p:item></p:datatype>");
    const QString conditionWord =
        QStringLiteral("<p:datatype><p:conditionRefItem>WORD</p:conditionRefItem></p:datatype>");
    // Adds a default right after the data type, and finds that spot by the type INT16. A member of
    // another type would come back unedited without a failure in Replaced, and its case would fail
    // later for want of a refusal.
    const auto withDefault = [&](const char* member, const char* tag, const char* text) {
        QString element = MemberElement(generated, QString::fromLatin1(tag), QString::fromLatin1(member));
        QString edited = element;
        const QString type = QStringLiteral("<p:datatype><p:item>INT16</p:item></p:datatype>");
        edited.replace(type, type + QStringLiteral("<p:default><p:item>%1</p:item></p:default>")
                                        .arg(QString::fromUtf8(text)));
        return Replaced(generated, element, edited);
    };
    // The two members must stand next to each other in the text, the first directly before the
    // second, because the search is for both joined together.
    const auto swapped = [&](const char* tag, const char* first, const char* second) {
        const QString a = MemberElement(generated, QString::fromLatin1(tag), QString::fromLatin1(first));
        const QString b = MemberElement(generated, QString::fromLatin1(tag), QString::fromLatin1(second));
        return Replaced(generated, a + b, b + a);
    };
    // Cuts from the opening tag through its closing tag, so the element is gone altogether. That
    // is a different fault from an element left without a value, which emptyType covers.
    const auto without = [&](const char* member, const char* item) {
        const QString element = MemberElement(generated, QStringLiteral("messageMember"), QString::fromLatin1(member));
        QString edited = element;
        const qsizetype from = edited.indexOf(QStringLiteral("<p:%1>").arg(QString::fromLatin1(item)));
        const QString end = QStringLiteral("</p:%1>").arg(QString::fromLatin1(item));
        edited.remove(from, edited.indexOf(end, from) + end.size() - from);
        return Replaced(generated, element, edited);
    };
    const auto q = [](const char* text) { return QuotedText(QString::fromUtf8(text)); };
    // The place and what the file holds there, with what OK would write or
    // the form expects.
    const auto item = [&](unsigned nId, const char* part, const char* member, const char* type, const QString& found,
                          const QString& expected) {
        // Part and member are quoted here, but found and expected are passed as they come. They
        // may be phrases such as "no such item", so a caller with a value to show quotes it
        // itself.
        return FormatResourceMessage({q(part), q(member), QString::fromLatin1(type), found, expected}, nId);
    };
    // Positions count from 1. With group members 01 and 02 swapped, the message names 01, found at
    // 2 and written at 1. With structure members 01 and 02 swapped it names 02, found at 1 and
    // written at 2. Groups thus report the first displaced member in the order OK writes, while
    // structures, enumerations and the block report the first in the file's order.
    const auto elsewhere = [&](const char* part, const char* member, int nFound, int nWritten) {
        return FormatResourceMessage({q(part), q(member), QString::number(nFound), QString::number(nWritten)},
                                     IDS_PINFO_MEMBER_ELSEWHERE);
    };
    const QString blankDefault = QStringLiteral("a text that is not only white space, or no item");
    // The structure's member also stands in the block data, and its default there is held against
    // the one in the structure. The fault names the block as the place and the structure's member,
    // which has no default, as the reason.
    const QString noCopy = QStringLiteral(
        "no such item, as its copy in part \"PInfo_Struct_P04\", member \"PInfo_St_P04_02\" holds none");
    const QString readMessage = MemberElement(generated, QStringLiteral("messageMember"),
                                              QStringLiteral("QORD_PInfo_Gr01_CommIf_Data_R"));
    QString emptyType = readMessage;
    emptyType.replace(QStringLiteral("<p:messageType><p:item>OTHER</p:item></p:messageType>"),
                      QStringLiteral("<p:messageType/>"));
    // Each edit comes with the exact fault expected for it, so a case also fails when the opening
    // refuses for another reason or names another member.
    const struct {
        const char* what;
        QString text;
        QString fault;
    } cases[] = {
        {"a group member's data type as a condition reference",
         Replaced(generated, word + QStringLiteral("<p:access><p:item>RW</p:item></p:access><p:assign>"),
                  conditionWord + QStringLiteral("<p:access><p:item>RW</p:item></p:access><p:assign>")),
         item(IDS_PINFO_WRITTEN_OTHERWISE, "PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_01", "DATATYPE",
              QStringLiteral("\"WORD\" as <conditionRefItem>"), QStringLiteral("\"WORD\" as <item>"))},
        {"a block member's data type as a condition reference",
         Replaced(generated, word + QStringLiteral("<p:default><p:item>0x0001"),
                  conditionWord + QStringLiteral("<p:default><p:item>0x0001")),
         item(IDS_PINFO_WRITTEN_OTHERWISE, "PInfo_Block_Data", "PInfo_B_Gr01_01", "DATATYPE",
              QStringLiteral("\"WORD\" as <conditionRefItem>"), QStringLiteral("\"WORD\" as <item>"))},
        {"a structure member's default of two blanks", withDefault("PInfo_St_P04_02", "structMember", "  "),
         item(IDS_PINFO_UNKEPT_ITEM, "PInfo_Struct_P04", "PInfo_St_P04_02", "DEFAULT", q("  "), blankDefault)},
        {"a structure member's default of a tab", withDefault("PInfo_St_P04_02", "structMember", "\t"),
         item(IDS_PINFO_UNKEPT_ITEM, "PInfo_Struct_P04", "PInfo_St_P04_02", "DEFAULT", q("\t"), blankDefault)},
        {"a structure member's default of a no-break space",
         withDefault("PInfo_St_P04_02", "structMember", "\u00a0"),
         item(IDS_PINFO_UNKEPT_ITEM, "PInfo_Struct_P04", "PInfo_St_P04_02", "DEFAULT", q("\u00a0"), blankDefault)},
        {"a structure member's default of one blank", withDefault("PInfo_St_P04_02", "structMember", " "),
         item(IDS_PINFO_UNKEPT_ITEM, "PInfo_Struct_P04", "PInfo_St_P04_02", "DEFAULT", q(" "), blankDefault)},
        {"a structure member's block default of two blanks",
         withDefault("PInfo_St_P04_02", "blockParameterMember", "  "),
         item(IDS_PINFO_UNKEPT_ITEM, "PInfo_Block_Data", "PInfo_St_P04_02", "DEFAULT", q("  "), noCopy)},
        {"a structure member's block default of a tab",
         withDefault("PInfo_St_P04_02", "blockParameterMember", "\t"),
         item(IDS_PINFO_UNKEPT_ITEM, "PInfo_Block_Data", "PInfo_St_P04_02", "DEFAULT", q("\t"), noCopy)},
        {"two group members swapped", swapped("commIfParameterMember", "PInfo_C_Gr01_01", "PInfo_C_Gr01_02"),
         elsewhere("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_01", 2, 1)},
        {"two later group members swapped",
         swapped("commIfParameterMember", "PInfo_C_Gr01_02", "PInfo_C_Gr01_03"),
         elsewhere("PInfo_Gr01_CommIf_Data", "PInfo_C_Gr01_02", 3, 2)},
        {"two structure members swapped", swapped("structMember", "PInfo_St_P04_01", "PInfo_St_P04_02"),
         elsewhere("PInfo_Struct_P04", "PInfo_St_P04_02", 1, 2)},
        {"two enumeration entries swapped", swapped("enumMember", "PInfo_En_P02_01", "PInfo_En_P02_02"),
         elsewhere("PInfo_Enum_P02", "PInfo_En_P02_02", 1, 2)},
        {"two block members swapped", swapped("blockParameterMember", "PInfo_B_Gr01_02", "PInfo_B_Gr01_03"),
         elsewhere("PInfo_Block_Data", "PInfo_B_Gr01_03", 2, 3)},
        {"a message without its type", without("QORD_PInfo_Gr01_CommIf_Data_R", "messageType"),
         item(IDS_PINFO_FAULT_ITEM, "PInfo_Message_Data", "QORD_PInfo_Gr01_CommIf_Data_R", "MESSAGE_TYPE",
              QStringLiteral("no such item"), q("OTHER"))},
        {"a sequence without its type", without("QORDRead_PInfo", "messageType"),
         item(IDS_PINFO_FAULT_ITEM, "PInfo_Message_Data", "QORDRead_PInfo", "MESSAGE_TYPE",
              QStringLiteral("no such item"), q("PARAMETER"))},
        {"a message with a type of no value", Replaced(generated, readMessage, emptyType),
         item(IDS_PINFO_FAULT_ITEM, "PInfo_Message_Data", "QORD_PInfo_Gr01_CommIf_Data_R", "MESSAGE_TYPE",
              QStringLiteral("no value"), q("OTHER"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        std::unique_ptr<CMSF_Profile_ProfileData> pProfile = Load(c.text, folder);
        ASSERT_TRUE(pProfile);
        const QStringList before = ProfileLines(*pProfile);
        CParamRowSet rows;
        rows.m_dwTypeCode = 16;
        // OK is not run here: the refusal has to come from the opening itself, before there is
        // anything to write back.
        const _ST_PARAM_OPENING opening = OpenParamRows(rows, pProfile.get(), nullptr);
        EXPECT_EQ(opening.nResult, -1);
        // The message is the general layout text, a blank line and then the one fault; comparing
        // it whole also shows that no second fault is added.
        EXPECT_EQ(opening.strMessage.toStdString(), (BuildLayoutMessage() + "\n\n" + c.fault).toStdString());
        // A refusal must leave no rows behind, so that a caller which went on regardless would
        // have nothing to show or write.
        EXPECT_TRUE(rows.m_arrRows.isEmpty());
        EXPECT_EQ(ProfileLines(*pProfile), before);
    }
}

// The trial of OK at the opening copies and compares only what OK writes:
// a user's own part of another label stays out of it, however large.
TEST_F(ParamInPlace, TheTrialOfOkHoldsOnlyThePartsOkTouches)
{
    CParamProfile p(true);
    p.Generate();
    // Stands in the same section as the editor's own block data and has the same part type, so the
    // label is what sets it apart.
    CMSF_Profile_PartInfo* pMine = CParamProfile::AddPart(p.pBlock, QStringLiteral("MyBlock"), PARTTYPE_BLOCK_PARAMETER);
    for (const char* label : {"a", "b", "c"}) {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = QString::fromLatin1(label);
        AddTextItem(pElem, 0, ITEMTYPE_NAME, QStringLiteral("mine"));
        pMine->AddElem(pElem);
    }
    CParamRowSet rows;
    rows.m_dwTypeCode = 16;
    const _ST_PARAM_OPENING opening = OpenParamRows(rows, &p.profile, nullptr);
    ASSERT_EQ(opening.nOutcome, PINFO_OPEN_READ) << opening.strMessage.toStdString();
    ST_PARAM_WRITE_TRIAL trial;
    // The trial is given the rows and not the profile, so OpenParamRows must have filled them from
    // the profile first.
    ASSERT_EQ(TryParamWrite(rows, 1, {opening.stAutoSetting.bChecked, opening.stAutoSetting.strHeaderType}, trial,
                            nullptr),
              1);
    ASSERT_TRUE(trial.pBlock);
    // Gives -1 when no part has the label, which keeps a missing part apart from one that is there
    // without members.
    const auto members = [](const CMSF_Profile_SectionInfo* pSection, const char* label) {
        for (CMSF_Profile_PartInfo* pPart : ChangeableNodesOf(pSection->m_arrParts))
            if (pPart->m_strLabel == QLatin1String(label))
                return pPart->GetElemCount();
        return -1;
    };
    // Zero and not -1: the user's part keeps its place in the trial's section, but its three
    // members are not copied. The editor's own part, checked next, comes with all five of its
    // members.
    EXPECT_EQ(members(trial.pBlock.get(), "MyBlock"), 0);
    EXPECT_EQ(members(trial.pBlock.get(), "PInfo_Block_Data"), 5);
    // The profile itself must still hold the three members, with the user's part last in its
    // section, so neither the opening nor the trial has emptied or moved it.
    EXPECT_EQ(members(p.pBlock, "MyBlock"), 3);
    EXPECT_EQ(p.pBlock->m_arrParts.last(), pMine);
}

// A part of a type no save keeps is no part OK could take for its own, under
// whatever label: the editor passes it by, and OK leaves it as it is.
TEST_F(ParamInPlace, APartOfATypeNoSaveKeepsIsPassedBy)
{
    // The member and its text "kept" give the snapshot something to lose; without them, a part
    // that was emptied would look the same as before.
    const auto addUnknown = [](CMSF_Profile_SectionInfo* pSection, const char* label) {
        CMSF_Profile_PartInfo* pPart = CParamProfile::AddPart(pSection, QString::fromLatin1(label), PARTTYPE_UNKNOW_PART);
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_strLabel = QStringLiteral("x");
        AddTextItem(pElem, 0, ITEMTYPE_NAME, QStringLiteral("kept"));
        pPart->AddElem(pElem);
    };
    {
        CParamProfile p(true);
        p.Generate();
        addUnknown(p.pBlock, "PInfo_Enum_P07");
        // The sample already has an enumeration of this label, so two parts now share it and just
        // the type tells them apart. The third label differs from PInfo_Struct_P04 in case alone,
        // which covers a comparison that ignores case.
        addUnknown(p.pBlock, "PInfo_Enum_P02");
        addUnknown(p.pCommIf, "pinfo_struct_p04");
        const QStringList before = ProfileLines(p.profile);
        const ST_OK_RUN run = OpenAndOk(p.profile);
        ASSERT_EQ(run.opening.nOutcome, PINFO_OPEN_READ) << run.opening.strMessage.toStdString();
        ASSERT_EQ(run.nWritten, 1) << run.strError.toStdString();
        EXPECT_EQ(ProfileLines(p.profile), before);
    }
    {
        // Generate is not called here, so the editor's labels stand on parts of the unknown type
        // alone. The opening must report the profile as empty, neither reading these parts as rows
        // nor refusing them.
        CParamProfile p(true);
        addUnknown(p.pCommIf, "PInfo_Gr01_CommIf_Data");
        addUnknown(p.pBlock, "PInfo_Enum_P01");
        CParamRowSet rows;
        EXPECT_EQ(OpenParamRows(rows, &p.profile, nullptr).nOutcome, PINFO_OPEN_EMPTY);
    }
}

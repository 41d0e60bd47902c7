#include "editor/CopyTool.h"

#include "EditorTestSupport.h"
#include "core/CommonUtility.h"
#include "editor/Command.h"
#include "model/RangeValue.h"
#include "platform/DisplayText.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "tests/plugin_api/StubPlugins.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <functional>
#include <utility>
#include <string>

using namespace editor_test;

namespace {

// Texts that show every insert, so a line tells what it was given.
const ST_STRING_ROW kRows[] = {
    {326, "count %1!d!"},
    {328, "328 %1!s!|%2!s!|%3!s!"},
    {329, "329 %1!s!|%2!s!|%3!s!|%4!s!"},
    {330, "found %1!d!"},
    {331, "331 %1!s!|%2!s!|%3!s!|%4!s!|%5!s!|%6!s!|%7!s!|%8!s!"},
    {332, "Replaced:"},
    {333, "- %1!s! %2!s! %3!s! %4!s!"},
    {334, "- section %1!s! %2!s!"},
    {335, "- %1!s! more"},
    {336, "336 %1!s!|%2!s!|%3!s!|%4!s!|%5!s!|%6!s!|%7!s!|%8!s!"},
    {62070, "Copy now?"},
    {62071, "Copy tool"},
    {62287, "no directions: where they are"},
    {62288, "nothing to copy"},
};

// Does nothing itself; once executed through the command manager it leaves an undo step behind.
// That makes the profile count as modified and shows whether a run cleared the history.
class NoopCommand : public BaseCommand
{
public:
    bool Execute() override { return true; }
    bool Undo() override { return true; }
};

// The application as the copy tool sees it. The save succeeds or is
// cancelled as the test says; a successful save empties the history and
// clears the modified flag, as the file commands do.
class RecordingHost : public ICopyToolHost
{
public:
    // Hands out the list itself by reference, so what the tool appends is visible to the test
    // afterwards through messages.
    CCheckMessageArray& CheckMessages() override { return messages; }
    void ClearLines() override { lines.clear(); }
    void AddLine(const QString& line) override { lines.append(line); }
    int SaveProject() override
    {
        // Counted before the outcome is decided, so a cancelled save still shows as an attempt:
        // the cancelled run expects nSaves to be 1 although nothing was copied.
        ++nSaves;
        if (!bSaveSucceeds)
            return 0;
        CommandManager::GetInstance()->Clear();
        bModified = false;
        return 1;
    }
    bool IsProfileModified() override
    {
        CommandManager* pManager = CommandManager::GetInstance();
        // An undo or redo step counts as a modification even while bModified is false. After a
        // cancelled save this answer decides the run: with a step in the history the tool stops,
        // and with an unmodified profile it goes on and copies.
        return pManager->CanUndo() || pManager->CanRedo() || bModified;
    }
    void CloseAllWorkViews() override { ++nViewsClosed; }
    // Both the flag and the counter are kept, because a successful save resets the flag but not
    // the counter.
    void MarkProfileModified() override { bModified = true; ++nMarked; }

    CCheckMessageArray messages;
    QStringList lines;
    bool bSaveSucceeds = true;
    bool bModified = false;
    int nSaves = 0;
    int nViewsClosed = 0;
    int nMarked = 0;
};

// An empty value list still adds the item, only without data. That differs from an element lacking
// the item altogether, and the tests use both states.
CMSF_Profile_ItemInfo* AddItem(CMSF_Profile_ElemInfo* pElem, quint32 itemType, const QStringList& values)
{
    auto* pItem = new CMSF_Profile_ItemInfo(itemType);
    for (const QString& value : values)
        pItem->AddData(ProfileInnerConst::DATAKIND_ITEM, value);
    pElem->AddItem(pItem);
    return pItem;
}

// An element with a DATA item holding the values; without values no DATA item.
CMSF_Profile_ElemInfo* AddData(CMSF_Profile_PartInfo* pPart, const QString& label, const QStringList& values)
{
    // The item is left out when there are no values, so a direction made with an empty list has no
    // DATA item at all. To get a DATA item with empty text, pass a list holding one empty string.
    CMSF_Profile_ElemInfo* pElem = AddElem(pPart, label);
    if (!values.isEmpty())
        AddItem(pElem, ITEMTYPE_DATA, values);
    return pElem;
}

QString Value(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    const CMSF_Profile_ItemInfo* pItem = pElem ? pElem->FindItem(itemType, 0) : nullptr;
    return pItem && pItem->GetDataCount() > 0 ? pItem->GetDataAt(0).strText : QStringLiteral("<none>");
}

// Labels are listed in profile order with duplicates kept, so one comparison checks which sections
// exist and also where a copy was put.
QStringList SectionLabels(const CMSF_Profile_ProfileData& profile)
{
    QStringList labels;
    for (const auto* pSection : profile.m_arrSections)
        labels << pSection->m_strLabel;
    return labels;
}

QStringList PartLabels(const CMSF_Profile_SectionInfo* pSection)
{
    QStringList labels;
    for (const auto* pPart : pSection->m_arrParts)
        labels << pPart->m_strLabel;
    return labels;
}

// A profile with a FILE section, a DEVICE section whose device-information
// part takes the section directions, a COMM_IF section "COMM1" and a BLOCK
// section "Block1", each with its information part.
class CopyToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_table.Add(kRows, std::size(kRows));
        // The current table has to be remembered before it is replaced. TearDown puts it back,
        // because m_table belongs to the fixture and the global pointer must not outlive it.
        m_pPreviousTable = GetCurrentStringTable();
        SetCurrentStringTable(&m_table);
        CommandManager::GetInstance()->Clear();

        m_pProfile = new CMSF_Profile_ProfileData;
        m_utility.m_pProfile = m_pProfile;
        m_utility.m_bProfileOpen = 1;
        // The format plug-in of the shipped kind, whose kind picks the offset rule.
        _ST_DLL_PROFILE format;
        format.pPlugin = &m_format;
        // Under this kind a sixteen-digit offset is refused; AssignOffsets switches the entry to
        // 10 to have it accepted.
        format.nKind = 18;
        m_utility.m_arrProfilePlugin.append(format);
        // The order of these calls fixes the indexes that later tests rely on: File is 0, Device
        // 1, COMM1 2 and Block1 3. Sections added by a test or by a copy start at index 4.
        m_pFile = AddSection(*m_pProfile, "File", SECTIONTYPE_FILE);
        AddPart(m_pFile, "FileInfo", PARTTYPE_FILE_INFO);
        m_pDevice = AddSection(*m_pProfile, "Device", SECTIONTYPE_DEVICE);
        m_pDevInfo = AddPart(m_pDevice, "DevInfo", PARTTYPE_DEVICE_INFO);
        // This element takes row 0 of DevInfo, so the first direction a test adds is in row 1 and
        // appears as 2 in a message, as in "329 Device|DevInfo|2|DATA".
        AddData(m_pDevInfo, "DeviceModel", {"X"});
        m_pComm = AddSection(*m_pProfile, "COMM1", SECTIONTYPE_COMM_IF);
        m_pCommInfo = AddPart(m_pComm, "CommInfo", PARTTYPE_COMM_IF_INFO);
        m_pBlock = AddSection(*m_pProfile, "Block1", SECTIONTYPE_BLOCK);
        m_pBlockInfo = AddPart(m_pBlock, "BlockInfo", PARTTYPE_BLOCK_INFO);
        m_frame.pProfile = m_pProfile;
    }

    // Also called in the middle of a test that rebuilds the profile for each of its cases, so it
    // must leave everything in a state from which SetUp can start again.
    void TearDown() override
    {
        m_utility.CloseProfile();
        m_utility.FreeSettings();
        CommandManager::GetInstance()->Clear();
        SetCurrentStringTable(m_pPreviousTable);
    }

    CCheckMessageArray Validate()
    {
        m_host.messages.clear();
        // Rows are numbered before the checks because each message carries its element's row, and
        // Findings uses that row to get back to the element.
        CCommonUtility::NumberElementRows(m_pProfile);
        CCopyTool tool(m_utility, m_host, &m_frame);
        // The order of these calls is the order of the findings: section directions first, then
        // part directions, then element directions, with COMM_IF ahead of BLOCK in the last two.
        // Tests comparing whole lists depend on it.
        tool.CheckSectionCopyDirections();
        tool.CheckPartCopyDirections(SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
        tool.CheckPartCopyDirections(SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO);
        tool.CheckElementCopyDirections(SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
        tool.CheckElementCopyDirections(SECTIONTYPE_BLOCK, PARTTYPE_BLOCK_INFO);
        return m_host.messages;
    }

    // The validated messages as "id element-label item-type-name" texts.
    QStringList Findings()
    {
        QStringList findings;
        for (const auto& message : Validate()) {
            // A message holds labels and a row, not pointers, so the element is looked up again.
            // The row is zero-based here and indexes m_arrElems directly. A part that cannot be
            // found gives "?" in place of a label.
            const CMSF_Profile_SectionInfo* pSection = m_pProfile->FindSection(message.strSection);
            const CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(message.strPart) : nullptr;
            const QString label = pPart ? pPart->m_arrElems[message.nRow]->m_strLabel : "?";
            findings << QStringLiteral("%1 %2 %3")
                            .arg(message.nMessageId)
                            .arg(label, GetItemTypeName(message.nItemType));
        }
        return findings;
    }

    // Runs the command, answering its question with Yes.
    void RunYes()
    {
        CMessageRecorder recorder;
        // One answer is enough, since a run that gets as far as asking asks once. A refused run
        // shows a warning or a notice instead, which also ends up in m_shown.
        recorder.m_arrAnswers = {IDYES};
        RunCopyTool(m_utility, m_host, &m_frame);
        m_shown = recorder.m_arrMessages;
    }

    // A valid element direction in a COMM_IF information part.
    void AddCommIfDirection(const QString& number, const QStringList& targets, const QString& count,
                            const QString& offset, const QString& level)
    {
        // The four elements are tied together by the number alone: "1" gives CopyElement1,
        // CopyElementNum1, CopyElementAssignOffset1 and CopyElementAddRefNum1. A target is written
        // as part label, dot, element label, and the count includes the target itself.
        AddData(m_pCommInfo, "CopyElement" + number, targets);
        AddData(m_pCommInfo, "CopyElementNum" + number, {count});
        AddData(m_pCommInfo, "CopyElementAssignOffset" + number, {offset});
        AddData(m_pCommInfo, "CopyElementAddRefNum" + number, {level});
    }

    CStringTable m_table;
    const CStringTable* m_pPreviousTable = nullptr;
    // Declared before m_utility, whose plug-in list points at it. Members are destroyed in reverse
    // order, so the plug-in outlives the list.
    CStubProfilePlugin m_format;
    CCommonUtility m_utility{QDir::tempPath()};
    RecordingHost m_host;
    RecordingFrame m_frame;
    // Filled only by RunYes, and overwritten on each run. Tests that call RunCopyTool or
    // ShowCheckMessages directly need a recorder of their own.
    QList<ST_SHOWN_MESSAGE> m_shown;
    // The pointers from here on lead into the profile tree and are set anew by each SetUp. One
    // that leads to a section, part or element replaced by a copy must not be followed after the
    // run.
    CMSF_Profile_ProfileData* m_pProfile = nullptr;
    CMSF_Profile_SectionInfo* m_pFile = nullptr;
    CMSF_Profile_SectionInfo* m_pDevice = nullptr;
    CMSF_Profile_PartInfo* m_pDevInfo = nullptr;
    CMSF_Profile_SectionInfo* m_pComm = nullptr;
    CMSF_Profile_PartInfo* m_pCommInfo = nullptr;
    CMSF_Profile_SectionInfo* m_pBlock = nullptr;
    CMSF_Profile_PartInfo* m_pBlockInfo = nullptr;
};

// ---- names and messages ---------------------------------------------------------

TEST(CopyToolNames, AdvanceAlphaNameCountsLikeColumnNames)
{
    // The number is the instance, so 1 and 0 both give the name itself and n moves it n - 1 steps.
    // From "A", 27 means 26 steps and gives "AA", and 53 gives "BA". A single small "a" stays
    // small, with 27 giving "aa", while a carry out of a final "z" in a longer name leaves
    // capitals: "zz" by 2 is "AAA".
    const struct {
        const char* name;
        int n;
        const char* expected;
    } cases[] = {
        {"a", 3, "c"},   {"A", 27, "AA"}, {"Az", 2, "BA"}, {"zz", 2, "AAA"}, {"abc", 1, "abc"},
        {"a", 0, "a"},   {"a", 26, "z"},  {"a", 27, "aa"}, {"a", 28, "ab"},  {"A", 53, "BA"},
        {"Zz", 2, "AAA"}, {"9z", 2, ":A"} /* a non-letter before the carry takes the next code */,
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdvanceAlphaName(c.name, c.n), QString(c.expected)) << c.name << " " << c.n;
}

// Only the last character counts. A 1 is replaced by the instance number, so Axis1 becomes Axis12
// for 12, and an a or A is counted on as letters, so Axisa becomes Axisab for 28. Another ending,
// or an empty name, comes back unchanged, which is why such labels cannot serve as copy targets.
TEST(CopyToolNames, InstanceNamesCountOnTheLastCharacter)
{
    EXPECT_EQ(GetInstanceName("Axis1", 12), "Axis12");
    EXPECT_EQ(GetInstanceName("Axis1", 2), "Axis2");
    EXPECT_EQ(GetInstanceName("Axisa", 28), "Axisab");
    EXPECT_EQ(GetInstanceName("AxisA", 3), "AxisC");
    EXPECT_EQ(GetInstanceName("Name5", 3), "Name5");
    EXPECT_EQ(GetInstanceName("", 3), "");
}

TEST_F(CopyToolTest, MessageInsertsAndListedLines)
{
    CMSF_Profile_ElemInfo* pFirst = AddData(m_pCommInfo, "First", {"v"});
    CMSF_Profile_ElemInfo* pTarget = AddData(m_pCommInfo, "Target1", {"v"});
    CCommonUtility::NumberElementRows(m_pProfile);

    CCheckMessageArray messages;
    const QStringList extra{"Target1"};
    // The extra text is passed explicitly for a 328 message. The 329 message below gets a null
    // list and is formatted from the element's row and the item type.
    AddSpecialToolMessage(messages, pTarget, 328, ITEMTYPE_LABEL, &extra);
    AddSpecialToolMessage(messages, pFirst, 329, ITEMTYPE_DATA, nullptr);
    ASSERT_EQ(messages.size(), 2);
    // A 328 message has only its extra texts: the first of them is %3.
    EXPECT_EQ(messages[0].vecArgs, std::vector<QString>{"Target1"});
    EXPECT_EQ(FormatCheckMessageLine(messages[0]), "328 COMM1|CommInfo|Target1");
    // The stored row is zero-based while the printed one starts at 1: pTarget is the second
    // element and has row 1, and pFirst in row 0 prints as 1 in the 329 line.
    EXPECT_EQ(messages[0].nRow, 1);
    EXPECT_EQ(messages[0].nSeverity, 0);
    EXPECT_EQ(messages[0].nFlags, 0);
    EXPECT_TRUE(messages[0].strText.isEmpty());
    EXPECT_EQ(FormatCheckMessageLine(messages[1]), "329 COMM1|CommInfo|1|DATA");

    CMessageRecorder recorder;
    // The result tells the caller whether it may go on: 0 when there was something to report, 1
    // when the list was empty.
    EXPECT_EQ(ShowCheckMessages(messages, m_host), 0);
    // The count line comes first, and the messages follow in the order they were added.
    EXPECT_EQ(m_host.lines, QStringList({"count 2", "328 COMM1|CommInfo|Target1", "329 COMM1|CommInfo|1|DATA"}));
    ASSERT_EQ(recorder.m_arrMessages.size(), 1);
    EXPECT_EQ(recorder.m_arrMessages[0].id, 330u);
    EXPECT_EQ(recorder.m_arrMessages[0].text, "found 2");
    EXPECT_EQ(recorder.m_arrMessages[0].style & MB_ICONMASK, MB_ICONWARNING);
}

// The output pane's line quotes a label of megabytes cut; the message keeps
// it whole.
TEST_F(CopyToolTest, ALineQuotesAHugeLabelCut)
{
    CMSF_Profile_ElemInfo* pTarget = AddData(m_pCommInfo, "Target1", {"v"});
    CCommonUtility::NumberElementRows(m_pProfile);
    // One mebi-character of text, 1,048,576 letters, so the line can only match if it was
    // shortened by the same function the test applies.
    const QString huge(1024 * 1024, u'T');
    CCheckMessageArray messages;
    const QStringList extra{huge};
    AddSpecialToolMessage(messages, pTarget, 328, ITEMTYPE_LABEL, &extra);
    ASSERT_EQ(messages.size(), 1);
    // Comparing inside EXPECT_TRUE keeps a failure report short; EXPECT_EQ would print both texts,
    // including the huge one.
    EXPECT_TRUE(FormatCheckMessageLine(messages[0]) == "328 COMM1|CommInfo|" + BoundedDisplayText(huge));
    EXPECT_TRUE(messages[0].vecArgs == std::vector<QString>{huge});
}

TEST_F(CopyToolTest, NoMessageWritesTheCountLineAndShowsNoBox)
{
    // A line left from earlier shows that the pane is emptied before the count is written;
    // otherwise two lines would remain.
    m_host.lines = QStringList{"an old line"};
    CMessageRecorder recorder;
    EXPECT_EQ(ShowCheckMessages({}, m_host), 1);
    EXPECT_EQ(m_host.lines, QStringList{"count 0"});
    EXPECT_TRUE(recorder.m_arrMessages.isEmpty());
}

TEST_F(CopyToolTest, CollectElemsByPrefixIsCaseSensitiveAndKeepsPartOrder)
{
    AddElem(m_pCommInfo, "CopyElementNum1");
    AddElem(m_pCommInfo, "copyElement1");
    AddElem(m_pCommInfo, "CopyElement1");
    // The list starts with an entry already in it, and the result still has two elements, so the
    // function empties it first. The prefix CopyElement also matches CopyElementNum1, which means
    // callers must still check that a number follows directly.
    CMSF_Profile_ElemArray found{m_pCommInfo->m_arrElems.first()};
    CollectElemsByPrefix(found, m_pCommInfo, "CopyElement");
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0]->m_strLabel, "CopyElementNum1");
    EXPECT_EQ(found[1]->m_strLabel, "CopyElement1");
}

// ---- validation -------------------------------------------------------------------

TEST_F(CopyToolTest, OnlyPrefixAndDirectionNumberMakeADirection)
{
    // What follows the prefix must be a decimal number in its plain form. Zero and a minus sign
    // are allowed, while an empty rest, a leading zero, a plus sign, letters and -0 are not. The
    // prefix itself must match in letter case.
    const struct {
        const char* label;
        bool bDirection;
    } cases[] = {
        {"SecCopyTarget", false},   {"SecCopyTarget01", false}, {"SecCopyTarget+1", false},
        {"secCopyTarget1", false},  {"SecCopyTargetX", false},  {"SecCopyTarget-0", false},
        {"SecCopyTarget0", true},   {"SecCopyTarget-3", true},  {"SecCopyTarget12", true},
    };
    for (const auto& c : cases) {
        CMSF_Profile_ElemInfo* pElem = AddData(m_pDevInfo, c.label, {"Nowhere"});
        // SecCopyTarget has 13 characters, so this is the part after the prefix: "12" for
        // SecCopyTarget12 and empty for the bare prefix.
        const QString number = QString(c.label).mid(13);
        // With a valid count beside it, a recognised direction has just one fault, its unknown
        // target. An empty list therefore means that the label was not taken as a direction.
        CMSF_Profile_ElemInfo* pCount = AddData(m_pDevInfo, "SecCopyNum" + number, {"2"});
        const QStringList findings = Findings();
        if (c.bDirection)
            EXPECT_EQ(findings, QStringList{QString("329 %1 DATA").arg(c.label)}) << c.label;
        else
            EXPECT_TRUE(findings.isEmpty()) << c.label;
        // Both elements leave the part's list before they are deleted, since the next round walks
        // that list again.
        m_pDevInfo->m_arrElems.removeOne(pElem);
        m_pDevInfo->m_arrElems.removeOne(pCount);
        delete pElem;
        delete pCount;
    }
}

TEST_F(CopyToolTest, InstanceCounts)
{
    AddData(m_pDevInfo, "SecCopyTarget1", {"COMM1"});
    CMSF_Profile_ElemInfo* pCount = AddData(m_pDevInfo, "SecCopyNum1", {"2"});
    // Counts run from 2 to 1201. A count of 1 would ask for no copy, as the target is included.
    // The text must be a plain number, so 02 and +5 are refused, and 99999999999, too large for 32
    // bits, is refused rather than cut down to a value that might fit.
    const struct {
        const char* count;
        bool bValid;
    } cases[] = {{"1", false},  {"1202", false}, {"02", false},   {"+5", false},       {"", false},
                 {"-2", false}, {"2", true},     {"1201", true},  {"99999999999", false}};
    for (const auto& c : cases) {
        pCount->FindItem(ITEMTYPE_DATA)->SetValueText(c.count);
        const QStringList findings = Findings();
        if (c.bValid)
            EXPECT_TRUE(findings.isEmpty()) << c.count;
        else
            EXPECT_EQ(findings, QStringList{"329 SecCopyNum1 DATA"}) << c.count;
    }
    // A DATA item without any value counts as empty; no DATA item at all too.
    pCount->FindItem(ITEMTYPE_DATA)->m_arrData.clear();
    EXPECT_EQ(Findings(), QStringList{"329 SecCopyNum1 DATA"});
    // The item is deleted and its pointer then dropped with the list, before the next check reads
    // the element.
    delete pCount->FindItem(ITEMTYPE_DATA);
    pCount->m_arrItems.clear();
    EXPECT_EQ(Findings(), QStringList{"329 SecCopyNum1 DATA"});
}

TEST_F(CopyToolTest, AssignOffsets)
{
    // The target has to exist and the other partners have to be valid, so that each finding below
    // can only come from the offset.
    AddElem(AddPart(m_pComm, "Vars", PARTTYPE_COMM_IF_INPUT), "In1");
    AddCommIfDirection("1", {"Vars.In1"}, "2", "0", "Part");
    CMSF_Profile_ItemInfo* pOffset = m_pCommInfo->FindElem("CopyElementAssignOffset1")->FindItem(ITEMTYPE_DATA);
    // Decimal offsets may be negative but may not start with a spare zero. Hexadecimal ones need a
    // small x and an accepted number of digits: one, two and eight pass, while none, five and
    // sixteen fail under this plug-in kind.
    const struct {
        const char* offset;
        bool bValid;
    } cases[] = {
        {"0", true},       {"-16", true},      {"0x10", true},       {"0x1", true},          {"0x12345678", true},
        {"0X10", false},   {"0x12345", false}, {"010", false},       {"16h", false},         {"", false},
        {"0x", false},     {"0x1234567890abcdef", false},
    };
    for (const auto& c : cases) {
        pOffset->SetValueText(c.offset);
        const QStringList findings = Findings();
        if (c.bValid)
            EXPECT_TRUE(findings.isEmpty()) << c.offset;
        else
            EXPECT_EQ(findings, QStringList{"329 CopyElementAssignOffset1 DATA"}) << c.offset;
    }

    // Sixteen digits only with a profile-format plug-in of kind 10.
    m_utility.m_arrProfilePlugin.first().nKind = 10;
    pOffset->SetValueText("0x1234567890abcdef");
    EXPECT_TRUE(Findings().isEmpty());
    // Validate builds a new tool for each call, so the changed kind takes effect at once and the
    // same text is refused again.
    m_utility.m_arrProfilePlugin.first().nKind = 18;
    EXPECT_EQ(Findings(), QStringList{"329 CopyElementAssignOffset1 DATA"});
}

TEST_F(CopyToolTest, SectionTargets)
{
    AddSection(*m_pProfile, "COMM2", SECTIONTYPE_COMM_IF);
    AddSection(*m_pProfile, "Blocka", SECTIONTYPE_BLOCK);
    CMSF_Profile_ElemInfo* pTarget = AddData(m_pDevInfo, "SecCopyTarget1", {"COMM1"});
    AddData(m_pDevInfo, "SecCopyNum1", {"3"});
    // The label is looked up ignoring case, so comm1 finds COMM1. The section must also have a
    // label that can be counted on: COMM2 exists and has the right type, but ends in 2. Blocka
    // passes because a final a counts as letters.
    const struct {
        const char* target;
        bool bValid;
    } cases[] = {{"COMM1", true},  {"comm1", true},   {"Blocka", true}, {"File", false},
                 {"Device", false}, {"COMM2", false}, {"Nowhere", false}, {"", false}};
    for (const auto& c : cases) {
        pTarget->FindItem(ITEMTYPE_DATA)->SetValueText(c.target);
        const QStringList findings = Findings();
        if (c.bValid)
            EXPECT_TRUE(findings.isEmpty()) << c.target;
        else
            EXPECT_EQ(findings, QStringList{"329 SecCopyTarget1 DATA"}) << c.target;
    }
}

TEST_F(CopyToolTest, MissingDataAndMissingPartners)
{
    // Section and element directions: 329 for the DATA, then 328 for the count.
    AddData(m_pDevInfo, "SecCopyTarget1", {});
    // Both section and element directions go on to look for their count after a missing DATA item
    // and so report twice, while the part direction below reports once.
    AddData(m_pBlockInfo, "CopyElement1", {});
    // A part direction without DATA: its partner is not looked at.
    AddData(m_pBlockInfo, "PartCopyTarget1", {});
    // The order follows the checks, not the order of the elements: in BlockInfo, CopyElement1 was
    // added before PartCopyTarget1 but is reported after it.
    EXPECT_EQ(Findings(), QStringList({"329 SecCopyTarget1 DATA", "328 SecCopyTarget1 LABEL",
                                       "329 PartCopyTarget1 DATA", "329 CopyElement1 DATA",
                                       "328 CopyElement1 LABEL"}));
    // The 328 message names the target direction as its third insert.
    const CCheckMessageArray messages = Validate();
    EXPECT_EQ(FormatCheckMessageLine(messages[1]), "328 Device|DevInfo|SecCopyTarget1");
}

TEST_F(CopyToolTest, PartnersAreFoundIgnoringCase)
{
    AddData(m_pDevInfo, "SecCopyTarget1", {"COMM1"});
    // Letter case matters only for the direction's own prefix. Its partner is found under any
    // case, so SECCOPYNUM1 serves SecCopyTarget1, although a label secCopyTarget1 would be no
    // direction.
    AddData(m_pDevInfo, "SECCOPYNUM1", {"2"});
    EXPECT_TRUE(Findings().isEmpty());
}

TEST_F(CopyToolTest, TheSpecialToolPartHoldsNoDirections)
{
    // The part has the same type as DevInfo, so its label is what excludes it. Read as an ordinary
    // part, it would produce a finding for the unknown target Nowhere.
    CMSF_Profile_PartInfo* pSpecial = AddPart(m_pDevice, "P_SpecialToolInfo", PARTTYPE_DEVICE_INFO);
    AddData(pSpecial, "SecCopyTarget1", {"Nowhere"});
    AddData(pSpecial, "CopyElement1", {"Nowhere"});
    EXPECT_TRUE(Findings().isEmpty());
}

TEST_F(CopyToolTest, PartTargets)
{
    AddPart(m_pBlock, "Map1", PARTTYPE_BLOCK_INPUT);
    AddPart(m_pBlock, "Map2", PARTTYPE_BLOCK_INPUT);
    CMSF_Profile_PartInfo* pStruct = AddPart(m_pBlock, "Sta", PARTTYPE_STRUCT);
    // This part stands in the COMM_IF section, so a BLOCK direction cannot name it even though its
    // label ends in 1: part targets are looked up only in the direction's own section.
    AddPart(m_pComm, "Other1", PARTTYPE_COMM_IF_INPUT);
    CMSF_Profile_ElemInfo* pTarget = AddData(m_pBlockInfo, "PartCopyTarget1", {"Map1"});
    AddData(m_pBlockInfo, "PartCopyNum1", {"2"});
    // A second label, when set, has to count along with the first. For Sta it may be empty or end
    // in a small a, as Typea does; TypeA and Type1 end differently and are refused.
    const struct {
        const char* target;
        const char* label2;
        bool bValid;
    } cases[] = {
        {"Map1", "", true},   {"map1", "", true},     {"Map2", "", false},  {"Other1", "", false},
        {"Sta", "", true},    {"Sta", "Typea", true}, {"Sta", "TypeA", false}, {"Sta", "Type1", false},
    };
    for (const auto& c : cases) {
        pTarget->FindItem(ITEMTYPE_DATA)->SetValueText(c.target);
        pStruct->m_strLabel2 = c.label2;
        const QStringList findings = Findings();
        if (c.bValid)
            EXPECT_TRUE(findings.isEmpty()) << c.target << " " << c.label2;
        else
            EXPECT_EQ(findings, QStringList{"329 PartCopyTarget1 DATA"}) << c.target << " " << c.label2;
    }
}

TEST_F(CopyToolTest, ElementDirectionEntries)
{
    CMSF_Profile_PartInfo* pParams = AddPart(m_pBlock, "Params", PARTTYPE_BLOCK_PARAMETER);
    AddElem(pParams, "A1");
    AddElem(pParams, "B2");
    CMSF_Profile_ElemInfo* pDirection = AddData(m_pBlockInfo, "CopyElement1", {"Params.A1"});
    AddData(m_pBlockInfo, "CopyElementNum1", {"3"});
    // A BLOCK direction needs no offset or reference-level partner.
    EXPECT_TRUE(Findings().isEmpty());

    // One message however many entries follow the first bad one.
    pDirection->FindItem(ITEMTYPE_DATA)->m_arrData.clear();
    // Three faulty entries: an unknown element, one that cannot be counted and an unknown part.
    // Together they give a single message, because the message concerns the DATA item and not an
    // entry.
    for (const char* entry : {"Params.Nowhere", "Params.B2", "Missing.A1"})
        pDirection->FindItem(ITEMTYPE_DATA)->AddData(ProfileInnerConst::DATAKIND_ITEM, entry);
    pDirection->FindItem(ITEMTYPE_DATA)->m_dwValueKind = 0;
    EXPECT_EQ(Findings(), QStringList{"329 CopyElement1 DATA"});

    // An element whose label ends in neither 1, a nor A cannot be copied.
    pDirection->FindItem(ITEMTYPE_DATA)->m_arrData.clear();
    // The first entry is valid and the second is not, so a good entry at the front does not let
    // the rest pass unchecked.
    for (const char* entry : {"Params.A1", "Params.B2"})
        pDirection->FindItem(ITEMTYPE_DATA)->AddData(ProfileInnerConst::DATAKIND_ITEM, entry);
    EXPECT_EQ(Findings(), QStringList{"329 CopyElement1 DATA"});
}

TEST_F(CopyToolTest, CommIfElementDirectionsNeedOffsetAndLevel)
{
    AddElem(AddPart(m_pComm, "Vars", PARTTYPE_COMM_IF_INPUT), "In1");
    AddData(m_pCommInfo, "CopyElement1", {"Vars.In1"});
    AddData(m_pCommInfo, "CopyElementNum1", {"2"});
    // A missing offset partner hides the missing level partner.
    EXPECT_EQ(Findings(), QStringList{"329 CopyElement1 LABEL"});
    AddData(m_pCommInfo, "CopyElementAssignOffset1", {"1"});
    // The message is the same as before, but now it stands for the level partner; the two cases
    // cannot be told apart by the text.
    EXPECT_EQ(Findings(), QStringList{"329 CopyElement1 LABEL"});
    CMSF_Profile_ElemInfo* pLevel = AddData(m_pCommInfo, "CopyElementAddRefNum1", {"Part"});
    EXPECT_TRUE(Findings().isEmpty());
    // The level is compared exactly. Lower case, a trailing blank, an empty text and other words
    // are all refused, and the finding now names the partner element, because it exists.
    for (const char* level : {"part", "Element ", "", "Unit"}) {
        pLevel->FindItem(ITEMTYPE_DATA)->SetValueText(level);
        EXPECT_EQ(Findings(), QStringList{"329 CopyElementAddRefNum1 DATA"}) << level;
    }
    pLevel->FindItem(ITEMTYPE_DATA)->SetValueText("Section");
    EXPECT_TRUE(Findings().isEmpty());
}

TEST_F(CopyToolTest, MessagesStopTheToolBeforeItAsks)
{
    // With a path set and a host whose save succeeds, the tool would save if it got that far, so
    // nSaves staying 0 proves that it stopped before. The host writes no file.
    m_utility.m_strFilePath = "/tmp/a.kvdproj";
    AddData(m_pDevInfo, "SecCopyTarget1", {"File"});
    AddData(m_pDevInfo, "SecCopyNum1", {"2"});
    const QStringList before = SectionLabels(*m_pProfile);
    RunYes();
    EXPECT_EQ(m_host.lines, QStringList({"count 1", "329 Device|DevInfo|2|DATA"}));
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown[0].id, 330u);
    EXPECT_EQ(m_host.nSaves, 0);
    EXPECT_EQ(SectionLabels(*m_pProfile), before);
}

// A profile without a direction has nothing to copy: the tool says so and
// where directions are written, and asks nothing, saves nothing, copies
// nothing. Members that only look like directions, or that stand where no
// direction is read, are none.
TEST_F(CopyToolTest, WithoutDirectionsTheToolSaysThereIsNothingToCopyAndAsksNothing)
{
    m_utility.m_strFilePath = "/tmp/a.kvdproj";
    const struct {
        const char* what;
        std::function<void()> add;
    } cases[] = {
        {"no member at all", [] {}},
        {"a count without its direction", [this] { AddData(m_pDevInfo, "SecCopyNum1", {"2"}); }},
        {"a direction without a number", [this] { AddData(m_pBlockInfo, "PartCopyTarget", {"Part1"}); }},
        {"a direction in a part that holds none",
         [this] { AddData(AddPart(m_pBlock, "Params", PARTTYPE_BLOCK_PARAMETER), "CopyElement1", {"x"}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The additions are not taken back, so each later case runs with the members of the
        // earlier ones still in place. This works because none of them is a direction.
        c.add();
        const QStringList before = SectionLabels(*m_pProfile);
        m_host.lines = QStringList{"an old line"};
        RunYes();
        EXPECT_EQ(m_host.lines, QStringList{"no directions: where they are"});
        ASSERT_EQ(m_shown.size(), 1);
        // A notice of its own appears instead of the question or the warning, and the pane gets
        // the hint line in place of a count.
        EXPECT_EQ(m_shown[0].id, 62288u);
        EXPECT_EQ(m_host.nSaves, 0);
        EXPECT_EQ(m_host.nMarked, 0);
        EXPECT_EQ(SectionLabels(*m_pProfile), before);
    }
}

// ---- replication ------------------------------------------------------------------

TEST_F(CopyToolTest, AssignAddressSteps)
{
    // The tool is used directly here, without a run; the function works on its text arguments
    // alone and needs nothing from the profile.
    CCopyTool tool(m_utility, m_host, &m_frame);
    // The leading letters decide the number base. X, Y and B count in hexadecimal, so X1F plus
    // 0x20 is X3F, while D, M and SD count in decimal, so D100 plus 10 is D110. The sum wraps at
    // 32 bits in hexadecimal: XFFFFFFFF plus 1 is X0. A text with no number to step, such as M8.2
    // or Dabc, comes back unchanged.
    const struct {
        const char* address;
        const char* offset;
        // Multiplies the offset. Index 1 belongs to instance 2, so a third instance gets index 2
        // and B7 with 0x10 and index 3 becomes 7 + 0x30, that is B37.
        int index;
        const char* expected;
    } cases[] = {
        {"X1F", "0x20", 1, "X3F"},     {"X1F", "0x20", 2, "X5F"},    {"D100", "10", 1, "D110"},
        {"D100", "10", 2, "D120"},     {"M8.2", "1", 1, "M8.2"},     {"100", "1", 1, "101"},
        {"100", "1", 2, "102"},        {"0x0010", "0x10", 1, "0x20"}, {"0x0010", "0x10", 2, "0x30"},
        {"D5", "-16", 1, "D-11"},      {"5", "-16", 1, "-11"},       {"M10", "-16", 1, "M-6"},
        {"SD0x10", "1", 1, "SD17"},    {"D010", "1", 1, "D9"},       {"Dabc", "1", 1, "Dabc"},
        {"SYS3", "2", 2, "SYS7"},      {"XFFFFFFFF", "1", 1, "X0"},  {"Y0", "-1", 1, "YFFFFFFFF"},
        {"abc", "1", 1, "abc"},        {"010", "1", 1, "010"},       {"B7", "0x10", 3, "B37"},
    };
    // The number's own prefix is read as well. SD0x10 is 16 and becomes SD17, and D010 is read as
    // octal 8 and becomes D9. The bare 010 is left as it is.
    for (const auto& c : cases)
        EXPECT_EQ(tool.StepAssignAddress(c.address, c.offset, c.index), QString(c.expected))
            << c.address << " " << c.offset << " " << c.index;
}

TEST_F(CopyToolTest, CommIfElementsGetSteppedAddressesAndRepointedReferences)
{
    CMSF_Profile_SectionInfo* pUnit = AddSection(*m_pProfile, "Unit1", SECTIONTYPE_COMM_IF);
    AddElem(AddPart(pUnit, "Map1", PARTTYPE_COMM_IF_OUTPUT), "Out1");
    CMSF_Profile_PartInfo* pVars = AddPart(m_pComm, "Vars", PARTTYPE_COMM_IF_INPUT);
    CMSF_Profile_ElemInfo* pIn = AddElem(pVars, "In1");
    AddItem(pIn, ITEMTYPE_NAME, {"Input1"});
    // Name5 does not end in a counting character, so the copies keep this text while Input1 beside
    // it becomes Input2 and Input3.
    AddItem(pIn, ITEMTYPE_LABEL2, {"Name5"});
    AddItem(pIn, ITEMTYPE_ASSIGN, {"X1F"});
    AddItem(pIn, ITEMTYPE_REF, {"Unit1.Map1.Out1"});
    AddItem(pIn, ITEMTYPE_DATATYPE, {"WORD"});
    CMSF_Profile_ElemInfo* pDev = AddElem(pVars, "Dev1");
    AddItem(pDev, ITEMTYPE_ASSIGN, {"D100"});
    AddItem(pDev, ITEMTYPE_REF, {"Unit1.Map1.Out1"});
    CMSF_Profile_ElemInfo* pBit = AddElem(pVars, "Bit1");
    AddItem(pBit, ITEMTYPE_ASSIGN, {"M8.2"});
    AddItem(pBit, ITEMTYPE_REF, {"Unit1.Map1.Out1"});
    AddItem(pBit, ITEMTYPE_NAME, {});
    // The three directions differ in the reference level, so each moves another piece of the same
    // reference Unit1.Map1.Out1: Part changes Map1, Section changes Unit1 and Element changes
    // Out1.
    AddCommIfDirection("1", {"Vars.In1"}, "3", "0x20", "Part");
    AddCommIfDirection("2", {"Vars.Dev1"}, "3", "10", "Section");
    AddCommIfDirection("3", {"Vars.Bit1"}, "3", "1", "Element");

    RunYes();
    // New elements go behind the existing ones, direction by direction and in instance order, so
    // both copies of In1 come before those of Dev1.
    ASSERT_EQ(ElemLabels(pVars), QStringList({"In1", "Dev1", "Bit1", "In2", "In3", "Dev2", "Dev3", "Bit2", "Bit3"}));
    CMSF_Profile_ElemInfo* pIn2 = pVars->FindElem("In2");
    const CMSF_Profile_ElemInfo* pIn3 = pVars->FindElem("In3");
    EXPECT_EQ(Value(pIn2, ITEMTYPE_ASSIGN), "X3F");
    EXPECT_EQ(Value(pIn3, ITEMTYPE_ASSIGN), "X5F");
    EXPECT_EQ(Value(pIn2, ITEMTYPE_REF), "Unit1.Map2.Out1");
    EXPECT_EQ(Value(pIn3, ITEMTYPE_REF), "Unit1.Map3.Out1");
    EXPECT_EQ(Value(pIn2, ITEMTYPE_NAME), "Input2");
    EXPECT_EQ(Value(pIn3, ITEMTYPE_LABEL2), "Name5");
    EXPECT_EQ(Value(pIn3, ITEMTYPE_DATATYPE), "WORD");
    // The copy must point to the part that holds it.
    EXPECT_EQ(pIn3->m_pParentPart, pVars);
    EXPECT_EQ(Value(pVars->FindElem("Dev2"), ITEMTYPE_ASSIGN), "D110");
    // Instance 3 is two steps on: 100 + 2 * 10 gives D120.
    EXPECT_EQ(Value(pVars->FindElem("Dev3"), ITEMTYPE_ASSIGN), "D120");
    // A section labelled Unit1 ends in 1, so the section level counts it.
    EXPECT_EQ(Value(pVars->FindElem("Dev3"), ITEMTYPE_REF), "Unit3.Map1.Out1");
    EXPECT_EQ(Value(pVars->FindElem("Bit2"), ITEMTYPE_ASSIGN), "M8.2");
    EXPECT_EQ(Value(pVars->FindElem("Bit3"), ITEMTYPE_REF), "Unit1.Map1.Out3");
    EXPECT_EQ(Value(pVars->FindElem("Bit3"), ITEMTYPE_NAME), "<none>");
    // The target is left as it was.
    EXPECT_EQ(Value(pIn, ITEMTYPE_ASSIGN), "X1F");
    EXPECT_EQ(Value(pIn, ITEMTYPE_REF), "Unit1.Map1.Out1");
    // The new reference text is what the copy resolves, not the old one.
    CMSF_Profile_ItemInfo* pCopyRef = pIn2->FindItem(ITEMTYPE_REF);
    // The item still counts as an element reference even though its text now names a part that
    // does not exist. Only resolving it fails, and that gives null.
    EXPECT_EQ(pCopyRef->GetValueKind(), quint32(VALUEKIND_ELEM_REF));
    EXPECT_EQ(pCopyRef->GetRefElem(), nullptr);  // no Map2 has been made
}

TEST_F(CopyToolTest, ReferenceLevelThatCannotCountKeepsTheTargetsReference)
{
    // Main ends in n, which cannot be counted on, so a direction at section level has nothing to
    // change in references to it. The copies are made all the same.
    CMSF_Profile_SectionInfo* pMain = AddSection(*m_pProfile, "Main", SECTIONTYPE_COMM_IF);
    AddElem(AddPart(pMain, "Map1", PARTTYPE_COMM_IF_OUTPUT), "Out1");
    CMSF_Profile_PartInfo* pVars = AddPart(m_pComm, "Vars", PARTTYPE_COMM_IF_INPUT);
    CMSF_Profile_ElemInfo* pIn = AddElem(pVars, "In1");
    AddItem(pIn, ITEMTYPE_REF, {"Main.Map1.Out1"});
    CMSF_Profile_ElemInfo* pList = AddElem(pVars, "Inb1");
    AddItem(pList, ITEMTYPE_REF, {"Main.Map1.Out1", "Main.Map1.Out1"});
    AddCommIfDirection("1", {"Vars.In1", "Vars.Inb1"}, "2", "0", "Section");
    RunYes();
    ASSERT_EQ(ElemLabels(pVars), QStringList({"In1", "Inb1", "In2", "Inb2"}));
    EXPECT_EQ(Value(pVars->FindElem("In2"), ITEMTYPE_REF), "Main.Map1.Out1");
    // An item with several values keeps all of them; the second reference is not lost in the copy.
    EXPECT_EQ(pVars->FindElem("Inb2")->FindItem(ITEMTYPE_REF)->GetDataCount(), 2);
}

// Every item of the element as "TYPE value", in the element's order.
std::string ItemTexts(const CMSF_Profile_ElemInfo* pElem)
{
    // The whole item list becomes one text, so a comparison notices a changed value, a missing
    // item and a changed order alike. A standard string is returned so that a failure prints in
    // readable form.
    QStringList texts;
    for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems)
        texts << GetItemTypeName(pItem->m_dwItemType) + ' ' + pItem->GetValueText();
    return texts.join(" | ").toStdString();
}

// A copy renames, steps and re-points what its target's row shows. An item
// no column shows (a second ASSIGN or REF, an ASSIGN in a command part, a
// REF in a message part, a NAME in a condition row) is copied as it stands,
// neither changed nor dropped.
TEST_F(CopyToolTest, CopiesChangeOnlyWhatTheTargetsCellsShow)
{
    CMSF_Profile_SectionInfo* pUnit = AddSection(*m_pProfile, "Unit1", SECTIONTYPE_COMM_IF);
    AddElem(AddPart(pUnit, "Map1", PARTTYPE_COMM_IF_OUTPUT), "Out1");
    const QString ref = "Unit1.Map1.Out1";
    struct ST_CASE {
        const char* what;
        quint32 partType;
        QList<std::pair<quint32, QString>> items;
        // Items shown in a column come first in the copy and the others follow. In the command
        // part the ASSIGN stands before the REF in the target but behind it in instance 2, with
        // D100 unchanged.
        QStringList expected;  // the items of instance 2
    };
    const ST_CASE cases[] = {
        {"a second ASSIGN and a second REF beside the shown ones",
         PARTTYPE_COMM_IF_INPUT,
         {{ITEMTYPE_ASSIGN, "X1F"}, {ITEMTYPE_REF, ref}, {ITEMTYPE_ASSIGN, "X10"}, {ITEMTYPE_REF, ref}},
         {"ASSIGN X3F", "REF Unit1.Map2.Out1", "ASSIGN X10", "REF " + ref}},
        {"an ASSIGN where the part has no ASSIGN column",
         PARTTYPE_COMM_IF_COMMAND,
         {{ITEMTYPE_NAME, "Cmd1"}, {ITEMTYPE_ASSIGN, "D100"}, {ITEMTYPE_REF, ref}},
         {"NAME Cmd2", "REF Unit1.Map2.Out1", "ASSIGN D100"}},
        {"a REF where the part has no REF column",
         PARTTYPE_MESSAGE,
         {{ITEMTYPE_NAME, "Msg1"}, {ITEMTYPE_REF, ref}},
         {"NAME Msg2", "REF " + ref}},
        {"a NAME and LABEL2 in a condition row, which no column shows",
         PARTTYPE_CONDITION,
         {{ITEMTYPE_NAME, "Row1"}, {ITEMTYPE_LABEL2, "Cond1"}, {ITEMTYPE_ASSIGN, "X1F"}},
         {"NAME Row1", "LABEL2 Cond1", "ASSIGN X1F"}},
    };
    // A condition part stands in the block section, the only one whose
    // profile file holds it.
    const auto sectionOf = [&](quint32 partType) { return partType == PARTTYPE_CONDITION ? m_pBlock : m_pComm; };
    QStringList targets;
    QStringList blockTargets;
    for (qsizetype c = 0; c < qsizetype(std::size(cases)); ++c) {
        // The parts are named P0 to P3 after the case's index, and the loop after the run finds
        // them again by the same names. Only P3, the condition part, goes into the block section.
        CMSF_Profile_PartInfo* pPart = AddPart(sectionOf(cases[c].partType), QString("P%1").arg(c), cases[c].partType);
        // A condition part's first row is its variable row.
        AddElem(pPart, "Head");
        // The target is the second row, behind Head, so T2 lands in row 2.
        CMSF_Profile_ElemInfo* pTarget = AddElem(pPart, "T1");
        for (const auto& [type, value] : cases[c].items)
            AddItem(pTarget, type, {value});
        (sectionOf(cases[c].partType) == m_pBlock ? blockTargets : targets) << pPart->m_strLabel + ".T1";
    }
    AddCommIfDirection("1", targets, "2", "0x20", "Part");
    AddData(m_pBlockInfo, "CopyElement1", blockTargets);
    AddData(m_pBlockInfo, "CopyElementNum1", {"2"});
    // The block direction gets an offset and a level as well, yet X1F in its copy stays X1F: BLOCK
    // copies do not step addresses, even when the partners are there.
    AddData(m_pBlockInfo, "CopyElementAssignOffset1", {"0x20"});
    AddData(m_pBlockInfo, "CopyElementAddRefNum1", {"Part"});
    RunYes();
    for (qsizetype c = 0; c < qsizetype(std::size(cases)); ++c) {
        CMSF_Profile_PartInfo* pPart = sectionOf(cases[c].partType)->FindPart(QString("P%1").arg(c));
        ASSERT_EQ(ElemLabels(pPart), QStringList({"Head", "T1", "T2"})) << cases[c].what;
        EXPECT_EQ(ItemTexts(pPart->FindElem("T2")), cases[c].expected.join(" | ").toStdString()) << cases[c].what;
    }
}

TEST_F(CopyToolTest, BlockElementsAreNamedAndInsertedInInstanceOrder)
{
    CMSF_Profile_PartInfo* pParams = AddPart(m_pBlock, "Params", PARTTYPE_BLOCK_PARAMETER);
    CMSF_Profile_ElemInfo* pA = AddElem(pParams, "A1");
    AddItem(pA, ITEMTYPE_NAME, {"Alpha5"});
    AddItem(pA, ITEMTYPE_ASSIGN, {"D1"});
    AddElem(pParams, "Ba");
    AddElem(pParams, "Axis1");
    AddElem(pParams, "Ca");
    // With two entries in one direction, the run goes through the instances and copies both
    // entries for each: A2 and Bb, then A3 and Bc.
    AddData(m_pBlockInfo, "CopyElement1", {"Params.A1", "Params.Ba"});
    AddData(m_pBlockInfo, "CopyElementNum1", {"3"});
    AddData(m_pBlockInfo, "CopyElement2", {"Params.Axis1"});
    AddData(m_pBlockInfo, "CopyElementNum2", {"12"});
    AddData(m_pBlockInfo, "CopyElement3", {"Params.Ca"});
    AddData(m_pBlockInfo, "CopyElementNum3", {"28"});
    RunYes();

    QStringList expected{"A1", "Ba", "Axis1", "Ca", "A2", "Bb", "A3", "Bc"};
    for (int k = 2; k <= 12; ++k)
        expected << QString("Axis%1").arg(k);
    // The count 28 includes Ca itself. Instances 2 to 26 give Cb to Cz, 25 copies, and instances
    // 27 and 28 give Caa and Cab.
    for (char c = 'b'; c <= 'z'; ++c)
        expected << QString("C") + QChar(c);
    expected << "Caa" << "Cab";
    EXPECT_EQ(ElemLabels(pParams), expected);
    // A NAME that does not end in 1, a or A stays; BLOCK copies keep their ASSIGN.
    EXPECT_EQ(Value(pParams->FindElem("A3"), ITEMTYPE_NAME), "Alpha5");
    EXPECT_EQ(Value(pParams->FindElem("A3"), ITEMTYPE_ASSIGN), "D1");
    // Row numbers must again equal positions after the insertions, because messages and lookups
    // use the row as an index.
    for (int row = 0; row < pParams->m_arrElems.size(); ++row)
        EXPECT_EQ(pParams->m_arrElems[row]->m_dwRowNumber, quint32(row));
}

TEST_F(CopyToolTest, ACopyTakesThePlaceOfTheElementWithItsLabel)
{
    CMSF_Profile_PartInfo* pParams = AddPart(m_pBlock, "Params", PARTTYPE_BLOCK_PARAMETER);
    AddItem(AddElem(pParams, "Axis1"), ITEMTYPE_COMMENT, {"new"});
    AddElem(pParams, "Other");
    // The label is matched ignoring case, so Axis2 replaces axis2 at its place and brings its own
    // spelling and content. Axis3 finds no such element and goes to the end.
    AddItem(AddElem(pParams, "axis2"), ITEMTYPE_COMMENT, {"old"});
    AddElem(pParams, "Last");
    AddData(m_pBlockInfo, "CopyElement1", {"Params.Axis1"});
    AddData(m_pBlockInfo, "CopyElementNum1", {"3"});
    RunYes();
    EXPECT_EQ(ElemLabels(pParams), QStringList({"Axis1", "Other", "Axis2", "Last", "Axis3"}));
    EXPECT_EQ(Value(pParams->m_arrElems[2], ITEMTYPE_COMMENT), "new");
    EXPECT_EQ(pParams->m_arrElems[2]->m_dwRowNumber, 2u);
    EXPECT_EQ(pParams->m_arrElems[4]->m_dwRowNumber, 4u);
}

// A copy may replace an element that is itself a target of the same
// direction; the replaced element stays usable until the run has ended.
TEST_F(CopyToolTest, ATargetReplacedByAnEarlierCopyIsStillCopied)
{
    CMSF_Profile_PartInfo* pParams = AddPart(m_pBlock, "Params", PARTTYPE_BLOCK_PARAMETER);
    AddItem(AddElem(pParams, "X1"), ITEMTYPE_COMMENT, {"first"});
    AddItem(AddElem(pParams, "X11"), ITEMTYPE_COMMENT, {"eleventh"});
    // Instances run outermost. For the last one, X1 becomes X11 and replaces the second target;
    // straight after that the old X11 is still copied, to X111, with its own comment. If the
    // replaced element were freed at once, that copy would read released memory.
    AddData(m_pBlockInfo, "CopyElement1", {"Params.X1", "Params.X11"});
    AddData(m_pBlockInfo, "CopyElementNum1", {"11"});
    RunYes();
    EXPECT_EQ(pParams->m_arrElems[1]->m_strLabel, "X11");
    EXPECT_EQ(Value(pParams->m_arrElems[1], ITEMTYPE_COMMENT), "first");
    EXPECT_EQ(Value(pParams->FindElem("X111"), ITEMTYPE_COMMENT), "eleventh");
    // Two targets with ten copies each make 22 elements, less one because X11 took an existing
    // place: 21.
    EXPECT_EQ(pParams->m_arrElems.size(), 2 + 2 * 10 - 1);
}

TEST_F(CopyToolTest, PartCopiesAreNamedAfterTheDirectionAndTakeTheirPlace)
{
    CMSF_Profile_PartInfo* pAxis = AddPart(m_pBlock, "Axis1", PARTTYPE_BLOCK_INPUT);
    AddItem(AddElem(pAxis, "In1"), ITEMTYPE_ASSIGN, {"D1"});
    CMSF_Profile_PartInfo* pOld = AddPart(m_pBlock, "AXIS3", PARTTYPE_BLOCK_INPUT);
    AddElem(pOld, "Stale");
    CMSF_Profile_PartInfo* pStruct = AddPart(m_pBlock, "Sta", PARTTYPE_STRUCT);
    pStruct->m_strLabel2 = "Typea";
    // The copies take their spelling from this text and not from the part's label: the part is
    // Axis1, but the copies are axis2 and axis3. AXIS3 is replaced where it stands, and axis2 goes
    // to the end.
    AddData(m_pBlockInfo, "PartCopyTarget1", {"axis1"});
    AddData(m_pBlockInfo, "PartCopyNum1", {"3"});
    AddData(m_pBlockInfo, "PartCopyTarget2", {"Sta"});
    AddData(m_pBlockInfo, "PartCopyNum2", {"3"});
    AddPart(m_pBlock, "Va", PARTTYPE_STRUCT);
    AddData(m_pBlockInfo, "PartCopyTarget3", {"Va"});
    AddData(m_pBlockInfo, "PartCopyNum3", {"2"});
    AddData(m_pBlockInfo, "PartCopyTarget4", {"Sta"});
    // This direction makes Stb a second time. It replaces the one made by direction 2 in place, so
    // the list of parts does not grow.
    AddData(m_pBlockInfo, "PartCopyNum4", {"2"});
    RunYes();

    EXPECT_EQ(PartLabels(m_pBlock), QStringList({"BlockInfo", "Axis1", "axis3", "Sta", "Va", "axis2", "Stb", "Stc",
                                                  "Vb"}));
    CMSF_Profile_PartInfo* pCopy = m_pBlock->FindPart("axis2");
    EXPECT_EQ(pCopy->m_pParentSection, m_pBlock);
    ASSERT_EQ(ElemLabels(pCopy), QStringList{"In1"});
    EXPECT_EQ(Value(pCopy->m_arrElems[0], ITEMTYPE_ASSIGN), "D1");
    // The copy is a full one: its elements point to the new part, not to the target.
    EXPECT_EQ(pCopy->m_arrElems[0]->m_pParentPart, pCopy);
    EXPECT_EQ(ElemLabels(m_pBlock->FindPart("axis3")), QStringList{"In1"});
    EXPECT_EQ(m_pBlock->FindPart("Stb")->m_strLabel2, "Typeb");
    EXPECT_EQ(m_pBlock->FindPart("Stc")->m_strLabel2, "Typec");
    // Without a second label of its own a copy's second label is the appended text.
    EXPECT_EQ(m_pBlock->FindPart("Vb")->m_strLabel2, "b");
    // The tree selects the target of the last BLOCK part direction.
    EXPECT_NE(std::find(m_frame.calls.begin(), m_frame.calls.end(), "select Sta"), m_frame.calls.end());
}

// A section or part of a type the program does not know is left out by every
// save. A direction names, and a copy replaces, only what a save keeps, even
// where such a place of the same label comes first.
TEST_F(CopyToolTest, DirectionsNameAndCopiesReplaceOnlyWhatASaveKeeps)
{
    // Puts an element named Ghost into a part that must not be the source of a copy or must not
    // survive one. Finding In1 afterwards instead of Ghost tells which part was copied and which
    // one was replaced.
    const auto ghost = [](CMSF_Profile_PartInfo* pPart) {
        AddElem(pPart, "Ghost");
        return pPart;
    };
    // A direction to a part that only a part of no known type bears is wrong.
    ghost(AddPart(m_pBlock, "Only1", PARTTYPE_UNKNOW_PART));
    CMSF_Profile_ElemInfo* pOnly = AddData(m_pBlockInfo, "PartCopyTarget2", {"Only1"});
    CMSF_Profile_ElemInfo* pOnlyCount = AddData(m_pBlockInfo, "PartCopyNum2", {"2"});
    EXPECT_EQ(Findings(), QStringList{"329 PartCopyTarget2 DATA"});
    for (CMSF_Profile_ElemInfo* pElem : {pOnly, pOnlyCount}) {
        m_pBlockInfo->m_arrElems.removeOne(pElem);
        delete pElem;
    }

    // The part of unknown type comes first under the same label, so a plain search by label would
    // pick it and copy Ghost.
    ghost(AddPart(m_pBlock, "Axis1", PARTTYPE_UNKNOW_PART));
    CMSF_Profile_PartInfo* pAxis = AddPart(m_pBlock, "Axis1", PARTTYPE_BLOCK_INPUT);
    AddElem(pAxis, "In1");
    CMSF_Profile_PartInfo* pGhost2 = ghost(AddPart(m_pBlock, "Axis2", PARTTYPE_UNKNOW_PART));
    // This one has the type of the copy and must give way to it, while pGhost2 just ahead of it
    // with the same label must stay.
    ghost(AddPart(m_pBlock, "Axis2", PARTTYPE_BLOCK_INPUT));
    AddData(m_pBlockInfo, "PartCopyTarget1", {"Axis1"});
    AddData(m_pBlockInfo, "PartCopyNum1", {"2"});

    CMSF_Profile_SectionInfo* pUnknownUnit = AddSection(*m_pProfile, "Unit1", SECTIONTYPE_UNKNOW);
    ghost(AddPart(pUnknownUnit, "Map1", PARTTYPE_COMM_IF_INPUT));
    CMSF_Profile_SectionInfo* pUnit = AddSection(*m_pProfile, "Unit1", SECTIONTYPE_COMM_IF);
    AddElem(AddPart(pUnit, "Map1", PARTTYPE_COMM_IF_INPUT), "In1");
    CMSF_Profile_SectionInfo* pUnknownUnit2 = AddSection(*m_pProfile, "Unit2", SECTIONTYPE_UNKNOW);
    AddSection(*m_pProfile, "Unit2", SECTIONTYPE_COMM_IF);
    AddData(m_pDevInfo, "SecCopyTarget1", {"Unit1"});
    AddData(m_pDevInfo, "SecCopyNum1", {"2"});

    // The directions are valid although an unknown section or part stands first under each target
    // label, so the checks pass over those in the same way as the copying does.
    EXPECT_EQ(Findings(), QStringList());
    RunYes();

    // The kept Axis2 gives way to the copy of the kept Axis1.
    EXPECT_EQ(PartLabels(m_pBlock), QStringList({"BlockInfo", "Only1", "Axis1", "Axis1", "Axis2", "Axis2"}));
    // The labels alone cannot tell the two Axis2 parts apart; comparing pointers shows that the
    // unknown one is the very same object as before.
    EXPECT_EQ(m_pBlock->m_arrParts[4], pGhost2);
    CMSF_Profile_PartInfo* pCopy = m_pBlock->m_arrParts[5];
    EXPECT_EQ(pCopy->m_dwPartType, quint32(PARTTYPE_BLOCK_INPUT));
    EXPECT_EQ(ElemLabels(pCopy), QStringList{"In1"});

    // The kept Unit2 gives way to the copy of the kept Unit1.
    EXPECT_EQ(SectionLabels(*m_pProfile), QStringList({"File", "Device", "COMM1", "Block1", "Unit1", "Unit1", "Unit2",
                                                       "Unit2"}));
    EXPECT_EQ(m_pProfile->m_arrSections[6], pUnknownUnit2);
    const CMSF_Profile_SectionInfo* pUnitCopy = m_pProfile->m_arrSections[7];
    EXPECT_EQ(pUnitCopy->m_dwSectionType, quint32(SECTIONTYPE_COMM_IF));
    ASSERT_EQ(PartLabels(pUnitCopy), QStringList{"Map1"});
    EXPECT_EQ(ElemLabels(pUnitCopy->m_arrParts[0]), QStringList{"In1"});
}

// A copy takes the place of a part or section of its own type only, and the
// question names each part and section a copy takes the place of. A part,
// or a COMM_IF or BLOCK section, of another type under a copy's label
// refuses the direction, naming it and both types, each with the article
// it is read with: the user's part or section would go unasked, or two of
// one label would stand.
TEST_F(CopyToolTest, ACopyReplacesOnlyAPartOrSectionOfItsTypeAndTheQuestionNamesWhatItReplaces)
{
    const QString input = GetPartTypeName(PARTTYPE_BLOCK_INPUT);
    const struct {
        const char* what;
        // The functions capture the fixture, not its pointers' values, so they use the profile
        // that SetUp has just rebuilt when they are called in the loop below.
        std::function<void()> add;
        QStringList lines;     // the output pane's lines
        QStringList replaced;  // the question's lines below its text
    } cases[] = {
        {"a structure of the user's under the copy's label",
         [&] { AddElem(AddPart(m_pBlock, "Axis2", PARTTYPE_STRUCT), "MyMember"); },
         {"count 1", "331 Block1|BlockInfo|1|DATA|Axis2|Axis2|a " + GetPartTypeName(PARTTYPE_STRUCT) + "|" + input},
         {}},
        {"a method part in the BLOCK section, in other letter case",
         [&] { AddPart(m_pBlock, "AXIS3", PARTTYPE_METHOD); },
         {"count 1", "331 Block1|BlockInfo|1|DATA|Axis3|AXIS3|a " + GetPartTypeName(PARTTYPE_METHOD) + "|" + input},
         {}},
        {"an enumeration under the copy's label",
         [&] { AddPart(m_pBlock, "axis2", PARTTYPE_ENUM); },
         {"count 1", "331 Block1|BlockInfo|1|DATA|Axis2|axis2|an " + GetPartTypeName(PARTTYPE_ENUM) + "|" + input},
         {}},
        {"a part of the copy's type",
         [&] {
             // Given two elements so that the question can show its last insert, the number of
             // elements that would be lost. Axis2 does not exist in this case, so it is not
             // listed.
             CMSF_Profile_PartInfo* pOld = AddPart(m_pBlock, "axis3", PARTTYPE_BLOCK_INPUT);
             AddElem(pOld, "Old1");
             AddElem(pOld, "Old2");
         },
         {"count 0"}, {"Replaced:", "- Block1 axis3 " + input + " 2"}},
        {"a copy of an earlier direction under the label of a later direction's target of another type",
         [&] {
             // Ax1 with a count of 12 reaches Ax11 at instance 11. There a structure stands,
             // itself the target of direction 3, so direction 2 is refused. It is in row 2 of
             // BlockInfo and is printed as 3.
             AddPart(m_pBlock, "Ax1", PARTTYPE_BLOCK_INPUT);
             AddPart(m_pBlock, "Ax11", PARTTYPE_STRUCT);
             AddData(m_pBlockInfo, "PartCopyTarget2", {"Ax1"});
             AddData(m_pBlockInfo, "PartCopyNum2", {"12"});
             AddData(m_pBlockInfo, "PartCopyTarget3", {"Ax11"});
             AddData(m_pBlockInfo, "PartCopyNum3", {"2"});
         },
         {"count 1", "331 Block1|BlockInfo|3|DATA|Ax11|Ax11|a " + GetPartTypeName(PARTTYPE_STRUCT) + "|" + input},
         {}},
        {"more replaced parts than the question shows",
         [&] {
             // Axis2 to Axis23 are 22 parts, all replaced once the count is raised to 23. The
             // question names the first 20, up to Axis21, and sums up the other two as "2 more".
             for (int k = 2; k <= 23; ++k)
                 AddPart(m_pBlock, QStringLiteral("Axis%1").arg(k), PARTTYPE_BLOCK_INPUT);
             m_pBlockInfo->FindElem("PartCopyNum1")->FindItem(ITEMTYPE_DATA, 0)->SetValueText("23");
         },
         {"count 0"},
         [&] {
             QStringList lines{"Replaced:"};
             for (int k = 2; k <= 21; ++k)
                 lines << QStringLiteral("- Block1 Axis%1 %2 0").arg(k).arg(input);
             return lines << "- 2 more";
         }()},
        {"a section of the user's under a section copy's label",
         [&] {
             // For a section the question gives the number of its parts, here one.
             AddPart(AddSection(*m_pProfile, "COMM2", SECTIONTYPE_COMM_IF), "Map", PARTTYPE_COMM_IF_INPUT);
             AddData(m_pDevInfo, "SecCopyTarget1", {"COMM1"});
             AddData(m_pDevInfo, "SecCopyNum1", {"2"});
         },
         {"count 0"}, {"Replaced:", "- section COMM2 1"}},
        {"a COMM_IF section under a BLOCK section copy's label",
         [&] {
             AddPart(AddSection(*m_pProfile, "Block2", SECTIONTYPE_COMM_IF), "Map", PARTTYPE_COMM_IF_INPUT);
             AddData(m_pDevInfo, "SecCopyTarget1", {"Block1"});
             AddData(m_pDevInfo, "SecCopyNum1", {"2"});
         },
         {"count 1", "336 Device|DevInfo|2|DATA|Block2|Block2|a COMM_IF|BLOCK"}, {}},
        {"a BLOCK section under a COMM_IF section copy's label, in other letter case",
         [&] {
             // COMM2 is free, so the first clash comes at instance 3; the label is matched
             // ignoring case, and the message quotes both spellings.
             AddSection(*m_pProfile, "comm3", SECTIONTYPE_BLOCK);
             AddData(m_pDevInfo, "SecCopyTarget1", {"COMM1"});
             AddData(m_pDevInfo, "SecCopyNum1", {"3"});
         },
         {"count 1", "336 Device|DevInfo|2|DATA|COMM3|comm3|a BLOCK|COMM_IF"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh profile. The framework has already called SetUp once and
        // will call TearDown once more at the end, so the calls must stay in this order to remain
        // paired.
        TearDown();
        SetUp();
        AddElem(AddPart(m_pBlock, "Axis1", PARTTYPE_BLOCK_INPUT), "In1");
        AddData(m_pBlockInfo, "PartCopyTarget1", {"Axis1"});
        AddData(m_pBlockInfo, "PartCopyNum1", {"3"});
        c.add();
        // Takes a picture of the whole tree down to the element labels, so a refused run that had
        // changed any type, label or order would be noticed.
        const auto described = [this] {
            QStringList lines;
            for (const CMSF_Profile_SectionInfo* pSection : m_pProfile->m_arrSections) {
                lines << pSection->m_strLabel + u' ' + QString::number(pSection->m_dwSectionType);
                for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts)
                    lines << pPart->m_strLabel + u' ' + GetPartTypeName(pPart->m_dwPartType) + u' '
                                 + ElemLabels(pPart).join(u',');
            }
            return lines;
        };
        const QStringList before = described();
        RunYes();
        EXPECT_EQ(m_host.lines, c.lines);
        // More than the count line means that problems were reported, which marks the case as
        // refused.
        if (c.lines.size() > 1) {
            // Refused: nothing asked, nothing copied.
            ASSERT_EQ(m_shown.size(), 1);
            EXPECT_EQ(m_shown[0].id, 330u);
            EXPECT_EQ(described(), before);
            continue;
        }
        ASSERT_EQ(m_shown.size(), 1);
        const QStringList question = m_shown[0].text.split(u'\n');
        EXPECT_EQ(question.first(), "Copy now?");
        // The first line is the question and the list of replaced things begins at the third; the
        // line between them is not compared.
        EXPECT_EQ(question.mid(2), c.replaced);
        // No label is borne by two parts a save keeps.
        QSet<QString> labels;
        // The exchange returns the set as it was before the current label joins it, so each part
        // is compared only with those ahead of it. Case is folded because labels are matched that
        // way.
        for (const CMSF_Profile_PartInfo* pPart : m_pBlock->m_arrParts)
            EXPECT_FALSE(std::exchange(labels, labels + QSet<QString>{pPart->m_strLabel.toCaseFolded()})
                             .contains(pPart->m_strLabel.toCaseFolded()))
                << pPart->m_strLabel.toStdString();
    }
}

TEST_F(CopyToolTest, SectionCopiesReplaceOnlyCommIfAndBlockSections)
{
    AddPart(m_pComm, "Map1", PARTTYPE_COMM_IF_INPUT);
    AddData(m_pDevInfo, "SecCopyTarget1", {"COMM1"});
    AddData(m_pDevInfo, "SecCopyNum1", {"3"});
    RunYes();
    EXPECT_EQ(SectionLabels(*m_pProfile), QStringList({"File", "Device", "COMM1", "Block1", "COMM2", "COMM3"}));
    const CMSF_Profile_SectionInfo* pCopy = m_pProfile->FindSection("COMM3");
    EXPECT_EQ(pCopy->m_dwSectionType, quint32(SECTIONTYPE_COMM_IF));
    // The copied section points to the profile, and its parts point to it and not to COMM1, which
    // a shallow copy would have left in place.
    EXPECT_EQ(pCopy->m_pParentProfile, m_pProfile);
    EXPECT_EQ(PartLabels(pCopy), QStringList({"CommInfo", "Map1"}));
    EXPECT_EQ(pCopy->m_arrParts[1]->m_pParentSection, pCopy);
}

TEST_F(CopyToolTest, SectionCopyTakesTheCommIfSectionsPlaceButNotTheFileSections)
{
    AddData(m_pDevInfo, "SecCopyTarget1", {"COMM1"});
    AddData(m_pDevInfo, "SecCopyNum1", {"3"});
    // The existing COMM2 holds a part of its own. After the run it holds CommInfo alone, so a copy
    // replaces the section's content and does not merge with it.
    AddPart(AddSection(*m_pProfile, "COMM2", SECTIONTYPE_COMM_IF), "Mine", PARTTYPE_COMM_IF_INPUT);
    AddSection(*m_pProfile, "Tail", SECTIONTYPE_BLOCK);
    RunYes();
    EXPECT_EQ(SectionLabels(*m_pProfile), QStringList({"File", "Device", "COMM1", "Block1", "COMM2", "Tail", "COMM3"}));
    EXPECT_EQ(m_pProfile->m_arrSections[4]->m_dwSectionType, quint32(SECTIONTYPE_COMM_IF));
    EXPECT_EQ(PartLabels(m_pProfile->m_arrSections[4]), QStringList({"CommInfo"}));

    // Again with the FILE section labelled COMM2: only COMM3 is made.
    m_pProfile->FindSection("COMM3")->m_strLabel = "Gone";
    // Both results of the first run are renamed, so the second run finds COMM2 only on the FILE
    // section. That instance is skipped, not put elsewhere, and COMM3 is new again and goes to the
    // end.
    m_pProfile->m_arrSections[4]->m_strLabel = "Other";
    m_pFile->m_strLabel = "COMM2";
    RunYes();
    EXPECT_EQ(SectionLabels(*m_pProfile), QStringList({"COMM2", "Device", "COMM1", "Block1", "Other", "Tail", "Gone",
                                                       "COMM3"}));
    EXPECT_EQ(m_pFile->m_dwSectionType, quint32(SECTIONTYPE_FILE));
}

TEST_F(CopyToolTest, SectionDirectionsOfEveryDeviceInfoPartAreCarriedOut)
{
    AddData(m_pDevInfo, "SecCopyTarget1", {"COMM1"});
    AddData(m_pDevInfo, "SecCopyNum1", {"2"});
    CMSF_Profile_PartInfo* pSecond = AddPart(m_pDevice, "DevInfo2", PARTTYPE_DEVICE_INFO);
    // The same direction number occurs in both parts without conflict, since a direction and its
    // count are paired within their own part.
    AddData(pSecond, "SecCopyTarget1", {"Block1"});
    AddData(pSecond, "SecCopyNum1", {"2"});
    RunYes();
    EXPECT_EQ(SectionLabels(*m_pProfile), QStringList({"File", "Device", "COMM1", "Block1", "COMM2", "Block2"}));
    // The tree goes to the target of the last direction carried out, and that is the one in the
    // second part.
    EXPECT_NE(std::find(m_frame.calls.begin(), m_frame.calls.end(), "select Block1"), m_frame.calls.end());
}

TEST_F(CopyToolTest, LaterStagesCopyTheCopiesOfEarlierOnes)
{
    CMSF_Profile_PartInfo* pMap = AddPart(m_pComm, "Map1", PARTTYPE_COMM_IF_INPUT);
    AddElem(pMap, "In1");
    // The element stage makes In2 inside Map1, the part stage then copies Map1 with both elements
    // to Map2, and the section stage copies COMM1 with both parts. In the reverse order, COMM2
    // would hold neither Map2 nor In2.
    AddCommIfDirection("1", {"Map1.In1"}, "2", "0", "Part");
    AddData(m_pCommInfo, "PartCopyTarget1", {"Map1"});
    AddData(m_pCommInfo, "PartCopyNum1", {"2"});
    AddData(m_pDevInfo, "SecCopyTarget1", {"COMM1"});
    AddData(m_pDevInfo, "SecCopyNum1", {"2"});
    RunYes();
    const CMSF_Profile_SectionInfo* pCopy = m_pProfile->FindSection("COMM2");
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(PartLabels(pCopy), QStringList({"CommInfo", "Map1", "Map2"}));
    EXPECT_EQ(ElemLabels(pCopy->m_arrParts[2]), QStringList({"In1", "In2"}));
}

// ---- the command ------------------------------------------------------------------

TEST_F(CopyToolTest, RunOnASavedProjectClearsHistoryClosesViewsAndSelectsTheLastSection)
{
    m_utility.m_strFilePath = "/tmp/a.kvdproj";
    CommandManager::GetInstance()->Execute(new NoopCommand);
    AddData(m_pBlockInfo, "PartCopyTarget1", {"BlockInfo"});
    AddData(m_pDevInfo, "SecCopyTarget1", {"COMM1"});
    AddData(m_pDevInfo, "SecCopyNum1", {"2"});
    AddData(m_pDevInfo, "SecCopyTarget2", {"Blocka"});
    AddData(m_pDevInfo, "SecCopyNum2", {"2"});
    m_pBlock->m_strLabel = "Blocka";
    // The part direction lacks its count: fix it and run again.
    RunYes();
    // The first run stops at the missing count, so even the valid section directions are not
    // carried out and nothing is saved.
    EXPECT_EQ(m_host.nSaves, 0);
    AddData(m_pBlockInfo, "PartCopyNum1", {"2"});
    // BlockInfo ends in o and could not be counted on. With the label Info1 and the target text
    // info1 the copy is named info2, following the text.
    m_pBlockInfo->m_strLabel = "Info1";
    m_pBlockInfo->FindElem("PartCopyTarget1")->FindItem(ITEMTYPE_DATA)->SetValueText("info1");
    RunYes();

    ASSERT_EQ(m_shown.size(), 1);  // the question, no warning
    // Nothing is replaced by this run, so the question stands alone with no list under it.
    EXPECT_EQ(m_shown[0].text, "Copy now?");
    EXPECT_EQ(m_shown[0].caption, "Copy tool");
    EXPECT_EQ(m_shown[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(m_host.lines, QStringList{"count 0"});
    EXPECT_EQ(m_host.nSaves, 1);
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    EXPECT_EQ(m_host.nViewsClosed, 1);
    EXPECT_EQ(m_host.nMarked, 1);
    // A successful save clears the modified flag, so the mark has to be set after the save; in the
    // other order the copied profile would look saved.
    EXPECT_TRUE(m_host.IsProfileModified());
    EXPECT_EQ(SectionLabels(*m_pProfile), QStringList({"File", "Device", "COMM1", "Blocka", "COMM2", "Blockb"}));
    EXPECT_EQ(PartLabels(m_pBlock), QStringList({"Info1", "info2"}));
    // The section of the last section direction wins over the part.
    ASSERT_GE(m_frame.calls.size(), 3u);
    // The last three frame calls are in a fixed order: the part stage selects its target, the
    // section stage then selects its own, and the tree is rebuilt last.
    EXPECT_EQ(m_frame.calls[m_frame.calls.size() - 3], "select Info1");
    EXPECT_EQ(m_frame.calls[m_frame.calls.size() - 2], "select Blocka");
    EXPECT_EQ(m_frame.calls.back(), "rebuild");
}

TEST_F(CopyToolTest, CancelledSaveCopiesNothingAndKeepsTheHistory)
{
    m_utility.m_strFilePath = "/tmp/a.kvdp";
    m_host.bSaveSucceeds = false;
    // The undo step makes the profile count as modified. This is what turns the cancelled save
    // into a stop; without it the run would go on, as the next test shows.
    CommandManager::GetInstance()->Execute(new NoopCommand);
    AddData(m_pDevInfo, "SecCopyTarget1", {"COMM1"});
    AddData(m_pDevInfo, "SecCopyNum1", {"3"});
    RunYes();
    EXPECT_EQ(m_host.nSaves, 1);
    EXPECT_TRUE(CommandManager::GetInstance()->CanUndo());
    EXPECT_EQ(SectionLabels(*m_pProfile), QStringList({"File", "Device", "COMM1", "Block1"}));
    EXPECT_EQ(m_host.nViewsClosed, 0);
    EXPECT_EQ(m_host.nMarked, 0);
    // No selection and no rebuild happens either, so the run ends before it touches the frame.
    EXPECT_TRUE(m_frame.calls.empty());
}

TEST_F(CopyToolTest, UnmodifiedProfileWhoseSaveIsCancelledIsCopied)
{
    m_utility.m_strFilePath = "/tmp/a.kvdp";
    // The save is refused just as in the test above, but here neither the history nor the flag
    // reports a change. There is nothing unsaved to lose, and the copying goes ahead.
    m_host.bSaveSucceeds = false;
    AddData(m_pDevInfo, "SecCopyTarget1", {"COMM1"});
    AddData(m_pDevInfo, "SecCopyNum1", {"2"});
    RunYes();
    EXPECT_EQ(SectionLabels(*m_pProfile), QStringList({"File", "Device", "COMM1", "Block1", "COMM2"}));
}

TEST_F(CopyToolTest, ProfileWithoutPathIsNotSavedButItsHistoryIsCleared)
{
    CommandManager::GetInstance()->Execute(new NoopCommand);
    AddData(m_pDevInfo, "SecCopyTarget1", {"COMM1"});
    AddData(m_pDevInfo, "SecCopyNum1", {"2"});
    RunYes();
    EXPECT_EQ(m_host.nSaves, 0);
    // The host's save was not called, so the tool itself has emptied the history here. After
    // copying, old steps are no longer on offer, whichever way the run got there.
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    EXPECT_EQ(SectionLabels(*m_pProfile), QStringList({"File", "Device", "COMM1", "Block1", "COMM2"}));
}

TEST_F(CopyToolTest, AnswerNoOrNoProfileChangesNothing)
{
    CommandManager::GetInstance()->Execute(new NoopCommand);
    AddData(m_pDevInfo, "SecCopyTarget1", {"COMM1"});
    AddData(m_pDevInfo, "SecCopyNum1", {"2"});
    {
        CMessageRecorder recorder;  // no answer given: No
        // Called directly instead of through RunYes, which would answer Yes. Validation still runs
        // and writes its count line before the question is put.
        RunCopyTool(m_utility, m_host, &m_frame);
        ASSERT_EQ(recorder.m_arrMessages.size(), 1);
    }
    EXPECT_EQ(m_host.lines, QStringList{"count 0"});
    EXPECT_TRUE(CommandManager::GetInstance()->CanUndo());
    EXPECT_EQ(SectionLabels(*m_pProfile).size(), 4);

    m_host.lines.clear();
    // A message is planted and the lines are emptied, so that untouched lists can be told from
    // lists the tool has reset. With no open profile it returns before clearing or writing
    // anything.
    m_host.messages.append(_ST_KVD_CHECK_MESSAGE{});
    // Only the flag is switched off and the profile pointer stays set, so the flag alone is enough
    // to stop the tool.
    m_utility.m_bProfileOpen = 0;
    RunYes();
    EXPECT_TRUE(m_shown.isEmpty());
    EXPECT_TRUE(m_host.lines.isEmpty());
    EXPECT_EQ(m_host.messages.size(), 1);
}

}  // namespace

// Message rows, their copy into the program's records, the failed-rule set
// and the item-type names of the device-model messages.

#include "plugins/device_model/common/CheckMessage.h"
#include "platform/DisplayText.h"
#include "plugins/device_model/common/PluginModule.h"
#include "tests/model/ValueTestProfile.h"

#include <gtest/gtest.h>

#include <iterator>

// The stand-in for a plug-in's own table.
const CStringTable& GetPluginStringTable()
{
    static const ST_STRING_ROW rows[] = {
        {10037, "Unsupported operator"},
        {90001, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: bad"},
    };
    // Both statics live until the program ends, so the reference returned here stays valid for
    // each caller.
    static const CStringTable table(rows, std::size(rows));
    return table;
}

namespace {

using namespace ValueTest;

// The three adders take section and part from the object they are given. They differ in the rest:
// an item supplies its own type, an element gets the type as an argument, and a part leaves row
// and type at 0.
TEST(CheckMessage, AddersPlaceTheMessageAtTheObjectsOwnPosition)
{
    CTestProfile t;
    CMSF_Profile_SectionInfo* pSection = t.AddSection("CommIf1", SECTIONTYPE_COMM_IF);
    CMSF_Profile_PartInfo* pPart = CTestProfile::AddPart(pSection, "Params", PARTTYPE_COMM_IF_PARAMETER);
    CTestProfile::AddElem(pPart, "p0", {});
    CMSF_Profile_ItemInfo* pAssign = NewItem(ITEMTYPE_ASSIGN, {"RX10"});
    CMSF_Profile_ElemInfo* pElem = CTestProfile::AddElem(pPart, "p1", {pAssign});
    // The row is set by hand to 1, so that a position taken from this element can be told from the
    // 0 of a part message.
    pElem->m_dwRowNumber = 1;

    CErrMessageArray rows;
    AddItemMessage(pAssign, rows, "item", DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR);
    // DATA is passed although the element only has an ASSIGN item, which shows that the type comes
    // from the argument and is not looked up.
    AddElemMessage(pElem, rows, "elem", DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_WARNING, ITEMTYPE_DATA);
    AddPartMessage(pPart, rows, "part", DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR);

    struct {
        const char* text;
        qint32 row, itemType, severity;
    } const expected[] = {
        {"item", 1, ITEMTYPE_ASSIGN, 0},
        {"elem", 1, ITEMTYPE_DATA, 1},
        {"part", 0, 0, 0},  // a part message never names a row or an item
    };
    ASSERT_EQ(rows.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].strText, expected[i].text);
        EXPECT_EQ(rows[i].strSection, "CommIf1");
        EXPECT_EQ(rows[i].strPart, "Params");
        EXPECT_EQ(rows[i].nRow, expected[i].row);
        EXPECT_EQ(rows[i].nItemType, expected[i].itemType);
        EXPECT_EQ(rows[i].nFlags, 0x10000);
        EXPECT_EQ(rows[i].nSeverity, expected[i].severity);
    }
}

TEST(CheckMessage, CopyReplacesTheCallersRecordsInOrder)
{
    CErrMessageArray rows(2);
    rows[0].strText = "first";
    rows[0].nRow = 4;
    rows[0].nItemType = ITEMTYPE_LABEL;
    rows[0].nFlags = 0x10000;
    rows[0].nSeverity = 1;
    rows[1].strText = "second";
    rows[1].nFlags = 0x10000;

    // Three old records against two new rows: a copy that only overwrote would leave a third
    // record behind.
    CCheckMessageArray out(3);
    out[0].strText = "left over";
    CopyCheckMessages(rows, &out);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].strText, "first");
    EXPECT_EQ(out[0].nRow, 4);
    EXPECT_EQ(out[0].nItemType, 1);
    EXPECT_EQ(out[0].nSeverity, 1);
    EXPECT_EQ(out[1].strText, "second");
    // Fields for which the collected rows have no value stay at their defaults: message id 0 and
    // no arguments or texts.
    for (const _ST_KVD_CHECK_MESSAGE& record : out) {
        EXPECT_EQ(record.nMessageId, 0);
        EXPECT_EQ(record.nFlags, 0x10000);
        EXPECT_TRUE(record.vecArgs.empty() && record.vecTexts.empty());
    }
    // The collected rows stay until the next check empties them.
    EXPECT_EQ(rows.size(), 2);

    // An empty source must empty the target too, so that the messages of an earlier check do not
    // stay on display.
    CopyCheckMessages({}, &out);
    EXPECT_TRUE(out.isEmpty());
}

TEST(CheckMessage, FormatterUsesTheSelectedTable)
{
    // The guard selects the string table for this scope; the formatter finds its text by number in
    // whichever table is selected.
    CModuleStateGuard guard(GetPluginStringTable());
    EXPECT_EQ(FormatCheckMessage(90001, {"S", "P", 3, "LABEL"}),
              "**Error** S section, P part, [No.3, LABEL item]: bad");
    // Number 1 is not in the table above, and an unknown number gives an empty text, not an error.
    EXPECT_EQ(FormatCheckMessage(1, {"S"}), "");
    // The output pane shows the line: a label of megabytes is quoted cut.
    const QString huge(1024 * 1024, u'P');
    // Both sides are compared inside EXPECT_TRUE, so a failure does not print the two texts. The
    // expected line cuts the label with BoundedDisplayText, while the rest of the line stays
    // complete.
    EXPECT_TRUE(FormatCheckMessage(90001, {"S", huge, 3, "LABEL"})
                == "**Error** S section, " + BoundedDisplayText(huge) + " part, [No.3, LABEL item]: bad");
}

TEST(CheckMessage, FailedRuleSetKeepsOneEntryPerNumber)
{
    CFailedRuleMap rules;
    EXPECT_FALSE(IsRuleFailed(rules, 6));
    RecordFailedRule(rules, 6);
    // Recording the same rule again must not add an entry, since the size is expected to be 1.
    RecordFailedRule(rules, 6);
    EXPECT_TRUE(IsRuleFailed(rules, 6));
    EXPECT_EQ(rules.size(), 1);
}

TEST(CheckMessage, ItemTypeNamesOfTheDeviceModelTable)
{
    // The table mixes known numbers with gaps: 0, 12, 20, 46, 50 and 57 have no name and must give
    // an empty text. The last two names before REMARK end in a small x, which is part of the text.
    const struct {
        quint32 id;
        const char* name;
    } cases[] = {
        {1, "LABEL"},       {6, "DATA"},        {12, ""},  {19, "REF"},           {20, ""},
        {46, ""},           {49, "ERR_TYPE"},   {50, ""},  {53, "CONDITIONx"},    {54, "RESULTx"},
        {56, "REMARK"},     {57, ""},           {0, ""},   {45, "RELATED_MESSAGE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceModelCheck::GetItemTypeName(c.id), c.name) << c.id;
}

}  // namespace

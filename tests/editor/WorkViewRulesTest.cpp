// The work view's cell rules on a part in memory, without a view or a window.
#include "editor/WorkViewRules.h"
#include "model/MemberColumns.h"

#include "EditorTestSupport.h"
#include "editor/CellColumn.h"
#include "model/DeviceModelKind.h"
#include "platform/CheckedIndex.h"

#include <gtest/gtest.h>

using namespace editor_test;
using namespace ProfileInnerConst;

namespace {

// Members of the condition, variable and result families are numbered from 1 above the base of
// their family, so these are the first condition, the first variable and the second result. In a
// part with two conditions RESULT2 therefore belongs in grid column 2 + 2 = 4.
constexpr quint32 CONDITION1 = ITEMTYPE_CONDITION_BASE + 1;
constexpr quint32 CONDITIONVAR1 = ITEMTYPE_CONDITIONVAR_BASE + 1;
constexpr quint32 RESULT2 = ITEMTYPE_RESULT_BASE + 2;

// One section, part and element for a test to work on. The members are initialised in the order
// they are declared, and each pointer is built from the member above it, so the profile has to
// stay first and the order must not change.
struct RulesFixture {
    CMSF_Profile_ProfileData profile;
    CMSF_Profile_SectionInfo* pSection = AddSection(profile, "Sec", SECTIONTYPE_BLOCK);
    CMSF_Profile_PartInfo* pPart = AddPart(pSection, "Part");
    CMSF_Profile_ElemInfo* pElem = AddElem(pPart, "E1");
};

// Makes the element's part one that has a column of the type, as every
// cell the work view writes has: another part type where its own has none;
// for a condition or result, a CONDITION part that counts it, with the
// variable row ahead of the element.
void ShowColumnOf(CMSF_Profile_PartInfo* pPart, quint32 itemType)
{
    // The range starts above the condition base, because numbers count from 1, and ends at the
    // 32nd result. With the numbers ConditionViewTest spells out (89 for CONDITION1, 121 for
    // RESULT1) that is 89 to 152; the variable types, from 57 on, fall outside and take the path
    // below.
    if (itemType > ITEMTYPE_CONDITION_BASE && itemType <= ITEMTYPE_RESULT_BASE + 32) {
        pPart->m_dwPartType = PARTTYPE_CONDITION;
        pPart->m_dwConditionNumber = 32;
        pPart->m_dwResultNumber = 32;
        // AddElem appends, so the new element is moved to the front. Row 1 of a CONDITION part
        // holds the variables and has no result cells; the element under test has to be in row 2
        // or later for its condition and result columns to exist.
        AddElem(pPart, "V");
        pPart->m_arrElems.move(pPart->m_arrElems.size() - 1, 0);
        return;
    }
    if (GetMemberColumnRank(pPart->m_dwPartType, itemType) != MEMBER_COLUMN_NONE)
        return;
    // The first part type that lists the member wins, so the part may end up with a type other
    // than the one the test gave it. If no type lists it, the part is left as it was and nothing
    // is reported.
    for (quint32 partType = 0; partType < PARTTYPE_COUNT; ++partType) {
        if (GetMemberColumnRank(partType, itemType) != MEMBER_COLUMN_NONE) {
            pPart->m_dwPartType = partType;
            return;
        }
    }
}

// The element's item of the type holding the values, beside a DATATYPE of
// dataType when one is given.
CMSF_Profile_ItemInfo* SetValues(RulesFixture& f, quint32 itemType, const QString& dataType,
                                 const QList<_ST_MSF_PROFILE_DATAINFO>& values)
{
    if (!dataType.isEmpty())
        AddValues(f.pElem, ITEMTYPE_DATATYPE, {{DATAKIND_ITEM, dataType}});
    // An item the element already has is reused, so there is one item of the type to look at
    // afterwards. The values go straight into it and bypass the commit rules, which lets a test
    // store values that a cell's text would not produce when read.
    CMSF_Profile_ItemInfo* pItem = f.pElem->FindItem(itemType, 0);
    if (!pItem)
        pItem = AddValues(f.pElem, itemType, {});
    pItem->m_arrData = values;
    return pItem;
}

}  // namespace

// Runs one text through cells of different types and checks three results: the values in the item,
// the text to show and whether values were written. Expected values are in the notation of
// ItemValues: a data kind, a colon and the text, joined by bars, with "-" for no item. Kind 1 is
// plain, 2 an ENUM, 3 a STRUCT and 4 a CONDITION reference.
TEST(WorkViewRules, ACommittedTextBecomesTheItemItsTypeReads)
{
    // The same three entries show three ways of reading. TARGET splits them and reads the keywords
    // (3:A, 2:B, 1:C), CATEGORY splits them but keeps each as plain text (1:STRUCT A, 1:ENUM B,
    // 1:C), and NAME keeps the whole text, breaks included, as one value.
    const QString list = QStringLiteral("STRUCT A,\r\nENUM B,\r\nC");
    struct Case {
        const char* name;
        quint32 itemType;
        QString dataType;  // the element's DATATYPE, when it has one
        QString text;
        QString values;  // ItemValues afterwards
        QString shown;
        bool bWritten;
        quint32 partType = PARTTYPE_BLOCK_PARAMETER;  // one with a column of the type
    } const cases[] = {
        {"a list reads its keywords", ITEMTYPE_TARGET, {}, list, "3:A|2:B|1:C", list, true, PARTTYPE_METHOD},
        {"free text is one value", ITEMTYPE_NAME, {}, list, "1:" + list, list, true},
        {"one-line plain text keeps its values apart", ITEMTYPE_CATEGORY, {}, list, "1:STRUCT A|1:ENUM B|1:C", list,
         true},
        {"one-line plain text loses other breaks", ITEMTYPE_CATEGORY, {}, "a\r\nb,\r\nc\nd", "1:ab|1:cd",
         "ab,\r\ncd", true},
        {"a one-line type reads keywords", ITEMTYPE_DATATYPE, {}, "ENUM E", "2:E", "ENUM E", true},
        // A pasted cell may bring bare breaks: a one-line type keeps none.
        {"a one-line type loses bare breaks", ITEMTYPE_DATATYPE, {}, "WO\nR\rD", "1:WORD", "WORD", true},
        {"free text keeps bare breaks", ITEMTYPE_COMMENT, {}, "a\nb\rc", "1:a\nb\rc", "a\nb\rc", true},
        // A one-line value takes no TAB, as it takes no break; free text does.
        {"one-line plain text loses TABs", ITEMTYPE_CATEGORY, {}, "a\tb,\r\n\tc", "1:ab|1:c", "ab,\r\nc", true},
        {"free text keeps TABs", ITEMTYPE_COMMENT, {}, "a\tb", "1:a\tb", "a\tb", true},
        {"DATA is one value", ITEMTYPE_DATA, "INT", list, "1:" + list, list, true, PARTTYPE_BLOCK_INFO},
        {"DATA of a function is its arguments", ITEMTYPE_DATA, "F()", list, "3:A|2:B|1:C", list, true,
         PARTTYPE_BLOCK_INFO},
        {"a one-line list keeps its values apart", ITEMTYPE_RELATED_METHOD, {}, "SEQ MTarget,\r\nSEQ MErr",
         "1:SEQ MTarget|1:SEQ MErr", "SEQ MTarget,\r\nSEQ MErr", true, PARTTYPE_METHOD},
        {"a one-line value edited after a break", ITEMTYPE_DEFAULT, {}, "1,\r\n2\r\n3", "1:1|1:23", "1,\r\n23", true},
        {"a numbered condition", CONDITION1, {}, "CONDITION X", "4:X", "CONDITION X", true, PARTTYPE_CONDITION},
        {"an empty text removes the item", ITEMTYPE_COMMENT, {}, "", "-", "", false},
        {"an empty text adds nothing", ITEMTYPE_REMARK, {}, "", "-", "", false},
        {"a cell without an item type", ITEMTYPE_NONE, {}, "x", "-", "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture f;
        f.pPart->m_dwPartType = c.partType;
        // CONDITION1 has a column only if the part counts at least one condition. The number is
        // set for each case but matters just to the CONDITION part.
        f.pPart->m_dwConditionNumber = 2;
        if (c.partType == PARTTYPE_CONDITION) {
            // E1 is a condition row: the variable row comes first.
            AddElem(f.pPart, "V");
            // The list holds pointers, so moving the new row to the front shifts E1 to index 1
            // while f.pElem still points to it.
            f.pPart->m_arrElems.move(f.pPart->m_arrElems.size() - 1, 0);
        }
        // Each element starts with a COMMENT, so the case with an empty text for COMMENT has an
        // item to remove, while the one for REMARK starts without an item. Both end as "-" and
        // both report false: the flag stands for values written, not for any change.
        AddValues(f.pElem, ITEMTYPE_COMMENT, {{DATAKIND_ITEM, "old"}});
        if (!c.dataType.isEmpty())
            AddValues(f.pElem, ITEMTYPE_DATATYPE, {{DATAKIND_ITEM, c.dataType}});
        const CWorkViewRules::ST_COMMIT commit = CWorkViewRules::CommitCellText(*f.pElem, c.itemType, c.text);
        EXPECT_EQ(ItemValues(f.pElem, c.itemType), c.values);
        EXPECT_EQ(commit.strShown, c.shown);
        EXPECT_EQ(commit.bValuesWritten, c.bWritten);
        // A commit to a cell of any other type must leave the element's label alone; just the
        // LABEL cell, tried at the end of this test, changes it.
        EXPECT_EQ(f.pElem->m_strLabel, "E1");
    }
    // A replaced item's cached value is classified anew; a label is the element's own.
    RulesFixture f;
    f.pPart->m_dwPartType = PARTTYPE_METHOD;
    AddValues(f.pElem, ITEMTYPE_TARGET, {{DATAKIND_ENUMREF, "Old"}});
    // The kind is asked for before the commit on purpose. This gives the item the chance to
    // remember ENUM_REF, so an answer left over from the old value would show up in the check
    // after the commit.
    EXPECT_EQ(f.pElem->FindItem(ITEMTYPE_TARGET, 0)->GetValueKind(), quint32(VALUEKIND_ENUM_REF));
    CWorkViewRules::CommitCellText(*f.pElem, ITEMTYPE_TARGET, QStringLiteral("STRUCT S"));
    EXPECT_EQ(f.pElem->FindItem(ITEMTYPE_TARGET, 0)->GetValueKind(), quint32(VALUEKIND_STRUCT_REF));
    // The label is a single line, so the break and the TAB both go and "L\r\n\t2" becomes "L2". It
    // is stored in the element and not in an item, which is why no values count as written.
    const auto label = CWorkViewRules::CommitCellText(*f.pElem, ITEMTYPE_LABEL, QStringLiteral("L\r\n\t2"));
    EXPECT_EQ(f.pElem->m_strLabel, "L2");
    EXPECT_EQ(label.strShown, "L2");
    EXPECT_FALSE(label.bValuesWritten);
}

// What an edit of a cell's text gives: a value whose text the edit left as
// the cell showed it keeps its kind, however it reads, wherever it now
// stands among the values; the values the edit touched are read as the
// column reads them (a typed one trimmed). A TAB is a copied value's no
// one-line column can hold, as a line break is.
TEST(WorkViewRules, AnEditKeepsTheValuesItLeftAsTheyWere)
{
    using EEdit = CCellColumn::EEdit;
    // The second value is plain although its text looks like a reference. If an edit elsewhere in
    // the cell read it again it would turn from 1:ENUM x into 2:x, so the expected strings tell a
    // kept value from one that was read anew.
    const QList<_ST_MSF_PROFILE_DATAINFO> kwDefault = {{DATAKIND_ITEM, "1"}, {DATAKIND_ITEM, "ENUM x"}};
    // Each case gives the stored values, the whole text after the edit and how it was entered. For
    // "1,\r\nENUM y" the first entry matches a stored value and stays 1:1, while the second
    // matches none and is read by its keyword, giving 2:y. Typed entries lose blanks at their
    // ends, so "3 " gives 1:3; a pasted "1 " keeps its blank.
    const struct {
        const char* name;
        QList<_ST_MSF_PROFILE_DATAINFO> old;
        const char* text;
        EEdit edit;
        const char* values;
    } cases[] = {
        {"typed at the start", kwDefault, "01,\r\nENUM x", EEdit::eTyped, "1:01|1:ENUM x"},
        {"pasted at the start", kwDefault, "01,\r\nENUM x", EEdit::ePasted, "1:01|1:ENUM x"},
        {"the plain value itself edited", kwDefault, "1,\r\nENUM y", EEdit::eTyped, "1:1|2:y"},
        {"a value put between", kwDefault, "1,\r\n5,\r\nENUM x", EEdit::eTyped, "1:1|1:5|1:ENUM x"},
        {"the first value removed", kwDefault, "ENUM x", EEdit::eTyped, "1:ENUM x"},
        {"values on both sides of an edit", {{DATAKIND_ITEM, "ENUM a"}, {DATAKIND_ITEM, "2"}, {DATAKIND_ITEM, "ENUM b"}},
         "ENUM a,\r\n3 ,\r\nENUM b", EEdit::eTyped, "1:ENUM a|1:3|1:ENUM b"},
        {"two places edited, the middle one left", {{DATAKIND_ITEM, "1"}, {DATAKIND_ITEM, "ENUM m"}, {DATAKIND_ITEM, "2"}},
         "10,\r\nENUM m,\r\n20", EEdit::eTyped, "1:10|1:ENUM m|1:20"},
        {"a typed blank value is trimmed", {{DATAKIND_ITEM, "1"}, {DATAKIND_ITEM, " "}}, "01,\r\n ", EEdit::eTyped,
         "1:01|1:"},
        {"a pasted blank stays", {{DATAKIND_ITEM, "1"}, {DATAKIND_ITEM, "ENUM x"}}, "1 ,\r\nENUM x", EEdit::ePasted,
         "1:1 |1:ENUM x"},
        {"a reference left as it was", {{DATAKIND_ENUMREF, "E"}, {DATAKIND_ITEM, "1"}}, "ENUM E,\r\n12",
         EEdit::eTyped, "2:E|1:12"},
        {"everything typed away", kwDefault, " ", EEdit::eTyped, "-"},
        // A value's text is read as the entries are: blanks at its ends,
        // and in a one-line column its TABs, count for nothing.
        {"typed beside a value with a blank", {{DATAKIND_ITEM, " b"}, {DATAKIND_ITEM, "Condition aa"}, {DATAKIND_ITEM, "b"}},
         " b,\r\nCondition aa,\r\nbx", EEdit::eTyped, "1:b|1:Condition aa|1:bx"},
        {"pasted beside a value with a blank", {{DATAKIND_ITEM, " b"}, {DATAKIND_ITEM, "Condition aa"}, {DATAKIND_ITEM, "b"}},
         " b,\r\nCondition aa,\r\nbx", EEdit::ePasted, "1: b|1:Condition aa|1:bx"},
        {"a plain keyword with a blank before it", {{DATAKIND_ITEM, " ENUM a"}, {DATAKIND_ITEM, "1"}},
         " ENUM a,\r\n12", EEdit::eTyped, "1:ENUM a|1:12"},
        {"typed beside a value holding a TAB", {{DATAKIND_ITEM, "ENUM \tq"}, {DATAKIND_ITEM, "1"}}, "ENUM \tq,\r\n12",
         EEdit::eTyped, "1:ENUM q|1:12"},
        {"pasted beside a value holding a TAB", {{DATAKIND_ITEM, "ENUM \tq"}, {DATAKIND_ITEM, "1"}}, "ENUM \tq,\r\n12",
         EEdit::ePasted, "1:ENUM q|1:12"},
        // The longest run in order passes over a value; it is itself still.
        {"values moved", {{DATAKIND_ITEM, "Condition aa"}, {DATAKIND_ITEM, "b"}, {DATAKIND_ITEM, "c"}},
         "b,\r\nc,\r\nCondition aa", EEdit::eTyped, "1:b|1:c|1:Condition aa"},
        {"a value written twice", {{DATAKIND_ITEM, "ENUM x"}, {DATAKIND_ENUMREF, "y"}},
         "ENUM x,\r\nENUM x,\r\nENUM y", EEdit::eTyped, "1:ENUM x|1:ENUM x|2:y"},
        {"a reference with a blank at its end", {{DATAKIND_ENUMREF, "y "}, {DATAKIND_ITEM, "1"}}, "ENUM y ,\r\n12",
         EEdit::eTyped, "2:y|1:12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture f;
        SetValues(f, ITEMTYPE_DEFAULT, QStringLiteral("UINT16"), c.old);
        const CCellColumn column(f.pElem, ITEMTYPE_DEFAULT);
        // EditedValues compares the text with the values stored in the item, so the old values
        // have to be in place before the call. The result comes back as a list, and the test puts
        // it into the item itself so that ItemValues can print it.
        const QList<_ST_MSF_PROFILE_DATAINFO> values = column.EditedValues(QString::fromUtf8(c.text), c.edit);
        CMSF_Profile_ItemInfo* pItem = f.pElem->FindItem(ITEMTYPE_DEFAULT, 0);
        pItem->m_arrData = values;
        // An edit that leaves no values means a cell without an item, so the item is taken out of
        // the element and ItemValues gives "-".
        if (values.isEmpty())
            f.pElem->RemoveItem(ITEMTYPE_DEFAULT);
        EXPECT_EQ(ItemValues(f.pElem, ITEMTYPE_DEFAULT), QString::fromUtf8(c.values));
        // RemoveItem has detached the item from the element, so the profile no longer frees it
        // when the fixture goes. It is deleted here, after the last check, and only in the case
        // that removed it.
        if (values.isEmpty())
            delete pItem;
    }

    RulesFixture f;
    const CCellColumn category(f.pElem, ITEMTYPE_CATEGORY);
    // CanHold looks at whether values fit the column as they are, before anything is written. The
    // TAB alone decides here: the same letters without it fit the one-line CATEGORY, and with it
    // they fit the free text COMMENT.
    EXPECT_FALSE(category.CanHold({{DATAKIND_ITEM, "a\tb"}}));
    EXPECT_TRUE(category.CanHold({{DATAKIND_ITEM, "ab"}}));
    EXPECT_TRUE(CCellColumn(f.pElem, ITEMTYPE_COMMENT).CanHold({{DATAKIND_ITEM, "a\tb"}}));
}

// A cell written with the very text it shows keeps its item as it is,
// though that text, read back, would not give the item's values.
TEST(WorkViewRules, ATextThatIsWhatTheCellShowsKeepsTheItem)
{
    using Values = QList<_ST_MSF_PROFILE_DATAINFO>;
    // Each row holds values that a fresh reading of their text would change. The arguments
    // "a,\r\nb" and "c", for example, show as "a,\r\nb,\r\nc", which would read back as three
    // values instead of two.
    const struct {
        const char* name;
        quint32 itemType;
        QString dataType;
        Values values;
    } cases[] = {
        {"several values in a one-value item", ITEMTYPE_DATA, "STRING(64)", {{DATAKIND_ITEM, "a"}, {DATAKIND_ITEM, "b"}}},
        {"an argument holding the list separator", ITEMTYPE_DATA, "F()",
         {{DATAKIND_ITEM, "a,\r\nb"}, {DATAKIND_ITEM, "c"}}},
        {"a plain value that reads like a keyword", ITEMTYPE_RANGE, {}, {{DATAKIND_ITEM, "enum x"}}},
        {"one empty value", ITEMTYPE_COMMENT, {}, {{DATAKIND_ITEM, ""}}},
        {"an empty value first in a list", ITEMTYPE_TARGET, {}, {{DATAKIND_NONE, ""}, {DATAKIND_ENUMREF, "x"}}},
        {"two data types", ITEMTYPE_DATATYPE, {}, {{DATAKIND_ITEM, "STRING(10)"}, {DATAKIND_ITEM, "STRING(12)"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RulesFixture f;
        ShowColumnOf(f.pPart, c.itemType);
        // The pointer is kept because the checks below compare the item's identity as well as its
        // values: an equal copy put in its place would also be a change to the model.
        CMSF_Profile_ItemInfo* pItem = SetValues(f, c.itemType, c.dataType, c.values);
        const CCellColumn column(f.pElem, c.itemType);
        const QString shown = column.Shown();
        EXPECT_FALSE(CWorkViewRules::CommitCellText(*f.pElem, c.itemType, shown).bValuesWritten);
        EXPECT_EQ(f.pElem->FindItem(c.itemType, 0), pItem);
        EXPECT_EQ(pItem->m_arrData, c.values);
        // WrittenValues has to notice that the text is the one the cell shows and hand back the
        // stored values. Reading the text instead would give other values for these rows.
        EXPECT_EQ(column.WrittenValues(shown), c.values);
        // Values written as they are change nothing either; others do.
        EXPECT_TRUE(column.HoldsValues(c.values));
        // The same rule for a write that brings values instead of text. The values already held
        // are recognised, so the element keeps its item, again checked by its address.
        EXPECT_FALSE(CWorkViewRules::CommitCellValues(*f.pElem, c.itemType, c.values).bValuesWritten);
        EXPECT_EQ(f.pElem->FindItem(c.itemType, 0), pItem);
    }
}

// Every value the program's own edits make is read back from the text its
// cell shows as the same value: the text of a cell stands for its values.
TEST(WorkViewRules, ACellsTextReadsBackAsItsValues)
{
    using Values = QList<_ST_MSF_PROFILE_DATAINFO>;
    // In the TARGET row the last value is empty, so the shown text ends with a separator, and the
    // reading must still give that fifth value. The DATA row with WORD holds a keyword and a
    // separator inside one value, which survives because DATA of a type that is not a function is
    // read whole.
    const struct {
        quint32 itemType;
        QString dataType;
        Values values;
    } cases[] = {
        {ITEMTYPE_TARGET, {},
         {{DATAKIND_ENUMREF, "A"}, {DATAKIND_STRUCTREF, "B"}, {DATAKIND_CONDITIONREF, "C.RESULT1"},
          {DATAKIND_ITEM, "x"}, {DATAKIND_ITEM, ""}}},
        {ITEMTYPE_DATA, "F()", {{DATAKIND_ENUMREF, "Mode"}, {DATAKIND_STRUCTREF, "Pos"}, {DATAKIND_ITEM, "P"}}},
        {ITEMTYPE_DATA, "WORD", {{DATAKIND_ITEM, "ENUM a,\r\nb"}}},
        {ITEMTYPE_NAME, {}, {{DATAKIND_ITEM, "STRUCT n,\r\nm"}}},
        {ITEMTYPE_CATEGORY, {}, {{DATAKIND_ITEM, "ENUM c"}, {DATAKIND_ITEM, "d"}}},
        {ITEMTYPE_DEFAULT, {}, {{DATAKIND_ITEM, "1"}, {DATAKIND_ITEM, "23"}}},
        {ITEMTYPE_DATATYPE, {}, {{DATAKIND_STRUCTREF, "S"}, {DATAKIND_ITEM, "STRING(12)"}}},
        {ITEMTYPE_COMMENT, {}, {{DATAKIND_ITEM, "line 1\r\nline 2"}}},
        {RESULT2, {}, {{DATAKIND_CONDITIONREF, "C.RESULT1"}, {DATAKIND_ITEM, "9"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GetItemTypeName(c.itemType).toStdString() + " " + c.dataType.toStdString());
        RulesFixture f;
        ShowColumnOf(f.pPart, c.itemType);
        SetValues(f, c.itemType, c.dataType, c.values);
        const CCellColumn column(f.pElem, c.itemType);
        // TextValues reads the text itself, where WrittenValues in the test above may return the
        // stored values for a cell's own text. Going through CommittedText first follows the road
        // of a text on its way from the cell to the model.
        EXPECT_EQ(column.TextValues(column.CommittedText(column.Shown())), c.values);
    }
}

// Checks the map between grid columns and item types in both directions, first for a part whose
// columns come from a member list, then for a CONDITION part whose columns come from its two
// counts.
TEST(WorkViewRules, ColumnsOfPlainAndConditionParts)
{
    RulesFixture f;
    const CWorkViewRules plain(f.pPart, {ITEMTYPE_LABEL, ITEMTYPE_NAME, ITEMTYPE_DATA});
    EXPECT_EQ(plain.ColumnItemType(0, 1), quint32(ITEMTYPE_NONE));
    // Column 0 holds the row numbers, so the member at index i is in column i + 1: NAME at index 1
    // is in column 2 and DATA at index 2 in column 3. For the same reason ItemColumn can return 0
    // for a type that has no column.
    EXPECT_EQ(plain.ColumnItemType(2, 1), quint32(ITEMTYPE_NAME));
    EXPECT_EQ(plain.ItemColumn(ITEMTYPE_DATA), 3);
    EXPECT_EQ(plain.ItemColumn(ITEMTYPE_RANGE), 0);
    // Three members give columns 0 to 3, so column 4 is refused with an exception instead of being
    // reported as ITEMTYPE_NONE. Rows work alike: row 0 is the header and the part has one
    // element, so row 1 is the last valid one.
    EXPECT_THROW(plain.ColumnItemType(4, 1), CInvalidArgException);
    EXPECT_EQ(plain.ElementOfRow(1), f.pElem);
    EXPECT_THROW(plain.ElementOfRow(2), CInvalidArgException);
    EXPECT_THROW(CWorkViewRules(nullptr, {}).ColumnItemType(1, 1), CInvalidArgException);
    // A plain part has no variable row, so its row 1 takes a block like any other.
    EXPECT_FALSE(plain.IsPasteRefused(1, 2, 4));

    // Two conditions, three results, the remark last; row 1 holds the variables.
    f.pPart->m_dwPartType = PARTTYPE_CONDITION;
    f.pPart->m_dwConditionNumber = 2;
    f.pPart->m_dwResultNumber = 3;
    // The member list is empty because a CONDITION part does not need it. The counts give
    // conditions in columns 1 and 2, results in 3 to 5 and the remark in 6, so column 7 already
    // lies beyond them.
    const CWorkViewRules condition(f.pPart, {});
    struct Case {
        int row, col;
        quint32 itemType;
    } const cases[] = {
        {1, 1, CONDITIONVAR1}, {2, 1, CONDITION1}, {1, 4, ITEMTYPE_NONE}, {2, 4, RESULT2}, {1, 6, ITEMTYPE_REMARK},
        {2, 7, ITEMTYPE_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        EXPECT_EQ(condition.ColumnItemType(c.col, c.row), c.itemType);
        // The way back is checked just for numbered members. ITEMTYPE_NONE names no column, and
        // for REMARK the map of a CONDITION part gives 0, as ConditionViewTest checks.
        if (c.itemType != ITEMTYPE_NONE && c.itemType != ITEMTYPE_REMARK) {
            EXPECT_EQ(condition.ItemColumn(c.itemType), c.col);
        }
    }
    // A block paste skips the variable row's results; one ending there is refused.
    const int gridCols = 7;
    // The seven columns are the row number, two conditions, three results and the remark. In row 1
    // the results in 3 to 5 have no item, so column 3 is skipped and column 5 cannot be the end of
    // a block, while the remark in 6 can. Row 2 is a condition row and takes both.
    EXPECT_TRUE(condition.IsPasteSkipped(1, 3, gridCols));
    EXPECT_FALSE(condition.IsPasteSkipped(1, 6, gridCols));
    EXPECT_FALSE(condition.IsPasteSkipped(2, 3, gridCols));
    EXPECT_TRUE(condition.IsPasteRefused(1, 5, gridCols));
    EXPECT_FALSE(condition.IsPasteRefused(1, 6, gridCols));
    EXPECT_FALSE(condition.IsPasteRefused(2, 5, gridCols));
}

// An empty pick list means a plain text editor or the list editor, "|..." a button, and other
// strings the entries to choose from, separated by bars.
TEST(WorkViewRules, WhereCellsAreEdited)
{
    struct Case {
        quint32 itemType;
        QString dataType;  // the element's DATATYPE, when it has one
        bool bList;
        QString pickList;
    } const cases[] = {
        {ITEMTYPE_RANGE, {}, true, {}},
        {RESULT2, {}, true, {}},
        {CONDITIONVAR1, {}, false, {}},
        {ITEMTYPE_DATA, "F()", true, "|..."},
        {ITEMTYPE_DATA, "INT", false, {}},
        {ITEMTYPE_DATATYPE, {}, false, "|INT|F()|"},
        {ITEMTYPE_ACCESS, {}, false, "|R|W|RW|RF|NA|UL| |"},
        {ITEMTYPE_EDIT, {}, false, "|RW|NA|HIDE| |"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GetItemTypeName(c.itemType).toStdString());
        RulesFixture f;
        // For DATA the answer hangs on the DATATYPE beside it: "F()" makes it a list of arguments
        // with a button, "INT" a plain text.
        if (!c.dataType.isEmpty())
            AddValues(f.pElem, ITEMTYPE_DATATYPE, {{DATAKIND_ITEM, c.dataType}});
        const CCellColumn column(f.pElem, c.itemType);
        EXPECT_EQ(column.IsEditedAsList(), c.bList);
        // The string passed in is the list of data types. It comes back unchanged for DATATYPE,
        // while ACCESS and EDIT answer with entries of their own.
        EXPECT_EQ(column.PickList(QStringLiteral("|INT|F()|")), c.pickList);
    }
}

// Checks from which cells a jump to a reference is offered. For DATA this depends on more than the
// item type: the labels of element and part, the part type, the kind of the value and the kind of
// device model each decide at least one of the cases.
TEST(WorkViewRules, WhereReferencesLead)
{
    struct Case {
        const char* name;
        quint32 partType;
        QString partLabel;
        QString elemLabel;
        quint32 itemType;
        bool bPartRef;  // the item's value names a part
        int nDeviceModelKind;
        bool bGoTo;
    } const cases[] = {
        {"a TARGET", PARTTYPE_BLOCK_PARAMETER, "P", "E", ITEMTYPE_TARGET, false, 0, true},
        {"a NAME", PARTTYPE_BLOCK_PARAMETER, "P", "E", ITEMTYPE_NAME, false, 0, true},
        {"a COMMENT", PARTTYPE_BLOCK_PARAMETER, "P", "E", ITEMTYPE_COMMENT, false, 0, false},
        {"a result", PARTTYPE_CONDITION, "P", "E", RESULT2, false, 0, true},
        {"plain DATA naming a part", PARTTYPE_BLOCK_PARAMETER, "P", "E", ITEMTYPE_DATA, true,
         DEVICEMODELKIND_COMM_IF_PART_DATA, false},
        {"DATA of ReadVersionType", PARTTYPE_BLOCK_PARAMETER, "P", "readversiontype", ITEMTYPE_DATA, false, 0, true},
        {"DATA naming a part in the special tool part", PARTTYPE_DEVICE_INFO, "P_SpecialToolInfo",
         "functionRunWindow1", ITEMTYPE_DATA, true, 0, true},
        {"the same not naming a part", PARTTYPE_DEVICE_INFO, "P_SpecialToolInfo", "FunctionRunWindow1",
         ITEMTYPE_DATA, false, 0, false},
        {"the same in another part", PARTTYPE_DEVICE_INFO, "P_Other", "FunctionRunWindow1", ITEMTYPE_DATA, true, 0,
         false},
        {"COMM_IF DATA naming a part, kind 12", PARTTYPE_COMM_IF_INFO, "P", "E", ITEMTYPE_DATA, true,
         DEVICEMODELKIND_COMM_IF_PART_DATA, true},
        {"the same with another device model", PARTTYPE_COMM_IF_INFO, "P", "E", ITEMTYPE_DATA, true,
         DEVICEMODELKIND_HWL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMSF_Profile_ProfileData profile;
        CMSF_Profile_SectionInfo* pSection = AddSection(profile, "Sec", SECTIONTYPE_DEVICE);
        CMSF_Profile_PartInfo* pPart = AddPart(pSection, c.partLabel, c.partType);
        CMSF_Profile_ElemInfo* pElem = AddElem(pPart, c.elemLabel);
        // The part type of a case may be replaced here if it has no column for the item type,
        // since the rules are asked about cells that exist.
        ShowColumnOf(pPart, c.itemType);
        CMSF_Profile_ItemInfo* pItem = AddValues(pElem, c.itemType, {{DATAKIND_ITEM, "x"}});
        // The value is "x" in every case, so setting the kind by hand is what makes it count as
        // the name of a part.
        if (c.bPartRef)
            pItem->m_dwValueKind = VALUEKIND_PART_REF;
        const CWorkViewRules rules(pPart, {});
        // The lower-case labels "readversiontype" and "functionRunWindow1" still match, so these
        // element labels are compared without regard to case.
        EXPECT_EQ(rules.CanGoToReference(*pElem, c.itemType, c.nDeviceModelKind), c.bGoTo);
        // A cell without the item leads nowhere.
        EXPECT_FALSE(rules.CanGoToReference(*pElem, ITEMTYPE_REF, c.nDeviceModelKind));
    }
}

// A reference that starts with CONDITION goes into NAME and not into REF; one without the keyword
// goes the other way round. DATA takes a reference just under the special labels.
TEST(WorkViewRules, WhereReferencesArePasted)
{
    struct Case {
        const char* name;
        QString partLabel;
        QString elemLabel;
        quint32 itemType;
        QString first;  // the first reference on the reference clipboard
        bool bPaste;
    } const cases[] = {
        {"a reference into REF", "P", "E", ITEMTYPE_REF, "S.P.E", true},
        {"a reference into NAME", "P", "E", ITEMTYPE_NAME, "S.P.E", false},
        {"a condition into NAME", "P", "E", ITEMTYPE_NAME, "CONDITION S.C.RESULT1", true},
        {"a condition into REF", "P", "E", ITEMTYPE_REF, "CONDITION S.C.RESULT1", false},
        {"into a condition", "P", "E", CONDITION1, "S.P.E", true},
        {"into DATA", "P", "E", ITEMTYPE_DATA, "S.P.E", false},
        {"into DATA of ReadVersionType", "P", "READVERSIONTYPE", ITEMTYPE_DATA, "S.P.E", true},
        {"into a function's DATA", "p_specialtoolinfo", "FunctionArgument2", ITEMTYPE_DATA, "S.P.E", true},
        {"the prefix is compared exactly", "P_SpecialToolInfo", "functionArgument2", ITEMTYPE_DATA, "S.P.E", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMSF_Profile_ProfileData profile;
        CMSF_Profile_PartInfo* pPart =
            AddPart(AddSection(profile, "Sec", SECTIONTYPE_DEVICE), c.partLabel, PARTTYPE_DEVICE_INFO);
        CMSF_Profile_ElemInfo* pElem = AddElem(pPart, c.elemLabel);
        // The element has no item of the type, so the answer rests on the labels, the type and the
        // text: an empty cell can take a reference. The part label matches in any case
        // ("p_specialtoolinfo"), but "functionArgument2" fails on its first letter.
        EXPECT_EQ(CWorkViewRules(pPart, {}).CanPasteReference(*pElem, c.itemType, c.first), c.bPaste);
    }
    // Only ASSIGN, DATATYPE, ARGUMENT and the results are copied as references.
    for (quint32 itemType : {quint32(ITEMTYPE_ASSIGN), quint32(ITEMTYPE_DATATYPE), quint32(ITEMTYPE_ARGUMENT), RESULT2})
        EXPECT_TRUE(CWorkViewRules::IsReferenceSourceType(itemType));
    // Being a place to paste into does not make a cell a source: NAME and CONDITION1 accept
    // references in the cases above, yet are not copied as one.
    for (quint32 itemType : {quint32(ITEMTYPE_NAME), quint32(ITEMTYPE_DATA), CONDITION1})
        EXPECT_FALSE(CWorkViewRules::IsReferenceSourceType(itemType));
}

// The section a CONDITION reference was copied from is recorded by address;
// a later section at that address is not the one the reference names.
TEST(WorkViewRules, AConditionReferenceLeavesOutOnlyItsOwnSection)
{
    RulesFixture f;
    const CWorkViewRules rules(f.pPart, {});
    struct Case {
        const char* name;
        QString reference;
        bool bCopiedAtOwnSection;
        QString text;
    } const cases[] = {
        {"copied in this section", "CONDITION Sec.C.RESULT3", true, "CONDITION C.RESULT3"},
        {"copied in another section", "CONDITION Sec.C.RESULT3", false, "CONDITION Sec.C.RESULT3"},
        {"a freed section's address reused by this one", "CONDITION Gone.C.RESULT3", true,
         "CONDITION Gone.C.RESULT3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The section is left out when both signs agree: the address matches and the name in the
        // reference is this section's, "Sec". With "Gone" the address matches but the name does
        // not, so the full text has to stay or it would point to a part of the wrong section.
        EXPECT_EQ(rules.PastedConditionText(c.reference, c.bCopiedAtOwnSection), c.text);
    }
}

// The work view: its grid's layout and texts, the column and item-type maps,
// the jumps to a location, and the user's edits as they reach the model.
#include "WorkViewTestSupport.h"

#include "model/ProfileException.h"
#include "platform/CheckedIndex.h"
#include "platform/GridClipText.h"
#include "tests/plugin_api/StubPlugins.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QWindow>

#include <functional>

using namespace view_test;

namespace {

// The three colour bytes are equal, so the comparison does not depend on the order in which the
// grid stores red and blue.
constexpr quint32 GREY = 0xC8C8C8;

// Texts of one grid row from column 1 on, joined by "|".
QString RowText(const CGrid& grid, int row)
{
    QStringList cells;
    // Empty cells are joined too, so every column keeps its place: a row without a result reads
    // "x|y||variables". Column 0 is left out because it holds the row number.
    for (int c = 1; c < grid.Cols(); ++c)
        cells << grid.TextMatrix(row, c);
    return cells.join(u'|');
}

// The selected block as "row,column-row,column", first corner then last, so that one string
// comparison checks all four numbers.
QString Selection(const CGrid& grid)
{
    int r1, c1, r2, c2;
    grid.GetSelection(r1, c1, r2, c2);
    return QStringLiteral("%1,%2-%3,%4").arg(r1).arg(c1).arg(r2).arg(c2);
}

// A format plug-in that lists the given members for every part type.
class MemberListPlugin final : public CStubProfilePlugin
{
public:
    // The list is the same whatever part type is asked for, so a test can choose the columns of a
    // view and their order itself, even with a member listed twice.
    explicit MemberListPlugin(QList<quint32> members) : m_members(std::move(members)) {}
    void GetExtensions(QString*) override {}
    void GetPartMembers(int, QList<quint32>& itemTypes) override { itemTypes = m_members; }
    QString GetDatatypeList() override { return QStringLiteral("|A|B|"); }

private:
    QList<quint32> m_members;
};

// Puts a plug-in of the test's in the loaded one's place for one scope.
class CPluginSwap
{
public:
    // The constructor keeps a reference into the utility's plug-in list, so that list must not be
    // empty and must not change while the swap lives. The plug-in passed in is not owned: declare
    // it before the swap, so that it is destroyed after the real one is back.
    CPluginSwap(CCommonUtility& utility, IProfilePlugin* pPlugin)
        : m_record(utility.m_arrProfilePlugin.first()), m_pReal(std::exchange(m_record.pPlugin, pPlugin))
    {
    }
    // Puts the real plug-in back even when a failed ASSERT leaves the test early, so later tests
    // do not meet a pointer to a destroyed local.
    ~CPluginSwap() { m_record.pPlugin = m_pReal; }

private:
    // Has to be declared before m_pReal: members are initialised in this order, and the exchange
    // that fills m_pReal already reads and writes through this reference.
    _ST_DLL_PROFILE& m_record;
    IProfilePlugin* m_pReal;
};

// Gives each test a CONDITION part whose grid has five columns: the row number, two conditions,
// one result and the remark.
class ConditionViewTest : public WorkViewTest
{
protected:
    // 2 conditions and 1 result: the variable row and one condition row.
    void SetUp() override
    {
        // The base fixture comes first, because AddPart below is its helper and works on what it
        // has set up.
        WorkViewTest::SetUp();
        m_pPart = AddPart(QStringLiteral("Cond"), PARTTYPE_CONDITION);
        m_pPart->m_dwConditionNumber = 2;
        m_pPart->m_dwResultNumber = 1;
        // The first element becomes the variable row, so its items are of the variable types and
        // it gets no result. The second element uses the condition types with the same numbers and
        // appears in the same columns.
        auto* pVariables = editor_test::AddElem(m_pPart, QStringLiteral("V"));
        AddText(pVariables, ITEMTYPE_CONDITIONVAR_BASE + 1, QStringLiteral("x"));
        AddText(pVariables, ITEMTYPE_CONDITIONVAR_BASE + 2, QStringLiteral("y"));
        AddText(pVariables, ITEMTYPE_REMARK, QStringLiteral("variables"));
        auto* pCondition = editor_test::AddElem(m_pPart, QStringLiteral("C"));
        AddText(pCondition, ITEMTYPE_CONDITION_BASE + 1, QStringLiteral("1"));
        AddText(pCondition, ITEMTYPE_CONDITION_BASE + 2, QStringLiteral("2"));
        AddText(pCondition, ITEMTYPE_RESULT_BASE + 1, QStringLiteral("on"));
        AddText(pCondition, ITEMTYPE_REMARK, QStringLiteral("first"));
    }
    CMSF_Profile_PartInfo* m_pPart = nullptr;
};

}  // namespace

// ---- layout and contents ---------------------------------------------------------

TEST_F(ConditionViewTest, ShowsConditionsResultsAndRemarkInTwoBlocks)
{
    // Follows one CONDITION part through the texts, the column map in both directions, the look of
    // the cell that has no item, the ways to start an edit there, and the jump to a column.
    CWorkView* pView = Open(m_pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    // The columns are 1 + 2 conditions + 1 result + 1 remark = 5, and the rows are the header plus
    // two elements = 3.
    ASSERT_EQ(grid.Cols(), 5);
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(RowText(grid, 0), "CONDITION1|CONDITION2|RESULT1|REMARK");
    EXPECT_EQ(RowText(grid, 1), "x|y||variables");
    EXPECT_EQ(RowText(grid, 2), "1|2|on|first");
    EXPECT_EQ(grid.TextMatrix(1, 0), "1");
    EXPECT_EQ(grid.TextMatrix(2, 0), "2");

    // In a CONDITION part the type of a column depends on the row. Column 2 is 58, the second
    // variable, in row 1, but 90, the second condition, in row 2. A 0 marks a cell without an
    // item: the row number, and the result of the variable row.
    const quint32 row1[] = {0, 57, 58, 0, ITEMTYPE_REMARK};
    const quint32 row2[] = {0, 89, 90, 121, ITEMTYPE_REMARK};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(pView->GetColumnItemType(c, 1), row1[c]) << c;
        EXPECT_EQ(pView->GetColumnItemType(c, 2), row2[c]) << c;
    }
    // Variable 58 and condition 90 lead back to the same column, since they differ just in the
    // row. REMARK has a column in the grid, yet this map answers 0 for it, so 0 here does not
    // prove that a column is missing.
    EXPECT_EQ(pView->GetItemColumn(58), 2);
    EXPECT_EQ(pView->GetItemColumn(90), 2);
    EXPECT_EQ(pView->GetItemColumn(121), 3);
    EXPECT_EQ(pView->GetItemColumn(ITEMTYPE_REMARK), 0);

    // The variable row has no result: grey, and no editor opens on it.
    grid.Select(1, 3);
    // CellBackColor tells the colour of the current cell, which is why each check selects its cell
    // first. The condition row's result is tested as well, to show that the grey belongs to the
    // cell and not to the whole column.
    EXPECT_EQ(grid.CellBackColor(), GREY);
    grid.Select(2, 3);
    EXPECT_NE(grid.CellBackColor(), GREY);
    grid.Select(1, 3);
    // Both ways to start an edit are tried, F2 and plain typing. Neither may open an editor, and
    // the last check makes sure that no RESULT1 item has slipped into the variable element either.
    QTest::keyClick(Focus(), Qt::Key_F2);
    EXPECT_FALSE(grid.IsEditing());
    QTest::keyClick(Focus(), 'a');
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.TextMatrix(1, 3), "");
    EXPECT_EQ(m_pPart->m_arrElems[0]->FindItem(121, 0), nullptr);

    // A jump finds a condition column by its header.
    pView->SelectElementRow(1, 90);
    // Positions count elements from 0 and rows start below the header, so position 1 is row 2;
    // type 90 is CONDITION2 in column 2.
    EXPECT_EQ(Selection(grid), "2,2-2,2");
    pView->SelectElementRow(0, 0);
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), 0);
}

TEST_F(ConditionViewTest, AConditionPartWithoutElementsHasNoBlocks)
{
    // The counts alone give the columns, so the header is complete although there is no element to
    // fill a row.
    auto* pEmpty = AddPart(QStringLiteral("Empty"), PARTTYPE_CONDITION);
    pEmpty->m_dwConditionNumber = 2;
    pEmpty->m_dwResultNumber = 1;
    CWorkView* pView = Open(pEmpty);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->m_grid.Rows(), 1);
    EXPECT_EQ(RowText(pView->m_grid, 0), "CONDITION1|CONDITION2|RESULT1|REMARK");
}

// Checks the text of a cell and the height of its row for each kind of value. A reference shows
// its keyword before its name, and the values of a list are joined by a comma and a line break, so
// three values need three lines.
TEST_F(WorkViewTest, CellTextsFollowTheValueKinds)
{
    auto* pPart = AddPart(QStringLiteral("Args"), PARTTYPE_COMMAND_ARGUMENT);
    struct Case {
        const char* name;
        quint32 itemType;
        std::initializer_list<std::pair<quint32, QString>> values;
        QString text;
        int lines;
    };
    const Case cases[] = {
        // A copy of the cell must give its empty value back.
        {"a list shows its empty value", ITEMTYPE_RANGE, {{1, "A"}, {1, ""}, {1, "B"}}, "A,\r\n,\r\nB", 3},
        {"an enumeration reference", ITEMTYPE_REF, {{DATAKIND_ENUMREF, "Colours"}}, "ENUM Colours", 1},
        {"a structure reference", ITEMTYPE_DATATYPE, {{DATAKIND_STRUCTREF, "Pair"}}, "STRUCT Pair", 1},
        {"a list of references", ITEMTYPE_RANGE,
         {{DATAKIND_ENUMREF, "E"}, {DATAKIND_STRUCTREF, "T"}, {1, "plain"}}, "ENUM E,\r\nSTRUCT T,\r\nplain", 3},
        {"a plain value", ITEMTYPE_NAME, {{1, "Speed"}}, "Speed", 1},
        // A free text is drawn on as many lines as it has breaks of any kind.
        {"a free text of two lines", ITEMTYPE_COMMENT, {{1, "a\r\nb"}}, "a\r\nb", 2},
        {"a free text with a line separator", ITEMTYPE_COMMENT, {{1, QString::fromUtf16(u"H\u2028H")}},
         QString::fromUtf16(u"H\u2028H"), 2},
        {"a free text broken by a lone CR", ITEMTYPE_COMMENT, {{1, "a\rb\rc"}}, "a\rb\rc", 3},
        {"a free text broken by a lone LF", ITEMTYPE_COMMENT, {{1, "a\nb"}}, "a\nb", 2},
    };
    // One element per case, added in the order of the table, so case i is element i and stands in
    // grid row i + 1. The loop below relies on this.
    for (const auto& c : cases)
        AddItem(editor_test::AddElem(pPart, QStringLiteral("E%1").arg(pPart->m_arrElems.size())), c.itemType, c.values);
    auto* pBare = editor_test::AddElem(pPart, QStringLiteral("Bare"));

    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    const CGrid& grid = pView->m_grid;
    // The height of one line by the view's rule, in the unit of RowHeight. With a font size of 10
    // it would be 220, and a cell of three lines would ask for 660.
    const int lineHeight = int(grid.FontSize() * 22.0);
    ASSERT_GT(lineHeight, 0);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const int row = i + 1;
        // The text is checked twice, from the function that builds it out of the item and from the
        // grid, so that a cell filled by some other road would be noticed.
        EXPECT_EQ(CWorkView::GetItemCellText(pPart->m_arrElems[i], c.itemType), c.text);
        EXPECT_EQ(grid.TextMatrix(row, pView->GetItemColumn(c.itemType)), c.text);
        // The rule's height, unless the lines of text need more.
        const int height = std::max(lineHeight * c.lines, grid.TextRowHeight(c.lines));
        EXPECT_EQ(grid.RowHeight(row), height);
        EXPECT_EQ(pView->CalcRowHeight(row), height);
        // The checks above compare the grid's own numbers with each other. This one measures in
        // pixels: the drawn cell must have room for that many lines of the font.
        EXPECT_GE(grid.CellRect(row, 1).height(), c.lines * QFontMetrics(grid.font()).lineSpacing());
    }
    // An element without the item and no element at all both give an empty text, so a caller does
    // not have to test for either before asking.
    EXPECT_EQ(CWorkView::GetItemCellText(pBare, ITEMTYPE_NAME), "");
    EXPECT_EQ(CWorkView::GetItemCellText(nullptr, ITEMTYPE_NAME), "");
    // LABEL shows the element's label.
    EXPECT_EQ(grid.TextMatrix(int(std::size(cases)) + 1, 1), "Bare");
}

// A row follows the lines of its cells on every road: a tall free text
// cleared with Delete or cut leaves the row one line high, and the undo
// makes it tall again.
TEST_F(WorkViewTest, ARowShrinksWhenItsTallCellIsEmptied)
{
    // Each road is a way to empty the current cell. The loop selects the cell first, so the
    // functions need no position.
    const struct {
        const char* name;
        std::function<void(CWorkView&)> empty;
    } roads[] = {
        {"Delete", [](CWorkView&) { QTest::keyClick(Focus(), Qt::Key_Delete); }},
        // Edit > Cut, which the frame routes to the active view.
        {"Cut", [](CWorkView& view) { view.OnCut(); }},
    };
    auto* pPart = AddPart(QStringLiteral("Args"), PARTTYPE_COMMAND_ARGUMENT);
    auto* pElem = editor_test::AddElem(pPart, QStringLiteral("A1"));
    AddText(pElem, ITEMTYPE_NAME, QStringLiteral("n1"));
    AddText(pElem, ITEMTYPE_COMMENT, QStringLiteral("one\r\ntwo\r\nthree"));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    const int lineHeight = int(grid.FontSize() * 22.0);
    const int oneLine = std::max(lineHeight, grid.TextRowHeight(1));
    const int threeLines = std::max(lineHeight * 3, grid.TextRowHeight(3));
    // If three lines were no taller than one, the row could not be seen to shrink and the checks
    // below would prove nothing.
    ASSERT_GT(threeLines, oneLine);
    const int col = pView->GetItemColumn(ITEMTYPE_COMMENT);
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        // The roads share one part and one view, so each needs the state that the undo of the road
        // before has restored. The check stops the test if that failed, instead of blaming the
        // next road.
        ASSERT_EQ(grid.RowHeight(1), threeLines);
        grid.Select(1, col);
        road.empty(*pView);
        EXPECT_TRUE(grid.TextMatrix(1, col).isEmpty());
        EXPECT_EQ(grid.RowHeight(1), oneLine);
        CommandManager::GetInstance()->Undo();
        EXPECT_EQ(grid.TextMatrix(1, col), QStringLiteral("one\r\ntwo\r\nthree"));
        EXPECT_EQ(grid.RowHeight(1), threeLines);
    }
    // Cut has put the text on the clipboard, which outlives the test; it is emptied so that a
    // later paste does not find it.
    QGuiApplication::clipboard()->clear();
}

// A value of 90,000 lines, from a file made by hand or from a paste, opens
// in a row no taller than the grid's bound, and the part stays open to the
// user's typing: in another cell and in that cell itself.
TEST_F(WorkViewTest, ARowOfAnyNumberOfLinesStaysWithinTheGridsBound)
{
    // One "line" and 89,999 more, each behind a break, make 90,000 lines.
    QString tall = QStringLiteral("line");
    for (int i = 1; i < 90000; ++i)
        tall += QStringLiteral("\r\nline");
    auto* pPart = AddPart(QStringLiteral("DeviceInfo"), PARTTYPE_DEVICE_INFO);
    auto* pTall = editor_test::AddElem(pPart, QStringLiteral("PlainData"));
    // STRING(64) is not a function type, so both DATA cells are edited as text in the cell and not
    // in the list editor, which the typing below depends on.
    AddText(pTall, ITEMTYPE_DATATYPE, QStringLiteral("STRING(64)"));
    AddText(pTall, ITEMTYPE_DATA, tall);
    auto* pOther = editor_test::AddElem(pPart, QStringLiteral("Other"));
    AddText(pOther, ITEMTYPE_DATATYPE, QStringLiteral("STRING(64)"));
    AddText(pOther, ITEMTYPE_DATA, QStringLiteral("hello"));

    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    const int col = pView->GetItemColumn(ITEMTYPE_DATA);
    ASSERT_GT(col, 0);
    // Converts the bound from the unit of row heights to pixels. At 96 dots per inch a bound of
    // 1440 would be 96 pixels; the added pixel makes up for the fraction the integer division
    // drops.
    const int maxPixels = grid.MaxRowHeight() * grid.logicalDpiY() / 1440 + 1;
    EXPECT_EQ(grid.RowHeight(1), grid.MaxRowHeight());
    EXPECT_EQ(pView->CalcRowHeight(1), grid.MaxRowHeight());
    EXPECT_LE(grid.CellRect(1, col).height(), maxPixels);

    grid.Select(2, col);
    // Typing without F2 replaces what the cell holds, so the value becomes "abc" and nothing of
    // "hello" is left.
    Type("abc");
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(editor_test::ItemValues(pOther, ITEMTYPE_DATA), "1:abc");

    // The same lines pasted onto a free text.
    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
    ASSERT_GT(nameCol, 0);
    // The text is wrapped as a block of one cell, so its line breaks stay inside that cell and are
    // not taken as the ends of grid rows. NAME is free text and keeps all of them.
    QGuiApplication::clipboard()->setText(CellsToClipboardText({{tall}}));
    grid.Select(2, nameCol);
    pView->PasteCells();
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(grid.TextMatrix(2, nameCol), tall);
    EXPECT_EQ(grid.RowHeight(2), grid.MaxRowHeight());
    EXPECT_LE(grid.CellRect(2, nameCol).height(), maxPixels);

    // Typed at the end of the tall value.
    grid.setTopRow(1);
    grid.Select(1, col);
    QTest::keyClick(Focus(), Qt::Key_F2);
    ASSERT_TRUE(grid.IsEditing());
    // F2 opens the editor on the existing text, and Ctrl+End moves the caret behind the last line,
    // so the letter is added to the value and does not replace it.
    QTest::keyClick(Focus(), Qt::Key_End, Qt::ControlModifier);
    Type("z");
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_TRUE(editor_test::ItemValues(pTall, ITEMTYPE_DATA).endsWith(u'z'));
    EXPECT_LE(grid.RowHeight(1), grid.MaxRowHeight());
}

// Takes the plug-in's member list as the measure: member i is in column i + 1, behind the row
// numbers, and header, type and column number must agree. A column past the last member throws,
// while a type without a column gives 0.
TEST_F(WorkViewTest, ColumnsAreThePartTypesMembers)
{
    auto* pPart = AddPart(QStringLiteral("Args"), PARTTYPE_COMMAND_ARGUMENT);
    editor_test::AddElem(pPart, QStringLiteral("A1"));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    QList<quint32> members;
    Plugin()->GetPartMembers(PARTTYPE_COMMAND_ARGUMENT, members);
    ASSERT_EQ(pView->m_grid.Cols(), members.size() + 1);
    for (int c = 1; c < pView->m_grid.Cols(); ++c) {
        EXPECT_EQ(pView->m_grid.TextMatrix(0, c), GetItemTypeName(members[c - 1]));
        EXPECT_EQ(pView->GetColumnItemType(c, 1), members[c - 1]);
        EXPECT_EQ(pView->GetItemColumn(members[c - 1]), c);
    }
    EXPECT_EQ(pView->GetColumnItemType(0, 1), 0u);
    EXPECT_THROW(pView->GetColumnItemType(int(members.size()) + 1, 1), CInvalidArgException);
    EXPECT_EQ(pView->GetItemColumn(ITEMTYPE_TARGET), 0);

    // A member type listed twice is found in its later column.
    MemberListPlugin twice({ITEMTYPE_LABEL, ITEMTYPE_NAME, ITEMTYPE_DATA, ITEMTYPE_NAME});
    // The view is already open and its grid keeps the old columns, so the answers below show that
    // GetItemColumn asks the current plug-in at each call. NAME is at index 1 and 3, and the later
    // one counts: 3 + 1 = 4.
    const CPluginSwap swap(*m_pUtility, &twice);
    EXPECT_EQ(pView->GetItemColumn(ITEMTYPE_NAME), 4);
    EXPECT_EQ(pView->GetItemColumn(ITEMTYPE_DATA), 3);
}

TEST_F(WorkViewTest, SelectElementRowSelectsTheRowOrTheCellByItsHeader)
{
    auto* pPart = AddPart(QStringLiteral("Args"), PARTTYPE_COMMAND_ARGUMENT);
    for (const char* label : {"A1", "A2", "A3"})
        editor_test::AddElem(pPart, label);
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    const CGrid& grid = pView->m_grid;
    // The last column depends on the number of members the plug-in lists, so the expected strings
    // are built from the grid.
    const QString last = QString::number(grid.Cols() - 1);
    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);

    // Position 2 is the third element, in row 3. With an item type one cell is selected; with type
    // 0, in the next call, the row is selected from the row number to its last column.
    pView->SelectElementRow(2, ITEMTYPE_NAME);
    EXPECT_EQ(Selection(grid), QStringLiteral("3,%1-3,%1").arg(nameCol));
    pView->SelectElementRow(1, 0);
    EXPECT_EQ(Selection(grid), "2,0-2," + last);
    // Beyond the elements, or an item type without a column: nothing changes.
    for (const auto& [position, itemType] : {std::pair<int, quint32>{3, 0}, {3, ITEMTYPE_NAME}, {0, ITEMTYPE_TARGET}}) {
        // Position 3 lies behind the last of three elements, and TARGET has no column in this
        // part. The selection left by the call before must still be there after each of them.
        pView->SelectElementRow(position, itemType);
        EXPECT_EQ(Selection(grid), "2,0-2," + last);
    }
}

// ---- editing in the cell ------------------------------------------------------------

TEST_F(WorkViewTest, AChangedCellMakesOneCommandAnUnchangedOneNone)
{
    // The first half changes a cell and expects a single undo step that takes the new item away
    // again. The second half leaves an editor with Enter and no change, which must add nothing to
    // the undo list.
    auto* pPart = AddPart(QStringLiteral("Args"), PARTTYPE_COMMAND_ARGUMENT);
    auto* pElem = editor_test::AddElem(pPart, QStringLiteral("A1"));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    const int accessCol = pView->GetItemColumn(ITEMTYPE_ACCESS);

    grid.Select(1, accessCol);
    Type("RW");
    ASSERT_TRUE(grid.IsEditing());
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(editor_test::ItemValues(pElem, ITEMTYPE_ACCESS), "1:RW");
    EXPECT_EQ(grid.TextMatrix(1, accessCol), "RW");
    EXPECT_EQ(UndoAll(), 1);
    // The cell was empty before, so the undo has to remove the item itself and not leave one with
    // an empty value.
    EXPECT_EQ(editor_test::ItemValues(pElem, ITEMTYPE_ACCESS), "-");
    EXPECT_EQ(grid.TextMatrix(1, accessCol), "");

    // Opened and left as it was: no command.
    CommandManager::GetInstance()->Clear();
    grid.Select(1, pView->GetItemColumn(ITEMTYPE_NAME));
    QTest::keyClick(Focus(), Qt::Key_F2);
    ASSERT_TRUE(grid.IsEditing());
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
}

// A click on the current DATATYPE or ACCESS cell opens its list, as
// Enter does: what is typed then picks an entry, it is not added to the
// cell's text. The mouse goes through the window, as a user's does.
TEST_F(WorkViewTest, AClickOnTheCurrentListCellOpensItsList)
{
    auto* pPart = AddPart(QStringLiteral("Args"), PARTTYPE_COMMAND_ARGUMENT);
    auto* pElem = editor_test::AddElem(pPart, QStringLiteral("A1"));
    AddText(pElem, ITEMTYPE_ACCESS, QStringLiteral("W"));
    AddText(pElem, ITEMTYPE_DATATYPE, QStringLiteral("BOOL"));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    // The native window is needed because the click is sent to it and not to a widget, so Qt
    // decides which child receives it, as with a real mouse.
    QWindow* pWindow = grid.window()->windowHandle();
    ASSERT_NE(pWindow, nullptr);
    // Each round changes the value it finds (W to RW, RW to W, BOOL to WORD), so each makes one
    // command, and the three undo steps counted at the end depend on that.
    const struct {
        quint32 itemType;
        const char* keys;
        const char* value;
    } rounds[] = {
        {ITEMTYPE_ACCESS, "RW", "RW"},
        {ITEMTYPE_ACCESS, "W", "W"},  // the same cell again
        {ITEMTYPE_DATATYPE, "WORD", "WORD"},
    };
    for (const auto& round : rounds) {
        const int col = pView->GetItemColumn(round.itemType);
        SCOPED_TRACE(QStringLiteral("%1 in column %2").arg(round.keys).arg(col).toStdString());
        grid.Select(1, col);
        // Scrolls the column to the left edge; a column outside the visible part would have no
        // rectangle to click on.
        grid.setLeftCol(col);
        const QRect rc = grid.CellRect(1, col);
        ASSERT_FALSE(rc.isEmpty());
        // CellRect is in the grid's coordinates and the click needs the window's.
        const QPoint pt = grid.mapTo(grid.window(), rc.center());
        QTest::mouseClick(pWindow, Qt::LeftButton, Qt::NoModifier, pt);
        ASSERT_TRUE(grid.IsEditing());
        QComboBox* pCombo = nullptr;
        // A combo box from an earlier round may still be a child of the grid, so the visible one
        // is looked for.
        for (QComboBox* pChild : grid.findChildren<QComboBox*>())
            pCombo = pChild->isVisible() ? pChild : pCombo;
        ASSERT_NE(pCombo, nullptr);
        EXPECT_TRUE(pCombo->view()->isVisible());
        // With the list open the keys choose an entry. Had they been added to the text, the first
        // round would end with "WRW" instead of "RW".
        Type(round.keys);
        QTest::keyClick(Focus(), Qt::Key_Return);
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_EQ(editor_test::ItemValues(pElem, round.itemType), QStringLiteral("1:") + round.value);
    }
    EXPECT_EQ(UndoAll(), 3);
}

TEST_F(WorkViewTest, EveryWayOutOfACellEditorClosesItWithoutACommand)
{
    // The second view is opened first, so that the one under test is the last opened. It just has
    // to exist as another place for the focus to go.
    auto* pOther = AddPart(QStringLiteral("Other"), PARTTYPE_COMMAND_ARGUMENT);
    editor_test::AddElem(pOther, QStringLiteral("B1"));
    CWorkView* pOtherView = Open(pOther);
    ASSERT_NE(pOtherView, nullptr);
    auto* pPart = AddPart(QStringLiteral("Args"), PARTTYPE_COMMAND_ARGUMENT);
    editor_test::AddElem(pPart, QStringLiteral("A1"));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;

    // Focus() is called when the key is sent and not when the table is built, so Esc goes to
    // whatever has the focus at that moment.
    const auto escape = [] { QTest::keyClick(Focus(), Qt::Key_Escape); };
    const struct {
        const char* name;
        quint32 itemType;
        std::function<void()> leave;
    } cases[] = {
        {"Esc in the cell", ITEMTYPE_NAME, escape},
        {"Esc in the pick list, list closed", ITEMTYPE_DATATYPE,
         [&] {
             // F2 opens the editor with its list showing. Closing the list first makes sure that
             // Esc reaches the cell's editor and is not used up by the list.
             for (QComboBox* pCombo : grid.findChildren<QComboBox*>())
                 pCombo->hidePopup();
             escape();
         }},
        {"Esc while the pick list is open", ITEMTYPE_ACCESS,
         [&] {
             // Esc is sent to the open list itself. That may close just the list, so a second Esc
             // follows if the cell is still being edited.
             for (QComboBox* pCombo : grid.findChildren<QComboBox*>()) {
                 if (pCombo->isVisible() && pCombo->view()->isVisible())
                     QTest::keyClick(pCombo->view(), Qt::Key_Escape);
             }
             if (grid.IsEditing())
                 escape();
         }},
        {"focus to another view", ITEMTYPE_NAME, [&] { pOtherView->m_grid.setFocus(Qt::MouseFocusReason); }},
        {"the grid refilled", ITEMTYPE_NAME, [&] { pView->FillGrid(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left the focus in the other view, so the grid takes it back
        // before F2 is sent to the focused widget.
        pView->m_grid.setFocus();
        grid.Select(1, pView->GetItemColumn(c.itemType));
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_TRUE(grid.IsEditing());
        c.leave();
        EXPECT_FALSE(grid.IsEditing());
        // Nothing was typed in any case, so leaving the cell must not add an undo step, whichever
        // way it happens.
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    }
}

// The same keys go into a one-line cell and a free text cell. Both start with "a", a break and "b
// "; CATEGORY drops the break and stores "ab", NAME keeps it, and both lose the blank at the end.
TEST_F(WorkViewTest, LineBreaksStayOnlyInFreeTextCells)
{
    auto* pPart = AddPart(QStringLiteral("Args"), PARTTYPE_COMMAND_ARGUMENT);
    auto* pElem = editor_test::AddElem(pPart, QStringLiteral("A1"));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    const struct {
        quint32 itemType;
        QString stored;
    } cases[] = {
        {ITEMTYPE_CATEGORY, "1:ab"},
        {ITEMTYPE_NAME, "1:a\r\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GetItemTypeName(c.itemType).toStdString());
        const int col = pView->GetItemColumn(c.itemType);
        grid.Select(1, col);
        Type("a");
        // Ctrl+Enter adds a line break and must leave the editor open, whereas the plain Enter
        // further down ends the edit.
        QTest::keyClick(Focus(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(grid.IsEditing());
        Type("b ");
        QTest::keyClick(Focus(), Qt::Key_Return);
        EXPECT_EQ(editor_test::ItemValues(pElem, c.itemType), c.stored);
        // The first two characters of the expected string are the kind and its colon; the rest is
        // what the cell has to show.
        EXPECT_EQ(grid.TextMatrix(1, col), c.stored.mid(2));
    }
}

TEST_F(WorkViewTest, PickListsAndTheListValueEditor)
{
    auto* pPart = AddPart(QStringLiteral("Args"), PARTTYPE_COMMAND_ARGUMENT);
    auto* pElem = editor_test::AddElem(pPart, QStringLiteral("A1"));
    AddText(pElem, ITEMTYPE_RANGE, QStringLiteral("[0,9]"));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;

    // DATATYPE offers the plug-in's data types.
    grid.Select(1, pView->GetItemColumn(ITEMTYPE_DATATYPE));
    QTest::keyClick(Focus(), Qt::Key_F2);
    ASSERT_TRUE(grid.IsEditing());
    QComboBox* pCombo = nullptr;
    // Picks the visible combo box, as the grid may also have hidden ones among its children.
    for (QComboBox* pChild : grid.findChildren<QComboBox*>())
        pCombo = pChild->isVisible() ? pChild : pCombo;
    ASSERT_NE(pCombo, nullptr);
    EXPECT_EQ(pCombo->count(), 22);
    EXPECT_EQ(pCombo->itemText(0), "BOOL");
    // The open list would take the Esc for itself, so it is closed first and the key then ends the
    // edit in the cell.
    pCombo->hidePopup();
    QTest::keyClick(Focus(), Qt::Key_Escape);
    EXPECT_FALSE(grid.IsEditing());

    // RANGE opens the list-value editor and no editor in the cell.
    grid.Select(1, pView->GetItemColumn(ITEMTYPE_RANGE));
    QTest::keyClick(Focus(), Qt::Key_F2);
    EXPECT_FALSE(grid.IsEditing());
    // The fixture notes each call of the list editor as the element's label and the item type, so
    // this shows that it opened once, and for the right cell.
    EXPECT_EQ(m_listEdits, QStringList{QStringLiteral("A1 %1").arg(ITEMTYPE_RANGE)});
}

TEST_F(WorkViewTest, ADataCellAfterAFunctionTypeUsesTheListValueEditor)
{
    MemberListPlugin plugin({ITEMTYPE_LABEL, ITEMTYPE_DATATYPE, ITEMTYPE_DATA});
    // The swap comes before Open, so the view builds its columns from this list: LABEL in 1,
    // DATATYPE in 2 and DATA in 3, the column used in all checks below.
    const CPluginSwap swap(*m_pUtility, &plugin);
    auto* pPart = AddPart(QStringLiteral("Items"), PARTTYPE_BLOCK_PARAMETER);
    auto* pFunction = editor_test::AddElem(pPart, QStringLiteral("F"));
    AddText(pFunction, ITEMTYPE_DATATYPE, QStringLiteral("CRC()"));
    AddText(pFunction, ITEMTYPE_DATA, QStringLiteral("1"));
    auto* pPlain = editor_test::AddElem(pPart, QStringLiteral("P"));
    AddText(pPlain, ITEMTYPE_DATATYPE, QStringLiteral("INT8"));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;

    grid.Select(1, 3);
    QTest::keyClick(Focus(), Qt::Key_F2);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(m_listEdits, QStringList{QStringLiteral("F %1").arg(ITEMTYPE_DATA)});
    // Row 2 has the type INT8, without the parentheses of "CRC()", so its DATA opens as text in
    // the cell and the count of list edits stays at one.
    grid.Select(2, 3);
    QTest::keyClick(Focus(), Qt::Key_F2);
    EXPECT_TRUE(grid.IsEditing());
    QTest::keyClick(Focus(), Qt::Key_Escape);
    EXPECT_EQ(m_listEdits.size(), 1);

    // The cell button of a function's DATA opens the editor as well.
    bool bCancel = false;
    // Called directly to see what the view prepares before an edit: it does not cancel, and it
    // sets "|..." so that the cell gets a button. The button's signal is then sent by hand.
    pView->OnBeforeEdit(1, 3, &bCancel);
    EXPECT_FALSE(bCancel);
    EXPECT_EQ(grid.PickList(), "|...");
    emit grid.CellButtonClick(1, 3);
    EXPECT_EQ(m_listEdits.size(), 2);
    // The pick list belongs to the grid and not to a cell, so it is cleared before the next
    // checks.
    pView->m_grid.setPickList(QString());

    // That button shows at all times: the first press on it opens the
    // editor, wherever the current cell was. A plain DATA cell has none.
    auto pressRightEdge = [&](int row, int col) {
        // Presses three pixels inside the right edge of the cell, where a button would be. The
        // click goes to whichever child widget lies there, with the point converted to its
        // coordinates. A failed ASSERT leaves just this lambda, and the test goes on.
        const QRect rc = grid.CellRect(row, col);
        ASSERT_FALSE(rc.isEmpty());
        const QPoint pt(rc.right() - 3, rc.center().y());
        QWidget* pTarget = grid.childAt(pt);
        ASSERT_NE(pTarget, nullptr);
        QTest::mouseClick(pTarget, Qt::LeftButton, Qt::NoModifier, pTarget->mapFrom(&grid, pt));
    };
    // Moves the current cell to another row first, so that the press below is the first contact
    // with the button's cell.
    grid.Select(2, 1);
    pressRightEdge(1, 3);
    EXPECT_EQ(m_listEdits.size(), 3);
    // Row 2 shows no button, so the same press does not add a list edit, and a single click does
    // not start an editor in the cell either.
    pressRightEdge(2, 3);
    EXPECT_EQ(m_listEdits.size(), 3);
    EXPECT_FALSE(grid.IsEditing());
    pView->m_grid.setPickList(QString());
}

// ---- cells written by commands -----------------------------------------------------

TEST_F(WorkViewTest, AWrittenCellIsCommittedByItsItemType)
{
    // Writes the same text into three cells by the paste command and checks the model, the grid
    // and the text built from the item, so that all three agree after the write.
    auto* pPart = AddPart(QStringLiteral("Msgs"), PARTTYPE_MESSAGE);
    auto* pElem = editor_test::AddElem(pPart, QStringLiteral("M1"));
    AddItem(pElem, ITEMTYPE_TARGET, {{DATAKIND_ENUMREF, "Old"}});
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    const QString text = QStringLiteral("STRUCT A,\r\nENUM B,\r\nC");
    struct Case {
        quint32 itemType;
        QString values;
        QString shown;
    } const cases[] = {
        {ITEMTYPE_TARGET, "3:A|2:B|1:C", "STRUCT A,\r\nENUM B,\r\nC"},
        {ITEMTYPE_NAME, "1:" + text, text},
        {ITEMTYPE_CATEGORY, "1:STRUCT A|1:ENUM B|1:C", text},
    };
    // One cell written as a paste writes it: into the grid, then the model.
    auto write = [&](int col, const QString& cellText) {
        CPasteCellCommand paste;
        // In the command's text a line break would end a grid row, so breaks inside the cell are
        // passed as "\v"; the expected values show them turned back into "\r\n". The command is
        // run directly and not through the CommandManager.
        paste.SetData(&m_frame, pView, 1, col, 1, 1, QString(cellText).replace(QStringLiteral("\r\n"), "\v"));
        EXPECT_TRUE(paste.Execute());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GetItemTypeName(c.itemType).toStdString());
        const int col = pView->GetItemColumn(c.itemType);
        write(col, text);
        EXPECT_EQ(editor_test::ItemValues(pElem, c.itemType), c.values);
        EXPECT_EQ(pView->m_grid.TextMatrix(1, col), c.shown);
        EXPECT_EQ(CWorkView::GetItemCellText(pElem, c.itemType), c.shown);
    }
    // An unannounced write stays in the grid.
    pView->m_grid.setTextMatrix(1, pView->GetItemColumn(ITEMTYPE_NAME), QStringLiteral("typed"));
    // Setting a text in the grid alone is no edit: the item still has the pasted value although
    // the cell shows "typed".
    EXPECT_EQ(editor_test::ItemValues(pElem, ITEMTYPE_NAME), "1:" + text);
    // A label is the element's own; an empty text removes the item.
    write(1, QStringLiteral("M2"));
    // Column 1 is the LABEL, which changes the element itself and makes no item.
    EXPECT_EQ(pElem->m_strLabel, "M2");
    write(pView->GetItemColumn(ITEMTYPE_TARGET), QString());
    EXPECT_EQ(pElem->FindItem(ITEMTYPE_TARGET, 0), nullptr);
}

// Clears a block that reaches into the header row and the row-number column, to show that just the
// cells of elements are emptied, and that one undo step brings all of them back.
TEST_F(WorkViewTest, DeleteClearsTheBlockBelowTheHeadersAndUndoBringsItBack)
{
    auto* pPart = AddPart(QStringLiteral("Args"), PARTTYPE_COMMAND_ARGUMENT);
    auto* pFirst = editor_test::AddElem(pPart, QStringLiteral("A1"));
    AddText(pFirst, ITEMTYPE_CATEGORY, QStringLiteral("c1"));
    AddText(pFirst, ITEMTYPE_NAME, QStringLiteral("n1"));
    auto* pSecond = editor_test::AddElem(pPart, QStringLiteral("A2"));
    AddText(pSecond, ITEMTYPE_CATEGORY, QStringLiteral("c2"));
    AddText(pSecond, ITEMTYPE_NAME, QStringLiteral("n2"));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);

    // From the header row and the row-number column to A1's NAME.
    grid.Select(0, 0, 1, nameCol);
    QTest::keyClick(Focus(), Qt::Key_Delete);
    // The block ends at NAME in row 1, so the label, CATEGORY and NAME of A1 are emptied while A2,
    // the header and the row number stay as they are.
    EXPECT_EQ(pFirst->m_strLabel, "");
    EXPECT_EQ(editor_test::ItemValues(pFirst, ITEMTYPE_CATEGORY), "-");
    EXPECT_EQ(editor_test::ItemValues(pFirst, ITEMTYPE_NAME), "-");
    EXPECT_EQ(editor_test::ItemValues(pSecond, ITEMTYPE_NAME), "1:n2");
    EXPECT_EQ(grid.TextMatrix(0, nameCol), "NAME");
    EXPECT_EQ(grid.TextMatrix(1, 0), "1");

    // Undo puts the items themselves back, their data kinds included.
    EXPECT_EQ(UndoAll(), 1);
    EXPECT_EQ(pFirst->m_strLabel, "A1");
    EXPECT_EQ(editor_test::ItemValues(pFirst, ITEMTYPE_CATEGORY), "1:c1");
    EXPECT_EQ(editor_test::ItemValues(pFirst, ITEMTYPE_NAME), "1:n1");
    // The first nine characters cover LABEL, an empty column, CATEGORY and NAME, enough to show
    // that the grid was refilled along with the model.
    EXPECT_EQ(RowText(grid, 1).left(9), "A1||c1|n1");
}

// ---- a profile as it is read from a file ----------------------------------------------

TEST_F(WorkViewTest, EveryPartOfAReadProfileOpens)
{
    // Opens each part of a profile read from the test data and compares its grid with the model,
    // then looks closely at one CONDITION part and one method part.
    CMSF_Profile_ProfileData profile(QStringLiteral(TALLISKER_TEST_DATA_DIR "/writer/profile.kvdp"), 0);
    CMSF_Profile_SectionArray sections;
    profile.GetSections(sections);
    int nParts = 0;
    for (CMSF_Profile_SectionInfo* pSection : sections) {
        CMSF_Profile_PartArray parts;
        pSection->GetParts(parts);
        for (CMSF_Profile_PartInfo* pPart : parts) {
            SCOPED_TRACE(pPart->m_strLabel.toStdString());
            CWorkView* pView = Open(pPart);
            ASSERT_NE(pView, nullptr);
            ++nParts;
            // The header row comes on top of the elements, for plain and CONDITION parts alike.
            EXPECT_EQ(pView->m_grid.Rows(), pPart->GetElemCount() + 1);
            QList<quint32> members;
            Plugin()->GetPartMembers(int(pPart->m_dwPartType), members);
            // A CONDITION part has its conditions and results plus two more columns, the row
            // number and the remark. In other parts the remark is no special case, so just the row
            // number is added to the members.
            const qsizetype nCols = pPart->m_dwPartType == PARTTYPE_CONDITION
                                        ? pPart->m_dwConditionNumber + pPart->m_dwResultNumber + 2
                                        : members.size() + 1;
            EXPECT_EQ(pView->m_grid.Cols(), nCols);
        }
    }
    // Without this count a profile that could not be read would give no sections, the loops would
    // do nothing and the test would pass. The windows are counted too, so that each part is known
    // to have one of its own.
    EXPECT_EQ(nParts, 10);
    EXPECT_EQ(m_area.subWindowList().size(), 10);

    CWorkView* pCondition = m_pManager->FindDocumentView(QStringLiteral("Block1"), QStringLiteral("C1"));
    ASSERT_NE(pCondition, nullptr);
    // The four texts are two variables, an empty result and an empty remark. In the next row the
    // second condition is empty and the result is a reference, shown with its keyword.
    EXPECT_EQ(RowText(pCondition->m_grid, 1), "Params.P1|Params.P2||");
    EXPECT_EQ(RowText(pCondition->m_grid, 2), "1||ENUM E1.e1|");
    CWorkView* pMethods = m_pManager->FindDocumentView(QStringLiteral("CommIf1"), QStringLiteral("Methods"));
    ASSERT_NE(pMethods, nullptr);
    const int targetCol = pMethods->GetItemColumn(ITEMTYPE_TARGET);
    EXPECT_EQ(pMethods->m_grid.TextMatrix(1, targetCol), "CParams.cp1,\r\nENUM E1.e2");
    const CGrid& methods = pMethods->m_grid;
    // The TARGET of the first method has two values and so two lines, which makes its row taller
    // than the next one.
    EXPECT_EQ(methods.RowHeight(1), std::max(int(methods.FontSize() * 22.0) * 2, methods.TextRowHeight(2)));
    EXPECT_GT(methods.RowHeight(1), methods.RowHeight(2));
    // The profile is a local of this test while the manager belongs to the fixture, so the views
    // are closed before the parts they show are destroyed.
    m_pManager->CloseAllDocuments();
}

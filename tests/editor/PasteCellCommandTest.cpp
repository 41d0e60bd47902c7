#include "editor/PasteCellCommand.h"

#include "EditorTestSupport.h"
#include "editor/ChgItemCommand.h"
#include "editor/CommandGrid.h"
#include "editor/CommandRegistry.h"
#include "model/DeviceModelKind.h"
#include "model/MemberColumns.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace editor_test;
using namespace ProfileInnerConst;

namespace {

class PasteView;

// A grid that records what the command writes into it.
class PasteGrid : public ICommandGrid
{
public:
    PasteGrid(int rows, int cols, PasteView* pView);
    int Rows() const override { return static_cast<int>(cells.size()); }
    int Cols() const override { return static_cast<int>(cells[0].size()); }
    QString TextMatrix(int row, int col) const override { return cells.at(row).at(col); }
    void SetTextMatrix(int row, int col, const QString& text) override;
    void AddItem(const QString&, int) override { ADD_FAILURE() << "no row is added"; }
    void RemoveItem(int) override { ADD_FAILURE() << "no row is removed"; }
    void Select(int r1, int c1, int r2, int c2) override
    {
        selection = QString("%1,%2-%3,%4").arg(r1).arg(c1).arg(r2).arg(c2);
    }
    void SetFocus() override { ++focus; }

    // Rows 1 onwards, cells 1 onwards, joined by "|" and "/".
    QString Text() const
    {
        QStringList rows;
        for (int r = 1; r < Rows(); ++r)
            rows << QStringList(cells[r].begin() + 1, cells[r].end()).join(u'|');
        return rows.join(u'/');
    }

    std::vector<std::vector<QString>> cells;
    PasteView* m_pView;
    QString selection;
    int focus = 0;
    int writes = 0;
};

class PasteView : public ICellPasteView
{
public:
    PasteView(CMSF_Profile_PartInfo* pPart, int rows, int cols) : m_pPart(pPart), grid(rows, cols, this) {}
    CMSF_Profile_PartInfo* GetPartInfo() override { return m_pPart; }
    ICommandGrid* GetGrid() override { return &grid; }
    // The cells carry the item types of columnTypes, column 1 first.
    quint32 GetCellItemType(int row, int col) override { return row >= 1 && col >= 1 ? columnTypes.value(col - 1) : 0; }
    void FitRowHeight(int row) override { fitted << row; }

    CMSF_Profile_PartInfo* m_pPart;
    PasteGrid grid;
    QList<quint32> columnTypes;
    QList<int> fitted;
};

PasteGrid::PasteGrid(int rows, int cols, PasteView* pView)
    : cells(rows, std::vector<QString>(cols)), m_pView(pView)
{
}

void PasteGrid::SetTextMatrix(int row, int col, const QString& text)
{
    cells.at(row).at(col) = text;
    ++writes;
}

// Finds the one view when it is open; activating the part opens it.
class PasteFrame : public RecordingFrame
{
public:
    ICellPasteView* FindDocumentView(const QString& sectionLabel, const QString& partLabel) override
    {
        calls.push_back("find " + sectionLabel.toStdString() + "." + partLabel.toStdString());
        return bOpen ? pView : nullptr;
    }
    void ActivateDocumentView(CMSF_Profile_PartInfo* pPart, int bRefill) override
    {
        RecordingFrame::ActivateDocumentView(pPart, bRefill);
        bOpen = bCanOpen;
    }
    PasteView* pView = nullptr;
    bool bOpen = true;
    bool bCanOpen = true;
};

// Section Sec1 with part Part1 (three elements, a 4 x 4 grid of cells
// "rc"), or a CONDITION part of 2 conditions and 3 results.
struct PasteFixture {
    CMSF_Profile_ProfileData profile;
    CMSF_Profile_PartInfo* pPart;
    std::unique_ptr<PasteView> pView;
    PasteFrame frame;

    explicit PasteFixture(bool bCondition = false, int cols = 5)
    {
        auto* pSection = AddSection(profile, "Sec1", SECTIONTYPE_BLOCK);
        pPart = AddPart(pSection, "Part1", bCondition ? PARTTYPE_CONDITION : PARTTYPE_BLOCK_PARAMETER);
        pPart->m_dwConditionNumber = 2;
        pPart->m_dwResultNumber = 3;
        for (const char* label : {"Elem1", "Elem2", "Elem3"})
            AddElem(pPart, label);
        pView = std::make_unique<PasteView>(pPart, 4, cols);
        for (int r = 1; r < 4; ++r)
            for (int c = 1; c < cols; ++c)
                pView->grid.cells[r][c] = QString("%1%2").arg(r).arg(c);
        frame.pView = pView.get();
    }
};

std::unique_ptr<CPasteCellCommand> CreatePaste()
{
    return std::unique_ptr<CPasteCellCommand>(
        dynamic_cast<CPasteCellCommand*>(CreateCommand(GetCommandRegistry(), "CPasteCellCommand")));
}

}  // namespace

TEST(PasteCellCommand, BlockPasteInEveryState)
{
    struct Case {
        const char* name;
        bool bCondition;
        int cols;  // grid columns, row numbers included
        int row, col, rows, colCount;
        QString text;
        QString pasted;    // grid after Execute
        QString selection;
    };
    const Case cases[] = {
        {"two rows", false, 5, 1, 1, 2, 2, "a\tb\fc\td\f", "a|b|13|14/c|d|23|24/31|32|33|34", "1,1-2,2"},
        {"three rows at the last row", false, 5, 3, 1, 3, 1, "x\fy\fz", "11|12|13|14/21|22|23|24/x|32|33|34",
         "3,1-3,1"},
        {"four cells with two columns left", false, 5, 1, 3, 1, 4, "a\tb\tc\td", "11|12|a|b/21|22|23|24/31|32|33|34",
         "1,3-1,4"},
        {"clear a 2 x 3 block", false, 5, 2, 2, 2, 3, "", "11|12|13|14/21|||/31|||", "2,2-3,4"},
        {"a line break inside a cell", false, 5, 1, 1, 1, 1, "a\vb", "a\r\nb|12|13|14/21|22|23|24/31|32|33|34",
         "1,1-1,1"},
        {"a short row empties the rest of its cells", false, 5, 1, 1, 2, 3, "a\fb\tc\td",
         "a|||14/b|c|d|24/31|32|33|34", "1,1-2,3"},
        {"first condition row keeps its result cells", true, 7, 1, 1, 1, 5, "a\tb\tc\td\te",
         "a|b|13|14|15|16/21|22|23|24|25|26/31|32|33|34|35|36", "1,1-1,5"},
        {"other condition rows take all five", true, 7, 2, 1, 1, 5, "a\tb\tc\td\te",
         "11|12|13|14|15|16/a|b|c|d|e|26/31|32|33|34|35|36", "2,1-2,5"},
    };
    for (const auto& c : cases) {
        for (int stop = 0; stop <= 3; ++stop) {
            SCOPED_TRACE(std::string(c.name) + " stop " + std::to_string(stop));
            PasteFixture f(c.bCondition, c.cols);
            const QString before = f.pView->grid.Text();
            auto pCommand = CreatePaste();
            ASSERT_NE(pCommand, nullptr);
            pCommand->SetData(&f.frame, f.pView.get(), c.row, c.col, c.rows, c.colCount, c.text);
            EXPECT_EQ(pCommand->m_pPartInfo, f.pPart);
            if (stop == 0)
                continue;
            ASSERT_TRUE(pCommand->Execute());
            EXPECT_EQ(f.pView->grid.Text(), c.pasted);
            EXPECT_EQ(f.pView->grid.selection, c.selection);
            EXPECT_EQ(f.frame.calls.back(), "root");
            if (stop == 1)
                continue;
            ASSERT_TRUE(pCommand->Undo());
            EXPECT_EQ(f.pView->grid.Text(), before);
            if (stop == 2)
                continue;
            ASSERT_TRUE(pCommand->Execute());
            EXPECT_EQ(f.pView->grid.Text(), c.pasted);
        }
    }
}

TEST(PasteCellCommand, ReferencePasteInEveryState)
{
    struct Case {
        const char* name;
        bool bCondition;
        quint32 itemType;
        int row;
        QStringList refs;
        QStringList written;
    };
    const quint32 DEFAULT_TYPE = ITEMTYPE_NAME;
    const Case cases[] = {
        {"same part: DEFAULT", false, DEFAULT_TYPE, 1, {"Sec1.Part1.Elem3"}, {"$(Elem3)"}},
        {"same part: REF", false, ITEMTYPE_REF, 1, {"sec1.part1.Elem3"}, {"Elem3"}},
        {"first condition row", true, ITEMTYPE_CONDITIONVAR_BASE + 1, 1, {"Sec1.Part1.Elem3", "Sec1.Part1.Elem2"},
         {"Elem3.VALUE", "Elem2.VALUE"}},
        {"another section", false, DEFAULT_TYPE, 1, {"Sec2.Part1.Elem3"}, {"$(Sec2.Part1.Elem3)"}},
        {"same element", false, DEFAULT_TYPE, 2, {"Sec1.Part1.Elem2.DATA"}, {"$(DATA)"}},
        {"type in another section", false, DEFAULT_TYPE, 1, {"STRUCT Sec2.Part7"}, {"STRUCT Sec2.Part7"}},
        {"type in this section", false, DEFAULT_TYPE, 1, {"STRUCT Sec1.Part7", "ENUM Sec1.E"},
         {"STRUCT Part7", "ENUM E"}},
        {"a condition keeps its keyword", false, DEFAULT_TYPE, 1, {"CONDITION Sec1.C"}, {"CONDITION Sec1.C"}},
        // Only the keywords the program writes, in capitals, are kept.
        {"an element whose label begins like a keyword", false, DEFAULT_TYPE, 1, {"Sec1.Part1.enum X"},
         {"$(enum X)"}},
    };
    const int col = 2;
    for (const auto& c : cases) {
        for (int stop = 0; stop <= 3; ++stop) {
            SCOPED_TRACE(std::string(c.name) + " stop " + std::to_string(stop));
            PasteFixture f(c.bCondition);
            const QString before = f.pView->grid.Text();
            auto pCommand = CreatePaste();
            ASSERT_NE(pCommand, nullptr);
            pCommand->SetReferenceData(&f.frame, f.pView.get(), c.row, col, c.itemType, c.refs,
                                       static_cast<int>(c.refs.size()));
            ASSERT_EQ(pCommand->m_arrOldText.size(), c.refs.size());
            EXPECT_EQ(pCommand->m_arrOldText.first(), QString("%1%2").arg(c.row).arg(col));
            if (stop == 0)
                continue;
            ASSERT_TRUE(pCommand->Execute());
            for (int i = 0; i < c.written.size(); ++i)
                EXPECT_EQ(f.pView->grid.TextMatrix(c.row + i, col), c.written[i]);
            EXPECT_EQ(f.pView->grid.selection, QString("%1,2-%2,2").arg(c.row).arg(c.row + c.refs.size() - 1));
            EXPECT_EQ(f.frame.calls.back(), "root");
            if (stop == 1)
                continue;
            ASSERT_TRUE(pCommand->Undo());
            EXPECT_EQ(f.pView->grid.Text(), before);
            if (stop == 2)
                continue;
            ASSERT_TRUE(pCommand->Execute());
            EXPECT_EQ(f.pView->grid.TextMatrix(c.row, col), c.written[0]);
        }
    }
}

TEST(PasteCellCommand, FindsOrOpensThePartsView)
{
    struct Case {
        const char* name;
        bool bOpen, bCanOpen;
        bool bResult;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"open view", true, true, true, {"find Sec1.Part1", "root"}},
        {"closed view is reopened", false, true, true,
         {"find Sec1.Part1", "activate Part1 0", "find Sec1.Part1", "root"}},
        {"no view at all", false, false, false, {"find Sec1.Part1", "activate Part1 0", "find Sec1.Part1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PasteFixture f;
        auto pCommand = CreatePaste();
        pCommand->SetData(&f.frame, f.pView.get(), 1, 1, 1, 1, "z");
        f.frame.bOpen = c.bOpen;
        f.frame.bCanOpen = c.bCanOpen;
        EXPECT_EQ(pCommand->Execute(), c.bResult);
        EXPECT_EQ(f.frame.calls, c.calls);
        EXPECT_EQ(f.pView->grid.TextMatrix(1, 1), c.bResult ? "z" : "11");
    }
    // Without a frame nothing is written.
    PasteFixture f;
    auto pCommand = CreatePaste();
    pCommand->SetData(nullptr, f.pView.get(), 1, 1, 1, 1, "z");
    EXPECT_FALSE(pCommand->Execute());
    EXPECT_FALSE(pCommand->Undo());
    EXPECT_EQ(f.pView->grid.writes, 0);
    // Without a view the setters leave the command empty.
    pCommand = CreatePaste();
    pCommand->SetData(&f.frame, nullptr, 1, 1, 1, 1, "z");
    pCommand->SetReferenceData(&f.frame, nullptr, 1, 1, 0, {"a"}, 1);
    EXPECT_EQ(pCommand->m_pPartInfo, nullptr);
    EXPECT_TRUE(pCommand->m_arrNewText.isEmpty());
    EXPECT_FALSE(pCommand->Execute());
}

// The command writes each cell's text into the element by the cell rules,
// with no view in between, and Undo puts the items themselves back.
TEST(PasteCellCommand, WritesTheModelByTheCellRules)
{
    PasteFixture f;
    // A METHOD part has these columns.
    f.pPart->m_dwPartType = PARTTYPE_METHOD;
    f.pView->columnTypes = {ITEMTYPE_LABEL, ITEMTYPE_CATEGORY, ITEMTYPE_TARGET, ITEMTYPE_NAME};
    CMSF_Profile_ElemInfo* pElem = f.pPart->m_arrElems.at(1);
    AddValues(pElem, ITEMTYPE_NAME, {{DATAKIND_ENUMREF, "Kept"}});
    auto pCommand = CreatePaste();
    pCommand->SetData(&f.frame, f.pView.get(), 2, 1, 1, 4, "New\ta\vb\tSTRUCT S,\vENUM E\t");
    ASSERT_TRUE(pCommand->Execute());
    EXPECT_EQ(pElem->m_strLabel, "New");
    EXPECT_EQ(ItemValues(pElem, ITEMTYPE_CATEGORY), "1:ab");
    EXPECT_EQ(ItemValues(pElem, ITEMTYPE_TARGET), "3:S|2:E");
    EXPECT_EQ(pElem->FindItem(ITEMTYPE_NAME, 0), nullptr);
    // The cell shows what it committed; the row fits its lines after each
    // cell written, the label and the emptied NAME included.
    EXPECT_EQ(f.pView->grid.Text(), "11|12|13|14/New|ab|STRUCT S,\r\nENUM E|/31|32|33|34");
    EXPECT_EQ(f.pView->fitted, QList<int>({2, 2, 2, 2}));

    ASSERT_TRUE(pCommand->Undo());
    EXPECT_EQ(pElem->m_strLabel, "Elem2");
    EXPECT_EQ(pElem->FindItem(ITEMTYPE_CATEGORY, 0), nullptr);
    EXPECT_EQ(pElem->FindItem(ITEMTYPE_TARGET, 0), nullptr);
    EXPECT_EQ(ItemValues(pElem, ITEMTYPE_NAME), "2:Kept");
}

// Where the row changed outside the undo history (here: it gained a REMARK),
// Undo gives back what the paste took, frees only what it made, and leaves
// the rest of the row as it is now: the gained item, and a second NAME that
// took the column's place when a clear took the first.
TEST(PasteCellCommand, AnUndoAfterTheRowChangedFreesOnlyWhatThePasteMade)
{
    struct Case {
        const char* name;
        bool bClear;
        const char* text;
        // The row after the undo: 0 the NAME, 1 the DATATYPE, 2 the second
        // NAME, 3 the gained REMARK (in its column's place, before the
        // second NAME); the promoted second NAME stays in the column's place.
        std::vector<int> undone;
    };
    const Case cases[] = {
        {"paste over the NAME", false, "pasted", {0, 1, 3, 2}},
        {"clear the NAME", true, "", {0, 2, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PasteFixture f;
        f.pView->columnTypes = {ITEMTYPE_NAME};
        CMSF_Profile_ElemInfo* pElem = f.pPart->m_arrElems.at(1);
        CMSF_Profile_ItemInfo* pName = AddValues(pElem, ITEMTYPE_NAME, {{DATAKIND_ITEM, "first"}});
        CMSF_Profile_ItemInfo* pType = AddValues(pElem, ITEMTYPE_DATATYPE, {{DATAKIND_ITEM, "WORD"}});
        CMSF_Profile_ItemInfo* pSecond = AddValues(pElem, ITEMTYPE_NAME, {{DATAKIND_ITEM, "second"}});
        ASSERT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pName, pType, pSecond}));
        auto pCommand = CreatePaste();
        pCommand->SetData(&f.frame, f.pView.get(), 2, 1, 1, 1, c.text);
        if (c.bClear)
            pCommand->SetClearing();
        ASSERT_TRUE(pCommand->Execute());
        EXPECT_FALSE(pElem->m_arrItems.contains(pName));
        EXPECT_EQ(ItemValues(pElem, ITEMTYPE_NAME), c.bClear ? "1:second" : "1:pasted");

        CMSF_Profile_ItemInfo* pGained = AddValues(pElem, ITEMTYPE_REMARK, {{DATAKIND_ITEM, "gained"}});
        ASSERT_TRUE(pCommand->Undo());
        CMSF_Profile_ItemInfo* const items[] = {pName, pType, pSecond, pGained};
        CMSF_Profile_ItemArray expected;
        for (int i : c.undone)
            expected << items[i];
        EXPECT_EQ(pElem->m_arrItems, expected);
        for (const auto* pItem : pElem->m_arrItems)
            EXPECT_EQ(pItem->m_pParentElem, pElem);
        EXPECT_EQ(pSecond->GetValueText(), "second");
        EXPECT_EQ(pGained->GetValueText(), "gained");
    }
}

// An ENUM member under a device model that reads a lone comment as COMMENT1:
// its COMMENT1 column shows comment 3, the member holding no COMMENT1. Where
// the row changed outside the undo history (it gained a REMARK), Undo takes
// back the very item the write left in the column, whatever its type, and
// gives back comment 3 with its own type and number; the gained REMARK
// stays, and nothing the paste made is left behind.
TEST(PasteCellCommand, AnUndoAfterTheRowChangedGivesBackTheLoneComment)
{
    struct Case {
        const char* name;
        // Block text over the COMMENT1 and COMMENT2 cells.
        const char* text;
        int colCount;
    };
    const Case cases[] = {
        {"paste over the lone comment", "pasted", 1},
        // The comment's cell keeps its text: the write leaves a copy of the
        // comment in the column, not an item of the column's type.
        {"a block that leaves the lone comment's text", "c3\tnew c2", 2},
        {"clear the lone comment", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PasteFixture f;
        f.profile.m_dwDeviceModelKind = DEVICEMODELKIND_TSN_BASE;
        f.pPart->m_dwPartType = PARTTYPE_ENUM;
        f.pView->columnTypes = {ITEMTYPE_COMMENT1, ITEMTYPE_COMMENT2};
        CMSF_Profile_ElemInfo* pElem = f.pPart->m_arrElems.at(1);
        CMSF_Profile_ItemInfo* pName = AddValues(pElem, ITEMTYPE_NAME, {{DATAKIND_ITEM, "m1"}});
        CMSF_Profile_ItemInfo* pComment2 = AddValues(pElem, ITEMTYPE_COMMENT2, {{DATAKIND_ITEM, "c2"}});
        auto* pLone = new CMSF_Profile_ItemInfo(ITEMTYPE_COMMENT);
        pLone->m_dwIndex = 3;
        pLone->m_bIndexed = true;
        pLone->AddData(DATAKIND_ITEM, "c3");
        pElem->AddItem(pLone);
        ASSERT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pName, pComment2, pLone}));
        ASSERT_EQ(GetColumnItem(*pElem, ITEMTYPE_COMMENT1), pLone);

        auto pCommand = CreatePaste();
        pCommand->SetData(&f.frame, f.pView.get(), 2, 1, 1, c.colCount, c.text);
        if (!*c.text)
            pCommand->SetClearing();
        ASSERT_TRUE(pCommand->Execute());
        ASSERT_FALSE(pElem->m_arrItems.contains(pLone));

        CMSF_Profile_ItemInfo* pGained = AddValues(pElem, ITEMTYPE_REMARK, {{DATAKIND_ITEM, "gained"}});
        ASSERT_TRUE(pCommand->Undo());
        EXPECT_EQ(pElem->m_arrItems, (CMSF_Profile_ItemArray{pName, pComment2, pGained, pLone}));
        for (const auto* pItem : pElem->m_arrItems)
            EXPECT_EQ(pItem->m_pParentElem, pElem);
        EXPECT_EQ(pLone->m_dwItemType, ITEMTYPE_COMMENT);
        EXPECT_EQ(pLone->m_dwIndex, 3u);
        EXPECT_EQ(pLone->GetValueText(), "c3");
        EXPECT_EQ(pComment2->GetValueText(), "c2");
        EXPECT_EQ(GetColumnItem(*pElem, ITEMTYPE_COMMENT1), pLone);
    }
}

// Typed or pasted over, the lone comment that the COMMENT1 cell shows gives
// way to a COMMENT1 of number 1, in that column's place before COMMENT2,
// where a reload of the saved member reads it: every road writes the same.
// Undo gives back comment 3 itself, with its type, number and place; a redo
// writes the same COMMENT1 again.
TEST(PasteCellCommand, WrittenOverTheLoneCommentIsAComment1InItsColumnsPlace)
{
    enum class ERoad { eTyped, ePasted, ePastedValues };
    const std::pair<const char*, ERoad> roads[] = {
        {"typed", ERoad::eTyped}, {"pasted", ERoad::ePasted}, {"pasted with its values", ERoad::ePastedValues}};
    for (const auto& [name, road] : roads) {
        SCOPED_TRACE(name);
        PasteFixture f;
        f.profile.m_dwDeviceModelKind = DEVICEMODELKIND_TSN_BASE;
        f.pPart->m_dwPartType = PARTTYPE_ENUM;
        f.pView->columnTypes = {ITEMTYPE_COMMENT1};
        CMSF_Profile_ElemInfo* pElem = f.pPart->m_arrElems.at(1);
        CMSF_Profile_ItemInfo* pName = AddValues(pElem, ITEMTYPE_NAME, {{DATAKIND_ITEM, "m1"}});
        CMSF_Profile_ItemInfo* pComment2 = AddValues(pElem, ITEMTYPE_COMMENT2, {{DATAKIND_ITEM, "c2"}});
        auto* pLone = new CMSF_Profile_ItemInfo(ITEMTYPE_COMMENT);
        pLone->m_dwIndex = 3;
        pLone->m_bIndexed = true;
        pLone->AddData(DATAKIND_ITEM, "c3");
        pElem->AddItem(pLone);
        const CMSF_Profile_ItemArray before = pElem->m_arrItems;
        ASSERT_EQ(before, (CMSF_Profile_ItemArray{pName, pComment2, pLone}));

        std::unique_ptr<BaseCommand> pCommand;
        if (road == ERoad::eTyped) {
            auto* pTyped = dynamic_cast<CChgItemCommand*>(CreateCommand(GetCommandRegistry(), "CChgItemCommand"));
            ASSERT_NE(pTyped, nullptr);
            pTyped->SetTypedData(&f.frame, ITEMTYPE_COMMENT1, pElem, "new");
            pCommand.reset(pTyped);
        } else {
            std::unique_ptr<CPasteCellCommand> pPaste = CreatePaste();
            pPaste->SetData(&f.frame, f.pView.get(), 2, 1, 1, 1, "new");
            if (road == ERoad::ePastedValues)
                pPaste->SetCellValues({{QList<_ST_MSF_PROFILE_DATAINFO>{{DATAKIND_ITEM, "new"}}}});
            pCommand = std::move(pPaste);
        }
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "done" : "redone");
            ASSERT_TRUE(pCommand->Execute());
            ASSERT_EQ(pElem->m_arrItems.size(), 3);
            const CMSF_Profile_ItemInfo* pWritten = pElem->m_arrItems.at(1);
            EXPECT_EQ(pElem->m_arrItems.at(0), pName);
            EXPECT_EQ(pElem->m_arrItems.at(2), pComment2);
            EXPECT_EQ(pWritten->m_dwItemType, ITEMTYPE_COMMENT1);
            EXPECT_TRUE(pWritten->m_bIndexed);
            EXPECT_EQ(pWritten->m_dwIndex, 1u);
            EXPECT_EQ(pWritten->GetValueText(), "new");
            EXPECT_EQ(pWritten->m_pParentElem, pElem);
            EXPECT_EQ(GetColumnItem(*pElem, ITEMTYPE_COMMENT1), pWritten);

            ASSERT_TRUE(pCommand->Undo());
            EXPECT_EQ(pElem->m_arrItems, before);
            EXPECT_EQ(pLone->m_dwItemType, ITEMTYPE_COMMENT);
            EXPECT_EQ(pLone->m_dwIndex, 3u);
            EXPECT_EQ(pLone->GetValueText(), "c3");
            EXPECT_EQ(pLone->m_pParentElem, pElem);
        }
    }
}

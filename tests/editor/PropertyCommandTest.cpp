#include "editor/PropertyCommand.h"

#include "EditorTestSupport.h"
#include "editor/CommandRegistry.h"

#include <gtest/gtest.h>

#include <memory>

using namespace editor_test;
using namespace ProfileInnerConst;

namespace {

class PropertyFrame : public RecordingFrame
{
public:
    void ReopenPartView(CMSF_Profile_PartInfo* pPart) override { calls.push_back("reopen " + NodeName(pPart)); }
    void RetitlePartView(const QString& sectionLabel, const QString& partLabel) override
    {
        calls.push_back("retitle " + sectionLabel.toStdString() + "." + partLabel.toStdString());
    }
};

void AddPropertyItem(CMSF_Profile_ElemInfo* pElem, quint32 type, const QString& text)
{
    auto* pItem = new CMSF_Profile_ItemInfo(type);
    pItem->m_pParentElem = pElem;
    pItem->AddData({DATAKIND_ITEM, text});
    pElem->m_arrItems.append(pItem);
}

// Item types of an element, in list order.
std::vector<quint32> PropertyItemTypes(const CMSF_Profile_ElemInfo* pElem)
{
    std::vector<quint32> types;
    for (const auto* pItem : pElem->m_arrItems)
        types.push_back(pItem->m_dwItemType);
    return types;
}

// Section S with a BLOCK part "blk", a STRUCT part "st" and a CONDITION part
// "cond" of 5 conditions and 3 results, whose first row holds the variable
// condition items and whose second row the ordinary ones.
struct PropertyFixture {
    CMSF_Profile_ProfileData profile;
    CMSF_Profile_SectionInfo* pSection;
    CMSF_Profile_PartInfo* pBlock;
    CMSF_Profile_PartInfo* pStruct;
    CMSF_Profile_PartInfo* pCond;
    PropertyFrame frame;

    PropertyFixture()
    {
        pSection = AddSection(profile, "S", SECTIONTYPE_BLOCK);
        pSection->m_strComment = "sc";
        pBlock = AddPart(pSection, "blk");
        pBlock->m_strComment = "bc";
        pStruct = AddPart(pSection, "st", PARTTYPE_STRUCT);
        pStruct->m_strLabel2 = "L2";
        pCond = AddPart(pSection, "cond", PARTTYPE_CONDITION);
        pCond->m_dwConditionNumber = 5;
        pCond->m_dwResultNumber = 3;
        auto* pVars = AddElem(pCond, "vars");
        auto* pRow = AddElem(pCond, "row");
        AddPropertyItem(pVars, ITEMTYPE_NAME, "n");
        for (quint32 n = 1; n <= 5; ++n) {
            AddPropertyItem(pVars, ITEMTYPE_CONDITIONVAR_BASE + n, "v");
            AddPropertyItem(pRow, ITEMTYPE_CONDITION_BASE + n, "c");
        }
        for (quint32 n = 1; n <= 3; ++n)
            AddPropertyItem(pRow, ITEMTYPE_RESULT_BASE + n, "r");
        frame.pProfile = &profile;
    }

    // Everything the command may change, as one text.
    std::string State() const
    {
        std::string text = pSection->m_strLabel.toStdString() + "/" + pSection->m_strComment.toStdString();
        for (const auto* pPart : pSection->m_arrParts)
            text += " " + pPart->m_strLabel.toStdString() + "/" + pPart->m_strComment.toStdString() + "/" +
                    pPart->m_strLabel2.toStdString() + "/" + std::to_string(pPart->m_dwConditionNumber) + "/" +
                    std::to_string(pPart->m_dwResultNumber);
        for (const auto* pElem : pCond->m_arrElems) {
            text += " [";
            for (quint32 type : PropertyItemTypes(pElem))
                text += std::to_string(type) + ",";
            text += "]";
        }
        return text;
    }
};

const quint32 V = ITEMTYPE_CONDITIONVAR_BASE, C = ITEMTYPE_CONDITION_BASE, R = ITEMTYPE_RESULT_BASE;

}  // namespace

TEST(PropertyCommand, ExecuteUndoRedoAndDestroyInEveryState)
{
    struct Case {
        const char* name;
        int node;  // 0 section, 1 blk, 2 st, 3 cond
        ST_NODE_PROPERTY property;
        std::string executed;                    // State() after Execute
        std::vector<quint32> varsAfter, rowAfter;  // cond's element items after Execute
        std::vector<quint32> varsUndone, rowUndone;  // ... after Undo
        std::string view;                        // what the view update asks for
    };
    const std::vector<quint32> varsAll = {ITEMTYPE_NAME, V + 1, V + 2, V + 3, V + 4, V + 5};
    const std::vector<quint32> rowAll = {C + 1, C + 2, C + 3, C + 4, C + 5, R + 1, R + 2, R + 3};
    const Case cases[] = {
        {"section", 0, {"T", "tc", "x", 9, 9}, "T/tc blk/bc//0/0 st//L2/0/0 cond///5/3", varsAll, rowAll, varsAll,
         rowAll, ""},
        {"block part: only name and comment", 1, {"b2", "", "x", 9, 9}, "S/sc b2///0/0 st//L2/0/0 cond///5/3",
         varsAll, rowAll, varsAll, rowAll, "retitle S.b2"},
        {"struct part keeps its second label", 2, {"st", "", "M2", 9, 9}, "S/sc blk/bc//0/0 st//M2/0/0 cond///5/3",
         varsAll, rowAll, varsAll, rowAll, "retitle S.st"},
        {"conditions lowered", 3, {"cond", "", "x", 3, 3}, "S/sc blk/bc//0/0 st//L2/0/0 cond///3/3",
         {ITEMTYPE_NAME, V + 1, V + 2, V + 3}, {C + 1, C + 2, C + 3, R + 1, R + 2, R + 3}, varsAll, rowAll,
         "reopen cond"},
        {"both lowered", 3, {"cond", "", "", 4, 1}, "S/sc blk/bc//0/0 st//L2/0/0 cond///4/1",
         {ITEMTYPE_NAME, V + 1, V + 2, V + 3, V + 4}, {C + 1, C + 2, C + 3, C + 4, R + 1}, varsAll, rowAll,
         "reopen cond"},
        {"counts raised", 3, {"cond", "", "", 8, 3}, "S/sc blk/bc//0/0 st//L2/0/0 cond///8/3", varsAll, rowAll,
         varsAll, rowAll, "reopen cond"},
        {"nothing changed", 3, {"cond", "", "", 5, 3}, "S/sc blk/bc//0/0 st//L2/0/0 cond///5/3", varsAll, rowAll,
         varsAll, rowAll, "retitle S.cond"},
    };
    for (const auto& c : cases) {
        // Destroyed fresh (0), executed (1), undone (2) or redone (3).
        for (int stop = 0; stop <= 3; ++stop) {
            SCOPED_TRACE(std::string(c.name) + " stop " + std::to_string(stop));
            PropertyFixture f;
            const CProfileNodeRef nodes[] = {f.pSection, f.pBlock, f.pStruct, f.pCond};
            const std::string before = f.State();
            std::unique_ptr<CChgProCommand> pCommand(
                dynamic_cast<CChgProCommand*>(CreateCommand(GetCommandRegistry(), "CChgProCommand")));
            ASSERT_NE(pCommand, nullptr);
            pCommand->SetData(&f.frame, nodes[c.node], c.property);
            if (stop == 0)
                continue;
            ASSERT_TRUE(pCommand->Execute());
            EXPECT_EQ(f.State().substr(0, c.executed.size()), c.executed);
            EXPECT_EQ(PropertyItemTypes(f.pCond->m_arrElems[0]), c.varsAfter);
            EXPECT_EQ(PropertyItemTypes(f.pCond->m_arrElems[1]), c.rowAfter);
            if (stop == 1)
                continue;
            ASSERT_TRUE(pCommand->Undo());
            EXPECT_EQ(f.State().substr(0, c.executed.size()), before.substr(0, c.executed.size()));
            EXPECT_EQ(PropertyItemTypes(f.pCond->m_arrElems[0]), c.varsUndone);
            EXPECT_EQ(PropertyItemTypes(f.pCond->m_arrElems[1]), c.rowUndone);
            EXPECT_TRUE(pCommand->m_arrSavedItems.empty());
            if (stop == 2)
                continue;
            ASSERT_TRUE(pCommand->Execute());
            EXPECT_EQ(f.State().substr(0, c.executed.size()), c.executed);
            // Every exchange remembers the node, updates its view and rebuilds the tree.
            std::vector<std::string> last = {"select " + NodeName(nodes[c.node].Node())};
            if (!c.view.empty())
                last.push_back(c.view);
            last.push_back("rebuild");
            ASSERT_EQ(f.frame.calls.size(), 3 * last.size());
            EXPECT_EQ(std::vector<std::string>(f.frame.calls.end() - last.size(), f.frame.calls.end()), last);
        }
    }
}

// Undo gives each element back the very items it held, in the order they
// stood, whatever that order was; a second item of a dropped column goes
// with the column's item, and comes back with it where it stood.
TEST(PropertyCommand, UndoingTheLowerCountPutsTheItemsBackWhereTheyStood)
{
    PropertyFixture f;
    TestCommandManager manager;
    auto* pCommand = dynamic_cast<CChgProCommand*>(CreateCommand(GetCommandRegistry(), "CChgProCommand"));
    ASSERT_NE(pCommand, nullptr);
    CMSF_Profile_ElemInfo* pRow = f.pCond->m_arrElems[1];
    pRow->m_arrItems.move(0, 7);  // CONDITION1 last
    AddPropertyItem(pRow, C + 4, "second c4");
    const CMSF_Profile_ItemArray before = pRow->m_arrItems;
    pCommand->SetData(&f.frame, f.pCond, {"cond2", "new", "", 3, 1});
    ASSERT_TRUE(manager.Execute(pCommand));
    EXPECT_EQ(PropertyItemTypes(pRow), (std::vector<quint32>{C + 2, C + 3, R + 1, C + 1}));
    EXPECT_EQ(pCommand->m_nSavedElemCount, 2);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "undo" : "undo after redo");
        manager.Undo();
        EXPECT_EQ(pRow->m_arrItems, before);
        for (const auto* pItem : pRow->m_arrItems)
            EXPECT_EQ(pItem->m_pParentElem, pRow);
        EXPECT_EQ(pRow->m_arrItems.last()->GetValueText(), "second c4");
        EXPECT_EQ(f.pCond->m_strLabel, "cond");
        manager.Redo();
        EXPECT_FALSE(pRow->m_arrItems.contains(before.last()));
    }
    const std::vector<std::string> calls = {"select cond2", "reopen cond2", "rebuild",
                                            "select cond", "reopen cond", "rebuild"};
    EXPECT_EQ(std::vector<std::string>(f.frame.calls.begin(), f.frame.calls.begin() + 6), calls);
}

namespace {

// A CONDITION part of the given counts whose variable row holds a NAME and
// a variable for every condition and one more, and whose rows hold a value
// in every condition and result and one more of each (items a file may
// hold above the counts), a REMARK, and behind it a second CONDITION3.
struct CountFixture {
    CMSF_Profile_ProfileData profile;
    CMSF_Profile_PartInfo* pCond;
    PropertyFrame frame;

    CountFixture(quint32 conditions, quint32 results)
    {
        pCond = AddPart(AddSection(profile, "S", SECTIONTYPE_BLOCK), "cond", PARTTYPE_CONDITION);
        pCond->m_dwConditionNumber = conditions;
        pCond->m_dwResultNumber = results;
        auto* pVars = AddElem(pCond, "vars");
        AddPropertyItem(pVars, ITEMTYPE_NAME, "n");
        for (quint32 n = 1; n <= conditions + 1; ++n)
            AddPropertyItem(pVars, V + n, QString("v%1").arg(n));
        for (const char* label : {"row1", "row2"}) {
            auto* pRow = AddElem(pCond, label);
            for (quint32 n = 1; n <= conditions + 1; ++n)
                AddPropertyItem(pRow, C + n, QString("%1 c%2").arg(label).arg(n));
            for (quint32 n = 1; n <= results + 1; ++n)
                AddPropertyItem(pRow, R + n, QString("%1 r%2").arg(label).arg(n));
            AddPropertyItem(pRow, ITEMTYPE_REMARK, "note");
            AddPropertyItem(pRow, C + 3, QString("%1 second c3").arg(label));
        }
        frame.pProfile = &profile;
    }

    std::vector<CMSF_Profile_ItemArray> Items() const
    {
        std::vector<CMSF_Profile_ItemArray> items;
        for (const auto* pElem : pCond->m_arrElems)
            items.push_back(ChangeableNodesOf(pElem->m_arrItems));
        return items;
    }

    // Every item's type and text, row by row: what a save would write.
    std::string Texts() const
    {
        std::string text;
        for (const auto* pElem : pCond->m_arrElems) {
            text += "[";
            for (const auto* pItem : pElem->m_arrItems)
                text += std::to_string(pItem->m_dwItemType) + ":" + pItem->GetValueText().toStdString() + ",";
            text += "]";
        }
        return text;
    }
};

// Whether the item is of a column a change from the old counts to the new
// ones drops.
bool IsDropped(quint32 type, quint32 oldConditions, quint32 oldResults, quint32 newConditions, quint32 newResults)
{
    for (const quint32 base : {V, C}) {
        if (type > base + newConditions && type <= base + oldConditions)
            return true;
    }
    return type > R + newResults && type <= R + oldResults;
}

}  // namespace

// Every change of the counts, undone, gives each row back the very items
// it held in the order they stood, however often it is redone and undone
// again; the items of each dropped column, a second one of its type
// included, are out of the rows while the change holds, and the rest stay.
TEST(PropertyCommand, EveryCountChangeUndoneGivesBackTheVeryItems)
{
    struct Case {
        const char* name;
        quint32 fromConditions, fromResults, toConditions, toResults;
    };
    const Case cases[] = {
        {"conditions lowered", 2, 1, 1, 1},
        {"conditions lowered behind a second CONDITION3", 3, 2, 2, 2},
        {"results lowered", 3, 2, 3, 1},
        {"conditions raised", 2, 1, 3, 1},
        {"results raised", 2, 1, 2, 2},
        {"conditions lowered, results raised", 2, 1, 1, 2},
        {"conditions raised, results lowered", 3, 2, 4, 1},
        {"both lowered", 3, 2, 1, 1},
        {"both raised", 2, 1, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountFixture f(c.fromConditions, c.fromResults);
        const std::vector<CMSF_Profile_ItemArray> before = f.Items();
        const std::string texts = f.Texts();
        TestCommandManager manager;
        auto* pCommand = dynamic_cast<CChgProCommand*>(CreateCommand(GetCommandRegistry(), "CChgProCommand"));
        ASSERT_NE(pCommand, nullptr);
        pCommand->SetData(&f.frame, f.pCond, {"cond", "", "", c.toConditions, c.toResults});
        ASSERT_TRUE(manager.Execute(pCommand));
        const std::vector<CMSF_Profile_ItemArray> changed = f.Items();
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "executed" : "redone");
            EXPECT_EQ(f.pCond->m_dwConditionNumber, c.toConditions);
            EXPECT_EQ(f.pCond->m_dwResultNumber, c.toResults);
            EXPECT_EQ(f.Items(), changed);
            for (std::size_t row = 0; row < before.size(); ++row) {
                CMSF_Profile_ItemArray kept;
                for (CMSF_Profile_ItemInfo* pItem : before[row]) {
                    if (!IsDropped(pItem->m_dwItemType, c.fromConditions, c.fromResults, c.toConditions,
                                   c.toResults))
                        kept << pItem;
                }
                EXPECT_EQ(f.pCond->m_arrElems[qsizetype(row)]->m_arrItems, kept) << "row " << row;
            }
            manager.Undo();
            EXPECT_EQ(f.pCond->m_dwConditionNumber, c.fromConditions);
            EXPECT_EQ(f.pCond->m_dwResultNumber, c.fromResults);
            EXPECT_EQ(f.Items(), before);
            EXPECT_EQ(f.Texts(), texts);
            for (const auto* pElem : f.pCond->m_arrElems)
                for (const auto* pItem : pElem->m_arrItems)
                    EXPECT_EQ(pItem->m_pParentElem, pElem);
            manager.Redo();
        }
        // Destroyed redone: the command frees the items it holds.
    }
}

/*
 * Runs the insert and delete commands for a part's elements against a small in-memory part and a
 * frame that records the calls it gets. A command is created by name, told its target through
 * SetData, then executed, undone and redone, mostly through a command manager. The elements pass
 * back and forth between the part and the command as this happens, so the tests compare pointers
 * as well as labels. They also check which refreshes the frame is asked for, and who holds the
 * elements when a command is destroyed.
 */
#include "editor/ElemCommands.h"

#include "EditorTestSupport.h"
#include "editor/CommandRegistry.h"

#include <gtest/gtest.h>

#include <memory>

using namespace editor_test;

namespace {

// A part "P" of the type holding elements labelled e1 … eN.
struct ElemFixture {
    CMSF_Profile_ProfileData profile;
    CMSF_Profile_PartInfo* pPart;
    RecordingFrame frame;

    // The labels count from 1 while the indices in m_arrElems count from 0, so e2 sits at index 1.
    ElemFixture(int nElems, quint32 partType = PARTTYPE_BLOCK_PARAMETER)
    {
        pPart = AddPart(AddSection(profile, "S", SECTIONTYPE_BLOCK), "P", partType);
        for (int i = 1; i <= nElems; ++i)
            AddElem(pPart, QStringLiteral("e%1").arg(i));
    }
};

template <class T>
T* Create(const char* name)
{
    // A command of another type gives null here. The caller holds the new command until it hands
    // it to a manager.
    return dynamic_cast<T*>(CreateCommand(GetCommandRegistry(), name));
}

}  // namespace

TEST(ElemCommands, TheRegistryMakesEmptyCommands)
{
    std::unique_ptr<AddElemCommand> pAdd(Create<AddElemCommand>("AddElemCommand"));
    ASSERT_NE(pAdd, nullptr);
    EXPECT_EQ(pAdd->m_bExecuted, 0u);
    EXPECT_TRUE(pAdd->m_arrElemInfo.isEmpty());
    std::unique_ptr<DelElemCommand> pDel(Create<DelElemCommand>("DelElemCommand"));
    ASSERT_NE(pDel, nullptr);
    EXPECT_EQ(pDel->m_pOwnedElems, nullptr);
    EXPECT_TRUE(pDel->m_arrElemInfo.isEmpty());
}

// Execute, undo and redo through the manager; "-" is a new element.
TEST(ElemCommands, AddInsertsBeforeTheRowAndUndoTakesTheSameElementsOut)
{
    struct Case {
        const char* name;
        quint32 partType;
        int nElems;
        qint32 nCount;
        // Counts from 1. Row 3 of five elements inserts at index 2, before e3; a row beyond the
        // last element appends. In a condition part row 1 inserts after e1 instead, or at index 0
        // when the part is empty.
        qint32 nRow;
        QStringList after;
    };
    const Case cases[] = {
        {"two at row 3", PARTTYPE_BLOCK_PARAMETER, 5, 2, 3, {"e1", "e2", "-", "-", "e3", "e4", "e5"}},
        {"no current row appends", PARTTYPE_BLOCK_PARAMETER, 2, 1, 3, {"e1", "e2", "-"}},
        {"row 1 of a condition part", PARTTYPE_CONDITION, 2, 1, 1, {"e1", "-", "e2"}},
        {"empty condition part", PARTTYPE_CONDITION, 0, 1, 1, {"-"}},
        {"row 1 of another part", PARTTYPE_BLOCK_PARAMETER, 2, 1, 1, {"-", "e1", "e2"}},
        {"row past the end", PARTTYPE_BLOCK_PARAMETER, 1, 1, 9, {"e1", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ElemFixture f(c.nElems, c.partType);
        const QStringList before = ElemLabels(f.pPart);
        TestCommandManager manager;
        auto* pCommand = Create<AddElemCommand>("AddElemCommand");
        pCommand->SetData(c.nCount, &f.frame, f.pPart, c.nRow);
        ASSERT_TRUE(manager.Execute(pCommand));
        EXPECT_EQ(ElemLabels(f.pPart), c.after);
        // Copied so that the same pointers can be looked for after the redo: it must put back
        // these elements, not create new ones.
        const CMSF_Profile_ElemArray added = pCommand->m_arrElemInfo;
        for (auto* pElem : added) {
            EXPECT_TRUE(f.pPart->m_arrElems.contains(pElem));
            EXPECT_EQ(pElem->m_pParentPart, f.pPart);
        }
        manager.Undo();
        EXPECT_EQ(ElemLabels(f.pPart), before);
        EXPECT_EQ(pCommand->m_bExecuted, 0u);
        manager.Redo();
        EXPECT_EQ(ElemLabels(f.pPart), c.after);
        for (auto* pElem : added)
            EXPECT_TRUE(f.pPart->m_arrElems.contains(pElem));
        // One refill each for execute, undo and redo. Unlike a deletion, an insertion does not ask
        // for the root to be refreshed.
        const std::vector<std::string> refills(3, "activate P 1");
        EXPECT_EQ(f.frame.calls, refills);
    }
}

TEST(ElemCommands, DeleteTakesTheRowsOutAndUndoPutsTheSameObjectsBack)
{
    struct Case {
        const char* name;
        qint32 nCount;
        // An index from 0, unlike the row of an insertion: count 3 from 1 takes e2, e3 and e4.
        qint32 nFirst;
        QStringList after;
        // Count 3 from index 3 covers 3, 4 and 5; the part ends at 4, so one entry is null. Count
        // 2 from -1 likewise gives one null, and only e1 goes.
        int nNull;  // entries outside the part
    };
    const Case cases[] = {
        {"rows 2 to 4", 3, 1, {"e1", "e5"}, 0},
        {"the first", 1, 0, {"e2", "e3", "e4", "e5"}, 0},
        {"running past the end", 3, 3, {"e1", "e2", "e3"}, 1},
        {"before the start", 2, -1, {"e2", "e3", "e4", "e5"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ElemFixture f(5);
        const CMSF_Profile_ElemArray before = f.pPart->m_arrElems;
        TestCommandManager manager;
        auto* pCommand = Create<DelElemCommand>("DelElemCommand");
        pCommand->SetData(&f.frame, c.nCount, f.pPart, c.nFirst);
        // Checked before Execute, because SetData already collects the elements.
        EXPECT_EQ(pCommand->m_arrElemInfo.count(nullptr), c.nNull);
        ASSERT_TRUE(manager.Execute(pCommand));
        EXPECT_EQ(ElemLabels(f.pPart), c.after);
        // Set while the deleted elements are out of the part, and null again once the undo has
        // returned them.
        EXPECT_EQ(pCommand->m_pOwnedElems, &pCommand->m_arrElemInfo);
        manager.Undo();
        EXPECT_EQ(f.pPart->m_arrElems, before);
        EXPECT_EQ(pCommand->m_pOwnedElems, nullptr);
        manager.Redo();
        EXPECT_EQ(ElemLabels(f.pPart), c.after);
        // The caption is renewed when the rows go and when they come back:
        // either may change a member it shows.
        const std::vector<std::string> calls = {"activate P 1", "root", "activate P 1", "root", "activate P 1", "root"};
        EXPECT_EQ(f.frame.calls, calls);
    }
}

// Whoever holds the elements at the end frees them once (checked by ASan/LSan).
TEST(ElemCommands, EachStateFreesWhatTheCommandHolds)
{
    // The order matters: "step >= Undone" below takes in Redone, which needs the undos first.
    enum Step { Configured, Executed, Undone, Redone };
    for (Step step : {Configured, Executed, Undone, Redone}) {
        SCOPED_TRACE(step);
        ElemFixture f(4);
        {
            // The inner scope destroys the manager while the part still exists.
            TestCommandManager manager;
            auto* pAdd = Create<AddElemCommand>("AddElemCommand");
            pAdd->SetData(2, &f.frame, f.pPart, 2);
            auto* pDel = Create<DelElemCommand>("DelElemCommand");
            if (step == Configured) {
                pDel->SetData(&f.frame, 2, f.pPart, 1);
                // Neither command was given to the manager, so the test deletes them itself.
                delete pAdd;
                delete pDel;
                continue;
            }
            manager.Execute(pAdd);
            // e2 and e3, behind the two new elements.
            pDel->SetData(&f.frame, 2, f.pPart, 3);
            manager.Execute(pDel);
            if (step >= Undone) {
                // The first undo brings back e2 and e3, the second takes out the two new elements.
                manager.Undo();
                manager.Undo();
            }
            if (step == Redone) {
                manager.Redo();
                manager.Redo();
            }
            const QStringList expected = step == Undone ? QStringList{"e1", "e2", "e3", "e4"}
                                                        : QStringList{"e1", "-", "-", "e4"};
            EXPECT_EQ(ElemLabels(f.pPart), expected);
        }
    }
}

TEST(ElemCommands, WithoutAWindowNothingChangesAndTheCommandIsDropped)
{
    ElemFixture f(3);
    TestCommandManager manager;
    auto* pAdd = Create<AddElemCommand>("AddElemCommand");
    pAdd->SetData(1, nullptr, f.pPart, 1);
    EXPECT_FALSE(manager.Execute(pAdd));
    auto* pDel = Create<DelElemCommand>("DelElemCommand");
    pDel->SetData(nullptr, 2, f.pPart, 0);
    EXPECT_FALSE(manager.Execute(pDel));
    // Both refused commands leave the part as it was, and neither enters the undo history.
    EXPECT_EQ(ElemLabels(f.pPart), (QStringList{"e1", "e2", "e3"}));
    EXPECT_FALSE(manager.CanUndo());
}

// An executed insertion whose undo cannot run keeps its elements in the part:
// the part, not the command, must free them.
TEST(ElemCommands, AFailedUndoLeavesTheElementsToThePart)
{
    ElemFixture f(1);
    {
        // Used without a manager, so that its destructor runs at the end of this block, before the
        // part is looked at again.
        AddElemCommand command;
        command.SetData(1, &f.frame, f.pPart, 1);
        ASSERT_TRUE(command.Execute());
        // Without the frame Undo refuses to run, and the command still counts as executed.
        command.m_pMainFrame = nullptr;
        EXPECT_FALSE(command.Undo());
        EXPECT_EQ(f.pPart->m_arrElems.size(), 2);
    }
    // Reads the labels after the command is gone; had it freed the new element, this would touch
    // freed memory.
    EXPECT_EQ(ElemLabels(f.pPart), (QStringList{"-", "e1"}));
}

/*
 * Runs the move, paste and delete node commands on a small profile tree and checks the resulting
 * order, the labels, who owns a detached node and what the frame was asked to do. Commands are
 * made by name through the registry, given their data, then handed to a TestCommandManager that
 * executes, undoes and redoes them. RecordingFrame logs the requests as strings, so their order is
 * compared along with the tree. In these tests the manager is declared after the profile, so it is
 * destroyed first and its commands never outlive the tree they point into. MakeFreeNodeLabel and
 * COwnedNode are also tested directly.
 */
#include "editor/NodeCommands.h"

#include "EditorTestSupport.h"
#include "editor/CommandRegistry.h"

#include <gtest/gtest.h>

#include <memory>

using namespace editor_test;

namespace {

// Sections F (FILE), B1 and B2 (BLOCK), D (DEVICE); B1 holds parts p1, p2, p3.
struct TreeFixture {
    CMSF_Profile_ProfileData profile;
    // These pointers are borrowed: the nodes belong to the profile until a command takes one out,
    // so a test must not delete them.
    CMSF_Profile_SectionInfo* pFile;
    CMSF_Profile_SectionInfo* pB1;
    CMSF_Profile_SectionInfo* pB2;
    CMSF_Profile_SectionInfo* pDevice;
    CMSF_Profile_PartInfo* pP1;
    CMSF_Profile_PartInfo* pP2;
    CMSF_Profile_PartInfo* pP3;
    RecordingFrame frame;

    TreeFixture()
    {
        pFile = AddSection(profile, "F", SECTIONTYPE_FILE);
        pB1 = AddSection(profile, "B1", SECTIONTYPE_BLOCK);
        // The label is "Block" so that "B2" stays free: the pasted copy of B1 can then count up to
        // it.
        pB2 = AddSection(profile, "Block", SECTIONTYPE_BLOCK);
        pDevice = AddSection(profile, "D", SECTIONTYPE_DEVICE);
        pP1 = AddPart(pB1, "p1");
        pP2 = AddPart(pB1, "p2");
        pP3 = AddPart(pB1, "p3");
        // One element in p2 gives the deep copy test something below part level to compare.
        AddElem(pP2, "e1");
        // The frame keeps the address of a member of this object, so a copied fixture would still
        // point at the first one's profile.
        frame.pProfile = &profile;
    }

    QStringList Sections() const
    {
        QStringList labels;
        for (auto* pSection : profile.m_arrSections)
            labels << pSection->m_strLabel;
        return labels;
    }
    static QStringList Parts(const CMSF_Profile_SectionInfo* pSection)
    {
        QStringList labels;
        for (auto* pPart : pSection->m_arrParts)
            labels << pPart->m_strLabel;
        return labels;
    }
};

template <class T>
T* CreateNodeCommand(const char* name)
{
    // A command of another type comes back as null. The caller owns the result until it passes it
    // to a manager; the paste and delete tests below use it without a null check.
    return dynamic_cast<T*>(CreateCommand(GetCommandRegistry(), name));
}

}  // namespace

// The values -1 and null mark a command that has no data yet. A move that finds no place also
// keeps -1, as the failing move below shows.
TEST(NodeCommands, TheRegistryMakesEmptyCommands)
{
    std::unique_ptr<CMoveNodeCommand> pMove(CreateNodeCommand<CMoveNodeCommand>("CMoveNodeCommand"));
    ASSERT_NE(pMove, nullptr);
    EXPECT_EQ(pMove->m_nFromIndex, -1);
    EXPECT_EQ(pMove->m_nToIndex, -1);
    std::unique_ptr<CPasteNodeCommand> pPaste(CreateNodeCommand<CPasteNodeCommand>("CPasteNodeCommand"));
    ASSERT_NE(pPaste, nullptr);
    EXPECT_EQ(pPaste->m_pNode, nullptr);
    std::unique_ptr<CDeleteNodeCommand> pDelete(CreateNodeCommand<CDeleteNodeCommand>("CDeleteNodeCommand"));
    ASSERT_NE(pDelete, nullptr);
    EXPECT_EQ(pDelete->m_nIndex, -1);
}

TEST(NodeCommands, MoveThenUndoRestoresTheOrder)
{
    struct Case {
        const char* name;
        int node;    // 0 p3, 1 p1, 2 B2 ("Block"), 3 F
        int target;  // -1 group, 0 p1, 1 p2, 2 B1, 3 D
        QStringList after;  // parts of B1 or the sections
    };
    // A part dropped on a part lands right behind it, but dropped on its section it comes first.
    // Dropped on the group, Block moves before B1 yet stays behind F, which has another type. For
    // p1 onto p2 the removal shifts p2 from 0 to 1 place lower, so p1 ends at index 1, not 2.
    const Case cases[] = {
        {"last part onto the first", 0, 0, {"p1", "p3", "p2"}},
        {"last part onto its section", 0, 2, {"p3", "p1", "p2"}},
        {"first part behind the second", 1, 1, {"p2", "p1", "p3"}},
        {"section onto its group", 2, -1, {"F", "Block", "B1", "D"}},
        {"section behind another", 3, 3, {"B1", "Block", "D", "F"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeFixture f;
        void* nodes[] = {f.pP3, f.pP1, f.pB2, f.pFile};
        void* targets[] = {f.pP1, f.pP2, f.pB1, f.pDevice};
        // Nodes 0 and 1 are parts, so their order is read from B1; for 2 and 3 the section list is
        // compared.
        const bool bPart = c.node < 2;
        const QStringList before = bPart ? f.Parts(f.pB1) : f.Sections();
        TestCommandManager manager;
        auto* pCommand = CreateNodeCommand<CMoveNodeCommand>("CMoveNodeCommand");
        pCommand->SetMoveData(&f.frame, nodes[c.node], c.target < 0 ? nullptr : targets[c.target]);
        ASSERT_TRUE(manager.Execute(pCommand));
        EXPECT_EQ(bPart ? f.Parts(f.pB1) : f.Sections(), c.after);
        manager.Undo();
        EXPECT_EQ(bPart ? f.Parts(f.pB1) : f.Sections(), before);
        manager.Redo();
        EXPECT_EQ(bPart ? f.Parts(f.pB1) : f.Sections(), c.after);
        const std::string select = "select " + NodeName(nodes[c.node]);
        // Execute, Undo and Redo each log one pair, with the select before the rebuild. A move
        // closes no view.
        const std::vector<std::string> calls = {select, "rebuild", select, "rebuild", select, "rebuild"};
        EXPECT_EQ(f.frame.calls, calls);
    }
}

TEST(NodeCommands, AMoveThatCannotRunChangesNothing)
{
    TreeFixture f;
    TestCommandManager manager;
    // A section dropped on a part keeps its target index at -1.
    auto* pCommand = CreateNodeCommand<CMoveNodeCommand>("CMoveNodeCommand");
    pCommand->SetMoveData(&f.frame, f.pFile, f.pP1);
    EXPECT_FALSE(manager.Execute(pCommand));
    auto* pNoNode = CreateNodeCommand<CMoveNodeCommand>("CMoveNodeCommand");
    pNoNode->SetMoveData(&f.frame, nullptr, f.pP1);
    EXPECT_FALSE(manager.Execute(pNoNode));
    EXPECT_EQ(f.Sections(), (QStringList{"F", "B1", "Block", "D"}));
    // A refused move must not touch the frame either: a select or rebuild here would mean it had
    // begun work before checking its data.
    EXPECT_TRUE(f.frame.calls.empty());
}

TEST(NodeCommands, PasteNamesAndPlacesTheCopy)
{
    struct Case {
        const char* name;
        int copied;  // 0 B1, 1 p2, 2 p1
        int target;  // -1 group, 0 p1, 1 B1, 2 D
        QStringList labels;  // sections, or parts of the landing section
        QString copyLabel;
    };
    // The copy of B1 goes behind Block, the last BLOCK section, and before D. A copy of p2 dropped
    // on p1 lands right behind it and becomes p4, as p2 and p3 are taken. On a section the copy
    // goes last, unlike a moved part, which goes first. Labels need to be free only in the landing
    // section, so p2 keeps its label in D.
    const Case cases[] = {
        {"a section behind the last of its type", 0, -1, {"F", "B1", "Block", "B2", "D"}, "B2"},
        {"a part onto a part", 1, 0, {"p1", "p4", "p2", "p3"}, "p4"},
        {"a part onto its section", 2, 1, {"p1", "p2", "p3", "p4"}, "p4"},
        {"a part into another section keeps its label", 1, 2, {"p2"}, "p2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeFixture f;
        void* copied[] = {f.pB1, f.pP2, f.pP1};
        void* targets[] = {f.pP1, f.pB1, f.pDevice};
        TestCommandManager manager;
        auto* pCommand = CreateNodeCommand<CPasteNodeCommand>("CPasteNodeCommand");
        pCommand->SetPasteData(&f.frame, copied[c.copied], c.target < 0 ? nullptr : targets[c.target]);
        // The copy already exists before Execute, and this same pointer must stay valid through
        // undo and redo.
        void* pCopy = pCommand->m_pNode;
        ASSERT_NE(pCopy, nullptr);
        ASSERT_TRUE(manager.Execute(pCommand));
        // Once executed, the profile owns the copy. m_pNode still points at it but no longer
        // stands for ownership; if the holder kept it too, it would be freed twice.
        EXPECT_EQ(pCommand->m_pOwnedNode.Get(), nullptr);
        EXPECT_EQ(QString::fromStdString(NodeName(pCopy)), c.copyLabel);
        auto labels = [&] {
            if (c.copied == 0)
                return f.Sections();
            // The landing section is read from the copy itself, also after Undo, so a detached
            // part must keep its parent pointer.
            return f.Parts(static_cast<CMSF_Profile_PartInfo*>(pCopy)->m_pParentSection);
        };
        EXPECT_EQ(labels(), c.labels);
        QStringList withoutCopy = c.labels;
        // The labels in a list are unique, so removing one match leaves exactly the list as it was
        // before the paste. For the part pasted into D that is an empty list.
        withoutCopy.removeOne(c.copyLabel);
        manager.Undo();
        // Undo takes back the very same node instead of freeing it, so Redo can insert it again
        // and later commands that point at it stay valid.
        EXPECT_EQ(pCommand->m_pOwnedNode.Get(), pCopy);
        EXPECT_EQ(labels(), withoutCopy);
        manager.Redo();
        EXPECT_EQ(labels(), c.labels);
        EXPECT_EQ(QString::fromStdString(NodeName(pCopy)), c.copyLabel);
    }
}

TEST(NodeCommands, ThePastedCopyIsDeep)
{
    TreeFixture f;
    f.pP2->m_dwPartType = PARTTYPE_CONDITION;
    f.pP2->m_dwConditionNumber = 3;
    f.pP2->m_dwResultNumber = 2;
    TestCommandManager manager;
    auto* pCommand = CreateNodeCommand<CPasteNodeCommand>("CPasteNodeCommand");
    pCommand->SetPasteData(&f.frame, f.pB1, nullptr);
    ASSERT_TRUE(manager.Execute(pCommand));
    auto* pCopy = static_cast<CMSF_Profile_SectionInfo*>(pCommand->m_pNode);
    ASSERT_EQ(pCopy->m_arrParts.size(), 3);
    CMSF_Profile_PartInfo* pPart = pCopy->m_arrParts[1];
    EXPECT_NE(pPart, f.pP2);
    // The parent links must lead to nodes inside the copy. A link left on the original would
    // dangle once that section is deleted.
    EXPECT_EQ(pPart->m_pParentSection, pCopy);
    EXPECT_EQ(pPart->m_dwConditionNumber, 3u);
    EXPECT_EQ(pPart->m_dwResultNumber, 2u);
    ASSERT_EQ(pPart->m_arrElems.size(), 1);
    EXPECT_NE(pPart->m_arrElems[0], f.pP2->m_arrElems[0]);
    EXPECT_EQ(pPart->m_arrElems[0]->m_pParentPart, pPart);
    // The top of the copy is tied to the real profile, not to a temporary one.
    EXPECT_EQ(pCopy->m_pParentProfile, &f.profile);
}

TEST(NodeCommands, FreeLabelsCountTheNumericTailUp)
{
    struct Case {
        QString label;
        QStringList taken;
        QString expected;
    };
    // Labels are compared without regard to case, so "blk" blocks "Blk". A label with no digits
    // starts at 1. Leading zeros keep the width, A007 to A008, and the number grows when it must,
    // A9 to A10. The last case is 2 to the power 32 minus 1, where a 32-bit counter would wrap to
    // 0.
    const Case cases[] = {
        {"Blk", {}, "Blk"},
        {"Blk", {"blk"}, "Blk1"},
        {"Blk", {"BLK", "Blk1"}, "Blk2"},
        {"A09", {"A09"}, "A10"},
        {"A007", {"A007"}, "A008"},
        {"A9", {"A9"}, "A10"},
        {"A4294967295", {"A4294967295"}, "A4294967296"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        CMSF_Profile_ProfileData profile;
        CMSF_Profile_SectionInfo* pSection = AddSection(profile, "S", SECTIONTYPE_BLOCK);
        for (const auto& taken : c.taken)
            AddPart(pSection, taken);
        RecordingFrame frame;
        EXPECT_EQ(MakeFreeNodeLabel(&frame, c.label, pSection), c.expected);
    }
    // A label no number can mend gives up instead of counting for ever.
    RecordingFrame frame;
    frame.rejected = QStringList{"Bad-1", "Bad-2", "Bad-"};
    // Failure is reported as an empty label, so a caller has to check for it before naming a node.
    EXPECT_EQ(MakeFreeNodeLabel(&frame, "Bad-", nullptr), QString());
}

TEST(NodeCommands, AStructCopyGetsAFreeSecondLabel)
{
    TreeFixture f;
    f.pP1->m_dwPartType = PARTTYPE_STRUCT;
    f.pP1->m_strLabel2 = "S7";
    TestCommandManager manager;
    auto* pCommand = CreateNodeCommand<CPasteNodeCommand>("CPasteNodeCommand");
    pCommand->SetPasteData(&f.frame, f.pP1, f.pP1);
    ASSERT_TRUE(manager.Execute(pCommand));
    auto* pCopy = static_cast<CMSF_Profile_PartInfo*>(pCommand->m_pNode);
    // The two labels are counted separately: p1 runs past the taken p2 and p3 to p4, while S7 is
    // held only by the original and becomes S8.
    EXPECT_EQ(pCopy->m_strLabel, "p4");
    EXPECT_EQ(pCopy->m_strLabel2, "S8");
}

TEST(NodeCommands, PasteUndoClosesTheViewsAndSelectsANeighbour)
{
    TreeFixture f;
    TestCommandManager manager;
    auto* pPart = CreateNodeCommand<CPasteNodeCommand>("CPasteNodeCommand");
    // Pasting p3 onto itself is allowed; the copy is named p4, as p1 to p3 are taken.
    pPart->SetPasteData(&f.frame, f.pP3, f.pP3);
    ASSERT_TRUE(manager.Execute(pPart));
    auto* pSection = CreateNodeCommand<CPasteNodeCommand>("CPasteNodeCommand");
    pSection->SetPasteData(&f.frame, f.pFile, nullptr);
    ASSERT_TRUE(manager.Execute(pSection));
    // Drops the calls of the two pastes so that only those of the undos are compared.
    f.frame.calls.clear();
    manager.Undo();
    manager.Undo();
    // The undos run backwards, so the section copy F1 goes before the part copy p4. For each, the
    // view is closed first, then a neighbour is selected, then the tree is rebuilt.
    const std::vector<std::string> calls = {"closesec F1", "neighbour F1", "rebuild",
                                            "close p4",    "neighbour p4", "rebuild"};
    EXPECT_EQ(f.frame.calls, calls);
}

// A section cannot lie inside a part, and a part needs a section to land in, so neither paste may
// change the tree.
TEST(NodeCommands, PasteTargetsThatDoNotFitFail)
{
    TreeFixture f;
    TestCommandManager manager;
    auto* pSectionOnPart = CreateNodeCommand<CPasteNodeCommand>("CPasteNodeCommand");
    pSectionOnPart->SetPasteData(&f.frame, f.pB1, f.pP1);
    EXPECT_FALSE(manager.Execute(pSectionOnPart));
    auto* pPartOnGroup = CreateNodeCommand<CPasteNodeCommand>("CPasteNodeCommand");
    pPartOnGroup->SetPasteData(&f.frame, f.pP1, nullptr);
    EXPECT_FALSE(manager.Execute(pPartOnGroup));
    EXPECT_EQ(f.Sections(), (QStringList{"F", "B1", "Block", "D"}));
    EXPECT_EQ(f.Parts(f.pB1), (QStringList{"p1", "p2", "p3"}));
}

TEST(NodeCommands, DeleteKeepsTheNodeAndUndoPutsItBack)
{
    TreeFixture f;
    TestCommandManager manager;
    auto* pCommand = CreateNodeCommand<CDeleteNodeCommand>("CDeleteNodeCommand");
    pCommand->m_pNode = f.pP2;
    pCommand->m_pMainFrame = &f.frame;
    ASSERT_TRUE(manager.Execute(pCommand));
    EXPECT_EQ(f.Parts(f.pB1), (QStringList{"p1", "p3"}));
    // The index is found during Execute, and Undo needs it to put p2 back between p1 and p3.
    EXPECT_EQ(pCommand->m_nIndex, 1);
    // The detached part still names its section, which tells Undo whose list it came from.
    EXPECT_EQ(f.pP2->m_pParentSection, f.pB1);
    manager.Undo();
    EXPECT_EQ(f.Parts(f.pB1), (QStringList{"p1", "p2", "p3"}));
    EXPECT_EQ(pCommand->m_pOwnedNode.Get(), nullptr);
    auto* pSection = CreateNodeCommand<CDeleteNodeCommand>("CDeleteNodeCommand");
    pSection->m_pNode = f.pB1;
    pSection->m_pMainFrame = &f.frame;
    ASSERT_TRUE(manager.Execute(pSection));
    EXPECT_EQ(f.Sections(), (QStringList{"F", "Block", "D"}));
    // The work view stays closed after the undo.
    const std::vector<std::string> calls = {"close p2",    "neighbour p2", "rebuild",
                                            "select p2",   "rebuild",      "closesec B1",
                                            "neighbour B1", "rebuild"};
    EXPECT_EQ(f.frame.calls, calls);
}

// Whoever holds a node at the end frees it once (checked by ASan/LSan).
TEST(NodeCommands, EachStateFreesWhatTheCommandHolds)
{
    // The order of the values matters: the test for step >= Undone also covers Redone, which has
    // to undo before it can redo.
    enum Step { Configured, Executed, Undone, Redone };
    for (Step step : {Configured, Executed, Undone, Redone}) {
        SCOPED_TRACE(step);
        TreeFixture f;
        TestCommandManager manager;
        auto* pPaste = CreateNodeCommand<CPasteNodeCommand>("CPasteNodeCommand");
        pPaste->SetPasteData(&f.frame, f.pB1, nullptr);
        auto* pDelete = CreateNodeCommand<CDeleteNodeCommand>("CDeleteNodeCommand");
        pDelete->m_pNode = f.pB2;
        pDelete->m_pMainFrame = &f.frame;
        auto* pDeletePart = CreateNodeCommand<CDeleteNodeCommand>("CDeleteNodeCommand");
        pDeletePart->m_pNode = f.pP1;
        pDeletePart->m_pMainFrame = &f.frame;
        // These commands never reached the manager, so the test deletes them. The paste must free
        // its unused copy, while the deletes must leave Block and p1 alone, as the profile still
        // owns them.
        if (step == Configured) {
            delete pPaste;
            delete pDelete;
            delete pDeletePart;
            continue;
        }
        manager.Execute(pPaste);
        manager.Execute(pDelete);
        manager.Execute(pDeletePart);
        if (step >= Undone) {
            for (int i = 0; i < 3; ++i)
                manager.Undo();
        }
        if (step == Redone) {
            for (int i = 0; i < 3; ++i)
                manager.Redo();
        }
        // After the paste the sections are F, B1, Block, B2, D; deleting Block leaves B2 in its
        // place. Undone, the copy is gone and Block is back.
        const QStringList expected = step == Undone ? QStringList{"F", "B1", "Block", "D"}
                                                    : QStringList{"F", "B1", "B2", "D"};
        EXPECT_EQ(f.Sections(), expected);
        // Ends the history while the profile is still alive. In the executed and redone states the
        // deletes hold Block and p1; in the undone state the paste holds its copy.
        manager.Clear();
    }
}

// A node outside its parent's list is the command's once deleted; an undo
// that cannot put it back must not let it go.
TEST(NodeCommands, ADeletedNodeThatWasNotInTheProfileStaysOwned)
{
    RecordingFrame frame;
    // The part has no parent and is in no list, so after Execute the command is its only owner and
    // the test does not delete it.
    auto* pLoose = new CMSF_Profile_PartInfo;
    pLoose->m_strLabel = "loose";
    TestCommandManager manager;
    auto* pCommand = CreateNodeCommand<CDeleteNodeCommand>("CDeleteNodeCommand");
    pCommand->m_pNode = pLoose;
    pCommand->m_pMainFrame = &frame;
    ASSERT_TRUE(manager.Execute(pCommand));
    EXPECT_EQ(pCommand->m_nIndex, -1);
    manager.Undo();
    EXPECT_EQ(pCommand->m_pOwnedNode.Get(), pLoose);
    // Here Execute runs while the command already holds the node, so taking it again must neither
    // free it nor count it twice.
    manager.Redo();
}

// The holder frees a detached node exactly once, whatever is asked of it:
// the sanitizer build reports a double free or a leak.
TEST(OwnedNode, FreesEachNodeOnce)
{
    COwnedNode owned;
    auto* pSection = new CMSF_Profile_SectionInfo();
    owned.Reset(pSection);
    // Freeing the old node without comparing the pointers first would leave the holder with a dead
    // one.
    owned.Reset(pSection);  // the same node again: still one owner
    EXPECT_EQ(owned.Get(), pSection);

    owned.Reset(std::make_unique<CMSF_Profile_PartInfo>());  // frees the section
    // The pointer is fetched before Release, after which Get gives null and the part could no
    // longer be reached.
    auto* pPart = static_cast<CMSF_Profile_PartInfo*>(owned.Get());
    ASSERT_NE(pPart, nullptr);
    EXPECT_EQ(GetNodeKind(owned.Get()), quint32(MSF_KIND_PART));

    owned.Release();  // back in a profile: the holder lets go
    EXPECT_EQ(owned.Get(), nullptr);
    // Release frees nothing, so the part needs a new owner here or it would leak. Clear, used
    // below, does free the node.
    std::unique_ptr<CMSF_Profile_PartInfo> pBack(pPart);

    owned.Reset(std::make_unique<CMSF_Profile_SectionInfo>());
    owned.Clear();
    EXPECT_EQ(owned.Get(), nullptr);
    owned.Reset(std::make_unique<CMSF_Profile_SectionInfo>());  // freed with the holder
}

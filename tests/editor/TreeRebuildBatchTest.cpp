// Commands run while the tree's rebuilds are held: the tree is built once
// at the end and shows what it shows when every command rebuilds it, and
// each command still undoes and redoes on its own with the tree following.
#include "ProfileTreeTestSupport.h"

#include "editor/CommandRegistry.h"
#include "editor/CreationCommands.h"
#include "editor/EditorFrame.h"
#include "editor/NodeCommands.h"

#include <QAbstractItemModel>

#include <functional>

using namespace editor_test;
using namespace tree_test;

namespace {

// The tree as the user sees it: each item's text, whether it is open, and
// which item is current.
void Describe(const QTreeWidgetItem* pItem, const QTreeWidgetItem* pCurrent, int depth, QStringList& lines)
{
    lines << QString(depth * 2, u' ') + pItem->text(0) + (pItem->isExpanded() ? QStringLiteral(" [open]") : QString())
                 + (pItem == pCurrent ? QStringLiteral(" <current>") : QString());
    for (int i = 0; i < pItem->childCount(); ++i)
        Describe(pItem->child(i), pCurrent, depth + 1, lines);
}

QStringList Shown(const CProfileTree& tree)
{
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        Describe(tree.topLevelItem(i), tree.currentItem(), 0, lines);
    return lines;
}

// Every group lists the profile's sections of its type and every section
// item the parts the tree shows, in the profile's order, each item naming
// its own node.
void ExpectTreeShowsProfile(const CProfileTree& tree, const CMSF_Profile_ProfileData& profile)
{
    for (const auto* pSection : profile.m_arrSections) {
        const QTreeWidgetItem* pGroup = tree.FindGroupItem(SectionTypeName(pSection->m_dwSectionType));
        ASSERT_NE(pGroup, nullptr);
        const QTreeWidgetItem* pItem = tree.FindNodeItem(pSection);
        ASSERT_NE(pItem, nullptr) << pSection->m_strLabel.toStdString();
        QList<const void*> shown;
        for (int i = 0; i < pItem->childCount(); ++i)
            shown << CProfileTree::NodeOf(pItem->child(i)).Node();
        QList<const void*> held;
        for (const auto* pPart : pSection->m_arrParts) {
            if (PartImageIndex(pSection->m_dwSectionType, pPart->m_dwPartType) >= 0)
                held << pPart;
        }
        EXPECT_EQ(shown, held) << pSection->m_strLabel.toStdString();
    }
    int nSectionItems = 0;
    for (int i = 0; tree.GetRootItem() && i < tree.GetRootItem()->childCount(); ++i)
        nSectionItems += tree.GetRootItem()->child(i)->childCount();
    EXPECT_EQ(nSectionItems, profile.m_arrSections.size());
}

// A profile and the pane over it, with a count of the tree's rebuilds (each
// one empties the tree's model).
struct ST_WORLD {
    ST_WORLD()
    {
        frame.pProfile = &profile;
        pane = std::make_unique<CProfileView>(&frame, QStringLiteral("Profile"));
        frame.pView = pane.get();
        pane->resize(320, 400);
        QObject::connect(pane->GetTree().model(), &QAbstractItemModel::modelReset, [this] { ++nRebuilds; });
        CMSF_Profile_SectionInfo* pBlock = AddSection(profile, "B1", SECTIONTYPE_BLOCK);
        AddPart(pBlock, "BlockInfo", PARTTYPE_BLOCK_INFO);
        CMSF_Profile_SectionInfo* pCommIf = AddSection(profile, "C1", SECTIONTYPE_COMM_IF);
        AddPart(pCommIf, "CommInfo", PARTTYPE_COMM_IF_INFO);
        pCommIf->m_bExpanded = 0;
        pane->RebuildProfileTree();
        nRebuilds = 0;
    }
    ~ST_WORLD()
    {
        CommandManager::GetInstance()->Clear();
        frame.pView = nullptr;
    }
    CMSF_Profile_SectionInfo* Section(const char* label) { return profile.FindSection(QString::fromLatin1(label)); }

    CMSF_Profile_ProfileData profile;
    PaneFrame frame;
    std::unique_ptr<CProfileView> pane;
    int nRebuilds = 0;
};

void AddParts(ST_WORLD& world, const char* section, const char* prefix, int count, quint32 dwPartType)
{
    for (int i = 1; i <= count; ++i)
        ASSERT_NE(AddPartByCommand(&world.frame, world.Section(section), prefix + QString::number(i), dwPartType),
                  nullptr);
}

void AddDeviceSection(ST_WORLD& world, const char* label)
{
    std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), "CAddSecCommand"));
    auto* pAdd = dynamic_cast<CAddSecCommand*>(pCommand.get());
    ASSERT_NE(pAdd, nullptr);
    pAdd->CreateSection(&world.frame, SECTIONTYPE_DEVICE, QString::fromLatin1(label), {}, QStringLiteral("Info"), {});
    ASSERT_TRUE(CommandManager::GetInstance()->Execute(pCommand.release()));
}

void DeletePart(ST_WORLD& world, const char* section, const char* label)
{
    std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), "CDeleteNodeCommand"));
    auto* pDelete = dynamic_cast<CDeleteNodeCommand*>(pCommand.get());
    ASSERT_NE(pDelete, nullptr);
    pDelete->m_pNode = world.Section(section)->FindPart(QString::fromLatin1(label));
    ASSERT_NE(pDelete->m_pNode, nullptr);
    pDelete->m_pMainFrame = &world.frame;
    ASSERT_TRUE(CommandManager::GetInstance()->Execute(pCommand.release()));
}

struct ST_RUN {
    const char* name;
    std::function<void(ST_WORLD&)> run;
    int nCommands;
    // A delete reads its neighbour from the items, so the tree is built
    // before it when parts were added ahead of it.
    int nHeldRebuilds;
};

class TreeRebuildBatchTest : public editor_test::CProgramTextsTest
{
};

}  // namespace

TEST_F(TreeRebuildBatchTest, HeldCommandsBuildTheTreeOnceAsTheyWouldOneByOneAndUndoAndRedoOneByOne)
{
    const ST_RUN runs[] = {
        {"parts into a closed and an open section",
         [](ST_WORLD& w) {
             AddParts(w, "C1", "En", 12, PARTTYPE_ENUM);
             AddParts(w, "B1", "St", 9, PARTTYPE_STRUCT);
             AddParts(w, "C1", "Msg", 5, PARTTYPE_MESSAGE);
         },
         26, 1},
        {"a section, then parts into it",
         [](ST_WORLD& w) {
             AddDeviceSection(w, "D1");
             AddParts(w, "D1", "Arg", 4, PARTTYPE_COMMAND_ARGUMENT);
             AddParts(w, "B1", "En", 3, PARTTYPE_ENUM);
         },
         8, 1},
        {"parts, then one of them deleted",
         [](ST_WORLD& w) {
             AddParts(w, "B1", "En", 6, PARTTYPE_ENUM);
             DeletePart(w, "B1", "En3");
             AddParts(w, "B1", "St", 2, PARTTYPE_STRUCT);
         },
         9, 2},
    };
    for (const ST_RUN& run : runs) {
        SCOPED_TRACE(run.name);
        QStringList oneByOne;
        {
            ST_WORLD world;
            run.run(world);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(world.nRebuilds, run.nCommands);
            oneByOne = Shown(world.pane->GetTree());
        }
        ST_WORLD world;
        {
            const CTreeRebuildBatch batch(&world.frame);
            run.run(world);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(world.nRebuilds, run.nHeldRebuilds - 1);
        }
        EXPECT_EQ(world.nRebuilds, run.nHeldRebuilds);
        EXPECT_EQ(Shown(world.pane->GetTree()), oneByOne);
        ExpectTreeShowsProfile(world.pane->GetTree(), world.profile);

        // Every command is a step of its own, and the tree follows each.
        CommandManager* pManager = CommandManager::GetInstance();
        for (int i = 0; i < run.nCommands; ++i) {
            ASSERT_TRUE(pManager->CanUndo()) << i;
            world.nRebuilds = 0;
            pManager->Undo();
            EXPECT_EQ(world.nRebuilds, 1);
            ExpectTreeShowsProfile(world.pane->GetTree(), world.profile);
        }
        EXPECT_FALSE(pManager->CanUndo());
        EXPECT_EQ(world.Section("B1")->m_arrParts.size(), 1);
        for (int i = 0; i < run.nCommands; ++i) {
            ASSERT_TRUE(pManager->CanRedo()) << i;
            pManager->Redo();
            ExpectTreeShowsProfile(world.pane->GetTree(), world.profile);
        }
        EXPECT_EQ(Shown(world.pane->GetTree()), oneByOne);
    }
}

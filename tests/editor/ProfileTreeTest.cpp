// The tree control: the drop rule, the drop point, the find helpers, and
// drags through the mouse as a user makes them.
#include "ProfileTreeTestSupport.h"

#include "editor/NodeCommands.h"

#include <QHeaderView>
#include <QImage>
#include <QWheelEvent>

#include <functional>
#include <QScrollBar>
#include <QTest>

using namespace editor_test;
using namespace tree_test;

namespace {

constexpr int S = MSF_KIND_SECTION;
constexpr int P = MSF_KIND_PART;
constexpr int N = DROP_NO_NODE;

struct DropCase {
    const char* name;
    ST_DROP_QUERY query;
    EDROP_TARGET expected;
};

ST_DROP_QUERY Query(int dragKind, const char* dragParent, int targetKind, const char* target,
                    const char* targetParent, int above, int hasPrevious = 0, int previousKind = N)
{
    ST_DROP_QUERY query;
    query.nDragKind = dragKind;
    query.strDragParent = QString::fromUtf8(dragParent);
    query.nTargetKind = targetKind;
    query.strTarget = QString::fromUtf8(target);
    query.strTargetParent = QString::fromUtf8(targetParent);
    query.bInsertAbove = above;
    query.bHasPrevious = hasPrevious;
    query.nPreviousKind = previousKind;
    return query;
}

TEST(DropRuleTest, DecidesEveryEdgeCase)
{
    const DropCase cases[] = {
        // Nothing but sections and parts is ever dragged.
        {"root dragged", Query(N, "", N, "BLOCK", "root", 0), DROP_REFUSED},
        {"group dragged", Query(N, "root", N, "FILE", "root", 0), DROP_REFUSED},
        // A part on a section: only its own, lower half: first place.
        {"own section lower half", Query(P, "Sec", S, "Sec", "BLOCK", 0), DROP_ON_DRAG_PARENT},
        {"own section upper half", Query(P, "Sec", S, "Sec", "BLOCK", 1), DROP_REFUSED},
        {"other section", Query(P, "Sec", S, "Other", "BLOCK", 0), DROP_REFUSED},
        // A part on a part.
        {"part of another section after", Query(P, "Sec", P, "X", "Other", 0), DROP_REFUSED},
        {"part of another section before", Query(P, "Sec", P, "X", "Other", 1, 1, P), DROP_REFUSED},
        {"sibling lower half", Query(P, "Sec", P, "B", "Sec", 0, 1, P), DROP_ON_TARGET},
        {"sibling upper half", Query(P, "Sec", P, "B", "Sec", 1, 1, P), DROP_ON_PREVIOUS},
        {"first part upper half", Query(P, "Sec", P, "A", "Sec", 1), DROP_ON_DRAG_PARENT},
        {"previous sibling without node", Query(P, "Sec", P, "B", "Sec", 1, 1, N), DROP_REFUSED},
        {"part on a group", Query(P, "Sec", N, "BLOCK", "root", 0), DROP_REFUSED},
        {"part on the root", Query(P, "Sec", N, "root", "", 0), DROP_REFUSED},
        // A section on a section or a group.
        {"section of another group", Query(S, "BLOCK", S, "F", "FILE", 0), DROP_REFUSED},
        {"section after a sibling", Query(S, "BLOCK", S, "B2", "BLOCK", 0, 1, S), DROP_ON_TARGET},
        {"section before a sibling", Query(S, "BLOCK", S, "B2", "BLOCK", 1, 1, S), DROP_ON_PREVIOUS},
        {"section before the first", Query(S, "BLOCK", S, "B1", "BLOCK", 1), DROP_ON_TARGET_PARENT},
        {"own group lower half", Query(S, "BLOCK", N, "BLOCK", "root", 0), DROP_ON_TARGET},
        {"own group upper half", Query(S, "BLOCK", N, "BLOCK", "root", 1), DROP_REFUSED},
        {"another group", Query(S, "BLOCK", N, "FILE", "root", 0), DROP_REFUSED},
        {"section on a part", Query(S, "BLOCK", P, "A", "B1", 0), DROP_REFUSED},
    };
    for (const DropCase& c : cases)
        EXPECT_EQ(DecideDrop(c.query), c.expected) << c.name;
}

TEST(DropRuleTest, DropPointSplitsTheItemAtItsMiddle)
{
    struct PointCase {
        int y, top, bottom, expandedWithChildren;
        ST_DROP_POINT expected;
    };
    const PointCase cases[] = {
        {0, 0, 17, 0, {0, 1}},   // upper half: the item, before
        {7, 0, 17, 1, {0, 1}},   // middle 8 (rounded down): 7 is above it
        {8, 0, 17, 0, {0, 0}},   // lower half: the item, after
        {16, 0, 17, 1, {1, 1}},  // lower half of an expanded item: its first child, before
        {20, 20, 20, 0, {0, 0}},
    };
    for (const PointCase& c : cases) {
        const ST_DROP_POINT point = DropPointOf(c.y, c.top, c.bottom, c.expandedWithChildren);
        EXPECT_EQ(point.bFirstChild, c.expected.bFirstChild) << c.y << " in " << c.top << ".." << c.bottom;
        EXPECT_EQ(point.bInsertAbove, c.expected.bInsertAbove) << c.y << " in " << c.top << ".." << c.bottom;
    }
}

class ProfileTreeTest : public TreePaneTest
{
protected:
    void SetUp() override
    {
        TreePaneTest::SetUp();
        pFile = AddSection(profile, "Info", SECTIONTYPE_FILE);
        pBlock = AddSection(profile, "Blk", SECTIONTYPE_BLOCK);
        pBlock->m_bExpanded = 1;
        for (const char* label : {"P1", "P2", "P3"})
            AddPart(pBlock, label);
        pOther = AddSection(profile, "Blk2", SECTIONTYPE_BLOCK);
        pOther->m_bExpanded = 1;
        AddPart(pOther, "Q1");
        pane->RebuildProfileTree();
        pane->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    }

    QPoint UpperHalf(const void* pNode) { return Tree().visualItemRect(Item(pNode)).center() - QPoint(0, 3); }
    QPoint LowerHalf(const void* pNode) { return Tree().visualItemRect(Item(pNode)).center() + QPoint(0, 3); }

    // Presses on the node and moves the mouse past the drag distance.
    void StartDrag(const void* pNode)
    {
        const QPoint start = Tree().visualItemRect(Item(pNode)).center();
        QTest::mousePress(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, start);
        MoveTo(start + QPoint(0, QApplication::startDragDistance() + 2));
    }
    void MoveTo(const QPoint& point)
    {
        QMouseEvent move(QEvent::MouseMove, point, Tree().viewport()->mapToGlobal(point), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Tree().viewport(), &move);
    }

    CMSF_Profile_SectionInfo* pFile = nullptr;
    CMSF_Profile_SectionInfo* pBlock = nullptr;
    CMSF_Profile_SectionInfo* pOther = nullptr;
};

TEST_F(ProfileTreeTest, FindsGroupsAndNodes)
{
    ASSERT_NE(Tree().FindGroupItem("BLOCK"), nullptr);
    EXPECT_EQ(Tree().FindGroupItem("BLOCK")->text(0), "BLOCK");
    EXPECT_EQ(Tree().FindGroupItem("block"), nullptr);  // exact text only

    CMSF_Profile_PartInfo* pQ1 = pOther->m_arrParts[0];
    QTreeWidgetItem* pItem = Tree().FindNodeItem(pQ1);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(CProfileTree::NodeOf(pItem), pQ1);
    EXPECT_EQ(pItem->parent(), Tree().FindNodeItem(pOther));
    // Depth first below a start item; never the start item itself.
    EXPECT_EQ(Tree().FindItemByData(Tree().FindGroupItem("BLOCK"), pQ1), pItem);
    EXPECT_EQ(Tree().FindItemByData(Tree().FindGroupItem("FILE"), pQ1), nullptr);
    EXPECT_EQ(Tree().FindItemByData(pItem, pQ1), nullptr);
    EXPECT_EQ(Tree().FindItemByData(nullptr, pQ1), nullptr);

    // A part whose section is not in the tree, and nodes of other kinds.
    CMSF_Profile_PartInfo loose;
    EXPECT_EQ(Tree().FindNodeItem(&loose), nullptr);
    EXPECT_EQ(Tree().FindNodeItem(&profile), nullptr);
    EXPECT_EQ(Tree().FindNodeItem(nullptr), nullptr);

    CProfileTree empty;
    EXPECT_EQ(empty.FindGroupItem("FILE"), nullptr);
}

TEST_F(ProfileTreeTest, DraggingTheLastPartOntoTheFirstMovesItFirstAndUndoRestoresTheOrder)
{
    CMSF_Profile_PartInfo* pP1 = pBlock->m_arrParts[0];
    CMSF_Profile_PartInfo* pP3 = pBlock->m_arrParts[2];
    StartDrag(pP3);
    ASSERT_TRUE(Tree().IsDragging());
    EXPECT_NE(Tree().GetScrollTimer(), 0);
    MoveTo(UpperHalf(pP1));
    EXPECT_EQ(Tree().GetDropTargetItem(), Item(pP1));
    EXPECT_EQ(Tree().IsInsertAbove(), 1);
    EXPECT_NE(Tree().GetHoverTimer(), 0);
    QTest::mouseRelease(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, UpperHalf(pP1));

    EXPECT_FALSE(Tree().IsDragging());
    EXPECT_EQ(Tree().GetScrollTimer(), 0);
    EXPECT_EQ(Tree().GetHoverTimer(), 0);
    EXPECT_EQ(PartLabels(pBlock), QStringList({"P3", "P1", "P2"}));
    // The tree shows the new order and the moved part selected.
    EXPECT_EQ(ChildTexts(Item(pBlock)), QStringList({ProfileNodeLabel(pP3), ProfileNodeLabel(pP1),
                                                     ProfileNodeLabel(pBlock->m_arrParts[2])}));
    EXPECT_EQ(Tree().currentItem(), Item(pP3));

    CommandManager::GetInstance()->Undo();
    EXPECT_EQ(PartLabels(pBlock), QStringList({"P1", "P2", "P3"}));
    EXPECT_EQ(ChildTexts(Item(pBlock)).first(), ProfileNodeLabel(pP1));
}

TEST_F(ProfileTreeTest, DroppingOnThePartOfAnotherSectionIsRefusedWithTheRedMarker)
{
    CMSF_Profile_PartInfo* pP2 = pBlock->m_arrParts[1];
    CMSF_Profile_PartInfo* pQ1 = pOther->m_arrParts[0];
    StartDrag(pP2);
    MoveTo(LowerHalf(pQ1));
    ASSERT_EQ(Tree().GetDropTargetItem(), Item(pQ1));
    EXPECT_EQ(Tree().DecideCurrentDrop(), DROP_REFUSED);
    const QImage refused = Tree().viewport()->grab().toImage();
    EXPECT_TRUE([&] {
        for (int y = 0; y < refused.height(); ++y)
            for (int x = 0; x < refused.width(); ++x)
                if (refused.pixelColor(x, y) == QColor(255, 48, 48))
                    return true;
        return false;
    }()) << "no red marker";

    QTest::mouseRelease(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, LowerHalf(pQ1));
    EXPECT_FALSE(Tree().IsDragging());
    EXPECT_EQ(PartLabels(pBlock), QStringList({"P1", "P2", "P3"}));
    EXPECT_EQ(PartLabels(pOther), QStringList({"Q1"}));
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
}

TEST_F(ProfileTreeTest, LowerHalfOfAnExpandedSectionTargetsItsFirstPart)
{
    CMSF_Profile_PartInfo* pP3 = pBlock->m_arrParts[2];
    StartDrag(pP3);
    MoveTo(LowerHalf(pBlock));
    EXPECT_EQ(Tree().GetDropTargetItem(), Item(pBlock->m_arrParts[0]));
    EXPECT_EQ(Tree().IsInsertAbove(), 1);
    QTest::mouseRelease(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, LowerHalf(pBlock));
    EXPECT_EQ(PartLabels(pBlock), QStringList({"P3", "P1", "P2"}));
}

TEST_F(ProfileTreeTest, ASectionDroppedOnItsGroupGoesFirst)
{
    StartDrag(pOther);
    // The group is expanded: its lower half targets its first section, so
    // collapse it to drop onto the group itself.
    Tree().FindGroupItem("BLOCK")->setExpanded(false);
    const QRect group = Tree().visualItemRect(Tree().FindGroupItem("BLOCK"));
    MoveTo(group.center() + QPoint(0, 3));
    QTest::mouseRelease(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, group.center() + QPoint(0, 3));
    ASSERT_EQ(profile.m_arrSections.size(), 3);
    EXPECT_EQ(profile.m_arrSections[1], pOther);
    EXPECT_EQ(profile.m_arrSections[2], pBlock);
}

TEST_F(ProfileTreeTest, TheRootAndTheGroupsCannotBeDragged)
{
    for (QTreeWidgetItem* pItem : {Root(), Tree().FindGroupItem("FILE")}) {
        const QPoint start = Tree().visualItemRect(pItem).center();
        QTest::mousePress(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, start);
        MoveTo(start + QPoint(0, 40));
        EXPECT_FALSE(Tree().IsDragging()) << pItem->text(0).toStdString();
        QTest::mouseRelease(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 40));
        EXPECT_FALSE(Tree().BeginDrag(pItem));
    }
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
}

TEST_F(ProfileTreeTest, ReleasingWithoutATargetChangesNothing)
{
    ASSERT_TRUE(Tree().BeginDrag(Item(pBlock->m_arrParts[1])));
    // Below the last item: no item under the pointer, so no target yet.
    QTest::mouseRelease(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, Tree().viewport()->height() - 2));
    EXPECT_FALSE(Tree().IsDragging());
    EXPECT_EQ(PartLabels(pBlock), QStringList({"P1", "P2", "P3"}));
}

TEST_F(ProfileTreeTest, HoveringTogglesTheNodeUnderThePointer)
{
    pFile->AddPart(new CMSF_Profile_PartInfo);
    pFile->m_arrParts[0]->m_strLabel = "F1";
    pFile->m_arrParts[0]->m_dwPartType = PARTTYPE_FILE_INFO;
    pane->RebuildProfileTree();
    QTreeWidgetItem* pFileItem = Item(pFile);
    ASSERT_FALSE(pFileItem->isExpanded());
    StartDrag(pBlock->m_arrParts[0]);
    MoveTo(Tree().visualItemRect(pFileItem).center());
    Tree().OnHoverTimer();
    EXPECT_TRUE(pFileItem->isExpanded());
    Tree().OnHoverTimer();
    EXPECT_FALSE(pFileItem->isExpanded());
    QTest::mouseRelease(Tree().viewport(), Qt::LeftButton);
}

TEST_F(ProfileTreeTest, AutoScrollStepsUpWhileThePointerIsAboveTheTree)
{
    for (int i = 4; i <= 40; ++i)
        AddPart(pBlock, QStringLiteral("P%1").arg(i));
    pane->RebuildProfileTree();
    pane->resize(320, 150);
    QScrollBar* pBar = Tree().verticalScrollBar();
    pBar->setValue(pBar->maximum());
    ASSERT_GT(pBar->value(), 2);
    const int start = pBar->value();
    StartDrag(CProfileTree::NodeOf(Tree().itemAt(QPoint(40, 20))).Node());
    Tree().OnScrollStep(QPoint(20, -20));
    EXPECT_LT(pBar->value(), start);
    const int next = pBar->value();
    Tree().OnScrollStep(QPoint(20, -3));  // within 5 pixels: no step
    EXPECT_EQ(pBar->value(), next);
    QTest::mouseRelease(Tree().viewport(), Qt::LeftButton);
}

// A label far wider than the pane, last of 60 parts, is read whole once the
// tree scrolls it into view, by End or by the wheel: the column widens to
// it, the horizontal scroll bar reaches its end, and the column keeps the
// width when the label scrolls out of view again. A rebuild without the
// label gives the width back.
TEST_F(ProfileTreeTest, ALongLabelScrolledIntoViewWidensTheColumn)
{
    for (int i = 2; i < 60; ++i)
        AddPart(pOther, QStringLiteral("Q%1").arg(i));
    CMSF_Profile_PartInfo* pLong = AddPart(pOther, QString(90, u'W'));
    const auto wheel = [this] {
        const QPoint at = Tree().viewport()->rect().center();
        for (int turn = 0; turn < 40 && Tree().verticalScrollBar()->value() < Tree().verticalScrollBar()->maximum();
             ++turn) {
            QWheelEvent event(at, Tree().viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(Tree().viewport(), &event);
        }
    };
    const auto end = [this] {
        Tree().setFocus();
        QTest::keyClick(&Tree(), Qt::Key_End);
    };
    const struct {
        const char* how;
        std::function<void()> scroll;
    } ways[] = {{"End", end}, {"the wheel", wheel}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        pane->RebuildProfileTree();
        QScrollBar* pBar = Tree().verticalScrollBar();
        ASSERT_EQ(pBar->value(), 0);
        const int narrow = Tree().header()->sectionSize(0);
        ASSERT_LT(narrow, Tree().viewport()->width()) << "the texts in view fit the pane";
        w.scroll();
        // The horizontal scroll bar the label needs hides no row: the tree
        // is still at its end, the label wholly in view from top to bottom.
        EXPECT_TRUE(Tree().horizontalScrollBar()->isVisible());
        ASSERT_EQ(pBar->value(), pBar->maximum());
        const QRect shown = Tree().visualItemRect(Item(pLong));
        EXPECT_GE(shown.top(), 0);
        EXPECT_LE(shown.bottom(), Tree().viewport()->rect().bottom());
        // The label's text and icon, at least, fit the column.
        QTreeWidgetItem* pItem = Item(pLong);
        const int wide = Tree().fontMetrics().horizontalAdvance(pItem->text(0)) + Tree().iconSize().width();
        ASSERT_GT(wide, Tree().viewport()->width());
        EXPECT_GE(Tree().visualItemRect(pItem).width(), wide);
        // Scrolled sideways to the end, the label's end is in view.
        QScrollBar* pSideways = Tree().horizontalScrollBar();
        pSideways->setValue(pSideways->maximum());
        EXPECT_LE(Tree().visualItemRect(pItem).right(), Tree().viewport()->width());
        // Scrolled back up, the column keeps the width it was given.
        pSideways->setValue(0);
        pBar->setValue(0);
        EXPECT_GE(Tree().visualItemRect(pItem).width(), wide);
    }

    // The label gone, the rebuilt tree measures again what it shows.
    pOther->RemovePart(pLong->m_strLabel);
    delete pLong;
    pane->RebuildProfileTree();
    QCoreApplication::processEvents();
    EXPECT_LT(Tree().header()->sectionSize(0), Tree().viewport()->width());
}

}  // namespace

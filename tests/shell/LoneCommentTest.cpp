// An ENUM member may hold a comment of a number no column has beside its
// COMMENT1s (M1 of the fixture: "ca1", a second "ca1bis", comment 3 "c3").
// The device model reads such a lone comment as COMMENT1 when the member
// has none, so once the user deletes both COMMENT1s the cell shows "c3", as
// the reopened project does; undone, every item is back as it stood.
#include "OpenProfileTestSupport.h"

#include <QPlainTextEdit>

using namespace window_test;

namespace {

const QString kSecondItems = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/second-items.kvdproj");
const QString kBlock = QStringLiteral("BlockSection");
const QString kModes = QStringLiteral("Modes");

class LoneCommentTest : public OpenProfileTest
{
protected:
    // M1's COMMENT1 cell, focused; returns what it shows.
    QString CommentCell()
    {
        CWorkView* pView = FocusCell(kBlock, kModes, 1, ITEMTYPE_COMMENT1);
        return pView ? pView->m_grid.TextMatrix(1, pView->GetItemColumn(ITEMTYPE_COMMENT1)) : QStringLiteral("(none)");
    }

    void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return Focus() != nullptr; }, kModalBoundMs)) << "the focus went nowhere";
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), key, modifiers);
    }

    void Save()
    {
        ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_S, Qt::ControlModifier));
        ASSERT_EQ(m_app->IsDocumentModified(), 0) << "not saved";
    }
};

TEST_F(LoneCommentTest, BothComment1sDeletedTheCellShowsWhatTheReopenedFileShows)
{
    Start(kSecondItems);
    ASSERT_EQ(CommentCell(), QStringLiteral("ca1"));
    CMSF_Profile_ElemInfo* pElem = Part(kBlock, kModes)->FindElem(QStringLiteral("M1"));
    ASSERT_NE(pElem, nullptr);

    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Delete));
    EXPECT_EQ(CommentCell(), QStringLiteral("ca1bis"));
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Delete));
    EXPECT_EQ(CommentCell(), QStringLiteral("c3")) << "the cell shows otherwise than a reload";

    // Saved and opened again, the cell shows the same.
    ASSERT_NO_FATAL_FAILURE(Save());
    const QString reopened = m_files.path() + QStringLiteral("/reopened.kvdproj");
    ASSERT_TRUE(QFile::copy(m_strPath, reopened));
    m_app->ExitInstance();
    CommandManager::GetInstance()->Clear();
    m_app.reset();
    Start(reopened);
    EXPECT_EQ(CommentCell(), QStringLiteral("c3"));
}

TEST_F(LoneCommentTest, UndoneTheMemberHoldsItsItemsAsTheyStood)
{
    Start(kSecondItems);
    ASSERT_EQ(CommentCell(), QStringLiteral("ca1"));
    CMSF_Profile_ElemInfo* pElem = Part(kBlock, kModes)->FindElem(QStringLiteral("M1"));
    ASSERT_NE(pElem, nullptr);
    const CMSF_Profile_ItemArray before = pElem->m_arrItems;
    QList<quint32> types;
    for (const CMSF_Profile_ItemInfo* pItem : before)
        types << pItem->m_dwItemType;

    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Delete));
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Delete));
    // Shown in COMMENT1's column, the comment keeps its own type and number;
    // the next Delete takes the very item the cell shows.
    ASSERT_EQ(CommentCell(), QStringLiteral("c3"));
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Delete));
    EXPECT_EQ(CommentCell(), QString());
    EXPECT_EQ(pElem->m_arrItems.size(), before.size() - 3);
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(CommentCell(), QStringLiteral("ca1"));
    EXPECT_EQ(pElem->m_arrItems, before);
    QList<quint32> typesAfter;
    for (const CMSF_Profile_ItemInfo* pItem : std::as_const(pElem->m_arrItems))
        typesAfter << pItem->m_dwItemType;
    EXPECT_EQ(typesAfter, types);
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_EQ(WithoutSaveStamps(ReadAll(m_strPath)).toStdString(), WithoutSaveStamps(ReadAll(kSecondItems)).toStdString());
}

// Typed over, the cell's lone comment is what the edit replaces, not a
// COMMENT1 added beside it that would hide it.
TEST_F(LoneCommentTest, TypedOverTheLoneCommentIsReplaced)
{
    Start(kSecondItems);
    ASSERT_EQ(CommentCell(), QStringLiteral("ca1"));
    CMSF_Profile_ElemInfo* pElem = Part(kBlock, kModes)->FindElem(QStringLiteral("M1"));
    ASSERT_NE(pElem, nullptr);
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Delete));
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Delete));
    ASSERT_EQ(CommentCell(), QStringLiteral("c3"));
    const CMSF_Profile_ItemArray before = pElem->m_arrItems;

    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_F2));
    ASSERT_NE(qobject_cast<QPlainTextEdit*>(Focus()), nullptr) << "no cell editor opened";
    QTest::keyClick(Focus(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Focus(), QStringLiteral(" typed"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(CommentCell(), QStringLiteral("c3 typed"));
    QStringList texts;
    for (const CMSF_Profile_ItemInfo* pItem : std::as_const(pElem->m_arrItems))
        texts << pItem->GetValueText();
    EXPECT_FALSE(texts.contains(QStringLiteral("c3"))) << "a hidden copy of the shown comment stayed";

    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(pElem->m_arrItems, before);
    EXPECT_EQ(CommentCell(), QStringLiteral("c3"));
}

}  // namespace

// An ENUM member may hold a comment of a number no column has beside its
// COMMENT1s (M1 of the fixture: "ca1", a second "ca1bis", comment 3 "c3").
// The device model reads such a lone comment as COMMENT1 when the member
// has none, so once the user deletes both COMMENT1s the cell shows "c3", as
// the reopened project does; undone, every item is back as it stood.
#include "OpenProfileTestSupport.h"

#include <QPlainTextEdit>
#include <QRegularExpression>

#include <ostream>
#include <string>
#include <utility>

using namespace window_test;

namespace {

const QString kSecondItems = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/second-items.kvdproj");
const QString kLoneBlock = QStringLiteral("BlockSection");
const QString kModes = QStringLiteral("Modes");

class LoneCommentTest : public OpenProfileTest
{
protected:
    // M1's COMMENT1 cell, focused; returns what it shows.
    QString CommentCell()
    {
        CWorkView* pView = FocusCell(kLoneBlock, kModes, 1, ITEMTYPE_COMMENT1);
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
    CMSF_Profile_ElemInfo* pElem = Part(kLoneBlock, kModes)->FindElem(QStringLiteral("M1"));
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
    CMSF_Profile_ElemInfo* pElem = Part(kLoneBlock, kModes)->FindElem(QStringLiteral("M1"));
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
    CMSF_Profile_ElemInfo* pElem = Part(kLoneBlock, kModes)->FindElem(QStringLiteral("M1"));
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

namespace {

// M1 given a COMMENT2 and both its COMMENT1s deleted shows comment 3 in its
// COMMENT1 cell. Written over there, typed or pasted alike, the cell's item
// is a COMMENT1 in that column's place: the project saves it as comment 1
// before comment 2, where a reload reads it, so the reloaded project saves
// byte for byte the same. Undone, the member holds its items as they stood.
enum class EWrite { eTyped, ePasted };

void PrintTo(EWrite write, std::ostream* os)
{
    *os << (write == EWrite::eTyped ? "typed" : "pasted");
}

class LoneCommentWriteTest : public OpenProfileTableTest<EWrite>
{
protected:
    QString Cell(int row, quint32 itemType)
    {
        CWorkView* pView = FocusCell(kLoneBlock, kModes, row, itemType);
        return pView ? pView->m_grid.TextMatrix(row, pView->GetItemColumn(itemType)) : QStringLiteral("(none)");
    }

    void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return Focus() != nullptr; }, kModalBoundMs)) << "the focus went nowhere";
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), key, modifiers);
    }

    // Types the text over whatever the focused cell holds.
    void TypeOver(const QString& text)
    {
        ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_F2));
        auto* pEditor = qobject_cast<QPlainTextEdit*>(Focus());
        ASSERT_NE(pEditor, nullptr) << "no cell editor opened";
        QTest::keyClick(pEditor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(pEditor, text);
        QTest::keyClick(pEditor, Qt::Key_Return);
    }

    static QString MemberText(const QString& path)
    {
        static const QRegularExpression member(QStringLiteral("<p:enumMember label=\"M1\">.*?</p:enumMember>"));
        return member.match(QString::fromUtf8(ReadAll(path))).captured(0);
    }
};

TEST_P(LoneCommentWriteTest, SavedAsComment1BeforeComment2AndReloadedSavesTheSame)
{
    Start(kSecondItems);
    CMSF_Profile_ElemInfo* pElem = Part(kLoneBlock, kModes)->FindElem(QStringLiteral("M1"));
    ASSERT_NE(pElem, nullptr);
    ASSERT_EQ(Cell(2, ITEMTYPE_COMMENT1), QStringLiteral("ca2"));
    ASSERT_EQ(Cell(1, ITEMTYPE_COMMENT2), QString());
    ASSERT_NO_FATAL_FAILURE(TypeOver(QStringLiteral("c2")));
    ASSERT_EQ(Cell(1, ITEMTYPE_COMMENT1), QStringLiteral("ca1"));
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Delete));
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Delete));
    ASSERT_EQ(Cell(1, ITEMTYPE_COMMENT1), QStringLiteral("c3"));
    const CMSF_Profile_ItemArray before = pElem->m_arrItems;
    QList<std::pair<quint32, quint32>> numbered;
    for (const CMSF_Profile_ItemInfo* pItem : before)
        numbered.append({pItem->m_dwItemType, pItem->m_dwIndex});

    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && GetParam() == EWrite::eTyped) {
            ASSERT_EQ(Cell(1, ITEMTYPE_COMMENT1), QStringLiteral("c3"));
            ASSERT_NO_FATAL_FAILURE(TypeOver(QStringLiteral("ca2")));
        } else if (pass == 0) {
            ASSERT_EQ(Cell(2, ITEMTYPE_COMMENT1), QStringLiteral("ca2"));
            ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_C, Qt::ControlModifier));
            ASSERT_EQ(Cell(1, ITEMTYPE_COMMENT1), QStringLiteral("c3"));
            ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_V, Qt::ControlModifier));
        } else {
            ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Y, Qt::ControlModifier));
        }
        EXPECT_EQ(Cell(1, ITEMTYPE_COMMENT1), QStringLiteral("ca2"));
        if (pass == 1)
            break;
        ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Z, Qt::ControlModifier));
        EXPECT_EQ(Cell(1, ITEMTYPE_COMMENT1), QStringLiteral("c3"));
        EXPECT_EQ(pElem->m_arrItems, before) << "not the same items in the same order";
        QList<std::pair<quint32, quint32>> numberedAfter;
        for (const CMSF_Profile_ItemInfo* pItem : std::as_const(pElem->m_arrItems))
            numberedAfter.append({pItem->m_dwItemType, pItem->m_dwIndex});
        EXPECT_EQ(numberedAfter, numbered) << "not the same types and numbers";
    }

    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_S, Qt::ControlModifier));
    ASSERT_EQ(m_app->IsDocumentModified(), 0) << "not saved";
    EXPECT_EQ(MemberText(m_strPath).toStdString(),
              "<p:enumMember label=\"M1\"><p:name><p:item>m1</p:item></p:name><p:code><p:item>1</p:item></p:code>"
              "<p:comment index=\"1\"><p:item>ca2</p:item></p:comment>"
              "<p:comment index=\"2\"><p:item>c2</p:item></p:comment></p:enumMember>");

    // Opened again and saved, the project is the same but for the stamps.
    const QString saved = m_files.path() + QStringLiteral("/saved.kvdproj");
    ASSERT_TRUE(QFile::copy(m_strPath, saved));
    m_app->ExitInstance();
    CommandManager::GetInstance()->Clear();
    m_app.reset();
    Start(saved);
    const QString again = m_files.path() + QStringLiteral("/again.kvdproj");
    ASSERT_EQ(Utility().SaveProfile(again), 0u);
    EXPECT_EQ(MemberText(again).toStdString(), MemberText(saved).toStdString());
    EXPECT_TRUE(WithoutSaveStamps(ReadAll(again)) == WithoutSaveStamps(ReadAll(saved)))
        << "the reloaded project saves otherwise";
}

INSTANTIATE_TEST_SUITE_P(Writes, LoneCommentWriteTest, ::testing::Values(EWrite::eTyped, EWrite::ePasted),
                         [](const ::testing::TestParamInfo<EWrite>& info) {
                             return std::string(info.param == EWrite::eTyped ? "Typed" : "Pasted");
                         });

}  // namespace

namespace {

// The enumeration of the command argument's structure: its first member's
// comment stands alone, so the device model reads it as COMMENT1. Pasted
// over and undone, the comment is the one the file gave, and the project
// saves it in that form, with no number where it had none, so that a model
// that reads it otherwise still reads it as before.
class LoneCommentUndoTest : public OpenProfileTableTest<const char*>
{
protected:
    void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return Focus() != nullptr; }, kModalBoundMs)) << "the focus went nowhere";
        Frame()->UpdateCommandUI();
        QTest::keyClick(Focus(), key, modifiers);
    }

    QString SavedMember()
    {
        static const QRegularExpression member(
            QStringLiteral("<p:enumMember label=\"CInfo_Arg_Gr001_001_St001_En001\">.*?</p:enumMember>"));
        Keys(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(m_app->IsDocumentModified(), 0) << "not saved";
        return member.match(QString::fromUtf8(ReadAll(m_strPath))).captured(0);
    }
};

TEST_P(LoneCommentUndoTest, UndoneThePasteSavesTheCommentAsTheFileGaveIt)
{
    const QString enumPart = QStringLiteral("CInfo_Arg_Gr001_001_St001_En");
    const QByteArray comment = GetParam();
    QByteArray xml = ReadAll(kSecondItems);
    ASSERT_EQ(xml.count("<p:comment index=\"1\"><p:item>zero</p:item></p:comment>"), 1);
    xml.replace("<p:comment index=\"1\"><p:item>zero</p:item></p:comment>", comment);
    const QString source = m_files.path() + QStringLiteral("/source.kvdproj");
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
    }
    Start(source);
    CMSF_Profile_ElemInfo* pElem = Part(kLoneBlock, enumPart)->FindElem(QStringLiteral("CInfo_Arg_Gr001_001_St001_En001"));
    ASSERT_NE(pElem, nullptr);
    const CMSF_Profile_ItemArray before = pElem->m_arrItems;
    CWorkView* pView = FocusCell(kLoneBlock, enumPart, 2, ITEMTYPE_COMMENT1);
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pView->m_grid.TextMatrix(1, pView->GetItemColumn(ITEMTYPE_COMMENT1)), QStringLiteral("zero"));
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_C, Qt::ControlModifier));
    ASSERT_NE(FocusCell(kLoneBlock, enumPart, 1, ITEMTYPE_COMMENT1), nullptr);
    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_V, Qt::ControlModifier));
    ASSERT_EQ(pView->m_grid.TextMatrix(1, pView->GetItemColumn(ITEMTYPE_COMMENT1)), QStringLiteral("one"));

    ASSERT_NO_FATAL_FAILURE(Keys(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(pElem->m_arrItems, before);
    const QString member = QStringLiteral("<p:enumMember label=\"CInfo_Arg_Gr001_001_St001_En001\"><p:name><p:item>off</p:item>"
                                          "</p:name><p:code><p:item>0</p:item></p:code>%1</p:enumMember>");
    EXPECT_EQ(SavedMember().toStdString(), member.arg(QString::fromUtf8(comment)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Forms, LoneCommentUndoTest,
                         ::testing::Values("<p:comment><p:item>zero</p:item></p:comment>",
                                           "<p:comment index=\"3\"><p:item>zero</p:item></p:comment>"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "WithoutNumber" : "OfNumber3");
                         });

}  // namespace

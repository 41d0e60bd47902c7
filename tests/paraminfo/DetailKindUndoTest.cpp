// Undo and redo of a row's change of detail kind, in the parameter grid and
// in the structure grid, driven through the dialogs' keys: a row gets back
// what it showed (data type, texts) together with the details it had, and
// a redo gives the change again.

#include "paraminfo/DialogVXNETParam.h"

#include "ParamDialogTestSupport.h"
#include "paraminfo/DialogEnumSet.h"
#include "paraminfo/DialogRangeSet.h"
#include "paraminfo/DialogStructSet.h"
#include "platform/Grid.h"
#include "platform/Message.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

using namespace param_test;

// Named: the test sources of the program are built as one unit.
namespace kind_undo {

QString Caption(unsigned id)
{
    return ParamInfoText(id);
}

void PutTextOnClipboard(const QString& text)
{
    auto* pData = new QMimeData;
    pData->setText(text);
    QGuiApplication::clipboard()->setMimeData(pData);
}

const QList<_ST_ENUM_INFO> kEntries = {{QStringLiteral("0"), QStringLiteral("Off")},
                                       {QStringLiteral("1"), QStringLiteral("On")}};

// The two ways a detail kind changes: the text pasted into the detail cell,
// and the detail cell's list (confirmed where it drops details).
enum class EChange { Paste, List };

struct ST_KIND_CASE {
    const char* name;
    EChange change;
    // A command of another row between the change and its undo, which
    // refreshes the rows.
    bool bOtherRowCommand;
};

const ST_KIND_CASE kCases[] = {
    {"Paste", EChange::Paste, false},
    {"PasteThenOtherRow", EChange::Paste, true},
    {"List", EChange::List, false},
    {"ListThenOtherRow", EChange::List, true},
};

std::string CaseName(const ::testing::TestParamInfo<ST_KIND_CASE>& info)
{
    return info.param.name;
}

// ---- the parameter grid -----------------------------------------------------------

class ParamDetailKindUndo : public CParamDialogTest, public ::testing::WithParamInterface<ST_KIND_CASE>
{
protected:
    _ST_PARAM_INFO& Row(int nRow) { return m_pDialog->m_rows.m_arrRows[nRow - 1]; }

    // Row 1 becomes a structure by the case's way.
    void MakeStructure()
    {
        if (GetParam().change == EChange::Paste) {
            PutTextOnClipboard(Caption(IDS_DETAIL_STRUCT));
            m_pGrid->Select(1, PINFO_COL_DETAIL);
            Key(Qt::Key_V, Qt::ControlModifier);
        } else {
            CMessageRecorder messages;
            messages.m_arrAnswers = {IDYES};
            Edit(1, PINFO_COL_DETAIL, Caption(IDS_DETAIL_STRUCT));
        }
        ASSERT_EQ(m_pGrid->TextMatrix(1, PINFO_COL_DETAIL), Caption(IDS_DETAIL_STRUCT));
        ASSERT_EQ(m_pGrid->TextMatrix(1, PINFO_COL_DATATYPE), QStringLiteral("STRUCT"));
        if (GetParam().bOtherRowCommand) {
            m_pGrid->Select(2, 5);
            Key(Qt::Key_Delete);
            ASSERT_TRUE(m_pGrid->TextMatrix(2, 5).isEmpty());
        }
    }
    int Steps() const { return GetParam().bOtherRowCommand ? 2 : 1; }
    void Undo()
    {
        for (int k = 0; k < Steps(); ++k)
            Key(Qt::Key_Z, Qt::ControlModifier);
    }
    void Redo()
    {
        for (int k = 0; k < Steps(); ++k)
            Key(Qt::Key_Y, Qt::ControlModifier);
    }
    void FillRow2()
    {
        Edit(2, 1, QStringLiteral("2"));
        Edit(2, 2, QStringLiteral("WORD"));
        Edit(2, 5, QStringLiteral("note"));
    }
    void ExpectStructure()
    {
        EXPECT_EQ(m_pGrid->TextMatrix(1, PINFO_COL_DETAIL), Caption(IDS_DETAIL_STRUCT));
        EXPECT_EQ(m_pGrid->TextMatrix(1, PINFO_COL_DATATYPE), QStringLiteral("STRUCT"));
        EXPECT_TRUE(Row(1).pStructDlg);
    }
};

// The empty part's row 1 of plain texts: Undo of the structure gives back
// its data type, and OK reads the row it shows.
TEST_P(ParamDetailKindUndo, TheDataTypeComesBackWithTheRow)
{
    m_pGrid->setFocus();
    Edit(1, 1, QStringLiteral("1"));
    Edit(1, 2, QStringLiteral("INT16"));
    Edit(1, 3, QStringLiteral("C"));
    Edit(1, 4, QStringLiteral("N"));
    FillRow2();
    ASSERT_NO_FATAL_FAILURE(MakeStructure());

    Undo();
    EXPECT_TRUE(m_pGrid->TextMatrix(1, PINFO_COL_DETAIL).trimmed().isEmpty());
    EXPECT_EQ(m_pGrid->TextMatrix(1, PINFO_COL_DATATYPE), QStringLiteral("INT16"));
    for (const auto& [col, text] : {std::pair{1, "1"}, {3, "C"}, {4, "N"}})
        EXPECT_EQ(m_pGrid->TextMatrix(1, col), QString::fromLatin1(text)) << col;
    EXPECT_EQ(m_pGrid->TextMatrix(2, 5), QStringLiteral("note"));

    Redo();
    ExpectStructure();
    Undo();
    EXPECT_EQ(m_pGrid->TextMatrix(1, PINFO_COL_DATATYPE), QStringLiteral("INT16"));

    // The row's record is the row the grid shows.
    m_pDialog->ReadRowsFromGrid();
    EXPECT_EQ(Row(1).strDataType, QStringLiteral("INT16"));
    EXPECT_EQ(Row(1).strName, QStringLiteral("N"));
    EXPECT_EQ(Row(1).nStructFlag, 0);
}

// A row of UINT16 with an enumeration: Undo gives back the type and the
// entries, Redo the structure.
TEST_P(ParamDetailKindUndo, AnEnumerationComesBackWithItsDataType)
{
    m_pGrid->setFocus();
    Edit(1, 1, QStringLiteral("1"));
    Edit(1, 2, QStringLiteral("UINT16"));
    Edit(1, 4, QStringLiteral("mode"));
    Edit(1, PINFO_COL_DETAIL, Caption(IDS_DETAIL_ENUM));
    ASSERT_TRUE(Row(1).pEnumDlg);
    Row(1).pEnumDlg->m_arrEntries = kEntries;
    FillRow2();
    ASSERT_NO_FATAL_FAILURE(MakeStructure());

    Undo();
    EXPECT_EQ(m_pGrid->TextMatrix(1, PINFO_COL_DETAIL), Caption(IDS_DETAIL_ENUM));
    EXPECT_EQ(m_pGrid->TextMatrix(1, PINFO_COL_DATATYPE), QStringLiteral("UINT16"));
    ASSERT_TRUE(Row(1).pEnumDlg);
    EXPECT_EQ(Row(1).pEnumDlg->m_arrEntries.size(), kEntries.size());

    Redo();
    ExpectStructure();
    Undo();
    EXPECT_EQ(m_pGrid->TextMatrix(1, PINFO_COL_DATATYPE), QStringLiteral("UINT16"));
    ASSERT_TRUE(Row(1).pEnumDlg);
    EXPECT_EQ(Row(1).pEnumDlg->m_arrEntries.size(), kEntries.size());
}

INSTANTIATE_TEST_SUITE_P(Changes, ParamDetailKindUndo, ::testing::ValuesIn(kCases), CaseName);

// ---- details the user gives up --------------------------------------------------

// How the user gives up a row's enumeration: the detail cell's list set to
// none, or Delete on the detail cell alone, each confirmed.
enum class EGiveUp { List, DeleteCell };

struct ST_GIVE_UP_CASE {
    const char* name;
    EGiveUp way;
};

const ST_GIVE_UP_CASE kGiveUps[] = {{"List", EGiveUp::List}, {"DeleteCell", EGiveUp::DeleteCell}};

std::string GiveUpName(const ::testing::TestParamInfo<ST_GIVE_UP_CASE>& info)
{
    return info.param.name;
}

class ParamDetailGivenUp : public CParamDialogTest, public ::testing::WithParamInterface<ST_GIVE_UP_CASE>
{
protected:
    _ST_PARAM_INFO& Row(int nRow) { return m_pDialog->m_rows.m_arrRows[nRow - 1]; }
};

// An enumeration given up is gone: choosing an enumeration again starts
// empty, and Undo of the giving up brings the entries back.
TEST_P(ParamDetailGivenUp, AnEnumerationGivenUpStartsEmptyAgain)
{
    m_pGrid->setFocus();
    Edit(1, 1, QStringLiteral("1"));
    Edit(1, 2, QStringLiteral("UINT16"));
    Edit(1, PINFO_COL_DETAIL, Caption(IDS_DETAIL_ENUM));
    ASSERT_TRUE(Row(1).pEnumDlg);
    Row(1).pEnumDlg->m_arrEntries = kEntries;
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        if (GetParam().way == EGiveUp::List) {
            Edit(1, PINFO_COL_DETAIL, QStringLiteral(" "));
        } else {
            m_pGrid->Select(1, PINFO_COL_DETAIL);
            Key(Qt::Key_Delete);
        }
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
    }
    ASSERT_TRUE(m_pGrid->TextMatrix(1, PINFO_COL_DETAIL).trimmed().isEmpty());
    EXPECT_EQ(Row(1).nEnumFlag, 0);

    Edit(1, PINFO_COL_DETAIL, Caption(IDS_DETAIL_ENUM));
    ASSERT_TRUE(Row(1).pEnumDlg);
    EXPECT_TRUE(Row(1).pEnumDlg->m_arrEntries.isEmpty());

    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->TextMatrix(1, PINFO_COL_DETAIL), Caption(IDS_DETAIL_ENUM));
    ASSERT_TRUE(Row(1).pEnumDlg);
    EXPECT_EQ(Row(1).pEnumDlg->m_arrEntries.size(), kEntries.size());
}

INSTANTIATE_TEST_SUITE_P(Ways, ParamDetailGivenUp, ::testing::ValuesIn(kGiveUps), GiveUpName);

// ---- the structure grid -----------------------------------------------------------

// The structure window on m_set, its grid with the keyboard focus.
class CStructWindowTest : public CParamDialogTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CParamDialogTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
    }
    void OpenWindow()
    {
        ASSERT_NO_FATAL_FAILURE(ShowStructWindow(m_set, m_pWindow, m_pMembers));
    }
    void TearDown() override
    {
        m_pWindow.reset();
        CParamDialogTest::TearDown();
    }

    void MemberKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        GridKey(m_pMembers, key, modifiers);
    }
    void EditMember(int nRow, int nCol, const QString& text)
    {
        bool bCancel = false;
        m_pWindow->OnBeforeEditGrid(nRow, nCol, &bCancel);
        ASSERT_FALSE(bCancel) << nRow << "," << nCol;
        m_pMembers->setTextMatrix(nRow, nCol, text);
        m_pWindow->OnAfterEditGrid(nRow, nCol);
    }
    _ST_STRUCT_INFO& Member(int nRow) { return m_set.m_arrMembers[nRow - 1]; }

    DialogStructSet m_set;
    std::unique_ptr<DialogStructSetWindow> m_pWindow;
    CGrid* m_pMembers = nullptr;
};

class StructDetailKindUndo : public CStructWindowTest, public ::testing::WithParamInterface<ST_KIND_CASE>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CParamDialogTest::SetUp());
        // Members 2 and 3 as read from a profile; member 3 has a range.
        m_set.m_arrMembers.resize(3);
        _ST_STRUCT_INFO& flag = m_set.m_arrMembers[1];
        flag.strName = QStringLiteral("flag");
        flag.strDataType = QStringLiteral("BOOL");
        flag.strOffset = QStringLiteral("1.0");
        flag.strComment = QStringLiteral("note");
        _ST_STRUCT_INFO& level = m_set.m_arrMembers[2];
        level.strName = QStringLiteral("level");
        level.strDataType = QStringLiteral("UINT16");
        level.strOffset = QStringLiteral("2.0");
        level.nRangeFlag = 1;
        level.pRangeDlg = std::make_unique<DialogRangeSet>(&m_set, 2);
        level.pRangeDlg->SetLowerBound(QStringLiteral("0"));
        level.pRangeDlg->SetUpperBound(QStringLiteral("10"));
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
    }

    void ChangeKind(const QString& caption, int nRow = 1)
    {
        if (GetParam().change == EChange::Paste) {
            PutTextOnClipboard(caption);
            m_pMembers->Select(nRow, STRUCT_COL_DETAIL);
            MemberKey(Qt::Key_V, Qt::ControlModifier);
        } else {
            CMessageRecorder messages;
            messages.m_arrAnswers = {IDYES};
            EditMember(nRow, STRUCT_COL_DETAIL, caption);
        }
        ASSERT_EQ(m_pMembers->TextMatrix(nRow, STRUCT_COL_DETAIL), caption);
        if (GetParam().bOtherRowCommand) {
            m_pMembers->Select(2, STRUCT_COL_COMMENT);
            MemberKey(Qt::Key_Delete);
            ASSERT_TRUE(m_pMembers->TextMatrix(2, STRUCT_COL_COMMENT).isEmpty());
        }
    }
    int Steps() const { return GetParam().bOtherRowCommand ? 2 : 1; }
    void Undo()
    {
        for (int k = 0; k < Steps(); ++k)
            MemberKey(Qt::Key_Z, Qt::ControlModifier);
    }
    void Redo()
    {
        for (int k = 0; k < Steps(); ++k)
            MemberKey(Qt::Key_Y, Qt::ControlModifier);
    }
    void FillMembers()
    {
        EditMember(1, STRUCT_COL_NAME, QStringLiteral("mode"));
        EditMember(1, STRUCT_COL_DATATYPE, QStringLiteral("UINT16"));
        EditMember(1, STRUCT_COL_OFFSET, QStringLiteral("0.0"));
        EditMember(2, STRUCT_COL_NAME, QStringLiteral("flag"));
        EditMember(2, STRUCT_COL_DATATYPE, QStringLiteral("BOOL"));
        EditMember(2, STRUCT_COL_OFFSET, QStringLiteral("1.0"));
        EditMember(2, STRUCT_COL_COMMENT, QStringLiteral("note"));
    }
    // OK takes the rows as they show: member 1 with its type and, when it
    // shows one, its enumeration with the entries.
    void ExpectOkKeepsMember(bool bEnum)
    {
        CMessageRecorder messages;
        m_pWindow->OnOKButton();
        ASSERT_TRUE(messages.m_arrMessages.isEmpty()) << messages.m_arrMessages.first().text.toStdString();
        const _ST_STRUCT_INFO& member = Member(1);
        EXPECT_EQ(member.strName, QStringLiteral("mode"));
        EXPECT_EQ(member.strDataType, QStringLiteral("UINT16"));
        EXPECT_EQ(member.nRangeFlag, 0);
        EXPECT_EQ(member.nEnumFlag, bEnum ? 1 : 0);
        if (bEnum) {
            ASSERT_TRUE(member.pEnumDlg);
            EXPECT_EQ(member.pEnumDlg->m_arrEntries.size(), kEntries.size());
        }
    }

};

// A member of UINT16 with an enumeration becomes a range: Undo gives back
// the member with its entries, Redo the range.
TEST_P(StructDetailKindUndo, AnEnumerationComesBackWithItsMember)
{
    FillMembers();
    EditMember(1, STRUCT_COL_DETAIL, Caption(IDS_MEMBER_DETAIL_ENUM));
    ASSERT_TRUE(Member(1).pEnumDlg);
    Member(1).pEnumDlg->m_arrEntries = kEntries;
    ASSERT_NO_FATAL_FAILURE(ChangeKind(Caption(IDS_MEMBER_DETAIL_RANGE)));

    Undo();
    EXPECT_EQ(m_pMembers->TextMatrix(1, STRUCT_COL_DETAIL), Caption(IDS_MEMBER_DETAIL_ENUM));
    EXPECT_EQ(m_pMembers->TextMatrix(1, STRUCT_COL_DATATYPE), QStringLiteral("UINT16"));
    EXPECT_EQ(m_pMembers->TextMatrix(2, STRUCT_COL_COMMENT), QStringLiteral("note"));
    ASSERT_TRUE(Member(1).pEnumDlg);
    EXPECT_EQ(Member(1).pEnumDlg->m_arrEntries.size(), kEntries.size());

    Redo();
    EXPECT_EQ(m_pMembers->TextMatrix(1, STRUCT_COL_DETAIL), Caption(IDS_MEMBER_DETAIL_RANGE));
    EXPECT_TRUE(Member(1).pRangeDlg);
    Undo();
    EXPECT_EQ(m_pMembers->TextMatrix(1, STRUCT_COL_DATATYPE), QStringLiteral("UINT16"));
    ASSERT_TRUE(Member(1).pEnumDlg);
    EXPECT_EQ(Member(1).pEnumDlg->m_arrEntries.size(), kEntries.size());
    ExpectOkKeepsMember(true);
}

// A plain member gets an enumeration and loses it again by Undo.
TEST_P(StructDetailKindUndo, APlainMemberComesBackAsItWas)
{
    FillMembers();
    ASSERT_NO_FATAL_FAILURE(ChangeKind(Caption(IDS_MEMBER_DETAIL_ENUM)));

    Undo();
    EXPECT_TRUE(m_pMembers->TextMatrix(1, STRUCT_COL_DETAIL).trimmed().isEmpty());
    EXPECT_EQ(m_pMembers->TextMatrix(1, STRUCT_COL_DATATYPE), QStringLiteral("UINT16"));
    Redo();
    EXPECT_EQ(m_pMembers->TextMatrix(1, STRUCT_COL_DETAIL), Caption(IDS_MEMBER_DETAIL_ENUM));
    EXPECT_EQ(m_pMembers->TextMatrix(1, STRUCT_COL_DATATYPE), QStringLiteral("UINT16"));
    Undo();
    EXPECT_TRUE(m_pMembers->TextMatrix(1, STRUCT_COL_DETAIL).trimmed().isEmpty());
    ExpectOkKeepsMember(false);
}

// A member's range taken back by Undo is the range the window opened
// with: a Cancel with nothing left to undo keeps its bounds.
TEST_P(StructDetailKindUndo, ARangeTakenBackKeepsItsBoundsThroughCancel)
{
    ASSERT_NO_FATAL_FAILURE(ChangeKind(Caption(IDS_MEMBER_DETAIL_ENUM), 3));
    Undo();
    EXPECT_EQ(m_pMembers->TextMatrix(3, STRUCT_COL_DETAIL), Caption(IDS_MEMBER_DETAIL_RANGE));
    ASSERT_EQ(m_pWindow->m_nCommandCount, 0);

    CMessageRecorder messages;
    MemberKey(Qt::Key_Escape);
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    EXPECT_FALSE(m_pWindow->isVisible());
    const _ST_STRUCT_INFO& level = m_set.m_arrMembers[2];
    EXPECT_EQ(level.nRangeFlag, 1);
    ASSERT_TRUE(level.pRangeDlg);
    EXPECT_EQ(level.pRangeDlg->GetLowerBound(), QStringLiteral("0"));
    EXPECT_EQ(level.pRangeDlg->GetUpperBound(), QStringLiteral("10"));
}

INSTANTIATE_TEST_SUITE_P(Changes, StructDetailKindUndo, ::testing::ValuesIn(kCases), CaseName);

// The same in the structure grid, with the multi-cell clear besides.
class StructDetailGivenUp : public CStructWindowTest, public ::testing::WithParamInterface<ST_GIVE_UP_CASE>
{
};

TEST_P(StructDetailGivenUp, AnEnumerationGivenUpStartsEmptyAgain)
{
    EditMember(1, STRUCT_COL_NAME, QStringLiteral("mode"));
    EditMember(1, STRUCT_COL_DATATYPE, QStringLiteral("UINT16"));
    EditMember(1, STRUCT_COL_DETAIL, Caption(IDS_MEMBER_DETAIL_ENUM));
    ASSERT_TRUE(Member(1).pEnumDlg);
    Member(1).pEnumDlg->m_arrEntries = kEntries;
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        if (GetParam().way == EGiveUp::List) {
            EditMember(1, STRUCT_COL_DETAIL, QStringLiteral(" "));
        } else {
            m_pMembers->Select(1, STRUCT_COL_DETAIL);
            MemberKey(Qt::Key_Delete);
        }
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
    }
    ASSERT_TRUE(m_pMembers->TextMatrix(1, STRUCT_COL_DETAIL).trimmed().isEmpty());

    EditMember(1, STRUCT_COL_DETAIL, Caption(IDS_MEMBER_DETAIL_ENUM));
    ASSERT_TRUE(Member(1).pEnumDlg);
    EXPECT_TRUE(Member(1).pEnumDlg->m_arrEntries.isEmpty());

    MemberKey(Qt::Key_Z, Qt::ControlModifier);
    MemberKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pMembers->TextMatrix(1, STRUCT_COL_DETAIL), Caption(IDS_MEMBER_DETAIL_ENUM));
    ASSERT_TRUE(Member(1).pEnumDlg);
    EXPECT_EQ(Member(1).pEnumDlg->m_arrEntries.size(), kEntries.size());
}

INSTANTIATE_TEST_SUITE_P(Ways, StructDetailGivenUp, ::testing::ValuesIn(kGiveUps), GiveUpName);

class StructDetailGivenUpBlock : public CStructWindowTest
{
};

// A block cleared with Delete over a member's detail cell takes the
// enumeration away and Undo brings it back with its entries.
TEST_F(StructDetailGivenUpBlock, ABlockClearTakesTheEnumerationAndUndoGivesItBack)
{
    EditMember(1, STRUCT_COL_NAME, QStringLiteral("mode"));
    EditMember(1, STRUCT_COL_DATATYPE, QStringLiteral("UINT16"));
    EditMember(1, STRUCT_COL_DETAIL, Caption(IDS_MEMBER_DETAIL_ENUM));
    ASSERT_TRUE(Member(1).pEnumDlg);
    Member(1).pEnumDlg->m_arrEntries = kEntries;
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        m_pMembers->Select(1, STRUCT_COL_DEFAULT, 1, STRUCT_COL_DETAIL);
        MemberKey(Qt::Key_Delete);
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
    }
    ASSERT_TRUE(m_pMembers->TextMatrix(1, STRUCT_COL_DETAIL).trimmed().isEmpty());
    EditMember(1, STRUCT_COL_DETAIL, Caption(IDS_MEMBER_DETAIL_ENUM));
    ASSERT_TRUE(Member(1).pEnumDlg);
    EXPECT_TRUE(Member(1).pEnumDlg->m_arrEntries.isEmpty());

    MemberKey(Qt::Key_Z, Qt::ControlModifier);
    MemberKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pMembers->TextMatrix(1, STRUCT_COL_DETAIL), Caption(IDS_MEMBER_DETAIL_ENUM));
    ASSERT_TRUE(Member(1).pEnumDlg);
    EXPECT_EQ(Member(1).pEnumDlg->m_arrEntries.size(), kEntries.size());
}

}  // namespace kind_undo

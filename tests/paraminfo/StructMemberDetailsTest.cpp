// A member's range and enumeration read after a change made elsewhere: the
// member's own window confirmed or cancelled, the structure window's OK,
// Cancel and Undo, the member's row copied and pasted. Each path is checked
// where the details are read: the member's window opened again, and the
// parts the generation makes of the structure.

#include "paraminfo/DialogStructSet.h"

#include "ParamDialogTestSupport.h"
#include "editor/CommandManager.h"
#include "paraminfo/DialogEnumSet.h"
#include "paraminfo/DialogRangeSet.h"
#include "platform/Grid.h"
#include "platform/Message.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace param_test;

// Named: the test sources of the program are built as one unit.
namespace member_details {

QString Caption(unsigned id)
{
    return ParamInfoText(id);
}

// What the generation makes of member nMember (from 0) of a structure
// parameter whose members are a copy of the set's.
struct ST_GENERATED {
    QString strRange;
    QStringList arrEntryNames;
};

ST_GENERATED Generate(const DialogStructSet& set, int nMember)
{
    CParamProfile profile;
    CParamRowSet rows;
    rows.m_arrCommIfSections = {profile.pCommIf};
    rows.m_arrBlockSections = {profile.pBlock};
    _ST_PARAM_INFO row;
    row.strAddress = QStringLiteral("100");
    row.strDataType = QStringLiteral("STRUCT");
    row.strCategory = QStringLiteral("S");
    row.strName = QStringLiteral("st");
    row.nStructFlag = 1;
    row.pStructDlg = std::make_unique<DialogStructSet>(set);
    rows.m_arrRows.append(std::move(row));
    rows.RebuildGroups();
    CParamGenerator(rows, TestFrame()).WriteParamData();

    ST_GENERATED generated;
    const QString member = QStringLiteral("%1").arg(nMember + 1, 2, 10, QLatin1Char('0'));
    CMSF_Profile_PartInfo* pBlockData = profile.pBlock->FindPart(QStringLiteral("PInfo_Block_Data"));
    CMSF_Profile_ElemInfo* pElem = pBlockData ? pBlockData->FindElem(QStringLiteral("PInfo_St_P01_") + member) : nullptr;
    CMSF_Profile_ItemInfo* pRange = pElem ? pElem->FindItem(ITEMTYPE_RANGE, 0) : nullptr;
    if (pRange)
        generated.strRange = pRange->GetValueText();
    if (CMSF_Profile_PartInfo* pEnum = profile.pBlock->FindPart(QStringLiteral("PInfo_Enum_St_P01_") + member)) {
        CMSF_Profile_ElemArray elems;
        pEnum->GetElems(elems);
        for (CMSF_Profile_ElemInfo* pEntry : elems) {
            CMSF_Profile_ItemInfo* pName = pEntry->FindItem(ITEMTYPE_NAME, 0);
            generated.arrEntryNames << (pName ? pName->GetValueText() : QString());
        }
    }
    return generated;
}

// Member 1 "mode" with the enumeration 0 Off, 1 On; member 2 "level" with
// the range 0 to 10, as read from a profile; member 3 plain.
class MemberDetails : public CProgramTextsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CProgramTextsTest::SetUp());
        QGuiApplication::clipboard()->clear();
        m_set.m_arrMembers.resize(3);
        const char* const names[] = {"mode", "level", "spare"};
        for (int i = 0; i < 3; ++i) {
            m_set.SetMemberName(i, QString::fromLatin1(names[i]));
            m_set.SetMemberDataType(i, QStringLiteral("UINT16"));
            m_set.SetMemberOffset(i, QStringLiteral("%1.0").arg(i));
        }
        m_set.m_arrMembers[0].nEnumFlag = 1;
        m_set.CreateMemberEnumDialog(0);
        m_set.m_arrMembers[0].pEnumDlg->m_arrEntries = {{QStringLiteral("0"), QStringLiteral("Off")},
                                                        {QStringLiteral("1"), QStringLiteral("On")}};
        m_set.m_arrMembers[1].nRangeFlag = 1;
        m_set.EnsureMemberRangeDialog(1);
        m_set.SetMemberRangeLower(1, QStringLiteral("0"));
        m_set.SetMemberRangeUpper(1, QStringLiteral("10"));
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
    }
    void TearDown() override
    {
        m_pWindow.reset();
        QGuiApplication::clipboard()->clear();
        CProgramTextsTest::TearDown();
    }

    void OpenWindow()
    {
        ASSERT_NO_FATAL_FAILURE(ShowStructWindow(m_set, m_pWindow, m_pMembers));
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* pInput = m_pMembers->IsEditing() ? QApplication::focusWidget() : m_pMembers->focusProxy();
        QTest::keyClick(pInput ? pInput : m_pMembers, key, modifiers);
    }
    // The user's edit of one cell of a grid, as the grid reports it.
    template <class TWindow>
    static void EditCell(TWindow& window, int nRow, int nCol, const QString& text,
                         void (TWindow::*before)(int, int, bool*), void (TWindow::*after)(int, int))
    {
        bool bCancel = false;
        (window.*before)(nRow, nCol, &bCancel);
        ASSERT_FALSE(bCancel) << nRow << "," << nCol;
        window.GetGrid()->setTextMatrix(nRow, nCol, text);
        (window.*after)(nRow, nCol);
    }
    void Click(int nRow, int nCol)
    {
        const QPoint point = m_pMembers->CellRect(nRow, nCol).center();
        QWidget* pTarget = m_pMembers->childAt(point);
        ASSERT_NE(pTarget, nullptr);
        QTest::mouseClick(pTarget, Qt::LeftButton, Qt::NoModifier, pTarget->mapFrom(m_pMembers, point));
    }
    // The user clicks into the row's name, then edits the cell.
    void EditMember(int nRow, int nCol, const QString& text)
    {
        ASSERT_NO_FATAL_FAILURE(Click(nRow, STRUCT_COL_NAME));
        EditCell(*m_pWindow, nRow, nCol, text, &DialogStructSetWindow::OnBeforeEditGrid,
                 &DialogStructSetWindow::OnAfterEditGrid);
    }

    // Member nRow's window, opened by Enter on its button cell; fnInside
    // works in it and closes it.
    template <class TWindow>
    void InMemberWindow(int nRow, const std::function<void(TWindow&)>& fnInside)
    {
        bool bSeen = false;
        QTimer::singleShot(0, [&]() {
            auto* pWindow = qobject_cast<TWindow*>(QApplication::activeModalWidget());
            if (!pWindow)
                return;
            bSeen = true;
            fnInside(*pWindow);
        });
        m_pMembers->Select(nRow, STRUCT_COL_BUTTON);
        Key(Qt::Key_Return);
        ASSERT_TRUE(bSeen);
        // The keys go to the structure window again, as after a click into it.
        m_pWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pWindow.get()));
        m_pMembers->setFocus();
    }
    // What member nRow's range window shows, closed again with Cancel.
    QStringList ShownBounds(int nRow)
    {
        QStringList shown;
        InMemberWindow<DialogRangeSetWindow>(nRow, [&](DialogRangeSetWindow& range) {
            shown << range.GetGrid()->TextMatrix(1, 1) << range.GetGrid()->TextMatrix(1, 2);
            range.GetCancelButton()->click();
        });
        return shown;
    }
    QStringList ShownEntryNames(int nRow)
    {
        QStringList shown;
        InMemberWindow<DialogEnumSetWindow>(nRow, [&](DialogEnumSetWindow& enumSet) {
            for (int r = 1; r < enumSet.GetGrid()->Rows(); ++r)
                shown << enumSet.GetGrid()->TextMatrix(r, 2);
            enumSet.GetCancelButton()->click();
        });
        return shown;
    }
    void CloseStructure(bool bOk)
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        if (bOk)
            m_pWindow->GetOkButton()->click();
        else
            m_pWindow->GetCancelButton()->click();
        ASSERT_FALSE(m_pWindow->isVisible());
        for (const auto& message : messages.m_arrMessages)
            ASSERT_EQ(message.id, 63200u) << message.text.toStdString();
    }

    DialogStructSet m_set;
    std::unique_ptr<DialogStructSetWindow> m_pWindow;
    CGrid* m_pMembers = nullptr;
};

// ---- a member's range ---------------------------------------------------------------

struct ST_RANGE_CASE {
    const char* name;
    bool bRangeOk;      // the range window's way out after 2 and 20 were typed
    bool bKindUndone;   // then the member's range dropped and taken back by Undo
    bool bStructureOk;  // the structure window's way out
    const char* lower;  // the bounds every reader then finds
    const char* upper;
};

const ST_RANGE_CASE kRangeCases[] = {
    {"RangeOkStructureOk", true, false, true, "2", "20"},
    {"RangeOkStructureCancel", true, false, false, "0", "10"},
    {"RangeOkKindUndoneStructureOk", true, true, true, "2", "20"},
    {"RangeOkKindUndoneStructureCancel", true, true, false, "0", "10"},
    {"RangeCancelStructureOk", false, false, true, "0", "10"},
};

class MemberRange : public MemberDetails, public ::testing::WithParamInterface<ST_RANGE_CASE>
{
};

TEST_P(MemberRange, EveryReaderFindsTheBoundsTheLastWayOutLeft)
{
    const ST_RANGE_CASE& c = GetParam();
    InMemberWindow<DialogRangeSetWindow>(2, [&](DialogRangeSetWindow& range) {
        EditCell(range, 1, 1, QStringLiteral("2"), &DialogRangeSetWindow::BeforeEdit, &DialogRangeSetWindow::AfterEdit);
        EditCell(range, 1, 2, QStringLiteral("20"), &DialogRangeSetWindow::BeforeEdit,
                 &DialogRangeSetWindow::AfterEdit);
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        if (c.bRangeOk)
            range.GetOkButton()->click();
        else
            range.GetCancelButton()->click();
    });
    const QStringList edited = c.bRangeOk ? QStringList{"2", "20"} : QStringList{"0", "10"};
    EXPECT_EQ(ShownBounds(2), edited);

    if (c.bKindUndone) {
        {
            CMessageRecorder messages;
            messages.m_arrAnswers = {IDYES};
            EditMember(2, STRUCT_COL_DETAIL, Caption(IDS_MEMBER_DETAIL_ENUM));
            ASSERT_EQ(messages.m_arrMessages.size(), 1);
        }
        EXPECT_EQ(m_set.m_arrMembers[1].pRangeDlg, nullptr);
        Key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(m_pMembers->TextMatrix(2, STRUCT_COL_DETAIL), Caption(IDS_MEMBER_DETAIL_RANGE));
        EXPECT_EQ(ShownBounds(2), edited);
    }

    ASSERT_NO_FATAL_FAILURE(CloseStructure(c.bStructureOk));
    const _ST_STRUCT_INFO& level = m_set.m_arrMembers[1];
    EXPECT_EQ(level.nRangeFlag, 1);
    ASSERT_TRUE(level.pRangeDlg);
    EXPECT_EQ(level.pRangeDlg->GetLowerBound(), QString::fromLatin1(c.lower));
    EXPECT_EQ(level.pRangeDlg->GetUpperBound(), QString::fromLatin1(c.upper));
    EXPECT_EQ(m_set.GetMemberRangeLower(1), QString::fromLatin1(c.lower));
    EXPECT_EQ(m_set.GetMemberRangeUpper(1), QString::fromLatin1(c.upper));
    EXPECT_EQ(Generate(m_set, 1).strRange, QStringLiteral("[%1,%2]").arg(c.lower, c.upper));

    // The structure opened again shows the same range.
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    EXPECT_EQ(ShownBounds(2), (QStringList{c.lower, c.upper}));
    ASSERT_NO_FATAL_FAILURE(CloseStructure(false));
    EXPECT_EQ(Generate(m_set, 1).strRange, QStringLiteral("[%1,%2]").arg(c.lower, c.upper));
}

INSTANTIATE_TEST_SUITE_P(Ways, MemberRange, ::testing::ValuesIn(kRangeCases),
                         [](const ::testing::TestParamInfo<ST_RANGE_CASE>& info) { return info.param.name; });

// ---- a member's enumeration ---------------------------------------------------------

class MemberEnumeration : public MemberDetails
{
protected:
    // Member 1's entry 1 renamed in its window, confirmed, then member 1's
    // row copied over member 3's.
    void EditThenCopyOverMemberThree()
    {
        InMemberWindow<DialogEnumSetWindow>(1, [&](DialogEnumSetWindow& enumSet) {
            EditCell(enumSet, 2, 2, QStringLiteral("Run"), &DialogEnumSetWindow::BeforeEdit,
                     &DialogEnumSetWindow::AfterEdit);
            enumSet.GetOkButton()->click();
        });
        m_pMembers->Select(1, 1, 1, STRUCT_COL_BUTTON);
        Key(Qt::Key_C, Qt::ControlModifier);
        m_pMembers->Select(3, 1);
        Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(m_pMembers->TextMatrix(3, STRUCT_COL_DETAIL), Caption(IDS_MEMBER_DETAIL_ENUM));
    }
};

const QStringList kEdited = {QStringLiteral("Off"), QStringLiteral("Run")};
const QStringList kOpening = {QStringLiteral("Off"), QStringLiteral("On")};

// The pasted row carries the entries as edited; Undo takes them back from
// member 3 alone, Redo gives them again, and OK keeps them on both members.
TEST_F(MemberEnumeration, APastedRowCarriesTheEditedEntriesThroughUndoAndOk)
{
    ASSERT_NO_FATAL_FAILURE(EditThenCopyOverMemberThree());
    ASSERT_TRUE(m_set.m_arrMembers[2].pEnumDlg);
    EXPECT_NE(m_set.m_arrMembers[2].pEnumDlg, m_set.m_arrMembers[0].pEnumDlg);
    EXPECT_EQ(ShownEntryNames(3), kEdited);

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pMembers->TextMatrix(3, STRUCT_COL_NAME), QStringLiteral("spare"));
    EXPECT_NE(m_pMembers->TextMatrix(3, STRUCT_COL_DETAIL), Caption(IDS_MEMBER_DETAIL_ENUM));
    EXPECT_EQ(ShownEntryNames(1), kEdited);
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(m_pMembers->TextMatrix(3, STRUCT_COL_DETAIL), Caption(IDS_MEMBER_DETAIL_ENUM));
    EXPECT_EQ(ShownEntryNames(3), kEdited);

    // Member 3 at a place and name of its own, so that OK accepts it.
    EditMember(3, STRUCT_COL_NAME, QStringLiteral("copy"));
    EditMember(3, STRUCT_COL_OFFSET, QStringLiteral("2.0"));
    ASSERT_NO_FATAL_FAILURE(CloseStructure(true));
    EXPECT_EQ(Generate(m_set, 0).arrEntryNames, kEdited);
    EXPECT_EQ(Generate(m_set, 2).arrEntryNames, kEdited);
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    EXPECT_EQ(ShownEntryNames(3), kEdited);
}

// Cancel after the paste gives both members what they had at opening.
TEST_F(MemberEnumeration, CancelAfterThePasteGivesTheOpeningEntriesBack)
{
    ASSERT_NO_FATAL_FAILURE(EditThenCopyOverMemberThree());
    ASSERT_NO_FATAL_FAILURE(CloseStructure(false));
    EXPECT_EQ(m_set.m_arrMembers[2].nEnumFlag, 0);
    EXPECT_EQ(m_set.m_arrMembers[2].pEnumDlg, nullptr);
    EXPECT_EQ(Generate(m_set, 0).arrEntryNames, kOpening);
    EXPECT_TRUE(Generate(m_set, 2).arrEntryNames.isEmpty());
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    EXPECT_EQ(ShownEntryNames(1), kOpening);
}

// While the window is open a member is what its grid row shows: the
// structure's getters (a range given in the grid included), a row the
// commands take and OK read it alike, a blank type as the list's blank
// entry.
TEST_F(MemberDetails, WhileTheWindowIsOpenAMemberIsWhatItsRowShows)
{
    CMessageRecorder messages;
    messages.m_arrAnswers = {IDYES};
    ASSERT_NO_FATAL_FAILURE(EditMember(1, STRUCT_COL_DETAIL, Caption(IDS_MEMBER_DETAIL_RANGE)));
    ASSERT_TRUE(m_set.m_arrMembers[0].pRangeDlg);
    m_set.m_arrMembers[0].pRangeDlg->SetLowerBound(QStringLiteral("1"));
    m_set.m_arrMembers[0].pRangeDlg->SetUpperBound(QStringLiteral("4"));
    ASSERT_NO_FATAL_FAILURE(EditMember(1, STRUCT_COL_NAME, QStringLiteral("speed")));
    EXPECT_EQ(m_set.GetMemberName(0), QStringLiteral("speed"));
    EXPECT_EQ(m_set.GetMemberRangeLower(0), QStringLiteral("1"));
    EXPECT_EQ(m_set.GetMemberRangeUpper(0), QStringLiteral("4"));

    // Member 3's name, type and offset emptied by a paste of nothing.
    QGuiApplication::clipboard()->setText(QString());
    m_pMembers->Select(3, STRUCT_COL_NAME, 3, STRUCT_COL_OFFSET);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(m_pMembers->TextMatrix(3, STRUCT_COL_DATATYPE), QString());
    EXPECT_EQ(m_pWindow->GetMemberRow(2).strDataType, QStringLiteral(" "));
    EXPECT_EQ(m_set.GetMemberDataType(2), QStringLiteral(" "));

    ASSERT_NO_FATAL_FAILURE(CloseStructure(true));
    m_pWindow.reset();
    EXPECT_EQ(m_set.GetMemberDataType(2), QStringLiteral(" "));
    EXPECT_EQ(m_set.GetMemberName(0), QStringLiteral("speed"));
    EXPECT_EQ(Generate(m_set, 0).strRange, QStringLiteral("[1,4]"));
}

}  // namespace member_details

// The structure dialog driven offscreen: opening, OK and Cancel with what
// they leave in the members, the detail kinds with their question and undo,
// a member's sub-dialog and the history, the row commands, the keys, and the
// parameter dialog's button that opens the window.

#include "paraminfo/DialogStructSet.h"

#include "ParamMenuSupport.h"
#include "ParamTestSupport.h"
#include "editor/Command.h"
#include "editor/CommandManager.h"
#include "paraminfo/DialogEnumSet.h"
#include "paraminfo/DialogVXNETParam.h"
#include "paraminfo/ParamValidation.h"
#include "paraminfo/StructMemberRows.h"
#include "platform/CheckedIndex.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "tests/QtApplicationEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace param_test;

namespace {

// Opens the structure window over a DialogStructSet that a test has filled, changes cells, rows
// and focus the way a user would, ends the window by OK, Cancel or plain destruction, and compares
// the set's members with what the grid showed. Grid row 0 is the header, so grid row r stands for
// m_arrMembers[r - 1]. Edits put commands into the one CommandManager that the main window's
// commands share, and the window's m_nCommandCount tells how many of them are its own. Message
// boxes are caught by a CMessageRecorder, whose answers have to be set before the action that
// asks.
const auto* g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CQtEnvironment("paraminfo_struct_tests"));

// A command of the main window that reports its deletion.
class CMainWindowCommand : public BaseCommand
{
public:
    // pUndone may be left out by a test that does not count undos, and Undo checks for that.
    // pDeleted is required, since the destructor increments it without a check.
    explicit CMainWindowCommand(int* pDeleted, int* pUndone = nullptr) : m_pDeleted(pDeleted), m_pUndone(pUndone) {}
    // The manager owns the command once it is passed to Execute, so this count is how a test
    // learns that the history has let go of it.
    ~CMainWindowCommand() override { ++*m_pDeleted; }
    bool Execute() override { return true; }
    bool Undo() override
    {
        if (m_pUndone)
            ++*m_pUndone;
        return true;
    }

private:
    int* m_pDeleted;
    int* m_pUndone;
};

// The helpers go through the window's own event handlers, so an edit made with Edit passes the
// same veto, question and command steps as one made in the grid. A test that writes with
// setTextMatrix alone goes round those steps on purpose.
class StructDialog : public CProgramTextsTest
{
protected:
    // Returns a reference into m_arrMembers so that a test can add flags and detail objects to the
    // stored member. The next append may move the array, so finish with one member before adding
    // another.
    static _ST_STRUCT_INFO& AddMember(DialogStructSet& set, const char* name, const char* type, const char* offset)
    {
        _ST_STRUCT_INFO member;
        member.strName = QString::fromLatin1(name);
        member.strDataType = QString::fromLatin1(type);
        member.strOffset = QString::fromLatin1(offset);
        set.m_arrMembers.append(member);
        return set.m_arrMembers.last();
    }

    // The set has to outlive the window, which works on it by reference. OnInitDialog runs before
    // show so that the grid is filled when it first appears.
    static std::unique_ptr<DialogStructSetWindow> Open(DialogStructSet& set)
    {
        auto pWindow = std::make_unique<DialogStructSetWindow>(set);
        pWindow->OnInitDialog();
        pWindow->show();
        pWindow->activateWindow();
        // Key and Type send to the focus widget, and a window that is not active has none. EXPECT
        // is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(pWindow.get()));
        pWindow->GetGrid()->setFocus();
        return pWindow;
    }

    // The user's edit of one cell, as the grid reports it.
    static void Edit(DialogStructSetWindow& window, int nRow, int nCol, const QString& text)
    {
        // The order is that of a real edit: ask whether the cell may be edited, write the text,
        // then report it. The last call is where the window reacts, for example with a question, a
        // new detail object or a command. A veto ends this helper but not the calling test.
        bool bCancel = false;
        window.OnBeforeEditGrid(nRow, nCol, &bCancel);
        ASSERT_FALSE(bCancel) << nRow << "," << nCol;
        window.GetGrid()->setTextMatrix(nRow, nCol, text);
        window.OnAfterEditGrid(nRow, nCol);
    }

    static void Key(DialogStructSetWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // During an edit the focus is in the cell's editor, so the key goes there, and otherwise
        // to the grid. The grid also stands in when nothing has the focus.
        QWidget* pInput = QApplication::focusWidget() ? QApplication::focusWidget() : window.GetGrid();
        QTest::keyClick(pInput, key, modifiers);
    }

    // Types the text key by key into whatever has the focus (the grid, then its editor).
    static void Type(const QString& text)
    {
        // The focus widget is looked up again for each character, because the first key opens the
        // editor and the following ones belong to it. There is no fallback here, so the grid needs
        // the focus beforehand.
        for (const QChar ch : text)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }

    // The detail texts come from the string table, as the window compares them in its cells; a
    // literal here would break with a change of wording.
    static QString Range() { return ParamInfoText(IDS_MEMBER_DETAIL_RANGE); }
    static QString Enum() { return ParamInfoText(IDS_MEMBER_DETAIL_ENUM); }
    static QString Text(const DialogStructSetWindow& window, int r, int c) { return window.GetGrid()->TextMatrix(r, c); }

};

// Works on the set alone, with no window open, so the row functions are checked on the stored
// members and not on grid texts.
TEST(StructMemberRows, AccessorsKeepOwnershipStraight)
{
    DialogStructSet set;
    set.m_arrMembers.append(_ST_STRUCT_INFO());
    set.m_arrMembers.append(_ST_STRUCT_INFO());
    // A reset row is not a default one: its data type is a single blank, and it gets fresh range
    // and enumeration objects. The enumeration's m_nOwnerRow is the member's index from 0, not the
    // grid row.
    StructMembers::ResetMemberRow(set, 1);
    EXPECT_EQ(set.m_arrMembers[1].strDataType, QStringLiteral(" "));
    ASSERT_NE(set.m_arrMembers[1].pRangeDlg, nullptr);
    EXPECT_EQ(set.m_arrMembers[1].pEnumDlg->m_nOwnerRow, 1);
    EXPECT_EQ(set.m_arrMembers[1].pEnumDlg->m_pParent, &set);

    // Copies come without objects; a null source adds nothing.
    DialogStructSet copy;
    StructMembers::CopyMemberRows(copy, nullptr);
    EXPECT_TRUE(copy.m_arrMembers.isEmpty());
    StructMembers::CopyMemberRows(copy, &set);
    ASSERT_EQ(copy.m_arrMembers.size(), 2);
    EXPECT_EQ(copy.m_arrMembers[1].pRangeDlg, nullptr);
    EXPECT_EQ(copy.m_arrMembers[1].strDataType, QStringLiteral(" "));

    // An index past the members drops the object; a negative one throws;
    // a replaced row's objects go with it.
    StructMembers::SetMemberEnumSet(set, 2, std::make_unique<DialogEnumSet>(&set, 2));
    // The set has members 0 and 1, so index 2 is one past the end: the call neither throws nor
    // appends a row.
    EXPECT_EQ(set.m_arrMembers.size(), 2);
    EXPECT_THROW(StructMembers::SetMemberRangeSet(set, -1, nullptr), CInvalidArgException);
    auto pEnum = std::make_unique<DialogEnumSet>(&set, 0);
    // The raw pointer is kept because pEnum is null after the move; it proves that the member
    // holds the very object given and not a copy.
    const DialogEnumSet* pGiven = pEnum.get();
    StructMembers::SetMemberEnumSet(set, 0, std::move(pEnum));
    EXPECT_EQ(set.m_arrMembers[0].pEnumDlg.get(), pGiven);
    StructMembers::SetMemberRow(set, 1, _ST_STRUCT_INFO());
    EXPECT_EQ(set.m_arrMembers[1].pRangeDlg, nullptr);
    // Deleting needs an existing row, so with two members index 2 throws. Inserting also accepts
    // the size itself: 2 appends a third member, while 3 would leave a gap and throws.
    EXPECT_THROW(StructMembers::DeleteMemberRow(set, 2), CInvalidArgException);
    EXPECT_THROW(StructMembers::InsertMemberRow(set, 3, _ST_STRUCT_INFO()), CInvalidArgException);
    StructMembers::InsertMemberRow(set, 2, _ST_STRUCT_INFO());
    EXPECT_EQ(set.m_arrMembers.size(), 3);
    StructMembers::DeleteAllMemberEnumSets(set);
    EXPECT_EQ(set.m_arrMembers[0].pEnumDlg, nullptr);
}

TEST_F(StructDialog, EmptyStructureOpensWithSixteenMembersAndRefusesAllEmptyOk)
{
    DialogStructSet set;
    auto pWindow = Open(set);
    // Header plus 16 member rows. The blank members are appended to the set on opening, not just
    // drawn, which is why the set's size is checked as well.
    EXPECT_EQ(pWindow->GetGrid()->Rows(), 17);
    EXPECT_EQ(pWindow->GetGrid()->Cols(), 10);
    EXPECT_EQ(set.m_arrMembers.size(), 16);
    EXPECT_EQ(Text(*pWindow, 0, 8), Text(*pWindow, 0, 9));
    EXPECT_EQ(Text(*pWindow, 16, 0), QStringLiteral("16"));
    EXPECT_EQ(pWindow->windowTitle(), LoadResourceString(IDS_STRUCT_TITLE));

    CMessageRecorder recorder;
    pWindow->OnOKButton();
    // A refused OK gives one message, keeps the window open and leaves the 16 blank members in
    // place, so the user can go on editing.
    ASSERT_EQ(recorder.m_arrMessages.size(), 1);
    EXPECT_EQ(recorder.m_arrMessages[0].text, LoadResourceString(IDS_PCHK_MEMBERS_EMPTY));
    EXPECT_TRUE(pWindow->isVisible());
    EXPECT_EQ(set.m_arrMembers.size(), 16);
}

// A member's row is as tall as the lines its cells draw, from the opening
// on: a comment of two lines shows both; one typed into a row of one line
// grows it, and Undo makes it one line again.
TEST_F(StructDialog, RowsFollowTheLinesOfTheirCells)
{
    DialogStructSet set;
    AddMember(set, "a", "WORD", "0.0").strComment = QStringLiteral("first\r\nsecond");
    AddMember(set, "b", "WORD", "1.0");
    auto pWindow = Open(set);
    CGrid* pGrid = pWindow->GetGrid();
    // Row 2 starts with an empty comment, so its height is the one-line measure that the undo at
    // the end has to restore exactly.
    const int nOneLine = pGrid->RowHeight(2);
    EXPECT_EQ(pGrid->RowHeight(1), pGrid->TextRowHeight(2));
    EXPECT_LT(nOneLine, pGrid->TextRowHeight(2));

    Edit(*pWindow, 2, STRUCT_COL_COMMENT, QStringLiteral("one\r\ntwo\r\nthree"));
    EXPECT_EQ(pGrid->RowHeight(2), pGrid->TextRowHeight(3));
    // Ctrl+Z is sent to the focus widget, and it has to be the grid for the window to take it as
    // its own undo.
    pGrid->setFocus();
    Key(*pWindow, Qt::Key_Z, Qt::ControlModifier);
    // Checks that the undo took the text back before the height is judged; otherwise an undo that
    // never ran would look like a wrong height.
    ASSERT_EQ(Text(*pWindow, 2, STRUCT_COL_COMMENT), QString());
    EXPECT_EQ(pGrid->RowHeight(2), nOneLine);
}

// While the window shows the members their texts are its grid's: a window
// that goes without OK or Cancel (its run ended by the program) hands them
// what it showed, edits included, as the structure outlives it.
TEST_F(StructDialog, AWindowGoneWithoutOkOrCancelLeavesTheMembersWhatItShowed)
{
    DialogStructSet set;
    AddMember(set, "a", "WORD", "0.0");
    AddMember(set, "b", "INT16", "1.0").strComment = QStringLiteral("kept");
    {
        auto pWindow = Open(set);
        Edit(*pWindow, 1, STRUCT_COL_NAME, QStringLiteral("renamed"));
        Edit(*pWindow, 2, STRUCT_COL_OFFSET, QStringLiteral("2.0"));
        // Two calls of Edit make two commands. The count is asserted because the next line
        // discards exactly that many from the shared history.
        ASSERT_EQ(pWindow->m_nCommandCount, 2);
        // The window's commands leave the history before the window is destroyed at the end of the
        // block, so that none of them is left behind for a window that is gone.
        CommandManager::GetInstance()->DiscardRecentCommands(pWindow->m_nCommandCount);
    }
    ASSERT_EQ(set.m_arrMembers.size(), 2);
    EXPECT_EQ(set.m_arrMembers[0].strName, QStringLiteral("renamed"));
    EXPECT_EQ(set.m_arrMembers[0].strDataType, QStringLiteral("WORD"));
    EXPECT_EQ(set.m_arrMembers[0].strOffset, QStringLiteral("0.0"));
    EXPECT_EQ(set.m_arrMembers[1].strName, QStringLiteral("b"));
    EXPECT_EQ(set.m_arrMembers[1].strDataType, QStringLiteral("INT16"));
    EXPECT_EQ(set.m_arrMembers[1].strOffset, QStringLiteral("2.0"));
    EXPECT_EQ(set.m_arrMembers[1].strComment, QStringLiteral("kept"));
    // The grid dies with the window, so a pointer left here would make the set read from a
    // destroyed object.
    EXPECT_EQ(set.m_pShownGrid, nullptr);
}

TEST_F(StructDialog, OkTakesTheGridByTheMemberRules)
{
    DialogStructSet set;
    AddMember(set, "a", "WORD", "0.0");
    _ST_STRUCT_INFO& b = AddMember(set, "b", "INT16", "1.0");
    // The flag marks the range as the kind of detail shown, and the object holds its bounds. Both
    // are needed for a member that opens with a range of 1 to 5.
    b.nRangeFlag = 1;
    b.pRangeDlg = std::make_unique<DialogRangeSet>(&set, 1);
    b.pRangeDlg->SetLowerBound(QStringLiteral("1"));
    b.pRangeDlg->SetUpperBound(QStringLiteral("5"));
    auto pWindow = Open(set);
    // WORD has no increment; INT16 has one, and loses it with WORD.
    EXPECT_EQ(pWindow->GetCellBackColor(1, STRUCT_COL_MIN_INC), 0xC3C3C3u);
    EXPECT_EQ(pWindow->GetCellBackColor(2, STRUCT_COL_MIN_INC), 0xFFFFFFu);
    Edit(*pWindow, 2, STRUCT_COL_DATATYPE, QStringLiteral("WORD"));
    EXPECT_EQ(pWindow->GetCellBackColor(2, STRUCT_COL_MIN_INC), 0xC3C3C3u);
    bool bCancel = false;
    // The grey cell is more than a colour: the window refuses the edit before it starts, so this
    // handler is called directly and not through Edit, which would fail on the veto.
    pWindow->OnBeforeEditGrid(2, STRUCT_COL_MIN_INC, &bCancel);
    EXPECT_TRUE(bCancel);
    Edit(*pWindow, 2, STRUCT_COL_DATATYPE, QStringLiteral("INT16"));
    EXPECT_EQ(pWindow->GetCellBackColor(2, STRUCT_COL_MIN_INC), 0xFFFFFFu);
    CGrid* pGrid = pWindow->GetGrid();
    // setTextMatrix passes by the veto and the after-edit step, so these texts reach OK untouched.
    // OK itself has to drop the increment 10 of the WORD member and turn the blank default into an
    // empty text.
    pGrid->setTextMatrix(1, STRUCT_COL_MIN_INC, QStringLiteral("10"));
    pGrid->setTextMatrix(1, STRUCT_COL_DEFAULT, QStringLiteral(" "));
    // Blanking the detail this way asks no question and leaves the range object alive until OK.
    pGrid->setTextMatrix(2, STRUCT_COL_DETAIL, QStringLiteral(" "));

    CMessageRecorder recorder;
    pWindow->OnOKButton();
    EXPECT_TRUE(recorder.m_arrMessages.isEmpty());
    EXPECT_EQ(pWindow->result(), int(IDOK));
    const _ST_STRUCT_INFO& a = set.m_arrMembers[0];
    EXPECT_TRUE(a.strMinInc.isEmpty());
    EXPECT_TRUE(a.strDefault.isEmpty());
    const _ST_STRUCT_INFO& b2 = set.m_arrMembers[1];
    // OK reads the blank detail, clears the flag and empties the bounds 1 and 5, but keeps the
    // object. That differs from blanking through Edit with Yes, where the object itself goes.
    EXPECT_EQ(b2.nRangeFlag, 0);
    EXPECT_TRUE(set.GetMemberRangeLower(1).isEmpty() && set.GetMemberRangeUpper(1).isEmpty());
    ASSERT_NE(b2.pRangeDlg, nullptr);
    EXPECT_TRUE(b2.pRangeDlg->GetLowerBound().isEmpty() && b2.pRangeDlg->GetUpperBound().isEmpty());
}

// OK keeps an increment of a type that takes none only as the member came
// with it: the profile's text goes back unjudged, while one that a type
// chosen in the window leaves behind goes, as the grey cell shows.
TEST_F(StructDialog, OkKeepsAnIncrementOfATypeWithoutOneOnlyAsTheMemberCame)
{
    // The third case shows that the final type is compared with the one the member came with, not
    // whether it was ever changed: WORD to INT16 and back keeps "1". The second ends as BOOL,
    // which takes no increment either, yet loses it because the type differs.
    const struct {
        const char* what;
        const char* type;
        const char* minInc;
        QStringList newTypes;
        const char* kept;
    } cases[] = {
        {"a WORD member left as it came", "WORD", "1", {}, "1"},
        {"a WORD member made BOOL", "WORD", "1", {"BOOL"}, ""},
        {"a WORD member made INT16 and WORD again", "WORD", "1", {"INT16", "WORD"}, "1"},
        {"an INT16 member made WORD", "INT16", "0.1", {"WORD"}, ""},
        {"an INT16 member left as it came", "INT16", "0.1", {}, "0.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogStructSet set;
        _ST_STRUCT_INFO& member = AddMember(set, "a", c.type, "0.0");
        member.strMinInc = QString::fromLatin1(c.minInc);
        member.strEngUnit = QStringLiteral("mm");
        auto pWindow = Open(set);
        // Each type is a full edit, so the window reacts to the steps in between too, and the last
        // one decides what OK sees.
        for (const QString& type : c.newTypes)
            Edit(*pWindow, 1, STRUCT_COL_DATATYPE, type);
        CMessageRecorder recorder;
        pWindow->OnOKButton();
        EXPECT_TRUE(recorder.m_arrMessages.isEmpty());
        EXPECT_EQ(pWindow->result(), int(IDOK));
        EXPECT_EQ(set.m_arrMembers[0].strMinInc, QString::fromLatin1(c.kept));
    }
}

TEST_F(StructDialog, DroppingARangeAsksAndUndoBringsItBack)
{
    DialogStructSet set;
    _ST_STRUCT_INFO& a = AddMember(set, "a", "INT16", "0.0");
    a.nRangeFlag = 1;
    a.pRangeDlg = std::make_unique<DialogRangeSet>(&set, 0);
    a.pRangeDlg->SetLowerBound(QStringLiteral("1"));
    a.pRangeDlg->SetUpperBound(QStringLiteral("5"));
    AddMember(set, "b", "INT16", "1.0");
    auto pWindow = Open(set);
    // Kept to tell whether answering No leaves the same object in the member, rather than a
    // rebuilt one with equal bounds. It is taken after opening and is not used once Yes has
    // dropped the object.
    DialogRangeSet* pRange = set.m_arrMembers[0].pRangeDlg.get();

    {
        CMessageRecorder recorder;
        recorder.m_arrAnswers = {IDNO};
        Edit(*pWindow, 1, STRUCT_COL_DETAIL, QStringLiteral(" "));
        ASSERT_EQ(recorder.m_arrMessages.size(), 1);
        EXPECT_EQ(recorder.m_arrMessages[0].id, 63163u);
        // The blank was already written to the cell when the question came, so No has to put the
        // old text back. As nothing changed in the end, no command is counted.
        EXPECT_EQ(Text(*pWindow, 1, STRUCT_COL_DETAIL), Range());
        EXPECT_EQ(set.m_arrMembers[0].pRangeDlg.get(), pRange);
        EXPECT_EQ(pWindow->m_nCommandCount, 0);
    }
    {
        CMessageRecorder recorder;
        recorder.m_arrAnswers = {IDYES};
        Edit(*pWindow, 1, STRUCT_COL_DETAIL, QStringLiteral(" "));
        EXPECT_EQ(recorder.m_arrMessages.size(), 1);
        EXPECT_EQ(set.m_arrMembers[0].pRangeDlg, nullptr);
        EXPECT_EQ(pWindow->m_nCommandCount, 1);
        // CellPicture belongs to the current cell, so the button cell is selected first. The
        // pictures are compared as images because pixmaps have no equality operator.
        pWindow->GetGrid()->Select(1, STRUCT_COL_BUTTON);
        EXPECT_EQ(pWindow->GetGrid()->CellPicture().toImage(), pWindow->GetIdlePicture().toImage());
    }
    pWindow->GetGrid()->setFocus();
    Key(*pWindow, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(*pWindow, 1, STRUCT_COL_DETAIL), Range());
    // After Yes the member held no range object, so the bounds 1 and 5 can come back only from
    // what the command kept.
    ASSERT_NE(set.m_arrMembers[0].pRangeDlg, nullptr);
    EXPECT_EQ(set.m_arrMembers[0].pRangeDlg->GetLowerBound(), QStringLiteral("1"));
    EXPECT_EQ(set.m_arrMembers[0].pRangeDlg->GetUpperBound(), QStringLiteral("5"));
    EXPECT_EQ(pWindow->m_nCommandCount, 0);
}

TEST_F(StructDialog, NewEnumerationAndTheButtonOfARowWithoutDetail)
{
    DialogStructSet set;
    AddMember(set, "a", "INT16", "0.0");
    AddMember(set, "b", "INT16", "1.0");
    auto pWindow = Open(set);
    int nRuns = 0;
    pWindow->m_fnRunEnumDialog = [&](DialogEnumSet&) { return ++nRuns, 0; };
    pWindow->m_fnRunRangeDialog = [&](DialogRangeSet&) { return ++nRuns, 0; };

    CMessageRecorder recorder;
    Edit(*pWindow, 1, STRUCT_COL_DETAIL, Enum());
    // The member had no detail before, so nothing is lost by the choice and no question is asked.
    // The enumeration object is made at once, for the button to have something to open.
    EXPECT_TRUE(recorder.m_arrMessages.isEmpty());
    ASSERT_NE(set.m_arrMembers[0].pEnumDlg, nullptr);
    CGrid* pGrid = pWindow->GetGrid();
    pGrid->Select(1, STRUCT_COL_BUTTON);
    EXPECT_EQ(pGrid->CellPicture().toImage(), pWindow->GetActivePicture().toImage());

    pWindow->OpenMemberSubDialog(2, STRUCT_COL_BUTTON);
    EXPECT_EQ(nRuns, 0);
    EXPECT_EQ(pWindow->m_bSubDialogOpened, 0);
    pWindow->OpenMemberSubDialog(1, STRUCT_COL_BUTTON);
    EXPECT_EQ(nRuns, 1);
    EXPECT_EQ(pWindow->m_bSubDialogOpened, 1);
}

TEST_F(StructDialog, CancelPutsTheOpeningStateBack)
{
    DialogStructSet set;
    _ST_STRUCT_INFO& a = AddMember(set, "a", "INT16", "0.0");
    a.nEnumFlag = 1;
    a.pEnumDlg = std::make_unique<DialogEnumSet>(&set, 0);
    a.pEnumDlg->m_arrEntries = {{QStringLiteral("1"), QStringLiteral("one")}};
    _ST_STRUCT_INFO& b = AddMember(set, "b", "INT16", "1.0");
    b.pRangeDlg = std::make_unique<DialogRangeSet>(&set, 1);  // kept from an earlier range

    // Right after opening nothing is asked; objects of kinds not shown go.
    {
        auto pWindow = Open(set);
        CMessageRecorder recorder;
        pWindow->OnCancel();
        EXPECT_TRUE(recorder.m_arrMessages.isEmpty());
        EXPECT_EQ(pWindow->result(), 0);
        // Neither flag of member b is set, so its leftover range object is of a kind not shown and
        // goes, while member a's enumeration stays.
        EXPECT_EQ(set.m_arrMembers[1].pRangeDlg, nullptr);
        EXPECT_NE(set.m_arrMembers[0].pEnumDlg, nullptr);
    }
    // Edits, row commands and a confirmed member dialog, then Cancel with Yes.
    for (const bool bSubDialogOk : {false, true}) {
        SCOPED_TRACE(bSubDialogOk);
        // Each Cancel drops this object, so every round puts it back before opening. The set
        // itself is reused, so a round that restored it badly would also upset the next one.
        set.m_arrMembers[1].pRangeDlg = std::make_unique<DialogRangeSet>(&set, 1);
        auto pWindow = Open(set);
        pWindow->m_fnRunEnumDialog = [](DialogEnumSet& e) {
            e.m_arrEntries = {{QStringLiteral("7"), QStringLiteral("seven")}, {QStringLiteral("8"), QStringLiteral("eight")}};
            return int(IDOK);
        };
        Edit(*pWindow, 1, STRUCT_COL_NAME, QStringLiteral("renamed"));
        // A confirmed sub-dialog clears the history, so in the second round the rename can no
        // longer be undone by its command. Cancel still has to restore it, which it cannot do by
        // undoing alone.
        if (bSubDialogOk)
            pWindow->OpenMemberSubDialog(1, STRUCT_COL_BUTTON);
        Edit(*pWindow, 2, STRUCT_COL_OFFSET, QStringLiteral("4.0"));
        pWindow->GetGrid()->Select(1, 1);
        // A context menu would set the clicked cell before the command runs. OnAddRow is called
        // directly here, so the test sets it to match the selection.
        pWindow->m_nContextRow = 1;
        pWindow->m_nContextCol = 1;
        pWindow->OnAddRow();
        EXPECT_EQ(set.m_arrMembers.size(), 3);

        CMessageRecorder recorder;
        recorder.m_arrAnswers = {IDYES};
        pWindow->OnCancel();
        ASSERT_EQ(recorder.m_arrMessages.size(), 1);
        EXPECT_EQ(recorder.m_arrMessages[0].id, 63200u);
        ASSERT_EQ(set.m_arrMembers.size(), 2);
        // Grid and set are both rolled back: header plus two members again, without the added row.
        // The texts are checked on both sides below for the same reason.
        EXPECT_EQ(pWindow->GetGrid()->Rows(), 3);
        EXPECT_EQ(set.m_arrMembers[0].strName, QStringLiteral("a"));
        EXPECT_EQ(Text(*pWindow, 1, STRUCT_COL_NAME), QStringLiteral("a"));
        EXPECT_EQ(set.m_arrMembers[1].strOffset, QStringLiteral("1.0"));
        EXPECT_EQ(Text(*pWindow, 2, STRUCT_COL_OFFSET), QStringLiteral("1.0"));
        ASSERT_NE(set.m_arrMembers[0].pEnumDlg, nullptr);
        ASSERT_EQ(set.m_arrMembers[0].pEnumDlg->m_arrEntries.size(), 1);
        EXPECT_EQ(set.m_arrMembers[0].pEnumDlg->m_arrEntries[0].strName, QStringLiteral("one"));
        EXPECT_EQ(set.m_arrMembers[1].pRangeDlg, nullptr);
        EXPECT_EQ(pWindow->m_nCommandCount, 0);
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
        EXPECT_FALSE(CommandManager::GetInstance()->CanRedo());
    }
}

TEST_F(StructDialog, MemberEnumerationWindowConfirmedThenStructureCancelled)
{
    DialogStructSet set;
    _ST_STRUCT_INFO& a = AddMember(set, "a", "INT16", "0.0");
    a.nEnumFlag = 1;
    a.pEnumDlg = std::make_unique<DialogEnumSet>(&set, 0);
    a.pEnumDlg->m_arrEntries = {{QStringLiteral("1"), QStringLiteral("one")}};
    auto pWindow = Open(set);
    Edit(*pWindow, 1, STRUCT_COL_COMMENT, QStringLiteral("before"));

    bool bSeen = false;
    // OpenMemberSubDialog blocks in the modal window's own event loop, so the answer has to be
    // queued first; the timer fires inside that loop. bSeen proves that the handler found the
    // window.
    QTimer::singleShot(0, [&]() {
        auto* pEnum = qobject_cast<DialogEnumSetWindow*>(QApplication::activeModalWidget());
        if (!pEnum)
            return;
        bSeen = true;
        pEnum->GetGrid()->setTextMatrix(1, 2, QStringLiteral("uno"));
        pEnum->GetOkButton()->click();
    });
    pWindow->OpenMemberSubDialog(1, STRUCT_COL_BUTTON);
    ASSERT_TRUE(bSeen);
    EXPECT_EQ(set.m_arrMembers[0].pEnumDlg->m_arrEntries[0].strName, QStringLiteral("uno"));
    // The edit of the comment made a command before the sub-dialog ran; the confirmation cleared
    // it along with the rest of the history.
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());

    CMessageRecorder recorder;
    recorder.m_arrAnswers = {IDYES};
    pWindow->OnCancel();
    // Cancel still asks although no command is left, so the question cannot depend on the history
    // alone. Both the comment and the entry "uno" then go back.
    EXPECT_EQ(recorder.m_arrMessages.size(), 1);
    EXPECT_EQ(set.m_arrMembers[0].strComment, QString());
    EXPECT_EQ(set.m_arrMembers[0].pEnumDlg->m_arrEntries[0].strName, QStringLiteral("one"));
}

// A command of the main window undone before the window opened waits on
// the redo stack: Ctrl+Y inside redoes only what the window's own Ctrl+Z
// took back.
TEST_F(StructDialog, CtrlYInsideReachesOnlyTheWindowsOwnCommands)
{
    int nDeleted = 0;
    CommandManager* pManager = CommandManager::GetInstance();
    pManager->Execute(new CMainWindowCommand(&nDeleted));
    // Moves the command from the undo side to the redo side, where a plain redo from inside the
    // window would pick it up.
    pManager->Undo();
    DialogStructSet set;
    AddMember(set, "first", "WORD", "0");
    auto pWindow = Open(set);
    Key(*pWindow, Qt::Key_Y, Qt::ControlModifier);
    // Had Ctrl+Y reached the foreign command, it would now be undoable and gone from the redo
    // side. The window's own count stays 0 as well.
    EXPECT_FALSE(pManager->CanUndo());
    EXPECT_TRUE(pManager->CanRedo());
    EXPECT_EQ(pWindow->m_nCommandCount, 0);

    Edit(*pWindow, 1, STRUCT_COL_NAME, QStringLiteral("renamed"));
    Key(*pWindow, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(*pWindow, 1, STRUCT_COL_NAME), QStringLiteral("first"));
    Key(*pWindow, Qt::Key_Y, Qt::ControlModifier);
    // The second Ctrl+Y finds nothing of the window's own left to redo, so the count stays at 1
    // and the name stays as renamed.
    Key(*pWindow, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Text(*pWindow, 1, STRUCT_COL_NAME), QStringLiteral("renamed"));
    EXPECT_EQ(pWindow->m_nCommandCount, 1);
}

TEST_F(StructDialog, AddingAndDeletingRows)
{
    // Ctrl+Z right after opening leaves the commands of others alone.
    int nDeleted = 0;
    int nUndone = 0;
    CommandManager::GetInstance()->Execute(new CMainWindowCommand(&nDeleted, &nUndone));
    DialogStructSet set;
    auto pWindow = Open(set);
    CGrid* pGrid = pWindow->GetGrid();
    Key(*pWindow, Qt::Key_Z, Qt::ControlModifier);
    // The window has made no command yet, so its Ctrl+Z must not fall through to the one executed
    // before it opened.
    EXPECT_EQ(nUndone, 0);

    // Written without a command, as a marker that shows how far the row moves when others are
    // inserted above it.
    pGrid->setTextMatrix(2, STRUCT_COL_NAME, QStringLiteral("second"));

    QMenu menu;
    QAction* pAdd = nullptr;
    QAction* pDelete = nullptr;
    // Row 0 is the header, where neither command applies. Outside the rows, given as -1, adding is
    // still possible but there is no row to delete. Each call gets its own menu and sets both
    // action pointers anew.
    pWindow->PrepareContextMenu(menu, 0, 3, &pAdd, &pDelete);
    EXPECT_FALSE(pAdd->isEnabled());
    EXPECT_FALSE(pDelete->isEnabled());
    QMenu outside;
    pWindow->PrepareContextMenu(outside, -1, -1, &pAdd, &pDelete);
    EXPECT_TRUE(pAdd->isEnabled());
    EXPECT_FALSE(pDelete->isEnabled());
    QMenu onCell;
    pWindow->PrepareContextMenu(onCell, 3, 1, &pAdd, &pDelete);
    EXPECT_TRUE(pAdd->isEnabled());
    EXPECT_TRUE(pDelete->isEnabled());

    // The menu key opens nothing (a menu that opens anyway is closed).
    pWindow->m_nContextRow = 99;
    // A menu would block in its own event loop and hang the test, so the timer closes one that
    // opens by mistake. The value 99 is a mark: had the event been handled as a click, the context
    // row would have changed.
    QTimer::singleShot(200, []() {
        if (QWidget* pPopup = QApplication::activePopupWidget())
            pPopup->close();
    });
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), pGrid->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(pGrid, &menuKey);
    EXPECT_EQ(pWindow->m_nContextRow, 99);

    // Three selected rows insert three new ones above the first: 17 grid rows become 20, 16
    // members become 19, and "second" moves from row 2 to row 5. The new members are indexes 1 to
    // 3.
    pGrid->Select(2, 1, 4, 1);
    pWindow->OnAddRow();
    ASSERT_EQ(pGrid->Rows(), 20);
    ASSERT_EQ(set.m_arrMembers.size(), 19);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NE(set.m_arrMembers[i].pRangeDlg, nullptr);
        EXPECT_NE(set.m_arrMembers[i].pEnumDlg, nullptr);
        EXPECT_EQ(set.GetMemberDataType(i), QStringLiteral(" "));
        EXPECT_EQ(set.m_arrMembers[i].pEnumDlg->m_nOwnerRow, i);
    }
    EXPECT_EQ(Text(*pWindow, 5, STRUCT_COL_NAME), QStringLiteral("second"));

    pGrid->setFocus();
    Key(*pWindow, Qt::Key_Z, Qt::ControlModifier);
    // One Ctrl+Z takes back all three rows, so the insertion is a single command. Redo then has to
    // create the detail objects of the new members again.
    EXPECT_EQ(pGrid->Rows(), 17);
    EXPECT_EQ(set.m_arrMembers.size(), 16);
    EXPECT_EQ(Text(*pWindow, 2, STRUCT_COL_NAME), QStringLiteral("second"));
    Key(*pWindow, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(pGrid->Rows(), 20);
    ASSERT_EQ(set.m_arrMembers.size(), 19);
    EXPECT_NE(set.m_arrMembers[2].pEnumDlg, nullptr);
    EXPECT_EQ(pWindow->m_nAddedFirstRow, -1);

    // Empty rows go without a question; rows with content ask once.
    {
        CMessageRecorder recorder;
        // The selection covers three columns, yet whole rows are deleted. These members hold a
        // blank data type and detail objects from the insertion and still count as empty.
        pGrid->Select(2, 1, 4, 3);
        pWindow->OnDeleteRow();
        EXPECT_TRUE(recorder.m_arrMessages.isEmpty());
        EXPECT_EQ(pGrid->Rows(), 17);
        EXPECT_EQ(set.m_arrMembers.size(), 16);
    }
    {
        CMessageRecorder recorder;
        recorder.m_arrAnswers = {IDNO};
        // After the deletion "second" is back in row 2, so the selection has content. The two rows
        // give one question, and No keeps both.
        pGrid->Select(1, 1, 2, 1);
        pWindow->OnDeleteRow();
        EXPECT_EQ(recorder.m_arrMessages.size(), 1);
        EXPECT_EQ(pGrid->Rows(), 17);
    }
}

TEST_F(StructDialog, PlacementOfTheLastMemberFollowsTheKeptRows)
{
    // The structure belongs to a parameter row here, because GetRowWordCount takes the owning row
    // and its result depends on where the structure's last member lies.
    _ST_PARAM_INFO owner;
    owner.strDataType = QStringLiteral("STRUCT");
    owner.pStructDlg = std::make_unique<DialogStructSet>();
    DialogStructSet& set = *owner.pStructDlg;
    AddMember(set, "a", "WORD", "0.0");
    AddMember(set, "b", "WORD", "1.0");
    {
        auto pWindow = Open(set);
        pWindow->OnOKButton();
        ASSERT_EQ(pWindow->result(), int(IDOK));
    }
    // Member b at offset 1.0 gives word 1 and, being a WORD, a bit offset of 16, so the structure
    // fills words 0 and 1 and the count is 2.
    EXPECT_EQ(set.m_stPlacement.dwId, 1u);
    EXPECT_EQ(set.m_stPlacement.dwBitOffset, 16u);
    EXPECT_EQ(set.m_stPlacement.strDataType, std::wstring(L"WORD"));
    EXPECT_EQ(GetRowWordCount(owner), 2u);

    // A refused OK whose check placed member b at word 3 leaves no trace.
    {
        auto pWindow = Open(set);
        CMessageRecorder recorder;
        Edit(*pWindow, 2, STRUCT_COL_OFFSET, QStringLiteral("3.0"));
        // This default makes the check refuse the OK after the new offset 3.0 has been worked
        // through. If that placement were kept, the count at the end would no longer be 2.
        Edit(*pWindow, 2, STRUCT_COL_DEFAULT, QStringLiteral("12"));
        pWindow->OnOKButton();
        EXPECT_EQ(recorder.m_arrMessages.size(), 1);
        EXPECT_NE(pWindow->result(), int(IDOK));
        // While the window is open the structure's members are what it
        // shows.
        EXPECT_EQ(set.GetMemberOffset(1), QStringLiteral("3.0"));
        EXPECT_EQ(pWindow->GetCellBackColor(2, STRUCT_COL_DEFAULT), 0x0000FFu);
        // The answer is set only now because the refused OK just reports, while Cancel asks about
        // the edits.
        recorder.m_arrAnswers = {IDYES};
        pWindow->OnCancel();
    }
    EXPECT_EQ(GetRowWordCount(owner), 2u);
}

TEST_F(StructDialog, TypedKeysAndTheEnterMovement)
{
    DialogStructSet set;
    auto pWindow = Open(set);
    struct Case {
        int col;
        char key;
        bool kept;
    };
    const Case cases[] = {
        {STRUCT_COL_DEFAULT, '.', false}, {STRUCT_COL_OFFSET, '.', true}, {STRUCT_COL_MIN_INC, '.', true},
        {STRUCT_COL_DEFAULT, '-', true},  {STRUCT_COL_OFFSET, '+', false}, {STRUCT_COL_DEFAULT, 'x', true},
        {STRUCT_COL_NAME, '+', true},     {STRUCT_COL_COMMENT, '.', true},
        // A TAB stays out of the one-line unit; the name and comment keep it.
        {STRUCT_COL_ENG_UNIT, '\t', false}, {STRUCT_COL_NAME, '\t', true}, {STRUCT_COL_COMMENT, '\t', true},
    };
    for (const Case& c : cases) {
        // The handler takes the key by pointer and sets it to 0 to swallow it, so a copy that it
        // may change is passed.
        short key = c.key;
        pWindow->OnKeyPressEditGrid(1, c.col, &key);
        EXPECT_EQ(key != 0, c.kept) << c.col << " " << c.key;
    }

    // Typed into the real grid: the point never reaches the default value,
    // and Enter commits the edit and moves one row down.
    CGrid* pGrid = pWindow->GetGrid();
    pGrid->Select(1, STRUCT_COL_DEFAULT);
    pGrid->setFocus();
    Type(QStringLiteral("1.5"));
    // Confirms that typing opened the editor; without it the Return below would test the movement
    // alone and not the commit.
    ASSERT_TRUE(pGrid->IsEditing());
    Key(*pWindow, Qt::Key_Return);
    EXPECT_FALSE(pGrid->IsEditing());
    // Of "1.5" the point is swallowed and the digits stay, which gives "15". The commit counts as
    // one command, and the current row goes from 1 to 2.
    EXPECT_EQ(Text(*pWindow, 1, STRUCT_COL_DEFAULT), QStringLiteral("15"));
    EXPECT_EQ(pGrid->Row(), 2);
    EXPECT_EQ(pWindow->m_nCommandCount, 1);

    // Enter in a text cell moves without editing; on the last row it does nothing.
    Key(*pWindow, Qt::Key_Return);
    EXPECT_EQ(pGrid->Row(), 3);
    EXPECT_FALSE(pGrid->IsEditing());
    pGrid->Select(16, STRUCT_COL_NAME);
    Key(*pWindow, Qt::Key_Return);
    EXPECT_EQ(pGrid->Row(), 16);
    EXPECT_FALSE(pGrid->IsEditing());
    EXPECT_EQ(Text(*pWindow, 16, STRUCT_COL_NAME), QString());
}

TEST_F(StructDialog, ResizingKeepsTheButtonsAndEscapeCancels)
{
    DialogStructSet set;
    auto pWindow = Open(set);
    const QRect grid = pWindow->GetGrid()->geometry();
    // Both places are taken before the resize: the button is expected to move with the corner,
    // while the grid keeps its top left and grows by the same 100 and 50.
    const QRect ok = pWindow->GetOkButton()->geometry();
    pWindow->resize(pWindow->width() + 100, pWindow->height() + 50);
    EXPECT_EQ(pWindow->GetOkButton()->geometry(), ok.translated(100, 50));
    EXPECT_EQ(pWindow->GetGrid()->geometry(), grid.adjusted(0, 0, 100, 50));
    pWindow->hide();
    pWindow->resize(pWindow->width() + 30, pWindow->height());
    // While the window is hidden the resize is not laid out, so the button stays where the first
    // resize put it.
    EXPECT_EQ(pWindow->GetOkButton()->geometry(), ok.translated(100, 50));

    // Escape without an open editor runs Cancel, which asks nothing here.
    pWindow->show();
    pWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pWindow.get()));
    pWindow->GetGrid()->setFocus();
    CMessageRecorder recorder;
    Key(*pWindow, Qt::Key_Escape);
    EXPECT_TRUE(recorder.m_arrMessages.isEmpty());
    EXPECT_FALSE(pWindow->isVisible());
    EXPECT_EQ(pWindow->result(), 0);
}

TEST_F(StructDialog, ParameterButtonOpensTheStructureWindow)
{
    int nDeleted = 0;
    // Stands for earlier work in the main window. Its deletion count shows below which way of
    // leaving the structure window clears the shared history.
    CommandManager::GetInstance()->Execute(new CMainWindowCommand(&nDeleted));
    int bParamModified = 0;
    CParamProfile p;
    CTestFrame frame;
    frame.pProfile = &p.profile;
    DialogVXNETParam dialog(16, &frame, &bParamModified);
    dialog.OnInitDialog();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    bool bCancel = false;
    // The helper Edit takes the structure window, so the parameter dialog's before-edit and
    // after-edit steps are called by hand. The after-edit step creates the structure object
    // checked below.
    dialog.OnBeforeEdit(1, PINFO_COL_DETAIL, &bCancel);
    dialog.GetGrid()->setTextMatrix(1, PINFO_COL_DETAIL, ParamInfoText(IDS_DETAIL_STRUCT));
    dialog.OnAfterEdit(1, PINFO_COL_DETAIL);
    ASSERT_NE(dialog.m_rows.m_arrRows[0].pStructDlg, nullptr);

    int nSeenRows = 0;
    // The button click blocks until the structure window closes, so the handler is queued first.
    // It records the rows and cancels; nSeenRows would stay 0 if the window had not opened.
    QTimer::singleShot(0, [&]() {
        auto* pWindow = qobject_cast<DialogStructSetWindow*>(QApplication::activeModalWidget());
        if (!pWindow)
            return;
        nSeenRows = pWindow->GetGrid()->Rows();
        pWindow->OnCancel();
    });
    dialog.OnCellButtonClick(1, PINFO_COL_BUTTON);
    EXPECT_EQ(nSeenRows, 17);
    // The 16 blank members added on opening stay in the set even after a Cancel with nothing
    // edited. The main window's command is still there too.
    EXPECT_EQ(dialog.m_rows.m_arrRows[0].pStructDlg->m_arrMembers.size(), 16);
    EXPECT_EQ(dialog.m_bSubDialogOpened, 1);
    EXPECT_EQ(nDeleted, 0);

    // A member's confirmed enumeration clears the history, the main
    // window's command included: the document stays modified.
    QTimer::singleShot(0, [&]() {
        auto* pWindow = qobject_cast<DialogStructSetWindow*>(QApplication::activeModalWidget());
        if (!pWindow)
            return;
        pWindow->m_fnRunEnumDialog = [](DialogEnumSet&) { return int(IDOK); };
        Edit(*pWindow, 1, STRUCT_COL_DETAIL, Enum());
        pWindow->OpenMemberSubDialog(1, STRUCT_COL_BUTTON);
        CMessageRecorder recorder;
        recorder.m_arrAnswers = {IDYES};
        pWindow->OnCancel();
    });
    dialog.OnCellButtonClick(1, PINFO_COL_BUTTON);
    EXPECT_EQ(nDeleted, 1);
    EXPECT_EQ(bParamModified, 1);
    // The enumeration chosen in the window was not there at opening, so Cancel with Yes removes
    // its object although the history had been cleared.
    EXPECT_EQ(dialog.m_rows.m_arrRows[0].pStructDlg->m_arrMembers[0].pEnumDlg, nullptr);
}

}  // namespace

// With the current cell on member 2, a right click on member 3 (on a cell
// or on its number), Delete Rows and Yes delete member 3; the question
// names the row.
TEST_F(StructDialog, DeleteRowsFromTheMenuDeletesTheRowRightClicked)
{
    // Column 0 holds the row numbers and is no member cell, so a click there could be treated
    // differently; both must lead to the same row.
    for (const int col : {int(STRUCT_COL_NAME), 0}) {
        SCOPED_TRACE(col == 0 ? "on the row's number" : "on a cell");
        DialogStructSet set;
        AddMember(set, "first", "WORD", "0.0");
        AddMember(set, "second", "WORD", "1.0");
        AddMember(set, "third", "WORD", "2.0");
        auto pWindow = Open(set);
        CGrid* pGrid = pWindow->GetGrid();
        const int nRows = pGrid->Rows();
        ASSERT_EQ(Text(*pWindow, 3, STRUCT_COL_NAME), QStringLiteral("third"));
        // Puts the current cell on another row than the one clicked, so a deletion that went by
        // the current cell would take "second" and be noticed.
        pGrid->Select(2, STRUCT_COL_NAME);
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        // The click point is worked out from the cell's rectangle and the menu item is found by
        // its text from the string table, so the whole way through the real context menu is used.
        ASSERT_TRUE(ChooseInContextMenu(pGrid, pGrid->CellRect(3, col).center(), LoadResourceString(63103)));
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, 63114u);
        EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{QStringLiteral("row 3")});
        ASSERT_EQ(pGrid->Rows(), nRows - 1);
        EXPECT_EQ(Text(*pWindow, 1, STRUCT_COL_NAME), QStringLiteral("first"));
        EXPECT_EQ(Text(*pWindow, 2, STRUCT_COL_NAME), QStringLiteral("second"));
        EXPECT_NE(Text(*pWindow, 3, STRUCT_COL_NAME), QStringLiteral("third"));
        pWindow->close();
    }
}

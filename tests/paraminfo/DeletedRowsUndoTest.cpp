// Deleting rows of the parameter grid and member rows of the structure
// window, and taking the deletion back: the rows come back as the grid
// showed them, however their texts and details got there (read from the
// profile, typed, pasted, emptied, set in a sub-dialog), and OK writes them
// so.

#include "ParamDialogTestSupport.h"
#include "paraminfo/DialogEnumSet.h"
#include "paraminfo/DialogRangeSet.h"
#include "paraminfo/DialogStructSet.h"
#include "paraminfo/ParamClipboard.h"
#include "platform/Message.h"

#include <QMimeData>

#include <functional>
#include <ostream>

using namespace param_test;

namespace {

QString Caption(unsigned id) { return ParamInfoText(id); }

// What one grid row shows, with the detail its record keeps behind the marker.
struct CShownRow {
    // Holds columns 1 to PINFO_COL_DETAIL, so cells[0] is grid column 1 and the last entry is the
    // detail's caption, from which Shown works out the detail kind.
    QStringList cells;
    // Filled as "code=name", for example "0=Off", and only while the row's caption says
    // enumeration. The two bounds below follow the same rule for a range.
    QStringList enumEntries;
    QString rangeLower, rangeUpper;
    bool operator==(const CShownRow&) const = default;
};

// Has to stay in the namespace of CShownRow, because GoogleTest finds it by argument-dependent
// lookup. Cells are joined by bars, then come the entries, then the bounds.
void PrintTo(const CShownRow& row, std::ostream* pOut)
{
    *pOut << (row.cells.join(QLatin1Char('|')) + QStringLiteral(" / ") + row.enumEntries.join(QLatin1Char(','))
              + QStringLiteral(" / ") + row.rangeLower + QLatin1Char(',') + row.rangeUpper)
                 .toStdString();
}

// Fixture that drives the parameter dialog through its grid, its keys and its command handlers.
// Grid rows count from 1 and records from 0, and the helpers take grid rows. Several helpers hold
// ASSERTs, which leave only the helper itself, so callers wrap them in ASSERT_NO_FATAL_FAILURE
// where going on would make no sense.
class DeletedRowsUndo : public CParamDialogTest
{
protected:
    // Row(2) is m_arrRows[1]. The index is not checked, and the tests fetch the reference afresh
    // for each use instead of keeping it while rows are deleted and brought back.
    _ST_PARAM_INFO& Row(int nRow) { return m_pDialog->m_rows.m_arrRows[nRow - 1]; }

    // Takes a snapshot by value, so it can be compared after the row has been deleted and brought
    // back.
    CShownRow Shown(int nRow)
    {
        CShownRow shown;
        for (int c = 1; c <= PINFO_COL_DETAIL; ++c)
            shown.cells << m_pGrid->TextMatrix(nRow, c);
        // An empty cell and the blank entry of a list both show none.
        for (QString& cell : shown.cells)
            if (cell == QLatin1String(" "))
                cell.clear();
        const _ST_PARAM_INFO& row = Row(nRow);
        // The caption shown decides which detail is read. A sub-dialog the record still holds from
        // an earlier choice is left out when the row no longer shows that kind.
        const int nKind = ParamDetailKind(shown.cells.last());
        if (nKind == DETAIL_ENUM && row.pEnumDlg)
            for (const _ST_ENUM_INFO& entry : row.pEnumDlg->m_arrEntries)
                shown.enumEntries << entry.strCode + QLatin1Char('=') + entry.strName;
        if (nKind == DETAIL_RANGE && row.pRangeDlg) {
            shown.rangeLower = row.pRangeDlg->GetLowerBound();
            shown.rangeUpper = row.pRangeDlg->GetUpperBound();
        }
        return shown;
    }
    // The record the commands keep of a row says what the row shows.
    void ExpectRecordShowsRow(int nRow)
    {
        // GetParamRow counts from 0, hence nRow - 1.
        const _ST_PARAM_INFO row = m_pDialog->GetParamRow(nRow - 1);
        EXPECT_EQ(row.strAddress, m_pGrid->TextMatrix(nRow, 1)) << nRow;
        EXPECT_EQ(row.strCategory, m_pGrid->TextMatrix(nRow, 3)) << nRow;
        EXPECT_EQ(row.strName, m_pGrid->TextMatrix(nRow, 4)) << nRow;
        EXPECT_EQ(row.strDefault, m_pGrid->TextMatrix(nRow, 8)) << nRow;
        // The three flags are checked against the one caption, so at most one of them may be 1,
        // and a row without a detail needs all three at 0.
        const int nKind = ParamDetailKind(m_pGrid->TextMatrix(nRow, PINFO_COL_DETAIL));
        EXPECT_EQ(row.nRangeFlag, nKind == DETAIL_RANGE ? 1 : 0) << nRow;
        EXPECT_EQ(row.nStructFlag, nKind == DETAIL_STRUCT ? 1 : 0) << nRow;
        EXPECT_EQ(row.nEnumFlag, nKind == DETAIL_ENUM ? 1 : 0) << nRow;
    }
    QImage Picture(int nRow)
    {
        // CellPicture belongs to the current cell, so the button cell is selected first. This
        // moves the grid's selection as a side effect. The picture is turned into an image because
        // images can be compared by content.
        m_pGrid->Select(nRow, PINFO_COL_BUTTON);
        return m_pGrid->CellPicture().toImage();
    }
    // Delete Rows asks only about a row that shows something.
    void DeleteRow(int nRow, bool bAsked = true)
    {
        CMessageRecorder messages;
        // The answer has to be in place before OnDeleteRows runs, since the question comes up
        // inside that call.
        messages.m_arrAnswers = {IDYES};
        m_pGrid->Select(nRow, 4);
        m_pDialog->OnDeleteRows();
        // Checks both directions: a row with content must ask exactly once, and an empty one must
        // not ask at all.
        ASSERT_EQ(messages.m_arrMessages.size(), bAsked ? 1 : 0);
        if (bAsked) {
            EXPECT_EQ(messages.m_arrMessages[0].id, IDS_PINFO_DELETE_ROWS);
        }
    }
    static void SetClipboard(const QString& text, const QByteArray& block = QByteArray())
    {
        auto* pData = new QMimeData;
        pData->setText(text);
        // A null block puts text alone on the clipboard, as another program would. An empty block
        // that is not null would still be added as the grid's own format.
        if (!block.isNull())
            pData->setData(ClipboardFormatMimeType(ParamClipBoard), block);
        // The clipboard takes ownership of pData and drops the data it held before.
        QGuiApplication::clipboard()->setMimeData(pData);
    }
    void Paste(int nRow, const QString& text, const QByteArray& block = QByteArray())
    {
        SetClipboard(text, block);
        // The paste starts at column 1, so the first tab-separated field goes to the address and
        // the fourth to the name.
        m_pGrid->Select(nRow, 1);
        m_pDialog->PasteCells();
    }
    // Selects the cells and presses Delete, agreeing to lose a detail.
    static void DeleteKeyOn(CGrid* pGrid, int nRow, int nCol1, int nCol2)
    {
        // Static and given its grid, so the same helper serves the parameter grid and the member
        // grid.
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        pGrid->Select(nRow, nCol1, nRow, nCol2);
        pGrid->setFocus();
        GridKey(pGrid, Qt::Key_Delete);
        // Proves that the cells were really emptied before a case goes on. The text is trimmed
        // because an emptied cell may hold a blank.
        for (int c = nCol1; c <= nCol2; ++c)
            ASSERT_TRUE(pGrid->TextMatrix(nRow, c).trimmed().isEmpty()) << c;
    }
    // Whether Delete Rows has a question to ask about the row.
    static bool ShowsContent(const QStringList& cells) { return !cells.join(QString()).trimmed().isEmpty(); }
    // Fills only the address and the name. Cases that need a data type or a detail add it
    // afterwards.
    void TypeSpeed(int nRow)
    {
        Edit(nRow, 1, QStringLiteral("1A2B"));
        Edit(nRow, 4, QStringLiteral("Speed"));
    }
    // The enumeration the user sets up through the row's "..." dialog.
    void SetEnumeration(int nRow)
    {
        // Choosing the caption is what gives the record its enumeration dialog, as the assertion
        // confirms. The entries are then written straight into it, so no sub-dialog has to be run.
        Edit(nRow, PINFO_COL_DETAIL, Caption(IDS_DETAIL_ENUM));
        ASSERT_NE(Row(nRow).pEnumDlg, nullptr);
        Row(nRow).pEnumDlg->m_arrEntries = {{QStringLiteral("0"), QStringLiteral("Off")},
                                            {QStringLiteral("1"), QStringLiteral("On")}};
    }
};

// Row 2 is the row the user deletes; each case puts its content there.
struct CDeleteCase {
    const char* name;
    // True reads the rows from a generated profile; false starts with an empty one, so that fill
    // supplies all of row 2.
    bool bGenerated;
    // Runs once the dialog of its case exists. The lambdas capture the fixture, not the dialog or
    // grid, so they use the ones made for the current case.
    std::function<void()> fill;
};

}  // namespace

TEST_F(DeletedRowsUndo, UndoBringsBackWhatTheRowShowedAndRedoDeletesItAgain)
{
    const CDeleteCase cases[] = {
        {"typed", false, [this]() { TypeSpeed(2); }},
        {"typed, enumeration", false,
         [this]() {
             TypeSpeed(2);
             Edit(2, 2, QStringLiteral("UINT16"));
             SetEnumeration(2);
         }},
        {"typed, range", false,
         [this]() {
             TypeSpeed(2);
             Edit(2, 2, QStringLiteral("INT16"));
             Edit(2, PINFO_COL_DETAIL, Caption(IDS_DETAIL_RANGE));
             Row(2).pRangeDlg->SetLowerBound(QStringLiteral("-5"));
             Row(2).pRangeDlg->SetUpperBound(QStringLiteral("5"));
         }},
        {"typed into an inserted row", false,
         [this]() {
             // OnAddRows is called directly, without a context menu, so the cell the menu would
             // have been opened on is set by hand.
             m_pDialog->m_nContextRow = 2;
             m_pDialog->m_nContextCol = 1;
             m_pGrid->Select(2, 1);
             m_pDialog->OnAddRows();
             TypeSpeed(2);
         }},
        {"pasted", false,
         [this]() { Paste(2, QStringLiteral("1A2B\tWORD\tG\tSpeed\tfast")); }},
        {"pasted whole row, enumeration", false,
         [this]() {
             // Row 4 is the source, so row 2 gets its enumeration only through the clipboard block
             // and not from any earlier edit of its own.
             TypeSpeed(4);
             Edit(4, 2, QStringLiteral("UINT16"));
             SetEnumeration(4);
             m_pGrid->Select(4, 1, 4, PINFO_COL_BUTTON);
             m_pDialog->CopyCells();
             const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
             ASSERT_NE(pData, nullptr);
             // text() and data() return copies, made before Paste replaces the clipboard content
             // and with it the object pData points to.
             Paste(2, pData->text(), pData->data(ClipboardFormatMimeType(ParamClipBoard)));
             ASSERT_EQ(m_pGrid->TextMatrix(2, PINFO_COL_DETAIL), Caption(IDS_DETAIL_ENUM));
         }},
        {"read from the profile", true, []() {}},
        {"read from the profile, renamed", true,
         [this]() { Edit(2, 4, QStringLiteral("Speed")); }},
        {"read from the profile, emptied", true,
         [this]() { DeleteKeyOn(m_pGrid, 2, 1, PINFO_COL_DETAIL); }},
    };
    for (const CDeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog per case, over a fresh profile.
        m_pDialog.reset();
        // The command manager is shared by all dialogs. Without clearing it, Ctrl+Z could reach a
        // step from the case before.
        CommandManager::GetInstance()->Clear();
        CParamProfile profile;
        if (c.bGenerated)
            profile.Generate();
        // The dialog gets its profile through the frame, so the pointer is set before the dialog
        // is built.
        m_frame.pProfile = &profile.profile;
        m_pDialog = std::make_unique<DialogVXNETParam>(16, &m_frame, &m_bParamModified);
        m_pDialog->OnInitDialog();
        m_pDialog->show();
        // The old grid went away with the old dialog, so the pointer has to be taken again.
        m_pGrid = m_pDialog->GetGrid();
        ASSERT_NO_FATAL_FAILURE(c.fill());

        const CShownRow before = Shown(2);
        const CShownRow below = Shown(3);
        const QImage pictureBefore = Picture(2);
        const int nRows = m_pGrid->Rows();
        // The steps made by fill. Deleting must add a step that one undo takes back, so the count
        // has to return to this number.
        const int nCount = m_pDialog->m_nCommandCount;

        // Whether a question is expected comes from what the row shows: the emptied row is deleted
        // without one.
        ASSERT_NO_FATAL_FAILURE(DeleteRow(2, ShowsContent(before.cells)));
        EXPECT_EQ(m_pGrid->Rows(), nRows - 1);
        // The row below has moved up: what row 3 showed is now in row 2.
        EXPECT_EQ(Shown(2), below);
        // The second round undoes a deletion made by redo, which must have kept the row's content
        // as well as the first deletion did.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "undo" : "undo after redo");
            Key(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(m_pGrid->Rows(), nRows);
            EXPECT_EQ(Shown(2), before);
            EXPECT_EQ(Shown(3), below);
            // Compared inside EXPECT_TRUE so that a failure prints the short text and not the
            // image.
            EXPECT_TRUE(Picture(2) == pictureBefore) << "the button of the row's detail";
            ExpectRecordShowsRow(2);
            EXPECT_EQ(m_pDialog->m_nCommandCount, nCount);
            if (round == 0) {
                Key(Qt::Key_Y, Qt::ControlModifier);
                EXPECT_EQ(m_pGrid->Rows(), nRows - 1);
                EXPECT_EQ(Shown(2), below);
            }
        }
        // The step before the deletion is taken back as it was made.
        if (nCount > 0) {
            // This undo works on the row that was brought back, so it fails if the restored record
            // no longer fits the earlier step. All rows are then checked, since a step applied to
            // the wrong row would show up elsewhere.
            Key(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(m_pDialog->m_nCommandCount, nCount - 1);
            EXPECT_EQ(m_pGrid->Rows(), nRows);
            EXPECT_EQ(Shown(3), below);
            for (int r = 1; r < m_pGrid->Rows(); ++r)
                ExpectRecordShowsRow(r);
        }
    }
}

// A deleted row's record goes back into the dialog: OK generates from it.
TEST_F(DeletedRowsUndo, OkGeneratesTheEnumerationOfARowBroughtBack)
{
    TypeSpeed(1);
    Edit(1, 2, QStringLiteral("UINT16"));
    Edit(1, 3, QStringLiteral("G"));
    SetEnumeration(1);
    ASSERT_NO_FATAL_FAILURE(DeleteRow(1));
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(m_pGrid->TextMatrix(1, 4), QStringLiteral("Speed"));

    CMessageRecorder messages;
    messages.m_arrAnswers = {IDOK};
    m_pDialog->OnBnClickedOk();
    // A refused OK shows its reason in a message, so the last one is put into the failure text.
    // The empty check is needed because last() requires a list with entries.
    ASSERT_EQ(m_pDialog->result(), QDialog::Accepted) << (messages.m_arrMessages.isEmpty()
                                                               ? QString()
                                                               : messages.m_arrMessages.last().text)
                                                              .toStdString();
    // Zero would mean the restored record had lost its enumeration, and two that it was written
    // twice.
    int nEnumParts = 0;
    for (CMSF_Profile_PartInfo* pPart : m_profile.pBlock->m_arrParts)
        if (pPart->m_dwPartType == PARTTYPE_ENUM)
            ++nEnumParts;
    EXPECT_EQ(nEnumParts, 1);
}

namespace {

// What one member row shows, with the details its member keeps behind it.
struct CShownMember {
    // Runs from STRUCT_COL_NAME to STRUCT_COL_DETAIL: cells[0] is the name, cells[6] the default
    // and cells[7] the detail's caption.
    QStringList cells;
    QStringList enumEntries;
    bool operator==(const CShownMember&) const = default;
};

void PrintTo(const CShownMember& member, std::ostream* pOut)
{
    *pOut << (member.cells.join(QLatin1Char('|')) + QStringLiteral(" / ") + member.enumEntries.join(QLatin1Char(',')))
                 .toStdString();
}

// The structure of the profile's fourth parameter (members kp and ki), in
// its window over the parameter dialog; member row 2 is the row the user
// deletes.
class DeletedMembersUndo : public DeletedRowsUndo
{
protected:
    // Belongs to row 4 of the parameter dialog, so it is valid only after OpenStructure has
    // succeeded and while that dialog lives.
    DialogStructSet& Set() { return *Row(4).pStructDlg; }
    CGrid* MemberGrid() { return m_pWindow->GetGrid(); }

    void OpenStructure()
    {
        // The caller must have closed the member window first, as it works on the structure held
        // by this dialog. The dialog in turn goes before the profile it was reading.
        m_pDialog.reset();
        CommandManager::GetInstance()->Clear();
        // Kept in a member, unlike the local profile of the parameter test, because the test reads
        // it long after this method has returned.
        m_pProfile = std::make_unique<CParamProfile>();
        m_pProfile->Generate();
        m_frame.pProfile = &m_pProfile->profile;
        m_pDialog = std::make_unique<DialogVXNETParam>(16, &m_frame, &m_bParamModified);
        m_pDialog->OnInitDialog();
        m_pDialog->show();
        m_pGrid = m_pDialog->GetGrid();
        ASSERT_EQ(ParamDetailKind(m_pGrid->TextMatrix(4, PINFO_COL_DETAIL)), DETAIL_STRUCT);
        ASSERT_NE(Row(4).pStructDlg, nullptr);
        m_pWindow = std::make_unique<DialogStructSetWindow>(Set(), m_pDialog.get());
        m_pWindow->OnInitDialog();
        m_pWindow->show();
        m_pWindow->activateWindow();
        // Keys go to the focused widget, and focus is reliable only once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pWindow.get()));
        MemberGrid()->setFocus();
        ASSERT_EQ(MemberGrid()->TextMatrix(2, STRUCT_COL_NAME), QStringLiteral("ki"));
    }
    void TearDown() override
    {
        // The window goes before the dialog whose structure it edits. The dialog is released here
        // too, because otherwise m_pProfile, a member of this derived class, would be destroyed
        // before the base class's dialog.
        m_pWindow.reset();
        m_pDialog.reset();
        DeletedRowsUndo::TearDown();
    }

    CShownMember ShownMember(int nRow)
    {
        CShownMember shown;
        for (int c = STRUCT_COL_NAME; c <= STRUCT_COL_DETAIL; ++c)
            shown.cells << MemberGrid()->TextMatrix(nRow, c);
        for (QString& cell : shown.cells)
            if (cell == QLatin1String(" "))
                cell.clear();
        // Member row 2 is m_arrMembers[1], the same shift by one as in the parameter grid.
        const _ST_STRUCT_INFO& member = Set().m_arrMembers[nRow - 1];
        if (MemberDetailKind(shown.cells.last()) == DETAIL_ENUM && member.pEnumDlg)
            for (const _ST_ENUM_INFO& entry : member.pEnumDlg->m_arrEntries)
                shown.enumEntries << entry.strCode + QLatin1Char('=') + entry.strName;
        return shown;
    }
    void EditMember(int nRow, int nCol, const QString& text)
    {
        bool bCancel = false;
        // Setting the text alone would bypass the window. The handlers before and after the edit
        // are called as the grid would call them, so the member record follows the cell.
        m_pWindow->OnBeforeEditGrid(nRow, nCol, &bCancel);
        ASSERT_FALSE(bCancel) << nRow << "," << nCol;
        MemberGrid()->setTextMatrix(nRow, nCol, text);
        m_pWindow->OnAfterEditGrid(nRow, nCol);
    }
    void TypeRate(int nRow)
    {
        EditMember(nRow, STRUCT_COL_NAME, QStringLiteral("rate"));
        EditMember(nRow, STRUCT_COL_DEFAULT, QStringLiteral("7"));
    }
    void SetMemberEnumeration(int nRow)
    {
        EditMember(nRow, STRUCT_COL_DETAIL, Caption(IDS_MEMBER_DETAIL_ENUM));
        ASSERT_NE(Set().m_arrMembers[nRow - 1].pEnumDlg, nullptr);
        Set().m_arrMembers[nRow - 1].pEnumDlg->m_arrEntries = {{QStringLiteral("0"), QStringLiteral("Low")},
                                                               {QStringLiteral("1"), QStringLiteral("High")}};
    }
    void DeleteMember(int nRow, bool bAsked)
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        MemberGrid()->Select(nRow, STRUCT_COL_NAME);
        m_pWindow->OnDeleteRow();
        ASSERT_EQ(messages.m_arrMessages.size(), bAsked ? 1 : 0);
    }
    void PasteMember(int nRow, const QString& text)
    {
        // Text only, without the grid's own block, so the member is built from the fields alone,
        // starting at the name.
        SetClipboard(text);
        MemberGrid()->Select(nRow, STRUCT_COL_NAME);
        m_pWindow->PasteCells();
    }
    void MemberKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sent to the member grid, so that undo and redo act on the window's steps and not on
        // those of the parameter dialog.
        GridKey(MemberGrid(), key, modifiers);
    }
    // Members the generation wrote into the profile's structure part.
    int WrittenMembers()
    {
        // Adds up the elements of all structure parts, so a second structure part written by
        // mistake would also change the result.
        int nMembers = 0;
        for (CMSF_Profile_PartInfo* pPart : m_pProfile->pCommIf->m_arrParts)
            if (pPart->m_dwPartType == PARTTYPE_STRUCT)
                nMembers += pPart->GetElemCount();
        return nMembers;
    }

    std::unique_ptr<CParamProfile> m_pProfile;
    std::unique_ptr<DialogStructSetWindow> m_pWindow;
};

}  // namespace

TEST_F(DeletedMembersUndo, UndoBringsBackWhatTheMemberRowShowedAndOkWritesThat)
{
    struct CMemberCase {
        const char* name;
        std::function<void()> fill;
    };
    // The pasted rows have seven fields, name to default: "rate" lands in the name and "7" in the
    // default. The paste that empties the row has seven fields too, the second of them a single
    // blank, so a blank must count as no content.
    const CMemberCase cases[] = {
        {"read from the profile", []() {}},
        {"typed", [this]() { TypeRate(2); }},
        {"typed, enumeration",
         [this]() {
             TypeRate(2);
             SetMemberEnumeration(2);
         }},
        {"pasted",
         [this]() { PasteMember(2, QStringLiteral("rate\tUINT16\t1.0\tper second\t\t\t7")); }},
        {"emptied",
         [this]() { DeleteKeyOn(MemberGrid(), 2, STRUCT_COL_NAME, STRUCT_COL_DEFAULT); }},
        {"emptied with its enumeration",
         [this]() {
             SetMemberEnumeration(2);
             // Reaches one column further than the plain emptied case, so the detail is cleared
             // along with the texts.
             DeleteKeyOn(MemberGrid(), 2, STRUCT_COL_NAME, STRUCT_COL_DETAIL);
         }},
        {"emptied by a paste",
         [this]() { PasteMember(2, QStringLiteral("\t \t\t\t\t\t")); }},
        {"typed, deleted, taken back and emptied",
         [this]() {
             // Edits a member after undo has brought it back. If the restored row and its record
             // had come apart, the emptied cells would not reach the record and OK would still
             // write "rate".
             TypeRate(2);
             DeleteMember(2, true);
             MemberKey(Qt::Key_Z, Qt::ControlModifier);
             ASSERT_EQ(MemberGrid()->TextMatrix(2, STRUCT_COL_NAME), QStringLiteral("rate"));
             DeleteKeyOn(MemberGrid(), 2, STRUCT_COL_NAME, STRUCT_COL_DEFAULT);
         }},
    };
    for (const CMemberCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_pWindow.reset();
        ASSERT_NO_FATAL_FAILURE(OpenStructure());
        ASSERT_NO_FATAL_FAILURE(c.fill());

        const CShownMember before = ShownMember(2);
        const int nRows = MemberGrid()->Rows();
        const int nCount = m_pWindow->m_nCommandCount;
        // Settles two expectations: whether deleting asks, and whether the member is written in
        // the end.
        const bool bContent = ShowsContent(before.cells);

        ASSERT_NO_FATAL_FAILURE(DeleteMember(2, bContent));
        EXPECT_EQ(MemberGrid()->Rows(), nRows - 1);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "undo" : "undo after redo");
            MemberKey(Qt::Key_Z, Qt::ControlModifier);
            // Fatal, since ShownMember would otherwise index a member that may not be there.
            ASSERT_EQ(MemberGrid()->Rows(), nRows);
            EXPECT_EQ(ShownMember(2), before);
            EXPECT_EQ(m_pWindow->m_nCommandCount, nCount);
            if (round == 0) {
                MemberKey(Qt::Key_Y, Qt::ControlModifier);
                EXPECT_EQ(MemberGrid()->Rows(), nRows - 1);
            }
        }

        // OK keeps the member as its row shows it, and the parameter
        // dialog's OK writes only members that show something.
        CMessageRecorder messages;
        // One recorder covers both OK buttons, so either failure text can show the last message.
        messages.m_arrAnswers = {IDOK};
        m_pWindow->OnOKButton();
        ASSERT_EQ(m_pWindow->result(), int(IDOK)) << (messages.m_arrMessages.isEmpty()
                                                           ? QString()
                                                           : messages.m_arrMessages.last().text)
                                                          .toStdString();
        // Read before the parameter dialog's OK, so it shows what the window alone handed back for
        // member row 2.
        const _ST_STRUCT_INFO& member = Set().m_arrMembers[1];
        EXPECT_EQ(member.strName, before.cells[0]);
        // Trimmed on both sides because an emptied default may be kept as a blank.
        EXPECT_EQ(member.strDefault.trimmed(), before.cells[6].trimmed());
        EXPECT_EQ(member.nEnumFlag, MemberDetailKind(before.cells[7]) == DETAIL_ENUM ? 1 : 0);
        m_pWindow.reset();
        m_pDialog->OnBnClickedOk();
        ASSERT_EQ(m_pDialog->result(), int(QDialog::Accepted)) << (messages.m_arrMessages.isEmpty()
                                                                       ? QString()
                                                                       : messages.m_arrMessages.last().text)
                                                                      .toStdString();
        // The first member, kp, is untouched and counts in each case. Row 2 adds one only when it
        // shows something: 2 for the typed case, 1 for the emptied ones.
        EXPECT_EQ(WrittenMembers(), bContent ? 2 : 1);
    }
}

// A row pasted over another in the parameter grid is the pasted row, whole:
// nothing of the row it replaced (its data type above all) comes back when
// the pasted row later stops being a structure, and OK writes what the
// grid showed.

#include "paraminfo/DialogVXNETParam.h"

#include "ParamDialogTestSupport.h"
#include "paraminfo/DialogRangeSet.h"
#include "paraminfo/DialogStructSet.h"
#include "paraminfo/ParamClipboard.h"
#include "platform/ClipboardFormat.h"
#include "platform/Grid.h"
#include "platform/Message.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace param_test;

// Named: the test sources of the program are built as one unit.
namespace pasted_row {

QString Caption(unsigned id)
{
    return ParamInfoText(id);
}

QString S(const char* text)
{
    return QString::fromLatin1(text);
}

void PutTextOnClipboard(const QString& text)
{
    auto* pData = new QMimeData;
    pData->setText(text);
    QGuiApplication::clipboard()->setMimeData(pData);
}

class PastedRow : public CParamDialogTest
{
protected:
    _ST_PARAM_INFO& Row(int nRow) { return m_pDialog->m_rows.m_arrRows[nRow - 1]; }

    // A left click on a cell, Shift held for a block, as the user gives it.
    void Click(int nRow, int nCol, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint point = m_pGrid->CellRect(nRow, nCol).center();
        QWidget* pTarget = m_pGrid->childAt(point);
        ASSERT_NE(pTarget, nullptr);
        QTest::mouseClick(pTarget, Qt::LeftButton, modifiers, pTarget->mapFrom(m_pGrid, point));
    }
    void PasteText(int nRow, int nCol, const QString& text)
    {
        PutTextOnClipboard(text);
        Click(nRow, nCol);
        Key(Qt::Key_V, Qt::ControlModifier);
    }

    // Row 1: a WORD structure with one member; row 3: an INT4 parameter.
    void TypeRows()
    {
        m_pGrid->setFocus();
        Edit(1, 1, S("0"));
        Edit(1, 2, S("WORD"));
        Edit(1, 3, S("p1"));
        Edit(1, 4, S("c1"));
        PasteText(1, PINFO_COL_DETAIL, Caption(IDS_DETAIL_STRUCT));
        ASSERT_EQ(m_pGrid->TextMatrix(1, PINFO_COL_DATATYPE), S("STRUCT"));
        ASSERT_TRUE(Row(1).pStructDlg);
        Row(1).pStructDlg->m_arrMembers.resize(1);
        Row(1).pStructDlg->m_arrMembers[0].strName = S("flag");
        Row(1).pStructDlg->m_arrMembers[0].strDataType = S("BOOL");
        Row(1).pStructDlg->m_arrMembers[0].strOffset = S("0");
        Edit(3, 1, S("2"));
        Edit(3, 2, S("INT4"));
        Edit(3, 3, S("p2"));
    }
    // Row 1 from Address to Detail with the mouse, then Ctrl+C.
    void CopyRowOne()
    {
        Click(1, 1);
        Click(1, PINFO_COL_DETAIL, Qt::ShiftModifier);
        int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        m_pGrid->GetSelection(r1, c1, r2, c2);
        ASSERT_EQ((QList<int>{r1, c1, r2, c2}), (QList<int>{1, 1, 1, PINFO_COL_DETAIL}));
        Key(Qt::Key_C, Qt::ControlModifier);
    }
    // bOwnCopy: the copy as the program made it; else its text alone, or
    // with fnCarried's data (given the text) beside it as the types it
    // carries.
    void PasteRowOneOverRowThenRange(bool bOwnCopy,
                                     const std::function<QByteArray(const QString&)>& fnCarried = {});
    void ConfirmOk();
};

// Row 1's copy, or the same text from another program, pasted over row 3,
// then row 3 given a range through its detail cell.
void PastedRow::PasteRowOneOverRowThenRange(bool bOwnCopy, const std::function<QByteArray(const QString&)>& fnCarried)
{
    ASSERT_NO_FATAL_FAILURE(TypeRows());
    ASSERT_NO_FATAL_FAILURE(CopyRowOne());
    if (!bOwnCopy) {
        const QString text = QGuiApplication::clipboard()->text();
        auto* pData = new QMimeData;
        pData->setText(text);
        if (fnCarried)
            pData->setData(ClipboardFormatMimeType(S("ParamInfo_ClipBoard_StructTypes")), fnCarried(text));
        QGuiApplication::clipboard()->setMimeData(pData);
    }
    Click(3, 1);
    ASSERT_EQ(m_pGrid->Row(), 3);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->TextMatrix(3, 4), S("c1"));
    EXPECT_EQ(m_pGrid->TextMatrix(3, PINFO_COL_DETAIL), Caption(IDS_DETAIL_STRUCT));
    EXPECT_EQ(m_pGrid->TextMatrix(3, PINFO_COL_DATATYPE), S("STRUCT"));

    CMessageRecorder messages;
    messages.m_arrAnswers = {IDYES};
    PasteText(3, PINFO_COL_DETAIL, Caption(IDS_DETAIL_RANGE));
    EXPECT_EQ(m_pGrid->TextMatrix(3, PINFO_COL_DETAIL), Caption(IDS_DETAIL_RANGE));
}

// Row 2 filled and row 3 at an address of its own with its range set, then
// OK confirmed.
void PastedRow::ConfirmOk()
{
    Edit(2, 1, S("5"));
    Edit(2, 2, S("WORD"));
    Edit(2, 3, S("p1"));
    Edit(2, 4, S("mid"));
    Edit(3, 1, S("10"));
    ASSERT_TRUE(Row(3).pRangeDlg);
    Row(3).pRangeDlg->SetLowerBound(S("0x0"));
    Row(3).pRangeDlg->SetUpperBound(S("0x5"));
    CMessageRecorder messages;
    messages.m_arrAnswers = {IDOK};
    m_pDialog->GetOkButton()->click();
}

// The program's own copy of a structure row carries the type the row gives
// back: pasted over an INT4 row and given a range, it shows WORD, never the
// INT4 that the paste overwrote, through undo and redo; OK writes WORD.
TEST_F(PastedRow, AStructureRowCopiedHereGivesBackItsOwnType)
{
    ASSERT_NO_FATAL_FAILURE(PasteRowOneOverRowThenRange(true));
    EXPECT_EQ(m_pGrid->TextMatrix(3, PINFO_COL_DATATYPE), S("WORD"));

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->TextMatrix(3, PINFO_COL_DATATYPE), S("STRUCT"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->TextMatrix(3, PINFO_COL_DATATYPE), S("INT4"));
    EXPECT_EQ(m_pGrid->TextMatrix(3, 4), QString());
    Key(Qt::Key_Y, Qt::ControlModifier);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(m_pGrid->TextMatrix(3, PINFO_COL_DETAIL), Caption(IDS_DETAIL_RANGE));
    EXPECT_EQ(m_pGrid->TextMatrix(3, PINFO_COL_DATATYPE), S("WORD"));

    ASSERT_NO_FATAL_FAILURE(ConfirmOk());
    EXPECT_FALSE(m_pDialog->isVisible());
    const QByteArray project = ProjectText(&m_profile.profile);
    EXPECT_FALSE(project.contains("INT4"));
    EXPECT_TRUE(project.contains("c1"));
}

// The same text from another program carries no such type: the row leaving
// the structure shows none, and OK, refusing the row, writes nothing.
TEST_F(PastedRow, AStructureRowFromAnotherProgramGivesBackNoType)
{
    ASSERT_NO_FATAL_FAILURE(PasteRowOneOverRowThenRange(false));
    EXPECT_EQ(m_pGrid->TextMatrix(3, PINFO_COL_DATATYPE), S(" "));

    ASSERT_NO_FATAL_FAILURE(ConfirmOk());
    EXPECT_TRUE(m_pDialog->isVisible());
    EXPECT_FALSE(ProjectText(&m_profile.profile).contains("INT4"));
}

// Types another program offers beside the program's own text of row 1: a
// type the data-type list does not hold, or one not written with the very
// text and rows pasted, is not taken. The row leaving the structure shows no
// type, and OK, refusing the row, writes none.
struct ST_FOREIGN_TYPES {
    const char* name;
    std::function<QByteArray(const QString& text)> fnData;
};

class ForeignCarriedTypes : public PastedRow, public ::testing::WithParamInterface<ST_FOREIGN_TYPES>
{
};

QString NoSuchType()
{
    return S("NO SUCH TYPE") + QChar(0x202E);
}

TEST_P(ForeignCarriedTypes, AreNotTaken)
{
    ASSERT_NO_FATAL_FAILURE(PasteRowOneOverRowThenRange(false, GetParam().fnData));
    EXPECT_EQ(m_pGrid->TextMatrix(3, PINFO_COL_DATATYPE), S(" "));

    ASSERT_NO_FATAL_FAILURE(ConfirmOk());
    EXPECT_TRUE(m_pDialog->isVisible());
    const QByteArray project = ProjectText(&m_profile.profile);
    EXPECT_FALSE(project.contains("NO SUCH TYPE"));
    EXPECT_FALSE(project.contains("DWORD"));
}

INSTANTIATE_TEST_SUITE_P(
    PastedRow, ForeignCarriedTypes,
    ::testing::Values(
        ST_FOREIGN_TYPES{"TypeAsText", [](const QString&) { return NoSuchType().toUtf8(); }},
        ST_FOREIGN_TYPES{"UnlistedTypeWithTheText",
                         [](const QString& text) { return WriteCarriedTypes(text, {NoSuchType()}); }},
        ST_FOREIGN_TYPES{"ListedTypePadded",
                         [](const QString& text) { return WriteCarriedTypes(text, {S(" DWORD")}); }},
        ST_FOREIGN_TYPES{"ListedTypeWithAnotherText",
                         [](const QString& text) { return WriteCarriedTypes(text + S("x"), {S("DWORD")}); }},
        ST_FOREIGN_TYPES{"MoreTypesThanRows",
                         [](const QString& text) { return WriteCarriedTypes(text, {S("DWORD"), S("DWORD")}); }},
        ST_FOREIGN_TYPES{"TrailingData",
                         [](const QString& text) { return WriteCarriedTypes(text, {S("DWORD")}) + QByteArray(1, 0); }}),
    [](const ::testing::TestParamInfo<ST_FOREIGN_TYPES>& info) { return std::string(info.param.name); });

}  // namespace pasted_row

// The parameter editor dialog driven offscreen: what it shows when it opens
// on the profiles a user may bring, its automatic-setting controls, and its
// resizing.

#include "paraminfo/DialogVXNETParam.h"

#include "ParamTestSupport.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/Picture.h"
#include "tests/QtApplicationEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace param_test;

namespace {

// Runs during static initialization, so the environment is registered before main starts the
// tests. Googletest takes ownership of the object and deletes it; the constant exists only to give
// the call a place at namespace scope.
const auto* g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CQtEnvironment("paraminfo_dialog_tests"));

// Googletest builds a new fixture for each test, so the frame and the profile it points to never
// carry over from one test to the next.
class ParamDialog : public CProgramTextsTest
{
protected:
    // The frame of the dialog, showing the profile.
    CTestFrame* FrameFor(CParamProfile& p)
    {
        // The frame gets only the address of the caller's profile, so the profile has to outlive
        // any dialog using the frame. The tests declare the profile before the dialog, which
        // destroys them in the right order. A further call points the same frame at another
        // profile.
        m_frame.pProfile = &p.profile;
        return &m_frame;
    }

    // CellPicture works on the current cell, so the cell is selected first, and the selection
    // stays there afterwards. The result is a QImage because images can be compared by content,
    // which QPixmap does not offer.
    static QImage Picture(CGrid* pGrid, int nRow, int nCol)
    {
        pGrid->Select(nRow, nCol);
        return pGrid->CellPicture().toImage();
    }

    CTestFrame m_frame;
};

}  // namespace

TEST_F(ParamDialog, RefusedOpeningsEndWithMinusOneBeforeShowing)
{
    {
        CParamProfile p(false);
        // Taken before the dialog exists, so that the comparison at the end proves a refused
        // opening left the profile's text unchanged.
        const QByteArray before = ProjectText(&p.profile);
        // Declared ahead of the dialog so that it is in place for a message raised at any point
        // from construction on.
        CMessageRecorder messages;
        DialogVXNETParam dialog(16, FrameFor(p));
        EXPECT_EQ(dialog.DoModal(), -1);
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, 63107u);
        EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_OK));
        EXPECT_EQ(ProjectText(&p.profile), before);
    }
    {
        CParamProfile p;
        p.Generate();
        // One message part on top of the generated ones upsets the layout, and the expected
        // message then gives the counts as 2, 1 and 2.
        CParamProfile::AddPart(p.pCommIf, QStringLiteral("PInfo_Message_Data"), PARTTYPE_MESSAGE);
        const QByteArray before = ProjectText(&p.profile);
        CMessageRecorder messages;
        // This case goes through the free function instead of a dialog object and must hand back
        // the same -1.
        EXPECT_EQ(RunParamInfoEditor(16, FrameFor(p)), -1);
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        // The layout, then how many of each part the profile holds.
        EXPECT_EQ(messages.m_arrMessages[0].text,
                  BuildLayoutMessage() + "\n\n" + FormatResourceMessage({"2", "1", "2"}, IDS_PINFO_FAULT_PART_COUNTS));
        EXPECT_EQ(messages.m_arrMessages[0].style, unsigned(MB_OK));
        EXPECT_EQ(ProjectText(&p.profile), before);
    }
}

TEST_F(ParamDialog, WithoutGeneratedPartsShowsSeventeenEmptyRows)
{
    CParamProfile p;
    DialogVXNETParam dialog(16, FrameFor(p));
    // Calling the initialization directly fills the dialog without entering a modal loop, so the
    // test can go on to inspect it.
    ASSERT_EQ(dialog.OnInitDialog(), 1);
    CGrid* pGrid = dialog.GetGrid();
    EXPECT_EQ(dialog.windowTitle(), LoadResourceString(63201));
    // Row 0 is the header, which leaves rows 1 to 16 for data. They match the 16 entries of
    // m_arrRows, with grid row r belonging to entry r - 1.
    EXPECT_EQ(pGrid->Rows(), 17);
    EXPECT_EQ(pGrid->Cols(), 11);
    EXPECT_EQ(pGrid->TextMatrix(0, 9), LoadResourceString(63153));
    EXPECT_EQ(pGrid->TextMatrix(0, 10), LoadResourceString(63153));
    EXPECT_EQ(pGrid->ColPickList(2).split(u'|').size(), 18);
    ASSERT_EQ(dialog.m_rows.m_arrRows.size(), 16);
    const QImage idle = GetPictureFromBitmap(IDB_CELL_BUTTON_IDLE).toImage();
    for (int r = 1; r < 17; ++r) {
        EXPECT_EQ(pGrid->TextMatrix(r, 0), QString::number(r));
        for (int c = 1; c <= 9; ++c)
            EXPECT_TRUE(pGrid->TextMatrix(r, c).isEmpty()) << r << "," << c;
        // The row data holds a single space as the type of an unused row, while the grid cell for
        // it is empty. Code that looks for unused rows must not expect the same text in both.
        EXPECT_EQ(dialog.m_rows.m_arrRows[r - 1].strDataType, QStringLiteral(" "));
        EXPECT_EQ(Picture(pGrid, r, 10), idle) << r;
    }
    EXPECT_EQ(dialog.m_bReadFromProfile, 0);
    EXPECT_EQ(dialog.m_strClipboardFormat, ClipboardFormatMimeType(ParamClipBoard));
    EXPECT_EQ(dialog.GetOkButton()->text(), LoadResourceString(63198));
    EXPECT_EQ(dialog.GetCancelButton()->text(), LoadResourceString(63199));
}

TEST_F(ParamDialog, TypeCodeFiveHidesTheAutoSettingControls)
{
    for (quint32 dwTypeCode : {5u, 16u, 0u}) {
        CParamProfile p;
        DialogVXNETParam dialog(dwTypeCode, FrameFor(p));
        dialog.OnInitDialog();
        const bool bHidden = dwTypeCode == 5;
        // The dialog is never shown here, so isVisible would be false for every control. isHidden
        // tells whether the control itself was hidden.
        EXPECT_EQ(dialog.GetAutoSettingBox()->isHidden(), bHidden) << dwTypeCode;
        EXPECT_EQ(dialog.GetHeaderTypeEdit()->isHidden(), bHidden) << dwTypeCode;
        EXPECT_EQ(dialog.GetHeaderTypeLabel()->isHidden(), bHidden) << dwTypeCode;
        if (!bHidden) {
            EXPECT_FALSE(dialog.GetAutoSettingBox()->isChecked());
            EXPECT_FALSE(dialog.GetHeaderTypeEdit()->isEnabled());
            EXPECT_FALSE(dialog.GetHeaderTypeLabel()->isEnabled());
        }
    }
}

TEST_F(ParamDialog, ColumnWidthsComeFromTheWidthList)
{
    const ST_STRING_ROW widths[] = {{63337, "450;abc;1200"}, {63340, ";"}};
    // The texts have to be in place before OnInitDialog, which sets the widths.
    m_strings.Add(widths, 2);
    CParamProfile p;
    DialogVXNETParam dialog(16, FrameFor(p));
    dialog.OnInitDialog();
    CGrid* pGrid = dialog.GetGrid();
    EXPECT_EQ(pGrid->ColWidth(0), 450);
    // Widths are taken by position. The middle entry, "abc", is no number, so column 1 gets 3000,
    // while the 1200 after it still reaches column 2.
    EXPECT_EQ(pGrid->ColWidth(1), 3000);
    EXPECT_EQ(pGrid->ColWidth(2), 1200);
    EXPECT_EQ(pGrid->ColWidthMin(), 450);
}

TEST_F(ParamDialog, SecondOpeningLeavesTheSharedTablesAlone)
{
    CParamProfile p;
    // Put in before the first opening, so the dialog meets a table that already has an entry. That
    // entry must keep its value and is counted among the 22.
    GetParamErrorCodeMap().insert({66, 63560});
    {
        DialogVXNETParam dialog(16, FrameFor(p));
        dialog.OnInitDialog();
    }
    // Both tables are copied, not referenced, so that the second opening is compared with the
    // state the first one left.
    const std::map<int, int> map = GetParamErrorCodeMap();
    const std::vector<QString> types = g_vecDataTypeComboItemParam;
    EXPECT_EQ(map.size(), 22u);
    EXPECT_EQ(map.at(66), 63560);
    EXPECT_EQ(types.size(), 18u);
    {
        DialogVXNETParam dialog(16, FrameFor(p));
        dialog.OnInitDialog();
    }
    EXPECT_EQ(GetParamErrorCodeMap(), map);
    EXPECT_EQ(g_vecDataTypeComboItemParam, types);
}

TEST_F(ParamDialog, GeneratedInformationFillsTheGrid)
{
    CParamProfile p;
    p.Generate();
    DialogVXNETParam dialog(16, FrameFor(p));
    dialog.OnInitDialog();
    CGrid* pGrid = dialog.GetGrid();
    EXPECT_EQ(dialog.m_bReadFromProfile, 1);
    // The header and four generated rows, in place of the 16 empty ones shown without generated
    // parts.
    ASSERT_EQ(pGrid->Rows(), 5);
    EXPECT_EQ(pGrid->TextMatrix(1, 1), QStringLiteral("0000001A"));
    EXPECT_EQ(pGrid->TextMatrix(1, 2), QStringLiteral("WORD"));
    EXPECT_EQ(pGrid->TextMatrix(2, 9), LoadResourceString(63094));
    EXPECT_EQ(pGrid->TextMatrix(3, 9), LoadResourceString(63087));
    EXPECT_EQ(pGrid->TextMatrix(4, 9), LoadResourceString(63093));
    // The minimum increment is for numeric types only; a structure shows
    // its data-type and value cells grey.
    pGrid->Select(1, 6);
    EXPECT_EQ(pGrid->CellBackColor(), PINFO_CELL_GREY);
    pGrid->Select(3, 6);
    EXPECT_EQ(pGrid->CellBackColor(), PINFO_CELL_WHITE);
    EXPECT_EQ(pGrid->TextMatrix(4, 2), QStringLiteral("STRUCT"));
    for (int c : {2, 6, 7, 8}) {
        pGrid->Select(4, c);
        EXPECT_EQ(pGrid->CellBackColor(), PINFO_CELL_GREY) << c;
    }
    const QImage active = GetPictureFromBitmap(IDB_CELL_BUTTON_ACTIVE).toImage();
    const QImage idle = GetPictureFromBitmap(IDB_CELL_BUTTON_IDLE).toImage();
    // Guards the checks below: if neither bitmap loaded, two null images would compare equal and
    // the row checks would prove nothing.
    EXPECT_NE(active, idle);
    EXPECT_EQ(Picture(pGrid, 1, 10), idle);
    for (int r : {2, 3, 4})
        EXPECT_EQ(Picture(pGrid, r, 10), active) << r;

    // Reading back ticks the box and fills the header type, which counts as
    // no change of the user's.
    EXPECT_TRUE(dialog.GetAutoSettingBox()->isChecked());
    EXPECT_TRUE(dialog.GetHeaderTypeEdit()->isEnabled());
    EXPECT_EQ(dialog.GetHeaderTypeEdit()->text(), QStringLiteral("05"));
    EXPECT_EQ(dialog.m_bAutoSettingChanged, 0);
}

TEST_F(ParamDialog, UserTogglesTheAutoSettingAndResizes)
{
    CParamProfile p;
    DialogVXNETParam dialog(16, FrameFor(p));
    dialog.OnInitDialog();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.m_bShown, 1);

    QCheckBox* pBox = dialog.GetAutoSettingBox();
    QLineEdit* pEdit = dialog.GetHeaderTypeEdit();
    QTest::mouseClick(pBox, Qt::LeftButton);
    EXPECT_TRUE(pBox->isChecked());
    EXPECT_TRUE(pEdit->isEnabled());
    EXPECT_TRUE(dialog.GetHeaderTypeLabel()->isEnabled());
    EXPECT_EQ(dialog.m_bAutoSettingChanged, 1);
    // Cleared by hand so that the next check shows typing alone sets the flag again.
    dialog.m_bAutoSettingChanged = 0;
    QTest::keyClicks(pEdit, QStringLiteral("7"));
    EXPECT_EQ(dialog.m_bAutoSettingChanged, 1);
    // Unchecking must also throw away the "7" typed above, not just disable the edit.
    QTest::mouseClick(pBox, Qt::LeftButton);
    EXPECT_FALSE(pBox->isChecked());
    EXPECT_TRUE(pEdit->text().isEmpty());
    EXPECT_FALSE(pEdit->isEnabled());

    // OK and Cancel keep their distance to the bottom right corner, the
    // check box its left place and its distance to the bottom, and the grid
    // grows with the window.
    const QRect ok = dialog.GetOkButton()->geometry();
    const QRect box = pBox->geometry();
    const QRect grid = dialog.GetGrid()->geometry();
    dialog.resize(dialog.width() + 100, dialog.height() + 60);
    // Lets the event loop deliver pending resize and layout events before the positions are read.
    QTest::qWait(10);
    EXPECT_EQ(dialog.GetOkButton()->geometry(), ok.translated(100, 60));
    EXPECT_EQ(pBox->geometry(), box.translated(0, 60));
    EXPECT_EQ(dialog.GetGrid()->geometry(), grid.adjusted(0, 0, 100, 60));

    // Escape with no edit in progress runs Cancel, which asks first since the
    // controls were changed.
    CMessageRecorder messages;
    // The answer is set before the key press because Cancel asks its question while that key is
    // being handled. Yes lets the dialog close.
    messages.m_arrAnswers = {IDYES};
    QTest::keyClick(dialog.GetGrid(), Qt::Key_Escape);
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    EXPECT_EQ(messages.m_arrMessages[0].id, 63200u);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
}

TEST_F(ParamDialog, DoModalShowsTheDialogUntilCancel)
{
    CParamProfile p;
    p.Generate();
    DialogVXNETParam dialog(16, FrameFor(p));
    bool bShown = false;
    // Queued before DoModal, which blocks until the dialog closes. The zero timer fires once the
    // modal loop runs, notes the visibility and clicks Cancel to end the loop. The captured locals
    // are still alive then, since DoModal has not returned.
    QTimer::singleShot(0, &dialog, [&]() {
        bShown = dialog.isVisible();
        QTest::mouseClick(dialog.GetCancelButton(), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.DoModal(), int(QDialog::Rejected));
    EXPECT_TRUE(bShown);
    EXPECT_EQ(dialog.GetGrid()->Rows(), 5);
}

// Tools > Parameter information in the window, a parameter whose detail is
// a structure, its "...": a member row emptied with Delete, deleted from the
// context menu and taken back with Ctrl+Z stays empty, and OK writes only
// the members that show something.
#include "OpenProfileTestSupport.h"

#include "paraminfo/DialogStructSet.h"
#include "paraminfo/DialogVXNETParam.h"
#include "platform/Grid.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "shell/resource/ResourceIds.h"

#include <QMenu>
#include <QPushButton>

using namespace window_test;

namespace {

const QString kGeneratedParams = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/generated-params.kvdproj");
const QString kStructPart = QStringLiteral("PInfo_Struct_P04");
inline constexpr unsigned kDeleteRowsItem = 63103;

class StructRowsUndoTest : public OpenProfileTest
{
protected:
    // The mouse on a cell: a left click, with Shift to extend the selection.
    static void ClickCell(CGrid* pGrid, int row, int col, Qt::KeyboardModifiers modifiers = {})
    {
        const QPoint at = pGrid->CellRect(row, col).center();
        QWidget* pTarget = pGrid->childAt(at);
        ASSERT_NE(pTarget, nullptr);
        QTest::mouseClick(pTarget, Qt::LeftButton, modifiers, pTarget->mapFrom(pGrid, at));
    }

    // A right click on the cell, then the menu's delete item, chosen by key.
    static void DeleteRowsFromMenu(CGrid* pGrid, int row, int col)
    {
        ChooseInContextMenu(pGrid, pGrid->CellRect(row, col).center(), LoadResourceString(kDeleteRowsItem));
    }

    static void Key(CGrid* pGrid, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* pInput = pGrid->IsEditing() ? Focus() : pGrid->focusProxy();
        QTest::keyClick(pInput ? pInput : pGrid, key, modifiers);
    }

    int WrittenMembers() const
    {
        CMSF_Profile_SectionArray sections;
        Utility().m_pProfile->Get(SECTIONTYPE_COMM_IF, sections);
        for (CMSF_Profile_SectionInfo* pSection : sections)
            if (CMSF_Profile_PartInfo* pPart = pSection->FindPart(kStructPart))
                return pPart->GetElemCount();
        return -1;
    }

    // The member window: row 2's cells from name to default value emptied
    // with Delete, the row deleted from the menu, Ctrl+Z, OK.
    static void EmptyDeleteUndoOk(DialogStructSetWindow& window)
    {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        CGrid* pGrid = window.GetGrid();
        ASSERT_EQ(pGrid->Rows(), 3);
        ASSERT_FALSE(pGrid->TextMatrix(2, STRUCT_COL_NAME).isEmpty());
        pGrid->setFocus();
        ClickCell(pGrid, 2, STRUCT_COL_NAME);
        ClickCell(pGrid, 2, STRUCT_COL_DEFAULT, Qt::ShiftModifier);
        Key(pGrid, Qt::Key_Delete);
        for (int c = STRUCT_COL_NAME; c <= STRUCT_COL_DEFAULT; ++c)
            ASSERT_TRUE(pGrid->TextMatrix(2, c).trimmed().isEmpty()) << c;

        ASSERT_NO_FATAL_FAILURE(DeleteRowsFromMenu(pGrid, 2, STRUCT_COL_NAME));
        ASSERT_EQ(pGrid->Rows(), 2);
        // The closed menu hands the keyboard back to the window.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        pGrid->setFocus();
        Key(pGrid, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(pGrid->Rows(), 3);
        for (int c = STRUCT_COL_NAME; c <= STRUCT_COL_DETAIL; ++c)
            EXPECT_TRUE(pGrid->TextMatrix(2, c).trimmed().isEmpty()) << "column " << c << " came back";
        window.GetOkButton()->click();
    }
};

}  // namespace

TEST_F(StructRowsUndoTest, AnEmptiedMemberDeletedAndTakenBackStaysEmptyAndIsNotWritten)
{
    Start(kGeneratedParams);
    ASSERT_EQ(WrittenMembers(), 2);
    Frame()->UpdateCommandUI();
    QAction* pItem = Frame()->GetCommandAction(ID_PARAM_INFO_EDITOR);
    ASSERT_TRUE(pItem && pItem->isEnabled());
    CMessageRecorder messages;
    bool bStructDriven = false;
    const bool bDriven = DriveModal<DialogVXNETParam>([pItem] { pItem->trigger(); }, [&](DialogVXNETParam& dialog) {
        CGrid* pGrid = dialog.GetGrid();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        int row = 1;
        while (row < pGrid->Rows() && pGrid->TextMatrix(row, PINFO_COL_DETAIL) != ParamInfoText(IDS_DETAIL_STRUCT))
            ++row;
        ASSERT_LT(row, pGrid->Rows());

        // Enter on the detail button opens the row's structure window.
        pGrid->Select(row, PINFO_COL_BUTTON);
        pGrid->setFocus();
        // The window is answered within the bound; the parameter dialog
        // below it stays open.
        AnswerModal<DialogStructSetWindow>([&] { Key(pGrid, Qt::Key_Return); },
                                           [&](DialogStructSetWindow& window) {
                                               bStructDriven = true;
                                               EmptyDeleteUndoOk(window);
                                               EXPECT_EQ(window.result(), int(IDOK));
                                           });
        // OK's question whether to replace the generated information.
        messages.m_arrAnswers = {IDOK};
        dialog.GetOkButton()->click();
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted))
            << (messages.m_arrMessages.isEmpty() ? QString() : messages.m_arrMessages.last().text).toStdString();
    });
    EXPECT_TRUE(bDriven);
    EXPECT_TRUE(bStructDriven);
    EXPECT_EQ(WrittenMembers(), 1);
}

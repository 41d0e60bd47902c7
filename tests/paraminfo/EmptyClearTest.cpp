// Delete or Cut on cells that show nothing, in each grid of the parameter
// editor: there is nothing to clear, so the dialog stays untouched and its
// Cancel closes it without asking. Rows a dialog opens with, or adds, hold
// empty detail objects that no cell shows: those are no change either.

#include "paraminfo/DialogEnumSet.h"
#include "paraminfo/DialogRangeSet.h"
#include "paraminfo/DialogStructSet.h"
#include "paraminfo/DialogVXNETParam.h"

#include "ParamTestSupport.h"
#include "platform/Grid.h"
#include "platform/Message.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace param_test;

namespace {

// One opened dialog of the editor, whatever its class.
struct ST_OPEN_DIALOG {
    std::unique_ptr<QDialog> pDialog;
    CGrid* pGrid = nullptr;
    QPushButton* pCancel = nullptr;
};

// Opens a dialog of class D and hands it back as a plain QDialog. The grid and the Cancel button
// are fetched here because OnInitDialog, GetGrid and GetCancelButton are called on D itself, which
// the caller no longer knows.
template <class D>
ST_OPEN_DIALOG Shown(std::unique_ptr<D> pDialog)
{
    pDialog->OnInitDialog();
    pDialog->show();
    pDialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(pDialog.get()));
    ST_OPEN_DIALOG open;
    // Both pointers are read before pDialog is moved from, since it is null afterwards.
    open.pGrid = pDialog->GetGrid();
    open.pCancel = pDialog->GetCancelButton();
    open.pDialog = std::move(pDialog);
    return open;
}

class EmptyClear : public CProgramTextsTest
{
protected:
    CTestFrame m_frame;
    CParamProfile m_profile;
    int m_bParamModified = 0;
    // The three holders are shared by all cases and both keys: a case opens a new window on them,
    // and they are not reset in between.
    DialogStructSet m_struct;
    DialogEnumSet m_enum;
    DialogRangeSet m_range;
};

}  // namespace

TEST_F(EmptyClear, DeleteOrCutOnEmptyCellsLeavesTheDialogUntouched)
{
    m_frame.pProfile = &m_profile.profile;
    const std::function<ST_OPEN_DIALOG()> param = [&]() {
        return Shown(std::make_unique<DialogVXNETParam>(16, &m_frame, &m_bParamModified));
    };
    const std::function<ST_OPEN_DIALOG()> structure = [&]() {
        return Shown(std::make_unique<DialogStructSetWindow>(m_struct));
    };
    const std::function<ST_OPEN_DIALOG()> enumeration = [&]() {
        return Shown(std::make_unique<DialogEnumSetWindow>(&m_enum, nullptr));
    };
    const std::function<ST_OPEN_DIALOG()> range = [&]() {
        return Shown(std::make_unique<DialogRangeSetWindow>(&m_range, nullptr));
    };
    const struct {
        const char* what;
        // Refers to one of the four functions above without copying it; calling it builds a fresh
        // dialog for the case. The numbers after it are the corners of the selected block, both
        // ends included.
        const std::function<ST_OPEN_DIALOG()>& open;
        int r1, c1, r2, c2;
    } cases[] = {
        {"parameter name", param, 5, 4, 5, 4},
        {"parameter data type", param, 5, PINFO_COL_DATATYPE, 5, PINFO_COL_DATATYPE},
        {"parameter rows", param, 5, 1, 6, PINFO_COL_BUTTON},
        {"member name", structure, 1, 1, 1, 1},
        {"member data type", structure, 1, STRUCT_COL_DATATYPE, 1, STRUCT_COL_DATATYPE},
        {"member rows", structure, 1, 1, 2, STRUCT_COL_BUTTON},
        {"enumeration name", enumeration, 1, 2, 1, 2},
        {"enumeration rows", enumeration, 1, 1, 2, 2},
        {"lower bound", range, 1, 1, 1, 1},
        {"both bounds", range, 1, 1, 1, 2},
    };
    const QKeyCombination keys[] = {QKeyCombination(Qt::Key_Delete),
                                    QKeyCombination(Qt::ControlModifier, Qt::Key_X)};
    for (const QKeyCombination key : keys) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(key == keys[0] ? "Delete" : "Cut");
            ST_OPEN_DIALOG open = c.open();
            ASSERT_TRUE(open.pDialog && open.pGrid && open.pCancel);
            // The case only tests an empty clear if its cells show nothing, so that is checked
            // first: an empty text or a single blank passes, and the button column may hold
            // anything.
            for (int r = c.r1; r <= c.r2; ++r) {
                for (int col = c.c1; col <= c.c2; ++col) {
                    const QString text = open.pGrid->TextMatrix(r, col);
                    ASSERT_TRUE(text.isEmpty() || text == QLatin1String(" ") || col == PINFO_COL_BUTTON)
                        << r << "," << col << ": " << text.toStdString();
                }
            }
            // Created before the key is sent, so a message from the Delete or Cut itself is caught
            // as well as a question from Cancel.
            CMessageRecorder messages;
            open.pGrid->Select(c.r1, c.c1, c.r2, c.c2);
            // Keys go to the widget that has the focus, as a user's would; the grid is the
            // fallback when there is none, since keyClick needs a widget.
            QWidget* pInput = QApplication::focusWidget();
            QTest::keyClick(pInput ? pInput : open.pGrid, key.key(), key.keyboardModifiers());
            QTest::mouseClick(open.pCancel, Qt::LeftButton);
            EXPECT_TRUE(messages.m_arrMessages.isEmpty()) << messages.m_arrMessages.value(0).id;
            EXPECT_FALSE(open.pDialog->isVisible());
            EXPECT_EQ(open.pDialog->result(), int(QDialog::Rejected));
        }
    }
    // The clipboard outlives the dialogs, so text left in it would reach later tests of the same
    // process.
    QGuiApplication::clipboard()->clear();
}

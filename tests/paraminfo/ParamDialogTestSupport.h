#pragma once
// The parameter dialog of a sample profile, shown offscreen for a test of
// its grid, with the keys a user sends to the grid or its open editor.

#include "paraminfo/DialogStructSet.h"
#include "paraminfo/DialogVXNETParam.h"

#include "ParamTestSupport.h"
#include "platform/Grid.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace param_test {

// Shows the structure window on the set, offscreen and active, with its
// member grid (pMembers) holding the keyboard focus.
inline void ShowStructWindow(DialogStructSet& set, std::unique_ptr<DialogStructSetWindow>& pWindow, CGrid*& pMembers)
{
    pWindow = std::make_unique<DialogStructSetWindow>(set);
    pWindow->OnInitDialog();
    pWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow.get()));
    pWindow->activateWindow();
    pMembers = pWindow->GetGrid();
    pMembers->setFocus();
}

class CParamDialogTest : public CProgramTextsTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CProgramTextsTest::SetUp());
        QGuiApplication::clipboard()->clear();
        m_frame.pProfile = &m_profile.profile;
        m_pDialog = std::make_unique<DialogVXNETParam>(16, &m_frame, &m_bParamModified);
        m_pDialog->OnInitDialog();
        m_pDialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pDialog.get()));
        m_pGrid = m_pDialog->GetGrid();
    }
    void TearDown() override
    {
        m_pDialog.reset();
        QGuiApplication::clipboard()->clear();
        CProgramTextsTest::TearDown();
    }

    // A key to the grid, or to its open cell editor.
    static void GridKey(CGrid* pGrid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* pInput = pGrid->IsEditing() ? QApplication::focusWidget() : pGrid->focusProxy();
        QTest::keyClick(pInput ? pInput : pGrid, key, modifiers);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { GridKey(m_pGrid, key, modifiers); }
    // The user's edit of one cell, as the grid reports it.
    void Edit(int nRow, int nCol, const QString& text)
    {
        bool bCancel = false;
        m_pDialog->OnBeforeEdit(nRow, nCol, &bCancel);
        ASSERT_FALSE(bCancel) << nRow << "," << nCol;
        m_pGrid->setTextMatrix(nRow, nCol, text);
        m_pDialog->OnAfterEdit(nRow, nCol);
    }

    CTestFrame m_frame;
    CParamProfile m_profile;
    int m_bParamModified = 0;
    std::unique_ptr<DialogVXNETParam> m_pDialog;
    CGrid* m_pGrid = nullptr;
};

}  // namespace param_test

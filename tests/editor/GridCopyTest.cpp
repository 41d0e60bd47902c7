// The one Copy of a grid's cells: the selected block, or what an open
// editor has selected, on the clipboard; nothing to copy leaves the
// clipboard as it was, a grid's own form of the cells included.
#include "editor/GridCopy.h"

#include "platform/Grid.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kOwnFormat = QStringLiteral("application/x-tallisker-test-rows");

class GridCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_grid.resize(420, 200);
        m_grid.setRows(3);
        m_grid.setCols(3);
        m_grid.setEditable(CGrid::eEditKeyboard);
        m_grid.setTextMatrix(1, 1, QStringLiteral("a\tb"));
        m_grid.setTextMatrix(1, 2, QStringLiteral("l1\r\nl2"));
        m_grid.setTextMatrix(2, 1, QStringLiteral("c"));
        m_grid.setTextMatrix(2, 2, QStringLiteral("d"));
        m_grid.show();
        m_grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_grid));
        m_grid.setFocus();
    }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    // What the clipboard holds before each copy: a text and a grid's own rows.
    static void PutKept()
    {
        auto* pData = new QMimeData;
        pData->setText(QStringLiteral("kept"));
        pData->setData(kOwnFormat, "rows");
        QGuiApplication::clipboard()->setMimeData(pData);
    }
    static QByteArray OwnRows() { return QGuiApplication::clipboard()->mimeData()->data(kOwnFormat); }

    CGrid m_grid;
};

}  // namespace

TEST_F(GridCopyTest, CopiesWhatTheGridSaysACopyTakesOrLeavesTheClipboardAlone)
{
    const struct {
        const char* name;
        bool bEditor;   // F2 on (1, 1), Home
        int nSelect;    // Shift+Right that often in the editor
        bool bCopies;
        const char* text;  // the clipboard's text after the copy
    } cases[] = {
        {"a block", false, 0, true, "\"a\tb\"\t\"l1\r\nl2\"\r\nc\td\r\n"},
        {"an editor, nothing selected", true, 0, false, "kept"},
        {"an editor, two characters", true, 2, true, "\"a\t\"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PutKept();
        m_grid.Select(1, 1, 2, 2);
        if (c.bEditor) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            ASSERT_TRUE(m_grid.IsEditing());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
            for (int i = 0; i < c.nSelect; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ShiftModifier);
        }
        QString text = QStringLiteral("untouched");
        EXPECT_EQ(CopyGridCells(m_grid, &text, [](QMimeData& data) { data.setData(kOwnFormat, "copied"); }),
                  c.bCopies);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(text, c.bCopies ? QString::fromUtf8(c.text) : QStringLiteral("untouched"));
        // A grid's own form goes with the copy and stays when nothing is copied.
        EXPECT_EQ(OwnRows(), c.bCopies ? QByteArray("copied") : QByteArray("rows"));
        // The copy leaves an open editor open.
        EXPECT_EQ(m_grid.IsEditing(), c.bEditor);
        if (m_grid.IsEditing())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    // Without addMore or pText: the text alone, whatever the clipboard held.
    PutKept();
    m_grid.Select(2, 1);
    EXPECT_TRUE(CopyGridCells(m_grid));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("c\r\n"));
    EXPECT_TRUE(OwnRows().isEmpty());
}

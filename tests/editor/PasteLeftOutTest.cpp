// What a paste in a work view says it left out of the clipboard's text, as
// the user pastes: the context menu's Paste on the selected cells, and Ctrl+V
// in an open cell editor. The message counts exactly what the cells that
// were written lost; a clipboard of nothing but characters no profile file
// can hold pastes nothing and says so. The rows and columns a block brings
// beyond the grid's last are counted and named once per paste.
#include "WorkViewTestSupport.h"

#include "core/HoldableText.h"
#include "editor/CellValueClip.h"
#include "platform/GridClipText.h"
#include "tests/platform/PastedBlock.h"
#include "platform/Message.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>

using namespace view_test;

namespace {

class PasteLeftOutTest : public WorkViewTest
{
protected:
    // A COMMAND_ARGUMENT part "Args" of rows E1.. with NAME n1...
    CMSF_Profile_PartInfo* AddArgs(int nRows)
    {
        auto* pPart = AddPart(QStringLiteral("Args"), PARTTYPE_COMMAND_ARGUMENT);
        for (int i = 1; i <= nRows; ++i)
            AddText(editor_test::AddElem(pPart, QStringLiteral("E%1").arg(i)), ITEMTYPE_NAME,
                    QStringLiteral("n%1").arg(i));
        return pPart;
    }

    // A right click on the cell (inside the selection, which it keeps),
    // then the menu's Paste.
    static void MenuPaste(CWorkView& view, int row, int col)
    {
        CGrid& grid = view.m_grid;
        grid.setTopRow(std::max(row, 1));
        grid.setLeftCol(std::max(col, 1));
        const QPoint at = grid.CellRect(row, col).center();
        QWidget* pTarget = grid.childAt(at);
        ASSERT_NE(pTarget, nullptr) << row << "," << col;
        QTest::mousePress(pTarget, Qt::RightButton, {}, pTarget->mapFrom(&grid, at));
        QTest::mouseRelease(pTarget, Qt::RightButton, {}, pTarget->mapFrom(&grid, at));
        ASSERT_NE(view.m_pContextMenu, nullptr);
        QAction* pPaste = nullptr;
        for (QAction* pAction : view.m_pContextMenu->actions()) {
            if (pAction->data().toInt() == CWorkView::ID_CELL_PASTE)
                pPaste = pAction;
        }
        ASSERT_NE(pPaste, nullptr);
        ASSERT_TRUE(pPaste->isEnabled());
        pPaste->trigger();
        delete view.m_pContextMenu;
    }

    // Each message as its id and inserts, one line each.
    static QStringList Said(const CMessageRecorder& messages)
    {
        QStringList said;
        for (const ST_SHOWN_MESSAGE& m : messages.m_arrMessages)
            said << QString::number(m.id) + u' ' + m.inserts.join(u' ');
        return said;
    }

    static QStringList LeftOut(const CMessageRecorder& messages)
    {
        if (messages.m_arrMessages.size() != 1 || messages.m_arrMessages[0].id != IDS_NON_XML_CHARS_DROPPED)
            return {QStringLiteral("%1 messages").arg(messages.m_arrMessages.size())};
        return messages.m_arrMessages[0].inserts;
    }

    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        WorkViewTest::TearDown();
    }
};

}  // namespace

// The block is cut at the last row and the last column; a variable row's
// result cells take nothing. Only the cells written count.
TEST_F(PasteLeftOutTest, ABlockPasteCountsWhatTheWrittenCellsLost)
{
    auto* pPart = AddArgs(28);
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
    QString rows;
    for (int r = 0; r < 1000; ++r)
        rows += QStringLiteral("c\001\tn\x1b%1\r\n").arg(r);
    QGuiApplication::clipboard()->setText(rows);
    {
        CMessageRecorder messages;
        pView->m_grid.Select(1, nameCol - 1);
        MenuPaste(*pView, 1, nameCol - 1);
        EXPECT_EQ(Said(messages), (QStringList{"62110 56 U+0001", "62161 972 1000 1 28"}));
        EXPECT_EQ(editor_test::ItemValues(pPart->m_arrElems.at(27), ITEMTYPE_NAME), "1:n27");
        EXPECT_EQ(pPart->GetElemCount(), 28);
    }
    // The same paste again, one row above the last: two rows, four characters.
    {
        CMessageRecorder messages;
        pView->m_grid.Select(27, nameCol - 1);
        MenuPaste(*pView, 27, nameCol - 1);
        EXPECT_EQ(Said(messages), (QStringList{"62110 4 U+0001", "62161 998 1000 27 2"}));
    }
    // The second cell would stand beyond the last column.
    const int last = pView->m_grid.Cols() - 1;
    QGuiApplication::clipboard()->setText(QString(QStringLiteral("m\tn")) + QChar(0) + u'o');
    {
        CMessageRecorder messages;
        pView->m_grid.Select(2, last);
        MenuPaste(*pView, 2, last);
        EXPECT_EQ(pView->m_grid.TextMatrix(2, last), QStringLiteral("m"));
        EXPECT_EQ(Said(messages), QStringList{QStringLiteral("62162 1 2 %1 1").arg(last - pView->m_grid.FixedCols() + 1)});
    }

    auto* pCondition = AddPart(QStringLiteral("Cond"), PARTTYPE_CONDITION);
    pCondition->m_dwConditionNumber = 2;
    pCondition->m_dwResultNumber = 3;
    for (const char* label : {"V", "C1", "C2"})
        editor_test::AddElem(pCondition, QString::fromLatin1(label));
    CWorkView* pConditionView = Open(pCondition);
    ASSERT_NE(pConditionView, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\tc\001\r\n"));
    for (int row : {1, 2}) {
        CMessageRecorder messages;
        pConditionView->m_grid.Select(row, 1);
        MenuPaste(*pConditionView, row, 1);
        const QStringList said = row == 1 ? QStringList{"0 messages"} : QStringList{"1", "U+0001"};
        EXPECT_EQ(LeftOut(messages), said) << "a variable row's result cells are not written";
    }
}

// As an empty clipboard pastes nothing, so does one of nothing but such
// characters: the cells and an open editor keep their texts, no step is
// recorded, and the message says what was left out.
TEST_F(PasteLeftOutTest, AClipboardOfNothingButLeftOutCharactersPastesNothing)
{
    auto* pPart = AddArgs(3);
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
    QGuiApplication::clipboard()->setText(QStringLiteral("\001"));
    for (int round = 0; round < 2; ++round) {
        CMessageRecorder messages;
        grid.Select(1, nameCol - 2, 3, nameCol);
        MenuPaste(*pView, 2, nameCol - 1);
        EXPECT_EQ(LeftOut(messages), (QStringList{"1", "U+0001"}));
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(editor_test::ItemValues(pPart->m_arrElems.at(r), ITEMTYPE_NAME), QStringLiteral("1:n%1").arg(r + 1));
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    }

    grid.Select(1, nameCol);
    Type("xy");
    ASSERT_TRUE(grid.IsEditing());
    CMessageRecorder messages;
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(LeftOut(messages), (QStringList{"1", "U+0001"}));
    ASSERT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.EditText(), QStringLiteral("xy"));
    QTest::keyClick(Focus(), Qt::Key_Escape);
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
}

// Two lone halves of a pair with a TAB between them: the open editor's
// paste takes the TAB out, yet the halves are left out where they stood and
// counted, as a block paste counts them.
TEST_F(PasteLeftOutTest, LoneHalvesPastedIntoAnOpenEditorAreLeftOutAndCounted)
{
    auto* pPart = AddArgs(1);
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"\xD800\t\xDC00"));
    pView->m_grid.Select(1, nameCol);
    Type("xy");
    ASSERT_TRUE(pView->m_grid.IsEditing());
    CMessageRecorder messages;
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(pView->m_grid.IsEditing());  // open again for typing
    EXPECT_EQ(editor_test::ItemValues(pPart->m_arrElems.at(0), ITEMTYPE_NAME), "1:xy");
    EXPECT_EQ(LeftOut(messages), (QStringList{"2", "U+D800"}));
}

// The program's own copy carries a cell's values beside its text: what no
// profile file can hold is left out of the values as of the text, and the
// paste says so as a paste of text does, while the values keep their
// kinds. Values beside a text that does not show them are not taken, so
// nothing reaches a cell through them unseen.
TEST_F(PasteLeftOutTest, TheProgramsOwnCopyLeavesOutWhatAPasteOfTextLeavesOut)
{
    auto* pPart = AddArgs(1);
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    const int col = pView->GetItemColumn(ITEMTYPE_DATATYPE);
    ASSERT_GT(col, 0);
    const QString bad = QString::fromUtf16(u"\x0001\xFFFE\xD800");
    const struct {
        const char* name;
        QString text;
        QList<_ST_MSF_PROFILE_DATAINFO> values;
        QString saved;
        QStringList told;
    } cases[] = {
        {"a plain value that reads like a keyword", "ENUM " + bad + "M", {{DATAKIND_ITEM, "ENUM " + bad + "M"}},
         "1:ENUM M", {"3", "U+0001"}},
        {"a reference", "STRUCT S" + bad, {{DATAKIND_STRUCTREF, "S" + bad}}, QStringLiteral("%1:S").arg(DATAKIND_STRUCTREF),
         {"3", "U+0001"}},
        {"values the text does not show", "T", {{DATAKIND_ITEM, bad + "U"}}, "1:T", {"0 messages"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString clip = CellsToClipboardText({{c.text}});
        auto* pData = new QMimeData;
        pData->setText(clip);
        pData->setData(QLatin1StringView(CellValueClip::MIME_TYPE), CellValueClip::Write(clip, {{c.values}}));
        QGuiApplication::clipboard()->setMimeData(pData);
        CMessageRecorder messages;
        pView->m_grid.Select(1, col);
        MenuPaste(*pView, 1, col);
        EXPECT_EQ(editor_test::ItemValues(pPart->m_arrElems.at(0), ITEMTYPE_DATATYPE), c.saved);
        EXPECT_EQ(LeftOut(messages), c.told);
    }
}

// A block that runs past the grid's last row or column keeps its cut, and
// the paste says once how many of the clipboard's rows and columns it did
// not take and how many the grid has from where it began; a block that
// fits says nothing. Cells the block rewrites with their own texts make no
// step, yet the cut is said.
TEST_F(PasteLeftOutTest, ABlockBeyondTheGridsEndSaysWhatItDidNotTake)
{
    auto* pPart = AddArgs(28);
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    const CGrid& grid = pView->m_grid;
    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
    const int last = grid.Cols() - 1;
    const QString lastShown = QString::number(last - grid.FixedCols() + 1);
    const struct {
        const char* what;
        int row;
        int col;
        QString text;
        QStringList said;  // the one message's id and inserts; empty: none
    } cases[] = {
        {"a thousand rows from the first", 1, nameCol, TabSeparatedBlock(1000, 1), {"62161 972 1000 1 28"}},
        {"three columns from the last but one", 27, last - 1, TabSeparatedBlock(2, 3),
         {QStringLiteral("62162 1 3 %1 2").arg(last - grid.FixedCols())}},
        {"three rows and two columns from the last cell", 28, last, TabSeparatedBlock(3, 2),
         {QStringLiteral("62163 2 3 1 2 28 %1 1 1").arg(lastShown)}},
        {"the same again: its cells hold the texts already", 28, last, TabSeparatedBlock(3, 2),
         {QStringLiteral("62163 2 3 1 2 28 %1 1 1").arg(lastShown)}},
        {"a block that fits", 27, nameCol, TabSeparatedBlock(2, 1), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QGuiApplication::clipboard()->setText(c.text);
        CMessageRecorder messages;
        pView->m_grid.Select(c.row, c.col);
        MenuPaste(*pView, c.row, c.col);
        EXPECT_EQ(Said(messages), c.said);
        EXPECT_EQ(pPart->GetElemCount(), 28);
    }
    EXPECT_EQ(editor_test::ItemValues(pPart->m_arrElems.at(27), ITEMTYPE_NAME), "1:r1");

    // Into a part without elements every row comes in; columns beyond the
    // last do not.
    auto* pEmpty = AddPart(QStringLiteral("Empty"), PARTTYPE_COMMAND_ARGUMENT);
    CWorkView* pEmptyView = Open(pEmpty);
    ASSERT_NE(pEmptyView, nullptr);
    const int nCols = pEmptyView->m_grid.Cols() - pEmptyView->m_grid.FixedCols();
    QGuiApplication::clipboard()->setText(TabSeparatedBlock(3, nCols + 2));
    CMessageRecorder messages;
    pEmptyView->m_grid.Select(0, 1);
    MenuPaste(*pEmptyView, 0, 1);
    EXPECT_EQ(pEmpty->GetElemCount(), 3);
    EXPECT_EQ(Said(messages), QStringList{QStringLiteral("62162 2 %1 1 %2").arg(nCols + 2).arg(nCols)});
}

// A paste into a part without elements whose only text lies beyond the
// grid's last column adds no element, and says what the grid's end cut
// off, as the paste that adds one does.
TEST_F(PasteLeftOutTest, AnEmptyPartsPasteWhoseOnlyTextLiesBeyondTheGridSaysSo)
{
    auto* pEmpty = AddPart(QStringLiteral("Empty"), PARTTYPE_COMMAND_ARGUMENT);
    CWorkView* pView = Open(pEmpty);
    ASSERT_NE(pView, nullptr);
    const CGrid& grid = pView->m_grid;
    const int last = grid.Cols() - 1;
    const QString cut = QStringLiteral("62162 1 2 %1 1").arg(last - grid.FixedCols() + 1);
    const struct {
        const char* what;
        const char* clip;
        int elements;
    } cases[] = {
        {"the text in the column cut off", "\tp", 0},
        {"text on both sides of the end", "o\tp", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clip));
        CMessageRecorder messages;
        pView->m_grid.Select(0, last);
        MenuPaste(*pView, 0, last);
        EXPECT_EQ(pEmpty->GetElemCount(), c.elements);
        EXPECT_EQ(Said(messages), QStringList{cut});
    }
}

// A VERTICAL TAB is the line break it stands for, no character left out: a
// clipboard of nothing but VTs, or of VTs beside characters no file can
// hold, pastes as a CR LF does and names only those characters. Onto a
// closed cell it is read as typed, its breaks at the ends trimmed: the
// value goes; into an open editor the break stays; onto an empty part it
// brings no text, so adds no blank element, is no step and, writing no
// cell, says nothing.
TEST_F(PasteLeftOutTest, AClipboardOfVerticalTabsPastesTheirLineBreaks)
{
    const struct {
        const char* clip;
        QStringList said;
    } cases[] = {
        {"\v", {"0 messages"}},
        {"\v\001\v", {"1", "U+0001"}},
    };
    auto* pPart = AddArgs(2 * int(std::size(cases)));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
    int row = 0;
    for (const auto& c : cases) {
        const QString clip = QString::fromLatin1(c.clip);
        SCOPED_TRACE(clip.size());
        const QString breaks = QString(clip).remove(u'\001').replace(u'\v', QStringLiteral("\r\n"));
        QGuiApplication::clipboard()->setText(clip);
        {
            CommandManager::GetInstance()->Clear();
            CMessageRecorder messages;
            grid.Select(++row, nameCol);
            MenuPaste(*pView, row, nameCol);
            EXPECT_EQ(LeftOut(messages), c.said);
            EXPECT_EQ(editor_test::ItemValues(pPart->m_arrElems.at(row - 1), ITEMTYPE_NAME), "-");
            EXPECT_TRUE(CommandManager::GetInstance()->CanUndo());
        }
        grid.Select(++row, nameCol);
        Type("xy");
        ASSERT_TRUE(grid.IsEditing());
        CMessageRecorder messages;
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(LeftOut(messages), c.said);
        EXPECT_EQ(editor_test::ItemValues(pPart->m_arrElems.at(row - 1), ITEMTYPE_NAME), "1:xy" + breaks);
        QTest::keyClick(Focus(), Qt::Key_Escape);
    }
    for (const auto& c : cases) {
        const QString clip = QString::fromLatin1(c.clip);
        SCOPED_TRACE(clip.size());
        QGuiApplication::clipboard()->setText(clip);
        auto* pEmpty = AddPart(QStringLiteral("Empty%1").arg(clip.size()), PARTTYPE_COMMAND_ARGUMENT);
        CWorkView* pEmptyView = Open(pEmpty);
        ASSERT_NE(pEmptyView, nullptr);
        CommandManager::GetInstance()->Clear();
        CMessageRecorder messages;
        pEmptyView->m_grid.Select(0, nameCol);
        MenuPaste(*pEmptyView, 0, nameCol);
        EXPECT_EQ(LeftOut(messages), QStringList{"0 messages"}) << "no cell written, nothing of one lost";
        EXPECT_EQ(pEmpty->GetElemCount(), 0);
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    }
}

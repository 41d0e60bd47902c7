// The work view's commands: the cell clipboard with undo and redo, the
// context menu, element deletion, the reference clipboard and the jumps to
// a reference's targets with the chooser.
#include "WorkViewTestSupport.h"

#include "editor/DialogSelectReference.h"
#include "platform/GridClipText.h"
#include "platform/Message.h"
#include "platform/XmlText.h"
#include "tests/ChildProgram.h"

#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace view_test;

namespace {

// Texts of one grid row from column 1 on, joined by "|".
QString CommandRowText(const CGrid& grid, int row)
{
    QStringList cells;
    for (int c = 1; c < grid.Cols(); ++c)
        cells << grid.TextMatrix(row, c);
    return cells.join(u'|');
}

// A mouse press on a cell, delivered to whichever part of the grid shows it.
void Press(CGrid& grid, int row, int col, Qt::MouseButton button)
{
    const QPoint at = grid.CellRect(row, col).center();
    QWidget* pTarget = grid.childAt(at);
    ASSERT_NE(pTarget, nullptr) << row << "," << col;
    QTest::mousePress(pTarget, button, {}, pTarget->mapFrom(&grid, at));
    QTest::mouseRelease(pTarget, button, {}, pTarget->mapFrom(&grid, at));
}

// Enabled state of the context menu's entries by id, "-" for a missing one.
QString MenuStates(const QMenu* pMenu)
{
    QString states;
    for (int id : {CWorkView::ID_CELL_COPY, CWorkView::ID_CELL_PASTE, CWorkView::ID_CELL_CLEAR, CWorkView::ID_CELL_CUT,
                   CWorkView::ID_ELEMENT_ADD, CWorkView::ID_ELEMENT_DELETE, CWorkView::ID_GO_TO_REFERENCE,
                   CWorkView::ID_COPY_REFERENCE, CWorkView::ID_PASTE_REFERENCE}) {
        QChar state = u'-';
        for (QAction* pAction : pMenu->actions()) {
            if (!pAction->isSeparator() && pAction->data().toInt() == id)
                state = pAction->isEnabled() ? u'1' : u'0';
        }
        states += state;
    }
    return states;
}

class WorkViewCommandsTest : public WorkViewTest
{
protected:
    void SetUp() override
    {
        WorkViewTest::SetUp();
        m_frame.calls.clear();
        ST_WORKVIEW_SHELL shell;
        shell.jumpToReferencedElement = [this](IEditorFrame*, CMSF_Profile_ItemInfo* pItem) {
            m_jumps << (pItem && !pItem->m_arrData.isEmpty() ? pItem->m_arrData.first().strText : QString());
            return 1;
        };
        shell.focusProfileTree = [this](IEditorFrame*) { m_jumps << QStringLiteral("tree"); };
        CWorkView::SetShell(shell);
    }
    void TearDown() override
    {
        CWorkView::SetShell({});
        WorkViewTest::TearDown();
    }

    // A COMMAND_ARGUMENT part "Args" of rows E1.. with NAME n1.. and DEFAULT d1...
    CMSF_Profile_PartInfo* AddArgs(int nRows, const QString& label = QStringLiteral("Args"),
                                   CMSF_Profile_SectionInfo* pSection = nullptr)
    {
        auto* pPart = AddPart(label, PARTTYPE_COMMAND_ARGUMENT, pSection);
        for (int i = 1; i <= nRows; ++i) {
            auto* pElem = editor_test::AddElem(pPart, QStringLiteral("E%1").arg(i));
            AddText(pElem, ITEMTYPE_NAME, QStringLiteral("n%1").arg(i));
            AddText(pElem, ITEMTYPE_DEFAULT, QStringLiteral("d%1").arg(i));
        }
        return pPart;
    }
    static CMSF_Profile_ElemInfo* Elem(CMSF_Profile_PartInfo* pPart, int position)
    {
        return pPart->m_arrElems.at(position);
    }
    QStringList& References() { return m_pUtility->m_arrReferenceClipboard; }

    QStringList m_jumps;
};

// ---- the cell clipboard ----------------------------------------------------------------------

TEST_F(WorkViewCommandsTest, CopyPutsTheBlockOnTheClipboardAndPasteUndoRedoSwapIt)
{
    auto* pPart = AddArgs(3);
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
    ASSERT_EQ(nameCol, 4);

    // A 2 x 2 block with one cell of two lines; the cells are only shown.
    grid.setTextMatrix(1, 3, QStringLiteral("a"));
    grid.setTextMatrix(2, 3, QStringLiteral("c"));
    grid.setTextMatrix(1, 4, QStringLiteral("l1\r\nl2"));
    grid.setTextMatrix(2, 4, QStringLiteral("d"));
    grid.Select(1, 3, 2, 4);
    pView->CopyCells();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\t\"l1\r\nl2\"\r\nc\td\r\n"));
    EXPECT_EQ(pView->m_strCopyText, QGuiApplication::clipboard()->text());
    EXPECT_EQ(m_pUtility->m_nEditClipboardKind, 2);
    EXPECT_EQ(m_pUtility->m_nClipRowCount, 2);
    EXPECT_EQ(m_pUtility->m_nClipColCount, 2);
    pView->FillGrid();

    // Labels and LABEL2 of the first two rows; the old four come back by undo.
    AddText(Elem(pPart, 0), ITEMTYPE_LABEL2, QStringLiteral("x1"));
    pView->FillGrid();
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\r\nc\td\r\n"));
    grid.Select(1, 1);
    pView->PasteCells();
    EXPECT_EQ(CommandRowText(grid, 1).left(8), "a|b||n1|");
    EXPECT_EQ(CommandRowText(grid, 2).left(8), "c|d||n2|");
    EXPECT_EQ(Elem(pPart, 0)->m_strLabel, "a");
    EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 1), ITEMTYPE_LABEL2), "1:d");
    CommandManager::GetInstance()->Undo();
    EXPECT_EQ(Elem(pPart, 0)->m_strLabel, "E1");
    EXPECT_EQ(Elem(pPart, 1)->m_strLabel, "E2");
    EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 0), ITEMTYPE_LABEL2), "1:x1");
    EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 1), ITEMTYPE_LABEL2), "-");
    EXPECT_EQ(CommandRowText(grid, 1).left(10), "E1|x1||n1|");
    CommandManager::GetInstance()->Redo();
    EXPECT_EQ(Elem(pPart, 0)->m_strLabel, "a");
    EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 0), ITEMTYPE_LABEL2), "1:b");
    EXPECT_EQ(Elem(pPart, 1)->m_strLabel, "c");
    EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 1), ITEMTYPE_LABEL2), "1:d");
}

// Values as a profile gives them (line breaks as bare LF, a CR right
// before a break) and as a cell may hold them, in a column that takes any
// text: copied and pasted onto other
// rows, each arrives as it was and the rows below keep theirs; undo and a
// second paste do the same.
TEST_F(WorkViewCommandsTest, CopiedValuesArePastedAsTheyWere)
{
    const QStringList values{"l1\nl2", "a\r\r\nb", "v\vt", "\nlead", "say \"hi\"", "a\tb", "\"q\"\r\n"};
    const int n = int(values.size());
    auto* pPart = AddArgs(2 * n + 1);
    for (int i = 0; i < n; ++i)
        Elem(pPart, i)->FindItem(ITEMTYPE_NAME, 0)->m_arrData.first().strText = values.at(i);
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    const int col = pView->GetItemColumn(ITEMTYPE_NAME);
    auto value = [pPart](int position) {
        const CMSF_Profile_ItemInfo* pItem = Elem(pPart, position)->FindItem(ITEMTYPE_NAME, 0);
        return pItem && !pItem->m_arrData.isEmpty() ? pItem->m_arrData.first().strText : QStringLiteral("-");
    };

    grid.Select(1, col, n, col);
    pView->CopyCells();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        grid.Select(n + 1, col);
        CMessageRecorder messages;
        pView->PasteCells();
        // The VT, which only a model made by hand holds, is a line break on
        // the clipboard: the paste takes it as one, and leaves nothing out.
        EXPECT_EQ(messages.m_arrMessages.size(), 0);
        for (int i = 0; i < n; ++i) {
            QString expected = values.at(i);
            expected.replace(u'\v', QStringLiteral("\r\n"));
            EXPECT_EQ(value(n + i), expected) << i;
            if (expected == values.at(i)) {
                EXPECT_EQ(grid.TextMatrix(n + 1 + i, col), grid.TextMatrix(1 + i, col)) << i;
            }
        }
        EXPECT_EQ(value(2 * n), QStringLiteral("n%1").arg(2 * n + 1));
        CommandManager::GetInstance()->Undo();
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(value(n + i), QStringLiteral("n%1").arg(n + i + 1)) << i;
    }
}

// A cell of nothing but blanks, as an open cell's Copy gives it (text
// alone, no values beside it), is the value the user copied: pasted onto a
// closed cell and into an open one it arrives as it was, two no-break
// spaces or two spaces alike. Blanks around other text still go, as typed.
TEST_F(WorkViewCommandsTest, ACopiedCellOfBlanksPastesTheSameOntoAClosedAndIntoAnOpenCell)
{
    const struct {
        QString cell;
        QString value;  // what the paste gives the NAME
        bool bOpenToo;  // and the paste into the open cell as well
    } cases[] = {
        {QString(2, QChar(0xA0)), "1:" + QString(2, QChar(0xA0)), true},
        {QStringLiteral("  "), QStringLiteral("1:  "), true},
        {QChar(0xA0) + QStringLiteral("x "), QStringLiteral("1:x"), false},
    };
    auto* pPart = AddArgs(2 * int(std::size(cases)));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    const int col = pView->GetItemColumn(ITEMTYPE_NAME);
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        QGuiApplication::clipboard()->setText(CellsToClipboardText({{c.cell}}));
        grid.Select(++row, col);
        pView->PasteCells();
        EXPECT_EQ(editor_test::ItemValues(Elem(pPart, row - 1), ITEMTYPE_NAME), c.value) << "onto the closed cell";
        ++row;
        if (!c.bOpenToo)
            continue;
        // F2 opens the cell with its text selected: the paste replaces it.
        grid.Select(row, col);
        grid.setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        ASSERT_TRUE(grid.IsEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_EQ(editor_test::ItemValues(Elem(pPart, row - 1), ITEMTYPE_NAME), c.value) << "into the open cell";
    }
    QGuiApplication::clipboard()->clear();
}

TEST_F(WorkViewCommandsTest, ASingleCellFillsTheSelectionAndABlockStopsAtTheLastRow)
{
    auto* pPart = AddArgs(3);
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;

    QGuiApplication::clipboard()->setText(QStringLiteral("v\r\n"));
    grid.Select(1, 3, 3, 4);
    pView->PasteCells();
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(editor_test::ItemValues(Elem(pPart, r - 1), ITEMTYPE_CATEGORY), "1:v");
        EXPECT_EQ(editor_test::ItemValues(Elem(pPart, r - 1), ITEMTYPE_NAME), "1:v");
    }
    EXPECT_EQ(m_pUtility->m_nClipRowCount, 3);
    EXPECT_EQ(m_pUtility->m_nClipColCount, 2);

    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
    QGuiApplication::clipboard()->setText(QStringLiteral("x\r\ny\r\nz\r\n"));
    grid.Select(3, nameCol);
    pView->PasteCells();
    EXPECT_EQ(pPart->GetElemCount(), 3);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 2), ITEMTYPE_NAME), "1:x");
    EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 1), ITEMTYPE_NAME), "1:v");
}

// What the user typed and pasted in one open editor is one step: the paste
// writes the typed text with the clipboard's, Undo gives back what the cell
// held before the editor opened, Redo the whole of it again.
TEST_F(WorkViewCommandsTest, TypingAndAPasteInOneOpenEditorAreOneStep)
{
    auto* pPart = AddArgs(2);
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        grid.Select(1, nameCol);
        QGuiApplication::clipboard()->setText(QStringLiteral("PP"));
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_TRUE(grid.IsEditing());
        QTest::keyClick(Focus(), Qt::Key_End);
        Type("x");
        QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
        // Written, and open again for typing to go on.
        EXPECT_TRUE(grid.IsEditing());
        QTest::keyClick(Focus(), Qt::Key_Escape);
        EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 0), ITEMTYPE_NAME), "1:n1xPP");
        EXPECT_EQ(grid.TextMatrix(1, nameCol), "n1xPP");

        CommandManager::GetInstance()->Undo();
        EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 0), ITEMTYPE_NAME), "1:n1");
        EXPECT_EQ(grid.TextMatrix(1, nameCol), "n1");
        EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
        CommandManager::GetInstance()->Redo();
        EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 0), ITEMTYPE_NAME), "1:n1xPP");
        EXPECT_EQ(UndoAll(), 1);
        EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 0), ITEMTYPE_NAME), "1:n1");
        CommandManager::GetInstance()->Clear();
    }
}

// An open editor pastes into its own cell only, whatever block the grid had
// selected when it opened (Shift+Down or Shift+Up from the editor's row);
// without an editor, one cell fills the block.
TEST_F(WorkViewCommandsTest, AnOpenEditorPastesIntoItsOwnCellOnly)
{
    const struct {
        const char* name;
        int from;       // the row the selection starts at
        Qt::Key extend; // pressed twice with Shift
        bool bEditor;   // F2, Ctrl+End, Ctrl+V; otherwise the context menu's Paste
        const char* rows;  // NAME of rows 11 to 13 after the paste
    } cases[] = {
        {"down, editor", 11, Qt::Key_Down, true, "n11PP|n12|n13"},
        {"up, editor", 13, Qt::Key_Up, true, "n11|n12|n13PP"},
        {"down, no editor", 11, Qt::Key_Down, false, "PP|PP|PP"},
    };
    auto* pPart = AddArgs(14);
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
    auto names = [pPart] {
        QStringList values;
        for (int position = 10; position <= 12; ++position) {
            const CMSF_Profile_ItemInfo* pItem = Elem(pPart, position)->FindItem(ITEMTYPE_NAME, 0);
            values << (pItem ? pItem->GetValueText() : QStringLiteral("-"));
        }
        return values.join(u'|');
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setText(QStringLiteral("PP"));
        grid.Select(c.from, nameCol);
        grid.setFocus();
        QTest::keyClick(Focus(), c.extend, Qt::ShiftModifier);
        QTest::keyClick(Focus(), c.extend, Qt::ShiftModifier);
        if (c.bEditor) {
            QTest::keyClick(Focus(), Qt::Key_F2);
            ASSERT_TRUE(grid.IsEditing());
            QTest::keyClick(Focus(), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
            EXPECT_TRUE(grid.IsEditing());  // open again for typing
            QTest::keyClick(Focus(), Qt::Key_Escape);
        } else {
            // A right click inside the block keeps it; the menu's Paste.
            Press(grid, 12, nameCol, Qt::RightButton);
            ASSERT_NE(pView->m_pContextMenu, nullptr);
            for (QAction* pAction : pView->m_pContextMenu->actions()) {
                if (pAction->data().toInt() == CWorkView::ID_CELL_PASTE)
                    pAction->trigger();
            }
            delete pView->m_pContextMenu;
        }
        EXPECT_EQ(names(), c.rows);
        EXPECT_EQ(grid.TextMatrix(12, nameCol), names().section(u'|', 1, 1));
        EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 13), ITEMTYPE_NAME), "1:n14");
        EXPECT_EQ(UndoAll(), 1);
        EXPECT_EQ(names(), "n11|n12|n13");
    }
}

// Only the pasted text is clipboard text: its TABs and FORM FEEDs go, the
// TAB the cell holds itself stays where it was.
TEST_F(WorkViewCommandsTest, APasteIntoAnOpenCellEditorKeepsTheCellsOwnTab)
{
    auto* pPart = AddPart(QStringLiteral("Args"), PARTTYPE_COMMAND_ARGUMENT);
    auto* pElem = editor_test::AddElem(pPart, QStringLiteral("E1"));
    AddText(pElem, ITEMTYPE_NAME, QStringLiteral("a\tb"));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    grid.Select(1, pView->GetItemColumn(ITEMTYPE_NAME));
    QTest::keyClick(Focus(), Qt::Key_F2);
    ASSERT_TRUE(grid.IsEditing());
    ASSERT_EQ(grid.EditText(), "a\tb");
    QTest::keyClick(Focus(), Qt::Key_Home);
    QTest::keyClick(Focus(), Qt::Key_Right);
    QGuiApplication::clipboard()->setText(QStringLiteral("x\ty\fz\r\n"));
    pView->PasteCells();
    EXPECT_TRUE(grid.IsEditing());  // open again, the caret after the paste
    EXPECT_EQ(grid.EditSelStart(), 4);
    EXPECT_EQ(editor_test::ItemValues(pElem, ITEMTYPE_NAME), "1:axyz\tb");

    // A copied cell in quotes brings its own TAB, which this free text keeps
    // as it would keep a line break.
    QGuiApplication::clipboard()->setText(QStringLiteral("\"c\td\"\r\n"));
    pView->PasteCells();
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(editor_test::ItemValues(pElem, ITEMTYPE_NAME), "1:axyzc\td\tb");
    QTest::keyClick(Focus(), Qt::Key_Escape);
}

TEST_F(WorkViewCommandsTest, DeleteRestoresTheItemsThemselvesOnUndo)
{
    CMSF_Profile_ProfileData profile(QStringLiteral(TALLISKER_TEST_DATA_DIR "/writer/project.kvdproj"), 0);
    CMSF_Profile_PartInfo* pPart = nullptr;
    CMSF_Profile_SectionArray sections;
    profile.GetSections(sections);
    for (CMSF_Profile_SectionInfo* pSection : sections) {
        if (pSection->m_strLabel == "Block1")
            pPart = pSection->FindPart(QStringLiteral("Params"));
    }
    ASSERT_NE(pPart, nullptr);
    ASSERT_GE(pPart->GetElemCount(), 2);
    // Six items in DEFAULT, RANGE and MIN_INC of the first two rows; one of
    // them holds an empty value between two others, which its cell cannot show.
    for (int i = 0; i < 2; ++i) {
        CMSF_Profile_ElemInfo* pElem = Elem(pPart, i);
        for (quint32 itemType : {ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC}) {
            if (pElem->FindItem(itemType, 0))
                continue;
            AddText(pElem, itemType, QStringLiteral("%1").arg(itemType));
        }
    }
    CMSF_Profile_ItemInfo* pDefault = Elem(pPart, 0)->FindItem(ITEMTYPE_DEFAULT, 0);
    pDefault->m_arrData = {{DATAKIND_ITEM, "A"}, {DATAKIND_ITEM, ""}, {DATAKIND_ITEM, "B"}};
    pDefault->m_dwValueKind = 0;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    m_pUtility->m_pProfile = &profile;
    const QString before = dir.filePath("before.kvdproj");
    const QString after = dir.filePath("after.kvdproj");
    EXPECT_EQ(m_pUtility->SaveProfile(before), 0u);

    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    const int firstCol = pView->GetItemColumn(ITEMTYPE_DEFAULT);
    ASSERT_EQ(pView->GetItemColumn(ITEMTYPE_MIN_INC), firstCol + 2);
    ASSERT_EQ(editor_test::ItemValues(Elem(pPart, 0), ITEMTYPE_RANGE), "1:");
    pView->m_grid.Select(1, firstCol, 2, firstCol + 2);
    QTest::keyClick(Focus(), Qt::Key_Delete);
    // Every cleared cell's item goes, P1's RANGE of one empty value too,
    // which its cell showed as nothing.
    for (int i = 0; i < 2; ++i) {
        for (quint32 itemType : {ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC})
            EXPECT_EQ(Elem(pPart, i)->FindItem(itemType, 0), nullptr) << i << " " << itemType;
    }

    EXPECT_EQ(UndoAll(), 1);
    EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 0), ITEMTYPE_DEFAULT), "1:A|1:|1:B");
    EXPECT_EQ(m_pUtility->SaveProfile(after), 0u);
    m_pUtility->m_pProfile = nullptr;
    m_pManager->CloseAllDocuments();

    auto dump = [](const QString& path) {
        QProcess process;
        process.start(QStringLiteral(PROFILE_PROBE), {QStringLiteral("dump"), path});
        child_program::FinishChild(process, {0});
        return process.readAllStandardOutput();
    };
    const QByteArray dumpBefore = dump(before);
    EXPECT_TRUE(dumpBefore.contains("text=\"A\""));
    EXPECT_EQ(dumpBefore, dump(after));
}

TEST_F(WorkViewCommandsTest, ConditionPartsKeepTheirVariableRowsResultCells)
{
    auto* pPart = AddPart(QStringLiteral("Cond"), PARTTYPE_CONDITION);
    pPart->m_dwConditionNumber = 2;
    pPart->m_dwResultNumber = 3;
    for (const char* label : {"V", "C1", "C2"})
        editor_test::AddElem(pPart, QString::fromLatin1(label));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\tc\td\te\r\n"));

    grid.Select(1, 1);
    pView->PasteCells();
    EXPECT_EQ(CommandRowText(grid, 1), "a|b||||");
    EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 0), ITEMTYPE_CONDITIONVAR_BASE + 2), "1:b");
    grid.Select(2, 1);
    pView->PasteCells();
    EXPECT_EQ(CommandRowText(grid, 2), "a|b|c|d|e|");
    EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 1), ITEMTYPE_RESULT_BASE + 3), "1:e");
    // A selection from the variable row into a result column takes nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("z\r\n"));
    grid.Select(1, 2, 2, 3);
    pView->PasteCells();
    EXPECT_EQ(CommandRowText(grid, 1), "a|b||||");
    EXPECT_EQ(CommandManager::GetInstance()->CanUndo(), true);
    EXPECT_EQ(UndoAll(), 2);
    EXPECT_EQ(CommandRowText(grid, 1), "|||||");
}

// ---- the mouse and the context menu ------------------------------------------------------

TEST_F(WorkViewCommandsTest, MouseSelectsRowsColumnsAndKeepsABlockForItsMenu)
{
    auto* pPart = AddArgs(3);
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    const int last = grid.Cols() - 1;
    int r1, c1, r2, c2;

    // The row number selects the row from its number on, pressed again too.
    for (int press = 0; press < 2; ++press) {
        Press(grid, 2, 0, Qt::LeftButton);
        grid.GetSelection(r1, c1, r2, c2);
        EXPECT_EQ(QList<int>({r1, c1, r2, c2}), QList<int>({2, 0, 2, last})) << press;
        EXPECT_EQ(pView->m_nSelectMode, 2);
    }
    Press(grid, 0, 3, Qt::LeftButton);
    grid.GetSelection(r1, c1, r2, c2);
    EXPECT_EQ(QList<int>({r1, c1, r2, c2}), QList<int>({0, 3, 3, 3}));
    EXPECT_EQ(pView->m_nSelectMode, 3);

    // A right click inside a block keeps it; outside it selects that cell.
    Press(grid, 1, 2, Qt::LeftButton);
    grid.Select(1, 2, 2, 4);
    Press(grid, 2, 3, Qt::RightButton);
    grid.GetSelection(r1, c1, r2, c2);
    EXPECT_EQ(QList<int>({r1, c1, r2, c2}), QList<int>({1, 2, 2, 4}));
    ASSERT_NE(pView->m_pContextMenu, nullptr);
    EXPECT_TRUE(pView->m_pContextMenu->isVisible());
    EXPECT_EQ(pView->m_pContextMenu->actions().size(), 10);
    delete pView->m_pContextMenu;
    Press(grid, 3, 5, Qt::RightButton);
    grid.GetSelection(r1, c1, r2, c2);
    EXPECT_EQ(QList<int>({r1, c1, r2, c2}), QList<int>({3, 5, 3, 5}));
    ASSERT_NE(pView->m_pContextMenu, nullptr);
    delete pView->m_pContextMenu;

    // The menu's copy runs the view's copy.
    QGuiApplication::clipboard()->clear();
    Press(grid, 1, 4, Qt::RightButton);
    ASSERT_NE(pView->m_pContextMenu, nullptr);
    for (QAction* pAction : pView->m_pContextMenu->actions()) {
        if (pAction->data().toInt() == CWorkView::ID_CELL_COPY)
            pAction->trigger();
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "n1\r\n");
    delete pView->m_pContextMenu;
}

// A part without elements (an import leaves some so) gets its first ones:
// its menu offers Add element on the header and on the empty body, and
// Paste while text is offered, each one step that Undo takes back whole,
// but not Copy, Clear or Cut, which have no cell to act on. Pasted rows
// become the part's first elements with what they hold.
TEST_F(WorkViewCommandsTest, AnEmptyPartGetsItsFirstElementsByAddAndByPaste)
{
    auto* pSource = AddArgs(2, QStringLiteral("Source"));
    auto* pEmpty = AddPart(QStringLiteral("Empty"), PARTTYPE_COMMAND_ARGUMENT);
    CWorkView* pSourceView = Open(pSource);
    ASSERT_NE(pSourceView, nullptr);
    const int nameCol = pSourceView->GetItemColumn(ITEMTYPE_NAME);
    pSourceView->m_grid.Select(1, 1, 2, nameCol);
    pSourceView->CopyCells();
    CWorkView* pView = Open(pEmpty);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    ASSERT_EQ(grid.Rows(), 1);

    // On the header of the column, or on the body below it.
    const auto menuAt = [&](bool bHeader, int col) -> QMenu* {
        const QRect header = grid.CellRect(0, col);
        // The body: below the header, where no row stands.
        const QPoint at = bHeader ? header.center() : header.center() + QPoint(0, 3 * header.height());
        QWidget* pTarget = grid.childAt(at);
        EXPECT_NE(pTarget, nullptr);
        if (!pTarget)
            return nullptr;
        QTest::mousePress(pTarget, Qt::RightButton, {}, pTarget->mapFrom(&grid, at));
        QTest::mouseRelease(pTarget, Qt::RightButton, {}, pTarget->mapFrom(&grid, at));
        return pView->m_pContextMenu;
    };
    const auto trigger = [](QMenu* pMenu, int id) {
        for (QAction* pAction : pMenu->actions()) {
            if (!pAction->isSeparator() && pAction->data().toInt() == id)
                pAction->trigger();
        }
        delete pMenu;
    };
    for (const bool bHeader : {true, false}) {
        SCOPED_TRACE(bHeader ? "on the header" : "on the body");
        QMenu* pMenu = menuAt(bHeader, nameCol);
        ASSERT_NE(pMenu, nullptr);
        const QString states = MenuStates(pMenu);
        EXPECT_EQ(states.mid(4, 1), "1") << "Add element: " << states.toStdString();
        EXPECT_EQ(states.mid(1, 1), "1") << "Paste: " << states.toStdString();
        EXPECT_EQ(states.mid(0, 1) + states.mid(2, 2), "000") << "Copy, Clear, Cut: " << states.toStdString();
        trigger(pMenu, CWorkView::ID_ELEMENT_ADD);
        ASSERT_EQ(pEmpty->GetElemCount(), 1);
        EXPECT_EQ(grid.Rows(), 2);
        EXPECT_EQ(UndoAll(), 1);
        EXPECT_EQ(pEmpty->GetElemCount(), 0);
        EXPECT_EQ(grid.Rows(), 1);
    }

    const auto rows = [pEmpty] {
        QStringList described;
        for (const CMSF_Profile_ElemInfo* pElem : std::as_const(pEmpty->m_arrElems))
            described << pElem->m_strLabel + u'=' + editor_test::ItemValues(pElem, ITEMTYPE_NAME);
        return described.join(u'|');
    };
    // The rows go in from the column last selected, the label's here.
    for (const bool bHeader : {true, false}) {
        SCOPED_TRACE(bHeader ? "pasted on the header" : "pasted on the body");
        trigger(menuAt(bHeader, 1), CWorkView::ID_CELL_PASTE);
        EXPECT_EQ(rows(), "E1=1:n1|E2=1:n2");
        EXPECT_EQ(grid.TextMatrix(2, 1), "E2");
        EXPECT_EQ(grid.TextMatrix(2, nameCol), "n2");
        EXPECT_EQ(UndoAll(), 1);
        EXPECT_EQ(rows(), "");
        EXPECT_EQ(grid.Rows(), 1);
        CommandManager::GetInstance()->Redo();
        EXPECT_EQ(rows(), "E1=1:n1|E2=1:n2");
        EXPECT_EQ(UndoAll(), 1);
    }
}

// A paste of nothing but cell and row separators brings no text: into an
// empty part it adds no blank elements, as onto rows that hold nothing it
// changes no cell. Either way it is no step.
TEST_F(WorkViewCommandsTest, APasteOfOnlySeparatorsIsNoStepInAnEmptyPartToo)
{
    auto* pEmpty = AddPart(QStringLiteral("Empty"), PARTTYPE_COMMAND_ARGUMENT);
    auto* pBlank = AddPart(QStringLiteral("Blank"), PARTTYPE_COMMAND_ARGUMENT);
    editor_test::AddElem(pBlank, QStringLiteral("E1"));
    editor_test::AddElem(pBlank, QStringLiteral("E2"));
    const struct {
        const char* what;
        const char* clip;
    } cases[] = {
        {"cell separators", "\t\t\t"},
        {"row separators", "\r\n\r\n"},
        {"both", "\t\r\n\t\r\n"},
    };
    for (const auto& c : cases) {
        for (CMSF_Profile_PartInfo* pPart : {pEmpty, pBlank}) {
            SCOPED_TRACE(std::string(c.what) + " into " + pPart->m_strLabel.toStdString());
            CWorkView* pView = Open(pPart);
            ASSERT_NE(pView, nullptr);
            const int count = pPart->GetElemCount();
            const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
            pView->m_grid.Select(count > 0 ? 1 : 0, nameCol);
            QGuiApplication::clipboard()->setText(QLatin1String(c.clip));
            pView->PasteCells();
            EXPECT_EQ(pPart->GetElemCount(), count);
            EXPECT_EQ(pView->m_grid.Rows(), count + 1);
            EXPECT_EQ(UndoAll(), 0);
        }
    }
}

// With the current cell on element 2, a right click on element 3 (on a
// cell or on its number) and the menu's delete, confirmed, delete element 3.
TEST_F(WorkViewCommandsTest, TheMenusDeleteActsOnTheElementRightClicked)
{
    for (const bool bNumber : {false, true}) {
        SCOPED_TRACE(bNumber ? "on the row's number" : "on a cell");
        auto* pPart = AddArgs(3, bNumber ? QStringLiteral("ByNumber") : QStringLiteral("ByCell"));
        CWorkView* pView = Open(pPart);
        ASSERT_NE(pView, nullptr);
        CGrid& grid = pView->m_grid;
        const int nameCol = pView->GetItemColumn(ITEMTYPE_NAME);
        grid.Select(2, nameCol);
        Press(grid, 3, bNumber ? 0 : nameCol, Qt::RightButton);
        ASSERT_NE(pView->m_pContextMenu, nullptr);
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDOK};
        for (QAction* pAction : pView->m_pContextMenu->actions()) {
            if (pAction->data().toInt() == CWorkView::ID_ELEMENT_DELETE)
                pAction->trigger();
        }
        delete pView->m_pContextMenu;
        ASSERT_EQ(pPart->GetElemCount(), 2);
        EXPECT_EQ(Elem(pPart, 0)->m_strLabel, QStringLiteral("E1"));
        EXPECT_EQ(Elem(pPart, 1)->m_strLabel, QStringLiteral("E2"));
    }
}

TEST_F(WorkViewCommandsTest, TheConditionMenuNeverDeletesEveryElement)
{
    auto* pPart = AddPart(QStringLiteral("Cond"), PARTTYPE_CONDITION);
    pPart->m_dwConditionNumber = 2;
    pPart->m_dwResultNumber = 3;
    for (const char* label : {"V", "C1", "C2"})
        editor_test::AddElem(pPart, QString::fromLatin1(label));
    CWorkView* pView = Open(pPart);
    ASSERT_NE(pView, nullptr);
    CGrid& grid = pView->m_grid;
    QGuiApplication::clipboard()->setText(QStringLiteral("x\r\n"));

    struct Case {
        const char* name;
        int r1, c1, r2, c2;  // selected before the click
        int mr, mc;          // right-clicked cell
        const char* states;  // copy paste clear cut add delete goto copyref pasteref, "" for no menu
    } const cases[] = {
        {"all three rows", 1, 0, 3, 6, 2, 0, "011110000"},
        {"two condition rows", 2, 1, 3, 2, 3, 2, "111111000"},
        {"three rows of conditions", 1, 1, 3, 2, 2, 1, "111110000"},
        {"variable row's results", 1, 1, 1, 3, 1, 2, ""},
        {"variable row to the remark", 1, 1, 1, 6, 1, 2, "011110000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.Select(c.r1, c.c1, c.r2, c.c2);
        pView->m_nSelectMode = c.c1 == 0 ? 2 : 1;
        Press(grid, c.mr, c.mc, Qt::RightButton);
        if (!*c.states) {
            EXPECT_EQ(pView->m_pContextMenu, nullptr);
            continue;
        }
        ASSERT_NE(pView->m_pContextMenu, nullptr);
        EXPECT_EQ(MenuStates(pView->m_pContextMenu), QString::fromLatin1(c.states));
        delete pView->m_pContextMenu;
    }
}

// ---- elements ------------------------------------------------------------------------------

TEST_F(WorkViewCommandsTest, DeleteElementStopsAtAFixedMemberAndAsksFirst)
{
    auto* pFile = editor_test::AddSection(m_profile, QStringLiteral("File"), SECTIONTYPE_FILE);
    auto* pInfo = AddPart(QStringLiteral("FileInfo"), PARTTYPE_FILE_INFO, pFile);
    for (const char* label : {"Extra", "CreateDate", "Other"})
        editor_test::AddElem(pInfo, QString::fromLatin1(label));
    CWorkView* pView = Open(pInfo);
    ASSERT_NE(pView, nullptr);
    CMessageRecorder messages;
    pView->m_grid.Select(1, 1, 3, 1);
    pView->OnDeleteElement();
    ASSERT_EQ(messages.m_arrMessages.size(), 1);
    EXPECT_EQ(messages.m_arrMessages[0].id, 10045u);
    EXPECT_EQ(pInfo->GetElemCount(), 3);
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());

    // Deletable ones are confirmed first: cancel keeps them, OK deletes.
    pView->m_grid.Select(3, 1);
    messages.m_arrAnswers = {IDCANCEL, IDOK};
    pView->OnDeleteElement();
    EXPECT_EQ(pInfo->GetElemCount(), 3);
    pView->OnDeleteElement();
    ASSERT_EQ(messages.m_arrMessages.size(), 3);
    EXPECT_EQ(messages.m_arrMessages[2].id, 10044u);
    EXPECT_EQ(messages.m_arrMessages[2].inserts, QStringList{LoadResourceString(159)});
    EXPECT_EQ(pInfo->GetElemCount(), 2);

    pView = Open(pInfo);
    pView->m_grid.Select(2, 1, 2, 3);
    pView->OnAddElement();
    EXPECT_EQ(pInfo->GetElemCount(), 3);
    EXPECT_EQ(pInfo->m_arrElems.at(0)->m_strLabel, "Extra");
    EXPECT_EQ(pInfo->m_arrElems.at(1)->m_strLabel, "");
}

// ---- references ------------------------------------------------------------------------------

TEST_F(WorkViewCommandsTest, PastedReferencesAreWrittenRelativeToTheCell)
{
    auto* pSec1 = editor_test::AddSection(m_profile, QStringLiteral("Sec1"), SECTIONTYPE_BLOCK);
    auto* pPart1 = AddArgs(3, QStringLiteral("Part1"), pSec1);
    auto* pOther = AddArgs(1, QStringLiteral("Part1"));
    // A CONDITION part of Sec1 labelled "Part1" as well; the view finds a
    // part by its labels, so its label is taken when its case comes.
    auto* pCond1 = AddPart(QStringLiteral("Cond"), PARTTYPE_CONDITION, pSec1);
    pCond1->m_dwConditionNumber = 1;
    pCond1->m_dwResultNumber = 1;
    editor_test::AddElem(pCond1, QStringLiteral("V"));

    struct Case {
        const char* name;
        CMSF_Profile_PartInfo* pPart;
        quint32 itemType;
        int row;
        QString reference;
        QString written;
    } const cases[] = {
        {"DEFAULT in the part", pPart1, ITEMTYPE_DEFAULT, 1, "Sec1.Part1.Elem3", "$(Elem3)"},
        {"REF in the part", pPart1, ITEMTYPE_REF, 1, "Sec1.Part1.Elem3", "Elem3"},
        {"another section", pOther, ITEMTYPE_DEFAULT, 1, "Sec1.Part1.Elem3", "$(Sec1.Part1.Elem3)"},
        {"a type of the section", pPart1, ITEMTYPE_DEFAULT, 2, "STRUCT Sec1.Part7", "STRUCT Part7"},
        {"CONDITION1 of the variable row", pCond1, ITEMTYPE_CONDITIONVAR_BASE + 1, 1, "Sec1.Part1.Elem3",
         "Elem3.VALUE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pPart == pCond1) {
            m_pManager->CloseAllDocuments();
            pPart1->m_strLabel = QStringLiteral("Args1");
            pCond1->m_strLabel = QStringLiteral("Part1");
        }
        CWorkView* pView = Open(c.pPart);
        ASSERT_NE(pView, nullptr);
        const int col = pView->GetItemColumn(c.itemType);
        pView->m_grid.Select(c.row, col);
        References() = {c.reference};
        pView->PasteReference();
        EXPECT_EQ(pView->m_grid.TextMatrix(c.row, col), c.written);
        const CMSF_Profile_ItemInfo* pItem = Elem(c.pPart, c.row - 1)->FindItem(c.itemType, 0);
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(CWorkView::GetItemCellText(Elem(c.pPart, c.row - 1), c.itemType), c.written);
    }

    // Undo puts the replaced item back as it was, empty list entry and all.
    m_pManager->CloseAllDocuments();
    pCond1->m_strLabel = QStringLiteral("Cond");
    pPart1->m_strLabel = QStringLiteral("Part1");
    CWorkView* pView = Open(pPart1);
    CMSF_Profile_ItemInfo* pRef = AddItem(Elem(pPart1, 2), ITEMTYPE_REF, {{DATAKIND_ITEM, "A"}, {DATAKIND_ITEM, ""},
                                                                          {DATAKIND_STRUCTREF, "B"}});
    Q_UNUSED(pRef);
    pView->FillGrid();
    const int refCol = pView->GetItemColumn(ITEMTYPE_REF);
    References() = {QStringLiteral("Sec1.Part1.Elem1")};
    // Offered for one reference cell only.
    pView->m_grid.Select(3, pView->GetItemColumn(ITEMTYPE_DEFAULT));
    EXPECT_FALSE(pView->CanPasteReference());
    pView->m_grid.Select(2, refCol, 3, refCol);
    EXPECT_FALSE(pView->CanPasteReference());
    pView->m_grid.Select(3, refCol);
    EXPECT_TRUE(pView->CanPasteReference());
    pView->PasteReference();
    EXPECT_EQ(editor_test::ItemValues(Elem(pPart1, 2), ITEMTYPE_REF), "1:Elem1");
    CommandManager::GetInstance()->Undo();
    EXPECT_EQ(editor_test::ItemValues(Elem(pPart1, 2), ITEMTYPE_REF), "1:A|1:|3:B");
}

TEST_F(WorkViewCommandsTest, CopiedReferencesNameTheirElementsAndResults)
{
    auto* pPart = AddArgs(2, QStringLiteral("P"));
    auto* pCond = AddPart(QStringLiteral("C"), PARTTYPE_CONDITION);
    pCond->m_dwConditionNumber = 1;
    pCond->m_dwResultNumber = 3;
    editor_test::AddElem(pCond, QStringLiteral("V"));
    editor_test::AddElem(pCond, QStringLiteral("K"));

    CWorkView* pView = Open(pPart);
    const int assignCol = pView->GetItemColumn(ITEMTYPE_ASSIGN);
    pView->m_nSelectMode = 1;
    pView->m_grid.Select(1, assignCol, 2, assignCol);
    EXPECT_TRUE(pView->CanCopyReference());
    pView->CopyReference();
    EXPECT_EQ(References(), QStringList({"S.P.E1.ASSIGN", "S.P.E2.ASSIGN"}));
    pView->m_grid.Select(1, pView->GetItemColumn(ITEMTYPE_NAME));
    EXPECT_FALSE(pView->CanCopyReference());
    pView->m_nSelectMode = 2;
    pView->m_grid.Select(2, 0, 2, pView->m_grid.Cols() - 1);
    EXPECT_TRUE(pView->CanCopyReference());
    pView->CopyReference();
    EXPECT_EQ(References(), QStringList({"S.P.E2"}));

    // RESULT3 of C, pasted into another part of the section.
    CWorkView* pCondView = Open(pCond);
    pCondView->m_nSelectMode = 1;
    pCondView->m_grid.Select(2, 4);
    EXPECT_TRUE(pCondView->CanCopyReference());
    pCondView->CopyReference();
    EXPECT_EQ(References(), QStringList({"CONDITION S.C.RESULT3"}));
    pView = Open(pPart);
    const int defaultCol = pView->GetItemColumn(ITEMTYPE_DEFAULT);
    pView->m_grid.Select(2, defaultCol);
    EXPECT_TRUE(pView->CanPasteReference());
    pView->m_grid.Select(2, pView->GetItemColumn(ITEMTYPE_REF));
    EXPECT_FALSE(pView->CanPasteReference());
    pView->m_grid.Select(2, defaultCol);
    pView->PasteReference();
    EXPECT_EQ(pView->m_grid.TextMatrix(2, defaultCol), "CONDITION C.RESULT3");
    EXPECT_EQ(editor_test::ItemValues(Elem(pPart, 1), ITEMTYPE_DEFAULT), "4:C.RESULT3");
}

TEST_F(WorkViewCommandsTest, GoToReferenceJumpsOrLetsTheUserChoose)
{
    auto* pPart = AddArgs(3);
    CMSF_Profile_ElemInfo* pFirst = Elem(pPart, 0);
    CWorkView* pView = Open(pPart);
    const int refCol = pView->GetItemColumn(ITEMTYPE_REF);
    const int rangeCol = pView->GetItemColumn(ITEMTYPE_RANGE);
    auto goTo = [&](int col) {
        pView->FillGrid();
        pView->m_grid.Select(1, col);
        // The chooser closed last time may leave no window active.
        m_area.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_area));
        pView->m_grid.setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QWidget* pFocus = QApplication::focusWidget();
            return pFocus && (pFocus == &pView->m_grid || pView->m_grid.isAncestorOf(pFocus));
        }));
        EXPECT_TRUE(pView->CanGoToReference());
        m_jumps.clear();
        pView->OnGoToReference();
    };

    // Three entries: the chooser lists them, OK waits for a line, then jumps and closes.
    AddItem(pFirst, ITEMTYPE_REF, {{DATAKIND_ITEM, "E1"}, {DATAKIND_ITEM, "E2"}, {DATAKIND_ITEM, "E3"}});
    QStringList lines;
    bool bOkBefore = true;
    bool bOkAfter = false;
    bool bStillOpen = false;
    QTimer::singleShot(0, [&] {
        auto* pDialog = qobject_cast<CDialogSelectReference*>(QApplication::activeModalWidget());
        ASSERT_NE(pDialog, nullptr);
        for (int i = 0; i < pDialog->m_pList->count(); ++i)
            lines << pDialog->m_pList->item(i)->text();
        bOkBefore = pDialog->m_pOK->isEnabled();
        QTest::mouseClick(pDialog->m_pList->viewport(), Qt::LeftButton, {},
                          pDialog->m_pList->visualItemRect(pDialog->m_pList->item(1)).center());
        bOkAfter = pDialog->m_pOK->isEnabled();
        QTest::mouseClick(pDialog->m_pOK, Qt::LeftButton);
        bStillOpen = pDialog->isVisible();
    });
    goTo(refCol);
    EXPECT_EQ(lines, QStringList({"E1", "E2", "E3"}));
    EXPECT_FALSE(bOkBefore);
    EXPECT_TRUE(bOkAfter);
    EXPECT_FALSE(bStillOpen);
    EXPECT_EQ(m_jumps, QStringList({"E2", "tree"}));

    // A TARGET "part.*" of one element jumps directly; of none it names
    // the value in message 10014.
    editor_test::AddElem(AddPart(QStringLiteral("One"), PARTTYPE_BLOCK_PARAMETER), QStringLiteral("o1"));
    AddPart(QStringLiteral("Empty"), PARTTYPE_BLOCK_PARAMETER);
    auto* pMethods = AddPart(QStringLiteral("Meth"), PARTTYPE_METHOD);
    CMSF_Profile_ItemInfo* pOne = AddText(editor_test::AddElem(pMethods, "m1"), ITEMTYPE_TARGET, "One.*");
    CMSF_Profile_ItemInfo* pNone = AddText(editor_test::AddElem(pMethods, "m2"), ITEMTYPE_TARGET, "Empty.*");
    ASSERT_EQ(pOne->GetValueKind(), quint32(VALUEKIND_LIST));
    ASSERT_EQ(pNone->GetValueKind(), quint32(VALUEKIND_LIST));
    CWorkView* pMethodView = Open(pMethods);
    ASSERT_NE(pMethodView, nullptr);
    const int targetCol = pMethodView->GetItemColumn(ITEMTYPE_TARGET);
    pMethodView->m_grid.Select(1, targetCol);
    m_jumps.clear();
    pMethodView->OnGoToReference();
    EXPECT_EQ(m_jumps, QStringList({"One.o1"}));
    {
        CMessageRecorder messages;
        pMethodView->m_grid.Select(2, targetCol);
        m_jumps.clear();
        pMethodView->OnGoToReference();
        EXPECT_TRUE(m_jumps.isEmpty());
        ASSERT_EQ(messages.m_arrMessages.size(), 1);
        EXPECT_EQ(messages.m_arrMessages[0].id, 10014u);
        EXPECT_EQ(messages.m_arrMessages[0].inserts, QStringList{"Empty.*"});
    }
    pView = Open(pPart);

    // A range whose two bounds are value references lists the lower one first.
    CMSF_Profile_ItemInfo* pRange
        = AddText(pFirst, ITEMTYPE_RANGE, QStringLiteral("[$(E2.VALUE),$(E3.VALUE)]"));
    ASSERT_EQ(pRange->GetValueKind(), quint32(VALUEKIND_RANGE));
    lines.clear();
    QTimer::singleShot(0, [&] {
        auto* pDialog = qobject_cast<CDialogSelectReference*>(QApplication::activeModalWidget());
        ASSERT_NE(pDialog, nullptr);
        for (int i = 0; i < pDialog->m_pList->count(); ++i)
            lines << pDialog->m_pList->item(i)->text();
        QTest::mouseClick(pDialog->m_pCancel, Qt::LeftButton);
    });
    goTo(rangeCol);
    EXPECT_EQ(lines, QStringList({"$(E2.VALUE)", "$(E3.VALUE)"}));
    EXPECT_EQ(m_jumps, QStringList({"tree"}));

    // Only the upper bound a reference: the jump follows the range itself.
    pRange->m_arrData = {{DATAKIND_ITEM, "[0,$(E3.VALUE)]"}};
    pRange->m_dwValueKind = 0;
    goTo(rangeCol);
    EXPECT_EQ(m_jumps, QStringList({"[0,$(E3.VALUE)]"}));
}

}  // namespace

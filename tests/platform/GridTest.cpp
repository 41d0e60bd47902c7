#include "platform/Grid.h"

#include "platform/DisplayText.h"
#include "platform/GridClipText.h"
#include "platform/XmlText.h"
#include "tests/platform/EditorPasteWays.h"
#include "tests/platform/EditorTextInput.h"
#include "tests/QtApplicationEnvironment.h"

#include <QAbstractItemView>
#include <QActionEvent>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>
#include <ostream>

// Readable failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& str, std::ostream* pStream)
{
    *pStream << '"' << str.toStdString() << '"';
}
inline void PrintTo(const QStringList& arr, std::ostream* pStream)
{
    *pStream << '[' << arr.join(QStringLiteral(" | ")).toStdString() << ']';
}
QT_END_NAMESPACE

namespace {

const auto* g_pGridEnvironment = QtTestEnvironment("platform_grid_tests");

// A grid of 6 rows and 4 columns (one fixed row, one fixed column) that
// records every event it raises, in order.
class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_grid.resize(420, 260);
        m_grid.setRows(6);
        m_grid.setCols(4);
        m_grid.setEditable(CGrid::eEditKeyboardMouse);
        auto cell = [](const char* name, int r, int c) { return QStringLiteral("%1(%2,%3)").arg(name).arg(r).arg(c); };
        QObject::connect(&m_grid, &CGrid::BeforeEdit, [=, this](int r, int c, bool* pbCancel) {
            m_arrEvents << cell("BeforeEdit", r, c);
            // The limit is the cell's: an owner sets it as each edit starts.
            m_grid.setEditMaxLength(m_nEditLimit);
            if (m_onBeforeEdit)
                m_onBeforeEdit(r, c, pbCancel);
        });
        QObject::connect(&m_grid, &CGrid::StartEdit, [=, this](int r, int c, bool* pbCancel) {
            m_arrEvents << cell("StartEdit", r, c);
            *pbCancel = m_bCancelStart;
        });
        QObject::connect(&m_grid, &CGrid::AfterEdit, [=, this](int r, int c) { m_arrEvents << cell("AfterEdit", r, c); });
        QObject::connect(&m_grid, &CGrid::CellChanged,
                         [=, this](int r, int c) { m_arrEvents << cell("CellChanged", r, c); });
        QObject::connect(&m_grid, &CGrid::CellButtonClick,
                         [=, this](int r, int c) { m_arrEvents << cell("CellButtonClick", r, c); });
        QObject::connect(&m_grid, &CGrid::KeyPressEdit, [this](int, int, short* pnKey) {
            m_arrEvents << QStringLiteral("KeyPressEdit %1").arg(*pnKey);
            if (m_onKeyPressEdit)
                m_onKeyPressEdit(pnKey);
        });
        QObject::connect(&m_grid, &CGrid::KeyDownEdit, [this](int, int, short* pnKey, short nShift) {
            m_arrEvents << QStringLiteral("KeyDownEdit %1/%2").arg(*pnKey).arg(nShift);
            if (m_onKeyDownEdit)
                m_onKeyDownEdit(pnKey, nShift);
        });
        QObject::connect(&m_grid, &CGrid::KeyDown, [this](short* pnKey, short nShift) {
            m_arrEvents << QStringLiteral("KeyDown %1/%2").arg(*pnKey).arg(nShift);
            if (m_onKeyDown)
                m_onKeyDown(pnKey);
        });
        QObject::connect(&m_grid, &CGrid::MouseDown, [this](short nButton, short, double, double) {
            m_arrEvents << QStringLiteral("MouseDown %1 at (%2,%3)").arg(nButton).arg(m_grid.MouseRow()).arg(m_grid.MouseCol());
        });
    }

    void Show()
    {
        m_grid.show();
        m_grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_grid));
        m_grid.setFocus();
    }

    // The widget that takes keys now: the grid or its cell editor.
    static QWidget* Focus() { return QApplication::focusWidget(); }

    // Types key by key, each to whatever has the focus at that moment, as
    // a user does: the first key opens the editor, the rest go into it.
    static void Type(const char* pszKeys)
    {
        for (const char* p = pszKeys; *p; ++p)
            QTest::keyClick(Focus(), *p);
    }

    // The open editor's widget of the given kind (closed editors linger
    // hidden until the event loop deletes them).
    template <typename T>
    T* EditorWidget() const
    {
        for (T* pWidget : m_grid.findChildren<T*>())
            if (pWidget->isVisible())
                return pWidget;
        return nullptr;
    }

    void Click(int nRow, int nCol, Qt::MouseButton button = Qt::LeftButton, bool bRightEdge = false)
    {
        const QRect rc = m_grid.CellRect(nRow, nCol);
        ASSERT_FALSE(rc.isEmpty()) << nRow << "," << nCol;
        const QPoint pt = bRightEdge ? QPoint(rc.right() - 3, rc.center().y()) : rc.center();
        QWidget* pTarget = m_grid.childAt(pt);
        ASSERT_NE(pTarget, nullptr);
        QTest::mouseClick(pTarget, button, Qt::NoModifier, pTarget->mapFrom(&m_grid, pt));
    }

    void Selection(int (&block)[4]) const { m_grid.GetSelection(block[0], block[1], block[2], block[3]); }

    CGrid m_grid;
    QStringList m_arrEvents;
    std::function<void(int, int, bool*)> m_onBeforeEdit;
    std::function<void(short*)> m_onKeyPressEdit;
    std::function<void(short*, short)> m_onKeyDownEdit;
    std::function<void(short*)> m_onKeyDown;
    bool m_bCancelStart = false;
    // The limit every cell's editor opens with.
    int m_nEditLimit = 0;
};

TEST_F(GridTest, TypingIntoACellAndEnterRaisesTheEditEventsInOrder)
{
    Show();
    m_grid.setCol(2);
    m_grid.setRow(3);
    QTest::keyClick(Focus(), 'R');
    ASSERT_TRUE(m_grid.IsEditing());
    QTest::keyClick(Focus(), 'W');
    EXPECT_EQ(m_grid.EditText(), "RW");
    EXPECT_EQ(m_grid.TextMatrix(3, 2), "");  // nothing reaches the cell before the edit ends
    QTest::keyClick(Focus(), Qt::Key_Return);

    const QStringList expected = {
        "KeyDown 82/0",    "BeforeEdit(3,2)", "StartEdit(3,2)", "KeyPressEdit 82",  "KeyDownEdit 87/0",
        "KeyPressEdit 87", "KeyDownEdit 13/0", "KeyPressEdit 13", "CellChanged(3,2)", "AfterEdit(3,2)",
    };
    EXPECT_EQ(m_arrEvents, expected);
    EXPECT_EQ(m_grid.TextMatrix(3, 2), "RW");
    EXPECT_FALSE(m_grid.IsEditing());

    // Enter opens the editor on the whole text; leaving it unchanged still
    // ends the edit, but the cell did not change.
    m_arrEvents.clear();
    QTest::keyClick(Focus(), Qt::Key_Return);
    ASSERT_TRUE(m_grid.IsEditing());
    EXPECT_EQ(m_grid.EditSelLength(), 2);
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(m_arrEvents.filter("Edit(").join(' '), "BeforeEdit(3,2) StartEdit(3,2) AfterEdit(3,2)");
    EXPECT_TRUE(m_arrEvents.filter("CellChanged").isEmpty());
}

TEST_F(GridTest, KeyHooksSeeKeysFirstAndMayChangeOrRefuseThem)
{
    Show();
    m_grid.Select(1, 1);
    // The owner's key-down hook takes Delete before the grid acts on it,
    // and a swallowed character opens no editor.
    m_onKeyDown = [](short* pnKey) {
        if (*pnKey == 'Q')
            *pnKey = 0;
    };
    QTest::keyClick(Focus(), Qt::Key_Delete);
    QTest::keyClick(Focus(), 'q');
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_EQ(m_arrEvents, QStringList({"KeyDown 46/0", "KeyDown 81/0"}));

    // Typed characters: 'a'..'f' raised, anything but hex digits refused,
    // Shift+Enter refused like a dialog does for single-line columns.
    m_onKeyPressEdit = [](short* pnKey) {
        if (*pnKey >= 'a' && *pnKey <= 'f')
            *pnKey = short(*pnKey - 'a' + 'A');
        else if (!QChar(*pnKey).isDigit() && !(*pnKey >= 'A' && *pnKey <= 'F') && *pnKey != 8 && *pnKey != 13)
            *pnKey = 0;
    };
    m_onKeyDownEdit = [](short* pnKey, short nShift) {
        if (*pnKey == 13 && nShift == 1)
            *pnKey = 0;
    };
    Type("1a2g-b");
    QTest::keyClick(Focus(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(m_grid.IsEditing());
    QTest::keyClick(Focus(), Qt::Key_Backspace);
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(m_grid.TextMatrix(1, 1), "1A2");

    // Without the refusal Shift+Enter starts a new line, kept as CR LF.
    m_onKeyDownEdit = nullptr;
    m_onKeyPressEdit = nullptr;
    m_grid.Select(2, 1);
    Type("x");
    QTest::keyClick(Focus(), Qt::Key_Return, Qt::ShiftModifier);
    Type("y");
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(m_grid.TextMatrix(2, 1), "x\r\ny");
}

TEST_F(GridTest, CtrlEnterStartsANewLineUnlessTheOwnerRefusesIt)
{
    Show();
    m_grid.Select(1, 1);
    Type("a");
    m_arrEvents.clear();
    QTest::keyClick(Focus(), Qt::Key_Return, Qt::ControlModifier);
    // The Ctrl key's own key-down (17) comes first; what matters is Enter's.
    m_arrEvents.removeIf([](const QString& event) { return event.contains(QLatin1StringView(" 17/")); });
    EXPECT_EQ(m_arrEvents, QStringList({"KeyDownEdit 13/2", "KeyPressEdit 10"}));
    ASSERT_TRUE(m_grid.IsEditing());
    Type("b");
    QTest::keyClick(Focus(), Qt::Key_Return, Qt::ControlModifier);
    Type("c");
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(m_grid.TextMatrix(1, 1), "a\r\nb\r\nc");

    // Refused in either hook, the key neither breaks the line nor ends the edit.
    const std::function<void()> refusals[] = {
        [this] { m_onKeyDownEdit = [](short* pnKey, short nShift) { *pnKey = nShift == 2 ? 0 : *pnKey; }; },
        [this] { m_onKeyPressEdit = [](short* pnKey) { *pnKey = *pnKey == 10 ? 0 : *pnKey; }; },
    };
    for (const auto& refuse : refusals) {
        m_onKeyDownEdit = nullptr;
        m_onKeyPressEdit = nullptr;
        refuse();
        m_grid.Select(2, 1);
        Type("x");
        QTest::keyClick(Focus(), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(m_grid.IsEditing());
        Type("y");
        QTest::keyClick(Focus(), Qt::Key_Return);
        EXPECT_EQ(m_grid.TextMatrix(2, 1), "xy");
    }
}

TEST_F(GridTest, CancelledEditsLeaveTheCellAndRaiseNoAfterEdit)
{
    Show();
    struct Case {
        const char* name;
        bool bCancelBefore;
        bool bCancelStart;
        QStringList events;
    };
    const Case cases[] = {
        {"before-edit cancels", true, false, {"KeyDown 88/0", "BeforeEdit(2,2)"}},
        {"start-edit cancels", false, true, {"KeyDown 88/0", "BeforeEdit(2,2)", "StartEdit(2,2)"}},
        {"Esc in the editor",
         false,
         false,
         {"KeyDown 88/0", "BeforeEdit(2,2)", "StartEdit(2,2)", "KeyPressEdit 120", "KeyDownEdit 27/0"}},
    };
    for (const Case& c : cases) {
        m_grid.setTextMatrix(2, 2, "old");
        m_grid.Select(2, 2);
        m_arrEvents.clear();
        m_onBeforeEdit = [&](int, int, bool* pbCancel) { *pbCancel = c.bCancelBefore; };
        m_bCancelStart = c.bCancelStart;
        QTest::keyClick(Focus(), 'x');
        if (m_grid.IsEditing())
            QTest::keyClick(Focus(), Qt::Key_Escape);
        EXPECT_EQ(m_arrEvents, c.events) << c.name;
        EXPECT_FALSE(m_grid.IsEditing()) << c.name;
        EXPECT_EQ(m_grid.TextMatrix(2, 2), "old") << c.name;
    }
}

TEST_F(GridTest, FixedCellsAreNeverEdited)
{
    Show();
    m_grid.setTextMatrix(0, 2, "Header");
    m_arrEvents.clear();
    for (auto [nRow, nCol] : {std::pair{0, 2}, std::pair{3, 0}, std::pair{0, 0}}) {
        m_grid.Select(nRow, nCol);
        QTest::keyClick(Focus(), Qt::Key_F2);
        QTest::keyClick(Focus(), 'z');
        Click(nRow, nCol);
        Click(nRow, nCol);
        EXPECT_FALSE(m_grid.IsEditing()) << nRow << "," << nCol;
    }
    EXPECT_TRUE(m_arrEvents.filter("Edit").isEmpty()) << m_arrEvents.join(' ').toStdString();
    EXPECT_EQ(m_grid.TextMatrix(0, 2), "Header");
}

TEST_F(GridTest, ProgrammaticWritesRaiseCellChangedBeforeReturning)
{
    Show();
    QString strSeen;
    QObject::connect(&m_grid, &CGrid::CellChanged,
                     [&](int r, int c) { strSeen = m_grid.TextMatrix(r, c); });
    m_grid.setTextMatrix(4, 3, "written");
    EXPECT_EQ(m_arrEvents, QStringList({"CellChanged(4,3)"}));
    EXPECT_EQ(strSeen, "written");
    m_grid.setTextMatrix(4, 3, "written");  // the same text again still reports
    EXPECT_EQ(m_arrEvents.size(), 2);

    // A write while the user types ends the edit: the typed text is dropped
    // and no after-edit follows.
    m_grid.Select(1, 1);
    Type("typed");
    ASSERT_TRUE(m_grid.IsEditing());
    m_arrEvents.clear();
    m_grid.setTextMatrix(1, 1, "pasted");
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_EQ(m_arrEvents, QStringList({"CellChanged(1,1)"}));
    EXPECT_EQ(m_grid.TextMatrix(1, 1), "pasted");

    // Moving the cursor or the commit method ends it as a confirmed edit.
    for (const auto& commit : std::vector<std::function<void()>>{[&] { m_grid.setRow(2); }, [&] { m_grid.CommitEdit(); }}) {
        m_grid.Select(1, 1);
        Type("kept");
        m_arrEvents.clear();
        commit();
        EXPECT_FALSE(m_grid.IsEditing());
        EXPECT_EQ(m_arrEvents, QStringList({"CellChanged(1,1)", "AfterEdit(1,1)"}));
        EXPECT_EQ(m_grid.TextMatrix(1, 1), "kept");
        m_grid.setTextMatrix(1, 1, "pasted");
    }
}

TEST_F(GridTest, ClipRoundTripsWithItsSeparators)
{
    struct Case {
        QString separators;
        QString cell;  // the text of one cell of the block
        QString clip;
    };
    const Case cases[] = {
        {"\t\f", "c\r\nd", "a\tb\fc\r\nd\te"},
        {";|", "c\r\nd", "a;b|c\r\nd;e"},
        {"", "c d", "a\tb\rc d\te"},  // TAB and CR by default
    };
    for (const Case& c : cases) {
        CGrid grid;
        grid.setRows(5);
        grid.setCols(4);
        grid.setClipSeparators(c.separators);
        grid.setTextMatrix(1, 1, "a");
        grid.setTextMatrix(1, 2, "b");
        grid.setTextMatrix(2, 1, c.cell);
        grid.setTextMatrix(2, 2, "e");
        grid.Select(2, 2, 1, 1);  // corners given the other way round
        EXPECT_EQ(grid.Clip(), c.clip);

        QStringList changed;
        QObject::connect(&grid, &CGrid::CellChanged,
                         [&](int r, int col) { changed << QStringLiteral("%1,%2").arg(r).arg(col); });
        grid.Select(3, 2, 4, 3);
        grid.setClip(c.clip);
        EXPECT_EQ(grid.Clip(), c.clip);
        EXPECT_EQ(grid.TextMatrix(4, 2), c.cell);
        EXPECT_EQ(changed, QStringList({"3,2", "3,3", "4,2", "4,3"}));
    }

    // Text beyond the selected block is dropped; a final row separator
    // adds no row.
    CGrid grid;
    grid.setRows(4);
    grid.setCols(3);
    grid.setClipSeparators("\t\f");
    grid.Select(1, 1, 2, 1);
    grid.setClip("x\ty\fz\f");
    EXPECT_EQ(grid.TextMatrix(1, 1), "x");
    EXPECT_EQ(grid.TextMatrix(1, 2), "");
    EXPECT_EQ(grid.TextMatrix(2, 1), "z");
    EXPECT_EQ(grid.TextMatrix(3, 1), "");
}

TEST_F(GridTest, SelectionIsNormalisedAndClamped)
{
    struct Case {
        int select[4];
        int expected[4];
    };
    const Case cases[] = {
        {{4, 3, 2, 1}, {2, 1, 4, 3}},
        {{3, 2, -1, -1}, {3, 2, 3, 2}},   // one cell
        {{-5, 9, 99, -3}, {0, 0, 5, 3}},  // outside the grid
        {{0, 0, 5, 3}, {0, 0, 5, 3}},     // fixed cells included
    };
    for (const Case& c : cases) {
        m_grid.Select(c.select[0], c.select[1], c.select[2], c.select[3]);
        int block[4];
        Selection(block);
        EXPECT_EQ(std::vector<int>(block, block + 4), std::vector<int>(c.expected, c.expected + 4))
            << c.select[0] << "," << c.select[1] << "," << c.select[2] << "," << c.select[3];
    }
    EXPECT_EQ(m_grid.Row(), 0);

    // Fewer rows cut the block; no current row leaves no selection.
    m_grid.Select(2, 1, 5, 2);
    m_grid.setRows(4);
    int block[4];
    Selection(block);
    EXPECT_EQ(std::vector<int>(block, block + 4), std::vector<int>({2, 1, 3, 2}));
    m_grid.setRow(-1);
    Selection(block);
    EXPECT_EQ(std::vector<int>(block, block + 4), std::vector<int>({-1, -1, -1, -1}));
}

TEST_F(GridTest, CellColoursAreKeptAndReadBackByValue)
{
    const quint32 kRed = 0x0000FF, kGrey = 0xC3C3C3, kWhite = 0xFFFFFF;
    // Single fill: only the current cell of the selected block.
    m_grid.Select(1, 1, 2, 2);
    m_grid.setCellBackColor(kGrey);
    m_grid.Select(2, 2);
    EXPECT_EQ(m_grid.CellBackColor(), 0u);
    m_grid.Select(1, 1);
    EXPECT_EQ(m_grid.CellBackColor(), kGrey);

    // Repeated fill: every selected cell, fore colour alike.
    m_grid.setFillStyle(CGrid::eFillRepeat);
    m_grid.Select(3, 1, 4, 3);
    m_grid.setCellBackColor(kRed);
    m_grid.setCellForeColor(kWhite);
    for (int r = 3; r <= 4; ++r) {
        for (int c = 1; c <= 3; ++c) {
            m_grid.Select(r, c);
            EXPECT_EQ(m_grid.CellBackColor(), kRed) << r << "," << c;
            EXPECT_EQ(m_grid.CellForeColor(), kWhite) << r << "," << c;
        }
    }
    m_grid.Select(5, 1);
    EXPECT_EQ(m_grid.CellBackColor(), 0u);

    // A grey cell is painted grey: the value is the cell's real colour.
    m_grid.Select(3, 1);
    m_grid.setCellBackColor(kGrey);
    m_grid.Select(1, 2);
    m_grid.show();
    const QRect rc = m_grid.CellRect(3, 1);
    const QImage image = m_grid.grab().toImage();
    EXPECT_EQ(image.pixelColor(rc.left() + 2, rc.center().y()), QColor(0xC3, 0xC3, 0xC3));
}

TEST_F(GridTest, AddItemAndRemoveItemShiftTheRows)
{
    m_grid.setTextMatrix(1, 1, "first");
    m_grid.setTextMatrix(2, 1, "second");
    m_grid.AddItem("0\tnew\tcells\tdropped\textra", 2);
    ASSERT_EQ(m_grid.Rows(), 7);
    EXPECT_EQ(m_grid.TextMatrix(2, 0), "0");
    EXPECT_EQ(m_grid.TextMatrix(2, 1), "new");
    EXPECT_EQ(m_grid.TextMatrix(2, 3), "dropped");
    EXPECT_EQ(m_grid.TextMatrix(3, 1), "second");
    m_grid.AddItem("");
    EXPECT_EQ(m_grid.Rows(), 8);
    EXPECT_EQ(m_grid.TextMatrix(7, 1), "");

    m_grid.RemoveItem(2);
    m_grid.RemoveItem(0);  // a fixed row stays
    EXPECT_EQ(m_grid.Rows(), 7);
    EXPECT_EQ(m_grid.TextMatrix(2, 1), "second");

    // Fewer rows than fixed rows lower the fixed rows with them.
    m_grid.setFixedRows(2);
    m_grid.setRows(1);
    EXPECT_EQ(m_grid.FixedRows(), 1);
    EXPECT_EQ(m_grid.TextMatrix(0, 0), "");
}

TEST_F(GridTest, EqualFixedCaptionsMergeAlongFlaggedRowsAndColumns)
{
    m_grid.setRows(4);
    m_grid.setCols(6);
    m_grid.setFixedRows(2);
    const char* top[] = {"", "Code", "Kind", "Detail", "Detail", "Note"};
    const char* second[] = {"", "Code", "Name", "Type", "Button", "Note"};
    for (int c = 0; c < 6; ++c) {
        m_grid.setTextMatrix(0, c, top[c]);
        m_grid.setTextMatrix(1, c, second[c]);
    }
    m_grid.setTextMatrix(2, 3, "same");
    m_grid.setTextMatrix(2, 4, "same");
    m_grid.setMergeRow(0, true);
    m_grid.setMergeRow(2, true);
    m_grid.setMergeCol(-1, true);

    struct Case {
        int nRow, nCol;
        int expected[4];
    };
    const Case merged[] = {
        {0, 4, {0, 3, 0, 4}},  // one caption over two columns
        {1, 3, {1, 3, 1, 3}},  // the row below keeps its own
        {1, 1, {0, 1, 1, 1}},  // one caption over both header rows
        {0, 5, {0, 5, 1, 5}},
        {2, 3, {2, 3, 2, 3}},  // scrolling cells never merge
        {0, 0, {0, 0, 1, 0}},  // the corner merges only with itself
    };
    auto check = [&](const Case& c, bool bMerging) {
        int range[4];
        m_grid.GetMergedRange(c.nRow, c.nCol, range[0], range[1], range[2], range[3]);
        const std::vector<int> expected = bMerging ? std::vector<int>(c.expected, c.expected + 4)
                                                   : std::vector<int>{c.nRow, c.nCol, c.nRow, c.nCol};
        EXPECT_EQ(std::vector<int>(range, range + 4), expected) << c.nRow << "," << c.nCol << " " << bMerging;
    };
    for (const Case& c : merged)
        check(c, false);  // merging is off until asked for
    m_grid.setMergeCells(CGrid::eMergeFixedOnly);
    for (const Case& c : merged)
        check(c, true);
    m_grid.resize(500, 200);
    EXPECT_FALSE(m_grid.grab().isNull());  // paints the merged captions
}

// Every scrolling cell of a selected block shows the selection's colour but
// the current cell, which shows its frame, however the block was made: in
// a grid laid out as the parameter editor's, with a caption shared by two
// columns, a column of equal neighbouring texts, a column of list buttons,
// grey cells and cell pictures.
TEST_F(GridTest, EveryCellOfASelectedBlockShowsTheSelection)
{
    m_grid.resize(760, 200);
    m_grid.setCols(8);
    m_grid.setMergeCells(CGrid::eMergeFixedOnly);
    m_grid.setMergeRow(0, true);
    m_grid.setMergeCol(-1, true);
    const char* captions[] = {"", "Address", "Data type", "Category", "Name", "Comment", "Detail", "Detail"};
    for (int c = 0; c < m_grid.Cols(); ++c)
        m_grid.setTextMatrix(0, c, captions[c]);
    const char* rows[][5] = {{"1A", "WORD", "Setup", "speed", "fast"},
                             {"1B", "UINT16", "Setup", "mode", ""},
                             {"1C", "STRUCT", "Setup", "gains", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            m_grid.setTextMatrix(r + 1, c + 1, rows[r][c]);
    m_grid.setColPickList(2, "WORD|UINT16|STRUCT");
    m_grid.setShowComboButton(CGrid::eComboButtonAlways);
    m_grid.setFillStyle(CGrid::eFillRepeat);
    m_grid.Select(3, 2, 3, 3);
    m_grid.setCellBackColor(0xC3C3C3);
    QPixmap picture(8, 8);
    picture.fill(Qt::darkGreen);
    m_grid.Select(1, 7, 3, 7);
    m_grid.setCellPicture(picture);
    Show();
    QWidget* pViewport = m_grid.findChild<QAbstractItemView*>()->viewport();
    auto centre = [&](int nRow, int nCol) {
        return pViewport->mapFromGlobal(m_grid.mapToGlobal(m_grid.CellRect(nRow, nCol).center()));
    };
    const struct {
        const char* name;
        std::function<void()> select;
    } ways[] = {
        {"Select", [&] { m_grid.Select(1, 1, 3, 4); }},
        {"Shift and arrows",
         [&] {
             m_grid.Select(1, 1);
             for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
                 QTest::keyClick(Focus(), key, Qt::ShiftModifier);
         }},
        {"a drag",
         [&] {
             m_grid.Select(4, 5);
             QTest::mousePress(pViewport, Qt::LeftButton, Qt::NoModifier, centre(1, 1));
             QTest::mouseMove(pViewport, centre(2, 3));
             QTest::mouseMove(pViewport, centre(3, 4));
             QTest::mouseRelease(pViewport, Qt::LeftButton, Qt::NoModifier, centre(3, 4));
         }},
    };
    const QColor highlight = m_grid.palette().color(QPalette::Highlight);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        way.select();
        ASSERT_FALSE(m_grid.IsEditing());
        int block[4];
        m_grid.GetSelection(block[0], block[1], block[2], block[3]);
        ASSERT_EQ(std::vector<int>(block, block + 4), (std::vector<int>{1, 1, 3, 4}));
        QApplication::processEvents();
        const QImage image = m_grid.grab().toImage();
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c < m_grid.Cols(); ++c) {
                const QRect rc = m_grid.CellRect(r, c);
                const bool bShown = image.pixelColor(rc.left() + 3, rc.top() + 3) == highlight;
                const bool bSelected = r <= 3 && c <= 4 && !(r == m_grid.Row() && c == m_grid.Col());
                EXPECT_EQ(bShown, bSelected) << "cell (" << r << "," << c << ")";
            }
        }
    }
}

TEST_F(GridTest, CheckBoxColumnTogglesAsAnEdit)
{
    Show();
    m_grid.setColDataType(1, CGrid::eDataTypeBoolean);
    EXPECT_EQ(m_grid.Cell(CGrid::eCellChecked, 2, 1), CGrid::eUnchecked);
    EXPECT_EQ(m_grid.Cell(CGrid::eCellChecked, 2, 2), CGrid::eNoCheckbox);

    Click(2, 1);
    EXPECT_EQ(m_arrEvents, QStringList({"MouseDown 1 at (2,1)", "BeforeEdit(2,1)", "StartEdit(2,1)",
                                        "CellChanged(2,1)", "AfterEdit(2,1)"}));
    EXPECT_EQ(m_grid.Cell(CGrid::eCellChecked, 2, 1), CGrid::eChecked);
    EXPECT_FALSE(m_grid.IsEditing());
    QTest::keyClick(Focus(), Qt::Key_Space);
    EXPECT_EQ(m_grid.Cell(CGrid::eCellChecked, 2, 1), CGrid::eUnchecked);

    m_onBeforeEdit = [](int, int, bool* pbCancel) { *pbCancel = true; };
    Click(3, 1);
    EXPECT_EQ(m_grid.Cell(CGrid::eCellChecked, 3, 1), CGrid::eUnchecked);
    m_grid.setCell(CGrid::eCellChecked, 1, 1, 5, 1, CGrid::eChecked);
    EXPECT_EQ(m_grid.Cell(CGrid::eCellChecked, 4, 1), CGrid::eChecked);
    m_grid.setCell(CGrid::eCellAlignment, 0, 0, 0, 3, CGrid::eAlignCenterCenter);
    EXPECT_EQ(m_grid.Cell(CGrid::eCellAlignment, 0, 3), CGrid::eAlignCenterCenter);
    EXPECT_EQ(m_grid.Cell(CGrid::eCellAlignment, 1, 3), CGrid::eAlignGeneral);
}

TEST_F(GridTest, PickListsOfferEntriesAndCellButtons)
{
    Show();
    // The owner sets the pick list while the edit is about to start.
    QString strList;
    m_onBeforeEdit = [&](int, int, bool*) { m_grid.setPickList(strList); };

    strList = "|R|W|RW| |";
    m_grid.setTextMatrix(1, 2, "R");
    m_grid.Select(1, 2);
    QTest::keyClick(Focus(), Qt::Key_Return);
    auto* pCombo = EditorWidget<QComboBox>();
    ASSERT_NE(pCombo, nullptr);
    EXPECT_TRUE(pCombo->isEditable());
    EXPECT_EQ(pCombo->count(), 4);
    EXPECT_EQ(pCombo->itemText(3), " ");
    ASSERT_TRUE(pCombo->view()->isVisible());  // Enter shows the list
    QTest::keyClick(pCombo->view(), Qt::Key_Down);
    QTest::keyClick(pCombo->view(), Qt::Key_Return);
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_EQ(m_grid.TextMatrix(1, 2), "W");

    // Typing into a list that allows it keeps what was typed.
    m_arrEvents.clear();
    Type("NA");
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(m_grid.TextMatrix(1, 2), "NA");
    EXPECT_EQ(m_arrEvents.last(), "AfterEdit(1,2)");

    // "..." gives a cell button instead of a list.
    strList = "|...";
    m_arrEvents.clear();
    QTest::keyClick(Focus(), Qt::Key_F2);
    ASSERT_TRUE(m_grid.IsEditing());
    auto* pButton = EditorWidget<QToolButton>();
    ASSERT_NE(pButton, nullptr);
    QTest::mouseClick(pButton, Qt::LeftButton);
    EXPECT_EQ(m_arrEvents, QStringList({"KeyDown 113/0", "BeforeEdit(1,2)", "StartEdit(1,2)",
                                        "CellButtonClick(1,2)"}));
    QTest::keyClick(Focus(), Qt::Key_Escape);

    // A column's button always shown: a click raises before-edit, then the
    // button event unless the edit is refused.
    m_onBeforeEdit = nullptr;
    m_grid.setShowComboButton(CGrid::eComboButtonAlways);
    m_grid.setColPickList(3, "...");
    m_arrEvents.clear();
    Click(4, 3, Qt::LeftButton, true);
    EXPECT_EQ(m_arrEvents, QStringList({"MouseDown 1 at (4,3)", "BeforeEdit(4,3)", "CellButtonClick(4,3)"}));
    m_onBeforeEdit = [](int, int, bool* pbCancel) { *pbCancel = true; };
    m_arrEvents.clear();
    Click(5, 3, Qt::LeftButton, true);
    EXPECT_EQ(m_arrEvents, QStringList({"MouseDown 1 at (5,3)", "BeforeEdit(5,3)"}));

    // A fixed column list: the entries only, chosen from the popup. The
    // cell's own pick list, while set, comes first.
    m_onBeforeEdit = nullptr;
    m_grid.setPickList(QString());
    m_grid.setColPickList(1, " |Range|Enum");
    m_grid.Select(2, 1);
    QTest::keyClick(Focus(), Qt::Key_Return);
    pCombo = EditorWidget<QComboBox>();
    ASSERT_NE(pCombo, nullptr);
    EXPECT_FALSE(pCombo->isEditable());
    QTest::keyClick(pCombo->view(), Qt::Key_End);
    QTest::keyClick(pCombo->view(), Qt::Key_Return);
    EXPECT_EQ(m_grid.TextMatrix(2, 1), "Enum");
}

TEST_F(GridTest, EditorLimitsLengthAndReportsItsSelection)
{
    Show();
    m_nEditLimit = 4;
    m_grid.Select(1, 1);
    Type("ABCDEFG");
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(m_grid.TextMatrix(1, 1), "ABCD");

    m_nEditLimit = 0;
    m_grid.setTextMatrix(2, 1, "ab\r\ncd");
    m_grid.Select(2, 1);
    QTest::keyClick(Focus(), Qt::Key_F2);
    ASSERT_TRUE(qobject_cast<QPlainTextEdit*>(Focus()));
    EXPECT_EQ(m_grid.EditSelStart(), 0);
    EXPECT_EQ(m_grid.EditSelLength(), 6);  // the line break counts as CR LF
    QTest::keyClick(Focus(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(Focus(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(m_grid.EditSelStart(), 5);
    EXPECT_EQ(m_grid.EditSelLength(), 1);
    QTest::keyClick(Focus(), Qt::Key_Escape);
    EXPECT_EQ(m_grid.EditSelLength(), 0);
}

// What a row command or a context menu acts on is where the user pointed:
// a right click outside the selected block makes its cell the current and
// only selected one, inside the block the block stays; a press on a row's
// number selects that row, Shift extending the rows from the current one,
// and a right press on a selected row's number keeps the rows. An owner
// that selects from the mouse-down event itself keeps its choice.
TEST_F(GridTest, APressSelectsWhereItIsMadeUnlessTheBlockHoldsIt)
{
    Show();
    const struct {
        const char* name;
        int block[4];  // selected before the press
        int row, col;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int expected[6];  // current row and column, then the selected block
    } cases[] = {
        {"right click outside the block", {2, 2, 3, 3}, 4, 1, Qt::RightButton, {}, {4, 1, 4, 1, 4, 1}},
        {"right click inside the block", {2, 2, 3, 3}, 3, 2, Qt::RightButton, {}, {2, 2, 2, 2, 3, 3}},
        {"right click on another row", {2, 1, 2, 1}, 3, 1, Qt::RightButton, {}, {3, 1, 3, 1, 3, 1}},
        {"left click on a row number", {2, 2, 2, 2}, 4, 0, Qt::LeftButton, {}, {4, 1, 4, 1, 4, 3}},
        {"Shift and a left click on a row number", {2, 2, 2, 2}, 4, 0, Qt::LeftButton, Qt::ShiftModifier,
         {2, 1, 2, 1, 4, 3}},
        {"right click on a row number outside the rows", {2, 2, 2, 2}, 4, 0, Qt::RightButton, {}, {4, 1, 4, 1, 4, 3}},
        {"right click on a row number of a selected row", {2, 1, 3, 3}, 3, 0, Qt::RightButton, {}, {2, 1, 2, 1, 3, 3}},
        {"left click on the header row", {2, 2, 2, 2}, 0, 2, Qt::LeftButton, {}, {2, 2, 2, 2, 2, 2}},
    };
    const auto cursor = [this] {
        int block[4];
        Selection(block);
        return std::vector<int>({m_grid.Row(), m_grid.Col(), block[0], block[1], block[2], block[3]});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_grid.Select(c.block[0], c.block[1], c.block[2], c.block[3]);
        const QRect rc = m_grid.CellRect(c.row, c.col);
        ASSERT_FALSE(rc.isEmpty());
        QWidget* pTarget = m_grid.childAt(rc.center());
        ASSERT_NE(pTarget, nullptr);
        QTest::mouseClick(pTarget, c.button, c.modifiers, pTarget->mapFrom(&m_grid, rc.center()));
        EXPECT_EQ(cursor(), std::vector<int>(c.expected, c.expected + 6));
        EXPECT_FALSE(m_grid.IsEditing());
    }

    // An owner that chose on mouse-down keeps its choice.
    const QMetaObject::Connection owner = QObject::connect(
        &m_grid, &CGrid::MouseDown, [this](short, short, double, double) { m_grid.Select(5, 3); });
    for (const int col : {0, 2}) {
        SCOPED_TRACE(col == 0 ? "on a row number" : "on a cell");
        m_grid.Select(1, 1);
        const QPoint at = m_grid.CellRect(4, col).center();
        QWidget* pTarget = m_grid.childAt(at);
        ASSERT_NE(pTarget, nullptr);
        QTest::mouseClick(pTarget, Qt::RightButton, {}, pTarget->mapFrom(&m_grid, at));
        EXPECT_EQ(cursor(), std::vector<int>({5, 3, 5, 3, 5, 3}));
    }
    QObject::disconnect(owner);
}

TEST_F(GridTest, MouseDownReportsTheCellBeforeTheGridSelects)
{
    Show();
    m_grid.Select(2, 2, 3, 3);
    int selectedAtMouseDown[4] = {};
    QObject::connect(&m_grid, &CGrid::MouseDown, [&](short, short, double, double) { Selection(selectedAtMouseDown); });

    Click(0, 2);  // header: reported, nothing selected by the grid
    int block[4];
    Selection(block);
    EXPECT_EQ(std::vector<int>(block, block + 4), std::vector<int>({2, 2, 3, 3}));
    // A right click outside the block selects its cell, after the event.
    Click(4, 1, Qt::RightButton);
    EXPECT_EQ(std::vector<int>(selectedAtMouseDown, selectedAtMouseDown + 4), std::vector<int>({2, 2, 3, 3}));
    Selection(block);
    EXPECT_EQ(std::vector<int>(block, block + 4), std::vector<int>({4, 1, 4, 1}));
    Click(5, 1);
    EXPECT_EQ(std::vector<int>(selectedAtMouseDown, selectedAtMouseDown + 4), std::vector<int>({4, 1, 4, 1}));
    Selection(block);
    EXPECT_EQ(std::vector<int>(block, block + 4), std::vector<int>({5, 1, 5, 1}));
    EXPECT_EQ(m_arrEvents, QStringList({"MouseDown 1 at (0,2)", "MouseDown 2 at (4,1)", "MouseDown 1 at (5,1)"}));
    EXPECT_FALSE(m_grid.IsEditing());

    // A click on the current cell starts the edit.
    Click(5, 1);
    EXPECT_TRUE(m_grid.IsEditing());
}

TEST_F(GridTest, SizesAreKeptInTwips)
{
    m_grid.setColWidth(0, 700);
    m_grid.setRowHeight(2, 450);
    EXPECT_EQ(m_grid.ColWidth(0), 700);
    EXPECT_EQ(m_grid.RowHeight(2), 450);
    m_grid.setRowHeightMin(m_grid.RowHeight(0) * 2);
    EXPECT_EQ(m_grid.RowHeight(3), m_grid.RowHeightMin());

    m_grid.setTextMatrix(3, 2, "a much longer text than the default width shows");
    m_grid.AutoSize(1, m_grid.Cols() - 1);
    EXPECT_GT(m_grid.ColWidth(2), m_grid.ColWidth(1));
    EXPECT_GT(m_grid.ColWidth(2), 64 * 15);
    m_grid.AutoSize(1, m_grid.Cols() - 1, true);
    EXPECT_EQ(m_grid.ColWidth(1), m_grid.ColWidth(3));

    m_grid.setRowHeightMin(0);
    m_grid.setRows(200);
    m_grid.show();
    m_grid.setTopRow(150);
    EXPECT_EQ(m_grid.TopRow(), 150);
}

// A value far longer than a cell can show is shown and measured cut, line
// by line, while the cell keeps it whole for TextMatrix, Clip and the
// editor.
TEST_F(GridTest, AHugeValueShowsCutAndStaysWhole)
{
    Show();
    const QString huge = QString(256 * 1024, u'x') + QStringLiteral("End");
    const QString cut = QString(DISPLAY_TEXT_LIMIT, u'x') + QStringLiteral("...");
    m_grid.setTextMatrix(2, 2, huge);
    m_grid.setTextMatrix(3, 2, QStringLiteral("first\r\n") + huge + QStringLiteral("\r\nthird"));
    m_grid.setRowHeight(3, m_grid.TextRowHeight(3));
    m_grid.setTextMatrix(4, 2, QStringLiteral("short"));

    const QAbstractItemModel* pModel = m_grid.findChild<QAbstractItemView*>()->model();
    auto shown = [&](int nRow, int nCol) {
        return pModel->data(pModel->index(nRow - m_grid.FixedRows(), nCol - m_grid.FixedCols())).toString();
    };
    // Compared without printing: a failure would print the megabytes.
    auto same = [](const QString& text, const QString& expected) {
        if (text == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << text.size() << " characters: " << text.left(40).toStdString() << "...";
    };
    EXPECT_TRUE(same(shown(2, 2), cut));
    EXPECT_TRUE(same(shown(3, 2), QStringLiteral("first\n") + cut + QStringLiteral("\nthird")));
    EXPECT_TRUE(same(shown(4, 2), "short"));
    m_grid.AutoSize(1, m_grid.Cols() - 1);
    const int nCut = QFontMetrics(m_grid.font()).horizontalAdvance(cut) * 1440 / m_grid.logicalDpiX();
    EXPECT_GT(m_grid.ColWidth(2), nCut / 2);
    EXPECT_LT(m_grid.ColWidth(2), 2 * nCut);
    m_grid.grab();  // paints every cell

    EXPECT_TRUE(same(m_grid.TextMatrix(2, 2), huge));
    m_grid.Select(2, 2);
    EXPECT_TRUE(same(m_grid.Clip(), huge));
    QTest::keyClick(Focus(), Qt::Key_Return);
    ASSERT_TRUE(m_grid.IsEditing());
    EXPECT_TRUE(same(m_grid.EditText(), huge));
    QTest::keyClick(Focus(), Qt::Key_Escape);
    EXPECT_TRUE(same(m_grid.TextMatrix(2, 2), huge));
}

// Asking for a fixed column as the first in view scrolls all the way back:
// the first scrolling column follows the fixed ones again.
TEST_F(GridTest, AFixedLeftColumnScrollsAllTheWayBack)
{
    m_grid.setCols(30);
    m_grid.setFixedCols(2);
    m_grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_grid));
    for (const int nAsked : {0, 1, 2}) {
        m_grid.setLeftCol(20);
        ASSERT_EQ(m_grid.LeftCol(), 20);
        m_grid.setLeftCol(nAsked);
        EXPECT_EQ(m_grid.LeftCol(), 2) << nAsked;
        EXPECT_FALSE(m_grid.CellRect(1, 2).isEmpty()) << nAsked;
    }
    // Columns that are not there leave the view where it is.
    m_grid.setLeftCol(20);
    for (const int nOutside : {-1, 30})
        m_grid.setLeftCol(nOutside);
    EXPECT_EQ(m_grid.LeftCol(), 20);
}

// Sets the application's style for one test and puts the old one back.
class CStyleScope
{
public:
    explicit CStyleScope(const char* pszStyle) : m_strOld(QApplication::style()->name())
    {
        QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(pszStyle)));
    }
    ~CStyleScope() { QApplication::setStyle(QStyleFactory::create(m_strOld)); }
    CStyleScope(const CStyleScope&) = delete;
    CStyleScope& operator=(const CStyleScope&) = delete;

private:
    QString m_strOld;
};

const char* const kStyles[] = {"Windows", "Fusion"};

TEST_F(GridTest, RowsAreAtLeastALineOfTextHigh)
{
    Show();
    const int nLine = QFontMetrics(m_grid.font()).lineSpacing();
    const struct {
        const char* name;
        int nTwips;  // -1: the default
        bool bFilling;
    } cases[] = {
        {"the default height", -1, false},
        {"a height below a line", 120, false},
        {"a height below a line, set while filling", 120, true},
        {"a taller height", 900, false},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        const int nRow = i + 1;
        if (cases[i].bFilling)
            m_grid.setRedraw(0);
        m_grid.setRowHeight(nRow, cases[i].nTwips);
        if (cases[i].bFilling)
            m_grid.setRedraw(1);
        EXPECT_GE(m_grid.CellRect(nRow, 1).height(), nLine);
        if (cases[i].nTwips >= 0) {
            EXPECT_EQ(m_grid.RowHeight(nRow), cases[i].nTwips);  // what was set reads back
        }
    }
    EXPECT_GE(m_grid.CellRect(4, 1).height(), 900 * m_grid.logicalDpiY() / 1440 - 1);

    // Heights set while painting is off apply when it comes back on.
    m_grid.setRedraw(0);
    m_grid.setRowHeight(5, m_grid.TextRowHeight(3));
    m_grid.setRedraw(1);
    EXPECT_GE(m_grid.CellRect(5, 1).height(), 3 * nLine);
}

// A cursor moved while painting is off shows where it ends once painting
// is back, never where it passed through; with painting on it shows at once.
TEST_F(GridTest, TheCursorMovedWhilePaintingIsOffShowsWhereItEnds)
{
    Show();
    const auto* pView = m_grid.findChild<QTableView*>();
    const auto shown = [pView] {
        const QModelIndex current = pView->selectionModel()->currentIndex();
        return QPoint(current.column(), current.row());
    };
    m_grid.Select(1, 1);
    EXPECT_EQ(shown(), QPoint(0, 0));

    m_grid.setRedraw(0);
    for (int r = 1; r < m_grid.Rows(); ++r)
        m_grid.Select(r, 3);
    m_grid.Select(2, 2);
    m_grid.setRedraw(1);
    EXPECT_EQ(shown(), QPoint(1, 1));
    EXPECT_TRUE(pView->selectionModel()->isSelected(pView->model()->index(1, 1)));
    EXPECT_FALSE(pView->selectionModel()->isSelected(pView->model()->index(4, 2)));

    m_grid.Select(3, 1);
    EXPECT_EQ(shown(), QPoint(0, 2));
}

// A selection model that counts how often the grid shows its selection:
// each showing sets the view's block anew, while Qt's own bookkeeping of
// added and removed rows changes the selection without a select (of removed
// columns not: the grid's columns only grow below).
class CSelectionShowCount : public QItemSelectionModel
{
public:
    using QItemSelectionModel::QItemSelectionModel;
    using QItemSelectionModel::select;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override
    {
        ++m_nShown;
        QItemSelectionModel::select(selection, command);
    }
    int m_nShown = 0;
};

// An owner that formats every row with painting off moves the cursor, adds
// and removes rows and resizes the grid: the view follows none of it until
// painting is back, and then once.
TEST_F(GridTest, TheCursorMovedWhilePaintingIsOffIsShownOnce)
{
    Show();
    auto* pView = m_grid.findChild<QTableView*>();
    ASSERT_NE(pView, nullptr);
    auto* pSelection = new CSelectionShowCount(pView->model(), pView);
    QItemSelectionModel* pOld = pView->selectionModel();
    pView->setSelectionModel(pSelection);
    delete pOld;
    int& nShown = pSelection->m_nShown;

    const std::vector<std::pair<const char*, std::function<void()>>> batches = {
        {"the cursor moved cell by cell",
         [this] {
             for (int r = 1; r < m_grid.Rows(); ++r)
                 for (int c = 1; c < m_grid.Cols(); ++c)
                     m_grid.Select(r, c);
             m_grid.Select(2, 2);
         }},
        {"rows added and removed",
         [this] {
             for (int i = 0; i < 4; ++i) {
                 m_grid.AddItem(QStringLiteral("x"), m_grid.Rows());
                 m_grid.Select(m_grid.Rows() - 1, 1 + i % 3);
             }
             for (int i = 0; i < 4; ++i) {
                 m_grid.Select(m_grid.Rows() - 1, 3 - i % 3);
                 m_grid.RemoveItem(m_grid.Rows() - 1);
             }
             m_grid.Select(2, 2);
         }},
        {"the grid resized",
         [this] {
             m_grid.Select(5, 3);
             m_grid.setRows(3);
             m_grid.Select(2, 3);
             m_grid.setCols(5);
             m_grid.Select(2, 4);
             m_grid.setRows(6);
             m_grid.Select(3, 3);
             m_grid.Select(2, 2);
         }},
    };
    for (const auto& [name, batch] : batches) {
        SCOPED_TRACE(name);
        // Where Qt itself moves no cursor: no row removed holds it.
        m_grid.Select(1, 1);
        nShown = 0;
        m_grid.setRedraw(0);
        batch();
        EXPECT_EQ(nShown, 0) << "the view followed the cursor while painting was off";
        m_grid.setRedraw(1);
        EXPECT_EQ(nShown, 1);
        EXPECT_EQ(pSelection->currentIndex(), pView->model()->index(1, 1));
        EXPECT_EQ(m_grid.Row(), 2);
        EXPECT_EQ(m_grid.Col(), 2);
    }
}

// A row is as tall as the lines of its cells, the margins counted once:
// taller for more lines, lower again for fewer (an undo writes the fewer
// lines back), up to exactly MAX_ROW_LINES lines drawn whole. A row the
// user made taller keeps its height while its lines stay as many.
TEST_F(GridTest, ARowFollowsItsLinesBothWays)
{
    Show();
    const QFontMetrics metrics(m_grid.font());
    auto lines = [](int n) {
        QStringList list;
        for (int i = 1; i <= n; ++i)
            list << QStringLiteral("line %1").arg(i);
        return list.join(QStringLiteral("\r\n"));
    };
    // The lines drawn whole in a row's cell, from its top.
    auto wholeLines = [&](int nRow) {
        const int nHeight = m_grid.CellRect(nRow, 1).height();
        return nHeight < metrics.height() ? 0 : (nHeight - metrics.height()) / metrics.lineSpacing() + 1;
    };
    const int nOneLine = m_grid.RowHeight(2);
    const struct {
        const char* name;
        int nLines;  // of the text written
        int nShown;  // lines the row is made tall for
    } cases[] = {
        {"two lines", 2, 2},
        {"three lines", 3, 3},
        {"back to one line", 1, 1},
        {"forty lines", 40, 40},
        {"sixty lines", 60, 40},
        {"ninety thousand lines", 90000, 40},
        {"fewer again", 5, 5},
        {"one line again", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_grid.setTextMatrix(2, 1, lines(c.nLines));
        m_grid.FitRowToLines(2);
        m_grid.setTopRow(2);
        EXPECT_EQ(m_grid.RowHeight(2), c.nShown == 1 ? nOneLine : m_grid.TextRowHeight(c.nShown));
        EXPECT_EQ(wholeLines(2), c.nShown);
    }

    // A row sized by hand keeps its height while its lines stay as many,
    // and follows them again once they change.
    m_grid.setRowHeight(3, m_grid.TextRowHeight(4));
    m_grid.setTextMatrix(3, 1, QStringLiteral("renamed"));
    m_grid.FitRowToLines(3);
    EXPECT_EQ(m_grid.RowHeight(3), m_grid.TextRowHeight(4));
    m_grid.setTextMatrix(3, 1, lines(2));
    m_grid.FitRowToLines(3);
    EXPECT_EQ(m_grid.RowHeight(3), m_grid.TextRowHeight(2));
}

// However many lines a cell holds and whatever height is asked, a row is
// no taller than MAX_ROW_LINES lines, and its height in twips and in pixels
// is worked out without overflowing; a shorter row keeps what it was given.
TEST_F(GridTest, ARowIsNeverTallerThanItsBound)
{
    Show();
    const int nMax = m_grid.MaxRowHeight();
    EXPECT_EQ(nMax, m_grid.TextRowHeight(CGrid::MAX_ROW_LINES));
    EXPECT_EQ(m_grid.TextRowHeight(std::numeric_limits<int>::max()), nMax);
    QString tall = QStringLiteral("line");
    for (int i = 1; i < 90000; ++i)
        tall += QStringLiteral("\r\nline");
    EXPECT_EQ(CGrid::TextLines(tall), 90000);

    const int nMaxPixels = m_grid.MaxRowHeight() * m_grid.logicalDpiY() / 1440 + 1;
    const struct {
        const char* name;
        std::function<void(int nRow)> size;
        int nTwips;  // what the row then reads back
    } cases[] = {
        {"the largest height", [&](int nRow) { m_grid.setRowHeight(nRow, std::numeric_limits<int>::max()); }, nMax},
        {"the height of 90,000 lines", [&](int nRow) { m_grid.setRowHeight(nRow, 24300270); }, nMax},
        {"grown to a cell of 90,000 lines",
         [&](int nRow) {
             m_grid.setTextMatrix(nRow, 1, tall);
             m_grid.FitRowToLines(nRow);
         },
         nMax},
        {"set while filling",
         [&](int nRow) {
             m_grid.setRedraw(0);
             m_grid.setRowHeight(nRow, std::numeric_limits<int>::max());
             m_grid.setRedraw(1);
         },
         nMax},
        {"just below the bound", [&](int nRow) { m_grid.setRowHeight(nRow, nMax - 1); }, nMax - 1},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].name);
        const int nRow = i + 1;
        m_grid.setTopRow(nRow);
        cases[i].size(nRow);
        EXPECT_EQ(m_grid.RowHeight(nRow), cases[i].nTwips);
        EXPECT_LE(m_grid.CellRect(nRow, 1).height(), nMaxPixels);
        EXPECT_GE(m_grid.CellRect(nRow, 1).height(),
                  m_grid.TextRowHeight(CGrid::MAX_ROW_LINES - 1) * m_grid.logicalDpiY() / 1440);
    }
    // A row the user drags stops at the bound too.
    const auto* pView = m_grid.findChild<QTableView*>();
    ASSERT_NE(pView, nullptr);
    EXPECT_LE(pView->verticalHeader()->maximumSectionSize(), nMaxPixels);
}

// A jump selects a cell from code, without keys: it is marked all the same,
// by a frame that a plain cell does not have, with and without the focus.
TEST_F(GridTest, TheCurrentCellIsMarkedHoweverItWasReached)
{
    for (const char* pszStyle : kStyles) {
        SCOPED_TRACE(pszStyle);
        const CStyleScope style(pszStyle);
        Show();
        m_grid.Select(3, 2);
        QApplication::processEvents();
        auto edgePixels = [&](const QImage& image, int nRow) {
            const QRect rc = m_grid.CellRect(nRow, 2);
            return std::vector<QRgb>{image.pixel(rc.left(), rc.center().y()), image.pixel(rc.center().x(), rc.top())};
        };
        QImage image = m_grid.grab().toImage();
        EXPECT_NE(edgePixels(image, 3), edgePixels(image, 4)) << "with the focus";
        m_grid.clearFocus();
        QApplication::processEvents();
        image = m_grid.grab().toImage();
        EXPECT_NE(edgePixels(image, 3), edgePixels(image, 4)) << "without the focus";
        m_grid.hide();
    }
}

// A value of more lines than its row holds is drawn from the cell's top, so
// its first line shows whole, whatever line break it holds; a value that
// fits keeps its cell's alignment.
TEST_F(GridTest, AValueTallerThanItsRowShowsItsFirstLineWhole)
{
    // Two-line values in one-line rows, from row 5 on.
    const struct {
        const char* name;
        const char16_t* text;
    } cutCases[] = {
        {"CR LF", u"H\r\nH"},
        {"a lone CR", u"H\rH"},
        {"a line separator", u"H\u2028H"},
    };
    m_grid.setRows(5 + int(std::size(cutCases)) + 1);
    m_grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_grid));
    m_grid.setColAlignment(-1, CGrid::eAlignLeftCenter);
    m_grid.setTextMatrix(1, 2, QStringLiteral("H"));
    for (const int nRow : {3, 4}) {
        m_grid.setRowHeight(nRow, m_grid.TextRowHeight(3));
        m_grid.setTextMatrix(nRow, 2, QStringLiteral("H\r\nH"));
    }
    m_grid.setCell(CGrid::eCellAlignment, 4, 2, 4, 2, CGrid::eAlignLeftTop);
    for (int i = 0; i < int(std::size(cutCases)); ++i)
        m_grid.setTextMatrix(5 + i, 2, QString::fromUtf16(cutCases[i].text));
    m_grid.Select(m_grid.Rows() - 1, 1);
    const QImage image = m_grid.grab().toImage();
    // The pixel rows of a cell, counted from its top, where its text is: where
    // it differs from the empty cell beside it, whose lines are alike.
    auto inkRows = [&](int nRow) {
        const QRect rc = m_grid.CellRect(nRow, 2);
        const int nBeside = m_grid.CellRect(nRow, 3).left() - rc.left();
        std::vector<int> rows;
        for (int y = rc.top(); y <= rc.bottom(); ++y) {
            for (int x = rc.left(); x < rc.right(); ++x) {
                if (image.pixel(x, y) != image.pixel(x + nBeside, y)) {
                    rows.push_back(y - rc.top());
                    break;
                }
            }
        }
        return rows;
    };
    // The length of the first run of rows with text.
    auto firstRun = [](const std::vector<int>& rows) {
        size_t n = 1;
        while (n < rows.size() && rows[n] == rows[n - 1] + 1)
            ++n;
        return int(n);
    };
    const std::vector<int> one = inkRows(1);
    ASSERT_FALSE(one.empty());
    const int nGlyph = firstRun(one);
    ASSERT_EQ(nGlyph, int(one.size()));

    for (int i = 0; i < int(std::size(cutCases)); ++i) {
        SCOPED_TRACE(cutCases[i].name);
        const std::vector<int> cut = inkRows(5 + i);
        ASSERT_FALSE(cut.empty());
        EXPECT_GT(cut.front(), 0) << "the first line begins above the cell";
        EXPECT_EQ(firstRun(cut), nGlyph) << "the first line is not whole";
    }

    const std::vector<int> centred = inkRows(3), top = inkRows(4);
    ASSERT_FALSE(centred.empty());
    ASSERT_FALSE(top.empty());
    EXPECT_GT(centred.front(), top.front()) << "two lines in a row of three are centred";
}

// A column is as wide as the widest line its cells draw, however a line
// ends: a break the painter honours starts a line of its own there too.
TEST_F(GridTest, AColumnIsSizedToItsWidestDrawnLine)
{
    Show();
    auto widthFor = [&](const QString& text) {
        m_grid.setTextMatrix(1, 2, text);
        m_grid.AutoSize(2);
        return m_grid.ColWidth(2);
    };
    const int nWidest = widthFor(QStringLiteral("HHHHHHHH"));
    const int nPixelTwips = 1440 / m_grid.logicalDpiX() + 1;
    for (const char16_t* text : {u"HHHHHHHH\r\nH", u"H\nHHHHHHHH", u"HHHHHHHH\rH", u"HHHHHHHH\u2028H"}) {
        SCOPED_TRACE(QString::fromUtf16(text).toStdString());
        EXPECT_NEAR(widthFor(QString::fromUtf16(text)), nWidest, nPixelTwips);
    }
}

// An entry clicked in the open list stands in the editor like a typed text:
// the one Return that follows confirms it, rather than opening the list
// again over a cell that was already written.
TEST_F(GridTest, AnEntryChosenWithTheMouseWaitsForOneReturn)
{
    Show();
    m_grid.setColPickList(2, "BOOL|WORD|INT16");
    const struct {
        int row;
        const char* entry;
    } rounds[] = {{1, "WORD"}, {1, "INT16"}, {2, "BOOL"}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.entry);
        m_grid.Select(round.row, 2);
        QTest::keyClick(Focus(), Qt::Key_Return);
        auto* pCombo = EditorWidget<QComboBox>();
        ASSERT_NE(pCombo, nullptr);
        QAbstractItemView* pList = pCombo->view();
        ASSERT_TRUE(pList->isVisible());
        const QRect rc = pList->visualRect(pCombo->model()->index(pCombo->findText(round.entry), 0));
        QTest::mouseMove(pList->viewport(), rc.center());
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::NoModifier, rc.center());
        EXPECT_FALSE(pList->isVisible());
        ASSERT_TRUE(m_grid.IsEditing());
        EXPECT_EQ(m_grid.EditText(), round.entry);

        m_arrEvents.clear();
        QTest::keyClick(Focus(), Qt::Key_Return);
        EXPECT_FALSE(m_grid.IsEditing());
        EXPECT_EQ(m_grid.TextMatrix(round.row, 2), round.entry);
        EXPECT_TRUE(m_arrEvents.contains(QStringLiteral("AfterEdit(%1,2)").arg(round.row))) << m_arrEvents.join(" ").toStdString();
        EXPECT_EQ(EditorWidget<QComboBox>(), nullptr);
    }
}

// An open list that takes no typing: its owner hears of Return as of a key
// in the editor and may take it; otherwise the list chooses the entry it
// marks. A copy takes the cell's whole entry, never an empty part of it,
// nor an entry the user has only moved to.
TEST_F(GridTest, AnOpenListReportsReturnAndIsCopiedWhole)
{
    Show();
    m_grid.setColPickList(1, " |Range|Enum");
    m_grid.setTextMatrix(1, 1, "Range");
    m_grid.Select(1, 1);
    QTest::keyClick(Focus(), Qt::Key_Return);
    auto* pCombo = EditorWidget<QComboBox>();
    ASSERT_NE(pCombo, nullptr);
    QAbstractItemView* pList = pCombo->view();
    ASSERT_TRUE(pList->isVisible());
    EXPECT_EQ(m_grid.CopiedCells(), QList<QStringList>{QStringList{"Range"}});
    QTest::keyClick(pList, Qt::Key_Down);
    EXPECT_EQ(m_grid.CopiedCells(), QList<QStringList>{QStringList{"Range"}});

    // The owner takes Return: the list stays as it is.
    m_onKeyDownEdit = [](short* pnKey, short) { *pnKey = 0; };
    m_arrEvents.clear();
    QTest::keyClick(pList, Qt::Key_Return);
    EXPECT_EQ(m_arrEvents, QStringList{"KeyDownEdit 13/0"});
    EXPECT_TRUE(m_grid.IsEditing());
    EXPECT_TRUE(pList->isVisible());

    m_onKeyDownEdit = nullptr;
    m_arrEvents.clear();
    QTest::keyClick(pList, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_EQ(m_grid.TextMatrix(1, 1), "Enum");
    EXPECT_EQ(m_arrEvents.first(), "KeyDownEdit 13/1");
    EXPECT_EQ(m_arrEvents.last(), "AfterEdit(1,1)");
}

TEST_F(GridTest, AnOpenListIsAsWideAsItsLongestEntry)
{
    const QString strLongest = QStringLiteral("BITSTRING_OF_A_VERY_LONG_NAME");
    m_grid.setColWidth(2, 400);  // twips: far narrower than the entry
    m_onBeforeEdit = [&](int, int, bool*) { m_grid.setPickList("BOOL|INT|" + strLongest); };
    for (const char* pszStyle : kStyles) {
        SCOPED_TRACE(pszStyle);
        const CStyleScope style(pszStyle);
        Show();
        m_grid.Select(1, 2);
        QTest::keyClick(Focus(), Qt::Key_Return);
        auto* pCombo = EditorWidget<QComboBox>();
        ASSERT_NE(pCombo, nullptr);
        ASSERT_TRUE(pCombo->view()->isVisible());
        EXPECT_GE(pCombo->view()->viewport()->width(),
                  QFontMetrics(pCombo->view()->font()).horizontalAdvance(strLongest));
        pCombo->hidePopup();
        m_grid.CommitEdit();
        m_grid.hide();
    }
}

// A cell's button opens its dialog on the first press, whatever cell was
// current: a button the owner's rule shows, and a picture centred in a
// cell, which stands for the cell's button.
TEST_F(GridTest, ACellButtonActsOnTheFirstPress)
{
    Show();
    m_grid.setCellButtonRule([](int nRow, int nCol) { return nRow == 2 && nCol == 3; });
    m_grid.Select(5, 1);
    m_arrEvents.clear();
    Click(2, 3, Qt::LeftButton, true);
    EXPECT_EQ(m_arrEvents, QStringList({"MouseDown 1 at (2,3)", "BeforeEdit(2,3)", "CellButtonClick(2,3)"}));
    m_arrEvents.clear();
    Click(3, 3, Qt::LeftButton, true);  // no button there: the press selects
    EXPECT_EQ(m_arrEvents, QStringList({"MouseDown 1 at (3,3)"}));

    QPixmap picture(12, 12);
    picture.fill(Qt::darkBlue);
    m_grid.Select(4, 1);
    m_grid.setCellPicture(picture);
    m_grid.setCellPictureAlignment(CGrid::eAlignCenterCenter);
    m_grid.Select(5, 1);
    m_onBeforeEdit = [](int, int, bool* pbCancel) { *pbCancel = true; };  // the owner opens its dialog here
    m_arrEvents.clear();
    Click(4, 1);
    EXPECT_EQ(m_arrEvents, QStringList({"MouseDown 1 at (4,1)", "BeforeEdit(4,1)"}));
}

// A click on the current cell, a double click on another, or a press on a
// list's button opens the cell's list as Enter does, and what is typed
// then picks an entry rather than adding to the cell's text. The mouse goes
// through the window, as a user's does, so that the release after the
// press reaches whatever the press opened.
TEST_F(GridTest, AClickOpensTheCellsListAsEnterDoes)
{
    Show();
    QWindow* pWindow = m_grid.window()->windowHandle();
    ASSERT_NE(pWindow, nullptr);
    auto at = [&](int nRow, int nCol, bool bButton = false) {
        const QRect rc = m_grid.CellRect(nRow, nCol);
        return m_grid.mapTo(m_grid.window(), bButton ? QPoint(rc.right() - 3, rc.center().y()) : rc.center());
    };
    m_grid.setColPickList(2, "|R|W|RW| |");
    m_grid.setColPickList(3, " |Range|Enum");
    const struct {
        const char* name;
        int row, col;
        const char* before;
        const char* keys;
        const char* after;
        bool bDouble, bButton;
    } rounds[] = {
        {"click on the current cell", 1, 2, "W", "RW", "RW", false, false},
        {"the same click again", 1, 2, "RW", "W", "W", false, false},
        {"double click on another cell", 2, 2, "R", "W", "W", true, false},
        {"fixed list", 3, 3, "Range", "E", "Enum", false, false},
        {"list button always shown", 4, 3, "Enum", "R", "Range", false, true},
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.name);
        m_grid.setShowComboButton(round.bButton ? CGrid::eComboButtonAlways : CGrid::eComboButtonEditing);
        m_grid.setTextMatrix(round.row, round.col, round.before);
        m_grid.Select(round.bDouble ? 1 : round.row, round.bDouble ? 1 : round.col);
        const QPoint pt = at(round.row, round.col, round.bButton);
        if (round.bDouble)
            QTest::mouseDClick(pWindow, Qt::LeftButton, Qt::NoModifier, pt);
        else
            QTest::mouseClick(pWindow, Qt::LeftButton, Qt::NoModifier, pt);
        ASSERT_TRUE(m_grid.IsEditing());
        auto* pCombo = EditorWidget<QComboBox>();
        ASSERT_NE(pCombo, nullptr);
        EXPECT_TRUE(pCombo->view()->isVisible());
        Type(round.keys);
        QTest::keyClick(Focus(), Qt::Key_Return);
        EXPECT_FALSE(m_grid.IsEditing());
        EXPECT_EQ(m_grid.TextMatrix(round.row, round.col), round.after);
    }
}

// Texts a text box or a line would make something else of: a no-break
// space, line and paragraph separators, invisible and combining marks, an
// astral character, a lone line feed beside CR LF, a lone CR, a TAB.
// The kinds of cell editor that take text, each in a column of its own.
struct ST_EDITOR_KIND {
    const char* name;
    int col;
    const char* pickList;
    bool bList;  // opens on its list, which Escape closes
    bool bMultiLine;  // a text box, whose ends are Ctrl+Home and Ctrl+End
};

const ST_EDITOR_KIND kEditorKinds[] = {
    {"text box", 1, "", false, true},
    {"line with a cell button", 2, "|...", false, false},
    {"list taking typing", 3, "|R|W|RW", true, false},
};

// Opens the editor kind on text in row 1, its list (if any) closed.
void OpenEditorOn(CGrid& grid, const ST_EDITOR_KIND& editor, const QString& text)
{
    grid.setColPickList(editor.col, QString::fromLatin1(editor.pickList));
    grid.setTextMatrix(1, editor.col, text);
    grid.Select(1, editor.col);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    if (editor.bList)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // the list
}

const char16_t* const kAwkwardTexts[] = {
    u"p\u00A0q\u2028w",
    u"Ver\u00A0A\nB\u2029C",
    u"soft\u00ADhyphen\uFEFFmark\uFFFCobject",
    u"e\u0301 \U0001F600 end",
    u"lone\nLF and CR LF\r\nboth",
    u"cr\ralone",
    u"tab\there",
    u"\n\r\n",
};

// Every kind of cell editor gives back what it was opened on, exactly,
// when nothing was typed: the cell keeps its text and no change is told.
// Typed at either end, only what was typed is added.
TEST_F(GridTest, AnEditorLeftAsItWasKeepsTheCellsTextExactly)
{
    Show();
    for (const ST_EDITOR_KIND& editor : kEditorKinds) {
        m_grid.setColPickList(editor.col, QString::fromLatin1(editor.pickList));
        for (const char16_t* pszText : kAwkwardTexts) {
            const QString text = QString::fromUtf16(pszText);
            SCOPED_TRACE(editor.name + (" " + text.toStdString()));
            m_grid.setTextMatrix(1, editor.col, text);
            m_grid.Select(1, editor.col);
            m_arrEvents.clear();
            QTest::keyClick(Focus(), Qt::Key_F2);
            ASSERT_TRUE(m_grid.IsEditing());
            EXPECT_EQ(m_grid.EditText(), text);
            if (!editor.bList) {
                EXPECT_EQ(m_grid.CopiedCells(), QList<QStringList>{QStringList{text}});  // F2 selects it all
            }
            QTest::keyClick(Focus(), Qt::Key_Return);
            EXPECT_FALSE(m_grid.IsEditing());
            EXPECT_EQ(m_grid.TextMatrix(1, editor.col), text);
            EXPECT_FALSE(m_arrEvents.contains(QStringLiteral("CellChanged(1,%1)").arg(editor.col)));

            for (const bool bAtEnd : {true, false}) {
                QTest::keyClick(Focus(), Qt::Key_F2);
                ASSERT_TRUE(m_grid.IsEditing());
                if (editor.bList)
                    QTest::keyClick(Focus(), Qt::Key_Escape);  // the list closes, the edit stays
                ASSERT_TRUE(m_grid.IsEditing());
                // The text box's ends are Ctrl+End and Ctrl+Home, a line's End and Home.
                QTest::keyClick(Focus(), bAtEnd ? Qt::Key_End : Qt::Key_Home,
                                editor.bMultiLine ? Qt::ControlModifier : Qt::NoModifier);
                QTest::keyClick(Focus(), 'X');
                QTest::keyClick(Focus(), Qt::Key_Return);
                EXPECT_EQ(m_grid.TextMatrix(1, editor.col), bAtEnd ? text + u'X' : u'X' + text);
                m_grid.setTextMatrix(1, editor.col, text);
            }
        }
    }

    // A list that takes no typing gives back the cell's text when it was
    // left without a choice, whether or not the text is among its entries.
    m_grid.setColPickList(3, QStringLiteral("A|B"));
    for (const char16_t* pszText : {u"B", u"p\u00A0q\u2028w", u"lone\nLF"}) {
        const QString text = QString::fromUtf16(pszText);
        SCOPED_TRACE(text.toStdString());
        m_grid.setTextMatrix(1, 3, text);
        m_grid.Select(1, 3);
        m_arrEvents.clear();
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_TRUE(m_grid.IsEditing());
        QTest::keyClick(Focus(), Qt::Key_Return);  // in the open list
        EXPECT_FALSE(m_grid.IsEditing());
        EXPECT_EQ(m_grid.TextMatrix(1, 3), text);
        EXPECT_FALSE(m_arrEvents.contains(QStringLiteral("CellChanged(1,3)")));
    }
}

// Line breaks typed into a text box are CR LF; those the cell had stay as
// they were, and the selection counts the text as Text() gives it.
TEST_F(GridTest, ATypedLineBreakIsCrLfBesideTheCellsOwn)
{
    Show();
    m_grid.setTextMatrix(1, 1, QStringLiteral("a\nb"));
    m_grid.Select(1, 1);
    QTest::keyClick(Focus(), Qt::Key_F2);
    EXPECT_EQ(m_grid.EditSelStart(), 0);
    EXPECT_EQ(m_grid.EditSelLength(), 3);
    QTest::keyClick(Focus(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(m_grid.CopiedCells(), QList<QStringList>{});  // nothing selected, nothing to copy
    QTest::keyClick(Focus(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(Focus(), 'c');
    EXPECT_EQ(m_grid.EditText(), QStringLiteral("a\nb\r\nc"));
    QTest::keyClick(Focus(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(Focus(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(m_grid.EditSelStart(), 3);
    EXPECT_EQ(m_grid.EditSelLength(), 3);
    EXPECT_EQ(m_grid.CopiedCells(), QList<QStringList>{QStringList{QStringLiteral("\r\nc")}});
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(m_grid.TextMatrix(1, 1), QStringLiteral("a\nb\r\nc"));
}

// Every way a user pastes into an open editor, whatever its kind, comes to
// the owner as PasteEdit with the text pasted: the paste keys, the editor's
// own context menu (right click inside the text or the menu key). The
// owner pastes by its rule; a grid whose owner takes no paste pastes
// nothing. A right click inside the editor gives its menu and leaves the
// edit open.
TEST_F(GridTest, EveryPasteIntoAnOpenEditorIsTheOwners)
{
    Show();
    QObject::connect(&m_grid, &CGrid::PasteEdit, [&](int r, int c, const QString& strText) {
        m_arrEvents << QStringLiteral("PasteEdit(%1,%2) %3").arg(r).arg(c).arg(strText);
    });
    QGuiApplication::clipboard()->setText(QStringLiteral("S\tT"));
    for (const ST_EDITOR_KIND& editor : kEditorKinds) {
        m_grid.setColPickList(editor.col, QString::fromLatin1(editor.pickList));
        for (const editor_paste::ST_WAY& way : editor_paste::kWays) {
            SCOPED_TRACE(std::string(editor.name) + ", " + way.name);
            m_grid.setTextMatrix(1, editor.col, QStringLiteral("Q"));
            m_grid.Select(1, editor.col);
            QTest::keyClick(Focus(), Qt::Key_F2);
            ASSERT_TRUE(m_grid.IsEditing());
            if (editor.bList)
                QTest::keyClick(Focus(), Qt::Key_Escape);  // the list
            QTest::keyClick(Focus(), Qt::Key_End, editor.bMultiLine ? Qt::ControlModifier : Qt::NoModifier);
            m_arrEvents.clear();
            ASSERT_NO_FATAL_FAILURE(editor_paste::PasteIntoOpenEditor(m_grid, way.way));
            EXPECT_EQ(m_arrEvents.filter(QStringLiteral("PasteEdit")),
                      QStringList{QStringLiteral("PasteEdit(1,%1) S\tT").arg(editor.col)});
            EXPECT_TRUE(m_arrEvents.filter(QStringLiteral("MouseDown")).isEmpty());
            ASSERT_TRUE(m_grid.IsEditing());
            EXPECT_EQ(m_grid.EditText(), QStringLiteral("Q"));
            QTest::keyClick(Focus(), Qt::Key_Escape);
            EXPECT_FALSE(m_grid.IsEditing());
        }
    }

    // With a list open the paste keys reach the list, and come to the owner
    // all the same, whether the list takes typing or not, with the text the
    // editor held: the list closes, an entry the user marked in it no choice.
    QString strEditTextAtPaste;
    QObject::connect(&m_grid, &CGrid::PasteEdit, [&](int, int, const QString&) { strEditTextAtPaste = m_grid.EditText(); });
    for (const QString& pickList : {QStringLiteral("|R|W|RW"), QStringLiteral("R|W|RW")}) {
        m_grid.setColPickList(3, pickList);
        for (const QKeyCombination key : {Qt::ControlModifier | Qt::Key_V, Qt::ShiftModifier | Qt::Key_Insert}) {
            for (const bool bMarked : {false, true}) {
                SCOPED_TRACE(pickList.toStdString() + (key.key() == Qt::Key_V ? ", Ctrl+V" : ", Shift+Insert")
                             + (bMarked ? ", an entry marked" : ""));
                m_grid.setTextMatrix(1, 3, QStringLiteral("R"));
                m_grid.Select(1, 3);
                QTest::keyClick(Focus(), Qt::Key_F2);
                auto* pCombo = EditorWidget<QComboBox>();
                ASSERT_NE(pCombo, nullptr);
                ASSERT_TRUE(pCombo->view()->isVisible());
                if (bMarked)
                    QTest::keyClick(pCombo->view(), Qt::Key_Down);
                m_arrEvents.clear();
                strEditTextAtPaste.clear();
                QTest::keyClick(pCombo->view(), key.key(), key.keyboardModifiers());
                EXPECT_EQ(m_arrEvents.filter(QStringLiteral("PasteEdit")),
                          QStringList{QStringLiteral("PasteEdit(1,3) S\tT")});
                EXPECT_EQ(strEditTextAtPaste, QStringLiteral("R"));
                ASSERT_TRUE(m_grid.IsEditing());
                EXPECT_FALSE(pCombo->view()->isVisible());
                EXPECT_EQ(m_grid.EditText(), QStringLiteral("R"));
                QTest::keyClick(Focus(), Qt::Key_Escape);
                EXPECT_FALSE(m_grid.IsEditing());
            }
        }
    }
    QGuiApplication::clipboard()->clear();
}

// An owner whose paste rule writes the cell ends the edit; the cell opens
// again on what it now holds, the caret after what was pasted, so that
// typing goes on, in every kind of editor that takes typing and by every
// way of pasting. A fixed list, which takes no typing, stays closed, and
// a rule that kept the edit open leaves it as it is.
TEST_F(GridTest, ACellAPasteWroteOpensAgainForTyping)
{
    Show();
    bool bWrites = true;
    QObject::connect(&m_grid, &CGrid::PasteEdit, [&](int r, int c, const QString& strText) {
        if (!bWrites)
            return;
        const QString strEdit = m_grid.EditText();
        const int nStart = m_grid.EditSelStart();
        m_grid.setTextMatrix(r, c, strEdit.left(nStart) + strText + strEdit.mid(nStart + m_grid.EditSelLength()));
    });
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    for (const ST_EDITOR_KIND& editor : kEditorKinds) {
        for (const editor_paste::ST_WAY& way : editor_paste::kWays) {
            SCOPED_TRACE(std::string(editor.name) + ", " + way.name);
            OpenEditorOn(m_grid, editor, QStringLiteral("Qz"));
            ASSERT_TRUE(m_grid.IsEditing());
            QTest::keyClick(Focus(), Qt::Key_Home, editor.bMultiLine ? Qt::ControlModifier : Qt::NoModifier);
            QTest::keyClick(Focus(), Qt::Key_Right);
            ASSERT_NO_FATAL_FAILURE(editor_paste::PasteIntoOpenEditor(m_grid, way.way));
            ASSERT_TRUE(m_grid.IsEditing());
            EXPECT_EQ(m_grid.EditText(), QStringLiteral("Qabcz"));
            EXPECT_EQ(m_grid.EditSelStart(), 4);
            EXPECT_EQ(m_grid.EditSelLength(), 0);
            Type("d");
            QTest::keyClick(Focus(), Qt::Key_Return);
            EXPECT_FALSE(m_grid.IsEditing());
            EXPECT_EQ(m_grid.TextMatrix(1, editor.col), QStringLiteral("Qabcdz"));
        }
    }

    // The owner's own paste of the Edit menu takes the same way.
    OpenEditorOn(m_grid, kEditorKinds[0], QStringLiteral("xy"));
    QTest::keyClick(Focus(), Qt::Key_End, Qt::ControlModifier);
    m_grid.PasteIntoEditor(QStringLiteral("\r\n2"));
    ASSERT_TRUE(m_grid.IsEditing());
    EXPECT_EQ(m_grid.EditSelStart(), 5);
    Type("3");
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(m_grid.TextMatrix(1, 1), QStringLiteral("xy\r\n23"));

    m_grid.setColPickList(3, QStringLiteral("R|W|RW"));
    m_grid.setTextMatrix(1, 3, QStringLiteral("R"));
    m_grid.Select(1, 3);
    QTest::keyClick(Focus(), Qt::Key_F2);
    ASSERT_TRUE(m_grid.IsEditing());
    QGuiApplication::clipboard()->setText(QStringLiteral("W"));
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_EQ(m_grid.TextMatrix(1, 3), QStringLiteral("W"));

    bWrites = false;
    OpenEditorOn(m_grid, kEditorKinds[0], QStringLiteral("kept"));
    m_arrEvents.clear();
    QTest::keyClick(Focus(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(m_grid.IsEditing());
    EXPECT_EQ(m_grid.EditSelLength(), 4);  // still the selection it opened with
    EXPECT_TRUE(m_arrEvents.filter(QStringLiteral("BeforeEdit")).isEmpty());
    QTest::keyClick(Focus(), Qt::Key_Escape);
    QGuiApplication::clipboard()->clear();
}

// Shift+Return and Ctrl+Return start a new line of a text box; in a line
// (a cell button's, a list's that takes typing) or a closed fixed list,
// which hold no line break, they do nothing: the cell stays open with what
// was typed, and Return then commits it.
TEST_F(GridTest, ANewLineKeyInALineLeavesTheCellOpen)
{
    Show();
    const ST_EDITOR_KIND fixedList = {"fixed list", 3, "R|W|RW", true, false};
    for (const ST_EDITOR_KIND& editor : {kEditorKinds[1], kEditorKinds[2], fixedList}) {
        for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier}) {
            SCOPED_TRACE(std::string(editor.name) + (modifier == Qt::ShiftModifier ? ", Shift+Return" : ", Ctrl+Return"));
            const bool bTyped = editor.pickList[0] == '|';
            OpenEditorOn(m_grid, editor, QStringLiteral("R"));
            ASSERT_TRUE(m_grid.IsEditing());
            if (bTyped) {
                QTest::keyClick(Focus(), Qt::Key_End);
                Type(",");
            } else {
                QTest::keyClick(Focus(), Qt::Key_Down);
            }
            m_arrEvents.clear();
            QTest::keyClick(Focus(), Qt::Key_Return, modifier);
            EXPECT_TRUE(m_grid.IsEditing());
            EXPECT_TRUE(m_arrEvents.filter(QStringLiteral("AfterEdit")).isEmpty());
            EXPECT_EQ(m_grid.TextMatrix(1, editor.col), QStringLiteral("R"));
            QTest::keyClick(Focus(), Qt::Key_Return);
            EXPECT_FALSE(m_grid.IsEditing());
            EXPECT_EQ(m_grid.TextMatrix(1, editor.col), bTyped ? QStringLiteral("R,") : QStringLiteral("W"));
        }
    }
}

}  // namespace

namespace {

// One step of what a user does in an open text box: a key with its
// modifiers, or a character typed.
struct ST_STEP {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    char ch = 0;
};

constexpr ST_STEP Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {key, modifiers, 0};
}

constexpr ST_STEP Typed(char ch)
{
    return {Qt::Key_unknown, Qt::NoModifier, ch};
}

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

}  // namespace

// Whatever the user does in a text box, in however many places and in
// whatever order (typing, deleting, a typed line break, the box's undo and
// redo), every character of the cell that was not touched comes back as the
// cell held it: each line break with its own characters, whichever they
// were. A typed line break is CR LF.
TEST_F(GridTest, EditsAnywhereKeepTheLineBreaksNotTouched)
{
    Show();
    const struct {
        const char16_t* cell;
        std::vector<ST_STEP> steps;
        const char16_t* result;
    } cases[] = {
        {u"lone\nLF", {Key(Qt::Key_Home, kCtrl), Typed('X'), Key(Qt::Key_End, kCtrl), Typed('Y')}, u"Xlone\nLFY"},
        {u"x\r\r\ny", {Key(Qt::Key_End, kCtrl), Typed('z')}, u"x\r\r\nyz"},
        {u"x\r\r\ny", {Key(Qt::Key_Home, kCtrl), Key(Qt::Key_Right), Key(Qt::Key_Delete)}, u"x\r\ny"},
        {u"x\r\r\ny", {Key(Qt::Key_Delete)}, u""},
        {u"a\r\n\rb", {Key(Qt::Key_Home, kCtrl), Key(Qt::Key_Right), Key(Qt::Key_Delete)}, u"a\rb"},
        {u"x\n\ry", {Key(Qt::Key_Home, kCtrl), Key(Qt::Key_Right), Key(Qt::Key_Delete)}, u"x\ry"},
        {u"p\u00A0q\nr\rs", {Key(Qt::Key_Home, kCtrl), Key(Qt::Key_Down), Typed('Z')}, u"p\u00A0q\nZr\rs"},
        {u"a\u2028b\u2029c", {Key(Qt::Key_End, kCtrl), Typed('d')}, u"a\u2028b\u2029cd"},
        {u"x\uFDD0y\uFDD1z", {Key(Qt::Key_Home, kCtrl), Typed('!'), Key(Qt::Key_End, kCtrl), Typed('?')},
         u"!x\uFDD0y\uFDD1z?"},
        {u"a\nb", {Key(Qt::Key_End, kCtrl), Key(Qt::Key_Return, Qt::ShiftModifier), Typed('c')}, u"a\nb\r\nc"},
        {u"a\nb", {Key(Qt::Key_Home, kCtrl), Key(Qt::Key_Return, kCtrl), Typed('c')}, u"\r\nca\nb"},
        // the box's own undo and redo give back what they undo as it was
        {u"a\nb\rc", {Key(Qt::Key_Home, kCtrl), Key(Qt::Key_Right), Key(Qt::Key_Delete), Key(Qt::Key_Z, kCtrl),
                      Key(Qt::Key_End, kCtrl), Typed('x')},
         u"a\nb\rcx"},
        {u"a\nb\rc", {Key(Qt::Key_Home, kCtrl), Key(Qt::Key_Right), Key(Qt::Key_Delete), Key(Qt::Key_Z, kCtrl),
                      Key(Qt::Key_Y, kCtrl)},
         u"ab\rc"},
        {u"1\n2\r3", {Key(Qt::Key_End, kCtrl), Typed('B'), Key(Qt::Key_Z, kCtrl), Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)},
         u"1\n2\r3B"},
        {u"1\n2", {Key(Qt::Key_Home, kCtrl), Key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier),
                   Key(Qt::Key_Delete), Key(Qt::Key_Z, kCtrl)},
         u"1\n2"},
    };
    for (const auto& c : cases) {
        const QString cell = QString::fromUtf16(c.cell);
        SCOPED_TRACE(QString(cell).replace(u'\r', u'R').replace(u'\n', u'N').toStdString());
        m_grid.setTextMatrix(1, 1, cell);
        m_grid.Select(1, 1);
        QTest::keyClick(Focus(), Qt::Key_F2);
        ASSERT_TRUE(qobject_cast<QPlainTextEdit*>(Focus()));
        // F2 selects the whole cell, every line break counted as the cell holds it.
        EXPECT_EQ(m_grid.EditSelStart(), 0);
        EXPECT_EQ(m_grid.EditSelLength(), cell.size());
        for (const ST_STEP& step : c.steps) {
            if (step.ch)
                QTest::keyClick(Focus(), step.ch);
            else
                QTest::keyClick(Focus(), step.key, step.modifiers);
            ASSERT_TRUE(m_grid.IsEditing());
        }
        QTest::keyClick(Focus(), Qt::Key_Return);
        EXPECT_EQ(m_grid.TextMatrix(1, 1), QString::fromUtf16(c.result));
    }
}

// A limit counts the cell's characters: a lone LF or a line separator is
// one of them.
TEST_F(GridTest, TheLimitCountsTheCellsOwnCharacters)
{
    Show();
    m_nEditLimit = 5;
    for (const char16_t* pszCell : {u"a\nb", u"a\u2028b"}) {
        const QString cell = QString::fromUtf16(pszCell);
        m_grid.setTextMatrix(1, 1, cell);
        m_grid.Select(1, 1);
        QTest::keyClick(Focus(), Qt::Key_F2);
        QTest::keyClick(Focus(), Qt::Key_End, kCtrl);
        Type("cde");
        QTest::keyClick(Focus(), Qt::Key_Return);
        EXPECT_EQ(m_grid.TextMatrix(1, 1), cell + QStringLiteral("cd"));
    }
    m_grid.setTextMatrix(1, 1, QStringLiteral("abc"));
    m_grid.Select(1, 1);
    QTest::keyClick(Focus(), Qt::Key_F2);
    QTest::keyClick(Focus(), Qt::Key_End, kCtrl);
    QTest::keyClick(Focus(), Qt::Key_Return, Qt::ShiftModifier);  // CR LF: two
    QTest::keyClick(Focus(), Qt::Key_Return, Qt::ShiftModifier);  // no room left
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(m_grid.TextMatrix(1, 1), QStringLiteral("abc\r\n"));
}

// The text box's own Copy and Cut (keys and its menu) put the cell's
// characters on the clipboard as every copy of the grid does; a drop of
// the box's own selection inside it keeps what it carries; a drop from
// elsewhere is a paste, the owner's.
TEST_F(GridTest, TheTextBoxCopiesAndMovesTheCellsCharacters)
{
    Show();
    QStringList arrPasted;
    QObject::connect(&m_grid, &CGrid::PasteEdit, [&](int, int, const QString& strText) { arrPasted << strText; });
    QClipboard* pClipboard = QGuiApplication::clipboard();
    const struct {
        const char16_t* cell;
        const char16_t* clipboard;
    } cases[] = {
        {u"MSTRIaZ\u00A0ker", u"MSTRIaZ\u00A0ker\r\n"},
        {u"a\rb\nc\r\nd", u"\"a\rb\nc\r\nd\"\r\n"},
        {u"say \"hi\"\u2028", u"\"say \"\"hi\"\"\u2028\"\r\n"},
    };
    for (const auto& c : cases) {
        const QString cell = QString::fromUtf16(c.cell);
        SCOPED_TRACE(cell.toStdString());
        m_grid.setTextMatrix(1, 1, cell);
        m_grid.Select(1, 1);
        QTest::keyClick(Focus(), Qt::Key_F2);
        pClipboard->clear();
        QTest::keyClick(Focus(), Qt::Key_C, kCtrl);
        EXPECT_EQ(pClipboard->text(), QString::fromUtf16(c.clipboard));
        EXPECT_EQ(CellsToClipboardText(m_grid.CopiedCells()), pClipboard->text());
        pClipboard->clear();
        QTest::keyClick(Focus(), Qt::Key_X, kCtrl);
        EXPECT_EQ(pClipboard->text(), QString::fromUtf16(c.clipboard));
        EXPECT_EQ(m_grid.EditText(), QString());
        QTest::keyClick(Focus(), Qt::Key_Escape);
        EXPECT_EQ(m_grid.TextMatrix(1, 1), cell);
    }

    // A drop from another program's drag is a paste, the owner's, even
    // when it carries the box's own kind of data: only the box's own drag
    // (a drop whose source is the box) moves or copies inside it.
    m_grid.setTextMatrix(1, 1, QStringLiteral("MSTRIaZ\u00A0ker\nL"));
    m_grid.Select(1, 1);
    QTest::keyClick(Focus(), Qt::Key_F2);
    auto* pBox = qobject_cast<QPlainTextEdit*>(Focus());
    ASSERT_NE(pBox, nullptr);
    QTest::keyClick(Focus(), Qt::Key_C, kCtrl);
    QMimeData foreign;
    for (const QString& format : pClipboard->mimeData()->formats())
        foreign.setData(format, pClipboard->mimeData()->data(format));
    foreign.setText(QStringLiteral("S\tT"));
    const QPoint ptStart = pBox->cursorRect(QTextCursor(pBox->document())).center();
    QDragEnterEvent boxEnter(ptStart, Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pBox->viewport(), &boxEnter);
    QDropEvent boxDrop(ptStart, Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pBox->viewport(), &boxDrop);
    EXPECT_EQ(arrPasted, QStringList{QStringLiteral("S\tT")});
    EXPECT_EQ(m_grid.EditText(), QStringLiteral("MSTRIaZ\u00A0ker\nL"));
    QTest::keyClick(Focus(), Qt::Key_Escape);

    // A line and a list that takes typing insert a drop themselves: here it
    // is a paste all the same, and the line keeps its text.
    for (const QString& pickList : {QStringLiteral("|..."), QStringLiteral("|R|W")}) {
        SCOPED_TRACE(pickList.toStdString());
        arrPasted.clear();
        m_grid.setColPickList(2, pickList);
        m_grid.setTextMatrix(1, 2, QStringLiteral("line"));
        m_grid.Select(1, 2);
        QTest::keyClick(Focus(), Qt::Key_F2);
        if (pickList != QLatin1String("|..."))
            QTest::keyClick(Focus(), Qt::Key_Escape);  // the list
        auto* pLine = EditorWidget<QLineEdit>();
        ASSERT_NE(pLine, nullptr);
        const QPoint pt = pLine->rect().center();
        QDragEnterEvent enter(pt, Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pLine, &enter);
        QDropEvent lineDrop(pt, Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pLine, &lineDrop);
        EXPECT_EQ(arrPasted, QStringList{QStringLiteral("S\tT")});
        EXPECT_EQ(m_grid.EditText(), QStringLiteral("line"));
        QTest::keyClick(Focus(), Qt::Key_Escape);
    }

    // A line's copy and a fixed list's give what the grid's Copy gives: the
    // line's selected characters, the list's whole entry.
    for (const QString& pickList : {QStringLiteral("|..."), QStringLiteral("A|B\u00A0C")}) {
        SCOPED_TRACE(pickList.toStdString());
        m_grid.setColPickList(2, pickList);
        m_grid.setTextMatrix(1, 2, pickList == QLatin1String("|...") ? QStringLiteral("x\u00A0y") : QStringLiteral("B\u00A0C"));
        m_grid.Select(1, 2);
        QTest::keyClick(Focus(), Qt::Key_F2);
        if (pickList != QLatin1String("|..."))
            QTest::keyClick(Focus(), Qt::Key_Escape);  // the list
        ASSERT_TRUE(m_grid.IsEditing());
        pClipboard->clear();
        QTest::keyClick(Focus(), Qt::Key_C, kCtrl);
        EXPECT_EQ(pClipboard->text(), CellsToClipboardText(m_grid.CopiedCells()));
        EXPECT_EQ(pClipboard->text(), m_grid.TextMatrix(1, 2) + QStringLiteral("\r\n"));
        QTest::keyClick(Focus(), Qt::Key_Escape);
    }
    m_grid.setColPickList(2, QString());
    pClipboard->clear();
}

// A list takes only an entry the user chose by moving its mark: a
// modifier alone, F2 or a paste key in the open list choose nothing, so
// Return leaves the cell as it was.
TEST_F(GridTest, AListTakesOnlyAnEntryTheUserMovedTo)
{
    Show();
    const struct {
        const char* name;
        std::vector<ST_STEP> steps;
        const char16_t* result;
    } cases[] = {
        {"Return", {}, u"STRING_U(256)"},
        {"Shift", {Key(Qt::Key_Shift, Qt::ShiftModifier)}, u"STRING_U(256)"},
        {"Ctrl", {Key(Qt::Key_Control, kCtrl)}, u"STRING_U(256)"},
        {"F2", {Key(Qt::Key_F2)}, u"STRING_U(256)"},
        {"Down", {Key(Qt::Key_Down)}, u"UINT16"},  // from the first entry, marked as the list opens
        {"End", {Key(Qt::Key_End)}, u"STRING"},
        {"a letter", {Typed('u')}, u"UINT16"},
        {"a letter that finds no entry", {Typed('q')}, u"STRING_U(256)"},
        {"Space", {Typed(' ')}, u"STRING_U(256)"},
        {"Ctrl+C", {Key(Qt::Key_C, kCtrl)}, u"STRING_U(256)"},
    };
    for (const QString& pickList : {QStringLiteral("|BOOL|UINT16|STRING"), QStringLiteral("BOOL|UINT16|STRING")}) {
        m_grid.setColPickList(3, pickList);
        for (const auto& c : cases) {
            SCOPED_TRACE(pickList.toStdString() + ", " + c.name);
            m_grid.setTextMatrix(1, 3, QStringLiteral("STRING_U(256)"));
            m_grid.Select(1, 3);
            m_arrEvents.clear();
            QTest::keyClick(Focus(), Qt::Key_F2);
            auto* pCombo = EditorWidget<QComboBox>();
            ASSERT_NE(pCombo, nullptr);
            ASSERT_TRUE(pCombo->view()->isVisible());
            for (const ST_STEP& step : c.steps) {
                if (step.ch)
                    QTest::keyClick(pCombo->view(), step.ch);
                else
                    QTest::keyClick(pCombo->view(), step.key, step.modifiers);
            }
            if (m_grid.IsEditing())
                QTest::keyClick(Focus(), Qt::Key_Return);
            if (m_grid.IsEditing())
                QTest::keyClick(Focus(), Qt::Key_Return);
            EXPECT_FALSE(m_grid.IsEditing());
            EXPECT_EQ(m_grid.TextMatrix(1, 3), QString::fromUtf16(c.result));
            EXPECT_EQ(m_arrEvents.contains(QStringLiteral("CellChanged(1,3)")), c.result != std::u16string_view(u"STRING_U(256)"));
        }
    }
}

// Undo and redo keys in an open editor act on what was typed there, in
// every kind of editor, and never reach a menu's Undo or Redo.
TEST_F(GridTest, UndoAndRedoKeysActInsideTheEditor)
{
    Show();
    int nMenuUndo = 0;
    int nMenuRedo = 0;
    QAction undo(QStringLiteral("Undo"), &m_grid);
    undo.setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    undo.setShortcutContext(Qt::WindowShortcut);
    QObject::connect(&undo, &QAction::triggered, [&] { ++nMenuUndo; });
    QAction redo(QStringLiteral("Redo"), &m_grid);
    redo.setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redo.setShortcutContext(Qt::WindowShortcut);
    QObject::connect(&redo, &QAction::triggered, [&] { ++nMenuRedo; });
    m_grid.addAction(&undo);
    m_grid.addAction(&redo);
    for (const ST_EDITOR_KIND& editor : kEditorKinds) {
        SCOPED_TRACE(editor.name);
        OpenEditorOn(m_grid, editor, QStringLiteral("ab"));
        QTest::keyClick(Focus(), Qt::Key_End, editor.bMultiLine ? kCtrl : Qt::NoModifier);
        QTest::keyClick(Focus(), 'Q');
        ASSERT_EQ(m_grid.EditText(), QStringLiteral("abQ"));
        QTest::keyClick(Focus(), Qt::Key_Z, kCtrl);
        ASSERT_TRUE(m_grid.IsEditing());
        EXPECT_EQ(m_grid.EditText(), QStringLiteral("ab"));
        QTest::keyClick(Focus(), Qt::Key_Y, kCtrl);
        EXPECT_EQ(m_grid.EditText(), QStringLiteral("abQ"));
        QTest::keyClick(Focus(), Qt::Key_Z, kCtrl);
        QTest::keyClick(Focus(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(m_grid.EditText(), QStringLiteral("abQ"));
        QTest::keyClick(Focus(), Qt::Key_Return);
        EXPECT_EQ(m_grid.TextMatrix(1, editor.col), QStringLiteral("abQ"));
    }
    EXPECT_EQ(nMenuUndo, 0);
    EXPECT_EQ(nMenuRedo, 0);
    m_grid.removeAction(&undo);
    m_grid.removeAction(&redo);
}

// An editor opened over a block narrows the selection to its own cell.
TEST_F(GridTest, OpeningAnEditorSelectsItsCellAlone)
{
    Show();
    m_grid.Select(1, 1);
    QTest::keyClick(Focus(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(Focus(), Qt::Key_Down, Qt::ShiftModifier);
    int block[4];
    Selection(block);
    ASSERT_EQ(block[2], 3);
    QTest::keyClick(Focus(), Qt::Key_F2);
    ASSERT_TRUE(m_grid.IsEditing());
    Selection(block);
    EXPECT_EQ(std::vector<int>(block, block + 4), (std::vector<int>{1, 1, 1, 1}));
    QTest::keyClick(Focus(), Qt::Key_Escape);
}

using editor_input::CommitText;
using editor_input::SendTextKey;
using editor_input::Wheel;

// Every text an editor takes from the user, however it comes (a key of any
// character, what Alt or AltGr types, an input method's commit), passes the
// owner's key hook character by character and is cut to the limit in the
// cell's characters, in every kind of editor. The owner here refuses "b"
// and U+00AD and raises "a", as the hexadecimal columns do. A line break
// the text brings is a typed one, CR LF; a line holds none.
TEST_F(GridTest, EveryTextAnEditorTakesPassesTheOwnerAndTheLimit)
{
    Show();
    m_onKeyPressEdit = [](short* pnKey) {
        if (*pnKey == 'b' || *pnKey == short(0x00AD))
            *pnKey = 0;
        else if (*pnKey == 'a')
            *pnKey = 'A';
        else if (*pnKey == short(0xDE01))  // the second half of U+1F601
            *pnKey = short(0xDE02);
    };
    const QString emoji = QStringLiteral("\U0001F600");
    const struct {
        const char* name;
        const char16_t* cell;
        int limit;
        std::function<void()> input;
        const char16_t* box;
        const char16_t* line;  // nullptr: a cell no line shows
    } cases[] = {
        {"Alt+letters", u"", 1,
         [] {
             SendTextKey(Qt::Key_B, Qt::AltModifier, "b");
             SendTextKey(Qt::Key_C, Qt::AltModifier, "c");
             SendTextKey(Qt::Key_C, Qt::AltModifier, "c");
         },
         u"c", u"c"},
        {"Alt+a, raised", u"1", 0, [] { SendTextKey(Qt::Key_A, Qt::AltModifier, "a"); }, u"1A", u"1A"},
        {"AltGr", u"", 0, [] { SendTextKey(Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@"); }, u"@", u"@"},
        {"commit over the limit", u"", 1, [] { CommitText("aa"); }, u"A", u"A"},
        {"commit refused", u"x", 0, [] { CommitText("b"); }, u"x", u"x"},
        {"outside the BMP, no room", u"", 1, [&] { SendTextKey(Qt::Key_unknown, Qt::NoModifier, emoji); }, u"", u""},
        {"outside the BMP", u"", 2, [&] { SendTextKey(Qt::Key_unknown, Qt::NoModifier, emoji); }, u"\U0001F600",
         u"\U0001F600"},
        {"format characters", u"p", 0,
         [] {
             SendTextKey(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00AD"));
             SendTextKey(Qt::Key_unknown, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\u200D"));
         },
         u"p\u200D", u"p\u200D"},
        {"paragraph separator key, no room", u"ab", 3,
         [] { SendTextKey(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u2029")); }, u"ab", u"ab"},
        {"paragraph separator key", u"ab", 4,
         [] { SendTextKey(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u2029")); }, u"ab\r\n", u"ab"},
        {"committed break after a lone LF", u"a\n", 0, [] { CommitText("\n"); }, u"a\n\r\n", nullptr},
        {"committed break after a paragraph separator", u"a\u2029", 0, [] { CommitText("\r\n"); }, u"a\u2029\r\n",
         nullptr},
        {"odd room before a break", u"ab\r\n", 5, [] { CommitText("x\ny"); }, u"ab\r\nx", nullptr},
        {"a CR LF cell counts both", u"a\r\nb", 5, [] { CommitText("xyz"); }, u"a\r\nbx", nullptr},
        {"a pair the owner changes half of", u"", 0,
         [] { SendTextKey(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\U0001F601")); }, u"", u""},
        {"a commit in place of the last character", u"abcd", 4, [] { CommitText("X", -1, 1); }, u"abcX", u"abcX"},
        {"a refused commit replaces nothing", u"abcd", 4, [] { CommitText("b", -1, 1); }, u"abcd", u"abcd"},
        {"a key whose text is a TAB", u"p", 0, [] { SendTextKey(Qt::Key_unknown, Qt::NoModifier, "\t"); }, u"p\t",
         u"p"},
        // With a selection standing, the selection goes first, then the
        // range around the caret where the selection was; the room counts
        // both, and a range past the end only what there is.
        {"a commit over the whole text", u"abcd", 4,
         [] {
             QTest::keyClick(Focus(), Qt::Key_A, kCtrl);
             CommitText("WXYZ", -1, 1);
         },
         u"WXYZ", u"WXYZ"},
        {"a commit over a selection made leftward", u"abcd", 4,
         [] {
             QTest::keyClick(Focus(), Qt::Key_Left, Qt::ShiftModifier);
             QTest::keyClick(Focus(), Qt::Key_Left, Qt::ShiftModifier);
             CommitText("XYZ", -1, 1);
         },
         u"aXYZ", u"aXYZ"},
        {"a commit over a selection made rightward", u"abcd", 4,
         [] {
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(Focus(), Qt::Key_Left);
             QTest::keyClick(Focus(), Qt::Key_Right, Qt::ShiftModifier);
             QTest::keyClick(Focus(), Qt::Key_Right, Qt::ShiftModifier);
             CommitText("XYZ", -1, 1);
         },
         u"XYZd", u"XYZd"},
        {"a commit in place of a range past the end", u"abcd", 4, [] { CommitText("X", -1, 2); }, u"abcX", u"abcX"},
        // A range that replaces nothing still says where the commit goes,
        // as far as the text reaches.
        {"a commit at an empty range before the caret", u"xy", 0, [] { CommitText("z", -1, 0); }, u"xzy", u"xzy"},
        {"a commit at an empty range before the text", u"xy", 0, [] { CommitText("z", -5, 0); }, u"zxy", u"zxy"},
        {"a commit at an empty range past the end", u"xy", 0, [] { CommitText("z", 2, 0); }, u"xyz", u"xyz"},
        {"a commit at an empty range before a selection", u"wxy", 0,
         [] {
             QTest::keyClick(Focus(), Qt::Key_Left, Qt::ShiftModifier);
             CommitText("z", -1, 0);
         },
         u"wzx", u"wzx"},
    };
    for (const ST_EDITOR_KIND& editor : kEditorKinds) {
        m_grid.setColPickList(editor.col, QString::fromLatin1(editor.pickList));
        for (const auto& c : cases) {
            if (!editor.bMultiLine && !c.line)
                continue;
            SCOPED_TRACE(std::string(editor.name) + ", " + c.name);
            m_nEditLimit = c.limit;
            m_grid.setTextMatrix(1, editor.col, QString::fromUtf16(c.cell));
            m_grid.Select(1, editor.col);
            QTest::keyClick(Focus(), Qt::Key_F2);
            if (editor.bList)
                QTest::keyClick(Focus(), Qt::Key_Escape);  // the list
            QTest::keyClick(Focus(), Qt::Key_End, editor.bMultiLine ? kCtrl : Qt::NoModifier);
            ASSERT_TRUE(m_grid.IsEditing());
            c.input();
            ASSERT_TRUE(m_grid.IsEditing());
            EXPECT_EQ(m_grid.EditText(), QString::fromUtf16(editor.bMultiLine ? c.box : c.line));
            QTest::keyClick(Focus(), Qt::Key_Escape);
            ASSERT_FALSE(m_grid.IsEditing());
        }
        m_grid.setColPickList(editor.col, QString());
    }
}

// A list cell opens, as every cell does, with its whole text selected, and
// keeps it so while its list is open and once the list closes without a
// choice: a key, a paste or a cut then replaces all of it. A copy or a cut
// pressed in the open list acts on the cell, never on the entry the list
// marks by itself.
TEST_F(GridTest, AnOpenListLeavesTheCellsTextSelectedAndCopiesTheCell)
{
    Show();
    QClipboard* pClipboard = QGuiApplication::clipboard();
    QStringList arrPasted;
    QObject::connect(&m_grid, &CGrid::PasteEdit, [&](int, int, const QString& strText) {
        arrPasted << QStringLiteral("%1 at %2+%3").arg(strText).arg(m_grid.EditSelStart()).arg(m_grid.EditSelLength());
    });
    m_grid.setColPickList(3, QStringLiteral("|BOOL|UINT16|STRING"));
    auto open = [&] {
        m_grid.setTextMatrix(1, 3, QStringLiteral("STRING(32)"));
        m_grid.Select(1, 3);
        QTest::keyClick(Focus(), Qt::Key_F2);
        auto* pCombo = EditorWidget<QComboBox>();
        return pCombo && pCombo->view()->isVisible() ? pCombo->view() : nullptr;
    };

    QAbstractItemView* pList = open();
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(m_grid.EditSelStart(), 0);
    EXPECT_EQ(m_grid.EditSelLength(), 10);
    QTest::keyClick(pList, Qt::Key_Escape);
    EXPECT_EQ(m_grid.EditSelLength(), 10);
    QTest::keyClick(Focus(), 'X');
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(m_grid.TextMatrix(1, 3), QStringLiteral("X"));

    pClipboard->setText(QStringLiteral("UINT16"));
    for (const QKeyCombination& paste : {QKeyCombination(kCtrl, Qt::Key_V), QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert)}) {
        arrPasted.clear();
        pList = open();
        ASSERT_NE(pList, nullptr);
        QTest::keyClick(pList, paste.key(), paste.keyboardModifiers());
        EXPECT_EQ(arrPasted, QStringList{QStringLiteral("UINT16 at 0+10")});
        QTest::keyClick(Focus(), Qt::Key_Escape);
    }

    // Whether or not the user has moved the list's highlight: the entry
    // is not the cell's before it is chosen.
    for (const bool bCut : {false, true})
    for (const bool bMoved : {false, true}) {
        SCOPED_TRACE(std::string(bCut ? "Ctrl+X" : "Ctrl+C") + (bMoved ? ", highlight moved" : ""));
        pList = open();
        ASSERT_NE(pList, nullptr);
        if (bMoved)
            QTest::keyClick(pList, Qt::Key_End);
        // The text and the selection the grid reports are the cell's own,
        // whatever the list marks.
        EXPECT_EQ(m_grid.EditText(), QStringLiteral("STRING(32)"));
        EXPECT_EQ(m_grid.EditSelStart(), 0);
        EXPECT_EQ(m_grid.EditSelLength(), 10);
        pClipboard->clear();
        QTest::keyClick(pList, bCut ? Qt::Key_X : Qt::Key_C, kCtrl);
        EXPECT_EQ(pClipboard->text(), QStringLiteral("STRING(32)\r\n"));
        ASSERT_TRUE(m_grid.IsEditing());
        EXPECT_EQ(pList->isVisible(), !bCut);
        EXPECT_EQ(m_grid.EditText(), bCut ? QString() : QStringLiteral("STRING(32)"));
        QTest::keyClick(Focus(), Qt::Key_Escape);
        if (m_grid.IsEditing())
            QTest::keyClick(Focus(), Qt::Key_Escape);
        EXPECT_EQ(m_grid.TextMatrix(1, 3), QStringLiteral("STRING(32)"));
    }
    // A list that takes no typing copies its own entry, and a cut leaves it.
    m_grid.setColPickList(3, QStringLiteral("R|W|RW"));
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_X})
    for (const bool bMoved : {false, true}) {
        m_grid.setTextMatrix(1, 3, QStringLiteral("Rx"));
        m_grid.Select(1, 3);
        QTest::keyClick(Focus(), Qt::Key_F2);
        auto* pCombo = EditorWidget<QComboBox>();
        ASSERT_NE(pCombo, nullptr);
        if (bMoved)
            QTest::keyClick(pCombo->view(), Qt::Key_Down);
        pClipboard->clear();
        QTest::keyClick(pCombo->view(), key, kCtrl);
        EXPECT_EQ(pClipboard->text(), QStringLiteral("Rx\r\n"));
        // The highlight stays where the user moved it, for Return to take.
        QTest::keyClick(pCombo->view(), Qt::Key_Return);
        EXPECT_FALSE(m_grid.IsEditing());
        EXPECT_EQ(m_grid.TextMatrix(1, 3), bMoved ? QStringLiteral("W") : QStringLiteral("Rx"));
    }
    // It looks up only what its owner lets through, typed or committed.
    m_onKeyPressEdit = [](short* pnKey) {
        if (*pnKey == 'W')
            *pnKey = 0;
    };
    for (const bool bCommit : {false, true}) {
        SCOPED_TRACE(bCommit ? "committed W" : "typed W");
        m_grid.setTextMatrix(1, 3, QStringLiteral("Rx"));
        m_grid.Select(1, 3);
        QTest::keyClick(Focus(), Qt::Key_F2);
        auto* pCombo = EditorWidget<QComboBox>();
        ASSERT_NE(pCombo, nullptr);
        QTest::keyClick(pCombo->view(), Qt::Key_Escape);
        if (bCommit)
            CommitText("W");
        else
            QTest::keyClick(Focus(), 'W', Qt::ShiftModifier);
        QTest::keyClick(Focus(), Qt::Key_Return);
        EXPECT_FALSE(m_grid.IsEditing());
        EXPECT_EQ(m_grid.TextMatrix(1, 3), QStringLiteral("Rx"));
    }
    m_grid.setColPickList(3, QString());
    pClipboard->clear();
}

// A list cell changes only by a choice the user makes in the open list.
// The wheel over the closed list scrolls the grid; a key or an input
// method's commit into the closed list looks an entry up and leaves the
// edit open; Space, typed or committed, never finds the blank entry; what
// a list looks an entry up by passes the owner, every character of it
// (the owner here refuses "u" and "W"); a list opened again starts with no
// mark of the user's. Return then ends each edit.
TEST_F(GridTest, NoWheelCommitOrSpaceChoosesAListsEntry)
{
    m_grid.setRows(60);  // more than the grid shows: the wheel scrolls it
    Show();
    m_onKeyPressEdit = [](short* pnKey) {
        if (*pnKey == 'u' || *pnKey == 'W')
            *pnKey = 0;
    };
    const auto closeList = [] { QTest::keyClick(Focus(), Qt::Key_Escape); };
    const auto key = [](auto... args) { return [=] { QTest::keyClick(Focus(), args...); }; };
    const struct {
        const char* name;
        std::function<void()> input;  // given with the list open
        const char16_t* fixed;  // the cell then, in a list that takes no typing
        const char16_t* editable;  // in one that takes typing
    } cases[] = {
        {"the wheel over the closed list",
         [&] {
             closeList();
             // It goes on to the grid, which scrolls, and back.
             QComboBox* pCombo = EditorWidget<QComboBox>();
             const int nTop = m_grid.TopRow();
             for (const int nDelta : {-120, 120}) {
                 const QWidget* pTaker = Wheel(pCombo, nDelta);
                 EXPECT_TRUE(pTaker && pTaker != pCombo && !pCombo->isAncestorOf(pTaker));
                 EXPECT_EQ(m_grid.TopRow() > nTop, nDelta < 0) << nDelta;
             }
         },
         u"UINT32", u"UINT32"},
        {"a commit into the closed list", [&] { closeList(); CommitText("b"); }, u"BOOL", u"b"},
        {"a key into the closed list", [&] { closeList(); QTest::keyClick(Focus(), 'b'); }, u"BOOL", u"b"},
        {"Down on the closed list", [&] { closeList(); QTest::keyClick(Focus(), Qt::Key_Down); }, u"BOOL", u"BOOL"},
        {"Space in the open list", key(' '), u"UINT32", u"UINT32"},
        {"a letter, then Space", [] { QTest::keyClick(Focus(), 's'); QTest::keyClick(Focus(), ' '); }, u"STRING",
         u"STRING"},
        {"a committed space in the open list", [] { CommitText(" "); }, u"UINT32", u"UINT32"},
        {"Space on the closed list", [&] { closeList(); QTest::keyClick(Focus(), ' '); }, u"UINT32", u" "},
        {"a committed space into the closed list", [&] { closeList(); CommitText(" "); }, u"UINT32", u" "},
        {"a refused letter in the open list", key('u'), u"UINT32", u"UINT32"},
        {"a refused commit in the open list", [] { CommitText("u"); }, u"UINT32", u"UINT32"},
        {"a key's second character refused",
         [&] {
             closeList();
             SendTextKey(Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Uu"));
         },
         u"UINT16", u"U"},
        {"the list opened again",
         [&] {
             QTest::keyClick(Focus(), Qt::Key_Down);
             closeList();
             QTest::keyClick(Focus(), Qt::Key_Down, Qt::AltModifier);
         },
         u"UINT32", u"UINT32"},
    };
    for (const bool bEditable : {false, true}) {
        m_grid.setColPickList(3, QStringLiteral("%1BOOL|UINT16| |STRING").arg(bEditable ? "|" : ""));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(bEditable ? "a list that takes typing, " : "a fixed list, ") + c.name);
            m_grid.setTextMatrix(1, 3, QStringLiteral("UINT32"));
            m_grid.Select(1, 3);
            QTest::keyClick(Focus(), Qt::Key_F2);
            auto* pCombo = EditorWidget<QComboBox>();
            ASSERT_NE(pCombo, nullptr);
            ASSERT_TRUE(pCombo->view()->isVisible());
            m_arrEvents.clear();
            c.input();
            EXPECT_TRUE(m_grid.IsEditing());
            EXPECT_FALSE(m_arrEvents.contains(QStringLiteral("AfterEdit(1,3)")));
            if (m_grid.IsEditing())
                QTest::keyClick(Focus(), Qt::Key_Return);
            EXPECT_FALSE(m_grid.IsEditing());
            EXPECT_EQ(m_grid.TextMatrix(1, 3), QString::fromUtf16(bEditable ? c.editable : c.fixed));
        }
    }
}

// A limit shorter than a list's entries holds back only what the user adds:
// a chosen entry goes in whole, the cell's longer text is not cut, and the
// selection the grid reports, which a paste replaces, lies in the cell's
// whole text. A line with a cell button alike.
TEST_F(GridTest, ALimitCutsNeitherTheCellsTextNorAChosenEntry)
{
    Show();
    QStringList arrPasted;
    QObject::connect(&m_grid, &CGrid::PasteEdit, [&](int, int, const QString& strText) {
        arrPasted << QStringLiteral("%1 at %2+%3").arg(strText).arg(m_grid.EditSelStart()).arg(m_grid.EditSelLength());
    });
    QGuiApplication::clipboard()->setText(QStringLiteral("X"));
    m_grid.setColPickList(2, QStringLiteral("|..."));
    m_grid.setColPickList(3, QStringLiteral("|BOOL|UINT16|STRING"));
    m_grid.setTextMatrix(1, 3, QStringLiteral("STRING_U(256)"));
    m_nEditLimit = 1;
    m_grid.Select(1, 3);
    QTest::keyClick(Focus(), Qt::Key_F2);
    QTest::keyClick(Focus(), Qt::Key_Down);
    // Marked, the entry is no text of the cell's yet: the text and the
    // selection in it are still the cell's.
    EXPECT_EQ(m_grid.EditText(), QStringLiteral("STRING_U(256)"));
    EXPECT_EQ(m_grid.EditSelStart(), 0);
    EXPECT_EQ(m_grid.EditSelLength(), 13);
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(m_grid.TextMatrix(1, 3), QStringLiteral("UINT16"));

    m_nEditLimit = 3;
    for (const int nCol : {2, 3}) {
        SCOPED_TRACE(nCol == 2 ? "a line with a cell button" : "a list that takes typing");
        m_grid.setTextMatrix(1, nCol, QStringLiteral("UINT16"));
        m_grid.Select(1, nCol);
        QTest::keyClick(Focus(), Qt::Key_F2);
        EXPECT_EQ(m_grid.EditSelStart(), 0);
        EXPECT_EQ(m_grid.EditSelLength(), 6);
        arrPasted.clear();
        QTest::keyClick(Focus(), Qt::Key_V, kCtrl);  // the list closes first
        EXPECT_EQ(arrPasted, QStringList{QStringLiteral("X at 0+6")});
        QTest::keyClick(Focus(), Qt::Key_End);
        Type("ab");  // no room
        EXPECT_EQ(m_grid.EditText(), QStringLiteral("UINT16"));
        QTest::keyClick(Focus(), Qt::Key_Return);
        EXPECT_EQ(m_grid.TextMatrix(1, nCol), QStringLiteral("UINT16"));
        EXPECT_FALSE(m_grid.IsEditing());
    }
    QGuiApplication::clipboard()->clear();
}

// A cell without a limit of its own holds as much as a value may, and no
// more: typed, the text stops at the bound (lowered here, since a text of
// the real one is too large for a test). A paste is its owner's to take.
TEST_F(GridTest, ACellWithoutItsOwnLimitTakesNoMoreThanAValueMayHold)
{
    const CXmlTextBoundForTest bound(5);
    Show();
    for (const int nCol : {1, 2}) {
        m_grid.setTextMatrix(1, nCol, nCol == 1 ? QString() : QStringLiteral("ab"));
        m_grid.Select(1, nCol);
        if (nCol == 2) {
            QTest::keyClick(Focus(), Qt::Key_F2);
            QTest::keyClick(Focus(), Qt::Key_End);
        }
        Type("cdefgh");
        QTest::keyClick(Focus(), Qt::Key_Return);
    }
    EXPECT_EQ(m_grid.TextMatrix(1, 1), QStringLiteral("cdefg"));
    EXPECT_EQ(m_grid.TextMatrix(1, 2), QStringLiteral("abcde"));
}

// Whatever an owner sets on the editor for one cell holds for that cell
// only: the next cell opens without the last one's limit or list.
TEST_F(GridTest, EachCellOpensWithoutTheLastCellsLimitOrList)
{
    Show();
    m_onBeforeEdit = [&](int, int nCol, bool*) {
        if (nCol == 1) {
            m_grid.setEditMaxLength(2);
            m_grid.setPickList(QStringLiteral("|A|B"));
        }
    };
    for (const int nCol : {1, 2}) {
        m_grid.setTextMatrix(1, nCol, QString());
        m_grid.Select(1, nCol);
        Type("xyz");
        QTest::keyClick(Focus(), Qt::Key_Return);
    }
    EXPECT_EQ(m_grid.TextMatrix(1, 1), QStringLiteral("xy"));
    EXPECT_EQ(m_grid.TextMatrix(1, 2), QStringLiteral("xyz"));
    m_grid.Select(1, 2);
    QTest::keyClick(Focus(), Qt::Key_F2);
    EXPECT_EQ(EditorWidget<QComboBox>(), nullptr);
    EXPECT_EQ(m_grid.EditMaxLength(), 0);
    QTest::keyClick(Focus(), Qt::Key_Escape);
}

// Tab and Shift+Tab in an open list leave the cell as they do from its
// editor: the list closes, the entry it marks is no choice, the cell keeps
// its text and the next or the previous cell becomes current.
TEST_F(GridTest, TabInAnOpenListKeepsTheCellsTextAndMovesOn)
{
    Show();
    m_grid.setTabBehavior(CGrid::eTabCells);
    for (const char* pszList : {"R|RW|RF", "|R|RW|RF"})
    for (const bool bBack : {false, true}) {
        SCOPED_TRACE(std::string(pszList) + (bBack ? ", Shift+Tab" : ", Tab"));
        m_grid.setColPickList(2, QString::fromLatin1(pszList));
        m_grid.setTextMatrix(1, 2, QStringLiteral("RW"));
        m_grid.Select(1, 2);
        QTest::keyClick(Focus(), Qt::Key_F2);
        auto* pCombo = EditorWidget<QComboBox>();
        ASSERT_NE(pCombo, nullptr);
        QAbstractItemView* pList = pCombo->view();
        ASSERT_TRUE(pList->isVisible());
        QTest::keyClick(pList, Qt::Key_Down);
        ASSERT_EQ(pList->currentIndex().data().toString(), QStringLiteral("RF"));
        m_arrEvents.clear();
        QTest::keyClick(pList, bBack ? Qt::Key_Backtab : Qt::Key_Tab, bBack ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_FALSE(m_grid.IsEditing());
        EXPECT_FALSE(pList->isVisible());
        EXPECT_EQ(m_grid.TextMatrix(1, 2), QStringLiteral("RW"));
        EXPECT_TRUE(m_arrEvents.contains(QStringLiteral("AfterEdit(1,2)")));
        EXPECT_EQ(m_grid.Row(), 1);
        EXPECT_EQ(m_grid.Col(), bBack ? 1 : 3);
        if (m_grid.IsEditing())
            QTest::keyClick(Focus(), Qt::Key_Escape);
    }
    m_grid.setColPickList(2, QString());
}

// The menu of an open cell offers no submenu of control characters, which
// would put them in past the owner: where the platform adds one to the
// standard menus of text widgets (here as such a platform would), the text
// box and the line of a list or of a cell button drop it.
TEST_F(GridTest, AnEditorsMenuOffersNoControlCharacters)
{
    Show();
    // Adds the submenu to every standard text menu once its last entry is in.
    struct SControlMenu : QObject {
        bool eventFilter(QObject* pWatched, QEvent* pEvent) override
        {
            auto* pMenu = qobject_cast<QMenu*>(pWatched);
            if (pMenu && pEvent->type() == QEvent::ActionAdded
                && static_cast<QActionEvent*>(pEvent)->action()->text().startsWith(QLatin1String("Select All")))
                pMenu->addMenu(QStringLiteral("Insert Unicode control character"))->addAction(QStringLiteral("LRM"));
            return false;
        }
    } controlMenu;
    qApp->installEventFilter(&controlMenu);
    for (const ST_EDITOR_KIND& editor : kEditorKinds) {
        SCOPED_TRACE(editor.name);
        OpenEditorOn(m_grid, editor, QStringLiteral("abc"));
        QWidget* pInput = Focus();
        if (auto* pCombo = qobject_cast<QComboBox*>(pInput))
            pInput = pCombo->lineEdit();
        ASSERT_NE(pInput, nullptr);
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, pInput->rect().center(),
                                  pInput->mapToGlobal(pInput->rect().center()));
        QApplication::sendEvent(pInput, &menuKey);
        QMenu* pMenu = EditorWidget<QMenu>();
        ASSERT_NE(pMenu, nullptr);
        QStringList arrSubmenus;
        for (const QAction* pAction : pMenu->actions()) {
            if (pAction->menu())
                arrSubmenus << pAction->text();
        }
        EXPECT_EQ(arrSubmenus, QStringList());
        EXPECT_FALSE(pMenu->actions().isEmpty());
        pMenu->close();
        QTest::keyClick(Focus(), Qt::Key_Escape);
        EXPECT_FALSE(m_grid.IsEditing());
        m_grid.setColPickList(editor.col, QString());
    }
    qApp->removeEventFilter(&controlMenu);
}

namespace {

// Drags the text box's selection to the caret position nTo as a user does:
// a press on the selection, a move past the drag distance, then, in the
// drag's own loop, a move to the target and the release (with Ctrl held, a
// copy). Only a platform that runs a drag in the process gets that far.
void DragBoxSelection(QPlainTextEdit* pBox, int nTo, bool bCopy)
{
    QWidget* pViewport = pBox->viewport();
    QTextCursor first(pBox->document());
    first.setPosition(pBox->textCursor().selectionStart());
    QTextCursor second(first);
    second.movePosition(QTextCursor::NextCharacter);
    const QPoint ptFrom = (pBox->cursorRect(first).center() + pBox->cursorRect(second).center()) / 2;
    QTextCursor target(pBox->document());
    target.setPosition(nTo);
    QWidget* pWindow = pBox->window();
    const QPoint ptTo = pViewport->mapTo(pWindow, pBox->cursorRect(target).center());
    const Qt::KeyboardModifiers modifiers = bCopy ? Qt::ControlModifier : Qt::NoModifier;
    // The drop runs inside the drag's own loop, which the mouse moves below
    // enter; it looks for the drag a bounded number of times and keeps
    // nothing of this frame, which is gone once a drag that never started
    // lets the moves return.
    struct SDrop {
        QPointer<QWidget> pViewport;
        QPointer<QWindow> pWindow;
        QPoint ptTo;
        Qt::KeyboardModifiers modifiers;
        int nTriesLeft = 100;
        bool bDropped = false;
    };
    auto pDrop = std::make_shared<SDrop>(SDrop{pViewport, pWindow->windowHandle(), ptTo, modifiers});
    auto fnDrop = std::make_shared<std::function<void()>>();
    *fnDrop = [pDrop, weak = std::weak_ptr<std::function<void()>>(fnDrop)] {
        if (!pDrop->pViewport || !pDrop->pWindow || pDrop->nTriesLeft-- <= 0)
            return;
        if (!pDrop->pViewport->findChild<QDrag*>()) {
            if (const auto fnAgain = weak.lock())
                QTimer::singleShot(10, *fnAgain);  // the drag has not started yet
            return;
        }
        pDrop->bDropped = true;
        QTest::mouseMove(pDrop->pWindow, pDrop->ptTo);
        QTest::mouseRelease(pDrop->pWindow, Qt::LeftButton, pDrop->modifiers, pDrop->ptTo);
    };
    QTimer::singleShot(0, *fnDrop);
    QTest::mousePress(pViewport, Qt::LeftButton, Qt::NoModifier, ptFrom);
    const QPoint step(0, QApplication::startDragDistance() + 2);
    QTest::mouseMove(pViewport, ptFrom + step);
    QTest::mouseMove(pViewport, ptFrom + 2 * step);
    pDrop->nTriesLeft = 0;
    EXPECT_TRUE(pDrop->bDropped) << "the drag never started";
}

}  // namespace

// A drag inside the text box, as the window system runs it: a move keeps
// every character it moves, line breaks included, even in a cell that
// holds more than its limit; a copy adds what the owner lets in and the
// limit leaves room for, its line breaks as they were. Neither is a paste.
// Run where a drag runs in the process (the minimal platform); offscreen a
// drag ends before it starts.
TEST_F(GridTest, ADragInsideTheBoxMovesOrCopiesItsOwnCharacters)
{
    if (QGuiApplication::platformName() != QLatin1String("minimal"))
        GTEST_SKIP() << "a drag runs in the process only on the minimal platform";
    Show();
    m_grid.setRowHeight(1, m_grid.TextRowHeight(3));  // every line in view
    QStringList arrPasted;
    QObject::connect(&m_grid, &CGrid::PasteEdit, [&](int, int, const QString& strText) { arrPasted << strText; });
    m_onKeyPressEdit = [](short* pnKey) {
        if (*pnKey == 'b')
            *pnKey = 0;
    };
    const struct {
        const char* name;
        const char16_t* cell;
        int limit;
        int from, to, dropAt;
        bool copy;
        const char16_t* result;
    } cases[] = {
        {"move in a cell over its limit", u"ab", 1, 0, 1, 2, false, u"ba"},
        {"move of a lone LF", u"x\nyz", 0, 1, 3, 4, false, u"xz\ny"},  // "\ny" moved to the end
        {"copy through the owner", u"abc", 0, 0, 3, 3, true, u"abcac"},
        {"copy within the limit", u"xy\rz", 6, 1, 4, 0, true, u"y\rxy\rz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Show();  // the drag's window took the focus
        arrPasted.clear();
        m_nEditLimit = c.limit;
        m_grid.setTextMatrix(1, 1, QString::fromUtf16(c.cell));
        m_grid.Select(1, 1);
        QTest::keyClick(Focus(), Qt::Key_F2);
        auto* pBox = qobject_cast<QPlainTextEdit*>(Focus());
        ASSERT_NE(pBox, nullptr);
        QTextCursor cursor = pBox->textCursor();
        cursor.setPosition(c.from);
        cursor.setPosition(c.to, QTextCursor::KeepAnchor);
        pBox->setTextCursor(cursor);
        DragBoxSelection(pBox, c.dropAt, c.copy);
        ASSERT_TRUE(m_grid.IsEditing());
        EXPECT_EQ(m_grid.EditText(), QString::fromUtf16(c.result));
        EXPECT_TRUE(arrPasted.isEmpty());
        QTest::keyClick(Focus(), Qt::Key_Escape);
    }
}

// A column that fits its text is never shown narrower than the widest text
// written into it, by a write, a row added or an edit, with painting on or
// suspended; a narrower text later leaves it as wide. Other columns keep
// the width set.
TEST_F(GridTest, AColumnThatFitsItsTextShowsItWhole)
{
    m_grid.setFixedCols(1);
    m_grid.setColWidth(-1, 500);
    m_grid.setColFitsText(0, true);
    m_grid.setColFitsText(1, true);
    Show();
    const QFontMetrics metrics(m_grid.font());
    const auto showsWhole = [&](int nRow, int nCol) {
        const QString text = m_grid.TextMatrix(nRow, nCol);
        const int nWidth = m_grid.CellRect(nRow, nCol).width();
        if (nWidth >= metrics.horizontalAdvance(text) + 6)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" in " << nWidth << " pixels";
    };
    const int nNarrow = m_grid.CellRect(1, 2).width();
    ASSERT_LT(nNarrow, metrics.horizontalAdvance(QStringLiteral("0000001A")));

    m_grid.setTextMatrix(1, 0, QStringLiteral("3981"));
    EXPECT_TRUE(showsWhole(1, 0));
    m_grid.setRedraw(0);
    m_grid.setTextMatrix(2, 1, QStringLiteral("0000001A"));
    m_grid.setRedraw(1);
    EXPECT_TRUE(showsWhole(2, 1));
    m_grid.AddItem(QStringLiteral("123456789\tFFFFFFFFFFFF"), 3);
    EXPECT_TRUE(showsWhole(3, 0));
    EXPECT_TRUE(showsWhole(3, 1));
    m_grid.Select(4, 1);
    m_grid.setFocus();
    Type("WWWWWWWWWWWWWWWWWWWW\r");
    EXPECT_EQ(m_grid.TextMatrix(4, 1), QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
    EXPECT_TRUE(showsWhole(4, 1));

    const int nWide = m_grid.CellRect(4, 1).width();
    m_grid.setTextMatrix(4, 1, QStringLiteral("1"));
    EXPECT_EQ(m_grid.CellRect(4, 1).width(), nWide);
    m_grid.setTextMatrix(1, 2, QStringLiteral("a text wider than the column is set"));
    EXPECT_EQ(m_grid.CellRect(1, 2).width(), nNarrow);
    EXPECT_EQ(m_grid.ColWidth(2), 500);
}

// The output pane driven with the mouse and the keys, as the user drives it.
#include "WindowTestSupport.h"

#include "editor/MyCEdit.h"
#include "platform/DisplayText.h"
#include "shell/OutputWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QHelpEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolTip>

using namespace window_test;

namespace {

// The pane of a shown frame holding a count line and ten message lines,
// with the application's check messages behind them.
class OutputWndTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_pFrame->resize(900, 700);
        m_pFrame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pFrame));
        m_pList = m_pFrame->m_wndOutput->m_wndOutputList;
        m_pFrame->resizeDocks({m_pFrame->m_wndOutput}, {400}, Qt::Vertical);
        FillLines({"2 errors", "m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9"});
        for (int i = 0; i < 10; ++i) {
            _ST_KVD_CHECK_MESSAGE message;
            message.strSection = QString("S%1").arg(i);
            message.strPart = QString("P%1").arg(i);
            message.nRow = 10 + i;
            message.nItemType = 20 + i;
            m_app->m_arrCheckMessage.append(message);
        }
    }

    void FillLines(const QStringList& lines)
    {
        m_pList->clear();
        m_pList->addItems(lines);
        QApplication::processEvents();
    }

    QPoint Line(int line) const { return m_pList->visualItemRect(m_pList->item(line)).center(); }
    QWidget* Viewport() const { return m_pList->viewport(); }

    void Click(int line, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(Viewport(), Qt::LeftButton, modifiers, Line(line));
    }

    QList<int> Selected() const
    {
        QList<int> lines;
        for (int i = 0; i < m_pList->count(); ++i) {
            if (m_pList->item(i)->isSelected())
                lines.append(i);
        }
        return lines;
    }

    COutputList* m_pList = nullptr;
};

}  // namespace

TEST_F(OutputWndTest, ClickShiftClickAndCtrlClick)
{
    Click(2);
    Click(5, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QList<int>{2, 3, 4, 5}));
    Click(7, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (QList<int>{2, 3, 4, 5, 7}));
    EXPECT_EQ(m_pList->m_nAnchor, 7);
    // Shift now reaches from the new anchor.
    Click(9, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (QList<int>{7, 8, 9}));
    // A plain click on one of several selected lines leaves it alone.
    Click(8);
    EXPECT_EQ(Selected(), (QList<int>{8}));
    // Ctrl+click takes a line away again; a click beside every line changes nothing.
    Click(8, Qt::ControlModifier);
    EXPECT_TRUE(Selected().isEmpty());
    Click(3);
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, Viewport()->height() - 3));
    EXPECT_EQ(Selected(), (QList<int>{3}));
}

TEST_F(OutputWndTest, DragSelectsFromTheAnchor)
{
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, Line(4));
    QTest::mouseMove(Viewport(), Line(1));
    EXPECT_EQ(Selected(), (QList<int>{1, 2, 3, 4}));
    QTest::mouseMove(Viewport(), Line(3));
    EXPECT_EQ(Selected(), (QList<int>{3, 4}));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, Line(3));
    // Moving without the button held selects nothing more.
    QTest::mouseMove(Viewport(), Line(6));
    EXPECT_EQ(Selected(), (QList<int>{3, 4}));
}

TEST_F(OutputWndTest, CtrlCCopiesTheSelectedLines)
{
    FillLines({"count", "a", "b", "c"});
    Click(1);
    Click(2, Qt::ControlModifier);
    QTest::keyClick(m_pList, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a\r\nb\r\n");

    // Ctrl+A takes every line.
    QTest::keyClick(m_pList, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (QList<int>{0, 1, 2, 3}));

    m_pList->clearSelection();
    QTest::keyClick(m_pList, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
}

TEST_F(OutputWndTest, ALineLeadsToItsMessage)
{
    // A profile holding the sections of messages 2 and 4; their messages
    // name the section alone, so the jump selects the section's node.
    auto* pProfile = new CMSF_Profile_ProfileData(0);
    for (const char* label : {"S2", "S4"}) {
        auto* pSection = new CMSF_Profile_SectionInfo;
        pSection->m_strLabel = label;
        pSection->m_dwSectionType = SECTIONTYPE_BLOCK;
        pProfile->AddSection(pSection);
    }
    m_app->m_clsCommonUtility.m_pProfile = pProfile;
    m_pFrame->RebuildProfileTree();
    m_app->m_arrCheckMessage[2].strPart.clear();
    m_app->m_arrCheckMessage[4].strPart.clear();
    QTreeWidget& tree = m_pFrame->GetProfileView()->GetTree();
    auto current = [&] { return tree.currentItem() ? tree.currentItem()->text(0) : QString(); };
    tree.setCurrentItem(nullptr);

    QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Line(0));
    EXPECT_EQ(current(), QString());

    QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, Line(3));
    EXPECT_TRUE(current().startsWith("S2")) << current().toStdString();

    // Enter does the same for the current line; a line without a message does nothing.
    Click(5);
    QTest::keyClick(m_pList, Qt::Key_Return);
    EXPECT_TRUE(current().startsWith("S4")) << current().toStdString();
    m_app->m_arrCheckMessage.resize(3);
    tree.setCurrentItem(nullptr);
    Click(5);
    QTest::keyClick(m_pList, Qt::Key_Return);
    EXPECT_EQ(current(), QString());
}

TEST_F(OutputWndTest, ContextMenuClearsAndHides)
{
    struct Case {
        int command;
        bool bLinesLeft;
        bool bPaneShown;
    };
    const Case cases[] = {{32802, true, true}, {57632, false, true}, {149, true, false}};
    for (const Case& c : cases) {
        FillLines({"count", "a"});
        m_pFrame->m_wndOutput->show();
        QContextMenuEvent event(QContextMenuEvent::Mouse, Line(1), m_pList->viewport()->mapToGlobal(Line(1)));
        QApplication::sendEvent(m_pList->viewport(), &event);
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(pMenu, nullptr) << c.command;
        QAction* pItem = nullptr;
        for (QAction* pAction : pMenu->actions()) {
            if (pAction->data().toInt() == c.command)
                pItem = pAction;
        }
        ASSERT_NE(pItem, nullptr) << c.command;
        pMenu->hide();
        pItem->trigger();
        EXPECT_EQ(m_pList->count() > 0, c.bLinesLeft) << c.command;
        EXPECT_EQ(m_pFrame->m_wndOutput->isVisible(), c.bPaneShown) << c.command;
        // Enter after clearing has no line to follow.
        QTest::keyClick(m_pList, Qt::Key_Return);
    }
}

TEST_F(OutputWndTest, HorizontalExtentIsTheWidestLine)
{
    FillLines({});
    EXPECT_EQ(m_pFrame->m_wndOutput->AdjustListHorizontalExtent(m_pList), 0);
    EXPECT_EQ(SetListBoxHorizontalExtent(m_pList), 0);
    const QString wide = QString(120, 'W');
    FillLines({"short", wide, "mid line"});
    EXPECT_EQ(m_pFrame->m_wndOutput->AdjustListHorizontalExtent(m_pList),
              QFontMetrics(m_pFrame->m_wndOutput->m_Font).horizontalAdvance(wide));
    EXPECT_EQ(SetListBoxHorizontalExtent(m_pList), QFontMetrics(m_pList->font()).horizontalAdvance(wide));
}

// A line wider than the pane brings the horizontal scroll bar, which scrolls
// as far as the widest line reaches; without such a line it goes again.
TEST_F(OutputWndTest, AWideLineBringsTheHorizontalScrollBar)
{
    QScrollBar* pBar = m_pList->horizontalScrollBar();
    const int viewport = m_pList->viewport()->width();
    const QFontMetrics metrics(m_pFrame->m_wndOutput->m_Font);
    QString wide = "wide";
    while (metrics.horizontalAdvance(wide) < 2 * viewport)
        wide += " and wider";
    struct Case {
        QStringList lines;
        bool bBar;
    };
    const Case cases[] = {
        {{"2 errors", wide, "short"}, true},
        {{"2 errors", "short"}, false},
    };
    for (const Case& c : cases) {
        FillLines(c.lines);
        const int extent = m_pFrame->m_wndOutput->AdjustListHorizontalExtent(m_pList);
        QApplication::processEvents();
        EXPECT_EQ(pBar->isVisible(), c.bBar) << c.lines.join('|').toStdString();
        if (c.bBar) {
            EXPECT_GE(pBar->maximum() + m_pList->viewport()->width(), extent);
            pBar->setValue(pBar->maximum());
            EXPECT_EQ(pBar->value(), pBar->maximum());
        }
    }
}

// The tool tip of a line of thousands of characters fits the screen beside
// the mouse, in rows that fit its width and no more rows than its height
// holds there; where
// the line must be cut, its start and its end are shown with a row "..."
// between them. A line that looks like markup is shown as it is.
TEST_F(OutputWndTest, ALongLinesToolTipFitsTheScreen)
{
    QStringList names;
    for (int i = 1; i <= 300; ++i)
        names.append(QString("M_Parameter%1 (Channel %1 filter time)").arg(i));
    const QString list = "**Warning** 300 parameter(s) referenced only inside modules were not placed: " + names.join(", ");
    const struct {
        const char* what;
        QString line;
        bool bCut;
    } cases[] = {
        {"a list of 300 names", list, true},
        {"one unbroken run", "START" + QString(20000, u'x') + "END", true},
        {"a line a little over the pane's bound", "start " + QString(DISPLAY_TEXT_LIMIT, u'y') + " end", false},
        {"markup", "<b>bold</b> " + QString(DISPLAY_TEXT_LIMIT, u'z'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FillLines({"count", c.line});
        m_pFrame->m_wndOutput->AdjustListHorizontalExtent(m_pList);
        QToolTip::hideText();
        const QPoint mouse = Viewport()->mapToGlobal(Line(1));
        QHelpEvent help(QEvent::ToolTip, Line(1), mouse);
        QApplication::sendEvent(Viewport(), &help);
        QWidget* pTip = nullptr;
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            if (pWidget->inherits("QTipLabel") && pWidget->isVisible())
                pTip = pWidget;
        }
        ASSERT_NE(pTip, nullptr);
        const QRect screen = pTip->screen()->geometry();
        // Where Qt put the tip (the offscreen platform draws a frame around
        // every window, tool tips too, beside that place).
        const QRect place(pTip->frameGeometry().topLeft(), pTip->size());
        EXPECT_TRUE(screen.contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x"
                                            << place.height() << " on " << screen.x() << "," << screen.y() << " "
                                            << screen.width() << "x" << screen.height();
        // The line under the mouse stays in sight.
        EXPECT_FALSE(place.contains(mouse));

        QString tip = QToolTip::text();
        if (c.line.startsWith('<')) {
            EXPECT_TRUE(tip.contains("&lt;b&gt;bold&lt;/b&gt;")) << tip.toStdString();
            continue;
        }
        const qsizetype cut = tip.indexOf("\n...\n");
        EXPECT_EQ(cut >= 0, c.bCut);
        if (cut < 0) {
            EXPECT_EQ(tip.remove('\n'), c.line);
            continue;
        }
        const QString head = tip.left(cut).remove('\n');
        const QString tail = tip.mid(cut + 5).remove('\n');
        EXPECT_GT(head.size(), 40);
        EXPECT_GT(tail.size(), 40);
        EXPECT_TRUE(c.line.startsWith(head));
        EXPECT_TRUE(c.line.endsWith(tail));
    }
}

// The horizontal scroll bar of a pane whose line is a little wider than the
// pane shows where the pane stands: its handle is the part that stands out
// from the track, at the left while the line's start is shown, and the
// right arrow moves it and the text to the right; the left arrow back.
TEST_F(OutputWndTest, TheHorizontalScrollBarsHandleShowsWhereThePaneStands)
{
    const QFontMetrics metrics(m_pFrame->m_wndOutput->m_Font);
    QString wide = "start";
    while (metrics.horizontalAdvance(wide) < Viewport()->width() * 3 / 2)
        wide += " and wider";
    FillLines({"count", wide});
    m_pFrame->m_wndOutput->AdjustListHorizontalExtent(m_pList);
    QApplication::processEvents();
    QScrollBar* pBar = m_pList->horizontalScrollBar();
    ASSERT_TRUE(pBar->isVisible());
    ASSERT_EQ(pBar->value(), 0);

    auto part = [pBar](QStyle::SubControl control) {
        QStyleOptionSlider option;
        option.initFrom(pBar);
        option.orientation = Qt::Horizontal;
        option.minimum = pBar->minimum();
        option.maximum = pBar->maximum();
        option.sliderPosition = pBar->sliderPosition();
        option.sliderValue = pBar->value();
        option.singleStep = pBar->singleStep();
        option.pageStep = pBar->pageStep();
        option.subControls = QStyle::SC_All;
        return pBar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, pBar);
    };
    // The grey levels of the handle and of the track beside it.
    auto tones = [&] {
        const QImage picture = pBar->grab().toImage();
        const QRect handle = part(QStyle::SC_ScrollBarSlider);
        const QRect track = part(QStyle::SC_ScrollBarAddPage).isEmpty() ? part(QStyle::SC_ScrollBarSubPage)
                                                                         : part(QStyle::SC_ScrollBarAddPage);
        return std::pair{qGray(picture.pixel(handle.center())), qGray(picture.pixel(track.center()))};
    };

    const QRect start = part(QStyle::SC_ScrollBarSlider);
    EXPECT_LT(start.left(), part(QStyle::SC_ScrollBarAddPage).left());
    auto [handle, track] = tones();
    EXPECT_GT(track - handle, 40) << "handle " << handle << ", track " << track;

    QTest::mouseClick(pBar, Qt::LeftButton, Qt::NoModifier, part(QStyle::SC_ScrollBarAddLine).center());
    QApplication::processEvents();
    EXPECT_GT(pBar->value(), 0);
    EXPECT_LT(m_pList->visualItemRect(m_pList->item(1)).left(), 0);
    EXPECT_GT(part(QStyle::SC_ScrollBarSlider).left(), start.left());
    std::tie(handle, track) = tones();
    EXPECT_GT(track - handle, 40) << "handle " << handle << ", track " << track;

    QTest::mouseClick(pBar, Qt::LeftButton, Qt::NoModifier, part(QStyle::SC_ScrollBarSubLine).center());
    QApplication::processEvents();
    EXPECT_EQ(pBar->value(), 0);
    EXPECT_EQ(part(QStyle::SC_ScrollBarSlider), start);
}

// Lines added below a full pane (the archive's list of files no profile
// names, after a check's lines) are brought into view once their writer
// has finished, the first of them at the top when they do not all fit;
// lines written into an emptied pane are shown from its top.
TEST_F(OutputWndTest, LinesAddedBelowAFullPaneComeIntoView)
{
    auto write = [this](int count, bool bEmptyFirst) {
        if (bEmptyFirst)
            m_pList->clear();
        const int first = m_pList->count();
        for (int i = 0; i < count; ++i)
            m_pList->addItem(QString("line %1").arg(first + i));
        m_pFrame->m_wndOutput->AdjustListHorizontalExtent(m_pList);
        QApplication::processEvents();
    };
    auto shown = [this](int line) {
        const QRect rect = m_pList->visualItemRect(m_pList->item(line));
        return rect.top() >= 0 && rect.bottom() < Viewport()->height();
    };
    write(60, true);
    ASSERT_FALSE(shown(59));
    EXPECT_TRUE(shown(0));
    // Twice, as two archives after one check.
    for (const int first : {60, 63}) {
        write(3, false);
        EXPECT_TRUE(shown(first) && shown(first + 2)) << first;
        EXPECT_FALSE(shown(0));
    }
    write(100, false);
    EXPECT_EQ(m_pList->visualItemRect(m_pList->item(66)).top(), 0);
    write(60, true);
    EXPECT_TRUE(shown(0));
}

TEST(MyCEditTest, CtrlASelectsEverythingAndTypesNothing)
{
    MyCEdit edit;
    edit.setText("comment text");
    edit.setCursorPosition(3);
    edit.show();
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "comment text");
    EXPECT_EQ(edit.selectedText(), "comment text");
    QTest::keyClick(&edit, Qt::Key_B);
    EXPECT_EQ(edit.text(), "b");
}

#pragma once
// The ways a user pastes into an open cell editor of a grid, driven as the
// window system brings them about: the paste keys, Paste in the editor's
// own menu (opened by a right click inside the text or by the menu key), a
// drop of text dragged from elsewhere, and the middle button's paste of
// the X selection. Every grid's tests take the same ways, so a way added
// here is tried in all of them.
//
// Each way pastes the text the test put on the clipboard. A drop and the
// middle button bring a text of their own, which is not the clipboard's:
// for them the clipboard holds another text while they run, so an owner
// that reads the clipboard instead of the text it is handed pastes that.

#include "platform/Grid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <iterator>
#include <string>
#include <utility>

namespace editor_paste {

enum class EWay { eCtrlV, eShiftInsert, eRightClickMenu, eMenuKey, eDrop, eMiddleButton };

struct ST_WAY {
    const char* name;
    EWay way;
};

inline constexpr ST_WAY kAllWays[] = {
    {"Ctrl+V", EWay::eCtrlV},
    {"Shift+Insert", EWay::eShiftInsert},
    {"right click, Paste", EWay::eRightClickMenu},
    {"menu key, Paste", EWay::eMenuKey},
    {"a drop from elsewhere", EWay::eDrop},
    {"middle button, the X selection", EWay::eMiddleButton},
};

// Whether the window system the test runs on gives the user the way: the
// middle button pastes the X selection, which the offscreen platform does
// not have. The desktop runs of the paste tests (xcb, on an X server of
// their own) take it. A way left out is said once per test on its output.
inline bool CanTake(EWay way)
{
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    if (way != EWay::eMiddleButton || (pClipboard && pClipboard->supportsSelection()))
        return true;
    static std::string s_strToldTest;
    const ::testing::TestInfo* pTest = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string strTest = pTest ? std::string(pTest->test_suite_name()) + "." + pTest->name() : std::string();
    if (std::exchange(s_strToldTest, strTest) != strTest)
        std::cout << "[ LEFT OUT ] " << strTest << ": the middle button's paste, for the "
                  << QGuiApplication::platformName().toStdString() << " platform has no X selection\n";
    return false;
}

// The ways of kAllWays this window system gives, in their order: what the
// grids' tests iterate.
class CWays
{
public:
    class CIterator
    {
    public:
        explicit CIterator(const ST_WAY* p) : m_p(p) { SkipUntaken(); }
        const ST_WAY& operator*() const { return *m_p; }
        const ST_WAY* operator->() const { return m_p; }
        CIterator& operator++()
        {
            ++m_p;
            SkipUntaken();
            return *this;
        }
        bool operator==(const CIterator& other) const { return m_p == other.m_p; }

    private:
        void SkipUntaken()
        {
            while (m_p != std::end(kAllWays) && !CanTake(m_p->way))
                ++m_p;
        }
        const ST_WAY* m_p;
    };

    CIterator begin() const { return CIterator(std::begin(kAllWays)); }
    CIterator end() const { return CIterator(std::end(kAllWays)); }
};

inline constexpr CWays kWays;

// The open editor's own menu as the window system brings it up: for a
// right click inside the text (near the left of the current cell), the
// press and the menu event to the widget under the mouse; for the menu
// key, the menu event to the focus. The editor stays open while the menu
// is up; its Paste, enabled, is chosen.
inline void ChooseEditorMenuPaste(CGrid& grid, bool bRightClick)
{
    QWidget* pTarget = QApplication::focusWidget();
    ASSERT_NE(pTarget, nullptr);
    QPoint pt = pTarget->rect().center();
    if (bRightClick) {
        const QRect rc = grid.CellRect(grid.Row(), grid.Col());
        const QPoint ptGrid(rc.left() + 4, rc.center().y());
        pTarget = grid.childAt(ptGrid);
        ASSERT_NE(pTarget, nullptr);
        pt = pTarget->mapFrom(&grid, ptGrid);
        QTest::mousePress(pTarget, Qt::RightButton, Qt::NoModifier, pt);
    }
    QContextMenuEvent event(bRightClick ? QContextMenuEvent::Mouse : QContextMenuEvent::Keyboard, pt,
                            pTarget->mapToGlobal(pt));
    QApplication::sendEvent(pTarget, &event);
    if (bRightClick)
        QTest::mouseRelease(pTarget, Qt::RightButton, Qt::NoModifier, pt);
    auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(grid.IsEditing());
    QAction* pPaste = nullptr;
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->objectName() == QLatin1String("edit-paste")
            || pAction->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste"))
            pPaste = pAction;
    }
    ASSERT_NE(pPaste, nullptr);
    ASSERT_TRUE(pPaste->isEnabled());
    pPaste->trigger();
    pMenu->close();
}

// The clipboard's text set aside for a paste that brings its own: another
// text stands on the clipboard until the end of the scope, and then what
// the clipboard held is put back, format by format, for the next paste.
class CClipboardAside
{
public:
    CClipboardAside()
    {
        QClipboard* pClipboard = QGuiApplication::clipboard();
        if (const QMimeData* pData = pClipboard->mimeData()) {
            m_bHeld = !pData->formats().isEmpty();
            m_bText = pData->hasText();
            m_strText = pData->text();
            for (const QString& strFormat : pData->formats()) {
                if (strFormat != QLatin1String("text/plain"))
                    m_arrFormats.append({strFormat, pData->data(strFormat)});
            }
        }
        pClipboard->setText(QStringLiteral("(the clipboard's text, not the one pasted)"));
    }
    ~CClipboardAside()
    {
        QClipboard* pClipboard = QGuiApplication::clipboard();
        if (!m_bHeld) {
            pClipboard->clear();
            return;
        }
        auto* pData = new QMimeData;
        for (const auto& [strFormat, bytes] : m_arrFormats)
            pData->setData(strFormat, bytes);
        // Set as a string, the text keeps what no encoding carries (a lone
        // surrogate, say).
        if (m_bText)
            pData->setText(m_strText);
        pClipboard->setMimeData(pData);
    }
    CClipboardAside(const CClipboardAside&) = delete;
    CClipboardAside& operator=(const CClipboardAside&) = delete;

    const QString& Text() const { return m_strText; }

private:
    bool m_bHeld = false;
    bool m_bText = false;
    QString m_strText;
    QList<std::pair<QString, QByteArray>> m_arrFormats;
};

// Where text dropped or middle-clicked into the open editor lands at its
// caret: the text box's viewport, or the line (an editable list's own).
// A list that takes no typing has no text to put anything in: it takes no
// drop, and the middle button pastes nothing there.
inline void FindCaret(QWidget*& pTarget, QPoint& pt)
{
    QWidget* pFocus = QApplication::focusWidget();
    ASSERT_NE(pFocus, nullptr);
    if (auto* pText = qobject_cast<QPlainTextEdit*>(pFocus)) {
        pTarget = pText->viewport();
        pt = pText->cursorRect().center();
        return;
    }
    auto* pLine = qobject_cast<QLineEdit*>(pFocus);
    if (auto* pCombo = qobject_cast<QComboBox*>(pFocus))
        pLine = pCombo->lineEdit();
    ASSERT_NE(pLine, nullptr) << "a list that takes no typing takes no drop or middle-button paste";
    pTarget = pLine;
    pt = pLine->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
}

// Text dragged from another program and dropped at the caret: the drag
// enters the editor, moves to the caret and drops there.
inline void DropAtCaret(const QString& strText)
{
    QWidget* pTarget = nullptr;
    QPoint pt;
    ASSERT_NO_FATAL_FAILURE(FindCaret(pTarget, pt));
    ASSERT_TRUE(pTarget->acceptDrops());
    QMimeData dragged;
    dragged.setText(strText);
    // The paste may end the edit and with it the editor.
    QPointer<QWidget> pAlive(pTarget);
    QDragEnterEvent enter(pt, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &enter);
    ASSERT_TRUE(enter.isAccepted()) << "the editor refuses the drag";
    QDragMoveEvent move(pt, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &move);
    ASSERT_TRUE(move.isAccepted());
    ASSERT_FALSE(pAlive.isNull());
    QDropEvent drop(QPointF(pt), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pTarget, &drop);
}

// The text selected in another program, pasted with the middle button at
// the caret.
inline void MiddleClickAtCaret(const QString& strText)
{
    QClipboard* pClipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(pClipboard->supportsSelection()) << "no X selection here: leave the way out (CanTake)";
    QWidget* pTarget = nullptr;
    QPoint pt;
    ASSERT_NO_FATAL_FAILURE(FindCaret(pTarget, pt));
    pClipboard->setText(strText, QClipboard::Selection);
    QPointer<QWidget> pAlive(pTarget);
    QTest::mousePress(pTarget, Qt::MiddleButton, Qt::NoModifier, pt);
    if (pAlive)
        QTest::mouseRelease(pTarget, Qt::MiddleButton, Qt::NoModifier, pt);
    pClipboard->clear(QClipboard::Selection);
}

// A paste into the grid's open cell editor, the way given, of the text
// on the clipboard.
inline void PasteIntoOpenEditor(CGrid& grid, EWay way)
{
    QWidget* pFocus = QApplication::focusWidget();
    ASSERT_NE(pFocus, nullptr);
    switch (way) {
    case EWay::eCtrlV:
        QTest::keyClick(pFocus, Qt::Key_V, Qt::ControlModifier);
        return;
    case EWay::eShiftInsert:
        QTest::keyClick(pFocus, Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case EWay::eRightClickMenu:
    case EWay::eMenuKey:
        ChooseEditorMenuPaste(grid, way == EWay::eRightClickMenu);
        return;
    case EWay::eDrop:
    case EWay::eMiddleButton: {
        const CClipboardAside aside;
        if (way == EWay::eDrop)
            DropAtCaret(aside.Text());
        else
            MiddleClickAtCaret(aside.Text());
        return;
    }
    }
}

}  // namespace editor_paste

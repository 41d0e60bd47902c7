// Questions go through the one message function like every message.
#include "core/HoldableText.h"
#include "platform/Message.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "shell/MessageBoxSink.h"

#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

TEST(MessageBoxTest, QuestionsAreAnsweredThroughTheSink)
{
    CMessageRecorder recorder;
    recorder.m_arrAnswers = {IDYES, IDCANCEL};
    EXPECT_EQ(ShowQuestion({"file"}, 10007, MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(ShowMessageText("text", MB_OKCANCEL | MB_ICONINFORMATION, "caption"), IDCANCEL);
    // With no answer left the question gets the one that changes nothing.
    EXPECT_EQ(ShowQuestion({}, 10059, MB_YESNO | MB_ICONINFORMATION), IDNO);
    ASSERT_EQ(recorder.m_arrMessages.size(), 3);
    EXPECT_EQ(recorder.m_arrMessages[0].inserts, QStringList{"file"});
    EXPECT_EQ(recorder.m_arrMessages[0].style, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(recorder.m_arrMessages[1].caption, "caption");
    EXPECT_EQ(recorder.m_arrMessages[1].id, 0u);
}

TEST(MessageBoxTest, WithoutAScreenTheBoxGivesTheHarmlessAnswer)
{
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    struct Case {
        unsigned style;
        int answer;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONERROR, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDNO},
        {MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL},
    };
    for (const Case& c : cases) {
        ST_SHOWN_MESSAGE message;
        message.style = c.style;
        message.text = "offscreen";
        EXPECT_EQ(ShowMessageInBox(message), c.answer) << c.style;
        EXPECT_EQ(DefaultAnswer(c.style), c.answer) << c.style;
    }
}

// A message line that the screen has room for is shown whole, not broken
// where Qt's narrow default box would break it.
TEST(MessageBoxTest, ALongLineIsNotBroken)
{
    const QString lines[] = {
        "The details entered for the previous kind are discarded. Change the kind?",
        "A short one.",
        "First line of two, long enough to be wrapped by the narrow default box.\nSecond line.",
    };
    for (const QString& text : lines) {
        ST_SHOWN_MESSAGE message;
        message.style = MB_YESNO | MB_ICONQUESTION;
        message.text = text;
        const std::unique_ptr<QMessageBox> pBox = MakeMessageBox(message, nullptr);
        pBox->show();
        QApplication::processEvents();
        auto* pLabel = pBox->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(pLabel, nullptr);
        const QFontMetrics metrics(pLabel->font());
        const int lineCount = int(text.count('\n')) + 1;
        EXPECT_LT(pLabel->height(), (lineCount + 1) * metrics.lineSpacing()) << text.toStdString();
        pBox->hide();
    }
}

namespace {

// Every laid-out line of the box's text lies inside the view and the view
// inside the box, which fits the screen.
void ExpectTextFitsTheBox(const QMessageBox& box, const QTextEdit& view)
{
    const int width = view.viewport()->width();
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* pLayout = block.layout();
        for (int i = 0; i < pLayout->lineCount(); ++i) {
            EXPECT_LE(pLayout->lineAt(i).naturalTextWidth(), width) << "line " << i;
        }
    }
    EXPECT_LE(view.document()->size().height(), view.viewport()->height());
    EXPECT_TRUE(box.rect().contains(view.geometry()));
    EXPECT_LE(box.width(), box.screen()->availableGeometry().width());
}

}  // namespace

// A run no box is wide enough for (an element path with a long label) is
// broken where the text is laid out, not in the text: what the user copies
// from the box, all of it or a part, by the keys or the view's own menu, is
// the message as it stands, a zero-width space of its own included.
TEST(MessageBoxTest, ARunWiderThanAnyBoxIsBrokenInTheLayoutAndCopiedWhole)
{
    const QString path = QStringLiteral("p:profile/p:block[@label='Block_") + QString(400, u'x')
                       + QStringLiteral("']/p:blockInfo[@label='") + QString(150, QChar(0x65e5))
                       + QStringLiteral("']/p:name");
    const QString texts[] = {
        QStringLiteral("Save refused: ") + path + QStringLiteral(" holds the character U+000B."),
        QStringLiteral("First line.\n") + path + QStringLiteral("\n<b>not</b> markup &amp; last line."),
        QStringLiteral("zero\u200Bwidth_") + QString(500, u'y'),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(30).toStdString());
        ST_SHOWN_MESSAGE message;
        message.style = MB_OK | MB_ICONERROR;
        message.text = text;
        // The same message twice, as two refusals of one save would show it.
        for (int shown = 0; shown < 2; ++shown) {
            const std::unique_ptr<QMessageBox> pBox = MakeMessageBox(message, nullptr);
            EXPECT_EQ(pBox->text(), text);
            pBox->show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(pBox.get()));
            auto* pView = pBox->findChild<QTextEdit*>();
            ASSERT_NE(pView, nullptr);
            EXPECT_TRUE(pView->isVisible());
            EXPECT_FALSE(pBox->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->isVisible());
            EXPECT_EQ(pView->toPlainText(), text);
            ExpectTextFitsTheBox(*pBox, *pView);

            // Clicked into, all selected and copied with the keys.
            QGuiApplication::clipboard()->clear();
            QTest::mouseClick(pView->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
            ASSERT_EQ(QApplication::focusWidget(), pView);
            QTest::keyClick(pBox->windowHandle(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(pBox->windowHandle(), Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), text);

            // The path alone, from a click at its start to a shift-click at
            // its end, through the view's context menu.
            const qsizetype from = std::max<qsizetype>(0, text.indexOf(QStringLiteral("p:")));
            const qsizetype to = text.indexOf(QLatin1Char('\n'), from) < 0 ? text.size() : text.indexOf(QLatin1Char('\n'), from);
            auto pointAt = [pView](qsizetype position) {
                QTextCursor cursor(pView->document());
                cursor.setPosition(int(position));
                return pView->cursorRect(cursor).center();
            };
            QTest::mouseClick(pView->viewport(), Qt::LeftButton, {}, pointAt(from));
            QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::ShiftModifier, pointAt(to));
            EXPECT_EQ(pView->textCursor().selectedText(), text.mid(from, to - from));
            QGuiApplication::clipboard()->clear();
            const std::unique_ptr<QMenu> pMenu(pView->createStandardContextMenu(pointAt(to)));
            auto* pCopy = pMenu->findChild<QAction*>(QStringLiteral("edit-copy"));
            ASSERT_NE(pCopy, nullptr);
            ASSERT_TRUE(pCopy->isEnabled());
            pCopy->trigger();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), text.mid(from, to - from));
        }
    }
}

// What a way in left out is named for what it is: U+FFFE, U+FFFF and a lone
// surrogate half are characters no profile file can hold, yet no control
// characters.
TEST(MessageBoxTest, TheLeftOutMessageNamesTheCharacterForWhatItIs)
{
    const auto pResources = CResourceModule::Load(QStringLiteral(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so"));
    ASSERT_NE(pResources, nullptr);
    const CModuleStateGuard texts(pResources->Strings());
    const std::pair<char32_t, QString> cases[] = {
        {0x0B, QStringLiteral("U+000B")},
        {0xFFFE, QStringLiteral("U+FFFE")},
        {0xFFFF, QStringLiteral("U+FFFF")},
        {0xD800, QStringLiteral("U+D800")},
    };
    for (const auto& [character, name] : cases) {
        CMessageRecorder recorder;
        TellNonXmlCharsDropped(2, character);
        ASSERT_EQ(recorder.m_arrMessages.size(), 1);
        EXPECT_EQ(recorder.m_arrMessages[0].text,
                  QStringLiteral("2 character(s) that a profile file cannot hold (such as %1) were left out.").arg(name));
        EXPECT_EQ(FormatResourceMessage({QStringLiteral("2"), name}, IDS_IMPORT_NON_XML_CHARS),
                  QStringLiteral("2 character(s) that a profile file cannot hold (such as %1) were left out of the "
                                 "imported values.")
                      .arg(name));
    }
}

// An answer whose step takes away the widget that had the keyboard (a
// closed cell editor, a removed row's widget) leaves the keyboard to the
// window the box sat over, whichever button closed it.
TEST(MessageBoxTest, AnAnswerThatTakesTheFocusedWidgetAwayLeavesTheKeysToItsWindow)
{
    for (const QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No}) {
        QDialog dialog;
        auto* pGone = new QLineEdit(&dialog);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        pGone->setFocus();
        ASSERT_TRUE(pGone->hasFocus());
        QTimer::singleShot(10, [&] {
            if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                delete pGone;
                pBox->button(button)->click();
            }
        });
        ST_SHOWN_MESSAGE message;
        message.style = MB_YESNO | MB_ICONQUESTION;
        message.text = QStringLiteral("Delete the row?");
        EXPECT_EQ(ExecMessageBox(message), button == QMessageBox::Yes ? IDYES : IDNO);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 1000));
    }
}

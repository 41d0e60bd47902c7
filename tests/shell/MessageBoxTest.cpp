// Questions go through the one message function like every message.
#include "platform/Message.h"
#include "shell/MessageBoxSink.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>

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

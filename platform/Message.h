#pragma once
// The one message function of the program. The shell routes it to a
// message box; batch mode and tests replace the sink to see the string id,
// the inserts and the style without a window, and to answer questions.

#include <QString>
#include <QStringList>

#include <functional>

// Style bits of a message (buttons in the low, icon in the next four bits).
enum : unsigned {
    MB_OK = 0x00000000u,
    MB_OKCANCEL = 0x00000001u,
    MB_YESNOCANCEL = 0x00000003u,
    MB_YESNO = 0x00000004u,
    MB_TYPEMASK = 0x0000000Fu,
    MB_ICONERROR = 0x00000010u,
    MB_ICONQUESTION = 0x00000020u,
    MB_ICONWARNING = 0x00000030u,
    MB_ICONINFORMATION = 0x00000040u,
    MB_ICONMASK = 0x000000F0u,
};

// The button a question was answered with.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

struct ST_SHOWN_MESSAGE {
    unsigned id = 0;  // 0 for a text the caller built itself
    QStringList inserts;  // as the caller gave them
    unsigned style = 0;
    QString text;     // as formatted, each insert bounded for display
    QString caption;  // empty: the program's title
};

// Shows the message and returns the button pressed.
using MessageSink = std::function<int(const ST_SHOWN_MESSAGE&)>;

// Loads string id of the current table; with 1 to 15 inserts formats them
// in, with more than 15 gives an empty text.
QString FormatResourceMessage(const QStringList& inserts, unsigned id);

// Shows a message that needs no answer. Its text quotes each insert cut in
// the middle to a bounded length (BoundedDisplayMiddle, platform/DisplayText.h).
void ShowMessage(const QStringList& inserts, unsigned id, unsigned style);

// Asks a question (MB_YESNO, MB_YESNOCANCEL, MB_OKCANCEL in style) and
// returns IDYES, IDNO, IDOK or IDCANCEL.
int ShowQuestion(const QStringList& inserts, unsigned id, unsigned style);

// The same for a text the caller composed (and, when given, its caption).
int ShowMessageText(const QString& text, unsigned style, const QString& caption = QString());

// What a sink answers when nobody can be asked: the button that changes
// nothing (No, Cancel), OK for a plain message.
int DefaultAnswer(unsigned style);

// Replaces the sink; returns the previous one. A null sink restores the
// default, which writes the text to standard error and gives DefaultAnswer.
MessageSink SetMessageSink(MessageSink sink);

// Collects shown messages for the lifetime of the object (tests, batch mode)
// and answers questions from m_arrAnswers, front first; with none left it
// gives DefaultAnswer.
class CMessageRecorder
{
public:
    CMessageRecorder();
    ~CMessageRecorder();
    CMessageRecorder(const CMessageRecorder&) = delete;
    CMessageRecorder& operator=(const CMessageRecorder&) = delete;

    QList<ST_SHOWN_MESSAGE> m_arrMessages;
    QList<int> m_arrAnswers;

private:
    MessageSink m_previous;
};

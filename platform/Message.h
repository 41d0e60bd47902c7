#pragma once
// The one message function of the program. The shell routes it to a
// message box; batch mode and tests replace the sink to see the string id,
// the inserts and the style without a window.

#include <QString>
#include <QStringList>

#include <functional>

// Style bits of a message (icon and buttons).
enum : unsigned {
    MB_OK = 0x00000000u,
    MB_OKCANCEL = 0x00000001u,
    MB_YESNOCANCEL = 0x00000003u,
    MB_YESNO = 0x00000004u,
    MB_ICONERROR = 0x00000010u,
    MB_ICONQUESTION = 0x00000020u,
    MB_ICONWARNING = 0x00000030u,
    MB_ICONINFORMATION = 0x00000040u,
};

struct ST_SHOWN_MESSAGE {
    unsigned id = 0;
    QStringList inserts;
    unsigned style = 0;
    QString text;  // as formatted
};

using MessageSink = std::function<void(const ST_SHOWN_MESSAGE&)>;

// Loads string id of the current table; with 1 to 15 inserts formats them
// in, with more than 15 gives an empty text.
QString FormatResourceMessage(const QStringList& inserts, unsigned id);

// Shows a message that needs no answer.
void ShowMessage(const QStringList& inserts, unsigned id, unsigned style);

// Replaces the sink; returns the previous one. A null sink restores the
// default, which writes the text to standard error.
MessageSink SetMessageSink(MessageSink sink);

// Collects shown messages for the lifetime of the object (tests, batch mode).
class CMessageRecorder
{
public:
    CMessageRecorder();
    ~CMessageRecorder();
    CMessageRecorder(const CMessageRecorder&) = delete;
    CMessageRecorder& operator=(const CMessageRecorder&) = delete;

    QList<ST_SHOWN_MESSAGE> m_arrMessages;

private:
    MessageSink m_previous;
};

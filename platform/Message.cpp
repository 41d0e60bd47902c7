#include "platform/Message.h"

#include "platform/DisplayText.h"
#include "platform/MessageFormat.h"
#include "platform/StringTable.h"

#include <cstdio>

namespace {

// Batch mode and programs without a window: the text is all there is to show.
int WriteToStandardError(const ST_SHOWN_MESSAGE& message)
{
    std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
    std::fflush(stderr);
    return DefaultAnswer(message.style);
}

// The inserts of a message quote a user's labels and values; a box of
// megabytes of text would take the window with it. They are cut in the
// middle: a path or a file name says at its end what the message is about.
QString ShownMessage(const QStringList& inserts, unsigned id)
{
    QStringList shown;
    shown.reserve(inserts.size());
    for (const QString& insert : inserts)
        shown.append(BoundedDisplayMiddle(insert));
    return FormatResourceMessage(shown, id);
}

MessageSink& Sink()
{
    static MessageSink sink = &WriteToStandardError;
    return sink;
}

}  // namespace

QString FormatResourceMessage(const QStringList& inserts, unsigned id)
{
    const QString pattern = LoadResourceString(id);
    if (pattern.isEmpty() || inserts.isEmpty())
        return pattern;
    if (inserts.size() > 15)
        return QString();
    return FormatMessageText(pattern, inserts);
}

void ShowMessage(const QStringList& inserts, unsigned id, unsigned style)
{
    Sink()(ST_SHOWN_MESSAGE{id, inserts, style, ShownMessage(inserts, id), QString()});
}

int ShowQuestion(const QStringList& inserts, unsigned id, unsigned style)
{
    return Sink()(ST_SHOWN_MESSAGE{id, inserts, style, ShownMessage(inserts, id), QString()});
}

int ShowMessageText(const QString& text, unsigned style, const QString& caption)
{
    return Sink()(ST_SHOWN_MESSAGE{0, {}, style, text, caption});
}

// Cancel and No leave everything as it was, so they are the safe answers
// when nobody can be asked.
int DefaultAnswer(unsigned style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

MessageSink SetMessageSink(MessageSink sink)
{
    MessageSink previous = Sink();
    Sink() = sink ? std::move(sink) : MessageSink(&WriteToStandardError);
    return previous;
}

CMessageRecorder::CMessageRecorder()
{
    m_previous = SetMessageSink([this](const ST_SHOWN_MESSAGE& message) {
        m_arrMessages.append(message);
        return m_arrAnswers.isEmpty() ? DefaultAnswer(message.style) : m_arrAnswers.takeFirst();
    });
}

CMessageRecorder::~CMessageRecorder()
{
    SetMessageSink(m_previous);
}

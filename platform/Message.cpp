#include "platform/Message.h"

#include "platform/MessageFormat.h"
#include "platform/StringTable.h"

#include <cstdio>

namespace {

void WriteToStandardError(const ST_SHOWN_MESSAGE& message)
{
    std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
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
    Sink()(ST_SHOWN_MESSAGE{id, inserts, style, FormatResourceMessage(inserts, id)});
}

MessageSink SetMessageSink(MessageSink sink)
{
    MessageSink previous = Sink();
    Sink() = sink ? std::move(sink) : MessageSink(&WriteToStandardError);
    return previous;
}

CMessageRecorder::CMessageRecorder()
{
    m_previous = SetMessageSink([this](const ST_SHOWN_MESSAGE& message) { m_arrMessages.append(message); });
}

CMessageRecorder::~CMessageRecorder()
{
    SetMessageSink(m_previous);
}

#include "platform/WindowSystem.h"

#include <QList>
#include <QString>

#include <cstdio>
#include <unistd.h>

namespace {

// The context's texts are literals of the code that logs.
struct ST_HELD_MESSAGE {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// What Qt says while it opens the platform, held until it is known whether
// it succeeded. Only the main thread constructs the application.
QList<ST_HELD_MESSAGE>* g_pHeldMessages = nullptr;

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        g_pHeldMessages->append({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // Qt aborts when this returns: no platform could be opened. The first
    // thing it said names the reason ("could not connect to display").
    const QString reason = g_pHeldMessages->isEmpty() ? text.section(QLatin1Char('\n'), 0, 0).trimmed()
                                                      : g_pHeldMessages->first().text.trimmed();
    const QByteArray line = "Error: no window can be opened (" + reason.toLocal8Bit() + ").\n";
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    std::fflush(stderr);
    ::_exit(1);
}

}  // namespace

std::unique_ptr<QApplication> OpenWindowApplication(int& argc, char** argv)
{
    QList<ST_HELD_MESSAGE> held;
    g_pHeldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    g_pHeldMessages = nullptr;
    for (const ST_HELD_MESSAGE& message : held)
        qt_message_output(message.type,
                          QMessageLogContext(message.file, message.line, message.function, message.category),
                          message.text);
    return application;
}

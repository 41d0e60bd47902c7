#include "platform/WindowSystem.h"

#include <QGuiApplication>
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
// it succeeded, and who tells the user when it does not. Only the main
// thread constructs the application.
QList<ST_HELD_MESSAGE>* g_pHeldMessages = nullptr;
PFN_NO_WINDOW g_pfnNoWindow = nullptr;

QString FirstLine(const QString& text)
{
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Qt's platform plug-ins say what failed in their own categories ("could
// not connect to display"); Qt's last word is often only that no plug-in
// could be started, and the messages before it are about other things.
QString Reason(const QString& fallback)
{
    for (const ST_HELD_MESSAGE& message : std::as_const(*g_pHeldMessages)) {
        const bool bPlatform = message.category && qstrncmp(message.category, "qt.qpa.", 7) == 0;
        const bool bFault = message.type == QtWarningMsg || message.type == QtCriticalMsg;
        if (bPlatform && bFault && !FirstLine(message.text).isEmpty())
            return FirstLine(message.text);
    }
    return fallback;
}

// Nothing of the program exists yet, and the platform's half-made state
// (its input handlers, its connection) is of no use to anyone: the process
// ends at once, as Qt would have ended it, but without the abort.
[[noreturn]] void EndWithoutWindow(const QString& reason)
{
    g_pfnNoWindow(reason);
    std::fflush(stderr);
    ::_exit(1);
}

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        g_pHeldMessages->append({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // Qt aborts when this returns: no platform could be opened.
    EndWithoutWindow(Reason(FirstLine(text)));
}

}  // namespace

std::unique_ptr<QApplication> OpenWindowApplication(int& argc, char** argv, PFN_NO_WINDOW pfnNoWindow)
{
    QList<ST_HELD_MESSAGE> held;
    g_pHeldMessages = &held;
    g_pfnNoWindow = pfnNoWindow;
    const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    // A platform without a screen (a frame buffer that is not there) opens,
    // and Qt aborts at the first window it is asked to make.
    if (QGuiApplication::screens().isEmpty())
        EndWithoutWindow(Reason(QStringLiteral("the platform %1 has no screen").arg(QGuiApplication::platformName())));
    qInstallMessageHandler(previous);
    g_pHeldMessages = nullptr;
    g_pfnNoWindow = nullptr;
    for (const ST_HELD_MESSAGE& message : held)
        qt_message_output(message.type,
                          QMessageLogContext(message.file, message.line, message.function, message.category),
                          message.text);
    return application;
}

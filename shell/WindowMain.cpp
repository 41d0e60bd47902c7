// The editor window's entry point. It lives in a module of its own so that
// the console batch mode starts without loading the widget libraries; the
// program loads this module only when it opens the window.
#include "platform/WindowSystem.h"
#include "shell/MessageBoxSink.h"
#include "shell/TalliskerApp.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Says that the window cannot open and why, in the words of the program's
// other start-up failures (shell/main.cpp).
void SayNoWindow(const QString& reason)
{
    std::fprintf(stderr, "Error: no window can be opened (%s).\n", reason.toLocal8Bit().constData());
    std::fflush(stderr);
}

}  // namespace

// Start-up failures end the program with status 1, a display that cannot be
// reached among them. argv[0] is the program's own file as the program found
// it (the system's name for it may no longer lead to the file after an
// upgrade in place).
extern "C" __attribute__((visibility("default"))) int TalliskerRunWindow(int argc, char* argv[])
{
    const std::unique_ptr<QApplication> application = OpenWindowApplication(argc, argv, &SayNoWindow);
    InstallMessageBoxSink();
    QStringList arguments = QApplication::arguments();
    arguments[0] = QString::fromLocal8Bit(argv[0]);
    int result = 1;
    try {
        CTalliskerApp app;
        if (app.InitInstance(arguments))
            result = QApplication::exec();
        app.ExitInstance();
    } catch (...) {
        std::fputs("Tallisker: the program ended on an unexpected error.\n", stderr);
        result = 1;
    }
    return result;
}

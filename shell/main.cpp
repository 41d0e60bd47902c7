// Entry point of the editor: the resource module first, then the console
// batch mode when the command line asks for it, else the editor window.
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "shell/MessageBoxSink.h"
#include "shell/TalliskerApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

// The editor window. Start-up failures end the program with status 1.
int RunEditorWindow(int argc, char* argv[])
{
    QApplication application(argc, argv);
    InstallMessageBoxSink();
    QStringList arguments = QApplication::arguments();
    arguments[0] = QApplication::applicationFilePath();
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

}  // namespace

int main(int argc, char* argv[])
{
    // The window needs a display and the batch mode must run without one, so
    // the choice is made before any application object exists.
    if (argc <= 2)
        return RunEditorWindow(argc, argv);

    QCoreApplication application(argc, argv);

    // Without its resource module the program has no texts to show.
    const QString resourcePath = CResourceModule::PathFor(QCoreApplication::applicationFilePath());
    const std::unique_ptr<CResourceModule> resources = CResourceModule::Load(resourcePath);
    if (!resources) {
        std::fprintf(stderr, "Error: the resource module %s cannot be loaded.\n", resourcePath.toLocal8Bit().constData());
        return 1;
    }
    SetCurrentStringTable(&resources->Strings());

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 2) {
        CTalliskerApp app;
        app.RunConsoleCommand(arguments);
        app.PrintConsoleResult(app.m_nConsoleResult);
        SetCurrentStringTable(nullptr);
        return app.ConsoleExitStatus();
    }
    SetCurrentStringTable(nullptr);
    return 1;
}

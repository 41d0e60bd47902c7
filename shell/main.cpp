// Entry point of the editor: the console batch mode when the command line
// asks for it, else the editor window. The batch mode needs no widget
// library, so the window's code sits in a module of its own
// (TalliskerWindow.so beside the program), loaded only for the window.
#include "platform/LoadedModule.h"
#include "platform/OwnProcess.h"
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "shell/TalliskerApp.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The window module's path: beside the program file.
QByteArray WindowModulePath(const QByteArray& programPath)
{
    const qsizetype slash = programPath.lastIndexOf('/');
    if (slash < 0)
        return {};
    return programPath.left(slash + 1) + "TalliskerWindow.so";
}

// The editor window. Start-up failures end the program with status 1.
int RunEditorWindow(int argc, char* argv[])
{
    QByteArray programPath = ProgramFilePath();
    const QByteArray modulePath = WindowModulePath(programPath);
    std::string reason = "the program's own path is unknown";
    const std::unique_ptr<CLoadedModule> module =
        modulePath.isEmpty() ? nullptr : CLoadedModule::Load(modulePath, reason);
    if (!module) {
        std::fprintf(stderr, "Error: the editor window's module %s cannot be loaded (%s).\n", modulePath.constData(),
                     reason.c_str());
        return 1;
    }
    using RunWindow = int (*)(int, char**);
    const auto run = reinterpret_cast<RunWindow>(module->Symbol("TalliskerRunWindow"));
    if (!run) {
        std::fprintf(stderr, "Error: the editor window's module %s has no entry point.\n", modulePath.constData());
        return 1;
    }
    // The window finds its resources beside the program file: it gets that
    // file as argv[0].
    std::vector<char*> arguments{programPath.data()};
    if (argc > 1)
        arguments.insert(arguments.end(), argv + 1, argv + argc);
    const int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    return run(count, arguments.data());
}

}  // namespace

int main(int argc, char* argv[])
{
    NoteStandardOutput();
    // The window needs a display and the batch mode must run without one, so
    // the choice is made before any application object exists.
    if (argc <= 2)
        return RunEditorWindow(argc, argv);

    QCoreApplication application(argc, argv);

    // Without its resource module the program has no texts to show.
    QString failure;
    const std::unique_ptr<CResourceModule> resources =
        CResourceModule::LoadForProgram(QFile::decodeName(ProgramFilePath()), failure);
    if (!resources) {
        std::fprintf(stderr, "Error: %s.\n", failure.toLocal8Bit().constData());
        return 1;
    }
    SetCurrentStringTable(&resources->Strings());

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 2) {
        CTalliskerApp app;
        app.RunConsoleCommand(arguments);
        const int printed = app.PrintConsoleResult(app.m_nConsoleResult);
        SetCurrentStringTable(nullptr);
        return app.ConsoleExitStatus(printed);
    }
    SetCurrentStringTable(nullptr);
    return 1;
}

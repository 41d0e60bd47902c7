// Entry point of the editor: the console batch mode when the command line
// asks for it, else the editor window. The batch mode needs no widget
// library, so the window's code sits in a module of its own
// (TalliskerWindow.so beside the program), loaded only for the window.
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "shell/TalliskerApp.h"

#include <QCoreApplication>
#include <QStringList>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

// The window module's path: beside the program file as the kernel started
// it, whatever the working folder or argv[0] say.
std::string WindowModulePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return {};
    std::string path(buffer, static_cast<size_t>(length));
    path.erase(path.rfind('/') + 1);
    return path + "TalliskerWindow.so";
}

// The editor window. Start-up failures end the program with status 1.
int RunEditorWindow(int argc, char* argv[])
{
    const std::string modulePath = WindowModulePath();
    void* module = modulePath.empty() ? nullptr : ::dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = ::dlerror();
        std::fprintf(stderr, "Error: the editor window's module %s cannot be loaded (%s).\n", modulePath.c_str(),
                     reason ? reason : "the program's own path is unknown");
        return 1;
    }
    using RunWindow = int (*)(int, char**);
    const auto run = reinterpret_cast<RunWindow>(::dlsym(module, "TalliskerRunWindow"));
    if (!run) {
        std::fprintf(stderr, "Error: the editor window's module %s has no entry point.\n", modulePath.c_str());
        return 1;
    }
    // The module stays loaded until the process ends: objects it created may
    // still be torn down at exit.
    return run(argc, argv);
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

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
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The program's own file as the kernel started it, whatever the working
// folder or argv[0] say; empty when the system does not tell. When the file
// was replaced or removed while the program runs (an upgrade in place), the
// link names it with " (deleted)" after its path; that path is still the
// program's own, in the program's own folder.
std::string ProgramFilePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return {};
    std::string path(buffer, static_cast<size_t>(length));
    static constexpr std::string_view kDeleted = " (deleted)";
    struct stat running {};
    struct stat named {};
    // A program whose file name really ends so is still there under it.
    const bool bNamedAsItIs = ::stat(path.c_str(), &named) == 0 && ::stat("/proc/self/exe", &running) == 0
                              && named.st_dev == running.st_dev && named.st_ino == running.st_ino;
    if (!bNamedAsItIs && path.size() > kDeleted.size()
        && path.compare(path.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0)
        path.erase(path.size() - kDeleted.size());
    return path;
}

// The window module's path: beside the program file.
std::string WindowModulePath(const std::string& programPath)
{
    const size_t slash = programPath.rfind('/');
    if (slash == std::string::npos)
        return {};
    return programPath.substr(0, slash + 1) + "TalliskerWindow.so";
}

// The editor window. Start-up failures end the program with status 1.
int RunEditorWindow(int argc, char* argv[])
{
    std::string programPath = ProgramFilePath();
    const std::string modulePath = WindowModulePath(programPath);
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
    // The window finds its resources beside the program file: it gets that
    // file as argv[0].
    std::vector<char*> arguments{programPath.data()};
    if (argc > 1)
        arguments.insert(arguments.end(), argv + 1, argv + argc);
    const int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    // The module stays loaded until the process ends: objects it created may
    // still be torn down at exit.
    return run(count, arguments.data());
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
    const QString resourcePath = CResourceModule::PathFor(QString::fromStdString(ProgramFilePath()));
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

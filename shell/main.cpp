// Entry point of the editor: the resource module first, then the console
// batch mode when the command line asks for it.
#include "platform/ResourceModule.h"
#include "platform/StringTable.h"
#include "shell/TalliskerApp.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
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

    std::fputs("Tallisker: the editor window is not available in this build yet; "
               "the console commands EXPORT and ARCHIVE are.\n", stderr);
    SetCurrentStringTable(nullptr);
    return 1;
}

// profile-probe: a test instrument that reads profiles with the profile
// library and prints what it finds. One subcommand per row of the table.

#include "core/CommonUtility.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "plugin_api/ProfilePlugin.h"
#include "tools/probe/ProfileDump.h"
#include "tools/probe/PluginCommands.h"
#include "tools/probe/ImportCommand.h"
#include "tools/probe/CmdRowsCommand.h"
#include "tools/probe/ParamRowsCommand.h"
#include "tools/probe/MemoryCycleCommand.h"
#include "tools/probe/ProbeSupport.h"

#include <QStringList>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>

namespace {

void Print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// dump FILE [--kind N]: the whole model of a project, profile or template file.
int RunDump(const QStringList& args)
{
    if (args.size() != 1 && !(args.size() == 3 && args[1] == QLatin1String("--kind")))
        return -1;
    bool ok = true;
    const quint32 kind = args.size() == 3 ? args[2].toUInt(&ok) : 0;
    if (!ok)
        return -1;
    CMSF_Profile_ProfileData profile(args[0], kind);
    Print(stdout, DumpProfile(profile));
    return 0;
}

// Every part of a profile read, loaded now rather than when first asked for.
void LoadEveryPart(CMSF_Profile_ProfileData& profile)
{
    for (CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        for (CMSF_Profile_PartInfo* pPart : pSection ? pSection->m_arrParts : CMSF_Profile_PartArray()) {
            if (pPart)
                pPart->EnsureElementsLoaded();
        }
    }
}

// save-project IN OUT: reads a file, loads every part and writes it as a
// project file through the format plug-in of the program folder's profile
// type, as the window saves.
int RunSaveProject(const QStringList& args)
{
    if (args.size() != 2)
        return -1;
    CProgramStrings strings;
    CProbeService probe;
    CCommonUtility& service = probe.m_service;
    ChooseProfileType(service, QString());
    service.GetFileExtensions();
    service.m_pProfile = new CMSF_Profile_ProfileData(args[0], 0);
    LoadEveryPart(*service.m_pProfile);
    CallIntoPlugin([&] { service.SaveProfile(args[1]); });
    return 0;
}

// save-profile IN OUT [--mode N] [--stamp yyyy-MM-ddTHH:mm:ss]: opens a
// file as the window's File > Open does, refusing what it refuses, and
// writes it as a profile file on the road of the window's export without
// its check, through the format plug-in of the program folder's profile
// type in mode N (0 unless given), stamped with the time given or with now.
int RunSaveProfile(const QStringList& arguments)
{
    QStringList args = arguments;
    ST_PROFILE_FILE_ROAD_REQUEST request;
    request.nMode = ROAD_EXPORT;
    request.bCheck = false;
    const qsizetype stamp = args.indexOf(QStringLiteral("--stamp"));
    if (stamp >= 0) {
        request.stampTime = QDateTime::fromString(args.value(stamp + 1), Qt::ISODate);
        if (!request.stampTime->isValid())
            return -1;
        args.remove(stamp, 2);
    }
    if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--mode")))
        return -1;
    bool ok = true;
    const int mode = args.size() == 4 ? args[3].toInt(&ok) : 0;
    if (!ok)
        return -1;
    CProgramStrings strings;
    CProbeService probe;
    ChooseProfileType(probe.m_service, QString());
    probe.m_service.GetFileExtensions();
    IProfilePlugin& format = probe.m_service.GetFormatPlugin();
    CallIntoPlugin([&] { format.SetMode(mode); });
    probe.m_pProfile = OpenAsTheWindowDoes(probe.m_service, args[0]);
    CProbeRoadSteps steps(args[1]);
    ST_PROFILE_FILE_ROAD_RESULT result;
    DriveProbeRoad(probe.m_service, *probe.m_pProfile, request, steps, result);
    return 0;
}

// read IN [--time-close]: opens a file as the window's File > Open opens it
// with the program folder's profile type and device model (a profile file
// validated against the format's schema, a project file as it stands), and
// refuses what that open refuses, saying why; then loads every part. It
// prints nothing but a refusal. Scripts read saved files back with it; it
// also times the reader. With --time-close it then closes the profile and
// prints the CPU and wall seconds the close took ("close cpu=S wall=S").
int RunRead(const QStringList& arguments)
{
    QStringList args = arguments;
    const bool bTimeClose = args.removeAll(QStringLiteral("--time-close")) > 0;
    if (args.size() != 1)
        return -1;
    CProgramStrings strings;
    CProbeService probe;
    CCommonUtility& service = probe.m_service;
    ChooseProfileType(service, QString());
    service.GetFileExtensions();
    probe.m_pProfile = OpenAsTheWindowDoes(service, args[0]);
    CMSF_Profile_ProfileData* pProfile = probe.m_pProfile.get();
    LoadEveryPart(*pProfile);
    if (bTimeClose) {
        const auto cpuSeconds = [] {
            timespec now {};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
            return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
        };
        const double cpu = cpuSeconds();
        const auto wall = std::chrono::steady_clock::now();
        probe.m_pProfile.reset();
        const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        Print(stdout, QStringLiteral("close cpu=%1 wall=%2\n").arg(cpuSeconds() - cpu, 0, 'f', 6).arg(wallSeconds, 0, 'f', 6));
    }
    return 0;
}

struct ST_COMMAND {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args);  // -1: bad arguments
};

const ST_COMMAND COMMANDS[] = {
    {"dump", "dump FILE [--kind N]   print the whole model of a profile file", &RunDump},
    {"read", "read IN [--time-close]   open IN as the window's File > Open does with the program folder's profile type, refusing what it refuses, and load every part; then close it and print the seconds the close took", &RunRead},
    {"save-project", "save-project IN OUT   read IN, load every part, write OUT as a project file", &RunSaveProject},
    {"save-profile", "save-profile IN OUT [--mode N] [--stamp yyyy-MM-ddTHH:mm:ss]   open IN as the window's File > Open does, refusing what it refuses, write OUT as a profile file on the road of the export without its check (stamped with the time given, or now) through the format plug-in of the program folder's profile type",
     &RunSaveProfile},
    {"plugin", "plugin LIB   bind LIB as the plug-in manager does and print its description", &RunPluginCommand},
    {"check", "check IN [--mode N | --model FILE]   open IN as the window's File > Open does, refusing what it refuses, and check it with the program folder's plug-ins (the configured type and device model as the window uses them, all in mode N, or the first type with the named device model)",
     &RunCheckCommand},
    {"new", "new OUT [--model FILE]   write a new profile of the program folder's configured profile type and device model (or the first type with the named model) as a project file",
     &RunNewCommand},
    {"import", "import FILE OUT [--model FILE]   import an EDS or GSD file with the program folder's configured profile type and device model (or the first type with the named model), print the result, message, icon and output lines, write the new profile to OUT as a project file",
     &RunImportCommand},
    {"cmd-rows", "cmd-rows FILE [--resave OUT] [--model FILE]   load the command-information rows of FILE as the editor does and print them; --resave writes them again as its OK does and writes OUT as a project file",
     &RunCmdRowsCommand},
    {"param-rows", "param-rows FILE [--regenerate OUT] [--model FILE]   open the parameter rows of FILE as the parameter editor does and print them; --regenerate runs its OK on them and writes OUT as a project file",
     &RunParamRowsCommand},
    {"memory-cycle", "memory-cycle IN OUT [--cycles N]   open IN as the window's File > Open does, export it to OUT as a profile file through the format plug-in and close it, N times (10); print the resident memory and the allocator's bytes in use and held before each open and after each close",
     &RunMemoryCycleCommand},
};

int Usage()
{
    Print(stderr, QStringLiteral("usage: profile-probe COMMAND ARGS...\n"));
    for (const auto& command : COMMANDS)
        Print(stderr, QStringLiteral("  ") + QString::fromLatin1(command.usage) + QLatin1Char('\n'));
    Print(stderr, QStringLiteral("The program folder (texts, plug-ins, settings): TALLISKER_PROBE_PROGRAM_DIR, else ")
                      + QStringLiteral(PROBE_PROGRAM_DIR) + QLatin1Char('\n'));
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (args.isEmpty())
        return Usage();
    const QString name = args.takeFirst();
    for (const auto& command : COMMANDS) {
        if (name != QLatin1String(command.name))
            continue;
        try {
            const int rc = command.run(args);
            return rc < 0 ? Usage() : rc;
        } catch (const CMSF_Profile_ExceptionBase& e) {
            Print(stdout, QStringLiteral("0x") + QString::number(e.GetCode(), 16) + QLatin1Char('\n'));
            return 1;
        } catch (const std::exception& e) {
            Print(stderr, QStringLiteral("error: ") + QString::fromUtf8(e.what()) + QLatin1Char('\n'));
            return 1;
        }
    }
    return Usage();
}

// profile-probe: a test instrument that reads profiles with the profile
// library and prints what it finds. One subcommand per row of the table.

#include "core/CommonUtility.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "platform/PluginLibrary.h"
#include "plugin_api/PluginExports.h"
#include "plugin_api/ProfilePlugin.h"
#include "tools/probe/ProfileDump.h"
#include "tools/probe/PluginCommands.h"
#include "tools/probe/ImportCommand.h"
#include "tools/probe/CmdRowsCommand.h"
#include "tools/probe/ParamRowsCommand.h"
#include "tools/probe/ProbeSupport.h"

#include <QStringList>

#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>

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

// The profile-format plug-in of the build's program folder, bound by its
// ordinals; its service object is deleted before the library goes.
class CProbePlugin
{
public:
    CProbePlugin()
    {
        const QString path =
            ProbeProgramFolder() + QStringLiteral("/PublicPlugin/") + PlatformLibraryName(QStringLiteral("KVD+_4.0.dll"));
        m_pLibrary = CPluginLibrary::Load(path);
        auto pfnGetInstance = m_pLibrary ? reinterpret_cast<PFN_GetInstance>(m_pLibrary->Resolve(2)) : nullptr;
        m_pfnDeleteInstance = m_pLibrary ? reinterpret_cast<PFN_DeleteInstance>(m_pLibrary->Resolve(3)) : nullptr;
        m_pPlugin = pfnGetInstance ? static_cast<IProfilePlugin*>(CallIntoPlugin(pfnGetInstance)) : nullptr;
        if (!m_pPlugin || !m_pfnDeleteInstance)
            throw std::runtime_error("cannot load " + path.toStdString());
    }
    ~CProbePlugin()
    {
        try {
            CallIntoPlugin(m_pfnDeleteInstance);
        } catch (...) {
            // Nothing to report from here: the command's own outcome stands.
        }
    }
    CProbePlugin(const CProbePlugin&) = delete;
    CProbePlugin& operator=(const CProbePlugin&) = delete;

    IProfilePlugin* Get() const { return m_pPlugin; }

private:
    std::unique_ptr<CPluginLibrary> m_pLibrary;
    PFN_DeleteInstance m_pfnDeleteInstance = nullptr;
    IProfilePlugin* m_pPlugin = nullptr;
};

// save-project IN OUT: reads a file, loads every part and writes it as a
// project file with the format plug-in's namespace.
int RunSaveProject(const QStringList& args)
{
    if (args.size() != 2)
        return -1;
    CProbePlugin plugin;
    CCommonUtility service(ProbeProgramFolder());
    struct CRelease {
        CCommonUtility& service;
        ~CRelease()
        {
            service.CloseProfile();
            service.FreeSettings();
        }
    } release{service};

    _ST_DLL_PROFILE record;
    record.pPlugin = plugin.Get();
    service.m_arrProfilePlugin.append(record);
    QString extensions[2];
    CallIntoPlugin([&] { plugin.Get()->GetExtensions(extensions); });
    service.m_strProjectExt = extensions[0];
    service.m_strProfileExt = extensions[1];

    service.m_pProfile = new CMSF_Profile_ProfileData(args[0], 0);
    for (CMSF_Profile_SectionInfo* pSection : service.m_pProfile->m_arrSections) {
        for (CMSF_Profile_PartInfo* pPart : pSection ? pSection->m_arrParts : CMSF_Profile_PartArray()) {
            if (pPart)
                pPart->EnsureElementsLoaded();
        }
    }
    CallIntoPlugin([&] { service.SaveProfile(args[1]); });
    return 0;
}

// save-profile IN OUT [--mode N]: reads a file and writes it as a profile
// file through the format plug-in, in mode N (0 unless given).
int RunSaveProfile(const QStringList& args)
{
    if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--mode")))
        return -1;
    bool ok = true;
    const int mode = args.size() == 4 ? args[3].toInt(&ok) : 0;
    if (!ok)
        return -1;
    CProbePlugin plugin;
    CallIntoPlugin([&] { plugin.Get()->SetMode(mode); });
    // Freed before the plug-in that loaded its parts is unloaded.
    auto pProfile = std::make_unique<CMSF_Profile_ProfileData>(args[0], 0);
    CallIntoPlugin([&] { plugin.Get()->SaveProfileXml(args[1], pProfile.get()); });
    return 0;
}

// read IN [--schema PATTERN]: reads a file (validated against the schema
// the pattern names, "%s" standing for the namespace's version), refuses
// what the window's open refuses in the file itself, and loads every part;
// prints nothing but a refusal. Scripts read saved files back with it; it
// also times the reader. Whether the configured device models serve the
// file's interfaces is asked of the program folder, not of the file, and
// is left to the window.
int RunRead(const QStringList& args)
{
    if (args.size() != 1 && !(args.size() == 3 && args[1] == QLatin1String("--schema")))
        return -1;
    std::unique_ptr<CMSF_Profile_ProfileData> pProfile =
        args.size() == 3 ? std::make_unique<CMSF_Profile_ProfileData>(args[0], args[2], 0)
                         : std::make_unique<CMSF_Profile_ProfileData>(args[0], 0);
    if (!CCommonUtility::IsOpenableProfile(pProfile.get())) {
        Print(stderr, QStringLiteral("error: %1 is not a valid profile: it lacks the FILE or the DEVICE section\n")
                          .arg(args[0]));
        return 1;
    }
    for (CMSF_Profile_SectionInfo* pSection : pProfile->m_arrSections) {
        for (CMSF_Profile_PartInfo* pPart : pSection ? pSection->m_arrParts : CMSF_Profile_PartArray()) {
            if (pPart)
                pPart->EnsureElementsLoaded();
        }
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
    {"read", "read IN [--schema PATTERN]   read IN (validated against PATTERN, %s the version), refuse it where the window's open refuses it, load every part", &RunRead},
    {"save-project", "save-project IN OUT   read IN, load every part, write OUT as a project file", &RunSaveProject},
    {"save-profile", "save-profile IN OUT [--mode N]   read IN, write OUT as a profile file through KVD+_4.0",
     &RunSaveProfile},
    {"plugin", "plugin LIB   bind LIB as the plug-in manager does and print its description", &RunPluginCommand},
    {"check", "check IN [--mode N | --model FILE]   check IN with the program folder's plug-ins (the configured type and device model as the window uses them, all in mode N, or the first type with the named device model)",
     &RunCheckCommand},
    {"new", "new OUT [--model FILE]   write a new profile of the program folder's configured profile type and device model (or the first type with the named model) as a project file",
     &RunNewCommand},
    {"import", "import FILE OUT [--model FILE]   import an EDS or GSD file with the program folder's configured profile type and device model (or the first type with the named model), print the result, message, icon and output lines, write the new profile to OUT as a project file",
     &RunImportCommand},
    {"cmd-rows", "cmd-rows FILE [--resave OUT] [--model FILE]   load the command-information rows of FILE as the editor does and print them; --resave writes them again as its OK does and writes OUT as a project file",
     &RunCmdRowsCommand},
    {"param-rows", "param-rows FILE [--regenerate OUT] [--model FILE]   open the parameter rows of FILE as the parameter editor does and print them; --regenerate runs its OK on them and writes OUT as a project file",
     &RunParamRowsCommand},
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

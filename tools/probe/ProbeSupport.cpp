#include "tools/probe/ProbeSupport.h"

#include "core/CommonUtility.h"
#include "core/ProfileOpening.h"
#include "core/SystemSetting.h"
#include "model/ProfileConst.h"
#include "platform/StringTable.h"
#include "plugin_api/ProfilePlugin.h"

#include <QFileInfo>

#include <stdexcept>

QString ProbeProgramFolder()
{
    const QString folder = qEnvironmentVariable("TALLISKER_PROBE_PROGRAM_DIR");
    return folder.isEmpty() ? QStringLiteral(PROBE_PROGRAM_DIR) : folder;
}

CProgramStrings::CProgramStrings()
    : m_pModule(CResourceModule::Load(CResourceModule::PathFor(ProbeProgramFolder() + QStringLiteral("/Tallisker"))))
{
    if (!m_pModule)
        throw std::runtime_error("cannot load the resource module of " + ProbeProgramFolder().toStdString());
    SetCurrentStringTable(&m_pModule->Strings());
}

CProgramStrings::~CProgramStrings()
{
    SetCurrentStringTable(nullptr);
}

namespace {

// The window's start-up with settings that name a type: true once the
// type's format plug-in and device model are loaded. Settings are only
// read: a missing file is not written, as the window would.
bool LoadConfiguredType(CCommonUtility& service)
{
    const QString path = service.GetSettingsFilePath();
    if (!QFileInfo::exists(path))
        return false;
    service.LoadSettings(path);
    const _ST_SYSTEM_SETTING* pSetting = service.m_pSystemSetting;
    const _PROFILE_TYPE* pType = pSetting ? pSetting->pProfileType : nullptr;
    // The window asks for a type when the settings name none.
    if (!pType || pType->Value.isEmpty() || pSetting->Language.isEmpty())
        return false;
    // Where the window would ask again, the probe stops: other plug-ins
    // would give other figures than the user's window.
    if (service.LoadPluginsForProfileType() != 1)
        throw std::runtime_error("the profile type configured in " + path.toStdString() + " cannot be loaded");
    return true;
}

// Why the window's open refuses the file, as one line naming the file; the
// reason the open gives (the parser's or the validator's words, the type no
// device model serves) is said too.
QString RefusalLine(const QString& path, const ST_PROFILE_OPENING& opening)
{
    const QString reason = opening.strReason.isEmpty() ? QString() : QLatin1Char(' ') + opening.strReason;
    switch (opening.nResult) {
    case PROFILE_OPEN_EXTENSION_REFUSED:
        return QStringLiteral("%1 is neither a profile nor a project file of the profile type").arg(path);
    case PROFILE_OPEN_SCHEMA_REFUSED:
        return QStringLiteral("%1 is refused by the format's schema.").arg(path) + reason;
    case PROFILE_OPEN_NOT_A_PROFILE:
        return QStringLiteral("%1 is not a valid profile: it lacks the %2 section")
            .arg(path, opening.nMissingSection == SECTIONTYPE_DEVICE ? QStringLiteral("DEVICE") : QStringLiteral("FILE"));
    case PROFILE_OPEN_UNSERVED_COMM_IF:
        return QStringLiteral("%1 cannot be opened with the current profile type: no device model of it serves "
                              "the communication interface type \"%2\"")
            .arg(path, opening.strReason);
    case PROFILE_OPEN_PLUGINS_NOT_LOADED:
        return QStringLiteral("%1 cannot be opened: the plug-ins of the profile type are not loaded").arg(path);
    default:
        return QStringLiteral("%1 cannot be read.").arg(path) + reason;
    }
}

}  // namespace

void ChooseProfileType(CCommonUtility& service, const QString& modelFile)
{
    if (modelFile.isEmpty() && LoadConfiguredType(service))
        return;
    if (!service.BuildProfileTypeList())
        throw std::runtime_error("no profile type can be formed in " + ProbeProgramFolder().toStdString());
    _PROFILE_TYPE chosen;
    chosen.Value = service.m_pProfileTypeList->first()->Value;
    for (_PROFILE_CONTENT* pContent : service.m_pProfileTypeList->first()->Contents) {
        if (modelFile.isEmpty() ? chosen.Contents.isEmpty() : pContent->Value == modelFile)
            chosen.Contents.append(new _PROFILE_CONTENT(*pContent));
    }
    const bool bChosen = !chosen.Contents.isEmpty();
    service.ReleasePluginsOfOtherTypes(chosen);
    qDeleteAll(chosen.Contents);
    if (!bChosen)
        throw std::runtime_error("no such device model in the first profile type: " + modelFile.toStdString());
    IProfilePlugin& format = service.GetFormatPlugin();
    CallIntoPlugin([&] { format.SetMode(service.GetDeviceModelKind()); });
}

std::unique_ptr<CMSF_Profile_ProfileData> OpenAsTheWindowDoes(const CCommonUtility& service, const QString& path)
{
    ST_PROFILE_OPENING opening = OpenProfile(service, path);
    if (opening.nResult != PROFILE_OPENED)
        throw std::runtime_error(RefusalLine(path, opening).toStdString());
    return std::move(opening.pProfile);
}

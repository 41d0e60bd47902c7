#include "plugins/device_model/Vortan/DeviceModelPlugin.h"

#include "plugins/device_model/Vortan/PluginStringTable.h"

namespace {

constexpr qint32 PLUGIN_VERSION = 0x20000;   // 2.0
constexpr qint32 PLUGIN_VERSION2 = 0x20000;  // stored by the program only
constexpr const char* PLUGIN_NAME = "Vortan";
constexpr const char* PLUGIN_DISPLAY_NAME = "Vortan";
constexpr qint32 PLUGIN_KIND = 3;

// The one profile-format plug-in this device model works with.
constexpr const char* TARGET_PROFILE_NAME = "KVD+[2.0]";
constexpr qint32 TARGET_PROFILE_VERSION = 0x20000;

constexpr const char* TARGET_COMM_IF = "Vortan";

}  // namespace

void CDeviceModelPlugin::GetPluginInfo(_ST_CT_PLUGININFO* pInfo)
{
    if (!pInfo)
        return;
    pInfo->nVersion = PLUGIN_VERSION;
    pInfo->strName = QString::fromLatin1(PLUGIN_NAME);
    pInfo->nVersion2 = PLUGIN_VERSION2;
    pInfo->strDisplayName = QString::fromLatin1(PLUGIN_DISPLAY_NAME);
    pInfo->vecStrings.clear();
    pInfo->nKind = PLUGIN_KIND;
}

int CDeviceModelPlugin::IsTargetProfile(QString profilePluginName, int version)
{
    return profilePluginName == QLatin1String(TARGET_PROFILE_NAME) && version == TARGET_PROFILE_VERSION ? 1 : 0;
}

int CDeviceModelPlugin::CheckPluginSelection(CPluginInfoArray* /*pSelection*/)
{
    return 1;
}

int CDeviceModelPlugin::IsTargetCommIF(QString commIfType)
{
    return commIfType == QLatin1String(TARGET_COMM_IF) ? 1 : 0;
}

void CDeviceModelPlugin::GetDeviceInfoElements(CElemInfoArray* /*pRows*/)
{
}

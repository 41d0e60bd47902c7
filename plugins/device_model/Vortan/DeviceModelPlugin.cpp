/*
 * Answers who this plug-in is and what it works with, from constants alone, so the calls need no
 * order. IsTargetProfile wants both the exact name and the packed version, where 0x20000 is 2 in
 * the upper 16 bits and 0 in the lower. IsTargetCommIF compares only the type text, and
 * CheckPluginSelection accepts every selection.
 */
#include "plugins/device_model/Vortan/DeviceModelPlugin.h"

#include "plugins/device_model/Vortan/PluginStringTable.h"
#include "plugins/device_model/common/PluginIdentity.h"

namespace {

constexpr ST_PLUGIN_IDENTITY PLUGIN_IDENTITY = {
    .nVersion = 0x20000,   // 2.0
    .name = "Vortan",
    .nVersion2 = 0x20000,  // stored by the program only
    .nKind = 3,
};
constexpr const char* PLUGIN_DISPLAY_NAME = "Vortan";

// The one profile-format plug-in this device model works with.
constexpr const char* TARGET_PROFILE_NAME = "KVD+[2.0]";
constexpr qint32 TARGET_PROFILE_VERSION = 0x20000;

constexpr const char* TARGET_COMM_IF = "Vortan";

}  // namespace

void CDeviceModelPlugin::GetPluginInfo(_ST_CT_PLUGININFO* pInfo)
{
    if (!pInfo)
        return;
    FillPluginInfo(*pInfo, PLUGIN_IDENTITY, QString::fromLatin1(PLUGIN_DISPLAY_NAME));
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

// Leaves pRows untouched, so the array keeps what it held before.
void CDeviceModelPlugin::GetDeviceInfoElements(CElemInfoArray* /*pRows*/)
{
}

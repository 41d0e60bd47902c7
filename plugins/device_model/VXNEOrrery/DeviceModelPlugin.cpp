/*
 * Tells the host program what this plug-in is and which profile format and communication interface
 * it accepts, by exact comparison with the constants below. Asking for the description also resets
 * check state, even when no structure is passed.
 */
#include "plugins/device_model/VXNEOrrery/DeviceModelPlugin.h"

#include "plugins/device_model/VXNEOrrery/PluginStringTable.h"
#include "plugins/device_model/common/PluginIdentity.h"

namespace {

constexpr ST_PLUGIN_IDENTITY PLUGIN_IDENTITY = {
    .nVersion = 0x10006,   // 1.6
    .name = "VXNEORRERY",
    .nVersion2 = 0x10000,  // 1.0, stored by the program only
    .nKind = 16,
};

// The one profile-format plug-in this device model works with.
constexpr const char* TARGET_PROFILE_NAME = "KVD+[4.3]";
// The major number sits in the upper 16 bits and the minor in the lower, so 0x40003 is 4.3 and
// agrees with the name above.
constexpr qint32 TARGET_PROFILE_VERSION = 0x40003;

constexpr const char* TARGET_COMM_IF = "VortanIETSN";

}  // namespace

void CDeviceModelPlugin::GetPluginInfo(_ST_CT_PLUGININFO* pInfo)
{
    // Set up before the display name is loaded and kept until the function returns.
    CModuleStateGuard guard(GetPluginStringTable());
    if (pInfo)
        FillPluginInfo(*pInfo, PLUGIN_IDENTITY, LoadResourceString(IDS_DISPLAY_NAME));

    // A description call leaves no check state behind.
    m_pCheckProfile = nullptr;
    m_pSection = nullptr;
    m_mapFailedRule.clear();
    m_arrErrMessage.clear();
    m_mapRefreshLabel.clear();
    m_mapRefreshLabel2.clear();
    for (QMap<QString, QString>& used : m_mapUsedDevice)
        used.clear();
    m_mapStationModeValue.clear();
}

int CDeviceModelPlugin::IsTargetProfile(QString profilePluginName, int version)
{
    return profilePluginName == QLatin1String(TARGET_PROFILE_NAME) && version == TARGET_PROFILE_VERSION ? 1 : 0;
}

// Accepts whatever selection it is given.
int CDeviceModelPlugin::CheckPluginSelection(CPluginInfoArray* /*pSelection*/)
{
    return 1;
}

int CDeviceModelPlugin::IsTargetCommIF(QString commIfType)
{
    return commIfType == QLatin1String(TARGET_COMM_IF) ? 1 : 0;
}

// Adds no rows.
void CDeviceModelPlugin::GetDeviceInfoElements(CElemInfoArray* /*pRows*/)
{
}

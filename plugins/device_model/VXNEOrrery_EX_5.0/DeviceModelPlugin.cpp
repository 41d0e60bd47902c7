#include "plugins/device_model/VXNEOrrery_EX_5.0/DeviceModelPlugin.h"

#include "plugins/device_model/VXNEOrrery_EX_5.0/PluginStringTable.h"
#include "plugins/device_model/common/PluginIdentity.h"

namespace {

constexpr ST_PLUGIN_IDENTITY PLUGIN_IDENTITY = {
    .nVersion = 0x50001,   // 5.1
    .name = "VXNEORRERYEx",
    .nVersion2 = 0x50001,  // stored by the program only
    .nKind = 19,
};

// The one profile-format plug-in this device model works with.
constexpr const char* TARGET_PROFILE_NAME = "KVD+[4.3]";
constexpr qint32 TARGET_PROFILE_VERSION = 0x40003;

}  // namespace

void CDeviceModelPlugin::GetPluginInfo(_ST_CT_PLUGININFO* pInfo)
{
    CModuleStateGuard guard(GetPluginStringTable());
    if (pInfo)
        FillPluginInfo(*pInfo, PLUGIN_IDENTITY, LoadResourceString(IDS_DISPLAY_NAME));
    m_mapFailedRule.clear();
}

int CDeviceModelPlugin::IsTargetProfile(QString profilePluginName, int version)
{
    return profilePluginName == QLatin1String(TARGET_PROFILE_NAME) && version == TARGET_PROFILE_VERSION ? 1 : 0;
}

int CDeviceModelPlugin::CheckPluginSelection(CPluginInfoArray* /*pSelection*/)
{
    return 1;
}

// An extension module may sit behind any communication interface.
int CDeviceModelPlugin::IsTargetCommIF(QString /*commIfType*/)
{
    return 1;
}

void CDeviceModelPlugin::GetDeviceInfoElements(CElemInfoArray* /*pRows*/)
{
}

int CDeviceModelPlugin::AddLabelIfNew(const QString& label)
{
    if (m_arrLabel.contains(label, Qt::CaseInsensitive))
        return 0;
    m_arrLabel.append(label);
    return 1;
}

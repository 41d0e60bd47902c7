// The library's three exports and its single service object.

#include "plugin_api/PluginExports.h"
#include "plugins/device_model/Vortan/DeviceModelPlugin.h"

#include <new>

namespace {

CDeviceModelPlugin* g_pInstance = nullptr;

}  // namespace

TALLISKER_PLUGIN_EXPORT QString GetProfilePluginCategory()
{
    return QString::fromLatin1(PLUGIN_CATEGORY_DEVICE_MODEL);
}

TALLISKER_PLUGIN_EXPORT void* GetInstance()
{
    // A failed creation leaves the pointer null, so the next call tries again.
    if (!g_pInstance)
        g_pInstance = new (std::nothrow) CDeviceModelPlugin;
    return g_pInstance ? static_cast<void*>(static_cast<IDeviceModelPlugin*>(g_pInstance)) : nullptr;
}

TALLISKER_PLUGIN_EXPORT void DeleteInstance()
{
    delete g_pInstance;
    g_pInstance = nullptr;
}

/*
 * Keeps the library's application state and its one service object, which GetInstance makes on the
 * first call and hands out again until DeleteInstance.
 */
#include "plugins/profile_format/KVD_ja.h"

#include "plugin_api/PluginExports.h"
#include "plugins/profile_format/ProfilePlugin.h"

#include <new>

namespace {

CKVD_jaApp theApp;
CProfilePlugin* g_pInstance = nullptr;

}  // namespace

CKVD_jaApp& GetKvdApp()
{
    return theApp;
}

TALLISKER_PLUGIN_EXPORT QString GetProfilePluginCategory()
{
    return QString::fromLatin1(PLUGIN_CATEGORY_PROFILE);
}

TALLISKER_PLUGIN_EXPORT void* GetInstance()
{
    if (!g_pInstance)
        g_pInstance = new (std::nothrow) CProfilePlugin;
    // Converted to the interface first, because a void pointer can only be cast back to the exact
    // type it was made from.
    return g_pInstance ? static_cast<void*>(static_cast<IProfilePlugin*>(g_pInstance)) : nullptr;
}

TALLISKER_PLUGIN_EXPORT void DeleteInstance()
{
    delete g_pInstance;
    // Without the reset the next GetInstance would return the deleted object.
    g_pInstance = nullptr;
}

TALLISKER_PLUGIN_INTERFACE_VERSION_EXPORT

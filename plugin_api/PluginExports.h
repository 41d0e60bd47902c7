#pragma once
// The four functions every plug-in library exports. The loader binds them
// through its ordinal table (1 to 4); both sides use these declarations.

#include "plugin_api/PluginInterfaceVersion.h"

#include <QString>

#define TALLISKER_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

inline constexpr const char* PLUGIN_CATEGORY_PROFILE = "ProfilePlugin";
inline constexpr const char* PLUGIN_CATEGORY_DEVICE_MODEL = "DeviceModelPlugin";

// Ordinal 1: the category, a new string each call.
using PFN_GetProfilePluginCategory = QString (*)();
// Ordinal 2: the library's single service object, converted to its
// interface pointer (IProfilePlugin* or
// IDeviceModelPlugin*), null when it cannot be made.
using PFN_GetInstance = void* (*)();
// Ordinal 3: destroys the single service object, if any.
using PFN_DeleteInstance = void (*)();
// Ordinal 4: the PLUGIN_INTERFACE_VERSION the library was built with.
using PFN_GetPluginInterfaceVersion = int (*)();

// The four as a plug-in defines them: C linkage for their unmangled names,
// yet only C++ ever calls them, so a QString result is part of the
// contract. Clang warns of a C++ result at a function's first declaration
// only: silenced for the three of a C++ result, the warning stays on for every other.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
TALLISKER_PLUGIN_EXPORT QString GetProfilePluginCategory();
TALLISKER_PLUGIN_EXPORT void* GetInstance();
TALLISKER_PLUGIN_EXPORT void DeleteInstance();
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
TALLISKER_PLUGIN_EXPORT int GetPluginInterfaceVersion();

// Defines ordinal 4 with the version this header states; every plug-in
// library states it once.
#define TALLISKER_PLUGIN_INTERFACE_VERSION_EXPORT                              \
    TALLISKER_PLUGIN_EXPORT int GetPluginInterfaceVersion()                    \
    {                                                                          \
        return PLUGIN_INTERFACE_VERSION;                                       \
    }

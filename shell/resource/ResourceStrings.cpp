// The program's string table. Ids are fixed; the texts are ours.
#include "platform/ResourceModule.h"
#include "plugin_api/PluginExports.h"

namespace {

const ST_STRING_ROW kRows[] = {
    // Plug-in manager and profile types.
    {109, ", "},
    {10003, "No profile-format plug-in or no device-model plug-in was found in the plug-in folders."},
    {10004, "No profile type can be formed from the plug-ins found.%nProfile-format plug-ins:%n%1!s!Device-model plug-ins:%n%2!s!"},
    // Device models in the order the system-setting dialog lists them.
    {62081, "Vortan IE Field Network"},
    {62082, "Vortan IE TSN (Base/Base extension integrated_Base section)"},
    {62083, "Vortan IE TSN (extension)"},
    // Settings file below the program folder, and its XML declaration.
    {62001, "/Config/SystemSetting.xml"},
    {62015, "xml"},
    {62016, "version='1.0' encoding='utf-8'"},
    // Template profile file of the new-profile dialogs.
    {62017, "/Temp"},
    {62018, "/NewTemp.kvdj"},
    // Label of the device-information replacement parts.
    {62068, "DeviceInfoReplace"},
};

}  // namespace

TALLISKER_PLUGIN_EXPORT const ST_STRING_ROW* TalliskerResourceStrings(size_t* pCount)
{
    *pCount = sizeof(kRows) / sizeof(kRows[0]);
    return kRows;
}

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
    // The check: a communication-interface type no device-model plug-in serves.
    {62078, "**Error** %1!s! section, %2!s! part, [No.%3!d!, %4!s! item]: No device-model plug-in of the profile type supports this communication interface type."},
    // Settings file below the program folder, and its XML declaration.
    {62001, "/Config/SystemSetting.xml"},
    {62015, "xml"},
    {62016, "version='1.0' encoding='utf-8'"},
    // Template profile file of the new-profile dialogs.
    {62017, "/Temp"},
    {62018, "/NewTemp.kvdj"},
    // Label of the device-information replacement parts.
    {62068, "DeviceInfoReplace"},
    // The proposed profile file name: member labels, separator and brackets.
    {62072, "VendorCode"},
    {62028, "VendorName"},
    {62029, "DeviceModel"},
    {62030, "DeviceConfigurationID"},
    {62031, "_"},
    {62032, "DisplayVersionValue"},
    {62033, "("},
    {62034, ")"},
    {62035, "Version"},
    {62036, "Language"},
    // What the archive build reports for a profile file it cannot use.
    {400, "The device information of the profile file is missing, or its VendorCode is not a number."},
    {403, "No file name can be proposed for the profile file: a member of its device or file information is missing."},
    // Import of a device description; %1, %2, %3 as the translator gives them.
    {40101, "The file %1 lacks a mandatory %2 item: %3."},
    {40102, "The %1 description was converted with problems (%2). The new profile holds what could be converted."},
    {40103, "The device description could not be read, or no new profile could be made from it."},
    {40105, "The %1 file %2 holds a syntax error in the statement beginning at line %3."},
    {40106, "The %1 file %2 holds a quoted text without its closing quote in the statement beginning at line %3."},
};

}  // namespace

TALLISKER_PLUGIN_EXPORT const ST_STRING_ROW* TalliskerResourceStrings(size_t* pCount)
{
    *pCount = sizeof(kRows) / sizeof(kRows[0]);
    return kRows;
}

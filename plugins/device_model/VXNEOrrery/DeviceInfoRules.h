#pragma once
// Label checks of a DEVICE_INFO part: the device identity, the extension
// interface offered to extension modules and the dedicated engineering tool.
// Each is true when it added no message.

#include "model/ProfileModel.h"

class CDeviceModelPlugin;

bool CheckDeviceTypeLabels(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart);
bool CheckExtensionLabels(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart);
bool CheckExtensionDataTypes(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart);
bool CheckExtensionMax(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart);
bool CheckDedicatedToolLabels(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart);
bool CheckDedicatedToolArguments(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart);

#pragma once
// Section rules that keep the refreshed members of one COMM_IF section
// consistent: labels unique across the refresh parts of a direction, no mix
// of refreshed and other members in a part, and link devices of the right
// kind that no two members share.

#include "model/ProfileModel.h"

class CDeviceModelPlugin;

void CheckRefreshLabels(CDeviceModelPlugin& plugin);
void CheckRefreshMix(CDeviceModelPlugin& plugin);
void CheckRefreshDevices(CDeviceModelPlugin& plugin);

// The device kinds and numbers the ASSIGN items of the part's members
// occupy, against the used-device maps of the section; partType is
// COMM_IF_INPUT or COMM_IF_OUTPUT. False when a message was added.
bool CheckRefreshDeviceAddresses(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart, quint32 partType);

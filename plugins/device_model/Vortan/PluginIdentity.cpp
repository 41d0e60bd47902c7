// Who the plug-in says it is, the predefined members of a new
// communication-interface information part, and the library's exports.

#include "plugins/device_model/Vortan/DeviceModelPlugin.h"
#include "plugins/device_model/Vortan/PluginStringTable.h"

#include <iterator>

namespace {

const ST_COMM_IF_ELEMENT kCommIfElements[] = {
    {"CommIFTypeID", 10039, IDS_CATEGORY_COMMON, 10042, "STRING(32)"},
    {"Version", 10040, IDS_CATEGORY_COMMON, 10043, "STRING(4)"},
    {"ReadVersionType", 10041, IDS_CATEGORY_COMMON, 10044, "STRING(128)"},
    {"StationType", 10024, IDS_CATEGORY_VORTAN, 10034, "UINT16"},
    {"IOType", 10025, IDS_CATEGORY_VORTAN, 10026, "UINT16"},
    {"DevModel", 10027, IDS_CATEGORY_VORTAN, 10028, "STRING(48)"},
    {"VortanVer", 10029, IDS_CATEGORY_VORTAN, 10030, "STRING(7)"},
    // The name lacks the label's final "s".
    {"NumOccupiedStations", 10031, IDS_CATEGORY_VORTAN, 10035, "UINT16"},
};
static_assert(std::size(kCommIfElements) == 8);

const ST_DEVICE_MODEL_IDENTITY kIdentity = {
    .nVersion = 0x20000,   // 2.0
    .name = "Vortan",
    .nVersion2 = 0x20000,  // stored by the program only
    .nKind = 3,
    .fixedDisplayName = "Vortan",
    .targetProfileName = "KVD+[2.0]",
    .targetProfileVersion = 0x20000,
    .servedCommIf = "Vortan",
    .commIfElements = kCommIfElements,
};

}  // namespace

const ST_DEVICE_MODEL_IDENTITY& GetPluginIdentity()
{
    return kIdentity;
}

TALLISKER_DEVICE_MODEL_EXPORTS(CDeviceModelPlugin)

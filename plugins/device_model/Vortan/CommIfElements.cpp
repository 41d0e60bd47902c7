// The predefined members of a new communication-interface information part.

#include "plugins/device_model/Vortan/DeviceModelPlugin.h"

#include "plugins/device_model/Vortan/PluginStringTable.h"
#include "plugins/device_model/common/CommIfElementRows.h"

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

// The communication-interface type this plug-in serves; the only data value.
constexpr const char* COMM_IF_TYPE_VALUE = "Vortan";

}  // namespace

void CDeviceModelPlugin::GetCommIfElements(CElemInfoArray* pRows)
{
    CModuleStateGuard guard(GetPluginStringTable());
    if (!pRows)
        return;
    *pRows = MakeCommIfElementRows(kCommIfElements, COMM_IF_TYPE_VALUE);
}

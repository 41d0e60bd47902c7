// Who the plug-in says it is, the predefined members of a new
// communication-interface information part, and the library's exports.

#include "plugins/device_model/VXNEOrrery_EX_5.0/DeviceModelPlugin.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/PluginStringTable.h"

#include <iterator>

namespace {

// The rows differ at two places: Version carries an empty type text, and EXTNumOccupiedModule
// alone gives a sixth value, "1", which the other rows leave at the field's default. The numbers
// beside the names are string-table ids, so a new row needs ids of its own.
const ST_COMM_IF_ELEMENT kCommIfElements[] = {
    {"Version", 10032, IDS_CATEGORY_COMMON, 10033, ""},
    {"CommIFTypeID", 10030, IDS_CATEGORY_COMMON, 10031, "STRING(32)"},
    {"EXTExtensionModulePriority", 10036, IDS_CATEGORY_EXTYPE, 10037, "INT8"},
    {"EXTExtensionModuleType", 10038, IDS_CATEGORY_EXTYPE, 10039, "STRING(32)"},
    {"EXTBuiltInType", 10079, IDS_CATEGORY_EXTYPE, 10080, "BOOL"},
    {"EXTBasicModuleCommIFTypeID", 10040, IDS_CATEGORY_EXTYPE, 10041, "STRING(32)"},
    {"EXTNumOccupiedModule", 10042, IDS_CATEGORY_EXTYPE, 10043, "UINT16", "1"},
    {"ModelCode", 10044, IDS_CATEGORY_EXTYPE, 10045, "UINT32"},
    {"AutoSettingHeaderType", 10081, IDS_CATEGORY_EXTYPE, 10082, "BYTE"},
    {"AutoSettingType", 10083, IDS_CATEGORY_EXTYPE, 10084, "WORD"},
    {"CanProfileNum", 10052, IDS_CATEGORY_EXTYPE, 10053, "STRING(32)"},
    {"ObjectDictionaryFileName", 10054, IDS_CATEGORY_EXTYPE, 10055, "STRING(52)"},
    {"S_W_DefaultSize", 10056, IDS_CATEGORY_EXTYPE, 10057, "UINT16"},
    {"R_W_DefaultSize", 10058, IDS_CATEGORY_EXTYPE, 10059, "UINT16"},
    {"S_W_MaxSize", 10060, IDS_CATEGORY_EXTYPE, 10061, "UINT16"},
    {"R_W_MaxSize", 10062, IDS_CATEGORY_EXTYPE, 10063, "UINT16"},
    {"S_W_MinSize", 10064, IDS_CATEGORY_EXTYPE, 10065, "UINT16"},
    {"R_W_MinSize", 10066, IDS_CATEGORY_EXTYPE, 10067, "UINT16"},
    // The first PDO configuration group; its labels carry the number 1.
    {"PDOConfigIndex1", 10068, IDS_CATEGORY_EXTYPE, 10069, "WORD"},
    {"PDOConfigPDOType1", 10070, IDS_CATEGORY_EXTYPE, 10071, "BYTE"},
    {"PDOConfigPossibleMapping1", 10072, IDS_CATEGORY_EXTYPE, 10073, "WORD[1]"},
};
// Adding or dropping a row stops the build until this count is changed with it.
static_assert(std::size(kCommIfElements) == 21);

// Versions hold the major number in the upper 16 bits and the minor in the lower: 0x40003 is 4 and
// 3, which must agree with the "[4.3]" in the target's name. Designated initializers have to
// follow the field order of the struct.
const ST_DEVICE_MODEL_IDENTITY kIdentity = {
    .nVersion = 0x50001,   // 5.1
    .name = "VXNEORRERYEx",
    .nVersion2 = 0x50001,  // stored by the program only
    .nKind = 19,
    .displayNameId = IDS_DISPLAY_NAME,
    .targetProfileName = "KVD+[4.3]",
    .targetProfileVersion = 0x40003,
    .commIfElements = kCommIfElements,
};

}  // namespace

// Hands out the one static object, so the reference stays valid after the call and every caller
// sees the same data.
const ST_DEVICE_MODEL_IDENTITY& GetPluginIdentity()
{
    return kIdentity;
}

TALLISKER_DEVICE_MODEL_EXPORTS(CDeviceModelPlugin)

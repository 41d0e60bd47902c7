// Who the plug-in says it is, the predefined members of a new
// communication-interface information part, and the library's exports.

#include "plugins/device_model/VortanIEField/DeviceModelPlugin.h"
#include "plugins/device_model/VortanIEField/PluginStringTable.h"

#include <iterator>

namespace {

// These are the members the rules of this plug-in read.
const ST_COMM_IF_ELEMENT kCommIfElements[] = {
    {"CommIFTypeID", 10078, IDS_CATEGORY_COMMON, 10090, "STRING(32)"},
    {"Version", 10082, IDS_CATEGORY_COMMON, 10094, ""},
    {"ReadVersionType", 10083, IDS_CATEGORY_COMMON, 10095, "STRING(128)"},
    {"nodeType", 10038, IDS_CATEGORY_IE_FIELD, 10065, "BYTE"},
    {"IOType", 10039, IDS_CATEGORY_IE_FIELD, 10040, "UINT16"},
    {"ModelCode", 10041, IDS_CATEGORY_IE_FIELD, 10054, "UINT32"},
    {"DevModel", 10042, IDS_CATEGORY_IE_FIELD, 10043, "STRING(48)"},
    {"RYSize", 10044, IDS_CATEGORY_IE_FIELD, 10055, "UINT16"},
    {"RWwSize", 10045, IDS_CATEGORY_IE_FIELD, 10056, "UINT16"},
    {"RXSize", 10046, IDS_CATEGORY_IE_FIELD, 10057, "UINT16"},
    {"RWrSize", 10047, IDS_CATEGORY_IE_FIELD, 10058, "UINT16"},
    {"Ports", 10048, IDS_CATEGORY_IE_FIELD, 10059, "UINT8"},
    {"protocolVersion", 10049, IDS_CATEGORY_IE_FIELD, 10060, "STRING(32)"},
    {"NodeNumberSettingFlg", 10050, IDS_CATEGORY_IE_FIELD, 10061, "BOOL"},
    {"TransientReceptionFlg", 10051, IDS_CATEGORY_IE_FIELD, 10062, "BOOL"},
    {"QORDReceptionFlg", 10052, IDS_CATEGORY_IE_FIELD, 10063, "BOOL"},
};
// Stops the build when a row is added or dropped without this number being changed too. The
// numbers in the rows are also row numbers of the plug-in's string table: RYSize carries 10044 and
// 10055, found there as "RYSize" and "RY size", so both places must be renumbered together.
static_assert(std::size(kCommIfElements) == 16);

// Versions keep the major number in the upper 16 bits and the minor one in the lower, so 0x20001
// reads as 2.1. The designated initializers must stay in the order in which the structure declares
// its fields.
const ST_DEVICE_MODEL_IDENTITY kIdentity = {
    .nVersion = 0x20001,   // 2.1
    .name = "VortanIEField[2.0]",
    .nVersion2 = 0x20000,  // 2.0, stored by the program only
    .nKind = 5,
    .displayNameId = IDS_DISPLAY_NAME,
    .targetProfileName = "KVD+[2.0]",
    .targetProfileVersion = 0x20000,
    .servedCommIf = "VortanIEField",
    .commIfElements = kCommIfElements,
};

}  // namespace

// Hands out the one constant object with static storage, so callers must not free it.
const ST_DEVICE_MODEL_IDENTITY& GetPluginIdentity()
{
    return kIdentity;
}

// Stands outside the unnamed namespace, because names declared in there have internal linkage and
// could not be exported.
TALLISKER_DEVICE_MODEL_EXPORTS(CDeviceModelPlugin)

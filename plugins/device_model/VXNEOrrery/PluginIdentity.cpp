// Who the plug-in says it is, the predefined members of a new
// communication-interface information part, and the library's exports.

#include "plugins/device_model/VXNEOrrery/DeviceModelPlugin.h"
#include "plugins/device_model/VXNEOrrery/PluginStringTable.h"

#include <iterator>

namespace {

// Each row holds a label, a string id, the string id of its category, a second string id and the
// data type as text. The two bare ids follow no fixed distance, so one can't be computed from the
// other: CommIFTypeID pairs 10078 with 10090, StationMode 10149 with 10101. Labels are also looked
// up by their exact spelling elsewhere; CheckAutoSettingType, for one, searches for
// "AutoSettingType", so a label renamed here alone would no longer be found in a new part. The PDO
// rows are given for number 1 only, though the label form allows other whole numbers.
const ST_COMM_IF_ELEMENT kCommIfElements[] = {
    {"CommIFTypeID", 10078, IDS_CATEGORY_COMMON, 10090, "STRING(32)"},
    {"Version", 10082, IDS_CATEGORY_COMMON, 10094, "UINT16"},
    {"StationMode", 10149, IDS_CATEGORY_TSN, 10101, "WORD"},
    {"StationModeName", 10150, IDS_CATEGORY_TSN, 10102, "STRING_U(32)"},
    {"LocalFunction", 10151, IDS_CATEGORY_TSN, 10103, "BOOL"},
    {"AutoSettingHeaderType", 10259, IDS_CATEGORY_TSN, 10260, "BYTE"},
    {"AutoSettingType", 10153, IDS_CATEGORY_TSN, 10105, "WORD"},
    {"ModelCode", 10154, IDS_CATEGORY_TSN, 10106, "UINT32"},
    {"ModelCodeEx", 10155, IDS_CATEGORY_TSN, 10107, "UINT16"},
    {"DevModel", 10156, IDS_CATEGORY_TSN, 10108, "STRING(48)"},
    {"CanProfileNum", 10158, IDS_CATEGORY_TSN, 10110, "STRING(32)"},
    {"ObjectDictionaryFileName", 10159, IDS_CATEGORY_TSN, 10111, "STRING(52)"},
    {"CommunicationCycleMinTime_ns", 10262, IDS_CATEGORY_TSN, 10263, "UINT32"},
    {"CommunicationCycleMinTime_s", 10264, IDS_CATEGORY_TSN, 10265, "UINT16"},
    {"IEEE802_1ASFunction", 10252, IDS_CATEGORY_TSN, 10253, "BOOL"},
    {"ReceiveFunction100M", 10162, IDS_CATEGORY_TSN, 10114, "BOOL"},
    {"RelayFunction100M", 10163, IDS_CATEGORY_TSN, 10115, "BOOL"},
    {"ReceiveFunction1G", 10164, IDS_CATEGORY_TSN, 10116, "BOOL"},
    {"RelayFunction1G", 10165, IDS_CATEGORY_TSN, 10117, "BOOL"},
    {"MultiCastFunction", 10166, IDS_CATEGORY_TSN, 10118, "BOOL"},
    {"CertificationClass", 10167, IDS_CATEGORY_TSN, 10119, "STRING_U(2)"},
    {"SupportFlg_IPAddressSet", 10275, IDS_CATEGORY_TSN, 10274, "BOOL"},
    {"SupportFlg_NodeIndication", 10277, IDS_CATEGORY_TSN, 10276, "BOOL"},
    {"S_B_DefaultSize", 10170, IDS_CATEGORY_TSN, 10122, "UINT32"},
    {"S_W_DefaultSize", 10171, IDS_CATEGORY_TSN, 10123, "UINT16"},
    {"R_B_DefaultSize", 10172, IDS_CATEGORY_TSN, 10124, "UINT32"},
    {"R_W_DefaultSize", 10173, IDS_CATEGORY_TSN, 10125, "UINT16"},
    {"L_B_DefaultSize", 10174, IDS_CATEGORY_TSN, 10126, "UINT32"},
    {"L_W_DefaultSize", 10175, IDS_CATEGORY_TSN, 10127, "UINT16"},
    {"S_B_MaxSize", 10176, IDS_CATEGORY_TSN, 10128, "UINT32"},
    {"S_W_MaxSize", 10177, IDS_CATEGORY_TSN, 10129, "UINT16"},
    {"R_B_MaxSize", 10178, IDS_CATEGORY_TSN, 10130, "UINT32"},
    {"R_W_MaxSize", 10179, IDS_CATEGORY_TSN, 10131, "UINT16"},
    {"L_B_MaxSize", 10180, IDS_CATEGORY_TSN, 10132, "UINT32"},
    {"L_W_MaxSize", 10181, IDS_CATEGORY_TSN, 10133, "UINT16"},
    {"S_B_MinSize", 10182, IDS_CATEGORY_TSN, 10134, "UINT32"},
    {"S_W_MinSize", 10183, IDS_CATEGORY_TSN, 10135, "UINT16"},
    {"R_B_MinSize", 10184, IDS_CATEGORY_TSN, 10136, "UINT32"},
    {"R_W_MinSize", 10185, IDS_CATEGORY_TSN, 10137, "UINT16"},
    {"L_B_MinSize", 10186, IDS_CATEGORY_TSN, 10138, "UINT32"},
    {"L_W_MinSize", 10187, IDS_CATEGORY_TSN, 10139, "UINT16"},
    {"S_B_Address", 10188, IDS_CATEGORY_TSN, 10140, "DWORD"},
    {"S_W_Address", 10190, IDS_CATEGORY_TSN, 10141, "DWORD"},
    {"R_B_Address", 10207, IDS_CATEGORY_TSN, 10208, "DWORD"},
    {"R_W_Address", 10209, IDS_CATEGORY_TSN, 10211, "DWORD"},
    {"StsW_Address", 10212, IDS_CATEGORY_TSN, 10213, "DWORD"},
    {"PDOConfigIndex1", 10192, IDS_CATEGORY_TSN, 10144, "WORD"},
    {"PDOConfigPDOType1", 10193, IDS_CATEGORY_TSN, 10145, "BYTE"},
    {"PDOConfigMemoryAddress1", 10194, IDS_CATEGORY_TSN, 10146, "DWORD"},
    {"PDOConfigPossibleMapping1", 10195, IDS_CATEGORY_TSN, 10147, "WORD[]"},
    {"S_General_Address", 10214, IDS_CATEGORY_TSN, 10215, "DWORD"},
    {"R_General_Address", 10216, IDS_CATEGORY_TSN, 10217, "DWORD"},
    {"SafetyProtocolVersion", 10218, IDS_CATEGORY_TSN_SAFETY, 10219, "BYTE"},
    {"SafetyNodeType", 10220, IDS_CATEGORY_TSN_SAFETY, 10221, "BYTE"},
    {"SupportSafetyCommService", 10222, IDS_CATEGORY_TSN_SAFETY, 10223, "DWORD"},
    {"SupportSafetyInvokeFunc", 10224, IDS_CATEGORY_TSN_SAFETY, 10225, "DWORD"},
    {"S_Safe_DefaultSize", 10226, IDS_CATEGORY_TSN_SAFETY, 10227, "UINT32"},
    {"S_Safe_MaxSize", 10228, IDS_CATEGORY_TSN_SAFETY, 10229, "UINT32"},
    {"S_Safe_MinSize", 10230, IDS_CATEGORY_TSN_SAFETY, 10231, "UINT32"},
    {"S_Safe_Address", 10232, IDS_CATEGORY_TSN_SAFETY, 10233, "DWORD"},
    {"R_Safe_DefaultSize", 10234, IDS_CATEGORY_TSN_SAFETY, 10235, "UINT32"},
    {"R_Safe_MaxSize", 10236, IDS_CATEGORY_TSN_SAFETY, 10237, "UINT32"},
    {"R_Safe_MinSize", 10238, IDS_CATEGORY_TSN_SAFETY, 10239, "UINT32"},
    {"R_Safe_Address", 10240, IDS_CATEGORY_TSN_SAFETY, 10241, "DWORD"},
    {"EXT1_RPDOConfigMemoryAddress", 10254, IDS_CATEGORY_EXTENSION, 10255, "DWORD"},
    {"EXT1_TPDOConfigMemoryAddress", 10256, IDS_CATEGORY_EXTENSION, 10257, "DWORD"},
};
// Fixes the number of rows: 2 common, 50 TSN, 12 safety and 2 extension rows make 66. Adding or
// dropping a row stops the build until this number is changed as well, which catches a row lost by
// accident.
static_assert(std::size(kCommIfElements) == 66);

const ST_DEVICE_MODEL_IDENTITY kIdentity = {
    .nVersion = 0x10006,   // 1.6
    .name = "VXNEORRERY",
    .nVersion2 = 0x10000,  // 1.0, stored by the program only
    .nKind = 16,
    .displayNameId = IDS_DISPLAY_NAME,
    .targetProfileName = "KVD+[4.3]",
    .targetProfileVersion = 0x40003,
    .servedCommIf = "VortanIETSN",
    .commIfElements = kCommIfElements,
};

}  // namespace

// Hands out a reference to the one constant object of this file. The caller owns nothing and must
// not use the reference once the library has been unloaded.
const ST_DEVICE_MODEL_IDENTITY& GetPluginIdentity()
{
    return kIdentity;
}

// Stands outside the unnamed namespace, whose names have internal linkage and could not be seen
// from outside the library. It belongs in one source file of the library only.
TALLISKER_DEVICE_MODEL_EXPORTS(CDeviceModelPlugin)

// The predefined members of a new communication-interface information part.

#include "plugins/device_model/VXNEOrrery/DeviceModelPlugin.h"

#include "plugins/device_model/VXNEOrrery/PluginStringTable.h"

#include <iterator>

namespace {

// One predefined member. The label and datatype go into the row unchanged as Latin-1 text, while
// the three ids are resolved through the plug-in's string table when the rows are built, so the
// table itself holds no display text.
struct ST_COMM_IF_ELEMENT {
    const char* label;
    const char* dataType;
    unsigned categoryId;
    unsigned nameId;
    unsigned commentId;
};

// Rows are made in this order, and CommIFTypeID has to stay first because GetCommIfElements puts
// the type value into the first row without looking at its label. For a label that kValueRules in
// CommIfValueRules.cpp also lists, the datatype here has to be the same text, since the check
// compares it exactly. PDOConfigPossibleMapping1 starts as WORD[], which the check refuses while
// no count stands between the brackets.
const ST_COMM_IF_ELEMENT kCommIfElements[] = {
    {"CommIFTypeID", "STRING(32)", IDS_CATEGORY_COMMON, 10078, 10090},
    {"Version", "UINT16", IDS_CATEGORY_COMMON, 10082, 10094},
    {"StationMode", "WORD", IDS_CATEGORY_TSN, 10149, 10101},
    {"StationModeName", "STRING_U(32)", IDS_CATEGORY_TSN, 10150, 10102},
    {"LocalFunction", "BOOL", IDS_CATEGORY_TSN, 10151, 10103},
    {"AutoSettingHeaderType", "BYTE", IDS_CATEGORY_TSN, 10259, 10260},
    {"AutoSettingType", "WORD", IDS_CATEGORY_TSN, 10153, 10105},
    {"ModelCode", "UINT32", IDS_CATEGORY_TSN, 10154, 10106},
    {"ModelCodeEx", "UINT16", IDS_CATEGORY_TSN, 10155, 10107},
    {"DevModel", "STRING(48)", IDS_CATEGORY_TSN, 10156, 10108},
    {"CanProfileNum", "STRING(32)", IDS_CATEGORY_TSN, 10158, 10110},
    {"ObjectDictionaryFileName", "STRING(52)", IDS_CATEGORY_TSN, 10159, 10111},
    {"CommunicationCycleMinTime_ns", "UINT32", IDS_CATEGORY_TSN, 10262, 10263},
    {"CommunicationCycleMinTime_s", "UINT16", IDS_CATEGORY_TSN, 10264, 10265},
    {"IEEE802_1ASFunction", "BOOL", IDS_CATEGORY_TSN, 10252, 10253},
    {"ReceiveFunction100M", "BOOL", IDS_CATEGORY_TSN, 10162, 10114},
    {"RelayFunction100M", "BOOL", IDS_CATEGORY_TSN, 10163, 10115},
    {"ReceiveFunction1G", "BOOL", IDS_CATEGORY_TSN, 10164, 10116},
    {"RelayFunction1G", "BOOL", IDS_CATEGORY_TSN, 10165, 10117},
    {"MultiCastFunction", "BOOL", IDS_CATEGORY_TSN, 10166, 10118},
    {"CertificationClass", "STRING_U(2)", IDS_CATEGORY_TSN, 10167, 10119},
    {"SupportFlg_IPAddressSet", "BOOL", IDS_CATEGORY_TSN, 10275, 10274},
    {"SupportFlg_NodeIndication", "BOOL", IDS_CATEGORY_TSN, 10277, 10276},
    {"S_B_DefaultSize", "UINT32", IDS_CATEGORY_TSN, 10170, 10122},
    {"S_W_DefaultSize", "UINT16", IDS_CATEGORY_TSN, 10171, 10123},
    {"R_B_DefaultSize", "UINT32", IDS_CATEGORY_TSN, 10172, 10124},
    {"R_W_DefaultSize", "UINT16", IDS_CATEGORY_TSN, 10173, 10125},
    {"L_B_DefaultSize", "UINT32", IDS_CATEGORY_TSN, 10174, 10126},
    {"L_W_DefaultSize", "UINT16", IDS_CATEGORY_TSN, 10175, 10127},
    {"S_B_MaxSize", "UINT32", IDS_CATEGORY_TSN, 10176, 10128},
    {"S_W_MaxSize", "UINT16", IDS_CATEGORY_TSN, 10177, 10129},
    {"R_B_MaxSize", "UINT32", IDS_CATEGORY_TSN, 10178, 10130},
    {"R_W_MaxSize", "UINT16", IDS_CATEGORY_TSN, 10179, 10131},
    {"L_B_MaxSize", "UINT32", IDS_CATEGORY_TSN, 10180, 10132},
    {"L_W_MaxSize", "UINT16", IDS_CATEGORY_TSN, 10181, 10133},
    {"S_B_MinSize", "UINT32", IDS_CATEGORY_TSN, 10182, 10134},
    {"S_W_MinSize", "UINT16", IDS_CATEGORY_TSN, 10183, 10135},
    {"R_B_MinSize", "UINT32", IDS_CATEGORY_TSN, 10184, 10136},
    {"R_W_MinSize", "UINT16", IDS_CATEGORY_TSN, 10185, 10137},
    {"L_B_MinSize", "UINT32", IDS_CATEGORY_TSN, 10186, 10138},
    {"L_W_MinSize", "UINT16", IDS_CATEGORY_TSN, 10187, 10139},
    {"S_B_Address", "DWORD", IDS_CATEGORY_TSN, 10188, 10140},
    {"S_W_Address", "DWORD", IDS_CATEGORY_TSN, 10190, 10141},
    {"R_B_Address", "DWORD", IDS_CATEGORY_TSN, 10207, 10208},
    {"R_W_Address", "DWORD", IDS_CATEGORY_TSN, 10209, 10211},
    {"StsW_Address", "DWORD", IDS_CATEGORY_TSN, 10212, 10213},
    {"PDOConfigIndex1", "WORD", IDS_CATEGORY_TSN, 10192, 10144},
    {"PDOConfigPDOType1", "BYTE", IDS_CATEGORY_TSN, 10193, 10145},
    {"PDOConfigMemoryAddress1", "DWORD", IDS_CATEGORY_TSN, 10194, 10146},
    {"PDOConfigPossibleMapping1", "WORD[]", IDS_CATEGORY_TSN, 10195, 10147},
    {"S_General_Address", "DWORD", IDS_CATEGORY_TSN, 10214, 10215},
    {"R_General_Address", "DWORD", IDS_CATEGORY_TSN, 10216, 10217},
    {"SafetyProtocolVersion", "BYTE", IDS_CATEGORY_TSN_SAFETY, 10218, 10219},
    {"SafetyNodeType", "BYTE", IDS_CATEGORY_TSN_SAFETY, 10220, 10221},
    {"SupportSafetyCommService", "DWORD", IDS_CATEGORY_TSN_SAFETY, 10222, 10223},
    {"SupportSafetyInvokeFunc", "DWORD", IDS_CATEGORY_TSN_SAFETY, 10224, 10225},
    {"S_Safe_DefaultSize", "UINT32", IDS_CATEGORY_TSN_SAFETY, 10226, 10227},
    {"S_Safe_MaxSize", "UINT32", IDS_CATEGORY_TSN_SAFETY, 10228, 10229},
    {"S_Safe_MinSize", "UINT32", IDS_CATEGORY_TSN_SAFETY, 10230, 10231},
    {"S_Safe_Address", "DWORD", IDS_CATEGORY_TSN_SAFETY, 10232, 10233},
    {"R_Safe_DefaultSize", "UINT32", IDS_CATEGORY_TSN_SAFETY, 10234, 10235},
    {"R_Safe_MaxSize", "UINT32", IDS_CATEGORY_TSN_SAFETY, 10236, 10237},
    {"R_Safe_MinSize", "UINT32", IDS_CATEGORY_TSN_SAFETY, 10238, 10239},
    {"R_Safe_Address", "DWORD", IDS_CATEGORY_TSN_SAFETY, 10240, 10241},
    {"EXT1_RPDOConfigMemoryAddress", "DWORD", IDS_CATEGORY_EXTENSION, 10254, 10255},
    {"EXT1_TPDOConfigMemoryAddress", "DWORD", IDS_CATEGORY_EXTENSION, 10256, 10257},
};
// Adding or removing an entry stops the build until this count is changed with it. It also proves
// that the table is not empty, which the first() call in GetCommIfElements relies on. A changed
// order goes unnoticed here.
static_assert(std::size(kCommIfElements) == 66);

// The communication-interface type this plug-in serves; the only data value.
constexpr const char* COMM_IF_TYPE_VALUE = "VortanIETSN";

}  // namespace

// Builds one row per table entry and hands the whole array over at the end, so the caller's array
// is replaced, not extended. With a null pRows nothing is built. The CommIFTypeID entry, for
// example, becomes a row with that label, string 10078 as LABEL2, string 10090 as NAME, STRING(32)
// as datatype and VortanIETSN as its data.
void CDeviceModelPlugin::GetCommIfElements(CElemInfoArray* pRows)
{
    // Has to stand before the first LoadStringOrEmpty call and lives until the function returns,
    // so each string of the loop is loaded while the guard is in place.
    CModuleStateGuard guard(GetPluginStringTable());
    if (!pRows)
        return;
    // Filled apart from *pRows, so the caller's array stays as it was until the final move.
    CElemInfoArray rows;
    rows.reserve(qsizetype(std::size(kCommIfElements)));
    for (const ST_COMM_IF_ELEMENT& element : kCommIfElements) {
        // A fresh row for each entry, so no text carries over from the one before.
        _ST_CT_ELEM_INFO row;
        row.strLabel = QString::fromLatin1(element.label);
        // The element's name goes into its LABEL2, its comment into its NAME.
        row.strLabel2 = LoadStringOrEmpty(element.nameId);
        row.strCategory = LoadStringOrEmpty(element.categoryId);
        row.strName = LoadStringOrEmpty(element.commentId);
        row.strDatatype = QString::fromLatin1(element.dataType);
        rows.append(row);
    }
    // The loop gives no row any data. This one value belongs to the CommIFTypeID row, which is
    // found by its place at the front.
    rows.first().vecData.push_back(QString::fromLatin1(COMM_IF_TYPE_VALUE));
    *pRows = std::move(rows);
}

// The predefined members of a new communication-interface information part
// of an extension module.

#include "plugins/device_model/VXNEOrrery_EX_5.0/DeviceModelPlugin.h"

#include "plugins/device_model/VXNEOrrery_EX_5.0/PluginStringTable.h"

#include <iterator>

namespace {

struct ST_COMM_IF_ELEMENT {
    // Stored without the number for the last three entries; GetCommIfElements appends it.
    const char* label;  // for the first PDO configuration group, the prefix the number 1 follows
    unsigned nameId;
    unsigned categoryId;
    unsigned commentId;
    // An empty string gives the row an empty data type, as for Version.
    const char* dataType;
    // Null leaves the row's value list empty, whereas an empty string would add one empty value to
    // it.
    const char* data;  // the one predefined value, or null
};

// The order here is the order of the rows handed out, and the PDO entries have to stay together at
// the end because they are recognised by index alone.
const ST_COMM_IF_ELEMENT kCommIfElements[] = {
    {"Version", 10032, IDS_CATEGORY_COMMON, 10033, "", nullptr},
    {"CommIFTypeID", 10030, IDS_CATEGORY_COMMON, 10031, "STRING(32)", nullptr},
    {"EXTExtensionModulePriority", 10036, IDS_CATEGORY_EXTYPE, 10037, "INT8", nullptr},
    {"EXTExtensionModuleType", 10038, IDS_CATEGORY_EXTYPE, 10039, "STRING(32)", nullptr},
    {"EXTBuiltInType", 10079, IDS_CATEGORY_EXTYPE, 10080, "BOOL", nullptr},
    {"EXTBasicModuleCommIFTypeID", 10040, IDS_CATEGORY_EXTYPE, 10041, "STRING(32)", nullptr},
    {"EXTNumOccupiedModule", 10042, IDS_CATEGORY_EXTYPE, 10043, "UINT16", "1"},
    {"ModelCode", 10044, IDS_CATEGORY_EXTYPE, 10045, "UINT32", nullptr},
    {"AutoSettingHeaderType", 10081, IDS_CATEGORY_EXTYPE, 10082, "BYTE", nullptr},
    {"AutoSettingType", 10083, IDS_CATEGORY_EXTYPE, 10084, "WORD", nullptr},
    {"CanProfileNum", 10052, IDS_CATEGORY_EXTYPE, 10053, "STRING(32)", nullptr},
    {"ObjectDictionaryFileName", 10054, IDS_CATEGORY_EXTYPE, 10055, "STRING(52)", nullptr},
    {"S_W_DefaultSize", 10056, IDS_CATEGORY_EXTYPE, 10057, "UINT16", nullptr},
    {"R_W_DefaultSize", 10058, IDS_CATEGORY_EXTYPE, 10059, "UINT16", nullptr},
    {"S_W_MaxSize", 10060, IDS_CATEGORY_EXTYPE, 10061, "UINT16", nullptr},
    {"R_W_MaxSize", 10062, IDS_CATEGORY_EXTYPE, 10063, "UINT16", nullptr},
    {"S_W_MinSize", 10064, IDS_CATEGORY_EXTYPE, 10065, "UINT16", nullptr},
    {"R_W_MinSize", 10066, IDS_CATEGORY_EXTYPE, 10067, "UINT16", nullptr},
    {"PDOConfigIndex", 10068, IDS_CATEGORY_EXTYPE, 10069, "WORD", nullptr},
    {"PDOConfigPDOType", 10070, IDS_CATEGORY_EXTYPE, 10071, "BYTE", nullptr},
    {"PDOConfigPossibleMapping", 10072, IDS_CATEGORY_EXTYPE, 10073, "WORD[1]", nullptr},
};
// Stops the build when an entry is added or removed, as a reminder that the index below depends on
// the table's layout. It does not notice entries that merely change places.
static_assert(std::size(kCommIfElements) == 21);
// Index of the first entry that gets a number: 18, 19 and 20 are the three PDO entries of the 21.
constexpr int FIRST_PDO_ROW = 18;

}  // namespace

// Builds one row per table entry, loading the name, category and comment from the plug-in's string
// table. A null array is ignored, and rows already in the array are discarded.
void CDeviceModelPlugin::GetCommIfElements(CElemInfoArray* pRows)
{
    // Must stay in scope through the loop, since the strings are loaded there.
    CModuleStateGuard guard(GetPluginStringTable());
    if (!pRows)
        return;
    pRows->clear();
    for (int i = 0; i < int(std::size(kCommIfElements)); ++i) {
        const ST_COMM_IF_ELEMENT& element = kCommIfElements[i];
        _ST_CT_ELEM_INFO row;
        row.strLabel = QString::fromLatin1(element.label);
        // Index 17 keeps its label R_W_MinSize, while index 18 turns from PDOConfigIndex into
        // PDOConfigIndex1.
        if (i >= FIRST_PDO_ROW)
            row.strLabel += QLatin1Char('1');
        // The element's name goes into its LABEL2, its comment into its NAME.
        row.strLabel2 = LoadStringOrEmpty(element.nameId);
        row.strCategory = LoadStringOrEmpty(element.categoryId);
        row.strName = LoadStringOrEmpty(element.commentId);
        row.strDatatype = QString::fromLatin1(element.dataType);
        // Only EXTNumOccupiedModule has a value in the table, so its row starts with the single
        // value 1 and the others start with none.
        if (element.data)
            row.vecData.push_back(QString::fromLatin1(element.data));
        pRows->append(row);
    }
}

// The predefined members of a new communication-interface information part.

#include "plugins/device_model/Vortan/DeviceModelPlugin.h"

#include "plugins/device_model/Vortan/PluginStringTable.h"

#include <iterator>

namespace {

struct ST_COMM_IF_ELEMENT {
    const char* label;
    unsigned nameId;
    unsigned categoryId;
    unsigned commentId;
    const char* dataType;
};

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
    CElemInfoArray rows;
    rows.reserve(qsizetype(std::size(kCommIfElements)));
    for (const ST_COMM_IF_ELEMENT& element : kCommIfElements) {
        _ST_CT_ELEM_INFO row;
        row.strLabel = QString::fromLatin1(element.label);
        // The element's name goes into its LABEL2, its comment into its NAME.
        row.strLabel2 = LoadStringOrEmpty(element.nameId);
        row.strCategory = LoadStringOrEmpty(element.categoryId);
        row.strName = LoadStringOrEmpty(element.commentId);
        row.strDatatype = QString::fromLatin1(element.dataType);
        rows.append(row);
    }
    rows.first().vecData.push_back(QString::fromLatin1(COMM_IF_TYPE_VALUE));
    *pRows = std::move(rows);
}

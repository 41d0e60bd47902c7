// The fixed members of new info parts, as element templates.

#include "plugins/profile_format/KVD_ja.h"
#include "plugins/profile_format/PluginStringTable.h"
#include "plugins/profile_format/ProfilePlugin.h"

#include <QDateTime>

namespace {

// A member without data: label, category, second label, name, data type.
struct ST_TEMPLATE_ROW {
    // Goes out as it stands in the table, so it is the same text in every language.
    const char* label;
    unsigned categoryId;
    // String resource id, looked up when the row is turned into an element.
    unsigned label2Id;
    unsigned nameId;
    // An empty text here is copied like any other; a type that depends on the mode is put in after
    // the rows are appended.
    const char* datatype;
};

constexpr unsigned COMMON = IDS_CATEGORY_COMMON;
constexpr unsigned COMMON_EX = IDS_CATEGORY_COMMON_EXTYPE;
// Zero-based index into kDeviceInfoRows: VendorName is 0 and Version is 6. Inserting, removing or
// moving a row above Version means changing this number too, or another member's data type gets
// overwritten.
constexpr int DEVICE_VERSION_ROW = 6;  // its data type depends on the mode

// The order here is the order of the members in the new part.
const ST_TEMPLATE_ROW kDeviceInfoRows[] = {
    {"VendorName", COMMON, 8008, 8047, "STRING_U(64)"},
    {"VendorCode", COMMON, 8009, 8048, "WORD"},
    {"DeviceModel", COMMON, 8010, 8049, "STRING(48)"},
    {"ProductID", COMMON, 8011, 8050, "STRING(256)"},
    {"DeviceTypeID", COMMON, 8012, 8051, "WORD"},
    {"DeviceTypeDetail", COMMON, 8013, 8052, "STRING_U(256)"},
    {"Version", COMMON, 8014, 8053, ""},
    {"VersionDisplayFlg", COMMON, 8015, 8054, "BOOL"},
    {"VersionPolicyType", COMMON, 8016, 8055, "UINT16"},
    {"DisplayVersionValue", COMMON, 8017, 8056, "STRING(32)"},
    {"VersionComment", COMMON, 8018, 8057, "STRING_U(256)"},
    {"DeviceConfigurationID", COMMON, 8090, 8091, "STRING(32)"},
    {"DeviceConfigurationComment", COMMON, 8092, 8093, "STRING_U(64)"},
    {"ReferenceURL", COMMON, 8019, 8058, "STRING_U(1024)"},
    {"URLInfo", COMMON, 8020, 8059, "STRING_U(256)"},
    {"Outline", COMMON, 8021, 8060, "STRING_U(256)"},
    {"Feature", COMMON, 8022, 8061, "STRING_U(256)"},
    {"SpecList", COMMON, 8023, 8062, "STRING_U(256)()"},
    {"PowerSupplyVoltage", COMMON, 8024, 8025, "REAL"},
    {"ConsumptionCurrent", COMMON, 8026, 8027, "REAL"},
    {"IconFileName", COMMON, 8028, 8063, "STRING(52)"},
    {"GraphicsFileName", COMMON, 8029, 8064, "STRING(52)"},
    {"Height", COMMON, 8030, 8065, "STRING_U(256)"},
    {"Width", COMMON, 8031, 8066, "STRING_U(256)"},
    {"Depth", COMMON, 8032, 8067, "STRING_U(256)"},
    {"Weight", COMMON, 8033, 8068, "STRING_U(256)"},
    {"Price", COMMON, 8034, 8069, "STRING_U(256)"},
    {"UI_ATTRIBUTE_Window1", COMMON, 8094, 8095, "STRING_U(256)"},
};

// Added behind the device rows, so the index of Version stays valid.
const ST_TEMPLATE_ROW kCyclicPduRows[] = {
    {"CyclicPDUFlg", COMMON_EX, 8109, 8110, "BOOL"},
};

// Also added behind the device rows. The table mixes two categories: the tool's own members are
// COMMON, the EXT members COMMON_EX.
const ST_TEMPLATE_ROW kDedicatedToolRows[] = {
    {"DedicatedToolFlg", COMMON, 41018, 41019, "BOOL"},
    {"DedicatedToolName", COMMON, 41020, 41021, "STRING_U(256)"},
    {"InstallRegistryKeyName", COMMON, 41022, 41023, "STRING(255)"},
    {"InstallRegistryValueName", COMMON, 41024, 41025, "STRING(255)"},
    {"ExePathRegistryKeyName", COMMON, 41026, 41027, "STRING(255)"},
    {"ExePathRegistryValueName", COMMON, 41028, 41029, "STRING(255)"},
    {"EXTExtensionIFTypeID", COMMON_EX, 8096, 8097, "STRING(32)"},
    {"EXTExtensionMax", COMMON_EX, 8098, 8099, "UINT16"},
    {"EXTBuiltInType", COMMON_EX, 8100, 8101, "BOOL"},
    {"EXTExtensionModuleType", COMMON_EX, 8102, 8103, "STRING(32)()"},
    {"EXTCyclicPDUExtensionFlg", COMMON_EX, 8107, 8108, "BOOL"},
};

const ST_TEMPLATE_ROW kBlockInfoRows[] = {
    {"VendorName", COMMON, 8079, 8080, "STRING_U(64)"},
    {"VendorCode", COMMON, 8081, 8082, "WORD"},
    {"Version", COMMON, 8083, 8084, ""},
};

const ST_TEMPLATE_ROW kCommIfInfoRows[] = {
    {"VendorName", COMMON, 8075, 8076, "STRING_U(64)"},
    {"VendorCode", COMMON, 8077, 8078, "WORD"},
};

// The fixed FILE_INFO members; their data comes with them.
struct ST_FILE_ROW {
    ST_TEMPLATE_ROW row;
    // Selects the source of the single data value, and with it which of the two fields below is
    // read.
    enum { Date, Time, Literal, StringId } eData;
    // Read only for Literal; the other kinds leave it null.
    const char* literal;
    // Read only for StringId; 0 in the rows of other kinds.
    unsigned dataId;
};

const ST_FILE_ROW kFileInfoRows[] = {
    {{"CreateDate", COMMON, 8000, 8041, "STRING(10)"}, ST_FILE_ROW::Date, nullptr, 0},
    {{"CreateTime", COMMON, 8001, 8042, "STRING(8)"}, ST_FILE_ROW::Time, nullptr, 0},
    {{"ModDate", COMMON, 8002, 8043, "STRING(10)"}, ST_FILE_ROW::Date, nullptr, 0},
    {{"ModTime", COMMON, 8003, 8044, "STRING(8)"}, ST_FILE_ROW::Time, nullptr, 0},
    {{"Language", COMMON, 8004, 8045, "STRING(12)"}, ST_FILE_ROW::StringId, nullptr, IDS_LANGUAGE_DEFAULT},
    {{"FileVersion", COMMON, 8005, 8046, "STRING(32)"}, ST_FILE_ROW::Literal, "1.0", 0},
};

// Exactly one of this row and the next closes the FILE_INFO list, depending on the mode's family.
const ST_FILE_ROW kFamilyVersionRow = {
    {"VortanFamilyProfileVersion", COMMON, 8006, 8007, "STRING(32)"}, ST_FILE_ROW::Literal, "4.0", 0};
const ST_FILE_ROW kSpecVersionRow = {
    {"ProfileSpecVersion", COMMON, 8085, 8074, "STRING(32)"}, ST_FILE_ROW::Literal, "2.2", 0};

// Builds the element with label and data type from the table and the other three texts from string
// resources. vecData is not filled here; only the file rows get a value afterwards. Each caller
// holds a CModuleStateGuard on the plug-in's string table while this runs.
_ST_CT_ELEM_INFO MakeElemInfo(const ST_TEMPLATE_ROW& row)
{
    _ST_CT_ELEM_INFO info;
    info.strLabel = QString::fromLatin1(row.label);
    info.strLabel2 = LoadResourceString(row.label2Id);
    info.strCategory = LoadResourceString(row.categoryId);
    info.strName = LoadResourceString(row.nameId);
    info.strDatatype = QString::fromLatin1(row.datatype);
    return info;
}

// Adds at the end without clearing, which lets the device list be put together from two tables.
// Callers clear the list first.
void AppendRows(CElemInfoArray& rows, std::span<const ST_TEMPLATE_ROW> table)
{
    for (const ST_TEMPLATE_ROW& row : table)
        rows.append(MakeElemInfo(row));
}

}  // namespace

// Either list may be null and is then skipped; a list that is given loses its former rows.
void CProfilePlugin::BuildNewProfileItems(CElemInfoArray* pFileInfo, CElemInfoArray* pDeviceInfo)
{
    // Has to stand before the first resource text is loaded; as a named local it lasts until the
    // method returns.
    CModuleStateGuard guard(GetPluginStringTable());
    // The mode decides three things below: the closing file row, the data type of the device's
    // Version, and the extra device rows.
    const ST_FORMAT_MODE& mode = GetFormatMode(GetKvdApp().m_nMode);

    // One reading of the clock for all rows, in fixed formats: the stamps
    // are file contents and must not follow the user's locale.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    // Zero padding keeps the length fixed: month 3 becomes 03, and a four-digit year gives
    // 4+1+2+1+2 = 10 characters, as STRING(10) declares.
    const QString dateText = QString::asprintf("%04d/%02d/%02d", date.year(), date.month(), date.day());
    // Padded likewise: 9:05:07 becomes 09:05:07, the 8 characters of STRING(8).
    const QString timeText = QString::asprintf("%02d:%02d:%02d", time.hour(), time.minute(), time.second());

    if (pFileInfo) {
        pFileInfo->clear();
        auto appendFileRow = [&](const ST_FILE_ROW& fileRow) {
            _ST_CT_ELEM_INFO info = MakeElemInfo(fileRow.row);
            // A new kind needs its own case, otherwise its row is appended without data.
            switch (fileRow.eData) {
            case ST_FILE_ROW::Date:
                info.vecData.push_back(dateText);
                break;
            case ST_FILE_ROW::Time:
                info.vecData.push_back(timeText);
                break;
            case ST_FILE_ROW::Literal:
                info.vecData.push_back(QString::fromLatin1(fileRow.literal));
                break;
            case ST_FILE_ROW::StringId:
                info.vecData.push_back(LoadResourceString(fileRow.dataId));
                break;
            }
            pFileInfo->append(std::move(info));
        };
        for (const ST_FILE_ROW& fileRow : kFileInfoRows)
            appendFileRow(fileRow);
        // Appended after the loop, so the version row is the seventh and last.
        appendFileRow(mode.bSecondFamily ? kSpecVersionRow : kFamilyVersionRow);
    }

    if (pDeviceInfo) {
        // Rows left in the list would shift the new ones, and DEVICE_VERSION_ROW would then hit an
        // old row.
        pDeviceInfo->clear();
        AppendRows(*pDeviceInfo, kDeviceInfoRows);
        (*pDeviceInfo)[DEVICE_VERSION_ROW].strDatatype = QString::fromLatin1(mode.pszDeviceVersionDatatype);
        // The list has 28 rows at this point; CyclicPdu makes it 29, DedicatedToolAndExtension 39.
        switch (mode.eExtraDeviceRows) {
        case EExtraDeviceRows::None:
            break;
        case EExtraDeviceRows::CyclicPdu:
            AppendRows(*pDeviceInfo, kCyclicPduRows);
            break;
        case EExtraDeviceRows::DedicatedToolAndExtension:
            AppendRows(*pDeviceInfo, kDedicatedToolRows);
            break;
        }
    }
}

// The rows are the same in every mode and carry no data; a null list is ignored.
void CProfilePlugin::GetBlockInfoElements(CElemInfoArray* pRows)
{
    CModuleStateGuard guard(GetPluginStringTable());
    if (!pRows)
        return;
    pRows->clear();
    AppendRows(*pRows, kBlockInfoRows);
}

void CProfilePlugin::GetCommIfInfoElements(CElemInfoArray* pRows)
{
    CModuleStateGuard guard(GetPluginStringTable());
    if (!pRows)
        return;
    // Replaces the content, so repeated calls do not pile up rows.
    pRows->clear();
    AppendRows(*pRows, kCommIfInfoRows);
}

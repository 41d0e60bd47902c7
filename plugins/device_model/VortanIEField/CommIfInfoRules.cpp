// The fixed members of a COMM_IF_INFO part: presence, DATA, DATATYPE and
// value of each, the two groups of safety members, and the point limits of
// the four link-device areas for the station type.

#include "plugins/device_model/VortanIEField/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/VortanIEField/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <iterator>

namespace {

// The group decides what happens when a member is missing or its DATA is empty; the value rule
// only comes into play for filled members.
enum EINFO_GROUP {
    GROUP_REQUIRED,
    GROUP_OPTIONAL,
    GROUP_SAFETY_BASIC,      // needed by a safety device, all four or none
    GROUP_SAFETY_EXTENSION,  // only for a safety device
};

enum EINFO_VALUE_RULE {
    VALUE_ANY,
    VALUE_RANGE,        // a number from min to max
    VALUE_NODE_TYPE,    // a range, and the station type
    VALUE_SIZE,         // kept for the point limits
    VALUE_PREFIX,       // the text begins with the prefix
    VALUE_COMM_SERVICE, // marks the safety communication service
    VALUE_INVOKE_FUNC,  // a range, and only with the communication service
    VALUE_SPEC_VERSION, // "major.minor", both 32-bit numbers
};

// Indexes into the sizes and into the limits of a station row, so the order must match the RX, RY,
// RWr, RWw columns of kStationLimits. The rows of kInfoLabels come in another order and therefore
// name their index.
enum : int { SIZE_RX = 0, SIZE_RY = 1, SIZE_RWR = 2, SIZE_RWW = 3, SIZE_COUNT = 4 };

// One expected member. The fields from min onwards have defaults, so a row gives them only when
// its rule reads them.
struct ST_INFO_LABEL {
    const char* label;
    EINFO_GROUP group;
    const char* dataType;
    const char* dataType2;  // a second accepted type, or null
    EINFO_VALUE_RULE rule;
    quint32 min = 0;
    quint32 max = 0;
    int size = 0;  // SIZE_* of a kept size
    const char* prefix = nullptr;
};

// The table order is the order of the checks and their messages. SupportSafetyCommService must
// stay ahead of SupportSafetyInvokeFunc, whose rule asks whether the service row has already been
// passed.
const ST_INFO_LABEL kInfoLabels[] = {
    {"Version", GROUP_REQUIRED, "UINT8", "STRING(4)", VALUE_ANY},
    {"ReadVersionType", GROUP_REQUIRED, "STRING(128)", nullptr, VALUE_ANY},
    {"VendorName2", GROUP_OPTIONAL, "STRING(32)", nullptr, VALUE_ANY},
    {"nodeType", GROUP_REQUIRED, "BYTE", nullptr, VALUE_NODE_TYPE, 50, 53},
    {"IOType", GROUP_REQUIRED, "UINT16", nullptr, VALUE_RANGE, 0, 3},
    {"ModelCode", GROUP_REQUIRED, "UINT32", nullptr, VALUE_ANY},
    {"ModelName", GROUP_OPTIONAL, "STRING(20)", nullptr, VALUE_ANY},
    {"DevModel", GROUP_REQUIRED, "STRING(48)", nullptr, VALUE_ANY},
    {"RYSize", GROUP_REQUIRED, "UINT16", nullptr, VALUE_SIZE, 0, 0, SIZE_RY},
    {"RWwSize", GROUP_REQUIRED, "UINT16", nullptr, VALUE_SIZE, 0, 0, SIZE_RWW},
    {"RXSize", GROUP_REQUIRED, "UINT16", nullptr, VALUE_SIZE, 0, 0, SIZE_RX},
    {"RWrSize", GROUP_REQUIRED, "UINT16", nullptr, VALUE_SIZE, 0, 0, SIZE_RWR},
    {"Ports", GROUP_REQUIRED, "UINT8", nullptr, VALUE_ANY},
    {"protocolVersion", GROUP_REQUIRED, "STRING(32)", nullptr, VALUE_ANY},
    {"NodeNumberSettingFlg", GROUP_REQUIRED, "BOOL", nullptr, VALUE_RANGE, 0, 1},
    {"TransientReceptionFlg", GROUP_REQUIRED, "BOOL", nullptr, VALUE_RANGE, 0, 1},
    {"QORDReceptionFlg", GROUP_REQUIRED, "BOOL", nullptr, VALUE_RANGE, 0, 1},
    {"VortanIEFieldProfileSpecVersion", GROUP_OPTIONAL, "STRING(32)", nullptr, VALUE_SPEC_VERSION},
    {"SafetyProtocolVersion", GROUP_SAFETY_BASIC, "BYTE", nullptr, VALUE_RANGE, 0, 255},
    {"SafetyNodeType", GROUP_SAFETY_BASIC, "BYTE", nullptr, VALUE_RANGE, 3, 5},
    {"SafetyIn_XSize", GROUP_SAFETY_BASIC, "UINT16", nullptr, VALUE_ANY},
    {"SafetyOut_YSize", GROUP_SAFETY_BASIC, "UINT16", nullptr, VALUE_ANY},
    {"SafetyPduRWrStart", GROUP_SAFETY_EXTENSION, "STRING(16)", nullptr, VALUE_PREFIX, 0, 0, 0, "RWr"},
    {"SafetyPduRWrSize", GROUP_SAFETY_EXTENSION, "UINT16", nullptr, VALUE_RANGE, 1, 124},
    {"SafetyPduRWwStart", GROUP_SAFETY_EXTENSION, "STRING(16)", nullptr, VALUE_PREFIX, 0, 0, 0, "RWw"},
    {"SafetyPduRWwSize", GROUP_SAFETY_EXTENSION, "UINT16", nullptr, VALUE_RANGE, 1, 124},
    {"NumOfIESSLP", GROUP_SAFETY_EXTENSION, "UINT16", nullptr, VALUE_RANGE, 1, 0xFFFFFFFFu},
    {"SupportSafetyCommService", GROUP_SAFETY_EXTENSION, "DWORD", nullptr, VALUE_COMM_SERVICE},
    {"SubCIDPattern", GROUP_SAFETY_EXTENSION, "UINT16", nullptr, VALUE_ANY},
    {"SupportSafetyInvokeFunc", GROUP_SAFETY_EXTENSION, "DWORD", nullptr, VALUE_INVOKE_FUNC, 0, 7},
};
// Adding or removing a row stops the build until this number is adapted.
static_assert(std::size(kInfoLabels) == 30);

// Largest size of each device area by station type; 0 is no limit.
struct ST_STATION_LIMITS {
    quint32 nodeType;
    unsigned nameId;
    quint32 limits[SIZE_COUNT];  // RX, RY, RWr, RWw
};

// The station types are the same four that the nodeType row of kInfoLabels accepts with its range
// 50 to 53. A new type needs both a row here and a wider range there.
const ST_STATION_LIMITS kStationLimits[] = {
    {50, IDS_STATION_LOCAL, {16384, 16384, 8192, 8192}},
    {51, IDS_STATION_INTELLIGENT_DEVICE, {2048, 2048, 1024, 1024}},
    {52, IDS_STATION_REMOTE_DEVICE, {128, 128, 64, 64}},
    {53, IDS_STATION_REMOTE_IO, {64, 64, 0, 0}},
};

const QLatin1String kCommServiceLabel("SupportSafetyCommService");

bool IsSafetyGroup(EINFO_GROUP group)
{
    return group == GROUP_SAFETY_BASIC || group == GROUP_SAFETY_EXTENSION;
}

// A missing DATA and an empty one are treated alike. A "0" is filled.
bool IsFilled(const CMSF_Profile_ItemInfo* pData)
{
    return pData && !pData->GetValueText().isEmpty();
}

}  // namespace

void CDeviceModelPlugin::CheckCommIfInfoParts()
{
    for (CMSF_Profile_PartInfo* pPart : SectionParts(PARTTYPE_COMM_IF_INFO)) {
        if (!CheckCommIfInfo(pPart))
            RecordFailedRule(RULE_COMM_IF_INFO);
    }
}

// Checks one information part in two passes over kInfoLabels, then applies the point limits. The
// first pass only counts the filled basic safety members, because the second needs the final count
// from its first safety row on.
bool CDeviceModelPlugin::CheckCommIfInfo(CMSF_Profile_PartInfo* pPart)
{
    // There is no result flag: the part passes when no message was added by the end. A new check
    // in this method therefore only has to report its message, and warnings would count as
    // failures too.
    const qsizetype messagesBefore = m_arrErrMessage.size();
    const QString sectionLabel = m_pSection->m_strLabel;

    // A safety device is one that fills any of the basic safety members.
    int safetyCount = 0;
    for (const ST_INFO_LABEL& row : kInfoLabels) {
        if (row.group != GROUP_SAFETY_BASIC)
            continue;
        const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(QLatin1String(row.label));
        if (pElem && IsFilled(FindColumnItem(pElem, ITEMTYPE_DATA)))
            ++safetyCount;
    }

    // Stays 0 when nodeType is missing, empty or of the wrong DATATYPE. No station row has type 0,
    // so the point limits are then skipped.
    quint32 stationType = 0;
    quint32 sizes[SIZE_COUNT] = {};
    // A null entry means that the size was not read. The item is kept so that a later limit error
    // can point at it.
    CMSF_Profile_ItemInfo* sizeItems[SIZE_COUNT] = {};
    bool bCommService = false;

    for (const ST_INFO_LABEL& row : kInfoLabels) {
        const QString label = QLatin1String(row.label);
        CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
        CMSF_Profile_ItemInfo* pData = pElem ? FindColumnItem(pElem, ITEMTYPE_DATA) : nullptr;
        const bool bFilled = IsFilled(pData);

        if (row.group == GROUP_SAFETY_BASIC) {
            if (!pElem) {
                // With two of the four members filled, each of the others is reported. With none
                // filled the device is no safety device and a missing member is fine.
                if (safetyCount >= 1 && safetyCount <= 3) {
                    const QString text =
                        FormatCheckMessage(IDS_ERR_SAFETY_LABEL_REQUIRED, {sectionLabel, pPart->m_strLabel, label});
                    // Both texts are the same here, while an ordinary required member has one for
                    // a missing label and another for missing data.
                    AddRequiredMemberError(m_pCheckContent, m_arrErrMessage, pPart, label, text, text);
                }
                continue;
            }
            // The member exists but is empty on a safety device. With a count of 0 an empty member
            // falls through and is skipped further down.
            if (safetyCount >= 1 && !bFilled) {
                AddElemMessage(pElem, m_arrErrMessage,
                               FormatCheckMessage(IDS_ERR_SAFETY_LABEL_REQUIRED,
                                                  {sectionLabel, pPart->m_strLabel, label}),
                               DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR, ITEMTYPE_DATA);
                continue;
            }
        } else if (row.group == GROUP_SAFETY_EXTENSION) {
            // Extension members are not required even on a safety device, so a missing or empty
            // one is passed over silently.
            if (!pElem || !bFilled)
                continue;
            // Described on a device that is no safety device; the value is still checked.
            if (safetyCount == 0)
                AddElemMessage(pElem, m_arrErrMessage,
                               FormatCheckMessage(IDS_ERR_SAFETY_LABEL_FORBIDDEN,
                                                  {sectionLabel, pPart->m_strLabel, label}),
                               DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR, ITEMTYPE_LABEL);
        }

        // Whatever may be left out is not looked at further when it is.
        const bool bMayBeOmitted = row.group == GROUP_OPTIONAL || IsSafetyGroup(row.group);
        // Missing safety members have already left the loop above, so only required and optional
        // rows can get here without a member.
        if (!pElem) {
            if (!bMayBeOmitted)
                AddRequiredMemberError(
                    m_pCheckContent, m_arrErrMessage, pPart, label,
                    FormatCheckMessage(IDS_ERR_LABEL_REQUIRED, {sectionLabel, pPart->m_strLabel, label, label}),
                    FormatCheckMessage(IDS_ERR_DATA_REQUIRED, {sectionLabel, pPart->m_strLabel, label}));
            continue;
        }
        if (!bFilled) {
            if (!bMayBeOmitted)
                AddElemMessage(pElem, m_arrErrMessage,
                               FormatCheckMessage(IDS_ERR_DATA_REQUIRED, {sectionLabel, pPart->m_strLabel, label}),
                               DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR, ITEMTYPE_DATA);
            continue;
        }

        CMSF_Profile_ItemInfo* pDataType = FindColumnItem(pElem, ITEMTYPE_DATATYPE);
        // Without a DATATYPE item there is nothing to point at, so the error goes to the member's
        // DATATYPE column; a wrong one is reported on the item itself.
        if (!pDataType) {
            AddElemError(pElem, ITEMTYPE_DATATYPE, IDS_ERR_INFO_DATATYPE, {label});
            continue;
        }
        const QString dataType = pDataType->GetValueText();
        // The types compare as exact text, length included: Version takes "UINT8" or "STRING(4)",
        // but not "STRING(8)".
        if (dataType != QLatin1String(row.dataType)
            && !(row.dataType2 && dataType == QLatin1String(row.dataType2))) {
            AddItemError(pDataType, IDS_ERR_INFO_DATATYPE, {label});
            continue;
        }

        // A wrong DATATYPE leaves the value unexamined, so a size of the
        // wrong type takes no part in the point limits.
        const QString value = pData->GetValueText();
        const quint32 number = StrToUL32(value, 0);
        switch (row.rule) {
        case VALUE_NODE_TYPE:
            // Kept before the range test and even if that test fails. A value of 54 gives one
            // value error and then matches no station row, so no limits are applied.
            stationType = number;
            [[fallthrough]];
        case VALUE_RANGE:
            if (number < row.min || number > row.max)
                AddItemError(pData, IDS_ERR_INFO_VALUE, {label});
            break;
        case VALUE_SIZE:
            // Only stored here. The comparison waits until after the loop, so it does not depend
            // on where nodeType stands in the table.
            sizes[row.size] = number;
            sizeItems[row.size] = pData;
            break;
        case VALUE_PREFIX:
            // The 3 is the length of "RWr" and "RWw"; a row with a longer prefix could never
            // match. Case counts, so "RWr10" passes and "rwr10" fails.
            if (value.left(3) != QLatin1String(row.prefix))
                AddItemError(pData, IDS_ERR_INFO_VALUE, {label});
            break;
        case VALUE_COMM_SERVICE:
            // Reaching this line is enough, whatever the value. A service member with a wrong
            // DATATYPE never gets here, and a filled SupportSafetyInvokeFunc is then reported as
            // lacking the service.
            bCommService = true;
            break;
        case VALUE_INVOKE_FUNC:
            // The missing service is reported first and on the label; the range 0 to 7 is only
            // tested when the service is there.
            if (!bCommService) {
                AddElemMessage(pElem, m_arrErrMessage,
                               FormatCheckMessage(IDS_ERR_INVOKE_NEEDS_COMM_SERVICE,
                                                  {sectionLabel, pPart->m_strLabel, label, kCommServiceLabel}),
                               DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR, ITEMTYPE_LABEL);
            } else if (number < row.min || number > row.max) {
                AddItemError(pData, IDS_ERR_INFO_VALUE, {label});
            }
            break;
        case VALUE_SPEC_VERSION: {
            // Both halves must be whole numbers; an empty half counts as 0.
            const qsizetype dot = value.indexOf(u'.');
            // "1.2" splits into "1" and "2". Without a dot the major half is empty and the whole
            // text is the minor half. In "1.2.3" the minor half is "2.3", as only the first dot
            // splits.
            const QString major = dot < 0 ? QString() : value.left(dot);
            const QString minor = dot < 0 ? value : value.mid(dot + 1);
            // The halves are tested separately, so two bad halves give two messages on the same
            // item.
            if (!IsUInt32Range(major))
                AddItemError(pData, IDS_ERR_INFO_VALUE, {label});
            if (!IsUInt32Range(minor))
                AddItemError(pData, IDS_ERR_INFO_VALUE, {label});
            break;
        }
        case VALUE_ANY:
            break;
        }
    }

    // The station type decides how many points each device area may have.
    for (const ST_STATION_LIMITS& station : kStationLimits) {
        if (station.nodeType != stationType)
            continue;
        const QString stationName = LoadResourceString(station.nameId);
        for (int size : {SIZE_RX, SIZE_RY, SIZE_RWR, SIZE_RWW}) {
            const quint32 limit = station.limits[size];
            // For station type 52 an RXSize of 128 passes and 256 is reported with the limit 128.
            // For type 53 the word areas have limit 0 and are not compared at all.
            if (limit != 0 && sizeItems[size] && sizes[size] > limit)
                AddItemError(sizeItems[size], IDS_ERR_STATION_POINTS, {stationName, qint64(limit)});
        }
    }
    return m_arrErrMessage.size() == messagesBefore;
}

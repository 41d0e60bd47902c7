// The rules that look at a COMM_IF section as a whole: its information
// part (which also sets the station values), MESSAGE parts, and the
// comments that tell equal plain-network sections apart.

#include "plugins/device_model/Vortan/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/Vortan/PluginStringTable.h"
#include "plugins/device_model/Vortan/RuleNumbers.h"
#include "plugins/device_model/Vortan/RuleSupport.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <QSet>

using namespace VortanRules;

namespace {

// Decides whether a missing member or an empty DATA is an error. An optional member that does
// carry data still goes through the type and value tests.
enum ERequired {
    REQUIRED_YES,
    REQUIRED_NO,
    REQUIRED_FROM_VERSION_2,  // required once VortanVer reads 2 or more
};

// The test applied to DATA after the member has passed the presence and data-type tests.
enum EValueRule {
    VALUE_ANY,
    VALUE_ALLOWED,           // a UINT16 number out of the allowed mask
    VALUE_PROTOCOL_VERSION,  // the number VortanVer reads
    VALUE_DEVICE_ADDRESS,
};

// Builds the set of allowed numbers as bits: Mask({1, 2, 4, 8}) gives 2 + 4 + 16 + 256 = 0x116.
// Every value must be below 32, since a wider shift of a 32-bit number is undefined.
constexpr quint32 Mask(std::initializer_list<quint32> values)
{
    quint32 mask = 0;
    for (quint32 value : values)
        mask |= 1u << value;
    return mask;
}

// One row drives all tests of one member in CheckCommIfInfo, so a new member usually needs only a
// new row. allowedMask and station have an effect only with VALUE_ALLOWED.
struct ST_INFO_MEMBER {
    const char* label;
    ERequired required;
    const char* dataTypes[2];  // the accepted DATATYPE texts; null unused
    EValueRule valueRule;
    quint32 allowedMask;  // bit n set: the number n is allowed
    // Where an allowed number is stored; STATION_NONE when no later rule needs it.
    CDeviceModelPlugin::EStationValue station;
};

// In the order the information rule checks them.
const ST_INFO_MEMBER kInfoMembers[] = {
    {"Version", REQUIRED_YES, {"UINT8", "STRING(4)"}, VALUE_ANY, 0, CDeviceModelPlugin::STATION_NONE},
    {"ReadVersionType", REQUIRED_YES, {"STRING(128)"}, VALUE_ANY, 0, CDeviceModelPlugin::STATION_NONE},
    {"StationType", REQUIRED_YES, {"UINT16"}, VALUE_ALLOWED, Mask({0, 1, 2}), CDeviceModelPlugin::STATION_TYPE},
    {"StationTypeDetail", REQUIRED_NO, {"UINT16"}, VALUE_ALLOWED, Mask({0, 1}), CDeviceModelPlugin::STATION_NONE},
    {"TotalNumOfIO", REQUIRED_NO, {"UINT16"}, VALUE_ALLOWED, Mask({0, 1, 2, 3}),
     CDeviceModelPlugin::STATION_TOTAL_NUM_OF_IO},
    {"IOType", REQUIRED_YES, {"UINT16"}, VALUE_ALLOWED, Mask({0, 1, 2, 3}), CDeviceModelPlugin::STATION_IO_TYPE},
    {"DevModel", REQUIRED_YES, {"STRING(48)"}, VALUE_ANY, 0, CDeviceModelPlugin::STATION_NONE},
    {"VortanVer", REQUIRED_YES, {"STRING(7)"}, VALUE_PROTOCOL_VERSION, 0, CDeviceModelPlugin::STATION_NONE},
    {"ExtCycle", REQUIRED_FROM_VERSION_2, {"UINT16"}, VALUE_ALLOWED, Mask({1, 2, 4, 8}),
     CDeviceModelPlugin::STATION_EXT_CYCLE},
    {"NumOccupiedStations", REQUIRED_YES, {"UINT16"}, VALUE_ALLOWED, Mask({1, 2, 3, 4}),
     CDeviceModelPlugin::STATION_NUM_OCCUPIED},
    {"ErrReg", REQUIRED_NO, {"STRING(7)"}, VALUE_DEVICE_ADDRESS, 0, CDeviceModelPlugin::STATION_NONE},
    {"MasterFlg", REQUIRED_NO, {"UINT16"}, VALUE_ALLOWED, Mask({0, 1}), CDeviceModelPlugin::STATION_NONE},
};

// The comparison is exact and case-sensitive, so "uint16" does not pass for "UINT16". The null
// slot of a one-type row is stepped over.
bool IsAcceptedDataType(const QString& dataType, const ST_INFO_MEMBER& member)
{
    for (const char* accepted : member.dataTypes) {
        if (accepted && dataType == QLatin1String(accepted))
            return true;
    }
    return false;
}

// The bound comes first because a shift by 32 or more is undefined. With the mask 0x116, the
// number 4 shifts it to 0x11 and is allowed, while 3 shifts it to 0x22, whose lowest bit is clear,
// and is refused.
bool IsAllowedNumber(quint32 number, quint32 mask)
{
    return number < 32 && ((mask >> number) & 1u) != 0;
}

// The member's own DATA text; empty when the member or its DATA is missing.
QString MemberDataText(const CMSF_Profile_PartInfo* pPart, const QString& label)
{
    const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
    const CMSF_Profile_ItemInfo* pData = pElem ? FindColumnItem(pElem, ITEMTYPE_DATA) : nullptr;
    return pData ? pData->GetValueText() : QString();
}

}  // namespace

// The check of a part stands on the left of the &&, so later parts are still examined and reported
// after one has failed. A section without an information part records no failure and leaves the
// station values as they were.
void CDeviceModelPlugin::CheckCommIfInfoParts()
{
    CMSF_Profile_ConstPartArray parts;
    m_pSection->Get(PARTTYPE_COMM_IF_INFO, parts);
    bool bResult = true;
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts))
        bResult = CheckCommIfInfo(pPart) && bResult;
    if (!bResult)
        RecordFailedRule(RULE_COMM_IF_INFO);
}

// Takes each member through presence, DATA, DATATYPE and value in turn. The first failure ends the
// work on that member only, so one call can report several members. Station values are stored
// along the way, which means a part that fails in the end may already have changed some of them.
bool CDeviceModelPlugin::CheckCommIfInfo(const CMSF_Profile_PartInfo* pPart)
{
    // Only these two start afresh; the other station values keep what an
    // earlier information part left in them.
    m_nTotalNumOfIO = 0;
    m_nExtCycle = 1;
    // Stays 0 when VortanVer is missing, empty or of the wrong data type, and ExtCycle then counts
    // as optional.
    quint32 protocolVersion = 0;
    bool bResult = true;

    const QString sectionLabel = SectionLabelOf(pPart);
    for (const ST_INFO_MEMBER& member : kInfoMembers) {
        const QString label = QLatin1String(member.label);
        // Depends on the row order: VortanVer has to come before ExtCycle in kInfoMembers, because
        // protocolVersion is filled by an earlier turn of this same loop. With the rows swapped,
        // ExtCycle would never be required.
        const bool bOptional = member.required == REQUIRED_NO
                               || (member.required == REQUIRED_FROM_VERSION_2 && protocolVersion < 2);

        const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
        if (!pElem) {
            if (!bOptional) {
                AddRequiredMemberError(
                    m_pCheckContent, m_arrErrMessage, pPart, label,
                    FormatCheckMessage(IDS_ERR_INFO_LABEL_MISSING, {sectionLabel, pPart->m_strLabel, label, label}),
                    FormatCheckMessage(IDS_ERR_INFO_DATA_MISSING, {sectionLabel, pPart->m_strLabel, label}));
                bResult = false;
            }
            continue;
        }

        const CMSF_Profile_ItemInfo* pData = FindColumnItem(pElem, ITEMTYPE_DATA);
        // An empty DATA is treated like a missing member: an error if the member is required,
        // otherwise accepted without looking at its data type.
        if (!pData || pData->GetValueText().isEmpty()) {
            if (!bOptional) {
                AddElemMessage(pElem, m_arrErrMessage,
                               FormatCheckMessage(IDS_ERR_INFO_DATA_MISSING, {sectionLabel, pPart->m_strLabel, label}),
                               DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR, ITEMTYPE_DATA);
                bResult = false;
            }
            continue;
        }

        const CMSF_Profile_ItemInfo* pDataType = FindColumnItem(pElem, ITEMTYPE_DATATYPE);
        // With no DATATYPE item to point at, the message is attached to the member and names the
        // column. A wrong type, tested next, is attached to the item itself.
        if (!pDataType) {
            AddElemError(pElem, ITEMTYPE_DATATYPE, IDS_ERR_INFO_DATATYPE, {label});
            bResult = false;
            continue;
        }
        if (!IsAcceptedDataType(pDataType->GetValueText(), member)) {
            AddItemError(pDataType, IDS_ERR_INFO_DATATYPE, {label});
            bResult = false;
            continue;
        }

        const QString value = pData->GetValueText();
        switch (member.valueRule) {
        case VALUE_ALLOWED: {
            const quint32 number = StrToUL32(value, 0);
            // Only an allowed number reaches the station value. A refused one leaves the previous
            // content in place, and the failure recorded for the section keeps the I/O range rule
            // from using it.
            if (!IsAllowedNumber(number, member.allowedMask)) {
                AddItemError(pData, IDS_ERR_INFO_VALUE, {label});
                bResult = false;
            } else if (qint32* pStation = StationValue(member.station)) {
                *pStation = qint32(number);
            }
            break;
        }
        case VALUE_PROTOCOL_VERSION:
            // The number is not tested against a range; its one use is to decide whether ExtCycle
            // is required.
            protocolVersion = StrToUL32(value, 0);
            break;
        case VALUE_DEVICE_ADDRESS:
            // Both conditions must hold: a text without a device prefix is refused even if
            // IsValidDeviceAddress would accept it.
            if (DevicePrefix(value).isEmpty() || !IsValidDeviceAddress(value, 0)) {
                AddItemError(pData, IDS_ERR_INFO_ADDRESS, {value});
                bResult = false;
            }
            break;
        case VALUE_ANY:
            break;
        }
    }
    return bResult;
}

// The mere presence of a MESSAGE part is the error; its content is not looked at. The recorded
// failure also keeps CheckRefreshDuplicates from running for this section and the ones after it.
void CDeviceModelPlugin::CheckMessageParts()
{
    CMSF_Profile_ConstPartArray parts;
    m_pSection->Get(PARTTYPE_MESSAGE, parts);
    if (parts.isEmpty())
        return;
    // One message for the section, at its first MESSAGE part.
    const CMSF_Profile_PartInfo* pFirst = parts.first();
    AddPartMessage(pFirst, m_arrErrMessage,
                   FormatCheckMessage(IDS_ERR_MESSAGE_PART, {m_pSection->m_strLabel, pFirst->m_strLabel}),
                   DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR);
    RecordFailedRule(RULE_MESSAGE_PARTS);
}

// Runs once for each section under check, yet compares the settings of the whole profile each
// time. With two plain-network sections of equal settings, the second key is found in the set, and
// the section under check gets a warning if it has no comment of its own.
void CDeviceModelPlugin::CheckSectionComments()
{
    CMSF_Profile_ConstSectionArray sections;
    m_pCheckProfile->Get(SECTIONTYPE_COMM_IF, sections);
    if (sections.size() < 2)
        return;

    // A section is listed once for each of its plain-network information parts.
    CMSF_Profile_ConstSectionArray plainSections;
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        CMSF_Profile_ConstPartArray infos;
        pSection->Get(PARTTYPE_COMM_IF_INFO, infos);
        for (const CMSF_Profile_PartInfo* pInfo : std::as_const(infos)) {
            if (MemberDataText(pInfo, QStringLiteral("CommIFTypeID")) == QLatin1String("Vortan"))
                plainSections.append(pSection);
        }
    }
    if (plainSections.size() < 2)
        return;

    QSet<QString> keys;
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(plainSections)) {
        CMSF_Profile_ConstPartArray infos;
        pSection->Get(PARTTYPE_COMM_IF_INFO, infos);
        for (const CMSF_Profile_PartInfo* pInfo : std::as_const(infos)) {
            // The three texts are compared as written, not as numbers. A missing member adds an
            // empty text, so two parts that both lack ExtCycle can still count as equal.
            const QString key = MemberDataText(pInfo, QStringLiteral("VortanVer"))
                                + MemberDataText(pInfo, QStringLiteral("ExtCycle"))
                                + MemberDataText(pInfo, QStringLiteral("NumOccupiedStations"));
            // A section under check that has a comment always takes this branch, so it runs
            // through the loop without a warning.
            if (!keys.contains(key) || !m_pSection->m_strComment.isEmpty()) {
                keys.insert(key);
                continue;
            }
            // The warning is about the section under check, not the one
            // whose settings repeat.
            _ST_CT_ERRMESSAGE message;
            message.strText =
                FormatCheckMessage(IDS_WARN_SECTION_COMMENT, {QStringLiteral("COMM_IF"), m_pSection->m_strLabel});
            message.strSection = m_pSection->m_strLabel;
            message.nFlags = qint32(DEVICE_MODEL_MESSAGE_FLAG);
            message.nSeverity = qint32(SEVERITY_WARNING);
            m_arrErrMessage.append(message);
            RecordFailedRule(RULE_SECTION_COMMENTS);
            // One warning for the section under check is enough, however many settings repeat.
            return;
        }
    }
}

// Device addresses of the members that name link devices, and the handshake
// signals (system area) of intelligent and remote device stations.

#include "plugins/device_model/VortanIEField/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/common/MemberRules.h"

namespace {

// The two station types that CheckSystemAreaAssigns lets through; 50 and 53 also occur as nodeType
// but are skipped there.
enum : quint32 {
    NODE_INTELLIGENT_DEVICE = 51,
    NODE_REMOTE_DEVICE = 52,
};

// System-area signals the device sends (RX) and receives (RY).
const QStringList kSystemAreaInputs{
    "InitialDataProcessReq", "InitialDataSetComp", "ErrorStatus", "RemoteReady", "WarningStatus",
};
const QStringList kSystemAreaOutputs{"InitialDataProcessComp", "InitialDataSetReq", "ErrorResetReq"};
// Holds the names of both lists above; a signal added to one of them belongs here too, or
// CheckSystemAreaMembers will not look at it.
const QStringList kSystemAreaMembers{
    "InitialDataProcessReq", "InitialDataSetComp", "ErrorStatus", "RemoteReady",
    "InitialDataProcessComp", "InitialDataSetReq", "ErrorResetReq", "WarningStatus",
};

}  // namespace

// Applies the device-bit rule to the items that name link devices, which differ by part type. The
// rule is recorded once for each table row that fails, not for each member.
void CDeviceModelPlugin::CheckDeviceAddresses()
{
    const struct {
        quint32 partType;
        QList<quint32> itemTypes;
    } kDeviceItems[] = {
        {PARTTYPE_COMM_IF_INPUT, {ITEMTYPE_ASSIGN}},
        {PARTTYPE_COMM_IF_OUTPUT, {ITEMTYPE_ASSIGN}},
        {PARTTYPE_METHOD, {ITEMTYPE_WRITE_REGISTER, ITEMTYPE_READ_REGISTER}},
        {PARTTYPE_STRUCT, {ITEMTYPE_OFFSET}},
    };
    for (const auto& devices : kDeviceItems) {
        if (!ApplyElementRule(CODE_DEVICE_BITS, SectionParts(devices.partType), devices.itemTypes))
            RecordFailedRule(RULE_DEVICE_ADDRESSES);
    }
}

void CDeviceModelPlugin::CheckSystemAreaAssigns()
{
    // Only intelligent and remote device stations exchange the handshake signals.
    const CMSF_Profile_PartArray infoParts = SectionParts(PARTTYPE_COMM_IF_INFO);
    if (infoParts.isEmpty())
        return;
    // Only the first information part decides. Without a nodeType or its DATA the rule is skipped
    // silently.
    const CMSF_Profile_ElemInfo* pNodeType = infoParts.first()->FindElem(QStringLiteral("nodeType"));
    const CMSF_Profile_ItemInfo* pData = pNodeType ? FindColumnItem(pNodeType, ITEMTYPE_DATA) : nullptr;
    if (!pData)
        return;
    const quint32 nodeType = StrToUL32(pData->GetValueText(), 0);
    if (nodeType != NODE_INTELLIGENT_DEVICE && nodeType != NODE_REMOTE_DEVICE)
        return;

    for (quint32 partType : {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT}) {
        for (CMSF_Profile_PartInfo* pPart : SectionParts(partType)) {
            if (!IsRefreshPart(pPart))
                continue;
            // Each refresh part is checked for both signal lists whatever its direction, so one
            // part can record the rule twice.
            if (!CheckSystemAreaAssign(m_arrErrMessage, pPart, kSystemAreaInputs, QStringLiteral("RX")))
                RecordFailedRule(RULE_SYSTEM_AREA_ASSIGNS);
            if (!CheckSystemAreaAssign(m_arrErrMessage, pPart, kSystemAreaOutputs, QStringLiteral("RY")))
                RecordFailedRule(RULE_SYSTEM_AREA_ASSIGNS);
        }
    }
}

// Unlike CheckSystemAreaAssigns, this asks neither for the station type nor for a refresh part, so
// signal members are checked in all input and output parts.
void CDeviceModelPlugin::CheckSystemAreaMembers()
{
    for (quint32 partType : {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT}) {
        for (CMSF_Profile_PartInfo* pPart : SectionParts(partType)) {
            if (!CheckSystemAreaItem(m_arrErrMessage, pPart, kSystemAreaMembers))
                RecordFailedRule(RULE_SYSTEM_AREA_MEMBERS);
        }
    }
}

// The system-area rules: the fixed handshake signals of a station sit at
// fixed RX and RY addresses that follow from its information part, and are
// described by members labelled with the signal names.

#include "plugins/device_model/Vortan/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/Vortan/PluginStringTable.h"
#include "plugins/device_model/Vortan/RuleNumbers.h"
#include "plugins/device_model/Vortan/RuleSupport.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RefreshRules.h"

using namespace VortanRules;

namespace {

// One handshake signal. Its full address is the device, the station number in hexadecimal and the
// last digit, so station 1 puts RemoteReady at "RX1B".
struct ST_SYSTEM_AREA_SIGNAL {
    const char* name;
    const char* device;
    char lastDigit;  // of the address, after the station number
};

// RYnB has no signal.
const ST_SYSTEM_AREA_SIGNAL kSignals[] = {
    {"InitialDataProcessReq", "RX", '8'},  {"InitialDataSetComp", "RX", '9'},
    {"ErrorStatus", "RX", 'A'},            {"RemoteReady", "RX", 'B'},
    {"MessageTransReceive", "RX", 'C'},    {"MessageHandshakeRX", "RX", 'D'},
    {"InitialDataProcessComp", "RY", '8'}, {"InitialDataSetReq", "RY", '9'},
    {"ErrorResetReq", "RY", 'A'},          {"MessageTransReq", "RY", 'C'},
    {"MessageHandshakeRY", "RY", 'D'},
};

// The names keep the order of kSignals. BuildSystemAreaSignals fills the addresses in the same
// order, and the checks pair the two lists by index.
QStringList SignalNames()
{
    QStringList names;
    for (const ST_SYSTEM_AREA_SIGNAL& signal : kSignals)
        names.append(QLatin1String(signal.name));
    return names;
}

// The number a member's own DATA reads; false when the member or its DATA is missing.
bool ReadMemberNumber(const CMSF_Profile_PartInfo* pPart, const char* label, quint32& number)
{
    const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(QLatin1String(label));
    const CMSF_Profile_ItemInfo* pData = pElem ? FindColumnItem(pElem, ITEMTYPE_DATA) : nullptr;
    // The number stays untouched here, so a default the caller has set beforehand remains in
    // force.
    if (!pData)
        return false;
    number = StrToUL32(pData->GetValueText(), 0);
    return true;
}

}  // namespace

// Works out the station number that stands in the middle of every signal address. False means that
// the information part describes a station without a system area; station is then left unset.
bool CDeviceModelPlugin::GetSystemAreaStation(const CMSF_Profile_PartInfo* pPart, quint32& station)
{
    quint32 stationType = 0;
    // A part without a readable StationType is not ruled out and goes on to the calculation.
    if (ReadMemberNumber(pPart, "StationType", stationType)) {
        quint32 detail = 0;
        if (stationType == 0)
            return false;
        if (stationType == 2 && ReadMemberNumber(pPart, "StationTypeDetail", detail) && detail == 1)
            return false;
    }
    // A nonzero TotalNumOfIO fixes the number at 1, whatever the cycle and station members say.
    quint32 totalNumOfIO = 0;
    if (ReadMemberNumber(pPart, "TotalNumOfIO", totalNumOfIO) && totalNumOfIO != 0) {
        station = 1;
        return true;
    }
    // Both defaults of 1 survive when the members are missing and give station 1. With ExtCycle 1
    // and two occupied stations the result is 2 * 2 - 1 = 3; with ExtCycle 4 it is 3 * 4 - 1 = 11.
    quint32 extCycle = 1;
    quint32 stations = 1;
    ReadMemberNumber(pPart, "ExtCycle", extCycle);
    ReadMemberNumber(pPart, "NumOccupiedStations", stations);
    // 32-bit arithmetic, as the station number is formatted as a word.
    station = extCycle == 1 ? 2 * stations - 1 : (2 * stations - 1) * extCycle - 1;
    return true;
}

// Fills two lists of equal length, paired by index. One information part without a system area is
// enough to return false, and the callers then skip their rule without a message.
bool CDeviceModelPlugin::BuildSystemAreaSignals(QStringList& names, QStringList& addresses)
{
    CMSF_Profile_ConstPartArray infos;
    m_pSection->Get(PARTTYPE_COMM_IF_INFO, infos);
    quint32 station = 0;
    // Each part overwrites the station number, so with several parts the last one decides.
    for (const CMSF_Profile_PartInfo* pInfo : std::as_const(infos)) {
        if (!GetSystemAreaStation(pInfo, station))
            return false;
    }
    names = SignalNames();
    addresses.clear();
    // The station number is written in upper-case hexadecimal because addresses are later compared
    // as exact text: station 11 and RemoteReady give "RXBB".
    for (const ST_SYSTEM_AREA_SIGNAL& signal : kSignals)
        addresses.append(QLatin1String(signal.device) + QString::number(station, 16).toUpper() + QChar::fromLatin1(signal.lastDigit));
    return true;
}

// Goes from label to address: a member that bears a signal's name must be assigned that signal's
// address. CheckSystemAreaAddresses tests the opposite direction.
void CDeviceModelPlugin::CheckSystemAreaLabels()
{
    QStringList names;
    QStringList addresses;
    if (!BuildSystemAreaSignals(names, addresses))
        return;
    // Input and output parts are both held against the whole signal list, RX and RY alike.
    for (quint32 partType : {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT}) {
        CMSF_Profile_ConstPartArray parts;
        m_pSection->Get(partType, parts);
        for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
            if (!CheckSystemAreaAssign(pPart, names, addresses))
                RecordFailedRule(RULE_SYSTEM_AREA_LABELS);
        }
    }
}

// Goes from address to label: a member placed at a signal's address must bear that signal's name.
// This finds misnamed members, which CheckSystemAreaLabels cannot see because it searches by name.
void CDeviceModelPlugin::CheckSystemAreaAddresses()
{
    QStringList names;
    QStringList addresses;
    if (!BuildSystemAreaSignals(names, addresses))
        return;
    for (quint32 partType : {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT}) {
        CMSF_Profile_ConstPartArray parts;
        m_pSection->Get(partType, parts);
        for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
            if (!CheckSystemAreaLabel(pPart, names, addresses))
                RecordFailedRule(RULE_SYSTEM_AREA_ADDRESSES);
        }
    }
}

// Needs only the names, not the addresses, so it runs even where the information parts describe a
// station without a system area.
void CDeviceModelPlugin::CheckSystemAreaItems()
{
    const QStringList names = SignalNames();
    for (quint32 partType : {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT}) {
        CMSF_Profile_ConstPartArray parts;
        m_pSection->Get(partType, parts);
        for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
            // A signal member is a refreshed BOOL without DEFAULT, RANGE,
            // MIN_INC or ENG_UNIT (the shared member check, our texts).
            if (!::CheckSystemAreaItem(m_arrErrMessage, pPart, names))
                RecordFailedRule(RULE_SYSTEM_AREA_ITEMS);
        }
    }
}

bool CDeviceModelPlugin::CheckSystemAreaAssign(const CMSF_Profile_PartInfo* pPart, const QStringList& names,
                                               const QStringList& addresses)
{
    bool bResult = true;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(names[i]);
        // A signal that the part does not describe is no failure.
        if (!pElem)
            continue;
        const CMSF_Profile_ItemInfo* pAssign = FindColumnItem(pElem, ITEMTYPE_ASSIGN);
        // A missing ASSIGN fails just like a different address. The warning is placed on the
        // label, which exists in both cases.
        if (!pAssign || pAssign->GetValueText() != addresses.value(i)) {
            AddElemError(pElem, ITEMTYPE_LABEL, IDS_WARN_SYSTEM_AREA_ASSIGN, {}, SEVERITY_WARNING);
            bResult = false;
        }
    }
    return bResult;
}

// Returns false after at least one wrong label, but goes through all signals first so that every
// mismatch gets its own warning. An address that no member uses passes.
bool CDeviceModelPlugin::CheckSystemAreaLabel(const CMSF_Profile_PartInfo* pPart, const QStringList& names,
                                              const QStringList& addresses)
{
    const CConstNodeList<CMSF_Profile_ElemInfo> elems = pPart->Elems();
    bool bResult = true;
    for (qsizetype i = 0; i < names.size(); ++i) {
        for (const CMSF_Profile_ElemInfo* pElem : elems) {
            const CMSF_Profile_ItemInfo* pAssign = FindColumnItem(pElem, ITEMTYPE_ASSIGN);
            if (!pAssign || pAssign->GetValueText() != addresses.value(i))
                continue;
            // Only the first member at the address counts; its label must
            // be the signal's name exactly.
            if (pElem->m_strLabel != names[i]) {
                AddItemError(pAssign, IDS_WARN_SYSTEM_AREA_LABEL, {}, SEVERITY_WARNING);
                bResult = false;
            }
            break;
        }
    }
    return bResult;
}

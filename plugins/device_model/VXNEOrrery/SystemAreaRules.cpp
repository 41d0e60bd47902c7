/*
 * Applies three section rules to the input and output parts of the plugin's section and records a
 * failed rule under its number. Each rule returns at once without a section, walks the parts one
 * shared helper gathers, and leaves the judging to the common refresh rules, which receive the
 * plugin's message array. The two ASSIGN rules take refresh parts alone, while the member rule
 * takes every gathered part.
 */
#include "plugins/device_model/VXNEOrrery/SystemAreaRules.h"

#include "plugins/device_model/VXNEOrrery/DeviceModelPlugin.h"
#include "plugins/device_model/common/RefreshRules.h"

namespace {

enum : quint32 {
    RULE_SYSTEM_AREA_ASSIGNS = 4,
    RULE_SYSTEM_AREA_MEMBERS = 5,
    RULE_ASSIGN_DATATYPES = 14,
};

constexpr quint32 kCyclicPartTypes[] = {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT};

// The input parts of the section, then its output parts, each in section order.
CMSF_Profile_PartArray CyclicParts(const CMSF_Profile_SectionInfo* pSection)
{
    CMSF_Profile_PartArray all;
    for (quint32 partType : kCyclicPartTypes) {
        CMSF_Profile_PartArray parts;
        // The section is const, while the rules work on changeable parts, so ChangeableNode is
        // needed to fetch them.
        ChangeableNode(pSection)->Get(partType, parts);
        all.append(parts);
    }
    return all;
}

}  // namespace

void CheckSystemAreaAssigns(CDeviceModelPlugin& plugin)
{
    if (!plugin.m_pSection)
        return;
    CMSF_Profile_ConstPartArray infoParts;
    plugin.m_pSection->Get(PARTTYPE_COMM_IF_INFO, infoParts);
    if (infoParts.isEmpty())
        return;
    static const QStringList kInputSignals{QStringLiteral("ErrorStatus"), QStringLiteral("RemoteReady"),
                                           QStringLiteral("WarningStatus")};
    static const QStringList kOutputSignals{QStringLiteral("ErrorResetReq")};
    for (CMSF_Profile_PartInfo* pPart : CyclicParts(plugin.m_pSection)) {
        if (!IsRefreshPart(pPart))
            continue;
        // The signal's own direction counts, not the part's.
        if (!CheckSystemAreaAssign(plugin.m_arrErrMessage, pPart, kInputSignals, QStringLiteral("RX")))
            plugin.RecordFailedRule(RULE_SYSTEM_AREA_ASSIGNS);
        // Tested apart from the RX signals, so a part that fails there still has its RY signal
        // checked; joining the two calls with && would skip it.
        if (!CheckSystemAreaAssign(plugin.m_arrErrMessage, pPart, kOutputSignals, QStringLiteral("RY")))
            plugin.RecordFailedRule(RULE_SYSTEM_AREA_ASSIGNS);
    }
}

void CheckSystemAreaMembers(CDeviceModelPlugin& plugin)
{
    if (!plugin.m_pSection)
        return;
    static const QStringList kSignals{QStringLiteral("ErrorStatus"), QStringLiteral("RemoteReady"),
                                      QStringLiteral("ErrorResetReq"), QStringLiteral("WarningStatus")};
    for (CMSF_Profile_PartInfo* pPart : CyclicParts(plugin.m_pSection)) {
        // There is no IsRefreshPart test here, because a system-area member outside a refresh part
        // has to reach the check too.
        if (!CheckSystemAreaItem(plugin.m_arrErrMessage, pPart, kSignals))
            plugin.RecordFailedRule(RULE_SYSTEM_AREA_MEMBERS);
    }
}

void CheckAssignDataTypes(CDeviceModelPlugin& plugin)
{
    if (!plugin.m_pSection)
        return;
    for (CMSF_Profile_PartInfo* pPart : CyclicParts(plugin.m_pSection)) {
        if (IsRefreshPart(pPart)
            && !ScanPartMembers(plugin.m_arrErrMessage, SCAN_ASSIGN_DATATYPES, pPart, {ITEMTYPE_ASSIGN}))
            plugin.RecordFailedRule(RULE_ASSIGN_DATATYPES);
    }
}

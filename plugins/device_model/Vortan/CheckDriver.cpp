// The check of a whole profile: every COMM_IF section in document order,
// the rules of a section in a fixed order, some of them skipped once an
// earlier rule has recorded its failure.

#include "plugins/device_model/Vortan/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "plugins/device_model/common/CheckMessage.h"
#include "plugins/device_model/Vortan/PluginStringTable.h"
#include "plugins/device_model/Vortan/RuleSupport.h"
#include "plugins/device_model/Vortan/RuleNumbers.h"

using namespace VortanRules;

// The order matters: CheckCommIfInfoParts stores the station values that
// CheckIoTypeAndDeviceRanges reads, so it has to stand before it. A rule can be skipped only for a
// failure already recorded, so the rules a row names belong above that row. An empty list fills
// with zeros, which means the rule runs whatever failed before.
const CDeviceModelPlugin::ST_RULE_STEP CDeviceModelPlugin::s_ruleOrder[] = {
    {&CDeviceModelPlugin::CheckDeviceAddresses, {}},
    {&CDeviceModelPlugin::CheckCommIfInfoParts, {}},
    {&CDeviceModelPlugin::CheckSystemAreaLabels, {RULE_COMM_IF_INFO}},
    {&CDeviceModelPlugin::CheckSystemAreaAddresses, {RULE_COMM_IF_INFO, RULE_SYSTEM_AREA_LABELS}},
    {&CDeviceModelPlugin::CheckSystemAreaItems,
     {RULE_COMM_IF_INFO, RULE_SYSTEM_AREA_LABELS, RULE_SYSTEM_AREA_ADDRESSES}},
    {&CDeviceModelPlugin::CheckMessageParts, {}},
    {&CDeviceModelPlugin::CheckIoTypeAndDeviceRanges, {RULE_COMM_IF_INFO}},
    {&CDeviceModelPlugin::CheckRefreshDuplicates, {RULE_MESSAGE_PARTS}},
    {&CDeviceModelPlugin::CheckRefreshDataTypes, {}},
    {&CDeviceModelPlugin::CheckRefreshMixing, {}},
    {&CDeviceModelPlugin::CheckRefreshRanges, {}},
    {&CDeviceModelPlugin::CheckParamInitialize, {}},
    {&CDeviceModelPlugin::CheckMethodConditions, {}},
    {&CDeviceModelPlugin::CheckSectionComments, {}},
};

// The rules take no arguments and work from members such as m_pCheckProfile and m_pSection, so the
// section loop goes to RunCheck as a callback.
void CDeviceModelPlugin::CheckFileContent(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile,
                                          const CProfileFileContent* pContent)
{
    RunCheck(pMessages, pProfile, pContent, [this] { RunSectionRules(); });
}

void CDeviceModelPlugin::RunSectionRules()
{
    CMSF_Profile_ConstSectionArray sections;
    m_pCheckProfile->Get(SECTIONTYPE_COMM_IF, sections);
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        // Has to be set before the first rule runs, since each rule finds its section here.
        m_pSection = pSection;
        // The failed-rule map lives for the whole check: a rule that failed
        // in one section keeps its dependants from running in later ones.
        for (const ST_RULE_STEP& step : s_ruleOrder) {
            // A 0 slot is passed over without asking IsRuleFailed. For example, a failed
            // RULE_COMM_IF_INFO skips the three system-area rules and the I/O range rule, while
            // the rules with an empty list still run.
            bool bSkip = false;
            for (quint32 rule : step.skipWhenFailed)
                bSkip = bSkip || (rule != 0 && IsRuleFailed(rule));
            if (!bSkip)
                (this->*step.pfnRule)();
        }
    }
}

// The item type is passed apart from the member, so a message can name a column the member lacks,
// such as a missing DATATYPE. Values in `extra` start at the fifth insert, and a null member is
// reported as row 1.
void CDeviceModelPlugin::AddElemError(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, unsigned id,
                                      const QVariantList& extra, quint32 severity)
{
    QVariantList inserts{SectionLabelOf(pElem), PartLabelOf(pElem), pElem ? qint64(pElem->m_dwRowNumber) + 1 : 1,
                         DeviceModelCheck::GetItemTypeName(itemType)};
    inserts += extra;
    AddElemMessage(pElem, m_arrErrMessage, FormatCheckMessage(id, inserts), DEVICE_MODEL_MESSAGE_FLAG, severity,
                   itemType);
}

// Needs a non-null item, because the member is found through its parent pointer.
void CDeviceModelPlugin::AddItemError(const CMSF_Profile_ItemInfo* pItem, unsigned id, const QVariantList& extra,
                                      quint32 severity)
{
    const CMSF_Profile_ElemInfo* pElem = pItem->m_pParentElem;
    QVariantList inserts{SectionLabelOf(pElem), PartLabelOf(pElem), pElem ? qint64(pElem->m_dwRowNumber) + 1 : 1,
                         DeviceModelCheck::GetItemTypeName(pItem->m_dwItemType)};
    inserts += extra;
    AddItemMessage(pItem, m_arrErrMessage, FormatCheckMessage(id, inserts), DEVICE_MODEL_MESSAGE_FLAG, severity);
}

// The pointer leads into this object, so writing through it changes what later rules read. Null
// means the member's number is checked but not kept.
qint32* CDeviceModelPlugin::StationValue(EStationValue which)
{
    switch (which) {
    case STATION_IO_TYPE:
        return &m_nIOType;
    case STATION_NUM_OCCUPIED:
        return &m_nNumOccupiedStations;
    case STATION_EXT_CYCLE:
        return &m_nExtCycle;
    case STATION_TYPE:
        return &m_nStationType;
    case STATION_TOTAL_NUM_OF_IO:
        return &m_nTotalNumOfIO;
    case STATION_NONE:
        break;
    }
    return nullptr;
}

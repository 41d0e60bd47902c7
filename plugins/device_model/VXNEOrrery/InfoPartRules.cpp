/*
 * Checks the device information and interface information parts of the section under check,
 * reports faults through the plug-in and records the rules that failed. CheckInfoParts is the
 * entry: it runs a table of checks on each device part and one CCommIfInfoLabelRun on each
 * interface part. That run builds a list of expected labels from a fixed table and from conditions
 * its own members set off, and then judges each label of the list. Conditions, required labels and
 * sizes are gathered over all members first, because a member may stand before the one that allows
 * or requires it.
 */
#include "plugins/device_model/VXNEOrrery/InfoPartRules.h"

#include "plugins/device_model/VXNEOrrery/CommIfValueRules.h"
#include "plugins/device_model/VXNEOrrery/DeviceInfoRules.h"
#include "plugins/device_model/VXNEOrrery/RuleSupport.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <iterator>
#include <set>

using namespace BaseRules;

namespace {

enum : unsigned {
    IDS_ERR_LABEL_REQUIRED = 10007,
    IDS_ERR_LABEL_DATATYPE = 10008,
    IDS_ERR_LABEL_VALUE = 10009,
    IDS_ERR_LABEL_ORDER = 10088,
    IDS_ERR_LABEL_NOT_ALLOWED = 10089,
    IDS_ERR_CAN_LABEL_REQUIRED = 10198,
    IDS_ERR_INTER_SLAVE_LABEL_REQUIRED = 10199,
    IDS_ERR_STATION_MODE_LABEL_REQUIRED = 10200,
    IDS_ERR_PDO_LABEL_REQUIRED = 10203,
    IDS_ERR_SAFETY_LABEL_REQUIRED = 10242,
    IDS_ERR_SAFETY_SEND_LABEL_REQUIRED = 10243,
    IDS_ERR_SAFETY_RECEIVE_LABEL_REQUIRED = 10244,
    IDS_ERR_SS_LABEL_MISSING = 10270,
    IDS_ERR_SS_DATA_MISSING = 10271,
    IDS_ERR_SS_LABEL_NOT_ALLOWED = 10272,
    IDS_ERR_EXTENSION_TYPE_PAIR = 10273,
};

// The numbers handed to RecordFailedRule; several checks share RULE_INFO_PARTS, so it can be
// recorded more than once for a section.
enum : quint32 {
    RULE_INFO_PARTS = 6,
    RULE_EXTENSION_MAX = 7,
    RULE_DEDICATED_TOOL_LABELS = 24,
    RULE_DEDICATED_TOOL_ARGUMENTS = 25,
    RULE_EXTENSION_TYPE_PAIR = 29,
};

using CLabelSet = std::set<QString>;

// The labels of a COMM_IF_INFO part in the order they are checked; the
// conditions of pass 1 append to it.
constexpr const char* kBaseLabels[] = {
    // Required.
    "Version", "ModelCode", "DevModel", "IEEE802_1ASFunction", "ReceiveFunction100M", "RelayFunction100M",
    "ReceiveFunction1G", "RelayFunction1G", "MultiCastFunction", "CertificationClass", "S_B_DefaultSize",
    "S_W_DefaultSize", "R_B_DefaultSize", "R_W_DefaultSize", "S_B_MaxSize", "S_W_MaxSize", "R_B_MaxSize",
    "R_W_MaxSize", "StsW_Address",
    // Optional.
    "LocalFunction", "SubMasterFlg", "MasterSwitchingFlg", "AutoSettingHeaderType", "AutoSettingType",
    "ModelCodeEx", "S_B_MinSize", "S_W_MinSize", "R_B_MinSize", "R_W_MinSize", "L_B_DefaultSize",
    "L_W_DefaultSize", "L_B_MaxSize", "L_W_MaxSize", "L_B_MinSize", "L_W_MinSize", "L_B_MaxSize_Expantion",
    "L_W_MaxSize_Expantion", "S_Safe_MaxSize", "R_Safe_MaxSize", "NumOfIESSLP", "S_Safe_Address",
    "S_General_Address", "R_Safe_Address", "R_General_Address", "SupportSafetyCommService",
    "SupportSafetyInvokeFunc", "S_B_Address", "S_W_Address", "R_B_Address", "R_W_Address",
    "CommunicationCycleMinTime_ns", "CommunicationCycleMinTime_s",
    // Optional for every device, inter-slave communication or not.
    "SSFunction", "CommunicationCycleMinTime_ns_SS", "CommunicationCycleMinTime_s_SS",
    // Optional.
    "CyclicResMaxTime", "CertificationClassChoice", "SupportFlg_IPAddressSet", "SupportFlg_NodeIndication",
    "ConnectionPortCableType", "ConnectionPortNum",
};
// These three are positions in kBaseLabels: 0 to 18 are required, 19 to 51 optional, 52 to 54 the
// inter-slave labels and 55 to 60 optional again. A label put into the table moves every boundary
// behind it.
constexpr int FIRST_OPTIONAL = 19;
constexpr int FIRST_SS_EXEMPT = 52;
constexpr int FIRST_LATE_OPTIONAL = 55;
// Stops the build when a label is added or removed, as a reminder to adjust the boundaries above;
// it does not notice a change of order.
static_assert(std::size(kBaseLabels) == 61);

// These may be absent, may lack DATA and, unlike the optional labels, may also lack a DATATYPE
// item without a message.
constexpr const char* kSsExemptLabels[] = {
    "SSFunction",     "CommunicationCycleMinTime_ns_SS", "CommunicationCycleMinTime_s_SS", "S_W_MinSize_SM",
    "S_W_MinSize_SS", "R_W_MinSize_SM",                  "R_W_MinSize_SS",
};

// In the order they are appended when inter-slave communication is on; the
// DefaultSize and MaxSize ones are then required.
constexpr const char* kSsSizeLabels[] = {
    "S_W_MinSize_SM",     "S_W_MinSize_SS",     "R_W_MinSize_SM",     "R_W_MinSize_SS",
    "S_W_DefaultSize_SM", "S_W_DefaultSize_SS", "R_W_DefaultSize_SM", "R_W_DefaultSize_SS",
    "S_W_MaxSize_SM",     "S_W_MaxSize_SS",     "R_W_MaxSize_SM",     "R_W_MaxSize_SS",
};
// Position 4 is S_W_DefaultSize_SM. The four MinSize labels before it are expected too, but may be
// left out through kSsExemptLabels.
constexpr int FIRST_REQUIRED_SS_SIZE = 4;

// The order is a rule in itself: within a group, each label must follow the one whose prefix
// stands before it here. The index prefix comes first because it opens the group.
constexpr const char* kPdoPrefixes[] = {
    "PDOConfigIndex", "PDOConfigPDOType", "PDOConfigMemoryAddress", "PDOConfigPossibleMapping",
    "PDOConfigCommunicationType",
};

// Labels a described member brings into the list, and which of them become required.
struct ST_LABEL_CONDITION {
    const char* trigger;
    QList<const char*> appended;
    QList<const char*> required;
};
// S_Safe_MaxSize and R_Safe_MaxSize are required by the last row but not appended, since
// kBaseLabels already holds them; appending them would have them checked twice.
const ST_LABEL_CONDITION kLabelConditions[] = {
    {"CanProfileNum", {"CanProfileNum", "ObjectDictionaryFileName"}, {"ObjectDictionaryFileName"}},
    {"SyncMinTime_SS", {"SyncMinTime_SS", "CommunicationMinTime_SS"}, {"CommunicationMinTime_SS"}},
    {"StationMode", {"StationMode", "StationModeName"}, {"StationModeName"}},
    {"SafetyProtocolVersion",
     {"SafetyProtocolVersion", "SafetyNodeType", "S_Safe_DefaultSize", "S_Safe_MinSize", "R_Safe_DefaultSize",
      "R_Safe_MinSize"},
     {"SafetyNodeType", "S_Safe_DefaultSize", "S_Safe_MaxSize", "S_Safe_MinSize", "R_Safe_DefaultSize",
      "R_Safe_MaxSize", "R_Safe_MinSize"}},
};

// Allowed only when a condition made them required.
constexpr const char* kConditionBoundLabels[] = {
    "ObjectDictionaryFileName", "CommunicationMinTime_SS", "StationModeName", "SafetyNodeType",
    "S_Safe_DefaultSize",       "S_Safe_MaxSize",          "S_Safe_MinSize",  "R_Safe_DefaultSize",
    "R_Safe_MaxSize",           "R_Safe_MinSize",
};

// Reported as not allowed when they have DATA while LocalFunction is not exactly 1.
constexpr const char* kLocalFunctionLabels[] = {
    "L_B_DefaultSize", "L_W_DefaultSize", "L_B_MaxSize", "L_W_MaxSize", "L_B_MinSize", "L_W_MinSize",
    "L_B_MaxSize_Expantion", "L_W_MaxSize_Expantion", "SubMasterFlg", "MasterSwitchingFlg",
};

// Reported as not allowed when they have DATA while SafetyProtocolVersion has none.
constexpr const char* kSafetyFunctionLabels[] = {"SupportSafetyCommService", "SupportSafetyInvokeFunc", "NumOfIESSLP"};

// Required by a safety extension of the device information.
constexpr const char* kSafetySizeLabels[] = {
    "S_Safe_DefaultSize", "S_Safe_MaxSize", "S_Safe_MinSize", "R_Safe_DefaultSize", "R_Safe_MaxSize", "R_Safe_MinSize",
};

// Messages of a required label that is missing or has no DATA; 0 for none.
struct ST_REQUIRED_MESSAGE {
    const char* label;
    unsigned id;
};
// Looked up by exact label. A required label without a row here keeps the general
// IDS_ERR_LABEL_REQUIRED.
const ST_REQUIRED_MESSAGE kRequiredMessages[] = {
    {"ObjectDictionaryFileName", IDS_ERR_CAN_LABEL_REQUIRED},
    {"CommunicationMinTime_SS", IDS_ERR_INTER_SLAVE_LABEL_REQUIRED},
    {"StationModeName", IDS_ERR_STATION_MODE_LABEL_REQUIRED},
    {"SafetyNodeType", IDS_ERR_SAFETY_LABEL_REQUIRED},
    {"S_Safe_DefaultSize", IDS_ERR_SAFETY_LABEL_REQUIRED},
    {"S_Safe_MaxSize", IDS_ERR_SAFETY_LABEL_REQUIRED},
    {"S_Safe_MinSize", IDS_ERR_SAFETY_LABEL_REQUIRED},
    {"R_Safe_DefaultSize", IDS_ERR_SAFETY_LABEL_REQUIRED},
    {"R_Safe_MaxSize", IDS_ERR_SAFETY_LABEL_REQUIRED},
    {"R_Safe_MinSize", IDS_ERR_SAFETY_LABEL_REQUIRED},
    {"S_Safe_Address", IDS_ERR_SAFETY_SEND_LABEL_REQUIRED},
    {"R_Safe_Address", IDS_ERR_SAFETY_RECEIVE_LABEL_REQUIRED},
};

// The sending and receiving sides of the safety data: the size that switches
// an address on, and the address.
struct ST_SAFETY_SIDE {
    const char* maxSize;
    const char* address;
};
// The link works both ways: a size of 1 or more makes the address required, and an address with
// DATA is refused when its size is 0 or has no DATA.
constexpr ST_SAFETY_SIDE kSafetySides[] = {{"S_Safe_MaxSize", "S_Safe_Address"}, {"R_Safe_MaxSize", "R_Safe_Address"}};

const QLatin1String kPdoIndexPrefix("PDOConfigIndex");
const QLatin1String kPdoCommunicationTypePrefix("PDOConfigCommunicationType");

// Works on the constant arrays as well as on a QList of labels; an empty list contains nothing.
template <class List>
bool ContainsLabel(const List& labels, const QString& label, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    for (const char* entry : labels) {
        if (label.compare(QLatin1String(entry), cs) == 0)
            return true;
    }
    return false;
}

bool Contains(const CLabelSet& set, const QString& label)
{
    return set.find(label) != set.end();
}

// The five labels of PDO group n, with its number as the index label writes it.
QStringList PdoGroupLabels(const QString& number)
{
    QStringList labels;
    for (const char* prefix : kPdoPrefixes)
        labels.append(QLatin1String(prefix) + number);
    return labels;
}

// One run of the label table on one COMM_IF_INFO part.
class CCommIfInfoLabelRun
{
public:
    CCommIfInfoLabelRun(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
        : m_plugin(plugin), m_pPart(pPart), m_sizes(NewCommIfSizeTable())
    {
    }

    // Meant for one call per object: the lists and sets it fills are not cleared, and the result
    // never returns to true.
    bool Run();

private:
    void Prepare();
    void CheckMemberPass1(CMSF_Profile_ElemInfo* pElem);
    // True means the label is dealt with and pass 1 should try no further rule on it.
    bool CheckExtensionAddressPass1(CMSF_Profile_ElemInfo* pElem, const QString& label);
    void AddSafetyExtensionLabels();
    void CheckConditionBoundLabels();
    void CheckPdoOrder(const CMSF_Profile_ElemArray& elems);
    void CheckLabel(const QString& label);
    bool CheckRequiredPresence(const QString& label, CMSF_Profile_ElemInfo* pElem);

    // The member labelled so has a DATA value whose leading number is not 0.
    bool HasNonZeroData(const char* label);
    void RequireDwordDataType(CMSF_Profile_ElemInfo* pElem, const QString& label);

    // A required label the part lacks.
    void MissingError(const QString& label, unsigned missingId = IDS_ERR_LABEL_REQUIRED,
                      unsigned noDataId = IDS_ERR_LABEL_REQUIRED)
    {
        AddMissingMemberError(m_plugin, m_pPart, label, missingId, noDataId, PartInserts(m_pPart, {label}));
        m_bResult = false;
    }
    // Both inserts and item type are fixed by the caller, so the same helper serves labels that
    // are out of order, not allowed or without DATA.
    void LabelError(CMSF_Profile_ElemInfo* pElem, quint32 itemType, unsigned id, const QString& label)
    {
        AddElemError(m_plugin, pElem, itemType, id, PartInserts(m_pPart, {label}));
        m_bResult = false;
    }
    void DataTypeItemError(const CMSF_Profile_ItemInfo* pDataType, const QString& label)
    {
        AddItemError(m_plugin, pDataType, IDS_ERR_LABEL_DATATYPE,
                     ItemInserts(pDataType->m_pParentElem, ITEMTYPE_DATATYPE, {label}));
        m_bResult = false;
    }

    CDeviceModelPlugin& m_plugin;
    CMSF_Profile_PartInfo* m_pPart;
    // Labels for the second pass, in the order their messages appear: the base table first, then
    // what the conditions added.
    QStringList m_arrExpected;
    // All five labels of each PDO group whose index member has DATA.
    CLabelSet m_setPdoGroup;
    // Labels that must be present with DATA because some condition asked for them.
    CLabelSet m_setRequired;
    // Labels met with DATA before anything allowed them. They are judged only after pass 1, when
    // the sets above are complete.
    CLabelSet m_setConditionBound;
    // Filled during pass 1, so that the value rules of the second pass can compare sizes whatever
    // order the members stand in.
    CCommIfSizeTable m_sizes;
    bool m_bLocalFunction = false;
    bool m_bSsFunction = false;
    bool m_bResult = true;
};

// The order of the steps matters. The safety extension labels must be in the required set before
// the condition-bound labels are judged, or valid ones would be refused; the PDO order check needs
// the groups that pass 1 collected.
bool CCommIfInfoLabelRun::Run()
{
    CMSF_Profile_ElemArray elems;
    m_pPart->GetElems(elems);
    Prepare();
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (pElem && !pElem->m_strLabel.isEmpty())
            CheckMemberPass1(pElem);
    }
    AddSafetyExtensionLabels();
    CheckConditionBoundLabels();
    CheckPdoOrder(elems);
    // The list may have grown while it was being built; index it as it stands.
    const QStringList expected = m_arrExpected;
    for (const QString& label : expected)
        CheckLabel(label);
    return m_bResult;
}

// Reads the two function switches before any member is visited, because a member that depends on a
// switch may stand ahead of it in the part.
void CCommIfInfoLabelRun::Prepare()
{
    for (const char* label : kBaseLabels)
        m_arrExpected.append(QLatin1String(label));
    auto isOne = [this](const char* label) {
        const CMSF_Profile_ItemInfo* pData = OwnItem(m_pPart->FindElem(QLatin1String(label)), ITEMTYPE_DATA);
        // The text must be exactly 1; a value such as 01 leaves the function off.
        return pData && pData->GetValueText() == QLatin1String("1");
    };
    m_bLocalFunction = isOne("LocalFunction");
    m_bSsFunction = isOne("SSFunction");
    if (m_bSsFunction) {
        for (int i = 0; i < int(std::size(kSsSizeLabels)); ++i) {
            m_arrExpected.append(QLatin1String(kSsSizeLabels[i]));
            if (i >= FIRST_REQUIRED_SS_SIZE)
                m_setRequired.insert(QLatin1String(kSsSizeLabels[i]));
        }
    }
}

// Applies the conditions one member sets off and refuses members whose condition is not met. The
// first rule that fits a label ends the work on it, so the order of the tests decides which rule a
// label gets.
void CCommIfInfoLabelRun::CheckMemberPass1(CMSF_Profile_ElemInfo* pElem)
{
    const QString label = pElem->m_strLabel;
    // A PDO prefix without its group number says nothing about the group.
    for (const char* prefix : kPdoPrefixes) {
        if (label == QLatin1String(prefix)) {
            LabelError(pElem, ITEMTYPE_LABEL, IDS_ERR_LABEL_ORDER, label);
            return;
        }
    }
    // A member without DATA sets off no condition here. It also lets the next line dereference the
    // DATA item without a test of its own.
    if (!HasDataValue(pElem))
        return;
    const QString data = OwnItem(pElem, ITEMTYPE_DATA)->GetValueText();
    // The sizes are read before the rules below, since several of those return early; labels the
    // table does not know are not added to it.
    if (m_sizes.contains(label))
        m_sizes[label] = LeadingNumber(data);

    for (const ST_LABEL_CONDITION& condition : kLabelConditions) {
        if (label != QLatin1String(condition.trigger))
            continue;
        for (const char* appended : condition.appended)
            m_arrExpected.append(QLatin1String(appended));
        for (const char* required : condition.required)
            m_setRequired.insert(QLatin1String(required));
        return;
    }
    if (ContainsLabel(kConditionBoundLabels, label)) {
        // The trigger may come later in the part. If SafetyNodeType stands before
        // SafetyProtocolVersion, it is noted here and accepted afterwards, when the trigger has
        // made it required.
        if (!Contains(m_setRequired, label))
            m_setConditionBound.insert(label);
        for (const ST_SAFETY_SIDE& side : kSafetySides) {
            // A S_Safe_MaxSize of 16, for example, makes S_Safe_Address required; with 0 the
            // address is neither required nor allowed.
            if (label == QLatin1String(side.maxSize) && LeadingNumber(data) >= 1)
                m_setRequired.insert(QLatin1String(side.address));
        }
        return;
    }
    if (ContainsLabel(kLocalFunctionLabels, label)) {
        if (!m_bLocalFunction)
            LabelError(pElem, ITEMTYPE_LABEL, IDS_ERR_LABEL_NOT_ALLOWED, label);
        return;
    }
    if (ContainsLabel(kSafetyFunctionLabels, label)) {
        // Looks the member up directly instead of relying on what pass 1 has seen, so its position
        // in the part does not matter.
        if (!HasDataValue(m_pPart->FindElem(QStringLiteral("SafetyProtocolVersion"))))
            LabelError(pElem, ITEMTYPE_LABEL, IDS_ERR_LABEL_NOT_ALLOWED, label);
        return;
    }
    for (const ST_SAFETY_SIDE& side : kSafetySides) {
        if (label == QLatin1String(side.address)) {
            if (!HasNonZeroData(side.maxSize))
                LabelError(pElem, ITEMTYPE_LABEL, IDS_ERR_LABEL_NOT_ALLOWED, label);
            return;
        }
    }
    if (CheckExtensionAddressPass1(pElem, label))
        return;
    if (ContainsLabel(kSsSizeLabels, label, Qt::CaseInsensitive)) {
        if (!m_bSsFunction)
            LabelError(pElem, ITEMTYPE_LABEL, IDS_ERR_SS_LABEL_NOT_ALLOWED, label);
        return;
    }

    QString prefix, number;
    int indexFlag = 0;
    // Whatever is left and is no numbered PDO label has no pass 1 rule; if it is on the expected
    // list, CheckLabel still judges it.
    if (!ParsePdoConfigLabel(label, prefix, number, indexFlag))
        return;
    // An index label opens its group: PDOConfigIndex2 brings in all five labels ending in 2,
    // itself included. Any other label of the group only waits for its index, which may still
    // follow.
    if (indexFlag == 0) {
        for (const QString& groupLabel : PdoGroupLabels(number)) {
            m_arrExpected.append(groupLabel);
            m_setPdoGroup.insert(groupLabel);
        }
    } else if (!Contains(m_setPdoGroup, label)) {
        m_setConditionBound.insert(label);
    }
}

// The PDO addresses of extension modules are double words; true when the
// label was one of them.
bool CCommIfInfoLabelRun::CheckExtensionAddressPass1(CMSF_Profile_ElemInfo* pElem, const QString& label)
{
    for (const char* moduleAddress : {"_RPDOConfigMemoryAddress", "_TPDOConfigMemoryAddress"}) {
        const QLatin1String prefix(moduleAddress);
        if (label.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) != 0)
            continue;
        QString rest = label;
        rest.remove(QLatin1String("EXT")).remove(prefix);
        quint32 number = 0;
        // _RPDOConfigMemoryAddress2 leaves the text 2 and is checked; a rest that is no number, or
        // is 0, goes back to the caller as a label of another kind.
        if (!ParseUInt(rest, &number, 0) || number == 0)
            return false;
        RequireDwordDataType(pElem, label);
        return true;
    }

    static const QLatin1String kSsAddress("_PDOCONFIGADDRESS_SS");
    // Upper case makes the whole comparison ignore case, so the texts removed below have to be in
    // upper case as well.
    const QString upper = label.toUpper();
    if (!upper.startsWith(QLatin1String("EXT")) || !upper.contains(kSsAddress))
        return false;
    QString rest = upper;
    rest.remove(QLatin1String("EXT")).remove(kSsAddress);
    if (rest.isEmpty())
        return false;
    // Only digits may remain once the fixed texts are gone, so a label with any other addition is
    // not taken for an address.
    for (QChar c : std::as_const(rest)) {
        if (c < u'0' || c > u'9')
            return false;
    }
    // EXT<module>_PDOConfigAddress_SS<area>: both numbers count from 1.
    const qsizetype firstP = upper.indexOf(u'P');
    const QString modulePart = upper.left(firstP - 1);
    QString moduleNumber = modulePart;
    moduleNumber.remove(QLatin1String("EXT"));
    QString areaNumber = upper;
    if (!modulePart.isEmpty())
        areaNumber.remove(modulePart);
    areaNumber.remove(kSsAddress);
    if (SignedLeadingNumber(moduleNumber, 0) >= 1 && SignedLeadingNumber(areaNumber, 0) >= 1)
        RequireDwordDataType(pElem, label);
    // Also true when one of the numbers is below 1: the label has this shape, so it gets no type
    // check here and no other pass 1 rule.
    return true;
}

void CCommIfInfoLabelRun::RequireDwordDataType(CMSF_Profile_ElemInfo* pElem, const QString& label)
{
    // Without a DATATYPE item there is no value to judge here; the format
    // check asks for the item itself.
    const CMSF_Profile_ItemInfo* pDataType = OwnItem(pElem, ITEMTYPE_DATATYPE);
    if (pDataType && pDataType->GetValueText() != QLatin1String("DWORD"))
        DataTypeItemError(pDataType, label);
}

// False for a missing member and for one without DATA, so an absent size counts the same as a size
// of 0.
bool CCommIfInfoLabelRun::HasNonZeroData(const char* label)
{
    const CMSF_Profile_ElemInfo* pElem = m_pPart->FindElem(QLatin1String(label));
    return HasDataValue(pElem) && LeadingNumber(OwnItem(pElem, ITEMTYPE_DATA)->GetValueText()) != 0;
}

// Takes its switch from the device information, not from this part, so the six safety sizes can
// become required even without a SafetyProtocolVersion here.
void CCommIfInfoLabelRun::AddSafetyExtensionLabels()
{
    const CMSF_Profile_ItemInfo* pFlag = FindDeviceInfoData(m_plugin, QStringLiteral("EXTSafetyExtensionFlg"));
    if (!pFlag || LeadingNumber(pFlag->GetValueText()) != 1)
        return;
    for (const char* label : kSafetySizeLabels) {
        // The two MaxSize labels are in the base table, and SafetyProtocolVersion may have added
        // the other four. The search keeps each label from being checked and reported twice.
        if (FindTextIndex(QLatin1String(label), m_arrExpected) < 0)
            m_arrExpected.append(QLatin1String(label));
        m_setRequired.insert(QLatin1String(label));
    }
}

// Clears up what pass 1 had to leave open: a noted label is fine if its PDO group or its condition
// turned up anywhere in the part, and is reported as not allowed if not.
void CCommIfInfoLabelRun::CheckConditionBoundLabels()
{
    for (const QString& label : m_setConditionBound) {
        if (Contains(m_setPdoGroup, label) || Contains(m_setRequired, label))
            continue;
        if (CMSF_Profile_ElemInfo* pElem = m_pPart->FindElem(label))
            LabelError(pElem, ITEMTYPE_LABEL, IDS_ERR_LABEL_NOT_ALLOWED, label);
    }
}

// Walks the members in profile order. Index labels must count up from 1 without gaps, and every
// other label must come directly after its predecessor in the same group.
void CCommIfInfoLabelRun::CheckPdoOrder(const CMSF_Profile_ElemArray& elems)
{
    qint32 lastGroup = 0;
    const CMSF_Profile_ElemInfo* pPrevious = nullptr;
    // Rows as the profile file holds them, not the project's.
    qsizetype previousPosition = -2;
    for (qsizetype position = 0; position < elems.size(); ++position) {
        CMSF_Profile_ElemInfo* pElem = elems[position];
        // Members outside the groups are passed over but keep their row number, so one standing
        // between two labels of a group breaks their sequence.
        if (!pElem || !Contains(m_setPdoGroup, pElem->m_strLabel))
            continue;
        QString prefix, number;
        int indexFlag = 0;
        if (!ParsePdoConfigLabel(pElem->m_strLabel, prefix, number, indexFlag))
            continue;
        if (indexFlag == 0) {
            const qint32 group = SignedLeadingNumber(number, 10);
            // The sum is formed in 64 bits so that the largest 32-bit group number cannot
            // overflow. After a fault the count stays where it was: with groups 1, 3, 2 only the 3
            // is reported, because 2 still follows 1.
            if (qint64(group) == qint64(lastGroup) + 1)
                lastGroup = group;
            else
                LabelError(pElem, ITEMTYPE_LABEL, IDS_ERR_LABEL_ORDER, pElem->m_strLabel);
        } else if (!pPrevious
                   || !IsPdoConfigOrderValid(pElem, number, pPrevious, prefix, position == previousPosition + 1)) {
            LabelError(pElem, ITEMTYPE_LABEL, IDS_ERR_LABEL_ORDER, pElem->m_strLabel);
        }
        // Also set after a fault, so the next label is compared with the row really before it and
        // one misplaced label does not by itself condemn the rest.
        pPrevious = pElem;
        previousPosition = position;
    }
}

// A label that a condition or a PDO group requires; true when its checks end here.
bool CCommIfInfoLabelRun::CheckRequiredPresence(const QString& label, CMSF_Profile_ElemInfo* pElem)
{
    if (!Contains(m_setPdoGroup, label) && !Contains(m_setRequired, label))
        return false;
    // Present with DATA satisfies the requirement; false sends the label on to the ordinary checks
    // of its type and value.
    if (pElem && HasDataValue(pElem))
        return false;

    QString prefix, number;
    int indexFlag = 0;
    const bool bPdo = ParsePdoConfigLabel(label, prefix, number, indexFlag);
    unsigned missingId = IDS_ERR_LABEL_REQUIRED;
    unsigned noDataId = IDS_ERR_LABEL_REQUIRED;
    if (bPdo && prefix == kPdoCommunicationTypePrefix)
        return true;  // the communication type of a group may be left out
    // The index label has flag 0 and goes on to the branches below; the types, addresses and
    // mappings of a group share the PDO message.
    if (bPdo && indexFlag != 0) {
        missingId = noDataId = IDS_ERR_PDO_LABEL_REQUIRED;
    } else if (ContainsLabel(QList<const char*>(std::begin(kSsSizeLabels) + FIRST_REQUIRED_SS_SIZE,
                                                std::end(kSsSizeLabels)),
                             label, Qt::CaseInsensitive)) {
        missingId = IDS_ERR_SS_LABEL_MISSING;
        noDataId = IDS_ERR_SS_DATA_MISSING;
    } else {
        for (const ST_REQUIRED_MESSAGE& row : kRequiredMessages) {
            if (label == QLatin1String(row.label)) {
                missingId = noDataId = row.id;
                break;
            }
        }
    }
    // With no member to point at, the message is placed at the part; otherwise it goes to the
    // member's DATA.
    if (!pElem)
        MissingError(label, missingId, noDataId);
    else
        LabelError(pElem, ITEMTYPE_DATA, noDataId, label);
    return true;
}

// The second pass for one label: required presence first, then labels that need a partner, then
// DATA, DATATYPE and finally the value rules. Each stage returns on a fault, so the value rules
// only see a member that has both items.
void CCommIfInfoLabelRun::CheckLabel(const QString& label)
{
    CMSF_Profile_ElemInfo* pElem = m_pPart->FindElem(label);
    if (CheckRequiredPresence(label, pElem))
        return;

    if (pElem) {
        // The two extension limits of the link data come as a pair.
        static const QLatin1String kBitExpansion("L_B_MaxSize_Expantion");
        static const QLatin1String kWordExpansion("L_W_MaxSize_Expantion");
        // Both labels are on the expected list, so each branch covers the case where only its own
        // label is present; with both absent neither reports.
        if (label.compare(kBitExpansion, Qt::CaseInsensitive) == 0 && !m_pPart->FindElem(kWordExpansion)) {
            MissingError(kWordExpansion);
            return;
        }
        if (label.compare(kWordExpansion, Qt::CaseInsensitive) == 0 && !m_pPart->FindElem(kBitExpansion)) {
            MissingError(kBitExpansion);
            return;
        }
        if (label.compare(QLatin1String("ConnectionPortCableType"), Qt::CaseInsensitive) == 0) {
            static const QLatin1String kPortNum("ConnectionPortNum");
            CMSF_Profile_ElemInfo* pPortNum = m_pPart->FindElem(kPortNum);
            if (!pPortNum) {
                MissingError(kPortNum);
                return;
            }
            // Here the DATA item only has to exist; its value is judged when ConnectionPortNum has
            // its own turn in the list.
            if (!OwnItem(pPortNum, ITEMTYPE_DATA)) {
                AddElemError(m_plugin, pPortNum, ITEMTYPE_DATA, IDS_ERR_LABEL_VALUE,
                             ItemInserts(pPortNum, ITEMTYPE_DATA, {kPortNum}));
                m_bResult = false;
                return;
            }
        }
    }

    // A label that a condition added is not in the base table and gets position -1, which makes it
    // not optional. The three labels at 52 to 54 are not optional either, but are excused through
    // bSsExempt.
    const qsizetype basePosition = FindTextIndex(label, QStringList(std::begin(kBaseLabels), std::end(kBaseLabels)));
    const bool bOptional = basePosition >= FIRST_OPTIONAL
                           && (basePosition < FIRST_SS_EXEMPT || basePosition >= FIRST_LATE_OPTIONAL);
    const bool bSsExempt = ContainsLabel(kSsExemptLabels, label, Qt::CaseInsensitive);
    if (!pElem) {
        if (!bOptional && !bSsExempt)
            MissingError(label);
        return;
    }
    // Reached only by labels that no condition requires, because CheckRequiredPresence has already
    // answered for the others.
    if (!HasDataValue(pElem)) {
        if (!bOptional && !bSsExempt)
            LabelError(pElem, ITEMTYPE_DATA, IDS_ERR_LABEL_REQUIRED, label);
        return;
    }
    const CMSF_Profile_ItemInfo* pDataType = OwnItem(pElem, ITEMTYPE_DATATYPE);
    if (!pDataType) {
        // This is where optional and exempt labels part: LocalFunction with DATA but no DATATYPE
        // is reported, SSFunction is not.
        if (!bSsExempt) {
            AddElemError(m_plugin, pElem, ITEMTYPE_DATATYPE, IDS_ERR_LABEL_DATATYPE,
                         ItemInserts(pElem, ITEMTYPE_DATATYPE, {label}));
            m_bResult = false;
        }
        return;
    }
    if (!ApplyCommIfValueRules(m_plugin, label, pElem, pDataType, OwnItem(pElem, ITEMTYPE_DATA), m_sizes))
        m_bResult = false;
}

}  // namespace

// Does nothing without a section. Faults are recorded by rule number in the plug-in, so there is
// no result to return.
void CheckInfoParts(CDeviceModelPlugin& plugin)
{
    if (!plugin.m_pSection)
        return;
    using CPartCheck = bool (*)(CDeviceModelPlugin&, const CMSF_Profile_PartInfo*);
    // Each row ties a check to the rule recorded when it returns false; a new check of the device
    // information only needs a row here.
    static const struct {
        CPartCheck check;
        quint32 rule;
    } kDeviceInfoChecks[] = {
        {CheckDeviceTypeLabels, RULE_INFO_PARTS},
        {CheckExtensionLabels, RULE_INFO_PARTS},
        {CheckExtensionDataTypes, RULE_INFO_PARTS},
        {CheckExtensionModuleTypePair, RULE_EXTENSION_TYPE_PAIR},
        {CheckExtensionMax, RULE_EXTENSION_MAX},
        {CheckDedicatedToolLabels, RULE_DEDICATED_TOOL_LABELS},
        {CheckDedicatedToolArguments, RULE_DEDICATED_TOOL_ARGUMENTS},
    };

    // The rules read each part's members, built first (a failed build
    // leaves none).
    CMSF_Profile_ConstPartArray parts;
    plugin.m_pSection->Get(PARTTYPE_DEVICE_INFO, parts);
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        pPart->EnsureElementsLoaded();
        // Every check runs whatever the others found.
        for (const auto& row : kDeviceInfoChecks) {
            if (!row.check(plugin, pPart))
                plugin.RecordFailedRule(row.rule);
        }
    }
    // The interface labels' run takes the part changeable (its members go to
    // rules that evaluate value expressions).
    CMSF_Profile_PartArray commIfParts;
    ChangeableNode(plugin.m_pSection)->Get(PARTTYPE_COMM_IF_INFO, commIfParts);
    // Each part gets its own run, so labels and sizes found in one interface part do not count for
    // another.
    for (CMSF_Profile_PartInfo* pPart : std::as_const(commIfParts)) {
        if (!CheckCommIfInfoLabels(plugin, pPart))
            plugin.RecordFailedRule(RULE_INFO_PARTS);
    }
}

// The two labels exclude each other: the fault needs DATA in both and is reported at the first,
// with the second named in the message. Either one alone passes.
bool CheckExtensionModuleTypePair(CDeviceModelPlugin& plugin, const CMSF_Profile_PartInfo* pPart)
{
    static const struct {
        const char* first;
        const char* second;
    } kPairs[] = {{"EXTExtensionModuleType", "V0000EXTExtensionModuleType"}};

    for (const auto& pair : kPairs) {
        const CMSF_Profile_ElemInfo* pFirst = pPart->FindElem(QLatin1String(pair.first));
        if (HasDataValue(pFirst) && HasDataValue(pPart->FindElem(QLatin1String(pair.second)))) {
            AddElemError(plugin, pFirst, ITEMTYPE_LABEL, IDS_ERR_EXTENSION_TYPE_PAIR,
                         ItemInserts(pFirst, ITEMTYPE_LABEL, {QLatin1String(pair.second)}));
            return false;
        }
    }
    return true;
}

// The run lives only for this call, which gives every part fresh lists and sets.
bool CheckCommIfInfoLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    return CCommIfInfoLabelRun(plugin, pPart).Run();
}

// Splits PDOConfigPDOType12 into the prefix PDOConfigPDOType and the number 12, with flag 1; only
// the index prefix gives flag 0. On false the output arguments are left as they were.
bool ParsePdoConfigLabel(const QString& label, QString& prefix, QString& number, int& indexFlag)
{
    for (const char* candidate : kPdoPrefixes) {
        const QLatin1String expected(candidate);
        // This only sorts out candidates. The comparison of the head below decides, so a label
        // with something in front of the prefix, such as _RPDOConfigMemoryAddress2, is refused.
        if (!label.contains(expected))
            continue;
        const QString head = label.left(expected.size());
        const QString tail = label.mid(expected.size());
        quint32 value = 0;
        if (head == expected && ParseUInt(tail, &value, 0) && value != 0) {
            prefix = head;
            // The number stays text as the label writes it, and the group's other labels are built
            // from that text, so they must write it the same way.
            number = tail;
            indexFlag = expected == kPdoIndexPrefix ? 0 : 1;
            return true;
        }
    }
    return false;
}

// PDOConfigPDOType3 is valid only directly after PDOConfigIndex3: same number, previous prefix,
// next row. The loop starts at 1 because the index label has no predecessor, so for that prefix
// the answer is false.
bool IsPdoConfigOrderValid(const CMSF_Profile_ElemInfo* pElem, const QString& number,
                           const CMSF_Profile_ElemInfo* pPrevious, const QString& prefix, bool bNextMember)
{
    if (!pElem || !pPrevious)
        return false;
    // Each prefix of a group follows the one before it in kPdoPrefixes.
    for (qsizetype i = 1; i < qsizetype(std::size(kPdoPrefixes)); ++i) {
        if (prefix != QLatin1String(kPdoPrefixes[i]))
            continue;
        return pPrevious->m_strLabel == QLatin1String(kPdoPrefixes[i - 1]) + number && bNextMember;
    }
    return false;
}

// Searches all parts of the DEVICE sections and stops at the first member with the label. If that
// member has no DATA item, later ones are not tried.
const CMSF_Profile_ItemInfo* FindDeviceInfoData(CDeviceModelPlugin& plugin, const QString& label)
{
    if (!plugin.m_pCheckProfile)
        return nullptr;
    CMSF_Profile_ConstSectionArray sections;
    plugin.m_pCheckProfile->Get(SECTIONTYPE_DEVICE, sections);
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        CMSF_Profile_ConstPartArray parts;
        pSection->GetParts(parts);
        for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
            if (const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label))
                return OwnItem(pElem, ITEMTYPE_DATA);
        }
    }
    return nullptr;
}

// Compares exactly, including case, and gives -1 when the text is not in the list.
qsizetype FindTextIndex(const QString& text, const QStringList& list)
{
    return list.indexOf(text);
}

// The check of a whole profile: the sections by type in a fixed order, the
// rules of each section in a fixed order, and the rules that compare the
// communication-interface sections with one another.

#include "plugins/device_model/VXNEOrrery/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "plugins/device_model/common/CheckMessage.h"
#include "plugins/device_model/VXNEOrrery/InfoPartRules.h"
#include "plugins/device_model/VXNEOrrery/PluginStringTable.h"
#include "plugins/device_model/VXNEOrrery/RefreshDeviceRules.h"
#include "plugins/device_model/VXNEOrrery/SafetyRules.h"
#include "plugins/device_model/VXNEOrrery/SystemAreaRules.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RefreshRules.h"

#include <algorithm>
#include <iterator>

namespace {

// Rule number recorded by the information-part rule; the same-value rule
// waits on it.
constexpr quint32 RULE_INFO_PARTS = 6;
constexpr quint32 RULE_SAME_COMM_IF_VALUES = 26;
// Recorded here, from the answer of the safety-write rule.
constexpr quint32 RULE_SAFETY_WRITE_MESSAGES = 22;

// Reserved for the QORD MESSAGE members the network defines (compared in upper case).
const QLatin1String kReservedQordPrefix("QORD_P_");

// The COMM_IF_INFO labels whose DATA must agree across every COMM_IF section.
constexpr const char* kSameValueLabels[] = {
    "VendorName", "VendorCode", "CommIFTypeID", "Version", "LocalFunction", "SubMasterFlg",
    "ModelCode", "ModelCodeEx", "DevModel", "ConnectionPortCableType", "ConnectionPortNum",
};
constexpr qsizetype SAME_VALUE_LABEL_COUNT = qsizetype(std::size(kSameValueLabels));

QString SectionLabelOf(const CMSF_Profile_PartInfo* pPart)
{
    return pPart->m_pParentSection ? pPart->m_pParentSection->m_strLabel : QString();
}

// The member's own DATA text; empty when the member, the item or the text is missing.
QString SameValueOf(const CMSF_Profile_PartInfo* pPart, const QString& label)
{
    const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
    const CMSF_Profile_ItemInfo* pData = pElem ? FindColumnItem(pElem, ITEMTYPE_DATA) : nullptr;
    return pData ? pData->GetValueText() : QString();
}

}  // namespace

void CDeviceModelPlugin::CheckFileContent(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile,
                                          const CProfileFileContent* pContent)
{
    m_pErrHistoryCommand = nullptr;
    m_mapStationModeValue.clear();
    m_bDiagCodeInfo = false;
    m_arrNoDiagSection.clear();
    RunCheck(pMessages, pProfile, pContent, [this] { RunSectionRules(); });
}

void CDeviceModelPlugin::ClearCheckState()
{
    CDeviceModelPluginBase::ClearCheckState();
    ClearRefreshMaps(m_mapRefreshLabel, m_mapRefreshLabel2, m_mapUsedDevice);
    m_mapStationModeValue.clear();
}

void CDeviceModelPlugin::RunSectionRules()
{
    CMSF_Profile_ConstSectionArray sections;
    m_pCheckProfile->Get(SECTIONTYPE_FILE, sections);
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        m_pSection = pSection;
        CheckFileSection();
    }
    m_pCheckProfile->Get(SECTIONTYPE_DEVICE, sections);
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        m_pSection = pSection;
        CheckDeviceSection();
    }
    m_pCheckProfile->Get(SECTIONTYPE_COMM_IF, sections);
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        m_pSection = pSection;
        CheckCommIfSection();
    }
    if (sections.size() > 1)
        CheckDiagCodeInfoInAllSections();
    CheckSameCommIfValues();
    m_pCheckProfile->Get(SECTIONTYPE_BLOCK, sections);
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        m_pSection = pSection;
        CheckBlockSection();
    }
}

void CDeviceModelPlugin::CheckFileSection()
{
    CheckQordPrefixLabels();
}

void CDeviceModelPlugin::CheckDeviceSection()
{
    // Fixed order; the prefix rule comes last.
    CheckInfoParts(*this);
    CheckQordPrefixLabels();
}

void CDeviceModelPlugin::CheckCommIfSection()
{
    // The rules of a COMM_IF section run in a fixed order; the prefix rule is
    // always the last. Rules that wait on an earlier rule's number ask the
    // failed-rule set themselves.
    CheckDeviceAddresses();
    CheckSystemAreaAssigns(*this);
    CheckSystemAreaMembers(*this);
    CheckInfoParts(*this);
    CheckRefreshLabels(*this);
    CheckAssignDataTypes(*this);
    CheckRefreshMix(*this);
    CheckRefreshDevices(*this);
    CheckAutoParameterMessages();
    CheckSafetyParameters(*this);
    if (!CheckSafetyWriteMessages(*this))
        RecordFailedRule(RULE_SAFETY_WRITE_MESSAGES);
    CheckQordRequestTypes(*this);
    CheckMessageTypes();
    CheckMethodConditions();
    CheckParameterMessageAddresses();
    CheckAutoSettingType();
    CheckQordPrefixLabels();
}

void CDeviceModelPlugin::CheckBlockSection()
{
    CheckQordPrefixLabels();
}

void CDeviceModelPlugin::CheckQordPrefixLabels()
{
    if (!m_pSection)
        return;
    CMSF_Profile_ConstPartArray parts;
    m_pSection->GetParts(parts);
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        if (!pPart || pPart->m_dwPartType == PARTTYPE_MESSAGE || !pPart->EnsureElementsLoaded())
            continue;
        for (const CMSF_Profile_ElemInfo* pElem : pPart->Elems()) {
            if (!pElem || pElem->m_strLabel.toUpper().left(kReservedQordPrefix.size()) != kReservedQordPrefix)
                continue;
            const QString text = FormatCheckMessage(
                IDS_ERR_QORD_PREFIX_LABEL,
                {m_pSection->m_strLabel, pPart->m_strLabel, qint64(pElem->m_dwRowNumber) + 1,
                 DeviceModelCheck::GetItemTypeName(ITEMTYPE_LABEL)});
            AddElemMessage(pElem, m_arrErrMessage, text, DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR, ITEMTYPE_LABEL);
        }
    }
}

void CDeviceModelPlugin::CheckDiagCodeInfoInAllSections()
{
    if (!m_bDiagCodeInfo || m_arrNoDiagSection.isEmpty())
        return;
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(m_arrNoDiagSection)) {
        // About a whole section: no part, no row.
        _ST_CT_ERRMESSAGE message;
        message.strText = FormatCheckMessage(IDS_ERR_DIAG_CODE_INFO_MISSING, {pSection->m_strLabel});
        message.strSection = pSection->m_strLabel;
        message.nFlags = qint32(DEVICE_MODEL_MESSAGE_FLAG);
        message.nSeverity = qint32(SEVERITY_ERROR);
        m_arrErrMessage.append(message);
    }
}

void CDeviceModelPlugin::CheckSameCommIfValues()
{
    if (IsRuleFailed(RULE_INFO_PARTS))
        return;
    // The first COMM_IF_INFO part met gives the values every other one must repeat.
    bool bHaveReference = false;
    QString referenceValues[SAME_VALUE_LABEL_COUNT];

    CMSF_Profile_ConstSectionArray sections;
    m_pCheckProfile->Get(SECTIONTYPE_COMM_IF, sections);
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        CMSF_Profile_ConstPartArray parts;
        pSection->Get(PARTTYPE_COMM_IF_INFO, parts);
        for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
            QString values[SAME_VALUE_LABEL_COUNT];
            for (qsizetype i = 0; i < SAME_VALUE_LABEL_COUNT; ++i)
                values[i] = SameValueOf(pPart, QLatin1String(kSameValueLabels[i]));
            if (!bHaveReference) {
                std::copy(std::begin(values), std::end(values), std::begin(referenceValues));
                bHaveReference = true;
                continue;
            }
            for (qsizetype i = 0; i < SAME_VALUE_LABEL_COUNT; ++i) {
                if (values[i] == referenceValues[i])
                    continue;
                const QString label = QLatin1String(kSameValueLabels[i]);
                if (const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label)) {
                    const QString text = FormatCheckMessage(
                        IDS_ERR_SAME_COMMIF_VALUE,
                        {SectionLabelOf(pPart), pPart->m_strLabel, qint64(pElem->m_dwRowNumber) + 1,
                         DeviceModelCheck::GetItemTypeName(ITEMTYPE_DATA)});
                    AddElemMessage(pElem, m_arrErrMessage, text, DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR,
                                   ITEMTYPE_DATA);
                } else if (const ST_LEFT_OUT_MEMBER leftOut = FindLeftOutMember(m_pCheckContent, pPart, label)) {
                    // Held without DATA text, which the profile file leaves out: the same, at its cell.
                    const QString text = FormatCheckMessage(
                        IDS_ERR_SAME_COMMIF_VALUE, {SectionLabelOf(pPart), pPart->m_strLabel, qint64(leftOut.nRow) + 1,
                                                    DeviceModelCheck::GetItemTypeName(ITEMTYPE_DATA)});
                    AddRowMessage(pPart, leftOut.nRow, m_arrErrMessage, text, DEVICE_MODEL_MESSAGE_FLAG,
                                  SEVERITY_ERROR, ITEMTYPE_DATA);
                } else {
                    const QString text =
                        FormatCheckMessage(IDS_ERR_SAME_COMMIF_LABEL, {SectionLabelOf(pPart), pPart->m_strLabel, label});
                    AddPartMessage(pPart, m_arrErrMessage, text, DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR);
                }
                RecordFailedRule(RULE_SAME_COMM_IF_VALUES);
            }
        }
    }
}

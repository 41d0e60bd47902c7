// The check of a whole profile: the sections by type in a fixed order, the
// rules of each section in a fixed order, and the section-level rules.

#include "plugins/device_model/VXNEOrrery_EX_5.0/DeviceModelPlugin.h"

#include "model/InfoMember.h"
#include "model/KeptContent.h"
#include "model/ProfileModel.h"
#include "plugins/device_model/common/CheckMessage.h"
#include "model/RangeValue.h"
#include "platform/MessageFormat.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/CheckMessageEx.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/ModuleRules.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/PluginStringTable.h"

namespace {

// Reserved for the QORD MESSAGE members the network defines.
const QLatin1String kReservedQordPrefix("QORD_P_");

// An extension module's profile describes one communication interface.
void CheckCommIfSectionCount(CDeviceModelPlugin& plugin, const CMSF_Profile_SectionInfo* pSecond)
{
    _ST_KVD_CHECK_MESSAGE message;
    message.strText = FormatCheckMessage(IDS_ERR_MULTIPLE_COMM_IF, {QStringLiteral("COMM_IF")});
    message.strSection = pSecond->m_strLabel;
    message.nFlags = qint32(DEVICE_MODEL_MESSAGE_FLAG);
    message.nSeverity = qint32(SEVERITY_ERROR);
    plugin.m_arrMessage.append(message);
}

// Parts the extension module cannot have in its COMM_IF section.
void CheckCreatableParts(CDeviceModelPlugin& plugin)
{
    CMSF_Profile_ConstPartArray parts;
    plugin.m_pSection->GetParts(parts);
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        if (pPart && pPart->m_dwPartType == PARTTYPE_METHOD)
            AddLabelMessageEx(IDS_ERR_PART_NOT_CREATABLE, plugin, pPart, GetPartTypeName(PARTTYPE_METHOD), 0);
    }
}

void CheckQordPrefixLabels(CDeviceModelPlugin& plugin)
{
    CMSF_Profile_ConstPartArray parts;
    plugin.m_pSection->GetParts(parts);
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        if (!pPart || pPart->m_dwPartType == PARTTYPE_MESSAGE || !pPart->EnsureElementsLoaded())
            continue;
        for (const CMSF_Profile_ElemInfo* pElem : pPart->Elems()) {
            if (!pElem || !pElem->m_strLabel.startsWith(kReservedQordPrefix, Qt::CaseInsensitive))
                continue;
            AddElemMessageEx(ITEMTYPE_LABEL, plugin, IDS_ERR_QORD_PREFIX_LABEL, pElem);
            plugin.RecordFailedRule(RULE_QORD_PREFIX);
        }
    }
}

// The parts of one type of the section under check, in section order, without nulls.
CMSF_Profile_PartArray PartsOf(const CMSF_Profile_SectionInfo* pSection, quint32 partType)
{
    CMSF_Profile_PartArray parts;
    ChangeableNode(pSection)->Get(partType, parts);
    parts.removeAll(nullptr);
    return parts;
}

}  // namespace

void CDeviceModelPlugin::CheckFileContent(CCheckMessageArray* pMessages, CMSF_Profile_ProfileData* pProfile,
                                          const CProfileFileContent* pContent)
{
    if (!pProfile && !pContent)
        return;
    CModuleStateGuard guard(GetPluginStringTable());
    m_mapFailedRule.clear();
    m_pCheckProfile = nullptr;
    m_pCheckContent = nullptr;
    m_pErrHistoryCommand = nullptr;
    // One left over from an earlier profile must not exempt this one.
    m_strDeviceModel.clear();
    m_arrMessage.clear();
    if (pMessages)
        pMessages->clear();

    std::unique_ptr<CProfileFileContent> pOwn;
    RunCheckRules(m_arrMessage, DisplayName(), [&] {
        if (!TakeCheckContent(pProfile, pContent, pOwn))
            return;
        // The device model the header and the file name show, by the
        // program's one rule: not a later DEVICE section's, nor a part that
        // stands in for the device information.
        m_strDeviceModel = HeaderMemberText(m_pCheckProfile, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO,
                                            QStringLiteral("DeviceModel"));
        CheckDeviceSections();
        CheckCommIfSections();
        CheckBlockSections();
        CheckFileSections();
    });
    m_pSection = nullptr;
    m_arrLabel.clear();
    m_mapLabelValue.clear();

    if (pMessages)
        pMessages->append(m_arrMessage);
    m_arrMessage.clear();
    m_pCheckProfile = nullptr;
    m_pCheckContent = nullptr;
}

void CDeviceModelPlugin::CheckDeviceSections()
{
    CMSF_Profile_ConstSectionArray sections;
    m_pCheckProfile->Get(SECTIONTYPE_DEVICE, sections);
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        if (!pSection)
            continue;
        m_pSection = pSection;
        for (CMSF_Profile_PartInfo* pPart : PartsOf(pSection, PARTTYPE_DEVICE_INFO)) {
            CheckInfoPart(pPart, *this);
            CheckLabelTable(*this, pPart);
            CheckUndescribableLabels(*this, pPart);
        }
        CheckQordPrefixLabels(*this);
        m_pSection = nullptr;
    }
}

void CDeviceModelPlugin::CheckCommIfSections()
{
    CMSF_Profile_ConstSectionArray sections;
    m_pCheckProfile->Get(SECTIONTYPE_COMM_IF, sections);
    sections.removeAll(nullptr);
    if (sections.isEmpty())
        return;

    // The order matters: the SSFunction rule inside CheckInfoPart sets what the
    // label table reads, and the AutoSettingType rule waits on the label rules.
    m_pSection = sections.first();
    m_nOccupiedModule = GetOccupiedModuleCount(m_pSection);
    CheckCreatableParts(*this);
    for (CMSF_Profile_PartInfo* pPart : PartsOf(m_pSection, PARTTYPE_COMM_IF_INFO)) {
        CheckInfoPart(pPart, *this);
        CheckLabelTable(*this, pPart);
        CheckUndescribableLabels(*this, pPart);
    }
    CheckExtAssignMembers(*this, PARTTYPE_COMM_IF_INPUT);
    CheckExtAssignMembers(*this, PARTTYPE_COMM_IF_OUTPUT);
    CheckCommandLabels(*this, PARTTYPE_COMM_IF_COMMAND);
    CheckParameterAssignPrefixes(*this);
    CheckErrorHistory();
    CheckAutoParameterSetting(*this);
    CheckAutoSettingType(*this);
    CheckQordPrefixLabels(*this);
    m_pSection = nullptr;

    // Only the first is checked; the second is named once and the rest left alone.
    if (sections.size() > 1)
        CheckCommIfSectionCount(*this, sections[1]);
}

void CDeviceModelPlugin::CheckBlockSections()
{
    CMSF_Profile_ConstSectionArray sections;
    m_pCheckProfile->Get(SECTIONTYPE_BLOCK, sections);
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        if (!pSection)
            continue;
        m_pSection = pSection;
        CheckCommandLabels(*this, PARTTYPE_BLOCK_COMMAND);
        CheckQordPrefixLabels(*this);
        m_pSection = nullptr;
    }
}

void CDeviceModelPlugin::CheckFileSections()
{
    CMSF_Profile_ConstSectionArray sections;
    m_pCheckProfile->Get(SECTIONTYPE_FILE, sections);
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        if (!pSection)
            continue;
        m_pSection = pSection;
        for (CMSF_Profile_PartInfo* pPart : PartsOf(pSection, PARTTYPE_FILE_INFO))
            CheckUndescribableLabels(*this, pPart);
        CheckQordPrefixLabels(*this);
        m_pSection = nullptr;
    }
}

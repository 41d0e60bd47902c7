// The check of a whole profile: every communication-interface section in
// document order, its rules in a fixed order, and the rules that are loops
// around a part or member check.

#include "plugins/device_model/VortanIEField/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "plugins/device_model/common/CheckMessage.h"
#include "platform/CheckedIndex.h"
#include "plugins/device_model/VortanIEField/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"

namespace {

// CheckSectionComments counts an information part as one of this network when its member of this
// label has exactly this DATA text.
const QLatin1String kCommIfTypeLabel("CommIFTypeID");
const QLatin1String kCommIfTypeValue("VortanIEField");
const QLatin1String kParamInitializeLabel("ParamInitialize");

}  // namespace

// Hands the rule sequence to RunCheck as a callback. RunSectionRules takes no arguments and works
// from members such as m_pCheckProfile and m_arrErrMessage.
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
        // The rules called below take their section from this member, so it must be set before the
        // first of them.
        m_pSection = pSection;
        // Fixed order; rules that wait on an earlier rule's number ask the
        // failed-rule set themselves, and the set spans all sections.
        CheckDeviceAddresses();
        CheckSystemAreaAssigns();
        CheckSystemAreaMembers();
        CheckCommIfInfoParts();
        CheckQordMessageParts();
        CheckRefreshLabels();
        CheckAssignDataTypes();
        CheckRefreshMix();
        CheckRefreshDevices();
        CheckErrorHistoryCommands();
        CheckErrorLogMessages();
        CheckParamInitialize();
        CheckErrorHistoryReferences();
        CheckTransIntervalMonitorTime();
        CheckSafetyParameterWriteMessages();
        CheckMessageTypes();
        CheckMethodConditions();
        CheckSectionComments();
    }
}

// Collects the current section's parts of one type as changeable nodes, which the part and member
// checks take. m_pSection itself is const, hence the detour through ChangeableNode. A section
// without such parts gives an empty array, and loops over it do nothing.
CMSF_Profile_PartArray CDeviceModelPlugin::SectionParts(quint32 partType) const
{
    CMSF_Profile_PartArray parts;
    ChangeableNode(m_pSection)->Get(partType, parts);
    return parts;
}

// Runs one member rule, chosen by code, over the given item types of the parts. WalkElementRule
// does the walking and calls back for the members and items; the result tells the caller whether
// to record its own rule number.
bool CDeviceModelPlugin::ApplyElementRule(int code, const CMSF_Profile_PartArray& parts,
                                          const QList<quint32>& itemTypes)
{
    return WalkElementRule(parts, itemTypes, m_bMemberReported,
                           [this, code](CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem) {
                               switch (code) {
                               case CODE_ERROR_LOG_DATES:
                                   // Members whose label is no error-log label pass without their
                                   // dates being looked at.
                                   return !IsErrorLogLabel(pElem->m_strLabel)
                                          || CheckErrorLogDateReferences(m_arrErrMessage, pItem);
                               case CODE_DEVICE_BITS:
                                   return CheckAssignDeviceBits(m_arrErrMessage, pElem, pItem);
                               case CODE_MESSAGE_TYPE_VALUES:
                                   return CheckMessageTypeValues(m_arrErrMessage, pItem);
                               case CODE_RESPONSE_TYPE:
                                   return CheckResponseTypePresence(m_arrErrMessage, m_bMemberReported, pItem);
                               case CODE_METHOD_OPERANDS:
                                   return CheckMethodDeviceOperands(pElem, pItem);
                               // An unknown code passes, so a new code without a case here would
                               // check nothing and report nothing.
                               default:
                                   return true;
                               }
                           });
}

void CDeviceModelPlugin::CheckRefreshDevices()
{
    // The sizes come from the section's first information part; a section
    // without one cannot be checked further.
    const CMSF_Profile_PartArray infoParts = SectionParts(PARTTYPE_COMM_IF_INFO);
    ST_COMM_IF_SIZES sizes;
    GetCommIfSizes(CheckedAt(infoParts, 0), sizes);
    // Cleared once per section and not between input and output parts, so what is noted for one
    // part is still there for the next, while nothing carries over from an earlier section.
    for (QMap<QString, QString>& used : m_mapUsedDevice)
        used.clear();
    for (quint32 partType : {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT}) {
        for (CMSF_Profile_PartInfo* pPart : SectionParts(partType)) {
            // Parts that are no refresh parts are skipped and do not count as failures.
            if (IsRefreshPart(pPart) && !CheckRefreshDeviceRanges(pPart, partType, sizes))
                RecordFailedRule(RULE_REFRESH_DEVICES);
        }
    }
}

void CDeviceModelPlugin::CheckErrorHistoryCommands()
{
    for (CMSF_Profile_PartInfo* pPart : SectionParts(PARTTYPE_COMM_IF_COMMAND)) {
        if (!CheckErrorLogCommandPart(pPart))
            RecordFailedRule(RULE_ERROR_HISTORY_COMMANDS);
    }
}

// The member is optional: a method part without it passes, and only one that is present and wrong
// records the rule.
void CDeviceModelPlugin::CheckParamInitialize()
{
    for (CMSF_Profile_PartInfo* pPart : SectionParts(PARTTYPE_METHOD)) {
        CMSF_Profile_ElemInfo* pElem = pPart->FindElem(kParamInitializeLabel);
        if (pElem && !CheckParamInitializeMember(pElem))
            RecordFailedRule(RULE_PARAM_INITIALIZE);
    }
}

// Runs two dependent member rules and then an independent check of each message part.
void CDeviceModelPlugin::CheckMessageTypes()
{
    const CMSF_Profile_PartArray parts = SectionParts(PARTTYPE_MESSAGE);
    // The presence rule for responses runs only when the type values are valid, so at most one of
    // the two numbers is recorded in a pass.
    if (!ApplyElementRule(CODE_MESSAGE_TYPE_VALUES, parts,
                          {ITEMTYPE_REQUEST_TYPE, ITEMTYPE_RESPONSE_TYPE, ITEMTYPE_ERR_TYPE})) {
        RecordFailedRule(RULE_MESSAGE_TYPE_VALUES);
    } else if (!ApplyElementRule(CODE_RESPONSE_TYPE, parts,
                                 {ITEMTYPE_RESPONSE_TYPE, ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RESPONSE_DATATYPE})) {
        RecordFailedRule(RULE_RESPONSE_TYPE);
    }
    // This loop does not depend on the outcome above and runs even after a failed member rule.
    for (CMSF_Profile_PartInfo* pPart : parts) {
        if (!CheckErrorLogMessagePart(pPart))
            RecordFailedRule(RULE_ERROR_LOG_MESSAGE_PARTS);
    }
}

// One walk covers all method parts, so the rule is recorded at most once per section, however many
// operands fail.
void CDeviceModelPlugin::CheckMethodConditions()
{
    if (!ApplyElementRule(CODE_METHOD_OPERANDS, SectionParts(PARTTYPE_METHOD),
                          {ITEMTYPE_INTERLOCK, ITEMTYPE_REQ_FLAG, ITEMTYPE_END_CONDITION, ITEMTYPE_ERR_CONDITION,
                           ITEMTYPE_ERR_REGISTER}))
        RecordFailedRule(RULE_METHOD_CONDITIONS);
}

// Asks for a section comment where a profile describes this network more than once, since the
// comment helps to tell the sections apart. It runs once for each section and counts afresh each
// time, but only ever reports on the current one.
void CDeviceModelPlugin::CheckSectionComments()
{
    CMSF_Profile_ConstSectionArray sections;
    m_pCheckProfile->Get(SECTIONTYPE_COMM_IF, sections);
    // A single section needs no comment, even when it holds several information parts.
    if (sections.size() <= 1)
        return;
    // Information parts of this network across the whole profile.
    int count = 0;
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(sections)) {
        CMSF_Profile_ConstPartArray infoParts;
        pSection->Get(PARTTYPE_COMM_IF_INFO, infoParts);
        for (const CMSF_Profile_PartInfo* pPart : std::as_const(infoParts)) {
            const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(kCommIfTypeLabel);
            const CMSF_Profile_ItemInfo* pData = pElem ? FindColumnItem(pElem, ITEMTYPE_DATA) : nullptr;
            if (pData && pData->GetValueText() == kCommIfTypeValue)
                ++count;
        }
    }
    // With two sections of one matching information part each, count is 2, and each of them that
    // has an empty comment gets its own warning.
    if (count <= 1 || !m_pSection->m_strComment.isEmpty())
        return;
    // About the whole section: no part, no row.
    _ST_CT_ERRMESSAGE message;
    // The message is filled in by hand because the member and item helpers used elsewhere need a
    // node to point at.
    message.strText =
        FormatCheckMessage(IDS_WARN_SECTION_COMMENT, {QStringLiteral("COMM_IF"), m_pSection->m_strLabel});
    message.strSection = m_pSection->m_strLabel;
    message.nFlags = qint32(DEVICE_MODEL_MESSAGE_FLAG);
    message.nSeverity = qint32(SEVERITY_WARNING);
    m_arrErrMessage.append(message);
    RecordFailedRule(RULE_SECTION_COMMENTS);
}

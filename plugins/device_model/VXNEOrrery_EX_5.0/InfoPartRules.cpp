// The label-presence rules of the information parts: the basic module's
// interface, CAN and safety labels of a COMM_IF_INFO part, and the cyclic
// PDU flag and parallel sections of a DEVICE_INFO part.

#include "plugins/device_model/VXNEOrrery_EX_5.0/ModuleRules.h"

#include "platform/StrToUL.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/CheckMessageEx.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/DeviceModelPlugin.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"

#include <set>

namespace {

const QLatin1String kBasicModuleCommIf("EXTBasicModuleCommIFTypeID");
const QLatin1String kCanProfileNum("CanProfileNum");
const QLatin1String kObjectDictionaryFileName("ObjectDictionaryFileName");
const QLatin1String kSafetyProtocolVersion("SafetyProtocolVersion");
const QLatin1String kSafeSendMaxSize("S_Safe_MaxSize");
const QLatin1String kSafeReceiveMaxSize("R_Safe_MaxSize");
const QLatin1String kSafeSendAddress("S_Safe_Address");
const QLatin1String kSafeReceiveAddress("R_Safe_Address");
const QLatin1String kCyclicPduFlag("CyclicPDUFlg");
const QLatin1String kParallelSection("ParallelSection");
const QLatin1String kParallelSectionNum("ParallelSectionNum");

const char* const kSafetyRequiredLabels[] = {
    "SafetyNodeType", "S_Safe_DefaultSize", "S_Safe_MaxSize", "S_Safe_MinSize",
    "R_Safe_DefaultSize", "R_Safe_MaxSize", "R_Safe_MinSize",
};
const char* const kSafetyOnlyLabels[] = {
    "SupportSafetyCommService", "SupportSafetyInvokeFunc", "NumOfIESSLP", "SafetyNodeType",
    "S_Safe_DefaultSize", "S_Safe_MaxSize", "S_Safe_MinSize", "R_Safe_DefaultSize",
    "R_Safe_MaxSize", "R_Safe_MinSize",
};

// Adds the message and records the failed rule in one call, so that a reported label always leaves
// its rule number behind as well.
void AddLabelMessage(CDeviceModelPlugin& plugin, unsigned id, const CMSF_Profile_PartInfo* pPart,
                     const QString& label, quint32 rule)
{
    AddLabelMessageEx(id, plugin, pPart, label, 0);
    plugin.RecordFailedRule(rule);
}

// A maximum safety size above 0 needs the matching address, a size of 0 forbids it.
void CheckSafetyAddress(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart, CMSF_Profile_ElemInfo* pMaxSize,
                        const QString& addressLabel, unsigned missingId)
{
    // The caller has to make sure that the DATA item exists. A size of 40 without the address
    // reports missingId, and a size of 0 with the address reports that the label is not
    // describable; 40 with the address and 0 without it both pass.
    const quint32 maxSize = StrToUL32(FindColumnItem(pMaxSize, ITEMTYPE_DATA)->GetValueText(), 0);
    const bool bHasAddress = pPart->FindElem(addressLabel) != nullptr;
    if (maxSize > 0 && !bHasAddress)
        AddLabelMessage(plugin, missingId, pPart, addressLabel, RULE_INFO_LABELS);
    else if (maxSize == 0 && bHasAddress)
        AddLabelMessage(plugin, IDS_ERR_LABEL_NOT_DESCRIBABLE, pPart, addressLabel, RULE_INFO_LABELS);
}

// The number after a parallel-section label: digits 1 to 9 only.
bool IsValidSectionSuffix(const QString& suffix)
{
    if (suffix.isEmpty())
        return false;
    // Each character is tested, so 1 and 12 pass while 10 and 1a do not.
    for (QChar c : suffix) {
        if (c < u'1' || c > u'9')
            return false;
    }
    return true;
}

}  // namespace

// Sends the part to the rules of its type; a null part or one of another type passes without a
// check.
void CheckInfoPart(CMSF_Profile_PartInfo* pPart, CDeviceModelPlugin& plugin)
{
    if (!pPart)
        return;
    if (pPart->m_dwPartType == PARTTYPE_DEVICE_INFO) {
        CheckCyclicPduFlag(plugin, pPart);
        CheckParallelSectionLabels(plugin, pPart);
    } else if (pPart->m_dwPartType == PARTTYPE_COMM_IF_INFO) {
        CheckCommIfInfoPart(pPart, plugin);
    }
}

void CheckCommIfInfoPart(CMSF_Profile_PartInfo* pPart, CDeviceModelPlugin& plugin)
{
    if (!pPart)
        return;
    CheckBasicModuleCommIf(plugin, pPart);
    CheckCanProfileLabels(plugin, pPart);
    CheckPdoConfigLabels(plugin, pPart);
    CheckSafetyLabels(plugin, pPart);
    CheckSSFunctionLabels(plugin, pPart);
    CheckSafetyWordSizeLabels(plugin, pPart);
}

// RequiredLabelMessage hands back the number of the message to add, and 0 means there is nothing
// to report. The other required-label rules here use it in the same way.
void CheckBasicModuleCommIf(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    if (const unsigned id =
            RequiredLabelMessage(plugin, pPart, kBasicModuleCommIf, IDS_ERR_LABEL_REQUIRED, IDS_ERR_DATA_REQUIRED))
        AddLabelMessage(plugin, id, pPart, kBasicModuleCommIf, RULE_INFO_LABELS);
}

void CheckCanProfileLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    // A CanProfileNum without a value does not make the module CAN-compatible.
    const bool bCan = HasDataValue(pPart->FindElem(kCanProfileNum)) != 0;
    CMSF_Profile_ElemInfo* pFileName = pPart->FindElem(kObjectDictionaryFileName);
    // With CanProfileNum 401 the file name must be there and have a value. With CanProfileNum
    // absent or empty, a file name that has a value is refused, while an empty one is tolerated.
    if (bCan) {
        if (const unsigned id = RequiredLabelMessage(plugin, pPart, kObjectDictionaryFileName,
                                                     IDS_ERR_LABEL_REQUIRED_CAN, IDS_ERR_DATA_REQUIRED_CAN))
            AddLabelMessage(plugin, id, pPart, kObjectDictionaryFileName, RULE_INFO_LABELS);
    } else if (pFileName && HasDataValue(pFileName))
        AddLabelMessage(plugin, IDS_ERR_LABEL_NOT_ALLOWED, pPart, kObjectDictionaryFileName, RULE_INFO_LABELS);
}

// Works in two opposite ways. Without the protocol version, each label of kSafetyOnlyLabels that
// is present is reported, with or without a value. With it, each label of kSafetyRequiredLabels
// that is absent is reported; SupportSafetyCommService, SupportSafetyInvokeFunc and NumOfIESSLP
// are then optional.
void CheckSafetyLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    // Safety equipment is told by the presence of the protocol version alone.
    if (!pPart->FindElem(kSafetyProtocolVersion)) {
        for (const char* name : kSafetyOnlyLabels) {
            const QString label = QLatin1String(name);
            if (pPart->FindElem(label))
                AddLabelMessage(plugin, IDS_ERR_LABEL_NOT_DESCRIBABLE, pPart, label, RULE_INFO_LABELS);
        }
        return;
    }

    for (const char* name : kSafetyRequiredLabels) {
        const QString label = QLatin1String(name);
        CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
        if (!pElem) {
            AddLabelMessage(plugin, IDS_ERR_SAFETY_LABEL_REQUIRED, pPart, label, RULE_INFO_LABELS);
            continue;
        }
        // CheckSafetyAddress reads the DATA item without a test of its own, so a label lacking
        // that item must not get there.
        if (!FindColumnItem(pElem, ITEMTYPE_DATA))
            continue;
        // The address checks hang on this loop: they run only because both maximum sizes are
        // listed in kSafetyRequiredLabels.
        if (label == kSafeSendMaxSize)
            CheckSafetyAddress(plugin, pPart, pElem, kSafeSendAddress, IDS_ERR_SAFETY_SEND_ADDRESS);
        else if (label == kSafeReceiveMaxSize)
            CheckSafetyAddress(plugin, pPart, pElem, kSafeReceiveAddress, IDS_ERR_SAFETY_RECEIVE_ADDRESS);
    }
}

// Failures go under a rule number of their own, not under RULE_INFO_LABELS like the other label
// checks here.
void CheckCyclicPduFlag(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return;
    if (const unsigned id = RequiredLabelMessage(plugin, pPart, kCyclicPduFlag, IDS_ERR_CYCLIC_LABEL_REQUIRED,
                                                 IDS_ERR_CYCLIC_DATA_REQUIRED))
        AddLabelMessage(plugin, id, pPart, kCyclicPduFlag, RULE_CYCLIC_PDU_FLAG);
}

// First collects labels from the members that have a value, then judges them. Reporting has to
// wait for the full collection, since a number label may stand before its section label in the
// part.
void CheckParallelSectionLabels(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return;
    // Ordered by exact comparison, as the messages come out in that order.
    std::set<QString> numberLabels;
    std::set<QString> required;

    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (!pElem || !HasDataValue(pElem))
            continue;
        const QString& label = pElem->m_strLabel;
        // The longer name is tested first because it contains the shorter one. The other way
        // round, ParallelSectionNum1 would be read as a section with the suffix Num1 and dropped.
        if (label.contains(kParallelSectionNum)) {
            if (IsValidSectionSuffix(label.mid(kParallelSectionNum.size())))
                numberLabels.insert(label);
            continue;
        }
        if (label.contains(kParallelSection)) {
            const QString suffix = label.mid(kParallelSection.size());
            if (IsValidSectionSuffix(suffix) && !required.count(label)) {
                required.insert(label);
                // A section label asks for its number label too: ParallelSection2 puts
                // ParallelSection2 and ParallelSectionNum2 into the set.
                required.insert(kParallelSectionNum + suffix);
            }
        }
    }

    for (const QString& label : numberLabels) {
        // A number label with a value but no matching section is refused: ParallelSectionNum3
        // needs a ParallelSection3 that has a value.
        if (!required.count(label))
            AddLabelMessage(plugin, IDS_ERR_LABEL_NOT_ALLOWED, pPart, label, RULE_INFO_LABELS);
    }
    for (const QString& label : required) {
        if (const unsigned id = RequiredLabelMessage(plugin, pPart, label, IDS_ERR_PARALLEL_LABEL_REQUIRED,
                                                     IDS_ERR_PARALLEL_DATA_REQUIRED))
            AddLabelMessage(plugin, id, pPart, label, RULE_INFO_LABELS);
    }
}

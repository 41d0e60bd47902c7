// The device addresses of the parameters that a COMM_IF section's parameter
// messages write, and the AutoSettingType that says which form of parameter
// setting the device supports.

#include "plugins/device_model/VXNEOrrery/DeviceModelPlugin.h"
#include "plugins/device_model/VXNEOrrery/ElementRules.h"

#include "model/RangeValue.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <map>

using namespace QordMessage;

namespace {

// 10019 is also the id RefreshDeviceRules.cpp uses for a repeated refresh device. Both places fill
// its text with the same four inserts in the same order: section label, part type name, label of
// the first user, label of the repeater.
enum : unsigned {
    IDS_ERR_ASSIGN_OMITTED = 10012,
    IDS_ERR_DUPLICATED_DEVICE = 10019,
    IDS_ERR_AUTO_SETTING_MESSAGE_MISSING = 10250,
    IDS_ERR_PARAMETER_INFO_NOT_ALLOWED = 10251,
};

// This file only asks whether rule 6 failed and never records it, so the number must stay the one
// under which the information-part checks record their failures.
constexpr quint32 RULE_INFO_PARTS = 6;
constexpr quint32 RULE_PARAMETER_ADDRESSES = 20;
constexpr quint32 RULE_AUTO_SETTING_TYPE = 27;

const QLatin1String kAutoSettingTypeLabel("AutoSettingType");

// AutoSettingType values.
enum : quint32 {
    // 1 requires at least one kAutoParameter message in the section; 2 forbids messages and
    // methods of type kAutoParameter or kParameter. Other values are not judged by
    // CheckAutoSettingType.
    AUTO_SETTING_INDIVIDUAL_ONLY = 1,
    AUTO_SETTING_BATCH_ONLY = 2,
};

// Device address -> the parameter member that used it first.
using CAddressMap = std::map<QString, const CMSF_Profile_ElemInfo*>;

// Walks from a message to its related messages, from those to the parameter members they target,
// and from these to their evaluated ASSIGN texts. The maps belong to CheckMessageAddressDuplicates
// and travel down by reference, while failures come back through m_bResult because the helpers
// return nothing.
class CAddressCheck
{
public:
    explicit CAddressCheck(CDeviceModelPlugin& plugin) : m_plugin(plugin) {}

    bool CheckMessageAddressDuplicates(const CMSF_Profile_PartArray& parts);

private:
    void CollectMessageTargetAddresses(CMSF_Profile_ElemInfo* pMessage, const QString& messageType,
                                       CAddressMap& addresses);
    void AddTargetAddresses(const CMSF_Profile_ElemInfo* pMessage, CMSF_Profile_ElemInfo* pTarget,
                            CAddressMap& addresses, bool& bReported, bool bEveryRepeat);

    CDeviceModelPlugin& m_plugin;
    bool m_bResult = true;
};

bool CAddressCheck::CheckMessageAddressDuplicates(const CMSF_Profile_PartArray& parts)
{
    m_bResult = true;
    for (CMSF_Profile_PartInfo* pPart : parts) {
        // Addresses repeat only within one part and one message type.
        CAddressMap autoAddresses;
        CAddressMap parameterAddresses;
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
            if (!pElem)
                continue;
            if (OwnItemIs(pElem, ITEMTYPE_MESSAGE_TYPE, kAutoParameter))
                CollectMessageTargetAddresses(pElem, kAutoParameter, autoAddresses);
            else if (OwnItemIs(pElem, ITEMTYPE_MESSAGE_TYPE, kParameter))
                CollectMessageTargetAddresses(pElem, kParameter, parameterAddresses);
        }
    }
    return m_bResult;
}

void CAddressCheck::CollectMessageTargetAddresses(CMSF_Profile_ElemInfo* pMessage, const QString& messageType,
                                                  CAddressMap& addresses)
{
    CMSF_Profile_ItemInfo* pRelatedItem = FindColumnItem(pMessage, ITEMTYPE_RELATED_MESSAGE);
    if (!OwnItemIs(pMessage, ITEMTYPE_TARGET, kSeqTarget) || KeptValueKind(pRelatedItem) != VALUEKIND_MACRO)
        return;
    // One flag for the whole message, shared by all its related messages: after a first report,
    // repeats found through single references stay silent, but those found through a list are
    // still reported.
    bool bReported = false;
    CTempItems entries;
    pRelatedItem->ExpandMacroValue(entries.items);
    for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items)) {
        const CMSF_Profile_ElemInfo* pRelated = RelatedMessageOf(pEntry);
        if (!pRelated)
            continue;
        // An individual message that writes no value writes no parameter.
        const CMSF_Profile_ItemInfo* pRequest = FindColumnItem(pRelated, ITEMTYPE_REQUEST_DATA);
        // The filter touches kParameter messages alone and looks for VALUE in capitals anywhere in
        // the request text. A related message without a REQUEST_DATA column is kept.
        if (messageType == kParameter && pRequest && !pRequest->GetValueText().contains(QLatin1String("VALUE")))
            continue;
        // Changeable for EvaluateExpression: the value expressions have no const form.
        CMSF_Profile_ItemInfo* pTarget = ChangeableNode(FindColumnItem(pRelated, ITEMTYPE_TARGET));
        switch (KeptValueKind(pTarget)) {
        case VALUEKIND_ELEM_REF:
            AddTargetAddresses(pMessage, pTarget->GetRefElem(), addresses, bReported, false);
            break;
        case VALUEKIND_LIST: {
            CTempItems targets;
            pTarget->SplitListValue(targets.items);
            // A list that splits into no entries counts as a failure, unlike a TARGET of another
            // kind, which is passed over.
            if (targets.items.isEmpty())
                m_bResult = false;
            for (CMSF_Profile_ItemInfo* pTargetEntry : std::as_const(targets.items))
                AddTargetAddresses(pMessage, EntryMember(pTargetEntry), addresses, bReported, true);
            break;
        }
        default:
            break;
        }
    }
}

// The ASSIGN texts of a parameter member go into the map; a text already
// there is reported at this member, once per message unless every repeat
// counts.
void CAddressCheck::AddTargetAddresses(const CMSF_Profile_ElemInfo* pMessage, CMSF_Profile_ElemInfo* pTarget,
                                       CAddressMap& addresses, bool& bReported, bool bEveryRepeat)
{
    // Targets outside a COMM_IF_PARAMETER part are not compared, and a missing or empty ASSIGN
    // gives no text to store. CheckParameterAssigns reports the missing column on its own, so
    // nothing is said here.
    if (!pTarget || !pTarget->m_pParentPart || pTarget->m_pParentPart->m_dwPartType != PARTTYPE_COMM_IF_PARAMETER)
        return;
    CMSF_Profile_ItemInfo* pAssign = FindColumnItem(pTarget, ITEMTYPE_ASSIGN);
    if (!pAssign || pAssign->GetValueText().isEmpty())
        return;
    QStringList texts;
    EvaluateExpression(pTarget, pAssign, texts);
    const CMSF_Profile_SectionInfo* pMessageSection =
        pMessage->m_pParentPart ? pMessage->m_pParentPart->m_pParentSection : nullptr;
    for (const QString& text : std::as_const(texts)) {
        // The map keeps the first user for good. If P1, P2 and P3 all evaluate to the same text,
        // the message at P3 names P1 and not P2. The same member reached twice is a repeat too,
        // since only the text is compared.
        const auto found = addresses.find(text);
        if (found == addresses.end()) {
            addresses.emplace(text, pTarget);
            continue;
        }
        // If a single reference gives three texts that are already in the map, at most the first
        // is reported; through a list all three are.
        if (bReported && !bEveryRepeat)
            continue;
        const QVariantList inserts{pMessageSection ? pMessageSection->m_strLabel : QString(),
                                   GetPartTypeName(PARTTYPE_COMM_IF_PARAMETER), found->second->m_strLabel,
                                   pTarget->m_strLabel};
        AddElemMessage(pTarget, m_plugin.m_arrErrMessage, FormatCheckMessage(IDS_ERR_DUPLICATED_DEVICE, inserts),
                       DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR, ITEMTYPE_ASSIGN);
        m_bResult = false;
        bReported = true;
    }
}

// Asks only whether the ASSIGN column exists, so one with empty text passes. Each member must know
// its parent part, whose type name goes into the message.
bool CheckParameterAssigns(CDeviceModelPlugin& plugin, const CMSF_Profile_PartArray& parts)
{
    bool bResult = true;
    for (const CMSF_Profile_ElemInfo* pElem : MembersOf(parts)) {
        if (FindColumnItem(pElem, ITEMTYPE_ASSIGN))
            continue;
        const QString assign = DeviceModelCheck::GetItemTypeName(ITEMTYPE_ASSIGN);
        ReportElem(plugin, IDS_ERR_ASSIGN_OMITTED, pElem, ITEMTYPE_ASSIGN,
                   {GetPartTypeName(pElem->m_pParentPart->m_dwPartType), assign});
        bResult = false;
    }
    return bResult;
}

// The type text of the member's own MESSAGE_TYPE or METHOD_TYPE; empty without one.
QString OwnTypeText(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    const CMSF_Profile_ItemInfo* pItem = FindColumnItem(pElem, itemType);
    return pItem ? pItem->GetValueText() : QString();
}

}  // namespace

void CDeviceModelPlugin::CheckParameterMessageAddresses()
{
    CAddressCheck check(*this);
    if (!check.CheckMessageAddressDuplicates(SectionParts(*this, PARTTYPE_MESSAGE)))
        RecordFailedRule(RULE_PARAMETER_ADDRESSES);
    if (!CheckParameterAssigns(*this, SectionParts(*this, PARTTYPE_COMM_IF_PARAMETER)))
        RecordFailedRule(RULE_PARAMETER_ADDRESSES);
}

// Compares the declared setting with the messages and methods present. It has to run after the
// information-part checks, as it reads their outcome, and it takes only the first COMM_IF_INFO
// part. A missing part, member or DATA item ends it without a report.
void CDeviceModelPlugin::CheckAutoSettingType()
{
    // The declared value means nothing while the information parts are faulty.
    if (IsRuleFailed(RULE_INFO_PARTS))
        return;
    const CMSF_Profile_PartArray infoParts = SectionParts(*this, PARTTYPE_COMM_IF_INFO);
    if (infoParts.isEmpty())
        return;
    const CMSF_Profile_ElemInfo* pSetting = infoParts.first()->FindElem(kAutoSettingTypeLabel);
    const CMSF_Profile_ItemInfo* pData = pSetting ? FindColumnItem(pSetting, ITEMTYPE_DATA) : nullptr;
    if (!pData)
        return;
    const quint32 value = StrToUL32(pData->GetValueText(), 0);
    if (value != AUTO_SETTING_INDIVIDUAL_ONLY && value != AUTO_SETTING_BATCH_ONLY)
        return;

    // Every finding is placed at the AutoSettingType member, not at the message or method that
    // caused it: with value 2, two kParameter messages and one kAutoParameter method call this
    // three times for the same member.
    auto report = [this, pSetting](unsigned id) {
        ReportElem(*this, id, pSetting, ITEMTYPE_DATA);
        RecordFailedRule(RULE_AUTO_SETTING_TYPE);
    };
    for (const CMSF_Profile_ElemInfo* pElem : MembersOf(SectionParts(*this, PARTTYPE_MESSAGE))) {
        const QString type = OwnTypeText(pElem, ITEMTYPE_MESSAGE_TYPE);
        if (type == kAutoParameter && value == AUTO_SETTING_INDIVIDUAL_ONLY)
            return;  // the required message is there
        if ((type == kAutoParameter || type == kParameter) && value == AUTO_SETTING_BATCH_ONLY)
            report(IDS_ERR_PARAMETER_INFO_NOT_ALLOWED);
    }
    // With value 1 this point is reached only when the loop met no kAutoParameter message, as the
    // first such message returns. Value 2 goes on to the methods.
    if (value == AUTO_SETTING_INDIVIDUAL_ONLY) {
        report(IDS_ERR_AUTO_SETTING_MESSAGE_MISSING);
        return;
    }
    for (const CMSF_Profile_ElemInfo* pElem : MembersOf(SectionParts(*this, PARTTYPE_METHOD))) {
        const QString type = OwnTypeText(pElem, ITEMTYPE_METHOD_TYPE);
        if (type == kAutoParameter || type == kParameter)
            report(IDS_ERR_PARAMETER_INFO_NOT_ALLOWED);
    }
}

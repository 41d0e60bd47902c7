// QORD messages against the device's QORD reception function: messages need
// the function and a REQUEST_TYPE, and a device with the function describes
// at least one message.

#include "plugins/device_model/VortanIEField/DeviceModelPlugin.h"

#include "model/ProfileModel.h"
#include "model/RangeValue.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/VortanIEField/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"

namespace {

const QLatin1String kReceptionLabel("QORDReceptionFlg");
const QLatin1String kQordPrefix("QORD");
const QLatin1String kSequenceTarget("SEQ_TARGET");

// A message of its own; a member that runs other messages in sequence is none.
bool IsQordMember(const CMSF_Profile_ElemInfo* pElem)
{
    // The match is case-sensitive and on the start of the label only, so a member whose label
    // merely contains QORD further on is not counted.
    if (!pElem->m_strLabel.startsWith(kQordPrefix))
        return false;
    const CMSF_Profile_ItemInfo* pTarget = FindColumnItem(pElem, ITEMTYPE_TARGET);
    // A member without a TARGET item still counts as a message of its own; only the exact text
    // SEQ_TARGET takes it out.
    return !pTarget || pTarget->GetValueText() != kSequenceTarget;
}

}  // namespace

void CDeviceModelPlugin::CheckQordMessageParts()
{
    // The flag read below sits in a COMM_IF_INFO part, so nothing is checked once the rule on
    // those parts has failed.
    if (IsRuleFailed(RULE_COMM_IF_INFO))
        return;
    for (CMSF_Profile_PartInfo* pPart : SectionParts(PARTTYPE_COMM_IF_INFO)) {
        const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(kReceptionLabel);
        const CMSF_Profile_ItemInfo* pFlag = pElem ? FindColumnItem(pElem, ITEMTYPE_DATA) : nullptr;
        if (!pFlag)
            continue;
        // Each part that has the flag with a DATA item checks the whole section again, and its
        // errors point at its own flag.
        if (!CheckQordMessages(StrToUL32(pFlag->GetValueText(), 0), m_pSection, pFlag))
            RecordFailedRule(RULE_QORD_MESSAGES);
    }
}

// Returns true when the call added no message. A reception of 0 forbids QORD members, and any
// other value makes each of them need a filled REQUEST_TYPE, but only the value 1 also demands
// that at least one exists.
bool CDeviceModelPlugin::CheckQordMessages(quint32 reception, const CMSF_Profile_SectionInfo* pSection,
                                           const CMSF_Profile_ItemInfo* pFlag)
{
    const qsizetype messagesBefore = m_arrErrMessage.size();
    bool bSeen = false;
    CMSF_Profile_ConstPartArray parts;
    pSection->Get(PARTTYPE_MESSAGE, parts);
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        if (!pPart->EnsureElementsLoaded())
            continue;
        for (const CMSF_Profile_ElemInfo* pElem : pPart->Elems()) {
            if (!pElem || !IsQordMember(pElem))
                continue;
            // Set before the reception test and kept across all message parts, so one QORD member
            // anywhere in the section is enough for the test after the loops.
            bSeen = true;
            if (reception == 0) {
                // The error goes to the flag, once for each QORD member: three members with
                // reception 0 give three errors there, and their REQUEST_TYPE is not looked at.
                AddItemError(pFlag, IDS_ERR_QORD_NOT_RECEIVED);
                continue;
            }
            const QVariantList extra{GetPartTypeName(PARTTYPE_MESSAGE),
                                     DeviceModelCheck::GetItemTypeName(ITEMTYPE_REQUEST_TYPE)};
            const CMSF_Profile_ItemInfo* pRequestType = FindColumnItem(pElem, ITEMTYPE_REQUEST_TYPE);
            // With no item to point at, the error is placed at the member under the REQUEST_TYPE
            // column; an item that exists but is empty carries the error itself.
            if (!pRequestType)
                AddElemError(pElem, ITEMTYPE_REQUEST_TYPE, IDS_ERR_ITEM_OMITTED, extra);
            else if (pRequestType->GetValueText().isEmpty())
                AddItemError(pRequestType, IDS_ERR_ITEM_OMITTED, extra);
        }
    }
    if (!bSeen && reception == 1)
        AddItemError(pFlag, IDS_ERR_QORD_MESSAGE_MISSING);
    return m_arrErrMessage.size() == messagesBefore;
}

/*
 * Checks the safety parameters of a section, the CRC32 answer of its safety write messages and the
 * REQUEST_TYPE of its QORD members, and places an error at the item, member or part at fault. The
 * three section rules start from plugin.m_pSection and do nothing without one. The parameter rule
 * passes each item to the validator for its item type, after looking through a reference to a
 * CONDITION part. The write-message rule only returns its outcome. The REQUEST_TYPE rule is
 * skipped when that outcome is recorded as failed, so the write-message rule has to run and be
 * recorded first.
 */
#include "plugins/device_model/VXNEOrrery/SafetyRules.h"

#include "model/RangeValue.h"
#include "model/ValueExpression.h"
#include "plugins/device_model/VXNEOrrery/RuleSupport.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

using namespace BaseRules;

namespace {

enum : unsigned {
    IDS_ERR_VALUE_OMITTED = 10012,
    IDS_ERR_SAFETY_PARAMETER = 10091,
    IDS_ERR_SAFETY_WRITE_MESSAGE = 10092,
    IDS_ERR_SAFETY_CRC32_MISSING = 10093,
};

// RULE_SAFETY_WRITE_MESSAGES is only queried here, because the caller of CheckSafetyWriteMessages
// records that failure; RULE_QORD_REQUEST_TYPES is recorded here.
enum : quint32 {
    RULE_SAFETY_WRITE_MESSAGES = 22,
    RULE_QORD_REQUEST_TYPES = 23,
};

const QLatin1String kTransIntervalMonitorTime("P_TransIntervalMonitorTime");
const QLatin1String kSafetyCertCode("P_SafetyCertCode");
const QLatin1String kSequenceTarget("SEQ_TARGET");

// A text of the item's, or the empty text where it holds no value at all.
QString TextOf(const CMSF_Profile_ItemInfo* pItem)
{
    return pItem->GetDataCount() > 0 ? pItem->GetValueText() : QString();
}

// The member stands for a sequence of the messages it relates to.
bool IsSequenceTarget(const CMSF_Profile_ElemInfo* pElem)
{
    const CMSF_Profile_ItemInfo* pTarget = OwnItem(pElem, ITEMTYPE_TARGET);
    return pTarget && pTarget->GetValueText() == kSequenceTarget;
}

// MIN_INC has no case of its own and reaches the default branch, where only an empty text passes.
// An item type added to the table in CheckSafetyParameters would land there too unless it gets its
// own case.
bool IsSafetyValueValid(const QString& label, quint32 itemType, const QString& value)
{
    switch (itemType) {
    case ITEMTYPE_DATATYPE:
        return IsSafetyDataTypeValid(label, value);
    case ITEMTYPE_ENG_UNIT:
        return IsSafetyEngUnitValid(label, value);
    case ITEMTYPE_ACCESS:
        return IsSafetyAccessValid(label, value);
    default:
        return value.isEmpty();  // MIN_INC
    }
}

// Whether one item of a safety parameter is described as it must be.
bool IsSafetyItemValid(const QString& label, quint32 itemType, const CMSF_Profile_ItemInfo* pItem)
{
    // A missing item is right for MIN_INC and for the unit of P_SafetyCertCode, and a fault for
    // any other combination checked here.
    if (!pItem)
        return itemType == ITEMTYPE_MIN_INC || (itemType == ITEMTYPE_ENG_UNIT && label == kSafetyCertCode);
    if (pItem->GetValueKind() != VALUEKIND_CONDITION_REF)
        return IsSafetyValueValid(label, itemType, pItem->GetValueText());

    // A value taken from a CONDITION part's result column: its first
    // described result stands for the column.
    quint32 resultNumber = 0;
    // GetResultRefPart also fills resultNumber, so it has to run before the column is chosen: a
    // result number of 2 selects the items of type ITEMTYPE_RESULT_BASE + 2.
    const CMSF_Profile_PartInfo* pCondition = pItem->GetResultRefPart(resultNumber);
    CMSF_Profile_ConstItemArray results;
    CollectColumnItems(results, pCondition, ITEMTYPE_RESULT_BASE + resultNumber);
    for (const CMSF_Profile_ItemInfo* pResult : std::as_const(results)) {
        const QString value = TextOf(pResult);
        if (value.isEmpty())
            continue;
        // The first result with a text decides. For the DATATYPE of P_TransIntervalMonitorTime,
        // the results "", "UINT16", "DWORD" pass on "UINT16" and "DWORD" is not looked at. MIN_INC
        // fails here because a text was found at all.
        return itemType != ITEMTYPE_MIN_INC && IsSafetyValueValid(label, itemType, value);
    }
    // No result holds a text, which suits MIN_INC; the other item types count as not described.
    return itemType == ITEMTYPE_MIN_INC;
}

}  // namespace

// The comparison is exact: for P_TransIntervalMonitorTime "UINT16" passes, while "uint16" and an
// empty text fail.
bool IsSafetyDataTypeValid(const QString& label, const QString& value)
{
    if (label == kTransIntervalMonitorTime)
        return value == QLatin1String("UINT16");
    if (label == kSafetyCertCode)
        return value == QLatin1String("DWORD");
    return true;
}

// For P_SafetyCertCode no text passes, so its ENG_UNIT is accepted only when the item is missing,
// which IsSafetyItemValid settles before it comes here.
bool IsSafetyEngUnitValid(const QString& label, const QString& value)
{
    if (label == kTransIntervalMonitorTime)
        return value == QLatin1String("ms");
    // The certification code has no unit at all.
    return label != kSafetyCertCode;
}

// The monitor time has to be writable, so "W" and "RW" pass and "R" fails; the certification code
// takes "RW" alone.
bool IsSafetyAccessValid(const QString& label, const QString& value)
{
    if (label == kTransIntervalMonitorTime)
        return value == QLatin1String("W") || value == QLatin1String("RW");
    if (label == kSafetyCertCode)
        return value == QLatin1String("RW");
    return true;
}

void CheckSafetyParameters(CDeviceModelPlugin& plugin)
{
    if (!plugin.m_pSection)
        return;
    static const quint32 kItemTypes[] = {ITEMTYPE_DATATYPE, ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT, ITEMTYPE_ACCESS};
    CMSF_Profile_ConstPartArray parts;
    plugin.m_pSection->Get(PARTTYPE_COMM_IF_PARAMETER, parts);
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        for (const QLatin1String label : {kTransIntervalMonitorTime, kSafetyCertCode}) {
            const CMSF_Profile_ElemInfo* pElem = pPart->FindElem(label);
            // A part without the parameter is passed over; this rule judges how a parameter is
            // described, not whether it exists.
            if (!pElem)
                continue;
            for (quint32 itemType : kItemTypes) {
                const CMSF_Profile_ItemInfo* pItem = FindMemberItem(pElem, itemType);
                if (IsSafetyItemValid(label, itemType, pItem))
                    continue;
                // With an item the error sits at that item and names the member that owns it;
                // without one only the member itself can carry the error.
                if (pItem)
                    AddItemError(plugin, pItem, IDS_ERR_SAFETY_PARAMETER, ElemInserts(pItem->m_pParentElem, itemType));
                else
                    AddElemError(plugin, pElem, itemType, IDS_ERR_SAFETY_PARAMETER, ElemInserts(pElem, itemType));
            }
        }
    }
}

bool CheckSafetyWriteMessages(CDeviceModelPlugin& plugin)
{
    if (!plugin.m_pSection)
        return true;
    static const struct {
        const char* label;
        const char* messageType;
    } kWriteMessages[] = {
        {"QORD_P_Safety_ParameterWrite", "PARAMETER"},
        {"QORD_P_Safety_EnableParameter", "COMMAND"},
    };

    bool bResult = true;
    CMSF_Profile_ConstPartArray parts;
    plugin.m_pSection->Get(PARTTYPE_MESSAGE, parts);
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        // The CRC flags start as true, so a member that is absent or already reported for its
        // MESSAGE_TYPE does not also count as lacking the CRC32 word.
        bool bCrcFound[2] = {true, true};
        bool bDescribed[2] = {false, false};
        for (int i = 0; i < 2; ++i) {
            const CMSF_Profile_ElemInfo* pElem =
                pPart->EnsureElementsLoaded() ? pPart->FindElem(QLatin1String(kWriteMessages[i].label)) : nullptr;
            if (!pElem)
                continue;
            const CMSF_Profile_ItemInfo* pType = OwnItem(pElem, ITEMTYPE_MESSAGE_TYPE);
            const QVariantList inserts = ElemInserts(pElem, ITEMTYPE_MESSAGE_TYPE);
            if (!pType) {
                AddElemError(plugin, pElem, ITEMTYPE_MESSAGE_TYPE, IDS_ERR_SAFETY_WRITE_MESSAGE, inserts);
                bResult = false;
                continue;
            }
            // Set before the type is compared, so a message of the wrong type still counts as
            // present in the tests below.
            bDescribed[i] = true;
            if (!IsItemValue(pType, QLatin1String(kWriteMessages[i].messageType))) {
                AddItemError(plugin, pType, IDS_ERR_SAFETY_WRITE_MESSAGE, inserts);
                bResult = false;
                continue;
            }
            // A member without TARGET is a message of its own, answered in its own RESPONSE_DATA.
            const bool bCrc = IsSequenceTarget(pElem)
                                  ? HasCrc32InRelatedMessage(OwnItem(pElem, ITEMTYPE_RELATED_MESSAGE))
                                  : HasCrc32Word(OwnItem(pElem, ITEMTYPE_RESPONSE_DATA));
            if (!bCrc)
                bCrcFound[i] = false;
        }
        // One of the two messages must carry the CRC32 word.
        const bool bWriteOk = bCrcFound[0] || (bCrcFound[1] && bDescribed[1]);
        // The first test fails when the parameter write lacks the CRC32 word and the enable
        // message is absent or lacks it too. The second covers an enable message standing alone
        // without the word. With the write lacking it and the enable message carrying it, the
        // flags are false/true for CRC and true/true for described, and both tests pass. A part
        // with neither message passes as well.
        const bool bEnableOk = bDescribed[0] || bCrcFound[1];
        if (!bWriteOk || !bEnableOk) {
            AddPartError(plugin, pPart, IDS_ERR_SAFETY_CRC32_MISSING, PartInserts(pPart));
            bResult = false;
        }
    }
    return bResult;
}

void CheckQordRequestTypes(CDeviceModelPlugin& plugin)
{
    if (!plugin.m_pSection || plugin.IsRuleFailed(RULE_SAFETY_WRITE_MESSAGES))
        return;
    // The check covers the whole section: once for a section that has an
    // information part, however many it has.
    CMSF_Profile_ConstPartArray infoParts;
    plugin.m_pSection->Get(PARTTYPE_COMM_IF_INFO, infoParts);
    if (!infoParts.isEmpty() && !CheckQordRequestType(plugin, plugin.m_pSection))
        plugin.RecordFailedRule(RULE_QORD_REQUEST_TYPES);
}

bool CheckQordRequestType(CDeviceModelPlugin& plugin, const CMSF_Profile_SectionInfo* pSection)
{
    bool bResult = true;
    CMSF_Profile_ConstPartArray parts;
    pSection->Get(PARTTYPE_MESSAGE, parts);
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
        if (!pPart->EnsureElementsLoaded())
            continue;
        for (const CMSF_Profile_ElemInfo* pElem : pPart->Elems()) {
            if (!pElem || !pElem->m_strLabel.startsWith(QLatin1String("QORD")) || IsSequenceTarget(pElem))
                continue;
            const QVariantList inserts = ItemInserts(
                pElem, ITEMTYPE_REQUEST_TYPE,
                {GetPartTypeName(PARTTYPE_MESSAGE), DeviceModelCheck::GetItemTypeName(ITEMTYPE_REQUEST_TYPE)});
            const CMSF_Profile_ItemInfo* pRequestType = OwnItem(pElem, ITEMTYPE_REQUEST_TYPE);
            // A missing item is reported at the member and an empty one at the item; both use the
            // same message number, and the loop goes on so that one run reports each faulty
            // member.
            if (!pRequestType) {
                AddElemError(plugin, pElem, ITEMTYPE_REQUEST_TYPE, IDS_ERR_VALUE_OMITTED, inserts);
                bResult = false;
            } else if (pRequestType->GetValueText().isEmpty()) {
                AddItemError(plugin, pRequestType, IDS_ERR_VALUE_OMITTED, inserts);
                bResult = false;
            }
        }
    }
    return bResult;
}

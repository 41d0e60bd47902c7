// The chain of members through which an extension module publishes its
// error history (message, command, block command, ErrorCode argument, error
// codes, related arguments), and the QORD message-type items of the
// MESSAGE parts.

#include "plugins/device_model/VXNEOrrery_EX_5.0/ModuleRules.h"

#include "model/RegexMatch.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/CheckMessageEx.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/DeviceModelPlugin.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <algorithm>
#include <initializer_list>

namespace {

const QLatin1String kDiagCodeMessage("P_GetDiagCodeInfo");
const QLatin1String kErrorCode("ErrorCode");
// Two widths are covered: 0x with one to four hex digits, or 0x with eight. Five to seven digits
// fit neither alternative as a whole.
const char* const kErrorCodePattern = "(0x[0-9a-fA-F]{1,4})|(0x[0-9a-fA-F]{8})";

const char* const kRequestTypes[] = {
    "rdReqST_Binary", "rdReqST_ASCII", "wrReqST_Binary", "wrReqST_ASCII", "odReqST_Binary", "odReqST_ASCII",
    "rdReqMT_Binary", "rdReqMT_ASCII", "wrReqMT_Binary", "wrReqMT_ASCII", "odReqMT_Binary", "odReqMT_ASCII",
};
const char* const kResponseTypes[] = {
    "rdResST_Binary", "rdResST_ASCII", "wrResST_Binary", "wrResST_ASCII",
    "rdResMT_Binary", "rdResMT_ASCII", "wrResMT_Binary", "wrResMT_ASCII",
};
const char* const kErrorTypes[] = {
    "rdErrST_Binary", "rdErrST_ASCII", "wrErrST_Binary", "wrErrST_ASCII",
    "rdErrMT_Binary", "rdErrMT_ASCII", "wrErrMT_Binary", "wrErrMT_ASCII",
};

// N is deduced from the array, so a table can grow without a count to maintain. The comparison is
// exact, letter case included.
template <size_t N>
bool IsListed(const QString& text, const char* const (&values)[N])
{
    return std::any_of(std::begin(values), std::end(values),
                       [&text](const char* value) { return text == QLatin1String(value); });
}

// Sets bOk to 0 and never back to 1, so one step can report several faults and a good item cannot
// hide an earlier bad one.
void AddChainFault(CDeviceModelPlugin& plugin, const CMSF_Profile_ElemInfo* pElem, quint32 itemType, int& bOk)
{
    AddElemMessageEx(int(itemType), plugin, IDS_ERR_ERROR_HISTORY, pElem);
    bOk = 0;
}

// The kind the profile-format check gave the item; 0 when it never classified it.
quint32 KeptKind(const CMSF_Profile_ItemInfo* pItem)
{
    return pItem ? pItem->m_dwValueKind : VALUEKIND_NONE;
}

// Accepts null at both levels, so a reference that led nowhere fails the test just like one that
// leads into the wrong type of part.
bool IsInPart(const CMSF_Profile_ElemInfo* pElem, quint32 partType)
{
    return pElem && pElem->m_pParentPart && pElem->m_pParentPart->m_dwPartType == partType;
}

// Each member of the chain may carry values only in the items its step reads.
void CheckOtherItemsEmpty(CDeviceModelPlugin& plugin, const CMSF_Profile_ElemInfo* pElem,
                          std::initializer_list<quint32> allowed, int& bOk)
{
    // Items no column shows are kept, not judged.
    const CMSF_Profile_ItemArray items = ShownItems(*pElem);
    for (const CMSF_Profile_ItemInfo* pItem : std::as_const(items)) {
        if (!pItem || std::find(allowed.begin(), allowed.end(), pItem->m_dwItemType) != allowed.end())
            continue;
        // An item outside the allowed list is a fault only when it has text; an empty column may
        // stay.
        if (!pItem->GetValueText().isEmpty())
            AddChainFault(plugin, pElem, pItem->m_dwItemType, bOk);
    }
}

// First step of the chain: the TARGET must lead to a member of a COMM_IF_COMMAND part. The
// returned command is usable only while bOk is 1; otherwise it can be null or belong to another
// type of part.
CMSF_Profile_ElemInfo* CheckDiagCodeMessage(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pMessage, int& bOk)
{
    bOk = 1;
    CMSF_Profile_ItemInfo* pTarget = FindColumnItem(pMessage, ITEMTYPE_TARGET);
    // The reference is followed only when the kept kind says it names a member. A missing TARGET
    // has the kind VALUEKIND_NONE, so it ends as a null command and is reported by the test below.
    CMSF_Profile_ElemInfo* pCommand = KeptKind(pTarget) == VALUEKIND_ELEM_REF ? pTarget->GetRefElem() : nullptr;
    if (!IsInPart(pCommand, PARTTYPE_COMM_IF_COMMAND))
        AddChainFault(plugin, pMessage, ITEMTYPE_TARGET, bOk);
    const CMSF_Profile_ItemInfo* pType = FindColumnItem(pMessage, ITEMTYPE_MESSAGE_TYPE);
    if (!pType || pType->GetValueText() != QLatin1String("OTHER"))
        AddChainFault(plugin, pMessage, ITEMTYPE_MESSAGE_TYPE, bOk);
    CheckOtherItemsEmpty(plugin, pMessage,
                         {ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_NAME, ITEMTYPE_TARGET, ITEMTYPE_MESSAGE_TYPE}, bOk);
    return pCommand;
}

// Second step: follows the command's REF to a member of a BLOCK_COMMAND part and compares it with
// the one kept in m_pErrHistoryCommand, which outlives this call and links the separate chains.
CMSF_Profile_ElemInfo* CheckErrHistoryCommand(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pCommand, int& bOk)
{
    bOk = 1;
    CMSF_Profile_ItemInfo* pRef = FindColumnItem(pCommand, ITEMTYPE_REF);
    CMSF_Profile_ElemInfo* pBlockCommand = KeptKind(pRef) == VALUEKIND_ELEM_REF ? pRef->GetRefElem() : nullptr;
    if (!IsInPart(pBlockCommand, PARTTYPE_BLOCK_COMMAND)) {
        AddChainFault(plugin, pCommand, ITEMTYPE_REF, bOk);
    } else if (!plugin.m_pErrHistoryCommand) {
        // The first chain to arrive here sets the block command, even if its other items fail
        // below. If that one is X and a later chain leads to Y, the later chain is reported at its
        // REF although Y lies in the right type of part.
        plugin.m_pErrHistoryCommand = pBlockCommand;
    } else if (plugin.m_pErrHistoryCommand != pBlockCommand) {
        // Every chain of the profile reads the history through the same block command.
        AddChainFault(plugin, pCommand, ITEMTYPE_REF, bOk);
    }
    CheckOtherItemsEmpty(plugin, pCommand, {ITEMTYPE_LABEL, ITEMTYPE_REF}, bOk);
    return pBlockCommand;
}

// Third step: goes through ARGUMENT to a COMMAND_ARGUMENT part and looks there for the member
// ErrorCode. A missing item, a wrong kind, a wrong part type and a part without that member all
// end as null and give the same single fault at ARGUMENT.
CMSF_Profile_ElemInfo* CheckErrHistoryBlockCommand(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pBlockCommand,
                                                   int& bOk)
{
    bOk = 1;
    CMSF_Profile_ItemInfo* pArgument = FindColumnItem(pBlockCommand, ITEMTYPE_ARGUMENT);
    CMSF_Profile_PartInfo* pArguments = KeptKind(pArgument) == VALUEKIND_PART_REF ? pArgument->GetRefPart() : nullptr;
    CMSF_Profile_ElemInfo* pErrorCode = pArguments && pArguments->m_dwPartType == PARTTYPE_COMMAND_ARGUMENT
                                            ? pArguments->FindElem(kErrorCode)
                                            : nullptr;
    if (!pErrorCode)
        AddChainFault(plugin, pBlockCommand, ITEMTYPE_ARGUMENT, bOk);
    CheckOtherItemsEmpty(plugin, pBlockCommand, {ITEMTYPE_LABEL, ITEMTYPE_NAME, ITEMTYPE_ARGUMENT}, bOk);
    return pErrorCode;
}

// Fourth step: ErrorCode must have the type WORD, the access R and a RANGE that names an ENUM
// part. The tests do not stop each other, so a member with a wrong type and a wrong access gets
// both messages in one run.
CMSF_Profile_PartInfo* CheckErrorCodeArgument(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pErrorCode, int& bOk)
{
    bOk = 1;
    CMSF_Profile_ItemInfo* pRange = FindColumnItem(pErrorCode, ITEMTYPE_RANGE);
    CMSF_Profile_PartInfo* pEnum = KeptKind(pRange) == VALUEKIND_ENUM_REF ? pRange->GetNamedPart() : nullptr;
    if (!pEnum || pEnum->m_dwPartType != PARTTYPE_ENUM)
        AddChainFault(plugin, pErrorCode, ITEMTYPE_RANGE, bOk);
    const CMSF_Profile_ItemInfo* pDataType = FindColumnItem(pErrorCode, ITEMTYPE_DATATYPE);
    if (!pDataType || pDataType->GetValueText() != QLatin1String("WORD"))
        AddChainFault(plugin, pErrorCode, ITEMTYPE_DATATYPE, bOk);
    const CMSF_Profile_ItemInfo* pAccess = FindColumnItem(pErrorCode, ITEMTYPE_ACCESS);
    if (!pAccess || pAccess->GetValueText() != QLatin1String("R"))
        AddChainFault(plugin, pErrorCode, ITEMTYPE_ACCESS, bOk);
    CheckOtherItemsEmpty(plugin, pErrorCode,
                         {ITEMTYPE_LABEL, ITEMTYPE_NAME, ITEMTYPE_DATATYPE, ITEMTYPE_RANGE, ITEMTYPE_ACCESS}, bOk);
    return pEnum;
}

// Fifth step: judges every code instead of stopping at the first bad one, and collects in related
// the argument parts that the codes point to. When bOk comes back as 0 the array may be only
// partly filled, so the caller must not go on with it.
void CheckErrorCodeEnum(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pEnum, int& bOk,
                        CMSF_Profile_PartArray& related)
{
    bOk = 1;
    related.clear();
    CMSF_Profile_ElemArray codes;
    pEnum->GetElems(codes);
    for (const CMSF_Profile_ElemInfo* pCode : std::as_const(codes)) {
        if (!pCode)
            continue;
        const CMSF_Profile_ItemInfo* pCodeItem = FindColumnItem(pCode, ITEMTYPE_CODE);
        // A code without a CODE item is reported in the same way as one whose text does not match.
        if (!pCodeItem || !RegexMatch(pCodeItem->GetValueText(), QLatin1String(kErrorCodePattern)))
            AddChainFault(plugin, pCode, ITEMTYPE_CODE, bOk);
        const CMSF_Profile_ItemInfo* pRelated = FindColumnItem(pCode, ITEMTYPE_RELATED_ELE);
        // The related arguments are optional: a missing or empty item is passed over, but one with
        // text must lead to a COMMAND_ARGUMENT part.
        if (!pRelated || pRelated->GetValueText().isEmpty())
            continue;
        const CMSF_Profile_PartInfo* pArguments = KeptKind(pRelated) == VALUEKIND_PART_REF ? pRelated->GetRefPart() : nullptr;
        if (pArguments && pArguments->m_dwPartType == PARTTYPE_COMMAND_ARGUMENT)
            related.append(ChangeableNode(pArguments));  // their members are loaded
        else
            AddChainFault(plugin, pCode, ITEMTYPE_RELATED_ELE, bOk);
    }
}

// The member a REF names: a list through its first entry.
const CMSF_Profile_ElemInfo* RefMember(const CMSF_Profile_ItemInfo* pRef)
{
    const quint32 kind = pRef->GetValueKind();
    if (kind == VALUEKIND_ELEM_REF)
        return pRef->GetRefElem();
    if (kind != VALUEKIND_LIST)
        return nullptr;
    // Entries after the first have no influence. An empty list, or a first entry that does not
    // name a member, gives null.
    CTempItemArray entries;
    pRef->SplitListValue(entries.items);
    if (entries.items.isEmpty() || entries.items.first()->GetValueKind() != VALUEKIND_ELEM_REF)
        return nullptr;
    return entries.items.first()->GetRefElem();
}

// Related values are read word by word.
void CheckRelatedArgumentSizes(CDeviceModelPlugin& plugin, const CMSF_Profile_PartArray& related, int& bOk)
{
    for (CMSF_Profile_PartInfo* pPart : related) {
        CMSF_Profile_ElemArray members;
        pPart->GetElems(members);
        for (const CMSF_Profile_ElemInfo* pMember : std::as_const(members)) {
            if (!pMember)
                continue;
            const CMSF_Profile_ItemInfo* pDataType = FindColumnItem(pMember, ITEMTYPE_DATATYPE);
            // The member's own DATATYPE wins; only without such an item is the type taken from the
            // member that REF names. If neither supplies one, the size is not judged.
            if (!pDataType) {
                const CMSF_Profile_ItemInfo* pRef = FindColumnItem(pMember, ITEMTYPE_REF);
                const CMSF_Profile_ElemInfo* pReferenced = pRef ? RefMember(pRef) : nullptr;
                pDataType = pReferenced ? FindColumnItem(pReferenced, ITEMTYPE_DATATYPE) : nullptr;
            }
            // A type of one word passes, a type of two words does not. The fault is reported on
            // the argument member even when the type came from the referenced member.
            if (pDataType && GetDataTypeWordSize(pDataType) > 1)
                AddChainFault(plugin, pMember, ITEMTYPE_DATATYPE, bOk);
        }
    }
}

}  // namespace

// Walks the whole chain that starts at the first member labelled P_GetDiagCodeInfo. A part without
// that member has no chain to judge and gives 1; otherwise the result is 0 as soon as one step
// reports a fault.
int CheckErrHistoryMessagePart(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    CMSF_Profile_ElemArray members;
    pPart->GetElems(members);
    const auto found = std::find_if(members.begin(), members.end(), [](const CMSF_Profile_ElemInfo* pElem) {
        return pElem && pElem->m_strLabel == kDiagCodeMessage;
    });
    if (found == members.end())
        return 1;

    // Each step runs only while every step before it found nothing wrong.
    int bOk = 1;
    // Stopping early also protects the pointers: a step's result is certain to be non-null only
    // when bOk is 1, and the next step works on it. A wrong TARGET, for example, is reported
    // without any follow-up message about the block command behind it.
    CMSF_Profile_ElemInfo* pCommand = CheckDiagCodeMessage(plugin, *found, bOk);
    if (!bOk)
        return 0;
    CMSF_Profile_ElemInfo* pBlockCommand = CheckErrHistoryCommand(plugin, pCommand, bOk);
    if (!bOk)
        return 0;
    CMSF_Profile_ElemInfo* pErrorCode = CheckErrHistoryBlockCommand(plugin, pBlockCommand, bOk);
    if (!bOk)
        return 0;
    CMSF_Profile_PartInfo* pEnum = CheckErrorCodeArgument(plugin, pErrorCode, bOk);
    if (!bOk)
        return 0;
    CMSF_Profile_PartArray related;
    CheckErrorCodeEnum(plugin, pEnum, bOk, related);
    if (!bOk)
        return 0;
    CheckRelatedArgumentSizes(plugin, related, bOk);
    return bOk;
}

// Chooses the table by the item's type; types other than these three pass unjudged. An item that
// is present with an empty text fails, since no table lists an empty entry.
int IsMessageTypeValueValid(CMSF_Profile_ItemInfo* pItem, CDeviceModelPlugin& plugin)
{
    bool bValid = true;
    switch (pItem->m_dwItemType) {
    case ITEMTYPE_REQUEST_TYPE:
        bValid = IsListed(pItem->GetValueText(), kRequestTypes);
        break;
    case ITEMTYPE_RESPONSE_TYPE:
        bValid = IsListed(pItem->GetValueText(), kResponseTypes);
        break;
    case ITEMTYPE_ERR_TYPE:
        bValid = IsListed(pItem->GetValueText(), kErrorTypes);
        break;
    default:
        break;
    }
    if (bValid)
        return 1;
    AddElemMessageEx(int(pItem->m_dwItemType), plugin, IDS_ERR_MESSAGE_TYPE, pItem->m_pParentElem);
    return 0;
}

// Mode 0 tests the text of each listed item. Any other mode tests presence: an item is reported
// when no RESPONSE_TYPE came before it in the same member. That makes the order of itemTypes
// matter, and RESPONSE_TYPE has to stand first. A member with RESPONSE_DATA but no RESPONSE_TYPE
// gives one message and the result 0.
int CheckMessageTypes(CDeviceModelPlugin& plugin, int mode, const CMSF_Profile_PartArray& parts,
                      std::initializer_list<quint32> itemTypes)
{
    int result = 1;
    for (CMSF_Profile_PartInfo* pPart : parts) {
        CMSF_Profile_ElemArray members;
        pPart->GetElems(members);
        for (CMSF_Profile_ElemInfo* pMember : std::as_const(members)) {
            if (!pMember)
                continue;
            // Reset for each member; otherwise the response type of one member would excuse its
            // absence in the next.
            plugin.m_bHasResponseType = 0;
            for (quint32 itemType : itemTypes) {
                CMSF_Profile_ItemInfo* pItem = FindColumnItem(pMember, itemType);
                if (!pItem)
                    continue;
                if (mode == 0) {
                    if (!IsMessageTypeValueValid(pItem, plugin))
                        result = 0;
                } else if (itemType == ITEMTYPE_RESPONSE_TYPE) {
                    // The presence of the item is enough here, as its text is the business of mode
                    // 0.
                    plugin.m_bHasResponseType = 1;
                } else if (!plugin.m_bHasResponseType) {
                    AddElemMessageEx(int(itemType), plugin, IDS_ERR_RESPONSE_TYPE_OMITTED, pMember);
                    result = 0;
                }
            }
        }
    }
    return result;
}

// Needs m_pSection to be set. The results of the chain checks are not used here, because their
// faults are already added as messages; only the two message-type rules are recorded as failed by
// this method.
void CDeviceModelPlugin::CheckErrorHistory()
{
    CMSF_Profile_PartArray parts;
    ChangeableNode(m_pSection)->Get(PARTTYPE_MESSAGE, parts);
    // The functions called below use each part without a null test, so null entries have to go
    // first.
    parts.removeAll(nullptr);
    for (CMSF_Profile_PartInfo* pPart : std::as_const(parts))
        CheckErrHistoryMessagePart(*this, pPart);

    // Response data without a response type is judged only when the types themselves are right.
    if (!CheckMessageTypes(*this, 0, parts, {ITEMTYPE_REQUEST_TYPE, ITEMTYPE_RESPONSE_TYPE, ITEMTYPE_ERR_TYPE})) {
        RecordFailedRule(RULE_MESSAGE_TYPE_VALUE);
        return;
    }
    // RESPONSE_TYPE leads the list so that it is seen before the two items that depend on it.
    if (!CheckMessageTypes(*this, 1, parts,
                           {ITEMTYPE_RESPONSE_TYPE, ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RESPONSE_DATATYPE}))
        RecordFailedRule(RULE_RESPONSE_TYPE_OMITTED);
}

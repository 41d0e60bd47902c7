// The frame types of a COMM_IF section's QORD messages and the chain of the
// error-history message: message -> COMM_IF command -> block command ->
// its ErrorCode argument -> the ENUM of the error codes.

#include "plugins/device_model/VXNEOrrery/DeviceModelPlugin.h"
#include "plugins/device_model/VXNEOrrery/ElementRules.h"

#include "model/RegexMatch.h"
#include "plugins/device_model/common/MemberRules.h"

using namespace QordMessage;

namespace {

// Every fault of the chain uses this one message; the member and item type passed with it show
// which link failed.
enum : unsigned {
    IDS_ERR_ERROR_HISTORY_MESSAGE = 10028,
};

// These are the numbers RecordFailedRule receives, not the codes of ApplyElementRule: the value
// check runs under code 6 there but is recorded here as rule 26.
constexpr quint32 RULE_MESSAGE_TYPE_VALUES = 26;
constexpr quint32 RULE_RESPONSE_TYPE = 27;
constexpr quint32 RULE_ERROR_HISTORY_CHAIN = 28;

const QLatin1String kDiagMessageLabel("P_GetDiagCodeInfo");
const QLatin1String kErrorCodeLabel("ErrorCode");
// Two forms are listed: 0x with one to four hex digits, as in 0xC001, or with eight, as in
// 0x0000C001. The x must be lower case, the digits may be either, and the pattern itself has no
// anchors.
const QLatin1String kErrorCodePattern("(0x[0-9a-fA-F]{1,4})|(0x[0-9a-fA-F]{8})");

// Takes null, and a member without a parent part, as a plain no, so callers can pass a failed
// lookup straight in.
bool IsInPartOfType(const CMSF_Profile_ElemInfo* pElem, quint32 partType)
{
    return pElem && pElem->m_pParentPart && pElem->m_pParentPart->m_dwPartType == partType;
}

// The member an element-reference item names; null for another kind.
CMSF_Profile_ElemInfo* ReferencedMember(CMSF_Profile_ItemInfo* pItem)
{
    // KeptValueKind answers VALUEKIND_NONE for a null item, so the item is dereferenced only when
    // it exists and holds an element reference.
    return KeptValueKind(pItem) == VALUEKIND_ELEM_REF ? pItem->GetRefElem() : nullptr;
}

bool IsPartOfType(const CMSF_Profile_PartInfo* pPart, quint32 partType)
{
    return pPart && pPart->m_dwPartType == partType;
}

// One walk along the chain; each link check reports at its own member and
// clears the passed flag, which stops the walk.
class CDiagChain
{
public:
    explicit CDiagChain(CDeviceModelPlugin& plugin) : m_plugin(plugin) {}

    // Must be asked after each link check: the returned pointer alone does not tell whether that
    // link had a fault.
    bool Passed() const { return m_bPassed; }

    CMSF_Profile_ElemInfo* CheckDiagMessageMember(CMSF_Profile_ElemInfo* pMessage);
    CMSF_Profile_ElemInfo* CheckDiagCommandMember(CMSF_Profile_ElemInfo* pCommand);
    CMSF_Profile_ElemInfo* CheckDiagBlockCommand(CMSF_Profile_ElemInfo* pBlockCommand);
    CMSF_Profile_PartInfo* CheckDiagErrorCodeArgument(CMSF_Profile_ElemInfo* pErrorCode);
    bool CheckDiagErrorCodeEnum(CMSF_Profile_PartInfo* pEnum);

private:
    // Reports and clears the flag in one step, so that no reported fault lets the walk go on.
    void Fault(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
    {
        ReportElem(m_plugin, IDS_ERR_ERROR_HISTORY_MESSAGE, pElem, itemType);
        m_bPassed = false;
    }

    // CheckAllowedItems has already reported at the items themselves, so only the flag is left to
    // clear here.
    void CheckAllowed(const CMSF_Profile_ElemInfo* pElem, std::initializer_list<quint32> allowed)
    {
        if (!CheckAllowedItems(m_plugin, IDS_ERR_ERROR_HISTORY_MESSAGE, pElem, allowed))
            m_bPassed = false;
    }

    CDeviceModelPlugin& m_plugin;
    // Nothing sets this back to true, so a walk needs an object of its own.
    bool m_bPassed = true;
};

// All three tests run even after one fails, so one check shows every fault of the message member.
// The command is returned even when it is null or of the wrong part type; the cleared flag then
// keeps the caller from using it.
CMSF_Profile_ElemInfo* CDiagChain::CheckDiagMessageMember(CMSF_Profile_ElemInfo* pMessage)
{
    CMSF_Profile_ElemInfo* pCommand = ReferencedMember(FindColumnItem(pMessage, ITEMTYPE_TARGET));
    if (!IsInPartOfType(pCommand, PARTTYPE_COMM_IF_COMMAND))
        Fault(pMessage, ITEMTYPE_TARGET);
    if (!OwnItemIs(pMessage, ITEMTYPE_MESSAGE_TYPE, QStringLiteral("OTHER")))
        Fault(pMessage, ITEMTYPE_MESSAGE_TYPE);
    CheckAllowed(pMessage,
                 {ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_NAME, ITEMTYPE_TARGET, ITEMTYPE_MESSAGE_TYPE});
    return pCommand;
}

// The first block command found is kept in the plug-in, beyond this walk, and later walks are
// compared with it. If the first message leads to block command A and the second to B, the fault
// is reported at the second one's command member.
CMSF_Profile_ElemInfo* CDiagChain::CheckDiagCommandMember(CMSF_Profile_ElemInfo* pCommand)
{
    CMSF_Profile_ElemInfo* pBlockCommand = ReferencedMember(FindColumnItem(pCommand, ITEMTYPE_REF));
    if (!IsInPartOfType(pBlockCommand, PARTTYPE_BLOCK_COMMAND)) {
        Fault(pCommand, ITEMTYPE_REF);
    } else if (!m_plugin.m_pErrHistoryCommand) {
        // Every error-history message of the profile must lead to this one.
        m_plugin.m_pErrHistoryCommand = pBlockCommand;
    } else if (m_plugin.m_pErrHistoryCommand != pBlockCommand) {
        Fault(pCommand, ITEMTYPE_REF);
    }
    CheckAllowed(pCommand, {ITEMTYPE_LABEL, ITEMTYPE_REF});
    return pBlockCommand;
}

// Goes from the ARGUMENT item to the part it refers to, and from there to the ErrorCode member.
// Each step gives null when the one before it failed, so a missing item, a wrong part type and a
// missing member all end in the same single fault.
CMSF_Profile_ElemInfo* CDiagChain::CheckDiagBlockCommand(CMSF_Profile_ElemInfo* pBlockCommand)
{
    CMSF_Profile_ItemInfo* pArgument = FindColumnItem(pBlockCommand, ITEMTYPE_ARGUMENT);
    CMSF_Profile_PartInfo* pArgumentPart =
        KeptValueKind(pArgument) == VALUEKIND_PART_REF ? pArgument->GetRefPart() : nullptr;
    CMSF_Profile_ElemInfo* pErrorCode =
        IsPartOfType(pArgumentPart, PARTTYPE_COMMAND_ARGUMENT) ? pArgumentPart->FindElem(kErrorCodeLabel) : nullptr;
    if (!pErrorCode)
        Fault(pBlockCommand, ITEMTYPE_ARGUMENT);
    CheckAllowed(pBlockCommand, {ITEMTYPE_LABEL, ITEMTYPE_NAME, ITEMTYPE_ARGUMENT});
    return pErrorCode;
}

CMSF_Profile_PartInfo* CDiagChain::CheckDiagErrorCodeArgument(CMSF_Profile_ElemInfo* pErrorCode)
{
    CMSF_Profile_ItemInfo* pRange = FindColumnItem(pErrorCode, ITEMTYPE_RANGE);
    CMSF_Profile_PartInfo* pEnum = KeptValueKind(pRange) == VALUEKIND_ENUM_REF ? pRange->GetNamedPart() : nullptr;
    if (!IsPartOfType(pEnum, PARTTYPE_ENUM)) {
        Fault(pErrorCode, ITEMTYPE_RANGE);
        // Without this a part of another type would be returned as if it were the ENUM.
        pEnum = nullptr;
    }
    if (!OwnItemIs(pErrorCode, ITEMTYPE_DATATYPE, QStringLiteral("WORD")))
        Fault(pErrorCode, ITEMTYPE_DATATYPE);
    if (!OwnItemIs(pErrorCode, ITEMTYPE_ACCESS, QStringLiteral("R")))
        Fault(pErrorCode, ITEMTYPE_ACCESS);
    CheckAllowed(pErrorCode, {ITEMTYPE_LABEL, ITEMTYPE_NAME, ITEMTYPE_DATATYPE, ITEMTYPE_RANGE, ITEMTYPE_ACCESS});
    return pEnum;
}

// Needs a part that is not null. It does not stop at the first bad code, so each wrong one gets
// its own message; an ENUM without members adds no fault.
bool CDiagChain::CheckDiagErrorCodeEnum(CMSF_Profile_PartInfo* pEnum)
{
    CMSF_Profile_ElemArray codes;
    pEnum->GetElems(codes);
    for (const CMSF_Profile_ElemInfo* pCode : std::as_const(codes)) {
        if (!pCode)
            continue;
        const CMSF_Profile_ItemInfo* pCodeItem = FindColumnItem(pCode, ITEMTYPE_CODE);
        if (!pCodeItem || !RegexMatch(pCodeItem->GetValueText(), kErrorCodePattern))
            Fault(pCode, ITEMTYPE_CODE);
        const CMSF_Profile_ItemInfo* pRelated = FindColumnItem(pCode, ITEMTYPE_RELATED_ELE);
        // RELATED_ELE may be absent or empty. Once it has text, it must refer to a
        // COMMAND_ARGUMENT part.
        if (pRelated && !pRelated->GetValueText().isEmpty()) {
            const CMSF_Profile_PartInfo* pPart =
                KeptValueKind(pRelated) == VALUEKIND_PART_REF ? pRelated->GetRefPart() : nullptr;
            if (!IsPartOfType(pPart, PARTTYPE_COMMAND_ARGUMENT))
                Fault(pCode, ITEMTYPE_RELATED_ELE);
        }
    }
    return m_bPassed;
}

// The chain of the part's first member labelled exactly like the
// error-history message; later ones with the same label are not followed.
bool CheckDiagCodeInfoMessage(CDeviceModelPlugin& plugin, CMSF_Profile_PartInfo* pPart)
{
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    CMSF_Profile_ElemInfo* pMessage = nullptr;
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (pElem && pElem->m_strLabel == kDiagMessageLabel) {
            pMessage = pElem;
            break;
        }
    }
    // A part without this message has nothing to follow and counts as passed.
    if (!pMessage)
        return true;

    // A new chain for each part, so a fault in one part does not cut short the walk in the next.
    CDiagChain chain(plugin);
    CMSF_Profile_ElemInfo* pCommand = chain.CheckDiagMessageMember(pMessage);
    // The links go in this order because each one needs the member the previous one returned; the
    // null test guards the dereference in the next.
    if (!chain.Passed() || !pCommand)
        return chain.Passed();
    CMSF_Profile_ElemInfo* pBlockCommand = chain.CheckDiagCommandMember(pCommand);
    if (!chain.Passed() || !pBlockCommand)
        return chain.Passed();
    CMSF_Profile_ElemInfo* pErrorCode = chain.CheckDiagBlockCommand(pBlockCommand);
    if (!chain.Passed() || !pErrorCode)
        return chain.Passed();
    CMSF_Profile_PartInfo* pEnum = chain.CheckDiagErrorCodeArgument(pErrorCode);
    if (!chain.Passed() || !pEnum)
        return chain.Passed();
    return chain.CheckDiagErrorCodeEnum(pEnum);
}

}  // namespace

// Runs the two frame type rules, then the error-history chain for each MESSAGE part, and last
// notes whether the section holds that message at all.
void CDeviceModelPlugin::CheckMessageTypes()
{
    const CMSF_Profile_PartArray parts = SectionParts(*this, PARTTYPE_MESSAGE);
    // The response rule runs only when the type values passed, so at most one of the two rules is
    // recorded for a section.
    if (!ApplyElementRule(*this, ELEMENT_RULE_MESSAGE_TYPE_VALUES, parts,
                          {ITEMTYPE_REQUEST_TYPE, ITEMTYPE_RESPONSE_TYPE, ITEMTYPE_ERR_TYPE, ITEMTYPE_REQUEST_DATA})) {
        RecordFailedRule(RULE_MESSAGE_TYPE_VALUES);
    } else if (!ApplyElementRule(*this, ELEMENT_RULE_RESPONSE_TYPE, parts,
                                 {ITEMTYPE_RESPONSE_TYPE, ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RESPONSE_DATATYPE})) {
        RecordFailedRule(RULE_RESPONSE_TYPE);
    }

    // The cross-section rule needs to know which sections hold the
    // error-history message; that search ignores case.
    bool bHasDiagMessage = false;
    for (CMSF_Profile_PartInfo* pPart : parts) {
        // The chain is checked whatever the frame type rules found.
        if (!CheckDiagCodeInfoMessage(*this, pPart))
            RecordFailedRule(RULE_ERROR_HISTORY_CHAIN);
        // A label that differs only in case counts as present here, although the chain check,
        // which compares exactly, does not follow it.
        if (pPart->FindElem(kDiagMessageLabel)) {
            m_bDiagCodeInfo = true;
            bHasDiagMessage = true;
        }
    }
    // A section is listed only after all its parts were searched, since one part with the message
    // is enough.
    if (!bHasDiagMessage && m_pSection)
        m_arrNoDiagSection.append(m_pSection);
}

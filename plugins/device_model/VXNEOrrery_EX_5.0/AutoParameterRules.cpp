// The automatic parameter-setting message of an extension module and the
// AutoSettingType that declares which form of parameter setting it uses.

#include "plugins/device_model/VXNEOrrery_EX_5.0/ModuleRules.h"

#include "model/RegexMatch.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/CheckMessageEx.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/DeviceModelPlugin.h"
#include "plugins/device_model/VXNEOrrery_EX_5.0/PluginStringTable.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>

namespace {

// Target key ("part.member") -> the member.
using CTargetMap = std::map<QString, CMSF_Profile_ElemInfo*>;

const QLatin1String kAutoParameter("AUTO_PARAMETER");
const QLatin1String kParameter("PARAMETER");
const QLatin1String kOther("OTHER");
const QLatin1String kSeqTarget("SEQ_TARGET");
// The trailing space belongs to the prefix: "CONST WORD" is a constant, a type name that merely
// begins with CONST is not.
const QLatin1String kConstPrefix("CONST ");
const QLatin1String kQordPrefix("QORD");
// Eight hex digits, four hex digits and the literal wildcard value, with nothing before or after:
// "<0x00000100><0x0001><$(*.VALUE)>" matches, while "<0x100><0x0001><$(*.VALUE)>" fails on its
// short first number.
const char* const kRequestDataPattern = "^(<0x[0-9a-fA-F]{8}><0x[0-9a-fA-F]{4}><\\$\\(\\*\\.VALUE\\)>)$";
const QLatin1String kRequestDataType("<DWORD><WORD><$(*.DATATYPE)>");

// Items that may carry a value on a writing message and on a sequence.
const std::initializer_list<quint32> kWritingMessageItems = {
    ITEMTYPE_LABEL,        ITEMTYPE_LABEL2,       ITEMTYPE_CATEGORY,         ITEMTYPE_NAME,    ITEMTYPE_TARGET,
    ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE, ITEMTYPE_COMMENT, ITEMTYPE_REMARK,
};
// Differs from the list for writing messages in that RELATED_MESSAGE may hold a value and the two
// request items may not: the messages a sequence runs carry the requests.
const std::initializer_list<quint32> kSequenceItems = {
    ITEMTYPE_LABEL,        ITEMTYPE_LABEL2,          ITEMTYPE_CATEGORY, ITEMTYPE_NAME,   ITEMTYPE_TARGET,
    ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_RELATED_MESSAGE, ITEMTYPE_COMMENT,  ITEMTYPE_REMARK,
};

// Items two members must describe alike to count as the same parameter.
const quint32 kDescriptionItems[] = {
    ITEMTYPE_LABEL,  ITEMTYPE_LABEL2,   ITEMTYPE_CATEGORY,     ITEMTYPE_NAME,        ITEMTYPE_DATATYPE,
    ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,   ITEMTYPE_MIN_INC,      ITEMTYPE_ENG_UNIT,    ITEMTYPE_ACCESS,
    ITEMTYPE_ASSIGN, ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_WRITE_ORDER, ITEMTYPE_COMMENT,
};

// Adds the message and clears the result together. The checks start their result at 1 and never
// set it back, so one fault anywhere decides the outcome while checking goes on.
void AddFault(CDeviceModelPlugin& plugin, const CMSF_Profile_ElemInfo* pElem, quint32 itemType, int& result)
{
    AddElemMessageEx(int(itemType), plugin, IDS_ERR_AUTO_PARAMETER, pElem);
    result = 0;
}

// A missing item gives VALUEKIND_NONE, which lets callers reject a missing item and one of the
// wrong kind with a single comparison.
quint32 KeptKind(const CMSF_Profile_ItemInfo* pItem)
{
    return pItem ? pItem->m_dwValueKind : VALUEKIND_NONE;
}

bool IsAutoParameterMessage(const CMSF_Profile_ElemInfo* pElem)
{
    return OwnItemText(pElem, ITEMTYPE_MESSAGE_TYPE) == kAutoParameter;
}

bool IsSequence(const CMSF_Profile_ElemInfo* pElem)
{
    return OwnItemText(pElem, ITEMTYPE_TARGET) == kSeqTarget;
}

// True only when RELATED_MESSAGE exists and is a macro; CollectParameterRelatedMessages relies on
// this when it uses that item without a null test.
bool IsParameterSequence(const CMSF_Profile_ElemInfo* pElem)
{
    return IsSequence(pElem) && OwnItemText(pElem, ITEMTYPE_MESSAGE_TYPE) == kParameter
           && KeptKind(FindColumnItem(pElem, ITEMTYPE_RELATED_MESSAGE)) == VALUEKIND_MACRO;
}

// Joins the members of all parts in part order and drops null members, so the loops over the
// result need no test. The parts themselves must not be null, which MessagePartsOf takes care of.
CMSF_Profile_ElemArray MembersOf(const CMSF_Profile_PartArray& parts)
{
    CMSF_Profile_ElemArray members;
    for (CMSF_Profile_PartInfo* pPart : parts) {
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        members += elems;
    }
    members.removeAll(nullptr);
    return members;
}

// The member one entry of a RELATED_MESSAGE runs, or null.
CMSF_Profile_ElemInfo* SequenceTargetOf(CMSF_Profile_ItemInfo* pEntry)
{
    // The item in the returned pair is owned here and deleted on return; only the member it refers
    // to is handed out.
    const std::unique_ptr<CMSF_Profile_ItemInfo> pTarget(pEntry->GetSequenceTarget().second);
    return pTarget->GetValueKind() == VALUEKIND_ELEM_REF ? pTarget->GetRefElem() : nullptr;
}

// The entries of a sequence's RELATED_MESSAGE; none for a member that is no parameter sequence.
void CollectParameterRelatedMessages(CMSF_Profile_ItemArray& entries, CMSF_Profile_ElemInfo* pElem)
{
    // Entries from an earlier call are deleted first, so the array ends up empty, not stale, for a
    // member that is no parameter sequence.
    DeleteItemInfoArray(entries);
    if (IsParameterSequence(pElem))
        FindColumnItem(pElem, ITEMTYPE_RELATED_MESSAGE)->ExpandMacroValue(entries);
}

// Adds the written members of a TARGET; keys already present keep their member.
void AddTargetMap(CTargetMap& map, CMSF_Profile_ItemInfo* pTarget)
{
    auto add = [&map](CMSF_Profile_ElemInfo* pMember) {
        // A member that is null, has no DATATYPE or belongs to no part is left out, as no usable
        // key or type exists for it.
        const CMSF_Profile_ItemInfo* pDataType = pMember ? FindColumnItem(pMember, ITEMTYPE_DATATYPE, 2) : nullptr;
        // Constants are never written.
        if (!pDataType || pDataType->GetValueText().startsWith(kConstPrefix) || !pMember->m_pParentPart)
            return;
        // A member "Gain" in part "PRM" gets the key "PRM.Gain", so equal labels in different
        // parts stay apart. emplace does not overwrite, so the first member under a key stays.
        map.emplace(pMember->m_pParentPart->m_strLabel + u'.' + pMember->m_strLabel, pMember);
    };
    const quint32 kind = KeptKind(pTarget);
    if (kind == VALUEKIND_ELEM_REF) {
        add(pTarget->GetRefElem());
    } else if (kind == VALUEKIND_LIST) {
        CTempItemArray entries;
        pTarget->SplitListValue(entries.items);
        for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items)) {
            if (pEntry->GetValueKind() == VALUEKIND_ELEM_REF)
                add(pEntry->GetRefElem());
        }
    }
}

void BuildTargetMap(CTargetMap& map, CMSF_Profile_ItemInfo* pTarget)
{
    map.clear();
    AddTargetMap(map, pTarget);
}

// What the profile's parameter sequences write, through the messages that
// send a VALUE.
void BuildParameterTargetMap(const CMSF_Profile_PartArray& parts, CTargetMap& map)
{
    map.clear();
    for (CMSF_Profile_ElemInfo* pElem : MembersOf(parts)) {
        CTempItemArray entries;
        CollectParameterRelatedMessages(entries.items, pElem);
        for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items)) {
            const CMSF_Profile_ElemInfo* pMessage = SequenceTargetOf(pEntry);
            // A related message that sends no VALUE writes no parameter, so its targets must not
            // count as covered.
            if (!pMessage || !OwnItemText(pMessage, ITEMTYPE_REQUEST_DATA).contains(QLatin1String("VALUE")))
                continue;
            if (const CMSF_Profile_ItemInfo* pTarget = FindColumnItem(pMessage, ITEMTYPE_TARGET))
                AddTargetMap(map, ChangeableNode(pTarget));  // the map keeps the members changeable
        }
    }
}

bool IsSameItemValue(const CMSF_Profile_ItemInfo* pFirst, const CMSF_Profile_ItemInfo* pSecond)
{
    // Kinds are compared before texts, so equal texts of different kinds count as different.
    // Single values are then compared without regard to case.
    if (pFirst->GetValueKind() != pSecond->GetValueKind())
        return false;
    if (pFirst->GetValueKind() != VALUEKIND_LIST)
        return pFirst->GetValueText().compare(pSecond->GetValueText(), Qt::CaseInsensitive) == 0;
    QStringList first;
    QStringList second;
    GetListTexts(pFirst, first);
    GetListTexts(pSecond, second);
    if (first.size() > second.size())
        return false;
    for (qsizetype i = 0; i < first.size(); ++i) {
        if (first[i].compare(second[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// The member's label is among the compared items but its part is not, so an equally labelled and
// described member of another part counts as the same parameter.
int IsSameElementDescription(const CMSF_Profile_ElemInfo* pFirst, const CMSF_Profile_ElemInfo* pSecond)
{
    for (quint32 itemType : kDescriptionItems) {
        const CMSF_Profile_ItemInfo* pA = FindColumnItem(pFirst, itemType, 1);
        const CMSF_Profile_ItemInfo* pB = FindColumnItem(pSecond, itemType, 1);
        if (!pA && !pB)
            continue;
        // An item missing on both sides was passed over above; one that only one side has makes
        // the members differ, even if its text is empty.
        if (!pA || !pB || !IsSameItemValue(pA, pB))
            return 0;
    }
    return 1;
}

// A target is covered when its key is in the parameter map or when some member there has the same
// description. "A.Gain" is thus covered by "B.Gain" if both are described alike. No targets at all
// count as covered.
int AreTargetsCovered(const CTargetMap& targets, const CTargetMap& parameterTargets)
{
    for (const auto& [key, pMember] : targets) {
        if (parameterTargets.count(key))
            continue;
        // The init capture gives the lambda its own copy of pMember, since C++17 does not allow a
        // structured binding to be captured by name.
        const bool bAlike = std::any_of(parameterTargets.begin(), parameterTargets.end(), [pMember = pMember](const auto& entry) {
            return IsSameElementDescription(pMember, entry.second) != 0;
        });
        if (!bAlike)
            return 0;
    }
    return 1;
}

// A writing message's TARGET: a list of "*" texts naming COMM_IF_PARAMETER
// members. Its targets go into the map (replacing it, or added to it).
void CheckWritingTargets(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pElem, CTargetMap& targets, bool bAdd,
                         int& result)
{
    CMSF_Profile_ItemInfo* pTarget = FindColumnItem(pElem, ITEMTYPE_TARGET);
    // Nothing below applies to a TARGET that is no list; the map then stays as the caller passed
    // it.
    if (KeptKind(pTarget) != VALUEKIND_LIST) {
        AddFault(plugin, pElem, ITEMTYPE_TARGET, result);
        return;
    }
    QStringList texts;
    GetListTexts(pTarget, texts);
    if (texts.isEmpty())
        AddFault(plugin, pElem, ITEMTYPE_TARGET, result);
    for (const QString& text : std::as_const(texts)) {
        if (!text.contains(u'*')) {
            AddFault(plugin, pElem, ITEMTYPE_TARGET, result);
            break;
        }
    }

    // A sequence adds up the targets of all messages it runs, so each call must keep what the
    // earlier ones found; a message standing alone starts afresh.
    if (bAdd)
        AddTargetMap(targets, pTarget);
    else
        BuildTargetMap(targets, pTarget);

    CTempItemArray entries;
    pTarget->SplitListValue(entries.items);
    if (entries.items.isEmpty())
        AddFault(plugin, pElem, ITEMTYPE_TARGET, result);
    for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items)) {
        const CMSF_Profile_ElemInfo* pMember =
            pEntry->GetValueKind() == VALUEKIND_ELEM_REF ? pEntry->GetRefElem() : nullptr;
        // A reference that leads to no member, or to a member outside a COMM_IF_PARAMETER part, is
        // a fault even though the map above may already hold that member.
        if (!pMember || !pMember->m_pParentPart || pMember->m_pParentPart->m_dwPartType != PARTTYPE_COMM_IF_PARAMETER) {
            AddFault(plugin, pElem, ITEMTYPE_TARGET, result);
            break;
        }
    }
}

// The fixed request of a writing message: an address, a count and the values.
void CheckWritingRequest(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pElem, int& result)
{
    // The data has to match the fixed pattern, while the data types are compared as one whole text
    // without regard to case. Both tests run, so a message wrong in both gets two faults.
    const CMSF_Profile_ItemInfo* pData = FindColumnItem(pElem, ITEMTYPE_REQUEST_DATA);
    if (!pData || !RegexMatch(pData->GetValueText(), QLatin1String(kRequestDataPattern)))
        AddFault(plugin, pElem, ITEMTYPE_REQUEST_DATA, result);
    const CMSF_Profile_ItemInfo* pDataType = FindColumnItem(pElem, ITEMTYPE_REQUEST_DATATYPE);
    if (!pDataType || pDataType->GetValueText().compare(kRequestDataType, Qt::CaseInsensitive) != 0)
        AddFault(plugin, pElem, ITEMTYPE_REQUEST_DATATYPE, result);
}

// Works from a list of permitted item types, so an item type not named there is rejected by
// default as soon as it has a text. An empty item passes, and each filled one gets its own fault.
void CheckOtherItemsEmpty(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pElem,
                          std::initializer_list<quint32> allowed, int& result)
{
    // Items no column shows are kept, not judged.
    const CMSF_Profile_ItemArray items = ShownItems(*pElem);
    for (const CMSF_Profile_ItemInfo* pItem : std::as_const(items)) {
        if (pItem && std::find(allowed.begin(), allowed.end(), pItem->m_dwItemType) == allowed.end()
            && !pItem->GetValueText().isEmpty())
            AddFault(plugin, pElem, pItem->m_dwItemType, result);
    }
}

void CheckLabelNotReserved(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pElem, int& result)
{
    if (pElem->m_strLabel.startsWith(kQordPrefix))
        AddFault(plugin, pElem, ITEMTYPE_LABEL, result);
}

// One message that a sequence runs: a plain writing message.
void CheckRelatedMessage(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pMessage, CTargetMap& targets,
                         int& result)
{
    CheckLabelNotReserved(plugin, pMessage, result);
    if (OwnItemText(pMessage, ITEMTYPE_MESSAGE_TYPE) != kOther)
        AddFault(plugin, pMessage, ITEMTYPE_MESSAGE_TYPE, result);
    CheckWritingTargets(plugin, pMessage, targets, true, result);
    CheckWritingRequest(plugin, pMessage, result);
    CheckOtherItemsEmpty(plugin, pMessage, kWritingMessageItems, result);
}

void CheckSequenceMessage(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pSequence, CTargetMap& targets,
                          int& result)
{
    CMSF_Profile_ItemInfo* pRelated = FindColumnItem(pSequence, ITEMTYPE_RELATED_MESSAGE);
    if (KeptKind(pRelated) != VALUEKIND_MACRO) {
        AddFault(plugin, pSequence, ITEMTYPE_RELATED_MESSAGE, result);
    } else {
        CTempItemArray entries;
        pRelated->ExpandMacroValue(entries.items);
        for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items)) {
            // Faults in a message are placed at that message; an entry that leads to no member has
            // none, so its fault goes to the sequence.
            CMSF_Profile_ElemInfo* pMessage = SequenceTargetOf(pEntry);
            if (pMessage)
                CheckRelatedMessage(plugin, pMessage, targets, result);
            else
                AddFault(plugin, pSequence, ITEMTYPE_RELATED_MESSAGE, result);
        }
    }
    CheckOtherItemsEmpty(plugin, pSequence, kSequenceItems, result);
}

// The first message a sequence runs, where an uncovered target is reported.
CMSF_Profile_ElemInfo* FirstRelatedMessage(CMSF_Profile_ElemInfo* pSequence)
{
    CMSF_Profile_ItemInfo* pRelated = FindColumnItem(pSequence, ITEMTYPE_RELATED_MESSAGE);
    if (KeptKind(pRelated) != VALUEKIND_MACRO)
        return nullptr;
    CTempItemArray entries;
    pRelated->ExpandMacroValue(entries.items);
    // Entries that lead to no member are skipped, so the result need not come from the first entry
    // of the macro.
    for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items)) {
        if (CMSF_Profile_ElemInfo* pMessage = SequenceTargetOf(pEntry))
            return pMessage;
    }
    return nullptr;
}

int CheckSingleAutoParameterMessage(CDeviceModelPlugin& plugin, const CMSF_Profile_PartArray& parts)
{
    int result = 1;
    int count = 0;
    for (CMSF_Profile_ElemInfo* pElem : MembersOf(parts)) {
        // The count rises only for automatic messages, as && tests the type first. The first one
        // is accepted and each later one gets a fault: three such messages give two.
        if (IsAutoParameterMessage(pElem) && ++count > 1)
            AddFault(plugin, pElem, ITEMTYPE_MESSAGE_TYPE, result);
    }
    return result;
}

int CheckAutoParameterMessages(const CMSF_Profile_PartArray& parts, CDeviceModelPlugin& plugin)
{
    int result = 1;
    CTargetMap parameterTargets;
    // Built once before the loop, because every automatic message is compared with the same set of
    // parameter targets.
    BuildParameterTargetMap(parts, parameterTargets);

    for (CMSF_Profile_ElemInfo* pElem : MembersOf(parts)) {
        if (!IsAutoParameterMessage(pElem))
            continue;
        // Without a TARGET the form of the message cannot be told, so the remaining checks are
        // skipped for this member.
        if (!FindColumnItem(pElem, ITEMTYPE_TARGET)) {
            AddFault(plugin, pElem, ITEMTYPE_TARGET, result);
            continue;
        }
        CheckLabelNotReserved(plugin, pElem, result);

        // A fresh map for each message keeps the targets of one from being charged to another.
        CTargetMap targets;
        const bool bSequence = IsSequence(pElem);
        if (bSequence) {
            CheckSequenceMessage(plugin, pElem, targets, result);
        } else {
            CheckWritingTargets(plugin, pElem, targets, false, result);
            CheckWritingRequest(plugin, pElem, result);
            CheckOtherItemsEmpty(plugin, pElem, kWritingMessageItems, result);
        }

        // Every parameter set automatically must be one the parameter sequences write.
        if (AreTargetsCovered(targets, parameterTargets))
            continue;
        // A message standing alone carries the fault at its own TARGET. In a sequence that item
        // only holds the sequence mark, so the fault goes to the first message it runs.
        if (!bSequence)
            AddFault(plugin, pElem, ITEMTYPE_TARGET, result);
        else if (CMSF_Profile_ElemInfo* pFirst = FirstRelatedMessage(pElem))
            AddFault(plugin, pFirst, ITEMTYPE_TARGET, result);
        else
            result = 0;
    }
    return result;
}

// Gives an empty array for a null section, so callers can loop without a test, and removes null
// parts, which MembersOf would dereference.
CMSF_Profile_PartArray MessagePartsOf(const CMSF_Profile_SectionInfo* pSection)
{
    CMSF_Profile_PartArray parts;
    if (pSection)
        ChangeableNode(pSection)->Get(PARTTYPE_MESSAGE, parts);
    parts.removeAll(nullptr);
    return parts;
}

}  // namespace

void CheckAutoParameterSetting(CDeviceModelPlugin& plugin)
{
    const CMSF_Profile_PartArray parts = MessagePartsOf(plugin.m_pSection);
    // More than one automatic message ends the rule here, so the contents of the messages are not
    // judged until a single one is left.
    if (!CheckSingleAutoParameterMessage(plugin, parts)) {
        plugin.RecordFailedRule(RULE_AUTO_PARAMETER);
        return;
    }
    if (!CheckAutoParameterMessages(parts, plugin))
        plugin.RecordFailedRule(RULE_AUTO_PARAMETER);
}

void CheckAutoSettingType(CDeviceModelPlugin& plugin)
{
    // Only a description the label rules found sound is compared.
    for (quint32 rule : {RULE_INFO_LABELS, RULE_PDO_CONFIG, RULE_SS_FUNCTION_LABELS, RULE_SAFETY_WORD_SIZES,
                         RULE_INFO_DATATYPE, RULE_INFO_DATA}) {
        // Depends on the listed rules having run before this one, since it reads their recorded
        // failures.
        if (plugin.IsRuleFailed(rule))
            return;
    }
    if (!plugin.m_pSection)
        return;
    CMSF_Profile_ConstPartArray infoParts;
    plugin.m_pSection->Get(PARTTYPE_COMM_IF_INFO, infoParts);
    if (infoParts.isEmpty() || !infoParts.first())
        return;
    const CMSF_Profile_ElemInfo* pSetting = infoParts.first()->FindElem(QStringLiteral("AutoSettingType"));
    const CMSF_Profile_ItemInfo* pData = pSetting ? FindColumnItem(pSetting, ITEMTYPE_DATA) : nullptr;
    if (!pData)
        return;
    // 1: individual parameters only, 2: batch parameters only.
    const quint32 setting = StrToUL32(pData->GetValueText(), 0);
    if (setting != 1 && setting != 2)
        return;

    for (const CMSF_Profile_ElemInfo* pElem : MembersOf(MessagePartsOf(plugin.m_pSection))) {
        const CMSF_Profile_ItemInfo* pType = FindColumnItem(pElem, ITEMTYPE_MESSAGE_TYPE);
        if (!pType)
            continue;
        const QString type = pType->GetValueText();
        // With setting 1 a single AUTO_PARAMETER message is enough, and the rule is met as soon as
        // one is found.
        if (type == kAutoParameter && setting == 1)
            return;
        // With setting 2 neither message type may occur. The error is placed at AutoSettingType,
        // not at the message, because the declared setting is what the messages contradict.
        if ((type == kAutoParameter || type == kParameter) && setting == 2) {
            AddElemMessageEx(ITEMTYPE_DATA, plugin, IDS_ERR_PARAMETER_NOT_ALLOWED, pSetting);
            plugin.RecordFailedRule(RULE_AUTO_SETTING_TYPE);
        }
    }
    // Reaching this line with setting 1 means that the loop found no AUTO_PARAMETER message, as it
    // would have returned otherwise. A section without MESSAGE members ends here too.
    if (setting == 1) {
        AddElemMessageEx(ITEMTYPE_DATA, plugin, IDS_ERR_AUTO_PARAMETER_REQUIRED, pSetting);
        plugin.RecordFailedRule(RULE_AUTO_SETTING_TYPE);
    }
}

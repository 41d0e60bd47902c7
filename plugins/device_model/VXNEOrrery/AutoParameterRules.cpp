// The automatic parameter-setting message of a COMM_IF section: at most one,
// in its fixed form, and writing every parameter that the individual
// parameter messages write.

#include "plugins/device_model/VXNEOrrery/DeviceModelPlugin.h"
#include "plugins/device_model/VXNEOrrery/ElementRules.h"

#include "model/RegexMatch.h"
#include "platform/CheckedIndex.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <map>

using namespace QordMessage;

namespace {

enum : unsigned {
    IDS_ERR_AUTO_PARAMETER_MESSAGE = 10097,
};

// Recorded once for the section however many faults the two checks report, since both feed the
// single RecordFailedRule call at the end.
constexpr quint32 RULE_AUTO_PARAMETER_MESSAGES = 33;

// "part.member" -> the member; ordered, keys compared exactly.
using CTargetMap = std::map<QString, CMSF_Profile_ElemInfo*>;

const QLatin1String kOther("OTHER");
const QLatin1String kConst("CONST ");
const QLatin1String kQord("QORD");
// Two fixed hex numbers of exactly 8 and 4 digits, then the value placeholder:
// "<0x00000001><0x0002><$(*.VALUE)>" matches, while "<0x1><0x0002><$(*.VALUE)>" fails on the digit
// count. The anchors leave no room for further fields.
const QLatin1String kRequestDataPattern("^(<0x[0-9a-fA-F]{8}><0x[0-9a-fA-F]{4}><\\$\\(\\*\\.VALUE\\)>)$");
const QLatin1String kRequestDataType("<DWORD><WORD><$(*.DATATYPE)>");

// The items that may hold a value on a message that writes, and on a sequence.
const std::initializer_list<quint32> kWritingItems = {
    ITEMTYPE_LABEL,        ITEMTYPE_LABEL2,       ITEMTYPE_CATEGORY,         ITEMTYPE_NAME,    ITEMTYPE_TARGET,
    ITEMTYPE_COMMENT,      ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_REQUEST_DATA,     ITEMTYPE_REQUEST_DATATYPE,
    ITEMTYPE_REMARK,
};
// Differs from the writing list in one respect: a sequence has RELATED_MESSAGE where a writing
// message has REQUEST_DATA and REQUEST_DATATYPE, because its related messages do the writing.
const std::initializer_list<quint32> kSequenceItems = {
    ITEMTYPE_LABEL,   ITEMTYPE_LABEL2,       ITEMTYPE_CATEGORY,        ITEMTYPE_NAME,   ITEMTYPE_TARGET,
    ITEMTYPE_COMMENT, ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_RELATED_MESSAGE, ITEMTYPE_REMARK,
};

// The items two members must describe alike to stand for the same parameter;
// DATA is the value being written and does not count.
const quint32 kDescriptionItems[] = {
    ITEMTYPE_LABEL,    ITEMTYPE_LABEL2,       ITEMTYPE_CATEGORY,    ITEMTYPE_NAME,    ITEMTYPE_DATATYPE,
    ITEMTYPE_DEFAULT,  ITEMTYPE_RANGE,        ITEMTYPE_MIN_INC,     ITEMTYPE_ENG_UNIT, ITEMTYPE_ACCESS,
    ITEMTYPE_ASSIGN,   ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_WRITE_ORDER, ITEMTYPE_COMMENT, ITEMTYPE_REMARK,
};

bool IsAutoParameterMessage(const CMSF_Profile_ElemInfo* pElem)
{
    return OwnItemIs(pElem, ITEMTYPE_MESSAGE_TYPE, kAutoParameter);
}

// Tests the first four characters with case: "QORD_Set" counts, "Qord_Set" does not, and neither
// does a label shorter than four characters.
bool HasQordLabel(const CMSF_Profile_ElemInfo* pElem)
{
    return pElem->m_strLabel.left(4) == kQord;
}

// False when the member has no such item, so an absent item never equals a text, not even an empty
// one.
bool OwnItemIsIgnoringCase(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, const QString& text)
{
    const CMSF_Profile_ItemInfo* pItem = FindColumnItem(pElem, itemType);
    return pItem && pItem->GetValueText().compare(text, Qt::CaseInsensitive) == 0;
}

// Holds the verdict of one run. The form checks return nothing: they report through Fault, which
// clears m_bResult, and go on, so one run can report several faults. The targets they find travel
// separately, in the autoTargets map handed down from CheckAutoParameterMessage.
class CAutoParameterCheck
{
public:
    explicit CAutoParameterCheck(CDeviceModelPlugin& plugin) : m_plugin(plugin) {}

    bool CheckSingleAutoParameterMessage(const CMSF_Profile_PartArray& parts);
    bool CheckAutoParameterMessage(const CMSF_Profile_PartArray& parts);

private:
    void Fault(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
    {
        ReportElem(m_plugin, IDS_ERR_AUTO_PARAMETER_MESSAGE, pElem, itemType);
        m_bResult = false;
    }

    void CheckSequenceForm(CMSF_Profile_ElemInfo* pAuto, CTargetMap& autoTargets);
    void CheckDirectForm(CMSF_Profile_ElemInfo* pAuto, CTargetMap& autoTargets);
    void CheckRelatedMessage(CMSF_Profile_ElemInfo* pRelated, CTargetMap& autoTargets);
    void CheckTargetList(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pTarget, CTargetMap& autoTargets);
    void CheckRequestItems(const CMSF_Profile_ElemInfo* pElem);
    // Clears the result itself instead of calling Fault, because the helper is given the message
    // id and the member and its answer covers the whole member, not one item.
    void CheckAllowed(const CMSF_Profile_ElemInfo* pElem, std::initializer_list<quint32> allowed)
    {
        if (!CheckAllowedItems(m_plugin, IDS_ERR_AUTO_PARAMETER_MESSAGE, pElem, allowed))
            m_bResult = false;
    }

    CDeviceModelPlugin& m_plugin;
    bool m_bResult = true;
};

// The related messages of an individual parameter message in sequence form;
// empty for any other member. The caller frees the entries.
void GetParameterSequenceEntries(const CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemArray& entries)
{
    DeleteItemInfoArray(entries);
    // May be null; the VALUEKIND_MACRO test comes before the expansion for that reason and must
    // stay ahead of it.
    const CMSF_Profile_ItemInfo* pRelated = FindColumnItem(pElem, ITEMTYPE_RELATED_MESSAGE);
    if (OwnItemIsIgnoringCase(pElem, ITEMTYPE_TARGET, kSeqTarget)
        && OwnItemIsIgnoringCase(pElem, ITEMTYPE_MESSAGE_TYPE, kParameter)
        && KeptValueKind(pRelated) == VALUEKIND_MACRO)
        pRelated->ExpandMacroValue(entries);
}

// The members a TARGET names whose value can be written: a DATATYPE without
// "CONST ". The first member of a key stays.
void CollectVariableTargets(CTargetMap& targets, CMSF_Profile_ItemInfo* pTarget)
{
    // An element reference gives one candidate and a list one for each entry; a value of another
    // kind leaves the map empty. Candidates may be null when a reference names no member, which
    // the loop below filters out.
    targets.clear();
    CMSF_Profile_ElemArray members;
    switch (KeptValueKind(pTarget)) {
    case VALUEKIND_ELEM_REF:
        members.append(pTarget->GetRefElem());
        break;
    case VALUEKIND_LIST: {
        CTempItems entries;
        pTarget->SplitListValue(entries.items);
        for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items))
            members.append(EntryMember(pEntry));
        break;
    }
    default:
        break;
    }
    for (CMSF_Profile_ElemInfo* pMember : std::as_const(members)) {
        if (!pMember || !pMember->m_pParentPart)
            continue;
        const CMSF_Profile_ItemInfo* pDataType = FindColumnItem(pMember, ITEMTYPE_DATATYPE, 2);
        // A member without a DATATYPE is passed over like a constant one. The match is on "CONST "
        // with its case and its space, anywhere in the text: "CONST UINT" is skipped, "UINT" is
        // kept.
        if (!pDataType || pDataType->GetValueText().contains(kConst))
            continue;
        // Member "Speed" of part "Params" gets the key "Params.Speed". emplace leaves an existing
        // key alone, so a later duplicate changes nothing.
        targets.emplace(pMember->m_pParentPart->m_strLabel + u'.' + pMember->m_strLabel, pMember);
    }
}

void AddVariableTargets(CTargetMap& targets, CMSF_Profile_ItemInfo* pTarget)
{
    // Collected into a map of its own because CollectVariableTargets clears the map it fills;
    // handing it targets directly would lose what earlier messages added.
    CTargetMap found;
    CollectVariableTargets(found, pTarget);
    targets.insert(found.begin(), found.end());  // keys already present keep their member
}

// The parameters the individual parameter messages write through their
// related messages.
void CollectParameterMessageTargets(const CMSF_Profile_PartArray& parts, CTargetMap& targets)
{
    targets.clear();
    for (const CMSF_Profile_ElemInfo* pElem : MembersOf(parts)) {
        CTempItems entries;
        GetParameterSequenceEntries(pElem, entries.items);
        for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items)) {
            const CMSF_Profile_ElemInfo* pRelated = RelatedMessageOf(pEntry);
            if (!pRelated)
                continue;
            const CMSF_Profile_ItemInfo* pRequest = FindColumnItem(pRelated, ITEMTYPE_REQUEST_DATA);
            // Changeable for the value expressions, which have no const form.
            CMSF_Profile_ItemInfo* pTarget = ChangeableNode(FindColumnItem(pRelated, ITEMTYPE_TARGET));
            // A related message counts as writing only when its request data mentions VALUE; one
            // that sends fixed data asks nothing of the automatic message.
            if (pRequest && pRequest->GetValueText().contains(QLatin1String("VALUE")) && pTarget)
                AddVariableTargets(targets, pTarget);
        }
    }
}

// Compares item by item: absent on both sides is equal, absent on one side or of another value
// kind is a difference. Texts are compared without case. The order of the arguments matters for
// lists, as only the first argument's entries are walked: A against A, B is alike, A, B against A
// is not.
bool AreElementsAlike(const CMSF_Profile_ElemInfo* pParameter, const CMSF_Profile_ElemInfo* pAuto)
{
    if (!pParameter || !pAuto)
        return false;
    for (quint32 itemType : kDescriptionItems) {
        const CMSF_Profile_ItemInfo* pX = FindColumnItem(pParameter, itemType, 1);
        const CMSF_Profile_ItemInfo* pY = FindColumnItem(pAuto, itemType, 1);
        if (!pX && !pY)
            continue;
        if (!pX || !pY || pX->GetValueKind() != pY->GetValueKind())
            return false;
        if (pX->GetValueKind() == VALUEKIND_LIST) {
            QStringList xTexts;
            QStringList yTexts;
            GetListTexts(pX, xTexts);
            GetListTexts(pY, yTexts);
            // A shorter list on the automatic side cannot describe the same
            // parameter; it is no reason to stop the whole check.
            if (yTexts.size() < xTexts.size())
                return false;
            for (qsizetype i = 0; i < xTexts.size(); ++i) {
                if (xTexts[i].compare(yTexts[i], Qt::CaseInsensitive) != 0)
                    return false;
            }
        } else if (pX->GetValueText().compare(pY->GetValueText(), Qt::CaseInsensitive) != 0) {
            return false;
        }
    }
    return true;
}

// Every parameter an individual message writes is written by the automatic
// message too: the same member, or one described alike.
bool AreParameterTargetsCovered(CTargetMap parameterTargets, CTargetMap autoTargets)
{
    // The key is tried first, being cheap and exact; only a miss scans the automatic targets by
    // description. That comparison never looks at the part, so "P1.Speed" is covered by "P2.Speed"
    // if their items agree. With no parameter targets at all the answer is true.
    for (const auto& [key, pParameter] : parameterTargets) {
        if (autoTargets.count(key))
            continue;
        bool bCovered = false;
        for (const auto& entry : autoTargets) {
            if (AreElementsAlike(pParameter, entry.second)) {
                bCovered = true;
                break;
            }
        }
        if (!bCovered)
            return false;
    }
    return true;
}

bool CAutoParameterCheck::CheckSingleAutoParameterMessage(const CMSF_Profile_PartArray& parts)
{
    bool bResult = true;
    bool bFirstMet = false;
    for (const CMSF_Profile_ElemInfo* pElem : MembersOf(parts)) {
        if (!IsAutoParameterMessage(pElem))
            continue;
        // The first automatic message in member order is left unreported and each later one gets a
        // report, so three messages give two reports.
        if (!bFirstMet) {
            bFirstMet = true;
            continue;
        }
        ReportElem(m_plugin, IDS_ERR_AUTO_PARAMETER_MESSAGE, pElem, ITEMTYPE_MESSAGE_TYPE);
        bResult = false;
    }
    return bResult;
}

bool CAutoParameterCheck::CheckAutoParameterMessage(const CMSF_Profile_PartArray& parts)
{
    m_bResult = true;
    // Gathered once ahead of the loop, since it depends on the section alone and not on the
    // automatic message being checked.
    CTargetMap parameterTargets;
    CollectParameterMessageTargets(parts, parameterTargets);

    for (CMSF_Profile_ElemInfo* pAuto : MembersOf(parts)) {
        // Fresh for each message, so that targets of one automatic message cannot cover for
        // another.
        CTargetMap autoTargets;
        if (!IsAutoParameterMessage(pAuto))
            continue;
        const CMSF_Profile_ItemInfo* pTarget = FindColumnItem(pAuto, ITEMTYPE_TARGET);
        // Without a TARGET neither form can be told, so the form and coverage checks are skipped
        // after this one fault.
        if (!pTarget) {
            Fault(pAuto, ITEMTYPE_TARGET);
            continue;
        }
        // An exact comparison, case included: any other spelling is checked as the direct form.
        const bool bSequence = pTarget->GetValueText() == kSeqTarget;
        if (bSequence)
            CheckSequenceForm(pAuto, autoTargets);
        else
            CheckDirectForm(pAuto, autoTargets);

        if (AreParameterTargetsCovered(parameterTargets, autoTargets))
            continue;
        // Set here and not left to Fault, because the sequence branch below can end without
        // reporting: the related item may be no macro, or none of its entries may name a message.
        m_bResult = false;
        if (!bSequence) {
            Fault(pAuto, ITEMTYPE_TARGET);
            continue;
        }
        // The first message of the sequence carries the fault.
        CMSF_Profile_ItemInfo* pRelatedItem = FindColumnItem(pAuto, ITEMTYPE_RELATED_MESSAGE);
        if (KeptValueKind(pRelatedItem) != VALUEKIND_MACRO)
            continue;
        CTempItems entries;
        pRelatedItem->ExpandMacroValue(entries.items);
        for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items)) {
            // The first entry that resolves to a message takes the fault, which is not the first
            // entry when that one names nothing.
            if (const CMSF_Profile_ElemInfo* pRelated = RelatedMessageOf(pEntry)) {
                Fault(pRelated, ITEMTYPE_TARGET);
                break;
            }
        }
    }
    return m_bResult;
}

void CAutoParameterCheck::CheckSequenceForm(CMSF_Profile_ElemInfo* pAuto, CTargetMap& autoTargets)
{
    if (HasQordLabel(pAuto))
        Fault(pAuto, ITEMTYPE_LABEL);
    CMSF_Profile_ItemInfo* pRelatedItem = FindColumnItem(pAuto, ITEMTYPE_RELATED_MESSAGE);
    if (KeptValueKind(pRelatedItem) != VALUEKIND_MACRO) {
        Fault(pAuto, ITEMTYPE_RELATED_MESSAGE);
    } else {
        CTempItems entries;
        pRelatedItem->ExpandMacroValue(entries.items);
        // All related messages add to the same map, so the sequence covers as a whole: one writing
        // A and B and another writing C together cover A, B and C. An entry that names no message
        // is a fault of the automatic message, and the loop goes on.
        for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items)) {
            if (CMSF_Profile_ElemInfo* pRelated = RelatedMessageOf(pEntry))
                CheckRelatedMessage(pRelated, autoTargets);
            else
                Fault(pAuto, ITEMTYPE_RELATED_MESSAGE);
        }
    }
    CheckAllowed(pAuto, kSequenceItems);
}

void CAutoParameterCheck::CheckRelatedMessage(CMSF_Profile_ElemInfo* pRelated, CTargetMap& autoTargets)
{
    if (HasQordLabel(pRelated))
        Fault(pRelated, ITEMTYPE_LABEL);
    if (!OwnItemIs(pRelated, ITEMTYPE_MESSAGE_TYPE, kOther))
        Fault(pRelated, ITEMTYPE_MESSAGE_TYPE);
    CMSF_Profile_ItemInfo* pTarget = FindColumnItem(pRelated, ITEMTYPE_TARGET);
    // Only a list will do, even for a single parameter; a plain element reference is a fault here
    // and adds no targets.
    if (KeptValueKind(pTarget) != VALUEKIND_LIST)
        Fault(pRelated, ITEMTYPE_TARGET);
    else
        CheckTargetList(pRelated, pTarget, autoTargets);
    CheckRequestItems(pRelated);
    CheckAllowed(pRelated, kWritingItems);
}

// Holds the automatic message itself to what CheckRelatedMessage asks of a related one, except the
// message type, which already had to match for the message to get here.
void CAutoParameterCheck::CheckDirectForm(CMSF_Profile_ElemInfo* pAuto, CTargetMap& autoTargets)
{
    if (HasQordLabel(pAuto))
        Fault(pAuto, ITEMTYPE_LABEL);
    CMSF_Profile_ItemInfo* pTarget = FindColumnItem(pAuto, ITEMTYPE_TARGET);
    if (KeptValueKind(pTarget) != VALUEKIND_LIST)
        Fault(pAuto, ITEMTYPE_TARGET);
    else
        CheckTargetList(pAuto, pTarget, autoTargets);
    CheckRequestItems(pAuto);
    CheckAllowed(pAuto, kWritingItems);
}

// A list TARGET of "*" texts whose entries are all parameter members; its
// variable targets join the automatic message's.
void CAutoParameterCheck::CheckTargetList(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pTarget,
                                          CTargetMap& autoTargets)
{
    QStringList texts;
    GetListTexts(pTarget, texts);
    if (texts.isEmpty()) {
        Fault(pElem, ITEMTYPE_TARGET);
    } else {
        for (const QString& text : std::as_const(texts)) {
            // Stops at the first text without "*", so several bad texts give one report.
            if (!text.contains(u'*')) {
                Fault(pElem, ITEMTYPE_TARGET);
                break;
            }
        }
    }

    // Done before the entries are judged: a faulty list still counts towards coverage, so its
    // variable targets are not reported a second time as uncovered.
    AddVariableTargets(autoTargets, pTarget);

    CTempItems entries;
    pTarget->SplitListValue(entries.items);
    if (entries.items.isEmpty()) {
        Fault(pElem, ITEMTYPE_TARGET);
        return;
    }
    for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.items)) {
        const CMSF_Profile_ElemInfo* pMember = EntryMember(pEntry);
        // The entry must resolve to a member, and that member must sit in a communication
        // parameter part; the null tests come first because the last one reads through both
        // pointers. One report stands for all bad entries.
        if (!pMember || !pMember->m_pParentPart || pMember->m_pParentPart->m_dwPartType != PARTTYPE_COMM_IF_PARAMETER) {
            Fault(pElem, ITEMTYPE_TARGET);
            break;
        }
    }
}

void CAutoParameterCheck::CheckRequestItems(const CMSF_Profile_ElemInfo* pElem)
{
    const CMSF_Profile_ItemInfo* pData = FindColumnItem(pElem, ITEMTYPE_REQUEST_DATA);
    // A missing item and a wrong text give the same fault. The data type below is compared without
    // case, so "<dword><word><$(*.datatype)>" passes there.
    if (!pData || !RegexMatch(pData->GetValueText(), kRequestDataPattern))
        Fault(pElem, ITEMTYPE_REQUEST_DATA);
    const CMSF_Profile_ItemInfo* pDataType = FindColumnItem(pElem, ITEMTYPE_REQUEST_DATATYPE);
    if (!pDataType || pDataType->GetValueText().compare(kRequestDataType, Qt::CaseInsensitive) != 0)
        Fault(pElem, ITEMTYPE_REQUEST_DATATYPE);
}

}  // namespace

void CDeviceModelPlugin::CheckAutoParameterMessages()
{
    const CMSF_Profile_PartArray parts = SectionParts(*this, PARTTYPE_MESSAGE);
    CAutoParameterCheck check(*this);
    // The order matters: with a second automatic message the first check fails and || skips the
    // form and coverage checks, so those only ever see a section with at most one. A section
    // without an automatic message passes both.
    if (!check.CheckSingleAutoParameterMessage(parts) || !check.CheckAutoParameterMessage(parts))
        RecordFailedRule(RULE_AUTO_PARAMETER_MESSAGES);
}

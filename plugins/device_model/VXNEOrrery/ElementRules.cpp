// The element-rule walker of the TSN base-device plug-in, its method-operand
// rule, and the two section rules that only walk: device addresses and the
// handshake operands of methods.

#include "plugins/device_model/VXNEOrrery/ElementRules.h"

#include "platform/CheckedIndex.h"
#include "plugins/device_model/VXNEOrrery/DeviceModelPlugin.h"
#include "plugins/device_model/common/CheckMessage.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

enum : unsigned {
    IDS_ERR_METHOD_DEVICE_ADDRESS = 10031,
};

// Numbers under which the two section rules below record a failure.
constexpr quint32 RULE_DEVICE_ADDRESSES = 3;
constexpr quint32 RULE_METHOD_CONDITIONS = 31;

// The operator text that CheckConditionOperands steps over, as it stands where a left operand
// would be expected.
const QLatin1String kAndOperator("&&");

// A device operand of a handshake item: what a device address may be outside
// a structure's OFFSET.
bool IsDeviceText(const QString& text, const CMSF_Profile_ItemInfo* pItem)
{
    // The item type goes along because the permitted form of an address depends on the column it
    // stands in.
    return IsValidDeviceAddress(text, pItem->m_dwItemType);
}

// The message leads to pItem in every case; value is the text it quotes. For a list that is the
// one faulty entry, otherwise the whole text of the item.
void ReportMethodDevice(CDeviceModelPlugin& plugin, const CMSF_Profile_ElemInfo* pElem,
                        const CMSF_Profile_ItemInfo* pItem, const QString& value)
{
    QVariantList inserts = ElemInserts(pElem, pItem->m_dwItemType);
    inserts.append(value);
    AddItemMessage(pItem, plugin.m_arrErrMessage, FormatCheckMessage(IDS_ERR_METHOD_DEVICE_ADDRESS, inserts),
                   DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR);
}

// REQ_FLAG as a list of "device=ON" entries: each entry flattens to five
// texts (device, "  =  ", empty, flag, separator), so entry j's device is at 5j.
bool CheckRequestFlagList(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem,
                          const QStringList& texts)
{
    // The list is read in two forms: the split entries give the count and the text to quote, while
    // texts gives the device operands.
    QordMessage::CTempItems entries;
    pItem->SplitListValue(entries.items);
    for (qsizetype j = 0; j < entries.items.size(); ++j) {
        const QString entryText = entries.items[j]->GetValueText();
        // With j = 2 the device is read from texts at 10. The test for "=" comes first, and the
        // function returns at the first bad entry, so the 5 * j offset is used only when this
        // entry and those before it contain "=".
        if (!entryText.contains(u'=') || !IsDeviceText(CheckedAt(texts, 5 * j), pItem)) {
            ReportMethodDevice(plugin, pElem, pItem, entryText);
            return false;
        }
    }
    return true;
}

// The left operands of the comparisons of a WAIT condition, which flattens in
// postfix order (left, right, operator); an END_CONDITION starts with its
// wait time.
bool CheckConditionOperands(CDeviceModelPlugin& plugin, CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem,
                            const QStringList& texts)
{
    // A value that is not a condition expression has no operands to pick out, so it is refused
    // before texts is indexed.
    if (pItem->GetValueKind() != VALUEKIND_CONDITION_EXPR) {
        ReportMethodDevice(plugin, pElem, pItem, pItem->GetValueText());
        return false;
    }
    const qsizetype n = texts.size();
    // Skips the wait time, so the first left operand of an END_CONDITION is at 1 instead of 0.
    const qsizetype s = pItem->m_dwItemType == ITEMTYPE_END_CONDITION ? 1 : 0;
    // Two joined comparisons give seven texts: left, right, operator, left, right, operator, "&&".
    // Then 7 / 4 + 1 is 2 and the limit is 6, so the loop reads 0 and 3 and ends before the
    // closing "&&".
    const qsizetype limit = ((n - s) / 4 + 1) * 3;
    for (qsizetype i = s; i < limit; i += 3) {
        const QString& text = CheckedAt(texts, i);
        if (text == kAndOperator) {
            // With three comparisons the texts number eleven and the limit is 9. The loop reads 0
            // and 3, meets "&&" at 6, goes back to 4, and the loop step brings it to 7, the third
            // left operand.
            i -= 2;  // a joined comparison: its left operand follows one text later
            continue;
        }
        if (!IsDeviceText(text, pItem)) {
            ReportMethodDevice(plugin, pElem, pItem, pItem->GetValueText());
            return false;
        }
    }
    return true;
}

}  // namespace

// One walk serves several rules: WalkElementRule picks the items of the given types out of parts,
// and code selects the test applied to them. The result is what the walk returns; recording a
// failed rule is left to the caller.
bool ApplyElementRule(CDeviceModelPlugin& plugin, int code, const CMSF_Profile_PartArray& parts,
                      const QList<quint32>& itemTypes)
{
    return WalkElementRule(
        parts, itemTypes, plugin.m_bMemberReported,
        [&plugin, code](CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem) {
            switch (code) {
            case ELEMENT_RULE_ERROR_LOG_DATES:
                // Members whose label is not an error-log label pass without their dates being
                // looked at.
                return !IsErrorLogLabel(pElem->m_strLabel) || CheckErrorLogDateReferences(plugin.m_arrErrMessage, pItem);
            case ELEMENT_RULE_DEVICE_BITS:
                return CheckAssignDeviceBits(plugin.m_arrErrMessage, pElem, pItem);
            case ELEMENT_RULE_MESSAGE_TYPE_VALUES:
                return CheckMessageTypeValues(plugin.m_arrErrMessage, pItem);
            case ELEMENT_RULE_RESPONSE_TYPE:
                // This test is handed the same m_bMemberReported that the walker received above.
                return CheckResponseTypePresence(plugin.m_arrErrMessage, plugin.m_bMemberReported, pItem);
            case ELEMENT_RULE_METHOD_DEVICES:
                return CheckMethodDeviceAddresses(pElem, plugin, pItem);
            default:
                // An unknown code lets the item pass, so a new rule code has no effect until it
                // gets a case here.
                return true;
            }
        });
}

// Flattens the item's expression into texts and then picks the device operands by position, which
// differs by item type. At most one message is added per item, because every path returns at its
// first fault.
bool CheckMethodDeviceAddresses(CMSF_Profile_ElemInfo* pElem, CDeviceModelPlugin& plugin, CMSF_Profile_ItemInfo* pItem)
{
    QStringList texts;
    EvaluateExpression(GetContextMember(pElem), pItem, texts);

    switch (pItem->m_dwItemType) {
    case ITEMTYPE_ERR_REGISTER:
        // The register is the whole expression, so its device is the first text.
        if (!IsDeviceText(CheckedAt(texts, 0), pItem)) {
            ReportMethodDevice(plugin, pElem, pItem, pItem->GetValueText());
            return false;
        }
        return true;
    case ITEMTYPE_REQ_FLAG:
        if (pItem->GetValueKind() == VALUEKIND_LIST)
            return CheckRequestFlagList(plugin, pElem, pItem, texts);
        // A single flag must pass the same two tests as a list entry, with its device at position
        // 0.
        if (!pItem->GetValueText().contains(u'=') || !IsDeviceText(CheckedAt(texts, 0), pItem)) {
            ReportMethodDevice(plugin, pElem, pItem, pItem->GetValueText());
            return false;
        }
        return true;
    case ITEMTYPE_INTERLOCK:
    case ITEMTYPE_END_CONDITION:
    case ITEMTYPE_ERR_CONDITION:
        return CheckConditionOperands(plugin, pElem, pItem, texts);
    default:
        return true;
    }
}

// Runs the device-bit test over four kinds of part in the current section. A failed walk does not
// end the loop, so the later kinds still get their messages; any failure is recorded under rule 3.
void CDeviceModelPlugin::CheckDeviceAddresses()
{
    using QordMessage::SectionParts;
    // Pairs each part type with the columns to visit, so covering another column means adding to a
    // row here.
    const struct {
        quint32 partType;
        QList<quint32> itemTypes;
    } walks[] = {
        {PARTTYPE_COMM_IF_INPUT, {ITEMTYPE_ASSIGN}},
        {PARTTYPE_COMM_IF_OUTPUT, {ITEMTYPE_ASSIGN}},
        {PARTTYPE_METHOD, {ITEMTYPE_WRITE_REGISTER, ITEMTYPE_READ_REGISTER}},
        {PARTTYPE_STRUCT, {ITEMTYPE_OFFSET}},
    };
    for (const auto& walk : walks) {
        if (!ApplyElementRule(*this, ELEMENT_RULE_DEVICE_BITS, SectionParts(*this, walk.partType), walk.itemTypes))
            RecordFailedRule(RULE_DEVICE_ADDRESSES);
    }
}

// A single walk over the METHOD parts, restricted to the five item types that
// CheckMethodDeviceAddresses has cases for. A failure is recorded under rule 31.
void CDeviceModelPlugin::CheckMethodConditions()
{
    if (!ApplyElementRule(*this, ELEMENT_RULE_METHOD_DEVICES, QordMessage::SectionParts(*this, PARTTYPE_METHOD),
                          {ITEMTYPE_INTERLOCK, ITEMTYPE_REQ_FLAG, ITEMTYPE_END_CONDITION, ITEMTYPE_ERR_CONDITION,
                           ITEMTYPE_ERR_REGISTER}))
        RecordFailedRule(RULE_METHOD_CONDITIONS);
}

namespace QordMessage {

// Works on the section the plug-in is currently set to. With none set the result is empty, and a
// rule that loops over it finds nothing to judge.
CMSF_Profile_PartArray SectionParts(const CDeviceModelPlugin& plugin, quint32 partType)
{
    CMSF_Profile_PartArray parts;
    if (plugin.m_pSection)
        ChangeableNode(plugin.m_pSection)->Get(partType, parts);
    return parts;
}

// Joins the members of the parts into one list, in the order of the parts. Null parts and null
// members are dropped, so callers can dereference the entries.
CMSF_Profile_ElemArray MembersOf(const CMSF_Profile_PartArray& parts)
{
    CMSF_Profile_ElemArray members;
    for (CMSF_Profile_PartInfo* pPart : parts) {
        if (!pPart)
            continue;
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        std::copy_if(elems.cbegin(), elems.cend(), std::back_inserter(members),
                     [](const CMSF_Profile_ElemInfo* pElem) { return pElem != nullptr; });
    }
    return members;
}

// An absent member or item gives false even when text is empty, so this cannot be used to ask
// whether a column is blank.
bool OwnItemIs(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, const QString& text)
{
    const CMSF_Profile_ItemInfo* pItem = pElem ? FindColumnItem(pElem, itemType) : nullptr;
    return pItem && pItem->GetValueText() == text;
}

// Needs a non-null entry whose sequence target exists, as neither is tested here.
CMSF_Profile_ElemInfo* RelatedMessageOf(CMSF_Profile_ItemInfo* pEntry)
{
    // The target item is owned here and destroyed on return; the member is fetched from it before
    // that.
    const std::unique_ptr<CMSF_Profile_ItemInfo> pTarget(pEntry->GetSequenceTarget().second);
    return pTarget->GetRefElem();
}

// Gives null for a null entry and for any value that is not a member reference, so callers must
// test the result.
CMSF_Profile_ElemInfo* EntryMember(CMSF_Profile_ItemInfo* pEntry)
{
    return pEntry && pEntry->GetValueKind() == VALUEKIND_ELEM_REF ? pEntry->GetRefElem() : nullptr;
}

// The extra inserts come after the standard ones from ElemInserts, so the message text has to
// number its placeholders in that order.
void ReportElem(CDeviceModelPlugin& plugin, unsigned id, const CMSF_Profile_ElemInfo* pElem, quint32 itemType,
                const QVariantList& extra)
{
    const QVariantList inserts = ElemInserts(pElem, itemType) + extra;
    AddElemMessage(pElem, plugin.m_arrErrMessage, FormatCheckMessage(id, inserts), DEVICE_MODEL_MESSAGE_FLAG,
                   SEVERITY_ERROR, itemType);
}

// Needs an item with a parent member, from which the inserts are built.
void ReportItem(CDeviceModelPlugin& plugin, unsigned id, const CMSF_Profile_ItemInfo* pItem)
{
    AddItemMessage(pItem, plugin.m_arrErrMessage,
                   FormatCheckMessage(id, ElemInserts(pItem->m_pParentElem, pItem->m_dwItemType)),
                   DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR);
}

// Reports each shown item that has text and whose type is not in allowed, and goes on after a
// finding so that one call covers the whole member.
bool CheckAllowedItems(CDeviceModelPlugin& plugin, unsigned id, const CMSF_Profile_ElemInfo* pElem,
                       std::initializer_list<quint32> allowed)
{
    bool bResult = true;
    // Items no column shows are kept, not judged.
    const CMSF_Profile_ItemArray items = ShownItems(*pElem);
    for (const CMSF_Profile_ItemInfo* pItem : std::as_const(items)) {
        if (!pItem || std::find(allowed.begin(), allowed.end(), pItem->m_dwItemType) != allowed.end())
            continue;
        // An empty item in a column that is not allowed does no harm and passes.
        if (pItem->GetValueText().isEmpty())
            continue;
        ReportItem(plugin, id, pItem);
        bResult = false;
    }
    return bResult;
}

}  // namespace QordMessage

/*
 * Contains the bodies of the shared rules and the lookups they rest on. A rule receives an item,
 * usually from WalkElementRule, examines its text or the values it evaluates to, appends an error
 * to the caller's list for what it finds and returns false. The walker goes on after a failure, so
 * one pass collects the errors of all members. Its member flag connects the calls made for one
 * member, which makes the order of the item types significant. FindMemberItem can throw, and that
 * ends the whole check instead of adding a message.
 */
#include "plugins/device_model/common/MemberRules.h"

#include "model/KeptContent.h"
#include "model/MemberColumns.h"
#include "model/ReferenceResolution.h"
#include "platform/CheckedIndex.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/common/RuleToolkit.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// Each plug-in that links this code needs these ids in its own string table, with texts that take
// the inserts in the order the rules append them.
enum : unsigned {
    IDS_ERR_ERROR_LOG_DATE_REFERENCE = 10002,
    IDS_ERR_ASSIGN_DEVICE_BITS = 10003,
    IDS_ERR_MESSAGE_TYPE_VALUE = 10026,
    IDS_ERR_RESPONSE_TYPE_MISSING = 10027,
    IDS_ERR_DEVICE_ADDRESS_FORMAT = 10030,
};

const QLatin1String kErrorLogPrefix("QORDGetErrorLogMessage");
// Matched against the whole value, so the wildcard inside a longer text does not count.
const QLatin1String kAnyArgumentValue("<$(ARGUMENT.*.VALUE)>");

// The date fields of one error-history entry, in their order.
constexpr const char* kErrorDateMembers[] = {
    "ErrorYear", "ErrorMonth", "ErrorDay", "ErrorHour", "ErrorMinute", "ErrorSecond",
};
constexpr int ERROR_DATE_COUNT = int(std::size(kErrorDateMembers));

// The od names exist only in this request list. The response and error lists have no such entries,
// so an od name there is an error.
constexpr const char* kRequestTypes[] = {
    "rdReqST_Binary", "rdReqST_ASCII", "wrReqST_Binary", "wrReqST_ASCII", "odReqST_Binary", "odReqST_ASCII",
    "rdReqMT_Binary", "rdReqMT_ASCII", "wrReqMT_Binary", "wrReqMT_ASCII", "odReqMT_Binary", "odReqMT_ASCII",
};
constexpr const char* kResponseTypes[] = {
    "rdResST_Binary", "rdResST_ASCII", "wrResST_Binary", "wrResST_ASCII",
    "rdResMT_Binary", "rdResMT_ASCII", "wrResMT_Binary", "wrResMT_ASCII",
};
constexpr const char* kErrorTypes[] = {
    "rdErrST_Binary", "rdErrST_ASCII", "wrErrST_Binary", "wrErrST_ASCII",
    "rdErrMT_Binary", "rdErrMT_ASCII", "wrErrMT_Binary", "wrErrMT_ASCII",
};

// Exact, case-sensitive match; N is deduced from the array, so a list can grow without a separate
// count.
template <size_t N>
bool IsOneOf(const QString& text, const char* const (&names)[N])
{
    for (const char* name : names) {
        if (text == QLatin1String(name))
            return true;
    }
    return false;
}

// Temporary items of the profile library's splitters, freed on every way out.
struct CMemberTempItems {
    // Owned by this struct. Put only items made by a splitter here, not pointers borrowed from a
    // member, because the destructor deletes them.
    CMSF_Profile_ItemArray items;
    CMemberTempItems() = default;
    CMemberTempItems(const CMemberTempItems&) = delete;
    CMemberTempItems& operator=(const CMemberTempItems&) = delete;
    ~CMemberTempItems() { DeleteItemInfoArray(items); }
};

// Size in bits of a data-type text as the device-bit rule reads it; a text
// the table does not know leaves the size as it was.
bool DeviceBitSize(const QString& dataType, quint64& size)
{
    struct ST_NUMBERED_TYPE {
        const char* prefix;
        qsizetype length;
    };
    // Each length must equal that of its prefix, as the digits are read from there: "UINT16" gives
    // 16. The order is free, because "UINT16" does not start with "INT".
    static const ST_NUMBERED_TYPE numbered[] = {{"INT", 3}, {"UINT", 4}, {"BCD", 3}, {"BIT_STRING", 10}};
    for (const ST_NUMBERED_TYPE& type : numbered) {
        if (dataType.startsWith(QLatin1String(type.prefix))) {
            size = StrToUL32(dataType.mid(type.length), 0);
            return true;
        }
    }
    static const struct {
        const char* name;
        quint64 bits;
    } fixed[] = {{"BOOL", 1}, {"BYTE", 8}, {"WORD", 16}, {"DWORD", 32}, {"REAL", 32}, {"LREAL", 64}};
    for (const auto& type : fixed) {
        // Compares the whole text, so "DWORD" is not taken for "WORD" and a name with a suffix
        // stays unknown.
        if (dataType == QLatin1String(type.name)) {
            size = type.bits;
            return true;
        }
    }
    return false;
}

quint64 LastHexDigit(const QString& text)
{
    // One digit is enough for a bit position within a 16-bit word, 0 to F: "RWr4.A" gives 10.
    return text.isEmpty() ? 0 : StrToUL32(text.right(1), 16);
}

// The member a sequence value ("SEQ x") runs; null when it names none.
CMSF_Profile_ElemInfo* SequenceTargetMember(const CMSF_Profile_ItemInfo* pSequence)
{
    // The target item is owned and freed here; only the member it refers to leaves the function.
    const std::unique_ptr<CMSF_Profile_ItemInfo> pTarget(pSequence->GetSequenceTarget().second);
    return pTarget->GetRefElem();
}

// The response the message's RESPONSE_DATA cell shows: a related member of
// a part without that column sends none that a save keeps.
bool HasCrc32Response(const CMSF_Profile_ElemInfo* pElem)
{
    // Accepts null, so callers can pass the result of an unresolved reference directly.
    return pElem && HasCrc32Word(GetColumnItem(*pElem, ITEMTYPE_RESPONSE_DATA));
}

}  // namespace

QVariantList ElemInserts(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    // Each step up to the parents tolerates null: a missing part or section gives an empty label,
    // and a missing member counts as row 1. The result has four inserts, and rules append their
    // own after these.
    const CMSF_Profile_PartInfo* pPart = pElem ? pElem->m_pParentPart : nullptr;
    const CMSF_Profile_SectionInfo* pSection = pPart ? pPart->m_pParentSection : nullptr;
    return {pSection ? pSection->m_strLabel : QString(), pPart ? pPart->m_strLabel : QString(),
            pElem ? qint64(pElem->m_dwRowNumber) + 1 : qint64(1), DeviceModelCheck::GetItemTypeName(itemType)};
}

ST_LEFT_OUT_MEMBER FindLeftOutMember(const CProfileFileContent* pContent, const CMSF_Profile_PartInfo* pPart,
                                     const QString& label)
{
    const CMSF_Profile_ElemInfo* pMember = pContent ? pContent->LeftOutMember(pPart, label) : nullptr;
    if (!pMember || !pMember->m_pParentPart)
        return {};
    // The project keeps no row in its members; the row is the place in its part.
    const CConstNodeList<CMSF_Profile_ElemInfo> elems = pMember->m_pParentPart->Elems();
    // The distance from the start of the part is the row, counted from 0. A member not found among
    // its part's members is treated as not left out.
    const auto found = std::find(elems.begin(), elems.end(), pMember);
    return found == elems.end() ? ST_LEFT_OUT_MEMBER{} : ST_LEFT_OUT_MEMBER{pMember, quint32(found - elems.begin())};
}

void AddRequiredMemberError(const CProfileFileContent* pContent, CErrMessageArray& messages,
                            const CMSF_Profile_PartInfo* pPart, const QString& label, const QString& missingText,
                            const QString& noDataText, quint32 noDataItemType)
{
    // Tells a member that the project holds without DATA text from one it does not have at all;
    // only the first has a row to attach the message to.
    if (const ST_LEFT_OUT_MEMBER leftOut = FindLeftOutMember(pContent, pPart, label))
        AddRowMessage(pPart, leftOut.nRow, messages, noDataText, DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR,
                      noDataItemType);
    else
        AddPartMessage(pPart, messages, missingText, DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR);
}

CMSF_Profile_ItemArray ShownItems(const CMSF_Profile_ElemInfo& elem)
{
    // The array borrows the member's own items, so the caller must not delete them.
    CMSF_Profile_ItemArray items;
    for (CMSF_Profile_ItemInfo* pItem : ChangeableNodesOf(elem.m_arrItems)) {
        if (pItem && IsColumnItem(elem, *pItem))
            items.append(pItem);
    }
    return items;
}

const CMSF_Profile_ItemInfo* FindMemberItem(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    if (!pElem)
        return nullptr;
    // The member's own item wins; its REF is consulted only when that is absent.
    if (const CMSF_Profile_ItemInfo* pOwn = FindColumnItem(pElem, itemType))
        return pOwn;
    // The profile library quietly finds nothing behind such a list; the
    // rules treat it as a profile they cannot read.
    const CMSF_Profile_ItemInfo* pRef = GetColumnItem(*pElem, ITEMTYPE_REF);
    if (pRef && pRef->GetValueKind() == VALUEKIND_LIST) {
        // The split serves only to see whether the list has entries; the lookup itself is done
        // below on the member.
        CMemberTempItems entries;
        pRef->SplitListValue(entries.items);
        if (entries.items.isEmpty())
            throw CInvalidArgException();
    }
    return FindColumnItem(pElem, itemType, 1);
}

CMSF_Profile_ElemInfo* GetContextMember(CMSF_Profile_ElemInfo* pElem)
{
    CMSF_Profile_ElemArray targets;
    GetTargetElements(pElem, targets);
    return targets.isEmpty() ? pElem : targets.first();
}

bool WalkElementRule(const CMSF_Profile_PartArray& parts, const QList<quint32>& itemTypes, bool& bMemberReported,
                     const CElementRule& rule)
{
    bool bResult = true;
    for (CMSF_Profile_PartInfo* pPart : parts) {
        if (!pPart)
            continue;
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
            if (!pElem)
                continue;
            // Cleared per member and not per item type, so a rule can remember across the items of
            // one member what it has already seen.
            bMemberReported = false;
            for (quint32 itemType : itemTypes) {
                // The order of itemTypes is the order of the calls. CheckResponseTypePresence
                // depends on it.
                CMSF_Profile_ItemInfo* pItem = GetColumnItem(*pElem, itemType);
                // A failed call lowers the result but does not stop the walk, so later items and
                // members are still checked.
                if (pItem && !rule(pElem, pItem))
                    bResult = false;
            }
        }
    }
    return bResult;
}

bool IsErrorLogLabel(const QString& label)
{
    if (!label.startsWith(kErrorLogPrefix))
        return false;
    // The entry number: the digits after the prefix, up to the first other character.
    quint64 number = 0;
    for (QChar c : QStringView(label).mid(kErrorLogPrefix.size())) {
        if (c < u'0' || c > u'9')
            break;
        // The cap keeps a long run of digits from overflowing and still leaves it out of range:
        // "100" stays 100, "12345" ends at 1000, and both are rejected. Without digits the number
        // stays 0 and is rejected too, while "07" counts as 7.
        number = qMin<quint64>(number * 10 + quint64(c.unicode() - u'0'), 1000);
    }
    return number >= 1 && number <= 99;
}

bool CheckErrorLogDateReferences(CErrMessageArray& messages, CMSF_Profile_ItemInfo* pItem)
{
    if (pItem->GetValueText() == kAnyArgumentValue)
        return true;
    // Stays empty for a value that is not a macro. Such a value skips the search below and is
    // reported with an empty field name.
    QString missing;
    if (pItem->GetValueKind() == VALUEKIND_MACRO) {
        bool present[ERROR_DATE_COUNT] = {};
        CMemberTempItems pieces;
        pItem->ExpandMacroValue(pieces.items);
        for (const CMSF_Profile_ItemInfo* pPiece : std::as_const(pieces.items)) {
            const QString text = pPiece->GetValueText();
            for (int i = 0; i < ERROR_DATE_COUNT; ++i) {
                // A piece must be exactly one field reference, such as $(ARGUMENT.ErrorDay.VALUE).
                // Other pieces are ignored, and neither the order nor the repetition of fields
                // matters.
                if (text == QStringLiteral("$(ARGUMENT.%1.VALUE)").arg(QLatin1String(kErrorDateMembers[i])))
                    present[i] = true;
            }
        }
        // The referenced fields must be one run: report the first gap.
        int first = 0;
        // The run may start at any field, so absent leading fields are no gap. If no field is
        // referenced, first reaches ERROR_DATE_COUNT, the loop below does not run and the value
        // passes.
        while (first < ERROR_DATE_COUNT && !present[first])
            ++first;
        for (int i = first + 1; i < ERROR_DATE_COUNT && missing.isEmpty(); ++i) {
            if (present[i])
                continue;
            // An absent field is a gap only if a later one is present. With year, month and hour
            // referenced, i stops at 2, finds the hour at 3 and reports ErrorDay. With only year
            // and month, nothing follows and the value passes.
            for (int j = i + 1; j < ERROR_DATE_COUNT; ++j) {
                if (present[j]) {
                    missing = QLatin1String(kErrorDateMembers[i]);
                    break;
                }
            }
            if (missing.isEmpty())
                break;  // only trailing fields are missing
        }
        if (missing.isEmpty())
            return true;
    }
    QVariantList inserts = ElemInserts(pItem->m_pParentElem, pItem->m_dwItemType);
    inserts.append(missing);
    AddItemMessage(pItem, messages, FormatCheckMessage(IDS_ERR_ERROR_LOG_DATE_REFERENCE, inserts),
                   DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR);
    return false;
}

bool CheckAssignDeviceBits(CErrMessageArray& messages, CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem)
{
    // The expressions are evaluated in the context of the TARGET member, but the data-type item is
    // looked up from pElem itself.
    CMSF_Profile_ElemInfo* pContext = GetContextMember(pElem);
    QStringList addresses;
    EvaluateExpression(pContext, pItem, addresses);

    CMSF_Profile_ItemInfo* pDataType = nullptr;
    // The write and read registers have data-type columns of their own. ASSIGN and OFFSET use
    // DATATYPE, which may also come through the member's REF, and that lookup can throw.
    if (pItem->m_dwItemType == ITEMTYPE_WRITE_REGISTER)
        pDataType = pElem->FindItem(ITEMTYPE_WRITE_DATATYPE, 0);
    else if (pItem->m_dwItemType == ITEMTYPE_READ_REGISTER)
        pDataType = pElem->FindItem(ITEMTYPE_READ_DATATYPE, 0);
    else
        pDataType = FindMemberItem(pElem, ITEMTYPE_DATATYPE);
    // Without a data type the rule ends here, before the address format is looked at.
    if (!pDataType)
        return true;
    QStringList dataTypes;
    EvaluateExpression(pContext, pDataType, dataTypes);
    // Addresses and types are paired by position; without pairs there is
    // nothing to compare.
    if (dataTypes.size() != addresses.size())
        return true;

    bool bResult = true;
    // Positions whose address or type says nothing new keep the last ones.
    quint64 bitOffset = 0;
    // Until a known type is met the size is 0, which fits at any bit of a word, so an unknown
    // first type raises no error.
    quint64 size = 0;
    for (qsizetype k = 0; k < addresses.size(); ++k) {
        const QString& address = addresses[k];
        // A malformed address is reported with the item's whole value text and then skipped, so it
        // changes neither the offset nor the size kept for later positions.
        if (!IsValidDeviceAddress(address, pItem->m_dwItemType)) {
            QVariantList inserts = ElemInserts(pElem, pItem->m_dwItemType);
            inserts.append(pItem->GetValueText());
            AddItemMessage(pItem, messages, FormatCheckMessage(IDS_ERR_DEVICE_ADDRESS_FORMAT, inserts),
                           DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR);
            bResult = false;
            continue;
        }
        // RX and RY addresses count as starting at bit 0, whatever their number is.
        if (address.startsWith(QLatin1String("RX")) || address.startsWith(QLatin1String("RY"))) {
            bitOffset = 0;
        } else if (address.startsWith(QLatin1String("RWr")) || address.startsWith(QLatin1String("RWw"))) {
            // The bit follows a point: "RWw10.C" starts at bit 12, while "RWw10" names the whole
            // word and starts at bit 0.
            bitOffset = address.mid(3).contains(u'.') ? LastHexDigit(address) : 0;
        } else if (pItem->m_dwItemType == ITEMTYPE_OFFSET) {
            bitOffset = address.contains(u'.') ? LastHexDigit(address) : 0;
        }
        // The result is not needed: for an unknown type, size keeps the value of the position
        // before.
        DeviceBitSize(dataTypes[k], size);
        // Up to 16 bits must end within the word: 8 bits at bit 8 fit (8 + 8 = 16), at bit 9 they
        // do not (17). Above 16 bits, 32 at bit 0 fit, but 24 do not (24 % 16 = 8), and neither do
        // 32 at bit 1.
        const bool bFits = (size <= 16 && bitOffset + size <= 16) || (size > 16 && bitOffset == 0 && size % 16 == 0);
        if (!bFits) {
            QVariantList inserts = ElemInserts(pElem, pItem->m_dwItemType);
            inserts.append(address);
            AddItemMessage(pItem, messages, FormatCheckMessage(IDS_ERR_ASSIGN_DEVICE_BITS, inserts),
                           DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR);
            bResult = false;
        }
    }
    return bResult;
}

bool CheckMessageTypeValues(CErrMessageArray& messages, CMSF_Profile_ItemInfo* pItem)
{
    bool bValid = true;
    switch (pItem->m_dwItemType) {
    case ITEMTYPE_REQUEST_TYPE:
        bValid = IsOneOf(pItem->GetValueText(), kRequestTypes);
        break;
    case ITEMTYPE_RESPONSE_TYPE:
        bValid = IsOneOf(pItem->GetValueText(), kResponseTypes);
        break;
    case ITEMTYPE_ERR_TYPE:
        bValid = IsOneOf(pItem->GetValueText(), kErrorTypes);
        break;
    // Items of other types have no name list and pass, so the rule may be walked over a wider set
    // of types.
    default:
        break;
    }
    if (bValid)
        return true;
    QVariantList inserts = ElemInserts(pItem->m_pParentElem, pItem->m_dwItemType);
    // ElemInserts already ends with this name; the message takes it as its fifth insert as well.
    inserts.append(DeviceModelCheck::GetItemTypeName(pItem->m_dwItemType));
    AddItemMessage(pItem, messages, FormatCheckMessage(IDS_ERR_MESSAGE_TYPE_VALUE, inserts),
                   DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR);
    return false;
}

bool CheckResponseTypePresence(CErrMessageArray& messages, bool& bMemberReported, CMSF_Profile_ItemInfo* pItem)
{
    if (pItem->m_dwItemType == ITEMTYPE_RESPONSE_TYPE) {
        // In this rule the flag means that the member has a RESPONSE_TYPE, not that something was
        // reported. The walker's type list must therefore name RESPONSE_TYPE before the two types
        // tested below.
        bMemberReported = true;
        return true;
    }
    if ((pItem->m_dwItemType != ITEMTYPE_RESPONSE_DATA && pItem->m_dwItemType != ITEMTYPE_RESPONSE_DATATYPE)
        || bMemberReported)
        return true;
    // The flag is left unset here, so a member with both RESPONSE_DATA and RESPONSE_DATATYPE but
    // no RESPONSE_TYPE gets one message for each.
    AddItemMessage(pItem, messages,
                   FormatCheckMessage(IDS_ERR_RESPONSE_TYPE_MISSING,
                                      ElemInserts(pItem->m_pParentElem, pItem->m_dwItemType)),
                   DEVICE_MODEL_MESSAGE_FLAG, SEVERITY_ERROR);
    return false;
}

bool HasCrc32InRelatedMessage(const CMSF_Profile_ItemInfo* pItem)
{
    if (!pItem)
        return false;
    // A single message, one step of a sequence, or the steps of a macro.
    switch (pItem->GetValueKind()) {
    case VALUEKIND_ELEM_REF:
        return HasCrc32Response(pItem->GetRefElem());
    case VALUEKIND_SEQUENCE:
        // A sequence value holds its message one level deeper than a plain reference, so its
        // target has to be taken out first.
        return HasCrc32Response(SequenceTargetMember(pItem));
    case VALUEKIND_MACRO: {
        CMemberTempItems pieces;
        pItem->ExpandMacroValue(pieces.items);
        for (CMSF_Profile_ItemInfo* pPiece : std::as_const(pieces.items)) {
            // One step with the word is enough. The early return still frees the pieces through
            // the destructor of CMemberTempItems.
            if (HasCrc32Response(SequenceTargetMember(pPiece)))
                return true;
        }
        return false;
    }
    // The other value kinds are not followed to a message, so the answer for them is no.
    default:
        return false;
    }
}

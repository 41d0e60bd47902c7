#include "plugins/profile_format/check/SequenceRules.h"

#include "model/DataTypeCheck.h"
#include "model/NodeParents.h"
#include "model/ProfileModel.h"
#include "model/ValueExpression.h"
#include "platform/StringTable.h"
#include "plugin_api/PluginRecords.h"
#include "plugins/profile_format/check/ItemRuleSupport.h"
#include "plugins/profile_format/check/MethodMessageRules.h"
#include "plugins/profile_format/check/ReferenceRules.h"

#include <QSet>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

using namespace MetMesCheck;
using ItemRule::CTempItems;
using ItemRule::FirstText;
using ItemRule::HasParentTarget;

namespace {

enum : qint32 {
    MSG_DATA_COUNT = 40052,
    MSG_DATA_AGAINST_TYPE = 40054,
    MSG_SEQUENCE = 40060,
    MSG_NOT_PARENT_TARGET = 40061,
    MSG_NO_ASTERISK = 40067,
    MSG_ASTERISK_WHOLE_PART = 40068,
    MSG_ASTERISK_IN_DOLLAR = 40069,
    MSG_TARGET_ONLY_REFERENCE = 40070,
    MSG_TARGET_COMMAND_LIST = 40072,
    MSG_SEQ_TARGET_ITEM = 40073,
    MSG_SEQ_TARGET_PRE_POST = 40074,
    MSG_SEQ_WITHOUT_SEQ_TARGET = 40075,
    MSG_ALL_ELEMENTS_ACCESS = 40088,
};

enum : unsigned {
    IDS_DIRECTION_READ = 8088,
    IDS_DIRECTION_WRITE = 8089,
    IDS_TWO_QUOTED = 41017,
};

constexpr qsizetype MAX_SEQUENCE_ENTRIES = KVD_SEQUENCE_LIMIT;
constexpr int MAX_NESTING = 8;

// An element named by a PRE or POST entry, checked against the element
// naming it: {first item, count partner, data-type partner (0: none)}.
struct ST_REFERRER_ROW {
    quint32 dwItem;
    quint32 dwCountPartner;
    quint32 dwDataTypePartner;
};

constexpr ST_REFERRER_ROW kReferrerRows[] = {
    {ITEMTYPE_WRITE_DATA, ITEMTYPE_WRITE_REGISTER, ITEMTYPE_WRITE_DATATYPE},
    {ITEMTYPE_WRITE_DATATYPE, ITEMTYPE_WRITE_REGISTER, 0},
    {ITEMTYPE_READ_DATA, ITEMTYPE_READ_REGISTER, ITEMTYPE_READ_DATATYPE},
    {ITEMTYPE_READ_DATATYPE, ITEMTYPE_READ_REGISTER, 0},
    {ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE, ITEMTYPE_REQUEST_DATATYPE},
    {ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RESPONSE_DATATYPE, ITEMTYPE_RESPONSE_DATATYPE},
};

// Which items of which parts a "*" rule looks at; every item of the group
// in parts other than METHOD and MESSAGE unless bOnlyMethodMessage.
struct ST_ASTERISK_SCOPE {
    std::initializer_list<quint32> methodItems;
    std::initializer_list<quint32> messageItems;
    bool bOnlyMethodMessage;
};

const ST_ASTERISK_SCOPE kScope67 = {
    {ITEMTYPE_METHOD_TYPE, ITEMTYPE_RELATED_METHOD, ITEMTYPE_ERR_CODE_RANGE},
    {ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_REQUEST_TYPE, ITEMTYPE_RESPONSE_TYPE, ITEMTYPE_ERR_TYPE},
    false,
};
const ST_ASTERISK_SCOPE kScope68 = {
    {ITEMTYPE_TARGET, ITEMTYPE_WRITE_REGISTER, ITEMTYPE_WRITE_DATA, ITEMTYPE_WRITE_DATATYPE, ITEMTYPE_READ_REGISTER,
     ITEMTYPE_READ_DATA, ITEMTYPE_READ_DATATYPE},
    {ITEMTYPE_TARGET, ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE, ITEMTYPE_RESPONSE_DATA,
     ITEMTYPE_RESPONSE_DATATYPE},
    true,
};
const ST_ASTERISK_SCOPE kScope69 = {
    {ITEMTYPE_WRITE_REGISTER, ITEMTYPE_WRITE_DATA, ITEMTYPE_WRITE_DATATYPE, ITEMTYPE_READ_REGISTER, ITEMTYPE_READ_DATA,
     ITEMTYPE_READ_DATATYPE},
    {ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE, ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RESPONSE_DATATYPE},
    false,
};
const ST_ASTERISK_SCOPE kScope70 = {{ITEMTYPE_WRITE_DATA}, {ITEMTYPE_REQUEST_DATA}, false};

// Items that hold only "-" beside a "SEQ_TARGET" TARGET.
constexpr quint32 kSeqTargetDashItems[] = {
    ITEMTYPE_WRITE_REGISTER, ITEMTYPE_WRITE_DATA, ITEMTYPE_WRITE_DATATYPE, ITEMTYPE_READ_REGISTER,
    ITEMTYPE_READ_DATA, ITEMTYPE_READ_DATATYPE, ITEMTYPE_INTERLOCK, ITEMTYPE_REQ_FLAG,
    ITEMTYPE_END_CONDITION, ITEMTYPE_ERR_CONDITION, ITEMTYPE_ERR_REGISTER, ITEMTYPE_REQUEST_DATA,
    ITEMTYPE_REQUEST_DATATYPE, ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RESPONSE_DATATYPE, ITEMTYPE_ERR_CODE_RANGE,
    ITEMTYPE_REQUEST_TYPE, ITEMTYPE_RESPONSE_TYPE, ITEMTYPE_ERR_TYPE,
};

template <class TRange, class TValue>
bool Contains(const TRange& range, const TValue& value)
{
    return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

const CMSF_Profile_PartInfo* OwnPart(const CMSF_Profile_ItemInfo* pItem)
{
    return pItem->m_pParentElem ? pItem->m_pParentElem->m_pParentPart : nullptr;
}

bool InScope(const ST_ASTERISK_SCOPE& scope, const CMSF_Profile_ItemInfo* pItem)
{
    const CMSF_Profile_PartInfo* pPart = OwnPart(pItem);
    const quint32 partType = pPart ? pPart->m_dwPartType : PARTTYPE_UNKNOW_PART;
    if (partType == PARTTYPE_METHOD)
        return Contains(scope.methodItems, pItem->m_dwItemType);
    if (partType == PARTTYPE_MESSAGE)
        return Contains(scope.messageItems, pItem->m_dwItemType);
    return !scope.bOnlyMethodMessage;
}

// The texts a "*" rule looks at: a macro's pieces, a list's values, or the
// value text.
QStringList ExaminedTexts(CMSF_Profile_ItemInfo* pItem, bool bListValues)
{
    QStringList texts;
    const quint32 kind = pItem->GetValueKind();
    CTempItems values;
    if (kind == VALUEKIND_MACRO) {
        pItem->ExpandMacroValue(values.m_arrItems);
    } else if (bListValues && kind == VALUEKIND_LIST) {
        ResolveSingleReference(pItem, values.m_arrItems);
        if (values.m_arrItems.size() == 1)
            return {pItem->GetValueText()};
    } else {
        return {pItem->GetValueText()};
    }
    for (const CMSF_Profile_ItemInfo* pValue : std::as_const(values.m_arrItems))
        texts.append(FirstText(pValue));
    return texts;
}

// The element a sequence entry names; null when its target is no
// element reference or names nothing.
CMSF_Profile_ElemInfo* EntryTargetElem(CMSF_Profile_ItemInfo* pEntry)
{
    auto [code, pRaw] = pEntry->GetSequenceTarget();
    std::unique_ptr<CMSF_Profile_ItemInfo> pTarget(pRaw);
    if (!pTarget || pTarget->GetValueKind() != VALUEKIND_ELEM_REF)
        return nullptr;
    return pTarget->GetRefElem();
}

quint32 EntryCode(const CMSF_Profile_ItemInfo* pEntry)
{
    return ParseSequenceValue(pEntry->GetDataAt(0)).first;
}

// Data and read items of a sequence's elements: WRITE_DATA and READ_DATA
// for methods, REQUEST_DATA and RESPONSE_DATA for messages.
quint32 DataItemType(quint32 relatedType)
{
    return relatedType == ITEMTYPE_RELATED_METHOD ? ITEMTYPE_WRITE_DATA : ITEMTYPE_REQUEST_DATA;
}

quint32 ReadItemType(quint32 relatedType)
{
    return relatedType == ITEMTYPE_RELATED_METHOD ? ITEMTYPE_READ_DATA : ITEMTYPE_RESPONSE_DATA;
}

bool RefersToValue(CMSF_Profile_ItemInfo* pItem)
{
    return HasValueOfKind(pItem, {VALUEKIND_VALUE_ELEM, VALUEKIND_VALUE_TEMPLATE});
}

// A TARGET list of an element a SEQ entry names may not be combined with
// values relative to an element's target.
bool HasTargetRelativeValue(CMSF_Profile_ItemInfo* pItem)
{
    auto isRelative = [](CMSF_Profile_ItemInfo* pValue) {
        const quint32 kind = pValue->GetValueKind();
        return kind == VALUEKIND_VALUE_ELEM || kind == VALUEKIND_ITEM_BY_KEYWORD;
    };
    if (isRelative(pItem))
        return true;
    CTempItems values;
    switch (pItem->GetValueKind()) {
    case VALUEKIND_LIST:
        ResolveSingleReference(pItem, values.m_arrItems);
        break;
    case VALUEKIND_MACRO:
        pItem->ExpandMacroValue(values.m_arrItems);
        break;
    case VALUEKIND_CONDITION_EXPR:
        pItem->SplitWaitCondition(values.m_arrItems);
        break;
    default:
        return false;
    }
    return std::any_of(values.m_arrItems.cbegin(), values.m_arrItems.cend(), isRelative);
}

// The value texts an item stands for; target-relative values are read in
// pTarget when one is given and stand for nothing otherwise.
void CollectValueTexts(CMSF_Profile_ItemInfo* pItem, CMSF_Profile_ElemInfo* pTarget, QStringList& texts,
                       int depth = 0)
{
    if (!pItem || depth > MAX_NESTING)
        return;
    CTempItems values;
    CMSF_Profile_ItemArray found;  // the profile's own items
    switch (pItem->GetValueKind()) {
    case VALUEKIND_PLAIN:
        texts.append(pItem->GetValueText());
        return;
    case VALUEKIND_LIST:
        ResolveSingleReference(pItem, values.m_arrItems);
        break;
    case VALUEKIND_MACRO:
        pItem->ExpandMacroValue(values.m_arrItems);
        break;
    case VALUEKIND_ITEM_REF:
        found.append(pItem->GetRefItem());
        break;
    case VALUEKIND_ASSIGN_TEMPLATE:
        pItem->GetReferencedItems(found);
        break;
    case VALUEKIND_ITEM_BY_KEYWORD:
        if (pTarget)
            found.append(GetItemByItemRef(pTarget, pItem));
        break;
    default:
        return;
    }
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(values.m_arrItems))
        CollectValueTexts(pValue, pTarget, texts, depth + 1);
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(found))
        CollectValueTexts(pValue, pTarget, texts, depth + 1);
}

// Lends an element another element's TARGET for as long as it lives, so
// that what the element's values say about "its" target is read against
// the other one's.
class CBorrowedTarget
{
public:
    CBorrowedTarget(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pLent) : m_pElem(pElem)
    {
        m_nIndex = pElem->IndexOfItem(ITEMTYPE_TARGET);
        if (m_nIndex < 0)
            return;
        m_pOwn = pElem->m_arrItems[m_nIndex];
        if (pLent)
            pElem->m_arrItems[m_nIndex] = pLent;
        else
            pElem->m_arrItems.removeAt(m_nIndex);
        m_bLent = pLent != nullptr;
    }
    ~CBorrowedTarget()
    {
        if (m_nIndex < 0)
            return;
        if (m_bLent)
            m_pElem->m_arrItems[m_nIndex] = m_pOwn;
        else
            m_pElem->m_arrItems.insert(m_nIndex, m_pOwn);
    }
    CBorrowedTarget(const CBorrowedTarget&) = delete;
    CBorrowedTarget& operator=(const CBorrowedTarget&) = delete;

private:
    CMSF_Profile_ElemInfo* m_pElem;
    CMSF_Profile_ItemInfo* m_pOwn = nullptr;
    int m_nIndex = -1;
    bool m_bLent = false;
};

// Whether the method or message holding a sequence is of the type
// "COMMAND", as its type column shows.
bool IsCommandSequence(const CMSF_Profile_ElemInfo& elem)
{
    const quint32 partType = elem.m_pParentPart ? elem.m_pParentPart->m_dwPartType : PARTTYPE_UNKNOW_PART;
    const quint32 typeItem = partType == PARTTYPE_MESSAGE ? ITEMTYPE_MESSAGE_TYPE : ITEMTYPE_METHOD_TYPE;
    return FirstText(GetColumnItem(elem, typeItem)) == QLatin1String("COMMAND");
}

// COMM_IF_COMMAND and COMMAND_ARGUMENT elements are both command data.
quint32 SequencePartKind(const CMSF_Profile_ElemInfo* pElem)
{
    const quint32 type = pElem->m_pParentPart ? pElem->m_pParentPart->m_dwPartType : PARTTYPE_UNKNOW_PART;
    return type == PARTTYPE_COMMAND_ARGUMENT ? quint32(PARTTYPE_COMM_IF_COMMAND) : type;
}

bool InCommIfCommandPart(const CMSF_Profile_ElemInfo* pElem)
{
    return pElem && pElem->m_pParentPart && pElem->m_pParentPart->m_dwPartType == PARTTYPE_COMM_IF_COMMAND;
}

// The format of string 41017 takes two texts for its two "%s".
QString FormatTwoQuoted(const QString& first, const QString& second)
{
    QString text = LoadResourceString(IDS_TWO_QUOTED);
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, first);
    const qsizetype next = text.indexOf(QLatin1String("%s"), at < 0 ? 0 : at + first.size());
    if (next >= 0)
        text.replace(next, 2, second);
    return text;
}

}  // namespace

// ---------------------------------------------------------------- rule 9

int CCheckRelatedItem::Check()
{
    m_nMessageId = 0;
    m_strArgument.clear();
    m_pReportElem = nullptr;

    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    const quint32 type = pItem->m_dwItemType;
    if ((type != ITEMTYPE_RELATED_METHOD && type != ITEMTYPE_RELATED_MESSAGE) || !IsMethodOrMessagePart(OwnPart(pItem)))
        return 1;

    const quint32 kind = pItem->GetValueKind();
    if (kind != VALUEKIND_MACRO)
        return kind == VALUEKIND_SEQUENCE ? CheckEntry(pItem, pItem) : 1;

    CTempItems entries;
    pItem->ExpandMacroValue(entries.m_arrItems);
    if (entries.m_arrItems.size() > MAX_SEQUENCE_ENTRIES)
        return Fail();

    quint32 code = 0;
    for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.m_arrItems)) {
        if (pEntry->GetValueKind() != VALUEKIND_SEQUENCE)
            return Fail();
        const quint32 entryCode = EntryCode(pEntry);
        if (code != 0 && entryCode != code)
            return Fail();
        code = entryCode;
    }

    // The elements the entries name; null for an entry naming none.
    std::vector<CMSF_Profile_ElemInfo*> named;
    for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.m_arrItems))
        named.push_back(EntryTargetElem(pEntry));

    // One sequence either writes, or reads, or does one exchange of both.
    // An entry names an element of the sequence's own part type (the
    // reference rules refuse any other), whose part shows the data, read
    // and sequence columns looked up here.
    int writes = 0;
    int reads = 0;
    int readWrites = 0;
    for (CMSF_Profile_ElemInfo* pNamed : named) {
        if (!pNamed)
            continue;
        const bool bWrite = RefersToValue(pNamed->FindItem(DataItemType(type), 0));
        const bool bRead = RefersToValue(pNamed->FindItem(ReadItemType(type), 0));
        if (bWrite && bRead)
            ++readWrites;
        else if (bWrite)
            ++writes;
        else if (bRead)
            ++reads;
        if ((writes && reads) || (writes && readWrites) || (reads && readWrites) || readWrites > 1)
            return Fail();
    }

    if (code == SEQUENCECODE_SEQ) {
        // The values a SEQ sequence moves all lie in parts of one kind.
        QSet<quint32> partKinds;
        for (CMSF_Profile_ElemInfo* pNamed : named) {
            if (!pNamed)
                continue;
            if (!RefersToValue(pNamed->FindItem(DataItemType(type), 0))
                && !RefersToValue(pNamed->FindItem(ReadItemType(type), 0)))
                continue;
            CMSF_Profile_ElemArray targets;
            CMSF_Profile_ElemInfo::GetTargetElems(pNamed, targets, 0);
            for (const CMSF_Profile_ElemInfo* pTarget : std::as_const(targets))
                partKinds.insert(SequencePartKind(pTarget));
        }
        if (partKinds.size() > 1)
            return Fail();
    }

    for (CMSF_Profile_ItemInfo* pEntry : std::as_const(entries.m_arrItems)) {
        if (!CheckEntry(pEntry, pItem))
            return 0;
    }

    if (code == SEQUENCECODE_SEQ) {
        // No element is the target of two SEQ steps. A command's
        // arguments may be, when the sequence belongs to a command.
        const bool bCommand = IsCommandSequence(*pItem->m_pParentElem);
        if (!bCommand) {
            QSet<const CMSF_Profile_ElemInfo*> seen;
            for (CMSF_Profile_ElemInfo* pNamed : named) {
                if (!pNamed)
                    continue;
                CMSF_Profile_ElemArray targets;
                CMSF_Profile_ElemInfo::GetTargetElems(pNamed, targets, 0);
                for (const CMSF_Profile_ElemInfo* pTarget : std::as_const(targets)) {
                    if (InCommIfCommandPart(pTarget))
                        continue;
                    if (const CMSF_Profile_ElemInfo* pBase = pTarget->GetRefTarget())
                        pTarget = pBase;
                    if (seen.contains(pTarget))
                        return Fail();
                    seen.insert(pTarget);
                }
            }
        }
    }
    return 1;
}

int CCheckRelatedItem::CheckEntry(CMSF_Profile_ItemInfo* pEntry, CMSF_Profile_ItemInfo* pRelated)
{
    auto [code, pRaw] = pEntry->GetSequenceTarget();
    std::unique_ptr<CMSF_Profile_ItemInfo> pTargetRef(pRaw);
    if (!pTargetRef || pTargetRef->GetValueKind() != VALUEKIND_ELEM_REF)
        return Fail();
    CMSF_Profile_ElemInfo* pNamed = pTargetRef->GetRefElem();
    if (!pNamed)
        return 1;
    // The named element's part shows a sequence column of this type, as
    // in Check.
    const quint32 relatedType = pRelated->m_dwItemType;

    if (code == SEQUENCECODE_SEQ) {
        CMSF_Profile_ItemInfo* pNamedTarget = OwnTarget(pNamed);
        if (pNamedTarget && pNamedTarget->GetValueKind() == VALUEKIND_LIST) {
            CMSF_Profile_ItemArray items;
            pNamed->GetItems(items);
            for (CMSF_Profile_ItemInfo* pNamedItem : std::as_const(items)) {
                if (pNamedItem && IsColumnItem(*pNamed, *pNamedItem) && HasTargetRelativeValue(pNamedItem))
                    return Fail();
            }
        }
        return pNamed->FindItem(relatedType, 0) ? Fail() : 1;
    }

    // PRE and POST name a step of their own that works on the referrer's
    // target.
    if (pNamed->FindItem(relatedType, 0))
        return Fail();
    if (!HasParentTarget(pNamed)) {
        m_nMessageId = MSG_NOT_PARENT_TARGET;
        m_strArgument = GetItemTypeName(relatedType);
        m_pReportElem = pNamed;
        return 0;
    }
    CompareWithReferrer(pNamed, pRelated);
    return 1;
}

void CCheckRelatedItem::CompareWithReferrer(CMSF_Profile_ElemInfo* pNamed, CMSF_Profile_ItemInfo* pRelated)
{
    CMSF_Profile_ElemInfo* pReferrer = pRelated->m_pParentElem;
    CBorrowedTarget borrowed(pNamed, OwnTarget(pReferrer));

    for (const ST_REFERRER_ROW& row : kReferrerRows) {
        CMSF_Profile_ItemInfo* pFirst = FindColumnItem(pNamed, row.dwItem);
        CMSF_Profile_ItemInfo* pCounted = FindColumnItem(pNamed, row.dwCountPartner);
        if (!pFirst && !pCounted)
            continue;
        if (DataCount(pFirst) != DataCount(pCounted)) {
            // The data item of a request or response is reported at its type.
            const bool bAtPartner = row.dwItem == ITEMTYPE_REQUEST_DATA || row.dwItem == ITEMTYPE_RESPONSE_DATA;
            AddElementMessageWithArgs(pNamed, bAtPartner ? row.dwCountPartner : row.dwItem, MSG_DATA_COUNT,
                                      {GetItemTypeName(bAtPartner ? row.dwItem : row.dwCountPartner)});
            continue;
        }
        if (row.dwDataTypePartner == 0 || !pFirst)
            continue;
        if (HasValueOfKind(pFirst, {VALUEKIND_VALUE_ELEM, VALUEKIND_VALUE_TEMPLATE, VALUEKIND_DATATYPE_SIZE}))
            continue;

        // A part that shows the data item shows its type's column too.
        CMSF_Profile_ItemInfo* pDataType = pNamed->FindItem(row.dwDataTypePartner, 0);
        const bool bRelative = HasValueOfKind(pFirst, {VALUEKIND_ITEM_BY_KEYWORD})
                               || HasValueOfKind(pDataType, {VALUEKIND_ITEM_BY_KEYWORD});
        auto fits = [&](CMSF_Profile_ElemInfo* pTarget) {
            QStringList values;
            QStringList types;
            CollectValueTexts(pFirst, pTarget, values);
            CollectValueTexts(pDataType, pTarget, types);
            return ValuesFitTypes(values, types);
        };
        bool bFits = true;
        if (!bRelative) {
            bFits = fits(nullptr);
        } else {
            CMSF_Profile_ElemArray targets;
            CMSF_Profile_ElemInfo::GetTargetElems(pReferrer, targets, 0);
            bFits = std::all_of(targets.cbegin(), targets.cend(), fits);
        }
        if (!bFits)
            AddElementMessageWithArgs(pNamed, row.dwItem, MSG_DATA_AGAINST_TYPE,
                                      {GetItemTypeName(row.dwDataTypePartner)});
    }
}

int CCheckRelatedItem::Fail()
{
    m_nMessageId = MSG_SEQUENCE;
    m_strArgument.clear();
    m_pReportElem = nullptr;
    return 0;
}

void CCheckRelatedItem::SetMessage()
{
    SetMessageId(m_nMessageId);
    if (!m_strArgument.isEmpty())
        AddArgument(m_strArgument);
    if (!m_pReportElem)
        return;
    // Reported where the fix belongs: the TARGET of the element named.
    _ST_KVD_CHECK_MESSAGE& message = m_pCheckItem->Message();
    const CMSF_Profile_PartInfo* pPart = m_pReportElem->m_pParentPart;
    message.strPart = pPart ? pPart->m_strLabel : QString();
    message.strSection = pPart && pPart->m_pParentSection ? pPart->m_pParentSection->m_strLabel : QString();
    message.nRow = qint32(m_pReportElem->m_dwRowNumber);
    message.nItemType = ITEMTYPE_TARGET;
}

// ---------------------------------------------------------------- rules 10 to 13

int CCheckAsteriskItem67::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (!InScope(kScope67, pItem))
        return 1;
    for (const QString& text : ExaminedTexts(pItem, true)) {
        if (text.contains(u"*.") || text.contains(u".*")) {
            SetMessageId(MSG_NO_ASTERISK);
            return 0;
        }
    }
    return 1;
}

int CCheckAsteriskItem68::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (!InScope(kScope68, pItem))
        return 1;
    const CMSF_Profile_SectionInfo* pSection = OwnPart(pItem)->m_pParentSection;
    CMSF_Profile_ConstPartArray parts;

    for (const QString& text : ExaminedTexts(pItem, true)) {
        // Without a "*" no ".*" is there, nor after the "$(" go.
        if (!text.contains(u'*') || text.startsWith(QLatin1String("<$(ARGUMENT.*.")))
            continue;
        if (parts.isEmpty())
            pSection->GetParts(parts);
        QString bare = text;
        bare.remove(QStringLiteral("$("));
        const qsizetype asterisk = bare.indexOf(u".*");
        if (asterisk < 0)
            continue;
        // Only a part the written file holds is there; the check runs on
        // the file's content, and asks the same of any profile it is given.
        // The label compares case-sensitively.
        const QString partLabel = bare.left(asterisk);
        const bool bPartOfSection = std::any_of(parts.cbegin(), parts.cend(), [&](const CMSF_Profile_PartInfo* pPart) {
            return pPart && IsInProfileFile(*pPart) && pPart->m_strLabel == partLabel;
        });
        if (!bPartOfSection) {
            SetMessageId(MSG_ASTERISK_WHOLE_PART);
            return 0;
        }
    }
    return 1;
}

int CCheckAsteriskItem69::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (!InScope(kScope69, pItem))
        return 1;
    for (const QString& text : ExaminedTexts(pItem, false)) {
        if (!text.startsWith(QLatin1String("$(")) || !text.endsWith(QLatin1Char(')')))
            continue;
        const qsizetype asterisk = text.indexOf(u".*");
        if (asterisk >= 0 && text.left(asterisk) != QLatin1String("$(ARGUMENT")) {
            SetMessageId(MSG_ASTERISK_IN_DOLLAR);
            return 0;
        }
    }
    return 1;
}

int CCheckAsteriskItem70::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (!InScope(kScope70, pItem))
        return 1;
    CTempItems values;
    CMSF_Profile_ItemArray examined{pItem};
    if (pItem->GetValueKind() == VALUEKIND_MACRO) {
        pItem->ExpandMacroValue(values.m_arrItems);
        examined = values.m_arrItems;
    }
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(examined)) {
        const QString text = pValue->GetValueText();
        if (!text.startsWith(QLatin1String("$(")) || !text.endsWith(QLatin1Char(')'))
            || pValue->GetValueKind() != VALUEKIND_ITEM_REF)
            continue;
        for (const char* keyword : {"VALUE", "WORDSIZE", "BITSIZE"}) {
            if (text.contains(QLatin1String(keyword))) {
                m_strKeyword = QString::fromLatin1(keyword);
                return 0;
            }
        }
    }
    return 1;
}

void CCheckAsteriskItem70::SetMessage()
{
    SetMessageId(MSG_TARGET_ONLY_REFERENCE);
    // Both inserts name the reference: what is refused and what it is
    // reserved for.
    AddArgument(m_strKeyword);
    AddArgument(m_strKeyword);
}

// ---------------------------------------------------------------- rule 14

int CheckTargetRef::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (pItem->m_dwItemType != ITEMTYPE_TARGET)
        return 1;
    CTempItems values;
    switch (pItem->GetValueKind()) {
    case VALUEKIND_LIST:
        pItem->SplitListValue(values.m_arrItems);
        break;
    case VALUEKIND_MACRO:
        pItem->ExpandMacroValue(values.m_arrItems);
        break;
    default:
        return 1;
    }
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(values.m_arrItems)) {
        if (pValue->GetValueKind() != VALUEKIND_ELEM_REF)
            return 1;
        if (InCommIfCommandPart(pValue->GetRefElem()))
            return 0;
    }
    return 1;
}

void CheckTargetRef::SetMessage()
{
    SetMessageId(MSG_TARGET_COMMAND_LIST);
}

// ---------------------------------------------------------------- rule 15

int CheckSeqTarget::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    const CMSF_Profile_PartInfo* pPart = OwnPart(pItem);
    if (!IsMethodOrMessagePart(pPart) || !pPart->m_pParentSection
        || pPart->m_pParentSection->m_dwSectionType != SECTIONTYPE_COMM_IF)
        return 1;

    CMSF_Profile_ItemInfo* pTarget = OwnTarget(pItem->m_pParentElem);
    const bool bTargetText = pTarget && FirstText(pTarget) == QLatin1String("SEQ_TARGET");
    const bool bSeqTarget = bTargetText && pTarget->GetValueKind() != VALUEKIND_LIST;
    const quint32 type = pItem->m_dwItemType;

    if (type == ITEMTYPE_RELATED_METHOD || type == ITEMTYPE_RELATED_MESSAGE) {
        if (!pTarget)
            return 1;
        QList<quint32> codes;
        const quint32 kind = pItem->GetValueKind();
        if (kind == VALUEKIND_MACRO) {
            CTempItems values;
            pItem->ExpandMacroValue(values.m_arrItems);
            for (CMSF_Profile_ItemInfo* pValue : std::as_const(values.m_arrItems)) {
                if (pValue->GetValueKind() == VALUEKIND_SEQUENCE)
                    codes.append(EntryCode(pValue));
            }
        } else if (kind == VALUEKIND_SEQUENCE) {
            codes.append(EntryCode(pItem));
        }
        for (quint32 code : std::as_const(codes)) {
            if (bSeqTarget && code != SEQUENCECODE_SEQ) {
                m_nMessageId = MSG_SEQ_TARGET_PRE_POST;
                return 0;
            }
            if (!bTargetText && code == SEQUENCECODE_SEQ) {
                m_nMessageId = MSG_SEQ_WITHOUT_SEQ_TARGET;
                return 0;
            }
        }
        return 1;
    }
    if (bSeqTarget && Contains(kSeqTargetDashItems, type)
        && !(pItem->GetDataCount() == 1 && pItem->GetValueText() == QLatin1String("-"))) {
        m_nMessageId = MSG_SEQ_TARGET_ITEM;
        return 0;
    }
    return 1;
}

void CheckSeqTarget::SetMessage()
{
    SetMessageId(m_nMessageId);
}

// ---------------------------------------------------------------- rule 16

int CheckAllItemAccessValue::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    const quint32 type = pItem->m_dwItemType;
    if (type != ITEMTYPE_WRITE_DATA && type != ITEMTYPE_READ_DATA && type != ITEMTYPE_REQUEST_DATA
        && type != ITEMTYPE_RESPONSE_DATA)
        return 1;
    if (!IsMethodOrMessagePart(OwnPart(pItem)) || pItem->GetValueKind() != VALUEKIND_VALUE_TEMPLATE)
        return 1;

    const bool bWrite = type == ITEMTYPE_WRITE_DATA || type == ITEMTYPE_REQUEST_DATA;
    const QLatin1String other = bWrite ? QLatin1String("W") : QLatin1String("R");
    CMSF_Profile_ElemArray elems;
    pItem->GetAllValueElements(elems);
    for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        const CMSF_Profile_ItemInfo* pAccess = FindColumnItem(pElem, ITEMTYPE_ACCESS, 1);
        if (!pAccess)
            continue;
        const QString access = FirstText(pAccess);
        if (access == QLatin1String("RW") || access == other)
            continue;
        AddElementMessageWithArgs(pElem, ITEMTYPE_ACCESS, MSG_ALL_ELEMENTS_ACCESS,
                                  {LoadResourceString(bWrite ? IDS_DIRECTION_WRITE : IDS_DIRECTION_READ),
                                   FormatTwoQuoted(QStringLiteral("RW"), other)});
    }
    return 1;
}

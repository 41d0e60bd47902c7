/*
 * Judges the items of method and message elements: type words, data counts, data-type forms,
 * values against their types, read destinations, reference places, argument access and condition
 * syntax. Each Check() takes CurrentItem(), returns 1 for item types it does not judge or that
 * pass, and 0 for a violation. Rules whose message takes no arguments set its id inside Check();
 * the others store the arguments in members, which SetMessage() reads, so it depends on a Check()
 * that has just returned 0. Macro values are expanded into pieces held by a CTempItems, and the
 * helpers below count those pieces or turn them into texts to compare.
 */
#include "plugins/profile_format/check/MethodMessageRules.h"

#include "model/DataTypeCheck.h"
#include "model/ProfileModel.h"
#include "model/RegexMatch.h"
#include "model/ValueExpression.h"
#include "platform/StringTable.h"
#include "plugins/profile_format/check/ItemRuleSupport.h"

#include <algorithm>
#include <iterator>

using ItemRule::CTempItems;
using ItemRule::FirstText;
using ItemRule::HasParentTarget;

namespace {

// One message id for each of the eight rules below, in rule order.
enum : qint32 {
    MSG_TYPE_WORD = 40049,
    MSG_DATA_COUNT = 40052,
    MSG_DATATYPE_FORM = 40053,
    MSG_DATA_AGAINST_TYPE = 40054,
    MSG_READ_DESTINATION = 40055,
    MSG_REFERENCE_PLACE = 40056,
    MSG_ARGUMENT_ACCESS = 40057,
    MSG_CONDITION_FORM = 40058,
};

// Reason texts placed inside a message as an argument: the first two serve the argument access
// rule, the last two the condition rule.
enum : unsigned {
    IDS_CANNOT_WRITE = 41008,
    IDS_CANNOT_READ = 41009,
    IDS_FORMAT_INVALID = 41010,
    IDS_WAIT_RANGE = 41011,
};

// Values nest (a macro's pieces, the items references lead to); a profile
// whose references run in a circle must not run the check out of stack.
constexpr int MAX_NESTING = 8;

// Compared exactly and with case: "Command" is not a known word.
constexpr const char* kTypeWords[] = {"PARAMETER", "COMMAND", "MONITOR", "MAINTENANCE", "AUTO_PARAMETER", "OTHER"};

// Data types a data-type item may name directly, tried in this order.
constexpr const char* kDirectDataTypes[] = {
    "BOOL",
    "BYTE|WORD|DWORD|BIT_STRING([2-9]|1[0-5])",
    "INT(8|16|32|([2-9]|1[0-5]))",
    "UINT(8|16|32|([2-9]|1[0-5]))",
    "BCD(8|16|32|4|12)",
    "REAL|LREAL",
    "(STRING|STRING_U)\\([1-9][0-9]{0,}\\)",
};

// A table row: FindPartner searches by dwItemType and hands out the row for its dwPartner, while
// FindDataTypePair accepts a match on either side.
struct ST_PARTNER {
    quint32 dwItemType;
    quint32 dwPartner;
};

// The register or data item whose count a data or data-type item follows.
constexpr ST_PARTNER kCountPartners[] = {
    {ITEMTYPE_WRITE_DATA, ITEMTYPE_WRITE_REGISTER},
    {ITEMTYPE_WRITE_DATATYPE, ITEMTYPE_WRITE_REGISTER},
    {ITEMTYPE_READ_DATA, ITEMTYPE_READ_REGISTER},
    {ITEMTYPE_READ_DATATYPE, ITEMTYPE_READ_REGISTER},
    {ITEMTYPE_REQUEST_DATATYPE, ITEMTYPE_REQUEST_DATA},
    {ITEMTYPE_RESPONSE_DATATYPE, ITEMTYPE_RESPONSE_DATA},
};

// Data item and its data-type item.
constexpr ST_PARTNER kDataTypePairs[] = {
    {ITEMTYPE_WRITE_DATA, ITEMTYPE_WRITE_DATATYPE},
    {ITEMTYPE_READ_DATA, ITEMTYPE_READ_DATATYPE},
    {ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE},
    {ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RESPONSE_DATATYPE},
};

// Items of METHOD and MESSAGE parts that may hold neither a VALUE nor a
// size reference.
constexpr quint32 kNoValueReferenceItems[] = {
    ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_TARGET, ITEMTYPE_WRITE_REGISTER, ITEMTYPE_WRITE_DATATYPE,
    ITEMTYPE_READ_REGISTER, ITEMTYPE_READ_DATATYPE, ITEMTYPE_INTERLOCK, ITEMTYPE_REQ_FLAG, ITEMTYPE_END_CONDITION,
    ITEMTYPE_ERR_CONDITION, ITEMTYPE_ERR_REGISTER, ITEMTYPE_RELATED_METHOD, ITEMTYPE_REQUEST_DATATYPE,
    ITEMTYPE_RESPONSE_DATATYPE, ITEMTYPE_RELATED_MESSAGE, ITEMTYPE_ERR_CODE_RANGE, ITEMTYPE_REQUEST_TYPE,
    ITEMTYPE_RESPONSE_TYPE, ITEMTYPE_ERR_TYPE, ITEMTYPE_COMMENT,
};

// Comparison operators of a condition term; the one-character ones last.
constexpr const char* kTermOperators[] = {"==", "!=", "<=", ">=", "<", ">"};

// Serves C arrays and initializer lists alike, since std::begin and std::end accept both.
template <class TRange, class TValue>
bool Contains(const TRange& range, const TValue& value)
{
    return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

// Null means the table has no row for the item type; the count rule takes that as "not mine" and
// passes the item.
const ST_PARTNER* FindPartner(const auto& table, quint32 itemType)
{
    for (const ST_PARTNER& row : table) {
        if (row.dwItemType == itemType)
            return &row;
    }
    return nullptr;
}

// Matches either side of a pair, so the caller must compare the item type with dwPartner to learn
// whether it holds the data or the data type.
const ST_PARTNER* FindDataTypePair(quint32 itemType)
{
    for (const ST_PARTNER& row : kDataTypePairs) {
        if (row.dwItemType == itemType || row.dwPartner == itemType)
            return &row;
    }
    return nullptr;
}

// Only tells the directions apart among the four data item types; callers must have ruled out
// other types first, because everything else counts as reading.
bool IsWriteDirection(quint32 itemType)
{
    return itemType == ITEMTYPE_WRITE_DATA || itemType == ITEMTYPE_REQUEST_DATA;
}

// The element the TARGET names, or the first one a TARGET list names.
CMSF_Profile_ElemInfo* FirstTargetElem(CMSF_Profile_ElemInfo* pElem)
{
    // The result is null without a TARGET, for a TARGET of another kind, and for a list that is
    // empty or does not start with an element reference.
    CMSF_Profile_ItemInfo* pTarget = MetMesCheck::OwnTarget(pElem);
    if (!pTarget)
        return nullptr;
    const quint32 kind = pTarget->GetValueKind();
    if (kind == VALUEKIND_ELEM_REF)
        return pTarget->GetRefElem();
    if (kind != VALUEKIND_LIST)
        return nullptr;
    CTempItems values;
    pTarget->SplitListValue(values.m_arrItems);
    if (values.m_arrItems.isEmpty() || values.m_arrItems.first()->GetValueKind() != VALUEKIND_ELEM_REF)
        return nullptr;
    // The pieces in values go away on return, so the element handed out must not depend on them.
    return values.m_arrItems.first()->GetRefElem();
}

// Counts how many single values an item stands for, following macros and references. A missing
// item counts 0, so data without its register differs from it in count; a plain value counts 1,
// and a macro of three plain pieces counts 3.
quint64 DataCountAt(CMSF_Profile_ItemInfo* pItem, int depth)
{
    if (!pItem)
        return 0;
    // Ends the descent for references that run in a circle. Counting starts at depth 0, so depths
    // 0 to 8 are resolved and anything deeper counts as a single value.
    if (depth > MAX_NESTING)
        return 1;
    switch (pItem->GetValueKind()) {
    case VALUEKIND_MACRO: {
        CTempItems values;
        pItem->ExpandMacroValue(values.m_arrItems);
        quint64 count = 0;
        // Pieces can themselves be references or macros, so each is counted by its own kind and
        // not simply as one.
        for (CMSF_Profile_ItemInfo* pValue : std::as_const(values.m_arrItems))
            count += DataCountAt(pValue, depth + 1);
        return count;
    }
    case VALUEKIND_ITEM_BY_KEYWORD: {
        // Counted as the item it stands for in the (first) target element.
        CMSF_Profile_ElemInfo* pTargetElem = FirstTargetElem(pItem->m_pParentElem);
        CMSF_Profile_ItemInfo* pFound = pTargetElem ? GetItemByItemRef(pTargetElem, pItem) : nullptr;
        // A reference that leads nowhere still counts as one value; this rule compares counts and
        // does not report the broken reference.
        return pFound ? DataCountAt(pFound, depth + 1) : 1;
    }
    case VALUEKIND_ITEM_REF: {
        CMSF_Profile_ItemInfo* pFound = pItem->GetRefItem();
        return pFound ? DataCountAt(pFound, depth + 1) : 1;
    }
    // Counts the elements the template covers, which can be 0 when there are none.
    case VALUEKIND_VALUE_TEMPLATE: {
        CMSF_Profile_ElemArray elems;
        pItem->GetAllValueElements(elems);
        return quint64(elems.size());
    }
    // Each item found adds its own count: two items, one plain and one a macro of two plain
    // pieces, make 1 + 2 = 3.
    case VALUEKIND_ASSIGN_TEMPLATE: {
        CMSF_Profile_ItemArray items;  // the profile's own items
        pItem->GetReferencedItems(items);
        quint64 count = 0;
        for (CMSF_Profile_ItemInfo* pFound : std::as_const(items))
            count += DataCountAt(pFound, depth + 1);
        return count;
    }
    default:
        return 1;
    }
}

// Looks at the item's own kind and, for a macro, at the kinds of its direct pieces. Unlike
// DataCountAt it does not follow references, so it needs no depth limit.
bool HasValueOfKindAt(CMSF_Profile_ItemInfo* pItem, std::initializer_list<quint32> kinds)
{
    const quint32 kind = pItem->GetValueKind();
    if (Contains(kinds, kind))
        return true;
    if (kind != VALUEKIND_MACRO)
        return false;
    CTempItems values;
    pItem->ExpandMacroValue(values.m_arrItems);
    return std::any_of(values.m_arrItems.cbegin(), values.m_arrItems.cend(),
                       [&](CMSF_Profile_ItemInfo* pValue) { return Contains(kinds, pValue->GetValueKind()); });
}

// The texts of an item that a data or data-type reference leads to.
void AppendReferencedTexts(const CMSF_Profile_ItemInfo* pFound, QStringList& texts)
{
    // A missing item adds no text, which leaves this list one short; ValuesFitTypes then sees the
    // difference in size unless the other list is short as well.
    if (!pFound)
        return;
    const quint32 kind = pFound->GetValueKind();
    if (kind == VALUEKIND_PLAIN) {
        texts.append(pFound->GetPlainValue());
    } else if (kind == VALUEKIND_MACRO) {
        // A macro gives one text per piece, so that values and types can be paired by position
        // later.
        CTempItems values;
        pFound->ExpandMacroValue(values.m_arrItems);
        for (const CMSF_Profile_ItemInfo* pValue : std::as_const(values.m_arrItems))
            texts.append(FirstText(pValue));
    } else {
        texts.append(pFound->GetValueText());
    }
}

// One value's texts, target-relative ones from pTarget (null: there are
// no target elements). False for a value whose texts cannot be told.
bool AppendValueTexts(CMSF_Profile_ItemInfo* pValue, const CMSF_Profile_ElemInfo* pTarget, QStringList& texts)
{
    switch (pValue->GetValueKind()) {
    case VALUEKIND_PLAIN:
        texts.append(pValue->GetValueText());
        return true;
    // The referenced item gives a single text whatever its kind, and none when it is not found.
    // Neither case returns false, so a missing item shows only through the list sizes.
    case VALUEKIND_ITEM_REF:
        if (CMSF_Profile_ItemInfo* pFound = pValue->GetRefItem())
            texts.append(pFound->GetValueText());
        return true;
    case VALUEKIND_ITEM_BY_KEYWORD:
        // Without a target element a relative reference has nothing to resolve against, so the
        // whole comparison fails instead of leaving the value out.
        if (!pTarget)
            return false;
        AppendReferencedTexts(GetItemByItemRef(pTarget, pValue), texts);
        return true;
    case VALUEKIND_ASSIGN_TEMPLATE: {
        // "<$(*.DATATYPE)>" stands, in each target element, for that
        // element's item of the last component.
        if (!pTarget)
            return false;
        QStringList path;
        ParseReferencePath(path, pValue->GetDataAt(0));
        if (path.isEmpty())
            return false;
        AppendReferencedTexts(GetItemByKeyword(path.last(), pTarget), texts);
        return true;
    }
    default:
        return false;
    }
}

// Appends in piece order, because values and types are matched by index. On false the list may
// already hold the texts of earlier pieces, so the caller must discard it.
bool AppendItemTexts(CMSF_Profile_ItemInfo* pItem, const CMSF_Profile_ElemInfo* pTarget, QStringList& texts)
{
    if (pItem->GetValueKind() != VALUEKIND_MACRO)
        return AppendValueTexts(pItem, pTarget, texts);
    CTempItems values;
    pItem->ExpandMacroValue(values.m_arrItems);
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(values.m_arrItems)) {
        if (!AppendValueTexts(pValue, pTarget, texts))
            return false;
    }
    return true;
}

// 1 when every data value fits its data type, for each target element
// when there are any.
int CheckDataAgainstDataType(CMSF_Profile_ItemInfo* pData, CMSF_Profile_ItemInfo* pDataType,
                             const CMSF_Profile_ElemArray& targets)
{
    // Both lists are built afresh for each target, since a relative reference can give another
    // text in each one. The types are not read once the values could not be told.
    auto fits = [&](const CMSF_Profile_ElemInfo* pTarget) {
        QStringList values;
        QStringList types;
        return AppendItemTexts(pData, pTarget, values) && AppendItemTexts(pDataType, pTarget, types)
               && MetMesCheck::ValuesFitTypes(values, types);
    };
    // With no targets, absolute references and plain values still resolve; a keyword or template
    // reference makes fits() return false.
    if (targets.isEmpty())
        return fits(nullptr) ? 1 : 0;
    for (const CMSF_Profile_ElemInfo* pTarget : targets) {
        if (!fits(pTarget))
            return 0;
    }
    return 1;
}

// The name inside the first "$(" ... ")" of a text, empty without one.
QString DollarName(const QString& text)
{
    // For "$(Arg1.VALUE)" the name starts at index 2 and ends before the ")", giving "Arg1.VALUE".
    // An opening without a closing bracket gives an empty name.
    const qsizetype open = text.indexOf(u"$(");
    if (open < 0)
        return QString();
    const qsizetype close = text.indexOf(QLatin1Char(')'), open + 2);
    return close < 0 ? QString() : text.mid(open + 2, close - open - 2);
}

// How many places the operator splits a term at; "<" and ">" followed by
// "=" belong to "<=" and ">=".
qsizetype CountOperatorSplits(const QString& term, const QLatin1String op)
{
    qsizetype count = 0;
    // Two-character operators are searched without overlap: after a hit the search goes on behind
    // both characters.
    if (op.size() == 2) {
        for (qsizetype at = term.indexOf(op); at >= 0; at = term.indexOf(op, at + 2))
            ++count;
        return count;
    }
    for (qsizetype i = 0; i < term.size(); ++i) {
        // In "B>=2" the ">" is followed by "=" and is not counted, so only ">=" splits the term.
        // An operator at the very end of the term does count.
        if (term[i] == op.front() && (i + 1 == term.size() || term[i + 1] != QLatin1Char('=')))
            ++count;
    }
    return count;
}

// Every term between "&&" compares two sides with exactly one operator.
bool HasWellFormedTerms(const QString& text)
{
    // Empty parts are kept so that a doubled or trailing "&&" yields an empty term, which holds no
    // operator and is refused.
    const QStringList terms = text.split(QLatin1String("&&"), Qt::KeepEmptyParts);
    for (const QString& term : terms) {
        // "A==1&&B>=2" passes, with one operator in each term. "A<B<C" fails because "<" splits
        // twice, and "A==1<2" fails because two different operators split it. The sides themselves
        // are not examined.
        int splittingOperators = 0;
        for (const char* op : kTermOperators) {
            const qsizetype splits = CountOperatorSplits(term, QLatin1String(op));
            if (splits == 0)
                continue;
            if (splits != 1)
                return false;
            ++splittingOperators;
        }
        if (splittingOperators != 1)
            return false;
    }
    return true;
}

bool IsBitAssignment(const QString& text)
{
    if (text.isEmpty())
        return false;
    // Any comparison refuses the text. "<=" and ">=" need no entries of their own, since they
    // contain "<" and ">".
    for (const char* op : {"==", "!=", "<", ">"}) {
        if (text.contains(QLatin1String(op)))
            return false;
    }
    // The search starts at index 1, so at least one character must stand before the "=": "M0=1"
    // passes and "=1" does not. What follows the "=" is not looked at.
    return text.indexOf(QLatin1Char('='), 1) >= 1;
}

}  // namespace

// ---------------------------------------------------------------- shared helpers

namespace MetMesCheck {

// Accepts null and answers false for it, so callers can pass a parent part unchecked.
bool IsMethodOrMessagePart(const CMSF_Profile_PartInfo* pPart)
{
    return pPart && (pPart->m_dwPartType == PARTTYPE_METHOD || pPart->m_dwPartType == PARTTYPE_MESSAGE);
}

CMSF_Profile_ItemInfo* OwnTarget(CMSF_Profile_ElemInfo* pElem)
{
    return FindColumnItem(pElem, ITEMTYPE_TARGET);
}

// The entry point for counting, which starts the nesting depth at 0; null is allowed and counts 0.
quint64 DataCount(CMSF_Profile_ItemInfo* pItem)
{
    return DataCountAt(pItem, 0);
}

// The null test belongs here because HasValueOfKindAt reads the item at once.
bool HasValueOfKind(CMSF_Profile_ItemInfo* pItem, std::initializer_list<quint32> kinds)
{
    return pItem && HasValueOfKindAt(pItem, kinds);
}

// Pairs values and types by position, so lists of different length fail before any value is
// compared. Two empty lists fit.
bool ValuesFitTypes(const QStringList& values, const QStringList& types)
{
    if (values.size() != types.size())
        return false;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (!CheckValueAgainstDataType(values[i], types[i]))
            return false;
    }
    return true;
}

}  // namespace MetMesCheck

using namespace MetMesCheck;

// ---------------------------------------------------------------- rule 1

int CCheckMetMesTypeItem::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (pItem->m_dwItemType != ITEMTYPE_METHOD_TYPE && pItem->m_dwItemType != ITEMTYPE_MESSAGE_TYPE)
        return 1;

    QStringList words;
    // A list is judged word by word and a plain value as one word; a value of any other kind, such
    // as a reference, is refused without looking at its text.
    const quint32 kind = pItem->GetValueKind();
    if (kind == VALUEKIND_LIST) {
        CTempItems values;
        pItem->SplitListValue(values.m_arrItems);
        for (const CMSF_Profile_ItemInfo* pValue : std::as_const(values.m_arrItems))
            words.append(FirstText(pValue));
    } else if (kind == VALUEKIND_PLAIN) {
        words.append(pItem->GetValueText());
    } else {
        SetMessageId(MSG_TYPE_WORD);
        return 0;
    }
    // The first unknown word refuses the whole item. A list that splits into nothing leaves no
    // word to refuse and passes.
    for (const QString& word : std::as_const(words)) {
        const bool bKnown = std::any_of(std::begin(kTypeWords), std::end(kTypeWords),
                                        [&](const char* known) { return word == QLatin1String(known); });
        if (!bKnown) {
            SetMessageId(MSG_TYPE_WORD);
            return 0;
        }
    }
    return 1;
}

// ---------------------------------------------------------------- rule 2

int CCheckMetMesItem01::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    const ST_PARTNER* pRow = FindPartner(kCountPartners, pItem->m_dwItemType);
    if (!pRow)
        return 1;
    CMSF_Profile_ElemInfo* pElem = pItem->m_pParentElem;
    // Such an element is counted where the sequences that use it are.
    if (HasParentTarget(pElem))
        return 1;
    // The partner may be missing. It then counts 0, so an item that holds at least one value
    // fails, and the message names the partner it lacks.
    CMSF_Profile_ItemInfo* pPartner = FindColumnItem(pElem, pRow->dwPartner);
    // Only the counts are compared here, not the contents: three pieces of WRITE_DATA against two
    // registers give 3 and 2, a failure.
    if (DataCount(pItem) == DataCount(pPartner))
        return 1;
    // Stored on failure only, for SetMessage() to read.
    m_strPartner = GetItemTypeName(pRow->dwPartner);
    return 0;
}

void CCheckMetMesItem01::SetMessage()
{
    SetMessageId(MSG_DATA_COUNT);
    AddArgument(m_strPartner);
}

// ---------------------------------------------------------------- rule 3

int CCheckMetMesItem02::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    const quint32 type = pItem->m_dwItemType;
    if (type != ITEMTYPE_WRITE_DATATYPE && type != ITEMTYPE_READ_DATATYPE && type != ITEMTYPE_REQUEST_DATATYPE
        && type != ITEMTYPE_RESPONSE_DATATYPE)
        return 1;

    // Judges one value. Plain text must name a type from kDirectDataTypes; any other kind must be
    // written as a reference to a DATATYPE item, either "$(...DATATYPE)" or the template form
    // "<$(...*.DATATYPE)>".
    auto valueFits = [](CMSF_Profile_ItemInfo* pValue) {
        const QString text = pValue->GetValueText();
        if (pValue->GetValueKind() == VALUEKIND_PLAIN) {
            // "CONST " is six characters with its space, so "CONST UINT16" is matched as "UINT16".
            // Only one such prefix is taken off.
            const QString name = text.startsWith(QLatin1String("CONST ")) ? text.mid(6) : text;
            return std::any_of(std::begin(kDirectDataTypes), std::end(kDirectDataTypes),
                               [&](const char* pattern) { return RegexMatch(name, QLatin1String(pattern)) == 1; });
        }
        return (text.startsWith(QLatin1String("$(")) && text.endsWith(QLatin1String("DATATYPE)")))
               || (text.startsWith(QLatin1String("<$(")) && text.endsWith(QLatin1String("*.DATATYPE)>")));
    };

    const quint32 kind = pItem->GetValueKind();
    bool bFits = true;
    // Enum and struct references are refused by kind, before their text could be tried against the
    // accepted forms.
    if (kind == VALUEKIND_ENUM_REF || kind == VALUEKIND_STRUCT_REF) {
        bFits = false;
    } else if (kind == VALUEKIND_MACRO) {
        CTempItems values;
        pItem->ExpandMacroValue(values.m_arrItems);
        // Every piece has to fit on its own; one bad piece refuses the whole macro.
        bFits = std::all_of(values.m_arrItems.cbegin(), values.m_arrItems.cend(), valueFits);
    } else {
        bFits = valueFits(pItem);
    }
    if (bFits)
        return 1;
    SetMessageId(MSG_DATATYPE_FORM);
    return 0;
}

// ---------------------------------------------------------------- rule 4

int CCheckMetMesItem03::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    const ST_PARTNER* pPair = FindDataTypePair(pItem->m_dwItemType);
    if (!pPair)
        return 1;
    CMSF_Profile_ElemInfo* pElem = pItem->m_pParentElem;
    if (HasParentTarget(pElem))
        return 1;
    // Set before the first return of 0, because every failure below reports this name, also when
    // the item under check is the data type itself.
    m_strDataTypeName = GetItemTypeName(pPair->dwPartner);

    // A data type without its data.
    if (pItem->m_dwItemType == pPair->dwPartner)
        return FindColumnItem(pElem, pPair->dwItemType) ? 1 : 0;

    CMSF_Profile_ItemInfo* pDataType = FindColumnItem(pElem, pPair->dwPartner);
    if (!pDataType)
        return 0;

    // The target elements the values are read from, when the data or its
    // data type refers to them.
    enum class EStep { Pass, Fail, Next };
    // bFilled is kept apart from targets.isEmpty() because a template that finds no items still
    // counts as having asked for targets. The data-type side is then not searched, and the
    // comparison fails for want of a target.
    CMSF_Profile_ElemArray targets;
    bool bFilled = false;
    const bool bRequest = pItem->m_dwItemType == ITEMTYPE_REQUEST_DATA;
    // Looks at one value and decides the item outright (Pass or Fail) or gathers target elements
    // and goes on (Next). Only the data side can return Pass, as the kinds that do so have no text
    // to hold against a type here.
    auto collect = [&](CMSF_Profile_ItemInfo* pValue, bool bDataSide) {
        const quint32 kind = pValue->GetValueKind();
        if (bDataSide) {
            switch (kind) {
            case VALUEKIND_VALUE_ELEM:
            case VALUEKIND_VALUE_TEMPLATE:
            case VALUEKIND_DATATYPE_SIZE:
            case VALUEKIND_CRC32_F1922815:
            case VALUEKIND_CRC32_04C11DB7:
                return EStep::Pass;
            // Accepted in REQUEST_DATA only; in the other data items this kind fails the rule at
            // once.
            case VALUEKIND_P_EXTNUM0:
                return bRequest ? EStep::Pass : EStep::Fail;
            default:
                break;
            }
        }
        if (kind == VALUEKIND_ITEM_BY_KEYWORD) {
            // A keyword reference is read relative to the TARGET, so without target elements it
            // cannot be resolved and the rule fails.
            if (!CMSF_Profile_ElemInfo::GetTargetElems(pElem, targets, 0) || targets.isEmpty())
                return EStep::Fail;
            bFilled = true;
        } else if (kind == VALUEKIND_ASSIGN_TEMPLATE) {
            CMSF_Profile_ItemArray found;
            pValue->GetReferencedItems(found);
            // The elements that own the items found become the targets, so that the later
            // comparison takes data and data type from the same element.
            for (CMSF_Profile_ItemInfo* pFound : std::as_const(found))
                targets.append(pFound->m_pParentElem);
            bFilled = true;
        }
        return EStep::Next;
    };
    // Stops at the first piece that decides. One VALUE or CRC piece in a macro therefore passes
    // the whole item, provided no earlier piece has failed it, and the remaining pieces are not
    // compared.
    auto walk = [&](CMSF_Profile_ItemInfo* pSide, bool bDataSide) {
        if (pSide->GetValueKind() != VALUEKIND_MACRO)
            return collect(pSide, bDataSide);
        CTempItems values;
        pSide->ExpandMacroValue(values.m_arrItems);
        for (CMSF_Profile_ItemInfo* pValue : std::as_const(values.m_arrItems)) {
            const EStep step = collect(pValue, bDataSide);
            if (step != EStep::Next)
                return step;
        }
        return EStep::Next;
    };

    // The data side goes first because its kinds can settle the rule. The data type is searched
    // for targets only when the data asked for none, as with plain data against a
    // "<$(*.DATATYPE)>" template.
    EStep step = walk(pItem, true);
    if (step == EStep::Next && !bFilled)
        step = walk(pDataType, false);
    if (step == EStep::Pass)
        return 1;
    if (step == EStep::Fail)
        return 0;
    return CheckDataAgainstDataType(pItem, pDataType, targets);
}

void CCheckMetMesItem03::SetMessage()
{
    SetMessageId(MSG_DATA_AGAINST_TYPE);
    AddArgument(m_strDataTypeName);
}

// ---------------------------------------------------------------- rule 5

int CCheckMetMesItem04::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (pItem->m_dwItemType != ITEMTYPE_READ_DATA && pItem->m_dwItemType != ITEMTYPE_RESPONSE_DATA)
        return 1;

    // Every kind not listed below is refused, plain values among them: read data has to end up in
    // a VALUE or a CRC.
    bool bPass = false;
    switch (pItem->GetValueKind()) {
    case VALUEKIND_VALUE_ELEM:
    case VALUEKIND_VALUE_TEMPLATE:
    case VALUEKIND_CRC32_F1922815:
    case VALUEKIND_CRC32_04C11DB7:
        bPass = true;
        break;
    case VALUEKIND_MACRO: {
        CTempItems values;
        pItem->ExpandMacroValue(values.m_arrItems);
        // The pieces are held to a narrower set than a whole value: a VALUE template is accepted
        // when it stands alone but not as a piece of a macro.
        bPass = std::all_of(values.m_arrItems.cbegin(), values.m_arrItems.cend(), [](CMSF_Profile_ItemInfo* pValue) {
            const quint32 kind = pValue->GetValueKind();
            return kind == VALUEKIND_VALUE_ELEM || kind == VALUEKIND_CRC32_F1922815
                   || kind == VALUEKIND_CRC32_04C11DB7;
        });
        break;
    }
    default:
        break;
    }
    if (bPass)
        return 1;
    SetMessageId(MSG_READ_DESTINATION);
    return 0;
}

// ---------------------------------------------------------------- rule 6

int CCheckMetMesItem05::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (!IsMethodOrMessagePart(pItem->m_pParentElem->m_pParentPart))
        return 1;
    const quint32 type = pItem->m_dwItemType;
    const bool bNoReferences = Contains(kNoValueReferenceItems, type);
    // READ_DATA goes on as well, but only for the size test further down; it may hold VALUE
    // references, which is why the first test asks for bNoReferences.
    if (!bNoReferences && type != ITEMTYPE_READ_DATA)
        return 1;

    const quint32 kind = pItem->GetValueKind();
    if (bNoReferences && (kind == VALUEKIND_VALUE_ELEM || kind == VALUEKIND_VALUE_TEMPLATE)) {
        m_strReference = QStringLiteral("VALUE");
        m_strAllowedItems = QStringLiteral("WRITE_DATA,READ_DATA,RESPONSE_DATA,REQUEST_DATA");
        return 0;
    }
    // A size goes out with written data: WRITE_DATA and REQUEST_DATA hold it,
    // READ_DATA may not (RESPONSE_DATA is refused by the read rule before).
    if (kind == VALUEKIND_DATATYPE_SIZE) {
        m_strReference = QStringLiteral("WORDSIZE,BITSIZE");
        m_strAllowedItems = QStringLiteral("WRITE_DATA,RESPONSE_DATA");
        return 0;
    }
    return 1;
}

void CCheckMetMesItem05::SetMessage()
{
    SetMessageId(MSG_REFERENCE_PLACE);
    AddArgument(m_strReference);
    AddArgument(m_strAllowedItems);
}

// ---------------------------------------------------------------- rule 7

int CCheckMetMesItem06::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    const quint32 type = pItem->m_dwItemType;
    if (type != ITEMTYPE_WRITE_DATA && type != ITEMTYPE_READ_DATA && type != ITEMTYPE_REQUEST_DATA
        && type != ITEMTYPE_RESPONSE_DATA)
        return 1;
    CMSF_Profile_ElemInfo* pElem = pItem->m_pParentElem;
    CMSF_Profile_ElemArray targets;
    // Without resolvable targets there is no argument whose access could be judged, so this rule
    // passes where the data against type rule would fail.
    if (!CMSF_Profile_ElemInfo::GetTargetElems(pElem, targets, 0))
        return 1;

    const bool bWrite = IsWriteDirection(type);
    // Taken once from the text of the whole item and not from each piece, so a macro is reported
    // under the first "$(...)" name in it.
    const QString name = DollarName(pItem->GetValueText());

    // One VALUE reference: the argument it names from each target element,
    // or every element the "*" stands for.
    auto checkValue = [&](CMSF_Profile_ItemInfo* pValue) {
        const quint32 kind = pValue->GetValueKind();
        CMSF_Profile_ElemArray arguments;
        if (kind == VALUEKIND_VALUE_ELEM) {
            // One argument per target; an entry may be null, which CheckAccessOf() lets pass.
            for (const CMSF_Profile_ElemInfo* pTarget : std::as_const(targets))
                arguments.append(pValue->GetValueElement(pTarget));
        } else if (kind == VALUEKIND_VALUE_TEMPLATE) {
            pValue->GetAllValueElements(arguments);
        } else if (kind == VALUEKIND_P_EXTNUM0) {
            // Fail() stores the message texts and returns 0, so its result can be returned
            // directly as the verdict.
            return type == ITEMTYPE_REQUEST_DATA ? 1 : Fail(name, bWrite);
        } else {
            return 1;
        }
        // One argument without the needed access refuses the value, even if the other targets
        // would allow it.
        for (const CMSF_Profile_ElemInfo* pArgument : std::as_const(arguments)) {
            if (!CheckAccessOf(pArgument, bWrite))
                return Fail(name, bWrite);
        }
        return 1;
    };

    if (pItem->GetValueKind() != VALUEKIND_MACRO)
        return checkValue(pItem);
    CTempItems values;
    pItem->ExpandMacroValue(values.m_arrItems);
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(values.m_arrItems)) {
        if (!checkValue(pValue))
            return 0;
    }
    return 1;
}

int CCheckMetMesItem06::CheckAccessOf(const CMSF_Profile_ElemInfo* pArgument, bool bWriteDirection)
{
    // Only elements of a command argument part carry the access that matters here. A missing
    // argument or an element of another part passes, and so does an argument without an ACCESS
    // item.
    if (!pArgument || !pArgument->m_pParentPart || pArgument->m_pParentPart->m_dwPartType != PARTTYPE_COMMAND_ARGUMENT)
        return 1;
    const CMSF_Profile_ItemInfo* pAccess = FindColumnItem(pArgument, ITEMTYPE_ACCESS, 1);
    if (!pAccess)
        return 1;
    const QString access = pAccess->GetValueText();
    // Writing refuses "R" and reading refuses "W"; "NA" refuses both. The texts are compared
    // whole, so "RW" passes in both directions.
    const QLatin1String refused = bWriteDirection ? QLatin1String("R") : QLatin1String("W");
    return access == refused || access == QLatin1String("NA") ? 0 : 1;
}

int CCheckMetMesItem06::Fail(const QString& name, bool bWriteDirection)
{
    m_strName = name;
    m_strReason = LoadResourceString(bWriteDirection ? IDS_CANNOT_WRITE : IDS_CANNOT_READ);
    return 0;
}

void CCheckMetMesItem06::SetMessage()
{
    SetMessageId(MSG_ARGUMENT_ACCESS);
    AddArgument(m_strName);
    AddArgument(m_strReason);
}

// ---------------------------------------------------------------- rule 8

int CCheckMetMesItem07::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    const quint32 type = pItem->m_dwItemType;
    const quint32 kind = pItem->GetValueKind();

    // Request flags are assignments and the other items are conditions, so this branch decides
    // completely and never reaches the condition tests.
    if (type == ITEMTYPE_REQ_FLAG) {
        QStringList texts;
        if (kind == VALUEKIND_LIST) {
            CTempItems values;
            pItem->SplitListValue(values.m_arrItems);
            for (const CMSF_Profile_ItemInfo* pValue : std::as_const(values.m_arrItems))
                texts.append(FirstText(pValue));
        } else if (kind == VALUEKIND_ASSIGN_EXPR) {
            texts.append(pItem->GetValueText());
        } else {
            return Fail(pItem->GetValueText(), IDS_FORMAT_INVALID);
        }
        // The message shows the one assignment that failed, not the whole list.
        for (const QString& text : std::as_const(texts)) {
            if (!IsBitAssignment(text))
                return Fail(text, IDS_FORMAT_INVALID);
        }
        return 1;
    }
    if (type != ITEMTYPE_INTERLOCK && type != ITEMTYPE_END_CONDITION && type != ITEMTYPE_ERR_CONDITION)
        return 1;

    const QString text = pItem->GetValueText();
    // Both are needed: the value must have been recognised as a condition, and each of its terms
    // must compare with exactly one operator.
    if (kind != VALUEKIND_CONDITION_EXPR || !HasWellFormedTerms(text))
        return Fail(text, IDS_FORMAT_INVALID);
    // The wait time is judged for END_CONDITION only, and only after the whole condition has
    // passed the term test.
    if (type != ITEMTYPE_END_CONDITION || !text.contains(u"WAIT("))
        return 1;

    CTempItems tokens;
    pItem->SplitWaitCondition(tokens.m_arrItems);
    if (tokens.m_arrItems.isEmpty())
        return 1;
    // The first token is read as the wait time and is also the text shown when it is out of range.
    const QString wait = FirstText(tokens.m_arrItems.first());
    // Read with an automatic base, up to the first character that does not fit.
    const quint32 waitTime = ItemRule::ToULong(ItemRule::ReadCInteger(wait, 0));
    // Both ends are allowed: 1 and 65535 pass, while 0 and 70000 are refused.
    if (waitTime < 1 || waitTime > 65535)
        return Fail(wait, IDS_WAIT_RANGE);
    return 1;
}

int CCheckMetMesItem07::Fail(const QString& text, unsigned reasonId)
{
    m_strText = text;
    m_strReason = LoadResourceString(reasonId);
    return 0;
}

void CCheckMetMesItem07::SetMessage()
{
    SetMessageId(MSG_CONDITION_FORM);
    AddArgument(m_strText);
    AddArgument(m_strReason);
}

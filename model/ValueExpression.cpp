#include "model/ValueExpression.h"

#include "model/MemberColumns.h"
#include "model/NodeParents.h"
#include "model/ProfileException.h"
#include "model/ReferenceResolution.h"
#include "platform/CheckedIndex.h"
#include "platform/CodePage.h"
#include "platform/StrToUL.h"

#include <QtGlobal>

#include <new>
#include <optional>

using namespace ProfileInnerConst;

namespace {

// Temporary items, deleted however the scope is left.
struct SplitItems {
    CMSF_Profile_ItemArray items;
    SplitItems() = default;
    SplitItems(const SplitItems&) = delete;
    SplitItems& operator=(const SplitItems&) = delete;
    ~SplitItems() { DeleteItemInfoArray(items); }
};

// Operators of a condition expression. At one position the earlier row
// wins, so "<=" is never read as "<".
struct ConditionOperatorRow {
    const char* text;
    int precedence;
};
const ConditionOperatorRow kConditionOperators[] = {
    {"==", 2}, {"!=", 2}, {"<=", 3}, {">=", 3}, {"<", 3}, {">", 3}, {"&&", 1},
};

const QLatin1String kWaitPrefix{"WAIT("};
const QLatin1String kResultMarker{".RESULT"};

// Device prefixes of a structure's base address, tested in this order.
const char* const kLinkDevicePrefixes[] = {"RWw", "RWr", "RX", "RY"};

// Classify once, then check the kind, then that there is a value: the
// first value, which the caller works on.
const _ST_MSF_PROFILE_DATAINFO& RequireKind(CMSF_Profile_ItemInfo& item, quint32 kind)
{
    if (item.m_dwValueKind == VALUEKIND_NONE)
        item.GetValueKind();
    if (item.m_dwValueKind != kind)
        throw CMSF_Profile_InvalidAPICallException();
    if (item.m_arrData.isEmpty())
        throw CMSF_Profile_InvalidDescException();
    return item.m_arrData.first();
}

// The same for a const item: classified without keeping the kind (a
// changeable caller keeps it before it asks here).
const _ST_MSF_PROFILE_DATAINFO& RequireKind(const CMSF_Profile_ItemInfo& item, quint32 kind)
{
    if (item.GetValueKind() != kind)
        throw CMSF_Profile_InvalidAPICallException();
    if (item.m_arrData.isEmpty())
        throw CMSF_Profile_InvalidDescException();
    return item.m_arrData.first();
}

QStringList PathOf(const _ST_MSF_PROFILE_DATAINFO& value)
{
    return ReferencePathOf(value);
}

QString WithoutBlanks(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

// Appends a temporary item holding `text`; when it cannot be made, the items
// made so far are deleted and MemoryRequest is raised.
void AppendTempItem(const CMSF_Profile_ItemInfo& source, const QString& text, CMSF_Profile_ItemArray& array)
{
    auto* pItem = new (std::nothrow) CMSF_Profile_ItemInfo(source.m_dwItemType);
    if (!pItem) {
        DeleteItemInfoArray(array);
        throw CMSF_Profile_MemoryRequestException();
    }
    pItem->m_pParentElem = source.m_pParentElem;
    try {
        pItem->AddData(source.m_arrData.first().dwDataKind, text);
        array.append(pItem);
    } catch (...) {
        delete pItem;
        DeleteItemInfoArray(array);
        throw CMSF_Profile_MemoryRequestException();
    }
}

// Splits at the operators into operand tokens (no row) and operator tokens
// (with their row). No operator at all: InvalidDesc.
QList<std::pair<QString, const ConditionOperatorRow*>> TokenizeCondition(const QString& s)
{
    QList<std::pair<QString, const ConditionOperatorRow*>> tokens;
    qsizetype from = 0;
    bool bAnyOperator = false;
    for (;;) {
        const ConditionOperatorRow* pBest = nullptr;
        qsizetype bestAt = -1;
        for (const ConditionOperatorRow& row : kConditionOperators) {
            const qsizetype at = s.indexOf(QLatin1String(row.text), from);
            if (at >= 0 && (bestAt < 0 || at < bestAt)) {
                bestAt = at;
                pBest = &row;
            }
        }
        if (!pBest)
            break;
        bAnyOperator = true;
        if (bestAt > from)
            tokens.append({s.mid(from, bestAt - from), nullptr});
        tokens.append({QLatin1String(pBest->text), pBest});
        from = bestAt + qsizetype(qstrlen(pBest->text));
    }
    if (!bAnyOperator)
        throw CMSF_Profile_InvalidDescException();
    if (from < s.size())
        tokens.append({s.mid(from), nullptr});
    return tokens;
}

// Operands in their order, each operator after the operands it binds.
QStringList ToPostfix(const QList<std::pair<QString, const ConditionOperatorRow*>>& tokens)
{
    QStringList output;
    QList<const ConditionOperatorRow*> stack;
    for (const auto& [text, pOperator] : tokens) {
        if (!pOperator) {
            output.append(text);
            continue;
        }
        while (!stack.isEmpty() && stack.last()->precedence >= pOperator->precedence)
            output.append(QLatin1String(stack.takeLast()->text));
        stack.append(pOperator);
    }
    while (!stack.isEmpty())
        output.append(QLatin1String(stack.takeLast()->text));
    return output;
}

// The base of a structure variable: its ASSIGN as written, or the plain
// value of the item the ASSIGN names.
QString StructBaseAddress(CMSF_Profile_ItemInfo* pAssign)
{
    const quint32 kind = pAssign->GetValueKind();
    if (kind == VALUEKIND_PLAIN)
        return pAssign->GetPlainValue();
    if (kind == VALUEKIND_ITEM_REF) {
        CMSF_Profile_ItemInfo* pBase = pAssign->GetRefItem();
        if (pBase && pBase->GetValueKind() == VALUEKIND_PLAIN)
            return pBase->GetPlainValue();
    }
    throw CMSF_Profile_InvalidDescException();
}

// "word.bit" with a hexadecimal word and bit digit, as one hexadecimal
// number of bits; a text without "." is a whole word.
QString BitDigits(QString text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot == 0 || (dot >= 0 && dot == text.size() - 1))
        throw CMSF_Profile_InvalidDescException();
    if (dot < 0 && !text.isEmpty())
        text += QLatin1String(".0");
    text.remove(QLatin1Char('.'));
    if (text.isEmpty())
        throw CMSF_Profile_InvalidDescException();
    return text;
}


QString ComputeLinkAddress(QString base, QString offset)
{
    base = WithoutBlanks(base);
    offset = WithoutBlanks(offset);
    QString prefix;
    for (const char* candidate : kLinkDevicePrefixes) {
        if (base.startsWith(QLatin1String(candidate))) {
            prefix = QLatin1String(candidate);
            break;
        }
    }
    if (prefix.isEmpty())
        throw CMSF_Profile_InvalidDescException();
    base.remove(0, prefix.size());

    const QString offsetBits = BitDigits(offset);
    const QString baseBits = BitDigits(base);
    // Each is read as strtol reads base 16, clamped to the signed 32-bit range.
    const qint64 sum = qint64(ScanNumber(baseBits, 16).Signed()) + ScanNumber(offsetBits, 16).Signed();
    // A member before the start of the link area has no address.
    if (sum < 0)
        throw CMSF_Profile_InvalidDescException();
    return prefix + QString::number(sum / 16, 16).toUpper() + QLatin1Char('.')
           + QString::number(sum % 16, 16).toUpper();
}

// Path and result number of "part.RESULTn" or "section.part.RESULTn";
// false without ".RESULT".
bool SplitResultReference(const QString& text, QStringList* pPath, quint32* pNumber)
{
    const qsizetype marker = text.indexOf(kResultMarker);
    if (marker < 0)
        return false;
    *pNumber = StrToUL32(text.mid(marker + kResultMarker.size()), 0);
    *pPath = text.left(text.lastIndexOf(QLatin1Char('.'))).split(QLatin1Char('.'));
    return true;
}

bool IsVariableCell(quint32 itemType)
{
    return itemType > ITEMTYPE_CONDITIONVAR_BASE && itemType <= ITEMTYPE_CONDITION_BASE;
}

bool IsConditionCell(quint32 itemType)
{
    return itemType > ITEMTYPE_CONDITION_BASE && itemType <= ITEMTYPE_RESULT_BASE;
}

bool IsResultCell(quint32 itemType)
{
    return itemType > ITEMTYPE_RESULT_BASE && itemType <= ITEMTYPE_RESULT_BASE + 32;
}

}  // namespace

// ---------------------------------------------------------------- conditions

void CMSF_Profile_ItemInfo::SplitWaitCondition(CMSF_Profile_ItemArray& array)
{
    GetValueKind();
    std::as_const(*this).SplitWaitCondition(array);
}

void CMSF_Profile_ItemInfo::SplitWaitCondition(CMSF_Profile_ItemArray& array) const
{
    const _ST_MSF_PROFILE_DATAINFO& first = RequireKind(*this, VALUEKIND_CONDITION_EXPR);
    array.clear();
    QString s = WithoutBlanks(first.strText);
    if (s.isEmpty())
        throw CMSF_Profile_InvalidDescException();

    QStringList output;
    if (m_dwItemType == ITEMTYPE_END_CONDITION) {
        if (!s.startsWith(kWaitPrefix)) {
            if (s.contains(QLatin1Char(',')))
                throw CMSF_Profile_InvalidDescException();
            output.append(QStringLiteral("0"));  // no wait
        } else {
            const qsizetype close = s.indexOf(u"),");
            if (close > kWaitPrefix.size()) {
                output.append(s.mid(kWaitPrefix.size(), close - kWaitPrefix.size()));
                s = s.mid(close + 2);
            } else if (s.endsWith(QLatin1Char(')'))) {
                // A wait alone: its time is the only token.
                output.append(s.mid(kWaitPrefix.size(), s.size() - kWaitPrefix.size() - 1));
                AppendTempItem(*this, output.first(), array);
                return;
            } else {
                throw CMSF_Profile_InvalidDescException();
            }
        }
    } else if (s.startsWith(kWaitPrefix) || s.contains(QLatin1Char(','))) {
        throw CMSF_Profile_InvalidDescException();
    }
    output.append(ToPostfix(TokenizeCondition(s)));

    for (const QString& token : std::as_const(output))
        AppendTempItem(*this, token, array);
}

_ST_MSF_PROFILE_BIT_CONDITION CMSF_Profile_ItemInfo::GetBitCondition()
{
    const _ST_MSF_PROFILE_DATAINFO& first = RequireKind(*this, VALUEKIND_ASSIGN_EXPR);
    const QString s = WithoutBlanks(first.strText);
    const qsizetype equals = s.indexOf(QLatin1Char('='));
    if (equals < 0)
        throw CMSF_Profile_InvalidDescException();

    _ST_MSF_PROFILE_BIT_CONDITION result;
    result.bAssign = 1;
    result.bOn = s.mid(equals + 1) == QLatin1String("ON") ? 1 : 0;
    const QString name = s.left(equals);
    if (name.isEmpty())
        throw CMSF_Profile_InvalidDescException();
    CMSF_Profile_ItemArray made;
    AppendTempItem(*this, name, made);
    result.pNameItem.reset(made.first());
    return result;
}

// ---------------------------------------------------------------- "*" targets

void CMSF_Profile_ItemInfo::GetAsteriskElements(CMSF_Profile_ElemArray& array)
{
    array.clear();
    CMSF_Profile_ItemInfo* pTarget = FindColumnItem(m_pParentElem.Get(), ITEMTYPE_TARGET);
    if (!pTarget || m_arrData.isEmpty())
        return;
    const QStringList path = PathOf(m_arrData.first());

    if (path.size() == 2 && path[0] == QLatin1String("*")) {
        // Every message of a group lists the group's members again through
        // the same TARGET: a check resolves each TARGET text once.
        CLabelIndexes* pIndexes = ActiveLabelIndexes();
        std::optional<CLabelIndexes::ST_RESOLVED_KEY> key;
        if (pIndexes && !pTarget->m_arrData.isEmpty()) {
            key = ResolvedKey(*pTarget, RESOLVED_TARGET_MEMBERS, ValuesKeyText(*pTarget));
            if (const CLabelIndexes::CResolvedNodes* pFound = pIndexes->Resolved(*key)) {
                for (const void* pNode : *pFound)
                    array.append(AsChangeable(static_cast<const CMSF_Profile_ElemInfo*>(pNode)));
                return;
            }
        }
        const auto keep = [&] {
            if (!key)
                return;
            CLabelIndexes::CResolvedNodes nodes;
            nodes.reserve(array.size());
            for (CMSF_Profile_ElemInfo* pElem : std::as_const(array))
                nodes.append(pElem);
            pIndexes->KeepResolved(*key, std::move(nodes));
        };
        const quint32 kind = pTarget->GetValueKind();
        if (kind == VALUEKIND_LIST) {
            SplitItems split;
            pTarget->SplitListValue(split.items, 0);
            for (CMSF_Profile_ItemInfo* pValue : std::as_const(split.items)) {
                if (pValue->GetValueKind() != VALUEKIND_ELEM_REF)
                    continue;
                if (CMSF_Profile_ElemInfo* pElem = pValue->GetRefElem())
                    array.append(pElem);
            }
        } else if (kind == VALUEKIND_ELEM_REF) {
            if (CMSF_Profile_ElemInfo* pElem = pTarget->GetRefElem())
                array.append(pElem);
        }
        keep();
        return;
    }
    if (path.size() == 3 && path[0] == QLatin1String("ARGUMENT") && path[1] == QLatin1String("*")
        && pTarget->GetValueKind() == VALUEKIND_ELEM_REF) {
        CMSF_Profile_ElemInfo* pCommand = pTarget->GetRefElem();
        CMSF_Profile_ItemInfo* pArgument = pCommand ? GetItemByKeyword(QStringLiteral("ARGUMENT"), pCommand) : nullptr;
        CMSF_Profile_PartInfo* pArgs = pArgument ? pArgument->GetRefPart() : nullptr;
        if (pArgs)
            pArgs->GetElems(array);
    }
}

void CMSF_Profile_ItemInfo::GetAllValueElements(CMSF_Profile_ElemArray& array)
{
    RequireKind(*this, VALUEKIND_VALUE_TEMPLATE);
    array.clear();
    GetAsteriskElements(array);
}

void CMSF_Profile_ItemInfo::GetReferencedItems(CMSF_Profile_ItemArray& array)
{
    const _ST_MSF_PROFILE_DATAINFO& first = RequireKind(*this, VALUEKIND_ASSIGN_TEMPLATE);
    array.clear();
    const QStringList path = PathOf(first);
    if (path.size() != 2 && path.size() != 3)
        throw CMSF_Profile_InvalidDescException();
    // Every message of a group asks the same keyword of the group's members
    // through the same TARGET: a check finds those items once.
    CLabelIndexes* pIndexes = ActiveLabelIndexes();
    std::optional<CLabelIndexes::ST_RESOLVED_KEY> key;
    if (const CMSF_Profile_ItemInfo* pTarget = FindColumnItem(m_pParentElem, ITEMTYPE_TARGET);
        pIndexes && pTarget && !pTarget->m_arrData.isEmpty() && path.size() == 2 && path[0] == QLatin1String("*")) {
        key = ResolvedKey(*pTarget, RESOLVED_REFERENCED_ITEMS, ValuesKeyText(*pTarget) + u'\n' + path.last());
        if (const CLabelIndexes::CResolvedNodes* pFound = pIndexes->Resolved(*key)) {
            array.reserve(pFound->size());
            for (const void* pNode : *pFound)
                array.append(AsChangeable(static_cast<const CMSF_Profile_ItemInfo*>(pNode)));
            return;
        }
    }
    CMSF_Profile_ElemArray elems;
    GetAsteriskElements(elems);
    // The keyword is judged only when some element is asked for it.
    const quint32 itemType = elems.isEmpty() ? ITEMTYPE_NONE : KeywordItemType(path.last());
    for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (CMSF_Profile_ItemInfo* pItem = GetItemOfKeywordType(pElem, itemType))
            array.append(pItem);
    }
    if (key) {
        CLabelIndexes::CResolvedNodes nodes;
        nodes.reserve(array.size());
        for (CMSF_Profile_ItemInfo* pItem : std::as_const(array))
            nodes.append(pItem);
        pIndexes->KeepResolved(*key, std::move(nodes));
    }
}

// ---------------------------------------------------------------- member addresses

QString CMSF_Profile_ItemInfo::GetStructMemberAddress(QString& strAddress, CMSF_Profile_ElemInfo*& pMember)
{
    const _ST_MSF_PROFILE_DATAINFO& first = RequireKind(*this, VALUEKIND_MEMBER_ASSIGN);
    const QStringList path = PathOf(first);
    const qsizetype hash = path.indexOf(QStringLiteral("#"));
    if (hash < 0 || hash + 1 >= path.size())
        throw CInvalidArgException();
    const QString memberLabel = path[hash + 1];

    // The structure variable: labels before "#".
    CMSF_Profile_ElemInfo* pVariable = nullptr;
    if (hash == 1) {
        CMSF_Profile_PartInfo* pPart = OwnPart(*this);
        pVariable = FindProfileFileElem(pPart, path[0]);
    } else if (hash == 2 || hash == 3) {
        CMSF_Profile_SectionInfo* pSection = OwnSection(*this);
        if (hash == 3) {
            pSection = FindProfileFileSection(OwnProfile(*this), path[0]);
            if (!pSection)
                throw CMSF_Profile_InvalidDescException();
        }
        CMSF_Profile_PartInfo* pPart = FindProfileFilePart(pSection, path[hash - 2]);
        if (!pPart)
            throw CMSF_Profile_InvalidDescException();
        pVariable = FindProfileFileElem(pPart, path[hash - 1]);
    }
    if (!pVariable)
        throw CMSF_Profile_InvalidDescException();

    CMSF_Profile_ItemInfo* pDataType = FindColumnItem(pVariable, ITEMTYPE_DATATYPE);
    CMSF_Profile_ItemInfo* pAssign = FindColumnItem(pVariable, ITEMTYPE_ASSIGN);
    if (!pDataType || !pAssign)
        throw CMSF_Profile_InvalidDescException();
    const QString base = StructBaseAddress(pAssign);

    if (pDataType->GetValueKind() != VALUEKIND_STRUCT_REF)
        throw CMSF_Profile_InvalidDescException();
    CMSF_Profile_PartInfo* pStruct = pDataType->GetStructRefPart();
    CMSF_Profile_ElemInfo* pFound = pStruct ? pStruct->FindElem(memberLabel) : nullptr;
    CMSF_Profile_ItemInfo* pOffset = FindColumnItem(pFound, ITEMTYPE_OFFSET);
    if (!pOffset || pOffset->GetValueKind() != VALUEKIND_PLAIN)
        throw CMSF_Profile_InvalidDescException();

    strAddress = ComputeLinkAddress(base, pOffset->GetPlainValue());
    pMember = pFound;
    return strAddress;
}

// ---------------------------------------------------------------- condition results

CMSF_Profile_PartInfo* CMSF_Profile_ItemInfo::GetResultRefPart(quint32& dwResultNumber)
{
    GetValueKind();
    return AsChangeable(std::as_const(*this).GetResultRefPart(dwResultNumber));
}

const CMSF_Profile_PartInfo* CMSF_Profile_ItemInfo::GetResultRefPart(quint32& dwResultNumber) const
{
    const _ST_MSF_PROFILE_DATAINFO& first = RequireKind(*this, VALUEKIND_CONDITION_REF);
    QStringList path;
    if (!SplitResultReference(first.strText, &path, &dwResultNumber))
        return nullptr;
    if (path.size() == 1)
        return FindProfileFilePart(OwnSection(*this), path[0]);
    if (path.size() == 2)
        return FindProfileFilePart(FindProfileFileSection(OwnProfile(*this), path[0]), path[1]);
    return nullptr;
}

namespace {

// Both forms of GetConditionResultItems: a const item fills a table of
// const variables and condition cells (the result copies are the
// caller's either way).
template <class TItem, class TTable>
void FillConditionResultItems(TItem& item, TTable& table)
{
    using TSection = LikeConst<TItem, CMSF_Profile_SectionInfo>;
    const _ST_MSF_PROFILE_DATAINFO& first = RequireKind(item, VALUEKIND_CONDITION_REF);
    QStringList path;
    quint32 dwNumber = 0;
    if (!SplitResultReference(first.strText, &path, &dwNumber))
        throw CMSF_Profile_InvalidDescException();

    TSection* pSection = nullptr;
    if (path.size() == 1) {
        pSection = OwnSection(item);
    } else if (path.size() == 2) {
        pSection = FindProfileFileSection(OwnProfile(item), path[0]);
        if (!pSection)
            return;
    } else {
        return;
    }
    auto* pPart = FindProfileFilePart(pSection, path.last());
    if (!pPart || pPart->m_dwPartType != PARTTYPE_CONDITION)
        throw CMSF_Profile_InvalidDescException();
    // The part's own member list, read by index: a changeable part's is
    // neither copied nor detached.
    const qsizetype elemCount = pPart->EnsureElementsLoaded() ? pPart->m_arrElems.size() : 0;
    if (elemCount < 2)
        throw CMSF_Profile_InvalidDescException();

    // Gathered apart and handed over at the end, so that a failure leaves
    // the caller's table as it was.
    decltype(table.arrVariables) variables;
    // Only the cells the table shows count (a cell beyond the part's counts
    // or a second one of a column is kept, never written): the counts are
    // what a saved file says.
    auto& variableRow = *pPart->m_arrElems.at(0);
    for (qsizetype c = 0; c < variableRow.m_arrItems.size(); ++c) {
        auto* pCell = variableRow.m_arrItems.at(c);
        if (!pCell || !IsVariableCell(pCell->m_dwItemType) || !IsColumnItem(variableRow, *pCell)
            || pCell->GetValueKind() != VALUEKIND_REF_ELEM_VALUE)
            continue;
        auto* pVariable = pCell->GetValueRefElem();
        if (!pVariable)
            throw CMSF_Profile_InvalidDescException();
        variables.append(pVariable);
    }
    if (variables.isEmpty())
        throw CMSF_Profile_InvalidDescException();

    TTable rows;
    for (qsizetype i = 1; i < elemCount; ++i) {
        rows.arrRows.append(typename decltype(rows.arrRows)::value_type());
        auto& row = rows.arrRows.last();
        auto& member = *pPart->m_arrElems.at(i);
        for (qsizetype c = 0; c < member.m_arrItems.size(); ++c) {
            auto* pCell = member.m_arrItems.at(c);
            if (!pCell || !IsColumnItem(member, *pCell))
                continue;
            if (IsConditionCell(pCell->m_dwItemType)) {
                row.arrConditions.append(pCell);
            } else if (IsResultCell(pCell->m_dwItemType)
                       && pCell->m_dwItemType - ITEMTYPE_RESULT_BASE == dwNumber) {
                // The copy answers for the referring item, not the cell: of
                // its type, so its value kind is found by that type's rules
                // when asked, not taken from the cell's.
                auto* pCopy = new CMSF_Profile_ItemInfo(item.m_dwItemType);
                pCopy->m_arrData = pCell->m_arrData;
                pCopy->m_pParentElem = item.m_pParentElem;
                row.pResult = pCopy;
                break;
            }
        }
    }
    table.arrVariables.append(variables);
    table.arrRows.append(rows.arrRows);
    rows.arrRows.clear();  // the results now belong to the caller's table
}


}  // namespace

void CMSF_Profile_ItemInfo::GetConditionResultItems(_ST_MSF_PROFILE_CONDITION_RESULT_TABLE& table)
{
    FillConditionResultItems(*this, table);
}

void CMSF_Profile_ItemInfo::GetConditionResultItems(_ST_MSF_PROFILE_CONST_CONDITION_RESULT_TABLE& table) const
{
    FillConditionResultItems(*this, table);
}

namespace {

template <class TTable>
void ClearConditionResultTable(TTable& table)
{
    for (auto& row : table.arrRows) {
        delete row.pResult;
        row.pResult = nullptr;
    }
    table.arrRows.clear();
    table.arrVariables.clear();
}

}  // namespace

void _ST_MSF_PROFILE_CONDITION_RESULT_TABLE::Clear()
{
    ClearConditionResultTable(*this);
}

void _ST_MSF_PROFILE_CONST_CONDITION_RESULT_TABLE::Clear()
{
    ClearConditionResultTable(*this);
}

// ---------------------------------------------------------------- variables

CMSF_Profile_ElemInfo* CMSF_Profile_ItemInfo::GetValueRefElem()
{
    GetValueKind();
    return AsChangeable(std::as_const(*this).GetValueRefElem());
}

const CMSF_Profile_ElemInfo* CMSF_Profile_ItemInfo::GetValueRefElem() const
{
    const _ST_MSF_PROFILE_DATAINFO& first = RequireKind(*this, VALUEKIND_REF_ELEM_VALUE);
    QStringList path = PathOf(first);
    if (path.size() < 2 || path.size() > 4)
        return nullptr;
    path.removeLast();  // "VALUE"
    return ResolveElemPath(*this, path);
}

// ---------------------------------------------------------------- free helpers

bool HasDoubleByteChar(const QString& text)
{
    // The system code page is double-byte, and converts every character to
    // one or two bytes: more bytes than characters means a double-byte one.
    return Platform::ToAnsiCodePage(text).size() > text.toUcs4().size();
}

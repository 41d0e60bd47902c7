// The reading half of the conversion nodes: generated elements parsed back
// into nodes, checked against the shape the editor writes, and turned into
// editor rows. Every check compares exactly what the writing half would
// write now, so data that a person edited by hand, or that the group numbers
// no longer fit, is refused rather than shown half understood.

#include "cmdinfo/CnvCommand.h"

#include "cmdinfo/CmdInfoController.h"
#include "cmdinfo/CnvArgument.h"
#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CmdValueType.h"
#include "model/KeptContent.h"
#include "model/RangeValue.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

CCmdInfoDataType& LoadTypes()
{
    return CCmdInfoDataType::GetInstance();
}

int KindOfText(const QString& kindText)
{
    return LoadTypes().KindFromText(kindText);
}

// One of the 17 names of the value-type table, exactly.
bool IsValueType(const QString& type)
{
    return LoadTypes().IsDecimalType(type) || LoadTypes().IsHexType(type) || LoadTypes().IsBoolType(type);
}

// A RANGE as the writers leave it: bounds in brackets, or the node's own
// enumeration part, or nothing.
bool IsGeneratedRange(int hasRange, const QString& range, const QString& enumPartName)
{
    if (hasRange)
        return range.startsWith(u'[');
    return range.isEmpty() || range == enumPartName;
}

QString LoadQuoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The part an item of the node names in the first BLOCK section, of the
// type the editor writes it with, as the write finds it. Null when there is
// none; the load is then refused, naming the item, or a part of that label
// and another type.
CMSF_Profile_PartInfo* FindNamedBlockPart(const CCnvBaseCmd& node, const ST_CNV_ITEM& item, quint32 dwPartType)
{
    const CMSF_Profile_SectionInfo* pSection = node.GetBlockSection();
    if (CMSF_Profile_PartInfo* pPart = node.FindKeptPart(pSection, item.strValue, dwPartType))
        return pPart;
    const QList<CMSF_Profile_PartInfo*> parts = node.FindKeptPartsOfLabel(pSection, item.strValue);
    if (!parts.isEmpty()) {
        node.RefuseLoad(CNVSTATUS_NOT_FOUND,
                        FormatResourceMessage({LoadQuoted(parts.first()->m_strLabel),
                                               GetPartTypeName(parts.first()->m_dwPartType), GetPartTypeName(dwPartType)},
                                              IDS_CMDINFO_PART_TYPE));
    } else {
        node.RefuseReference(CNVSTATUS_NOT_FOUND, item.dwItemType, item.strValue);
    }
    return nullptr;
}

// Compares what a node read with what the editor writes, item by item; the
// first item that differs refuses the load, naming it.
class CShapeCheck
{
public:
    explicit CShapeCheck(const CCnvBaseCmd& node) : m_node(node) {}

    // Exactly the text the editor writes.
    CShapeCheck& Same(const ST_CNV_ITEM& item, const QString& expected)
    {
        return That(item.strValue == expected, item, [&] { return LoadQuoted(expected); });
    }
    // Any text but an empty one.
    CShapeCheck& Filled(const ST_CNV_ITEM& item)
    {
        return That(!item.strValue.isEmpty(), item, [] { return LoadResourceString(IDS_CMDINFO_EXPECT_TEXT); });
    }
    // A text that fits, where the editor writes what the words say. The
    // words are made only for the item that refuses the load: every other
    // item of every node goes by without them.
    template <class Words>
    CShapeCheck& That(bool bFits, const ST_CNV_ITEM& item, Words&& expected)
    {
        if (!bFits && !m_bFailed) {
            m_bFailed = true;
            m_node.RefuseItem(CNVSTATUS_SHAPE, item.dwItemType, item.strValue, expected());
        }
        return *this;
    }
    int Status() const { return m_bFailed ? CNVSTATUS_SHAPE : CNVSTATUS_OK; }

private:
    const CCnvBaseCmd& m_node;
    bool m_bFailed = false;
};

// What the editor writes as the DATATYPE of a node without members that
// holds this one: the type of the table in its own spelling, or words.
QString ExpectedValueType(const QString& type)
{
    const QString upper = type.toUpper();
    return IsValueType(upper) ? LoadQuoted(upper) : LoadResourceString(IDS_CMDINFO_EXPECT_TYPE);
}

// The number a value stands for, read in a form the editor writes some
// type's values in, white space around it left aside. False when it stands
// in no such form.
bool ReadInItsForm(const QString& text, qint64* pValue)
{
    const QString value = text.trimmed();
    const QStringList types = CnvTypesOfValues({{nullptr, 0, value}});
    if (!types.isEmpty())
        return LoadTypes().ParseValue64(types.first(), value, pValue);
    // A number no type writes so ("00", "+0", "0x1"), read as what it says:
    // hexadecimal with "0x", else decimal.
    const bool bHex = value.contains(u'x', Qt::CaseInsensitive);
    return LoadTypes().ParseValue64(bHex ? QStringLiteral("DWORD") : QStringLiteral("INT32"), value, pValue);
}

// The value, brought within the type's range, in the form the type writes
// it in; empty when the type has no range.
QString NearestInType(const QString& type, qint64 value)
{
    qint64 lowest = 0;
    qint64 highest = 0;
    if (!LoadTypes().GetValueBounds(type, &lowest, &highest))
        return QString();
    return LoadTypes().FormatValue(type, quint32(std::clamp(value, lowest, highest)), 1);
}

// The number in the form the type writes it in; empty when the type cannot
// hold it.
QString InTypeForm(const QString& type, qint64 value)
{
    const QString text = LoadTypes().FormatValue(type, quint32(value), 1);
    qint64 back = 0;
    if (!LoadTypes().ParseValue64(type, text, &back) || back != value
        || !LoadTypes().CheckValueRange(type, text, nullptr))
        return QString();
    return text;
}

// The message whose request counts the node's words; null for none.
const CCnvBaseCmd* CountingMessage(const CCnvBaseCmd& node)
{
    const CCnvBaseCmd* pMessage = node.GetParent();
    while (pMessage && !dynamic_cast<const CCnvCmdMsgTypeOTHER*>(pMessage))
        pMessage = pMessage->GetParent();
    return pMessage;
}

// The bit a structure member's offset names; false where it does not read.
bool StartBit(const CCnvCmdBlockStruct& member, qint64* pStart)
{
    quint32 dwWord = 0;
    quint32 dwBit = 0;
    if (LoadTypes().ParseOffset(member.GetOffset(), &dwWord, &dwBit) != CMDSTATUS_OK)
        return false;
    *pStart = qint64(dwWord) * 16 + dwBit;
    return true;
}

// The bits [start, end) of the other members of the member's structure
// whose offsets read.
std::vector<std::pair<qint64, qint64>> OthersPlaces(const CCnvCmdBlockStruct& member,
                                                    const CCnvCmdBlockArg& structure)
{
    std::vector<std::pair<qint64, qint64>> places;
    for (const auto& pOther : structure.GetMembers()) {
        qint64 start = 0;
        if (pOther.get() != &member && StartBit(*pOther, &start))
            places.emplace_back(start, start + LoadTypes().GetBitSize(pOther->GetDataType()));
    }
    return places;
}

// Bits [start, start + nBits) meet one of the places.
bool LiesOver(const std::vector<std::pair<qint64, qint64>>& places, qint64 start, qint64 nBits)
{
    return std::any_of(places.cbegin(), places.cend(), [&](const std::pair<qint64, qint64>& other) {
        return other.first < start + nBits && start < other.second;
    });
}

// A structure member of nBits at its offset lies over no other member of
// its structure (as the check lays them out); true for any other node and
// where its offset does not read (the offset is then named on its own).
bool KeepsOwnPlace(const CCnvBaseCmd& node, int nBits)
{
    const auto* pMember = dynamic_cast<const CCnvCmdBlockStruct*>(&node);
    const auto* pStructure = pMember ? dynamic_cast<const CCnvCmdBlockArg*>(pMember->GetParent()) : nullptr;
    qint64 start = 0;
    return !pStructure || !StartBit(*pMember, &start) || !LiesOver(OthersPlaces(*pMember, *pStructure), start, nBits);
}

// The first place, as the member rows write offsets (word.bit, both in
// hexadecimal), at which the member's bits lie over no other member's of
// its structure and with which the request keeps its words where one
// counts them: each start a multiple of the member's bits, up to a word.
// Empty where there is none.
QString FreeOffset(const CCnvCmdBlockStruct& member)
{
    const int nBits = LoadTypes().GetBitSize(member.GetDataType());
    const auto* pStructure = dynamic_cast<const CCnvCmdBlockArg*>(member.GetParent());
    if (nBits <= 0 || !pStructure)
        return QString();
    // The others' places; the words the request holds, where it counts them.
    const std::vector<std::pair<qint64, qint64>> taken = OthersPlaces(member, *pStructure);
    qint64 lastEnd = 0;
    for (const auto& place : taken)
        lastEnd = std::max(lastEnd, place.second);
    const CCnvBaseCmd* pMessage = CountingMessage(member);
    QString token;
    qint64 held = -1;
    std::vector<ST_CNV_COUNTED_ARGUMENT> arguments;
    ST_CNV_COUNTED_ARGUMENT* pCounted = nullptr;
    if (pMessage && CCnvBaseCmd::TemplateToken(pMessage->GetRequestData(), 3, &token)
        && LoadTypes().ParseValue64(QStringLiteral("WORD"), token, &held)
        && CnvCountedArguments(*pMessage, &arguments, &member)) {
        for (ST_CNV_COUNTED_ARGUMENT& argument : arguments) {
            if (argument.pNode == pStructure)
                pCounted = &argument;
        }
    }
    if (!pCounted)
        held = -1;
    const qint64 step = std::min(nBits, 16);
    const qint64 limit = held >= 0 ? held * 16 : (lastEnd + 15) / 16 * 16 + nBits;
    for (qint64 start = 0; start + nBits <= limit; start += step) {
        if (LiesOver(taken, start, nBits))
            continue;
        if (held >= 0) {
            pCounted->members.emplace_back(&member, start);
            const bool bKeeps = CnvCountArgumentWords(arguments, nullptr, 0) == held;
            pCounted->members.pop_back();
            if (!bKeeps)
                continue;
        }
        return QStringLiteral("%1.%2").arg(start / 16, 0, 16).arg(start % 16, 0, 16).toUpper();
    }
    return QString();
}

// The node's request counts the same words with the node's data type taken
// as of these bits; also where no request counts them.
bool KeepsRequestWords(const CCnvBaseCmd& node, int nBits)
{
    const CCnvBaseCmd* pMessage = CountingMessage(node);
    QString token;
    qint64 held = 0;
    std::vector<ST_CNV_COUNTED_ARGUMENT> arguments;
    if (!pMessage || !CCnvBaseCmd::TemplateToken(pMessage->GetRequestData(), 3, &token)
        || !LoadTypes().ParseValue64(QStringLiteral("WORD"), token, &held) || !CnvCountedArguments(*pMessage, &arguments))
        return true;
    return CnvCountArgumentWords(arguments, &node, nBits) == held;
}

// What the editor writes where the item holds the text: the text with its
// white space named, when it holds any.
QString ExpectedWithoutBlank(const QString& held, const QString& expected)
{
    const auto blank = std::find_if(held.cbegin(), held.cend(), [](QChar c) { return c.isSpace(); });
    if (blank == held.cend())
        return LoadQuoted(expected);
    return FormatResourceMessage({LoadQuoted(expected), QString::number(blank - held.cbegin() + 1)},
                                 IDS_CMDINFO_EXPECT_WITHOUT_BLANK);
}

// The bounds and entry codes of a node stand in the form of its data type
// and within its range, or one item was edited by hand: the RANGE or an
// entry's CODE when a single one of them holds values in another form that
// the data type holds and counts the request's words as it stands (it is
// named with its values in the data type's form); otherwise the DATATYPE,
// named with the types all values fit with which the request keeps its
// words. Named before the values, which OK would write anew in its form.
int CheckTypeOfValues(const CCnvBaseCmd& node, const ST_CNV_ITEM& dataType, const ST_CNV_ITEM& range)
{
    const QString& type = dataType.strValue;
    const std::vector<ST_CNV_TYPED_VALUE> values = CnvTypedValues(node);
    std::vector<const ST_CNV_TYPED_VALUE*> misfits;
    for (const ST_CNV_TYPED_VALUE& value : values) {
        if (!CnvIsInTypeForm(type, value.strText) || !LoadTypes().CheckValueRange(type, value.strText, nullptr))
            misfits.push_back(&value);
    }
    if (misfits.empty())
        return CNVSTATUS_OK;

    // One item edited: every value it holds reads, and the data type holds it.
    const CCnvBaseCmd* pHolder = misfits.front()->pHolder;
    const quint32 dwItemType = misfits.front()->dwItemType;
    const bool bOneItem = std::all_of(misfits.cbegin(), misfits.cend(), [&](const ST_CNV_TYPED_VALUE* pValue) {
        return pValue->pHolder == pHolder && pValue->dwItemType == dwItemType;
    });
    const auto rewritten = [&](const QString& text) {
        qint64 number = 0;
        if (CnvIsInTypeForm(type, text) && LoadTypes().CheckValueRange(type, text, nullptr))
            return text;
        return ReadInItsForm(text, &number) ? InTypeForm(type, number) : QString();
    };
    // Values that all stand in the form of other types of the data type's
    // bits tell no more than that one of two items was edited: the values,
    // or the data type from one of those types. Both are named; of those
    // types, beside an increment, only those that take one (the editor
    // writes none for the others).
    const bool bIncrement = !node.GetMinInc().isEmpty();
    const auto orDataType = [&](const QString& expected) {
        QStringList twins;
        for (const QString& candidate : CnvTypesOfValues(values)) {
            if (LoadTypes().GetBitSize(candidate) == LoadTypes().GetBitSize(type)
                && (!bIncrement || LoadTypes().IsDecimalType(candidate)))
                twins << LoadQuoted(candidate);
        }
        if (twins.isEmpty())
            return expected;
        return FormatResourceMessage({expected, LoadQuoted(type), twins.join(QStringLiteral(", "))},
                                     IDS_CMDINFO_EXPECT_OR_DATATYPE);
    };
    // An increment the data type does not take, which the rows drop: the
    // values in that type's form would be no whole answer, the increment
    // refused next; the data type is named, of those that take it.
    const bool bIncrementDropped = bIncrement && !LoadTypes().IsDecimalType(type);
    if (bOneItem && pHolder && !bIncrementDropped && KeepsRequestWords(node, LoadTypes().GetBitSize(type))) {
        if (dwItemType == ITEMTYPE_RANGE) {
            // Both bounds, lower first, each rewritten as the writer would.
            QStringList bounds;
            for (const ST_CNV_TYPED_VALUE& value : values) {
                if (value.pHolder == &node && value.dwItemType == ITEMTYPE_RANGE)
                    bounds << rewritten(value.strText);
            }
            if (bounds.size() == 2 && !bounds.contains(QString())) {
                const QString expected = QStringLiteral("[%1,%2]").arg(bounds[0], bounds[1]);
                return node.RefuseItem(CNVSTATUS_SHAPE, range.dwItemType, range.strValue,
                                       orDataType(ExpectedWithoutBlank(range.strValue, expected)));
            }
        } else if (const QString code = rewritten(misfits.front()->strText); !code.isEmpty()) {
            return pHolder->RefuseItem(CNVSTATUS_SHAPE, dwItemType, misfits.front()->strText,
                                       orDataType(ExpectedWithoutBlank(misfits.front()->strText, code)));
        }
    }

    // The data type edited: the types of the fewest bits that every value
    // fits, of those with which the request keeps its words where any is.
    const QStringList types = CnvTypesOfValues(values);
    QStringList keeping;
    // Of a structure member, only those whose bits then lie over no other
    // member's: the check refuses two members on one bit.
    for (const QString& candidate : types) {
        const int nBits = LoadTypes().GetBitSize(candidate);
        if (KeepsRequestWords(node, nBits) && KeepsOwnPlace(node, nBits)
            && (!bIncrementDropped || LoadTypes().IsDecimalType(candidate)))
            keeping << candidate;
    }
    // No data type keeps the request's words and the member's place: the
    // one item edited took values its data type does not hold, and is
    // named with them brought within the data type's range; an entry's
    // code with the nearest no other entry holds.
    if (keeping.isEmpty() && bOneItem && pHolder && !bIncrementDropped) {
        QSet<qint64> otherCodes;
        for (const ST_CNV_TYPED_VALUE& value : values) {
            qint64 number = 0;
            if (value.dwItemType == ITEMTYPE_CODE && value.pHolder != pHolder && ReadInItsForm(value.strText, &number))
                otherCodes.insert(number);
        }
        const auto nearest = [&](const QString& text) {
            qint64 number = 0;
            if (CnvIsInTypeForm(type, text) && LoadTypes().CheckValueRange(type, text, nullptr))
                return text;
            if (!ReadInItsForm(text, &number))
                return QString();
            qint64 lowest = 0;
            qint64 highest = 0;
            if (dwItemType != ITEMTYPE_CODE || !LoadTypes().GetValueBounds(type, &lowest, &highest))
                return NearestInType(type, number);
            const qint64 from = std::clamp(number, lowest, highest);
            for (qint64 step = 0; step <= highest - lowest && step < 0x10000; ++step) {
                for (const qint64 code : {from - step, from + step}) {
                    if (code >= lowest && code <= highest && !otherCodes.contains(code))
                        return NearestInType(type, code);
                }
            }
            return QString();
        };
        if (dwItemType == ITEMTYPE_RANGE) {
            QStringList bounds;
            for (const ST_CNV_TYPED_VALUE& value : values) {
                if (value.pHolder == &node && value.dwItemType == ITEMTYPE_RANGE)
                    bounds << nearest(value.strText);
            }
            if (bounds.size() == 2 && !bounds.contains(QString()))
                return node.RefuseItem(CNVSTATUS_SHAPE, range.dwItemType, range.strValue,
                                       ExpectedWithoutBlank(range.strValue,
                                                            QStringLiteral("[%1,%2]").arg(bounds[0], bounds[1])));
        } else if (const QString code = nearest(misfits.front()->strText); !code.isEmpty()) {
            return pHolder->RefuseItem(CNVSTATUS_SHAPE, dwItemType, misfits.front()->strText,
                                       ExpectedWithoutBlank(misfits.front()->strText, code));
        } else if (qint64 number = 0;
                   dwItemType == ITEMTYPE_CODE && ReadInItsForm(misfits.front()->strText, &number)) {
            // The other entries hold every code of the range: the types the
            // values fit would each lie over another member or change the
            // request's words, so none is named, nor any code.
            const CMSF_Profile_ElemInfo* pMember = node.GetElement();
            return pHolder->RefuseItem(CNVSTATUS_SHAPE, dwItemType, misfits.front()->strText,
                                       FormatResourceMessage({LoadQuoted(type),
                                                              LoadQuoted(pMember ? pMember->m_strLabel : QString())},
                                                             IDS_CMDINFO_EXPECT_NO_FREE_CODE));
        }
    }
    // No data type the values fit keeps the member's place and the
    // request's words and takes the increment: each would be refused in its
    // turn, so none is named, and the words say why.
    if (keeping.isEmpty() && !types.isEmpty()) {
        const ST_CNV_TYPED_VALUE& first = *misfits.front();
        const CMSF_Profile_ElemInfo* pElement = first.pHolder ? first.pHolder->GetElement() : nullptr;
        return node.RefuseItem(CNVSTATUS_SHAPE, dataType.dwItemType, dataType.strValue,
                               FormatResourceMessage({GetItemTypeName(first.dwItemType), LoadQuoted(first.strText),
                                                      LoadQuoted(pElement ? pElement->m_strLabel : QString())},
                                                     IDS_CMDINFO_EXPECT_NO_KEEPING_TYPE));
    }
    const QStringList& named = keeping;
    // A value that reads as no number at all ("1x", "0x"): the item is
    // named with words, not with what the value would be taken for.
    if (named.isEmpty() && bOneItem && pHolder) {
        const QString words = FormatResourceMessage({LoadQuoted(type)}, IDS_CMDINFO_EXPECT_VALUE_OF_TYPE);
        if (dwItemType == ITEMTYPE_RANGE && pHolder == &node)
            return node.RefuseItem(CNVSTATUS_SHAPE, range.dwItemType, range.strValue, words);
        return pHolder->RefuseItem(CNVSTATUS_SHAPE, dwItemType, misfits.front()->strText, words);
    }
    if (named.isEmpty())
        return CNVSTATUS_OK;
    const int nBits = LoadTypes().GetBitSize(named.first());
    QStringList fewest;
    for (const QString& candidate : named) {
        if (LoadTypes().GetBitSize(candidate) == nBits)
            fewest << LoadQuoted(candidate);
    }
    const ST_CNV_TYPED_VALUE& first = *misfits.front();
    const CMSF_Profile_ElemInfo* pElement = first.pHolder ? first.pHolder->GetElement() : nullptr;
    return node.RefuseItem(CNVSTATUS_SHAPE, dataType.dwItemType, dataType.strValue,
                           FormatResourceMessage({GetItemTypeName(first.dwItemType), LoadQuoted(first.strText),
                                                  LoadQuoted(pElement ? pElement->m_strLabel : QString()),
                                                  fewest.join(QStringLiteral(", "))},
                                                 IDS_CMDINFO_EXPECT_TYPE_OF_VALUES));
}

// Each entry of a node holds a code of its own: two entries of one code
// make an enumeration that says two things of one value. The second is
// named, with the entry that holds the code first.
int CheckOwnCodes(const CCnvBaseCmd& node, const QString& type,
                  const std::vector<std::unique_ptr<CCnvCmdBlockEnum>>& entries)
{
    QHash<qint64, const CCnvCmdBlockEnum*> first;
    for (const auto& pEntry : entries) {
        qint64 value = 0;
        if (!LoadTypes().ParseValue64(type, pEntry->GetCode(), &value))
            continue;
        const CCnvCmdBlockEnum*& pFirst = first[value];
        if (!pFirst) {
            pFirst = pEntry.get();
            continue;
        }
        const CMSF_Profile_ElemInfo* pMember = node.GetElement();
        const CMSF_Profile_ElemInfo* pHolder = pFirst->GetElement();
        return pEntry->RefuseItem(CNVSTATUS_SHAPE, ITEMTYPE_CODE, pEntry->GetCode(),
                                  FormatResourceMessage({LoadQuoted(pMember ? pMember->m_strLabel : QString()),
                                                         LoadQuoted(pHolder ? pHolder->m_strLabel : QString())},
                                                        IDS_CMDINFO_EXPECT_OWN_CODE));
    }
    return CNVSTATUS_OK;
}

// What the editor writes as the RANGE of a node.
QString ExpectedRange(int hasRange, int hasEntries, const QString& range, const QString& enumPartName)
{
    // The node's enumeration part in other letter case is read as bounds.
    if (hasRange && range.compare(enumPartName, Qt::CaseInsensitive) != 0)
        return LoadResourceString(IDS_CMDINFO_EXPECT_BOUNDS);
    if (hasRange)
        return LoadQuoted(enumPartName);
    return LoadQuoted(hasEntries ? enumPartName : QString());
}

// One child node per element of the part, each parsed; the first failure
// drops that child and ends the loop.
template <class Node, class... Extra>
int ParseChildren(CCnvBaseCmd* pOwner, CMSF_Profile_PartInfo* pPart, quint32 dwKind,
                  std::vector<std::unique_ptr<Node>>& children, Extra... extra)
{
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    quint16 wNumber = 1;
    for (CMSF_Profile_ElemInfo* pElement : std::as_const(elems)) {
        auto pChild = std::make_unique<Node>(pOwner, wNumber++, dwKind, extra...);
        pChild->SetElement(pElement);
        if (const int status = pChild->Parse(); status != CNVSTATUS_OK)
            return status;
        children.push_back(std::move(pChild));
    }
    return CNVSTATUS_OK;
}

template <class Node>
int ValidateChildren(const std::vector<std::unique_ptr<Node>>& children)
{
    for (const auto& pChild : children) {
        if (const int status = pChild->Validate(); status != CNVSTATUS_OK)
            return status;
    }
    return CNVSTATUS_OK;
}

template <class Node>
int MakeChildRows(const std::vector<std::unique_ptr<Node>>& children, CDataCmdArray* pRows)
{
    for (const auto& pChild : children) {
        if (const int status = pChild->MakeRows(pRows); status != CNVSTATUS_OK)
            return status;
    }
    return CNVSTATUS_OK;
}

CDataCmdArray EmptyRows(int kind)
{
    CDataCmdArray rows;
    rows.SetKind(kind);
    return rows;
}

}  // namespace

// ---------------------------------------------------------------- command

int CCnvCommandCommon::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    ReadElement({&m_stName, &m_stTarget, &m_stMessageType, &m_stRelatedMessage, &m_stComment});
    QStringList labels;
    SplitRelatedMessageText(m_stRelatedMessage.strValue, &labels);
    // The messages stand in the same part as the command.
    CMSF_Profile_PartInfo* pPart = m_pElement->m_pParentPart;
    quint16 wNumber = 1;
    for (const QString& label : std::as_const(labels)) {
        auto pMessage = std::make_unique<CCnvCmdMsgTypeOTHER>(this, wNumber++, m_dwDeviceModelKind);
        CMSF_Profile_ElemInfo* pMessageElement = FindMember(pPart, label);
        if (!pMessageElement)
            RefuseReference(CNVSTATUS_NO_TARGET, m_stRelatedMessage.dwItemType, m_stRelatedMessage.strValue);
        pMessage->SetElement(pMessageElement);
        if (const int status = pMessage->Parse(); status != CNVSTATUS_OK)
            return status;
        m_arrMessages.push_back(std::move(pMessage));
    }
    return CNVSTATUS_OK;
}

int CCnvCommandCommon::Validate()
{
    // The values held, not the kinds' fixed answers: those are what was
    // read. A node's own items are judged before its children's: the
    // place a hand edit names (a RELATED_MESSAGE, a DATATYPE) is shown
    // rather than the member it leads to.
    const int status = CShapeCheck(*this)
                           .Same(m_stLabel, MakeLabel())
                           .Filled(m_stName)
                           .Same(m_stTarget, MakeTarget())
                           .Same(m_stMessageType, MakeMessageType())
                           .Same(m_stRelatedMessage, MakeRelatedMessage())
                           .Status();
    if (status != CNVSTATUS_OK)
        return status;
    return ValidateChildren(m_arrMessages);
}

int CCnvCommandCommon::MakeRows(CDataCmdArray* pRows)
{
    CDataCmdArray dataRows = EmptyRows(CMDROW_DATA);
    CDataCmdArray addressRows = EmptyRows(CMDROW_ADDR_SET);
    if (const int status = MakeChildRows(m_arrMessages, &addressRows); status != CNVSTATUS_OK)
        return status;
    // One data row, from the first message: they all carry the same data.
    if (!m_arrMessages.empty()) {
        if (const int status = m_arrMessages.front()->MakeDataRow(&dataRows, &addressRows); status != CNVSTATUS_OK)
            return status;
    }
    pRows->Add(new CDataCmdInfo(KindOfText(GetCommandKindText()), GetNameForRow(), GetCommentForRow(), &dataRows));
    return CNVSTATUS_OK;
}

// ---------------------------------------------------------------- error clear

int CCnvCommandErrorClear::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    ReadElement({&m_stName, &m_stTarget, &m_stMessageType, &m_stRequestType, &m_stRequestData, &m_stRequestDataType,
                 &m_stResponseType, &m_stRelatedMessage, &m_stComment});
    CMSF_Profile_ElemInfo* pCommIfElement = FindTargetElement();
    if (!pCommIfElement)
        return RefuseReference(CNVSTATUS_NOT_FOUND, m_stTarget.dwItemType, m_stTarget.strValue);
    m_cinfo.SetElement(pCommIfElement);
    return m_cinfo.Parse();
}

int CCnvCommandErrorClear::Validate()
{
    if (const int status = CShapeCheck(*this).Same(m_stRelatedMessage, QString()).Status(); status != CNVSTATUS_OK)
        return status;
    if (const int status = CCnvCommandCommon::Validate(); status != CNVSTATUS_OK)
        return status;
    // The request data itself was looked at when the kind was told.
    const int status = CShapeCheck(*this)
                           .Same(m_stRequestType, WriteRequestType())
                           .Same(m_stRequestDataType, RequestHeaderDataType())
                           .Same(m_stResponseType, WriteResponseType())
                           .Status();
    if (status != CNVSTATUS_OK)
        return status;
    return m_cinfo.Validate();
}

// ---------------------------------------------------------------- message

int CCnvCmdMsgTypeOTHER::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    ReadElement({&m_stName, &m_stTarget, &m_stMessageType, &m_stRequestType, &m_stRequestData, &m_stRequestDataType,
                 &m_stResponseType, &m_stResponseData, &m_stResponseDataType, &m_stComment});
    CMSF_Profile_ElemInfo* pCommIfElement = FindTargetElement();
    if (!pCommIfElement)
        return RefuseReference(CNVSTATUS_NOT_FOUND, m_stTarget.dwItemType, m_stTarget.strValue);
    m_cinfo.SetElement(pCommIfElement);
    return m_cinfo.Parse();
}

int CCnvCmdMsgTypeOTHER::Validate()
{
    // The message's own items first: a request that is no request of its
    // kind is what to mend, not the arguments the kind then gets wrong.
    QStringList data;
    SplitTemplate(m_stRequestData.strValue, &data);
    QString expectedDataTypes = MakeRequestDataType();
    bool bValueWords = true;
    // A value word that reads as a number no WORD holds ("<-1>") is named
    // with the request as it would stand with that word brought within a
    // WORD's range, in its form: what the rows would make of it as it is
    // is no word either.
    bool bWordsInRange = true;
    QString inRangeData;
    if (HasArgumentValue() != 1) {
        // A fixed write: the header, the address and the count, then one
        // WORD for every value word of its request.
        const QString word = QStringLiteral("WORD");
        expectedDataTypes = GetRequestHeaderDataType() + QStringLiteral("<DWORD><WORD>");
        for (qsizetype i = 0; i < data.size(); ++i) {
            qint64 value = 0;
            const bool bReads = LoadTypes().ParseValue64(word, data[i], &value);
            const bool bInRange = i < 4 || !bReads || LoadTypes().CheckValueRange(word, data[i], nullptr);
            if (i >= 4) {
                bValueWords = bValueWords && bReads;
                bWordsInRange = bWordsInRange && bInRange;
                expectedDataTypes += QStringLiteral("<WORD>");
            }
            inRangeData += u'<' + (bInRange ? data[i] : NearestInType(word, value)) + u'>';
        }
    }
    // A write's argument values in another spelling make it a fixed write
    // of words that are no numbers.
    QString expectedData = m_stRequestData.strValue;
    expectedData.replace(QLatin1String(CNV_ARGUMENT_VALUES), QLatin1String(CNV_ARGUMENT_VALUES), Qt::CaseInsensitive);
    const int status =
        CShapeCheck(*this)
            .Same(m_stLabel, MakeLabel())
            .Filled(m_stName)
            .Same(m_stTarget, MakeTarget())
            .Same(m_stMessageType, MakeMessageType())
            .Same(m_stRequestType, MakeRequestType())
            // The address rows are read from the request: its header, the
            // first address and the word count.
            .That(data.size() >= 4 && m_stRequestData.strValue.startsWith(GetRequestHeader()), m_stRequestData,
                  [] { return LoadResourceString(IDS_CMDINFO_EXPECT_REQUEST); })
            .That(bWordsInRange, m_stRequestData, [&] { return LoadQuoted(inRangeData); })
            .That(bValueWords && CheckRequestData(m_stRequestData.strValue) == 1, m_stRequestData,
                  [&] {
                      return expectedData != m_stRequestData.strValue ? LoadQuoted(expectedData)
                                                                      : LoadResourceString(IDS_CMDINFO_EXPECT_WORDS);
                  })
            .That(CheckRequestDataType(m_stRequestDataType.strValue) == 1, m_stRequestDataType,
                  [&] { return LoadQuoted(expectedDataTypes); })
            .Same(m_stResponseType, MakeResponseType())
            .Same(m_stResponseData, MakeResponseData())
            .Same(m_stResponseDataType, MakeResponseDataType())
            .Status();
    if (status != CNVSTATUS_OK)
        return status;
    return m_cinfo.Validate();
}

int CCnvCmdMsgTypeOTHER::MakeRows(CDataCmdArray* pAddressRows)
{
    pAddressRows->Add(new CDataCmdAddrSet(GetNameForRow(), GetFirstAddressForRow(), GetWordCountForRow(), 1));
    return CNVSTATUS_OK;
}

int CCnvCmdMsgTypeOTHER::MakeDataRow(CDataCmdArray* pDataRows, const CDataCmdArray* pAddressRows)
{
    CDataCmdArray details = EmptyRows(CMDROW_DETAIL);
    if (const int status = m_cinfo.MakeRows(&details); status != CNVSTATUS_OK)
        return status;
    pDataRows->Add(new CDataCmdData(KindOfText(GetCommandKindText()), GetFirstAddressForRow(),
                                    FormatAddressRowCount(pAddressRows), &details, pAddressRows));
    return CNVSTATUS_OK;
}

// ---------------------------------------------------------------- command information

int CCnvCmdCInfoPart::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    ReadElement({&m_stName, &m_stRef, &m_stComment});
    CMSF_Profile_ElemInfo* pBlockElement = FindBlockElement();
    if (!pBlockElement) {
        // A REF as the editor writes it that finds nothing: the block
        // member relabelled by hand is named, not the REF, when it is the
        // one member of a block label that no command's REF names.
        const QStringList pieces = m_stRef.strValue.split(u'.');
        CMSF_Profile_PartInfo* pBlock = pieces.size() == 3 && m_stRef.strValue == MakeRef()
                                            ? FindKeptPart(GetBlockSection(), pieces[1], PARTTYPE_BLOCK_COMMAND)
                                            : nullptr;
        const CMSF_Profile_PartInfo* pCommands = m_pElement->m_pParentPart;
        if (pBlock && pCommands) {
            QSet<QString> named;
            for (const CMSF_Profile_ElemInfo* pCommand : pCommands->m_arrElems) {
                const CMSF_Profile_ItemInfo* pRef = pCommand ? pCommand->FindItem(ITEMTYPE_REF, 0) : nullptr;
                if (pRef && pRef->GetDataCount() > 0)
                    named.insert(pRef->GetValueText().section(u'.', 2).toLower());
            }
            const CMSF_Profile_ElemInfo* pUnnamed = nullptr;
            int nUnnamed = 0;
            for (const CMSF_Profile_ElemInfo* pMember : pBlock->m_arrElems) {
                if (pMember && pMember->m_strLabel.startsWith(QLatin1String("CInfo_B_Gr"), Qt::CaseInsensitive)
                    && !named.contains(pMember->m_strLabel.toLower())) {
                    pUnnamed = pMember;
                    ++nUnnamed;
                }
            }
            if (nUnnamed == 1)
                return RefuseLoad(CNVSTATUS_NOT_FOUND,
                                  FormatResourceMessage({LoadQuoted(pBlock->m_strLabel), LoadQuoted(pUnnamed->m_strLabel),
                                                         GetItemTypeName(ITEMTYPE_LABEL), LoadQuoted(pUnnamed->m_strLabel),
                                                         LoadQuoted(pieces[2])},
                                                        IDS_CMDINFO_ITEM_DIFFERS));
        }
        return RefuseReference(CNVSTATUS_NOT_FOUND, m_stRef.dwItemType, m_stRef.strValue);
    }
    m_block.SetElement(pBlockElement);
    return m_block.Parse();
}

int CCnvCmdCInfoPart::Validate()
{
    // The REF must name the first BLOCK section by its label of today.
    if (const int status = CShapeCheck(*this).Same(m_stLabel, MakeLabel()).Filled(m_stName).Same(m_stRef, MakeRef()).Status();
        status != CNVSTATUS_OK)
        return status;
    return m_block.Validate();
}

// ---------------------------------------------------------------- block

int CCnvCmdBlockPart::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    ReadElement({&m_stName, &m_stArgument, &m_stComment});
    if (m_stArgument.strValue.isEmpty())
        return CNVSTATUS_OK;
    CMSF_Profile_PartInfo* pArguments = FindNamedBlockPart(*this, m_stArgument, PARTTYPE_COMMAND_ARGUMENT);
    if (!pArguments)
        return CNVSTATUS_NOT_FOUND;
    return ParseChildren(this, pArguments, m_dwDeviceModelKind, m_arrArguments);
}

int CCnvCmdBlockPart::Validate()
{
    // An argument part without elements gives no arguments and so fails
    // here. A command's argument part the member does not name would leave
    // the command's request without its arguments: the member is named.
    const bool bArgumentsUnnamed = m_stArgument.strValue.isEmpty() && HasArgumentValue() == 1
                                   && FindKeptPart(GetBlockSection(), GetArgumentPartName(), PARTTYPE_COMMAND_ARGUMENT);
    const int status = CShapeCheck(*this)
                           .Same(m_stLabel, MakeLabel())
                           .Filled(m_stName)
                           .That(!bArgumentsUnnamed, m_stArgument, [&] { return LoadQuoted(GetArgumentPartName()); })
                           .Same(m_stArgument, MakeArgument())
                           .Status();
    if (status != CNVSTATUS_OK)
        return status;
    return ValidateChildren(m_arrArguments);
}

int CCnvCmdBlockPart::MakeRows(CDataCmdArray* pRows)
{
    if (const int status = MakeChildRows(m_arrArguments, pRows); status != CNVSTATUS_OK)
        return status;
    // A fixed write keeps its values in its request, not in arguments.
    if (HasArgumentValue() == 0 && IsReadCommand() == 0)
        return MakeFixedValueRows(pRows);
    return CNVSTATUS_OK;
}

int CCnvCmdBlockPart::MakeFixedValueRows(CDataCmdArray* pRows)
{
    QList<QPair<QString, QString>> values;
    if (const int status = ParseFixedValues(&values); status != CNVSTATUS_OK)
        return status;
    for (const auto& [type, value] : std::as_const(values))
        pRows->Add(new CDataCmdDetail(type, "", "", "", "", 0, "", "", 0, nullptr, 0, nullptr, value));
    return CNVSTATUS_OK;
}

int CCnvCmdBlockPart::ParseFixedValues(QList<QPair<QString, QString>>* pValues) const
{
    QStringList data;
    QStringList types;
    SplitTemplate(GetRequestDataForRow(), &data);
    SplitTemplate(GetRequestDataTypeForRow(), &types);
    if (data.size() != types.size())
        return CNVSTATUS_TOKEN_COUNT;
    // After the two header words, the first address and the count.
    const QString word = QStringLiteral("WORD");
    for (qsizetype i = 4; i < data.size(); ++i)
        pValues->append({types[i], LoadTypes().FormatValue(word, LoadTypes().ParseValue(word, data[i]), 0)});
    return CNVSTATUS_OK;
}

// ---------------------------------------------------------------- argument

int CCnvCmdBlockArg::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    ReadElement({&m_stName, &m_stDataType, &m_stRange, &m_stMinInc, &m_stEngUnit, &m_stAccess, &m_stComment});
    if (const int status = ParseMembers(); status != CNVSTATUS_OK)
        return status;
    return ParseEntries();
}

int CCnvCmdBlockArg::ParseMembers()
{
    const QString& dataType = m_stDataType.strValue;
    if (!dataType.contains(QLatin1String("CInfo_Arg_Gr")) && !dataType.contains(QLatin1String("_St")))
        return CNVSTATUS_OK;
    CMSF_Profile_PartInfo* pMembers = FindNamedBlockPart(*this, m_stDataType, PARTTYPE_STRUCT);
    if (!pMembers)
        return CNVSTATUS_NOT_FOUND;
    return ParseChildren(this, pMembers, m_dwDeviceModelKind, m_arrMembers);
}

int CCnvCmdBlockArg::ParseEntries()
{
    const QString& range = m_stRange.strValue;
    if (range.isEmpty() || !range.contains(QLatin1String("CInfo_Arg_Gr")) || !range.contains(QLatin1String("_En")))
        return CNVSTATUS_OK;
    CMSF_Profile_PartInfo* pEntries = FindNamedBlockPart(*this, m_stRange, PARTTYPE_ENUM);
    if (!pEntries)
        return CNVSTATUS_NOT_FOUND;
    return ParseChildren(this, pEntries, m_dwDeviceModelKind, m_arrEntries, 0);
}

int CCnvCmdBlockArg::Validate()
{
    const QString& dataType = m_stDataType.strValue;
    const bool bStruct = HasMembers() != 0;
    const int status = CShapeCheck(*this)
        .Same(m_stLabel, MakeLabel())
        .Filled(m_stName)
        .That(bStruct ? dataType == GetStructPartName() : IsValueType(dataType), m_stDataType,
              [&] {
                  return bStruct || dataType.compare(GetStructPartName(), Qt::CaseInsensitive) == 0
                             ? LoadQuoted(GetStructPartName())
                             : ExpectedValueType(dataType);
              })
        .That(IsGeneratedRange(HasRange(), m_stRange.strValue, GetEnumPartName()), m_stRange,
              [&] { return ExpectedRange(HasRange(), HasEntries(), m_stRange.strValue, GetEnumPartName()); })
        .Same(m_stAccess, MakeAccess())
        .Status();
    if (status != CNVSTATUS_OK)
        return status;
    if (const int type = CheckTypeOfValues(*this, m_stDataType, m_stRange); type != CNVSTATUS_OK)
        return type;
    if (const int members = ValidateChildren(m_arrMembers); members != CNVSTATUS_OK)
        return members;
    if (const int entries = ValidateChildren(m_arrEntries); entries != CNVSTATUS_OK)
        return entries;
    return CheckOwnCodes(*this, m_stDataType.strValue, m_arrEntries);
}

int CCnvCmdBlockArg::MakeRows(CDataCmdArray* pRows)
{
    CDataCmdArray members = EmptyRows(CMDROW_STRUCT_SET);
    CDataCmdArray entries = EmptyRows(CMDROW_ENUM_SET);
    if (const int status = MakeChildRows(m_arrMembers, &members); status != CNVSTATUS_OK)
        return status;
    if (const int status = MakeChildRows(m_arrEntries, &entries); status != CNVSTATUS_OK)
        return status;
    pRows->Add(new CDataCmdDetail(GetDataTypeForRow(), GetNameForRow(), GetCommentForRow(), GetMinIncForRow(),
                                  GetEngUnitForRow(), HasRange(), GetRangeUpper(), GetRangeLower(), HasMembers(),
                                  &members, HasEntries(), &entries, QString()));
    return CNVSTATUS_OK;
}

// ---------------------------------------------------------------- member

int CCnvCmdBlockStruct::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    ReadElement({&m_stName, &m_stDataType, &m_stRange, &m_stMinInc, &m_stEngUnit, &m_stOffset, &m_stComment});
    return ParseEntries();
}

int CCnvCmdBlockStruct::ParseEntries()
{
    const QString& range = m_stRange.strValue;
    if (range.isEmpty() || !range.contains(QLatin1String("CInfo_Arg_Gr")) || !range.contains(QLatin1String("_En")))
        return CNVSTATUS_OK;
    CMSF_Profile_PartInfo* pEntries = FindNamedBlockPart(*this, m_stRange, PARTTYPE_ENUM);
    if (!pEntries)
        return CNVSTATUS_NOT_FOUND;
    return ParseChildren(this, pEntries, m_dwDeviceModelKind, m_arrEntries, 1);
}

int CCnvCmdBlockStruct::Validate()
{
    // An OFFSET item without a text is none the rows hold: OK would drop
    // it, the member then standing at bit 0, where the request may count
    // other words than it holds. The edit is the offset's, named here
    // before the request it changes. (A member without an OFFSET item is
    // one the editor writes.)
    const CMSF_Profile_ItemInfo* pOffset = m_pElement->FindItem(ITEMTYPE_OFFSET, 0);
    const bool bEmptyOffset = pOffset && m_stOffset.strValue.isEmpty();
    // Members never have members of their own.
    const int status = CShapeCheck(*this)
        .Same(m_stLabel, MakeLabel())
        .Filled(m_stName)
        .That(IsValueType(m_stDataType.strValue), m_stDataType, [&] { return ExpectedValueType(m_stDataType.strValue); })
        .That(IsGeneratedRange(HasRange(), m_stRange.strValue, GetEnumPartName()), m_stRange,
              [&] { return ExpectedRange(HasRange(), HasEntries(), m_stRange.strValue, GetEnumPartName()); })
        // An offset the member rows would not take is named here: OK
        // would write it as it stands and count the request from it.
        .That(!bEmptyOffset && LoadTypes().IsOffsetForm(m_stOffset.strValue), m_stOffset,
              [&] {
                  const QString free = FreeOffset(*this);
                  return free.isEmpty() ? LoadResourceString(IDS_CMDINFO_EXPECT_OFFSET)
                                        : LoadResourceString(IDS_CMDINFO_EXPECT_OFFSET) + QStringLiteral(": ")
                                              + LoadQuoted(free);
              })
        .Status();
    if (status != CNVSTATUS_OK)
        return status;
    if (const int type = CheckTypeOfValues(*this, m_stDataType, m_stRange); type != CNVSTATUS_OK)
        return type;
    if (const int entries = ValidateChildren(m_arrEntries); entries != CNVSTATUS_OK)
        return entries;
    return CheckOwnCodes(*this, m_stDataType.strValue, m_arrEntries);
}

int CCnvCmdBlockStruct::MakeRows(CDataCmdArray* pRows)
{
    CDataCmdArray entries = EmptyRows(CMDROW_ENUM_SET);
    if (const int status = MakeChildRows(m_arrEntries, &entries); status != CNVSTATUS_OK)
        return status;
    pRows->Add(new CDataCmdStructSet(GetDataTypeForRow(), GetNameForRow(), GetCommentForRow(), GetOffsetForRow(),
                                     GetMinIncForRow(), GetEngUnitForRow(), HasRange(), GetRangeUpper(),
                                     GetRangeLower(), HasEntries(), &entries));
    return CNVSTATUS_OK;
}

// ---------------------------------------------------------------- entry

int CCnvCmdBlockEnum::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    // Only the comment pair the device-model kind chose carries an item type.
    ReadElement({&m_stName, &m_stCategory, &m_stCode, &m_stComment, &m_stComment1});
    return CNVSTATUS_OK;
}

int CCnvCmdBlockEnum::Validate()
{
    return CShapeCheck(*this).Same(m_stLabel, MakeLabel()).Filled(m_stName).Filled(m_stCode).Status();
}

int CCnvCmdBlockEnum::MakeRows(CDataCmdArray* pRows)
{
    const QString comment = m_dwDeviceModelKind == CNV_KIND_ENUM_COMMENT ? GetCommentForRow() : GetComment1ForRow();
    pRows->Add(new CDataCmdEnumSet(GetCodeForRow(), GetNameForRow(), GetCategoryForRow(), comment));
    return CNVSTATUS_OK;
}

// ---------------------------------------------------------------- refusals

int CCnvBaseCmd::RefuseLoad(int status, const QString& fault) const
{
    if (CCmdInfoController* pController = FindController())
        pController->NoteLoadFault(fault);
    return status;
}

namespace {

// Part and member of the element the node was read from.
QStringList ElementPlace(const CMSF_Profile_ElemInfo* pElement)
{
    const CMSF_Profile_PartInfo* pPart = pElement ? pElement->m_pParentPart : nullptr;
    return {LoadQuoted(pPart ? pPart->m_strLabel : QString()), LoadQuoted(pElement ? pElement->m_strLabel : QString())};
}

}  // namespace

int CCnvBaseCmd::RefuseItem(int status, quint32 dwItemType, const QString& found, const QString& expected) const
{
    return RefuseLoad(status, FormatResourceMessage(ElementPlace(m_pElement)
                                                        << GetItemTypeName(dwItemType) << LoadQuoted(found) << expected,
                                                    IDS_CMDINFO_ITEM_DIFFERS));
}

int CCnvBaseCmd::RefuseReference(int status, quint32 dwItemType, const QString& found) const
{
    return RefuseLoad(status, FormatResourceMessage(ElementPlace(m_pElement) << GetItemTypeName(dwItemType)
                                                                             << LoadQuoted(found),
                                                    IDS_CMDINFO_LEADS_NOWHERE));
}

// ---------------------------------------------------------------- request words

bool CnvCountedArguments(const CCnvBaseCmd& message, std::vector<ST_CNV_COUNTED_ARGUMENT>* pArguments,
                         const CCnvBaseCmd* pLeftOut)
{
    std::vector<const CCnvBaseCmd*> pending = {&message};
    while (!pending.empty()) {
        const CCnvBaseCmd* pAt = pending.front();
        pending.erase(pending.begin());
        if (const auto* pArgument = dynamic_cast<const CCnvCmdBlockArg*>(pAt)) {
            ST_CNV_COUNTED_ARGUMENT counted{pArgument, pArgument->GetDataType(), {}};
            for (const auto& pMember : pArgument->GetMembers()) {
                if (pMember.get() == pLeftOut)
                    continue;
                quint32 dwWord = 0;
                quint32 dwBit = 0;
                if (LoadTypes().ParseOffset(pMember->GetOffset(), &dwWord, &dwBit) != CMDSTATUS_OK)
                    return false;
                counted.members.emplace_back(pMember.get(), qint64(dwWord) * 16 + dwBit);
            }
            pArguments->push_back(std::move(counted));
            continue;
        }
        std::vector<const CCnvBaseCmd*> children;
        pAt->GetChildren(&children);
        pending.insert(pending.begin(), children.begin(), children.end());
    }
    return true;
}

qint64 CnvCountArgumentWords(const std::vector<ST_CNV_COUNTED_ARGUMENT>& arguments, const CCnvBaseCmd* pTried,
                             int nTriedBits)
{
    const auto bitsOf = [&](const CCnvBaseCmd* pNode, const QString& type) {
        return pNode == pTried ? nTriedBits : LoadTypes().GetBitSize(type);
    };
    qint64 bits = 0;
    for (const ST_CNV_COUNTED_ARGUMENT& argument : arguments) {
        if (argument.members.empty() && argument.type != QLatin1String("STRUCT")) {
            bits += bitsOf(argument.pNode, argument.type);
            continue;
        }
        qint64 end = 0;
        for (const auto& [pMember, start] : argument.members)
            end = std::max(end, start + bitsOf(pMember, pMember->GetDataType()));
        bits += (end + 15) / 16 * 16;
    }
    return (bits + 15) / 16;
}

// ---------------------------------------------------------------- places

int CnvRefuseMovedMembers(const CCnvBaseCmd& command)
{
    std::vector<const CCnvBaseCmd*> pending = {&command};
    while (!pending.empty()) {
        const CCnvBaseCmd* pAt = pending.back();
        pending.pop_back();
        const bool bNumbered = dynamic_cast<const CCnvCmdBlockArg*>(pAt) || dynamic_cast<const CCnvCmdBlockStruct*>(pAt)
                               || dynamic_cast<const CCnvCmdBlockEnum*>(pAt);
        // Read from the part of its number (not one a DATATYPE or RANGE
        // edited by hand names), under the label of another.
        const CMSF_Profile_ElemInfo* pElement = pAt->GetElement();
        const QString container = pAt->GetContainerName();
        if (bNumbered && pElement && pElement->m_pParentPart
            && pElement->m_pParentPart->m_strLabel.compare(container, Qt::CaseInsensitive) == 0
            && !pElement->m_strLabel.startsWith(container, Qt::CaseInsensitive))
            return pAt->RefuseItem(CNVSTATUS_SHAPE, ITEMTYPE_LABEL, pElement->m_strLabel, LoadQuoted(pAt->MakeLabel()));
        std::vector<const CCnvBaseCmd*> children;
        pAt->GetChildren(&children);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return CNVSTATUS_OK;
}

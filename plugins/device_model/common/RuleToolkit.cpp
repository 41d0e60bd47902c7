/*
 * Reads profile values for the rules: address syntax, expressions turned into texts, TARGET
 * members, number ranges and type sizes. AppendExpression does the flattening by calling itself on
 * the parts of a value, and EvaluateExpression is its entry, which first puts the plug-in's string
 * table in force. Items made by the library's splitters belong to the caller, so CTempItems holds
 * them until the block ends; texts and members needed later are taken out before that. Nothing is
 * kept between calls.
 */
#include "plugins/device_model/common/RuleToolkit.h"

#include "model/DataTypeCheck.h"
#include "model/ProfileException.h"
#include "model/ValueExpression.h"
#include "platform/CheckedIndex.h"
#include "platform/CodePage.h"
#include "platform/StrToUL.h"
#include "plugins/device_model/common/MemberRules.h"
#include "plugins/device_model/common/PluginModule.h"

#include <memory>

namespace {

// Temporary items of the profile library's splitters, freed on every way out.
struct CTempItems {
    CMSF_Profile_ItemArray items;
    CTempItems() = default;
    // A copy would free the same items a second time.
    CTempItems(const CTempItems&) = delete;
    CTempItems& operator=(const CTempItems&) = delete;
    ~CTempItems() { DeleteItemInfoArray(items); }
};

// Device numbers are written with upper-case hexadecimal digits only.
bool IsHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
}

bool IsHexLetter(QChar c)
{
    return c >= u'A' && c <= u'F';
}

// Empty text passes, so a caller that needs at least one digit has to test for that itself.
bool AreHexDigits(QStringView text)
{
    for (QChar c : text) {
        if (!IsHexDigit(c))
            return false;
    }
    return true;
}

// A leading zero is allowed only where a letter digit follows it ("0A").
bool IsValidDeviceNumber(QStringView number)
{
    if (number.isEmpty() || !AreHexDigits(number))
        return false;
    // "0", "1F" and "0A" pass; "00" and "01" fail, as their second digit is no letter.
    return number.size() < 2 || number[0] != u'0' || IsHexLetter(number[1]);
}

// A word number, optionally followed by "." and one bit digit.
bool IsValidWordPart(QStringView word)
{
    const qsizetype dot = word.indexOf(u'.');
    if (dot < 0)
        return IsValidDeviceNumber(word);
    // Exactly one character must follow the dot: in "10.F" the dot is at 2 and the size is 4,
    // while "10.1F" has size 5 and fails. This also makes the read at dot + 1 below valid.
    if (word.size() != dot + 2)
        return false;
    if (!AreHexDigits(word.left(dot)) || !IsHexDigit(word[dot + 1]))
        return false;
    // The leading-zero rule again, applied to the word in front of the dot: "0A.3" passes, "01.3"
    // does not.
    return dot <= 1 || word[0] != u'0' || IsHexLetter(word[1]);
}

quint32 WordsOf(quint64 bits)
{
    // Rounds up without adding to the bit count first, so it cannot wrap: 16 bits give 1 word, 17
    // give 2, 0 give 0.
    return quint32(bits / 16 + (bits % 16 ? 1 : 0));
}

// "word.bit" of an OFFSET value read as one hexadecimal number: "10.3" is
// 0x103, word 0x10 times 16 plus bit 3.
quint64 ReadOffsetBits(QString text)
{
    text.remove(u' ');
    if (text.startsWith(u'.') || text.endsWith(u'.'))
        throw CMSF_Profile_InvalidDescException();
    // A bare word gets bit 0 so that its digits keep their weight: "10" becomes "100", that is
    // 0x100 or bit 256, the start of word 16.
    if (!text.contains(u'.'))
        text += QLatin1String(".0");
    text.remove(u'.');
    if (text.isEmpty())
        throw CMSF_Profile_InvalidDescException();
    return StrToUL32(text, 16);
}

// "section.part.member" of a member, as the rule messages name it.
QString MemberPath(const CMSF_Profile_ElemInfo& elem)
{
    const CMSF_Profile_PartInfo* pPart = elem.m_pParentPart;
    const CMSF_Profile_SectionInfo* pSection = pPart ? pPart->m_pParentSection : nullptr;
    // Missing parents leave empty texts but the dots stay, so the path has three fields in any
    // case.
    return (pSection ? pSection->m_strLabel : QString()) + u'.' + (pPart ? pPart->m_strLabel : QString()) + u'.'
           + elem.m_strLabel;
}

// Walks the value recursively and appends its texts in order. pElem stays the same at every level,
// so relative references inside a referenced item still resolve against the member the caller
// started from.
void AppendExpression(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem, QStringList& out,
                      unsigned unsupportedOperatorId)
{
    if (!pElem)
        return;
    if (!pItem) {
        // Also reached from the nested calls: a reference to an item that cannot be found shows up
        // as "-" in the list.
        out.append(QStringLiteral("-"));
        return;
    }
    switch (pItem->GetValueKind()) {
    case VALUEKIND_LIST: {
        CTempItems values;
        pItem->SplitListValue(values.items);
        for (qsizetype i = 0; i < values.items.size(); ++i) {
            // The comma is an entry of its own: a list of two plain values "A" and "B" gives "A",
            // ",", "B". Macro pieces and condition terms below get no separator.
            if (i > 0)
                out.append(QStringLiteral(","));
            AppendExpression(pElem, values.items[i], out, unsupportedOperatorId);
        }
        break;
    }
    case VALUEKIND_MACRO: {
        CTempItems pieces;
        pItem->ExpandMacroValue(pieces.items);
        for (CMSF_Profile_ItemInfo* pPiece : std::as_const(pieces.items))
            AppendExpression(pElem, pPiece, out, unsupportedOperatorId);
        break;
    }
    case VALUEKIND_PLAIN:
        out.append(pItem->GetPlainValue());
        break;
    case VALUEKIND_CONDITION_EXPR: {
        CTempItems terms;
        pItem->SplitWaitCondition(terms.items);
        for (CMSF_Profile_ItemInfo* pTerm : std::as_const(terms.items))
            AppendExpression(pElem, pTerm, out, unsupportedOperatorId);
        break;
    }
    case VALUEKIND_ASSIGN_EXPR: {
        // The condition owns its name item, so it has to outlive the nested call that reads it.
        // The name's texts come first, then the operator, then the number.
        const _ST_MSF_PROFILE_BIT_CONDITION condition = pItem->GetBitCondition();
        AppendExpression(pElem, condition.pNameItem.get(), out, unsupportedOperatorId);
        // Rules read this list by position: a comparison always gives two
        // texts here, a missing one a single text.
        if (condition.bAssign) {
            out.append(QStringLiteral("  =  "));
            out.append(QString());
        } else {
            out.append(LoadResourceString(unsupportedOperatorId));
        }
        out.append(QString::number(condition.bOn));
        break;
    }
    case VALUEKIND_DUMMY:
        out.append(QStringLiteral("DUMMY"));
        break;
    case VALUEKIND_VALUE_ELEM:
        // An unresolved member adds nothing at all, unlike an unresolved item, which adds "-".
        if (const CMSF_Profile_ElemInfo* pTarget = pItem->GetValueElement(pElem))
            out.append(MemberPath(*pTarget));
        break;
    case VALUEKIND_ITEM_BY_KEYWORD:
        AppendExpression(pElem, GetItemByItemRef(pElem, pItem), out, unsupportedOperatorId);
        break;
    case VALUEKIND_MEMBER_ASSIGN: {
        QString address;
        CMSF_Profile_ElemInfo* pMember = nullptr;
        // Only the returned text is used; the two output arguments are required by the call and
        // then dropped.
        out.append(pItem->GetStructMemberAddress(address, pMember));
        break;
    }
    case VALUEKIND_ELEM_REF:
        if (const CMSF_Profile_ElemInfo* pTarget = pItem->GetRefElem())
            out.append(MemberPath(*pTarget));
        break;
    case VALUEKIND_ITEM_REF:
        AppendExpression(pElem, pItem->GetRefItem(), out, unsupportedOperatorId);
        break;
    case VALUEKIND_ASSIGN_TEMPLATE: {
        // These items belong to the profile: nothing to free.
        CMSF_Profile_ItemArray referenced;
        pItem->GetReferencedItems(referenced);
        for (CMSF_Profile_ItemInfo* pReferenced : std::as_const(referenced))
            AppendExpression(pElem, pReferenced, out, unsupportedOperatorId);
        break;
    }
    default:
        break;
    }
}

}  // namespace

bool IsValidDeviceAddress(QString text, quint32 itemType)
{
    // Bit devices take a plain number: "RX1F" passes, "RX" has no digits and "RX1.2" has a dot, so
    // both fail.
    if (text.startsWith(QLatin1String("RX")) || text.startsWith(QLatin1String("RY")))
        return IsValidDeviceNumber(QStringView(text).mid(2));
    if (text.startsWith(QLatin1String("RWw")) || text.startsWith(QLatin1String("RWr"))) {
        const QStringView word = QStringView(text).mid(3);
        return !word.isEmpty() && IsValidWordPart(word);
    }
    // Only the frame of a reference is tested here, not what stands between the brackets.
    if (text.startsWith(QLatin1String("$(")))
        return text.endsWith(u')');
    if (text == QLatin1String("DUMMY"))
        return true;
    // Searching from index 1 demands a character before the dot, so ".5" is refused. A bare "10"
    // without a dot is refused too, even for an OFFSET.
    if (itemType == ITEMTYPE_OFFSET && text.indexOf(u'.', 1) >= 0)
        return IsValidWordPart(text);
    return false;
}

void EvaluateExpression(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem, QStringList& out,
                        unsigned unsupportedOperatorId)
{
    // The unsupported-operator text is loaded by id from the current string table, so the guard
    // must live until the expression has been flattened.
    CModuleStateGuard guard(GetPluginStringTable());
    AppendExpression(pElem, pItem, out, unsupportedOperatorId);
}

// A missing TARGET, an unresolved reference and a value that is neither a reference nor a list all
// give 0, and in these cases the caller's entries in out stay as they were.
int GetTargetElements(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ElemArray& out)
{
    CMSF_Profile_ItemInfo* pTarget = pElem ? FindColumnItem(pElem, ITEMTYPE_TARGET) : nullptr;
    if (!pTarget)
        return 0;
    // A TARGET without any value cannot be read.
    (void)pTarget->GetValueText();

    const quint32 kind = pTarget->GetValueKind();
    if (kind == VALUEKIND_ELEM_REF) {
        CMSF_Profile_ElemInfo* pFound = pTarget->GetRefElem();
        if (!pFound)
            return 0;
        out.append(pFound);
        return 1;
    }
    if (kind != VALUEKIND_LIST)
        return 0;
    CTempItems values;
    pTarget->SplitListValue(values.items);
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(values.items)) {
        CMSF_Profile_ElemInfo* pFound = pValue->GetValueKind() == VALUEKIND_ELEM_REF ? pValue->GetRefElem() : nullptr;
        if (!pFound) {
            // Entries the caller had in out before the call go as well, so pass an empty array or
            // one that may be lost.
            out.clear();
            return 0;
        }
        out.append(pFound);
    }
    return 1;
}

bool HasCrc32Word(const CMSF_Profile_ItemInfo* pItem)
{
    if (!pItem)
        return false;
    QStringList texts;
    // The texts are copied out because the pieces are freed at the end of this block, before the
    // comparison below runs.
    if (pItem->GetValueKind() == VALUEKIND_MACRO) {
        CTempItems pieces;
        pItem->ExpandMacroValue(pieces.items);
        for (const CMSF_Profile_ItemInfo* pPiece : std::as_const(pieces.items))
            texts.append(pPiece->GetValueText());
    } else {
        texts.append(pItem->GetValueText());
    }
    for (const QString& text : std::as_const(texts)) {
        // The whole text has to be the placeholder; one embedded in a longer text does not count.
        if (text == MsfValueNotation::PH_CRC32_F1922815 || text == MsfValueNotation::PH_CRC32_04C11DB7)
            return true;
    }
    return false;
}

bool IsItemValue(const CMSF_Profile_ItemInfo* pItem, QString text)
{
    return pItem && pItem->GetValueKind() != VALUEKIND_LIST && pItem->GetValueText() == text;
}

bool IsUInt32Range(QString text)
{
    // Read as a 64-bit unsigned number, a minus sign before anything but 0
    // wraps far above 32 bits.
    const ST_NUMBER_SCAN scan = ScanNumber(text);
    // "12x" fails because reading stops at 2 of 3 characters, "-1" because of its sign; "-0"
    // passes.
    return scan.end == text.size() && !scan.bOverflow && (!scan.bNegative || scan.value == 0);
}

bool ParseUInt(QString text, quint32* pResult, int base)
{
    const ST_NUMBER_SCAN scan = ScanNumber(text, base);
    // A null pResult is allowed when only the form matters. The return value looks at the end of
    // the scan alone, so overflow and sign do not show in it.
    if (pResult)
        *pResult = scan.value;
    return scan.end == text.size();
}

bool HasHalfWidthKana(QString text)
{
    // The second byte of a double-byte character can fall into the same range, as in Shift-JIS
    // 0x8A 0xBF, and would be mistaken for kana. Text mixing both kinds therefore gives false.
    if (HasDoubleByteChar(text))
        return false;
    const QByteArray bytes = Platform::ToAnsiCodePage(text);
    for (char c : bytes) {
        // Where char is signed, 0xB1 would be negative and never reach the range below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xA1 && byte <= 0xDF)
            return true;
    }
    return false;
}

void GetListTexts(const CMSF_Profile_ItemInfo* pItem, QStringList& out)
{
    if (!pItem || pItem->GetValueKind() != VALUEKIND_LIST)
        throw CMSF_Profile_InvalidAPICallException();
    if (pItem->m_arrData.isEmpty())
        throw CMSF_Profile_InvalidDescException();
    // Cleared only after both checks, so out is unchanged when an exception is thrown.
    out.clear();
    for (const _ST_MSF_PROFILE_DATAINFO& value : std::as_const(pItem->m_arrData))
        out.append(value.strText);
}

// A simple type is sized directly. For a structure the member with the greatest OFFSET marks the
// end, so the order of the members does not matter: with offsets "0.0" and "1.0" and a 32-bit type
// on the second, 16 + 32 = 48 bits make 3 words.
quint32 GetDataTypeWordSize(const CMSF_Profile_ItemInfo* pDataType)
{
    if (!pDataType || pDataType->m_dwItemType != ITEMTYPE_DATATYPE)
        throw CMSF_Profile_InvalidAPICallException();
    const QString firstText = CheckedAt(pDataType->m_arrData, 0).strText;
    if (pDataType->GetValueKind() != VALUEKIND_STRUCT_REF)
        return WordsOf(GetDataTypeBitSize(firstText));

    CMSF_Profile_ConstItemArray offsets;
    CollectColumnItems(offsets, pDataType->GetStructRefPart(), ITEMTYPE_OFFSET);
    quint64 greatest = 0;
    const CMSF_Profile_ElemInfo* pLast = nullptr;
    for (const CMSF_Profile_ItemInfo* pOffset : std::as_const(offsets)) {
        const quint64 bits = ReadOffsetBits(pOffset->GetPlainValue());
        // Of several members at the same greatest offset, the last one visited supplies the type.
        if (!pLast || bits >= greatest) {
            greatest = bits;
            pLast = pOffset->m_pParentElem;
        }
    }
    // A structure whose members have no OFFSET has size 0.
    if (!pLast)
        return 0;

    // The member's own DATATYPE wins; only without one is the member it refers to asked, one level
    // deep.
    const CMSF_Profile_ItemInfo* pMemberType = FindColumnItem(pLast, ITEMTYPE_DATATYPE);
    if (!pMemberType) {
        if (const CMSF_Profile_ElemInfo* pRef = pLast->GetRefTarget())
            pMemberType = FindColumnItem(pRef, ITEMTYPE_DATATYPE);
    }
    if (!pMemberType)
        throw CMSF_Profile_InvalidDescException();
    // Rounding comes after the sum: a one-bit member at "1.3" ends at 19 + 1 = 20 bits, which
    // takes 2 words.
    return WordsOf(greatest + GetDataTypeBitSize(pMemberType->GetValueText()));
}

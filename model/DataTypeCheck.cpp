#include "model/DataTypeCheck.h"

#include "model/MemberColumns.h"
#include "model/ProfileException.h"
#include "model/ReferenceResolution.h"
#include "platform/NumberScan.h"
#include "platform/StrToUL.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

using namespace ProfileInnerConst;

namespace {

const QLatin1String kConstPrefix{"CONST "};

// The family patterns, matched on the whole type text.
const QLatin1String kBoolType{"BOOL"};
const QLatin1String kBitContainerTypes{"BYTE|WORD|DWORD|BIT_STRING([2-9]|1[0-5])"};
const QLatin1String kSignedTypes{"INT(8|16|32|([2-9]|1[0-5]))"};
const QLatin1String kUnsignedTypes{"UINT(8|16|32|([2-9]|1[0-5]))"};
const QLatin1String kBcdTypes{"BCD(8|16|32|4|12)"};
const QLatin1String kFloatTypes{"REAL|LREAL"};
const QLatin1String kStringTypes{"(STRING|STRING_U)\\([1-9][0-9]{0,}\\)"};

// Value patterns.
const QLatin1String kBoolValue{"0|1"};
const QLatin1String kByteValue{"0x[0-9a-fA-F]{1}|0x[0-9a-fA-F]{2}"};
const QLatin1String kWordValue{"0x[0-9a-fA-F]{1}|0x[0-9a-fA-F]{2}|0x[0-9a-fA-F]{3}|0x[0-9a-fA-F]{4}"};
const QLatin1String kDwordValue{
    "0x[0-9a-fA-F]{1}|0x[0-9a-fA-F]{2}|0x[0-9a-fA-F]{3}|0x[0-9a-fA-F]{4}|"
    "0x[0-9a-fA-F]{5}|0x[0-9a-fA-F]{6}|0x[0-9a-fA-F]{7}|0x[0-9a-fA-F]{8}"};
// The alternation is ungrouped on purpose: a signed decimal without a
// leading zero, or "0".
const QLatin1String kDecimalValue{"^-?([1-9][0-9]*)|0$"};
const QLatin1String kFloatValue{
    "^-?(([0-9]+\\.[0-9]*[1-9][0-9]*)|([0-9]*[1-9][0-9]*\\.[0-9]+)|([0-9]*[1-9][0-9]*)|(0\\.0))$"};

// Magnitude bounds of the floating-point types, as written.
const char kRealMin[] = "1.175494E-38";
const char kRealMax[] = "3.402823E+38";
const char kLRealMin[] = "2.225073858507202E-308";
const char kLRealMax[] = "1.797693134862315E+308";

// Largest array counts.
struct ArrayLimitRow {
    const char* pattern;
    quint64 limit;
};
const ArrayLimitRow kArrayLimits[] = {
    {"DWORD|BIN32|INT32|UINT32|BCD32|REAL", quint64(1) << 30},
    {"LREAL", quint64(1) << 29},
    {"BOOL|BYTE|WORD|BIT_STRING([2-9]|1[0-5])|INT(8|16|([2-9]|1[0-5]))|UINT(8|16|([2-9]|1[0-5]))"
     "|BCD(4|8|12|16)|BIN(8|16|([1-9]|1[0-5]))",
     quint64(1) << 31},
};

// Sizes of the types without a width, per element.
struct FixedSizeRow {
    const char* name;
    quint32 bits;
};
const FixedSizeRow kFixedSizes[] = {
    {"BOOL", 1}, {"BYTE", 8}, {"WORD", 16}, {"DWORD", 32}, {"REAL", 32}, {"LREAL", 64},
};

// Types written with a width; tested in this order on the leading characters.
struct WidthTypeRow {
    const char* prefix;
    bool (*allowed)(quint32 width);
};
const WidthTypeRow kWidthTypes[] = {
    {"BIT_STRING", [](quint32 w) { return w >= 2 && w <= 15; }},
    {"INT", [](quint32 w) { return (w >= 2 && w <= 16) || w == 32; }},
    {"UINT", [](quint32 w) { return (w >= 2 && w <= 16) || w == 32; }},
    {"BCD", [](quint32 w) { return w == 4 || w == 8 || w == 12 || w == 16 || w == 32; }},
    {"BIN", [](quint32 w) { return (w >= 1 && w <= 16) || w == 32; }},
};

// Character size of the string types.
struct StringTypeRow {
    const char* prefix;
    quint32 bitsPerChar;
    quint64 arrayLimit;  // count times length must stay within this
};
const StringTypeRow kStringTypeRows[] = {
    {"STRING(", 8, quint64(1) << 31},
    {"STRING_U(", 16, quint64(1) << 30},
};

// Temporary items, deleted however the scope is left.
struct TempItems {
    CMSF_Profile_ItemArray items;
    TempItems() = default;
    TempItems(const TempItems&) = delete;
    TempItems& operator=(const TempItems&) = delete;
    ~TempItems() { DeleteItemInfoArray(items); }
};

bool Matches(const QString& text, QLatin1String pattern)
{
    return RegexMatch(text, pattern) != 0;
}

QString StripConst(QString type)
{
    if (type.startsWith(kConstPrefix))
        type.remove(0, kConstPrefix.size());
    return type;
}

// A final "()", then a leading "CONST ".
QString StripCallAndConst(QString type)
{
    if (type.endsWith(QLatin1String("()")))
        type.chop(2);
    return StripConst(type);
}


// Reads a whole text as the C library's strtoul does with base 0 (32-bit,
// never the locale): true only when every character was used.
bool ReadWholeUnsigned(const QString& text, quint32* pValue)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int base = 10;
    if (i + 2 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') && DigitValue(text[i + 2]) < 16) {
        base = 16;
        i += 2;
    } else if (i < n && text[i] == u'0') {
        base = 8;
    }
    const qsizetype digitsFrom = i;
    while (i < n && DigitValue(text[i]) < base)
        ++i;
    if (i == digitsFrom || i != n)
        return false;
    *pValue = StrToUL32(text, 0);
    return true;
}

// Unsigned decimal of the pattern kDecimalValue. A minus sign makes any such
// value invalid: wrapping it around, as the C library does, would let a long
// negative number through as a small one.
bool ReadUnsignedDecimal(const QString& value, quint64* pValue)
{
    if (value.startsWith(QLatin1Char('-')))
        return false;
    bool ok = false;
    *pValue = value.toULongLong(&ok, 10);
    return ok;
}

double ReadBound(const char* text)
{
    double value = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

int CheckFloat(const QString& value, bool bLong)
{
    if (!Matches(value, kFloatValue) && value != QLatin1String("0"))
        return 0;
    const std::string text = value.toStdString();  // ASCII by the pattern
    double number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Out of range either way: too large, or a non-zero too small to hold.
    if (ec != std::errc() || end != text.data() + text.size())
        return 0;
    if (number == 0)
        return 1;
    const double magnitude = std::fabs(number);
    const double low = ReadBound(bLong ? kLRealMin : kRealMin);
    const double high = ReadBound(bLong ? kLRealMax : kRealMax);
    return magnitude >= low && magnitude <= high ? 1 : 0;
}

// Width of "INT16" and the like: the digits after the family name.
quint32 TypeWidth(const QString& type, qsizetype prefixLength)
{
    return type.mid(prefixLength).toUInt();
}

// Multiplies sizes; a product beyond 32 bits is refused rather than wrapped.
quint32 SizeTimes(quint64 a, quint64 b)
{
    const quint64 product = a * b;
    if ((a != 0 && product / a != b) || product > std::numeric_limits<quint32>::max())
        throw CMSF_Profile_RangeException();
    return static_cast<quint32>(product);
}

// Limit of the string types; the length is 1 or more by the pattern.
quint64 StringArrayLimit(const QString& type)
{
    for (const StringTypeRow& row : kStringTypeRows) {
        const QLatin1String prefix(row.prefix);
        if (!type.startsWith(prefix))
            continue;
        bool ok = false;
        const quint64 length = type.mid(prefix.size()).chopped(1).toULongLong(&ok, 10);
        return ok && length != 0 ? row.arrayLimit / length : 0;
    }
    return 0;
}

}  // namespace

int CheckValueAgainstDataType(const QString& value, const QString& dataType)
{
    QString type = StripCallAndConst(dataType);
    const qsizetype bracket = type.indexOf(QLatin1Char('['));
    if (bracket >= 0)
        type.truncate(bracket);

    if (type == kBoolType)
        return Matches(value, kBoolValue) ? 1 : 0;

    if (Matches(type, kBitContainerTypes)) {
        if (type == QLatin1String("BYTE"))
            return Matches(value, kByteValue) ? 1 : 0;
        if (type == QLatin1String("WORD"))
            return Matches(value, kWordValue) ? 1 : 0;
        if (type == QLatin1String("DWORD"))
            return Matches(value, kDwordValue) ? 1 : 0;
        // BIT_STRINGn: a hexadecimal word within n bits.
        if (!Matches(value, kWordValue))
            return 0;
        const quint32 bits = TypeWidth(type, qsizetype(sizeof("BIT_STRING") - 1));
        return StrToUL32(value, 0) <= (quint32(1) << bits) - 1 ? 1 : 0;
    }

    if (Matches(type, kSignedTypes)) {
        if (!Matches(value, kDecimalValue))
            return 0;
        bool ok = false;
        const qint64 number = value.toLongLong(&ok, 10);
        const quint32 bits = TypeWidth(type, 3);
        const qint64 high = (qint64(1) << (bits - 1)) - 1;
        return ok && number >= -high - 1 && number <= high ? 1 : 0;
    }

    if (Matches(type, kUnsignedTypes)) {
        quint64 number = 0;
        if (!Matches(value, kDecimalValue) || !ReadUnsignedDecimal(value, &number))
            return 0;
        const quint32 bits = TypeWidth(type, 4);
        return number <= (quint64(1) << bits) - 1 ? 1 : 0;
    }

    if (Matches(type, kBcdTypes)) {
        quint64 number = 0;
        if (!Matches(value, kDecimalValue) || !ReadUnsignedDecimal(value, &number))
            return 0;
        quint64 high = 1;
        for (quint32 digits = TypeWidth(type, 3) / 4; digits > 0; --digits)
            high *= 10;
        return number <= high - 1 ? 1 : 0;
    }

    if (Matches(type, kFloatTypes))
        return CheckFloat(value, type == QLatin1String("LREAL"));

    if (Matches(type, kStringTypes)) {
        const qsizetype open = type.indexOf(QLatin1Char('('));
        const quint32 length = StrToUL32(type.mid(open + 1).chopped(1), 10);
        return quint64(value.size()) <= length ? 1 : 0;
    }
    return 1;
}

int CheckDataTypeArrayCount(const QString& dataType, quint64 count)
{
    const QString type = StripCallAndConst(dataType);
    for (const ArrayLimitRow& row : kArrayLimits) {
        if (Matches(type, QLatin1String(row.pattern)))
            return count <= row.limit ? 1 : 0;
    }
    if (Matches(type, kStringTypes))
        return count <= StringArrayLimit(type) ? 1 : 0;
    return 1;
}

quint32 GetDataTypeBitSize(const QString& dataType)
{
    QString type = StripConst(dataType);

    quint32 count = 1;
    const qsizetype bracket = type.indexOf(QLatin1Char('['));
    if (bracket >= 1 && type.endsWith(QLatin1Char(']'))) {
        if (!ReadWholeUnsigned(type.mid(bracket + 1, type.size() - bracket - 2), &count))
            throw CMSF_Profile_InvalidDescException();
        type.truncate(bracket);
    }

    for (const FixedSizeRow& row : kFixedSizes) {
        if (type == QLatin1String(row.name))
            return SizeTimes(row.bits, count);
    }
    for (const WidthTypeRow& row : kWidthTypes) {
        const QLatin1String prefix(row.prefix);
        if (!type.startsWith(prefix))
            continue;
        quint32 width = 0;
        if (!ReadWholeUnsigned(type.mid(prefix.size()), &width))
            throw CMSF_Profile_InvalidDescException();
        if (!row.allowed(width))
            throw CMSF_Profile_RangeException();
        return SizeTimes(width, count);
    }
    for (const StringTypeRow& row : kStringTypeRows) {
        const QLatin1String prefix(row.prefix);
        if (!type.startsWith(prefix) || !type.endsWith(QLatin1Char(')')))
            continue;
        quint32 length = 0;
        if (!ReadWholeUnsigned(type.mid(prefix.size()).chopped(1), &length) || length == 0)
            throw CMSF_Profile_InvalidDescException();
        return SizeTimes(quint64(row.bitsPerChar) * length, count);
    }
    throw CMSF_Profile_RangeException();
}

int CMSF_Profile_ElemInfo::GetTargetElems(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ElemArray& array, int bExpand)
{
    CMSF_Profile_ItemInfo* pTarget = FindColumnItem(pElem, ITEMTYPE_TARGET);
    if (!pTarget)
        return 0;

    const quint32 kind = pTarget->GetValueKind();
    if (kind == VALUEKIND_LIST) {
        // The messages of a group name its members through the same TARGET
        // list: a check resolves each list once. A list one of whose values
        // names no element is kept as a lone null.
        CLabelIndexes* pIndexes = ActiveLabelIndexes();
        std::optional<CLabelIndexes::ST_RESOLVED_KEY> key;
        if (pIndexes) {
            key = ResolvedKey(*pTarget, RESOLVED_TARGET_LIST, ValuesKeyText(*pTarget));
            if (const CLabelIndexes::CResolvedNodes* pFound = pIndexes->Resolved(*key)) {
                if (pFound->size() == 1 && !pFound->first()) {
                    array.clear();
                    return 0;
                }
                for (const void* pNode : *pFound)
                    array.append(AsChangeable(static_cast<const CMSF_Profile_ElemInfo*>(pNode)));
                return 1;
            }
        }
        CLabelIndexes::CResolvedNodes found;
        TempItems split;
        pTarget->SplitListValue(split.items);
        for (CMSF_Profile_ItemInfo* pValue : std::as_const(split.items)) {
            CMSF_Profile_ElemInfo* pFound =
                pValue->GetValueKind() == VALUEKIND_ELEM_REF ? pValue->GetRefElem() : nullptr;
            if (!pFound) {
                if (key)
                    pIndexes->KeepResolved(*key, {nullptr});
                array.clear();
                return 0;
            }
            array.append(pFound);
            found.append(pFound);
        }
        if (key)
            pIndexes->KeepResolved(*key, std::move(found));
        return 1;
    }
    if (kind != VALUEKIND_ELEM_REF)
        return 0;

    CMSF_Profile_ElemInfo* pFound = pTarget->GetRefElem();
    if (!pFound)
        return 0;
    const CMSF_Profile_PartInfo* pPart = pFound->m_pParentPart;
    const bool bCommand = pPart
                          && (pPart->m_dwPartType == PARTTYPE_BLOCK_COMMAND
                              || pPart->m_dwPartType == PARTTYPE_COMM_IF_COMMAND);
    if (!bExpand || !bCommand) {
        array.append(pFound);
        return 1;
    }
    // A command stands for the elements of its argument part. Both command
    // part types show an ARGUMENT column; the member a command's REF leads
    // to may be of a part that shows none.
    CMSF_Profile_ItemInfo* pArgument = pFound->FindItem(ITEMTYPE_ARGUMENT, 0);
    if (!pArgument) {
        CMSF_Profile_ElemInfo* pBase = pFound->GetRefTarget();
        pArgument = FindColumnItem(pBase, ITEMTYPE_ARGUMENT);
    }
    CMSF_Profile_PartInfo* pArgs = pArgument ? pArgument->GetRefPart() : nullptr;
    if (!pArgs)
        return 0;
    CMSF_Profile_ElemArray elems;
    pArgs->GetElems(elems);
    array.append(elems);
    return 1;
}

/*
 * Checks and reads typed values, measures types and bit offsets, and recognises generated names.
 * One fixed table gives each integer type its radix and range, a second gives its class and width
 * and also holds STRUCT. CheckValueByDataType tries the caller's rule codes in turn through
 * BreaksRule; its range rules and ParseValueByDataType both read the text with ParseLiteral, which
 * removes hexadecimal notation and leaves the digits to ConvertInt64. CheckAddressOverlap sorts
 * member placements and measures them with the class table's widths. Name checks walk simple
 * patterns by hand and leave the others to the regex.
 */
#include "core/DataType.h"

#include "model/RegexMatch.h"
#include "platform/NumberScan.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

struct ST_DATATYPE_ROW {
    const char* name;
    _DateTypeCnv cnv;
};

// Values follow the field order of _DateTypeCnv: bits, radix, hexadecimal digits, signed flag,
// minimum, maximum. BCD rows are bounded by the decimal digits that fit at four bits each, not by
// the bit range: 16 bits hold four digits, so BCD16 ends at 9999 while UINT16 ends at 65535.
const ST_DATATYPE_ROW DATA_TYPE_ROWS[] = {
    {"BOOL", {1, 2, 0, 0, 0, 1}},
    {"BIT_STRING4", {4, 16, 1, 0, 0, 15}},
    {"INT4", {4, 10, 0, 1, -8, 7}},
    {"UINT4", {4, 10, 0, 0, 0, 15}},
    {"BCD4", {4, 10, 0, 0, 0, 9}},
    {"BYTE", {8, 16, 2, 0, 0, 255}},
    {"INT8", {8, 10, 0, 1, -128, 127}},
    {"UINT8", {8, 10, 0, 0, 0, 255}},
    {"BCD8", {8, 10, 0, 0, 0, 99}},
    {"WORD", {16, 16, 4, 0, 0, 65535}},
    {"INT16", {16, 10, 0, 1, -32768, 32767}},
    {"UINT16", {16, 10, 0, 0, 0, 65535}},
    {"BCD16", {16, 10, 0, 0, 0, 9999}},
    {"DWORD", {32, 16, 8, 0, 0, 4294967295LL}},
    {"INT32", {32, 10, 0, 1, -2147483648LL, 2147483647LL}},
    {"UINT32", {32, 10, 0, 0, 0, 4294967295LL}},
    {"BCD32", {32, 10, 0, 0, 0, 99999999}},
};

// The class of a type: hexadecimal flag, decimal flag, bit width.
struct ST_DATATYPE_KIND {
    quint32 dwHex;
    quint32 dwDecimal;
    quint32 dwBits;
};

// STRUCT is found here but not in DATA_TYPE_ROWS, so it has a class and a width but no range or
// literal form. Its hexadecimal flag is 2147483647, so test the flags for nonzero, not for
// equality with 1. Its width of 0xFFFFFFFF makes practically any member placed after it count as
// overlapping.
const std::pair<const char*, ST_DATATYPE_KIND> DATA_TYPE_KIND_ROWS[] = {
    {"BOOL", {0, 0, 1}},
    {"BIT_STRING4", {1, 0, 4}},
    {"INT4", {0, 1, 4}},
    {"UINT4", {0, 1, 4}},
    {"BCD4", {0, 1, 4}},
    {"BYTE", {1, 0, 8}},
    {"INT8", {0, 1, 8}},
    {"UINT8", {0, 1, 8}},
    {"BCD8", {0, 1, 8}},
    {"WORD", {1, 0, 16}},
    {"INT16", {0, 1, 16}},
    {"UINT16", {0, 1, 16}},
    {"BCD16", {0, 1, 16}},
    {"DWORD", {1, 0, 32}},
    {"INT32", {0, 1, 32}},
    {"UINT32", {0, 1, 32}},
    {"BCD32", {0, 1, 32}},
    {"STRUCT", {2147483647u, 0, 0xFFFFFFFFu}},
};

// Built on its first use, whoever asks first; reached through a function so
// no static initialiser can meet it unconstructed.
const std::map<QString, ST_DATATYPE_KIND>& DataTypeKindMap()
{
    static const std::map<QString, ST_DATATYPE_KIND> g_mapDataTypeKind = [] {
        std::map<QString, ST_DATATYPE_KIND> kinds;
        for (const auto& [name, kind] : DATA_TYPE_KIND_ROWS)
            kinds.emplace(QString::fromLatin1(name), kind);
        return kinds;
    }();
    return g_mapDataTypeKind;
}

// Null for a name outside the class table. The pointer stays valid until static data is destroyed,
// because the map it points into is never changed after it is built. The lookup is case-sensitive.
const ST_DATATYPE_KIND* FindDataTypeKind(const QString& dataType)
{
    const auto& map = DataTypeKindMap();
    const auto it = map.find(dataType);
    return it == map.end() ? nullptr : &it->second;
}

// Overflow is kept apart from Invalid because the range rules treat it as out of range, while
// ParseValueByDataType rejects both.
enum class ELiteral { Valid, Invalid, Overflow };

// The run time's 64-bit string-to-integer conversion in radix 10 or 16
// ("C" locale), asked to use up the whole text. A well-formed number beyond
// 64 bits is reported apart from text that is no number at all.
ELiteral ConvertInt64(const QString& text, int radix, qint64* pValue)
{
    const qsizetype size = text.size();
    // Reads past the end give NUL, so the sign and prefix tests can look ahead without checking
    // the length first.
    auto at = [&](qsizetype i) -> char16_t { return i < size ? text[i].unicode() : u'\0'; };
    qsizetype i = 0;
    while (i < size && (at(i) == u' ' || (at(i) >= u'\t' && at(i) <= u'\r')))
        ++i;
    bool negative = false;
    if (at(i) == u'+' || at(i) == u'-') {
        negative = at(i) == u'-';
        ++i;
    }
    // The prefix is skipped only when a hexadecimal digit follows. For a bare "0x" the scan reads
    // the 0, stops at the x and ends as Invalid because text is left over.
    if (radix == 16 && at(i) == u'0' && (at(i + 1) == u'x' || at(i + 1) == u'X') && DigitValue(at(i + 2)) < 16)
        i += 2;

    // The negative side reaches one further than the positive one, so -9223372036854775808 is
    // accepted and 9223372036854775808 overflows.
    const quint64 limit = negative ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull;
    const qsizetype firstDigit = i;
    quint64 magnitude = 0;
    bool overflow = false;
    for (; i < size; ++i) {
        const int digit = DigitValue(at(i));
        if (digit >= radix)
            break;
        // After an overflow the loop still runs on through the digits, because a stray character
        // behind them must turn the answer into Invalid.
        if (!overflow) {
            // Tests before multiplying, so magnitude itself cannot wrap. With the positive limit
            // and radix 10, a magnitude of 922337203685477580 may still take the digit 7, since
            // (limit - 7) / 10 is the same number; for the digit 8 the quotient is one less and
            // the literal overflows.
            if (magnitude > (limit - static_cast<quint64>(digit)) / static_cast<quint64>(radix))
                overflow = true;
            else
                magnitude = magnitude * static_cast<quint64>(radix) + static_cast<quint64>(digit);
        }
    }
    // No digits at all, or anything behind them, trailing blanks included, is Invalid. This comes
    // before the overflow test, so malformed text is never reported as merely too large.
    if (i == firstDigit || i != size)
        return ELiteral::Invalid;
    if (overflow)
        return ELiteral::Overflow;
    *pValue = negative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude);
    return ELiteral::Valid;
}

// Takes the text by value because the hexadecimal branch cuts it down. The result is not compared
// with the type's minimum and maximum; *pValue is written only for Valid.
ELiteral ParseLiteral(const CDataTypeTable& table, const QString& dataType, QString value, qint64* pValue)
{
    const auto it = table.constFind(dataType);
    if (it == table.constEnd())
        return ELiteral::Invalid;
    const _DateTypeCnv& cnv = *it;
    // BOOL is compared as exact text, so "01", "+1" or " 1" are no literals of it, although the
    // integer conversion would take them.
    if (cnv.dwRadix == 2) {
        if (value == u"1" || value == u"0") {
            *pValue = value == u"1" ? 1 : 0;
            return ELiteral::Valid;
        }
        return ELiteral::Invalid;
    }
    // Both notations are optional: "0x1F", "1Fh" and "1F" all give 31. Cutting a final h loses no
    // digit, as h is not a hexadecimal one. Text that held only the notation is empty afterwards
    // and is refused below.
    if (cnv.dwRadix == 16) {
        if (value.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            value.remove(0, 2);
        if (value.endsWith(u'h', Qt::CaseInsensitive))
            value.chop(1);
    }
    if (value.isEmpty())
        return ELiteral::Invalid;
    return ConvertInt64(value, static_cast<int>(cnv.dwRadix), pValue);
}

// Stricter than ConvertInt64: no plus sign, no blanks, and a lone "-" fails. A minus sign passes
// for unsigned types too; there the range rule catches it, as -5 lies below the minimum 0.
bool IsDecimalForm(const QString& value)
{
    const QString digits = value.startsWith(u'-') ? value.mid(1) : value;
    if (digits.isEmpty())
        return false;
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Whether the value breaks the rule of one code.
bool BreaksRule(const CDataTypeTable& table, int code, const QString& dataType, const QString& value,
                QStringList* pTexts)
{
    // Rules for another class of type pass instead of failing, so one code list can serve all
    // types. The class tests use the fixed class table; only the range rules consult the table
    // passed in.
    switch (code) {
    case 11: case 16: case 23:
        // The prefix is compared in lower case only, so "0X1F" breaks this rule although
        // ParseLiteral can read it.
        return IsHexDataType(dataType) && !value.startsWith(QLatin1String("0x"));
    case 12: case 17: case 24:
        // Asks for at least one digit behind the prefix: "0x" alone passes the prefix rule above
        // and fails here.
        return IsHexDataType(dataType) && !RegexMatch(value, QStringLiteral("(0x[0-9a-fA-F]{1,})"));
    case 13: case 18: case 25:
        return IsNumericDataType(dataType) && value.startsWith(QLatin1String("0x"));
    case 14: case 19: case 26:
        return IsNumericDataType(dataType) && !IsDecimalForm(value);
    case 15: case 20: case 27:
        return dataType == u"BOOL" && value != u"0" && value != u"1";
    case 21:
        return !IsDecimalStep(value);
    // Text that is no literal, or a type missing from the table, does not break the range rule;
    // malformed text is left to the form rules. For INT8, "200" is above 127, so the rule fails
    // and the texts become "-128" and "127".
    case 55: case 56: case 57: {
        const auto it = table.constFind(dataType);
        if (it == table.constEnd())
            return false;
        qint64 number = 0;
        const ELiteral literal = ParseLiteral(table, dataType, value, &number);
        const bool outside = literal == ELiteral::Overflow
            || (literal == ELiteral::Valid && (number < it->llMin || number > it->llMax));
        if (outside && pTexts)
            *pTexts = QStringList{FormatDataTypeMin(*it), FormatDataTypeMax(*it)};
        return outside;
    }
    default:
        return false;
    }
}

// Casting to 32 bits loses nothing for the table's bounds, as none needs more. The signed flag
// picks the cast: 4294967295 would print as -1 through qint32. Hexadecimal bounds are padded to
// the type's digits, so WORD gives 0x0000 and 0xFFFF.
QString FormatBound(const _DateTypeCnv& record, qint64 value, const char* boolText)
{
    switch (record.dwRadix) {
    case 2:
        return QString::fromLatin1(boolText);
    case 10:
        return record.dwSigned ? QString::number(static_cast<qint32>(value))
                               : QString::number(static_cast<quint32>(value));
    default:
        switch (record.dwHexDigits) {
        case 8: return QString::asprintf("0x%08X", static_cast<quint32>(value));
        case 4: return QString::asprintf("0x%04X", static_cast<quint32>(value));
        case 2: return QString::asprintf("0x%02X", static_cast<quint32>(value));
        default: return QString::asprintf("0x%01X", static_cast<quint32>(value));
        }
    }
}

// The generated-name patterns below are literal letters, digits and
// underscores with runs of "[0-9]{2,}" between them, each run followed by
// a letter or an underscore or by the pattern's end. Such a run can only
// end where the digits end, so walking the name once decides what
// std::regex_match decides. A name of ASCII characters alone is the same
// bytes in the code page the regex reads; other names, and any other
// pattern, go to the regex. 1 or 0; -1 when the walk cannot decide.
int MatchDigitRunPattern(const QString& name, const char* pattern)
{
    static constexpr char kRun[] = "[0-9]{2,}";
    constexpr qsizetype nRunLength = sizeof kRun - 1;
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto isLiteral = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    };
    // Tested before the pattern, so such a name goes to the regex whatever the pattern is.
    for (const QChar c : name)
        if (c.unicode() >= 0x80)
            return -1;
    // First the pattern alone, so that the answer never depends on the name;
    // the patterns are the fixed tables' own texts, looked at once each.
    const auto isWalkable = [&](const char* text) {
        for (const char* p = text; *p;) {
            if (std::strncmp(p, kRun, nRunLength) == 0) {
                p += nRunLength;
                // A digit behind a run would break the greedy walk: "[0-9]{2,}5" matches "125"
                // only if the run gives the 5 back. A second run directly behind the first is
                // refused too, as its bracket is no literal.
                if (*p && (!isLiteral(*p) || (*p >= '0' && *p <= '9')))
                    return false;
            } else if (!isLiteral(*p)) {
                return false;
            } else {
                ++p;
            }
        }
        return true;
    };
    // Keyed by the pointer, not the text, so a pattern must keep its address and content for the
    // life of the thread, as the string literals in the tables do. Each thread has its own map, so
    // no lock is needed.
    thread_local std::map<const char*, bool> s_walkable;
    auto known = s_walkable.find(pattern);
    if (known == s_walkable.end())
        known = s_walkable.emplace(pattern, isWalkable(pattern)).first;
    if (!known->second)
        return -1;
    // For "PInfo_Struct_P[0-9]{2,}", the name "PInfo_Struct_P07" matches the letters, the run
    // takes 07 and both end together. "PInfo_Struct_P7" fails on the run's length, and
    // "PInfo_Struct_P07x" fails at the end because a character is left over.
    qsizetype at = 0;
    for (const char* p = pattern; *p;) {
        if (std::strncmp(p, kRun, nRunLength) == 0) {
            const qsizetype start = at;
            while (at < name.size() && isDigit(name[at].unicode()))
                ++at;
            if (at - start < 2)
                return 0;
            p += nRunLength;
            continue;
        }
        if (at >= name.size() || name[at] != QLatin1Char(*p))
            return 0;
        ++at;
        ++p;
    }
    return at == name.size() ? 1 : 0;
}

// Only a definite 1 or 0 from the walk is final; -1 falls through to the regex.
bool MatchPattern(const QString& name, const char* pattern)
{
    const int nWalked = MatchDigitRunPattern(name, pattern);
    if (nWalked >= 0)
        return nWalked == 1;
    return RegexMatch(name, QString::fromLatin1(pattern)) != 0;
}

}  // namespace

// Callers select a pattern by its position, and IsKnownDataType relies on index 3 being the
// structure pattern, so the order must not change.
const char* const PINFO_PART_NAME_PATTERNS[PINFO_PART_PATTERN_COUNT] = {
    "PInfo_Block_Data",
    "PInfo_Gr[0-9]{2,}_CommIf_Data",
    "PInfo_Message_Data",
    "PInfo_Struct_P[0-9]{2,}",
    "PInfo_Enum_P[0-9]{2,}",
    "PInfo_Enum_St_P[0-9]{2,}_[0-9]{2,}",
};

// Positions are the indexes MatchPInfoAutoName takes. Entries 1 and 11 hold the same text, so a
// name that matches one matches both.
const char* const PINFO_AUTO_NAME_PATTERNS[PINFO_AUTO_PATTERN_COUNT] = {
    "PInfo_B_Gr[0-9]{2,}_[0-9]{2,}",
    "PInfo_St_P[0-9]{2,}_[0-9]{2,}",
    "PInfo_C_Gr[0-9]{2,}_[0-9]{2,}",
    "PInfo_C_Blank[0-9]{2,}",
    "QORD_PInfo_Gr[0-9]{2,}_CommIf_Data_R",
    "QORD_PInfo_Gr[0-9]{2,}_CommIf_Data_W",
    "",
    "Auto_PInfo_Gr[0-9]{2,}_CommIf_Data_W",
    "QORDRead_PInfo",
    "QORDWrite_PInfo",
    "AutoWrite_PInfo",
    "PInfo_St_P[0-9]{2,}_[0-9]{2,}",
    "PInfo_En_P[0-9]{2,}_[0-9]{2,}",
    "PInfo_En_St_P[0-9]{2,}_[0-9]{2,}_[0-9]{2,}",
};

// Adds to what the table already holds: rows of the same name are replaced, others stay.
void BuildDataTypeTable(CDataTypeTable* pTable)
{
    pTable->reserve(17);
    for (const ST_DATATYPE_ROW& row : DATA_TYPE_ROWS)
        pTable->insert(QString::fromLatin1(row.name), row.cnv);
}

const CDataTypeTable& GetDataTypeTable()
{
    static const CDataTypeTable table = [] {
        CDataTypeTable built;
        BuildDataTypeTable(&built);
        return built;
    }();
    return table;
}

QString FormatDataTypeMin(const _DateTypeCnv& record)
{
    return FormatBound(record, record.llMin, "0");
}

QString FormatDataTypeMax(const _DateTypeCnv& record)
{
    return FormatBound(record, record.llMax, "1");
}

QString FormatDataTypeMin(const QString& dataType)
{
    const CDataTypeTable& table = GetDataTypeTable();
    const auto it = table.constFind(dataType);
    return it == table.constEnd() ? QString() : FormatDataTypeMin(*it);
}

QString FormatDataTypeMax(const QString& dataType)
{
    const CDataTypeTable& table = GetDataTypeTable();
    const auto it = table.constFind(dataType);
    return it == table.constEnd() ? QString() : FormatDataTypeMax(*it);
}

// The order of codes decides which failure is reported. With 14 before 55, the UINT8 text "300"
// passes the decimal form, then fails the range and returns 55 with "0" and "255". Codes
// BreaksRule does not know count as passed, and *pTexts keeps its content unless a range rule
// fails.
int CheckValueByDataType(const CDataTypeTable& table, const QList<int>& codes, const QString& dataType,
                         const QString& value, QStringList* pTexts)
{
    for (int code : codes) {
        if (BreaksRule(table, code, dataType, value, pTexts))
            return code;
    }
    return 0;
}

// Only the form is judged: "300" is read as 300 even for UINT8, and the range is left to codes 55
// to 57. On failure *pValue is left untouched, and a literal beyond 64 bits counts as a failure.
int ParseValueByDataType(const CDataTypeTable& table, const QString& dataType, const QString& value,
                         qint64* pValue)
{
    qint64 number = 0;
    if (ParseLiteral(table, dataType, value, &number) != ELiteral::Valid)
        return 0;
    if (pValue)
        *pValue = number;
    return 1;
}

quint32 IsHexDataType(const QString& dataType)
{
    const ST_DATATYPE_KIND* pKind = FindDataTypeKind(dataType);
    return pKind ? pKind->dwHex : 0;
}

quint32 IsNumericDataType(const QString& dataType)
{
    const ST_DATATYPE_KIND* pKind = FindDataTypeKind(dataType);
    return pKind ? pKind->dwDecimal : 0;
}

// A structure part name such as PInfo_Struct_P01 is not in the class table, so its width is 0
// here.
quint32 LookupDataTypeBits(const QString& dataType)
{
    const ST_DATATYPE_KIND* pKind = FindDataTypeKind(dataType);
    return pKind ? pKind->dwBits : 0;
}

int IsDecimalStep(const QString& text)
{
    return RegexMatch(text, QStringLiteral("10*|0\\.0*1"));
}

// Leaves *pIsStructure untouched for an unknown name, so look at it only after a result of 1. The
// entry STRUCT itself is answered from the class table and counts as no structure.
int IsKnownDataType(const QString& dataType, int* pIsStructure)
{
    if (MatchPInfoPartName(dataType, 3)) {
        if (pIsStructure)
            *pIsStructure = 1;
        return 1;
    }
    if (FindDataTypeKind(dataType)) {
        if (pIsStructure)
            *pIsStructure = 0;
        return 1;
    }
    return 0;
}

quint32 ParseNumberText(const QString& text, int* pOk)
{
    int ignored = 0;
    if (!pOk)
        pOk = &ignored;
    *pOk = 0;
    const QString upper = text.toUpper();
    // Keeps out signs, blanks and the "0x" prefix, which toUInt would otherwise accept in radix
    // 16.
    for (QChar c : upper) {
        if (!QStringLiteral("0123456789ABCDEF.").contains(c))
            return 0;
    }
    const qsizetype dot = upper.indexOf(u'.');
    if (upper.count(u'.') != 1 || dot == 0 || dot == upper.size() - 1)
        return 0;
    const QString word = upper.left(dot);
    const QString bit = upper.mid(dot + 1);
    // With these lengths the largest text is "FFF.F", which gives 65535, so the sum below cannot
    // overflow.
    if (word.size() > 3 || bit.size() != 1)
        return 0;
    bool wordOk = false;
    bool bitOk = false;
    const quint32 wordValue = word.toUInt(&wordOk, 16);
    const quint32 bitValue = bit.toUInt(&bitOk, 16);
    if (!wordOk || !bitOk)
        return 0;
    *pOk = 1;
    // Each word has 16 bits: "1F.A" gives 31 * 16 + 10 = 506.
    return wordValue * 16 + bitValue;
}

void CheckAddressOverlap(const QList<MemberPlacement>& records, QList<quint32>* pIds,
                         MemberPlacement* pHighest)
{
    QList<MemberPlacement> sorted = records;
    // Stable, so members at the same offset keep their list order; that decides which id is
    // reported first and which of them becomes *pHighest.
    std::stable_sort(sorted.begin(), sorted.end(), [](const MemberPlacement& a, const MemberPlacement& b) {
        return a.dwBitOffset < b.dwBitOffset;
    });
    // Done before the search, which may return early. An empty list leaves *pHighest as it was.
    if (pHighest && !sorted.isEmpty())
        *pHighest = sorted.last();
    // Comparing neighbours is enough: a member that reaches over a later one also reaches over the
    // one directly behind it.
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        const MemberPlacement& previous = sorted[i - 1];
        const MemberPlacement& current = sorted[i];
        const quint32 width = LookupDataTypeBits(QString::fromStdWString(previous.strDataType));
        // Equal offsets clash even when the width is 0, and the subtraction is reached only when
        // it cannot wrap. A WORD at 0 overlaps a BOOL at 15, since 15 is below 16, but not one at
        // 16.
        if (current.dwBitOffset <= previous.dwBitOffset
            || current.dwBitOffset - previous.dwBitOffset < width) {
            if (pIds) {
                pIds->append(previous.dwId);
                pIds->append(current.dwId);
            }
            return;
        }
    }
}

void CheckAddressOverlap(const QList<MemberPlacement>& records, MemberPlacement* pHighest,
                         QList<quint32>* pIds)
{
    CheckAddressOverlap(records, pIds, pHighest);
}

// An index outside the table answers 0 instead of reading past the array.
int MatchPInfoPartName(const QString& name, int index)
{
    if (index == PINFO_PART_PATTERN_ANY) {
        for (const char* pattern : PINFO_PART_NAME_PATTERNS) {
            if (MatchPattern(name, pattern))
                return 1;
        }
        return 0;
    }
    if (index < 0 || index >= PINFO_PART_PATTERN_COUNT)
        return 0;
    return MatchPattern(name, PINFO_PART_NAME_PATTERNS[index]) ? 1 : 0;
}

// Null parts are skipped. Matches are added behind whatever *pMatches already holds, so clear it
// first if only this call's parts are wanted.
int CountPInfoParts(int index, const CMSF_Profile_PartArray& parts, CMSF_Profile_PartArray* pMatches)
{
    int count = 0;
    for (CMSF_Profile_PartInfo* pPart : parts) {
        if (pPart && MatchPInfoPartName(pPart->m_strLabel, index)) {
            ++count;
            if (pMatches)
                pMatches->append(pPart);
        }
    }
    return count;
}

int MatchPInfoAutoName(const QString& name, int index)
{
    if (index < 0 || index >= PINFO_AUTO_PATTERN_COUNT)
        return 0;
    return MatchPattern(name, PINFO_AUTO_NAME_PATTERNS[index]) ? 1 : 0;
}

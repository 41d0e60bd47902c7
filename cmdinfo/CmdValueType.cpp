/*
 * Converts the texts of command cells to numbers and back by a table of value types keyed by type
 * name, and works out how many 16-bit data words a list of argument rows fills. Parsing goes from
 * the table lookup, through StripHex for hexadecimal types, to Convert, whose flags the two
 * parsers turn into their own failure results. The word counters walk the rows, take bit sizes
 * from the same table and read member offsets through ParseOffset. The table is filled when the
 * single instance is built and only read afterwards.
 */
#include "cmdinfo/CmdValueType.h"

#include "cmdinfo/CmdRow.h"
#include "platform/NumberScan.h"
#include "platform/StringTable.h"

#include <algorithm>

namespace {

// What the C run time's strtoul/strtoll report: the value, whether the
// conversion consumed the whole text and whether it ran out of range.
struct ST_CONVERSION {
    quint64 magnitude = 0;
    bool negative = false;
    bool usedUp = false;
    bool overflow = false;
};


// Each sign has its own limit, so one routine serves both the 32-bit and the 64-bit parse. After
// an overflow the scan goes on, so usedUp stays meaningful while the magnitude does not.
ST_CONVERSION Convert(const QString& text, int radix, quint64 positiveLimit, quint64 negativeLimit)
{
    ST_CONVERSION result;
    const qsizetype size = text.size();
    // Reads past the end give a zero character, so the sign and prefix checks need no bounds
    // tests.
    auto at = [&](qsizetype i) -> char16_t { return i < size ? text[i].unicode() : u'\0'; };
    qsizetype i = 0;
    while (i < size && (at(i) == u' ' || (at(i) >= u'\t' && at(i) <= u'\r')))
        ++i;
    if (at(i) == u'+' || at(i) == u'-') {
        result.negative = at(i) == u'-';
        ++i;
    }
    if (radix == 16 && at(i) == u'0' && (at(i + 1) == u'x' || at(i + 1) == u'X') && DigitValue(at(i + 2)) < 16)
        i += 2;
    const qsizetype firstDigit = i;
    const quint64 limit = result.negative ? negativeLimit : positiveLimit;
    for (; i < size && DigitValue(at(i)) < radix; ++i) {
        const quint64 digit = static_cast<quint64>(DigitValue(at(i)));
        // Tests before multiplying, so the magnitude itself cannot wrap. With radix 10 and limit
        // 4294967295, 429496729 followed by 5 still fits, while a 6 sets the overflow.
        if (result.magnitude > (limit - digit) / static_cast<quint64>(radix))
            result.overflow = true;
        else
            result.magnitude = result.magnitude * static_cast<quint64>(radix) + digit;
    }
    // Without a single digit the run time reports the text's start as the end.
    result.usedUp = i == firstDigit ? size == 0 : i == size;
    return result;
}

// Strips the hexadecimal decorations the user may type: "0x1A" or "1Ah".
QString StripHex(QString text)
{
    // Only one decoration is removed: "0x1Ah" becomes "1Ah", and Convert then stops at the h.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text.remove(0, 2);
    else if (text.endsWith(u'h', Qt::CaseInsensitive))
        text.chop(1);
    return text;
}

const QString STRUCT_TYPE = QStringLiteral("STRUCT");

// Rounds up to whole words: 0 bits give 0, 16 give 1, 17 give 2.
int WordsOf(qint64 bits)
{
    return static_cast<int>((bits + 15) / 16);
}

}  // namespace

CCmdInfoDataType::CCmdInfoDataType()
{
    BuildDataTypeTable(&m_mapType);
}

CCmdInfoDataType& CCmdInfoDataType::GetInstance()
{
    static CCmdInfoDataType s_instance;
    return s_instance;
}

// The pointer leads into the table and stays valid because nothing changes the table after
// construction.
const _DateTypeCnv* CCmdInfoDataType::Find(const QString& type) const
{
    const auto it = m_mapType.constFind(type);
    return it == m_mapType.constEnd() ? nullptr : &*it;
}

int CCmdInfoDataType::IsDecimalType(const QString& type) const
{
    const _DateTypeCnv* p = Find(type);
    return p && p->dwRadix == 10;
}

int CCmdInfoDataType::IsHexType(const QString& type) const
{
    const _DateTypeCnv* p = Find(type);
    return p && p->dwRadix == 16;
}

int CCmdInfoDataType::IsBoolType(const QString& type) const
{
    const _DateTypeCnv* p = Find(type);
    return p && p->dwRadix == 2;
}

// An unknown type has size 0, so its row adds nothing to a word count.
int CCmdInfoDataType::GetBitSize(const QString& type) const
{
    const _DateTypeCnv* p = Find(type);
    return p ? static_cast<int>(p->dwBitSize) : 0;
}

QString CCmdInfoDataType::FormatValue(const QString& type, quint32 value, int prefix) const
{
    const _DateTypeCnv* p = Find(type);
    if (!p)
        return QString();
    switch (p->dwRadix) {
    case 10:
        return p->dwSigned ? QString::number(static_cast<qint32>(value)) : QString::number(value);
    case 16: {
        // "%0<digits>X", without the general formatting's cost.
        const QString digits =
            QString::number(value, 16).toUpper().rightJustified(static_cast<qsizetype>(p->dwHexDigits), u'0');
        // The prefix is added after toUpper to keep its x in lower case. Padding never shortens:
        // for four digits 0x1A gives "001A", and a longer value keeps all its digits.
        return prefix == 1 ? QStringLiteral("0x") + digits : digits;
    }
    default:
        return value != 0 ? QStringLiteral("1") : QStringLiteral("0");
    }
}

// An unknown type gives 0, not CMD_PARSE_FAILED. Empty text of a decimal or hexadecimal type also
// gives 0, since Convert treats it as used up.
quint32 CCmdInfoDataType::ParseValue(const QString& type, const QString& text) const
{
    const _DateTypeCnv* p = Find(type);
    if (!p)
        return 0;
    // Every text other than these two counts as 1, so this branch never reports a failure.
    if (p->dwRadix == 2)
        return text == u"0" || text == u"FALSE" ? 0 : 1;
    const QString digits = p->dwRadix == 16 ? StripHex(text) : text;
    const ST_CONVERSION c = Convert(digits, static_cast<int>(p->dwRadix), 0xFFFFFFFFull, 0xFFFFFFFFull);
    if (!c.usedUp || c.overflow)
        return CMD_PARSE_FAILED;
    const quint32 value = static_cast<quint32>(c.magnitude);
    // A minus sign wraps as in strtoul: "-5" becomes 0xFFFFFFFB.
    return c.negative ? 0u - value : value;
}

// Stricter than ParseValue: empty text fails, and a radix 2 type takes only "0" or "1". On failure
// *pValue is left as it was.
int CCmdInfoDataType::ParseValue64(const QString& type, const QString& text, qint64* pValue) const
{
    const _DateTypeCnv* p = Find(type);
    if (!p)
        return 0;
    if (p->dwRadix == 2) {
        if (text != u"0" && text != u"1")
            return 0;
        *pValue = text == u"1" ? 1 : 0;
        return 1;
    }
    const QString digits = p->dwRadix == 16 ? StripHex(text) : text;
    if (digits.isEmpty())
        return 0;
    // The negative limit is one larger so that the smallest qint64 can be read; the sign is
    // applied in unsigned arithmetic, where that value does not overflow.
    const ST_CONVERSION c = Convert(digits, static_cast<int>(p->dwRadix), 0x7FFFFFFFFFFFFFFFull, 0x8000000000000000ull);
    if (!c.usedUp || c.overflow)
        return 0;
    *pValue = c.negative ? static_cast<qint64>(0 - c.magnitude) : static_cast<qint64>(c.magnitude);
    return 1;
}

// Returns 0 both for unreadable text and for a value out of range; only in the second case has
// pInserts grown, largest value first.
int CCmdInfoDataType::CheckValueRange(const QString& type, const QString& text, QStringList* pInserts) const
{
    qint64 value = 0;
    if (!ParseValue64(type, text, &value))
        return 0;
    const _DateTypeCnv* p = Find(type);
    if (!p)
        return 1;
    if (pInserts) {
        pInserts->append(FormatDataTypeMax(*p));
        pInserts->append(FormatDataTypeMin(*p));
    }
    return p->llMin <= value && value <= p->llMax;
}

bool CCmdInfoDataType::GetValueBounds(const QString& type, qint64* pMin, qint64* pMax) const
{
    const _DateTypeCnv* p = Find(type);
    if (!p)
        return false;
    *pMin = p->llMin;
    *pMax = p->llMax;
    return true;
}

namespace {

// Serves both directions of the name lookup. CMDKIND_NONE has no row, so its text is empty.
const std::pair<int, unsigned> KIND_NAME_ROWS[] = {
    {CMDKIND_ERROR_CLEAR, IDS_CMDKIND_ERROR_CLEAR},
    {CMDKIND_READ, IDS_CMDKIND_READ},
    {CMDKIND_WRITE, IDS_CMDKIND_WRITE},
    {CMDKIND_FIXED_WRITE, IDS_CMDKIND_FIXED_WRITE},
};

}  // namespace

int CCmdInfoDataType::KindFromText(const QString& text) const
{
    for (const auto& [kind, id] : KIND_NAME_ROWS) {
        // A name missing from the string table must not turn an empty cell
        // into a command.
        const QString name = LoadResourceString(id);
        if (!name.isEmpty() && name == text)
            return kind;
    }
    return CMDKIND_NONE;
}

QString CCmdInfoDataType::KindText(int kind) const
{
    for (const auto& [rowKind, id] : KIND_NAME_ROWS) {
        if (rowKind == kind)
            return LoadResourceString(id);
    }
    return QString();
}

// Bits are summed over all rows and rounded once, so a 1-bit row and a 16-bit row together take 2
// words. Passing the limit still returns CMDSTATUS_OK; callers must look at *pWords or *pIndex.
int CCmdInfoDataType::ComputeWordCount(const CDataCmdArray* pDetails, int* pWords, int* pIndex) const
{
    if (pIndex)
        *pIndex = -1;
    // An empty list counts as no rows; the word count is then 0 for callers
    // that go on without looking at the status.
    if (!pDetails || pDetails->GetSize() == 0) {
        *pWords = 0;
        return CMDSTATUS_NO_ROWS;
    }
    qint64 bits = 0;
    for (int i = 0; i < pDetails->GetSize(); ++i) {
        const CDataBaseCmd* pRow = pDetails->GetAt(i);
        if (!pRow || pRow->GetKind() != CMDROW_DETAIL)
            continue;
        if (pRow->GetText(0) == STRUCT_TYPE) {
            int memberWords = 0;
            const int status = ComputeStructWordCount(pRow->GetSubRows(0), &memberWords);
            // A structure without members or with a bad offset ends the whole count, and *pWords
            // is not written.
            if (status != CMDSTATUS_OK)
                return status;
            bits += static_cast<qint64>(memberWords) * 16;
        } else {
            bits += GetBitSize(pRow->GetText(0));
        }
        // Keeps the first row that crosses the limit: 7680 bits are 480 words, one bit more makes
        // 481. The loop continues so that *pWords covers all rows.
        if (pIndex && *pIndex < 0 && WordsOf(bits) > CMD_MAX_DATA_WORDS)
            *pIndex = i;
    }
    *pWords = WordsOf(bits);
    return CMDSTATUS_OK;
}

// The size is the furthest end of any member, not a sum, so gaps count, overlaps do not count
// twice and the row order does not matter.
int CCmdInfoDataType::ComputeStructWordCount(const CDataCmdArray* pMembers, int* pWords, int* pIndex) const
{
    if (pIndex)
        *pIndex = -1;
    if (!pMembers || pMembers->GetSize() == 0) {
        *pWords = 0;
        return CMDSTATUS_NO_ROWS;
    }
    qint64 lastBit = 0;
    for (int i = 0; i < pMembers->GetSize(); ++i) {
        const CDataBaseCmd* pRow = pMembers->GetAt(i);
        if (!pRow || pRow->GetKind() != CMDROW_STRUCT_SET)
            continue;
        // Must be reset for each member, because ParseOffset leaves them alone for empty parts; a
        // blank offset thus means 0.0.
        quint32 word = 0;
        quint32 bit = 0;
        if (ParseOffset(pRow->GetText(3), &word, &bit) != CMDSTATUS_OK)
            return CMDSTATUS_BAD_OFFSET;
        // A 16-bit member at "2.4" ends at 2 * 16 + 4 + 16 = 52 bits, which makes 4 words.
        const qint64 end = static_cast<qint64>(word) * 16 + bit + GetBitSize(pRow->GetText(0));
        lastBit = std::max(lastBit, end);
        if (pIndex && *pIndex < 0 && WordsOf(lastBit) > CMD_MAX_DATA_WORDS)
            *pIndex = i;
    }
    *pWords = WordsOf(lastBit);
    return CMDSTATUS_OK;
}

// Checks only that the parts are numbers; the limits on word and bit are IsOffsetForm's. For ".A"
// the word stays as given and the bit becomes 10.
int CCmdInfoDataType::ParseOffset(const QString& text, quint32* pWord, quint32* pBit) const
{
    if (text.isEmpty())
        return CMDSTATUS_OK;
    QStringList tokens;
    SplitText(&tokens, text, u'.', 0);
    if (!tokens.isEmpty() && !tokens[0].isEmpty()) {
        const quint32 word = ParseValue(QStringLiteral("WORD"), tokens[0]);
        if (word == CMD_PARSE_FAILED)
            return CMDSTATUS_BAD_OFFSET;
        *pWord = word;
    }
    if (tokens.size() > 1 && !tokens[1].isEmpty()) {
        const quint32 bit = ParseValue(QStringLiteral("BIT_STRING4"), tokens[1]);
        if (bit == CMD_PARSE_FAILED)
            return CMDSTATUS_BAD_OFFSET;
        *pBit = bit;
    }
    return CMDSTATUS_OK;
}

int CCmdInfoDataType::IsOffsetForm(const QString& text) const
{
    const QString offset = text.toUpper();
    if (offset.isEmpty())
        return 1;
    static const QString kOffsetCharacters = QStringLiteral("0123456789ABCDEF.");
    // Also keeps out signs, blanks and the 0x and h decorations, which ParseValue64 would accept.
    if (std::any_of(offset.cbegin(), offset.cend(), [](QChar c) { return !kOffsetCharacters.contains(c); }))
        return 0;
    QStringList parts;
    SplitText(&parts, offset, u'.', 0);
    qint64 word = 0;
    // "1DF.F" passes, as word 479 is the last of 480; "1E0.0" does not. "1A" and "1A." fail
    // because they split into a single part.
    return parts.size() == 2 && parts[0].size() <= 3 && ParseValue64(QStringLiteral("WORD"), parts[0], &word)
           && word <= CMD_MAX_WORD_OFFSET && parts[1].size() <= 1;
}

// Appends to pArray without clearing it. Empty pieces at the start or between delimiters are kept.
void CCmdInfoDataType::SplitText(QStringList* pArray, const QString& text, QChar delimiter, int flag)
{
    QString token;
    for (const QChar c : text) {
        if (c == delimiter) {
            pArray->append(token);
            token.clear();
        } else {
            token.append(c);
        }
    }
    if (!token.isEmpty())
        pArray->append(token);
    // The flag decides about an empty last piece: "a." gives one piece without it and two with it,
    // and empty text gives none or one.
    if (flag && (text.isEmpty() || text.endsWith(delimiter)))
        pArray->append(QString());
}

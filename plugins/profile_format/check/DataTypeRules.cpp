/*
 * Judges DATATYPE items and the columns that depend on them: blanks, columns that do not suit a
 * struct, defaults, ranges and increments. Each Check passes the column types it does not handle;
 * on a failure it sets the message id and returns 0, and the base class does the rest. DEFAULT,
 * RANGE and MIN_INC are judged at the element's own item, or, when the element reaches them only
 * through REF, at its DATATYPE item, with a message about the element and no failure. The unnamed
 * helpers flatten ranges, enumerations and condition tables into plain texts, which are then
 * compared with the data type one by one.
 */
#include "plugins/profile_format/check/DataTypeRules.h"

#include "model/DataTypeCheck.h"
#include "model/ProfileModel.h"
#include "model/RangeValue.h"
#include "model/RegexMatch.h"
#include "model/ValueExpression.h"
#include "plugins/profile_format/KVD_ja.h"
#include "plugins/profile_format/PluginStringTable.h"
#include "plugins/profile_format/check/ItemRuleSupport.h"
#include "plugins/profile_format/check/RuleValueList.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>

namespace {

enum : qint32 {
    MSG_UNKNOWN_DATATYPE = 40018,
    MSG_WIDTH_OUT_OF_RANGE = 40019,
    MSG_NOT_IN_PART = 40020,
    MSG_EXTRA_SPACE = 40035,
    MSG_NOT_FOR_STRUCT = 40036,
    MSG_DEFAULT_NOT_OF_TYPE = 40037,
    MSG_ENUM_AMONG_VALUES = 40038,
    MSG_RANGE_NOT_OF_TYPE = 40039,
    MSG_ENUM_NOT_FOR_TYPE = 40040,
    MSG_MIN_INC_WITHOUT_UNIT = 40041,
    MSG_MIN_INC_NOT_POWER_OF_TEN = 40042,
    MSG_MIN_INC_NOT_INTEGER = 40043,
};

enum : unsigned {
    IDS_TAB = 41004,
    IDS_ITEM = 41005,
};

const QLatin1String kConstPrefix{"CONST "};

// Whole-text patterns.
constexpr const char* kValidTypes[] = {
    "BOOL",
    R"(BYTE|WORD|DWORD|BIT_STRING([2-9]|1[0-5]))",
    R"(INT(8|16|32|([2-9]|1[0-5])))",
    R"(UINT(8|16|32|([2-9]|1[0-5])))",
    R"(BCD(8|16|32|4|12))",
    R"(REAL|LREAL)",
    R"((STRING|STRING_U)\([1-9][0-9]{0,}\))",
};
// Known families with a width or length they do not have.
constexpr const char* kKnownTypesAnyWidth[] = {
    R"(BYTE|WORD|DWORD|BIT_STRING([0-9]{1,}))", R"(INT([0-9]{1,}))", R"(UINT([0-9]{1,}))", R"(BCD([0-9]{1,}))",
    R"((STRING|STRING_U)\([0-9]{1,}\))",
};
// Unlike the patterns above, this one covers the type together with its element count, which may
// not begin with 0. It also knows names that are accepted only as arrays: "TIME[2]" matches here,
// while a plain "TIME" is in none of the valid types and ends as MSG_UNKNOWN_DATATYPE.
constexpr const char* kArrayType =
    R"(^(BOOL|BIN(8|16|32|([1-9]|1[0-5]))|BCD(8|16|32|([1-9]|1[0-5]))|INT(8|16|32|([2-9]|1[0-5]))|)"
    R"(UINT(8|16|32|([2-9]|1[0-5]))|BYTE|WORD|DWORD|BIT_STRING([2-9]|1[0-5])|REAL|LREAL|TIME|IP_V4|)"
    R"(IP_V4_64|DUMMY|(STRING|STRING_U)\([1-9][0-9]{0,}\))\[[1-9]\d{0,}\]$)";
constexpr const char* kStringType = R"(STRING\([1-9][0-9]{0,}\))";
constexpr const char* kUnicodeStringType = R"(STRING_U\([1-9][0-9]{0,}\))";
constexpr const char* kAnyStringType = R"((STRING|STRING_U)\([1-9][0-9]{0,}\))";
// The types an enumeration can stand for.
constexpr const char* kEnumerableTypes[] = {
    "BOOL",
    R"(BYTE|WORD|DWORD|BIT_STRING([2-9]|1[0-5]))",
    R"(INT(8|16|32|([2-9]|1[0-5])))",
    R"(UINT(8|16|32|([2-9]|1[0-5])))",
    R"(BCD(8|16|32|4|12))",
};
// The types a MIN_INC can apply to.
constexpr const char* kIncrementTypes[] = {
    R"(INT(8|16|32|([2-9]|1[0-5])))",
    R"(UINT(8|16|32|([2-9]|1[0-5])))",
    R"(BCD(8|16|32|4|12))",
};
// Accepts 1, 10, 100 and so on, or 0.1, 0.01 and so on. Texts such as "5", "0.5" or "1.0" do not
// match, even where the number itself would be a power of ten.
constexpr const char* kPowerOfTen = R"(10*|0\.0*1)";

bool Matches(const QString& text, const char* pattern)
{
    return RegexMatch(text, QLatin1String(pattern)) != 0;
}

template <std::size_t N>
bool MatchesAny(const QString& text, const char* const (&patterns)[N])
{
    return std::any_of(std::begin(patterns), std::end(patterns),
                       [&](const char* pattern) { return Matches(text, pattern); });
}

bool IsOneOf(quint32 value, std::span<const quint32> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool ModeIsOneOf(std::initializer_list<int> modes)
{
    return std::find(modes.begin(), modes.end(), GetKvdApp().m_nMode) != modes.end();
}

// The blank belongs to the prefix, so "CONST INT16" becomes "INT16" while "CONSTINT16" stays as it
// is. The text is taken by value, which leaves the caller's copy alone.
QString WithoutConst(QString text)
{
    if (text.startsWith(kConstPrefix))
        text.remove(0, kConstPrefix.size());
    return text;
}

// "[" after the first character and a closing "]": an array of a type.
qsizetype ArrayBracket(const QString& type)
{
    // The search starts at index 1, so a text that begins with the bracket has no base type and is
    // no array. "INT16[4]" gives 5; "[4]" and "INT16[4" give -1.
    const qsizetype bracket = type.indexOf(QLatin1Char('['), 1);
    return bracket > 0 && type.endsWith(QLatin1Char(']')) ? bracket : -1;
}

// These parts are left out of the struct, default, range and increment rules. The data type rule
// does cover them: it refuses CONST there, and in modes 16, 17 and 19 they are the only parts
// where STRING_U may stand.
constexpr quint32 kInfoParts[] = {PARTTYPE_FILE_INFO, PARTTYPE_DEVICE_INFO, PARTTYPE_BLOCK_INFO, PARTTYPE_COMM_IF_INFO};
constexpr quint32 kStructTypeParts[] = {PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT, PARTTYPE_COMM_IF_PARAMETER,
                                        PARTTYPE_COMMAND_ARGUMENT};
// Where the newer device models allow single-byte strings.
constexpr quint32 kStringParts[] = {PARTTYPE_FILE_INFO,       PARTTYPE_DEVICE_INFO,  PARTTYPE_BLOCK_INFO,
                                    PARTTYPE_BLOCK_PARAMETER, PARTTYPE_COMM_IF_INFO, PARTTYPE_COMM_IF_PARAMETER,
                                    PARTTYPE_COMMAND_ARGUMENT};

// Needs an item that stands in an element with a part; neither pointer is tested here. The rules
// below call it before anything else about the location is known.
const CMSF_Profile_PartInfo* PartOf(const CMSF_Profile_ItemInfo* pItem)
{
    return pItem->m_pParentElem->m_pParentPart;
}

bool InInfoPart(const CMSF_Profile_ItemInfo* pItem)
{
    return IsOneOf(PartOf(pItem)->m_dwPartType, kInfoParts);
}

// The element's own item of the type or, without one, the one its REF
// leads to.
const CMSF_Profile_ItemInfo* Reached(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    return FindColumnItem(pElem, itemType, 1);
}
CMSF_Profile_ItemInfo* Reached(CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    return FindColumnItem(pElem, itemType, 1);
}

// The item an element without its own item of the type reaches through REF.
const CMSF_Profile_ItemInfo* ReachedThroughRef(const CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    // Null also when the element has an item of its own, because that item is an entry in its own
    // right and is judged there. Without this the same column could be reported twice, once for
    // the value and once for the DATATYPE.
    return FindColumnItem(pElem, itemType) ? nullptr : FindColumnItem(pElem, itemType, 1);
}
CMSF_Profile_ItemInfo* ReachedThroughRef(CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    return FindColumnItem(pElem, itemType) ? nullptr : FindColumnItem(pElem, itemType, 1);
}

// ---- Blanks ---------------------------------------------------------------------

constexpr quint32 kSpaceBlockItems[] = {ITEMTYPE_DATATYPE, ITEMTYPE_DEFAULT,      ITEMTYPE_RANGE,      ITEMTYPE_MIN_INC,
                                        ITEMTYPE_ACCESS,   ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_WRITE_ORDER};
constexpr quint32 kSpaceCommandItems[] = {ITEMTYPE_ARGUMENT};
constexpr quint32 kSpaceCommIfItems[] = {ITEMTYPE_DATATYPE,     ITEMTYPE_DEFAULT,     ITEMTYPE_RANGE,
                                         ITEMTYPE_MIN_INC,      ITEMTYPE_ACCESS,      ITEMTYPE_ASSIGN,
                                         ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_WRITE_ORDER, ITEMTYPE_REF};
constexpr quint32 kSpaceCommIfCommandItems[] = {ITEMTYPE_ARGUMENT, ITEMTYPE_REF};
constexpr quint32 kSpaceMethodItems[] = {ITEMTYPE_TARGET,       ITEMTYPE_METHOD_TYPE,    ITEMTYPE_WRITE_REGISTER,
                                         ITEMTYPE_WRITE_DATA,   ITEMTYPE_WRITE_DATATYPE, ITEMTYPE_READ_REGISTER,
                                         ITEMTYPE_READ_DATA,    ITEMTYPE_READ_DATATYPE,  ITEMTYPE_INTERLOCK,
                                         ITEMTYPE_REQ_FLAG,     ITEMTYPE_END_CONDITION,  ITEMTYPE_ERR_CONDITION,
                                         ITEMTYPE_ERR_REGISTER, ITEMTYPE_RELATED_METHOD, ITEMTYPE_ERR_CODE_RANGE};
constexpr quint32 kSpaceMessageItems[] = {
    ITEMTYPE_TARGET,        ITEMTYPE_MESSAGE_TYPE,      ITEMTYPE_REQUEST_DATA,    ITEMTYPE_REQUEST_DATATYPE,
    ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RESPONSE_DATATYPE, ITEMTYPE_RELATED_MESSAGE, ITEMTYPE_ERR_CODE_RANGE,
    ITEMTYPE_REQUEST_TYPE,  ITEMTYPE_RESPONSE_TYPE,     ITEMTYPE_ERR_TYPE};
constexpr quint32 kSpaceStructItems[] = {ITEMTYPE_DATATYPE, ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,
                                         ITEMTYPE_MIN_INC,  ITEMTYPE_OFFSET,  ITEMTYPE_REF};
constexpr quint32 kSpaceEnumItems[] = {ITEMTYPE_CODE};
constexpr quint32 kSpaceArgumentItems[] = {ITEMTYPE_DATATYPE, ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC,
                                           ITEMTYPE_ACCESS,   ITEMTYPE_ASSIGN,  ITEMTYPE_REF};

struct ST_SPACE_ROW {
    quint32 dwPartType;
    std::span<const quint32> items;
};

const ST_SPACE_ROW kSpaceItems[] = {
    {PARTTYPE_BLOCK_INPUT, kSpaceBlockItems},
    {PARTTYPE_BLOCK_OUTPUT, kSpaceBlockItems},
    {PARTTYPE_BLOCK_PARAMETER, kSpaceBlockItems},
    {PARTTYPE_BLOCK_COMMAND, kSpaceCommandItems},
    {PARTTYPE_COMM_IF_INPUT, kSpaceCommIfItems},
    {PARTTYPE_COMM_IF_OUTPUT, kSpaceCommIfItems},
    {PARTTYPE_COMM_IF_PARAMETER, kSpaceCommIfItems},
    {PARTTYPE_COMM_IF_COMMAND, kSpaceCommIfCommandItems},
    {PARTTYPE_METHOD, kSpaceMethodItems},
    {PARTTYPE_MESSAGE, kSpaceMessageItems},
    {PARTTYPE_STRUCT, kSpaceStructItems},
    {PARTTYPE_ENUM, kSpaceEnumItems},
    {PARTTYPE_COMMAND_ARGUMENT, kSpaceArgumentItems},
};

// The first row of the part type settles the answer. In an ENUM part only CODE is checked, and a
// part type without a row, such as the information parts or CONDITION, is not checked for blanks
// at all.
bool IsSpaceChecked(quint32 partType, quint32 itemType)
{
    for (const ST_SPACE_ROW& row : kSpaceItems) {
        if (row.dwPartType == partType)
            return IsOneOf(itemType, row.items);
    }
    return false;
}

// ---- Bounds of a range ------------------------------------------------------

// Temporary items, deleted however the scope is left.
struct CTempItems {
    // Owned by this struct. Copying is ruled out below because two copies would delete the same
    // items twice.
    CMSF_Profile_ItemArray items;
    CTempItems() = default;
    CTempItems(const CTempItems&) = delete;
    CTempItems& operator=(const CTempItems&) = delete;
    ~CTempItems() { DeleteItemInfoArray(items); }
};

// A bound that refers to another element's value has no text of its own
// to check; the others are appended.
void AppendRangeBounds(CMSF_Profile_ItemInfo* pRange, QStringList& bounds)
{
    _ST_RANGE_INFO range;
    GetRangeBounds(pRange, range);
    // GetRangeBounds hands over the items it makes for referring bounds. Nothing here reads them,
    // but they must be taken so that they are deleted on every way out. An empty text below means
    // the bound has no text to compare, so a range adds none, one or two texts.
    const std::unique_ptr<CMSF_Profile_ItemInfo> pLower(range.pLowerItem);
    const std::unique_ptr<CMSF_Profile_ItemInfo> pUpper(range.pUpperItem);
    if (!range.strLower.isEmpty())
        bounds.append(range.strLower);
    if (!range.strUpper.isEmpty())
        bounds.append(range.strUpper);
}

// The CODE texts of the ENUM part an enumeration reference names; false
// when the part does not exist.
bool AppendEnumCodes(CMSF_Profile_ItemInfo* pEnumRef, QStringList& bounds)
{
    CMSF_Profile_PartInfo* pEnum = pEnumRef->GetNamedPart();
    // The callers treat this differently: AppendBounds passes the false on, which lets the whole
    // RANGE pass, while AppendConditionResults ignores it and goes on to the next row.
    if (!pEnum)
        return false;
    CMSF_Profile_ItemArray codes;
    CollectColumnItems(codes, pEnum, ITEMTYPE_CODE);
    for (const CMSF_Profile_ItemInfo* pCode : std::as_const(codes))
        bounds.append(pCode->GetValueText());
    return true;
}

// The texts the RESULTn cells of a referenced CONDITION part contribute.
// An enumeration inside a listed result is reported against its row.
void AppendConditionResults(CMSF_Profile_ItemInfo* pConditionRef, QStringList& bounds)
{
    quint32 resultNumber = 0;
    CMSF_Profile_PartInfo* pCondition = pConditionRef->GetResultRefPart(resultNumber);
    // The number is added to ITEMTYPE_RESULT_BASE to find the column, so 3 reads the RESULT3
    // cells. Anything outside 1 to 32 would name a column that holds no result. Such a reference
    // adds no texts and is not reported here.
    if (!pCondition || resultNumber < 1 || resultNumber > 32)
        return;
    CMSF_Profile_ItemArray results;
    CollectColumnItems(results, pCondition, ITEMTYPE_RESULT_BASE + resultNumber);
    for (CMSF_Profile_ItemInfo* pResult : std::as_const(results)) {
        switch (pResult->GetValueKind()) {
            // The value stands in another element, so there is no text in this cell to compare.
            case VALUEKIND_REF_ELEM_VALUE:
                break;
            case VALUEKIND_LIST: {
                CTempItems values;
                pResult->SplitListValue(values.items);
                for (CMSF_Profile_ItemInfo* pValue : std::as_const(values.items)) {
                    const quint32 kind = pValue->GetValueKind();
                    if (kind == VALUEKIND_ENUM_REF) {
                        // Posted about the element of the result row, so the RANGE under check
                        // does not fail through it.
                        AddElementMessageWithArgs(pResult->m_pParentElem, pResult->m_dwItemType, MSG_ENUM_AMONG_VALUES,
                                                  {LoadResourceString(IDS_ITEM)});
                        // Leaves only the loop over this list. Values after the enumeration are
                        // not looked at, those before it stay in bounds, and the next result row
                        // is still read.
                        break;
                    }
                    if (kind == VALUEKIND_RANGE)
                        AppendRangeBounds(pValue, bounds);
                    else if (kind != VALUEKIND_REF_ELEM_VALUE)
                        bounds.append(pValue->GetValueText());
                }
                break;
            }
            case VALUEKIND_ENUM_REF:
                // A result that is an enumeration as a whole is allowed; only one mixed into a
                // list is reported. Its codes are compared with the data type like any other text.
                AppendEnumCodes(pResult, bounds);
                break;
            case VALUEKIND_RANGE:
                AppendRangeBounds(pResult, bounds);
                break;
            default:
                bounds.append(pResult->GetValueText());
                break;
        }
    }
}

// The texts one value of a RANGE stands for; false when the range passes
// whatever else it holds.
bool AppendBounds(CMSF_Profile_ItemInfo* pValue, QStringList& bounds)
{
    // Kinds that reach the default branch, such as a reference to another element's value, add no
    // text and still return true, so the rest of the range is judged. Only a plain "NA" or a
    // missing ENUM part gives false.
    switch (pValue->GetValueKind()) {
        case VALUEKIND_ENUM_REF:
            return AppendEnumCodes(pValue, bounds);
        case VALUEKIND_RANGE:
            AppendRangeBounds(pValue, bounds);
            return true;
        case VALUEKIND_PLAIN: {
            const QString plain = pValue->GetPlainValue();
            if (plain == u"NA")
                return false;
            bounds.append(plain);
            return true;
        }
        case VALUEKIND_CONDITION_REF:
            AppendConditionResults(pValue, bounds);
            return true;
        default:
            return true;
    }
}

// ---- Increments -------------------------------------------------------------

bool IsNaOrEmpty(const QString& text)
{
    return text.isEmpty() || text == u"NA";
}

// The RESULT values of the rows a condition reference selects, less the
// empty ones and "NA"; rows without a result add none.
QStringList ConditionResultValues(const CMSF_Profile_ItemInfo* pConditionRef)
{
    // The const form of the table only points at items of the profile, so nothing is freed here.
    // One result cell may hold several texts, and each of them counts on its own.
    _ST_MSF_PROFILE_CONST_CONDITION_RESULT_TABLE table;
    pConditionRef->GetConditionResultItems(table);
    QStringList values;
    for (const _ST_MSF_PROFILE_CONST_CONDITION_RESULT_DATA& row : std::as_const(table.arrRows)) {
        if (!row.pResult)
            continue;
        for (const _ST_MSF_PROFILE_DATAINFO& value : std::as_const(row.pResult->m_arrData)) {
            if (!IsNaOrEmpty(value.strText))
                values.append(value.strText);
        }
    }
    return values;
}

bool IsEngUnitOmitted(const CMSF_Profile_ElemInfo* pElem)
{
    const CMSF_Profile_ItemInfo* pUnit = Reached(pElem, ITEMTYPE_ENG_UNIT);
    if (!pUnit || pUnit->GetDataCount() == 0 || pUnit->GetValueText().isEmpty())
        return true;
    // A unit taken from a condition table counts as omitted only when no selected row yields a
    // real text. One usable result among empty and "NA" ones is enough for a unit.
    return pUnit->GetValueKind() == VALUEKIND_CONDITION_REF && ConditionResultValues(pUnit).isEmpty();
}

}  // namespace

// ---- CCheckDataTypeMethod ---------------------------------------------------------

int CCheckDataTypeMethod::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (pItem->m_dwItemType != ITEMTYPE_DATATYPE)
        return 1;
    const quint32 partType = PartOf(pItem)->m_dwPartType;
    QString type = pItem->GetValueText();
    const bool bStruct = pItem->GetValueKind() == VALUEKIND_STRUCT_REF;

    // The struct test uses the value kind rather than the text, since a struct reference has a
    // free name that none of the type patterns could recognise.
    if (bStruct && !IsOneOf(partType, kStructTypeParts))
        return FailNotInPart();
    // Arguments of the TSN base devices are single values.
    const bool bSingleArguments = GetKvdApp().m_nMode == 16 && partType == PARTTYPE_COMMAND_ARGUMENT;
    // Must stand before the return for structs, because a struct reference in a command argument
    // is also refused here when its text ends with "()" or has an array count.
    if (bSingleArguments && (type.endsWith(QLatin1String("()")) || ArrayBracket(type) >= 0))
        return FailNotInPart();
    if (bStruct)
        return 1;

    // The tail goes first because ArrayBracket expects the text to end with "]", and the type
    // patterns do not know "()". For example "CONST UINT16()" becomes "CONST UINT16" here and
    // "UINT16" after the next step.
    if (type.endsWith(QLatin1String("()")))
        type.chop(2);
    if (type.startsWith(kConstPrefix)) {
        if (IsOneOf(partType, kInfoParts) || bSingleArguments)
            return FailNotInPart();
        type.remove(0, kConstPrefix.size());
    }

    const qsizetype bracket = ArrayBracket(type);
    if (bracket >= 0) {
        // Leaves out both brackets: in "INT16[10]" the size is 9 and the bracket is at 5, so 9 - 5
        // - 2 = 2 characters remain, "10". A fraction or a negative count is a bad width, not an
        // unknown type, hence the test before the pattern.
        const QString count = type.mid(bracket + 1, type.size() - bracket - 2);
        if (count.contains(QLatin1Char('.')) || count.startsWith(QLatin1Char('-'))) {
            SetMessageId(MSG_WIDTH_OUT_OF_RANGE);
            return 0;
        }
        const QString base = type.left(bracket);
        if (Matches(type, kArrayType)) {
            // A count beyond 64 bits is out of every type's range as well.
            bool ok = false;
            // Base 0 would read a leading 0 as octal or hexadecimal, but the pattern has already
            // ensured decimal digits with a first digit of 1 to 9. The allowed count depends on
            // the base type, which is why the base is passed along.
            const quint64 elements = count.toULongLong(&ok, 0);
            if (!ok || !CheckDataTypeArrayCount(base, elements)) {
                SetMessageId(MSG_WIDTH_OUT_OF_RANGE);
                return 0;
            }
            return 1;
        }
        // The array as a whole did not match, so the base type alone now chooses the message:
        // "INT99[4]" goes on as "INT99" and is reported for its width.
        type = base;
    }

    if (!MatchesAny(type, kValidTypes)) {
        // Tells a known family with a wrong size from a name nobody knows. "INT40" and "STRING(0)"
        // give MSG_WIDTH_OUT_OF_RANGE, "FOO" gives MSG_UNKNOWN_DATATYPE.
        SetMessageId(MatchesAny(type, kKnownTypesAnyWidth) ? MSG_WIDTH_OUT_OF_RANGE : MSG_UNKNOWN_DATATYPE);
        return 0;
    }
    // In these modes a valid string type is still tied to certain parts. "STRING(32)" in a
    // BLOCK_INPUT part fails here, but passes in any other mode.
    if (ModeIsOneOf({16, 17, 19})) {
        if (Matches(type, kStringType) && !IsOneOf(partType, kStringParts))
            return FailNotInPart();
        if (Matches(type, kUnicodeStringType) && !IsOneOf(partType, kInfoParts))
            return FailNotInPart();
    }
    return 1;
}

// Adds the part's label as the argument of the message and returns 0, so that Check can hand the
// result straight on.
int CCheckDataTypeMethod::FailNotInPart()
{
    SetMessageId(MSG_NOT_IN_PART);
    AddArgument(PartOf(CurrentItem())->m_strLabel);
    return 0;
}

namespace {

// The blanks no value may hold: a space, the ideographic space and a tab, as
// the resources spell them (the same for the whole run).
struct ST_BLANKS {
    QString texts[3];
    // Blanks of one character each, as the shipped texts have them, are
    // looked for in one pass over each value.
    bool bSingleCharacters = true;

    bool IsIn(const QString& text) const
    {
        // Empty texts have to be skipped, since every string contains the empty one and each value
        // would then fail. The loop further down does the same through its test for size 1.
        if (!bSingleCharacters) {
            return std::any_of(std::begin(texts), std::end(texts),
                               [&text](const QString& blank) { return !blank.isEmpty() && text.contains(blank); });
        }
        for (const QChar c : text) {
            for (const QString& blank : texts) {
                if (blank.size() == 1 && blank.front() == c)
                    return true;
            }
        }
        return false;
    }
};

const ST_BLANKS& Blanks()
{
    // Built on first use and kept, so the resource strings are loaded once and not for every item.
    static const ST_BLANKS blanks = [] {
        ST_BLANKS made{{QStringLiteral(" "), LoadResourceString(IDS_IDEOGRAPHIC_SPACE), LoadResourceString(IDS_TAB)}};
        made.bSingleCharacters = std::all_of(std::begin(made.texts), std::end(made.texts),
                                             [](const QString& blank) { return blank.size() <= 1; });
        return made;
    }();
    return blanks;
}

}  // namespace

// ---- CCheckSpaceItem -----------------------------------------------------------

int CCheckSpaceItem::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    const quint32 itemType = pItem->m_dwItemType;
    if (!IsSpaceChecked(PartOf(pItem)->m_dwPartType, itemType))
        return 1;
    // Texts may hold blanks of their own.
    if (itemType == ITEMTYPE_DEFAULT || itemType == ITEMTYPE_RANGE) {
        // The type may come through REF, so a text column whose DATATYPE is shared is exempt as
        // well. An element without any type falls through to the blank search.
        const CMSF_Profile_ItemInfo* pDataType = Reached(pItem->m_pParentElem, ITEMTYPE_DATATYPE);
        if (pDataType && pDataType->GetDataCount() > 0 && Matches(pDataType->GetValueText(), kAnyStringType))
            return 1;
    }
    // An item of these kinds is a reference or a sequence as a whole, not a value to search.
    // Sequences that turn up among the split values are passed over in the loop below for the same
    // reason.
    switch (pItem->GetValueKind()) {
        case VALUEKIND_ENUM_REF:
        case VALUEKIND_STRUCT_REF:
        case VALUEKIND_SEQUENCE:
        case VALUEKIND_CONDITION_REF:
            return 1;
        default:
            break;
    }

    const ST_BLANKS& blanks = Blanks();
    CRuleValueList values(pItem);
    for (CMSF_Profile_ItemInfo* pValue : values.Values()) {
        if (pValue->GetValueKind() == VALUEKIND_SEQUENCE)
            continue;
        // Without dropping the prefix, the blank every CONST needs would be reported. "CONST
        // UINT16" is searched as "UINT16" and passes; a second blank after CONST remains and
        // fails. The first value with a blank ends the check, so an item gets one message at most.
        if (blanks.IsIn(WithoutConst(pValue->GetValueText()))) {
            SetMessageId(MSG_EXTRA_SPACE);
            return 0;
        }
    }
    return 1;
}

// ---- CCheckStructDataType ------------------------------------------------------

int CCheckStructDataType::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (InInfoPart(pItem))
        return 1;
    switch (pItem->m_dwItemType) {
        case ITEMTYPE_DEFAULT:
        case ITEMTYPE_RANGE:
        case ITEMTYPE_MIN_INC:
        case ITEMTYPE_ENG_UNIT:
        case ITEMTYPE_REF:
            break;
        default:
            return 1;
    }
    // Looks only at the element's own DATATYPE and does not follow REF. When that is a struct
    // reference, "-" is the text that marks these columns as not used; any other text fails.
    const CMSF_Profile_ItemInfo* pDataType = FindColumnItem(pItem->m_pParentElem, ITEMTYPE_DATATYPE);
    if (!pDataType || pDataType->GetValueKind() != VALUEKIND_STRUCT_REF || pItem->GetValueText() == u"-")
        return 1;
    SetMessageId(MSG_NOT_FOR_STRUCT);
    return 0;
}

// ---- CCheckDefaultItem ---------------------------------------------------------

int CCheckDefaultItem::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (InInfoPart(pItem))
        return 1;
    const CMSF_Profile_ElemInfo* pElem = pItem->m_pParentElem;

    if (pItem->m_dwItemType == ITEMTYPE_DEFAULT) {
        const QString value = pItem->GetValueText();
        const CMSF_Profile_ItemInfo* pDataType = Reached(pElem, ITEMTYPE_DATATYPE);
        // The two tests in front keep "NA" and an element without a type away from the comparison:
        // both pass, as there is nothing to compare.
        if (value == u"NA" || !pDataType || CheckValueAgainstDataType(value, pDataType->GetValueText()))
            return 1;
        SetMessageId(MSG_DEFAULT_NOT_OF_TYPE);
        return 0;
    }
    if (pItem->m_dwItemType == ITEMTYPE_DATATYPE) {
        // The shared DEFAULT must suit this element's type too; the DATATYPE
        // itself is not at fault.
        const CMSF_Profile_ItemInfo* pDefault = ReachedThroughRef(pElem, ITEMTYPE_DEFAULT);
        if (!pDefault)
            return 1;
        const QString value = pDefault->GetValueText();
        // Check still returns 1 afterwards, which matters for the rest of the group: a failed
        // DATATYPE entry would be skipped by CCheckRangeItem and CCheckMinIncItem, and a faulty
        // shared RANGE or MIN_INC would go unreported.
        if (value != u"NA" && !CheckValueAgainstDataType(value, pItem->GetValueText()))
            AddElementMessage(pElem, ITEMTYPE_DEFAULT, MSG_DEFAULT_NOT_OF_TYPE);
    }
    return 1;
}

// ---- CCheckRangeItem -----------------------------------------------------------

int CCheckRangeItem::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (InInfoPart(pItem))
        return 1;
    CMSF_Profile_ElemInfo* pElem = pItem->m_pParentElem;

    if (pItem->m_dwItemType == ITEMTYPE_RANGE) {
        const qint32 messageId = Examine(pItem, pElem);
        if (messageId == 0)
            return 1;
        SetMessageId(messageId);
        return 0;
    }
    if (pItem->m_dwItemType == ITEMTYPE_DATATYPE) {
        if (CMSF_Profile_ItemInfo* pRange = ReachedThroughRef(pElem, ITEMTYPE_RANGE)) {
            // The range belongs to the element REF leads to, but it is examined with this
            // element's type. One shared RANGE can therefore suit some of the elements that use it
            // and be reported for others.
            if (const qint32 messageId = Examine(pRange, pElem))
                AddElementMessage(pElem, ITEMTYPE_RANGE, messageId);
        }
    }
    return 1;
}

// Returns 0 when the range passes, otherwise the message id. Both callers depend on this: one
// fails the RANGE item with the id, the other posts it about the element. The texts are gathered
// first and compared with the type afterwards.
qint32 CCheckRangeItem::Examine(CMSF_Profile_ItemInfo* pRange, const CMSF_Profile_ElemInfo* pElem)
{
    const quint32 kind = pRange->GetValueKind();
    QStringList bounds;
    if (kind == VALUEKIND_LIST) {
        CTempItems values;
        pRange->SplitListValue(values.items);
        // Runs over the whole list before the "NA" test, so a list with both an enumeration and
        // "NA" is reported for the enumeration, wherever each of them stands.
        for (CMSF_Profile_ItemInfo* pValue : std::as_const(values.items)) {
            if (pValue->GetValueKind() == VALUEKIND_ENUM_REF)
                return MSG_ENUM_AMONG_VALUES;
        }
        for (const CMSF_Profile_ItemInfo* pValue : std::as_const(values.items)) {
            // "NA" is allowed only as the whole RANGE. As one value among several it fails, even
            // if the element has no data type.
            if (pValue->GetValueText() == u"NA")
                return MSG_RANGE_NOT_OF_TYPE;
        }
        for (CMSF_Profile_ItemInfo* pValue : std::as_const(values.items)) {
            if (!AppendBounds(pValue, bounds))
                return 0;
        }
    } else if (!AppendBounds(pRange, bounds)) {
        // The RANGE is "NA" or names an ENUM part that does not exist. Neither is a question of
        // the data type, so the type is not even looked up.
        return 0;
    }

    const CMSF_Profile_ItemInfo* pDataType = Reached(pElem, ITEMTYPE_DATATYPE);
    if (!pDataType)
        return 0;
    const QString dataType = pDataType->GetValueText();
    for (const QString& bound : std::as_const(bounds)) {
        // "NA" can still arrive here as a result cell of a condition table or as an enumeration
        // code, and is then passed over.
        if (bound != u"NA" && !CheckValueAgainstDataType(bound, dataType))
            return MSG_RANGE_NOT_OF_TYPE;
    }
    // Tested last, so a code that does not fit the type is reported before the type itself. Only a
    // RANGE that is an enumeration as a whole gets here with this kind; "CONST UINT16" counts as
    // UINT16, while REAL gives MSG_ENUM_NOT_FOR_TYPE.
    if (kind == VALUEKIND_ENUM_REF && !MatchesAny(WithoutConst(dataType), kEnumerableTypes))
        return MSG_ENUM_NOT_FOR_TYPE;
    return 0;
}

// ---- CCheckMinIncItem ----------------------------------------------------------

int CCheckMinIncItem::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (InInfoPart(pItem))
        return 1;
    CMSF_Profile_ElemInfo* pElem = pItem->m_pParentElem;

    if (pItem->m_dwItemType == ITEMTYPE_MIN_INC) {
        const qint32 messageId = Examine(pItem, pElem, Reached(pElem, ITEMTYPE_DATATYPE));
        if (messageId == 0)
            return 1;
        SetMessageId(messageId);
        return 0;
    }
    if (pItem->m_dwItemType == ITEMTYPE_DATATYPE) {
        CMSF_Profile_ItemInfo* pMinInc = ReachedThroughRef(pElem, ITEMTYPE_MIN_INC);
        // An empty shared MIN_INC is as good as none. Examine gets this element and this DATATYPE,
        // so the unit is also looked up from here and not from the element that holds the
        // increment.
        if (pMinInc && !pMinInc->GetValueText().isEmpty()) {
            if (const qint32 messageId = Examine(pMinInc, pElem, pItem))
                AddElementMessage(pElem, ITEMTYPE_MIN_INC, messageId);
        }
    }
    return 1;
}

qint32 CCheckMinIncItem::Examine(CMSF_Profile_ItemInfo* pMinInc, const CMSF_Profile_ElemInfo* pElem,
                                 const CMSF_Profile_ItemInfo* pDataType)
{
    // The two branches report in a different order. With no unit, a single value "5" gives
    // MSG_MIN_INC_WITHOUT_UNIT, while a condition result "5" gives MSG_MIN_INC_NOT_POWER_OF_TEN
    // because all results are matched first.
    if (pMinInc->GetValueKind() == VALUEKIND_CONDITION_REF) {
        const QStringList results = ConditionResultValues(pMinInc);
        for (const QString& result : results) {
            if (!Matches(result, kPowerOfTen))
                return MSG_MIN_INC_NOT_POWER_OF_TEN;
        }
        // Every result was empty or "NA", so no increment is in force and neither unit nor integer
        // type is required.
        if (results.isEmpty())
            return 0;
        if (IsEngUnitOmitted(pElem))
            return MSG_MIN_INC_WITHOUT_UNIT;
    } else {
        const QString value = pMinInc->GetValueText();
        if (IsNaOrEmpty(value))
            return 0;
        if (IsEngUnitOmitted(pElem))
            return MSG_MIN_INC_WITHOUT_UNIT;
        if (!Matches(value, kPowerOfTen))
            return MSG_MIN_INC_NOT_POWER_OF_TEN;
    }
    // A missing or empty DATATYPE becomes an empty text, which matches none of the patterns. An
    // increment without a type is therefore reported as MSG_MIN_INC_NOT_INTEGER, just like one on
    // a REAL, while INT16 passes.
    const QString dataType = pDataType && pDataType->GetDataCount() > 0 ? pDataType->GetValueText() : QString();
    return MatchesAny(dataType, kIncrementTypes) ? 0 : MSG_MIN_INC_NOT_INTEGER;
}

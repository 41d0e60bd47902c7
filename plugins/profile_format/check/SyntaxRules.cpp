/*
 * Judges how item values are written: which special characters they may hold, whether brackets
 * pair up, whether a range has numeric bounds in order, and whether a macro value consists of
 * enclosed groups and references only. Each rule takes the current item, passes it with 1 when the
 * rule's table does not cover it, and otherwise looks at its values one by one and returns 0 on a
 * failure. The prohibition rule gathers its marks over all values, while the others stop at the
 * first failure. The prohibition and enclosure rules leave their findings in members that
 * SetMessage reads, so Check must run first on the same object.
 */
#include "plugins/profile_format/check/SyntaxRules.h"

#include "model/ProfileException.h"
#include "model/RangeValue.h"
#include "model/ValueExpression.h"
#include "platform/StringTable.h"
#include "plugins/profile_format/check/ItemRuleSupport.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <iterator>
#include <limits>
#include <utility>

using namespace ItemRule;

namespace {

// None of these is 0: EnclosureMessage and m_nMessageId use 0 for "no failure".
enum : qint32 {
    MSG_PROHIBITED_CHARACTERS = 40010,
    MSG_UNBALANCED_BRACKETS = 40021,
    MSG_RANGE_COMMA = 40022,
    MSG_RANGE_NOT_NUMERIC = 40023,
    MSG_RANGE_REVERSED = 40024,
    MSG_NOT_ALL_ENCLOSED = 40025,
    MSG_NESTED_GROUP = 40026,
};

// String resources for the second message argument, loaded by LoadResourceString. DollarNote
// returns 0 where no note applies, so 0 must stay free here.
enum : unsigned {
    IDS_NOTE_RANGE_REFERENCE = 41001,
    IDS_NOTE_CONDITION_REFERENCE = 41002,
};

// The special texts a failure lists, in this order.
const char* const kMarkTexts[] = {"$", "(", ")", "[", "]", "<", ">", "\\", "<>"};
// Bit i belongs to kMarkTexts[i], because SetMessage tests 1u << i to pick the text. A new mark
// needs its text at the same position; for example MARK_OPEN_SQUARE is bit 3 and kMarkTexts[3] is
// "[".
enum EMark : quint32 {
    MARK_DOLLAR = 1u << 0,
    MARK_OPEN_PAREN = 1u << 1,
    MARK_CLOSE_PAREN = 1u << 2,
    MARK_OPEN_SQUARE = 1u << 3,
    MARK_CLOSE_SQUARE = 1u << 4,
    MARK_LESS = 1u << 5,
    MARK_GREATER = 1u << 6,
    MARK_BACKSLASH = 1u << 7,
    MARK_ENCLOSED = 1u << 8,
};

// Escapes the bracket check removes: everything but the backslash and comma.
const char* const kBracketEscapes[] = {"\\<", "\\>", "\\[", "\\]", "\\(", "\\)", "\\$"};

// Rendering a value follows references into other items; a profile whose
// items refer to each other in a circle must not take the check down.
constexpr int MAX_RENDER_DEPTH = 16;

// The cells and results are numbered from 1 to 32 above their base, both ends included. The base
// value itself lies outside each span, so comparisons must use these constants and not the base.
constexpr quint32 FIRST_VARIABLE_CELL = ITEMTYPE_CONDITIONVAR_BASE + 1;
constexpr quint32 LAST_VARIABLE_CELL = ITEMTYPE_CONDITIONVAR_BASE + 32;
constexpr quint32 FIRST_CONDITION_CELL = ITEMTYPE_CONDITION_BASE + 1;
constexpr quint32 LAST_CONDITION_CELL = ITEMTYPE_CONDITION_BASE + 32;
constexpr quint32 FIRST_RESULT = ITEMTYPE_RESULT_BASE + 1;
constexpr quint32 LAST_RESULT = ITEMTYPE_RESULT_BASE + 32;

using S = ST_ITEM_SEEN;
constexpr quint32 CI = SECTION_COMM_IF;
constexpr quint32 BL = SECTION_BLOCK;
constexpr quint32 CB = SECTION_COMM_IF_BLOCK;

// ---------------------------------------------------------------- what each test sees

constexpr quint32 kCommIfInOutItems[] = {ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,        ITEMTYPE_MIN_INC, ITEMTYPE_ACCESS,
                                         ITEMTYPE_ASSIGN,  ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_REF};
constexpr quint32 kCommIfParameterItems[] = {ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,        ITEMTYPE_MIN_INC,
                                             ITEMTYPE_ACCESS,  ITEMTYPE_ASSIGN,       ITEMTYPE_UI_ATTRIBUTE,
                                             ITEMTYPE_WRITE_ORDER, ITEMTYPE_REF};
constexpr quint32 kCommIfCommandItems[] = {ITEMTYPE_ARGUMENT, ITEMTYPE_REF};
constexpr quint32 kMethodItems[] = {ITEMTYPE_RELATED_METHOD, ITEMTYPE_ERR_CODE_RANGE};
constexpr quint32 kMessageItems[] = {ITEMTYPE_TARGET, ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_REQUEST_DATA,
                                     ITEMTYPE_REQUEST_DATATYPE};
constexpr quint32 kCommIfStructItems[] = {ITEMTYPE_NAME,   ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,
                                          ITEMTYPE_MIN_INC, ITEMTYPE_OFFSET, ITEMTYPE_REF};
constexpr quint32 kBlockStructItems[] = {ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC, ITEMTYPE_OFFSET,
                                         ITEMTYPE_REF};
constexpr quint32 kEnumItems[] = {ITEMTYPE_CODE};
constexpr quint32 kCommandArgumentItems[] = {ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,  ITEMTYPE_MIN_INC,
                                             ITEMTYPE_ACCESS,  ITEMTYPE_ASSIGN, ITEMTYPE_REF};
constexpr quint32 kBlockInOutItems[] = {ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC, ITEMTYPE_ACCESS,
                                        ITEMTYPE_UI_ATTRIBUTE};
constexpr quint32 kBlockParameterItems[] = {ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,        ITEMTYPE_MIN_INC,
                                            ITEMTYPE_ACCESS,  ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_WRITE_ORDER};
constexpr quint32 kBlockCommandItems[] = {ITEMTYPE_ARGUMENT};

// A row gives the section, the first and last part type, the first and last item type, and then
// single item types. Rows with 0, 0 name their item types by the list alone. An item this table
// does not cover passes the whole prohibition rule, whatever the three tables below say.
constexpr S kProhibitionRows[] = {
    {CI, PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT, 0, 0, kCommIfInOutItems},
    {CI, PARTTYPE_COMM_IF_PARAMETER, PARTTYPE_COMM_IF_PARAMETER, 0, 0, kCommIfParameterItems},
    {CI, PARTTYPE_COMM_IF_COMMAND, PARTTYPE_COMM_IF_COMMAND, 0, 0, kCommIfCommandItems},
    {CI, PARTTYPE_METHOD, PARTTYPE_METHOD, ITEMTYPE_TARGET, ITEMTYPE_ERR_REGISTER, kMethodItems},
    {CI, PARTTYPE_MESSAGE, PARTTYPE_MESSAGE, ITEMTYPE_RESPONSE_DATA, ITEMTYPE_ERR_TYPE, kMessageItems},
    {CI, PARTTYPE_STRUCT, PARTTYPE_STRUCT, 0, 0, kCommIfStructItems},
    {BL, PARTTYPE_STRUCT, PARTTYPE_STRUCT, 0, 0, kBlockStructItems},
    {CB, PARTTYPE_ENUM, PARTTYPE_ENUM, 0, 0, kEnumItems},
    {CB, PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_COMMAND_ARGUMENT, 0, 0, kCommandArgumentItems},
    {BL, PARTTYPE_BLOCK_INPUT, PARTTYPE_BLOCK_OUTPUT, 0, 0, kBlockInOutItems},
    {BL, PARTTYPE_BLOCK_PARAMETER, PARTTYPE_BLOCK_PARAMETER, 0, 0, kBlockParameterItems},
    {BL, PARTTYPE_BLOCK_COMMAND, PARTTYPE_BLOCK_COMMAND, 0, 0, kBlockCommandItems},
    {BL, PARTTYPE_CONDITION, PARTTYPE_CONDITION, FIRST_VARIABLE_CELL, LAST_RESULT},
};
const CItemSeenTable kProhibitionSeen(kProhibitionRows);

constexpr quint32 kDollarBlockItems[] = {ITEMTYPE_DEFAULT,      ITEMTYPE_RANGE,       ITEMTYPE_MIN_INC,
                                         ITEMTYPE_ACCESS,       ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_WRITE_ORDER,
                                         ITEMTYPE_ARGUMENT};
constexpr quint32 kDollarCommIfItems[] = {ITEMTYPE_DEFAULT,     ITEMTYPE_RANGE,       ITEMTYPE_MIN_INC,
                                          ITEMTYPE_ACCESS,      ITEMTYPE_ASSIGN,      ITEMTYPE_UI_ATTRIBUTE,
                                          ITEMTYPE_WRITE_ORDER, ITEMTYPE_ARGUMENT,    ITEMTYPE_REF};
constexpr quint32 kDollarMethodItems[] = {ITEMTYPE_TARGET,          ITEMTYPE_METHOD_TYPE,    ITEMTYPE_RELATED_METHOD,
                                          ITEMTYPE_MESSAGE_TYPE,    ITEMTYPE_RELATED_MESSAGE, ITEMTYPE_ERR_CODE_RANGE,
                                          ITEMTYPE_REQUEST_TYPE,    ITEMTYPE_ERR_TYPE};
constexpr quint32 kDollarCommonItems[] = {ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,  ITEMTYPE_MIN_INC, ITEMTYPE_ACCESS,
                                          ITEMTYPE_ASSIGN,  ITEMTYPE_OFFSET, ITEMTYPE_CODE,    ITEMTYPE_REF};

// Asked only after kProhibitionSeen has let the item in, so a row added here alone has no effect.
// Result cells are left out: a "$" in them is not marked.
constexpr S kDollarRows[] = {
    {CB, PARTTYPE_BLOCK_INPUT, PARTTYPE_BLOCK_COMMAND, 0, 0, kDollarBlockItems},
    {CB, PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_COMMAND, 0, 0, kDollarCommIfItems},
    {CB, PARTTYPE_METHOD, PARTTYPE_MESSAGE, 0, 0, kDollarMethodItems},
    {CB, PARTTYPE_STRUCT, PARTTYPE_ENUM, 0, 0, kDollarCommonItems},
    {CB, PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_COMMAND_ARGUMENT, 0, 0, kDollarCommonItems},
    {CB, PARTTYPE_CONDITION, PARTTYPE_CONDITION, FIRST_VARIABLE_CELL, LAST_CONDITION_CELL},
};
const CItemSeenTable kDollarSeen(kDollarRows);

constexpr quint32 kBracketBlockItems[] = {ITEMTYPE_DEFAULT,     ITEMTYPE_MIN_INC,    ITEMTYPE_ACCESS,
                                          ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_WRITE_ORDER, ITEMTYPE_ARGUMENT};
constexpr quint32 kBracketCommIfItems[] = {ITEMTYPE_DEFAULT,     ITEMTYPE_MIN_INC,     ITEMTYPE_ACCESS,
                                           ITEMTYPE_ASSIGN,      ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_WRITE_ORDER,
                                           ITEMTYPE_ARGUMENT,    ITEMTYPE_REF};
constexpr quint32 kBracketMethodItems[] = {
    ITEMTYPE_TARGET,        ITEMTYPE_METHOD_TYPE,   ITEMTYPE_WRITE_REGISTER, ITEMTYPE_WRITE_DATA,
    ITEMTYPE_READ_REGISTER, ITEMTYPE_READ_DATA,     ITEMTYPE_INTERLOCK,      ITEMTYPE_REQ_FLAG,
    ITEMTYPE_END_CONDITION, ITEMTYPE_ERR_CONDITION, ITEMTYPE_ERR_REGISTER,   ITEMTYPE_RELATED_METHOD,
    ITEMTYPE_MESSAGE_TYPE,  ITEMTYPE_REQUEST_DATA,  ITEMTYPE_RESPONSE_DATA,  ITEMTYPE_RELATED_MESSAGE,
    ITEMTYPE_REQUEST_TYPE,  ITEMTYPE_RESPONSE_TYPE, ITEMTYPE_ERR_TYPE};
constexpr quint32 kBracketCommonItems[] = {ITEMTYPE_DEFAULT, ITEMTYPE_MIN_INC, ITEMTYPE_ACCESS, ITEMTYPE_ASSIGN,
                                           ITEMTYPE_OFFSET,  ITEMTYPE_CODE,    ITEMTYPE_REF};

// RANGE and ERR_CODE_RANGE are in none of these lists, since brackets belong to the notation of a
// range such as "[0,10)". Of the condition part only the variable cells are tested, not the
// condition cells or results.
constexpr S kBracketRows[] = {
    {CB, PARTTYPE_BLOCK_INPUT, PARTTYPE_BLOCK_COMMAND, 0, 0, kBracketBlockItems},
    {CB, PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_COMMAND, 0, 0, kBracketCommIfItems},
    {CB, PARTTYPE_METHOD, PARTTYPE_MESSAGE, 0, 0, kBracketMethodItems},
    {CB, PARTTYPE_STRUCT, PARTTYPE_ENUM, 0, 0, kBracketCommonItems},
    {CB, PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_COMMAND_ARGUMENT, 0, 0, kBracketCommonItems},
    {CB, PARTTYPE_CONDITION, PARTTYPE_CONDITION, FIRST_VARIABLE_CELL, LAST_VARIABLE_CELL},
};
const CItemSeenTable kBracketSeen(kBracketRows);

constexpr quint32 kAngleBlockItems[] = {ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,       ITEMTYPE_MIN_INC,
                                        ITEMTYPE_ACCESS,  ITEMTYPE_WRITE_ORDER, ITEMTYPE_ARGUMENT};
constexpr quint32 kAngleCommIfItems[] = {ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,    ITEMTYPE_MIN_INC,
                                         ITEMTYPE_ACCESS,  ITEMTYPE_ARGUMENT, ITEMTYPE_REF};
constexpr quint32 kAngleMethodItems[] = {ITEMTYPE_TARGET,        ITEMTYPE_METHOD_TYPE,   ITEMTYPE_INTERLOCK,
                                         ITEMTYPE_REQ_FLAG,      ITEMTYPE_END_CONDITION, ITEMTYPE_ERR_CONDITION,
                                         ITEMTYPE_ERR_REGISTER,  ITEMTYPE_MESSAGE_TYPE,  ITEMTYPE_ERR_CODE_RANGE};
constexpr quint32 kAngleCommonItems[] = {ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC, ITEMTYPE_ACCESS,
                                         ITEMTYPE_OFFSET,  ITEMTYPE_CODE,  ITEMTYPE_REF};

// ASSIGN, UI_ATTRIBUTE, RELATED_METHOD and RELATED_MESSAGE are missing here because their values
// may be built from "<...>" groups; kSquareParenthesesSeen covers them instead. Listing one here
// as well would mark the very brackets the enclosure rule asks for.
constexpr S kAngleRows[] = {
    {CB, PARTTYPE_BLOCK_INPUT, PARTTYPE_BLOCK_COMMAND, 0, 0, kAngleBlockItems},
    {CB, PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_COMMAND, 0, 0, kAngleCommIfItems},
    {CB, PARTTYPE_METHOD, PARTTYPE_MESSAGE, 0, 0, kAngleMethodItems},
    {CB, PARTTYPE_STRUCT, PARTTYPE_ENUM, 0, 0, kAngleCommonItems},
    {CB, PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_COMMAND_ARGUMENT, 0, 0, kAngleCommonItems},
    {CB, PARTTYPE_CONDITION, PARTTYPE_CONDITION, FIRST_VARIABLE_CELL, LAST_RESULT},
};
const CItemSeenTable kAngleSeen(kAngleRows);

// In a METHOD part these hold comparisons; only one group enclosed as a
// whole is wrong there.
constexpr quint32 kComparisonItems[] = {ITEMTYPE_INTERLOCK, ITEMTYPE_REQ_FLAG, ITEMTYPE_END_CONDITION,
                                        ITEMTYPE_ERR_CONDITION};

constexpr quint32 kBracketsItemCommIfItems[] = {ITEMTYPE_RANGE, ITEMTYPE_ASSIGN, ITEMTYPE_UI_ATTRIBUTE};
constexpr quint32 kBracketsItemMethodItems[] = {ITEMTYPE_ERR_REGISTER, ITEMTYPE_RELATED_METHOD,
                                                ITEMTYPE_ERR_CODE_RANGE};
constexpr quint32 kBracketsItemMessageItems[] = {ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE};
constexpr quint32 kRangeItem[] = {ITEMTYPE_RANGE};
constexpr quint32 kRelatedEleItem[] = {ITEMTYPE_RELATED_ELE};
constexpr quint32 kRangeAssignItems[] = {ITEMTYPE_RANGE, ITEMTYPE_ASSIGN};
constexpr quint32 kRangeUiItems[] = {ITEMTYPE_RANGE, ITEMTYPE_UI_ATTRIBUTE};

// Covers values in which brackets may stand but have to pair, RANGE above all. The condition and
// result cells are here for the same reason: the bracket test of the prohibition rule passes over
// them.
constexpr S kBracketsItemRows[] = {
    {CI, PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_PARAMETER, 0, 0, kBracketsItemCommIfItems},
    {CI, PARTTYPE_METHOD, PARTTYPE_METHOD, ITEMTYPE_WRITE_REGISTER, ITEMTYPE_READ_DATATYPE, kBracketsItemMethodItems},
    {CI, PARTTYPE_MESSAGE, PARTTYPE_MESSAGE, ITEMTYPE_RESPONSE_DATA, ITEMTYPE_ERR_TYPE, kBracketsItemMessageItems},
    {CB, PARTTYPE_STRUCT, PARTTYPE_STRUCT, 0, 0, kRangeItem},
    {CB, PARTTYPE_ENUM, PARTTYPE_ENUM, 0, 0, kRelatedEleItem},
    {CB, PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_COMMAND_ARGUMENT, 0, 0, kRangeAssignItems},
    {BL, PARTTYPE_BLOCK_INPUT, PARTTYPE_BLOCK_PARAMETER, 0, 0, kRangeUiItems},
    {BL, PARTTYPE_CONDITION, PARTTYPE_CONDITION, FIRST_CONDITION_CELL, LAST_RESULT},
};
const CItemSeenTable kBracketsItemSeen(kBracketsItemRows);

constexpr quint32 kRangeItems[] = {ITEMTYPE_RANGE, ITEMTYPE_ERR_CODE_RANGE};
constexpr S kBracketsDescribeRows[] = {
    {SECTION_ANY, PARTTYPE_UNKNOW_PART, PARTTYPE_COUNT, FIRST_CONDITION_CELL, LAST_RESULT, kRangeItems},
};
const CItemSeenTable kBracketsDescribeSeen(kBracketsDescribeRows);

constexpr quint32 kEnclosedItems[] = {ITEMTYPE_ASSIGN,          ITEMTYPE_UI_ATTRIBUTE,     ITEMTYPE_RELATED_METHOD,
                                      ITEMTYPE_REQUEST_DATA,    ITEMTYPE_REQUEST_DATATYPE, ITEMTYPE_RESPONSE_DATA,
                                      ITEMTYPE_RESPONSE_DATATYPE, ITEMTYPE_RELATED_MESSAGE};
// Two rows are needed because the item types form two separate spans, the register and data items
// of methods and the type items of messages. The single items in kEnclosedItems hang on the first
// row only.
constexpr S kSquareParenthesesRows[] = {
    {SECTION_ANY, PARTTYPE_UNKNOW_PART, PARTTYPE_COUNT, ITEMTYPE_WRITE_REGISTER, ITEMTYPE_READ_DATATYPE,
     kEnclosedItems},
    {SECTION_ANY, PARTTYPE_UNKNOW_PART, PARTTYPE_COUNT, ITEMTYPE_REQUEST_TYPE, ITEMTYPE_ERR_TYPE},
};
const CItemSeenTable kSquareParenthesesSeen(kSquareParenthesesRows);

// Items whose own value is scanned; the others are rendered for their
// target elements when they refer to items.
constexpr quint32 kScannedAsWritten[] = {ITEMTYPE_ASSIGN,          ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_RELATED_METHOD,
                                         ITEMTYPE_RELATED_MESSAGE, ITEMTYPE_REQUEST_TYPE, ITEMTYPE_RESPONSE_TYPE,
                                         ITEMTYPE_ERR_TYPE};

template <std::size_t N>
bool IsOneOf(quint32 value, const quint32 (&values)[N])
{
    return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

// ---------------------------------------------------------------- the prohibition tests

// A "$" may stand in a variable reference, or in a range of them, only in
// RANGE of block parameters and block structures and in condition cells.
bool IsDollarPlace(const CMSF_Profile_ItemInfo* pItem)
{
    const quint32 itemType = pItem->m_dwItemType;
    const quint32 partType = PartTypeOf(pItem);
    // Condition cells are settled by their item type alone, before the part or section is looked
    // at.
    if (itemType >= FIRST_CONDITION_CELL && itemType <= LAST_CONDITION_CELL)
        return true;
    if (itemType != ITEMTYPE_RANGE)
        return false;
    // A structure part occurs in both communication and block sections, so its section has to be
    // asked. A block parameter part needs no such question.
    return partType == PARTTYPE_BLOCK_PARAMETER
        || (partType == PARTTYPE_STRUCT && SectionTypeOf(pItem) == SECTIONTYPE_BLOCK);
}

bool IsDollarForm(CMSF_Profile_ItemInfo* pValue)
{
    // The place alone does not allow a "$": the value must also be a whole element value reference
    // or a range. Any other kind fails here, even in a RANGE item.
    const quint32 kind = pValue->GetValueKind();
    if (kind == VALUEKIND_REF_ELEM_VALUE)
        return true;
    if (kind != VALUEKIND_RANGE)
        return false;
    _ST_RANGE_INFO range;
    GetRangeBounds(pValue, range);
    const CTempItem lower(range.pLowerItem);
    const CTempItem upper(range.pUpperItem);
    // Each bound passes when it came back as an item, or when its text holds no unescaped "$". A
    // plain bound such as 10 therefore passes beside a reference, while a bound with a "$" that
    // gave no item makes the whole range fail.
    return (lower.Get() || !StripEscapes(range.strLower).contains(QLatin1Char('$')))
        && (upper.Get() || !StripEscapes(range.strUpper).contains(QLatin1Char('$')));
}

unsigned DollarNote(const CMSF_Profile_ItemInfo* pItem)
{
    // Notes exist for block sections only. This is narrower than IsDollarPlace, which accepts a
    // condition cell in any section, so a failure can come without a note.
    if (SectionTypeOf(pItem) != SECTIONTYPE_BLOCK)
        return 0;
    const quint32 itemType = pItem->m_dwItemType;
    const quint32 partType = PartTypeOf(pItem);
    if (itemType == ITEMTYPE_RANGE && (partType == PARTTYPE_BLOCK_PARAMETER || partType == PARTTYPE_STRUCT))
        return IDS_NOTE_RANGE_REFERENCE;
    if (itemType >= FIRST_CONDITION_CELL && itemType <= LAST_CONDITION_CELL)
        return IDS_NOTE_CONDITION_REFERENCE;
    return 0;
}

// The text the bracket test looks at: a whole reference stands for its
// path, and outside the dollar test references are not looked into.
QString BracketText(QString text, bool bDollarTested)
{
    // Drops the leading "$(" and the closing ")", so "$(A.VALUE)" becomes "A.VALUE" and its own
    // parentheses are not marked. Brackets inside the path still count.
    if (IsWrittenAsReference(text))
        text = text.mid(2).chopped(1);
    if (!bDollarTested) {
        // Each pass removes one "$(" and the last ")" still there, so the loop ends when no "$("
        // is left. "$(A)$(B)" becomes "A)$(B" and then "AB". A surplus ")" stays and is marked
        // later: "x$(A))" leaves "xA)". Where the "$" itself is tested this step is skipped, and
        // the parentheses stay visible.
        for (qsizetype at = text.indexOf(u"$("); at >= 0; at = text.indexOf(u"$(")) {
            text.remove(at, 2);
            const qsizetype close = text.lastIndexOf(QLatin1Char(')'));
            if (close >= 0)
                text.remove(close, 1);
        }
    }
    return text;
}

// ---------------------------------------------------------------- bracket balance

bool IsBracket(QChar c)
{
    switch (c.unicode()) {
    case u'(':
    case u')':
    case u'[':
    case u']':
    case u'<':
    case u'>':
        return true;
    default:
        return false;
    }
}

// Works on indexOf results, where a negative value means "not found". A plain minimum would let a
// missing bracket win over a found one; -1 comes back only when both are missing.
qsizetype NearerOf(qsizetype a, qsizetype b)
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    return std::min(a, b);
}

// Takes matching pairs out of the text until no opening bracket is left: references first, then
// square and round brackets, then angle groups. "<(A)$(B)>" becomes "<(A)B>", then "<AB>", then
// "AB", and is balanced. The order matters because the length test for angle groups counts what
// remains after the inner brackets are gone.
bool IsBalanced(QString text)
{
    // Most values hold no bracket at all, and taking escapes out only takes
    // characters away: such a value is balanced without a search.
    if (std::none_of(text.cbegin(), text.cend(), IsBracket))
        return true;
    // Escaped brackets are plain text and must go before the search, or "\(" would wait for a ")"
    // that never comes.
    text = WithoutEscapes(std::move(text), kBracketEscapes);
    for (;;) {
        qsizetype open = text.indexOf(u"$(");
        if (open >= 0) {
            const qsizetype close = text.indexOf(QLatin1Char(')'), open + 2);
            // A reference must name something, so "$()" is unbalanced even though its parentheses
            // pair up.
            if (close < 0 || close == open + 2)
                return false;
            // The closing bracket goes first: removing "$(" before it would shift it and make its
            // index wrong. The two removals further down keep the same order.
            text.remove(close, 1);
            text.remove(open, 2);
            continue;
        }
        // A "[" is taken before a "(" wherever the two stand, and is closed by the nearest closing
        // bracket of either sort. That makes "[0,10)" balanced, and also "([A)]", which becomes
        // "(A]" and then "A".
        open = text.indexOf(QLatin1Char('['));
        if (open < 0)
            open = text.indexOf(QLatin1Char('('));
        if (open >= 0) {
            // Either closing bracket closes either opening one.
            const qsizetype close =
                NearerOf(text.indexOf(QLatin1Char(')'), open + 1), text.indexOf(QLatin1Char(']'), open + 1));
            if (close < 0)
                return false;
            text.remove(close, 1);
            text.remove(open, 1);
            continue;
        }
        open = text.indexOf(QLatin1Char('<'));
        if (open >= 0) {
            const qsizetype close = text.indexOf(QLatin1Char('>'), open + 1);
            // A group has to hold at least two characters by now, so "<>" and "<A>" fail and
            // "<AB>" passes. Brackets inside are already gone: "<$(A)>" has shrunk to "<A>" and
            // fails as well.
            if (close < 0 || close - open - 1 < 2)
                return false;
            text.remove(close, 1);
            text.remove(open, 1);
            continue;
        }
        // No opening bracket is left at this point, so a remaining closing one has no partner, as
        // in "A)".
        return !text.contains(QLatin1Char(')')) && !text.contains(QLatin1Char(']'))
            && !text.contains(QLatin1Char('>'));
    }
}

// ---------------------------------------------------------------- range bounds

// A bound as the range check reads it: a floating-point number when it
// holds ".", otherwise an integer in the base its prefix gives.
struct ST_BOUND {
    bool bNumber = false;
    bool bFloat = false;
    // Set for integers and for floating-point numbers, so that a mixed pair can be compared.
    // nValue is set for integers only and must not be read when bFloat is true.
    double dValue = 0;
    qint64 nValue = 0;
};

bool ReadBound(const QString& text, ST_BOUND& bound)
{
    if (text.contains(QLatin1Char('.'))) {
        bound.bFloat = true;
        // False when the text is not a number from end to end; the caller then reports the bound
        // as not numeric.
        return ReadWholeDouble(text, bound.dValue);
    }
    const ST_C_INTEGER number = ReadCInteger(text, 0);
    qint32 value = 0;
    // strtol stops at its limits; the comparison then uses the limit.
    if (!ToLong(number, value))
        value = number.bNegative ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
    bound.nValue = value;
    bound.dValue = value;
    // Overflow is no failure by itself: the clamped value stays in the bound and only bWhole
    // decides the result. With ToLong failing on 5000000000, the comparison works with 2147483647.
    return number.bWhole;
}

bool IsGreater(const ST_BOUND& left, const ST_BOUND& right)
{
    // One floating-point bound is enough to compare both as doubles: 5 against 4.5 becomes 5.0 >
    // 4.5. Equal bounds are not greater, so a range from 5 to 5 is in order.
    if (left.bFloat || right.bFloat)
        return left.dValue > right.dValue;
    return left.nValue > right.nValue;
}

// ---------------------------------------------------------------- enclosed groups

// The text a macro value stands for in one target element.
QString RenderValue(CMSF_Profile_ItemInfo* pValue, CMSF_Profile_ElemInfo* pTarget, bool bEnclose, int depth)
{
    // The outermost call passes 0, so 16 further levels are allowed and the next one throws. A
    // circle of references ends here instead of using up the stack; the exception leaves the
    // enclosure rule's Check, which does not catch it.
    if (depth > MAX_RENDER_DEPTH)
        throw CMSF_Profile_InvalidDescException();
    // Applied only to the final text in the default case. References hand bEnclose on unchanged,
    // so a group gets its "<" and ">" once, at the end of the chain, and not again at each step.
    auto enclose = [&](const QString& text) { return bEnclose ? QLatin1Char('<') + text + QLatin1Char('>') : text; };
    switch (pValue->GetValueKind()) {
    case VALUEKIND_MACRO: {
        CTempItems parts;
        pValue->ExpandMacroValue(parts.m_arrItems);
        QString text;
        // The flag the macro itself was given is dropped here: each part is enclosed according to
        // its own m_dwLiteral. A part with literal 1 and the text AB gives "<AB>", and one without
        // gives "AB".
        for (CMSF_Profile_ItemInfo* pPart : std::as_const(parts.m_arrItems))
            text += RenderValue(pPart, pTarget, pPart->m_dwLiteral == 1, depth + 1);
        return text;
    }
    case VALUEKIND_ITEM_BY_KEYWORD: {
        // The only case that uses pTarget, and so the only one whose text can change from one
        // target to the next. An item not found gives an empty text, not a failure.
        CMSF_Profile_ItemInfo* pFound = GetItemByItemRef(pTarget, pValue);
        return pFound ? RenderValue(pFound, pTarget, bEnclose, depth + 1) : QString();
    }
    case VALUEKIND_ITEM_REF: {
        CMSF_Profile_ItemInfo* pFound = pValue->GetRefItem();
        return pFound ? RenderValue(pFound, pTarget, bEnclose, depth + 1) : QString();
    }
    case VALUEKIND_ASSIGN_TEMPLATE: {
        CMSF_Profile_ItemArray referenced;  // the profile's own items
        pValue->GetReferencedItems(referenced);
        QString text;
        // Every referenced item is rendered as an enclosed group, whatever bEnclose says, and the
        // groups follow each other without a separator.
        for (CMSF_Profile_ItemInfo* pFound : std::as_const(referenced))
            text += RenderValue(pFound, pTarget, true, depth + 1);
        return text;
    }
    default:
        return enclose(FirstText(pValue));
    }
}

// Whether RenderValue's text for the value may differ from one target
// element to the next: it holds a keyword reference of the target, itself
// or through what it refers to. Walks the value as RenderValue does, making
// the same calls in the same order up to the first such reference, so that
// where it answers no, one rendering stands for every target, exceptions
// included.
bool DependsOnTarget(CMSF_Profile_ItemInfo* pValue, int depth)
{
    // The same limit as in RenderValue, so a circle ends in the same exception whichever of the
    // two walks the value first. Change the cases or the limit in both functions together, or one
    // rendering may no longer stand for all targets.
    if (depth > MAX_RENDER_DEPTH)
        throw CMSF_Profile_InvalidDescException();
    switch (pValue->GetValueKind()) {
    case VALUEKIND_MACRO: {
        CTempItems parts;
        pValue->ExpandMacroValue(parts.m_arrItems);
        for (CMSF_Profile_ItemInfo* pPart : std::as_const(parts.m_arrItems)) {
            if (DependsOnTarget(pPart, depth + 1))
                return true;
        }
        return false;
    }
    case VALUEKIND_ITEM_BY_KEYWORD:
        // Answered without looking the item up: even a keyword missing in one target may be found
        // in another.
        return true;
    case VALUEKIND_ITEM_REF: {
        CMSF_Profile_ItemInfo* pFound = pValue->GetRefItem();
        // A reference that leads nowhere gives an empty text for every target, so it does not
        // depend on the target.
        return pFound && DependsOnTarget(pFound, depth + 1);
    }
    case VALUEKIND_ASSIGN_TEMPLATE: {
        CMSF_Profile_ItemArray referenced;
        pValue->GetReferencedItems(referenced);
        for (CMSF_Profile_ItemInfo* pFound : std::as_const(referenced)) {
            if (DependsOnTarget(pFound, depth + 1))
                return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// 0 when the text is enclosed groups and references only, else the message.
qint32 EnclosureMessage(const QString& value)
{
    // Group after group from the front: `at` is where the rest begins.
    const QString text = StripEscapes(value);
    // An empty text never enters the loop and passes, which is also what happens when the
    // references rendered to nothing. "<AB>$(X.VALUE)<CD>" is consumed in three steps and passes;
    // "<AB>+<CD>" stops at the "+" with MSG_NOT_ALL_ENCLOSED.
    for (qsizetype at = 0; at < text.size();) {
        const QStringView rest = QStringView(text).sliced(at);
        if (rest.startsWith(u"$(")) {
            const qsizetype close = text.indexOf(QLatin1Char(')'), at);
            if (close < 0)
                return MSG_NOT_ALL_ENCLOSED;
            at = close + 1;
        } else if (rest.startsWith(u'<')) {
            const qsizetype close = text.indexOf(QLatin1Char('>'), at);
            if (close < 0)
                return MSG_NOT_ALL_ENCLOSED;
            const qsizetype inner = text.indexOf(QLatin1Char('<'), at + 1);
            // A "<" after the closing bracket starts the next group and is no nesting. In
            // "<AB><CD>" the next "<" is at 4 and the ">" at 3, which is fine; in "<A<B>" they are
            // at 2 and 4, so the group is nested.
            if (inner >= 0 && inner < close)
                return MSG_NESTED_GROUP;
            at = close + 1;
        } else {
            return MSG_NOT_ALL_ENCLOSED;
        }
    }
    return 0;
}

}  // namespace

// A character the prohibition rule can mark: the bracket text and the
// escapes left out only take characters away.
bool IsMarkableCharacter(QChar c)
{
    return IsBracket(c) || c == u'$' || c == u'\\';
}

QString StripEscapes(const QString& text)
{
    // Unlike kBracketEscapes, this list holds the escaped backslash and comma too. A backslash
    // still in the result belongs to none of these escapes, and that is what the prohibition rule
    // marks.
    static constexpr const char* kEscapes[] = {"\\\\", "\\,", "\\<", "\\>", "\\[", "\\]", "\\(", "\\)", "\\$"};
    return WithoutEscapes(text, kEscapes);
}

// ---------------------------------------------------------------- rules

int CCheckProhibitionItem::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    // Marks are only ever added below and SetMessage reports both members, so findings from an
    // earlier item must be cleared before the first return.
    m_dwMarks = 0;
    m_strNote.clear();
    if (!IsSeen(kProhibitionSeen, pItem))
        return 1;
    const quint32 itemType = pItem->m_dwItemType;
    // What is tested, asked once a value holds a character to mark.
    std::optional<bool> bDollarTested;
    bool bBracketTested = false;
    bool bAngleTested = false;
    bool bComparison = false;
    // Result cells may hold a backslash: it is the one mark they are spared, while the other tests
    // depend on the tables.
    const bool bResult = itemType >= FIRST_RESULT && itemType <= LAST_RESULT;

    CTempItems temps;
    CMSF_Profile_ItemArray values{pItem};
    // A list is judged value by value, any other item as one value. Only the split values go into
    // temps; the profile's own item must not be put there.
    if (pItem->GetValueKind() == VALUEKIND_LIST) {
        pItem->SplitListValue(values);
        temps.m_arrItems.append(values);
    }
    auto markIf = [&](bool bFound, quint32 mark) {
        if (bFound)
            m_dwMarks |= mark;
    };
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(values)) {
        const QString text = StripEscapes(FirstText(pValue));
        // Most values hold none of the characters marked below: one look
        // at each character settles them.
        if (std::none_of(text.cbegin(), text.cend(), IsMarkableCharacter))
            continue;
        // The answers depend on the item and not on the value, so the tables are searched once at
        // most, however long the list is.
        if (!bDollarTested) {
            bDollarTested = IsSeen(kDollarSeen, pItem);
            bBracketTested = IsSeen(kBracketSeen, pItem);
            bAngleTested = IsSeen(kAngleSeen, pItem);
            bComparison = PartTypeOf(pItem) == PARTTYPE_METHOD && IsOneOf(itemType, kComparisonItems);
        }
        if (*bDollarTested && text.contains(QLatin1Char('$'))
            && !(IsDollarPlace(pItem) && IsDollarForm(pValue))) {
            // All three are marked together, since they make up the "$()" notation as a whole. The
            // message then names the parentheses even if the value holds a "$" alone.
            m_dwMarks |= MARK_DOLLAR | MARK_OPEN_PAREN | MARK_CLOSE_PAREN;
            if (const unsigned note = DollarNote(pItem))
                m_strNote = LoadResourceString(note);
        }
        if (bBracketTested) {
            const QString bracketText = BracketText(text, *bDollarTested);
            // An end condition containing WAIT may use round brackets, so these are not marked
            // there. Square brackets are marked in any case.
            if (itemType != ITEMTYPE_END_CONDITION || !bracketText.contains(u"WAIT")) {
                markIf(bracketText.contains(QLatin1Char('(')), MARK_OPEN_PAREN);
                markIf(bracketText.contains(QLatin1Char(')')), MARK_CLOSE_PAREN);
            }
            markIf(bracketText.contains(QLatin1Char('[')), MARK_OPEN_SQUARE);
            markIf(bracketText.contains(QLatin1Char(']')), MARK_CLOSE_SQUARE);
        }
        if (bAngleTested) {
            if (bComparison) {
                // "<" and ">" are comparison signs here, so "A<5" passes. A value such as "<AB>",
                // which starts with one and ends with the other, gets the single mark "<>" and not
                // the two separate ones.
                markIf(text.startsWith(QLatin1Char('<')) && text.endsWith(QLatin1Char('>')), MARK_ENCLOSED);
            } else {
                markIf(text.contains(QLatin1Char('<')), MARK_LESS);
                markIf(text.contains(QLatin1Char('>')), MARK_GREATER);
            }
        }
        if (!bResult)
            markIf(text.contains(QLatin1Char('\\')), MARK_BACKSLASH);
    }
    return m_dwMarks == 0 ? 1 : 0;
}

void CCheckProhibitionItem::SetMessage()
{
    SetMessageId(MSG_PROHIBITED_CHARACTERS);
    QStringList quoted;
    for (std::size_t i = 0; i < std::size(kMarkTexts); ++i) {
        // Walks the bits in table order, so the list does not depend on the order of finding.
        // Marks for "$", "(" and ")" give "$","(",")" with the quotes included.
        if (m_dwMarks & (1u << i))
            quoted.append(QLatin1Char('"') + QString::fromLatin1(kMarkTexts[i]) + QLatin1Char('"'));
    }
    AddArgument(quoted.join(QLatin1Char(',')));
    // Passed even when empty, so the message gets two arguments every time.
    AddArgument(m_strNote);
}

int CCheckBracketsItem::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (!IsSeen(kBracketsItemSeen, pItem))
        return 1;
    CTempItems temps;
    CMSF_Profile_ItemArray values;
    // Read before the try block because the handler needs it: only for a macro does an exception
    // count as a finding. For other kinds it is passed on to the caller.
    const quint32 kind = pItem->GetValueKind();
    try {
        values = ListOrMacroValues(pItem, temps);
    } catch (const CMSF_Profile_ExceptionBase&) {
        // A macro that cannot be taken apart has a bracket too many.
        if (kind == VALUEKIND_MACRO)
            return 0;
        throw;
    }
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(values)) {
        // Each value has to balance by itself; a bracket opened in one value is not closed by the
        // next.
        if (!IsBalanced(FirstText(pValue)))
            return 0;
    }
    return 1;
}

void CCheckBracketsItem::SetMessage()
{
    SetMessageId(MSG_UNBALANCED_BRACKETS);
}

int CCheckBracketsDescribe::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    if (!IsSeen(kBracketsDescribeSeen, pItem))
        return 1;
    // Sets the message at the point where the reason is known. The first failing value ends the
    // check, so later values are not reported.
    auto fail = [&](qint32 id) {
        SetMessageId(id);
        return 0;
    };
    CTempItems temps;
    CMSF_Profile_ItemArray values{pItem};
    if (pItem->GetValueKind() == VALUEKIND_LIST) {
        pItem->SplitListValue(values);
        temps.m_arrItems.append(values);
    }
    for (CMSF_Profile_ItemInfo* pValue : std::as_const(values)) {
        const QString text = FirstText(pValue);
        // Opening and closing brackets may differ, as in "[0,10)". A value without brackets at
        // both ends is not taken as a range and is passed over.
        const bool bBracketed = (text.startsWith(QLatin1Char('(')) || text.startsWith(QLatin1Char('[')))
                             && (text.endsWith(QLatin1Char(')')) || text.endsWith(QLatin1Char(']')));
        if (!bBracketed)
            continue;
        // Two bounds need exactly one comma: "[5]" and "[1,2,3]" both fail here. The step below
        // relies on it, as it takes the first comma without asking whether there is one.
        if (text.count(QLatin1Char(',')) != 1)
            return fail(MSG_RANGE_COMMA);
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        // Both neighbours exist, because the text starts and ends with a bracket and the comma
        // stands between them. A space beside the comma, as in "[0, 10]", is reported as not
        // numeric before the bounds are read.
        if (text.at(comma - 1) == QLatin1Char(' ') || text.at(comma + 1) == QLatin1Char(' '))
            return fail(MSG_RANGE_NOT_NUMERIC);

        _ST_RANGE_INFO range;
        GetRangeBounds(pValue, range);
        const CTempItem lowerRef(range.pLowerItem);
        const CTempItem upperRef(range.pUpperItem);
        ST_BOUND lower;
        ST_BOUND upper;
        // A bound that is a reference comes back as an item and has no number to read here. Only
        // bounds written out must be numeric.
        if (!lowerRef.Get() && !ReadBound(range.strLower, lower))
            return fail(MSG_RANGE_NOT_NUMERIC);
        if (!upperRef.Get() && !ReadBound(range.strUpper, upper))
            return fail(MSG_RANGE_NOT_NUMERIC);
        // Order can be judged only when both bounds are written out, since otherwise one of the
        // two was never filled. "[10,5]" is reversed, and so is "[0x10,15]", because 0x10 is read
        // as 16.
        if (!lowerRef.Get() && !upperRef.Get() && IsGreater(lower, upper))
            return fail(MSG_RANGE_REVERSED);
    }
    return 1;
}

int CCheckSquareParentheses::Check()
{
    CMSF_Profile_ItemInfo* pItem = CurrentItem();
    m_nMessageId = 0;
    // Only macro values can mix groups, references and loose text; an item of another kind passes
    // without a scan.
    if (!IsSeen(kSquareParenthesesSeen, pItem) || pItem->GetValueKind() != VALUEKIND_MACRO)
        return 1;

    QStringList texts;
    bool bRendered = false;
    if (!IsOneOf(pItem->m_dwItemType, kScannedAsWritten)) {
        CTempItems parts;
        pItem->ExpandMacroValue(parts.m_arrItems);
        // One part that refers to an item is enough to render the whole value, because the
        // brackets may then come from the referred item and not from the text as written.
        bRendered = std::any_of(parts.m_arrItems.cbegin(), parts.m_arrItems.cend(), [](CMSF_Profile_ItemInfo* pPart) {
            const quint32 kind = pPart->GetValueKind();
            return kind == VALUEKIND_ITEM_BY_KEYWORD || kind == VALUEKIND_ITEM_REF || kind == VALUEKIND_ASSIGN_TEMPLATE;
        });
    }
    if (bRendered) {
        CMSF_Profile_ElemArray targets;
        // If no target is found, no text is collected and the item passes.
        CMSF_Profile_ElemInfo::GetTargetElems(pItem->m_pParentElem, targets, 1);
        // A "*" target's every member once per member would be the square
        // of the group's members; the same text for each needs judging once.
        if (targets.size() > 1 && !DependsOnTarget(pItem, 0))
            targets.resize(1);
        for (CMSF_Profile_ElemInfo* pTarget : std::as_const(targets))
            texts.append(RenderValue(pItem, pTarget, false, 0));
    } else {
        texts.append(pItem->GetValueText());
    }
    for (const QString& text : std::as_const(texts)) {
        // The texts are judged in target order and the first one with a finding decides the
        // message, so two targets failing in different ways give one report.
        m_nMessageId = EnclosureMessage(text);
        if (m_nMessageId != 0)
            return 0;
    }
    return 1;
}

void CCheckSquareParentheses::SetMessage()
{
    // Holds the finding of the last Check on this object. After a pass it is 0, which is no
    // message, so call this only after a failure.
    SetMessageId(m_nMessageId);
}

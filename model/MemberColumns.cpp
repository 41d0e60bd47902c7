/*
 * Answers two questions about a part type from one table, kPartMembers: which item types form its
 * columns, in order, and at which position a given item type stands. The table is turned into two
 * arrays indexed by part type, one of column lists built at compile time and one of ranks built on
 * the first rank lookup, so neither lookup searches. A compile-time check of the table's bounds
 * lets the rank array be filled without tests. Condition parts have no row, and their ranks come
 * from the item type numbers themselves.
 */
#include "model/MemberColumns.h"

#include "model/ProfileConst.h"

#include <array>
#include <cstddef>

namespace {

// In this and the following lists the position is the rank, so inserting or moving an entry shifts
// the rank of those after it. ITEMTYPE_COMMENT, for example, has rank 11 in kBlockIoMembers but 12
// in kBlockParameterMembers, where ITEMTYPE_WRITE_ORDER comes before it.
constexpr quint32 kInfoMembers[] = {
    ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME,
    ITEMTYPE_DATATYPE, ITEMTYPE_DATA, ITEMTYPE_REMARK,
};
constexpr quint32 kBlockIoMembers[] = {
    ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_DATATYPE,
    ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT, ITEMTYPE_ACCESS,
    ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_COMMENT, ITEMTYPE_REMARK,
};
constexpr quint32 kBlockParameterMembers[] = {
    ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_DATATYPE,
    ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT, ITEMTYPE_ACCESS,
    ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_WRITE_ORDER, ITEMTYPE_COMMENT, ITEMTYPE_REMARK,
};
constexpr quint32 kBlockCommandMembers[] = {
    ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME,
    ITEMTYPE_ARGUMENT, ITEMTYPE_COMMENT, ITEMTYPE_REMARK,
};
constexpr quint32 kCommIfIoMembers[] = {
    ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_DATATYPE,
    ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT, ITEMTYPE_ACCESS,
    ITEMTYPE_ASSIGN, ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_REF, ITEMTYPE_COMMENT, ITEMTYPE_REMARK,
};
constexpr quint32 kCommIfParameterMembers[] = {
    ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_DATATYPE,
    ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT, ITEMTYPE_ACCESS,
    ITEMTYPE_ASSIGN, ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_WRITE_ORDER, ITEMTYPE_REF,
    ITEMTYPE_COMMENT, ITEMTYPE_REMARK,
};
constexpr quint32 kCommIfCommandMembers[] = {
    ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME,
    ITEMTYPE_ARGUMENT, ITEMTYPE_REF, ITEMTYPE_COMMENT, ITEMTYPE_REMARK,
};
constexpr quint32 kMethodMembers[] = {
    ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_TARGET,
    ITEMTYPE_METHOD_TYPE, ITEMTYPE_WRITE_REGISTER, ITEMTYPE_WRITE_DATA,
    ITEMTYPE_WRITE_DATATYPE, ITEMTYPE_READ_REGISTER, ITEMTYPE_READ_DATA,
    ITEMTYPE_READ_DATATYPE, ITEMTYPE_INTERLOCK, ITEMTYPE_REQ_FLAG, ITEMTYPE_END_CONDITION,
    ITEMTYPE_ERR_CONDITION, ITEMTYPE_ERR_REGISTER, ITEMTYPE_ERR_CODE_RANGE,
    ITEMTYPE_RELATED_METHOD, ITEMTYPE_COMMENT, ITEMTYPE_REMARK,
};
constexpr quint32 kMessageMembers[] = {
    ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_TARGET,
    ITEMTYPE_ERR_CODE_RANGE, ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_REQUEST_TYPE,
    ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE, ITEMTYPE_RESPONSE_TYPE,
    ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RESPONSE_DATATYPE, ITEMTYPE_ERR_TYPE,
    ITEMTYPE_RELATED_MESSAGE, ITEMTYPE_COMMENT, ITEMTYPE_REMARK,
};
constexpr quint32 kStructMembers[] = {
    ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_DATATYPE,
    ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT, ITEMTYPE_OFFSET,
    ITEMTYPE_REF, ITEMTYPE_COMMENT, ITEMTYPE_REMARK,
};
// Plain ITEMTYPE_COMMENT is not listed here, so its rank in an enum part is MEMBER_COLUMN_NONE;
// the numbered comments have ranks 6 and 7.
constexpr quint32 kEnumMembers[] = {
    ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_CODE,
    ITEMTYPE_RELATED_ELE, ITEMTYPE_COMMENT1, ITEMTYPE_COMMENT2, ITEMTYPE_REMARK,
};
constexpr quint32 kCommandArgumentMembers[] = {
    ITEMTYPE_LABEL, ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_DATATYPE,
    ITEMTYPE_DEFAULT, ITEMTYPE_RANGE, ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT, ITEMTYPE_ACCESS,
    ITEMTYPE_ASSIGN, ITEMTYPE_REF, ITEMTYPE_COMMENT, ITEMTYPE_REMARK,
};

struct ST_PART_MEMBERS {
    quint32 dwPartType;
    // A view that owns nothing. The lists it points to have static storage, so spans handed to
    // callers stay valid for the program's life.
    std::span<const quint32> members;
};

// SELECT and CONDITION have no member columns.
constexpr ST_PART_MEMBERS kPartMembers[] = {
    {PARTTYPE_FILE_INFO, kInfoMembers},
    {PARTTYPE_DEVICE_INFO, kInfoMembers},
    {PARTTYPE_BLOCK_INFO, kInfoMembers},
    {PARTTYPE_COMM_IF_INFO, kInfoMembers},
    {PARTTYPE_DEVICE_INFO_REPLACE, kInfoMembers},
    {PARTTYPE_BLOCK_INPUT, kBlockIoMembers},
    {PARTTYPE_BLOCK_OUTPUT, kBlockIoMembers},
    {PARTTYPE_BLOCK_PARAMETER, kBlockParameterMembers},
    {PARTTYPE_BLOCK_COMMAND, kBlockCommandMembers},
    {PARTTYPE_COMM_IF_INPUT, kCommIfIoMembers},
    {PARTTYPE_COMM_IF_OUTPUT, kCommIfIoMembers},
    {PARTTYPE_COMM_IF_PARAMETER, kCommIfParameterMembers},
    {PARTTYPE_COMM_IF_COMMAND, kCommIfCommandMembers},
    {PARTTYPE_METHOD, kMethodMembers},
    {PARTTYPE_MESSAGE, kMessageMembers},
    {PARTTYPE_STRUCT, kStructMembers},
    {PARTTYPE_ENUM, kEnumMembers},
    {PARTTYPE_COMMAND_ARGUMENT, kCommandArgumentMembers},
};

}  // namespace

namespace {

// The columns by part type, for a lookup that does not walk the table: the
// check asks for them for every item of every member.
using CColumnsByType = std::array<std::span<const quint32>, PARTTYPE_COUNT>;
constexpr CColumnsByType ColumnsByType()
{
    CColumnsByType columns{};
    for (const auto& row : kPartMembers) {
        // The first row for a part type wins. Types without a row keep the empty span that value
        // initialization gave them.
        if (row.dwPartType < PARTTYPE_COUNT && columns[row.dwPartType].empty())
            columns[row.dwPartType] = row.members;
    }
    return columns;
}
constexpr CColumnsByType kColumnsByType = ColumnsByType();

}  // namespace

std::span<const quint32> GetMemberColumns(quint32 partType)
{
    // The bound is tested before indexing, so an unknown part type gets the same empty span as a
    // type without columns.
    return partType < PARTTYPE_COUNT ? kColumnsByType[partType] : std::span<const quint32>();
}

namespace {

// The rank of every item type in every part type with columns, looked up
// once: items are placed on every read, edit and import.
constexpr quint8 NO_RANK = 0xFF;
using CRankTable = std::array<std::array<quint8, ITEMTYPE_LAST + 1>, PARTTYPE_COUNT>;

// Checks what RankTable relies on: both indexes lie inside the array, and a list has fewer than
// 255 entries, so no position can equal NO_RANK when stored in a quint8.
constexpr bool FitsRankTable()
{
    for (const auto& part : kPartMembers) {
        if (part.dwPartType >= PARTTYPE_COUNT || part.members.size() >= NO_RANK)
            return false;
        for (const quint32 itemType : part.members) {
            if (itemType > ITEMTYPE_LAST)
                return false;
        }
    }
    return true;
}
static_assert(FitsRankTable());

// Built on the first call; C++ makes the initialization of a local static safe when several
// threads arrive at once.
const CRankTable& RankTable()
{
    static const CRankTable table = [] {
        CRankTable ranks;
        // Zero is a real rank, that of the first column, so absent types need the marker set
        // before positions are written.
        for (auto& row : ranks)
            row.fill(NO_RANK);
        for (const auto& part : kPartMembers) {
            for (std::size_t i = 0; i < part.members.size(); ++i) {
                auto& rank = ranks[part.dwPartType][part.members[i]];
                // An item type listed twice keeps its earlier position.
                if (rank == NO_RANK)
                    rank = quint8(i);
            }
        }
        return ranks;
    }();
    return table;
}

}  // namespace

quint32 GetMemberColumnRank(quint32 partType, quint32 itemType)
{
    // Must come before the table lookup, which holds only NO_RANK for this part type.
    if (partType == PARTTYPE_CONDITION) {
        // Both ends are excluded. The number serves as its own rank, so ranks here can have gaps
        // and give an order, not an index into a column list.
        if (itemType > ITEMTYPE_CONDITIONVAR_BASE && itemType < ITEMTYPE_COMMENT1)
            return itemType;
        // ITEMTYPE_COMMENT1 is above every number accepted before, so using it as the rank places
        // the remark last. An item of type ITEMTYPE_COMMENT1 itself gets MEMBER_COLUMN_NONE, so
        // the two don't collide.
        return itemType == ITEMTYPE_REMARK ? ITEMTYPE_COMMENT1 : MEMBER_COLUMN_NONE;
    }
    if (partType >= PARTTYPE_COUNT || itemType > ITEMTYPE_LAST)
        return MEMBER_COLUMN_NONE;
    const quint8 rank = RankTable()[partType][itemType];
    // The byte marker 255 is widened to the public 0xFFFFFFFF, which compares greater than any
    // real rank.
    return rank == NO_RANK ? MEMBER_COLUMN_NONE : rank;
}

#pragma once
// The member columns of the format's part types: the columns the work view
// shows, in their order, and so the order an element keeps its items in.
// The format plug-in answers GetPartMembers from here, so the columns the
// user sees and the order the model holds are one table.

#include <QtGlobal>

#include <span>

// The member columns of a part type; empty for SELECT, CONDITION and types
// without columns.
std::span<const quint32> GetMemberColumns(quint32 partType);

// No column of the part shows the item type.
inline constexpr quint32 MEMBER_COLUMN_NONE = 0xFFFFFFFFu;

// The place of an item type among a member's items: its column's position;
// in a CONDITION part the numbered types in ascending order (variable row,
// condition and result columns), then REMARK. MEMBER_COLUMN_NONE for a type
// no column of the part shows.
quint32 GetMemberColumnRank(quint32 partType, quint32 itemType);

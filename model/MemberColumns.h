#pragma once
// The member columns of the format's part types: the columns the work view
// shows, in their order, and so the order an element keeps its items in.
// The format plug-in answers GetPartMembers from here, so the columns the
// user sees and the order the model holds are one table.

#include "model/NodeList.h"

#include <QList>
#include <QtGlobal>

#include <span>

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;
class CMSF_Profile_PartInfo;
using CMSF_Profile_ItemArray = QList<CMSF_Profile_ItemInfo*>;
using CMSF_Profile_ConstItemArray = QList<const CMSF_Profile_ItemInfo*>;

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

// Unlinks the element's item at index (the caller owns it) and, where that
// was a column's item and the element holds another of its type, moves the
// first such one into the column's place. Null for an index outside the list.
CMSF_Profile_ItemInfo* TakeColumnItemAt(CMSF_Profile_ElemInfo& elem, qsizetype index);

// Gives the element back the items `before` lists: the same objects in the
// same order. Each of them is the element's now or one of `held` (items the
// caller kept outside the element, which the element takes back); the
// element's items that `before` does not list go to the caller in
// `dropped`, and must all be among `made` (what the caller put in) unless
// that is null. False, and nothing changed, when the element does not fit.
bool RestoreItemList(CMSF_Profile_ElemInfo& elem, const QList<CMSF_Profile_ItemInfo*>& before,
                     const QList<CMSF_Profile_ItemInfo*>& held, const QList<CMSF_Profile_ItemInfo*>* made,
                     QList<CMSF_Profile_ItemInfo*>& dropped);

// Puts the item into the element as its column's item: in the column's
// place, before any other item of its type. An item of a type no column of
// the part shows goes last.
void InsertColumnItem(CMSF_Profile_ElemInfo& elem, CMSF_Profile_ItemInfo* pItem);

// Puts pNew into the element in place of pOld, an item of the element
// (the caller owns pOld afterwards): in pOld's own place where both are of
// one type. Where they are not (a lone comment that the COMMENT1 column
// shows, replaced by a COMMENT1, or given back for one), pOld leaves as
// TakeColumnItemAt takes it and pNew is placed as InsertColumnItem places
// it, where a reload reads it. Without pOld in the element, pNew is only
// placed.
void ReplaceColumnItem(CMSF_Profile_ElemInfo& elem, CMSF_Profile_ItemInfo* pOld, CMSF_Profile_ItemInfo* pNew);

// Which item a member's cell shows, decided here alone: the writers, the
// check, the work view and the cell commands all ask.
//
// The item the column of `itemType` shows: the member's first item of the
// type, where its part has that column (in a CONDITION part: within the
// part's counts, conditions of the variable kind in the first row only).
// An ENUM member without COMMENT1, under a device model that reads a lone
// comment as COMMENT1 when the file is opened, shows that lone comment in
// COMMENT1's column, as the reopened file will. Null when the column shows
// nothing; a part without member columns shows each item of its type.
// A const member answers with a const item.
const CMSF_Profile_ItemInfo* GetColumnItem(const CMSF_Profile_ElemInfo& elem, quint32 itemType);
CMSF_Profile_ItemInfo* GetColumnItem(CMSF_Profile_ElemInfo& elem, quint32 itemType);

// The member's item of the type that its column shows or, where the column
// shows none, with depth above 0, the item of the type that a column of the
// member its shown REF leads to shows, one step for each level of depth.
// Null for a null element. The check's rules look items up here. A const
// member answers with a const item.
const CMSF_Profile_ItemInfo* FindColumnItem(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, int depth = 0);
template <ChangeableNodeOf<CMSF_Profile_ElemInfo> TElem>
CMSF_Profile_ItemInfo* FindColumnItem(TElem* pElem, quint32 itemType, int depth = 0)
{
    return AsChangeable(FindColumnItem(static_cast<const TElem*>(pElem), itemType, depth));
}

// Refills `array` with the item of the type each member of the part shows
// in its column, in member order; leaves it as it was when the part's
// members cannot be loaded. A const part fills in const items.
void CollectColumnItems(CMSF_Profile_ItemArray& array, CMSF_Profile_PartInfo* pPart, quint32 itemType);
void CollectColumnItems(CMSF_Profile_ConstItemArray& array, const CMSF_Profile_PartInfo* pPart, quint32 itemType);

// Whether a column shows the item; an item no column shows (a second item
// of a column, an item of a type the part has no column for, a condition
// beyond the part's count) is only kept.
bool IsColumnItem(const CMSF_Profile_ElemInfo& elem, const CMSF_Profile_ItemInfo& item);

// The index of the comment (of no number a column has) that stands for
// COMMENT1 in a member that has none, else -1: the rule both the reader and
// GetColumnItem follow.
int IndexOfLoneComment(const CMSF_Profile_ElemInfo& elem);

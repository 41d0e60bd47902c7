#include "model/ProfileModel.h"

#include "model/DeviceModelKind.h"
#include "model/MemberColumns.h"

#include <algorithm>
#include <bitset>
#include <utility>

CMSF_Profile_ElemInfo::CMSF_Profile_ElemInfo(const CMSF_Profile_ElemInfo& src)
    : m_dwKind(src.m_dwKind),
      m_strLabel(src.m_strLabel),
      m_pParentPart(src.m_pParentPart),
      m_dwRowNumber(src.m_dwRowNumber)
{
    for (auto* pItem : src.m_arrItems) {
        if (!pItem)
            continue;
        auto* pCopy = new CMSF_Profile_ItemInfo(*pItem);
        pCopy->m_pParentElem = this;
        m_arrItems.append(pCopy);
    }
}

CMSF_Profile_ElemInfo::~CMSF_Profile_ElemInfo()
{
    qDeleteAll(m_arrItems);
}

namespace {

// The places of the element's items, in one pass: its column's for the
// first item of a type; a second one is shown by no column, nor is any
// item of an element without a part.
template <class FVisit>
void VisitPlaces(const CMSF_Profile_ElemInfo& elem, FVisit&& visit)
{
    std::bitset<ITEMTYPE_LAST + 1> seen;
    for (qsizetype i = 0; i < elem.m_arrItems.size(); ++i) {
        const CMSF_Profile_ItemInfo* pItem = elem.m_arrItems[i];
        quint32 place = MEMBER_COLUMN_NONE;
        if (pItem && elem.m_pParentPart) {
            const quint32 type = pItem->m_dwItemType;
            const bool bFirst = type > ITEMTYPE_LAST ? elem.IndexOfItem(type) == i : !seen.test(type);
            if (type <= ITEMTYPE_LAST)
                seen.set(type);
            if (bFirst)
                place = GetMemberColumnRank(elem.m_pParentPart->m_dwPartType, type);
        }
        if (!visit(i, place))
            return;
    }
}

// Where an item of the column at `place` stands among the element's items:
// before the first item of a later column, or of none.
qsizetype ColumnInsertIndex(const CMSF_Profile_ElemInfo& elem, quint32 place)
{
    qsizetype at = elem.m_arrItems.size();
    VisitPlaces(elem, [&](qsizetype i, quint32 other) {
        if (other <= place)
            return true;
        at = i;
        return false;
    });
    return at;
}

// The one placement of an item the element does not hold yet, as its
// column's item: in the column's place, ahead of any other item of its
// type, which then stands behind it. An item of a type no column of the
// part shows goes last. Adding, inserting and re-placing after a take all
// come here.
void PlaceColumnItem(CMSF_Profile_ElemInfo& elem, CMSF_Profile_ItemInfo* pItem)
{
    pItem->m_pParentElem = &elem;
    const quint32 place = elem.m_pParentPart ? GetMemberColumnRank(elem.m_pParentPart->m_dwPartType, pItem->m_dwItemType)
                                             : MEMBER_COLUMN_NONE;
    if (place == MEMBER_COLUMN_NONE) {
        elem.m_arrItems.append(pItem);
        return;
    }
    qsizetype at = ColumnInsertIndex(elem, place);
    const int other = elem.IndexOfItem(pItem->m_dwItemType);
    if (other >= 0 && other < at)
        at = other;
    elem.m_arrItems.insert(at, pItem);
}

// The number of condition or result columns a CONDITION part shows.
quint32 ShownCount(quint32 count)
{
    return std::min<quint32>(count, ITEMTYPE_CONDITION_BASE - ITEMTYPE_CONDITIONVAR_BASE);
}

// Whether a column of the element's part shows items of the type at all.
// A CONDITION part shows the conditions and results its counts name, the
// variable row (its first row) conditions of the variable kind only, and
// every row its REMARK. A part without member columns (SELECT, a part of
// no known type) has nothing to decide by: each item counts as its own.
bool HasColumnFor(const CMSF_Profile_ElemInfo& elem, quint32 type)
{
    const CMSF_Profile_PartInfo* pPart = elem.m_pParentPart;
    if (!pPart)
        return true;
    if (pPart->m_dwPartType == PARTTYPE_CONDITION) {
        if (type == ITEMTYPE_REMARK)
            return true;
        const quint32 conditions = ShownCount(pPart->m_dwConditionNumber);
        const quint32 results = ShownCount(pPart->m_dwResultNumber);
        const auto within = [type](quint32 base, quint32 count) { return type > base && type <= base + count; };
        if (!pPart->m_arrElems.isEmpty() && pPart->m_arrElems.first() == &elem)
            return within(ITEMTYPE_CONDITIONVAR_BASE, conditions);
        return within(ITEMTYPE_CONDITION_BASE, conditions) || within(ITEMTYPE_RESULT_BASE, results);
    }
    if (GetMemberColumns(pPart->m_dwPartType).empty())
        return true;
    return GetMemberColumnRank(pPart->m_dwPartType, type) != MEMBER_COLUMN_NONE;
}

// Whether the element's COMMENT1 column shows a lone comment when it holds
// no COMMENT1: an ENUM member under a device model that reads such a
// comment as COMMENT1 when its file is opened.
bool ShowsLoneCommentAsComment1(const CMSF_Profile_ElemInfo& elem)
{
    const CMSF_Profile_PartInfo* pPart = elem.m_pParentPart;
    if (!pPart || pPart->m_dwPartType != PARTTYPE_ENUM || !pPart->m_pParentSection
        || !pPart->m_pParentSection->m_pParentProfile)
        return false;
    return ReadsLoneEnumCommentAsComment1(int(pPart->m_pParentSection->m_pParentProfile->m_dwDeviceModelKind));
}

}  // namespace

void CMSF_Profile_ElemInfo::AddItem(CMSF_Profile_ItemInfo* pItem)
{
    if (!pItem)
        return;
    if (IndexOfItem(pItem->m_dwItemType) >= 0) {
        // A second item of a type stays behind the one its column shows.
        pItem->m_pParentElem = this;
        m_arrItems.append(pItem);
        return;
    }
    PlaceColumnItem(*this, pItem);
}

void CMSF_Profile_ElemInfo::SetItem(CMSF_Profile_ItemInfo* pItem, int deleteOld)
{
    if (!pItem)
        return;
    const int index = IndexOfItem(pItem->m_dwItemType);
    if (index < 0) {
        AddItem(pItem);
        return;
    }
    pItem->m_pParentElem = this;
    CMSF_Profile_ItemInfo* pOld = m_arrItems[index];
    m_arrItems[index] = pItem;
    if (deleteOld && pOld != pItem)
        delete pOld;
}

void CMSF_Profile_ElemInfo::ArrangeItems()
{
    if (!m_pParentPart || m_arrItems.size() < 2)
        return;
    QList<std::pair<quint32, CMSF_Profile_ItemInfo*>> placed;
    placed.reserve(m_arrItems.size());
    VisitPlaces(*this, [&](qsizetype i, quint32 place) {
        placed.append({place, m_arrItems[i]});
        return true;
    });
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 0; i < placed.size(); ++i)
        m_arrItems[i] = placed[i].second;
}

void CMSF_Profile_ElemInfo::RemoveItem(quint32 itemType)
{
    const int index = IndexOfItem(itemType);
    if (index >= 0)
        TakeColumnItemAt(*this, index);
}

int CMSF_Profile_ElemInfo::IndexOfItem(quint32 itemType) const
{
    for (qsizetype i = 0; i < m_arrItems.size(); ++i) {
        if (m_arrItems[i] && m_arrItems[i]->m_dwItemType == itemType)
            return static_cast<int>(i);
    }
    return -1;
}

CMSF_Profile_ItemInfo* CMSF_Profile_ElemInfo::FindItem(quint32 itemType, int depth)
{
    return const_cast<CMSF_Profile_ItemInfo*>(std::as_const(*this).FindItem(itemType, depth));
}

const CMSF_Profile_ItemInfo* CMSF_Profile_ElemInfo::FindItem(quint32 itemType, int depth) const
{
    const int index = IndexOfItem(itemType);
    if (index >= 0)
        return m_arrItems[index];
    if (depth <= 0)
        return nullptr;
    // One REF step: an element reference or the first value of a
    // list; a REF of any other kind leads nowhere. The depth bounds the walk;
    // a REF naming its own element is cut short, which finds nothing either.
    const CMSF_Profile_ElemInfo* pTarget = FollowRefForFindItem(this);
    if (!pTarget || pTarget == this)
        return nullptr;
    return pTarget->FindItem(itemType, depth - 1);
}

void CMSF_Profile_ElemInfo::GetItems(CMSF_Profile_ItemArray& array)
{
    array = m_arrItems.List();
}

void CMSF_Profile_ElemInfo::GetItems(CMSF_Profile_ConstItemArray& array) const
{
    array = CMSF_Profile_ConstItemArray(m_arrItems.begin(), m_arrItems.end());
}

CMSF_Profile_ItemInfo* TakeColumnItemAt(CMSF_Profile_ElemInfo& elem, qsizetype index)
{
    if (index < 0 || index >= elem.m_arrItems.size())
        return nullptr;
    CMSF_Profile_ItemInfo* pTaken = elem.m_arrItems.takeAt(index);
    if (!pTaken || !elem.m_pParentPart)
        return pTaken;
    // Where the taken item was the column's, the next item of its type is
    // the column's now: it stands in the column's place, where a reload of
    // the member would read it.
    const int next = elem.IndexOfItem(pTaken->m_dwItemType);
    if (next < index || GetMemberColumnRank(elem.m_pParentPart->m_dwPartType, pTaken->m_dwItemType) == MEMBER_COLUMN_NONE)
        return pTaken;
    PlaceColumnItem(elem, elem.m_arrItems.takeAt(next));
    return pTaken;
}

bool RestoreItemList(CMSF_Profile_ElemInfo& elem, const QList<CMSF_Profile_ItemInfo*>& before,
                     const QList<CMSF_Profile_ItemInfo*>& held, const QList<CMSF_Profile_ItemInfo*>* made,
                     QList<CMSF_Profile_ItemInfo*>& dropped)
{
    for (CMSF_Profile_ItemInfo* pItem : before) {
        if (pItem && !elem.m_arrItems.contains(pItem) && !held.contains(pItem))
            return false;
    }
    QList<CMSF_Profile_ItemInfo*> extra;
    for (CMSF_Profile_ItemInfo* pItem : std::as_const(elem.m_arrItems.List())) {
        if (before.contains(pItem))
            continue;
        if (made && !made->contains(pItem))
            return false;
        extra.append(pItem);
    }
    dropped = std::move(extra);
    elem.m_arrItems = before;
    for (CMSF_Profile_ItemInfo* pItem : std::as_const(elem.m_arrItems.List())) {
        if (pItem)
            pItem->m_pParentElem = &elem;
    }
    return true;
}

void InsertColumnItem(CMSF_Profile_ElemInfo& elem, CMSF_Profile_ItemInfo* pItem)
{
    if (pItem)
        PlaceColumnItem(elem, pItem);
}

void ReplaceColumnItem(CMSF_Profile_ElemInfo& elem, CMSF_Profile_ItemInfo* pOld, CMSF_Profile_ItemInfo* pNew)
{
    if (!pNew)
        return;
    const qsizetype at = pOld ? elem.m_arrItems.indexOf(pOld) : -1;
    if (at >= 0 && pOld->m_dwItemType == pNew->m_dwItemType) {
        pNew->m_pParentElem = &elem;
        elem.m_arrItems[at] = pNew;
        return;
    }
    if (at >= 0)
        TakeColumnItemAt(elem, at);
    PlaceColumnItem(elem, pNew);
}

int IndexOfLoneComment(const CMSF_Profile_ElemInfo& elem)
{
    return elem.IndexOfItem(ITEMTYPE_COMMENT1) >= 0 ? -1 : elem.IndexOfItem(ITEMTYPE_COMMENT);
}

const CMSF_Profile_ItemInfo* GetColumnItem(const CMSF_Profile_ElemInfo& elem, quint32 itemType)
{
    if (!HasColumnFor(elem, itemType))
        return nullptr;
    if (const int index = elem.IndexOfItem(itemType); index >= 0)
        return elem.m_arrItems[index];
    if (itemType == ITEMTYPE_COMMENT1 && ShowsLoneCommentAsComment1(elem)) {
        const int lone = IndexOfLoneComment(elem);
        return lone >= 0 ? elem.m_arrItems[lone] : nullptr;
    }
    return nullptr;
}

CMSF_Profile_ItemInfo* GetColumnItem(CMSF_Profile_ElemInfo& elem, quint32 itemType)
{
    return AsChangeable(GetColumnItem(std::as_const(elem), itemType));
}

bool IsColumnItem(const CMSF_Profile_ElemInfo& elem, const CMSF_Profile_ItemInfo& item)
{
    const quint32 type = item.m_dwItemType;
    if (type == ITEMTYPE_COMMENT && ShowsLoneCommentAsComment1(elem))
        return GetColumnItem(elem, ITEMTYPE_COMMENT1) == &item;
    return HasColumnFor(elem, type) && elem.FindItem(type, 0) == &item;
}

const CMSF_Profile_ItemInfo* FindColumnItem(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, int depth)
{
    if (!pElem)
        return nullptr;
    if (const CMSF_Profile_ItemInfo* pOwn = GetColumnItem(*pElem, itemType))
        return pOwn;
    if (depth <= 0)
        return nullptr;
    // What the REF leads to counts only where a cell of the target shows it.
    const CMSF_Profile_ElemInfo* pTarget = FollowRefForFindItem(pElem);
    return pTarget && pTarget != pElem ? FindColumnItem(pTarget, itemType, depth - 1) : nullptr;
}

namespace {

// Both forms of CollectColumnItems: the items come out const where the part
// is held const (the member list gives its members so, and FindColumnItem
// answers a member as it is held).
template <class TArray, class TPart>
void CollectColumnItemsOf(TArray& array, TPart* pPart, quint32 itemType)
{
    if (!pPart || !pPart->EnsureElementsLoaded())
        return;
    array.clear();
    const qsizetype count = pPart->m_arrElems.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (auto* pItem = FindColumnItem(pPart->m_arrElems.at(i), itemType))
            array.append(pItem);
    }
}

}  // namespace

void CollectColumnItems(CMSF_Profile_ItemArray& array, CMSF_Profile_PartInfo* pPart, quint32 itemType)
{
    CollectColumnItemsOf(array, pPart, itemType);
}

void CollectColumnItems(CMSF_Profile_ConstItemArray& array, const CMSF_Profile_PartInfo* pPart, quint32 itemType)
{
    CollectColumnItemsOf(array, pPart, itemType);
}

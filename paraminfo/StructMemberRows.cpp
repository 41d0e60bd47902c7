/*
 * Edits the member list of a structure holder in place, keeping each row together with the range
 * and enumeration objects it owns. Rows are passed by value and moved in, so the list becomes the
 * owner of their objects. Positions change here but the owner index stored in the objects does
 * not, except for new objects from ResetMemberRow; a caller that shifts rows must renumber them
 * afterwards.
 */
#include "paraminfo/StructMemberRows.h"

#include "platform/CheckedIndex.h"

namespace StructMembers {

void GetMemberRows(const DialogStructSet& set, QList<_ST_STRUCT_INFO>& rows)
{
    for (const _ST_STRUCT_INFO& member : set.m_arrMembers)
        rows.append(member);
}

void CopyMemberRows(DialogStructSet& set, const DialogStructSet* pSource)
{
    // Copying a set onto itself would append to the list the loop is walking through.
    if (!pSource || pSource == &set)
        return;
    for (const _ST_STRUCT_INFO& source : pSource->m_arrMembers) {
        _ST_STRUCT_INFO member = source;
        // Copied objects would still belong to the source's set and row.
        member.pRangeDlg.reset();
        member.pEnumDlg.reset();
        set.m_arrMembers.append(std::move(member));
    }
}

_ST_STRUCT_INFO GetMemberRow(const DialogStructSet& set, qsizetype i)
{
    return CheckedAt(set.m_arrMembers, i);
}

void SetMemberRow(DialogStructSet& set, qsizetype i, _ST_STRUCT_INFO row)
{
    CheckedAt(set.m_arrMembers, i) = std::move(row);
}

void InsertMemberRow(DialogStructSet& set, qsizetype i, _ST_STRUCT_INFO row)
{
    // Checked by hand because i equal to the count is valid here, while CheckedAt is for existing
    // members.
    if (i < 0 || i > set.m_arrMembers.size())
        throw CInvalidArgException();
    set.m_arrMembers.insert(i, std::move(row));
}

void DeleteMemberRow(DialogStructSet& set, qsizetype i)
{
    // Called only for its check; the result is not needed.
    CheckedAt(set.m_arrMembers, i);
    set.m_arrMembers.removeAt(i);
}

void SetMemberEnumSet(DialogStructSet& set, qsizetype i, std::unique_ptr<DialogEnumSet> pEnum)
{
    if (i < 0)
        throw CInvalidArgException();
    // For an index past the end, the object is destroyed when the parameter goes out of scope.
    if (i < set.m_arrMembers.size())
        set.m_arrMembers[i].pEnumDlg = std::move(pEnum);
}

void SetMemberRangeSet(DialogStructSet& set, qsizetype i, std::unique_ptr<DialogRangeSet> pRange)
{
    if (i < 0)
        throw CInvalidArgException();
    if (i < set.m_arrMembers.size())
        set.m_arrMembers[i].pRangeDlg = std::move(pRange);
}

void DeleteAllMemberEnumSets(DialogStructSet& set)
{
    for (_ST_STRUCT_INFO& member : set.m_arrMembers) {
        member.pEnumDlg.reset();
    }
}

void DeleteAllMemberRangeSets(DialogStructSet& set)
{
    for (_ST_STRUCT_INFO& member : set.m_arrMembers) {
        member.pRangeDlg.reset();
    }
}

void ResetMemberRow(DialogStructSet& set, qsizetype i)
{
    _ST_STRUCT_INFO& member = CheckedAt(set.m_arrMembers, i);
    member.strName.clear();
    member.strOffset.clear();
    member.strDefault.clear();
    member.strComment.clear();
    member.strMinInc.clear();
    member.strEngUnit.clear();
    member.strOpenedDataType.clear();
    member.strOpenedMinInc.clear();
    // A space, not an empty text, is the blank entry of the data type.
    member.strDataType = QStringLiteral(" ");
    member.nRangeFlag = 0;
    member.nEnumFlag = 0;
    const auto nOwner = static_cast<qint32>(i);
    // Both objects are made whatever kind is chosen later; they point to this set and to the row's
    // present index.
    member.pRangeDlg = std::make_unique<DialogRangeSet>(&set, nOwner);
    member.pEnumDlg = std::make_unique<DialogEnumSet>(&set, nOwner);
}

}  // namespace StructMembers

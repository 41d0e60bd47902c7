#include "paraminfo/StructMemberRows.h"

#include "platform/CheckedIndex.h"

namespace StructMembers {

namespace {

void DeleteObjects(_ST_STRUCT_INFO& member)
{
    delete member.pEnumDlg;
    member.pEnumDlg = nullptr;
    delete member.pRangeDlg;
    member.pRangeDlg = nullptr;
}

}  // namespace

void GetMemberRows(const DialogStructSet& set, QList<_ST_STRUCT_INFO>& rows)
{
    for (const _ST_STRUCT_INFO& member : set.m_arrMembers)
        rows.append(member);
}

void CopyMemberRows(DialogStructSet& set, const DialogStructSet* pSource)
{
    if (!pSource || pSource == &set)
        return;
    for (_ST_STRUCT_INFO member : pSource->m_arrMembers) {
        member.pRangeDlg = nullptr;
        member.pEnumDlg = nullptr;
        set.m_arrMembers.append(member);
    }
}

_ST_STRUCT_INFO GetMemberRow(const DialogStructSet& set, qsizetype i)
{
    return CheckedAt(set.m_arrMembers, i);
}

void SetMemberRow(DialogStructSet& set, qsizetype i, const _ST_STRUCT_INFO& row)
{
    _ST_STRUCT_INFO& member = CheckedAt(set.m_arrMembers, i);
    // The row may carry the member's own objects back: keep those.
    if (member.pEnumDlg != row.pEnumDlg)
        delete member.pEnumDlg;
    if (member.pRangeDlg != row.pRangeDlg)
        delete member.pRangeDlg;
    member = row;
}

void InsertMemberRow(DialogStructSet& set, qsizetype i, const _ST_STRUCT_INFO& row)
{
    if (i < 0 || i > set.m_arrMembers.size())
        throw CInvalidArgException();
    set.m_arrMembers.insert(i, row);
}

void DeleteMemberRow(DialogStructSet& set, qsizetype i)
{
    DeleteObjects(CheckedAt(set.m_arrMembers, i));
    set.m_arrMembers.removeAt(i);
}

void SetMemberEnumSet(DialogStructSet& set, qsizetype i, DialogEnumSet* pEnum)
{
    if (i < 0)
        throw CInvalidArgException();
    if (i >= set.m_arrMembers.size())
        return;
    _ST_STRUCT_INFO& member = set.m_arrMembers[i];
    if (member.pEnumDlg != pEnum)
        delete member.pEnumDlg;
    member.pEnumDlg = pEnum;
}

void SetMemberRangeSet(DialogStructSet& set, qsizetype i, DialogRangeSet* pRange)
{
    if (i < 0)
        throw CInvalidArgException();
    if (i >= set.m_arrMembers.size())
        return;
    _ST_STRUCT_INFO& member = set.m_arrMembers[i];
    if (member.pRangeDlg != pRange)
        delete member.pRangeDlg;
    member.pRangeDlg = pRange;
}

std::vector<_ST_ENUM_INFO> GetMemberEnumList(const DialogStructSet& set, qsizetype i)
{
    return CheckedAt(set.m_arrMembers, i).vecSavedEnum;
}

void SetMemberEnumList(DialogStructSet& set, qsizetype i, const std::vector<_ST_ENUM_INFO>& entries)
{
    CheckedAt(set.m_arrMembers, i).vecSavedEnum = entries;
}

void DeleteAllMemberEnumSets(DialogStructSet& set)
{
    for (_ST_STRUCT_INFO& member : set.m_arrMembers) {
        delete member.pEnumDlg;
        member.pEnumDlg = nullptr;
    }
}

void DeleteAllMemberRangeSets(DialogStructSet& set)
{
    for (_ST_STRUCT_INFO& member : set.m_arrMembers) {
        delete member.pRangeDlg;
        member.pRangeDlg = nullptr;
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
    member.strRangeLower.clear();
    member.strRangeUpper.clear();
    member.strSavedRangeLower.clear();
    member.strSavedRangeUpper.clear();
    member.strDataType = QStringLiteral(" ");
    member.nRangeFlag = 0;
    member.nEnumFlag = 0;
    const auto nOwner = static_cast<qint32>(i);
    member.pRangeDlg = new DialogRangeSet(&set, nOwner);
    member.pEnumDlg = new DialogEnumSet(&set, nOwner);
}

}  // namespace StructMembers

#pragma once
// Row operations on the member rows of a structure holder (DialogStructSet):
// what the structure window, the grid commands and the clipboard do with a
// structure's members. Member indexes count from 0; an index outside the
// members throws CInvalidArgException unless a function says otherwise.
// A member row owns its range and enumeration objects: whoever replaces or
// removes a row through these functions deletes the objects it drops.

#include "paraminfo/ParamRecords.h"

#include <QList>

#include <vector>

namespace StructMembers {

// Appends a copy of every member row; the copies share the objects.
void GetMemberRows(const DialogStructSet& set, QList<_ST_STRUCT_INFO>& rows);
// Appends copies of the source's member rows without their objects; the
// caller gives them objects of their own. A null source adds nothing.
void CopyMemberRows(DialogStructSet& set, const DialogStructSet* pSource);
// A copy of member i that shares its objects.
_ST_STRUCT_INFO GetMemberRow(const DialogStructSet& set, qsizetype i);
// Deletes member i's objects, then member i takes the row and its objects.
void SetMemberRow(DialogStructSet& set, qsizetype i, const _ST_STRUCT_INFO& row);
// Inserts the row before member i (appends for i == count); it keeps its objects.
void InsertMemberRow(DialogStructSet& set, qsizetype i, const _ST_STRUCT_INFO& row);
// Deletes member i's objects and removes the row.
void DeleteMemberRow(DialogStructSet& set, qsizetype i);
// Replace member i's object; an index not below the count leaves the
// object with the caller, a negative one throws.
void SetMemberEnumSet(DialogStructSet& set, qsizetype i, DialogEnumSet* pEnum);
void SetMemberRangeSet(DialogStructSet& set, qsizetype i, DialogRangeSet* pRange);
std::vector<_ST_ENUM_INFO> GetMemberEnumList(const DialogStructSet& set, qsizetype i);
void SetMemberEnumList(DialogStructSet& set, qsizetype i, const std::vector<_ST_ENUM_INFO>& entries);
void DeleteAllMemberEnumSets(DialogStructSet& set);
void DeleteAllMemberRangeSets(DialogStructSet& set);
// Makes member i an empty member (blank data type, no texts, flags 0) with a
// new range and a new enumeration object. Only for rows that own no objects:
// references the row had are overwritten. The saved entries stay.
void ResetMemberRow(DialogStructSet& set, qsizetype i);

}  // namespace StructMembers

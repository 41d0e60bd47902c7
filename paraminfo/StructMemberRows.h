#pragma once
// Row operations on the member rows of a structure holder (DialogStructSet):
// what the structure window, the grid commands and the clipboard do with a
// structure's members. Member indexes count from 0; an index outside the
// members throws CInvalidArgException unless a function says otherwise.
// A member row owns its range and enumeration objects: a row replaced or
// removed takes its objects with it.

#include "paraminfo/ParamRecords.h"

#include <QList>

#include <memory>

namespace StructMembers {

// Appends a copy of every member row, objects included.
void GetMemberRows(const DialogStructSet& set, QList<_ST_STRUCT_INFO>& rows);
// Appends copies of the source's member rows without their objects; the
// caller gives them objects of their own. A null source adds nothing.
void CopyMemberRows(DialogStructSet& set, const DialogStructSet* pSource);
// A copy of member i, objects included.
_ST_STRUCT_INFO GetMemberRow(const DialogStructSet& set, qsizetype i);
// Member i becomes the row, with its objects.
void SetMemberRow(DialogStructSet& set, qsizetype i, _ST_STRUCT_INFO row);
// Inserts the row before member i (appends for i == count).
void InsertMemberRow(DialogStructSet& set, qsizetype i, _ST_STRUCT_INFO row);
void DeleteMemberRow(DialogStructSet& set, qsizetype i);
// Replace member i's object; an index not below the count drops the
// object, a negative one throws.
void SetMemberEnumSet(DialogStructSet& set, qsizetype i, std::unique_ptr<DialogEnumSet> pEnum);
void SetMemberRangeSet(DialogStructSet& set, qsizetype i, std::unique_ptr<DialogRangeSet> pRange);
void DeleteAllMemberEnumSets(DialogStructSet& set);
void DeleteAllMemberRangeSets(DialogStructSet& set);
// Makes member i an empty member (blank data type, no texts, flags 0) with a
// new range and a new enumeration object.
void ResetMemberRow(DialogStructSet& set, qsizetype i);

}  // namespace StructMembers

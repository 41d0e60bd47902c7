#pragma once
// Value expressions of items: condition expressions in postfix order, bit
// conditions, "*" targets, structure-member addresses, condition results and
// variable references. The operations on one item are members of
// CMSF_Profile_ItemInfo (model/ProfileModel.h); this header holds their
// records and the two free helpers. Nothing here changes the profile; what
// the operations create belongs to the caller.

#include "model/ProfileModel.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

// What CMSF_Profile_ItemInfo::GetBitCondition reads from "NAME=ON": a
// temporary item holding the name, owned by the record, the assignment flag
// and the ON flag. Owning the item also keeps the record from being a plain
// copyable aggregate that an optimizer may fill in place of its target
// before a throw.
struct _ST_MSF_PROFILE_BIT_CONDITION {
    std::unique_ptr<CMSF_Profile_ItemInfo> pNameItem;
    int bAssign = 0;
    int bOn = 0;
};

// One row of a CONDITION part: its condition cells (the profile's own items)
// and a copy of its RESULTn item, owned by the table, or null.
struct _ST_MSF_PROFILE_CONDITION_RESULT_DATA {
    CMSF_Profile_ItemArray arrConditions;
    CMSF_Profile_ItemInfo* pResult = nullptr;
};

// The variables and rows of a CONDITION part as one condition reference
// sees them. The table owns the result copies: Clear (or the destructor)
// deletes them.
struct _ST_MSF_PROFILE_CONDITION_RESULT_TABLE {
    CMSF_Profile_ElemArray arrVariables;
    QList<_ST_MSF_PROFILE_CONDITION_RESULT_DATA> arrRows;

    _ST_MSF_PROFILE_CONDITION_RESULT_TABLE() = default;
    _ST_MSF_PROFILE_CONDITION_RESULT_TABLE(const _ST_MSF_PROFILE_CONDITION_RESULT_TABLE&) = delete;
    _ST_MSF_PROFILE_CONDITION_RESULT_TABLE& operator=(const _ST_MSF_PROFILE_CONDITION_RESULT_TABLE&) = delete;
    ~_ST_MSF_PROFILE_CONDITION_RESULT_TABLE() { Clear(); }

    void Clear();
};

// The same table as a const item fills it: the variables and condition
// cells are the profile's own, handed out const; the result copies are
// owned by the table as above.
struct _ST_MSF_PROFILE_CONST_CONDITION_RESULT_DATA {
    CMSF_Profile_ConstItemArray arrConditions;
    CMSF_Profile_ItemInfo* pResult = nullptr;
};

struct _ST_MSF_PROFILE_CONST_CONDITION_RESULT_TABLE {
    CMSF_Profile_ConstElemArray arrVariables;
    QList<_ST_MSF_PROFILE_CONST_CONDITION_RESULT_DATA> arrRows;

    _ST_MSF_PROFILE_CONST_CONDITION_RESULT_TABLE() = default;
    _ST_MSF_PROFILE_CONST_CONDITION_RESULT_TABLE(const _ST_MSF_PROFILE_CONST_CONDITION_RESULT_TABLE&) = delete;
    _ST_MSF_PROFILE_CONST_CONDITION_RESULT_TABLE& operator=(const _ST_MSF_PROFILE_CONST_CONDITION_RESULT_TABLE&) = delete;
    ~_ST_MSF_PROFILE_CONST_CONDITION_RESULT_TABLE() { Clear(); }

    void Clear();
};

// True when the text, in the system code page, holds a double-byte character.
bool HasDoubleByteChar(const QString& text);

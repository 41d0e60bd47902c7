#pragma once
// The reference rules: every reference an item holds can be resolved, is
// written in a form its item may use, and points into the kind of part and
// the section the format allows. They fill the all-item-reference, notation
// and reference groups.

#include "plugins/profile_format/check/CheckMethodBase.h"

#include "model/ProfileModel.h"

#include <QString>

// 1 when one of the item's simple values is written "$(...)" or "<$(...)>",
// or a range of it has a bound that is a variable reference.
int HasDollarReference(CMSF_Profile_ItemInfo* pItem);

// Fills `array` (emptied first, not freed) with one temporary item per
// value of a list item, or, for a single "part.*" value, one per element of
// that part of the item's own section. Returns the number of items made.
// Not a list: CMSF_Profile_InvalidAPICallException; no value:
// CMSF_Profile_InvalidDescException. The caller frees the items.
int ResolveSingleReference(CMSF_Profile_ItemInfo* pItem, CMSF_Profile_ItemArray& array);

// No value holds a reference its item type may not hold.
class CCheckAllItemRefMethod : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;
};

// The variable row of a CONDITION part names an element and VALUE.
class CCheckItemNotation : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;
};

// References of the common items resolve.
class CCheckReferExist : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    QString m_strWhat;  // "Part", "Element" or "Item"
};

// References written "$(...)" resolve.
class CCheckReferExistDollar : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    QString m_strFailedValue;
};

// REF and TARGET of the communication-interface parts point into the part
// type that pairs with theirs.
class CCheckProfileReferRelation : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    QString m_strPartType;
    QString m_strItemType;
    QString m_strAllowedParts;
};

// Each item holds only the reference kinds its type may hold.
class CCheckCommonReferRelation : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;
};

// METHOD and MESSAGE items refer only into their own section.
class CCheckMetMesDifferentRefer : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;
};

// Common information comes from the item's own section.
class CCheckDifferentSectionRefer : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;
};

// REF of a COMMAND_ARGUMENT part stays empty.
class CCheckArgumentRef : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;
};

// MIN_INC, ENG_UNIT and ACCESS of block parameters hold no set of values,
// not even through a condition's result.
class CCheckMultipleNotation : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;
};

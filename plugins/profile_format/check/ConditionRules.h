#pragma once
// The rules on CONDITION parts: the shape of each decision table, and
// block parameters whose condition tables lead back to the parameter.

#include "plugins/profile_format/check/CheckMethodBase.h"

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;

// Seen once per CONDITION part, at the label of its variable row (so also
// when the part counts no condition): reports every faulty cell of the
// table about its row and never fails the item.
class CCheckConditionXInfo : public CCheckMethodBase
{
public:
    int Check() override;
};

// RANGE, MIN_INC, ENG_UNIT and ACCESS of a block parameter may take their
// value from a condition table only when the table's variables and values
// are other parameters of the block.
class CCheckVariableRefOrigin : public CCheckMethodBase
{
public:
    int Check() override;
    void SetMessage() override;

private:
    bool IsAcceptable(CMSF_Profile_ItemInfo* pCell, const CMSF_Profile_ElemInfo* pOwn);
};

#pragma once
// The data-type group: how DATATYPE items are written, stray blanks in
// machine-read values, and the items whose values must agree with the
// element's data type. The rules set their message ids in Check.

#include "plugins/profile_format/check/CheckMethodBase.h"

class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;

// The written form of a data type and the parts that may use it.
class CCheckDataTypeMethod : public CCheckMethodBase
{
public:
    int Check() override;

private:
    int FailNotInPart();
};

// Blanks, ideographic spaces and tabs inside values that are read by
// machine.
class CCheckSpaceItem : public CCheckMethodBase
{
public:
    int Check() override;
};

// A structure has no default, range, increment, unit or base element.
class CCheckStructDataType : public CCheckMethodBase
{
public:
    int Check() override;
};

// DEFAULT against the element's data type, also a DEFAULT reached
// through REF.
class CCheckDefaultItem : public CCheckMethodBase
{
public:
    int Check() override;
};

// RANGE bounds, enumeration codes and condition results against the
// element's data type.
class CCheckRangeItem : public CCheckMethodBase
{
public:
    int Check() override;

private:
    // The message id of the first fault of the range for the element, 0
    // when it passes.
    static qint32 Examine(CMSF_Profile_ItemInfo* pRange, const CMSF_Profile_ElemInfo* pElem);
};

// MIN_INC: a power of ten, with a unit, on an integer type.
class CCheckMinIncItem : public CCheckMethodBase
{
public:
    int Check() override;

private:
    static qint32 Examine(CMSF_Profile_ItemInfo* pMinInc, const CMSF_Profile_ElemInfo* pElem,
                          const CMSF_Profile_ItemInfo* pDataType);
};

#pragma once
// The item-value rules: no element omits an item its part type requires,
// free texts hold no "$()" that would be mistaken for a reference, and the
// values of ACCESS, REF, UI_ATTRIBUTE, WRITE_ORDER, ERR_CODE_RANGE, OFFSET
// and CODE have their fixed form. They fill the item-value group, where
// each rule sees only the items of its own types, in a pass of its own.

#include "plugins/profile_format/check/CheckGroup.h"
#include "plugins/profile_format/check/CheckMethodBase.h"

#include <QList>
#include <QString>

// Runs the group's rules one pass each, in their order.
void RunItemValueGroup(CCheckGroup& group);

// A rule of the item-value group.
class CCheckItemValueRule : public CCheckMethodBase
{
public:
    // Whether the pass of this rule looks at items of the type.
    virtual bool IsOwnItemType(quint32 itemType) const = 0;
    // The rule's pass over the group: Execute on each item of its types.
    virtual void RunPass(const CCheckItemInfoArray& items);
};

// Free texts: "$()" there is taken as it is written (a warning).
class CCheckProhibitionDollarItem : public CCheckItemValueRule
{
public:
    bool IsOwnItemType(quint32 itemType) const override;
    int Check() override;
    void SetMessage() override;
};

// The items each element of a part must give, reported per missing item on
// the element's LABEL. It runs on every element, failed label or not.
class CCheckRequiredItems : public CCheckItemValueRule
{
public:
    bool IsOwnItemType(quint32 itemType) const override;
    void RunPass(const CCheckItemInfoArray& items) override;

    static void CheckElement(CCheckItemInfo* pLabelEntry);
};

// ACCESS holds a value its part type allows, also through a condition.
class CCheckAccessItem : public CCheckItemValueRule
{
public:
    bool IsOwnItemType(quint32 itemType) const override;
    int Check() override;
    void SetMessage() override;

private:
    QString m_strValue;
};

// The elements a REF list names agree on what the element takes from them.
class CCheckRefItem : public CCheckItemValueRule
{
public:
    bool IsOwnItemType(quint32 itemType) const override;
    int Check() override;
    void SetMessage() override;

private:
    QList<quint32> m_arrItemTypes;
};

// One or two groups: window number and display sequence.
class CCheckUIAttributeItem : public CCheckItemValueRule
{
public:
    bool IsOwnItemType(quint32 itemType) const override;
    int Check() override;
    void SetMessage() override;
};

class CCheckWriteOrderItem : public CCheckItemValueRule
{
public:
    bool IsOwnItemType(quint32 itemType) const override;
    int Check() override;
    void SetMessage() override;
};

// Error codes are 16-bit integers, alone, as a range or as an enumeration.
class CCheckErrCodeRangeItem : public CCheckItemValueRule
{
public:
    bool IsOwnItemType(quint32 itemType) const override;
    int Check() override;
    void SetMessage() override;
};

// Structure members have a "bytes.bits" offset and do not overlap the
// members before them in the same part.
class CCheckStructOffsetItem : public CCheckItemValueRule
{
public:
    bool IsOwnItemType(quint32 itemType) const override;
    int Check() override;
    void SetMessage() override;

private:
    struct _ST_PART_OFFSET {
        const CMSF_Profile_PartInfo* pPart;
        quint64 qwStartBit;
        quint64 qwEndBit;  // exclusive
    };
    qint32 m_nMessageId = 0;
    QList<_ST_PART_OFFSET> m_arrOffsets;
};

// Enumeration codes are 32-bit integers, decimal or hexadecimal.
class CCheckEnumCodeItem : public CCheckItemValueRule
{
public:
    bool IsOwnItemType(quint32 itemType) const override;
    int Check() override;
    void SetMessage() override;
};

// ACCESS values allowed in the part type; an empty value never is.
int CheckAccessValue(CMSF_Profile_ItemInfo* pItem, quint32 partType);
// One or two enclosed groups: a window number up to 255 and a display
// sequence up to 65535 or "-".
int CheckUIAttributeValue(CMSF_Profile_ItemInfo* pItem);

#pragma once
// The conversion nodes of a command's arguments: one argument element of the
// argument part, one structure member of an argument's structure part, one
// entry of an argument's or a member's enumeration part. All generated parts
// live in the first BLOCK section.

#include "cmdinfo/CnvBaseCmd.h"

#include <memory>
#include <vector>

class CCnvCmdBlockStruct;
class CCnvCmdBlockEnum;

// One argument: the element "CInfo_Arg_Grggg_nnn" of the argument part.
class CCnvCmdBlockArg : public CCnvBaseCmd
{
public:
    CCnvCmdBlockArg(CCnvBaseCmd* pParent, quint16 wNumber, quint32 dwDeviceModelKind);
    ~CCnvCmdBlockArg() override;
    // Copies the base fields, the values and the number; not the children.
    CCnvCmdBlockArg& operator=(const CCnvCmdBlockArg& other);

    QString MakeLabel() const override;
    QString MakeName() const override;
    QString MakeDataType() const override;
    QString GetDataType() const override;
    QString GetDataTypeForRow() const override;
    QString MakeRange() const override;
    QString GetRange() const override;
    QString GetRangeForRow() const override;
    QString MakeMinInc() const override;
    QString GetMinInc() const override;
    QString GetMinIncForRow() const override;
    QString MakeEngUnit() const override;
    QString GetEngUnit() const override;
    QString GetEngUnitForRow() const override;
    QString GetAccess() const override;
    QString GetAccessForRow() const override;
    QString MakeComment() const override;
    QString GetComment() const override;
    QString GetCommentForRow() const override;
    QString GetContainerName() const override;
    QString GetStructPartName() const override;
    QString GetEnumPartName() const override;
    int Parse() override;
    int MakeRows(CDataCmdArray* pRows) override;
    int BuildFromRows() override;
    int Write(CMSF_Profile_PartInfo* pPart) override;
    void GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const override;
    CCnvItemList GetWriteItems() const override;

    virtual int Validate();
    virtual int ParseMembers();
    virtual int BuildMembers(const CDataCmdArray* pRows);
    virtual int ParseEntries();
    virtual int BuildEntries(const CDataCmdArray* pRows);
    virtual int WriteMemberPart();
    virtual int WriteEntryPart();
    virtual int HasRange() const;
    virtual QString GetRangeUpper() const;
    virtual QString GetRangeLower() const;
    virtual int HasMembers() const;
    virtual int HasEntries() const;
    virtual quint32 GetRangeDataKind() const;
    virtual quint32 GetDataTypeDataKind() const;

    quint16 GetNumber() const { return m_wNumber; }
    const std::vector<std::unique_ptr<CCnvCmdBlockStruct>>& GetMembers() const { return m_arrMembers; }
    const std::vector<std::unique_ptr<CCnvCmdBlockEnum>>& GetEntries() const { return m_arrEntries; }

private:
    quint32 m_dwDeviceModelKind;
    ST_CNV_ITEM m_stDataType{ITEMTYPE_DATATYPE, {}};
    ST_CNV_ITEM m_stRange{ITEMTYPE_RANGE, {}};
    ST_CNV_ITEM m_stMinInc{ITEMTYPE_MIN_INC, {}};
    ST_CNV_ITEM m_stEngUnit{ITEMTYPE_ENG_UNIT, {}};
    ST_CNV_ITEM m_stAccess{ITEMTYPE_ACCESS, {}};
    ST_CNV_ITEM m_stComment{ITEMTYPE_COMMENT, {}};
    quint16 m_wNumber;
    std::vector<std::unique_ptr<CCnvCmdBlockStruct>> m_arrMembers;
    std::vector<std::unique_ptr<CCnvCmdBlockEnum>> m_arrEntries;
};

// One structure member: the element "<structure part>nnn".
class CCnvCmdBlockStruct : public CCnvBaseCmd
{
public:
    CCnvCmdBlockStruct(CCnvBaseCmd* pParent, quint16 wNumber, quint32 dwDeviceModelKind);
    ~CCnvCmdBlockStruct() override;
    CCnvCmdBlockStruct& operator=(const CCnvCmdBlockStruct& other);

    QString MakeLabel() const override;
    QString MakeName() const override;
    QString MakeDataType() const override;
    QString GetDataType() const override;
    QString GetDataTypeForRow() const override;
    QString MakeRange() const override;
    QString GetRange() const override;
    QString GetRangeForRow() const override;
    QString MakeMinInc() const override;
    QString GetMinInc() const override;
    QString GetMinIncForRow() const override;
    QString MakeEngUnit() const override;
    QString GetEngUnit() const override;
    QString GetEngUnitForRow() const override;
    QString MakeOffset() const override;
    QString GetOffset() const override;
    QString GetOffsetForRow() const override;
    QString MakeComment() const override;
    QString GetComment() const override;
    QString GetCommentForRow() const override;
    QString GetContainerName() const override;
    QString GetEnumPartName() const override;
    int Parse() override;
    int MakeRows(CDataCmdArray* pRows) override;
    int BuildFromRows() override;
    int Write(CMSF_Profile_PartInfo* pPart) override;
    void GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const override;
    CCnvItemList GetWriteItems() const override;

    virtual int Validate();
    virtual int ParseEntries();
    virtual int WriteEntryPart();
    virtual int BuildEntries(const CDataCmdArray* pRows);
    virtual int HasRange() const;
    virtual QString GetRangeUpper() const;
    virtual QString GetRangeLower() const;
    virtual int HasEntries() const;
    virtual quint32 GetRangeDataKind() const;

    quint16 GetNumber() const { return m_wNumber; }
    const std::vector<std::unique_ptr<CCnvCmdBlockEnum>>& GetEntries() const { return m_arrEntries; }

private:
    quint32 m_dwDeviceModelKind;
    ST_CNV_ITEM m_stDataType{ITEMTYPE_DATATYPE, {}};
    ST_CNV_ITEM m_stRange{ITEMTYPE_RANGE, {}};
    ST_CNV_ITEM m_stMinInc{ITEMTYPE_MIN_INC, {}};
    ST_CNV_ITEM m_stEngUnit{ITEMTYPE_ENG_UNIT, {}};
    ST_CNV_ITEM m_stOffset{ITEMTYPE_OFFSET, {}};
    ST_CNV_ITEM m_stComment{ITEMTYPE_COMMENT, {}};
    quint16 m_wNumber;
    std::vector<std::unique_ptr<CCnvCmdBlockEnum>> m_arrEntries;
};

// One enumeration entry: the element "<enumeration part>nnn". Its comment is
// a COMMENT item on the IE Field line (device-model kind 5) and a COMMENT1
// item on every other line.
class CCnvCmdBlockEnum : public CCnvBaseCmd
{
public:
    // bOwnerIsMember: 0 under an argument, 1 under a structure member.
    CCnvCmdBlockEnum(CCnvBaseCmd* pParent, quint16 wNumber, quint32 dwDeviceModelKind, int bOwnerIsMember);
    ~CCnvCmdBlockEnum() override;
    CCnvCmdBlockEnum& operator=(const CCnvCmdBlockEnum& other);

    QString MakeLabel() const override;
    QString MakeCategory() const override;
    QString GetCategory() const override;
    QString GetCategoryForRow() const override;
    QString MakeName() const override;
    QString MakeCode() const override;
    QString GetCode() const override;
    QString GetCodeForRow() const override;
    QString GetComment() const override;
    QString GetCommentForRow() const override;
    QString MakeComment1() const override;
    QString GetComment1() const override;
    QString GetComment1ForRow() const override;
    QString GetContainerName() const override;
    int Parse() override;
    int MakeRows(CDataCmdArray* pRows) override;
    int BuildFromRows() override;
    int Write(CMSF_Profile_PartInfo* pPart) override;
    CCnvItemList GetWriteItems() const override;

    virtual int Validate();

    quint16 GetNumber() const { return m_wNumber; }
    int IsOwnerMember() const { return m_bOwnerIsMember; }

private:
    quint32 m_dwDeviceModelKind;
    ST_CNV_ITEM m_stCategory{ITEMTYPE_CATEGORY, {}};
    ST_CNV_ITEM m_stCode{ITEMTYPE_CODE, {}};
    // Only the pair the device-model kind chooses carries its item type.
    ST_CNV_ITEM m_stComment1;
    ST_CNV_ITEM m_stComment;
    quint16 m_wNumber;
    int m_bOwnerIsMember;
};

// The device-model kind whose enumeration entries keep their comment in a
// COMMENT item rather than COMMENT1.
inline constexpr quint32 CNV_KIND_ENUM_COMMENT = 5;

// A value an argument or a member holds in the form of its data type: a
// bound of its RANGE, or the CODE of one of its entries, with the member
// that holds it.
struct ST_CNV_TYPED_VALUE {
    const CCnvBaseCmd* pHolder = nullptr;
    quint32 dwItemType = 0;
    QString strText;
};

// The bounds and entry codes of an argument or a member, in the order the
// editor writes them; none for other nodes.
std::vector<ST_CNV_TYPED_VALUE> CnvTypedValues(const CCnvBaseCmd& node);

// The value text stands as the editor writes a value of the type.
bool CnvIsInTypeForm(const QString& type, const QString& text);

// The types of the value table in whose form, and within whose bounds,
// every one of the values stands, fewest bits first: what the data type of
// their holder may have been. Every type when there are no values.
QStringList CnvTypesOfValues(const std::vector<ST_CNV_TYPED_VALUE>& values);

// An argument, structure member or enumeration entry below the command
// that stands in a part its label does not name (moved there by hand) is
// refused, naming its label where it stands: before the checks of the
// members' shapes, which would name the members it left behind.
int CnvRefuseMovedMembers(const CCnvBaseCmd& command);

// An argument below a message as the message's request counts it: a plain
// argument its data type's bits, a structure the words up to the end of its
// furthest member.
struct ST_CNV_COUNTED_ARGUMENT {
    const CCnvBaseCmd* pNode = nullptr;  // the argument
    QString type;
    std::vector<std::pair<const CCnvCmdBlockStruct*, qint64>> members;  // and the bit each starts at
};

// The arguments below the message, in order, each as read. False when a
// member's offset does not read, so that nothing can be counted. pLeftOut:
// a member left out of its structure, whatever its offset holds.
bool CnvCountedArguments(const CCnvBaseCmd& message, std::vector<ST_CNV_COUNTED_ARGUMENT>* pArguments,
                         const CCnvBaseCmd* pLeftOut = nullptr);

// The request words the arguments come to; one data type may be taken as
// of other bits (pTried: an argument or a member; null for none).
qint64 CnvCountArgumentWords(const std::vector<ST_CNV_COUNTED_ARGUMENT>& arguments, const CCnvBaseCmd* pTried,
                             int nTriedBits);

#pragma once
// The conversion nodes of a command's command-information element
// ("CInfo_C_Grggg" in "CInfo_CommIf_Data") and block element ("CInfo_B_Grggg"
// in "CInfo_Block_Data"). The messages' TARGET names the first, whose REF
// names the second, whose ARGUMENT names the argument part.

#include "cmdinfo/CnvArgument.h"

#include <QList>
#include <QPair>

// The block element; owns the argument nodes.
class CCnvCmdBlockPart : public CCnvBaseCmd
{
public:
    CCnvCmdBlockPart(CCnvBaseCmd* pParent, quint32 dwDeviceModelKind);
    ~CCnvCmdBlockPart() override;

    QString MakeLabel() const override;
    QString MakeArgument() const override;
    QString GetArgument() const override;
    QString GetComment() const override;
    QString GetContainerName() const override;
    QString GetArgumentPartName() const override;
    int Parse() override;
    int MakeRows(CDataCmdArray* pRows) override;
    int BuildFromRows() override;
    int Write(CMSF_Profile_PartInfo* pPart) override;
    void GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const override;
    CCnvItemList GetWriteItems() const override;

    virtual int Validate();
    virtual void CollectElementNames(const QString& partLabel, QStringList* pLabels) const;
    virtual int BuildArguments(const CDataCmdArray* pDetails);
    virtual int MakeFixedValueRows(CDataCmdArray* pRows);
    // {data type, value} of every value word of a fixed-write request.
    virtual int ParseFixedValues(QList<QPair<QString, QString>>* pValues) const;

    const std::vector<std::unique_ptr<CCnvCmdBlockArg>>& GetArguments() const { return m_arrArguments; }

private:
    quint32 m_dwDeviceModelKind;
    ST_CNV_ITEM m_stArgument{ITEMTYPE_ARGUMENT, {}};
    ST_CNV_ITEM m_stComment{ITEMTYPE_COMMENT, {}};
    std::vector<std::unique_ptr<CCnvCmdBlockArg>> m_arrArguments;
};

// The command-information element; holds the block node. All messages of a
// command carry equal elements: the first message writes them, the others
// find them written.
class CCnvCmdCInfoPart : public CCnvBaseCmd
{
public:
    CCnvCmdCInfoPart(CCnvBaseCmd* pParent, quint32 dwDeviceModelKind);
    ~CCnvCmdCInfoPart() override;

    QString MakeLabel() const override;
    QString MakeName() const override;
    QString MakeRef() const override;
    QString GetRef() const override;
    QString GetComment() const override;
    QString GetContainerName() const override;
    int Parse() override;
    int MakeRows(CDataCmdArray* pRows) override;
    int BuildFromRows() override;
    int Write(CMSF_Profile_PartInfo* pPart) override;
    void GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const override;
    CCnvItemList GetWriteItems() const override;

    virtual int Validate();
    virtual void CollectElementNames(const QString& partLabel, QStringList* pLabels) const;

    // 1 when the part holds an element of the node's label whose NAME, REF
    // and COMMENT equal the node's.
    int IsAlreadyWritten(CMSF_Profile_PartInfo* pPart) const;
    // The block element the REF value held names, or null.
    CMSF_Profile_ElemInfo* FindBlockElement() const;

    CCnvCmdBlockPart& GetBlockNode() { return m_block; }

private:
    ST_CNV_ITEM m_stRef{ITEMTYPE_REF, {}};
    ST_CNV_ITEM m_stComment{ITEMTYPE_COMMENT, {}};
    CCnvCmdBlockPart m_block;
};

// The first value of the element's item of that type; "" for a missing
// element or item, or an item without a value.
QString CnvFirstValue(const CMSF_Profile_ElemInfo* pElement, quint32 dwItemType);

#pragma once
// The conversion node of one QORD message of a read, write or fixed-write
// command: an element of "CInfo_Message_Data" with MESSAGE_TYPE "OTHER" whose
// request and response are templates of tokens in angle brackets. A command
// sends one message per address row, or one when it has none; the messages
// differ only in their name and first address.

#include "cmdinfo/CnvBlock.h"

class CDataCmdAddrSet;

class CCnvCmdMsgTypeOTHER : public CCnvBaseCmd
{
public:
    CCnvCmdMsgTypeOTHER(CCnvBaseCmd* pParent, quint16 wMessageNumber, quint32 dwDeviceModelKind);
    ~CCnvCmdMsgTypeOTHER() override;

    QString MakeLabel() const override;
    QString MakeName() const override;
    QString MakeTarget() const override;
    QString GetTarget() const override;
    QString MakeMessageType() const override;
    QString GetMessageType() const override;
    QString MakeRequestType() const override;
    QString GetRequestType() const override;
    QString MakeRequestData() const override;
    QString GetRequestData() const override;
    QString GetRequestDataForRow() const override;
    QString MakeRequestDataType() const override;
    QString GetRequestDataType() const override;
    QString GetRequestDataTypeForRow() const override;
    QString GetResponseType() const override;
    QString MakeResponseData() const override;
    QString GetResponseData() const override;
    QString MakeResponseDataType() const override;
    QString GetResponseDataType() const override;
    QString GetComment() const override;
    QString GetContainerName() const override;
    int Parse() override;
    int MakeRows(CDataCmdArray* pAddressRows) override;
    int BuildFromRows() override;
    int Write(CMSF_Profile_PartInfo* pPart) override;
    void GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const override;
    CCnvItemList GetWriteItems() const override;

    virtual int Validate();
    virtual int MakeDataRow(CDataCmdArray* pDataRows, const CDataCmdArray* pAddressRows);
    virtual void SetAddressRow(CDataBaseCmd* pAddressRow);
    // The address row the message was built from; null for a message of
    // the data row alone.
    CDataBaseCmd* GetAddressRow() const { return m_pAddressRow; }
    virtual void CollectElementNames(const QString& partLabel, QStringList* pLabels) const;
    // Field 1 of the address row, or of the data row without one.
    virtual QString GetFirstAddressText() const;
    virtual CMSF_Profile_ElemInfo* FindTargetElement() const;
    virtual QString GetFirstAddressForRow() const;
    virtual QString GetWordCountForRow() const;
    virtual QString FormatAddressRowCount(const CDataCmdArray* pRows) const;
    virtual int CheckRequestData(const QString& requestData) const;
    virtual int CheckRequestDataType(const QString& requestDataType) const;

    quint16 GetMessageNumber() const { return m_wMessageNumber; }
    CCnvCmdCInfoPart& GetCInfoNode() { return m_cinfo; }

    // The detail rows of the data row; null without them.
    const CDataCmdArray* GetDetailRows() const;

private:
    // The token at a position of the REQUEST_DATA held, read as the type and
    // written without "0x"; "" when the template is shorter.
    QString RequestToken(int position, const QString& type) const;

    ST_CNV_ITEM m_stTarget{ITEMTYPE_TARGET, {}};
    ST_CNV_ITEM m_stMessageType{ITEMTYPE_MESSAGE_TYPE, {}};
    ST_CNV_ITEM m_stRequestType{ITEMTYPE_REQUEST_TYPE, {}};
    ST_CNV_ITEM m_stRequestData{ITEMTYPE_REQUEST_DATA, {}};
    ST_CNV_ITEM m_stRequestDataType{ITEMTYPE_REQUEST_DATATYPE, {}};
    ST_CNV_ITEM m_stResponseType{ITEMTYPE_RESPONSE_TYPE, {}};
    ST_CNV_ITEM m_stResponseData{ITEMTYPE_RESPONSE_DATA, {}};
    ST_CNV_ITEM m_stResponseDataType{ITEMTYPE_RESPONSE_DATATYPE, {}};
    ST_CNV_ITEM m_stComment{ITEMTYPE_COMMENT, {}};
    CCnvCmdCInfoPart m_cinfo;
    quint16 m_wMessageNumber;
    CDataBaseCmd* m_pAddressRow = nullptr;
};

// The placeholders that stand for the values and data types of all the
// command's arguments; written as they stand, never expanded.
inline constexpr char CNV_ARGUMENT_VALUES[] = "<$(ARGUMENT.*.VALUE)>";
inline constexpr char CNV_ARGUMENT_DATATYPES[] = "<$(ARGUMENT.*.DATATYPE)>";

#pragma once
// The command nodes: the root of one command's tree, standing for its COMMAND
// element in "CInfo_Message_Data". The root owns the messages, holds the
// group number and answers what the nodes below ask up the chain: the
// generated part names, the first COMM_IF and BLOCK sections, and the adding
// and deleting of parts. Four kinds decide the names, request headers and
// request types: read, write, fixed write and error clear.

#include "cmdinfo/CnvMessage.h"

class CCmdInfoController;

class CCnvCommandCommon : public CCnvBaseCmd
{
public:
    ~CCnvCommandCommon() override;

    QString MakeName() const override;
    QString MakeTarget() const override;
    QString GetTarget() const override;
    QString GetTargetForRow() const override;
    QString MakeMessageType() const override;
    QString GetMessageType() const override;
    QString GetMessageTypeForRow() const override;
    QString MakeRelatedMessage() const override;
    QString GetRelatedMessage() const override;
    QString GetRelatedMessageForRow() const override;
    QString MakeComment() const override;
    QString GetComment() const override;
    QString GetCommentForRow() const override;
    quint16 GetGroupNumber() const override;
    QString GetContainerName() const override;
    QString GetCommIfPartName() const override;
    QString GetMessagePartName() const override;
    QString GetBlockPartName() const override;
    QString GetCommIfElementName() const override;
    QString GetBlockElementRef() const override;
    QString GetBlockElementName() const override;
    QString GetRequestHeader() const override;
    QString GetRequestHeaderDataType() const override;
    CMSF_Profile_SectionInfo* GetCommIfSection() const override;
    CMSF_Profile_SectionInfo* GetBlockSection() const override;
    CMSF_Profile_PartInfo* GetCommIfCommandPart() override;
    CMSF_Profile_PartInfo* GetBlockCommandPart() override;
    int Parse() override;
    int MakeRows(CDataCmdArray* pRows) override;
    int BuildFromRows() override;
    int Write(CMSF_Profile_PartInfo* pPart) override;
    CMSF_Profile_PartInfo* GetOrCreatePart(quint32 dwPartType, const QString& label) override;
    void DeleteNode(void* pNode) override;
    bool HasWrittenCommandInfo() const override { return m_bCommandInfoWritten; }
    void NoteCommandInfoWritten() override { m_bCommandInfoWritten = true; }
    void GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const override;
    CCnvItemList GetWriteItems() const override;

    virtual void InitFromElement(CMSF_Profile_ElemInfo* pElement, quint16 wGroupNumber);
    virtual int Validate();
    virtual void InitFromRow(CDataBaseCmd* pRow, quint16 wGroupNumber);
    // Appends the labels of the command's generated elements in that part.
    virtual void CollectElementNames(const QString& partLabel, QStringList* pLabels) const;
    virtual int BuildMessages(CDataCmdArray* pDataRows);
    virtual void SplitRelatedMessageText(const QString& text, QStringList* pLabels) const;
    // Items only some kinds write between RELATED_MESSAGE and COMMENT.
    virtual CCnvItemList GetKindItems() const;

    const std::vector<std::unique_ptr<CCnvCmdMsgTypeOTHER>>& GetMessages() const { return m_arrMessages; }
    quint32 GetDeviceModelKind() const { return m_dwDeviceModelKind; }
    CCmdInfoController* GetController() const { return m_pController; }

protected:
    explicit CCnvCommandCommon(CCmdInfoController* pController);

    // The request-type texts of the kinds.
    static QString ReadRequestType() { return QStringLiteral("rdReqMT_Binary"); }
    static QString WriteRequestType() { return QStringLiteral("wrReqMT_Binary"); }
    static QString ReadResponseType() { return QStringLiteral("rdResMT_Binary"); }
    static QString WriteResponseType() { return QStringLiteral("wrResMT_Binary"); }
    // "<0x0613>" or "<0x1613>" and "<0x0000>"; the header data types.
    static QString RequestHeader(const char* command);
    static QString RequestHeaderDataType() { return QStringLiteral("<WORD><WORD>"); }
    // The command name of a kind: the prefix and the group number.
    QString CommandName(const char* prefix) const;

    quint32 m_dwDeviceModelKind;
    ST_CNV_ITEM m_stTarget{ITEMTYPE_TARGET, {}};
    ST_CNV_ITEM m_stMessageType{ITEMTYPE_MESSAGE_TYPE, {}};
    ST_CNV_ITEM m_stRelatedMessage{ITEMTYPE_RELATED_MESSAGE, {}};
    ST_CNV_ITEM m_stComment{ITEMTYPE_COMMENT, {}};
    std::vector<std::unique_ptr<CCnvCmdMsgTypeOTHER>> m_arrMessages;
    CCmdInfoController* m_pController;
    quint16 m_wGroupNumber = 0;
    bool m_bCommandInfoWritten = false;
};

// Reads a block of words at a device address into the arguments.
class CCnvCommandRead : public CCnvCommandCommon
{
public:
    explicit CCnvCommandRead(CCmdInfoController* pController);
    ~CCnvCommandRead() override;

    QString MakeLabel() const override;
    QString MakeAccess() const override;
    QString MakeRequestType() const override;
    QString MakeResponseType() const override;
    QString GetCommandKindText() const override;
    int IsReadCommand() const override;
    QString GetRequestHeader() const override;
    QString GetRequestHeaderDataType() const override;
};

// Writes the arguments' values to a block of words.
class CCnvCommandWrite : public CCnvCommandCommon
{
public:
    explicit CCnvCommandWrite(CCmdInfoController* pController);
    ~CCnvCommandWrite() override;

    QString MakeLabel() const override;
    QString MakeAccess() const override;
    QString MakeRequestType() const override;
    QString MakeResponseType() const override;
    QString GetCommandKindText() const override;
    QString GetRequestHeader() const override;
    QString GetRequestHeaderDataType() const override;
};

// Writes a fixed list of word values typed in the editor; no arguments.
class CCnvCommandFixedWrite : public CCnvCommandCommon
{
public:
    explicit CCnvCommandFixedWrite(CCmdInfoController* pController);
    ~CCnvCommandFixedWrite() override;

    QString MakeLabel() const override;
    QString MakeRequestType() const override;
    QString MakeResponseType() const override;
    QString GetCommandKindText() const override;
    int HasArgumentValue() const override;
    QString GetRequestHeader() const override;
    QString GetRequestHeaderDataType() const override;
};

// Sends one fixed request held by the COMMAND element itself; no messages,
// no arguments. It writes its command-information and block elements itself.
class CCnvCommandErrorClear : public CCnvCommandCommon
{
public:
    explicit CCnvCommandErrorClear(CCmdInfoController* pController);
    ~CCnvCommandErrorClear() override;

    QString MakeLabel() const override;
    QString GetRef() const override;
    QString MakeTarget() const override;
    QString GetTarget() const override;
    QString MakeMessageType() const override;
    QString GetMessageType() const override;
    QString GetRequestType() const override;
    QString GetRequestData() const override;
    QString GetRequestDataType() const override;
    QString GetResponseType() const override;
    QString GetRelatedMessage() const override;
    QString GetCommandKindText() const override;
    QString GetRequestHeader() const override;
    QString GetRequestHeaderDataType() const override;
    int Parse() override;
    int Write(CMSF_Profile_PartInfo* pPart) override;
    void GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const override;
    // Its command-information and block elements are its own writes, not
    // those of the node that read them.
    void CollectWrites(CCnvElementList* pWrites) const override;
    int Validate() override;
    void CollectElementNames(const QString& partLabel, QStringList* pLabels) const override;
    int BuildMessages(CDataCmdArray* pDataRows) override;
    CCnvItemList GetKindItems() const override;

    virtual CMSF_Profile_ElemInfo* FindTargetElement() const;
    virtual int WriteCommIfElement();
    virtual int WriteBlockElement();

private:
    CCnvItemList GetCommIfItems() const;
    CCnvItemList GetBlockItems() const;

    ST_CNV_ITEM m_stRequestType{ITEMTYPE_REQUEST_TYPE, {}};
    ST_CNV_ITEM m_stRequestData{ITEMTYPE_REQUEST_DATA, {}};
    ST_CNV_ITEM m_stRequestDataType{ITEMTYPE_REQUEST_DATATYPE, {}};
    ST_CNV_ITEM m_stResponseType{ITEMTYPE_RESPONSE_TYPE, {}};
    ST_CNV_ITEM m_stRef{ITEMTYPE_REF, {}};
    CCnvCmdCInfoPart m_cinfo;
};

/*
 * Turns one editor command row into generated profile elements, and answers the names, sections
 * and request texts that the nodes below it need. A command is first given a row and a group
 * number, then BuildFromRows creates its messages and fills its items, and Write puts the messages
 * and then the COMMAND element into the part. The read, write and fixed-write kinds differ just in
 * the texts and flags they override. Error clear builds no messages and writes its
 * command-information and block elements itself. The group number ties the generated names
 * together, so it must be set before a name is made.
 */
#include "cmdinfo/CnvCommand.h"

#include "cmdinfo/CmdInfoController.h"
#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CmdValueType.h"

#include <algorithm>

namespace {

const QString COMMIF_PART = QStringLiteral("CInfo_CommIf_Data");
const QString MESSAGE_PART = QStringLiteral("CInfo_Message_Data");
const QString BLOCK_PART = QStringLiteral("CInfo_Block_Data");

// The same text is turned back into a kind when a loaded command becomes an editor row, so both
// directions go through the one type table.
QString KindText(int kind)
{
    return CCmdInfoDataType::GetInstance().KindText(kind);
}

}  // namespace

// ---------------------------------------------------------------- common root

CCnvCommandCommon::CCnvCommandCommon(CCmdInfoController* pController)
    : CCnvBaseCmd(nullptr),
      m_dwDeviceModelKind(pController ? pController->GetDeviceModelKind() : 0),
      m_pController(pController)
{
}

CCnvCommandCommon::~CCnvCommandCommon() = default;

// The name comes from column 1 of the command row and the comment from column 2, so the row must
// be set before BuildFromRows asks for them.
QString CCnvCommandCommon::MakeName() const { return GetRowText(1); }
QString CCnvCommandCommon::MakeTarget() const { return QStringLiteral("SEQ_TARGET"); }
QString CCnvCommandCommon::GetTarget() const { return m_stTarget.strValue; }
QString CCnvCommandCommon::GetTargetForRow() const { return m_stTarget.strValue; }
QString CCnvCommandCommon::MakeMessageType() const { return QStringLiteral("COMMAND"); }
QString CCnvCommandCommon::GetMessageType() const { return m_stMessageType.strValue; }
QString CCnvCommandCommon::GetMessageTypeForRow() const { return m_stMessageType.strValue; }

// Two messages labelled A and B give "<SEQ A><SEQ B>", in message order; without messages the text
// is empty. Validate compares a loaded RELATED_MESSAGE with this text exactly, so a change of
// spacing or order here makes existing data refuse to load.
QString CCnvCommandCommon::MakeRelatedMessage() const
{
    QString sequence;
    for (const auto& pMessage : m_arrMessages)
        sequence += QStringLiteral("<SEQ ") + pMessage->MakeLabel() + u'>';
    return sequence;
}

// The getters return what was built or read, while the Make methods compute the text anew.
// Validate relies on that difference to compare the two.
QString CCnvCommandCommon::GetRelatedMessage() const { return m_stRelatedMessage.strValue; }
QString CCnvCommandCommon::GetRelatedMessageForRow() const { return m_stRelatedMessage.strValue; }
QString CCnvCommandCommon::MakeComment() const { return GetRowText(2); }
QString CCnvCommandCommon::GetComment() const { return m_stComment.strValue; }
QString CCnvCommandCommon::GetCommentForRow() const { return m_stComment.strValue; }
quint16 CCnvCommandCommon::GetGroupNumber() const { return m_wGroupNumber; }
QString CCnvCommandCommon::GetContainerName() const { return GetMessagePartName(); }
QString CCnvCommandCommon::GetCommIfPartName() const { return COMMIF_PART; }
QString CCnvCommandCommon::GetMessagePartName() const { return MESSAGE_PART; }
QString CCnvCommandCommon::GetBlockPartName() const { return BLOCK_PART; }

QString CCnvCommandCommon::GetCommIfElementName() const
{
    return QStringLiteral("CInfo_C_Gr") + CnvNumber(m_wGroupNumber);
}

// Section label, part label and element label are joined by dots. The command-information node
// splits a REF into these three pieces when it searches for a relabelled block element, so the
// order must stay. Without a section the first piece is empty and the text starts with a dot.
QString CCnvCommandCommon::GetBlockElementRef() const
{
    const CMSF_Profile_SectionInfo* pSection = GetBlockSection();
    return (pSection ? pSection->m_strLabel : QString()) + u'.' + GetBlockPartName() + u'.' + GetBlockElementName();
}

QString CCnvCommandCommon::GetBlockElementName() const
{
    return QStringLiteral("CInfo_B_Gr") + CnvNumber(m_wGroupNumber);
}

QString CCnvCommandCommon::GetRequestHeader() const { return QString(); }
QString CCnvCommandCommon::GetRequestHeaderDataType() const { return QString(); }

CMSF_Profile_SectionInfo* CCnvCommandCommon::GetCommIfSection() const
{
    return m_pController ? m_pController->GetFirstCommIfSection() : nullptr;
}

CMSF_Profile_SectionInfo* CCnvCommandCommon::GetBlockSection() const
{
    return m_pController ? m_pController->GetFirstBlockSection() : nullptr;
}

// Not const, unlike the section getters, because asking for the part adds it when the profile does
// not hold it yet. The result is null without a controller.
CMSF_Profile_PartInfo* CCnvCommandCommon::GetCommIfCommandPart()
{
    return m_pController ? m_pController->FindOrAddProfilePart(GetCommIfPartName(), GetCommIfSection(),
                                                                PARTTYPE_COMM_IF_COMMAND)
                         : nullptr;
}

CMSF_Profile_PartInfo* CCnvCommandCommon::GetBlockCommandPart()
{
    return m_pController ? m_pController->FindOrAddProfilePart(GetBlockPartName(), GetBlockSection(),
                                                                PARTTYPE_BLOCK_COMMAND)
                         : nullptr;
}

int CCnvCommandCommon::BuildFromRows()
{
    // The messages must exist before the items are filled, as MakeRelatedMessage lists their
    // labels. A command without a row passes null, which the base BuildMessages answers with
    // CNVSTATUS_NO_SUBROWS and the error-clear one ignores. On failure the items below keep their
    // former values.
    if (const int status = BuildMessages(m_pRow ? m_pRow->GetSubRows(0) : nullptr); status != CNVSTATUS_OK)
        return status;
    m_stLabel.strValue = MakeLabel();
    m_stName.strValue = MakeName();
    m_stTarget.strValue = MakeTarget();
    m_stMessageType.strValue = MakeMessageType();
    m_stRelatedMessage.strValue = MakeRelatedMessage();
    m_stComment.strValue = MakeComment();
    return CNVSTATUS_OK;
}

int CCnvCommandCommon::Write(CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return CNVSTATUS_NO_TARGET;
    // Cleared for each write: a flag left from an earlier one would tell the messages that the
    // shared command-information and block elements already stand.
    m_bCommandInfoWritten = false;
    // The messages stand before the command that names them.
    for (const auto& pMessage : m_arrMessages) {
        // The first failing message ends the write before the COMMAND element is added, so no new
        // command names a message that failed. Nothing here takes back what earlier messages
        // wrote.
        if (const int status = pMessage->Write(pPart); status != CNVSTATUS_OK)
            return status;
    }
    return WriteElement(pPart, GetWriteItems());
}

void CCnvCommandCommon::GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const
{
    for (const auto& pMessage : m_arrMessages)
        pChildren->push_back(pMessage.get());
}

// Values come through the virtual getters, not straight from the members, so a kind that overrides
// a getter, as error clear does for TARGET and RELATED_MESSAGE, also changes what is written.
CCnvItemList CCnvCommandCommon::GetWriteItems() const
{
    CCnvItemList items = {
        {ITEMTYPE_NAME, GetName(), CNV_DATAKIND_TEXT},
        {m_stTarget.dwItemType, GetTarget(), CNV_DATAKIND_PLAIN},
        {m_stMessageType.dwItemType, GetMessageType(), CNV_DATAKIND_PLAIN},
        {m_stRelatedMessage.dwItemType, GetRelatedMessage(), CNV_DATAKIND_PLAIN},
    };
    const CCnvItemList kindItems = GetKindItems();
    items.insert(items.end(), kindItems.begin(), kindItems.end());
    items.push_back({m_stComment.dwItemType, GetComment(), CNV_DATAKIND_TEXT});
    return items;
}

// The part is looked up or added in the first BLOCK section, whatever its type. The controller
// takes the label first and the type last, the reverse of the order here.
CMSF_Profile_PartInfo* CCnvCommandCommon::GetOrCreatePart(quint32 dwPartType, const QString& label)
{
    return m_pController ? m_pController->FindOrAddProfilePart(label, GetBlockSection(), dwPartType) : nullptr;
}

void CCnvCommandCommon::DeleteNode(void* pNode)
{
    if (m_pController)
        m_pController->DeleteProfilePart(pNode);
}

// Prepares the node for Parse; InitFromRow prepares it for BuildFromRows. Neither reads the
// content yet.
void CCnvCommandCommon::InitFromElement(CMSF_Profile_ElemInfo* pElement, quint16 wGroupNumber)
{
    SetElement(pElement);
    m_wGroupNumber = wGroupNumber;
}

void CCnvCommandCommon::InitFromRow(CDataBaseCmd* pRow, quint16 wGroupNumber)
{
    SetRow(pRow);
    m_wGroupNumber = wGroupNumber;
}

// Message labels come before the command's own, the order in which Write adds them. Messages are
// known only after BuildFromRows or Parse, so an unbuilt command reports just its own label.
void CCnvCommandCommon::CollectElementNames(const QString& partLabel, QStringList* pLabels) const
{
    for (const auto& pMessage : m_arrMessages)
        pMessage->CollectElementNames(partLabel, pLabels);
    if (partLabel == GetContainerName())
        pLabels->append(MakeLabel());
}

// Adds to m_arrMessages without clearing it, so it expects a node that holds no messages yet.
int CCnvCommandCommon::BuildMessages(CDataCmdArray* pDataRows)
{
    if (!pDataRows)
        return CNVSTATUS_NO_SUBROWS;
    if (pDataRows->GetSize() == 0)
        return CNVSTATUS_NO_DATA_ROW;
    // Only the first data row is used.
    CDataBaseCmd* pData = pDataRows->GetAt(0);
    CDataCmdArray* pAddresses = pData ? pData->GetSubRows(1) : nullptr;
    // Null also stands for a missing data row here. It is an error, unlike an address list that
    // exists but is empty, which goes on to give one message.
    if (!pAddresses)
        return CNVSTATUS_NO_SUBROWS;
    // One message per address row, or one for the data row alone.
    const int count = std::max(pAddresses->GetSize(), 1);
    // Three address rows give messages 1, 2 and 3; an empty list gives max(0, 1) = 1, a single
    // message numbered 1 with no address row. Numbering starts at 1 as in Parse, so the labels
    // made when loading match those written.
    for (int i = 0; i < count; ++i) {
        auto pMessage = std::make_unique<CCnvCmdMsgTypeOTHER>(this, static_cast<quint16>(i + 1), m_dwDeviceModelKind);
        // Every message shares the one data row and differs by its address row. Both must be set
        // before BuildFromRows reads them.
        pMessage->SetRow(pData);
        if (pAddresses->GetSize() > 0)
            pMessage->SetAddressRow(pAddresses->GetAt(i));
        if (const int status = pMessage->BuildFromRows(); status != CNVSTATUS_OK)
            return status;
        // Added only once built, so a message that failed is destroyed and never written or listed
        // in RELATED_MESSAGE.
        m_arrMessages.push_back(std::move(pMessage));
    }
    return CNVSTATUS_OK;
}

void CCnvCommandCommon::SplitRelatedMessageText(const QString& text, QStringList* pLabels) const
{
    SplitRelatedMessage(text, pLabels);
}

CCnvItemList CCnvCommandCommon::GetKindItems() const
{
    return {};
}

// For "0x0613" the result is "<0x0613><0x0000>". Each bracketed token is one word, which matches
// the "<WORD><WORD>" data types; loading checks that a message's request starts with exactly this
// text.
QString CCnvCommandCommon::RequestHeader(const char* command)
{
    return u'<' + QLatin1String(command) + QStringLiteral("><0x0000>");
}

QString CCnvCommandCommon::CommandName(const char* prefix) const
{
    // Room for the number and for the suffix a message's label adds, so
    // that the message's label grows in place.
    const QLatin1String start(prefix);
    QString name;
    name.reserve(start.size() + 16);
    name += start;
    // Appended in place to the reserved text, with no temporary string for the number.
    AppendCnvNumber(name, GetGroupNumber());
    return name;
}

// ---------------------------------------------------------------- read

CCnvCommandRead::CCnvCommandRead(CCmdInfoController* pController) : CCnvCommandCommon(pController) {}
CCnvCommandRead::~CCnvCommandRead() = default;
QString CCnvCommandRead::MakeLabel() const { return CommandName("QORDRead_CInfo_Gr"); }
QString CCnvCommandRead::MakeAccess() const { return QStringLiteral("R"); }
QString CCnvCommandRead::MakeRequestType() const { return ReadRequestType(); }
QString CCnvCommandRead::MakeResponseType() const { return ReadResponseType(); }
QString CCnvCommandRead::GetCommandKindText() const { return KindText(CMDKIND_READ); }
// Keeps the block node from looking for fixed values in a read request: it makes fixed-value rows
// only when both this and HasArgumentValue answer 0.
int CCnvCommandRead::IsReadCommand() const { return 1; }
QString CCnvCommandRead::GetRequestHeader() const { return RequestHeader("0x0613"); }
QString CCnvCommandRead::GetRequestHeaderDataType() const { return RequestHeaderDataType(); }

// ---------------------------------------------------------------- write

CCnvCommandWrite::CCnvCommandWrite(CCmdInfoController* pController) : CCnvCommandCommon(pController) {}
CCnvCommandWrite::~CCnvCommandWrite() = default;
QString CCnvCommandWrite::MakeLabel() const { return CommandName("QORDWrite_CInfo_Gr"); }
QString CCnvCommandWrite::MakeAccess() const { return QStringLiteral("W"); }
QString CCnvCommandWrite::MakeRequestType() const { return WriteRequestType(); }
QString CCnvCommandWrite::MakeResponseType() const { return WriteResponseType(); }
QString CCnvCommandWrite::GetCommandKindText() const { return KindText(CMDKIND_WRITE); }
QString CCnvCommandWrite::GetRequestHeader() const { return RequestHeader("0x1613"); }
QString CCnvCommandWrite::GetRequestHeaderDataType() const { return RequestHeaderDataType(); }

// ---------------------------------------------------------------- fixed write

CCnvCommandFixedWrite::CCnvCommandFixedWrite(CCmdInfoController* pController) : CCnvCommandCommon(pController) {}
CCnvCommandFixedWrite::~CCnvCommandFixedWrite() = default;
// Shares the write command's name pattern; the group number tells them apart.
QString CCnvCommandFixedWrite::MakeLabel() const { return CommandName("QORDWrite_CInfo_Gr"); }
QString CCnvCommandFixedWrite::MakeRequestType() const { return WriteRequestType(); }
QString CCnvCommandFixedWrite::MakeResponseType() const { return WriteResponseType(); }
QString CCnvCommandFixedWrite::GetCommandKindText() const { return KindText(CMDKIND_FIXED_WRITE); }
// With 0 here the values live in the request itself, after two header words, the address and the
// count. A request of 7 tokens thus holds 3 values, at indexes 4 to 6, and the message check
// expects one further "<WORD>" for each of them.
int CCnvCommandFixedWrite::HasArgumentValue() const { return 0; }
QString CCnvCommandFixedWrite::GetRequestHeader() const { return RequestHeader("0x1613"); }
QString CCnvCommandFixedWrite::GetRequestHeaderDataType() const { return RequestHeaderDataType(); }

// ---------------------------------------------------------------- error clear

CCnvCommandErrorClear::CCnvCommandErrorClear(CCmdInfoController* pController)
    : CCnvCommandCommon(pController), m_cinfo(this, m_dwDeviceModelKind)
{
}

CCnvCommandErrorClear::~CCnvCommandErrorClear() = default;
QString CCnvCommandErrorClear::MakeLabel() const { return CommandName("QORDClearError_CInfo_Gr"); }
// Computed from the present section label and group number instead of the REF held, so a write
// follows a renamed section.
QString CCnvCommandErrorClear::GetRef() const { return GetBlockElementRef(); }

QString CCnvCommandErrorClear::MakeTarget() const
{
    // FindTargetElement takes this text apart at its first dot, so the part label must stay free
    // of dots.
    return GetCommIfPartName() + u'.' + GetCommIfElementName();
}

// Answers for the present group number, not with the text read. Validate still compares the held
// m_stTarget with MakeTarget, so a loaded command whose number no longer fits is refused.
QString CCnvCommandErrorClear::GetTarget() const { return MakeTarget(); }
QString CCnvCommandErrorClear::MakeMessageType() const { return QStringLiteral("COMMAND"); }
QString CCnvCommandErrorClear::GetMessageType() const { return QStringLiteral("COMMAND"); }
QString CCnvCommandErrorClear::GetRequestType() const { return WriteRequestType(); }
// The two header words are the whole request: there is no address, count or value after them.
QString CCnvCommandErrorClear::GetRequestData() const { return RequestHeader("0x1617"); }
QString CCnvCommandErrorClear::GetRequestDataType() const { return RequestHeaderDataType(); }
QString CCnvCommandErrorClear::GetResponseType() const { return WriteResponseType(); }
// Nothing is related, as this kind has no messages; Validate likewise refuses a loaded element
// whose RELATED_MESSAGE holds text.
QString CCnvCommandErrorClear::GetRelatedMessage() const { return QString(); }
QString CCnvCommandErrorClear::GetCommandKindText() const { return KindText(CMDKIND_ERROR_CLEAR); }
// Empty because the header already stands in GetRequestData, which goes into the COMMAND element;
// no message below needs one to start its request with.
QString CCnvCommandErrorClear::GetRequestHeader() const { return QString(); }
QString CCnvCommandErrorClear::GetRequestHeaderDataType() const { return QString(); }

int CCnvCommandErrorClear::Write(CMSF_Profile_PartInfo* pPart)
{
    // With no messages built, the base writes just the COMMAND element. The command-information
    // element and then the block element follow, each only if the step before succeeded.
    if (const int status = CCnvCommandCommon::Write(pPart); status != CNVSTATUS_OK)
        return status;
    if (const int status = WriteCommIfElement(); status != CNVSTATUS_OK)
        return status;
    return WriteBlockElement();
}

// The base asks its messages for the names in the other parts. Here there are none to ask, so the
// command reports its single element in each of the three parts itself.
void CCnvCommandErrorClear::CollectElementNames(const QString& partLabel, QStringList* pLabels) const
{
    if (partLabel == GetContainerName())
        pLabels->append(MakeLabel());
    else if (partLabel == GetCommIfPartName())
        pLabels->append(GetCommIfElementName());
    else if (partLabel == GetBlockPartName())
        pLabels->append(GetBlockElementName());
}

// Succeeds without looking at the rows, so an error clear needs no data row, and BuildFromRows
// goes on to fill the items.
int CCnvCommandErrorClear::BuildMessages(CDataCmdArray* /*pDataRows*/)
{
    return CNVSTATUS_OK;
}

CCnvItemList CCnvCommandErrorClear::GetKindItems() const
{
    return {
        {m_stRequestType.dwItemType, GetRequestType(), CNV_DATAKIND_PLAIN},
        {m_stRequestData.dwItemType, GetRequestData(), CNV_DATAKIND_PLAIN},
        {m_stRequestDataType.dwItemType, GetRequestDataType(), CNV_DATAKIND_PLAIN},
        {m_stResponseType.dwItemType, GetResponseType(), CNV_DATAKIND_PLAIN},
    };
}

// Lets walks over the tree reach the elements that were read. The pointer leads to a member of
// this command and is valid only as long as the command is.
void CCnvCommandErrorClear::GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const
{
    pChildren->push_back(&m_cinfo);
}

// Lists the same elements, items and order that Write produces, without touching the profile. A
// change to one must be made in the other too.
void CCnvCommandErrorClear::CollectWrites(CCnvElementList* pWrites) const
{
    pWrites->push_back({GetContainerName(), GetLabel(), GetWriteItems()});
    pWrites->push_back({GetCommIfPartName(), GetCommIfElementName(), GetCommIfItems()});
    pWrites->push_back({GetBlockPartName(), GetBlockElementName(), GetBlockItems()});
}

// Follows the TARGET that was read, not the computed one, so Parse reaches the element the data
// really names. "CInfo_CommIf_Data.X" has its dot at index 17: the first 17 characters must name
// the part, in any letter case, and the rest from index 18 is the element label. Null makes Parse
// refuse the load.
CMSF_Profile_ElemInfo* CCnvCommandErrorClear::FindTargetElement() const
{
    const qsizetype dot = m_stTarget.strValue.indexOf(u'.');
    if (dot < 0)
        return nullptr;
    const QString partLabel = m_stTarget.strValue.left(dot);
    if (partLabel.compare(GetCommIfPartName(), Qt::CaseInsensitive) != 0)
        return nullptr;
    // Only searches, so loading a command never adds a part, in contrast to GetCommIfCommandPart.
    CMSF_Profile_PartInfo* pPart = FindKeptPart(GetCommIfSection(), partLabel, PARTTYPE_COMM_IF_COMMAND);
    return FindMember(pPart, m_stTarget.strValue.mid(dot + 1));
}

int CCnvCommandErrorClear::WriteCommIfElement()
{
    return WriteElement(GetCommIfCommandPart(), GetCommIfElementName(), GetCommIfItems());
}

int CCnvCommandErrorClear::WriteBlockElement()
{
    return WriteElement(GetBlockCommandPart(), GetBlockElementName(), GetBlockItems());
}

// These are the three items CCnvCmdCInfoPart::Parse reads back. The REF leads from this element to
// the block element, so its text must match the label WriteBlockElement uses.
CCnvItemList CCnvCommandErrorClear::GetCommIfItems() const
{
    return {
        {ITEMTYPE_NAME, GetName(), CNV_DATAKIND_TEXT},
        {m_stRef.dwItemType, GetRef(), CNV_DATAKIND_PLAIN},
        {m_stComment.dwItemType, GetComment(), CNV_DATAKIND_TEXT},
    };
}

// No ARGUMENT item is written, as this kind has no argument part for the block element to name.
CCnvItemList CCnvCommandErrorClear::GetBlockItems() const
{
    return {
        {ITEMTYPE_NAME, GetName(), CNV_DATAKIND_TEXT},
        {m_stComment.dwItemType, GetComment(), CNV_DATAKIND_TEXT},
    };
}

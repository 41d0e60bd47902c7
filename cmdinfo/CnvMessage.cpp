/*
 * Turns one data row, with an optional address row, into the texts of a message element and writes
 * that element to a part. The Make methods work the texts out from the rows, BuildFromRows stores
 * their results in the item members, and the item getters only hand back what is stored. Write and
 * the row helpers therefore work on the stored texts and need them filled first. The nested info
 * node is built from the same data row and is written ahead of the message. Request data and
 * request data type are parallel templates, so a change to the tokens of one must be matched in
 * the other.
 */
#include "cmdinfo/CnvMessage.h"

#include "cmdinfo/CmdInfoController.h"
#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CmdValueType.h"

namespace {

CCmdInfoDataType& MessageTypes()
{
    return CCmdInfoDataType::GetInstance();
}

const QString WORD_TYPE = QStringLiteral("WORD");
const QString DWORD_TYPE = QStringLiteral("DWORD");

// One number token of a data template, "<0x....>" in the type's width,
// appended to the template being made.
void AppendNumberToken(QString& text, const QString& type, quint32 value)
{
    text += u'<';
    text += MessageTypes().FormatValue(type, value, 1);
    text += u'>';
}

}  // namespace

// The info node is constructed with this message as its parent before the message number is set,
// because members are initialised in the order of their declaration. Its constructor must
// therefore not ask the parent for a label or anything else that needs the number.
CCnvCmdMsgTypeOTHER::CCnvCmdMsgTypeOTHER(CCnvBaseCmd* pParent, quint16 wMessageNumber, quint32 dwDeviceModelKind)
    : CCnvBaseCmd(pParent),
      m_cinfo(this, dwDeviceModelKind),
      m_wMessageNumber(wMessageNumber)
{
}

CCnvCmdMsgTypeOTHER::~CCnvCmdMsgTypeOTHER() = default;

// Puts "_Msg" and the message number behind the parent's label, which keeps the labels of messages
// under one parent apart. Without a parent the label starts at "_Msg".
QString CCnvCmdMsgTypeOTHER::MakeLabel() const
{
    QString label = m_pParent ? m_pParent->MakeLabel() : QString();
    label += QLatin1String("_Msg");
    AppendCnvNumber(label, m_wMessageNumber);
    return label;
}

QString CCnvCmdMsgTypeOTHER::MakeName() const
{
    // Field 0 of the address row names the message; the parent's name is used only when there is
    // no address row.
    if (m_pAddressRow)
        return m_pAddressRow->GetText(0);
    return m_pParent ? m_pParent->MakeName() : QString();
}

QString CCnvCmdMsgTypeOTHER::MakeTarget() const
{
    return GetCommIfPartName() + u'.' + GetCommIfElementName();
}

QString CCnvCmdMsgTypeOTHER::GetTarget() const { return m_stTarget.strValue; }
QString CCnvCmdMsgTypeOTHER::MakeMessageType() const { return QStringLiteral("OTHER"); }
QString CCnvCmdMsgTypeOTHER::GetMessageType() const { return m_stMessageType.strValue; }

QString CCnvCmdMsgTypeOTHER::MakeRequestType() const
{
    return IsReadCommand() ? QStringLiteral("rdReqMT_Binary") : QStringLiteral("wrReqMT_Binary");
}

QString CCnvCmdMsgTypeOTHER::GetRequestType() const { return m_stRequestType.strValue; }

// Builds the template in a fixed order: header, address, word count, then the values.
// RequestToken's callers read the address and the count back by position, so no token may be put
// in between. A read ends after the count, a write with arguments adds the placeholder, and a
// fixed write adds one token per filled detail row.
QString CCnvCmdMsgTypeOTHER::MakeRequestData() const
{
    // Room for the header, the address and the count, which most requests are.
    QString text;
    text.reserve(64);
    text += GetRequestHeader();
    AppendNumberToken(text, DWORD_TYPE, MessageTypes().ParseValue(DWORD_TYPE, GetFirstAddressText()));
    const CDataCmdArray* pDetails = GetDetailRows();
    // Without detail rows there is nothing to count, so the whole template is given up and not
    // returned cut off after the address.
    if (!pDetails)
        return QString();
    if (IsReadCommand() || HasArgumentValue()) {
        // No detail rows is a count of 0 words.
        int words = 0;
        MessageTypes().ComputeWordCount(pDetails, &words);
        AppendNumberToken(text, WORD_TYPE, static_cast<quint32>(words));
        if (!IsReadCommand())
            text += QLatin1String(CNV_ARGUMENT_VALUES);
        return text;
    }
    // A fixed write carries its values itself, one word each.
    AppendNumberToken(text, WORD_TYPE, static_cast<quint32>(pDetails->GetSize()));
    // Null and empty rows give no token here, and MakeRequestDataType passes over the same rows.
    // That keeps the two templates level, which CheckRequestDataType relies on when it compares
    // their token counts.
    for (int i = 0; i < pDetails->GetSize(); ++i) {
        const CDataBaseCmd* pRow = pDetails->GetAt(i);
        if (pRow && !pRow->IsEmpty())
            AppendNumberToken(text, WORD_TYPE, MessageTypes().ParseValue(WORD_TYPE, pRow->GetText(12)));
    }
    return text;
}

QString CCnvCmdMsgTypeOTHER::GetRequestData() const { return m_stRequestData.strValue; }
QString CCnvCmdMsgTypeOTHER::GetRequestDataForRow() const { return m_stRequestData.strValue; }

// Two filled detail rows whose field 0 is WORD give the header types followed by
// "<DWORD><WORD><WORD><WORD>": the address, the count and the two values. A read stops after the
// count, and a write with arguments ends in the placeholder.
QString CCnvCmdMsgTypeOTHER::MakeRequestDataType() const
{
    QString text = GetRequestHeaderDataType() + QStringLiteral("<DWORD><WORD>");
    if (IsReadCommand())
        return text;
    if (HasArgumentValue())
        return text + QLatin1String(CNV_ARGUMENT_DATATYPES);
    if (const CDataCmdArray* pDetails = GetDetailRows()) {
        for (int i = 0; i < pDetails->GetSize(); ++i) {
            const CDataBaseCmd* pRow = pDetails->GetAt(i);
            if (pRow && !pRow->IsEmpty()) {
                text += u'<';
                text += pRow->GetText(0);
                text += u'>';
            }
        }
    }
    return text;
}

QString CCnvCmdMsgTypeOTHER::GetRequestDataType() const { return m_stRequestDataType.strValue; }
QString CCnvCmdMsgTypeOTHER::GetRequestDataTypeForRow() const { return m_stRequestDataType.strValue; }
QString CCnvCmdMsgTypeOTHER::GetResponseType() const { return m_stResponseType.strValue; }

QString CCnvCmdMsgTypeOTHER::MakeResponseData() const
{
    return IsReadCommand() ? QString::fromLatin1(CNV_ARGUMENT_VALUES) : QString();
}

QString CCnvCmdMsgTypeOTHER::GetResponseData() const { return m_stResponseData.strValue; }

QString CCnvCmdMsgTypeOTHER::MakeResponseDataType() const
{
    return IsReadCommand() ? QString::fromLatin1(CNV_ARGUMENT_DATATYPES) : QString();
}

QString CCnvCmdMsgTypeOTHER::GetResponseDataType() const { return m_stResponseDataType.strValue; }
QString CCnvCmdMsgTypeOTHER::GetComment() const { return m_stComment.strValue; }
QString CCnvCmdMsgTypeOTHER::GetContainerName() const { return GetMessagePartName(); }

int CCnvCmdMsgTypeOTHER::BuildFromRows()
{
    // The info node comes first and its error is returned before a single text of the message is
    // replaced. Without a data row the node is left alone, but the texts are still made.
    if (m_pRow) {
        m_cinfo.SetRow(m_pRow);
        if (const int status = m_cinfo.BuildFromRows(); status != CNVSTATUS_OK)
            return status;
    }
    m_stLabel.strValue = MakeLabel();
    m_stName.strValue = MakeName();
    m_stTarget.strValue = MakeTarget();
    m_stMessageType.strValue = MakeMessageType();
    m_stRequestType.strValue = MakeRequestType();
    m_stRequestData.strValue = MakeRequestData();
    m_stRequestDataType.strValue = MakeRequestDataType();
    m_stResponseType.strValue = MakeResponseType();
    m_stResponseData.strValue = MakeResponseData();
    m_stResponseDataType.strValue = MakeResponseDataType();
    m_stComment.strValue = MakeComment();
    return CNVSTATUS_OK;
}

int CCnvCmdMsgTypeOTHER::Write(CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return CNVSTATUS_NO_TARGET;
    // The null test above comes before this call, so a missing part leaves the info node unwritten
    // too. If the node cannot be written, the message is not written either.
    if (const int status = m_cinfo.Write(GetCommIfCommandPart()); status != CNVSTATUS_OK)
        return status;
    return WriteElement(pPart, GetWriteItems());
}

void CCnvCmdMsgTypeOTHER::GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const
{
    pChildren->push_back(&m_cinfo);
}

// Reads the values through the virtual getters, so an override of a getter also changes what is
// written. Only the name and the comment go out as text; the other items are plain.
CCnvItemList CCnvCmdMsgTypeOTHER::GetWriteItems() const
{
    return {
        {ITEMTYPE_NAME, GetName(), CNV_DATAKIND_TEXT},
        {m_stTarget.dwItemType, GetTarget(), CNV_DATAKIND_PLAIN},
        {m_stMessageType.dwItemType, GetMessageType(), CNV_DATAKIND_PLAIN},
        {m_stRequestType.dwItemType, GetRequestType(), CNV_DATAKIND_PLAIN},
        {m_stRequestData.dwItemType, GetRequestData(), CNV_DATAKIND_PLAIN},
        {m_stRequestDataType.dwItemType, GetRequestDataType(), CNV_DATAKIND_PLAIN},
        {m_stResponseType.dwItemType, GetResponseType(), CNV_DATAKIND_PLAIN},
        {m_stResponseData.dwItemType, GetResponseData(), CNV_DATAKIND_PLAIN},
        {m_stResponseDataType.dwItemType, GetResponseDataType(), CNV_DATAKIND_PLAIN},
        {m_stComment.dwItemType, GetComment(), CNV_DATAKIND_TEXT},
    };
}

void CCnvCmdMsgTypeOTHER::SetAddressRow(CDataBaseCmd* pAddressRow)
{
    m_pAddressRow = pAddressRow;
}

// The info node adds its names first. The message adds its own label only when the part asked for
// is its container, compared with case, and makes that label afresh, so it needs no earlier build.
void CCnvCmdMsgTypeOTHER::CollectElementNames(const QString& partLabel, QStringList* pLabels) const
{
    m_cinfo.CollectElementNames(partLabel, pLabels);
    if (partLabel == GetContainerName())
        pLabels->append(MakeLabel());
}

QString CCnvCmdMsgTypeOTHER::GetFirstAddressText() const
{
    return m_pAddressRow ? m_pAddressRow->GetText(1) : GetRowText(1);
}

CMSF_Profile_ElemInfo* CCnvCmdMsgTypeOTHER::FindTargetElement() const
{
    // The stored target is split at its first dot: "A.B" gives part "A" and element "B". A target
    // without a dot, or one naming a part other than the command interface part, finds nothing;
    // the part name is compared without regard to case.
    const qsizetype dot = m_stTarget.strValue.indexOf(u'.');
    if (dot < 0)
        return nullptr;
    const QString partLabel = m_stTarget.strValue.left(dot);
    if (partLabel.compare(GetCommIfPartName(), Qt::CaseInsensitive) != 0)
        return nullptr;
    CMSF_Profile_PartInfo* pPart = FindKeptPart(GetCommIfSection(), partLabel, PARTTYPE_COMM_IF_COMMAND);
    return FindMember(pPart, m_stTarget.strValue.mid(dot + 1));
}

QString CCnvCmdMsgTypeOTHER::RequestToken(int position, const QString& type) const
{
    QString token;
    if (!TemplateToken(m_stRequestData.strValue, position, &token))
        return QString();
    return MessageTypes().FormatValue(type, MessageTypes().ParseValue(type, token), 0);
}

QString CCnvCmdMsgTypeOTHER::GetFirstAddressForRow() const
{
    // Position 2 is the address and position 3 the word count, in the order MakeRequestData
    // appends them after the header.
    return RequestToken(2, DWORD_TYPE);
}

QString CCnvCmdMsgTypeOTHER::GetWordCountForRow() const
{
    return RequestToken(3, WORD_TYPE);
}

QString CCnvCmdMsgTypeOTHER::FormatAddressRowCount(const CDataCmdArray* pRows) const
{
    return pRows ? MessageTypes().FormatValue(QStringLiteral("UINT16"), static_cast<quint32>(pRows->GetSize()), 0)
                 : QString();
}

int CCnvCmdMsgTypeOTHER::CheckRequestData(const QString& /*requestData*/) const
{
    return 1;
}

// With argument values the text must equal the one MakeRequestDataType builds. Otherwise both
// templates are split at the closing bracket and must have equally many tokens. The split leaves
// the opening bracket on, as in "<WORD", so it is removed before the comparison.
int CCnvCmdMsgTypeOTHER::CheckRequestDataType(const QString& requestDataType) const
{
    if (HasArgumentValue() == 1)
        return MakeRequestDataType() == requestDataType;
    QStringList types;
    QStringList data;
    CCmdInfoDataType::SplitText(&types, requestDataType, u'>', 0);
    CCmdInfoDataType::SplitText(&data, m_stRequestData.strValue, u'>', 0);
    if (types.size() != data.size())
        return 0;
    // From the word count on, every word of a fixed write is a WORD.
    for (qsizetype i = 3; i < types.size(); ++i) {
        if (QString(types[i]).remove(u'<') != WORD_TYPE)
            return 0;
    }
    return 1;
}

const CDataCmdArray* CCnvCmdMsgTypeOTHER::GetDetailRows() const
{
    return m_pRow ? m_pRow->GetSubRows(0) : nullptr;
}

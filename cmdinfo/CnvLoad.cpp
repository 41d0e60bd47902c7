// The reading half of the conversion nodes: generated elements parsed back
// into nodes, checked against the shape the editor writes, and turned into
// editor rows. Every check compares exactly what the writing half would
// write now, so data that a person edited by hand, or that the group numbers
// no longer fit, is refused rather than shown half understood.

#include "cmdinfo/CnvCommand.h"

#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CmdValueType.h"

namespace {

CCmdInfoDataType& LoadTypes()
{
    return CCmdInfoDataType::GetInstance();
}

int KindOfText(const QString& kindText)
{
    return LoadTypes().KindFromText(kindText);
}

// One of the 17 names of the value-type table, exactly.
bool IsValueType(const QString& type)
{
    return LoadTypes().IsDecimalType(type) || LoadTypes().IsHexType(type) || LoadTypes().IsBoolType(type);
}

// A RANGE as the writers leave it: bounds in brackets, or the node's own
// enumeration part, or nothing.
bool IsGeneratedRange(int hasRange, const QString& range, const QString& enumPartName)
{
    if (hasRange)
        return range.startsWith(u'[');
    return range.isEmpty() || range == enumPartName;
}

// The part of that label in the first BLOCK section (without regard to case).
CMSF_Profile_PartInfo* FindBlockPart(const CCnvBaseCmd& node, const QString& label)
{
    CMSF_Profile_SectionInfo* pSection = node.GetBlockSection();
    return pSection ? pSection->FindPart(label) : nullptr;
}

// One child node per element of the part, each parsed; the first failure
// drops that child and ends the loop.
template <class Node, class... Extra>
int ParseChildren(CCnvBaseCmd* pOwner, CMSF_Profile_PartInfo* pPart, quint32 dwKind,
                  std::vector<std::unique_ptr<Node>>& children, Extra... extra)
{
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    quint16 wNumber = 1;
    for (CMSF_Profile_ElemInfo* pElement : std::as_const(elems)) {
        auto pChild = std::make_unique<Node>(pOwner, wNumber++, dwKind, extra...);
        pChild->SetElement(pElement);
        if (const int status = pChild->Parse(); status != CNVSTATUS_OK)
            return status;
        children.push_back(std::move(pChild));
    }
    return CNVSTATUS_OK;
}

template <class Node>
int ValidateChildren(const std::vector<std::unique_ptr<Node>>& children)
{
    for (const auto& pChild : children) {
        if (const int status = pChild->Validate(); status != CNVSTATUS_OK)
            return status;
    }
    return CNVSTATUS_OK;
}

template <class Node>
int MakeChildRows(const std::vector<std::unique_ptr<Node>>& children, CDataCmdArray* pRows)
{
    for (const auto& pChild : children) {
        if (const int status = pChild->MakeRows(pRows); status != CNVSTATUS_OK)
            return status;
    }
    return CNVSTATUS_OK;
}

CDataCmdArray EmptyRows(int kind)
{
    CDataCmdArray rows;
    rows.SetKind(kind);
    return rows;
}

}  // namespace

// ---------------------------------------------------------------- command

int CCnvCommandCommon::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    ReadElement({&m_stName, &m_stTarget, &m_stMessageType, &m_stRelatedMessage, &m_stComment});
    QStringList labels;
    SplitRelatedMessageText(m_stRelatedMessage.strValue, &labels);
    // The messages stand in the same part as the command.
    CMSF_Profile_PartInfo* pPart = m_pElement->m_pParentPart;
    quint16 wNumber = 1;
    for (const QString& label : std::as_const(labels)) {
        auto pMessage = std::make_unique<CCnvCmdMsgTypeOTHER>(this, wNumber++, m_dwDeviceModelKind);
        pMessage->SetElement(pPart ? pPart->FindElem(label) : nullptr);
        if (const int status = pMessage->Parse(); status != CNVSTATUS_OK)
            return status;
        m_arrMessages.push_back(std::move(pMessage));
    }
    return CNVSTATUS_OK;
}

int CCnvCommandCommon::Validate()
{
    if (const int status = ValidateChildren(m_arrMessages); status != CNVSTATUS_OK)
        return status;
    // The values held, not the kinds' fixed answers: those are what was read.
    if (MakeLabel() != m_stLabel.strValue || m_stName.strValue.isEmpty() || MakeTarget() != m_stTarget.strValue
        || MakeMessageType() != m_stMessageType.strValue || MakeRelatedMessage() != m_stRelatedMessage.strValue)
        return CNVSTATUS_SHAPE;
    return CNVSTATUS_OK;
}

int CCnvCommandCommon::MakeRows(CDataCmdArray* pRows)
{
    CDataCmdArray dataRows = EmptyRows(CMDROW_DATA);
    CDataCmdArray addressRows = EmptyRows(CMDROW_ADDR_SET);
    if (const int status = MakeChildRows(m_arrMessages, &addressRows); status != CNVSTATUS_OK)
        return status;
    // One data row, from the first message: they all carry the same data.
    if (!m_arrMessages.empty()) {
        if (const int status = m_arrMessages.front()->MakeDataRow(&dataRows, &addressRows); status != CNVSTATUS_OK)
            return status;
    }
    pRows->Add(new CDataCmdInfo(KindOfText(GetCommandKindText()), GetNameForRow(), GetCommentForRow(), &dataRows));
    return CNVSTATUS_OK;
}

// ---------------------------------------------------------------- error clear

int CCnvCommandErrorClear::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    ReadElement({&m_stName, &m_stTarget, &m_stMessageType, &m_stRequestType, &m_stRequestData, &m_stRequestDataType,
                 &m_stResponseType, &m_stRelatedMessage, &m_stComment});
    CMSF_Profile_ElemInfo* pCommIfElement = FindTargetElement();
    if (!pCommIfElement)
        return CNVSTATUS_NOT_FOUND;
    m_cinfo.SetElement(pCommIfElement);
    return m_cinfo.Parse();
}

int CCnvCommandErrorClear::Validate()
{
    if (!m_stRelatedMessage.strValue.isEmpty())
        return CNVSTATUS_SHAPE;
    if (const int status = CCnvCommandCommon::Validate(); status != CNVSTATUS_OK)
        return status;
    if (const int status = m_cinfo.Validate(); status != CNVSTATUS_OK)
        return status;
    // The request data itself was looked at when the kind was told.
    if (m_stRequestType.strValue != WriteRequestType() || m_stRequestDataType.strValue != RequestHeaderDataType()
        || m_stResponseType.strValue != WriteResponseType())
        return CNVSTATUS_SHAPE;
    return CNVSTATUS_OK;
}

// ---------------------------------------------------------------- message

int CCnvCmdMsgTypeOTHER::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    ReadElement({&m_stName, &m_stTarget, &m_stMessageType, &m_stRequestType, &m_stRequestData, &m_stRequestDataType,
                 &m_stResponseType, &m_stResponseData, &m_stResponseDataType, &m_stComment});
    CMSF_Profile_ElemInfo* pCommIfElement = FindTargetElement();
    if (!pCommIfElement)
        return CNVSTATUS_NOT_FOUND;
    m_cinfo.SetElement(pCommIfElement);
    return m_cinfo.Parse();
}

int CCnvCmdMsgTypeOTHER::Validate()
{
    if (const int status = m_cinfo.Validate(); status != CNVSTATUS_OK)
        return status;
    if (MakeLabel() != m_stLabel.strValue || m_stName.strValue.isEmpty() || MakeTarget() != m_stTarget.strValue
        || MakeMessageType() != m_stMessageType.strValue || MakeRequestType() != m_stRequestType.strValue)
        return CNVSTATUS_SHAPE;
    if (CheckRequestData(m_stRequestData.strValue) != 1 || CheckRequestDataType(m_stRequestDataType.strValue) != 1)
        return CNVSTATUS_SHAPE;
    if (MakeResponseType() != m_stResponseType.strValue || MakeResponseData() != m_stResponseData.strValue
        || MakeResponseDataType() != m_stResponseDataType.strValue)
        return CNVSTATUS_SHAPE;
    return CNVSTATUS_OK;
}

int CCnvCmdMsgTypeOTHER::MakeRows(CDataCmdArray* pAddressRows)
{
    pAddressRows->Add(new CDataCmdAddrSet(GetNameForRow(), GetFirstAddressForRow(), GetWordCountForRow(), 1));
    return CNVSTATUS_OK;
}

int CCnvCmdMsgTypeOTHER::MakeDataRow(CDataCmdArray* pDataRows, const CDataCmdArray* pAddressRows)
{
    CDataCmdArray details = EmptyRows(CMDROW_DETAIL);
    if (const int status = m_cinfo.MakeRows(&details); status != CNVSTATUS_OK)
        return status;
    pDataRows->Add(new CDataCmdData(KindOfText(GetCommandKindText()), GetFirstAddressForRow(),
                                    FormatAddressRowCount(pAddressRows), &details, pAddressRows));
    return CNVSTATUS_OK;
}

// ---------------------------------------------------------------- command information

int CCnvCmdCInfoPart::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    ReadElement({&m_stName, &m_stRef, &m_stComment});
    CMSF_Profile_ElemInfo* pBlockElement = FindBlockElement();
    if (!pBlockElement)
        return CNVSTATUS_NOT_FOUND;
    m_block.SetElement(pBlockElement);
    return m_block.Parse();
}

int CCnvCmdCInfoPart::Validate()
{
    if (const int status = m_block.Validate(); status != CNVSTATUS_OK)
        return status;
    // The REF must name the first BLOCK section by its label of today.
    if (MakeLabel() != m_stLabel.strValue || m_stName.strValue.isEmpty() || MakeRef() != m_stRef.strValue)
        return CNVSTATUS_SHAPE;
    return CNVSTATUS_OK;
}

// ---------------------------------------------------------------- block

int CCnvCmdBlockPart::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    ReadElement({&m_stName, &m_stArgument, &m_stComment});
    if (m_stArgument.strValue.isEmpty())
        return CNVSTATUS_OK;
    CMSF_Profile_PartInfo* pArguments = FindArgumentPart();
    if (!pArguments)
        return CNVSTATUS_NOT_FOUND;
    return ParseChildren(this, pArguments, m_dwDeviceModelKind, m_arrArguments);
}

int CCnvCmdBlockPart::Validate()
{
    if (const int status = ValidateChildren(m_arrArguments); status != CNVSTATUS_OK)
        return status;
    // An argument part without elements gives no arguments and so fails here.
    if (MakeLabel() != m_stLabel.strValue || m_stName.strValue.isEmpty() || MakeArgument() != m_stArgument.strValue)
        return CNVSTATUS_SHAPE;
    return CNVSTATUS_OK;
}

int CCnvCmdBlockPart::MakeRows(CDataCmdArray* pRows)
{
    if (const int status = MakeChildRows(m_arrArguments, pRows); status != CNVSTATUS_OK)
        return status;
    // A fixed write keeps its values in its request, not in arguments.
    if (HasArgumentValue() == 0 && IsReadCommand() == 0)
        return MakeFixedValueRows(pRows);
    return CNVSTATUS_OK;
}

int CCnvCmdBlockPart::MakeFixedValueRows(CDataCmdArray* pRows)
{
    QList<QPair<QString, QString>> values;
    if (const int status = ParseFixedValues(&values); status != CNVSTATUS_OK)
        return status;
    for (const auto& [type, value] : std::as_const(values))
        pRows->Add(new CDataCmdDetail(type, "", "", "", "", 0, "", "", 0, nullptr, 0, nullptr, value));
    return CNVSTATUS_OK;
}

int CCnvCmdBlockPart::ParseFixedValues(QList<QPair<QString, QString>>* pValues) const
{
    QStringList data;
    QStringList types;
    SplitTemplate(GetRequestDataForRow(), &data);
    SplitTemplate(GetRequestDataTypeForRow(), &types);
    if (data.size() != types.size())
        return CNVSTATUS_TOKEN_COUNT;
    // After the two header words, the first address and the count.
    const QString word = QStringLiteral("WORD");
    for (qsizetype i = 4; i < data.size(); ++i)
        pValues->append({types[i], LoadTypes().FormatValue(word, LoadTypes().ParseValue(word, data[i]), 0)});
    return CNVSTATUS_OK;
}

// ---------------------------------------------------------------- argument

int CCnvCmdBlockArg::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    ReadElement({&m_stName, &m_stDataType, &m_stRange, &m_stMinInc, &m_stEngUnit, &m_stAccess, &m_stComment});
    if (const int status = ParseMembers(); status != CNVSTATUS_OK)
        return status;
    return ParseEntries();
}

int CCnvCmdBlockArg::ParseMembers()
{
    const QString& dataType = m_stDataType.strValue;
    if (!dataType.contains(QLatin1String("CInfo_Arg_Gr")) && !dataType.contains(QLatin1String("_St")))
        return CNVSTATUS_OK;
    CMSF_Profile_PartInfo* pMembers = FindBlockPart(*this, dataType);
    if (!pMembers)
        return CNVSTATUS_NOT_FOUND;
    return ParseChildren(this, pMembers, m_dwDeviceModelKind, m_arrMembers);
}

int CCnvCmdBlockArg::ParseEntries()
{
    const QString& range = m_stRange.strValue;
    if (range.isEmpty() || !range.contains(QLatin1String("CInfo_Arg_Gr")) || !range.contains(QLatin1String("_En")))
        return CNVSTATUS_OK;
    CMSF_Profile_PartInfo* pEntries = FindBlockPart(*this, range);
    if (!pEntries)
        return CNVSTATUS_NOT_FOUND;
    return ParseChildren(this, pEntries, m_dwDeviceModelKind, m_arrEntries, 0);
}

int CCnvCmdBlockArg::Validate()
{
    if (const int status = ValidateChildren(m_arrMembers); status != CNVSTATUS_OK)
        return status;
    if (const int status = ValidateChildren(m_arrEntries); status != CNVSTATUS_OK)
        return status;
    const QString& dataType = m_stDataType.strValue;
    if (MakeLabel() != m_stLabel.strValue || m_stName.strValue.isEmpty()
        || !(IsValueType(dataType) || (HasMembers() && dataType == GetStructPartName()))
        || !IsGeneratedRange(HasRange(), m_stRange.strValue, GetEnumPartName())
        || m_stAccess.strValue != MakeAccess())
        return CNVSTATUS_SHAPE;
    return CNVSTATUS_OK;
}

int CCnvCmdBlockArg::MakeRows(CDataCmdArray* pRows)
{
    CDataCmdArray members = EmptyRows(CMDROW_STRUCT_SET);
    CDataCmdArray entries = EmptyRows(CMDROW_ENUM_SET);
    if (const int status = MakeChildRows(m_arrMembers, &members); status != CNVSTATUS_OK)
        return status;
    if (const int status = MakeChildRows(m_arrEntries, &entries); status != CNVSTATUS_OK)
        return status;
    pRows->Add(new CDataCmdDetail(GetDataTypeForRow(), GetNameForRow(), GetCommentForRow(), GetMinIncForRow(),
                                  GetEngUnitForRow(), HasRange(), GetRangeUpper(), GetRangeLower(), HasMembers(),
                                  &members, HasEntries(), &entries, QString()));
    return CNVSTATUS_OK;
}

// ---------------------------------------------------------------- member

int CCnvCmdBlockStruct::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    ReadElement({&m_stName, &m_stDataType, &m_stRange, &m_stMinInc, &m_stEngUnit, &m_stOffset, &m_stComment});
    return ParseEntries();
}

int CCnvCmdBlockStruct::ParseEntries()
{
    const QString& range = m_stRange.strValue;
    if (range.isEmpty() || !range.contains(QLatin1String("CInfo_Arg_Gr")) || !range.contains(QLatin1String("_En")))
        return CNVSTATUS_OK;
    CMSF_Profile_PartInfo* pEntries = FindBlockPart(*this, range);
    if (!pEntries)
        return CNVSTATUS_NOT_FOUND;
    return ParseChildren(this, pEntries, m_dwDeviceModelKind, m_arrEntries, 1);
}

int CCnvCmdBlockStruct::Validate()
{
    if (const int status = ValidateChildren(m_arrEntries); status != CNVSTATUS_OK)
        return status;
    // Members never have members of their own.
    if (MakeLabel() != m_stLabel.strValue || m_stName.strValue.isEmpty() || !IsValueType(m_stDataType.strValue)
        || !IsGeneratedRange(HasRange(), m_stRange.strValue, GetEnumPartName()))
        return CNVSTATUS_SHAPE;
    return CNVSTATUS_OK;
}

int CCnvCmdBlockStruct::MakeRows(CDataCmdArray* pRows)
{
    CDataCmdArray entries = EmptyRows(CMDROW_ENUM_SET);
    if (const int status = MakeChildRows(m_arrEntries, &entries); status != CNVSTATUS_OK)
        return status;
    pRows->Add(new CDataCmdStructSet(GetDataTypeForRow(), GetNameForRow(), GetCommentForRow(), GetOffsetForRow(),
                                     GetMinIncForRow(), GetEngUnitForRow(), HasRange(), GetRangeUpper(),
                                     GetRangeLower(), HasEntries(), &entries));
    return CNVSTATUS_OK;
}

// ---------------------------------------------------------------- entry

int CCnvCmdBlockEnum::Parse()
{
    if (!m_pElement)
        return CNVSTATUS_NO_TARGET;
    // Only the comment pair the device-model kind chose carries an item type.
    ReadElement({&m_stName, &m_stCategory, &m_stCode, &m_stComment, &m_stComment1});
    return CNVSTATUS_OK;
}

int CCnvCmdBlockEnum::Validate()
{
    if (MakeLabel() != m_stLabel.strValue || m_stName.strValue.isEmpty() || m_stCode.strValue.isEmpty())
        return CNVSTATUS_SHAPE;
    return CNVSTATUS_OK;
}

int CCnvCmdBlockEnum::MakeRows(CDataCmdArray* pRows)
{
    const QString comment = m_dwDeviceModelKind == CNV_KIND_ENUM_COMMENT ? GetCommentForRow() : GetComment1ForRow();
    pRows->Add(new CDataCmdEnumSet(GetCodeForRow(), GetNameForRow(), GetCategoryForRow(), comment));
    return CNVSTATUS_OK;
}

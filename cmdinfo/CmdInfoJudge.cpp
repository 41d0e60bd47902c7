#include "cmdinfo/CmdInfoJudge.h"

#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CnvMessage.h"
#include "core/TrialCheck.h"
#include "model/ProfileModel.h"
#include "platform/StringTable.h"

#include <span>

namespace {

QString JudgeQuoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString JudgeKey(const QString& part, const QString& member = QString())
{
    return member.isNull() ? part.toLower() : part.toLower() + u'/' + member.toLower();
}

// The parts OK writes, by their labels: what the check says of any other
// part is not OK's to refuse.
bool IsWrittenByOk(const CMSF_Profile_PartInfo& part)
{
    const QString& label = part.m_strLabel;
    for (const char* fixed : {"CInfo_Message_Data", "CInfo_CommIf_Data", "CInfo_Block_Data"}) {
        if (label.compare(QLatin1String(fixed), Qt::CaseInsensitive) == 0)
            return true;
    }
    return label.startsWith(QLatin1String("CInfo_Arg_Gr"), Qt::CaseInsensitive);
}

// The header of the grid column that holds the item in a row of that kind;
// the item's own name where no column holds it.
QString JudgeColumnOf(int rowKind, quint32 dwItemType)
{
    struct ST_COLUMN {
        int rowKind;
        quint32 dwItemType;
        unsigned idHeader;
    };
    static constexpr ST_COLUMN kColumns[] = {
        {CMDROW_INFO, ITEMTYPE_NAME, 63425},         {CMDROW_INFO, ITEMTYPE_COMMENT, 63426},
        {CMDROW_DETAIL, ITEMTYPE_DATATYPE, 63430},   {CMDROW_DETAIL, ITEMTYPE_NAME, 63431},
        {CMDROW_DETAIL, ITEMTYPE_COMMENT, 63426},    {CMDROW_DETAIL, ITEMTYPE_MIN_INC, 63432},
        {CMDROW_DETAIL, ITEMTYPE_ENG_UNIT, 63433},   {CMDROW_DETAIL, ITEMTYPE_RANGE, 63438},
        {CMDROW_STRUCT_SET, ITEMTYPE_DATATYPE, 63430}, {CMDROW_STRUCT_SET, ITEMTYPE_NAME, 63443},
        {CMDROW_STRUCT_SET, ITEMTYPE_COMMENT, 63426}, {CMDROW_STRUCT_SET, ITEMTYPE_OFFSET, 63444},
        {CMDROW_STRUCT_SET, ITEMTYPE_MIN_INC, 63432}, {CMDROW_STRUCT_SET, ITEMTYPE_ENG_UNIT, 63433},
        {CMDROW_STRUCT_SET, ITEMTYPE_RANGE, 63438},  {CMDROW_ENUM_SET, ITEMTYPE_CODE, 63445},
        {CMDROW_ENUM_SET, ITEMTYPE_NAME, 63426},     {CMDROW_ENUM_SET, ITEMTYPE_CATEGORY, 63446},
        {CMDROW_ENUM_SET, ITEMTYPE_COMMENT, 63449},  {CMDROW_ENUM_SET, ITEMTYPE_COMMENT1, 63449},
        {CMDROW_ADDR_SET, ITEMTYPE_NAME, 63447},     {CMDROW_ADDR_SET, ITEMTYPE_REQUEST_DATA, 63450},
        {CMDROW_ADDR_SET, ITEMTYPE_COMMENT, 63426},
    };
    for (const ST_COLUMN& column : kColumns) {
        if (column.rowKind == rowKind && column.dwItemType == dwItemType)
            return LoadResourceString(column.idHeader);
    }
    // A data row stands for its command: its items are the command's.
    if (rowKind == CMDROW_DATA)
        return JudgeColumnOf(CMDROW_INFO, dwItemType);
    return GetItemTypeName(dwItemType);
}

// Lists each row's place: its number from 1 and its name (an entry its
// code, an address row its label), after the places of the rows above it.
void JudgeListPlaces(const CDataCmdArray& rows, const CDataBaseCmd* pParent, const QString& above,
                QHash<const CDataBaseCmd*, QString>* pPlaces, QHash<const CDataBaseCmd*, const CDataBaseCmd*>* pParents)
{
    for (int i = 0; i < rows.GetSize(); ++i) {
        const CDataBaseCmd* pRow = rows.GetAt(i);
        if (!pRow)
            continue;
        unsigned id = 0;
        int nameField = 1;
        switch (pRow->GetKind()) {
        case CMDROW_INFO: id = IDS_CMDJUDGE_COMMAND_ROW; break;
        case CMDROW_DETAIL: id = IDS_CMDJUDGE_ARGUMENT_ROW; break;
        case CMDROW_STRUCT_SET: id = IDS_CMDJUDGE_MEMBER_ROW; break;
        case CMDROW_ENUM_SET: id = IDS_CMDJUDGE_ENTRY_ROW, nameField = 0; break;
        case CMDROW_ADDR_SET: id = IDS_CMDJUDGE_ADDRESS_ROW, nameField = 0; break;
        default: break;
        }
        // A data row adds no place of its own: the command's dialog is it.
        QString place = above;
        if (id) {
            const QString own = FormatResourceMessage({QString::number(i + 1), JudgeQuoted(pRow->GetText(nameField))}, id);
            place = above.isEmpty() ? own : above + QStringLiteral(", ") + own;
        }
        pPlaces->insert(pRow, place);
        pParents->insert(pRow, pParent);
        for (int which = 0; which < pRow->GetSubRowArrayCount(); ++which) {
            if (const CDataCmdArray* pSubRows = pRow->GetSubRows(which))
                JudgeListPlaces(*pSubRows, pRow, place, pPlaces, pParents);
        }
    }
}

}  // namespace

CCmdWriteJudge::CCmdWriteJudge(const CDataCmdOperator& rows,
                               const std::vector<std::unique_ptr<CCnvCommandCommon>>& commands)
{
    JudgeListPlaces(const_cast<CDataCmdOperator&>(rows).GetRows(), nullptr, QString(), &m_places, &m_parents);
    // Each member OK writes, by the node that writes it: the first node of
    // a label stands (a later one of the label writes the same rows' data).
    std::vector<const CCnvBaseCmd*> pending;
    for (const auto& pCommand : commands) {
        m_commands.insert(JudgeKey(pCommand->GetContainerName(), pCommand->GetLabel()),
                          {pCommand->GetRow(), int(pCommand->GetMessages().size())});
        pending.push_back(pCommand.get());
    }
    while (!pending.empty()) {
        const CCnvBaseCmd* pNode = pending.back();
        pending.pop_back();
        const CDataBaseCmd* pRow = pNode->GetRow();
        if (const auto* pMessage = dynamic_cast<const CCnvCmdMsgTypeOTHER*>(pNode); pMessage && pMessage->GetAddressRow())
            pRow = pMessage->GetAddressRow();
        if (pRow) {
            m_rowOf.insert(JudgeKey(pNode->GetContainerName(), pNode->GetLabel()), pRow);
            if (!m_rowOf.contains(JudgeKey(pNode->GetContainerName())))
                m_rowOf.insert(JudgeKey(pNode->GetContainerName()), m_parents.value(pRow, pRow));
        }
        std::vector<const CCnvBaseCmd*> children;
        pNode->GetChildren(&children);
        pending.insert(pending.end(), children.begin(), children.end());
    }
}

CCmdWriteJudge::~CCmdWriteJudge() = default;

void CCmdWriteJudge::TakeWrittenParts(CMSF_Profile_SectionInfo* pSection)
{
    if (!pSection)
        return;
    QList<CMSF_Profile_PartInfo*> parts;
    for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts)) {
        if (pPart && IsWrittenByOk(*pPart)) {
            m_copies.push_back(std::make_unique<CMSF_Profile_PartInfo>(*pPart));
            parts.append(m_copies.back().get());
        } else {
            parts.append(pPart);
        }
    }
    m_sections.emplace_back(pSection, parts);
}

const CDataBaseCmd* CCmdWriteJudge::RowOf(const QString& part, const QString& member) const
{
    if (!member.isNull()) {
        if (const CDataBaseCmd* pRow = m_rowOf.value(JudgeKey(part, member)))
            return pRow;
    }
    return m_rowOf.value(JudgeKey(part));
}

QString CCmdWriteJudge::Place(const CDataBaseCmd* pRow) const
{
    return m_places.value(pRow);
}

QString CCmdWriteJudge::Line(const _ST_KVD_CHECK_MESSAGE& message, const CMSF_Profile_PartInfo* pPart,
                             const CMSF_Profile_ElemInfo* pElem) const
{
    const QString member = pElem ? pElem->m_strLabel : QString();
    // A command whose address rows chain more messages than the check
    // takes: named at the first address row past the limit.
    if (pElem && message.nItemType == ITEMTYPE_RELATED_MESSAGE) {
        const auto command = m_commands.constFind(JudgeKey(pPart->m_strLabel, member));
        if (command != m_commands.cend() && command->second > CMDINFO_SEQUENCE_LIMIT) {
            const CDataBaseCmd* pCommand = command->first;
            const CDataBaseCmd* pData = pCommand && pCommand->GetSubRows(0) && pCommand->GetSubRows(0)->GetSize() > 0
                                            ? pCommand->GetSubRows(0)->GetAt(0)
                                            : nullptr;
            const CDataCmdArray* pAddresses = pData ? pData->GetSubRows(1) : nullptr;
            const CDataBaseCmd* pPast = pAddresses && pAddresses->GetSize() > CMDINFO_SEQUENCE_LIMIT
                                            ? pAddresses->GetAt(CMDINFO_SEQUENCE_LIMIT)
                                            : pCommand;
            return FormatResourceMessage({Place(pPast), QString::number(command->second),
                                          QString::number(CMDINFO_SEQUENCE_LIMIT), message.strText},
                                         IDS_CMDJUDGE_SEQUENCE);
        }
    }
    // What the check says of a whole part falls on every row OK writes
    // into it: the part is named.
    const CDataBaseCmd* pRow = pElem ? RowOf(pPart->m_strLabel, member) : nullptr;
    if (!pRow || message.nItemType <= 0)
        return FormatResourceMessage({JudgeQuoted(pPart->m_strLabel), message.strText}, IDS_CMDJUDGE_PART);
    return FormatResourceMessage(
        {Place(pRow), JudgeColumnOf(pRow->GetKind(), quint32(message.nItemType)), message.strText}, IDS_CMDJUDGE_LINE);
}

QStringList CCmdWriteJudge::Judge(const CCommonUtility& service, CMSF_Profile_ProfileData& project) const
{
    CTrialProject trial(project);
    for (const auto& [pSection, parts] : m_sections)
        trial.SetSectionParts(pSection, parts);
    ST_TRIAL_CHECK_RESULT result;
    QStringList lines;
    if (trial.Check(service, result) != TRIAL_JUDGED)
        return lines;
    for (const ST_TRIAL_FINDING& finding : std::as_const(result.findings)) {
        if (finding.message.IsError() && finding.pPart)
            lines << Line(finding.message, finding.pPart, finding.pElem);
    }
    return lines;
}

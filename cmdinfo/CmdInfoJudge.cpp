/*
 * Turns the errors of a trial check into lines that name the editor row behind them. Judge sets
 * the proposed sections into a trial project and runs the check; on an error, ListRows builds the
 * lookup tables and the findings become entries. Those on a part being written go through Written,
 * which finds the row by part and member label and its command-list cell with PlaceInList. Written
 * and its helpers read tables that are empty until ListRows has run.
 */
#include "cmdinfo/CmdInfoJudge.h"

#include "cmdinfo/CmdRow.h"
#include "cmdinfo/CnvMessage.h"
#include "core/TrialCheck.h"
#include "model/ProfileModel.h"
#include "platform/StringTable.h"

#include <span>

namespace {

// The fixed-write grid's value column, where a fixed value is typed.
constexpr unsigned kFixedValueHeader = 63441;

QString JudgeQuoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Lower case makes lookups ignore case: part "Cmd" with member "Start" gives "cmd/start". Only a
// null member leaves the slash out; an empty but non-null one gives "cmd/", a key of its own.
QString JudgeKey(const QString& part, const QString& member = QString())
{
    return member.isNull() ? part.toLower() : part.toLower() + u'/' + member.toLower();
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
    // The row kind is part of the match because one item sits under different headers:
    // ITEMTYPE_NAME is 63425 in a command row, 63431 in an argument row and 63426 in an entry row,
    // while 63426 serves ITEMTYPE_COMMENT in other kinds.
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
        // A null row is skipped but still counts, so the numbers keep matching the positions in
        // the list.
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
            // With i = 1 under a row whose place is P, the own text carries the number 2 and the
            // place becomes P, a comma and that text.
            const QString own = FormatResourceMessage({QString::number(i + 1), JudgeQuoted(pRow->GetText(nameField))}, id);
            place = above.isEmpty() ? own : above + QStringLiteral(", ") + own;
        }
        pPlaces->insert(pRow, place);
        // The direct row above is kept even when it is a data row without a place of its own; a
        // top-level row gets null, which is where PlaceInList stops climbing.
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
    : m_rows(rows), m_commandNodes(commands)
{
}

CCmdWriteJudge::~CCmdWriteJudge() = default;

void CCmdWriteJudge::ListRows() const
{
    if (m_bListed)
        return;
    m_bListed = true;
    const std::vector<std::unique_ptr<CCnvCommandCommon>>& commands = m_commandNodes;
    // Runs before the node walk, which reads m_parents. The const_cast serves only to reach the
    // rows; JudgeListPlaces takes them as const.
    JudgeListPlaces(const_cast<CDataCmdOperator&>(m_rows).GetRows(), nullptr, QString(), &m_places, &m_parents);
    // Each member OK writes, by the node that writes it: the first node of
    // a label stands (a later one of the label writes the same rows' data).
    std::vector<const CCnvBaseCmd*> pending;
    for (const auto& pCommand : commands) {
        m_commands.insert(JudgeKey(pCommand->GetContainerName(), pCommand->GetLabel()),
                          {pCommand->GetRow(), int(pCommand->GetMessages().size())});
        pending.push_back(pCommand.get());
    }
    // Nodes come off the back, so of two siblings the first is handled last, and its insert into
    // m_rowOf overwrites the entry of a later one with the same key. Walking from the front would
    // leave the last one standing.
    while (!pending.empty()) {
        const CCnvBaseCmd* pNode = pending.back();
        pending.pop_back();
        const CDataBaseCmd* pRow = pNode->GetRow();
        if (const auto* pMessage = dynamic_cast<const CCnvCmdMsgTypeOTHER*>(pNode); pMessage && pMessage->GetAddressRow())
            pRow = pMessage->GetAddressRow();
        if (const auto* pMessage = dynamic_cast<const CCnvCmdMsgTypeOTHER*>(pNode);
            pMessage && !pMessage->IsReadCommand() && !pMessage->HasArgumentValue() && pMessage->GetDetailRows()) {
            // A fixed write's message sends the detail rows' values: the
            // first row with a value stands for them.
            const CDataCmdArray* pDetails = pMessage->GetDetailRows();
            for (int i = 0; i < pDetails->GetSize(); ++i) {
                const CDataBaseCmd* pDetail = pDetails->GetAt(i);
                if (pDetail && !pDetail->IsEmpty()) {
                    m_valueRows.insert(JudgeKey(pNode->GetContainerName(), pNode->GetLabel()), pDetail);
                    break;
                }
            }
        }
        // A node without a row leaves no member entry, so an error on its member falls back to the
        // part.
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

// Falls back from the member to the part's own entry, so an error on a member that no row gave can
// still be led to a row; null means neither lookup found one.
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

void CCmdWriteJudge::PlaceInList(const CDataBaseCmd* pRow, quint32 dwItemType, ST_CMD_JUDGED& judged) const
{
    const CDataBaseCmd* pCommand = pRow;
    // Climbs to the row without a parent. From an address row this passes through the data row to
    // the command; as the command differs from the starting row, the arguments column is chosen.
    while (pCommand && m_parents.value(pCommand))
        pCommand = m_parents.value(pCommand);
    judged.pCommandRow = pCommand;
    if (!pCommand)
        return;
    if (pCommand != pRow)
        judged.nListColumn = CMDLIST_COL_ARGUMENTS;
    else if (dwItemType == ITEMTYPE_NAME)
        judged.nListColumn = CMDLIST_COL_NAME;
    else if (dwItemType == ITEMTYPE_COMMENT)
        judged.nListColumn = CMDLIST_COL_COMMENT;
    else
        judged.nListColumn = CMDLIST_COL_KIND;
}

// pPart must not be null, as every path reads its label; pElem may be null, and the error then
// goes to the part line.
ST_CMD_JUDGED CCmdWriteJudge::Written(const _ST_KVD_CHECK_MESSAGE& message, const CMSF_Profile_PartInfo* pPart,
                                      const CMSF_Profile_ElemInfo* pElem) const
{
    ST_CMD_JUDGED judged;
    const QString member = pElem ? pElem->m_strLabel : QString();
    // A command whose address rows chain more messages than the check
    // takes: named at the first address row past the limit.
    if (pElem && message.nItemType == ITEMTYPE_RELATED_MESSAGE) {
        const auto command = m_commands.constFind(JudgeKey(pPart->m_strLabel, member));
        if (command != m_commands.cend() && command->second > CMDINFO_SEQUENCE_LIMIT) {
            const CDataBaseCmd* pCommand = command->first;
            // The address rows hang two levels down: the command's first sub-row array holds the
            // data row, whose second array holds them. Each step may be missing, so each is
            // tested.
            const CDataBaseCmd* pData = pCommand && pCommand->GetSubRows(0) && pCommand->GetSubRows(0)->GetSize() > 0
                                            ? pCommand->GetSubRows(0)->GetAt(0)
                                            : nullptr;
            const CDataCmdArray* pAddresses = pData ? pData->GetSubRows(1) : nullptr;
            // Indexes start at 0: with a limit of L, rows 0 to L - 1 fit and GetAt(L) is the first
            // one past it. When the list is not that long, although the message count is over the
            // limit, the command row is named.
            const CDataBaseCmd* pPast = pAddresses && pAddresses->GetSize() > CMDINFO_SEQUENCE_LIMIT
                                            ? pAddresses->GetAt(CMDINFO_SEQUENCE_LIMIT)
                                            : pCommand;
            judged.strLine = FormatResourceMessage({Place(pPast), QString::number(command->second),
                                                    QString::number(CMDINFO_SEQUENCE_LIMIT), message.strText},
                                                   IDS_CMDJUDGE_SEQUENCE);
            PlaceInList(pPast, quint32(message.nItemType), judged);
            return judged;
        }
    }
    // What the check says of a whole part falls on every row OK writes
    // into it: the part is named.
    const bool bWholePart = message.nItemType <= 0;
    const CDataBaseCmd* pRow = pElem && !bWholePart ? RowOf(pPart->m_strLabel, member) : nullptr;
    // This entry keeps pCommandRow null and nListColumn at -1, so it points at no cell of the
    // command list.
    if (!pRow) {
        judged.strLine = FormatResourceMessage({JudgeQuoted(pPart->m_strLabel), message.strText}, IDS_CMDJUDGE_PART);
        return judged;
    }
    const auto value = m_valueRows.constFind(JudgeKey(pPart->m_strLabel, member));
    // Only the request data moves to the detail row; an error on another item of the same message
    // stays with the row found above.
    if (value != m_valueRows.cend() && quint32(message.nItemType) == ITEMTYPE_REQUEST_DATA) {
        // The fixed value a message sends is the detail row's, not the
        // address row's.
        judged.strLine = FormatResourceMessage({Place(*value), LoadResourceString(kFixedValueHeader), message.strText},
                                               IDS_CMDJUDGE_LINE);
        PlaceInList(*value, quint32(message.nItemType), judged);
        return judged;
    }
    judged.strLine = FormatResourceMessage(
        {Place(pRow), JudgeColumnOf(pRow->GetKind(), quint32(message.nItemType)), message.strText}, IDS_CMDJUDGE_LINE);
    PlaceInList(pRow, quint32(message.nItemType), judged);
    return judged;
}

QList<ST_CMD_JUDGED> CCmdWriteJudge::Judge(const CCommonUtility& service, CMSF_Profile_ProfileData& project,
                                           const CSectionParts& sections) const
{
    CTrialProject trial(project);
    for (const auto& [pSection, parts] : sections)
        trial.SetSectionParts(pSection, parts);
    ST_TRIAL_CHECK_RESULT result;
    QList<ST_CMD_JUDGED> judged;
    // A check that could not run and one that found no error both return the empty list, so a
    // caller cannot tell them apart.
    if (trial.Check(service, result) != TRIAL_JUDGED || !result.HasError())
        return judged;
    ListRows();
    QSet<QString> seen;
    for (const ST_TRIAL_FINDING& finding : std::as_const(result.findings)) {
        ST_CMD_JUDGED one;
        // A would-be finding without a part cannot be led to a row, so it takes the section line
        // below.
        if (finding.bWouldBe && finding.pPart) {
            one = Written(finding.message, finding.pPart, finding.pElem);
        } else {
            const bool bMember = finding.pElem && finding.message.nItemType > 0;
            if (finding.pPart)
                one.strLine = FormatResourceMessage(
                    {JudgeQuoted(finding.pPart->m_strLabel),
                     bMember ? JudgeQuoted(finding.pElem->m_strLabel) : QStringLiteral("-"), finding.message.strText},
                    IDS_CMDJUDGE_KEPT);
            else
                one.strLine = FormatResourceMessage({JudgeQuoted(finding.message.strSection), finding.message.strText},
                                                    IDS_CMDJUDGE_SECTION);
            // The finished line becomes the first argument of the new one, so this has to come
            // after the branches above have built it.
            if (!finding.strNamesGone.isEmpty())
                one.strLine = FormatResourceMessage({one.strLine, JudgeQuoted(finding.strNamesGone)},
                                                    IDS_CMDJUDGE_NAMES_GONE);
        }
        // The check says some things once per file or per rule that reads
        // them: a line is shown once.
        if (seen.contains(one.strLine))
            continue;
        // The whole line is the key, place included: the same words at two rows with different
        // places give two entries, while for equal lines the first finding's row is kept.
        seen.insert(one.strLine);
        judged.append(one);
    }
    return judged;
}

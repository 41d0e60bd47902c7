/*
 * Turns the editor rows of one command into a block element, its numbered arguments and the
 * command-information element that refers to the block, and writes them into the profile.
 * BuildFromRows must run before Write: it computes the texts with the Make methods and holds them,
 * and Write uses only what is held. Both pass from the command-information node to its block and
 * on to the arguments. Each stops at the first status that is not CNVSTATUS_OK. Group number, part
 * names and element names come from the parents.
 */
#include "cmdinfo/CnvBlock.h"

#include "cmdinfo/CmdInfoController.h"
#include "cmdinfo/CmdRow.h"

// A null element, a missing item and an item without data all give an empty text, so callers
// cannot tell them apart.
QString CnvFirstValue(const CMSF_Profile_ElemInfo* pElement, quint32 dwItemType)
{
    const CMSF_Profile_ItemInfo* pItem = pElement ? pElement->FindItem(dwItemType, 0) : nullptr;
    return pItem && pItem->GetDataCount() > 0 ? pItem->GetDataAt(0).strText : QString();
}

// ---------------------------------------------------------------- block element

CCnvCmdBlockPart::CCnvCmdBlockPart(CCnvBaseCmd* pParent, quint32 dwDeviceModelKind)
    : CCnvBaseCmd(pParent), m_dwDeviceModelKind(dwDeviceModelKind)
{
}

CCnvCmdBlockPart::~CCnvCmdBlockPart() = default;

QString CCnvCmdBlockPart::MakeLabel() const { return GetBlockElementName(); }

// Empty without arguments, which makes Write skip the argument part and leaves the item out of the
// element.
QString CCnvCmdBlockPart::MakeArgument() const
{
    return m_arrArguments.empty() ? QString() : GetArgumentPartName();
}

QString CCnvCmdBlockPart::GetArgument() const { return m_stArgument.strValue; }
QString CCnvCmdBlockPart::GetComment() const { return m_stComment.strValue; }
QString CCnvCmdBlockPart::GetContainerName() const { return GetBlockPartName(); }

// The number has at least three digits: group 7 gives "CInfo_Arg_Gr007".
QString CCnvCmdBlockPart::GetArgumentPartName() const
{
    return QStringLiteral("CInfo_Arg_Gr") + CnvNumber(GetGroupNumber());
}

int CCnvCmdBlockPart::BuildFromRows()
{
    // A fixed-write command's detail rows are values, written into its
    // request; only read and write commands get arguments.
    if (m_pRow && HasArgumentValue() == 1) {
        if (const int status = BuildArguments(m_pRow->GetSubRows(0)); status != CNVSTATUS_OK)
            return status;
    }
    // Must follow BuildArguments, since MakeArgument looks at whether any argument was built.
    // Without a row these texts are still made.
    m_stLabel.strValue = MakeLabel();
    m_stName.strValue = MakeName();
    m_stArgument.strValue = MakeArgument();
    m_stComment.strValue = MakeComment();
    return CNVSTATUS_OK;
}

// Builds one node per filled detail row. Null and empty rows are passed over without using up a
// number: a filled, an empty and a filled row give arguments 1 and 2.
int CCnvCmdBlockPart::BuildArguments(const CDataCmdArray* pDetails)
{
    if (!pDetails)
        return CNVSTATUS_NO_SUBROWS;
    quint16 wNumber = 1;
    for (int i = 0; i < pDetails->GetSize(); ++i) {
        CDataBaseCmd* pRow = pDetails->GetAt(i);
        if (!pRow || pRow->IsEmpty())
            continue;
        auto pArgument = std::make_unique<CCnvCmdBlockArg>(this, wNumber, m_dwDeviceModelKind);
        pArgument->SetRow(pRow);
        if (const int status = pArgument->BuildFromRows(); status != CNVSTATUS_OK)
            return status;
        m_arrArguments.push_back(std::move(pArgument));
        ++wNumber;
    }
    return CNVSTATUS_OK;
}

int CCnvCmdBlockPart::Write(CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return CNVSTATUS_NO_TARGET;
    // The argument part stands before the block element that names it.
    if (!GetArgument().isEmpty()) {
        // Fetched once for all arguments, as GetFreshPart delivers a part cleared of earlier data
        // and the arguments are to stand in it together.
        CMSF_Profile_PartInfo* pArguments = GetFreshPart(PARTTYPE_COMMAND_ARGUMENT, GetArgument());
        for (const auto& pArgument : m_arrArguments) {
            if (const int status = pArgument->Write(pArguments); status != CNVSTATUS_OK)
                return status;
        }
    }
    return WriteElement(pPart, GetWriteItems());
}

// Arguments come before the node's own element in CollectWrites, the same order in which Write
// proceeds.
void CCnvCmdBlockPart::GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const
{
    for (const auto& pArgument : m_arrArguments)
        pChildren->push_back(pArgument.get());
}

CCnvItemList CCnvCmdBlockPart::GetWriteItems() const
{
    return {
        {ITEMTYPE_NAME, GetName(), CNV_DATAKIND_TEXT},
        {m_stArgument.dwItemType, GetArgument(), CNV_DATAKIND_PLAIN},
        {m_stComment.dwItemType, GetComment(), CNV_DATAKIND_TEXT},
    };
}

void CCnvCmdBlockPart::CollectElementNames(const QString& partLabel, QStringList* pLabels) const
{
    if (partLabel == GetContainerName())
        pLabels->append(MakeLabel());
}

// ---------------------------------------------------------------- command-information element

CCnvCmdCInfoPart::CCnvCmdCInfoPart(CCnvBaseCmd* pParent, quint32 dwDeviceModelKind)
    : CCnvBaseCmd(pParent), m_block(this, dwDeviceModelKind)
{
}

CCnvCmdCInfoPart::~CCnvCmdCInfoPart() = default;

QString CCnvCmdCInfoPart::MakeLabel() const
{
    return QStringLiteral("CInfo_C_Gr") + CnvNumber(GetGroupNumber());
}

// Asks the parent's parent, passing over the direct parent's own name. Without one the name stays
// empty and no name item is written.
QString CCnvCmdCInfoPart::MakeName() const
{
    // The command's name, also when the node hangs below a message.
    const CCnvBaseCmd* pCommand = m_pParent ? m_pParent->GetParent() : nullptr;
    return pCommand ? pCommand->MakeName() : QString();
}

QString CCnvCmdCInfoPart::MakeRef() const { return GetBlockElementRef(); }
QString CCnvCmdCInfoPart::GetRef() const { return m_stRef.strValue; }
QString CCnvCmdCInfoPart::GetComment() const { return m_stComment.strValue; }
QString CCnvCmdCInfoPart::GetContainerName() const { return GetCommIfPartName(); }

int CCnvCmdCInfoPart::MakeRows(CDataCmdArray* pRows)
{
    return m_block.MakeRows(pRows);
}

// The block shares this node's row and is built only when there is one; the node's own texts are
// made in either case.
int CCnvCmdCInfoPart::BuildFromRows()
{
    if (m_pRow) {
        m_block.SetRow(m_pRow);
        if (const int status = m_block.BuildFromRows(); status != CNVSTATUS_OK)
            return status;
    }
    m_stLabel.strValue = MakeLabel();
    m_stName.strValue = MakeName();
    m_stRef.strValue = MakeRef();
    m_stComment.strValue = MakeComment();
    return CNVSTATUS_OK;
}

int CCnvCmdCInfoPart::Write(CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return CNVSTATUS_NO_TARGET;
    // A command's later messages find the elements its first one wrote. An
    // equal element that this write did not make is a leftover: taken as
    // written, it would keep the leftover's block member and arguments in
    // place of the rows' without a word, so it is replaced like any other.
    if (HasWrittenCommandInfo() && IsAlreadyWritten(pPart))
        return CNVSTATUS_OK;
    // The block goes first, so the element that refers to it is written only once its target
    // stands.
    if (const int status = m_block.Write(GetBlockCommandPart()); status != CNVSTATUS_OK)
        return status;
    const int status = WriteElement(pPart, GetWriteItems());
    // Noted only after success; otherwise a later message could take a failed write for a finished
    // one.
    if (status == CNVSTATUS_OK)
        NoteCommandInfoWritten();
    return status;
}

void CCnvCmdCInfoPart::GetChildren(std::vector<const CCnvBaseCmd*>* pChildren) const
{
    pChildren->push_back(&m_block);
}

CCnvItemList CCnvCmdCInfoPart::GetWriteItems() const
{
    return {
        {ITEMTYPE_NAME, GetName(), CNV_DATAKIND_TEXT},
        {m_stRef.dwItemType, GetRef(), CNV_DATAKIND_PLAIN},
        {m_stComment.dwItemType, GetComment(), CNV_DATAKIND_TEXT},
    };
}

// Works with MakeLabel rather than the held label, so the answer does not depend on BuildFromRows
// having run.
void CCnvCmdCInfoPart::CollectElementNames(const QString& partLabel, QStringList* pLabels) const
{
    m_block.CollectElementNames(partLabel, pLabels);
    if (partLabel == GetContainerName())
        pLabels->append(MakeLabel());
}

// Compares the held texts with the element in the part. An empty text is never written and a
// missing item reads as empty, so the two count as equal.
int CCnvCmdCInfoPart::IsAlreadyWritten(CMSF_Profile_PartInfo* pPart) const
{
    const CMSF_Profile_ElemInfo* pElement = FindMember(pPart, GetLabel());
    return pElement && CnvFirstValue(pElement, ITEMTYPE_NAME) == GetName()
        && CnvFirstValue(pElement, ITEMTYPE_REF) == GetRef()
        && CnvFirstValue(pElement, ITEMTYPE_COMMENT) == GetComment();
}

// Resolves the held reference, null if it does not fit. "S.P.E" looks for element E in part P,
// provided P is this command's block part in any letter case. A further dot makes four pieces and
// is refused.
CMSF_Profile_ElemInfo* CCnvCmdCInfoPart::FindBlockElement() const
{
    // "<section>.<part>.<element>": the section label is not looked at.
    const QStringList pieces = m_stRef.strValue.split(u'.');
    if (pieces.size() != 3 || pieces[1].compare(GetBlockPartName(), Qt::CaseInsensitive) != 0)
        return nullptr;
    CMSF_Profile_PartInfo* pPart = FindKeptPart(GetBlockSection(), pieces[1], PARTTYPE_BLOCK_COMMAND);
    return FindMember(pPart, pieces[2]);
}

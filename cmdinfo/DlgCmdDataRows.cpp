/*
 * Keeps two sets of rows in step: the holder, whose first data row belongs to the command, and a
 * private copy of its detail rows that the grid edits. SetRows makes the copy, or has
 * CreateDefaultRows build both sides, and RunCheck writes the grid's details back before the
 * check. The command kind is read while rows are set up, so SetCommandKind has to come before
 * SetRows.
 */
#include "cmdinfo/DlgCmdDataRows.h"

#include "cmdinfo/CmdRow.h"

#include <utility>

CDlgCmdDataRows::CDlgCmdDataRows(int templateId, int fixedRows, int defaultRows, int columns, unsigned captionId,
                                 QString addressCount)
    : CDlgBaseCmd(templateId, fixedRows, defaultRows, columns, captionId),
      m_nNewDetails(defaultRows), m_strNewAddressCount(std::move(addressCount))
{
}

CDataBaseCmd* CDlgCmdDataRows::FirstDataRow() const
{
    return m_pHolder ? m_pHolder->GetRows().GetAt(0) : nullptr;
}

void CDlgCmdDataRows::InitNewDetail(CDataCmdDetail* pDetail) const
{
    pDetail->SetDialogVariant(m_nCmdKind);
}

void CDlgCmdDataRows::SetRows(CDataCmdOperator* pHolder)
{
    m_pHolder = pHolder;
    CDataBaseCmd* pData = FirstDataRow();
    if (!pData) {
        CreateDefaultRows();
    } else {
        auto pCopy = std::make_unique<CDataCmdOperator>();
        if (const CDataCmdArray* pDetails = pData->GetSubRows(0))
            pCopy->GetRows().CopyFrom(*pDetails);
        // The base is pointed at the new copy before the old one is released by the assignment
        // below; the other order would leave it holding a dead pointer for a moment.
        CDlgBaseCmd::SetRows(pCopy.get());
        m_pGridRows = std::move(pCopy);
    }
    for (int i = 0; i < RowArray()->GetSize(); ++i)
        if (auto* pDetail = dynamic_cast<CDataCmdDetail*>(RowArray()->GetAt(i)))
            pDetail->SetDialogVariant(m_nCmdKind);
}

int CDlgCmdDataRows::RunCheck(QString* pMessage)
{
    if (CDataBaseCmd* pData = FirstDataRow())
        pData->SetSubRows(RowArray(), 0);
    if (!m_pHolder)
        return CDlgBaseCmd::RunCheck(pMessage);
    // The base checks whatever rows it currently holds, so the holder takes the place of the grid
    // copy for the check.
    CDataCmdOperator* pGridRows = GetRows();
    CDlgBaseCmd::SetRows(m_pHolder);
    const int result = CDlgBaseCmd::RunCheck(pMessage);
    // Accepted, the dialog's rows are the data row the caller takes over;
    // the grid copy stays until the dialog goes, as snapshots are bound to it.
    if (result == 0)
        CDlgBaseCmd::SetRows(pGridRows);
    return result;
}

void CDlgCmdDataRows::CreateDefaultRows()
{
    if (!m_pHolder) {
        m_pOwnHolder = std::make_unique<CDataCmdOperator>();
        m_pHolder = m_pOwnHolder.get();
    }
    if (m_pHolder->GetRows().GetSize() == 0) {
        auto* pData = new CDataCmdData;
        pData->SetCmdKind(m_nCmdKind);
        // Through the row's own rule, so the command gets its address rows.
        pData->SetText(2, m_strNewAddressCount);
        m_pHolder->GetRows().Add(pData);
    }
    // One prototype is set up and cloned, so an override of InitNewDetail runs once however many
    // rows are made; a count of 2 gives two equal details, in the data row and again in the grid
    // copy.
    CDataCmdDetail prototype;
    InitNewDetail(&prototype);
    CDataCmdArray details;
    details.SetKind(CMDROW_DETAIL);
    for (int i = 0; i < m_nNewDetails; ++i)
        details.Add(prototype.Clone());
    FirstDataRow()->SetSubRows(&details, 0);
    auto pCopy = std::make_unique<CDataCmdOperator>();
    pCopy->GetRows().CopyFrom(details);
    CDlgBaseCmd::SetRows(pCopy.get());
    m_pGridRows = std::move(pCopy);
}

#include "editor/TalliskerDoc.h"

#include "editor/WorkView.h"
#include "model/ProfileModel.h"

void CTalliskerDoc::AttachPart(CMSF_Profile_PartInfo* pPart, CWorkDocManager* pManager)
{
    m_pManager = pManager;
    m_pPart = pPart;
    SetTitle(pPart ? pPart->m_strLabel : QString());
    if (!m_pView)
        return;
    m_pView->SetPart(pManager, m_nDocId, pPart);
    m_pView->SetupGrid();
    m_pView->FillGrid();
}

void CTalliskerDoc::SetTitle(const QString& title)
{
    m_strTitle = title;
    // The document tab shows the window's title.
    if (m_pFrame)
        m_pFrame->setWindowTitle(title);
}

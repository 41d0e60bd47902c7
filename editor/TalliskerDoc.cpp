#include "editor/TalliskerDoc.h"

#include "editor/WorkView.h"
#include "model/ProfileModel.h"
#include "platform/DisplayText.h"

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
    // The document tab, the Window menu and a maximized view's frame title
    // all show the window's title, so a label of megabytes is cut here once.
    m_strTitle = BoundedDisplayText(title);
    if (m_pFrame)
        m_pFrame->setWindowTitle(m_strTitle);
}

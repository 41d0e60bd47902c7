/*
 * Opens, finds, retitles and closes the work views, each a document with its own window in the MDI
 * area. The manager looks documents up by the labels their parts have at that moment, and leaves
 * opening and closing to the template. Closing ends an open cell edit, drops the document from the
 * list, takes the window out of the area and deletes it later from the event loop.
 */
#include "editor/WorkDocManager.h"

#include "editor/WorkView.h"
#include "model/ProfileModel.h"

#include <QMdiArea>

// ---- template ----------------------------------------------------------------

CWorkDocTemplate::CWorkDocTemplate(QMdiArea* pArea)
    : m_pArea(pArea)
{
}

CWorkDocTemplate::~CWorkDocTemplate()
{
    // Windows still waiting for the event loop go with the template, so
    // none outlives the views' manager.
    CloseAllDocuments(1);
    // Windows the event loop has already deleted read as null here, and deleting null does
    // nothing.
    for (const QPointer<CChildFrame>& pFrame : std::as_const(m_arrClosing))
        delete pFrame.data();
}

CTalliskerDoc* CWorkDocTemplate::OpenDocumentFile()
{
    if (!m_pArea)
        return nullptr;
    auto* pFrame = new CChildFrame(*this);
    auto* pView = new CWorkView;
    pFrame->setWidget(pView);
    CTalliskerDoc* pDocument = pFrame->GetDocument();
    // View and frame are linked before OnNewDocument runs and before the document can be found in
    // the list.
    pDocument->m_pView = pView;
    pDocument->m_pFrame = pFrame;
    if (!pDocument->OnNewDocument()) {
        delete pFrame;
        return nullptr;
    }
    // Listed before the window is shown, so a lookup during activation finds it. Its part is still
    // null then, as AttachPart comes later, and FindDocument skips it.
    m_arrDocuments.append(pDocument);
    m_pArea->addSubWindow(pFrame);
    pFrame->show();
    m_pArea->setActiveSubWindow(pFrame);
    return pDocument;
}

void CWorkDocTemplate::CloseAllDocuments(int /*bEndSession*/)
{
    // Works on a copy, because CloseDocument removes entries from the member list while the loop
    // runs.
    const QList<CTalliskerDoc*> documents = m_arrDocuments;
    for (CTalliskerDoc* pDocument : documents)
        CloseDocument(pDocument);
}

// The window may be in the middle of one of its own event handlers (a
// command run from its grid), so it is only taken out of the area here.
void CWorkDocTemplate::CloseDocument(CTalliskerDoc* pDocument)
{
    // The list is searched by pointer value, so a document closed earlier is turned away without
    // being read.
    if (!pDocument || !m_arrDocuments.contains(pDocument))
        return;
    // Taken while the view can still be found and refilled by the command.
    TakeOpenCell(pDocument);
    // Committing the cell can run a command that closes this very document, so its presence is
    // checked again.
    if (!m_arrDocuments.contains(pDocument))
        return;
    // Out of the list before the window is touched, so a nested close of the same document returns
    // at once.
    RemoveDocument(pDocument);
    auto* pFrame = static_cast<CChildFrame*>(pDocument->m_pFrame);
    if (!pFrame)
        return;
    // Whatever the edit left open now must not turn into a command when
    // hiding ends it.
    if (CWorkView* pView = pDocument->GetFirstView())
        pView->m_grid.blockSignals(true);
    // Qt shows the window that comes to the front next in its normal size
    // when another leaves the area: a tabbed area keeps its windows filling it.
    const QMdiSubWindow* pFront = m_pArea ? m_pArea->activeSubWindow() : nullptr;
    // Read before hiding, which may already bring another window to the front.
    const bool bFilling = pFront && pFront->isMaximized();
    pFrame->hide();
    if (m_pArea) {
        m_pArea->removeSubWindow(pFrame);
        if (bFilling)
            KeepFrontWindowFilling();
    }
    // Drops the entries of windows deleted since, then records this one: removed from the area it
    // has no parent, and the destructor must still be able to delete it.
    m_arrClosing.removeAll(nullptr);
    m_arrClosing.append(pFrame);
    pFrame->deleteLater();
}

namespace {

// The parent pointers alone do not prove membership, so each parent must also list its child. This
// holds only for a part whose section is still in a profile.
bool IsInProfile(const CMSF_Profile_PartInfo* pPart)
{
    const CMSF_Profile_SectionInfo* pSection = pPart ? pPart->m_pParentSection : nullptr;
    if (!pSection || !pSection->m_arrParts.contains(pPart))
        return false;
    const CMSF_Profile_ProfileData* pProfile = pSection->m_pParentProfile;
    return pProfile && pProfile->m_arrSections.contains(pSection);
}

}  // namespace

void CWorkDocTemplate::TakeOpenCell(CTalliskerDoc* pDocument)
{
    CWorkView* pView = pDocument ? pDocument->GetFirstView() : nullptr;
    if (!pView || !pView->m_grid.IsEditing())
        return;
    // A part that has left the profile must not receive the typed text, so its edit is dropped
    // instead of committed.
    if (IsInProfile(pDocument->m_pPart))
        pView->m_grid.CommitEdit();
    else
        pView->m_grid.CancelEdit();
}

void CWorkDocTemplate::KeepFrontWindowFilling()
{
    // The closing window has already been removed. In this order the last entry is the most
    // recently activated one, which is the fallback when none is active.
    const QList<QMdiSubWindow*> windows = m_pArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (windows.isEmpty())
        return;
    QMdiSubWindow* pFront = m_pArea->activeSubWindow();
    if (!pFront) {
        pFront = windows.last();
        m_pArea->setActiveSubWindow(pFront);
    }
    if (!pFront->isMaximized())
        pFront->showMaximized();
}

void CWorkDocTemplate::RemoveDocument(CTalliskerDoc* pDocument)
{
    m_arrDocuments.removeAll(pDocument);
}

// ---- manager -----------------------------------------------------------------

CWorkDocManager::CWorkDocManager(IEditorFrame* pOwner, QMdiArea* pArea)
    : m_pTemplate(std::make_unique<CWorkDocTemplate>(pArea))
    , m_pOwner(pOwner)
{
}

CWorkDocManager::~CWorkDocManager() = default;

// Labels are read from the model at each call, so a renamed part is found under its new name only.
// A part without a section matches an empty section label, and the first match wins.
CTalliskerDoc* CWorkDocManager::FindDocument(const QString& sectionLabel, const QString& partLabel) const
{
    for (CTalliskerDoc* pDocument : m_pTemplate->GetDocuments()) {
        const CMSF_Profile_PartInfo* pPart = pDocument->m_pPart;
        if (!pPart)
            continue;
        const QString section = pPart->m_pParentSection ? pPart->m_pParentSection->m_strLabel : QString();
        if (section == sectionLabel && pPart->m_strLabel == partLabel)
            return pDocument;
    }
    return nullptr;
}

// More than a lookup: a view that is found is also shown and brought to the front.
CWorkView* CWorkDocManager::FindDocumentView(const QString& sectionLabel, const QString& partLabel)
{
    CTalliskerDoc* pDocument = FindDocument(sectionLabel, partLabel);
    if (!pDocument)
        return nullptr;
    QMdiArea* pArea = m_pTemplate->GetMdiArea();
    if (QMdiSubWindow* pFrame = pDocument->GetFrame(); pArea && pFrame) {
        pFrame->show();
        pArea->setActiveSubWindow(pFrame);
    }
    return pDocument->GetFirstView();
}

void CWorkDocManager::OpenPartView(CMSF_Profile_PartInfo* pPart)
{
    CTalliskerDoc* pDocument = m_pTemplate->OpenDocumentFile();
    if (!pDocument)
        return;
    // Set before AttachPart, which passes the number on to the view.
    pDocument->m_nDocId = m_nNextDocId++;
    pDocument->AttachPart(pPart, this);
}

void CWorkDocManager::ActivateDocumentView(CMSF_Profile_PartInfo* pPart, int bRefill)
{
    if (!pPart)
        return;
    const QString sectionLabel = pPart->m_pParentSection ? pPart->m_pParentSection->m_strLabel : QString();
    if (CWorkView* pView = FindDocumentView(sectionLabel, pPart->m_strLabel)) {
        // Only an existing view needs the refill; a new one is filled by AttachPart.
        if (bRefill)
            pView->FillGrid();
        return;
    }
    OpenPartView(pPart);
}

// Does nothing for a part without an open view. Otherwise a new window replaces the old one, so
// the grid is set up again for the part's present columns.
void CWorkDocManager::ReopenPartView(CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return;
    const QString sectionLabel = pPart->m_pParentSection ? pPart->m_pParentSection->m_strLabel : QString();
    if (!FindDocumentView(sectionLabel, pPart->m_strLabel))
        return;
    CloseDocumentView(pPart);
    OpenPartView(pPart);
}

// Call it after the rename with the new labels, since the document is found through what its part
// is called now.
void CWorkDocManager::RetitlePartView(const QString& sectionLabel, const QString& partLabel)
{
    if (CTalliskerDoc* pDocument = FindDocument(sectionLabel, partLabel))
        pDocument->SetTitle(partLabel);
}

void CWorkDocManager::CloseDocumentView(CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return;
    const QString sectionLabel = pPart->m_pParentSection ? pPart->m_pParentSection->m_strLabel : QString();
    // CloseDocument ignores the null that comes back when no view is open.
    m_pTemplate->CloseDocument(FindDocument(sectionLabel, pPart->m_strLabel));
}

CMSF_Profile_PartInfo* CWorkDocManager::GetPartOfFrame(const QWidget* pWindow) const
{
    if (!pWindow)
        return nullptr;
    for (const CTalliskerDoc* pDocument : m_pTemplate->GetDocuments()) {
        const CWorkView* pView = pDocument->GetFirstView();
        // Matches only the window that directly holds the view; setWidget made the frame the
        // view's parent.
        if (pView && pView->parentWidget() == pWindow)
            return pDocument->m_pPart;
    }
    return nullptr;
}

void CWorkDocManager::CloseSectionViews(CMSF_Profile_SectionInfo* pSection)
{
    if (!pSection)
        return;
    // The parts are collected first, since closing a view may commit a cell and run a command in
    // the middle of the loop.
    CMSF_Profile_PartArray parts;
    pSection->GetParts(parts);
    for (CMSF_Profile_PartInfo* pPart : parts)
        CloseDocumentView(pPart);
}

CWorkView* CWorkDocManager::GetActiveView() const
{
    const QMdiArea* pArea = m_pTemplate->GetMdiArea();
    // The current window, unlike the active one, stays set while the main window is inactive, for
    // example behind a dialog.
    const QMdiSubWindow* pCurrent = pArea ? pArea->currentSubWindow() : nullptr;
    for (const CTalliskerDoc* pDocument : m_pTemplate->GetDocuments()) {
        if (pCurrent && pDocument->GetFrame() == pCurrent)
            return pDocument->GetFirstView();
    }
    return nullptr;
}

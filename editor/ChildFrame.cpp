#include "editor/ChildFrame.h"

#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"

#include <QCloseEvent>

CChildFrame::CChildFrame(CWorkDocTemplate& docTemplate)
    : m_pTemplate(&docTemplate)
    , m_pDocument(std::make_unique<CTalliskerDoc>())
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CChildFrame::~CChildFrame()
{
    if (m_pTemplate)
        m_pTemplate->RemoveDocument(m_pDocument.get());
}

// A window the user closes is gone for the manager at once, although Qt
// deletes it only later. A cell being edited keeps what the user typed: it
// is committed while the view can still be found and refilled, also when
// the window is closed from another one in front (Window > Windows), where
// the cell never loses the focus.
void CChildFrame::closeEvent(QCloseEvent* pEvent)
{
    if (m_pTemplate)
        m_pTemplate->TakeOpenCell(m_pDocument.get());
    QMdiSubWindow::closeEvent(pEvent);
    if (pEvent->isAccepted() && m_pTemplate)
        m_pTemplate->RemoveDocument(m_pDocument.get());
}

#include "shell/ProfileProgressDlg.h"

#include "core/CheckSequence.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "plugin_api/ProgressEvent.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Caption of the dialog.
constexpr unsigned IDS_CHECK_PROGRESS = 63475;

}  // namespace

CProfileProgressDlg::CProfileProgressDlg(const CCommonUtility& service, CMSF_Profile_ProfileData* pCurrent,
                                         CMSF_Profile_ProfileData* pCheckTarget, CCheckMessageArray& messages,
                                         QWidget* pParent)
    : QDialog(pParent),
      m_service(service),
      m_pCurrent(pCurrent),
      m_pCheckTarget(pCheckTarget),
      m_messages(messages)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(LoadResourceString(IDS_CHECK_PROGRESS));
    m_wndProgress = new QProgressBar(this);
    m_wndProgress->setObjectName(QStringLiteral("1060"));
    m_wndProgress->setRange(0, 100);
    m_wndProgress->setValue(0);
    m_wndProgress->setTextVisible(false);
    m_wndProgress->setMinimumWidth(360);
    // The template's second bar has no role in the check.
    m_wndProgress2 = new QProgressBar(this);
    m_wndProgress2->hide();
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_wndProgress);
}

CProfileProgressDlg::~CProfileProgressDlg()
{
    // The worker may still be in its pause after the end was posted.
    if (m_pThread)
        m_pThread->wait();
}

int CProfileProgressDlg::DoModal()
{
    OnInitDialog();
    exec();
    if (m_pThread)
        m_pThread->wait();
    return IDOK;
}

void CProfileProgressDlg::OnInitDialog()
{
    m_hWnd = this;
    focusNextChild();
    m_pThread.reset(QThread::create([this] { CheckThreadProc(this); }));
    m_pThread->start(QThread::NormalPriority);
}

int CProfileProgressDlg::CheckThreadProc(CProfileProgressDlg* pDialog)
{
    if (!pDialog)
        return 0;
    QObject* pWindow = pDialog->m_hWnd;
    CProfileProgressEvent::Post(pWindow, WM_PROFILE_PROGRESS_SHOW, 0);
    CProfileProgressEvent::Post(pWindow, WM_PROFILE_PROGRESS_RANGE, kProgressRange);
    try {
        RunCheckSequence(pDialog->m_service, pDialog->m_pCurrent, pDialog->m_pCheckTarget, pWindow,
                         pDialog->m_messages);
    } catch (...) {
        // The plug-ins handle their own; what is left must not end the
        // program while the dialog waits for the end.
    }
    CProfileProgressEvent::Post(pWindow, WM_PROFILE_PROGRESS_POS, kProgressRange);
    QThread::msleep(kEndDelayMs);
    CProfileProgressEvent::Post(pWindow, WM_PROFILE_PROGRESS_END, 0);
    return 0;
}

bool CProfileProgressDlg::event(QEvent* pEvent)
{
    if (CProfileProgressEvent::IsProgressEvent(pEvent, WM_PROFILE_PROGRESS_RANGE)) {
        m_wndProgress->setRange(0, static_cast<CProfileProgressEvent*>(pEvent)->m_nWParam & 0xFFFF);
        return true;
    }
    if (CProfileProgressEvent::IsProgressEvent(pEvent, WM_PROFILE_PROGRESS_POS)) {
        m_wndProgress->setValue(static_cast<qint16>(static_cast<CProfileProgressEvent*>(pEvent)->m_nWParam));
        update();
        return true;
    }
    if (CProfileProgressEvent::IsProgressEvent(pEvent, WM_PROFILE_PROGRESS_END)) {
        m_bEnded = true;
        done(IDOK);
        return true;
    }
    if (CProfileProgressEvent::IsProgressEvent(pEvent, WM_PROFILE_PROGRESS_SHOW)) {
        show();
        return true;
    }
    return QDialog::event(pEvent);
}

// Only the worker's end closes the dialog.
void CProfileProgressDlg::reject()
{
}

void CProfileProgressDlg::keyPressEvent(QKeyEvent* pEvent)
{
    pEvent->accept();
}

void CProfileProgressDlg::closeEvent(QCloseEvent* pEvent)
{
    if (!m_bEnded)
        pEvent->ignore();
}

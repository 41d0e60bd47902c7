#include "shell/ProfileProgressDlg.h"

#include "core/CheckSequence.h"
#include "core/ProfileFileRoad.h"
#include "core/PluginCall.h"
#include "model/ProfileException.h"
#include "platform/Message.h"
#include "platform/MessageFormat.h"
#include "platform/StringTable.h"
#include "plugin_api/ProgressEvent.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

#include <exception>

namespace {

// Caption of the dialog.
constexpr unsigned IDS_CHECK_PROGRESS = 63475;
// The error line of a check that could not be completed, without and with
// the reason it stopped.
constexpr unsigned IDS_CHECK_INCOMPLETE = 63488;
constexpr unsigned IDS_CHECK_INCOMPLETE_BECAUSE = 63489;

// What an exception caught in the check says about itself; empty when it
// says nothing.
QString CaughtExceptionText(std::exception_ptr pException)
{
    try {
        std::rethrow_exception(pException);
    } catch (const CMSF_Profile_ExceptionBase& exception) {
        return QStringLiteral("0x") + QString::number(exception.GetCode(), 16);
    } catch (const std::exception& exception) {
        return QString::fromLocal8Bit(exception.what());
    } catch (...) {
        return {};
    }
}

// The check stopped part-way: its findings so far are not the whole truth,
// so one error says so and the check counts as failed.
void AddIncompleteCheckMessage(CCheckMessageArray& messages, std::exception_ptr pException)
{
    const QString reason = CaughtExceptionText(pException);
    _ST_KVD_CHECK_MESSAGE message;
    message.strText = reason.isEmpty()
        ? LoadResourceString(IDS_CHECK_INCOMPLETE)
        : FormatMessageText(LoadResourceString(IDS_CHECK_INCOMPLETE_BECAUSE), QVariantList{reason});
    message.nMessageId = qint32(reason.isEmpty() ? IDS_CHECK_INCOMPLETE : IDS_CHECK_INCOMPLETE_BECAUSE);
    message.nSeverity = 0;
    messages.append(message);
}

}  // namespace

CProfileProgressDlg::CProfileProgressDlg(const CCommonUtility& service, CProfileFileRoad& road,
                                         CCheckMessageArray& messages, QWidget* pParent, unsigned long nEndDelayMs)
    : QDialog(pParent), m_service(service), m_road(road), m_messages(messages), m_nEndDelayMs(nEndDelayMs)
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
        pDialog->m_bCheckRan = pDialog->m_road.Check(pDialog->m_service, pWindow, pDialog->m_messages) == 1;
    } catch (const CPluginsNotLoadedError&) {
        // Nothing ran: the caller says why, and no count is shown.
        pDialog->m_bCheckRan = false;
    } catch (...) {
        // Nothing may leave the worker while the dialog waits for its end;
        // the check is reported as not completed.
        pDialog->m_bCheckRan = true;
        try {
            AddIncompleteCheckMessage(pDialog->m_messages, std::current_exception());
        } catch (...) {
            // No memory even for the one line: the end must still come.
        }
    }
    CProfileProgressEvent::Post(pWindow, WM_PROFILE_PROGRESS_POS, kProgressRange);
    QThread::msleep(pDialog->m_nEndDelayMs);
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

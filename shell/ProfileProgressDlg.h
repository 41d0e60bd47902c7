#pragma once
// The modal progress dialog of an interactive check and its worker thread.
// The worker runs the check sequence on its own thread and talks to the
// dialog only by posting the progress events; the dialog ends when the
// worker posts the end, never on Enter or Esc.

#include "plugin_api/PluginRecords.h"

#include <QDialog>

#include <memory>

class CCommonUtility;
class CMSF_Profile_ProfileData;
class CProfileFileRoad;
class QProgressBar;
class QThread;

class CProfileProgressDlg : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 331,
        IDC_PROGRESS = 1060,
    };
    // Range the worker sets, and its pause before ending the dialog, for a
    // person to see the bar full.
    static constexpr int kProgressRange = 120;
    static constexpr unsigned long kEndDelayMs = 600;

    // The check constructor: the road of a check or an export, whose every
    // file's content the worker checks (CProfileFileRoad::Check), and where
    // its messages go. A test that checks thousands of times may shorten the
    // pause; the program always makes the whole one.
    CProfileProgressDlg(const CCommonUtility& service, CProfileFileRoad& road, CCheckMessageArray& messages,
                        QWidget* pParent = nullptr, unsigned long nEndDelayMs = kEndDelayMs);
    ~CProfileProgressDlg() override;

    // Runs the dialog until the worker ends it; IDOK.
    int DoModal();
    void OnInitDialog();

    // The worker. A null dialog ends it at once; it returns 0.
    static int CheckThreadProc(CProfileProgressDlg* pDialog);

    // False when the check did not run at all (no profile-format plug-in
    // loaded): its empty message list then says nothing about the profile.
    // Read once the dialog has ended.
    bool CheckRan() const { return m_bCheckRan; }

    QProgressBar* m_wndProgress = nullptr;
    QProgressBar* m_wndProgress2 = nullptr;
    std::unique_ptr<QThread> m_pThread;
    QObject* m_hWnd = nullptr;  // the receiver of the worker's events

public slots:
    void reject() override;

protected:
    bool event(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;

private:
    const CCommonUtility& m_service;
    CProfileFileRoad& m_road;
    CCheckMessageArray& m_messages;
    // Set before the worker starts, read by the worker only.
    const unsigned long m_nEndDelayMs;
    bool m_bEnded = false;
    bool m_bCheckRan = false;
};

#pragma once
// The notice shown after a profile of the TSN base-device line was opened,
// as long as the settings ask for it. Its box stops it for later openings.

#include <QDialog>

class CCommonUtility;
class QCheckBox;
class QLabel;

class CDialogOpenMessage : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 349,
        IDC_MESSAGE = 991,
        IDC_ICON = 992,
        IDC_DONT_SHOW = 993,
    };

    explicit CDialogOpenMessage(QWidget* pParent = nullptr);

    // 0 when OK was pressed with the box ticked, IDOK when without, IDCANCEL
    // for Esc.
    int DoModal();
    void OnInitDialog();
    void OnOK();
    // The notice's text, from the program's strings.
    static QString BuildMessageText();
    // What OK with the box ticked leads to: the settings file stops the
    // notice. When the file cannot be written the notice stays on, and the
    // user is told which file failed and why.
    static void StopShowing(CCommonUtility& utility);

    QLabel* m_pMessage = nullptr;
    QLabel* m_pIcon = nullptr;
    QCheckBox* m_pDontShow = nullptr;

public slots:
    void reject() override;
};

#pragma once
// The chooser among the targets of one reference item (a list, a macro or a
// range whose bounds are both references): one line per target; OK goes to
// the chosen target and closes, and stays open when the jump fails.

#include "model/ProfileModel.h"

#include <QDialog>

class IEditorFrame;
class QLabel;
class QListWidget;
class QPushButton;

class CDialogSelectReference : public QDialog
{
    Q_OBJECT

public:
    // The frame is handed to the jumps.
    explicit CDialogSelectReference(IEditorFrame* pFrame = nullptr, QWidget* pParent = nullptr);
    ~CDialogSelectReference() override;

    // OnInitDialog, then the modal run; QDialog::Accepted after a jump.
    int DoModal();

    // Fills the list from m_pRefItem: no line selected, OK disabled.
    void OnInitDialog();
    void OnSelChangeList();
    void OnOK();
    void OnCancel();

    // Set by the caller before the run; not owned.
    CMSF_Profile_ItemInfo* m_pRefItem = nullptr;
    // One temporary item per list line, in list order; owned. Empty when the
    // only line is the reference item itself.
    CMSF_Profile_ItemArray m_arrCandidate;

    QLabel* m_pTopText = nullptr;     // control 928
    QLabel* m_pListText = nullptr;    // control 926
    QListWidget* m_pList = nullptr;   // control 930
    QPushButton* m_pOK = nullptr;
    QPushButton* m_pCancel = nullptr;

private:
    void AddLine(CMSF_Profile_ItemInfo* pItem);

    IEditorFrame* m_pFrame = nullptr;
};

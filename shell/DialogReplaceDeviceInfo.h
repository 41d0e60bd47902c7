#pragma once
// The device-information replacement dialog: the replacement parts of the
// first DEVICE section, one grid row each with a check box. The ticked parts
// are exported into profile files of their own; the dialog hands back one
// table entry per part, its index when ticked and -1 when not.

#include <QDialog>
#include <QList>

class CGrid;
class CMSF_Profile_ProfileData;
class QLabel;
class QPushButton;

class DialogReplaceDeviceInfo : public QDialog
{
    Q_OBJECT

public:
    // The kind code is taken as the command passes it and not used. The
    // parts come from pProfile, by default the application's current profile.
    DialogReplaceDeviceInfo(quint32 dwKind, QWidget* pParent = nullptr, CMSF_Profile_ProfileData* pProfile = nullptr);

    // IDOK (1) after Export; 0 after Cancel, Esc in the grid or the close box.
    int DoModal();
    // Replaces the caller's array with the replacement table.
    void GetReplaceDeviceInfo(QList<int>& table) const;

    int OnInitDialog();
    void InitGridData();
    void SetRowNo();
    void CreateReplaceDeviceInfoTbl();
    bool ChkTargetSelected(int nCol) const;
    void OnBnClickedExport();
    void OnCancel();
    void BeforeEdit(int nRow, int nCol, bool* pbCancel);
    void AfterEdit(int nRow, int nCol);
    void OnKeyDown(short* pnKeyCode, short nShift);
    // Column widths in twips from the width list and its separators; an
    // unreadable token gives 3000.
    static QList<int> ParseColumnWidths(const QString& widths, const QString& separators);

    CMSF_Profile_ProfileData* m_pProfile = nullptr;  // the current profile; not owned
    QLabel* m_pLabel = nullptr;
    QPushButton* m_pExportButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    CGrid* m_pGrid = nullptr;
    QList<int> m_arrReplaceDeviceInfo;

protected:
    // The close box ends the dialog as Cancel does.
    void reject() override;
};

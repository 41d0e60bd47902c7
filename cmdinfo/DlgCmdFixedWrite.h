#pragma once
// The data dialog of a fixed-write command: the first address and a grid
// of data words, each a WORD with a hexadecimal value. It edits a copy of
// the command's data row as the read/write dialog does.

#include "cmdinfo/DlgCmdDataRows.h"

class CGrid;
class CDataCmdDetail;
class CEditFirstAddr;

inline constexpr unsigned IDS_FW_CAPTION = 63412;
inline constexpr unsigned IDS_FW_WIDTHS = 63413;
inline constexpr unsigned IDS_FW_MIN_SIZE = 63422;
inline constexpr unsigned IDS_FW_HEAD_VALUE = 63441;

inline constexpr int IDC_FW_GRID = 1142;

class CDlgCmdFixedWrite : public CDlgCmdDataRows
{
    Q_OBJECT

public:
    CDlgCmdFixedWrite();
    ~CDlgCmdFixedWrite() override;

    int OnInitDialog() override;
    void InitGridSize() override;
    void FillGrid() override;
    void SetupGrid() override;
    CDataBaseCmd* NewRow() const override;
    CDlgBaseCmd* CreateSubDialog(int) override { return nullptr; }
    int GetSubDataState(int) const override { return 0; }
    CChkBaseCmd* CreateChecker() const override;
    void OnBeforeEdit(int gridRow, int column, bool* pbCancel) override;
    void SetupColumnStyles() override;
    void AdjustErrorCells(QList<int>* pRows, QList<int>* pColumns) override;
    int NeedsConfirmation(const ST_CMD_SELECTION&, int) override { return 0; }
    QString GetConfirmationText(const ST_CMD_SELECTION& selection, int bDeletion) override;
    void OnSize() override;
    bool OnGetMinMaxInfo(QSize* pMinimum) const override;

    void InitNewDetail(CDataCmdDetail* pDetail) const override;
    virtual void SetupDataTypeColumn();
    virtual int ChangeEditValue(const QString& text, int column);
    // Also the key handlers of the address-set dialog: both act on column 2.
    static void OnKeyPressEdit(int gridRow, int column, short* pnKey);
    static void OnKeyDownEdit(int gridRow, int column, short* pnKey, short shift);

    virtual void OnChangeFirstAddress();
    virtual void OnKillFocusFirstAddress();

    const QString& GetFirstAddressText() const { return m_strFirstAddr; }
    CEditFirstAddr* GetFirstAddressEdit() const { return m_pFirstAddr; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

    CGrid* m_pGridWidget;
    QString m_strFirstAddr;
    QString m_strLastFirstAddr;
    CEditFirstAddr* m_pFirstAddr;
};

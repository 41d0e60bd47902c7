#pragma once
// The data dialog of a fixed-write command: the first address and a grid
// of data words, each a WORD with a hexadecimal value. It edits a copy of
// the command's data row as the read/write dialog does.

#include "cmdinfo/DlgBaseCmd.h"

#include <memory>

class CGrid;
class CDataCmdDetail;
class CEditFirstAddr;

inline constexpr unsigned IDS_FW_CAPTION = 63412;
inline constexpr unsigned IDS_FW_WIDTHS = 63413;
inline constexpr unsigned IDS_FW_MIN_SIZE = 63422;
inline constexpr unsigned IDS_FW_HEAD_VALUE = 63441;

inline constexpr int IDC_FW_GRID = 1142;

class CDlgCmdFixedWrite : public CDlgBaseCmd
{
    Q_OBJECT

public:
    CDlgCmdFixedWrite();
    ~CDlgCmdFixedWrite() override;

    int OnInitDialog() override;
    void InitGridSize() override;
    void CreateDefaultRows() override;
    void SetRows(CDataCmdOperator* pHolder) override;
    void FillGrid() override;
    void SetupGrid() override;
    CDataBaseCmd* NewRow() const override;
    CDlgBaseCmd* CreateSubDialog(int) override { return nullptr; }
    int GetSubDataState(int) const override { return 0; }
    CChkBaseCmd* CreateChecker() const override;
    int RunCheck(QString* pMessage) override;
    void OnBeforeEdit(int gridRow, int column, bool* pbCancel) override;
    void SetupColumnStyles() override;
    void SetCommandKind(int kind) override { m_nCmdKind = kind; }
    void AdjustErrorCells(QList<int>* pRows, QList<int>* pColumns) override;
    int NeedsConfirmation(const ST_CMD_SELECTION&, int) override { return 0; }
    QString GetConfirmationText(const ST_CMD_SELECTION& selection, int bDeletion) override;
    void OnSize() override;
    bool OnGetMinMaxInfo(QSize* pMinimum) const override;

    virtual void InitNewDetail(CDataCmdDetail* pDetail) const;
    virtual void SetupDataTypeColumn();
    virtual int ChangeEditValue(const QString& text, int column);
    // Also the key handlers of the address-set dialog: both act on column 2.
    static void OnKeyPressEdit(int gridRow, int column, short* pnKey);
    static void OnKeyDownEdit(int gridRow, int column, short* pnKey, short shift);

    virtual void OnChangeFirstAddress();
    virtual void OnKillFocusFirstAddress();

    CDataCmdOperator* GetHolder() const { return m_pHolder; }
    const QString& GetFirstAddressText() const { return m_strFirstAddr; }
    CEditFirstAddr* GetFirstAddressEdit() const { return m_pFirstAddr; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    CDataBaseCmd* FirstDataRow() const;

    CGrid* m_pGridWidget;
    CDataCmdOperator* m_pHolder = nullptr;
    std::unique_ptr<CDataCmdOperator> m_pOwnHolder;
    std::unique_ptr<CDataCmdOperator> m_pGridRows;
    QString m_strFirstAddr;
    QString m_strLastFirstAddr;
    int m_nCmdKind = 0;
    CEditFirstAddr* m_pFirstAddr;
};

#pragma once
// The addresses of a read or write command, one line per message: label,
// address and data word count. The lines are exactly the command's
// addresses: none can be inserted or deleted here. The first address
// follows the command's first address and is locked while the dialog is open.

#include "cmdinfo/DlgBaseCmd.h"

class CGrid;

inline constexpr unsigned IDS_ADDR_CAPTION = 63418;
inline constexpr unsigned IDS_ADDR_WIDTHS = 63419;
inline constexpr unsigned IDS_ADDR_HEAD_LABEL = 63447;
inline constexpr unsigned IDS_ADDR_HEAD_WORDS = 63448;
inline constexpr unsigned IDS_ADDR_HEAD_ADDRESS = 63450;
inline constexpr unsigned IDS_ADDR_DELETE_LINES = 63457;

inline constexpr int IDC_ADDR_GRID = 1145;

class CDlgCmdAddrSet : public CDlgBaseCmd
{
    Q_OBJECT

public:
    CDlgCmdAddrSet();

    int OnInitDialog() override;
    void InitGridSize() override;
    void SetupGrid() override;
    CDataBaseCmd* NewRow() const override;
    CDlgBaseCmd* CreateSubDialog(int) override { return nullptr; }
    int GetSubDataState(int) const override { return 0; }
    CChkBaseCmd* CreateChecker() const override;
    int RunCheck(QString* pMessage) override;
    int ConfirmCancel() override;
    void OnBeforeEdit(int gridRow, int column, bool* pbCancel) override;
    void SetupColumnStyles() override;
    int NeedsConfirmation(const ST_CMD_SELECTION&, int) override { return 0; }
    QString GetConfirmationText(const ST_CMD_SELECTION& selection, int bDeletion) override;
    void OnContextMenu(const QPoint&) override {}
    void OnSize() override;

    // The first row's address-editable flag becomes the flag, every other
    // row's 1.
    static void SetAddressLocks(CDataCmdOperator* pRows, int flag);
    virtual void ShadeFirstAddress();
    virtual void ShadeWordCounts();

protected:
    CGrid* m_pGridWidget;
};

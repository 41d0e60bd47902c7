#pragma once
// The common ground of the read/write and fixed-write dialogs: both edit a
// copy of the detail rows of the command's first data row, and give a
// command without one a data row with the default detail rows.

#include "cmdinfo/DlgBaseCmd.h"

#include <QString>

#include <memory>

class CDataCmdDetail;

class CDlgCmdDataRows : public CDlgBaseCmd
{
public:
    // defaultRows: the detail rows a new data row starts with; addressCount:
    // its address count.
    CDlgCmdDataRows(int templateId, int fixedRows, int defaultRows, int columns, unsigned captionId,
                    QString addressCount);

    void CreateDefaultRows() override;
    void SetRows(CDataCmdOperator* pHolder) override;
    void SetCommandKind(int kind) override { m_nCmdKind = kind; }
    // The check sees the data row whole: addresses, counts and the details
    // of the grid.
    int RunCheck(QString* pMessage) override;
    // A detail row as the grid starts it.
    virtual void InitNewDetail(CDataCmdDetail* pDetail) const;

    CDataCmdOperator* GetHolder() const { return m_pHolder; }

protected:
    // The first data row of the holder; null without one.
    CDataBaseCmd* FirstDataRow() const;

    CDataCmdOperator* m_pHolder = nullptr;
    std::unique_ptr<CDataCmdOperator> m_pOwnHolder;
    std::unique_ptr<CDataCmdOperator> m_pGridRows;
    int m_nCmdKind = 0;

private:
    int m_nNewDetails;
    QString m_strNewAddressCount;
};

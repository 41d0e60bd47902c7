/*
 * Declares a CDlgBaseCmd subclass that ends the chain of dialogs: it creates no rows and opens no
 * further dialog. The opener passes a text through SetSubTitle, which CreateChecker later uses as
 * the data type name. Changes here need no confirmation, and the context menu event is left
 * without effect.
 */
#pragma once
// The range of one argument or structure member: its lower and upper
// bound in the one line of the grid, with the range they make.

#include "cmdinfo/DlgBaseCmd.h"

class CGrid;

inline constexpr unsigned IDS_RANGE_CAPTION = 63087;
inline constexpr unsigned IDS_RANGE_WIDTHS = 63476;
inline constexpr unsigned IDS_RANGE_HEAD_LOWER = 63436;
inline constexpr unsigned IDS_RANGE_HEAD_UPPER = 63437;
inline constexpr unsigned IDS_RANGE_HEAD_RANGE = 63438;
inline constexpr unsigned IDS_RANGE_DELETE_LINES = 63477;

inline constexpr int IDC_RANGE_GRID = 1180;

class CDlgCmdRangeSet : public CDlgBaseCmd
{
    Q_OBJECT

public:
    CDlgCmdRangeSet();

    int OnInitDialog() override;
    void InitGridSize() override;
    void SetupGrid() override;
    CDataBaseCmd* NewRow() const override { return nullptr; }
    CDlgBaseCmd* CreateSubDialog(int) override { return nullptr; }
    int GetSubDataState(int) const override { return 0; }
    CChkBaseCmd* CreateChecker() const override;
    // Column 3 shows the range the two bounds make, and the key handlers act on columns 1 and 2
    // only.
    void SetupColumnStyles() override { ShadeColumn(3); }
    void SetSubTitle(const QString& text) override { m_strSubTitle = text; }
    void AdjustErrorCells(QList<int>* pRows, QList<int>* pColumns) override;
    int NeedsConfirmation(const ST_CMD_SELECTION&, int) override { return 0; }
    QString GetConfirmationText(const ST_CMD_SELECTION& selection, int bDeletion) override;
    void OnContextMenu(const QPoint&) override {}
    void OnSize() override;

    virtual void OnKeyPressEdit(int gridRow, int column, short* pnKey);
    virtual void OnKeyDownEdit(int gridRow, int column, short* pnKey, short shift);

    const QString& GetSubTitle() const { return m_strSubTitle; }

protected:
    // Created with the dialog as its Qt parent, which deletes it.
    CGrid* m_pGridWidget;
    QString m_strSubTitle;
};

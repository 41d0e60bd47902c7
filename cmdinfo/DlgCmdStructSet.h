/*
 * Declares the dialog for structure members as a set of overrides on CDlgBaseCmd, which holds the
 * grid and the rows. The overrides supply the row type, the checker, the sub-dialogs and the rules
 * per column. The further virtual methods cover decoration and key filtering, so a derived dialog
 * can change these without replacing the grid setup.
 */
#pragma once
// The members of a structure argument: data type, name, comment, OFFSET,
// MIN_INC, ENG_UNIT, and per member an enumeration or a range edited in
// their own dialogs.

#include "cmdinfo/DlgBaseCmd.h"

class CGrid;

inline constexpr unsigned IDS_STRUCT_CAPTION = 63414;
inline constexpr unsigned IDS_STRUCT_WIDTHS = 63415;
inline constexpr unsigned IDS_STRUCT_MIN_SIZE = 63423;
inline constexpr unsigned IDS_STRUCT_HEAD = 63442;
inline constexpr unsigned IDS_STRUCT_HEAD_NAME = 63443;
inline constexpr unsigned IDS_STRUCT_HEAD_OFFSET = 63444;
inline constexpr unsigned IDS_STRUCT_DELETE_LINES = 63455;

inline constexpr int IDC_STRUCT_GRID = 1143;

class CDlgCmdStructSet : public CDlgBaseCmd
{
    Q_OBJECT

public:
    CDlgCmdStructSet();

    int OnInitDialog() override;
    void InitGridSize() override;
    void SetupGrid() override;
    void FillRow(int gridRow) override;
    CDataBaseCmd* NewRow() const override;
    CDlgBaseCmd* CreateSubDialog(int kind) override;
    // Answers 0 for each argument. Whether a row has an enumeration or a range is told by
    // HasSubData from the row's own flags.
    int GetSubDataState(int) const override { return 0; }
    CChkBaseCmd* CreateChecker() const override;
    void OnBeforeSubDialog(int gridRow, CDlgBaseCmd* pSubDialog) override;
    int IsEnterPassThrough(const ST_CMD_SELECTION& selection) const override;
    int IsActionCell(const ST_CMD_SELECTION& selection) const override;
    void OnCellAction(int gridRow, int column) override;
    void OnBeforeEdit(int gridRow, int column, bool* pbCancel) override;
    void SetupColumnStyles() override;
    void AdjustErrorCells(QList<int>* pRows, QList<int>* pColumns) override;
    int NeedsConfirmation(const ST_CMD_SELECTION& selection, int bDeletion) override;
    QString GetConfirmationText(const ST_CMD_SELECTION& selection, int bDeletion) override;
    void OnSize() override;
    bool OnGetMinMaxInfo(QSize* pMinimum) const override;

    virtual void DecorateRow(int gridRow);
    // In both edit handlers pnKey goes in and out: setting it to 0 drops the key.
    virtual void OnKeyPressEdit(int gridRow, int column, short* pnKey);
    virtual void OnKeyDownEdit(int gridRow, int column, short* pnKey, short shift);
    virtual void SetSubDataPicture(int gridRow, int bRange, int bEnum);
    virtual void SetupSubDataKindColumn();

protected:
    void OnGridKey(short* pnKey, short shift);
    int HasSubData(int gridRow) const;

    // Created with the dialog as its Qt parent, which deletes it; it must not be deleted here.
    CGrid* m_pGridWidget;
    // Nonzero while OnCellAction runs, so that it can't be entered twice.
    int m_bInAction = 0;
};

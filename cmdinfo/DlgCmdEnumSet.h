/*
 * Declares a leaf dialog on the common base: it adds key handling for the open cell editor and a
 * sub-title that the checker uses, and answers the base's questions about sub-dialogs with
 * nothing.
 */
#pragma once
// The enumeration entries of an argument or structure member: CODE, NAME,
// CATEGORY and COMMENT1. The codes are checked against the data type the
// calling dialog hands in as the sub-title.

#include "cmdinfo/DlgBaseCmd.h"

class CGrid;

inline constexpr unsigned IDS_ENUM_CAPTION = 63416;
inline constexpr unsigned IDS_ENUM_WIDTHS = 63417;
inline constexpr unsigned IDS_ENUM_HEAD_CODE = 63445;
inline constexpr unsigned IDS_ENUM_HEAD_CATEGORY = 63446;
inline constexpr unsigned IDS_ENUM_HEAD_COMMENT1 = 63449;
inline constexpr unsigned IDS_ENUM_DELETE_LINES = 63456;

inline constexpr int IDC_ENUM_GRID = 1144;

class CDlgCmdEnumSet : public CDlgBaseCmd
{
    Q_OBJECT

public:
    CDlgCmdEnumSet();

    int OnInitDialog() override;
    void InitGridSize() override;
    void SetupGrid() override;
    CDataBaseCmd* NewRow() const override;
    // Entries have no sub-rows to edit, so there is no dialog to create and the state below is 0
    // for any kind.
    CDlgBaseCmd* CreateSubDialog(int) override { return nullptr; }
    int GetSubDataState(int) const override { return 0; }
    CChkBaseCmd* CreateChecker() const override;
    void OnBeforeEdit(int gridRow, int column, bool* pbCancel) override;
    void SetupColumnStyles() override {}
    // Stored only, not shown by this call; it has to be set before the check creates its checker.
    void SetSubTitle(const QString& text) override { m_strSubTitle = text; }
    int NeedsConfirmation(const ST_CMD_SELECTION&, int) override { return 0; }
    QString GetConfirmationText(const ST_CMD_SELECTION& selection, int bDeletion) override;
    void OnSize() override;

    // Both handlers get the key by pointer and may change it in place; setting it to 0 swallows
    // it.
    virtual void OnKeyPressEdit(int gridRow, int column, short* pnKey);
    virtual void OnKeyDownEdit(int gridRow, int column, short* pnKey, short shift);

    const QString& GetSubTitle() const { return m_strSubTitle; }

protected:
    CGrid* m_pGridWidget;
    QString m_strSubTitle;
};

#pragma once
// The range dialog: the lower and upper bound of one parameter row or
// structure member in a grid of one data row, with the range written out
// in a third, read-only column. The bounds go into the row's holder
// (DialogRangeSet of ParamRecords.h) only on OK; every way out but a
// successful OK leaves them as they were when the dialog opened.

#include "paraminfo/DialogEnumSet.h"

enum : int {
    IDD_RANGE_SET = 350,
    IDC_RANGE_GRID = 1130,
};

inline constexpr unsigned IDS_RANGE_TITLE = 63155;
inline constexpr unsigned IDS_RANGE_LOWER_CAPTION = 63156;
inline constexpr unsigned IDS_RANGE_UPPER_CAPTION = 63157;
inline constexpr unsigned IDS_RANGE_TEXT_CAPTION = 63158;
inline constexpr unsigned IDS_RANGE_COLUMN_WIDTHS = 63159;
inline constexpr unsigned IDS_RANGE_BETWEEN = 63348;

class DialogRangeSetWindow : public CDetailSetDialog
{
    Q_OBJECT

public:
    DialogRangeSetWindow(DialogRangeSet* pHolder, QWidget* pParent);
    ~DialogRangeSetWindow() override;

    int OnInitDialog() override;
    void InitGrid();

    // Grid events.
    void BeforeEdit(int nRow, int nCol, bool* pbCancel);
    void KeyPressEdit(int nRow, int nCol, short* pnKeyAscii);
    // Raised by the grid only for an edit the user confirmed.
    void AfterEdit(int nRow, int nCol);
    // Column 3 of the current row from the two bound cells.
    void UpdateRangeText();
    void SetRowLabel();
    // The range as column 3 shows it: empty when both bounds are.
    static QString RangeText(const QString& strLower, const QString& strUpper);

    void ClearCells(int bDeleting) override;
    void OnBnClickedOk() override;

    DialogRangeSet* GetHolder() const { return m_pHolder; }

protected:
    void AfterHistoryKey() override;
    void AfterPaste() override;
    void RestoreOnCancel() override;

private:
    void WriteRangeText(int nRow);

    DialogRangeSet* m_pHolder;
};

// Runs the range dialog over a holder; 1 after OK, 0 after Cancel. A
// holder of a class of its own (a stand-in) answers through its DoModal.
int RunDetailDialog(DialogRangeSet* pHolder, QWidget* pParent);

#pragma once
// The argument dialog of a read or write command: the first address, the
// number of addresses (one message per address), the button to the address
// list, and a grid of argument details whose structures, enumerations and
// ranges open in their own dialogs. It edits a copy of the command's data
// row; the grid edits a copy of that row's details, which goes back into
// the data row when OK passes the check.

#include "cmdinfo/DlgCmdDataRows.h"

#include <QLineEdit>

#include <memory>

class CGrid;
class QKeyEvent;
class QPushButton;

inline constexpr unsigned IDS_RW_CAPTION = 63410;
inline constexpr unsigned IDS_RW_WIDTHS = 63411;
inline constexpr unsigned IDS_RW_MIN_SIZE = 63421;
inline constexpr unsigned IDS_CMD_ARGUMENTS_HEAD = 63428;
inline constexpr unsigned IDS_CMD_HEAD_DATA_TYPE = 63430;
inline constexpr unsigned IDS_RW_HEAD_NAME = 63431;
inline constexpr unsigned IDS_CMD_HEAD_MIN_INC = 63432;
inline constexpr unsigned IDS_CMD_HEAD_ENG_UNIT = 63433;
inline constexpr unsigned IDS_RW_DELETE_LINES = 63454;
inline constexpr unsigned IDS_RW_LOWER_COUNT = 63458;
inline constexpr unsigned IDS_RW_COUNT_INVALID = 63523;
// A count past the sequence limit: the count, the limit.
inline constexpr unsigned IDS_RW_COUNT_PAST_SEQUENCE = 62359;

inline constexpr int IDC_RW_GRID = 1141;
inline constexpr int IDC_RW_FIRST_ADDRESS_LABEL = 1173;
inline constexpr int IDC_RW_ADDRESS_COUNT_LABEL = 1175;
inline constexpr int IDC_RW_ADDRESS_SET = 1177;
inline constexpr int IDC_RW_ADDRESS_COUNT_HINT = 1178;

// Characters the edit boxes keep.
extern const QString CMD_FIRST_ADDRESS_CHARS;
extern const QString CMD_ADDRESS_COUNT_CHARS;

// Edit boxes of the address fields: no context menu; cut, copy and paste
// stay on their keys.
class CEditFirstAddr : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
};

class CEditAddrCount : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
};

class CDlgCmdReadWrite : public CDlgCmdDataRows
{
    Q_OBJECT

public:
    CDlgCmdReadWrite();
    ~CDlgCmdReadWrite() override;

    int OnInitDialog() override;
    void InitGridSize() override;
    void SaveLayout() override;
    void OnBeforeSubDialog(int gridRow, CDlgBaseCmd* pSubDialog) override;
    void FillGrid() override;
    void FillRow(int gridRow) override;
    void SetupGrid() override;
    CDataBaseCmd* NewRow() const override;
    CDlgBaseCmd* CreateSubDialog(int kind) override;
    int GetSubDataState(int kind) const override;
    CChkBaseCmd* CreateChecker() const override;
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
    virtual void UpdateAddressSetButton();
    virtual void UpdateDataSize();
    virtual int ChangeEditValue(const QString& text, int column);
    virtual int CheckAddressFields();
    virtual void OnKeyPressEdit(int gridRow, int column, short* pnKey);
    virtual void OnKeyDownEdit(int gridRow, int column, short* pnKey, short shift);
    virtual void SetSubDataPicture(int gridRow, int bRange, int bStruct, int bEnum);
    virtual void SetupSubDataKindColumn();

    // Handlers of the edit boxes and the address-set button.
    virtual void OnChangeFirstAddress();
    virtual void OnChangeAddressCount();
    virtual void OnKillFocusFirstAddress();
    virtual void OnKillFocusAddressCount();
    virtual void OnAddressSet();

    int GetCommandKind() const { return m_nCmdKind; }
    const QString& GetFirstAddressText() const { return m_strFirstAddr; }
    const QString& GetAddressCountText() const { return m_strAddrCount; }
    CEditFirstAddr* GetFirstAddressEdit() const { return m_pFirstAddr; }
    CEditAddrCount* GetAddressCountEdit() const { return m_pAddrCount; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void OnGridKey(short* pnKey, short shift);
    bool OnButtonKey(QObject* pButton, QKeyEvent* pKey);

    CGrid* m_pGridWidget;
    QString m_strFirstAddr;
    QString m_strLastFirstAddr;
    QString m_strAddrCount = QStringLiteral("0");
    QString m_strLastAddrCount = QStringLiteral("0");
    int m_bInAction = 0;
    CEditFirstAddr* m_pFirstAddr;
    CEditAddrCount* m_pAddrCount;
    QPushButton* m_pAddressSet;

    struct ST_ANCHOR {
        QRect rect;
        int nLeft = 0;
        int nFromBottom = 0;
    };
    ST_ANCHOR m_anchors[6];
};

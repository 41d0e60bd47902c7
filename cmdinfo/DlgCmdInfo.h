#pragma once
// The command list: the top dialog of the command-information editor, one
// grid line per command. The user picks each command's kind, names and
// describes it, opens the argument dialog of a read, write or fixed-write
// command from the button column, and confirms the whole edit. The
// controller shows it over its root holder, which the dialog edits in place.

#include "cmdinfo/CmdInfoController.h"
#include "cmdinfo/DlgBaseCmd.h"

#include <QList>
#include <QStringList>

#include <memory>

class CGrid;

// Strings of the command list.
inline constexpr unsigned IDS_CMDLIST_CAPTION = 63408;
inline constexpr unsigned IDS_CMDLIST_WIDTHS = 63409;
inline constexpr unsigned IDS_CMDLIST_HEAD_KIND = 63424;
inline constexpr unsigned IDS_CMDLIST_HEAD_NAME = 63425;
inline constexpr unsigned IDS_CMD_HEAD_COMMENT = 63426;
inline constexpr unsigned IDS_CMDLIST_HEAD_ARGUMENTS = 63427;
inline constexpr unsigned IDS_CMDLIST_KIND_CHANGE = 63452;
inline constexpr unsigned IDS_CMDLIST_DELETE_LINES = 63453;
inline constexpr unsigned IDS_CMDLIST_CONFIRM_OK = 63461;
inline constexpr unsigned IDS_CMD_DELETE_CELLS = 63163;
inline constexpr unsigned IDS_CMD_SUBDATA_HEAD = 63153;
inline constexpr unsigned IDS_CMD_LINES_WORD = 63466;

// Grid control ids of the command dialogs.
inline constexpr int IDC_CMDLIST_GRID = 1140;

// Helpers the command dialogs share.
// OK and Cancel at the lower right of a dialog of that size.
void AddCmdDialogButtons(CDlgBaseCmd* pDialog, const QSize& size);
// The first two numbers of a size string, as the smallest dialog size.
bool GetCmdDialogMinSize(const CDlgBaseCmd* pDialog, unsigned id, QSize* pMinimum);
// The texts of the string ids into one header row from column 1 on.
void SetCmdHeaderRow(CGrid* pGrid, int row, const QList<unsigned>& ids);
// The column alignments from column 1 on.
void SetCmdColumnAlignments(CGrid* pGrid, const QList<int>& codes);
// Two header rows whose equal texts merge; column 0 of both holds a blank.
void SetupCmdTwoHeaderRows(CGrid* pGrid);
// A signed hexadecimal or decimal key: Backspace, digits, hexadecimal
// letters (raised), "-" and "x" pass, "X" becomes "x"; others become 0.
void FilterCmdCodeKey(short* pnKey);
// A key of a hexadecimal field: Backspace, digits and hexadecimal letters
// (raised) pass; others become 0.
void FilterCmdHexKey(short* pnKey);

class CDlgCmdInfo : public CDlgBaseCmd, public ICmdInfoListDialog
{
    Q_OBJECT

public:
    CDlgCmdInfo();

    // The controller's entry: the dialog over its root holder, modally.
    int DoModal(CDataCmdOperator& rows) override;
    using CDlgBaseCmd::DoModal;
    // The question before OK names what the controller's write would
    // replace or delete that no loaded command was read from.
    void SetController(CCmdInfoController* pController) override { m_pController = pController; }

    int OnInitDialog() override;
    void OnOK() override;
    void InitGridSize() override;
    void UpdateCaption() override {}
    void FillRow(int gridRow) override;
    void SetupGrid() override;
    CDataBaseCmd* NewRow() const override;
    CDlgBaseCmd* CreateSubDialog(int kind) override;
    int GetSubDataState(int) const override { return 0; }
    CChkBaseCmd* CreateChecker() const override;
    int IsEnterPassThrough(const ST_CMD_SELECTION& selection) const override;
    int IsActionCell(const ST_CMD_SELECTION& selection) const override;
    void OnCellAction(int gridRow, int column) override;
    void OnBeforeEdit(int gridRow, int column, bool* pbCancel) override;
    bool CommitCellText(int gridRow, int column, const QString& text) override;
    // A paste, a Delete, an undo or a redo that changes a cell a refused OK
    // marked takes its mark away, as typing does; the other marks stay.
    int PasteCells(const ST_CMD_SELECTION& selection, int dialogId) override;
    int DeleteCells(const ST_CMD_SELECTION& selection) override;
    int Undo() override;
    int Redo() override;
    void SetupColumnStyles() override;
    int NeedsConfirmation(const ST_CMD_SELECTION& selection, int bDeletion) override;
    QString GetConfirmationText(const ST_CMD_SELECTION& selection, int bDeletion) override;
    void OnSize() override;

    virtual void SetupKindColumn();
    // What a grid line shows: the texts of its cells right of the line's
    // number and a copy of its row, whose arguments the button column
    // stands for.
    struct ST_SHOWN_LINE {
        QStringList texts;
        std::shared_ptr<const CDataBaseCmd> pRow;
    };
    QList<ST_SHOWN_LINE> ShownLines() const;
    // The mark of each cell whose text differs from before goes, and the
    // arguments' mark of a row whose arguments differ. Lines added or taken
    // out in one place, and nothing else changed, take no mark away: the
    // marks of the lines around them stay with their lines.
    void ClearChangedMarks(const QList<ST_SHOWN_LINE>& before);
    virtual void SetupArgumentButtonColumn();
    virtual int HasArgumentDialog(int gridRow) const;
    virtual int GetArgumentDialogKind(int gridRow) const;
    virtual int ConfirmKindChange(int gridRow);
    virtual int IsKindChangeHarmless(int gridRow) const;
    virtual int GetDataRowKindText(int gridRow, QString* pText) const;
    virtual int ConfirmOK();
    // OK refused by the check: the lines shown, each place's cell marked
    // and the first made current, with the grid's focus.
    void ShowJudgedRefusal(const QStringList& refusals, const QList<ST_CMD_JUDGED>& places);

    // " |" and the four kind names in kind order, built once.
    static const QString& GetKindList();

protected:
    void OnGridKey(short* pnKey, short shift);

    CGrid* m_pGridWidget;
    int m_bInAction = 0;
    CCmdInfoController* m_pController = nullptr;
    // While OK asks its question: what the judge's run of the write found
    // it would take, so that the question need not run it again.
    const QStringList* m_pJudgedLosses = nullptr;
};

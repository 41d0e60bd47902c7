#pragma once
// Edit events of the command-information dialogs. Every change of a
// dialog's rows is an event that snapshots the rows before and after it;
// undo and redo put a snapshot back. Copy and paste go through the system
// clipboard as tab-separated text plus a private format that carries the
// sub-rows and ranges of whole rows between dialogs of the same kind.

#include "cmdinfo/CmdRow.h"
#include "core/HoldableText.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class CDlgBaseCmd;
class QMimeData;

// A block of grid cells: first row, first column, last row, last column.
struct ST_CMD_SELECTION {
    int nRow1 = 0;
    int nCol1 = 0;
    int nRow2 = 0;
    int nCol2 = 0;
    bool operator==(const ST_CMD_SELECTION&) const = default;
};

// A cell of a paste that its row did not take (a data type outside the
// list, an address the row keeps), with the text it was given.
struct ST_CMD_REFUSED_CELL {
    int nIndex = 0;  // of the row in its array
    int nColumn = 0;
    QString strText;
};

// Grid-line changes a snapshot brings back with its rows.
inline constexpr int GRIDCHANGE_REMOVE = -1;
inline constexpr int GRIDCHANGE_NONE = 0;
inline constexpr int GRIDCHANGE_INSERT = 1;

// The name of the private clipboard format and its MIME type here.
extern const QString CMDINFO_CLIPBOARD_FORMAT;
QString CmdInfoClipboardMimeType();

class CEvntCmdMemento
{
public:
    void SetGridChange(int operation, int firstGridRow, const QList<int>& heights);
    void GetGridChange(int* pOperation, int* pFirstGridRow, QList<int>* pHeights) const;

    CDataCmdArray m_arrRows;
    std::unique_ptr<CDataCmdArray> m_pSecondRows;
    ST_CMD_SELECTION m_selection;

private:
    int m_nGridOperation = GRIDCHANGE_NONE;
    int m_nFirstGridRow = 0;
    QList<int> m_listHeights;
};

// Takes and restores snapshots of one dialog's rows.
class CEvntCmdOriginator
{
public:
    void Bind(CDataCmdArray* pRows, CDataCmdArray* pSecondRows, CDlgBaseCmd* pDialog);
    CEvntCmdMemento* CreateMemento() const;
    void RestoreMemento(const CEvntCmdMemento& memento) const;

private:
    CDataCmdArray* m_pRows = nullptr;
    CDataCmdArray* m_pSecondRows = nullptr;
    CDlgBaseCmd* m_pDialog = nullptr;
};

class CEvntBaseCmd
{
public:
    CEvntBaseCmd(const CEvntCmdOriginator* pOriginator, CDlgBaseCmd* pDialog);
    CEvntBaseCmd(const CEvntBaseCmd&) = delete;
    CEvntBaseCmd& operator=(const CEvntBaseCmd&) = delete;
    virtual ~CEvntBaseCmd();

    // 1 when the change was made and both snapshots were taken.
    virtual int Execute();
    virtual int Redo();
    virtual int Undo();
    virtual int Perform() = 0;

protected:
    const CEvntCmdOriginator* m_pOriginator;
    std::unique_ptr<CEvntCmdMemento> m_pBefore;
    std::unique_ptr<CEvntCmdMemento> m_pAfter;
    CDlgBaseCmd* m_pDialog;
};

class CEvntCmdCommon : public CEvntBaseCmd
{
public:
    using CEvntBaseCmd::CEvntBaseCmd;
    int Perform() override;
    virtual int Do() = 0;
    virtual void AfterDo(const ST_CMD_SELECTION& selection);
};

class CEvntCmdAddRow : public CEvntCmdCommon
{
public:
    // Takes ownership of the prototype.
    CEvntCmdAddRow(const CEvntCmdOriginator* pOriginator, CDlgBaseCmd* pDialog, CDataCmdArray* pRows, int index,
                   int count, CDataBaseCmd* pPrototype);
    int Execute() override;
    int Do() override;
    void AfterDo(const ST_CMD_SELECTION& selection) override;

private:
    int m_nIndex;
    int m_nCount;
    std::unique_ptr<CDataBaseCmd> m_pPrototype;
    CDataCmdArray* m_pRows;
    int m_nFirstGridRow = 0;
    QList<int> m_listHeights;
};

class CEvntCmdDelRow : public CEvntCmdCommon
{
public:
    CEvntCmdDelRow(const CEvntCmdOriginator* pOriginator, CDlgBaseCmd* pDialog, CDataCmdArray* pRows, int index,
                   int count);
    int Execute() override;
    int Do() override;

private:
    int m_nIndex;
    int m_nCount;
    CDataCmdArray* m_pRows;
    int m_nFirstGridRow = 0;
    QList<int> m_listHeights;
};

// One cell's new text: a change only when the row takes it and the cell's
// text differs afterwards; anything else records nothing.
class CEvntCmdChgCell : public CEvntCmdCommon
{
public:
    CEvntCmdChgCell(const CEvntCmdOriginator* pOriginator, CDlgBaseCmd* pDialog, CDataCmdArray* pRows, int index,
                    int column, const QString& text);
    int Do() override;
    // Once it ran: whether the row took the text.
    bool IsTaken() const { return m_bTaken; }

protected:
    int m_nIndex;
    int m_nColumn;
    QString m_strText;
    CDataCmdArray* m_pRows;
    bool m_bTaken = false;
};

// A value typed into an edit control of the dialog.
class CEvntCmdChgEdit : public CEvntCmdChgCell
{
public:
    using CEvntCmdChgCell::CEvntCmdChgCell;
};

class CEvntCmdDelCell : public CEvntCmdCommon
{
public:
    CEvntCmdDelCell(const CEvntCmdOriginator* pOriginator, CDlgBaseCmd* pDialog, CDataCmdArray* pRows,
                    int firstIndex, int firstColumn, int rowCount, int columnCount);
    int Do() override;

private:
    int m_nFirstIndex, m_nFirstColumn, m_nRowCount, m_nColumnCount;
    CDataCmdArray* m_pRows;
};

class CEvntCmdEditSubDataOK : public CEvntCmdCommon
{
public:
    CEvntCmdEditSubDataOK(const CEvntCmdOriginator* pOriginator, CDlgBaseCmd* pDialog, int index, int subArray,
                          const CDataCmdOperator* pEdited, CDataCmdOperator* pHolder);
    int Do() override;

private:
    int m_nIndex;
    int m_nSubArray;
    const CDataCmdOperator* m_pEdited;
    CDataCmdOperator* m_pHolder;
};

// The system clipboard for one copy or paste: text and the private format.
class CEvntCmdClipBoard
{
public:
    CEvntCmdClipBoard() = default;
    CEvntCmdClipBoard(const CEvntCmdClipBoard&) = delete;
    CEvntCmdClipBoard& operator=(const CEvntCmdClipBoard&) = delete;
    virtual ~CEvntCmdClipBoard();

    virtual int Open();
    // Hands what was put to the system clipboard, both formats at once.
    virtual int Close();
    virtual int IsOpen() const { return m_bOpen; }
    virtual void SetText(const QString& text);
    virtual void PutRows(const CDataCmdArray* pRows, int dialogId, int firstIndex, int count);
    virtual QString GetText() const;
    // What the rows read leave out of their texts (characters no profile
    // file can hold) is counted in drop, once they are applied.
    virtual void GetRows(CDataCmdArray* pRows, int dialogId, int firstIndex, CNonXmlCharDrop& drop) const;
    virtual void Register();
    virtual QByteArray SerializeRows(const CDataCmdArray* pRows, int dialogId, int firstIndex, int count) const;
    virtual void DeserializeRows(CDataCmdArray* pRows, int dialogId, int firstIndex, const QByteArray& data,
                                 CNonXmlCharDrop& drop) const;

private:
    bool m_bOpen = false;
    QString m_strMimeType;
    std::unique_ptr<QMimeData> m_pPending;
};

// The text form of rows: cells by TAB, lines by CR LF, cells with line
// breaks in double quotes.
class CEvntCmdDataFormat
{
public:
    virtual ~CEvntCmdDataFormat() = default;
    // Each cell loses the characters no profile file can hold; what the
    // cells the row took lost is counted in drop. The columns the row did
    // not take go into pRefused with their texts.
    virtual void TextToRow(const QString& line, CDataBaseCmd* pRow, int firstColumn, CNonXmlCharDrop& drop,
                           QList<std::pair<int, QString>>* pRefused = nullptr) const;
    QString RowToText(CDataBaseCmd* pRow, int firstColumn, int columnCount) const;
    void AppendCell(QString* pLine, const QString& cell, int bFirst) const;
};

class CEvntCmdCopy : public CEvntCmdCommon
{
public:
    CEvntCmdCopy(const CEvntCmdOriginator* pOriginator, CDlgBaseCmd* pDialog, CDataCmdArray* pRows, int firstIndex,
                 int firstColumn, int rowCount, int columnCount, int bWholeRows, int dialogId);
    int Do() override;
    virtual int WriteClipboard(CEvntCmdClipBoard* pClipboard);
    virtual QString BuildText();

protected:
    int m_nFirstIndex, m_nFirstColumn, m_nRowCount, m_nColumnCount;
    int m_bWholeRows;
    int m_nDialogId;
    CDataCmdArray* m_pRows;
};

// Every text a paste brings into the rows, from the text part and the
// private part alike, loses the characters no profile file can hold; what
// the cells and rows that took a text lost is counted, for the caller to
// tell once the dialog shows the paste. A clipboard text of nothing but
// such characters pastes nothing.
class CEvntCmdPaste : public CEvntCmdCopy
{
public:
    using CEvntCmdCopy::CEvntCmdCopy;
    int Do() override;
    // Once it ran: what the paste left out.
    const CNonXmlCharDrop& GetLeftOut() const { return m_leftOut; }
    // Once it ran: the rows and columns of a table it pasted, as the
    // clipboard held them (0 for one value over the selection).
    int TableRows() const { return m_nTableRows; }
    int TableCols() const { return m_nTableCols; }
    // Once it ran: the columns of that table up to its last cell with text
    // in any row (a copy of whole rows ends in the empty button column).
    int FilledTableCols() const { return m_nFilledTableCols; }
    // Once it ran: the cells its rows did not take and that do not show
    // the pasted text, in the order they were pasted.
    const std::vector<ST_CMD_REFUSED_CELL>& GetRefused() const { return m_refused; }
    virtual int ReadClipboard(CEvntCmdClipBoard* pClipboard);
    virtual void PasteText(const QString& text);
    virtual void PasteTable(const QString& text);
    virtual void PasteSingle(const QString& text);
    virtual int CountLines(const QString& text, const QString& delimiters) const;

private:
    CNonXmlCharDrop m_leftOut;
    std::vector<ST_CMD_REFUSED_CELL> m_refused;
    int m_nTableRows = 0;
    int m_nTableCols = 0;
    int m_nFilledTableCols = 0;
};

// The undo and redo lists of one dialog, oldest first.
class CEvntCmdManager
{
public:
    CEvntCmdManager() = default;
    CEvntCmdManager(const CEvntCmdManager&) = delete;
    CEvntCmdManager& operator=(const CEvntCmdManager&) = delete;
    ~CEvntCmdManager();

    using EventList = std::vector<std::unique_ptr<CEvntBaseCmd>>;

    // Appends to the undo list and takes ownership.
    void Push(CEvntBaseCmd* pEvent);
    int Undo();
    int Redo();
    void ClearList(EventList& list);
    EventList& UndoList() { return m_listUndo; }
    EventList& RedoList() { return m_listRedo; }

private:
    EventList m_listUndo;
    EventList m_listRedo;
};

/*
 * Carries out the changes to a grid of command rows as events that can be undone, and moves cells
 * to and from the clipboard. Execute takes a snapshot of the rows and the selection, lets Do
 * change them and takes a second snapshot if something changed; undo and redo only restore one of
 * the two. The manager owns the events and moves them between its undo and redo lists. Copying
 * offers tab-separated text and, for whole rows, a private binary form beside it. Pasting applies
 * the text first and then the private form over the same rows.
 */
#include "cmdinfo/EvntCmd.h"

#include "cmdinfo/CmdAdapter.h"
#include "cmdinfo/CmdValueType.h"
#include "cmdinfo/DlgBaseCmd.h"
#include "core/CellClipboardText.h"
#include "core/HoldableText.h"
#include "platform/ClipboardFormat.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <utility>

namespace {

// Closes each record of the private format.
constexpr qint32 RECORD_END_MARK = 0x0D0A;

const QString CRLF = QStringLiteral("\r\n");
const QChar QUOTE = u'"';

// A cell's text without one enclosing pair of double quotes.
QString Unquote(const QString& cell)
{
    // The length test keeps a lone quote, which is both the start and the end of its text. A cell
    // of just two quotes becomes empty.
    if (cell.size() >= 2 && cell.startsWith(QUOTE) && cell.endsWith(QUOTE))
        return cell.mid(1, cell.size() - 2);
    return cell;
}

// A pasted cell's text as the cell takes it: without one enclosing pair of
// quotes, and with each VERTICAL TAB, which a word processor copies for a
// line break inside a paragraph, as the line break it stands for, as the
// other grids take it. A column of one-line values then drops it as it
// drops any pasted line break.
QString PastedCellText(const QString& cell)
{
    return Unquote(cell).replace(CellClip::CELL_BREAK, CRLF);
}

bool IsRangeRow(const CDataBaseCmd& row)
{
    // Decides the layout of a record in SerializeRows: these rows are stored whole, the others
    // only through their sub-row arrays.
    return (row.GetKind() == CMDROW_DETAIL && row.GetFlag(5) == 1)
           || (row.GetKind() == CMDROW_STRUCT_SET && row.GetFlag(6) == 1);
}

}  // namespace

const QString CMDINFO_CLIPBOARD_FORMAT = QStringLiteral("CmdInfo_ClipBoard_Data");

QString CmdInfoClipboardMimeType()
{
    return ClipboardFormatMimeType(CMDINFO_CLIPBOARD_FORMAT);
}

// ---------------------------------------------------------------- snapshots

void CEvntCmdMemento::SetGridChange(int operation, int firstGridRow, const QList<int>& heights)
{
    // The operation is what restoring this snapshot has to do to the grid lines, not what the
    // event did. The two snapshots of one event therefore hold opposite operations.
    m_nGridOperation = operation;
    m_nFirstGridRow = firstGridRow;
    m_listHeights = heights;
}

void CEvntCmdMemento::GetGridChange(int* pOperation, int* pFirstGridRow, QList<int>* pHeights) const
{
    *pOperation = m_nGridOperation;
    *pFirstGridRow = m_nFirstGridRow;
    *pHeights = m_listHeights;
}

// Keeps the pointers without owning them, so rows and dialog must outlive the use of the
// originator. Until rows and dialog are set, taking or restoring a snapshot does nothing.
void CEvntCmdOriginator::Bind(CDataCmdArray* pRows, CDataCmdArray* pSecondRows, CDlgBaseCmd* pDialog)
{
    m_pRows = pRows;
    m_pSecondRows = pSecondRows;
    m_pDialog = pDialog;
}

// The caller owns the returned snapshot. The second array is optional and is saved only if one was
// bound.
CEvntCmdMemento* CEvntCmdOriginator::CreateMemento() const
{
    if (!m_pRows || !m_pDialog)
        return nullptr;
    auto* pMemento = new CEvntCmdMemento;
    pMemento->m_arrRows.CopyFrom(*m_pRows);
    if (m_pSecondRows) {
        pMemento->m_pSecondRows = std::make_unique<CDataCmdArray>();
        pMemento->m_pSecondRows->CopyFrom(*m_pSecondRows);
    }
    pMemento->m_selection = m_pDialog->GetGridSelection();
    return pMemento;
}

void CEvntCmdOriginator::RestoreMemento(const CEvntCmdMemento& memento) const
{
    if (!m_pRows || !m_pDialog)
        return;
    // The rows come back before the grid is touched, so that the refresh further down reads the
    // restored data.
    m_pRows->CopyFrom(memento.m_arrRows);
    if (m_pSecondRows && memento.m_pSecondRows)
        m_pSecondRows->CopyFrom(*memento.m_pSecondRows);
    int operation = GRIDCHANGE_NONE;
    int first = 0;
    QList<int> heights;
    memento.GetGridChange(&operation, &first, &heights);
    if (operation == GRIDCHANGE_REMOVE) {
        for (int line = first + static_cast<int>(heights.size()) - 1; line >= first; --line)
            m_pDialog->RemoveGridRow(line);
    } else if (operation == GRIDCHANGE_INSERT) {
        // Insertion runs downwards, so each line lands at its final place with the height saved
        // for it.
        for (int i = 0; i < heights.size(); ++i)
            m_pDialog->InsertGridRow(first + i, heights[i]);
    }
    m_pDialog->RefreshAndSelect(memento.m_selection);
    // Lines just inserted lack the styles and pictures set per cell, so the columns are styled
    // again and the selection is set once more afterwards.
    m_pDialog->SetupColumnStyles();
    m_pDialog->SelectRange(memento.m_selection);
}

// ---------------------------------------------------------------- events

CEvntBaseCmd::CEvntBaseCmd(const CEvntCmdOriginator* pOriginator, CDlgBaseCmd* pDialog)
    : m_pOriginator(pOriginator), m_pDialog(pDialog)
{
}

CEvntBaseCmd::~CEvntBaseCmd() = default;

// Only the result 1 makes a step that can be undone. With any other result both snapshots are
// dropped, and Undo and Redo then return 0.
int CEvntBaseCmd::Execute()
{
    // Taken before Perform, because Do changes the rows in place.
    m_pBefore.reset(m_pOriginator->CreateMemento());
    const int result = Perform();
    if (result == 1) {
        m_pAfter.reset(m_pOriginator->CreateMemento());
        return 1;
    }
    m_pBefore.reset();
    m_pAfter.reset();
    return result;
}

// Restores the later snapshot instead of running Do again, so the outcome doesn't depend on what
// the clipboard or the source row holds by now.
int CEvntBaseCmd::Redo()
{
    if (!m_pAfter)
        return 0;
    m_pOriginator->RestoreMemento(*m_pAfter);
    return 1;
}

int CEvntBaseCmd::Undo()
{
    if (!m_pBefore)
        return 0;
    m_pOriginator->RestoreMemento(*m_pBefore);
    return 1;
}

int CEvntCmdCommon::Perform()
{
    // The selection is read before Do, which may insert or remove grid lines and so move it.
    const ST_CMD_SELECTION selection = m_pDialog->GetGridSelection();
    const int result = Do();
    if (result == 1)
        AfterDo(selection);
    return result;
}

void CEvntCmdCommon::AfterDo(const ST_CMD_SELECTION& selection)
{
    m_pDialog->RefreshAndSelect(selection);
}

CEvntCmdAddRow::CEvntCmdAddRow(const CEvntCmdOriginator* pOriginator, CDlgBaseCmd* pDialog, CDataCmdArray* pRows,
                               int index, int count, CDataBaseCmd* pPrototype)
    : CEvntCmdCommon(pOriginator, pDialog), m_nIndex(index), m_nCount(count), m_pPrototype(pPrototype),
      m_pRows(pRows)
{
}

int CEvntCmdAddRow::Do()
{
    if (!m_pRows || !m_pPrototype || m_nIndex < 0 || m_nCount < 1)
        return 0;
    // An array whose kind is still -1 takes the kind of the first row put into it.
    if (m_pRows->GetKind() == -1)
        m_pRows->SetKind(m_pPrototype->GetKind());
    // Past the end one row is appended; the grid gets as many lines as
    // rows were inserted, so undo removes exactly those.
    int inserted = 1;
    // An index beyond the end is pulled back to the end, and the count is ignored. With 4 rows,
    // index 6 and count 3, one row is added at index 4.
    if (m_nIndex >= m_pRows->GetSize()) {
        m_nIndex = m_pRows->GetSize();
        m_pRows->InsertAt(m_nIndex, m_pPrototype->Clone());
    } else {
        // All clones go in at the same index. They are equal, so it makes no difference that each
        // pushes the earlier ones down.
        for (int i = 0; i < m_nCount; ++i)
            m_pRows->InsertAt(m_nIndex, m_pPrototype->Clone());
        inserted = m_nCount;
    }
    m_nFirstGridRow = m_pDialog->GetFixedRowCount() + m_nIndex;
    const int height = m_pDialog->GetMinRowHeight();
    m_listHeights.clear();
    for (int i = 0; i < inserted; ++i) {
        m_pDialog->InsertGridRow(m_nFirstGridRow + i, height);
        m_listHeights.append(height);
    }
    return 1;
}

void CEvntCmdAddRow::AfterDo(const ST_CMD_SELECTION& selection)
{
    // Follows the same order as RestoreMemento, because the new lines need their column styles
    // before the selection is set for good.
    m_pDialog->RefreshAndSelect(selection);
    m_pDialog->SetupColumnStyles();
    m_pDialog->SelectRange(selection);
}

int CEvntCmdAddRow::Execute()
{
    const int result = CEvntCmdCommon::Execute();
    if (result == 1) {
        // The grid changes can be noted only now, since the snapshots and the line numbers exist
        // after the base has run. Undo has to remove the lines and redo has to insert them.
        m_pBefore->SetGridChange(GRIDCHANGE_REMOVE, m_nFirstGridRow, m_listHeights);
        m_pAfter->SetGridChange(GRIDCHANGE_INSERT, m_nFirstGridRow, m_listHeights);
    }
    return result;
}

CEvntCmdDelRow::CEvntCmdDelRow(const CEvntCmdOriginator* pOriginator, CDlgBaseCmd* pDialog, CDataCmdArray* pRows,
                               int index, int count)
    : CEvntCmdCommon(pOriginator, pDialog), m_nIndex(index), m_nCount(count), m_pRows(pRows)
{
}

int CEvntCmdDelRow::Do()
{
    // The whole range must lie inside the array; otherwise nothing is removed and no step is
    // recorded.
    if (!m_pRows || m_nIndex < 0 || m_nCount < 1 || m_nIndex >= m_pRows->GetSize()
        || m_nIndex + m_nCount > m_pRows->GetSize())
        return 0;
    // The index stays the same, as each removal moves the next row into its place.
    for (int i = 0; i < m_nCount; ++i)
        m_pRows->RemoveAt(m_nIndex);
    m_nFirstGridRow = m_pDialog->GetFixedRowCount() + m_nIndex;
    m_listHeights = QList<int>(m_nCount, 0);
    for (int line = m_nFirstGridRow + m_nCount - 1; line >= m_nFirstGridRow; --line) {
        m_listHeights[line - m_nFirstGridRow] = m_pDialog->GetRowHeight(line);
        m_pDialog->RemoveGridRow(line);
    }
    return 1;
}

int CEvntCmdDelRow::Execute()
{
    const int result = CEvntCmdCommon::Execute();
    if (result == 1) {
        // The mirror image of adding: undo inserts the lines again with their old heights, and
        // redo removes them.
        m_pBefore->SetGridChange(GRIDCHANGE_INSERT, m_nFirstGridRow, m_listHeights);
        m_pAfter->SetGridChange(GRIDCHANGE_REMOVE, m_nFirstGridRow, m_listHeights);
    }
    return result;
}

CEvntCmdChgCell::CEvntCmdChgCell(const CEvntCmdOriginator* pOriginator, CDlgBaseCmd* pDialog, CDataCmdArray* pRows,
                                 int index, int column, const QString& text)
    : CEvntCmdCommon(pOriginator, pDialog), m_nIndex(index), m_nColumn(column), m_strText(text), m_pRows(pRows)
{
}

int CEvntCmdChgCell::Do()
{
    // Tells whether the row accepted the text, which is not the same as the result. A text
    // accepted but cleaned down to the old content leaves this true while the result is 0.
    m_bTaken = false;
    CDataBaseCmd* pRow = m_pRows ? m_pRows->GetAt(m_nIndex) : nullptr;
    CAdptBaseCmd* pAdapter = GetAdapter(pRow);
    if (!pAdapter)
        return 0;
    // The text the cell holds already is no change, and is left as it is:
    // the setter would clean what the row was given from elsewhere.
    const QString before = pAdapter->GetCell(m_nColumn);
    if (m_strText == before)
        return 0;
    m_bTaken = pAdapter->SetCell(m_nColumn, m_strText);
    // A text the row refused, or cleaned down to what it held, changed nothing.
    return m_bTaken && GetAdapter(pRow)->GetCell(m_nColumn) != before ? 1 : 0;
}

CEvntCmdDelCell::CEvntCmdDelCell(const CEvntCmdOriginator* pOriginator, CDlgBaseCmd* pDialog, CDataCmdArray* pRows,
                                 int firstIndex, int firstColumn, int rowCount, int columnCount)
    : CEvntCmdCommon(pOriginator, pDialog), m_nFirstIndex(firstIndex), m_nFirstColumn(firstColumn),
      m_nRowCount(rowCount), m_nColumnCount(columnCount), m_pRows(pRows)
{
}

int CEvntCmdDelCell::Do()
{
    if (!m_pRows)
        return 1;
    // Cells that were empty already are no change: only a row that the
    // clearing changed makes this a step.
    bool bChanged = false;
    // Rows of the selection that lie past the end of the array are skipped.
    for (int i = 0; i < m_nRowCount && m_nFirstIndex + i < m_pRows->GetSize(); ++i) {
        CDataBaseCmd* pRow = m_pRows->GetAt(m_nFirstIndex + i);
        // The whole row is kept for comparison, not only the cleared cells, so a change that
        // clearing causes elsewhere in the row counts too.
        const std::unique_ptr<CDataBaseCmd> pBefore(pRow->Clone());
        for (int c = 0; c < m_nColumnCount; ++c) {
            CAdptBaseCmd* pAdapter = GetAdapter(pRow);
            if (pAdapter)
                pAdapter->ClearCell(m_nFirstColumn + c);
        }
        bChanged = bChanged || !pRow->SameAs(*pBefore);
    }
    return bChanged ? 1 : 0;
}

CEvntCmdEditSubDataOK::CEvntCmdEditSubDataOK(const CEvntCmdOriginator* pOriginator, CDlgBaseCmd* pDialog, int index,
                                             int subArray, const CDataCmdOperator* pEdited, CDataCmdOperator* pHolder)
    : CEvntCmdCommon(pOriginator, pDialog), m_nIndex(index), m_nSubArray(subArray), m_pEdited(pEdited),
      m_pHolder(pHolder)
{
}

int CEvntCmdEditSubDataOK::Do()
{
    // Replaces one sub-row array of the row with the rows edited in the sub-dialog. If that throws
    // a standard exception the result is 0, and Execute then drops its snapshots.
    try {
        CDataBaseCmd* pRow = m_pHolder ? m_pHolder->GetRows().GetAt(m_nIndex) : nullptr;
        if (pRow && m_pEdited)
            pRow->SetSubRows(&m_pEdited->GetRows(), m_nSubArray);
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

// ---------------------------------------------------------------- clipboard

CEvntCmdClipBoard::~CEvntCmdClipBoard()
{
    // An object that goes out of scope while open still hands over what was collected.
    if (m_bOpen)
        Close();
}

int CEvntCmdClipBoard::Open()
{
    // Without a GUI application there is no clipboard to hold.
    m_bOpen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    return m_bOpen;
}

int CEvntCmdClipBoard::Close()
{
    if (!m_bOpen)
        return 0;
    // Text and private form reach the clipboard together in one object, which the clipboard then
    // owns, hence the release. After mere reading nothing is pending, so the clipboard keeps its
    // content.
    if (m_pPending)
        QGuiApplication::clipboard()->setMimeData(m_pPending.release());
    m_bOpen = false;
    return 1;
}

void CEvntCmdClipBoard::Register()
{
    // Must run before PutRows and GetRows, which do nothing while the type is empty.
    m_strMimeType = CmdInfoClipboardMimeType();
}

void CEvntCmdClipBoard::SetText(const QString& text)
{
    if (!m_bOpen)
        return;
    // Starts a new data object and so discards rows put earlier. SetText has to come before
    // PutRows, which adds to the object already there.
    m_pPending = std::make_unique<QMimeData>();
    m_pPending->setText(text);
}

void CEvntCmdClipBoard::PutRows(const CDataCmdArray* pRows, int dialogId, int firstIndex, int count)
{
    if (!m_bOpen || m_strMimeType.isEmpty())
        return;
    const QByteArray data = SerializeRows(pRows, dialogId, firstIndex, count);
    if (data.isEmpty())
        return;
    if (!m_pPending)
        m_pPending = std::make_unique<QMimeData>();
    m_pPending->setData(m_strMimeType, data);
}

QString CEvntCmdClipBoard::GetText() const
{
    // Reads the system clipboard, not the data still pending here. An empty result stands both for
    // no text and for a clipboard that isn't open.
    const QMimeData* pData = m_bOpen ? QGuiApplication::clipboard()->mimeData() : nullptr;
    return pData && pData->hasText() ? pData->text() : QString();
}

void CEvntCmdClipBoard::GetRows(CDataCmdArray* pRows, int dialogId, int firstIndex, CNonXmlCharDrop& drop) const
{
    const QMimeData* pData = m_bOpen ? QGuiApplication::clipboard()->mimeData() : nullptr;
    if (pData && !m_strMimeType.isEmpty() && pData->hasFormat(m_strMimeType))
        DeserializeRows(pRows, dialogId, firstIndex, pData->data(m_strMimeType), drop);
}

// Writes the dialog id and the record count, then the records. A record starts with 1 and the
// whole row, or with 0 and each sub-row array behind its number, and closes with the end mark.
// DeserializeRows reads in this order, so the two must change together.
QByteArray CEvntCmdClipBoard::SerializeRows(const CDataCmdArray* pRows, int dialogId, int firstIndex,
                                            int count) const
{
    if (!pRows || firstIndex < 0 || count < 0)
        return QByteArray();
    // The count is cut to the rows that exist: with 5 rows, first index 3 and count 4, two records
    // are written. A first index past the end gives 0.
    const int records = std::max(0, std::min(count, pRows->GetSize() - firstIndex));
    CArchive archive;
    archive.WriteInt(dialogId);
    archive.WriteInt(records);
    for (int i = 0; i < records; ++i) {
        const CDataBaseCmd* pRow = pRows->GetAt(firstIndex + i);
        if (IsRangeRow(*pRow)) {
            archive.WriteInt(1);
            std::unique_ptr<CDataBaseCmd> pClone(pRow->Clone());
            pClone->Store(archive);
        } else {
            archive.WriteInt(0);
            for (int j = 0; j < pRow->GetSubRowArrayCount(); ++j) {
                archive.WriteInt(j);
                CDataCmdArray copy(*pRow->GetSubRows(j));
                copy.Serialize(archive);
            }
        }
        archive.WriteInt(RECORD_END_MARK);
    }
    return archive.GetData();
}

void CEvntCmdClipBoard::DeserializeRows(CDataCmdArray* pRows, int dialogId, int firstIndex, const QByteArray& data,
                                        CNonXmlCharDrop& drop) const
{
    if (!pRows || data.isEmpty() || firstIndex < 0)
        return;
    // Everything is read into a copy. A foreign dialog id, a wrong end mark or an archive
    // exception returns before the copy is taken over, so the caller's rows stay as they were.
    CDataCmdArray work(*pRows);
    // The private form is read as another program may have written it: its
    // texts pass the same filter as those of the cells.
    CNonXmlCharDrop loaded;
    try {
        CArchive archive(data);
        if (archive.ReadInt() != dialogId)
            return;
        const qint32 records = archive.ReadInt();
        for (qint32 i = 0; i < records; ++i) {
            CDataBaseCmd* pRow = work.GetAt(firstIndex + i);
            // Records beyond the last row are not read and no rows are added for them; what was
            // read up to here is still taken over.
            if (!pRow)
                break;
            if (archive.ReadInt() != 0) {
                pRow->Load(archive);
                pRow->LeaveOutNonXmlChars(loaded);
            } else {
                for (int j = 0; j < pRow->GetSubRowArrayCount(); ++j) {
                    // The stored array number is read only to move past it. The position j decides
                    // where the sub-rows go.
                    archive.ReadInt();
                    CDataCmdArray subRows;
                    subRows.Serialize(archive);
                    subRows.LeaveOutNonXmlChars(loaded);
                    pRow->SetSubRows(&subRows, j);
                }
            }
            // A wrong mark means that reading has got out of step with the data, so the earlier
            // records are given up as well.
            if (archive.ReadInt() != RECORD_END_MARK)
                return;
        }
    } catch (const CArchiveException&) {
        return;
    }
    pRows->CopyFrom(work);
    // Dropped characters are reported only once the rows that lost them are really in place.
    drop.Add(loaded.Count(), loaded.First());
}

// ---------------------------------------------------------------- text form

void CEvntCmdDataFormat::TextToRow(const QString& line, CDataBaseCmd* pRow, int firstColumn, CNonXmlCharDrop& drop,
                                   QList<std::pair<int, QString>>* pRefused) const
{
    QStringList cells;
    CCmdInfoDataType::SplitText(&cells, line, u'\t', 1);
    for (int k = 0; k < cells.size(); ++k) {
        CAdptBaseCmd* pAdapter = GetAdapter(pRow);
        if (!pAdapter)
            continue;
        // Counted per cell, so that characters dropped from a text the row then refuses are not
        // reported. The refused list gets the filtered text, which ReadClipboard later compares
        // with the cell.
        CNonXmlCharDrop cell;
        const QString text = cell.Take(PastedCellText(cells[k]));
        if (pAdapter->SetCell(firstColumn + k, text))
            drop.Add(cell.Count(), cell.First());
        else if (pRefused)
            pRefused->append({firstColumn + k, text});
    }
}

QString CEvntCmdDataFormat::RowToText(CDataBaseCmd* pRow, int firstColumn, int columnCount) const
{
    QString line;
    for (int c = 0; c < columnCount; ++c) {
        CAdptBaseCmd* pAdapter = GetAdapter(pRow);
        // A row without an adapter still yields an empty cell per column, so the columns of the
        // copied block stay aligned.
        AppendCell(&line, pAdapter ? pAdapter->GetCell(firstColumn + c) : QString(), c == 0);
    }
    return line + CRLF;
}

void CEvntCmdDataFormat::AppendCell(QString* pLine, const QString& cell, int bFirst) const
{
    if (!bFirst)
        *pLine += u'\t';
    QString text = cell;
    bool bQuote = false;
    // Breaks inside a cell become a plain line feed and the cell is quoted, which leaves the CR LF
    // pair to mark the end of a row. PasteTable splits at that pair only and so gets the cell back
    // in one piece.
    if (text.contains(CRLF)) {
        text.replace(CRLF, QStringLiteral("\n"));
        bQuote = true;
    } else if (text.contains(u'\r')) {
        text.replace(u'\r', u'\n');
        bQuote = true;
    } else if (text.contains(u'\n')) {
        bQuote = true;
    } else if (text.size() >= 2 && text.startsWith(QUOTE) && text.endsWith(QUOTE)) {
        // Pasting takes one enclosing pair off; a cell that has one of its
        // own gets another, so it comes back as it was.
        bQuote = true;
    }
    *pLine += bQuote ? QUOTE + text + QUOTE : text;
}

// ---------------------------------------------------------------- copy and paste

CEvntCmdCopy::CEvntCmdCopy(const CEvntCmdOriginator* pOriginator, CDlgBaseCmd* pDialog, CDataCmdArray* pRows,
                           int firstIndex, int firstColumn, int rowCount, int columnCount, int bWholeRows,
                           int dialogId)
    : CEvntCmdCommon(pOriginator, pDialog), m_nFirstIndex(firstIndex), m_nFirstColumn(firstColumn),
      m_nRowCount(rowCount), m_nColumnCount(columnCount), m_bWholeRows(bWholeRows), m_nDialogId(dialogId),
      m_pRows(pRows)
{
}

int CEvntCmdCopy::Do()
{
    CEvntCmdClipBoard clipboard;
    clipboard.Register();
    if (!clipboard.Open())
        return 0;
    const int result = WriteClipboard(&clipboard);
    // Only closing puts the collected data on the clipboard.
    clipboard.Close();
    return result;
}

int CEvntCmdCopy::WriteClipboard(CEvntCmdClipBoard* pClipboard)
{
    if (!pClipboard->IsOpen())
        return 0;
    pClipboard->SetText(BuildText());
    // The private form is added only for whole rows; a block of cells travels as text alone.
    if (m_bWholeRows == 1)
        pClipboard->PutRows(m_pRows, m_nDialogId, m_nFirstIndex, m_nRowCount);
    return 1;
}

QString CEvntCmdCopy::BuildText()
{
    CEvntCmdDataFormat format;
    QString text;
    for (int i = 0; i < m_nRowCount; ++i) {
        CDataBaseCmd* pRow = m_pRows ? m_pRows->GetAt(m_nFirstIndex + i) : nullptr;
        // A missing row gives a bare line end, so the text has one line for each row asked for.
        text += pRow ? format.RowToText(pRow, m_nFirstColumn, m_nColumnCount) : CRLF;
    }
    return text;
}

int CEvntCmdPaste::Do()
{
    // Clears what an earlier run left, since the code below only adds to these results or raises
    // them.
    m_leftOut = CNonXmlCharDrop();
    m_refused.clear();
    m_nTableRows = 0;
    m_nTableCols = 0;
    m_nFilledTableCols = 0;
    CEvntCmdClipBoard clipboard;
    clipboard.Register();
    int result = 0;
    if (clipboard.Open()) {
        result = ReadClipboard(&clipboard);
        clipboard.Close();
    }
    return result;
}

int CEvntCmdPaste::ReadClipboard(CEvntCmdClipBoard* pClipboard)
{
    // A clipboard without text has nothing to paste, nor has one of
    // nothing but what no file can hold: the cells keep their texts and
    // nothing is recorded. A VERTICAL TAB is a line break, no such
    // character.
    const QString text = pClipboard->GetText();
    if (text.isEmpty() || (!text.contains(CellClip::CELL_BREAK) && LeavesNothingToPaste(text, m_leftOut)))
        return 0;
    PasteText(text);
    // Comes after the text, so that private data written by the same dialog replaces what the text
    // put into these rows and brings the sub-rows with it.
    if (m_bWholeRows == 1)
        pClipboard->GetRows(m_pRows, m_nDialogId, m_nFirstIndex, m_leftOut);
    // A cell its row refused but that shows the pasted text after all (the
    // private data brought it, or the cell held it already) lost nothing.
    std::erase_if(m_refused, [this](const ST_CMD_REFUSED_CELL& cell) {
        CAdptBaseCmd* pAdapter = GetAdapter(m_pRows ? m_pRows->GetAt(cell.nIndex) : nullptr);
        return pAdapter && pAdapter->GetCell(cell.nColumn) == cell.strText;
    });
    return 1;
}

void CEvntCmdPaste::PasteText(const QString& text)
{
    // A tab or at least two non-empty lines make a table; anything else is one value for the whole
    // selection. Copying a single cell gives 5 and a line end, which counts as one line, so 5 goes
    // into each selected cell.
    const int lines = CountLines(text, CRLF);
    if (lines >= 2 || text.contains(u'\t')) {
        PasteTable(text);
        return;
    }
    QString value = text;
    const qsizetype firstBreak = value.indexOf(CRLF);
    // Removes the break only if it is the sole one and ends the text. A value with two breaks at
    // its end keeps both.
    if (firstBreak >= 0 && firstBreak == value.size() - 2)
        value.remove(CRLF);
    PasteSingle(value);
}

void CEvntCmdPaste::PasteTable(const QString& text)
{
    // A cell in quotes (a quote at its start up to a quote before a TAB or
    // the line's end) is one cell whatever it holds: its own TABs go, as a
    // paste into an open cell leaves them out, so that neither the cells
    // written nor the columns counted for the cut split it.
    const auto withoutQuotedTabs = [](const QString& line) {
        // Copies the line cell by cell. A quoted cell holding a, TAB, b, followed by a TAB and c,
        // comes out as the quoted cell ab, a TAB and c.
        QString out;
        out.reserve(line.size());
        qsizetype start = 0;
        for (;;) {
            qsizetype end = -1;
            if (start < line.size() && line.at(start) == QUOTE) {
                // A quote closes the cell only before a TAB or the line's end; quotes elsewhere
                // are passed over as text. Without a closing quote the cell is cut at the next TAB
                // like a plain one.
                for (qsizetype q = line.indexOf(QUOTE, start + 1); q >= 0; q = line.indexOf(QUOTE, q + 1)) {
                    if (q + 1 == line.size() || line.at(q + 1) == u'\t') {
                        end = q + 1;
                        break;
                    }
                }
            }
            if (end >= 0) {
                out += line.mid(start, end - start).remove(u'\t');
            } else {
                end = line.indexOf(u'\t', start);
                if (end < 0)
                    end = line.size();
                out += line.mid(start, end - start);
            }
            if (end >= line.size())
                return out;
            // After a TAB at the very end of the line the loop runs once more on an empty rest, so
            // the trailing empty cell is kept.
            out += u'\t';
            start = end + 1;
        }
    };
    QString table = text;
    // The splitter takes a single character, so the CR LF pair is first turned into a form feed. A
    // line feed on its own stays inside its cell.
    table.replace(CRLF, QStringLiteral("\f"));
    QStringList lines;
    CCmdInfoDataType::SplitText(&lines, table, u'\f', 0);
    for (QString& line : lines)
        line = withoutQuotedTabs(line);
    CEvntCmdDataFormat format;
    // Counts all pasted lines, including those for which the array has no row below.
    m_nTableRows = int(lines.size());
    m_nTableCols = 0;
    for (const QString& line : std::as_const(lines)) {
        // m_nTableCols follows the widest line, and m_nFilledTableCols the rightmost cell with
        // text. A line of a and two TABs alone gives 3 and 1. The inner loop stops at the best
        // column so far, since cells further left can't raise it.
        const QStringList cells = line.split(u'\t');
        m_nTableCols = std::max(m_nTableCols, int(cells.size()));
        // A cell of nothing but its quotes ("") is as empty as one without.
        for (int c = int(cells.size()); c > m_nFilledTableCols; --c) {
            if (!PastedCellText(cells[c - 1]).isEmpty()) {
                m_nFilledTableCols = c;
                break;
            }
        }
    }
    QList<std::pair<int, QString>> refused;
    for (int i = 0; i < lines.size(); ++i) {
        CDataBaseCmd* pRow = m_pRows ? m_pRows->GetAt(m_nFirstIndex + i) : nullptr;
        if (!pRow)
            break;
        // TextToRow appends to the list, so it is emptied for each row; the row index is added
        // afterwards.
        refused.clear();
        format.TextToRow(lines[i], pRow, m_nFirstColumn, m_leftOut, &refused);
        for (const auto& [column, cell] : std::as_const(refused))
            m_refused.push_back({m_nFirstIndex + i, column, cell});
    }
}

void CEvntCmdPaste::PasteSingle(const QString& text)
{
    // One value, however many cells take it: what it lost counts once.
    CNonXmlCharDrop leftOut;
    // Unquoted and filtered once, so that each selected cell gets the same text.
    const QString value = leftOut.Take(PastedCellText(text));
    bool bTaken = false;
    for (int i = 0; i < m_nRowCount; ++i) {
        CDataBaseCmd* pRow = m_pRows ? m_pRows->GetAt(m_nFirstIndex + i) : nullptr;
        if (!pRow)
            break;
        for (int c = 0; c < m_nColumnCount; ++c) {
            CAdptBaseCmd* pAdapter = GetAdapter(pRow);
            if (pAdapter && pAdapter->SetCell(m_nFirstColumn + c, value))
                bTaken = true;
            else if (pAdapter)
                m_refused.push_back({m_nFirstIndex + i, m_nFirstColumn + c, value});
        }
    }
    // If no cell took the value, nothing was lost from it and nothing is reported.
    if (bTaken)
        m_leftOut.Add(leftOut.Count(), leftOut.First());
}

// Counts runs of characters between delimiters, so empty lines don't count: a, two CR LF pairs and
// b give 2. Each character of the delimiters splits by itself, so a quoted cell with a line feed
// inside also counts as 2 and goes to PasteTable, which keeps it whole.
int CEvntCmdPaste::CountLines(const QString& text, const QString& delimiters) const
{
    int count = 0;
    int length = 0;
    for (const QChar c : text) {
        if (delimiters.contains(c)) {
            count += length > 0 ? 1 : 0;
            length = 0;
        } else {
            ++length;
        }
    }
    // The last line counts even without a line end.
    return count + (length > 0 ? 1 : 0);
}

// ---------------------------------------------------------------- manager

CEvntCmdManager::~CEvntCmdManager()
{
    ClearList(m_listRedo);
    ClearList(m_listUndo);
}

void CEvntCmdManager::Push(CEvntBaseCmd* pEvent)
{
    // The list takes ownership of the raw pointer, so the caller must not delete it.
    m_listUndo.emplace_back(pEvent);
}

int CEvntCmdManager::Undo()
{
    if (m_listUndo.empty())
        return 0;
    // The event leaves the list before it runs. If it has no snapshot to restore, it is in neither
    // list afterwards and is destroyed on return.
    std::unique_ptr<CEvntBaseCmd> pEvent = std::move(m_listUndo.back());
    m_listUndo.pop_back();
    if (!pEvent->Undo())
        return 0;
    m_listRedo.push_back(std::move(pEvent));
    return 1;
}

// The mirror of Undo: a successful event goes back to the end of the undo list, so repeated calls
// walk through the steps in their order.
int CEvntCmdManager::Redo()
{
    if (m_listRedo.empty())
        return 0;
    std::unique_ptr<CEvntBaseCmd> pEvent = std::move(m_listRedo.back());
    m_listRedo.pop_back();
    if (!pEvent->Redo())
        return 0;
    m_listUndo.push_back(std::move(pEvent));
    return 1;
}

void CEvntCmdManager::ClearList(EventList& list)
{
    // Removes from the back, so newer events are destroyed before older ones.
    while (!list.empty())
        list.pop_back();
}

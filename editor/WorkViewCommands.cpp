// The work view's commands on its part: the cell clipboard (copy, paste,
// clear, cut), adding and deleting elements, the reference clipboard and the
// jump to a reference's target, with the checks that offer them and the
// context menu that the right mouse button opens.
#include "editor/WorkView.h"

#include "core/CellClipboardText.h"
#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "model/DeviceModelKind.h"
#include "core/EventGuard.h"
#include "core/HoldableText.h"
#include "editor/CellColumn.h"
#include "editor/ChgItemCommand.h"
#include "editor/CommandManager.h"
#include "editor/CommandRegistry.h"
#include "editor/DialogSelectReference.h"
#include "editor/EditorFrame.h"
#include "editor/ElemCommands.h"
#include "editor/GridCopy.h"
#include "editor/ReferenceKeyword.h"
#include "editor/WorkViewRules.h"
#include "model/MemberColumns.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "model/RangeValue.h"
#include "model/ValueNotation.h"
#include "platform/CheckedIndex.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "platform/XmlText.h"
#include "plugin_api/ProfilePlugin.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>

#include <algorithm>
#include <memory>

using namespace ProfileInnerConst;

namespace {

// Texts of the resource module.
constexpr unsigned IDS_SELECTED_ELEMENTS = 159;
constexpr unsigned IDS_SUFFIX_DATATYPE = 1214;
constexpr unsigned IDS_SUFFIX_ASSIGN = 1222;
constexpr unsigned IDS_SUFFIX_ARGUMENT = 1225;
constexpr unsigned IDS_MENU_COPY = 7000;
constexpr unsigned IDS_MENU_PASTE = 7001;
constexpr unsigned IDS_MENU_ADD_ELEMENT = 7002;
constexpr unsigned IDS_MENU_DELETE_ELEMENT = 7003;
constexpr unsigned IDS_MENU_GO_TO_REFERENCE = 7004;
constexpr unsigned IDS_MENU_COPY_REFERENCE = 7005;
constexpr unsigned IDS_MENU_PASTE_REFERENCE = 7006;
constexpr unsigned IDS_MENU_CLEAR = 7007;
constexpr unsigned IDS_MENU_CUT = 7008;
constexpr unsigned IDS_REFERENCE_LEADS_NOWHERE = 10014;
constexpr unsigned IDS_CONFIRM_DELETE_ELEMENTS = 10044;
constexpr unsigned IDS_ELEMENT_NOT_DELETABLE = 10045;

const QString kCommandElementMissingText = QStringLiteral("ElemInfo is Uninitialized!");
constexpr QChar DOT = u'.';

// Selection modes of the mouse.
enum : int { SELECT_CELLS = 1, SELECT_ROWS = 2, SELECT_COLUMNS = 3, SELECT_OUTSIDE = 4 };

// Temporary items of a list, macro or range expansion, freed on every way out.
struct CTemporaryItems {
    CMSF_Profile_ItemArray items;
    ~CTemporaryItems() { DeleteItemInfoArray(items); }
};

QString ItemValueText(const CMSF_Profile_ItemInfo* pItem)
{
    return pItem && !pItem->m_arrData.isEmpty() ? pItem->m_arrData.first().strText : QString();
}

ST_WORKVIEW_SHELL& ShellSlot()
{
    static ST_WORKVIEW_SHELL shell;
    return shell;
}

QAction* FindAction(const QMenu& menu, int id)
{
    for (QAction* pAction : menu.actions()) {
        if (!pAction->isSeparator() && pAction->data().isValid() && pAction->data().toInt() == id)
            return pAction;
    }
    return nullptr;
}

void Enable(const QMenu& menu, int id, bool bEnable)
{
    if (QAction* pAction = FindAction(menu, id))
        pAction->setEnabled(bEnable);
}

// A pasted cell of nothing but blanks (spaces, no-break spaces; no line
// break) is a value the user copied, as the program's own copy keeps it
// and a paste into the open cell takes it: read as typed, it would lose
// every character and the value with it. Without values of the program's
// own copy, such cells of the block get their text as their one value;
// any other cell is read as typed.
CellValueClip::ValueRows WithBlankCellsKept(CellValueClip::ValueRows values, const QString& block)
{
    if (!values.isEmpty())
        return values;
    const auto isBlank = [](const QString& cell) {
        return !cell.isEmpty() && std::all_of(cell.begin(), cell.end(), [](QChar c) {
            return c.isSpace() && c != u'\r' && c != u'\n' && c != u'\t' && c != QChar::LineSeparator
                && c != QChar::ParagraphSeparator;
        });
    };
    bool bAnyBlank = false;
    CellValueClip::ValueRows rows;
    for (const QStringList& row : BlockTextToCells(block)) {
        QList<CellValueClip::CellValues>& cells = rows.emplace_back();
        for (const QString& cell : row) {
            if (!isBlank(cell)) {
                cells.append(std::nullopt);
                continue;
            }
            cells.append(QList<_ST_MSF_PROFILE_DATAINFO>{{ProfileInnerConst::DATAKIND_ITEM, cell}});
            bAnyBlank = true;
        }
    }
    return bAnyBlank ? rows : values;
}

}  // namespace

// ---- the shell ------------------------------------------------------------------------

void CWorkView::SetShell(ST_WORKVIEW_SHELL shell)
{
    ShellSlot() = std::move(shell);
}

const ST_WORKVIEW_SHELL& CWorkView::Shell()
{
    return ShellSlot();
}

CMSF_Profile_SectionInfo*& CWorkView::RefCopySection() const
{
    static CMSF_Profile_SectionInfo* s_pOwnRecord = nullptr;
    if (Shell().refCopySection) {
        if (CMSF_Profile_SectionInfo** ppSection = Shell().refCopySection(GetFrame()))
            return *ppSection;
    }
    return s_pOwnRecord;
}

// ---- what the cell paste needs ------------------------------------------------------

quint32 CWorkView::GetCellItemType(int row, int col)
{
    if (row < 1 || col < 1)
        return ITEMTYPE_NONE;
    try {
        return GetColumnItemType(col, row);
    } catch (...) {
        return ITEMTYPE_NONE;
    }
}

void CWorkView::RefillRow(int row)
{
    // The model is already right; a row that cannot be shown stays as it is.
    try {
        FillRow(ElementOfRow(row), row);
        m_grid.setRowHeight(row, CalcRowHeight(row));
    } catch (...) {
    }
}

// ---- helpers -----------------------------------------------------------------------

bool CWorkView::GridHasFocus() const
{
    const QWidget* pFocus = QApplication::focusWidget();
    return pFocus && (pFocus == &m_grid || m_grid.isAncestorOf(pFocus));
}

bool CWorkView::GetSelectedBlock(int& nRow1, int& nCol1, int& nRow2, int& nCol2) const
{
    m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
    return nRow1 >= 0 && nCol1 >= 0;
}

bool CWorkView::GetEditorCell(int& row, int& col) const
{
    if (!m_grid.IsEditing())
        return false;
    row = m_grid.EditRow();
    col = m_grid.EditCol();
    return row >= 1 && col >= 1;
}

void CWorkView::ExecuteCommand(BaseCommand* pCommand)
{
    if (pCommand)
        CommandManager::GetInstance()->Execute(pCommand);
}

bool CWorkView::OnCommand(int id)
{
    switch (id) {
    case ID_CELL_COPY:
        OnCopy();
        return true;
    case ID_CELL_PASTE:
        PasteCells();
        return true;
    case ID_CELL_CLEAR:
        OnClear();
        return true;
    case ID_CELL_CUT:
        OnCut();
        return true;
    case ID_ELEMENT_ADD:
        OnAddElement();
        return true;
    case ID_ELEMENT_DELETE:
        OnDeleteElement();
        return true;
    case ID_GO_TO_REFERENCE:
        OnGoToReference();
        return true;
    case ID_COPY_REFERENCE:
        CopyReference();
        return true;
    case ID_PASTE_REFERENCE:
        PasteReference();
        return true;
    default:
        return false;
    }
}

// ---- elements ------------------------------------------------------------------------

void CWorkView::OnAddElement()
{
    int nRow = m_grid.Rows();
    int nCount = 1;
    // A part without elements gets its first one, wherever the grid's
    // selection stands (on its header, or nowhere).
    if (m_grid.Row() >= 0 && !IsEmptyPart()) {
        int nRow1, nCol1, nRow2, nCol2;
        m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
        nRow = nRow1;
        nCount = nRow2 - nRow1 + 1;
    }
    std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), "AddElemCommand"));
    auto* pAdd = dynamic_cast<AddElemCommand*>(pCommand.get());
    if (!pAdd)
        return;
    pAdd->SetData(nCount, GetFrame(), m_pPartInfo, nRow);
    ExecuteCommand(pCommand.release());
}

void CWorkView::OnDeleteElement()
{
    int nRow1, nCol1, nRow2, nCol2;
    m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
    const int nCount = nRow2 - nRow1 + 1;
    if (!m_pPartInfo)
        return;
    CMSF_Profile_ElemArray elems;
    m_pPartInfo->GetElems(elems);
    // One protected element keeps all of them, those before it included.
    IProfilePlugin* pPlugin = GetProfilePlugin();
    for (int i = 0; i < nCount; ++i) {
        CMSF_Profile_ElemInfo* pElem = CheckedAt(elems, nRow1 - 1 + i);
        if (!CallIntoPlugin([&] { return pPlugin->IsElementDeletable(pElem); })) {
            ShowMessage({}, IDS_ELEMENT_NOT_DELETABLE, MB_ICONWARNING);
            return;
        }
    }
    if (ShowQuestion({LoadResourceString(IDS_SELECTED_ELEMENTS)}, IDS_CONFIRM_DELETE_ELEMENTS,
                     MB_OKCANCEL | MB_ICONQUESTION)
        != IDOK)
        return;
    std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), "DelElemCommand"));
    auto* pDelete = dynamic_cast<DelElemCommand*>(pCommand.get());
    if (!pDelete)
        return;
    pDelete->SetData(GetFrame(), nCount, m_pPartInfo, nRow1 - 1);
    ExecuteCommand(pCommand.release());
}

// ---- the cell clipboard ------------------------------------------------------------------

QString CWorkView::GetClipboardText()
{
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    return pClipboard ? pClipboard->text() : QString();
}

bool CWorkView::HasClipboardText() const
{
    // Asked whenever the commands' state is refreshed: only whether text is
    // offered, never the text, which another program may make as large as
    // it likes and which a paste fetches once.
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    const QMimeData* pData = pClipboard ? pClipboard->mimeData() : nullptr;
    return pData && pData->hasText();
}

bool CWorkView::HasCurrentCell() const
{
    if (GridHasFocus())
        return m_grid.Row() >= 0 && m_grid.Col() >= 0;
    return m_grid.IsEditing();
}

void CWorkView::OnCopy()
{
    CopyCells();
}

void CWorkView::OnClear()
{
    ClearCells();
}

void CWorkView::OnCut()
{
    CopyCells();
    ClearCells();
}

void CWorkView::CopyCells()
{
    // An open editor copies what it has selected, one cell; its own
    // selection stays, since no change of the grid's selection may end the
    // edit first.
    int nRows = 1;
    int nCols = 1;
    if (!m_grid.IsEditing()) {
        int nRow1, nCol1, nRow2, nCol2;
        if (!GetSelectedBlock(nRow1, nCol1, nRow2, nCol2))
            return;
        // The header row and the row-number column are never copied.
        if (nRow1 == 0 || nCol1 == 0) {
            nRow1 = std::max(nRow1, 1);
            nCol1 = std::max(nCol1, 1);
            if (nRow1 > nRow2 || nCol1 > nCol2)
                return;
            m_grid.Select(nRow1, nCol1, nRow2, nCol2);
        }
        nRows = nRow2 - nRow1 + 1;
        nCols = nCol2 - nCol1 + 1;
    }
    // Beside the text, the values the copied cells hold, which their texts
    // cannot always say; an open editor's selection is text alone.
    CellValueClip::ValueRows values;
    if (!m_grid.IsEditing())
        values = CopiedCellValues();
    const bool bCopied = CopyGridCells(m_grid, &m_strCopyText, [&](QMimeData& data) {
        if (!values.isEmpty())
            data.setData(QLatin1StringView(CellValueClip::MIME_TYPE), CellValueClip::Write(data.text(), values));
    });
    if (!bCopied)
        return;
    IEditorFrame* pFrame = GetFrame();
    if (CCommonUtility* pUtility = pFrame ? pFrame->GetCommonUtility() : nullptr) {
        pUtility->m_nClipRowCount = nRows;
        pUtility->m_nClipColCount = nCols;
        pUtility->m_nEditClipboardKind = 2;
    }
}

CellValueClip::ValueRows CWorkView::CopiedCellValues()
{
    CellValueClip::ValueRows rows;
    int nRow1, nCol1, nRow2, nCol2;
    if (!GetSelectedBlock(nRow1, nCol1, nRow2, nCol2) || !m_pPartInfo)
        return rows;
    CMSF_Profile_ElemArray elems;
    m_pPartInfo->GetElems(elems);
    for (int r = nRow1; r <= nRow2; ++r) {
        QList<CellValueClip::CellValues>& row = rows.emplace_back();
        const CMSF_Profile_ElemInfo* pElem = r >= 1 && r <= elems.size() ? elems.at(r - 1) : nullptr;
        for (int c = nCol1; c <= nCol2; ++c)
            row << CCellColumn(pElem, GetCellItemType(r, c)).CopiedValues(m_grid.TextMatrix(r, c));
    }
    return rows;
}

CellValueClip::ValueRows CWorkView::PastedCellValues(const QString& clip)
{
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    const QMimeData* pData = pClipboard ? pClipboard->mimeData() : nullptr;
    const QString format = QLatin1StringView(CellValueClip::MIME_TYPE);
    if (!pData || !pData->hasFormat(format))
        return {};
    CellValueClip::ValueRows rows = CellValueClip::Read(pData->data(format), clip).value_or(CellValueClip::ValueRows());
    // What no profile file can hold stays out of the values as out of the
    // text, whose paste says what it left out; a VERTICAL TAB is a line
    // break in the values as in the text.
    for (QList<CellValueClip::CellValues>& row : rows) {
        for (CellValueClip::CellValues& cell : row) {
            if (!cell)
                continue;
            for (_ST_MSF_PROFILE_DATAINFO& value : *cell) {
                value.strText.replace(CellClip::CELL_BREAK, QStringLiteral("\r\n"));
                RemoveNonXmlChars(value.strText);
            }
        }
    }
    return rows;
}

void CWorkView::ClearCells()
{
    CNonXmlCharDrop drop;
    if (m_grid.IsEditing()) {
        // Only the characters selected in the cell editor go, and only from
        // its own cell, whatever else the grid has selected. Nothing
        // selected leaves nothing to clear: no step, no change.
        int row, col;
        if (!GetEditorCell(row, col) || m_grid.EditSelLength() <= 0)
            return;
        const QString text =
            TextWithSelectionReplaced(m_grid.EditText(), m_grid.EditSelStart(), m_grid.EditSelLength(), {}, drop);
        ExecuteBlockPaste(row, col, 1, 1, CellToBlockText(text), drop);
        return;
    }
    int nRow1, nCol1, nRow2, nCol2;
    if (!GetSelectedBlock(nRow1, nCol1, nRow2, nCol2))
        return;
    nRow1 = std::max(nRow1, 1);
    nCol1 = std::max(nCol1, 1);
    const int nRows = nRow2 - nRow1 + 1;
    const int nCols = nCol2 - nCol1 + 1;
    if (nRows < 1 || nCols < 1)
        return;
    ExecuteBlockPaste(nRow1, nCol1, nRows, nCols, QString(), drop, {}, true);
}

void CWorkView::PasteCells()
{
    if (m_grid.IsEditing()) {
        // As the editor's own paste keys: the cell stays open for typing.
        const QClipboard* pClipboard = QGuiApplication::clipboard();
        m_grid.PasteIntoEditor(pClipboard ? pClipboard->text() : QString());
        return;
    }
    int nRow1, nCol1, nRow2, nCol2;
    if (IsEmptyPart()) {
        if (!GetSelectedBlock(nRow1, nCol1, nRow2, nCol2))
            nCol1 = nCol2 = 1;
        PasteIntoEmptyPart(std::max(nCol1, 1), std::max(nCol2 - std::max(nCol1, 1) + 1, 1));
        return;
    }
    if (!GetSelectedBlock(nRow1, nCol1, nRow2, nCol2))
        return;
    nRow1 = std::max(nRow1, 1);
    nCol1 = std::max(nCol1, 1);
    // The result cells of the variable row take nothing.
    if (CWorkViewRules(m_pPartInfo, {}).IsPasteRefused(nRow1, nCol2, m_grid.Cols()))
        return;

    // Nothing but what no file can hold pastes nothing; a VERTICAL TAB is
    // the line break it stands for, no such character.
    const QString clip = GetClipboardText();
    CNonXmlCharDrop drop;
    if (LeavesNothingToPaste(clip, drop, EPastedLineBreaks::eVerticalTabBreaks)) {
        drop.Tell();
        return;
    }
    QString block;
    int nRows = 0;
    int nCols = 0;
    if (!MakePasteBlock(clip, nRow2 - nRow1 + 1, nCol2 - nCol1 + 1, block, nRows, nCols, &drop,
                        [&](int row, int col) {
                            return CPasteCellCommand::WritesBlockCell(*GetGrid(), m_pPartInfo, nRow1, nCol1, row, col);
                        })) {
        drop.Tell();
        return;
    }
    drop.CutAtGrid({nRows, nCols, nRow1, nCol1, m_grid.Rows(), m_grid.Cols(), m_grid.FixedRows(), m_grid.FixedCols()});
    SetClipCounts(nRows, nCols);
    // A text this program copied brings the values of its cells along.
    const CellValueClip::ValueRows values = WithBlankCellsKept(PastedCellValues(clip), block);
    // A paste that would change no cell is no step, as a typed edit to the
    // same values is none, and says nothing of the characters it left out,
    // as the open editor's paste does; what the grid's end cut off is said.
    if (PasteChangesNothing(nRow1, nCol1, nRows, nCols, block, values)) {
        drop.TellCut();
        return;
    }
    ExecuteBlockPaste(nRow1, nCol1, nRows, nCols, block, drop, values);
}

bool CWorkView::IsEmptyPart() const
{
    return m_pPartInfo && m_pPartInfo->GetElemCount() == 0;
}

void CWorkView::PasteIntoEmptyPart(int nCol1, int nSelCols)
{
    // The rows of the block become the part's first elements, from column
    // nCol1 on: the new elements and their cells are one step.
    const QString clip = GetClipboardText();
    CNonXmlCharDrop drop;
    if (LeavesNothingToPaste(clip, drop, EPastedLineBreaks::eVerticalTabBreaks)) {
        drop.Tell();
        return;
    }
    QString block;
    int nRows = 0;
    int nCols = 0;
    if (!MakePasteBlock(clip, 1, nSelCols, block, nRows, nCols, &drop,
                        [&](int, int col) { return col >= 0 && nCol1 + col < m_grid.Cols(); })) {
        drop.Tell();
        return;
    }
    // Every row of the block becomes an element; columns beyond the last
    // are not taken.
    const int nFixedRows = m_grid.FixedRows();
    drop.CutAtGrid({nRows, nCols, nFixedRows, nCol1, nFixedRows + nRows, m_grid.Cols(), nFixedRows, m_grid.FixedCols()});
    // A block that brings no text and no value to any cell it writes would
    // add blank elements only: as the same paste onto rows that hold
    // nothing, it is no step; what the grid's end cut off is said. A cell
    // of nothing but line breaks (a VERTICAL TAB brings one) is read as
    // typed, without them: it brings no text either.
    const CellValueClip::ValueRows values = WithBlankCellsKept(PastedCellValues(clip), block);
    const CellRows cells = BlockTextToCells(block);
    const auto bringsText = [](QString cell) { return !cell.remove(u'\r').remove(u'\n').isEmpty(); };
    bool bBringsAnything = false;
    for (int r = 0; r < nRows && !bBringsAnything; ++r) {
        for (int c = 0; c < nCols && nCol1 + c < m_grid.Cols(); ++c) {
            const CellValueClip::CellValues cellValues = CellValueClip::ValuesAt(values, r, c);
            if (bringsText(cells.value(r).value(c)) || (cellValues && !cellValues->isEmpty())) {
                bBringsAnything = true;
                break;
            }
        }
    }
    if (!bBringsAnything) {
        drop.TellCut();
        return;
    }
    SetClipCounts(nRows, nCols);
    std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), "MacroCommand"));
    std::unique_ptr<BaseCommand> pAddCommand(CreateCommand(GetCommandRegistry(), "AddElemCommand"));
    std::unique_ptr<BaseCommand> pPasteCommand(CreateCommand(GetCommandRegistry(), "CPasteCellCommand"));
    auto* pSteps = dynamic_cast<MacroCommand*>(pCommand.get());
    auto* pAdd = dynamic_cast<AddElemCommand*>(pAddCommand.get());
    auto* pPaste = dynamic_cast<CPasteCellCommand*>(pPasteCommand.get());
    if (!pSteps || !pAdd || !pPaste)
        return;
    pAdd->SetData(nRows, GetFrame(), m_pPartInfo, 1);
    // The paste finds the new rows when it runs, after the elements went in.
    pPaste->SetData(GetFrame(), this, 1, nCol1, nRows, nCols, block);
    pPaste->SetCellValues(values);
    pSteps->AddCommand(pAddCommand.release());
    pSteps->AddCommand(pPasteCommand.release());
    {
        QScopedValueRollback<bool> action(m_bCellAction, true);
        ExecuteCommand(pCommand.release());
    }
    drop.Tell();
}

void CWorkView::PasteIntoEditor(const QString& strPasted)
{
    // The editor's own cell and no other, whatever the grid has selected:
    // what the user typed and pasted in one editor is one cell's text.
    int row, col;
    if (!GetEditorCell(row, col) || CWorkViewRules(m_pPartInfo, {}).IsPasteRefused(row, col, m_grid.Cols()))
        return;
    // A TAB inside a copied cell is that cell's, as a line break is: the
    // column keeps or drops it as it does a break.
    ST_EDITOR_PASTE paste =
        PasteIntoEditorText(m_grid.EditText(), m_grid.EditSelStart(), m_grid.EditSelLength(), strPasted,
                            EPastedLineBreaks::eVerticalTabBreaks, m_grid.EditMaxLength(), EQuotedTabs::eKept);
    if (!paste.bPastes) {
        // The editor stays as it is.
        paste.leftOut.Tell();
        return;
    }
    // The program's own copy of one cell, pasted as the cell's whole text,
    // brings its values along as the paste onto the closed cell does.
    const CellValueClip::ValueRows values = PastedCellValues(strPasted);
    const CellRows copied = ClipboardTextToCells(strPasted);
    const bool bCopiedCell = values.size() == 1 && values.first().size() == 1 && copied.size() == 1
                             && copied.first().size() == 1 && copied.first().first() == paste.strText;
    // Any other paste is an edit of what the cell showed: a value whose
    // text it left as it was keeps what it is.
    CellValueClip::ValueRows taken = values;
    const bool bEdited = !bCopiedCell;
    if (bEdited) {
        const CCellColumn column(ElementAt(row), GetColumnItemType(col, row));
        taken = column.HasItem() ? CellValueClip::ValueRows{{column.EditedValues(paste.strText,
                                                                                 CCellColumn::EEdit::ePasted)}}
                                 : CellValueClip::ValueRows();
    }
    // A paste that gives the cell back its text, or a text of the same
    // values, changes nothing, as such an edit does. Either way the edit
    // ends here, and the grid opens the cell again on the text it holds.
    const QString block = FillWithOneCell(CellToBlockText(paste.strText), 1, 1);
    if (PasteChangesNothing(row, col, 1, 1, block, taken, bEdited)) {
        m_grid.CancelEdit();
        return;
    }
    SetClipCounts(1, 1);
    ExecuteBlockPaste(row, col, 1, 1, block, paste.leftOut, taken, false, bEdited);
}

void CWorkView::SetClipCounts(int nRows, int nCols)
{
    IEditorFrame* pFrame = GetFrame();
    if (CCommonUtility* pUtility = pFrame ? pFrame->GetCommonUtility() : nullptr) {
        pUtility->m_nClipRowCount = nRows;
        pUtility->m_nClipColCount = nCols;
    }
}

bool CWorkView::PasteChangesNothing(int nRow1, int nCol1, int nRows, int nCols, const QString& block,
                                    const CellValueClip::ValueRows& values, bool bEdited)
{
    CPasteCellCommand paste;
    paste.SetData(GetFrame(), this, nRow1, nCol1, nRows, nCols, block);
    paste.SetCellValues(values);
    if (bEdited)
        paste.SetEditedValues();
    return paste.ChangesNothing(this);
}

void CWorkView::ExecuteBlockPaste(int nRow1, int nCol1, int nRows, int nCols, const QString& block,
                                  CNonXmlCharDrop& drop, const CellValueClip::ValueRows& values, bool bClear,
                                  bool bEdited)
{
    // The block holds the open editor's text already, without what it
    // leaves out: the command's write ends that edit untaken, and anything
    // the grid still reports is this action's.
    QScopedValueRollback<bool> action(m_bCellAction, true);
    std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), "CPasteCellCommand"));
    if (auto* pPaste = dynamic_cast<CPasteCellCommand*>(pCommand.get())) {
        pPaste->SetData(GetFrame(), this, nRow1, nCol1, nRows, nCols, block);
        pPaste->SetCellValues(values);
        if (bEdited)
            pPaste->SetEditedValues();
        if (bClear)
            pPaste->SetClearing();
        // A clear of cells that hold nothing is no step, as a paste that
        // changes nothing is none.
        if (bClear && pPaste->ChangesNothing(this))
            return;
        ExecuteCommand(pCommand.release());
    }
    // Told after the cells show what they took.
    drop.Tell();
}

void CWorkView::OnGridCharsLeftOut(int nCount, uint nFirst)
{
    if (!m_bCellAction)
        TellNonXmlCharsDropped(nCount, char32_t(nFirst));
}

void CWorkView::OnEditorPaste(const QString& strPasted)
{
    // The Paste command's rule, whichever key, menu, drop or middle button
    // of the editor brought the text.
    PasteIntoEditor(strPasted);
}

// ---- references --------------------------------------------------------------------------

bool CWorkView::CanGoToReference() const
{
    if (!GridHasFocus())
        return false;
    int nRow1, nCol1, nRow2, nCol2;
    m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
    if (nRow1 != nRow2 || nCol1 != nCol2 || nRow1 < 1 || nCol1 < 1)
        return false;
    try {
        CMSF_Profile_ElemInfo* pElem = ElementOfRow(nRow1);
        if (!pElem)
            return false;
        IEditorFrame* pFrame = GetFrame();
        const CCommonUtility* pUtility = pFrame ? pFrame->GetCommonUtility() : nullptr;
        const int nKind = pUtility ? pUtility->GetDeviceModelKind() : DEVICEMODELKIND_NONE;
        return Rules().CanGoToReference(*pElem, GetColumnItemType(nCol1, nRow1), nKind);
    } catch (...) {
        return false;
    }
}

void CWorkView::OnGoToReference()
{
    int nRow1, nCol1, nRow2, nCol2;
    m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
    const quint32 itemType = GetColumnItemType(nCol1, nRow1);
    CMSF_Profile_ElemInfo* pElem = ElementOfRow(nRow1);
    CMSF_Profile_ItemInfo* pItem = pElem ? GetColumnItem(*pElem, itemType) : nullptr;
    if (!pItem)
        return;

    IEditorFrame* pFrame = GetFrame();
    auto jump = [pFrame](CMSF_Profile_ItemInfo* pTarget) {
        if (Shell().jumpToReferencedElement)
            Shell().jumpToReferencedElement(pFrame, pTarget);
    };
    auto choose = [pFrame, pItem] {
        {
            CDialogSelectReference dialog(pFrame);
            dialog.m_pRefItem = pItem;
            dialog.DoModal();
        }
        if (Shell().focusProfileTree)
            Shell().focusProfileTree(pFrame);
    };

    switch (pItem->GetValueKind()) {
    case VALUEKIND_LIST:
    case VALUEKIND_MACRO: {
        CTemporaryItems targets;
        if (pItem->GetValueKind() == VALUEKIND_LIST)
            pItem->GetListItems(targets.items);
        else
            pItem->ExpandMacroValue(targets.items);
        if (targets.items.size() == 1)
            jump(targets.items.first());
        else if (targets.items.isEmpty())
            ShowMessage({ItemValueText(pItem)}, IDS_REFERENCE_LEADS_NOWHERE, MB_ICONERROR);
        else
            choose();
        break;
    }
    case VALUEKIND_RANGE: {
        _ST_RANGE_INFO range;
        CTemporaryItems bounds;
        GetRangeBounds(pItem, range);
        for (CMSF_Profile_ItemInfo* pBound : {range.pLowerItem, range.pUpperItem}) {
            if (pBound)
                bounds.items << pBound;
        }
        if (bounds.items.size() == 2)
            choose();
        else if (bounds.items.size() == 1)
            jump(pItem);
        break;
    }
    default:
        jump(pItem);
        break;
    }
}

bool CWorkView::CanCopyReference() const
{
    int nRow1, nCol1, nRow2, nCol2;
    m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
    if (nRow1 < 1 || nRow2 < 1)
        return false;
    if (m_nSelectMode == SELECT_ROWS)
        return !IsConditionPart();
    try {
        for (int c = nCol1; c <= nCol2; ++c) {
            if (!CWorkViewRules::IsReferenceSourceType(GetColumnItemType(c, nRow1)))
                return false;
        }
    } catch (...) {
        return false;
    }
    return true;
}

void CWorkView::CopyReference()
{
    IEditorFrame* pFrame = GetFrame();
    CCommonUtility* pUtility = pFrame ? pFrame->GetCommonUtility() : nullptr;
    if (!pUtility || !m_pPartInfo)
        return;
    QList<QString>& references = pUtility->m_arrReferenceClipboard;
    references.clear();
    int nRow1, nCol1, nRow2, nCol2;
    m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
    CMSF_Profile_ElemArray elems;
    m_pPartInfo->GetElems(elems);
    CMSF_Profile_SectionInfo* pSection = m_pPartInfo->m_pParentSection;
    const QString partPath = (pSection ? pSection->m_strLabel : QString()) + DOT + m_pPartInfo->m_strLabel;

    if (m_nSelectMode == SELECT_CELLS) {
        const quint32 itemType = GetColumnItemType(nCol1, nRow1);
        RefCopySection() = pSection;
        if (CWorkViewRules::IsResultType(itemType)) {
            references << ReferenceKeyword::KeywordOf(DATAKIND_CONDITIONREF) + partPath + DOT
                              + QStringLiteral("RESULT%1").arg(itemType - ITEMTYPE_RESULT_BASE);
            return;
        }
        QString suffix;
        if (itemType == ITEMTYPE_DATATYPE)
            suffix = LoadResourceString(IDS_SUFFIX_DATATYPE);
        else if (itemType == ITEMTYPE_ASSIGN)
            suffix = LoadResourceString(IDS_SUFFIX_ASSIGN);
        else if (itemType == ITEMTYPE_ARGUMENT)
            suffix = LoadResourceString(IDS_SUFFIX_ARGUMENT);
        for (int r = nRow1; r <= nRow2; ++r) {
            const CMSF_Profile_ElemInfo* pElem = CheckedAt(elems, r - 1);
            if (!pElem)
                continue;
            const QString reference = partPath + DOT + pElem->m_strLabel;
            references << (suffix.isEmpty() ? reference : reference + DOT + suffix);
        }
    } else if (m_nSelectMode == SELECT_ROWS) {
        for (int r = nRow1; r <= nRow2; ++r) {
            if (const CMSF_Profile_ElemInfo* pElem = CheckedAt(elems, r - 1))
                references << partPath + DOT + pElem->m_strLabel;
        }
    }
}

bool CWorkView::CanPasteReference() const
{
    IEditorFrame* pFrame = GetFrame();
    const CCommonUtility* pUtility = pFrame ? pFrame->GetCommonUtility() : nullptr;
    if (!pUtility || pUtility->m_arrReferenceClipboard.isEmpty() || !GridHasFocus())
        return false;
    int nRow1, nCol1, nRow2, nCol2;
    m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
    if (nRow1 != nRow2 || nCol1 != nCol2 || nRow1 < 1 || nCol1 < 1)
        return false;
    try {
        const CMSF_Profile_ElemInfo* pElem = ElementOfRow(nRow1);
        if (!pElem)
            return false;
        return Rules().CanPasteReference(*pElem, GetColumnItemType(nCol1, nRow1),
                                         pUtility->m_arrReferenceClipboard.first());
    } catch (...) {
        return false;
    }
}

void CWorkView::PasteReference()
{
    IEditorFrame* pFrame = GetFrame();
    CCommonUtility* pUtility = pFrame ? pFrame->GetCommonUtility() : nullptr;
    if (!pUtility || !m_pPartInfo)
        return;
    const int row = m_grid.Row();
    const int col = m_grid.Col();
    const quint32 itemType = GetColumnItemType(col, row);
    const QList<QString> references = pUtility->m_arrReferenceClipboard;
    const QString first = CheckedAt(references, 0);

    if (ReferenceKeyword::WrittenKind(first) == DATAKIND_CONDITIONREF) {
        CMSF_Profile_ElemInfo* pElem = ElementOfRow(row);
        if (!pElem) {
            ShowMessageText(kCommandElementMissingText, MB_OK);
            return;
        }
        // The recorded section is only compared, never read: it may be gone.
        const bool bCopiedAtOwnSection = RefCopySection() == m_pPartInfo->m_pParentSection;
        const QString text = CWorkViewRules(m_pPartInfo, {}).PastedConditionText(first, bCopiedAtOwnSection);
        std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), "CChgItemCommand"));
        auto* pChange = dynamic_cast<CChgItemCommand*>(pCommand.get());
        if (!pChange)
            return;
        pChange->SetData(pFrame, itemType, pElem, text);
        // A reference to what the cell names already is no step.
        if (pChange->ChangesNothing())
            return;
        ExecuteCommand(pCommand.release());
        // As the model reads it, keyword spelled as every cell spells it.
        m_grid.setTextMatrix(row, col, GetItemCellText(pElem, itemType));
        return;
    }

    const int nCount = std::min(int(references.size()), m_grid.Rows() - row);
    std::unique_ptr<BaseCommand> pCommand(CreateCommand(GetCommandRegistry(), "CPasteCellCommand"));
    auto* pPaste = dynamic_cast<CPasteCellCommand*>(pCommand.get());
    if (!pPaste)
        return;
    pPaste->SetReferenceData(pFrame, this, row, col, itemType, references, nCount);
    if (pPaste->ChangesNothing(this))
        return;
    ExecuteCommand(pCommand.release());
}

// ---- the mouse and the context menu ----------------------------------------------------

void CWorkView::OnGridMouseDown(short nButton, short /*nShift*/, double x, double y)
{
    constexpr short RIGHT_BUTTON = 2;
    int nRow1, nCol1, nRow2, nCol2;
    m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
    const int nLastRow = m_grid.Rows() - 1;
    const int nLastCol = m_grid.Cols() - 1;
    const int mr = m_grid.MouseRow();
    const int mc = m_grid.MouseCol();
    m_nPrevSelectMode = m_nSelectMode;
    const bool bRight = nButton == RIGHT_BUTTON;
    const bool bInBlock = mr >= nRow1 && mr <= nRow2 && mc >= nCol1 && mc <= nCol2;

    if (mr == -1 || mc == -1) {
        m_nSelectMode = SELECT_OUTSIDE;
    } else if (mc == 0) {
        m_nSelectMode = SELECT_ROWS;
        if (mr == 0)
            m_grid.Select(0, 0, nLastRow, nLastCol);
        else
            m_grid.Select(mr, 0, mr, nLastCol);
        m_grid.setFocus(Qt::MouseFocusReason);
    } else if (mr == 0) {
        m_nSelectMode = SELECT_COLUMNS;
        m_grid.Select(0, mc, nLastRow, mc);
        m_grid.setFocus(Qt::MouseFocusReason);
    } else if (bRight ? !bInBlock : nCol1 != 0) {
        m_nSelectMode = SELECT_CELLS;
    }
    if (!bRight)
        return;

    if (!bInBlock && mr >= 0 && mc >= 0) {
        m_grid.setCol(mc);
        m_grid.setRow(mr);
    }
    if (m_nSelectMode == m_nPrevSelectMode) {
        if (m_nSelectMode == SELECT_ROWS) {
            if (mr < nRow1 || mr > nRow2)
                m_grid.Select(mr, 0, mr, nLastCol);
            else
                m_grid.Select(nRow1, 0, nRow2, nLastCol);
            m_grid.setFocus(Qt::MouseFocusReason);
        } else if (m_nSelectMode == SELECT_COLUMNS) {
            if (mc >= nCol1 && mc <= nCol2)
                m_grid.Select(0, nCol1, nLastRow, nCol2);
            else
                m_grid.Select(0, mc, nLastRow, mc);
            m_grid.setFocus(Qt::MouseFocusReason);
        }
    } else if (m_nSelectMode == SELECT_ROWS) {
        m_grid.Select(mr, 0, mr, nLastCol);
    } else if (m_nSelectMode == SELECT_COLUMNS) {
        m_grid.Select(0, mc, nLastRow, mc);
    } else if (m_nSelectMode == SELECT_CELLS) {
        if (!bInBlock)
            m_grid.Select(mr, mc);
        else if (nRow1 == 0 || nCol1 == 0)
            m_grid.Select(std::max(nRow1, 1), std::max(nCol1, 1), nRow2, nCol2);
    }
    if (mr == 0 && mc == 0) {
        m_grid.Select(0, 0, nLastRow, nLastCol);
        m_grid.setFocus(Qt::MouseFocusReason);
    }

    // A selection from the variable row into its result cells has no menu.
    m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
    if (IsConditionPart() && (nRow1 == 0 || nRow1 == 1) && nCol2 > int(m_pPartInfo->m_dwConditionNumber)
        && nCol2 < nLastCol)
        return;

    if (m_pContextMenu)
        m_pContextMenu->close();
    auto* pMenu = new QMenu(this);
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    BuildContextMenu(*pMenu);
    AdjustContextMenu(*pMenu);
    m_pContextMenu = pMenu;
    pMenu->popup(m_grid.mapToGlobal(QPoint(int(x), int(y))));
}

void CWorkView::BuildContextMenu(QMenu& menu)
{
    auto add = [this, &menu](int id, unsigned textId, bool bEnabled) {
        QAction* pAction = menu.addAction(LoadResourceString(textId));
        pAction->setData(id);
        pAction->setEnabled(bEnabled);
        connect(pAction, &QAction::triggered, this, [this, id] { RunGuarded([this, id] { OnCommand(id); }); });
    };
    const bool bCurrentCell = HasCurrentCell();
    add(ID_CELL_COPY, IDS_MENU_COPY, true);
    add(ID_CELL_PASTE, IDS_MENU_PASTE, HasClipboardText());
    add(ID_CELL_CLEAR, IDS_MENU_CLEAR, bCurrentCell);
    add(ID_CELL_CUT, IDS_MENU_CUT, bCurrentCell);
    menu.addSeparator();
    add(ID_ELEMENT_ADD, IDS_MENU_ADD_ELEMENT, true);
    add(ID_ELEMENT_DELETE, IDS_MENU_DELETE_ELEMENT, true);
    add(ID_GO_TO_REFERENCE, IDS_MENU_GO_TO_REFERENCE, CanGoToReference());
    add(ID_COPY_REFERENCE, IDS_MENU_COPY_REFERENCE, CanCopyReference());
    add(ID_PASTE_REFERENCE, IDS_MENU_PASTE_REFERENCE, CanPasteReference());
}

void CWorkView::AdjustContextMenu(QMenu& menu)
{
    const int r = m_grid.Row();
    const int c = m_grid.Col();
    int nRow1, nCol1, nRow2, nCol2;
    m_grid.GetSelection(nRow1, nCol1, nRow2, nCol2);
    const int nSelectedRows = nRow2 - nRow1 + 1;
    const int nElems = m_pPartInfo ? m_pPartInfo->GetElemCount() : 0;
    const bool bCondition = IsConditionPart();

    if (r >= 0 && c >= 0) {
        for (int id : {ID_CELL_COPY, ID_CELL_CLEAR, ID_CELL_CUT})
            Enable(menu, id, true);
        if (r == 0) {
            for (int id : {ID_ELEMENT_DELETE, ID_ELEMENT_ADD, ID_COPY_REFERENCE})
                Enable(menu, id, false);
        } else if (r == 1 && bCondition) {
            Enable(menu, ID_ELEMENT_DELETE, nSelectedRows >= nElems);
        } else {
            Enable(menu, ID_ELEMENT_DELETE, true);
        }
        if (m_nSelectMode == SELECT_COLUMNS) {
            Enable(menu, ID_COPY_REFERENCE, false);
            Enable(menu, ID_ELEMENT_ADD, false);
        }
    } else {
        for (int id : {ID_CELL_COPY, ID_CELL_PASTE, ID_CELL_CLEAR, ID_CELL_CUT, ID_ELEMENT_DELETE, ID_COPY_REFERENCE})
            Enable(menu, id, false);
        if (r <= 1 && c == -1)
            Enable(menu, ID_ELEMENT_ADD, false);
    }
    if (bCondition) {
        // The variable row and at least one condition row always stay.
        if (nSelectedRows >= nElems)
            Enable(menu, ID_ELEMENT_DELETE, false);
        if (nRow1 == 1 && (nCol1 == 0 || nCol1 == 1) && nCol2 == m_grid.Cols() - 1) {
            Enable(menu, ID_CELL_COPY, false);
            Enable(menu, ID_ELEMENT_ADD, true);
        }
    }
    // A part without elements (an import leaves some so) must be able to
    // get its first ones, on its header as on its empty body: added, or
    // pasted as new rows. It has no cell to copy, clear or cut.
    if (nElems == 0 && m_pPartInfo) {
        Enable(menu, ID_ELEMENT_ADD, true);
        Enable(menu, ID_CELL_PASTE, HasClipboardText());
        for (int id : {ID_CELL_COPY, ID_CELL_CLEAR, ID_CELL_CUT})
            Enable(menu, id, false);
    }
}

// ---- the cell clipboard's texts -------------------------------------------------------

bool CWorkView::MakePasteBlock(const QString& strClip, int nSelRows, int nSelCols, QString& strBlock, int& nRows,
                               int& nCols, CNonXmlCharDrop* pDrop, const std::function<bool(int row, int col)>& fnWritten)
{
    // A VERTICAL TAB of the clipboard is a line break inside its cell.
    CNonXmlCharDrop told;
    const ST_CELL_PASTE_BLOCK block = ClipboardTextToPasteBlock(strClip, nSelRows, nSelCols, pDrop ? *pDrop : told,
                                                                fnWritten, EPastedLineBreaks::eVerticalTabBreaks);
    told.Tell();
    strBlock = block.strText;
    nRows = block.nRows;
    nCols = block.nCols;
    return nRows >= 1 && nCols >= 1;
}


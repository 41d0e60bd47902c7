#include "editor/PasteCellCommand.h"

#include "core/CellClipboardText.h"
#include "editor/CellColumn.h"
#include "editor/CommandGrid.h"
#include "editor/CommandRegistry.h"
#include "editor/EditorFrame.h"
#include "editor/WorkViewRules.h"
#include "model/MemberColumns.h"
#include "model/ProfileModel.h"

#include <algorithm>

using namespace ProfileInnerConst;

CPasteBlockText::CPasteBlockText(ICommandGrid& grid, int startRow, int startCol, int rowCount, int colCount,
                                 const QString& text)
{
    // Rows and columns beyond the grid are dropped.
    m_nLastRow = startRow + std::min(rowCount, grid.Rows() - startRow) - 1;
    m_nLastCol = startCol + std::min(colCount, grid.Cols() - startCol) - 1;
    grid.Select(startRow, startCol, m_nLastRow, m_nLastCol);
    grid.SetFocus();

    m_arrRows = BlockTextToCells(text);

    QStringList oldRows;
    for (int r = startRow; r <= m_nLastRow; ++r) {
        QStringList cells;
        for (int c = startCol; c <= m_nLastCol; ++c)
            cells << CellToBlockText(grid.TextMatrix(r, c));
        oldRows << cells.join(CellClip::CELL_SEP);
    }
    m_strOldText = oldRows.join(CellClip::ROW_SEP);
}

void CPasteBlockText::NextRow()
{
    ++m_nRow;
    m_nCell = 0;
}

CPasteCellCommand::CPasteCellCommand() = default;

CPasteCellCommand::~CPasteCellCommand() = default;

void CPasteCellCommand::SetData(IEditorFrame* pFrame, ICellPasteView* pView, int startRow, int startCol,
                                int rowCount, int colCount, const QString& text)
{
    if (!pView)
        return;
    m_pMainFrame = pFrame;
    m_pPartInfo = pView->GetPartInfo();
    m_nPasteMode = 0;
    m_nStartRow = startRow;
    m_nStartCol = startCol;
    m_nRowCount = rowCount;
    m_nColCount = colCount;
    m_strPasteText = text;
}

void CPasteCellCommand::SetReferenceData(IEditorFrame* pFrame, ICellPasteView* pView, int startRow, int startCol,
                                         quint32 itemType, const QStringList& texts, int count)
{
    if (!pView)
        return;
    m_pMainFrame = pFrame;
    m_pPartInfo = pView->GetPartInfo();
    m_nPasteMode = 2;
    m_nStartRow = startRow;
    m_nStartCol = startCol;
    m_nColCount = 0;
    m_nRowCount = count;
    m_nItemType = itemType;
    m_arrNewText = texts;
    m_arrOldText.clear();
    ICommandGrid* pGrid = pView->GetGrid();
    for (int i = 0; i < count; ++i)
        m_arrOldText << (pGrid ? pGrid->TextMatrix(startRow + i, startCol) : QString());
}

ICellPasteView* CPasteCellCommand::FindView()
{
    if (!m_pMainFrame || !m_pPartInfo)
        return nullptr;
    const QString sectionLabel = m_pPartInfo->m_pParentSection ? m_pPartInfo->m_pParentSection->m_strLabel : QString();
    ICellPasteView* pView = m_pMainFrame->FindDocumentView(sectionLabel, m_pPartInfo->m_strLabel);
    if (!pView) {
        m_pMainFrame->ActivateDocumentView(m_pPartInfo, 0);
        pView = m_pMainFrame->FindDocumentView(sectionLabel, m_pPartInfo->m_strLabel);
    }
    return pView && pView->GetGrid() ? pView : nullptr;
}

bool CPasteCellCommand::PasteBlock(ICellPasteView* pView)
{
    ICommandGrid* pGrid = pView->GetGrid();
    const int gridCols = pGrid->Cols();
    // An open editor's text is this paste's already: the edit ends untaken,
    // or the selection below would take it as a step of its own, which an
    // undo of this paste would leave behind.
    pGrid->CancelEdit();
    // Rows and columns beyond the grid are dropped; no element is created.
    CPasteBlockText block(*pGrid, m_nStartRow, m_nStartCol, m_nRowCount, m_nColCount, m_strPasteText);

    const CWorkViewRules rules(m_pPartInfo, {});
    for (int r = m_nStartRow; r <= block.LastRow(); ++r) {
        block.NextRow();
        for (int c = m_nStartCol; c <= block.LastCol(); ++c) {
            if (rules.IsPasteSkipped(r, c, gridCols))
                break;
            WriteCell(pView, r, c, block.NextCell());
        }
    }
    m_strPasteText = block.OldText();
    if (m_pMainFrame)
        m_pMainFrame->RefreshProfileRoot();
    return true;
}

bool CPasteCellCommand::ChangesNothing(ICellPasteView* pView) const
{
    ICommandGrid* pGrid = pView ? pView->GetGrid() : nullptr;
    if (!pGrid || !m_pPartInfo)
        return false;
    CMSF_Profile_ElemArray elems;
    m_pPartInfo->GetElems(elems);
    // The cell as WriteCell would write it: the element only where the
    // cell has an item type.
    const auto unchanged = [&](int row, int col, const QString& text) {
        const quint32 itemType = pView->GetCellItemType(row, col);
        const CMSF_Profile_ElemInfo* pElem =
            itemType != ITEMTYPE_NONE && row >= 1 && row <= elems.size() ? elems.at(row - 1) : nullptr;
        if (m_bClear && pElem && itemType != ITEMTYPE_LABEL)
            return CCellColumn(pElem, itemType).HoldsValues({});
        if (const CellValueClip::CellValues values = ValuesFor(pElem, itemType, row, col))
            return CCellColumn(pElem, itemType).HoldsValues(*values);
        return CWorkViewRules::WriteChangesNothing(pElem, itemType, text, pGrid->TextMatrix(row, col), PastedEdit());
    };
    const CWorkViewRules rules(m_pPartInfo, {});
    if (m_nPasteMode != 0) {
        for (int i = 0; i < m_nRowCount; ++i) {
            const int row = m_nStartRow + i;
            if (!unchanged(row, m_nStartCol, rules.PastedReferenceText(row, m_nItemType, m_arrNewText.value(i))))
                return false;
        }
        return true;
    }
    // The block as PasteBlock lays it over the grid.
    const int gridCols = pGrid->Cols();
    const int lastRow = m_nStartRow + std::min(m_nRowCount, pGrid->Rows() - m_nStartRow) - 1;
    const int lastCol = m_nStartCol + std::min(m_nColCount, gridCols - m_nStartCol) - 1;
    const CellRows rows = BlockTextToCells(m_strPasteText);
    for (int r = m_nStartRow; r <= lastRow; ++r) {
        for (int c = m_nStartCol; c <= lastCol; ++c) {
            if (rules.IsPasteSkipped(r, c, gridCols))
                break;
            if (!unchanged(r, c, rows.value(r - m_nStartRow).value(c - m_nStartCol)))
                return false;
        }
    }
    return true;
}

bool CPasteCellCommand::WritesBlockCell(const ICommandGrid& grid, CMSF_Profile_PartInfo* pPart, int startRow,
                                        int startCol, int row, int col)
{
    const int r = startRow + row;
    const int c = startCol + col;
    if (row < 0 || col < 0 || r >= grid.Rows() || c >= grid.Cols())
        return false;
    const CWorkViewRules rules(pPart, {});
    for (int before = startCol; before <= c; ++before) {
        if (rules.IsPasteSkipped(r, before, grid.Cols()))
            return false;
    }
    return true;
}

void CPasteCellCommand::SelectColumn(ICommandGrid* pGrid)
{
    pGrid->Select(m_nStartRow, m_nStartCol, m_nStartRow + m_nRowCount - 1, m_nStartCol);
    pGrid->SetFocus();
    m_pMainFrame->RefreshProfileRoot();
}

bool CPasteCellCommand::Execute()
{
    ICellPasteView* pView = FindView();
    if (!pView)
        return false;
    m_arrItemCopies.clear();
    m_arrRowItems.clear();
    m_bKeepItems = true;
    if (m_nPasteMode == 0) {
        PasteBlock(pView);
    } else {
        const CWorkViewRules rules(m_pPartInfo, {});
        for (int i = 0; i < m_nRowCount; ++i) {
            const int row = m_nStartRow + i;
            WriteCell(pView, row, m_nStartCol, rules.PastedReferenceText(row, m_nItemType, m_arrNewText.value(i)));
        }
        SelectColumn(pView->GetGrid());
    }
    m_bKeepItems = false;
    KeepMadeItems();
    return true;
}

void CPasteCellCommand::KeepMadeItems()
{
    CMSF_Profile_ElemArray elems;
    if (m_pPartInfo)
        m_pPartInfo->GetElems(elems);
    for (ST_ROW_ITEMS& kept : m_arrRowItems) {
        kept.arrMade.clear();
        if (kept.nRow < 1 || kept.nRow > elems.size())
            continue;
        for (CMSF_Profile_ItemInfo* pItem : std::as_const(elems.at(kept.nRow - 1)->m_arrItems.List())) {
            if (!kept.arrItems.contains(pItem))
                kept.arrMade << pItem;
        }
    }
}

bool CPasteCellCommand::Undo()
{
    ICellPasteView* pView = FindView();
    if (!pView)
        return false;
    // The old texts go back into the grid as they were shown, and the items
    // themselves into the elements.
    m_bRestoring = true;
    if (m_nPasteMode == 0) {
        PasteBlock(pView);
    } else {
        for (int i = 0; i < m_nRowCount; ++i)
            WriteCell(pView, m_nStartRow + i, m_nStartCol, m_arrOldText.value(i));
        SelectColumn(pView->GetGrid());
    }
    m_bRestoring = false;
    RestoreItems(pView);
    // The caption shows the restored items, which are back only now.
    if (m_pMainFrame)
        m_pMainFrame->RefreshProfileRoot();
    return true;
}

void CPasteCellCommand::WriteCell(ICellPasteView* pView, int row, int col, const QString& text)
{
    ICommandGrid* pGrid = pView->GetGrid();
    pGrid->SetTextMatrix(row, col, text);
    if (m_bRestoring)
        return;
    const quint32 itemType = pView->GetCellItemType(row, col);
    CMSF_Profile_ElemInfo* pElem = nullptr;
    if (itemType != ITEMTYPE_NONE && m_pPartInfo) {
        CMSF_Profile_ElemArray elems;
        m_pPartInfo->GetElems(elems);
        pElem = row >= 1 && row <= elems.size() ? elems.at(row - 1) : nullptr;
    }
    if (!pElem)
        return;
    const CellValueClip::CellValues values = m_bKeepItems ? ValuesFor(pElem, itemType, row, col) : std::nullopt;
    if (m_bKeepItems) {
        const bool bRowKept = std::any_of(m_arrRowItems.begin(), m_arrRowItems.end(),
                                          [row](const ST_ROW_ITEMS& kept) { return kept.nRow == row; });
        if (!bRowKept)
            m_arrRowItems.push_back({row, pElem->m_arrItems, {}});
        ST_CELL_ITEM_COPY copy;
        copy.nRow = row;
        copy.dwItemType = itemType;
        if (itemType == ITEMTYPE_LABEL) {
            copy.strLabel = pElem->m_strLabel;
        } else {
            // The column's item, as the model decides it for the commit
            // below too. The write works on a copy in its place, whatever
            // it does to it: the item itself is kept for the undo.
            const CMSF_Profile_ItemInfo* pShown = GetColumnItem(*pElem, itemType);
            copy.nIndex = pShown ? int(pElem->m_arrItems.indexOf(pShown)) : -1;
            if (copy.nIndex >= 0) {
                CMSF_Profile_ItemInfo*& slot = pElem->m_arrItems[copy.nIndex];
                copy.pItem.reset(slot);
                slot = new CMSF_Profile_ItemInfo(*copy.pItem);
            }
        }
        m_arrItemCopies.push_back(std::move(copy));
    }
    // A clear takes the item away whatever it holds, one empty value too,
    // which its cell shows as nothing.
    const bool bClears = m_bKeepItems && m_bClear && itemType != ITEMTYPE_LABEL;
    const CWorkViewRules::ST_COMMIT commit =
        bClears  ? CWorkViewRules::CommitCellValues(*pElem, itemType, {})
        : values ? CWorkViewRules::CommitCellValues(*pElem, itemType, *values)
                 : CWorkViewRules::CommitCellText(*pElem, itemType, text, PastedEdit());
    if (m_bKeepItems && itemType != ITEMTYPE_LABEL) {
        CMSF_Profile_ItemInfo* pLeft = GetColumnItem(*pElem, itemType);
        // Written into, a lone comment that the COMMENT1 cell showed is
        // a COMMENT1, as a typed text makes it: in that column's place,
        // with that column's number, where a reload of the saved member
        // reads it. The comment itself is kept for the undo.
        if (commit.bValuesWritten && pLeft && pLeft->m_dwItemType != itemType) {
            auto* pOwn = new CMSF_Profile_ItemInfo(itemType);
            pOwn->SetValues(pLeft->m_arrData.toList());
            ReplaceColumnItem(*pElem, pLeft, pOwn);
            delete pLeft;
            pLeft = pOwn;
        }
        m_arrItemCopies.back().pLeft = pLeft;
    }
    if (commit.strShown != text)
        pGrid->SetTextMatrix(row, col, commit.strShown);
    // The row follows its lines whatever the write did, an emptied tall
    // cell included.
    pView->FitRowHeight(row);
}

CellValueClip::CellValues CPasteCellCommand::ValuesFor(const CMSF_Profile_ElemInfo* pElem, quint32 itemType, int row,
                                                     int col) const
{
    if (m_nPasteMode != 0 || m_arrCellValues.isEmpty() || !pElem)
        return std::nullopt;
    CellValueClip::CellValues values =
        CellValueClip::ValuesAt(m_arrCellValues, row - m_nStartRow, col - m_nStartCol);
    if (values && !m_bEditedValues && !CCellColumn(pElem, itemType).CanHold(*values))
        return std::nullopt;
    return values;
}

void CPasteCellCommand::RestoreItems(ICellPasteView* pView)
{
    if (!m_pPartInfo)
        return;
    CMSF_Profile_ElemArray elems;
    m_pPartInfo->GetElems(elems);
    const auto elemOfRow = [&elems](int row) { return row >= 1 && row <= elems.size() ? elems.at(row - 1) : nullptr; };
    QList<int> rows;
    for (auto it = m_arrItemCopies.rbegin(); it != m_arrItemCopies.rend(); ++it) {
        if (it->dwItemType == ITEMTYPE_LABEL) {
            if (CMSF_Profile_ElemInfo* pElem = elemOfRow(it->nRow))
                pElem->m_strLabel = it->strLabel;
        }
    }
    for (ST_ROW_ITEMS& kept : m_arrRowItems) {
        CMSF_Profile_ElemInfo* pElem = elemOfRow(kept.nRow);
        if (!pElem)
            continue;
        rows << kept.nRow;
        QList<CMSF_Profile_ItemInfo*> held;
        for (const ST_CELL_ITEM_COPY& copy : m_arrItemCopies) {
            if (copy.nRow == kept.nRow && copy.pItem)
                held << copy.pItem.get();
        }
        QList<CMSF_Profile_ItemInfo*> dropped;
        if (RestoreItemList(*pElem, kept.arrItems, held, &kept.arrMade, dropped)) {
            qDeleteAll(dropped);
            for (ST_CELL_ITEM_COPY& copy : m_arrItemCopies) {
                if (copy.nRow == kept.nRow)
                    (void)copy.pItem.release();
            }
            continue;
        }
        // The element changed outside the undo history: each kept item goes
        // back in the place of what the paste made of its column, or in the
        // column's place; only what the paste made is freed, and whatever
        // else the row holds now stays, a second item that took the
        // column's place included.
        for (auto it = m_arrItemCopies.rbegin(); it != m_arrItemCopies.rend(); ++it) {
            if (it->nRow != kept.nRow || it->dwItemType == ITEMTYPE_LABEL)
                continue;
            const qsizetype made =
                kept.arrMade.contains(it->pLeft) ? pElem->m_arrItems.indexOf(it->pLeft) : -1;
            if (made >= 0)
                kept.arrMade.removeOne(it->pLeft);
            CMSF_Profile_ItemInfo* pMade = made >= 0 ? pElem->m_arrItems.at(made) : nullptr;
            CMSF_Profile_ItemInfo* pBack = it->pItem.release();
            if (pMade && pBack) {
                // A lone comment goes back where an item of its type is
                // placed, not in the place of the COMMENT1 made of it.
                ReplaceColumnItem(*pElem, pMade, pBack);
                delete pMade;
            } else if (made >= 0) {
                delete TakeColumnItemAt(*pElem, made);
            } else if (pBack) {
                InsertColumnItem(*pElem, pBack);
            }
        }
    }
    // The next Execute keeps the items anew.
    m_arrItemCopies.clear();
    m_arrRowItems.clear();
    std::sort(rows.begin(), rows.end());
    for (int row : std::as_const(rows))
        pView->RefillRow(row);
}

REGISTER_COMMAND(CPasteCellCommand)

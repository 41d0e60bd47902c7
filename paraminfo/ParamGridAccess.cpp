/*
 * Forwards the dialog-grid commands' calls to the grid with row and column numbers unchanged; only
 * the colour query takes several steps.
 */
#include "paraminfo/ParamGridAccess.h"

#include "platform/Grid.h"

int CParamGridAccess::Rows() const { return m_pGrid->Rows(); }
int CParamGridAccess::Cols() const { return m_pGrid->Cols(); }
QString CParamGridAccess::TextMatrix(int row, int col) const { return m_pGrid->TextMatrix(row, col); }
void CParamGridAccess::SetTextMatrix(int row, int col, const QString& text) { m_pGrid->setTextMatrix(row, col, text); }
void CParamGridAccess::AddItem(const QString& text, int index) { m_pGrid->AddItem(text, index); }
void CParamGridAccess::RemoveItem(int index) { m_pGrid->RemoveItem(index); }
void CParamGridAccess::Select(int row1, int col1, int row2, int col2) { m_pGrid->Select(row1, col1, row2, col2); }
void CParamGridAccess::SetFocus() { m_pGrid->setFocus(); }

quint32 CParamGridAccess::CellBackColor(int row, int col) const
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_pGrid->GetSelection(r1, c1, r2, c2);
    // The colour getter takes no cell, so the wanted one is selected first; const covers the
    // pointer, not the grid's selection.
    m_pGrid->Select(row, col);
    const quint32 colour = m_pGrid->CellBackColor();
    // Both corners go back, so a selection of rows 2 to 5 does not shrink to one cell.
    m_pGrid->Select(r1, c1, r2, c2);
    return colour;
}

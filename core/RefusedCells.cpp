#include "core/RefusedCells.h"

#include "platform/DisplayText.h"
#include "platform/Message.h"

void CRefusedCells::Add(int nRow, int nColumn, const QString& heading, const QString& text)
{
    if (m_nCount++ > 0)
        return;
    m_nRow = nRow;
    m_nColumn = nColumn;
    // A heading may stand on two lines in its cell.
    m_strHeading = heading.simplified();
    m_strText = text;
}

void CRefusedCells::Tell()
{
    if (m_nCount <= 0 || m_bTold)
        return;
    m_bTold = true;
    // The text stands in quotes: a line break or TAB in it would break the
    // message's line or hide, so each such character shows as its code.
    ShowMessage({QString::number(m_nCount), QString::number(m_nRow), QString::number(m_nColumn), m_strHeading,
                 ShowHiddenChars(m_strText).strText},
                IDS_PASTE_CELLS_REFUSED, MB_ICONWARNING);
}

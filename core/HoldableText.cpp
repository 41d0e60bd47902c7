/*
 * Strips characters that XML cannot hold from single texts or whole profiles and tells the user
 * what was lost. Each TakeInPlace overload goes one level down, from profile to section to
 * element, until the text overload removes the characters and Add sums them up. One
 * CNonXmlCharDrop can thus cover a whole paste or import and report it in one message. CutAtGrid
 * records how much of a pasted block fits the grid. Call Tell last, since it shows each of these
 * two reports once per object.
 */
#include "core/HoldableText.h"

#include "model/ProfileModel.h"
#include "platform/Message.h"
#include "platform/XmlText.h"

#include <algorithm>

void TellNonXmlCharsDropped(qsizetype nCount, char32_t first)
{
    if (nCount > 0)
        ShowMessage({QString::number(nCount), XmlCharName(first)}, IDS_NON_XML_CHARS_DROPPED, MB_ICONWARNING);
}

void TellCharsLeftOut(int nCount, uint nFirst)
{
    TellNonXmlCharsDropped(nCount, char32_t(nFirst));
}

QString CNonXmlCharDrop::Take(const QString& text)
{
    QString kept = text;
    TakeInPlace(kept);
    return kept;
}

void CNonXmlCharDrop::TakeInPlace(QString& text)
{
    char32_t first = 0;
    const qsizetype dropped = RemoveNonXmlChars(text, &first);
    Add(dropped, first);
}

// Sums the counts but keeps the first character of the earliest loss: drops of 2 and then 3 are
// reported as 5 with the character from the first drop.
void CNonXmlCharDrop::Add(qsizetype nCount, char32_t first)
{
    if (nCount <= 0)
        return;
    if (m_nCount == 0)
        m_first = first;
    m_nCount += nCount;
}

void CNonXmlCharDrop::TakeInPlace(CMSF_Profile_ElemInfo& elem)
{
    TakeInPlace(elem.m_strLabel);
    for (CMSF_Profile_ItemInfo* pItem : elem.m_arrItems) {
        if (!pItem)
            continue;
        // Most items hold only what XML holds: their values stay shared.
        const CMSF_Profile_ValueList& held = pItem->m_arrData;
        if (std::none_of(held.cbegin(), held.cend(),
                         [](const _ST_MSF_PROFILE_DATAINFO& data) { return FindNonXmlChar(data.strText) >= 0; }))
            continue;
        // Works on a list of its own and hands it back through SetValues, because held is a
        // read-only view of the item's values.
        QList<_ST_MSF_PROFILE_DATAINFO> values = held.toList();
        for (auto& data : values)
            TakeInPlace(data.strText);
        // The value is classified again from the text that is left.
        pItem->SetValues(values);
    }
}

void CNonXmlCharDrop::TakeInPlace(CMSF_Profile_SectionInfo& section)
{
    TakeInPlace(section.m_strLabel);
    TakeInPlace(section.m_strComment);
    for (CMSF_Profile_PartInfo* pPart : section.m_arrParts) {
        if (!pPart)
            continue;
        TakeInPlace(pPart->m_strLabel);
        TakeInPlace(pPart->m_strComment);
        TakeInPlace(pPart->m_strLabel2);
        for (CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
            if (pElem)
                TakeInPlace(*pElem);
        }
    }
}

void CNonXmlCharDrop::TakeInPlace(CMSF_Profile_ProfileData& profile)
{
    for (CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        if (pSection)
            TakeInPlace(*pSection);
    }
}

// With 10 grid rows, a start at row 8 and a block of 5 rows, 2 rows are taken; a start beyond the
// grid takes 0. Block sizes must not be negative, as std::clamp needs its lower bound not above
// the upper one.
void CNonXmlCharDrop::CutAtGrid(const ST_GRID_PASTE& paste)
{
    m_cut = paste;
    m_nRowsTaken = std::clamp(paste.nGridRows - paste.nStartRow, 0, paste.nBlockRows);
    m_nColsTaken = std::clamp(paste.nGridCols - paste.nStartCol, 0, paste.nBlockCols);
}

void CNonXmlCharDrop::Tell()
{
    if (m_nCount > 0 && !m_bTold) {
        // Set before the message is shown, so a further Tell does not repeat it, even one reached
        // while the message is open.
        m_bTold = true;
        TellNonXmlCharsDropped(m_nCount, m_first);
    }
    TellCut();
    m_refused.Tell();
}

void CNonXmlCharDrop::TellCut()
{
    const int nRowsCut = RowsCut();
    const int nColsCut = ColsCut();
    if ((nRowsCut <= 0 && nColsCut <= 0) || m_bCutTold)
        return;
    m_bCutTold = true;
    // Rows and columns as the user counts them: the first below the
    // headers and right of the row numbers is 1.
    const QString firstRow = QString::number(m_cut.nStartRow - m_cut.nFixedRows + 1);
    const QString firstCol = QString::number(m_cut.nStartCol - m_cut.nFixedCols + 1);
    const QString rows = QString::number(m_cut.nBlockRows);
    const QString cols = QString::number(m_cut.nBlockCols);
    // One message covers both directions when rows and columns are cut together. Its arguments
    // come in another order than in the single ones: both cut counts with their block sizes, then
    // the start cell, then what was taken.
    if (nColsCut <= 0) {
        ShowMessage({QString::number(nRowsCut), rows, firstRow, QString::number(m_nRowsTaken)}, IDS_PASTE_ROWS_CUT,
                    MB_ICONWARNING);
    } else if (nRowsCut <= 0) {
        ShowMessage({QString::number(nColsCut), cols, firstCol, QString::number(m_nColsTaken)}, IDS_PASTE_COLS_CUT,
                    MB_ICONWARNING);
    } else {
        ShowMessage({QString::number(nRowsCut), rows, QString::number(nColsCut), cols, firstRow, firstCol,
                     QString::number(m_nRowsTaken), QString::number(m_nColsTaken)},
                    IDS_PASTE_ROWS_COLS_CUT, MB_ICONWARNING);
    }
}

// Reports at once, with a counter that lives for this call only. For several texts share one
// CNonXmlCharDrop instead, or each text with a loss brings up its own message.
QString DropNonXmlChars(const QString& text)
{
    CNonXmlCharDrop drop;
    QString kept = drop.Take(text);
    drop.Tell();
    return kept;
}

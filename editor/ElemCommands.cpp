/*
 * Adds and removes elements of a part as undoable steps. SetData fixes the elements and the
 * position once, then Execute and Undo move the same element pointers in and out of the part, so a
 * redo brings back the same objects. An element belongs to the part while it is in its list and to
 * the command otherwise; each destructor frees only what the command holds at that time. Both
 * commands need a frame and a part, and refuse to act without them.
 */
#include "editor/ElemCommands.h"

#include "editor/CommandRegistry.h"
#include "editor/EditorFrame.h"
#include "model/ProfileModel.h"

#include <algorithm>

namespace {

// A list position that QList accepts for an insertion.
qsizetype ClampInsertIndex(qint64 index, const CMSF_Profile_ElemArray& list)
{
    return static_cast<qsizetype>(std::clamp<qint64>(index, 0, list.size()));
}

}  // namespace

AddElemCommand::~AddElemCommand()
{
    for (qsizetype i = 0; i < m_arrElemInfo.size(); ++i) {
        // Before the first Execute and after an Undo nothing counts as in the part, so all the
        // created elements are freed here.
        const bool bInPart = m_bExecuted && i < static_cast<qsizetype>(m_arrInPart.size()) && m_arrInPart[i];
        if (!bInPart)
            delete m_arrElemInfo[i];
    }
}

void AddElemCommand::SetData(qint32 nCount, IEditorFrame* pFrame, CMSF_Profile_PartInfo* pPart, qint32 nRow)
{
    m_pMainFrame = pFrame;
    m_pPartInfo = pPart;
    m_arrElemInfo.clear();
    for (qint32 i = 0; i < nCount; ++i) {
        auto* pElem = new CMSF_Profile_ElemInfo;
        pElem->m_pParentPart = pPart;
        m_arrElemInfo.append(pElem);
    }
    // The first element of a CONDITION part carries the first condition
    // columns: nothing may be inserted before it.
    if (pPart && pPart->m_dwPartType == PARTTYPE_CONDITION && nRow == 1 && pPart->EnsureElementsLoaded()
        && !pPart->m_arrElems.isEmpty())
        nRow = 2;
    // Row 2 means index 1, right behind the first element; an empty part keeps row 1 and so index
    // 0.
    m_nInsertRow = nRow;
    m_nElemCount = nCount;
}

bool AddElemCommand::Execute()
{
    if (!m_pMainFrame || !m_pPartInfo)
        return false;
    m_arrInPart.assign(m_arrElemInfo.size(), false);
    for (qsizetype i = 0; i < m_arrElemInfo.size(); ++i) {
        CMSF_Profile_ElemInfo* pElem = m_arrElemInfo[i];
        if (!m_pPartInfo->EnsureElementsLoaded() || !pElem)
            continue;
        pElem->m_pParentPart = m_pPartInfo;
        // The index stays the same for each element, so later ones land in front of earlier ones:
        // row 3 with two elements turns a, b, c into a, b, e1, e0, c. A row past the end appends.
        m_pPartInfo->m_arrElems.insert(ClampInsertIndex(qint64(m_nInsertRow) - 1, m_pPartInfo->m_arrElems), pElem);
        m_arrInPart[i] = true;
    }
    m_pMainFrame->ActivateDocumentView(m_pPartInfo, 1);
    m_bExecuted = 1;
    return true;
}

bool AddElemCommand::Undo()
{
    // Without a frame nothing is taken out, so the part still owns the
    // elements and the command must not claim them back.
    if (!m_pMainFrame || !m_pPartInfo)
        return false;
    for (qsizetype i = 0; i < m_arrElemInfo.size(); ++i) {
        if (i < static_cast<qsizetype>(m_arrInPart.size()) && m_arrInPart[i])
            m_pPartInfo->m_arrElems.removeOne(m_arrElemInfo[i]);
    }
    m_arrInPart.assign(m_arrElemInfo.size(), false);
    m_bExecuted = 0;
    m_pMainFrame->ActivateDocumentView(m_pPartInfo, 1);
    return true;
}

DelElemCommand::~DelElemCommand()
{
    if (m_pOwnedElems)
        qDeleteAll(*m_pOwnedElems);
}

void DelElemCommand::SetData(IEditorFrame* pFrame, qint32 nCount, CMSF_Profile_PartInfo* pPart, qint32 nFirst)
{
    m_pMainFrame = pFrame;
    m_pPartInfo = pPart;
    m_arrElemInfo.clear();
    const bool bLoaded = pPart && pPart->EnsureElementsLoaded();
    for (qint32 i = 0; i < nCount; ++i) {
        const qint64 index = qint64(nFirst) + i;
        const bool bInside = bLoaded && index >= 0 && index < pPart->m_arrElems.size();
        // A null keeps the place of an index outside the part, so entry i stands for index nFirst
        // + i: asking for three from index 2 of four elements gives e2, e3, null.
        m_arrElemInfo.append(bInside ? pPart->m_arrElems[index] : nullptr);
    }
    m_nStartIndex = nFirst;
    m_nElemCount = nCount;
}

bool DelElemCommand::Execute()
{
    if (!m_pMainFrame || !m_pPartInfo)
        return false;
    // The command takes exactly the elements it will free: an index that was
    // outside the part when configured removes nothing.
    for (CMSF_Profile_ElemInfo* pElem : m_arrElemInfo) {
        if (pElem && m_pPartInfo->EnsureElementsLoaded())
            m_pPartInfo->m_arrElems.removeOne(pElem);
    }
    m_pMainFrame->ActivateDocumentView(m_pPartInfo, 1);
    m_pMainFrame->RefreshProfileRoot();
    m_pOwnedElems = &m_arrElemInfo;
    return true;
}

bool DelElemCommand::Undo()
{
    if (!m_pMainFrame || !m_pPartInfo)
        return false;
    for (qsizetype i = 0; i < m_arrElemInfo.size(); ++i) {
        CMSF_Profile_ElemInfo* pElem = m_arrElemInfo[i];
        if (!pElem || !m_pPartInfo->EnsureElementsLoaded())
            continue;
        pElem->m_pParentPart = m_pPartInfo;
        // Going upwards puts each element back at its old index, because those before it are
        // already in: e2 at 2, then e3 at 3.
        m_pPartInfo->m_arrElems.insert(ClampInsertIndex(qint64(m_nStartIndex) + i, m_pPartInfo->m_arrElems), pElem);
    }
    m_pMainFrame->ActivateDocumentView(m_pPartInfo, 1);
    // The elements back may be what the caption shows.
    m_pMainFrame->RefreshProfileRoot();
    m_pOwnedElems = nullptr;
    return true;
}

REGISTER_COMMAND(AddElemCommand)
REGISTER_COMMAND(DelElemCommand)

/*
 * Keeps one write reversible by pairing element-list snapshots with a count of undoable commands.
 * RecordPart must run before a part's list changes, and DiscardElement then holds what left it.
 * Commit or Rollback ends the write, whichever comes first, and later calls of either do nothing.
 * The notes of what was taken survive both endings.
 */
#include "cmdinfo/CmdInfoJournal.h"

#include "editor/CommandManager.h"

#include <QSet>

CCmdInfoEditJournal::CCmdInfoEditJournal()
{
    CommandManager::GetInstance()->SaveRedoHistory();
}

CCmdInfoEditJournal::~CCmdInfoEditJournal()
{
    if (m_bOpen)
        Rollback();
}

void CCmdInfoEditJournal::RecordPart(CMSF_Profile_PartInfo* pPart)
{
    if (!pPart || !m_bOpen || m_recorded.contains(pPart))
        return;
    m_recorded.insert(pPart);
    // Elements are loaded first because the list copied next is the one Rollback puts back; a copy
    // taken before loading could lack some of them.
    pPart->EnsureElementsLoaded();
    m_arrParts.push_back({pPart, pPart->m_arrElems});
}

void CCmdInfoEditJournal::DiscardElement(CMSF_Profile_ElemInfo* pElement)
{
    if (pElement)
        m_arrDiscarded.push_back(pElement);
}

void CCmdInfoEditJournal::NotePartTaken(CMSF_Profile_PartInfo* pPart)
{
    if (!pPart)
        return;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    m_arrTaken.push_back({pPart, nullptr, pPart->m_strLabel, {}, elems.size()});
}

void CCmdInfoEditJournal::NoteMemberReplaced(const CMSF_Profile_PartInfo* pPart, const CMSF_Profile_ElemInfo* pElement)
{
    if (pPart && pElement)
        m_arrTaken.push_back({pPart, pElement, pPart->m_strLabel, pElement->m_strLabel});
}

void CCmdInfoEditJournal::Commit()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    // Each entry is deleted without a duplicate test, so an element must have been handed to
    // DiscardElement only once.
    for (CMSF_Profile_ElemInfo* pElement : m_arrDiscarded)
        delete pElement;
    m_arrDiscarded.clear();
    m_arrParts.clear();
    m_recorded.clear();
    CommandManager::GetInstance()->ClearSavedRedo();
}

void CCmdInfoEditJournal::Rollback()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    // The elements first, while every part the commands took out is still
    // alive inside its command.
    QSet<CMSF_Profile_ElemInfo*> original;
    // Gathered over every recorded part before any comparison, so an element moved from one
    // recorded part to another still counts as original and is not freed.
    for (const ST_PART_STATE& state : m_arrParts) {
        for (CMSF_Profile_ElemInfo* pElement : state.arrElems)
            original.insert(pElement);
    }
    QSet<CMSF_Profile_ElemInfo*> added;
    for (const ST_PART_STATE& state : m_arrParts) {
        for (CMSF_Profile_ElemInfo* pElement : std::as_const(state.pPart->m_arrElems.List())) {
            if (!original.contains(pElement))
                added.insert(pElement);
        }
        state.pPart->m_arrElems = state.arrElems;
    }
    // An element appended and then replaced within the same write.
    for (CMSF_Profile_ElemInfo* pElement : m_arrDiscarded) {
        if (!original.contains(pElement))
            added.insert(pElement);
    }
    qDeleteAll(added);
    m_arrDiscarded.clear();
    m_arrParts.clear();
    m_recorded.clear();

    // Undone in reverse: a part deleted and then added again under its label
    // comes back where it stood.
    CommandManager* pManager = CommandManager::GetInstance();
    for (int i = 0; i < m_nCommands; ++i)
        pManager->Undo();
    // The commands just undone must not stay redoable, so redo is cleared before the parked
    // history returns.
    pManager->ClearRedo();
    pManager->RestoreRedoHistory();
}

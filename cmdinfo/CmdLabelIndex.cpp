/*
 * Answers finds by label in two ways: with no scope open it walks the live lists, and within one
 * it asks a cached index per section or part. SectionIndex and PartIndex build an entry on demand
 * and trust it while its stored count equals the list's size. The Note methods patch an entry by
 * one item, so they must be called after the list itself has changed. The count is the only sign
 * of a stale entry, so a swap that keeps the count calls for Clear.
 */
#include "cmdinfo/CmdLabelIndex.h"

#include "model/KeptContent.h"

#include <algorithm>

CCmdLabelIndex::ST_SECTION_INDEX& CCmdLabelIndex::SectionIndex(const CMSF_Profile_SectionInfo* pSection)
{
    // A new entry starts at nParts -1, which no list size equals, so even an empty section is
    // built once. The reference points into the QHash and holds only until the next insertion.
    ST_SECTION_INDEX& index = m_sections[pSection];
    if (index.nParts == pSection->m_arrParts.size())
        return index;
    index.parts = CLabelIndex<CMSF_Profile_PartInfo>();
    // Counts every part, kept or not, and is set before the project-file test, so a section left
    // out of the project file is remembered as an empty index instead of being walked again.
    index.nParts = pSection->m_arrParts.size();
    m_nLooked += quint64(index.nParts);
    if (!IsInProjectFile(*pSection))
        return index;
    for (CMSF_Profile_PartInfo* pPart : ChangeableNodesOf(pSection->m_arrParts)) {
        if (pPart && IsInProjectFile(*pPart))
            index.parts.Append(pPart);
    }
    return index;
}

CCmdLabelIndex::ST_PART_INDEX* CCmdLabelIndex::PartIndex(CMSF_Profile_PartInfo* pPart)
{
    if (!pPart || !pPart->EnsureElementsLoaded())
        return nullptr;
    ST_PART_INDEX& index = m_parts[pPart];
    if (index.nMembers == pPart->m_arrElems.size())
        return &index;
    // nRoom still holds the earlier peak here: a part that once had 500 members and now has 20 is
    // indexed with room for 500.
    index.members = CLabelIndex<CMSF_Profile_ElemInfo>(pPart->m_arrElems, index.nRoom);
    index.nMembers = pPart->m_arrElems.size();
    index.nRoom = std::max(index.nRoom, index.nMembers);
    m_nLooked += quint64(index.nMembers);
    return &index;
}

QList<CMSF_Profile_PartInfo*> CCmdLabelIndex::KeptPartsOfLabel(const CMSF_Profile_SectionInfo* pSection,
                                                               const QString& label)
{
    if (!pSection)
        return {};
    if (m_nScopes == 0) {
        m_nLooked += quint64(pSection->m_arrParts.size());
        return FindProjectFilePartsOfLabel(ChangeableNode(pSection), label);
    }
    ++m_nLooked;
    return SectionIndex(pSection).parts.AllOf(label);
}

CMSF_Profile_PartInfo* CCmdLabelIndex::KeptPart(const CMSF_Profile_SectionInfo* pSection, const QString& label,
                                                quint32 dwPartType)
{
    if (!pSection)
        return nullptr;
    if (m_nScopes == 0) {
        m_nLooked += quint64(pSection->m_arrParts.size());
        return FindProjectFilePart(ChangeableNode(pSection), label, dwPartType);
    }
    ++m_nLooked;
    const CLabelIndex<CMSF_Profile_PartInfo>& parts = SectionIndex(pSection).parts;
    // Parts may share a label and differ in type, so the loop follows the matches in order until
    // the position turns negative.
    for (qsizetype at = parts.FirstAt(label); at >= 0; at = parts.NextAt(at)) {
        if (parts.At(at)->m_dwPartType == dwPartType)
            return parts.At(at);
    }
    return nullptr;
}

CMSF_Profile_ElemInfo* CCmdLabelIndex::Member(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    if (m_nScopes == 0) {
        if (!pPart || !pPart->EnsureElementsLoaded())
            return nullptr;
        for (CMSF_Profile_ElemInfo* pElement : std::as_const(pPart->m_arrElems.List())) {
            // Counts only up to the match: a hit on the third member adds 3, where an index
            // already made would add 1.
            ++m_nLooked;
            if (pElement && pElement->m_strLabel.compare(label, Qt::CaseInsensitive) == 0)
                return pElement;
        }
        return nullptr;
    }
    ++m_nLooked;
    const ST_PART_INDEX* pIndex = PartIndex(pPart);
    return pIndex ? pIndex->members.Find(label) : nullptr;
}

QList<CMSF_Profile_ElemInfo*> CCmdLabelIndex::MembersOfLabel(CMSF_Profile_PartInfo* pPart, const QString& label)
{
    if (m_nScopes == 0) {
        QList<CMSF_Profile_ElemInfo*> members;
        if (pPart && pPart->EnsureElementsLoaded()) {
            m_nLooked += quint64(pPart->m_arrElems.size());
            for (CMSF_Profile_ElemInfo* pElement : std::as_const(pPart->m_arrElems.List())) {
                if (pElement && pElement->m_strLabel.compare(label, Qt::CaseInsensitive) == 0)
                    members.append(pElement);
            }
        }
        return members;
    }
    ++m_nLooked;
    const ST_PART_INDEX* pIndex = PartIndex(pPart);
    return pIndex ? pIndex->members.AllOf(label) : QList<CMSF_Profile_ElemInfo*>();
}

void CCmdLabelIndex::NotePartAdded(const CMSF_Profile_SectionInfo* pSection, CMSF_Profile_PartInfo* pPart)
{
    const auto found = m_sections.find(pSection);
    if (found == m_sections.end() || !pPart)
        return;
    ST_SECTION_INDEX& index = found.value();
    // Only a part put at the end keeps the index in section order.
    if (index.nParts + 1 != pSection->m_arrParts.size() || pSection->m_arrParts.constLast() != pPart) {
        m_sections.erase(found);
        return;
    }
    // Raised even for a part that is not kept, because nParts is compared with the size of the
    // whole list.
    ++index.nParts;
    if (IsInProjectFile(*pSection) && IsInProjectFile(*pPart))
        index.parts.Append(pPart);
}

void CCmdLabelIndex::NotePartRemoved(const CMSF_Profile_SectionInfo* pSection, const CMSF_Profile_PartInfo* pPart)
{
    const auto found = m_sections.find(pSection);
    // Done even when the section has no index: a later part allocated at the same address could
    // otherwise be answered from the old entry.
    m_parts.remove(pPart);
    if (found == m_sections.end() || !pPart)
        return;
    ST_SECTION_INDEX& index = found.value();
    if (index.nParts - 1 != pSection->m_arrParts.size()) {
        m_sections.erase(found);
        return;
    }
    --index.nParts;
    index.parts.Remove(pPart);
}

void CCmdLabelIndex::NoteMemberAppended(const CMSF_Profile_PartInfo* pPart, CMSF_Profile_ElemInfo* pElement)
{
    const auto found = m_parts.find(pPart);
    if (found == m_parts.end() || !pElement)
        return;
    ST_PART_INDEX& index = found.value();
    if (index.nMembers + 1 != pPart->m_arrElems.size() || pPart->m_arrElems.constLast() != pElement) {
        m_parts.erase(found);
        return;
    }
    ++index.nMembers;
    index.nRoom = std::max(index.nRoom, index.nMembers);
    index.members.Append(pElement);
}

void CCmdLabelIndex::NoteMemberRemoved(const CMSF_Profile_PartInfo* pPart, const CMSF_Profile_ElemInfo* pElement)
{
    const auto found = m_parts.find(pPart);
    if (found == m_parts.end() || !pElement)
        return;
    ST_PART_INDEX& index = found.value();
    // After a reset nMembers is -1, and one less than that equals no size, so further removals
    // keep landing here until a find rebuilds the entry.
    if (index.nMembers - 1 != pPart->m_arrElems.size()) {
        // Made again on the next find, with the room it had.
        index.members = CLabelIndex<CMSF_Profile_ElemInfo>();
        index.nMembers = -1;
        return;
    }
    --index.nMembers;
    index.members.Remove(pElement);
}

void CCmdLabelIndex::Clear()
{
    // m_nLooked is left alone, since it counts over the object's whole life.
    m_sections.clear();
    m_parts.clear();
}

#pragma once
// What one write of the command-information editor changes in the profile,
// kept so that a write that fails can be taken back as a whole. Parts are
// added and deleted through the command manager: the journal counts those
// commands and undoes them. Elements are taken out of and appended to parts
// directly: the journal keeps each part's element list as it first found it
// and holds the elements taken out until the write is committed.

#include "model/ProfileModel.h"

#include <vector>

class CCmdInfoEditJournal
{
public:
    // Parks the document's redo history, which the commands of the write
    // would otherwise discard.
    CCmdInfoEditJournal();
    // Rolls back unless committed.
    ~CCmdInfoEditJournal();
    CCmdInfoEditJournal(const CCmdInfoEditJournal&) = delete;
    CCmdInfoEditJournal& operator=(const CCmdInfoEditJournal&) = delete;

    // Call before the part's element list is changed; only the first call
    // for a part counts.
    void RecordPart(CMSF_Profile_PartInfo* pPart);
    // Takes over an element that left a recorded part.
    void DiscardElement(CMSF_Profile_ElemInfo* pElement);
    // One more add or delete command went onto the undo stack.
    void CountCommand() { ++m_nCommands; }

    // Keeps the changes: frees the elements taken out and the parked history.
    void Commit();
    // Puts every recorded part's elements back, frees those that came in,
    // undoes the counted commands and brings the parked redo history back.
    void Rollback();

private:
    struct ST_PART_STATE {
        CMSF_Profile_PartInfo* pPart;
        CMSF_Profile_ElemArray arrElems;
    };

    std::vector<ST_PART_STATE> m_arrParts;
    std::vector<CMSF_Profile_ElemInfo*> m_arrDiscarded;
    int m_nCommands = 0;
    bool m_bOpen = true;
};

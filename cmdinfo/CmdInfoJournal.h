#pragma once
// What one write of the command-information editor changes in the profile,
// kept so that a write that fails can be taken back as a whole. Parts are
// added and deleted through the command manager: the journal counts those
// commands and undoes them. Elements are taken out of and appended to parts
// directly: the journal keeps each part's element list as it first found it
// and holds the elements taken out until the write is committed.
// It also notes what the write took away to make room for what it writes, so
// that a write run only to be rolled back tells what it would have taken.

#include "model/ProfileModel.h"

#include <QSet>
#include <QString>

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

    // What the write took away to make room: a whole part (pElement null),
    // or a member that an element of its label took the place of. The
    // labels and the count are taken when it goes; the pointers tell only
    // what it was and are not to be followed after a rollback.
    struct ST_TAKEN {
        const CMSF_Profile_PartInfo* pPart;
        const CMSF_Profile_ElemInfo* pElement;
        QString strPart;
        QString strMember;
        qsizetype nMembers = 0;
    };
    // Call before the part goes out of its section.
    void NotePartTaken(CMSF_Profile_PartInfo* pPart);
    // Call when the element is replaced by one of its label.
    void NoteMemberReplaced(const CMSF_Profile_PartInfo* pPart, const CMSF_Profile_ElemInfo* pElement);
    // In the order the write took them.
    const std::vector<ST_TAKEN>& Taken() const { return m_arrTaken; }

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
    QSet<const CMSF_Profile_PartInfo*> m_recorded;
    std::vector<CMSF_Profile_ElemInfo*> m_arrDiscarded;
    std::vector<ST_TAKEN> m_arrTaken;
    int m_nCommands = 0;
    bool m_bOpen = true;
};

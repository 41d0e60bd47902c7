// The finds by label of the command-information editor's opening and OK:
// the parts of a section that a project save keeps and the members of a
// part, each by its label without regard to case, in the order they stand.
// Within a load or a write an index (model/LabelIndex.h) is made on the
// first find in its section or part, so that each find costs the same
// whatever the profile's size; the editor's own adds and removals keep it
// up to date, and an index whose section or part no longer holds the count
// it saw is made again.
#pragma once

#include "model/LabelIndex.h"
#include "model/ProfileModel.h"

#include <QHash>
#include <QList>
#include <QString>

class CCmdLabelIndex
{
public:
    // The parts of the label that a project save keeps, in section order
    // (FindProjectFilePartsOfLabel).
    QList<CMSF_Profile_PartInfo*> KeptPartsOfLabel(const CMSF_Profile_SectionInfo* pSection, const QString& label);
    // The first kept part of the label and type (FindProjectFilePart).
    CMSF_Profile_PartInfo* KeptPart(const CMSF_Profile_SectionInfo* pSection, const QString& label,
                                    quint32 dwPartType);
    // The first member of the label (CMSF_Profile_PartInfo::FindElem).
    CMSF_Profile_ElemInfo* Member(CMSF_Profile_PartInfo* pPart, const QString& label);
    // Every member of the label, in part order.
    QList<CMSF_Profile_ElemInfo*> MembersOfLabel(CMSF_Profile_PartInfo* pPart, const QString& label);

    // The part was appended to its section / taken out of it.
    void NotePartAdded(const CMSF_Profile_SectionInfo* pSection, CMSF_Profile_PartInfo* pPart);
    void NotePartRemoved(const CMSF_Profile_SectionInfo* pSection, const CMSF_Profile_PartInfo* pPart);
    // The member was appended to its part / taken out of it.
    void NoteMemberAppended(const CMSF_Profile_PartInfo* pPart, CMSF_Profile_ElemInfo* pElement);
    void NoteMemberRemoved(const CMSF_Profile_PartInfo* pPart, const CMSF_Profile_ElemInfo* pElement);

    // Forgets every index: the profile may have changed in other ways.
    void Clear();

    // The labels the finds looked at since this index was made: one for
    // each find an index answers and one for each part or member that a
    // walk or the making of an index passes. What a load or a write costs
    // in finds, whatever the machine; what a find costs within the hash is
    // the hash's (qHash of ST_CASELESS_LABEL).
    quint64 GetLabelsLookedAt() const { return m_nLooked; }

    // The indexes are kept only within a load or a write, which opens a
    // scope; outside every scope each find walks the profile as it stands.
    // Opening and closing a scope forgets every index.
    class CScope
    {
    public:
        explicit CScope(CCmdLabelIndex& index) : m_index(index)
        {
            ++m_index.m_nScopes;
            m_index.Clear();
        }
        ~CScope()
        {
            --m_index.m_nScopes;
            m_index.Clear();
        }
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        CCmdLabelIndex& m_index;
    };

private:
    // The kept parts of a section; the section's part count when made.
    struct ST_SECTION_INDEX {
        qsizetype nParts = -1;
        CLabelIndex<CMSF_Profile_PartInfo> parts;
    };
    struct ST_PART_INDEX {
        qsizetype nMembers = -1;
        CLabelIndex<CMSF_Profile_ElemInfo> members;
        // The most members the part held while indexed: an index made again
        // after a write took members out has room for as many, which the
        // write mostly puts back.
        qsizetype nRoom = 0;
    };
    ST_SECTION_INDEX& SectionIndex(const CMSF_Profile_SectionInfo* pSection);
    ST_PART_INDEX* PartIndex(CMSF_Profile_PartInfo* pPart);

    QHash<const CMSF_Profile_SectionInfo*, ST_SECTION_INDEX> m_sections;
    QHash<const CMSF_Profile_PartInfo*, ST_PART_INDEX> m_parts;
    int m_nScopes = 0;
    quint64 m_nLooked = 0;
};

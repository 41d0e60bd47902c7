#pragma once
// The judge of what an editor's OK is about to write.
//
// An editor that writes parts into the project (the parameter and command
// information editors) must never make F7 worse, and must not hold rules
// of its own that drift from the check's. So before it writes, it asks one
// question of the check itself: does the project as OK would leave it give
// an error that the project as it stands does not?
//
// CTrialProject lists the project as OK would leave it (the project's
// other parts as they stand, the editor's would-be parts in their places)
// and runs the road's whole check on it (core/ProfileFileRoad.h,
// ROAD_CHECK: the format check, the interface-type check and every device
// model's check, on the profile file's content, every section). Only when
// that finds an error is the project as it stands checked the same way;
// an error of the first check that the second does not hold is OK's to
// answer for, wherever it falls. An error the project already held never
// is. Two messages are the same error where they name the same section and
// part labels, the same member (by its label and the how-manieth of that
// label it is, so that a member OK moves is still itself; by place where
// the message names no member of the part), the same item type and the
// same words. A message of no item type is said of the part as a whole,
// whatever member stands first.
//
// Use:
//
//     CTrialProject trial(project);
//     trial.SetSectionParts(pCommIf, pCommIfCopy->m_arrParts);  // a whole section as OK leaves it
//     trial.ReplacePart(pBlock, pOldPart, pNewPart);             // or part by part
//     trial.AddPart(pBlock, pAddedPart);
//     ST_TRIAL_CHECK_RESULT result;
//     trial.Check(service, result);
//     for (const ST_TRIAL_FINDING& finding : result.findings)
//         ... finding.pPart, finding.pElem, finding.bWouldBe ...
//
// One difference from F7, on purpose: F7 runs the device models only where
// the format check found no error at all; the trial always runs them (on
// both projects), as F7 will once the project's other errors are mended.
// So an error the project holds elsewhere (or a FILE or DEVICE section it
// lacks) does not hide what a device model says of what OK writes.
//
// The project is only read: the trial lists its parts and copies none but
// the few information parts the road copies for every check; loading its
// parts and classifying its values are done as F7 does them. The would-be
// parts are the caller's: they must outlive the trial and stay unchanged
// while it checks; the trial changes none of them.
//
// A project without a FILE or a DEVICE section (MissingRoadSection), which
// the road cannot take, is judged with an empty section of the type in
// both listings, so what OK writes is judged all the same; the lack itself
// is in both and so never OK's. That section bears a label no reference
// can name, so a reference finds what it finds in the project (a section of
// another type labelled "DEVICE", say), never it.
//
// No judge, no refusal: without the format plug-in (the profile type's
// plug-ins not loaded) no check can run, and F7 and the exports refuse to
// run at all, so there is nothing for OK to agree with. Check then returns
// TRIAL_NOT_JUDGED with the reason, and an editor writes as it did before
// the judge, by its own form rules alone; the same where a plug-in fails
// during the check (F7 names that failure when it is run). An editor must
// not take TRIAL_NOT_JUDGED for a refusal.

#include "plugin_api/PluginRecords.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class CCommonUtility;
class CMSF_Profile_ElemInfo;
class CMSF_Profile_PartInfo;
class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;
class CPartsListingProfile;

// One error OK would cause.
struct ST_TRIAL_FINDING {
    // The check's message as F7 shows it: its words (strText), section and
    // part labels, nRow (the member's place in the part, from 0), item
    // type and severity.
    _ST_KVD_CHECK_MESSAGE message;
    // The part the message falls on in the project as OK leaves it: one the
    // caller gave (bWouldBe) or one of the project's own; null where the
    // message names no part, or none of its labels is listed.
    CMSF_Profile_PartInfo* pPart = nullptr;
    // Its member at message.nRow (the part's members in order, as
    // GetElems gives them); null where the message names no member of it,
    // or no item (what the check says of the part as a whole).
    CMSF_Profile_ElemInfo* pElem = nullptr;
    bool bWouldBe = false;
    // "part.member" of a member that the project holds now, that OK's
    // write takes away and that pElem's items name (a reference, a
    // target): what a part OK keeps, or copies as it stands, loses; empty
    // where they name none.
    QString strNamesGone;
};

enum : int {
    TRIAL_NOT_JUDGED = 0,  // no check ran (strNotJudged says why): nothing to refuse
    TRIAL_JUDGED = 1,      // the check ran; findings hold the errors OK would cause
};

struct ST_TRIAL_CHECK_RESULT {
    int nResult = TRIAL_NOT_JUDGED;
    QString strNotJudged;
    // The errors of the project as OK leaves it that the project as it
    // stands does not give, in the check's order.
    QList<ST_TRIAL_FINDING> findings;
    // Whether the project as it stands was checked too (only where the
    // project as OK leaves it gives an error).
    bool bBeforeChecked = false;

    // An error OK would cause: what an editor's OK refuses.
    bool HasError() const { return !findings.isEmpty(); }
};

// The project as an editor's OK would leave it, for one check.
class CTrialProject
{
public:
    // The project must outlive the trial and stay unchanged while it lives.
    explicit CTrialProject(CMSF_Profile_ProfileData& project);
    ~CTrialProject();
    CTrialProject(const CTrialProject&) = delete;
    CTrialProject& operator=(const CTrialProject&) = delete;

    // The project's section would hold exactly these parts, in this order:
    // the project's own parts as they stand, the others would-be parts. A
    // section of another profile is ignored.
    void SetSectionParts(const CMSF_Profile_SectionInfo* pSection, const QList<CMSF_Profile_PartInfo*>& parts);
    // pWouldBe in the place of the section's part pOld (a part of the
    // project's section as the trial lists it); at the end where pOld is
    // not there.
    void ReplacePart(const CMSF_Profile_SectionInfo* pSection, const CMSF_Profile_PartInfo* pOld,
                     CMSF_Profile_PartInfo* pWouldBe);
    // pWouldBe after the section's other parts.
    void AddPart(const CMSF_Profile_SectionInfo* pSection, CMSF_Profile_PartInfo* pWouldBe);
    // The section's part pOld gone.
    void RemovePart(const CMSF_Profile_SectionInfo* pSection, const CMSF_Profile_PartInfo* pOld);
    // A section OK would add, after the project's, with every part it
    // holds: all would-be parts. The caller's; its label and type are used.
    void AddSection(CMSF_Profile_SectionInfo* pWouldBe);
    // The road's check on the project as it would be and, where that finds
    // an error, on the project as it stands, without progress; result as
    // described above. Returns result.nResult. Throws nothing
    // but what memory allocation throws.
    int Check(const CCommonUtility& service, ST_TRIAL_CHECK_RESULT& result);

private:
    // The trial's own section standing for pSection; null for a section
    // not of the project.
    CMSF_Profile_SectionInfo* SectionFor(const CMSF_Profile_SectionInfo* pSection) const;
    bool IsWouldBe(const CMSF_Profile_PartInfo* pPart) const;
    // What the finding's member names that OK's write takes away.
    QString NamesGone(const CMSF_Profile_ElemInfo* pElem) const;

    CMSF_Profile_ProfileData& m_project;
    // Every project section's stand-in, in the project's order, and the
    // sections OK would add: each lists parts it does not own.
    std::unique_ptr<CPartsListingProfile> m_pListing;
    QHash<const CMSF_Profile_SectionInfo*, CMSF_Profile_SectionInfo*> m_standIns;
    // The parts the project holds: any other part listed is a would-be part.
    QSet<const CMSF_Profile_PartInfo*> m_projectParts;
};

#pragma once
// The judge of what an editor's OK is about to write.
//
// An editor that writes parts into the project (the parameter and command
// information editors) must never write what F7 refuses, and must not hold
// rules of its own that drift from the check's. So before it writes, it
// asks the check itself: CTrialProject lists the project as OK would leave
// it (the project's other parts as they stand, the editor's would-be parts
// in their places) and runs the road's check on it (core/ProfileFileRoad.h,
// ROAD_CHECK: the format check, the interface-type check and every device
// model's check, on the profile file's content, as F7 runs them). What the
// check says of a would-be part comes back with that part and its member,
// so that the editor names its own row and column with the check's words.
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
//         if (finding.message.IsError()) ... finding.pPart, finding.pElem ...
//
// What is judged: the whole project as it would be, so a rule that compares
// a would-be part with the rest (a label used twice, a reference, the
// interface information) judges it as F7 would. What comes back: only the
// messages on the would-be parts, the parts the trial was given that are not
// the project's own (a project part listed again is the project's, as it
// stands). A message on any other part, or on no part, is left out: an
// editor's OK is not refused for what it does not write. An editor that
// gives whole copies of its sections gets the messages on every copied
// part; one it cannot lead to a row of its own is on a part it copied
// unchanged, and does not stop it either.
//
// One difference from F7, on purpose: F7 runs the device models only where
// the format check found no error at all; the trial runs them unless an
// error falls on a would-be part. So an error the project holds elsewhere
// (or a FILE or DEVICE section it lacks) does not hide what a device model
// says of the written parts, which F7 would say once that error is mended.
//
// The project is only read: the trial lists its parts and copies none but
// the few information parts the road copies for every check; loading its
// parts and classifying its values are done as F7 does them. The would-be
// parts are the caller's: they must outlive the trial and stay unchanged
// while it checks; the trial changes none of them.
//
// A project without a FILE or a DEVICE section (MissingRoadSection), which
// the road cannot take, is judged with an empty section of the type in the
// trial's listing, so the would-be parts are judged all the same; what the
// check says of that lack falls on no would-be part. That section bears a
// label no reference can name, so a reference finds what it finds in the
// project (a section of another type labelled "DEVICE", say), never it.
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

// One message of the check on a would-be part.
struct ST_TRIAL_FINDING {
    // The check's message as F7 shows it: its words (strText), section and
    // part labels, nRow (the member's place in the part, from 0), item
    // type and severity.
    _ST_KVD_CHECK_MESSAGE message;
    // The would-be part the message falls on, one the caller gave.
    CMSF_Profile_PartInfo* pPart = nullptr;
    // Its member at message.nRow (the part's members in order, as
    // GetElems gives them); null where the message names no member of it.
    CMSF_Profile_ElemInfo* pElem = nullptr;
};

enum : int {
    TRIAL_NOT_JUDGED = 0,  // no check ran (strNotJudged says why): nothing to refuse
    TRIAL_JUDGED = 1,      // the check ran; findings hold what it said of the would-be parts
};

struct ST_TRIAL_CHECK_RESULT {
    int nResult = TRIAL_NOT_JUDGED;
    QString strNotJudged;
    // Errors and warnings alike, in the check's order.
    QList<ST_TRIAL_FINDING> findings;
    // Whether the device models' checks ran (they do not once an error
    // falls on a would-be part).
    bool bDeviceModelsRan = false;

    // An error among the findings: what an editor's OK refuses.
    bool HasError() const;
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
    // What the check says of the project's own part comes back as if it
    // were a would-be part: for a check of the project as it stands, whose
    // findings on a part an editor rewrites tell what that part already
    // holds wrong before the editor touches it.
    void JudgeProjectPart(const CMSF_Profile_PartInfo* pPart);
    // Lists, of the project's sections, only these and every FILE and
    // DEVICE section (the header and the device information every rule
    // reads), to spare the check the sections the written parts neither
    // are in nor refer to. What the check would say of the written parts
    // through a section left out (a comparison across sections) is then
    // not said. Call it before the section changes.
    void ListOnly(const QList<const CMSF_Profile_SectionInfo*>& sections);

    // The road's check on the project as it would be, without progress;
    // result as described above. Returns result.nResult. Throws nothing
    // but what memory allocation throws.
    int Check(const CCommonUtility& service, ST_TRIAL_CHECK_RESULT& result);

private:
    // The trial's own section standing for pSection; null for a section
    // not of the project.
    CMSF_Profile_SectionInfo* SectionFor(const CMSF_Profile_SectionInfo* pSection) const;
    bool IsWouldBe(const CMSF_Profile_PartInfo* pPart) const;

    CMSF_Profile_ProfileData& m_project;
    // Every project section's stand-in, in the project's order, and the
    // stand-ins of the FILE and DEVICE sections the project lacks: each
    // lists parts it does not own.
    std::unique_ptr<CPartsListingProfile> m_pListing;
    QHash<const CMSF_Profile_SectionInfo*, CMSF_Profile_SectionInfo*> m_standIns;
    // The parts the project holds: any other part listed is a would-be part.
    QSet<const CMSF_Profile_PartInfo*> m_projectParts;
    // The project's parts judged as would-be parts (JudgeProjectPart).
    QSet<const CMSF_Profile_PartInfo*> m_judgedProjectParts;
};

#pragma once
// One road from a project to its profile file, taken alike by the window's
// check (F7), its exports, the batch EXPORT and the probe:
//
//   project → the files' content, made straight from the project: every
//   DEVICE section, replacement parts retyped or left out as the mode and
//   the choice ask, the date stamp in the member the file holds → the format
//   check, the interface-type check and every device model's check, all on
//   that content → the proposed name, from the values that content holds →
//   the writer, which writes that content, stamped with the time it writes.
//
// What is judged is what is written: a check that passes on the road writes
// a file that passes its own check, and a file refused is one whose own
// check refuses it. The project is only read: the road copies nothing but
// the small information parts it retypes and stamps, and lists every other
// part as it stands, so a check or an export holds little more than the
// project itself. A plug-in that takes no content is given the whole
// profile all the same, as a copy of its own for each call: nothing it does
// there reaches the project.
//
// DriveProfileFileRoad runs the steps; where a caller has a say (the window
// its progress dialog, its messages, its file dialogs) it gives its own
// CProfileFileRoadSteps.

#include "plugin_api/PluginRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CCommonUtility;
class CMSF_Profile_PartInfo;
class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;
class CPartsListingProfile;
class CProfileFileContent;
class QObject;

// What the road is taken for.
enum : int {
    ROAD_CHECK = 0,   // F7: every replacement part is judged as the device information it stands for
    ROAD_EXPORT = 1,  // an export: replacement parts out, or only the chosen ones in
};

// Stamps the first FILE_INFO part of the profile's FILE sections (the first
// FILE section's, unless that holds none; FindHeaderPart) with now: mode 1 CreateDate, CreateTime, ModDate, ModTime; mode 0 ModDate,
// ModTime; dates as "yyyy/MM/dd", times as "HH:mm:ss". Each goes into the
// DATA of that part's member of the label (any letter case) that the
// profile file holds, the first whose DATA has text, or, where none has,
// into the first of the label, which the stamp then puts into the file; the
// DATA keeps the stamp as its one value. A later FILE section keeps its
// dates, so the header rule (model/InfoMember.h) reads the stamps. The
// stamping stops at the first label without a member or a DATA; without a
// FILE_INFO part in a FILE section nothing is stamped.
void StampFileInfoDates(CMSF_Profile_ProfileData* pProfile, int mode, const QDateTime& now);

// The section type a project needs on the road and lacks (SECTIONTYPE_FILE
// or SECTIONTYPE_DEVICE, in that order); SECTIONTYPE_UNKNOW when it has both.
quint32 MissingRoadSection(const CMSF_Profile_ProfileData& project);

// The files one check or export makes of a project: one, or, for an export
// of chosen replacement parts, one per chosen part, each holding that part
// alone as the first DEVICE section's device information. A file's content
// is made when first asked for and kept until another file's is.
class CProfileFileRoad
{
public:
    // project must outlive the road and stay unchanged while it lives; its
    // parts are loaded. choice: one entry per replacement part of the first
    // DEVICE section, in order, -1 for one not chosen; with a chosen part an
    // export writes one file per chosen part and no DEVICE_INFO part of that
    // section. The project must hold a FILE and a DEVICE section
    // (MissingRoadSection).
    CProfileFileRoad(CMSF_Profile_ProfileData& project, int mode, const QList<int>& choice,
                     const QDateTime& stampTime);
    ~CProfileFileRoad();
    CProfileFileRoad(const CProfileFileRoad&) = delete;
    CProfileFileRoad& operator=(const CProfileFileRoad&) = delete;

    qsizetype FileCount() const;
    // An export of chosen replacement parts: one file per part, however many.
    bool PerPart() const { return m_bPerPart; }
    // The labels of the parts of the first file's first DEVICE section, in
    // order: for a per-part export, the part of each file.
    QStringList DevicePartLabels() const;
    const QDateTime& StampTime() const { return m_stampTime; }
    // Stamps every file anew with time (the export's write time).
    void Restamp(const QDateTime& time);

    // Replaces messages with the findings on every file's content, file by
    // file: the format check, one message of the program's own for each
    // interface information part whose CommIFTypeID names a type no
    // device-model plug-in serves, then, only where the file has no error, each device model's check.
    // A finding every file repeats is said once. pProgress receives the
    // format check's progress. Returns 1 when the checks ran. Without the
    // format plug-in it throws CPluginsNotLoadedError (core/PluginCall.h)
    // before anything runs. fnStopsModels as RunCheckSequence takes it
    // (core/CheckSequence.h); none: every error.
    int Check(const CCommonUtility& service, QObject* pProgress, CCheckMessageArray& messages,
              const std::function<bool(const _ST_KVD_CHECK_MESSAGE&)>& fnStopsModels = {});
    // The name the first file proposes (CCommonUtility::MakeDefaultFileName
    // of its content); 0 as that gives it.
    int ProposeName(const CCommonUtility& service, QString* pOut, QStringList* pNeeded = nullptr);
    // Writes the file's content to path with the first profile-format
    // plug-in; the writer's result (1 written), failures thrown.
    int Write(const CCommonUtility& service, qsizetype file, const QString& path, CLeftOutValueArray* pLeftOut);

private:
    CProfileFileContent& ContentOf(qsizetype file);

    // One of the road's own parts (a retyped or stamped copy), not the project's.
    bool IsOwn(const CMSF_Profile_PartInfo* pPart) const;

    CMSF_Profile_ProfileData& m_project;
    QDateTime m_stampTime;
    bool m_bPerPart = false;
    // The road's own parts, its copies of the information parts, retyped
    // and stamped as the files hold them: they are its own, each in a
    // section like the one m_pMade lists it in, in m_pMade's order, so
    // that a file's content takes them as the information parts it was
    // made from (CProfileFileContent's MadeFrom()) instead of copying them
    // again.
    std::unique_ptr<CMSF_Profile_ProfileData> m_pOwn;
    // The files' profile: a section for each of the project's, in the
    // file's order, listing the road's own information parts and every
    // other part of the project's section in its place, as it stands. It
    // owns none of them (its type says so): whole, at the cost of a few
    // pointers. No plug-in is given it to change: a plug-in that takes no
    // content is given a copy of its own for each call.
    std::unique_ptr<CPartsListingProfile> m_pMade;
    // The file whose content is made, its own profile (a per-part file's)
    // and its content.
    qsizetype m_nCurrent = -1;
    std::unique_ptr<CPartsListingProfile> m_pFileMade;
    std::unique_ptr<CProfileFileContent> m_pContent;
};

// What DriveProfileFileRoad did.
enum : int {
    ROAD_NO_SECTION = -2,   // the project lacks a FILE or a DEVICE section (nMissingSection); nothing ran
    ROAD_NOT_RUN = -1,      // no check ran to its end (no format plug-in, a plug-in failed)
    ROAD_REFUSED = 0,       // the check found what stops the export (the steps' GoOn); nothing written
    ROAD_NO_NAME = 1,       // no name could be proposed; nothing written
    ROAD_WRITTEN = 2,       // the files were written
    ROAD_NOT_WRITTEN = 3,   // the writer said it wrote nothing
    ROAD_CHECKED = 4,       // ROAD_CHECK: the check ran; the findings are in messages
    ROAD_CANCELLED = 5,     // the steps chose no file; nothing written
};

struct ST_PROFILE_FILE_ROAD_RESULT {
    int nResult = ROAD_NOT_RUN;
    quint32 nMissingSection = 0;  // with ROAD_NO_SECTION: the section type the project lacks
    CCheckMessageArray messages;  // the check's findings (none without a check)
    QString strName;              // the proposed name, without extension
    QStringList paths;            // the files written
    QStringList partLabels;       // an export of chosen parts: the part each file holds
    CLeftOutValueArray leftOut;   // what the files left out that had text
    QDateTime stampTime;          // the stamp the files were written with
};

// What the road is asked to do.
struct ST_PROFILE_FILE_ROAD_REQUEST {
    int nMode = ROAD_CHECK;
    bool bCheck = true;          // ROAD_EXPORT: false writes without a check
    QList<int> choice;           // replacement parts (CProfileFileRoad)
    // The stamp of the check and of the written files; none: the clock's
    // time when the check starts, and again when the files are written.
    std::optional<QDateTime> stampTime;
    // Now; null: the system's clock.
    std::function<QDateTime()> clock;
};

// The steps where a caller has a say. Each default is the batch's.
class CProfileFileRoadSteps
{
public:
    virtual ~CProfileFileRoadSteps() = default;
    // Runs the road's check; 1 when it ran to its end. Default: Check at once,
    // anything thrown counting as not run.
    virtual int RunCheck(const CCommonUtility& service, CProfileFileRoad& road, CCheckMessageArray& messages);
    // Whether the findings let an export go on. Default: no error among them.
    virtual bool GoOn(const CCheckMessageArray& messages);
    // The paths of the road's files (one per file), given the proposal;
    // false writes nothing (ROAD_CANCELLED). bFromDeviceInfo false: no name
    // could be made of the device information (needed lists what it lacks).
    // Default: none (an export needs a caller that names its files).
    virtual bool ChoosePaths(const CCommonUtility& service, CProfileFileRoad& road, const QString& proposal,
                             bool bFromDeviceInfo, const QStringList& needed, QStringList& paths);
    // Writes the road's files to paths; 1 when every file was written.
    // Default: each file in turn, straight to its path.
    virtual int WriteFiles(const CCommonUtility& service, CProfileFileRoad& road, const QStringList& paths,
                           CLeftOutValueArray& leftOut);
};

// The batch's steps: the files go into one folder under the proposed name
// and the profile extension; no name proposed, nothing written.
class CFolderRoadSteps : public CProfileFileRoadSteps
{
public:
    explicit CFolderRoadSteps(QString folder) : m_strFolder(std::move(folder)) {}
    bool ChoosePaths(const CCommonUtility& service, CProfileFileRoad& road, const QString& proposal,
                     bool bFromDeviceInfo, const QStringList& needed, QStringList& paths) override;

private:
    QString m_strFolder;
};

// The one road: the content made of project as request asks, checked
// (unless an export goes without), the findings given to steps.GoOn; for
// an export the name proposed, the paths chosen (steps.ChoosePaths), the
// files stamped with the write time and written (steps.WriteFiles). The
// project itself is only read. Returns result.nResult; writer failures are
// thrown.
int DriveProfileFileRoad(const CCommonUtility& service, CMSF_Profile_ProfileData& project,
                         const ST_PROFILE_FILE_ROAD_REQUEST& request, CProfileFileRoadSteps& steps,
                         ST_PROFILE_FILE_ROAD_RESULT& result);

// The batch's export: DriveProfileFileRoad with CFolderRoadSteps, an error
// of the check (with bCheck) refusing it; stamped with stampTime or now.
int ExportToFolder(const CCommonUtility& service, CMSF_Profile_ProfileData& project, const QString& folder,
                   bool bCheck, ST_PROFILE_FILE_ROAD_RESULT& result,
                   const std::optional<QDateTime>& stampTime = std::nullopt);

#pragma once
// One road from a project to its profile file, taken alike by the window's
// check (F7), its exports and the batch EXPORT:
//
//   project → working copy (every DEVICE section, replacement parts as the
//   command asks) → date stamp, into the member the file holds → the file's
//   content, made once per file → the format check, the interface-type
//   check and every device model's check, all on that content → the
//   proposed name, from the values that content holds → the writer, which
//   writes that content.
//
// What is judged is what is written: a check that passes on the road writes
// a file that passes its own check, and a file refused is one whose own
// check refuses it. The window runs the steps with its dialogs between them
// (CProfileFileRoad); the batch and the tests run them all at once
// (ExportProfileFile).

#include "plugin_api/PluginRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CCommonUtility;
class CMSF_Profile_ProfileData;
class CProfileFileContent;
class QObject;

// What the working copy is for.
enum : int {
    ROAD_CHECK = 0,   // F7: every replacement part is judged as the device information it stands for
    ROAD_EXPORT = 1,  // an export: replacement parts out, or only the chosen ones in
};

// The header fields of source (every field but the section list).
void CopyProfileHeader(const CMSF_Profile_ProfileData& source, CMSF_Profile_ProfileData& target);

// Fills copy, emptied first, with the working copy of project: its header,
// deep copies of its sections other than DEVICE in their order, and deep
// copies of all its DEVICE sections in their order from the second place on.
// In each DEVICE section: ROAD_CHECK retypes every replacement part as
// DEVICE_INFO; ROAD_EXPORT takes them out. With a choice (pReplaceChoice not
// null and not empty, one entry per replacement part of the first DEVICE
// section, in order) ROAD_EXPORT instead takes every DEVICE_INFO part out of
// the first DEVICE section, retypes each chosen replacement part (entry not
// -1) as DEVICE_INFO and takes out the others, removing their entries, so
// that the choice afterwards lists only the chosen parts. Returns 0, with
// copy empty, for a null project or one without a DEVICE section; else 1.
int BuildWorkingCopy(const CMSF_Profile_ProfileData* pProject, int mode, QList<int>* pReplaceChoice,
                     CMSF_Profile_ProfileData& copy);
// Deletes the sections BuildWorkingCopy put into copy.
void ReleaseWorkingCopy(CMSF_Profile_ProfileData& copy);

// Stamps the FILE_INFO part of the profile's first FILE section with now:
// mode 1 CreateDate, CreateTime, ModDate, ModTime; mode 0 ModDate, ModTime;
// dates as "yyyy/MM/dd", times as "HH:mm:ss". Each goes into the DATA of the
// member of that label (any letter case) that the profile file holds, the
// first whose DATA has text, or, where none has, into the first of the
// label, which the stamp then puts into the file. The stamping stops at the
// first label without a member or a DATA value.
void StampFileInfoDates(CMSF_Profile_ProfileData* pProfile, int mode, const QDateTime& now);

// The files one check or export makes of a working copy: one, or, for an
// export of chosen replacement parts, one per chosen part, each holding
// that part alone as the first DEVICE section's device information. Each
// file is its own profile, stamped (mode 1) and made once into its content.
class CProfileFileRoad
{
public:
    // workingCopy must outlive the road and stay unchanged while it lives.
    // bPerPart: one file per part of the working copy's first DEVICE section.
    CProfileFileRoad(CMSF_Profile_ProfileData& workingCopy, bool bPerPart, const QDateTime& stampTime);
    ~CProfileFileRoad();
    CProfileFileRoad(const CProfileFileRoad&) = delete;
    CProfileFileRoad& operator=(const CProfileFileRoad&) = delete;

    qsizetype FileCount() const { return qsizetype(m_files.size()); }
    // The stamped profile the file is made from; its content.
    CMSF_Profile_ProfileData& FileProfile(qsizetype file);
    CProfileFileContent& Content(qsizetype file);
    // The label of the part a per-part file holds; empty otherwise.
    QString FilePartLabel(qsizetype file) const;
    const QDateTime& StampTime() const { return m_stampTime; }

    // Replaces messages with the findings on every file's content, file by
    // file: the format check, one message of the program's own for each
    // CommIFTypeID the content holds that no device-model plug-in serves,
    // then, only where the file has no error, each device model's check.
    // pProgress receives the format check's progress. Returns 1 when the
    // checks ran. Without the format plug-in it throws
    // CPluginsNotLoadedError (core/PluginCall.h) before anything runs.
    int Check(const CCommonUtility& service, QObject* pProgress, CCheckMessageArray& messages);
    // The name the first file proposes (CCommonUtility::MakeDefaultFileName
    // of its content); 0 as that gives it.
    int ProposeName(const CCommonUtility& service, QString* pOut, QStringList* pNeeded = nullptr);
    // Writes the file's content to path with the first profile-format
    // plug-in; the writer's result (1 written), failures thrown.
    int Write(const CCommonUtility& service, qsizetype file, const QString& path, CLeftOutValueArray* pLeftOut);

private:
    struct ST_FILE;
    CMSF_Profile_ProfileData& m_workingCopy;
    QDateTime m_stampTime;
    std::vector<std::unique_ptr<ST_FILE>> m_files;
};

// F7's check at once, as the window runs it: the check's working copy of
// project (every DEVICE section, replacement parts judged as device
// information), stamped with stampTime, made into its content and checked;
// messages as CProfileFileRoad::Check gives them. 0, with no messages, for
// a project without a DEVICE section; throws as Check does.
int CheckProjectOnRoad(const CCommonUtility& service, const CMSF_Profile_ProfileData& project, QObject* pProgress,
                       CCheckMessageArray& messages, const QDateTime& stampTime = QDateTime::currentDateTime());

// What ExportProfileFile did.
enum : int {
    EXPORT_ROAD_NOT_RUN = -1,  // no check ran (no format plug-in) or no project
    EXPORT_ROAD_REFUSED = 0,   // the check found errors; nothing written
    EXPORT_ROAD_NO_NAME = 1,   // no name could be proposed; nothing written
    EXPORT_ROAD_WRITTEN = 2,   // the file was written
    EXPORT_ROAD_NOT_WRITTEN = 3,  // the writer said it wrote nothing
};

struct ST_EXPORT_ROAD_RESULT {
    int nResult = EXPORT_ROAD_NOT_RUN;
    CCheckMessageArray messages;  // the check's findings (none without a check)
    QString strName;              // the proposed name, without extension
    QString strPath;              // the file written
    CLeftOutValueArray leftOut;   // what the file left out that had text
};

// The whole road at once, as the batch EXPORT takes it: the export's
// working copy of project (replacement parts out, every DEVICE section in),
// stamped with stampTime (creation and modification), made into the file's
// content; with bCheck, that content checked (any error: refused); the name
// proposed from it; the content written to folder/name.profile extension
// (the service's m_strProfileExt). The project itself is left as it is.
// A check that throws (CPluginsNotLoadedError without a format plug-in
// among others) gives EXPORT_ROAD_NOT_RUN; writer failures are thrown.
// Returns result.nResult.
int ExportProfileFile(const CCommonUtility& service, const CMSF_Profile_ProfileData& project, const QString& folder,
                      bool bCheck, ST_EXPORT_ROAD_RESULT& result,
                      const QDateTime& stampTime = QDateTime::currentDateTime());

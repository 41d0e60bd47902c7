#pragma once
// Turns chosen profile and attachment files into one zip archive: checks the
// selection against what the profiles name, stages the files in the
// archive's layout and has the format plug-in write the zip. The archive
// dialogs and the console command ARCHIVE share it.

#include "platform/PlainFile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class CCommonUtility;

// One node of the tool-file tree.
struct CToolPathData {
    QString strName;  // "/name" below the root; "Tools" for the root
    QString strPath;  // full source path; empty for the root
    quint32 dwKind = 0;  // 0 new, 1 file, 2 folder
    QList<CToolPathData> arrChildren;
};

// Error codes of the writing step, shown in the message of a failed write.
enum : quint32 {
    ARCHIVE_ERR_WORK_FOLDER = 0x23010001,
    ARCHIVE_ERR_COPY_PROFILE = 0x23010002,
    ARCHIVE_ERR_COPY_ATTACHMENT = 0x23010003,
    ARCHIVE_ERR_CREATE = 0x23010004,
    ARCHIVE_ERR_COPY_TOOL = 0x23010005,
};

// The sorted selection that passed the check.
struct ST_ARCHIVE_SELECTION {
    QStringList arrProfiles;
    QStringList arrReferenced;    // attachments some profile names, in the order found
    QStringList arrUnreferenced;  // attachments no profile names (tool files aside)
    QStringList arrTools;         // .dll, .exe, .txt (device-model kinds 9 and 10)
    QString strVendorCode;
    QString strVendorCodeType;
};

// One file of the archive: its source and its place below the staging
// folder's top, the path the archive gives it.
struct ST_ARCHIVE_ENTRY {
    QString strSource;
    QString strTarget;  // empty: a tool file the tool tree does not place (staging fails on it)
    quint32 dwCopyError = 0;  // the code of a failed copy
};

class CArchiveBuild
{
public:
    explicit CArchiveBuild(CCommonUtility& utility);

    // 1 passed, 0 failed; shows the failure's message unless batch is set.
    int CheckArchiveFiles(const QStringList& profiles, const QStringList& attachments,
                          ST_ARCHIVE_SELECTION& selection, QString& blame, int batch) const;
    // The files the archive holds, in the order they are staged: the
    // profiles at the top, the tool files in the tool tree below the vendor
    // folder's Tools, the named attachments in the vendor folder. A place
    // that is taken already (an attachment named by several profiles, a
    // name that is one of the folders) takes no second file. The size check
    // and the staging both go by this list, so that what is counted is what
    // is archived.
    QList<ST_ARCHIVE_ENTRY> ArchiveEntries(const ST_ARCHIVE_SELECTION& selection) const;
    // 1 when the archive can hold every file to be staged, by the sizes
    // confirmed (or else found now); 0 after naming the first it cannot
    // hold, alone or together with the files before it. Nothing is read.
    int CheckArchiveSizes(const ST_ARCHIVE_SELECTION& selection, QString& blame) const;
    // The console entry: 1 the check failed, 2 writing failed, 3 written.
    int BuildArchiveBatch(const QStringList& profiles, const QStringList& attachments, const QString& archivePath);
    // Nonzero when the archive was written. Interactive failures are shown;
    // the last failure's code is kept in m_dwLastError. Without the format
    // plug-in, or when it throws, the exception goes on to the caller's
    // guard; either way no staging folder and no unfinished new archive stay.
    int WriteArchive(const ST_ARCHIVE_SELECTION& selection, const QString& archivePath, int batch);

    static QString VendorFolderName(const QString& vendorCode, const QString& vendorCodeType);
    // 0 for a folder name that would leave the staging folder or name none
    // (a path separator, ".", "..", empty).
    static int IsUsableFolderName(const QString& name);
    // Whether a chosen file is one of the listed ones: whole paths, case ignored.
    static int IsAlreadyListed(const QStringList& list, const QString& path);

    CToolPathData m_toolRoot{QStringLiteral("Tools"), QString(), 2, {}};
    // The files as the user confirmed them (or the console listed them), by
    // source path: one that has another size or time when it is staged ends
    // the build with the message of an unreadable file naming it. No file is
    // read past its size here, or else its size when it is opened.
    QHash<QString, ST_FILE_STAMP> m_confirmedStamps;
    quint32 m_dwLastError = 0;

private:
    int DeviceModelKind() const;
    CCommonUtility& m_utility;
};

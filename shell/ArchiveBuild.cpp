#include "shell/ArchiveBuild.h"

#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "model/DeviceModelKind.h"
#include "core/ProfileQueries.h"
#include "core/UnsafeNameChars.h"
#include "platform/Message.h"
#include "platform/PlainFile.h"
#include "platform/StagingFolder.h"
#include "platform/StringTable.h"
#include "platform/ZipWriter.h"
#include "plugin_api/ProfilePlugin.h"
#include "shell/resource/ResourceIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <QSet>

namespace {

// The longest archive path the writer takes.
constexpr qsizetype MAX_ARCHIVE_PATH = 259;

bool IsToolFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("dll"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
}

QString IndexKey(const QString& path)
{
    return QFileInfo(path).fileName().toUpper();
}

QString JoinPath(const QString& folder, const QString& name)
{
    QString path = folder + name;
    while (path.contains(QLatin1String("//")))
        path.replace(QLatin1String("//"), QLatin1String("/"));
    return path;
}

// The folder below the vendor folder that holds the tool tree.
const QString TOOLS_FOLDER = QStringLiteral("Tools");

// Where each tool file of the tree goes below folder: the tree's folders
// mirrored, each file under its own name. The archive's only mapping of the
// tool files: the size check counts and the staging copies by it.
void MapToolFiles(const QString& folder, const CToolPathData& node, QMap<QString, QString>& destinations)
{
    for (const CToolPathData& child : node.arrChildren) {
        const QString target = JoinPath(folder, child.strName);
        if (child.dwKind == 1)
            destinations.insert(child.strPath, target);
        else if (child.dwKind == 2)
            MapToolFiles(target + QLatin1Char('/'), child, destinations);
    }
}

}  // namespace

CArchiveBuild::CArchiveBuild(CCommonUtility& utility)
    : m_utility(utility)
{
}

int CArchiveBuild::DeviceModelKind() const
{
    return m_utility.GetDeviceModelKind();
}

int CArchiveBuild::CheckArchiveFiles(const QStringList& profiles, const QStringList& attachments,
                                     ST_ARCHIVE_SELECTION& selection, QString& blame, int batch) const
{
    const int kind = DeviceModelKind();
    auto fail = [&](unsigned id, const QStringList& inserts, const QString& path) {
        if (!batch)
            ShowMessage(inserts, id, MB_ICONERROR);
        blame = path;
        return 0;
    };
    const QString profileListLabel = LoadResourceString(IDS_PROFILE_LIST);

    selection = ST_ARCHIVE_SELECTION();
    QMap<QString, QString> index;  // upper-cased file name -> full path
    for (const QString& path : profiles) {
        if (!QFileInfo::exists(path))
            return fail(IDS_FILE_MISSING, {path}, path);
        if (!IsPlainFile(path))
            return fail(IDS_FILE_NOT_READABLE, {path}, path);
        const QString key = IndexKey(path);
        if (index.contains(key))
            return fail(IDS_PROFILE_NAME_TWICE, {profileListLabel, QFileInfo(path).fileName()}, index.value(key));
        index.insert(key, path);
    }
    for (const QString& path : attachments) {
        if (!QFileInfo::exists(path))
            return fail(IDS_FILE_MISSING, {path}, path);
        if (!IsPlainFile(path))
            return fail(IDS_FILE_NOT_READABLE, {path}, path);
        const QString key = IndexKey(path);
        if (index.contains(key))
            return fail(IsTsnKind(kind) ? IDS_TSN_ATTACHMENT_NAME_TWICE : IDS_ATTACHMENT_NAME_TWICE, {QFileInfo(path).fileName()}, index.value(key));
        index.insert(key, path);
        if (IsToolFile(path)) {
            if (!IsToolFileKind(kind))
                return fail(IDS_TOOL_FILE_REFUSED, {path}, path);
            selection.arrTools.append(path);
        } else {
            selection.arrUnreferenced.append(path);
        }
    }

    quint32 dwFirstVendorCode = 0;
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        const QString& path = profiles[i];
        const QString fileName = QFileInfo(path).fileName();
        _ST_ATTACHED_FILE_INFO info;
        QString error;
        if (!m_utility.GetAttachedFileNames(path, &info, &error))
            return fail(IDS_NAMED_FILES_UNREADABLE, {profileListLabel, fileName, error}, path);

        QStringList named{info.strIconFile, info.strGraphicsFile};
        named.append(info.arrObjectDictionaryFiles);
        QString missing;
        QStringList found;
        for (const QString& name : named) {
            if (name.isEmpty())
                continue;
            const auto it = index.constFind(name.toUpper());
            if (it == index.constEnd())
                missing += FormatResourceMessage({name, fileName}, IDS_NAMED_BY);
            else
                found.append(it.value());
        }
        if (!missing.isEmpty())
            return fail(IsTsnKind(kind) ? IDS_TSN_NAMED_NOT_CHOSEN : IDS_NAMED_NOT_CHOSEN, {missing}, path);
        selection.arrReferenced.append(found);

        if (!CCommonUtility::IsSameBaseFileName(fileName, info.strDefaultFileName))
            return fail(IDS_NAME_NOT_PROPOSED, {profileListLabel, fileName, info.strDefaultFileName}, path);

        if (i == 0) {
            dwFirstVendorCode = info.dwVendorCode;
            selection.strVendorCode = info.strVendorCode;
            selection.strVendorCodeType = info.strVendorCodeType;
        } else if (info.dwVendorCode != dwFirstVendorCode) {
            return fail(IDS_VENDOR_CODES_DIFFER, {selection.strVendorCode + LoadResourceString(IDS_LIST_SEPARATOR) + info.strVendorCode}, path);
        }
    }

    const QSet<QString> referenced(selection.arrReferenced.cbegin(), selection.arrReferenced.cend());
    selection.arrUnreferenced.removeIf([&referenced](const QString& path) { return referenced.contains(path); });
    selection.arrProfiles = profiles;
    return 1;
}

QString CArchiveBuild::VendorFolderName(const QString& vendorCode, const QString& vendorCodeType)
{
    QString name = vendorCodeType.isEmpty() || vendorCodeType.compare(QLatin1String("0x00"), Qt::CaseInsensitive) == 0
                       ? vendorCode
                       : vendorCodeType + QLatin1Char('_') + vendorCode;
    // The codes come from the profile, and the name becomes a folder of the
    // archive: no control or display-changing character in it.
    RemoveUnsafeNameChars(name);
    return name;
}

int CArchiveBuild::IsUsableFolderName(const QString& name)
{
    // The codes come from the profile: they must name one folder inside the
    // staging folder, never a path out of it or the staging folder itself.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return 0;
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ? 0 : 1;
}

int CArchiveBuild::IsAlreadyListed(const QStringList& list, const QString& path)
{
    return list.contains(path, Qt::CaseInsensitive) ? 1 : 0;
}

QList<ST_ARCHIVE_ENTRY> CArchiveBuild::ArchiveEntries(const ST_ARCHIVE_SELECTION& selection) const
{
    const QString vendor = VendorFolderName(selection.strVendorCode, selection.strVendorCodeType) + QLatin1Char('/');
    const QString tools = vendor + TOOLS_FOLDER;
    QMap<QString, QString> toolTargets;
    MapToolFiles(tools + QLatin1Char('/'), m_toolRoot, toolTargets);
    // The tree's own folders lie below Tools, where no named attachment goes.
    QSet<QString> taken{vendor.chopped(1), tools};

    QList<ST_ARCHIVE_ENTRY> entries;
    for (const QString& path : selection.arrProfiles)
        entries.append({path, QFileInfo(path).fileName(), ARCHIVE_ERR_COPY_PROFILE});
    for (const QString& path : selection.arrTools)
        entries.append({path, toolTargets.value(path), ARCHIVE_ERR_COPY_TOOL});
    for (const ST_ARCHIVE_ENTRY& entry : std::as_const(entries))
        taken.insert(entry.strTarget);
    for (const QString& path : selection.arrReferenced) {
        const QString target = vendor + QFileInfo(path).fileName();
        if (taken.contains(target))
            continue;
        taken.insert(target);
        entries.append({path, target, ARCHIVE_ERR_COPY_ATTACHMENT});
    }
    return entries;
}

int CArchiveBuild::CheckArchiveSizes(const ST_ARCHIVE_SELECTION& selection, QString& blame) const
{
    // Every file as it is staged: one the archive holds in two places
    // counts twice, one whose place is taken not at all. A tool file that
    // no tool tree places yet (the collecting dialog checks before its tree
    // is handed over) counts once.
    qint64 total = 0;
    for (const ST_ARCHIVE_ENTRY& entry : ArchiveEntries(selection)) {
        ST_FILE_STAMP stamp;
        const auto confirmed = m_confirmedStamps.constFind(entry.strSource);
        if (confirmed != m_confirmedStamps.constEnd())
            stamp = confirmed.value();
        else if (!ST_FILE_STAMP::OfPath(entry.strSource, stamp))
            continue;  // the staging names a file it cannot read
        total += qMax<qint64>(stamp.nSize, 0);
        // The writer's entries carry no zip64 fields, so sizes and
        // offsets have 32 bits: a file that would pass them, alone or
        // after the files before it, cannot be archived.
        if (!CZipWriter::FitsEntry(stamp.nSize) || !CZipWriter::FitsEntry(total)) {
            // The console, which has no window, names it on its error output.
            ShowMessage({entry.strSource}, IDS_FILE_TOO_LARGE_TO_ARCHIVE, MB_ICONERROR);
            blame = entry.strSource;
            return 0;
        }
    }
    return 1;
}

int CArchiveBuild::WriteArchive(const ST_ARCHIVE_SELECTION& selection, const QString& archivePath, int batch)
{
    auto fail = [&](quint32 code) {
        m_dwLastError = code;
        if (!batch)
            ShowMessage({LoadResourceString(IDS_ARCHIVE), QStringLiteral("0x%1").arg(code, 0, 16)}, IDS_WRITE_FAILED,
                        MB_ICONERROR);
        return 0;
    };

    // The archive is written by the format plug-in: without it nothing is staged.
    IProfilePlugin& format = m_utility.GetFormatPlugin();
    // Nothing is copied for an archive that could not hold the files.
    QString blame;
    if (!CheckArchiveSizes(selection, blame))
        return 0;

    // The staging folder is private and goes away with this object; one a
    // killed build left is removed by the next.
    CStagingFolder work(QByteArrayLiteral("Tallisker-archive-"), QDir::tempPath());
    if (!work.IsValid())
        return fail(ARCHIVE_ERR_WORK_FOLDER);
    const QString top = work.Path() + QLatin1Char('/');
    const QString vendorName = VendorFolderName(selection.strVendorCode, selection.strVendorCodeType);
    if (!IsUsableFolderName(vendorName))
        return fail(ARCHIVE_ERR_WORK_FOLDER);
    const QString vendor = top + vendorName + QLatin1Char('/');
    if (!QDir().mkpath(vendor + TOOLS_FOLDER))
        return fail(ARCHIVE_ERR_WORK_FOLDER);
    // Every folder a file goes into, the tool tree's among them, is made
    // before anything is copied.
    const QList<ST_ARCHIVE_ENTRY> entries = ArchiveEntries(selection);
    for (const ST_ARCHIVE_ENTRY& entry : entries) {
        if (!entry.strTarget.isEmpty() && !QDir().mkpath(QFileInfo(top + entry.strTarget).path()))
            return fail(ARCHIVE_ERR_WORK_FOLDER);
    }

    QStringList files;
    QByteArray buffer;
    // A file that changed since it was confirmed, or is no plain file by now,
    // is named with the message of a file that cannot be read.
    auto stage = [&](const QString& from, const QString& to, quint32 code) {
        const auto confirmed = m_confirmedStamps.constFind(from);
        const int staged =
            CopyPlainFile(from, to, buffer, confirmed == m_confirmedStamps.constEnd() ? nullptr : &confirmed.value());
        if (staged == COPY_REFUSED) {
            m_dwLastError = code;
            if (!batch)
                ShowMessage({from}, IDS_FILE_NOT_READABLE, MB_ICONERROR);
        } else if (staged == COPY_FAILED) {
            fail(code);
        }
        return staged == COPY_DONE;
    };
    for (const ST_ARCHIVE_ENTRY& entry : entries) {
        if (entry.strTarget.isEmpty())
            return fail(entry.dwCopyError);
        const QString target = top + entry.strTarget;
        if (!stage(entry.strSource, target, entry.dwCopyError))
            return 0;
        files.append(target);
    }

    if (archivePath.size() > MAX_ARCHIVE_PATH) {
        if (!batch)
            ShowMessage({}, IDS_PATH_TOO_LONG, MB_ICONINFORMATION);
        return 0;
    }
    // A plug-in that fails, by its result or by throwing, may have left part
    // of an archive behind: where there was nothing, nothing stays.
    const QFileInfo before(archivePath);
    const bool bNewFile = !before.exists() && !before.isSymLink();
    auto removeUnfinished = qScopeGuard([&] {
        if (bNewFile)
            QFile::remove(archivePath);
    });
    const int written = CallIntoPlugin([&] { return format.CreateArchive(archivePath, &files, top); });
    if (!written)
        return batch ? 0 : fail(ARCHIVE_ERR_CREATE);
    removeUnfinished.dismiss();
    return written;
}

int CArchiveBuild::BuildArchiveBatch(const QStringList& profiles, const QStringList& attachments,
                                     const QString& archivePath)
{
    ST_ARCHIVE_SELECTION selection;
    QString blame;
    if (!CheckArchiveFiles(profiles, attachments, selection, blame, 1))
        return 1;
    // The files as they were when listed are what the archive holds: one
    // that changes before it is staged is refused, none is read past its
    // size then.
    for (const QStringList* pFiles : {&selection.arrProfiles, &selection.arrReferenced, &selection.arrTools}) {
        for (const QString& path : *pFiles) {
            ST_FILE_STAMP stamp;
            if (!m_confirmedStamps.contains(path) && ST_FILE_STAMP::OfPath(path, stamp))
                m_confirmedStamps.insert(path, stamp);
        }
    }
    // A file the archive cannot hold fails the check, before anything is staged.
    if (!CheckArchiveSizes(selection, blame))
        return 1;
    // The console has no tool tree: its tool files go to the top of Tools.
    for (const QString& path : selection.arrTools)
        m_toolRoot.arrChildren.append({u'/' + QFileInfo(path).fileName(), path, 1, {}});
    return WriteArchive(selection, archivePath, 1) ? 3 : 2;
}

#include "shell/TalliskerApp.h"

#include "core/CheckSequence.h"
#include "core/EventGuard.h"
#include "core/PluginCall.h"
#include "model/DeviceModelKind.h"
#include "model/ProfileReader.h"
#include "paraminfo/ParamOpening.h"
#include "shell/ArchiveBuild.h"
#include "shell/FileNameRule.h"
#include "shell/resource/ResourceIds.h"
#include "platform/Message.h"
#include "platform/MessageFormat.h"
#include "platform/OwnProcess.h"
#include "platform/StringTable.h"
#include "plugin_api/ProfilePlugin.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iterator>

CTalliskerApp::CTalliskerApp() : CTalliskerApp(GetProgramFolder())
{
}

CTalliskerApp::CTalliskerApp(const QString& appPath)
    : m_clsCommonUtility(appPath)
{
    m_clsCommonUtility.m_nCopySource = 2;
    // The parameter editor's full-device-section code, entered before any
    // of its dialogs fills the map (which never replaces a pair).
    GetParamErrorCodeMap().emplace(66, 63560);
}

CTalliskerApp::~CTalliskerApp()
{
    UnloadPlugins();
    m_clsCommonUtility.CloseProfile();
    m_clsCommonUtility.FreeSettings();
}

QString GetExtensionOf(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return QString();
    return name.mid(dot + 1);
}

QStringList LeftOutLines(const CLeftOutValueArray& leftOut)
{
    QStringList lines;
    for (const _ST_CT_LEFT_OUT_VALUE& value : leftOut) {
        unsigned id = IDS_VALUE_LEFT_OUT;
        if (value.nReason == LEFTOUT_COLUMN_TAKEN)
            id = IDS_VALUE_LEFT_OUT_COLUMN_TAKEN;
        else if (value.nReason == LEFTOUT_PART_NOT_HELD)
            id = IDS_PART_LEFT_OUT;
        else if (value.nReason == LEFTOUT_PART_LABEL2)
            id = IDS_PART_LABEL2_LEFT_OUT;
        lines.append(FormatResourceMessage({value.strPlace}, id));
    }
    return lines;
}

QString UnreadPlaceLine(const ST_UNREAD_PLACE& place)
{
    // By the kind of place, UNREAD_NODE to UNREAD_CARRIAGE_RETURN.
    static constexpr unsigned kLineIds[] = {IDS_UNKNOWN_NODE_DROPPED,     IDS_UNREAD_TAG_DROPPED,
                                            IDS_UNREAD_TEXT_DROPPED,      IDS_UNREAD_ATTRIBUTE_DROPPED,
                                            IDS_UNREAD_INSTRUCTION_DROPPED, IDS_SECTION_MOVED,
                                            IDS_UNREAD_COMMENT_DROPPED,   IDS_LABEL_LINE_FEED_DROPPED,
                                            IDS_DOCUMENT_TYPE_DROPPED,    IDS_LABEL_CARRIAGE_RETURN_DROPPED};
    static_assert(std::size(kLineIds) == UNREAD_CARRIAGE_RETURN + 1);
    const bool bKnown = place.nKind >= 0 && place.nKind < int(std::size(kLineIds));
    return FormatResourceMessage({place.strPlace}, kLineIds[bKnown ? place.nKind : UNREAD_NODE]);
}

QStringList UnknownNodeLines(CMSF_Profile_ProfileData& profile)
{
    QStringList lines;
    for (const ST_UNREAD_PLACE& place : DescribeUnreadContent(profile))
        lines.append(UnreadPlaceLine(place));
    return lines;
}

// ---- console batch mode ---------------------------------------------------

namespace {

// The folder the user named, with a symbolic link to it resolved: the walk
// below follows no link, but the folder given on the command line is meant.
QString ResolvedFolder(const QString& folder)
{
    const QFileInfo info(QDir::cleanPath(folder));
    if (!info.isSymLink())
        return folder;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? folder : target;
}

}  // namespace

void CTalliskerApp::RunConsoleCommand(const QStringList& arguments)
{
    // The result goes to standard output; without one there is nobody to tell.
    if (!IsStandardOutputOpen()) {
        m_nConsoleResult = CONSOLE_NO_CONSOLE;
        return;
    }
    int exportFlag = 0;
    int archiveFlag = 0;
    if (!ParseCommandLineOptions(arguments, exportFlag, archiveFlag)) {
        m_nConsoleResult = CONSOLE_BAD_ARGUMENTS;
        return;
    }
    if (exportFlag)
        RunExportCommand();
    else if (archiveFlag)
        RunArchiveCommand();
    else
        m_nConsoleResult = CONSOLE_BAD_ARGUMENTS;
}

int CTalliskerApp::PrintConsoleResult(int code) const
{
    // Started without a standard output, the null device stands in for it:
    // a line written there reaches nobody.
    if (!IsStandardOutputOpen())
        return 0;
    QString text = LoadResourceString(static_cast<unsigned>(code));
    if (!m_strConsoleInsert.isEmpty())
        text = FormatPrintf(text, {m_strConsoleInsert});
    QByteArray lines;
    for (const QString& before : m_arrConsoleLines)
        lines += before.toUtf8() + '\n';
    const QByteArray line = lines + text.toUtf8() + '\n';
    // A reader that went away makes the line one not written, not the end
    // of the program by a signal.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    const bool bWritten = std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout)
                              == static_cast<size_t>(line.size())
        && std::fflush(stdout) == 0;
    ::sigaction(SIGPIPE, &previous, nullptr);
    return bWritten ? 1 : 0;
}

int CTalliskerApp::ConsoleExitStatus(int printed) const
{
    if (!printed)
        return 1;
    return m_nConsoleResult == CONSOLE_EXPORT_WRITTEN || m_nConsoleResult == CONSOLE_ARCHIVE_WRITTEN ? 0 : 1;
}

int CTalliskerApp::ParseCommandLineOptions(const QStringList& arguments, int& exportFlag, int& archiveFlag)
{
    exportFlag = 0;
    archiveFlag = 0;
    if (arguments.size() != 7 && arguments.size() != 9)
        return 0;
    m_mapOptions.clear();
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2)
        m_mapOptions.emplace(arguments[i].toUpper(), arguments[i + 1]);  // the first value of a key stays

    auto option = [this](const char* key) -> const QString* {
        const auto it = m_mapOptions.find(QString::fromLatin1(key));
        return it == m_mapOptions.end() ? nullptr : &it->second;
    };
    const QString* pCommand = option("-C");
    if (!pCommand)
        return 0;
    m_strBatchCommand = pCommand->toUpper();

    if (m_strBatchCommand == QLatin1String("EXPORT")) {
        exportFlag = 1;
        const QString* pTarget = option("-T");
        const QString* pOutput = option("-O");
        if (!pTarget || !pOutput || ClassifyPathOption("-T", *pTarget) != PATHCLASS_FILE
            || ClassifyPathOption("-O", *pOutput) != PATHCLASS_FOLDER)
            return 0;
        // An output path passes the rule of the window's Save As and
        // exports; the error output says why one does not.
        if (RefuseUnsafeNameChars(*pOutput))
            return 0;
        m_strExportTarget = *pTarget;
        m_strExportOutput = *pOutput;
        return 1;
    }
    if (m_strBatchCommand == QLatin1String("ARCHIVE")) {
        archiveFlag = 1;
        const QString* pProfiles = option("-T");
        const QString* pAttachments = option("-S");
        const QString* pArchive = option("-O");
        if (!pProfiles || !pAttachments || !pArchive)
            return 0;
        const int archiveClass = ClassifyPathOption("-O", *pArchive);
        if (ClassifyPathOption("-T", *pProfiles) != PATHCLASS_FOLDER
            || ClassifyPathOption("-S", *pAttachments) != PATHCLASS_FOLDER
            || (archiveClass != PATHCLASS_FILE && archiveClass != PATHCLASS_NEW_FILE)
            || RefuseUnsafeNameChars(*pArchive))
            return 0;
        m_strArchiveProfileFolder = *pProfiles;
        m_strArchiveAttachmentFolder = *pAttachments;
        m_strArchiveFile = *pArchive;
        return 1;
    }
    return 1;  // another command: neither flag, the caller reports it
}

int CTalliskerApp::ClassifyPathOption(const QString& option, const QString& path) const
{
    const QFileInfo info(path);
    if (info.exists())
        return info.isDir() ? PATHCLASS_FOLDER : PATHCLASS_FILE;
    if (option == QLatin1String("-O") && m_strBatchCommand == QLatin1String("ARCHIVE")) {
        // A bare file name means the file in the current folder.
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        if (slash < 0 && !path.isEmpty())
            return PATHCLASS_NEW_FILE;
        if (slash > 0 && QFileInfo(path.left(slash)).isDir())
            return PATHCLASS_NEW_FILE;
    }
    return PATHCLASS_NONE;
}

int CTalliskerApp::SetUpBatchPlugins()
{
    try {
        CCommonUtility& utility = m_clsCommonUtility;
        utility.LoadSettings(utility.GetSettingsFilePath());
        const _PROFILE_TYPE* pType = utility.m_pSystemSetting->pProfileType;
        if (!pType || pType->Value.isEmpty() || utility.m_pSystemSetting->Language.isEmpty())
            return 0;
        bool bPresent = false;
        for (const QString& folder : utility.m_arrPluginFolder) {
            if (utility.ArePluginFilesPresent(folder, pType->Value)) {
                bPresent = true;
                break;
            }
        }
        if (!bPresent)
            return 0;
        const int loaded = utility.LoadPluginsForProfileType();
        utility.GetFileExtensions();
        return loaded == 1 ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

void CTalliskerApp::RunExportCommand()
{
    CCommonUtility& utility = m_clsCommonUtility;
    try {
        if (SetUpBatchPlugins() != 1) {
            m_nConsoleResult = CONSOLE_EXPORT_SETUP_FAILED;
            utility.CloseProfile();
            return;
        }
        const QString extension = GetExtensionOf(m_strExportTarget);
        if (extension.compare(utility.m_strProfileExt, Qt::CaseInsensitive) != 0
            && extension.compare(utility.m_strProjectExt, Qt::CaseInsensitive) != 0) {
            m_nConsoleResult = CONSOLE_EXPORT_SETUP_FAILED;
            utility.CloseProfile();
            return;
        }
        utility.CloseProfile();
        utility.m_pProfile = new CMSF_Profile_ProfileData(m_strExportTarget, utility.GetDeviceModelKind());
        utility.m_strFilePath = m_strExportTarget;
        // Asked before the check loads the parts, which leaves no node to ask,
        // and printed whatever the export's end: a script's log shows what
        // the file held that no profile file will, a refused export too.
        m_arrConsoleLines = UnknownNodeLines(*utility.m_pProfile);

        // The road the window's export takes: the file is the content the
        // check judged.
        ST_PROFILE_FILE_ROAD_RESULT exported;
        ExportToFolder(utility, *utility.m_pProfile, m_strExportOutput, true, exported);
        m_arrCheckMessage = exported.messages;
        switch (exported.nResult) {
        case ROAD_NO_SECTION:
            m_nConsoleResult = exported.nMissingSection == SECTIONTYPE_FILE ? CONSOLE_EXPORT_NO_FILE_SECTION
                                                                            : CONSOLE_EXPORT_NO_DEVICE_SECTION;
            break;
        case ROAD_NOT_RUN: m_nConsoleResult = CONSOLE_EXPORT_CHECK_NOT_RUN; break;
        case ROAD_REFUSED:
        case ROAD_NO_NAME: m_nConsoleResult = CONSOLE_EXPORT_CHECK_FAILED; break;
        case ROAD_WRITTEN:
            m_nConsoleResult = CONSOLE_EXPORT_WRITTEN;
            // A value the file could not hold is named, as the window's
            // export names it, behind the parts of no known kind that the
            // window names when it opens the file.
            m_arrConsoleLines += LeftOutLines(exported.leftOut);
            break;
        default: m_nConsoleResult = CONSOLE_EXPORT_FAILED; break;
        }
    } catch (...) {
        m_nConsoleResult = CONSOLE_EXPORT_FAILED;
    }
    utility.CloseProfile();
}

void CTalliskerApp::CollectFiles(const QString& folder, const QStringList& extensions, QStringList& list,
                                 bool& found) const
{
    const QFileInfo info(folder);
    // Only a plain folder is walked; links are not followed.
    if (!info.isDir() || info.isSymLink())
        return;
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            CollectFiles(entry.filePath(), extensions, list, found);
            continue;
        }
        // Only plain files, links followed: a device or a FIFO with a
        // picture's name would be read for ever or block the build.
        if (!entry.isFile())
            continue;
        const QString extension = GetExtensionOf(entry.fileName());
        if (extension.isEmpty())
            continue;
        if (std::any_of(extensions.begin(), extensions.end(),
                        [&](const QString& wanted) { return extension.compare(wanted, Qt::CaseInsensitive) == 0; })) {
            list.append(entry.filePath());
            found = true;
        }
    }
}

int CTalliskerApp::CollectProfileFiles(const QString& folder, QStringList& list) const
{
    QStringList extensions{QStringLiteral("kvdp")};
    if (m_clsCommonUtility.m_strProfileExt.compare(QLatin1String("rxm"), Qt::CaseInsensitive) == 0)
        extensions.prepend(QStringLiteral("rxm"));
    bool found = false;
    CollectFiles(ResolvedFolder(folder), extensions, list, found);
    return found ? 1 : 0;
}

void CTalliskerApp::CollectAttachmentFiles(const QString& folder, QStringList& list) const
{
    QStringList extensions{"PNG", "BMP", "JPG", "GIF", "ICO"};
    const int kind = m_clsCommonUtility.GetDeviceModelKind();
    if (IsToolFileKind(kind))
        extensions << "DLL" << "EXE" << "TXT";
    if (IsTsnKind(kind))
        extensions << "CSV";
    bool found = false;
    CollectFiles(ResolvedFolder(folder), extensions, list, found);
}

void CTalliskerApp::RunArchiveCommand()
{
    if (SetUpBatchPlugins() != 1) {
        m_nConsoleResult = CONSOLE_ARCHIVE_SETUP_FAILED;
        return;
    }
    QStringList profiles;
    if (!CollectProfileFiles(m_strArchiveProfileFolder, profiles)) {
        m_nConsoleResult = CONSOLE_ARCHIVE_SETUP_FAILED;
        return;
    }
    QStringList attachments;
    CollectAttachmentFiles(m_strArchiveAttachmentFolder, attachments);
    CArchiveBuild build(m_clsCommonUtility);
    // A format plug-in that fails is said on the error output, as every
    // message of the batch mode is, and the archive counts as not written.
    int built = 2;
    RunGuarded([&] { built = build.BuildArchiveBatch(profiles, attachments, m_strArchiveFile); });
    switch (built) {
    case 1: m_nConsoleResult = CONSOLE_ARCHIVE_CHECK_FAILED; break;
    case 2: m_nConsoleResult = CONSOLE_ARCHIVE_WRITE_FAILED; break;
    case 3: m_nConsoleResult = CONSOLE_ARCHIVE_WRITTEN; break;
    default: break;
    }
}

// ---- file commands without a window ----------------------------------------

void CTalliskerApp::StampFileInfoDates(int mode)
{
    ::StampFileInfoDates(m_clsCommonUtility.m_pProfile, mode, QDateTime::currentDateTime());
}

void CTalliskerApp::CountCheckMessages(const CCheckMessageArray& messages, int& errors, int& warnings)
{
    errors = 0;
    warnings = 0;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        if (message.nSeverity == 0)
            ++errors;
        else if (message.nSeverity == 1)
            ++warnings;
    }
}

void CTalliskerApp::UnloadPlugins()
{
    m_clsCommonUtility.UnloadPlugins();
}

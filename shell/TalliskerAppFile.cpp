// The application object's file and check commands: new, open, close, save,
// save as, the two exports and the check, with the save-modified prompt
// and the opening of a file by its extension (also for the command line and
// for dropped files).
#include "shell/TalliskerApp.h"

#include "model/DeviceModelKind.h"
#include "core/PluginCall.h"
#include "core/ProfileFileRoad.h"
#include "core/ProfileOpening.h"
#include "core/ProfileQueries.h"
#include "core/SystemSetting.h"
#include "editor/CommandManager.h"
#include "editor/DialogNewProfile.h"
#include "editor/ProfileView.h"
#include "editor/WorkDocManager.h"
#include "editor/WorkView.h"
#include "model/ProfileException.h"
#include "model/ProfileReader.h"
#include "model/ProfileXmlWriter.h"
#include "platform/AtomicFile.h"
#include "platform/FileDialog.h"
#include "platform/Message.h"
#include "platform/MessageFormat.h"
#include "platform/PluginLibrary.h"
#include "platform/StagingFolder.h"
#include "platform/StringTable.h"
#include "platform/XmlDocument.h"
#include "platform/XmlText.h"
#include "plugin_api/ProfilePlugin.h"
#include "shell/DialogOpenMessage.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/MainFrame.h"
#include "shell/OutputWnd.h"
#include "shell/ProfileProgressDlg.h"
#include "shell/resource/ResourceIds.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QScopeGuard>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

enum : unsigned {
    IDS_CHECK_COUNT_LINE = 40000,
    IDS_SAVE_CHANGES = 10007,
    IDS_CHECK_CLEAN = 10009,
    IDS_CHECK_ERRORS_AND_WARNINGS = 10010,
    IDS_CHECK_ERRORS = 10011,
    IDS_CHECK_WARNINGS = 10012,
    IDS_READ_FAILED = 10023,
    IDS_NOT_A_PROFILE = 10026,
    IDS_SCHEMA_REFUSED = 10029,
    IDS_EXTENSION_REFUSED = 10030,
    IDS_EXPORT_WITH_WARNINGS = 10048,
    IDS_EXPORT_WITHOUT_CHECK = 10059,
    IDS_NO_ROAD_SECTION = 10066,
    IDS_PATTERN_SEPARATOR = 62022,
    IDS_NEW_PROFILE_NAME = 62027,
    IDS_FOLDER_OPEN = 62033,
    IDS_FOLDER_CLOSE = 62034,
    IDS_UNSERVED_TYPE_REASON = 62126,
    IDS_PER_PART_NOT_ARCHIVED = 62127,
    IDS_OPEN_TITLE = 62055,
    IDS_PART_LINE = 63479,
    IDS_PER_PART_SUMMARY = 63562,
    IDS_PER_PART_NUMBER = 63563,
    IDS_PER_PART_PARTLY_WRITTEN = 63568,
    IDS_CHECK_NOT_RUN_LINE = 63490,
};

QString Text(unsigned id)
{
    return LoadResourceString(id);
}

// A stamp changes the dates of the file information: every open view of a
// file-information part shows them at once, where it stands.
void RefillFileInfoViews(const CMainFrame* pFrame)
{
    if (!pFrame || !pFrame->m_pWorkDocManager)
        return;
    for (const CTalliskerDoc* pDocument : pFrame->m_pWorkDocManager->GetTemplate()->GetDocuments()) {
        CWorkView* pView = pDocument->GetFirstView();
        if (pView && pDocument->m_pPart && pDocument->m_pPart->m_dwPartType == PARTTYPE_FILE_INFO)
            pView->FillGrid();
    }
}

// The section word of a section type the road needs: FILE or DEVICE.
QString SectionWord(quint32 sectionType)
{
    return sectionType == SECTIONTYPE_DEVICE ? QStringLiteral("DEVICE") : QStringLiteral("FILE");
}

// The text after the last "." of a path; empty without one.
QString ExtensionAfterLastDot(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot + 1);
}

bool SameIgnoringCase(const QString& a, const QString& b)
{
    return !b.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// The first device-model file of the configured profile type; empty when none.
QString FirstDeviceModelFile(const CCommonUtility& utility)
{
    const _ST_SYSTEM_SETTING* pSetting = utility.m_pSystemSetting;
    const _PROFILE_TYPE* pType = pSetting ? pSetting->pProfileType : nullptr;
    if (!pType || pType->Contents.isEmpty() || !pType->Contents.first())
        return QString();
    return pType->Contents.first()->Value;
}

bool IsOneOfLibraries(const QString& file, std::initializer_list<const char*> windowsNames)
{
    for (const char* name : windowsNames) {
        if (SameIgnoringCase(file, PlatformLibraryName(QString::fromLatin1(name))))
            return true;
    }
    return false;
}

// Why a write failed, in words: the cause as the system words it
// ("Read-only file system", "No space left on device") when the failure came
// with one, else what the failure means. The library's code says nothing to
// the user and is not shown.
QString WriteFailureReason(const CMSF_Profile_ExceptionBase& exception)
{
    if (exception.GetSystemError() != 0)
        return CAtomicFile::ErrorText(exception.GetSystemError());
    static const struct {
        quint32 code;
        const char* words;
    } kMeanings[] = {
        {CMSF_Profile_InvalidDescException::Code, "a value could not be read"},
        {CMSF_Profile_InvalidAPICallException::Code, "the format plug-in named no file format"},
        {CMSF_Profile_NULL_Exception::Code, "no profile is open"},
        {CMSF_Profile_InvalidXMLDocumentInstanceException::Code, "no document could be made"},
        {CMSF_Profile_WriteFileException::Code, "the file could not be written"},
        {CMSF_Profile_MemoryRequestException::Code, "memory ran out"},
    };
    for (const auto& row : kMeanings) {
        if (row.code == exception.GetCode())
            return QLatin1String(row.words);
    }
    return QStringLiteral("the profile library failed");
}

// What several files left out, each line once: as often as the one file
// that has it most often (the sections every file repeats give the same
// lines in each). Each line is counted, not searched for, so that many
// files with many lines merge in time proportional to the lines.
class CLeftOutMerge
{
public:
    void Add(const QStringList& lines)
    {
        QHash<QString, qsizetype> counts;
        for (const QString& line : lines) {
            const qsizetype seen = ++counts[line];
            qsizetype& merged = m_mapCounts[line];
            if (merged < seen) {
                ++merged;
                m_arrLines.append(line);
            }
        }
    }
    const QStringList& Lines() const { return m_arrLines; }

private:
    QStringList m_arrLines;
    QHash<QString, qsizetype> m_mapCounts;  // how often m_arrLines holds each line
};

// Lines added below what the output pane holds.
void AddOutputLines(CMainFrame* pFrame, const QStringList& lines)
{
    if (lines.isEmpty() || !pFrame || !pFrame->m_wndOutput)
        return;
    QListWidget* pList = pFrame->m_wndOutput->m_wndOutputList;
    pList->addItems(lines);
    pFrame->m_wndOutput->AdjustListHorizontalExtent(pList);
}

// The open's line of each place, leading to it where it stands in a known
// section.
QList<ST_PLACE_LINE> UnreadPlaceLines(const QList<ST_UNREAD_PLACE>& places)
{
    QList<ST_PLACE_LINE> lines;
    for (const ST_UNREAD_PLACE& place : places) {
        QStringList where;
        if (!place.strSection.isEmpty()) {
            // A place outside any member leads to the part (its header cell).
            const bool bRow = !place.strPart.isEmpty() && place.nRow >= 0;
            where = QStringList{place.strSection, place.strPart, QString::number(bRow ? place.nRow : 0),
                                QString::number(bRow ? place.nItemType : 0)};
        }
        lines.append({UnreadPlaceLine(place), where});
    }
    return lines;
}

// The open's lines below what the output pane holds.
void AddUnreadLines(CMainFrame* pFrame, const QList<ST_UNREAD_PLACE>& places)
{
    if (places.isEmpty() || !pFrame || !pFrame->m_wndOutput)
        return;
    COutputList* pList = pFrame->m_wndOutput->m_wndOutputList;
    pList->AddPlaceLines(UnreadPlaceLines(places));
    pFrame->m_wndOutput->AdjustListHorizontalExtent(pList);
}

// A file a command could not write, named with the system's reason.
class CNamedWriteError : public std::runtime_error
{
public:
    CNamedWriteError(const QString& path, const QString& reason)
        : std::runtime_error("the file could not be written"),
          m_strText(QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason)
    {
    }
    QString m_strText;
};

// Runs a write of the file path; a file that cannot be made or written
// comes out as CNamedWriteError.
template <class TWrite>
void WriteNamedFile(const QString& path, TWrite&& write)
{
    try {
        write();
    } catch (const CMSF_Profile_WriteFileException& exception) {
        throw CNamedWriteError(path, WriteFailureReason(exception));
    } catch (const CXmlCharError&) {
        throw;
    } catch (const CXmlError& error) {
        throw CNamedWriteError(path, WriteFailureReason(CMSF_Profile_WriteFileException(error.SystemError())));
    }
}

void ShowWriteFailure(const QStringList& inserts, const CMSF_Profile_ExceptionBase& exception)
{
    ShowMessage(QStringList(inserts) << WriteFailureReason(exception), IDS_WRITE_FAILED, MB_ICONERROR);
}

// Puts each staged file in its target's place. Every target's new contents
// are written out and on disk before the first target is replaced, so a
// full disk, or a target that cannot be replaced, leaves them all as they
// were (the failure is thrown, as it is when the first replacement fails).
// Only a replacement that fails after others were made leaves some
// written: then the error number is returned and pReplaced names them.
int ReplaceWithStagedFiles(const QStringList& staged, const QStringList& targets, QStringList* pReplaced)
{
    std::vector<std::unique_ptr<CAtomicFile>> files;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        QFile in(staged[i]);
        if (!in.open(QIODevice::ReadOnly))
            throw CMSF_Profile_WriteFileException();
        const QByteArray bytes = in.readAll();
        auto pFile = std::make_unique<CAtomicFile>(targets[i]);
        if (!pFile->IsOpen() || !pFile->Write(bytes.constData(), bytes.size()) || !pFile->Flush())
            throw CMSF_Profile_WriteFileException(pFile->Error());
        files.push_back(std::move(pFile));
    }
    for (qsizetype i = 0; i < targets.size(); ++i) {
        if (!files[size_t(i)]->Commit()) {
            if (pReplaced->isEmpty())
                throw CMSF_Profile_WriteFileException(files[size_t(i)]->Error());
            return files[size_t(i)]->Error();
        }
        pReplaced->append(targets[i]);
    }
    return 0;
}

// Runs a save or an export. A writer's failure is shown with the command's
// word and the reason; a failure below the profile library (a file that
// cannot be created) counts as a failed write. A value the file cannot
// hold is named with its element and character, since only the user can
// mend it. False when it failed.
template <class TWrite>
bool RunWrite(const QStringList& inserts, TWrite&& write)
{
    try {
        write();
        return true;
    } catch (const CXmlCharError& error) {
        ShowMessage(QStringList(inserts) << error.Element() << XmlCharName(error.Character()),
                    IDS_SAVE_NON_XML_CHAR, MB_ICONERROR);
    } catch (const CPluginsNotLoadedError&) {
        ShowMessage({}, IDS_PLUGINS_NOT_LOADED, MB_ICONERROR);
    } catch (const CMSF_Profile_ExceptionBase& exception) {
        ShowWriteFailure(inserts, exception);
    } catch (const CXmlError& error) {
        ShowWriteFailure(inserts, CMSF_Profile_WriteFileException(error.SystemError()));
    } catch (const CNamedWriteError& error) {
        ShowMessage(QStringList(inserts) << error.m_strText, IDS_WRITE_FAILED, MB_ICONERROR);
    } catch (const std::exception&) {
        ShowWriteFailure(inserts, CMSF_Profile_WriteFileException());
    }
    return false;
}

}  // namespace

// ---- helpers of the commands ----------------------------------------------------

int CTalliskerApp::IsDocumentModified() const
{
    CommandManager* pManager = CommandManager::GetInstance();
    return pManager->CanUndo() || pManager->CanRedo() || m_bModified || m_bParamModified ? 1 : 0;
}

void CTalliskerApp::MarkUnmodified()
{
    CommandManager::GetInstance()->Clear();
    m_bModified = 0;
    m_bParamModified = 0;
}

int CTalliskerApp::IsTsnProfileType() const
{
    return IsOneOfLibraries(FirstDeviceModelFile(m_clsCommonUtility),
                            {"VXNEORRERY.dll", "VXNEORRERY_Private.dll", "VXNEOrrery_EX.dll",
                             "VXNEORRERY_EX_Integrated.dll"})
        ? 1
        : 0;
}

void CTalliskerApp::TakeOpenCell()
{
    if (m_pMainWnd && m_pMainWnd->m_pWorkDocManager) {
        if (CWorkView* pView = m_pMainWnd->m_pWorkDocManager->GetActiveView())
            pView->m_grid.CommitEdit();
    }
}

int CTalliskerApp::SaveModifiedPrompt()
{
    // The text typed into an open cell counts as a change to be asked about.
    TakeOpenCell();
    if (!IsDocumentModified())
        return 0;
    QString name = ProjectTitle();
    if (name.isEmpty())
        name = Text(IDS_NEW_PROFILE_NAME);
    switch (ShowQuestion({name}, IDS_SAVE_CHANGES, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return 1;
    case IDYES: {
        // A save that fails says why and keeps the caller from going on.
        int result = 1;
        RunWrite({Text(IDS_WORD_SAVE)}, [&] { result = SaveProject() == 1 ? 1 : 0; });
        return result;
    }
    default:
        return 0;
    }
}

QString CTalliskerApp::GetFileDialogFolder() const
{
    // The working folder is the program's own when it was started from a
    // menu, so it is never where a dialog opens.
    const QString& current = m_clsCommonUtility.m_strFilePath;
    if (!current.isEmpty()) {
        const QFileInfo file(current);
        if (file.absoluteDir().exists())
            return file.absolutePath();
    }
    if (!m_strLastDialogFolder.isEmpty() && QDir(m_strLastDialogFolder).exists())
        return m_strLastDialogFolder;
    return QDir::homePath();
}

void CTalliskerApp::RememberFileDialogFolder(const QString& chosenPath)
{
    if (!chosenPath.isEmpty())
        m_strLastDialogFolder = QFileInfo(chosenPath).absolutePath();
}

// ---- new, open, close ------------------------------------------------------------

void CTalliskerApp::OnFileNew()
{
    if (SaveModifiedPrompt() == 1)
        return;
    RunNewProfileDialog(IsTsnProfileType());
    UpdateMainTitle();
}

int CTalliskerApp::RunNewProfileDialog(int bTsn)
{
    ST_NEW_PROFILE_HOST host;
    host.pFrame = m_pMainWnd;
    host.pUtility = &m_clsCommonUtility;
    host.fnCloseCurrentProfile = [this] { CloseCurrentProfile(); };
    return bTsn ? RunDialogNewProfileVXNET(m_pMainWnd, host) : RunDialogNewProfile(m_pMainWnd, host);
}

void CTalliskerApp::OnFileOpen()
{
    if (SaveModifiedPrompt() == 1)
        return;
    const CCommonUtility& utility = m_clsCommonUtility;
    QStringList extensions{utility.m_strProfileExt, utility.m_strProjectExt};
    if (utility.GetDeviceModelKind() == DEVICEMODELKIND_HWL)
        extensions << QStringLiteral("hwlp") << QStringLiteral("hwlproj");
    QStringList patterns;
    for (const QString& extension : std::as_const(extensions))
        patterns.append(Text(IDS_PATTERN_PREFIX) + extension);
    const QString pattern = patterns.join(Text(IDS_PATTERN_SEPARATOR));
    const QString filter = FormatPrintf(Text(IDS_FILE_FILTER), {pattern, pattern});

    QString path;
    const QString folder = GetFileDialogFolder();
    if (m_fnChooseOpenFile) {
        path = m_fnChooseOpenFile(Text(IDS_OPEN_TITLE), filter, folder);
    } else {
        // Without a main window the dialog is made for this open alone.
        std::unique_ptr<CFileDialog> pOwn;
        if (!m_pOpenFileDialog) {
            auto* pDialog = new CFileDialog(m_pMainWnd, Text(IDS_OPEN_TITLE), folder);
            pDialog->setAcceptMode(QFileDialog::AcceptOpen);
            pDialog->setFileMode(QFileDialog::ExistingFile);
            CDialogSelectFilePath::CloseCompletionsWithDialog(*pDialog);
            if (m_pMainWnd)
                m_pOpenFileDialog = pDialog;
            else
                pOwn.reset(pDialog);
        }
        CFileDialog& dialog = pOwn ? *pOwn : *m_pOpenFileDialog;
        dialog.setWindowTitle(Text(IDS_OPEN_TITLE));
        dialog.setDirectory(folder);
        dialog.setNameFilters(CDialogSelectFilePath::MakeNameFilters(filter));
        // Used again, it starts as a new one would: no name typed, no file
        // chosen in its lists (Qt's own names of the dialog's parts).
        if (auto* pName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            pName->clear();
        for (const char* view : {"listView", "treeView"}) {
            if (auto* pView = dialog.findChild<QAbstractItemView*>(QString::fromLatin1(view)))
                pView->clearSelection();
        }
        if (dialog.exec() == QDialog::Accepted)
            path = dialog.selectedFiles().value(0);
    }
    if (path.isEmpty())
        return;
    RememberFileDialogFolder(path);
    OpenProfileFile(path);
}

void CTalliskerApp::OpenProfileFile(const QString& path)
{
    if (path.isEmpty())
        return;
    CCommonUtility& utility = m_clsCommonUtility;
    if (utility.m_bProfileOpen || utility.m_pProfile)
        CloseCurrentProfile();

    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString fileName = path.mid(slash + 1);
    const QString folder = path.left(slash + 1);
    const QStringList inserts{fileName + Text(IDS_FOLDER_OPEN) + folder + Text(IDS_FOLDER_CLOSE)};

    ST_PROFILE_OPENING opening = OpenProfile(utility, path);
    utility.m_strFilePath = opening.nResult == PROFILE_OPEN_EXTENSION_REFUSED ? QString() : path;
    switch (opening.nResult) {
    case PROFILE_OPENED:
        break;
    case PROFILE_OPEN_EXTENSION_REFUSED:
        ShowMessage(inserts, IDS_EXTENSION_REFUSED, MB_ICONERROR);
        return;
    case PROFILE_OPEN_NOT_A_PROFILE:
        ShowMessage(inserts + QStringList{SectionWord(opening.nMissingSection)}, IDS_NOT_A_PROFILE, MB_ICONERROR);
        return;
    case PROFILE_OPEN_UNSERVED_COMM_IF:
        ShowMessage(inserts + QStringList{FormatResourceMessage({opening.strReason}, IDS_UNSERVED_TYPE_REASON)},
                    IDS_CANNOT_OPEN_FILE, MB_ICONERROR);
        return;
    case PROFILE_OPEN_SCHEMA_REFUSED:
        ShowMessage({QDir::toNativeSeparators(path), opening.strReason}, IDS_SCHEMA_REFUSED, MB_ICONERROR);
        return;
    case PROFILE_OPEN_PLUGINS_NOT_LOADED:
        ShowMessage({}, IDS_PLUGINS_NOT_LOADED, MB_ICONERROR);
        return;
    default:
        ShowMessage(inserts + QStringList{opening.strReason}, IDS_READ_FAILED, MB_ICONERROR);
        return;
    }
    utility.m_pProfile = opening.pProfile.release();

    // The notice of the TSN base-device line, until the user stops it.
    _ST_SYSTEM_SETTING* pSetting = utility.m_pSystemSetting;
    if (pSetting && IsOneOfLibraries(FirstDeviceModelFile(utility), {"VXNEORRERY.dll", "VXNEORRERY_Private.dll"})
        && pSetting->ShowOpenMessage == QLatin1String("1")) {
        CDialogOpenMessage dialog(m_pMainWnd);
        if (dialog.DoModal() == 0)
            CDialogOpenMessage::StopShowing(utility);
    }

    if (m_pMainWnd)
        m_pMainWnd->RebuildProfileTree();
    // What no save keeps is said while the file is still as it was.
    AddUnreadLines(m_pMainWnd, opening.unread);
    m_arrUnreadPlaces = opening.unread;
    utility.m_bProfileOpen = 1;
    AddToRecentFileList(path);
    UpdateMainTitle();
}

void CTalliskerApp::OnFileClose()
{
    if (SaveModifiedPrompt() == 1)
        return;
    CloseCurrentProfile();
}

QString CTalliskerApp::ProjectTitle() const
{
    QString title;
    m_clsCommonUtility.GetCurrentFileTitle(title);
    // A project not yet saved in a file of its own is named after the
    // description it was made from, as an opened one after its file.
    return title.isEmpty() ? m_strImportedTitle : title;
}

int CTalliskerApp::CloseCurrentProfile()
{
    CCommonUtility& utility = m_clsCommonUtility;
    m_strImportedTitle.clear();
    if (!utility.m_bProfileOpen && !utility.m_pProfile)
        return 0;
    // No work view may outlive the parts it shows.
    if (m_pMainWnd && m_pMainWnd->m_pWorkDocManager)
        m_pMainWnd->m_pWorkDocManager->CloseAllDocuments();
    utility.CloseProfile();
    utility.m_bProfileOpen = 0;
    if (m_pMainWnd) {
        if (CProfileView* pView = m_pMainWnd->GetProfileView()) {
            pView->setUpdatesEnabled(false);
            pView->ClearSelectionMemory();
            pView->m_hCopyItem = nullptr;
            pView->m_pCopyNode = nullptr;
            m_pMainWnd->RebuildProfileTree();
            pView->setUpdatesEnabled(true);
        }
        if (m_pMainWnd->m_wndOutput && m_pMainWnd->m_wndOutput->m_wndOutputList)
            m_pMainWnd->m_wndOutput->m_wndOutputList->clear();
    }
    // The next profile starts unmodified, whatever was done to this one.
    MarkUnmodified();
    m_arrUnreadPlaces.clear();
    UpdateMainTitle();
    return 0;
}

void CTalliskerApp::SayWhatTheSaveLeftOut()
{
    if (m_arrUnreadPlaces.isEmpty() || !m_pMainWnd || !m_pMainWnd->m_wndOutput)
        return;
    // Said once: what the open named is in no file a later save writes.
    // The line carries the open's lines, which a check or Clear may have
    // taken from the pane since.
    COutputList* pList = m_pMainWnd->m_wndOutput->m_wndOutputList;
    pList->AddOpenLinesLine(
        FormatResourceMessage({QString::number(m_arrUnreadPlaces.size())}, IDS_SAVE_LEFT_OUT_UNREAD),
        UnreadPlaceLines(m_arrUnreadPlaces));
    m_pMainWnd->m_wndOutput->AdjustListHorizontalExtent(pList);
    m_arrUnreadPlaces.clear();
}

// ---- save -----------------------------------------------------------------------

int CTalliskerApp::SaveProject()
{
    CCommonUtility& utility = m_clsCommonUtility;
    if (!utility.m_bProfileOpen || !utility.m_pProfile)
        return 0;
    // Only a project file is saved in place; the comparison is exact.
    if (ExtensionAfterLastDot(utility.m_strFilePath) != utility.m_strProjectExt) {
        const int result = SaveProjectAs(0);
        if (result != 1)
            MarkUnmodified();
        return result;
    }
    if (!IsDocumentModified())
        return 1;
    StampFileInfoDates(0);
    RefillFileInfoViews(m_pMainWnd);
    const int result = static_cast<int>(utility.SaveProfile(utility.m_strFilePath));
    if (result != 1) {
        MarkUnmodified();
        SayWhatTheSaveLeftOut();
    }
    return result;
}

int CTalliskerApp::SaveProjectAs(int mode)
{
    if (mode == 1) {
        bool bChooseAgain = false;
        return ExportOnRoad(false, bChooseAgain);
    }
    CCommonUtility& utility = m_clsCommonUtility;
    const QString proposal = ProjectTitle();
    const QString& extension = utility.m_strProjectExt;
    const QString pattern = Text(IDS_PATTERN_PREFIX) + extension;
    const QString filter = FormatPrintf(Text(IDS_FILE_FILTER), {pattern, pattern});
    CDialogSelectFilePath dialog(extension, proposal, Text(IDS_WORD_SAVE_AS), filter, 0, m_pMainWnd);
    dialog.SetFolder(GetFileDialogFolder());
    const int answer = m_fnRunFilePathDialog ? m_fnRunFilePathDialog(dialog) : dialog.DoModal();
    if (answer != IDOK || dialog.GetPathName().isEmpty())
        return 1;
    const QString path = dialog.GetPathName();
    RememberFileDialogFolder(path);
    StampFileInfoDates(1);
    RefillFileInfoViews(m_pMainWnd);
    quint32 saved = 1;
    WriteNamedFile(path, [&] { saved = utility.SaveProfile(path); });
    if (saved != 1) {
        utility.m_strFilePath = path;
        AddToRecentFileList(path);
        SayWhatTheSaveLeftOut();
    }
    return 0;
}

void CTalliskerApp::OnFileSave()
{
    TakeOpenCell();
    const bool bNoPath = m_clsCommonUtility.m_strFilePath.isEmpty();
    RunWrite({Text(IDS_WORD_SAVE)}, [&] {
        if (SaveProject() != 1) {
            ShowMessage({Text(bNoPath ? IDS_WORD_SAVE_AS : IDS_WORD_SAVE)}, IDS_WRITTEN, MB_ICONINFORMATION);
            CommandManager::GetInstance()->Clear();
        }
    });
    UpdateMainTitle();
}

void CTalliskerApp::OnFileSaveAs()
{
    TakeOpenCell();
    const QStringList inserts{Text(IDS_WORD_SAVE_AS)};
    RunWrite(inserts, [&] {
        if (SaveProjectAs(0) != 1) {
            ShowMessage(inserts, IDS_WRITTEN, MB_ICONINFORMATION);
            MarkUnmodified();
        }
    });
    UpdateMainTitle();
}

// ---- export -----------------------------------------------------------------------

namespace {

// The window's steps of the road: the check in the progress dialog, its
// findings in the output pane and its questions, the file dialogs, and the
// per-part files staged before any target is touched.
class CWindowRoadSteps : public CProfileFileRoadSteps
{
public:
    CWindowRoadSteps(CTalliskerApp& app, int mode) : m_app(app), m_nMode(mode) {}

    int RunCheck(const CCommonUtility& service, CProfileFileRoad& road, CCheckMessageArray& messages) override
    {
        bool bRan = false;
        {
            CProfileProgressDlg dialog(service, road, messages, m_app.m_pMainWnd,
                                       m_app.m_optCheckEndDelayMs.value_or(CProfileProgressDlg::kEndDelayMs));
            dialog.DoModal();
            bRan = dialog.CheckRan();
        }
        m_app.m_arrCheckMessage = messages;
        m_bStopped = m_app.ReportProfileCheck(m_nMode, bRan) != 0;
        return bRan ? 1 : 0;
    }
    bool GoOn(const CCheckMessageArray&) override { return !m_bStopped; }
    bool ChoosePaths(const CCommonUtility&, CProfileFileRoad& road, const QString& proposal, bool bFromDeviceInfo,
                     const QStringList& needed, QStringList& paths) override
    {
        const QString name = m_app.ExportProposal(proposal, bFromDeviceInfo, needed);
        if (road.PerPart())
            return m_app.ChoosePerPartPaths(name, road.FileCount(), paths, m_strText);
        QString path;
        if (!m_app.ChooseExportPath(name, bFromDeviceInfo, path))
            return false;
        paths = {path};
        return true;
    }
    int WriteFiles(const CCommonUtility& service, CProfileFileRoad& road, const QStringList& paths,
                   CLeftOutValueArray& leftOut) override
    {
        if (!road.PerPart()) {
            WriteNamedFile(paths[0], [&] { road.Write(service, 0, paths[0], &leftOut); });
            AddOutputLines(m_app.m_pMainWnd, LeftOutLines(leftOut));
            return 1;
        }
        return WritePerPart(service, road, paths);
    }
    // The summary's name line of a per-part export.
    const QString& Text() const { return m_strText; }
    // The files a per-part export wrote, in order.
    const QStringList& Written() const { return m_arrWritten; }

private:
    // Each file is made in a staging folder first: a part the writer
    // refuses (a character no file can hold) stops the export before any
    // target is touched, as the refusal says.
    int WritePerPart(const CCommonUtility& service, CProfileFileRoad& road, const QStringList& targets)
    {
        CStagingFolder staging(QByteArrayLiteral("Tallisker-export-"), QDir::tempPath());
        if (!staging.IsValid())
            throw CMSF_Profile_WriteFileException();
        // What the files leave out, named once however many files repeat it.
        CLeftOutMerge leftOut;
        QStringList staged;
        for (qsizetype file = 0; file < targets.size(); ++file) {
            const QString target = targets[file];
            staged.append(staging.Path() + QString::asprintf("/%02d", int(file + 1))
                          + target.mid(target.lastIndexOf(QLatin1Char('.'))));
            CLeftOutValueArray fileLeftOut;
            road.Write(service, file, staged.last(), &fileLeftOut);
            leftOut.Add(LeftOutLines(fileLeftOut));
        }
        QStringList written;
        if (const int error = ReplaceWithStagedFiles(staged, targets, &written)) {
            QString names;
            for (const QString& file : std::as_const(written))
                names += QFileInfo(file).fileName() + QLatin1Char('\n');
            ShowMessage({::Text(IDS_WORD_EXPORT), WriteFailureReason(CMSF_Profile_WriteFileException(error)), names},
                        IDS_PER_PART_PARTLY_WRITTEN, MB_ICONERROR);
            return 0;
        }
        AddOutputLines(m_app.m_pMainWnd, leftOut.Lines());
        m_arrWritten = targets;
        return 1;
    }

    CTalliskerApp& m_app;
    int m_nMode;
    bool m_bStopped = false;
    QString m_strText;
    QStringList m_arrWritten;
};

// Every file of a per-part export is named from one proposal, while an
// archive takes a profile file only under the name its own device
// information proposes: where the two differ, the line that says so for the
// file, with the name the archive takes; empty otherwise.
QString ArchiveNameNote(const CCommonUtility& utility, const QString& path)
{
    _ST_ATTACHED_FILE_INFO info;
    QString error;
    if (path.isEmpty() || !utility.GetAttachedFileNames(path, &info, &error))
        return QString();
    const QString fileName = QFileInfo(path).fileName();
    if (CCommonUtility::IsSameBaseFileName(fileName, info.strDefaultFileName))
        return QString();
    return FormatResourceMessage({fileName, info.strDefaultFileName}, IDS_PER_PART_NOT_ARCHIVED);
}

// A project the road cannot take: which section it lacks.
void SayMissingSection(const QString& command, const ST_PROFILE_FILE_ROAD_RESULT& result)
{
    if (result.nResult != ROAD_NO_SECTION)
        return;
    ShowMessage({command, SectionWord(result.nMissingSection)}, IDS_NO_ROAD_SECTION, MB_ICONERROR);
}

}  // namespace

int CTalliskerApp::ExportOnRoad(bool bCheck, bool& bChooseAgain)
{
    CCommonUtility& utility = m_clsCommonUtility;
    bChooseAgain = false;
    if (!utility.m_pProfile)
        return 1;
    ST_PROFILE_FILE_ROAD_REQUEST request;
    request.nMode = ROAD_EXPORT;
    request.bCheck = bCheck;
    // An export without its check writes the device information as it
    // stands and leaves the choice for the next export; an export with its
    // check takes the choice, and the file dialogs number the chosen parts.
    if (bCheck) {
        request.choice = m_arrReplaceDeviceInfo;
        m_arrReplaceDeviceInfo.removeAll(-1);
    }
    const auto clearChoice = qScopeGuard([&] {
        if (bCheck)
            m_arrReplaceDeviceInfo.clear();
    });
    CWindowRoadSteps steps(*this, 1);
    ST_PROFILE_FILE_ROAD_RESULT result;
    DriveProfileFileRoad(utility, *utility.m_pProfile, request, steps, result);
    SayMissingSection(Text(IDS_WORD_EXPORT), result);
    switch (result.nResult) {
    case ROAD_NOT_RUN:
    case ROAD_REFUSED:
        // The replacement choice is asked again with the dialog that made it.
        bChooseAgain = !m_arrReplaceDeviceInfo.isEmpty();
        return 1;
    case ROAD_WRITTEN: break;
    default: return 1;
    }
    // The project carries the stamp its file was written with; its changed
    // state and its history stay as they were, so that an export of an
    // unchanged project leaves nothing to save, and a later save of other
    // edits keeps what the file says.
    ::StampFileInfoDates(utility.m_pProfile, 1, result.stampTime);
    RefillFileInfoViews(m_pMainWnd);
    if (!result.partLabels.isEmpty()) {
        QString lines;
        int number = 1;
        for (const QString& label : std::as_const(result.partLabels))
            lines += FormatResourceMessage({label, QString::asprintf("%02d", number++)}, IDS_PART_LINE);
        // Said in the output pane, one line a file, whatever the number of files.
        QStringList notes;
        for (const QString& path : steps.Written()) {
            const QString note = ArchiveNameNote(utility, path);
            if (!note.isEmpty())
                notes.append(note);
        }
        AddOutputLines(m_pMainWnd, notes);
        ShowMessage({Text(IDS_WORD_EXPORT), steps.Text(), lines}, IDS_PER_PART_SUMMARY, MB_ICONINFORMATION);
        return 1;
    }
    return 0;
}

QString CTalliskerApp::ExportProposal(const QString& proposal, bool bFromDeviceInfo, const QStringList& needed) const
{
    if (bFromDeviceInfo)
        return proposal;
    // The device information lacks a member the name needs: the user is
    // told which, and the current file's title stands in as a name to change.
    ShowMessage(QStringList{Text(IDS_WORD_EXPORT)} << needed, IDS_NO_FILE_NAME_PROPOSAL, MB_ICONWARNING);
    const QString title = ProjectTitle();
    return title.isEmpty() ? Text(IDS_NEW_PROFILE_NAME) : title;
}

bool CTalliskerApp::ChooseExportPath(const QString& proposal, bool bFromDeviceInfo, QString& path)
{
    const CCommonUtility& utility = m_clsCommonUtility;
    const QString& extension = utility.m_strProfileExt;
    const QString pattern = Text(IDS_PATTERN_PREFIX) + extension;
    const QString filter = FormatPrintf(Text(IDS_FILE_FILTER), {pattern, pattern});
    // Names proposed from the device information must be kept.
    CDialogSelectFilePath dialog(extension, proposal, Text(IDS_WORD_EXPORT), filter, bFromDeviceInfo ? 1 : 0,
                                 m_pMainWnd);
    dialog.SetFolder(GetFileDialogFolder());
    const int answer = m_fnRunFilePathDialog ? m_fnRunFilePathDialog(dialog) : dialog.DoModal();
    if (answer != IDOK || dialog.GetPathName().isEmpty())
        return false;
    path = dialog.GetPathName();
    RememberFileDialogFolder(path);
    return true;
}

bool CTalliskerApp::ChoosePerPartPaths(const QString& proposal, qsizetype files, QStringList& paths, QString& text)
{
    const CCommonUtility& utility = m_clsCommonUtility;
    text = proposal + Text(IDS_PER_PART_NUMBER);
    const QString pattern = Text(IDS_PATTERN_PREFIX) + utility.m_strProfileExt;
    const QString filter = FormatPrintf(Text(IDS_FILE_FILTER), {pattern, pattern});
    CDialogSelectFilePath dialog(utility.m_strProfileExt, proposal + QStringLiteral("_01"), Text(IDS_WORD_EXPORT),
                                 filter, 1, m_pMainWnd);
    dialog.SetFolder(GetFileDialogFolder());
    const int answer = m_fnRunFilePathDialog ? m_fnRunFilePathDialog(dialog) : dialog.DoModal();
    if (answer != IDOK || dialog.GetPathName().isEmpty())
        return false;

    // The chosen name is the proposal, "_01", an optional suffix and the extension.
    const QString path = dialog.GetPathName();
    RememberFileDialogFolder(path);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = path.left(slash + 1);
    const QString baseName = path.mid(slash + 1);
    const qsizetype dot = baseName.lastIndexOf(QLatin1Char('.'));
    const qsizetype extensionStart = dot < 0 ? baseName.size() : dot;
    const QString extension = baseName.mid(extensionStart);
    const qsizetype suffixStart = proposal.size() + 3;
    const QString suffix = suffixStart < extensionStart ? baseName.mid(suffixStart, extensionStart - suffixStart)
                                                        : QString();
    text += suffix + extension;
    for (int number = 1; number <= files; ++number)
        paths.append(folder + proposal + QString::asprintf("_%02d", number) + suffix + extension);
    // The dialog asked about the first file only; the numbers after it are
    // asked about here, before anything is written.
    for (qsizetype file = 1; file < paths.size(); ++file) {
        if (!CDialogSelectFilePath::ConfirmReplace(paths[file]))
            return false;
    }
    return true;
}

void CTalliskerApp::OnFileExport()
{
    TakeOpenCell();
    const QStringList inserts{Text(IDS_WORD_EXPORT)};
    bool bChooseAgain = false;
    RunWrite(inserts, [&] {
        if (ExportOnRoad(true, bChooseAgain) != 1)
            ShowMessage(inserts, IDS_WRITTEN, MB_ICONINFORMATION);
    });
    UpdateMainTitle();
    if (bChooseAgain)
        OnReplaceDeviceInfo();
}

void CTalliskerApp::OnExportWithoutCheck()
{
    TakeOpenCell();
    if (ShowQuestion({}, IDS_EXPORT_WITHOUT_CHECK, MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    const QStringList inserts{Text(IDS_WORD_EXPORT)};
    RunWrite(inserts, [&] {
        if (SaveProjectAs(1) != 1)
            ShowMessage(inserts, IDS_WRITTEN, MB_ICONINFORMATION);
    });
    UpdateMainTitle();
}

// ---- check -------------------------------------------------------------------------

void CTalliskerApp::OnProfileCheck()
{
    // A cell still being edited belongs in the profile before it is checked.
    TakeOpenCell();
    m_arrCheckMessage.clear();
    if (!m_clsCommonUtility.m_pProfile)
        return;
    CWindowRoadSteps steps(*this, 0);
    ST_PROFILE_FILE_ROAD_REQUEST request;
    request.nMode = ROAD_CHECK;
    ST_PROFILE_FILE_ROAD_RESULT result;
    DriveProfileFileRoad(m_clsCommonUtility, *m_clsCommonUtility.m_pProfile, request, steps, result);
    SayMissingSection(Text(IDS_WORD_CHECK), result);
}

int CTalliskerApp::ReportProfileCheck(int mode, bool bRan)
{
    if (!bRan) {
        // No count at all: a count of 0 would read as a clean profile.
        if (m_pMainWnd && m_pMainWnd->m_wndOutput) {
            QListWidget* pList = m_pMainWnd->m_wndOutput->m_wndOutputList;
            pList->clear();
            pList->addItem(Text(IDS_CHECK_NOT_RUN_LINE));
            m_pMainWnd->m_wndOutput->AdjustListHorizontalExtent(pList);
        }
        ShowMessage({}, IDS_PLUGINS_NOT_LOADED, MB_ICONERROR);
        return 1;
    }

    int errors = 0;
    int warnings = 0;
    CountCheckMessages(m_arrCheckMessage, errors, warnings);
    if (m_pMainWnd && m_pMainWnd->m_wndOutput) {
        QListWidget* pList = m_pMainWnd->m_wndOutput->m_wndOutputList;
        pList->clear();
        pList->addItem(FormatResourceMessage({QString::number(errors), QString::number(warnings)},
                                             IDS_CHECK_COUNT_LINE));
        for (const _ST_KVD_CHECK_MESSAGE& message : std::as_const(m_arrCheckMessage))
            pList->addItem(message.strText);
        m_pMainWnd->m_wndOutput->AdjustListHorizontalExtent(pList);
    }

    if (errors > 0 && warnings > 0) {
        ShowMessage({QString::number(errors), QString::number(warnings)}, IDS_CHECK_ERRORS_AND_WARNINGS,
                    MB_ICONERROR);
        return 1;
    }
    if (errors > 0) {
        ShowMessage({QString::number(errors)}, IDS_CHECK_ERRORS, MB_ICONERROR);
        return 1;
    }
    if (warnings > 0) {
        if (mode == 0) {
            ShowMessage({QString::number(warnings)}, IDS_CHECK_WARNINGS, MB_ICONERROR);
            return 0;
        }
        return ShowQuestion({}, IDS_EXPORT_WITH_WARNINGS, MB_YESNO | MB_ICONQUESTION) == IDYES ? 0 : 1;
    }
    if (mode == 0)
        ShowMessage({}, IDS_CHECK_CLEAN, MB_ICONINFORMATION);
    return 0;
}

#pragma once
// The application object: the program's state outside the profile model and
// the commands that need no window (console batch mode, file stamping).
// The interactive shell builds on it.

#include "core/CommonUtility.h"
#include "core/ProfileFileRoad.h"
#include "model/ProfileModel.h"
#include "platform/ResourceModule.h"
#include "plugin_api/PluginRecords.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class CFileDialog;
class CDialogSelectFilePath;
class CDialogSystemSetting;
class CMainFrame;
class DialogReplaceDeviceInfo;

// Console result codes: string ids printed as the batch outcome.
enum : int {
    CONSOLE_EXPORT_FAILED = 1,
    CONSOLE_ARCHIVE_WRITTEN = 2,
    CONSOLE_ARCHIVE_SETUP_FAILED = 4,
    CONSOLE_ARCHIVE_CHECK_FAILED = 5,
    CONSOLE_ARCHIVE_WRITE_FAILED = 6,
    CONSOLE_BAD_ARGUMENTS = 7,
    CONSOLE_NO_CONSOLE = 8,
    CONSOLE_EXPORT_WRITTEN = 102,
    CONSOLE_EXPORT_SETUP_FAILED = 119,
    CONSOLE_EXPORT_CHECK_FAILED = 129,
    CONSOLE_EXPORT_CHECK_NOT_RUN = 130,
    CONSOLE_EXPORT_NO_FILE_SECTION = 133,
    CONSOLE_EXPORT_NO_DEVICE_SECTION = 134,
};

// Classes of a path option of the batch command line.
enum : int {
    PATHCLASS_NONE = 0,
    PATHCLASS_FILE = 1,
    PATHCLASS_FOLDER = 2,
    PATHCLASS_NEW_FILE = 3,
};

class CTalliskerApp
{
public:
    CTalliskerApp();
    // The program folder given (tests use a temporary one).
    explicit CTalliskerApp(const QString& appPath);
    ~CTalliskerApp();
    CTalliskerApp(const CTalliskerApp&) = delete;
    CTalliskerApp& operator=(const CTalliskerApp&) = delete;

    // Console batch mode.
    void RunConsoleCommand(const QStringList& arguments);
    // Writes the lines the command gathered (m_arrConsoleLines), then the
    // text of string `code`, each with a line end, to standard output: 1
    // when the whole result line was written, 0 when it could not be (no
    // standard output, a full disk, a reader gone).
    int PrintConsoleResult(int code) const;
    // 0 when the command did its job (profile file or archive written) and
    // its result line was `printed`, 1 otherwise, so that scripts can test
    // the outcome: a line that could not be written is an outcome nobody saw.
    int ConsoleExitStatus(int printed) const;
    int ParseCommandLineOptions(const QStringList& arguments, int& exportFlag, int& archiveFlag);
    int ClassifyPathOption(const QString& option, const QString& path) const;
    void RunExportCommand();
    void RunArchiveCommand();
    int SetUpBatchPlugins();
    int CollectProfileFiles(const QString& folder, QStringList& list) const;
    void CollectAttachmentFiles(const QString& folder, QStringList& list) const;
    // Stamps now into the FILE_INFO dates of the current profile (core/
    // ProfileFileRoad.h): mode 1 creation and modification, 0 modification only.
    void StampFileInfoDates(int mode);
    void UnloadPlugins();

    static void CountCheckMessages(const CCheckMessageArray& messages, int& errors, int& warnings);

    CMSF_Profile_ProfileData* m_pCopyToolProfile = nullptr;
    CMSF_Profile_SectionInfo* m_pRefCopySection = nullptr;
    int m_nAppLook = 214;
    int m_bHiColorIcons = 1;
    CCommonUtility m_clsCommonUtility;
    CCheckMessageArray m_arrCheckMessage;
    // The places the open named that hold what no save keeps, until the
    // first save of the project says that it left them out: its line leads
    // to them while the pane's lines of the open are gone.
    QList<ST_UNREAD_PLACE> m_arrUnreadPlaces;
    // The name of the device description the open project was imported
    // from, without its extension; empty for any other project.
    QString m_strImportedTitle;
    CAddMenuInfoArray m_arrAddMenuInfo;
    int m_bModified = 0;
    // Set by the parameter editor's generation, which leaves no history.
    int m_bParamModified = 0;
    int m_nConsoleResult = 0;
    // The insert of the result line, where it has one.
    QString m_strConsoleInsert;
    // Lines printed before the result line: what the exported file left out.
    QStringList m_arrConsoleLines;
    QString m_strBatchCommand;
    QString m_strExportTarget;
    QString m_strExportOutput;
    QString m_strArchiveProfileFolder;
    QString m_strArchiveAttachmentFolder;
    QString m_strArchiveFile;
    std::map<QString, QString> m_mapOptions;
    QList<int> m_arrReplaceDeviceInfo;

    // ---- the editor window (TalliskerAppWindow.cpp) ----------------------
    // Start-up of the interactive program; arguments[0] is the program
    // file, arguments[1] an optional file to open. 0 ends the program: the
    // batch mode is decided before, by the caller.
    int InitInstance(const QStringList& arguments);
    // Deletes the main window and lets go of the resource module's texts;
    // the program's exit code stays the one its event loop gave.
    int ExitInstance();
    // "<program base name>_RC.so" beside the program; 0 when it cannot be
    // loaded, with *pFailure saying which file and why (see
    // CResourceModule::LoadForProgram). Selects its string table for the
    // program's lifetime.
    int LoadResourceLibrary(const QString& programPath, QString* pFailure = nullptr);
    void OnAppAbout();
    void OnSystemSetting();
    void OnArchive();
    void OnAppExitCommand();
    // The program's title, with the current file while a profile is open.
    QString GetMainTitle() const;
    void UpdateMainTitle();
    // The application's own stored values (the look of the window).
    int GetProfileInt(const QString& entry, int defaultValue) const;
    void WriteProfileInt(const QString& entry, int value);
    // The recent-file list of the File menu, newest first, at most four
    // paths, kept with the stored values between runs.
    QStringList GetRecentFileList() const;
    // Puts an opened or saved-as file at the top of the list.
    void AddToRecentFileList(const QString& path);
    // Opens entry `index` of the list; a file that no longer exists is
    // taken out of the list with a message.
    void OnOpenRecentFile(int index);
    // Registers the context menus the panes open by name (the edit and the
    // sort menu) with the main frame.
    void PreLoadState();

    // ---- file and check commands (TalliskerAppFile.cpp) ------------------
    void OnFileNew();
    void OnFileOpen();
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileExport();
    void OnExportWithoutCheck();
    void OnProfileCheck();
    // Ends the edit of a cell still open in the active work view as Return
    // ends it, so that what the window shows is in the profile: every
    // command that reads the profile (saves, exports, the check, the
    // archive, the save-modified prompt) calls this first.
    void TakeOpenCell();
    // 1 when the caller must stop (cancelled, or the save failed).
    int SaveModifiedPrompt();
    // The undo or redo history holds something, or a modified flag is set.
    int IsDocumentModified() const;
    // Empties the history and clears both modified flags: what a successful
    // save, under either name, and a close leave behind.
    void MarkUnmodified();
    // After a project file was written: the first save of a project whose
    // open named what no save keeps says in the output pane that it left it
    // out, in one line that leads to the open's lines.
    void SayWhatTheSaveLeftOut();
    // 1: nothing written (not modified, cancelled, no name); else written.
    // Writers' exceptions go through to the command.
    int SaveProject();
    // mode 0 project file under a new name, 1 profile file (export without
    // its check).
    int SaveProjectAs(int mode);
    // The open project's name as the file commands propose and ask about
    // it: its file's, or the description's it was imported from; empty
    // for a new project.
    QString ProjectTitle() const;
    // The export on the profile file's road, with its check (bCheck) or
    // without: 1 nothing written, 0 written. bChooseAgain: the check stopped
    // an export of chosen replacement parts, whose choice is to be made again.
    int ExportOnRoad(bool bCheck, bool& bChooseAgain);
    // The export's file dialogs: the path of the one file, or those of a
    // per-part export (text: the summary's name line); false writes nothing.
    bool ChooseExportPath(const QString& proposal, bool bFromDeviceInfo, QString& path);
    // The name the export's dialogs propose: the road's, or, where no name
    // could be made of the device information (the user is told what it
    // lacks), the current file's title.
    QString ExportProposal(const QString& proposal, bool bFromDeviceInfo, const QStringList& needed) const;
    bool ChoosePerPartPaths(const QString& proposal, qsizetype files, QStringList& paths, QString& text);
    void OpenProfileFile(const QString& path);
    // Always 0.
    int CloseCurrentProfile();
    // Shows what the check found (bRan: it ran to its end) and, for an
    // export (mode 1), whether to go on: 0 go on, 1 stop.
    int ReportProfileCheck(int mode, bool bRan);
    // The TSN variant of the new-profile dialog serves the current type.
    int IsTsnProfileType() const;
    // Runs a file-path dialog set up by a command: IDOK or IDCANCEL. Tests
    // put their own runner here to answer without a window.
    std::function<int(CDialogSelectFilePath& dialog)> m_fnRunFilePathDialog;
    // The open-file dialog's choice; empty when cancelled. Replaceable as
    // above; `folder` is where the dialog opens.
    std::function<QString(const QString& title, const QString& filter, const QString& folder)> m_fnChooseOpenFile;
    // The one dialog of File > Open, made at the first and kept hidden
    // under the main window between opens. A dialog made anew each time
    // gives each of its widgets a palette of its own under the program's
    // look, and so new entries in the style's pixmap cache, which holds
    // them until its bound of some megabytes.
    QPointer<CFileDialog> m_pOpenFileDialog;
    // The check dialog's pause after its bar is full, in milliseconds;
    // empty for the dialog's own. Tests that check many times shorten it.
    std::optional<unsigned long> m_optCheckEndDelayMs;
    // Where the file dialogs open: the current file's folder, else the
    // folder of the last file chosen in one, else the home folder.
    QString GetFileDialogFolder() const;
    void RememberFileDialogFolder(const QString& chosenPath);
    QString m_strLastDialogFolder;

    // bTsn chooses the TSN variant; -1 while the dialogs are not available.
    int RunNewProfileDialog(int bTsn);

    // ---- settings, file types, tools and the other commands
    // (TalliskerAppCommands.cpp) -------------------------------------------
    // The system-setting dialog over the profile-type list just built:
    // 1 OK, 0 Cancel. The caller reads the outcome from the settings.
    int RunSystemSettingDialog();
    // Asks to associate the two file types when they do not lead here.
    void RegisterFileAssociation();
    void LaunchExternalTool(int id);
    void OnImport();
    void OnReplaceDeviceInfo();
    // Command states.
    int OnUpdateProfileOpen() const;
    int OnUpdateInfoEditors() const;
    int OnUpdateDeviceInfoCommands() const;
    // The dialogs' runners; tests put their own here to drive a dialog
    // without a modal loop. Unset: the dialog runs modally.
    std::function<int(CDialogSystemSetting& dialog)> m_fnRunSystemSettingDialog;
    std::function<int(DialogReplaceDeviceInfo& dialog)> m_fnRunReplaceDeviceInfoDialog;

    std::unique_ptr<CResourceModule> m_pResourceModule;
    CMainFrame* m_pMainWnd = nullptr;  // owned; deleted by ExitInstance
    QString m_strRegistryKey;
    QString m_strProfileName = QStringLiteral("Tallisker");

private:
    void CollectFiles(const QString& folder, const QStringList& extensions, QStringList& list, bool& found) const;
};

// The application object that runs the editor window; null in batch mode
// and before InitInstance.
CTalliskerApp* GetTalliskerApp();
// Kind of the first loaded device-model plug-in; 0 when none is loaded.
quint32 GetDeviceModelKind();

// The text after the last "." of a file name; empty when there is none or
// the "." is its first character.
QString GetExtensionOf(const QString& fileName);
// One line for each value a profile file left out, as the format plug-in's
// writer named it: the output pane's lines and the batch export's.
QStringList LeftOutLines(const CLeftOutValueArray& leftOut);
// The output line of one place of a profile as read that no save keeps.
QString UnreadPlaceLine(const ST_UNREAD_PLACE& place);
// One line for each section or part of a kind this program does not know,
// and for each element, attribute, text and processing instruction that
// reading and loading the other parts did not read, which no save keeps:
// what the window says when it opens the file, and what the batch export
// says before what its file left out. Asked before anything changes the
// profile (DescribeUnreadContent).
QStringList UnknownNodeLines(CMSF_Profile_ProfileData& profile);

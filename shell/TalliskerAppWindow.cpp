// The application object's interactive side: the start-up of the editor
// window, its exit and the small application commands.
#include "shell/TalliskerApp.h"

#include "core/EventGuard.h"
#include "core/PluginCall.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "plugin_api/ProfilePlugin.h"
#include "shell/AboutDlg.h"
#include "shell/MainFrame.h"
#include "shell/resource/ResourceIds.h"

#include <QApplication>
#include <QFileInfo>
#include <QSettings>

namespace {

CTalliskerApp* g_pTheApp = nullptr;

// The file named on the command line: the text between the first and the
// last double quote when there is one, else the whole text.
QString CommandLineFile(const QString& commandLine)
{
    const qsizetype first = commandLine.indexOf(QLatin1Char('"'));
    if (first < 0)
        return commandLine;
    const qsizetype last = commandLine.lastIndexOf(QLatin1Char('"'));
    return last > first ? commandLine.mid(first + 1, last - first - 1) : commandLine.mid(first + 1);
}

// The application's stored values live under the registry key's text.
QString StoredValuesKey(const QString& key)
{
    return key.isEmpty() ? LoadResourceString(IDS_REGISTRY_KEY) : key;
}

// The recent-file list sits in a group of its own beside the other stored
// values: "File1" is the newest entry.
const QString kRecentFileGroup = QStringLiteral("Recent File List");

// A list that cannot be stored (a full or read-only home folder) is said so:
// the next start would show the old one.
void WriteRecentFileList(const QString& key, const QString& program, const QStringList& files)
{
    QSettings settings(key, program);
    settings.remove(kRecentFileGroup);
    settings.beginGroup(kRecentFileGroup);
    for (qsizetype i = 0; i < files.size() && i < RECENT_FILE_COUNT; ++i)
        settings.setValue(QStringLiteral("File%1").arg(i + 1), files[i]);
    settings.endGroup();
    settings.sync();
    if (settings.status() != QSettings::NoError)
        ShowMessage({LoadResourceString(IDS_WORD_SAVE), settings.fileName()}, IDS_WRITE_FAILED, MB_ICONERROR);
}

}  // namespace

CTalliskerApp* GetTalliskerApp()
{
    return g_pTheApp;
}

quint32 GetDeviceModelKind()
{
    return g_pTheApp ? static_cast<quint32>(g_pTheApp->m_clsCommonUtility.GetDeviceModelKind()) : 0;
}

int CTalliskerApp::LoadResourceLibrary(const QString& programPath, QString* pFailure)
{
    QString failure;
    m_pResourceModule = CResourceModule::LoadForProgram(programPath, failure);
    if (!m_pResourceModule) {
        if (pFailure)
            *pFailure = failure;
        return 0;
    }
    m_strProfileName = QFileInfo(programPath).completeBaseName();
    SetCurrentStringTable(&m_pResourceModule->Strings());
    return 1;
}

int CTalliskerApp::InitInstance(const QStringList& arguments)
{
    g_pTheApp = this;
    const QString programPath = arguments.value(0);

    // Without its resource module the program has no texts to show: the
    // box names the file and the loader's reason.
    QString failure;
    if (!LoadResourceLibrary(programPath, &failure)) {
        ShowMessageText(failure.left(1).toUpper() + failure.mid(1) + QLatin1Char('.'), MB_ICONERROR,
                        QStringLiteral("Error"));
        return 0;
    }
    m_strRegistryKey = LoadResourceString(IDS_REGISTRY_KEY);

    // Failures while the frame is made, the settings are read or the type's
    // plug-ins load all end the start-up with one message.
    CCommonUtility& utility = m_clsCommonUtility;
    try {
        // Main frame.
        auto* pFrame = new CMainFrame(*this);
        if (pFrame->OnCreate() == -1) {
            delete pFrame;
            ShowMessage({}, IDS_START_UP_FAILED, MB_ICONERROR);
            return 0;
        }
        m_pMainWnd = pFrame;
        PreLoadState();
        m_pMainWnd->show();

        // Settings; a missing file is written with its defaults.
        utility.LoadSettings(utility.GetSettingsFilePath());

        // The configured profile type.
        const _ST_SYSTEM_SETTING* pSetting = utility.m_pSystemSetting;
        const _PROFILE_TYPE* pType = pSetting ? pSetting->pProfileType : nullptr;
        bool bUsable = false;
        if (pType && !pType->Value.isEmpty() && !pSetting->Language.isEmpty()) {
            utility.m_bProfileTypeConfigured = 1;
            const bool bPresent = std::any_of(utility.m_arrPluginFolder.begin(), utility.m_arrPluginFolder.end(),
                                              [&](const QString& folder) {
                                                  return utility.ArePluginFilesPresent(folder, pType->Value) != 0;
                                              });
            if (bPresent) {
                if (utility.LoadPluginsForProfileType() == 1) {
                    bUsable = true;
                    IProfilePlugin& format = utility.GetFormatPlugin();
                    CallIntoPlugin([&] { format.GetAddMenuInfo(&m_arrAddMenuInfo); });
                } else {
                    UnloadPlugins();
                }
            }
        }
        if (!bUsable) {
            // No usable type: the user chooses one from every plug-in found.
            if (utility.BuildProfileTypeList() != 1)
                return 0;
            if (!utility.m_bProfileTypeConfigured) {
                ShowMessage({}, IDS_NO_PROFILE_TYPE, MB_ICONINFORMATION);
            } else {
                utility.ClearProfileTypeContents();
                ShowMessage({}, IDS_PROFILE_TYPE_UNUSABLE, MB_ICONINFORMATION);
            }
            // Left without a type, the dialog ends the program.
            RunSystemSettingDialog();
            if (!utility.m_pSystemSetting || !utility.m_pSystemSetting->pProfileType
                || utility.m_pSystemSetting->pProfileType->Value.isEmpty())
                return 0;
        }
    } catch (...) {
        ShowMessage({}, IDS_START_UP_FAILED, MB_ICONERROR);
        return 0;
    }

    // File types.
    utility.GetFileExtensions();
    RegisterFileAssociation();

    // The file named on the command line.
    const QString commandLine = arguments.mid(1).join(QLatin1Char(' '));
    if (!commandLine.isEmpty()) {
        const QString file = CommandLineFile(commandLine);
        const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot < 0 ? QString() : file.mid(dot + 1);
        auto same = [&](const QString& known) {
            return !known.isEmpty() && extension.compare(known, Qt::CaseInsensitive) == 0;
        };
        if (same(utility.m_strProfileExt) || same(utility.m_strProjectExt))
            OpenProfileFile(file);
        else
            ShowMessage({file, QString()}, IDS_CANNOT_OPEN_FILE, MB_ICONWARNING);
    }
    if (m_pMainWnd)
        m_pMainWnd->UpdateCommandUI();
    return 1;
}

int CTalliskerApp::ExitInstance()
{
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    if (m_pResourceModule && GetCurrentStringTable() == &m_pResourceModule->Strings())
        SetCurrentStringTable(nullptr);
    if (g_pTheApp == this)
        g_pTheApp = nullptr;
    return 0;
}

QString CTalliskerApp::GetMainTitle() const
{
    QString title = LoadResourceString(IDS_APP_TITLE);
    if (m_clsCommonUtility.m_bProfileOpen) {
        if (m_clsCommonUtility.m_strFilePath.isEmpty())
            title += LoadResourceString(IDS_TITLE_NO_PATH);
        else
            title += LoadResourceString(IDS_TITLE_SEPARATOR) + m_clsCommonUtility.m_strFilePath;
    }
    return title;
}

void CTalliskerApp::UpdateMainTitle()
{
    if (m_pMainWnd)
        m_pMainWnd->setWindowTitle(GetMainTitle());
}

void CTalliskerApp::OnAppAbout()
{
    const _PROFILE_TYPE* pType =
        m_clsCommonUtility.m_pSystemSetting ? m_clsCommonUtility.m_pSystemSetting->pProfileType : nullptr;
    CAboutDlg dialog(pType, m_pResourceModule.get(), m_pMainWnd);
    dialog.exec();
}

void CTalliskerApp::OnSystemSetting()
{
    // The scan loads every library again. However it ends (a failed scan, a
    // plug-in that throws, the dialog left any way), only the current type's
    // libraries stay and the format plug-in gets that type's mode again,
    // before anything else (the exit's save question) calls into them.
    CCommonUtility& utility = m_clsCommonUtility;
    struct CKeepProfileType {
        CCommonUtility& utility;
        ~CKeepProfileType()
        {
            RunGuarded([this] { utility.ApplyProfileTypePlugins(); });
        }
    };
    bool bBuilt = false;
    {
        const CKeepProfileType keep{utility};
        bBuilt = utility.BuildProfileTypeList() == 1;
        if (bBuilt)
            RunSystemSettingDialog();
    }
    if (!bBuilt)
        OnAppExitCommand();
}

void CTalliskerApp::OnAppExitCommand()
{
    // The frame's close runs the save prompt, closes the profile and
    // releases the settings and the plug-ins.
    if (m_pMainWnd)
        m_pMainWnd->close();
}

// The application's own values live under the registry key's text and the
// program's name, in the user's configuration folder.
int CTalliskerApp::GetProfileInt(const QString& entry, int defaultValue) const
{
    const QSettings settings(StoredValuesKey(m_strRegistryKey), m_strProfileName);
    bool bOk = false;
    const int value = settings.value(entry).toInt(&bOk);
    return bOk ? value : defaultValue;
}

void CTalliskerApp::WriteProfileInt(const QString& entry, int value)
{
    QSettings settings(StoredValuesKey(m_strRegistryKey), m_strProfileName);
    settings.setValue(entry, value);
}

QStringList CTalliskerApp::GetRecentFileList() const
{
    QSettings settings(StoredValuesKey(m_strRegistryKey), m_strProfileName);
    settings.beginGroup(kRecentFileGroup);
    QStringList files;
    for (int i = 1; i <= RECENT_FILE_COUNT; ++i) {
        const QString path = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!path.isEmpty() && !files.contains(path))
            files.append(path);
    }
    return files;
}

void CTalliskerApp::AddToRecentFileList(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = GetRecentFileList();
    files.removeAll(absolute);
    files.prepend(absolute);
    WriteRecentFileList(StoredValuesKey(m_strRegistryKey),
                        m_strProfileName, files.mid(0, RECENT_FILE_COUNT));
}

void CTalliskerApp::OnOpenRecentFile(int index)
{
    QStringList files = GetRecentFileList();
    if (index < 0 || index >= files.size())
        return;
    const QString path = files[index];
    if (!QFileInfo(path).isFile()) {
        files.removeAt(index);
        WriteRecentFileList(StoredValuesKey(m_strRegistryKey),
                            m_strProfileName, files);
        ShowMessage({path}, IDS_RECENT_FILE_GONE, MB_ICONWARNING);
        return;
    }
    if (SaveModifiedPrompt() == 1)
        return;
    OpenProfileFile(path);
}

void CTalliskerApp::PreLoadState()
{
    if (!m_pMainWnd)
        return;
    m_pMainWnd->RegisterContextMenu(LoadResourceString(IDS_EDIT_MENU), IDR_POPUP_EDIT);
    m_pMainWnd->RegisterContextMenu(LoadResourceString(IDS_EXPLORER), IDR_POPUP_SORT);
}

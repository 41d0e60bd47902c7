#pragma once
// The main program's service object: one instance, embedded in the
// application object. It holds the state the whole program shares (the
// current profile, the settings, the plug-in lists, the XML name tables, the
// editor's clipboard fields); other code reads and writes the fields
// directly. Its operations are spread over several sources by role.

#include "model/NodeList.h"
#include "plugin_api/PluginRecord.h"
#include "core/SystemSetting.h"
#include "plugin_api/PluginRecords.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;
class IProfilePlugin;
class IServiceShell;
class CMSF_Profile_PartInfo;
struct _ST_ATTACHED_FILE_INFO;   // core/ProfileQueries.h
struct _ST_INFO_SECTION_RECORD;  // core/NewProfile.h

class CCommonUtility
{
public:
    // Program folder taken from the running program file.
    CCommonUtility();
    // Program folder given (a test's temporary folder, for instance).
    explicit CCommonUtility(const QString& appPath);
    // Frees neither the profile nor the settings: CloseProfile and
    // FreeSettings do that on the program's way out.
    virtual ~CCommonUtility();
    CCommonUtility(const CCommonUtility&) = delete;
    CCommonUtility& operator=(const CCommonUtility&) = delete;

    void CloseProfile();
    void FreeSettings();
    void ClearProfileTypeContents();
    void ClearProfileTypeList();

    // The current profile as a project file (ProjectWriter.cpp): 0 when
    // saved; every failure throws, CPluginsNotLoadedError without the
    // format plug-in.
    quint32 SaveProfile(QString path);
    // The template file of the new-profile dialogs from their eight texts
    // (TemplateFile.cpp): 0 when saved, 1 when not. Without the format
    // plug-in it throws, as GetFormatPlugin does.
    quint32 SaveElementTemplates(const QString* texts);

    // Settings file.
    void LoadSettings(QString path);
    int SaveSettings();
    // The program folder followed by the settings file's name.
    QString GetSettingsFilePath() const;

    // Text and device-address helpers.
    static int StringToULong(QString text, quint32* out, int radix);
    void ParseDeviceAddress(QString text, int mode, QString* name, QString* number, int* group,
                            int* hasDot) const;

    // Plug-in names as the settings and the profile types compare them.
    static int IsSamePluginName(const QString& a, const QString& b);
    static int IsSpecialDeviceModelName(const QString& name);
    static int IsSpecialNetworkName(const QString& name);
    void ApplySpecialProfileType();
    static void GetProfileTypeForNetwork(const QString& name, QString& typeName);
    static QString GetSettingsPluginFileName(const QString& name);
    static QString GetSettingsPluginDisplayName(const QString& name);

    // Plug-in libraries: finding, binding, pairing into profile types,
    // releasing (PluginManager.cpp).
    void LoadPlugins();
    void ScanPluginFolder(const QString& folder);
    // Binds the library at path as the scan binds each library of its
    // folder, its warnings naming path: the record takes its file name.
    void ScanPluginFile(const QString& path);
    int BuildProfileTypeList();
    int LoadPluginsForProfileType();
    int ArePluginFilesPresent(const QString& folder, const QString& file) const;
    int IsPluginFileInAnyFolder(const QString& file) const;
    int LoadProfilePluginFromFolder(const QString& folder);
    int LoadDeviceModelPluginsFromFolder(const QString& folder);
    int FindProfilePlugin(const QString& name, int& enabled) const;
    int FindDeviceModelPlugin(const QString& name, int withVersion) const;
    void SortDeviceModelPlugins();
    void UnloadPlugins();
    // Keeps only the libraries the given profile type names.
    void ReleasePluginsOfOtherTypes(const _PROFILE_TYPE& type);
    // After a reload: only the settings' current type's libraries stay, and
    // the format plug-in gets the mode and file extensions of that pairing.
    void ApplyProfileTypePlugins();
    void GetFileExtensions();
    // Whether a loaded device-model plug-in serves the type, asked in list
    // order until one does; false with none loaded.
    bool IsCommIfTypeServed(const QString& type) const;
    QString GetSchemaFolder() const;
    // "Vortan" or "VortanIEField" when exactly one of the two is loaded.
    QString GetDefaultCommIfTypeText() const;
    // Kind of the first loaded device-model plug-in; 0 when none is loaded.
    int GetDeviceModelKind() const;
    // The profile type's format plug-in (the first loaded profile-format
    // plug-in), and the kind it reports. Both throw CPluginsNotLoadedError
    // (core/PluginCall.h) when none is loaded, so that whatever needs the
    // format refuses with the one message of the command guard.
    IProfilePlugin& GetFormatPlugin() const;
    int GetFormatPluginKind() const;
    static int AddUniqueString(QList<QString>& array, const QString& text);
    // " [major.minor]"
    static QString VersionTag(quint32 version);

    // Label checks of new section and part labels (LabelCheck.cpp).
    int CheckNodeName(QString label, const void* parent, int kind) const;
    int IsLabel2Used(const CMSF_Profile_SectionInfo* section, QString label2) const;

    // Questions about a profile (ProfileQueries.cpp).
    // Whether a profile that was read can be opened: the readers take any
    // document of the format, but a profile has a FILE and a DEVICE section.
    static int IsOpenableProfile(const CMSF_Profile_ProfileData* pProfile);
    void GetCurrentFileTitle(QString& out) const;
    // pNeeded, when given, takes on failure the member the name needs and
    // the part it is looked for in (its label, or its type's name when the
    // profile has no such part); it stays empty when there is no profile.
    int MakeDefaultFileName(CMSF_Profile_ProfileData* pProfile, QString* pOut, QStringList* pNeeded = nullptr) const;
    int GetAttachedFileNames(const QString& path, _ST_ATTACHED_FILE_INFO* pRecord, QString* pMessage) const;
    // A const section's part comes const.
    static const CMSF_Profile_PartInfo* GetDeviceInfoPart(const CMSF_Profile_SectionInfo* pSection);
    template <ChangeableNodeOf<CMSF_Profile_SectionInfo> TSection>
    static CMSF_Profile_PartInfo* GetDeviceInfoPart(TSection* pSection)
    {
        return AsChangeable(GetDeviceInfoPart(static_cast<const TSection*>(pSection)));
    }
    static const CMSF_Profile_PartInfo* GetCommIfInfoPart(const CMSF_Profile_SectionInfo* pSection);
    template <ChangeableNodeOf<CMSF_Profile_SectionInfo> TSection>
    static CMSF_Profile_PartInfo* GetCommIfInfoPart(TSection* pSection)
    {
        return AsChangeable(GetCommIfInfoPart(static_cast<const TSection*>(pSection)));
    }
    static void NumberElementRows(CMSF_Profile_ProfileData* pProfile);
    static void GetFileName(const QString& path, QString& out);
    static int IsSameBaseFileName(QString name, QString reference);

    // New profiles and the device-description import (NewProfile.cpp).
    int ImportDeviceDescription(const QString& path, QString& message, unsigned& icon);
    // 1 GSD, 2 EDS, 0 neither.
    static int GetDeviceDescriptionKind(const QString& path);
    // Sixteen texts, four per section type FILE, DEVICE, COMM_IF, BLOCK.
    // Without the format plug-in it throws before the open profile is
    // closed; a failure after that leaves no profile open.
    int CreateNewProfile(const std::array<QString, 16>& names);
    int AddInfoSection(CMSF_Profile_ProfileData* pProfile, const _ST_INFO_SECTION_RECORD& record);
    int AddInfoPart(CMSF_Profile_SectionInfo* pSection, const _ST_INFO_SECTION_RECORD& record);
    static int AddMembersFromTemplates(CMSF_Profile_PartInfo* pPart, const CElemInfoArray& rows);
    int SetDefaultCommIfType(const QString& sectionLabel, const QString& partLabel);
    static QString GetTranslatorMessage(int status, const QStringList& arguments, unsigned* pIcon);

    CMSF_Profile_ProfileData* m_pProfile = nullptr;
    _ST_SYSTEM_SETTING* m_pSystemSetting = nullptr;
    QList<_PROFILE_TYPE*>* m_pProfileTypeList = nullptr;
    QString m_strAppPath;   // no trailing separator
    QString m_strFilePath;  // file of the current profile
    const QString* m_pSectionTags = nullptr;  // 5 XML names by section type
    const QString* m_pPartTags = nullptr;     // 21 XML names by part type
    const QString* m_pPartNames = nullptr;    // 21 part-type names of the new-part dialog
    const QString* m_pItemTags = nullptr;     // 155 XML names by item type
    const QString* m_pValueTags = nullptr;    // 5 XML names by value data kind
    int m_bProfileOpen = 0;
    QString m_strProjectExt;  // no dot
    QString m_strProfileExt;  // no dot
    const QString* m_pSectionKindNames = nullptr;  // 6 section-type names
    int m_nCopySource = 0;  // 1 tree node, 2 grid cells, 0 nothing
    QList<QString> m_arrRefClipboard;
    int m_nCopyRows = 0;
    int m_nCopyCols = 0;
    int m_bProfileTypeConfigured = 0;
    QList<_ST_DLL_PROFILE> m_arrProfilePlugin;
    QList<_ST_DLL_DEVICE_MODEL> m_arrDeviceModelPlugin;
    QHash<QString, quint32> m_mapDeviceName;  // device name -> index, exact keys
    QList<QString> m_arrPluginFolder;

    // The same fields under the names the editor's code knows them by.
    int& m_nEditClipboardKind = m_nCopySource;
    QList<QString>& m_arrReferenceClipboard = m_arrRefClipboard;
    int& m_nClipRowCount = m_nCopyRows;
    int& m_nClipColCount = m_nCopyCols;
    const QString*& m_pSectionTypeNames = m_pSectionKindNames;

    // Set by the shell while its main frame exists.
    IServiceShell* m_pShell = nullptr;
};

// The folder of the running program file; empty when it cannot be found.
QString GetProgramFolder();

// 1 for version 5.1, 2 for 6.1, 3 for 6.2 of the NT family, else 0.
int GetOsVersionKind();

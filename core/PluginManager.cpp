// Finding, binding and releasing the plug-in libraries, and pairing them
// into profile types.
#include "core/CommonUtility.h"

#include "core/PluginCall.h"

#include "model/ProfileModel.h"
#include "platform/Message.h"
#include "platform/PluginLibrary.h"
#include "platform/StringTable.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/PluginExports.h"
#include "plugin_api/ProfilePlugin.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Device-model plug-ins are listed in this order after a scan: literal
// names, or ids of the program's string table.
struct ST_ORDER_ENTRY {
    const char* name;
    unsigned stringId;
};
const ST_ORDER_ENTRY DEVICE_MODEL_ORDER[] = {
    {"Vortan", 0},        {nullptr, 62081},        {nullptr, 62082}, {nullptr, 62083},
    {"Ethernet/Vortan IEF Basic", 0}, {"K7T(P/PQ)/S/W", 0}, {"Pelvar/III", 0},
    {"Brindle QSNET", 0}, {nullptr, 63349},        {nullptr, 63350}, {nullptr, 63544},
};

// What binding a library gave: its module and its service object.
struct ST_BOUND_LIBRARY {
    std::shared_ptr<CPluginLibrary> pModule;
    void* pObject = nullptr;
};

// Loads a library, asks ordinal 1 for its category and only then takes
// ordinal 2: the service object is one of two unrelated interfaces, and
// which one it is must be known before anything is called on it. A library
// of another category than `expected` (null: either of the two) is refused
// before it creates its object. What the plug-in throws comes out as the
// program's own exception (see CallIntoPlugin); the caller skips the
// library on it, which unloads it only then.
ST_BOUND_LIBRARY BindLibrary(const QString& path, const char* expected, QString* pCategory = nullptr)
{
    std::shared_ptr<CPluginLibrary> module = CPluginLibrary::Load(path);
    if (!module)
        return {};
    auto pfnCategory = reinterpret_cast<PFN_GetProfilePluginCategory>(module->Resolve(1));
    auto pfnGetInstance = reinterpret_cast<PFN_GetInstance>(module->Resolve(2));
    if (!pfnCategory || !pfnGetInstance)
        return {};
    const QString category = CallIntoPlugin(pfnCategory);
    const bool bKnown = category == QLatin1String(PLUGIN_CATEGORY_PROFILE)
                        || category == QLatin1String(PLUGIN_CATEGORY_DEVICE_MODEL);
    if (!bKnown || (expected && category != QLatin1String(expected)))
        return {};
    // Its object is called through the entries of the program's own
    // declaration: one built from another must not be made at all.
    auto pfnVersion = reinterpret_cast<PFN_GetPluginInterfaceVersion>(module->Resolve(4));
    const int version = pfnVersion ? CallIntoPlugin(pfnVersion) : 0;
    if (version != PLUGIN_INTERFACE_VERSION) {
        const QString given = pfnVersion ? QString::number(version) : QStringLiteral("none");
        qWarning("plug-in library %s refused: built for plug-in interface version %s, the program takes version %d",
                 qUtf8Printable(path), qUtf8Printable(given), PLUGIN_INTERFACE_VERSION);
        return {};
    }
    void* pObject = CallIntoPlugin(pfnGetInstance);
    if (!pObject)
        return {};
    if (pCategory)
        *pCategory = category;
    return {std::move(module), pObject};
}

// Plug-in names come from the settings file, which anyone can edit: a name
// is a file name inside a plug-in folder, never a path that leads out of it.
bool IsPluginFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(u'\0'));
}

// A name that is no plug-in file name counts as a missing file.
bool PluginFileExists(const QString& folder, const QString& file)
{
    return IsPluginFileName(file) && QFileInfo::exists(folder + file);
}

// Runs calls into one library; what its plug-in throws is reported and
// ends only these calls. False when it threw.
template <class Calls>
bool RunGuarded(const QString& file, Calls&& calls)
{
    try {
        calls();
        return true;
    } catch (const std::exception& exception) {
        qWarning("plug-in library %s: its plug-in threw: %s", qUtf8Printable(file), exception.what());
    } catch (const CMSF_Profile_ExceptionBase& exception) {
        qWarning("plug-in library %s: its plug-in threw code 0x%x", qUtf8Printable(file),
                 unsigned(exception.GetCode()));
    }
    return false;
}

// Has the library delete its object (ordinal 3, when it exports it).
void DeleteObject(const CPluginLibrary& module, const QString& file)
{
    if (auto pfnDelete = reinterpret_cast<PFN_DeleteInstance>(module.Resolve(3)))
        RunGuarded(file, [pfnDelete] { CallIntoPlugin(pfnDelete); });
}

template <class Record, class Interface>
Record MakeRecord(ST_BOUND_LIBRARY bound, const QString& fileName)
{
    auto* pPlugin = static_cast<Interface*>(bound.pObject);
    _ST_CT_PLUGININFO info;
    try {
        CallIntoPlugin([&] { pPlugin->GetPluginInfo(&info); });
    } catch (...) {
        DeleteObject(*bound.pModule, fileName);  // the library goes with it
        throw;
    }
    Record record;
    record.pModule = std::move(bound.pModule);
    record.pPlugin = pPlugin;
    record.nVersion = info.nVersion;
    record.strName = info.strName;
    record.nVersion2 = info.nVersion2;
    record.strDisplayName = info.strDisplayName;
    record.strFileName = fileName;
    record.nKind = info.nKind;
    return record;
}

// Has the library delete its object, then frees it. A freed library may
// stay mapped (a library with unique symbols or per-thread objects cannot
// leave the process), with its statics as they were: nothing relies on it
// leaving or staying, since after every load the program gives the format
// plug-in its mode and pairing again (ApplyProfileTypePlugins).
template <class Record>
void ReleaseRecord(Record& record)
{
    if (record.pModule) {
        DeleteObject(*record.pModule, record.strFileName);
        record.pModule.reset();
    }
    record.pPlugin = nullptr;
}

}  // namespace

QString CCommonUtility::VersionTag(quint32 version)
{
    return QStringLiteral(" [%1.%2]").arg(version >> 16).arg(version & 0xFFFF);
}

void CCommonUtility::LoadPlugins()
{
    UnloadPlugins();
    for (const QString& folder : m_arrPluginFolder)
        ScanPluginFolder(folder);
    SortDeviceModelPlugins();
}

void CCommonUtility::ScanPluginFolder(const QString& folder)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList({PluginFilePattern()}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        ScanPluginFile(dir.filePath(file));
}

void CCommonUtility::ScanPluginFile(const QString& path)
{
    const QString file = QFileInfo(path).fileName();
    RunGuarded(file, [&] {
        QString category;
        ST_BOUND_LIBRARY bound = BindLibrary(path, nullptr, &category);
        if (!bound.pObject)
            return;
        if (category == QLatin1String(PLUGIN_CATEGORY_PROFILE))
            m_arrProfilePlugin.append(MakeRecord<_ST_DLL_PROFILE, IProfilePlugin>(std::move(bound), file));
        else
            m_arrDeviceModelPlugin.append(MakeRecord<_ST_DLL_DEVICE_MODEL, IDeviceModelPlugin>(std::move(bound), file));
    });
}

namespace {

// Strings of the profile-type list's failures.
enum : unsigned {
    IDS_PROFILE_TYPE_LINE_SEPARATOR = 109,  // between the listed plug-in names
    IDS_NO_PLUGINS = 10003,                 // no format or no device-model plug-in loaded
    IDS_NO_PROFILE_TYPE_FORMED = 10004,     // the plug-ins found form no profile type
};

}  // namespace

int CCommonUtility::BuildProfileTypeList()
{
    LoadPlugins();
    if (m_arrProfilePlugin.isEmpty() || m_arrDeviceModelPlugin.isEmpty()) {
        ShowMessage({}, IDS_NO_PLUGINS, MB_ICONERROR);
        return 0;
    }

    ClearProfileTypeList();
    for (const _ST_DLL_PROFILE& profile : m_arrProfilePlugin) {
        // In the list from the start, so a plug-in that throws leaves nothing
        // that the list does not free.
        auto* pType = new _PROFILE_TYPE;
        m_pProfileTypeList->append(pType);
        pType->Value = profile.strFileName;
        pType->DisplayValue = profile.strDisplayName;
        for (const _ST_DLL_DEVICE_MODEL& model : m_arrDeviceModelPlugin) {
            // A device model that fails on the question joins no type, so the
            // choice of a type releases it; the other types stay offered.
            int accepts = 0;
            RunGuarded(model.strFileName, [&] {
                accepts = CallIntoPlugin(
                    [&] { return model.pPlugin->IsTargetProfile(profile.strName, profile.nVersion); });
            });
            if (accepts != 1)
                continue;
            auto* pContent = new _PROFILE_CONTENT;
            pContent->Value = model.strFileName;
            pContent->DisplayValue = model.strDisplayName;
            pContent->Version = static_cast<quint32>(model.nVersion);
            pType->Contents.append(pContent);
        }
        if (pType->Contents.isEmpty())
            delete m_pProfileTypeList->takeLast();  // no contents to free
    }

    if (m_pProfileTypeList->isEmpty()) {
        const QString separator = LoadResourceString(IDS_PROFILE_TYPE_LINE_SEPARATOR);
        QStringList profileNames, modelNames;
        for (const auto& profile : m_arrProfilePlugin)
            profileNames.append(profile.strName + QLatin1Char('\n'));
        for (const auto& model : m_arrDeviceModelPlugin)
            modelNames.append(model.strName + QLatin1Char('\n'));
        ShowMessage({profileNames.join(separator), modelNames.join(separator)}, IDS_NO_PROFILE_TYPE_FORMED, MB_ICONERROR);
        return 0;
    }

    // A type whose format plug-in is enabled shows its device models with
    // their versions.
    for (_PROFILE_TYPE* pType : *m_pProfileTypeList) {
        int enabled = 0;
        const int index = FindProfilePlugin(pType->DisplayValue, enabled);
        if (index < 0 || CallIntoPlugin([&] { return m_arrProfilePlugin[index].pPlugin->IsEnabled(); }) != 1)
            continue;
        for (_PROFILE_CONTENT* pContent : pType->Contents)
            pContent->DisplayValue += VersionTag(pContent->Version);
    }
    return 1;
}

int CCommonUtility::LoadPluginsForProfileType()
{
    ClearProfileTypeList();
    bool bProfileFound = false;
    bool bModelFound = false;
    const _PROFILE_TYPE* pType = m_pSystemSetting ? m_pSystemSetting->pProfileType : nullptr;
    if (!pType || pType->Value.isEmpty())
        return 0;
    for (const QString& folder : m_arrPluginFolder) {
        if (PluginFileExists(folder, pType->Value) && LoadProfilePluginFromFolder(folder))
            bProfileFound = true;
        if (LoadDeviceModelPluginsFromFolder(folder))
            bModelFound = true;
        if (bProfileFound && bModelFound) {
            CallIntoPlugin([this] { m_arrProfilePlugin.first().pPlugin->SetMode(m_arrDeviceModelPlugin.first().nKind); });
            return 1;
        }
    }
    return 0;
}

int CCommonUtility::LoadProfilePluginFromFolder(const QString& folder)
{
    const QString& file = m_pSystemSetting->pProfileType->Value;
    if (!IsPluginFileName(file))
        return 0;
    bool bBound = false;
    RunGuarded(file, [&] {
        ST_BOUND_LIBRARY bound = BindLibrary(folder + file, PLUGIN_CATEGORY_PROFILE);
        if (!bound.pObject)
            return;
        m_arrProfilePlugin.append(MakeRecord<_ST_DLL_PROFILE, IProfilePlugin>(std::move(bound), file));
        bBound = true;
    });
    return bBound ? 1 : 0;
}

int CCommonUtility::LoadDeviceModelPluginsFromFolder(const QString& folder)
{
    bool bFound = false;
    for (const _PROFILE_CONTENT* pContent : m_pSystemSetting->pProfileType->Contents) {
        if (!PluginFileExists(folder, pContent->Value))
            continue;
        bool bBound = false;
        RunGuarded(pContent->Value, [&] {
            ST_BOUND_LIBRARY bound = BindLibrary(folder + pContent->Value, PLUGIN_CATEGORY_DEVICE_MODEL);
            if (!bound.pObject)
                return;
            m_arrDeviceModelPlugin.append(
                MakeRecord<_ST_DLL_DEVICE_MODEL, IDeviceModelPlugin>(std::move(bound), pContent->Value));
            bBound = true;
        });
        // A file that is there but does not load spoils this folder.
        if (!bBound)
            return 0;
        bFound = true;
    }
    return bFound ? 1 : 0;
}

int CCommonUtility::ArePluginFilesPresent(const QString& folder, const QString& file) const
{
    if (!PluginFileExists(folder, file))
        return 0;
    if (m_pSystemSetting && m_pSystemSetting->pProfileType) {
        for (const _PROFILE_CONTENT* pContent : m_pSystemSetting->pProfileType->Contents) {
            if (!IsPluginFileInAnyFolder(pContent->Value))
                return 0;
        }
    }
    return 1;
}

int CCommonUtility::IsPluginFileInAnyFolder(const QString& file) const
{
    for (const QString& folder : m_arrPluginFolder) {
        if (PluginFileExists(folder, file))
            return 1;
    }
    return 0;
}

int CCommonUtility::FindProfilePlugin(const QString& name, int& enabled) const
{
    for (qsizetype i = 0; i < m_arrProfilePlugin.size(); ++i) {
        enabled = CallIntoPlugin([&] { return m_arrProfilePlugin[i].pPlugin->IsEnabled(); });
        if (IsSamePluginName(m_arrProfilePlugin[i].strDisplayName, name))
            return static_cast<int>(i);
    }
    return -1;
}

int CCommonUtility::FindDeviceModelPlugin(const QString& name, int withVersion) const
{
    for (qsizetype i = 0; i < m_arrDeviceModelPlugin.size(); ++i) {
        const _ST_DLL_DEVICE_MODEL& model = m_arrDeviceModelPlugin[i];
        QString display = model.strDisplayName;
        if (withVersion == 1)
            display += VersionTag(static_cast<quint32>(model.nVersion));
        if (IsSamePluginName(display, name))
            return static_cast<int>(i);
    }
    return -1;
}

void CCommonUtility::SortDeviceModelPlugins()
{
    QList<_ST_DLL_DEVICE_MODEL> sorted;
    for (const ST_ORDER_ENTRY& entry : DEVICE_MODEL_ORDER) {
        const QString name = entry.name ? QString::fromUtf8(entry.name) : LoadResourceString(entry.stringId);
        if (name.isEmpty())
            continue;
        for (qsizetype i = 0; i < m_arrDeviceModelPlugin.size();) {
            if (IsSamePluginName(m_arrDeviceModelPlugin[i].strDisplayName, name))
                sorted.append(m_arrDeviceModelPlugin.takeAt(i));
            else
                ++i;
        }
    }
    sorted.append(m_arrDeviceModelPlugin);
    m_arrDeviceModelPlugin = std::move(sorted);
}

void CCommonUtility::UnloadPlugins()
{
    for (auto& record : m_arrProfilePlugin)
        ReleaseRecord(record);
    for (auto& record : m_arrDeviceModelPlugin)
        ReleaseRecord(record);
    m_arrProfilePlugin.clear();
    m_arrDeviceModelPlugin.clear();
}

void CCommonUtility::ReleasePluginsOfOtherTypes(const _PROFILE_TYPE& type)
{
    for (qsizetype i = 0; i < m_arrProfilePlugin.size();) {
        if (m_arrProfilePlugin[i].strFileName != type.Value) {
            ReleaseRecord(m_arrProfilePlugin[i]);
            m_arrProfilePlugin.removeAt(i);
        } else {
            ++i;
        }
    }
    for (qsizetype i = 0; i < m_arrDeviceModelPlugin.size();) {
        const QString& file = m_arrDeviceModelPlugin[i].strFileName;
        const bool bNamed = std::any_of(type.Contents.begin(), type.Contents.end(),
                                        [&](const _PROFILE_CONTENT* pContent) { return pContent->Value == file; });
        if (!bNamed) {
            ReleaseRecord(m_arrDeviceModelPlugin[i]);
            m_arrDeviceModelPlugin.removeAt(i);
        } else {
            ++i;
        }
    }
}

void CCommonUtility::ApplyProfileTypePlugins()
{
    if (m_pSystemSetting && m_pSystemSetting->pProfileType)
        ReleasePluginsOfOtherTypes(*m_pSystemSetting->pProfileType);
    if (m_arrProfilePlugin.isEmpty() || !m_arrProfilePlugin.first().pPlugin)
        return;
    IProfilePlugin* pPlugin = m_arrProfilePlugin.first().pPlugin;
    const int kind = GetDeviceModelKind();
    CallIntoPlugin([&] { pPlugin->SetMode(kind); });
    GetFileExtensions();
}

IProfilePlugin& CCommonUtility::GetFormatPlugin() const
{
    if (m_arrProfilePlugin.isEmpty() || !m_arrProfilePlugin.first().pPlugin)
        throw CPluginsNotLoadedError();
    return *m_arrProfilePlugin.first().pPlugin;
}

int CCommonUtility::GetFormatPluginKind() const
{
    GetFormatPlugin();
    return m_arrProfilePlugin.first().nKind;
}

void CCommonUtility::GetFileExtensions()
{
    if (m_arrProfilePlugin.isEmpty())
        return;
    QString pair[2];
    CallIntoPlugin([&] { m_arrProfilePlugin.first().pPlugin->GetExtensions(pair); });
    m_strProjectExt = pair[0];
    m_strProfileExt = pair[1];
}

bool CCommonUtility::IsCommIfTypeServed(const QString& type) const
{
    return std::any_of(m_arrDeviceModelPlugin.begin(), m_arrDeviceModelPlugin.end(),
                       [&](const _ST_DLL_DEVICE_MODEL& model) {
                           return model.pPlugin
                                  && CallIntoPlugin([&] { return model.pPlugin->IsTargetCommIF(type); }) != 0;
                       });
}

QString CCommonUtility::GetSchemaFolder() const
{
    return m_strAppPath + QStringLiteral("/Schema/%s/");
}

QString CCommonUtility::GetDefaultCommIfTypeText() const
{
    // Self-names compare exactly: a name with a version tag does not count.
    auto isLoaded = [this](const char* name) {
        return std::any_of(m_arrDeviceModelPlugin.begin(), m_arrDeviceModelPlugin.end(),
                           [name](const _ST_DLL_DEVICE_MODEL& model) { return model.strName == QLatin1String(name); });
    };
    const bool bPlain = isLoaded("Vortan");
    const bool bField = isLoaded("VortanIEField");
    if (bPlain && !bField)
        return QStringLiteral("Vortan");
    if (bField && !bPlain)
        return QStringLiteral("VortanIEField");
    return QString();
}

int CCommonUtility::GetDeviceModelKind() const
{
    return m_arrDeviceModelPlugin.isEmpty() ? 0 : m_arrDeviceModelPlugin.first().nKind;
}

int CCommonUtility::AddUniqueString(QList<QString>& array, const QString& text)
{
    if (array.contains(text))
        return 0;
    array.append(text);
    return 1;
}

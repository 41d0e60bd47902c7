// Plug-in names: how two names are compared, the device models and networks
// that need the second format family, and how that family's plug-in is
// named in the settings file.
#include "core/CommonUtility.h"

#include "platform/PluginLibrary.h"

namespace {

const char* const SPECIAL_DEVICE_MODEL_NAMES[] = {"K7T(P/PQ)/S/W", "Pelvar/III", "QZ7"};
const char* const SPECIAL_NETWORK_NAMES[] = {"Brindle QSNET", "TVKRadio"};

// The second family's profile types (version 2.0, then 1.1).
const char* const SECOND_FAMILY_FILE_20 = "rXM.dll";
const char* const SECOND_FAMILY_DISPLAY_20 = "rXM [2.0]";
const char* const SECOND_FAMILY_FILE_11 = "rXM_1.1.dll";
const char* const SECOND_FAMILY_DISPLAY_11 = "rXM [1.1]";

struct ST_NAME_MAPPING {
    const char* inMemory;
    const char* inSettings;
};

// The settings file names the second family's plug-in by the main family's
// names; the reader derives the real ones again from the device models.
const ST_NAME_MAPPING SETTINGS_FILE_NAMES[] = {
    {SECOND_FAMILY_FILE_20, "KVD+_2.0.dll"},
    {SECOND_FAMILY_FILE_11, "KVD+_1.1.dll"},
};
const ST_NAME_MAPPING SETTINGS_DISPLAY_NAMES[] = {
    {SECOND_FAMILY_DISPLAY_20, "KVD+[2.2]"},
    {SECOND_FAMILY_DISPLAY_11, "KVD+[1.1]"},
};

bool HasVersionTag(const QString& name)
{
    return name.contains(u'[') && name.contains(u']');
}

QString WithoutVersionTag(QString name)
{
    const qsizetype open = name.indexOf(u'[');
    const qsizetype close = name.indexOf(u']');
    if (open >= 0 && close > open)
        name.remove(open, close - open + 1);
    return name.trimmed();
}

template <size_t N>
bool IsOneOf(const QString& name, const char* const (&table)[N])
{
    for (const char* entry : table) {
        if (CCommonUtility::IsSamePluginName(name, QString::fromUtf8(entry)))
            return true;
    }
    return false;
}

}  // namespace

int CCommonUtility::IsSamePluginName(const QString& a, const QString& b)
{
    if (HasVersionTag(a) && HasVersionTag(b))
        return a == b ? 1 : 0;
    return WithoutVersionTag(a) == WithoutVersionTag(b) ? 1 : 0;
}

int CCommonUtility::IsSpecialDeviceModelName(const QString& name)
{
    return IsOneOf(name, SPECIAL_DEVICE_MODEL_NAMES) ? 1 : 0;
}

int CCommonUtility::IsSpecialNetworkName(const QString& name)
{
    return IsOneOf(name, SPECIAL_NETWORK_NAMES) ? 1 : 0;
}

void CCommonUtility::ApplySpecialProfileType()
{
    if (!m_pSystemSetting || !m_pSystemSetting->pProfileType)
        return;
    _PROFILE_TYPE* pType = m_pSystemSetting->pProfileType;
    // Every content is looked at; a later one overrides an earlier one.
    for (const _PROFILE_CONTENT* pContent : std::as_const(pType->Contents)) {
        if (!pContent)
            continue;
        if (IsSpecialDeviceModelName(pContent->DisplayValue)) {
            pType->Value = PlatformLibraryName(QString::fromLatin1(SECOND_FAMILY_FILE_20));
            pType->DisplayValue = QString::fromLatin1(SECOND_FAMILY_DISPLAY_20);
        }
        if (IsSpecialNetworkName(pContent->DisplayValue)) {
            pType->Value = PlatformLibraryName(QString::fromLatin1(SECOND_FAMILY_FILE_11));
            pType->DisplayValue = QString::fromLatin1(SECOND_FAMILY_DISPLAY_11);
        }
    }
}

void CCommonUtility::GetProfileTypeForNetwork(const QString& name, QString& typeName)
{
    if (IsSpecialDeviceModelName(name))
        typeName = QString::fromLatin1(SECOND_FAMILY_DISPLAY_20);
    else if (IsSpecialNetworkName(name))
        typeName = QString::fromLatin1(SECOND_FAMILY_DISPLAY_11);
}

QString CCommonUtility::GetSettingsPluginFileName(const QString& name)
{
    for (const ST_NAME_MAPPING& row : SETTINGS_FILE_NAMES) {
        if (IsSamePluginName(name, PlatformLibraryName(QString::fromLatin1(row.inMemory))))
            return PlatformLibraryName(QString::fromLatin1(row.inSettings));
    }
    return name;
}

QString CCommonUtility::GetSettingsPluginDisplayName(const QString& name)
{
    for (const ST_NAME_MAPPING& row : SETTINGS_DISPLAY_NAMES) {
        if (IsSamePluginName(name, QString::fromLatin1(row.inMemory)))
            return QString::fromLatin1(row.inSettings);
    }
    return name;
}

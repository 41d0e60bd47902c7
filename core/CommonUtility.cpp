/*
 * Sets up and tears down the state the service object holds. The constructor allocates the
 * settings and the profile type list, points the name fields at tables shared by all instances,
 * and fills the device name map. Teardown is explicit: CloseProfile drops the current profile, and
 * FreeSettings the settings and type list, both nulling what they freed so that a repeated call
 * does no harm.
 */
#include "core/CommonUtility.h"

#include "core/DeviceName.h"
#include "core/ServiceShell.h"
#include "model/ProfileModel.h"
#include "model/ProfileReader.h"
#include "platform/OwnProcess.h"

#include <QFile>

#include <array>

namespace {

// The name tables are built on first use, shared by every service object
// and released at process exit.

// The XML element names as QString tables, converted from the profile
// library's own names; each caller keeps its converted table.
template <size_t N>
std::array<QString, N> ToQStrings(const char* const (&names)[N])
{
    // N is deduced from the source array, so the converted table always has as many entries as
    // that array.
    std::array<QString, N> strings;
    for (size_t i = 0; i < N; ++i)
        strings[i] = QString::fromLatin1(names[i]);
    return strings;
}

const QString* SectionTags()
{
    // The static array outlives every service object, so the bare pointer handed out stays valid
    // and must not be deleted.
    static const auto table = ToQStrings(MSF_PROFILE_SECTION_ELEM_NAMES);
    return table.data();
}

const QString* PartTags()
{
    static const auto table = ToQStrings(MSF_PROFILE_PART_ELEM_NAMES);
    return table.data();
}

const QString* PartNames()
{
    // Callers get a pointer without a length and find a name by position, so order and count
    // matter: index 0 is the empty text, index 8 is "comm_If_Info".
    static const QString table[21] = {
        "",
        "file_Info",
        "device_Info",
        "block_Info",
        "block_Input",
        "block_Output",
        "block_Parameter",
        "block_Command",
        "comm_If_Info",
        "comm_If_Input",
        "comm_If_Output",
        "comm_If_Parameter",
        "comm_If_Command",
        "method",
        "message",
        "struct",
        "enum",
        "select",
        "command_Argument",
        "condition",
        "device_Info_Replace",
    };
    return table;
}

const QString* ItemTags()
{
    // The extra entry makes ITEMTYPE_LAST itself a valid index, which the inclusive loop below
    // fills.
    static const std::array<QString, ITEMTYPE_LAST + 1> table = [] {
        std::array<QString, ITEMTYPE_LAST + 1> names;
        for (quint32 type = 0; type <= ITEMTYPE_LAST; ++type)
            names[type] = QString::fromLatin1(GetItemElemName(type));
        return names;
    }();
    return table.data();
}

const QString* ValueTags()
{
    static const auto table = ToQStrings(MSF_PROFILE_VALUE_ELEM_NAMES);
    return table.data();
}

const QString* SectionKindNames()
{
    // "UNKOWN" is the spelling the editor shows and compares.
    static const QString table[6] = {"UNKOWN", "FILE", "DEVICE", "COMM_IF", "BLOCK", "MAX"};
    return table;
}

// A profile type owns its Contents entries, so they are deleted before the type itself; null is
// accepted.
void DeleteProfileType(_PROFILE_TYPE* pType)
{
    if (!pType)
        return;
    while (!pType->Contents.isEmpty())
        delete pType->Contents.takeLast();
    delete pType;
}

}  // namespace

QString GetProgramFolder()
{
    // The path is cut before its last slash: "/opt/app/editor" gives "/opt/app". The plug-in
    // folders add their own leading slash to this.
    const QString path = QFile::decodeName(ProgramFilePath());
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

CCommonUtility::CCommonUtility() : CCommonUtility(GetProgramFolder())
{
}

CCommonUtility::CCommonUtility(const QString& appPath)
{
    m_pSystemSetting = new _ST_SYSTEM_SETTING;
    m_pSystemSetting->Language = QStringLiteral("ja");
    m_pSystemSetting->pProfileType = new _PROFILE_TYPE;

    m_pProfileTypeList = new QList<_PROFILE_TYPE*>;

    m_strAppPath = appPath;
    m_arrPluginFolder.append(m_strAppPath + QStringLiteral("/PrivatePlugin/"));
    m_arrPluginFolder.append(m_strAppPath + QStringLiteral("/PublicPlugin/"));

    m_pSectionTags = SectionTags();
    m_pPartTags = PartTags();
    m_pPartNames = PartNames();
    m_pItemTags = ItemTags();
    m_pValueTags = ValueTags();
    m_pSectionKindNames = SectionKindNames();

    m_mapDeviceName.clear();
    m_mapDeviceName.reserve(47);
    // Maps each name to its table index; if a name occurred twice, the later index would replace
    // the earlier one.
    for (quint32 i = 0; i < DEVICE_NAME_COUNT; ++i)
        m_mapDeviceName.insert(QString::fromLatin1(DEVICE_NAME_TABLE[i].name), i);
}

CCommonUtility::~CCommonUtility() = default;

void CCommonUtility::CloseProfile()
{
    delete m_pProfile;
    m_pProfile = nullptr;
    m_strFilePath.clear();
    m_bProfileOpen = 0;
    // The copied tree node may belong to the profile just freed.
    if (m_pShell)
        m_pShell->ForgetCopiedTreeNode();
}

void CCommonUtility::FreeSettings()
{
    if (m_pSystemSetting) {
        // Must run while m_pSystemSetting is still set, since it reaches the type through that
        // pointer.
        ClearProfileTypeContents();
        DeleteProfileType(m_pSystemSetting->pProfileType);
        m_pSystemSetting->pProfileType = nullptr;
        delete m_pSystemSetting;
        m_pSystemSetting = nullptr;
    }
    if (m_pProfileTypeList) {
        ClearProfileTypeList();
        delete m_pProfileTypeList;
        m_pProfileTypeList = nullptr;
    }
}

// Empties the settings' profile type in place: the object itself stays, so pProfileType remains
// usable afterwards.
void CCommonUtility::ClearProfileTypeContents()
{
    if (!m_pSystemSetting || !m_pSystemSetting->pProfileType)
        return;
    _PROFILE_TYPE* pType = m_pSystemSetting->pProfileType;
    pType->DisplayValue.clear();
    pType->Value.clear();
    // qDeleteAll frees the entries but leaves their pointers in the list, so the clear has to
    // follow.
    qDeleteAll(pType->Contents);
    pType->Contents.clear();
    pType->Contents.squeeze();
}

void CCommonUtility::ClearProfileTypeList()
{
    if (!m_pProfileTypeList)
        return;
    // Each type leaves the list before it is deleted, and the emptied list stays allocated for
    // refilling.
    while (!m_pProfileTypeList->isEmpty())
        DeleteProfileType(m_pProfileTypeList->takeLast());
}

/*
 * Answers the program's calls on the profile format by joining the mode kept in the application
 * object, the fixed tables, and the functions that check, write and archive. SetMode only stores a
 * number; answers that depend on the mode look its row up again at each call, so a change takes
 * effect at once and needs no other refresh. Methods here that load texts hold a CModuleStateGuard
 * until they return, which keeps the plug-in's own string table selected for everything they call.
 */
#include "plugins/profile_format/ProfilePlugin.h"

#include "model/ProfileModel.h"
#include "model/ProfileNamespace.h"
#include "plugins/profile_format/ArchiveWriter.h"
#include "plugins/profile_format/CheckEntry.h"
#include "plugins/profile_format/KVD_ja.h"
#include "plugins/profile_format/PluginStringTable.h"
#include "plugins/profile_format/ProfileWriter.h"

#include <cstring>

namespace {

constexpr qint32 PLUGIN_VERSION = 0x40003;  // 4.3
constexpr const char* PLUGIN_NAME = "KVD+[4.3]";
constexpr qint32 PLUGIN_KIND = 18;

// Label check results; 1 (taken by a sibling) is the program's own.
enum : int {
    LABEL_OK = 0,
    LABEL_FORBIDDEN_CHARACTER = 2,
    LABEL_LEADING_DIGIT = 3,
    LABEL_RESERVED = 4,
};

const ST_FORMAT_MODE& CurrentMode()
{
    return GetFormatMode(GetKvdApp().m_nMode);
}

// Printable ASCII punctuation except the underscore.
bool IsForbiddenAscii(char16_t c)
{
    // Must come first: the underscore is 0x5F and lies inside the range 0x5B to 0x60 tested below.
    if (c == u'_')
        return false;
    return c == u' ' || (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40)
        || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

// A number greater than 0 written as the format writes numbers: an optional
// sign, no leading zero. Zero and negative numbers never count, so only a
// plain run of digits starting with 1 to 9 remains, however long. No
// character outside ASCII becomes a digit in the system code page, so the
// text is tested as it stands.
bool IsPositiveNumber(QStringView text)
{
    // The first digit is tested apart from the rest because zero is allowed only after it: "10"
    // passes, "0" and "01" do not.
    if (text.isEmpty() || text[0] < u'1' || text[0] > u'9')
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// CONDITIONn, RESULTn and COMMENTn name the numbered items.
bool IsNumberedItemName(QStringView label, const char* prefix)
{
    const qsizetype prefixLength = qsizetype(std::strlen(prefix));
    // "condition12" leaves "12" and counts, while "CONDITION01" leaves "01" and does not. A bare
    // prefix is too short to count here; CONDITION and COMMENT are still caught by the reserved
    // list, but RESULT alone is a permitted label.
    return label.size() > prefixLength && StartsWithIgnoringAsciiCase(label, prefix)
        && IsPositiveNumber(label.mid(prefixLength));
}

}  // namespace

// The tables are a static object that this class does not own, so the pointer needs no release and
// stays valid for each new service object.
CProfilePlugin::CProfilePlugin()
    : m_pNameTables(&GetFormatNameTables())
{
}

void CProfilePlugin::GetPluginInfo(_ST_CT_PLUGININFO* pInfo)
{
    if (!pInfo)
        return;
    pInfo->nVersion = PLUGIN_VERSION;
    pInfo->strName = QString::fromLatin1(PLUGIN_NAME);
    pInfo->nVersion2 = PLUGIN_VERSION;
    pInfo->strDisplayName = QString::fromLatin1(PLUGIN_NAME);
    pInfo->vecStrings.clear();
    pInfo->nKind = PLUGIN_KIND;
}

int CProfilePlugin::IsEnabled()
{
    return 1;
}

void CProfilePlugin::Reserved()
{
}

// The argument must point to two strings: the project extension goes into the first, the profile
// extension into the second.
void CProfilePlugin::GetExtensions(QString* pair)
{
    if (!pair)
        return;
    const bool bSecond = CurrentMode().bSecondFamily;
    pair[0] = QString::fromLatin1(bSecond ? PROJECT_EXTENSION_SECOND : PROJECT_EXTENSION_MAIN);
    pair[1] = QString::fromLatin1(bSecond ? PROFILE_EXTENSION_SECOND : PROFILE_EXTENSION_MAIN);
}

QString CProfilePlugin::GetSchemaFileName(QString extension)
{
    const ST_FORMAT_MODE& mode = CurrentMode();
    // The second family knows a single extension, so in mode 4 even "kvdp" gets an empty name.
    // Extensions are compared without a dot.
    if (mode.bSecondFamily)
        return EqualsIgnoringAsciiCase(extension, PROFILE_EXTENSION_SECOND) ? QString::fromLatin1(SCHEMA_FILE_SECOND)
                                                                           : QString();
    if (EqualsIgnoringAsciiCase(extension, PROFILE_EXTENSION_MAIN))
        return QString::fromLatin1(SCHEMA_FILE_MAIN);
    // Only mode 7 sets this flag. It is not a second-family mode, yet its "hwlp" files are
    // validated with the second family's schema.
    if (mode.bHwlpSchema && EqualsIgnoringAsciiCase(extension, PROFILE_EXTENSION_HWLP))
        return QString::fromLatin1(SCHEMA_FILE_SECOND);
    return QString();
}

int CProfilePlugin::CreateArchive(QString archivePath, QStringList* pFiles, QString baseFolder)
{
    if (!pFiles)
        return 0;
    return WriteZipArchive(archivePath, *pFiles, baseFolder);
}

QString CProfilePlugin::GetNamespace()
{
    return QString::fromLatin1(CurrentMode().bSecondFamily ? PROFILE_NAMESPACE_SECOND : PROFILE_NAMESPACE_MAIN);
}

// The entries that take a profile alone check and write the content made of
// it as it stands.
void CProfilePlugin::RunCheck(QObject* pProgress, CMSF_Profile_ProfileData* pProfile, CCheckMessageArray* pMessages)
{
    // The guard has to outlive the call below, since the message texts are loaded at the end of
    // the check.
    CModuleStateGuard guard(GetPluginStringTable());
    RunFormatCheck(pProgress, pProfile, pMessages);
}

int CProfilePlugin::SaveProfileXml(QString path, CMSF_Profile_ProfileData* pProfile, CLeftOutValueArray* pLeftOut)
{
    return CProfileWriter(*this).Save(path, pProfile, pLeftOut);
}

void CProfilePlugin::RunContentCheck(QObject* pProgress, const CProfileFileContent* pContent,
                                     CCheckMessageArray* pMessages)
{
    CModuleStateGuard guard(GetPluginStringTable());
    // Without content no check runs, and pMessages keeps what it held.
    if (pContent)
        RunFormatCheck(pProgress, *pContent, pMessages);
}

int CProfilePlugin::SaveContentXml(QString path, const CProfileFileContent* pContent, CLeftOutValueArray* pLeftOut)
{
    // Null content gives 0 before a writer is made, so pLeftOut stays as it was.
    return pContent ? CProfileWriter(*this).Write(path, *pContent, pLeftOut) : 0;
}

void CProfilePlugin::SetMode(int mode)
{
    CModuleStateGuard guard(GetPluginStringTable());
    // Any number is stored as it comes; one without a row is resolved to the row of mode 0 when it
    // is looked up.
    GetKvdApp().m_nMode = mode;
}

void CProfilePlugin::GetAddMenuInfo(CAddMenuInfoArray* pEntries)
{
    CModuleStateGuard guard(GetPluginStringTable());
    if (!pEntries)
        return;
    // Cleared before the rows are added, so a mode without a menu, such as 17, returns an empty
    // list and not the entries of an earlier call.
    pEntries->clear();
    for (const ST_ADD_MENU_ROW& row : CurrentMode().menu)
        pEntries->append({row.nMenuPos, row.nCommandId, LoadResourceString(row.nCaptionId)});
}

void CProfilePlugin::GetPartMembers(int partType, QList<quint32>& itemTypes)
{
    CModuleStateGuard guard(GetPluginStringTable());
    itemTypes.clear();
    for (quint32 itemType : GetPartMemberTypes(quint32(partType)))
        itemTypes.append(itemType);
}

void CProfilePlugin::GetAddableParts(int sectionType, QList<quint32>& partTypes, quint8 /*flag*/)
{
    CModuleStateGuard guard(GetPluginStringTable());
    partTypes.clear();
    for (quint32 partType : GetAddablePartTypes(quint32(sectionType)))
        partTypes.append(partType);
}

// Returns 1 when the user may delete the member, and 0 for a fixed member or a null one. Labels
// match in any case, so "vendorcode" in a DEVICE_INFO part is as fixed as "VendorCode".
int CProfilePlugin::IsElementDeletable(CMSF_Profile_ElemInfo* pElem)
{
    CModuleStateGuard guard(GetPluginStringTable());
    if (!pElem)
        return 0;
    // A member outside any section cannot be a fixed member of an info part.
    const CMSF_Profile_PartInfo* pPart = pElem->m_pParentPart;
    if (!pPart || !pPart->m_pParentSection)
        return 1;
    const ST_FIXED_MEMBERS* pFixed = FindFixedMembers(pPart->m_pParentSection->m_dwSectionType, pPart->m_dwPartType);
    if (!pFixed)
        return 1;
    for (const char* label : pFixed->labels) {
        if (EqualsIgnoringAsciiCase(pElem->m_strLabel, label))
            return 0;
    }
    if (pFixed->bHasVersionMember) {
        // Only one of the two version members is fixed at a time: mode 3 keeps
        // FAMILY_VERSION_LABEL and lets SPEC_VERSION_LABEL go, mode 4 does the reverse.
        const char* versionLabel = CurrentMode().bFamilyVersionFixed ? FAMILY_VERSION_LABEL : SPEC_VERSION_LABEL;
        if (EqualsIgnoringAsciiCase(pElem->m_strLabel, versionLabel))
            return 0;
    }
    return 1;
}

// The order of the tests decides which result a label with several faults gets: "1A-B" reports the
// forbidden hyphen, not the leading digit. An empty label passes every test and gives LABEL_OK.
int CProfilePlugin::CheckLabelName(QString label, int /*kind*/)
{
    CModuleStateGuard guard(GetPluginStringTable());
    for (QChar c : label) {
        if (IsForbiddenAscii(c.unicode()))
            return LABEL_FORBIDDEN_CHARACTER;
    }
    const QString ideographicSpace = LoadResourceString(IDS_IDEOGRAPHIC_SPACE);
    // The emptiness test matters because QString::contains is true for an empty string, so a text
    // that failed to load would forbid every label.
    if (!ideographicSpace.isEmpty() && label.contains(ideographicSpace))
        return LABEL_FORBIDDEN_CHARACTER;

    if (!label.isEmpty() && label[0] >= u'0' && label[0] <= u'9')
        return LABEL_LEADING_DIGIT;

    for (const char* word : GetReservedLabels()) {
        if (EqualsIgnoringAsciiCase(label, word))
            return LABEL_RESERVED;
    }
    // These cannot stand in the reserved list, which matches whole words, because the numbers have
    // no upper limit.
    for (const char* prefix : {"CONDITION", "RESULT", "COMMENT"}) {
        if (IsNumberedItemName(label, prefix))
            return LABEL_RESERVED;
    }
    return LABEL_OK;
}

QString CProfilePlugin::GetDatatypeList()
{
    return QString::fromLatin1(FORMAT_DATATYPE_LIST);
}

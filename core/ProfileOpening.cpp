#include "core/ProfileOpening.h"

#include "core/CommIfTypes.h"
#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "core/ProfileFileRoad.h"
#include "model/DeviceModelKind.h"
#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "model/ProfileReader.h"
#include "model/ProfileSchemaReader.h"
#include "platform/Message.h"
#include "platform/XmlDocument.h"
#include "plugin_api/ProfilePlugin.h"

namespace {

enum : unsigned {
    IDS_XML_REFUSED_AT_LINE = 62124,
    IDS_XML_REFUSED = 62125,
    IDS_SCHEMA_REFUSED_AT_LINE = 62138,
};

QString OpenedExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot + 1);
}

// An empty extension of the profile type names no file.
bool IsExtension(const QString& extension, const QString& expected)
{
    return !expected.isEmpty() && extension.compare(expected, Qt::CaseInsensitive) == 0;
}

bool IsHwlExtension(const CCommonUtility& service, const QString& extension, const char* hwlExtension)
{
    return service.GetDeviceModelKind() == DEVICEMODELKIND_HWL
        && IsExtension(extension, QLatin1String(hwlExtension));
}

// A reason as a sentence: trimmed, ending in a full stop.
QString AsSentence(const QString& words)
{
    QString sentence = words.trimmed();
    if (!sentence.isEmpty() && !sentence.endsWith(QLatin1Char('.')))
        sentence += QLatin1Char('.');
    return sentence;
}

// Why the XML parser refuses a file, in its own words and with the line
// where it stopped; empty when the parser takes the file (the reading failed
// for another reason).
QString XmlRefusalReason(const QString& path)
{
    CXmlParseError error;
    if (!CXmlDocument::LoadFile(path, &error).IsNull() || error.nErrorCode == 0)
        return QString();
    const QString reason = AsSentence(error.strReason);
    if (error.nLine > 0)
        return FormatResourceMessage({QString::number(error.nLine), reason}, IDS_XML_REFUSED_AT_LINE);
    return FormatResourceMessage({reason}, IDS_XML_REFUSED);
}

// Why the schema check refuses a profile file, with the line the validator
// names; empty where it finds nothing to say (the file lacks a section the
// program needs, say). The readers' exception carries no text: the
// validator is asked again.
QString SchemaRefusalReason(const QString& path, const QString& schema)
{
    if (schema.isEmpty())
        return QString();
    const ST_PROFILE_SCHEMA_REFUSAL refusal = DescribeSchemaRefusal(path, schema);
    const QString reason = AsSentence(refusal.strReason);
    if (reason.isEmpty() || refusal.nLine <= 0)
        return reason;
    return FormatResourceMessage({QString::number(refusal.nLine), reason}, IDS_SCHEMA_REFUSED_AT_LINE);
}

}  // namespace

ST_PROFILE_OPENING::ST_PROFILE_OPENING() = default;
ST_PROFILE_OPENING::ST_PROFILE_OPENING(ST_PROFILE_OPENING&&) noexcept = default;
ST_PROFILE_OPENING& ST_PROFILE_OPENING::operator=(ST_PROFILE_OPENING&&) noexcept = default;
ST_PROFILE_OPENING::~ST_PROFILE_OPENING() = default;

bool IsOpenedExtension(const CCommonUtility& service, const QString& path)
{
    const QString extension = OpenedExtension(path);
    return IsExtension(extension, service.m_strProfileExt) || IsExtension(extension, service.m_strProjectExt)
        || IsHwlExtension(service, extension, "hwlp") || IsHwlExtension(service, extension, "hwlproj");
}

bool IsValidatedOnOpen(const CCommonUtility& service, const QString& path)
{
    const QString extension = OpenedExtension(path);
    return IsExtension(extension, service.m_strProfileExt) || IsHwlExtension(service, extension, "hwlp");
}

ST_PROFILE_OPENING OpenProfile(const CCommonUtility& service, const QString& path)
{
    ST_PROFILE_OPENING opening;
    if (!IsOpenedExtension(service, path)) {
        opening.nResult = PROFILE_OPEN_EXTENSION_REFUSED;
        return opening;
    }
    const bool bValidated = IsValidatedOnOpen(service, path);
    const auto kind = static_cast<quint32>(service.GetDeviceModelKind());
    QString schema;
    try {
        if (bValidated) {
            IProfilePlugin& format = service.GetFormatPlugin();
            const QString extension = OpenedExtension(path);
            schema = service.GetSchemaFolder() + CallIntoPlugin([&] { return format.GetSchemaFileName(extension); });
            opening.pProfile = std::make_unique<CMSF_Profile_ProfileData>(path, schema, kind);
        } else {
            opening.pProfile = std::make_unique<CMSF_Profile_ProfileData>(path, kind);
        }
        // Asked before anything changes the profile: the places carry the
        // labels the file gave.
        opening.unread = DescribeUnreadContent(*opening.pProfile);
        if (!CCommonUtility::IsOpenableProfile(opening.pProfile.get())) {
            opening.nResult = PROFILE_OPEN_NOT_A_PROFILE;
            opening.nMissingSection = MissingRoadSection(*opening.pProfile);
        } else if (bValidated) {
            opening.nResult = PROFILE_OPENED;
            for (const ST_COMM_IF_TYPE_MEMBER& member : FindCommIfTypeMembers(*opening.pProfile)) {
                opening.strReason = FirstUnservedCommIfType(service, member);
                if (!opening.strReason.isEmpty()) {
                    opening.nResult = PROFILE_OPEN_UNSERVED_COMM_IF;
                    break;
                }
            }
        } else {
            opening.nResult = PROFILE_OPENED;
        }
    } catch (const CMSF_Profile_SchemaCheckException&) {
        opening.nResult = PROFILE_OPEN_SCHEMA_REFUSED;
        opening.strReason = SchemaRefusalReason(path, schema);
    } catch (const CPluginsNotLoadedError&) {
        opening.nResult = PROFILE_OPEN_PLUGINS_NOT_LOADED;
    } catch (...) {
        // The readers' exceptions carry no text; the parser is asked again
        // so that the user learns what in the file stops it.
        opening.nResult = PROFILE_OPEN_UNREADABLE;
        opening.strReason = XmlRefusalReason(path);
    }
    if (opening.nResult != PROFILE_OPENED)
        opening.pProfile.reset();
    return opening;
}

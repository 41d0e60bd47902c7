// The schema-validated reader of profile files.

#include "model/ProfileSchemaReader.h"

#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "model/ProfileReader.h"
#include "platform/XmlDocument.h"
#include "platform/XmlSchema.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <memory>
#include <mutex>

namespace {

// Compiled schemas by file, reused while the file stays the same: compiling
// a schema costs far more than validating a profile against it.
class CCompiledSchemas
{
public:
    // Reuses the compiled schema only when both the modification time and the size still match;
    // otherwise it compiles the file again and replaces the entry. Null means the file could not
    // be loaded as a schema. The shared pointer keeps a schema alive for its caller even after
    // another call has replaced the entry.
    std::shared_ptr<const CXmlSchema> Get(const QFileInfo& file)
    {
        const QString key = file.absoluteFilePath();
        // The stamp is taken before the load. If the file changes in between, the entry holds the
        // older stamp, and the next call sees the difference and compiles again.
        const QDateTime modified = file.lastModified();
        const qint64 size = file.size();
        // The lock also covers the compile, so two threads asking for the same new schema compile
        // it once; calls for other schemas wait meanwhile.
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_entries.constFind(key);
        if (it != m_entries.constEnd() && it->modified == modified && it->size == size)
            return it->pSchema;
        std::shared_ptr<const CXmlSchema> pSchema = CXmlSchema::Load(key);
        if (pSchema)
            m_entries.insert(key, {modified, size, pSchema});
        else
            m_entries.remove(key);
        return pSchema;
    }

private:
    struct ST_ENTRY {
        QDateTime modified;
        qint64 size = 0;
        std::shared_ptr<const CXmlSchema> pSchema;
    };
    std::mutex m_mutex;
    QHash<QString, ST_ENTRY> m_entries;
};

CCompiledSchemas& CompiledSchemas()
{
    static CCompiledSchemas schemas;
    return schemas;
}

// A version folder name: never empty, never a way out of the schema folder.
bool IsVersionFolderName(const QString& segment)
{
    // Dots alone do not count as a name: "4.1" passes, while ".." and an empty segment end with
    // false.
    bool bHasName = false;
    for (const QChar c : segment) {
        const char16_t u = c.unicode();
        const bool bLetterOrDigit = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        if (!bLetterOrDigit && u != u'.')
            return false;
        bHasName = bHasName || bLetterOrDigit;
    }
    return bHasName;
}

}  // namespace

QString GetProfileSchemaPath(const QString& pattern, const QString& namespaceUri)
{
    const QString placeholder = QStringLiteral("%s");
    // A pattern without the placeholder serves every namespace, so the namespace is not looked at
    // here; PassesSchemaCheck compares it with the schema's target namespace later.
    if (!pattern.contains(placeholder))
        return pattern;
    QString uri = namespaceUri;
    // Only one trailing slash is dropped. A second one leaves an empty last segment, which is
    // refused below.
    if (uri.endsWith(QLatin1Char('/')))
        uri.chop(1);
    const qsizetype slash = uri.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    QString segment = uri.mid(slash + 1);
    // The prefix is matched in any case, so "Ver4.1" gives "4.1"; "ver" alone leaves nothing and
    // is refused.
    if (segment.startsWith(QLatin1String("ver"), Qt::CaseInsensitive))
        segment.remove(0, 3);
    if (!IsVersionFolderName(segment))
        throw CMSF_Profile_SchemaCheckException();
    QString path = pattern;
    return path.replace(placeholder, segment);
}

namespace {

// Checks the document against the schema the pattern gives for its
// namespace; false, with the reason and the line of the document it names
// (0 for none), when the check refuses it or cannot be made.
bool PassesSchemaCheck(const CXmlDocument& document, const QString& strSchemaPathPattern,
                       ST_PROFILE_SCHEMA_REFUSAL& refusal)
{
    const QString namespaceUri = document.DocumentElement().NamespaceUri();
    const auto quoted = [](const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    QString schemaPath;
    // The exception becomes a reason here, so that DescribeSchemaRefusal can report it and the
    // constructor can throw in one place.
    try {
        schemaPath = GetProfileSchemaPath(strSchemaPathPattern, namespaceUri);
    } catch (const CMSF_Profile_SchemaCheckException&) {
        refusal.strReason = QStringLiteral("the namespace ") + quoted(namespaceUri) + QStringLiteral(" names no schema");
        return false;
    }
    const QFileInfo schemaFile(schemaPath);
    if (schemaPath.isEmpty() || !schemaFile.isFile()) {
        refusal.strReason = QStringLiteral("there is no schema for the namespace ") + quoted(namespaceUri)
                            + (schemaPath.isEmpty() ? QString() : QStringLiteral(" at ") + schemaPath);
        return false;
    }
    // The schema is held under the document's namespace: one made for
    // another namespace cannot vouch for this document.
    const std::shared_ptr<const CXmlSchema> pSchema = CompiledSchemas().Get(schemaFile);
    if (!pSchema) {
        refusal.strReason = QStringLiteral("the schema ") + schemaPath + QStringLiteral(" cannot be used");
        return false;
    }
    if (pSchema->TargetNamespace() != namespaceUri) {
        refusal.strReason = QStringLiteral("the schema ") + schemaPath + QStringLiteral(" is made for the namespace ")
                            + quoted(pSchema->TargetNamespace()) + QStringLiteral(", not ") + quoted(namespaceUri);
        return false;
    }
    if (pSchema->Validate(document, &refusal.strReason, &refusal.nLine) != 0) {
        // An empty reason stands for a passed check, so a refusal must carry some text even when
        // the validator gave none.
        if (refusal.strReason.isEmpty())
            refusal.strReason = QStringLiteral("the schema check refused it");
        return false;
    }
    refusal = {};
    return true;
}

}  // namespace

// The delegated constructor completes the object first, so an exception thrown in this body still
// runs the destructor. The checks go from cheap to costly: the file exists, it parses, it passes
// the schema, and only then is the profile filled from it.
CMSF_Profile_ProfileData::CMSF_Profile_ProfileData(const QString& strPath, const QString& strSchemaPathPattern,
                                                   quint32 dwDeviceModelKind)
    : CMSF_Profile_ProfileData(0u)
{
    if (!QFileInfo::exists(strPath))
        throw CMSF_Profile_FileNotFoundException();
    m_strFilePath = strPath;
    CXmlParseError error;
    const CXmlDocument document = CXmlDocument::LoadFile(strPath, &error);
    if (document.IsNull() || error.nErrorCode != 0)
        throw CMSF_Profile_CreateRootException();

    // Only the verdict is used here; the reason is dropped, as the exception has no place for it.
    ST_PROFILE_SCHEMA_REFUSAL refusal;
    if (!PassesSchemaCheck(document, strSchemaPathPattern, refusal))
        throw CMSF_Profile_SchemaCheckException();

    m_dwDeviceModelKind = dwDeviceModelKind;
    ParseProfileDocument(*this, document);
}

// Loads and checks the file afresh without building a profile, so the answer is about the file as
// it is now, not as it was when a reader refused it.
ST_PROFILE_SCHEMA_REFUSAL DescribeSchemaRefusal(const QString& strPath, const QString& strSchemaPathPattern)
{
    ST_PROFILE_SCHEMA_REFUSAL refusal;
    CXmlParseError error;
    const CXmlDocument document = CXmlDocument::LoadFile(strPath, &error);
    if (document.IsNull() || error.nErrorCode != 0)
        return refusal;
    PassesSchemaCheck(document, strSchemaPathPattern, refusal);
    return refusal;
}

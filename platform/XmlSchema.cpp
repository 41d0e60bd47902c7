/*
 * Compiles XSD files into shared, read-only schema objects and validates documents against them,
 * picking the schema by the namespace of the document's root element. Adding by path loads and
 * compiles the file, compares its target namespace with the requested URI and only then stores it.
 * Validating through the cache looks the schema up and goes through CXmlDocument::Validate to
 * CXmlSchema::Validate, which runs libxml2. The mutex guards the map alone, so compiling and
 * validating run outside it.
 */
#include "platform/XmlSchema.h"

#include "platform/XmlPrivate.h"

#include <libxml/schemasInternals.h>
#include <libxml/xmlschemas.h>

#include <QFileInfo>

using namespace XmlInternal;

CXmlSchema::CXmlSchema(_xmlSchema* pSchema, std::shared_ptr<CXmlDocData> pSource)
    : m_pSchema(pSchema), m_pSource(std::move(pSource)), m_strTargetNamespace(FromXml(pSchema->targetNamespace))
{
}

CXmlSchema::~CXmlSchema()
{
    // The compiled schema may still point into its source document.
    xmlSchemaFree(m_pSchema);
    m_pSource.reset();
}

std::shared_ptr<const CXmlSchema> CXmlSchema::Load(const QString& path, QString* pError)
{
    EnsureInitialised();
    if (!QFileInfo(path).isFile()) {
        if (pError)
            *pError = QStringLiteral("no schema file at ") + path;
        return nullptr;
    }
    // Read like any other document, so the schema file gets the same reader
    // options and the same refusal of anything outside it.
    CXmlParseError parseError;
    const CXmlDocument source = CXmlDocument::LoadFile(path, &parseError);
    if (source.IsNull()) {
        if (pError)
            *pError = parseError.strReason.isEmpty() ? QStringLiteral("not a schema: ") + path : parseError.strReason;
        return nullptr;
    }
    // This share of the ownership goes into the schema object, so the parsed source outlives the
    // local document handle.
    std::shared_ptr<CXmlDocData> pSource = CXmlAccess::Data(source.AsNode());
    // Both collectors must exist before the compile starts, since they take in only what happens
    // during their lifetime.
    CQuietErrors quiet;
    CRefusedLoads refused;
    xmlSchemaParserCtxtPtr pParser = xmlSchemaNewDocParserCtxt(pSource->m_pDoc);
    if (!pParser)
        throw std::bad_alloc();
    xmlSchemaSetParserStructuredErrors(pParser, &CQuietErrors::Collect, &quiet);
    xmlSchemaPtr pSchema = xmlSchemaParse(pParser);
    xmlSchemaFreeParserCtxt(pParser);
    // A refused load may be a mere warning to libxml2, which then still returns a schema; that
    // schema is dropped here. If the compile failed by itself, its own first message stays.
    if (pSchema && refused.m_nCount != 0) {
        xmlSchemaFree(pSchema);
        pSchema = nullptr;
        quiet.m_strMessage = QStringLiteral("the schema refers to \"") + refused.m_strFirstUrl
                             + QStringLiteral("\", which is never read");
    }
    if (!pSchema) {
        if (pError)
            *pError = quiet.m_strMessage.isEmpty() ? QStringLiteral("not a schema: ") + path : quiet.m_strMessage;
        return nullptr;
    }
    return std::shared_ptr<const CXmlSchema>(new CXmlSchema(pSchema, std::move(pSource)));
}

int CXmlDocument::Validate(const CXmlSchema& schema, QString* pMessage) const
{
    return schema.Validate(*this, pMessage);
}

int CXmlSchema::Validate(const CXmlDocument& document, QString* pMessage, int* pLine) const
{
    if (pLine)
        *pLine = 0;
    const std::shared_ptr<CXmlDocData> pData = document.IsNull() ? nullptr : CXmlAccess::Data(document.AsNode());
    if (!pData) {
        if (pMessage)
            *pMessage = QStringLiteral("no document");
        return XML_E_FAIL;
    }
    CQuietErrors quiet;
    xmlSchemaValidCtxtPtr pValidator = xmlSchemaNewValidCtxt(m_pSchema);
    if (!pValidator)
        throw std::bad_alloc();
    xmlSchemaSetValidStructuredErrors(pValidator, &CQuietErrors::Collect, &quiet);
    int result = xmlSchemaValidateDoc(pValidator, pData->m_pDoc);
    xmlSchemaFreeValidCtxt(pValidator);
    // The first recorded error's code replaces the validator's status. A code of 0 is not taken
    // over, so a failure never turns into 0: a status of -1 with code 0 stays -1.
    if (result != 0 && quiet.m_bHasError)
        result = quiet.m_nCode != 0 ? quiet.m_nCode : result;
    if (pMessage)
        *pMessage = result == 0 ? QString() : quiet.m_strMessage;
    if (pLine && result != 0)
        *pLine = quiet.m_nLine > 0 ? quiet.m_nLine : 0;
    return result;
}

int CXmlSchemaCache::Add(const QString& namespaceUri, const QString& path, QString* pError)
{
    std::shared_ptr<const CXmlSchema> pSchema = CXmlSchema::Load(path, pError);
    if (!pSchema)
        return XML_E_FAIL;
    // A schema without a target namespace yields a null string, which compares equal to an empty
    // URI.
    if (pSchema->TargetNamespace() != namespaceUri) {
        if (pError)
            *pError = QStringLiteral("the schema's target namespace is \"") + pSchema->TargetNamespace()
                      + QStringLiteral("\", not \"") + namespaceUri + QStringLiteral("\"");
        return XML_E_INVALIDARG;
    }
    Add(namespaceUri, std::move(pSchema));
    return XML_S_OK;
}

// Stores without comparing namespaces, and replaces an earlier schema under the same URI; whoever
// still holds the old one keeps it alive.
void CXmlSchemaCache::Add(const QString& namespaceUri, std::shared_ptr<const CXmlSchema> pSchema)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_schemas.insert(namespaceUri, std::move(pSchema));
}

std::shared_ptr<const CXmlSchema> CXmlSchemaCache::Get(const QString& namespaceUri) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_schemas.value(namespaceUri);
}

int CXmlSchemaCache::Validate(const CXmlDocument& document, QString* pMessage) const
{
    const QString uri = document.DocumentElement().NamespaceUri();
    // The copied pointer keeps the schema alive through the validation, even if another thread
    // replaces the entry meanwhile.
    std::shared_ptr<const CXmlSchema> pSchema = Get(uri);
    if (!pSchema) {
        if (pMessage)
            *pMessage = QStringLiteral("no schema for the namespace \"") + uri + QStringLiteral("\"");
        return XML_E_FAIL;
    }
    return document.Validate(*pSchema, pMessage);
}

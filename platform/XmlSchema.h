#pragma once
// Compiled XML schemas (XSD) and the schema collection keyed by namespace
// URI, standing in for MSXML's schema cache. A compiled schema is immutable
// and may be shared and reused by any number of validations and threads.

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

struct _xmlSchema;
struct CXmlDocData;
class CXmlDocument;

class CXmlSchema
{
public:
    ~CXmlSchema();
    CXmlSchema(const CXmlSchema&) = delete;
    CXmlSchema& operator=(const CXmlSchema&) = delete;

    // Compiles the schema file; null when it is missing or not a valid schema.
    static std::shared_ptr<const CXmlSchema> Load(const QString& path, QString* pError = nullptr);

    QString TargetNamespace() const { return m_strTargetNamespace; }

    // Validates the document: 0 when it is valid, else the validator's
    // status, with its first complaint in pMessage and the line of the
    // document the complaint names in pLine (0 when it names none).
    int Validate(const CXmlDocument& document, QString* pMessage = nullptr, int* pLine = nullptr) const;

private:
    friend class CXmlDocument;
    CXmlSchema(_xmlSchema* pSchema, std::shared_ptr<CXmlDocData> pSource);

    _xmlSchema* m_pSchema;
    std::shared_ptr<CXmlDocData> m_pSource;  // the parsed schema file
    QString m_strTargetNamespace;
};

// Schemas by namespace URI; lookups and additions may come from any thread.
class CXmlSchemaCache
{
public:
    // Compiles and adds the schema under the URI: XML_S_OK, or a failure
    // status when the file does not compile or its target namespace is not
    // the URI. The message of a failure goes to pError.
    int Add(const QString& namespaceUri, const QString& path, QString* pError = nullptr);
    void Add(const QString& namespaceUri, std::shared_ptr<const CXmlSchema> pSchema);
    std::shared_ptr<const CXmlSchema> Get(const QString& namespaceUri) const;

    // Validates against the schema of the document element's namespace;
    // a namespace without a schema counts as invalid.
    int Validate(const CXmlDocument& document, QString* pMessage = nullptr) const;

private:
    mutable std::mutex m_mutex;
    QHash<QString, std::shared_ptr<const CXmlSchema>> m_schemas;
};

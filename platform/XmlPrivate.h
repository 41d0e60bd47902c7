#pragma once
// Shared internals of the XML wrapper's sources; never included outside
// platform/Xml*.cpp.

#include "platform/Utf8Text.h"
#include "platform/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <QString>

#include <utility>
#include <vector>

// The libxml2 document behind every handle, with the nodes that were
// created or removed and may be unlinked when the document goes.
struct CXmlDocData {
    explicit CXmlDocData(xmlDocPtr pDoc) : m_pDoc(pDoc) {}
    ~CXmlDocData();
    CXmlDocData(const CXmlDocData&) = delete;
    CXmlDocData& operator=(const CXmlDocData&) = delete;

    xmlDocPtr m_pDoc;
    std::vector<xmlNodePtr> m_detached;
    QString m_strSelectionNamespaces;
    std::vector<std::pair<QByteArray, QByteArray>> m_namespaces;  // prefix, URI
};

struct CXmlAccess {
    static xmlNodePtr Node(const CXmlNode& node) { return node.m_pNode; }
    static const std::shared_ptr<CXmlDocData>& Data(const CXmlNode& node) { return node.m_pDoc; }
    static CXmlNode Make(const std::shared_ptr<CXmlDocData>& pDoc, xmlNodePtr pNode)
    {
        return pNode ? CXmlNode(pDoc, pNode) : CXmlNode();
    }
    static CXmlDocument MakeDocument(std::shared_ptr<CXmlDocData> pDoc) { return CXmlDocument(std::move(pDoc)); }
};

namespace XmlInternal {

void EnsureInitialised();

// The one option set of every parse: internal entities expand, and the
// installed entity loader refuses whatever lies outside the text itself
// (external entities, external DTDs, schema includes, from any scheme).
// Short texts are kept inside their nodes (XML_PARSE_COMPACT) instead of
// in an allocation of their own; libxml2 frees and replaces them as it
// does any other text. A text may be as long as a value can be
// (XML_PARSE_HUGE, see MAX_XML_TEXT_LENGTH); a document with a document
// type declaration loses that option as the declaration starts, since
// libxml2 checks the growth of entity expansions only without it.
inline constexpr int READ_OPTIONS = XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR
                                    | XML_PARSE_NOWARNING | XML_PARSE_COMPACT | XML_PARSE_HUGE;

// Counts the loads the entity loader refused on this thread while it lives,
// so a parse that asked for one fails even where libxml2 would only warn.
class CRefusedLoads
{
public:
    CRefusedLoads();
    ~CRefusedLoads();
    CRefusedLoads(const CRefusedLoads&) = delete;
    CRefusedLoads& operator=(const CRefusedLoads&) = delete;

    // line: where the parser stood when the file asked for the load (0: unknown).
    static void Record(const char* pUrl, int line = 0);

    int m_nCount = 0;
    QString m_strFirstUrl;
    int m_nFirstLine = 0;
    // The parse whose line a load is reported at: an entity's load may come
    // through a context of its own that has read no line yet.
    xmlParserCtxtPtr m_pContext = nullptr;

private:
    CRefusedLoads* m_pOuter;
};

// The text of UTF-8 bytes that libxml2 hands over. It has already taken a
// byte-order mark at the start of the file away, so a U+FEFF at the start
// of these bytes is a character of the value.
inline QString Utf8Text(const char* pText, qsizetype size = -1)
{
    return ::Utf8Text(QByteArrayView(pText, size < 0 ? qsizetype(qstrlen(pText)) : size));
}

inline QString FromXml(const xmlChar* text)
{
    return text ? Utf8Text(reinterpret_cast<const char*>(text)) : QString();
}

// Takes over a string that libxml2 allocated.
QString TakeXml(xmlChar* text);

// A name as the nodes give it: "prefix:name", or the name alone without a
// prefix; made once per thread for names that repeat.
QString NameText(const xmlChar* pName, const xmlChar* pPrefix);

// The text of a node as CXmlNode::Text gives it.
QString NodeContent(const xmlNode* pNode);

// Keeps libxml2 quiet for its lifetime and remembers the first error.
class CQuietErrors
{
public:
    CQuietErrors();
    ~CQuietErrors();
    CQuietErrors(const CQuietErrors&) = delete;
    CQuietErrors& operator=(const CQuietErrors&) = delete;

    static void Collect(void* pContext, xmlErrorPtr pError);

    bool m_bHasError = false;
    int m_nCode = 0;
    int m_nLine = 0;
    int m_nColumn = 0;
    QString m_strMessage;

private:
    xmlStructuredErrorFunc m_pfnOld;
    void* m_pOldContext;
};

}  // namespace XmlInternal

#include "platform/XmlDocument.h"

#include "platform/XmlPrivate.h"
#include "platform/XmlReadSteps.h"
#include "platform/XmlText.h"

#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <mutex>

using namespace XmlInternal;

// ---- internals ------------------------------------------------------------

namespace XmlInternal {

namespace {

thread_local CRefusedLoads* t_pRefusedLoads = nullptr;

// A profile is a file handed to us by someone else: an entity or a DTD that
// names another file, a device or a URL would put text into the model that
// the user never opened (or block on a FIFO). Nothing is ever fetched.
xmlParserInputPtr RefuseExternalLoad(const char* pUrl, const char* /*pId*/, xmlParserCtxtPtr pContext)
{
    CRefusedLoads::Record(pUrl, pContext && pContext->input ? pContext->input->line : 0);
    return nullptr;
}

}  // namespace

void EnsureInitialised()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(&RefuseExternalLoad);
    });
}

CRefusedLoads::CRefusedLoads() : m_pOuter(t_pRefusedLoads)
{
    t_pRefusedLoads = this;
}

CRefusedLoads::~CRefusedLoads()
{
    t_pRefusedLoads = m_pOuter;
}

void CRefusedLoads::Record(const char* pUrl, int line)
{
    for (CRefusedLoads* pScope = t_pRefusedLoads; pScope; pScope = pScope->m_pOuter) {
        if (pScope->m_nCount++ == 0) {
            pScope->m_strFirstUrl = Utf8Text(pUrl ? pUrl : "");
            pScope->m_nFirstLine = pScope->m_pContext ? xmlSAX2GetLineNumber(pScope->m_pContext) : line;
        }
    }
}

QString TakeXml(xmlChar* text)
{
    QString result = FromXml(text);
    if (text)
        xmlFree(text);
    return result;
}

CQuietErrors::CQuietErrors() : m_pfnOld(xmlStructuredError), m_pOldContext(xmlStructuredErrorContext)
{
    xmlSetStructuredErrorFunc(this, &CQuietErrors::Collect);
}

CQuietErrors::~CQuietErrors()
{
    xmlSetStructuredErrorFunc(m_pOldContext, m_pfnOld);
}

void CQuietErrors::Collect(void* pContext, xmlErrorPtr pError)
{
    auto* pSelf = static_cast<CQuietErrors*>(pContext);
    if (!pSelf || !pError || pSelf->m_bHasError || pError->level == XML_ERR_WARNING)
        return;
    pSelf->m_bHasError = true;
    pSelf->m_nCode = pError->code;
    pSelf->m_nLine = pError->line;
    pSelf->m_nColumn = pError->int2;
    pSelf->m_strMessage = Utf8Text(pError->message ? pError->message : "").trimmed();
}

}  // namespace XmlInternal

CXmlDocData::~CXmlDocData()
{
    // Free the unlinked subtrees first: their names may live in the
    // document's dictionary.
    std::sort(m_detached.begin(), m_detached.end());
    m_detached.erase(std::unique(m_detached.begin(), m_detached.end()), m_detached.end());
    std::vector<xmlNodePtr> roots;
    for (xmlNodePtr pNode : m_detached) {
        if (pNode->parent == nullptr)
            roots.push_back(pNode);
    }
    for (xmlNodePtr pNode : roots)
        xmlFreeNode(pNode);
    xmlFreeDoc(m_pDoc);
}

namespace {

QByteArray ToUtf8(const QString& text)
{
    return text.toUtf8();
}

const xmlChar* X(const QByteArray& bytes)
{
    return reinterpret_cast<const xmlChar*>(bytes.constData());
}

// Names repeat: every element of a kind carries the same name, prefix and
// namespace, pooled in the parser's dictionary. The strings made for them
// are kept per thread, so a repeated name costs a comparison instead of a
// new string. A slot is found by the pointers and trusted only when its
// bytes are still the same: the memory of a freed document may be reused.
class CNameCache
{
public:
    static QString Get(const xmlChar* pName, const xmlChar* pPrefix)
    {
        if (!pName)
            return {};
        thread_local CNameCache cache;
        const size_t hash = (reinterpret_cast<quintptr>(pName) >> 3) ^ (reinterpret_cast<quintptr>(pPrefix) >> 5);
        ST_SLOT& slot = cache.m_slots[hash % SLOTS];
        const char* name = reinterpret_cast<const char*>(pName);
        const char* prefix = reinterpret_cast<const char*>(pPrefix);
        if (slot.bUsed && slot.bPrefixed == (prefix != nullptr) && std::strcmp(slot.name.constData(), name) == 0
            && (!prefix || std::strcmp(slot.prefix.constData(), prefix) == 0))
            return slot.text;
        slot.bUsed = true;
        slot.bPrefixed = prefix != nullptr;
        slot.name = name;
        slot.prefix = prefix ? QByteArray(prefix) : QByteArray();
        slot.text = prefix ? Utf8Text(slot.prefix.constData(), slot.prefix.size()) + QLatin1Char(':')
                                 + Utf8Text(slot.name.constData(), slot.name.size())
                           : Utf8Text(slot.name.constData(), slot.name.size());
        return slot.text;
    }

private:
    static constexpr size_t SLOTS = 509;
    struct ST_SLOT {
        bool bUsed = false;
        bool bPrefixed = false;
        QByteArray name;
        QByteArray prefix;
        QString text;
    };
    std::array<ST_SLOT, SLOTS> m_slots;
};

QString QualifiedName(const xmlChar* name, const xmlNs* pNs)
{
    return CNameCache::Get(name, pNs ? pNs->prefix : nullptr);
}

}  // namespace

QString XmlInternal::NameText(const xmlChar* pName, const xmlChar* pPrefix)
{
    return CNameCache::Get(pName, pPrefix);
}

namespace {

// The text of a text node, or of an attribute that holds one text node, as
// xmlNodeGetContent gives it, without the copy it makes.
const xmlChar* DirectContent(const xmlNode* pNode)
{
    if (pNode->type == XML_TEXT_NODE || pNode->type == XML_CDATA_SECTION_NODE)
        return pNode->content;
    if (pNode->type == XML_ATTRIBUTE_NODE) {
        const xmlNode* pChild = pNode->children;
        if (pChild && !pChild->next && (pChild->type == XML_TEXT_NODE || pChild->type == XML_CDATA_SECTION_NODE))
            return pChild->content;
    }
    return nullptr;
}

}  // namespace

QString XmlInternal::NodeContent(const xmlNode* pNode)
{
    if (const xmlChar* pText = DirectContent(pNode))
        return FromXml(pText);
    return TakeXml(xmlNodeGetContent(pNode));
}

namespace {

bool IsTextLike(const xmlNode* pNode)
{
    return pNode->type == XML_TEXT_NODE || pNode->type == XML_CDATA_SECTION_NODE;
}

// Blank text next to other nodes is layout, not content: drop it, so that
// children can be counted by position. Text that is an element's whole
// content stays, however blank.
void DropLayoutText(xmlNodePtr pParent)
{
    bool bHasNonText = false;
    for (xmlNodePtr pChild = pParent->children; pChild; pChild = pChild->next) {
        if (!IsTextLike(pChild))
            bHasNonText = true;
    }
    for (xmlNodePtr pChild = pParent->children; pChild;) {
        xmlNodePtr pNext = pChild->next;
        if (bHasNonText && IsTextLike(pChild) && xmlIsBlankNode(pChild)) {
            xmlUnlinkNode(pChild);
            xmlFreeNode(pChild);
        } else if (pChild->type == XML_ELEMENT_NODE) {
            DropLayoutText(pChild);
        }
        pChild = pNext;
    }
}

[[noreturn]] void Fail(int status, const char* message)
{
    throw CXmlError(status, Utf8Text(message));
}

void LinkChild(xmlNodePtr pParent, xmlNodePtr pChild, xmlNodePtr pRef)
{
    pChild->parent = pParent;
    if (!pRef) {
        pChild->prev = pParent->last;
        pChild->next = nullptr;
        if (pParent->last)
            pParent->last->next = pChild;
        else
            pParent->children = pChild;
        pParent->last = pChild;
    } else {
        pChild->next = pRef;
        pChild->prev = pRef->prev;
        if (pRef->prev)
            pRef->prev->next = pChild;
        else
            pParent->children = pChild;
        pRef->prev = pChild;
    }
}

void DetachChildren(CXmlDocData& data, xmlNodePtr pParent)
{
    while (xmlNodePtr pChild = pParent->children) {
        xmlUnlinkNode(pChild);
        data.m_detached.push_back(pChild);
    }
}

// A label as a refusal may show it: its own unholdable characters as "?".
QString MessageSafe(QString text)
{
    // Every refused character is one unit: a pair is never refused.
    qsizetype at = 0;
    qsizetype next = 0;
    while ((next = FindNonXmlChar(QStringView(text).mid(at))) >= 0) {
        at += next;
        text[at] = QLatin1Char('?');
        ++at;
    }
    return text;
}

// Where a node stands, for a refusal: the names of its element and of the
// elements above it, each with its label when it has one.
QString ElementPath(xmlNodePtr pNode)
{
    QStringList names;
    for (; pNode && pNode->type == XML_ELEMENT_NODE; pNode = pNode->parent) {
        QString name = QualifiedName(pNode->name, pNode->ns);
        if (xmlChar* pLabel = xmlGetNoNsProp(pNode, reinterpret_cast<const xmlChar*>("label")))
            name += QStringLiteral("[@label='") + MessageSafe(TakeXml(pLabel)) + QStringLiteral("']");
        names.prepend(name);
    }
    return names.join(QLatin1Char('/'));
}

// A text longer than any value may be: refused, since the reader could not
// take it back.
[[noreturn]] void RefuseLongText(const QString& where, qsizetype length)
{
    throw CXmlError(XML_E_INVALIDARG, where
                                          + QStringLiteral(" holds a text of %1 characters, more than the %2 a "
                                                           "file can hold in one value")
                                                .arg(length)
                                                .arg(XmlTextLengthBound()));
}

// Refuses text XML cannot hold before the document takes it: the DOM keeps
// C strings, so a NUL or a lone surrogate could not even be seen later.
// pOwner is the node the text goes into (an element, an attribute, a text).
void CheckXmlText(const QString& text, xmlNodePtr pOwner)
{
    char32_t code = 0;
    const bool bTooLong = text.size() > XmlTextLengthBound();
    if (!bTooLong && FindNonXmlChar(text, &code) < 0)
        return;
    QString where;
    if (pOwner && pOwner->type == XML_ATTRIBUTE_NODE) {
        const QString attribute = QLatin1Char('@') + FromXml(pOwner->name);
        const QString element = ElementPath(pOwner->parent);
        where = element.isEmpty() ? attribute : element + QLatin1Char('/') + attribute;
    } else if (pOwner && pOwner->type == XML_ELEMENT_NODE) {
        where = ElementPath(pOwner);
    } else {
        where = ElementPath(pOwner ? pOwner->parent : nullptr);
        if (where.isEmpty())
            where = QStringLiteral("#text");
    }
    if (bTooLong)
        RefuseLongText(where, text.size());
    throw CXmlCharError(where, code);
}

CXmlParseError MakeParseError(int code, const QString& reason)
{
    CXmlParseError error;
    error.nErrorCode = code;
    error.strReason = reason;
    return error;
}

}  // namespace

CXmlError::CXmlError(int status, const QString& message, int systemError)
    : std::runtime_error(message.toStdString()), m_nStatus(status), m_nSystemError(systemError)
{
}

CXmlError::~CXmlError() = default;

CXmlCharError::CXmlCharError(const QString& element, char32_t character)
    : CXmlError(XML_E_BADCHAR,
                element + QStringLiteral(" holds the character ") + XmlCharName(character)
                    + QStringLiteral(", which XML cannot hold")),
      m_strElement(element), m_character(character)
{
}

CXmlCharError::~CXmlCharError() = default;

// ---- nodes ------------------------------------------------------------------

CXmlNode::CXmlNode(std::shared_ptr<CXmlDocData> pDoc, _xmlNode* pNode) : m_pDoc(std::move(pDoc)), m_pNode(pNode)
{
}

EXmlNodeType CXmlNode::Type() const
{
    if (!m_pNode)
        return EXmlNodeType::Null;
    switch (m_pNode->type) {
    case XML_ELEMENT_NODE: return EXmlNodeType::Element;
    case XML_ATTRIBUTE_NODE: return EXmlNodeType::Attribute;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE: return EXmlNodeType::Text;
    case XML_COMMENT_NODE: return EXmlNodeType::Comment;
    case XML_PI_NODE: return EXmlNodeType::ProcessingInstruction;
    case XML_DOCUMENT_NODE: return EXmlNodeType::Document;
    default: return EXmlNodeType::Other;
    }
}

QString CXmlNode::Name() const
{
    if (!m_pNode)
        return {};
    switch (m_pNode->type) {
    case XML_ELEMENT_NODE: return QualifiedName(m_pNode->name, m_pNode->ns);
    case XML_ATTRIBUTE_NODE: return QualifiedName(m_pNode->name, reinterpret_cast<xmlAttrPtr>(m_pNode)->ns);
    case XML_TEXT_NODE: return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE: return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE: return QStringLiteral("#comment");
    case XML_DOCUMENT_NODE: return QStringLiteral("#document");
    default: return FromXml(m_pNode->name);
    }
}

QString CXmlNode::LocalName() const
{
    if (!m_pNode)
        return {};
    switch (m_pNode->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_PI_NODE: return CNameCache::Get(m_pNode->name, nullptr);
    default: return {};
    }
}

QString CXmlNode::NamespaceUri() const
{
    if (!m_pNode)
        return {};
    const xmlNs* pNs = nullptr;
    if (m_pNode->type == XML_ELEMENT_NODE)
        pNs = m_pNode->ns;
    else if (m_pNode->type == XML_ATTRIBUTE_NODE)
        pNs = reinterpret_cast<xmlAttrPtr>(m_pNode)->ns;
    return pNs ? CNameCache::Get(pNs->href, nullptr) : QString();
}

QString CXmlNode::Text() const
{
    if (!m_pNode)
        return {};
    return NodeContent(m_pNode);
}

void CXmlNode::SetText(const QString& text)
{
    if (!m_pNode)
        Fail(XML_E_INVALIDARG, "no node");
    CheckXmlText(text, m_pNode);
    const QByteArray bytes = ToUtf8(text);
    switch (m_pNode->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: {
        DetachChildren(*m_pDoc, m_pNode);
        if (!text.isEmpty()) {
            xmlNodePtr pText = xmlNewDocText(m_pDoc->m_pDoc, X(bytes));
            if (!pText)
                throw std::bad_alloc();
            LinkChild(m_pNode, pText, nullptr);
        }
        break;
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        // These nodes hold their text themselves; nothing else points into it.
        xmlNodeSetContent(m_pNode, X(bytes));
        break;
    default: Fail(XML_E_FAIL, "this node holds no text");
    }
}

bool CXmlNode::HasAttribute(const QString& name) const
{
    if (!m_pNode || m_pNode->type != XML_ELEMENT_NODE)
        return false;
    for (xmlAttrPtr pAttr = m_pNode->properties; pAttr; pAttr = pAttr->next) {
        if (QualifiedName(pAttr->name, pAttr->ns) == name)
            return true;
    }
    return false;
}

QString CXmlNode::Attribute(const QString& name) const
{
    if (!m_pNode || m_pNode->type != XML_ELEMENT_NODE)
        return {};
    for (xmlAttrPtr pAttr = m_pNode->properties; pAttr; pAttr = pAttr->next) {
        if (QualifiedName(pAttr->name, pAttr->ns) == name)
            return TakeXml(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(pAttr)));
    }
    return {};
}

QList<CXmlAttribute> CXmlNode::Attributes() const
{
    QList<CXmlAttribute> result;
    if (!m_pNode || m_pNode->type != XML_ELEMENT_NODE)
        return result;
    for (xmlAttrPtr pAttr = m_pNode->properties; pAttr; pAttr = pAttr->next) {
        CXmlAttribute attribute;
        attribute.strName = QualifiedName(pAttr->name, pAttr->ns);
        attribute.strLocalName = CNameCache::Get(pAttr->name, nullptr);
        attribute.strNamespaceUri = pAttr->ns ? CNameCache::Get(pAttr->ns->href, nullptr) : QString();
        attribute.strValue = NodeContent(reinterpret_cast<xmlNodePtr>(pAttr));
        result.append(attribute);
    }
    return result;
}

void CXmlNode::SetAttribute(const QString& name, const QString& value)
{
    if (!m_pNode || m_pNode->type != XML_ELEMENT_NODE)
        Fail(XML_E_FAIL, "attributes belong to elements");
    if (name.isEmpty())
        Fail(XML_E_INVALIDARG, "an attribute needs a name");
    for (xmlAttrPtr pAttr = m_pNode->properties; pAttr; pAttr = pAttr->next) {
        if (QualifiedName(pAttr->name, pAttr->ns) == name) {
            CXmlNode(m_pDoc, reinterpret_cast<xmlNodePtr>(pAttr)).SetText(value);
            return;
        }
    }
    if (value.size() > XmlTextLengthBound())
        RefuseLongText(ElementPath(m_pNode) + QStringLiteral("/@") + name, value.size());
    if (FindNonXmlChar(value) >= 0) {
        const QString element = ElementPath(m_pNode);
        char32_t code = 0;
        FindNonXmlChar(value, &code);
        throw CXmlCharError(element + QStringLiteral("/@") + name, code);
    }
    // The value becomes one literal text node; the save escapes it.
    if (!xmlNewProp(m_pNode, X(ToUtf8(name)), X(ToUtf8(value))))
        throw std::bad_alloc();
}

CXmlNode CXmlNode::Parent() const
{
    if (!m_pNode)
        return {};
    return CXmlAccess::Make(m_pDoc, m_pNode->parent);
}

CXmlNode CXmlNode::FirstChild() const
{
    if (!m_pNode || m_pNode->type == XML_ATTRIBUTE_NODE)
        return {};
    return CXmlAccess::Make(m_pDoc, m_pNode->children);
}

CXmlNode CXmlNode::NextSibling() const
{
    if (!m_pNode || m_pNode->type == XML_ATTRIBUTE_NODE)
        return {};
    return CXmlAccess::Make(m_pDoc, m_pNode->next);
}

QList<CXmlNode> CXmlNode::ChildNodes() const
{
    QList<CXmlNode> result;
    for (CXmlNode child = FirstChild(); child; child = child.NextSibling())
        result.append(child);
    return result;
}

int CXmlNode::ChildCount() const
{
    int count = 0;
    if (m_pNode && m_pNode->type != XML_ATTRIBUTE_NODE) {
        for (xmlNodePtr pChild = m_pNode->children; pChild; pChild = pChild->next)
            ++count;
    }
    return count;
}

CXmlNode CXmlNode::Child(int index) const
{
    if (!m_pNode || index < 0 || m_pNode->type == XML_ATTRIBUTE_NODE)
        return {};
    xmlNodePtr pChild = m_pNode->children;
    for (; pChild && index > 0; --index)
        pChild = pChild->next;
    return CXmlAccess::Make(m_pDoc, pChild);
}

CXmlNode CXmlNode::AppendChild(const CXmlNode& child)
{
    return InsertBefore(child, CXmlNode());
}

CXmlNode CXmlNode::InsertBefore(const CXmlNode& child, const CXmlNode& ref)
{
    if (!m_pNode || (m_pNode->type != XML_ELEMENT_NODE && m_pNode->type != XML_DOCUMENT_NODE))
        Fail(XML_E_FAIL, "only elements and documents take children");
    if (!child || child.m_pDoc != m_pDoc)
        Fail(XML_E_INVALIDARG, "the child must be a node of the same document");
    xmlNodePtr pChild = child.m_pNode;
    switch (pChild->type) {
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: break;
    default: Fail(XML_E_INVALIDARG, "this kind of node cannot be a child");
    }
    for (xmlNodePtr pAncestor = m_pNode; pAncestor; pAncestor = pAncestor->parent) {
        if (pAncestor == pChild)
            Fail(XML_E_INVALIDARG, "a node cannot be its own descendant");
    }
    xmlNodePtr pRef = ref.m_pNode;
    if (pRef && pRef->parent != m_pNode)
        Fail(XML_E_INVALIDARG, "the reference node is not a child of this node");
    if (m_pNode->type == XML_DOCUMENT_NODE) {
        if (IsTextLike(pChild))
            Fail(XML_E_FAIL, "a document holds no text");
        if (pChild->type == XML_ELEMENT_NODE) {
            xmlNodePtr pRoot = xmlDocGetRootElement(m_pDoc->m_pDoc);
            if (pRoot && pRoot != pChild)
                Fail(XML_E_FAIL, "a document has one root element");
        }
    }
    if (pRef == pChild)
        return child;
    if (pChild->parent)
        xmlUnlinkNode(pChild);
    LinkChild(m_pNode, pChild, pRef);
    return child;
}

CXmlNode CXmlNode::RemoveChild(const CXmlNode& child)
{
    if (!m_pNode || !child || child.m_pDoc != m_pDoc || child.m_pNode->parent != m_pNode
        || child.m_pNode->type == XML_ATTRIBUTE_NODE)
        Fail(XML_E_INVALIDARG, "not a child of this node");
    xmlUnlinkNode(child.m_pNode);
    m_pDoc->m_detached.push_back(child.m_pNode);
    return child;
}

QList<CXmlNode> CXmlNode::SelectNodes(const QString& xpath) const
{
    if (!m_pNode)
        Fail(XML_E_INVALIDARG, "no context node");
    EnsureInitialised();
    CQuietErrors quiet;
    std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> pContext(xmlXPathNewContext(m_pDoc->m_pDoc),
                                                                           &xmlXPathFreeContext);
    if (!pContext)
        throw std::bad_alloc();
    pContext->node = m_pNode;
    pContext->error = &CQuietErrors::Collect;
    pContext->userData = &quiet;
    for (const auto& [prefix, uri] : m_pDoc->m_namespaces)
        xmlXPathRegisterNs(pContext.get(), X(prefix), X(uri));

    const QByteArray expression = ToUtf8(xpath);
    std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> pResult(
        xmlXPathEvalExpression(X(expression), pContext.get()), &xmlXPathFreeObject);
    if (!pResult)
        throw CXmlError(XML_E_XPATH, quiet.m_strMessage.isEmpty() ? QStringLiteral("bad expression: ") + xpath
                                                                  : quiet.m_strMessage + QStringLiteral(": ") + xpath);
    if (pResult->type != XPATH_NODESET)
        throw CXmlError(XML_E_XPATH, QStringLiteral("the expression does not select nodes: ") + xpath);

    QList<CXmlNode> result;
    xmlNodeSetPtr pSet = pResult->nodesetval;
    if (!pSet)
        return result;
    xmlXPathNodeSetSort(pSet);
    for (int i = 0; i < pSet->nodeNr; ++i) {
        xmlNodePtr pNode = pSet->nodeTab[i];
        // Namespace nodes are copies that die with the result: not offered.
        if (pNode && pNode->type != XML_NAMESPACE_DECL)
            result.append(CXmlNode(m_pDoc, pNode));
    }
    return result;
}

CXmlNode CXmlNode::SelectSingleNode(const QString& xpath) const
{
    const QList<CXmlNode> nodes = SelectNodes(xpath);
    return nodes.isEmpty() ? CXmlNode() : nodes.first();
}

CXmlDocument CXmlNode::OwnerDocument() const
{
    return CXmlDocument(m_pDoc);
}

// ---- documents --------------------------------------------------------------

CXmlDocument CXmlDocument::Create()
{
    EnsureInitialised();
    xmlDocPtr pDoc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (!pDoc)
        throw std::bad_alloc();
    return CXmlDocument(std::make_shared<CXmlDocData>(pDoc));
}

namespace {

// The most bytes one text node takes: libxml2 counts a node's length in an
// int, and without XML_PARSE_HUGE stops at XML_MAX_TEXT_LENGTH.
qint64 TextNodeBound(const xmlParserCtxt* pContext)
{
    return (pContext->options & XML_PARSE_HUGE) != 0 ? qint64(std::numeric_limits<int>::max())
                                                     : qint64(XML_MAX_TEXT_LENGTH);
}

// Between the parser and libxml2's tree builder: blank text that
// DropLayoutText would drop is never built. A run of character data that is
// blank so far is held back. It reaches the builder when a character other
// than a blank follows in the same run, or when its element ends having no
// child but text (a value of blanks); markup after it (an element, a
// comment, a processing instruction) drops it, and so does the end of an
// element that has such a child. Entities may carry markup that libxml2
// copies straight into the tree, past these events: a document type
// declaration ends the filtering, and such a document loses its layout text
// after the parse.
class CLayoutFilter
{
public:
    CLayoutFilter() : m_pOuter(t_pActive) { t_pActive = this; }
    ~CLayoutFilter() { t_pActive = m_pOuter; }
    CLayoutFilter(const CLayoutFilter&) = delete;
    CLayoutFilter& operator=(const CLayoutFilter&) = delete;

    // Routes the context's events through this filter for its lifetime.
    // Only libxml2's own tree builder is filtered.
    void Install(xmlParserCtxtPtr pContext)
    {
        xmlSAXHandlerPtr pSax = pContext->sax;
        if (pSax->internalSubset == &xmlSAX2InternalSubset)
            pSax->internalSubset = &InternalSubset;
        if (pSax->internalSubset != &InternalSubset || pSax->startElementNs != &xmlSAX2StartElementNs
            || pSax->endElementNs != &xmlSAX2EndElementNs || pSax->characters != &xmlSAX2Characters
            || pSax->ignorableWhitespace != &xmlSAX2Characters || pSax->comment != &xmlSAX2Comment
            || pSax->processingInstruction != &xmlSAX2ProcessingInstruction) {
            m_bDropAfterwards = true;
            return;
        }
        pSax->startElementNs = &Start;
        pSax->endElementNs = &End;
        pSax->characters = &Characters;
        pSax->ignorableWhitespace = &Characters;
        pSax->comment = &Comment;
        pSax->processingInstruction = &Instruction;
    }

    // Leaves the tree builder as it is; the layout text goes after the parse.
    void Skip() { m_bDropAfterwards = true; }

    // Whether the tree may still hold layout text for DropLayoutText.
    bool DropAfterwards() const { return m_bDropAfterwards; }

private:
    static CLayoutFilter& Of(void* /*pContext*/) { return *t_pActive; }

    static bool IsBlank(const xmlChar* pText, int length)
    {
        for (int i = 0; i < length; ++i) {
            const xmlChar c = pText[i];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return false;
        }
        return true;
    }

    void Release(void* pContext)
    {
        for (size_t at = 0; at < m_held.size();) {
            const int length = int(std::min<size_t>(m_held.size() - at, size_t(1) << 30));
            xmlSAX2Characters(pContext, m_held.data() + at, length);
            at += size_t(length);
        }
        m_held.clear();
    }

    // A child other than text in the current element: a blank run before
    // it was layout.
    void Markup()
    {
        if (m_bHolding) {
            m_held.clear();
            m_bHolding = false;
        }
        m_bInText = false;
    }

    // Whether the element being built has a child other than text. Only
    // asked when a blank run ends it, which layout between elements does.
    static bool HasMarkup(void* pContext)
    {
        const xmlNode* pNode = static_cast<xmlParserCtxtPtr>(pContext)->node;
        for (const xmlNode* pChild = pNode ? pNode->children : nullptr; pChild; pChild = pChild->next) {
            if (!IsTextLike(pChild))
                return true;
        }
        return false;
    }

    static void Start(void* pContext, const xmlChar* pName, const xmlChar* pPrefix, const xmlChar* pUri,
                      int nNamespaces, const xmlChar** ppNamespaces, int nAttributes, int nDefaulted,
                      const xmlChar** ppAttributes)
    {
        CLayoutFilter& self = Of(pContext);
        if (!self.m_bDropAfterwards)
            self.Markup();
        xmlSAX2StartElementNs(pContext, pName, pPrefix, pUri, nNamespaces, ppNamespaces, nAttributes, nDefaulted,
                              ppAttributes);
    }

    static void End(void* pContext, const xmlChar* pName, const xmlChar* pPrefix, const xmlChar* pUri)
    {
        CLayoutFilter& self = Of(pContext);
        if (!self.m_bDropAfterwards) {
            if (self.m_bHolding) {
                if (!HasMarkup(pContext))
                    self.Release(pContext);
                self.m_held.clear();
                self.m_bHolding = false;
            }
            self.m_bInText = false;
        }
        xmlSAX2EndElementNs(pContext, pName, pPrefix, pUri);
    }

    static void Characters(void* pContext, const xmlChar* pText, int length)
    {
        CLayoutFilter& self = Of(pContext);
        if (self.m_bDropAfterwards || self.m_bInText) {
            xmlSAX2Characters(pContext, pText, length);
            return;
        }
        if (IsBlank(pText, length)) {
            self.m_held.insert(self.m_held.end(), pText, pText + length);
            self.m_bHolding = true;
            return;
        }
        if (self.m_bHolding) {
            self.Release(pContext);
            self.m_bHolding = false;
        }
        self.m_bInText = true;
        xmlSAX2Characters(pContext, pText, length);
    }

    static void Comment(void* pContext, const xmlChar* pText)
    {
        CLayoutFilter& self = Of(pContext);
        if (!self.m_bDropAfterwards)
            self.Markup();
        xmlSAX2Comment(pContext, pText);
    }

    static void Instruction(void* pContext, const xmlChar* pTarget, const xmlChar* pData)
    {
        CLayoutFilter& self = Of(pContext);
        if (!self.m_bDropAfterwards)
            self.Markup();
        xmlSAX2ProcessingInstruction(pContext, pTarget, pData);
    }

    static void InternalSubset(void* pContext, const xmlChar* pName, const xmlChar* pExternalId,
                               const xmlChar* pSystemId)
    {
        Of(pContext).m_bDropAfterwards = true;
        xmlSAX2InternalSubset(pContext, pName, pExternalId, pSystemId);
    }

    std::vector<xmlChar> m_held;    // the blank run held back
    bool m_bHolding = false;        // a blank run is held
    bool m_bInText = false;         // the current run holds more than blanks
    bool m_bDropAfterwards = false;
    CLayoutFilter* m_pOuter;

    static thread_local CLayoutFilter* t_pActive;
};

thread_local CLayoutFilter* CLayoutFilter::t_pActive = nullptr;

// XML_PARSE_HUGE lets a text be as long as a value can be, but libxml2 then
// no longer checks how far entity expansions grow: a few hundred bytes of
// entities that expand into each other would fill the memory. Entities come
// only with a document type declaration, so the option goes as one starts;
// the files the writers write have none. The guard takes the declaration's
// event before every other handler of the parse, whichever of them run, so
// that no step added to or left out of a read can pass an expansion by.
class CEntityExpansionGuard
{
public:
    // Installed after every other handler of the context.
    explicit CEntityExpansionGuard(xmlParserCtxtPtr pContext)
        : m_pfnInternalSubset(pContext->sax->internalSubset), m_pOuter(t_pActive)
    {
        pContext->sax->internalSubset = &InternalSubset;
        t_pActive = this;
    }
    ~CEntityExpansionGuard() { t_pActive = m_pOuter; }
    CEntityExpansionGuard(const CEntityExpansionGuard&) = delete;
    CEntityExpansionGuard& operator=(const CEntityExpansionGuard&) = delete;

private:
    static void InternalSubset(void* pContext, const xmlChar* pName, const xmlChar* pExternalId,
                               const xmlChar* pSystemId)
    {
        static_cast<xmlParserCtxtPtr>(pContext)->options &= ~XML_PARSE_HUGE;
        if (t_pActive->m_pfnInternalSubset)
            t_pActive->m_pfnInternalSubset(pContext, pName, pExternalId, pSystemId);
    }

    internalSubsetSAXFunc m_pfnInternalSubset;
    CEntityExpansionGuard* m_pOuter;

    static thread_local CEntityExpansionGuard* t_pActive;
};

thread_local CEntityExpansionGuard* CEntityExpansionGuard::t_pActive = nullptr;

thread_local bool t_bWithoutLayoutFilter = false;

// An outline read (LoadFileOutline): the parser's events reach libxml2's
// tree builder only where the tree is wanted. Elements are always built down
// to the judged depth, so the parents, siblings and text around a subtree
// left out are exactly those of a whole read; inside an element whose
// content is left out no event reaches the builder.
class COutline
{
public:
    COutline(int depth, const std::function<bool(const QString&)>& keep) : m_nDepth(depth), m_keep(keep) {}
    COutline(const COutline&) = delete;
    COutline& operator=(const COutline&) = delete;

    // Routes the context's events through this outline for its lifetime.
    // Blank text goes the same way as other text (as with the default
    // handler), so the parser's blank detection, which looks at the tree
    // being built, never runs.
    void Install(xmlParserCtxtPtr pContext)
    {
        xmlSAXHandlerPtr pSax = pContext->sax;
        m_pfnStart = pSax->startElementNs;
        m_pfnEnd = pSax->endElementNs;
        m_pfnCharacters = pSax->characters;
        m_pfnComment = pSax->comment;
        m_pfnInstruction = pSax->processingInstruction;
        m_pfnReference = pSax->reference;
        m_pfnInternalSubset = pSax->internalSubset;
        if (!m_pfnStart || !m_pfnEnd || !m_pfnCharacters || pSax->ignorableWhitespace != m_pfnCharacters) {
            m_bWhole = true;  // not the default tree builder: nothing to leave out safely
            return;
        }
        pSax->startElementNs = &Start;
        pSax->endElementNs = &End;
        pSax->characters = &Characters;
        pSax->ignorableWhitespace = &Characters;
        pSax->comment = m_pfnComment ? &Comment : nullptr;
        pSax->processingInstruction = m_pfnInstruction ? &Instruction : nullptr;
        pSax->reference = m_pfnReference ? &Reference : nullptr;
        pSax->internalSubset = m_pfnInternalSubset ? &InternalSubset : nullptr;
        m_pOuter = t_pActive;
        t_pActive = this;
        m_bInstalled = true;
    }

    ~COutline()
    {
        if (m_bInstalled)
            t_pActive = m_pOuter;
    }

    // A text left out was longer than the tree builder takes in one node:
    // the whole read refuses such a document, so this one stopped too.
    bool TextTooLong() const { return m_bTextTooLong; }

private:
    // The tree builder refuses a text node beyond its bound (TextNodeBound);
    // content left out never reaches it, so its text is counted here, one
    // run of character data (what would be one text node) at a time.
    void CountSkippedText(void* pContext, int length)
    {
        m_nSkippedRun += length;
        auto* pParser = static_cast<xmlParserCtxtPtr>(pContext);
        if (m_nSkippedRun > TextNodeBound(pParser) && !m_bTextTooLong) {
            m_bTextTooLong = true;
            xmlStopParser(pParser);
        }
    }

    static void Start(void* pContext, const xmlChar* pName, const xmlChar* pPrefix, const xmlChar* pUri,
                      int nNamespaces, const xmlChar** ppNamespaces, int nAttributes, int nDefaulted,
                      const xmlChar** ppAttributes)
    {
        COutline& self = *t_pActive;
        ++self.m_nCurrent;
        self.m_nSkippedRun = 0;
        if (self.m_bSkipping)
            return;
        self.m_pfnStart(pContext, pName, pPrefix, pUri, nNamespaces, ppNamespaces, nAttributes, nDefaulted,
                        ppAttributes);
        if (!self.m_bWhole && self.m_nCurrent == self.m_nDepth && !self.m_keep(NameText(pName, pPrefix)))
            self.m_bSkipping = true;
    }

    static void End(void* pContext, const xmlChar* pName, const xmlChar* pPrefix, const xmlChar* pUri)
    {
        COutline& self = *t_pActive;
        const int depth = self.m_nCurrent--;
        self.m_nSkippedRun = 0;
        if (self.m_bSkipping) {
            if (depth != self.m_nDepth)
                return;
            self.m_bSkipping = false;
        }
        self.m_pfnEnd(pContext, pName, pPrefix, pUri);
    }

    static void Characters(void* pContext, const xmlChar* pText, int length)
    {
        if (t_pActive->m_bSkipping)
            t_pActive->CountSkippedText(pContext, length);
        else
            t_pActive->m_pfnCharacters(pContext, pText, length);
    }

    static void Comment(void* pContext, const xmlChar* pText)
    {
        t_pActive->m_nSkippedRun = 0;
        if (!t_pActive->m_bSkipping)
            t_pActive->m_pfnComment(pContext, pText);
    }

    static void Instruction(void* pContext, const xmlChar* pTarget, const xmlChar* pData)
    {
        t_pActive->m_nSkippedRun = 0;
        if (!t_pActive->m_bSkipping)
            t_pActive->m_pfnInstruction(pContext, pTarget, pData);
    }

    static void Reference(void* pContext, const xmlChar* pName)
    {
        if (!t_pActive->m_bSkipping)
            t_pActive->m_pfnReference(pContext, pName);
    }

    // Entities declared here may expand to elements anywhere, and libxml2
    // copies an expansion it has seen before straight into the tree: such a
    // document is built whole.
    static void InternalSubset(void* pContext, const xmlChar* pName, const xmlChar* pExternalId,
                               const xmlChar* pSystemId)
    {
        t_pActive->m_bWhole = true;
        t_pActive->m_pfnInternalSubset(pContext, pName, pExternalId, pSystemId);
    }

    static thread_local COutline* t_pActive;

    const int m_nDepth;
    const std::function<bool(const QString&)>& m_keep;
    int m_nCurrent = 0;
    bool m_bSkipping = false;
    bool m_bWhole = false;
    bool m_bInstalled = false;
    bool m_bTextTooLong = false;
    qint64 m_nSkippedRun = 0;
    COutline* m_pOuter = nullptr;
    startElementNsSAX2Func m_pfnStart = nullptr;
    endElementNsSAX2Func m_pfnEnd = nullptr;
    charactersSAXFunc m_pfnCharacters = nullptr;
    commentSAXFunc m_pfnComment = nullptr;
    processingInstructionSAXFunc m_pfnInstruction = nullptr;
    referenceSAXFunc m_pfnReference = nullptr;
    internalSubsetSAXFunc m_pfnInternalSubset = nullptr;
};

thread_local COutline* COutline::t_pActive = nullptr;

// One parse with the wrapper's options and error reporting; pRead runs the
// parser on its input (a buffer or an open file). With pOutline, only the
// parts of the tree it lets through are built.
template <class FRead>
CXmlDocument ParseDocument(FRead read, CXmlParseError* pError, COutline* pOutline = nullptr)
{
    EnsureInitialised();
    if (pError)
        *pError = CXmlParseError();
    CQuietErrors quiet;
    CRefusedLoads refused;
    xmlParserCtxtPtr pContext = xmlNewParserCtxt();
    if (!pContext)
        throw std::bad_alloc();
    refused.m_pContext = pContext;
    CLayoutFilter layout;
    if (CReadWithoutLayoutFilter::Active())
        layout.Skip();
    else
        layout.Install(pContext);
    if (pOutline)
        pOutline->Install(pContext);
    const CEntityExpansionGuard guard(pContext);
    xmlDocPtr pDoc = read(pContext);
    const bool bTextTooLong = pOutline && pOutline->TextTooLong();
    // An error the parser records need not clear its well-formed flag: a
    // text node it cannot take ends the parse there, and the tree holds
    // only what came before. Any recorded error refuses the document.
    const bool bWellFormed = pDoc && pContext->wellFormed && pContext->nsWellFormed && refused.m_nCount == 0
                             && !bTextTooLong && !quiet.m_bHasError;
    CXmlParseError error;
    if (!bWellFormed) {
        if (bTextTooLong) {
            error.nErrorCode = XML_ERR_NO_MEMORY;
            error.nLine = xmlSAX2GetLineNumber(pContext);
            error.strReason = QStringLiteral("a text node is longer than %1 bytes").arg(TextNodeBound(pContext));
        } else if (refused.m_nCount != 0) {
            // Reported as the file it names being unreadable: it was never read.
            error.nErrorCode = XML_IO_LOAD_ERROR;
            error.nLine = refused.m_nFirstLine != 0 ? refused.m_nFirstLine : quiet.m_nLine;
            error.strReason = QStringLiteral("the document refers to the external entity \"") + refused.m_strFirstUrl
                              + QStringLiteral("\", which is never read");
        } else if (quiet.m_bHasError) {
            error.nErrorCode = quiet.m_nCode;
            error.nLine = quiet.m_nLine;
            error.nColumn = quiet.m_nColumn;
            error.strReason = quiet.m_strMessage;
        } else {
            error.nErrorCode = pContext->lastError.code;
            error.nLine = pContext->lastError.line;
            error.nColumn = pContext->lastError.int2;
            error.strReason = Utf8Text(pContext->lastError.message ? pContext->lastError.message : "");
        }
        if (error.nErrorCode == 0)
            error.nErrorCode = XML_ERR_INTERNAL_ERROR;
    }
    xmlFreeParserCtxt(pContext);
    if (!bWellFormed) {
        if (pDoc)
            xmlFreeDoc(pDoc);
        if (pError)
            *pError = error;
        return {};
    }
    auto pData = std::make_shared<CXmlDocData>(pDoc);
    if (layout.DropAfterwards())
        DropLayoutText(reinterpret_cast<xmlNodePtr>(pDoc));
    return CXmlAccess::MakeDocument(std::move(pData));
}

bool IsTooLarge(qint64 size, CXmlParseError* pError)
{
    if (size <= std::numeric_limits<int>::max())
        return false;
    if (pError)
        *pError = MakeParseError(XML_ERR_NO_MEMORY, QStringLiteral("the document is too large"));
    return true;
}

}  // namespace

namespace {

CXmlDocument ReadFile(const QString& path, CXmlParseError* pError, COutline* pOutline)
{
    QFile file(path);
    // A FIFO or a terminal would block the read: only regular files are documents.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (pError)
            *pError = MakeParseError(XML_IO_LOAD_ERROR, QStringLiteral("cannot open ") + path);
        return {};
    }
    // The parser reads the file itself, a piece at a time: no copy of the
    // whole text is held beside the tree it builds, and a file may be
    // larger than a buffer can be.
    const int fd = file.handle();
    return ParseDocument(
        [fd](xmlParserCtxtPtr pContext) { return xmlCtxtReadFd(pContext, fd, nullptr, nullptr, READ_OPTIONS); },
        pError, pOutline);
}

}  // namespace

CXmlDocument CXmlDocument::LoadFile(const QString& path, CXmlParseError* pError)
{
    return ReadFile(path, pError, nullptr);
}

CXmlDocument CXmlDocument::LoadFileOutline(const QString& path, int depth,
                                           const std::function<bool(const QString&)>& keepContent,
                                           CXmlParseError* pError)
{
    COutline outline(depth, keepContent);
    return ReadFile(path, pError, &outline);
}

CXmlDocument CXmlDocument::LoadXml(const QByteArray& text, CXmlParseError* pError)
{
    if (IsTooLarge(text.size(), pError))
        return {};
    return ParseDocument(
        [&text](xmlParserCtxtPtr pContext) {
            return xmlCtxtReadMemory(pContext, text.constData(), static_cast<int>(text.size()), nullptr, nullptr,
                                     READ_OPTIONS);
        },
        pError);
}

CXmlNode CXmlDocument::DocumentElement() const
{
    if (!m_pDoc)
        return {};
    return CXmlAccess::Make(m_pDoc, xmlDocGetRootElement(m_pDoc->m_pDoc));
}

CXmlNode CXmlDocument::AsNode() const
{
    if (!m_pDoc)
        return {};
    return CXmlNode(m_pDoc, reinterpret_cast<xmlNodePtr>(m_pDoc->m_pDoc));
}

CXmlNode CXmlDocument::CreateElement(const QString& name)
{
    if (!m_pDoc)
        Fail(XML_E_FAIL, "no document");
    if (name.isEmpty())
        Fail(XML_E_INVALIDARG, "an element needs a name");
    // The name is kept as written, prefix included; the root's declaration
    // binds the prefix when the file is read again.
    xmlNodePtr pNode = xmlNewDocNode(m_pDoc->m_pDoc, nullptr, X(ToUtf8(name)), nullptr);
    if (!pNode)
        throw std::bad_alloc();
    m_pDoc->m_detached.push_back(pNode);
    return CXmlNode(m_pDoc, pNode);
}

CXmlNode CXmlDocument::CreateTextNode(const QString& text)
{
    if (!m_pDoc)
        Fail(XML_E_FAIL, "no document");
    CheckXmlText(text, nullptr);
    xmlNodePtr pNode = xmlNewDocText(m_pDoc->m_pDoc, X(ToUtf8(text)));
    if (!pNode)
        throw std::bad_alloc();
    m_pDoc->m_detached.push_back(pNode);
    return CXmlNode(m_pDoc, pNode);
}

CXmlNode CXmlDocument::CreateProcessingInstruction(const QString& target, const QString& data)
{
    if (!m_pDoc)
        Fail(XML_E_FAIL, "no document");
    if (target.isEmpty())
        Fail(XML_E_INVALIDARG, "a processing instruction needs a target");
    CheckXmlText(data, nullptr);
    xmlNodePtr pNode = xmlNewDocPI(m_pDoc->m_pDoc, X(ToUtf8(target)), X(ToUtf8(data)));
    if (!pNode)
        throw std::bad_alloc();
    m_pDoc->m_detached.push_back(pNode);
    return CXmlNode(m_pDoc, pNode);
}

QString CXmlDocument::SelectionNamespaces() const
{
    return m_pDoc ? m_pDoc->m_strSelectionNamespaces : QString();
}

void CXmlDocument::SetSelectionNamespaces(const QString& declarations)
{
    if (!m_pDoc)
        Fail(XML_E_FAIL, "no document");
    static const QRegularExpression declaration(
        QStringLiteral(R"re(\s*xmlns:([A-Za-z_][\w.\-]*)\s*=\s*(?:'([^']*)'|"([^"]*)")\s*)re"));
    std::vector<std::pair<QByteArray, QByteArray>> namespaces;
    qsizetype position = 0;
    while (position < declarations.size()) {
        const auto match = declaration.match(declarations, position, QRegularExpression::NormalMatch,
                                             QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch() || match.capturedLength() == 0) {
            if (declarations.mid(position).trimmed().isEmpty())
                break;
            throw CXmlError(XML_E_INVALIDARG, QStringLiteral("bad namespace declarations: ") + declarations);
        }
        const QString uri = match.capturedStart(2) >= 0 ? match.captured(2) : match.captured(3);
        namespaces.emplace_back(ToUtf8(match.captured(1)), ToUtf8(uri));
        position = match.capturedEnd(0);
    }
    m_pDoc->m_namespaces = std::move(namespaces);
    m_pDoc->m_strSelectionNamespaces = declarations;
}

void CXmlDocument::RegisterNamespace(const QString& prefix, const QString& uri)
{
    if (!m_pDoc)
        Fail(XML_E_FAIL, "no document");
    const QChar quote = uri.contains(QLatin1Char('\'')) ? QLatin1Char('"') : QLatin1Char('\'');
    QString declarations = m_pDoc->m_strSelectionNamespaces;
    if (!declarations.isEmpty())
        declarations += QLatin1Char(' ');
    declarations += QStringLiteral("xmlns:") + prefix + QLatin1Char('=') + quote + uri + quote;
    SetSelectionNamespaces(declarations);
}

QByteArray CXmlDocument::ToXml() const
{
    if (!m_pDoc)
        return {};
    EnsureInitialised();
    CQuietErrors quiet;
    std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> pBuffer(xmlBufferCreate(), &xmlBufferFree);
    if (!pBuffer)
        throw std::bad_alloc();
    xmlSaveCtxtPtr pSave = xmlSaveToBuffer(pBuffer.get(), "UTF-8", XML_SAVE_NO_DECL);
    if (!pSave)
        throw std::bad_alloc();
    const long written = xmlSaveDoc(pSave, m_pDoc->m_pDoc);
    const int closed = xmlSaveClose(pSave);
    if (written < 0 || closed < 0)
        throw CXmlError(XML_E_FAIL, QStringLiteral("the document cannot be serialised: ") + quiet.m_strMessage);
    return QByteArray(reinterpret_cast<const char*>(xmlBufferContent(pBuffer.get())), xmlBufferLength(pBuffer.get()));
}

int CXmlDocument::Save(const QString& path) const
{
    if (!m_pDoc)
        Fail(XML_E_FAIL, "no document");
    const QByteArray bytes = ToXml();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw CXmlError(XML_E_ACCESSDENIED, QStringLiteral("cannot create ") + path + QStringLiteral(": ")
                                                + file.errorString());
    const bool bWritten = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return bWritten && file.error() == QFileDevice::NoError ? XML_S_OK : XML_S_FALSE;
}

// ---- streamed writing -------------------------------------------------------

CXmlStreamWriter::CXmlStreamWriter(Sink sink, qsizetype bufferSize)
    : m_sink(std::move(sink)), m_buffer(std::max<qsizetype>(bufferSize, 256), Qt::Uninitialized)
{
    m_pBuffer = m_buffer.data();
}

void CXmlStreamWriter::Reserve(qsizetype size)
{
    if (m_nFill + size > m_buffer.size()) {
        Flush();
        if (size > m_buffer.size()) {
            m_buffer.resize(size);
            m_pBuffer = m_buffer.data();
        }
    }
}

void CXmlStreamWriter::Flush()
{
    if (m_nFill > 0) {
        const qsizetype size = m_nFill;
        m_nFill = 0;
        m_sink(m_pBuffer, size);
    }
}

// The escaping of the DOM save: in text "<", ">", "&" and CR; in attribute
// values also the quote, LF and TAB. Characters beyond ASCII go out as
// UTF-8. A character XML cannot hold is refused, not written.
void CXmlStreamWriter::PutEscaped(const QString& text, const char* pAttribute)
{
    const bool bAttribute = pAttribute != nullptr;
    if (text.size() > XmlTextLengthBound())
        RefuseLength(pAttribute, text.size());
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const pEnd = p + text.size();
    // "&quot;" is the longest expansion of one UTF-16 unit; a pair makes 4 bytes.
    constexpr qsizetype MAX_PER_UNIT = 6;
    while (p < pEnd) {
        const qsizetype chunk = std::min<qsizetype>(pEnd - p, 4096);
        Reserve(chunk * MAX_PER_UNIT);
        char* pOut = m_pBuffer + m_nFill;
        const char16_t* const pChunkEnd = p + chunk;
        while (p < pChunkEnd) {
            const char16_t c = *p++;
            if (c < 0x80) {
                switch (c) {
                case '<': std::memcpy(pOut, "&lt;", 4); pOut += 4; continue;
                case '>': std::memcpy(pOut, "&gt;", 4); pOut += 4; continue;
                case '&': std::memcpy(pOut, "&amp;", 5); pOut += 5; continue;
                case '\r': std::memcpy(pOut, "&#13;", 5); pOut += 5; continue;
                case '"':
                    if (bAttribute) {
                        std::memcpy(pOut, "&quot;", 6);
                        pOut += 6;
                        continue;
                    }
                    break;
                case '\n':
                    if (bAttribute) {
                        std::memcpy(pOut, "&#10;", 5);
                        pOut += 5;
                        continue;
                    }
                    break;
                case '\t':
                    if (bAttribute) {
                        std::memcpy(pOut, "&#9;", 4);
                        pOut += 4;
                        continue;
                    }
                    break;
                default:
                    if (c < 0x20) {
                        m_nFill = pOut - m_pBuffer;
                        RefuseChar(pAttribute, c);
                    }
                    break;
                }
                *pOut++ = char(c);
            } else if (c < 0x800) {
                *pOut++ = char(0xC0 | (c >> 6));
                *pOut++ = char(0x80 | (c & 0x3F));
            } else if (c < 0xD800 || (c > 0xDFFF && c < 0xFFFE)) {
                *pOut++ = char(0xE0 | (c >> 12));
                *pOut++ = char(0x80 | ((c >> 6) & 0x3F));
                *pOut++ = char(0x80 | (c & 0x3F));
            } else if (c < 0xDC00 && p < pEnd && *p >= 0xDC00 && *p <= 0xDFFF) {
                // A pair may straddle the chunk's end: the reserve allows for it.
                const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(*p++) - 0xDC00);
                *pOut++ = char(0xF0 | (u >> 18));
                *pOut++ = char(0x80 | ((u >> 12) & 0x3F));
                *pOut++ = char(0x80 | ((u >> 6) & 0x3F));
                *pOut++ = char(0x80 | (u & 0x3F));
            } else {
                // A lone surrogate, U+FFFE or U+FFFF.
                m_nFill = pOut - m_pBuffer;
                RefuseChar(pAttribute, c);
            }
        }
        m_nFill = pOut - m_pBuffer;
    }
}

void CXmlStreamWriter::RefuseLength(const char* pAttribute, qsizetype length) const
{
    RefuseLongText(OpenPath(pAttribute), length);
}

void CXmlStreamWriter::RefuseChar(const char* pAttribute, char32_t character) const
{
    throw CXmlCharError(OpenPath(pAttribute), character);
}

QString CXmlStreamWriter::OpenPath(const char* pAttribute) const
{
    QStringList names;
    for (const ST_OPEN_ELEMENT& element : m_openElements) {
        QString name = Utf8Text(element.pName, element.nSize);
        if (!element.strLabel.isEmpty())
            name += QStringLiteral("[@label='") + MessageSafe(element.strLabel) + QStringLiteral("']");
        names.append(name);
    }
    if (pAttribute)
        names.append(QLatin1Char('@') + Utf8Text(pAttribute));
    return names.join(QLatin1Char('/'));
}

void CXmlStreamWriter::ProcessingInstruction(const char* pTarget, const char* pData)
{
    if (!m_openElements.empty())
        Fail(XML_E_FAIL, "processing instructions are written at the top level");
    Put("<?");
    Put(pTarget);
    if (pData && *pData) {
        Put(" ");
        Put(pData);
    }
    Put("?>\n");
}

void CXmlStreamWriter::StartElement(const char* pName, qsizetype nameSize)
{
    CloseStartTag();
    Put("<", 1);
    Put(pName, nameSize);
    m_openElements.push_back({pName, nameSize, QString()});
    m_bStartTagOpen = true;
}

void CXmlStreamWriter::Attribute(const char* pName, const QString& value)
{
    if (!m_bStartTagOpen)
        Fail(XML_E_FAIL, "attributes belong to a start tag");
    Put(" ");
    Put(pName);
    Put("=\"");
    PutEscaped(value, pName);
    Put("\"");
    if (std::strcmp(pName, "label") == 0)
        m_openElements.back().strLabel = value;
}

void CXmlStreamWriter::Text(const QString& text)
{
    if (m_openElements.empty())
        Fail(XML_E_FAIL, "a document holds no text");
    if (text.isEmpty())
        return;
    CloseStartTag();
    PutEscaped(text, nullptr);
}

void CXmlStreamWriter::EndElement()
{
    if (m_openElements.empty())
        Fail(XML_E_FAIL, "no element is open");
    if (m_bStartTagOpen) {
        Put("/>", 2);
        m_bStartTagOpen = false;
    } else {
        const ST_OPEN_ELEMENT& element = m_openElements.back();
        Put("</", 2);
        Put(element.pName, element.nSize);
        Put(">", 1);
    }
    m_openElements.pop_back();
    if (m_openElements.empty())
        Put("\n", 1);
}

void CXmlStreamWriter::Finish()
{
    while (!m_openElements.empty())
        EndElement();
    Flush();
}

XmlInternal::CReadWithoutLayoutFilter::CReadWithoutLayoutFilter() : m_bOuter(t_bWithoutLayoutFilter)
{
    t_bWithoutLayoutFilter = true;
}

XmlInternal::CReadWithoutLayoutFilter::~CReadWithoutLayoutFilter()
{
    t_bWithoutLayoutFilter = m_bOuter;
}

bool XmlInternal::CReadWithoutLayoutFilter::Active()
{
    return t_bWithoutLayoutFilter;
}

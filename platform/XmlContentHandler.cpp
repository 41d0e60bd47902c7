#include "platform/XmlContentHandler.h"

#include "platform/XmlPrivate.h"

#include <array>
#include <cstring>
#include <memory>
#include <utility>

using namespace XmlInternal;

CXmlContentHandler::~CXmlContentHandler() = default;

namespace {

bool SameBytes(const QByteArray& kept, const xmlChar* pText)
{
    return pText ? !kept.isNull() && std::strcmp(kept.constData(), reinterpret_cast<const char*>(pText)) == 0
                 : kept.isNull();
}

QByteArray KeepBytes(const xmlChar* pText)
{
    return pText ? QByteArray(reinterpret_cast<const char*>(pText)) : QByteArray();
}

// The three names of an element or attribute kind (namespace, local and
// qualified name) as CXmlNode gives them, made once per walk: the members
// of a part repeat the same few names thousands of times. A slot is found by
// the node's name and namespace pointers and trusted only while the bytes
// behind them are still the ones it was made from.
class CWalkNames
{
public:
    struct ST_NAMES {
        const xmlChar* pName = nullptr;
        const xmlNs* pNs = nullptr;
        QByteArray name;
        QByteArray prefix;
        QByteArray href;
        QString strUri;
        QString strLocalName;
        QString strQualifiedName;
    };

    const ST_NAMES& Get(const xmlChar* pName, const xmlNs* pNs)
    {
        const size_t hash = (reinterpret_cast<quintptr>(pName) >> 3) ^ (reinterpret_cast<quintptr>(pNs) >> 7);
        const xmlChar* pPrefix = pNs ? pNs->prefix : nullptr;
        const xmlChar* pHref = pNs ? pNs->href : nullptr;
        // A few neighbouring slots per name, so that two names of one
        // element rarely push each other out.
        ST_NAMES* pFree = nullptr;
        for (size_t probe = 0; probe < PROBES; ++probe) {
            ST_NAMES& slot = m_slots[(hash + probe) % SLOTS];
            if (!slot.pName) {
                pFree = pFree ? pFree : &slot;
                continue;
            }
            if (slot.pName == pName && slot.pNs == pNs && pName && SameBytes(slot.name, pName)
                && SameBytes(slot.prefix, pPrefix) && SameBytes(slot.href, pHref))
                return slot;
        }
        ST_NAMES& slot = pFree ? *pFree : m_slots[hash % SLOTS];
        slot.pName = pName;
        slot.pNs = pNs;
        slot.name = KeepBytes(pName);
        slot.prefix = KeepBytes(pPrefix);
        slot.href = KeepBytes(pHref);
        slot.strUri = pHref ? NameText(pHref, nullptr) : QString();
        slot.strLocalName = NameText(pName, nullptr);
        slot.strQualifiedName = NameText(pName, pPrefix);
        return slot;
    }

private:
    static constexpr size_t SLOTS = 127;
    static constexpr size_t PROBES = 4;
    std::array<ST_NAMES, SLOTS> m_slots;
};

// One walk: the handler, the name slots and the attribute list reused
// element after element. With bRelease set, every child of the walked node
// is freed once its events are reported.
class CWalk
{
public:
    explicit CWalk(CXmlContentHandler& handler) : m_handler(handler) {}

    void Node(xmlNodePtr pNode)
    {
        switch (pNode->type) {
        case XML_ELEMENT_NODE: Element(pNode); break;
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_ENTITY_REF_NODE: m_handler.characters(NodeContent(pNode)); break;
        case XML_PI_NODE: m_handler.processingInstruction(FromXml(pNode->name), NodeContent(pNode)); break;
        case XML_COMMENT_NODE: m_handler.comment(NodeContent(pNode)); break;
        case XML_DOCUMENT_NODE: Children(pNode, false); break;
        default: break;  // declarations
        }
    }

    // The children in order; with bRelease each is unlinked and freed
    // after its walk.
    void Children(xmlNodePtr pParent, bool bRelease)
    {
        for (xmlNodePtr pChild = pParent->children; pChild;) {
            xmlNodePtr pNext = pChild->next;
            Node(pChild);
            if (bRelease) {
                xmlUnlinkNode(pChild);
                xmlFreeNode(pChild);
            }
            pChild = pNext;
        }
    }

    void Element(xmlNodePtr pNode, bool bReleaseChildren = false)
    {
        QList<QString> prefixes;
        for (xmlNsPtr pNs = pNode->nsDef; pNs; pNs = pNs->next) {
            prefixes.append(FromXml(pNs->prefix));
            m_handler.startPrefixMapping(prefixes.last(), FromXml(pNs->href));
        }
        const CWalkNames::ST_NAMES& names = m_names.Get(pNode->name, pNode->ns);
        const QString uri = names.strUri;
        const QString localName = names.strLocalName;
        const QString qName = names.strQualifiedName;

        m_attributes.clear();
        for (xmlAttrPtr pAttr = pNode->properties; pAttr; pAttr = pAttr->next) {
            const CWalkNames::ST_NAMES& attributeNames = m_names.Get(pAttr->name, pAttr->ns);
            m_attributes.append({attributeNames.strQualifiedName, attributeNames.strLocalName, attributeNames.strUri,
                                 NodeContent(reinterpret_cast<xmlNodePtr>(pAttr))});
        }
        m_handler.startElement(uri, localName, qName, m_attributes);
        Children(pNode, bReleaseChildren);
        m_handler.endElement(uri, localName, qName);
        for (const QString& prefix : std::as_const(prefixes))
            m_handler.endPrefixMapping(prefix);
    }

private:
    CXmlContentHandler& m_handler;
    CWalkNames m_names;
    QList<CXmlAttribute> m_attributes;
};

void Walk(const CXmlNode& node, CXmlContentHandler& handler, bool bRelease)
{
    handler.startDocument();
    if (node) {
        const std::shared_ptr<CXmlDocData>& pDoc = CXmlAccess::Data(node);
        xmlNodePtr pNode = CXmlAccess::Node(node);
        auto pWalk = std::make_unique<CWalk>(handler);
        // Nodes made or removed through the wrapper are freed with the
        // document: a tree changed since it was read keeps everything.
        if (bRelease && pNode->type == XML_ELEMENT_NODE && pDoc->m_detached.empty())
            pWalk->Element(pNode, true);
        else
            pWalk->Node(pNode);
    }
    handler.endDocument();
}

}  // namespace

void XmlParseNode(const CXmlNode& node, CXmlContentHandler& handler)
{
    Walk(node, handler, false);
}

void XmlParseNodeAndRelease(const CXmlNode& node, CXmlContentHandler& handler)
{
    Walk(node, handler, true);
}

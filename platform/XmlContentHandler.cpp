#include "platform/XmlContentHandler.h"

#include "platform/XmlPrivate.h"

using namespace XmlInternal;

CXmlContentHandler::~CXmlContentHandler() = default;

namespace {

void WalkNode(const CXmlNode& node, CXmlContentHandler& handler)
{
    xmlNodePtr pNode = CXmlAccess::Node(node);
    switch (pNode->type) {
    case XML_ELEMENT_NODE: {
        QList<QString> prefixes;
        for (xmlNsPtr pNs = pNode->nsDef; pNs; pNs = pNs->next) {
            prefixes.append(FromXml(pNs->prefix));
            handler.startPrefixMapping(prefixes.last(), FromXml(pNs->href));
        }
        const QString uri = node.NamespaceUri();
        const QString localName = node.LocalName();
        const QString qName = node.Name();
        handler.startElement(uri, localName, qName, node.Attributes());
        for (CXmlNode child = node.FirstChild(); child; child = child.NextSibling())
            WalkNode(child, handler);
        handler.endElement(uri, localName, qName);
        for (const QString& prefix : prefixes)
            handler.endPrefixMapping(prefix);
        break;
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE: handler.characters(node.Text()); break;
    case XML_PI_NODE: handler.processingInstruction(FromXml(pNode->name), node.Text()); break;
    case XML_DOCUMENT_NODE:
        for (CXmlNode child = node.FirstChild(); child; child = child.NextSibling())
            WalkNode(child, handler);
        break;
    default: break;  // comments, declarations
    }
}

}  // namespace

void XmlParseNode(const CXmlNode& node, CXmlContentHandler& handler)
{
    handler.startDocument();
    if (node)
        WalkNode(node, handler);
    handler.endDocument();
}

#pragma once
// A SAX-style content handler, standing in for MSXML's ISAXContentHandler,
// and the reader that feeds it the events of a DOM subtree in document
// order (the part loader's kept node is already parsed, so walking it is
// parsing it).

#include "platform/XmlDocument.h"

#include <QList>
#include <QString>

class CXmlContentHandler
{
public:
    virtual ~CXmlContentHandler();

    virtual void startDocument() {}
    virtual void endDocument() {}
    virtual void startPrefixMapping(const QString& /*prefix*/, const QString& /*uri*/) {}
    virtual void endPrefixMapping(const QString& /*prefix*/) {}
    // Namespace declarations are not among the attributes.
    virtual void startElement(const QString& /*namespaceUri*/, const QString& /*localName*/, const QString& /*qName*/,
                              const QList<CXmlAttribute>& /*attributes*/)
    {
    }
    virtual void endElement(const QString& /*namespaceUri*/, const QString& /*localName*/, const QString& /*qName*/) {}
    virtual void characters(const QString& /*text*/) {}
    virtual void ignorableWhitespace(const QString& /*text*/) {}
    virtual void processingInstruction(const QString& /*target*/, const QString& /*data*/) {}
    virtual void comment(const QString& /*text*/) {}
};

// Reports the node and everything below it as one document: start of
// document, the elements with their text, comments and processing
// instructions, end of document. An exception of the handler ends the walk and passes on.
void XmlParseNode(const CXmlNode& node, CXmlContentHandler& handler);

// As XmlParseNode, for a node whose content is read once and never again (a
// part's kept node once its elements are built): each child of the node is
// freed as soon as its events are reported, so the tree shrinks while the
// handler's own structures grow. The node itself stays, without children;
// handles to nodes below it must not be used afterwards. A document changed
// through the wrapper since it was read is walked without freeing anything.
void XmlParseNodeAndRelease(const CXmlNode& node, CXmlContentHandler& handler);

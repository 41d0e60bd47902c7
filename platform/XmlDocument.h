#pragma once
// The XML wrapper: DOM documents and nodes over libxml2, with the calls,
// status values and node names of an MSXML 6 style DOM. Nothing outside
// platform/ sees libxml2.
//
// Documents and nodes are handles. A node shares the ownership of its
// document, so a node kept anywhere (a part's kept node) keeps the whole
// document alive after every document handle is gone. Nodes are never freed
// before their document: a node removed from the tree stays valid until the
// document goes.
//
// Reading drops the blank text between elements, so children can be walked
// by position; text that is an element's only content (a value's spaces and
// line feeds) stays as it is. Comments and processing instructions stay.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

struct _xmlNode;
struct CXmlDocData;
class CXmlDocument;
class CXmlSchema;

// HRESULT-like status values of the DOM calls.
enum : int {
    XML_S_OK = 0,
    XML_S_FALSE = 1,                          // the save wrote nothing complete
    XML_E_FAIL = static_cast<int>(0x80004005),
    XML_E_ACCESSDENIED = static_cast<int>(0x80070005),  // the file cannot be created
    XML_E_INVALIDARG = static_cast<int>(0x80070057),
    XML_E_XPATH = static_cast<int>(0xC00CE500),  // the selection cannot be evaluated
    XML_E_BADCHAR = static_cast<int>(0xC00CE508),  // a text holds a character XML cannot hold
};

// A DOM call that failed, with its status value: a bad XPath
// expression, an impossible append, a file the save cannot create.
class __attribute__((visibility("default"))) CXmlError : public std::runtime_error
{
public:
    // systemError: the errno value underneath, when the system gave one.
    CXmlError(int status, const QString& message, int systemError = 0);
    ~CXmlError() override;
    int Status() const { return m_nStatus; }
    int SystemError() const { return m_nSystemError; }

private:
    int m_nStatus;
    int m_nSystemError;
};

// A text or attribute value that holds a character XML cannot hold
// (platform/XmlText.h). Nothing of it is written: a save refuses the whole
// document rather than write a file that can no longer be read.
class __attribute__((visibility("default"))) CXmlCharError : public CXmlError
{
public:
    // element: where the text belongs, as a path of element names with
    // their labels ("p:device[@label='D']/p:item", "p:part/@label").
    CXmlCharError(const QString& element, char32_t character);
    ~CXmlCharError() override;
    const QString& Element() const { return m_strElement; }
    char32_t Character() const { return m_character; }

private:
    QString m_strElement;
    char32_t m_character;
};

// Why a document did not load; a code of 0 means it loaded.
struct CXmlParseError {
    int nErrorCode = 0;
    int nLine = 0;
    int nColumn = 0;
    QString strReason;
};

enum class EXmlNodeType {
    Null,
    Element,
    Attribute,
    Text,
    Comment,
    ProcessingInstruction,
    Document,
    Other,
};

// One attribute of an element, in document order.
struct CXmlAttribute {
    QString strName;          // as written: "xsi:schemaLocation"
    QString strLocalName;     // "schemaLocation"
    QString strNamespaceUri;  // empty when unqualified
    QString strValue;
};

class CXmlNode
{
public:
    CXmlNode() = default;

    bool IsNull() const { return m_pNode == nullptr; }
    explicit operator bool() const { return m_pNode != nullptr; }
    bool operator==(const CXmlNode& other) const { return m_pNode == other.m_pNode; }

    EXmlNodeType Type() const;
    // The node name as MSXML gives it: "p:file", "#text", "#comment", a PI's target.
    QString Name() const;
    QString LocalName() const;
    QString NamespaceUri() const;
    // All text below the node, concatenated; a PI's data; an attribute's value.
    QString Text() const;
    // Replaces the node's children with one text node. Text, attribute
    // values and the data of processing instructions that hold a character
    // XML cannot hold throw CXmlCharError here, before the document holds
    // them: nothing can write them later. One longer than
    // MAX_XML_TEXT_LENGTH (platform/XmlText.h) throws CXmlError.
    void SetText(const QString& text);

    // Attributes by the name as written (prefix included).
    bool HasAttribute(const QString& name) const;
    QString Attribute(const QString& name) const;  // empty when missing
    QList<CXmlAttribute> Attributes() const;
    // Adds the attribute after the existing ones, or replaces the value of
    // an attribute of that name in place. A prefixed name is written as it
    // stands (namespace declarations included), in the order of the calls.
    void SetAttribute(const QString& name, const QString& value);

    CXmlNode Parent() const;
    CXmlNode FirstChild() const;
    CXmlNode NextSibling() const;
    QList<CXmlNode> ChildNodes() const;
    int ChildCount() const;
    CXmlNode Child(int index) const;  // null outside 0..ChildCount()-1

    // Links the node (a node of the same document) as the last child, or
    // before ref; a node already in the tree moves. Throws CXmlError when the
    // tree would not be a tree afterwards.
    CXmlNode AppendChild(const CXmlNode& child);
    CXmlNode InsertBefore(const CXmlNode& child, const CXmlNode& ref);
    // Unlinks a child; it stays usable and can be linked again.
    CXmlNode RemoveChild(const CXmlNode& child);

    // XPath 1.0 with this node as the context node and the document's
    // selection namespaces. A bad expression or a result that is not a node
    // set throws CXmlError.
    CXmlNode SelectSingleNode(const QString& xpath) const;
    QList<CXmlNode> SelectNodes(const QString& xpath) const;

    CXmlDocument OwnerDocument() const;

private:
    friend class CXmlDocument;
    friend struct CXmlAccess;
    CXmlNode(std::shared_ptr<CXmlDocData> pDoc, _xmlNode* pNode);

    std::shared_ptr<CXmlDocData> m_pDoc;
    _xmlNode* m_pNode = nullptr;
};

// Writes a document as it is made, without holding it: start tags, text and
// end tags go into a buffer that is handed to the sink whenever it fills. The
// bytes are those CXmlDocument::ToXml gives for the same tree: no
// indentation, "<a/>" for an element without children, a line feed after
// every top-level node, text and attribute values escaped as the save
// escapes them. A text or value holding a character XML cannot hold (NUL
// and lone surrogates included) throws CXmlCharError, naming the open
// elements; the bytes handed on so far are then no document. A text or
// value longer than MAX_XML_TEXT_LENGTH (platform/XmlText.h) throws
// CXmlError the same way.
class CXmlStreamWriter
{
public:
    // Takes the bytes written so far; called with at least one byte.
    using Sink = std::function<void(const char* pData, qsizetype size)>;

    explicit CXmlStreamWriter(Sink sink, qsizetype bufferSize = 1 << 16);
    CXmlStreamWriter(const CXmlStreamWriter&) = delete;
    CXmlStreamWriter& operator=(const CXmlStreamWriter&) = delete;

    // A processing instruction at the top level; "xml" makes the declaration.
    void ProcessingInstruction(const char* pTarget, const char* pData);
    // Names are written as given (prefix included) and must stay valid
    // until the element is ended.
    void StartElement(const char* pName) { StartElement(pName, qsizetype(std::strlen(pName))); }
    void StartElement(const char* pName, qsizetype nameSize);
    // Only between StartElement and the first child or text.
    void Attribute(const char* pName, const QString& value);
    // An empty text adds nothing, so the element may still close as "<a/>".
    void Text(const QString& text);
    void EndElement();
    // Ends every open element and hands the rest of the buffer to the sink.
    void Finish();

private:
    struct ST_OPEN_ELEMENT {
        const char* pName;
        qsizetype nSize;
        QString strLabel;  // its "label" attribute, to name it in a refusal
    };

    void CloseStartTag()
    {
        if (m_bStartTagOpen) {
            Put(">", 1);
            m_bStartTagOpen = false;
        }
    }
    void Put(const char* pText) { Put(pText, qsizetype(std::strlen(pText))); }
    void Put(const char* pText, qsizetype size)
    {
        if (m_nFill + size > m_buffer.size())
            Reserve(size);
        std::memcpy(m_pBuffer + m_nFill, pText, size_t(size));
        m_nFill += size;
    }
    void PutEscaped(const QString& text, const char* pAttribute);
    [[noreturn]] void RefuseChar(const char* pAttribute, char32_t character) const;
    [[noreturn]] void RefuseLength(const char* pAttribute, qsizetype length) const;
    // The open elements, each with its label, and the attribute when given.
    QString OpenPath(const char* pAttribute) const;
    void Reserve(qsizetype size);
    void Flush();

    Sink m_sink;
    QByteArray m_buffer;
    char* m_pBuffer = nullptr;  // m_buffer's bytes, which only this writer holds
    qsizetype m_nFill = 0;
    std::vector<ST_OPEN_ELEMENT> m_openElements;
    bool m_bStartTagOpen = false;
};

class CXmlDocument
{
public:
    // A null handle; Create() makes an empty document.
    CXmlDocument() = default;
    static CXmlDocument Create();
    // Parses a file or a UTF-8 buffer; a null document on failure, with the
    // reason in pError. Never throws for a bad document. Any error the
    // parser records fails the whole document: never a part of it. Texts
    // are taken up to MAX_XML_TEXT_LENGTH characters, and more as long as
    // their UTF-8 fits the parser's bound (see READ_OPTIONS); a buffer is
    // at most 2 GiB, a file may be larger.
    static CXmlDocument LoadFile(const QString& path, CXmlParseError* pError = nullptr);
    static CXmlDocument LoadXml(const QByteArray& text, CXmlParseError* pError = nullptr);
    // As LoadFile for a caller that needs only a few subtrees of a large
    // file: the parser still reads and checks every byte (a file LoadFile
    // refuses is refused here too, though the reason may be worded
    // differently), but of the elements at `depth` (the root is at 1) only
    // those whose name ("prefix:name", as CXmlNode::Name) keepContent
    // accepts get their content built; the others stay in the tree, empty.
    // Everything above that depth is built as LoadFile builds it. A document
    // with a document type declaration is built whole: its entities may
    // carry content anywhere.
    static CXmlDocument LoadFileOutline(const QString& path, int depth,
                                        const std::function<bool(const QString&)>& keepContent,
                                        CXmlParseError* pError = nullptr);

    bool IsNull() const { return !m_pDoc; }
    explicit operator bool() const { return static_cast<bool>(m_pDoc); }

    CXmlNode DocumentElement() const;
    // The document node itself (parent of the root and of top-level PIs).
    CXmlNode AsNode() const;
    QList<CXmlNode> ChildNodes() const { return AsNode().ChildNodes(); }

    // New unlinked nodes of this document.
    CXmlNode CreateElement(const QString& name);
    CXmlNode CreateTextNode(const QString& text);
    CXmlNode CreateProcessingInstruction(const QString& target, const QString& data);
    CXmlNode AppendChild(const CXmlNode& child) { return AsNode().AppendChild(child); }
    CXmlNode InsertBefore(const CXmlNode& child, const CXmlNode& ref) { return AsNode().InsertBefore(child, ref); }

    // The selection namespaces in MSXML's form: "xmlns:p='uri' xmlns:q='uri2'".
    QString SelectionNamespaces() const;
    void SetSelectionNamespaces(const QString& declarations);  // CXmlError when malformed
    void RegisterNamespace(const QString& prefix, const QString& uri);

    // Serialises without indentation and without a declaration of its own:
    // a processing instruction "xml" made by the caller is the declaration.
    QByteArray ToXml() const;
    // Saves to the path: XML_S_OK, or XML_S_FALSE when the file could not be
    // written completely. A file that cannot be created throws CXmlError.
    int Save(const QString& path) const;

    // XSD validation of the whole document: 0 when valid, else a libxml2
    // error code; the first message goes to pMessage.
    int Validate(const CXmlSchema& schema, QString* pMessage = nullptr) const;

private:
    friend class CXmlNode;
    friend struct CXmlAccess;
    explicit CXmlDocument(std::shared_ptr<CXmlDocData> pDoc) : m_pDoc(std::move(pDoc)) {}

    std::shared_ptr<CXmlDocData> m_pDoc;
};

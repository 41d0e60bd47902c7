#pragma once
// Building blocks of the profile XML writers: the project-file writer of the
// program, the profile-file writer of the format plug-in and the template
// writer all make the same document shape from here. The writers decide what
// goes into the file; this class knows how each piece is spelled.

#include "model/ProfileValueList.h"
#include "platform/AtomicFile.h"
#include "platform/XmlDocument.h"

#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>

class CMSF_Profile_ItemInfo;

inline constexpr const char* PROFILE_XSI_NAMESPACE = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* PROFILE_ATTR_SCHEMA_LOCATION = "xsi:schemaLocation";
inline constexpr const char* PROFILE_ATTR_XMLNS_P = "xmlns:p";
inline constexpr const char* PROFILE_ATTR_XMLNS_XSI = "xmlns:xsi";

// One value element of an item: which of the four value elements it is
// (DATAKIND_ITEM, _ENUMREF, _STRUCTREF or _CONDITIONREF, whose names the
// writers hold once) and its text.
struct ST_PROFILE_XML_VALUE {
    quint32 dwElement = ProfileInnerConst::DATAKIND_ITEM;
    QString strText;
};

// How GetProfileXmlValues names the value elements.
enum : quint32 {
    // Value kind 20 gives "conditionRefItem"; otherwise only 1 and 6 count.
    XMLVALUE_CONDITION_REF = 0x1,
    // Each value of a multi-valued item is named by its own value kind;
    // otherwise all take the item's name ("item" for a list).
    XMLVALUE_NAME_EACH = 0x2,
};

// The value elements an item is written with: one per value for a list
// holding more than one value, else one holding the item's value text; one
// empty "item" for an item without any value.
QList<ST_PROFILE_XML_VALUE> GetProfileXmlValues(CMSF_Profile_ItemInfo& item, quint32 dwFlags);
// The same into a list the caller keeps, so its storage is reused item after item.
void GetProfileXmlValues(CMSF_Profile_ItemInfo& item, quint32 dwFlags, QList<ST_PROFILE_XML_VALUE>& values);

// The stored number of a numbered item; 0 for a plain one.
quint32 GetProfileItemIndex(const CMSF_Profile_ItemInfo& item);
// Words for where the item stands: section, part, member (or condition
// row) and column, as far as it is attached; the export's lines name the
// values a profile file leaves out with them.
QString DescribeItemPlace(const CMSF_Profile_ItemInfo& item);

class CProfileXmlWriter
{
public:
    // Throws CMSF_Profile_InvalidXMLDocumentInstanceException when no
    // document can be made.
    CProfileXmlWriter();

    // The root "p:profile" with the attributes in the order given, and the
    // XML declaration before it.
    CXmlNode CreateRoot(std::initializer_list<std::pair<QString, QString>> attributes);

    // An element "p:<name>" appended to parent, with a "label" attribute
    // unless pLabel is null.
    CXmlNode AppendElement(CXmlNode& parent, const QString& name, const QString* pLabel = nullptr);
    CXmlNode AppendSection(CXmlNode& root, quint32 dwSectionType, const QString& label);
    CXmlNode AppendPart(CXmlNode& section, quint32 dwPartType, const QString& label);
    // "<part>Member" with its label; the rows of a CONDITION part have their own.
    CXmlNode AppendMember(CXmlNode& part, quint32 dwPartType, const QString& label);
    // "p:<name>" holding one "p:item" with the text (comments, label2,
    // template items).
    void AppendTextItem(CXmlNode& parent, const QString& name, const QString& text);
    // Trims the comment in place and writes it when something is left.
    void AppendComment(CXmlNode& parent, QString& comment);

    // Writes the document beside the target and renames it over the target
    // only once it is complete, so a failed save leaves the old file as it
    // was. XML_S_OK, or XML_S_FALSE when the file could not be written
    // completely; CXmlError when no file can be created in the folder.
    int Save(const QString& path) const;

    const CXmlDocument& Document() const { return m_document; }

private:
    CXmlDocument m_document;
};

// The file a save writes: a new file beside the target that replaces the
// target in one step once it is complete, so a failed save leaves the old
// file as it was (see CAtomicFile for links, mode, owner and temporaries).
// What goes wrong before Commit is kept for it, so the caller's own
// failures while producing the contents come first, as they did when the
// whole file was written at the end.
class CProfileFileReplacement
{
public:
    explicit CProfileFileReplacement(const QString& path);
    ~CProfileFileReplacement();
    CProfileFileReplacement(const CProfileFileReplacement&) = delete;
    CProfileFileReplacement& operator=(const CProfileFileReplacement&) = delete;

    void Write(const char* pData, qsizetype size);
    // XML_S_OK, or XML_S_FALSE when the file could not be written
    // completely; CXmlError when no file can be created in the folder.
    int Commit();
    // The system's error number of what failed (0: nothing did).
    int SystemError() const;

private:
    CAtomicFile m_file;
    bool m_bCommitted = false;
};

// The project-file and profile-file writers' document, written to the file
// as it is made instead of being built whole first. The bytes are those
// CProfileXmlWriter gives for the same calls (Start... for Append..., End
// where the element is complete).
class CProfileXmlStreamWriter
{
public:
    // The replacement file is made at once; see CProfileFileReplacement.
    explicit CProfileXmlStreamWriter(const QString& path);

    // The XML declaration and the root's start, as CreateProfileRoot.
    void StartProfileRoot(const QString& namespaceUri, const QString& schemaLocation);
    void StartSection(quint32 dwSectionType, const QString& label);
    void StartPart(quint32 dwPartType, const QString& label);
    void StartMember(quint32 dwPartType, const QString& label);
    void StartConditionRow(bool bVariableRow);
    // An attribute of the element just started, before anything inside it.
    void Attribute(const char* pName, const QString& value);
    // Ends the innermost open element.
    void End();

    // "p:<item type's name>" holding one "p:item" with the text.
    void TextItem(quint32 dwItemType, const QString& text);
    // Trims the comment in place and writes it when something is left.
    void Comment(QString& comment);
    // As CProfileXmlWriter::AppendItem: nothing for a type without a name.
    void Item(quint32 dwItemType, const quint32* pIndex, const QList<ST_PROFILE_XML_VALUE>& values);

    // Ends the document and replaces the target: as CProfileFileReplacement::Commit.
    int Commit();
    int SystemError() const { return m_file.SystemError(); }

private:
    // The name must stay valid until the element is ended.
    void Start(const QByteArray& name) { m_writer.StartElement(name.constData(), name.size()); }

    CProfileFileReplacement m_file;
    CXmlStreamWriter m_writer;
};

// Element names of the format, without prefix.
QString GetProfileItemElementName(quint32 dwItemType);  // empty for type 0 and unknown types
QString GetProfileMemberElementName(quint32 dwPartType);

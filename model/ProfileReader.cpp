// The profile reader: a profile from a profile, project or template file.
// Sections and parts are built at once; each part keeps its node, and its
// elements are built from it when first asked for (XMLContentDeal.cpp).

#include "model/ProfileReader.h"

#include "model/InfoMember.h"
#include "model/KeptContent.h"
#include "model/ProfileException.h"
#include "model/NodeParents.h"
#include "model/ProfileModel.h"
#include "model/ProfileNamespace.h"
#include "model/XMLContentDeal.h"
#include "platform/StrToUL.h"
#include "platform/XmlDocument.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

using namespace ProfileInnerConst;

const char* const MSF_PROFILE_SECTION_ELEM_NAMES[5] = {"", "file", "device", "commIf", "block"};

const char* const MSF_PROFILE_PART_ELEM_NAMES[21] = {
    "",
    "fileInfo",
    "deviceInfo",
    "blockInfo",
    "blockInput",
    "blockOutput",
    "blockParameter",
    "blockCommand",
    "commIfInfo",
    "commIfInput",
    "commIfOutput",
    "commIfParameter",
    "commIfCommand",
    "method",
    "message",
    "struct",
    "enum",
    "select",
    "commandArgument",
    "condition",
    "device_Info_Replace",
};

const char* const MSF_PROFILE_ITEM_ELEM_NAMES[57] = {
    "",
    "label", "label2", "category", "name", "datatype", "data", "default", "range", "minInc", "engUnit",
    "access", "edit", "assign", "uiAttribute", "writeOrder", "argument", "offset", "code", "ref", "eleNum",
    "target", "methodType", "writeRegister", "writeData", "writeDatatype", "readRegister", "readData",
    "readDatatype", "interlock", "reqFlag", "endCondition", "errCondition", "errRegister", "interReq",
    "interAns", "relatedMethod", "messageType", "messageCode", "requestArea", "requestData",
    "requestDatatype", "responseArea", "responseData", "responseDatatype", "relatedMessage",
    "errCodeRange", "requestType", "responseType", "errType", "type", "relatedEle", "conditionXVariable",
    "conditionX", "resultX", "comment", "remark",
};

const char* const MSF_PROFILE_VALUE_ELEM_NAMES[5] = {"", "item", "enumRefItem", "structRefItem", "conditionRefItem"};

const char* GetItemElemName(quint32 itemType)
{
    if (itemType <= ITEMTYPE_REMARK)
        return MSF_PROFILE_ITEM_ELEM_NAMES[itemType];
    if (itemType <= ITEMTYPE_CONDITION_BASE)
        return MSF_PROFILE_ITEM_ELEM_NAMES[ITEMTYPE_CONDITIONXVARIABLE];
    if (itemType <= ITEMTYPE_RESULT_BASE)
        return MSF_PROFILE_ITEM_ELEM_NAMES[ITEMTYPE_CONDITIONX];
    if (itemType < ITEMTYPE_COMMENT1)
        return MSF_PROFILE_ITEM_ELEM_NAMES[ITEMTYPE_RESULTX];
    if (itemType <= ITEMTYPE_LAST)
        return MSF_PROFILE_ITEM_ELEM_NAMES[ITEMTYPE_COMMENT];
    return "";
}

namespace {

// A label holds no line break: a line feed or a carriage return (which
// the file can carry as a character reference) goes, and is named.
QString WithoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    return text;
}

const auto quoted = [](const QString& text) { return QuotedInPlace(text); };

// The text a value element holds as its own: its text children, joined.
// What an element inside it holds is no part of it (a save writes the text
// alone); the element is named instead (CUnreadNotes::OwnText).
QString OwnText(const CXmlNode& node)
{
    QString text;
    for (CXmlNode child = node ? node.FirstChild() : CXmlNode(); child; child = child.NextSibling()) {
        if (child.Type() == EXmlNodeType::Text)
            text += child.Text();
    }
    return text;
}

// Position of the name in a name table; 0 (the empty name) when absent.
quint32 IndexOfName(const char* const* table, quint32 count, const QString& name)
{
    for (quint32 i = 1; i < count; ++i) {
        if (name == QLatin1String(table[i]))
            return i;
    }
    return 0;
}

// The name of a section or part element as the reader matches it: the
// local name of an element of the profile's namespace, whatever prefix the
// file binds to it (or none, in the default namespace), as the loader
// matches the members inside; empty for anything else, so that an element
// of another namespace, or of none, is never taken for one of the
// program's own.
QString ElementName(const CXmlNode& node, const QString& namespaceUri)
{
    if (node.Type() != EXmlNodeType::Element || namespaceUri.isEmpty() || node.NamespaceUri() != namespaceUri)
        return QString();
    return node.LocalName();
}

QString ProgramAttribute(const CXmlNode& node, QLatin1String name, const QString& namespaceUri)
{
    const QList<CXmlAttribute> attributes = node.Attributes();
    const CXmlAttribute* pAttribute = FindProgramAttribute(attributes, name, namespaceUri);
    return pAttribute ? pAttribute->strValue : QString();
}

// Whether the node is the profile's element of that local name, whatever
// its prefix (as the selections "./p:comment" find them).
bool IsOwnElement(const CXmlNode& node, const QString& namespaceUri, QLatin1String localName)
{
    return node.Type() == EXmlNodeType::Element && node.LocalName() == localName
           && node.NamespaceUri() == namespaceUri;
}

// The value of a header member, by the rule the tree's caption, the
// proposed file name and the stamps take (HeaderMemberText). The header so
// agrees with the member, whose value decides the notation of others.
QString InfoMemberValue(CMSF_Profile_ProfileData& profile, quint32 dwSectionType, quint32 dwPartType,
                        QLatin1String label)
{
    return HeaderMemberText(&profile, dwSectionType, dwPartType, label);
}

// "2.0.1" -> "2.0", "2" -> "2.0".
QString MajorMinor(QString version)
{
    const qsizetype first = version.indexOf(QLatin1Char('.'));
    if (first < 0)
        return version + QStringLiteral(".0");
    const qsizetype second = version.indexOf(QLatin1Char('.'), first + 1);
    if (second >= 0)
        version.truncate(second);
    return version;
}

// The header, from the members it comes from.
void ReadHeader(CMSF_Profile_ProfileData& profile)
{
    profile.m_strDeviceModel = InfoMemberValue(profile, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, QLatin1String("DeviceModel"));
    profile.m_strDeviceVersion = InfoMemberValue(profile, SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO, QLatin1String("Version"));
    const auto fileInfoValue = [&profile](const char* label) {
        return InfoMemberValue(profile, SECTIONTYPE_FILE, PARTTYPE_FILE_INFO, QLatin1String(label));
    };
    // An empty version names none.
    const QString versionText =
        fileInfoValue(profile.m_dwFormatFamily == 2 ? "VortanFamilyProfileVersion" : "ProfileSpecVersion");
    if (!versionText.isEmpty()) {
        const QString version = MajorMinor(versionText);
        if (profile.m_dwFormatFamily == 2) {
            for (const auto& row : ST_MSF_PROFILE_KVDVERINFO_LIST) {
                if (version == QLatin1String(row.familyVersion)) {
                    profile.m_strFamilyVersion = version;
                    profile.m_strFormatVersion = QString::fromLatin1(row.formatVersion);
                    break;
                }
            }
        } else {
            profile.m_strFormatVersion = version;
        }
    }
    profile.m_strFileVersion = fileInfoValue("FileVersion");
    profile.m_strLanguage = fileInfoValue("Language");
}

// What a section or part element holds beside what the reader reads of it,
// noted as the reader meets it: each place whole, with where it leads.
class CUnreadNotes
{
public:
    CUnreadNotes(QList<ST_UNREAD_PLACE>& places, const QString& namespaceUri, const QString& section,
                 const QString& part)
        : m_places(places), m_strNamespace(namespaceUri), m_strSection(section), m_strPart(part)
    {
    }

    void Add(const QString& place, int kind) { m_places.append({place, kind, m_strSection, m_strPart, -1}); }

    // A line feed or a carriage return in the label read at the place,
    // which the label loses: each named by what it is.
    void LabelLineBreaks(const CXmlNode& node, const QString& place)
    {
        const QString label = ProgramAttribute(node, QLatin1String("label"), m_strNamespace);
        if (label.contains(QLatin1Char('\n')))
            Add(place + QStringLiteral(", label"), UNREAD_LINE_FEED);
        if (label.contains(QLatin1Char('\r')))
            Add(place + QStringLiteral(", label"), UNREAD_CARRIAGE_RETURN);
    }

    // Every attribute but the ones read (ProgramAttribute): a prefixed
    // "p:label" beside "label" is not read. Only the root's schema location
    // is written again.
    void Attributes(const CXmlNode& node, std::initializer_list<const char*> kept, const QString& place,
                    bool bRoot = false)
    {
        const QList<CXmlAttribute> attributes = node.Attributes();
        for (const CXmlAttribute& attribute : attributes) {
            const bool bKept = std::any_of(kept.begin(), kept.end(), [&](const char* name) {
                return FindProgramAttribute(attributes, QLatin1String(name), m_strNamespace) == &attribute;
            });
            if (!bKept && IsProfileContentAttribute(attribute, bRoot))
                Add(place + QStringLiteral(", attribute ") + quoted(attribute.strName), UNREAD_ATTRIBUTE);
        }
    }

    QString Tag(const CXmlNode& node) const
    {
        return QStringLiteral("tag ") + DescribeUnreadTag(node.Name(), node.LocalName(), node.NamespaceUri(), m_strNamespace);
    }

    // What stands at the place and is no element the reader reads there:
    // an element is named whole, text once however often it stands there,
    // a processing instruction by its target, an XML comment by its text.
    void Node(const CXmlNode& node, const QString& place)
    {
        switch (node.Type()) {
        case EXmlNodeType::Element: Add(Join(place, Tag(node)), UNREAD_TAG); break;
        case EXmlNodeType::Text: {
            if (IsLayoutText(node.Text()))
                break;
            const QString words = UnreadSpaceWords(node.Text());
            const QString named = words.isEmpty() ? place : Join(place, words);
            if (m_places.isEmpty() || m_places.constLast().strPlace != named
                || m_places.constLast().nKind != UNREAD_TEXT)
                Add(named, UNREAD_TEXT);
            break;
        }
        case EXmlNodeType::ProcessingInstruction:
            Add(Join(place, QStringLiteral("processing instruction ") + quoted(node.Name())), UNREAD_INSTRUCTION);
            break;
        case EXmlNodeType::Comment: Add(Join(place, CommentInPlace(node.Text())), UNREAD_COMMENT); break;
        default: break;
        }
    }

    // The owner's elements of the name (its comment, its label2), of which
    // the reader reads the text of one "item" (read, the first its
    // selection finds): every other such element, and what stands beside
    // that text, is named.
    void OwnText(const CXmlNode& owner, const QString& name, const CXmlNode& read, const QString& place)
    {
        for (const CXmlNode& child : owner.SelectNodes(QStringLiteral("./p:") + name)) {
            if (!read || !(read.Parent() == child)) {
                Add(place + QStringLiteral(", tag ") + quoted(name), UNREAD_TAG);
                continue;
            }
            const QString inner = place + QStringLiteral(", ") + name;
            Attributes(child, {}, inner);
            for (CXmlNode grandchild = child.FirstChild(); grandchild; grandchild = grandchild.NextSibling()) {
                if (!(grandchild == read)) {
                    Node(grandchild, inner);
                    continue;
                }
                const QString item = inner + QStringLiteral(", tag ") + quoted(read.LocalName());
                Attributes(read, {}, item);
                // Its own text is read, not what its elements hold.
                for (CXmlNode within = read.FirstChild(); within; within = within.NextSibling()) {
                    if (within.Type() != EXmlNodeType::Text)
                        Node(within, item);
                }
            }
        }
    }

    static QString Join(const QString& place, const QString& words)
    {
        return place.isEmpty() ? words : place + QStringLiteral(", ") + words;
    }

private:
    QList<ST_UNREAD_PLACE>& m_places;
    const QString& m_strNamespace;
    QString m_strSection;
    QString m_strPart;
};

// A save writes the sections grouped by type, every FILE, then every DEVICE,
// BLOCK and COMM_IF section, each type in the order read. A section read
// behind one of a type written after its own is moved ahead by the save: it
// is named. The sections left unnamed keep their order among themselves, so
// the file a save writes differs from the one read only by what is named.
void NoteSectionsMovedBySave(const QList<CMSF_Profile_SectionInfo*>& sections)
{
    const std::span<const quint32> order = GetProjectFileSectionTypes();
    const auto rankOf = [order](quint32 dwType) { return int(std::find(order.begin(), order.end(), dwType) - order.begin()); };
    int latest = -1;
    for (CMSF_Profile_SectionInfo* pSection : sections) {
        if (!pSection || !IsInProjectFile(*pSection))
            continue;
        const int rank = rankOf(pSection->m_dwSectionType);
        if (rank >= latest) {
            latest = rank;
            continue;
        }
        // First among the section's own notes, as the section comes first.
        pSection->m_arrUnread.prepend({QStringLiteral("section ") + quoted(pSection->m_strLabel), UNREAD_MOVED,
                                       pSection->m_strLabel, QString(), -1});
    }
}

void ReadParts(const CXmlNode& sectionNode, CMSF_Profile_SectionInfo* pSection, const QString& namespaceUri)
{
    if (sectionNode.IsNull() || !pSection)
        return;
    const QString section = QStringLiteral("section ") + quoted(pSection->m_strLabel);
    for (const CXmlNode& node : sectionNode.ChildNodes()) {
        if (IsOwnElement(node, namespaceUri, QLatin1String("comment")))
            continue;
        // The file's layout is no part: no save would write one for it.
        if (node.Type() == EXmlNodeType::Text && IsLayoutText(node.Text()))
            continue;
        const quint32 dwPartType =
            IndexOfName(MSF_PROFILE_PART_ELEM_NAMES, PARTTYPE_COUNT, ElementName(node, namespaceUri));
        auto* pPart = new (std::nothrow) CMSF_Profile_PartInfo;
        if (!pPart)
            throw CMSF_Profile_MemoryRequestException();
        std::unique_ptr<CMSF_Profile_PartInfo> pGuard(pPart);
        pPart->m_strLabel = WithoutLineBreaks(ProgramAttribute(node, QLatin1String("label"), namespaceUri));
        const CXmlNode commentItem = node.SelectSingleNode(QStringLiteral("./p:comment/p:item"));
        pPart->m_strComment = OwnText(commentItem);
        CXmlNode label2Item;
        if (dwPartType == PARTTYPE_CONDITION) {
            pPart->m_dwConditionNumber =
                StrToUL32(ProgramAttribute(node, QLatin1String("conditionNumber"), namespaceUri));
            pPart->m_dwResultNumber = StrToUL32(ProgramAttribute(node, QLatin1String("resultNumber"), namespaceUri));
        } else {
            label2Item = node.SelectSingleNode(QStringLiteral("./p:label2/p:item"));
            pPart->m_strLabel2 = OwnText(label2Item);
        }
        pPart->m_dwPartType = dwPartType;

        // What the reader does not read of the part; the loader notes what
        // it does not read inside.
        if (dwPartType == PARTTYPE_UNKNOW_PART) {
            CUnreadNotes notes(pPart->m_arrUnread, namespaceUri, pSection->m_strLabel, QString());
            if (node.Type() == EXmlNodeType::Element) {
                const QString part = pPart->m_strLabel.isEmpty()
                                         ? section
                                         : section + QStringLiteral(", part ") + quoted(pPart->m_strLabel);
                notes.Add(part + QStringLiteral(", ") + notes.Tag(node), UNREAD_NODE);
            } else {
                notes.Node(node, section);  // text or an instruction between the parts
            }
        } else {
            const QString part = section + QStringLiteral(", part ") + quoted(pPart->m_strLabel);
            CUnreadNotes notes(pPart->m_arrUnread, namespaceUri, pSection->m_strLabel, pPart->m_strLabel);
            notes.LabelLineBreaks(node, part);
            if (dwPartType == PARTTYPE_CONDITION)
                notes.Attributes(node, {"label", "conditionNumber", "resultNumber"}, part);
            else
                notes.Attributes(node, {"label"}, part);
            notes.OwnText(node, QStringLiteral("comment"), commentItem, part);
            if (dwPartType != PARTTYPE_CONDITION)
                notes.OwnText(node, QStringLiteral("label2"), label2Item, part);
        }

        pPart->m_pKeptNode = std::make_shared<CXmlNode>(node);
        pPart->m_dwLoaded = 0;
        pSection->AddPart(pGuard.release());
    }
}

}  // namespace

namespace {

// The file-reading constructor's work on a constructed profile; load reads
// the document.
template <class FLoad>
void ReadProfileFile(CMSF_Profile_ProfileData& profile, const QString& strPath, quint32 dwDeviceModelKind,
                     FLoad load)
{
    if (!QFileInfo::exists(strPath))
        throw CMSF_Profile_FileNotFoundException();
    profile.m_strFilePath = strPath;
    CXmlParseError error;
    const CXmlDocument document = load(&error);
    if (document.IsNull() || error.nErrorCode != 0)
        throw CMSF_Profile_CreateRootException();
    profile.m_dwDeviceModelKind = dwDeviceModelKind;
    ParseProfileDocument(profile, document);
}

}  // namespace

QString DescribeUnreadTag(const QString& qualifiedName, const QString& localName, const QString& namespaceUri,
                          const QString& profileNamespaceUri)
{
    if (!namespaceUri.isEmpty() && namespaceUri == profileNamespaceUri)
        return quoted(localName);
    if (namespaceUri.isEmpty())
        return quoted(qualifiedName);
    return quoted(qualifiedName) + QStringLiteral(" of the namespace ") + quoted(namespaceUri);
}

const CXmlAttribute* FindProgramAttribute(const QList<CXmlAttribute>& attributes, QLatin1String name,
                                          const QString& namespaceUri)
{
    const CXmlAttribute* pOwn = nullptr;
    for (const CXmlAttribute& attribute : attributes) {
        if (attribute.strLocalName != name)
            continue;
        if (attribute.strNamespaceUri.isEmpty())
            return &attribute;
        if (!pOwn && !namespaceUri.isEmpty() && attribute.strNamespaceUri == namespaceUri)
            pOwn = &attribute;
    }
    return pOwn;
}

QList<ST_UNREAD_PLACE> DescribeUnreadContent(CMSF_Profile_ProfileData& profile)
{
    QList<ST_UNREAD_PLACE> places = profile.m_arrUnread;
    // Text is named once per place, however often it stands there.
    QSet<QString> texts;
    const auto add = [&places, &texts](const QList<ST_UNREAD_PLACE>& notes) {
        for (const ST_UNREAD_PLACE& note : notes) {
            if (note.nKind != UNREAD_TEXT || !texts.contains(note.strPlace)) {
                places.append(note);
                if (note.nKind == UNREAD_TEXT)
                    texts.insert(note.strPlace);
            }
        }
    };
    for (CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        if (!pSection)
            continue;
        add(pSection->m_arrUnread);
        // The parts of a section no save keeps go with it.
        if (!IsInProjectFile(*pSection))
            continue;
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            if (!pPart)
                continue;
            // The loader notes what it does not read as it builds the part.
            if (IsInProjectFile(*pPart))
                pPart->EnsureElementsLoaded();
            add(pPart->m_arrUnread);
        }
    }
    return places;
}

bool IsProfileContentAttribute(const CXmlAttribute& attribute, bool bOnRoot)
{
    if (attribute.strName == QLatin1String("xmlns") || attribute.strName.startsWith(QLatin1String("xmlns:")))
        return false;
    if (!bOnRoot)
        return true;
    return attribute.strNamespaceUri != QLatin1String("http://www.w3.org/2001/XMLSchema-instance")
           || (attribute.strLocalName != QLatin1String("schemaLocation")
               && attribute.strLocalName != QLatin1String("noNamespaceSchemaLocation"));
}

CMSF_Profile_ProfileData::CMSF_Profile_ProfileData(const QString& strPath, quint32 dwDeviceModelKind)
    : CMSF_Profile_ProfileData(0u)
{
    // The delegated constructor has completed, so a throw from here on runs
    // the destructor, which deletes whatever sections were read.
    ReadProfileFile(*this, strPath, dwDeviceModelKind,
                    [&strPath](CXmlParseError* pError) { return CXmlDocument::LoadFile(strPath, pError); });
}

std::unique_ptr<CMSF_Profile_ProfileData> ReadProfileParts(const QString& strPath, quint32 dwDeviceModelKind,
                                                           std::initializer_list<quint32> partTypes)
{
    auto pProfile = std::make_unique<CMSF_Profile_ProfileData>(0u);
    // The root, its sections, their parts: parts are the elements at depth 3,
    // told by their local name whatever their prefix (content kept for an
    // element of another namespace of that name costs only the building).
    const auto keep = [partTypes](const QString& name) {
        const QString local = name.mid(name.indexOf(QLatin1Char(':')) + 1);
        const quint32 dwPartType = IndexOfName(MSF_PROFILE_PART_ELEM_NAMES, PARTTYPE_COUNT, local);
        // The header is read from the information parts.
        return dwPartType != 0
               && (dwPartType == PARTTYPE_FILE_INFO || dwPartType == PARTTYPE_DEVICE_INFO
                   || std::find(partTypes.begin(), partTypes.end(), dwPartType) != partTypes.end());
    };
    ReadProfileFile(*pProfile, strPath, dwDeviceModelKind, [&strPath, &keep](CXmlParseError* pError) {
        return CXmlDocument::LoadFileOutline(strPath, 3, keep, pError);
    });
    return pProfile;
}

void ParseProfileDocument(CMSF_Profile_ProfileData& profile, const CXmlDocument& document)
{
    try {
        profile.ParseDocument(document);
    } catch (const CMSF_Profile_FileNotFoundException&) {
        throw;
    } catch (const CMSF_Profile_RangeException&) {
        throw;
    } catch (const CMSF_Profile_InvalidVersionException&) {
        throw;
    } catch (const CMSF_Profile_MemoryRequestException&) {
        throw;
    } catch (const CMSF_Profile_CreateRootException&) {
        throw;
    } catch (const CMSF_Profile_InvalidDescException&) {
        throw;
    } catch (const CMSF_Profile_InvalidAPICallException&) {
        throw;
    } catch (...) {
        throw CMSF_Profile_CreateRootException();
    }
}

void CMSF_Profile_ProfileData::ParseDocument(const CXmlDocument& document)
{
    m_strDeviceModel.clear();
    m_strDeviceVersion.clear();
    m_strFormatVersion.clear();
    m_strFileVersion.clear();
    m_strLanguage.clear();
    m_arrUnread.clear();

    const CXmlNode root = document.DocumentElement();
    if (root.IsNull())
        throw CMSF_Profile_CreateRootException();
    const QString namespaceUri = root.NamespaceUri();
    m_dwFormatFamily = GetProfileFormatFamily(namespaceUri);
    CXmlDocument(document).RegisterNamespace(QStringLiteral("p"), namespaceUri);
    m_pSectionElemNames = MSF_PROFILE_SECTION_ELEM_NAMES;
    m_pPartElemNames = MSF_PROFILE_PART_ELEM_NAMES;

    // Processing instructions and comments beside the root: a save writes
    // its own declaration only.
    CUnreadNotes documentNotes(m_arrUnread, namespaceUri, QString(), QString());
    for (CXmlNode node = document.AsNode().FirstChild(); node; node = node.NextSibling()) {
        if (node.Type() == EXmlNodeType::ProcessingInstruction || node.Type() == EXmlNodeType::Comment)
            documentNotes.Node(node, QStringLiteral("profile"));
        // The one other node beside the root is the document type: no save
        // writes what its internal subset holds. Its declarations
        // (entities, defaults, element rules) are named together, the
        // text its entities stand for being read where they stand; an XML
        // comment or a processing instruction there is named as what it is.
        else if (node.Type() == EXmlNodeType::Other) {
            const QString place = QStringLiteral("profile, document type ") + quoted(node.Name());
            bool bDeclarations = false;
            for (CXmlNode child = node.FirstChild(); child; child = child.NextSibling()) {
                if (child.Type() == EXmlNodeType::Comment || child.Type() == EXmlNodeType::ProcessingInstruction)
                    continue;
                bDeclarations = true;
            }
            if (bDeclarations)
                documentNotes.Add(place, UNREAD_DOCUMENT_TYPE);
            for (CXmlNode child = node.FirstChild(); child; child = child.NextSibling()) {
                if (child.Type() == EXmlNodeType::Comment || child.Type() == EXmlNodeType::ProcessingInstruction)
                    documentNotes.Node(child, place);
            }
        }
    }
    // The root's attributes: a save writes only its own namespace and schema.
    documentNotes.Attributes(root, {}, QStringLiteral("profile"), true);

    // Every child of the root is a section, whatever its kind.
    for (const CXmlNode& node : root.ChildNodes()) {
        // The file's layout is no section.
        if (node.Type() == EXmlNodeType::Text && IsLayoutText(node.Text()))
            continue;
        auto* pSection = new (std::nothrow) CMSF_Profile_SectionInfo;
        if (!pSection) {
            qDeleteAll(m_arrSections);
            m_arrSections.clear();
            throw CMSF_Profile_MemoryRequestException();
        }
        std::unique_ptr<CMSF_Profile_SectionInfo> pGuard(pSection);
        pSection->m_pParentProfile = this;
        pSection->m_strLabel = WithoutLineBreaks(ProgramAttribute(node, QLatin1String("label"), namespaceUri));
        const CXmlNode commentItem = node.SelectSingleNode(QStringLiteral("./p:comment/p:item"));
        pSection->m_strComment = OwnText(commentItem);
        pSection->m_dwSectionType =
            IndexOfName(MSF_PROFILE_SECTION_ELEM_NAMES, SECTIONTYPE_MAX, ElementName(node, namespaceUri));
        const QString section = QStringLiteral("section ") + quoted(pSection->m_strLabel);
        if (pSection->m_dwSectionType == SECTIONTYPE_UNKNOW) {
            // Named whole, with its parts.
            CUnreadNotes notes(pSection->m_arrUnread, namespaceUri, QString(), QString());
            if (node.Type() == EXmlNodeType::Element) {
                const QString place = pSection->m_strLabel.isEmpty() ? QString() : section;
                notes.Add(CUnreadNotes::Join(place, notes.Tag(node)), UNREAD_NODE);
            } else {
                notes.Node(node, QStringLiteral("profile"));
            }
        } else {
            CUnreadNotes notes(pSection->m_arrUnread, namespaceUri, pSection->m_strLabel, QString());
            notes.LabelLineBreaks(node, section);
            notes.Attributes(node, {"label"}, section);
            notes.OwnText(node, QStringLiteral("comment"), commentItem, section);
        }
        try {
            ReadParts(node, pSection, namespaceUri);
        } catch (const CMSF_Profile_MemoryRequestException&) {
            pGuard.reset();
            qDeleteAll(m_arrSections);
            m_arrSections.clear();
            throw;
        }
        AddSection(pGuard.release());
    }
    NoteSectionsMovedBySave(m_arrSections);
    // Read from the members they come from, once every part is there.
    ReadHeader(*this);
}

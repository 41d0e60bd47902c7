// The profile reader: a profile from a profile, project or template file.
// Sections and parts are built at once; each part keeps its node, and its
// elements are built from it when first asked for (XMLContentDeal.cpp).

#include "model/ProfileReader.h"

#include "model/ProfileException.h"
#include "model/NodeParents.h"
#include "model/ProfileModel.h"
#include "model/ProfileNamespace.h"
#include "model/XMLContentDeal.h"
#include "platform/StrToUL.h"
#include "platform/XmlDocument.h"

#include <QFileInfo>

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

QString WithoutLineFeeds(QString text)
{
    text.remove(QLatin1Char('\n'));
    return text;
}

QString SelectText(const CXmlNode& context, const QString& xpath)
{
    const CXmlNode node = context.SelectSingleNode(xpath);
    return node ? node.Text() : QString();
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

// The element name without the two characters of its "p:" prefix.
QString ElementName(const CXmlNode& node)
{
    return node.Name().mid(2);
}

QString Comment(const CXmlNode& node)
{
    return SelectText(node, QStringLiteral("./p:comment/p:item"));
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

void ReadParts(const CXmlNode& sectionNode, CMSF_Profile_SectionInfo* pSection)
{
    if (sectionNode.IsNull() || !pSection)
        return;
    for (const CXmlNode& node : sectionNode.ChildNodes()) {
        const QString name = ElementName(node);
        if (name == QLatin1String("comment"))
            continue;
        const quint32 dwPartType = IndexOfName(MSF_PROFILE_PART_ELEM_NAMES, PARTTYPE_COUNT, name);
        auto* pPart = new (std::nothrow) CMSF_Profile_PartInfo;
        if (!pPart)
            throw CMSF_Profile_MemoryRequestException();
        std::unique_ptr<CMSF_Profile_PartInfo> pGuard(pPart);
        pPart->m_strLabel = WithoutLineFeeds(node.Attribute(QStringLiteral("label")));
        pPart->m_strComment = Comment(node);
        if (dwPartType == PARTTYPE_CONDITION) {
            pPart->m_dwConditionNumber = StrToUL32(node.Attribute(QStringLiteral("conditionNumber")));
            pPart->m_dwResultNumber = StrToUL32(node.Attribute(QStringLiteral("resultNumber")));
        } else {
            pPart->m_strLabel2 = SelectText(node, QStringLiteral("./p:label2/p:item"));
        }
        pPart->m_dwPartType = dwPartType;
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

namespace {

const auto quoted = [](const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); };

bool IsBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// What a section or part element holds beside what the reader reads of it
// (ReadParts, ParseDocument), each place after the owner's.
class CUnreadAround
{
public:
    explicit CUnreadAround(QList<ST_UNREAD_PLACE>& places) : m_places(places) {}

    // Every attribute but the kept ones, which the reader asks for by the
    // name as written.
    void Attributes(const CXmlNode& node, std::initializer_list<const char*> kept, const QString& place)
    {
        for (const CXmlAttribute& attribute : node.Attributes()) {
            const bool bKept = std::any_of(kept.begin(), kept.end(),
                                           [&](const char* name) { return attribute.strName == QLatin1String(name); });
            if (!bKept && IsProfileContentAttribute(attribute))
                m_places.append({place + QStringLiteral(", attribute ") + quoted(attribute.strName), UNREAD_ATTRIBUTE});
        }
    }

    // The owner's elements of the name (its comment, its label2), of which
    // the reader reads the text of one "item" (read, the first its
    // selection finds): every other such element, and what stands beside
    // that text, is named.
    void OwnText(const CXmlNode& owner, const QString& name, const CXmlNode& read, const QString& place)
    {
        for (const CXmlNode& child : owner.ChildNodes()) {
            if (child.Type() != EXmlNodeType::Element || ElementName(child) != name)
                continue;
            if (!read || !(read.Parent() == child)) {
                m_places.append({place + QStringLiteral(", tag ") + quoted(child.LocalName()), UNREAD_TAG});
                continue;
            }
            const QString inner = place + QStringLiteral(", ") + name;
            Attributes(child, {}, inner);
            bool bText = false;
            for (const CXmlNode& grandchild : child.ChildNodes()) {
                if (grandchild == read) {
                    const QString item = inner + QStringLiteral(", tag ") + quoted(read.LocalName());
                    Attributes(read, {}, item);
                    // Its text is read through them, but not the elements.
                    for (const CXmlNode& within : read.ChildNodes()) {
                        if (within.Type() == EXmlNodeType::Element)
                            m_places.append({item + QStringLiteral(", tag ") + quoted(within.LocalName()), UNREAD_TAG});
                    }
                } else if (grandchild.Type() == EXmlNodeType::Element) {
                    m_places.append({inner + QStringLiteral(", tag ") + quoted(grandchild.LocalName()), UNREAD_TAG});
                } else if (grandchild.Type() == EXmlNodeType::Text && !IsBlank(grandchild.Text())) {
                    bText = true;
                }
            }
            if (bText)
                m_places.append({inner, UNREAD_TEXT});
        }
    }

    // Text at the place, named once however often it stands there.
    void Text(const CXmlNode& node, const QString& place)
    {
        if (node.Type() != EXmlNodeType::Text || IsBlank(node.Text()))
            return;
        const ST_UNREAD_PLACE text{place, UNREAD_TEXT};
        if (!m_places.contains(text))
            m_places.append(text);
    }

private:
    QList<ST_UNREAD_PLACE>& m_places;
};

// The root the sections were read from, found through a part that still
// keeps its node; null when none does, or when the sections are no longer
// the root's children one for one.
CXmlNode ReadRoot(const CMSF_Profile_ProfileData& profile)
{
    for (const CMSF_Profile_SectionInfo* pSection : profile.m_arrSections) {
        for (const CMSF_Profile_PartInfo* pPart : pSection ? pSection->m_arrParts : CMSF_Profile_PartArray()) {
            if (!pPart || !pPart->m_pKeptNode || pPart->m_pKeptNode->IsNull())
                continue;
            const CXmlNode root = pPart->m_pKeptNode->OwnerDocument().DocumentElement();
            if (root && root.ChildCount() == profile.m_arrSections.size())
                return root;
            return CXmlNode();
        }
    }
    return CXmlNode();
}

}  // namespace

QList<ST_UNREAD_PLACE> DescribeUnreadContent(const CMSF_Profile_ProfileData& profile)
{
    QList<ST_UNREAD_PLACE> places;
    CUnreadAround around(places);
    const CXmlNode root = ReadRoot(profile);
    const QList<CXmlNode> sectionNodes = root ? root.ChildNodes() : QList<CXmlNode>();
    for (qsizetype index = 0; index < profile.m_arrSections.size(); ++index) {
        const CMSF_Profile_SectionInfo* pSection = profile.m_arrSections[index];
        if (!pSection)
            continue;
        const CXmlNode sectionNode = sectionNodes.value(index);
        const QString section = QStringLiteral("section ") + quoted(pSection->m_strLabel);
        if (!IsKeptSection(*pSection)) {
            if (!pSection->m_strLabel.isEmpty() || !pSection->m_arrParts.isEmpty())
                places.append({section, UNREAD_NODE});
            else if (sectionNode.Type() == EXmlNodeType::Element)
                places.append({QStringLiteral("tag ") + quoted(sectionNode.LocalName()), UNREAD_TAG});
            else
                around.Text(sectionNode, QStringLiteral("profile"));
            continue;
        }
        if (sectionNode) {
            around.Attributes(sectionNode, {"label"}, section);
            around.OwnText(sectionNode, QStringLiteral("comment"),
                           sectionNode.SelectSingleNode(QStringLiteral("./p:comment/p:item")), section);
        }
        for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            if (!pPart)
                continue;
            const QString part = section + QStringLiteral(", part ") + quoted(pPart->m_strLabel);
            if (IsKeptPart(*pPart)) {
                if (pPart->m_dwLoaded || !pPart->m_pKeptNode)
                    continue;
                const CXmlNode& node = *pPart->m_pKeptNode;
                const bool bCondition = pPart->m_dwPartType == PARTTYPE_CONDITION;
                if (bCondition)
                    around.Attributes(node, {"label", "conditionNumber", "resultNumber"}, part);
                else
                    around.Attributes(node, {"label"}, part);
                around.OwnText(node, QStringLiteral("comment"),
                               node.SelectSingleNode(QStringLiteral("./p:comment/p:item")), part);
                if (!bCondition) {
                    around.OwnText(node, QStringLiteral("label2"),
                                   node.SelectSingleNode(QStringLiteral("./p:label2/p:item")), part);
                }
                for (ST_UNREAD_PLACE& inner : DescribeUnreadPartContent(node, pPart, profile.m_dwDeviceModelKind)) {
                    inner.strPlace = inner.strPlace.isEmpty() ? part : part + QStringLiteral(", ") + inner.strPlace;
                    places.append(std::move(inner));
                }
                continue;
            }
            const bool bElement = pPart->m_pKeptNode && pPart->m_pKeptNode->Type() == EXmlNodeType::Element;
            if (!pPart->m_strLabel.isEmpty() || bElement)
                places.append({part, UNREAD_NODE});
            else if (pPart->m_pKeptNode)
                around.Text(*pPart->m_pKeptNode, section);  // text between the parts
        }
    }
    return places;
}

bool IsProfileContentAttribute(const CXmlAttribute& attribute)
{
    if (attribute.strName == QLatin1String("xmlns") || attribute.strName.startsWith(QLatin1String("xmlns:")))
        return false;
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
    // The root, its sections, their parts: parts are the elements at depth 3.
    const auto keep = [partTypes](const QString& name) {
        const quint32 dwPartType = IndexOfName(MSF_PROFILE_PART_ELEM_NAMES, PARTTYPE_COUNT, name.mid(2));
        return dwPartType != 0 && std::find(partTypes.begin(), partTypes.end(), dwPartType) != partTypes.end();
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

    const CXmlNode root = document.DocumentElement();
    if (root.IsNull())
        throw CMSF_Profile_CreateRootException();
    const QString namespaceUri = root.NamespaceUri();
    m_dwFormatFamily = GetProfileFormatFamily(namespaceUri);
    CXmlDocument(document).RegisterNamespace(QStringLiteral("p"), namespaceUri);
    m_pSectionElemNames = MSF_PROFILE_SECTION_ELEM_NAMES;
    m_pPartElemNames = MSF_PROFILE_PART_ELEM_NAMES;

    m_strDeviceModel =
        SelectText(root, QStringLiteral("./p:device/p:deviceInfo/p:deviceInfoMember[@label='DeviceModel']/p:data/p:item"));
    m_strDeviceVersion =
        SelectText(root, QStringLiteral("./p:device/p:deviceInfo/p:deviceInfoMember[@label='Version']/p:data/p:item"));

    const CXmlNode versionNode = root.SelectSingleNode(
        m_dwFormatFamily == 2
            ? QStringLiteral("./p:file/p:fileInfo/p:fileInfoMember[@label='VortanFamilyProfileVersion']/p:data")
            : QStringLiteral("./p:file/p:fileInfo/p:fileInfoMember[@label='ProfileSpecVersion']/p:data/p:item"));
    if (versionNode) {
        const QString version = MajorMinor(versionNode.Text());
        if (m_dwFormatFamily == 2) {
            for (const auto& row : ST_MSF_PROFILE_KVDVERINFO_LIST) {
                if (version == QLatin1String(row.familyVersion)) {
                    m_strFamilyVersion = version;
                    m_strFormatVersion = QString::fromLatin1(row.formatVersion);
                    break;
                }
            }
        } else {
            m_strFormatVersion = version;
        }
    }

    m_strFileVersion =
        SelectText(root, QStringLiteral("./p:file/p:fileInfo/p:fileInfoMember[@label='FileVersion']/p:data/p:item"));
    m_strLanguage =
        SelectText(root, QStringLiteral("./p:file/p:fileInfo/p:fileInfoMember[@label='Language']/p:data/p:item"));

    // Every child of the root is a section, whatever its kind.
    for (const CXmlNode& node : root.ChildNodes()) {
        auto* pSection = new (std::nothrow) CMSF_Profile_SectionInfo;
        if (!pSection) {
            qDeleteAll(m_arrSections);
            m_arrSections.clear();
            throw CMSF_Profile_MemoryRequestException();
        }
        std::unique_ptr<CMSF_Profile_SectionInfo> pGuard(pSection);
        pSection->m_pParentProfile = this;
        pSection->m_strLabel = WithoutLineFeeds(node.Attribute(QStringLiteral("label")));
        pSection->m_strComment = Comment(node);
        pSection->m_dwSectionType = IndexOfName(MSF_PROFILE_SECTION_ELEM_NAMES, SECTIONTYPE_MAX, ElementName(node));
        try {
            ReadParts(node, pSection);
        } catch (const CMSF_Profile_MemoryRequestException&) {
            pGuard.reset();
            qDeleteAll(m_arrSections);
            m_arrSections.clear();
            throw;
        }
        AddSection(pGuard.release());
    }
}

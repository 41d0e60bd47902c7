/*
 * Writes profiles as XML in two ways: CProfileXmlWriter builds a document tree and serialises it
 * on Save, while CProfileXmlStreamWriter passes each element on as it is started and ended. Both
 * take their element names from the reader's tables under the prefix "p:", and both put their
 * bytes into a CProfileFileReplacement, whose Commit finishes the file. GetProfileXmlValues
 * decides beforehand which value elements an item yields, and the stream writer's Item writes that
 * list. In the stream, starts and ends must nest, attributes come before content, and Commit comes
 * last.
 */
#include "model/ProfileXmlWriter.h"

#include "model/ProfileException.h"
#include "model/ProfileModel.h"
#include "model/ProfileReader.h"

#include <new>

using namespace ProfileInnerConst;

namespace {

const QString PREFIX = QStringLiteral("p:");
const QString LABEL = QStringLiteral("label");
const QString VALUE_ITEM = QString::fromLatin1(MSF_PROFILE_VALUE_ELEM_NAMES[DATAKIND_ITEM]);

// A value element's kind as the name tables index it: DATAKIND_ITEM up to
// DATAKIND_CONDITIONREF, anything else being a plain value.
quint32 ValueElementIndex(quint32 dwElement)
{
    // Both the fresh kind 0 and the wildcard kind 15 fall outside 1..4 and so become 1, "item".
    return dwElement >= DATAKIND_ITEM && dwElement <= DATAKIND_CONDITIONREF ? dwElement : DATAKIND_ITEM;
}

// The value element that the item's value kind asks for.
quint32 ValueElement(quint32 dwValueKind, bool bConditionRef)
{
    // A condition reference gets its own element only when the caller allows it; otherwise it is
    // written as a plain "item", as lists and all remaining kinds are.
    switch (dwValueKind) {
    case VALUEKIND_ENUM_REF: return DATAKIND_ENUMREF;
    case VALUEKIND_STRUCT_REF: return DATAKIND_STRUCTREF;
    case VALUEKIND_CONDITION_REF:
        if (bConditionRef)
            return DATAKIND_CONDITIONREF;
        break;
    default: break;
    }
    return DATAKIND_ITEM;
}

// The temporary items of a list expansion, freed on every way out.
struct CTempItems {
    CMSF_Profile_ItemArray array;
    ~CTempItems() { DeleteItemInfoArray(array); }
};

// What CProfileXmlStreamWriter names elements with: "p:" and the format's
// name, made once.
struct CStreamNames {
    QByteArray prefix = "p:";
    QByteArray profile = "p:profile";
    QByteArray conditionVariable = QByteArray("p:") + MSF_PROFILE_CONDITION_VARIABLE_ELEM;
    QByteArray sections[SECTIONTYPE_MAX];
    QByteArray parts[PARTTYPE_COUNT];
    QByteArray members[PARTTYPE_COUNT];
    QByteArray items[ITEMTYPE_LAST + 1];  // empty for type 0: no element
    QByteArray values[5];

    // Index 0 of the sections, parts, members and values comes out as the bare "p:", because their
    // names are empty there. The item loop starts at 1, so items[0] stays an empty byte array.
    CStreamNames()
    {
        for (quint32 n = 0; n < SECTIONTYPE_MAX; ++n)
            sections[n] = QByteArray("p:") + MSF_PROFILE_SECTION_ELEM_NAMES[n];
        for (quint32 n = 0; n < PARTTYPE_COUNT; ++n) {
            parts[n] = QByteArray("p:") + MSF_PROFILE_PART_ELEM_NAMES[n];
            members[n] = "p:" + GetProfileMemberElementName(n).toUtf8();
        }
        for (quint32 n = 1; n <= ITEMTYPE_LAST; ++n)
            items[n] = "p:" + GetProfileItemElementName(n).toUtf8();
        for (quint32 n = 0; n < 5; ++n) {
            values[n] = QByteArray("p:") + MSF_PROFILE_VALUE_ELEM_NAMES[n];
        }
    }

    static const CStreamNames& Get()
    {
        // Built at the first call and kept until the program ends, so callers can hold references
        // into it.
        static const CStreamNames names;
        return names;
    }
};

}  // namespace

QString GetProfileItemElementName(quint32 dwItemType)
{
    if (dwItemType == ITEMTYPE_NONE)
        return {};
    if (dwItemType <= ITEMTYPE_REMARK)
        return QString::fromLatin1(MSF_PROFILE_ITEM_ELEM_NAMES[dwItemType]);
    // Numbered types share the name of their family.
    quint32 dwBase = ITEMTYPE_NONE;
    // The tests run in ascending order and each relies on the ones before it: a type equal to
    // ITEMTYPE_CONDITION_BASE still belongs to the variable family, the next one up to
    // "conditionX". A type beyond ITEMTYPE_COMMENT2 matches none and gives an empty name.
    if (dwItemType <= ITEMTYPE_CONDITION_BASE)
        dwBase = ITEMTYPE_CONDITIONXVARIABLE;
    else if (dwItemType <= ITEMTYPE_RESULT_BASE)
        dwBase = ITEMTYPE_CONDITIONX;
    else if (dwItemType < ITEMTYPE_COMMENT1)
        dwBase = ITEMTYPE_RESULTX;
    else if (dwItemType <= ITEMTYPE_COMMENT2)
        dwBase = ITEMTYPE_COMMENT;
    return dwBase == ITEMTYPE_NONE ? QString() : QString::fromLatin1(MSF_PROFILE_ITEM_ELEM_NAMES[dwBase]);
}

// Part type 1, "fileInfo", gives "fileInfoMember". The variable row of a CONDITION part does not
// come from here; StartConditionRow picks that name.
QString GetProfileMemberElementName(quint32 dwPartType)
{
    if (dwPartType == PARTTYPE_UNKNOW_PART || dwPartType >= PARTTYPE_COUNT)
        return {};
    return QString::fromLatin1(MSF_PROFILE_PART_ELEM_NAMES[dwPartType]) + QStringLiteral("Member");
}

QList<ST_PROFILE_XML_VALUE> GetProfileXmlValues(CMSF_Profile_ItemInfo& item, quint32 dwFlags)
{
    QList<ST_PROFILE_XML_VALUE> values;
    GetProfileXmlValues(item, dwFlags, values);
    return values;
}

// Fills a list the caller can reuse from item to item, since it is cleared first. It ends with at
// least one value in every case, so a written item always has a value element.
void GetProfileXmlValues(CMSF_Profile_ItemInfo& item, quint32 dwFlags, QList<ST_PROFILE_XML_VALUE>& values)
{
    values.clear();
    // An item without any value is written as the reader reads an item
    // element without a value element: one empty value.
    if (item.GetDataCount() == 0) {
        values.append({DATAKIND_ITEM, QString()});
        return;
    }
    // The value kind, not the stored data kind, names the elements: it is
    // what every other part of the program classifies the value by. An
    // item with values always has one, and its list is its values.
    const bool bConditionRef = (dwFlags & XMLVALUE_CONDITION_REF) != 0;
    const quint32 dwValueKind = item.GetValueKind();
    const quint32 dwElement = ValueElement(dwValueKind, bConditionRef);
    // A single value stays whole, even when its text names a list: a
    // wildcard is not expanded only to be left aside.
    if (dwValueKind == VALUEKIND_LIST && item.GetDataCount() != 1) {
        // Each entry of the expanded list becomes a value element of its own. With
        // XMLVALUE_NAME_EACH the entry's own kind names it, so an enum reference in the list
        // becomes "enumRefItem"; without the flag all entries share the list's element, which is
        // "item".
        CTempItems entries;
        item.GetListItems(entries.array);
        if (!entries.array.isEmpty()) {
            for (CMSF_Profile_ItemInfo* pEntry : entries.array) {
                const quint32 dwEntryElement = (dwFlags & XMLVALUE_NAME_EACH)
                                                   ? ValueElement(pEntry->GetValueKind(), bConditionRef)
                                                   : dwElement;
                values.append({dwEntryElement, pEntry->GetValueText()});
            }
            return;
        }
    }
    // Reached by a single value, by kinds other than a list, and by a list that expands to
    // nothing: the whole text goes into one element.
    values.append({dwElement, item.GetValueText()});
}

// Builds a place such as: section "A", part "B", row 3, column "conditionX 2". It climbs the
// parent pointers, and a level whose parent is null is simply left out, so an item standing alone
// is described by its column only.
QString DescribeItemPlace(const CMSF_Profile_ItemInfo& item)
{
    const auto quoted = [](const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    QStringList words;
    const CMSF_Profile_ElemInfo* pElem = item.m_pParentElem;
    const CMSF_Profile_PartInfo* pPart = pElem ? pElem->m_pParentPart : nullptr;
    const CMSF_Profile_SectionInfo* pSection = pPart ? pPart->m_pParentSection : nullptr;
    if (pSection)
        words << QStringLiteral("section ") + quoted(pSection->m_strLabel);
    if (pPart)
        words << QStringLiteral("part ") + quoted(pPart->m_strLabel);
    if (pElem) {
        // Rows of a CONDITION part are written without a label, so the position within the part,
        // counted from 1, tells them apart.
        if (pPart && pPart->m_dwPartType == PARTTYPE_CONDITION)
            words << QStringLiteral("row %1").arg(pPart->m_arrElems.indexOf(pElem) + 1);
        else
            words << QStringLiteral("member ") + quoted(pElem->m_strLabel);
    }
    QString column = GetProfileItemElementName(item.m_dwItemType);
    // Index 0 adds nothing to the column name.
    if (item.m_bIndexed && item.m_dwIndex != 0)
        column += QLatin1Char(' ') + QString::number(item.m_dwIndex);
    words << QStringLiteral("column ") + quoted(column);
    return words.join(QStringLiteral(", "));
}

// An indexed item carries its number itself. For a plain item the number is worked out from how
// far its type lies past ITEMTYPE_FIRST_INDEXED; types that are not numbered give 0.
quint32 GetProfileItemIndex(const CMSF_Profile_ItemInfo& item)
{
    if (item.m_bIndexed)
        return item.m_dwIndex;
    // A numbered type made as the plain class: its type gives the number.
    return IsIndexedItemType(item.m_dwItemType) ? GetIndexedItemNumber(item.m_dwItemType - ITEMTYPE_FIRST_INDEXED)
                                                : 0;
}

CProfileXmlWriter::CProfileXmlWriter()
{
    // Running out of memory and getting a null document are reported to the caller as the same
    // exception.
    try {
        m_document = CXmlDocument::Create();
    } catch (const std::bad_alloc&) {
        throw CMSF_Profile_InvalidXMLDocumentInstanceException();
    }
    if (m_document.IsNull())
        throw CMSF_Profile_InvalidXMLDocumentInstanceException();
}

CXmlNode CProfileXmlWriter::CreateRoot(std::initializer_list<std::pair<QString, QString>> attributes)
{
    CXmlNode root = m_document.CreateElement(PREFIX + QStringLiteral("profile"));
    for (const auto& [name, value] : attributes)
        root.SetAttribute(name, value);
    // The root has to be in the document before the XML declaration can be inserted in front of
    // it.
    m_document.AppendChild(root);
    m_document.InsertBefore(
        m_document.CreateProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version='1.0' encoding='utf-8'")),
        root);
    return root;
}

// A null pLabel leaves the attribute out, which is not the same as passing an empty label. The
// returned node is the one in the tree, ready to take children.
CXmlNode CProfileXmlWriter::AppendElement(CXmlNode& parent, const QString& name, const QString* pLabel)
{
    CXmlNode element = m_document.CreateElement(PREFIX + name);
    if (pLabel)
        element.SetAttribute(LABEL, *pLabel);
    return parent.AppendChild(element);
}

// The type indexes the name table directly, so it must be 0..4.
CXmlNode CProfileXmlWriter::AppendSection(CXmlNode& root, quint32 dwSectionType, const QString& label)
{
    return AppendElement(root, QString::fromLatin1(MSF_PROFILE_SECTION_ELEM_NAMES[dwSectionType]), &label);
}

// The type must be 0..20, the range of the part name table.
CXmlNode CProfileXmlWriter::AppendPart(CXmlNode& section, quint32 dwPartType, const QString& label)
{
    return AppendElement(section, QString::fromLatin1(MSF_PROFILE_PART_ELEM_NAMES[dwPartType]), &label);
}

CXmlNode CProfileXmlWriter::AppendMember(CXmlNode& part, quint32 dwPartType, const QString& label)
{
    return AppendElement(part, GetProfileMemberElementName(dwPartType), &label);
}

// Makes two levels: the named element, and inside it a "p:item" that holds the text, the shape the
// stream writer's TextItem gives as well.
void CProfileXmlWriter::AppendTextItem(CXmlNode& parent, const QString& name, const QString& text)
{
    CXmlNode element = AppendElement(parent, name);
    AppendElement(element, VALUE_ITEM).SetText(text);
}

// The caller's string is trimmed in place, so it afterwards holds exactly what was written. A
// comment of white space only becomes empty and writes no element.
void CProfileXmlWriter::AppendComment(CXmlNode& parent, QString& comment)
{
    comment = comment.trimmed();
    if (!comment.isEmpty())
        AppendTextItem(parent, QString::fromLatin1(MSF_PROFILE_ITEM_ELEM_NAMES[ITEMTYPE_COMMENT]), comment);
}

int CProfileXmlWriter::Save(const QString& path) const
{
    // The whole text is made before the replacement is set up, so a failure while serialising
    // comes before the target path is touched.
    const QByteArray bytes = m_document.ToXml();
    CProfileFileReplacement file(path);
    file.Write(bytes.constData(), bytes.size());
    return file.Commit();
}

CProfileFileReplacement::CProfileFileReplacement(const QString& path) : m_file(path) {}

CProfileFileReplacement::~CProfileFileReplacement() = default;

void CProfileFileReplacement::Write(const char* pData, qsizetype size)
{
    // Bytes for a file that could not be set up are dropped without a word here; Commit reports
    // the failure.
    if (m_file.IsOpen())
        m_file.Write(pData, size);
}

// XML_S_OK means the file was committed. XML_S_FALSE covers a repeated call, a target that is no
// file and a commit that failed; only a replacement that could not be created throws.
int CProfileFileReplacement::Commit()
{
    if (m_bCommitted)
        return XML_S_FALSE;
    // Set before the attempt, so a commit that failed or threw is not tried again by a later call.
    m_bCommitted = true;
    // What went wrong when the file was set up is reported only now: the
    // caller's own failures while producing the contents come first.
    if (!m_file.IsOpen()) {
        if (m_file.IsNoFileTarget())
            return XML_S_FALSE;
        throw CXmlError(XML_E_ACCESSDENIED, QStringLiteral("cannot create a file beside ") + m_file.TargetPath()
                                                + QStringLiteral(": ") + m_file.ErrorText(),
                        m_file.Error());
    }
    return m_file.Commit() ? XML_S_OK : XML_S_FALSE;
}

// Gives the system's error code, which the bare XML_S_FALSE of a failed Commit does not tell.
int CProfileFileReplacement::SystemError() const
{
    return m_file.Error();
}

// The writer's output function keeps a pointer to this object and feeds m_file through it, so the
// object must stay where it was constructed.
CProfileXmlStreamWriter::CProfileXmlStreamWriter(const QString& path)
    : m_file(path), m_writer([this](const char* pData, qsizetype size) { m_file.Write(pData, size); })
{
}

// The declaration must come before anything else in the output. The namespace declarations may
// follow the other attributes, as XML applies them to the whole start tag, the element's own "p:"
// included.
void CProfileXmlStreamWriter::StartProfileRoot(const QString& namespaceUri, const QString& schemaLocation)
{
    m_writer.ProcessingInstruction("xml", "version='1.0' encoding='utf-8'");
    Start(CStreamNames::Get().profile);
    m_writer.Attribute(PROFILE_ATTR_SCHEMA_LOCATION, schemaLocation);
    m_writer.Attribute(PROFILE_ATTR_XMLNS_P, namespaceUri);
    m_writer.Attribute(PROFILE_ATTR_XMLNS_XSI, QString::fromLatin1(PROFILE_XSI_NAMESPACE));
}

// The element stays open until the matching End, and further attributes must be added before its
// first child. A type beyond the table gets the bare prefix as its name, which keeps the lookup
// inside the array; StartPart and StartMember do the same.
void CProfileXmlStreamWriter::StartSection(quint32 dwSectionType, const QString& label)
{
    const CStreamNames& names = CStreamNames::Get();
    Start(dwSectionType < SECTIONTYPE_MAX ? names.sections[dwSectionType] : names.prefix);
    m_writer.Attribute("label", label);
}

void CProfileXmlStreamWriter::StartPart(quint32 dwPartType, const QString& label)
{
    const CStreamNames& names = CStreamNames::Get();
    Start(dwPartType < PARTTYPE_COUNT ? names.parts[dwPartType] : names.prefix);
    m_writer.Attribute("label", label);
}

void CProfileXmlStreamWriter::StartMember(quint32 dwPartType, const QString& label)
{
    const CStreamNames& names = CStreamNames::Get();
    Start(dwPartType < PARTTYPE_COUNT ? names.members[dwPartType] : names.prefix);
    m_writer.Attribute("label", label);
}

// Rows take no label, unlike the members of other parts; only the element name tells the variable
// row from the rest.
void CProfileXmlStreamWriter::StartConditionRow(bool bVariableRow)
{
    const CStreamNames& names = CStreamNames::Get();
    Start(bVariableRow ? names.conditionVariable : names.members[PARTTYPE_CONDITION]);
}

void CProfileXmlStreamWriter::Attribute(const char* pName, const QString& value)
{
    m_writer.Attribute(pName, value);
}

void CProfileXmlStreamWriter::End()
{
    m_writer.EndElement();
}

// The type indexes the item names unchecked and must be 1..ITEMTYPE_LAST. Both elements are closed
// here, so the caller calls no End.
void CProfileXmlStreamWriter::TextItem(quint32 dwItemType, const QString& text)
{
    const CStreamNames& names = CStreamNames::Get();
    Start(names.items[dwItemType]);
    Start(names.values[DATAKIND_ITEM]);
    m_writer.Text(text);
    m_writer.EndElement();
    m_writer.EndElement();
}

// Trims the caller's string and skips a blank one, as CProfileXmlWriter::AppendComment does, so
// both writers leave out the same comments.
void CProfileXmlStreamWriter::Comment(QString& comment)
{
    comment = comment.trimmed();
    if (!comment.isEmpty())
        TextItem(ITEMTYPE_COMMENT, comment);
}

void CProfileXmlStreamWriter::Item(quint32 dwItemType, const quint32* pIndex,
                                   const QList<ST_PROFILE_XML_VALUE>& values)
{
    const CStreamNames& names = CStreamNames::Get();
    // Tested before anything is started, so a type without an element name leaves no trace in the
    // output.
    if (dwItemType == ITEMTYPE_NONE || dwItemType > ITEMTYPE_LAST)
        return;
    Start(names.items[dwItemType]);
    // The pointer decides, not the number: a null pIndex omits the attribute, while a pointer to 0
    // writes index "0".
    if (pIndex)
        m_writer.Attribute("index", QString::number(*pIndex));
    for (const ST_PROFILE_XML_VALUE& value : values) {
        Start(names.values[ValueElementIndex(value.dwElement)]);
        m_writer.Text(value.strText);
        m_writer.EndElement();
    }
    m_writer.EndElement();
}

int CProfileXmlStreamWriter::Commit()
{
    // The writer must finish first, because whatever it still passes on has to reach m_file before
    // the file is committed. A file that could not be set up also comes to light here, since the
    // writes before it stay silent.
    m_writer.Finish();
    return m_file.Commit();
}

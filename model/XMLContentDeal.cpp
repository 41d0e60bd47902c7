#include "model/XMLContentDeal.h"

#include "model/DeviceModelKind.h"
#include "model/MemberColumns.h"
#include "model/ProfileException.h"
#include "model/ProfileReader.h"
#include "platform/StrToUL.h"

#include <algorithm>
#include <memory>
#include <new>

using namespace ProfileInnerConst;

namespace {

enum : quint32 { LEVEL_MEMBER = 1, LEVEL_ITEM = 2, LEVEL_VALUE = 3 };

bool KeepsLineFeeds(quint32 itemType)
{
    switch (itemType) {
    case ITEMTYPE_NAME:
    case ITEMTYPE_DATA:
    case ITEMTYPE_COMMENT:
    case ITEMTYPE_REMARK:
    case ITEMTYPE_COMMENT1:
    case ITEMTYPE_COMMENT2: return true;
    default: return false;
    }
}

}  // namespace

CXMLContentDeal::CXMLContentDeal(CMSF_Profile_PartInfo* pPart, quint32 dwDeviceModelKind, const QString& namespaceUri)
    : m_pPart(pPart), m_dwDeviceModelKind(dwDeviceModelKind), m_strNamespace(namespaceUri)
{
    m_mapTags.reserve(97);
    for (quint32 type = 1; type < PARTTYPE_COUNT; ++type)
        m_mapTags.insert(QString::fromLatin1(MSF_PROFILE_PART_ELEM_NAMES[type]) + QStringLiteral("Member"),
                         {LEVEL_MEMBER, 0});
    m_mapTags.insert(QString::fromLatin1(MSF_PROFILE_CONDITION_VARIABLE_ELEM), {LEVEL_MEMBER, 0});
    for (quint32 type = 1; type <= ITEMTYPE_REMARK; ++type)
        m_mapTags.insert(QString::fromLatin1(MSF_PROFILE_ITEM_ELEM_NAMES[type]), {LEVEL_ITEM, type});
    for (quint32 kind = DATAKIND_ITEM; kind <= DATAKIND_CONDITIONREF; ++kind)
        m_mapTags.insert(QString::fromLatin1(MSF_PROFILE_VALUE_ELEM_NAMES[kind]), {LEVEL_VALUE, kind});
}

CXMLContentDeal::~CXMLContentDeal() = default;

CMSF_Profile_ItemInfo* CXMLContentDeal::CreateItem(quint32 dwTagType, const QString& index) const
{
    const quint32 dwPartType = m_pPart ? m_pPart->m_dwPartType : PARTTYPE_UNKNOW_PART;
    const bool bEnumComment = dwTagType == ITEMTYPE_COMMENT && dwPartType == PARTTYPE_ENUM;
    const bool bNumbered = dwTagType == ITEMTYPE_CONDITIONXVARIABLE || dwTagType == ITEMTYPE_CONDITIONX
                           || dwTagType == ITEMTYPE_RESULTX || bEnumComment;
    if (!bNumbered) {
        return new CMSF_Profile_ItemInfo(dwTagType);
    }

    quint32 n = StrToUL32(index);
    quint32 type = dwTagType;
    if (bEnumComment) {
        // Any other number stays a comment no column shows until the whole
        // member is read (TakeLoneComment).
        if (n == 1)
            type = ITEMTYPE_COMMENT1;
        else if (n == 2)
            type = ITEMTYPE_COMMENT2;
    } else if (dwPartType == PARTTYPE_CONDITION && n >= 1 && n <= 32) {
        switch (dwTagType) {
        case ITEMTYPE_CONDITIONXVARIABLE: type = ITEMTYPE_CONDITIONVAR_BASE + n; break;
        case ITEMTYPE_CONDITIONX: type = ITEMTYPE_CONDITION_BASE + n; break;
        default: type = ITEMTYPE_RESULT_BASE + n; break;
        }
    }
    // The file's number stays with the item, one no column has too.
    auto* pItem = new CMSF_Profile_ItemInfo(type);
    pItem->m_dwIndex = n;
    pItem->m_bIndexed = true;
    return pItem;
}

void CXMLContentDeal::TakeLoneComment(CMSF_Profile_ElemInfo& elem) const
{
    // The base-device models show an ENUM comment without its number (or
    // with a number no column has) as COMMENT1, so its text stays in
    // sight; only where the member has no COMMENT1 of its own, wherever in
    // the member that one stands. Otherwise it stays what it was read as.
    if (!m_pPart || m_pPart->m_dwPartType != PARTTYPE_ENUM || !ReadsLoneEnumCommentAsComment1(m_dwDeviceModelKind))
        return;
    const int index = IndexOfLoneComment(elem);
    if (index < 0)
        return;
    CMSF_Profile_ItemInfo* pItem = elem.m_arrItems[index];
    elem.m_arrItems.removeAt(index);
    pItem->m_bReadAsComment1 = true;
    pItem->m_dwReadIndex = pItem->m_dwIndex;
    pItem->m_dwItemType = ITEMTYPE_COMMENT1;
    if (pItem->m_bIndexed)
        pItem->m_dwIndex = 1;
    elem.AddItem(pItem);
}

const CXMLContentDeal::_ST_TAG_INFO* CXMLContentDeal::FindTag(const QString& name, const QString& namespaceUri)
{
    ST_TAG_SLOT& slot = m_tagSlots[(reinterpret_cast<quintptr>(name.constData()) >> 4) % TAG_SLOTS];
    if (slot.strName.data_ptr().isSharedWith(name.data_ptr()) && slot.strName.constData() == name.constData()
        && slot.strName.size() == name.size() && slot.strNamespace.data_ptr().isSharedWith(namespaceUri.data_ptr())
        && slot.strNamespace.constData() == namespaceUri.constData()
        && slot.strNamespace.size() == namespaceUri.size())
        return slot.pInfo;
    slot.strName = name;
    slot.strNamespace = namespaceUri;
    slot.pInfo = nullptr;
    if (namespaceUri == m_strNamespace) {
        const auto it = m_mapTags.constFind(name);
        if (it != m_mapTags.constEnd())
            slot.pInfo = &it.value();
    }
    return slot.pInfo;
}

void CXMLContentDeal::startElement(const QString& namespaceUri, const QString& localName, const QString& qName,
                                   const QList<CXmlAttribute>& attributes)
{
    ++m_nDepth;
    if (m_nSkipDepth > 0) {
        ++m_nSkipDepth;
        return;
    }
    if (m_nDepth == 1 || !m_pPart)
        return;  // the part's own element, whose attributes the reader reads

    QString label;
    QString index;
    if (!attributes.isEmpty()) {
        if (const CXmlAttribute* pLabel = FindProgramAttribute(attributes, QLatin1String("label"), m_strNamespace))
            label = pLabel->strValue;
        if (const CXmlAttribute* pIndex = FindProgramAttribute(attributes, QLatin1String("index"), m_strNamespace))
            index = pIndex->strValue;
    }
    const _ST_TAG_INFO* it = FindTag(localName, namespaceUri);
    // A value holds text only: an element inside it, of whatever name, is
    // no part of it, and the value keeps the text around it.
    if (!it || m_bInValue) {
        Skip(qName, localName, namespaceUri, label, true);
        return;
    }
    switch (it->dwLevel) {
    case LEVEL_MEMBER: {
        // A member element inside a member is no row of the part: read as
        // one, it would end the outer member early and lose the outer
        // member's items after it.
        if (m_pCurElem) {
            Skip(qName, localName, namespaceUri, label, true);
            return;
        }
        ++m_dwRows;
        auto* pElem = new CMSF_Profile_ElemInfo;
        // A member holds about one item per column: grown once, not item by item.
        pElem->m_arrItems.reserve(qsizetype(GetMemberColumns(m_pPart->m_dwPartType).size()));
        pElem->m_strLabel = label;
        pElem->m_pParentPart = m_pPart;
        m_pCurElem = pElem;
        m_pPart->AddElem(pElem);
        break;
    }
    case LEVEL_ITEM: {
        if (!m_pCurElem) {
            // The part's comment and label2 are the reader's (ProfileReader.cpp),
            // which reads no label2 of a CONDITION part; any other item
            // outside a member is no column of a row.
            const bool bPartText =
                m_nDepth == 2
                && (localName == QLatin1String("comment")
                    || (localName == QLatin1String("label2") && m_pPart->m_dwPartType != PARTTYPE_CONDITION));
            Skip(qName, localName, namespaceUri, label, !bPartText);
            return;
        }
        // Likewise an item element inside an item: read as an item of the
        // member, a save would move it beside the outer item, whose later
        // values would go.
        if (m_pCurItem) {
            Skip(qName, localName, namespaceUri, label, true);
            return;
        }
        m_strItemTag = localName;
        m_dwItemNumber = index.isEmpty() || !ReadsIndex(*it) ? 0 : StrToUL32(index);
        CMSF_Profile_ItemInfo* pItem = CreateItem(it->dwType, index);
        pItem->m_pParentElem = m_pCurElem;
        m_pCurItem = pItem;
        m_pCurElem->AddItem(pItem);
        break;
    }
    case LEVEL_VALUE:
        if (!m_pCurItem) {
            Skip(qName, localName, namespaceUri, label, true);
            return;
        }
        m_bInValue = true;
        m_dwDataKind = it->dwType;
        m_strText.clear();
        break;
    default: break;
    }
    if (!attributes.isEmpty())
        NoteAttributes(*it, localName, attributes);
}

void CXMLContentDeal::endElement(const QString&, const QString&, const QString&)
{
    --m_nDepth;
    if (m_nSkipDepth > 0) {
        --m_nSkipDepth;
        return;
    }
    // Every element read is a value in an item in a member, each ended
    // before the one around it: the innermost one open ends.
    if (m_bInValue) {
        if (!KeepsLineFeeds(m_pCurItem->m_dwItemType))
            m_strText.remove(QLatin1Char('\n'));
        m_pCurItem->AddData(m_dwDataKind, SharedValueText(m_strText));
        m_strText.clear();
        m_dwDataKind = 0;
        m_bInValue = false;
    } else if (m_pCurItem) {
        m_pCurItem = nullptr;
    } else if (m_pCurElem) {
        TakeLoneComment(*m_pCurElem);
        m_pCurElem = nullptr;
    }
}

bool CXMLContentDeal::ReadsIndex(const _ST_TAG_INFO& tag) const
{
    // As CreateItem decides.
    const quint32 type = tag.dwType;
    if (type == ITEMTYPE_CONDITIONXVARIABLE || type == ITEMTYPE_CONDITIONX || type == ITEMTYPE_RESULTX)
        return true;
    return type == ITEMTYPE_COMMENT && m_pPart && m_pPart->m_dwPartType == PARTTYPE_ENUM;
}

QString CXMLContentDeal::CurrentPlace() const
{
    QString place = m_strPartPlace;
    if (!m_pCurElem)
        return place;
    place += m_pPart->m_dwPartType == PARTTYPE_CONDITION
                 ? QStringLiteral(", row %1").arg(m_dwRows)
                 : QStringLiteral(", member ") + QuotedInPlace(m_pCurElem->m_strLabel);
    if (m_pCurItem) {
        const QString column =
            m_dwItemNumber ? m_strItemTag + QLatin1Char(' ') + QString::number(m_dwItemNumber) : m_strItemTag;
        place += QStringLiteral(", column \"%1\"").arg(column);
    }
    return place;
}

void CXMLContentDeal::Note(const QString& words, int kind)
{
    const QString section = m_pPart->m_pParentSection ? m_pPart->m_pParentSection->m_strLabel : QString();
    if (m_strPartPlace.isEmpty()) {
        m_strPartPlace =
            QStringLiteral("section ") + QuotedInPlace(section) + QStringLiteral(", part ") + QuotedInPlace(m_pPart->m_strLabel);
    }
    QString place = CurrentPlace();
    if (!words.isEmpty())
        place += QStringLiteral(", ") + words;
    // The column it stands in, where the part has one; else the member's label.
    quint32 dwColumn = ITEMTYPE_NONE;
    if (m_pCurItem) {
        const std::span<const quint32> columns = GetMemberColumns(m_pPart->m_dwPartType);
        if (std::find(columns.begin(), columns.end(), m_pCurItem->m_dwItemType) != columns.end())
            dwColumn = m_pCurItem->m_dwItemType;
    }
    if (dwColumn == ITEMTYPE_NONE && m_pCurElem && m_pPart->m_dwPartType != PARTTYPE_CONDITION)
        dwColumn = ITEMTYPE_LABEL;
    ST_UNREAD_PLACE note{place, kind, section, m_pPart->m_strLabel, m_pCurElem ? int(m_dwRows) - 1 : -1,
                         int(dwColumn)};
    // Text is named once per place, however often it stands there.
    QList<ST_UNREAD_PLACE>& notes = m_pPart->m_arrUnread;
    if (kind == UNREAD_TEXT && !notes.isEmpty() && notes.constLast() == note)
        return;
    notes.append(std::move(note));
}

void CXMLContentDeal::Skip(const QString& qName, const QString& localName, const QString& namespaceUri,
                           const QString& label, bool bNamed)
{
    m_nSkipDepth = 1;
    if (!bNamed)
        return;
    QString words = QStringLiteral("tag ") + DescribeUnreadTag(qName, localName, namespaceUri, m_strNamespace);
    if (!label.isEmpty())
        words += QStringLiteral(", label \"%1\"").arg(label);
    Note(words, UNREAD_TAG);
}

void CXMLContentDeal::NoteAttributes(const _ST_TAG_INFO& tag, const QString& localName,
                                     const QList<CXmlAttribute>& attributes)
{
    // The loader reads a member's label and the number of a numbered item
    // (CreateItem), which the item keeps in any part; a condition row is
    // saved without a label, so a label there is not kept either. Each the
    // program's attribute of its name (FindProgramAttribute): any other is
    // another.
    QLatin1String kept;
    if (tag.dwLevel == LEVEL_MEMBER) {
        if (m_pPart->m_dwPartType != PARTTYPE_CONDITION)
            kept = QLatin1String("label");
    } else if (tag.dwLevel == LEVEL_ITEM && ReadsIndex(tag)) {
        kept = QLatin1String("index");
    }
    const CXmlAttribute* pKept = kept.isEmpty() ? nullptr : FindProgramAttribute(attributes, kept, m_strNamespace);
    for (const CXmlAttribute& attribute : attributes) {
        const bool bKept = &attribute == pKept;
        if (bKept || !IsProfileContentAttribute(attribute, false))
            continue;
        // The member or item element itself is what now stands open; a
        // value element is named by its tag.
        QString words;
        if (tag.dwLevel == LEVEL_VALUE)
            words = QStringLiteral("tag \"%1\", ").arg(localName);
        Note(words + QStringLiteral("attribute \"%1\"").arg(attribute.strName), UNREAD_ATTRIBUTE);
    }
}

void CXMLContentDeal::processingInstruction(const QString& target, const QString&)
{
    if (m_nSkipDepth == 0 && m_pPart)
        Note(QStringLiteral("processing instruction \"%1\"").arg(target), UNREAD_INSTRUCTION);
}

void CXMLContentDeal::comment(const QString& text)
{
    if (m_nSkipDepth == 0 && m_pPart)
        Note(CommentInPlace(text), UNREAD_COMMENT);
}

const QString& CXMLContentDeal::SharedValueText(const QString& text)
{
    // Long texts seldom repeat; an empty one stays as it is (null or not).
    if (text.isEmpty() || text.size() > 24)
        return text;
    const qsizetype last = text.size() - 1;
    const uint key = uint(last) * 31u + text[0].unicode() * 7u + text[last].unicode() + text[last / 2].unicode();
    QString& slot = m_valueTexts[key % VALUE_TEXT_SLOTS];
    if (slot != text)
        slot = text;
    return slot;
}

void CXMLContentDeal::characters(const QString& text)
{
    if (m_nSkipDepth > 0 || !m_pPart)
        return;
    if (m_bInValue) {
        m_strText += text;
        return;
    }
    // Text between the elements only lays out the file.
    if (!IsLayoutText(text) && m_nDepth >= 1)
        Note(UnreadSpaceWords(text), UNREAD_TEXT);
}

void LoadPartContent(const CXmlNode& node, CMSF_Profile_PartInfo* pPart, CMSF_Profile_ProfileData* pProfile)
{
    if (node.IsNull() || !pPart)
        return;
    const quint32 dwKind = pProfile ? pProfile->m_dwDeviceModelKind : 0;
    const QString namespaceUri = node.OwnerDocument().DocumentElement().NamespaceUri();
    std::unique_ptr<CXMLContentDeal> pHandler(new (std::nothrow) CXMLContentDeal(pPart, dwKind, namespaceUri));
    if (!pHandler)
        throw CMSF_Profile_MemoryRequestException();
    // The node is already parsed: its events come from walking it, and what
    // has been built is not kept twice.
    XmlParseNodeAndRelease(node, *pHandler);
    // A member cut short by a parse error is still read whole.
    if (pHandler->m_pCurElem)
        pHandler->TakeLoneComment(*pHandler->m_pCurElem);
    // An item element without any value element (cut short by a parse
    // error too) is the item with one empty value: the file names the
    // column, and every writer and value query needs a value to work on.
    for (CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
        if (!pElem)
            continue;
        for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
            if (pItem && pItem->GetDataCount() == 0) {
                // Read, not written: a lone comment keeps the form the file gave it.
                const bool bReadAsComment1 = pItem->m_bReadAsComment1;
                const quint32 dwReadIndex = pItem->m_dwReadIndex;
                pItem->AddData(DATAKIND_ITEM, QString());
                pItem->m_bReadAsComment1 = bReadAsComment1;
                pItem->m_dwReadIndex = dwReadIndex;
            }
        }
    }
}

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

CXMLContentDeal::CXMLContentDeal(CMSF_Profile_PartInfo* pPart, quint32 dwDeviceModelKind)
    : m_pPart(pPart), m_dwDeviceModelKind(dwDeviceModelKind)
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

const CXMLContentDeal::_ST_TAG_INFO* CXMLContentDeal::FindTag(const QString& name)
{
    ST_TAG_SLOT& slot = m_tagSlots[(reinterpret_cast<quintptr>(name.constData()) >> 4) % TAG_SLOTS];
    if (slot.strName.data_ptr().isSharedWith(name.data_ptr()) && slot.strName.constData() == name.constData()
        && slot.strName.size() == name.size())
        return slot.pInfo;
    const auto it = m_mapTags.constFind(name);
    slot.strName = name;
    slot.pInfo = it == m_mapTags.constEnd() ? nullptr : &it.value();
    return slot.pInfo;
}

void CXMLContentDeal::startElement(const QString&, const QString& localName, const QString&,
                                   const QList<CXmlAttribute>& attributes)
{
    ++m_nDepth;
    if (m_nSkipDepth > 0) {
        ++m_nSkipDepth;
        if (m_nQuietDepth > 0)
            ++m_nQuietDepth;
        return;
    }
    if (localName.isEmpty())
        return;
    const _ST_TAG_INFO* it = FindTag(localName);
    if (!it && !m_pUnread)
        return;

    QString label;
    QString index;
    for (const CXmlAttribute& attribute : attributes) {
        if (attribute.strLocalName == QLatin1String("label"))
            label = attribute.strValue;
        else if (attribute.strLocalName == QLatin1String("index"))
            index = attribute.strValue;
    }
    if (m_pUnread)
        NoteElement(it, localName, label);
    if (!it)
        return;
    // A member element inside a member is no row of the part: read as one,
    // it would end the outer member early and lose the outer member's items
    // after it. It is skipped whole, and named (NoteElement).
    if (it->dwLevel == LEVEL_MEMBER && m_bInMember) {
        m_nSkipDepth = 1;
        return;
    }
    // Likewise an item element inside an item: read as an item of the
    // member, a save would move it beside the outer item, whose later
    // values would go.
    if (it->dwLevel == LEVEL_ITEM && m_bInItem) {
        m_nSkipDepth = 1;
        return;
    }

    const bool bBuild = !m_pUnread;
    switch (it->dwLevel) {
    case LEVEL_MEMBER:
        if (m_pPart) {
            m_bInMember = true;
            ++m_dwRows;
            if (m_pUnread)
                m_strMemberLabel = label;
        }
        if (m_pPart && bBuild) {
            auto* pElem = new CMSF_Profile_ElemInfo;
            // A member holds about one item per column: grown once, not item by item.
            pElem->m_arrItems.reserve(qsizetype(GetMemberColumns(m_pPart->m_dwPartType).size()));
            pElem->m_strLabel = label;
            pElem->m_pParentPart = m_pPart;
            m_pCurElem = pElem;
            m_pPart->AddElem(pElem);
        }
        break;
    case LEVEL_ITEM:
        if (m_bInMember) {
            m_bInItem = true;
            if (m_pUnread) {
                m_strItemTag = localName;
                m_dwItemNumber = index.isEmpty() || !ReadsIndex(*it) ? 0 : StrToUL32(index);
            }
        }
        if (m_pCurElem && bBuild) {
            CMSF_Profile_ItemInfo* pItem = CreateItem(it->dwType, index);
            pItem->m_pParentElem = m_pCurElem;
            m_pCurItem = pItem;
            m_pCurElem->AddItem(pItem);
        }
        break;
    case LEVEL_VALUE:
        m_dwDataKind = it->dwType;
        m_strText.clear();
        break;
    default: break;
    }
    // Noted once the element's own place is set; an element named whole
    // takes its attributes with it.
    if (m_pUnread && m_nQuietDepth == 0 && m_nDepth > 1)
        NoteAttributes(it, localName, attributes);
}

void CXMLContentDeal::endElement(const QString&, const QString& localName, const QString&)
{
    --m_nDepth;
    if (m_nQuietDepth > 0)
        --m_nQuietDepth;
    if (m_nSkipDepth > 0) {
        --m_nSkipDepth;
        return;
    }
    const _ST_TAG_INFO* it = FindTag(localName);
    if (!it)
        return;
    switch (it->dwLevel) {
    case LEVEL_MEMBER:
        if (m_pCurElem)
            TakeLoneComment(*m_pCurElem);
        m_pCurElem = nullptr;
        m_bInMember = false;
        break;
    case LEVEL_ITEM:
        m_pCurItem = nullptr;
        m_bInItem = false;
        break;
    case LEVEL_VALUE:
        if (m_pCurItem) {
            if (!KeepsLineFeeds(m_pCurItem->m_dwItemType))
                m_strText.remove(QLatin1Char('\n'));
            m_pCurItem->AddData(m_dwDataKind, SharedValueText(m_strText));
        }
        m_strText.clear();
        m_dwDataKind = 0;
        break;
    default: break;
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
    // Put into words only when something is named: the walk passes every
    // member and item of the file.
    if (!m_bInMember)
        return QString();
    QString place = m_pPart && m_pPart->m_dwPartType == PARTTYPE_CONDITION
                        ? QStringLiteral("row %1").arg(m_dwRows)
                        : QStringLiteral("member \"%1\"").arg(m_strMemberLabel);
    if (m_bInItem) {
        const QString column =
            m_dwItemNumber ? m_strItemTag + QLatin1Char(' ') + QString::number(m_dwItemNumber) : m_strItemTag;
        place += QStringLiteral(", column \"%1\"").arg(column);
    }
    return place;
}

void CXMLContentDeal::NoteElement(const _ST_TAG_INFO* pTag, const QString& localName, const QString& label)
{
    // What an element already named holds goes with it.
    if (m_nQuietDepth > 0) {
        ++m_nQuietDepth;
        return;
    }
    if (m_nDepth <= 1)
        return;  // the part's own element, whose attributes the reader reads
    bool bUnread = !pTag;
    if (pTag && ((pTag->dwLevel == LEVEL_MEMBER && m_bInMember) || (pTag->dwLevel == LEVEL_ITEM && m_bInItem))) {
        bUnread = true;  // skipped with all it holds (startElement)
    } else if (pTag && pTag->dwLevel == LEVEL_ITEM && !m_bInMember) {
        // The part's comment and label2 are the reader's (ProfileReader.cpp),
        // which reads no label2 of a CONDITION part.
        const bool bCondition = m_pPart && m_pPart->m_dwPartType == PARTTYPE_CONDITION;
        const bool bPartText =
            localName == QLatin1String("comment") || (localName == QLatin1String("label2") && !bCondition);
        if (m_nDepth == 2 && bPartText) {
            m_nQuietDepth = 1;
            return;
        }
        bUnread = true;
    } else if (pTag && pTag->dwLevel == LEVEL_VALUE && !m_bInItem) {
        bUnread = true;
    }
    if (!bUnread)
        return;
    m_nQuietDepth = 1;
    QStringList words;
    const QString place = CurrentPlace();
    if (!place.isEmpty())
        words << place;
    words << QStringLiteral("tag \"%1\"").arg(localName);
    if (!label.isEmpty())
        words << QStringLiteral("label \"%1\"").arg(label);
    m_pUnread->append({words.join(QStringLiteral(", ")), UNREAD_TAG});
}

void CXMLContentDeal::NoteAttributes(const _ST_TAG_INFO* pTag, const QString& localName,
                                     const QList<CXmlAttribute>& attributes)
{
    // The loader reads a member's label and the number of a numbered item
    // (CreateItem), which the item keeps in any part; a condition row is
    // saved without a label, so a label there is not kept either.
    QLatin1String kept;
    if (pTag->dwLevel == LEVEL_MEMBER) {
        if (!m_pPart || m_pPart->m_dwPartType != PARTTYPE_CONDITION)
            kept = QLatin1String("label");
    } else if (pTag->dwLevel == LEVEL_ITEM && ReadsIndex(*pTag)) {
        kept = QLatin1String("index");
    }
    for (const CXmlAttribute& attribute : attributes) {
        if ((!kept.isEmpty() && attribute.strLocalName == kept) || !IsProfileContentAttribute(attribute))
            continue;
        QString place = CurrentPlace();
        // The member or item element itself is what now stands open; a
        // value element is named by its tag.
        if (pTag->dwLevel == LEVEL_VALUE)
            place += QStringLiteral(", tag \"%1\"").arg(localName);
        m_pUnread->append({place + QStringLiteral(", attribute \"%1\"").arg(attribute.strName), UNREAD_ATTRIBUTE});
    }
}

void CXMLContentDeal::NoteText(const QString& text)
{
    // Text between the elements only lays out the file; a value's own text
    // is read.
    if (m_nSkipDepth > 0 || m_nQuietDepth > 0 || m_nDepth < 1 || (m_bInItem && m_dwDataKind != 0))
        return;
    const bool bBlank = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
    if (bBlank)
        return;
    const ST_UNREAD_PLACE place{CurrentPlace(), UNREAD_TEXT};
    if (m_pUnread->isEmpty() || m_pUnread->constLast() != place)
        m_pUnread->append(place);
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
    if (m_nSkipDepth > 0)
        return;
    if (m_pCurItem)
        m_strText += text;
    else if (m_pUnread)
        NoteText(text);
}

void LoadPartContent(const CXmlNode& node, CMSF_Profile_PartInfo* pPart, CMSF_Profile_ProfileData* pProfile)
{
    if (node.IsNull() || !pPart)
        return;
    const quint32 dwKind = pProfile ? pProfile->m_dwDeviceModelKind : 0;
    std::unique_ptr<CXMLContentDeal> pHandler(new (std::nothrow) CXMLContentDeal(pPart, dwKind));
    if (!pHandler)
        throw CMSF_Profile_MemoryRequestException();
    // The node is already parsed: its events come from walking it, and what
    // has been built is not kept twice.
    XmlParseNodeAndRelease(node, *pHandler);
    // A member cut short by a parse error is still read whole.
    if (pHandler->m_pCurElem)
        pHandler->TakeLoneComment(*pHandler->m_pCurElem);
    // An item element without any value element (nested in another item,
    // or cut short by a parse error too) is the item with one empty value:
    // the file names the column, and every writer and value query needs a
    // value to work on.
    for (CMSF_Profile_ElemInfo* pElem : pPart->m_arrElems) {
        if (!pElem)
            continue;
        for (CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
            if (pItem && pItem->GetDataCount() == 0)
                pItem->AddData(DATAKIND_ITEM, QString());
        }
    }
}

QList<ST_UNREAD_PLACE> DescribeUnreadPartContent(const CXmlNode& node, CMSF_Profile_PartInfo* pPart,
                                                 quint32 dwDeviceModelKind)
{
    QList<ST_UNREAD_PLACE> places;
    if (node.IsNull() || !pPart)
        return places;
    CXMLContentDeal handler(pPart, dwDeviceModelKind);
    handler.m_pUnread = &places;
    XmlParseNode(node, handler);
    return places;
}

#pragma once
// The part content loader: builds a part's elements, items and values from
// the part's kept XML node, the first time they are asked for.

#include "model/ProfileModel.h"
#include "model/ProfileReader.h"
#include "platform/XmlContentHandler.h"

#include <QHash>
#include <QList>
#include <QString>

// Turns the content events of one part into elements, items and values,
// recognising the member, item and value elements by a fixed name table.
class CXMLContentDeal : public CXmlContentHandler
{
public:
    struct _ST_TAG_INFO {
        quint32 dwLevel = 0;  // 1 member, 2 item, 3 value
        quint32 dwType = 0;   // item type (level 2), data kind (level 3)
    };

    CXMLContentDeal(CMSF_Profile_PartInfo* pPart, quint32 dwDeviceModelKind);
    ~CXMLContentDeal() override;
    CXMLContentDeal(const CXMLContentDeal&) = delete;
    CXMLContentDeal& operator=(const CXMLContentDeal&) = delete;

    void startElement(const QString& namespaceUri, const QString& localName, const QString& qName,
                      const QList<CXmlAttribute>& attributes) override;
    void endElement(const QString& namespaceUri, const QString& localName, const QString& qName) override;
    void characters(const QString& text) override;

    CMSF_Profile_PartInfo* m_pPart;
    CMSF_Profile_ElemInfo* m_pCurElem = nullptr;
    CMSF_Profile_ItemInfo* m_pCurItem = nullptr;
    QString m_strText;
    quint32 m_dwDataKind = 0;
    QHash<QString, _ST_TAG_INFO> m_mapTags;
    quint32 m_dwDeviceModelKind;

    // At the end of a member: a lone ENUM comment becomes COMMENT1 where
    // the device model shows it so and the member has none.
    void TakeLoneComment(CMSF_Profile_ElemInfo& elem) const;

    // Set, the handler builds nothing and only notes here what the walk
    // would not read, each place after the part's (DescribeUnreadPartContent).
    QList<ST_UNREAD_PLACE>* m_pUnread = nullptr;

private:
    // Where the walk stands, as the loader decides what it reads: a member
    // and an item are open exactly when the loader has a current element or
    // item, so that noting sees what loading does.
    bool m_bInMember = false;
    bool m_bInItem = false;
    int m_nDepth = 0;       // of the element being read; the part's own is 1
    int m_nQuietDepth = 0;  // inside an element named already, or the part's own comment
    quint32 m_dwRows = 0;   // members met, for the rows of a CONDITION part
    QString m_strMemberLabel;  // of the member open, for naming (CurrentPlace)
    QString m_strItemTag;      // of the item open, and its number where the loader reads one
    quint32 m_dwItemNumber = 0;
    int m_nSkipDepth = 0;   // inside a member in a member, or an item in an item, which is not read
    void NoteElement(const _ST_TAG_INFO* pTag, const QString& localName, const QString& label);
    // The attributes of a member, item or value element that is read, but
    // that the loader does not read.
    void NoteAttributes(const _ST_TAG_INFO* pTag, const QString& localName, const QList<CXmlAttribute>& attributes);
    void NoteText(const QString& text);
    QString CurrentPlace() const;
    // Whether the loader reads an item element's "index" (level 2 only).
    bool ReadsIndex(const _ST_TAG_INFO& tag) const;

    CMSF_Profile_ItemInfo* CreateItem(quint32 dwTagType, const QString& index) const;
    // The entry of m_mapTags for a name; null for a name that is no tag.
    const _ST_TAG_INFO* FindTag(const QString& name);

    // Names met last with their entries. The walker hands the same string
    // for every element of a name, so a slot is found by the string's
    // storage, which the slot's own copy keeps from being reused.
    struct ST_TAG_SLOT {
        QString strName;
        const _ST_TAG_INFO* pInfo = nullptr;
    };
    static constexpr int TAG_SLOTS = 32;
    ST_TAG_SLOT m_tagSlots[TAG_SLOTS];

    // A short value text met before in the part, else the text itself:
    // members repeat their data types, access modes and defaults, and the
    // items then share one string instead of each holding a copy.
    // A slot is chosen by the text's length and three of its characters
    // (a full hash costs more than the sharing saves); a new text takes
    // over its slot.
    const QString& SharedValueText(const QString& text);
    static constexpr int VALUE_TEXT_SLOTS = 64;
    QString m_valueTexts[VALUE_TEXT_SLOTS];
};

// Builds the part's elements from the node; the node's children are freed
// as they are built (XmlParseNodeAndRelease), as nothing reads them again.
// Exceptions pass on to the caller, which empties the part.
void LoadPartContent(const CXmlNode& node, CMSF_Profile_PartInfo* pPart, CMSF_Profile_ProfileData* pProfile);

// What loading the part from the node would not read, each place after the
// part's own (`member "M", column "comment", tag "t"`, empty for the part
// itself): an element of no name the loader knows, or one it skips where it
// stands (an item outside a member, a value outside an item; the part's own
// comment and label2 are the reader's), named once with what it holds; and
// text outside every value element, once per place. The node is walked as
// it is: nothing is built, freed or changed.
QList<ST_UNREAD_PLACE> DescribeUnreadPartContent(const CXmlNode& node, CMSF_Profile_PartInfo* pPart,
                                                 quint32 dwDeviceModelKind);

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
// recognising the member, item and value elements by a fixed table of the
// local names of the profile's namespace. Whatever it does not read where
// it stands (an element of no name it knows there, of another namespace,
// or inside a value) it skips with all it holds, and notes into the part
// (m_arrUnread) in the same pass, XML comments with it, so what is named is
// what is not read.
class CXMLContentDeal : public CXmlContentHandler
{
public:
    struct _ST_TAG_INFO {
        quint32 dwLevel = 0;  // 1 member, 2 item, 3 value
        quint32 dwType = 0;   // item type (level 2), data kind (level 3)
    };

    // namespaceUri: the profile's, which the root carries.
    CXMLContentDeal(CMSF_Profile_PartInfo* pPart, quint32 dwDeviceModelKind, const QString& namespaceUri);
    ~CXMLContentDeal() override;
    CXMLContentDeal(const CXMLContentDeal&) = delete;
    CXMLContentDeal& operator=(const CXMLContentDeal&) = delete;

    void startElement(const QString& namespaceUri, const QString& localName, const QString& qName,
                      const QList<CXmlAttribute>& attributes) override;
    void endElement(const QString& namespaceUri, const QString& localName, const QString& qName) override;
    void characters(const QString& text) override;
    void processingInstruction(const QString& target, const QString& data) override;
    void comment(const QString& text) override;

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

private:
    QString m_strNamespace;
    bool m_bInValue = false;
    int m_nDepth = 0;       // of the element being read; the part's own is 1
    int m_nSkipDepth = 0;   // inside an element skipped with all it holds
    quint32 m_dwRows = 0;   // members read, for the rows of a CONDITION part
    QString m_strItemTag;   // of the item open, and its number where the loader reads one
    quint32 m_dwItemNumber = 0;
    QString m_strPartPlace;  // `section "S", part "P"`, made at the first note

    // Skips the element with all it holds; named unless the reader read it
    // (the part's own comment and label2).
    void Skip(const QString& qName, const QString& localName, const QString& namespaceUri, const QString& label,
              bool bNamed);
    void Note(const QString& words, int kind);
    // The attributes of a member, item or value element that is read, but
    // that the loader does not read.
    void NoteAttributes(const _ST_TAG_INFO& tag, const QString& localName, const QList<CXmlAttribute>& attributes);
    // The member and item open, put into words only when something is named.
    QString CurrentPlace() const;
    // Whether the loader reads an item element's "index" (level 2 only).
    bool ReadsIndex(const _ST_TAG_INFO& tag) const;

    CMSF_Profile_ItemInfo* CreateItem(quint32 dwTagType, const QString& index) const;
    // The entry of m_mapTags for an element; null for a name that is no
    // tag, and for every element of another namespace.
    const _ST_TAG_INFO* FindTag(const QString& name, const QString& namespaceUri);

    // Names met last with their entries. The walker hands the same strings
    // for every element of a name, so a slot is found by the strings'
    // storage, which the slot's own copies keep from being reused.
    struct ST_TAG_SLOT {
        QString strName;
        QString strNamespace;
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
// What the node holds that is not read is noted into the part, each place
// whole (`section "S", part "P", member "M", column "comment", tag "t"`),
// with the member's row. Exceptions pass on to the caller, which empties
// the part.
void LoadPartContent(const CXmlNode& node, CMSF_Profile_PartInfo* pPart, CMSF_Profile_ProfileData* pProfile);

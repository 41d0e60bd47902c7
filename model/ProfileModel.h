#pragma once
// The in-memory profile: profile -> sections -> parts -> elements -> items.
//
// The classes have no virtual functions and are shared as they are between
// the program and the plug-ins, which all compile this same library: keep the
// field order and types stable. Each container owns its children; remove
// operations only unlink, and the caller owns what it removed.

#include "model/NodeList.h"
#include "model/ProfileConst.h"
#include "model/ProfileValueList.h"
#include "model/UnreadPlace.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

class CXmlNode;  // a node of a loaded XML document; keeps its document alive
class CXmlDocument;
class CMSF_Profile_ProfileData;
class CMSF_Profile_SectionInfo;
class CMSF_Profile_PartInfo;
class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;
struct _ST_MSF_PROFILE_BIT_CONDITION;           // model/ValueExpression.h
struct _ST_MSF_PROFILE_CONDITION_RESULT_TABLE;  // model/ValueExpression.h
struct _ST_MSF_PROFILE_CONST_CONDITION_RESULT_TABLE;  // model/ValueExpression.h

using CMSF_Profile_SectionArray = QList<CMSF_Profile_SectionInfo*>;
using CMSF_Profile_PartArray = QList<CMSF_Profile_PartInfo*>;
using CMSF_Profile_ElemArray = QList<CMSF_Profile_ElemInfo*>;
using CMSF_Profile_ItemArray = QList<CMSF_Profile_ItemInfo*>;

// A node's children as a holder of the const node sees them: const nodes,
// in their order. Every node hands its children out so on a const node
// (Sections, Parts, Elems, Items, and its public list itself, a
// CProfileNodeList: model/NodeList.h), and its lookups answer a const node
// with a const one, so that whoever is given a profile const (every plug-in
// is given the check's content so) reaches nothing through it that it could
// change. Valid while the list is unchanged.
template <class TNode>
using CConstNodeList = std::span<const TNode* const>;

template <class TNode>
CConstNodeList<TNode> AsConstNodes(const CProfileNodeList<TNode>& nodes)
{
    return nodes.ConstNodes();
}

using CMSF_Profile_ConstSectionArray = QList<const CMSF_Profile_SectionInfo*>;
using CMSF_Profile_ConstPartArray = QList<const CMSF_Profile_PartInfo*>;
using CMSF_Profile_ConstElemArray = QList<const CMSF_Profile_ElemInfo*>;
using CMSF_Profile_ConstItemArray = QList<const CMSF_Profile_ItemInfo*>;

// The number that tells a section or part apart from every other one this
// deliverable has made or will make: it survives renames and moves, a copy
// gets its own, and none is handed out twice, so a node made later at a
// freed node's address is never taken for it. Never 0.
quint64 NewProfileNodeSerial();

// Kind tags at the start of every node.
enum : quint32 {
    MSF_KIND_SECTION = 0,
    MSF_KIND_PART = 1,
    MSF_KIND_ELEM = 2,
    MSF_KIND_ITEM = 3,
    MSF_KIND_PROFILE = 4,
};

// One cell of a row: an item type and its ordered list of values.
class CMSF_Profile_ItemInfo
{
public:
    CMSF_Profile_ItemInfo() = default;
    // An item of the type. An item of a numbered type (CONDITIONn, RESULTn,
    // COMMENTn) gets the type's number with it: this is how items are made,
    // so that no item of such a type is without its number.
    explicit CMSF_Profile_ItemInfo(quint32 dwItemType);
    // A copy in every field, its number and numbered form included.
    CMSF_Profile_ItemInfo(const CMSF_Profile_ItemInfo& src);
    CMSF_Profile_ItemInfo& operator=(const CMSF_Profile_ItemInfo&) = delete;
    // An item deleted during a run of finds by index takes what the run
    // kept for it along (model/LabelIndex.h).
    ~CMSF_Profile_ItemInfo();

    // Every write of the values goes through these, which drop the
    // classification of the old values: it is found anew when next asked.
    void AddData(const _ST_MSF_PROFILE_DATAINFO& value);
    void AddData(quint32 dwDataKind, const QString& text);
    void SetValues(const QList<_ST_MSF_PROFILE_DATAINFO>& values);
    _ST_MSF_PROFILE_DATAINFO GetDataAt(qsizetype index) const;
    qsizetype GetDataCount() const { return m_arrData.size(); }
    // The first value's text, as the item holds it.
    const QString& GetValueText() const;
    void SetValueText(const QString& text);
    // The plain value's text; a const item answers without keeping its kind.
    QString GetPlainValue();
    QString GetPlainValue() const;
    void GetListItems(CMSF_Profile_ItemArray& array);

    // Value kind 1..24 of the item's value. The first form classifies once
    // and keeps the kind until the values change; the const form reads the
    // kept kind, or classifies without keeping it where there is none yet
    // (the content a check is given is classified by its maker).
    quint32 GetValueKind();
    quint32 GetValueKind() const;
    // Drops the kept classification.
    void ForgetValueKind();

private:
    // After every write of the values: the classification goes, and so does
    // the form the file gave a comment read as COMMENT1.
    void ValuesWritten();

public:

    // Value notation and reference resolution. Each has a const form for
    // whoever only reads (the check's rules, the device models): it keeps
    // nothing in the item, and a resolver's const form answers with a const
    // node; the other form keeps the item's value kind (GetValueKind).

    // Value notation. The temporary items these fill in belong
    // to the caller, who frees them with DeleteItemInfoArray.
    void SplitListValue(CMSF_Profile_ItemArray& array);
    void SplitListValue(CMSF_Profile_ItemArray& array) const;
    // With bStrict set, a "*" value naming a missing part
    // empties the whole array.
    void SplitListValue(CMSF_Profile_ItemArray& array, int bStrict);
    void SplitListValue(CMSF_Profile_ItemArray& array, int bStrict) const;
    void ExpandMacroValue(CMSF_Profile_ItemArray& array);
    void ExpandMacroValue(CMSF_Profile_ItemArray& array) const;

    // Reference resolution; null means "leads nowhere".
    CMSF_Profile_PartInfo* GetRefPart();         // kind 14
    const CMSF_Profile_PartInfo* GetRefPart() const;
    CMSF_Profile_PartInfo* GetStructRefPart();   // kind 6
    const CMSF_Profile_PartInfo* GetStructRefPart() const;
    CMSF_Profile_PartInfo* GetNamedPart();       // kind 1
    const CMSF_Profile_PartInfo* GetNamedPart() const;
    CMSF_Profile_ElemInfo* GetRefElem();         // kind 15
    const CMSF_Profile_ElemInfo* GetRefElem() const;
    CMSF_Profile_ItemInfo* GetRefItem();         // kind 16
    const CMSF_Profile_ItemInfo* GetRefItem() const;
    CMSF_Profile_ElemInfo* GetValueElement(const CMSF_Profile_ElemInfo* pElem);  // kind 11
    const CMSF_Profile_ElemInfo* GetValueElement(const CMSF_Profile_ElemInfo* pElem) const;
    // Kind 9: {step code, new temporary item holding the target}; the caller
    // deletes the item.
    std::pair<quint32, CMSF_Profile_ItemInfo*> GetSequenceTarget();
    std::pair<quint32, CMSF_Profile_ItemInfo*> GetSequenceTarget() const;

    // Value expressions (model/ValueExpression.h); each but
    // GetAsteriskElements accepts only the value kind noted. A const form
    // keeps nothing in the item, as above; its temporary items hang on the
    // item's element as the other form's do.
    void SplitWaitCondition(CMSF_Profile_ItemArray& array);                            // 7
    void SplitWaitCondition(CMSF_Profile_ItemArray& array) const;
    _ST_MSF_PROFILE_BIT_CONDITION GetBitCondition();                                     // 8
    void GetAllValueElements(CMSF_Profile_ElemArray& array);                            // 17
    void GetReferencedItems(CMSF_Profile_ItemArray& array);                             // 18
    void GetAsteriskElements(CMSF_Profile_ElemArray& array);
    QString GetStructMemberAddress(QString& strAddress, CMSF_Profile_ElemInfo*& pMember);  // 13
    CMSF_Profile_PartInfo* GetResultRefPart(quint32& dwResultNumber);                   // 20
    const CMSF_Profile_PartInfo* GetResultRefPart(quint32& dwResultNumber) const;
    void GetConditionResultItems(_ST_MSF_PROFILE_CONDITION_RESULT_TABLE& table);        // 20
    void GetConditionResultItems(_ST_MSF_PROFILE_CONST_CONDITION_RESULT_TABLE& table) const;
    CMSF_Profile_ElemInfo* GetValueRefElem();                                            // 21
    const CMSF_Profile_ElemInfo* GetValueRefElem() const;

    // Element, part, section and profile all present.
    bool IsAttached() const;
    // The parent element; const from a const item, as m_pParentElem gives
    // it (a CProfileNodeLink: model/NodeList.h).
    CMSF_Profile_ElemInfo* ParentElem() { return m_pParentElem; }
    const CMSF_Profile_ElemInfo* ParentElem() const { return m_pParentElem; }
    // The profile's format version begins with "0", or the item is not attached.
    bool IsLegacyNotation() const;

    quint32 m_dwKind = MSF_KIND_ITEM;
    quint32 m_dwItemType = ITEMTYPE_NONE;
    CProfileNodeLink<CMSF_Profile_ElemInfo> m_pParentElem;
    quint32 m_dwLiteral = 0;
    CMSF_Profile_ValueList m_arrData;
    // The kind GetValueKind found, 0 until then and again after a write of
    // the values. The value methods keep nothing else in the item: what they
    // work on is their own.
    quint32 m_dwValueKind = 0;
    // The item's number, 1 to 32 ("index" in the files), and whether the
    // item carries one: every item of a numbered type does, with its type's
    // number; an item of an un-numbered type does when a file numbered it
    // ("conditionX" 33, an ENUM "comment" 3), and keeps that number. Every
    // item is of this one class, so the number is read from the item itself
    // and never guessed from the type.
    quint32 m_dwIndex = 0;
    bool m_bIndexed = false;
    // An ENUM comment that the reader took for COMMENT1 (a lone comment
    // under a device model that reads it so) keeps the form the file gave
    // it: m_dwReadIndex is the file's number, 0 where it had none. The
    // project file writes it in that form again while its values stay as
    // read, so that every device model reads the saved file as it read the
    // file; a write of its values drops the form.
    bool m_bReadAsComment1 = false;
    quint32 m_dwReadIndex = 0;
};

// The item when it carries a number, else null.
inline const CMSF_Profile_ItemInfo* AsIndexedItem(const CMSF_Profile_ItemInfo& item)
{
    return item.m_bIndexed ? &item : nullptr;
}

// One member (grid row) of a part.
class CMSF_Profile_ElemInfo
{
public:
    CMSF_Profile_ElemInfo() = default;
    CMSF_Profile_ElemInfo(const CMSF_Profile_ElemInfo& src);
    CMSF_Profile_ElemInfo& operator=(const CMSF_Profile_ElemInfo&) = delete;
    ~CMSF_Profile_ElemInfo();

    // An item joins its column's place among the items (model/MemberColumns.h)
    // once the element has a part; a type no column shows, and a second
    // item of a column, go last.
    void AddItem(CMSF_Profile_ItemInfo* pItem);
    void SetItem(CMSF_Profile_ItemInfo* pItem, int deleteOld);
    // Puts the items in their columns' order (of the parent part), keeping
    // the order of those no column shows; for elements built before they
    // joined a part.
    void ArrangeItems();
    void RemoveItem(quint32 itemType);
    int IndexOfItem(quint32 itemType) const;
    const CMSF_Profile_ItemInfo* FindItem(quint32 itemType, int depth = 0) const;
    CMSF_Profile_ItemInfo* FindItem(quint32 itemType, int depth = 0);
    // The items: to change from a changeable element, const from a const one
    // (as Items()).
    void GetItems(CMSF_Profile_ItemArray& array);
    void GetItems(CMSF_Profile_ConstItemArray& array) const;
    CConstNodeList<CMSF_Profile_ItemInfo> Items() const { return AsConstNodes(m_arrItems); }
    // The element named by the REF its column shows (first value of a list);
    // null where no column shows a REF. A const element answers a const one.
    CMSF_Profile_ElemInfo* GetRefTarget();
    const CMSF_Profile_ElemInfo* GetRefTarget() const;
    // The parent part; const from a const element, as m_pParentPart gives
    // it.
    CMSF_Profile_PartInfo* ParentPart() { return m_pParentPart; }
    const CMSF_Profile_PartInfo* ParentPart() const { return m_pParentPart; }
    // The elements pElem's TARGET designates, appended to the array; with
    // bExpand a command stands for its argument part's elements
    // (model/DataTypeCheck.h). 1 when they all resolve, else 0.
    static int GetTargetElems(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ElemArray& array, int bExpand);

    quint32 m_dwKind = MSF_KIND_ELEM;
    CProfileNodeList<CMSF_Profile_ItemInfo> m_arrItems;
    QString m_strLabel;
    CProfileNodeLink<CMSF_Profile_PartInfo> m_pParentPart;
    quint32 m_dwRowNumber = 0;
};

// A labelled part of one part type. Elements are built from the kept XML
// node the first time anybody asks for them.
class CMSF_Profile_PartInfo
{
public:
    // Builds a part's elements from its kept node: the content loader
    // (LoadPartContent, XMLContentDeal.h) unless a test puts another in.
    using ContentLoader = void (*)(const CXmlNode& node, CMSF_Profile_PartInfo* pPart,
                                   CMSF_Profile_ProfileData* pProfile);

    CMSF_Profile_PartInfo() = default;
    CMSF_Profile_PartInfo(const CMSF_Profile_PartInfo& src);
    CMSF_Profile_PartInfo& operator=(const CMSF_Profile_PartInfo&) = delete;
    ~CMSF_Profile_PartInfo();

    int EnsureElementsLoaded();
    // The same for a holder of the const part. A part's members are its
    // kept XML node read once: building them changes nothing the part holds,
    // whoever asks first, so a const part builds them too. This is the one
    // place the model writes through a const node; what it writes is the
    // model's own (the member list and the node it is read from), and
    // nothing changeable leaves it.
    int EnsureElementsLoaded() const;
    int GetElemCount();
    void AddElem(CMSF_Profile_ElemInfo* pElem);
    void GetElems(CMSF_Profile_ElemArray& array);
    CMSF_Profile_ElemInfo* FindElem(const QString& label);
    // A const part builds nothing here: these see the elements built so
    // far, which for a loaded part (every part of a check's content, every
    // part of a profile whose parts were all loaded, every part a lookup
    // has loaded through EnsureElementsLoaded) are all of them.
    CConstNodeList<CMSF_Profile_ElemInfo> Elems() const { return AsConstNodes(m_arrElems); }
    const CMSF_Profile_ElemInfo* FindElem(const QString& label) const;

    // The parent section; const from a const part.
    CMSF_Profile_SectionInfo* ParentSection() { return m_pParentSection; }
    const CMSF_Profile_SectionInfo* ParentSection() const { return m_pParentSection; }

    // Test seam: replaces the content loader; null restores LoadPartContent.
    static void SetContentLoader(ContentLoader loader);

    quint32 m_dwKind = MSF_KIND_PART;
    QString m_strLabel;
    QString m_strComment;
    quint32 m_dwPartType = PARTTYPE_UNKNOW_PART;
    CProfileNodeLink<CMSF_Profile_SectionInfo> m_pParentSection;
    QString m_strLabel2;
    CProfileNodeList<CMSF_Profile_ElemInfo> m_arrElems;
    quint32 m_dwLoaded = 0;
    std::shared_ptr<CXmlNode> m_pKeptNode;
    // CONDITION parts only: numbers of condition and result columns.
    quint32 m_dwConditionNumber = 0;
    quint32 m_dwResultNumber = 0;
    // Not copied: a copy is another node.
    quint64 m_nSerial = NewProfileNodeSerial();
    // What the reader and the loader met in the part's XML and did not
    // read, each place whole (DescribeUnreadContent). Not copied either: a
    // copy holds only what was read.
    QList<ST_UNREAD_PLACE> m_arrUnread;

private:
    void DeleteElems();
};

// A labelled section of one section type.
class CMSF_Profile_SectionInfo
{
public:
    CMSF_Profile_SectionInfo() = default;
    CMSF_Profile_SectionInfo(const CMSF_Profile_SectionInfo& src);
    CMSF_Profile_SectionInfo& operator=(const CMSF_Profile_SectionInfo&) = delete;
    ~CMSF_Profile_SectionInfo();

    void AddPart(CMSF_Profile_PartInfo* pPart);
    void RemovePart(const QString& label);
    const CMSF_Profile_PartInfo* FindPart(const QString& label) const;
    CMSF_Profile_PartInfo* FindPart(const QString& label);
    int IndexOfPart(const CMSF_Profile_PartInfo* pPart) const;
    // GetParts and Get fill parts to change from a changeable section, const
    // parts from a const one (as Parts()).
    void GetParts(CMSF_Profile_PartArray& array);
    void GetParts(CMSF_Profile_ConstPartArray& array) const;
    CConstNodeList<CMSF_Profile_PartInfo> Parts() const { return AsConstNodes(m_arrParts); }
    // The parts of the type, in order.
    void Get(quint32 dwPartType, CMSF_Profile_PartArray& rclsPartInfoArray);
    void Get(quint32 dwPartType, CMSF_Profile_ConstPartArray& rclsPartInfoArray) const;
    // The parent profile; const from a const section.
    CMSF_Profile_ProfileData* ParentProfile() { return m_pParentProfile; }
    const CMSF_Profile_ProfileData* ParentProfile() const { return m_pParentProfile; }

    quint32 m_dwKind = MSF_KIND_SECTION;
    QString m_strLabel;
    QString m_strComment;
    quint32 m_dwSectionType = SECTIONTYPE_UNKNOW;
    CProfileNodeLink<CMSF_Profile_ProfileData> m_pParentProfile;
    CProfileNodeList<CMSF_Profile_PartInfo> m_arrParts;
    quint32 m_bExpanded = 0;  // tree node expanded
    // Not copied: a copy is another node.
    quint64 m_nSerial = NewProfileNodeSerial();
    // What the reader met in the section's XML, or in the node of the root
    // the section stands for, and did not read (DescribeUnreadContent).
    QList<ST_UNREAD_PLACE> m_arrUnread;
};

// The root of a profile.
class CMSF_Profile_ProfileData
{
public:
    explicit CMSF_Profile_ProfileData(quint32 dwDeviceModelKind = 0);
    // Reads a profile, project or template file (ProfileReader.cpp); the
    // parts keep their nodes until their elements are first asked for.
    CMSF_Profile_ProfileData(const QString& strPath, quint32 dwDeviceModelKind);
    // Reads a profile file after validating it against the format's schema;
    // a "%s" in the pattern stands for the version folder that the root's
    // namespace names (ProfileSchemaReader.cpp).
    CMSF_Profile_ProfileData(const QString& strPath, const QString& strSchemaPathPattern, quint32 dwDeviceModelKind);
    CMSF_Profile_ProfileData(const CMSF_Profile_ProfileData&) = delete;
    CMSF_Profile_ProfileData& operator=(const CMSF_Profile_ProfileData&) = delete;
    ~CMSF_Profile_ProfileData();

    void AddSection(CMSF_Profile_SectionInfo* pSection);
    void RemoveSection(const QString& label);
    const CMSF_Profile_SectionInfo* FindSection(const QString& label) const;
    CMSF_Profile_SectionInfo* FindSection(const QString& label);
    int IndexOfSection(const QString& label) const;
    // GetSections and Get fill sections to change from a changeable profile,
    // const sections from a const one (as Sections()).
    void GetSections(CMSF_Profile_SectionArray& array);
    void GetSections(CMSF_Profile_ConstSectionArray& array) const;
    CConstNodeList<CMSF_Profile_SectionInfo> Sections() const { return AsConstNodes(m_arrSections); }
    // The sections of the type, in order.
    void Get(quint32 dwSectionType, CMSF_Profile_SectionArray& rclsSectionInfoArray);
    void Get(quint32 dwSectionType, CMSF_Profile_ConstSectionArray& rclsSectionInfoArray) const;

    // The document walk of the readers: header, sections and parts.
    void ParseDocument(const CXmlDocument& document);

    quint32 m_dwKind = MSF_KIND_PROFILE;
    QString m_strDeviceModel;
    QString m_strDeviceVersion;
    QString m_strFormatVersion;
    QString m_strFileVersion;
    QString m_strLanguage;
    QString m_strFilePath;
    quint32 m_dwFormatFamily = 0;  // 0 unknown, 1 second flavour, 2 main format
    quint32 m_dwDeviceModelKind = 0;
    CProfileNodeList<CMSF_Profile_SectionInfo> m_arrSections;
    const char* const* m_pSectionElemNames = nullptr;  // 5 names by section type
    const char* const* m_pPartElemNames = nullptr;     // 21 names by part type
    QString m_strFamilyVersion;
    // Tree state: the root node and the FILE, DEVICE, COMM_IF, BLOCK group nodes.
    quint32 m_bExpanded = 1;
    quint32 m_bGroupExpanded[4] = {1, 1, 1, 1};
    // What the reader met beside the root and did not read: the document's
    // processing instructions (DescribeUnreadContent).
    QList<ST_UNREAD_PLACE> m_arrUnread;
};

// Kind tag of any node (MSF_KIND_*): every node class begins with it, so
// code holding a node of unknown class (a tree item's data) can tell.
inline quint32 GetNodeKind(const void* pNode)
{
    return *static_cast<const quint32*>(pNode);
}

// GetNodeKind reads the first field of whatever node it is given; a node
// class that stopped being standard layout, or moved its tag, would make it
// read something else.
template <class TNode>
constexpr bool IsKindTagFirst()
{
    return std::is_standard_layout_v<TNode> && offsetof(TNode, m_dwKind) == 0
           && std::is_same_v<decltype(TNode::m_dwKind), quint32>;
}
static_assert(IsKindTagFirst<CMSF_Profile_ProfileData>());
static_assert(IsKindTagFirst<CMSF_Profile_SectionInfo>());
static_assert(IsKindTagFirst<CMSF_Profile_PartInfo>());
static_assert(IsKindTagFirst<CMSF_Profile_ElemInfo>());
static_assert(IsKindTagFirst<CMSF_Profile_ItemInfo>());

// Deletes every (temporary) item of the array and empties it.
void DeleteItemInfoArray(CMSF_Profile_ItemArray& array);

// The CODE item of each element of the part, in order (REF not followed).
void CollectCodeItems(CMSF_Profile_PartInfo* pPart, CMSF_Profile_ItemArray& array);

// Value kinds, prefixes and placeholders, and the free resolvers.
#include "model/ValueNotation.h"
#include "model/ReferenceResolution.h"

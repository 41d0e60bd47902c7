#pragma once
// Reads generated parameter information back into parameter rows. The
// information is trusted only when it has exactly the form the generator
// writes; anything else is refused, so that regenerating never throws away
// parts the editor did not understand.

#include "paraminfo/ParamRecords.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

// -1 when the element has no own item of that type, 1 when the item's first
// value is exactly the text, else 0. An item without values raises
// CMSF_Profile_InvalidDescException.
int CompareItemText(CMSF_Profile_ElemInfo* pElem, quint32 dwItemType, const QString& text);
// 1 when CompareItemText gives 1, else 0.
int HasItemText(CMSF_Profile_ElemInfo* pElem, quint32 dwItemType, const QString& text);
// Counts the separators in the text and appends its non-empty tokens.
void SplitText(const QString& text, const QString& separator, QStringList& pieces, int& nSeparators);
// 1 when an element of the part bears exactly that label (case counts).
int HasElementLabel(CMSF_Profile_PartInfo* pPart, const QString& label);

// What the auto-setting controls show after a reading.
struct _ST_AUTO_SETTING_STATE {
    int bChecked = 0;        // check box 990
    int bHeaderEnabled = 0;  // controls 1170 and 1171
    int bHeaderTypeSet = 0;  // 1 when strHeaderType was filled from the profile
    QString strHeaderType;   // edit 1170
};

// The sentences that name where generated information leaves the
// generator's form: an item of a member, a member, a member or a part that
// is missing.
inline constexpr unsigned IDS_PINFO_FAULT_ITEM = 63367;
inline constexpr unsigned IDS_PINFO_FAULT_MEMBER = 63368;
inline constexpr unsigned IDS_PINFO_FAULT_NO_MEMBER = 63369;
inline constexpr unsigned IDS_PINFO_FAULT_NO_PART = 63370;
// A part whose generated name its type may not carry; the counts of the
// generated parts when they are not one set.
inline constexpr unsigned IDS_PINFO_FAULT_PLACE = 63371;
inline constexpr unsigned IDS_PINFO_FAULT_PART_COUNTS = 63372;
// The first item of a generated member that the rows do not hold, so that
// regenerating would drop or change it: what it holds, what they would write.
inline constexpr unsigned IDS_PINFO_UNKEPT_ITEM = 63384;
// The first member or part that OK would remove without writing it back.
inline constexpr unsigned IDS_PINFO_UNKEPT_MEMBER = 63391;
inline constexpr unsigned IDS_PINFO_UNKEPT_PART = 63392;
// Labels the editor gives its own parts and members, where something else
// bears them: two parts of a section under one such label, in any letter
// case or of any type; a part of another type or spelling; a member of the
// message-data part that no sequence of the editor names.
inline constexpr unsigned IDS_PINFO_SECOND_PART = 63385;
inline constexpr unsigned IDS_PINFO_FOREIGN_PART = 63386;
inline constexpr unsigned IDS_PINFO_FOREIGN_MEMBER = 63387;
// What a trial of OK shows it would write otherwise: an item, a member
// written under another label, a member not written at all.
inline constexpr unsigned IDS_PINFO_WRITTEN_OTHERWISE = 63388;
inline constexpr unsigned IDS_PINFO_MEMBER_RELABELLED = 63389;
inline constexpr unsigned IDS_PINFO_MEMBER_NOT_WRITTEN = 63390;
// What the trial shows OK would write otherwise of a part itself (its
// comment or second label), and a member it writes in another place.
inline constexpr unsigned IDS_PINFO_PART_WRITTEN_OTHERWISE = 63396;
inline constexpr unsigned IDS_PINFO_MEMBER_ELSEWHERE = 63397;
// Two members of a part OK writes under one label of the editor's own
// members: the editor's finds take the first alone.
inline constexpr unsigned IDS_PINFO_SECOND_MEMBER = 63398;

// A COMM_IF_INFO part of the user's standing before the one that holds the
// automatic setting: the editor reads and writes it in the first.
inline constexpr unsigned IDS_PINFO_SETTING_PART_BEHIND = 62170;

// A text quoted as the refusals show it.
QString QuotedText(const QString& text);
// Of numbers in their order, those outside every longest run that never
// falls: what moved, where no other choice of run keeps them. Their places.
QList<qsizetype> MovedOutOfEveryRun(const QList<quint64>& numbers);

// The verification and reading of the parameter dialog, on the dialog's
// row set (sections, message- and block-data parts, type code, rows).
class CParamReader
{
public:
    // pDialog becomes the parent of the detail objects the reading creates.
    explicit CParamReader(CParamRowSet& rows, const IParamOwnerGrid* pDialog = nullptr);
    ~CParamReader();
    CParamReader(const CParamReader&) = delete;
    CParamReader& operator=(const CParamReader&) = delete;

    // 1 when the generated information has the generator's form. Fills the
    // row set's group part list and may replace its block-data part.
    // Throws CInvalidArgException when a section list is empty.
    int VerifyParamData();
    // Appends the rows of the named groups and fills the enumeration part
    // list and the auto-setting state. Only after VerifyParamData gave 1.
    void ReadParamData();
    // 1 when "AutoSettingType" of the first COMM_IF_INFO part holds "0x0001".
    int IsAutoSettingOn() const;
    // After VerifyParamData gave 1: 1 when the rows hold every item of the
    // generated members it went through, that is one item of each type the
    // generator writes for such a member, with one value. Else 0, and the
    // fault text names the first item in profile order that they do not
    // hold: an item of another type, a second item of a type, or an item
    // with no or more than one value. The group members' references are
    // looked at first, in every part: what is copied through one follows
    // from it.
    int VerifyKeptItems();
    // Within VerifyKeptItems, first: the members the generation numbers by
    // their place (the trailing number of a label, after its stem) stand
    // in that order in each group part the reading goes through; else 0
    // and the fault text names the first member found after one of its
    // stem numbered higher, or the one moved where the others keep their
    // order. Then, part by part, the members stand one after another
    // (VerifyAddressRun).
    int VerifyMemberOrder();
    // After VerifyKeptItems gave 1: 1 when OK removes nothing but what the
    // rows write back: no command sequence or message of the message-data
    // part that OK removes unless the verification went through it, no
    // group, structure or enumeration part with a generated name that no
    // row is read from, no member of the block data that no row is read
    // from; and nothing the editor's finds could take for its own: no part
    // under one of its part labels in another letter case or of another
    // type, no member of the message-data part under one of its message
    // labels that the verification did not go through. Else 0, and the
    // fault text names the first such part or member in profile order; for
    // an enumeration part no row reads, the block member of the row its
    // label numbers whose RANGE no longer names it.
    int VerifyKeptMembers();
    // After VerifyParamData gave 1, before the two above: 1 when what the
    // user may have edited of the generated information leaves the rows'
    // grouping and the automatic setting as the messages tell them. Else 0,
    // and the fault text names the item the user changed: the DATA of
    // "AutoSettingType" when it reads the automatic setting off while the
    // message-data part holds the editor's automatic-write members (they
    // would then be removed), or the first member of a group part read
    // without a CATEGORY or whose CATEGORY is not the group's (OK would
    // leave it out, or write it into a group of its own): of members in
    // two categories the one in another form than OK writes, and where
    // nothing tells which was changed, a member of each; a group whose
    // members all took another group's category (OK would write the two as
    // one); a COMM_IF_INFO part put before the one that holds the setting.
    int VerifyEditedSettings();
    // After VerifyParamData or VerifyKeptItems gave 0: a sentence naming the
    // first part, member and item found not in the generator's form or not
    // held by the rows; empty when none is known.
    QString GetFaultText() const;

    _ST_AUTO_SETTING_STATE m_stAutoSetting;

private:
    struct MessageEntry;
    struct Lookups;

    // The finds of the editor and of the model, answered from indexes of
    // the sections as they stand while one public step runs: each step
    // starts them afresh.
    Lookups& Lookup() const;
    // FindTypedPart.
    CMSF_Profile_PartInfo* TypedPart(const CMSF_Profile_SectionInfo* pSection, const QString& label,
                                     quint32 dwPartType) const;
    // The part's FindElem.
    CMSF_Profile_ElemInfo* Elem(CMSF_Profile_PartInfo* pPart, const QString& label) const;
    // HasElementLabel.
    int HasLabel(CMSF_Profile_PartInfo* pPart, const QString& label) const;
    // Within VerifyMemberOrder: 1 when the members of the group part (no
    // empty rows) stand one after another from the address its messages
    // read from, as OK writes them; else 0 with the fault text naming the
    // ASSIGN of the first that does not.
    int VerifyAddressRun(const CMSF_Profile_PartInfo* pGroup, const CMSF_Profile_ElemArray& elems);
    // Whether the message data holds a member under the label of one of the
    // editor's automatic-write messages.
    bool HasAutoWriteMessages(CMSF_Profile_PartInfo* pMessagePart) const;
    // The fault where the automatic setting reads as on and the message
    // data holds none of those members: it names the setting. 0.
    int AutoSettingWithoutMembers(const CMSF_Profile_PartInfo* pMessagePart, const QString& sequence);
    // The item's GetRefElem, exceptions included.
    CMSF_Profile_ElemInfo* RefElem(CMSF_Profile_ItemInfo* pRef) const;

    // Where a group's size in words is not what its messages read: the
    // member item whose edit makes it so, with what the editor reads and
    // writes there (a data type unknown or unlike its copy, a structure's
    // last-lying member placed past or short of the size). 1 when one was
    // named (the fault text holds it), else 0.
    int NameSizeChange(const CMSF_Profile_ElemArray& elems, const CMSF_Profile_PartInfo* pGroup, qint32 nWords,
                       quint32 dwRead);
    // Where a group's size in words is not what its messages read because a
    // member stands in another group part than its label numbers: that
    // member, in this group part or labelled for it. 1 when one was named.
    int NameMovedMember(const CMSF_Profile_PartInfo* pGroup);
    // Whether another message of the group reads nWords, the size its
    // members give: then the message under verification is the one changed.
    bool OtherMessageReads(const CMSF_Profile_ElemInfo* pMessage, const CMSF_Profile_PartInfo* pGroup,
                           qint32 nWords) const;
    // The one STRUCT part of the generated form that no group member's
    // DATATYPE names: what a group member without REF, whose DATATYPE
    // names no structure, stood for. Empty when there is none or several.
    QString UnnamedStructure() const;
    // Records the fault of a group member without REF whose DATATYPE names
    // no structure, where UnnamedStructure tells which it named: its
    // DATATYPE, expecting that structure. True when it did.
    bool NameStructureTypeChange(const CMSF_Profile_ElemInfo* pElem);
    // The block-data references OK writes for the group members read, by
    // the row each makes and the group it falls in.
    void WrittenReferences();

    int VerifyCommands(QList<MessageEntry>& messages);
    int VerifyMessage(const MessageEntry& entry);
    int VerifyGroupElement(CMSF_Profile_ElemInfo* pElem);
    int VerifyGroupElementOnce(CMSF_Profile_ElemInfo* pElem);
    int VerifyStructure(const QString& structLabel);
    int VerifyBlockData();
    int VerifyEnumPart(const QString& label, int nPattern, bool bCheckRowLabels);
    int VerifyReference(const QString& ref);
    int VerifyReferenceOnce(const QString& ref);
    // Record the first place found out of form, and give 0 for the
    // verification to return: an item of a member (0: the member itself),
    // or a member or part that should be there.
    // `expected` says what the form asks there; what the member holds is
    // read from it.
    int Fault(const CMSF_Profile_ElemInfo* pElem, quint32 dwItemType = 0, const QString& expected = QString());
    int Missing(const CMSF_Profile_PartInfo* pPart, const QString& label);
    // The fault at an item, its values named with the value element each
    // stands in.
    int FaultShown(const CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem, const QString& expected);
    // What a REF of the form looks like.
    QString BlockReference() const;
    int FaultOfVerifiedElem();
    // The member was verified as one the regeneration writes anew, with the
    // items of that kind of member (a MemberKind of the reader).
    void Rewritten(const CMSF_Profile_ElemInfo* pElem, int nKind);
    // The text the regeneration writes for that item of the member, which
    // the reading parsed rather than kept; an empty text: it writes none.
    void Written(const CMSF_Profile_ElemInfo* pElem, quint32 dwItemType, const QString& text);
    // The block member a group member's REF leads the reading to, and the
    // enumeration part that member's RANGE names.
    void ReadThroughRef(CMSF_Profile_ItemInfo* pRef);
    // The range text as the regeneration writes it from the bounds read.
    void WrittenRange(const CMSF_Profile_ElemInfo* pElem, const QString& range);
    // The member whose texts the regeneration copies into the member of that
    // kind, and the item types copied; null and none when it writes the
    // member from the rows' own texts.
    CMSF_Profile_ElemInfo* CopiedFrom(const CMSF_Profile_ElemInfo* pElem, int nKind, QList<quint32>& copied) const;
    // The refusal of an item of pSource that every member copying it holds
    // as one other text: the edited item, with each copy named; empty
    // where the copies do not agree, or agree with it.
    QString DescribeEditedSource(CMSF_Profile_ElemInfo* pSource, quint32 dwItemType) const;
    // The labels of the messages of pattern nMessagePattern that a command
    // sequence chains: one for each group part that has its message, in
    // the order of the group parts.
    QStringList SequenceMessages(CMSF_Profile_PartInfo* pMessagePart, int nMessagePattern) const;

    bool ReadStructureRow(CMSF_Profile_ElemInfo* pGroupElem, const QString& structLabel, _ST_PARAM_INFO& row);
    bool ReadOrdinaryRow(CMSF_Profile_ElemInfo* pGroupElem, _ST_PARAM_INFO& row);
    void ReadAutoSetting();

    CParamRowSet& m_rows;
    const IParamOwnerGrid* m_pDialog;
    CMSF_Profile_SectionInfo* m_pCommIf = nullptr;
    CMSF_Profile_SectionInfo* m_pBlock = nullptr;
    CMSF_Profile_PartInfo* m_pReadBlockData = nullptr;
    // The member being verified, named when one of its items has no value.
    const CMSF_Profile_ElemInfo* m_pVerifiedElem = nullptr;
    QString m_strFault;
    QHash<const CMSF_Profile_ElemInfo*, int> m_rewritten;
    // By member and item type, one table for all: a table per member costs
    // an allocation per row.
    QHash<std::pair<const CMSF_Profile_ElemInfo*, quint32>, QString> m_written;
    // What the reading takes rows from: group, structure and enumeration
    // parts, members of the block data.
    QSet<const CMSF_Profile_PartInfo*> m_readParts;
    QSet<const CMSF_Profile_ElemInfo*> m_readMembers;
    // VerifyBlockData went through the whole block data without a fault:
    // it answers the same for every group member that asks again.
    bool m_bBlockDataVerified = false;
    // The group members verified, each with the block-data part it was
    // verified against.
    QHash<const CMSF_Profile_ElemInfo*, const CMSF_Profile_PartInfo*> m_verifiedGroupElems;
    // The row set's group part list as a set, for the messages of every
    // group to ask without a walk of the list.
    QSet<QString> m_groupNames;
    // Of each group part read, the address each of its messages' requests
    // reads from, as the message holds it.
    QHash<const CMSF_Profile_PartInfo*, QStringList> m_requestAddress;
    mutable std::unique_ptr<Lookups> m_pLookups;
};

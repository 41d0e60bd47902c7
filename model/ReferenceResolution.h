#pragma once
// Reference resolution: the free functions. The resolving
// members live on CMSF_Profile_ItemInfo and CMSF_Profile_ElemInfo
// (model/ProfileModel.h). Every lookup by label ignores case; a null result
// means "leads nowhere" and is not an error.

#include "model/LabelIndex.h"
#include "model/NodeList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

#include <utility>

namespace ProfileInnerConst {
struct _ST_MSF_PROFILE_DATAINFO;
}
class CMSF_Profile_ElemInfo;
class CMSF_Profile_ItemInfo;
class CMSF_Profile_PartInfo;

// Step codes of a sequence value (there is no code 2).
enum EMSF_PROFILE_SEQUENCECODE : quint32 {
    SEQUENCECODE_PRE = 1,
    SEQUENCECODE_POST = 3,
    SEQUENCECODE_SEQ = 4,
};

// What a lookup scope keeps resolved for the length of its run
// (CLabelIndexes::ST_RESOLVED_KEY::nWhat).
enum : quint32 {
    RESOLVED_REF_ELEM = 1,         // the element an element reference names
    RESOLVED_TARGET_MEMBERS = 2,   // the members a TARGET lists for "*"
    RESOLVED_TARGET_LIST = 3,      // the elements a TARGET's list names
    RESOLVED_WILDCARD_TEXTS = 4,   // the "partText.member" texts of a part
    RESOLVED_REFERENCED_ITEMS = 5, // the items a "*.KEYWORD" finds in a TARGET's members
    RESOLVED_WILDCARD_SPELT = 7,   // a "*" whose members' answers are all kept, by its part text
    RESOLVED_REFERENCE_PATH = 8,   // the components of a reference text (ReferencePathOf)
    RESOLVED_PART_PATH = 9,        // the part a reference's first value names (GetRefPart, GetNamedPart)
};
// Every value of the item, each after its length: a key's text for what
// depends on all of them.
QString ValuesKeyText(const CMSF_Profile_ItemInfo& item);
// The members a "part.*" value stands for, made as items "partText.member"
// of the value's own section (WildcardMemberText): during a run of finds by
// index, each names the member it was made from when its path reads back as
// those two steps and the member is the first of its label the profile file
// holds. Whether the part's labels allow it, asked once for the part
// (partText as the value names the part, which names `part` in that
// section):
bool WildcardMembersKnown(const CMSF_Profile_PartInfo& part, const QString& partText);
// then, for each item made, the member is kept as what the made text names
// in the made item's part, for GetRefElem.
void KeepWildcardMember(CMSF_Profile_ItemInfo& made, const CMSF_Profile_ElemInfo& member);
// "partText.member", made at its length at once: a part of many members
// makes many.
QString WildcardMemberText(const QString& partText, const QString& member);
// All of this for the part's members, in the order of its list: `make`
// makes and keeps the item of each text (appending it to `array`, which gets
// room for them first), and each item made keeps its member where the
// part's labels allow. During a run of finds by index the texts are made
// once for the run.
void MakeWildcardMembers(const CMSF_Profile_PartInfo& part, const QString& partText, QList<CMSF_Profile_ItemInfo*>& array,
                         const std::function<CMSF_Profile_ItemInfo&(const QString& text)>& make);

// The components ParseReferencePath gives for the record's text, which
// they depend on alone: during a run of finds by index, parsed once per
// text for the run (the rules ask the same values again and again).
QStringList ReferencePathOf(const _ST_MSF_PROFILE_DATAINFO& record);

// The key of a resolution of `text` read in the item's own part.
CLabelIndexes::ST_RESOLVED_KEY ResolvedKey(const CMSF_Profile_ItemInfo& item, quint32 nWhat, const QString& text);

// Fills `path` (emptied first) with the components of the record's reference
// text: the text inside "$(" ... ")" when it holds a "$", split at every ".",
// "#" always a component of its own. Empty components inside the path stay;
// an empty text gives none and a trailing "." no empty last component.
void ParseReferencePath(QStringList& path, const ProfileInnerConst::_ST_MSF_PROFILE_DATAINFO& record);
// The same with the arguments the other way round.
void ParseReferencePath(const ProfileInnerConst::_ST_MSF_PROFILE_DATAINFO& record, QStringList& path);

// {step code, target text} of "PRE x", "SEQ x" or "POST x" (prefix exact);
// no blank or another prefix raises CMSF_Profile_InvalidDescException.
std::pair<quint32, QString> ParseSequenceValue(const ProfileInnerConst::_ST_MSF_PROFILE_DATAINFO& record);

// Each lookup below answers a const element with a const node, and an
// element held changeable (a template limited to the element type, so that
// a null pointer takes the const form) with a node to change.

// The element's item of the keyword's type ("ASSIGN", "DATA", "DATATYPE",
// "ARGUMENT", ignoring case) that its column shows, else that item of the
// element its shown REF names, else null. Another keyword raises
// CMSF_Profile_InvalidDescException.
const CMSF_Profile_ItemInfo* GetItemByKeyword(const CMSF_Profile_ElemInfo* pElem, const QString& keyword);
template <ChangeableNodeOf<CMSF_Profile_ElemInfo> TElem>
CMSF_Profile_ItemInfo* GetItemByKeyword(TElem* pElem, const QString& keyword)
{
    return AsChangeable(GetItemByKeyword(static_cast<const TElem*>(pElem), keyword));
}
// The same with the arguments the other way round.
const CMSF_Profile_ItemInfo* GetItemByKeyword(const QString& keyword, const CMSF_Profile_ElemInfo* pElem);
template <ChangeableNodeOf<CMSF_Profile_ElemInfo> TElem>
CMSF_Profile_ItemInfo* GetItemByKeyword(const QString& keyword, TElem* pElem)
{
    return AsChangeable(GetItemByKeyword(keyword, static_cast<const TElem*>(pElem)));
}
// The item type of such a keyword, for a caller that asks many elements
// for the one keyword; another keyword raises CMSF_Profile_InvalidDescException.
quint32 KeywordItemType(const QString& keyword);
// GetItemByKeyword with the keyword's item type already found.
const CMSF_Profile_ItemInfo* GetItemOfKeywordType(const CMSF_Profile_ElemInfo* pElem, quint32 itemType);
template <ChangeableNodeOf<CMSF_Profile_ElemInfo> TElem>
CMSF_Profile_ItemInfo* GetItemOfKeywordType(TElem* pElem, quint32 itemType)
{
    return AsChangeable(GetItemOfKeywordType(static_cast<const TElem*>(pElem), itemType));
}

// The item a kind-12 reference ("$(DATATYPE)", "$(ARGUMENT.Arg.DATATYPE)")
// names relative to the element. Wrong kind: InvalidAPICall; no element:
// CMSF_Profile_RangeException; a path of other than one or three
// components: CMSF_Profile_InvalidDescException.
const CMSF_Profile_ItemInfo* GetItemByItemRef(const CMSF_Profile_ElemInfo* pElem, const CMSF_Profile_ItemInfo* pItem);
template <ChangeableNodeOf<CMSF_Profile_ElemInfo> TElem>
CMSF_Profile_ItemInfo* GetItemByItemRef(TElem* pElem, const CMSF_Profile_ItemInfo* pItem)
{
    return AsChangeable(GetItemByItemRef(static_cast<const TElem*>(pElem), pItem));
}

// The element's own item whose item-type name equals the text exactly, as
// its column shows it, where the profile file writes that column
// (GetProfileFileItem): an item no cell shows, or a REMARK, which only the
// project keeps, is not in the delivered file, so a reference to it would
// not hold there. Null for an unknown name, a null element or such an item.
const CMSF_Profile_ItemInfo* FindItemByTypeName(const QString& name, const CMSF_Profile_ElemInfo* pElem);
template <ChangeableNodeOf<CMSF_Profile_ElemInfo> TElem>
CMSF_Profile_ItemInfo* FindItemByTypeName(const QString& name, TElem* pElem)
{
    return AsChangeable(FindItemByTypeName(name, static_cast<const TElem*>(pElem)));
}

// The next element CMSF_Profile_ElemInfo::FindItem searches: the one named
// by the REF the element's REF column shows when that is an element
// reference or a list (first listed value); null for no REF, a REF in a part
// without a REF column, an empty list or any other kind.
const CMSF_Profile_ElemInfo* FollowRefForFindItem(const CMSF_Profile_ElemInfo* pElem);
template <ChangeableNodeOf<CMSF_Profile_ElemInfo> TElem>
CMSF_Profile_ElemInfo* FollowRefForFindItem(TElem* pElem)
{
    return AsChangeable(FollowRefForFindItem(static_cast<const TElem*>(pElem)));
}

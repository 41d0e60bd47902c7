#pragma once
// Member rules that more than one device-model plug-in applies, and the walker
// that applies one rule to the items of every member of a set of parts. Each
// plug-in maps its own rule codes onto these (or onto rules of its own); the
// texts come from the string table of the plug-in that links this code.

#include "model/MemberColumns.h"
#include "model/ProfileModel.h"
#include "plugins/device_model/common/CheckMessage.h"

#include <QList>
#include <QVariantList>

#include <functional>

class CProfileFileContent;

// The standard inserts of a message about one item of a member: section,
// part, position counted from 1 and the item-type name.
QVariantList ElemInserts(const CMSF_Profile_ElemInfo* pElem, quint32 itemType);

// The member's items that a column shows, in their order.
CMSF_Profile_ItemArray ShownItems(const CMSF_Profile_ElemInfo& elem);

// Looks an item up in the member (the one its column shows), then through
// one level of its REF. A REF list that names nothing at all cannot be
// followed: that raises the invalid-argument error, which ends the running
// check.
const CMSF_Profile_ItemInfo* FindMemberItem(const CMSF_Profile_ElemInfo* pElem, quint32 itemType);
inline CMSF_Profile_ItemInfo* FindMemberItem(CMSF_Profile_ElemInfo* pElem, quint32 itemType)
{
    return AsChangeable(FindMemberItem(static_cast<const CMSF_Profile_ElemInfo*>(pElem), itemType));
}

// The first member the member's TARGET names, or the member itself.
CMSF_Profile_ElemInfo* GetContextMember(CMSF_Profile_ElemInfo* pElem);

// A member the project holds in the part a checked part was made from, and
// that the checked part lacks: the profile file leaves out an information
// member whose DATA has no text. Its row is the project's.
struct ST_LEFT_OUT_MEMBER {
    const CMSF_Profile_ElemInfo* pMember = nullptr;
    quint32 nRow = 0;

    explicit operator bool() const { return pMember != nullptr; }
};

// The project's member of the label (ignoring case) that the checked part
// lacks for its empty DATA; none without a content (a check of the profile
// as it stands) or when the project holds no such member.
ST_LEFT_OUT_MEMBER FindLeftOutMember(const CProfileFileContent* pContent, const CMSF_Profile_PartInfo* pPart,
                                     const QString& label);

// A member a rule requires with DATA, which the checked part lacks. Where
// the project holds it without DATA text, the rule's message for a member
// without DATA (noDataText) stands at its row and noDataItemType, as it
// would on the project itself; else the message for a missing member
// (missingText) stands at the part. Both are errors.
void AddRequiredMemberError(const CProfileFileContent* pContent, CErrMessageArray& messages,
                            const CMSF_Profile_PartInfo* pPart, const QString& label, const QString& missingText,
                            const QString& noDataText, quint32 noDataItemType = ITEMTYPE_DATA);

using CElementRule = std::function<bool(CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem)>;

// Calls the rule for the item the column of each listed type shows in
// every member of the parts, in order; the member flag is cleared before
// each member. False when any call was.
bool WalkElementRule(const CMSF_Profile_PartArray& parts, const QList<quint32>& itemTypes, bool& bMemberReported,
                     const CElementRule& rule);

// "QORDGetErrorLogMessage" followed by an entry number from 1 to 99.
bool IsErrorLogLabel(const QString& label);

// The error-log message's RESPONSE_DATA refers to an unbroken run of the
// command argument's date fields.
bool CheckErrorLogDateReferences(CErrMessageArray& messages, CMSF_Profile_ItemInfo* pItem);

// Device addresses of an ASSIGN, WRITE_REGISTER, READ_REGISTER or OFFSET
// item against the data type they hold: a value within one word may not
// cross a word boundary, a longer one starts at bit 0 and fills whole words.
bool CheckAssignDeviceBits(CErrMessageArray& messages, CMSF_Profile_ElemInfo* pElem, CMSF_Profile_ItemInfo* pItem);

// Frame-type names of REQUEST_TYPE, RESPONSE_TYPE and ERR_TYPE.
bool CheckMessageTypeValues(CErrMessageArray& messages, CMSF_Profile_ItemInfo* pItem);

// RESPONSE_DATA and RESPONSE_DATATYPE need the member's own RESPONSE_TYPE,
// which the walker visits first and marks in the member flag.
bool CheckResponseTypePresence(CErrMessageArray& messages, bool& bMemberReported, CMSF_Profile_ItemInfo* pItem);

// A MESSAGE member that the RELATED_MESSAGE item names carries a CRC32
// reserved word in its own RESPONSE_DATA.
bool HasCrc32InRelatedMessage(const CMSF_Profile_ItemInfo* pItem);

#pragma once
// Small pieces the reference, syntax and item-value rules share: where an
// item stands, tables of the items a rule looks at, temporary items freed
// on every way out, and numbers read the way the C library reads them.

#include "model/MemberColumns.h"
#include "model/ProfileModel.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <bitset>
#include <span>

namespace ItemRule {

// Temporary items made while a rule takes a value apart.
class CTempItems
{
public:
    CTempItems() = default;
    CTempItems(const CTempItems&) = delete;
    CTempItems& operator=(const CTempItems&) = delete;
    ~CTempItems() { DeleteItemInfoArray(m_arrItems); }

    CMSF_Profile_ItemArray m_arrItems;
};

// Owns one temporary item, such as the target of a sequence value.
class CTempItem
{
public:
    explicit CTempItem(CMSF_Profile_ItemInfo* pItem = nullptr) : m_pItem(pItem) {}
    CTempItem(const CTempItem&) = delete;
    CTempItem& operator=(const CTempItem&) = delete;
    ~CTempItem() { delete m_pItem; }

    CMSF_Profile_ItemInfo* Get() const { return m_pItem; }

private:
    CMSF_Profile_ItemInfo* m_pItem;
};

const CMSF_Profile_PartInfo* PartOf(const CMSF_Profile_ItemInfo* pItem);
const CMSF_Profile_SectionInfo* SectionOf(const CMSF_Profile_ItemInfo* pItem);
quint32 PartTypeOf(const CMSF_Profile_ItemInfo* pItem);
quint32 SectionTypeOf(const CMSF_Profile_ItemInfo* pItem);
const CMSF_Profile_SectionInfo* SectionOfPart(const CMSF_Profile_PartInfo* pPart);
const CMSF_Profile_SectionInfo* SectionOfElem(const CMSF_Profile_ElemInfo* pElem);

// Section masks of the tables below.
inline constexpr quint32 SECTION_COMM_IF = 1u << SECTIONTYPE_COMM_IF;
inline constexpr quint32 SECTION_BLOCK = 1u << SECTIONTYPE_BLOCK;
inline constexpr quint32 SECTION_COMM_IF_BLOCK = SECTION_COMM_IF | SECTION_BLOCK;
inline constexpr quint32 SECTION_ANY = 0xFFFFFFFFu;

// One row of a rule's table: in parts of types firstPart..lastPart of the
// sections of the mask, the item types firstItem..lastItem, and the ones
// listed.
struct ST_ITEM_SEEN {
    quint32 dwSections;
    quint32 dwFirstPart;
    quint32 dwLastPart;
    quint32 dwFirstItem;
    quint32 dwLastItem;
    std::span<const quint32> items = {};
};

// A rule's table with its answers for every place of the model's own
// section, part and item types, made once with the table: every rule asks
// its table of every item of a check. Places outside those types walk the
// rows.
class CItemSeenTable
{
public:
    explicit CItemSeenTable(std::span<const ST_ITEM_SEEN> rows);
    CItemSeenTable(const CItemSeenTable&) = delete;
    CItemSeenTable& operator=(const CItemSeenTable&) = delete;

    bool Seen(quint32 sectionType, quint32 partType, quint32 itemType) const;

private:
    bool WalkRows(quint32 sectionType, quint32 partType, quint32 itemType) const;

    static constexpr quint32 SECTION_SLOTS = 8;
    using CItems = std::bitset<ITEMTYPE_LAST + 1>;
    std::span<const ST_ITEM_SEEN> m_rows;
    std::array<std::array<CItems, PARTTYPE_COUNT>, SECTION_SLOTS> m_seen{};
};

bool IsSeen(const CItemSeenTable& table, const CMSF_Profile_ItemInfo* pItem);

// The first value's text; empty for a missing item or one without values.
const QString& FirstText(const CMSF_Profile_ItemInfo* pItem);
// The text without each of the escapes (a backslash and the character it
// escapes), removed one kind after the other in the order given.
QString WithoutEscapes(QString text, std::span<const char* const> escapes);
// Missing, without a value, empty or "-": the item counts as not given.
bool IsOmitted(const CMSF_Profile_ItemInfo* pItem);
// The text begins with "$(" and ends with ")".
bool IsWrittenAsReference(const QString& text);
// The element's own TARGET item holds "PARENT_TARGET".
bool HasParentTarget(const CMSF_Profile_ElemInfo* pElem);

// Appends the values of a list (split) or a macro (expanded) as temporary
// items to `temps` and returns them; any other item stands for itself.
CMSF_Profile_ItemArray ListOrMacroValues(CMSF_Profile_ItemInfo* pItem, CTempItems& temps, int bStrict = 0);

// An integer as strtol/strtoul read it with a 32-bit long: leading blanks,
// a sign, the base's prefix ("0x"; with base 0 also a leading "0" for
// octal). bWhole tells that nothing was left over (an empty text counts,
// with the value 0).
struct ST_C_INTEGER {
    quint64 qwMagnitude = 0;  // saturated far above 32 bits
    bool bNegative = false;
    bool bWhole = false;
};
ST_C_INTEGER ReadCInteger(const QString& text, int base);
// strtoul: a value beyond 32 bits gives 0xFFFFFFFF; a negative one wraps.
quint32 ToULong(const ST_C_INTEGER& number);
// strtol: the value, or false when it leaves the signed 32-bit range.
bool ToLong(const ST_C_INTEGER& number, qint32& value);
// An unsigned number that uses the whole text and is at most `limit`.
bool IsWholeUnsignedAtMost(const QString& text, int base, quint32 limit);
// strtod in the C locale; false when something is left over or it is
// out of range. An empty text reads as 0.
bool ReadWholeDouble(const QString& text, double& value);

}  // namespace ItemRule

/*
 * Helpers that let a rule decide whether an item concerns it and then read the item's value. The
 * parent lookups climb from item to element, part and section, and IsSeen feeds the types found
 * there to a CItemSeenTable. Values are then taken as text, split into temporary items owned by a
 * CTempItems, or read as numbers. Integers go through ReadCInteger first, and its result is
 * narrowed to 32 bits by ToULong or ToLong, which look at magnitude and sign but not at bWhole.
 */
#include "plugins/profile_format/check/ItemRuleSupport.h"

#include "model/MemberColumns.h"
#include "model/ReferenceResolution.h"
#include "model/ProfileConst.h"
#include "platform/NumberScan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace ItemRule {

namespace {

// Far enough above 32 bits that an overflow stays visible to every caller,
// low enough that reading more digits can never wrap.
constexpr quint64 MAGNITUDE_CAP = quint64(1) << 40;

// Just the six blanks of the C locale; a no-break space, for example, is not skipped and ends the
// number.
bool IsCSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

}  // namespace

const CMSF_Profile_PartInfo* PartOf(const CMSF_Profile_ItemInfo* pItem)
{
    return pItem && pItem->m_pParentElem ? pItem->m_pParentElem->m_pParentPart : nullptr;
}

const CMSF_Profile_SectionInfo* SectionOfPart(const CMSF_Profile_PartInfo* pPart)
{
    return pPart ? pPart->m_pParentSection : nullptr;
}

const CMSF_Profile_SectionInfo* SectionOfElem(const CMSF_Profile_ElemInfo* pElem)
{
    return pElem ? SectionOfPart(pElem->m_pParentPart) : nullptr;
}

const CMSF_Profile_SectionInfo* SectionOf(const CMSF_Profile_ItemInfo* pItem)
{
    return SectionOfPart(PartOf(pItem));
}

quint32 PartTypeOf(const CMSF_Profile_ItemInfo* pItem)
{
    const CMSF_Profile_PartInfo* pPart = PartOf(pItem);
    return pPart ? pPart->m_dwPartType : quint32(PARTTYPE_UNKNOW_PART);
}

quint32 SectionTypeOf(const CMSF_Profile_ItemInfo* pItem)
{
    const CMSF_Profile_SectionInfo* pSection = SectionOf(pItem);
    return pSection ? pSection->m_dwSectionType : quint32(SECTIONTYPE_UNKNOW);
}

// Rows add up: a place is seen if at least one row covers it. The table keeps the span, not a
// copy, so the rows must outlive it.
CItemSeenTable::CItemSeenTable(std::span<const ST_ITEM_SEEN> rows) : m_rows(rows)
{
    for (const ST_ITEM_SEEN& row : rows) {
        CItems items;
        // Clipped to ITEMTYPE_LAST because the bitset has no bit beyond it and set() would throw.
        // Larger item types are left to WalkRows. A first item above the last gives an empty
        // range, leaving just the listed items.
        for (quint32 itemType = row.dwFirstItem; itemType <= row.dwLastItem && itemType <= ITEMTYPE_LAST; ++itemType)
            items.set(itemType);
        for (const quint32 itemType : row.items) {
            if (itemType <= ITEMTYPE_LAST)
                items.set(itemType);
        }
        for (quint32 slot = 0; slot < SECTION_SLOTS; ++slot) {
            if (!(row.dwSections & (1u << slot)))
                continue;
            for (quint32 partType = row.dwFirstPart; partType <= row.dwLastPart && partType < PARTTYPE_COUNT;
                 ++partType)
                m_seen[slot][partType] |= items;
        }
    }
}

bool CItemSeenTable::Seen(quint32 sectionType, quint32 partType, quint32 itemType) const
{
    // All three bounds must hold before the arrays are indexed; one type out of range sends the
    // whole question to the rows.
    if (sectionType < SECTION_SLOTS && partType < PARTTYPE_COUNT && itemType <= ITEMTYPE_LAST)
        return m_seen[sectionType][partType].test(itemType);
    return WalkRows(sectionType, partType, itemType);
}

bool CItemSeenTable::WalkRows(quint32 sectionType, quint32 partType, quint32 itemType) const
{
    // Items of the model's own sections have a type below 32; anything else
    // matches only rows open to every section.
    const quint32 sectionBit = 1u << (sectionType < 32 ? sectionType : 31);
    for (const ST_ITEM_SEEN& row : m_rows) {
        if (!(row.dwSections & sectionBit) || partType < row.dwFirstPart || partType > row.dwLastPart)
            continue;
        if ((itemType >= row.dwFirstItem && itemType <= row.dwLastItem)
            || std::find(row.items.begin(), row.items.end(), itemType) != row.items.end())
            return true;
    }
    return false;
}

bool IsSeen(const CItemSeenTable& table, const CMSF_Profile_ItemInfo* pItem)
{
    if (!pItem)
        return false;
    const CMSF_Profile_PartInfo* pPart = PartOf(pItem);
    const CMSF_Profile_SectionInfo* pSection = SectionOfPart(pPart);
    // An item without a part or section is still looked up, under the unknown types, so a row that
    // covers those can match it.
    return table.Seen(pSection ? pSection->m_dwSectionType : quint32(SECTIONTYPE_UNKNOW),
                      pPart ? pPart->m_dwPartType : quint32(PARTTYPE_UNKNOW_PART), pItem->m_dwItemType);
}

QString WithoutEscapes(QString text, std::span<const char* const> escapes)
{
    // Every escape starts with a backslash, and nearly no value holds one.
    if (!text.contains(QLatin1Char('\\')))
        return text;
    // The order matters. With a double backslash and backslash-n as escapes, the text of two
    // backslashes and an n becomes "n" if the double backslash goes first, but a single backslash
    // if backslash-n goes first.
    for (const char* escape : escapes)
        text.remove(QLatin1String(escape));
    return text;
}

const QString& FirstText(const CMSF_Profile_ItemInfo* pItem)
{
    // Static so that the returned reference stays valid when there is no text. Otherwise the
    // reference points into the item's own data and lasts no longer than that.
    static const QString none;
    return pItem && !pItem->m_arrData.isEmpty() ? pItem->m_arrData.first().strText : none;
}

bool IsOmitted(const CMSF_Profile_ItemInfo* pItem)
{
    if (!pItem || pItem->m_arrData.isEmpty())
        return true;
    const QString& text = pItem->m_arrData.first().strText;
    // The first value alone decides, and blanks are not trimmed, so " " counts as given.
    return text.isEmpty() || text == QLatin1String("-");
}

bool IsWrittenAsReference(const QString& text)
{
    // Just the two ends are tested: "$()" and "$(A)+$(B)" pass as well.
    return text.startsWith(QLatin1String("$(")) && text.endsWith(QLatin1Char(')'));
}

bool HasParentTarget(const CMSF_Profile_ElemInfo* pElem)
{
    const CMSF_Profile_ItemInfo* pTarget = FindColumnItem(pElem, ITEMTYPE_TARGET);
    return pTarget && FirstText(pTarget) == QLatin1String("PARENT_TARGET");
}

// The item must not be null. Split or expanded values are deleted with `temps`, so the returned
// array must not be used after it; an item that stands for itself is not added there and keeps its
// owner.
CMSF_Profile_ItemArray ListOrMacroValues(CMSF_Profile_ItemInfo* pItem, CTempItems& temps, int bStrict)
{
    const quint32 kind = pItem->GetValueKind();
    CMSF_Profile_ItemArray values;
    if (kind == VALUEKIND_LIST)
        pItem->SplitListValue(values, bStrict);
    else if (kind == VALUEKIND_MACRO)
        pItem->ExpandMacroValue(values);
    else
        return {pItem};
    temps.m_arrItems.append(values);
    return values;
}

ST_C_INTEGER ReadCInteger(const QString& text, int base)
{
    ST_C_INTEGER number;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && IsCSpace(text[i]))
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number.bNegative = text[i++] == u'-';
    // The prefix counts only with a hex digit behind it. With base 0, "0x1F" reads as 31, while
    // "0x" is octal 0 with the "x" left over, so bWhole is false.
    const bool bHexPrefix =
        i + 2 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') && DigitValue(text[i + 2]) < 16;
    if (base == 0)
        base = bHexPrefix ? 16 : (i < n && text[i] == u'0' ? 8 : 10);
    if (base == 16 && bHexPrefix)
        i += 2;

    const qsizetype firstDigit = i;
    // Capping at every digit keeps the product within 64 bits however long the text is, and a
    // capped value stays at the cap.
    for (; i < n && DigitValue(text[i]) < base; ++i)
        number.qwMagnitude = qMin(number.qwMagnitude * quint64(base) + quint64(DigitValue(text[i])), MAGNITUDE_CAP);
    // Without any digit nothing is converted and the whole text is left.
    number.bWhole = i == firstDigit ? n == 0 : i == n;
    if (i == firstDigit)
        number.bNegative = false;
    return number;
}

quint32 ToULong(const ST_C_INTEGER& number)
{
    // Tested before the sign, so a negative number too large also gives 0xFFFFFFFF. Within range
    // "-1" wraps to 4294967295 and "-4294967295" to 1.
    if (number.qwMagnitude > 0xFFFFFFFFull)
        return 0xFFFFFFFFu;
    const quint32 value = quint32(number.qwMagnitude);
    return number.bNegative ? quint32(0u - value) : value;
}

bool ToLong(const ST_C_INTEGER& number, qint32& value)
{
    if (number.bNegative) {
        // The negative side reaches one further: 2147483648 is accepted here but refused without
        // the sign. On false, `value` is left untouched.
        if (number.qwMagnitude > 0x80000000ull)
            return false;
        // Negated in 64 bits, since 2147483648 does not fit a qint32 before the sign is applied.
        value = qint32(-qint64(number.qwMagnitude));
        return true;
    }
    if (number.qwMagnitude > 0x7FFFFFFFull)
        return false;
    value = qint32(number.qwMagnitude);
    return true;
}

bool IsWholeUnsignedAtMost(const QString& text, int base, quint32 limit)
{
    const ST_C_INTEGER number = ReadCInteger(text, base);
    // The limit is compared after wrapping, so "-1" fails every limit below 0xFFFFFFFF. An empty
    // text passes as 0.
    return number.bWhole && ToULong(number) <= limit;
}

bool ReadWholeDouble(const QString& text, double& value)
{
    value = 0;
    if (text.isEmpty())
        return true;
    std::string bytes = text.toStdString();
    std::size_t from = 0;
    while (from < bytes.size() && IsCSpace(QChar(bytes[from])))
        ++from;
    // from_chars takes no "+"; strtod does.
    if (from + 1 < bytes.size() && bytes[from] == '+' && bytes[from + 1] != '-')
        ++from;
    const char* first = bytes.data() + from;
    const char* last = bytes.data() + bytes.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::invalid_argument)
        return false;
    // "inf" and "nan" are converted without an error, so they need the isfinite test to be
    // refused.
    if (error == std::errc::result_out_of_range || !std::isfinite(value))
        return false;
    // With text left over, as in "1.5x", `value` already holds 1.5, so it is meaningful only when
    // the result is true.
    return end == last;
}

}  // namespace ItemRule

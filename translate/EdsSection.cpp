/*
 * Stores the entries of one EDS section, looks them up again, and supplies the keyword texts and
 * display names that belong to them. Constant tables decide which keywords a section accepts:
 * GetKeywordTable hands out one group of them, and CreateEntry records an entry under its keyword
 * and number. The section owns its entries, and m_pCurrentEntry points at the one created last.
 * Lookups answer a missing entry with null or an empty text. The name functions at the end use no
 * section object; they work from keys, numbers and field positions alone.
 */
#include "translate/EdsSection.h"

#include "model/ProfileConst.h"

#include <iterator>
#include <span>

namespace {

// Indexed by the value of EEDS_SECTION_ALL, so the order must follow the enum; slot 0 is the empty
// text of EDS_SECTION_NONE.
constexpr const char* kSectionKeywords[] = {
    "", "File", "Device", "IO_Info", "EnumPar", "Params", "Groups", "EventEnum",
};

// Indexed by the value of EEDS_ENTRY_ALL, so a new key needs its text at the same position.
// "Param" stands at 7 for [EnumPar] and at 19 for [Params], which is why entries are stored by key
// and not by text.
constexpr const char* kEntryKeywords[] = {
    "",
    "VendName",
    "ProdTypeStr",
    "ProdCode",
    "MajRev",
    "MinRev",
    "ProdName",
    "Param",
    "Group",
    "Event",
    "ProxyParam",
    "ProxiedParam",
    "Input",
    "Output",
    "InputExa",
    "OutputExa",
    "HomeURL",
    "Icon",
    "Fixed",
    "Param",
    "Enum",
    "ProxyEnum",
    "ProxiedEnum",
    "ConstructedParam",
    "ProxyConstructedParam",
    "ProxiedConstructedParam",
    "ProxyParamSizeAdder",
};

// Keyword tables in the order they are tried: a longer keyword before the
// shorter one it begins with, so that InputExa2 is not taken as Input.
constexpr ST_EDS_KEYWORD kFileGroup3[] = {{EDS_ENTRY_HOMEURL, "HomeURL"}};
// No keyword here begins with another, so the order does not affect matching. It does set the
// order of m_arrMandatoryEntries, which the section constructor fills from this table; a keyword
// added here becomes mandatory as well.
constexpr ST_EDS_KEYWORD kDeviceGroup1[] = {
    {EDS_ENTRY_PRODNAME, "ProdName"}, {EDS_ENTRY_MINREV, "MinRev"},           {EDS_ENTRY_MAJREV, "MajRev"},
    {EDS_ENTRY_PRODCODE, "ProdCode"}, {EDS_ENTRY_PRODTYPESTR, "ProdTypeStr"}, {EDS_ENTRY_VENDNAME, "VendName"},
};
constexpr ST_EDS_KEYWORD kDeviceGroup3[] = {{EDS_ENTRY_ICON, "Icon"}};
constexpr ST_EDS_KEYWORD kIoInfoGroup2[] = {
    {EDS_ENTRY_OUTPUTEXA, "OutputExa"},
    {EDS_ENTRY_INPUTEXA, "InputExa"},
    {EDS_ENTRY_OUTPUT, "Output"},
    {EDS_ENTRY_INPUT, "Input"},
};
constexpr ST_EDS_KEYWORD kEnumParGroup1[] = {{EDS_ENTRY_ENUMPAR_PARAM, "Param"}};
// This keyword begins with ProxyParam from group 2, so a prefix test that tries group 2 first
// could take it for a ProxyParam entry.
constexpr ST_EDS_KEYWORD kParamsSkipped[] = {{EDS_ENTRY_PROXYPARAMSIZEADDER, "ProxyParamSizeAdder"}};
constexpr ST_EDS_KEYWORD kParamsGroup2[] = {
    {EDS_ENTRY_PROXIEDPARAM, "ProxiedParam"},
    {EDS_ENTRY_PROXYPARAM, "ProxyParam"},
};
constexpr ST_EDS_KEYWORD kParamsGroup3[] = {
    {EDS_ENTRY_PROXIEDCONSTRUCTEDPARAM, "ProxiedConstructedParam"},
    {EDS_ENTRY_PROXYCONSTRUCTEDPARAM, "ProxyConstructedParam"},
    {EDS_ENTRY_CONSTRUCTEDPARAM, "ConstructedParam"},
    {EDS_ENTRY_PROXIEDENUM, "ProxiedEnum"},
    {EDS_ENTRY_PROXYENUM, "ProxyEnum"},
    {EDS_ENTRY_ENUM, "Enum"},
    {EDS_ENTRY_PARAM, "Param"},
    {EDS_ENTRY_FIXED, "Fixed"},
};
constexpr ST_EDS_KEYWORD kGroupsGroup1[] = {{EDS_ENTRY_GROUP, "Group"}};
constexpr ST_EDS_KEYWORD kEventEnumGroup1[] = {{EDS_ENTRY_EVENT, "Event"}};

struct ST_SECTION_KEYWORDS {
    EEDS_SECTION_ALL eSection;
    // Spans only refer to the keyword arrays above, which have static storage and so outlive every
    // section.
    std::span<const ST_EDS_KEYWORD> groups[4];  // groups 1, 2, 3 and the skipped table
};

// The place of a table within a row is its group number less one, and an empty span means that the
// section has no keywords in that group. Moving a table to another place changes behaviour, since
// CreateEntry ticks off mandatory keywords for group 1 only.
const ST_SECTION_KEYWORDS kSectionTables[] = {
    {EDS_SECTION_FILE, {{}, {}, kFileGroup3, {}}},
    {EDS_SECTION_DEVICE, {kDeviceGroup1, {}, kDeviceGroup3, {}}},
    {EDS_SECTION_IO_INFO, {{}, kIoInfoGroup2, {}, {}}},
    {EDS_SECTION_ENUMPAR, {kEnumParGroup1, {}, {}, {}}},
    {EDS_SECTION_PARAMS, {{}, kParamsGroup2, kParamsGroup3, kParamsSkipped}},
    {EDS_SECTION_GROUPS, {kGroupsGroup1, {}, {}, {}}},
    {EDS_SECTION_EVENTENUM, {kEventEnumGroup1, {}, {}, {}}},
};

// Null for a key without a row, such as EDS_SECTION_NONE.
const ST_SECTION_KEYWORDS* FindSectionTables(EEDS_SECTION_ALL eKey)
{
    for (const ST_SECTION_KEYWORDS& tables : kSectionTables) {
        if (tables.eSection == eKey)
            return &tables;
    }
    return nullptr;
}

struct ST_FIELD_NAME {
    EEDS_FIELD_DATA_POSITION nPosition;
    const char* name;
};

constexpr ST_FIELD_NAME kIoFieldNames[] = {{1, "Size"}, {4, "Name String"}, {7, "Help String"}};
constexpr ST_FIELD_NAME kEnumParFieldNames[] = {{1, "Enumeration String(s)"}};
// Positions count as in the entry's field list, with 1 for the first field after "=". Those left
// out, such as 1 to 4 and 6, have no display name, and the lookup returns 0 for them.
constexpr ST_FIELD_NAME kParamFieldNames[] = {
    {5, "Data Type"},           {7, "Parameter Name"},   {8, "Units String"},     {9, "Help String"},
    {10, "Minimum Value"},      {11, "Maximum Value"},   {12, "Default Value"},   {13, "Scaling Multiplier"},
    {14, "Scaling Divider"},    {15, "Scaling Base"},    {16, "Scaling Offset"},  {17, "Multiplier Link"},
    {18, "Divisor Link"},       {19, "Base Link"},       {20, "Offset Link"},     {21, "Decimal Precision"},
};
// Constructed parameters lay their fields out differently: the name is field 5 here but field 7 in
// kParamFieldNames, so the two tables cannot be merged.
constexpr ST_FIELD_NAME kConstructedFieldNames[] = {
    {3, "DataTypeCode"},       {5, "Name"},           {6, "Units String"},
    {8, "Help String"},        {9, "Member HelpString"}, {10, "Minimum Value"},
    {11, "Maximum Value"},     {12, "Default Value"}, {14, "TypeSpecificField"},
};
constexpr ST_FIELD_NAME kGroupFieldNames[] = {{1, "Group Name String"}};
constexpr ST_FIELD_NAME kEventFieldNames[] = {
    {3, "Event Code n"}, {4, "Additional Code n"}, {5, "Associated String n"}};

// Leaves the name untouched when no row matches; GetEdsFieldName clears it beforehand.
int FindFieldName(std::span<const ST_FIELD_NAME> table, EEDS_FIELD_DATA_POSITION nPosition, QString& name)
{
    for (const ST_FIELD_NAME& row : table) {
        if (row.nPosition == nPosition) {
            name = QString::fromLatin1(row.name);
            return 1;
        }
    }
    return 0;
}

struct ST_ITEM_NAME {
    quint32 dwItemType;
    const char* name;
};

constexpr ST_ITEM_NAME kItemNames[] = {
    {ITEMTYPE_CATEGORY, "CATEGORY"}, {ITEMTYPE_NAME, "NAME"},       {ITEMTYPE_DATATYPE, "DATATYPE"},
    {ITEMTYPE_DATA, "DATA"},         {ITEMTYPE_DEFAULT, "DEFAULT"}, {ITEMTYPE_RANGE, "RANGE"},
    {ITEMTYPE_MIN_INC, "MIN_INC"},   {ITEMTYPE_ENG_UNIT, "ENG_UNIT"}, {ITEMTYPE_ACCESS, "ACCESS"},
    {ITEMTYPE_ASSIGN, "ASSIGN"},     {ITEMTYPE_CODE, "CODE"},       {ITEMTYPE_REF, "REF"},
    {ITEMTYPE_COMMENT, "COMMENT"},
};

}  // namespace

QString GetEdsEntryKeyword(EEDS_ENTRY_ALL eKey)
{
    // The enum is based on int and can hold values outside its list, so both ends are checked
    // before indexing: 26 is the last valid key, and 27 gives an empty text.
    if (eKey < 0 || eKey >= static_cast<int>(std::size(kEntryKeywords)))
        return QString();
    return QString::fromLatin1(kEntryKeywords[eKey]);
}

QString GetEdsSectionKeyword(EEDS_SECTION_ALL eKey)
{
    if (eKey < 0 || eKey >= static_cast<int>(std::size(kSectionKeywords)))
        return QString();
    return QString::fromLatin1(kSectionKeywords[eKey]);
}

// The field list starts with one empty placeholder, so that the first field added lands at index 1
// and positions match the numbering of the field name tables.
CEDSEntry::CEDSEntry(int nGroup, EEDS_ENTRY_ALL eKeyword, qint64 llNumber)
    : m_nGroup(nGroup), m_eKeyword(eKeyword), m_llNumber(llNumber), m_arrFields{QString()}
{
}

int CEDSEntry::AddField(const QString& text)
{
    m_arrFields.append(text);
    return EDS_CODE_OK;
}

int CEDSEntry::AppendToLastField(const QString& text)
{
    // A size of 1 means that only the placeholder exists. Appending to it would put text at
    // position 0, which has to stay empty.
    if (m_arrFields.size() <= 1)
        return EDS_CODE_NO_FIELD;
    m_arrFields.last().append(text);
    return EDS_CODE_OK;
}

QString CEDSEntry::GetField(EEDS_FIELD_DATA_POSITION nPosition) const
{
    if (nPosition < 0 || nPosition >= m_arrFields.size())
        return QString();
    return m_arrFields[nPosition];
}

// Only [Device] has mandatory entries. Each starts at 0 and is set to 1 by CreateEntry; for other
// sections the list stays empty.
CEDSSection::CEDSSection(int nKind, EEDS_SECTION_ALL eKey) : m_nKind(nKind), m_eKey(eKey)
{
    // The check walks the mandatory keywords in the trial order of group 1.
    if (eKey == EDS_SECTION_DEVICE) {
        for (const ST_EDS_KEYWORD& keyword : kDeviceGroup1)
            m_arrMandatoryEntries.append({keyword.eKey, 0});
    }
}

// Returns a copy of the table in trial order. An unknown section, a group outside 1 to 4 and a
// group without keywords all give an empty list. For example, [Params] with group 4 reads
// groups[3], which holds ProxyParamSizeAdder.
QList<ST_EDS_KEYWORD> CEDSSection::GetKeywordTable(int nGroup) const
{
    const ST_SECTION_KEYWORDS* pTables = FindSectionTables(m_eKey);
    if (!pTables || nGroup < 1 || nGroup > 4)
        return {};
    const std::span<const ST_EDS_KEYWORD> table = pTables->groups[nGroup - 1];
    return QList<ST_EDS_KEYWORD>(table.begin(), table.end());
}

// The first entry of a keyword and number wins; a repeat is refused so
// that the caller can skip it and warn.
int CEDSSection::CreateEntry(int nGroup, EEDS_ENTRY_ALL eKeyword, qint64 llNumber)
{
    std::map<qint64, std::unique_ptr<CEDSEntry>>& entries = m_mapEntries[eKeyword];
    // This test comes before any change to the current entry or the number list, so after a
    // refusal m_pCurrentEntry still points at the entry created before.
    if (entries.count(llNumber))
        return EDS_CODE_REPEATED_ENTRY;
    if (nGroup == 1) {
        for (auto& mandatory : m_arrMandatoryEntries) {
            if (mandatory.first == eKeyword)
                mandatory.second = 1;
        }
    }
    auto pEntry = std::make_unique<CEDSEntry>(nGroup, eKeyword, llNumber);
    // The raw pointer is taken before ownership moves into the map. It stays valid as more entries
    // arrive, because the map holds each entry through a unique_ptr.
    m_pCurrentEntry = pEntry.get();
    entries.emplace(llNumber, std::move(pEntry));
    // The entry map sorts by number, so file order is kept separately: Param7 followed by Param3
    // gives 7, 3 here but 3, 7 in the map.
    m_mapNumbers[eKeyword].append(llNumber);
    return EDS_CODE_RECOGNISED;
}

// Uses find and not operator[], which would insert empty maps and is not available in a const
// method. The section keeps ownership of the result.
CEDSEntry* CEDSSection::FindEntry(EEDS_ENTRY_ALL eKeyword, qint64 llNumber) const
{
    const auto byKeyword = m_mapEntries.find(eKeyword);
    if (byKeyword == m_mapEntries.end())
        return nullptr;
    const auto byNumber = byKeyword->second.find(llNumber);
    return byNumber == byKeyword->second.end() ? nullptr : byNumber->second.get();
}

QString CEDSSection::GetFieldText(EEDS_ENTRY_ALL eKeyword, qint64 llNumber, EEDS_FIELD_DATA_POSITION nPosition) const
{
    const CEDSEntry* pEntry = FindEntry(eKeyword, llNumber);
    return pEntry ? pEntry->GetField(nPosition) : QString();
}

void CEDSSection::GetFieldList(EEDS_ENTRY_ALL eKeyword, qint64 llNumber, QStringList& fields) const
{
    const CEDSEntry* pEntry = FindEntry(eKeyword, llNumber);
    // A missing entry yields the placeholder alone, the same shape as an entry without fields, so
    // index 0 exists either way.
    fields = pEntry ? pEntry->m_arrFields : QStringList{QString()};
}

// The pointer refers to the section's own list, so a later CreateEntry for the same keyword
// lengthens the list the caller is holding.
const QList<qint64>* CEDSSection::GetNumbers(EEDS_ENTRY_ALL eKeyword) const
{
    const auto found = m_mapNumbers.find(eKeyword);
    return found == m_mapNumbers.end() ? nullptr : &found->second;
}

// Entries that a file has once are named by their keyword alone, the
// numbered ones with their number.
int GetEdsEntryName(EEDS_ENTRY_ALL eKeyword, qint64 llNumber, QString& name)
{
    name.clear();
    // These tests rely on the enum's numeric order: 1 to 7 run from VendName to the [EnumPar]
    // Param. A key inserted into a range takes on its naming.
    if ((eKeyword >= EDS_ENTRY_VENDNAME && eKeyword <= EDS_ENTRY_ENUMPAR_PARAM) || eKeyword == EDS_ENTRY_HOMEURL
        || eKeyword == EDS_ENTRY_ICON) {
        name = GetEdsEntryKeyword(eKeyword);
        return 1;
    }
    // Keys 8 to 15 and 18 to 25 carry a number, so EDS_ENTRY_INPUTEXA with 2 becomes "InputExa2".
    // ProxyParamSizeAdder, 26, lies outside both ranges and gets no name.
    if ((eKeyword >= EDS_ENTRY_GROUP && eKeyword <= EDS_ENTRY_OUTPUTEXA)
        || (eKeyword >= EDS_ENTRY_FIXED && eKeyword <= EDS_ENTRY_PROXIEDCONSTRUCTEDPARAM)) {
        name = GetEdsEntryKeyword(eKeyword) + QString::number(llNumber);
        return 1;
    }
    return 0;
}

// The section chooses the table, the keyword must belong to that section, and the position then
// selects the row. In [File] and [Device] the position is ignored and the keyword itself serves as
// the field name.
int GetEdsFieldName(EEDS_SECTION_ALL eSection, EEDS_ENTRY_ALL eKeyword, EEDS_FIELD_DATA_POSITION nPosition,
                    QString& name)
{
    name.clear();
    switch (eSection) {
    case EDS_SECTION_FILE:
        if (eKeyword != EDS_ENTRY_HOMEURL)
            return 0;
        name = GetEdsEntryKeyword(eKeyword);
        return 1;
    case EDS_SECTION_DEVICE:
        if (eKeyword < EDS_ENTRY_VENDNAME || eKeyword > EDS_ENTRY_PRODNAME)
            return 0;
        name = GetEdsEntryKeyword(eKeyword);
        return 1;
    case EDS_SECTION_IO_INFO:
        if (eKeyword < EDS_ENTRY_INPUT || eKeyword > EDS_ENTRY_OUTPUTEXA)
            return 0;
        return FindFieldName(kIoFieldNames, nPosition, name);
    case EDS_SECTION_ENUMPAR:
        return eKeyword == EDS_ENTRY_ENUMPAR_PARAM ? FindFieldName(kEnumParFieldNames, nPosition, name) : 0;
    case EDS_SECTION_PARAMS:
        // ProxyParam shares the field layout of Param. Fixed, ProxiedParam and the Enum kinds
        // match neither test and return 0.
        if (eKeyword == EDS_ENTRY_PROXYPARAM || eKeyword == EDS_ENTRY_PARAM)
            return FindFieldName(kParamFieldNames, nPosition, name);
        if (eKeyword >= EDS_ENTRY_CONSTRUCTEDPARAM && eKeyword <= EDS_ENTRY_PROXIEDCONSTRUCTEDPARAM)
            return FindFieldName(kConstructedFieldNames, nPosition, name);
        return 0;
    case EDS_SECTION_GROUPS:
        return eKeyword == EDS_ENTRY_GROUP ? FindFieldName(kGroupFieldNames, nPosition, name) : 0;
    case EDS_SECTION_EVENTENUM:
        return eKeyword == EDS_ENTRY_EVENT ? FindFieldName(kEventFieldNames, nPosition, name) : 0;
    default:
        return 0;
    }
}

// Matches the item type as a whole value, so a combination of several types finds no row and
// leaves the name empty.
int GetProfileItemName(quint32 dwItemType, QString& name)
{
    name.clear();
    for (const ST_ITEM_NAME& row : kItemNames) {
        if (row.dwItemType == dwItemType) {
            name = QString::fromLatin1(row.name);
            return 1;
        }
    }
    return 0;
}

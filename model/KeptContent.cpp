#include "model/KeptContent.h"

#include "model/MemberColumns.h"
#include "model/ProfileModel.h"

#include <array>
#include <bitset>

namespace {

constexpr quint32 kSectionOrder[] = {SECTIONTYPE_FILE, SECTIONTYPE_DEVICE, SECTIONTYPE_BLOCK, SECTIONTYPE_COMM_IF};

constexpr quint32 kFileParts[] = {PARTTYPE_FILE_INFO};
constexpr quint32 kDeviceParts[] = {PARTTYPE_DEVICE_INFO};
constexpr quint32 kCommIfParts[] = {
    PARTTYPE_COMM_IF_INFO,      PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT, PARTTYPE_COMM_IF_PARAMETER,
    PARTTYPE_COMM_IF_COMMAND,   PARTTYPE_METHOD,        PARTTYPE_MESSAGE,        PARTTYPE_STRUCT,
    PARTTYPE_ENUM,              PARTTYPE_COMMAND_ARGUMENT,
};
constexpr quint32 kBlockParts[] = {
    PARTTYPE_BLOCK_INFO,      PARTTYPE_BLOCK_INPUT, PARTTYPE_BLOCK_OUTPUT, PARTTYPE_BLOCK_PARAMETER,
    PARTTYPE_BLOCK_COMMAND,   PARTTYPE_STRUCT,      PARTTYPE_ENUM,         PARTTYPE_COMMAND_ARGUMENT,
    PARTTYPE_CONDITION,
};

struct ST_SECTION_PARTS {
    quint32 dwSectionType;
    std::span<const quint32> parts;
};

constexpr ST_SECTION_PARTS kSectionParts[] = {
    {SECTIONTYPE_FILE, kFileParts},
    {SECTIONTYPE_DEVICE, kDeviceParts},
    {SECTIONTYPE_BLOCK, kBlockParts},
    {SECTIONTYPE_COMM_IF, kCommIfParts},
};

// The written member lists differ from the member columns: no LABEL, no
// REMARK, and METHOD and MESSAGE in another order.
constexpr quint32 kInfoItems[] = {ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_DATATYPE, ITEMTYPE_DATA};
constexpr quint32 kBlockIoItems[] = {
    ITEMTYPE_LABEL2,  ITEMTYPE_CATEGORY, ITEMTYPE_NAME,     ITEMTYPE_DATATYPE,     ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,
    ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT, ITEMTYPE_ACCESS,   ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_COMMENT,
};
constexpr quint32 kBlockParameterItems[] = {
    ITEMTYPE_LABEL2,   ITEMTYPE_CATEGORY, ITEMTYPE_NAME,        ITEMTYPE_DATATYPE,     ITEMTYPE_DEFAULT,
    ITEMTYPE_RANGE,    ITEMTYPE_MIN_INC,  ITEMTYPE_ENG_UNIT,    ITEMTYPE_ACCESS,       ITEMTYPE_WRITE_ORDER,
    ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_COMMENT,
};
constexpr quint32 kBlockCommandItems[] = {ITEMTYPE_LABEL2, ITEMTYPE_CATEGORY, ITEMTYPE_NAME, ITEMTYPE_ARGUMENT,
                                          ITEMTYPE_COMMENT};
constexpr quint32 kCommIfIoItems[] = {
    ITEMTYPE_LABEL2,  ITEMTYPE_CATEGORY, ITEMTYPE_NAME,   ITEMTYPE_DATATYPE, ITEMTYPE_DEFAULT,      ITEMTYPE_RANGE,
    ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT, ITEMTYPE_ACCESS, ITEMTYPE_ASSIGN,   ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_REF,
    ITEMTYPE_COMMENT,
};
constexpr quint32 kCommIfParameterItems[] = {
    ITEMTYPE_LABEL2,   ITEMTYPE_CATEGORY, ITEMTYPE_NAME,     ITEMTYPE_DATATYPE,    ITEMTYPE_DEFAULT,
    ITEMTYPE_RANGE,    ITEMTYPE_MIN_INC,  ITEMTYPE_ENG_UNIT, ITEMTYPE_ACCESS,      ITEMTYPE_WRITE_ORDER,
    ITEMTYPE_ASSIGN,   ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_REF,  ITEMTYPE_COMMENT,
};
constexpr quint32 kCommIfCommandItems[] = {ITEMTYPE_LABEL2,   ITEMTYPE_CATEGORY, ITEMTYPE_NAME,
                                           ITEMTYPE_ARGUMENT, ITEMTYPE_REF,      ITEMTYPE_COMMENT};
constexpr quint32 kMethodItems[] = {
    ITEMTYPE_LABEL2,         ITEMTYPE_CATEGORY,      ITEMTYPE_NAME,          ITEMTYPE_TARGET,
    ITEMTYPE_METHOD_TYPE,    ITEMTYPE_WRITE_REGISTER, ITEMTYPE_WRITE_DATA,   ITEMTYPE_WRITE_DATATYPE,
    ITEMTYPE_READ_REGISTER,  ITEMTYPE_READ_DATA,     ITEMTYPE_READ_DATATYPE, ITEMTYPE_INTERLOCK,
    ITEMTYPE_REQ_FLAG,       ITEMTYPE_END_CONDITION, ITEMTYPE_ERR_CONDITION, ITEMTYPE_ERR_REGISTER,
    ITEMTYPE_ERR_CODE_RANGE, ITEMTYPE_RELATED_METHOD, ITEMTYPE_COMMENT,
};
constexpr quint32 kMessageItems[] = {
    ITEMTYPE_LABEL2,        ITEMTYPE_CATEGORY,         ITEMTYPE_NAME,          ITEMTYPE_TARGET,
    ITEMTYPE_MESSAGE_TYPE,  ITEMTYPE_REQUEST_TYPE,     ITEMTYPE_REQUEST_DATA,  ITEMTYPE_REQUEST_DATATYPE,
    ITEMTYPE_RESPONSE_TYPE, ITEMTYPE_RESPONSE_DATA,    ITEMTYPE_RESPONSE_DATATYPE, ITEMTYPE_ERR_TYPE,
    ITEMTYPE_ERR_CODE_RANGE, ITEMTYPE_RELATED_MESSAGE, ITEMTYPE_COMMENT,
};
constexpr quint32 kStructItems[] = {
    ITEMTYPE_LABEL2,  ITEMTYPE_CATEGORY, ITEMTYPE_NAME,   ITEMTYPE_DATATYPE, ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,
    ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT, ITEMTYPE_OFFSET, ITEMTYPE_REF,      ITEMTYPE_COMMENT,
};
constexpr quint32 kEnumItems[] = {ITEMTYPE_LABEL2,      ITEMTYPE_CATEGORY, ITEMTYPE_NAME,    ITEMTYPE_CODE,
                                  ITEMTYPE_RELATED_ELE, ITEMTYPE_COMMENT1, ITEMTYPE_COMMENT2};
constexpr quint32 kCommandArgumentItems[] = {
    ITEMTYPE_LABEL2,  ITEMTYPE_CATEGORY, ITEMTYPE_NAME,   ITEMTYPE_DATATYPE, ITEMTYPE_DEFAULT, ITEMTYPE_RANGE,
    ITEMTYPE_MIN_INC, ITEMTYPE_ENG_UNIT, ITEMTYPE_ACCESS, ITEMTYPE_ASSIGN,   ITEMTYPE_REF,     ITEMTYPE_COMMENT,
};

struct ST_PART_ITEMS {
    quint32 dwPartType;
    std::span<const quint32> items;
};

constexpr ST_PART_ITEMS kPartItems[] = {
    {PARTTYPE_FILE_INFO, kInfoItems},
    {PARTTYPE_DEVICE_INFO, kInfoItems},
    {PARTTYPE_BLOCK_INFO, kInfoItems},
    {PARTTYPE_COMM_IF_INFO, kInfoItems},
    {PARTTYPE_BLOCK_INPUT, kBlockIoItems},
    {PARTTYPE_BLOCK_OUTPUT, kBlockIoItems},
    {PARTTYPE_BLOCK_PARAMETER, kBlockParameterItems},
    {PARTTYPE_BLOCK_COMMAND, kBlockCommandItems},
    {PARTTYPE_COMM_IF_INPUT, kCommIfIoItems},
    {PARTTYPE_COMM_IF_OUTPUT, kCommIfIoItems},
    {PARTTYPE_COMM_IF_PARAMETER, kCommIfParameterItems},
    {PARTTYPE_COMM_IF_COMMAND, kCommIfCommandItems},
    {PARTTYPE_METHOD, kMethodItems},
    {PARTTYPE_MESSAGE, kMessageItems},
    {PARTTYPE_STRUCT, kStructItems},
    {PARTTYPE_ENUM, kEnumItems},
    {PARTTYPE_COMMAND_ARGUMENT, kCommandArgumentItems},
};

// Whether a written column of the part type holds the item type, looked up
// once: the check asks for every item, every reference for its target.
using CWrittenColumns = std::array<std::bitset<ITEMTYPE_LAST + 1>, PARTTYPE_COUNT>;

const CWrittenColumns& WrittenColumns()
{
    static const CWrittenColumns table = [] {
        CWrittenColumns columns{};
        for (const ST_PART_ITEMS& row : kPartItems) {
            for (const quint32 itemType : row.items)
                columns[row.dwPartType].set(itemType);
        }
        // The numbered columns; which of them a part shows its counts decide.
        for (quint32 itemType = ITEMTYPE_CONDITIONVAR_BASE + 1; itemType < ITEMTYPE_COMMENT1; ++itemType)
            columns[PARTTYPE_CONDITION].set(itemType);
        return columns;
    }();
    return table;
}

bool WritesColumn(quint32 partType, quint32 itemType)
{
    return partType < PARTTYPE_COUNT && itemType <= ITEMTYPE_LAST && WrittenColumns()[partType].test(itemType);
}

constexpr int NOT_HELD = -1;

template <class Range>
int RankIn(const Range& types, quint32 type)
{
    int rank = 0;
    for (const quint32 held : types) {
        if (held == type)
            return rank;
        ++rank;
    }
    return NOT_HELD;
}

}  // namespace

bool IsKeptSection(const CMSF_Profile_SectionInfo& section)
{
    return section.m_dwSectionType != SECTIONTYPE_UNKNOW && section.m_dwSectionType < SECTIONTYPE_MAX;
}

bool IsKeptPart(const CMSF_Profile_PartInfo& part)
{
    return part.m_dwPartType != PARTTYPE_UNKNOW_PART && part.m_dwPartType < PARTTYPE_COUNT
        && part.m_pParentSection && IsKeptSection(*part.m_pParentSection);
}

std::span<const quint32> GetProfileFileSectionTypes()
{
    return kSectionOrder;
}

std::span<const quint32> GetProfileFilePartTypes(quint32 sectionType)
{
    for (const ST_SECTION_PARTS& row : kSectionParts) {
        if (row.dwSectionType == sectionType)
            return row.parts;
    }
    return {};
}

std::span<const quint32> GetProfileFileItemTypes(quint32 partType)
{
    for (const ST_PART_ITEMS& row : kPartItems) {
        if (row.dwPartType == partType)
            return row.items;
    }
    return {};
}

bool IsInProfileFile(const CMSF_Profile_SectionInfo& section)
{
    return RankIn(kSectionOrder, section.m_dwSectionType) != NOT_HELD;
}

bool IsInProfileFile(const CMSF_Profile_PartInfo& part)
{
    return part.m_pParentSection && IsInProfileFile(*part.m_pParentSection)
        && RankIn(GetProfileFilePartTypes(part.m_pParentSection->m_dwSectionType), part.m_dwPartType) != NOT_HELD;
}

bool IsInProfileFile(const CMSF_Profile_ElemInfo& elem, const CMSF_Profile_ItemInfo& item)
{
    const CMSF_Profile_PartInfo* pPart = elem.m_pParentPart;
    if (!pPart || !IsInProfileFile(*pPart) || !IsColumnItem(elem, item))
        return false;
    // A lone comment shown in the COMMENT1 column goes out as COMMENT1.
    return item.m_dwItemType == ITEMTYPE_COMMENT || WritesColumn(pPart->m_dwPartType, item.m_dwItemType);
}

CMSF_Profile_ItemInfo* GetProfileFileItem(const CMSF_Profile_ElemInfo& elem, quint32 itemType)
{
    const CMSF_Profile_PartInfo* pPart = elem.m_pParentPart;
    if (!pPart || !WritesColumn(pPart->m_dwPartType, itemType))
        return nullptr;
    return GetColumnItem(elem, itemType);
}

CMSF_Profile_SectionInfo* FindKeptSection(const CMSF_Profile_ProfileData* pProfile, const QString& label)
{
    if (!pProfile)
        return nullptr;
    CMSF_Profile_SectionInfo* pFound = nullptr;
    int foundRank = NOT_HELD;
    for (CMSF_Profile_SectionInfo* pSection : pProfile->m_arrSections) {
        if (!pSection || pSection->m_strLabel.compare(label, Qt::CaseInsensitive) != 0)
            continue;
        const int rank = RankIn(kSectionOrder, pSection->m_dwSectionType);
        if (rank != NOT_HELD && (!pFound || rank < foundRank)) {
            pFound = pSection;
            foundRank = rank;
        }
    }
    return pFound;
}

CMSF_Profile_PartInfo* FindKeptPart(const CMSF_Profile_SectionInfo* pSection, const QString& label)
{
    if (!pSection || !IsInProfileFile(*pSection))
        return nullptr;
    const std::span<const quint32> held = GetProfileFilePartTypes(pSection->m_dwSectionType);
    CMSF_Profile_PartInfo* pFound = nullptr;
    int foundRank = NOT_HELD;
    for (CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
        if (!pPart || pPart->m_strLabel.compare(label, Qt::CaseInsensitive) != 0)
            continue;
        const int rank = RankIn(held, pPart->m_dwPartType);
        if (rank != NOT_HELD && (!pFound || rank < foundRank)) {
            pFound = pPart;
            foundRank = rank;
        }
    }
    return pFound;
}

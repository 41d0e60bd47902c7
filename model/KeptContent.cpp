#include "model/KeptContent.h"

#include "model/LabelIndex.h"
#include "model/MemberColumns.h"
#include "model/ProfileModel.h"
#include "model/ProfileXmlWriter.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bitset>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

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

// The nodes of the list labelled `label` (ignoring case), in list order: by
// the thread's label index in a lookup scope, else by a search.
template <class TNode>
QVarLengthArray<TNode*, 4> OfLabel(const void* pOwner, quint64 nSerial, const QList<TNode*>& nodes,
                                   const QString& label)
{
    // Nearly always one node or none: no allocation for the answer.
    QVarLengthArray<TNode*, 4> found;
    if (CLabelIndexes* pIndexes = ActiveLabelIndexes()) {
        pIndexes->ForEachOf(pOwner, nSerial, nodes, label, [&found](TNode* pNode) { found.append(pNode); });
        return found;
    }
    for (TNode* pNode : nodes) {
        if (pNode && pNode->m_strLabel.compare(label, Qt::CaseInsensitive) == 0)
            found.append(pNode);
    }
    return found;
}

}  // namespace

bool IsInProjectFile(const CMSF_Profile_SectionInfo& section)
{
    return section.m_dwSectionType != SECTIONTYPE_UNKNOW && section.m_dwSectionType < SECTIONTYPE_MAX;
}

bool IsInProjectFile(const CMSF_Profile_PartInfo& part)
{
    return part.m_dwPartType != PARTTYPE_UNKNOW_PART && part.m_dwPartType < PARTTYPE_COUNT
        && part.m_pParentSection && IsInProjectFile(*part.m_pParentSection);
}

template <class TSection>
    requires std::same_as<std::remove_const_t<TSection>, CMSF_Profile_SectionInfo>
QList<LikeConst<TSection, CMSF_Profile_PartInfo>*> FindProjectFilePartsOfLabel(TSection* pSection, const QString& label)
{
    QList<LikeConst<TSection, CMSF_Profile_PartInfo>*> parts;
    if (!pSection || !IsInProjectFile(*pSection))
        return parts;
    for (LikeConst<TSection, CMSF_Profile_PartInfo>* pPart : pSection->m_arrParts) {
        if (pPart && IsInProjectFile(*pPart) && pPart->m_strLabel.compare(label, Qt::CaseInsensitive) == 0)
            parts.append(pPart);
    }
    return parts;
}
template QList<const CMSF_Profile_PartInfo*> FindProjectFilePartsOfLabel(const CMSF_Profile_SectionInfo* pSection,
                                                                         const QString& label);
template QList<CMSF_Profile_PartInfo*> FindProjectFilePartsOfLabel(CMSF_Profile_SectionInfo* pSection,
                                                                   const QString& label);

const CMSF_Profile_PartInfo* FindProjectFilePart(const CMSF_Profile_SectionInfo* pSection, const QString& label,
                                                 quint32 dwPartType)
{
    for (const CMSF_Profile_PartInfo* pPart : FindProjectFilePartsOfLabel(pSection, label)) {
        if (pPart->m_dwPartType == dwPartType)
            return pPart;
    }
    return nullptr;
}

std::span<const quint32> GetProjectFileSectionTypes()
{
    return kSectionOrder;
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

const CMSF_Profile_ItemInfo* GetProfileFileItem(const CMSF_Profile_ElemInfo& elem, quint32 itemType)
{
    const CMSF_Profile_PartInfo* pPart = elem.m_pParentPart;
    if (!pPart || !WritesColumn(pPart->m_dwPartType, itemType))
        return nullptr;
    return GetColumnItem(elem, itemType);
}

CMSF_Profile_ItemInfo* GetProfileFileItem(CMSF_Profile_ElemInfo& elem, quint32 itemType)
{
    return AsChangeable(GetProfileFileItem(std::as_const(elem), itemType));
}

const CMSF_Profile_SectionInfo* FindProfileFileSection(const CMSF_Profile_ProfileData* pProfile, const QString& label)
{
    if (!pProfile)
        return nullptr;
    const CMSF_Profile_SectionInfo* pFound = nullptr;
    int foundRank = NOT_HELD;
    for (CMSF_Profile_SectionInfo* pSection : OfLabel(pProfile, 0, ChangeableNodesOf(pProfile->m_arrSections), label)) {
        const int rank = RankIn(kSectionOrder, pSection->m_dwSectionType);
        if (rank != NOT_HELD && (!pFound || rank < foundRank)) {
            pFound = pSection;
            foundRank = rank;
        }
    }
    return pFound;
}

const CMSF_Profile_PartInfo* FindProfileFilePart(const CMSF_Profile_SectionInfo* pSection, const QString& label)
{
    if (!pSection || !IsInProfileFile(*pSection))
        return nullptr;
    const std::span<const quint32> held = GetProfileFilePartTypes(pSection->m_dwSectionType);
    const CMSF_Profile_PartInfo* pFound = nullptr;
    int foundRank = NOT_HELD;
    for (CMSF_Profile_PartInfo* pPart : OfLabel(pSection, pSection->m_nSerial, ChangeableNodesOf(pSection->m_arrParts), label)) {
        const int rank = RankIn(held, pPart->m_dwPartType);
        if (rank != NOT_HELD && (!pFound || rank < foundRank)) {
            pFound = pPart;
            foundRank = rank;
        }
    }
    return pFound;
}

// ---- the profile file's content


namespace {

// A CONDITION part has at most 32 numbered columns of each kind, however
// large its counts: a larger count must not reach into the next range.
constexpr quint32 MAX_CONDITION_COLUMNS = ITEMTYPE_CONDITION_BASE - ITEMTYPE_CONDITIONVAR_BASE;

// A part's place as the writer names what it leaves out.
QString PartPlace(const CMSF_Profile_SectionInfo& section, const CMSF_Profile_PartInfo& part)
{
    return QStringLiteral("section \"%1\", part \"%2\"").arg(section.m_strLabel, part.m_strLabel);
}

// Whether the file gets anything of the item: one of its values has text.
bool HasText(const CMSF_Profile_ItemInfo& item)
{
    return std::any_of(item.m_arrData.begin(), item.m_arrData.end(),
                       [](const _ST_MSF_PROFILE_DATAINFO& value) { return !value.strText.isEmpty(); });
}

// SELECT and replacement parts belong to the project alone, and a part of
// no known type is named when its file is opened.
bool IsHeldByAnyFile(quint32 partType)
{
    return partType != PARTTYPE_UNKNOW_PART && partType != PARTTYPE_SELECT
        && partType != PARTTYPE_DEVICE_INFO_REPLACE && partType < PARTTYPE_COUNT;
}

bool PartHasText(CMSF_Profile_PartInfo& part)
{
    CMSF_Profile_ElemArray elems;
    part.GetElems(elems);
    for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (!pElem)
            continue;
        for (const CMSF_Profile_ItemInfo* pItem : pElem->m_arrItems) {
            if (pItem && pItem->m_dwItemType != ITEMTYPE_REMARK && HasText(*pItem))
                return true;
        }
    }
    return false;
}

// An ENUM comment carries its number only beside a partner with text.
bool IsPairedComment(const CMSF_Profile_ElemInfo& elem, quint32 itemType)
{
    quint32 partner = ITEMTYPE_NONE;
    if (itemType == ITEMTYPE_COMMENT1)
        partner = ITEMTYPE_COMMENT2;
    else if (itemType == ITEMTYPE_COMMENT2)
        partner = ITEMTYPE_COMMENT1;
    else
        return false;
    const CMSF_Profile_ItemInfo* pPartner = GetColumnItem(elem, partner);
    return pPartner && HasText(*pPartner);
}

// The value element a single value of the kind is written as: an
// enumeration, structure or condition reference by its own, any other value
// as a plain item (GetProfileXmlValues with condition references named).
quint32 SingleValueElement(quint32 valueKind)
{
    switch (valueKind) {
    case VALUEKIND_ENUM_REF: return ProfileInnerConst::DATAKIND_ENUMREF;
    case VALUEKIND_STRUCT_REF: return ProfileInnerConst::DATAKIND_STRUCTREF;
    case VALUEKIND_CONDITION_REF: return ProfileInnerConst::DATAKIND_CONDITIONREF;
    default: return ProfileInnerConst::DATAKIND_ITEM;
    }
}

// The number the item goes out with in the column of columnType: its own,
// or the column's where it stands in for the column's type.
quint32 ColumnIndex(const CMSF_Profile_ItemInfo& item, quint32 columnType)
{
    if (item.m_dwItemType == columnType || !IsIndexedItemType(columnType))
        return GetProfileItemIndex(item);
    return GetIndexedItemNumber(columnType - ITEMTYPE_FIRST_INDEXED);
}

}  // namespace

// Nodes of one class made in blocks of many, each block one allocation: a
// content holds a node for every member and item the file writes, and
// made one by one they cost an allocation each, most of them on memory the
// allocator has to set up first. Each node is destroyed with its pool, in
// the order it was made.
template <class TNode>
class CContentNodePool
{
public:
    CContentNodePool() = default;
    CContentNodePool(const CContentNodePool&) = delete;
    CContentNodePool& operator=(const CContentNodePool&) = delete;
    ~CContentNodePool()
    {
        ForEach([](TNode& node) { node.~TNode(); });
        for (TNode* pBlock : m_blocks)
            std::allocator<TNode>().deallocate(pBlock, kBlockNodes);
    }

    template <class... TArgs>
    TNode* Make(TArgs&&... args)
    {
        if (m_blocks.empty() || m_nUsed == kBlockNodes) {
            m_blocks.reserve(m_blocks.size() + 1);
            m_blocks.push_back(std::allocator<TNode>().allocate(kBlockNodes));
            m_nUsed = 0;
        }
        TNode* pNode = ::new (static_cast<void*>(m_blocks.back() + m_nUsed)) TNode(std::forward<TArgs>(args)...);
        ++m_nUsed;
        return pNode;
    }

    template <class FVisit>
    void ForEach(FVisit&& visit)
    {
        for (std::size_t block = 0; block < m_blocks.size(); ++block) {
            const std::size_t count = block + 1 == m_blocks.size() ? m_nUsed : kBlockNodes;
            for (std::size_t i = 0; i < count; ++i)
                visit(m_blocks[block][i]);
        }
    }

private:
    static constexpr std::size_t kBlockNodes = 512;
    std::vector<TNode*> m_blocks;
    // Nodes made in the last block.
    std::size_t m_nUsed = 0;
};

// The content's members and items. A member lists its items and a part its
// members as any profile does, but none of them owns them: they go with
// the pools, which the content destroys before its profile.
class CContentNodes
{
public:
    CContentNodes() = default;
    CContentNodes(const CContentNodes&) = delete;
    CContentNodes& operator=(const CContentNodes&) = delete;
    ~CContentNodes()
    {
        // Unlisted first, so that no member or part deletes what it lists.
        m_elems.ForEach([](CMSF_Profile_ElemInfo& elem) {
            elem.m_arrItems.clear();
            if (elem.m_pParentPart)
                elem.m_pParentPart->m_arrElems.clear();
        });
    }

    CMSF_Profile_ElemInfo* MakeElem() { return m_elems.Make(); }
    CMSF_Profile_ItemInfo* MakeItem(quint32 itemType) { return m_items.Make(itemType); }

private:
    // The items go first (declared last), then the members, which list
    // none by then.
    CContentNodePool<CMSF_Profile_ElemInfo> m_elems;
    CContentNodePool<CMSF_Profile_ItemInfo> m_items;
};

namespace {

class CContentBuilder
{
public:
    CContentBuilder(CContentNodes& nodes, QList<ST_PROFILE_FILE_LEFT_OUT>* pLeftOut)
        : m_nodes(nodes), m_pLeftOut(pLeftOut)
    {
    }

    void AddSection(CMSF_Profile_ProfileData& content, CMSF_Profile_SectionInfo& section,
                    QList<std::pair<const CMSF_Profile_PartInfo*, CMSF_Profile_PartInfo*>>& origins)
    {
        auto* pCopy = new CMSF_Profile_SectionInfo;
        pCopy->m_strLabel = section.m_strLabel;
        // As the writer writes it: a comment of blanks alone is none.
        pCopy->m_strComment = section.m_strComment.trimmed();
        pCopy->m_dwSectionType = section.m_dwSectionType;
        pCopy->m_bExpanded = section.m_bExpanded;
        pCopy->m_pParentProfile = &content;
        content.m_arrSections.append(pCopy);

        CMSF_Profile_PartArray parts;
        for (const quint32 partType : GetProfileFilePartTypes(section.m_dwSectionType)) {
            section.Get(partType, parts);
            for (CMSF_Profile_PartInfo* pPart : std::as_const(parts)) {
                if (!pPart)
                    continue;
                CMSF_Profile_PartInfo* pPartCopy = CopyPart(*pPart, *pCopy);
                origins.emplace_back(pPartCopy, pPart);
            }
        }
        // A part of a type this section's file does not hold (a METHOD part
        // in a BLOCK section) is named whole, after the section.
        if (!m_pLeftOut)
            return;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(section.m_arrParts.List())) {
            if (!pPart || IsInProfileFile(*pPart) || !IsHeldByAnyFile(pPart->m_dwPartType) || !PartHasText(*pPart))
                continue;
            m_pLeftOut->append(ST_PROFILE_FILE_LEFT_OUT{PartPlace(section, *pPart), true});
        }
    }

private:
    CMSF_Profile_PartInfo* CopyPart(CMSF_Profile_PartInfo& part, CMSF_Profile_SectionInfo& sectionCopy)
    {
        auto* pCopy = new CMSF_Profile_PartInfo;
        pCopy->m_strLabel = part.m_strLabel;
        pCopy->m_strComment = part.m_strComment.trimmed();
        pCopy->m_dwPartType = part.m_dwPartType;
        pCopy->m_dwConditionNumber = part.m_dwConditionNumber;
        pCopy->m_dwResultNumber = part.m_dwResultNumber;
        pCopy->m_pParentSection = &sectionCopy;
        pCopy->m_dwLoaded = 1;
        sectionCopy.m_arrParts.append(pCopy);
        // The project keeps a part's second label; no part of the file has one.
        if (m_pLeftOut && part.m_pParentSection && !part.m_strLabel2.isEmpty())
            m_pLeftOut->append(ST_PROFILE_FILE_LEFT_OUT{PartPlace(*part.m_pParentSection, part), true, false, true});

        const quint32 partType = part.m_dwPartType;
        const bool bInfoPart = IsInfoPartType(partType);
        CMSF_Profile_ElemArray elems;
        part.GetElems(elems);
        pCopy->m_arrElems.reserve(elems.size());
        for (qsizetype row = 0; row < elems.size(); ++row) {
            CMSF_Profile_ElemInfo* pElem = elems[row];
            if (!pElem)
                continue;
            m_written.clear();
            // A member without data is no member of a delivered info part;
            // nothing it holds is named, but what the file could not hold
            // even beside data (a second DATA, an item of no column) is.
            if (bInfoPart && IsLeftOutInfoMember(*pElem)) {
                if (m_pLeftOut) {
                    for (const quint32 itemType : GetProfileFileItemTypes(partType)) {
                        if (const CMSF_Profile_ItemInfo* pShown = GetColumnItem(*pElem, itemType))
                            m_written.append(pShown);
                    }
                    NameUnwritten(*pElem);
                }
                continue;
            }
            CMSF_Profile_ElemInfo* pElemCopy = m_nodes.MakeElem();
            pElemCopy->m_arrItems.reserve(pElem->m_arrItems.size());
            // The file's condition rows carry no label.
            if (partType != PARTTYPE_CONDITION)
                pElemCopy->m_strLabel = pElem->m_strLabel;
            pElemCopy->m_pParentPart = pCopy;
            pElemCopy->m_dwRowNumber = quint32(row);
            if (partType == PARTTYPE_CONDITION)
                CopyConditionRow(part, *pElem, *pElemCopy, pCopy->m_arrElems.isEmpty());
            else
                CopyMember(partType, *pElem, *pElemCopy);
            pCopy->m_arrElems.append(pElemCopy);
            if (m_pLeftOut)
                NameUnwritten(*pElem);
        }
        return pCopy;
    }

    // Each column gets the item its cell shows, as the model decides: under
    // a device model that reads a lone ENUM comment as COMMENT1, that
    // comment goes out as COMMENT1, where the cell shows it.
    void CopyMember(quint32 partType, CMSF_Profile_ElemInfo& elem, CMSF_Profile_ElemInfo& copy)
    {
        // A member holds a few of its part's many columns: a column of a
        // type it holds no item of is passed over without a search, but
        // COMMENT1, which may show a lone comment.
        std::bitset<ITEMTYPE_LAST + 1> held;
        for (const CMSF_Profile_ItemInfo* pItem : std::as_const(elem.m_arrItems)) {
            if (pItem && pItem->m_dwItemType <= ITEMTYPE_LAST)
                held.set(pItem->m_dwItemType);
        }
        for (const quint32 itemType : GetProfileFileItemTypes(partType)) {
            if (itemType <= ITEMTYPE_LAST && itemType != ITEMTYPE_COMMENT1 && !held.test(itemType))
                continue;
            CMSF_Profile_ItemInfo* pItem = GetColumnItem(elem, itemType);
            if (!pItem)
                continue;
            const bool bPaired = partType == PARTTYPE_ENUM && IsPairedComment(elem, itemType);
            CopyItem(*pItem, copy, itemType, bPaired || IsIndexedItemType(itemType), bPaired);
        }
    }

    // The first row of a CONDITION part is its variable row, whatever it
    // holds. Only the columns the part counts go out.
    void CopyConditionRow(const CMSF_Profile_PartInfo& part, CMSF_Profile_ElemInfo& elem,
                          CMSF_Profile_ElemInfo& copy, bool bVariableRow)
    {
        const quint32 conditions = std::min(part.m_dwConditionNumber, MAX_CONDITION_COLUMNS);
        const quint32 results = std::min(part.m_dwResultNumber, MAX_CONDITION_COLUMNS);
        if (bVariableRow) {
            CopyColumns(elem, copy, ITEMTYPE_CONDITIONVAR_BASE, conditions);
        } else {
            CopyColumns(elem, copy, ITEMTYPE_CONDITION_BASE, conditions);
            CopyColumns(elem, copy, ITEMTYPE_RESULT_BASE, results);
        }
    }

    void CopyColumns(CMSF_Profile_ElemInfo& elem, CMSF_Profile_ElemInfo& copy, quint32 base, quint32 count)
    {
        for (quint32 n = 1; n <= count; ++n) {
            if (CMSF_Profile_ItemInfo* pItem = GetColumnItem(elem, base + n))
                CopyItem(*pItem, copy, base + n, true, false);
        }
    }

    // The item's values with text, in their order, each named by its own
    // kind as the file names it: an empty entry of a list is a gap the user
    // left, not the end of the list. An item with no text at all goes out
    // only as one of a pair of comments, which stays a pair.
    void CopyItem(CMSF_Profile_ItemInfo& item, CMSF_Profile_ElemInfo& copy, quint32 columnType, bool bNumbered,
                  bool bPaired)
    {
        if (item.m_arrData.size() == 1) {
            // Nearly every item: one value, named by the item's kind as the
            // writers name it (GetProfileXmlValues), without a list built.
            // The copy holds the item's own text.
            const QString& text = item.m_arrData.first().strText;
            if (text.isEmpty() && !bPaired)
                return;
            CMSF_Profile_ItemInfo* pCopy = AddItemCopy(item, copy, columnType, bNumbered);
            pCopy->m_arrData.append(_ST_MSF_PROFILE_DATAINFO{
                text.isEmpty() ? quint32(ProfileInnerConst::DATAKIND_ITEM) : SingleValueElement(item.GetValueKind()),
                text});
            KeepValueKind(item, *pCopy, columnType);
            return;
        }
        GetProfileXmlValues(item, XMLVALUE_CONDITION_REF | XMLVALUE_NAME_EACH, m_values);
        m_values.removeIf([](const ST_PROFILE_XML_VALUE& value) { return value.strText.isEmpty(); });
        if (m_values.isEmpty()) {
            if (!bPaired)
                return;
            m_values.append({ProfileInnerConst::DATAKIND_ITEM, QString()});
        }
        CMSF_Profile_ItemInfo* pCopy = AddItemCopy(item, copy, columnType, bNumbered);
        bool bSameTexts = m_values.size() == item.m_arrData.size();
        for (qsizetype n = 0; n < m_values.size(); ++n) {
            const ST_PROFILE_XML_VALUE& value = m_values[n];
            pCopy->m_arrData.append(_ST_MSF_PROFILE_DATAINFO{value.dwElement, value.strText});
            bSameTexts = bSameTexts && item.m_arrData[n].strText == value.strText;
        }
        if (bSameTexts)
            KeepValueKind(item, *pCopy, columnType);
    }

    // The item's copy in the column of columnType, its values still to come.
    CMSF_Profile_ItemInfo* AddItemCopy(const CMSF_Profile_ItemInfo& item, CMSF_Profile_ElemInfo& copy,
                                       quint32 columnType, bool bNumbered)
    {
        CMSF_Profile_ItemInfo* pCopy = m_nodes.MakeItem(columnType);
        if (bNumbered) {
            pCopy->m_dwIndex = ColumnIndex(item, columnType);
            pCopy->m_bIndexed = true;
        }
        pCopy->m_pParentElem = &copy;
        copy.m_arrItems.append(pCopy);
        m_written.append(&item);
        return pCopy;
    }

    // The kind the values were just named by is the kind of a copy that
    // holds the item's texts in its own column: the check need not classify
    // them again, nor another check's copy the project's item.
    static void KeepValueKind(const CMSF_Profile_ItemInfo& item, CMSF_Profile_ItemInfo& copy, quint32 columnType)
    {
        if (item.m_dwItemType == columnType)
            copy.m_dwValueKind = item.m_dwValueKind;
    }

    // Every item of the member with text that did not go out, REMARK (a
    // working note) excepted: one of a type no column shows there, or a
    // second item of a column, which shows only the first.
    void NameUnwritten(const CMSF_Profile_ElemInfo& elem)
    {
        for (const CMSF_Profile_ItemInfo* pItem : elem.m_arrItems) {
            if (!pItem || pItem->m_dwItemType == ITEMTYPE_REMARK || m_written.contains(pItem) || !HasText(*pItem))
                continue;
            const CMSF_Profile_ItemInfo* pShown = GetColumnItem(elem, pItem->m_dwItemType);
            const bool bTaken = pShown && !IsColumnItem(elem, *pItem);
            m_pLeftOut->append(ST_PROFILE_FILE_LEFT_OUT{DescribeItemPlace(*pItem), false, bTaken});
        }
    }

    CContentNodes& m_nodes;
    QList<ST_PROFILE_FILE_LEFT_OUT>* m_pLeftOut;
    // Reused item after item.
    QList<ST_PROFILE_XML_VALUE> m_values;
    // The items of the member being copied that go out.
    QList<const CMSF_Profile_ItemInfo*> m_written;
};

}  // namespace

bool IsInfoPartType(quint32 partType)
{
    return partType == PARTTYPE_FILE_INFO || partType == PARTTYPE_DEVICE_INFO || partType == PARTTYPE_BLOCK_INFO
        || partType == PARTTYPE_COMM_IF_INFO;
}

bool IsLeftOutInfoMember(const CMSF_Profile_ElemInfo& elem)
{
    if (!elem.m_pParentPart || !IsInfoPartType(elem.m_pParentPart->m_dwPartType))
        return false;
    const CMSF_Profile_ItemInfo* pData = GetColumnItem(elem, ITEMTYPE_DATA);
    return !pData || !HasText(*pData);
}

const CMSF_Profile_ElemInfo* FindProfileFileElem(const CMSF_Profile_PartInfo* pPart, const QString& label)
{
    if (!pPart || !pPart->EnsureElementsLoaded())
        return nullptr;
    // The first of the label nearly always is the one: the check asks this
    // of a content that holds only members with data.
    const CMSF_Profile_ElemInfo* pFirst = pPart->FindElem(label);
    if (!pFirst || !IsLeftOutInfoMember(*pFirst))
        return pFirst;
    for (const CMSF_Profile_ElemInfo* pElem : OfLabel(pPart, pPart->m_nSerial, ChangeableNodesOf(pPart->m_arrElems), label)) {
        if (!IsLeftOutInfoMember(*pElem))
            return pElem;
    }
    return nullptr;
}

void CopyProfileHeader(const CMSF_Profile_ProfileData& source, CMSF_Profile_ProfileData& target)
{
    target.m_dwKind = source.m_dwKind;
    target.m_strDeviceModel = source.m_strDeviceModel;
    target.m_strDeviceVersion = source.m_strDeviceVersion;
    target.m_strFormatVersion = source.m_strFormatVersion;
    target.m_strFileVersion = source.m_strFileVersion;
    target.m_strLanguage = source.m_strLanguage;
    target.m_strFilePath = source.m_strFilePath;
    target.m_dwFormatFamily = source.m_dwFormatFamily;
    target.m_dwDeviceModelKind = source.m_dwDeviceModelKind;
    target.m_pSectionElemNames = source.m_pSectionElemNames;
    target.m_pPartElemNames = source.m_pPartElemNames;
    target.m_strFamilyVersion = source.m_strFamilyVersion;
    target.m_bExpanded = source.m_bExpanded;
    std::copy(std::begin(source.m_bGroupExpanded), std::end(source.m_bGroupExpanded),
              std::begin(target.m_bGroupExpanded));
}

CPartsListingProfile::~CPartsListingProfile()
{
    // The sections go with the profile; the parts they list are others'.
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(m_arrSections.List())) {
        if (pSection)
            pSection->m_arrParts.clear();
    }
}

namespace {

// A member of an information part that the profile file leaves out is
// judged among its part's members as they stand: its row is its place
// there, numbered by the maker so that nobody handed the content need
// write it.
void NumberLeftOutMembers(CMSF_Profile_PartInfo& part)
{
    if (!IsInProfileFile(part))
        return;
    for (qsizetype row = 0; row < part.m_arrElems.size(); ++row) {
        CMSF_Profile_ElemInfo* pElem = part.m_arrElems[row];
        if (pElem && IsLeftOutInfoMember(*pElem))
            pElem->m_dwRowNumber = quint32(row);
    }
}

// Fills what every item of the profile keeps of its value kind (the
// device-model rules read the kind an item holds); changes no value.
void ClassifyAllValues(CMSF_Profile_ProfileData& profile)
{
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(profile.m_arrSections.List())) {
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
            for (CMSF_Profile_ElemInfo* pElem : std::as_const(pPart->m_arrElems.List())) {
                for (CMSF_Profile_ItemInfo* pItem : std::as_const(pElem->m_arrItems.List())) {
                    if (!pItem->m_arrData.isEmpty())
                        pItem->GetValueKind();
                }
            }
        }
    }
}

// The profile whole, every section, part and member copied (parts loaded
// first), each with its parent in the copy; the header as the source's.
std::unique_ptr<CMSF_Profile_ProfileData> CopyWholeProfile(const CMSF_Profile_ProfileData& source)
{
    auto pCopy = std::make_unique<CMSF_Profile_ProfileData>(source.m_dwDeviceModelKind);
    CopyProfileHeader(source, *pCopy);
    for (const CMSF_Profile_SectionInfo* pSection : std::as_const(source.m_arrSections)) {
        if (pSection)
            pCopy->AddSection(new CMSF_Profile_SectionInfo(*pSection));
    }
    return pCopy;
}

}  // namespace

bool HoldsInfoPartsOf(const CMSF_Profile_ProfileData& infoParts, const CMSF_Profile_ProfileData& madeFrom)
{
    if (infoParts.m_arrSections.size() != madeFrom.m_arrSections.size()
        || infoParts.m_dwDeviceModelKind != madeFrom.m_dwDeviceModelKind
        || infoParts.m_strFormatVersion != madeFrom.m_strFormatVersion
        || infoParts.m_dwFormatFamily != madeFrom.m_dwFormatFamily)
        return false;
    for (qsizetype i = 0; i < madeFrom.m_arrSections.size(); ++i) {
        const CMSF_Profile_SectionInfo* pHeld = infoParts.m_arrSections[i];
        const CMSF_Profile_SectionInfo* pSection = madeFrom.m_arrSections[i];
        if (!pHeld || !pSection || pHeld->m_pParentProfile != &infoParts || pHeld->m_dwKind != pSection->m_dwKind
            || pHeld->m_strLabel != pSection->m_strLabel || pHeld->m_strComment != pSection->m_strComment
            || pHeld->m_dwSectionType != pSection->m_dwSectionType || pHeld->m_bExpanded != pSection->m_bExpanded)
            return false;
        qsizetype held = 0;
        for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
            if (!pPart || !IsInfoPartType(pPart->m_dwPartType))
                continue;
            if (held >= pHeld->m_arrParts.size() || pHeld->m_arrParts[held] != pPart
                || pPart->m_pParentSection != pHeld)
                return false;
            ++held;
        }
        if (held != pHeld->m_arrParts.size())
            return false;
    }
    return true;
}

CProfileFileContent::CProfileFileContent(const CMSF_Profile_ProfileData& madeFrom,
                                         QList<ST_PROFILE_FILE_LEFT_OUT>* pLeftOut,
                                         CMSF_Profile_ProfileData* pInfoParts)
    : m_madeFrom(madeFrom), m_pProfile(std::make_unique<CProfileFileProfile>(madeFrom.m_dwDeviceModelKind))
{
    const CMSF_Profile_ProfileData& project = madeFrom;
    CMSF_Profile_ProfileData& content = *m_pProfile;
    content.m_strDeviceModel = project.m_strDeviceModel;
    content.m_strDeviceVersion = project.m_strDeviceVersion;
    content.m_strFormatVersion = project.m_strFormatVersion;
    content.m_strFileVersion = project.m_strFileVersion;
    content.m_strLanguage = project.m_strLanguage;
    content.m_strFilePath = project.m_strFilePath;
    content.m_dwFormatFamily = project.m_dwFormatFamily;
    content.m_pSectionElemNames = project.m_pSectionElemNames;
    content.m_pPartElemNames = project.m_pPartElemNames;
    content.m_strFamilyVersion = project.m_strFamilyVersion;

    // The information parts, whole, in sections like their own: the road's
    // own profile of them where it holds them all, else copies.
    QHash<const CMSF_Profile_PartInfo*, CMSF_Profile_PartInfo*> infoCopies;
    if (pInfoParts && HoldsInfoPartsOf(*pInfoParts, madeFrom)) {
        m_pMadeFrom = pInfoParts;
        for (CMSF_Profile_SectionInfo* pSection : std::as_const(pInfoParts->m_arrSections.List())) {
            for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
                NumberLeftOutMembers(*pPart);
                infoCopies.insert(pPart, pPart);
            }
        }
    } else {
        m_pOwnMadeFrom = std::make_unique<CMSF_Profile_ProfileData>(madeFrom.m_dwDeviceModelKind);
        m_pMadeFrom = m_pOwnMadeFrom.get();
        CopyProfileHeader(madeFrom, *m_pMadeFrom);
        for (const CMSF_Profile_SectionInfo* pSection : std::as_const(madeFrom.m_arrSections)) {
            if (!pSection)
                continue;
            auto* pSectionCopy = new CMSF_Profile_SectionInfo;
            pSectionCopy->m_dwKind = pSection->m_dwKind;
            pSectionCopy->m_strLabel = pSection->m_strLabel;
            pSectionCopy->m_strComment = pSection->m_strComment;
            pSectionCopy->m_dwSectionType = pSection->m_dwSectionType;
            pSectionCopy->m_bExpanded = pSection->m_bExpanded;
            m_pMadeFrom->AddSection(pSectionCopy);
            for (const CMSF_Profile_PartInfo* pPart : pSection->m_arrParts) {
                if (!pPart || !IsInfoPartType(pPart->m_dwPartType))
                    continue;
                auto* pPartCopy = new CMSF_Profile_PartInfo(*pPart);
                pSectionCopy->AddPart(pPartCopy);
                NumberLeftOutMembers(*pPartCopy);
                infoCopies.insert(pPart, pPartCopy);
            }
        }
    }

    m_pNodes = std::make_unique<CContentNodes>();
    CContentBuilder builder(*m_pNodes, &m_arrLeftOut);
    QList<std::pair<const CMSF_Profile_PartInfo*, CMSF_Profile_PartInfo*>> origins;
    for (const quint32 sectionType : GetProfileFileSectionTypes()) {
        // The builder loads a part's elements where they are not loaded yet.
        for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(madeFrom.m_arrSections)) {
            if (pSection && pSection->m_dwSectionType == sectionType)
                builder.AddSection(content, *pSection, origins);
        }
    }
    for (const auto& [pContentPart, pOrigin] : std::as_const(origins)) {
        if (CMSF_Profile_PartInfo* pCopy = infoCopies.value(pOrigin))
            m_arrPartOrigins.emplace_back(pContentPart, pCopy);
    }
    // Classified here, by the maker, so that the checks handed the content
    // read every kind and classify nothing.
    ClassifyAllValues(content);
    if (pLeftOut)
        *pLeftOut = m_arrLeftOut;
}

CProfileFileContent::~CProfileFileContent() = default;

std::unique_ptr<CMSF_Profile_ProfileData> CProfileFileContent::CopyMadeFrom() const
{
    // The whole profile, not MadeFrom()'s information parts alone: a
    // plug-in that takes no content judges and writes every part. The maker
    // stamps madeFrom as it stamps the content.
    std::unique_ptr<CMSF_Profile_ProfileData> pCopy = CopyWholeProfile(m_madeFrom);
    return pCopy;
}

CMSF_Profile_PartInfo* CProfileFileContent::OriginOf(const CMSF_Profile_PartInfo* pContentPart) const
{
    for (const auto& [pCopy, pOrigin] : m_arrPartOrigins) {
        if (pCopy == pContentPart)
            return pOrigin;
    }
    return nullptr;
}

const CMSF_Profile_PartInfo* CProfileFileContent::ProjectPart(const CMSF_Profile_PartInfo* pContentPart) const
{
    return OriginOf(pContentPart);
}

const CMSF_Profile_ElemInfo* CProfileFileContent::LeftOutMember(const CMSF_Profile_PartInfo* pContentPart,
                                                                const QString& label) const
{
    CMSF_Profile_PartInfo* pPart = OriginOf(pContentPart);
    if (!pPart || !IsInfoPartType(pPart->m_dwPartType))
        return nullptr;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    for (const CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
        if (pElem && pElem->m_strLabel.compare(label, Qt::CaseInsensitive) == 0 && IsLeftOutInfoMember(*pElem))
            return pElem;
    }
    return nullptr;
}

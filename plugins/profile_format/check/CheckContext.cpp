#include "plugins/profile_format/check/CheckContext.h"

#include "model/KeptContent.h"
#include "model/MemberColumns.h"
#include "plugin_api/ProgressEvent.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

// When a route applies, beyond its item types.
enum class ECheckRouteWhen {
    Always,
    InfoPart,
    OtherThanInfoPart,
    MethodMessagePart,
    BlockParameterPart,
    EnumPart,
    ConditionPart,
    OutsideBlockSection,
};

struct ST_CHECK_ROUTE {
    quint32 dwFirstType;
    quint32 dwLastType;
    ECHECK_GROUP eGroup;
    ECheckRouteWhen eWhen;
};

using W = ECheckRouteWhen;

// Every item also goes to the all-item-reference group.
constexpr ST_CHECK_ROUTE kRoutes[] = {
    {ITEMTYPE_LABEL, ITEMTYPE_LABEL, CHECKGROUP_INFORMATION, W::InfoPart},
    {ITEMTYPE_LABEL, ITEMTYPE_LABEL, CHECKGROUP_LABEL, W::Always},
    {ITEMTYPE_LABEL, ITEMTYPE_LABEL, CHECKGROUP_ITEM_VALUE, W::Always},
    // A CONDITION part's table is looked at once, from its variable row,
    // whatever its counts: with no condition column the row has no cell.
    {ITEMTYPE_LABEL, ITEMTYPE_LABEL, CHECKGROUP_CONDITION, W::ConditionPart},
    {ITEMTYPE_LABEL2, ITEMTYPE_LABEL2, CHECKGROUP_LABEL, W::Always},

    {ITEMTYPE_CATEGORY, ITEMTYPE_NAME, CHECKGROUP_METHOD_MESSAGE, W::MethodMessagePart},
    {ITEMTYPE_CATEGORY, ITEMTYPE_NAME, CHECKGROUP_ITEM_VALUE, W::Always},
    {ITEMTYPE_COMMENT, ITEMTYPE_COMMENT, CHECKGROUP_METHOD_MESSAGE, W::MethodMessagePart},
    {ITEMTYPE_COMMENT, ITEMTYPE_COMMENT, CHECKGROUP_ITEM_VALUE, W::Always},

    {ITEMTYPE_DATATYPE, ITEMTYPE_DATATYPE, CHECKGROUP_INFORMATION, W::InfoPart},
    {ITEMTYPE_DATATYPE, ITEMTYPE_DATATYPE, CHECKGROUP_REFERENCE, W::OtherThanInfoPart},
    {ITEMTYPE_DATATYPE, ITEMTYPE_DATATYPE, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_DATATYPE, ITEMTYPE_DATATYPE, CHECKGROUP_ITEM_VALUE, W::Always},

    {ITEMTYPE_DATA, ITEMTYPE_DATA, CHECKGROUP_INFORMATION, W::Always},
    {ITEMTYPE_DATA, ITEMTYPE_DATA, CHECKGROUP_ITEM_VALUE, W::Always},

    {ITEMTYPE_DEFAULT, ITEMTYPE_DEFAULT, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_DEFAULT, ITEMTYPE_DEFAULT, CHECKGROUP_SYNTAX, W::Always},
    {ITEMTYPE_ASSIGN, ITEMTYPE_ASSIGN, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_ASSIGN, ITEMTYPE_ASSIGN, CHECKGROUP_SYNTAX, W::Always},

    {ITEMTYPE_RANGE, ITEMTYPE_RANGE, CHECKGROUP_REFERENCE, W::Always},
    {ITEMTYPE_RANGE, ITEMTYPE_RANGE, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_RANGE, ITEMTYPE_RANGE, CHECKGROUP_SYNTAX, W::Always},
    {ITEMTYPE_RANGE, ITEMTYPE_RANGE, CHECKGROUP_VARIABLE_REFERENCE, W::BlockParameterPart},

    {ITEMTYPE_MIN_INC, ITEMTYPE_MIN_INC, CHECKGROUP_VARIABLE_REFERENCE, W::BlockParameterPart},
    {ITEMTYPE_MIN_INC, ITEMTYPE_MIN_INC, CHECKGROUP_REFERENCE, W::BlockParameterPart},
    {ITEMTYPE_MIN_INC, ITEMTYPE_MIN_INC, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_MIN_INC, ITEMTYPE_MIN_INC, CHECKGROUP_SYNTAX, W::Always},

    {ITEMTYPE_ENG_UNIT, ITEMTYPE_ENG_UNIT, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_ENG_UNIT, ITEMTYPE_ENG_UNIT, CHECKGROUP_VARIABLE_REFERENCE, W::BlockParameterPart},
    {ITEMTYPE_ENG_UNIT, ITEMTYPE_ENG_UNIT, CHECKGROUP_REFERENCE, W::BlockParameterPart},

    {ITEMTYPE_ACCESS, ITEMTYPE_ACCESS, CHECKGROUP_VARIABLE_REFERENCE, W::BlockParameterPart},
    {ITEMTYPE_ACCESS, ITEMTYPE_ACCESS, CHECKGROUP_REFERENCE, W::BlockParameterPart},
    {ITEMTYPE_ACCESS, ITEMTYPE_ACCESS, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_ACCESS, ITEMTYPE_ACCESS, CHECKGROUP_SYNTAX, W::Always},
    {ITEMTYPE_ACCESS, ITEMTYPE_ACCESS, CHECKGROUP_ITEM_VALUE, W::Always},

    // UI_ATTRIBUTE, WRITE_ORDER; then OFFSET, CODE.
    {ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_WRITE_ORDER, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_WRITE_ORDER, CHECKGROUP_SYNTAX, W::Always},
    {ITEMTYPE_UI_ATTRIBUTE, ITEMTYPE_WRITE_ORDER, CHECKGROUP_ITEM_VALUE, W::Always},
    {ITEMTYPE_OFFSET, ITEMTYPE_CODE, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_OFFSET, ITEMTYPE_CODE, CHECKGROUP_SYNTAX, W::Always},
    {ITEMTYPE_OFFSET, ITEMTYPE_CODE, CHECKGROUP_ITEM_VALUE, W::Always},

    {ITEMTYPE_ARGUMENT, ITEMTYPE_ARGUMENT, CHECKGROUP_REFERENCE, W::Always},
    {ITEMTYPE_ARGUMENT, ITEMTYPE_ARGUMENT, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_ARGUMENT, ITEMTYPE_ARGUMENT, CHECKGROUP_SYNTAX, W::Always},

    {ITEMTYPE_REF, ITEMTYPE_REF, CHECKGROUP_REFERENCE, W::Always},
    {ITEMTYPE_REF, ITEMTYPE_REF, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_REF, ITEMTYPE_REF, CHECKGROUP_SYNTAX, W::Always},
    {ITEMTYPE_REF, ITEMTYPE_REF, CHECKGROUP_ITEM_VALUE, W::OutsideBlockSection},

    {ITEMTYPE_TARGET, ITEMTYPE_TARGET, CHECKGROUP_METHOD_MESSAGE, W::Always},
    {ITEMTYPE_TARGET, ITEMTYPE_TARGET, CHECKGROUP_REFERENCE, W::Always},
    {ITEMTYPE_TARGET, ITEMTYPE_TARGET, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_TARGET, ITEMTYPE_TARGET, CHECKGROUP_SYNTAX, W::Always},
    {ITEMTYPE_TARGET, ITEMTYPE_TARGET, CHECKGROUP_ITEM_VALUE, W::Always},
    {ITEMTYPE_ERR_CODE_RANGE, ITEMTYPE_ERR_CODE_RANGE, CHECKGROUP_METHOD_MESSAGE, W::Always},
    {ITEMTYPE_ERR_CODE_RANGE, ITEMTYPE_ERR_CODE_RANGE, CHECKGROUP_REFERENCE, W::Always},
    {ITEMTYPE_ERR_CODE_RANGE, ITEMTYPE_ERR_CODE_RANGE, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_ERR_CODE_RANGE, ITEMTYPE_ERR_CODE_RANGE, CHECKGROUP_SYNTAX, W::Always},
    {ITEMTYPE_ERR_CODE_RANGE, ITEMTYPE_ERR_CODE_RANGE, CHECKGROUP_ITEM_VALUE, W::Always},

    {ITEMTYPE_METHOD_TYPE, ITEMTYPE_METHOD_TYPE, CHECKGROUP_METHOD_MESSAGE, W::Always},
    {ITEMTYPE_METHOD_TYPE, ITEMTYPE_METHOD_TYPE, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_METHOD_TYPE, ITEMTYPE_METHOD_TYPE, CHECKGROUP_SYNTAX, W::Always},
    {ITEMTYPE_METHOD_TYPE, ITEMTYPE_METHOD_TYPE, CHECKGROUP_ITEM_VALUE, W::Always},
    {ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_MESSAGE_TYPE, CHECKGROUP_METHOD_MESSAGE, W::Always},
    {ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_MESSAGE_TYPE, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_MESSAGE_TYPE, CHECKGROUP_SYNTAX, W::Always},
    {ITEMTYPE_MESSAGE_TYPE, ITEMTYPE_MESSAGE_TYPE, CHECKGROUP_ITEM_VALUE, W::Always},

    // WRITE_REGISTER to ERR_REGISTER, RELATED_METHOD, REQUEST_DATA,
    // REQUEST_DATATYPE, RESPONSE_DATA, RESPONSE_DATATYPE, RELATED_MESSAGE.
    {ITEMTYPE_WRITE_REGISTER, ITEMTYPE_ERR_REGISTER, CHECKGROUP_METHOD_MESSAGE, W::Always},
    {ITEMTYPE_WRITE_REGISTER, ITEMTYPE_ERR_REGISTER, CHECKGROUP_REFERENCE, W::Always},
    {ITEMTYPE_WRITE_REGISTER, ITEMTYPE_ERR_REGISTER, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_WRITE_REGISTER, ITEMTYPE_ERR_REGISTER, CHECKGROUP_SYNTAX, W::Always},
    {ITEMTYPE_RELATED_METHOD, ITEMTYPE_RELATED_METHOD, CHECKGROUP_METHOD_MESSAGE, W::Always},
    {ITEMTYPE_RELATED_METHOD, ITEMTYPE_RELATED_METHOD, CHECKGROUP_REFERENCE, W::Always},
    {ITEMTYPE_RELATED_METHOD, ITEMTYPE_RELATED_METHOD, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_RELATED_METHOD, ITEMTYPE_RELATED_METHOD, CHECKGROUP_SYNTAX, W::Always},
    {ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE, CHECKGROUP_METHOD_MESSAGE, W::Always},
    {ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE, CHECKGROUP_REFERENCE, W::Always},
    {ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_REQUEST_DATA, ITEMTYPE_REQUEST_DATATYPE, CHECKGROUP_SYNTAX, W::Always},
    {ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RELATED_MESSAGE, CHECKGROUP_METHOD_MESSAGE, W::Always},
    {ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RELATED_MESSAGE, CHECKGROUP_REFERENCE, W::Always},
    {ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RELATED_MESSAGE, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_RESPONSE_DATA, ITEMTYPE_RELATED_MESSAGE, CHECKGROUP_SYNTAX, W::Always},

    // REQUEST_TYPE, RESPONSE_TYPE, ERR_TYPE.
    {ITEMTYPE_REQUEST_TYPE, ITEMTYPE_ERR_TYPE, CHECKGROUP_METHOD_MESSAGE, W::Always},
    {ITEMTYPE_REQUEST_TYPE, ITEMTYPE_ERR_TYPE, CHECKGROUP_DATATYPE, W::Always},
    {ITEMTYPE_REQUEST_TYPE, ITEMTYPE_ERR_TYPE, CHECKGROUP_SYNTAX, W::Always},

    {ITEMTYPE_RELATED_ELE, ITEMTYPE_RELATED_ELE, CHECKGROUP_SYNTAX, W::EnumPart},
    {ITEMTYPE_RELATED_ELE, ITEMTYPE_RELATED_ELE, CHECKGROUP_REFERENCE, W::EnumPart},

    // CONDITION1 to CONDITION32 of the variable row (57 to 88).
    {ITEMTYPE_CONDITIONVAR_BASE + 1, ITEMTYPE_CONDITIONVAR_BASE + 32, CHECKGROUP_REFERENCE, W::Always},
    {ITEMTYPE_CONDITIONVAR_BASE + 1, ITEMTYPE_CONDITIONVAR_BASE + 32, CHECKGROUP_ITEM_VALUE, W::Always},
    {ITEMTYPE_CONDITIONVAR_BASE + 1, ITEMTYPE_CONDITIONVAR_BASE + 32, CHECKGROUP_SYNTAX, W::Always},
    {ITEMTYPE_CONDITIONVAR_BASE + 1, ITEMTYPE_CONDITIONVAR_BASE + 32, CHECKGROUP_NOTATION, W::Always},
    // The other CONDITIONn rows and RESULTn (89 to 152).
    {ITEMTYPE_CONDITION_BASE + 1, ITEMTYPE_RESULT_BASE + 32, CHECKGROUP_REFERENCE, W::Always},
    {ITEMTYPE_CONDITION_BASE + 1, ITEMTYPE_RESULT_BASE + 32, CHECKGROUP_SYNTAX, W::Always},

    {ITEMTYPE_COMMENT1, ITEMTYPE_COMMENT2, CHECKGROUP_ITEM_VALUE, W::EnumPart},
};

constexpr bool RoutesWithinItemTypes()
{
    for (const ST_CHECK_ROUTE& route : kRoutes) {
        if (route.dwLastType > ITEMTYPE_LAST)
            return false;
    }
    return true;
}
static_assert(RoutesWithinItemTypes(), "an item of a type past ITEMTYPE_LAST takes no route");

// The routes whose type range holds each item type, in table order: every
// item of a large profile is routed, and most routes are for a type or two.
const std::array<std::vector<quint16>, ITEMTYPE_LAST + 1>& RoutesOfType()
{
    static const auto table = [] {
        std::array<std::vector<quint16>, ITEMTYPE_LAST + 1> byType;
        for (quint32 type = 0; type <= ITEMTYPE_LAST; ++type) {
            for (std::size_t i = 0; i < std::size(kRoutes); ++i) {
                if (type >= kRoutes[i].dwFirstType && type <= kRoutes[i].dwLastType)
                    byType[type].push_back(quint16(i));
            }
        }
        return byType;
    }();
    return table;
}

bool RouteApplies(ECheckRouteWhen when, const CMSF_Profile_PartInfo& part)
{
    switch (when) {
    case W::Always:
        return true;
    case W::InfoPart:
        return IsInfoPartType(part.m_dwPartType);
    case W::OtherThanInfoPart:
        return !IsInfoPartType(part.m_dwPartType);
    case W::MethodMessagePart:
        return part.m_dwPartType == PARTTYPE_METHOD || part.m_dwPartType == PARTTYPE_MESSAGE;
    case W::BlockParameterPart:
        return part.m_dwPartType == PARTTYPE_BLOCK_PARAMETER;
    case W::EnumPart:
        return part.m_dwPartType == PARTTYPE_ENUM;
    case W::ConditionPart:
        return part.m_dwPartType == PARTTYPE_CONDITION;
    case W::OutsideBlockSection:
        return part.m_pParentSection->m_dwSectionType != SECTIONTYPE_BLOCK;
    }
    return false;
}

// The last step is the check for parts without elements, not a group.
constexpr int STEP_EMPTY_PARTS = -1;

struct ST_CHECK_STEP {
    qint32 nIncrement;
    int nGroup;  // an ECHECK_GROUP or STEP_EMPTY_PARTS
};

// The run order; the positions reached are 1, 6, 12, 18, 25, 36, 48, 60,
// 79, 80, 81 and 82. The caller posts the full range itself at the end.
constexpr ST_CHECK_STEP kRunOrder[] = {
    {1, CHECKGROUP_ALL_ITEM_REFERENCE},
    {5, CHECKGROUP_NOTATION},
    {6, CHECKGROUP_REFERENCE},
    {6, CHECKGROUP_LABEL},
    {7, CHECKGROUP_SYNTAX},
    {11, CHECKGROUP_INFORMATION},
    {12, CHECKGROUP_DATATYPE},
    {12, CHECKGROUP_ITEM_VALUE},
    {19, CHECKGROUP_METHOD_MESSAGE},
    {1, CHECKGROUP_VARIABLE_REFERENCE},
    {1, CHECKGROUP_CONDITION},
    {1, STEP_EMPTY_PARTS},
};

}  // namespace

int CCheckContext::Init(const CMSF_Profile_ProfileData* pProfile)
{
    if (!MakeGroups(pProfile))
        return 0;
    CollectItems();
    return 1;
}

int CCheckContext::InitLeftOutInfoMembers(const CMSF_Profile_ProfileData* pProfile)
{
    if (!MakeGroups(pProfile))
        return 0;
    CollectLeftOutInfoMembers();
    return 1;
}

bool CCheckContext::MakeGroups(const CMSF_Profile_ProfileData* pProfile)
{
    if (!pProfile)
        return false;
    m_pProfile = pProfile;
    try {
        for (int group = 0; group < CHECKGROUP_COUNT; ++group)
            m_pGroups[group] = std::make_unique<CCheckGroup>(ECHECK_GROUP(group));
        m_pPartList = std::make_unique<CMSF_Profile_ConstPartArray>();
    } catch (...) {
        return false;
    }
    return true;
}

void CCheckContext::CollectLeftOutInfoMembers()
{
    for (CMSF_Profile_SectionInfo* pSection : ChangeableNodesOf(m_pProfile->m_arrSections)) {
        if (!pSection || !IsInProfileFile(*pSection))
            continue;
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
            if (!pPart || !IsInfoPartType(pPart->m_dwPartType) || !IsInProfileFile(*pPart))
                continue;
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            for (qsizetype position = 0; position < elems.size(); ++position) {
                CMSF_Profile_ElemInfo* pElem = elems[position];
                if (!pElem)
                    continue;
                // Its row, its position here, the content's maker numbered.
                if (!IsLeftOutInfoMember(*pElem))
                    continue;
                DispatchElem(pElem, qint32(position));
            }
        }
    }
}

void CCheckContext::CollectItems()
{
    // Each group's list is given its length before it is filled: grown an
    // item at a time, the lists of a large profile held half as much room
    // again as their items, the largest share of the check's own memory.
    std::array<qsizetype, CHECKGROUP_COUNT> counts{};
    ForEachCollectedElem([&](CMSF_Profile_ElemInfo* pElem) {
        const CMSF_Profile_PartInfo& part = *pElem->m_pParentPart;
        ForEachGroupOf(ITEMTYPE_LABEL, part, [&](int group) { ++counts[size_t(group)]; });
        for (const CMSF_Profile_ItemInfo* pItem : std::as_const(pElem->m_arrItems)) {
            if (pItem && IsInProfileFile(*pElem, *pItem))
                ForEachGroupOf(pItem->m_dwItemType, part, [&](int group) { ++counts[size_t(group)]; });
        }
    });
    for (int group = 0; group < CHECKGROUP_COUNT; ++group)
        m_pGroups[group]->Reserve(counts[size_t(group)]);
    ForEachCollectedElem([&](CMSF_Profile_ElemInfo* pElem) {
        // The project's row the member was made from: messages lead there.
        DispatchElem(pElem, qint32(pElem->m_dwRowNumber));
    });
}

template <class TVisit>
void CCheckContext::ForEachCollectedElem(TVisit&& visit)
{
    m_pPartList->clear();
    CMSF_Profile_SectionArray sections;
    ChangeableNode(m_pProfile)->GetSections(sections);
    for (CMSF_Profile_SectionInfo* pSection : sections) {
        // The check judges the profile file the export writes, and only
        // that: a section or part it leaves out (of no known type, or of a
        // type its section's file does not hold) stops no export.
        if (!pSection || !IsInProfileFile(*pSection))
            continue;
        CMSF_Profile_PartArray parts;
        pSection->GetParts(parts);
        for (CMSF_Profile_PartInfo* pPart : parts) {
            if (!pPart || !IsInProfileFile(*pPart))
                continue;
            m_pPartList->append(pPart);
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            for (CMSF_Profile_ElemInfo* pElem : std::as_const(elems)) {
                // An element of no part or section is not dispatched.
                if (pElem && pElem->m_pParentPart && pElem->m_pParentPart->m_pParentSection)
                    visit(pElem);
            }
        }
    }
}

void CCheckContext::DispatchElem(CMSF_Profile_ElemInfo* pElem, qint32 position)
{
    auto pLabel = std::make_unique<CMSF_Profile_ItemInfo>(ITEMTYPE_LABEL);
    pLabel->m_pParentElem = pElem;
    pLabel->AddData(ProfileInnerConst::DATAKIND_NONE, pElem->m_strLabel);
    m_arrLabelItems.push_back(std::move(pLabel));
    DispatchItem(m_arrLabelItems.back().get(), position);

    // An item no column shows (a second item of a column, one of a type the
    // part has no column for, a condition beyond the part's counts) is kept,
    // not judged: the message would point at a cell that shows another
    // value. Nor is a REMARK, a note the project keeps and the profile file
    // does not. (In the profile file's content none of these is left.)
    CMSF_Profile_ItemArray items;
    pElem->GetItems(items);
    for (CMSF_Profile_ItemInfo* pItem : items) {
        if (pItem && IsInProfileFile(*pElem, *pItem))
            DispatchItem(pItem, position);
    }
}

void CCheckContext::DispatchItem(CMSF_Profile_ItemInfo* pItem, qint32 elemPosition)
{
    if (!pItem || !pItem->m_pParentElem || !pItem->m_pParentElem->m_pParentPart
        || !pItem->m_pParentElem->m_pParentPart->m_pParentSection)
        return;
    const CMSF_Profile_PartInfo& part = *pItem->m_pParentElem->m_pParentPart;

    CCheckItemInfo* pShared = &m_arrItemInfos.emplace_back();
    pShared->m_nElemPosition = elemPosition;
    pShared->m_pItem = pItem;
    pShared->m_dwItemType = pItem->m_dwItemType;

    ForEachGroupOf(pItem->m_dwItemType, part, [&](int group) { m_pGroups[group]->AddItem(pShared); });
}

template <class TTake>
void CCheckContext::ForEachGroupOf(quint32 itemType, const CMSF_Profile_PartInfo& part, TTake&& take)
{
    take(CHECKGROUP_ALL_ITEM_REFERENCE);
    if (itemType > ITEMTYPE_LAST)
        return;
    for (const quint16 i : RoutesOfType()[itemType]) {
        if (RouteApplies(kRoutes[i].eWhen, part))
            take(int(kRoutes[i].eGroup));
    }
}

void CCheckContext::RunAll(QObject* pProgress, const std::function<void()>& afterEachStep)
{
    m_nProgress = 0;
    const qsizetype nSteps = qsizetype(std::size(kRunOrder));
    for (qsizetype i = 0; i < nSteps; ++i) {
        const ST_CHECK_STEP& step = kRunOrder[i];
        m_nProgress = std::min(m_nProgress + step.nIncrement, CHECK_PROGRESS_RANGE);
        CProfileProgressEvent::Post(pProgress, WM_PROFILE_PROGRESS_POS, m_nProgress, 0);
        if (step.nGroup == STEP_EMPTY_PARTS) {
            CheckEmptyParts();
        } else if (CCheckGroup* pGroup = m_pGroups[step.nGroup].get()) {
            // A group of a large profile runs for seconds: the bar moves on
            // through the positions up to the next step's as its rules go,
            // each position once. The last step's end is the caller's.
            const qint32 nFrom = m_nProgress;
            const qint32 nTo = i + 1 < nSteps ? std::min(nFrom + kRunOrder[i + 1].nIncrement, CHECK_PROGRESS_RANGE)
                                              : nFrom;
            qint32 nPosted = nFrom;
            if (pProgress && nTo - nFrom > 1) {
                pGroup->SetProgress([&](qsizetype nDone, qsizetype nTotal) {
                    // Short of nTo: the next step posts that itself.
                    const qint32 nAt = nFrom + qint32((nTo - nFrom) * nDone / nTotal);
                    if (nAt > nPosted && nAt < nTo) {
                        nPosted = nAt;
                        CProfileProgressEvent::Post(pProgress, WM_PROFILE_PROGRESS_POS, nAt, 0);
                    }
                });
            }
            pGroup->Run();
            pGroup->SetProgress({});
        }
        if (afterEachStep)
            afterEachStep();
    }
}

void CCheckContext::CheckEmptyParts()
{
    if (!m_pPartList)
        return;
    // Parts of a content, every member built.
    for (const CMSF_Profile_PartInfo* pPart : std::as_const(*m_pPartList)) {
        if (pPart->Elems().empty())
            AddEmptyPartMessage(pPart);
    }
}

void CCheckContext::Destroy()
{
    // The groups point into the item list: they go first.
    for (std::unique_ptr<CCheckGroup>& pGroup : m_pGroups)
        pGroup.reset();
    m_pPartList.reset();
    DeleteItemInfos();
    DeleteLabelItems();
}

void CCheckContext::DeleteItemInfos()
{
    m_arrItemInfos.clear();
}

void CCheckContext::DeleteLabelItems()
{
    m_arrLabelItems.clear();
}

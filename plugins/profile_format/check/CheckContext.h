#pragma once
// One run of the format check: collects every item a column shows, routes
// it to the rule groups by item type, part type and section type, and
// runs the groups in their fixed order with progress to the caller.

#include "model/ProfileModel.h"
#include "plugins/profile_format/check/CheckGroup.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QObject;

class CCheckContext
{
public:
    ~CCheckContext() { Destroy(); }

    // 0 for a null profile or when the groups cannot be made. Collecting
    // the items may throw; the context then still cleans up on Destroy.
    int Init(const CMSF_Profile_ProfileData* pProfile);
    // Collects only the members of information parts whose DATA has no
    // text, which a profile file leaves out, in a content's MadeFrom(),
    // whose maker numbered their rows.
    int InitLeftOutInfoMembers(const CMSF_Profile_ProfileData* pProfile);
    // Posts each step's progress position to pProgress when it is given;
    // calls afterEachStep, when given, as each step of the run order ends.
    void RunAll(QObject* pProgress, const std::function<void()>& afterEachStep = {});
    void Destroy();

    void CollectItems();
    void CollectLeftOutInfoMembers();
    // The groups and the part list, for a non-null profile; false when they
    // cannot be made.
    bool MakeGroups(const CMSF_Profile_ProfileData* pProfile);
    void DispatchElem(CMSF_Profile_ElemInfo* pElem, qint32 position);
    void DispatchItem(CMSF_Profile_ItemInfo* pItem, qint32 elemPosition);
    // Each element CollectItems dispatches, in order, to visit (the parts
    // it lists go into m_pPartList, made anew).
    template <class TVisit>
    void ForEachCollectedElem(TVisit&& visit);
    // Each group an item of the type in the part is routed to, in order.
    template <class TTake>
    void ForEachGroupOf(quint32 itemType, const CMSF_Profile_PartInfo& part, TTake&& take);
    void CheckEmptyParts();
    void DeleteItemInfos();
    void DeleteLabelItems();

    const CMSF_Profile_ProfileData* m_pProfile = nullptr;  // not owned
    std::unique_ptr<CCheckGroup> m_pGroups[CHECKGROUP_COUNT];
    // Every group holds pointers into it: a deque keeps them while it grows.
    std::deque<CCheckItemInfo> m_arrItemInfos;
    // The LABEL items made from element labels; never linked into elements.
    std::vector<std::unique_ptr<CMSF_Profile_ItemInfo>> m_arrLabelItems;
    std::unique_ptr<CMSF_Profile_ConstPartArray> m_pPartList;  // the parts are not owned
    qint32 m_nProgress = 0;
};

// The progress the caller's dialog is given in full.
inline constexpr qint32 CHECK_PROGRESS_RANGE = 120;

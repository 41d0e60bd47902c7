#include "model/ProfileModel.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <thread>
#include <vector>

using namespace ProfileInnerConst;

namespace {

// Makes an element of `items` items whose value texts name the element and
// the item, so that a block handed out twice shows as a wrong text.
CMSF_Profile_ElemInfo* MakeNumberedElement(int element, int items)
{
    auto* pElem = new CMSF_Profile_ElemInfo;
    pElem->m_dwRowNumber = quint32(element);
    for (int i = 0; i < items; ++i) {
        auto* pItem = (i % 2) ? new CMSF_Profile_ItemInfo(ITEMTYPE_CONDITION_BASE + 1 + quint32(i) % 32) : new CMSF_Profile_ItemInfo(ITEMTYPE_LABEL);
        pItem->AddData(DATAKIND_ITEM, QStringLiteral("%1.%2").arg(element).arg(i));
        pElem->AddItem(pItem);
    }
    return pElem;
}

bool HoldsItsNumbers(const CMSF_Profile_ElemInfo& elem, int element)
{
    if (elem.m_dwRowNumber != quint32(element))
        return false;
    for (qsizetype i = 0; i < elem.m_arrItems.size(); ++i) {
        if (elem.m_arrItems[i]->m_pParentElem != &elem
            || elem.m_arrItems[i]->GetValueText() != QStringLiteral("%1.%2").arg(element).arg(i))
            return false;
    }
    return true;
}

}  // namespace

// A check worker makes and frees items while the window's thread edits: the
// nodes of both come from the one pool and none is handed out twice.
TEST(NodePool, NodesMadeAndFreedOnSeveralThreadsStayTheirOwn)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    constexpr int kElements = 50;
    std::vector<int> faults(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &faults] {
            for (int round = 0; round < kRounds; ++round) {
                std::vector<std::unique_ptr<CMSF_Profile_ElemInfo>> elems;
                for (int e = 0; e < kElements; ++e)
                    elems.emplace_back(MakeNumberedElement(t * 100000 + e, 1 + (e + round) % 7));
                // Free every other one first, so the next round's nodes come
                // from the free lists as well as from fresh storage.
                for (int e = 0; e < kElements; e += 2)
                    elems[e].reset();
                for (int e = 1; e < kElements; e += 2)
                    faults[t] += HoldsItsNumbers(*elems[e], t * 100000 + e) ? 0 : 1;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(faults[t], 0) << "thread " << t;
}

// A plug-in has its own copy of the profile library and so of the pool:
// nodes it made are freed by the program and the other way round, and the
// program goes on using the storage of nodes the plug-in made after the
// plug-in is unloaded.
TEST(NodePool, NodesCrossTheSharedObjectBoundaryBothWays)
{
    for (int round = 0; round < 3; ++round) {
        void* handle = dlopen(MODEL_THROWER_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        auto make = reinterpret_cast<CMSF_Profile_ElemInfo* (*)(int)>(dlsym(handle, "MakeElement"));
        auto release = reinterpret_cast<void (*)(CMSF_Profile_ElemInfo*)>(dlsym(handle, "FreeElement"));
        ASSERT_NE(make, nullptr);
        ASSERT_NE(release, nullptr);

        std::vector<CMSF_Profile_ElemInfo*> ours;
        for (int i = 0; i < 200; ++i) {
            CMSF_Profile_ElemInfo* pTheirs = make(5);
            ASSERT_EQ(pTheirs->m_arrItems.size(), 5);
            EXPECT_EQ(pTheirs->m_arrItems[4]->GetValueText(), QStringLiteral("4"));
            delete pTheirs;
            ours.push_back(MakeNumberedElement(i, 5));
        }
        for (int i = 0; i < 200; i += 2)
            release(ours[i]);
        dlclose(handle);

        // The program's nodes now come from storage the plug-in made.
        for (int i = 0; i < 200; i += 2)
            ours[i] = MakeNumberedElement(i, 5);
        std::vector<std::unique_ptr<CMSF_Profile_ElemInfo>> more;
        for (int i = 0; i < 400; ++i)
            more.emplace_back(MakeNumberedElement(1000 + i, 3));
        for (int i = 0; i < 200; ++i) {
            EXPECT_TRUE(HoldsItsNumbers(*ours[i], i)) << i;
            delete ours[i];
        }
        for (int i = 0; i < 400; ++i)
            EXPECT_TRUE(HoldsItsNumbers(*more[size_t(i)], 1000 + i)) << i;
    }
}

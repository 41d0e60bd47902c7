#include "model/ProfileModel.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <vector>

using namespace ProfileInnerConst;

namespace {

// Makes an element of `items` items whose value texts name the element and
// the item, so that two nodes given the same memory show as a wrong text.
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

// A plug-in has its own copy of the profile library: nodes it made are freed
// by the program and the other way round, and the nodes the program makes
// after the plug-in is unloaded hold what they are given.
TEST(PluginNodes, NodesCrossTheSharedObjectBoundaryBothWays)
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

        // New nodes where the freed ones were, and more beside them.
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

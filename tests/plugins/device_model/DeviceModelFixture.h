#pragma once
// A device-model plug-in as the program meets it: the built library from the
// program folder, bound by its three ordinals, with its service object taken
// for each test and given back after it. Each plug-in's fixture names its
// library.

#include "platform/PluginLibrary.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/PluginExports.h"

#include <gtest/gtest.h>

#include <memory>

namespace DeviceModelTest {

class CDeviceModelFixture : public ::testing::Test
{
protected:
    explicit CDeviceModelFixture(const char* pluginPath)
        : m_pluginPath(pluginPath)
    {
    }

    void SetUp() override
    {
        m_pLibrary = CPluginLibrary::Load(QString::fromUtf8(m_pluginPath));
        ASSERT_NE(m_pLibrary, nullptr) << m_pluginPath;
        m_pfnCategory = reinterpret_cast<PFN_GetProfilePluginCategory>(m_pLibrary->Resolve(1));
        m_pfnGetInstance = reinterpret_cast<PFN_GetInstance>(m_pLibrary->Resolve(2));
        m_pfnDeleteInstance = reinterpret_cast<PFN_DeleteInstance>(m_pLibrary->Resolve(3));
        ASSERT_TRUE(m_pfnCategory && m_pfnGetInstance && m_pfnDeleteInstance);
        m_pPlugin = static_cast<IDeviceModelPlugin*>(m_pfnGetInstance());
        ASSERT_NE(m_pPlugin, nullptr);
    }

    void TearDown() override
    {
        if (m_pfnDeleteInstance)
            m_pfnDeleteInstance();
        m_pLibrary.reset();
    }

    const char* m_pluginPath;
    std::unique_ptr<CPluginLibrary> m_pLibrary;
    PFN_GetProfilePluginCategory m_pfnCategory = nullptr;
    PFN_GetInstance m_pfnGetInstance = nullptr;
    PFN_DeleteInstance m_pfnDeleteInstance = nullptr;
    IDeviceModelPlugin* m_pPlugin = nullptr;
};

}  // namespace DeviceModelTest

#pragma once
// A device-model plug-in as the program meets it: the built library from the
// program folder, bound by its three ordinals, with its service object taken
// for each test and given back after it. Each plug-in's fixture names its
// library. Beside it, what the tests of every plug-in build profiles with and
// read the messages by.

#include "model/ProfileModel.h"
#include "platform/PluginLibrary.h"
#include "plugin_api/DeviceModelPlugin.h"
#include "plugin_api/PluginExports.h"
#include "tests/model/ValueTestProfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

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

// The fixture of the tests of the plug-in whose library is at pluginPath.
template <const char* const& pluginPath>
class CPluginLibraryFixture : public CDeviceModelFixture
{
protected:
    CPluginLibraryFixture()
        : CDeviceModelFixture(pluginPath)
    {
    }
};

// Every member's row, as the format check stores it before any device-model
// check.
inline CMSF_Profile_ProfileData* NumberRows(CMSF_Profile_ProfileData& profile)
{
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(profile.m_arrSections.List())) {
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
            for (qsizetype row = 0; row < pPart->m_arrElems.size(); ++row)
                pPart->m_arrElems[row]->m_dwRowNumber = quint32(row);
        }
    }
    return &profile;
}

// The same, and the value kind of every item that holds a value: what the
// format check leaves behind.
inline CMSF_Profile_ProfileData* PrepareAsFormatCheck(CMSF_Profile_ProfileData& profile)
{
    for (CMSF_Profile_SectionInfo* pSection : std::as_const(profile.m_arrSections.List())) {
        for (CMSF_Profile_PartInfo* pPart : std::as_const(pSection->m_arrParts.List())) {
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            for (qsizetype row = 0; row < elems.size(); ++row) {
                elems[row]->m_dwRowNumber = quint32(row);
                for (CMSF_Profile_ItemInfo* pItem : std::as_const(elems[row]->m_arrItems.List())) {
                    if (pItem->GetDataCount() > 0)
                        pItem->GetValueKind();
                }
            }
        }
    }
    return &profile;
}

// A profile built in memory for a check.
class CDeviceModelProfile : public ValueTest::CTestProfile
{
public:
    // A new part in the section of that label, added first when missing.
    CMSF_Profile_PartInfo* Part(const QString& section, quint32 sectionType, const QString& label, quint32 partType)
    {
        CMSF_Profile_SectionInfo* pSection = profile.FindSection(section);
        if (!pSection)
            pSection = AddSection(section, sectionType);
        return AddPart(pSection, label, partType);
    }

    // A member with one item per {type, values}.
    static CMSF_Profile_ElemInfo* Member(CMSF_Profile_PartInfo* pPart, const QString& label,
                                         const QList<std::pair<quint32, QStringList>>& items)
    {
        CMSF_Profile_ElemInfo* pElem = AddElem(pPart, label, {});
        for (const auto& [type, values] : items)
            pElem->AddItem(ValueTest::NewItem(type, values));
        return pElem;
    }

    CMSF_Profile_ProfileData* Numbered() { return NumberRows(profile); }
    CMSF_Profile_ProfileData* Prepared() { return PrepareAsFormatCheck(profile); }
};

// "section|part|row|itemType|severity|text" of each message; every message
// of a device-model check carries message id 0, the flag word 0x10000 and
// no string lists.
inline QStringList Summary(const CCheckMessageArray& messages)
{
    QStringList lines;
    for (const _ST_KVD_CHECK_MESSAGE& m : messages) {
        EXPECT_EQ(m.nMessageId, 0);
        EXPECT_EQ(m.nFlags, 0x10000);
        EXPECT_TRUE(m.vecArgs.empty() && m.vecTexts.empty());
        lines.append(QStringLiteral("%1|%2|%3|%4|%5|%6")
                         .arg(m.strSection, m.strPart)
                         .arg(m.nRow)
                         .arg(m.nItemType)
                         .arg(m.nSeverity)
                         .arg(m.strText));
    }
    return lines;
}

}  // namespace DeviceModelTest

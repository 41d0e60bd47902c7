#pragma once
// The built VXNEOrrery library from the program folder, bound by its three
// ordinals, and a complete profile to add faults to, prepared the way the
// format check leaves it before any device-model check runs.

#include "model/ProfileModel.h"
#include "tests/model/ValueTestProfile.h"
#include "tests/plugins/device_model/DeviceModelFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace VXNEOrreryTest {

inline constexpr const char* kPluginPath = TALLISKER_PROGRAM_DIR "/PublicPlugin/VXNEOrrery.so";
constexpr const char* kCompleteProfile = TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj";
constexpr quint32 TSN_BASE_KIND = 16;

using CPluginFixture = DeviceModelTest::CPluginLibraryFixture<kPluginPath>;

using DeviceModelTest::PrepareAsFormatCheck;

// The template profile leaves the identity and the sizes of the device
// empty; a TSN base device must state them.
inline void CompleteForTsn(CMSF_Profile_ProfileData& profile)
{
    const struct {
        const char* section;
        const char* part;
        const char* member;
        const char* data;
    } values[] = {
        {"DeviceSection", "DeviceInfo", "ProductID", "0x10"},
        {"DeviceSection", "DeviceInfo", "DeviceTypeID", "0x1"},
        {"CommIfSection", "CommIfInfo", "ModelCode", "0x1"},
        {"CommIfSection", "CommIfInfo", "DevModel", "Model"},
        {"CommIfSection", "CommIfInfo", "IEEE802_1ASFunction", "0"},
        {"CommIfSection", "CommIfInfo", "ReceiveFunction100M", "0"},
        {"CommIfSection", "CommIfInfo", "RelayFunction100M", "0"},
        {"CommIfSection", "CommIfInfo", "ReceiveFunction1G", "1"},
        {"CommIfSection", "CommIfInfo", "RelayFunction1G", "1"},
        {"CommIfSection", "CommIfInfo", "MultiCastFunction", "0"},
        {"CommIfSection", "CommIfInfo", "CertificationClass", "A"},
        {"CommIfSection", "CommIfInfo", "S_B_DefaultSize", "16"},
        {"CommIfSection", "CommIfInfo", "S_W_DefaultSize", "16"},
        {"CommIfSection", "CommIfInfo", "R_B_DefaultSize", "16"},
        {"CommIfSection", "CommIfInfo", "R_W_DefaultSize", "16"},
        {"CommIfSection", "CommIfInfo", "S_B_MaxSize", "16"},
        {"CommIfSection", "CommIfInfo", "S_W_MaxSize", "16"},
        {"CommIfSection", "CommIfInfo", "R_B_MaxSize", "16"},
        {"CommIfSection", "CommIfInfo", "R_W_MaxSize", "16"},
        {"CommIfSection", "CommIfInfo", "StsW_Address", "0x0"},
    };
    for (const auto& value : values) {
        CMSF_Profile_SectionInfo* pSection = profile.FindSection(QString::fromUtf8(value.section));
        CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(QString::fromUtf8(value.part)) : nullptr;
        CMSF_Profile_ElemInfo* pElem = pPart ? pPart->FindElem(QString::fromUtf8(value.member)) : nullptr;
        CMSF_Profile_ItemInfo* pData = pElem ? pElem->FindItem(ITEMTYPE_DATA, 0) : nullptr;
        ASSERT_TRUE(pData && pData->GetDataCount() == 1) << value.member;
        pData->m_arrData[0].strText = QString::fromUtf8(value.data);
        pData->m_dwValueKind = 0;
    }
}

}  // namespace VXNEOrreryTest

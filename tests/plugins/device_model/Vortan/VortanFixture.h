#pragma once
// The plain-network plug-in as the program meets it: the built Vortan
// library from the program folder, bound by its three ordinals; and a small
// plain-network profile, correct as it stands, that the rule tests change.

#include "model/ProfileModel.h"
#include "tests/model/ValueTestProfile.h"
#include "tests/plugins/device_model/DeviceModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace VortanTest {

using namespace ValueTest;

inline constexpr const char* kPluginPath = TALLISKER_PROGRAM_DIR "/PublicPlugin/Vortan.so";

using VortanPluginTest = DeviceModelTest::CPluginLibraryFixture<kPluginPath>;

using CItemValues = QList<std::pair<quint32, QStringList>>;

// A profile of plain-network COMM_IF sections, built as the reader builds
// them; Numbered() gives every member its row as the program does before
// a check.
class CPlainProfile : public DeviceModelTest::CDeviceModelProfile
{
public:
    CMSF_Profile_SectionInfo* Section(const QString& label)
    {
        CMSF_Profile_SectionInfo* pSection = profile.FindSection(label);
        return pSection ? pSection : AddSection(label, SECTIONTYPE_COMM_IF);
    }

    CMSF_Profile_PartInfo* Part(const QString& section, const QString& label, quint32 partType)
    {
        CMSF_Profile_SectionInfo* pSection = Section(section);
        CMSF_Profile_PartInfo* pPart = pSection->FindPart(label);
        return pPart ? pPart : AddPart(pSection, label, partType);
    }

    // An information member: DATATYPE and DATA.
    static CMSF_Profile_ElemInfo* Info(CMSF_Profile_PartInfo* pPart, const QString& label, const QString& dataType,
                                       const QString& data)
    {
        return Member(pPart, label, {{ITEMTYPE_DATATYPE, {dataType}}, {ITEMTYPE_DATA, {data}}});
    }

    // A refreshed member: DATATYPE, ACCESS "RF" and ASSIGN.
    static CMSF_Profile_ElemInfo* Refresh(CMSF_Profile_PartInfo* pPart, const QString& label, const QString& dataType,
                                          const QString& assign)
    {
        return Member(pPart, label,
                      {{ITEMTYPE_DATATYPE, {dataType}}, {ITEMTYPE_ACCESS, {"RF"}}, {ITEMTYPE_ASSIGN, {assign}}});
    }

    // The information part of a station with one occupied station and
    // protocol version 1.10: RX and RY 0 to 0x1F, RWr and RWw 0 to 3, the
    // system area at station number 1.
    CMSF_Profile_PartInfo* InfoPart(const QString& section)
    {
        CMSF_Profile_PartInfo* pInfo = Part(section, "CommIfInfo", PARTTYPE_COMM_IF_INFO);
        Info(pInfo, "CommIFTypeID", "STRING(32)", "Vortan");
        Info(pInfo, "Version", "STRING(4)", "1.00");
        Info(pInfo, "ReadVersionType", "STRING(128)", "none");
        Info(pInfo, "StationType", "UINT16", "1");
        Info(pInfo, "IOType", "UINT16", "0");
        Info(pInfo, "DevModel", "STRING(48)", "VX-1");
        Info(pInfo, "VortanVer", "STRING(7)", "1.10");
        Info(pInfo, "NumOccupiedStations", "UINT16", "1");
        return pInfo;
    }

    // A whole section that passes every rule.
    void CleanSection(const QString& section)
    {
        InfoPart(section);
        CMSF_Profile_PartInfo* pInputs = Part(section, "Inputs", PARTTYPE_COMM_IF_INPUT);
        Refresh(pInputs, "ErrorStatus", "BOOL", "RX1A");
        Refresh(pInputs, "In1", "WORD", "RX0");
        Refresh(pInputs, "InW", "WORD", "RWr0");
        CMSF_Profile_PartInfo* pOutputs = Part(section, "Outputs", PARTTYPE_COMM_IF_OUTPUT);
        Refresh(pOutputs, "ErrorResetReq", "BOOL", "RY1A");
        Refresh(pOutputs, "OutW", "INT16", "RWw1");
        CMSF_Profile_PartInfo* pParams = Part(section, "Params", PARTTYPE_COMM_IF_PARAMETER);
        Member(pParams, "P1", {{ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_ASSIGN, {"RWw2"}}});
        Member(pParams, "P2", {{ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_ASSIGN, {"RWw3"}}});
        CMSF_Profile_PartInfo* pMethods = Part(section, "Methods", PARTTYPE_METHOD);
        Member(pMethods, "ParamInitialize",
               {{ITEMTYPE_TARGET, {"Params.P1", "Params.P2"}},
                {ITEMTYPE_METHOD_TYPE, {"OTHER"}},
                {ITEMTYPE_WRITE_REGISTER, {"<$(*.ASSIGN)>"}},
                {ITEMTYPE_WRITE_DATA, {"<$(*.VALUE)>"}},
                {ITEMTYPE_WRITE_DATATYPE, {"<$(*.DATATYPE)>"}},
                {ITEMTYPE_INTERLOCK, {"RX18==OFF"}},
                {ITEMTYPE_REQ_FLAG, {"RY18=ON", "RY19=OFF"}},
                {ITEMTYPE_END_CONDITION, {"WAIT(100),RX18==ON&&RX19==ON"}}});
        Member(pMethods, "ReadStatus",
               {{ITEMTYPE_READ_REGISTER, {"RWr1"}},
                {ITEMTYPE_READ_DATATYPE, {"WORD"}},
                {ITEMTYPE_ERR_REGISTER, {"RWr2"}},
                {ITEMTYPE_ERR_CONDITION, {"RWr3==0"}}});
        CMSF_Profile_PartInfo* pStruct = Part(section, "S1", PARTTYPE_STRUCT);
        Member(pStruct, "s1", {{ITEMTYPE_DATATYPE, {"WORD"}}, {ITEMTYPE_OFFSET, {"0.0"}}});
        Member(pStruct, "s2", {{ITEMTYPE_DATATYPE, {"BOOL"}}, {ITEMTYPE_OFFSET, {"1.F"}}});
    }

    CMSF_Profile_ElemInfo* Elem(const QString& section, const QString& part, const QString& label)
    {
        CMSF_Profile_SectionInfo* pSection = profile.FindSection(section);
        CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(part) : nullptr;
        return pPart ? pPart->FindElem(label) : nullptr;
    }

    // Replaces the member's item of the type (adds it when missing); no
    // values at all removes the item.
    void Set(const QString& section, const QString& part, const QString& label, quint32 itemType,
             const QStringList& values, quint32 dataKind = ProfileInnerConst::DATAKIND_ITEM)
    {
        CMSF_Profile_ElemInfo* pElem = Elem(section, part, label);
        ASSERT_NE(pElem, nullptr) << label.toStdString();
        // Removing only unlinks: the item is the caller's to delete.
        const std::unique_ptr<CMSF_Profile_ItemInfo> pOld(pElem->FindItem(itemType, 0));
        pElem->RemoveItem(itemType);
        if (!values.isEmpty())
            pElem->AddItem(NewItem(itemType, values, dataKind));
    }
};

using DeviceModelTest::Summary;

}  // namespace VortanTest

#pragma once
// A program folder of the shipped format plug-in and one device model, the
// base project that passes under that model, and F7 on the road: what the
// road's in-process tests share.

#include "core/CommonUtility.h"
#include "core/ProfileFileRoad.h"
#include "core/SystemSetting.h"
#include "model/ProfileModel.h"
#include "tests/support/ProfileGenerator.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ModelProgram {

inline const QString kFormatFile = QStringLiteral("KVD+_4.0.so");

struct ST_INFO_ROW {
    const char* label;
    const char* dataType;
    const char* data;
};

// A device model and the information that passes its rules (the base
// project's FILE, DEVICE and BLOCK sections serve all).
struct ST_MODEL {
    const char* file;
    int kind;
    std::vector<ST_INFO_ROW> commIfInfo;  // in place of the base's, but for its vendor rows
    std::vector<ST_INFO_ROW> deviceInfo;  // added to the base's
};

inline const ST_MODEL kTsn{"VXNEOrrery.so", 16, {}, {}};
inline const ST_MODEL kField{"VortanIEField.so",
                             5,
                             {{"CommIFTypeID", "STRING(32)", "VortanIEField"}, {"Version", "UINT8", "1"},
                              {"ReadVersionType", "STRING(128)", "A"}, {"nodeType", "BYTE", "0x32"},
                              {"IOType", "UINT16", "0"}, {"ModelCode", "UINT32", "4660"},
                              {"DevModel", "STRING(48)", "Model"}, {"RYSize", "UINT16", "64"},
                              {"RWwSize", "UINT16", "64"}, {"RXSize", "UINT16", "64"}, {"RWrSize", "UINT16", "64"},
                              {"Ports", "UINT8", "2"}, {"protocolVersion", "STRING(32)", "1.0"},
                              {"NodeNumberSettingFlg", "BOOL", "0"}, {"TransientReceptionFlg", "BOOL", "0"},
                              {"QORDReceptionFlg", "BOOL", "0"}},
                             {}};
inline const ST_MODEL kTsnExtension{"VXNEOrrery_EX_5.0.so",
                                    19,
                                    {{"CommIFTypeID", "STRING(32)", "VortanIETSN"},
                                     {"EXTBasicModuleCommIFTypeID", "STRING(32)", "VortanIETSN"},
                                     {"EXTNumOccupiedModule", "UINT16", "1"}},
                                    {{"CyclicPDUFlg", "BOOL", "1"}}};
inline const ST_MODEL kVortan{"Vortan.so",
                              3,
                              {{"CommIFTypeID", "STRING(32)", "Vortan"}, {"Version", "STRING(4)", "1.00"},
                               {"ReadVersionType", "STRING(128)", "none"}, {"StationType", "UINT16", "1"},
                               {"IOType", "UINT16", "0"}, {"DevModel", "STRING(48)", "VX-1"},
                               {"VortanVer", "STRING(7)", "1.10"}, {"NumOccupiedStations", "UINT16", "1"}},
                              {}};

// The shipped format plug-in and the model, loaded from a program folder of
// the model's own below root (made once, kept for the next load), with the
// language saved as the user's choice, so that a program started on that
// folder (the probe) pairs them alike. Fails the test where they do not load.
inline std::unique_ptr<CCommonUtility> LoadModel(const QString& root, const ST_MODEL& model, QString* pProgram = nullptr)
{
    const QString program = root + u'/' + QString::fromLatin1(model.file);
    QDir(program).mkpath(QStringLiteral("PrivatePlugin"));
    QDir(program).mkpath(QStringLiteral("PublicPlugin"));
    QDir(program).mkpath(QStringLiteral("Schema/4"));
    for (const QString& file : {QStringLiteral("PublicPlugin/") + kFormatFile,
                                QStringLiteral("PublicPlugin/") + QString::fromLatin1(model.file),
                                QStringLiteral("Schema/4/KVDPSchema.xsd"), QStringLiteral("Tallisker_RC.so")}) {
        if (!QFile::exists(program + u'/' + file)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(TALLISKER_PROGRAM_DIR "/") + file, program + u'/' + file))
                << file.toStdString();
        }
    }
    auto pUtility = std::make_unique<CCommonUtility>(program);
    _PROFILE_TYPE* pType = pUtility->m_pSystemSetting->pProfileType;
    pType->Value = kFormatFile;
    auto* pContent = new _PROFILE_CONTENT;
    pContent->Value = QString::fromLatin1(model.file);
    pType->Contents.append(pContent);
    pUtility->m_pSystemSetting->Language = QStringLiteral("en");
    EXPECT_EQ(pUtility->SaveSettings(), 0);
    EXPECT_EQ(pUtility->LoadPluginsForProfileType(), 1);
    pUtility->GetFileExtensions();
    if (pProgram)
        *pProgram = program;
    return pUtility;
}

inline void UnloadModel(std::unique_ptr<CCommonUtility>& pUtility)
{
    if (!pUtility)
        return;
    pUtility->UnloadPlugins();
    pUtility->FreeSettings();
    pUtility.reset();
}

// The base project, made to pass the model's rules.
inline ProfileGen::Project BaseProject(const ST_MODEL& model)
{
    using namespace ProfileGen;
    CMSF_Profile_ProfileData base(QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj"),
                                  quint32(model.kind));
    Project project = FromProfile(base);
    project.strNamespace = QStringLiteral("http://tallisker.example/kvdplus/ver4/");
    if (!model.commIfInfo.empty()) {
        Part* pInfo = project.FindPart(SECTIONTYPE_COMM_IF, PARTTYPE_COMM_IF_INFO);
        EXPECT_NE(pInfo, nullptr);
        if (pInfo) {
            pInfo->members.resize(2);  // VendorName, VendorCode
            for (const ST_INFO_ROW& row : model.commIfInfo)
                pInfo->members.append(InfoMember(row.label, row.dataType, row.data));
        }
    }
    for (const ST_INFO_ROW& row : model.deviceInfo) {
        project.FindPart(SECTIONTYPE_DEVICE, PARTTYPE_DEVICE_INFO)
            ->members.append(InfoMember(row.label, row.dataType, row.data));
    }
    return project;
}

// F7 in the window: the road's check of the profile (a project or a file
// read back), every replacement part judged as the device information it
// stands for.
inline CCheckMessageArray CheckAsF7(const CCommonUtility& utility, CMSF_Profile_ProfileData& profile,
                                    const QDateTime& stamp)
{
    CProfileFileRoadSteps steps;
    ST_PROFILE_FILE_ROAD_REQUEST request;
    request.stampTime = stamp;
    ST_PROFILE_FILE_ROAD_RESULT result;
    EXPECT_EQ(DriveProfileFileRoad(utility, profile, request, steps, result), ROAD_CHECKED);
    return result.messages;
}

// F7 once the project's other errors are mended: the road's check with
// every device model run whatever the format check says.
inline CCheckMessageArray CheckWithModels(const CCommonUtility& utility, CMSF_Profile_ProfileData& profile,
                                          const QDateTime& stamp)
{
    CCheckMessageArray messages;
    CProfileFileRoad road(profile, ROAD_CHECK, {}, stamp);
    EXPECT_EQ(road.Check(utility, nullptr, messages, [](const _ST_KVD_CHECK_MESSAGE&) { return false; }), 1);
    return messages;
}

// The errors of a check as lines a user tells apart: section, part, the
// member's label (and the how-manieth of that label; its place where the
// message names none), item type and words. A member OK moves stays
// itself.
inline QStringList ErrorsByMember(const CCheckMessageArray& messages, CMSF_Profile_ProfileData& profile)
{
    QStringList lines;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        if (!message.IsError())
            continue;
        QString member = QStringLiteral("row %1").arg(message.nRow);
        for (CMSF_Profile_SectionInfo* pSection : std::as_const(profile.m_arrSections.List())) {
            CMSF_Profile_PartInfo* pPart = pSection->m_strLabel == message.strSection && !message.strPart.isEmpty()
                                               ? pSection->FindPart(message.strPart)
                                               : nullptr;
            if (!pPart)
                continue;
            CMSF_Profile_ElemArray elems;
            pPart->GetElems(elems);
            if (message.nRow >= 0 && message.nRow < elems.size()) {
                int same = 0;
                for (int i = 0; i < message.nRow; ++i)
                    same += elems[i]->m_strLabel == elems[message.nRow]->m_strLabel;
                member = QStringLiteral("member %1#%2").arg(elems[message.nRow]->m_strLabel).arg(same);
            }
            break;
        }
        lines << QStringLiteral("%1/%2 %3 item %4: %5")
                     .arg(message.strSection, message.strPart, member)
                     .arg(message.nItemType)
                     .arg(message.strText);
    }
    return lines;
}

// The lines of after that before does not hold, each as often as after
// holds it more.
inline QStringList NewLines(const QStringList& before, QStringList after)
{
    for (const QString& line : before)
        after.removeOne(line);
    return after;
}

// What a profile file holds, as its format says, stated here and not taken
// from the program: the section types in the file's order, and the part
// types of each section's file in the order the file writes them.
struct ST_FILE_SECTION {
    quint32 dwSectionType;
    std::vector<quint32> partTypes;
};

inline const std::vector<ST_FILE_SECTION>& FileSections()
{
    static const std::vector<ST_FILE_SECTION> sections = {
        {SECTIONTYPE_FILE, {PARTTYPE_FILE_INFO}},
        {SECTIONTYPE_DEVICE, {PARTTYPE_DEVICE_INFO}},
        {SECTIONTYPE_BLOCK,
         {PARTTYPE_BLOCK_INFO, PARTTYPE_BLOCK_INPUT, PARTTYPE_BLOCK_OUTPUT, PARTTYPE_BLOCK_PARAMETER,
          PARTTYPE_BLOCK_COMMAND, PARTTYPE_STRUCT, PARTTYPE_ENUM, PARTTYPE_COMMAND_ARGUMENT, PARTTYPE_CONDITION}},
        {SECTIONTYPE_COMM_IF,
         {PARTTYPE_COMM_IF_INFO, PARTTYPE_COMM_IF_INPUT, PARTTYPE_COMM_IF_OUTPUT, PARTTYPE_COMM_IF_PARAMETER,
          PARTTYPE_COMM_IF_COMMAND, PARTTYPE_METHOD, PARTTYPE_MESSAGE, PARTTYPE_STRUCT, PARTTYPE_ENUM,
          PARTTYPE_COMMAND_ARGUMENT}},
    };
    return sections;
}

}  // namespace ModelProgram

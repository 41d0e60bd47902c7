// The check sequence with the shipped plug-ins: KVD+_4.0 and VXNEOrrery
// copied into a program folder of the test's own, loaded as the program
// loads a configured profile type.

#include "core/CheckSequence.h"
#include "core/CommonUtility.h"
#include "core/PluginCall.h"
#include "model/KeptContent.h"
#include "model/ProfileModel.h"

#include "platform/Message.h"
#include "platform/ResourceModule.h"
#include "plugin_api/ProfilePlugin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {


const QString kFormatFile = QStringLiteral("KVD+_4.0.so");
const QString kTsnFile = QStringLiteral("VXNEOrrery.so");

class CheckSequenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath("PrivatePlugin");
        QDir(m_dir.path()).mkpath("PublicPlugin");
        for (const QString& file : {kFormatFile, kTsnFile}) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(TALLISKER_PROGRAM_DIR "/PublicPlugin/") + file,
                                    m_dir.path() + "/PublicPlugin/" + file))
                << file.toStdString();
        }
        m_resources = CResourceModule::Load(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so");
        ASSERT_NE(m_resources, nullptr);
        SetCurrentStringTable(&m_resources->Strings());
        m_pUtility = std::make_unique<CCommonUtility>(m_dir.path());
    }

    void TearDown() override
    {
        m_pProfile.reset();
        m_pUtility->UnloadPlugins();
        m_pUtility->FreeSettings();
        m_pUtility.reset();
        SetCurrentStringTable(nullptr);
    }

    // The configured type as the settings file would name it.
    void LoadConfiguredType()
    {
        _PROFILE_TYPE* pType = m_pUtility->m_pSystemSetting->pProfileType;
        pType->Value = kFormatFile;
        auto* pContent = new _PROFILE_CONTENT;
        pContent->Value = kTsnFile;
        pType->Contents.append(pContent);
        ASSERT_EQ(m_pUtility->LoadPluginsForProfileType(), 1);
    }

    // A complete profile whose format and device-model checks find nothing,
    // with the given communication-interface type.
    void CleanProfile(const QString& commIfType)
    {
        m_pProfile = std::make_unique<CMSF_Profile_ProfileData>(
            QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj"), 16);
        m_pFileInfo = m_pProfile->FindSection("FileSection")->FindPart("FileInfo");
        m_pCommIfInfo = m_pProfile->FindSection("CommIfSection")->FindPart("CommIfInfo");
        ASSERT_TRUE(m_pFileInfo && m_pCommIfInfo);
        m_pCommIfInfo->FindElem("CommIFTypeID")->FindItem(ITEMTYPE_DATA)->SetValueText(commIfType);
    }

    // A complete member labelled label at the given row of the part (a copy of its first).
    static void AddMemberAt(CMSF_Profile_PartInfo* pPart, const QString& label, int row)
    {
        ASSERT_GT(pPart->GetElemCount(), 0);
        auto* pElem = new CMSF_Profile_ElemInfo(*pPart->m_arrElems.first());
        pElem->m_strLabel = label;
        pElem->FindItem(ITEMTYPE_LABEL2)->SetValueText(label + "2");
        pPart->m_arrElems.insert(row, pElem);
    }

    CCheckMessageArray Run()
    {
        CCheckMessageArray messages(1);  // whatever was there goes
        CProfileFileContent content(*m_pProfile);
        EXPECT_EQ(RunCheckSequence(*m_pUtility, content, nullptr, messages), 1);
        return messages;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CResourceModule> m_resources;
    std::unique_ptr<CCommonUtility> m_pUtility;
    std::unique_ptr<CMSF_Profile_ProfileData> m_pProfile;
    CMSF_Profile_PartInfo* m_pFileInfo = nullptr;
    CMSF_Profile_PartInfo* m_pCommIfInfo = nullptr;
};

TEST_F(CheckSequenceTest, TheShippedPluginsFormOneTypeAndTheFormatTakesMode16)
{
    CMessageRecorder shown;
    ASSERT_EQ(m_pUtility->BuildProfileTypeList(), 1);
    ASSERT_EQ(m_pUtility->m_pProfileTypeList->size(), 1);
    const _PROFILE_TYPE* pType = m_pUtility->m_pProfileTypeList->first();
    EXPECT_EQ(pType->Value, kFormatFile);
    EXPECT_EQ(pType->DisplayValue, "KVD+[4.3]");
    ASSERT_EQ(pType->Contents.size(), 1);
    EXPECT_EQ(pType->Contents[0]->Value, kTsnFile);
    EXPECT_EQ(pType->Contents[0]->DisplayValue, "Vortan IE TSN (Base/Base extension integrated_Base section) [1.6]");
    EXPECT_TRUE(shown.m_arrMessages.isEmpty());
    m_pUtility->UnloadPlugins();

    LoadConfiguredType();
    EXPECT_EQ(m_pUtility->GetDeviceModelKind(), 16);
    CElemInfoArray fileRows, deviceRows;
    m_pUtility->m_arrProfilePlugin.first().pPlugin->BuildNewProfileItems(&fileRows, &deviceRows);
    EXPECT_EQ(deviceRows.size(), 39);
}

TEST_F(CheckSequenceTest, DeviceModelMessagesFollowACleanFormatCheck)
{
    LoadConfiguredType();
    CleanProfile("VortanIETSN");
    AddMemberAt(m_pFileInfo, "qord_p_Foo", 2);

    const CCheckMessageArray messages = Run();
    ASSERT_EQ(messages.size(), 1);
    const _ST_KVD_CHECK_MESSAGE& message = messages[0];
    EXPECT_EQ(message.strSection, "FileSection");
    EXPECT_EQ(message.strPart, "FileInfo");
    EXPECT_EQ(message.nRow, 2);
    EXPECT_EQ(message.nItemType, int(ITEMTYPE_LABEL));
    EXPECT_EQ(message.nMessageId, 0);
    EXPECT_EQ(message.nFlags, 0x10000);
    EXPECT_EQ(message.nSeverity, 0);
    EXPECT_TRUE(message.strText.startsWith("**Error** FileSection section, FileInfo part, [No.3, LABEL item]: "))
        << message.strText.toStdString();
}

TEST_F(CheckSequenceTest, AnUnservedCommIfTypeIsTheProgramsErrorAndStopsTheDeviceModels)
{
    LoadConfiguredType();
    CleanProfile("NoSuchNetwork");
    AddMemberAt(m_pFileInfo, "qord_p_Foo", 2);
    // Stored rows may be stale: the message names the member where it stands.
    CMSF_Profile_ElemArray elems;
    m_pCommIfInfo->GetElems(elems);
    for (CMSF_Profile_ElemInfo* pElem : elems)
        pElem->m_dwRowNumber = 7;

    const CCheckMessageArray messages = Run();
    ASSERT_EQ(messages.size(), 1);
    const _ST_KVD_CHECK_MESSAGE& message = messages[0];
    EXPECT_EQ(message.nMessageId, 62078);
    EXPECT_EQ(message.strSection, "CommIfSection");
    EXPECT_EQ(message.strPart, "CommIfInfo");
    EXPECT_EQ(message.nRow, 2);
    EXPECT_EQ(message.nItemType, int(ITEMTYPE_DATA));
    EXPECT_EQ(message.nFlags, 0);
    EXPECT_EQ(message.nSeverity, 0);
    EXPECT_TRUE(message.strText.startsWith("**Error** CommIfSection section, CommIfInfo part, [No.3, DATA item]: "))
        << message.strText.toStdString();
}

// A CommIFTypeID without a value is left out of the file, which then names
// no type: the format check says the member is missing, and no device model
// is asked about a type the file does not hold.
TEST_F(CheckSequenceTest, ACommIfTypeWithoutValueIsMissingNotUnserved)
{
    LoadConfiguredType();
    CleanProfile("VortanIETSN");
    m_pCommIfInfo->FindElem("CommIFTypeID")->FindItem(ITEMTYPE_DATA)->m_arrData.clear();

    const CCheckMessageArray messages = Run();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [](const _ST_KVD_CHECK_MESSAGE& message) { return message.IsError(); }));
    EXPECT_FALSE(std::any_of(messages.begin(), messages.end(),
                             [](const _ST_KVD_CHECK_MESSAGE& message) { return message.nMessageId == 62078; }));
}

// The type is read from the member the profile file holds: of two labels
// that differ only in case, the one with data, wherever it stands.
TEST_F(CheckSequenceTest, TheCommIfTypeIsTheOneTheFileHolds)
{
    LoadConfiguredType();
    CleanProfile("VortanIETSN");
    CMSF_Profile_ElemInfo* pType = m_pCommIfInfo->FindElem("CommIFTypeID");
    auto* pEmpty = new CMSF_Profile_ElemInfo(*pType);
    pEmpty->m_strLabel = "commiftypeid";
    pEmpty->FindItem(ITEMTYPE_DATA)->m_arrData = {{1, QString()}};
    m_pCommIfInfo->m_arrElems.insert(m_pCommIfInfo->m_arrElems.indexOf(pType), pEmpty);

    const CCheckMessageArray messages = Run();
    EXPECT_FALSE(std::any_of(messages.begin(), messages.end(),
                             [](const _ST_KVD_CHECK_MESSAGE& message) { return message.nMessageId == 62078; }));
}

TEST_F(CheckSequenceTest, AFormatErrorKeepsTheDeviceModelsOut)
{
    LoadConfiguredType();
    CleanProfile("VortanIETSN");
    AddMemberAt(m_pFileInfo, "qord_p_Foo", 2);
    AddMemberAt(m_pFileInfo, "qord_p_Foo", 3);  // a duplicate label

    const CCheckMessageArray messages = Run();
    ASSERT_FALSE(messages.isEmpty());
    for (const _ST_KVD_CHECK_MESSAGE& message : messages)
        EXPECT_NE(message.nFlags, 0x10000) << message.strText.toStdString();
}

// Without the format plug-in the check refuses as every command does, and
// no earlier finding survives to be read as this check's.
TEST_F(CheckSequenceTest, NothingRunsWithoutAFormatPlugin)
{
    CleanProfile("VortanIETSN");
    CCheckMessageArray messages(2);
    CProfileFileContent content(*m_pProfile);
    EXPECT_THROW(RunCheckSequence(*m_pUtility, content, nullptr, messages), CPluginsNotLoadedError);
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace

/*
 * Tests the service object's lifetime and its lookup tables: what a new object holds, what closing
 * a profile clears, and what the release calls free or leave. Tests that need a program folder
 * pass a plain path, so no such folder has to exist. Each builds its own CServiceObject, whose
 * destructor closes the profile and frees the settings after the test body. Every release call can
 * therefore run again at the end of a test, on pointers the body has already had cleared.
 */
#include "core/CommonUtility.h"
#include "core/ServiceShell.h"
#include "model/ProfileModel.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Frees what the service object leaves to the program's way out.
struct CServiceObject : CCommonUtility {
    using CCommonUtility::CCommonUtility;
    // Runs before the base class destructor, while the object's members are still alive. A test
    // may have closed the profile or freed the settings already, so both calls have to accept a
    // null pointer.
    ~CServiceObject() override
    {
        CloseProfile();
        FreeSettings();
    }
};

// Counts the calls, so a test can tell one notification from none or several.
struct CShellSpy : IServiceShell {
    int nForgotten = 0;
    void ForgetCopiedTreeNode() override { ++nForgotten; }
};

// Builds a type record on the heap with the given number of content records, so 2 gives dm0.so and
// dm1.so. Nothing here deletes it: the caller appends it to the service's type list, which takes
// over the whole record.
_PROFILE_TYPE* MakeType(const QString& value, int contents)
{
    auto* pType = new _PROFILE_TYPE;
    pType->Name = QStringLiteral("kept");
    pType->Value = value;
    pType->DisplayValue = value + QStringLiteral(" shown");
    for (int i = 0; i < contents; ++i) {
        auto* pContent = new _PROFILE_CONTENT;
        pContent->Value = QStringLiteral("dm%1.so").arg(i);
        pType->Contents.append(pContent);
    }
    return pType;
}

}  // namespace

TEST(CommonUtility, ConstructionGivesDefaults)
{
    CServiceObject service(QStringLiteral("/opt/prog"));
    EXPECT_EQ(service.m_pProfile, nullptr);
    EXPECT_EQ(service.m_bProfileOpen, 0);
    EXPECT_EQ(service.m_nCopySource, 0);
    EXPECT_TRUE(service.m_strFilePath.isEmpty());
    ASSERT_NE(service.m_pSystemSetting, nullptr);
    EXPECT_EQ(service.m_pSystemSetting->Language, "ja");
    EXPECT_TRUE(service.m_pSystemSetting->ShowOpenMessage.isEmpty());
    ASSERT_NE(service.m_pSystemSetting->pProfileType, nullptr);
    EXPECT_TRUE(service.m_pSystemSetting->pProfileType->Value.isEmpty());
    EXPECT_TRUE(service.m_pSystemSetting->pProfileType->Contents.isEmpty());
    ASSERT_NE(service.m_pProfileTypeList, nullptr);
    EXPECT_TRUE(service.m_pProfileTypeList->isEmpty());
    // The private folder comes before the public one, and both end in a slash, so a file name can
    // be appended directly.
    EXPECT_EQ(service.m_arrPluginFolder,
              (QList<QString>{"/opt/prog/PrivatePlugin/", "/opt/prog/PublicPlugin/"}));
}

TEST(CommonUtility, ProgramFolderIsTheRunningProgramsFolder)
{
    CServiceObject service;
    EXPECT_FALSE(service.m_strAppPath.isEmpty());
    // The path has no trailing slash because the plug-in folders are made by adding
    // "/PrivatePlugin/" to it.
    EXPECT_FALSE(service.m_strAppPath.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo(service.m_strAppPath).isDir());
    EXPECT_EQ(service.m_arrPluginFolder.first(), service.m_strAppPath + "/PrivatePlugin/");
}

TEST(CommonUtility, NameTablesAreSharedAndIndexedByType)
{
    CServiceObject first(QStringLiteral("/a"));
    CServiceObject second(QStringLiteral("/b"));
    // Two objects with different program folders must still give the same tables.
    EXPECT_EQ(first.m_pItemTags, second.m_pItemTags);
    EXPECT_EQ(first.m_pSectionTags, second.m_pSectionTags);
    EXPECT_EQ(first.m_pPartNames, second.m_pPartNames);

    EXPECT_EQ(first.m_pSectionTags[SECTIONTYPE_COMM_IF], "commIf");
    EXPECT_EQ(first.m_pPartTags[PARTTYPE_COMMAND_ARGUMENT], "commandArgument");
    EXPECT_EQ(first.m_pPartTags[PARTTYPE_DEVICE_INFO_REPLACE], "device_Info_Replace");
    EXPECT_EQ(first.m_pPartNames[PARTTYPE_COMM_IF_INFO], "comm_If_Info");
    EXPECT_EQ(first.m_pValueTags[4], "conditionRefItem");
    EXPECT_EQ(first.m_pSectionKindNames[0], "UNKOWN");
    EXPECT_EQ(first.m_pSectionKindNames[5], "MAX");

    // The pairs sit where the name changes: 57 and 88, 89 and 120, and 121 and 152 are the ends of
    // three runs of 32 types. A table shifted by one entry would fail at one of these ends.
    const std::pair<int, const char*> items[] = {
        {0, ""},           {1, "label"},          {9, "minInc"},     {19, "ref"},
        {52, "conditionXVariable"},                {55, "comment"},   {56, "remark"},
        {57, "conditionXVariable"}, {88, "conditionXVariable"},   {89, "conditionX"},
        {120, "conditionX"}, {121, "resultX"},    {152, "resultX"},  {153, "comment"},
        {154, "comment"},
    };
    for (const auto& [type, name] : items)
        EXPECT_EQ(first.m_pItemTags[type], QString::fromLatin1(name)) << "item type " << type;
}

TEST(CommonUtility, DeviceNameMapComparesExactly)
{
    CServiceObject service(QStringLiteral("/p"));
    EXPECT_EQ(service.m_mapDeviceName.size(), 32);
    // The fallback 99 lies outside the numbers 0 to 31. Without it a missing "M" would give 0 and
    // look like a correct answer.
    EXPECT_EQ(service.m_mapDeviceName.value("M", 99), 0u);
    EXPECT_EQ(service.m_mapDeviceName.value("SM", 99), 1u);
    EXPECT_EQ(service.m_mapDeviceName.value("ZR", 99), 24u);
    EXPECT_EQ(service.m_mapDeviceName.value("SYS", 99), 31u);
    EXPECT_FALSE(service.m_mapDeviceName.contains("sm"));
}

TEST(CommonUtility, EditorNamesReachTheSameFields)
{
    CServiceObject service(QStringLiteral("/p"));
    // Writes go through one set of names and the checks below read through the other, which works
    // only if both reach the same storage.
    service.m_nEditClipboardKind = 2;
    service.m_arrReferenceClipboard.append("P1.E1");
    service.m_nClipRowCount = 3;
    service.m_nClipColCount = 4;
    EXPECT_EQ(service.m_nCopySource, 2);
    EXPECT_EQ(service.m_arrRefClipboard, QList<QString>{"P1.E1"});
    EXPECT_EQ(service.m_nCopyRows, 3);
    EXPECT_EQ(service.m_nCopyCols, 4);
    EXPECT_EQ(service.m_pSectionTypeNames, service.m_pSectionKindNames);
}

TEST(CommonUtility, CloseProfileFreesTheProfileAndTellsTheShell)
{
    CServiceObject service(QStringLiteral("/p"));
    CShellSpy shell;
    service.m_pShell = &shell;
    // The service takes over this profile with its section, so the test must not delete either.
    service.m_pProfile = new CMSF_Profile_ProfileData;
    service.m_pProfile->AddSection(new CMSF_Profile_SectionInfo);
    service.m_strFilePath = QStringLiteral("/p/a.kvdproj");
    service.m_bProfileOpen = 1;
    service.m_nCopySource = 1;

    service.CloseProfile();
    EXPECT_EQ(service.m_pProfile, nullptr);
    EXPECT_TRUE(service.m_strFilePath.isEmpty());
    EXPECT_EQ(service.m_bProfileOpen, 0);
    // The copy source outlives the profile: closing resets the path and the open flag but leaves
    // this value.
    EXPECT_EQ(service.m_nCopySource, 1);
    EXPECT_EQ(shell.nForgotten, 1);

    // Without a profile it still clears the path and the open flag.
    service.m_strFilePath = QStringLiteral("/p/b.kvdproj");
    service.m_bProfileOpen = 1;
    // The spy is declared after the service and so is destroyed first. Clearing the pointer keeps
    // the CloseProfile call in the service's destructor from reaching a dead object.
    service.m_pShell = nullptr;
    service.CloseProfile();
    EXPECT_TRUE(service.m_strFilePath.isEmpty());
    EXPECT_EQ(service.m_bProfileOpen, 0);
}

TEST(CommonUtility, ClearProfileTypeContentsKeepsTheFirstString)
{
    CServiceObject service(QStringLiteral("/p"));
    _PROFILE_TYPE* pType = service.m_pSystemSetting->pProfileType;
    pType->Name = QStringLiteral("kept");
    pType->Value = QStringLiteral("KVD+_4.0.so");
    pType->DisplayValue = QStringLiteral("KVD+[4.3]");
    pType->Contents.append(new _PROFILE_CONTENT);
    pType->Contents.append(new _PROFILE_CONTENT);

    service.ClearProfileTypeContents();
    // The type record is emptied in place, so pointers to it stay valid; only its content records
    // go.
    EXPECT_EQ(service.m_pSystemSetting->pProfileType, pType);
    EXPECT_TRUE(pType->Value.isEmpty());
    EXPECT_TRUE(pType->DisplayValue.isEmpty());
    EXPECT_TRUE(pType->Contents.isEmpty());
    EXPECT_EQ(pType->Name, "kept");

    // No content records: only the two names are emptied.
    pType->Value = QStringLiteral("x.so");
    service.ClearProfileTypeContents();
    EXPECT_TRUE(pType->Value.isEmpty());
}

TEST(CommonUtility, ClearProfileTypeListKeepsTheList)
{
    CServiceObject service(QStringLiteral("/p"));
    QList<_PROFILE_TYPE*>* pList = service.m_pProfileTypeList;
    // One type has content records and one has none, so the clearing meets both cases.
    pList->append(MakeType("a.so", 2));
    pList->append(MakeType("b.so", 0));
    service.ClearProfileTypeList();
    EXPECT_EQ(service.m_pProfileTypeList, pList);
    EXPECT_TRUE(pList->isEmpty());
}

TEST(CommonUtility, FreeSettingsFreesEverythingOnceAndThenDoesNothing)
{
    CServiceObject service(QStringLiteral("/p"));
    service.m_pSystemSetting->pProfileType->Contents.append(new _PROFILE_CONTENT);
    service.m_pProfileTypeList->append(MakeType("a.so", 3));

    service.FreeSettings();
    EXPECT_EQ(service.m_pSystemSetting, nullptr);
    EXPECT_EQ(service.m_pProfileTypeList, nullptr);
    // After the first call both pointers are null. The second FreeSettings and the two clear calls
    // must do nothing then, and the destructor adds a third FreeSettings.
    service.FreeSettings();
    service.ClearProfileTypeContents();
    service.ClearProfileTypeList();
    EXPECT_EQ(service.m_pSystemSetting, nullptr);
}

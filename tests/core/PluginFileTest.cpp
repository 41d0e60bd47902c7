// Plug-in files the program did not build: truncated or damaged libraries in
// the plug-in folders, names in the settings file that lead out of them, and
// a library of the wrong kind named for a role. Each is skipped or refused
// like a missing plug-in; none may take the program down.

#include "core/CommonUtility.h"

#include "platform/Message.h"
#include "platform/PluginLibrary.h"
#include "platform/ResourceModule.h"
#include "tests/platform/FifoBait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <elf.h>

#include <algorithm>
#include <functional>
#include <type_traits>

namespace {

using ElfHeader = std::conditional_t<sizeof(void*) == 8, Elf64_Ehdr, Elf32_Ehdr>;
using ElfProgramHeader = std::conditional_t<sizeof(void*) == 8, Elf64_Phdr, Elf32_Phdr>;

// Where the file contents the loader maps end: the end of the last
// loadable segment. Debug information may follow, which it never touches.
qsizetype LoadableEnd(const QByteArray& bytes)
{
    const auto* pHeader = reinterpret_cast<const ElfHeader*>(bytes.constData());
    const auto* pSegments = reinterpret_cast<const ElfProgramHeader*>(bytes.constData() + pHeader->e_phoff);
    qsizetype end = 0;
    for (int i = 0; i < pHeader->e_phnum; ++i) {
        if (pSegments[i].p_type == PT_LOAD)
            end = std::max(end, qsizetype(pSegments[i].p_offset + pSegments[i].p_filesz));
    }
    return end;
}

QByteArray ReadFixture(const char* fixture)
{
    QFile file(QStringLiteral(FAKE_PLUGIN_DIR "/%1.so").arg(QLatin1String(fixture)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A program folder of the test's own with both plug-in folders.
class PluginFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char* folder : {"PrivatePlugin", "PublicPlugin", "Outside"})
            ASSERT_TRUE(QDir(m_dir.path()).mkpath(QLatin1String(folder)));
        m_resources = CResourceModule::Load(TALLISKER_PROGRAM_DIR "/Tallisker_RC.so");
        ASSERT_NE(m_resources, nullptr);
        SetCurrentStringTable(&m_resources->Strings());
        m_pUtility = std::make_unique<CCommonUtility>(m_dir.path());
    }

    void TearDown() override
    {
        m_pUtility->UnloadPlugins();
        m_pUtility->FreeSettings();
        m_pUtility.reset();
        SetCurrentStringTable(nullptr);
    }

    QString PathOf(const char* folder, const QString& name) const
    {
        return m_dir.path() + u'/' + QLatin1String(folder) + u'/' + name;
    }

    // Always a new file: a library once loaded may stay mapped, and
    // rewriting its file in place would pull the pages from under it.
    void Put(const char* folder, const QString& name, const QByteArray& bytes)
    {
        QFile::remove(PathOf(folder, name));
        QFile file(PathOf(folder, name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    void ConfigureType(const QString& value, const QStringList& contents)
    {
        _PROFILE_TYPE* pType = m_pUtility->m_pSystemSetting->pProfileType;
        pType->Value = value;
        qDeleteAll(pType->Contents);
        pType->Contents.clear();
        for (const QString& file : contents)
            pType->Contents.append(new _PROFILE_CONTENT{{}, file, {}, 0});
    }

    // The targeted load as the start-up and the batch mode run it.
    int LoadConfiguredType()
    {
        for (const QString& folder : m_pUtility->m_arrPluginFolder) {
            if (m_pUtility->ArePluginFilesPresent(folder, m_pUtility->m_pSystemSetting->pProfileType->Value))
                return m_pUtility->LoadPluginsForProfileType();
        }
        return 0;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CResourceModule> m_resources;
    std::unique_ptr<CCommonUtility> m_pUtility;
};

// Damage done to a copy of a good library.
struct ST_DAMAGE {
    const char* what;
    std::function<void(QByteArray&)> damage;
};

const ST_DAMAGE kDamages[] = {
    {"cut to 100 bytes", [](QByteArray& bytes) { bytes.truncate(100); }},
    {"cut to half its loadable contents", [](QByteArray& bytes) { bytes.truncate(LoadableEnd(bytes) / 2); }},
    {"cut one byte into the last loadable segment", [](QByteArray& bytes) { bytes.truncate(LoadableEnd(bytes) - 1); }},
    {"cut after the ELF header", [](QByteArray& bytes) { bytes.truncate(sizeof(ElfHeader)); }},
    {"empty", [](QByteArray& bytes) { bytes.clear(); }},
    {"program headers past the end",
     [](QByteArray& bytes) { reinterpret_cast<ElfHeader*>(bytes.data())->e_phoff = bytes.size(); }},
    {"program header table size overflows",
     [](QByteArray& bytes) {
         auto* pHeader = reinterpret_cast<ElfHeader*>(bytes.data());
         pHeader->e_phoff = ~decltype(pHeader->e_phoff)(0) - 8;
     }},
    {"a loadable segment past the end",
     [](QByteArray& bytes) {
         auto* pHeader = reinterpret_cast<ElfHeader*>(bytes.data());
         auto* pSegments = reinterpret_cast<ElfProgramHeader*>(bytes.data() + pHeader->e_phoff);
         for (int i = 0; i < pHeader->e_phnum; ++i) {
             if (pSegments[i].p_type == PT_LOAD) {
                 pSegments[i].p_filesz = bytes.size();
                 pSegments[i].p_offset = 4096;
             }
         }
     }},
    {"a loadable segment whose end overflows",
     [](QByteArray& bytes) {
         auto* pHeader = reinterpret_cast<ElfHeader*>(bytes.data());
         auto* pSegments = reinterpret_cast<ElfProgramHeader*>(bytes.data() + pHeader->e_phoff);
         for (int i = 0; i < pHeader->e_phnum; ++i) {
             if (pSegments[i].p_type == PT_LOAD)
                 pSegments[i].p_filesz = ~decltype(pSegments[i].p_filesz)(0);
         }
     }},
    {"program header entries of another size",
     [](QByteArray& bytes) { reinterpret_cast<ElfHeader*>(bytes.data())->e_phentsize += 8; }},
    {"the other word size", [](QByteArray& bytes) { bytes[EI_CLASS] = sizeof(void*) == 8 ? ELFCLASS32 : ELFCLASS64; }},
    {"not ELF", [](QByteArray& bytes) { bytes[0] = 'X'; }},
};

}  // namespace

TEST_F(PluginFileTest, DamagedLibrariesAreSkippedByTheScan)
{
    const QByteArray good = ReadFixture("fake_tsn");
    ASSERT_GT(good.size(), 4096);
    ASSERT_EQ(CheckPluginFile(QStringLiteral(FAKE_PLUGIN_DIR "/fake_tsn.so")), QString());
    Put("PublicPlugin", QStringLiteral("KVD+_4.0.so"), ReadFixture("fake_format43"));
    for (const ST_DAMAGE& c : kDamages) {
        SCOPED_TRACE(c.what);
        QByteArray damaged = good;
        c.damage(damaged);
        Put("PublicPlugin", QStringLiteral("damaged.so"), damaged);
        EXPECT_FALSE(CheckPluginFile(PathOf("PublicPlugin", QStringLiteral("damaged.so"))).isEmpty());
        EXPECT_EQ(CPluginLibrary::Load(PathOf("PublicPlugin", QStringLiteral("damaged.so"))), nullptr);

        // The scan goes on past it: the format plug-in alone forms no type.
        CMessageRecorder messages;
        EXPECT_EQ(m_pUtility->BuildProfileTypeList(), 0);
        EXPECT_EQ(m_pUtility->m_arrProfilePlugin.size(), 1);
        EXPECT_TRUE(m_pUtility->m_arrDeviceModelPlugin.isEmpty());
        m_pUtility->UnloadPlugins();
    }

    // The same file whole again pairs with the format plug-in.
    Put("PublicPlugin", QStringLiteral("damaged.so"), good);
    ASSERT_EQ(m_pUtility->BuildProfileTypeList(), 1);
    EXPECT_EQ(m_pUtility->m_arrDeviceModelPlugin.size(), 1);
}

TEST_F(PluginFileTest, ADamagedLibraryNamedInTheSettingsIsNotLoaded)
{
    Put("PrivatePlugin", QStringLiteral("KVD+_4.0.so"), ReadFixture("fake_format43"));
    QByteArray half = ReadFixture("fake_tsn");
    half.truncate(LoadableEnd(half) / 2);
    Put("PrivatePlugin", QStringLiteral("tsn.so"), half);
    ConfigureType(QStringLiteral("KVD+_4.0.so"), {QStringLiteral("tsn.so")});
    EXPECT_EQ(LoadConfiguredType(), 0);
    EXPECT_TRUE(m_pUtility->m_arrDeviceModelPlugin.isEmpty());

    QByteArray format = ReadFixture("fake_format43");
    format.truncate(100);
    Put("PrivatePlugin", QStringLiteral("KVD+_4.0.so"), format);
    Put("PrivatePlugin", QStringLiteral("tsn.so"), ReadFixture("fake_tsn"));
    m_pUtility->UnloadPlugins();
    EXPECT_EQ(LoadConfiguredType(), 0);
    EXPECT_TRUE(m_pUtility->m_arrProfilePlugin.isEmpty());
}

// A settings file that puts a library in the other role: its service object
// is the other interface and must never be called as this one.
TEST_F(PluginFileTest, ALibraryOfTheOtherKindIsRefusedForARole)
{
    Put("PrivatePlugin", QStringLiteral("KVD+_4.0.so"), ReadFixture("fake_format43"));
    Put("PrivatePlugin", QStringLiteral("tsn.so"), ReadFixture("fake_tsn"));
    Put("PrivatePlugin", QStringLiteral("other.so"), ReadFixture("fake_wrong_category"));
    const struct {
        const char* what;
        const char* type;
        QStringList contents;
    } cases[] = {
        {"device model as the profile type", "tsn.so", {"tsn.so"}},
        {"format plug-in as a device model", "KVD+_4.0.so", {"KVD+_4.0.so"}},
        {"unknown category as the profile type", "other.so", {"tsn.so"}},
        {"unknown category as a device model", "KVD+_4.0.so", {"other.so"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigureType(QString::fromLatin1(c.type), c.contents);
        EXPECT_EQ(LoadConfiguredType(), 0);
        for (const auto& record : m_pUtility->m_arrProfilePlugin)
            EXPECT_EQ(record.strFileName, "KVD+_4.0.so");
        for (const auto& record : m_pUtility->m_arrDeviceModelPlugin)
            EXPECT_EQ(record.strFileName, "tsn.so");
        m_pUtility->UnloadPlugins();
    }

    // The same files in their own roles load.
    ConfigureType(QStringLiteral("KVD+_4.0.so"), {QStringLiteral("tsn.so")});
    EXPECT_EQ(LoadConfiguredType(), 1);
}

TEST_F(PluginFileTest, ANameThatIsNoFileNameIsAMissingPlugin)
{
    // Real libraries wherever a path could lead.
    Put("PrivatePlugin", QStringLiteral("KVD+_4.0.so"), ReadFixture("fake_format43"));
    Put("PrivatePlugin", QStringLiteral("tsn.so"), ReadFixture("fake_tsn"));
    Put("Outside", QStringLiteral("KVD+_4.0.so"), ReadFixture("fake_format43"));
    Put("Outside", QStringLiteral("tsn.so"), ReadFixture("fake_tsn"));
    const QString outside = m_dir.path() + QStringLiteral("/Outside/");
    const QString badNames[] = {
        QStringLiteral("../Outside/%1"),
        QStringLiteral("..\\Outside\\%1"),
        outside + QStringLiteral("%1"),
        QStringLiteral("./%1"),
        QStringLiteral("sub/%1"),
        QStringLiteral("%1/"),
        QStringLiteral("."),
        QStringLiteral(".."),
        QString(),
    };
    for (const QString& pattern : badNames) {
        const QString formatName = pattern.contains(u'%') ? pattern.arg(QStringLiteral("KVD+_4.0.so")) : pattern;
        const QString modelName = pattern.contains(u'%') ? pattern.arg(QStringLiteral("tsn.so")) : pattern;
        SCOPED_TRACE(formatName.toStdString());

        ConfigureType(formatName, {QStringLiteral("tsn.so")});
        for (const QString& folder : m_pUtility->m_arrPluginFolder)
            EXPECT_EQ(m_pUtility->ArePluginFilesPresent(folder, formatName), 0);
        EXPECT_EQ(m_pUtility->LoadPluginsForProfileType(), 0);
        EXPECT_TRUE(m_pUtility->m_arrProfilePlugin.isEmpty());
        m_pUtility->UnloadPlugins();

        ConfigureType(QStringLiteral("KVD+_4.0.so"), {modelName});
        EXPECT_EQ(m_pUtility->ArePluginFilesPresent(m_pUtility->m_arrPluginFolder[0], QStringLiteral("KVD+_4.0.so")),
                  0);
        EXPECT_EQ(m_pUtility->IsPluginFileInAnyFolder(modelName), 0);
        EXPECT_EQ(m_pUtility->LoadPluginsForProfileType(), 0);
        EXPECT_TRUE(m_pUtility->m_arrDeviceModelPlugin.isEmpty());
        m_pUtility->UnloadPlugins();
    }

    // Plain file names load as before.
    ConfigureType(QStringLiteral("KVD+_4.0.so"), {QStringLiteral("tsn.so")});
    EXPECT_EQ(LoadConfiguredType(), 1);
}

// Entries that are no regular file at the end of their links: a FIFO would
// block the open until a writer came (the bait's writer comes, so a wrong
// open cannot hang the test), a folder is no library either.
TEST_F(PluginFileTest, EntriesThatAreNoRegularFileAreRefused)
{
    CFifoBait fifo(PathOf("Outside", QStringLiteral("fifo")), QByteArray("not a library"));
    ASSERT_TRUE(fifo.IsMade());
    ASSERT_TRUE(QFile::link(fifo.Path(), PathOf("PublicPlugin", QStringLiteral("fifo.so"))));
    ASSERT_TRUE(QFile::link(PathOf("Outside", QString()), PathOf("PublicPlugin", QStringLiteral("folder.so"))));
    // The bait comes once: a check that opened the FIFO stops the test here,
    // before a second open could wait for good.
    for (const char* name : {"fifo.so", "folder.so"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(CheckPluginFile(PathOf("PublicPlugin", QLatin1String(name))), QStringLiteral("is not a regular file"));
        EXPECT_EQ(CPluginLibrary::Load(PathOf("PublicPlugin", QLatin1String(name))), nullptr);
    }

    // The scan goes on past them and the settings may not name them.
    Put("PublicPlugin", QStringLiteral("KVD+_4.0.so"), ReadFixture("fake_format43"));
    Put("PublicPlugin", QStringLiteral("tsn.so"), ReadFixture("fake_tsn"));
    CMessageRecorder messages;
    EXPECT_EQ(m_pUtility->BuildProfileTypeList(), 1);
    m_pUtility->UnloadPlugins();
    ConfigureType(QStringLiteral("KVD+_4.0.so"), {QStringLiteral("fifo.so")});
    EXPECT_EQ(LoadConfiguredType(), 0);
    EXPECT_TRUE(m_pUtility->m_arrDeviceModelPlugin.isEmpty());
}

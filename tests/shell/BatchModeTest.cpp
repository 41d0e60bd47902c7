// The console batch mode, run as the user runs it: the real program from a
// program folder of its own, with a settings file naming the shipped type.
#include "core/CommonUtility.h"
#include "platform/ResourceModule.h"
#include "shell/TalliskerApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kProgramDir = QStringLiteral(TALLISKER_PROGRAM_DIR);
const QString kData = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell");

bool CopyFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile(from).permissions());
}

class BatchModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_program = m_dir.path() + "/bin";
        for (const char* file : {"Tallisker", "Tallisker_RC.so", "PublicPlugin/KVD+_4.0.so",
                                 "PublicPlugin/VXNEOrrery.so", "Schema/4/KVDPSchema.xsd"})
            ASSERT_TRUE(CopyFile(kProgramDir + '/' + file, m_program + '/' + file)) << file;
        QDir(m_program).mkpath("PrivatePlugin");
        m_resources = CResourceModule::Load(m_program + "/Tallisker_RC.so");
        ASSERT_NE(m_resources, nullptr);
        SetCurrentStringTable(&m_resources->Strings());
        m_out = m_dir.path() + "/out";
        QDir().mkpath(m_out);
    }

    void TearDown() override { SetCurrentStringTable(nullptr); }

    // A settings file naming the shipped format plug-in with the TSN device model.
    void ConfigureShippedType(const QString& language = "ja")
    {
        CCommonUtility utility(m_program);
        utility.m_pSystemSetting->Language = language;
        _PROFILE_TYPE* pType = utility.m_pSystemSetting->pProfileType;
        pType->Value = "KVD+_4.0.so";
        pType->DisplayValue = "KVD+[4.3]";
        pType->Contents.append(new _PROFILE_CONTENT{{}, "VXNEOrrery.so", "Vortan IE TSN", 0x10006});
        ASSERT_EQ(utility.SaveSettings(), 0);  // 0: written
        utility.FreeSettings();
    }

    // Runs the program; returns the printed line and checks the exit code is 0.
    QString Run(const QStringList& arguments)
    {
        QProcess process;
        process.start(m_program + "/Tallisker", arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    static QString Text(int code) { return LoadResourceString(static_cast<unsigned>(code)); }

    QTemporaryDir m_dir;
    QString m_program;
    QString m_out;
    std::unique_ptr<CResourceModule> m_resources;
};

}  // namespace

TEST_F(BatchModeTest, ExportWritesTheCheckedProfileUnderItsProposedName)
{
    ConfigureShippedType();
    // Lower-case options and command words are accepted; a trailing "/" or none gives the same path.
    EXPECT_EQ(Run({"-c", "export", "-t", kData + "/export-ok.kvdproj", "-o", m_out}), Text(CONSOLE_EXPORT_WRITTEN));
    const QString written = m_out + "/0x1234_Maker_DM1_1_en.kvdp";
    ASSERT_TRUE(QFileInfo::exists(written));
    QFile::remove(written);
    EXPECT_EQ(Run({"-C", "EXPORT", "-T", kData + "/export-ok.kvdproj", "-O", m_out + "/", "-X", "ignored"}),
              Text(CONSOLE_EXPORT_WRITTEN));
    EXPECT_TRUE(QFileInfo::exists(written));

    // The written profile file reads back through the schema check.
    CMSF_Profile_ProfileData profile(written, m_program + "/Schema/%s/KVDPSchema.xsd", 16);
    EXPECT_EQ(profile.m_dwFormatFamily, 2u);
}

TEST_F(BatchModeTest, ExportRefusals)
{
    // No profile type configured yet.
    EXPECT_EQ(Run({"-C", "EXPORT", "-T", kData + "/export-ok.kvdproj", "-O", m_out}), Text(CONSOLE_EXPORT_SETUP_FAILED));
    ConfigureShippedType();

    const QString wrongExtension = m_dir.path() + "/profile.txt";
    ASSERT_TRUE(QFile::copy(kData + "/export-ok.kvdproj", wrongExtension));
    EXPECT_EQ(Run({"-C", "EXPORT", "-T", wrongExtension, "-O", m_out}), Text(CONSOLE_EXPORT_SETUP_FAILED));

    // A profile with errors is not exported.
    EXPECT_EQ(Run({"-C", "EXPORT", "-T", kData + "/export-error.kvdproj", "-O", m_out}),
              Text(CONSOLE_EXPORT_CHECK_FAILED));
    EXPECT_TRUE(QDir(m_out).isEmpty());
}

TEST_F(BatchModeTest, WrongCommandLines)
{
    ConfigureShippedType();
    const QString file = kData + "/export-ok.kvdproj";
    const QList<QStringList> cases = {
        {"-C", "EXPORT", "-T", file},                          // too few words
        {"-C", "PRINT", "-T", file, "-O", m_out},              // unknown command
        {"-C", "EXPORT", "-T", file, "-O", file},              // -O names a file
        {"-C", "EXPORT", "-T", m_out, "-O", m_out},            // -T names a folder
        {"-C", "ARCHIVE", "-T", m_out, "-S", m_out, "-O", "/no/such/folder/a.zip"},
    };
    for (const QStringList& arguments : cases)
        EXPECT_EQ(Run(arguments), Text(CONSOLE_BAD_ARGUMENTS)) << arguments.join(' ').toStdString();
}

TEST_F(BatchModeTest, ArchivePacksTheProfilesOfAFolder)
{
    ConfigureShippedType();
    // A profile file named as its device information proposes.
    ASSERT_EQ(Run({"-C", "EXPORT", "-T", kData + "/export-ok.kvdproj", "-O", m_out}), Text(CONSOLE_EXPORT_WRITTEN));
    // The icon and graphics files the profile names.
    const QString attachments = m_dir.path() + "/attachments";
    QDir().mkpath(attachments + "/images");
    for (const char* name : {"/dm1.ico", "/images/dm1.png"}) {
        QFile file(attachments + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("picture");
    }
    const QString archive = m_dir.path() + "/packed.zip";

    EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", m_out, "-S", attachments, "-O", archive}), Text(CONSOLE_ARCHIVE_WRITTEN));
    EXPECT_TRUE(QFileInfo(archive).size() > 0);

    // A file the profile names is missing.
    QFile::remove(attachments + "/images/dm1.png");
    EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", m_out, "-S", attachments, "-O", archive}), Text(CONSOLE_ARCHIVE_CHECK_FAILED));

    // No profile file in the folder.
    const QString empty = m_dir.path() + "/empty";
    QDir().mkpath(empty);
    EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", empty, "-S", attachments, "-O", archive}), Text(CONSOLE_ARCHIVE_SETUP_FAILED));

    // A profile whose file name is not the proposed one fails the archive check.
    QFile::rename(m_out + "/0x1234_Maker_DM1_1_en.kvdp", m_out + "/renamed.kvdp");
    EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", m_out, "-S", attachments, "-O", archive}), Text(CONSOLE_ARCHIVE_CHECK_FAILED));
}

TEST(ProgramStart, AMissingResourceModuleEndsWithExitCodeOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(CopyFile(kProgramDir + "/Tallisker", dir.path() + "/Tallisker"));
    QProcess process;
    process.start(dir.path() + "/Tallisker", {"-C", "EXPORT", "-T", "x", "-O", "y"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

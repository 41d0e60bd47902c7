// The console batch mode, run as the user runs it: the real program from a
// program folder of its own, with a settings file naming the shipped type.
#include "core/CommonUtility.h"
#include "platform/Message.h"
#include "platform/ResourceModule.h"
#include "shell/ArchiveBuild.h"
#include "shell/TalliskerApp.h"
#include "shell/resource/ResourceIds.h"
#include "tests/ChildProgram.h"
#include "tests/core/WriterFakes.h"
#include "tests/platform/FifoBait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Outcome {
    QString line;
    int exitCode = -1;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* os)
{
    *os << "\"" << outcome.line.toStdString() << "\", exit " << outcome.exitCode;
}

const QString kProgramDir = QStringLiteral(TALLISKER_PROGRAM_DIR);
// No file a run writes comes near this.
constexpr rlim_t kRunFileLimit = 64 << 20;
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
        m_tmp = m_dir.path() + "/tmp";
        QDir().mkpath(m_tmp);
    }

    void TearDown() override { SetCurrentStringTable(nullptr); }

    // A settings file naming the shipped format plug-in with the TSN device
    // model, or with the device model of another file.
    void ConfigureShippedType(const QString& language = "ja", const QString& deviceModel = "VXNEOrrery.so",
                              const QString& display = "Vortan IE TSN", quint32 version = 0x10006)
    {
        CCommonUtility utility(m_program);
        utility.m_pSystemSetting->Language = language;
        _PROFILE_TYPE* pType = utility.m_pSystemSetting->pProfileType;
        pType->Value = "KVD+_4.0.so";
        pType->DisplayValue = "KVD+[4.3]";
        pType->Contents.append(new _PROFILE_CONTENT{{}, deviceModel, display, version});
        ASSERT_EQ(utility.SaveSettings(), 0);  // 0: written
        utility.FreeSettings();
    }

    // Runs the program in `workDir` (the test folder when empty), with the
    // temporary folder pointed at m_tmp so that what the program stages can
    // be inspected.
    Outcome Run(const QStringList& arguments, const QString& workDir = QString(), const QString& throwIn = QString())
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", m_tmp);
        if (!throwIn.isEmpty())
            environment.insert("FAKE_PLUGIN_THROW", throwIn);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(workDir.isEmpty() ? m_dir.path() : workDir);
        // A run that writes without end is stopped well before the disk is
        // full, one that hangs when the wait is over.
        process.setChildProcessModifier([] {
            const rlimit limit{kRunFileLimit, kRunFileLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
        });
        process.start(m_program + "/Tallisker", arguments);
        child_program::FinishChild(process, {0, 1});
        m_strLastErrors = QString::fromUtf8(process.readAllStandardError());
        return {QString::fromUtf8(process.readAllStandardOutput()).trimmed(), process.exitCode()};
    }

    // The outcomes a script sees: the printed line and the exit status.
    static Outcome Done(int code) { return {Text(code), 0}; }
    static Outcome Failed(int code) { return {Text(code), 1}; }

    static QString Text(int code) { return LoadResourceString(static_cast<unsigned>(code)); }

    QTemporaryDir m_dir;
    QString m_program;
    QString m_out;
    QString m_tmp;
    QString m_strLastErrors;  // what the last run wrote to its error output
    std::unique_ptr<CResourceModule> m_resources;
};

}  // namespace

TEST_F(BatchModeTest, ExportWritesTheCheckedProfileUnderItsProposedName)
{
    ConfigureShippedType();
    // Lower-case options and command words are accepted; a trailing "/" or none gives the same path.
    EXPECT_EQ(Run({"-c", "export", "-t", kData + "/export-ok.kvdproj", "-o", m_out}), Done(CONSOLE_EXPORT_WRITTEN));
    const QString written = m_out + "/0x1234_Maker_DM1_1_en.kvdp";
    ASSERT_TRUE(QFileInfo::exists(written));
    QFile::remove(written);
    EXPECT_EQ(Run({"-C", "EXPORT", "-T", kData + "/export-ok.kvdproj", "-O", m_out + "/", "-X", "ignored"}),
              Done(CONSOLE_EXPORT_WRITTEN));
    EXPECT_TRUE(QFileInfo::exists(written));

    // The written profile file reads back through the schema check.
    CMSF_Profile_ProfileData profile(written, m_program + "/Schema/%s/KVDPSchema.xsd", 16);
    EXPECT_EQ(profile.m_dwFormatFamily, 2u);
}

// A parameter member with a second NAME and a TARGET, which a profile
// file has no room for, an information member without data that holds a
// second DATA and a comment, and a part of a kind the program does not
// know (its members are parameter members, so the check passes it): the
// export names each before its result line, the part in the
// words the window uses when it opens the file and the rest as the
// window's Export names them, writes the file without them and exits 0.
TEST_F(BatchModeTest, ExportNamesWhatTheProfileFileLeftOutBeforeItsResultLine)
{
    ConfigureShippedType();
    const Outcome outcome = Run({"-C", "EXPORT", "-T", kData + "/export-left-out.kvdproj", "-O", m_out});
    const QString place = QStringLiteral(R"(section "BlockSection", part "Params", member "Speed", column "%1")");
    const QString info =
        QStringLiteral(R"(section "DeviceSection", part "DeviceInfo", member "DeviceTypeDetail", column "%1")");
    const QStringList expected{
        FormatResourceMessage({R"(section "BlockSection", part "Gadget", tag "gadget")"}, IDS_UNKNOWN_NODE_DROPPED),
        FormatResourceMessage({info.arg("data")}, IDS_VALUE_LEFT_OUT_COLUMN_TAKEN),
        FormatResourceMessage({info.arg("comment")}, IDS_VALUE_LEFT_OUT),
        FormatResourceMessage({place.arg("name")}, IDS_VALUE_LEFT_OUT_COLUMN_TAKEN),
        FormatResourceMessage({place.arg("target")}, IDS_VALUE_LEFT_OUT),
        Text(CONSOLE_EXPORT_WRITTEN),
    };
    EXPECT_EQ(outcome.line.split(u'\n'), expected);
    EXPECT_EQ(outcome.exitCode, 0);

    QFile exported(m_out + "/0x1234_Maker_DM1_1_en.kvdp");
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    EXPECT_TRUE(bytes.contains("<p:item>speed</p:item>"));
    EXPECT_FALSE(bytes.contains("motor speed"));
    EXPECT_FALSE(bytes.contains("drive"));
    for (const char* gone : {"DeviceTypeDetail", "gateway", "detail note", "Gadget", "gadget"})
        EXPECT_FALSE(bytes.contains(gone)) << gone;
}

// ---- what the reader does not read -------------------------------------

// A project whose parts hold what their loading does not read (an unknown
// element in a member, an unknown member, an unknown element in an item,
// text straight in an item): the export names each among the lines of what
// its file left out, in the window's words, although its check has loaded
// every part before the file is written.
TEST_F(BatchModeTest, ExportNamesWhatThePartsHoldThatItsReadingLeftOut)
{
    ConfigureShippedType();
    const QString project = QStringLiteral(TALLISKER_TEST_DATA_DIR "/reader/unread-content.kvdproj");
    const Outcome outcome = Run({"-C", "EXPORT", "-T", project, "-O", m_out});
    const QString block = QStringLiteral(R"(section "BlockSection", part "BlockInfo")");
    const QString commIf = QStringLiteral(R"(section "CommIfSection", part "CommIfInfo")");
    const QStringList expected{
        FormatResourceMessage({block + R"(, member "Version", tag "futureItem")"}, IDS_UNREAD_TAG_DROPPED),
        FormatResourceMessage({block + R"(, member "Version", column "label2", attribute "futureFlag")"},
                              IDS_UNREAD_ATTRIBUTE_DROPPED),
        FormatResourceMessage({block + R"(, tag "futureMember", label "Fut")"}, IDS_UNREAD_TAG_DROPPED),
        FormatResourceMessage({commIf + R"(, member "VendorName", column "name")"}, IDS_UNREAD_TEXT_DROPPED),
        FormatResourceMessage({commIf + R"(, member "VendorCode", column "comment", tag "futureRef")"},
                              IDS_UNREAD_TAG_DROPPED),
        Text(CONSOLE_EXPORT_WRITTEN),
    };
    EXPECT_EQ(outcome.line.split(u'\n'), expected);
    EXPECT_EQ(outcome.exitCode, 0);
    QFile exported(m_out + "/0x1234_Maker_DM1_1_en.kvdp");
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    for (const char* gone : {"future", "Fut", "direct text", "kept?"})
        EXPECT_FALSE(bytes.contains(gone)) << gone;
}

// An export that fails still prints what the open of its project named
// first: a check that refuses it (a member label twice), a file that
// cannot be written (a folder stands at its name). The lines come before
// the result line, and the run ends with status 1.
TEST_F(BatchModeTest, AFailedExportStillNamesWhatTheOpenLeftOut)
{
    ConfigureShippedType();
    QFile fixture(QStringLiteral(TALLISKER_TEST_DATA_DIR "/reader/unread-content.kvdproj"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray text = fixture.readAll();
    const QByteArray opening = R"(<p:fileInfoMember label="CreateDate">)";
    const qsizetype from = text.indexOf(opening);
    const qsizetype to = text.indexOf("</p:fileInfoMember>", from) + qsizetype(sizeof "</p:fileInfoMember>") - 1;
    ASSERT_GT(from, 0);
    QByteArray twice = text;
    twice.insert(to, text.mid(from, to - from));
    const QString refused = m_dir.path() + "/refused.kvdproj";
    QFile file(refused);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(twice), twice.size());
    file.close();

    const QString block = QStringLiteral(R"(section "BlockSection", part "BlockInfo")");
    const QString commIf = QStringLiteral(R"(section "CommIfSection", part "CommIfInfo")");
    const QStringList opened{
        FormatResourceMessage({block + R"(, member "Version", tag "futureItem")"}, IDS_UNREAD_TAG_DROPPED),
        FormatResourceMessage({block + R"(, member "Version", column "label2", attribute "futureFlag")"},
                              IDS_UNREAD_ATTRIBUTE_DROPPED),
        FormatResourceMessage({block + R"(, tag "futureMember", label "Fut")"}, IDS_UNREAD_TAG_DROPPED),
        FormatResourceMessage({commIf + R"(, member "VendorName", column "name")"}, IDS_UNREAD_TEXT_DROPPED),
        FormatResourceMessage({commIf + R"(, member "VendorCode", column "comment", tag "futureRef")"},
                              IDS_UNREAD_TAG_DROPPED),
    };
    const struct {
        const char* what;
        QString project;
        bool bFolderAtName;
        int result;
    } cases[] = {
        {"the check refuses it", refused, false, CONSOLE_EXPORT_CHECK_FAILED},
        {"the file cannot be written", QStringLiteral(TALLISKER_TEST_DATA_DIR "/reader/unread-content.kvdproj"), true,
         CONSOLE_EXPORT_FAILED},
    };
    const QString written = m_out + "/0x1234_Maker_DM1_1_en.kvdp";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bFolderAtName) {
            ASSERT_TRUE(QDir().mkpath(written));
        }
        const Outcome outcome = Run({"-C", "EXPORT", "-T", c.project, "-O", m_out});
        EXPECT_EQ(outcome.line.split(u'\n'), opened + QStringList{Text(c.result)});
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_FALSE(QFileInfo(written).isFile());
    }
}

// ---- end of what the reader does not read --------------------------------

// A member's item that no column shows is kept, not judged: the export
// names it as left out and exits 0, however wrong its value. The same
// value in the cell the user sees stops the export.
TEST_F(BatchModeTest, ExportJudgesOnlyTheItemsACellShows)
{
    ConfigureShippedType();
    QFile fixture(kData + "/export-left-out.kvdproj");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray text = fixture.readAll();
    // The Speed member's DATATYPE; the added items follow it.
    const qsizetype member = text.indexOf("label=\"Speed\"");
    const QByteArray datatypeEnd = "</p:datatype>";
    const qsizetype end = text.indexOf(datatypeEnd, member);
    ASSERT_TRUE(member > 0 && end > member);
    const qsizetype at = end + datatypeEnd.size();

    const QString place = QStringLiteral(R"(section "BlockSection", part "Params", member "Speed", column "%1")");
    const QString nameTaken = FormatResourceMessage({place.arg("name")}, IDS_VALUE_LEFT_OUT_COLUMN_TAKEN);
    const QString target = FormatResourceMessage({place.arg("target")}, IDS_VALUE_LEFT_OUT);
    const struct {
        const char* items;
        Outcome outcome;
        QStringList leftOut;
    } cases[] = {
        {"<p:default><p:item>0x0001</p:item></p:default><p:default><p:item>not a word</p:item></p:default>",
         Done(CONSOLE_EXPORT_WRITTEN),
         {FormatResourceMessage({place.arg("default")}, IDS_VALUE_LEFT_OUT_COLUMN_TAKEN)}},
        {"<p:default><p:item>not a word</p:item></p:default><p:default><p:item>0x0001</p:item></p:default>",
         Failed(CONSOLE_EXPORT_CHECK_FAILED),
         {}},
        {"<p:code><p:item>not a word</p:item></p:code>",
         Done(CONSOLE_EXPORT_WRITTEN),
         {FormatResourceMessage({place.arg("code")}, IDS_VALUE_LEFT_OUT)}},
    };
    const QString source = m_dir.path() + "/hidden.kvdproj";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.left(at) + c.items + text.mid(at));
        file.close();
        QDir(m_out).removeRecursively();
        QDir().mkpath(m_out);
        const Outcome outcome = Run({"-C", "EXPORT", "-T", source, "-O", m_out});
        QStringList lines = outcome.line.split(u'\n');
        EXPECT_EQ((Outcome{lines.takeLast(), outcome.exitCode}), c.outcome);
        if (c.outcome.exitCode != 0) {
            // Only what the open named: no file was written to leave anything out.
            EXPECT_EQ(lines, QStringList{FormatResourceMessage({R"(section "BlockSection", part "Gadget", tag "gadget")"},
                                                               IDS_UNKNOWN_NODE_DROPPED)})
                << outcome.line.toStdString();
            EXPECT_TRUE(QDir(m_out).isEmpty());
            continue;
        }
        // Only the Speed member's lines concern the case; the fixture's
        // other members and parts name their own.
        lines = lines.filter(QStringLiteral(R"(member "Speed")"));
        QStringList expected = QStringList{nameTaken, target} + c.leftOut;
        lines.sort();
        expected.sort();
        EXPECT_EQ(lines, expected);
    }
}

// The export judges the profile file it writes, not what the project holds
// beside it: a project whose file would fail its own check is refused, and
// one whose file passes is written, and its file exports again. Each case
// holds something the file leaves out or reads otherwise: an information
// member without data, a value without text before one with text, a part
// of a type its section's file does not hold.
TEST_F(BatchModeTest, ExportJudgesTheContentOfTheFileItWrites)
{
    ConfigureShippedType();
    QFile fixture(kData + "/export-ok.kvdproj");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray base = fixture.readAll();

    // Puts `xml` before the first `anchor`.
    const auto insert = [](QByteArray text, const char* anchor, const QByteArray& xml) {
        const qsizetype at = text.indexOf(anchor);
        return at < 0 ? QByteArray() : text.insert(at, xml);
    };
    // Gives the member of the label the DATA values `values`.
    const auto setData = [](QByteArray text, const char* label, const QByteArray& values) {
        const qsizetype member = text.indexOf("label=\"" + QByteArray(label) + "\"");
        const qsizetype start = text.indexOf("<p:data>", member);
        const qsizetype end = text.indexOf("</p:data>", start);
        if (member < 0 || start < 0 || end < 0)
            return QByteArray();
        return text.left(start) + "<p:data>" + values + text.mid(end);
    };
    const QByteArray reserved = "label=\"QORD_P_Extra\"><p:name><p:item>n</p:item></p:name>";
    // A parameter of the communication interface with the ASSIGN given.
    const auto parameter = [&](const QByteArray& assign) {
        return insert(base, "</p:commIf>",
                      "<p:commIfParameter label=\"Params\"><p:commIfParameterMember label=\"P1\">"
                      "<p:name><p:item>n</p:item></p:name><p:datatype><p:item>WORD</p:item></p:datatype>"
                      "<p:access><p:item>RW</p:item></p:access>"
                          + assign + "</p:commIfParameterMember></p:commIfParameter>");
    };
    const struct {
        const char* name;
        QByteArray project;
        Outcome outcome;
    } cases[] = {
        // The rules would find the empty switch; the file holds only the other.
        {"a switch beside its empty namesake",
         insert(base, "</p:deviceInfo>",
                "<p:deviceInfoMember label=\"DedicatedToolflg\"><p:datatype><p:item>BOOL</p:item></p:datatype>"
                "<p:data><p:item>1</p:item></p:data></p:deviceInfoMember>"),
         Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        {"a parameter with its device address", parameter("<p:assign><p:item>RWw0</p:item></p:assign>"),
         Done(CONSOLE_EXPORT_WRITTEN)},
        // The rule would find the item; the file holds none.
        {"a parameter with an empty ASSIGN", parameter("<p:assign/>"), Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        {"a parameter with an ASSIGN without text", parameter("<p:assign><p:item/></p:assign>"),
         Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        {"a file name after an empty value", setData(base, "ObjectDictionaryFileName", "<p:item/><p:item>od.xml</p:item>"),
         Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        {"a vendor name after an empty value", setData(base, "VendorName", "<p:item/><p:item>Maker</p:item>"),
         Done(CONSOLE_EXPORT_WRITTEN)},
        {"a duplicate label on a member without data",
         insert(base, "</p:deviceInfo>",
                "<p:deviceInfoMember label=\"VendorCode\"><p:datatype><p:item>WORD</p:item></p:datatype>"
                "<p:data><p:item/></p:data></p:deviceInfoMember>"),
         Done(CONSOLE_EXPORT_WRITTEN)},
        {"a reserved label in a METHOD part in the BLOCK section",
         insert(base, "</p:block>", "<p:method label=\"Extra\"><p:methodMember " + reserved + "</p:methodMember></p:method>"),
         Done(CONSOLE_EXPORT_WRITTEN)},
        {"a reserved label in a SELECT part",
         insert(base, "</p:block>", "<p:select label=\"Extra\"><p:selectMember " + reserved + "</p:selectMember></p:select>"),
         Done(CONSOLE_EXPORT_WRITTEN)},
        {"a reserved label in a STRUCT part in the DEVICE section",
         insert(base, "</p:device>", "<p:struct label=\"Extra\"><p:structMember " + reserved + "</p:structMember></p:struct>"),
         Done(CONSOLE_EXPORT_WRITTEN)},
        {"a reserved label in an information part in the BLOCK section",
         insert(base, "</p:block>",
                "<p:commIfInfo label=\"Extra\"><p:commIfInfoMember " + reserved
                    + "<p:data><p:item>1</p:item></p:data></p:commIfInfoMember></p:commIfInfo>"),
         Done(CONSOLE_EXPORT_WRITTEN)},
        {"a reserved label in a METHOD part in the FILE section",
         insert(base, "</p:file>", "<p:method label=\"Extra\"><p:methodMember " + reserved + "</p:methodMember></p:method>"),
         Done(CONSOLE_EXPORT_WRITTEN)},
    };
    const QString source = m_dir.path() + "/content.kvdproj";
    const QString again = m_dir.path() + "/again";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.project.isEmpty());
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.project);
        file.close();
        QDir(m_out).removeRecursively();
        QDir().mkpath(m_out);
        const Outcome outcome = Run({"-C", "EXPORT", "-T", source, "-O", m_out});
        EXPECT_EQ((Outcome{outcome.line.split(u'\n').constLast(), outcome.exitCode}), c.outcome);
        const QStringList written = QDir(m_out).entryList(QDir::Files);
        if (c.outcome.exitCode != 0) {
            EXPECT_TRUE(written.isEmpty());
            continue;
        }
        // The file passes its own check: it exports again.
        ASSERT_EQ(written.size(), 1);
        QDir(again).removeRecursively();
        QDir().mkpath(again);
        const Outcome second = Run({"-C", "EXPORT", "-T", m_out + '/' + written.first(), "-O", again});
        EXPECT_EQ((Outcome{second.line.split(u'\n').constLast(), second.exitCode}), Done(CONSOLE_EXPORT_WRITTEN));
    }
}

// A list the user left a gap in (an import's empty entry, then a new one)
// reaches the profile file with the entries that have text; a list of
// nothing but empty entries leaves the member out. The file reads back
// through the schema check.
TEST_F(BatchModeTest, ExportKeepsTheEntriesOfAListThatHaveText)
{
    ConfigureShippedType();
    QFile fixture(kData + "/export-ok.kvdproj");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray text = fixture.readAll();
    // The SpecList member's DATA, one empty value in the fixture.
    const qsizetype member = text.indexOf("label=\"SpecList\"");
    const qsizetype start = text.indexOf("<p:data>", member);
    const qsizetype end = text.indexOf("</p:data>", start);
    ASSERT_TRUE(member > 0 && start > member && end > start);

    const struct {
        const char* values;
        QStringList exported;
    } cases[] = {
        {"<p:item/><p:item>Spec A</p:item>", {"Spec A"}},
        {"<p:item>Spec A</p:item><p:item/>", {"Spec A"}},
        {"<p:item/><p:item/>", {}},
    };
    const QString source = m_dir.path() + "/speclist.kvdproj";
    const QString written = m_out + "/0x1234_Maker_DM1_1_en.kvdp";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.left(start) + "<p:data>" + c.values + text.mid(end));
        file.close();
        QFile::remove(written);
        EXPECT_EQ(Run({"-C", "EXPORT", "-T", source, "-O", m_out}), Done(CONSOLE_EXPORT_WRITTEN));

        CMSF_Profile_ProfileData profile(written, m_program + "/Schema/%s/KVDPSchema.xsd", 16);
        CMSF_Profile_SectionInfo* pSection = profile.FindSection("DeviceSection");
        CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart("DeviceInfo") : nullptr;
        ASSERT_NE(pPart, nullptr);
        ASSERT_NE(pPart->FindElem("DeviceModel"), nullptr);
        const CMSF_Profile_ElemInfo* pElem = pPart->FindElem("SpecList");
        EXPECT_EQ(pElem != nullptr, !c.exported.isEmpty());
        QStringList exported;
        if (const CMSF_Profile_ItemInfo* pData = pElem ? pElem->FindItem(ITEMTYPE_DATA, 0) : nullptr) {
            for (const _ST_MSF_PROFILE_DATAINFO& value : pData->m_arrData)
                exported.append(value.strText);
        }
        EXPECT_EQ(exported, c.exported);
    }
}

// Device-model files the settings name that are no plug-in the program can
// use: a link to a FIFO (the bait's writer comes, so a wrong open cannot
// hang the test) and a plug-in that throws an exception type of its own.
// The set-up fails with its line; the program never ends by a signal.
TEST_F(BatchModeTest, APluginFileThatIsAFifoOrThrowsFailsTheSetUp)
{
    CFifoBait fifo(m_dir.path() + "/fifo", "not a library");
    ASSERT_TRUE(fifo.IsMade());
    ASSERT_TRUE(QFile::link(fifo.Path(), m_program + "/PublicPlugin/fifo.so"));
    ASSERT_TRUE(CopyFile(FAKE_PLUGIN_DIR "/fake_throwing.so", m_program + "/PublicPlugin/thrower.so"));
    const struct {
        const char* file;
        const char* throwIn;
    } cases[] = {{"fifo.so", ""}, {"thrower.so", "GetInstance"}, {"thrower.so", "GetPluginInfo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.throwIn);
        ConfigureShippedType("ja", QString::fromLatin1(c.file));
        EXPECT_EQ(Run({"-C", "EXPORT", "-T", kData + "/export-ok.kvdproj", "-O", m_out}, QString(),
                      QString::fromLatin1(c.throwIn)),
                  Failed(CONSOLE_EXPORT_SETUP_FAILED));
    }
    EXPECT_TRUE(QDir(m_out).isEmpty());
}

// A check that stops part-way (a device model fails on the interface
// type question) says nothing about the profile: the export writes nothing
// and its line says that the check could not run, not that a write failed.
TEST_F(BatchModeTest, AnExportWhoseCheckCouldNotRunFailsWithThatReason)
{
    ASSERT_TRUE(CopyFile(FAKE_PLUGIN_DIR "/fake_throwing.so", m_program + "/PublicPlugin/thrower.so"));
    ConfigureShippedType("ja", "thrower.so");
    EXPECT_EQ(Run({"-C", "EXPORT", "-T", kData + "/export-ok.kvdproj", "-O", m_out}, QString(), "IsTargetCommIF"),
              Failed(CONSOLE_EXPORT_CHECK_NOT_RUN));
    EXPECT_TRUE(QDir(m_out).isEmpty());
}

// A project without a FILE or a DEVICE section is refused with the section
// it lacks named, not as a check that could not run.
TEST_F(BatchModeTest, AnExportOfAProjectWithoutAFileOrDeviceSectionNamesIt)
{
    ConfigureShippedType();
    QFile source(kData + "/export-ok.kvdproj");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll());
    const struct {
        const char* tag;
        int result;
    } cases[] = {{"file", CONSOLE_EXPORT_NO_FILE_SECTION}, {"device", CONSOLE_EXPORT_NO_DEVICE_SECTION}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const QString tag = QString::fromLatin1(c.tag);
        QString without = text;
        const qsizetype start = without.indexOf("<p:" + tag + ' ');
        const QString end = "</p:" + tag + '>';
        const qsizetype stop = without.indexOf(end);
        ASSERT_TRUE(start >= 0 && stop > start);
        without.remove(start, stop + end.size() - start);
        const QString path = m_dir.path() + "/without-" + tag + ".kvdproj";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(without.toUtf8());
        file.close();
        EXPECT_EQ(Run({"-C", "EXPORT", "-T", path, "-O", m_out}), Failed(c.result));
        EXPECT_TRUE(QDir(m_out).isEmpty());
    }
}

TEST_F(BatchModeTest, ExportRefusals)
{
    // No profile type configured yet.
    EXPECT_EQ(Run({"-C", "EXPORT", "-T", kData + "/export-ok.kvdproj", "-O", m_out}), Failed(CONSOLE_EXPORT_SETUP_FAILED));
    ConfigureShippedType();

    const QString wrongExtension = m_dir.path() + "/profile.txt";
    ASSERT_TRUE(QFile::copy(kData + "/export-ok.kvdproj", wrongExtension));
    EXPECT_EQ(Run({"-C", "EXPORT", "-T", wrongExtension, "-O", m_out}), Failed(CONSOLE_EXPORT_SETUP_FAILED));

    // A profile with errors is not exported.
    EXPECT_EQ(Run({"-C", "EXPORT", "-T", kData + "/export-error.kvdproj", "-O", m_out}),
              Failed(CONSOLE_EXPORT_CHECK_FAILED));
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
        EXPECT_EQ(Run(arguments), Failed(CONSOLE_BAD_ARGUMENTS)) << arguments.join(' ').toStdString();
}

// A result line that cannot be written, however that comes, ends the run
// with status 1: a script that sees no line must not take the run for done.
// Started with its standard output closed, the batch mode has nobody to
// tell its outcome and does nothing, though the files it opens meanwhile
// could take the output's place; a line that fails later (a full disk, a
// reader gone) leaves the written file as it is.
TEST_F(BatchModeTest, AResultLineThatCannotBeWrittenEndsWithStatusOne)
{
    ConfigureShippedType();
    const QStringList arguments{"-C", "EXPORT", "-T", kData + "/export-ok.kvdproj", "-O", m_out};
    const QString written = m_out + "/0x1234_Maker_DM1_1_en.kvdp";
    const struct {
        const char* what;
        void (*standardOutput)();  // run in the child before the program starts
        bool bWritten;
    } cases[] = {
        {"closed", [] { ::close(STDOUT_FILENO); }, false},
        {"a full disk",
         [] {
             const int fd = ::open("/dev/full", O_WRONLY);
             ::dup2(fd, STDOUT_FILENO);
             ::close(fd);
         },
         true},
        {"a pipe whose reader is gone",
         [] {
             int fds[2];
             if (::pipe(fds) != 0)
                 ::_exit(111);
             ::close(fds[0]);
             ::dup2(fds[1], STDOUT_FILENO);
             ::close(fds[1]);
             // As a shell starts it: a write to the pipe would end it by a signal.
             ::signal(SIGPIPE, SIG_DFL);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(written);
        QProcess process;
        process.setChildProcessModifier(c.standardOutput);
        process.start(m_program + "/Tallisker", arguments);
        ASSERT_TRUE(child_program::FinishChild(process, {1}));
        EXPECT_EQ(process.readAllStandardError(), QByteArray());
        if (c.bWritten) {
            // The profile file written stays, whole: it reads back through the schema check.
            ASSERT_EQ(QDir(m_out).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(written).fileName()});
            CMSF_Profile_ProfileData profile(written, m_program + "/Schema/%s/KVDPSchema.xsd", 16);
            EXPECT_EQ(profile.m_dwFormatFamily, 2u);
        } else {
            EXPECT_TRUE(QDir(m_out).isEmpty());
        }
    }
    // The same command with an output to tell.
    QFile::remove(written);
    EXPECT_EQ(Run(arguments), Done(CONSOLE_EXPORT_WRITTEN));
}

TEST_F(BatchModeTest, ArchivePacksTheProfilesOfAFolder)
{
    ConfigureShippedType();
    // A profile file named as its device information proposes.
    ASSERT_EQ(Run({"-C", "EXPORT", "-T", kData + "/export-ok.kvdproj", "-O", m_out}), Done(CONSOLE_EXPORT_WRITTEN));
    // The icon and graphics files the profile names.
    const QString attachments = m_dir.path() + "/attachments";
    QDir().mkpath(attachments + "/images");
    for (const char* name : {"/dm1.ico", "/images/dm1.png"}) {
        QFile file(attachments + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("picture");
    }
    const QString archive = m_dir.path() + "/packed.zip";

    EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", m_out, "-S", attachments, "-O", archive}), Done(CONSOLE_ARCHIVE_WRITTEN));
    EXPECT_TRUE(QFileInfo(archive).size() > 0);

    // A file the profile names is missing.
    QFile::remove(attachments + "/images/dm1.png");
    EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", m_out, "-S", attachments, "-O", archive}), Failed(CONSOLE_ARCHIVE_CHECK_FAILED));

    // No profile file in the folder.
    const QString empty = m_dir.path() + "/empty";
    QDir().mkpath(empty);
    EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", empty, "-S", attachments, "-O", archive}), Failed(CONSOLE_ARCHIVE_SETUP_FAILED));

    // A profile whose file name is not the proposed one fails the archive check.
    QFile::rename(m_out + "/0x1234_Maker_DM1_1_en.kvdp", m_out + "/renamed.kvdp");
    EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", m_out, "-S", attachments, "-O", archive}), Failed(CONSOLE_ARCHIVE_CHECK_FAILED));
}

TEST_F(BatchModeTest, SettingsNamingPluginsAsDllReadAsTheSharedObjects)
{
    ConfigureShippedType();
    const QString settings = m_program + "/Config/SystemSetting.xml";
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    ASSERT_TRUE(text.contains("KVD+_4.0.so") && text.contains("VXNEOrrery.so"));
    text.replace(".so<", ".dll<");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();

    EXPECT_EQ(Run({"-C", "EXPORT", "-T", kData + "/export-ok.kvdproj", "-O", m_out}), Done(CONSOLE_EXPORT_WRITTEN));
}

// The profile folder and the attachment folder as the user names them:
// through symbolic links, and an archive named without a folder part.
class BatchArchiveTest : public BatchModeTest
{
protected:
    void SetUp() override
    {
        BatchModeTest::SetUp();
        ConfigureShippedType();
        ASSERT_EQ(Run({"-C", "EXPORT", "-T", kData + "/export-ok.kvdproj", "-O", m_out}), Done(CONSOLE_EXPORT_WRITTEN));
        m_profile = m_out + "/0x1234_Maker_DM1_1_en.kvdp";
        m_attachments = m_dir.path() + "/attachments";
        QDir().mkpath(m_attachments);
        for (const char* name : {"/dm1.ico", "/dm1.png"}) {
            QFile file(m_attachments + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("picture");
        }
    }

    // Puts a VendorCodeType member with this value into the exported profile.
    void SetVendorCodeType(const QString& value)
    {
        QFile file(m_profile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        const QString anchor = R"(<p:deviceInfoMember label="DeviceModel">)";
        ASSERT_TRUE(text.contains(anchor));
        text.replace(anchor, QStringLiteral(
            R"(<p:deviceInfoMember label="VendorCodeType"><p:label2><p:item>VendorCodeType</p:item></p:label2>)"
            R"(<p:category><p:item>COMMON</p:item></p:category><p:name><p:item>VendorCodeType</p:item></p:name>)"
            R"(<p:datatype><p:item>BYTE</p:item></p:datatype><p:data><p:item>%1</p:item></p:data></p:deviceInfoMember>)")
                                 .arg(value) + anchor);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

    QString m_profile;
    QString m_attachments;
};

TEST_F(BatchArchiveTest, FoldersGivenThroughLinksAreReadLikeTheirTargets)
{
    const QString profiles = m_dir.path() + "/profiles-link";
    const QString attachments = m_dir.path() + "/attachments-link";
    ASSERT_TRUE(QFile::link(m_out, profiles));
    ASSERT_TRUE(QFile::link(m_attachments, attachments));
    const QString archive = m_dir.path() + "/linked.zip";

    EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", profiles, "-S", attachments, "-O", archive}), Done(CONSOLE_ARCHIVE_WRITTEN));
    EXPECT_GT(QFileInfo(archive).size(), 0);
    // A trailing "/" on the link names the same folder.
    EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", profiles + "/", "-S", attachments + "/", "-O", archive}),
              Done(CONSOLE_ARCHIVE_WRITTEN));
}

TEST_F(BatchArchiveTest, AnArchiveNamedWithoutAFolderIsWrittenInTheCurrentFolder)
{
    const QString work = m_dir.path() + "/work";
    QDir().mkpath(work);
    EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", m_out, "-S", m_attachments, "-O", "arch.zip"}, work),
              Done(CONSOLE_ARCHIVE_WRITTEN));
    EXPECT_GT(QFileInfo(work + "/arch.zip").size(), 0);
}

// An output path that would break the line of a list showing it is refused
// as the window refuses it: the error output says why, the result line is
// that of a wrong command line, and nothing is written.
TEST_F(BatchArchiveTest, OutputPathsThatBreakALineAreRefused)
{
    const QString reason = LoadResourceString(IDS_NAME_CONTROL_CHAR);
    for (const char16_t* pszBreak : {u"\u2028", u"\u2029", u"\u0085", u"\t"}) {
        const QString brk = QString::fromUtf16(pszBreak);
        SCOPED_TRACE(QString::number(brk[0].unicode(), 16).toStdString());
        const QString archive = m_dir.path() + "/packed" + brk + "x.zip";
        EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", m_out, "-S", m_attachments, "-O", archive}),
                  Failed(CONSOLE_BAD_ARGUMENTS));
        EXPECT_TRUE(m_strLastErrors.contains(reason)) << m_strLastErrors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(archive));

        // The exported file would be written into a folder of such a name.
        const QString folder = m_dir.path() + "/out" + brk + "b";
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_EQ(Run({"-C", "EXPORT", "-T", kData + "/export-ok.kvdproj", "-O", folder}),
                  Failed(CONSOLE_BAD_ARGUMENTS));
        EXPECT_TRUE(m_strLastErrors.contains(reason)) << m_strLastErrors.toStdString();
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.zip"}, QDir::Files), QStringList{});
}

TEST_F(BatchArchiveTest, AVendorCodeTypeThatNamesAPathFailsTheArchive)
{
    const struct {
        const char* type;
        bool bWritten;
    } cases[] = {
        {"0x01", true},
        {"../x", false},
        {"..\\x", false},
        {"a/b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_EQ(Run({"-C", "EXPORT", "-T", kData + "/export-ok.kvdproj", "-O", m_out}), Done(CONSOLE_EXPORT_WRITTEN));
        SetVendorCodeType(QString::fromUtf8(c.type));
        const QString archive = m_dir.path() + "/vendor.zip";
        QFile::remove(archive);
        EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", m_out, "-S", m_attachments, "-O", archive}),
                  c.bWritten ? Done(CONSOLE_ARCHIVE_WRITTEN) : Failed(CONSOLE_ARCHIVE_WRITE_FAILED));
        EXPECT_EQ(QFileInfo::exists(archive), c.bWritten);
        // Nothing is left beside the staging folder, which is gone too.
        EXPECT_TRUE(QDir(m_tmp).isEmpty()) << QDir(m_tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                                                  .join(' ').toStdString();
    }
}

TEST(ArchiveBuild, UsableVendorFolderNames)
{
    const struct {
        const char* name;
        int usable;
    } cases[] = {
        {"0x1234", 1}, {"0x01_0x1234", 1}, {"..x_0x1234", 1}, {"", 0},
        {".", 0},      {"..", 0},          {"../x_0x1234", 0}, {"a\\b", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CArchiveBuild::IsUsableFolderName(QString::fromUtf8(c.name)), c.usable) << c.name;
}

// The codes come from the profile: what a name must never hold is dropped
// as from a proposed file name.
TEST(ArchiveBuild, VendorFolderNamesDropControlAndBidirectionalCharacters)
{
    const struct {
        QString code;
        QString type;
        QString expected;
    } cases[] = {
        {QStringLiteral("0x1234"), QStringLiteral("0x00"), QStringLiteral("0x1234")},
        {QStringLiteral("0x1234"), QStringLiteral("2"), QStringLiteral("2_0x1234")},
        {QStringLiteral("0x12\t34\n"), QStringLiteral("\u00852"), QStringLiteral("2_0x1234")},
        {QStringLiteral("0x\u202e4321"), QStringLiteral("\u2066x\u2069"), QStringLiteral("x_0x4321")},
        {QStringLiteral("\u2028"), QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CArchiveBuild::VendorFolderName(c.code, c.type), c.expected) << c.code.toStdString();
}

TEST(ArchiveBuild, AlreadyListedComparesWholePathsIgnoringCase)
{
    const QStringList listed{"/p/icon.png.bak", "/p/Graphics.PNG"};
    const struct {
        const char* path;
        int listed;
    } cases[] = {
        {"/p/icon.png", 0},  // only a longer name is listed
        {"/p/icon.png.bak", 1},
        {"/P/ICON.PNG.BAK", 1},
        {"/p/graphics.png", 1},
        {"/p/Graphics", 0},
        {"/p/Graphics.PNG.x", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CArchiveBuild::IsAlreadyListed(listed, QString::fromUtf8(c.path)), c.listed) << c.path;
}

TEST(ProgramStart, AMissingResourceModuleEndsWithExitCodeOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(CopyFile(kProgramDir + "/Tallisker", dir.path() + "/Tallisker"));
    QProcess process;
    process.start(dir.path() + "/Tallisker", {"-C", "EXPORT", "-T", "x", "-O", "y"});
    ASSERT_TRUE(child_program::FinishChild(process, {1}));
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
}

// A run that the program ends by a signal (as a sanitizer's report ends
// it) or with a code it never answers fails the test with what it wrote to
// its error output, where the report is; its own outcomes pass quietly. The
// output stays there for the test to read.
TEST(ProgramStart, AnEndThatIsNoOutcomeShowsTheErrorOutput)
{
    const struct {
        const char* what;
        const char* script;
        bool bMerged;
        const char* end;  // how the failure says it ended; none for an outcome
    } cases[] = {
        {"a signal", "echo 'ERROR: planted report' >&2; kill -ABRT $$", false, "ended by signal 6 (Aborted)"},
        {"a signal, the outputs merged", "echo 'ERROR: planted report' >&2; kill -ABRT $$", true,
         "ended by signal 6 (Aborted)"},
        {"a code of no outcome", "echo 'ERROR: planted report' >&2; exit 7", false,
         "ended with the unexpected exit code 7"},
        {"an outcome", "echo 'ERROR: planted report' >&2; exit 1", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess process;
        if (c.bMerged)
            process.setProcessChannelMode(QProcess::MergedChannels);
        process.start("/bin/sh", {"-c", c.script});
        if (!c.end) {
            EXPECT_TRUE(child_program::FinishChild(process, {0, 1}));
        } else {
            bool bOutcome = true;
            EXPECT_NONFATAL_FAILURE(bOutcome = child_program::FinishChild(process, {0, 1}),
                                    std::string(c.end) + "; its error output:\nERROR: planted report\n");
            EXPECT_FALSE(bOutcome);
        }
        EXPECT_EQ(c.bMerged ? process.readAllStandardOutput() : process.readAllStandardError(),
                  "ERROR: planted report\n");
    }
}

// Devices and FIFOs among the attachments, directly or through links: the
// console lists only plain files, so one that no profile names is left out
// and one that a profile names fails the check; nothing is read from them.
TEST_F(BatchArchiveTest, AttachmentsThatAreNoPlainFilesAreNeverRead)
{
    const QString archive = m_dir.path() + "/packed.zip";
    ASSERT_TRUE(QFile::link("/dev/zero", m_attachments + "/zero.png"));
    ASSERT_TRUE(QFile::link("/dev/urandom", m_attachments + "/random.gif"));
    CFifoBait pipe(m_dir.path() + "/pipe.bmp", "secret");
    ASSERT_TRUE(pipe.IsMade());
    ASSERT_TRUE(QFile::link(pipe.Path(), m_attachments + "/pipe.bmp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_attachments + "/fifo.jpg").constData(), 0600), 0);

    EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", m_out, "-S", m_attachments, "-O", archive}), Done(CONSOLE_ARCHIVE_WRITTEN));
    EXPECT_GT(QFileInfo(archive).size(), 0);

    // The picture the profile names is a link to a device, then to a FIFO.
    for (const QString& target : {QStringLiteral("/dev/zero"), pipe.Path()}) {
        SCOPED_TRACE(target.toStdString());
        QFile::remove(m_attachments + "/dm1.png");
        ASSERT_TRUE(QFile::link(target, m_attachments + "/dm1.png"));
        QFile::remove(archive);
        EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", m_out, "-S", m_attachments, "-O", archive}),
                  Failed(CONSOLE_ARCHIVE_CHECK_FAILED));
        EXPECT_FALSE(QFileInfo::exists(archive));
    }
    pipe.Release();
    EXPECT_TRUE(QDir(m_tmp).isEmpty());
}

// A format plug-in whose archive writer fails after part of the archive is
// on disk, by throwing an exception type of its own or by giving up: the
// run ends with the failed write's line, a throw said on the error output
// and never a crash, and neither the unfinished archive nor the staging
// folder stays, again and again.
TEST_F(BatchArchiveTest, AFormatPluginFailingInItsArchiveWriterLeavesNoArchive)
{
    constexpr unsigned IDS_PLUGIN_FAILED = 31002;
    const QString format = m_program + "/PublicPlugin/KVD+_4.0.so";
    ASSERT_TRUE(QFile::remove(format));
    ASSERT_TRUE(CopyFile(FAKE_PLUGIN_DIR "/fake_format43_throwing.so", format));
    const QString archive = m_dir.path() + "/packed.zip";
    const QString thrown = FormatResourceMessage({"the fake plug-in failed in CreateArchive"}, IDS_PLUGIN_FAILED);
    for (const char* throwIn : {"CreateArchive", "", "CreateArchive"}) {
        SCOPED_TRACE(throwIn);
        EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", m_out, "-S", m_attachments, "-O", archive}, QString(),
                      QString::fromLatin1(throwIn)),
                  Failed(CONSOLE_ARCHIVE_WRITE_FAILED));
        EXPECT_EQ(m_strLastErrors.contains(thrown), *throwIn != '\0') << m_strLastErrors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(archive));
        EXPECT_TRUE(QDir(m_tmp).isEmpty());
    }
}

// An attachment the archive cannot hold (a sparse 8 GB picture, taking no
// room) fails the check by its listed size: the file is named on the error
// output and nothing is staged, so the temporary folder is never filled.
TEST_F(BatchArchiveTest, AnAttachmentTheArchiveCannotHoldFailsTheCheckBeforeAnythingIsStaged)
{
    const QString archive = m_dir.path() + "/packed.zip";
    const QString picture = m_attachments + "/dm1.png";
    ASSERT_TRUE(QFile::resize(picture, qint64(8) << 30));
    EXPECT_EQ(Run({"-C", "ARCHIVE", "-T", m_out, "-S", m_attachments, "-O", archive}),
              Failed(CONSOLE_ARCHIVE_CHECK_FAILED));
    EXPECT_TRUE(m_strLastErrors.contains(picture)) << m_strLastErrors.toStdString();
    EXPECT_TRUE(m_strLastErrors.contains(FormatResourceMessage({picture}, IDS_FILE_TOO_LARGE_TO_ARCHIVE)))
        << m_strLastErrors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(archive));
    EXPECT_TRUE(QDir(m_tmp).isEmpty());
}

// Under a device model that takes tool files, a text file the profile also
// names as its picture goes into the archive twice, below Tools and in the
// vendor folder. At 2.5 GB (sparse) the two copies pass the archive's 4 GB:
// the check names the file and nothing is staged.
TEST_F(BatchArchiveTest, AFileTheArchiveHoldsTwiceIsCountedTwice)
{
    ASSERT_TRUE(CopyFile(QStringLiteral(SHELL_FIXTURE_DIR "/Quarry.so"), m_program + "/PublicPlugin/Quarry.so"));
    ConfigureShippedType("ja", "Quarry.so", "Quarry", 0x10000);
    QFile file(m_profile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    ASSERT_TRUE(text.contains("<p:item>dm1.png</p:item>"));
    text.replace("<p:item>dm1.png</p:item>", "<p:item>manual.txt</p:item>");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    const QString manual = m_attachments + "/manual.txt";
    ASSERT_TRUE(QFile::remove(m_attachments + "/dm1.png"));
    const QString archive = m_dir.path() + "/packed.zip";
    for (const qint64 size : {qint64(4), qint64(2560) << 20}) {
        SCOPED_TRACE(size);
        {
            QFile sparse(manual);
            ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
            ASSERT_TRUE(sparse.resize(size));
        }
        const Outcome outcome = Run({"-C", "ARCHIVE", "-T", m_out, "-S", m_attachments, "-O", archive});
        EXPECT_TRUE(QDir(m_tmp).isEmpty());
        if (size < (1 << 20)) {
            EXPECT_EQ(outcome, Done(CONSOLE_ARCHIVE_WRITTEN)) << m_strLastErrors.toStdString();
            continue;
        }
        EXPECT_EQ(outcome, Failed(CONSOLE_ARCHIVE_CHECK_FAILED));
        EXPECT_TRUE(m_strLastErrors.contains(FormatResourceMessage({manual}, IDS_FILE_TOO_LARGE_TO_ARCHIVE)))
            << m_strLastErrors.toStdString();
    }
}

namespace {

// Stops the build inside the archive writer, every file staged: tells the
// test through a pipe and waits to be killed.
class CStoppingPlugin final : public CStubProfilePlugin
{
public:
    explicit CStoppingPlugin(int readyFd) : m_readyFd(readyFd) {}
    int CreateArchive(QString, QStringList*, QString) override
    {
        [[maybe_unused]] const ssize_t written = ::write(m_readyFd, "s", 1);
        for (;;)
            ::pause();
    }

private:
    int m_readyFd;
};

}  // namespace

// A build killed while its files are staged cannot remove its staging
// folder; the next run does, but never the folder of a build that still
// runs, however old, nor one that is not the program's.
TEST_F(BatchArchiveTest, AKilledBuildsStagingFolderIsRemovedByTheNextRun)
{
    const QString archive = m_dir.path() + "/packed.zip";
    const QStringList archiveCommand{"-C", "ARCHIVE", "-T", m_out, "-S", m_attachments, "-O", archive};
    // Not the program's: another name, and (where it can be made) another user's.
    const QString foreignName = m_tmp + "/Tallisker-notes";
    ASSERT_TRUE(QDir().mkpath(foreignName));
    const QString foreignUser = m_tmp + "/Tallisker-archive-a1b2c3";
    const bool bRoot = ::geteuid() == 0;
    if (bRoot) {
        ASSERT_TRUE(QDir().mkpath(foreignUser));
        ASSERT_EQ(::chown(QFile::encodeName(foreignUser).constData(), 65534, 65534), 0);
    }
    const QStringList before = QDir(m_tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        qputenv("TMPDIR", QFile::encodeName(m_tmp));
        CStoppingPlugin plugin(ready[1]);
        CCommonUtility utility(m_dir.path());
        _ST_DLL_PROFILE record;
        record.pPlugin = &plugin;
        utility.m_arrProfilePlugin.append(record);
        ST_ARCHIVE_SELECTION selection;
        selection.arrProfiles = {m_profile};
        selection.arrReferenced = {m_attachments + "/dm1.ico"};
        selection.strVendorCode = QStringLiteral("0x1234");
        CArchiveBuild build(utility);
        build.WriteArchive(selection, m_dir.path() + "/never.zip", 1);
        ::_exit(1);
    }
    ::close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    char staged = 0;
    const bool bStaged = ::poll(&wait, 1, 20000) == 1 && ::read(ready[0], &staged, 1) == 1;
    ::close(ready[0]);
    const QStringList during = QDir(m_tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QStringList staging = during;
    for (const QString& entry : before)
        staging.removeOne(entry);

    // Another run while that build still runs.
    const Outcome whileRunning = Run(archiveCommand);
    const QStringList afterRun = QDir(m_tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(bStaged);
    ASSERT_EQ(staging.size(), 1) << during.join(' ').toStdString();
    EXPECT_EQ(whileRunning, Done(CONSOLE_ARCHIVE_WRITTEN));
    EXPECT_EQ(afterRun, during);
    // Killed: the staged files stay behind.
    EXPECT_TRUE(QFileInfo::exists(m_tmp + '/' + staging[0] + "/0x1234/dm1.ico"));

    EXPECT_EQ(Run(archiveCommand), Done(CONSOLE_ARCHIVE_WRITTEN));
    EXPECT_EQ(QDir(m_tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

// A project whose stored file holds an item element without a value and an
// ENUM comment 2 alone exports: the comment reaches the profile file as
// comment 2, and the file passes the schema. (A condition list's reference
// takes the same writer: the format plug-in's tests show it.)
TEST_F(BatchModeTest, ExportWritesStatesOnlyAStoredFileMakesInTheirColumnsAndKinds)
{
    ConfigureShippedType();
    QFile fixture(kData + "/export-ok.kvdproj");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray text = fixture.readAll();
    const qsizetype member = text.indexOf("<p:deviceInfoMember label=\"SpecList\">");
    const qsizetype blockEnd = text.indexOf("</p:block>");
    ASSERT_TRUE(member > 0 && blockEnd > member);
    text.insert(blockEnd,
                "<p:enum label=\"ModeEnum\"><p:enumMember label=\"On\"><p:name><p:item>On</p:item></p:name>"
                "<p:code><p:item>1</p:item></p:code>"
                "<p:comment index=\"2\"><p:item>second only</p:item></p:comment></p:enumMember></p:enum>");
    text.insert(member + qsizetype(sizeof "<p:deviceInfoMember label=\"SpecList\">") - 1, "<p:remark></p:remark>");
    const QString source = m_dir.path() + "/unusual.kvdproj";
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();

    EXPECT_EQ(Run({"-C", "EXPORT", "-T", source, "-O", m_out}), Done(CONSOLE_EXPORT_WRITTEN));
    const QString written = m_out + "/0x1234_Maker_DM1_1_en.kvdp";
    QFile exported(written);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    EXPECT_TRUE(bytes.contains("<p:comment index=\"2\"><p:item>second only</p:item></p:comment>"));
    EXPECT_NO_THROW(CMSF_Profile_ProfileData(written, m_program + "/Schema/%s/KVDPSchema.xsd", 16));
}

// A project the EXPORT passes writes a file whose own check passes: the
// check of the project reads each member as its written file will, with
// no REF, item or condition cell the profile file leaves out, and judges
// no section, part or column the profile file leaves out. The written file
// is checked by the probe on the same program folder.
TEST_F(BatchModeTest, AFileTheExportWritesPassesItsOwnCheck)
{
    ConfigureShippedType();
    QFile fixture(kData + "/export-ok.kvdproj");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray base = fixture.readAll();

    // Where a case puts its parts: at the end of the block and the
    // communication-interface sections.
    const auto insertBefore = [](QByteArray text, const QByteArray& end, const QByteArray& added) {
        const qsizetype at = text.indexOf(end);
        return at < 0 ? QByteArray() : text.insert(at, added);
    };
    const QByteArray params =
        "<p:blockParameter label=\"Params\">"
        "<p:blockParameterMember label=\"P1\"><p:name><p:item>p1</p:item></p:name>"
        "<p:datatype><p:item>UINT16</p:item></p:datatype>"
        "<p:range><p:conditionRefItem>Cond.RESULT1</p:conditionRefItem></p:range>"
        "<p:access><p:item>RW</p:item></p:access></p:blockParameterMember>"
        "<p:blockParameterMember label=\"P2\"><p:name><p:item>p2</p:item></p:name>"
        "<p:datatype><p:item>UINT16</p:item></p:datatype><p:access><p:item>RW</p:item></p:access>"
        "</p:blockParameterMember></p:blockParameter>";
    const QByteArray condition =
        "<p:condition label=\"Cond\" conditionNumber=\"1\" resultNumber=\"1\"><p:conditionVariable>"
        "<p:conditionXVariable index=\"1\"><p:item>Params.P2.VALUE</p:item></p:conditionXVariable>"
        "<p:conditionXVariable index=\"2\"><p:item>Params.P1.VALUE</p:item></p:conditionXVariable>"
        "</p:conditionVariable>"
        "<p:conditionMember><p:conditionX index=\"1\"><p:item>1</p:item></p:conditionX>"
        "<p:resultX index=\"1\"><p:item>[0,5]</p:item></p:resultX></p:conditionMember>"
        "<p:conditionMember><p:conditionX index=\"1\"><p:item>DEFAULT</p:item></p:conditionX>"
        "<p:resultX index=\"1\"><p:item>[0,9]</p:item></p:resultX></p:conditionMember></p:condition>";
    // A method writing the CODE a parameter keeps although no column of
    // its part shows one.
    const QByteArray codeRef =
        "<p:commIfParameter label=\"CP\"><p:commIfParameterMember label=\"P1\"><p:name><p:item>p1</p:item></p:name>"
        "<p:datatype><p:item>WORD</p:item></p:datatype><p:access><p:item>RW</p:item></p:access>"
        "<p:assign><p:item>0x10</p:item></p:assign><p:code><p:item>0x20</p:item></p:code>"
        "</p:commIfParameterMember></p:commIfParameter>"
        "<p:method label=\"Met\"><p:methodMember label=\"WriteP1\"><p:name><p:item>write</p:item></p:name>"
        "<p:target><p:item>CP.P1</p:item></p:target><p:methodType><p:item>PARAMETER</p:item></p:methodType>"
        "<p:writeRegister><p:item>RWw0</p:item></p:writeRegister>"
        "<p:writeData><p:item>$(CommIfSection.CP.P1.CODE)</p:item></p:writeData>"
        "<p:writeDatatype><p:item>WORD</p:item></p:writeDatatype></p:methodMember></p:method>";
    // A section of a type the program does not know holding a parameter,
    // and a part of no known type: a save leaves both out, so nothing kept
    // may lead into them.
    const QByteArray unknownSection =
        "<p:futureSection label=\"FS\"><p:blockParameter label=\"Inner\">"
        "<p:blockParameterMember label=\"P1\"><p:name><p:item>p1</p:item></p:name>"
        "<p:datatype><p:item>UINT16</p:item></p:datatype><p:default><p:item>3</p:item></p:default>"
        "<p:access><p:item>RW</p:item></p:access></p:blockParameterMember></p:blockParameter></p:futureSection>";
    const auto commIfParam = [](const char* label, const QByteArray& datatype, const QByteArray& ref) {
        return QByteArray("<p:commIfParameter label=\"") + label
            + "\"><p:commIfParameterMember label=\"P1\"><p:name><p:item>p1</p:item></p:name><p:datatype>"
            + datatype
            + "</p:datatype><p:access><p:item>RW</p:item></p:access><p:assign><p:item>0x20</p:item></p:assign>"
            + ref + "</p:commIfParameterMember></p:commIfParameter>";
    };
    const QByteArray rangeIntoUnknown =
        "<p:blockParameter label=\"Params\"><p:blockParameterMember label=\"Q1\"><p:name><p:item>q1</p:item></p:name>"
        "<p:datatype><p:item>UINT16</p:item></p:datatype><p:range><p:item>[0,$(FS.Inner.P1.VALUE)]</p:item></p:range>"
        "<p:access><p:item>RW</p:item></p:access></p:blockParameterMember></p:blockParameter>";
    // Parts of types the communication-interface section's file does not
    // hold: a block parameter, a block command and a decision table. The
    // project keeps them where they stand; the profile file leaves them out.
    const QByteArray misplacedParam =
        "<p:blockParameter label=\"BPX\"><p:blockParameterMember label=\"X\"><p:name><p:item>x</p:item></p:name>"
        "<p:datatype><p:item>UINT16</p:item></p:datatype><p:default><p:item>3</p:item></p:default>"
        "<p:access><p:item>RW</p:item></p:access></p:blockParameterMember></p:blockParameter>";
    const QByteArray misplacedCommand =
        "<p:blockCommand label=\"BCX\"><p:blockCommandMember label=\"C\"><p:name><p:item>c</p:item></p:name>"
        "</p:blockCommandMember></p:blockCommand>";
    const auto table = [](const char* label, const QByteArray& variable) {
        return QByteArray("<p:condition label=\"") + label
            + "\" conditionNumber=\"1\" resultNumber=\"1\"><p:conditionVariable>"
              "<p:conditionXVariable index=\"1\"><p:item>"
            + variable
            + "</p:item></p:conditionXVariable></p:conditionVariable>"
              "<p:conditionMember><p:conditionX index=\"1\"><p:item>1</p:item></p:conditionX>"
              "<p:resultX index=\"1\"><p:item>[0,5]</p:item></p:resultX></p:conditionMember>"
              "<p:conditionMember><p:conditionX index=\"1\"><p:item>DEFAULT</p:item></p:conditionX>"
              "<p:resultX index=\"1\"><p:item>[0,9]</p:item></p:resultX></p:conditionMember></p:condition>";
    };
    // A block parameter whose first member has the given RANGE.
    const auto ranged = [](const QByteArray& range) {
        return "<p:blockParameter label=\"Params\">"
               "<p:blockParameterMember label=\"P1\"><p:name><p:item>p1</p:item></p:name>"
               "<p:datatype><p:item>UINT16</p:item></p:datatype><p:range>"
            + range
            + "</p:range><p:access><p:item>RW</p:item></p:access></p:blockParameterMember>"
              "<p:blockParameterMember label=\"P2\"><p:name><p:item>p2</p:item></p:name>"
              "<p:datatype><p:item>UINT16</p:item></p:datatype><p:access><p:item>RW</p:item></p:access>"
              "</p:blockParameterMember></p:blockParameter>";
    };
    // A method writing a parameter's item, the parameter with a REMARK.
    const auto writing = [](const QByteArray& reference) {
        return "<p:commIfParameter label=\"CP\"><p:commIfParameterMember label=\"P1\">"
               "<p:name><p:item>p1</p:item></p:name><p:datatype><p:item>WORD</p:item></p:datatype>"
               "<p:access><p:item>RW</p:item></p:access><p:assign><p:item>0x10</p:item></p:assign>"
               "<p:remark><p:item>0x30</p:item></p:remark></p:commIfParameterMember></p:commIfParameter>"
               "<p:method label=\"Met\"><p:methodMember label=\"WriteP1\"><p:name><p:item>write</p:item></p:name>"
               "<p:target><p:item>CP.P1</p:item></p:target><p:methodType><p:item>PARAMETER</p:item></p:methodType>"
               "<p:writeRegister><p:item>RWw0</p:item></p:writeRegister><p:writeData><p:item>"
            + reference
            + "</p:item></p:writeData><p:writeDatatype><p:item>WORD</p:item></p:writeDatatype>"
              "</p:methodMember></p:method>";
    };
    const QByteArray flagData = "<p:data>\n          <p:item/>\n        </p:data>";
    const qsizetype flag = base.indexOf("<p:deviceInfoMember label=\"DedicatedToolFlg\">");
    const qsizetype flagDataAt = base.indexOf(flagData, flag);
    ASSERT_TRUE(flag > 0 && flagDataAt > flag);
    QByteArray keptRef = base;
    keptRef.replace(flagDataAt, flagData.size(), "<p:ref><p:item>Version</p:item></p:ref>");

    const struct {
        const char* name;
        QByteArray text;
        Outcome outcome;
        QStringList named = {};  // among the lines before the result line
    } cases[] = {
        // Without a DATA of its own the flag says no dedicated tool, as the
        // written file (which leaves the REF out) says: no member of the
        // tool is asked for.
        {"a flag's kept REF", keptRef, Done(CONSOLE_EXPORT_WRITTEN)},
        // The second variable lies beyond the table's one condition: the
        // written table has none, so it cannot lead back to P1.
        {"a variable beyond the count", insertBefore(base, "</p:block>", params + condition),
         Done(CONSOLE_EXPORT_WRITTEN)},
        // The reference leads nowhere, as it will in the written file.
        {"an item reference to a kept CODE", insertBefore(base, "</p:commIf>", codeRef),
         Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        // An unknown section holding a parameter part, and an unknown part:
        // named as left out, not judged.
        {"unknown section and part",
         insertBefore(insertBefore(base, "</p:block>", "<p:futurePart label=\"FP\"/>"), "</p:profile>",
                      "<p:futureSection label=\"FS\"><p:blockParameter label=\"Inner\">"
                      "<p:blockParameterMember label=\"Bare\"/></p:blockParameter></p:futureSection>"),
         Done(CONSOLE_EXPORT_WRITTEN),
         {FormatResourceMessage({R"(section "BlockSection", part "FP", tag "futurePart")"}, IDS_UNKNOWN_NODE_DROPPED),
          FormatResourceMessage({R"(section "FS", tag "futureSection")"}, IDS_UNKNOWN_NODE_DROPPED)}},
        // What leads into a section or part a save leaves out leads
        // nowhere, as it will in the written file: the check stops the
        // export with the error of a reference to a missing place.
        {"a REF into a section a save leaves out",
         insertBefore(insertBefore(base, "</p:commIf>",
                                   commIfParam("CR", "<p:item>UINT16</p:item>",
                                               "<p:ref><p:item>FS.Inner.P1</p:item></p:ref>")),
                      "</p:profile>", unknownSection),
         Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        {"a range bound into a section a save leaves out",
         insertBefore(insertBefore(base, "</p:block>", rangeIntoUnknown), "</p:profile>", unknownSection),
         Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        {"a structure reference to a part a save leaves out",
         insertBefore(base, "</p:commIf>",
                      "<p:futurePart label=\"FP\"/>"
                          + commIfParam("CS", "<p:structRefItem>FP</p:structRefItem>", "")),
         Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        // What leads into a part of a type its section's file does not
        // hold, or to a column that file does not write, leads nowhere, as
        // it will in the written file. First the same references to what
        // the file keeps, which pass.
        {"a REF into a kept block parameter",
         insertBefore(insertBefore(base, "</p:block>", ranged("<p:item>[0,9]</p:item>")), "</p:commIf>",
                      commIfParam("CR", "<p:item>UINT16</p:item>",
                                  "<p:ref><p:item>BlockSection.Params.P2</p:item></p:ref>")),
         Done(CONSOLE_EXPORT_WRITTEN)},
        {"a REF into a block parameter part of the communication section",
         insertBefore(base, "</p:commIf>",
                      misplacedParam
                          + commIfParam("CR", "<p:item>UINT16</p:item>", "<p:ref><p:item>BPX.X</p:item></p:ref>")),
         Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        {"a REF through a structure member into that part",
         insertBefore(base, "</p:commIf>",
                      misplacedParam
                          + "<p:struct label=\"StX\"><p:structMember label=\"S1\"><p:offset><p:item>0.0</p:item>"
                            "</p:offset><p:ref><p:item>BPX.X</p:item></p:ref></p:structMember></p:struct>"
                          + commIfParam("CR", "<p:item>UINT16</p:item>", "<p:ref><p:item>StX.S1</p:item></p:ref>")),
         Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        {"a command's REF into a block command part of the communication section",
         insertBefore(base, "</p:commIf>",
                      misplacedCommand
                          + "<p:commIfCommand label=\"CC\"><p:commIfCommandMember label=\"C1\"><p:ref><p:item>BCX.C"
                            "</p:item></p:ref></p:commIfCommandMember></p:commIfCommand>"),
         Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        {"a RANGE to a kept decision table",
         insertBefore(base, "</p:block>",
                      ranged("<p:conditionRefItem>BlockSection.Cond.RESULT1</p:conditionRefItem>")
                          + table("Cond", "Params.P2.VALUE")),
         Done(CONSOLE_EXPORT_WRITTEN)},
        {"a RANGE to a decision table of the communication section",
         insertBefore(insertBefore(base, "</p:block>",
                                   ranged("<p:conditionRefItem>CommIfSection.CCond.RESULT1</p:conditionRefItem>")),
                      "</p:commIf>", table("CCond", "BlockSection.Params.P2.VALUE")),
         Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        {"a range bound into a block parameter part of the communication section",
         insertBefore(insertBefore(base, "</p:block>", ranged("<p:item>[0,$(CommIfSection.BPX.X.VALUE)]</p:item>")),
                      "</p:commIf>", misplacedParam),
         Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        {"a condition variable in a block parameter part of the communication section",
         insertBefore(insertBefore(base, "</p:block>",
                                   ranged("<p:item>[0,9]</p:item>") + table("Cond", "CommIfSection.BPX.X.VALUE")),
                      "</p:commIf>", misplacedParam),
         Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        {"a method writing a kept ASSIGN", insertBefore(base, "</p:commIf>", writing("$(CommIfSection.CP.P1.ASSIGN)")),
         Done(CONSOLE_EXPORT_WRITTEN)},
        {"a method writing a REMARK", insertBefore(base, "</p:commIf>", writing("$(CommIfSection.CP.P1.REMARK)")),
         Failed(CONSOLE_EXPORT_CHECK_FAILED)},
        // The other way round: what the file leaves out is not judged, so
        // the export is not stopped by it.
        {"a METHOD part of the block section omitting its items",
         insertBefore(base, "</p:block>",
                      "<p:method label=\"BM\"><p:methodMember label=\"M1\"><p:name><p:item>m</p:item></p:name>"
                      "</p:methodMember></p:method>"),
         Done(CONSOLE_EXPORT_WRITTEN),
         {QStringLiteral(R"(section "BlockSection", part "BM": )")}},
        {"a decision table of the communication section with a bad variable",
         insertBefore(base, "</p:commIf>", table("CCond", "Params.VALUE")), Done(CONSOLE_EXPORT_WRITTEN)},
        {"a SELECT member labelled with a digit first",
         insertBefore(base, "</p:commIf>",
                      "<p:select label=\"Sel\"><p:selectMember label=\"1Bad\"><p:name><p:item>n</p:item></p:name>"
                      "</p:selectMember></p:select>"),
         Done(CONSOLE_EXPORT_WRITTEN)},
    };
    const QString source = m_dir.path() + "/case.kvdproj";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.text.isEmpty());
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        QDir(m_out).removeRecursively();
        QDir().mkpath(m_out);
        const Outcome outcome = Run({"-C", "EXPORT", "-T", source, "-O", m_out});
        QStringList lines = outcome.line.split(u'\n');
        EXPECT_EQ((Outcome{lines.takeLast(), outcome.exitCode}), c.outcome) << outcome.line.toStdString();
        for (const QString& line : c.named) {
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& got) { return got.startsWith(line); }))
                << line.toStdString() << "\n" << outcome.line.toStdString();
        }
        if (outcome.exitCode != 0)
            continue;

        // The probe's check of the written file: one line per message, its
        // severity first (0 an error).
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TALLISKER_PROBE_PROGRAM_DIR", m_program);
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(PROFILE_PROBE), {"check", m_out + "/0x1234_Maker_DM1_1_en.kvdp"});
        child_program::FinishChild(probe, {0});
        QStringList errors;
        for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n')) {
            if (line.startsWith(QLatin1String("0\t")))
                errors.append(line);
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
}

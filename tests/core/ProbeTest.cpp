// The probe run as a program on files and targets that fail: it ends with a
// message and exit code 1, never by a signal, and never shows text of a
// file the profile only names; its commands that open a file refuse what
// the window's open refuses, for the same reason.

#include "tests/ChildProgram.h"
#include "tests/platform/FifoBait.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const QString kInput = QStringLiteral(TALLISKER_TEST_DATA_DIR "/writer/project.kvdproj");
const QByteArray kSecret = "secret-text-of-another-file";

struct ST_RUN {
    int nExitCode = -1;
    QByteArray output;  // standard output and error together
};

ST_RUN RunProbe(const QStringList& arguments, const QProcessEnvironment& environment =
                                                    QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(PROFILE_PROBE), arguments);
    child_program::FinishChild(process, {0, 1, 2});
    return {process.exitCode(), process.readAll()};
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of the output that say an error, each ended by a line feed.
std::string ErrorLines(const QByteArray& output)
{
    std::string lines;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("error: "))
            lines += line.toStdString() + '\n';
    }
    return lines;
}

}  // namespace

TEST(ProbeFailures, AFailedSaveEndsWithItsMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.kvdp")));
    const struct {
        const char* what;
        QStringList arguments;
        const char* expected;  // the whole output, or its start when it ends in ": "
    } cases[] = {
        {"profile into a missing folder", {"save-profile", kInput, dir.filePath("missing/out.kvdp")},
         "error: cannot create a file beside "},
        {"profile over a folder", {"save-profile", kInput, dir.filePath("folder.kvdp")}, "0xf305e00a\n"},
        {"project into a missing folder", {"save-project", kInput, dir.filePath("missing/out.kvdproj")},
         "error: cannot create a file beside "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ST_RUN run = RunProbe(c.arguments);
        EXPECT_EQ(run.nExitCode, 1) << run.output.constData();
        const QByteArray expected(c.expected);
        if (expected.endsWith(' ')) {
            // The probe's one line, nothing else (no report of a fault after it).
            EXPECT_TRUE(run.output.startsWith(expected)) << run.output.constData();
            EXPECT_EQ(run.output.count('\n'), 1) << run.output.constData();
        } else {
            EXPECT_EQ(run.output, expected);
        }
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
}

TEST(ProbeFailures, AProfileNamingAnotherFileIsNotDumped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    WriteFile(secret, kSecret);
    CFifoBait fifo(dir.filePath(QStringLiteral("fifo")), kSecret);
    ASSERT_TRUE(fifo.IsMade());

    for (const QString& named : {secret, fifo.Path()}) {
        SCOPED_TRACE(named.toStdString());
        const QString profile = dir.filePath(QStringLiteral("hostile.kvdproj"));
        WriteFile(profile, QStringLiteral("<?xml version='1.0' encoding='utf-8'?>\n"
                                          "<!DOCTYPE p:profile [<!ENTITY x SYSTEM 'file://%1'>]>\n"
                                          "<p:profile xmlns:p='http://tallisker.example/kvdplus/ver4/'>"
                                          "<p:file label='File'><p:fileInfo label='FileInfo'>"
                                          "<p:fileInfoMember label='Language'><p:data><p:item>&x;</p:item></p:data>"
                                          "</p:fileInfoMember></p:fileInfo></p:file></p:profile>\n")
                               .arg(named)
                               .toUtf8());
        const ST_RUN run = RunProbe({QStringLiteral("dump"), profile});
        EXPECT_EQ(run.nExitCode, 1) << run.output.constData();
        EXPECT_EQ(run.output, "0xf305e005\n");
        EXPECT_FALSE(run.output.contains(kSecret));
    }
}

// A plug-in that throws an exception type of its own, from its binding or
// from a later call: one line with its message or the skip, never a signal.
TEST(ProbeFailures, APluginThrowingItsOwnTypeEndsWithAMessage)
{
    const struct {
        const char* call;
        const char* expected;  // in the output
    } cases[] = {
        {"GetInstance", "not a plug-in library: fake_throwing.so"},
        {"GetCommIfElements", "error: the fake plug-in failed in GetCommIfElements"},
        {"DeleteInstance", "category: DeviceModelPlugin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FAKE_PLUGIN_THROW"), QLatin1String(c.call));
        const ST_RUN run = RunProbe({"plugin", QStringLiteral(FAKE_PLUGIN_DIR "/fake_throwing.so")}, environment);
        EXPECT_TRUE(run.output.contains(c.expected)) << run.output.constData();
    }
}

// A library the plug-in manager refuses is named, in the refusal, by the
// path of the file given, not by any copy or link of the probe's own.
TEST(ProbeFailures, APluginRefusalNamesTheFileGiven)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notElf = dir.filePath(QStringLiteral("not_elf.so"));
    WriteFile(notElf, "not a library");
    const struct {
        const char* what;
        QString path;
        const char* refusal;  // follows "plug-in library PATH " in the output
    } cases[] = {
        {"a file that is no library", notElf, "skipped: it is too short for an ELF header"},
        {"a library of another interface version",
         QStringLiteral(FAKE_PLUGIN_DIR "/fake_format43_next_interface.so"), "refused: built for plug-in interface"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ST_RUN run = RunProbe({QStringLiteral("plugin"), c.path});
        EXPECT_EQ(run.nExitCode, 1) << run.output.constData();
        const QByteArray named = "plug-in library " + c.path.toUtf8() + ' ' + c.refusal;
        EXPECT_TRUE(run.output.contains(named)) << run.output.constData();
        EXPECT_EQ(run.output.count("plug-in library "), 1) << run.output.constData();
    }
}

// What the window's open refuses (`read` is that open alone) is refused by
// every command that opens a file, with the one line that names the file
// and the open's reason, and nothing is checked or written.
TEST(ProbeOpening, EveryOpeningCommandRefusesWhatTheWindowsOpenRefuses)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString probeData = QStringLiteral(TALLISKER_TEST_DATA_DIR "/probe/");
    // A profile file the schema takes, naming an interface type no device
    // model serves.
    QByteArray unserved = ReadFile(probeData + QStringLiteral("qord-prefix.kvdp"));
    ASSERT_EQ(unserved.count("<p:item>VortanIETSN</p:item>"), 1);
    unserved.replace("<p:item>VortanIETSN</p:item>", "<p:item>NoSuchInterface</p:item>");
    WriteFile(dir.filePath(QStringLiteral("unserved.kvdp")), unserved);
    WriteFile(dir.filePath(QStringLiteral("malformed.kvdproj")), "<?xml version='1.0'?>\n<p:profile xmlns:p='x'>\n");

    const struct {
        const char* what;
        QString path;
        const char* reason;  // in the refusal
    } cases[] = {
        {"an interface type no device model serves", dir.filePath(QStringLiteral("unserved.kvdp")),
         " cannot be opened with the current profile type: no device model of it serves the communication "
         "interface type \"NoSuchInterface\""},
        {"a profile file the schema refuses", probeData + QStringLiteral("invalid.kvdp"),
         " is refused by the format's schema."},
        {"a project without a FILE section",
         QStringLiteral(TALLISKER_TEST_DATA_DIR "/writer/stream/SavedCommands.kvdproj"),
         " is not a valid profile: it lacks the FILE section"},
        {"a file the parser refuses", dir.filePath(QStringLiteral("malformed.kvdproj")), " cannot be read."},
        {"no such file", dir.filePath(QStringLiteral("missing.kvdproj")), " cannot be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ST_RUN read = RunProbe({QStringLiteral("read"), c.path});
        EXPECT_EQ(read.nExitCode, 1) << read.output.constData();
        // One line, naming the file and the open's reason.
        const std::string refusal = ErrorLines(read.output);
        EXPECT_EQ(std::count(refusal.begin(), refusal.end(), '\n'), 1) << read.output.constData();
        EXPECT_EQ(refusal.rfind("error: " + c.path.toStdString() + c.reason, 0), 0u) << refusal;

        const QString out = dir.filePath(QStringLiteral("out.kvdp"));
        const QStringList commands[] = {
            {QStringLiteral("check"), c.path},
            {QStringLiteral("save-profile"), c.path, out},
            {QStringLiteral("memory-cycle"), c.path, out, QStringLiteral("--cycles"), QStringLiteral("1")},
        };
        for (const QStringList& command : commands) {
            SCOPED_TRACE(command.first().toStdString());
            const ST_RUN run = RunProbe(command);
            EXPECT_EQ(run.nExitCode, 1) << run.output.constData();
            EXPECT_EQ(ErrorLines(run.output), refusal) << run.output.constData();
            EXPECT_FALSE(QFile::exists(out));
        }
    }
}

// "param-rows --regenerate" runs the parameter editor's OK; on a project
// without parameter rows there is nothing to regenerate: it says so and
// writes nothing, rather than parts without members that "param-rows"
// itself would then refuse.
TEST(ProbeParamRows, RegeneratingWithoutRowsWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The editor opens such a project on blank rows.
    const ST_RUN rows = RunProbe({QStringLiteral("param-rows"), kInput});
    ASSERT_EQ(rows.nExitCode, 0) << rows.output.constData();
    ASSERT_TRUE(rows.output.startsWith("open: empty\n")) << rows.output.constData();

    const QString out = dir.filePath(QStringLiteral("regenerated.kvdproj"));
    const ST_RUN run = RunProbe({QStringLiteral("param-rows"), kInput, QStringLiteral("--regenerate"), out});
    EXPECT_EQ(run.nExitCode, 1) << run.output.constData();
    EXPECT_TRUE(run.output.contains("regenerate: refused: the project holds no parameter rows"))
        << run.output.constData();
    EXPECT_FALSE(run.output.contains("regenerate: ok")) << run.output.constData();
    EXPECT_FALSE(QFile::exists(out));
}

// "cmd-rows --resave" runs the command editor's OK as the window does: on a
// project without command rows the command list's own check refuses, and
// nothing is written, rather than a message part alone that "cmd-rows"
// itself would then refuse.
TEST(ProbeCmdRows, ResavingWithoutCommandRowsWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ST_RUN rows = RunProbe({QStringLiteral("cmd-rows"), kInput});
    ASSERT_EQ(rows.nExitCode, 0) << rows.output.constData();
    ASSERT_EQ(rows.output, QByteArray("load: 0x0\n")) << rows.output.constData();

    const QString out = dir.filePath(QStringLiteral("resaved.kvdproj"));
    const ST_RUN run = RunProbe({QStringLiteral("cmd-rows"), kInput, QStringLiteral("--resave"), out});
    EXPECT_EQ(run.nExitCode, 1) << run.output.constData();
    EXPECT_TRUE(run.output.contains("refused: Enter at least one command.")) << run.output.constData();
    EXPECT_FALSE(run.output.contains("save: ")) << run.output.constData();
    EXPECT_FALSE(QFile::exists(out));
}

// "param-rows --regenerate" writes what the editor's OK writes, judged as
// OK judges it: a range the check refuses for the row's type (a
// hexadecimal bound on a UINT16 row), which the project already held, is
// the user's and not OK's: the rows are written again as they stood, and
// the check says of the output what it said of the input, nothing more.
TEST(ProbeParamRows, RegeneratingWritesAgainAnErrorTheProjectHeld)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The sample's row 2 as a range row instead of an enumeration.
    QByteArray text = ReadFile(QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/generated-params.kvdproj"));
    const QByteArray enumRange = "<p:datatype><p:item>UINT16</p:item></p:datatype><p:range><p:enumRefItem>"
                                 "PInfo_Enum_P02</p:enumRefItem></p:range>";
    ASSERT_EQ(text.count(enumRange), 1);
    text.replace(enumRange, "<p:datatype><p:item>UINT16</p:item></p:datatype><p:range><p:item>[0,0x3E8]</p:item>"
                            "</p:range>");
    const qsizetype enumStart = text.indexOf("<p:enum label=\"PInfo_Enum_P02\">");
    ASSERT_GE(enumStart, 0);
    text.remove(enumStart, text.indexOf("</p:enum>", enumStart) + 9 - enumStart);
    const QString in = dir.filePath(QStringLiteral("hex-range.kvdproj"));
    WriteFile(in, text);

    const ST_RUN rows = RunProbe({QStringLiteral("param-rows"), in});
    ASSERT_EQ(rows.nExitCode, 0) << rows.output.constData();
    ASSERT_TRUE(rows.output.startsWith("open: read\n")) << rows.output.constData();

    const QString out = dir.filePath(QStringLiteral("regenerated.kvdproj"));
    const ST_RUN run = RunProbe({QStringLiteral("param-rows"), in, QStringLiteral("--regenerate"), out});
    EXPECT_EQ(run.nExitCode, 0) << run.output.constData();
    EXPECT_TRUE(run.output.contains("regenerate: ok")) << run.output.constData();
    ASSERT_TRUE(QFile::exists(out));
    // The check's errors on the input and on the output, without the date
    // stamps' places: the same.
    const ST_RUN checkIn = RunProbe({QStringLiteral("check"), in});
    const ST_RUN checkOut = RunProbe({QStringLiteral("check"), out});
    EXPECT_TRUE(checkIn.output.contains("The type of value is different from the type specified in DATATYPE item."))
        << checkIn.output.constData();
    EXPECT_EQ(checkOut.nExitCode, checkIn.nExitCode);
    EXPECT_EQ(checkOut.output.count("**Error**"), checkIn.output.count("**Error**")) << checkOut.output.constData();
}

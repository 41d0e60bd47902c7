// "profile-probe" run on the window's own program folder sees what the
// window sees: a device description imported by the probe holds the
// elements the window's import makes, the probe's check of it counts the
// errors and warnings the window's check counts, and the probe's read
// refuses the files the window's open refuses.
#include "OpenProfileTestSupport.h"

#include "plugin_api/ProfilePlugin.h"
#include "shell/resource/ResourceIds.h"
#include "tests/ChildProgram.h"

#include <QProcess>
#include <QProcessEnvironment>

using namespace window_test;

namespace {

const QString kDeviceDescriptions = QStringLiteral(TALLISKER_TEST_DATA_DIR "/translate/");

struct ST_FIGURES {
    qsizetype nCommIfElements = -1;
    int nErrors = -1;
    int nWarnings = -1;
};

std::ostream& operator<<(std::ostream& os, const ST_FIGURES& figures)
{
    return os << figures.nCommIfElements << " CommIfInfo elements, " << figures.nErrors << " errors, "
              << figures.nWarnings << " warnings";
}

bool operator==(const ST_FIGURES& a, const ST_FIGURES& b)
{
    return a.nCommIfElements == b.nCommIfElements && a.nErrors == b.nErrors && a.nWarnings == b.nWarnings;
}

qsizetype CommIfElements(CMSF_Profile_ProfileData& profile)
{
    CMSF_Profile_SectionInfo* pSection = profile.FindSection(QStringLiteral("CommIfSection"));
    CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(QStringLiteral("CommIfInfo")) : nullptr;
    if (!pPart)
        return -1;
    CMSF_Profile_ElemArray elems;
    pPart->GetElems(elems);
    return elems.size();
}

class ProbeAgreementTest : public OpenProfileTest
{
protected:
    // A second device model of the format beside the configured one, as in
    // a program folder with every shipped plug-in.
    void SetUp() override
    {
        OpenProfileTest::SetUp();
        ASSERT_TRUE(CopyFile(kBuiltProgram + "/PublicPlugin/VXNEOrrery_EX_5.0.so",
                             m_folder.Path() + "/PublicPlugin/VXNEOrrery_EX_5.0.so"));
    }

    // The probe on the program folder of the test, as a user scripts it
    // beside the window: no device model named.
    void StartProbe(QProcess& process, const QStringList& arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALLISKER_PROBE_PROGRAM_DIR"), m_folder.Path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(PROFILE_PROBE), arguments);
    }

    // Its standard output, once it has ended.
    QByteArray RunProbe(const QStringList& arguments) const
    {
        QProcess process;
        StartProbe(process, arguments);
        child_program::FinishChild(process, {0});
        return process.readAllStandardOutput();
    }

    // File > Import Device Description and Tools > Check in the window.
    ST_FIGURES WindowFigures(const QString& description)
    {
        CMessageRecorder messages;
        m_app->m_fnChooseOpenFile = [description](const QString&, const QString&, const QString&) {
            return description;
        };
        Frame()->OnCommand(ID_IMPORT);
        QApplication::processEvents();
        ST_FIGURES figures;
        if (!Utility().m_bProfileOpen || !Utility().m_pProfile)
            return figures;
        figures.nCommIfElements = CommIfElements(*Utility().m_pProfile);
        Frame()->OnCommand(ID_PROFILE_CHECK);
        CTalliskerApp::CountCheckMessages(m_app->m_arrCheckMessage, figures.nErrors, figures.nWarnings);
        return figures;
    }

    // profile-probe import, then profile-probe check of the file it wrote.
    ST_FIGURES ProbeFigures(const QString& description)
    {
        const QString imported = m_files.filePath(QFileInfo(description).completeBaseName() + ".kvdproj");
        RunProbe({QStringLiteral("import"), description, imported});
        ST_FIGURES figures;
        if (!QFile::exists(imported))
            return figures;
        {
            CMSF_Profile_ProfileData profile(imported, 0);
            figures.nCommIfElements = CommIfElements(profile);
        }
        figures.nErrors = figures.nWarnings = 0;
        // One line per finding, its severity first (0 error, 1 warning).
        for (const QByteArray& line : RunProbe({QStringLiteral("check"), imported}).split('\n')) {
            if (line.startsWith("0\t"))
                ++figures.nErrors;
            else if (line.startsWith("1\t"))
                ++figures.nWarnings;
        }
        return figures;
    }
};

}  // namespace

TEST_F(ProbeAgreementTest, TheProbeImportsAndChecksWithTheWindowsDeviceModel)
{
    Start();
    const QString description = kDeviceDescriptions + QStringLiteral("device.eds");
    const ST_FIGURES window = WindowFigures(description);
    ASSERT_GT(window.nCommIfElements, 0);
    ASSERT_GE(window.nErrors, 0);
    EXPECT_EQ(ProbeFigures(description), window);
}

// A script that reads a saved file back with "profile-probe read" gets the
// window's answer: what File > Open refuses, the probe refuses with its
// reason and status 1; what the window opens, it reads. A profile file
// whose interface type holds a second value no device model serves is
// refused by both.
TEST_F(ProbeAgreementTest, TheProbesReadRefusesWhatTheWindowsOpenRefuses)
{
    Start();
    const QString root = QStringLiteral("<?xml version='1.0' encoding='utf-8'?>\n"
                                        "<p:profile xmlns:p='http://tallisker.example/kvdplus/ver4/'>%1</p:profile>\n");
    const QString file = QStringLiteral("<p:file label='FileSection'><p:fileInfo label='FileInfo'/></p:file>");
    const QString device = QStringLiteral("<p:device label='DeviceSection'><p:deviceInfo label='DeviceInfo'/></p:device>");
    const QString noFile = QStringLiteral("%1 is not a valid profile: it lacks the FILE section");
    const QString noDevice = QStringLiteral("%1 is not a valid profile: it lacks the DEVICE section");
    // The window's profile as a profile file, its interface type of these values.
    const auto profileFile = [&](const QStringList& types) {
        CMSF_Profile_ProfileData profile(m_strPath, quint32(Utility().GetDeviceModelKind()));
        CMSF_Profile_ItemInfo* pData = profile.FindSection(QStringLiteral("CommIfSection"))
                                           ->FindPart(QStringLiteral("CommIfInfo"))
                                           ->FindElem(QStringLiteral("CommIFTypeID"))
                                           ->FindItem(ITEMTYPE_DATA);
        pData->m_arrData.clear();
        for (const QString& type : types)
            pData->AddData(ProfileInnerConst::DATAKIND_ITEM, type);
        const QString path = m_files.filePath(types.join(u'_') + QStringLiteral(".kvdp"));
        Utility().m_arrProfilePlugin.first().pPlugin->SaveProfileXml(path, &profile, nullptr);
        return path;
    };
    const struct {
        const char* what;
        QString path;
        QList<unsigned> windowSays;
        QString probeSays;  // %1 the path; empty: nothing
    } cases[] = {
        {"another document", QStringLiteral("<a/>"), {10026}, noFile},
        {"no section", root.arg(QString()), {10026}, noFile},
        {"a FILE section only", root.arg(file), {10026}, noDevice},
        {"a DEVICE section only", root.arg(device), {10026}, noFile},
        {"both sections", root.arg(file + device), {}, {}},
        {"a whole profile", m_strPath, {}, {}},
        {"a profile file of a served interface type", profileFile({"VortanIETSN"}), {}, {}},
        {"a profile file whose interface type has a second, unserved value", profileFile({"VortanIETSN", "Foo"}),
         {10024},
         QStringLiteral("%1 cannot be opened with the current profile type: no device model of it serves the "
                        "communication interface type \"Foo\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString path = c.path;
        if (c.path.startsWith(u'<')) {
            path = m_files.filePath(QStringLiteral("read.kvdproj"));
            QFile written(path);
            ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
            written.write(c.path.toUtf8());
        }
        CMessageRecorder messages;
        m_app->m_fnChooseOpenFile = [path](const QString&, const QString&, const QString&) { return path; };
        Frame()->GetCommandAction(ID_FILE_OPEN)->trigger();
        EXPECT_EQ(Ids(messages), c.windowSays);
        EXPECT_EQ(Utility().m_bProfileOpen, c.windowSays.isEmpty() ? 1 : 0);

        QProcess probe;
        StartProbe(probe, {QStringLiteral("read"), path});
        ASSERT_TRUE(child_program::FinishChild(probe, {0, 1}));
        EXPECT_EQ(probe.exitCode(), c.probeSays.isEmpty() ? 0 : 1);
        const QString refusal = c.probeSays.isEmpty() ? QString() : QStringLiteral("error: ") + c.probeSays.arg(path) + u'\n';
        EXPECT_EQ(probe.readAllStandardError().toStdString(), refusal.toStdString());
        EXPECT_EQ(probe.readAllStandardOutput().toStdString(), "");
    }
}

// The probe's saves write through the format plug-in of the profile type
// the window's settings name, whatever its library file is called.
TEST_F(ProbeAgreementTest, TheProbesSavesWriteThroughTheConfiguredFormatPlugin)
{
    const QString plugins = m_folder.Path() + "/PublicPlugin/";
    ASSERT_TRUE(QFile::rename(plugins + "KVD+_4.0.so", plugins + "KVD+_4.3.so"));
    m_folder.ConfigureShippedType("ja", "KVD+_4.3.so", false);
    const QString writerData = QStringLiteral(TALLISKER_TEST_DATA_DIR "/writer/");
    const struct {
        const char* command;
        const char* expected;  // under tests/data/writer/, as the build's program folder writes it
    } cases[] = {
        {"save-project", "project.kvdproj"},
        {"save-profile", "profile.kvdp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const QString output = m_files.filePath(QLatin1String(c.expected));
        QProcess probe;
        QStringList arguments{QLatin1String(c.command), writerData + "project.kvdproj", output};
        // The profile file carries the stamp the export gives it.
        if (QLatin1String(c.command) == QLatin1String("save-profile"))
            arguments << QStringLiteral("--stamp") << QStringLiteral("2026-01-02T03:04:05");
        StartProbe(probe, arguments);
        ASSERT_TRUE(child_program::FinishChild(probe, {0, 1}));
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        QFile written(output);
        QFile expected(writerData + QLatin1String(c.expected));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll().toStdString(), expected.readAll().toStdString());
    }
}

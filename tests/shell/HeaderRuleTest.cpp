// One rule says which part and which value of a header member count: the
// header read from the project, the tree's caption, the probe's dump, the
// name Export proposes, the console's EXPORT, the date stamps and the
// archive's names all agree on projects whose member's first value is empty
// or whose first FILE section holds nothing.
#include "OpenProfileTestSupport.h"

#include "core/ProfileQueries.h"
#include "model/InfoMember.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/resource/ResourceIds.h"
#include "tests/ChildProgram.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

using namespace window_test;

namespace {

const QString kHeaderFixture = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj");

struct ST_HEADER_CASE {
    const char* name;
    const char* after;  // where in the fixture the change is made
    const char* from;   // the first text there, replaced
    const char* to;
    const char* model;  // the header's device model and the name's
};

const ST_HEADER_CASE kHeaderCases[] = {
    // The file holds only the value with text.
    {"AnEmptyFirstValue", "label=\"DeviceModel\"", "<p:item>DM1</p:item>", "<p:item/><p:item>DM2</p:item>", "DM2"},
    // The FILE_INFO part the file's first match finds is the second section's.
    {"AnEmptyFirstFileSection", "", "<p:file label=\"FileSection\">",
     "<p:file label=\"EmptyFile\"/>\n  <p:file label=\"FileSection\">", "DM1"},
};

class HeaderRuleTest : public OpenProfileTableTest<ST_HEADER_CASE>
{
protected:
    // The fixture with the case's change, in the test's folder.
    QString WriteCase(const ST_HEADER_CASE& c) const
    {
        QString text = QString::fromUtf8(ReadAll(kHeaderFixture));
        const qsizetype at = text.indexOf(QLatin1String(c.from), text.indexOf(QLatin1String(c.after)));
        EXPECT_GE(at, 0) << c.from;
        text.replace(at, qsizetype(qstrlen(c.from)), QLatin1String(c.to));
        const QString path = m_files.path() + QStringLiteral("/case.kvdproj");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        return path;
    }

    // The name Export proposes for the unchanged fixture, with the model.
    QString ExpectedName(const QString& model) const
    {
        CMSF_Profile_ProfileData fixture(kHeaderFixture, 16);
        QString name;
        EXPECT_TRUE(Utility().MakeDefaultFileName(&fixture, &name));
        EXPECT_TRUE(name.contains(QLatin1String("_DM1_"))) << name.toStdString();
        return name.replace(QLatin1String("_DM1_"), QLatin1Char('_') + model + QLatin1Char('_'));
    }

    // The probe's dump of the file: its header line.
    QString DumpHeader(const QString& path) const
    {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALLISKER_PROBE_PROGRAM_DIR"), m_folder.Path());
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(PROFILE_PROBE), {QStringLiteral("dump"), path});
        if (!child_program::FinishChild(probe, {0}))
            return QString();
        return QString::fromUtf8(probe.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    }

    // The console's EXPORT of the file into the folder: its printed line.
    QString RunConsoleExport(const QString& path, const QString& folder) const
    {
        QProcess program;
        program.start(m_folder.Program(), {"-C", "EXPORT", "-T", path, "-O", folder});
        if (!child_program::FinishChild(program, {0, 1}))
            return QString();
        return QString::fromUtf8(program.readAllStandardOutput()).trimmed();
    }

    static QString FileData(CMSF_Profile_ProfileData& profile, const QString& member)
    {
        return profile.FindSection("FileSection")
            ->FindPart("FileInfo")
            ->FindElem(member)
            ->FindItem(ITEMTYPE_DATA)
            ->GetValueText();
    }
};

TEST_P(HeaderRuleTest, EveryReaderOfTheHeaderAgrees)
{
    const ST_HEADER_CASE& c = GetParam();
    const QString model = QString::fromLatin1(c.model);
    Start(WriteCase(c));
    const QString name = ExpectedName(model);
    // The extra device-information parts the header passes over are the
    // ones the program's texts name.
    EXPECT_EQ(LoadResourceString(62068), QLatin1String(kExtraDeviceInfoLabel));

    // The header, the caption and the dump of the project.
    CMSF_Profile_ProfileData* pProfile = Utility().m_pProfile;
    EXPECT_EQ(pProfile->m_strDeviceModel, model);
    EXPECT_EQ(pProfile->m_strLanguage, QStringLiteral("en"));
    const QString caption = Tree().GetRootItem()->text(0);
    EXPECT_TRUE(caption.startsWith(model + LoadResourceString(62041))) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(LoadResourceString(62033) + "en" + LoadResourceString(62034))) << caption.toStdString();
    const QString header = DumpHeader(m_strPath);
    EXPECT_TRUE(header.contains(" deviceModel=\"" + model + "\"")) << header.toStdString();
    EXPECT_TRUE(header.contains(" language=\"en\"")) << header.toStdString();

    // F7 finds no error.
    {
        CMessageRecorder checking;
        Frame()->OnCommand(ID_PROFILE_CHECK);
        ASSERT_FALSE(checking.m_arrMessages.isEmpty());
        EXPECT_TRUE(checking.m_arrMessages.last().id == 10009 || checking.m_arrMessages.last().id == 10012)
            << checking.m_arrMessages.last().text.toStdString();
    }

    // The window's Export proposes the name from the device information,
    // writes the file, and stamps the part the stamps are read from.
    QString proposed;
    int proposedMode = -1;
    const QString written = m_files.path() + QStringLiteral("/window/") + name + QStringLiteral(".kvdp");
    QDir().mkpath(QFileInfo(written).absolutePath());
    m_app->m_fnRunFilePathDialog = [&](CDialogSelectFilePath& dialog) {
        proposed = dialog.m_strCompleteProposedName;
        proposedMode = dialog.m_nProposedNameMode;
        dialog.m_strPathName = written;
        return IDOK;
    };
    {
        CMessageRecorder exporting;
        exporting.m_arrAnswers = {IDYES};
        Frame()->OnCommand(ID_FILE_EXPORT);
        EXPECT_EQ(Ids(exporting).value(Ids(exporting).size() - 1), 10031u);
    }
    EXPECT_EQ(proposed, name + QStringLiteral(".kvdp"));
    EXPECT_EQ(proposedMode, 1);
    ASSERT_TRUE(QFileInfo::exists(written));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    EXPECT_EQ(FileData(*pProfile, "CreateDate"), today);
    {
        CMSF_Profile_ProfileData file(written, 16);
        for (const char* member : {"CreateDate", "CreateTime", "ModDate", "ModTime"})
            EXPECT_EQ(FileData(file, member), FileData(*pProfile, member)) << member;
        EXPECT_EQ(file.m_strDeviceModel, model);
        EXPECT_EQ(file.m_strLanguage, QStringLiteral("en"));
    }

    // The archive takes the file under its name.
    _ST_ATTACHED_FILE_INFO attached;
    QString error;
    ASSERT_EQ(Utility().GetAttachedFileNames(written, &attached, &error), 1) << error.toStdString();
    EXPECT_EQ(attached.strDefaultFileName, name + QStringLiteral(".kvdp"));

    // The console's EXPORT writes the same name.
    const QString folder = m_files.path() + QStringLiteral("/console");
    QDir().mkpath(folder);
    EXPECT_EQ(RunConsoleExport(m_strPath, folder), LoadResourceString(102));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{name + QStringLiteral(".kvdp")});
}

// A block pasted over DeviceModel's DATA shows in the caption, and Ctrl+Z
// brings the caption back with the value, twice over.
class CaptionTest : public OpenProfileTest
{
};

TEST_F(CaptionTest, ThePastedAndTheRestoredModelShowInTheCaption)
{
    Start(kHeaderFixture);
    CMSF_Profile_ElemArray elems;
    Part("DeviceSection", "DeviceInfo")->GetElems(elems);
    int row = -1;
    for (qsizetype i = 0; i < elems.size(); ++i) {
        if (elems[i]->m_strLabel == QLatin1String("DeviceModel"))
            row = int(i) + 1;
    }
    ASSERT_GT(row, 0);
    const QString caption = Tree().GetRootItem()->text(0);
    ASSERT_TRUE(caption.startsWith(QLatin1String("DM1"))) << caption.toStdString();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Two rows of the column: DeviceModel and the member below it.
        QGuiApplication::clipboard()->setText(QStringLiteral("DMX\r\nBelow\r\n"));
        ASSERT_NE(FocusCell("DeviceSection", "DeviceInfo", row, ITEMTYPE_DATA), nullptr);
        Frame()->OnCommand(ID_EDIT_PASTE);
        EXPECT_TRUE(Tree().GetRootItem()->text(0).startsWith(QLatin1String("DMX")))
            << Tree().GetRootItem()->text(0).toStdString() << " cell: "
            << Part("DeviceSection", "DeviceInfo")->FindElem("DeviceModel")->FindItem(ITEMTYPE_DATA)->GetValueText().toStdString()
            << " focus: " << (Focus() ? Focus()->metaObject()->className() : "none");
        Frame()->OnCommand(ID_EDIT_UNDO);
        EXPECT_EQ(Tree().GetRootItem()->text(0), caption);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderRuleTest, ::testing::ValuesIn(kHeaderCases),
                         [](const ::testing::TestParamInfo<ST_HEADER_CASE>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

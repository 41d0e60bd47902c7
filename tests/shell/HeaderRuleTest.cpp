// One rule says which part and which value of a header member count: the
// header read from the project, the tree's caption, the probe's dump, the
// name Export proposes, the console's EXPORT, the date stamps and the
// archive's names all agree on projects whose member's first value is empty,
// whose first FILE or DEVICE section holds nothing, or whose first member
// with text stands in a second section. The caption follows every edit of
// the members it shows.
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

#include <vector>

using namespace window_test;

namespace {

const QString kHeaderFixture = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj");

// One change to the fixture: the first text "from" at or after the first
// "after" becomes "to".
struct ST_HEADER_EDIT {
    const char* after;
    const char* from;
    const char* to;
};

struct ST_HEADER_CASE {
    const char* name;
    std::vector<ST_HEADER_EDIT> edits;
    const char* model;  // the header's device model and the name's
    // Members of the first section whose emptied DATA the check requires:
    // F7 names them alone, and Export Without Check writes the file. None:
    // the check passes and Export writes it.
    std::vector<const char*> refused = {};
};

// A DEVICE or FILE section after the fixture's own, holding a copy of the
// fixture's information part labelled "SecondInfo".
#define SECOND_DEVICE "<p:device label=\"SecondDevice\">@DEVICE_INFO@</p:device>\n  "
#define SECOND_FILE "<p:file label=\"SecondFile\">@FILE_INFO@</p:file>\n  "

const ST_HEADER_CASE kHeaderCases[] = {
    // The file holds only the value with text.
    {"AnEmptyFirstValue", {{"label=\"DeviceModel\"", "<p:item>DM1</p:item>", "<p:item/><p:item>DM2</p:item>"}}, "DM2"},
    // The FILE_INFO part the file's first match finds is the second section's.
    {"AnEmptyFirstFileSection",
     {{"", "<p:file label=\"FileSection\">", "<p:file label=\"EmptyFile\"/>\n  <p:file label=\"FileSection\">"}},
     "DM1"},
    // The device information stands in the second DEVICE section.
    {"AnEmptyFirstDeviceSection",
     {{"", "<p:device label=\"DeviceSection\">",
       "<p:device label=\"EmptyDevice\"/>\n  <p:device label=\"DeviceSection\">"}},
     "DM1"},
    // The first DeviceModel of the file is the second DEVICE section's.
    {"AnEmptyFirstModelBeforeASecondDeviceSection",
     {{"label=\"DeviceModel\"", "<p:item>DM1</p:item>", "<p:item/>"},
      {"", "<p:block label=\"BlockSection\">", SECOND_DEVICE "<p:block label=\"BlockSection\">"},
      {"label=\"SecondInfo\"", "<p:item>DM1</p:item>", "<p:item>DMsecond</p:item>"}},
     "DMsecond",
     {"DeviceModel"}},
    // The first Language and FileVersion of the file are the second FILE
    // section's; the dates are the first section's.
    {"AnEmptyFirstLanguageBeforeASecondFileSection",
     {{"label=\"Language\"", "<p:item>en</p:item>", "<p:item/>"},
      {"label=\"FileVersion\"", "<p:item>1.0</p:item>", "<p:item/>"},
      {"", "<p:device label=\"DeviceSection\">", SECOND_FILE "<p:device label=\"DeviceSection\">"}},
     "DM1",
     {"Language", "FileVersion"}},
};

#undef SECOND_DEVICE
#undef SECOND_FILE

class HeaderRuleTest : public OpenProfileTableTest<ST_HEADER_CASE>
{
protected:
    // The fixture with the case's change, in the test's folder.
    QString WriteCase(const ST_HEADER_CASE& c) const
    {
        const QString fixture = QString::fromUtf8(ReadAll(kHeaderFixture));
        // The fixture's information part of the type, labelled SecondInfo.
        const auto infoCopy = [&fixture](const QString& element, const QString& label) {
            const QString start = QStringLiteral("<p:%1 label=\"%2\">").arg(element, label);
            const QString end = QStringLiteral("</p:%1>").arg(element);
            const qsizetype from = fixture.indexOf(start);
            const qsizetype to = fixture.indexOf(end, from);
            EXPECT_TRUE(from >= 0 && to > from) << element.toStdString();
            return QStringLiteral("<p:%1 label=\"SecondInfo\">").arg(element)
                   + fixture.mid(from + start.size(), to + end.size() - from - start.size());
        };
        QString text = fixture;
        for (const ST_HEADER_EDIT& edit : c.edits) {
            const qsizetype after = text.indexOf(QLatin1String(edit.after));
            const qsizetype at = after < 0 ? -1 : text.indexOf(QLatin1String(edit.from), after);
            EXPECT_GE(at, 0) << edit.from;
            if (at < 0)
                continue;
            QString to = QString::fromUtf8(edit.to);
            to.replace(QLatin1String("@DEVICE_INFO@"),
                       infoCopy(QStringLiteral("deviceInfo"), QStringLiteral("DeviceInfo")));
            to.replace(QLatin1String("@FILE_INFO@"), infoCopy(QStringLiteral("fileInfo"), QStringLiteral("FileInfo")));
            text.replace(at, qsizetype(qstrlen(edit.from)), to);
        }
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

    // The check's findings, for a failure's message.
    std::string OutputText() const
    {
        std::string text;
        for (const auto& message : m_app->m_arrCheckMessage)
            text += "\n" + QStringLiteral("%1 %2 %3: %4")
                                .arg(message.strSection, message.strPart)
                                .arg(message.nMessageId)
                                .arg(message.strText)
                                .toStdString();
        return text;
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
    EXPECT_EQ(pProfile->m_strFileVersion, QStringLiteral("1.0"));
    const QString caption = Tree().GetRootItem()->text(0);
    EXPECT_TRUE(caption.startsWith(model + LoadResourceString(62041))) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(LoadResourceString(62033) + "en" + LoadResourceString(62034))) << caption.toStdString();
    const QString header = DumpHeader(m_strPath);
    EXPECT_TRUE(header.contains(" deviceModel=\"" + model + "\"")) << header.toStdString();
    EXPECT_TRUE(header.contains(" language=\"en\"")) << header.toStdString();
    EXPECT_TRUE(header.contains(" fileVersion=\"1.0\"")) << header.toStdString();

    // F7 finds no error, or only the emptied members the check requires.
    const bool bChecks = c.refused.empty();
    {
        CMessageRecorder checking;
        Frame()->OnCommand(ID_PROFILE_CHECK);
        ASSERT_FALSE(checking.m_arrMessages.isEmpty());
        EXPECT_EQ(checking.m_arrMessages.last().id == 10009 || checking.m_arrMessages.last().id == 10012, bChecks)
            << checking.m_arrMessages.last().text.toStdString() << OutputText();
        QStringList named;
        for (const auto& message : m_app->m_arrCheckMessage) {
            if (message.IsError())
                named << QStringLiteral("%1 %2").arg(message.nMessageId).arg(message.strText);
        }
        ASSERT_EQ(named.size(), qsizetype(c.refused.size())) << OutputText();
        for (qsizetype i = 0; i < named.size(); ++i) {
            EXPECT_TRUE(named[i].startsWith(QLatin1String("40089 ")) && named[i].contains(QLatin1String(c.refused[i]))
                        && !named[i].contains(QLatin1String("Second")))
                << named[i].toStdString();
        }
    }

    // The window's Export (Without Check, where the check refuses) proposes
    // the name from the device information, writes the file, and stamps the
    // part the stamps are read from.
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
        Frame()->OnCommand(bChecks ? ID_FILE_EXPORT : ID_EXPORT_WITHOUT_CHECK);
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
        EXPECT_EQ(file.m_strFileVersion, QStringLiteral("1.0"));
    }

    // Only the dates the header reads are stamped: a second FILE section's
    // keep theirs.
    if (CMSF_Profile_SectionInfo* pSecond = pProfile->FindSection("SecondFile")) {
        CMSF_Profile_ProfileData file(written, 16);
        for (CMSF_Profile_ProfileData* pHolder : {pProfile, &file}) {
            CMSF_Profile_SectionInfo* pSection = pHolder == pProfile ? pSecond : file.FindSection("SecondFile");
            ASSERT_NE(pSection, nullptr);
            EXPECT_EQ(pSection->FindPart("SecondInfo")->FindElem("CreateDate")->FindItem(ITEMTYPE_DATA)->GetValueText(),
                      "2026/12/12");
        }
    }

    // The archive takes the file under its name.
    _ST_ATTACHED_FILE_INFO attached;
    QString error;
    ASSERT_EQ(Utility().GetAttachedFileNames(written, &attached, &error), 1) << error.toStdString();
    EXPECT_EQ(attached.strDefaultFileName, name + QStringLiteral(".kvdp"));

    // The console's EXPORT writes the same name, or refuses what F7 refuses.
    const QString folder = m_files.path() + QStringLiteral("/console");
    QDir().mkpath(folder);
    const QString printed = RunConsoleExport(m_strPath, folder);
    if (bChecks) {
        EXPECT_EQ(printed, LoadResourceString(102));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{name + QStringLiteral(".kvdp")});
    } else {
        EXPECT_NE(printed, LoadResourceString(102));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{});
    }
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

// Edits of the members the caption shows, through the work view, each with
// the caption after it; Undo of every step brings the first caption back.
class CaptionFollowsTest;

struct ST_CAPTION_PATH {
    const char* name;
    void (*change)(CaptionFollowsTest& test);
    const char* caption;  // after the change
};

const char kFixtureCaption[] = "DM1 [1](en)";

class CaptionFollowsTest : public OpenProfileTableTest<ST_CAPTION_PATH>
{
public:
    // The row of the member in the fixture's device information.
    int Row(const char* label) const
    {
        CMSF_Profile_ElemArray elems;
        Part("DeviceSection", "DeviceInfo")->GetElems(elems);
        for (qsizetype i = 0; i < elems.size(); ++i) {
            if (elems[i]->m_strLabel == QLatin1String(label))
                return int(i) + 1;
        }
        ADD_FAILURE() << "no member " << label;
        return 1;
    }

    // The cell's whole text replaced by the typed one, confirmed with Enter.
    void TypeIntoCell(const char* member, quint32 itemType, const QString& text)
    {
        ASSERT_NE(FocusCell("DeviceSection", "DeviceInfo", Row(member), itemType), nullptr);
        QTest::keyClick(Focus(), Qt::Key_F2);
        QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Focus(), text);
        QTest::keyClick(Focus(), Qt::Key_Return);
    }

    // The caption is the text given, and what the project gives.
    void ExpectCaption(const char* caption) const
    {
        const QString shown = Tree().GetRootItem()->text(0);
        EXPECT_EQ(shown, QString::fromUtf8(caption));
        EXPECT_EQ(shown, Frame()->GetProfileView()->BuildRootText());
    }
};

const ST_CAPTION_PATH kCaptionPaths[] = {
    // The member the caption shows is renamed: it shows no model.
    {"RenameOfTheShownMember", [](CaptionFollowsTest& t) { t.TypeIntoCell("DeviceModel", ITEMTYPE_LABEL, "Model"); },
     " [1](en)"},
    // A label in another case names the same member.
    {"DataOfACaseTwin",
     [](CaptionFollowsTest& t) {
         t.TypeIntoCell("DeviceModel", ITEMTYPE_LABEL, "devicemodel");
         t.ExpectCaption(kFixtureCaption);
         t.TypeIntoCell("devicemodel", ITEMTYPE_DATA, "DMX");
     },
     "DMX [1](en)"},
    // The display version deleted, then brought back by Undo.
    {"UndoOfDeleteElement",
     [](CaptionFollowsTest& t) {
         t.TypeIntoCell("DisplayVersionValue", ITEMTYPE_DATA, "V9");
         t.ExpectCaption("DM1 [V9](en)");
         CWorkView* pView = t.FocusCell("DeviceSection", "DeviceInfo", t.Row("DisplayVersionValue"), ITEMTYPE_NAME);
         ASSERT_NE(pView, nullptr);
         {
             CMessageRecorder messages;
             messages.m_arrAnswers = {IDOK};
             pView->OnDeleteElement();
         }
         ASSERT_EQ(t.Part("DeviceSection", "DeviceInfo")->FindElem("DisplayVersionValue"), nullptr);
         t.ExpectCaption(kFixtureCaption);
         t.Frame()->OnCommand(ID_EDIT_UNDO);
     },
     "DM1 [V9](en)"},
};

TEST_P(CaptionFollowsTest, EveryEditAndItsUndo)
{
    Start(kHeaderFixture);
    ExpectCaption(kFixtureCaption);
    GetParam().change(*this);
    ExpectCaption(GetParam().caption);
    // Undo takes back the edits one by one.
    for (int i = 0; i < 10 && CommandManager::GetInstance()->CanUndo(); ++i)
        Frame()->OnCommand(ID_EDIT_UNDO);
    EXPECT_FALSE(CommandManager::GetInstance()->CanUndo());
    ExpectCaption(kFixtureCaption);
    EXPECT_EQ(Part("DeviceSection", "DeviceInfo")->FindElem("DeviceModel")->m_strLabel, "DeviceModel");
}

INSTANTIATE_TEST_SUITE_P(Paths, CaptionFollowsTest, ::testing::ValuesIn(kCaptionPaths),
                         [](const ::testing::TestParamInfo<ST_CAPTION_PATH>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Cases, HeaderRuleTest, ::testing::ValuesIn(kHeaderCases),
                         [](const ::testing::TestParamInfo<ST_HEADER_CASE>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// One project, three ways to judge it: F7 and File > Export in the window,
// and the batch EXPORT of the same project file. They agree with each other
// and with the written file's own check, and propose the same name.
#include "OpenProfileTestSupport.h"

#include "core/CheckSequence.h"
#include "core/ProfileOpening.h"
#include "model/KeptContent.h"
#include "shell/DialogSelectFilePath.h"
#include "tests/ChildProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace window_test;

namespace export_road_test {

// Every case is a project file made by editing the fixture's XML as bytes, with Element and
// WithData cutting and replacing pieces of it. That one file is opened in the window for the check
// and the export, and handed to the batch program and the probe as child processes. ErrorIds turns
// message lists into plain ids, so that results from this process can be compared with the text
// the probe prints. The window and the batch write into folders of their own, and FileErrors then
// loads each written file and checks it apart from the open project.
const QString kRoadFixture = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj");

// The text from the element that opens with `open` to the end of its closing tag.
QByteArray Element(const QByteArray& text, const QByteArray& open, const QByteArray& close)
{
    // With `open` at 10 and an 11-byte `close` at 50, the result is the 51 bytes from 10 to 60.
    // The first closing tag ends the element, so it must not contain another of its kind. If
    // either tag is missing the result is empty.
    const qsizetype from = text.indexOf(open);
    const qsizetype to = from < 0 ? -1 : text.indexOf(close, from);
    return to < 0 ? QByteArray() : text.mid(from, to + close.size() - from);
}

// The text with the DATA of the member that opens with `member` replaced by data.
QByteArray WithData(QByteArray text, const QByteArray& member, const QByteArray& data)
{
    // The first data element after `member` is replaced, so the member must have one of its own,
    // or that of a later member is changed.
    const qsizetype at = text.indexOf(member);
    const qsizetype from = at < 0 ? -1 : text.indexOf("<p:data>", at);
    const qsizetype to = from < 0 ? -1 : text.indexOf("</p:data>", from);
    // A failed search hands -1 on to the next, so this one test covers all three. The empty result
    // lets the caller notice it.
    if (to < 0)
        return QByteArray();
    // The 9 is the length of the closing data tag. Both tags are cut out with the content, so
    // `data` has to bring its own.
    return text.replace(from, to + 9 - from, data);
}

// Order and repeated ids are kept, so two lists are equal only if the same errors came in the same
// order and number.
QStringList ErrorIds(const CCheckMessageArray& messages)
{
    QStringList ids;
    for (const _ST_KVD_CHECK_MESSAGE& message : messages) {
        if (message.IsError())
            ids.append(QString::number(message.nMessageId));
    }
    return ids;
}

class ExportRoadTest : public OpenProfileTest
{
protected:
    // The batch EXPORT of the project file into folder: its exit status and
    // its last line.
    std::pair<int, QString> RunBatchExport(const QString& project, const QString& folder)
    {
        QProcess process;
        process.start(m_folder.Program(), {"-C", "EXPORT", "-T", project, "-O", folder});
        // An export that is refused exits with 1, so both codes are let through here and the test
        // decides which one is right.
        child_program::FinishChild(process, {0, 1});
        // Trimming drops the final line break, which would make the last entry empty. Splitting
        // gives at least one entry even without output, so last() has something to return.
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(u'\n');
        return {process.exitCode(), lines.last()};
    }

    // The errors `profile-probe check` prints for the file, with the
    // window's program folder.
    QStringList ProbeErrors(const QString& path)
    {
        QProcess process;
        // Setting a process environment replaces the whole of it, so the variable is added to a
        // copy of the current one, and before the start.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TALLISKER_PROBE_PROGRAM_DIR"), m_folder.Path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(PROFILE_PROBE), {QStringLiteral("check"), path});
        // The probe exits with 0 even when it reports errors, so the verdict has to be read from
        // its output.
        child_program::FinishChild(process, {0});
        QStringList ids;
        for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
            const QStringList fields = line.split(u'\t');
            // Fields are separated by tabs: a first field of 0 marks an error and the sixth holds
            // its id. The size test also passes over the empty piece after the last line break.
            if (fields.size() > 5 && fields[0] == QLatin1String("0"))
                ids.append(fields[5]);
        }
        return ids;
    }

    // The written file's own check, with the window's plug-ins.
    QStringList FileErrors(const QString& path)
    {
        // The device model kind comes from the running program, so a project must have been
        // started before this is called.
        CMSF_Profile_ProfileData file(path, Utility().GetDeviceModelKind());
        CProfileFileContent content(file);
        CCheckMessageArray messages;
        EXPECT_EQ(RunCheckSequence(Utility(), content, nullptr, messages), 1);
        return ErrorIds(messages);
    }
};

}  // namespace export_road_test

using export_road_test::ExportRoadTest;

// bRefused states the verdict that every way has to reach: errors in the check, no file from
// either export and exit status 1 from the batch.
TEST_F(ExportRoadTest, F7TheWindowsExportTheBatchAndTheFileAgree)
{
    using namespace export_road_test;
    QFile fixture(kRoadFixture);
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray base = fixture.readAll();
    const QByteArray modTime = Element(base, "<p:fileInfoMember label=\"ModTime\">", "</p:fileInfoMember>");
    const QByteArray device = Element(base, "<p:device label=\"DeviceSection\">", "</p:device>");
    // With an empty ModTime element the twin cases would insert nothing and test the unchanged
    // fixture.
    ASSERT_FALSE(modTime.isEmpty() || device.isEmpty());
    // Inserts into a copy of the fixture, in front of the first match, and gives an empty text
    // when there is no match.
    const auto before = [&](const QByteArray& at, const QByteArray& added) {
        QByteArray text = base;
        const qsizetype where = text.indexOf(at);
        return where < 0 ? QByteArray() : text.insert(where, added);
    };
    // The twin differs from ModTime in its data and in the case of its label. It stands first, so
    // a search by label that ignored case would meet it before the real member.
    const auto twinOfModTime = [&](const QByteArray& data) {
        QByteArray twin = WithData(modTime, "<p:fileInfoMember", data);
        twin.replace("label=\"ModTime\"", "label=\"MODTIME\"");
        return before(modTime, twin);
    };
    // A full copy of the device section with one wrong value, relabelled so that the two sections
    // can be told apart.
    QByteArray device2 = WithData(device, "label=\"VendorCode\"", "<p:data><p:item>xyz</p:item></p:data>");
    device2.replace("<p:device label=\"DeviceSection\">", "<p:device label=\"Device2\">");

    const struct {
        const char* name;
        QByteArray text;
        bool bRefused;
        QString error = {};  // among F7's and the batch's errors
        // A case gives another name only if it changes a value the name is made of: with an empty
        // first DeviceModel and DM2 as the second, DM2 takes the place of DM1.
        QString fileName = QStringLiteral("0x1234_Maker_DM1_1_en");
    } cases[] = {
        {"an enumeration reference MODTIME before ModTime", twinOfModTime("<p:data><p:enumRefItem/></p:data>"), false},
        {"an empty MODTIME before ModTime", twinOfModTime("<p:data><p:item/></p:data>"), false},
        {"a second DEVICE section with a wrong VendorCode", before("<p:block ", device2), true, "40034"},
        {"a DeviceModel whose first value is empty",
         WithData(base, "label=\"DeviceModel\"", "<p:data><p:item/><p:item>DM2</p:item></p:data>"), false, {},
         "0x1234_Maker_DM2_1_en"},
        {"a second interface type no device model serves",
         WithData(base, "label=\"CommIFTypeID\"", "<p:data><p:item>VortanIETSN</p:item><p:item>Foo</p:item></p:data>"),
         true, "62078"},
    };
    const QString source = m_files.path() + "/case.kvdproj";
    const QString windowOut = m_files.path() + "/window";
    const QString batchOut = m_files.path() + "/batch";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text means that a helper did not find its place in the fixture.
        ASSERT_FALSE(c.text.isEmpty());
        {
            // The block closes the file, and so writes out its buffer, before the program opens
            // it.
            QFile file(source);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.text);
        }
        // Both folders start empty in each case, since the checks below count whatever files they
        // find there.
        for (const QString& folder : {windowOut, batchOut}) {
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        // The program of the previous case is shut down before Start makes a new one; in the first
        // case there is none.
        if (m_app) {
            m_app->ExitInstance();
            m_app.reset();
        }
        Start(source);

        // F7.
        CMessageRecorder shown;
        // The recorder lives to the end of the case, so it also covers the export, Save As and the
        // second check.
        shown.m_arrAnswers = {IDYES, IDYES};
        m_app->OnProfileCheck();
        const QStringList f7Errors = ErrorIds(m_app->m_arrCheckMessage);
        EXPECT_EQ(!f7Errors.isEmpty(), c.bRefused) << f7Errors.join(' ').toStdString();
        if (!c.error.isEmpty()) {
            EXPECT_TRUE(f7Errors.contains(c.error)) << f7Errors.join(' ').toStdString();
        }
        // The probe's check is F7's.
        EXPECT_EQ(ProbeErrors(source), f7Errors);

        // File > Export, the name as proposed.
        QString proposal;
        m_app->m_fnRunFilePathDialog = [&](CDialogSelectFilePath& dialog) {
            proposal = dialog.m_strFileName;
            dialog.m_strPathName = windowOut + '/' + dialog.m_strFileName + ".kvdp";
            return IDOK;
        };
        m_app->OnFileExport();
        // The hook refers to locals of this pass, so it is removed before they are gone.
        m_app->m_fnRunFilePathDialog = nullptr;
        const QStringList windowFiles = QDir(windowOut).entryList(QDir::Files);
        EXPECT_EQ(windowFiles.isEmpty(), c.bRefused) << windowFiles.join(' ').toStdString();

        // Save As stamps the project as the export stamps its file: F7's
        // verdict stays.
        m_app->m_fnRunFilePathDialog = [&](CDialogSelectFilePath& dialog) {
            dialog.m_strPathName = m_files.path() + "/saved.kvdproj";
            return IDOK;
        };
        EXPECT_EQ(m_app->SaveProjectAs(0), 0);
        m_app->m_fnRunFilePathDialog = nullptr;
        m_app->OnProfileCheck();
        EXPECT_EQ(ErrorIds(m_app->m_arrCheckMessage), f7Errors);

        // The batch EXPORT.
        const auto [exitCode, line] = RunBatchExport(source, batchOut);
        EXPECT_EQ(exitCode, c.bRefused ? 1 : 0) << line.toStdString();
        const QStringList batchFiles = QDir(batchOut).entryList(QDir::Files);
        if (c.bRefused) {
            EXPECT_TRUE(batchFiles.isEmpty());
            continue;
        }
        EXPECT_EQ(proposal.toStdString(), c.fileName.toStdString());
        // Comparing the whole list also rules out a second file beside the expected one.
        EXPECT_EQ(batchFiles, QStringList{c.fileName + ".kvdp"});
        for (const QString& written :
             {windowOut + '/' + c.fileName + ".kvdp", batchOut + '/' + c.fileName + ".kvdp"}) {
            ASSERT_TRUE(QFileInfo::exists(written)) << written.toStdString();
            EXPECT_EQ(FileErrors(written), QStringList()) << written.toStdString();
            // What File > Open decides of the file.
            EXPECT_EQ(OpenProfile(Utility(), written).nResult, PROFILE_OPENED) << written.toStdString();
        }
    }
}

TEST_F(ExportRoadTest, TheProbesCheckIsF7sOnAReplacementPart)
{
    // F7 judges a replacement part as the device information it stands
    // for; so does `profile-probe check` of the same project.
    Start(export_road_test::kRoadFixture);
    CMSF_Profile_SectionInfo* pDevice = Utility().m_pProfile->FindSection(QStringLiteral("DeviceSection"));
    ASSERT_NE(pDevice, nullptr);
    auto* pPart = new CMSF_Profile_PartInfo(*pDevice->FindPart(QStringLiteral("DeviceInfo")));
    pPart->m_strLabel = QStringLiteral("Replace1");
    // The copied part keeps the valid members of DeviceInfo; the new type is what makes it a
    // replacement, and the VendorCode set below is its wrong value.
    pPart->m_dwPartType = PARTTYPE_DEVICE_INFO_REPLACE;
    pDevice->AddPart(pPart);
    pPart->FindElem(QStringLiteral("VendorCode"))->FindItem(ITEMTYPE_DATA)->SetValueText(QStringLiteral("xyz"));
    const QString saved = m_files.path() + "/replaced.kvdproj";
    m_app->m_fnRunFilePathDialog = [&](CDialogSelectFilePath& dialog) {
        dialog.m_strPathName = saved;
        return IDOK;
    };
    // The part exists only in memory so far, and the probe reads from disk, so the project has to
    // be saved before the two are compared.
    ASSERT_EQ(m_app->SaveProjectAs(0), 0);
    m_app->m_fnRunFilePathDialog = nullptr;

    CMessageRecorder shown;
    shown.m_arrAnswers = {IDYES, IDYES};
    m_app->OnProfileCheck();
    const QStringList f7Errors = export_road_test::ErrorIds(m_app->m_arrCheckMessage);
    // Makes sure the wrong VendorCode was found, as two empty lists would also be equal in the
    // next check.
    EXPECT_TRUE(f7Errors.contains(QStringLiteral("40034"))) << f7Errors.join(' ').toStdString();
    EXPECT_EQ(ProbeErrors(saved), f7Errors);
}

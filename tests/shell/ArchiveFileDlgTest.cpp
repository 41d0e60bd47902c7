// The archive dialogs: their rules through their plain methods with a format
// plug-in that records what it is handed, and the whole command from the
// main window with the shipped plug-ins, compared with the batch mode.
#include "FileDialogTestSupport.h"
#include "WindowTestSupport.h"

#include "core/PluginCall.h"
#include "shell/ArchiveFileDlg.h"
#include "shell/OutputWnd.h"
#include "shell/resource/ResourceIds.h"
#include "tests/core/FileSizeLimit.h"
#include "tests/platform/FifoBait.h"
#include "tests/plugin_api/StubPlugins.h"
#include "tests/ChildProgram.h"

#include <QApplication>
#include <QDateTime>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace {

using namespace window_test;

// Writes no zip: keeps the names of the staged files below the base folder.
// Told to, it fails half-way instead: part of the archive is on disk when
// it throws an exception type of its own.
class CArchiveProbe final : public CStubProfilePlugin
{
public:
    class CDiskError final : public std::runtime_error
    {
    public:
        CDiskError() : std::runtime_error("the disk went away") {}
    };

    int CreateArchive(QString archivePath, QStringList* pFiles, QString baseFolder) override
    {
        m_strBase = baseFolder;
        if (m_bFailHalfWay) {
            QFile file(archivePath);
            if (file.open(QIODevice::WriteOnly))
                file.write("PK\x03\x04 unfinished");
            throw CDiskError();
        }
        m_strArchive = archivePath;
        m_arrStaged.clear();
        for (const QString& path : *pFiles)
            m_arrStaged.append(path.mid(baseFolder.size()));
        return 1;
    }

    QString m_strArchive;
    QStringList m_arrStaged;
    QString m_strBase;  // the staging folder of the last call
    bool m_bFailHalfWay = false;
};

// What a fixture profile file holds.
struct ST_PROFILE {
    QString vendorCodeType = QStringLiteral("0x01");
    QString vendorCode = QStringLiteral("0x1234");
    QString model = QStringLiteral("VX-1");
    QString icon;
    QString odFile;  // object dictionary of the first communication interface
};

// The device information's proposed file name for a fixture profile.
QString ProposedName(const ST_PROFILE& profile)
{
    return profile.vendorCode + "_Acme_" + profile.model + "_1.0_en.kvdp";
}

QString ProfileText(const ST_PROFILE& profile)
{
    QFile source(QStringLiteral(TALLISKER_TEST_DATA_DIR "/queries/attached.kvdp"));
    EXPECT_TRUE(source.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(source.readAll());
    auto item = [](const QString& value) { return "<p:item>" + value + "</p:item>"; };
    text.replace(item("0x01"), item(profile.vendorCodeType));
    text.replace(item("0x1234"), item(profile.vendorCode));
    text.replace(item("VX-1"), item(profile.model));
    text.replace(item("vx1.ico"), item(profile.icon));
    text.replace(item("od1.xml"), item(profile.odFile));
    text.replace(item("od3.xml"), item(QString()));
    return text;
}

QString WriteFile(const QString& path, const QByteArray& bytes = "data")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// The dialogs on a service object of their own, with the program's texts
// and the recording format plug-in.
class ArchiveDialogTest : public ::testing::Test
{
protected:
    ArchiveDialogTest()
        : m_resources(CResourceModule::Load(m_folder.Path() + "/Tallisker_RC.so"))
        , m_utility(m_folder.Path())
    {
        SetCurrentStringTable(&m_resources->Strings());
        _ST_DLL_PROFILE record;
        record.pPlugin = &m_plugin;
        m_utility.m_arrProfilePlugin.append(record);
        m_utility.m_strProfileExt = QStringLiteral("kvdp");
        SetKind(3);
    }
    ~ArchiveDialogTest() override
    {
        m_utility.FreeSettings();
        SetCurrentStringTable(nullptr);
    }

    void SetKind(int kind)
    {
        m_utility.m_arrDeviceModelPlugin.clear();
        _ST_DLL_DEVICE_MODEL record;
        record.nKind = kind;
        m_utility.m_arrDeviceModelPlugin.append(record);
    }

    QString Profile(const ST_PROFILE& profile, const QString& folder = QStringLiteral("profiles"),
                    const QString& name = QString())
    {
        return WriteFile(m_dir.filePath(folder + '/' + (name.isEmpty() ? ProposedName(profile) : name)),
                         ProfileText(profile).toUtf8());
    }
    QString Attachment(const QString& name) { return WriteFile(m_dir.filePath("attachments/" + name)); }

    // Presses create in the collecting dialog; when the confirming dialog
    // comes up (a failed check shows none), writes the archive to
    // `archivePath` from it. A failed write leaves it open; it is closed then.
    static void PressCreate(CDialogCreateArchiveFile& dialog, const QString& archivePath)
    {
        AnswerModal<CDialogSelectArchiveFile>([&dialog] { dialog.BuildArchive(); },
                                              [archivePath](CDialogSelectArchiveFile& confirm) {
                                                  confirm.m_pPathEdit->setText(archivePath);
                                                  QTest::mouseClick(confirm.m_pCreateButton, Qt::LeftButton);
                                              },
                                              true);
    }

    CProgramFolder m_folder;
    std::unique_ptr<CResourceModule> m_resources;
    QTemporaryDir m_dir;
    CArchiveProbe m_plugin;
    CCommonUtility m_utility;
    CMessageRecorder m_messages;
};

}  // namespace

TEST_F(ArchiveDialogTest, TheCheckNamesTheFileToBlameAndSelectsIt)
{
    // Two profile files of one name: the first of them is selected.
    {
        CDialogCreateArchiveFile dialog(m_utility, nullptr);
        const QString first = Profile({}, "one");
        dialog.AddProfileFiles({first, Profile({}, "two")});
        dialog.BuildArchive();
        ASSERT_EQ(Ids(m_messages), QList<unsigned>{10037});
        EXPECT_EQ(m_messages.m_arrMessages[0].inserts, (QStringList{LoadResourceString(2203), ProposedName({})}));
        EXPECT_EQ(m_messages.m_arrMessages[0].style, unsigned(MB_ICONERROR));
        EXPECT_EQ(dialog.m_pProfileList->currentRow(), 0);
        EXPECT_TRUE(m_plugin.m_arrStaged.isEmpty());
    }
    // A tool file while the device model takes none.
    m_messages.m_arrMessages.clear();
    SetKind(16);
    CDialogCreateArchiveFile dialog(m_utility, nullptr);
    dialog.AddProfileFiles({Profile({})});
    const QString tool = Attachment("setup.DLL");
    ASSERT_EQ(dialog.AddAttachmentFiles({Attachment("dm.png"), tool}), 1);
    dialog.BuildArchive();
    ASSERT_EQ(Ids(m_messages), QList<unsigned>{10060});
    EXPECT_EQ(m_messages.m_arrMessages[0].inserts, QStringList{tool});
    EXPECT_EQ(dialog.m_pAttachmentList->currentItem()->text(), tool);
}

TEST_F(ArchiveDialogTest, AFileThatChangesWhileTheConfirmingDialogIsOpenIsNotArchived)
{
    const QString profile = Profile({"0x00", "0x1234", "VX-1", "dm.ico", ""});
    const QString icon = Attachment("dm.ico");
    const QDateTime confirmed(QDate(2020, 1, 2), QTime(3, 4, 6));
    auto rewrite = [&icon](const QByteArray& bytes, const QDateTime& modified) {
        QFile file(icon);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.flush();
        EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    const struct {
        const char* what;
        QByteArray bytes;  // "data" when confirmed
        QDateTime modified;
    } cases[] = {
        {"other bytes", "changed", confirmed},
        {"the same size, written again later", "DATA", confirmed.addSecs(5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.m_arrMessages.clear();
        rewrite("data", confirmed);
        CDialogCreateArchiveFile dialog(m_utility, nullptr);
        dialog.AddProfileFiles({profile});
        dialog.AddAttachmentFiles({icon});
        bool bStayedOpen = false;
        AnswerModal<CDialogSelectArchiveFile>([&] { dialog.BuildArchive(); }, [&](CDialogSelectArchiveFile& confirm) {
            rewrite(c.bytes, c.modified);
            confirm.m_pPathEdit->setText(m_dir.filePath("out.zip"));
            QTest::mouseClick(confirm.m_pCreateButton, Qt::LeftButton);
            bStayedOpen = confirm.isVisible();
        });

        EXPECT_TRUE(bStayedOpen);
        ASSERT_EQ(Ids(m_messages), QList<unsigned>{2303});
        EXPECT_EQ(m_messages.m_arrMessages[0].inserts, QStringList{icon});
        EXPECT_TRUE(m_plugin.m_strArchive.isEmpty());
    }
}

TEST_F(ArchiveDialogTest, BrowseProposesANameFromTheOnlyProfile)
{
    const QString extension = '.' + LoadResourceString(409);
    ASSERT_EQ(extension, ".zip");
    const QString one = WriteFile(m_dir.filePath("m.kvdp"));
    const struct {
        QStringList profiles;
        QString path;  // in the path box
        QString proposed;
    } cases[] = {
        {{one}, "", "m" + LoadResourceString(421) + extension},
        {{one, WriteFile(m_dir.filePath("n.kvdp"))}, "", extension},
        {{one}, "/some/where/packed.ZIP", "packed.ZIP"},
        {{one}, "/some/where/packed", "packed" + extension},
    };
    for (const auto& c : cases) {
        ST_ARCHIVE_SELECTION selection;
        selection.arrProfiles = c.profiles;
        CDialogSelectArchiveFile dialog(m_utility, selection, nullptr, nullptr);
        EXPECT_EQ(dialog.m_arrOpenFiles.size(), size_t(c.profiles.size()));
        dialog.m_pPathEdit->setText(c.path);
        EXPECT_EQ(dialog.ProposeArchiveName(), c.proposed) << c.path.toStdString();
    }
    // What the save dialog gives back gets the archive extension where it lacks it.
    EXPECT_EQ(CDialogSelectArchiveFile::CompleteArchivePath("/a.b/packed"), "/a.b/packed.zip");
    EXPECT_EQ(CDialogSelectArchiveFile::CompleteArchivePath("/a/packed.Zip"), "/a/packed.Zip");
    EXPECT_EQ(CDialogSelectArchiveFile::CompleteArchivePath("/a/packed.zip.bak"), "/a/packed.zip.bak.zip");
}

// Browse asks before an existing archive is replaced, about the path with
// the archive extension: a name typed with a dot lacks it, and the save
// dialog leaves its name field as typed while it has the focus.
TEST_F(ArchiveDialogTest, BrowseAsksBeforeReplacingAnArchiveUnderTheNameWithItsExtension)
{
    const QString existing = WriteFile(m_dir.filePath("packed_1.8.zip"), "an archive");
    ST_ARCHIVE_SELECTION selection;
    selection.arrProfiles = {WriteFile(m_dir.filePath("m.kvdp"))};
    const struct {
        const char* typed;
        int answer;
        int questions;
        QString path;  // in the path box afterwards
    } cases[] = {
        {"packed_1.8", IDNO, 1, ""},
        {"packed_1.8", IDYES, 1, existing},
        {"new_1.8", IDYES, 0, m_dir.filePath("new_1.8.zip")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.answer == IDYES ? " Yes" : " No"));
        CDialogSelectArchiveFile dialog(m_utility, selection, nullptr, nullptr);
        m_messages.m_arrMessages.clear();
        m_messages.m_arrAnswers = {c.answer};
        file_dialog_test::ST_ENTER_SEEN seen;
        AnswerModal<QFileDialog>([&] { dialog.OnBrowse(); }, [&](QFileDialog& browse) {
            file_dialog_test::EnterInNameField(browse, seen, m_dir.filePath(c.typed));
        });
        ASSERT_TRUE(seen.bRan);
        EXPECT_TRUE(seen.bFocused);
        EXPECT_TRUE(seen.arrOwnQuestions.isEmpty()) << seen.arrOwnQuestions.join('\n').toStdString();
        EXPECT_EQ(seen.bStayedOpen, c.path.isEmpty());
        ASSERT_EQ(Ids(m_messages), QList<unsigned>(c.questions, IDS_REPLACE_EXISTING));
        if (c.questions) {
            EXPECT_EQ(m_messages.m_arrMessages[0].inserts, QStringList{"packed_1.8.zip"});
        }
        EXPECT_EQ(dialog.m_pPathEdit->text(), c.path);
    }
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "an archive");
}

// A name pasted with a TAB or a line break, into the path box or into the
// name field of Browse, is refused as a name the archive cannot use: the
// dialog says why and stays open, and nothing is written.
TEST_F(ArchiveDialogTest, AnArchiveNameWithAControlCharacterIsRefused)
{
    const QString profile = Profile({});
    const QString pasted[] = {"packed\t1", "packed\n1", "packed\r", QStringLiteral("packed\u20281"),
                              QStringLiteral("packed\u2029")};
    for (const QString& name : pasted) {
        SCOPED_TRACE(QString(name)
                         .replace('\t', "<TAB>")
                         .replace('\n', "<LF>")
                         .replace('\r', "<CR>")
                         .replace(QChar(0x2028), "<LS>")
                         .replace(QChar(0x2029), "<PS>")
                         .toStdString());
        m_messages.m_arrMessages.clear();
        CDialogCreateArchiveFile dialog(m_utility, nullptr);
        dialog.AddProfileFiles({profile});
        bool bStayedOpen = false;
        QString box;
        AnswerModal<CDialogSelectArchiveFile>([&] { dialog.BuildArchive(); }, [&](CDialogSelectArchiveFile& confirm) {
            // Browse keeps its save dialog open on the name.
            file_dialog_test::ST_ENTER_SEEN seen;
            AnswerModal<QFileDialog>([&] { confirm.OnBrowse(); }, [&](QFileDialog& browse) {
                file_dialog_test::EnterInNameField(browse, seen, m_dir.filePath(name));
            });
            EXPECT_TRUE(seen.bStayedOpen);
            box = confirm.m_pPathEdit->text();
            // Create refuses what the path box holds.
            confirm.m_pPathEdit->setText(m_dir.filePath(name + ".zip"));
            QTest::mouseClick(confirm.m_pCreateButton, Qt::LeftButton);
            bStayedOpen = confirm.isVisible();
        });
        EXPECT_TRUE(box.isEmpty()) << box.toStdString();
        EXPECT_TRUE(bStayedOpen);
        EXPECT_EQ(Ids(m_messages), (QList<unsigned>{IDS_NAME_CONTROL_CHAR, IDS_NAME_CONTROL_CHAR}));
        EXPECT_TRUE(m_plugin.m_strArchive.isEmpty());
        EXPECT_TRUE(m_plugin.m_strBase.isEmpty()) << "the archive was begun";
        EXPECT_EQ(QDir(m_dir.path()).entryList({"*.zip*"}, QDir::Files), QStringList{});
    }
}

// A file the archive cannot hold, alone (over 4 GB) or after the others,
// is refused by its size as it was listed, naming it and selecting it,
// before anything is copied: the confirming dialog never opens and nothing
// is staged. The files are sparse and take no room.
TEST_F(ArchiveDialogTest, AFileTheArchiveCannotHoldIsRefusedBeforeAnythingIsStaged)
{
    constexpr qint64 GB = qint64(1) << 30;
    const QString staging = m_dir.filePath("tmp");
    ASSERT_TRUE(QDir().mkpath(staging));
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(staging));
    const struct {
        const char* what;
        int kind;
        qint64 pictureSize;
        qint64 toolSize;  // 0: no tool file
    } cases[] = {
        {"an 8 GB picture", 3, 8 * GB, 0},
        {"a 4 GB picture", 3, 4 * GB, 0},
        {"3 GB of tool file and 3 GB of picture", 9, 3 * GB, 3 * GB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetKind(c.kind);
        m_messages.m_arrMessages.clear();
        const QString profile = Profile({"0x00", "0x1234", "VX-1", "dm1.png", ""});
        const QString picture = Attachment("dm1.png");
        ASSERT_TRUE(QFile::resize(picture, c.pictureSize));
        QStringList attachments{picture};
        if (c.toolSize) {
            attachments.prepend(Attachment("tool.dll"));
            ASSERT_TRUE(QFile::resize(attachments.first(), c.toolSize));
        }
        CDialogCreateArchiveFile dialog(m_utility, nullptr);
        dialog.AddProfileFiles({profile});
        dialog.AddAttachmentFiles(attachments);
        bool bConfirming = false;
        {
            // Should it be copied after all, the copy stops early.
            CFileSizeLimit bounded(1 << 20);
            bConfirming = AnswerModal<CDialogSelectArchiveFile>(
                [&] { dialog.BuildArchive(); },
                [&](CDialogSelectArchiveFile& confirm) {
                    confirm.m_pPathEdit->setText(m_dir.filePath("out.zip"));
                    QTest::mouseClick(confirm.m_pCreateButton, Qt::LeftButton);
                },
                true);
        }

        EXPECT_FALSE(bConfirming);
        ASSERT_FALSE(m_messages.m_arrMessages.isEmpty());
        EXPECT_EQ(m_messages.m_arrMessages[0].id, unsigned(IDS_FILE_TOO_LARGE_TO_ARCHIVE));
        EXPECT_EQ(m_messages.m_arrMessages[0].inserts, QStringList{picture});
        ASSERT_NE(dialog.m_pAttachmentList->currentItem(), nullptr);
        EXPECT_EQ(dialog.m_pAttachmentList->currentItem()->text(), picture);
        EXPECT_TRUE(m_plugin.m_strArchive.isEmpty());
        EXPECT_TRUE(QDir(staging).isEmpty()) << QDir(staging).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                                                    .join(' ').toStdString();
        for (const QString& path : attachments)
            QFile::remove(path);
    }
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

// A FIFO or a device put in a confirmed file's place before the confirming
// dialog opens the files is neither waited for nor kept open: the dialog
// names it as a file it could not open.
TEST_F(ArchiveDialogTest, TheConfirmingDialogOpensOnlyPlainFiles)
{
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("attachments")));
    CFifoBait fifo(m_dir.filePath("attachments/pipe.png"), "secret");
    ASSERT_TRUE(fifo.IsMade());
    const QString zero = m_dir.filePath("attachments/zero.png");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    for (const QString& swapped : {fifo.Path(), zero}) {
        SCOPED_TRACE(swapped.toStdString());
        ST_ARCHIVE_SELECTION selection;
        selection.arrProfiles = {Profile({})};
        selection.arrReferenced = {swapped, Attachment("icon.ico")};
        selection.strVendorCode = "0x1234";
        CDialogSelectArchiveFile dialog(m_utility, selection, nullptr, nullptr);
        EXPECT_EQ(dialog.m_strUnopenedFile, swapped);
        EXPECT_EQ(dialog.m_arrOpenFiles.size(), 2u);
    }
}

TEST_F(ArchiveDialogTest, TheArchivePathMayHave259Characters)
{
    ST_ARCHIVE_SELECTION selection;
    selection.arrProfiles = {Profile({})};
    selection.strVendorCode = "0x1234";
    for (const int length : {259, 260}) {
        m_messages.m_arrMessages.clear();
        m_plugin.m_strArchive.clear();
        const QString folder = m_dir.path() + '/';
        const QString path = folder + QString(length - folder.size() - 4, u'a') + ".zip";
        ASSERT_EQ(path.size(), length);
        CDialogSelectArchiveFile dialog(m_utility, selection, nullptr, nullptr);
        dialog.m_pPathEdit->setText(path);
        EXPECT_TRUE(dialog.m_pCreateButton->isEnabled());
        dialog.OnCreateArchive();
        if (length == 259) {
            EXPECT_EQ(m_plugin.m_strArchive, path);
            EXPECT_EQ(Ids(m_messages), QList<unsigned>{10031});
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(m_plugin.m_strArchive.isEmpty());
            ASSERT_EQ(Ids(m_messages), QList<unsigned>{9});
            EXPECT_EQ(m_messages.m_arrMessages[0].style, unsigned(MB_ICONINFORMATION));
        }
    }
    // The create button follows the path box.
    CDialogSelectArchiveFile dialog(m_utility, selection, nullptr, nullptr);
    EXPECT_FALSE(dialog.m_pCreateButton->isEnabled());
    QTest::keyClicks(dialog.m_pPathEdit, "a");
    EXPECT_TRUE(dialog.m_pCreateButton->isEnabled());
}

TEST_F(ArchiveDialogTest, ArchiveLayout)
{
    struct Case {
        const char* name;
        int kind;
        QList<ST_PROFILE> profiles;
        QStringList attachments;
        QStringList staged;   // below the staging folder; empty when the check fails
        unsigned failure = 0;  // the check's message
    };
    const Case cases[] = {
        {"a vendor code type", 3, {{"2", "0x1234", "VX-1", "dm.ico", ""}}, {"dm.ico"},
         {"0x1234_Acme_VX-1_1.0_en.kvdp", "2_0x1234/dm.ico"}},
        {"the type 0X00", 3, {{"0X00", "0x1234", "VX-1", "dm.ico", ""}}, {"dm.ico"},
         {"0x1234_Acme_VX-1_1.0_en.kvdp", "0x1234/dm.ico"}},
        {"an icon named by two profiles, in other letter case", 3,
         {{"0x00", "0x1234", "VX-1", "dm.ico", ""}, {"0x00", "0x1234", "VX-2", "DM.ICO", ""}}, {"dm.ico"},
         {"0x1234_Acme_VX-1_1.0_en.kvdp", "0x1234_Acme_VX-2_1.0_en.kvdp", "0x1234/dm.ico"}},
        {"an attachment no profile names", 3, {{"0x00", "0x1234", "VX-1", "", ""}}, {"spare.png"},
         {"0x1234_Acme_VX-1_1.0_en.kvdp"}},
        {"a tool file", 9, {{"0x00", "0x1234", "VX-1", "", ""}}, {"setup.exe"},
         {"0x1234_Acme_VX-1_1.0_en.kvdp", "0x1234/Tools/setup.exe"}},
        {"an object dictionary that was chosen", 16, {{"0x00", "0x1234", "VX-1", "", "od.csv"}}, {"od.csv"},
         {"0x1234_Acme_VX-1_1.0_en.kvdp", "0x1234/od.csv"}},
        {"an object dictionary that was not chosen", 16, {{"0x00", "0x1234", "VX-1", "", "od.csv"}}, {"dm.png"},
         {}, 62086},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetKind(c.kind);
        m_messages.m_arrMessages.clear();
        m_plugin.m_arrStaged.clear();
        QTemporaryDir folder;
        CDialogCreateArchiveFile dialog(m_utility, nullptr);
        for (const ST_PROFILE& profile : c.profiles)
            dialog.AddProfileFiles({WriteFile(folder.filePath(ProposedName(profile)), ProfileText(profile).toUtf8())});
        for (const QString& name : c.attachments)
            dialog.AddAttachmentFiles({WriteFile(folder.filePath("att/" + name))});
        PressCreate(dialog, folder.filePath("out.zip"));
        EXPECT_EQ(m_plugin.m_arrStaged, c.staged);
        if (c.failure) {
            EXPECT_EQ(Ids(m_messages), QList<unsigned>{c.failure});
            EXPECT_NE(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(Ids(m_messages), QList<unsigned>{10031});
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
    }
}

TEST_F(ArchiveDialogTest, BatchToolFilesGoToTheTopOfTools)
{
    // The console has no tool tree to place them in.
    SetKind(9);
    QTemporaryDir folder;
    const ST_PROFILE profile{"0x00", "0x1234", "VX-1", "", ""};
    const QString path = WriteFile(folder.filePath(ProposedName(profile)), ProfileText(profile).toUtf8());
    const QString tool = WriteFile(folder.filePath("att/setup.exe"));
    CArchiveBuild build(m_utility);
    EXPECT_EQ(build.BuildArchiveBatch({path}, {tool}, folder.filePath("out.zip")), 3);
    EXPECT_EQ(m_plugin.m_arrStaged, (QStringList{"0x1234_Acme_VX-1_1.0_en.kvdp", "0x1234/Tools/setup.exe"}));
}

TEST_F(ArchiveDialogTest, UnusedAttachmentsAreListedInTheOutputPane)
{
    // A frame of its own for its output pane.
    CTalliskerApp app(m_folder.Path());
    ASSERT_TRUE(app.LoadResourceLibrary(m_folder.Program()));
    CMainFrame frame(app);
    ASSERT_EQ(frame.OnCreate(), 0);
    frame.resize(900, 700);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The notice names the chosen attachments, and the list of profiles by
    // its caption, as the check's messages do.
    const struct {
        int kind;
        const char* attachment;
        const char* notice;
    } cases[] = {
        {3, "spare.png", "Some chosen attachment files are named by no file in \"Profile files\"."},
        {16, "spare.csv", "Some chosen images and CSV files are named by no file in \"Profile files\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SetKind(c.kind);
        // A pane full of a check's lines, shown from the top.
        QListWidget* pOutput = frame.m_wndOutput->m_wndOutputList;
        pOutput->clear();
        QStringList earlier;
        for (int i = 0; i < 60; ++i)
            earlier.append(QStringLiteral("an earlier line %1").arg(i));
        pOutput->addItems(earlier);
        frame.m_wndOutput->AdjustListHorizontalExtent(pOutput);

        const QString spare = Attachment(QLatin1String(c.attachment));
        CDialogCreateArchiveFile dialog(m_utility, frame.m_wndOutput);
        dialog.AddProfileFiles({Profile({})});
        ASSERT_EQ(dialog.AddAttachmentFiles({spare}), 1);
        PressCreate(dialog, m_dir.filePath(QStringLiteral("out%1.zip").arg(c.kind)));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        QStringList lines;
        for (int i = 0; i < pOutput->count(); ++i)
            lines.append(pOutput->item(i)->text());
        const QStringList expected = earlier + QStringList{QLatin1String(c.notice),
                                                           QStringLiteral("They were not put into the archive:"), spare};
        EXPECT_EQ(lines.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
        // The lines the archive added are in view below the check's.
        QApplication::processEvents();
        const QRect viewport = pOutput->viewport()->rect();
        for (int line : {60, 62}) {
            const QRect rect = pOutput->visualItemRect(pOutput->item(line));
            EXPECT_TRUE(rect.top() >= 0 && rect.bottom() <= viewport.bottom()) << line;
        }
    }
    SetCurrentStringTable(&m_resources->Strings());
}

TEST_F(ArchiveDialogTest, DroppedFoldersAndTheDeleteKey)
{
    SetKind(9);
    CDialogCreateArchiveFile dialog(m_utility, nullptr);
    EXPECT_FALSE(dialog.m_pCreateButton->isEnabled());
    EXPECT_EQ(dialog.m_pAttachmentCaption->text(), LoadResourceString(2204));

    // Profile files at every depth; other files are passed over.
    const QString profiles = m_dir.filePath("drop");
    const QStringList found{WriteFile(profiles + "/a.kvdp"), WriteFile(profiles + "/deep/er/b.KVDP")};
    WriteFile(profiles + "/notes.txt");
    dialog.OnDropFiles({profiles}, dialog.m_pProfileList);
    EXPECT_EQ(dialog.ProfileFiles(), found);
    EXPECT_TRUE(dialog.m_pCreateButton->isEnabled());

    // Tool files keep their sub-folders below Tools; pictures join the list.
    const QString tools = m_dir.filePath("X");
    const QString a = WriteFile(tools + "/a.dll");
    const QString b = WriteFile(tools + "/sub/b.exe");
    const QString picture = WriteFile(tools + "/sub/p.png");
    WriteFile(tools + "/empty/readme.doc");
    dialog.OnDropFiles({tools}, dialog.m_pAttachmentList);
    EXPECT_EQ(dialog.AttachmentFiles(), (QStringList{a, b, picture}));
    const CToolPathData& root = dialog.m_toolRoot;
    ASSERT_EQ(root.arrChildren.size(), 2);
    EXPECT_EQ(root.arrChildren[0].strName, "/a.dll");
    EXPECT_EQ(root.arrChildren[0].dwKind, 1u);
    EXPECT_EQ(root.arrChildren[1].strName, "/sub");
    EXPECT_EQ(root.arrChildren[1].dwKind, 2u);
    ASSERT_EQ(root.arrChildren[1].arrChildren.size(), 1);
    EXPECT_EQ(root.arrChildren[1].arrChildren[0].strPath, b);

    // Dropping a listed file again asks first; Cancel adds nothing.
    const QString c = WriteFile(m_dir.filePath("c.ico"));
    const QString upperA = QString(a).replace("a.dll", "A.DLL");
    m_messages.m_arrAnswers = {IDCANCEL};
    dialog.OnDropFiles({upperA, c}, dialog.m_pAttachmentList);
    ASSERT_EQ(m_messages.m_arrMessages.size(), 1);
    EXPECT_TRUE(m_messages.m_arrMessages[0].text.contains(upperA));
    EXPECT_EQ(m_messages.m_arrMessages[0].style, unsigned(MB_OKCANCEL | MB_ICONINFORMATION));
    EXPECT_EQ(dialog.AttachmentFiles().size(), 3);
    // OK adds the others.
    m_messages.m_arrAnswers = {IDOK};
    ASSERT_EQ(dialog.AddAttachmentFiles({a, c}), 1);
    EXPECT_EQ(dialog.AttachmentFiles(), (QStringList{a, b, picture, c}));

    // Delete takes the entry at the caret and its tool node; the folder node left empty goes too.
    dialog.m_pAttachmentList->setCurrentRow(1);
    QTest::keyClick(dialog.m_pAttachmentList, Qt::Key_Delete);
    EXPECT_EQ(dialog.AttachmentFiles(), (QStringList{a, picture, c}));
    ASSERT_EQ(root.arrChildren.size(), 1);
    EXPECT_EQ(root.arrChildren[0].strPath, a);

    // Outside both lists nothing is dropped.
    dialog.OnDropFiles({c}, dialog.DropTargetAt(QPoint(0, 0)));
    EXPECT_EQ(dialog.AttachmentFiles().size(), 3);
    while (dialog.m_pProfileList->count()) {
        dialog.m_pProfileList->setCurrentRow(0);
        dialog.DeleteListEntry(dialog.m_pProfileList);
    }
    EXPECT_FALSE(dialog.m_pCreateButton->isEnabled());
}

// A dropped folder of tool files keeps its shape below Tools in the
// archive, at every depth, as the tool tree holds it.
TEST_F(ArchiveDialogTest, DroppedToolFoldersKeepTheirShapeBelowTools)
{
    SetKind(9);
    const ST_PROFILE profile{"0x00", "0x1234", "VX-1", "", ""};
    CDialogCreateArchiveFile dialog(m_utility, nullptr);
    dialog.AddProfileFiles({Profile(profile)});
    const QString tools = m_dir.filePath("X");
    for (const char* name : {"/a.dll", "/sub/b.exe", "/sub/deeper/c.txt"})
        WriteFile(tools + name);
    dialog.OnDropFiles({tools}, dialog.m_pAttachmentList);
    PressCreate(dialog, m_dir.filePath("out.zip"));
    EXPECT_EQ(Ids(m_messages), QList<unsigned>{10031});
    EXPECT_EQ(m_plugin.m_arrStaged, (QStringList{ProposedName(profile), "0x1234/Tools/a.dll", "0x1234/Tools/sub/b.exe",
                                                 "0x1234/Tools/sub/deeper/c.txt"}));
}

// The format plug-in fails in its archive writer after part of the archive
// is on disk, or is gone by the time Create is pressed. The collecting
// dialog's Create opens the confirming one; each press of its Create says
// what went wrong with the message every window path shows, and leaves the
// dialog open for another try with no unfinished archive and no staging
// folder behind.
TEST_F(ArchiveDialogTest, AFailingOrMissingFormatPluginIsSaidAndLeavesNoArchive)
{
    constexpr unsigned IDS_PLUGIN_FAILED = 31002;
    const struct {
        const char* name;
        bool bGone;
        unsigned id;
    } cases[] = {{"the plug-in throws", false, IDS_PLUGIN_FAILED}, {"the plug-in is gone", true, IDS_PLUGINS_NOT_LOADED}};
    const QString archive = m_dir.filePath("out.zip");
    const QString profile = Profile({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.m_arrMessages.clear();
        m_plugin.m_bFailHalfWay = !c.bGone;
        m_plugin.m_strBase.clear();
        const QList<_ST_DLL_PROFILE> loaded = m_utility.m_arrProfilePlugin;
        CDialogCreateArchiveFile dialog(m_utility, nullptr);
        dialog.AddProfileFiles({profile});
        dialog.show();
        int presses = 0;
        bool bStayedOpen = true;
        AnswerModal<CDialogSelectArchiveFile>(
            [&] { QTest::mouseClick(dialog.m_pCreateButton, Qt::LeftButton); },
            [&](CDialogSelectArchiveFile& confirm) {
                confirm.m_pPathEdit->setText(archive);
                if (c.bGone)
                    m_utility.m_arrProfilePlugin.clear();
                for (; presses < 2; ++presses) {
                    QTest::mouseClick(confirm.m_pCreateButton, Qt::LeftButton);
                    bStayedOpen = bStayedOpen && confirm.isVisible();
                }
            });
        m_utility.m_arrProfilePlugin = loaded;

        EXPECT_EQ(presses, 2);
        EXPECT_TRUE(bStayedOpen);
        EXPECT_EQ(Ids(m_messages), (QList<unsigned>{c.id, c.id}));
        if (c.bGone) {
            EXPECT_TRUE(m_plugin.m_strBase.isEmpty());  // never reached
        } else {
            ASSERT_EQ(m_messages.m_arrMessages.size(), 2);
            EXPECT_EQ(m_messages.m_arrMessages[0].inserts, QStringList{"the disk went away"});
            // The staging folder it was handed is gone with the failure.
            EXPECT_FALSE(m_plugin.m_strBase.isEmpty());
            EXPECT_FALSE(QFileInfo::exists(m_plugin.m_strBase));
        }
        EXPECT_FALSE(QFileInfo::exists(archive));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
}

TEST(ArchiveFileTypes, ByExtension)
{
    const struct {
        const char* path;
        int kind;
        int profile, attachment, tool;
    } cases[] = {
        {"/p/a.kvdp", 3, 1, 0, 0},   {"/p/a.KVDP", 3, 1, 0, 0},  {"/p/.kvdp", 3, 0, 0, 0},
        {"/p.kvdp/a", 3, 0, 0, 0},   {"/p/a.rxm", 3, 0, 0, 0},   {"/p/i.Png", 3, 0, 1, 0},
        {"/p/t.dll", 3, 0, 0, 1},    {"/p/t.DLL", 9, 0, 1, 1},   {"/p/t.txt", 10, 0, 1, 1},
        {"/p/od.csv", 3, 0, 0, 0},   {"/p/od.CSV", 17, 0, 1, 0}, {"/p/t.exe", 19, 0, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CDialogCreateArchiveFile::IsProfileFile(c.path, "kvdp"), c.profile) << c.path;
        EXPECT_EQ(CDialogCreateArchiveFile::IsAttachmentFile(c.path, c.kind), c.attachment) << c.path << " " << c.kind;
        EXPECT_EQ(CDialogCreateArchiveFile::IsToolFile(c.path), c.tool) << c.path;
    }
    // The second flavour's profile files while its extension is current.
    EXPECT_EQ(CDialogCreateArchiveFile::IsProfileFile("/p/a.RXM", "rxm"), 1);
    EXPECT_EQ(CDialogCreateArchiveFile::IsProfileFile("/p/a.kvdp", "rxm"), 1);
}

namespace {

// The archive command from the main window of the started program, with the
// shipped plug-ins (a TSN device model).
class ArchiveCommandTest : public ::testing::Test
{
protected:
    ArchiveCommandTest() : m_folder(true) {}

    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        SetCurrentStringTable(nullptr);
        m_app.reset();
    }

    // The entry names of a zip archive as `unzip -Z1` lists them.
    static QStringList ArchiveEntries(const QString& archive)
    {
        QProcess unzip;
        unzip.start("unzip", {"-Z1", archive});
        EXPECT_TRUE(unzip.waitForFinished(30000));
        EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
        return QString::fromUtf8(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // The entries' times as `unzip -Z -T` lists them (yyyymmdd.hhmmss).
    static QStringList EntryTimes(const QString& archive)
    {
        QProcess unzip;
        unzip.start("unzip", {"-Z", "-T", archive});
        EXPECT_TRUE(unzip.waitForFinished(30000));
        QStringList times;
        const QRegularExpression time(QStringLiteral(" (\\d{8}\\.\\d{6}) "));
        for (const QString& line : QString::fromUtf8(unzip.readAllStandardOutput()).split('\n')) {
            const QRegularExpressionMatch match = time.match(line);
            if (match.hasMatch())
                times.append(match.captured(1));
        }
        return times;
    }

    // Files dropped on a widget of a dialog, at its centre.
    static void DropOn(QWidget* pDialog, QWidget* pWidget, const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        const QPointF at = pWidget->mapTo(pDialog, pWidget->rect().center());
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pDialog, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pDialog, &drop);
    }

    CProgramFolder m_folder;
    std::unique_ptr<CTalliskerApp> m_app;
};

}  // namespace

TEST_F(ArchiveCommandTest, AChosenProfileIsArchivedAsTheBatchModeArchivesIt)
{
    m_folder.ConfigureShippedType();
    QTemporaryDir dir;
    const QString profiles = dir.filePath("profiles");
    const QString attachments = dir.filePath("attachments");
    QDir().mkpath(attachments);
    const ST_PROFILE clean{"0x00", "0x1234", "VX-1", "", ""};
    const QString profile = WriteFile(profiles + '/' + ProposedName(clean), ProfileText(clean).toUtf8());
    {
        // The entry keeps the file's own time, however long ago it was written.
        QFile file(profile);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2018, 7, 9), QTime(10, 11, 12)),
                                     QFileDevice::FileModificationTime));
    }
    const QString archive = dir.filePath("window.zip");
    // The staging folder goes into a temporary folder watched here.
    const QString staging = dir.filePath("tmp");
    QDir().mkpath(staging);
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(staging));

    CMessageRecorder messages;
    m_app = std::make_unique<CTalliskerApp>(m_folder.Path());
    ASSERT_EQ(m_app->InitInstance({m_folder.Program()}), 1);
    CMainFrame* pFrame = m_app->m_pMainWnd;
    ASSERT_EQ(GetDeviceModelKind(), 16u);

    bool bCollected = false;
    bool bConfirmed = false;
    AnswerModal<CDialogCreateArchiveFile>([pFrame] { pFrame->GetCommandAction(ID_ARCHIVE)->trigger(); },
                                          [&](CDialogCreateArchiveFile& dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The profile file through the add button's file dialog.
        AnswerModal<QFileDialog>(
            [&] {
                QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(IDC_ARCHIVE_ADD_PROFILES)),
                                  Qt::LeftButton);
            },
            [&](QFileDialog& chooser) {
                // Typed as a user does: the chooser's list is filled in the
                // background and may not hold the file yet.
                auto* pName = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(pName, nullptr);
                pName->setText(profile);
                static_cast<QDialog&>(chooser).accept();
            });
        // The attachment folder, empty, dropped on the attachment list.
        DropOn(&dialog, dialog.m_pAttachmentList, {attachments});
        bCollected = dialog.ProfileFiles() == QStringList{profile} && dialog.AttachmentFiles().isEmpty();

        AnswerModal<CDialogSelectArchiveFile>([&] { QTest::mouseClick(dialog.m_pCreateButton, Qt::LeftButton); },
                                              [&](CDialogSelectArchiveFile& confirm) {
                                                  EXPECT_EQ(confirm.m_pFileList->count(), 1);
                                                  QTest::keyClicks(confirm.m_pPathEdit, archive);
                                                  QTest::mouseClick(confirm.m_pCreateButton, Qt::LeftButton);
                                                  bConfirmed = !confirm.isVisible();
                                              });
    });
    qputenv("TMPDIR", oldTmp);

    EXPECT_TRUE(bCollected);
    EXPECT_TRUE(bConfirmed);
    ASSERT_EQ(Ids(messages), QList<unsigned>{10031});
    EXPECT_TRUE(QDir(staging).isEmpty());

    // The batch mode, from the same folders.
    const QString batchArchive = dir.filePath("batch.zip");
    QProcess batch;
    batch.start(m_folder.Program(), {"-C", "ARCHIVE", "-T", profiles, "-S", attachments, "-O", batchArchive});
    ASSERT_TRUE(child_program::FinishChild(batch, {0})) << batch.readAllStandardOutput().toStdString();
    const QStringList entries = ArchiveEntries(archive);
    EXPECT_EQ(entries, QStringList{ProposedName(clean)});
    EXPECT_EQ(entries, ArchiveEntries(batchArchive));
    EXPECT_EQ(EntryTimes(archive), QStringList{"20180709.101112"});
    EXPECT_EQ(EntryTimes(batchArchive), QStringList{"20180709.101112"});
}

// A tool file that the profile also names as its icon goes into the archive
// twice, below Tools and in the vendor folder. The size check counts what is
// staged: small, both copies are archived; at 2.5 GB the two copies pass the
// archive's 4 GB, so it is refused by name before the confirming dialog
// opens and before anything is copied (the file is sparse).
TEST_F(ArchiveDialogTest, TheSizeCheckCountsEveryFileTheArchiveHolds)
{
    constexpr qint64 MB = qint64(1) << 20;
    const QString staging = m_dir.filePath("tmp");
    ASSERT_TRUE(QDir().mkpath(staging));
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(staging));
    SetKind(9);
    const ST_PROFILE profile{"0x00", "0x1234", "VX-1", "manual.txt", ""};
    const QString profilePath = Profile(profile);
    const QString manual = Attachment("manual.txt");
    for (const qint64 size : {qint64(4), 2560 * MB}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(QFile::resize(manual, size));
        m_messages.m_arrMessages.clear();
        m_plugin.m_arrStaged.clear();
        CDialogCreateArchiveFile dialog(m_utility, nullptr);
        dialog.AddProfileFiles({profilePath});
        dialog.AddAttachmentFiles({manual});
        {
            // Should it be copied after all, the copy stops early.
            CFileSizeLimit bounded(MB);
            PressCreate(dialog, m_dir.filePath("out.zip"));
        }
        if (size < MB) {
            EXPECT_EQ(Ids(m_messages), QList<unsigned>{10031});
            EXPECT_EQ(m_plugin.m_arrStaged,
                      (QStringList{ProposedName(profile), "0x1234/Tools/manual.txt", "0x1234/manual.txt"}));
            continue;
        }
        ASSERT_EQ(Ids(m_messages), QList<unsigned>{IDS_FILE_TOO_LARGE_TO_ARCHIVE});
        EXPECT_EQ(m_messages.m_arrMessages[0].inserts, QStringList{manual});
        ASSERT_NE(dialog.m_pAttachmentList->currentItem(), nullptr);
        EXPECT_EQ(dialog.m_pAttachmentList->currentItem()->text(), manual);
        EXPECT_TRUE(m_plugin.m_arrStaged.isEmpty());
        EXPECT_TRUE(QDir(staging).isEmpty());
    }
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

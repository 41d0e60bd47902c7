// The file and tool commands from the main window while a cell of a work
// view is still open for editing: what the cell shows is what every command
// takes, saved, exported, checked, archived or copied, and a command that
// closes the views first keeps it as an undo step. And an export whose file name the
// device information cannot make says which member it needs and lets the
// user name the file.
#include "OpenProfileTestSupport.h"

#include "cmdinfo/DlgCmdInfo.h"
#include "editor/DialogNewPart.h"
#include "paraminfo/DialogVXNETParam.h"
#include "platform/Grid.h"
#include "shell/ArchiveFileDlg.h"
#include "shell/DialogReplaceDeviceInfo.h"
#include "shell/DialogSelectFilePath.h"
#include "shell/WindowManagerDlg.h"
#include "shell/resource/ResourceIds.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace window_test;

namespace {

const QString kExportFixture = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj");
const QString kFileSection = QStringLiteral("FileSection");
const QString kFileInfo = QStringLiteral("FileInfo");
const QString kMember = QStringLiteral("FileVersion");
const QString kDeviceSection = QStringLiteral("DeviceSection");
const QString kDeviceInfo = QStringLiteral("DeviceInfo");
const QString kDeviceMember = QStringLiteral("VendorName");
constexpr unsigned kExportWithoutCheckQuestion = 10059;

enum class ECommand {
    eCtrlS,
    eSaveAs,
    eExport,
    eExportWithoutCheck,
    eExportReplacementParts,
    eCheck,
    eArchive,
    eCopyTool,
    eClose,
    eParamInfoEditor,
    eCmdInfoEditor,
    eNewDevicePart,
    eReplaceDeviceInfoCancelled,
    eWindowsDialogClose
};

struct ST_COMMAND_CASE {
    const char* name;
    ECommand command;
    const char* file;  // the file the command writes; null: none, or one it names
    bool bDeviceInfo = false;  // the cell is one of the device information, not of the file information
    bool bUndoStep = false;    // the typed text is left as a step to undo
};

void PrintTo(const ST_COMMAND_CASE& c, std::ostream* pOut)
{
    *pOut << c.name;
}

const ST_COMMAND_CASE kCommands[] = {
    {"CtrlS", ECommand::eCtrlS, "P.kvdproj"},
    {"SaveAs", ECommand::eSaveAs, "SavedAs.kvdproj"},
    {"Export", ECommand::eExport, "Exported.kvdp"},
    {"ExportWithoutCheck", ECommand::eExportWithoutCheck, "Unchecked.kvdp"},
    {"ExportReplacementParts", ECommand::eExportReplacementParts, nullptr},
    {"Check", ECommand::eCheck, nullptr},
    {"Archive", ECommand::eArchive, nullptr},
    // The project holds no copy directions: the tool has nothing to copy,
    // says so and saves nothing, the open cell taken all the same.
    {"CopyTool", ECommand::eCopyTool, nullptr},
    {"Close", ECommand::eClose, nullptr},
    // Yes to closing the open parts first, then Cancel in the editor.
    {"ParameterInformation", ECommand::eParamInfoEditor, nullptr, false, true},
    {"CommandInformation", ECommand::eCmdInfoEditor, nullptr, false, true},
    // The new replacement part would copy the device information; Cancel.
    {"NewDevicePart", ECommand::eNewDevicePart, nullptr, true, true},
    // The dialog lists the parts as they stand; Cancel exports nothing.
    {"ReplaceDeviceInfoCancelled", ECommand::eReplaceDeviceInfoCancelled, nullptr, false, true},
    // The cell's window closed from Window > Windows: the dialog, not the
    // main window, is active, so the cell never loses the focus.
    {"WindowsDialogClose", ECommand::eWindowsDialogClose, nullptr, false, true},
};

class OpenCellCommandsTest : public OpenProfileTableTest<ST_COMMAND_CASE>
{
protected:
    // The profile with a replacement part of the device information, under
    // a device model whose kind lets it be exported.
    void StartWithReplacementPart()
    {
        Start(kExportFixture);
        CMSF_Profile_SectionInfo* pDevice = Utility().m_pProfile->FindSection(QStringLiteral("DeviceSection"));
        ASSERT_NE(pDevice, nullptr);
        auto* pPart = new CMSF_Profile_PartInfo(*pDevice->FindPart(QStringLiteral("DeviceInfo")));
        pPart->m_strLabel = QStringLiteral("Replace1");
        pPart->m_dwPartType = PARTTYPE_DEVICE_INFO_REPLACE;
        pDevice->AddPart(pPart);
        ASSERT_FALSE(Utility().m_arrDeviceModelPlugin.isEmpty());
        Utility().m_arrDeviceModelPlugin.first().nKind = 9;
        Frame()->UpdateCommandUI();
    }

    int MemberRow(bool bDeviceInfo) const
    {
        CMSF_Profile_PartInfo* pPart = bDeviceInfo ? Part(kDeviceSection, kDeviceInfo) : Part(kFileSection, kFileInfo);
        CMSF_Profile_ElemArray elems;
        pPart->GetElems(elems);
        return int(elems.indexOf(pPart->FindElem(bDeviceInfo ? kDeviceMember : kMember))) + 1;
    }

    // The NAME of the member, in the open profile or in a written file.
    static QString MemberName(CMSF_Profile_ProfileData& profile, bool bDeviceInfo = false)
    {
        CMSF_Profile_SectionInfo* pSection = profile.FindSection(bDeviceInfo ? kDeviceSection : kFileSection);
        CMSF_Profile_PartInfo* pPart = pSection ? pSection->FindPart(bDeviceInfo ? kDeviceInfo : kFileInfo) : nullptr;
        CMSF_Profile_ElemInfo* pElem = pPart ? pPart->FindElem(bDeviceInfo ? kDeviceMember : kMember) : nullptr;
        CMSF_Profile_ItemInfo* pItem = pElem ? pElem->FindItem(ITEMTYPE_NAME, 0) : nullptr;
        return pItem ? pItem->GetValueText() : QStringLiteral("(none)");
    }

    void Choose(ECommand command)
    {
        const int id = command == ECommand::eSaveAs                       ? ID_FILE_SAVE_AS
                       : command == ECommand::eExport                     ? ID_FILE_EXPORT
                       : command == ECommand::eExportWithoutCheck         ? ID_EXPORT_WITHOUT_CHECK
                       : command == ECommand::eExportReplacementParts     ? ID_REPLACE_DEVICE_INFO
                       : command == ECommand::eReplaceDeviceInfoCancelled ? ID_REPLACE_DEVICE_INFO
                       : command == ECommand::eCheck                      ? ID_PROFILE_CHECK
                       : command == ECommand::eArchive                    ? ID_ARCHIVE
                       : command == ECommand::eCopyTool                   ? ID_COPY_TOOL
                       : command == ECommand::eParamInfoEditor            ? ID_PARAM_INFO_EDITOR
                       : command == ECommand::eCmdInfoEditor              ? ID_CMD_INFO_EDITOR
                       : command == ECommand::eNewDevicePart              ? ID_NEW_DEVICE_PART
                       : command == ECommand::eWindowsDialogClose         ? ID_WINDOW_MANAGER
                                                                          : ID_FILE_CLOSE;
        Frame()->UpdateCommandUI();
        QAction* pAction = Frame()->GetCommandAction(id);
        ASSERT_NE(pAction, nullptr);
        ASSERT_TRUE(pAction->isEnabled());
        pAction->trigger();
    }
};

}  // namespace

// F2 on a text cell, "zz" typed, then the command with the cell still open:
// the file the command writes holds "zz", and so does the profile after a
// command that writes nothing. Close asks to save it first, and saves it.
TEST_P(OpenCellCommandsTest, AnOpenCellIsPartOfTheCommand)
{
    const ST_COMMAND_CASE& c = GetParam();
    StartWithReplacementPart();
    CommandManager::GetInstance()->Clear();
    const QString before = MemberName(*Utility().m_pProfile, c.bDeviceInfo);
    CWorkView* pView = c.bDeviceInfo ? FocusCell(kDeviceSection, kDeviceInfo, MemberRow(true), ITEMTYPE_NAME)
                                     : FocusCell(kFileSection, kFileInfo, MemberRow(false), ITEMTYPE_NAME);
    ASSERT_NE(pView, nullptr);
    QTest::keyClick(Focus(), Qt::Key_F2);
    ASSERT_TRUE(pView->m_grid.IsEditing());
    QTest::keyClick(Focus(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Focus(), QStringLiteral("zz"));
    ASSERT_TRUE(pView->m_grid.IsEditing());

    QString written = c.file ? m_files.path() + u'/' + QLatin1String(c.file) : QString();
    if (c.command == ECommand::eExportReplacementParts) {
        QString proposal;
        ASSERT_TRUE(Utility().MakeDefaultFileName(Utility().m_pProfile, &proposal));
        written = m_files.path() + u'/' + proposal + QStringLiteral("_01.kvdp");
    }
    m_app->m_fnRunFilePathDialog = [written](CDialogSelectFilePath& dialog) {
        dialog.m_strPathName = written;
        return IDOK;
    };
    m_app->m_fnRunReplaceDeviceInfoDialog = [&c](DialogReplaceDeviceInfo& dialog) {
        if (c.command == ECommand::eReplaceDeviceInfoCancelled)
            return int(IDCANCEL);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        CGrid& grid = *dialog.m_pGrid;
        const QPoint center = grid.CellRect(1, 1).center();
        QWidget* pTarget = grid.childAt(center);
        EXPECT_NE(pTarget, nullptr);
        if (pTarget)
            QTest::mouseClick(pTarget, Qt::LeftButton, {}, pTarget->mapFrom(&grid, center));
        QTest::mouseClick(dialog.m_pExportButton, Qt::LeftButton);
        return dialog.result();
    };
    CMessageRecorder messages;
    // Export despite warnings, without the check when asked; Close saves;
    // the open parts are closed before an information editor runs.
    messages.m_arrAnswers = {IDYES, IDYES, IDYES};
    if (c.command == ECommand::eCtrlS) {
        QTest::keyClick(Focus(), Qt::Key_S, Qt::ControlModifier);
    } else if (c.command == ECommand::eArchive) {
        EXPECT_TRUE(DriveModal<CDialogCreateArchiveFile>([&] { Choose(c.command); },
                                                         [](CDialogCreateArchiveFile& dialog) { dialog.reject(); }));
    } else if (c.command == ECommand::eParamInfoEditor) {
        EXPECT_TRUE(DriveModal<DialogVXNETParam>([&] { Choose(c.command); },
                                                 [](DialogVXNETParam& dialog) { dialog.reject(); }));
        EXPECT_EQ(Ids(messages).value(0), unsigned(IDS_CLOSE_PARTS_FIRST));
    } else if (c.command == ECommand::eCmdInfoEditor) {
        EXPECT_TRUE(DriveModal<CDlgCmdInfo>([&] { Choose(c.command); }, [](CDlgCmdInfo& dialog) { dialog.OnCancel(); }));
        EXPECT_EQ(Ids(messages).value(0), unsigned(IDS_CLOSE_PARTS_FIRST));
    } else if (c.command == ECommand::eNewDevicePart) {
        EXPECT_TRUE(DriveModal<CDialogNewPart>([&] { Choose(c.command); },
                                               [](CDialogNewPart& dialog) { dialog.m_pCancel->click(); }));
    } else if (c.command == ECommand::eWindowsDialogClose) {
        const QString title = Frame()->m_pMdiArea->currentSubWindow()->windowTitle();
        const QString closeText = m_app->m_pResourceModule->DialogText(IDD_WINDOW_MANAGER, IDC_WINDOWS_CLOSE);
        EXPECT_TRUE(DriveModal<CWindowManagerDlg>([&] { Choose(c.command); }, [&](CWindowManagerDlg& dialog) {
            // In front, as on a desktop: the main window and the cell lose
            // the focus to it.
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
            const QList<QListWidgetItem*> rows = dialog.m_pList->findItems(title, Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            dialog.m_pList->setCurrentItem(rows.first());
            QPushButton* pClose = nullptr;
            for (QPushButton* pButton : dialog.findChildren<QPushButton*>())
                if (pButton->text() == closeText)
                    pClose = pButton;
            ASSERT_NE(pClose, nullptr);
            QTest::mouseClick(pClose, Qt::LeftButton);
            EXPECT_TRUE(dialog.m_pList->findItems(title, Qt::MatchExactly).isEmpty());
            dialog.reject();
        }));
    } else {
        Choose(c.command);
    }
    m_app->m_fnRunReplaceDeviceInfoDialog = nullptr;

    const QString expected = before + QStringLiteral("zz");
    if (c.command == ECommand::eClose) {
        ASSERT_FALSE(messages.m_arrMessages.isEmpty());
        EXPECT_EQ(messages.m_arrMessages.first().id, 10007u);
        EXPECT_EQ(Utility().m_pProfile, nullptr);
        written = m_strPath;
    } else {
        // The view may have been closed meanwhile; the profile tells.
        EXPECT_EQ(MemberName(*Utility().m_pProfile, c.bDeviceInfo).toStdString(), expected.toStdString());
    }
    if (c.bUndoStep) {
        EXPECT_TRUE(CommandManager::GetInstance()->CanUndo());
        CWorkView* pOpen = Frame()->m_pWorkDocManager->GetActiveView();
        EXPECT_TRUE(!pOpen || !pOpen->m_grid.IsEditing());
    } else if (c.command != ECommand::eClose) {
        EXPECT_FALSE(pView->m_grid.IsEditing());
    }

    if (!written.isEmpty()) {
        ASSERT_TRUE(QFileInfo::exists(written));
        CMSF_Profile_ProfileData file(written, 16);
        EXPECT_EQ(MemberName(file).toStdString(), expected.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, OpenCellCommandsTest, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<ST_COMMAND_CASE>& info) {
                             return std::string(info.param.name);
                         });

// DeviceInfo's VendorName renamed in its LABEL cell: Export Without Check
// says that the file name needs that member, then asks for a name, which it
// writes. The same command after the name is mended proposes the name the
// device information makes.
class ExportNameTest : public OpenProfileTest
{
};

TEST_F(ExportNameTest, ExportWithoutCheckSaysWhatTheFileNameNeedsAndLetsTheUserNameTheFile)
{
    Start(kExportFixture);
    CWorkView* pView = FocusCell(QStringLiteral("DeviceSection"), QStringLiteral("DeviceInfo"), 1, ITEMTYPE_LABEL);
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pView->m_grid.TextMatrix(1, 1), QStringLiteral("VendorName"));
    QTest::keyClick(Focus(), Qt::Key_F2);
    QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focus(), QStringLiteral("vt"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    ASSERT_EQ(pView->m_grid.TextMatrix(1, 1), QStringLiteral("vt"));

    struct ST_DIALOG_SEEN {
        QString proposal;
        int mode;
    };
    QList<ST_DIALOG_SEEN> dialogs;
    const QString chosen = m_files.path() + QStringLiteral("/Named.kvdp");
    m_app->m_fnRunFilePathDialog = [&](CDialogSelectFilePath& dialog) {
        dialogs.append({dialog.m_strCompleteProposedName, dialog.m_nProposedNameMode});
        dialog.m_strPathName = chosen;
        return IDOK;
    };
    {
        CMessageRecorder messages;
        messages.m_arrAnswers = {IDYES};
        Frame()->GetCommandAction(ID_EXPORT_WITHOUT_CHECK)->trigger();
        EXPECT_EQ(Ids(messages), (QList<unsigned>{kExportWithoutCheckQuestion, IDS_NO_FILE_NAME_PROPOSAL, IDS_WRITTEN}));
        if (messages.m_arrMessages.size() > 1) {
            EXPECT_EQ(messages.m_arrMessages[1].inserts,
                      (QStringList{LoadResourceString(IDS_WORD_EXPORT), "VendorName", "DeviceInfo"}));
        }
        // The project's own title is proposed, to be changed at will.
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].proposal, QStringLiteral("P.kvdp"));
        EXPECT_EQ(dialogs[0].mode, 0);
        ASSERT_TRUE(QFileInfo::exists(chosen));
        CMSF_Profile_ProfileData written(chosen, 16);
        EXPECT_NE(written.FindSection(QStringLiteral("DeviceSection"))
                      ->FindPart(QStringLiteral("DeviceInfo"))
                      ->FindElem(QStringLiteral("vt")),
                  nullptr);
    }

    // Mended, the name comes from the device information again, unasked.
    CommandManager::GetInstance()->Undo();
    QString proposal;
    ASSERT_TRUE(Utility().MakeDefaultFileName(Utility().m_pProfile, &proposal));
    CMessageRecorder messages;
    messages.m_arrAnswers = {IDYES};
    Frame()->GetCommandAction(ID_EXPORT_WITHOUT_CHECK)->trigger();
    EXPECT_EQ(Ids(messages), (QList<unsigned>{kExportWithoutCheckQuestion, IDS_WRITTEN}));
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_TRUE(dialogs[1].proposal.startsWith(proposal)) << dialogs[1].proposal.toStdString();
    EXPECT_EQ(dialogs[1].mode, 1);
}

// The device-information replacement dialog on a profile with three
// replacement parts, driven through its grid as the user does.
#include "WindowTestSupport.h"

#include "platform/Grid.h"
#include "shell/DialogReplaceDeviceInfo.h"
#include "shell/DialogSelectFilePath.h"

#include <QAbstractScrollArea>
#include <QPushButton>
#include <QTest>

using namespace window_test;

namespace {

// The fixture loads this project where it lies and changes it only in memory; the export test
// opens a copy instead, since it runs the whole application on it.
const QString kProject = QStringLiteral(TALLISKER_TEST_DATA_DIR "/shell/export-ok.kvdproj");

class ReplaceDeviceInfoTest : public ::testing::Test
{
protected:
    // Adds three replacement parts to the loaded profile, each a copy of DeviceInfo with its own
    // label and comment, so that the dialog has rows 1 to 3 to list.
    ReplaceDeviceInfoTest()
        : m_resources(CResourceModule::Load(kBuiltProgram + "/Tallisker_RC.so")), m_profile(kProject, 16)
    {
        SetCurrentStringTable(&m_resources->Strings());
        CMSF_Profile_SectionInfo* pDevice = m_profile.FindSection("DeviceSection");
        for (const char* number : {"1", "2", "3"}) {
            auto* pPart = new CMSF_Profile_PartInfo(*pDevice->FindPart("DeviceInfo"));
            // Relabelled before it is added, so the next pass still looks up the original
            // DeviceInfo and not a copy.
            pPart->m_strLabel = QStringLiteral("Replace") + QLatin1String(number);
            pPart->m_strComment = QStringLiteral("model ") + QLatin1String(number);
            pPart->m_dwPartType = PARTTYPE_DEVICE_INFO_REPLACE;
            pDevice->AddPart(pPart);
        }
    }
    // The current table points into m_resources. This body runs before the members are destroyed,
    // so the pointer is dropped while the strings still exist.
    ~ReplaceDeviceInfoTest() override { SetCurrentStringTable(nullptr); }

    // A click into a cell of the dialog's grid.
    static void ClickCell(CGrid& grid, int row, int col)
    {
        // CellRect gives grid coordinates, but the event must go to the child widget lying there,
        // hence the mapping. A failed assertion leaves only this helper; the calling test runs on.
        const QPoint center = grid.CellRect(row, col).center();
        QWidget* pTarget = grid.childAt(center);
        ASSERT_NE(pTarget, nullptr);
        QTest::mouseClick(pTarget, Qt::LeftButton, {}, pTarget->mapFrom(&grid, center));
    }

    static QWidget* GridView(CGrid& grid) { return grid.findChild<QAbstractScrollArea*>(); }

    std::unique_ptr<CResourceModule> m_resources;
    CMSF_Profile_ProfileData m_profile;
};

}  // namespace

TEST_F(ReplaceDeviceInfoTest, TheTickedPartsMakeTheTable)
{
    DialogReplaceDeviceInfo dialog(16, nullptr, &m_profile);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CGrid& grid = *dialog.m_pGrid;
    // One heading row and three parts. Row 2 joins label and comment of the second part:
    // "Replace2" and "model 2" show as "Replace2(model 2)".
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(2, 0), "2");
    EXPECT_EQ(grid.TextMatrix(2, 2), "Replace2(model 2)");
    EXPECT_EQ(grid.ColWidth(2), 5000);
    EXPECT_FALSE(dialog.m_pExportButton->isEnabled());

    // Clicks on the row number and the part start no edit and tick nothing.
    ClickCell(grid, 2, 0);
    ClickCell(grid, 2, 2);
    ClickCell(grid, 2, 2);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_FALSE(dialog.m_pExportButton->isEnabled());

    // Ticking 1 and 3, then unticking both: Export follows the last box.
    const struct {
        // The ticked rows after each click: 1; 1 and 3; 3; none; 2. Export is disabled only at the
        // fourth, and row 2 stays ticked for the table checked below.
        int row;
        bool bExportAfter;
    } clicks[] = {{1, true}, {3, true}, {1, true}, {3, false}, {2, true}};
    for (const auto& click : clicks) {
        ClickCell(grid, click.row, 1);
        EXPECT_EQ(dialog.m_pExportButton->isEnabled(), click.bExportAfter) << click.row;
    }
    if (qEnvironmentVariableIsSet("TALLISKER_GRAB_DIR"))
        dialog.grab().save(qEnvironmentVariable("TALLISKER_GRAB_DIR") + "/replace-device-info.png");
    QTest::mouseClick(dialog.m_pExportButton, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), IDOK);
    // The 99 must be gone afterwards: the dialog replaces the list's contents and does not append.
    // One entry per part in row order, -1 for the unticked rows 1 and 3.
    QList<int> table{99};
    dialog.GetReplaceDeviceInfo(table);
    EXPECT_EQ(table, (QList<int>{-1, 1, -1}));
}

TEST_F(ReplaceDeviceInfoTest, EscInTheGridEndsLikeCancelAndTheApplicationKeepsItsTable)
{
    CProgramFolder folder;
    CTalliskerApp app(folder.Path());
    app.m_clsCommonUtility.m_pProfile = &m_profile;
    // A value to recognise: if the cancelled dialog wrote its choice back, the 7 would be lost.
    app.m_arrReplaceDeviceInfo = {7};
    int runs = 0;
    // Stands in for the modal run; what it returns is the answer the application acts on.
    app.m_fnRunReplaceDeviceInfoDialog = [&](DialogReplaceDeviceInfo& dialog) {
        ++runs;
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.m_pGrid->Rows(), 4);
        // Ticks a part first, so there is a choice for Esc to discard.
        ClickCell(*dialog.m_pGrid, 2, 1);
        QTest::keyClick(GridView(*dialog.m_pGrid), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    };
    CMessageRecorder messages;
    app.OnReplaceDeviceInfo();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(app.m_arrReplaceDeviceInfo, QList<int>{7});
    EXPECT_TRUE(messages.m_arrMessages.isEmpty());
    // The profile is a member of the fixture, so the application lets go of it before it is
    // destroyed itself.
    app.m_clsCommonUtility.m_pProfile = nullptr;
}

TEST(ReplaceDeviceInfoWidths, AnUnreadableTokenGives3000)
{
    // Each character of separators splits on its own, so "700;12a 40" gives three tokens. A token
    // must be a whole positive number that fits an int: "12a" is not read as 12, and the empty
    // token keeps its column with 3000 instead of shifting the later ones.
    const struct {
        const char* widths;
        const char* separators;
        QList<int> expected;
    } cases[] = {
        {"700,900,5000", ",", {700, 900, 5000}},
        {"700,wide,5000", ",", {700, 3000, 5000}},
        {"700;12a 40", "; ", {700, 3000, 40}},
        {"700,,-5,99999999999", ",", {700, 3000, 3000, 3000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogReplaceDeviceInfo::ParseColumnWidths(c.widths, c.separators), c.expected) << c.widths;
}

// An export of replacement parts whose check fails asks for the choice again.
TEST(ReplaceDeviceInfoExportTest, AFailedCheckAsksForTheChoiceAgain)
{
    CProgramFolder folder(true);
    folder.ConfigureShippedType();
    {
        // No notice before the profile opens.
        const auto resources = CResourceModule::Load(folder.Path() + "/Tallisker_RC.so");
        const CModuleStateGuard texts(resources->Strings());
        CCommonUtility utility(folder.Path());
        utility.LoadSettings(utility.GetSettingsFilePath());
        utility.m_pSystemSetting->ShowOpenMessage = "0";
        // Written to disk because the application started below reads the settings of the same
        // folder for itself.
        utility.SaveSettings();
        utility.FreeSettings();
    }
    QTemporaryDir files;
    const QString project = files.path() + "/P.kvdproj";
    ASSERT_TRUE(CopyFile(kProject, project));
    auto app = std::make_unique<CTalliskerApp>(folder.Path());
    const int started = app->InitInstance({folder.Program(), project});
    // Declared after app and so destroyed first: ExitInstance runs on a living object, which app
    // then deletes. Being set up before the assertion, it also runs when the start failed.
    const std::unique_ptr<CTalliskerApp, void (*)(CTalliskerApp*)> exit(app.get(), [](CTalliskerApp* pApp) {
        pApp->ExitInstance();
        SetCurrentStringTable(nullptr);
    });
    ASSERT_EQ(started, 1);
    CMSF_Profile_ProfileData* pProfile = app->m_clsCommonUtility.m_pProfile;
    CMSF_Profile_SectionInfo* pDevice = pProfile->FindSection("DeviceSection");
    auto* pPart = new CMSF_Profile_PartInfo(*pDevice->FindPart("DeviceInfo"));
    pPart->m_strLabel = "Replace1";
    pPart->m_dwPartType = PARTTYPE_DEVICE_INFO_REPLACE;
    pDevice->AddPart(pPart);
    // A network no device model serves: the check finds an error.
    pProfile->FindSection("CommIfSection")
        ->FindPart("CommIfInfo")
        ->FindElem("CommIFTypeID")
        ->FindItem(ITEMTYPE_DATA)
        ->SetValueText("NoSuchNetwork");

    // A check that lets the part through goes on to ask for the file's
    // name: that fails here at once, where a real dialog would wait.
    int namesAsked = 0;
    app->m_fnRunFilePathDialog = [&namesAsked](CDialogSelectFilePath&) {
        ++namesAsked;
        return IDCANCEL;
    };
    int runs = 0;
    app->m_fnRunReplaceDeviceInfoDialog = [&](DialogReplaceDeviceInfo& dialog) {
        // The second run ends with 0 instead of IDOK, which stops the asking; otherwise the same
        // failed check would come round again.
        if (++runs > 1)
            return 0;
        // The dialog is never shown here, so the box of the only part, row 1, is set directly and
        // the button's handler called.
        dialog.m_pGrid->setCell(CGrid::eCellChecked, 1, 1, -1, -1, CGrid::eChecked);
        dialog.OnBnClickedExport();
        return dialog.result();
    };
    CMessageRecorder messages;
    app->OnReplaceDeviceInfo();
    EXPECT_EQ(namesAsked, 0) << "the check let the unserved interface type through";
    EXPECT_EQ(runs, 2);
    // The choice whose export failed the check is not kept.
    EXPECT_TRUE(app->m_arrReplaceDeviceInfo.isEmpty());
}
